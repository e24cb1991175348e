// The older family's Processing gain link and stereo sub link (product type
// 1: 40 inputs, 32 built-in ports), over small descriptors holding the nodes
// this platform's descriptors leave out.
#include <gtest/gtest.h>
#include <string.h>

#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCollection.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"
#include "OrvaneMMS/OrvaneStLinkProcessing.h"
#include "OrvaneMMS/OrvaneStereoSubLink.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"
#include "own_descriptor_field.h"

using namespace ORVANE;

namespace {

// The limits matter to the tests as well as the type: the store holds a written value inside them,
// which is how a gain that follows its partner ends up at 64.
std::string param(const char* name, const char* type, int min, int max, int def) {
    return std::string("<parameter name=\"") + name + "\" type=\"" + type + "\"><minimum>" + std::to_string(min) +
           "</minimum><maximum>" + std::to_string(max) + "</maximum><default>" + std::to_string(def) +
           "</default></parameter>";
}
// A size of 1 is written without an arraysize attribute. Such a collection still takes an index
// when addressed, and that index is 0.
std::string coll(const char* name, unsigned int size, const std::string& body) {
    const std::string array = size > 1 ? " arraysize=\"" + std::to_string(size) + "\"" : "";
    return std::string("<collection name=\"") + name + "\"" + array + ">" + body + "</collection>";
}
// The same 40 and 40 serve all four roots. They are not counted from the body and lie above what
// any of them holds; Mixing, the largest, has 13 collections and 10 parameters.
std::string descriptor(const char* name, const std::string& body) {
    return std::string("<function name=\"") + name +
           "\" collections=\"40\" parameters=\"40\" stringsize=\"0\" version=\"01.00.00\"><collections>" + body +
           "</collections></function>";
}
// A gain runs from 0 to 64, so a port that should follow to 62 + 6 = 68 is stored as 64.
std::string portGain(unsigned int ports) {
    return coll("InputPort", ports, coll("HeadAmp", 1, param("Gain", "int32_t", 0, 64, 0)));
}
// Stereo inputs have no built-in ports here, so they get the slot offset alone. The range is
// signed because the second channel of a pair may have the lower gain.
std::string offsets(bool builtIn) {
    const std::string offset = param("GainOffset", "int32_t", -64, 64, 0);
    return (builtIn ? coll("BuiltIn", 1, coll("InputPort", 1, offset)) : "") +
           coll("Slot", 1, coll("InputPort", 1, offset));
}
// The level starts at its minimum, -32768, which the links treat as minus infinity. The mono bus
// also carries the link switch, off by default, and its offset to the stereo bus.
std::string fader(bool mono) {
    return coll("Fader", 1,
                param("Level", "int32_t", -32768, 1000, -32768) + param("On", "uint8_t", 0, 1, 1) +
                    (mono ? param("LevelLinkWithSt", "uint8_t", 0, 1, 0) +
                                param("LevelOffset", "int32_t", -30000, 30000, 0)
                          : ""));
}

// The values are the indices that field() is asked for, so they cannot be renumbered freely.
enum : unsigned int { MIXING = 0, PROCESSING = 1, SETUP = 3, VOLATILE = 6 };
// Anything other than the first three is taken as Volatile, so a new root needs its own branch
// here as well as a case in field().
const char* rootOf(unsigned int f) {
    return f == MIXING ? "Mixing" : f == PROCESSING ? "Processing" : f == SETUP ? "Setup" : "Volatile";
}

// Holds four small roots with the gain link on Processing and the stereo sub link on Mixing. Setup
// supplies the head amp control switch and Volatile the unlink switches, which change what the
// links do.
class OlderLinkConsole : public MMSFUNC::FieldCollection {
public:
    // The gain link is given the Processing field itself, so that field must be built before the
    // node. Registration comes before the plug-ins are initialised, and both nodes must then
    // report success, as this product has everything they need.
    OlderLinkConsole() {
        const std::string mixing =
            coll("InputChannel", 40, coll("Patch", 1, param("Select", "uint8_t", 0, 1, 0)) + offsets(true)) +
            coll("StInChannel", 4, offsets(false)) + coll("Stereo", 2, fader(false)) + coll("Mono", 1, fader(true));
        const std::string processing = coll("BuiltIn", 1, portGain(32)) + coll("Slot", 1, portGain(64));
        const std::string setup = coll("HAControl", 1, param("On", "uint8_t", 0, 1, 1));
        const std::string unlink = param("GainUnlink", "uint8_t", 0, 1, 0);
        const std::string volatil = coll("InputChannel", 40, unlink) + coll("StInChannel", 4, unlink) +
                                    coll("Mono", 1, param("LevelUnlink", "uint8_t", 0, 1, 0));
        m_Mixing.reset(build("Mixing", mixing, &m_MixingPlugin));
        m_Processing.reset(build("Processing", processing, &m_ProcessingPlugin));
        // Setup and Volatile have no plug-in: their switches are plain values, and writing one
        // moves no gain or level by itself.
        m_Setup.reset(build("Setup", setup, nullptr));
        m_Volatile.reset(build("Volatile", volatil, nullptr));
        m_SubLink.reset(new OrvaneStereoSubLink(this));
        // The node is given raw pointers to the Processing field and to the pair table; this class
        // keeps the ownership of both.
        m_GainLink.reset(new OrvaneStLinkProcessing(this, m_Processing.get(), &m_Info));
        EXPECT_EQ(m_MixingPlugin.registNode(m_SubLink.get()), 0);
        EXPECT_EQ(m_ProcessingPlugin.registNode(m_GainLink.get()), 0);
        EXPECT_EQ(m_MixingPlugin.initialize(), 0);
        EXPECT_EQ(m_ProcessingPlugin.initialize(), 0);
        EXPECT_EQ(m_SubLink->initialize(), 0);
        EXPECT_EQ(m_GainLink->initialize(), 0);
    }
    MMS::IField* field(unsigned int index) override {
        switch (index) {
        case MIXING: return m_Mixing.get();
        case PROCESSING: return m_Processing.get();
        case SETUP: return m_Setup.get();
        case VOLATILE: return m_Volatile.get();
        default: return nullptr;
        }
    }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 19; }
    kerr_t releaseAll() override { return 0; }

