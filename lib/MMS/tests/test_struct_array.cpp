// Roots built from compiled-in tables of node records.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Field.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/StructArrayParser.h"
#include "MMS/XmlParser.h"
#include "field_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

// Builds a collection record. The node type, the five texts and the unit stay 0 or null because
// only parameter records fill them. The size defaults to 1, a collection with a single element.
NodeStruct collection(const char* name, unsigned int size = 1) {
    return {name, size, StructArrayParser::NODE_COLLECTION, 0, nullptr, nullptr, nullptr, nullptr, nullptr};
}
// Limits, default and step are passed as texts, just as the table stores them, so a case can hold
// a value its type cannot represent, such as "-129" for an int8 or the step "x".
NodeStruct numeric(const char* name, unsigned int type, const char* min, const char* max, const char* def,
                   const char* step, const char* unit = "") {
    return {name, 1, StructArrayParser::NODE_PARAMETER, type, min, max, def, step, unit};
}
// For a string, max is the longest length written as a number, not a value: "8" with the default
// "ch" fits, "4" with "abcde" does not. Minimum and step have no meaning here and stay null.
NodeStruct text(const char* name, const char* max, const char* def) {
    return {name, 1, StructArrayParser::NODE_PARAMETER, MMS_TYPE_STRING, nullptr, max, def, nullptr, ""};
}

