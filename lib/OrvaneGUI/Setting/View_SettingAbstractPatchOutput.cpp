/*
 * Shows which output ports the selected channel feeds and lets the user patch it to more of them.
 * The model stores a source per port, not a list of ports per channel, so m_PortList is built once
 * by constructView and searched for ports whose source equals m_PatchValue. updateSidePlate shows
 * the first matches on the side plates, while getPatchToOutputPort collects all of them for the
 * clear menu. m_PatchValue must therefore follow the channel before anything is refreshed, and
 * channelSelected keeps that order.
 */
#include "OrvaneGUI/Setting/View_SettingAbstractPatchOutput.h"

#include <new>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory PatchOutF;

const OrvaneWidgetFactory::ChNamePlateData kPatchOutCenterPlate = {
    -1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};
const UIWidgets::PALabelData kPatchOutMoreLabel = {
    false, 12, "white", Qt::AlignBottom, "...", {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};

// Tags 5, 6 and 7 must stay consecutive: constructView finds the side plates by 5 + n, and
// evaluateParameterAddress turns the tag back into an index by subtracting 5. All three rows carry
// the same address, so only the tag tells them apart. Tag 1 is the centre plate, 2 and 3 the step
// buttons, 8 the "..." mark.
const PatchOutF::WidgetData kPatchOutLayout[] = {
    {PatchOutF::WT_CH_NAME_PLATE, "CenterPlate", 1, 356, 63, 88, 76, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kPatchOutCenterPlate, nullptr},
    {PatchOutF::WT_BUTTON, "ChDec", 2, 342, 141, 28, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChDecButton, nullptr},
    {PatchOutF::WT_BUTTON, "ChInc", 3, 430, 141, 32, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChIncButton, nullptr},
    {PatchOutF::WT_LABEL, nullptr, 4, 452, 92, 20, 20, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPatchArrowLabel, nullptr},
    {PatchOutF::WT_PORT_PLATE, "SidePlate1", 5, 476, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kPatchSidePortPlate, nullptr},
    {PatchOutF::WT_PORT_PLATE, "SidePlate2", 6, 556, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kPatchSidePortPlate, nullptr},
    {PatchOutF::WT_PORT_PLATE, "SidePlate3", 7, 636, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr,
     true, false, false, nullptr, nullptr, &kPatchSidePortPlate, nullptr},
    {PatchOutF::WT_LABEL, "...", 8, 714, 76, 20, 53, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPatchOutMoreLabel, nullptr},
    {}};

// Row positions matter: "Clear" is at index 2 and "Default" at index 4, which kMenuClear and
// kMenuDefault repeat, so adding or removing a row, even a gap, means changing them. The leading
// "1" in the slot texts is what Qt's SLOT() macro puts before a name, so a renamed slot has to be
// changed here by hand.
const OrvaneContextMenuItemData kPatchOutMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearAll()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Default", 0, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Goes with kPatchOutDefaultLine into the base's missing plate report, and with kPatchOutClearLine
// into the one menuClearAll makes itself.
const char kPatchOutSource[] = "lib/OrvaneGUI/Setting/view_SettingAbstractPatchOutput";
const int kPatchOutClearLine = 382;
const int kPatchOutDefaultLine = 406;

// The port category that stands for no port.
const uint32_t kPatchOutNoPort = OrvanePortInfo::PORT_NONE;

}  // namespace

_PlateWidgetInfo View_SettingAbstractPatchOutput::s_PlateWidgetInfo = {};

View_SettingAbstractPatchOutput::View_SettingAbstractPatchOutput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractPatchGrid(info, parent, {kPatchOutSource, kPatchOutDefaultLine}) {}

View_SettingAbstractPatchOutput::~View_SettingAbstractPatchOutput() = default;

