#include "OrvaneCore/OrvaneMMSConfig.h"

namespace ORVANE {

namespace {

#define ORVANE_ROOT(name) \
    const MMSRootConfig kRoot##name[] = {{#name, "mms_" #name ".xml"}};
ORVANE_ROOT(Mixing)
ORVANE_ROOT(Processing)
ORVANE_ROOT(FX)
ORVANE_ROOT(Setup)
ORVANE_ROOT(StaticSetup)
ORVANE_ROOT(Security)
ORVANE_ROOT(Volatile)
ORVANE_ROOT(Status)
ORVANE_ROOT(Calibration)
ORVANE_ROOT(Property)
ORVANE_ROOT(SceneList)
ORVANE_ROOT(SceneStatus)
ORVANE_ROOT(SceneInfo)
ORVANE_ROOT(PresetInfo)
ORVANE_ROOT(ProjectInfo)
ORVANE_ROOT(ConsoleSetup)
ORVANE_ROOT(Diagnostics)
ORVANE_ROOT(ConsoleStatus)
ORVANE_ROOT(Fading)
#undef ORVANE_ROOT

// What stays on each side of a link; every other "ConsoleSetup" parameter is
// exchanged.
const char* const kConsoleSetupLocal[] = {
    "Preference/Delay/Frame",
    "UserDefinedKeys/BankSelect",
    "UserDefinedKeys/Bank/Key/Function",
    "UserDefinedKeys/Bank/Key/Parameter1",
    "UserDefinedKeys/Bank/Key/Parameter2",
    "UserDefinedKeys/Bank/Key/Option",
    "UserDefinedKeys/Bank/Key/FileName",
    "UserDefinedKeys/Bank/Key/FileHash",
    "Tap/Interval",
    "FaderBank/MasterStrip/Source",
    "FaderBank/CustomBank/ChStrip/Source",
    "DAWRemote/DAWRemoteKeys/Enable",
};

#define ORVANE_FIELD(index, name, shortName, sync) \
    {index, #name, shortName, sync, kRoot##name, 1, MMS_FILTER_NONE, nullptr, 0}

const MMSConfig kConfig[] = {
    ORVANE_FIELD(0, Mixing, "MIX", 2),
    ORVANE_FIELD(1, Processing, "PRC", 2),
    ORVANE_FIELD(2, FX, "FX", 2),
    // A pass list without paths: no filter is built.
    {3, "Setup", "SUP", 2, kRootSetup, 1, MMS_FILTER_PASS_LISTED, nullptr, 0},
    ORVANE_FIELD(4, StaticSetup, "STA", 0),
    ORVANE_FIELD(5, Security, "SEC", 0),
    ORVANE_FIELD(6, Volatile, "VOL", 3),
    ORVANE_FIELD(7, Status, "STS", 3),
    ORVANE_FIELD(8, Calibration, "CAL", 0),
    ORVANE_FIELD(9, Property, "PRO", 1),
    ORVANE_FIELD(10, SceneList, "SCL", 2),
    ORVANE_FIELD(11, SceneStatus, "SCS", 3),
    ORVANE_FIELD(12, SceneInfo, "SCN", 0),
    ORVANE_FIELD(13, PresetInfo, "PST", 0),
    ORVANE_FIELD(14, ProjectInfo, "PRJ", 0),
    {15, "ConsoleSetup", "CST", 2, kRootConsoleSetup, 1, MMS_FILTER_BLOCK_LISTED, kConsoleSetupLocal,
     sizeof kConsoleSetupLocal / sizeof kConsoleSetupLocal[0]},
    ORVANE_FIELD(16, Diagnostics, "DIG", 0),
    ORVANE_FIELD(17, ConsoleStatus, "CSS", 0),
    ORVANE_FIELD(18, Fading, nullptr, 0),
};
#undef ORVANE_FIELD

const unsigned int kConfigNum = sizeof kConfig / sizeof kConfig[0];
static_assert(kConfigNum == 19, "one row per parameter field");

}  // namespace

unsigned int getMMSConfigNum() { return kConfigNum; }

const MMSConfig* getMMSConfig(unsigned int index) { return index < kConfigNum ? &kConfig[index] : nullptr; }

}  // namespace ORVANE
