#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QFocusEvent>
#include <QPainter>
#include <QTimer>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace lineedit_p {

using Factory = OrvaneWidgetFactory;

const UIWidgets::PAButtonData kClear = {
    UIWidgets::PAButton::Push,
    false,
    "",
    Qt::AlignCenter,
    1,
    {{KVariant(0), 0, "#cfcfcf", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/TextBox/textbox_bt_clear", ":/Common/TextBox/textbox_bt_clear_handled"},
     {}},
    0};

}  // namespace lineedit_p

using namespace lineedit_p;

UIWidgets::PAButton* createClearButton(UIWidgets::PAWidget& parent, unsigned int tag) {
    const Factory::WidgetData table[] = {
        {Factory::WT_BUTTON, "CLEAR", tag, 0, 0, 28, 32, nullptr, nullptr, nullptr, true, true, false, nullptr,
         nullptr, &kClear, nullptr},
        {},
    };
    Factory factory;
    (void)factory.create(&parent, table);
    UIWidgets::PAButton* b = parent.findChild<UIWidgets::PAButton*>(QStringLiteral("CLEAR"));
    if (b == nullptr) return nullptr;
    b->move(parent.width() - b->width() - 9, (parent.height() - 1) / 2 - b->height() / 2);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

int focusSelectDelayMs() {
    return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_NONE ? 150 : 0;
}

void applyTextColor(QWidget& widget, const QColor& color) {
    QPalette palette;
    palette.setBrush(QPalette::All, QPalette::Text, QBrush(color, Qt::SolidPattern));
    // The field's ground stays see-through, as the text field made it: the
    // default white would hide white text.
    palette.setColor(QPalette::All, QPalette::Base, Qt::transparent);
    widget.setPalette(palette);
}

Widget_LineEdit::Widget_LineEdit(QWidget* parent, QRect rect, unsigned int font, bool clearButton)
    : PAWidget(parent) {
    setObjectName(QStringLiteral("Widget_LineEdit"));
    (void)setOpaquePaint(false);
    setFocusPolicy(Qt::StrongFocus);
    setClickable(true);
    setGeometry(rect);
    const int w = rect.width();
    const int h = rect.height();
    if (clearButton) {
        m_Clear = createClearButton(*this, TAG_CLEAR);
        if (m_Clear != nullptr) {
            connect(m_Clear, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_LineEdit::focusEvent);
            connect(m_Clear, &UIWidgets::PAButton::released, this, &Widget_LineEdit::releaseButtonClear);
        }
    }
    m_Edit = new (std::nothrow) Widget_OrvaneLineEdit(this);
    if (m_Edit != nullptr) {
        m_Edit->setObjectName(QStringLiteral("LINE_EDIT"));
        m_Edit->setTag(TAG_LINE_EDIT);
        (void)m_Edit->setOpaquePaint(false);
        m_Edit->setGeometry(20, 10, m_Clear != nullptr ? w - 38 - m_Clear->width() : w - 30, h - 20);
        m_Edit->setFocusPolicy(Qt::StrongFocus);
        m_Edit->setClickable(true);
        using UIWidgets::PALineEdit;
        connect(m_Edit, &PAWidget::delegateFocusEvent, this, &Widget_LineEdit::focusEvent);
        connect(m_Edit, &PALineEdit::pressed, this, &Widget_LineEdit::pressedEvent);
        connect(m_Edit, &PALineEdit::released, this, &Widget_LineEdit::releasedEvent);
        connect(m_Edit, &PALineEdit::keyPress, this, &Widget_LineEdit::keyPressLineEditEvent);
        connect(m_Edit, &PALineEdit::textChanged, this, &Widget_LineEdit::textChangedEvent);
        connect(m_Edit, &PALineEdit::focusIn, this, &Widget_LineEdit::focusInLineEdit);
        connect(m_Edit, &PALineEdit::focusOut, this, &Widget_LineEdit::focusOutLineEdit);
        connect(m_Edit, &PALineEdit::holdReleased, this, &Widget_LineEdit::holdReleasedEvent);
        connect(m_Edit, &PALineEdit::dragReleased, this, &Widget_LineEdit::dragReleasedEvent);
    }
    connect(this, &PAWidget::delegateFocusEvent, this, &Widget_LineEdit::focusEvent);
    (void)setFont(font);
    (void)setTextColor(Qt::white);
}

Widget_LineEdit::~Widget_LineEdit() { delete m_Menu.data(); }

kerr_t Widget_LineEdit::setFont(unsigned int font) {
    if (m_Edit != nullptr) m_Edit->lineEdit()->setFont(UIWidgets::StyleCollection::getInstance().getFont(font));
    return 0;
}

kerr_t Widget_LineEdit::setTextColor(QColor color) {
    if (m_Edit != nullptr) applyTextColor(*m_Edit->lineEdit(), color);
    return 0;
}

kerr_t Widget_LineEdit::setInputMask(QString mask) {
    if (m_Edit == nullptr) return 0;
    m_Edit->setInputMask(mask);
    m_Edit->setText(mask);
    return 0;
}

kerr_t Widget_LineEdit::setMaxLength(int length) {
    if (m_Edit != nullptr) m_Edit->setMaxLength(length);
    return 0;
}

kerr_t Widget_LineEdit::setText(QString text) {
    m_Offered = false;
    if (m_Edit != nullptr) m_Edit->setText(text);
    return 0;
}

kerr_t Widget_LineEdit::offerText(QString text) {
    (void)setText(text);
    m_Offered = !text.isEmpty();
    return 0;
}

void Widget_LineEdit::setValidator(const QValidator* validator) {
    if (m_Edit != nullptr) m_Edit->setValidator(validator);
}

void Widget_LineEdit::setEchoMode(QLineEdit::EchoMode mode) {
    if (m_Edit != nullptr) m_Edit->setEchoMode(mode);
}

kerr_t Widget_LineEdit::setSelection(int start, int length) {
    if (m_Edit != nullptr) (void)m_Edit->setSelection(start, length);
    return 0;
}

kerr_t Widget_LineEdit::setIMEEnabled(bool enabled) {
    if (m_Edit != nullptr) (void)m_Edit->setIMEEnabled(enabled);
    return 0;
}

QString Widget_LineEdit::text() const { return m_Edit != nullptr ? m_Edit->text() : QString(); }

QLineEdit::EchoMode Widget_LineEdit::echoMode() const {
    return m_Edit != nullptr ? m_Edit->echoMode() : QLineEdit::Normal;
}

kerr_t Widget_LineEdit::setReadOnly(bool readOnly) {
    m_ReadOnly = readOnly;
    if (m_Edit != nullptr) {
        (void)m_Edit->setReadOnly(readOnly);
        if (m_Clear != nullptr) m_Clear->setVisible(!readOnly);
        if (readOnly) (void)m_Edit->setSelection(0, 0);
    }
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setEnabled(!readOnly);
        w->setFocusPolicy(readOnly ? Qt::NoFocus : Qt::StrongFocus);
        w->setAttribute(Qt::WA_MacShowFocusRect, false);
    }
    update();
    return 0;
}

