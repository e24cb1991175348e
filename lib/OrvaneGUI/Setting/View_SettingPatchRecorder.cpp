/*
 * Shows one recorder input, m_Port, and the source patched to it, with a grid of sources to choose
 * from. The side plate and the grid plates share one address, the source value of m_Port, so
 * changing the input means resolving that address again before anything is read. eventOpen picks
 * the input and starts a timer for the signal indicators, which eventClose stops. eventRefresh and
 * the step buttons run updateSubject to bring the plates in line with m_Port.
 * confirmStateChangeEvent checks a newly chosen source and may leave the change to the confirm
 * view.
 */
#include "OrvaneGUI/Setting/View_SettingPatchRecorder.h"

#include <new>

#include <QTimerEvent>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

typedef OrvaneWidgetFactory RecPatchF;

// The part before the first slash stands for the recorder input and is replaced by m_ReplaceText.
// The side plate and the grid use the same template, because they look at the same value.
const char kRecPatchTemplate[] = "#SEL_SELECT/Patch:0/Source:0";
const unsigned int kRecPatchRight = 14;
const unsigned int kRecPatchDecTag = 3;
const unsigned int kRecPatchIncTag = 4;

const OrvaneWidgetFactory::PatchPlateData kRecPatchSidePlate = {
    {0, 0, 0, 0, 0}, 0, 0, 1, false, ":/Common/ChNamePlate/cnp_small", 0};
const OrvaneWidgetFactory::PortPlateData kRecPatchCenterPlate = {
    OrvanePortInfo::PORT_REC_IN, 0, 0, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};

// The constructor finds the plates by tags 1 and 2 and the buttons by kRecPatchDecTag and
// kRecPatchIncTag, so the tags here have to match. The centre plate has no address template; it
// gets its port through setPortInfo.
const RecPatchF::WidgetData kRecPatchLayout[] = {
    {RecPatchF::WT_PATCH_PLATE, "SidePlate", 1, 236, 76, 78, 53, kRecPatchTemplate, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kRecPatchSidePlate, nullptr},
    {RecPatchF::WT_PORT_PLATE, "CenterPlate", 2, 356, 63, 88, 76, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecPatchCenterPlate, nullptr},
    {RecPatchF::WT_BUTTON, "ChDec", 3, 342, 141, 28, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChDecButton, nullptr},
    {RecPatchF::WT_BUTTON, "ChInc", 4, 430, 141, 32, 32, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchChIncButton, nullptr},
    {RecPatchF::WT_LABEL, nullptr, 5, 326, 92, 20, 20, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kPatchArrowLabel, nullptr},
    {}};

