/*
 * Lets the user pick a mute group and edit its name, with the model as the one source of what is
 * shown. The step buttons write a new group number to the model, and modelValueChanged then brings
 * the plate and the edit up to date. Typing runs the other way: textChangedEvent checks the user's
 * right and writes the text to the name slot, whose address is built from the current group.
 * m_NameUpdating separates the two directions, so a name loaded from the model is not taken for
 * typing. The widget table must be built before constructView, which looks its widgets up by
 * object name.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardMuteGroupName.h"

#include <QPainter>

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

namespace mutegroupname_p {


const char kMgnCurrentUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
// evaluateParameterAddress puts the group number in place of #SEL_GRP, so group 2 reads and writes
// /Setup/MuteMaster:2/Name:0.
const char kMgnName[] = "/Setup/MuteMaster:#SEL_GRP/Name:0";
const char kMgnGroup[] = "/ConsoleStatus/GUI:0/View_SettingMuteGroup:0/CurrentGroupID:0";

const UIWidgets::PABaseData kMgnTop = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kMgnNameBackground = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                ":/Assign/assign_name_bg"}};
// The page draws the arrows itself.
const UIWidgets::PAButtonData kMgnStep = {
    UIWidgets::PAButton::Push, false, "", Qt::AlignCenter, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}, {}}, 0};

const Factory::WidgetData kMgnTopChildren[] = {
    {Factory::WT_BASE, "attribute_base", View_KeyboardMuteGroupName::TAG_BASE, 0, 2, 800, 178, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kMgnNameBackground, nullptr},
    {},
};
// BASE_TOP and both step buttons must stay at this level with these names: they are looked up
// among the view's direct children, and constructView fails if one is not found.
const Factory::WidgetData kMgnRows[] = {
    {Factory::WT_BASE, "BASE_TOP", View_KeyboardMuteGroupName::TAG_BASE_TOP, 0, 0, 800, 178, nullptr, nullptr,
     nullptr, false, false, false, nullptr, nullptr, &kMgnTop, kMgnTopChildren},
    {Factory::WT_BUTTON, "attribute_ch_dec", View_KeyboardMuteGroupName::TAG_DEC, 318, 105, 75, 75, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kMgnStep, nullptr},
    {Factory::WT_BUTTON, "attribute_ch_inc", View_KeyboardMuteGroupName::TAG_INC, 408, 105, 75, 75, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kMgnStep, nullptr},
    {},
};

}  // namespace mutegroupname_p

using namespace mutegroupname_p;

View_KeyboardMuteGroupName::View_KeyboardMuteGroupName(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardMuteGroupName"));
    installEventFilter(this);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_mute_assign"));
    (void)setHeaderButtonType(HEADER_BUTTON_CLOSE);
    Factory factory;
    (void)factory.create(this, kMgnRows);
    setParameterName(QLatin1String(kMgnCurrentUser), MODEL_CURRENT_USER, true);
    // The group is registered ahead of the name, whose address depends on the group's value.
    setParameterName(QLatin1String(kMgnGroup), MODEL_GROUP, true);
    setParameterName(QLatin1String(kMgnName), MODEL_NAME, true);
    (void)constructView();
}

View_KeyboardMuteGroupName::~View_KeyboardMuteGroupName() = default;

UIWidgets::PAButton* View_KeyboardMuteGroupName::decButton() const {
    return findChild<UIWidgets::PAButton*>(QStringLiteral("attribute_ch_dec"), Qt::FindDirectChildrenOnly);
}

UIWidgets::PAButton* View_KeyboardMuteGroupName::incButton() const {
    return findChild<UIWidgets::PAButton*>(QStringLiteral("attribute_ch_inc"), Qt::FindDirectChildrenOnly);
}

// Builds the plate that shows the current group. It is display only: it takes no clicks and no
// focus, so the focus can stay in the name edit.
kerr_t View_KeyboardMuteGroupName::makeMuteGroupButtonPlate() {
    m_GroupButton = new (std::nothrow)
        Widget_MuteGroupButton(this, (unsigned int)currentGroup(), Widget_MuteGroupButton::TYPE_PLATE, 0,
                               Widget_MuteGroupButton::BACKGROUND_POPUP, ":/Common/ChNamePlate/cnp_normal", 0);
    if (m_GroupButton == nullptr) return keyboardpage::kFail;
    m_GroupButton->setTag(TAG_GROUP_BUTTON);
    m_GroupButton->setClickable(false);
    m_GroupButton->setFocusPolicy(Qt::NoFocus);
    (void)m_GroupButton->setOpaquePaint(false);
    m_GroupButton->setDebuggable(false);
    m_GroupButton->move(355, 57);
    m_GroupButton->lower();
    return 0;
}

// Finishes what the widget table cannot express: stacking, signals, the edit and the keyboard. If
// a table widget is missing it returns before the edit and keyboard exist, which is why the other
// methods test those pointers for null.
kerr_t View_KeyboardMuteGroupName::constructView() {
    (void)makeMuteGroupButtonPlate();
    m_BaseTop = findChild<UIWidgets::PAWidget*>(QStringLiteral("BASE_TOP"), Qt::FindDirectChildrenOnly);
    UIWidgets::PAButton* dec = decButton();
    UIWidgets::PAButton* inc = incButton();
    if (m_BaseTop == nullptr || dec == nullptr || inc == nullptr) {
        K_DBGBRK();
        return keyboardpage::kFail;
    }
    // The plate was lowered earlier, so lowering the background now puts it beneath the plate. In
    // the reverse order the background would cover it.
    m_BaseTop->lower();
    m_BaseTop->resize(width(), m_BaseTop->height());
    for (UIWidgets::PAButton* b : {dec, inc}) {
        // Both buttons share one slot and one paint handler, which tell them apart by tag.
        connect(b, &UIWidgets::PAButton::released, this, &View_KeyboardMuteGroupName::releasedChIncDecButton);
        connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_KeyboardMuteGroupName::paintChInDecButtonEvent);
    }
    m_LineEdit = new (std::nothrow) Widget_LineEdit(this, QRect(30, 85, 200, 48), 13, true);
    if (m_LineEdit != nullptr) {
        m_LineEdit->setObjectName(QStringLiteral("MuteGroupName"));
        (void)m_LineEdit->setMaxLength(kNameLength);
        connect(m_LineEdit, &Widget_LineEdit::released, this, &View_KeyboardMuteGroupName::releasedLineEdit);
        connect(m_LineEdit, &Widget_LineEdit::textChanged, this, &View_KeyboardMuteGroupName::textChangedEvent);
    }
    m_Keyboard = new (std::nothrow) Widget_SoftKeyboard(this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        m_Keyboard->move(0, kTopHeight);
        (void)m_Keyboard->setKeyEnabled(Qt::Key_Enter, false);
        m_Keyboard->show();
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardMuteGroupName::shiftStateChanged);
    }
    return 0;
}

bool View_KeyboardMuteGroupName::eventFilter(QObject* watched, QEvent* event) {
    return View_AbstractIncoming::eventFilter(watched, event);
}

// Gives a group that is a valid index: 0 to 5 pass unchanged, while -1 or 6 become 0. The plate is
// created with this value, so its unsigned cast never sees a negative number.
int View_KeyboardMuteGroupName::currentGroup() const {
    const int group = modelValueInt(MODEL_GROUP);
    return group < 0 || group >= kGroupCount ? 0 : group;
}

// The base class resolves the address first, then the placeholder is filled in. An address without
// it stays as the base left it, and the result is the base's own.
bool View_KeyboardMuteGroupName::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = View_AbstractIncoming::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#SEL_GRP")))
        address.replace(QLatin1String("#SEL_GRP"), QString::number(modelValueInt(MODEL_GROUP)));
    return result;
}

kerr_t View_KeyboardMuteGroupName::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    // A new group changes both the plate and which name applies, so the whole view is refreshed. A
    // new name concerns the edit alone.
    if (index == MODEL_GROUP)
        (void)refreshView();
    else if (index == MODEL_NAME)
        (void)setCurMuteGroupName();
    return result;
}

kerr_t View_KeyboardMuteGroupName::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    // The instance is kept between openings, so a shift state left from the last visit is cleared
    // here. The keyboard takes the height below the top area: a view 480 high leaves 480 - 178 =
    // 302.
    if (m_Keyboard != nullptr) {
        (void)m_Keyboard->setShifted(false);
        const QSize size(800, height() - kTopHeight);
        if (m_Keyboard->size() != size) m_Keyboard->resize(size);
        m_Keyboard->show();
    }
    if (m_LineEdit != nullptr) m_LineEdit->popupMenuEnabled = true;
    return result;
}

kerr_t View_KeyboardMuteGroupName::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    (void)setCurMuteGroupName();
    (void)changedGroupId();
    return result;
}

kerr_t View_KeyboardMuteGroupName::changedGroupId() {
    if (m_GroupButton == nullptr) return keyboardpage::kFail;
    return m_GroupButton->setGroupID((unsigned int)modelValueInt(MODEL_GROUP));
}

// Loads the stored name into the edit. An invalid value leaves the edit as it is and returns a
// failure.
kerr_t View_KeyboardMuteGroupName::setCurMuteGroupName() {
    const KVariant stored = modelValue(MODEL_NAME);
    if (m_LineEdit == nullptr || !stored.isValid()) return keyboardpage::kFail;
    const QString name = QString::fromUtf8(stored.toString() != nullptr ? stored.toString() : "");
    // A keystroke just stored comes back as a model change with the same text. Skipping equal
    // texts keeps that echo from resetting the edit while the user types.
    if (name != m_LineEdit->text()) {
        // setText makes the edit report a text change. Without the flag, textChangedEvent would
        // write the loaded name back, or warn a user who has typed nothing.
        m_NameUpdating = true;
        (void)m_LineEdit->setText(name);
        m_NameUpdating = false;
    }
    return 0;
}

void View_KeyboardMuteGroupName::textChangedEvent(QString text) {
    if (m_NameUpdating) return;
    // The right is checked on each change. A refused text is replaced by the stored name, and that
    // reload does not come back here as typing because the flag is set.
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kNameRight, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        (void)setCurMuteGroupName();
        return;
    }
    (void)setModelValue(keyboardpage::utf8Value(text, 32), MODEL_NAME);
}

// Steps with wrap-around: down from 0 gives -1 and then 5, up from 5 gives 6 and then 0. It writes
// the model and touches no widget; the display follows through modelValueChanged.
void View_KeyboardMuteGroupName::releasedChIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    int group = modelValueInt(MODEL_GROUP);
    if (pButton->tag() == TAG_DEC)
        --group;
    else if (pButton->tag() == TAG_INC)
        ++group;
    else
        return;
    if (group < 0) group = kGroupCount - 1;
    if (group >= kGroupCount) group = 0;
    (void)setModelValue(KVariant(group), MODEL_GROUP);
}

void View_KeyboardMuteGroupName::releasedLineEdit(Widget_LineEdit*) {}

void View_KeyboardMuteGroupName::paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent&,
                                                         bool& returnConsumed) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    const char* image = nullptr;
    if (button != nullptr && button->tag() == TAG_DEC)
        image = button->isPressed() ? ":/ChView/ChView_rew_bt_off" : ":/ChView/ChView_rew_bt_off_handled";
    else if (button != nullptr && button->tag() == TAG_INC)
        image = button->isPressed() ? ":/ChView/ChView_fwd_bt_off" : ":/ChView/ChView_fwd_bt_off_handled";
    // An image is chosen only when the cast succeeded and the tag matched, so button is not null
    // below. Other widgets are reported as not consumed.
    if (image == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(button);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(22, 33), QLatin1String(image));
    returnConsumed = true;
}

kerr_t View_KeyboardMuteGroupName::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_LineEdit)) return keyboardpage::kFail;
    return 0;
}

// Whichever widget is passed, the focus goes back to the name edit, provided this view is the
// focused one.
kerr_t View_KeyboardMuteGroupName::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardMuteGroupName::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

// Returns 0 when the slot has no data or no valid minimum, so a caller cannot tell that from a
// real minimum of 0.
unsigned int View_KeyboardMuteGroupName::getModelValueMinUInt(ModelNoEnum slot) const {
    const ModelFramework::IModelData* data = modelData(slot);
    if (data == nullptr) return 0;
    const KVariant v = data->minimumValue();
    return v.isValid() ? v.toUInt32() : 0;
}

// As with the minimum, 0 also stands for an absent or invalid bound.
unsigned int View_KeyboardMuteGroupName::getModelValueMaxUInt(ModelNoEnum slot) const {
    const ModelFramework::IModelData* data = modelData(slot);
    if (data == nullptr) return 0;
    const KVariant v = data->maximumValue();
    return v.isValid() ? v.toUInt32() : 0;
}

}  // namespace ORVANE
