// Builds widget trees from static tables: each row names a widget type, its
// object name, geometry, up to three parameter addresses and a type-specific
// record; a row may point to a child table built inside the new widget.
// The factory keeps no state: construct one on the stack per build. Created
// widgets belong to their Qt parents. GUI thread only.
#ifndef UI_GUIWIDGET_GUI_PAWIDGETFACTORY_H
#define UI_GUIWIDGET_GUI_PAWIDGETFACTORY_H

#include <stdint.h>

#include <QWidget>

#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "klib/KVariant.h"

namespace UIWidgets {

class PALabel;
class PAList;
class PAMeter;
class PASlider2;

// Parts shared by records.
struct ImageStateData {
    KVariant value;  // not read by the factories
    uint32_t imageType;  // PaintStateInfo::ImageType
    const char* path;    // a colour name for the colour type
};
struct ButtonStateData {
    KVariant value;
    uint32_t fontId;
    const char* textColor;
    const char* icon;
    const char* handledIcon;
    uint32_t imageType;
    const char* background;
    const char* handledBackground;
};

struct PABaseData {
    ImageStateData state;
};
struct PALabelData {
    bool useModel;
    uint32_t fontId;
    const char* textColor;
    uint32_t alignment;
    const char* title;
    ImageStateData background;
};
struct PAButtonData {
    uint32_t buttonType;
    bool useModel;
    const char* title;
    uint32_t textAlignment;
    uint64_t stateCount;  // 0 to 2 of states are added
    ButtonStateData states[2];
    uint32_t scrollWaitTime;
};
struct PAContainerData {
    uint32_t lineWidth;
};
struct PALineEditData {
    bool useModel;
    uint32_t alignment;
};
struct PADialData {
    uint32_t operationMode;
};
struct PASlider2Data {
    uint32_t orientation;
    ImageStateData bar;
    ImageStateData background;
    int32_t knobWidth;
    int32_t knobHeight;
    uint32_t scrollWaitTime;
    bool fineAdjust;
    float dragRatio;
    ButtonStateData knob;  // value not used
    bool useModel;
    const char* text;
    uint32_t textAlignment;
    bool knobEnable;
    uint32_t sliderKind;
};
struct PAMeterData {
    uint32_t orientation;
    bool reverse;
    uint32_t interval;
    uint32_t resolution;
    uint32_t barImageType;
    const char* barPath;
    uint32_t backgroundImageType;
    const char* backgroundPath;
    const uint16_t* levelTable;
    uint32_t levelTableCount;
};
struct PAListItemData {
    const char* text;
};
struct PAListData {
    uint64_t itemCount;
    uint32_t fontId;
    uint32_t alignment;
    const PAListItemData* items;
};
struct PAScrollAreaData {
    uint32_t scrollType;
    uint32_t gridSize;
    uint32_t adjustDuration;
};

enum PAWidgetType : uint32_t {
    PA_TYPE_NONE = 0,
    PA_TYPE_BASE = 1,
    PA_TYPE_LABEL = 2,
    PA_TYPE_BUTTON = 3,
    PA_TYPE_CONTAINER = 4,
    PA_TYPE_LINE_EDIT = 5,
    PA_TYPE_DIAL = 6,
    PA_TYPE_SLIDER2 = 7,
    PA_TYPE_METER = 8,
    PA_TYPE_LIST = 9,
    PA_TYPE_MENU = 10,
    PA_TYPE_SCROLL_AREA = 11,
};

// One framework row; a table ends with a row of type PA_TYPE_NONE (an empty
// row, {}, is one).
struct PAWidgetData {
    uint32_t type;
    const char* objectName;  // null: unnamed
    int32_t x, y, width, height;
    const char* parameterName0;  // null: slot left unchanged
    const char* parameterName1;
    const char* parameterName2;
    bool clickable;
    const char* toolTip;
    const char* helpId;
    uint32_t tag;
    const void* data;  // the type's record, may be null
    const PAWidgetData* children;
};

class PAWidgetFactory {
public:
    PAWidgetFactory() = default;
    virtual ~PAWidgetFactory() {}

    // 0, or 0x80000000 for a null parent or table or a failed child table;
    // a scroll area's content result is ORed in. A row whose widget cannot
    // be made is skipped with its children (debug break).
    virtual kerr_t create(QWidget* parent, const PAWidgetData* table);
    // lastCreated: the last widget built at this level (left alone when none).
    kerr_t create(QWidget* parent, const PAWidgetData* table, PAWidget** lastCreated);
    // Types 7 and 8 go through the virtual creators.
    PAWidget* createWidget(QWidget* parent, PAWidgetType type, const void* record);
    // A scroll area takes lastChild as its content; 0 otherwise.
    kerr_t afterCreate(PAWidget* widget, PAWidgetType type, PAWidget* lastChild);

    PAWidget* createBase(QWidget* parent, const void* record);
    PAWidget* createLabel(QWidget* parent, const void* record);
    PAWidget* createButton(QWidget* parent, const void* record);
    PAWidget* createContainer(QWidget* parent, const void* record);
    PAWidget* createLineEdit(QWidget* parent, const void* record);
    PAWidget* createDial(QWidget* parent, const void* record);
    PAWidget* createList(QWidget* parent, const void* record);
    PAWidget* createMenu(QWidget* parent, const void* record);
    PAWidget* createScrollArea(QWidget* parent, const void* record);
    virtual PAWidget* createSlider2(QWidget* parent, const void* record);
    virtual PAWidget* createMeter(QWidget* parent, const void* record);

    // Applies a label record to any label (console labels too).
    static void applyLabel(PALabel& label, const PALabelData* record);
    // Applies the look of a slider record shared by every slider kind.
    static void applyKnob(PASlider2& slider, const ButtonStateData& knob);
    static void applyMeter(PAMeter& meter, uint32_t orientation, bool reverse, uint32_t interval,
                           uint32_t resolution, uint32_t barType, const char* barPath, uint32_t backgroundType,
                           const char* backgroundPath);

private:
    PAWidget* createListLike(PAList* list, const void* record, bool showLabels);
};

}  // namespace UIWidgets

#endif
