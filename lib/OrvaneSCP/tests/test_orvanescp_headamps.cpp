// Head-amp, port-to-port, device-status and mute-group adaptors, and the
// observer that reports the port-to-port addresses when a Dante output
// port's source changes.
#include <gtest/gtest.h>

#include "MMSFunc/tests/ranged_descriptors.h"
#include "OrvaneCore/PatchValue.h"
#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

using namespace ORVANE::scpobjects;

// Sends head-amp, status and mute-group requests through the SCP model and compares them with what
// the store holds. A port-to-port request reaches a built-in head amp while the port's patch
// source is the built-in input of the same number, so tests call patch() before using those
// addresses. Writing a patch source also sets off the observer, whose reports arrive with the next
// pass(). Derived fixtures run the same rows on another product or with a wider gain range.
const ParameterItem kHeadAmpRows[] = {
    {"IO:Current/PortToPort/HAAvailability", "Dante/OutputPort/Patch/Source", 1, kNoLevel, 1, kRv8Both,
     &adaptor_PortToPort_HAAvailable, &converter_DantePort, &observer_PortToPort_HAAvailable},
    {"IO:Current/PortToPort/48VOn", "BuiltIn/InputPort/HeadAmp/48V", 1, kNoLevel, 1, kRv8Both,
     &adaptor_PortToPort_48V, &converter_DantePort, nullptr},
    {"IO:Current/InCh/48VOn", "BuiltIn/InputPort/HeadAmp/48V", 1, kNoLevel, 1, kRv8Both, nullptr,
     &converter_InputChannel, nullptr},
    {"IO:Current/PortToPort/HAGain", "BuiltIn/InputPort/HeadAmp/Gain", 1, kNoLevel, 1, kRv8Both,
     &adaptor_PortToPort_HAGain, &converter_DantePort, nullptr},
    {"IO:Current/InCh/HAGain", "BuiltIn/InputPort/HeadAmp/Gain", 1, kNoLevel, 1, kRv8Both, &adaptor_HAGain,
     &converter_InputChannel, nullptr},
    {"IO:Current/Dev/48VActiveOn", "PhantomMaster/On", kNoLevel, kNoLevel, 3, kRv8Both, &adaptor_48VMaster,
     &converter_Default, nullptr},
    {"IO:Current/Dev/SystemStatus", "Dante/DanteInformation/System", kNoLevel, kNoLevel, 7, kRv8Both,
     &adaptor_SystemStatus, &converter_Default, nullptr},
    {"MIXER:Current/MuteGrpCtrl/On", "MuteMaster/On", 0, kNoLevel, 3, kAllProducts, &adaptor_MuteMaster,
     &converter_Default, nullptr},
    {"MIXER:Current/MuteGrpCtrl/Label/Name", "MuteMaster/Name", 0, kNoLevel, 3, kRv8Both, &adaptor_MuteMasterName,
     &converter_Default, nullptr},
};
constexpr uint32_t kHeadAmpRowNum = sizeof kHeadAmpRows / sizeof kHeadAmpRows[0];

// Packs built-in input n into the number that Patch/Source stores. The category is part of it, so
// a Dante source with the same n is a different value.
unsigned int builtInInput(unsigned int n) { return ORVANE::PatchValue(0, ORVANE::PATCH_CAT_INPUT, 0, 0, n).toData(); }

// Tests change two things by deriving: the descriptor folder, given to the constructor, and the
// product, by overriding product(). Both have to be settled before SetUp starts the model.
class HeadAmps : public MappingTest {
protected:
    explicit HeadAmps(const std::string& dir = RV8_DESCRIPTOR_DIR) : MappingTest(dir) {}
    void SetUp() override {
        MappingTest::SetUp();
        if (HasFatalFailure()) return;
        start(kHeadAmpRows, kHeadAmpRowNum);
    }
    // Writes to the store directly, past the SCP addresses. An assertion that fails in here ends
    // this helper but not the test that called it, which goes on with the old patch.
    void patch(unsigned int port, unsigned int source) {
        ASSERT_GE(store.write(1, "Dante/OutputPort/Patch/Source", {0, port}, KVariant(source)), 0);
    }
    // Gives the stored gain, which is 100 times the value seen at the SCP address: 30 there is
    // 3000 here.
    int gain(unsigned int input) { return store.read(1, "BuiltIn/InputPort/HeadAmp/Gain", {0, input}).toInt32(); }
    int phantom(unsigned int input) { return store.read(1, "BuiltIn/InputPort/HeadAmp/48V", {0, input}).toInt32(); }
};