TEST(StructArrayParser, BuildsATwoLevelRoot) {
    const NodeStruct table[] = {
        collection("Ch", 4),
        numeric("Level", MMS_TYPE_INT16, "-100", "100", "-5", "5", "dB"),
        text("Name", "8", "ch"),
    };
    // No services are handed to the field, so the tree and its values are checked on their own.
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(StructArrayParser::createMms(&field, "Tab", 24, table, 3), 0);
    unsigned int collections = 0, parameters = 0;
    ASSERT_EQ(field.getNodeAddrNum(&collections, &parameters, "Tab"), 0);
    // The root "Tab" counts as a collection besides "Ch", hence 2 from a table with one collection
    // record.
    EXPECT_EQ(collections, 2u);
    EXPECT_EQ(parameters, 2u);
    // The first array selects the node by child position, the second the array element at each
    // level: {0, 0} is Ch then Level, and {3, 0} is the last of the four channels.
    const unsigned int level[2] = {0, 0}, ch[2] = {3, 0};
    EXPECT_EQ(readInt(field, "Tab", level, ch, 2), -5);  // finished with defaults
    char unit[8] = {};
    EXPECT_EQ(field.getPrmUnitFast(unit, "Tab", level, 2), 0);
    EXPECT_STREQ(unit, "dB");
    // A depth of 0 uses no level words, so the name that comes back is the root's own.
    char top[24] = {};
    EXPECT_EQ(field.getNodeNameFast(top, "Tab", level, 0), 0);
    EXPECT_STREQ(top, "Tab");

    // A second table whose first records belong to the top's first collection.
    const NodeStruct more[] = {numeric("On", MMS_TYPE_UINT8, "0", "1", "1", "1"), collection("Out"),
                               numeric("Gain", MMS_TYPE_INT8, "-128", "127", "0", "1")};
    // The records run on from the first table, so "On" becomes the third child of "Ch", after
    // Level (0) and Name (1). That is why its address below is {0, 2}.
    Field two(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(StructArrayParser::createMms(&two, "Tab", 24, table, 3, more, 3), 0);
    const unsigned int on[2] = {0, 2};
    EXPECT_EQ(readInt(two, "Tab", on, ch, 2), 1);
    // A second table with a count of 0 is an argument error, not a request to build from the first
    // table alone.
    EXPECT_EQ(StructArrayParser::createMms(&two, "Tab", 24, table, 3, more, 0), (kerr_t)MMSP_E_ARGUMENT);
}

// Text that cannot be read for its type gives MMSP_E_SYNTAX, while text that reads well but breaks
// a rule gives MMSP_E_NAME. For a uint8, "-1" is the first kind and "256" the second. A default
// that is missing altogether also counts as syntax.
TEST(StructArrayParser, RefusedTables) {
    struct Case {
        const char* what;
        std::vector<NodeStruct> table;
        kerr_t result;
        // Also decides the expected state: above 0 the field must be finished in spite of the
        // error.
        unsigned int parameters;  // added before the refusal
    } cases[] = {
        {"ends with a collection",
         {collection("A"), numeric("P", MMS_TYPE_UINT8, "0", "1", "0", "1"), collection("B")},
         MMSP_E_NAME,
         0},
        {"two collections in a row",
         {collection("A"), collection("B"), numeric("P", MMS_TYPE_UINT8, "0", "1", "0", "1")},
         MMSP_E_NAME,
         0},
        {"int8 minimum -129", {collection("A"), numeric("P", MMS_TYPE_INT8, "-129", "1", "0", "1")}, MMSP_E_NAME, 0},
        {"int8 minimum -128", {collection("A"), numeric("P", MMS_TYPE_INT8, "-128", "1", "0", "1")}, 0, 1},
        {"uint16 step 0", {collection("A"), numeric("P", MMS_TYPE_UINT16, "0", "9", "0", "0")}, MMSP_E_NAME, 0},
        {"uint16 step 0.5", {collection("A"), numeric("P", MMS_TYPE_UINT16, "0", "9", "0", "0.5")}, MMSP_E_NAME, 0},
        {"uint16 step x", {collection("A"), numeric("P", MMS_TYPE_UINT16, "0", "9", "0", "x")}, MMSP_E_SYNTAX, 0},
        {"uint8 minimum -1", {collection("A"), numeric("P", MMS_TYPE_UINT8, "-1", "9", "0", "1")}, MMSP_E_SYNTAX, 0},
        {"uint8 maximum 256", {collection("A"), numeric("P", MMS_TYPE_UINT8, "0", "256", "0", "1")}, MMSP_E_NAME, 0},
        {"missing default", {collection("A"), numeric("P", MMS_TYPE_INT32, "0", "9", nullptr, "1")}, MMSP_E_SYNTAX, 0},
        {"string default longer than its maximum", {collection("A"), text("S", "4", "abcde")}, MMSP_E_NAME, 0},
        {"string maximum not a number", {collection("A"), text("S", "four", "ab")}, MMSP_E_SYNTAX, 0},
        {"bit record", {collection("A"), numeric("B", MMS_TYPE_BIT, "0", "1", "0", "1")}, MMSP_E_NAME, 0},
        {"second parameter refused",
         {collection("A"), numeric("P", MMS_TYPE_UINT8, "0", "9", "0", "1"),
          numeric("Q", MMS_TYPE_UINT8, "0", "9", "0", "0")},
         MMSP_E_NAME,
         1},
        {"array size 0", {collection("A", 0), numeric("P", MMS_TYPE_UINT8, "0", "9", "0", "1")}, MMSP_E_NAME, 0},
    };
    for (const Case& c : cases) {
        // A new field for each case, so that a root left half built by one refusal cannot affect
        // the next.
        Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_EQ(StructArrayParser::createMms(&field, "Tab", 24, c.table.data(), (unsigned int)c.table.size()),
                  c.result)
            << c.what;
        // The build is finished with what was added; a root without any
        // parameter cannot be built and leaves the field building.
        unsigned char state = 0;
        field.getStatus(&state);
        // State 2 is a finished build and 1 a field still building. The case whose second
        // parameter is refused returns an error and yet ends in state 2, with P kept.
        EXPECT_EQ(state, c.parameters ? 2 : 1) << c.what;
        if (!c.parameters) continue;
        // Starts at a count no case expects, so a call that returned 0 without writing its output
        // would show.
        unsigned int parameters = 99;
        EXPECT_EQ(field.getPrmAddrNum(&parameters, "Tab"), 0) << c.what;
        EXPECT_EQ(parameters, c.parameters) << c.what;
    }
    // The null field is an argument error even though a count of 1 is given.
    EXPECT_EQ(StructArrayParser::createMms(nullptr, "Tab", 24, nullptr, 1), (kerr_t)MMSP_E_ARGUMENT);
    // Store errors are translated only where the parser has its own code: the state error becomes
    // the build error, an existing name becomes the name error, and not-found passes through
    // unchanged.
    EXPECT_EQ(StructArrayParser::toMmspError(MMS_E_STATE), (kerr_t)MMSP_E_BUILD);
    EXPECT_EQ(StructArrayParser::toMmspError(MMS_E_EXISTS), (kerr_t)MMSP_E_NAME);
    EXPECT_EQ(StructArrayParser::toMmspError(MMS_E_NOT_FOUND), (kerr_t)MMS_E_NOT_FOUND);
}

}  // namespace
