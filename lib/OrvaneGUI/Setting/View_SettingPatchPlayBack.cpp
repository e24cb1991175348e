/*
 * Shows one playback source, m_Source, and finds the channel inputs it feeds by reading the stored
 * source of each possible destination and comparing it with that value. The constructor builds the
 * widgets, the grid and a flat list of destinations from the same table. eventOpen takes the
 * source from the options; eventRefresh and the step buttons then run updateSubject, which carries
 * it into the addresses, the plates and the grid. A changed side plate value comes back through
 * delegateModelValueChanged and starts a new scan. confirmStateChangeEvent checks a plate's change
 * before it is made and may leave it to the confirm view.
 */
#include "OrvaneGUI/Setting/View_SettingPatchPlayBack.h"

#include <new>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory PlayPatchF;

// The part before the first slash is a placeholder. evaluateParameterAddress puts the source's
// text there for the centre plate and a destination's text for a side plate, so one template
// serves both.
const char kPlayPatchTemplate[] = "#SEL_SELECT/Patch:0/Source:0";
const unsigned int kPlayPatchRight = 14;
const unsigned int kPlayPatchDecTag = 2;
const unsigned int kPlayPatchIncTag = 3;
// The side plates use the consecutive tags 5, 6 and 7, for indexes 0, 1 and 2 of m_SidePlates and
// m_SideAddress. The index is worked out from the tag, so these layout rows have to stay
// consecutive.
const unsigned int kPlayPatchFirstSide = 5;

const OrvaneWidgetFactory::PatchPlateData kPlayPatchCenterPlate = {
    {0, PATCH_CAT_PLAYBACK, 0, 0, 0}, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};
const OrvaneWidgetFactory::PatchPlateData kPlayPatchSidePlate = {
    {0, 0, 0, 0, 0}, 0, 0, 1, false, ":/Common/ChNamePlate/cnp_small", 0};
const UIWidgets::PALabelData kPlayPatchMoreLabel = {
    false, 12, "white", Qt::AlignBottom, "...", {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};

// The number after each name is the tag by which the constructor finds the widget. Tags 1 and 8
// are written there as plain numbers, so renumbering a row means changing the lookup too.
const PlayPatchF::WidgetData kPlayPatchLayout[] = {
    {PlayPatchF::WT_PATCH_PLATE, "CenterPlate", 1, 356, 63, 88, 76, kPlayPatchTemplate, nullptr, nullptr, false, false,
     false, nullptr, nullptr, &kPlayPatchCenterPlate, nullptr},
    {PlayPatchF::WT_BUTTON, "ChDec", 2, 342, 141, 28, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChDecButton, nullptr},
    {PlayPatchF::WT_BUTTON, "ChInc", 3, 430, 141, 32, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChIncButton, nullptr},
    {PlayPatchF::WT_LABEL, nullptr, 4, 452, 92, 20, 20, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchArrowLabel, nullptr},
    {PlayPatchF::WT_PATCH_PLATE, "SidePlate1", 5, 476, 76, 78, 53, kPlayPatchTemplate, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kPlayPatchSidePlate, nullptr},
    {PlayPatchF::WT_PATCH_PLATE, "SidePlate2", 6, 556, 76, 78, 53, kPlayPatchTemplate, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kPlayPatchSidePlate, nullptr},
    {PlayPatchF::WT_PATCH_PLATE, "SidePlate3", 7, 636, 76, 78, 53, kPlayPatchTemplate, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kPlayPatchSidePlate, nullptr},
    {PlayPatchF::WT_LABEL, "...", 8, 714, 76, 20, 53, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPlayPatchMoreLabel, nullptr},
    {}};

// The channels a playback output can feed.
const _PlateGroupInfo kPlayPatchDestinations[] = {
    {0, PATCH_CAT_CH, 0, 0, 0, 16, true},
    {0, PATCH_CAT_STIN, 0, 0, 0, 2, true},
    {0, PATCH_CAT_FX_RTN, 0, 0, 0, 4, true},
};

// updateMenuStatus fetches "Clear All" by position 2, counting the two gaps from 0, so a row added
// before it moves the item. The leading 1 in the last column is the prefix Qt's SLOT macro puts
// before a slot's signature; the rest has to match menuClearAll exactly.
const OrvaneContextMenuItemData kPlayPatchMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear All", 0, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearAll()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Builds the address of the value that holds a destination's source. The scans read it, and
// menuClearAll passes the same text on for writing.
QString playPatchSourceOf(const PatchInfo& destination) {
    return QString::fromStdString(destination.toString(0)) + QLatin1String(kPatchSourceSuffix);
}

}  // namespace

