// The console's item and exception tables as the SCP model loads them: on
// the installed descriptors of RV8, and on the KR family over a store made
// of every path the table names.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <set>
#include <sstream>

#include "OrvaneSCP/OrvaneSCPParameterItemTable.h"
#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

// Every address of RV8 in index order, then the exception addresses.
const char* const kRv8Addresses[] = {
    "MIXER:Current/InCh/Fader/Level",
    "MIXER:Current/InCh/Fader/On",
    "MIXER:Current/InCh/Label/Color",
    "MIXER:Current/InCh/Label/Icon",
    "MIXER:Current/InCh/Label/Category",
    "MIXER:Current/InCh/Label/Name",
    "MIXER:Current/InCh/Role",
    "MIXER:Current/InCh/ToFx/Level",
    "MIXER:Current/InCh/ToFx/On",
    "MIXER:Current/InCh/ToFx/PrePost",
    "MIXER:Current/InCh/ToMix/Level",
    "MIXER:Current/InCh/ToMix/On",
    "MIXER:Current/InCh/ToMix/Pan",
    "MIXER:Current/InCh/ToMix/PrePost",
    "MIXER:Current/InCh/ToSt/Pan",
    "MIXER:Current/InCh/ToSt/On",
    "MIXER:Current/InCh/ToMtrx/Level",
    "MIXER:Current/InCh/ToMtrx/On",
    "MIXER:Current/InCh/ToMtrx/Pan",
    "MIXER:Current/InCh/ToMtrx/PrePost",
    "IO:Current/PortToPort/HAAvailability",
    "IO:Current/PortToPort/48VOn",
    "IO:Current/InCh/48VOn",
    "IO:Current/PortToPort/HAGain",
    "IO:Current/InCh/HAGain",
    "IO:Current/Dev/48VActiveOn",
    "IO:Current/Dev/SystemStatus",
    "IO:Current/Dev/SyncStatus",
    "MIXER:Current/StInCh/Fader/Level",
    "MIXER:Current/StInCh/Fader/On",
    "MIXER:Current/StInCh/Label/Color",
    "MIXER:Current/StInCh/Label/Icon",
    "MIXER:Current/StInCh/Label/Category",
    "MIXER:Current/StInCh/Label/Name",
    "MIXER:Current/StInCh/ToFx/Level",
    "MIXER:Current/StInCh/ToFx/On",
    "MIXER:Current/StInCh/ToFx/PrePost",
    "MIXER:Current/StInCh/ToMix/Level",
    "MIXER:Current/StInCh/ToMix/On",
    "MIXER:Current/StInCh/ToMix/Pan",
    "MIXER:Current/StInCh/ToMix/PrePost",
    "MIXER:Current/StInCh/ToSt/Pan",
    "MIXER:Current/StInCh/ToSt/On",
    "MIXER:Current/StInCh/ToMtrx/Level",
    "MIXER:Current/StInCh/ToMtrx/On",
    "MIXER:Current/StInCh/ToMtrx/Pan",
    "MIXER:Current/StInCh/ToMtrx/PrePost",
    "MIXER:Current/FxRtnCh/Fader/Level",
    "MIXER:Current/FxRtnCh/Fader/On",
    "MIXER:Current/FxRtnCh/Label/Color",
    "MIXER:Current/FxRtnCh/Label/Icon",
    "MIXER:Current/FxRtnCh/Label/Name",
    "MIXER:Current/FxRtnCh/ToMix/Level",
    "MIXER:Current/FxRtnCh/ToMix/On",
    "MIXER:Current/FxRtnCh/ToMix/Pan",
    "MIXER:Current/FxRtnCh/ToMix/PrePost",
    "MIXER:Current/FxRtnCh/ToSt/Pan",
    "MIXER:Current/FxRtnCh/ToSt/On",
    "MIXER:Current/FxRtnCh/ToFx/Level",
    "MIXER:Current/FxRtnCh/ToFx/On",
    "MIXER:Current/FxRtnCh/ToFx/PrePost",
    "MIXER:Current/FxRtnCh/ToMtrx/Level",
    "MIXER:Current/FxRtnCh/ToMtrx/On",
    "MIXER:Current/FxRtnCh/ToMtrx/Pan",
    "MIXER:Current/FxRtnCh/ToMtrx/PrePost",
    "MIXER:Current/Mix/Fader/Level",
    "MIXER:Current/Mix/Fader/On",
    "MIXER:Current/Mix/Label/Color",
    "MIXER:Current/Mix/Label/Icon",
    "MIXER:Current/Mix/Label/Category",
    "MIXER:Current/Mix/Label/Name",
    "MIXER:Current/Mix/ToMtrx/Level",
    "MIXER:Current/Mix/ToMtrx/On",
    "MIXER:Current/Mix/ToSt/Pan",
    "MIXER:Current/Mix/Out/Balance",
    "MIXER:Current/Mix/ToSt/On",
    "MIXER:Current/Mix/PanLink",
    "MIXER:Current/Mix/PanMode",
    "MIXER:Current/Mix/Role",
    "MIXER:Current/Mix/BusType",
    "MIXER:Current/Mix/ToMtrx/Pan",
    "MIXER:Current/Mix/ToMtrx/PrePost",
    "MIXER:Current/Mix/HPF/On",
    "MIXER:Current/Mix/LPF/On",
    "MIXER:Current/Mix/PEQ/On",
    "MIXER:Current/Mix/PEQ/Band/Freq",
    "MIXER:Current/Mix/PEQ/Band/Gain",
    "MIXER:Current/Mix/PEQ/Band/Q",
    "MIXER:Current/Mix/PEQ/Band/Type",
    "MIXER:Current/Mtrx/Fader/Level",
    "MIXER:Current/Mtrx/Fader/On",
    "MIXER:Current/Mtrx/Label/Color",
    "MIXER:Current/Mtrx/Label/Icon",
    "MIXER:Current/Mtrx/Label/Category",
    "MIXER:Current/Mtrx/Label/Name",
    "MIXER:Current/Mtrx/Role",
    "MIXER:Current/Mtrx/PanLink",
    "MIXER:Current/Mtrx/Out/Balance",
    "MIXER:Current/Mtrx/HPF/On",
    "MIXER:Current/Mtrx/LPF/On",
    "MIXER:Current/Mtrx/PEQ/On",
    "MIXER:Current/Mtrx/PEQ/Band/Freq",
    "MIXER:Current/Mtrx/PEQ/Band/Gain",
    "MIXER:Current/Mtrx/PEQ/Band/Q",
    "MIXER:Current/Mtrx/PEQ/Band/Type",
    "MIXER:Current/St/Fader/Level",
    "MIXER:Current/St/Fader/On",
    "MIXER:Current/St/Label/Color",
    "MIXER:Current/St/Label/Icon",
    "MIXER:Current/St/Label/Category",
    "MIXER:Current/St/Label/Name",
    "MIXER:Current/St/ToMtrx/Level",
    "MIXER:Current/St/ToMtrx/On",
    "MIXER:Current/St/ToMtrx/Pan",
    "MIXER:Current/St/ToMtrx/PrePost",
    "MIXER:Current/St/Out/Balance",
    "MIXER:Current/Fx/Fader/Level",
    "MIXER:Current/Fx/Fader/On",
    "MIXER:Current/Fx/Label/Color",
    "MIXER:Current/Fx/Label/Icon",
    "MIXER:Current/Fx/Label/Category",
    "MIXER:Current/Fx/Label/Name",
    "MIXER:Setup/Pendrel/Password",
    "MIXER:Current/MuteGrpCtrl/On",
    "MIXER:Current/MuteGrpCtrl/Label/Name",
    "MIXER:Current/InputChLink/InCh/Assign",
    "MIXER:Current/InputChLink/StInCh/Assign",
    "MIXER:Current/InputChLink/FxRtnCh/Assign",
    "MIXER:Current/InputChLink/LinkParams/DigitalGain",
    "MIXER:Current/InputChLink/LinkParams/HPF",
    "MIXER:Current/InputChLink/LinkParams/EQ",
    "MIXER:Current/InputChLink/LinkParams/Dyna1",
    "MIXER:Current/InputChLink/LinkParams/Dyna2",
    "MIXER:Current/InputChLink/LinkParams/Delay",
    "MIXER:Current/InputChLink/LinkParams/Mute",
    "MIXER:Current/InputChLink/LinkParams/ChOn",
    "MIXER:Current/InputChLink/LinkParams/Fader",
    "MIXER:Current/InputChLink/LinkParams/ToSt",
    "MIXER:Current/InputChLink/LinkParams/MixSend",
    "MIXER:Current/InputChLink/LinkParams/MixSendOn",
    "MIXER:Current/InputChLink/LinkParams/MtrxSend",
    "MIXER:Current/InputChLink/LinkParams/MtrxSendOn",
    "MIXER:Current/InputChLink/LinkParams/FxSend",
    "MIXER:Current/InputChLink/LinkParams/FxSendOn",
    "MIXER:Current/InputChLink/LinkParams/HA",
    "MIXER:Current/InputChLink/SendParams/ToMix",
    "MIXER:Current/InputChLink/SendParams/ToMtrx",
    "MIXER:Current/InputChLink/SendParams/ToFx",
    "MIXER:Current/Monitor/On",
    "MIXER:Current/Monitor/Fader/Level",
    "MIXER:Current/Monitor/CueInterruption",
    "MIXER:Current/Monitor/St/MonoMonitor",
    "MIXER:Current/Monitor/St/SourceCh/Mix",
    "MIXER:Current/Monitor/St/SourceCh/Mtrx",
    "MIXER:Current/Monitor/St/SourceCh/St",
    "MIXER:Current/Monitor/St/SourceCh/Rec",
    "MIXER:Current/Monitor/St/SourceCh/USB",
    "MIXER:Current/Cue/CueMode",
    "MIXER:Current/Cue/InCh/Point",
    "MIXER:Current/Cue/OutCh/Point",
    "MIXER:Current/Cue/ActiveCue",
    "MIXER:Current/Cue/InCh/On",
    "MIXER:Current/Cue/StInCh/On",
    "MIXER:Current/Cue/FxRtnCh/On",
    "MIXER:Current/Cue/Mix/On",
    "MIXER:Current/Cue/Mtrx/On",
    "MIXER:Current/Cue/St/On",
    "MIXER:Current/Cue/Fx/On",
    "MIXER:Current/InCh/PanMode",
    "MIXER:Current/StInCh/PanMode",
    "MIXER:Current/FxRtnCh/PanMode",
    "MIXER:Current/St/PanMode",
    "MIXER:Current/StInCh/Role",
    "MIXER:Current/FxRtnCh/Role",
    "MIXER:Current/St/Role",
    "MIXER:Current/Fx/Role",
    "MIXER:Current/FxRtnCh/Label/Category",
};
// Taken from the array itself, so a row added above moves the expected count with it; the test
// then pins the sum to 177, which is 168 table addresses and 9 exception addresses.
constexpr uint32_t kRv8AddressNum = sizeof kRv8Addresses / sizeof kRv8Addresses[0];

