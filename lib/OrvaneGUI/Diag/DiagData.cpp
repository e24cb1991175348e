/*
 * Holds the self-diagnosis tables and answers lookups by category, type, row or command id. A
 * category number indexes kDiagCommandLists, the flag texts, the titles and the availability table
 * alike, so all of them must keep the order of the DiagCategory enum. The flag texts are expanded
 * into records at the first lookup that needs them. The validity of a category depends on
 * diagDataProductType, so setDiagProductType has to run before the lookups.
 */
#include "OrvaneGUI/Diag/DiagData.h"

#include <string.h>

#include <vector>

#include "DiagFramework/DiagFramework.h"

namespace ORVANE {

// Selects the row of kDiagAvailability and the product name. Until it is set, 0 applies and
// CATEGORY_DANTE counts as invalid.
int32_t DiagData::diagDataProductType = 0;

namespace {

// Closes each command list. It is not included in the list's count, and its id -1 stops the scan
// in getDiagSubCmdNum; its name and prompt are null, so it must not be shown as a command.
#define DIAG_END_ROW {-1, 4, 20000, nullptr, nullptr}
const DiagSubCmdData kDiagRowsVersion[] = {
    {0, 2, 20000, "VER_PLATFORM", "PLATFORM Program is "},
    {1, 2, 20000, "VER_MAIN", "MAIN Program is "},
    {2, 2, 20000, "VER_PCB_RV", "RV Sheet is "},
    {3, 2, 20000, "VER_SUB_PNFD", "SUB-PNFD Program is "},
    {4, 2, 20000, "VER_FPGA", "FPGA Program is "},
    {5, 2, 20000, "VER_DSP", "DSP Program is "},
    {6, 2, 20000, "VER_RECORDER", "Recorder Program is "},
    {7, 0, 20000, "MAC_ADDRESS", ""},
    {8, 2, 20000, "PRODUCT_TYPE", "Product Type is "},
    DIAG_END_ROW};
// With 10 commands this list is as long as MAX_SUB_COMMANDS allows. An eleventh would be left out
// by getDiagSubCmdNum, and so by the search for a command id.
const DiagSubCmdData kDiagRowsCpuPort[] = {
    {9, 0, 20000, "PNFD_CONNECT", ""},
    {10, 0, 20000, "USB_CONNECT", ""},
    {11, 2, 20000, "USB_VBUS_OFF", "USB terminal is OFF?"},
    {12, 2, 20000, "USB_VBUS_ON", "USB terminal is ON?"},
    {13, 0, 20000, "RTC", ""},
    {14, 2, 20000, "ETHER", "Connection of ETHER established?"},
    {15, 0, 20000, "BATT", ""},
    {16, 2, 20000, "FAN_OFF", "Is FAN stopped?"},
    {17, 2, 20000, "FAN_ON", "Is FAN rotating?"},
    {18, 0, 20000, "TEMP_SENSOR", ""},
    DIAG_END_ROW};
const DiagSubCmdData kDiagRowsFpga[] = {
    {19, 0, 20000, "FPGA_COMM", ""}, {20, 0, 20000, "FPGA_CLK", ""}, {21, 0, 20000, "FPGA_GPI", ""}, DIAG_END_ROW};
// Ids need not run on without gaps between lists: the FPGA list ends at 21 and this one starts at
// 23.
const DiagSubCmdData kDiagRowsDsp[] = {
    {23, 0, 20000, "DSP_UART", ""},
    {24, 0, 20000, "DSP_GPI", ""},
    {25, 0, 20000, "DSP_SDIO1", ""},
    {26, 0, 20000, "DSP_SDIO2", ""},
    {27, 0, 20000, "DSP_SDRAM", ""},
    {28, 1, 20000, "USB_TO_HOST", "Connect the USB cable to the USB HOST\nConnector."},
    {29, 0, 20000, "DSP_COMM", ""},
    {30, 0, 20000, "DSP_REC_SDIO", ""},
    DIAG_END_ROW};
const DiagSubCmdData kDiagRowsAinAout[] = {{31, 0, 20000, "AIN_AOUT", ""}, DIAG_END_ROW};
const DiagSubCmdData kDiagRowsLcd[] = {{32, 4, 20000, "LCD", "LCD diag result."},
                                       {33, 2, 20000, "BACKLIGHT", "LCD Backlight diag result."},
                                       {34, 1, 20000, "TOUCH", ""},
                                       DIAG_END_ROW};
const DiagSubCmdData kDiagRowsSwitch[] = {{35, 1, 20000, "SW_PNFD", "Operate  switches on sheet PNFD."},
                                          {36, 1, 20000, "SW_PNC", "Operate  switches on sheet PNC."},
                                          {37, 1, 20000, "SW_KNOB", "Operate T&T switch."},
                                          DIAG_END_ROW};
const DiagSubCmdData kDiagRowsAllLed[] = {{38, 2, 20000, "ALL LEDS", "ALL LEDs light?"},
                                          {39, 2, 20000, "ORANGE_LEDS", "ALL orange LEDs light?"},
                                          {40, 2, 20000, "GREEN_LEDS", "ALL green LEDs light?"},
                                          {41, 2, 20000, "WHITE_LEDS", "ALL white LEDs light?"},
                                          {42, 2, 20000, "BLUE_LEDS", "ALL blue LEDs light?"},
                                          DIAG_END_ROW};
const DiagSubCmdData kDiagRowsLed[] = {{43, 2, 20000, "LED_PNFD", "Check LEDs on sheet PNFD."},
                                       {44, 2, 20000, "LED_PNC", "Check LEDs on sheet PNC."},
                                       DIAG_END_ROW};
const DiagSubCmdData kDiagRowsEncoder[] = {{45, 1, 20000, "ENC_PNFD", "Operate encoders sheet PNFD."}, DIAG_END_ROW};
// The fader run gets 150 seconds, where the usual limit in these tables is 20.
const DiagSubCmdData kDiagRowsFader[] = {{46, 0, 150000, "FD_TOTAL", ""}, DIAG_END_ROW};
const DiagSubCmdData kDiagRowsHaGain[] = {
    {47, 0, 20000, "HA_GAIN_1", ""}, {48, 0, 20000, "HA_GAIN_2", ""}, DIAG_END_ROW};
// The last prompt contains a multi-byte UTF-8 sequence, so reading it as Latin-1 would garble it.
const DiagSubCmdData kDiagRowsDante[] = {
    {52, 0, 100000, "DANTE_MUTE", ""},
    {53, 0, 20000, "DANTE_UART", ""},
    {54, 0, 20000, "DANTE_API_COMM", ""},
    {55, 0, 20000, "DANTE_WDT", ""},
    {56, 0, 100000, "DANTE_GPI", ""},
    {57, 2, 20000, "DANTE_LED", "Connect\nPRIMARY and SECONDARY terminals.\nALL LED lights?"},
    {58, 0, 100000, "DANTE_PORT", ""},
    {59, 0, 20000, "DANTE_SDIO", ""},
    {60, 0, 180000, "DANTE_INIT", "Dante initializing \xE2\x80\xA6 "},
    DIAG_END_ROW};
#undef DIAG_END_ROW

// Each count leaves out the end row and must match the list exactly: it bounds the row lookups,
// sizes the flag records and adds up to the offsets in getDiagCommandOffset.
const DiagSubCmdTable kDiagCommandLists[DiagData::CATEGORY_NUM] = {
    {9, kDiagRowsVersion}, {10, kDiagRowsCpuPort}, {3, kDiagRowsFpga},  {8, kDiagRowsDsp},
    {1, kDiagRowsAinAout}, {3, kDiagRowsLcd},      {3, kDiagRowsSwitch}, {5, kDiagRowsAllLed},
    {2, kDiagRowsLed},     {1, kDiagRowsEncoder},  {1, kDiagRowsFader},  {2, kDiagRowsHaGain},
    {9, kDiagRowsDante}};

// Per row, the flags of the types Total, RV, PN, AIO: 'O' selected by
// default, 'F' applicable but not selected, '-' not applicable.
const char* const kDiagSubFlagsText[DiagData::CATEGORY_NUM] = {
    "OO--" "OO--" "OO--" "O-O-" "OO--" "OO--" "OO--" "OO--" "OO--",
    "OOO-" "OOO-" "-OO-" "-OO-" "FO--" "FF--" "OO--" "O---" "O---" "FO--",
    "FO--" "FO--" "FO--",
    "FO--" "FO--" "FO--" "FO--" "FO--" "OO--" "FO--" "FO--",
    "OO-O",
    "OOO-" "FFO-" "OOO-",
    "OFO-" "OFO-" "OFO-",
    "OFO-" "OFO-" "OFO-" "OFO-" "OFO-",
    "OFO-" "OFO-",
    "OFO-",
    "OFO-",
    "OO-O" "OO-O",
    "FO--" "FO--" "FO--" "FO--" "FO--" "FO--" "FO--" "FO--" "OO--"};
// One text per category, one character per type in the order Total, RV, PN, AIO. "FO--" for FPGA
// means not preselected in the total test, preselected in the RV test and absent from the other
// two.
const char kDiagMainFlagsText[DiagData::CATEGORY_NUM][5] = {"OOO-", "OOO-", "FO--", "OO--", "OO-O", "OOO-", "OFO-",
                                                            "OFO-", "OFO-", "OFO-", "OFO-", "OO-O", "OO--"};

// The first row is for product index 0 (RV8S), the second for index 1 (RV8); they differ only in
// the last column, DANTE.
const uint8_t kDiagAvailability[2][DiagData::CATEGORY_NUM] = {{1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0},
                                                              {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}};
const char* const kDiagProductNames[2] = {"RV8S", "RV8"};
const char* const kDiagTypeTitles[4] = {"Total Test", "RV Test", "PN Test", "AIO Test"};
const char* const kDiagCategoryTitles[DiagData::CATEGORY_NUM] = {
    "VERSION", "CPU PORT", "FPGA", "DSP", "AIN/AOUT", "LCD", "SWITCH", "ALL LED", "LED", "ENCODER", "FADER",
    "HA GAIN", "DANTE"};

// The extra element is the end row. Id 0 can mark it because the measurement ids start at 61.
const DiagMeasureCmdData kDiagMeasureTable[DiagData::MEASURE_COMMANDS + 1] = {
    {61, "[HAAD1_MAX]",
     "INPUT 1-4 max gain setting (+64dB) -> OMNI 1-4\nINPUT 9-12 max gain setting (+64dB) -> OMNI 5-8"},
    {62, "[HAAD2_MAX]",
     "INPUT 5-8 max gain setting (+64dB) -> OMNI 1-4\nINPUT 13-16 max gain setting (+64dB) -> OMNI 5-8"},
    {63, "[HAAD1_MIN]", "INPUT 1-4 min gain setting (0dB) -> OMNI 1-4\nINPUT 9-12 min gain setting (0dB) -> OMNI 5-8"},
    {64, "[HAAD2_MIN]",
     "INPUT 5-8 min gain setting (0dB) -> OMNI 1-4\nINPUT 13-16 min gain setting (0dB) -> OMNI 5-8"},
    {65, "[HAAD_48V_ON]", "+48V ON"},
    {66, "[HAAD_48V_OFF]", "+48V OFF"},
    {67, "[DA_AUDIO]", "INPUT1 -> OMNI 1,3,5,7, PHONES L\nINPUT2 -> OMNI 2,4,6,8, PHONES R\nInput gain = 0dB"},
    {68, "[DA_NOISE]", "Digital 0 data to all outputs."},
    {69, "[DA_MAX]", "Maximum output level measurement setting."},
    {70, "[DA_AMUTE]", "Analog mute level measurement setting."},
    {0, nullptr, nullptr}};

// Turns one flag character into a record: 'O' gives {1, 2}, 'F' gives {1, 1}, and any other
// character {0, 0}.
DiagItemData diagFlagOf(char c) {
    if (c == 'O') return {1, 2};
    if (c == 'F') return {1, 1};
    return {0, 0};
}

// The flag records in their stored layout, built once from the texts.
struct DiagFlagTables {
    DiagMainItemData main[4][DiagData::CATEGORY_NUM];
    std::vector<DiagItemData> sub[DiagData::CATEGORY_NUM];  // 4 types x rows, type-major
    DiagFlagTables() {
        for (int t = 0; t < 4; ++t)
            for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
                // The text is ordered by category and then type, the records by type and then
                // category, so the indices swap here.
                const DiagItemData f = diagFlagOf(kDiagMainFlagsText[c][t]);
                main[t][c] = {(uint32_t)c, 0, f.applicable, f.defaultTarget};
            }
        // Regroups the flags so that all rows of one type lie together, as getDiagSubItemData
        // needs. For CPU PORT with 10 rows, row 5 of type RV is read from character 5 * 4 + 1 =
        // 21, an 'F', and stored at 1 * 10 + 5 = 15. Each text therefore needs four characters for
        // every counted row.
        for (int c = 0; c < DiagData::CATEGORY_NUM; ++c) {
            const size_t rows = (size_t)kDiagCommandLists[c].count;
            sub[c].resize(rows * 4);
            for (size_t t = 0; t < 4; ++t)
                for (size_t r = 0; r < rows; ++r) sub[c][t * rows + r] = diagFlagOf(kDiagSubFlagsText[c][r * 4 + t]);
        }
    }
};

const DiagFlagTables& diagFlagTables() {
    // Built on the first call and unchanged afterwards, so pointers handed out by the lookups stay
    // valid until the program ends.
    static const DiagFlagTables tables;
    return tables;
}

// The product index is a public field, so it is checked before it is used to index a two-row
// table.
bool diagIndexValid() { return DiagData::diagDataProductType == 0 || DiagData::diagDataProductType == 1; }

}  // namespace