    // Hands the result back instead of checking it, so that a test can look at the answer for a
    // port that feeds no channel. Unused indices are passed as 0.
    kerr_t set(unsigned int f, const char* path, unsigned int i0, unsigned int i1, int v) {
        const unsigned int at[5] = {i0, i1, 0, 0, 0};
        return field(f)->setPrm(KVariant(v), rootOf(f), path, (unsigned int)strlen(path) + 1, at, 5, 0, 1, 0, 0, 0,
                                nullptr);
    }
    // Reads as signed, since offsets and levels can be negative.
    int get(unsigned int f, const char* path, unsigned int i0, unsigned int i1) {
        const unsigned int at[5] = {i0, i1, 0, 0, 0};
        KVariant v;
        EXPECT_GE(field(f)->getPrm(&v, nullptr, rootOf(f), path, (unsigned int)strlen(path) + 1, at, 5, 0, 0), 0)
            << path;
        return v.toInt32();
    }

    // First: the members make their semaphores in the case's own OS wrapper.
    oswraptest::CaseOsLayer m_OsWrapper;
    // The pair table that the gain link reads. Tests change it directly to make or dissolve a
    // pair. It is declared before the node that points to it and so outlives it.
    OrvaneMMSStLinkInfo m_Info;
    OrvaneMMSLinkPlugin m_MixingPlugin, m_ProcessingPlugin;
    std::unique_ptr<OrvaneStereoSubLink> m_SubLink;
    std::unique_ptr<OrvaneStLinkProcessing> m_GainLink;

private:
    // The length passed with the name includes its terminating zero. Ownership of the field passes
    // to the caller.
    MMS::Field* build(const char* name, const std::string& body, OrvaneMMSLinkPlugin* plugin) {
        const std::string text = descriptor(name, body);
        return linktest::buildOwnField(&m_Mutex, name, (unsigned int)strlen(name) + 1, text, plugin);
    }
    // Shared by the four fields and declared before them, so it is still there while they are
    // destroyed.
    DeviceControl::MMSMutex m_Mutex;
    // Declared after the plug-ins and nodes: destroyed first.
    std::unique_ptr<MMS::Field> m_Mixing, m_Processing, m_Setup, m_Volatile;
};

