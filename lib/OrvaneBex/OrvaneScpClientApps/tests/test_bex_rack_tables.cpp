/*
 * Checks how the parameter list turns a reported product name and version text into associate
 * tables, command tables and parameter items, and how the associate sequence then walks the chosen
 * command table. Where a case needs a rack, report() feeds the list the name first and the
 * versions second, and the choice is read back by mode. The sequence works on a list it is given
 * by pointer, so the list must outlive it and be filled before steps are asked for. The remaining
 * cases cover lookups at and past the end of the tables and refused input.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameterList_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"
#include "bex_test_util.h"

namespace {

using ORVANE::ScpParameterList_Bex;
typedef ScpParameterList_Bex L;

class BexRackTables : public bextest::BexTest {};

const char* kMaster = "IO:Current/Dev/48VMasterOn";
const char* kActive = "IO:Current/Dev/48VActiveOn";
const char* kLeader = "IO:Current/Dev/48VLeaderOn";

// Null skips that report, which stands for a rack that never sent it. Lengths count the closing
// NUL. A failed assertion leaves just this helper, so the calling test goes on.
void report(ScpParameterList_Bex& list, const char* product, const char* versions) {
    if (product) ASSERT_EQ(0, list.setProductName(product, (uint32_t)strlen(product) + 1));
    if (versions) ASSERT_EQ(0, list.setParamSetVer(versions, (uint32_t)strlen(versions) + 1));
}

// A missing item gives an empty text, so a comparison fails instead of reading through null.
std::string itemAddress(ScpParameterList_Bex& list, uint32_t index) {
    const ORVANE::ParamItem* item = list.getParameterItem(index);
    return item ? bextest::narrow(item->address) : "";
}

TEST_F(BexRackTables, ProductAndVersionsChooseTablesAndItems) {
    // The mode is the table number asked for; it also decides whether the list is built for 32 or
    // 64 channels.
    struct Case {
        uint32_t mode;
        const char* product;
        const char* versions;  // null: none reported
        const ORVANE::T_ASSOCIATE_PARAMS* params;
        // Steps are one PRMNUM, one PRMINFO per parameter row and one read per element: 1 + 19 +
        // 223 = 243, or 1 + 20 + 255 = 276 for the RV8 table with its extra row.
        uint32_t paramRows, commandRows, steps;
        const char* item11;
        const char* item0;
        const char* item3;
    };
    // Items 0 and 3 move to the port-to-port addresses for an RV8 with IO at 1.1.0, with or
    // without a MIXER entry.
    const char* in48 = "IO:Current/InCh/48VOn";
    const char* inGain = "IO:Current/InCh/HAGain";
    const char* p2p48 = "IO:Current/PortToPort/48VOn";
    const char* p2pGain = "IO:Current/PortToPort/HAGain";
    // Table and items are chosen separately. A Bex2412-C3 without versions already gets the 32L
    // table while item 11 is still the master address. Versions compare as numbers, so 1.0.9 is
    // below 1.1.0, and 1.1.1 moves a Bex4840-C3 from the leader address to the active one.
    const Case cases[] = {
        {0, "Unknown", nullptr, L::m_oAssociateParam32, 19, 21, 243, kMaster, in48, inGain},
        {0, "Unknown", "IO:1.0.9", L::m_oAssociateParam32, 19, 21, 243, kMaster, in48, inGain},
        {0, "Unknown", "IO:1.1.0", L::m_oAssociateParam32A, 19, 21, 243, kActive, in48, inGain},
        {0, "Unknown", "IO:2.0.0", L::m_oAssociateParam32A, 19, 21, 243, kActive, in48, inGain},
        {0, "Bex2412-C3", nullptr, L::m_oAssociateParam32L, 19, 21, 243, kMaster, in48, inGain},
        {0, "Bex2412-C3", "IO:1.1.0", L::m_oAssociateParam32L, 19, 21, 243, kLeader, in48, inGain},
        {0, "Bex4840-C3", "IO:1.1.0", L::m_oAssociateParam32L, 19, 21, 243, kLeader, in48, inGain},
        {0, "Bex4840-C3", "IO:1.1.1", L::m_oAssociateParam32A, 19, 21, 243, kActive, in48, inGain},
        {0, "RV8", "MIXER:1.3.0,IO:1.1.0", L::m_oAssociateParam32M, 20, 22, 276, kActive, p2p48, p2pGain},
        {0, "RV8", "IO:1.1.0", L::m_oAssociateParam32M, 20, 22, 276, kActive, p2p48, p2pGain},
        {0, "RV8", "MIXER:1.3.0", L::m_oAssociateParam32A, 19, 21, 243, kActive, in48, inGain},
        {0, "RV8", "MIXER:1.3.0,IO:1.0.0", L::m_oAssociateParam32A, 19, 21, 243, kActive, in48, inGain},
        {0, "RV8", nullptr, L::m_oAssociateParam32A, 19, 21, 243, kMaster, in48, inGain},
        {0, "rv8", nullptr, L::m_oAssociateParam32, 19, 21, 243, kMaster, in48, inGain},  // case counts
        {1, "Unknown", nullptr, L::m_oAssociateParam64, 19, 21, 435, kMaster, in48, inGain},
        {1, "Bex2412-C3", "IO:1.1.0", L::m_oAssociateParam64A, 19, 21, 435, kLeader, in48, inGain},
        {2, "RV8", "IO:1.1.0", L::m_oAssociateParam32, 19, 21, 243, kActive, p2p48, p2pGain},  // fallback
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + (c.versions ? c.versions : "-") + " mode " +
                     std::to_string(c.mode));
        // Mode 2 gets a 32-channel list, so its case shows the table lookup falling back while the
        // items still follow the product.
        ScpParameterList_Bex list(c.mode == 1 ? L::MODE_64 : L::MODE_32);
        report(list, c.product, c.versions);
        EXPECT_EQ(c.params, list.getAssociateParamTable(c.mode));
        EXPECT_EQ(c.paramRows, list.getAssociateParamCount(c.mode));
        EXPECT_EQ(c.commandRows, list.getAssociateCommandCount(c.mode));
        EXPECT_EQ(c.steps, list.getAssociateCommandTotalCount(c.mode));
        EXPECT_EQ(c.item11, itemAddress(list, 11));
        EXPECT_EQ(c.item0, itemAddress(list, 0));
        EXPECT_EQ(c.item3, itemAddress(list, 3));
        EXPECT_EQ(26u, list.getAddressNum());
    }
}

TEST_F(BexRackTables, ModelRowsPickTheirSetTables) {
    const L::ParamSetItem* table = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(0, L::getParamSetTable32("Bex4840-C3", table, count));
    EXPECT_EQ(L::m_oParamSetTable32_BexC3, table);
    EXPECT_EQ(2u, count);
    // An unknown name is not an error: it gets the IO set table.
    ASSERT_EQ(0, L::getParamSetTable32("Other", table, count));
    EXPECT_EQ(L::m_oParamSetTable32_IO, table);
    // Mode 2 is refused here, whereas getAssociateParamTable falls back to a 32-channel table.
    EXPECT_EQ((int32_t)0x80000000, L::getParamSetTable(2, "RV8", table, count));
    const L::CommandSetItem* commands = nullptr;
    ASSERT_EQ(0, L::getCommandSetTable(1, "RV8", commands, count));
    EXPECT_EQ(L::m_oCommandSetTable64_IO, commands);

    // A Bex4840-C3 at IO 1.1.1 takes row 1 of its set table.
    ScpParameterList_Bex list;
    report(list, "Bex4840-C3", "IO:1.1.1");
    // Parameter and command tables are taken from the same row number of their set tables, which
    // keeps the two in step.
    EXPECT_EQ(L::m_oParamSetTable32_BexC3[1].table, list.getAssociateParamTable(0));
    EXPECT_EQ(L::m_oCommandSetTable32_BexC3[1].table, list.getAssociateCommandTable(0));
}

// With no version reported, item 11 keeps the master address while the 32L table asks for the
// leader address. Row 11 therefore finds no item and yields 26, the item count. The second pass
// gives the same indexes but must add no second log line.
TEST_F(BexRackTables, UnknownAssociateAddressIsWarnedOncePerList) {
    ScpParameterList_Bex list;
    report(list, "Bex2412-C3", nullptr);
    for (int pass = 0; pass < 2; ++pass)
        for (uint32_t row = 0; row < 19; ++row) {
            const uint32_t index = list.getAddressIndexByCommandNo(0, row);
            EXPECT_EQ(row == 11 ? 26u : row, index) << row;
        }
    EXPECT_EQ(19u, list.getAddressIndexByCommandNo(0, 19));  // past the table: unchanged
    ASSERT_EQ(1, m_log.count("getAddressIndexByCommandNo"));
    EXPECT_EQ("[W] getAddressIndexByCommandNo: [Bex2412-C3      ] [ 11] unknown address : [26] "
              "[IO:Current/Dev/48VLeaderOn].\n",
              m_log.texts()[0]);
}

TEST_F(BexRackTables, ListLookupsAndRefusals) {
    ScpParameterList_Bex list;
    uint32_t index = 0;
    // Case is ignored, and this length, 23, leaves out the NUL.
    EXPECT_EQ(0, list.getIndexFromAddress(index, "io:current/inch/hpffreq", 23));
    EXPECT_EQ(2u, index);
    // An unknown address still returns 0. Callers have to compare the index with the item count,
    // 26, to notice it.
    EXPECT_EQ(0, list.getIndexFromAddress(index, "IO:Nothing", 10));
    EXPECT_EQ(26u, index);
    EXPECT_EQ((int32_t)0x80000000, list.getIndexFromAddress(index, nullptr, 3));
    EXPECT_EQ(25u, list.getAddressIndex(25));
    EXPECT_EQ(26u, list.getAddressIndex(99));
    EXPECT_EQ(nullptr, list.getParameterItem(26));
    KVariant v(1);
    EXPECT_EQ(0, list.convertParameterValue(3, v));
    EXPECT_EQ((int32_t)0x80000004, list.convertParameterValue(26, v));
    char buffer[8];
    EXPECT_EQ((int32_t)0x80000004, list.getEventData(buffer, sizeof buffer, 19, 0, 0, v));
    EXPECT_EQ((int32_t)0x80000004, list.setParamSetVer(nullptr, 4));
    EXPECT_EQ((int32_t)0x80000004, list.setProductName("RV8", 0));
    // The parts of a version must be numbers, so the x makes the whole text refused.
    EXPECT_EQ((int32_t)0x80000004, list.setParamSetVer("IO:1.x.0", 9));
    EXPECT_EQ(0, list.initializeInternalData());
}

TEST_F(BexRackTables, AssociateStepsWalkTheCommandTable) {
    struct Case {
        const char* product;
        const char* versions;
        uint8_t channels;
        uint32_t step;
        int32_t result;
        // Compared just for accepted steps; the value in the refused rows is a filler.
        SCP::ScpSequenceCommand command;
        uint32_t index, x;
    };
    // Step 0 is PRMNUM and steps 1 to 19 are PRMINFO for rows 0 to 18, so reads start at 20. Row 0
    // has 32 elements: step 51 is 20 + 31, its last, and step 52 opens row 1. Step 243 equals the
    // command count yet is still answered, with PRMNUM; 244 is refused. The RV8 table has 20 rows,
    // so its reads start at 21. A channel count of 48 is refused at once.
    const Case cases[] = {
        {"Unknown", nullptr, 32, 0, 0, SCP::SCP_SEQ_PRMNUM, 0, 0},
        {"Unknown", nullptr, 32, 1, 0, SCP::SCP_SEQ_PRMINFO, 0, 0},
        {"Unknown", nullptr, 32, 19, 0, SCP::SCP_SEQ_PRMINFO, 18, 0},
        {"Unknown", nullptr, 32, 20, 0, SCP::SCP_SEQ_PARAMETER, 0, 0},
        {"Unknown", nullptr, 32, 51, 0, SCP::SCP_SEQ_PARAMETER, 0, 31},
        {"Unknown", nullptr, 32, 52, 0, SCP::SCP_SEQ_PARAMETER, 1, 0},
        {"Unknown", nullptr, 32, 242, 0, SCP::SCP_SEQ_PARAMETER, 18, 3},
        {"Unknown", nullptr, 32, 243, 0, SCP::SCP_SEQ_PRMNUM, 0, 0},
        {"Unknown", nullptr, 32, 244, (int32_t)0x80000000, SCP::SCP_SEQ_DEVSTATUS, 0, 0},
        {"RV8", "IO:1.1.0", 32, 21, 0, SCP::SCP_SEQ_PARAMETER, 25, 0},  // HA availability first
        {"RV8", "IO:1.1.0", 32, 275, 0, SCP::SCP_SEQ_PARAMETER, 18, 3},
        {"Unknown", nullptr, 64, 83, 0, SCP::SCP_SEQ_PARAMETER, 0, 63},
        {"Unknown", nullptr, 64, 435, 0, SCP::SCP_SEQ_PRMNUM, 0, 0},
        {"Unknown", nullptr, 48, 0, (int32_t)0x80000000, SCP::SCP_SEQ_DEVSTATUS, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " step " + std::to_string(c.step) + " channels " +
                     std::to_string(c.channels));
        ScpParameterList_Bex list(c.channels == 64 ? L::MODE_64 : L::MODE_32);
        report(list, c.product, c.versions);
        ORVANE::ScpAssociateSequence_Bex sequence(c.channels);
        sequence.setParameterList(&list);
        SCP::ScpSequenceItem item;
        ASSERT_EQ(c.result, sequence.getCommand(item, c.step));
        if (c.result != 0) continue;
        EXPECT_EQ(c.command, item.command);
        if (c.command == SCP::SCP_SEQ_PRMINFO) EXPECT_EQ(c.index, item.firstNumber);
        if (c.command == SCP::SCP_SEQ_PARAMETER) {
            EXPECT_EQ(c.index, item.firstNumber);
            EXPECT_EQ(c.x, item.secondNumber);
            EXPECT_EQ(0u, item.thirdNumber);
        }
    }
    // A sequence that was given no list has no steps and refuses step 0.
    ORVANE::ScpAssociateSequence_Bex noList(32);
    EXPECT_EQ(0u, noList.getCommandNum());
    SCP::ScpSequenceItem item;
    EXPECT_EQ((int32_t)0x80000000, noList.getCommand(item, 0));
}

}  // namespace
