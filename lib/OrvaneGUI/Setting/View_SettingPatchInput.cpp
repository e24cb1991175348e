/*
 * Supplies the channel input patch's side of View_SettingAbstractPatchInput: the source tables and
 * parameter template, the menu, the confirmation texts and hasInputPatch() as the test for a
 * fitting channel. The page works on m_Channel, which mirrors the SLOT_SELECTED_CH parameter.
 * setSelectCenterPlate() takes it from the opening options or that parameter, and checkSelectCh()
 * replaces it, or leaves the page, when it does not fit. The step buttons write the parameter
 * alone, and menuClearAll() writes no patch itself but opens a confirmation that carries the
 * addresses.
 */
#include "OrvaneGUI/Setting/View_SettingPatchInput.h"

#include <QList>
#include <QVariant>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

// The source grid and the side plate are both given this template, so they address the same source
// parameter.
const char kPatchInputTemplate[] = "#SEL_SELECT/Patch:0/Source:0";
// The two output pages number these buttons 2 and 3, so tag 3 is the dec button here but the inc
// button there.
const unsigned int kPatchInputDecTag = 3;
const unsigned int kPatchInputIncTag = 4;

// The icon path is joined by literal concatenation, so icon must be a string literal. The leading
// 1 in the slot strings is what Qt's SLOT() macro adds; the names are matched at run time, so a
// misspelt slot still compiles.
#define PATCH_INPUT_ITEM(text, icon, slot) \
    {OrvaneContextMenuItemData::KIND_ITEM, text, 0, 1, ":/Common/ContextMenu/" icon, slot}
// Dante stands third here, the position that updateMenuStatus() turns off when the product is not
// the RV8.
const OrvaneContextMenuItemData kPatchInputMenuRV8S[] = {
    PATCH_INPUT_ITEM("All INPUT", "icon_allinput_1-16", "1menuSelectInput()"),
    PATCH_INPUT_ITEM("All USB", "icon_allusb_1-16", "1menuSelectUSB()"),
    PATCH_INPUT_ITEM("All DANTE", "icon_alldante_1-16", "1menuSelectDante()"),
    PATCH_INPUT_ITEM("Clear All", "icon_clearall", "1menuClearAll()"),
    PATCH_INPUT_ITEM("Default", "icon_default", "1menuDefault()"),
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// USB and Dante change places against the other table. The flags of updateMenuStatus() go by
// position, which still works because on the RV8 the first three flags are equal.
const OrvaneContextMenuItemData kPatchInputMenuRV8[] = {
    PATCH_INPUT_ITEM("All INPUT", "icon_allinput_1-16", "1menuSelectInput()"),
    PATCH_INPUT_ITEM("All DANTE", "icon_alldante_1-16", "1menuSelectDante()"),
    PATCH_INPUT_ITEM("All USB", "icon_allusb_1-16", "1menuSelectUSB()"),
    PATCH_INPUT_ITEM("Clear All", "icon_clearall", "1menuClearAll()"),
    PATCH_INPUT_ITEM("Default", "icon_default", "1menuDefault()"),
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
#undef PATCH_INPUT_ITEM

bool patchInputOnRV8() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

}  // namespace

View_SettingPatchInput::View_SettingPatchInput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractPatchInput(info, parent) {
    setObjectName(QStringLiteral("View_SettingPatchInput"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_inputchpatch"));
    // Set before constructView(), as are the name and title. The call is made here and not in the
    // base constructor because virtual calls reach this class's overrides only once the base part
    // is built.
    m_tabIndex = kPatchServiceTab;
    (void)constructView();
}

View_SettingPatchInput::~View_SettingPatchInput() = default;

kerr_t View_SettingPatchInput::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("INPUT CH PATCH");
    return 0;
}

const OrvaneContextMenuItemData* View_SettingPatchInput::getContextMenuItemData() const {
    return patchInputOnRV8() ? kPatchInputMenuRV8 : kPatchInputMenuRV8S;
}

kerr_t View_SettingPatchInput::InitPatchScrollAreaWidgetInfo(_PlateWidgetInfo& info) {
    // One row count, kInputSourceRows, serves both source tables, so a row added to one product's
    // table needs a matching row in the other.
    info = {1, kPatchInputTemplate, 176, 100, PATCH_CAT_NONE,
            patchInputOnRV8() ? kInputSourcesRV8 : kInputSourcesRV8S, kInputSourceRows, {}};
    return 0;
}

kerr_t View_SettingPatchInput::updateMenuStatus() {
    const bool input = m_Channel.isValid() && m_Channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT;
    // The all-inputs entries need an input channel on show. For a stereo input the flags are off,
    // off, off, on, on; for an input channel on a product other than the RV8 they are on, on, off,
    // on, on.
    const bool flags[kMenuItems] = {input, input, input && patchInputOnRV8(), true, true};
    OrvaneContextMenu& menu = getContextMenu();
    for (unsigned int i = 0; i < kMenuItems; ++i)
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = flags[i];
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_SettingPatchInput::updateSidePlateAddress() {
    if (m_SidePlate == nullptr) return kFail;
    m_SidePlate->setParameterName(QLatin1String(kPatchInputTemplate), 0, true);
    return 0;
}

QString View_SettingPatchInput::getConfirmClearTitle() const { return QStringLiteral("Change Input Patch"); }
// Both place markers are returned unfilled, unlike the clear texts of the output pages, which
// insert the name themselves.
QString View_SettingPatchInput::getConfirmClearMessage() const {
    return QStringLiteral("Change Input Patch?\n%1 -> %2");
}
QString View_SettingPatchInput::getConfirmDefaultMode() const { return QStringLiteral("DefaultInputPatch"); }
QString View_SettingPatchInput::getConfirmDefaultTitle() const {
    return QStringLiteral("Reset Input Patch to Default?");
}
QString View_SettingPatchInput::getConfirmDefaultMessage() const {
    return QStringLiteral("Reset %1 Input Patch to Default?");
}

kerr_t View_SettingPatchInput::checkSelectCh() {
    // With no usable selection the page falls back to the first input channel (number 0) and
    // publishes it, so the parameter and m_Channel agree.
    if (!m_Channel.isValid()) {
        m_Channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
        return setModelValue(KVariant(m_Channel.toData()), SLOT_SELECTED_CH);
    }
    // Tested before hasInputPatch(), so that an output channel goes to its own page instead of
    // being stepped on to a channel with an input patch.
    if (m_Channel.IsOutputChannel()) {
        if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_FX_BUS) {
            // An effect bus has no patch page: back to where the page came from.
            close(rightButton());
            return 0;
        }
        // The channel travels in its packed form, which the output page reads back with toUInt()
        // in its setSelectCenterPlate().
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_SelectedChannel"), m_Channel.toData());
        options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChOutput"));
        return getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchOutput"), options, true);
    }
    if (hasInputPatch(m_Channel)) return 0;
    // Steps forward to a channel that passes. The result is tested again because the search can
    // end without one; m_Channel then stays as it was and the caller gets kFail.
    const OrvaneChInfo next = stepToAccepted(m_Channel, true, false, &hasInputPatch);
    if (!hasInputPatch(next)) return kFail;
    m_Channel = next;
    return setModelValue(KVariant(next.toData()), SLOT_SELECTED_CH);
}

// Picks the channel when the page is given its options: the option first, then the
// selected-channel parameter if the option is missing or invalid, then a step forward if that
// channel has no input patch. On kFail neither m_Channel nor the parameter has changed.
kerr_t View_SettingPatchInput::setSelectCenterPlate(const UIWidgets::ViewOptions& options) {
    OrvaneChInfo channel;
    const QVariant option = options.value(QStringLiteral("_SelectedChannel"));
    if (option.isValid()) channel = OrvaneChInfo(option.toUInt());
    if (!channel.isValid()) channel = OrvaneChInfo(modelValueUInt(SLOT_SELECTED_CH));
    const OrvaneChInfo accepted = stepToAccepted(channel, true, true, &hasInputPatch);
    if (!hasInputPatch(accepted)) return kFail;
    // The selection may have moved while the page was closed.
    m_Channel = accepted;
    // Skips a write that would change nothing; m_Channel is already set by then, so the page is
    // current on both paths.
    if (accepted.toData() == modelValueUInt(SLOT_SELECTED_CH)) return 0;
    return setModelValue(KVariant(accepted.toData()), SLOT_SELECTED_CH);
}

// The tag gives the direction: true, forward, for the inc button. Only the parameter is written,
// not m_Channel, and a search that finds no fitting channel leaves the selection alone.
void View_SettingPatchInput::releasedIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || (pButton->tag() != kPatchInputDecTag && pButton->tag() != kPatchInputIncTag)) return;
    const OrvaneChInfo next = stepToAccepted(m_Channel, pButton->tag() == kPatchInputIncTag, false, &hasInputPatch);
    if (hasInputPatch(next)) (void)setModelValue(KVariant(next.toData()), SLOT_SELECTED_CH);
}

