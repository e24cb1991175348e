// The link control over a device-control start-up: stereo links made and
// broken through the relations, L/R and pan links, the user-level refusals
// and the free graphic-EQ bands.
#include <string.h>

#include <memory>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/MMSFunction.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "WMSG/WarningManager.h"
#include "WMSG/WarningMessage.h"
#include "bus_links_fixture.h"

using namespace ORVANE;

namespace {

using Ch = OrvaneChInfo;
const kerr_t kRefused = (kerr_t)0x80000000;

class LinkControl : public buslinks::LinkedStore {
protected:
    void SetUp() override {
        buslinks::LinkedStore::SetUp();
        ASSERT_EQ(m_Control.initialize(*m_Fields), 0);
    }
    void TearDown() override {
        // The recorder is still registered while the base tears the store down, so it is silenced
        // first.
        if (m_Recorder) m_Recorder->active = false;
        buslinks::LinkedStore::TearDown();
    }
    // Reads the stored relation: 128 on the first channel of a pair, 1 on the second, 0 without a
    // link.
    unsigned int relation(const char* collection, unsigned int ch) {
        return get(std::string(collection) + "/Signal/Relation", {ch}).toUInt32();
    }
    // Registers a recorder for one path with plug-in 0. Call it once per test: a second call would
    // delete the first recorder while it is still registered.
    buslinks::WriteRecorder& record(const char* path) {
        m_Recorder.reset(new buslinks::WriteRecorder(field(0), path));
        EXPECT_EQ(manager().getPlugin(0)->registNode(m_Recorder.get()), 0);
        return *m_Recorder;
    }
    OrvaneMMSLinkControl m_Control;
    std::unique_ptr<buslinks::WriteRecorder> m_Recorder;  // outlives the manager
};

// The relation of the channel named first is checked: 128 when it is the lower one, 1 when it is
// the higher, as for inputs 2 and 1. The link is then broken from the other channel, which must
// clear both relations.
TEST_F(LinkControl, StereoLinksOfInputsAndBusesWriteTheRelations) {
    struct Case {
        int category;
        int a, b;
        kerr_t result;
        const char* collection;
        unsigned int written, value;
    } cases[] = {
        {Ch::CH_CAT_INPUT, 1, 2, 0, "InputChannel", 1, 128},
        {Ch::CH_CAT_INPUT, 2, 1, 0, "InputChannel", 2, 1},
        {Ch::CH_CAT_MATRIX, 1, 0, 0, "Matrix", 1, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Control.makeStereoLink(Ch(c.category, c.a, false), Ch(c.category, c.b, false)), c.result);
        EXPECT_EQ(relation(c.collection, c.written), c.value) << c.a << "," << c.b;
        EXPECT_TRUE(m_Control.isStereoLink(Ch(c.category, c.a, false)));
        EXPECT_EQ(m_Control.getChannelPairId(Ch(c.category, c.a, false)), (unsigned int)c.b);
        // Starts as no category and -1, so a call that returned 0 without filling it in would
        // show.
        OrvaneChInfo pair(Ch::CH_CAT_NONE, -1, false);
        EXPECT_EQ(m_Control.getStereoLinkPair(Ch(c.category, c.a, false), pair), 0);
        EXPECT_EQ(pair.getCategory(), c.category);
        EXPECT_EQ(pair.getId(), c.b);
        EXPECT_EQ(m_Control.breakStereoLink(Ch(c.category, c.b, false)), 0);
        EXPECT_EQ(relation(c.collection, (unsigned int)c.a), 0u);
        EXPECT_EQ(relation(c.collection, (unsigned int)c.b), 0u);
    }

    // Mixes 0 and 1: both fixed partners cleared, then the first written.
    ASSERT_GE(set("Mix/Signal/Relation", {0}, KVariant(128u)), 0);
    ASSERT_EQ(relation("Mix", 1), 1u);
    // Registered after the set-up write, so that it holds only what makeStereoLink() causes.
    buslinks::WriteRecorder& writes = record("Mix/Signal/Relation");
    EXPECT_EQ(m_Control.makeStereoLink(Ch(Ch::CH_CAT_AUX, 0, false), Ch(Ch::CH_CAT_AUX, 1, false)), 0);
    // Channel and value, in order of writing. The 1 of mix 1 is not in this list, yet its relation
    // reads 1 afterwards, following the 128 on mix 0.
    const std::vector<std::pair<unsigned int, unsigned int>> order = {{1, 0}, {0, 0}, {0, 128}};
    EXPECT_EQ(writes.writes, order);
    EXPECT_EQ(relation("Mix", 1), 1u);
}

// Input 5 is already the second of 4-5, so a refusal that came only after clearing old partners
// would show as a changed 4 or 5. Mixes 1 and 2 are neighbours but belong to the fixed pairs 0-1
// and 2-3, whereas inputs 1 and 2 may be linked.
TEST_F(LinkControl, RefusedPairsWriteNothing) {
    ASSERT_GE(set("InputChannel/Signal/Relation", {4}, KVariant(128u)), 0);
    struct Case {
        Ch a, b;
        kerr_t result;
    } cases[] = {
        {Ch(Ch::CH_CAT_AUX, 1, false), Ch(Ch::CH_CAT_AUX, 2, false), kRefused},         // not a fixed pair
        {Ch(Ch::CH_CAT_INPUT, 5, false), Ch(Ch::CH_CAT_INPUT_EXT, 0, false), kRefused},  // other category
        {Ch(Ch::CH_CAT_INPUT, 5, false), Ch(Ch::CH_CAT_INPUT, 7, false), kRefused},      // not neighbours
        // No user level links the always paired kinds.
        {Ch(Ch::CH_CAT_STEREO, 0, false), Ch(Ch::CH_CAT_STEREO, 1, false), (kerr_t)0x8000000e},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(m_Control.makeStereoLink(c.a, c.b), c.result) << c.a.getCategory() << ":" << c.a.getId();
        EXPECT_EQ(relation("InputChannel", 4), 128u);
        EXPECT_EQ(relation("InputChannel", 5), 1u);
        EXPECT_EQ(relation("Mix", 1), 0u);
        EXPECT_EQ(relation("Mix", 2), 0u);
    }
}

// Having a partner and being linked are separate answers. Matrix 0 and mix 5 name their fixed
// partners 1 and 4 though not linked, while the unlinked input 6 has none and gives 0xFFFFFFFF.
// The monitor counts as stereo without having a partner channel.
TEST_F(LinkControl, StereoAndPartnerQueries) {
    struct Case {
        int category, id;
        bool stereo;
        unsigned int partner;
    } cases[] = {
        {Ch::CH_CAT_STIN, 0, true, 1},     {Ch::CH_CAT_FX_RTN, 3, true, 2},  {Ch::CH_CAT_MONITOR, 0, true, 0xFFFFFFFF},
        {Ch::CH_CAT_STEREO, 1, true, 0},   {Ch::CH_CAT_DCA, 0, false, 0xFFFFFFFF},
        {Ch::CH_CAT_INPUT, 6, false, 0xFFFFFFFF}, {Ch::CH_CAT_MATRIX, 0, false, 1}, {Ch::CH_CAT_AUX, 5, false, 4},
    };
    for (const Case& c : cases) {
        const Ch ch(c.category, c.id, false);
        EXPECT_EQ(m_Control.isStereoLink(ch), c.stereo) << c.category << ":" << c.id;
        EXPECT_EQ(m_Control.getChannelPairId(ch), c.partner) << c.category << ":" << c.id;
    }
}

// The delay link of the input and the pan link of the mix are refused while the channel is not
// stereo. Breaking a pan link that is off is refused too. A link belongs to the pair: made on mix
// 2, the pan link is seen and broken from mix 3.
TEST_F(LinkControl, LRAndPanLinks) {
    const Ch input(Ch::CH_CAT_INPUT, 2, false), mix(Ch::CH_CAT_AUX, 2, false), stereo(Ch::CH_CAT_STEREO, 0, false);
    EXPECT_EQ(m_Control.makeLRLink(input, OrvaneMMSLinkControl::MODULE_GEQ), kRefused);
    EXPECT_EQ(m_Control.makeLRLink(input, OrvaneMMSLinkControl::MODULE_DELAY), kRefused);  // not stereo
    EXPECT_EQ(m_Control.makePanLink(mix), kRefused);                                     // not stereo
    ASSERT_GE(set("Mix/Signal/Relation", {2}, KVariant(128u)), 0);
    EXPECT_EQ(m_Control.breakPanLink(mix), kRefused);  // already off
    EXPECT_EQ(num("Mix/Signal/PanLink", {2}), 0);
    EXPECT_EQ(num("Mix/Signal/PanLink", {3}), 0);
    EXPECT_EQ(m_Control.breakLRLink(stereo, OrvaneMMSLinkControl::MODULE_DELAY), kRefused);

    EXPECT_EQ(m_Control.makePanLink(mix), 0);
    EXPECT_TRUE(m_Control.isPanLink(Ch(Ch::CH_CAT_AUX, 3, false)));
    EXPECT_EQ(m_Control.breakPanLink(Ch(Ch::CH_CAT_AUX, 3, false)), 0);
    EXPECT_FALSE(m_Control.isPanLink(mix));

    EXPECT_EQ(m_Control.makeLRLink(stereo, OrvaneMMSLinkControl::MODULE_GEQ), 0);
    EXPECT_TRUE(m_Control.isLRLink(Ch(Ch::CH_CAT_STEREO, 1, false), OrvaneMMSLinkControl::MODULE_GEQ));
    EXPECT_EQ(m_Control.makeLRLink(mix, OrvaneMMSLinkControl::MODULE_DELAY), 0);
    EXPECT_EQ(num("Mix/Delay/LRLink", {3}), 1);
    EXPECT_EQ(m_Control.breakLRLink(mix, OrvaneMMSLinkControl::MODULE_DELAY), 0);
    EXPECT_FALSE(m_Control.isLRLink(Ch(Ch::CH_CAT_AUX, 3, false), OrvaneMMSLinkControl::MODULE_DELAY));
}

// Refuses every write of one channel's input relation.
class RefuseChannel : public MMSFUNC::IUserLevelFilter {
public:
    explicit RefuseChannel(unsigned int ch) : m_Ch(ch) {}
    // False refuses the write. An address that yields no path is let through. The match is on part
    // of the path, so relations of other collections are covered too: with channel 1 set, mix 1 is
    // refused like input 1.
    bool isPermitted(const MMSFUNC::MMSAddress& address, unsigned char) override {
        char path[64] = {0};
        if (address.getAddress(path, sizeof path) < 0) return true;
        return !(strstr(path, "Signal/Relation") != nullptr && address.getCh(0) == m_Ch);
    }

private:
    unsigned int m_Ch;
};

// Permission is asked for before the first write. Only input 1 is refused, so clearing 0 and 3
// would have been allowed; the unchanged relations show that the refusal came before either was
// touched.
TEST_F(LinkControl, ARefusedUserLevelRaisesTheWarningAndClearsNoPartner) {
    static const WMSG::WarningMessage kRows[] = {
        {"WMID_PERMISSION_DENIED", 0, 0, 1, 0, 0, nullptr, "Permission denied."}};
    WMSG::WarningMessageTableStatic table;
    ASSERT_EQ(table.initialize("en", kRows, 1), 0);
    ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&table), 0);
    // Inputs 0-1 and 2-3 paired; pairing 1 with 2 would clear 0 and 3 first.
    ASSERT_GE(set("InputChannel/Signal/Relation", {0}, KVariant(128u)), 0);
    ASSERT_GE(set("InputChannel/Signal/Relation", {2}, KVariant(128u)), 0);

    RefuseChannel refuse(1);
    // The filter is installed globally and refuse is a local, so the previous one goes back
    // straight after the call, before any check.
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&refuse);
    const kerr_t r = m_Control.makeStereoLink(Ch(Ch::CH_CAT_INPUT, 1, false), Ch(Ch::CH_CAT_INPUT, 2, false));
    (void)MMSFUNC::setUserLevelFilter(previous);

    EXPECT_EQ(r, (kerr_t)0x8000000e);
    char id[64] = {0};
    EXPECT_EQ(WMSG::WarningManager::getInstance()->getPriorMessageId(id, sizeof id), 0);
    EXPECT_STREQ(id, "WMID_PERMISSION_DENIED");
    const unsigned int expected[4] = {128, 1, 128, 1};
    for (unsigned int ch = 0; ch < 4; ++ch) EXPECT_EQ(relation("InputChannel", ch), expected[ch]) << ch;
    // Breaking 0-1 from input 0 would clear input 0 and leave 1 naming it.
    previous = MMSFUNC::setUserLevelFilter(&refuse);
    // Input 0 is permitted but its partner 1 is not, and that is enough to refuse the break.
    EXPECT_EQ(m_Control.breakStereoLink(Ch(Ch::CH_CAT_INPUT, 0, false)), (kerr_t)0x8000000e);
    (void)MMSFUNC::setUserLevelFilter(previous);
    EXPECT_EQ(relation("InputChannel", 0), 128u);
    EXPECT_EQ(relation("InputChannel", 1), 1u);
    EXPECT_EQ(WMSG::WarningManager::getInstance()->finalize(), 0);
}

