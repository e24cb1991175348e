// The console's widget factory: the framework factory plus the common
// console widgets (channel meter, name plates, patch and port plates, scroll
// bar, console label and slider), built from console rows. Console views
// lay out their children with it from static tables. Stateless: construct
// one on the stack per build. GUI thread only.
#ifndef ORVANEGUI_ORVANEWIDGETFACTORY_H
#define ORVANEGUI_ORVANEWIDGETFACTORY_H

#include "UI/GUIWidget/gui_PAWidgetFactory.h"

namespace UIWidgets {
class PAScrollArea;
}

namespace ORVANE {

class OrvaneWidgetFactory : public UIWidgets::PAWidgetFactory {
public:
    enum WidgetTypeEnum : uint32_t {
        WT_NONE = 0,
        WT_BASE = 1,
        WT_LABEL = 2,
        WT_BUTTON = 3,
        WT_CONTAINER = 4,
        WT_LINE_EDIT = 5,
        WT_DIAL = 6,
        WT_SLIDER = 7,
        WT_METER = 8,
        WT_CH_NAME_PLATE = 9,
        WT_LIST = 10,
        WT_MENU = 11,
        WT_SCROLL_AREA = 12,
        WT_SCROLL_BAR = 13,
        WT_CONSOLE_LABEL = 14,
        WT_PATCH_PLATE = 15,
        WT_PORT_PLATE = 16,
    };

    // Records of the console types.
    struct SliderData {
        UIWidgets::PASlider2Data slider;  // its dragRatio is not applied
        uint32_t focusType;               // Widget_Slider::FocusType
        bool nominalMark;
    };
    struct MeterData {
        uint32_t orientation;
        bool reverse;
        uint32_t interval;
        uint32_t resolution;
        uint32_t meterKind;      // OrvaneMeterPool::METER_KIND
        uint32_t meteringPoint;  // OrvaneMeterPool::METERING_POINT
        uint32_t meterIndex;
        uint32_t barImageType;
        const char* barPath;
        uint32_t backgroundImageType;
        const char* backgroundPath;
        uint32_t kind;  // Widget_Meter::KindEnum
    };
    struct ChNamePlateData {
        int32_t channelCategory;
        int32_t channelId;
        uint32_t plateType;
        uint32_t roundedCorner;
        uint32_t backgroundType;
        bool jumpMark;
        const char* imagePath;
        int32_t scrollWaitTime;
    };
    struct ScrollBarData {
        UIWidgets::PAScrollArea* buddy;
        uint32_t orientation;
        UIWidgets::ImageStateData bar;
        UIWidgets::ImageStateData background;
        int32_t knobThickness;  // -1: the geometry's width (vertical) or height
        uint32_t scrollWaitTime;
        bool fineAdjust;
        float dragRatio;
        UIWidgets::ButtonStateData knob;
        uint32_t sliderKind;
    };
    struct PatchPlateData {
        uint32_t patch[5];  // PatchInfo(format, category, slot, sub, channel)
        uint32_t plateType;
        uint32_t roundedCorner;
        uint32_t backgroundType;
        bool jumpMark;
        const char* imagePath;
        int32_t fontId;
    };
    struct PortPlateData {
        uint32_t portCategory;
        uint32_t slot;
        uint32_t port;
        uint32_t plateType;
        uint32_t roundedCorner;
        uint32_t backgroundType;
        bool jumpMark;
        const char* imagePath;
        int32_t fontId;
    };

    // One console row; a table ends with a row of type WT_NONE (an empty
    // row, {}, is one).
    struct WidgetData {
        uint32_t type;
        const char* objectName;  // null: unnamed
        uint32_t tag;
        int32_t x, y, width, height;
        const char* parameterName0;  // null: slot left unchanged
        const char* parameterName1;
        const char* parameterName2;
        bool clickable;
        bool focusable;  // Qt::ClickFocus, else Qt::NoFocus
        bool opaquePaint;
        const char* toolTip;
        const char* helpId;
        const void* data;  // the type's record, may be null
        const WidgetData* children;
    };

    OrvaneWidgetFactory() = default;

    kerr_t create(QWidget* parent, const UIWidgets::PAWidgetData* table) override;
    // What the views call. 0, or 0x80000000 for a null parent or table or a
    // failed child table; a scroll area's content result is ORed in. A row
    // whose widget cannot be made is skipped with its children (debug break).
    kerr_t create(QWidget* parent, const WidgetData* table);
    kerr_t create(QWidget* parent, const WidgetData* table, UIWidgets::PAWidget** lastCreated);

    UIWidgets::PAWidget* createWidget(QWidget* parent, WidgetTypeEnum type, const void* record, int x, int y,
                                      int width, int height);
    kerr_t setWidgetDatas(UIWidgets::PAWidget* widget, const WidgetData& row);
    // Framework widgets only: a meter here is a plain one from a framework
    // record, and the console-only types make nothing.
    UIWidgets::PAWidget* createPAWidget(QWidget* parent, WidgetTypeEnum type, const void* record);
    kerr_t afterCreate(UIWidgets::PAWidget* widget, WidgetTypeEnum type, UIWidgets::PAWidget* lastChild);

    UIWidgets::PAWidget* createSlider2(QWidget* parent, const void* record) override;
    UIWidgets::PAWidget* createOrvaneMeter(QWidget* parent, const void* record, int x, int y, int width, int height);
    UIWidgets::PAWidget* createChNamePlate(QWidget* parent, const void* record);
    UIWidgets::PAWidget* createScrollBar(QWidget* parent, const void* record, int width, int height);
    UIWidgets::PAWidget* createLabel(QWidget* parent, const void* record);
    UIWidgets::PAWidget* createPatchPlate(QWidget* parent, const void* record);
    UIWidgets::PAWidget* createPortPlate(QWidget* parent, const void* record);

    using UIWidgets::PAWidgetFactory::create;
};

}  // namespace ORVANE

#endif
