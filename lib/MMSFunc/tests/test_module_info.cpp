// Module references, their conversion to and from channel identities, the
// patched input port of a channel and the channel-library store table.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <vector>

#include "MMS/Field.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/OrvaneAddressSupport.h"
#include "MMSFunc/config/OrvaneModuleInfo.h"
#include "console_identity_double.h"
#include "mmsfunc_test_util.h"

using MMSFUNC::IConsoleIdentity;
using MMSFUNC::OrvaneAddressSupport;
using MMSFUNC::OrvaneInputPortData;
using MMSFUNC::OrvaneModuleInfo;
using mmsfunctest::IdentityDouble;

namespace {

// This platform's counts: 16 input channels and 2 extension channels, 2
// stereo inputs, 4 effect returns (2 effects), 6 mixes, 2 stereo, 2 matrices,
// 2 FX buses, 8 omni outputs, 16 Dante inputs; no groups, DCAs or slots.
void platformCounts(IdentityDouble& identity) {
    // Type 1 numbers inputs and extension channels in one run: of the 18 in COUNT_INPUT_ALL the
    // first 16 are inputs, so extension id 1 is index 17 and the pair (1, 18) is already out of
    // range.
    identity.setCount(IConsoleIdentity::COUNT_INPUT, false, 16);
    identity.setCount(IConsoleIdentity::COUNT_INPUT_ALL, false, 18);
    identity.setCount(IConsoleIdentity::COUNT_STIN, false, 2);
    identity.setCount(IConsoleIdentity::COUNT_FXRTN, false, 4);
    identity.setCount(IConsoleIdentity::COUNT_FXRTN, true, 2);
    identity.setCount(IConsoleIdentity::COUNT_AUX, false, 6);
    identity.setCount(IConsoleIdentity::COUNT_STEREO, false, 2);
    identity.setCount(IConsoleIdentity::COUNT_MATRIX, false, 2);
    identity.setCount(IConsoleIdentity::COUNT_FXBUS, false, 2);
    // Type 4 is checked against this count: 2 makes (4, 1) a module in the pair table and gets (4,
    // 5) turned away in the store table case.
    identity.setCount(IConsoleIdentity::COUNT_GRP, false, 2);
    identity.ports[IConsoleIdentity::PORT_OMNI_OUT] = 8;
    identity.ports[IConsoleIdentity::PORT_DANTE_IN] = 16;
}

// Rows such as (5, 5) and (5, 6) try a limit from both sides: with 6 mixes the last valid index is
// 5. The limits come from the identity, so platformCounts() has to run before a module is built.
TEST(OrvaneModuleInfo, ValidPairsFollowTheCounts) {
    IdentityDouble identity;
    platformCounts(identity);
    struct Case {
        unsigned int type, index;
        bool valid;
    } cases[] = {
        {0, 0, false},  {1, 0, true},   {1, 17, true},  {1, 18, false}, {2, 1, true},   {2, 2, false},
        {3, 3, true},   {3, 4, false},  {4, 1, true},   {5, 5, true},   {5, 6, false},  {6, 0, false},
        {7, 1, true},   {8, 0, false},  {9, 0, false},  {10, 1, true},  {10, 2, false}, {11, 0, false},
        {12, 7, true},  {12, 8, false}, {13, 0, false}, {14, 1, true},  {15, 2, false}, {16, 0, true},
        {16, 1, false}, {17, 0, true},  {18, 0, true},  {19, 2, true},  {19, 3, false}, {20, 0, true},
        {20, 1, false}, {21, 0, true},  {21, 1, false}, {22, 15, true}, {22, 16, false}, {23, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(OrvaneModuleInfo::isValid(c.type, c.index), c.valid) << c.type << ":" << c.index;
        // The constructor has no result code, so a bad pair shows only in the module itself: (1,
        // 18) is not kept as given but leaves the same empty module as the default constructor.
        OrvaneModuleInfo module(c.type, c.index);
        EXPECT_EQ(module.isValid(), c.valid);
        if (!c.valid) EXPECT_EQ(module, OrvaneModuleInfo());
    }
}

TEST(OrvaneModuleInfo, SetRefusesAnInvalidPairAndKeepsTheModule) {
    IdentityDouble identity;
    platformCounts(identity);
    OrvaneModuleInfo module(5, 2);
    // The pair is checked before anything is written: index 6 is past the 6 mixes, so the call
    // fails and (5, 2) stays.
    EXPECT_EQ(module.set(5, 6), (kerr_t)0x80000000);
    EXPECT_EQ(module, OrvaneModuleInfo(5, 2));
    // Type 0 clears the module: the call succeeds although isValid(0, 0) is false, and the index 9
    // is dropped, so getId() gives 0 afterwards.
    EXPECT_EQ(module.set(0, 9), 0);
    EXPECT_EQ(module, OrvaneModuleInfo());
    EXPECT_EQ(module.getId(), 0u);
    EXPECT_EQ(module.set(14, 1), 0);
    EXPECT_EQ(module.getType(), 14u);
    EXPECT_EQ(module.getId(), 1u);
    EXPECT_NE(module, OrvaneModuleInfo(14, 0));
}

TEST(OrvaneModuleInfo, TypeTags) {
    mmsfunctest::LogCapture log;
    EXPECT_STREQ(OrvaneModuleInfo::getTypeTag(6), "MXst");
    EXPECT_STREQ(OrvaneModuleInfo::getTypeTag(1), "CH");
    EXPECT_STREQ(OrvaneModuleInfo::getTypeTag(14), "QDB");
    EXPECT_STREQ(OrvaneModuleInfo::getTypeTag(21), "DNTP");
    EXPECT_STREQ(OrvaneModuleInfo::getTypeTag(0), "");
    // An entry's type must equal its position in the table; a row put in out of order would fail
    // here.
    for (unsigned int t = 0; t < OrvaneModuleInfo::TYPE_NUM; ++t) EXPECT_EQ(OrvaneModuleInfo::m_TypeTag[t].type, t);
    EXPECT_EQ(log.breaks(), 0u);
    // Type 0 has an empty tag, but a type past the table gives a null pointer and one logged
    // break, so a caller must not print the result unchecked.
    EXPECT_EQ(OrvaneModuleInfo::getTypeTag(23), nullptr);
    EXPECT_EQ(log.breaks(), 1u);
}

// Category and id of a channel identity go in, type and index come out. Extension channels follow
// the inputs: category 4, id 2 becomes 16 + 2 = index 18 of type 1. Rows such as (9, 0) and (6, 0)
// are filled in although isValid() refuses these pairs under the same counts.
TEST(OrvaneModuleInfo, ConvertsToAndFromChannelIdentities) {
    IdentityDouble identity;
    platformCounts(identity);
    struct Case {
        int category, id;
        unsigned int type, index;
    } cases[] = {
        {3, 4, 1, 4},  {4, 2, 1, 18}, {5, 1, 2, 1},   {6, 3, 3, 3},   {7, 0, 9, 0},   {9, 5, 5, 5},
        {10, 0, 6, 0}, {12, 0, 8, 0}, {13, 1, 7, 1},  {14, 1, 14, 1}, {15, 0, 15, 0},
    };
    for (const Case& c : cases) {
        OrvaneModuleInfo module;
        EXPECT_EQ(module.setChInfo(IdentityDouble::word(c.category, c.id)), 0) << c.category;
        EXPECT_EQ(module.getType(), c.type) << c.category;
        EXPECT_EQ(module.getId(), c.index) << c.category;
    }
    // Input extension channel 2 and back (the module itself is out of the
    // count here; the conversion does not check it).
    identity.setCount(IConsoleIdentity::COUNT_INPUT_ALL, false, 20);
    // The higher count is needed because this constructor, unlike setChInfo(), empties a pair that
    // is out of range. Going back, 18 less the 16 inputs gives extension id 2 again.
    OrvaneModuleInfo ext(1, 18);
    EXPECT_EQ(ext.getChInfo(), IdentityDouble::word(4, 2));
    EXPECT_EQ(OrvaneModuleInfo(1, 4).getChInfo(), IdentityDouble::word(3, 4));
    OrvaneModuleInfo dca;
    // Assigned from an identity word and not built from a pair: (9, 0) is invalid under these
    // counts, so the constructor would leave the module empty and there would be nothing to
    // convert back.
    dca = IdentityDouble::word(7, 0);
    EXPECT_EQ(dca.getType(), 9u);
    EXPECT_EQ(dca.getChInfo(), IdentityDouble::word(7, 0));
    // Type 12 has no row in the table above; on the way back it gives category 0 and keeps its
    // index.
    EXPECT_EQ(OrvaneModuleInfo(12, 3).getChInfo(), IdentityDouble::word(0, 3));

    // Categories without a module type fail; invalid identities leave it empty.
    OrvaneModuleInfo module(5, 1);
    EXPECT_EQ(module.setChInfo(IdentityDouble::word(11, 0)), (kerr_t)0x80000000);
    // Unlike set(), a failing setChInfo() does not keep the old module: (5, 1) is gone.
    EXPECT_EQ(module, OrvaneModuleInfo());
    module.set(5, 1);
    // The result is 0 here although no module comes out, so the result code alone does not tell
    // whether there is one; isValid() does.
    EXPECT_EQ(module.setChInfo(0x44000000u), 0);
    EXPECT_EQ(module, OrvaneModuleInfo());
}

TEST(OrvaneAddressSupport, PatchSelectOnTheOlderFamily) {
    IdentityDouble identity;
    identity.productType = 3;
    // The table goes up to channel 35 and stereo input 3. Modules are checked against the counts
    // when they are built, so with smaller counts these rows would test the empty module instead.
    identity.setCount(IConsoleIdentity::COUNT_INPUT_ALL, false, 40);
    identity.setCount(IConsoleIdentity::COUNT_STIN, false, 4);
    // For type 1, select 0 gives kind 1 with ports that start again after 16 channels: 20 becomes
    // 4 and 26 becomes 10, while 33 has no port. Select 1 takes channel 35 to port 35 - 32 = 3 of
    // kind 3, and select 2 gives kind 5 with the channel's own index. Kind 0 with port 0 stands
    // for no port, as for the unlisted select 3.
    struct Case {
        unsigned int type, index, select, kind, port;
    } cases[] = {
        {1, 20, 0, 1, 4},  {1, 33, 0, 0, 0},  {1, 20, 2, 5, 20}, {1, 35, 1, 3, 3}, {1, 5, 0, 1, 5},
        {1, 26, 0, 1, 10}, {1, 5, 3, 0, 0},   {2, 2, 0, 2, 2},   {2, 3, 1, 3, 33}, {2, 0, 2, 0, 0},
    };
    for (const Case& c : cases) {
        const OrvaneInputPortData port =
            OrvaneAddressSupport::patchSelectToInputPort(c.select, OrvaneModuleInfo(c.type, c.index));
        EXPECT_EQ(port, OrvaneInputPortData(c.kind, c.port)) << c.type << ":" << c.index << " select " << c.select;
    }
    identity.productType = 4;
    // Only the product type has changed: the same stereo input 2 with select 0 had port 2 under
    // type 3 and has port 0 here.
    EXPECT_EQ(OrvaneAddressSupport::patchSelectToInputPort(0, OrvaneModuleInfo(2, 2)), OrvaneInputPortData(2, 0));
    // This platform's product types take column 0.
    identity.productType = 5;
    // Channel 33 with select 0 had no port under product type 3.
    EXPECT_EQ(OrvaneAddressSupport::patchSelectToInputPort(0, OrvaneModuleInfo(1, 33)), OrvaneInputPortData(1, 1));
    EXPECT_FALSE(OrvaneAddressSupport::patchSelectToInputPort(0, OrvaneModuleInfo()).isValid());
}

TEST(OrvaneAddressSupport, PatchSourceCategories) {
    IdentityDouble identity;
    platformCounts(identity);
    const OrvaneModuleInfo ch(1, 0);
    EXPECT_EQ(OrvaneAddressSupport::patchSourceToInputPort(IdentityDouble::patch(12, 7), ch),
              OrvaneInputPortData(6, 7));
    EXPECT_EQ(OrvaneAddressSupport::patchSourceToInputPort(IdentityDouble::patch(10, 3), ch),
              OrvaneInputPortData(1, 3));
    EXPECT_EQ(OrvaneAddressSupport::patchSourceToInputPort(IdentityDouble::patch(11, 1), ch),
              OrvaneInputPortData(3, 1));
    EXPECT_EQ(OrvaneAddressSupport::patchSourceToInputPort(IdentityDouble::patch(60, 1), ch),
              OrvaneInputPortData(4, 1));
    // A category without a port kind gives an invalid port, not an error code, so callers have to
    // ask isValid().
    EXPECT_FALSE(OrvaneAddressSupport::patchSourceToInputPort(IdentityDouble::patch(50, 1), ch).isValid());
    // Category 10 gave a port above; without a valid module the same category gives none.
    EXPECT_FALSE(OrvaneAddressSupport::patchSourceToInputPort(IdentityDouble::patch(10, 1), OrvaneModuleInfo())
                     .isValid());
}

// A collection of one field, built from a descriptor text.
class OneField : public MMSFUNC::FieldCollection {
public:
    explicit OneField(const char* descriptor) : m_Field(new MMS::Field(nullptr, nullptr, nullptr, nullptr, nullptr)) {
        // The length passed counts the closing zero byte as well. EXPECT is used because the fatal
        // ASSERT macros return from their function and do not compile in a constructor.
        EXPECT_EQ(MMS::XmlParser::Parse(m_Field.get(), "Mixing", 7, "Mixing", 7, descriptor,
                                        (unsigned int)strlen(descriptor) + 1, MMS::BUILD_OPTION_FINISH),
                  0);
    }
    // The pointer is lent: the collection keeps the field in m_Field, so it must not be deleted or
    // used after the collection is gone.
    MMS::IField* field(unsigned int index) override { return index == 0 ? m_Field.get() : nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 1; }
    kerr_t releaseAll() override { return 0; }

    // Callers pass 0 as the second index for a path with one array level, such as
    // InputChannel/Patch/Source. A failed ASSERT ends only this helper; the test that called it
    // goes on.
    void set(const char* path, unsigned int i0, unsigned int i1, int value) {
        MMSFUNC::MMSAddress address(this, 0, nullptr, path);
        ASSERT_TRUE(address.isResolved()) << path;
        address.setCh(0, i0);
        address.setCh(1, i1);
        ASSERT_GE(address.setValue(KVariant(value), 0, 0, 0, 0, 0), 0);
    }

private:
    std::unique_ptr<MMS::Field> m_Field;
};

// Four input channels are described while the identity counts 18, so the cases write to channels 1
// to 3 only. Source spans the whole 32-bit range because it holds a patch word.
const char kGroupMixing[] = R"(<function name="Mixing" collections="6" parameters="3" stringsize="64" version="01.00.00">
  <collections>
    <collection name="InputChannel" arraysize="4">
      <collection name="Patch">
        <parameter name="Source" type="uint32_t"><minimum>0</minimum><maximum>4294967295</maximum><default>0</default></parameter>
        <parameter name="Select" type="uint8_t"><minimum>0</minimum><maximum>2</maximum><default>0</default></parameter>
      </collection>
      <collection name="SubGroup" arraysize="2">
        <parameter name="Assign" type="uint8_t"><minimum>0</minimum><maximum>1</maximum><default>0</default></parameter>
      </collection>
    </collection>
  </collections>
</function>)";

TEST(OrvaneAddressSupport, PatchedInputPortReadsTheChannelsPatch) {
    mmsfunctest::OsWrapper os;
    IdentityDouble identity;
    platformCounts(identity);
    OneField mixing(kGroupMixing);
    mixing.set("InputChannel/Patch/Source", 2, 0, (int)IdentityDouble::patch(12, 9));
    mixing.set("InputChannel/Patch/Select", 3, 0, 2);
    // Starts as a valid port, so that a call which writes nothing cannot pass for one that found
    // the patch.
    OrvaneInputPortData port(1, 1);
    EXPECT_EQ(OrvaneAddressSupport::getPatchedInputPort(mixing, port, OrvaneModuleInfo(1, 2)), 0);
    EXPECT_EQ(port, OrvaneInputPortData(6, 9));
    // Effect returns have no "FxRtnChannel" here; a mix has no patch at all.
    EXPECT_EQ(OrvaneAddressSupport::getPatchedInputPort(mixing, port, OrvaneModuleInfo(3, 0)), (kerr_t)0x80000000);
    // The failed call has cleared the port, which still held (6, 9) from the call before.
    EXPECT_FALSE(port.isValid());
    EXPECT_EQ(OrvaneAddressSupport::getPatchedInputPort(mixing, port, OrvaneModuleInfo(5, 0)), (kerr_t)0x80000000);
    // The older family reads the select.
    identity.productType = 2;
    identity.setCount(IConsoleIdentity::COUNT_INPUT_ALL, false, 40);
    // Channel 3 got select 2 above and its Source was never set: the result is kind 5 with the
    // channel's index, as in the select table.
    EXPECT_EQ(OrvaneAddressSupport::getPatchedInputPort(mixing, port, OrvaneModuleInfo(1, 3)), 0);
    EXPECT_EQ(port, OrvaneInputPortData(5, 3));
}

TEST(OrvaneAddressSupport, StoreTableListsPartnerAndAssignedChannels) {
    mmsfunctest::OsWrapper os;
    IdentityDouble identity;
    platformCounts(identity);
    OneField mixing(kGroupMixing);
    std::vector<OrvaneModuleInfo> modules;

    identity.pairs[IdentityDouble::word(9, 2)] = IdentityDouble::word(9, 3);
    EXPECT_EQ(OrvaneAddressSupport::getStoreChTable(mixing, modules, OrvaneModuleInfo(5, 2)), 0);
    // The module asked for comes first, its partner second. The pair is stored under category 9,
    // the identity category of type 5.
    EXPECT_EQ(modules, (std::vector<OrvaneModuleInfo>{OrvaneModuleInfo(5, 2), OrvaneModuleInfo(5, 3)}));
    OrvaneModuleInfo pair(1, 1);
    // Having no partner is a success with an empty module, not an error; the (1, 1) put in
    // beforehand is cleared.
    EXPECT_EQ(OrvaneAddressSupport::getPairCh(mixing, pair, OrvaneModuleInfo(5, 4)), 0);
    EXPECT_EQ(pair, OrvaneModuleInfo());

    // Group 1 with inputs 3 and 1 assigned, in ascending order.
    mixing.set("InputChannel/SubGroup/Assign", 3, 1, 1);
    mixing.set("InputChannel/SubGroup/Assign", 1, 1, 1);
    // Input 2 goes to group 0, so it must not turn up in the table of group 1. The two inputs
    // before it were written highest first, which leaves the order to the table.
    mixing.set("InputChannel/SubGroup/Assign", 2, 0, 1);
    EXPECT_EQ(OrvaneAddressSupport::getStoreChTable(mixing, modules, OrvaneModuleInfo(4, 1)), 0);
    EXPECT_EQ(modules, (std::vector<OrvaneModuleInfo>{OrvaneModuleInfo(4, 1), OrvaneModuleInfo(1, 1),
                                                      OrvaneModuleInfo(1, 3)}));

    // With 2 groups (4, 5) is built as the empty module. The call fails and also drops the three
    // entries of the call before.
    EXPECT_EQ(OrvaneAddressSupport::getStoreChTable(mixing, modules, OrvaneModuleInfo(4, 5)), (kerr_t)0x80000000);
    EXPECT_TRUE(modules.empty());
    EXPECT_EQ(OrvaneAddressSupport::getPairCh(mixing, pair, OrvaneModuleInfo(23, 0)), (kerr_t)0x80000000);
}

}  // namespace
