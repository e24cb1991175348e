/*
 * Answers questions about the parameters, meters, scene and start-up commands of two amplifier
 * series from constant tables. A product name gives a model value, the model value gives the
 * series' single parameter and meter lists, and the associate sequence walks the parameter list's
 * command table step by step. The item, parameter and command tables of a series are tied together
 * by row position, so a change to one needs the matching change in the others and in the counts of
 * its table set. The negotiate steps are the same for both series.
 */
#include "OrvaneBex/OrvaneScpClientApps/ScpAmpFamily.h"

#include <stdio.h>
#include <string.h>

namespace ORVANE {

namespace {

typedef SCP::ScpAddressAttrib AmpAttrib;

// Fills in the columns that are alike in both series. The limits and the default are cast to int
// first, so each KVariant is built from an int whatever kind of literal the row gives.
#define AMP_ITEM(address, id, xnum, flagB, min, max, def, unit, type, access, scaling, actions)                  \
    {address, id, xnum, 1, 1, flagB, KVariant((int)(min)), KVariant((int)(max)), KVariant((int)(def)), unit,    \
     AmpAttrib::type, AmpAttrib::UI_ANY, AmpAttrib::access, scaling, actions}

const FamilyTables& hvlTables();
const FamilyTables& pwrkTables();

// Row r must name the same address as row r of m_oParamItem, because getAddressIndexByCommandNo
// hands the GET row back as the address index. The item table's thirteenth row, AMP:IdentifyDev,
// has no row here and so is not fetched on association.
const T_ASSOCIATE_PARAMS kHvlParams[12] = {
    {"AMP:Ch/Fault/OverTemp", 1, 1}, {"AMP:Ch/Fault/OverCurrent", 1, 1}, {"AMP:PS/Fault/OverTemp", 1, 1},
    {"AMP:Ch/Mute", 1, 1},           {"AMP:Ch/Volume", 1, 1},            {"AMP:Ch/Name", 1, 1},
    {"AMP:Ch/Delay/Time", 1, 1},     {"AMP:Ch/Delay/On", 1, 1},          {"AMP:Ch/SubXHPF/Freq", 1, 1},
    {"AMP:Ch/SubXHPF/On", 1, 1},     {"AMP:Ch/SubXLPF/Freq", 1, 1},      {"MIXER:Current/InCh/PEQ/On", 1, 1},
};
// Follows the row order of the PWRK item table, not its ids: PWRK:SetupName with id 14 stands
// before AMP:Power with id 10. The first number of a row equals the count of the command row at
// the same position.
const T_ASSOCIATE_PARAMS kPwrkParams[13] = {
    {"AMP:Ch/Fault/DC", 4, 1},           {"AMP:Ch/Fault/OverTemp", 4, 1},   {"AMP:Ch/Fault/OverCurrent", 4, 1},
    {"AMP:PS/Fault/OverTemp", 1, 1},     {"AMP:PS/Fault/MAINSVoltErr", 1, 1}, {"AMP:PS/Fault/OutVoltErr", 1, 1},
    {"AMP:Fan/Fault/Rotation", 3, 1},    {"PWRK:SetupName", 1, 1},          {"AMP:Power", 1, 1},
    {"AMP:OverMute", 1, 1},              {"AMP:Ch/Mute", 4, 1},             {"AMP:Ch/Volume", 4, 1},
    {"AMP:Ch/Name", 4, 1},
};
// Twelve GETs, then the current scene.
const T_ASSOCIATE_ITEMS kHvlCommands[13] = {{3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1},
                                            {3, 1}, {3, 1}, {3, 1}, {3, 1}, {3, 1}, {6, 1}};
// The counts add up to 34 steps: 33 GETs of single elements, then the scene. Rows 0 to 2 take
// steps 0 to 11 and rows 3 to 5 take steps 12 to 14, so step 16 falls in row 6 with 15 steps
// before it, which leaves 1 as the position within that row.
const T_ASSOCIATE_ITEMS kPwrkCommands[14] = {{3, 4}, {3, 4}, {3, 4}, {3, 1}, {3, 1}, {3, 1}, {3, 3},
                                             {3, 1}, {3, 1}, {3, 1}, {3, 4}, {3, 4}, {3, 4}, {6, 1}};

// The array is sized by COMMAND_NUM, so a new row needs that constant raised too; raising it alone
// would leave a zeroed row at the end. The keepalive row is the one that carries a value.
const NegotiateRow kAmpNegotiateRows[ScpNegotiateSequence_Amp::COMMAND_NUM] = {
    {SCP::SCP_SEQ_DEVSTATUS, "runmode", nullptr},    {SCP::SCP_SEQ_DEVSTATUS, "error", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "protocolver", nullptr},  {SCP::SCP_SEQ_DEVINFO, "paramsetver", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "version", nullptr},      {SCP::SCP_SEQ_DEVINFO, "productname", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "manufacturer", nullptr}, {SCP::SCP_SEQ_DEVINFO, "category", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "deviceid", nullptr},     {SCP::SCP_SEQ_DEVINFO, "devicename", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "inputport", nullptr},    {SCP::SCP_SEQ_DEVINFO, "outputport", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "interface", nullptr},    {SCP::SCP_SEQ_SCPMODE, "keepalive", "10000"},
};

// Shared by both item tables and getEventData. The identify row sits at index 12 for HVL and 13
// for PWRK, so it is recognised by id, not by position.
const uint32_t kAmpIdentifyId = 29;

}  // namespace

// The identify row comes last so that the fetched rows keep indexes 0 to 11. Its limits and
// default are each 5, and the default supplies the duration in getEventData.
const ParamItem ScpParameterList_HVL::m_oParamItem[13] = {
    AMP_ITEM(L"AMP:Ch/Fault/OverTemp", 2, 1, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Ch/Fault/OverCurrent", 3, 1, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:PS/Fault/OverTemp", 5, 1, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Ch/Mute", 15, 1, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:Ch/Volume", 16, 1, 0, -32768, 1000, -32768, "dB", TYPE_INTEGER, ACCESS_RW, 10, 3),
    AMP_ITEM(L"AMP:Ch/Name", 17, 1, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Ch/Delay/Time", 18, 1, 0, 0, 140000, 0, "ms", TYPE_INTEGER, ACCESS_RW, 100, 3),
    AMP_ITEM(L"AMP:Ch/Delay/On", 19, 1, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:Ch/SubXHPF/Freq", 20, 1, 0, 600, 1200, 600, "Hz", TYPE_INTEGER, ACCESS_RW, 10, 3),
    AMP_ITEM(L"AMP:Ch/SubXHPF/On", 21, 1, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:Ch/SubXLPF/Freq", 22, 1, 0, 600, 1200, 600, "Hz", TYPE_INTEGER, ACCESS_RW, 10, 3),
    AMP_ITEM(L"MIXER:Current/InCh/PEQ/On", 24, 1, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:IdentifyDev", kAmpIdentifyId, 1, 1, 5, 5, 5, "", TYPE_INTEGER, ACCESS_R, 1, 4),
};

// The element count after the id must agree with kPwrkParams and kPwrkCommands: 4 for the AMP:Ch
// rows, 3 for the fan row and 1 for the others.
const ParamItem ScpParameterList_PWRK::m_oParamItem[14] = {
    AMP_ITEM(L"AMP:Ch/Fault/DC", 1, 4, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Ch/Fault/OverTemp", 2, 4, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Ch/Fault/OverCurrent", 3, 4, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:PS/Fault/OverTemp", 5, 1, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:PS/Fault/MAINSVoltErr", 6, 1, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:PS/Fault/OutVoltErr", 7, 1, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Fan/Fault/Rotation", 9, 3, 0, 0, 3, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    AMP_ITEM(L"PWRK:SetupName", 14, 1, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:Power", 10, 1, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:OverMute", 11, 1, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:Ch/Mute", 15, 4, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    AMP_ITEM(L"AMP:Ch/Volume", 16, 4, 0, -9000, 0, -9000, "dB", TYPE_INTEGER, ACCESS_RW, 10, 3),
    AMP_ITEM(L"AMP:Ch/Name", 17, 4, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    AMP_ITEM(L"AMP:IdentifyDev", kAmpIdentifyId, 1, 1, 5, 5, 5, "", TYPE_INTEGER, ACCESS_R, 1, 4),
};

#undef AMP_ITEM

// A meter's position is its index, while the last column is the id that convertMeterUpdateValue
// decides by. The two differ: AMP:Ch/Limit has index 3 and id 27.
const MeterItem ScpMeterList_HVL::m_oMeterItem[4] = {
    {L"AMP:AnalogIn/Level", 2, 100, SCP::ScpMeterAttrib::TYPE_LEVEL, 0},
    {L"AMP:DigitalIn/Level", 2, 100, SCP::ScpMeterAttrib::TYPE_LEVEL, 1},
    {L"AMP:Ch/OutputVoltage", 1, 100, SCP::ScpMeterAttrib::TYPE_LEVEL, 2},
    {L"AMP:Ch/Limit", 1, 100, SCP::ScpMeterAttrib::TYPE_RAW, 27},
};

// PWRK:Ch/Protect is a raw meter, yet its id 3 lies within the level limit of 3 that this series
// passes on, so its interval doubles with many sessions as a level's does.
const MeterItem ScpMeterList_PWRK::m_oMeterItem[6] = {
    {L"AMP:AnalogIn/Level", 4, 150, SCP::ScpMeterAttrib::TYPE_LEVEL, 0},
    {L"AMP:DigitalIn/Level", 4, 150, SCP::ScpMeterAttrib::TYPE_LEVEL, 1},
    {L"AMP:Ch/OutputVoltage", 4, 150, SCP::ScpMeterAttrib::TYPE_LEVEL, 2},
    {L"AMP:Ch/Limit", 4, 150, SCP::ScpMeterAttrib::TYPE_RAW, 27},
    {L"AMP:Ch/SPLimit", 4, 150, SCP::ScpMeterAttrib::TYPE_RAW, 28},
    {L"PWRK:Ch/Protect", 4, 150, SCP::ScpMeterAttrib::TYPE_RAW, 3},
};

const SnapshotItem ScpParameterList_AmpBase::m_oSnapshotItem = {L"scene"};
const EventItem ScpDeviceReporter_Amp::m_oEventItem = {L"AMP:Alert", 30, nullptr};

namespace {

// Each count must equal the length of the array before it: 13 items, 12 parameter rows, 13 command
// rows and 4 meters. The static is built at the first call, and later calls return the same
// object.
const FamilyTables& hvlTables() {
    static const FamilyTables t = {ScpParameterList_HVL::m_oParamItem, 13, kHvlParams, 12, kHvlCommands, 13,
                                   ScpMeterList_HVL::m_oMeterItem, 4};
    return t;
}

// As for HVL, with 14 items, 13 parameter rows, 14 command rows and 6 meters.
const FamilyTables& pwrkTables() {
    static const FamilyTables t = {ScpParameterList_PWRK::m_oParamItem, 14, kPwrkParams, 13, kPwrkCommands, 14,
                                   ScpMeterList_PWRK::m_oMeterItem, 6};
    return t;
}

}  // namespace

// The HVM loudspeakers use the HVL tables. The comparison is case-sensitive, so "hvl14-c" gives
// AMP_MODEL_NONE, as do null and unlisted names.
ScpAmpModelsDef getAmpModel(const char* productName) {
    static const char* const kHvl[] = {"HVL14-C", "HVL16-C", "HVL20-C", "HVL420-C", "HVM20KQR-C", "HVM24KQR-C"};
    static const char* const kPwrk[] = {"PWRK6x1mkII", "PWRK6x2mkII", "PWRK6x4mkII"};
    if (!productName) return AMP_MODEL_NONE;
    for (const char* n : kHvl)
        if (strcmp(n, productName) == 0) return AMP_MODEL_HVL;
    for (const char* n : kPwrk)
        if (strcmp(n, productName) == 0) return AMP_MODEL_PWRK;
    return AMP_MODEL_NONE;
}

int32_t ScpParameterList_AmpBase::getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t, uint32_t,
                                               const KVariant&) {
    const ParamItem* item = getParameterItem(index);
    if (!buffer || !item) return FAMILY_E_REFUSED;
    // Other valid rows also return 0 but leave the buffer untouched, so a caller that prints it
    // must have filled it beforehand. For the identify row the text is "duration=5"; snprintf cuts
    // it to fit and ends it with a zero.
    if (item->id == kAmpIdentifyId && length > 0)
        (void)snprintf(buffer, length, "duration=%d", (int)item->defaultValue.toUInt32());
    return 0;
}

const SnapshotItem* ScpParameterList_AmpBase::getSnapshotItem(const SCP::ScpString& category) {
    return isSameAddress(category, m_oSnapshotItem.category) ? &m_oSnapshotItem : nullptr;
}

ScpParameterList_HVL::ScpParameterList_HVL() : ScpParameterList_AmpBase(hvlTables()) {}
ScpParameterList_HVL& ScpParameterList_HVL::getInstance() {
    // Built on the first call, and the private constructor keeps it the one instance. Callers
    // share it and must not delete it.
    static ScpParameterList_HVL list;
    return list;
}

ScpParameterList_PWRK::ScpParameterList_PWRK() : ScpParameterList_AmpBase(pwrkTables()) {}
ScpParameterList_PWRK& ScpParameterList_PWRK::getInstance() {
    static ScpParameterList_PWRK list;
    return list;
}

// Checks that the meter exists and leaves the value as it came; no amplifier meter is rescaled
// here.
int32_t ScpMeterList_AmpBase::convertMeterValue(uint32_t index, uint8_t&) {
    return getMeterItem(index) ? 0 : FAMILY_E_REFUSED;
}

// Works out the update interval from the meter's base interval and the session count. With nine
// sessions an HVL level meter goes from 100 to 200 before spreadInterval, while id 27 stays at
// 100. The interval is written on success alone.
int32_t ScpMeterList_AmpBase::convertMeterUpdateValue(uint32_t& interval, uint32_t index, uint8_t sessions) {
    const MeterItem* m = getMeterItem(index);
    if (!m) return FAMILY_E_REFUSED;
    uint32_t base = m->interval;
    if (m->id <= m_lastLevelId) {
        if (sessions > 8) base *= 2;
    } else if (m->id != 27 && m->id != 28) {
        return FAMILY_E_REFUSED;
    }
    interval = spreadInterval(base, sessions);
    return 0;
}

// 2 is the highest level id in the HVL meter table.
ScpMeterList_HVL::ScpMeterList_HVL() : ScpMeterList_AmpBase(hvlTables(), 2) {}
ScpMeterList_HVL& ScpMeterList_HVL::getInstance() {
    static ScpMeterList_HVL list;
    return list;
}

// 3 rather than 2, so that PWRK:Ch/Protect passes the level test in convertMeterUpdateValue; with
// 2 its id would be refused.
ScpMeterList_PWRK::ScpMeterList_PWRK() : ScpMeterList_AmpBase(pwrkTables(), 3) {}
ScpMeterList_PWRK& ScpMeterList_PWRK::getInstance() {
    static ScpMeterList_PWRK list;
    return list;
}

IScpParamInterface_Amp* getParamInterface_HVL() { return &ScpParameterList_HVL::getInstance(); }
IScpParamInterface_Amp* getParamInterface_PWRK() { return &ScpParameterList_PWRK::getInstance(); }
IScpMeterInterface_Amp* getMeterInterface_HVL() { return &ScpMeterList_HVL::getInstance(); }
IScpMeterInterface_Amp* getMeterInterface_PWRK() { return &ScpMeterList_PWRK::getInstance(); }

// A model value other than the two series gives null, which the sequence and the parameter class
// below check for.
IScpParamInterface_Amp* getParamInterface_Amp(uint32_t model) {
    if (model == AMP_MODEL_HVL) return getParamInterface_HVL();
    if (model == AMP_MODEL_PWRK) return getParamInterface_PWRK();
    return nullptr;
}

IScpMeterInterface_Amp* getMeterInterface_Amp(uint32_t model) {
    if (model == AMP_MODEL_HVL) return getMeterInterface_HVL();
    if (model == AMP_MODEL_PWRK) return getMeterInterface_PWRK();
    return nullptr;
}

int32_t ScpNegotiateSequence_Amp::getCommand(SCP::ScpSequenceItem& item, uint32_t index) const {
    return fillNegotiateItem(item, kAmpNegotiateRows, COMMAND_NUM, index);
}

ScpAssociateSequence_Amp::ScpAssociateSequence_Amp(uint32_t model)
    : m_model(model), m_pList(getParamInterface_Amp(model)), m_scene(8, "ScpAssociateSequence_Amp") {
    (void)m_scene.assignLatin1("scene");
}

// Without a list there are no steps, and getCommand then refuses any step number.
uint32_t ScpAssociateSequence_Amp::getCommandNum() const {
    return m_pList ? totalSteps(m_pList->getAssociateCommandTable(), m_pList->getAssociateCommandCount()) : 0;
}

int32_t ScpAssociateSequence_Amp::getCommand(SCP::ScpSequenceItem& item, uint32_t step) const {
    // Also covers a null list, since the count is then 0; m_pList may be used freely below this
    // line.
    if (step >= getCommandNum()) return FAMILY_E_FAILED;
    const T_ASSOCIATE_ITEMS* table = m_pList->getAssociateCommandTable();
    uint32_t row = 0, before = 0;
    findStepRow(table, m_pList->getAssociateCommandCount(), step, row, before);
    // The scene row needs a category text, so it is filled here and the remaining rows go to
    // fillTableStep. For HVL this is step 12, for PWRK step 33.
    if (table[row].kind == SCP::SCP_SEQ_CURRENT_SNAPSHOT) {
        item = SCP::ScpSequenceItem();
        item.command = SCP::SCP_SEQ_CURRENT_SNAPSHOT;
        // The item points at this object's own string, so the sequence must outlive the use of the
        // item.
        item.firstString = &m_scene;
        return 0;
    }
    // A local copy lets the lambda capture the list pointer itself instead of this.
    IScpParamInterface_Amp* list = m_pList;
    return fillTableStep(item, table, row, before, step, list->getAssociateParamCount(),
                         [list](uint8_t r) { return list->getAddressIndexByCommandNo(r); });
}

const EventItem* ScpDeviceReporter_Amp::getEventItem(const SCP::ScpString& eventId, const KVariant&) const {
    return isSameAddress(eventId, m_oEventItem.eventId) ? &m_oEventItem : nullptr;
}

// The test reads as (no list or known category) ? 0 : FAMILY_E_UNKNOWN. Without a list any
// category is accepted, and the attributes are not changed in either case.
int32_t ScpParameter_Amp::setSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString& category, uint32_t,
                                            uint8_t) {
    return !m_pList || m_pList->getSnapshotItem(category) ? 0 : FAMILY_E_UNKNOWN;
}

// Enters the session in the associate table with 6, the kind that the scene row has in the command
// tables. The index is not changed, and nothing is entered for an unknown category.
int32_t ScpParameter_Amp::setCurrentSnapshot(uint32_t&, bool, uint8_t session, const SCP::ScpString& category) {
    if (!m_pList) return 0;
    if (!m_pList->getSnapshotItem(category)) return FAMILY_E_UNKNOWN;
    (void)ScpCltUtil::entryAssociateTable(session, 6);
    return 0;
}

int32_t ScpParameter_Amp::updateSnapshot(uint8_t, const SCP::ScpString& category, uint32_t) {
    return !m_pList || m_pList->getSnapshotItem(category) ? 0 : FAMILY_E_UNKNOWN;
}

}  // namespace ORVANE
