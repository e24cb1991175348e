// Patch information over fields built from the installed descriptors, on
// both products.
#include <gtest/gtest.h>

#include <QString>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"

using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneGUIHelper;
using ORVANE::OrvanePortInfo;
using ORVANE::PatchValue;

namespace {

const kerr_t kFail = (kerr_t)0x80000000;

// Where the source of a port or channel input is stored: the field and path build the address, and
// the level is the one at which the port index is set.
struct Port {
    unsigned int field;
    const char* root;
    const char* path;
    unsigned int level;
};
const Port kOmniOut = {1, "Processing", "Omni/OutputPort/Patch/Source", 1};
const Port kUsbOut = {1, "Processing", "USBToHost/OutputPort/Patch/Source", 1};
const Port kRecIn = {3, "Setup", "Recorder/Record/OutputPort/Patch/Source", 2};
const Port kDanteOut = {1, "Processing", "Dante/OutputPort/Patch/Source", 1};
const Port kStInPatch = {0, "Mixing", "StInChannel/Patch/Source", 0};
const Port kInputPatch = {0, "Mixing", "InputChannel/Patch/Source", 0};

// Each test gets a fresh console, so patches made in one test are not found by another. The
// product is set before each test and cleared after it, because it is shared by the whole process.
class HelperPatchTest : public ::testing::Test {
protected:
    HelperPatchTest() : console(mmsfunctest::Descriptors::Installed, {"Mixing", "Processing", "Setup"}) {}
    void SetUp() override { product(ORVANE::PRODUCT_RV8); }
    void TearDown() override { product(ORVANE::PRODUCT_NONE); }

