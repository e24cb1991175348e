// The self-diagnosis tables: rows, flags, prompts and the lookups over them
// for both products.
#include <gtest/gtest.h>

#include <string>

#include "OrvaneGUI/Diag/DiagData.h"

using ORVANE::DiagData;
using ORVANE::DiagItemData;
using ORVANE::DiagSubCmdData;

namespace {

// Checks the static diagnosis tables and the lookups that reach them by category and row, by
// command id or by type. The selected product is static state shared by all lookups and decides
// which categories exist, so the tests on product-dependent tables set it first and TearDown puts
// it back to none. Expected contents are flattened into strings and compared whole, which makes a
// changed row show up next to its neighbours. Other tests probe the edges: end rows, gaps between
// ids, and values just outside the valid ranges.
class DiagDataTest : public ::testing::Test {
protected:
    void TearDown() override { (void)DiagData::setDiagProductType(ORVANE::PRODUCT_NONE); }
    // Goes through int so that tests can loop over categories and also pass values that are no
    // category, such as -1 or 13.
    static DiagData::DiagCategory cat(int c) { return (DiagData::DiagCategory)c; }
};

// Flags of a row or category per type as "Total RV PN AIO": O on, F off, - none.
std::string diagFlagText(const DiagItemData& f) { return f.applicable == 0 ? "-" : f.defaultTarget == 2 ? "O" : "F"; }

}  // namespace

TEST_F(DiagDataTest, FiftySevenRowsWithTheirIdsPromptsAndFlags) {
    (void)DiagData::setDiagProductType(ORVANE::PRODUCT_RV8);
    const unsigned int counts[13] = {9, 10, 3, 8, 1, 3, 3, 5, 2, 1, 1, 2, 9};
    // Each offset is the sum of the counts before it: 9, then 9 + 10 = 19, then 19 + 3 = 22. The
    // last one, 48, plus 9 rows gives the total of 57.
    const unsigned int offsets[13] = {0, 9, 19, 22, 30, 31, 34, 37, 42, 44, 45, 46, 48};
    unsigned int total = 0;
    std::string ids, flags;
    for (int c = 0; c < 13; ++c) {
        ASSERT_EQ(DiagData::getDiagSubCmdNum(cat(c)), counts[c]) << c;
        EXPECT_EQ(DiagData::getDiagCommandOffset(cat(c)), offsets[c]) << c;
        const DiagSubCmdData* rows = DiagData::getDiagSubCmdData(cat(c));
        ASSERT_NE(rows, nullptr);
        // Each table holds one more row than its count, so reading at the count itself is valid
        // and finds the end marker.
        EXPECT_EQ(rows[counts[c]].commandId, -1) << "end row of " << c;
        EXPECT_EQ(rows[counts[c]].seqType, 4);
        EXPECT_EQ(rows[counts[c]].timeout, 20000);
        // The smallest id is that of the first row, so a category's first row has to keep the
        // lowest id.
        EXPECT_EQ(DiagData::getDiagCommandCategoryMinId(cat(c)), rows[0].commandId);
        for (unsigned int r = 0; r < counts[c]; ++r) {
            ids += std::to_string(rows[r].commandId) + " ";
            for (int t = 0; t < 4; ++t) flags += diagFlagText(DiagData::getDiagSubItemData(cat(c), (DiagData::DiagType)t)[r]);
            flags += " ";
        }
        total += counts[c];
    }
    EXPECT_EQ(total, 57u);
    // Ids 22, 49, 50 and 51 are not used, so an id is not a position in the whole list: category 3
    // starts at offset 22 with id 23, and category 12 at offset 48 with id 52.
    EXPECT_EQ(ids,
              "0 1 2 3 4 5 6 7 8 9 10 11 12 13 14 15 16 17 18 19 20 21 23 24 25 26 27 28 29 30 31 32 33 34 35 36 37 38 "
              "39 40 41 42 43 44 45 46 47 48 52 53 54 55 56 57 58 59 60 ");
    // Each group gives the flags of one row for Total, RV, PN and AIO. "FO--" is off by default in
    // Total, on in RV and not applicable to the other two.
    EXPECT_EQ(flags,
              "OO-- OO-- OO-- O-O- OO-- OO-- OO-- OO-- OO-- "
              "OOO- OOO- -OO- -OO- FO-- FF-- OO-- O--- O--- FO-- "
              "FO-- FO-- FO-- "
              "FO-- FO-- FO-- FO-- FO-- OO-- FO-- FO-- "
              "OO-O "
              "OOO- FFO- OOO- "
              "OFO- OFO- OFO- " "OFO- OFO- OFO- OFO- OFO- " "OFO- OFO- " "OFO- " "OFO- "
              "OO-O OO-O "
              "FO-- FO-- FO-- FO-- FO-- FO-- FO-- FO-- OO-- ");
    std::string main;
    for (int c = 0; c < 13; ++c) {
        for (int t = 0; t < 4; ++t) {
            const ORVANE::DiagMainItemData* m = DiagData::getDiagMainItemData((DiagData::DiagType)t, cat(c));
            ASSERT_NE(m, nullptr);
            EXPECT_EQ(m->category, (uint32_t)c);
            main += diagFlagText({m->applicable, m->defaultTarget});
        }
        main += " ";
    }
    // Category flags are held apart from the row flags. Category 3 is on in Total although just
    // its sixth row is, and AIO applies to categories 4 and 11 alone.
    EXPECT_EQ(main, "OOO- OOO- FO-- OO-- OO-O OOO- OFO- OFO- OFO- OFO- OFO- OO-O OO-- ");
}