// Fixture that loads the real item and exception tables into the model. The descriptor folder is a
// constructor argument, so a derived fixture can run the same tables over another store.
class ItemTable : public MappingTest {
protected:
    explicit ItemTable(const std::string& dir = RV8_DESCRIPTOR_DIR) : MappingTest(dir) {}
    // Prepares the base fixture first, then hands both tables with their sizes to the model
    // through start(). The base has to succeed, because the model needs the store it sets up.
    void SetUp() override {
        MappingTest::SetUp();
        // A fatal assertion leaves only the function it stands in, so a failure in the base
        // SetUp() would otherwise run on into start() with a half-made fixture.
        if (HasFatalFailure()) return;
        start(ORVANE::getOrvaneScpParameterItemTable(), ORVANE::getOrvaneScpParameterItemTableSize(),
              ORVANE::getOrvaneScpParameterItemExceptionTable(), ORVANE::getOrvaneScpParameterItemExceptionTableSize());
    }
    // Tells whether the model lists an address for the current product. The index found is
    // dropped; only the result code 0 counts as known.
    bool known(const char* address) {
        uint32_t index = 0;
        return model.getIndexFromAddress(index, ScpText(address)) == 0;
    }
    // Tells whether the store's descriptors contain the path of a table row. It asks the facade of
    // the row's field to turn the path into a fast address of up to 5 levels. A field without a
    // facade counts as not resolved, and so does a negative result.
    bool resolves(const ParameterItem& row) {
        DeviceControl::IFacade* f = store.getFacade(row.facadeIndex);
        unsigned int fast[5] = {}, levels = 0;
        return f != nullptr &&
               f->cnvStrToFastAddr(fast, &levels, 5, nullptr, row.path, (unsigned int)strlen(row.path)) >= 0;
    }
};