// Sources: buses, the oscillator, the inputs, no assignment.
const _PlateGroupInfo kRecPatchSourcesRV8S[] = {
    {0, PATCH_CAT_MIX, 0, 0, 0, 6, true},   {0, PATCH_CAT_STEREO, 0, 0, 0, 2, true},
    {0, PATCH_CAT_MATRIX, 0, 0, 0, 2, true}, {0, 255, 0, 0, 0, 4, true},
    {0, PATCH_CAT_OSC, 0, 0, 0, 1, true},   {0, 255, 0, 0, 0, 1, true},
    {0, PATCH_CAT_INPUT, 0, 0, 0, 8, true}, {0, PATCH_CAT_INPUT, 0, 0, 8, 8, true},
    {0, PATCH_CAT_USB, 0, 0, 0, 8, true},   {0, PATCH_CAT_USB, 0, 0, 8, 8, true},
    {0, PATCH_CAT_USB, 0, 0, 16, 2, true},  {0, 255, 0, 0, 0, 5, true},
    {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},  {0, PATCH_CAT_DANTE, 0, 0, 0, 8, false},
    {0, PATCH_CAT_DANTE, 0, 0, 8, 8, false},
};
// Differs from the table above in its Dante rows: here they follow the inputs with their last
// field true, there they come last with it false. Both tables need the same number of rows, since
// the constructor passes one count for either. Long groups are split into rows of eight: USB
// starts at channels 0, 8 and 16 with 8, 8 and 2 channels, 18 in all.
const _PlateGroupInfo kRecPatchSourcesRV8[] = {
    {0, PATCH_CAT_MIX, 0, 0, 0, 6, true},    {0, PATCH_CAT_STEREO, 0, 0, 0, 2, true},
    {0, PATCH_CAT_MATRIX, 0, 0, 0, 2, true},  {0, 255, 0, 0, 0, 4, true},
    {0, PATCH_CAT_OSC, 0, 0, 0, 1, true},    {0, 255, 0, 0, 0, 1, true},
    {0, PATCH_CAT_INPUT, 0, 0, 0, 8, true},  {0, PATCH_CAT_INPUT, 0, 0, 8, 8, true},
    {0, PATCH_CAT_DANTE, 0, 0, 0, 8, true},  {0, PATCH_CAT_DANTE, 0, 0, 8, 8, true},
    {0, PATCH_CAT_USB, 0, 0, 0, 8, true},    {0, PATCH_CAT_USB, 0, 0, 8, 8, true},
    {0, PATCH_CAT_USB, 0, 0, 16, 2, true},   {0, 255, 0, 0, 0, 5, true},
    {0, PATCH_CAT_NONE, 0, 0, 0, 1, true},
};

}  // namespace

// The page starts on recorder input 0, so it has a subject even when it is opened without a
// selection.
View_SettingPatchRecorder::View_SettingPatchRecorder(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_Port(OrvanePortInfo::PORT_REC_IN, 0, 0) {
    setObjectName(QStringLiteral("View_SettingPatchRecorder"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_recorderpatch"));
    m_tabIndex = kRecorderServiceTab;
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kRecPatchLayout);
    // The slot numbers registered here are the index values that modelValueChanged tests.
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, false);
    setParameterName(QLatin1String(kPatchCurrentUser), SLOT_CURRENT_USER, true);
    m_SidePlate = qobject_cast<Widget_PatchPlate*>(findChildByTag(1, 0xFFFFFFFF));
    m_CenterPlate = qobject_cast<Widget_PortPlate*>(findChildByTag(2, 0xFFFFFFFF));
    // Without both plates the setup ends here: no grid is made and the step buttons stay
    // unconnected. The other methods cope with this by testing the pointers before use.
    if (m_SidePlate == nullptr || m_CenterPlate == nullptr) return;
    (void)m_SidePlate->setUseModel(true);
    (void)m_SidePlate->setStateValue(0, KVariant(-1));
    (void)m_SidePlate->setStateValue(1, KVariant(0));
    (void)connect(m_SidePlate, &UIWidgets::PAWidget::delegateModelValueChanged, this,
                  &View_SettingPatchRecorder::delegateModelValueChanged);
    // The product type is read once for the grid, so the list of sources is fixed for the life of
    // the page.
    const bool rv8 = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
    // The 15 is the row count of both source tables and has to change with them.
    const _PlateWidgetInfo grid = {1, kRecPatchTemplate, 176, 100, PATCH_CAT_NONE,
                                   rv8 ? kRecPatchSourcesRV8 : kRecPatchSourcesRV8S, 15, {}};
    m_Grid = new (std::nothrow) Widget_SettingPatchScrollAreaPatchPlate(this, &grid);
    if (m_Grid == nullptr) return;
    m_Grid->move(kPatchGridX, kPatchGridY);
    (void)m_Grid->setDelegate(this);
    m_Grid->show();
    for (unsigned int tag : {kRecPatchDecTag, kRecPatchIncTag})
        if (UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF)))
            (void)connect(b, &UIWidgets::PAButton::released, this, &View_SettingPatchRecorder::releasedIncDecButton);
    (void)buildPatchShadows(this);
    (void)updateReplaceAddr();
}

View_SettingPatchRecorder::~View_SettingPatchRecorder() = default;

