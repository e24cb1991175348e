// Label, role, pan-mode and mix-attribute adaptors through the SCP model over
// the installed descriptors.
#include <gtest/gtest.h>

#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

using namespace ORVANE::scpobjects;

// Writes labels, roles and mix attributes at their SCP addresses and compares what those addresses
// show with what the store holds, since the adaptors between them translate, check or refuse.
// Tests often write to the store directly to set up a state that the address would not accept,
// then read it back through the model. One row has no address of its own: it stands under
// Mix/Fader/Level and adds the StMix path. A derived fixture runs the same table for another
// product.
const ParameterItem kLabelRows[] = {
    {"MIXER:Current/InCh/Label/Color", "InputChannel/Label/Color", 0, kNoLevel, 0, kAllProducts,
     &adaptor_LabelColor, &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Label/Icon", "InputChannel/Label/Icon", 0, kNoLevel, 0, kAllProducts, &adaptor_LabelIcon,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Label/Category", "InputChannel/Label/Category", 0, kNoLevel, 0, kAllProducts,
     &adaptor_LabelCategory, &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Label/Name", "InputChannel/Label/Name", 0, kNoLevel, 0, kAllProducts, &adaptor_LabelName,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/InCh/Role", "InputChannel/Signal/Relation", 0, kNoLevel, 0, kAllProducts, &adaptor_RoleRelation,
     &converter_InputChannel, nullptr},
    {"MIXER:Current/Mix/Fader/Level", "Mix/Fader/Level", 0, kNoLevel, 0, kAllProducts, &adaptor_MixChannelAttribute,
     &converter_MixChannel, nullptr},
    {nullptr, "StMix/Fader/Level", 0, kNoLevel, 0, kAllProducts, &adaptor_MixChannelAttribute, &converter_MixChannel,
     nullptr},
    {"MIXER:Current/Mix/PanMode", "Mix/Signal/Relation", 0, kNoLevel, 0, kAllProducts, &adaptor_PanModeMixChannel,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/Role", "Mix/Signal/Relation", 0, kNoLevel, 0, kAllProducts, &adaptor_RoleMixChannel,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mix/BusType", "Mix/BusType", 0, kNoLevel, 0, kRv8Both, &adaptor_MixBusType,
     &converter_MixChannel, nullptr},
    {"MIXER:Current/Mtrx/Label/Category", "Matrix/Label/Category", 0, kNoLevel, 0, kAllProducts,
     &adaptor_LabelCategoryOutput, &converter_Matrix, nullptr},
    {"MIXER:Current/Mtrx/Role", "Matrix/Signal/Relation", 0, kNoLevel, 0, kAllProducts, &adaptor_RoleMatrixChannel,
     &converter_Matrix, nullptr},
    {"MIXER:Current/Fx/Label/Category", "FxBus/Label/Category", 0, kNoLevel, 0, kRv8Both,
     &adaptor_LabelCategoryOutputFxBus, &converter_FxBus, nullptr},
};

class Labels : public MappingTest {
protected:
    // The base SetUp may have failed fatally and still return here, so start is skipped in that
    // case.
    void SetUp() override {
        MappingTest::SetUp();
        if (HasFatalFailure()) return;
        start(kLabelRows, sizeof kLabelRows / sizeof kLabelRows[0]);
    }
    // Reads past the adaptors, which is what lets a test tell the stored text from the shown one.
    std::string stored(const char* path, unsigned int channel) { return textOf(store.read(0, path, {channel})); }
};

// The rows stay the same; the product alone decides how many channels the addresses have.
class LabelsOnRV8S : public Labels {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_RV8S; }
};

// The store keeps no colour as an empty string and the address shows it as "Off". The translation
// has to work for values and for texts, in both directions.
TEST_F(Labels, NoColourIsOffBothWays) {
    // A real colour is stored first, so the empty string found afterwards must come from writing
    // "Off".
    ASSERT_GE(store.write(0, "InputChannel/Label/Color", {2}, KVariant("Blue", 4)), 0);
    EXPECT_EQ(set("MIXER:Current/InCh/Label/Color", 2, 0, KVariant("Off", 3)), 0);
    EXPECT_EQ(stored("InputChannel/Label/Color", 2), "");
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/InCh/Label/Color", 2), 0);
    EXPECT_EQ(textOf(v), "Off");
    std::string text;
    ASSERT_EQ(getText(text, "MIXER:Current/InCh/Label/Color", 2), 0);
    EXPECT_EQ(text, "Off");
    EXPECT_EQ(setText("MIXER:Current/InCh/Label/Color", 3, 0, "Off"), 0);
    EXPECT_EQ(stored("InputChannel/Label/Color", 3), "");
    uint32_t ratio = 0;
    // The channel is valid; a colour is a text and has no ratio.
    EXPECT_EQ(model.getRatio(ratio, 100, 1, indexOf("MIXER:Current/InCh/Label/Color"), 2, 0),
              SCP::SCP_E_UNSUPPORTED_COMMAND);
}