// Pins the sizes and shape of both tables, independent of any product. Adding or removing a row
// means changing the numbers here, and the two address counts of the product tests as well if that
// product lists the row.
TEST_F(ItemTable, SizesAndTheObjectsTheRowsName) {
    EXPECT_EQ(ORVANE::getOrvaneScpParameterItemTableSize(), 236u);
    EXPECT_EQ(ORVANE::getOrvaneScpParameterItemExceptionTableSize(), 9u);
    const ParameterItem* rows = ORVANE::getOrvaneScpParameterItemTable();
    // Counts the rows that carry an address. A row with a null address is a further row of an
    // address, so 236 rows with 197 heads leave 39 further rows.
    uint32_t heads = 0;
    for (uint32_t i = 0; i < 236; ++i) {
        EXPECT_NE(rows[i].converter, nullptr) << i;
        // The mask holds one bit per product. 0x1E sets bits 1 to 4, 0x60 sets bits 5 and 6, and
        // 0x7E is both together. A row with 0x1E is therefore skipped by the RV8 test, which looks
        // at bit 6.
        EXPECT_TRUE(rows[i].productMask == 0x7E || rows[i].productMask == 0x1E || rows[i].productMask == 0x60) << i;
        if (rows[i].address != nullptr) ++heads;
    }
    // The first row has to be a head, as a further row there would have no address to belong to.
    EXPECT_NE(rows[0].address, nullptr);
    EXPECT_EQ(heads, 197u);
}