// Refuses only the n-th look at one channel's relation: the look before the
// writes passes, the write itself fails.
class RefuseOnce : public MMSFUNC::IUserLevelFilter {
public:
    RefuseOnce(unsigned int ch, int n) : m_Ch(ch), m_Left(n) {}
    bool isPermitted(const MMSFUNC::MMSAddress& address, unsigned char) override {
        char path[64] = {0};
        if (address.getAddress(path, sizeof path) < 0 || strstr(path, "Signal/Relation") == nullptr ||
            address.getCh(0) != m_Ch)
            return true;
        // With n = 2 the first look leaves 1 and passes, the second leaves 0 and is refused, the
        // third leaves -1 and passes again. Looks at other channels or paths return earlier and
        // are not counted.
        return --m_Left != 0;
    }

private:
    unsigned int m_Ch;
    int m_Left;
};

// When the last write fails, the old pairs are already gone and are not restored. Input 0 must not
// keep its 128 nor input 3 its 1, as each would name a partner that is cleared, and the link info
// has to agree with the relations.
TEST_F(LinkControl, AFailedLastWriteLeavesNoChannelNamingAClearedPartner) {
    ASSERT_GE(set("InputChannel/Signal/Relation", {0}, KVariant(128u)), 0);
    ASSERT_GE(set("InputChannel/Signal/Relation", {2}, KVariant(128u)), 0);
    RefuseOnce refuse(1, 2);
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&refuse);
    const kerr_t r = m_Control.makeStereoLink(Ch(Ch::CH_CAT_INPUT, 1, false), Ch(Ch::CH_CAT_INPUT, 2, false));
    (void)MMSFUNC::setUserLevelFilter(previous);
    EXPECT_EQ(r, (kerr_t)0x8000000e);
    // Both old pairs are broken on both sides, and said so.
    for (unsigned int ch = 0; ch < 4; ++ch) {
        EXPECT_EQ(relation("InputChannel", ch), 0u) << ch;
        EXPECT_EQ(m_Dc->linkPluginManager()->getStLinkInfo()->getType(STLINK_CH_INPUT, ch), STLINK_NONE) << ch;
    }
    int logged = 0;
    for (const std::string& line : m_log.texts()) logged += line.find("makeStereoLink") != std::string::npos;
    EXPECT_EQ(logged, 2);
}

