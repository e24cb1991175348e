/*
 * Checks the tables and small classes of the device families directly, with no socket or server: a
 * test builds an object or takes a table interface, calls it and compares the answer with fixed
 * values. Rows are mostly named by index, so inserting a row in a family's table shifts expected
 * numbers in several tests. Refusals come back as int32_t codes with the top bit set, for example
 * 0x80000005 for a row or address that is not found. Wym objects share their current snapshot, so
 * the last test puts that state back.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpAmpFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpProcessorFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpWirelessFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpWymWysFamily.h"
#include "bex_test_util.h"

namespace {

using namespace ORVANE;
using bextest::Text;

// The base fixture brings up the thread system, whose heap the KVariant and SCP texts used here
// need.
class BexFamilies : public bextest::BexTest {};

// A step as text: the command and its numbers or texts, or "refused".
std::string stepOf(const SCP::IScpConnectSequence& sequence, uint32_t step) {
    // One item serves all commands, and which fields are meaningful depends on item.command. The
    // switch therefore reads just the fields that belong to each case.
    SCP::ScpSequenceItem item;
    // Any nonzero result becomes "refused", so the tables below check that a step is refused but
    // not with which code.
    if (sequence.getCommand(item, step) != 0) return "refused";
    switch (item.command) {
    case SCP::SCP_SEQ_PRMNUM: return "PRMNUM";
    case SCP::SCP_SEQ_MTRNUM: return "MTRNUM";
    case SCP::SCP_SEQ_PRMINFO: return "PRMINFO " + std::to_string(item.firstNumber);
    case SCP::SCP_SEQ_MTRINFO: return "MTRINFO " + std::to_string(item.firstNumber);
    case SCP::SCP_SEQ_PARAMETER:
        return "GET " + std::to_string(item.firstNumber) + " " + std::to_string(item.secondNumber) + " " +
               std::to_string(item.thirdNumber);
    case SCP::SCP_SEQ_CURRENT_SNAPSHOT:
        // A null text prints as "-", so a missing argument shows up as a mismatch instead of a
        // crash.
        return "SSCURRENT " + (item.firstString ? bextest::narrow(*item.firstString) : std::string("-"));
    case SCP::SCP_SEQ_EVENT:
        return "EVENT " + (item.firstString ? bextest::narrow(*item.firstString) : std::string("-")) + " " +
               (item.secondString ? bextest::narrow(*item.secondString) : std::string("-"));
    // An unexpected command still yields readable text, so the failing comparison shows its
    // number.
    default: return "kind " + std::to_string((int)item.command);
    }
}

// Pins both the length of each family's sequence and the steps at its section borders. An
// off-by-one in a section moves the steps after it, so the first and last step of a section are
// the useful ones to check.
TEST_F(BexFamilies, AssociateStepsOfEveryFamily) {
    ScpAssociateSequence_Amp hvl(AMP_MODEL_HVL), pwrk(AMP_MODEL_PWRK), noAmp(AMP_MODEL_NONE);
    ScpAssociateSequence_Processor qda(PROCESSOR_MODEL_QDA), qdb(PROCESSOR_MODEL_QDB);
    ScpAssociateSequence_Wireless dwr(WIRELESS_MODEL_DWRR03D), em(WIRELESS_MODEL_EM6000);
    ScpSynchronizeObserver_Wym wym;
    ScpSynchronizeObserver_Wys wys;
    // The totals are sums of sections. DWR-R03D has 1 PRMNUM, 11 PRMINFO, 1 MTRNUM, 11 MTRINFO and
    // 20 GET steps, which makes 44; EM6000 has 1 + 9 + 1 + 6 + 17 = 34. QDA has one more than QDB
    // because an EVENT step precedes its 16 GET steps.
    const struct {
        const char* name;
        const SCP::IScpConnectSequence& sequence;
        uint32_t count;
    } counts[] = {{"HVL", hvl, 13},        {"PWRK", pwrk, 34},
                  {"none", noAmp, 0},      {"QDA", qda, 17},
                  {"QDB", qdb, 16},        {"DWR-R03D", dwr, 44},
                  {"EM6000", em, 34},      {"Wym", wym.associateSequence(), 49},
                  {"Wys", wys.associateSequence(), 221}};
    for (const auto& c : counts) EXPECT_EQ(c.count, c.sequence.getCommandNum()) << c.name;

    // A row with several columns takes one GET for each. In Wys, row 15 starts at step 63 with x
    // 0, so x 127 falls on step 63 + 127 = 190. Wym counts 49 steps, yet step 49 still answers
    // PRMNUM and step 50 is the first one refused.
    const struct {
        const char* name;
        const SCP::IScpConnectSequence& sequence;
        uint32_t step;
        const char* expected;
    } steps[] = {
        {"HVL", hvl, 0, "GET 0 0 0"},
        {"HVL", hvl, 11, "GET 11 0 0"},
        {"HVL", hvl, 12, "SSCURRENT scene"},
        {"HVL", hvl, 13, "refused"},
        {"PWRK", pwrk, 26, "GET 11 1 0"},
        {"PWRK", pwrk, 17, "GET 6 2 0"},
        {"PWRK", pwrk, 33, "SSCURRENT scene"},
        {"PWRK", pwrk, 34, "refused"},
        {"none", noAmp, 0, "refused"},
        {"QDA", qda, 0, "EVENT QDB:_ParameterSetAddressMode accessid"},
        {"QDA", qda, 1, "GET 0 0 0"},
        {"QDA", qda, 16, "GET 15 0 0"},
        {"QDA", qda, 17, "refused"},
        {"QDB", qdb, 0, "GET 0 0 0"},
        {"QDB", qdb, 15, "GET 15 0 0"},
        {"QDB", qdb, 16, "refused"},
        {"DWR-R03D", dwr, 0, "PRMNUM"},
        {"DWR-R03D", dwr, 1, "PRMINFO 0"},
        {"DWR-R03D", dwr, 11, "PRMINFO 10"},
        {"DWR-R03D", dwr, 12, "MTRNUM"},
        {"DWR-R03D", dwr, 13, "MTRINFO 0"},
        {"DWR-R03D", dwr, 23, "MTRINFO 10"},
        {"DWR-R03D", dwr, 24, "GET 0 0 0"},
        {"DWR-R03D", dwr, 25, "GET 0 1 0"},
        {"DWR-R03D", dwr, 42, "GET 9 0 0"},
        {"DWR-R03D", dwr, 43, "GET 10 0 0"},
        {"DWR-R03D", dwr, 44, "refused"},
        {"EM6000", em, 9, "PRMINFO 8"},
        {"EM6000", em, 10, "MTRNUM"},
        {"EM6000", em, 16, "MTRINFO 5"},
        {"EM6000", em, 17, "GET 0 0 0"},
        {"EM6000", em, 32, "GET 7 1 0"},
        {"EM6000", em, 33, "GET 8 0 0"},
        {"EM6000", em, 34, "refused"},
        {"Wym", wym.associateSequence(), 24, "PRMINFO 23"},
        {"Wym", wym.associateSequence(), 48, "GET 23 0 0"},
        {"Wym", wym.associateSequence(), 49, "PRMNUM"},
        {"Wym", wym.associateSequence(), 50, "refused"},
        {"Wys", wys.associateSequence(), 62, "GET 14 3 0"},
        {"Wys", wys.associateSequence(), 63, "GET 15 0 0"},
        {"Wys", wys.associateSequence(), 190, "GET 15 127 0"},
        {"Wys", wys.associateSequence(), 220, "GET 24 3 0"},
    };
    // The name and step go into the message because every row fails at this same line.
    for (const auto& s : steps) EXPECT_EQ(s.expected, stepOf(s.sequence, s.step)) << s.name << " step " << s.step;

    // Negotiation steps carry plain texts in firstText and secondText, which stepOf does not
    // print, so the item is read directly. Steps 0 to 13 exist, and 14 is the first one refused.
    ScpNegotiateSequence_Amp negotiate;
    EXPECT_EQ("GET 0 0 0", stepOf(hvl, 0));
    SCP::ScpSequenceItem item;
    // An ASSERT, because the texts are meaningful only after the step has been filled in.
    ASSERT_EQ(0, negotiate.getCommand(item, 7));
    EXPECT_STREQ("category", item.firstText);  // no serial number asked
    ASSERT_EQ(0, negotiate.getCommand(item, 12));
    EXPECT_STREQ("interface", item.firstText);
    ASSERT_EQ(0, negotiate.getCommand(item, 13));
    EXPECT_STREQ("10000", item.secondText);
    EXPECT_EQ((int32_t)0x80000000, negotiate.getCommand(item, 14));
}

// Covers how setValue judges a device's value by type and range. It returns 0 for a value within
// range, 1 for one outside it, 0x80000000 for a type it does not take and 0x80000005 for a row
// that does not exist.
TEST_F(BexFamilies, DeviceValuesAreRangeChecked) {
    ScpParameter_Amp hvl(AMP_MODEL_HVL), pwrk(AMP_MODEL_PWRK), none(AMP_MODEL_NONE);
    ScpParameter_Processor qda(PROCESSOR_MODEL_QDA);
    ScpParameter_Wys wys;
    ScpParameter_Wym wym;
    // These are row indexes in each family's own table, not device addresses: the volume is row 4
    // for HVL but row 11 for PWRK.
    const uint32_t hvlVolume = 4, pwrkVolume = 11, qdaLevel = 5, userPatch = 15;
    // The families differ in the types they take. HVL accepts the text "-10" and floats, letting
    // 1000.04 pass with 0 while 1200 gives 1, but Wys refuses a float outright. With
    // AMP_MODEL_NONE the value 99 passes with 0.
    const struct {
        const char* what;
        SCP::ScpParameter& parameter;
        uint32_t index;
        KVariant value;
        int32_t result;
    } cases[] = {
        {"HVL volume below", hvl, hvlVolume, KVariant(-40000), 1},
        {"HVL volume inside", hvl, hvlVolume, KVariant(500), 0},
        {"HVL volume above", hvl, hvlVolume, KVariant(2000), 1},
        {"HVL volume text", hvl, hvlVolume, KVariant("-10", 3), 0},
        {"HVL volume invalid", hvl, hvlVolume, KVariant(), (int32_t)0x80000000},
        {"HVL float within 0.05", hvl, hvlVolume, KVariant(1000.04f), 0},
        {"HVL float clamped", hvl, hvlVolume, KVariant(1200.0f), 1},
        {"HVL no row", hvl, 13, KVariant(1), (int32_t)0x80000005},
        {"PWRK volume above", pwrk, pwrkVolume, KVariant(10), 1},
        {"unknown product", none, 3, KVariant(99), 0},
        {"QDA level above", qda, qdaLevel, KVariant(70), 1},
        {"QDA level at min", qda, qdaLevel, KVariant(-6), 0},
        {"Wys user patch above", wys, userPatch, KVariant(300), 1},
        {"Wys user patch at max", wys, userPatch, KVariant(255), 0},
        {"Wys float", wys, userPatch, KVariant(3.0f), (int32_t)0x80000000},
        {"Wys no row", wys, 25, KVariant(1), (int32_t)0x80000005},
        {"Wym unsigned", wym, 6, KVariant(7u), 1},
    };
    for (const auto& c : cases) EXPECT_EQ(c.result, c.parameter.setValue(0x80, c.index, 0, 0, c.value)) << c.what;

    KVariant v;
    // The loop above has just set this very row, yet reading it back is refused: a 0 or 1 from
    // setValue does not mean that the value can be fetched here.
    EXPECT_EQ((int32_t)0x80000000, hvl.getValue(v, 0, hvlVolume, 0, 0));
    EXPECT_EQ((int32_t)0x80000000, wym.getValue(v, 0, 23, 0, 0));
    // Wym has rows 0 to 23, so row 24 gives the not-found code instead of the plain refusal. Wys
    // below answers row 99 with the plain refusal, so the two codes cannot be read alike across
    // families.
    EXPECT_EQ((int32_t)0x80000005, wym.getValue(v, 0, 24, 0, 0));
    EXPECT_EQ((int32_t)0x80000000, wys.getValue(v, 0, 99, 0, 0));
    SCP::ScpAddressAttrib attrib;
    EXPECT_EQ((int32_t)0x80000002, wys.getAttrib(attrib, 0));
    SCP::Direction d;
    bool changed = false;
    // The cache calls are refused as well, for reading in the amp class and for writing in the Wym
    // class.
    EXPECT_EQ((int32_t)0x80000000, hvl.getCacheValue(v, d, changed, 0, 3, 0, 0, false));
    EXPECT_EQ((int32_t)0x80000000, wym.setCacheValue(0, 3, 0, 0, v, false));
}

// Covers the ways to find a row: by numeric id, by command number, by address text and by id with
// channel. A failed lookup yields the number of rows, which is one past the last valid index, so
// callers must compare against it before using the result.
TEST_F(BexFamilies, ListLookupsByIdAddressAndChannel) {
    IScpParamInterface_Amp* hvl = getParamInterface_HVL();
    IScpParamInterface_Amp* pwrk = getParamInterface_PWRK();
    EXPECT_EQ(hvl, &ScpParameterList_HVL::getInstance());
    EXPECT_EQ(11u, hvl->getAddressIndex(24));
    // HVL has rows 0 to 12, so 13 means that id 1 was not found.
    EXPECT_EQ(13u, hvl->getAddressIndex(1));
    EXPECT_EQ(13u, pwrk->getAddressIndex(29));
    // Each HVL row takes one associate step, so command number and row index agree. This does not
    // hold for PWRK, where step 17 reads row 6.
    EXPECT_EQ(12u, hvl->getAddressIndexByCommandNo(12));
    EXPECT_EQ(34u, pwrk->getAssociateCommandTotalCount());

    ScpParameter_Amp hvlParameter(AMP_MODEL_HVL);
    // Starts at a value that no lookup here returns, so an index left unwritten would be noticed.
    uint32_t index = 99;
    EXPECT_EQ(0, hvlParameter.getIndexFromAddress(index, Text("amp:ch/mute")));
    EXPECT_EQ(3u, index);
    EXPECT_EQ((int32_t)0x80000005, hvlParameter.getIndexFromAddress(index, Text("AMP:Power")));
    // The failed lookup still overwrites the index, with 13, so the earlier 3 is lost and the
    // return code has to be checked.
    EXPECT_EQ(13u, index);
    EXPECT_TRUE(hvlParameter.isSupportAction(3, 1));
    EXPECT_FALSE(hvlParameter.isSupportAction(0, 1));
    EXPECT_TRUE(hvlParameter.isSupportAction(12, 4));
    // A row past the end answers false instead of failing.
    EXPECT_FALSE(hvlParameter.isSupportAction(13, 2));
    uint32_t number = 0;
    // The category matches without regard to case, as "Scene" is taken for "scene". Another
    // category is not found, and recalling a snapshot through this class is refused even for the
    // right category.
    EXPECT_EQ(0, hvlParameter.setCurrentSnapshot(number, false, 1, Text("Scene")));
    EXPECT_EQ((int32_t)0x80000005, hvlParameter.setCurrentSnapshot(number, false, 1, Text("preset")));
    EXPECT_EQ((int32_t)0x80000004, hvlParameter.recallSnapshot(1, Text("scene"), 2));

    IScpParamInterface_Processor* qda = getParamInterface_QDA();
    // Id 3 fills rows 0 to 7 and id 0 fills rows 8 to 15, one row for each x. Id 0 with x 5 is
    // therefore row 8 + 5 = 13. The y is not compared, since y 9 still finds row 5, and an x
    // without a row, such as 8, gives 17 for not found.
    const struct {
        uint32_t id, x, y, index;
    } channels[] = {{0, 5, 0, 13}, {3, 5, 9, 5}, {3, 8, 0, 17}, {19, 0, 0, 16}, {19, 1, 0, 17}};
    for (const auto& c : channels) EXPECT_EQ(c.index, qda->getAddressIndex(c.id, c.x, c.y)) << c.id << " " << c.x;
    // Without a channel the lookup stops at the first row with that id, which is channel 0.
    EXPECT_EQ(0u, qda->getAddressIndex(3));
    EXPECT_EQ(8u, qda->getAddressIndex(0));
    // The reverse of the lookup above: row 13 gives 13 - 8 = 5. Row 16 stands outside the channel
    // blocks and gives 0, as does row 40, so a 0 alone does not prove that the row exists.
    EXPECT_EQ(5u, qda->getSubAddressX(13));
    EXPECT_EQ(0u, qda->getSubAddressX(16));
    EXPECT_EQ(0u, qda->getSubAddressX(40));
    // The 5 inside the address is the channel, so the row order and the address texts must stay in
    // step.
    EXPECT_EQ("QDB:mem_512/20000/0/5/0/1/0", bextest::narrow(qda->getParameterItem(13)->address));
    EXPECT_EQ("QDB:mem_512/50000/0/5/0/0/0", bextest::narrow(getParamInterface_QDB()->getParameterItem(5)->address));

    // The same id lies on a different row in each family: 24 is row 5 here, row 3 for EM6000 and
    // row 11 for HVL. An index must not be carried from one family's table to another's.
    EXPECT_EQ(5u, getParamInterface_DWRR03D()->getAddressIndex(24));
    EXPECT_EQ(3u, getParamInterface_EM6000()->getAddressIndex(24));
    EXPECT_EQ(13u, getParamInterface_DWRR03D()->getAddressIndex(4));
    EXPECT_EQ(11u, getParamInterface_EM6000()->getAddressIndex(4));
}

// Covers the text that goes with an outgoing event, then the answers to what a device reports
// about its mode, status and events.
TEST_F(BexFamilies, EventDataAndDeviceEvents) {
    char buffer[33];
    // A marker text, to tell a call that writes nothing from one that writes an empty string.
    strcpy(buffer, "untouched");
    IScpParamInterface_Amp* hvl = getParamInterface_HVL();
    EXPECT_EQ(0, hvl->getEventData(buffer, sizeof buffer, 12, 0, 0, KVariant()));
    EXPECT_STREQ("duration=5", buffer);
    strcpy(buffer, "untouched");
    // Row 3 has no event text: the call succeeds but leaves the buffer alone, so a caller must not
    // take 0 as proof that the buffer was filled.
    EXPECT_EQ(0, hvl->getEventData(buffer, sizeof buffer, 3, 0, 0, KVariant()));
    EXPECT_STREQ("untouched", buffer);
    // With a size of 4 the text is cut to three characters and the terminator, and the call still
    // returns 0. Truncation is not reported.
    EXPECT_EQ(0, hvl->getEventData(buffer, 4, 12, 0, 0, KVariant()));
    EXPECT_STREQ("dur", buffer);
    EXPECT_EQ((int32_t)0x80000004, hvl->getEventData(nullptr, 4, 12, 0, 0, KVariant()));
    EXPECT_EQ((int32_t)0x80000004, hvl->getEventData(buffer, 4, 13, 0, 0, KVariant()));
    EXPECT_EQ(0, getParamInterface_QDB()->getEventData(buffer, sizeof buffer, 16, 0, 0, KVariant()));
    EXPECT_STREQ("duration=5", buffer);
    EXPECT_EQ(0, getParamInterface_DWRR03D()->getEventData(buffer, sizeof buffer, 12, 0, 0, KVariant()));
    EXPECT_STREQ("0", buffer);
    // The text follows the x of the call. The line for DWR-R03D passes 0 throughout, so x 1 here
    // is what shows where the digit comes from.
    EXPECT_EQ(0, getParamInterface_EM6000()->getEventData(buffer, sizeof buffer, 9, 1, 0, KVariant()));
    EXPECT_STREQ("1", buffer);

    ScpDeviceReporter_Amp amp(AMP_MODEL_HVL);
    ScpDeviceReporter_Processor processor(PROCESSOR_MODEL_QDA);
    ScpDeviceReporter_Wym wym;
    // The calls run while this array is initialised, in the order written; the loop below only
    // compares. Mode names are case-sensitive, so "Normal" is refused, while event names are not.
    // An unknown event is accepted by the processor class but refused by Wym with 0x80000006.
    const struct {
        const char* what;
        int32_t result, expected;
    } answers[] = {
        {"amp normal", amp.changeDeviceMode(0, Text("normal")), 0},
        {"amp emergency", amp.changeDeviceMode(0, Text("emergency")), 0},
        {"amp Normal", amp.changeDeviceMode(0, Text("Normal")), (int32_t)0x80000004},
        {"wym Normal", wym.changeDeviceMode(0, Text("Normal")), (int32_t)0x80000004},
        {"amp devinfo", amp.reportDeviceInfo(0, Text("HVL14-C"), Text("productname")), (int32_t)0x80000004},
        {"amp devstatus", amp.reportDeviceStatus(0, Text("normal"), Text("runmode")), 0},
        {"qd sync inactive", processor.runEvent(0, Text("qdb:synchronizationsetstatus"), Text("INACTIVE")), 0},
        {"qd sync active", processor.runEvent(0, Text("QDB:SynchronizationSetStatus"), Text("active")), 0},
        {"qd sync empty", processor.runEvent(0, Text("QDB:SynchronizationSetStatus"), Text("")),
         (int32_t)0x80000004},
        {"qd other event", processor.runEvent(0, Text("QDB:Other"), Text("x")), 0},
        {"wym transport", wym.runEvent(0, Text("transport"), Text("play")), 0},
        {"wym other", wym.runEvent(0, Text("other"), Text("play")), (int32_t)0x80000006},
    };
    for (const auto& a : answers) EXPECT_EQ(a.expected, a.result) << a.what;
    // Lookup by event name ignores case, and an unknown name gives a null pointer, which callers
    // must test for.
    EXPECT_NE(nullptr, amp.getEventItem(Text("amp:alert"), KVariant()));
    EXPECT_EQ(30u, amp.getEventItem(Text("AMP:Alert"), KVariant())->number);
    EXPECT_EQ(nullptr, amp.getEventItem(Text("AMP:Other"), KVariant()));
}

// Covers the conversion of update settings into intervals, the scaling of battery and quality
// readings to levels, and the meter lists with their reporters.
TEST_F(BexFamilies, MeterIntervalsAndConversions) {
    // Paired with got by position, so the order here must match the order of the calls below.
    const struct {
        const char* what;
        int32_t result;
        uint32_t interval, expected;
    } intervals[] = {
        {"HVL level 3", 0, 0, 130}, {"HVL level 10", 0, 0, 400}, {"PWRK raw 12", 0, 0, 330},
        {"DWR quality 4", 0, 0, 1400}, {"EM audio 10", 0, 0, 200},
    };
    uint32_t got[5] = {};
    EXPECT_EQ(0, getMeterInterface_HVL()->convertMeterUpdateValue(got[0], 0, 3));
    EXPECT_EQ(0, getMeterInterface_HVL()->convertMeterUpdateValue(got[1], 1, 10));
    EXPECT_EQ(0, getMeterInterface_PWRK()->convertMeterUpdateValue(got[2], 3, 12));
    EXPECT_EQ(0, getMeterInterface_DWRR03D()->convertMeterUpdateValue(got[3], 5, 4));
    EXPECT_EQ(0, getMeterInterface_EM6000()->convertMeterUpdateValue(got[4], 0, 10));
    for (int i = 0; i < 5; ++i) EXPECT_EQ(intervals[i].expected, got[i]) << intervals[i].what;
    uint32_t interval = 0;
    // HVL has no meter 4, so the conversion is refused whatever the setting.
    EXPECT_EQ((int32_t)0x80000004, getMeterInterface_HVL()->convertMeterUpdateValue(interval, 4, 1));

    // The pairs sit on the borders of the levels: 90 is still 5 and 89 is 4, and 9 down to 1 give
    // 0. Zero and negative readings give 255 instead, so 255 must not be treated as a high level.
    const int battery[][2] = {{95, 5}, {90, 5}, {89, 4}, {50, 3}, {30, 2}, {10, 1}, {9, 0}, {1, 0}, {0, 255}, {-3, 255}};
    for (const auto& b : battery) {
        // The conversion overwrites its argument, so each family needs a fresh value. The battery
        // is row 3 for DWR-R03D but row 2 for EM6000.
        KVariant v(b[0]);
        EXPECT_EQ(0, getParamInterface_DWRR03D()->convertParameterValue(3, v));
        EXPECT_EQ(b[1], v.toInt32()) << b[0];
        KVariant w(b[0]);
        EXPECT_EQ(0, getParamInterface_EM6000()->convertParameterValue(2, w));
        EXPECT_EQ(b[1], w.toInt32()) << b[0];
    }
    KVariant mute(1);
    // A row without a conversion succeeds and leaves the value as it was; a row past the end, 13,
    // is refused.
    EXPECT_EQ(0, getParamInterface_DWRR03D()->convertParameterValue(6, mute));
    EXPECT_EQ(1, mute.toInt32());
    EXPECT_EQ((int32_t)0x80000004, getParamInterface_DWRR03D()->convertParameterValue(13, mute));

    // Here the borders lie just above the round numbers: 81 is 5 but 80 is 4, and 21 is 2 but 20
    // is 1. The battery scale puts its round numbers in the upper level, so the two cannot share
    // one table.
    const int emQuality[][2] = {{100, 5}, {81, 5}, {80, 4}, {41, 3}, {21, 2}, {20, 1}, {2, 1}, {1, 0}};
    for (const auto& q : emQuality) {
        uint8_t v = (uint8_t)q[0];
        EXPECT_EQ(0, getMeterInterface_EM6000()->convertMeterValue(3, v));
        EXPECT_EQ(q[1], (int)v) << q[0];
    }
    // These readings are already levels, so the conversion just caps them at 5.
    const int dwrQuality[][2] = {{6, 5}, {5, 5}, {3, 3}};
    for (const auto& q : dwrQuality) {
        uint8_t v = (uint8_t)q[0];
        EXPECT_EQ(0, getMeterInterface_DWRR03D()->convertMeterValue(5, v));
        EXPECT_EQ(q[1], (int)v) << q[0];
    }
    uint8_t audio = 77;
    EXPECT_EQ(0, getMeterInterface_EM6000()->convertMeterValue(0, audio));
    // Meter 0 is not a quality meter, so its value passes through unscaled.
    EXPECT_EQ(77, audio);

    ScpClientMeterList_Amp meters(AMP_MODEL_PWRK);
    EXPECT_TRUE(meters.shouldStartMeter());
    EXPECT_EQ(6u, meters.getAddressNum());
    EXPECT_EQ(0, meters.getDefaultUpdateInterval(interval, 5));
    EXPECT_EQ(150u, interval);
    uint32_t index = 0;
    EXPECT_EQ(0, meters.getIndexFromAddress(index, Text("pwrk:ch/protect")));
    EXPECT_EQ(5u, index);
    // The reporter is given a pointer to the list, so the list is declared first and outlives it.
    ScpMeterReporter_Amp reporter(AMP_MODEL_PWRK, &meters);
    const uint8_t values[4] = {};
    EXPECT_EQ(0, reporter.reportMeters(0, values, 4, 5));
    // Six meters mean indexes 0 to 5, so 6 is the first one not found.
    EXPECT_EQ((int32_t)0x80000005, reporter.reportMeters(0, values, 4, 6));
    // Without a model the list is empty, and a request for an interval is refused instead of
    // getting a default.
    ScpClientMeterList_Amp noMeters(AMP_MODEL_NONE);
    EXPECT_EQ((int32_t)0x80000000, noMeters.getAdjustUpdateInterval(interval, 0, 1));
    EXPECT_EQ(0u, noMeters.getAddressNum());

    ScpMeterReporter_Wys rack;
    EXPECT_EQ(3u, rack.getAddressNum());
    // The name is not ASCII, so the source must stay UTF-8 for Text to convert it correctly.
    EXPECT_EQ(0, rack.getIndexFromAddress(index, Text("ポストフェーダー")));
    EXPECT_EQ(1u, index);
    EXPECT_EQ((int32_t)0x80000005, rack.getIndexFromAddress(index, Text("Other")));
    // As with parameters, a failed lookup writes the count, here 3.
    EXPECT_EQ(3u, index);
    SCP::ScpMeterAttrib attrib;
    ASSERT_EQ(0, rack.getAttrib(attrib, 2));
    EXPECT_EQ(SCP::ScpMeterAttrib::TYPE_GR, attrib.type);
}

// Wym objects keep the current snapshot in state common to the class, so what one session sets
// another sees. Wys is read as well, to show that the sharing stops at the family.
TEST_F(BexFamilies, WymSessionsShareOneCurrentSnapshot) {
    ScpParameter_Wym first, second;
    ScpParameter_Wys other;
    uint32_t number = 7;
    ASSERT_EQ(0, first.setCurrentSnapshot(number, true, 0, Text("scene")));
    uint32_t seen = 0;
    // Starts false, so the true seen later must have come from the first object.
    bool flag = false;
    ASSERT_EQ(0, second.getCurrentSnapshot(seen, flag, Text("scene")));
    EXPECT_EQ(7u, seen);
    EXPECT_TRUE(flag);
    ASSERT_EQ(0, other.getCurrentSnapshot(seen, flag, Text("scene")));
    EXPECT_EQ(0u, seen);  // the other family keeps its own
    // The shared snapshot outlives both objects, so it is set back to 0 and false. Otherwise later
    // tests in the same process would start with scene 7.
    number = 0;
    ASSERT_EQ(0, first.setCurrentSnapshot(number, false, 0, Text("scene")));
}

}  // namespace
