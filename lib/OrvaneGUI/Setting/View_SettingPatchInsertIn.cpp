/*
 * Supplies the insert-in side of View_SettingAbstractPatchInput, with hasInsert() deciding which
 * channels fit. On opening, setSelectCenterPlate() moves on to a channel with an insert, whereas
 * checkSelectCh() closes the page if the current one has none. The step buttons write only the
 * SLOT_SELECTED_CH parameter and leave m_Channel untouched. The source tables differ by product,
 * and the menu has a single working entry at a fixed position that updateMenuStatus() relies on.
 */
#include "OrvaneGUI/Setting/View_SettingPatchInsertIn.h"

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

// Shared by the source grid and the side plate, so both address the same insert and module, number
// 0 of each.
const char kPatchInsInTemplate[] = "#SEL_SELECT/Insert:0/Module:0/Patch:0/Source:0";
const unsigned int kPatchInsInDecTag = 3;
const unsigned int kPatchInsInIncTag = 4;

// The counts close on multiples of 8: 16 USB, then 2 more USB with 5 and 1 to make 8, then 16
// Dante, 40 in all. The Dante row's last flag is false here and true in the RV8 table.
const _PlateGroupInfo kPatchInsInSourcesRV8S[] = {
    {0, PATCH_CAT_USB, 0, 0, 0, 16, true}, {0, PATCH_CAT_USB, 0, 0, 16, 2, true},
    {0, 255, 0, 0, 0, 5, true},            {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},
    {0, PATCH_CAT_DANTE, 0, 0, 0, 16, false},
};
// The same fit with Dante in the middle: 16, then 2 + 6, then 16, then 7 + 1, which gives 48.
// Changing one count means adjusting its neighbour to keep the total.
const _PlateGroupInfo kPatchInsInSourcesRV8[] = {
    {0, PATCH_CAT_USB, 0, 0, 0, 16, true},  {0, PATCH_CAT_USB, 0, 0, 16, 2, true}, {0, 255, 0, 0, 0, 6, true},
    {0, PATCH_CAT_DANTE, 0, 0, 0, 16, true}, {0, 255, 0, 0, 0, 7, true},           {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},
};

// Four gaps keep Default at index 4, the position it also has in the input page's menu. Removing a
// gap would shift it away from the index updateMenuStatus() enables.
const OrvaneContextMenuItemData kPatchInsInMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Default", 0, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

bool patchInsInOnRV8() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

}  // namespace

View_SettingPatchInsertIn::View_SettingPatchInsertIn(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractPatchInput(info, parent) {
    setObjectName(QStringLiteral("View_SettingPatchInsertIn"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_insert_in_patch"));
    // Set before constructView(), which must run from this constructor: during the base
    // constructor, virtual calls would not yet reach the overrides below.
    m_tabIndex = kPatchServiceTab;
    (void)constructView();
}

View_SettingPatchInsertIn::~View_SettingPatchInsertIn() = default;

kerr_t View_SettingPatchInsertIn::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("INS IN PATCH");
    return 0;
}

const OrvaneContextMenuItemData* View_SettingPatchInsertIn::getContextMenuItemData() const { return kPatchInsInMenu; }

kerr_t View_SettingPatchInsertIn::InitPatchScrollAreaWidgetInfo(_PlateWidgetInfo& info) {
    const bool rv8 = patchInsInOnRV8();
    // The row count is written by hand and must match the table chosen beside it, 6 for the RV8
    // and 5 otherwise; a larger number would let a reader run past the end of the array.
    info = {1,
            kPatchInsInTemplate,
            176,
            100,
            PATCH_CAT_NONE,
            rv8 ? kPatchInsInSourcesRV8 : kPatchInsInSourcesRV8S,
            rv8 ? 6u : 5u,
            {}};
    return 0;
}

kerr_t View_SettingPatchInsertIn::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    // Index 4 is Default; the gaps before it stay disabled. The end marker is not counted in
    // kMenuItems, and positions for which getItem() gives null are passed over.
    for (unsigned int i = 0; i < kMenuItems; ++i)
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = i == 4;
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_SettingPatchInsertIn::updateSidePlateAddress() {
    // Fails rather than dereferencing a side plate that does not exist.
    if (m_SidePlate == nullptr) return kFail;
    m_SidePlate->setParameterName(QLatin1String(kPatchInsInTemplate), 0, true);
    return 0;
}

QString View_SettingPatchInsertIn::getConfirmClearTitle() const { return QStringLiteral("Change Insert In Patch"); }
// The source names are not filled in here; the text goes back with both markers in place.
QString View_SettingPatchInsertIn::getConfirmClearMessage() const {
    return QStringLiteral("Change Insert In Patch?\n%1 -> %2");
}
QString View_SettingPatchInsertIn::getConfirmDefaultMode() const { return QStringLiteral("DefaultInsInPatch"); }
QString View_SettingPatchInsertIn::getConfirmDefaultTitle() const {
    return QStringLiteral("Reset Insert In Patch to Default?");
}
QString View_SettingPatchInsertIn::getConfirmDefaultMessage() const {
    return QStringLiteral("Reset %1 Insert In Patch to Default?");
}

// No other channel is substituted here, in contrast to the input patch page, which steps on to one
// that fits. The result is that of onClose().
kerr_t View_SettingPatchInsertIn::checkSelectCh() {
    if (hasInsert(m_Channel)) return 0;
    // A channel without an insert point has no insert-in patch to show.
    return onClose();
}

// The option wins over the selected-channel parameter, and either is only a starting point: a
// channel without an insert leads forward to one that has it. If none is found the method fails
// before touching m_Channel.
kerr_t View_SettingPatchInsertIn::setSelectCenterPlate(const UIWidgets::ViewOptions& options) {
    OrvaneChInfo channel;
    const QVariant option = options.value(QStringLiteral("_SelectedChannel"));
    if (option.isValid()) channel = OrvaneChInfo(option.toUInt());
    if (!channel.isValid()) channel = OrvaneChInfo(modelValueUInt(SLOT_SELECTED_CH));
    const OrvaneChInfo accepted = stepToAccepted(channel, true, true, &hasInsert);
    if (!hasInsert(accepted)) return kFail;
    // The selection may have moved while the page was closed.
    m_Channel = accepted;
    // m_Channel is updated first, so leaving here without a write still shows the right channel.
    if (accepted.toData() == modelValueUInt(SLOT_SELECTED_CH)) return 0;
    return setModelValue(KVariant(accepted.toData()), SLOT_SELECTED_CH);
}

// Buttons with other tags are ignored. The dec tag makes the direction argument false and the inc
// tag makes it true; a result without an insert is dropped, so the selection stays.
void View_SettingPatchInsertIn::releasedIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || (pButton->tag() != kPatchInsInDecTag && pButton->tag() != kPatchInsInIncTag)) return;
    const OrvaneChInfo next = stepToAccepted(m_Channel, pButton->tag() == kPatchInsInIncTag, false, &hasInsert);
    if (hasInsert(next)) (void)setModelValue(KVariant(next.toData()), SLOT_SELECTED_CH);
}

}  // namespace ORVANE