// A Mixing field of the project's descriptor without link plug-in, where
// any number of bands may carry a gain.
class PlainMixing : public MMSFUNC::FieldCollection {
public:
    // Builds the field in a fixed order: start, parse the descriptor, link, finish. The lengths
    // taken with sizeof include the terminating zero.
    PlainMixing() : m_Field(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr)) {
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        static const char kFile[] = "mms_Mixing.xml";
        m_Field->startBuild();
        EXPECT_EQ(MMS::XmlParser::Parse(m_Field.get(), "Mixing", 24, "Mixing", 24, kDir, sizeof kDir, kFile,
                                        sizeof kFile, MMS::BUILD_OPTION_NONE),
                  0);
        m_Field->linkBuild(1);
        m_Field->finishBuild(1);
    }
    // Only index 0 has a field although fieldNum() reports 19, so a caller that walks the
    // collection gets null for the others.
    MMS::IField* field(unsigned int index) override { return index == 0 ? m_Field.get() : nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 19; }
    kerr_t releaseAll() override { return 0; }
    // Writes one gain straight into the field, with mix, 0 and band as the leading indices. No
    // link plug-in runs, so nothing holds a 16th band flat.
    void setGain(unsigned int mix, unsigned int band, int gain) {
        static const char kPath[] = "Mix/GEQ/Band/Gain";
        const unsigned int at[5] = {mix, 0, band, 0, 0};
        EXPECT_GE(m_Field->setPrm(KVariant(gain), "Mixing", kPath, sizeof kPath, at, 5, 0, 1, 0, 0, 0, nullptr), 0);
    }

