// The link plug-ins as the device-control thread attaches them over the
// project's descriptors on this platform (product type 6), with probe nodes
// in the Mixing root.
#include <gtest/gtest.h>
#include <string.h>

#include <thread>

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/ProductIdentity.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"

using namespace ORVANE;

namespace {

// The index selects both the field and its plug-in; the name and the address are what isPlugin
// asks for.
struct Root {
    int index;
    const char* name;
    const char* address;
};
// Together with the list of plug-in-less indices in the first test, these six cover all 19 fields,
// 0 to 18. A root that gains or loses a plug-in has to move from one list to the other.
const Root kLinked[] = {{0, "Mixing", "/Mixing"},     {1, "Processing", "/Processing"}, {3, "Setup", "/Setup"},
                        {5, "Security", "/Security"}, {6, "Volatile", "/Volatile"},     {12, "SceneInfo", "/SceneInfo"}};

class LinkStartup : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        // The product type has to be set before start, because the thread attaches the plug-ins
        // for the platform it finds then. The assertions after it stop the test early if the type
        // did not take effect or no manager exists, since manager() dereferences the pointer.
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        start();
        ASSERT_EQ(MMSFUNC::currentProductType(), 6u);
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
    }
    OrvaneMMSLinkPluginManager& manager() { return *m_Dc->linkPluginManager(); }
    MMS::IField* mixing() { return m_Dc->field(0); }

    // Fader level of an input channel.
    struct Level {
        unsigned int fast[5] = {0, 0, 0, 0, 0};
        unsigned int levels = 0;
    };
    // Turns the text path into the numeric ids that the fast calls take. The length passed here
    // includes the terminating null, and the path's three parts give three levels.
    Level faderLevel() {
        Level l;
        static const char kPath[] = "InputChannel/Fader/Level";
        EXPECT_GE(mixing()->cnvStrToFastAddr(l.fast, &l.levels, 5, "Mixing", kPath, sizeof kPath), 0);
        EXPECT_EQ(l.levels, 3u);
        return l;
    }
    // The channel goes into the first index and the others stay 0. The raw status is returned
    // because the tests read its flag bits as well as its sign.
    kerr_t writeLevel(unsigned int ch, int value) {
        const Level l = faderLevel();
        const unsigned int at[5] = {ch, 0, 0, 0, 0};
        return mixing()->setPrmFast(KVariant(value), "Mixing", l.fast, at, l.levels, 0, 1, 0, 0, 0, nullptr);
    }
    int readLevel(unsigned int ch) {
        const Level l = faderLevel();
        const unsigned int at[5] = {ch, 0, 0, 0, 0};
        KVariant v;
        EXPECT_GE(mixing()->getPrmFast(&v, nullptr, "Mixing", l.fast, at, l.levels, 0, 0), 0);
        return v.toInt32();
    }
};

TEST_F(LinkStartup, SixRootsCarryAPluginAndNoOtherField) {
    for (const Root& r : kLinked) {
        OrvaneMMSLinkPlugin* plugin = manager().getPlugin(r.index);
        ASSERT_NE(plugin, nullptr) << r.name;
        EXPECT_NE(plugin->getCollWrapper(), nullptr) << r.name;
        EXPECT_TRUE(plugin->isInitialized()) << r.name;
        unsigned char present = 0;
        EXPECT_GE(m_Dc->field(r.index)->isPlugin(&present, r.name, r.address, (unsigned int)strlen(r.address)), 0);
        EXPECT_EQ(present, 1) << r.name;
    }
    // The 13 indices that are not in kLinked.
    for (int i : {2, 4, 7, 8, 9, 10, 11, 13, 14, 15, 16, 17, 18}) EXPECT_EQ(manager().getPlugin(i), nullptr) << i;
    // This platform has no node in the Processing root.
    EXPECT_TRUE(manager().getPlugin(1)->nodes().empty());
    // The stored cue mode reads back.
    EXPECT_TRUE(manager().getCueMode().isValid());
    // Being valid is not enough here: the value 0x80000000 is ruled out as well.
    EXPECT_NE(manager().getCueMode(), KVariant(0x80000000u));
}

