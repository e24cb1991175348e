#include "OrvaneGUI/Keyboard/View_KeyboardUnitname.h"

#include <QKeyEvent>

#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

namespace unitname_p {


const char kUnitDeviceName[] = "/StaticSetup/Network:0/DeviceName:0";

const UIWidgets::PALabelData kUnitCaption = {false, 10, "#bebebe", Qt::AlignRight | Qt::AlignVCenter, "Unit Name",
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const Factory::WidgetData kUnitRows[] = {
    {Factory::WT_LABEL, nullptr, 0, 128, 80, 100, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kUnitCaption, nullptr},
    {},
};

}  // namespace unitname_p

using namespace unitname_p;

View_KeyboardUnitname::View_KeyboardUnitname(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardUnitname"));
    Factory factory;
    (void)factory.create(this, kUnitRows);
    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        connect(m_Keyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardUnitname::softKeyEnter);
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardUnitname::shiftStateChanged);
    }
    setParameterName(QLatin1String(kUnitDeviceName), SLOT_DEVICE_NAME, true);
    m_LineEdit = new (std::nothrow) Widget_LineEdit(this, QRect(228, 80, 420, 48), 13, true);
    if (m_LineEdit != nullptr) {
        m_LineEdit->setObjectName(QStringLiteral("UnitName"));
        (void)m_LineEdit->setMaxLength(kNameLength);
        connect(m_LineEdit, &Widget_LineEdit::keyPress, this, &View_KeyboardUnitname::keyPressLineEdit);
    }
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_network"));
}

View_KeyboardUnitname::~View_KeyboardUnitname() = default;

kerr_t View_KeyboardUnitname::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (m_LineEdit != nullptr) (void)m_LineEdit->setText(getDeviceName());
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    return result;
}

kerr_t View_KeyboardUnitname::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }
kerr_t View_KeyboardUnitname::eventOpened() { return View_AbstractIncoming::eventOpened(); }
kerr_t View_KeyboardUnitname::eventClose() { return View_AbstractIncoming::eventClose(); }
kerr_t View_KeyboardUnitname::eventClosed() { return View_AbstractIncoming::eventClosed(); }

QString View_KeyboardUnitname::getDeviceName() const { return keyboardpage::slotText(*this, SLOT_DEVICE_NAME); }

kerr_t View_KeyboardUnitname::setDeviceName(QString name) {
    if (modelData(SLOT_DEVICE_NAME) == nullptr) return keyboardpage::kFail;
    const kerr_t r = setModelValue(keyboardpage::utf8Value(name, kNameBytes), SLOT_DEVICE_NAME);
    return r < 0 ? r : 0;
}

kerr_t View_KeyboardUnitname::onDone() {
    if (m_LineEdit != nullptr && !m_LineEdit->text().isEmpty()) (void)setDeviceName(m_LineEdit->text());
    return View_AbstractIncoming::onDone();
}

kerr_t View_KeyboardUnitname::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_LineEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardUnitname::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardUnitname::softKeyEnter() {
    if (keyboardpage::enterReachesEdit({m_LineEdit})) return;
    (void)onDone();
}

void View_KeyboardUnitname::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (pLineEdit != nullptr && keyboardpage::isFinishKey(pKeyEvent)) (void)onDone();
}

void View_KeyboardUnitname::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

}  // namespace ORVANE