    // The reset has to follow the change, so that channel data worked out for the previous product
    // is not used any longer.
    static void product(ORVANE::ProductType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        OrvaneChInfo::test_ResetProductType();
    }
    // Stores a source value in one output port or channel input, which is what the searches look
    // for. A failed assertion in here ends only this helper, not the test that called it.
    void patch(const Port& port, unsigned int index, unsigned int value) {
        MMSFUNC::MMSAddress a(&fields, port.field, port.root, port.path);
        ASSERT_TRUE(a.isResolved()) << port.path;
        a.ignoreUserLevelRestriction();
        ASSERT_EQ(a.setCh(port.level, index), 0) << port.path << " " << index;
        ASSERT_EQ(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << port.path;
    }
    // The packed form of a channel's output, the same number that a port fed by this channel holds
    // as its source.
    static unsigned int outputOf(const OrvaneChInfo& channel, unsigned int n = 0) {
        PatchValue v;
        (void)OrvaneGUIHelper::getOutputPatchValue(channel, n, v);
        return v.toData();
    }

    // Declared before the fields, so it is built first and destroyed last, and the fields never
    // outlive it.
    mmsfunctest::Console console;
    MMSFUNC::FieldCollectionForKR fields;
    const OrvaneChInfo ch0{OrvaneChInfo::CH_CAT_INPUT, 0, false};
};

}  // namespace

TEST_F(HelperPatchTest, PatchValuesOfChannelOutputs) {
    // Where a channel has an insert out, its category is the output's plus 128: 30 gives 158 and
    // 33 gives 161. Categories 5 and 6 have an output but no insert out, and 4 and 7 have neither.
    // That is reported as category 0, not as an error.
    struct Case {
        int category, id;
        unsigned int n;
        unsigned int output, insertOut;
    } cases[] = {
        {3, 0, 0, 30, 158}, {5, 1, 0, 31, 0},   {6, 2, 1, 32, 0},  {9, 2, 0, 33, 161},
        {13, 0, 1, 35, 163}, {14, 3, 0, 34, 162}, {4, 0, 0, 0, 0},  {7, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const OrvaneChInfo channel(c.category, c.id, false);
        PatchValue out, ins;
        EXPECT_EQ(OrvaneGUIHelper::getOutputPatchValue(channel, c.n, out), 0);
        EXPECT_EQ(OrvaneGUIHelper::getInsOutPatchValue(channel, c.n, ins), 0);
        EXPECT_EQ(out.getCategory(), c.output) << c.category;
        EXPECT_EQ(ins.getCategory(), c.insertOut) << c.category;
        // The second index is added to the channel's id, so id 2 with n = 1 gives channel 3. This
        // holds even where the category is 0.
        EXPECT_EQ(out.getChannelNo(), (unsigned)c.id + c.n) << c.category;
    }
    // EQ and GEQ outputs: slots 3 and 4, the caller's other fields kept.
    PatchValue eq(0, 0, 0, 5, 0), geq;
    EXPECT_EQ(OrvaneGUIHelper::getEQOutputPatchValue(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 2, false), 0, eq), 0);
    EXPECT_EQ(eq.getCategory(), 33u);
    EXPECT_EQ(eq.getChannelNo(), 2u);
    EXPECT_EQ(eq.getSlotNo(), 3u);
    EXPECT_EQ(eq.getSubNo(), 5u);
    EXPECT_EQ(eq.getFormat(), 0u);
    EXPECT_EQ(OrvaneGUIHelper::getGEQOutputPatchValue(ch0, 0, geq), 0);
    EXPECT_EQ(geq.getSlotNo(), 4u);
}

TEST_F(HelperPatchTest, UnpatchedOutputIsNoPort) {
    // Starts as a real port with the multiple mark set, so the checks below prove that both are
    // overwritten when nothing is found.
    OrvanePortInfo port(OrvanePortInfo::PORT_OMNI_OUT, 0, 3);
    bool multiple = true;
    ASSERT_EQ(OrvaneGUIHelper::getOutPortInfo(ch0, 0, port, multiple), 0);
    EXPECT_EQ(port.getCategory(), OrvaneGUIHelper::PORT_NONE);
    EXPECT_FALSE(multiple);
    bool valid = false;
    // An unpatched output is a normal state: it is shown as dashes and counts as valid, unlike a
    // port the product does not have.
    EXPECT_EQ(OrvaneGUIHelper::getOutputPortName(port, multiple, valid), "---");
    EXPECT_TRUE(valid);

    // A channel without outputs (input extension, DCA) asks for the
    // no-assign value that every unpatched port holds: still no port.
    for (int category : {OrvaneChInfo::CH_CAT_INPUT_EXT, OrvaneChInfo::CH_CAT_DCA}) {
        const OrvaneChInfo none(category, 0, false);
        ASSERT_EQ(outputOf(none), 0u);
        OrvanePortInfo p(OrvanePortInfo::PORT_OMNI_OUT, 0, 3);
        ASSERT_EQ(OrvaneGUIHelper::getOutPortInfo(none, 0, p, multiple), 0);
        EXPECT_EQ(p.getCategory(), OrvaneGUIHelper::PORT_NONE) << category;
        EXPECT_FALSE(multiple);
    }
    // Starts invalid and has to stay so. The call itself succeeds, so only the channel tells that
    // nothing was found.
    OrvaneChInfo channel(-1, -1, false);
    EXPECT_EQ(OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoSingle(0, channel), 0);
    EXPECT_FALSE(channel.isValid()) << "no input is fed by the no-assign value";
}

TEST_F(HelperPatchTest, FirstPortInTheProductsOrderAndTheMultipleMark) {
    const unsigned int value = outputOf(ch0);
    // Two ports of different kinds now hold the same source. The one on the analogue output comes
    // first in this product's order, and the second one is what sets the multiple mark.
    patch(kOmniOut, 2, value);
    patch(kDanteOut, 5, value);

    OrvanePortInfo port(OrvaneGUIHelper::PORT_NONE, 0, 0);
    bool multiple = false;
    ASSERT_EQ(OrvaneGUIHelper::getOutPortInfo(ch0, 0, port, multiple), 0);
    EXPECT_EQ(port.getCategory(), OrvanePortInfo::PORT_OMNI_OUT);
    EXPECT_EQ(port.getPort(), 2u);
    EXPECT_TRUE(multiple);
    bool valid = false;
    const QString name = OrvaneGUIHelper::getOutputPortName(port, multiple, valid);
    // The plus sign goes behind the port's own name and stands for further ports with the same
    // source.
    EXPECT_EQ(name, QString::fromStdString(port.toString(4)) + "+");
    EXPECT_TRUE(valid);
    EXPECT_FALSE(name.startsWith("+"));

    // The form without the flag stops at the first port.
    OrvanePortInfo single(OrvaneGUIHelper::PORT_NONE, 0, 0);
    ASSERT_EQ(OrvaneGUIHelper::getOutPortInfo(ch0, 0, single), 0);
    EXPECT_EQ(single, port);
    OrvaneGUIHelper::PATCH_TABLE table;
    // The last argument asks for no further search, so the table describes the same ports but the
    // search ends at the first match.
    ASSERT_EQ(OrvaneGUIHelper::setTargetOutputPatchTable(table, value, false), 0);
    EXPECT_EQ(table.entryCount, 4u);
    OrvaneGUIHelper::PATCH_CATEGORY_ID result = {0, 0, true, false};
    ASSERT_EQ(OrvaneGUIHelper::getPatchValueCategoryAndId(table, result), 0);
    EXPECT_TRUE(result.found);
    EXPECT_FALSE(result.multiple) << "not searched without multi";
    bool none = false;
    EXPECT_EQ(OrvaneGUIHelper::getOutputPortName(single, none, valid), QString::fromStdString(port.toString(4)));

    // A table without entries but with a count of four has to fail before it is read, and the port
    // found earlier must not change.
    const OrvaneGUIHelper::PATCH_TABLE broken = {nullptr, 4, value, true};
    EXPECT_EQ(OrvaneGUIHelper::getOutputPortInfo(broken, port, multiple), kFail);
    EXPECT_EQ(port.getCategory(), OrvanePortInfo::PORT_OMNI_OUT) << "left unchanged";
}

TEST_F(HelperPatchTest, SearchOrderDiffersBetweenTheProducts) {
    // RV8S looks at USB before Dante and RV8 the other way round, while both look at USB before
    // the recorder. In the last row RV8S has only a Dante match, which is still found although
    // that product lacks the port.
    struct Case {
        ORVANE::ProductType product;
        const Port* first;
        const Port* second;
        OrvanePortInfo::PortCategory found;
        bool valid;
    } cases[] = {
        {ORVANE::PRODUCT_RV8S, &kDanteOut, &kUsbOut, OrvanePortInfo::PORT_USB_HOST_OUT, true},
        {ORVANE::PRODUCT_RV8, &kDanteOut, &kUsbOut, OrvanePortInfo::PORT_DANTE_OUT, true},
        {ORVANE::PRODUCT_RV8S, &kRecIn, &kUsbOut, OrvanePortInfo::PORT_USB_HOST_OUT, true},
        {ORVANE::PRODUCT_RV8, &kRecIn, &kUsbOut, OrvanePortInfo::PORT_USB_HOST_OUT, true},
        {ORVANE::PRODUCT_RV8S, &kDanteOut, nullptr, OrvanePortInfo::PORT_DANTE_OUT, false},
    };
    // Gives each row its own aux channel and so its own source value. Patches left by earlier rows
    // then cannot match, and nothing has to be cleared in between.
    unsigned int channel = 0;
    for (const Case& c : cases) {
        // Comes before the channel is built and its output value is read, since both depend on the
        // product.
        product(c.product);
        const OrvaneChInfo aux(OrvaneChInfo::CH_CAT_AUX, (int)channel, false);
        const unsigned int value = outputOf(aux);
        // The recorder index is kept to 0 or 1 by the remainder, so row 2 uses 0 and row 3 uses 1;
        // the other ports take the row number itself.
        patch(*c.first, c.first == &kRecIn ? channel % 2 : channel, value);
        if (c.second) patch(*c.second, channel + 1, value);
        OrvanePortInfo port(OrvaneGUIHelper::PORT_NONE, 0, 0);
        bool multiple = false;
        ASSERT_EQ(OrvaneGUIHelper::getOutPortInfo(aux, 0, port, multiple), 0);
        EXPECT_EQ(port.getCategory(), c.found) << "product " << c.product << " case " << channel;
        EXPECT_EQ(multiple, c.second != nullptr);
        // Starts as the opposite of what is expected, so the check fails if the call does not
        // write it.
        bool valid = !c.valid;
        (void)OrvaneGUIHelper::getOutputPortName(port, multiple, valid);
        EXPECT_EQ(valid, c.valid) << "a port the product lacks is named, marked invalid";
        ++channel;
    }
}

TEST_F(HelperPatchTest, InsertOutAndInputPatchSearches) {
    const OrvaneChInfo ch1(OrvaneChInfo::CH_CAT_INPUT, 1, false);
    PatchValue ins;
    (void)OrvaneGUIHelper::getInsOutPatchValue(ch1, 0, ins);
    // The insert out is searched by its own value, so the channel's ordinary output plays no part
    // here.
    patch(kDanteOut, 7, ins.toData());
    patch(kUsbOut, 3, ins.toData());
    OrvanePortInfo port(OrvaneGUIHelper::PORT_NONE, 0, 0);
    ASSERT_EQ(OrvaneGUIHelper::getInsOutPortInfo(ch1, 0, port), 0);
    EXPECT_EQ(port.getCategory(), OrvanePortInfo::PORT_DANTE_OUT);
    EXPECT_EQ(port.getPort(), 7u);
    // The patches stay as they are and only the product changes, so the different answer comes
    // from the search order alone: Dante port 7 before, USB now.
    product(ORVANE::PRODUCT_RV8S);
    bool multiple = false;
    ASSERT_EQ(OrvaneGUIHelper::getInsOutPortInfo(ch1, 0, port, multiple), 0);
    EXPECT_EQ(port.getCategory(), OrvanePortInfo::PORT_USB_HOST_OUT);
    EXPECT_TRUE(multiple);
    product(ORVANE::PRODUCT_RV8);

    // Which input channel a source feeds: the first in input, stereo-input,
    // effect-return order.
    const unsigned int source = PatchValue(0, ORVANE::PATCH_CAT_INPUT, 0, 0, 4).toData();
    patch(kStInPatch, 1, source);
    OrvaneChInfo channel(-1, -1, false);
    ASSERT_EQ(OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoSingle(source, channel), 0);
    EXPECT_EQ(channel.getCategory(), OrvaneChInfo::CH_CAT_STIN);
    EXPECT_EQ(channel.getId(), 1);
    // The input channel is patched last but is found first, since the order of the search decides
    // and not the order of patching. The stereo input then sets the multiple mark.
    patch(kInputPatch, 9, source);
    ASSERT_EQ(OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoMulti(source, channel, multiple), 0);
    EXPECT_EQ(channel.getCategory(), OrvaneChInfo::CH_CAT_INPUT);
    EXPECT_EQ(channel.getId(), 9);
    EXPECT_TRUE(multiple);

    OrvaneChInfo untouched(-1, -1, false);
    // No input was given this value, so the search runs to its end and still returns 0.
    ASSERT_EQ(OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoSingle(source + 1, untouched), 0);
    EXPECT_FALSE(untouched.isValid()) << "a source no input uses leaves the channel as passed";
}