TEST_F(DiagDataTest, PromptsKeepTheirSpacesAndEllipsis) {
    (void)DiagData::setDiagProductType(ORVANE::PRODUCT_RV8);
    struct Case {
        int category;
        unsigned int row;
        const char* name;
        int seq, timeout;
        const char* prompt;
    } cases[] = {
        {6, 0, "SW_PNFD", 1, 20000, "Operate  switches on sheet PNFD."},
        {6, 1, "SW_PNC", 1, 20000, "Operate  switches on sheet PNC."},
        {7, 0, "ALL LEDS", 2, 20000, "ALL LEDs light?"},
        {12, 8, "DANTE_INIT", 0, 180000, "Dante initializing \xE2\x80\xA6 "},
        {12, 5, "DANTE_LED", 2, 20000, "Connect\nPRIMARY and SECONDARY terminals.\nALL LED lights?"},
        {10, 0, "FD_TOTAL", 0, 150000, ""},
        {3, 5, "USB_TO_HOST", 1, 20000, "Connect the USB cable to the USB HOST\nConnector."},
        {5, 0, "LCD", 4, 20000, "LCD diag result."},
    };
    for (const Case& c : cases) {
        // Indexing is not range-checked, so the rows named in the cases must exist for the product
        // set above.
        const DiagSubCmdData& row = DiagData::getDiagSubCmdData(cat(c.category))[c.row];
        EXPECT_STREQ(row.name, c.name);
        EXPECT_STREQ(row.prompt, c.prompt) << c.name;
        EXPECT_EQ(DiagData::getDiagSubSeqType(cat(c.category), c.row), c.seq) << c.name;
        EXPECT_EQ(DiagData::getDiagSubTimeOutValue(cat(c.category), c.row), c.timeout) << c.name;
    }
    // The framework's own name of id 38 has an underscore.
    EXPECT_EQ(DiagData::getDiagCommandName(38), QStringLiteral("ALL_LEDS"));
    EXPECT_EQ(DiagData::getDiagCommandName(17), QStringLiteral("FAN_ON"));
    // Id 81 lies beyond the last valid id, 78, and gives an empty name.
    EXPECT_TRUE(DiagData::getDiagCommandName(81).isEmpty());
}