// Compares the model's whole listing with the array above, index by index, then checks which rows
// the installed descriptors cannot resolve. Order matters as much as content, since an address is
// used by its index.
TEST_F(ItemTable, OnRv8EveryAddressInOrderAndOnlyTheStereoMixRowsMissing) {
    ASSERT_EQ(model.getAddressNum(), kRv8AddressNum);
    EXPECT_EQ(kRv8AddressNum, 177u);
    for (uint32_t i = 0; i < kRv8AddressNum; ++i) {
        SCP::ScpString name(256, "test");
        // Fatal, so that a failing lookup ends the walk instead of comparing an unfilled name for
        // every later index.
        ASSERT_EQ(model.getAddress(name, i), 0) << i;
        EXPECT_EQ(asString(name), kRv8Addresses[i]) << i;
    }
    // The exception addresses follow directly after the table's own: 177 in all less 9 exceptions
    // puts the first one at index 168.
    EXPECT_EQ(indexOf("MIXER:Current/InCh/PanMode"), 168u);
    // The item type changes exactly at that border: index 167 is the last address of the item
    // table with type 0, and index 168 is the first exception with type 1.
    EXPECT_EQ(model.getItemType(167), 0u);
    EXPECT_EQ(model.getItemType(168), 1u);
    // What the installed store lacks is the stereo mixes, all of them
    // further rows; every address's own row resolves.
    const ParameterItem* rows = ORVANE::getOrvaneScpParameterItemTable();
    uint32_t missing = 0;
    for (uint32_t i = 0; i < 236; ++i) {
        // Passes over rows that are not for this product (bit 6 clear) and rows whose path the
        // store has. What is left is meant for RV8 but has no parameter behind it.
        if ((rows[i].productMask & (1u << 6)) == 0 || resolves(rows[i])) continue;
        ++missing;
        // An address may lose a further row, but not its own: a head among the unresolved rows
        // would be an address that leads nowhere.
        EXPECT_EQ(rows[i].address, nullptr) << rows[i].path;
        const std::string path = rows[i].path;
        // Accepts a send to a stereo mix anywhere in the path, or a path that begins with the
        // stereo mix itself. compare(0, 6, ...) looks at the first six characters only, so it is a
        // prefix test.
        EXPECT_TRUE(path.find("/ToStMix/") != std::string::npos || path.compare(0, 6, "StMix/") == 0) << path;
    }
    EXPECT_EQ(missing, 23u);
    // Names outside the RV8 list. The first three are found on the KR family in the tests below,
    // so this also shows that the product mask filters addresses.
    for (const char* unknown : {"MIXER:Current/InCh/ToMono/Level", "MIXER:Current/InCh/ToStereo/Pan",
                                "MIXER:Current/DCA/Fader/Level", "MIXER:Current/Mono/Fader/On"})
        EXPECT_FALSE(known(unknown)) << unknown;
}