bool Widget_LineEdit::hasFocusChildren() const {
    if (QWidget::hasFocus()) return true;
    QWidget* focused = QApplication::focusWidget();
    if (focused != nullptr && isAncestorOf(focused)) return true;
    return m_Edit != nullptr && (m_Edit->isContextMenuVisible() || m_Edit->hasFocus());
}

kerr_t Widget_LineEdit::showPopupEditMenu(UIWidgets::PALineEdit* edit, QPoint point,
                                          Widget_PopupEditMenu::EditMenuType type) {
    if (!popupMenuEnabled || m_ReadOnly) return 0;
    if (edit == nullptr || !popupMenuAvailable) return kFail;
    return Widget_PopupEditMenu::openAbove(*this, *edit, point, type, m_Menu);
}

void Widget_LineEdit::repaintParent() {
    if (PAWidget* p = qobject_cast<PAWidget*>(parentWidget())) p->update();
}

void Widget_LineEdit::focusEvent(UIWidgets::PAWidget*, QFocusEvent& event, bool&) {
    if (event.type() == QEvent::FocusOut && m_Edit != nullptr) m_Edit->update();
    if (event.type() == QEvent::FocusIn && m_Edit != nullptr) (void)m_Edit->setFocus();
    update();
    repaintParent();
}

void Widget_LineEdit::pressedEvent(UIWidgets::PALineEdit*) {
    emit pressed(this);
    repaintParent();
}

void Widget_LineEdit::releasedEvent(UIWidgets::PALineEdit*) { emit released(this); }

void Widget_LineEdit::keyPressLineEditEvent(UIWidgets::PALineEdit*, QKeyEvent* event) {
    QLineEdit* edit = m_Edit != nullptr ? m_Edit->lineEdit() : nullptr;
    if (m_Offered && event != nullptr && edit != nullptr) {
        // The first key ends the offer: kept, it is this entry's text.
        m_Offered = false;
        const QString typed = event->text();
        const bool plain = (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) == 0;
        const bool edits = plain && ((!typed.isEmpty() && typed.at(0).isPrint()) || event->key() == Qt::Key_Backspace ||
                                     event->key() == Qt::Key_Delete);
        // Emptied with its history, the field then takes the key as the
        // first thing typed in this entry.
        if (edits && edit->hasSelectedText() && edit->selectedText() == edit->text()) edit->setText(QString());
    }
    emit keyPress(this, event);
}

void Widget_LineEdit::textChangedEvent(QString text) { emit textChanged(text); }

void Widget_LineEdit::focusInLineEdit(UIWidgets::PALineEdit* edit) {
    emit focusIn(this);
    if (edit != nullptr) QTimer::singleShot(focusSelectDelayMs(), edit, &UIWidgets::PALineEdit::onFocusInSelect);
    update();
}

void Widget_LineEdit::focusOutLineEdit(UIWidgets::PALineEdit*) {
    update();
    if (!m_Menu.isNull()) m_Menu->hide();
}

void Widget_LineEdit::holdReleasedEvent(UIWidgets::PALineEdit* edit, QPoint point) {
    (void)showPopupEditMenu(edit, point, Widget_PopupEditMenu::Insertion);
}

void Widget_LineEdit::dragReleasedEvent(UIWidgets::PALineEdit* edit, QPoint point) {
    (void)showPopupEditMenu(edit, point, Widget_PopupEditMenu::Selection);
}

void Widget_LineEdit::releaseButtonClear(UIWidgets::PAButton*) {
    if (m_Edit == nullptr) return;
    m_Edit->setText(QString());
    (void)m_Edit->setSelection(0, 0);
    (void)m_Edit->setFocus();
}

void Widget_LineEdit::pressedLineEdit(UIWidgets::PALineEdit* edit) {
    if (edit != nullptr) (void)edit->setFocus();
    repaintParent();
}

void Widget_LineEdit::paintEvent(QPaintEvent*) {
    if (m_ReadOnly) return;
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS,
        hasFocusChildren() ? ":Common/TextBox/textbox_bg_selected" : ":/Common/TextBox/textbox_bg");
}

}  // namespace ORVANE