// Port 3 carries input 3, so the numbers agree and the head amp can be reached. The gain goes in
// as 30, is stored as 3000 and comes back as 30. Availability itself can be read but not written.
TEST_F(HeadAmps, APortReachesTheHeadAmpOfTheInputItCarries) {
    patch(3, builtInInput(3));
    KVariant v;
    ASSERT_EQ(get(v, "IO:Current/PortToPort/HAAvailability", 3), 0);
    EXPECT_EQ(v.toUInt32(), 1u);
    EXPECT_EQ(set("IO:Current/PortToPort/HAGain", 3, 0, KVariant(30)), 0);
    EXPECT_EQ(gain(3), 3000);
    ASSERT_EQ(get(v, "IO:Current/PortToPort/HAGain", 3), 0);
    EXPECT_EQ(v.toInt32(), 30);
    EXPECT_EQ(set("IO:Current/PortToPort/48VOn", 3, 0, KVariant(1)), 0);
    EXPECT_EQ(phantom(3), 1);
    std::string text;
    ASSERT_EQ(getText(text, "IO:Current/PortToPort/HAAvailability", 3), 0);
    EXPECT_FALSE(text.empty());
    EXPECT_EQ(set("IO:Current/PortToPort/HAAvailability", 3, 0, KVariant(0)), SCP::SCP_E_READ_ONLY);
}

TEST_F(HeadAmps, APortCarryingAnythingElseIsRefused) {
    // Three ways to miss: the right category with another number, the value 0, and the right
    // number in another category.
    const unsigned int sources[] = {builtInInput(4), 0u,
                                    ORVANE::PatchValue(0, ORVANE::PATCH_CAT_DANTE, 0, 0, 3).toData()};
    for (unsigned int source : sources) {
        SCOPED_TRACE(source);
        patch(3, source);
        KVariant v;
        // Availability stays readable and says 0, while the head-amp addresses behind it are
        // denied for reading and writing alike.
        ASSERT_EQ(get(v, "IO:Current/PortToPort/HAAvailability", 3), 0);
        EXPECT_EQ(v.toUInt32(), 0u);
        EXPECT_EQ(set("IO:Current/PortToPort/48VOn", 3, 0, KVariant(1)), SCP::SCP_E_ACCESS_DENIED);
        EXPECT_EQ(get(v, "IO:Current/PortToPort/48VOn", 3), SCP::SCP_E_ACCESS_DENIED);
        EXPECT_EQ(set("IO:Current/PortToPort/HAGain", 3, 0, KVariant(30)), SCP::SCP_E_ACCESS_DENIED);
        // Input 3 has the port's number and input 4 is the source in the first round; neither may
        // have been changed by the refused writes.
        EXPECT_EQ(phantom(3), 0);
        EXPECT_EQ(phantom(4), 0);
        EXPECT_EQ(gain(3), 0);
    }
    KVariant v;
    // Port 16 is one past the last, and that is an invalid argument even for availability, not a
    // plain 0.
    for (const char* a : {"IO:Current/PortToPort/HAAvailability", "IO:Current/PortToPort/48VOn",
                          "IO:Current/PortToPort/HAGain"})
        EXPECT_EQ(get(v, a, 16), SCP::SCP_E_INVALID_ARGUMENT) << a;
}

