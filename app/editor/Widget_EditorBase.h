// A plain panel of the editor's own windows that draws one image at its
// origin, unscaled; without one it paints as a plain widget.
#ifndef APP_EDITOR_WIDGET_EDITORBASE_H
#define APP_EDITOR_WIDGET_EDITORBASE_H

#include <QPixmap>
#include <QWidget>

#include "klib/klib_status.h"

namespace ORVANE {

class Widget_EditorBase : public QWidget {
    Q_OBJECT
public:
    explicit Widget_EditorBase(QWidget* parent);
    ~Widget_EditorBase() override;

    // A null path keeps the image; 0.
    kerr_t setBGImage(const char* path);
    const QPixmap& bgImage() const { return m_Background; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_Background;
};

}  // namespace ORVANE

#endif