// The plate description is filled first because both the grid and the port list are made from it.
// A failure partway keeps what was built: if a side plate is missing, the grid already exists, but
// the port list is still empty and the menu has no items.
kerr_t View_SettingAbstractPatchOutput::constructView() {
    (void)InitScrollAreaWidgetInfo(s_PlateWidgetInfo);
    if (constructLayout(kPatchOutLayout, 1) != 0) return kFail;

    m_Grid = new (std::nothrow) Widget_SettingPatchScrollAreaPortPlate(this, &s_PlateWidgetInfo);
    if (m_Grid == nullptr) return kFail;
    m_Grid->move(kPatchGridX, kPatchGridY);
    (void)m_Grid->setDelegate(this);
    m_Grid->show();

    for (int n = 0; n < kSidePlateCount; ++n) {
        m_SideAddress[n].clear();
        // Tag 5 for n = 0 up to tag 7 for n = 2. The pointer is stored before it is tested, so a
        // missing plate stays null in the array and the update methods check for it.
        m_SidePlates[n] = qobject_cast<Widget_PortPlate*>(findChildByTag(5u + (unsigned)n, 0xFFFFFFFF));
        Widget_PortPlate* plate = m_SidePlates[n];
        if (plate == nullptr) return kFail;
        (void)plate->setUseModel(true);
        (void)plate->setPortInfo(OrvanePortInfo(OrvanePortInfo::PORT_NONE, 0, 0));
        (void)plate->setStateValue(0, KVariant(-1));
        (void)plate->setStateValue(1, KVariant(0));
        connectSidePlate(plate);
    }
    connectStepButtons(2, 3);
    m_MoreMark = qobject_cast<UIWidgets::PALabel*>(findChildByTag(8, 0xFFFFFFFF));
    if (m_MoreMark == nullptr) return kFail;
    // Hidden until updateSidePlate has counted more matches than there are plates.
    m_MoreMark->hide();

    (void)constructScrollAreaShadow(this);
    (void)constructPortInfoList(s_PlateWidgetInfo);
    (void)getContextMenu().createItems(this, kPatchOutMenu);
    return 0;
}

// Flattens the plate groups into one list of ports. A group with firstChannel 8 and count 4 adds
// channels 8, 9, 10 and 11. The list order follows the groups and decides which ports reach the
// side plates when more than three match. Clearing first keeps a second call from doubling the
// ports, while a null group table returns kFail and keeps the old list.
kerr_t View_SettingAbstractPatchOutput::constructPortInfoList(const _PlateWidgetInfo& info) {
    if (info.groups == nullptr) return kFail;
    m_PortList.clear();
    for (uint32_t g = 0; g < info.groupCount; ++g) {
        const _PlateGroupInfo& group = info.groups[g];
        if (group.category == kPatchOutNoPort) continue;
        for (uint32_t j = 0; j < group.count; ++j)
            m_PortList.append(OrvanePortInfo((OrvanePortInfo::PortCategory)group.category, 0, group.firstChannel + j));
    }
    return 0;
}

bool View_SettingAbstractPatchOutput::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                               QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    const unsigned int tag = widget.tag();
    // The lower bound is tested before tag - 5 is used as an index, as the unsigned subtraction
    // would wrap for smaller tags. Tag 6, for example, takes m_SideAddress[1].
    if (tag >= 5 && tag < 5u + kSidePlateCount &&
        address.contains(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect))) {
        const QString& side = m_SideAddress[tag - 5];
        if (!side.isEmpty()) address.replace(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect), side);
    }
    return r;
}

// One pass over the port list fills the plates from the left, and a second loop empties those left
// over. With one match, plate 0 shows the port and plates 1 and 2 are hidden. With five matches,
// three plates are filled, the fourth match raises count to 4 and ends the search, and the mark
// appears.
kerr_t View_SettingAbstractPatchOutput::updateSidePlate() {
    if (m_MoreMark == nullptr) return kFail;
    const unsigned int patch = m_PatchValue.toData();
    int count = 0;
    const bool full = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
    for (const OrvanePortInfo& port : m_PortList) {
        const QString address = QString::fromStdString(port.toString(0));
        ModelFramework::TempModelData source;
        (void)modelData(source, address + QLatin1String(kPatchSourceSuffix));
        const KVariant v = source.value();
        // A port whose source cannot be read counts as not fed by the channel.
        if (!v.isValid() || v.toUInt32() != patch) continue;
        if (count >= kSidePlateCount) {
            // One more than the plates is enough for the mark.
            ++count;
            break;
        }
        Widget_PortPlate* plate = m_SidePlates[count];
        if (plate == nullptr) break;
        // Must be set before refreshAddress below, since evaluateParameterAddress takes the
        // plate's port from here. Set later, the plate would keep following the port it showed
        // before.
        m_SideAddress[count] = address;
        (void)plate->setPortInfo(port);
        (void)plate->setStateValue(1, KVariant(patch));
        plate->show();
        // Dante outputs exist on the full console only.
        const bool dante = port.getCategory() == OrvanePortInfo::PORT_DANTE_OUT;
        // A plate is reused for different ports, so both flags are set every time: a port that is
        // not Dante is enabled on any console, a Dante one only on the full console.
        plate->setEnabled(!dante || full);
        plate->setStrikeOut(dante && !full);
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
        (void)plate->updateMeterAccessor();
        ++count;
    }
    m_MoreMark->setVisible(count > kSidePlateCount);
    for (int n = count; n < kSidePlateCount; ++n) {
        Widget_PortPlate* plate = m_SidePlates[n];
        if (plate == nullptr) continue;
        // With no port address the placeholder is no longer replaced, so the plate stops following
        // its former port once its address is refreshed.
        m_SideAddress[n].clear();
        (void)plate->setPortInfo(OrvanePortInfo(OrvanePortInfo::PORT_NONE, 0, 0));
        (void)plate->setStateValue(1, KVariant(0));
        plate->setEnabled(true);
        plate->setStrikeOut(false);
        // Feeding nothing, the first plate shows the empty port.
        plate->setVisible(n == 0 && count == 0);
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
    }
    return 0;
}