TEST_F(DiagDataTest, OutOfRangeRowsAndCategoriesAnswerNoCommand) {
    (void)DiagData::setDiagProductType(ORVANE::PRODUCT_RV8S);
    // On "RV8S" DANTE is invalid everywhere.
    EXPECT_TRUE(DiagData::isInvalidDiagCategory(cat(12)));
    // Each lookup has its own answer for an invalid category: 0 for counts, 10000 for a command id
    // and null for tables.
    EXPECT_EQ(DiagData::getDiagSubCmdNum(cat(12)), 0u);
    EXPECT_EQ(DiagData::getDiagSubCmdDataCommandId(cat(12), 0), 10000);
    // 0 is also the real smallest id of category 0, so this answer cannot be told from a valid
    // one; isInvalidDiagCategory() can tell them apart.
    EXPECT_EQ(DiagData::getDiagCommandCategoryMinId(cat(12)), 0);
    EXPECT_EQ(DiagData::getDiagCommandOffset(cat(12)), 0u);
    EXPECT_EQ(DiagData::getDiagSubCmdData(cat(12)), nullptr);
    EXPECT_EQ(DiagData::getDiagSubItemData(cat(12), DiagData::DIAG_TYPE_TOTAL), nullptr);
    EXPECT_EQ(DiagData::getDiagMainItemData(DiagData::DIAG_TYPE_RV, cat(12)), nullptr);
    // Row 9 of VERSION is its end row.
    EXPECT_EQ(DiagData::getDiagSubCmdDataCommandId(cat(0), 9), 10000);
    // The end row is treated differently by the lookups. The command id becomes 10000 and not the
    // stored -1, while sequence type and timeout are the end row's own 4 and 20000.
    EXPECT_EQ(DiagData::getDiagSubSeqType(cat(0), 9), 4);
    EXPECT_EQ(DiagData::getDiagSubTimeOutValue(cat(0), 9), 20000);
    // -1 and 13 lie directly outside the valid categories 0 to 12.
    for (int bad : {-1, 13, 100}) {
        EXPECT_TRUE(DiagData::isInvalidDiagCategory(cat(bad))) << bad;
        EXPECT_EQ(DiagData::getDiagSubCmdDataCommandId(cat(bad), 0), 10000) << bad;
        EXPECT_TRUE(DiagData::getDiagCategoryTitle(cat(bad)).isEmpty());
    }
    EXPECT_EQ(DiagData::getDiagMainItemData((DiagData::DiagType)4, cat(0)), nullptr);
    EXPECT_TRUE(DiagData::isInvalidDiagType((DiagData::DiagType)-1));
    EXPECT_TRUE(DiagData::getDiagMainTitle((DiagData::DiagType)4).isEmpty());
    for (int id : {-1, 79, 10000}) EXPECT_TRUE(DiagData::isInvalidDiagCommandId(id)) << id;
    // 78 passes although the rows stop at 60, so a valid id does not guarantee a row.
    EXPECT_FALSE(DiagData::isInvalidDiagCommandId(78));
}

TEST_F(DiagDataTest, CommandIdsFindTheirCategoryAndRowPerProduct) {
    struct Case {
        ORVANE::ProductType product;
        int id;
        kerr_t status;
        int category;
        unsigned int row;
    } cases[] = {
        {ORVANE::PRODUCT_RV8, 17, 0, 1, 8},       {ORVANE::PRODUCT_RV8, 23, 0, 3, 0},
        {ORVANE::PRODUCT_RV8, 60, 0, 12, 8},      {ORVANE::PRODUCT_RV8S, 60, (kerr_t)0x80000000, 0, 0},
        {ORVANE::PRODUCT_RV8, 22, (kerr_t)0x80000000, 0, 0}, {ORVANE::PRODUCT_RV8, 49, (kerr_t)0x80000000, 0, 0},
        {ORVANE::PRODUCT_RV8, 50, (kerr_t)0x80000000, 0, 0}, {ORVANE::PRODUCT_RV8, 51, (kerr_t)0x80000000, 0, 0},
    };
    for (const Case& c : cases) {
        (void)DiagData::setDiagProductType(c.product);
        // Start values other than 0 show that a failed lookup sets both outputs to 0 and does not
        // leave them untouched.
        DiagData::DiagCategory category = cat(5);
        unsigned int row = 7;
        EXPECT_EQ(DiagData::getDiagCommandIdToCategorySubCommandId(c.id, category, row), c.status) << c.id;
        EXPECT_EQ((int)category, c.category) << c.id;
        EXPECT_EQ(row, c.row) << c.id;
    }
    (void)DiagData::setDiagProductType(ORVANE::PRODUCT_RV8);
    // These are the ids of the measurement table, which belong to no category.
    for (int id = 61; id <= 70; ++id) {
        DiagData::DiagCategory category;
        unsigned int row;
        EXPECT_EQ(DiagData::getDiagCommandIdToCategorySubCommandId(id, category, row), (kerr_t)0x80000000) << id;
    }
}