// The number names the kind of source, not the menu position: on the RV8 Dante is second in the
// menu, yet its slot still passes 2.
void View_SettingPatchInput::menuSelectInput() { (void)menuSelect(0); }
void View_SettingPatchInput::menuSelectUSB() { (void)menuSelect(1); }
void View_SettingPatchInput::menuSelectDante() { (void)menuSelect(2); }

// Collects the source address of every input, stereo input and effect return, whichever channel is
// on show, and hands the list to one confirmation.
void View_SettingPatchInput::menuClearAll() {
    QList<QVariant> addresses;
    const struct {
        int category;
        int count;
    } groups[] = {{OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::getInputChNum()},
                  {OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::getStInChNum()},
                  {OrvaneChInfo::CH_CAT_FX_RTN, OrvaneChInfo::getFXRtnChNum()}};
    // Channel numbers start at 0 and each count comes from OrvaneChInfo, so a group with a count
    // of 0 adds no address.
    for (const auto& g : groups)
        for (int id = 0; id < g.count; ++id)
            addresses.append(QString::fromStdString(OrvaneChInfo(g.category, id, false).toString(0)) +
                             QLatin1String(kPatchSourceSuffix));
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeAddrList"));
    options.insert(QStringLiteral("_MMSAddress"), addresses);
    // One value goes with the whole list; it must be unsigned 0, the same value the insert-out
    // page writes to clear a port.
    options.insert(QStringLiteral("_SetValue"), 0u);
    options.insert(QStringLiteral("_Title"), QStringLiteral("Clear Input Patch?"));
    options.insert(QStringLiteral("_Message"), QStringLiteral("Clear Input Patch?"));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
}

}  // namespace ORVANE
