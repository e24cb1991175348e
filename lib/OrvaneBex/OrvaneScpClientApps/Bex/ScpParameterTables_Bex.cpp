// The I/O rack family's static tables: its parameters, the items a newer
// parameter set renames, the associate parameter and command tables and the
// set tables that choose among them by model and version.
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameterList_Bex.h"

namespace ORVANE {

namespace {

// The item macro below puts this name in front of its type, ui and access arguments, so a table
// row can give bare enumerators such as TYPE_FREQ or ACCESS_RW.
typedef SCP::ScpAddressAttrib BexAttrib;

}  // namespace

// Builds one ParamItem from a table row. The casts to int pick the same KVariant constructor for
// each limit and keep the sign of a lower limit such as -6. The two literal 1 fields are the same
// for each row, so an item that needs another value there can't use this macro.
#define BEX_ITEM(address, id, xnum, flagA, flagB, min, max, def, unit, type, ui, access, actions)             \
    {address, id, xnum, 1, flagA, flagB, KVariant((int)(min)), KVariant((int)(max)), KVariant((int)(def)), unit, \
     BexAttrib::type, BexAttrib::ui, BexAttrib::access, 1, actions}

// The second column repeats the row's position, which ScpParameter_Bex uses as the index into its
// caches. A new row must not shift the others, because the subset tables name rows 0, 3 and 11 by
// number. The third column is the element count, for instance 4 for an IP address whose elements
// run from 0 to 255. The last column is the mask that isSupportAction tests. HAAvailability
// defaults to 1, so isHAAvailable allows writes to the input channels until a 0 is received.
const ParamItem ScpParameterList_Bex::m_oParamItem[ADDRESS_NUM] = {
    BEX_ITEM(L"IO:Current/InCh/48VOn", 0, 32, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_UNLATCHSW, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/InCh/HPFOn", 1, 32, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_UNLATCHSW, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/InCh/HPFFreq", 2, 32, 1, 0, 200, 6000, 800, "", TYPE_FREQ, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/InCh/HAGain", 3, 32, 1, 0, -6, 66, 0, "dB", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/InCh/GainCompOn", 4, 32, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_UNLATCHSW, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/InCh/CompGain", 5, 32, 1, 0, -6, 66, 0, "dB", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/Dev/MuteOn", 6, 1, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_LATCHSW, ACCESS_RW, 3),
    BEX_ITEM(L"IO:NextBoot/Dev/IPSelectMode", 7, 1, 0, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:NextBoot/Dev/IPAddress", 8, 4, 0, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:NextBoot/Dev/SubnetMask", 9, 4, 0, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:NextBoot/Dev/DefaultGateway", 10, 4, 0, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3),
    BEX_ITEM(L"IO:Current/Dev/48VMasterOn", 11, 1, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_LATCHSW, ACCESS_R, 3),
    BEX_ITEM(L"IO:Current/Dev/SystemStatus", 12, 1, 1, 0, 0, 11, 0, "", TYPE_INTEGER, UI_ANY, ACCESS_R, 2),
    BEX_ITEM(L"IO:Current/Dev/SyncStatus", 13, 1, 1, 0, 0, 12, 0, "", TYPE_INTEGER, UI_ANY, ACCESS_R, 2),
    BEX_ITEM(L"IO:Current/Dev/ExecMode", 14, 1, 1, 0, 0, 2, 0, "", TYPE_INTEGER, UI_ANY, ACCESS_R, 2),
    BEX_ITEM(L"IO:Current/Dev/IPSelectMode", 15, 1, 1, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 2),
    BEX_ITEM(L"IO:Current/Dev/IPAddress", 16, 4, 1, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 2),
    BEX_ITEM(L"IO:Current/Dev/SubnetMask", 17, 4, 1, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 2),
    BEX_ITEM(L"IO:Current/Dev/DefaultGateway", 18, 4, 1, 0, 0, 255, 0, "", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 2),
    BEX_ITEM(L"IO:Event/Dev/Identify", 19, 1, 0, 0, 0, 1, 0, "", TYPE_INTEGER, UI_ANY, ACCESS_W, 3),
    BEX_ITEM(L"IO:Event/InCh/Identify", 20, 32, 0, 0, 0, 1, 0, "", TYPE_INTEGER, UI_ANY, ACCESS_W, 3),
    BEX_ITEM(L"IO:Event/OutCh/Identify", 21, 24, 0, 0, 0, 1, 0, "", TYPE_INTEGER, UI_ANY, ACCESS_W, 3),
    BEX_ITEM(L"IO:Current/InCh/ErrorStatus", 22, 32, 1, 1, 0, 0, 0, "", TYPE_STRING, UI_ANY, ACCESS_R, 2),
    BEX_ITEM(L"IO:Current/OutCh/ErrorStatus", 23, 32, 1, 1, 0, 0, 0, "", TYPE_STRING, UI_ANY, ACCESS_R, 2),
    BEX_ITEM(L"IO:Current/Dev/ErrorStatus", 24, 1, 1, 1, 0, 0, 0, "", TYPE_STRING, UI_ANY, ACCESS_R, 2),
    BEX_ITEM(L"IO:Current/PortToPort/HAAvailability", 25, 32, 1, 0, 0, 1, 1, "", TYPE_INTEGER, UI_ANY, ACCESS_R, 2),
};

// Stands in for 48VMasterOn at index 11. The action mask changes along with the address, from 3 to
// 2, so isSupportAction(11, 1) turns false once the list returns this item.
const ParamItem ScpParameterList_Bex::m_oParamItemActive48V =
    BEX_ITEM(L"IO:Current/Dev/48VActiveOn", 11, 1, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_LATCHSW, ACCESS_R, 2);
// Apart from the address this equals row 0, element count included, so the cache arrays built for
// index 0 still fit after the switch.
const ParamItem ScpParameterList_Bex::m_oParamItemPortToPort48V =
    BEX_ITEM(L"IO:Current/PortToPort/48VOn", 0, 32, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_UNLATCHSW, ACCESS_RW, 3);
// Repeats the limits of row 3. A change there has to be made here too, because setValue works with
// the limits of whichever item the list returns.
const ParamItem ScpParameterList_Bex::m_oParamItemPortToPortHAGain =
    BEX_ITEM(L"IO:Current/PortToPort/HAGain", 3, 32, 1, 0, -6, 66, 0, "dB", TYPE_INTEGER, UI_KNOB, ACCESS_RW, 3);
const ParamItem ScpParameterList_Bex::m_oParamItemActive48V2 =
    BEX_ITEM(L"IO:Current/Dev/48VActiveOn", 11, 1, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_LATCHSW, ACCESS_R, 2);
// The C3 models use this address for index 11 at IO 1.1.0 and go over to 48VActiveOn at IO 1.1.1.
const ParamItem ScpParameterList_Bex::m_oParamItemLeader48V =
    BEX_ITEM(L"IO:Current/Dev/48VLeaderOn", 11, 1, 1, 0, 0, 1, 0, "", TYPE_INTEGER, UI_LATCHSW, ACCESS_R, 2);

#undef BEX_ITEM

// Each entry pairs an index of m_oParamItem with the item that replaces it. The array sizes are
// repeated by hand as counts in m_oModelParamSubsetTable, so both must change together.
const ParamItemSubset ScpParameterList_Bex::m_oParamItemSubsetIO110[1] = {{11, &m_oParamItemActive48V}};
// These three renames match the addresses in m_oAssociateParam32M.
const ParamItemSubset ScpParameterList_Bex::m_oParamItemSubsetMIXER130IO110[3] = {
    {0, &m_oParamItemPortToPort48V}, {3, &m_oParamItemPortToPortHAGain}, {11, &m_oParamItemActive48V2}};
const ParamItemSubset ScpParameterList_Bex::m_oParamItemSubsetIO110BexC3[1] = {{11, &m_oParamItemLeader48V}};

// Each row names a model and two version keys with the renames that belong to them; nullptr with
// count 0 stands for no renames. For RV8 the entry keyed on MIXER 1.3.0 renames index 11 alone,
// while the one keyed on IO 1.1.0 renames indexes 0 and 3 as well.
const ScpParameterList_Bex::ModelParamSubset ScpParameterList_Bex::m_oModelParamSubsetTable[4] = {
    {"", {{"IO", 0, 0, 0}, nullptr, 0}, {{"IO", 1, 1, 0}, m_oParamItemSubsetIO110, 1}},
    {"Bex2412-C3", {{"IO", 1, 1, 0}, m_oParamItemSubsetIO110BexC3, 1}, {{"IO", 1, 1, 1}, m_oParamItemSubsetIO110, 1}},
    {"Bex4840-C3", {{"IO", 1, 1, 0}, m_oParamItemSubsetIO110BexC3, 1}, {{"IO", 1, 1, 1}, m_oParamItemSubsetIO110, 1}},
    {"RV8", {{"MIXER", 1, 3, 0}, m_oParamItemSubsetIO110, 1}, {{"IO", 1, 1, 0}, m_oParamItemSubsetMIXER130IO110, 3}},
};

// The rows after the per-input-channel ones are the same in every table but
// for row 11, the 48 V state of the device.
#define BEX_DEV_ROWS(row11)                                                                                  \
    {"IO:Current/Dev/MuteOn", 1, 1}, {"IO:NextBoot/Dev/IPSelectMode", 1, 1}, {"IO:NextBoot/Dev/IPAddress", 4, 1}, \
        {"IO:NextBoot/Dev/SubnetMask", 4, 1}, {"IO:NextBoot/Dev/DefaultGateway", 4, 1}, {row11, 1, 1},          \
        {"IO:Current/Dev/SystemStatus", 1, 1}, {"IO:Current/Dev/SyncStatus", 1, 1},                           \
        {"IO:Current/Dev/ExecMode", 1, 1}, {"IO:Current/Dev/IPSelectMode", 1, 1},                              \
        {"IO:Current/Dev/IPAddress", 4, 1}, {"IO:Current/Dev/SubnetMask", 4, 1},                               \
        {"IO:Current/Dev/DefaultGateway", 4, 1}
// n is the channel count and becomes the element count of each row. Parameter row r goes with
// command row r + 2, so a row added here needs its partner in BEX_INPUT_COMMANDS.
#define BEX_INPUT_ROWS(n)                                                                                   \
    {"IO:Current/InCh/48VOn", n, 1}, {"IO:Current/InCh/HPFOn", n, 1}, {"IO:Current/InCh/HPFFreq", n, 1},      \
        {"IO:Current/InCh/HAGain", n, 1}, {"IO:Current/InCh/GainCompOn", n, 1}, {"IO:Current/InCh/CompGain", n, 1}

// The 19 rows are 6 input rows and 13 device rows. The Identify, ErrorStatus and HAAvailability
// addresses aren't listed, so this table doesn't request them.
const T_ASSOCIATE_PARAMS ScpParameterList_Bex::m_oAssociateParam32[19] = {
    BEX_INPUT_ROWS(32), BEX_DEV_ROWS("IO:Current/Dev/48VMasterOn")};
// Differs from m_oAssociateParam32 only in the name used for index 11, which has to agree with the
// item that the rename tables put there.
const T_ASSOCIATE_PARAMS ScpParameterList_Bex::m_oAssociateParam32A[19] = {
    BEX_INPUT_ROWS(32), BEX_DEV_ROWS("IO:Current/Dev/48VActiveOn")};
const T_ASSOCIATE_PARAMS ScpParameterList_Bex::m_oAssociateParam32L[19] = {
    BEX_INPUT_ROWS(32), BEX_DEV_ROWS("IO:Current/Dev/48VLeaderOn")};
// Written out in full because two input rows carry PortToPort names and HAAvailability is added,
// which gives 7 + 13 = 20 rows. HAAvailability comes first, so its 32 GETs stand ahead of those
// for 48 V and gain.
const T_ASSOCIATE_PARAMS ScpParameterList_Bex::m_oAssociateParam32M[20] = {
    {"IO:Current/PortToPort/HAAvailability", 32, 1},
    {"IO:Current/PortToPort/48VOn", 32, 1},
    {"IO:Current/InCh/HPFOn", 32, 1},
    {"IO:Current/InCh/HPFFreq", 32, 1},
    {"IO:Current/PortToPort/HAGain", 32, 1},
    {"IO:Current/InCh/GainCompOn", 32, 1},
    {"IO:Current/InCh/CompGain", 32, 1},
    BEX_DEV_ROWS("IO:Current/Dev/48VActiveOn")};
const T_ASSOCIATE_PARAMS ScpParameterList_Bex::m_oAssociateParam64[19] = {
    BEX_INPUT_ROWS(64), BEX_DEV_ROWS("IO:Current/Dev/48VMasterOn")};
const T_ASSOCIATE_PARAMS ScpParameterList_Bex::m_oAssociateParam64A[19] = {
    BEX_INPUT_ROWS(64), BEX_DEV_ROWS("IO:Current/Dev/48VActiveOn")};

#undef BEX_INPUT_ROWS
#undef BEX_DEV_ROWS

// One PRMNUM, a PRMINFO per parameter row, then a GET per element of each row.
#define BEX_DEV_COMMANDS {3, 1}, {3, 1}, {3, 4}, {3, 4}, {3, 4}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 4}, {3, 4}, {3, 4}
// The second number is how many commands a row stands for; getCommandNum adds these up.
#define BEX_INPUT_COMMANDS(n) {3, n}, {3, n}, {3, n}, {3, n}, {3, n}, {3, n}

// This comes to 1 + 19 + 6 * 32 + 31 = 243 commands, the 31 being the elements of the 13 device
// rows. The 19 must equal the row count of the matching parameter table.
const T_ASSOCIATE_ITEMS ScpParameterList_Bex::m_oAssociateCommand32[21] = {
    {8, 1}, {9, 19}, BEX_INPUT_COMMANDS(32), BEX_DEV_COMMANDS};
const T_ASSOCIATE_ITEMS ScpParameterList_Bex::m_oAssociateCommand32A[21] = {
    {8, 1}, {9, 19}, BEX_INPUT_COMMANDS(32), BEX_DEV_COMMANDS};
const T_ASSOCIATE_ITEMS ScpParameterList_Bex::m_oAssociateCommand32L[21] = {
    {8, 1}, {9, 19}, BEX_INPUT_COMMANDS(32), BEX_DEV_COMMANDS};
// The extra {3, 32} belongs to HAAvailability and stands ahead of the input rows as it does in
// m_oAssociateParam32M. The total is 1 + 20 + 32 + 192 + 31 = 276.
const T_ASSOCIATE_ITEMS ScpParameterList_Bex::m_oAssociateCommand32M[22] = {
    {8, 1}, {9, 20}, {3, 32}, BEX_INPUT_COMMANDS(32), BEX_DEV_COMMANDS};
// With 64 channels the input part doubles to 384, for a total of 1 + 19 + 384 + 31 = 435.
const T_ASSOCIATE_ITEMS ScpParameterList_Bex::m_oAssociateCommand64[21] = {
    {8, 1}, {9, 19}, BEX_INPUT_COMMANDS(64), BEX_DEV_COMMANDS};
const T_ASSOCIATE_ITEMS ScpParameterList_Bex::m_oAssociateCommand64A[21] = {
    {8, 1}, {9, 19}, BEX_INPUT_COMMANDS(64), BEX_DEV_COMMANDS};

#undef BEX_INPUT_COMMANDS
#undef BEX_DEV_COMMANDS

// Each entry holds a version key, a parameter table and its row count. The command set tables
// below list the same keys in the same order and must stay in step: a 19-row parameter table goes
// with a 21-row command table.
const ScpParameterList_Bex::ParamSetItem ScpParameterList_Bex::m_oParamSetTable32_IO[2] = {
    {{"", 0, 0, 0}, m_oAssociateParam32, 19}, {{"IO", 1, 1, 0}, m_oAssociateParam32A, 19}};
const ScpParameterList_Bex::ParamSetItem ScpParameterList_Bex::m_oParamSetTable32_MIXERIO[2] = {
    {{"MIXER", 1, 3, 0}, m_oAssociateParam32A, 19}, {{"IO", 1, 1, 0}, m_oAssociateParam32M, 20}};
// The change of name at IO 1.1.1 is the same switch point as in m_oModelParamSubsetTable.
const ScpParameterList_Bex::ParamSetItem ScpParameterList_Bex::m_oParamSetTable32_BexC3[2] = {
    {{"", 0, 0, 0}, m_oAssociateParam32L, 19}, {{"IO", 1, 1, 1}, m_oAssociateParam32A, 19}};
const ScpParameterList_Bex::ParamSetItem ScpParameterList_Bex::m_oParamSetTable64_IO[2] = {
    {{"", 0, 0, 0}, m_oAssociateParam64, 19}, {{"IO", 1, 1, 0}, m_oAssociateParam64A, 19}};

const ScpParameterList_Bex::CommandSetItem ScpParameterList_Bex::m_oCommandSetTable32_IO[2] = {
    {{"", 0, 0, 0}, m_oAssociateCommand32, 21}, {{"IO", 1, 1, 0}, m_oAssociateCommand32A, 21}};
const ScpParameterList_Bex::CommandSetItem ScpParameterList_Bex::m_oCommandSetTable32_MIXERIO[2] = {
    {{"MIXER", 1, 3, 0}, m_oAssociateCommand32A, 21}, {{"IO", 1, 1, 0}, m_oAssociateCommand32M, 22}};
const ScpParameterList_Bex::CommandSetItem ScpParameterList_Bex::m_oCommandSetTable32_BexC3[2] = {
    {{"", 0, 0, 0}, m_oAssociateCommand32L, 21}, {{"IO", 1, 1, 1}, m_oAssociateCommand32A, 21}};
const ScpParameterList_Bex::CommandSetItem ScpParameterList_Bex::m_oCommandSetTable64_IO[2] = {
    {{"", 0, 0, 0}, m_oAssociateCommand64, 21}, {{"IO", 1, 1, 0}, m_oAssociateCommand64A, 21}};

// Both C3 models share one set table. m_oModelCommandSetTable repeats these names, so a model
// added here needs a row there too, or its parameters and commands could come from tables that
// don't match.
const ScpParameterList_Bex::ModelParamSet ScpParameterList_Bex::m_oModelParamSetTable[3] = {
    {"Bex2412-C3", m_oParamSetTable32_BexC3, 2},
    {"Bex4840-C3", m_oParamSetTable32_BexC3, 2},
    {"RV8", m_oParamSetTable32_MIXERIO, 2},
};
const ScpParameterList_Bex::ModelCommandSet ScpParameterList_Bex::m_oModelCommandSetTable[3] = {
    {"Bex2412-C3", m_oCommandSetTable32_BexC3, 2},
    {"Bex4840-C3", m_oCommandSetTable32_BexC3, 2},
    {"RV8", m_oCommandSetTable32_MIXERIO, 2},
};

}  // namespace ORVANE