// Unlike updateSidePlate this does not stop after three ports. The addresses include the source
// suffix, so they can be written to as they are. Matches are appended to whatever the list already
// holds, and the result is 0 even when no port matches.
kerr_t View_SettingAbstractPatchOutput::getPatchToOutputPort(QList<QVariant>& addresses) const {
    const unsigned int patch = m_PatchValue.toData();
    for (const OrvanePortInfo& port : m_PortList) {
        const QString address = QString::fromStdString(port.toString(0)) + QLatin1String(kPatchSourceSuffix);
        const KVariant v = modelValue(address);
        if (v.isValid() && v.toUInt32() == patch) addresses.append(address);
    }
    return 0;
}

kerr_t View_SettingAbstractPatchOutput::updateScrollArea() {
    if (m_Grid == nullptr) return kFail;
    // Here the channel is the source, so the grid is given its patch value, where the input side
    // passes a channel address.
    return m_Grid->refresh(m_PatchValue.toData());
}

kerr_t View_SettingAbstractPatchOutput::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    // Both items are enabled whatever the channel feeds. The flags are set before
    // refreshContextMenu so that the refresh sees them.
    for (unsigned int i : {kMenuClear, kMenuDefault})
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = true;
    (void)refreshContextMenu();
    return 0;
}

void View_SettingAbstractPatchOutput::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed) {
    Widget_PortPlate* plate = qobject_cast<Widget_PortPlate*>(pButton);
    if (plate == nullptr) return;
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, isConsumed)) return;
    // current is the source the pressed port has now, patch the one the press would give it. The
    // question is about the port losing its present source, so its texts name that source first
    // and the port second.
    const unsigned int current = plate->modelValueUInt(0);
    const unsigned int patch = m_PatchValue.toData();
    // Nothing to ask when the selected channel has no patch value to give, or when the port
    // already has this source.
    if (m_PatchValue.isNoAssign() || current == patch) return;
    // A port that feeds nothing is patched without a question.
    if (PatchValue(current).isNoAssign()) return;
    askPatchChange(*plate, patch, getConfirmChangeTitle(), getConfirmChangeMessage(),
                   QString::fromStdString(PatchInfo(current).toString(4)),
                   QString::fromStdString(plate->port().toString(4)), isConsumed);
}

Widget_SettingPatchScrollAreaCore* View_SettingAbstractPatchOutput::gridCore() const { return m_Grid; }

bool View_SettingAbstractPatchOutput::isSidePlate(UIWidgets::PAWidget* widget) const {
    return qobject_cast<Widget_PortPlate*>(widget) != nullptr;
}

void View_SettingAbstractPatchOutput::updateSideIndicators() {
    for (Widget_PortPlate* plate : m_SidePlates)
        if (plate != nullptr) (void)plate->updateSignalIndicator();
}

// The patch value comes first because updateSidePlate and updateScrollArea both work from it. With
// the old value they would show the ports of the channel selected before.
void View_SettingAbstractPatchOutput::channelSelected() {
    (void)updateCurrentPatchValue();
    (void)checkSelectCh();
    (void)refreshView();
    (void)updateCenterPlate();
    (void)updateSidePlate();
    (void)updateScrollArea();
}

// Writes nothing itself. It opens the confirmation view with the addresses of the ports fed at
// this moment and the value 0 for them. Two fed ports give a list of two addresses, and with none
// the question still opens, with an empty list. The centre plate is needed for the channel name in
// the message, so without it the call is reported and dropped.
void View_SettingAbstractPatchOutput::menuClearAll() {
    if (m_CenterPlate == nullptr) {
        (void)klib_cfg_dbgbrk(kPatchOutSource, kPatchOutClearLine);
        return;
    }
    QList<QVariant> addresses;
    (void)getPatchToOutputPort(addresses);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeAddrList"));
    options.insert(QStringLiteral("_MMSAddress"), addresses);
    options.insert(QStringLiteral("_SetValue"), 0);
    options.insert(QStringLiteral("_Title"), getConfirmClearTitle());
    options.insert(QStringLiteral("_Message"),
                   fillPatchMessage(getConfirmClearMessage(),
                                    QString::fromStdString(m_CenterPlate->channel().toString(5))));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
}

}  // namespace ORVANE
