/*
 * Gives the dynamics thumbnails their common behaviour: helpers that bind, style and paint two
 * meters and step a parameter, and a base widget that reacts to events. A model change or a show
 * ends in refreshConditions, which a subclass overrides to renew its look. A knob turn goes from
 * panelEncoderTick through encoderStep to stepSlot on slot 0 of the threshold label. setUpMeters
 * has to run before paintMeters, because it fills the rectangles the painting uses. updateMeter
 * repaints m_MeterRegion, so that region must cover the meters.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {
namespace dynthumb {

namespace {
struct MeterKindRow {
    int category;
    OrvaneMeterPool::METER_KIND kind;
    // A mask of MeterUse bits; a use whose bit is missing gets METER_KIND_NONE although the
    // category has a row.
    unsigned uses;
};
const unsigned kAllUses = USE_THUMB | USE_PANEL_GR | USE_PANEL_LEVEL;
// The panels' GR meter has no input extension or FX bus; only their level
// accessors meter the DAW and monitor channels.
const MeterKindRow kMeterKinds[] = {
    {OrvaneChInfo::CH_CAT_INPUT, 0, kAllUses},
    {OrvaneChInfo::CH_CAT_INPUT_EXT, 0, USE_THUMB | USE_PANEL_LEVEL},
    {OrvaneChInfo::CH_CAT_STIN, 1, kAllUses},
    {OrvaneChInfo::CH_CAT_FX_RTN, 2, kAllUses},
    {OrvaneChInfo::CH_CAT_DAW, 23, USE_PANEL_LEVEL},
    {OrvaneChInfo::CH_CAT_AUX, 3, kAllUses},
    {OrvaneChInfo::CH_CAT_MONITOR, 7, USE_PANEL_LEVEL},
    {OrvaneChInfo::CH_CAT_STEREO, 6, kAllUses},
    {OrvaneChInfo::CH_CAT_MATRIX, 4, kAllUses},
    {OrvaneChInfo::CH_CAT_FX_BUS, 0, USE_THUMB | USE_PANEL_LEVEL},
};
}  // namespace

// The first row of the category decides, so a second row for the same category would have no
// effect. For CH_CAT_DAW the mask is 4: USE_THUMB (1) gives 4 & 1 = 0 and so METER_KIND_NONE,
// while USE_PANEL_LEVEL (4) gives 23. A category without a row also gives METER_KIND_NONE.
OrvaneMeterPool::METER_KIND meterKind(int category, MeterUse use) {
    for (const MeterKindRow& row : kMeterKinds)
        if (row.category == category) return (row.uses & use) != 0 ? row.kind : OrvaneMeterPool::METER_KIND_NONE;
    return OrvaneMeterPool::METER_KIND_NONE;
}

void bindMeters(UIWidgets::PAWidget& thumb, const OrvaneChInfo& channel) {
    const int category = channel.getCategory();
    // Without a find option the search is recursive, so meters nested deeper in the thumbnail are
    // rebound too.
    for (Widget_Meter* meter : thumb.findChildren<Widget_Meter*>()) {
        // A negative category hides the meters as well. One from 0 to 15 without a thumbnail meter
        // is still bound, with METER_KIND_NONE, and shown.
        if (category < 0 || category >= 16) {
            meter->hide();
            continue;
        }
        // A reference to the meter's own accessor: it is changed in place and then handed back
        // through setMeterAccessor. Passing its current point to set keeps the metering point.
        Widget_Meter::OrvaneMeterAccessor& a = meter->meterAccessor();
        a.set(meterKind(category), a.point(), (unsigned)channel.getId());
        (void)meter->setMeterAccessor(&a);
        meter->show();
    }
}

// Each of the four widgets may be null and is then skipped, so a thumbnail can pass just those it
// has.
void applyBlockState(bool on, Widget_Meter* keyIn, Widget_Meter* gr, UIWidgets::PALabel* label,
                     UIWidgets::PABase* marker, const QString& keyInOn, const QString& keyInOff) {
    if (keyIn != nullptr)
        (void)keyIn->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, (on ? keyInOn : keyInOff).toUtf8().constData());
    if (gr != nullptr) (void)(on ? gr->startMeter() : gr->stopMeter());
    if (label != nullptr) label->setEnabled(on);
    if (marker != nullptr)
        (void)marker->addState(KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, on ? "#FFFFFF" : "#979797");
}

void setUpMeters(Widget_Meter* keyIn, Widget_Meter* gr, const QString& keyInFg, const QString& keyInBg,
                 const QString& grFg, const QString& grBg, QRect rects[2], QRegion& region) {
    Widget_Meter* meters[2] = {keyIn, gr};
    const QString* images[2][2] = {{&keyInFg, &keyInBg}, {&grFg, &grBg}};
    for (int i = 0; i < 2; ++i) {
        if (meters[i] == nullptr) continue;
        meters[i]->setShowPeak(false);
        (void)meters[i]->setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, images[i][0]->toUtf8().constData());
        (void)meters[i]->setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                       images[i][1]->toUtf8().constData());
        // The geometry is copied at this moment, so a meter that is moved or resized later needs
        // its rectangle taken again. A null meter leaves its entry untouched.
        rects[i] = meters[i]->geometry();
        // The rectangle is united with what the region already holds; nothing is cleared here.
        region += rects[i];
    }
}

void paintMeters(QPainter& painter, Widget_Meter* keyIn, Widget_Meter* gr, const QRect rects[2]) {
    Widget_Meter* meters[2] = {keyIn, gr};
    for (int i = 0; i < 2; ++i) {
        if (meters[i] == nullptr) continue;
        // Saved and restored around each meter, so that a pen, clip or transform set by one does
        // not reach the next.
        painter.save();
        (void)meters[i]->paintContents(painter, rects[i]);
        painter.restore();
    }
}

void bindSlot(UIWidgets::PAWidget& widget, unsigned int slot, const QString& address, bool repaint) {
    // The count is tested first, so that the name is only asked of a slot that exists; a slot
    // beyond the count goes straight to the binding.
    if (slot < widget.slotCount() && widget.parameterName(slot) == address) return;
    widget.setParameterName(address, slot, repaint);
}

// A null widget returns 0x80000000 and steps nothing. A speed of 0 counts as 1, so -3 ticks at
// speed 0 are passed on as -3 and 1.
kerr_t stepSlot(UIWidgets::PAWidget* widget, unsigned int slot, int ticks, unsigned speed, bool fine) {
    if (widget == nullptr) return (kerr_t)0x80000000;
    UIWidgets::ParameterAccessor accessor;
    return accessor.incDec(widget->modelData(slot), widget->expression(slot), ticks, speed == 0 ? 1u : speed,
                           fine ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL, 0);
}

}  // namespace dynthumb

Widget_ModuleThumbDynamics::Widget_ModuleThumbDynamics(QWidget* parent, unsigned int moduleIndex)
    : Widget_AbstractModuleThumb(parent, moduleIndex) {}

// The base's result is dropped; the caller gets the status of the refresh.
kerr_t Widget_ModuleThumbDynamics::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    // What a hide and show would run, without taking the focus away.
    return refreshConditions();
}

void Widget_ModuleThumbDynamics::showEvent(QShowEvent* e) {
    Widget_AbstractModuleThumb::showEvent(e);
    (void)refreshConditions();
}

// The event counts as taken once the function matches, even if the step itself fails, since
// encoderStep returns no status.
bool Widget_ModuleThumbDynamics::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || e->panelId().function() != 8) return false;
    encoderStep(*e);
    return true;
}

void Widget_ModuleThumbDynamics::encoderStep(UIWidgets::HUIEncoderEvent& e) {
    (void)dynthumb::stepSlot(m_Label, 0, e.ticks(), e.speed(), e.pressed());
}

kerr_t Widget_ModuleThumbDynamics::updateMeter() {
    // The meters are the thumbnail's own children.
    bool changed = false;
    // The loop does not stop at the first change, so every direct child meter is asked in the same
    // pass, and a single update covers them all.
    for (UIWidgets::PAMeter* m : findChildren<UIWidgets::PAMeter*>(QString(), Qt::FindDirectChildrenOnly))
        if (m->takeReadingChange()) changed = true;
    if (changed) update(m_MeterRegion);
    return 0;
}

}  // namespace ORVANE