// The source starts as playback channel 0, so the page has a subject even when it is opened
// without a selection.
View_SettingPatchPlayBack::View_SettingPatchPlayBack(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_Source(0, PATCH_CAT_PLAYBACK, 0, 0, 0) {
    setObjectName(QStringLiteral("View_SettingPatchPlayBack"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_playbackpatch"));
    m_tabIndex = kRecorderServiceTab;
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kPlayPatchLayout);
    // The slot numbers registered here are the index values that modelValueChanged tests.
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, false);
    setParameterName(QLatin1String(kPatchCurrentUser), SLOT_CURRENT_USER, true);
    m_CenterPlate = qobject_cast<Widget_PatchPlate*>(findChildByTag(1, 0xFFFFFFFF));
    m_MoreMark = qobject_cast<UIWidgets::PALabel*>(findChildByTag(8, 0xFFFFFFFF));
    // The mark stays hidden until updateSidePlate finds more matches than there are plates.
    if (m_MoreMark != nullptr) m_MoreMark->hide();
    for (int n = 0; n < kSidePlateCount; ++n) {
        Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(findChildByTag(kPlayPatchFirstSide + n, 0xFFFFFFFF));
        m_SidePlates[n] = plate;
        // A plate that was not found stays null in the array, and updateSidePlate tests for that
        // before using it.
        if (plate == nullptr) continue;
        (void)plate->setUseModel(true);
        (void)plate->setStateValue(0, KVariant(-1));
        (void)plate->setStateValue(1, KVariant(0));
        (void)connect(plate, &UIWidgets::PAWidget::delegateModelValueChanged, this,
                      &View_SettingPatchPlayBack::delegateModelValueChanged);
    }
    // The 3 is the number of rows in kPlayPatchDestinations and has to change with the table.
    const _PlateWidgetInfo grid = {0, nullptr, 176, 100, PATCH_CAT_NONE, kPlayPatchDestinations, 3, {}};
    m_Grid = new (std::nothrow) Widget_SettingPatchScrollAreaPatchPlate(this, &grid);
    // The nothrow new yields null when memory runs out, so later uses of m_Grid test it first.
    if (m_Grid != nullptr) {
        m_Grid->move(kPatchGridX, kPatchGridY);
        (void)m_Grid->setDelegate(this);
        m_Grid->show();
    }
    // Expands the groups into single channels in table order: 16 + 2 + 4 = 22 entries. That order
    // also decides which matches get the three side plates.
    for (const _PlateGroupInfo& g : kPlayPatchDestinations)
        for (uint32_t i = 0; i < g.count; ++i)
            m_Destinations.append(PatchInfo(g.format, g.category, g.slot, g.sub, g.firstChannel + i));
    for (unsigned int tag : {kPlayPatchDecTag, kPlayPatchIncTag})
        if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF)))
            (void)connect(b, &UIWidgets::PAButton::released, this, &View_SettingPatchPlayBack::releasedIncDecButton);
    (void)buildPatchShadows(this);
    (void)getContextMenu().createItems(this, kPlayPatchMenu);
}

View_SettingPatchPlayBack::~View_SettingPatchPlayBack() = default;

kerr_t View_SettingPatchPlayBack::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("PLAYBACK PATCH");
    return 0;
}

// The base class resolves the address first; what is left of the macro is then replaced according
// to the widget. The base result is returned unchanged, whether or not a replacement was made.
bool View_SettingPatchPlayBack::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    const QLatin1String macro(Widget_SettingPatchScrollAreaCore::kSelSelect);
    if (!address.contains(macro)) return r;
    const unsigned int tag = widget.tag();
    if (tag >= kPlayPatchFirstSide && tag < kPlayPatchFirstSide + kSidePlateCount) {
        const QString& side = m_SideAddress[tag - kPlayPatchFirstSide];
        // A side plate without a destination has an empty text here and keeps the macro, so it
        // points at no channel.
        if (!side.isEmpty()) address.replace(macro, side);
    } else if (&widget == m_CenterPlate && !m_ReplaceText.isEmpty()) {
        address.replace(macro, m_ReplaceText);
    }
    return r;
}

