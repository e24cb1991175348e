// The DCA side of the mute links on a console of the older family (product
// type 3: 32 inputs, 4 stereo inputs, 4 effect returns, 8 DCAs), over small
// descriptors of the three roots the mute links use; this platform's own
// descriptors have no DCAs.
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
#include "OrvaneMMS/OrvaneMuteLink.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"
#include "own_descriptor_field.h"

using namespace ORVANE;

namespace {


// A 0 to 1 switch. The default counts: faders ask for "1" and so start on, while assignments,
// masters, safes and flags start at 0, which means that a new console has nothing muted.
std::string onParam(const char* name, const char* def = "0") {
    return std::string("<parameter name=\"") + name + "\" type=\"uint8_t\"><minimum>0</minimum><maximum>1</maximum>" +
           "<default>" + def + "</default></parameter>";
}

// One channel kind of the Mixing root. The channel index comes first and the group or DCA index
// second, so input 5 in group 2 is InputChannel/MuteGroup/Assign at {5, 2}.
std::string kindCollection(const char* kind, unsigned int count) {
    return std::string("<collection name=\"") + kind + "\" arraysize=\"" + std::to_string(count) + "\">" +
           "<collection name=\"Fader\">" + onParam("On", "1") + "</collection>" +
           "<collection name=\"MuteGroup\" arraysize=\"6\">" + onParam("Assign") + "</collection>" +
           "<collection name=\"DCAGroup\" arraysize=\"8\">" + onParam("Assign") + "</collection></collection>";
}

// Used for both MuteSafe and MuteTemporaryOff, which share one layout. The counts must agree with
// those given to kindCollection, or a channel in Mixing would have no safe or flag of its own.
std::string perKind(const char* top) {
    std::string s = std::string("<collection name=\"") + top + "\">";
    const struct {
        const char* kind;
        unsigned int count;
    } kinds[] = {{"InputChannel", 32}, {"StInChannel", 4}, {"FxRtnChannel", 4}};
    for (const auto& k : kinds)
        s += std::string("<collection name=\"") + k.kind + "\" arraysize=\"" + std::to_string(k.count) + "\">" +
             onParam("On") + "</collection>";
    return s + "</collection>";
}

// The two numbers go into the function header and are not derived from the body. They are at least
// as large as what the body holds: Mixing passes 20 and 20 for 14 collections and 10 parameters.
std::string descriptor(const char* name, unsigned int collections, unsigned int parameters, const std::string& body) {
    return std::string("<function name=\"") + name + "\" collections=\"" + std::to_string(collections) +
           "\" parameters=\"" + std::to_string(parameters) + "\" stringsize=\"0\" version=\"01.00.00\"><collections>" +
           body + "</collections></function>";
}

// A field collection with just the three roots the mute links need, and the two link nodes working
// over it. It owns the fields, plug-ins and nodes, and their order as members decides the order in
// which they are destroyed.
class OlderConsole : public MMSFUNC::FieldCollection {
public:
    // The fields are built first, so field() can already answer when the nodes are created with
    // this collection. The nodes are then registered with their plug-ins, and the plug-ins
    // initialised last, with their nodes in place.
    OlderConsole() {
        const std::string mixing = kindCollection("InputChannel", 32) + kindCollection("StInChannel", 4) +
                                   kindCollection("FxRtnChannel", 4) +
                                   "<collection name=\"DCA\" arraysize=\"8\"><collection name=\"Fader\">" +
                                   onParam("On", "1") + "</collection></collection>";
        const std::string setup = "<collection name=\"MuteMaster\" arraysize=\"6\">" + onParam("On") +
                                  "</collection>" + perKind("MuteSafe");
        m_Mixing.reset(build("Mixing", descriptor("Mixing", 20, 20, mixing), &m_MixingPlugin));
        m_Setup.reset(build("Setup", descriptor("Setup", 10, 10, setup), &m_SetupPlugin));
        // No plug-in is attached to Volatile, so writing a temporary-off flag from a test starts
        // no mute link.
        m_Volatile.reset(build("Volatile", descriptor("Volatile", 10, 10, perKind("MuteTemporaryOff")), nullptr));
        m_MixingNode.reset(new OrvaneMuteLinkMixing(this));
        m_SetupNode.reset(new OrvaneMuteLinkSetup(this));
        EXPECT_EQ(m_MixingPlugin.registNode(m_MixingNode.get()), 0);
        EXPECT_EQ(m_SetupPlugin.registNode(m_SetupNode.get()), 0);
        EXPECT_EQ(m_MixingPlugin.initialize(), 0);
        EXPECT_EQ(m_SetupPlugin.initialize(), 0);
    }
    MMS::IField* field(unsigned int index) override {
        // The indices are the same as in the full store: 0 Mixing, 3 Setup, 6 Volatile. Any other
        // index gives null, although fieldNum() reports 19.
        return index == 0 ? m_Mixing.get() : index == 3 ? m_Setup.get() : index == 6 ? m_Volatile.get() : nullptr;
    }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 19; }
    kerr_t releaseAll() override { return 0; }

