/*
 * Describes two wireless receivers as constant tables and answers parameter, meter and connect
 * questions from them. A product name picks a model number, the model number picks one shared list
 * object for parameters and one for meters, and these read their rows through the model's
 * FamilyTables. While connecting, ScpAssociateSequence_Wireless walks the command table:
 * information rows first, then one or two value steps for each parameter. Battery and quality
 * readings are turned into levels on request. The tables depend on each other's order and length,
 * so a new row in one can call for changes in several.
 */
#include "OrvaneBex/OrvaneScpClientApps/ScpWirelessFamily.h"

#include <stdio.h>
#include <string.h>

namespace ORVANE {

namespace {

typedef SCP::ScpAddressAttrib WirelessAttrib;

// The two 1s after xnum are the same for all rows of both receivers. The casts make the range and
// the default integer KVariants, on TYPE_STRING rows too.
#define WMIC_ITEM(address, id, xnum, flagB, min, max, def, unit, type, access, scaling, actions)              \
    {address, id, xnum, 1, 1, flagB, KVariant((int)(min)), KVariant((int)(max)), KVariant((int)(def)), unit,   \
     WirelessAttrib::type, WirelessAttrib::UI_ANY, WirelessAttrib::access, scaling, actions}

// Same parameters in the same order as the first eleven rows of m_oParamItem: a value step carries
// only a row number, which then means the same parameter in both tables. The number after the name
// is 2 for a microphone channel parameter and 1 for a device one, as is the count of the matching
// command row. The identify events have no row here and so no step while connecting.
const T_ASSOCIATE_PARAMS kDwrParams[11] = {
    {"Wmic:Current/MicCh/TxGainLevel", 2, 1},   {"Wmic:Current/MicCh/TxChannelName", 2, 1},
    {"Wmic:Current/MicCh/ChannelName", 2, 1},   {"Wmic:Current/MicCh/BatteryStatus", 2, 1},
    {"Wmic:Current/MicCh/RadioFrequency", 2, 1}, {"Wmic:Current/MicCh/LowCutFilter", 2, 1},
    {"Wmic:Current/MicCh/MuteOn", 2, 1},        {"Wmic:Current/MicCh/SleepMode", 2, 1},
    {"Wmic:Current/MicCh/ErrorStatus", 2, 1},   {"Wmic:Current/Dev/ErrorStatus", 1, 1},
    {"Wmic:Current/Dev/DiversityMode", 1, 1},
};
const T_ASSOCIATE_PARAMS kEmParams[9] = {
    {"Wmic:Current/MicCh/GainLevel", 2, 1},      {"Wmic:Current/MicCh/ChannelName", 2, 1},
    {"Wmic:Current/MicCh/BatteryStatus", 2, 1},  {"Wmic:Current/MicCh/OperatingTime", 2, 1},
    {"Wmic:Current/MicCh/RadioFrequency", 2, 1}, {"Wmic:Current/MicCh/LowCutFilter", 2, 1},
    {"Wmic:Current/MicCh/MuteOn", 2, 1},         {"Wmic:Current/MicCh/ErrorStatus", 2, 1},
    {"Wmic:Current/Dev/ErrorStatus", 1, 1},
};
// The receiver's parameter and meter information, then its values; empty
// rows add no step.
#define WMIC_EMPTY {0, 0}
// The second count equals the eleven rows of kDwrParams and the fourth the eleven meters.
// fillTableStep subtracts the parameter count and the count of the row before, so the order and
// counts of these first four rows must stay in line with it. The eleven value rows follow in the
// order of kDwrParams, nine of count 2 and two of count 1, which makes 1 + 11 + 1 + 11 + 18 + 2 =
// 44 steps.
const T_ASSOCIATE_ITEMS kDwrCommands[24] = {
    {8, 1}, {9, 11}, {10, 1}, {11, 11}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2},
    {3, 2}, {3, 1}, {3, 1}, WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY,
    WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY};
// Laid out like kDwrCommands for nine parameters and six meters: 1 + 9 + 1 + 6 + 16 + 1 = 34
// steps.
const T_ASSOCIATE_ITEMS kEmCommands[17] = {{8, 1}, {9, 9}, {10, 1}, {11, 6}, {3, 2}, {3, 2},
                                           {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2}, {3, 2},
                                           {3, 1}, WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY, WMIC_EMPTY};
#undef WMIC_EMPTY

// The information rows come before the GET rows.
const uint32_t kWirelessInfoRows = 4;

// Readings up to 5 already are levels; a higher one, such as 9, becomes 5.
uint8_t dwrQuality(uint8_t value) { return value > 5 ? 5 : value; }

// Bands of about twenty: 20 gives 1, 21 gives 2, 80 gives 4, and 81 up to 255 gives 5. Both 0 and
// 1 count as level 0. The tests must run from the highest limit down, since the first match
// returns.
uint8_t emQuality(uint8_t value) {
    if (value >= 81) return 5;
    if (value >= 61) return 4;
    if (value >= 41) return 3;
    if (value >= 21) return 2;
    if (value >= 2) return 1;
    return 0;
}

}  // namespace