TEST_F(LinkStartup, UnlinkedIndexAttachesNothingAndMixingComesFirst) {
    // A second manager, separate from the one the thread started, so nothing has been attached
    // through it yet.
    OrvaneMMSLinkPluginManager fresh;
    MMS::IField* fx = m_Dc->field(2);
    ASSERT_NE(fx, nullptr);
    // An index without a link plug-in is no error: the call answers 0, and neither the manager nor
    // the field has a plug-in afterwards. A null field, by contrast, is refused below.
    EXPECT_EQ(fresh.appendPlugin(fx, 2), 0);
    EXPECT_EQ(fresh.getPlugin(2), nullptr);
    unsigned char present = 0;
    EXPECT_GE(fx->isPlugin(&present, "FX", "/FX", 3), 0);
    EXPECT_EQ(present, 0);
    EXPECT_EQ(fresh.appendPlugin(nullptr, 0), (kerr_t)0x80000000);
    // The Mixing plug-in was never attached here: nothing is built.
    class Fields : public MMSFUNC::FieldCollection {
    public:
        // Passes on the running thread's fields without owning them, so releaseAll has nothing to
        // do. The count of 19 covers the indices 0 to 18.
        explicit Fields(ORVANE::OrvaneDeviceControlThread& dc) : m_Dc(dc) {}
        MMS::IField* field(unsigned int index) override { return m_Dc.field(index); }
        const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
        unsigned int fieldNum() const override { return 19; }
        kerr_t releaseAll() override { return 0; }
        ORVANE::OrvaneDeviceControlThread& m_Dc;
    } fields(*m_Dc);
    EXPECT_EQ(fresh.initialize(fields), (kerr_t)0x80000000);
    EXPECT_TRUE(fresh.nodes().empty());
    EXPECT_EQ(fresh.getStLinkInfo()->getType(STLINK_CH_INPUT, 0), STLINK_NONE);
}

// Watches input fader levels: answers a set result, and on channel 0 can
// write channel 1 through the wrapper or through an ordinary field write.
class ProbeNode : public OrvaneMMSPluginNode {
public:
    enum Mode { ANSWER, WRAPPER_WRITE, FIELD_WRITE };
    ProbeNode(unsigned int faderId, MMS::IField* field) : m_FaderId(faderId), m_Field(field) {}
    kerr_t initialize() override { return 0; }
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int, const MMS_FAST_ADDR& a,
                   MMS::MMS_PLUGIN_STRUCT* call) override {
        // Writes to other parameters reach the node too and must not disturb its counters, so they
        // are answered with 0, nothing written.
        if (a.levels != 3 || a.ids[0] != m_FaderId) return 0;
        if (!m_Active) return 0;
        ++m_Calls;
        m_Threads.push_back(std::this_thread::get_id());
        // A nested field write runs this method again for channel 1, so afterwards the previous
        // and current values kept here are those of the inner call.
        m_Previous = previous;
        m_Value = value;
        // Writing on from channel 0 alone ends the nesting: the inner call for channel 1 returns
        // here with the set result.
        if (m_Mode == ANSWER || a.indices[0] != 0) return m_Result;
        const unsigned int at[5] = {1, 0, 0, 0, 0};
        if (m_Mode == WRAPPER_WRITE)
            return KLIB_SUCCEEDED(getCollectionWrapper()->setPrm(value, 0, a.ids, at, a.levels, call)) ? 1 : -1;
        ++m_Depth;
        MMSFUNC::MMSAddress partner(m_Field, "Mixing", a.ids, a.levels);
        const kerr_t r = OrvaneMMSLinkUtility::setValue(value, partner, 0, 1, 0);
        // The maximum is taken while this level is still counted. The inner call for channel 1 has
        // returned before reaching the counter, so one nested write gives a depth of 1.
        m_MaxDepthSeen = m_Depth > m_MaxDepthSeen ? m_Depth : m_MaxDepthSeen;
        --m_Depth;
        // Success answers 0 here but 1 for the wrapper write, so a partner written through the
        // field is not reported as a change made by the node.
        return KLIB_SUCCEEDED(r) ? 0 : -1;
    }
    unsigned int m_FaderId;
    MMS::IField* m_Field;
    bool m_Active = true;
    Mode m_Mode = ANSWER;
    kerr_t m_Result = 0;
    int m_Calls = 0;
    int m_Depth = 0;
    int m_MaxDepthSeen = 0;
    std::vector<std::thread::id> m_Threads;
    KVariant m_Previous, m_Value;
};

