// Element names of the panel boards as the debug commands and the
// self-diagnosis address them: each is used under a sub-CPU prefix
// ("PNFD/"). The PNCOM tables name a board this console lacks; under "PNFD/"
// only the names that board shares with the PNFD board find an element.
#ifndef ORVANEHUI_DIAGNOSTICS_ORVANEHUIPANELNAMES_H
#define ORVANEHUI_DIAGNOSTICS_ORVANEHUIPANELNAMES_H

namespace ORVANE {

enum : unsigned int {
    PNCOM_SWITCH_COUNT = 48,
    PNCOM_ENCODER_COUNT = 9,
    PNCOM_LED_COUNT = 141,
    PNCOM_METER_LED_COUNT = 39,
    PNFD_LED_COUNT = 40,
    PNFD_FADER_COUNT = 9,
};

extern const char* const OrvaneSwitchTable_PNCOM[PNCOM_SWITCH_COUNT];
extern const char* const OrvaneEncoderTable_PNCOM[PNCOM_ENCODER_COUNT];
extern const char* const OrvaneFaderTable_PNCOM[1];
// The key names first, then the meter and level LEDs; a null entry ends it.
extern const char* const OrvaneLedTable_PNCOM[PNCOM_LED_COUNT + 1];
extern const char* const OrvaneLedTable_MeterPNCOM[PNCOM_METER_LED_COUNT + 1];

// The PNFD board: its 40 LEDs, which are also its 40 keys.
extern const char* const OrvaneLedTable_PNFD[PNFD_LED_COUNT];
extern const char* const (&OrvaneSwitchTable_PNFD)[PNFD_LED_COUNT];
extern const char* const OrvaneEncoderTable_PNFD[2];  // a null entry ends it
extern const char* const OrvaneFaderTable_PNFD[PNFD_FADER_COUNT];
// The keys that reach the GUI as user keys.
extern const char* const OrvaneSwitchTable_USERKEY[10];

}  // namespace ORVANE

#endif