// Puts the process on the older product for one case and provides the input pair that the gain
// tests start from.
class OlderFamily : public ::testing::Test {
protected:
    // The product type has to be in force before the console is built: the gain link takes its
    // numbers of inputs and ports from it.
    void SetUp() override {
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_ZO5);
        OrvaneChInfo::test_ResetProductType();
        OrvaneConsoleIdentity::install();
        m_Console.reset(new OlderLinkConsole());
    }
    // Undoes the set-up in a fixed order: the console is destroyed before the product type changes
    // under it, then the usual type is restored for later tests.
    void TearDown() override {
        m_Console.reset();
        OrvaneConsoleIdentity::install(false);
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
    }
    OlderLinkConsole& c() { return *m_Console; }
    // Inputs 4 and 5 paired, both on patch A, port gains 20 and 26, the
    // pair's built-in offset 6; laid out before the pair, so nothing follows.
    void pairInputs() {
        // The offset is that of the second channel: 26 - 20 = 6. If the channels were already
        // paired, writing port 4 would move port 5 and the starting values would not be certain,
        // so the pair is marked last.
        ASSERT_GE(c().set(MIXING, "InputChannel/BuiltIn/InputPort/GainOffset", 5, 0, 6), 0);
        ASSERT_GE(c().set(PROCESSING, builtIn, 0, 4, 20), 0);
        ASSERT_GE(c().set(PROCESSING, builtIn, 0, 5, 26), 0);
        ASSERT_EQ(port(4), 20);
        ASSERT_EQ(port(5), 26);
        ASSERT_EQ(c().m_Info.setType(STLINK_CH_INPUT, 4, STLINK_FIRST), 0);
        ASSERT_EQ(c().m_Info.setType(STLINK_CH_INPUT, 5, STLINK_SECOND), 0);
    }
    int port(unsigned int p) { return c().get(PROCESSING, builtIn, 0, p); }
    int builtInOffset(unsigned int ch) { return c().get(MIXING, "InputChannel/BuiltIn/InputPort/GainOffset", ch, 0); }

    // In both paths the first index belongs to BuiltIn or Slot and is 0; the port is the second.
    static constexpr const char* builtIn = "BuiltIn/InputPort/HeadAmp/Gain";
    static constexpr const char* slot = "Slot/InputPort/HeadAmp/Gain";
    std::unique_ptr<OlderLinkConsole> m_Console;
};

// The 40 inputs share 32 built-in ports, so the numbering wraps: port 3 feeds inputs 3 and 3 + 32
// = 35, while port 10 would reach 42, which does not exist, and feeds input 10 alone. Back the
// other way, input 35 gives 35 - 32 = 3.
TEST_F(OlderFamily, ProductFiguresAndPorts) {
    EXPECT_EQ(OrvaneStLinkProcessing::getMaxInputChannelNum(), 40u);
    EXPECT_EQ(OrvaneStLinkProcessing::builtIn_getMaxPortNum(), 32u);
    EXPECT_EQ(OrvaneStLinkProcessing::builtIn_getInputChannels(3), (std::vector<unsigned int>{3, 35}));
    EXPECT_EQ(OrvaneStLinkProcessing::builtIn_getInputChannels(10), (std::vector<unsigned int>{10}));
    EXPECT_EQ(OrvaneStLinkProcessing::builtIn_getPortId(35), 3u);
    STLINK_CHANNEL_CATEGORY category = STLINK_CH_NONE;
    unsigned int ch = 0;
    EXPECT_EQ(OrvaneStLinkProcessing::slot_getChannelInfo(62, &category, &ch), 0);
    EXPECT_EQ(category, STLINK_CH_STIN);
    EXPECT_EQ(ch, 2u);
    // Slot port 45 lies past the 40 inputs and belongs to no stereo input either, so the lookup
    // returns an error code.
    EXPECT_EQ(OrvaneStLinkProcessing::slot_getChannelInfo(45, &category, &ch), (kerr_t)0x80000000);
}