// The last argument is 3 on read-write rows, 2 on read-only rows and 4 on the two identify events.
// The events stand last so that the rows before them keep the numbering of kDwrParams; a new
// parameter has to go in at the same place in both tables, with a value row in kDwrCommands.
const ParamItem ScpParameterList_DWRR03D::m_oParamItem[13] = {
    WMIC_ITEM(L"Wmic:Current/MicCh/TxGainLevel", 8, 2, 0, -48, 1, -30, "dB", TYPE_INTEGER, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/TxChannelName", 10, 2, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/ChannelName", 1, 2, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/BatteryStatus", 2, 2, 0, 0, 100, 0, "%", TYPE_INTEGER, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/MicCh/RadioFrequency", 3, 2, 0, 0, 2000000, 0, "MHz", TYPE_INTEGER, ACCESS_R, 1000, 2),
    WMIC_ITEM(L"Wmic:Current/MicCh/LowCutFilter", 24, 2, 0, 0, 1200, 800, "Hz", TYPE_INTEGER, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/MuteOn", 5, 2, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/SleepMode", 24, 2, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/MicCh/ErrorStatus", 20, 2, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/Dev/ErrorStatus", 21, 1, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/Dev/DiversityMode", 17, 1, 1, 0, 1, 0, "", TYPE_INTEGER, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Event/MicCh/Identify", 7, 2, 1, 0, 0, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 4),
    WMIC_ITEM(L"Wmic:Event/Dev/Identify", 6, 1, 1, 0, 0, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 4),
};

