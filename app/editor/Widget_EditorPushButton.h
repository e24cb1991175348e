// A push button of the editor's own windows drawn from two images (normal,
// held down), unscaled at its origin; without images it paints as a plain
// push button.
#ifndef APP_EDITOR_WIDGET_EDITORPUSHBUTTON_H
#define APP_EDITOR_WIDGET_EDITORPUSHBUTTON_H

#include <QPixmap>
#include <QPushButton>

#include "klib/klib_status.h"

namespace ORVANE {

class Widget_EditorPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit Widget_EditorPushButton(QWidget* parent);
    ~Widget_EditorPushButton() override;

    // A null path keeps that image; 0.
    kerr_t setButtonImage(const char* normal, const char* pressed);
    const QPixmap& normalImage() const { return m_Normal; }
    const QPixmap& pressedImage() const { return m_Pressed; }
    void setOpaquePaint(bool on) { setAttribute(Qt::WA_OpaquePaintEvent, on); }
    bool opaquePaint() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPixmap m_Normal;
    QPixmap m_Pressed;
};

}  // namespace ORVANE

#endif