// Linked, the partner takes the written gain plus the offset; unlinked, it keeps its gain and the
// offset takes up the difference. For 30 these are 30 + 6 = 36 and 26 - 30 = -4.
TEST_F(OlderFamily, BuiltInGainsOfAPairMoveTogether) {
    pairInputs();
    const struct {
        bool unlink;
        int written, expect5, expectOffset;
    } cases[] = {
        {false, 30, 36, 6},  // the partner port keeps the offset
        {false, 62, 64, 6},  // the store limits the follower: the offset stays
        {true, 30, 26, -4},  // unlinked: only the offset follows
    };
    // The pair is dissolved first, because pairInputs writes both gains and would otherwise have
    // them follow each other from the second round on.
    for (const auto& k : cases) {
        c().m_Info.setType(STLINK_CH_INPUT, 4, STLINK_NONE);
        c().m_Info.setType(STLINK_CH_INPUT, 5, STLINK_NONE);
        // The unlink switch is set on channel 4 alone, the first of the pair, and is written each
        // time so that no value is carried over from the case before.
        ASSERT_GE(c().set(VOLATILE, "InputChannel/GainUnlink", 4, 0, k.unlink ? 1 : 0), 0);
        pairInputs();
        EXPECT_GE(c().set(PROCESSING, builtIn, 0, 4, k.written), 0);
        EXPECT_EQ(port(4), k.written);
        EXPECT_EQ(port(5), k.expect5) << k.written << (k.unlink ? " unlinked" : "");
        EXPECT_EQ(builtInOffset(5), k.expectOffset) << k.written << (k.unlink ? " unlinked" : "");
    }
    // Port 3 feeds inputs 3 and 35, neither paired: nothing follows.
    EXPECT_GE(c().set(PROCESSING, builtIn, 0, 3, 40), 0);
    // Port 4 still has the 30 written in the last case, so the write to port 3 did not reach the
    // pair.
    EXPECT_EQ(port(4), 30);
}

// These channels need no entry in the pair table. With an offset of 5, writing 20 to port 62 takes
// port 63 to 20 + 5 = 25.
TEST_F(OlderFamily, SlotGainsFollowThePairOrRefuseThePort) {
    // Stereo inputs 2 and 3 are slot ports 62 and 63, always paired.
    ASSERT_GE(c().set(MIXING, "StInChannel/Slot/InputPort/GainOffset", 3, 0, 5), 0);
    EXPECT_GE(c().set(PROCESSING, slot, 0, 62, 20), 0);
    EXPECT_EQ(c().get(PROCESSING, slot, 0, 63), 25);
    // With the head amps not under control the gains are unlinked.
    ASSERT_GE(c().set(SETUP, "HAControl/On", 0, 0, 0), 0);
    // Written from the second side this time. Port 62 stays at 20 and the offset, which is kept on
    // channel 3, becomes 40 - 20 = 20.
    EXPECT_GE(c().set(PROCESSING, slot, 0, 63, 40), 0);
    EXPECT_EQ(c().get(PROCESSING, slot, 0, 62), 20);
    EXPECT_EQ(c().get(MIXING, "StInChannel/Slot/InputPort/GainOffset", 3, 0), 20);
    // Port 45 feeds no channel: refused, the written value stays.
    const kerr_t r = c().set(PROCESSING, slot, 0, 45, 10);
    EXPECT_GE(r, 0);
    EXPECT_EQ(c().get(PROCESSING, slot, 0, 45), 10);
    // Called directly, the node does return its error code. The address given here is empty and
    // names no port at all.
    EXPECT_EQ(c().m_GainLink->execute(KVariant(10), KVariant(0), 0, ORVANE::MMS_FAST_ADDR{nullptr, nullptr, 0},
                                      nullptr),
              (kerr_t)0x80000000);
}

// Making a pair brings the second channel into line with the first, for built-in and slot ports
// alike. Both offsets start away from zero, 6 and 9, so that the reset can be seen.
TEST_F(OlderFamily, MakingAPairResetsOffsetsAndCopiesGains) {
    pairInputs();
    ASSERT_GE(c().set(MIXING, "InputChannel/Slot/InputPort/GainOffset", 5, 0, 9), 0);
    ASSERT_GE(c().set(PROCESSING, slot, 0, 4, 33), 0);
    unsigned int changes = 0;
    // Channel 4 is the source. Port 5 goes from 26 to the 20 of port 4, slot port 5 takes the 33
    // of slot port 4, and both offsets of channel 5 become 0. The counter is checked only for
    // being above zero.
    EXPECT_EQ(c().m_GainLink->onMakePair(MMS_CATEGORY_INPUT, 4, 5, &changes), 0);
    EXPECT_EQ(builtInOffset(5), 0);
    EXPECT_EQ(c().get(MIXING, "InputChannel/Slot/InputPort/GainOffset", 5, 0), 0);
    EXPECT_EQ(port(5), 20);
    EXPECT_EQ(c().get(PROCESSING, slot, 0, 5), 33);
    EXPECT_TRUE(c().m_GainLink->isActive());
    EXPECT_GT(changes, 0u);
}

