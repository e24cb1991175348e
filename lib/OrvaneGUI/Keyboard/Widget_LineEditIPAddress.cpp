#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>
#include <QTimer>

#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALineEdit.h"

namespace ORVANE {

namespace ipaddress_p {

// 0 to 255 without leading zeros.
const char kOctetExpression[] = "^([1-9]?[0-9]|1[0-9]{2}|2[0-4][0-9]|25[0-5])";

}  // namespace ipaddress_p

using namespace ipaddress_p;

Widget_LineEditIPAddress::Widget_LineEditIPAddress(QWidget* parent, QRect rect, unsigned int font, bool clearButton)
    : PAWidget(parent), m_TextColor(Qt::white), m_Font(font) {
    setObjectName(QStringLiteral("Widget_LineEditIPAddress"));
    (void)setOpaquePaint(false);
    setFocusPolicy(Qt::StrongFocus);
    setClickable(true);
    setGeometry(rect);
    if (clearButton) {
        m_Clear = createClearButton(*this, TAG_CLEAR);
        if (m_Clear != nullptr) {
            connect(m_Clear, &UIWidgets::PAButton::released, this, &Widget_LineEditIPAddress::releaseButtonClear);
            connect(m_Clear, &UIWidgets::PAWidget::delegateFocusEvent, this, &Widget_LineEditIPAddress::focusEvent);
        }
    }
    const int space = rect.width() - (m_Clear != nullptr ? m_Clear->width() : 0);
    const int x0 = (space - (3 * kOctetStep + kOctetWidth)) / 2;
    QRegExpValidator* validator =
        new (std::nothrow) QRegExpValidator(QRegExp(QLatin1String(kOctetExpression), Qt::CaseSensitive), this);
    for (unsigned int i = 0; i < 4; ++i) {
        UIWidgets::PALineEdit* octet = new (std::nothrow) UIWidgets::PALineEdit(this);
        if (octet == nullptr) continue;
        octet->setObjectName(QStringLiteral("LineEdit"));
        octet->setTag(TAG_OCTET + i);
        octet->setGeometry(x0 + (int)i * kOctetStep, 10, kOctetWidth, kOctetHeight);
        octet->setFocusPolicy(Qt::StrongFocus);
        octet->setClickable(true);
        octet->setDebuggable(false);
        (void)octet->setOpaquePaint(false);
        octet->setAlignment(Qt::AlignRight);
        octet->setUseModel(false);
        octet->setValidator(validator);
        using UIWidgets::PALineEdit;
        connect(octet, &PAWidget::delegateFocusEvent, this, &Widget_LineEditIPAddress::focusEvent);
        connect(octet, &PALineEdit::pressed, this, &Widget_LineEditIPAddress::pressedEvent);
        connect(octet, &PALineEdit::released, this, &Widget_LineEditIPAddress::releasedEvent);
        connect(octet, &PALineEdit::holdReleased, this, &Widget_LineEditIPAddress::holdReleasedEvent);
        connect(octet, &PALineEdit::dragReleased, this, &Widget_LineEditIPAddress::dragReleasedEvent);
        connect(octet, &PALineEdit::keyPress, this, &Widget_LineEditIPAddress::keyPressLineEditEvent);
        connect(octet, &PALineEdit::textChanged, this, &Widget_LineEditIPAddress::textChangedEvent);
        connect(octet, &PALineEdit::focusIn, this, &Widget_LineEditIPAddress::focusInLineEdit);
        connect(octet, &PALineEdit::focusOut, this, &Widget_LineEditIPAddress::focusOutLineEdit);
        m_Octets.push_back(octet);
    }
    connect(this, &PAWidget::delegateFocusEvent, this, &Widget_LineEditIPAddress::focusEvent);
    (void)setFont(font);
    (void)setTextColor(Qt::white);
}

Widget_LineEditIPAddress::~Widget_LineEditIPAddress() { delete m_Menu.data(); }

kerr_t Widget_LineEditIPAddress::setText(QString address) {
    QStringList parts = address.split(QLatin1Char('.'), Qt::KeepEmptyParts);
    if (parts.size() != 4) parts = QStringList{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                               QStringLiteral("0")};
    for (size_t i = 0; i < m_Octets.size() && i < 4; ++i) {
        bool ok = false;
        const unsigned int value = (unsigned int)parts[(int)i].toInt(&ok, 10);
        m_Octets[i]->setText(ok && value <= 255 ? parts[(int)i] : QStringLiteral("0"));
    }
    return 0;
}

QString Widget_LineEditIPAddress::text() const {
    QStringList parts;
    for (const UIWidgets::PALineEdit* o : m_Octets) {
        const QString t = o->text();
        parts << (t.isEmpty() ? QStringLiteral("0") : t);
    }
    return parts.join(QLatin1Char('.'));
}

bool Widget_LineEditIPAddress::isValid() const {
    for (const UIWidgets::PALineEdit* o : m_Octets)
        if (o->text().isEmpty()) return false;
    return true;
}

kerr_t Widget_LineEditIPAddress::setFont(unsigned int font) {
    m_Font = font;
    for (UIWidgets::PALineEdit* o : m_Octets)
        o->lineEdit()->setFont(UIWidgets::StyleCollection::getInstance().getFont(font));
    return 0;
}

kerr_t Widget_LineEditIPAddress::setTextColor(QColor color) {
    m_TextColor = color;
    for (UIWidgets::PALineEdit* o : m_Octets) applyTextColor(*o->lineEdit(), color);
    return 0;
}

kerr_t Widget_LineEditIPAddress::setInputMask(QString mask) {
    for (UIWidgets::PALineEdit* o : m_Octets) {
        o->setInputMask(mask);
        o->setText(mask);
    }
    return 0;
}

kerr_t Widget_LineEditIPAddress::setMaxLength(int length) {
    for (UIWidgets::PALineEdit* o : m_Octets) o->setMaxLength(length);
    return 0;
}

kerr_t Widget_LineEditIPAddress::setValidator(const QValidator* validator) {
    for (UIWidgets::PALineEdit* o : m_Octets) o->setValidator(validator);
    return 0;
}

kerr_t Widget_LineEditIPAddress::setEchoMode(QLineEdit::EchoMode mode) {
    for (UIWidgets::PALineEdit* o : m_Octets) o->setEchoMode(mode);
    return 0;
}

kerr_t Widget_LineEditIPAddress::setSelection(int start, int length) {
    for (UIWidgets::PALineEdit* o : m_Octets) (void)o->setSelection(start, length);
    return 0;
}

QLineEdit::EchoMode Widget_LineEditIPAddress::echoMode() const {
    return m_Octets.empty() ? QLineEdit::Normal : m_Octets.front()->echoMode();
}

kerr_t Widget_LineEditIPAddress::setReadOnly(bool readOnly) {
    m_ReadOnly = readOnly;
    if (m_Clear != nullptr) m_Clear->setVisible(!readOnly);
    for (UIWidgets::PALineEdit* o : m_Octets) {
        (void)o->setReadOnly(readOnly);
        if (readOnly) (void)o->setSelection(0, 0);
    }
    update();
    return 0;
}

bool Widget_LineEditIPAddress::hasFocusChildren() const {
    if (QWidget::hasFocus()) return true;
    QWidget* focused = QApplication::focusWidget();
    return focused != nullptr && isAncestorOf(focused);
}

kerr_t Widget_LineEditIPAddress::showPopupEditMenu(UIWidgets::PALineEdit* edit, QPoint point,
                                                   Widget_PopupEditMenu::EditMenuType type) {
    if (edit == nullptr || !popupMenuAvailable) return kFail;
    return Widget_PopupEditMenu::openAbove(*this, *edit, point, type, m_Menu);
}

void Widget_LineEditIPAddress::repaintParent() {
    if (PAWidget* p = qobject_cast<PAWidget*>(parentWidget())) p->update();
}

void Widget_LineEditIPAddress::focusEvent(UIWidgets::PAWidget*, QFocusEvent& event, bool&) {
    if (event.type() == QEvent::FocusIn && !m_Octets.empty()) (void)m_Octets.front()->setFocus();
    update();
    repaintParent();
}

void Widget_LineEditIPAddress::pressedEvent(UIWidgets::PALineEdit*) {
    emit pressed(this);
    repaintParent();
}

void Widget_LineEditIPAddress::releasedEvent(UIWidgets::PALineEdit*) { emit released(this); }

void Widget_LineEditIPAddress::keyPressLineEditEvent(UIWidgets::PALineEdit* edit, QKeyEvent* event) {
    size_t i = 0;
    while (i < m_Octets.size() && m_Octets[i] != edit) ++i;
    if (i < m_Octets.size() && event != nullptr) {
        QLineEdit* field = edit->lineEdit();
        const int key = event->key();
        if ((key == Qt::Key_Period || key == Qt::Key_Right) && field->cursorPosition() == field->text().size() &&
            i + 1 < m_Octets.size()) {
            m_Octets[i + 1]->lineEdit()->setCursorPosition(0);
            (void)m_Octets[i + 1]->setFocus();
        } else if (key == Qt::Key_Left && field->cursorPosition() == 0 && i > 0) {
            QLineEdit* previous = m_Octets[i - 1]->lineEdit();
            previous->setCursorPosition(previous->text().size());
            (void)m_Octets[i - 1]->setFocus();
        }
    }
    emit keyPress(this, event);
}

void Widget_LineEditIPAddress::textChangedEvent(QString text) { emit textChanged(text); }

void Widget_LineEditIPAddress::focusInLineEdit(UIWidgets::PALineEdit* edit) {
    emit focusIn(this);
    if (edit != nullptr) QTimer::singleShot(focusSelectDelayMs(), edit, &UIWidgets::PALineEdit::onFocusInSelect);
    update();
}

void Widget_LineEditIPAddress::focusOutLineEdit(UIWidgets::PALineEdit*) {
    update();
    if (!m_Menu.isNull()) m_Menu->hide();
}

void Widget_LineEditIPAddress::holdReleasedEvent(UIWidgets::PALineEdit* edit, QPoint point) {
    (void)showPopupEditMenu(edit, point, Widget_PopupEditMenu::Insertion);
}

void Widget_LineEditIPAddress::dragReleasedEvent(UIWidgets::PALineEdit* edit, QPoint point) {
    (void)showPopupEditMenu(edit, point, Widget_PopupEditMenu::Selection);
}

void Widget_LineEditIPAddress::releaseButtonClear(UIWidgets::PAButton*) {
    for (UIWidgets::PALineEdit* o : m_Octets) {
        o->setText(QString());
        (void)o->setSelection(0, 0);
    }
    if (!m_Octets.empty()) (void)m_Octets.front()->setFocus();
}

void Widget_LineEditIPAddress::pressedLineEdit(UIWidgets::PALineEdit* edit) {
    if (edit != nullptr) (void)edit->setFocus();
    repaintParent();
}

void Widget_LineEditIPAddress::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS,
        hasFocusChildren() && !m_ReadOnly ? ":Common/TextBox/textbox_bg_selected" : ":/Common/TextBox/textbox_bg");
    for (size_t i = 0; i + 1 < m_Octets.size(); ++i) {
        const QRect g = m_Octets[i]->geometry();
        (void)UIWidgets::DrawHelper::drawText(p, QRect(g.right() + 1, g.top(), g.width(), g.height()),
                                              QStringLiteral("."), m_Font, m_TextColor,
                                              Qt::AlignLeft | Qt::TextSingleLine);
    }
}

}  // namespace ORVANE