// The check is on the beginning of the text, so "Vocals 2" passes with its number and is stored
// whole.
TEST_F(Labels, CategoryMustBeginWithANameInItsCase) {
    EXPECT_EQ(set("MIXER:Current/InCh/Label/Category", 1, 0, KVariant("Vocals 2", 8)), 0);
    EXPECT_EQ(stored("InputChannel/Label/Category", 1), "Vocals 2");
    // Wrong case, a number, a part of a name and an empty string. Each is refused, and the
    // category from before is checked after each one, so a refusal that wrote something would
    // show.
    const KVariant refused[] = {KVariant("vocal", 5), KVariant(1), KVariant("Voc", 3), KVariant("", 0)};
    for (const KVariant& v : refused) {
        EXPECT_EQ(set("MIXER:Current/InCh/Label/Category", 1, 0, v), SCP::SCP_E_INVALID_ARGUMENT);
        EXPECT_EQ(stored("InputChannel/Label/Category", 1), "Vocals 2");
    }
    // A text is written as the same string would be, with the same check.
    EXPECT_EQ(setText("MIXER:Current/InCh/Label/Category", 1, 0, "Drums"), 0);
    EXPECT_EQ(stored("InputChannel/Label/Category", 1), "Drums");
    // The same word as before in lower case is refused, which shows that the text path compares
    // case too.
    EXPECT_EQ(setText("MIXER:Current/InCh/Label/Category", 1, 0, "drums"), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(stored("InputChannel/Label/Category", 1), "Drums");
}

// Which names are valid depends on the adaptor in the row: "FX" is refused for a matrix and
// accepted for an effect bus.
TEST_F(Labels, OutputCategoriesHaveTheirOwnNames) {
    EXPECT_EQ(set("MIXER:Current/Mtrx/Label/Category", 0, 0, KVariant("FX", 2)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(set("MIXER:Current/Mtrx/Label/Category", 0, 0, KVariant("Output", 6)), 0);
    EXPECT_EQ(set("MIXER:Current/Fx/Label/Category", 1, 0, KVariant("FX", 2)), 0);
    EXPECT_EQ(stored("FxBus/Label/Category", 1), "FX");
    std::string text;
    EXPECT_EQ(getText(text, "MIXER:Current/Fx/Label/Category", 1), 0);
    EXPECT_EQ(text, "FX");
    // A stored category outside the names is not shown as one.
    ASSERT_GE(store.write(0, "Matrix/Label/Category", {1}, KVariant("Vocal", 5)), 0);
    KVariant v;
    // The fault lies in the stored value and not in the request, so the answer is an internal
    // error rather than an invalid argument.
    EXPECT_EQ(get(v, "MIXER:Current/Mtrx/Label/Category", 1), SCP::SCP_E_INTERNAL);
    // A bad stored category does not block the channel: writing a valid one through the address
    // replaces it.
    EXPECT_EQ(setText("MIXER:Current/Mtrx/Label/Category", 1, 0, "Others"), 0);
    EXPECT_EQ(stored("Matrix/Label/Category", 1), "Others");
}

// Both ways of writing must end in the same stored string, and both must leave it alone when the
// new name is too long.
TEST_F(Labels, NameIsWrittenBySetAndByText) {
    EXPECT_EQ(set("MIXER:Current/InCh/Label/Name", 4, 0, KVariant("Kick In", 7)), 0);
    EXPECT_EQ(stored("InputChannel/Label/Name", 4), "Kick In");
    EXPECT_EQ(setText("MIXER:Current/InCh/Label/Name", 5, 0, "Snare Top"), 0);
    EXPECT_EQ(stored("InputChannel/Label/Name", 5), "Snare Top");
    // Longer than the store holds: refused, the name kept.
    const std::string longName(40, 'n');
    // The name is not cut to fit. The refusal is an internal error, unlike the invalid argument
    // given for a bad category.
    EXPECT_EQ(set("MIXER:Current/InCh/Label/Name", 5, 0, KVariant(longName.c_str(), 40)), SCP::SCP_E_INTERNAL);
    EXPECT_EQ(setText("MIXER:Current/InCh/Label/Name", 5, 0, longName.c_str()), SCP::SCP_E_INTERNAL);
    EXPECT_EQ(stored("InputChannel/Label/Name", 5), "Snare Top");
}

// The role is worked out from the stored relation: 0 is Mono, 0x80 the left side and 1 the right.
// Any text written to it is refused.
TEST_F(Labels, RolesFollowTheRelationByteAndAreReadOnly) {
    const struct {
        int relation;
        const char* role;
    } cases[] = {{0, "Mono"}, {0x80, "StereoL"}, {1, "StereoR"}, {2, ""}};
    for (const auto& c : cases) {
        ASSERT_GE(store.write(0, "InputChannel/Signal/Relation", {7}, KVariant(c.relation)), 0);
        KVariant v;
        ASSERT_EQ(get(v, "MIXER:Current/InCh/Role", 7), 0);
        EXPECT_EQ(textOf(v), c.role) << c.relation;
    }
    EXPECT_EQ(set("MIXER:Current/InCh/Role", 7, 0, KVariant("Mono", 4)), SCP::SCP_E_READ_ONLY);
    // The last case left 2 in the store, so finding 2 again proves that the refused "Mono" did not
    // reach it.
    EXPECT_EQ(store.read(0, "InputChannel/Signal/Relation", {7}).toInt32(), 2);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/Mtrx/Role"), 0);
    EXPECT_EQ(a.xnum, 2);
    // The range here is 255, where the fixed role handlers give the length of their text.
    EXPECT_EQ(a.max, 255);
    EXPECT_EQ(a.access, SCP::ScpAddressAttrib::ACCESS_R);
}

TEST_F(Labels, MixPanModeAndAttributesCoverEveryMix) {
    // Mix 3 gets a relation of 1 and so reads as Balance, value 1. Mix 2 is left alone and reads
    // as Pan, which shows that each mix follows its own relation.
    ASSERT_GE(store.write(0, "Mix/Signal/Relation", {3}, KVariant(1)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/Mix/PanMode", 3), 0);
    EXPECT_EQ(v.toInt32(), 1);
    std::string text;
    ASSERT_EQ(getText(text, "MIXER:Current/Mix/PanMode", 3), 0);
    EXPECT_EQ(text, "Balance");
    ASSERT_EQ(getText(text, "MIXER:Current/Mix/PanMode", 2), 0);
    EXPECT_EQ(text, "Pan");
    EXPECT_EQ(set("MIXER:Current/Mix/PanMode", 3, 0, KVariant(0)), SCP::SCP_E_READ_ONLY);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/Mix/Fader/Level"), 0);
    // The count belongs to the address as a whole, including the row below it that has no address.
    EXPECT_EQ(a.xnum, 6);
    ASSERT_EQ(attrib(a, "MIXER:Current/Mix/BusType"), 0);
    EXPECT_EQ(a.xnum, 6);
    EXPECT_EQ(textOf(a.defaultValue), "VARI");
    // "FIX" is refused as read-only, whatever the merit of the value; the default stays readable
    // in the attributes.
    EXPECT_EQ(set("MIXER:Current/Mix/BusType", 0, 0, KVariant("FIX", 3)), SCP::SCP_E_READ_ONLY);
}

// An unknown icon name is passed on unchanged and without an error, in contrast to the output
// categories, where a stored name outside the list cannot be read.
TEST_F(Labels, IconsWithoutATableNameReadAsStored) {
    ASSERT_GE(store.write(0, "InputChannel/Label/Icon", {0}, KVariant("SubWoofer", 9)), 0);
    std::string text;
    ASSERT_EQ(getText(text, "MIXER:Current/InCh/Label/Icon", 0), 0);
    EXPECT_EQ(text, "SubWoofer");
}

// With 16 input channels, 15 is the last index accepted and 16 the first refused. The number of
// mixes is six here as well.
TEST_F(LabelsOnRV8S, TheSameAddressesServeTheSmallerConsole) {
    EXPECT_EQ(set("MIXER:Current/InCh/Label/Color", 15, 0, KVariant("Off", 3)), 0);
    EXPECT_EQ(set("MIXER:Current/InCh/Label/Color", 16, 0, KVariant("Off", 3)), SCP::SCP_E_INVALID_ARGUMENT);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/Mix/Role"), 0);
    EXPECT_EQ(a.xnum, 6);
}

}  // namespace
}  // namespace orvanescptest