// Shorthand for the stereo and mono bus faders. Tests write the stereo bus through its first side
// and read either side by index.
class StereoSubLink : public OlderFamily {
protected:
    int level(const char* bus, unsigned int i = 0) {
        // The joined path is a temporary that lives until the end of the whole call, so its
        // c_str() stays valid while the store uses it.
        return c().get(MIXING, (std::string(bus) + "/Fader/Level").c_str(), i, 0);
    }
    kerr_t setLevel(const char* bus, int v) {
        return c().set(MIXING, (std::string(bus) + "/Fader/Level").c_str(), 0, 0, v);
    }
    int offset() { return c().get(MIXING, "Mono/Fader/LevelOffset", 0, 0); }
};

// The offset is the mono level minus the stereo level, and it is kept whichever side moves. The
// steps build on each other, so their order cannot be changed without new numbers.
TEST_F(StereoSubLink, MonoFollowsTheStereoBusAtItsOffset) {
    ASSERT_GE(setLevel("Stereo", -1000), 0);
    ASSERT_GE(setLevel("Mono", -1500), 0);
    EXPECT_EQ(level("Mono"), -1500);  // link off: nothing follows
    ASSERT_GE(c().set(MIXING, "Stereo/Fader/On", 0, 0, 0), 0);
    EXPECT_EQ(c().get(MIXING, "Mono/Fader/On", 0, 0), 1);
    // Switching the link on moves no level. It records the present distance, -1500 - (-1000) =
    // -500, and the mono switch takes over the 0 of the stereo bus.
    ASSERT_GE(c().set(MIXING, "Mono/Fader/LevelLinkWithSt", 0, 0, 1), 0);
    EXPECT_EQ(offset(), -500);
    EXPECT_EQ(c().get(MIXING, "Mono/Fader/On", 0, 0), 0);
    // Stereo leads: -2000 + (-500) = -2500 for mono.
    EXPECT_GE(setLevel("Stereo", -2000), 0);
    EXPECT_EQ(level("Mono"), -2500);
    // Mono leads: the offset is taken off again, -3000 - (-500) = -2500, and both sides of the
    // stereo bus get the result.
    EXPECT_GE(setLevel("Mono", -3000), 0);
    EXPECT_EQ(level("Stereo", 0), -2500);
    EXPECT_EQ(level("Stereo", 1), -2500);
    ASSERT_GE(c().set(MIXING, "Mono/Fader/On", 0, 0, 1), 0);
    EXPECT_EQ(c().get(MIXING, "Stereo/Fader/On", 1, 0), 1);
    // The offset itself moves nothing.
    EXPECT_GE(c().set(MIXING, "Mono/Fader/LevelOffset", 0, 0, 0), 0);
    EXPECT_EQ(level("Mono"), -3000);
    // Minus infinity counts as -144 dB: with offset 0 the mono bus closes.
    EXPECT_GE(setLevel("Stereo", -32768), 0);
    EXPECT_EQ(level("Mono"), -32768);
}

// The link is on, but with the unlink switch set a level write leaves the other bus where it is
// and works out the offset anew.
TEST_F(StereoSubLink, LevelUnlinkMovesOnlyTheOffset) {
    ASSERT_GE(setLevel("Stereo", -1000), 0);
    ASSERT_GE(setLevel("Mono", -1500), 0);
    ASSERT_GE(c().set(MIXING, "Mono/Fader/LevelLinkWithSt", 0, 0, 1), 0);
    ASSERT_GE(c().set(VOLATILE, "Mono/LevelUnlink", 0, 0, 1), 0);
    // Mono stays at -1500, so the offset turns from -500 to -1500 - (-2000) = 500.
    EXPECT_GE(setLevel("Stereo", -2000), 0);
    EXPECT_EQ(level("Mono"), -1500);
    EXPECT_EQ(offset(), 500);
    // The same from the mono side: stereo stays at -2000 and the offset becomes -2200 - (-2000) =
    // -200.
    EXPECT_GE(setLevel("Mono", -2200), 0);
    EXPECT_EQ(level("Stereo"), -2000);
    EXPECT_EQ(offset(), -200);
}

}  // namespace