// Walks all destinations and collects the addresses whose value equals the packed source. An
// invalid value counts as no match. If two channels take this source, the list holds two
// addresses, and menuClearAll has both cleared.
kerr_t View_SettingPatchPlayBack::getPatchToOutputPatch(QList<QVariant>& list) const {
    const unsigned int source = m_Source.toData();
    for (const PatchInfo& d : m_Destinations) {
        const QString address = playPatchSourceOf(d);
        const KVariant v = modelValue(address);
        if (v.isValid() && v.toUInt32() == source) list.append(address);
    }
    return 0;
}

// Works in two passes: matches fill the plates from the front, then the plates left over are
// blanked. The whole list is scanned again on each call, because one changed channel can shift the
// ones after it to other plates.
kerr_t View_SettingPatchPlayBack::updateSidePlate() {
    const unsigned int source = m_Source.toData();
    int count = 0;
    for (const PatchInfo& d : m_Destinations) {
        const KVariant v = modelValue(playPatchSourceOf(d));
        if (!v.isValid() || v.toUInt32() != source) continue;
        // One match beyond the last plate is enough to show the mark, so the scan stops there.
        // With five matches count ends at 4 and the mark shows; with exactly three it ends at 3
        // and the mark stays hidden.
        if (count >= kSidePlateCount) {
            ++count;
            break;
        }
        Widget_PatchPlate* plate = m_SidePlates[count];
        if (plate == nullptr) break;
        // Stored before refreshAddress, because evaluateParameterAddress reads this text to
        // resolve the plate's address. In the opposite order the plate would stay on its previous
        // channel.
        m_SideAddress[count] = QString::fromStdString(d.toString(0));
        (void)plate->setPatchInfo(d);
        (void)plate->setStateValue(1, KVariant(source));
        plate->setEnabled(true);
        plate->setStrikeOut(false);
        plate->show();
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
        ++count;
    }
    if (m_MoreMark != nullptr) m_MoreMark->setVisible(count > kSidePlateCount);
    // Starts at the first unused plate: with one match, plates 1 and 2 are blanked and hidden.
    // With three or more matches the loop does nothing.
    for (int n = count; n < kSidePlateCount; ++n) {
        Widget_PatchPlate* plate = m_SidePlates[n];
        if (plate == nullptr) continue;
        // Without this the next refreshAddress would tie the plate to its old channel again.
        m_SideAddress[n].clear();
        (void)plate->setPatchInfo(PatchInfo());
        (void)plate->setStateValue(1, KVariant(0));
        // The first plate stays, showing no destination.
        plate->setVisible(n == 0);
        (void)plate->refreshAddress(true);
        (void)plate->refreshCache();
    }
    return 0;
}

// To be called after m_Source changes. The replacement text comes first because refreshAddress
// resolves the centre plate's address with it; the side plates and the grid then follow the same
// source.
kerr_t View_SettingPatchPlayBack::updateSubject() {
    m_ReplaceText = QString::fromStdString(m_Source.toString(0));
    (void)refreshAddress(true);
    if (m_CenterPlate != nullptr) (void)m_CenterPlate->setPatchInfo(m_Source);
    (void)updateSidePlate();
    if (m_Grid != nullptr) (void)m_Grid->refresh(m_Source.toData());
    return 0;
}

// Called on refresh and when the current user changes, so that the item follows that user's
// permission.
kerr_t View_SettingPatchPlayBack::updateMenuStatus() {
    if (OrvaneContextMenuItem* item = getContextMenu().getItem(2))
        item->enabled = OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kPlayPatchRight, 0);
    (void)refreshContextMenu();
    return 0;
}

// Changes m_Source alone; the widgets show the new source once updateSubject runs.
kerr_t View_SettingPatchPlayBack::setSelectCenterPlate(const UIWidgets::ViewOptions& options) {
    const QVariant category = options.value(QStringLiteral("_SelectCategory"));
    const QVariant channel = options.value(QStringLiteral("_SelectChannelNo"));
    // Without both the page keeps its last source.
    if (!category.isValid() || !channel.isValid()) return 0;
    m_Source = PatchInfo(0, category.toUInt(), 0, 0, channel.toUInt());
    return 0;
}

