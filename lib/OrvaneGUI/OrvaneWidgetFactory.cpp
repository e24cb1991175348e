/*
 * Builds console widgets from constant tables that end with a WT_NONE row. For each row create
 * makes the widget through createWidget, then setWidgetDatas applies the row's general settings,
 * and only then is the child table built with that widget as parent. Scroll areas get a closing
 * step that hands them their last child. Types the library knows go to PAWidgetFactory; the
 * console's own widgets come from the create functions below, which read the row's record.
 */
#include "OrvaneGUI/OrvaneWidgetFactory.h"

#include <new>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PatchPlate.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using UIWidgets::PAWidget;
using UIWidgets::PaintStateInfo;

namespace {
constexpr int kMissingWidgetLine = 248;

// There is no range check: the numbers in the tables must be values of ImageType.
PaintStateInfo::ImageType imageType(uint32_t t) { return (PaintStateInfo::ImageType)t; }
}  // namespace

// The other create overloads would hide the base's one; this keeps tables in the library's row
// format usable through this class.
kerr_t OrvaneWidgetFactory::create(QWidget* parent, const UIWidgets::PAWidgetData* table) {
    return PAWidgetFactory::create(parent, table);
}

kerr_t OrvaneWidgetFactory::create(QWidget* parent, const WidgetData* table) { return create(parent, table, nullptr); }

// lastCreated may be null; otherwise it receives the last widget made at this level, not one of
// its children, and stays untouched when no row makes one. Failures of child tables are gathered
// with OR, so they do not stop the later rows, and nothing already built is deleted.
kerr_t OrvaneWidgetFactory::create(QWidget* parent, const WidgetData* table, PAWidget** lastCreated) {
    if (parent == nullptr || table == nullptr) return kFail;
    kerr_t result = 0;
    // The table carries no count: without the closing WT_NONE row the loop would run past its end.
    for (const WidgetData* row = table; row->type != WT_NONE; ++row) {
        PAWidget* widget =
            createWidget(parent, (WidgetTypeEnum)row->type, row->data, row->x, row->y, row->width, row->height);
        if (widget == nullptr) {
            (void)klib_cfg_dbgbrk("lib/OrvaneGUI/OrvaneWidgetFactory", kMissingWidgetLine);
            // The row's children are skipped with it, since they would have no parent; the result
            // and lastCreated keep their values.
            continue;
        }
        (void)setWidgetDatas(widget, *row);
        if (row->children != nullptr) {
            // Fresh for each row, so a scroll area cannot get a widget from an earlier one. With
            // child rows A and B, afterCreate receives B, or A when B could not be made. It is not
            // called when the child table reports a failure.
            PAWidget* lastChild = nullptr;
            if (create(widget, row->children, &lastChild) != 0)
                result |= kFail;
            else if (row->type == WT_SCROLL_AREA)
                result |= PAWidgetFactory::afterCreate(widget, UIWidgets::PA_TYPE_SCROLL_AREA, lastChild);
        }
        if (lastCreated != nullptr) *lastCreated = widget;
    }
    return result;
}

// record is read as the struct that belongs to type, without a check, so a table must pair the two
// correctly. x and y are used for the meter alone, width and height for the meter and the scroll
// bar.
PAWidget* OrvaneWidgetFactory::createWidget(QWidget* parent, WidgetTypeEnum type, const void* record, int x, int y,
                                            int width, int height) {
    using namespace UIWidgets;
    switch (type) {
        case WT_BASE:
        case WT_LABEL:
        case WT_BUTTON:
        case WT_CONTAINER:
        case WT_LINE_EDIT:
        // The cast relies on both enums giving these types the same numbers.
        case WT_DIAL: return PAWidgetFactory::createWidget(parent, (PAWidgetType)type, record);
        case WT_SLIDER: return createSlider2(parent, record);
        case WT_METER: return createOrvaneMeter(parent, record, x, y, width, height);
        case WT_CH_NAME_PLATE: return createChNamePlate(parent, record);
        // The list, menu and scroll area types are named rather than cast, because their numbers
        // do not match the library's; createPAWidget subtracts one for them.
        case WT_LIST: return PAWidgetFactory::createWidget(parent, PA_TYPE_LIST, record);
        case WT_MENU: return PAWidgetFactory::createWidget(parent, PA_TYPE_MENU, record);
        case WT_SCROLL_AREA: return PAWidgetFactory::createWidget(parent, PA_TYPE_SCROLL_AREA, record);
        case WT_SCROLL_BAR: return createScrollBar(parent, record, width, height);
        case WT_CONSOLE_LABEL: return createLabel(parent, record);
        case WT_PATCH_PLATE: return createPatchPlate(parent, record);
        case WT_PORT_PLATE: return createPortPlate(parent, record);
        default: return PAWidgetFactory::createWidget(parent, PA_TYPE_NONE, record);
    }
}

