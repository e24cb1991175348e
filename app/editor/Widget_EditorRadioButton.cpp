/*
 * Keeps four pixmaps, a button and a text image for each check state, and lets the check state
 * pick the pair at every paint. The text's place follows from the width of the button image in
 * use, so a paint and a caller of textImagePos get the same point.
 */
#include "Widget_EditorRadioButton.h"

#include <QPainter>

namespace ORVANE {

namespace {
void load(QPixmap& into, const char* path) {
    if (path != nullptr) into = QPixmap(QString::fromUtf8(path));
}
}  // namespace

Widget_EditorRadioButton::Widget_EditorRadioButton(QWidget* parent) : QRadioButton(QString(), parent) {}

Widget_EditorRadioButton::~Widget_EditorRadioButton() = default;

kerr_t Widget_EditorRadioButton::setButtonImage(const char* checked, const char* unchecked) {
    load(m_ButtonChecked, checked);
    load(m_ButtonUnchecked, unchecked);
    update();
    return 0;
}

kerr_t Widget_EditorRadioButton::setTextImage(const char* checked, const char* unchecked) {
    load(m_TextChecked, checked);
    load(m_TextUnchecked, unchecked);
    update();
    return 0;
}

QPoint Widget_EditorRadioButton::textImagePos() const {
    const QPixmap& button = buttonImage();
    // With a 30 by 30 button image, a 20 high text and a height of 40 this gives (40, 10).
    return QPoint((button.isNull() ? 0 : button.width()) + kTextGap, (height() - textImage().height()) / 2);
}

void Widget_EditorRadioButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QPixmap& button = buttonImage();
    if (!button.isNull()) p.drawPixmap(0, (height() - button.height()) / 2, button);
    const QPixmap& text = textImage();
    if (!text.isNull()) p.drawPixmap(textImagePos(), text);
}

bool Widget_EditorRadioButton::hitButton(const QPoint& pos) const { return rect().contains(pos); }

}  // namespace ORVANE