kerr_t DiagData::setDiagProductType(ProductType type) {
    // Every product other than PRODUCT_RV8 is treated as index 0.
    diagDataProductType = type == PRODUCT_RV8 ? 1 : 0;
    return 0;
}

// The unsigned cast turns negative values into large ones, so one comparison rejects both ends.
bool DiagData::isInvalidDiagType(DiagType type) { return (uint32_t)type > 3; }

bool DiagData::isInvalidDiagCategory(DiagCategory category) {
    // Both range checks must come before the table access below, which uses the two values as
    // indices.
    if ((uint32_t)category >= (uint32_t)CATEGORY_NUM || !diagIndexValid()) return true;
    return kDiagAvailability[diagDataProductType][category] != 1;
}

const DiagMainItemData* DiagData::getDiagMainItemData(DiagType type, DiagCategory category) {
    if (isInvalidDiagType(type) || isInvalidDiagCategory(category)) return nullptr;
    // The record belongs to the static tables; callers must not free it.
    return &diagFlagTables().main[type][category];
}

QString DiagData::getProductName() {
    return diagIndexValid() ? QLatin1String(kDiagProductNames[diagDataProductType]) : QString();
}

QString DiagData::getDiagStartTitle() { return getProductName() + QStringLiteral(" Self Diagnosis"); }