// Null texts differ in effect: a missing object or parameter name leaves the widget's own as it
// is, while a missing tool tip or help id is replaced by an empty string.
kerr_t OrvaneWidgetFactory::setWidgetDatas(PAWidget* widget, const WidgetData& row) {
    if (widget == nullptr) return kFail;
    if (row.objectName != nullptr) widget->setObjectName(QString::fromLatin1(row.objectName));
    widget->setTag(row.tag);
    // The position is the slot number. A null entry does not move the later ones up:
    // parameterName2 goes to slot 2 even when the first two are null.
    const char* const names[3] = {row.parameterName0, row.parameterName1, row.parameterName2};
    switch (row.type) {
        case WT_METER:
            // The meter placed itself (setKind).
            break;
        // Only the position is taken from the row. The scroll bar has had width and height in its
        // constructor; for a channel name plate those two fields have no effect.
        case WT_CH_NAME_PLATE:
        case WT_SCROLL_BAR:
            // Sized by their constructors; no parameters of their own.
            widget->move(row.x, row.y);
            break;
        default:
            widget->setGeometry(QRect(row.x, row.y, row.width, row.height));
            break;
    }
    // The meter, left out of the placement above, does get its parameter names here.
    if (row.type != WT_CH_NAME_PLATE && row.type != WT_SCROLL_BAR) {
        for (unsigned slot = 0; slot < 3; ++slot)
            if (names[slot] != nullptr) widget->setParameterName(QString::fromLatin1(names[slot]), slot, true);
    }
    widget->setClickable(row.clickable);
    // ClickFocus takes the focus by mouse click but not by the Tab key.
    widget->setFocusPolicy(row.focusable ? Qt::ClickFocus : Qt::NoFocus);
    (void)widget->setOpaquePaint(row.opaquePaint);
    widget->setToolTip(row.toolTip != nullptr ? QString::fromLatin1(row.toolTip) : QString());
    widget->setHelpId(row.helpId != nullptr ? QString::fromLatin1(row.helpId) : QString());
    widget->setDebuggable(false);
    return 0;
}

// Goes to the library for every type, also for WT_METER, which createWidget turns into a
// Widget_Meter.
PAWidget* OrvaneWidgetFactory::createPAWidget(QWidget* parent, WidgetTypeEnum type, const void* record) {
    using namespace UIWidgets;
    // Kept for a type in neither range below.
    PAWidgetType t = PA_TYPE_NONE;
    if (type >= WT_BASE && type <= WT_METER)
        t = (PAWidgetType)type;
    else if (type >= WT_LIST && type <= WT_SCROLL_AREA)
        t = (PAWidgetType)(type - 1);
    return PAWidgetFactory::createWidget(parent, t, record);
}

// Only scroll areas have a closing step; other types report success without doing anything.
kerr_t OrvaneWidgetFactory::afterCreate(PAWidget* widget, WidgetTypeEnum type, PAWidget* lastChild) {
    if (type != WT_SCROLL_AREA) return 0;
    return PAWidgetFactory::afterCreate(widget, UIWidgets::PA_TYPE_SCROLL_AREA, lastChild);
}

