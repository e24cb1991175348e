/*
 * Keeps a patch page in step with the selected channel. Store changes arrive in modelValueChanged,
 * which sets m_Channel, the state the centre plate is drawn from; refreshChannelParts brings the
 * address, plates, grid and menu up to date. A timer that runs from eventOpen to eventClose drives
 * the signal indicators. constructLayout has to come first, since it registers the slots and finds
 * the centre plate.
 */
#include "OrvaneGUI/Setting/View_SettingAbstractPatchGrid.h"

#include <QTimerEvent>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "OrvaneGUI/Setting/Widget_SettingPatchScrollArea.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace settingpatch;

View_SettingAbstractPatchGrid::View_SettingAbstractPatchGrid(UIWidgets::ViewInfo& info, QWidget* parent,
                                                             MissingPlateReport report)
    : View_AbstractSetting(info, parent), m_MissingPlate(report) {}

View_SettingAbstractPatchGrid::~View_SettingAbstractPatchGrid() = default;

// Returns kFail when no centre plate carries the tag or the widget found is of another type; the
// layout and the slots are in place even then.
kerr_t View_SettingAbstractPatchGrid::constructLayout(const OrvaneWidgetFactory::WidgetData* layout,
                                                      unsigned int centerTag) {
    OrvaneWidgetFactory factory;
    (void)factory.create(this, layout);
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, true);
    setParameterName(QLatin1String(kPatchCurrentUser), SLOT_CURRENT_USER, true);
    setParameterName(QLatin1String(kPatchFaderBank), SLOT_FADER_BANK, true);
    // The search works only after factory.create has made the children.
    m_CenterPlate = qobject_cast<Widget_ChNamePlate*>(findChildByTag(centerTag, 0xFFFFFFFF));
    return m_CenterPlate == nullptr ? kFail : 0;
}

// A tag without a button is skipped silently. The connection is made by signature text, so a
// renamed slot shows up only at run time.
void View_SettingAbstractPatchGrid::connectStepButtons(unsigned int decTag, unsigned int incTag) {
    for (unsigned int tag : {decTag, incTag}) {
        UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (b != nullptr)
            (void)connect(b, SIGNAL(released(UIWidgets::PAButton*)), this,
                          SLOT(releasedIncDecButton(UIWidgets::PAButton*)));
    }
}

void View_SettingAbstractPatchGrid::connectSidePlate(UIWidgets::PAWidget* plate) {
    (void)connect(
        plate,
        SIGNAL(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&)),
        this,
        SLOT(delegateModelValueChanged(UIWidgets::PAWidget*, unsigned int, const ModelFramework::IModelData&, bool&)));
}

kerr_t View_SettingAbstractPatchGrid::constructScrollAreaShadow(UIWidgets::PAWidget* parent) {
    return buildPatchShadows(parent);
}

// Any negative status of the plate becomes kFail, any other becomes 0.
kerr_t View_SettingAbstractPatchGrid::updateCenterPlate() {
    if (m_CenterPlate == nullptr) return kFail;
    return m_CenterPlate->setChInfo(m_Channel) < 0 ? kFail : 0;
}

// Only the menu's status is returned; a failure in an earlier part does not stop the later ones.
kerr_t View_SettingAbstractPatchGrid::refreshChannelParts() {
    (void)updateChannelAddress();
    (void)updateCenterPlate();
    (void)updateSidePlate();
    (void)updateScrollArea();
    return updateMenuStatus();
}

kerr_t View_SettingAbstractPatchGrid::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    (void)setSelectCenterPlate(options);
    // Opening again without a close in between would otherwise leave the old timer running beside
    // the new one.
    if (m_TimerId != 0) killTimer(m_TimerId);
    m_TimerId = startTimer(kIndicatorInterval, Qt::CoarseTimer);
    return r;
}

kerr_t View_SettingAbstractPatchGrid::eventClose() {
    if (m_TimerId != 0) killTimer(m_TimerId);
    // With the id at 0, timerEvent no longer takes any event for its own, and the next eventOpen
    // has no stale id to kill.
    m_TimerId = 0;
    return View_AbstractSetting::eventClose();
}

void View_SettingAbstractPatchGrid::timerEvent(QTimerEvent* event) {
    // Timers other than the indicator timer belong to the inherited handling.
    if (event == nullptr || m_TimerId == 0 || event->timerId() != m_TimerId) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    if (Widget_SettingPatchScrollAreaCore* grid = gridCore()) (void)grid->updateSignalIndicator();
    updateSideIndicators();
}

kerr_t View_SettingAbstractPatchGrid::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)refreshChannelParts();
    return r;
}

// The inherited handling runs first and its status is normally the result. A selected-channel
// change departs from that: an invalid value gives kFail, and a change during the remote fader
// bank gives 0.
kerr_t View_SettingAbstractPatchGrid::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    switch (index) {
        case SLOT_FADER_BANK:
            // Switching to the remote fader bank asks the GUI system to close this page.
            if (data.value().toUInt32() == kRemoteFaderBank)
                (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), viewInfo().viewName(), true);
            return r;
        case SLOT_CURRENT_USER: (void)updateMenuStatus(); return r;
        case SLOT_SELECTED_CH: {
            const KVariant v = data.value();
            if (!v.isValid()) return kFail;
            // m_Channel keeps its last value while the remote bank is active, so the page does not
            // follow selections made there.
            if (modelValueUInt(SLOT_FADER_BANK) == kRemoteFaderBank) return 0;
            m_Channel = OrvaneChInfo(v.toUInt32());
            channelSelected();
            return r;
        }
        default: return r;
    }
}

void View_SettingAbstractPatchGrid::delegateModelValueChanged(UIWidgets::PAWidget* widget, unsigned int modelNo,
                                                              const ModelFramework::IModelData&, bool& isConsumed) {
    // Only model 0 of a side plate is consumed, after the plate has been updated here; every other
    // change is left to the sender.
    isConsumed = false;
    if (modelNo == 0 && isSidePlate(widget)) {
        (void)updateSidePlate();
        isConsumed = true;
    }
}

kerr_t View_SettingAbstractPatchGrid::setDefaultFocus() {
    Widget_SettingPatchScrollAreaCore* grid = gridCore();
    // Focus is left alone unless this view is the focused one.
    if (grid == nullptr || !isCurrentFocusedView()) return kFail;
    return grid->setDefaultFocus();
}

void View_SettingAbstractPatchGrid::askPatchChange(const UIWidgets::PAWidget& plate, unsigned int value,
                                                   const QString& title, const QString& message,
                                                   const QString& first, const QString& second, bool& isConsumed) {
    // With confirmation switched off no dialog opens and isConsumed keeps the caller's value;
    // otherwise it is set to false once the dialog has been requested.
    if (patchConfirmation() == 0) return;
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView),
                                           patchChangeOptions(plate, value, title, message, first, second), true);
    isConsumed = false;
}

void View_SettingAbstractPatchGrid::menuDefault() {
    // The default dialog needs the plate's channel. Without a plate, the source and line given to
    // the constructor are reported instead, and no dialog opens.
    if (m_CenterPlate == nullptr) {
        (void)klib_cfg_dbgbrk(m_MissingPlate.source, m_MissingPlate.line);
        return;
    }
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView),
                                           patchDefaultOptions(getConfirmDefaultMode(), getConfirmDefaultTitle(),
                                                               getConfirmDefaultMessage(), m_CenterPlate->channel()),
                                           true);
}

}  // namespace ORVANE