// The first nine rows follow kEmParams, with the identify events again at the end.
const ParamItem ScpParameterList_EM6000::m_oParamItem[11] = {
    WMIC_ITEM(L"Wmic:Current/MicCh/GainLevel", 0, 2, 0, -10, 18, 0, "dB", TYPE_INTEGER, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/ChannelName", 1, 2, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/BatteryStatus", 2, 2, 0, 0, 100, 0, "%", TYPE_INTEGER, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/MicCh/OperatingTime", 24, 2, 0, 0, 4, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/MicCh/RadioFrequency", 3, 2, 0, 0, 2000000, 0, "MHz", TYPE_INTEGER, ACCESS_R, 1000, 2),
    WMIC_ITEM(L"Wmic:Current/MicCh/LowCutFilter", 24, 2, 0, 0, 1200, 800, "Hz", TYPE_INTEGER, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/MuteOn", 5, 2, 0, 0, 1, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 3),
    WMIC_ITEM(L"Wmic:Current/MicCh/ErrorStatus", 20, 2, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Current/Dev/ErrorStatus", 21, 1, 1, 0, 0, 0, "", TYPE_STRING, ACCESS_R, 1, 2),
    WMIC_ITEM(L"Wmic:Event/MicCh/Identify", 7, 2, 1, 0, 0, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 4),
    WMIC_ITEM(L"Wmic:Event/Dev/Identify", 6, 1, 1, 0, 0, 0, "", TYPE_INTEGER, ACCESS_RW, 1, 4),
};

#undef WMIC_ITEM

#define WMIC_METER(address, interval, type, id) {address, 2, interval, SCP::ScpMeterAttrib::type, id}
// The last argument is the meter's id, not its row. Ids may have gaps, and the same id means the
// same address in both receivers' tables: QualityLevel is id 5 in each, but row 5 here and row 3
// for the EM6000.
const MeterItem ScpMeterList_DWRR03D::m_oMeterItem[11] = {
    WMIC_METER(L"Wmic:Current/Dev/AudioLevel", 100, TYPE_LEVEL, 0),
    WMIC_METER(L"Wmic:Current/Dev/RadioFrequencyA", 500, TYPE_RAW, 1),
    WMIC_METER(L"Wmic:Current/Dev/RadioFrequencyB", 500, TYPE_RAW, 2),
    WMIC_METER(L"Wmic:Current/Dev/RadioFrequencyC", 500, TYPE_RAW, 3),
    WMIC_METER(L"Wmic:Current/Dev/RadioFrequencyD", 500, TYPE_RAW, 4),
    WMIC_METER(L"Wmic:Current/Dev/QualityLevel", 1000, TYPE_RAW, 5),
    WMIC_METER(L"Wmic:Current/Dev/DiversityA", 1000, TYPE_RAW, 7),
    WMIC_METER(L"Wmic:Current/Dev/DiversityB", 1000, TYPE_RAW, 8),
    WMIC_METER(L"Wmic:Current/Dev/DiversityC", 1000, TYPE_RAW, 9),
    WMIC_METER(L"Wmic:Current/Dev/DiversityD", 1000, TYPE_RAW, 10),
    WMIC_METER(L"Wmic:Current/Dev/RemoteAntennaLevel", 1000, TYPE_RAW, 11),
};
const MeterItem ScpMeterList_EM6000::m_oMeterItem[6] = {
    WMIC_METER(L"Wmic:Current/Dev/AudioLevel", 100, TYPE_LEVEL, 0),
    WMIC_METER(L"Wmic:Current/Dev/RadioFrequencyA", 200, TYPE_RAW, 1),
    WMIC_METER(L"Wmic:Current/Dev/RadioFrequencyB", 200, TYPE_RAW, 2),
    WMIC_METER(L"Wmic:Current/Dev/QualityLevel", 1000, TYPE_RAW, 5),
    WMIC_METER(L"Wmic:Current/Dev/DiversityA", 1000, TYPE_RAW, 7),
    WMIC_METER(L"Wmic:Current/Dev/DiversityB", 1000, TYPE_RAW, 8),
};
#undef WMIC_METER

namespace {

// The lists keep a reference to this set, so it is static and not a temporary. The counts are
// written by hand and are the only bound on the index checks, so each must equal its array's
// length. There are 13 items but 11 associate parameters because of the two identify events.
const FamilyTables& dwrTables() {
    static const FamilyTables t = {ScpParameterList_DWRR03D::m_oParamItem, 13, kDwrParams, 11, kDwrCommands, 24,
                                   ScpMeterList_DWRR03D::m_oMeterItem, 11};
    return t;
}

const FamilyTables& emTables() {
    static const FamilyTables t = {ScpParameterList_EM6000::m_oParamItem, 11, kEmParams, 9, kEmCommands, 17,
                                   ScpMeterList_EM6000::m_oMeterItem, 6};
    return t;
}

}  // namespace

// The match is exact, including letter case and the hyphen in "DWR-R03D". A null or unknown name
// gives WIRELESS_MODEL_NONE, for which the interface getters below return null.
ScpWirelessModelsDef getWirelessModel(const char* productName) {
    if (!productName) return WIRELESS_MODEL_NONE;
    if (strcmp(productName, "EM6000") == 0) return WIRELESS_MODEL_EM6000;
    if (strcmp(productName, "DWR-R03D") == 0) return WIRELESS_MODEL_DWRR03D;
    return WIRELESS_MODEL_NONE;
}

int32_t ScpParameterList_WirelessBase::convertParameterValue(uint32_t index, KVariant& value) {
    const ParamItem* item = getParameterItem(index);
    if (!item) return FAMILY_E_REFUSED;
    if (item->id != BATTERY_ID) return 0;
    // The percentage is overwritten by its level, so a value must pass here only once: 95 becomes
    // 5, and a second pass would read that as 5 percent and make it 0. From 1 to 9 percent the
    // level is 0, while 0 or a negative reading leaves 255.
    const int32_t percent = value.toInt32();
    int level = 255;
    if (percent >= 90) level = 5;
    else if (percent >= 70) level = 4;
    else if (percent >= 50) level = 3;
    else if (percent >= 30) level = 2;
    else if (percent >= 10) level = 1;
    else if (percent >= 1) level = 0;
    value = level;
    return 0;
}

int32_t ScpParameterList_WirelessBase::getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x,
                                                    uint32_t, const KVariant&) {
    const ParamItem* item = getParameterItem(index);
    if (!buffer || !item) return FAMILY_E_REFUSED;
    // Other parameters, and a length of 0, also return 0 but leave the buffer untouched, so
    // success does not mean that text was written. snprintf ends the text within length and may
    // cut it: x = 12 with length 2 gives "1".
    if ((item->id == CHANNEL_IDENTIFY_ID || item->id == DEVICE_IDENTIFY_ID) && length > 0)
        (void)snprintf(buffer, length, "%d", (int)x);
    return 0;
}

ScpParameterList_DWRR03D::ScpParameterList_DWRR03D() : ScpParameterList_WirelessBase(dwrTables()) {}
// Built on the first call and shared by all callers, which must not delete it. Sharing works
// because the list holds nothing but a reference to constant tables.
ScpParameterList_DWRR03D& ScpParameterList_DWRR03D::getInstance() {
    static ScpParameterList_DWRR03D list;
    return list;
}

ScpParameterList_EM6000::ScpParameterList_EM6000() : ScpParameterList_WirelessBase(emTables()) {}
ScpParameterList_EM6000& ScpParameterList_EM6000::getInstance() {
    static ScpParameterList_EM6000 list;
    return list;
}

int32_t ScpMeterList_WirelessBase::convertMeterValue(uint32_t index, uint8_t& value) {
    const MeterItem* m = getMeterItem(index);
    if (!m) return FAMILY_E_REFUSED;
    // Chosen by id because the row differs between the receivers. With m_quality set by the
    // subclass, a reading of 61 becomes 4 on the EM6000 and 5 on the DWR-R03D. Other meters pass
    // unchanged.
    if (m->id == QUALITY_ID) value = m_quality(value);
    return 0;
}

int32_t ScpMeterList_WirelessBase::convertMeterUpdateValue(uint32_t& interval, uint32_t index, uint8_t sessions) {
    const MeterItem* m = getMeterItem(index);
    if (!m) return FAMILY_E_REFUSED;
    // An AudioLevel interval of 100 with 3 sessions becomes 130. On an unknown index the caller's
    // interval stays as it was.
    interval = spreadInterval(m->interval, sessions);
    return 0;
}

ScpMeterList_DWRR03D::ScpMeterList_DWRR03D() : ScpMeterList_WirelessBase(dwrTables(), dwrQuality) {}
ScpMeterList_DWRR03D& ScpMeterList_DWRR03D::getInstance() {
    static ScpMeterList_DWRR03D list;
    return list;
}

ScpMeterList_EM6000::ScpMeterList_EM6000() : ScpMeterList_WirelessBase(emTables(), emQuality) {}
ScpMeterList_EM6000& ScpMeterList_EM6000::getInstance() {
    static ScpMeterList_EM6000 list;
    return list;
}

IScpParamInterface_Wireless* getParamInterface_EM6000() { return &ScpParameterList_EM6000::getInstance(); }
IScpParamInterface_Wireless* getParamInterface_DWRR03D() { return &ScpParameterList_DWRR03D::getInstance(); }
IScpMeterInterface_Wireless* getMeterInterface_EM6000() { return &ScpMeterList_EM6000::getInstance(); }
IScpMeterInterface_Wireless* getMeterInterface_DWRR03D() { return &ScpMeterList_DWRR03D::getInstance(); }

// Null for any other model number, WIRELESS_MODEL_NONE included; callers have to test for it.
IScpParamInterface_Wireless* getParamInterface_Wireless(uint32_t model) {
    if (model == WIRELESS_MODEL_EM6000) return getParamInterface_EM6000();
    if (model == WIRELESS_MODEL_DWRR03D) return getParamInterface_DWRR03D();
    return nullptr;
}

IScpMeterInterface_Wireless* getMeterInterface_Wireless(uint32_t model) {
    if (model == WIRELESS_MODEL_EM6000) return getMeterInterface_EM6000();
    if (model == WIRELESS_MODEL_DWRR03D) return getMeterInterface_DWRR03D();
    return nullptr;
}

uint32_t ScpAssociateSequence_Wireless::getCommandNum() const {
    return m_pList ? totalSteps(m_pList->getAssociateCommandTable(), m_pList->getAssociateCommandCount()) : 0;
}

int32_t ScpAssociateSequence_Wireless::getCommand(SCP::ScpSequenceItem& item, uint32_t step) const {
    // Also covers a null list, whose command number is 0, so m_pList can be used below. It ensures
    // too that findStepRow finds a real row and does not fall back to row 0.
    if (step >= getCommandNum()) return FAMILY_E_FAILED;
    const T_ASSOCIATE_ITEMS* table = m_pList->getAssociateCommandTable();
    uint32_t row = 0, before = 0;
    findStepRow(table, m_pList->getAssociateCommandCount(), step, row, before);
    // On the DWR-R03D the information rows take steps 0 to 23. Step 27 falls in row 5 with 26
    // steps before it, so the lambda gives parameter 5 - 4 = 1 and the second number is 27 - 26 =
    // 1. The subtraction would wrap for rows 0 to 3, so value rows must not stand among them.
    return fillTableStep(item, table, row, before, step, m_pList->getAssociateParamCount(),
                         [](uint8_t r) { return (uint32_t)r - kWirelessInfoRows; });
}

}  // namespace ORVANE