// The SCP range is the stored one divided by 100, so a stored maximum of 6400 is shown as 64.
TEST_F(HeadAmps, GainIsShownInStepsOfTheScalingAndHeldToTheRange) {
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "IO:Current/InCh/HAGain"), 0);
    EXPECT_EQ(a.xnum, 16);
    EXPECT_EQ(a.max, 64);
    // Result 1 says that the value was held to the range, 0 that it was taken as given: 70 becomes
    // 7000 and is cut to 6400. For the large case, 42949673 times 100 is 4294967300, which in 32
    // bits would wrap to 4 and pass as a valid gain; it has to end at 6400 instead.
    const struct {
        int value, stored;
        int32_t result;
    } cases[] = {
        {70, 6400, 1}, {30, 3000, 0}, {-5, 0, 1}, {64, 6400, 0},
        // A product beyond 32 bits does not wrap back into the range.
        {42949673, 6400, 1}, {-42949673, 0, 1}, {2147483647, 6400, 1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(set("IO:Current/InCh/HAGain", 2, 0, KVariant(c.value)), c.result) << c.value;
        EXPECT_EQ(gain(2), c.stored) << c.value;
    }
    // A known gain is set first, so that the refused text below can be seen to leave 3000 in
    // place.
    EXPECT_EQ(set("IO:Current/InCh/HAGain", 2, 0, KVariant(30)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "IO:Current/InCh/HAGain", 2), 0);
    EXPECT_EQ(v.toInt32(), 30);
    // A text has no gain to scale.
    EXPECT_EQ(set("IO:Current/InCh/HAGain", 2, 0, KVariant("40", 2)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(gain(2), 3000);
}

TEST_F(HeadAmps, StatusIsReadOnlyAndMuteGroupsStopAtSix) {
    // The refusal here is unsupported, not read-only, although the attributes give read access
    // alone.
    EXPECT_EQ(set("IO:Current/Dev/SystemStatus", 0, 0, KVariant(1)), SCP::SCP_E_UNSUPPORTED_COMMAND);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "IO:Current/Dev/SystemStatus"), 0);
    EXPECT_EQ(a.max, 11);
    EXPECT_EQ(a.access, SCP::ScpAddressAttrib::ACCESS_R);
    // Six groups make 5 the last index and 6 the first refused. A number is no name and is refused
    // even for a valid group.
    EXPECT_EQ(set("MIXER:Current/MuteGrpCtrl/Label/Name", 5, 0, KVariant("Drums", 5)), 0);
    EXPECT_EQ(textOf(store.read(3, "MuteMaster/Name", {5})), "Drums");
    EXPECT_EQ(set("MIXER:Current/MuteGrpCtrl/Label/Name", 6, 0, KVariant("Band", 4)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(set("MIXER:Current/MuteGrpCtrl/Label/Name", 1, 0, KVariant(3)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(setText("MIXER:Current/MuteGrpCtrl/Label/Name", 2, 0, "Vox"), 0);
    std::string text;
    ASSERT_EQ(getText(text, "MIXER:Current/MuteGrpCtrl/Label/Name", 2), 0);
    EXPECT_EQ(text, "Vox");
    ASSERT_EQ(attrib(a, "MIXER:Current/MuteGrpCtrl/On"), 0);
    EXPECT_EQ(a.xnum, 6);
}

TEST_F(HeadAmps, APatchChangeReportsThePortToPortAddressesOfItsPort) {
    (void)pass();
    // Reports that were already waiting are taken out first; the exact comparison below would fail
    // on them.
    callback.dirty.clear();
    patch(5, builtInInput(5));
    (void)pass();
    const uint32_t availability = indexOf("IO:Current/PortToPort/HAAvailability");
    // The comparison covers the order too: availability, then phantom power, then gain, each for
    // port 5 alone.
    const std::vector<Report> expected = {{239, availability, 5, 0},
                                          {239, indexOf("IO:Current/PortToPort/48VOn"), 5, 0},
                                          {239, indexOf("IO:Current/PortToPort/HAGain"), 5, 0}};
    EXPECT_EQ(callback.dirty, expected);
    // Called for another address or out of range, the observer reports nothing.
    callback.dirty.clear();
    // Another address is an internal error, while a port of 16 or a y of 1 returns 0; in none of
    // these cases is a report made.
    EXPECT_EQ(observer_PortToPort_HAAvailable.onParameterChanged(239, "IO:Current/PortToPort/48VOn", 5, 0, model,
                                                                 callback),
              SCP::SCP_E_INTERNAL);
    EXPECT_EQ(observer_PortToPort_HAAvailable.onParameterChanged(239, "IO:Current/PortToPort/HAAvailability", 16, 0,
                                                                 model, callback),
              0);
    EXPECT_EQ(observer_PortToPort_HAAvailable.onParameterChanged(239, "IO:Current/PortToPort/HAAvailability", 5, 1,
                                                                 model, callback),
              0);
    EXPECT_TRUE(callback.dirty.empty());
}

// The port-to-port rows are marked kRv8Both, so on this product the model does not offer their
// addresses.
class HeadAmpsOnOlder : public HeadAmps {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_ZO5; }
};

// Address and port are valid ones, so the silence comes from the missing addresses, and the
// observer does not treat that as an error.
TEST_F(HeadAmpsOnOlder, WithoutThePortToPortAddressesTheObserverReportsNothing) {
    EXPECT_EQ(observer_PortToPort_HAAvailable.onParameterChanged(239, "IO:Current/PortToPort/HAAvailability", 5, 0,
                                                                 model, callback),
              0);
    EXPECT_TRUE(callback.dirty.empty());
}

// The head-amp gain widened below 0, to read a negative gain.
class HeadAmpsBelowZero : public HeadAmps {
protected:
    HeadAmpsBelowZero() : HeadAmps(ranges().folder()) {}
    // Static because the constructor needs the folder for its base class, before this object's own
    // part exists.
    static const mmsfunctest::RangedDescriptors& ranges() {
        // Built on first use and kept until the program ends, so the folder serves each fixture of
        // this class. The two texts differ in the minimum alone: 0 becomes -6400.
        static const mmsfunctest::RangedDescriptors r(
            {{"Processing", "<minimum>0</minimum><maximum>6400</maximum>",
              "<minimum>-6400</minimum><maximum>6400</maximum>"}});
        return r;
    }
};

TEST_F(HeadAmpsBelowZero, ANegativeGainReadsNegative) {
    // Written straight to the store, so the reading is tested without the scaling of a write.
    ASSERT_GE(store.write(1, "BuiltIn/InputPort/HeadAmp/Gain", {0, 1}, KVariant(-600)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "IO:Current/InCh/HAGain", 1), 0);
    // The division keeps the sign: -600 / 100 is -6. In the other direction -70 becomes -7000 and
    // is held to -6400, with result 1.
    EXPECT_EQ(v.toInt32(), -6);
    EXPECT_EQ(set("IO:Current/InCh/HAGain", 1, 0, KVariant(-70)), 1);
    EXPECT_EQ(gain(1), -6400);
}

}  // namespace
}  // namespace orvanescptest
