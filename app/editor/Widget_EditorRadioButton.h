// A radio button of the editor's own windows drawn from images: a button
// image per check state at the left, a text image per check state 10 pixels
// beside it, both centred vertically. A press anywhere on it counts, the
// text image too.
#ifndef APP_EDITOR_WIDGET_EDITORRADIOBUTTON_H
#define APP_EDITOR_WIDGET_EDITORRADIOBUTTON_H

#include <QPixmap>
#include <QRadioButton>

#include "klib/klib_status.h"

namespace ORVANE {

class Widget_EditorRadioButton : public QRadioButton {
    Q_OBJECT
public:
    static constexpr int kTextGap = 10;

    explicit Widget_EditorRadioButton(QWidget* parent);
    ~Widget_EditorRadioButton() override;

    // A null path keeps that image; 0.
    kerr_t setButtonImage(const char* checked, const char* unchecked);
    kerr_t setTextImage(const char* checked, const char* unchecked);
    void setOpaquePaint(bool on) { setAttribute(Qt::WA_OpaquePaintEvent, on); }
    bool opaquePaint() const { return testAttribute(Qt::WA_OpaquePaintEvent); }

    // Where the text image of the current state is drawn.
    QPoint textImagePos() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& pos) const override;

private:
    const QPixmap& buttonImage() const { return isChecked() ? m_ButtonChecked : m_ButtonUnchecked; }
    const QPixmap& textImage() const { return isChecked() ? m_TextChecked : m_TextUnchecked; }

    QPixmap m_ButtonChecked;
    QPixmap m_ButtonUnchecked;
    QPixmap m_TextChecked;
    QPixmap m_TextUnchecked;
};

}  // namespace ORVANE

#endif
