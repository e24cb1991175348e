// The element assignment tables of the panel boards: every physical key,
// encoder, motor fader, LED, level meter, touch panel and LCD of a board by
// name, with the element numbers of the board's PLIO applications. The
// sub-CPU registers each record under "<sub-CPU>/<name>" (OrvaneHUISubCPU).
// Every number field writes "none" as 0xFFFF; a field the registration reads
// as 8 bits then sees 255, which the switch and touch applications take as
// no element.
#ifndef ORVANEHUI_ORVANEHUIELEMENTSASSIGN_H
#define ORVANEHUI_ORVANEHUIELEMENTSASSIGN_H

namespace ORVANE {

enum : unsigned short { HUI_ASSIGN_NONE = 0xFFFF };
enum : unsigned int { HUI_METER_PARTS = 13 };

struct HUILedAssign {
    const char* name;
    unsigned short ledType;
    unsigned short led[3];
};

// The older meter form: kept in the tables, never registered.
struct HUIOldMeterAssign {
    const char* name;
    unsigned short type;
    unsigned short count;
    unsigned short led[HUI_METER_PARTS];
    unsigned short subLed[HUI_METER_PARTS];
};

struct HUISwitchAssign {
    const char* name;
    unsigned short ledType;
    unsigned short switchNo;  // read as 8 bits
    unsigned short led[3];
};

struct HUIEncoderAssign {
    const char* name;
    unsigned short kind;  // read as 8 bits: 1 plain knob, 2 touch-and-turn
    unsigned short encoderNo;
    unsigned short switchNo;
    unsigned short touchNo;
    int value;
};

struct HUIFaderAssign {
    const char* name;
    unsigned short faderNo;
    unsigned short touchNo;  // read as 8 bits
};

struct HUITouchPanelAssign {
    const char* name;
    unsigned short element[3];  // read as 8 bits
};

struct HUIMeterPartAssign {
    const char* name;
    unsigned short ledType;
    unsigned short led[3];
};

struct HUIMeterAssign {
    const char* name;
    unsigned int partCount;
    HUIMeterPartAssign parts[HUI_METER_PARTS];
};

struct HUILcdAssign {
    const char* name;
    unsigned short lcdNo;
};

// Eight slots in registration order; a slot with a null array or a count of
// 0 is skipped.
struct HUIElementsAssign {
    const HUILedAssign* leds;
    unsigned int ledCount;
    const HUIOldMeterAssign* oldMeters;
    unsigned int oldMeterCount;
    const HUISwitchAssign* switches;
    unsigned int switchCount;
    const HUIEncoderAssign* encoders;
    unsigned int encoderCount;
    const HUIFaderAssign* faders;
    unsigned int faderCount;
    const HUITouchPanelAssign* touchPanels;
    unsigned int touchPanelCount;
    const HUIMeterAssign* meters;
    unsigned int meterCount;
    const HUILcdAssign* lcds;
    unsigned int lcdCount;
};

// The fader board of "PNFD", the one this console registers.
extern const HUIElementsAssign gPNFD_Assign;
// Boards of other panel layouts, kept with their tables.
extern const HUIElementsAssign gPNFD8_Assign;
extern const HUIElementsAssign gPNCOM_Assign;
extern const HUIElementsAssign gPLCOM_Assign;

}  // namespace ORVANE

#endif