private:
    // Declared before the field, which is given a pointer to it, so that it is destroyed after the
    // field.
    DeviceControl::MMSMutex m_Mutex;
    std::unique_ptr<MMS::Field> m_Field;
};

// The answer is 15 less the bands whose gain is not 0, and it stops at 0: 4 bands in use leave 11,
// while 15, 16 and 31 leave none.
TEST_F(LinkControl, AvailableBandsCountTheGainsInUse) {
    PlainMixing plain;
    OrvaneMMSLinkControl control;
    ASSERT_EQ(control.initialize(plain), 0);
    const Ch mix(Ch::CH_CAT_AUX, 1, false);
    struct Case {
        unsigned int set;
        unsigned int available;
    } cases[] = {{0, 15}, {4, 11}, {15, 0}, {16, 0}, {31, 0}};
    for (const Case& c : cases) {
        for (unsigned int b = 0; b < 31; ++b) plain.setGain(1, b, b < c.set ? 300 : 0);
        // Starts at 99, which no case expects, so a result left unwritten would fail.
        unsigned int available = 99;
        EXPECT_EQ(control.getAvailableBands(mix, &available), 0);
        EXPECT_EQ(available, c.available) << c.set;
    }
    EXPECT_EQ(control.getMaxAvailableBands(), 15u);
    unsigned int available = 0;
    EXPECT_EQ(control.getAvailableBands(Ch(Ch::CH_CAT_INPUT, 0, false), &available), kRefused);
    // On the running store the node keeps the 16th band flat.
    for (unsigned int b = 0; b < 16; ++b) ASSERT_GE(set("Mix/GEQ/Band/Gain", {1, 0, b}, KVariant(200)), 0);
    EXPECT_EQ(num("Mix/GEQ/Band/Gain", {1, 0, 15}), 0);
    // Bands 0 to 14 hold the gain of 200 and use up all 15, so none is left.
    EXPECT_EQ(m_Control.getAvailableBands(mix, &available), 0);
    EXPECT_EQ(available, 0u);
}

}  // namespace
