/*
 * Shows a grid of channel name plates through which input channels, stereo inputs and effect
 * returns are assigned to the selected DCA. Each plate carries its channel packed in its tag, and
 * its model address is built from that tag and the DCA's id. When the DCA changes, the plates stay
 * and only their addresses are evaluated again. Clearing the whole group writes 0 through the same
 * plate models, after permission checks on the DCA and on each channel.
 */
#include "OrvaneGUI/Main/view_SelChMember.h"

#include <new>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Main/SelChRecallSafe.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory MemberFactory;
using UIWidgets::PaintStateInfo;

const ChannelUserLevel kMbrRight = (ChannelUserLevel)8;
// Placeholder given to the plates as parameter name; evaluateParameterAddress replaces it with the
// real assign address.
const char kMbrMacro[] = "#ASSIGN_MEMBER";

const UIWidgets::PABaseData kMbrGrid = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "black"}};
const UIWidgets::PALabelData kMbrTitle = {false, 13, "white", 0x84, "",
                                          {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Member/mbr_title"}};
const MemberFactory::ChNamePlateData kMbrPlate = {0, 0, 0, 0, 0, false, ":/Common/ChNamePlate/cnp_small", 0};

const MemberFactory::WidgetData kMbrRows[] = {
    {MemberFactory::WT_BASE, nullptr, View_SelChMember::TAG_MEMBER_BASE, 8, 75, 650, 370, nullptr, nullptr, nullptr,
     true, false, true, nullptr, nullptr, &kMbrGrid, nullptr},
    {MemberFactory::WT_LABEL, nullptr, 0, 5, 10, 178, 52, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kMbrTitle, nullptr},
    {},
};
const MemberFactory::WidgetData kMbrPlateRow[] = {
    {MemberFactory::WT_CH_NAME_PLATE, "CHANNEL_BUTTON", View_SelChMember::TAG_PLATE, 0, 0, 78, 53, nullptr, nullptr,
     nullptr, true, false, true, nullptr, nullptr, &kMbrPlate, nullptr},
    {},
};

typedef OrvaneContextMenuItemData MemberMenuRow;
// The leading 1 in the last column is what Qt's SLOT() macro puts before a slot signature. The
// text must match menuClearAll() exactly, because the compiler does not check it.
const MemberMenuRow kMbrMenu[] = {
    {MemberMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {MemberMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {MemberMenuRow::KIND_ITEM, "Clear All", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearAll()"},
    {MemberMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {MemberMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {MemberMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

bool memberPermitted(const OrvaneChInfo& channel) { return OrvaneUserLevelFacade().isPermitted(channel, kMbrRight); }

}  // namespace

View_SelChMember::View_SelChMember(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSelCh(info, parent) {
    setObjectName(QStringLiteral("View_SelChMember"));
    m_moduleType = kModuleMember;
    MemberFactory factory;
    (void)factory.create(this, kMbrRows);
    (void)factory.create(this, SelChRecallSafe::groupRows());
    // The recall-safe rows were created just above, so their buttons can be found by object name.
    // A button that is not found is left unconnected.
    if (auto* jump = findChild<UIWidgets::PAButton*>(QString::fromLatin1(SelChRecallSafe::kJumpName))) {
        connect(jump, &UIWidgets::PAButton::released, this, &View_SelChMember::releasedSettinRecallSafeButton);
        connect(jump, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChMember::paintRecallSafeButton);
    }
    if (auto* toggle = findChild<UIWidgets::PAButton*>(QString::fromLatin1(SelChRecallSafe::kToggleName))) {
        connect(toggle, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChMember::paintRecallMuteSafeButton);
        toggle->setParameterName(QString::fromLatin1(SelChRecallSafe::kTargetAddress), 1, false);
    }
    // Without the member base the page stays without its user parameter and context menu.
    if (constructWidget(factory) < 0) return;
    // Slot 1 follows the current user; modelValueChanged refreshes the context menu when it
    // changes.
    setParameterName(QStringLiteral("/StaticSetup/UserAccount/CurrentUserIndex"), 1, false);
    (void)getContextMenu().createItems(this, kMbrMenu);
}

View_SelChMember::~View_SelChMember() = default;

int View_SelChMember::plateCount() {
    return OrvaneChInfo::getInputAllChNum() + OrvaneChInfo::getStInChNum(true) + OrvaneChInfo::getFXRtnChNum(true);
}

// Positions run through inputs, input extensions, stereo inputs and effect returns, in the same
// order and with the same counts as plateCount. A position outside gives category 17, for which
// assignAddress has no address.
OrvaneChInfo View_SelChMember::getChInfo(int position) {
    const int inputs = OrvaneChInfo::getInputChNum(), all = OrvaneChInfo::getInputAllChNum();
    const int stIn = OrvaneChInfo::getStInChNum(true), fxRtn = OrvaneChInfo::getFXRtnChNum(true);
    if (position < 0) return OrvaneChInfo(17, 0, false);
    if (position < inputs) return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, position, 0x316C9);
    if (position < all) return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT_EXT, position - inputs, 0x31609);
    // A stereo channel takes two ids but one plate, so ids go up in twos: the second stereo plate
    // gets id 2. Effect returns are counted the same way.
    if (position < all + stIn) return OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 2 * (position - all), 0x77609);
    if (position < all + stIn + fxRtn)
        return OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_RTN, 2 * (position - all - stIn), 0x3110C);
    return OrvaneChInfo(17, 0, false);
}

// Other categories give an empty address. With 32 inputs, extension id 1 becomes InputChannel:33,
// since its id starts again at 0.
QString View_SelChMember::assignAddress(const OrvaneChInfo& plate, int dca) {
    switch (plate.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
        return QStringLiteral("/Mixing/InputChannel:%1/DCAGroup:%2/Assign:0").arg(plate.getId()).arg(dca);
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
        // Extensions follow the inputs in one array.
        return QStringLiteral("/Mixing/InputChannel:%1/DCAGroup:%2/Assign:0")
            .arg(plate.getId() + OrvaneChInfo::getInputChNum())
            .arg(dca);
    case OrvaneChInfo::CH_CAT_STIN:
        return QStringLiteral("/Mixing/StInChannel:%1/DCAGroup:%2/Assign:0").arg(plate.getId()).arg(dca);
    case OrvaneChInfo::CH_CAT_FX_RTN:
        return QStringLiteral("/Mixing/FxRtnChannel:%1/DCAGroup:%2/Assign:0").arg(plate.getId()).arg(dca);
    default: return QString();
    }
}

// Unpacks the tag that constructWidget made with toData(). The selected channel's id serves as the
// DCA number, so the address is meaningful while a DCA is selected.
QString View_SelChMember::getChannelButtonParameterName(unsigned tag) const {
    return assignAddress(OrvaneChInfo(tag), m_chInfo.getId());
}

kerr_t View_SelChMember::constructWidget(OrvaneWidgetFactory& factory) {
    // The factory does not hand back the base here, so it is looked up by tag among the direct
    // children.
    for (QObject* o : children()) {
        auto* w = qobject_cast<UIWidgets::PABase*>(o);
        if (w != nullptr && w->tag() == TAG_MEMBER_BASE) m_MemberBase = w;
    }
    if (m_MemberBase == nullptr) return kFail;
    const int count = plateCount();
    for (int n = 0; n < count; ++n) {
        UIWidgets::PAWidget* made = nullptr;
        (void)factory.create(m_MemberBase, kMbrPlateRow, &made);
        auto* plate = qobject_cast<Widget_ChNamePlate*>(made);
        // The check must come before setTag below, which replaces TAG_PLATE with the channel code.
        if (plate == nullptr || plate->tag() != TAG_PLATE) continue;
        const OrvaneChInfo ch = getChInfo(n);
        // Position 0 is the top left plate; the three numbers set the rounding for corners of the
        // grid.
        if (n == 0) (void)plate->setRoundedCorner(1);
        else if (n == 7) (void)plate->setRoundedCorner(2);
        else if (n == 40) (void)plate->setRoundedCorner(4);
        // Set before the parameter name, because the address is worked out from the tag.
        plate->setTag(ch.toData());
        // The pitch of 81 by 56 leaves 3 pixels between plates of 78 by 53. With eight columns,
        // position 10 lies at x 164, y 56.
        plate->setGeometry((n % (int)kColumns) * 81 + 2, (n / (int)kColumns) * 56, 78, 53);
        (void)plate->setUseModel(true);
        plate->setParameterName(QString::fromLatin1(kMbrMacro), 0, false);
        (void)plate->setStateValue(0, KVariant(0u));
        (void)plate->setStateValue(1, KVariant(1u));
        (void)plate->setChInfo(ch);
        (void)plate->setLRBundleMode(true);
    }
    return 0;
}

kerr_t View_SelChMember::changeSelCh() {
    if (m_MemberBase == nullptr) return 0;
    // Plates have no DCA to point at for other channels, so the grid is hidden and its addresses
    // are left as they are.
    if (m_chInfo.getCategory() != OrvaneChInfo::CH_CAT_DCA) {
        m_MemberBase->setVisible(false);
        return 0;
    }
    m_MemberBase->setVisible(true);
    (void)m_MemberBase->refreshAddress(true);
    // The plates' tags have not changed but the DCA id may have, so the address is evaluated again
    // first, and then the cache is refreshed.
    for (Widget_ChNamePlate* plate : m_MemberBase->findChildren<Widget_ChNamePlate*>()) {
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
    }
    return 0;
}

// Writes the value to the plates under base. Without the right on the DCA itself nothing is
// written.
kerr_t View_SelChMember::setAllChValue(const UIWidgets::PAWidget& base, unsigned char value) {
    if (!memberPermitted(m_chInfo)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return kFail;
    }
    bool refused = false;
    for (Widget_ChNamePlate* plate : base.findChildren<Widget_ChNamePlate*>()) {
        ModelFramework::IModelData* model = plate->modelData(0);
        if (model == nullptr) continue;
        const OrvaneChInfo ch(plate->tag());
        if (!ch.isValid()) continue;
        // A channel the user may not change is skipped while the others are still written. The
        // call then ends with the denied message and kFail, so a failure does not mean that
        // nothing changed.
        if (!memberPermitted(ch)) {
            refused = true;
            continue;
        }
        (void)model->setValue(KVariant((unsigned)value), 0);
    }
    (void)WMSG::requestWarningMessage(refused ? "WMID_PERMISSION_DENIED" : "WMID_MENU_GENERIC_CLEAR");
    return refused ? kFail : 0;
}

void View_SelChMember::menuClearAll() {
    if (m_MemberBase != nullptr) (void)setAllChValue(*m_MemberBase, 0);
}

kerr_t View_SelChMember::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChMember::eventClose() { return View_AbstractSelCh::eventClose(); }

// The base refreshes first, then the grid and the menu; the base's result is returned.
kerr_t View_SelChMember::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)changeSelCh();
    (void)refreshContextMenu();
    return rc;
}

kerr_t View_SelChMember::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractSelCh::modelValueChanged(slot, data);
    // A failure in the base leaves the grid and the menu untouched.
    if (rc < 0) return kFail;
    if (slot == 0) {
        (void)changeSelCh();
        (void)refreshContextMenu();
    } else if (slot == 1) {
        (void)refreshContextMenu();
    }
    return rc;
}

// The base expands its own macros first, then the plate macro and the recall-safe one are
// replaced. Replacing the plate macro makes the result true, even if the channel has no assign
// address and the macro becomes empty text.
bool View_SelChMember::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    bool rc = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kMbrMacro))) {
        address.replace(QLatin1String(kMbrMacro), getChannelButtonParameterName(widget.tag()));
        rc = true;
    }
    (void)SelChRecallSafe::expandRecallSafe(address, m_chInfo, SelChRecallSafe::PAGE_MEMBER);
    return rc;
}

// Takes focus away from the widgets and the page instead of choosing one, and does so only while
// this view is the focused one.
kerr_t View_SelChMember::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (w->hasFocus()) w->clearFocus();
    clearFocus();
    return 0;
}

kerr_t View_SelChMember::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("DCA ASSIGN");
    return 0;
}

void View_SelChMember::releasedSettinRecallSafeButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    (void)SelChRecallSafe::openSetting(getGUISystem(), m_chInfo);
}

// If paintJump reports that it did not paint, the event is handed back as not consumed; otherwise
// the flag keeps its incoming value. The toggle button's handler below works the same way.
void View_SelChMember::paintRecallSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!SelChRecallSafe::paintJump(SelChRecallSafe::PAGE_MEMBER, widget)) returnConsumed = false;
}

void View_SelChMember::paintRecallMuteSafeButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (!SelChRecallSafe::paintToggle(SelChRecallSafe::PAGE_MEMBER, widget)) returnConsumed = false;
}

}  // namespace ORVANE