// The PIN's stored form is as good as the PIN: it is listed, but neither
// read, written nor notified.
TEST_F(ItemTable, ThePinIsListedButNeverReadWrittenOrNotified) {
    // Puts a recognisable value straight into the store, past the model. The checks below can then
    // look for it in whatever the model gives out, and compare the store with it afterwards.
    ASSERT_GE(store.write(3, "CommSession/Corblet/Password", {}, KVariant("MTIzNA==", 8)), 0);
    KVariant v;
    EXPECT_EQ(get(v, "MIXER:Setup/Pendrel/Password"), SCP::SCP_E_ACCESS_DENIED);
    // The error code alone is not enough: the refused read must also leave no text behind in the
    // caller's value.
    EXPECT_EQ(textOf(v), "<not text>");
    std::string text;
    EXPECT_EQ(getText(text, "MIXER:Setup/Pendrel/Password"), SCP::SCP_E_ACCESS_DENIED);
    // Searches for the value without its trailing "==", so a copy that is quoted or cut short at
    // the end would still be noticed.
    EXPECT_EQ(text.find("MTIzNA"), std::string::npos);
    const uint32_t index = indexOf("MIXER:Setup/Pendrel/Password");
    uint32_t ratio = 7;
    EXPECT_EQ(model.getRatio(ratio, 100, 1, index, 0, 0), SCP::SCP_E_ACCESS_DENIED);
    // From here every way to change a value is tried: by value, by text, by ratio and by step.
    // Each goes through its own model call, so each needs its own refusal.
    EXPECT_EQ(set("MIXER:Setup/Pendrel/Password", 0, 0, KVariant("AAAA", 4)), SCP::SCP_E_ACCESS_DENIED);
    EXPECT_EQ(setText("MIXER:Setup/Pendrel/Password", 0, 0, "AAAA"), SCP::SCP_E_ACCESS_DENIED);
    EXPECT_EQ(model.setRatio(1, index, 0, 0, 5, 10), SCP::SCP_E_ACCESS_DENIED);
    EXPECT_EQ(model.incDec(1, index, 0, 0, 1, 1, 0), SCP::SCP_E_ACCESS_DENIED);
    // Reads the store directly, because a call could report a refusal and still have written. The
    // value must be the one stored at the start.
    EXPECT_EQ(textOf(store.read(3, "CommSession/Corblet/Password", {})), "MTIzNA==");
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Setup/Pendrel/Password"), 0);
    // The attributes describe the address as read-only, although a read is refused too; a client
    // learns of that only from the result code.
    EXPECT_EQ(a.access, SCP::ScpAddressAttrib::ACCESS_R);
    // A change of it reaches no client; the one beside it does.
    (void)pass();
    // The pass before this line takes up the changes made so far, and clearing the list drops
    // their reports, so only the two writes below can show up in it.
    callback.dirty.clear();
    ASSERT_GE(store.write(3, "CommSession/Corblet/Password", {}, KVariant("OTg3Ng==", 8)), 0);
    // The control for this check: an ordinary parameter changes in the same pass. Without it, a
    // model that reports nothing at all would satisfy the loop below.
    ASSERT_GE(store.write(0, "InputChannel/Fader/Level", {2}, KVariant(-300)), 0);
    (void)pass();
    for (const Report& r : callback.dirty) EXPECT_NE(r.index, index) << r;
    EXPECT_FALSE(callback.dirty.empty());
}