TEST_F(DiagDataTest, TitlesFollowTheProduct) {
    (void)DiagData::setDiagProductType(ORVANE::PRODUCT_RV8);
    EXPECT_EQ(DiagData::getDiagStartTitle(), QStringLiteral("RV8 Self Diagnosis"));
    EXPECT_EQ(DiagData::getDiagMainTitle(DiagData::DIAG_TYPE_PN), QStringLiteral("RV8 PN Test"));
    EXPECT_EQ(DiagData::getDiagCategoryTitle(cat(4)), QStringLiteral("AIN/AOUT"));
    // The number in the caption counts from 1, so category 12 reads 13.
    EXPECT_EQ(DiagData::getDiagCategoryCaption(cat(12)), QStringLiteral("13:DANTE"));
    // Every product other than 6 is the first column, the older family's included.
    for (ORVANE::ProductType p : {ORVANE::PRODUCT_NONE, ORVANE::PRODUCT_DA_VAVE, ORVANE::PRODUCT_RV8S}) {
        (void)DiagData::setDiagProductType(p);
        // Having no product set also selects this column, so a test that forgets to set one sees
        // the RV8S tables, without DANTE.
        EXPECT_EQ(DiagData::diagDataProductType, 0);
        EXPECT_EQ(DiagData::getDiagMainTitle(DiagData::DIAG_TYPE_TOTAL), QStringLiteral("RV8S Total Test"));
    }
}

TEST_F(DiagDataTest, MeasurementTable) {
    std::string golden;
    const ORVANE::DiagMeasureCmdData* t = DiagData::getDiagMeasureCmdTable();
    // This table ends at command id 0, unlike the row tables with their -1, so 0 cannot be used as
    // an id in it.
    for (int i = 0; t[i].commandId != 0; ++i)
        golden += std::to_string(t[i].commandId) + "|" + t[i].tag + "|" + t[i].description + "\n";
    EXPECT_EQ(golden,
              "61|[HAAD1_MAX]|INPUT 1-4 max gain setting (+64dB) -> OMNI 1-4\nINPUT 9-12 max gain setting (+64dB) -> OMNI 5-8\n"
              "62|[HAAD2_MAX]|INPUT 5-8 max gain setting (+64dB) -> OMNI 1-4\nINPUT 13-16 max gain setting (+64dB) -> OMNI 5-8\n"
              "63|[HAAD1_MIN]|INPUT 1-4 min gain setting (0dB) -> OMNI 1-4\nINPUT 9-12 min gain setting (0dB) -> OMNI 5-8\n"
              "64|[HAAD2_MIN]|INPUT 5-8 min gain setting (0dB) -> OMNI 1-4\nINPUT 13-16 min gain setting (0dB) -> OMNI 5-8\n"
              "65|[HAAD_48V_ON]|+48V ON\n"
              "66|[HAAD_48V_OFF]|+48V OFF\n"
              "67|[DA_AUDIO]|INPUT1 -> OMNI 1,3,5,7, PHONES L\nINPUT2 -> OMNI 2,4,6,8, PHONES R\nInput gain = 0dB\n"
              "68|[DA_NOISE]|Digital 0 data to all outputs.\n"
              "69|[DA_MAX]|Maximum output level measurement setting.\n"
              "70|[DA_AMUTE]|Analog mute level measurement setting.\n");
    // The end row has a null tag, which must not be appended to a std::string; the loop above
    // stops before reaching it.
    EXPECT_EQ(t[10].tag, nullptr);
}
