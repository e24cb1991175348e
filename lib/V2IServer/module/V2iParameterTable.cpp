// The health parameter table: every value the device reports about itself,
// in address-index order. Built once at start-up, after the expression
// singletons it points at (same file, so the order is the definition order).
#include "V2IServer/UIExpressions/DefaultExpression.h"
#include "V2IServer/UIExpressions/EnumerateExpression.h"
#include "V2IServer/module/V2iParameterInfo.h"

namespace V2I {

namespace {

using UIExpressions::IUnknownExpression;
using RowType = V2iParameterDataBlock::EType;
using ScpType = SCP::ScpAddressAttrib::Type;

// Serves the rows whose value has no named states, text rows included. The table keeps raw
// pointers to these objects, so they must outlive it; since they are constructed before it in the
// same file, they are also destroyed after it.
UIExpressions::DefaultExpression v2iDefaultExpression(nullptr);
// Used by the two-state rows 18, 21, 36 and 50, which all run from 0 to 1.
UIExpressions::OnOffEnumExpression v2iOnOffExpression(nullptr);
// Used by row 52, whose range 0 to 255 is the widest of the enumerated rows.
UIExpressions::DanteClockSyncEnumExpression v2iDanteClockSyncExpression(nullptr);
// Used by row 53, with values 0 to 16.
UIExpressions::DanteClockMuteEnumExpression v2iDanteClockMuteExpression(nullptr);
// Used by row 16, which counts from 0 to 16.
UIExpressions::ExtensionCountEnumExpression v2iExtensionCountExpression(nullptr);
// Shared by the overall status in row 20 and each row built by faultRow, so the device summary and
// the single faults use the same 0 to 3 scale.
UIExpressions::FaultStatusEnumExpression v2iFaultStatusExpression(nullptr);
// Used by row 51, range 0 to 5 with default 3.
UIExpressions::LinkSpeedEnumExpression v2iLinkSpeedExpression(nullptr);
// Used by row 47, values 0 to 4.
UIExpressions::WCDIOSyncEnumExpression v2iWCDIOSyncExpression(nullptr);
// Used by row 22, values 0 to 2.
UIExpressions::WCMasterSyncEnumExpression v2iWCMasterSyncExpression(nullptr);

// The constants have the interface type because ParameterItem stores that type and the row helpers
// accept any expression through it. The pointers are const but the expressions are not, so all
// rows that name one share a single mutable object.
IUnknownExpression* const kDefaultExpr = &v2iDefaultExpression;
IUnknownExpression* const kOnOffExpr = &v2iOnOffExpression;
IUnknownExpression* const kDanteClockSyncExpr = &v2iDanteClockSyncExpression;
IUnknownExpression* const kDanteClockMuteExpr = &v2iDanteClockMuteExpression;
IUnknownExpression* const kExtensionCountExpr = &v2iExtensionCountExpression;
IUnknownExpression* const kFaultStatusExpr = &v2iFaultStatusExpression;
IUnknownExpression* const kLinkSpeedExpr = &v2iLinkSpeedExpression;
IUnknownExpression* const kWCDIOSyncExpr = &v2iWCDIOSyncExpression;
IUnknownExpression* const kWCMasterSyncExpr = &v2iWCMasterSyncExpression;

// 2^32 - 1, the top of the uint32_t range: a row with this maximum has no limit below that of its
// storage type.
constexpr unsigned kAnyUnsigned = 4294967295u;
// One past the last statistics rule: the rules are 0 to 37, so 38 means "belongs to no rule" and
// must not be used to index them. It has to move together with R2D_STATISTICS_INDEX_NUM, and so do
// the monitor rows below, which write 38 as a plain number.
constexpr uint32_t kNoStatistics = 38;
// Taken by the rows whose minimum is negative, such as temperatures, optical power and frequency
// offset.
constexpr RowType kRowInt = V2iParameterDataBlock::TYPE_INT32;
// Rows of this type have a minimum of 0 or more.
constexpr RowType kRowUInt = V2iParameterDataBlock::TYPE_UINT32;
// For this type minimum and maximum limit the length of the text, not a value.
constexpr RowType kRowString = V2iParameterDataBlock::TYPE_STRING;

// The four enumerations reported as their texts.
bool reportedAsText(uint32_t index) { return index == 22 || index == 47 || index == 52 || index == 53; }

// All row helpers end here, so this is the one place that sets what the rows have in common:
// read-only access and UI_ANY. The index must equal the row's position in the table; nothing here
// checks it. Hold method, index and statistics arrive as plain numbers and are cast without a
// range check, so a wrong number compiles and ends up in the row.
ParameterItem tableRow(uint32_t index, const wchar_t* address, uint32_t id, uint32_t rows, uint32_t columns,
                       IUnknownExpression* expression, uint32_t hold, RowType type, const KVariant& minimum,
                       const KVariant& maximum, const KVariant& defaultValue, const char* unit, uint32_t scale,
                       uint32_t category, uint32_t flags, uint32_t statistics, uint32_t historyColumns) {
    // Rows 22, 47, 52 and 53 are stored as unsigned integers but announced as strings, so here
    // scpType and dataType differ on purpose. The other enumerated rows stay integers on both
    // sides: row 51 has its own expression, yet is announced as TYPE_INTEGER.
    const ScpType scpType = (type == kRowString || reportedAsText(index)) ? SCP::ScpAddressAttrib::TYPE_STRING
                                                                          : SCP::ScpAddressAttrib::TYPE_INTEGER;
    // The initialisers are matched to the fields of ParameterItem by position. Several neighbours
    // share the type uint32_t, for example id, rows and columns, so swapping two of them compiles
    // without an error. A new field in the struct needs its value at the same place here. The
    // casts are required because an integer does not convert to an enumeration implicitly.
    return ParameterItem{address,
                         id,
                         rows,
                         columns,
                         expression,
                         (EHoldMethod)hold,
                         type,
                         minimum,
                         maximum,
                         defaultValue,
                         unit,
                         scpType,
                         SCP::ScpAddressAttrib::UI_ANY,
                         SCP::ScpAddressAttrib::ACCESS_R,
                         scale,
                         (ER2dAddressIndex)index,
                         category,
                         flags,
                         (ER2dStatisticsIndex)statistics,
                         historyColumns};
}

// Builds the default of each string row, so that the profile texts, "normal", "0" and the
// statistics time stamp are all made with the same length argument.
KVariant rowText(const char* t) { return KVariant(t, 1023); }

// The size counts the terminator: a dotted IPv4 address has at most 15 characters and gets 16, a
// MAC address written with separators has 17 and gets 18. Columns follows the default text in the
// parameter list, so the two-column rows 14 and 15 must pass a default as well. The numeric
// profile rows 11 and 16 call tableRow directly, because this helper fixes the type to string.
ParameterItem profileText(uint32_t index, const wchar_t* address, uint32_t id, int size, const char* def = "",
                          uint32_t columns = 1) {
    // A profile entry is a fixed fact about the device, so it has no hold method, no statistics
    // rule and no sensor history columns.
    return tableRow(index, address, id, 1, columns, kDefaultExpr, HOLD_NONE, kRowString, KVariant(0), KVariant(size),
                    rowText(def), "", 1, CATEGORY_PROFILE, FUNCTION_PROFILE, kNoStatistics, 0);
}

// Type, range and expression are left to the caller because this group mixes numbers and texts.
// For a text the range is a length: row 19 allows 7 to 12, and its default "normal" takes 6
// characters plus the terminator, which is just the minimum of 7. Each status is a single cell.
ParameterItem statusRow(uint32_t index, const wchar_t* address, uint32_t id, RowType type, const KVariant& minimum,
                        const KVariant& maximum, const KVariant& def, const char* unit, IUnknownExpression* e) {
    // The scale is fixed at 1, so stored and shown values agree: the default 96000 of row 23 reads
    // as 96000 Hz.
    return tableRow(index, address, id, 1, 1, e, HOLD_NONE, type, minimum, maximum, def, unit, 1,
                    CATEGORY_DEVICE_STATUS, FUNCTION_DEVICE_STATUS, kNoStatistics, 0);
}

// Hold, flags, statistics and scale come as bare numbers. Row 27 passes 2, 0x54, 6, 100: HOLD_MAX;
// statistics, sensor history and monitor (0x40 + 0x10 + 0x04); rule 6, which row 128 also names;
// and hundredths, so -3000 to 10000 means -30.00 to 100.00. Flags of 0 mark a row that keeps its
// place but is not provided. Triple holds need three columns, as in row 30. A row with its own
// expression must spell out columns and history first.
ParameterItem monitorRow(uint32_t index, const wchar_t* address, uint32_t id, RowType type, const KVariant& minimum,
                         const KVariant& maximum, int def, const char* unit, uint32_t hold, uint32_t flags,
                         uint32_t statistics, uint32_t scale, uint32_t columns = 1, uint32_t history = 1,
                         IUnknownExpression* e = kDefaultExpr) {
    // The default arrives as a plain int in stored units, before scaling: with scale 100, the 2500
    // of row 27 stands for 25.00. Several readings of one parameter go into columns, since rows is
    // fixed at 1.
    return tableRow(index, address, id, 1, columns, e, hold, type, minimum, maximum, KVariant(def), unit, scale,
                    CATEGORY_MONITOR, flags, statistics, history);
}

// Flags 0x28 combine the fault value (0x08) with the fault history (0x20); the default 0 leaves
// the fault in the table but not provided. Rows and columns come last, so a fault with several
// cells must also pass flags and statistics: row 95 gives 0, kNoStatistics, 43, 1, the same 43
// rows as its odometer in row 151. Rows 68 and 119 share rule 11, and so does the two-column
// counter in row 134.
ParameterItem faultRow(uint32_t index, const wchar_t* address, uint32_t id, uint32_t flags = 0,
                       uint32_t statistics = kNoStatistics, uint32_t rows = 1, uint32_t columns = 1) {
    // The range 0 to 3 and the expression match those of row 20, so a fault status can be compared
    // with the device status directly. The default 0 is the lowest of the four.
    return tableRow(index, address, id, rows, columns, kFaultStatusExpr, HOLD_NONE, kRowUInt, KVariant(0), KVariant(3),
                    KVariant(0), "", 1, CATEGORY_FAULT, flags, statistics, 0);
}

// Holds the places 111 to 118. Without these rows, 119 and 120 would move down by eight and no
// longer sit at their own index. The address is empty, so code that looks up or lists addresses
// has to expect rows without one.
ParameterItem reservedFaultRow(uint32_t index) {
    // The id continues the run of the fault group: 111 gives 30047 and 118 gives 30054, between
    // 30046 of row 110 and 30055 of row 119. Flags of 0 and kNoStatistics keep the row out of
    // every function.
    return tableRow(index, L"", 30047 + (index - 111), 1, 1, kDefaultExpr, HOLD_NONE, kRowUInt, KVariant(0),
                    KVariant(3), KVariant(0), "", 1, CATEGORY_FAULT, 0, kNoStatistics, 0);
}

// Counters start at 0, and the maximum tells how far each may count: 255, 65535 or the full 32
// bits. Distributions use one column per class, while odometers of several parts use one row per
// part, as with the 9 of row 148. Ids cannot be computed from the index by one formula: row 125
// has id 0, so row 124 is 40004 and row 126 is 40005.
ParameterItem statisticsRow(uint32_t index, const wchar_t* address, uint32_t id, uint32_t rows, uint32_t columns,
                            const KVariant& maximum, const char* unit, uint32_t flags, uint32_t statistics,
                            uint32_t scale = 1) {
    // Only the peak voltages in rows 132 and 135 pass a scale other than 1: there 30000 at scale
    // 100 means 300.00 V.
    return tableRow(index, address, id, rows, columns, kDefaultExpr, HOLD_NONE, kRowUInt, KVariant(0), maximum,
                    KVariant(0), unit, scale, CATEGORY_STATISTICS, flags, statistics, 0);
}

// For the two time stamps, rows 143 and 145. The size of 100 agrees with the element size their
// entries have in the statistics export table, so both must change together.
ParameterItem statisticsText(uint32_t index, const wchar_t* address, uint32_t id, uint32_t statistics) {
    // The default is a date and time in the basic ISO 8601 form, midnight on 1 January 1958. It
    // takes 15 characters plus the terminator, well within the 100.
    return tableRow(index, address, id, 1, 1, kDefaultExpr, HOLD_NONE, kRowString, KVariant(0), KVariant(100),
                    rowText("19580101T000000"), "", 1, CATEGORY_STATISTICS, 0, statistics, 0);
}

// Must stay above the table: the rows copy this object while they are being built, and it has a
// value only once its own constructor has run.
const KVariant kU32Max(kAnyUnsigned);

}  // namespace

// The first argument of each row repeats its position, so a row inserted in the middle shifts all
// later ones. The bare indices in reportedAsText, in reservedFaultRow and in the statistics export
// table would then need changing too. Too many rows fail to compile, but too few leave empty rows
// at the end without an error. Ids start a new range per category: 1, 10001, 20001, 30001 and
// 40001. Static constructors in other files cannot rely on the table being filled yet.
const ParameterItem V2iParameterInfo::V2I_PARAM_SPEC_TABLE[kParameterItemNum] = {
    // Profile
    profileText(0, L"V2I:Profile/Manufacturer", 1, 100, "Velmor"),
    profileText(1, L"V2I:Profile/ProductName", 2, 17, "RV8"),
    profileText(2, L"V2I:Profile/SerialNo", 3, 100),
    profileText(3, L"V2I:Profile/MacAddress", 4, 18),
    profileText(4, L"V2I:Profile/IPAddress", 5, 16),
    profileText(5, L"V2I:Profile/DeviceName", 6, 33),
    profileText(6, L"V2I:Profile/DeviceID", 7, 33),
    profileText(7, L"V2I:Profile/Version/Firmware", 8, 100),
    profileText(8, L"V2I:Profile/UniqueID", 9, 100),
    profileText(9, L"V2I:Profile/Version/Data", 10, 100),
    profileText(10, L"V2I.DANTE:Profile/Module", 11, 100),
    tableRow(11, L"V2I.DANTE:Profile/Capability", 12, 1, 1, kDefaultExpr, HOLD_NONE, kRowUInt, KVariant(0), kU32Max,
             KVariant(0), "", 1, CATEGORY_PROFILE, FUNCTION_PROFILE, kNoStatistics, 0),
    profileText(12, L"V2I.DANTE:Profile/Version/Firmware", 13, 100),
    profileText(13, L"V2I.DANTE:Profile/DeviceName", 14, 33),
    profileText(14, L"V2I.DANTE:Profile/MacAddress", 15, 18, "", 2),
    profileText(15, L"V2I.DANTE:Profile/IPAddress", 16, 16, "", 2),
    tableRow(16, L"V2I:Profile/Extension/Count", 17, 1, 1, kExtensionCountExpr, HOLD_NONE, kRowUInt, KVariant(0),
             KVariant(16), KVariant(0), "", 1, CATEGORY_PROFILE, FUNCTION_PROFILE, kNoStatistics, 0),
    profileText(17, L"V2I:Profile/Extension/Value", 18, 65),
    // Device status
    statusRow(18, L"V2I:DevStatus/Power", 10001, kRowUInt, KVariant(0), KVariant(1), KVariant(0), "", kOnOffExpr),
    statusRow(19, L"V2I:DevStatus/RunMode", 10002, kRowString, KVariant(7), KVariant(12), rowText("normal"), "",
              kDefaultExpr),
    statusRow(20, L"V2I:DevStatus/Fault", 10003, kRowUInt, KVariant(0), KVariant(3), KVariant(0), "", kFaultStatusExpr),
    statusRow(21, L"V2I:DevStatus/Muted", 10004, kRowUInt, KVariant(0), KVariant(1), KVariant(0), "", kOnOffExpr),
    statusRow(22, L"V2I:DevStatus/WC/Master/Sync", 10005, kRowUInt, KVariant(0), KVariant(2), KVariant(0), "",
              kWCMasterSyncExpr),
    statusRow(23, L"V2I:DevStatus/WC/Master/Fs", 10006, kRowUInt, KVariant(20900), KVariant(4032000), KVariant(96000),
              "Hz", kDefaultExpr),
    statusRow(24, L"V2I:DevStatus/SceneNo", 10007, kRowString, KVariant(0), KVariant(100), rowText("0"), "",
              kDefaultExpr),
    statusRow(25, L"V2I:DevStatus/HistoryUUID/Fault", 10008, kRowUInt, KVariant(0), kU32Max, KVariant(0), "",
              kDefaultExpr),
    statusRow(26, L"V2I:DevStatus/HistoryUUID/Meas", 10009, kRowUInt, KVariant(0), kU32Max, KVariant(0), "",
              kDefaultExpr),
    // Monitor
    monitorRow(27, L"V2I:Mon/IntTemp", 20001, kRowInt, KVariant(-3000), KVariant(10000), 2500, "", 2, 0x54, 6, 100),
    monitorRow(28, L"V2I:Mon/Env/Temp", 20002, kRowInt, KVariant(-3000), KVariant(10000), 2500, "", 2, 0, 7, 100),
    monitorRow(29, L"V2I:Mon/Env/Humidity", 20003, kRowUInt, KVariant(0), KVariant(100), 0, "%", 2, 0, 8, 1),
    monitorRow(30, L"V2I:Mon/PS/In/Volt", 20004, kRowUInt, KVariant(0), KVariant(30000), 0, "V", 5, 0, 10, 100, 3, 2),
    monitorRow(31, L"V2I.AMP:Mon/PS/In/Curr", 20005, kRowUInt, KVariant(0), KVariant(10000), 0, "A", 5, 0, 38, 100, 3,
               2),
    monitorRow(32, L"V2I:Mon/PS/Out/Volt", 20006, kRowUInt, KVariant(0), KVariant(30000), 0, "V", 2, 0, 12, 100),
    monitorRow(33, L"V2I:Mon/PS/Temp", 20007, kRowInt, KVariant(-3000), KVariant(20000), 2500, "", 2, 0, 9, 100),
    monitorRow(34, L"V2I:Mon/FAN/Speed", 20008, kRowUInt, KVariant(0), KVariant(100), 0, "%", 2, 0, 17, 1),
    monitorRow(35, L"V2I:Mon/Battery", 20009, kRowUInt, KVariant(0), KVariant(100), 0, "%", 1, 0x04, 38, 1),
    monitorRow(36, L"V2I:Mon/Eth/Link", 20010, kRowUInt, KVariant(0), KVariant(1), 0, "", 1, 0x04, 38, 1, 1, 1,
               kOnOffExpr),
    monitorRow(37, L"V2I:Mon/Eth/LinkSpeed", 20011, kRowUInt, KVariant(1), KVariant(5), 3, "Mbps", 1, 0x04, 38, 1),
    monitorRow(38, L"V2I:Mon/Eth/BER", 20012, kRowInt, KVariant(-32), KVariant(0), 0, "", 2, 0, 38, 1),
    monitorRow(39, L"V2I:Mon/Eth/Broadcast", 20013, kRowUInt, KVariant(0), KVariant(1000000000), 0, "kbps", 2, 0, 38,
               1),
    monitorRow(40, L"V2I:Mon/Eth/Multicast", 20014, kRowUInt, KVariant(0), KVariant(1000000000), 0, "kbps", 2, 0, 38,
               1),
    monitorRow(41, L"V2I:Mon/Opt/BER", 20015, kRowInt, KVariant(-32), KVariant(0), 0, "", 2, 0, 38, 1),
    monitorRow(42, L"V2I:Mon/Opt/TxPower", 20016, kRowInt, KVariant(-6000), KVariant(2000), -6000, "dBm", 2, 0, 38,
               100),
    monitorRow(43, L"V2I:Mon/Opt/RxPower", 20017, kRowInt, KVariant(-6000), KVariant(2000), -6000, "dBm", 2, 0, 38,
               100),
    monitorRow(44, L"V2I:Mon/Opt/Temp", 20018, kRowInt, KVariant(-6000), KVariant(10000), 2500, "", 2, 0, 38, 100),
    monitorRow(45, L"V2I:Mon/Opt/Curr", 20019, kRowUInt, KVariant(0), KVariant(50000), 0, "mA", 2, 0, 38, 100),
    monitorRow(46, L"V2I:Mon/Opt/Volt", 20020, kRowUInt, KVariant(0), KVariant(500), 0, "V", 2, 0, 38, 100),
    monitorRow(47, L"V2I:Mon/WC/DIO/Sync", 20021, kRowUInt, KVariant(0), KVariant(4), 0, "", 1, 0x04, 38, 1, 1, 1,
               kWCDIOSyncExpr),
    monitorRow(48, L"V2I:Mon/CPULoad", 20022, kRowUInt, KVariant(0), KVariant(100), 0, "%", 2, 0, 19, 1),
    monitorRow(49, L"V2I:Mon/TaskLoad", 20023, kRowUInt, KVariant(0), KVariant(100), 0, "%", 2, 0, 38, 1),
    monitorRow(50, L"V2I.DANTE:Mon/Link", 20024, kRowUInt, KVariant(0), KVariant(1), 0, "", 1, 0, 38, 1, 2, 1,
               kOnOffExpr),
    monitorRow(51, L"V2I.DANTE:Mon/LinkSpeed", 20025, kRowUInt, KVariant(0), KVariant(5), 3, "Mbps", 1, 0, 38, 1, 2, 1,
               kLinkSpeedExpr),
    monitorRow(52, L"V2I.DANTE:Mon/Sync", 20026, kRowUInt, KVariant(0), KVariant(255), 0, "", 0, 0, 38, 1, 2, 1,
               kDanteClockSyncExpr),
    monitorRow(53, L"V2I.DANTE:Mon/ClockMute", 20027, kRowUInt, KVariant(0), KVariant(16), 0, "", 0, 0x44, 30, 1, 1, 1,
               kDanteClockMuteExpr),
    monitorRow(54, L"V2I.DANTE:Mon/FreqOffset", 20028, kRowInt, KVariant(-100), KVariant(100), 0, "ppm", 4, 0x54, 31,
               1),
    monitorRow(55, L"V2I.DANTE:Mon/TxBW", 20029, kRowUInt, KVariant(0), KVariant(1000000000), 0, "kbps", 2, 0, 38, 1,
               2),
    monitorRow(56, L"V2I.DANTE:Mon/RxBW", 20030, kRowUInt, KVariant(0), KVariant(1000000000), 0, "kbps", 2, 0, 38, 1,
               2),
    monitorRow(57, L"V2I.DANTE:Mon/MulticastBW", 20031, kRowUInt, KVariant(0), KVariant(1000000000), 0, "kbps", 2, 0,
               38, 1, 2),
    monitorRow(58, L"V2I.DANTE:Mon/RxLatency", 20032, kRowUInt, KVariant(0), KVariant(1000000000), 0, "nsec", 2, 0, 38,
               1),
    monitorRow(59, L"V2I.AMP:Mon/Amp/Temp", 20033, kRowInt, KVariant(-3000), KVariant(20000), 2500, "", 2, 0, 32, 100),
    monitorRow(60, L"V2I.AMP:Mon/Amp/OutVolt", 20034, kRowUInt, KVariant(0), KVariant(30000), 0, "V", 2, 0, 33, 100),
    monitorRow(61, L"V2I.AMP:Mon/Amp/OutCurr", 20035, kRowUInt, KVariant(0), KVariant(10000), 0, "A", 2, 0, 34, 100),
    monitorRow(62, L"V2I.AMP:Mon/Load/Imp", 20036, kRowInt, KVariant(-1), KVariant(1000000000), -1, "", 6, 0, 38, 100,
               3, 3),
    monitorRow(63, L"V2I.DANTE:Mon/Secondary", 20037, kRowUInt, KVariant(0), KVariant(1), 0, "", 0, 0, 38, 1),
    monitorRow(64, L"V2I:Mon/PS/Status", 20038, kRowUInt, KVariant(0), KVariant(1), 0, "", 0, 0, 38, 1),
    // Fault
    faultRow(65, L"V2I:Fault/IntTemp", 30001),
    faultRow(66, L"V2I:Fault/Env/Temp", 30002),
    faultRow(67, L"V2I:Fault/Env/Humidity", 30003),
    faultRow(68, L"V2I:Fault/PS/In/Volt/High", 30004, 0, 11),
    faultRow(69, L"V2I:Fault/PS/In/Volt/Interrupt", 30005, 0, 15),
    faultRow(70, L"V2I.AMP:Fault/PS/In/Curr", 30006),
    faultRow(71, L"V2I:Fault/PS/Out/Volt", 30007, 0, 13),
    faultRow(72, L"V2I:Fault/PS/Temp", 30008, 0, 14),
    faultRow(73, L"V2I:Fault/FAN/Speed", 30009, 0, 18),
    faultRow(74, L"V2I:Fault/FAN/Odometer", 30010),
    faultRow(75, L"V2I:Fault/Battery", 30011, 0x28),
    faultRow(76, L"V2I:Fault/Eth/Link", 30012, 0x28),
    faultRow(77, L"V2I:Fault/Eth/BER", 30013, 0x28),
    faultRow(78, L"V2I:Fault/Eth/Broadcast", 30014),
    faultRow(79, L"V2I:Fault/Eth/Multicast", 30015),
    faultRow(80, L"V2I:Fault/Opt/BER", 30016),
    faultRow(81, L"V2I:Fault/Opt/TxPower", 30017),
    faultRow(82, L"V2I:Fault/Opt/RxPower", 30018),
    faultRow(83, L"V2I:Fault/Opt/Temp", 30019),
    faultRow(84, L"V2I:Fault/Opt/Curr", 30020),
    faultRow(85, L"V2I:Fault/Opt/Volt", 30021),
    faultRow(86, L"V2I:Fault/WC/Master/Sync", 30022, 0x28),
    faultRow(87, L"V2I:Fault/WC/DIO/Sync", 30023, 0x28),
    faultRow(88, L"V2I:Fault/Storage/Count", 30024),
    faultRow(89, L"V2I:Fault/Storage/Error", 30025, 0, 24),
    faultRow(90, L"V2I:Fault/IPAddress", 30026),
    faultRow(91, L"V2I.MIX:Fault/Fader/Odometer", 30027, 0, kNoStatistics, 9, 1),
    faultRow(92, L"V2I.MIX:Fault/Fader/Motor/Odometer", 30028, 0, kNoStatistics, 9, 1),
    faultRow(93, L"V2I.MIX:Fault/Fader/Calib", 30029, 0, kNoStatistics, 9, 1),
    faultRow(94, L"V2I:Fault/Encoder/Odometer", 30030),
    faultRow(95, L"V2I:Fault/Switch/Odometer", 30031, 0, kNoStatistics, 43, 1),
    faultRow(96, L"V2I:Fault/Disp/Odometer", 30032),
    faultRow(97, L"V2I.DANTE:Fault/RunStatus", 30033, 0x28),
    faultRow(98, L"V2I.DANTE:Fault/Disconnected", 30034, 0x28),
    faultRow(99, L"V2I.DANTE:Fault/LinkSpeed", 30035, 0x28, kNoStatistics, 1, 2),
    faultRow(100, L"V2I.DANTE:Fault/Unresolved", 30036, 0x28),
    faultRow(101, L"V2I.DANTE:Fault/ClockError", 30037),
    faultRow(102, L"V2I.DANTE:Fault/ClockMute", 30038),
    faultRow(103, L"V2I.DANTE:Fault/FreqOffset", 30039),
    faultRow(104, L"V2I.DANTE:Fault/Fallback", 30040, 0x28),
    faultRow(105, L"V2I.DANTE:Fault/Secondary", 30041, 0x28),
    faultRow(106, L"V2I.DANTE:Fault/PacketError", 30042),
    faultRow(107, L"V2I.AMP:Fault/Amp/DC", 30043, 0, 35),
    faultRow(108, L"V2I.AMP:Fault/Amp/Temp", 30044, 0, 36),
    faultRow(109, L"V2I.AMP:Fault/Amp/OutCurr", 30045, 0, 37),
    faultRow(110, L"V2I.AMP:Fault/In/Fallback", 30046),
    reservedFaultRow(111),
    reservedFaultRow(112),
    reservedFaultRow(113),
    reservedFaultRow(114),
    reservedFaultRow(115),
    reservedFaultRow(116),
    reservedFaultRow(117),
    reservedFaultRow(118),
    faultRow(119, L"V2I:Fault/PS/In/Volt/Low", 30055, 0, 11),
    faultRow(120, L"V2I:Fault/PS/Fallback", 30056),
    // Statistics
    statisticsRow(121, L"V2I:Stats/OnCount", 40001, 1, 1, KVariant(65535), "times", 0x40, 0),
    statisticsRow(122, L"V2I:Stats/UpTime/Total", 40002, 1, 1, kU32Max, "sec", 0x40, 1),
    statisticsRow(123, L"V2I:Stats/UpTime/Latest", 40003, 1, 1, kU32Max, "sec", 0x40, 2),
    statisticsRow(124, L"V2I:Stats/UpTime/Longest", 40004, 1, 1, kU32Max, "sec", 0x40, 3),
    statisticsRow(125, L"", 0, 1, 1, kU32Max, "", 0x40, 4),
    statisticsRow(126, L"V2I:Stats/UpTime/FreqDist", 40005, 1, 4, KVariant(65535), "sec", 0x40, 4),
    statisticsRow(127, L"V2I:Stats/DownTime/Total", 40006, 1, 1, kU32Max, "times", 0, 5),
    statisticsRow(128, L"V2I:Stats/IntTemp/FreqDist", 40007, 1, 8, KVariant(65535), "times", 0x40, 6),
    statisticsRow(129, L"V2I:Stats/Env/Temp", 40008, 1, 8, KVariant(65535), "times", 0, 7),
    statisticsRow(130, L"V2I:Stats/Env/Humidity", 40009, 1, 4, KVariant(65535), "times", 0, 8),
    statisticsRow(131, L"V2I:Stats/PS/Temp", 40010, 1, 10, KVariant(65535), "times", 0, 9),
    statisticsRow(132, L"V2I:Stats/PS/In/Volt/Peak", 40011, 1, 3, KVariant(30000), "V", 0, 10, 100),
    statisticsRow(133, L"V2I:Stats/PS/In/Volt/FreqDist", 40012, 1, 12, KVariant(65535), "times", 0, 10),
    statisticsRow(134, L"V2I:Stats/PS/In/Volt/Err", 40013, 1, 2, KVariant(255), "times", 0, 11),
    statisticsRow(135, L"V2I:Stats/PS/Out/Volt/Peak", 40014, 1, 3, KVariant(30000), "V", 0, 12, 100),
    statisticsRow(136, L"V2I:Stats/PS/Out/Volt/Err", 40015, 1, 1, KVariant(255), "times", 0, 13),
    statisticsRow(137, L"V2I:Stats/PS/Temp/Err", 40016, 1, 1, KVariant(255), "times", 0, 14),
    statisticsRow(138, L"V2I:Stats/PS/In/Volt/Interrupt", 40017, 1, 1, KVariant(255), "times", 0, 15),
    statisticsRow(139, L"V2I:Stats/FAN/Odometer", 40018, 1, 1, kU32Max, "sec", 0, 16),
    statisticsRow(140, L"V2I:Stats/FAN/Speed", 40019, 1, 4, KVariant(65535), "times", 0, 17),
    statisticsRow(141, L"V2I:Stats/FAN/Rotation", 40020, 1, 1, KVariant(255), "times", 0, 18),
    statisticsRow(142, L"V2I:Stats/CPULoad", 40021, 1, 4, KVariant(65535), "times", 0, 19),
    statisticsText(143, L"V2I:Stats/Init/Latest", 40022, 20),
    statisticsRow(144, L"V2I:Stats/FirmUpdate/Count", 40023, 1, 1, KVariant(255), "times", 0, 22),
    statisticsText(145, L"V2I:Stats/FirmUpdate/Latest", 40024, 21),
    statisticsRow(146, L"V2I:Stats/Storage/Count", 40025, 1, 1, KVariant(255), "times", 0, 23),
    statisticsRow(147, L"V2I:Stats/Storage/Error", 40026, 1, 1, KVariant(255), "times", 0, 24),
    statisticsRow(148, L"V2I:Stats/Fader/Odometer", 40027, 9, 1, KVariant(65535), "m", 0x40, 25),
    statisticsRow(149, L"V2I:Stats/Motor/Odometer", 40028, 9, 1, KVariant(65535), "m", 0x40, 26),
    statisticsRow(150, L"V2I:Stats/Encoder/Odometer", 40029, 1, 1, kU32Max, "times", 0x40, 27),
    statisticsRow(151, L"V2I:Stats/Switch/Odometer", 40030, 43, 1, kU32Max, "times", 0x40, 28),
    statisticsRow(152, L"V2I:Stats/Display/Odometer", 40031, 1, 1, kU32Max, "sec", 0x40, 29),
    statisticsRow(153, L"V2I.DANTE:Stats/Muted", 40032, 1, 1, KVariant(255), "times", 0x40, 30),
    statisticsRow(154, L"V2I.DANTE:Stats/FreqOffset", 40033, 1, 9, KVariant(65535), "times", 0x40, 31),
    statisticsRow(155, L"V2I.AMP:Stats/Amp/Temp", 40034, 1, 10, KVariant(65535), "times", 0, 32),
    statisticsRow(156, L"V2I.AMP:Stats/Amp/OutVolt", 40035, 1, 8, KVariant(65535), "", 0, 33),
    statisticsRow(157, L"V2I.AMP:Stats/Amp/OutCurrent", 40036, 1, 4, KVariant(65535), "", 0, 34),
    statisticsRow(158, L"V2I.AMP:Stats/Amp/DC", 40037, 1, 1, KVariant(255), "", 0, 35),
    statisticsRow(159, L"V2I.AMP:Stats/Amp/OverTemp", 40038, 1, 1, KVariant(255), "", 0, 36),
    statisticsRow(160, L"V2I.AMP:Stats/Amp/OverCurr", 40039, 1, 1, KVariant(255), "times", 0, 37),
};

}  // namespace V2I
