/*
 * Defines two rack families as constant tables and the sequence, parameter, meter and device
 * classes that read them. Each family is one RackFamilyData that ties an item table, a command
 * table and the common meters to a snapshot pair, and the classes reach these through a reference,
 * so one implementation serves both. Association walks the command table step by step, and its
 * rows from the third on map back to items by position, so items and commands must change
 * together. Values written by a session are judged against the item's range and then dropped; the
 * snapshot pair is the one thing here that changes at run time.
 */
#include "OrvaneBex/OrvaneScpClientApps/ScpWymWysFamily.h"

namespace ORVANE {

namespace {

typedef SCP::ScpAddressAttrib RackAttrib;

// Takes the enumerators bare and qualifies them itself, so a row says ACCESS_RW and gets
// RackAttrib::ACCESS_RW. The casts make min, max and def plain int before KVariant sees them. What
// isn't an argument is the same for both families' rows.
#define RACK_ITEM(index, address, xnum, flagB, min, max, def, type, access, actions)                           \
    {address, index, xnum, 1, 1, flagB, KVariant((int)(min)), KVariant((int)(max)), KVariant((int)(def)), "",   \
     RackAttrib::type, RackAttrib::UI_ANY, RackAttrib::access, 1, actions}
// Shorthand for an integer row with flagB 0; CardName needs TYPE_BINARY and flagB 1, so it uses
// RACK_ITEM directly.
#define RACK_INT(index, address, xnum, min, max, def, access, actions) \
    RACK_ITEM(index, address, xnum, 0, min, max, def, TYPE_INTEGER, access, actions)

// The index argument must equal the row's position: getParameterItem_Wym fetches by position, and
// command row r stands for item r - 2. Inserting a row therefore means renumbering those after it,
// raising WYM_ITEM_NUM and adding a command row.
const ParamItem kWymItems[WYM_ITEM_NUM] = {
    RACK_INT(0, L"IO:Current/SRC/On", 1, 0, 1, 0, ACCESS_RW, 3),
    RACK_INT(1, L"IO:Current/SRCInputClock/Source", 1, 0, 1, 0, ACCESS_RW, 3),
    RACK_INT(2, L"IO:Current/SRCClock_MADI/LockUnlock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(3, L"IO:Current/SRCClock_WCLKIN/LockUnlock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(4, L"IO:Current/SRCOutputClock/Source", 1, 0, 1, 0, ACCESS_RW, 3),
    RACK_INT(5, L"IO:Current/InputRate/Fs", 1, 0, 1, 0, ACCESS_RW, 3),
    RACK_INT(6, L"IO:Current/InputRate/FsRate", 1, 0, 2, 0, ACCESS_RW, 3),
    RACK_INT(7, L"IO:Current/InStatus/Frame", 1, 0, 2, 0, ACCESS_R, 2),
    RACK_INT(8, L"IO:Current/InStatus/Channel", 1, 0, 2, 0, ACCESS_R, 2),
    RACK_INT(9, L"IO:Current/OutStatus/Frame", 1, 0, 2, 0, ACCESS_RW, 3),
    RACK_INT(10, L"IO:Current/OutStatus/Channel", 1, 0, 2, 0, ACCESS_RW, 3),
    RACK_INT(11, L"IO:Current/Dev/SystemStatus", 1, 0, 11, 0, ACCESS_R, 2),
    RACK_INT(12, L"IO:Current/Dev/SyncStatus", 1, 0, 12, 0, ACCESS_R, 2),
    RACK_INT(13, L"IO:Current/Dev/MasterWCLK/Sel", 1, 0, 2, 0, ACCESS_RW, 3),
    RACK_INT(14, L"IO:Current/Dev/MasterWCLK_Dante/Fs", 1, 0, 5, 1, ACCESS_RW, 3),
    RACK_INT(15, L"IO:Current/Dev/MasterWCLK_Dante/LockUnlock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(16, L"IO:Current/Dev/MasterWCLK_MADI/LockUnlock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(17, L"IO:Current/Dev/MasterWCLK_WCLKIN/LockUnlock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(18, L"IO:Current/Dev/MasterWCLK/Fs", 1, 0, 5, 1, ACCESS_R, 2),
    RACK_INT(19, L"IO:Current/Dev/PanelLock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(20, L"IO:Current/Dev/BNC_AESEBU_Out/Channel", 1, 0, 31, 0, ACCESS_R, 2),
    RACK_INT(21, L"IO:Current/Dev/Meter/Select", 1, 0, 4, 0, ACCESS_R, 2),
    RACK_INT(22, L"IO:Current/Dev/ExtCtrl/On", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(23, L"IO:Event/Dev/Identify", 1, 0, 1, 0, ACCESS_R, 3),
};

// Rows here can hold several elements, unlike the Wym table. The xnum of a row must agree with the
// count in its kWysCommands row: PowerOn is item 3 with xnum 2, so command row 5 is RACK_ONES(2),
// and UserPatch is item 15 with xnum 128, so row 17 is RACK_ONES(128).
const ParamItem kWysItems[WYS_ITEM_NUM] = {
    RACK_INT(0, L"IO:Current/Dev/SystemStatus", 1, 0, 11, 0, ACCESS_R, 2),
    RACK_INT(1, L"IO:Current/Dev/SyncStatus", 1, 0, 12, 0, ACCESS_R, 2),
    RACK_INT(2, L"IO:Current/Dev/MasterWCLKLockStatus", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(3, L"IO:Current/Dev/PowerOn", 2, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(4, L"IO:Current/Dev/IPSelectMode", 1, 0, 3, 0, ACCESS_R, 2),
    RACK_INT(5, L"IO:Current/Dev/IPAddress", 4, 0, 255, 0, ACCESS_R, 2),
    RACK_INT(6, L"IO:Current/Dev/SubnetMask", 4, 0, 255, 0, ACCESS_R, 2),
    RACK_INT(7, L"IO:Current/Dev/DefaultGateway", 4, 0, 255, 0, ACCESS_R, 2),
    RACK_ITEM(8, L"IO:Current/Dev/CardName", 4, 1, 0, 127, 0, TYPE_BINARY, ACCESS_R, 2),
    RACK_INT(9, L"IO:Current/Dev/SLOTLockStatus", 4, 0, 4, 0, ACCESS_R, 2),
    RACK_INT(10, L"IO:Current/Dev/SRCOn", 4, 0, 1, 0, ACCESS_RW, 3),
    RACK_INT(11, L"IO:Current/Dev/MasterWCLK/Sel", 1, 0, 3, 0, ACCESS_RW, 3),
    RACK_INT(12, L"IO:Current/Dev/PanelLock", 1, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(13, L"IO:Current/Dev/RoutingPattern", 1, 0, 7, 1, ACCESS_R, 2),
    RACK_INT(14, L"IO:Current/Dev/SRCSource", 4, 0, 1, 0, ACCESS_R, 3),
    RACK_INT(15, L"IO:Current/Dev/UserPatch", 128, 0, 255, 255, ACCESS_RW, 3),
    RACK_INT(16, L"IO:NextBoot/Dev/IPSelectMode", 1, 0, 3, 0, ACCESS_R, 2),
    RACK_INT(17, L"IO:NextBoot/Dev/IPAddress", 4, 0, 255, 0, ACCESS_R, 2),
    RACK_INT(18, L"IO:NextBoot/Dev/SubnetMask", 4, 0, 255, 0, ACCESS_R, 2),
    RACK_INT(19, L"IO:NextBoot/Dev/DefaultGateway", 4, 0, 255, 0, ACCESS_R, 2),
    RACK_INT(20, L"IO:Event/Dev/Identify", 1, 0, 1, 0, ACCESS_RW, 3),
    RACK_INT(21, L"IO:Current/Dev/SLOTInputPortNum", 4, 0, 16, 0, ACCESS_R, 2),
    RACK_INT(22, L"IO:Current/Dev/SLOTOutputPortNum", 4, 0, 16, 0, ACCESS_R, 2),
    RACK_INT(23, L"IO:Current/Dev/SRCLockStatus", 4, 0, 1, 0, ACCESS_R, 2),
    RACK_INT(24, L"IO:Current/Dev/Slot/CardSRCEnable", 4, 0, 1, 0, ACCESS_R, 2),
};

#undef RACK_INT
#undef RACK_ITEM

// One PRMNUM, a PRMINFO per item, then a GET per element of each item.
#define RACK_ONES(n) {3, n}
// With one element per item the steps add up to 1 + 24 + 24 = 49.
const T_ASSOCIATE_ITEMS kWymCommands[WYM_ITEM_NUM + 2] = {
    {8, 1},       {9, WYM_ITEM_NUM}, RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(1),
    RACK_ONES(1), RACK_ONES(1),      RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(1),
    RACK_ONES(1), RACK_ONES(1),      RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(1),
    RACK_ONES(1), RACK_ONES(1),      RACK_ONES(1), RACK_ONES(1), RACK_ONES(1)};
// The element counts of the 25 items add up to 195, so with the PRMNUM and the PRMINFO steps the
// sequence is 1 + 25 + 195 = 221 steps long.
const T_ASSOCIATE_ITEMS kWysCommands[WYS_ITEM_NUM + 2] = {
    {8, 1},        {9, WYS_ITEM_NUM}, RACK_ONES(1), RACK_ONES(1), RACK_ONES(1), RACK_ONES(2), RACK_ONES(1),
    RACK_ONES(4),  RACK_ONES(4),      RACK_ONES(4), RACK_ONES(4), RACK_ONES(4), RACK_ONES(4), RACK_ONES(1),
    RACK_ONES(1),  RACK_ONES(1),      RACK_ONES(4), RACK_ONES(128), RACK_ONES(1), RACK_ONES(4), RACK_ONES(4),
    RACK_ONES(4),  RACK_ONES(1),      RACK_ONES(4), RACK_ONES(4), RACK_ONES(4), RACK_ONES(4)};
#undef RACK_ONES

// Both families offer the same three meters.
const MeterItem kRackMeters[WYWS_METER_NUM] = {
    {L"PreEQ", 0, 0, SCP::ScpMeterAttrib::TYPE_LEVEL, 0},
    {L"ポストフェーダー", 0, 0, SCP::ScpMeterAttrib::TYPE_LEVEL, 1},
    {L"DynGR", 0, 0, SCP::ScpMeterAttrib::TYPE_GR, 2},
};

// One pair per family, not per session: each ScpParameter_Rack of a family reads and writes the
// same pair through the pointers in RackFamilyData.
uint32_t g_wymSnapshot = 0;
bool g_wymSnapshotFlag = false;
uint32_t g_wysSnapshot = 0;
bool g_wysSnapshotFlag = false;

}  // namespace

const RackFamilyData& wymFamily() {
    // Built on the first call and kept until the program ends, so the classes can hold a plain
    // reference to it. The data is const, yet the snapshot behind its pointers stays writable.
    static const RackFamilyData d = {kWymItems, WYM_ITEM_NUM, kWymCommands, WYM_ITEM_NUM + 2, kRackMeters,
                                     &g_wymSnapshot, &g_wymSnapshotFlag, true};
    return d;
}

const RackFamilyData& wysFamily() {
    static const RackFamilyData d = {kWysItems, WYS_ITEM_NUM, kWysCommands, WYS_ITEM_NUM + 2, kRackMeters,
                                     &g_wysSnapshot, &g_wysSnapshotFlag, false};
    return d;
}

// Null marks an index past the table, so a caller can walk upward from 0 until it gets null.
const ParamItem* getParameterItem_Wym(uint32_t index) { return index < WYM_ITEM_NUM ? &kWymItems[index] : nullptr; }
const MeterItem* getMeterItem_Wym(uint32_t index) { return index < WYWS_METER_NUM ? &kRackMeters[index] : nullptr; }
// The tables are constants, so there is nothing to prepare.
int32_t initializeInternalData_Wym() { return 0; }
const ParamItem* getParameterItem_Wys(uint32_t index) { return index < WYS_ITEM_NUM ? &kWysItems[index] : nullptr; }
const MeterItem* getMeterItem_Wys(uint32_t index) { return index < WYWS_METER_NUM ? &kRackMeters[index] : nullptr; }
int32_t initializeInternalData_Wys() { return 0; }

// The length follows from the table's counts, so editing a row changes it with no other constant
// to adjust.
uint32_t ScpAssociateSequence_Rack::getCommandNum() const {
    return totalSteps(m_family.commands, m_family.commandCount);
}

// Turns a flat step number into a table row first, then lets fillTableStep build the item from
// that row and the step's place in it.
int32_t ScpAssociateSequence_Rack::getCommand(SCP::ScpSequenceItem& item, uint32_t step) const {
    if (step > getCommandNum()) return FAMILY_E_FAILED;
    uint32_t row = 0, before = 0;
    findStepRow(m_family.commands, m_family.commandCount, step, row, before);
    // The first two rows have no item behind them. If one of them were a parameter row, the r - 2
    // below would wrap, row 0 giving 4294967294, so it is turned down here.
    if (m_family.commands[row].kind == SCP::SCP_SEQ_PARAMETER && row < 2) return FAMILY_E_FAILED;
    return fillTableStep(item, m_family.commands, row, before, step, m_family.itemCount,
                         [](uint8_t r) { return (uint32_t)r - 2; });
}

int32_t ScpDeviceReporter_Rack::runEvent(uint8_t, const SCP::ScpString& eventId, const SCP::ScpString& data) const {
    // compare gives true on a match here. An event other than "transport" returns 0x80000006,
    // while "transport" with a word such as "pause" returns FAMILY_E_REFUSED, so a caller can tell
    // an unknown event from a bad argument.
    if (!eventId.compare(0, "transport", 0)) return (int32_t)0x80000006;
    return data.compare(0, "play", 0) || data.compare(0, "stop", 0) ? 0 : FAMILY_E_REFUSED;
}

int32_t ScpMeterReporter_Rack::getAddress(SCP::ScpString& address, uint32_t index) {
    // An unknown index leaves the caller's string as it was; the clear comes after this test.
    if (index >= WYWS_METER_NUM) return FAMILY_E_UNKNOWN;
    address.clear();
    (void)address.assignWide(m_family.meters[index].address);
    return 0;
}

int32_t ScpMeterReporter_Rack::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    return findMeterByAddress(index, address, m_family.meters, WYWS_METER_NUM);
}

int32_t ScpMeterReporter_Rack::getMeters(const uint8_t*& data, uint32_t& size, uint32_t index) {
    // The outputs are reset before the index is tested, so they are defined on failure too. A
    // known index succeeds with null and size 0, meaning there are no levels to read.
    data = nullptr;
    size = 0;
    return index < WYWS_METER_NUM ? 0 : FAMILY_E_UNKNOWN;
}

int32_t ScpMeterReporter_Rack::getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) {
    // Clearing on failure keeps a reused attrib from still describing the meter asked for before.
    if (index >= WYWS_METER_NUM) {
        (void)attrib.clear();
        return FAMILY_E_UNKNOWN;
    }
    attrib.address = m_family.meters[index].address;
    attrib.num = m_family.meters[index].num;
    attrib.type = (SCP::ScpMeterAttrib::Type)m_family.meters[index].type;
    return 0;
}

int32_t ScpParameter_Rack::getAddress(SCP::ScpString& address, uint32_t index) {
    if (index >= m_family.itemCount) return FAMILY_E_UNKNOWN;
    address.clear();
    // Unlike the meter version, a failed copy of the address is reported to the caller.
    return KLIB_FAILED(address.assignWide(m_family.items[index].address)) ? FAMILY_E_FAILED : 0;
}

// Tests the index, then the variant's type, then the range, and passes on the result of
// checkRange. Index 24 is unknown for Wym with its 24 items but is CardSRCEnable for Wys with 25.
// The element coordinates are not looked at.
int32_t ScpParameter_Rack::setValue(uint8_t, uint32_t index, uint32_t, uint32_t, const KVariant& value) {
    if (index >= m_family.itemCount) return FAMILY_E_UNKNOWN;
    const int type = value.getType();
    if (type != 0 && type != 1 && type != 2) return FAMILY_E_FAILED;
    return checkRange(m_family.items[index], value);
}

// The list name is ignored, so whichever list is asked for, the family's one pair is the answer.
int32_t ScpParameter_Rack::getCurrentSnapshot(uint32_t& index, bool& flag, const SCP::ScpString&) {
    index = *m_family.currentSnapshot;
    flag = *m_family.currentFlag;
    return 0;
}

// Index comes by reference but is just read. The new pair is what later getCurrentSnapshot calls
// return in other sessions of the same family, and it is stored without a range test.
int32_t ScpParameter_Rack::setCurrentSnapshot(uint32_t& index, bool flag, uint8_t, const SCP::ScpString&) {
    *m_family.currentSnapshot = index;
    *m_family.currentFlag = flag;
    return 0;
}

}  // namespace ORVANE