TEST_F(ItemTable, EffectBusesAndTheMuteMasterAreDescribedAsTheyAreSet) {
    // The effect bus rows have one index, the bus; no second one.
    const uint32_t buses = (uint32_t)ORVANE::OrvaneChInfo::getFXBusChNum(false);
    // Walks the edge of the range: index buses - 1 is the last effect bus and is written, while
    // index buses is one past the end and must be refused.
    EXPECT_EQ(set("MIXER:Current/Fx/Fader/Level", buses - 1, 0, KVariant(-500)), 0);
    EXPECT_EQ(store.read(0, "FxBus/Fader/Level", {buses - 1}).toInt32(), -500);
    EXPECT_EQ(set("MIXER:Current/Fx/Fader/Level", buses, 0, KVariant(-500)), SCP::SCP_E_INVALID_ARGUMENT);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/Fx/Fader/Level"), 0);
    // The described dimensions have to agree with what set() accepts: x runs over the buses, and a
    // ynum of 1 leaves 0 as the only valid y, which is why y 1 is refused below.
    EXPECT_EQ(a.xnum, (int32_t)buses);
    EXPECT_EQ(a.ynum, 1);
    EXPECT_EQ(set("MIXER:Current/Fx/Fader/Level", 0, 1, KVariant(-500)), SCP::SCP_E_INVALID_ARGUMENT);
    // The mute master is written like any parameter, so it says so.
    EXPECT_EQ(set("MIXER:Current/MuteGrpCtrl/On", 2, 0, KVariant(1)), 0);
    ASSERT_EQ(attrib(a, "MIXER:Current/MuteGrpCtrl/On"), 0);
    EXPECT_EQ(a.access, SCP::ScpAddressAttrib::ACCESS_RW);
}