QString DiagData::getDiagMainTitle(DiagType type) {
    if (isInvalidDiagType(type)) return QString();
    return getProductName() + QLatin1Char(' ') + QLatin1String(kDiagTypeTitles[type]);
}

QString DiagData::getDiagCategoryTitle(DiagCategory category) {
    return isInvalidDiagCategory(category) ? QString() : QLatin1String(kDiagCategoryTitles[category]);
}

QString DiagData::getDiagCategoryCaption(DiagCategory category) {
    if (isInvalidDiagCategory(category)) return QString();
    // The number is the category plus one, padded to two digits: CATEGORY_LCD (5) gives "06:LCD".
    return QStringLiteral("%1:%2").arg((int)category + 1, 2, 10, QLatin1Char('0')).arg(
        QLatin1String(kDiagCategoryTitles[category]));
}

QString DiagData::getDiagCommandName(int id) {
    // The name comes from the diagnosis framework and not from the tables above; an id without a
    // name gives an empty string.
    const char* name = DiagFramework::DiagAccessor::getCommandName(id);
    return name ? QString::fromLatin1(name) : QString();
}

// A range check only: 22 passes although no category lists it, while -1 becomes a huge unsigned
// value and is rejected, as is NO_COMMAND.
bool DiagData::isInvalidDiagSeqCommandId(int id) { return (uint32_t)id > 78; }
bool DiagData::isInvalidDiagCommandId(int id) { return (uint32_t)id > 78; }

