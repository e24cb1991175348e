/*
 * Shows the source patched to the selected channel and lets the user pick another from a grid of
 * source plates. constructView builds the plates once. After that a channel change runs through
 * channelSelected, which first turns m_Channel into m_ReplaceText and then refreshes the plates.
 * evaluateParameterAddress puts that text into every address still holding the placeholder, so the
 * text must be current before addresses are resolved again. A plate press comes to
 * confirmStateChangeEvent, which decides whether a question is needed before the source is
 * replaced.
 */
#include "OrvaneGUI/Setting/View_SettingAbstractPatchInput.h"

#include <new>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory PatchInF;

const OrvaneWidgetFactory::PatchPlateData kPatchInSidePlate = {
    {0, 0, 0, 0, 0}, 0, 0, 1, false, ":/Common/ChNamePlate/cnp_small", 0};
const OrvaneWidgetFactory::ChNamePlateData kPatchInCenterPlate = {
    -1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};

// The number after each name is the tag constructView looks up: 1 the side plate, 2 the centre
// plate, 3 and 4 the step buttons. Renumbering a row means changing those calls too. The empty
// last row ends the table, as no count is passed with it.
const PatchInF::WidgetData kPatchInLayout[] = {
    {PatchInF::WT_PATCH_PLATE, "SidePlate", 1, 236, 76, 78, 53, "#SEL_SELECT/Patch:0/Source:0", nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kPatchInSidePlate, nullptr},
    {PatchInF::WT_CH_NAME_PLATE, "CenterPlate", 2, 356, 63, 88, 76, nullptr, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kPatchInCenterPlate, nullptr},
    {PatchInF::WT_BUTTON, "ChDec", 3, 342, 141, 28, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChDecButton, nullptr},
    {PatchInF::WT_BUTTON, "ChInc", 4, 430, 141, 32, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChIncButton, nullptr},
    {PatchInF::WT_LABEL, nullptr, 5, 326, 92, 20, 20, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPatchArrowLabel, nullptr},
    {}};

// Where a missing centre plate is reported.
const char kPatchInSource[] = "lib/OrvaneGUI/Setting/view_SettingAbstractPatchInput";
const int kPatchInNoPlateLine = 548;

const unsigned int kPatchDanteSourceCategory = PATCH_CAT_DANTE;

}  // namespace

_PlateWidgetInfo View_SettingAbstractPatchInput::s_PlateWidgetInfo = {};

View_SettingAbstractPatchInput::View_SettingAbstractPatchInput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractPatchGrid(info, parent, {kPatchInSource, kPatchInNoPlateLine}) {}

View_SettingAbstractPatchInput::~View_SettingAbstractPatchInput() = default;

kerr_t View_SettingAbstractPatchInput::constructView() {
    (void)InitPatchScrollAreaWidgetInfo(s_PlateWidgetInfo);
    if (constructLayout(kPatchInLayout, 2) != 0) return kFail;
    // Read before the side plate and the grid exist, so an unreadable selection leaves both
    // pointers null. The update methods below test them for that reason.
    const KVariant selected = modelValue(SLOT_SELECTED_CH);
    if (!selected.isValid()) return kFail;
    m_Channel = OrvaneChInfo(selected.toUInt32());
    (void)m_CenterPlate->setChInfo(m_Channel);

    m_SidePlate = qobject_cast<Widget_PatchPlate*>(findChildByTag(1, 0xFFFFFFFF));
    if (m_SidePlate == nullptr) return kFail;
    (void)updateSidePlateAddress();
    (void)m_SidePlate->setUseModel(true);
    (void)m_SidePlate->setStateValue(0, KVariant(-1));
    (void)m_SidePlate->setStateValue(1, KVariant(0));
    connectSidePlate(m_SidePlate);

    // The grid gets the shared description by address, so InitPatchScrollAreaWidgetInfo has to run
    // before this. With nothrow, a failed allocation arrives as null and becomes kFail.
    m_Grid = new (std::nothrow) Widget_SettingPatchScrollAreaPatchPlate(this, &s_PlateWidgetInfo);
    if (m_Grid == nullptr) return kFail;
    m_Grid->move(kPatchGridX, kPatchGridY);
    (void)m_Grid->setDelegate(this);
    m_Grid->show();

    connectStepButtons(3, 4);
    (void)constructScrollAreaShadow(this);
    (void)getContextMenu().createItems(this, getContextMenuItemData());
    return 0;
}

