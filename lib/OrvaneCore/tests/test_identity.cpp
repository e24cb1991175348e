// Channel, patch and port identities: every channel of "RV8S" and "RV8"
// against a golden listing made from the test's own table, and the edge
// cases of packing, stepping, labels and the older family's tables.
#include <gtest/gtest.h>
#include <stdio.h>

#include <fstream>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvanePortInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"

using namespace ORVANE;

namespace {

// The product type every identity sees; the identity's own cache is
// cleared so that it fetches the type again.
void useProduct(ProductType type) {
    OrvaneProductInfo::getInstance()->test_SetProductType(type);
    OrvaneChInfo::test_ResetProductType();
}

class IdentityTest : public ::testing::Test {
protected:
    void TearDown() override { useProduct(PRODUCT_NONE); }
};

// This platform's channels as the console's documentation lists them.
struct Category {
    int number;
    const char* node;  // with the root prefix
    const char* shortName;
    int count;
    unsigned int mask;  // stored default
};
const Category kCategories[] = {
    {3, "/Mixing/InputChannel", "CH", 16, 0x316C9},  {4, "/Mixing/InputChannel", "CH", 0, 0x31609},
    {5, "/Mixing/StInChannel", "STIN", 2, 0xF7609},  {6, "/Mixing/FxRtnChannel", "FXRTN", 4, 0xB110C},
    {7, "/Mixing/DCA", "DCA", 0, 0x20002},           {8, "/ConsoleStatus/DAWRemote", "DAW", 8, 0},
    {9, "/Mixing/Mix", "MIX", 6, 0x280BC},           {10, "/Mixing/StMix", "MIX", 0, 0xA888C},
    {11, "/Setup/Monitor", "MONI", 2, 0x80000},      {12, "/Mixing/Mono", "SUB", 0, 0x280AC},
    {13, "/Mixing/Stereo", "ST", 2, 0xA80B8},        {14, "/Mixing/Matrix", "MTRX", 2, 0x6800C},
    {15, "/Mixing/FxBus", "FXBUS", 2, 0},
};

std::string expectedLabel(const Category& c, int id, bool withLR) {
    char number[24];
    const char* side = id % 2 == 0 ? "L" : "R";
    switch (c.number) {
    case 3: case 8: case 9: case 15: snprintf(number, sizeof number, "%2d", id + 1); return c.shortName + std::string(number);
    case 4: return c.shortName + std::to_string(id + 17);
    case 5: case 11: case 13: return withLR ? c.shortName + std::string(" ") + side : c.shortName;
    case 6: return c.shortName + std::to_string(id / 2 + 1) + (withLR ? side : "");
    case 7: case 14: return c.shortName + std::to_string(id + 1);
    case 10:
        if (withLR) {
            snprintf(number, sizeof number, "%2d", 6 + id + 1);
        } else {
            const int a = 6 + (id / 2) * 2 + 1;
            snprintf(number, sizeof number, "%2d/%2d", a, a + 1);
        }
        return c.shortName + std::string(number);
    default: return c.shortName;
    }
}

std::vector<std::string> listing(bool fromTable) {
    std::vector<std::string> lines;
    for (const Category& c : kCategories) {
        for (int id = 0; id < c.count + 2; ++id) {
            char line[256];
            if (fromTable) {
                const unsigned int packed = ((unsigned int)c.number << 26) | ((unsigned int)id << 20) | c.mask;
                const int index = id + (c.number == 4 ? 16 : 0);
                snprintf(line, sizeof line, "%d %d %08X %d '%s' '%s' '%s:%d'", c.number, id, packed, id < c.count ? 1 : 0,
                         expectedLabel(c, id, true).c_str(), expectedLabel(c, id, false).c_str(), c.node, index);
            } else {
                const OrvaneChInfo ch(c.number, id, false);
                snprintf(line, sizeof line, "%d %d %08X %d '%s' '%s' '%s'", ch.getCategory(), ch.getId(), ch.toData(),
                         ch.isValidForProduct() ? 1 : 0, ch.toString(5).c_str(), ch.toString(6).c_str(),
                         ch.toString(0).c_str());
            }
            lines.push_back(line);
        }
    }
    return lines;
}

void writeLines(const std::string& path, const std::vector<std::string>& lines) {
    std::ofstream out(path);
    for (const std::string& l : lines) out << l << "\n";
}

TEST_F(IdentityTest, EveryChannelOfThisPlatformMatchesTheGoldenListing) {
    for (ProductType product : {PRODUCT_RV8S, PRODUCT_RV8}) {
        useProduct(product);
        const std::string name = std::string("chinfo_") + (product == PRODUCT_RV8 ? "RV8" : "RV8S");
        const std::vector<std::string> golden = listing(true), actual = listing(false);
        writeLines(name + ".golden.txt", golden);
        writeLines(name + ".actual.txt", actual);
        ASSERT_EQ(golden.size(), actual.size());
        for (size_t i = 0; i < golden.size(); ++i) EXPECT_EQ(actual[i], golden[i]) << name << " line " << i + 1;
        // Stepping visits every channel of the product once, in category order.
        OrvaneChInfo ch(3, 0, false);
        int visited = 1;
        while (ch.incId() != 0 || ch.getCategory() != 3) ++visited;
        EXPECT_EQ(visited, 16 + 2 + 4 + 6 + 2 + 2 + 2);
    }
}

TEST_F(IdentityTest, PackingAndUnpacking) {
    useProduct(PRODUCT_RV8);
    EXPECT_EQ(OrvaneChInfo(3, 0, false).toData(), 0x0C0316C9u);
    OrvaneChInfo ch(0u);
    EXPECT_EQ(ch.fromData(0x0C000000u), 0);
    EXPECT_EQ(ch.getCategory(), 3);
    EXPECT_EQ(ch.getId(), 0);
    EXPECT_EQ(ch.getParam(), 0x316C9);
    OrvaneChInfo unset(0x44000000u);
    EXPECT_EQ(unset.getCategory(), -1);
    EXPECT_EQ(unset.toData(), 0x44000000u);
    EXPECT_EQ(unset.fromData(0x44000000u), (kerr_t)0x80000002);
    EXPECT_FALSE(OrvaneChInfo::isValid(0x44000000u));
    EXPECT_TRUE(OrvaneChInfo::isValid(0x3FFFFFFFu));
    OrvaneChInfo noId(3, 0, false);
    EXPECT_EQ(noId.setCategory(3), 0);
    EXPECT_EQ(noId.getId(), -1);
    EXPECT_EQ(noId.toData(), 0x44000000u);
    EXPECT_EQ(noId.setCategory(16), (kerr_t)0x80000001);
    EXPECT_EQ(noId.setId(4), 0);
    EXPECT_EQ(noId.toData(), 0x0C4316C9u);
    EXPECT_EQ(noId.clear(), 0);
    EXPECT_TRUE(noId.isValid());
    EXPECT_EQ(noId.toData(), 0u);
    EXPECT_EQ(noId.toString(4), "----");
    // A round trip keeps category and id and comes back equal.
    for (int id : {0, 1, 63}) {
        const OrvaneChInfo st(5, id, false);
        EXPECT_EQ(OrvaneChInfo(st.toData()), st);
    }
}

TEST_F(IdentityTest, MutatorsAndTheBundleBit) {
    useProduct(PRODUCT_RV8);
    OrvaneChInfo st(5, 1, false);
    EXPECT_EQ(st.getParam(), 0xF7609);
    OrvaneChInfo cleared = st;
    EXPECT_EQ(cleared.setLRBundleBit(3), 0);
    EXPECT_EQ(cleared.getParam(), 0x77609);
    EXPECT_TRUE(cleared == st);
    EXPECT_EQ(cleared.setLRBundleBit(13), 0);
    EXPECT_EQ(cleared.getParam(), 0xF7609);

    OrvaneChInfo ch(3, 2, false);
    EXPECT_EQ(ch.set(3, -1, 0), (kerr_t)0x80000001);
    EXPECT_EQ(ch.getId(), 2);
    EXPECT_EQ(ch.set(0, -1, -2), 0);
    EXPECT_EQ(ch.set(14, 1, -2), 0);
    EXPECT_EQ(ch.setParam(-2), 0);
    EXPECT_EQ(ch.setParam(-5), (kerr_t)0x80000001);
    EXPECT_EQ(ch.getParam(), -1);
    EXPECT_EQ(ch.toString(4), "MATRIX 2 [Invalid]");
    EXPECT_EQ(ch.setParam(0), 0);  // the id is still there: back to the default mask
    EXPECT_EQ(ch.getParam(), 0x6800C);
    OrvaneChInfo none(1, -1, false);
    EXPECT_EQ(none.setParam(7), 1);
    EXPECT_EQ(none.setId(0), (kerr_t)0x80000001);

    NullChInfo& null = NullChInfo::getInstance();
    EXPECT_EQ(null.set(3, 0, 0), 1);
    EXPECT_EQ(null.fromData(0x0C000000u), 1);
    EXPECT_EQ(null.toString(4), "----");
    EXPECT_TRUE(null.isValid());
    EXPECT_EQ(NullChInfo::getInstancePtr(), &null);

    EXPECT_TRUE(OrvaneChInfo(3, 7, false).hasAutoMixer());
    EXPECT_FALSE(OrvaneChInfo(3, 8, false).hasAutoMixer());
    EXPECT_EQ(OrvaneChInfo(3, 0, false).getModuleParam(), 0x1716C9);
    EXPECT_EQ(OrvaneChInfo(4, 0, false).getModuleParam(), -1);
    EXPECT_EQ(OrvaneChInfo::getHaveModuleParam(5, 0), 0x77609);
    EXPECT_EQ(OrvaneChInfo::getHaveModuleParam(2, 0), -1);
}

TEST_F(IdentityTest, SteppingOnRV8) {
    useProduct(PRODUCT_RV8);
    OrvaneChInfo mix(9, 5, false);
    EXPECT_EQ(mix.incId(), 0);
    EXPECT_EQ(mix, OrvaneChInfo(13, 0, false));
    OrvaneChInfo bus(15, 1, false);
    EXPECT_EQ(bus.incId(), 0);
    EXPECT_EQ(bus, OrvaneChInfo(3, 0, false));
    EXPECT_EQ(bus.decId(), 1);
    EXPECT_EQ(bus, OrvaneChInfo(15, 1, false));
    OrvaneChInfo stin(5, 0, false);
    EXPECT_EQ(stin.decId(), 15);
    EXPECT_EQ(stin, OrvaneChInfo(3, 15, false));
    OrvaneChInfo dca(7, 0, false);  // a category the product has no channels of
    EXPECT_EQ(dca.incCategory(), 9);
    EXPECT_EQ(dca.decCategory(), 6);
    EXPECT_EQ(dca.getId(), 3);
    OrvaneChInfo none(0, -1, false);
    EXPECT_EQ(none.incCategory(), 0);
}

TEST_F(IdentityTest, ValidityCountsAndOrder) {
    useProduct(PRODUCT_RV8);
    EXPECT_FALSE(OrvaneChInfo(3, 16, false).isValidForProduct());
    EXPECT_TRUE(OrvaneChInfo(3, 15, false).isValidForProduct());
    EXPECT_TRUE(OrvaneChInfo(7, 0, false).isValid());
    EXPECT_FALSE(OrvaneChInfo(7, 0, false).isValidForProduct());
    EXPECT_EQ(OrvaneChInfo::getStInChNum(true), 1);
    EXPECT_EQ(OrvaneChInfo::getStInChNum(false), 2);
    EXPECT_EQ(OrvaneChInfo::getDAWChNum(false), 8);
    EXPECT_EQ(OrvaneChInfo::getGRPChNum(false), 0);
    EXPECT_EQ(OrvaneChInfo::getOmniOutNum(), 8);
    EXPECT_EQ(OrvaneChInfo::getProductTableIndex(), 5);
    EXPECT_TRUE(OrvaneChInfo(3, 1, false) < OrvaneChInfo(5, 0, false));
    EXPECT_TRUE(OrvaneChInfo(5, 1, false) >= OrvaneChInfo(5, 0, false));
    OrvaneChInfo odd(3, 1, false);
    odd.setLRBundleBit(5);  // bit 19 only: still equal
    EXPECT_TRUE(odd == OrvaneChInfo(3, 1, false));
    OrvaneChInfo broken(3, 1, false);
    (void)broken.setParam(-5);  // mask -1: neither equal nor ordered
    EXPECT_FALSE(broken == OrvaneChInfo(3, 1, false));
    EXPECT_FALSE(broken <= OrvaneChInfo(3, 1, false));
    EXPECT_FALSE(broken >= OrvaneChInfo(3, 1, false));
}

TEST_F(IdentityTest, TextsOfSpecialCategories) {
    useProduct(PRODUCT_RV8);
    struct Case {
        int category, id, kind;
        const char* text;
    } const cases[] = {
        {5, 1, 5, "STIN R"},      {6, 3, 5, "FXRTN2R"},        {6, 2, 4, "FX 2"},     {5, 1, 4, "STIN R"},
        {5, 2, 4, "STIN ??"},     {3, 0, 4, "CH 1"},           {14, 1, 4, "MATRIX 2"}, {8, 0, 0, "/ConsoleStatus/DAWRemote:0"},
        {13, 1, 0, "/Mixing/Stereo:1"}, {11, 0, 0, "/Setup/Monitor:0"}, {3, 0, 1, "InputChannel:0"},
        {2, -1, 0, ""},           {2, -1, 5, "ROLL OUT"},       {1, -1, 4, "????"},    {5, 0, 2, "ST IN"},
        {3, 0, 7, "??"},          {10, 3, 6, "MIX 9/10"},      {10, 3, 5, "MIX10"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvaneChInfo(c.category, c.id, false).toString(c.kind), c.text)
            << c.category << "/" << c.id << "/" << c.kind;
    std::string out = "old";
    EXPECT_EQ(OrvaneChInfo(0, -1, false).toChAddressString(out, true), (kerr_t)0x80000001);
    EXPECT_EQ(out, "");
    std::string node;
    unsigned int channel = 9;
    EXPECT_EQ(OrvaneChInfo(9, 4, false).getStringAddressAndCh(node, channel), 0);
    EXPECT_EQ(node, "Mix");
    EXPECT_EQ(channel, 4u);
    EXPECT_EQ(OrvaneChInfo(99, 0, false).toString(3), "??");
    EXPECT_EQ(OrvaneChInfo::getCategoryString(6, true), "FXRTN");
    EXPECT_EQ(OrvaneChInfo::getCategoryString(-1, true), "??");
}

TEST_F(IdentityTest, OlderFamilyTables) {
    useProduct(PRODUCT_ZO5);
    EXPECT_EQ(OrvaneChInfo(4, 0, false).toString(0), "/Mixing/InputChannel:32");
    EXPECT_EQ(OrvaneChInfo(4, 0, false).toString(5), "CH33");
    EXPECT_EQ(OrvaneChInfo::getDAWChNum(false), 0);
    EXPECT_EQ(OrvaneChInfo::getGRPChNum(false), 12);
    EXPECT_EQ(OrvaneChInfo::getGRPChNum(true), 6);
    EXPECT_EQ(OrvaneChInfo(5, 3, false).toString(5), "STIN2R");
    EXPECT_EQ(OrvaneChInfo(6, 0, false).toString(3), "FX");
    EXPECT_EQ(OrvaneChInfo(8, 0, false).toString(0), "/Mixing/Group:0");
    EXPECT_EQ(OrvaneChInfo(10, 1, false).toString(6), "AUX 9/10");
    EXPECT_EQ(OrvaneChInfo(10, 3, false).toString(6), "AUX11/12");
    EXPECT_EQ(OrvaneChInfo(3, 0, false).getModuleParam(), 0x316C9);  // the stored mask
}

TEST_F(IdentityTest, PatchValues) {
    useProduct(PRODUCT_RV8);
    EXPECT_EQ(PatchValue(0, 30, 0, 0, 5).toData(), 0x03C00005u);
    const PatchValue decoded(0x03C00005u);
    EXPECT_EQ(decoded.getCategory(), 30u);
    EXPECT_EQ(decoded.getChannelNo(), 5u);
    EXPECT_EQ(PatchInfo(0x03C00005u).toString(4), "CH 6");
    const PatchValue format1(0x40000005u);
    EXPECT_EQ(format1.getFormat(), 1u);
    EXPECT_EQ(format1.getChannelNo(), 0u);
    EXPECT_TRUE(format1.isNoAssign());
    EXPECT_EQ(format1.toData(), 0u);
    EXPECT_FALSE(PatchValue::isNoAssign(0x40000005u));
    EXPECT_EQ(PatchValue::setCategory(0, 0x03C00005u), 0u);
    EXPECT_EQ(PatchValue::setCategory(30, 0xC0000005u), 0x03C00005u);
    EXPECT_EQ(PatchValue::setFormat(1, 0x03C00005u), 0x43C00005u);
    EXPECT_EQ(PatchValue::getChannelNo(0x43C00005u), 0u);
    EXPECT_EQ(PatchValue::setSlotNo(0x21, 0x03C00005u), 0x03C08005u);
    PatchValue object;
    EXPECT_EQ(object.setChannelNo(0x1005), 5u);
    EXPECT_EQ(object.getChannelNo(), 0x1005u);
    unsigned int f, c, s, sub, ch;
    EXPECT_EQ(PatchValue::getPatch(f, c, s, sub, ch, 0x80000001u), (kerr_t)0x80000000);
    EXPECT_EQ(f, 2u);
    EXPECT_EQ(ch, 0u);
    EXPECT_EQ(PatchValue(3, 30, 1, 1, 1).getCategory(), 0u);

    struct Case {
        unsigned int category, slot, channel, kind;
        const char* text;
    } const cases[] = {
        {10, 0, 4, 0, "/Processing/BuiltIn:0/InputPort:4"}, {158, 0, 3, 0, "/Mixing/InputChannel:3"},
        {30, 0, 3, 1, "InputChannel:3"},  {10, 0, 0, 4, "IN 1"},       {12, 0, 15, 4, "DANTE16"},
        {161, 0, 2, 4, "Ins MX 3"},       {31, 0, 1, 4, "STIN R"},      {32, 0, 2, 4, "FXRTN2L"},
        {35, 0, 0, 4, "ST L"},            {40, 0, 1, 4, "CUE R"},       {163, 0, 0, 4, "Ins ST L"},
        {50, 0, 17, 4, "FX2R"},           {50, 0, 18, 4, "FX2*"},       {42, 0, 0, 4, "OSC"},
        {0, 0, 0, 4, "---"},              {40, 0, 0, 0, ""},            {40, 0, 0, 3, "CUE"},
        {60, 0, 0, 2, "PLYABACK"},        {20, 0, 3, 4, "?? 4"},        {160, 0, 3, 4, "??2R"},
    };
    for (const Case& k : cases)
        EXPECT_EQ(PatchInfo(0, k.category, k.slot, 0, k.channel).toString(k.kind), k.text) << k.category;
    PatchInfo info(0x03C00005u);
    EXPECT_EQ(info.fromData(0x40000000u), (kerr_t)0x80000000);
    EXPECT_EQ(info.toString(3), "??");
    std::string node;
    unsigned int channel = 7;
    EXPECT_EQ(info.getStringAddressAndCh(node, channel), (kerr_t)0x80000000);
    EXPECT_EQ(channel, 0u);
    EXPECT_TRUE(PatchInfo(0, 32, 0, 0, 0).IsInputChannel());
    EXPECT_TRUE(PatchInfo(0, 35, 0, 0, 0).IsOutputChannel());

    // The older family's table has no port rows and its own names.
    useProduct(PRODUCT_ZO5);
    const PatchInfo port(0, 10, 0, 0, 3);
    EXPECT_EQ(port.toString(4), "?? 4");
    std::string address = "old";
    EXPECT_EQ(port.toChAddressString(address, true), (kerr_t)0x80000000);
    EXPECT_EQ(address, "");
    EXPECT_EQ(PatchInfo(0, 33, 0, 0, 1).toString(4), "AUX 2");
    EXPECT_EQ(PatchInfo(0, 31, 0, 0, 3).toString(4), "STIN2R");
    EXPECT_EQ(PatchInfo(0, 32, 0, 0, 3).toString(3), "FX");
}

TEST_F(IdentityTest, PortIdentities) {
    useProduct(PRODUCT_RV8S);
    EXPECT_FALSE(OrvanePortInfo(OrvanePortInfo::PORT_DANTE_IN, 0, 0).isValid());
    useProduct(PRODUCT_RV8);
    const OrvanePortInfo dante(OrvanePortInfo::PORT_DANTE_IN, 0, 0);
    EXPECT_TRUE(dante.isValid());
    EXPECT_EQ(dante.toString(4), "DANTE 1");
    OrvanePortInfo port(OrvanePortInfo::PORT_INPUT, 0, 3);
    EXPECT_EQ(port.set(OrvanePortInfo::PORT_SLOT_IN, 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(port.set(OrvanePortInfo::PORT_OMNI_OUT, 0, 8), (kerr_t)0x80000000);
    EXPECT_EQ(port.getCategory(), OrvanePortInfo::PORT_INPUT);
    EXPECT_EQ(port.toString(0), "/Processing/BuiltIn:0/InputPort:3");
    EXPECT_EQ(port.set(OrvanePortInfo::PORT_OMNI_OUT, 0, 7), 0);
    EXPECT_EQ(port.toString(4), "OMNI 8");
    EXPECT_EQ(port.setPort(3), 0);
    EXPECT_EQ(port.toString(1), "Omni:0/OutputPort:3");
    EXPECT_EQ(port.setSlot(1, 0), (kerr_t)0x80000000);
    EXPECT_TRUE(port.IsOutputPort());
    EXPECT_EQ(OrvanePortInfo(OrvanePortInfo::PORT_DANTE_OUT, 0, 15).toString(0), "/Processing/Dante:0/OutputPort:15");
    EXPECT_EQ(OrvanePortInfo(OrvanePortInfo::PORT_REC_IN, 0, 1).toString(0), "/Setup/Recorder:0/Record:0/OutputPort:1");
    EXPECT_EQ(OrvanePortInfo(OrvanePortInfo::PORT_REC_IN, 0, 1).toString(4), "REC R");
    EXPECT_EQ(OrvanePortInfo(OrvanePortInfo::PORT_PB_OUT, 0, 1).toString(0), "/Setup/Playback:0/:1");
    EXPECT_EQ(OrvanePortInfo(OrvanePortInfo::PORT_INPUT, 0, 1).toString(4), "IN");
    const OrvanePortInfo none((OrvanePortInfo::PortCategory)10, 0, 0);
    EXPECT_EQ(none.toString(0), "??");
    EXPECT_EQ(none.toString(3), "??");
    std::string node = "kept";
    unsigned int slot = 5, p = 6;
    EXPECT_EQ(none.getStringAddressAndSlotPort(node, slot, p), (kerr_t)0x80000000);
    EXPECT_EQ(node, "kept");
    EXPECT_EQ(OrvanePortInfo((OrvanePortInfo::PortCategory)11, 0, 0).toString(2), "");
    EXPECT_NE(OrvanePortInfo(OrvanePortInfo::PORT_INPUT, 0, 1), OrvanePortInfo(OrvanePortInfo::PORT_INPUT, 1, 1));
    EXPECT_EQ(OrvanePortInfo::getDanteInPortNum(), 16u);
    EXPECT_EQ(OrvanePortInfo::getUsbHostOutPortNum(), 18u);
    unsigned char value = 9;
    EXPECT_EQ(SystemDriverAPI::read((SystemDriverAPI::ReadCommandId)1, value), (kerr_t)0x80000000);
    EXPECT_EQ(value, 0);
    EXPECT_EQ(SystemDriverAPI::write((SystemDriverAPI::WriteCommandId)1), (kerr_t)0x80000000);
    EXPECT_FALSE(BatteryDriverAPI::isLowBattery());
    useProduct(PRODUCT_ZO5);
    EXPECT_EQ(OrvanePortInfo::getInputPortNum(), 32u);
    EXPECT_EQ(OrvanePortInfo::getProductTableIndex(), 1u);
    EXPECT_FALSE(OrvanePortInfo(OrvanePortInfo::PORT_SLOT_IN, 0, 0).isValid());
    useProduct((ProductType)9);
    EXPECT_EQ(OrvanePortInfo::getProductTableIndex(), 0u);
    EXPECT_EQ(OrvaneChInfo::getProductTableIndex(), 4);
}

}  // namespace