    // The meaning of i0 and i1 depends on the path: channel then group for an assignment, group
    // then 0 for a master, 0 then channel for a safe or a flag. The index list is always filled up
    // to five, and the path length includes the terminating zero.
    void set(unsigned int f, const char* root, const char* path, unsigned int i0, unsigned int i1, unsigned int v) {
        const unsigned int at[5] = {i0, i1, 0, 0, 0};
        EXPECT_GE(field(f)->setPrm(KVariant(v), root, path, (unsigned int)strlen(path) + 1, at, 5, 0, 1, 0, 0, 0,
                                   nullptr),
                  0)
            << path;
    }
    // A failed read is reported as a test failure, but the value is still converted and returned,
    // so a comparison after it may fail as well.
    unsigned int get(unsigned int f, const char* root, const char* path, unsigned int i0, unsigned int i1) {
        const unsigned int at[5] = {i0, i1, 0, 0, 0};
        KVariant v;
        EXPECT_GE(field(f)->getPrm(&v, nullptr, root, path, (unsigned int)strlen(path) + 1, at, 5, 0, 0), 0) << path;
        return v.toUInt32();
    }

    // First: the members make their semaphores in the case's own OS wrapper.
    oswraptest::CaseOsLayer m_OsWrapper;
    OrvaneMMSLinkPlugin m_MixingPlugin, m_SetupPlugin;
    std::unique_ptr<OrvaneMuteLinkMixing> m_MixingNode;
    std::unique_ptr<OrvaneMuteLinkSetup> m_SetupNode;

private:
    // The caller takes ownership of the returned field through reset(). The field is handed the
    // address of the shared mutex, and of the plug-in if there is one, so both have to outlive it.
    MMS::Field* build(const char* name, const std::string& text, OrvaneMMSLinkPlugin* plugin) {
        return linktest::buildOwnField(&m_Mutex, name, 24, text, plugin);
    }
    // Stands before the fields so that it is destroyed after them.
    DeviceControl::MMSMutex m_Mutex;
    // Declared after the plug-ins and nodes: destroyed first.
    std::unique_ptr<MMS::Field> m_Mixing, m_Setup, m_Volatile;
};

// Runs each case on a console with DCAs. The product type is process-wide state, so it is changed
// before the console exists and put back after it is gone.
class MuteLinksDCA : public ::testing::Test {
protected:
    // The product type comes first, then the channel figures and the identity that follow from it.
    // The two checks stop the set-up before a console is built on wrong figures, since the mixing
    // node depends on there being DCAs.
    void SetUp() override {
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_ZA1);
        OrvaneChInfo::test_ResetProductType();
        OrvaneConsoleIdentity::install();
        ASSERT_EQ(OrvaneChInfo::getDCAChNum(), 8);
        ASSERT_EQ(OrvaneChInfo::getInputAllChNum(), 32);
        m_Console.reset(new OlderConsole());
    }
    // The console goes first, while the product type it was built under still holds. The remaining
    // steps restore the platform's usual type for other tests in the same process.
    void TearDown() override {
        m_Console.reset();
        OrvaneConsoleIdentity::install(false);
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
    }
    // A DCA mutes when its switch is off: 0 mutes the channels assigned to it, 1 lets them go.
    void dca(unsigned int d, unsigned int on) { m_Console->set(0, "Mixing", "DCA/Fader/On", d, 0, on); }
    void assignDCA(unsigned int ch, unsigned int d) {
        m_Console->set(0, "Mixing", "InputChannel/DCAGroup/Assign", ch, d, 1);
    }
    // Puts a channel in the state of being off for the time being. Call it after the mutes are set
    // up, because a mute that becomes active clears the flag again.
    void flagOff(unsigned int ch) {
        m_Console->set(0, "Mixing", "InputChannel/Fader/On", ch, 0, 0);
        m_Console->set(6, "Volatile", "MuteTemporaryOff/InputChannel/On", 0, ch, 1);
    }
    unsigned int flag(unsigned int ch) {
        return m_Console->get(6, "Volatile", "MuteTemporaryOff/InputChannel/On", 0, ch);
    }
    unsigned int on(unsigned int ch) { return m_Console->get(0, "Mixing", "InputChannel/Fader/On", ch, 0); }
    std::unique_ptr<OlderConsole> m_Console;
};