// The base class resolves the address first, then a remaining placeholder is replaced by the
// channel text. With text T, "#SEL_SELECT/Patch:0/Source:0" becomes "T/Patch:0/Source:0". While
// the text is still empty the placeholder stays. The result is the base's own, whether or not
// anything was replaced.
bool View_SettingAbstractPatchInput::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                              QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (!m_ReplaceText.isEmpty() && address.contains(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect)))
        address.replace(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect), m_ReplaceText);
    return r;
}

kerr_t View_SettingAbstractPatchInput::updateReplaceAddr() {
    // Set before refreshAddress, which would otherwise resolve the page's widgets to the previous
    // channel.
    m_ReplaceText = QString::fromStdString(m_Channel.toString(0));
    // The grid's plates take the channel in the same pass as the page's.
    if (m_Grid != nullptr) (void)m_Grid->setReplaceText(m_ReplaceText.toLatin1().constData());
    return refreshAddress(true);
}

kerr_t View_SettingAbstractPatchInput::updateSidePlate() {
    if (m_SidePlate == nullptr) return kFail;
    // The source is read through the plate's own model address, so updateReplaceAddr must have
    // pointed the plate at the channel first. An unreadable value returns kFail and leaves the
    // plate's look as it was.
    const KVariant v = m_SidePlate->modelValue(0);
    if (!v.isValid()) return kFail;
    const unsigned int source = v.toUInt32();
    (void)m_SidePlate->setPatchData(source);
    (void)m_SidePlate->setStateValue(1, KVariant(source));
    // Dante inputs exist on the full console only.
    if (PatchValue(source).getCategory() == kPatchDanteSourceCategory) {
        const bool full = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
        m_SidePlate->setEnabled(full);
        m_SidePlate->setStrikeOut(!full);
    } else {
        // The one plate serves every channel, so the look must be put back here. Otherwise a
        // disabled, struck-out Dante source would mark the next channel's source too.
        m_SidePlate->setEnabled(true);
        m_SidePlate->setStrikeOut(false);
    }
    return m_SidePlate->refreshCache() < 0 ? kFail : 0;
}

kerr_t View_SettingAbstractPatchInput::updateScrollArea() {
    if (m_Grid == nullptr) return kFail;
    // Kept in a named QByteArray because constData() below points into it and must stay valid
    // until refresh returns.
    const QByteArray address = QString::fromStdString(m_Channel.toString(0)).toLatin1();
    // Resolved already by updateReplaceAddr: only the plates' looks and the
    // lit plate's place are left.
    if (m_Grid->replaceText() == QLatin1String(address)) {
        for (Widget_AbstractPlate* p : m_Grid->plates()) (void)p->refreshCache();
        return m_Grid->refreshSelection();
    }
    // Reached when the grid holds another channel's text, for instance if this runs without the
    // address step before it.
    return m_Grid->refresh(address.constData());
}

void View_SettingAbstractPatchInput::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed) {
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(pButton);
    if (plate == nullptr) return;
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, isConsumed)) return;
    const unsigned int current = plate->modelValueUInt(0);
    // The source the pressed plate stands for. Zero, or the source the channel already has, ends
    // here without a question.
    const unsigned int next = plate->patch().toData();
    if (next == 0 || next == current) return;
    // A channel without a source is patched without a question.
    if (PatchInfo(current).getPatchValue().isNoAssign()) return;
    askPatchChange(*plate, next, getConfirmClearTitle(), getConfirmClearMessage(),
                   QString::fromStdString(PatchInfo(current).toString(4)),
                   QString::fromStdString(plate->patch().toString(4)), isConsumed);
}

Widget_SettingPatchScrollAreaCore* View_SettingAbstractPatchInput::gridCore() const { return m_Grid; }

// Goes by the widget's type, not by comparing with m_SidePlate. A null widget gives false.
bool View_SettingAbstractPatchInput::isSidePlate(UIWidgets::PAWidget* widget) const {
    return qobject_cast<Widget_PatchPlate*>(widget) != nullptr;
}

void View_SettingAbstractPatchInput::updateSideIndicators() {
    if (m_SidePlate != nullptr) (void)m_SidePlate->updateSignalIndicator();
}

// refreshChannelParts begins with updateChannelAddress, which is updateReplaceAddr here, so the
// side plate and the grid are refreshed against the new channel.
void View_SettingAbstractPatchInput::channelSelected() {
    (void)checkSelectCh();
    (void)refreshChannelParts();
}

kerr_t View_SettingAbstractPatchInput::menuSelect(unsigned int group) {
    return openInputSelectConfirm(getGUISystem(), group);
}

}  // namespace ORVANE