kerr_t View_SettingPatchRecorder::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("RECORDER PATCH");
    return 0;
}

// Unlike a page that shows several destinations, this one needs no test of which widget is asking:
// an address containing the macro gets the text of the current input. While that text is empty the
// macro stays.
bool View_SettingPatchRecorder::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (!m_ReplaceText.isEmpty() && address.contains(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect)))
        address.replace(QLatin1String(Widget_SettingPatchScrollAreaCore::kSelSelect), m_ReplaceText);
    return r;
}

// Has to run after each change of m_Port; until then the plates still read and write the previous
// input. The grid gets the text before refreshAddress, so that both sides resolve to the same
// port.
kerr_t View_SettingPatchRecorder::updateReplaceAddr() {
    m_ReplaceText = QString::fromStdString(m_Port.toString(0));
    // The Latin-1 bytes are a temporary, so the pointer is valid only during this call.
    if (m_Grid != nullptr) (void)m_Grid->setReplaceText(m_ReplaceText.toLatin1().constData());
    return refreshAddress(true);
}

// The source is read from the side plate's own model value, so its address has to be resolved
// beforehand. With no plate or no valid value it returns kFail and leaves the display as it was.
kerr_t View_SettingPatchRecorder::updateSidePlate() {
    if (m_SidePlate == nullptr) return kFail;
    const KVariant v = m_SidePlate->modelValue(0);
    if (!v.isValid()) return kFail;
    const unsigned int source = v.toUInt32();
    (void)m_SidePlate->setPatchData(source);
    (void)m_SidePlate->setStateValue(1, KVariant(source));
    // Dante inputs exist on the full console only.
    const bool dante = PatchValue(source).getCategory() == PATCH_CAT_DANTE;
    const bool full = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
    // On a product other than the RV8 a Dante source is greyed out and struck through; any other
    // source, or any source on the RV8, shows normally. Both flags are set each time, so the
    // marking goes away when the source changes.
    m_SidePlate->setEnabled(!dante || full);
    m_SidePlate->setStrikeOut(dante && !full);
    (void)m_SidePlate->refreshAddress(true);
    return m_SidePlate->refreshCache() < 0 ? kFail : 0;
}

// The address comes first, because updateSidePlate would otherwise show the source of the previous
// input.
kerr_t View_SettingPatchRecorder::updateSubject() {
    (void)updateReplaceAddr();
    if (m_CenterPlate != nullptr) (void)m_CenterPlate->setPortInfo(m_Port);
    (void)updateSidePlate();
    if (m_Grid != nullptr) {
        // The grid plates share the changed address, so their cached values are renewed before the
        // selection is refreshed.
        for (Widget_AbstractPlate* p : m_Grid->plates()) (void)p->refreshCache();
        (void)m_Grid->refreshSelection();
    }
    return 0;
}

kerr_t View_SettingPatchRecorder::setSelectCenterPlate(const UIWidgets::ViewOptions& options) {
    const QVariant category = options.value(QStringLiteral("_SelectCategory"));
    const QVariant port = options.value(QStringLiteral("_SelectPortNo"));
    // Without both the page keeps its last input.
    if (!category.isValid() || !port.isValid()) return 0;
    // Changes m_Port alone; addresses and plates still belong to the old input until updateSubject
    // runs.
    m_Port = OrvanePortInfo((OrvanePortInfo::PortCategory)category.toUInt(), 0, port.toUInt());
    return 0;
}

kerr_t View_SettingPatchRecorder::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelectCenterPlate(options);
    // The page can be opened again without a close in between. Without this the old timer would
    // keep running with its id lost.
    if (m_TimerId != 0) killTimer(m_TimerId);
    // A coarse timer may drift by a few percent, which does not matter for indicators. If starting
    // fails, Qt returns 0, the same value that stands for no timer here.
    m_TimerId = startTimer(kIndicatorInterval, Qt::CoarseTimer);
    return r;
}

kerr_t View_SettingPatchRecorder::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateSubject();
    (void)refreshContextMenu();
    return r;
}