kerr_t View_SettingPatchPlayBack::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    // Geometry and source are set here, but the plates are not touched; eventRefresh brings them
    // up to date.
    setGeometry(rect);
    (void)setSelectCenterPlate(options);
    return r;
}

kerr_t View_SettingPatchPlayBack::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateSubject();
    (void)updateMenuStatus();
    return r;
}

kerr_t View_SettingPatchPlayBack::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    // A hidden page ignores the selection, so it cannot switch pages while another view is in use.
    if (index == SLOT_SELECTED_CH && isVisible()) {
        const KVariant v = data.value();
        if (v.isValid()) (void)handOverToPatchPage(*this, OrvaneChInfo(v.toUInt32()));
    } else if (index == SLOT_CURRENT_USER) {
        (void)updateMenuStatus();
    }
    return r;
}

void View_SettingPatchPlayBack::releasedIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || (pButton->tag() != kPlayPatchDecTag && pButton->tag() != kPlayPatchIncTag)) return;
    // Two outputs: either button goes to the other one.
    const PatchValue& v = m_Source.getPatchValue();
    // The category is kept and the channel flips: 0 becomes 1, and 1 becomes 0. The new value is
    // complete before the assignment replaces the one it was read from.
    m_Source = PatchInfo(0, v.getCategory(), 0, 0, v.getChannelNo() == 0 ? 1u : 0u);
    (void)updateSubject();
}

// A change of value 0 on a side plate can mean that its channel has left this source, so all the
// side plates are rebuilt instead of just that one.
void View_SettingPatchPlayBack::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                          const ModelFramework::IModelData&, bool& isConsumed) {
    isConsumed = false;
    if (modelNo == 0 && qobject_cast<Widget_PatchPlate*>(widget) != nullptr) {
        (void)updateSidePlate();
        isConsumed = true;
    }
}

// Here the plate stands for a destination and m_Source is the value it would receive. The checks
// run in order: permission, un-patching, nothing to replace, confirmation switched off. A plain
// return leaves returnConsumed as the caller set it.
void View_SettingPatchPlayBack::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(pButton);
    if (plate == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kPlayPatchRight, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        returnConsumed = false;
        return;
    }
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, returnConsumed)) return;
    const unsigned int present = plate->modelValueUInt(0);
    const unsigned int source = m_Source.toData();
    // Nothing is asked when there is no source to set, when the channel already has this source,
    // or when it has none yet. A channel fed by the other playback output passes this test and
    // goes on to the question.
    if (source == 0 || present == source || PatchValue(present).getCategory() == PATCH_CAT_NONE) return;
    if (patchConfirmation() == 0) return;
    (void)getGUISystem().sendOpenViewEvent(
        QLatin1String(kPatchConfirmView),
        patchChangeOptions(*plate, source, QStringLiteral("Change Patch"),
                           QStringLiteral("Change Patch?\n[%1] Already Patched to [%2]."),
                           QString::fromStdString(PatchInfo(present).toString(4)),
                           QString::fromStdString(plate->patch().toString(4))),
        true);
    // Same result as a refusal: the change does not go ahead here, and the confirm view has been
    // given the plate and the new source instead.
    returnConsumed = false;
}

// Writes nothing itself. The addresses are collected when the menu item is chosen and go to the
// confirm view with the value 0 for each of them.
void View_SettingPatchPlayBack::menuClearAll() {
    QList<QVariant> addresses;
    (void)getPatchToOutputPatch(addresses);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeAddrList"));
    options.insert(QStringLiteral("_MMSAddress"), addresses);
    options.insert(QStringLiteral("_SetValue"), 0u);
    options.insert(QStringLiteral("_Title"), QStringLiteral("Clear Patch?"));
    options.insert(QStringLiteral("_Message"),
                   fillPatchMessage(QStringLiteral("Clear %1 Patch?"), QString::fromStdString(m_Source.toString(4))));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
}

kerr_t View_SettingPatchPlayBack::setDefaultFocus() {
    // Fails unless this is the focused view, so a page in the background does not take the focus.
    if (m_Grid == nullptr || !isCurrentFocusedView()) return kFail;
    return m_Grid->setDefaultFocus();
}

}  // namespace ORVANE