DiagSubCmdTable DiagData::getDiagSubCmdTable(DiagCategory category) {
    // Checks the range but not the product, so the DANTE list is returned even where
    // isInvalidDiagCategory rejects that category.
    if ((uint32_t)category >= (uint32_t)CATEGORY_NUM) return {0, nullptr};
    return kDiagCommandLists[category];
}

int DiagData::getDiagCommandCategoryMinId(DiagCategory category) {
    if (isInvalidDiagCategory(category)) return 0;
    // Taking the first row as the minimum relies on ids rising within each list. The 0 returned
    // for an invalid category is also the true minimum of VERSION.
    return kDiagCommandLists[category].rows[0].commandId;
}

const DiagSubCmdData* DiagData::getDiagSubCmdData(DiagCategory category) {
    return isInvalidDiagCategory(category) ? nullptr : kDiagCommandLists[category].rows;
}

unsigned int DiagData::getDiagSubCmdNum(DiagCategory category) {
    if (isInvalidDiagCategory(category)) return 0;
    const DiagSubCmdTable& t = kDiagCommandLists[category];
    unsigned int end = MAX_SUB_COMMANDS;
    // Going up to r == count lets the scan reach the end row. VERSION has count 9, finds -1 at row
    // 9 and returns 9; CPU PORT stops at the limit of 10 before its end row and returns 10.
    for (unsigned int r = 0; r < (unsigned int)MAX_SUB_COMMANDS && r <= t.count; ++r) {
        if (t.rows[r].commandId == -1) {
            end = r;
            break;
        }
    }
    return t.count < end ? (unsigned int)t.count : end;
}