class LinkProbes : public LinkStartup {
protected:
    void SetUp() override {
        LinkStartup::SetUp();
        OrvaneMMSLinkPlugin* plugin = manager().getPlugin(0);
        ASSERT_NE(plugin, nullptr);
        const unsigned int faderId = faderLevel().fast[0];
        m_First.reset(new ProbeNode(faderId, mixing()));
        m_Second.reset(new ProbeNode(faderId, mixing()));
        // The wrapper is set before registration because execute uses it as soon as a write
        // arrives.
        for (ProbeNode* n : {m_First.get(), m_Second.get()}) {
            (void)n->setCollectionWrapper(plugin->getCollWrapper());
            ASSERT_EQ(plugin->registNode(n), 0);
        }
    }
    void TearDown() override {
        // The plug-in keeps the pointers until the manager goes.
        m_First->m_Active = m_Second->m_Active = false;
        LinkStartup::TearDown();
    }
    // Outlive the manager that the fixture destroys in TearDown.
    std::unique_ptr<ProbeNode> m_First, m_Second;
};

TEST_F(LinkProbes, TheStoredValueWrittenAgainRunsNoNode) {
    // Bit 0x100 is set when the write changed the stored value. The node sees the level from
    // before the write, -32768, as the previous value.
    ASSERT_EQ(writeLevel(3, -1000) & 0x100, 0x100);
    EXPECT_EQ(m_First->m_Calls, 1);
    EXPECT_EQ(m_First->m_Previous.toInt32(), -32768);
    EXPECT_EQ(m_First->m_Value.toInt32(), -1000);
    // The same value again is accepted but comes back without 0x100, and both call counts stay at
    // 1.
    const kerr_t again = writeLevel(3, -1000);
    EXPECT_GE(again, 0);
    EXPECT_EQ(again & 0x100, 0);
    EXPECT_EQ(m_First->m_Calls, 1);
    EXPECT_EQ(m_Second->m_Calls, 1);
}

TEST_F(LinkProbes, NodeResultsDecideTheWritesPluginFlag) {
    struct Case {
        kerr_t first, second;
        int expectedFlags;  // of 0x100 | 0x800
    } cases[] = {
        {0, 0, 0x100},     // nothing written by the nodes
        {3, 0, 0x900},     // partners written
        {-1, 0, 0x100},    // a failing node leaves the stored write alone
        {-1, 3, 0x100},    // negative overall although a partner was written
    };
    int value = -2000;
    for (const Case& c : cases) {
        m_First->m_Result = c.first;
        m_Second->m_Result = c.second;
        const kerr_t r = writeLevel(5, value);
        EXPECT_GE(r, 0) << c.first << "," << c.second;
        // The mask 0x900 is 0x100 for the stored write plus 0x800 for partners written by nodes.
        // In the last case -1 and 3 combine to 0x80000003, which is negative, so 0x800 stays off.
        EXPECT_EQ(r & 0x900, c.expectedFlags) << c.first << "," << c.second;
        EXPECT_EQ(readLevel(5), value);
        // Each case needs a new level, -2000, -2100 and so on, because writing the stored value
        // again would run no node.
        value -= 100;
    }
    EXPECT_EQ(m_First->m_Calls, 4);
    EXPECT_EQ(m_Second->m_Calls, 4);
}

TEST_F(LinkProbes, WrapperWritesNeverReEnterFieldWritesNestInTheSameThread) {
    m_First->m_Mode = ProbeNode::WRAPPER_WRITE;
    const kerr_t r = writeLevel(0, -500);
    // The first node answers 1 for its wrapper write and the second 0, so the total is positive
    // and 0x800 joins 0x100.
    EXPECT_EQ(r & 0x900, 0x900);
    EXPECT_EQ(readLevel(1), -500);
    EXPECT_EQ(m_First->m_Calls, 1);   // channel 1's wrapper write ran no node
    EXPECT_EQ(m_Second->m_Calls, 1);

    m_First->m_Mode = ProbeNode::FIELD_WRITE;
    m_First->m_Threads.clear();
    // -700 differs from the -500 that both channels hold, so the outer and the nested write each
    // count as a change and run the nodes.
    const kerr_t nested = writeLevel(0, -700);
    EXPECT_EQ(nested & 0x100, 0x100);
    EXPECT_EQ(readLevel(1), -700);
    // Channel 0, then channel 1 nested inside it.
    ASSERT_EQ(m_First->m_Calls, 3);
    EXPECT_EQ(m_First->m_MaxDepthSeen, 1);
    // The thread list was cleared but the call count was not: one call from the wrapper part plus
    // two here make 3 calls, yet just two thread entries.
    ASSERT_EQ(m_First->m_Threads.size(), 2u);
    EXPECT_EQ(m_First->m_Threads[0], std::this_thread::get_id());
    EXPECT_EQ(m_First->m_Threads[1], std::this_thread::get_id());
    // The second node ran for both channels too, although it writes nothing itself.
    EXPECT_EQ(m_Second->m_Calls, 3);
}

}  // namespace