// Checks that an address and the stored path behind it may differ in name: the store's
// ToStereo/Pan of channel 3 is what the address ToSt/Pan gives at x 3.
TEST_F(ItemTable, AddressesThatShareAParameter) {
    ASSERT_GE(store.write(0, "InputChannel/ToStereo/Pan", {3}, KVariant(-20)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/InCh/ToSt/Pan", 3), 0);
    EXPECT_EQ(v.toInt32(), -20);
    // The input channel's own PRMINFO comes from its first row.
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/InCh/Fader/Level"), 0);
    EXPECT_EQ(a.access, SCP::ScpAddressAttrib::ACCESS_RW);
    EXPECT_GT(a.xnum, 0);
}

// The descriptors of the five fields with every path of the table, each level
// that a row indexes an array of 80.
class EveryPathDescriptors {
public:
    // Builds the descriptors in a new temporary folder. The rows are first merged into one tree
    // per field, so that paths with a common beginning share their collections, and each tree is
    // then written as one XML file.
    EveryPathDescriptors() {
        std::string pattern = ::testing::TempDir() + "rv8-scp-paths-XXXXXX";
        // mkdtemp() writes the final name over the X characters, so it needs a writable copy that
        // ends in a null character.
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) {
            // A constructor cannot use the fatal assertions, which return from their function.
            // This records the failure and leaves m_Folder empty, and the destructor then has
            // nothing to remove.
            ADD_FAILURE() << "no folder for the descriptors";
            return;
        }
        m_Folder = buffer.data();
        std::map<uint32_t, Node> roots;
        const ParameterItem* rows = ORVANE::getOrvaneScpParameterItemTable();
        for (uint32_t i = 0; i < ORVANE::getOrvaneScpParameterItemTableSize(); ++i) {
            Node* node = &roots[rows[i].facadeIndex];
            std::stringstream path(rows[i].path);
            std::string part;
            std::vector<std::string> parts;
            while (std::getline(path, part, '/')) parts.push_back(part);
            for (uint32_t level = 0; level < parts.size(); ++level) {
                node = &node->children[parts[level]];
                // One row that indexes a level is enough to make it an array for every path
                // through it. With xLevel 0 and yLevel 1, InputChannel/ToMix/Level turns
                // InputChannel and ToMix into arrays and leaves Level a plain parameter.
                if (level == rows[i].xLevel || level == rows[i].yLevel) node->array = true;
                // Only the last part of a path is a parameter. The flag is set anew by each row
                // that passes, so the tree relies on no path being the beginning of a longer one.
                node->leaf = level + 1 == parts.size();
            }
        }
        // The fields that get a file, by facade index. A table row with another index would join a
        // tree above but appear in no descriptor, so a new field has to be added here too.
        const std::map<uint32_t, const char*> names = {
            {0, "Mixing"}, {1, "Processing"}, {3, "Setup"}, {6, "Volatile"}, {7, "Status"}};
        for (const auto& n : names) {
            // The collection count starts at 1 and emit() adds one per collection element: a
            // channel collection with one collection inside it gives 3.
            uint32_t collections = 1, parameters = 0;
            std::string body;
            // The body is made before the header, because the header's attributes carry the counts
            // that emit() collects on the way.
            for (const auto& c : roots[n.first].children) emit(body, c.first, c.second, collections, parameters);
            std::ostringstream xml;
            xml << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<function name=\"" << n.second << "\" collections=\""
                << collections << "\" parameters=\"" << parameters
                << "\" stringsize=\"16\" version=\"01.00.00\">\n<collections>\n"
                << body << "</collections>\n</function>\n";
            const std::string file = m_Folder + "/mms_" + n.second + ".xml";
            // The stream is a temporary, so the file is flushed and closed at the end of this
            // statement, before any test opens it.
            std::ofstream(file) << xml.str();
            m_Files.push_back(file);
        }
    }
    // The files go first, since rmdir() removes only an empty folder.
    ~EveryPathDescriptors() {
        for (const std::string& f : m_Files) (void)remove(f.c_str());
        if (!m_Folder.empty()) (void)rmdir(m_Folder.c_str());
    }
    const std::string& folder() const { return m_Folder; }

private:
    // One part of a path. A leaf is written as a parameter; any other node is a collection, with
    // an array size if a row indexes it.
    struct Node {
        bool array = false;
        bool leaf = false;
        std::map<std::string, Node> children;
    };
    // Writes one node and, depth first, all below it, adding to both counters as it goes. The
    // counters are references so that the whole tree of a field shares them.
    static void emit(std::string& out, const std::string& name, const Node& node, uint32_t& collections,
                     uint32_t& parameters) {
        if (node.leaf) {
            ++parameters;
            // Every parameter gets the same range and default. The values the KR tests write, from
            // -100 to -300, lie inside it, and the default 0 is what they expect from an element
            // that was not written.
            out += "<parameter name=\"" + name +
                   "\" type=\"int16_t\"><minimum>-1000</minimum><maximum>1000</maximum><default>0</default>"
                   "</parameter>\n";
            return;
        }
        ++collections;
        out += "<collection name=\"" + name + "\"" + (node.array ? " arraysize=\"80\"" : "") + ">\n";
        for (const auto& c : node.children) emit(out, c.first, c.second, collections, parameters);
        out += "</collection>\n";
    }
    std::string m_Folder;
    std::vector<std::string> m_Files;
};

// Runs the same tables as a KR product, over the generated descriptors instead of the installed
// ones.
class ItemTableOnKr : public ItemTable {
protected:
    ItemTableOnKr() : ItemTable(paths().folder()) {}
    // Static, because it is called for the base class's argument before this object exists. The
    // descriptors are made once at first use, shared by the tests of this fixture, and removed at
    // program exit.
    static const EveryPathDescriptors& paths() {
        static const EveryPathDescriptors p;
        return p;
    }
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_ZO5; }
};