PAWidget* OrvaneWidgetFactory::createSlider2(QWidget* parent, const void* record) {
    Widget_Slider* w = new (std::nothrow) Widget_Slider(parent, 0, Widget_Slider::focus_knob);
    const SliderData* r = static_cast<const SliderData*>(record);
    // Without a record the slider keeps its constructor's settings; when memory ran out, w itself
    // is the null returned.
    if (w == nullptr || r == nullptr) return w;
    // SliderData wraps the library's slider record and adds the focus type and the nominal mark,
    // which are applied last.
    const UIWidgets::PASlider2Data& s = r->slider;
    w->setOrientation((Qt::Orientation)s.orientation);
    w->setStateBar(imageType(s.bar.imageType), s.bar.path);
    w->setStateBackground(imageType(s.background.imageType), s.background.path);
    w->setKnobSize(s.knobWidth, s.knobHeight);
    w->setScrollWaitTime(s.scrollWaitTime);
    w->setFineAdjust(s.fineAdjust);
    applyKnob(*w, s.knob);
    w->setUseModel(s.useModel);
    w->setText(s.text != nullptr ? QString::fromLatin1(s.text) : QString());
    w->setTextAlignment(s.textAlignment);
    (void)w->setOpaquePaint(true);
    w->setKnobEnable(s.knobEnable);
    w->setSliderKind(s.sliderKind);
    w->setFocusType((Widget_Slider::FocusType)r->focusType);
    w->setNominalMark(r->nominalMark);
    return w;
}

PAWidget* OrvaneWidgetFactory::createOrvaneMeter(QWidget* parent, const void* record, int x, int y, int width,
                                                 int height) {
    // Starts without a meter kind; the real source is written into the widget's own accessor once
    // the record is known to exist.
    Widget_Meter* w = new (std::nothrow)
        Widget_Meter(parent, OrvaneMeterPool::METER_KIND_NONE, OrvaneMeterPool::METERING_POINT_POST_ON, 0);
    const MeterData* r = static_cast<const MeterData*>(record);
    // Returning here leaves out setKind, the call that places the meter, so a meter row needs a
    // record to get its position.
    if (w == nullptr || r == nullptr) return w;
    w->meterAccessor().set((OrvaneMeterPool::METER_KIND)r->meterKind,
                           (OrvaneMeterPool::METERING_POINT)r->meteringPoint, r->meterIndex);
    (void)w->setMeterAccessor(&w->meterAccessor());
    applyMeter(*w, r->orientation, r->reverse, r->interval, r->resolution, r->barImageType, r->barPath,
               r->backgroundImageType, r->backgroundPath);
    (void)w->setKind((unsigned int)r->kind, x, y, width, height);
    return w;
}

PAWidget* OrvaneWidgetFactory::createChNamePlate(QWidget* parent, const void* record) {
    const ChNamePlateData* r = static_cast<const ChNamePlateData*>(record);
    // Without a record the plate is given -1 for both channel category and id.
    if (r == nullptr)
        return new (std::nothrow) Widget_ChNamePlate(parent, OrvaneChInfo(-1, -1, false), Widget_ChNamePlate::TYPE_1,
                                                     0, Widget_ChNamePlate::BACKGROUND_MAIN, false, nullptr, 0);
    // Types 1 to 4 pass and anything else becomes 0: 3 stays 3, 5 gives 0. The patch and port
    // plates use other limits.
    const int type = (r->plateType >= 1 && r->plateType <= 4) ? (int)r->plateType : 0;
    const int background = r->backgroundType == 1 ? 1 : 0;
    return new (std::nothrow) Widget_ChNamePlate(
        parent, OrvaneChInfo(r->channelCategory, r->channelId, false), (Widget_ChNamePlate::Type)type,
        r->roundedCorner, (Widget_ChNamePlate::BackgroundType)background, r->jumpMark, r->imagePath,
        r->scrollWaitTime);
}

