/*
 * Takes a new PIN in a masked field and writes its stored form to the model. The constructor binds
 * the parameter to SLOT_PIN, and setPIN later writes through that slot. onDone checks the format,
 * then stores, then closes, so a bad entry or a failed write leaves the page open. Enter arrives
 * either from the soft keyboard or through the field, and both ways lead to onDone.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardPIN.h"

#include <QKeyEvent>
#include <QRegExp>
#include <QRegExpValidator>

#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

namespace pin_p {


const char kPinPin[] = "/Setup/CommSession:0/Corblet:0/Password:0";

const UIWidgets::PALabelData kPinPinCaption = {false, 10, "#bebebe", Qt::AlignRight | Qt::AlignVCenter,
                                            "PIN for Pendrel",
                                            {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PALabelData kPinPinHint = {false, 6, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter,
                                         "Set a four-digit number.",
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const Factory::WidgetData kPinRows[] = {
    {Factory::WT_LABEL, nullptr, 0, 115, 80, 200, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kPinPinCaption, nullptr},
    {Factory::WT_LABEL, nullptr, 0, 340, 120, 200, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kPinPinHint, nullptr},
    {},
};

}  // namespace pin_p

using namespace pin_p;

View_KeyboardPIN::View_KeyboardPIN(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardPIN"));
    Factory factory;
    (void)factory.create(this, kPinRows);
    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Numeric);
    if (m_Keyboard != nullptr) {
        connect(m_Keyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardPIN::softKeyEnter);
        // The cast names the bool signature of the signal, so connect knows which one is meant.
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardPIN::shiftStateChanged);
        (void)m_Keyboard->setKeyMask(QRegExp(QStringLiteral("[0-9]")));
    }
    setParameterName(QLatin1String(kPinPin), SLOT_PIN, true);
    m_PinEdit = new (std::nothrow) Widget_LineEdit(this, QRect(325, 80, 150, 48), 13, true);
    if (m_PinEdit != nullptr) {
        m_PinEdit->setObjectName(QStringLiteral("PIN"));
        (void)m_PinEdit->setMaxLength(kPinLength);
        m_PinEdit->setEchoMode(QLineEdit::Password);
        // A QRegExpValidator rates a shorter run of digits as intermediate, not invalid, so "12"
        // can stand in the field while the user types. That is why onDone tests the length again.
        m_Validator = keyboardpage::createValidator(this, "[0-9]{4}");
        m_PinEdit->setValidator(m_Validator);
        connect(m_PinEdit, &Widget_LineEdit::keyPress, this, &View_KeyboardPIN::keyPressLineEdit);
    }
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_network"));
}

View_KeyboardPIN::~View_KeyboardPIN() = default;

kerr_t View_KeyboardPIN::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    // Done whatever the base class returned, so an entry left from an earlier opening is gone even
    // if this one fails.
    if (m_PinEdit != nullptr) (void)m_PinEdit->setText(QString());
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    return result;
}

kerr_t View_KeyboardPIN::onDone() {
    // Without a field there is nothing to correct, so the page warns and then closes instead of
    // staying open.
    if (m_PinEdit == nullptr) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return View_AbstractIncoming::onDone();
    }
    const QString pin = m_PinEdit->text();
    // An empty entry passes, as it removes the PIN. Otherwise exactly four digits are needed:
    // "1234" goes on, while "123" raises the warning and keeps the page open.
    if (!pin.isEmpty() && !QRegExp(QStringLiteral("^[0-9]{4}$")).exactMatch(pin)) {
        (void)WMSG::requestWarningMessage("WMID_INVALID_VALUE");
        return keyboardpage::kFail;
    }
    // A PIN that was not stored is no success: the page stays with the entry.
    if (setPIN(pin) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return keyboardpage::kFail;
    }
    return View_AbstractIncoming::onDone();
}

// Converts the PIN before it is written, so the typed digits themselves do not go to the model. A
// positive status from the write is turned into 0, which leaves callers one test: negative means
// not stored.
kerr_t View_KeyboardPIN::setPIN(QString pin) {
    if (modelData(SLOT_PIN) == nullptr) return keyboardpage::kFail;
    const kerr_t r = setModelValue(keyboardpage::utf8Value(keyboardpage::storedPassword(pin)), SLOT_PIN);
    return r < 0 ? r : 0;
}

kerr_t View_KeyboardPIN::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_PinEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardPIN::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardPIN::softKeyEnter() {
    // If the key goes to the field, keyPressLineEdit finishes the page; returning here keeps the
    // PIN from being stored twice.
    if (keyboardpage::enterReachesEdit({m_PinEdit})) return;
    (void)onDone();
}

void View_KeyboardPIN::keyPressLineEdit(Widget_LineEdit* edit, QKeyEvent* event) {
    if (edit != nullptr && keyboardpage::isFinishKey(event)) (void)onDone();
}

void View_KeyboardPIN::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

}  // namespace ORVANE