// The counterpart of the platform without DCAs, where the same call returns an error code.
TEST_F(MuteLinksDCA, BothSetsAreBuilt) { EXPECT_EQ(m_Console->m_MixingNode->initialize(), 0); }

// Channel 5 is muted twice, by group 2 and by DCA 3. When master 2 goes off the DCA still holds
// it, so the flag stays at 1 and the channel off.
TEST_F(MuteLinksDCA, AnOffDCAStillMutesWhenTheGroupLetsGo) {
    m_Console->set(0, "Mixing", "InputChannel/MuteGroup/Assign", 5, 2, 1);
    m_Console->set(3, "Setup", "MuteMaster/On", 2, 0, 1);
    dca(3, 0);
    assignDCA(5, 3);
    flagOff(5);
    m_Console->set(3, "Setup", "MuteMaster/On", 2, 0, 0);
    EXPECT_EQ(flag(5), 1u);
    EXPECT_EQ(on(5), 0u);
    // Mute safe does not protect from the DCA either.
    m_Console->set(3, "Setup", "MuteMaster/On", 2, 0, 1);
    // Switching master 2 on again was a new mute for the channel, so the flag has to be set once
    // more before the safe is tried.
    flagOff(5);
    // The safe frees the channel from group 2, which would give it back if that were its only
    // mute. DCA 3 is still off, so nothing changes.
    m_Console->set(3, "Setup", "MuteSafe/InputChannel/On", 0, 5, 1);
    EXPECT_EQ(flag(5), 1u);
    EXPECT_EQ(on(5), 0u);
}

// Channels 2, 3, 6 and 20 hang on DCA 0, and 3 on DCA 5 as well. Channel 10 is assigned to no DCA
// and shows that a DCA switch leaves others alone.
TEST_F(MuteLinksDCA, ADCASwitchActsOnItsAssignedChannels) {
    for (unsigned int ch : {2u, 3u, 6u, 20u}) assignDCA(ch, 0);
    assignDCA(3, 5);
    for (unsigned int ch : {2u, 3u, 6u, 10u, 20u}) flagOff(ch);
    // A DCA going off is a new mute: the flags of its four channels are cleared, while channel 10
    // keeps its 1.
    dca(0, 0);
    struct Expect {
        unsigned int ch, flag;
    } off[] = {{2, 0}, {3, 0}, {6, 0}, {20, 0}, {10, 1}};
    for (const Expect& e : off) EXPECT_EQ(flag(e.ch), e.flag) << "DCA off, channel " << e.ch;

    // Flags set meanwhile; 3 also muted by DCA 5, 6 by an active group.
    dca(5, 0);
    m_Console->set(0, "Mixing", "InputChannel/MuteGroup/Assign", 6, 1, 1);
    m_Console->set(3, "Setup", "MuteMaster/On", 1, 0, 1);
    // Flagged again only after DCA 5 and group 1 have become active, as those mutes would clear
    // the flags of 3 and 6. Channel 20 is left out on purpose: it stays off without a flag.
    for (unsigned int ch : {2u, 3u, 6u}) flagOff(ch);
    // DCA 0 lets go. Channel 2 has no other mute and comes back (0, 1). Channels 3 and 6 are still
    // held by DCA 5 and group 1 and keep their flags (1, 0). Channel 20 has no flag and stays off
    // (0, 0), and channel 10 is not concerned (1, 0).
    dca(0, 1);
    struct After {
        unsigned int ch, flag, on;
    } cases[] = {{2, 0, 1}, {3, 1, 0}, {6, 1, 0}, {20, 0, 0}, {10, 1, 0}};
    for (const After& a : cases) {
        EXPECT_EQ(flag(a.ch), a.flag) << "DCA on, channel " << a.ch;
        EXPECT_EQ(on(a.ch), a.on) << "DCA on, channel " << a.ch;
    }
}

}  // namespace