PAWidget* OrvaneWidgetFactory::createScrollBar(QWidget* parent, const void* record, int width, int height) {
    const ScrollBarData* r = static_cast<const ScrollBarData*>(record);
    // Without a record the bar is vertical with thickness 0 and no buddy, whatever the shape of
    // the row.
    if (r == nullptr)
        return new (std::nothrow) Widget_ScrollBar(parent, 0, QRect(0, 0, width, height), Qt::Vertical, 0, nullptr);
    const Qt::Orientation orientation = (Qt::Orientation)r->orientation;
    int thickness = r->knobThickness;
    // The value -1 asks for the full size across the bar: a vertical bar of 20 by 300 gets 20, and
    // so does a horizontal one of 300 by 20.
    if (thickness == -1) thickness = orientation == Qt::Vertical ? width : height;
    // The rectangle starts at 0, 0 because setWidgetDatas moves the bar to its row position
    // afterwards.
    Widget_ScrollBar* w = new (std::nothrow)
        Widget_ScrollBar(parent, r->scrollWaitTime, QRect(0, 0, width, height), orientation, thickness, r->buddy);
    if (w == nullptr) return nullptr;
    w->setStateBar(imageType(r->bar.imageType), r->bar.path);
    w->setStateBackground(imageType(r->background.imageType), r->background.path);
    w->setFineAdjust(r->fineAdjust);
    w->setDragRatio(r->dragRatio);
    applyKnob(*w, r->knob);
    (void)w->setOpaquePaint(true);
    w->setSliderKind(r->sliderKind);
    return w;
}

PAWidget* OrvaneWidgetFactory::createLabel(QWidget* parent, const void* record) {
    Widget_Label* w = new (std::nothrow) Widget_Label(parent);
    // A WT_CONSOLE_LABEL row has to carry a PALabelData, the library's label record.
    if (w != nullptr) applyLabel(*w, static_cast<const UIWidgets::PALabelData*>(record));
    return w;
}

PAWidget* OrvaneWidgetFactory::createPatchPlate(QWidget* parent, const void* record) {
    const PatchPlateData* r = static_cast<const PatchPlateData*>(record);
    if (r == nullptr)
        return new (std::nothrow) Widget_PatchPlate(parent, PatchInfo(), Widget_PatchPlate::TYPE_1, 0,
                                                    Widget_PatchPlate::BACKGROUND_MAIN, false, nullptr, 0);
    // Values up to 3 pass and larger ones become 1, not 0: 3 stays 3, 4 gives 1.
    const int type = r->plateType >= 4 ? 1 : (int)r->plateType;
    const int background = r->backgroundType >= 2 ? 0 : (int)r->backgroundType;
    return new (std::nothrow)
        Widget_PatchPlate(parent, PatchInfo(r->patch[0], r->patch[1], r->patch[2], r->patch[3], r->patch[4]),
                          (Widget_PatchPlate::Type)type, r->roundedCorner,
                          (Widget_PatchPlate::BackgroundType)background, r->jumpMark, r->imagePath, r->fontId);
}

PAWidget* OrvaneWidgetFactory::createPortPlate(QWidget* parent, const void* record) {
    const PortPlateData* r = static_cast<const PortPlateData*>(record);
    if (r == nullptr)
        return new (std::nothrow) Widget_PortPlate(parent, OrvanePortInfo(OrvanePortInfo::PORT_NONE, 0, 0),
                                                   Widget_PortPlate::TYPE_1, 0, Widget_PortPlate::BACKGROUND_MAIN,
                                                   false, nullptr, 0);
    // The limits are those of the patch plate: type 5 gives 1 and background 2 gives 0.
    const int type = r->plateType >= 4 ? 1 : (int)r->plateType;
    const int background = r->backgroundType >= 2 ? 0 : (int)r->backgroundType;
    // The last argument is the font id, where the channel name plate takes its scroll wait time.
    return new (std::nothrow) Widget_PortPlate(
        parent, OrvanePortInfo((OrvanePortInfo::PortCategory)r->portCategory, r->slot, r->port),
        (Widget_PortPlate::Type)type, r->roundedCorner, (Widget_PortPlate::BackgroundType)background, r->jumpMark,
        r->imagePath, r->fontId);
}

}  // namespace ORVANE