// The KR counterpart of the RV8 listing: 102 table addresses and 9 exceptions make 111, so the
// first exception stands at index 102 here instead of 168.
TEST_F(ItemTableOnKr, TheFamilysAddressesOnly) {
    // Makes sure the product override took effect, since every number below depends on it.
    ASSERT_EQ(ORVANE::OrvaneProductInfo::getInstance()->productType(ORVANE::PRODUCT_TYPE_CURRENT), 1);
    EXPECT_EQ(model.getAddressNum(), 102u + 9u);
    EXPECT_EQ(indexOf("MIXER:Current/InCh/PanMode"), 102u);
    for (const char* address : {"MIXER:Current/Mtrx/Fader/Level", "MIXER:Current/InCh/ToMono/Level",
                                "MIXER:Current/InCh/ToStereo/Pan", "MIXER:Current/DcaCh/Label/Name",
                                "MIXER:Current/Mono/ToMtrx/On"})
        EXPECT_TRUE(known(address)) << address;
    // All five are in the RV8 list, so their absence here comes from the product and not from a
    // misspelt name.
    for (const char* address : {"MIXER:Current/Mtrx/PanLink", "MIXER:Current/InCh/ToMtrx/Level",
                                "MIXER:Current/Fx/Fader/Level", "IO:Current/InCh/HAGain", "MIXER:Current/Cue/CueMode"})
        EXPECT_FALSE(known(address)) << address;
    // The two forms of a DCA address are two indices on one parameter.
    EXPECT_EQ(indexOf("MIXER:Current/DcaCh/Fader/Level"), indexOf("MIXER:Current/DCA/Fader/Level") + 1);
    // Written through one form and read through the other, which shows that both indices reach the
    // same stored value.
    EXPECT_EQ(set("MIXER:Current/DcaCh/Fader/Level", 2, 0, KVariant(-300)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/DCA/Fader/Level", 2), 0);
    EXPECT_EQ(v.toInt32(), -300);
}

// Follows one address over two stored arrays. The y index runs through the AUX buses first and the
// stereo mix sends after them, so the valid values are 0 to aux + ext - 1.
TEST_F(ItemTableOnKr, AToMixSendTheMonoMixRefusesGoesToTheStereoMix) {
    const uint32_t aux = (uint32_t)ORVANE::OrvaneChInfo::getAUXChNum(false);
    const uint32_t ext = (uint32_t)ORVANE::OrvaneChInfo::getAUXExtChNum(false);
    // Without a stereo mix send, y equal to aux would already be out of range and the checks below
    // would mean something else.
    ASSERT_GT(ext, 0u);
    EXPECT_EQ(set("MIXER:Current/InCh/ToMix/Level", 1, 0, KVariant(-100)), 0);
    EXPECT_EQ(store.read(0, "InputChannel/ToMix/Level", {1, 0}).toInt32(), -100);
    // The first y past the AUX buses is the first send to the stereo mix,
    // stored from 0 in its own array, and read back at the same y.
    EXPECT_EQ(set("MIXER:Current/InCh/ToMix/Level", 1, aux, KVariant(-200)), 0);
    EXPECT_EQ(store.read(0, "InputChannel/ToStMix/Level", {1, 0}).toInt32(), -200);
    // The generated arrays have 80 elements, more than the AUX buses alone would use, so a value
    // wrongly stored at y aux of the mix array would be seen here.
    EXPECT_EQ(store.read(0, "InputChannel/ToMix/Level", {1, aux}).toInt32(), 0);
    EXPECT_EQ(store.read(0, "InputChannel/ToMix/Level", {1, 0}).toInt32(), -100);
    // Changes the stereo send behind the model's back: the read below must give -250 from the
    // store, not the -200 that was set through the address.
    ASSERT_GE(store.write(0, "InputChannel/ToStMix/Level", {1, 0}, KVariant(-250)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/InCh/ToMix/Level", 1, aux), 0);
    EXPECT_EQ(v.toInt32(), -250);
    ASSERT_EQ(get(v, "MIXER:Current/InCh/ToMix/Level", 1, 0), 0);
    EXPECT_EQ(v.toInt32(), -100);
    // The first y past both groups. It must be refused outright, and the two reads after it check
    // that neither array took the value.
    EXPECT_EQ(set("MIXER:Current/InCh/ToMix/Level", 1, aux + ext, KVariant(-300)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(store.read(0, "InputChannel/ToStMix/Level", {1, aux + ext}).toInt32(), 0);
    EXPECT_EQ(store.read(0, "InputChannel/ToMix/Level", {1, aux + ext}).toInt32(), 0);
}

}  // namespace
}  // namespace orvanescptest