kerr_t View_SettingPatchRecorder::eventClose() {
    if (m_TimerId != 0) killTimer(m_TimerId);
    // Qt can reuse timer ids, so a stale id left here could later stop some other timer of this
    // object.
    m_TimerId = 0;
    return View_AbstractSetting::eventClose();
}

void View_SettingPatchRecorder::timerEvent(QTimerEvent* event) {
    // Events of other timers, and a null event, go to the base class; just this page's own timer
    // updates the indicators.
    if (event == nullptr || m_TimerId == 0 || event->timerId() != m_TimerId) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    if (m_SidePlate != nullptr) (void)m_SidePlate->updateSignalIndicator();
    if (m_Grid != nullptr) (void)m_Grid->updateSignalIndicator();
}

kerr_t View_SettingPatchRecorder::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    // A hidden page ignores the selection, so it cannot switch pages while another view is in use.
    if (index == SLOT_SELECTED_CH && isVisible()) {
        const KVariant v = data.value();
        if (v.isValid()) (void)handOverToPatchPage(*this, OrvaneChInfo(v.toUInt32()));
    } else if (index == SLOT_CURRENT_USER) {
        (void)refreshContextMenu();
    }
    return r;
}

// Keeps the port category and flips the port: 0 becomes 1, and 1 becomes 0. updateSubject then
// moves the addresses and plates to the new input.
void View_SettingPatchRecorder::releasedIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || (pButton->tag() != kRecPatchDecTag && pButton->tag() != kRecPatchIncTag)) return;
    // Two inputs: either button goes to the other one.
    m_Port = OrvanePortInfo(m_Port.getCategory(), 0, m_Port.getPort() == 0 ? 1u : 0u);
    (void)updateSubject();
}

void View_SettingPatchRecorder::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                          const ModelFramework::IModelData&, bool& isConsumed) {
    isConsumed = false;
    // Value 0 of the side plate is the source of the shown input, so a change made elsewhere also
    // reaches the display this way.
    if (modelNo == 0 && qobject_cast<Widget_PatchPlate*>(widget) != nullptr) {
        (void)updateSidePlate();
        isConsumed = true;
    }
}

// Here the plate stands for a source, and the destination is fixed by m_Port. A plain return
// leaves returnConsumed as the caller set it, while a refusal or an open question sets it to
// false.
void View_SettingPatchRecorder::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    Widget_PatchPlate* plate = qobject_cast<Widget_PatchPlate*>(pButton);
    if (plate == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kRecPatchRight, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        returnConsumed = false;
        return;
    }
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, returnConsumed)) return;
    // The present source comes through the shared address, so it is that of the recorder input;
    // the new one is the plate's own patch.
    const unsigned int present = plate->modelValueUInt(0);
    const unsigned int next = plate->patch().toData();
    // Nothing is asked when the plate has no patch, when its source is already set, or when the
    // input has none yet. An input fed by a mix bus, with a USB plate pressed, goes on to the
    // question, which names both as old -> new.
    if (next == 0 || present == next || PatchValue(present).getCategory() == PATCH_CAT_NONE) return;
    if (patchConfirmation() == 0) return;
    (void)getGUISystem().sendOpenViewEvent(
        QLatin1String(kPatchConfirmView),
        patchChangeOptions(*plate, next, QStringLiteral("Change Patch"), QStringLiteral("Change Patch?\n%1 -> %2"),
                           QString::fromStdString(PatchInfo(present).toString(4)),
                           QString::fromStdString(plate->patch().toString(4))),
        true);
    // The change is not made here; the confirm view has been given the plate and the new source.
    returnConsumed = false;
}

kerr_t View_SettingPatchRecorder::setDefaultFocus() {
    // Fails without a grid, and also when another view has the focus, so a background page does
    // not take it.
    if (m_Grid == nullptr || !isCurrentFocusedView()) return kFail;
    return m_Grid->setDefaultFocus();
}

}  // namespace ORVANE