kerr_t DiagData::getDiagCommandIdToCategorySubCommandId(int id, DiagCategory& category, unsigned int& row) {
    for (int c = 0; c < CATEGORY_NUM; ++c) {
        // Commands of a category the product lacks are not found: id 60 fails on product index 0.
        if (isInvalidDiagCategory((DiagCategory)c)) continue;
        const unsigned int n = getDiagSubCmdNum((DiagCategory)c);
        for (unsigned int r = 0; r < n; ++r) {
            // Id 33, for example, is found in CATEGORY_LCD at row 1.
            if (kDiagCommandLists[c].rows[r].commandId == id) {
                category = (DiagCategory)c;
                row = r;
                return 0;
            }
        }
    }
    // The outputs are set on failure too, to the position that also belongs to id 0, so callers
    // must look at the returned status.
    category = CATEGORY_VERSION;
    row = 0;
    return KERR_FAIL;
}

unsigned int DiagData::getDiagCommandOffset(DiagCategory category) {
    if (isInvalidDiagCategory(category)) return 0;
    unsigned int sum = 0;
    // Gives a position in the joined lists, not a command id: DSP starts at 9 + 10 + 3 = 22, while
    // its first id is 23.
    for (int c = 0; c < category; ++c) sum += (unsigned int)kDiagCommandLists[c].count;
    return sum;
}

int DiagData::getDiagSubCmdDataCommandId(DiagCategory category, unsigned int row) {
    // A row past the count gives NO_COMMAND (10000), never the -1 of the end row.
    if (isInvalidDiagCategory(category) || row >= kDiagCommandLists[category].count) return NO_COMMAND;
    return kDiagCommandLists[category].rows[row].commandId;
}

int DiagData::getDiagSubSeqType(DiagCategory category, unsigned int row) {
    // The fallback is the sequence type that the end rows carry as well.
    if (isInvalidDiagCategory(category) || row >= kDiagCommandLists[category].count) return SEQ_EXTERNAL;
    return kDiagCommandLists[category].rows[row].seqType;
}

int DiagData::getDiagSubTimeOutValue(DiagCategory category, unsigned int row) {
    if (isInvalidDiagCategory(category) || row >= kDiagCommandLists[category].count) return 20000;
    return kDiagCommandLists[category].rows[row].timeout;
}

const DiagItemData* DiagData::getDiagSubItemData(DiagCategory category, DiagType type) {
    if (isInvalidDiagCategory(category) || isInvalidDiagType(type)) return nullptr;
    const std::vector<DiagItemData>& block = diagFlagTables().sub[category];
    // Points to the flags of the type's first row, and only count entries belong to it; reading
    // further enters the next type's block. For HA GAIN and AIO the start is 3 * 2 = 6, so entries
    // 6 and 7 of 8 are the valid ones.
    return block.data() + (size_t)type * (size_t)kDiagCommandLists[category].count;
}

// Callers can walk the table up to the row with id 0 or use MEASURE_COMMANDS as the count.
const DiagMeasureCmdData* DiagData::getDiagMeasureCmdTable() { return kDiagMeasureTable; }

}  // namespace ORVANE
