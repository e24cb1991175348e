// Stereo pairs in the Setup, Volatile and SceneInfo roots of a
// device-control start-up: writes mirrored to the partner, values copied
// when a pair is made, in the order the stereo link tells the nodes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "MMS/CollectionWrapper.h"
#include "OrvaneMMS/OrvaneStLinkSceneInfo.h"
#include "OrvaneMMS/OrvaneStLinkSetup.h"
#include "OrvaneMMS/OrvaneStLinkVolatile.h"
#include "cue_fixture.h"

using namespace ORVANE;
using cuetest::CueTest;

namespace {

// Stands in for a node and keeps its non-zero results.
class Spy : public OrvaneMMSPluginNode {
public:
    // The inner node is borrowed: it must outlive the spy and is put back by spied().
    explicit Spy(OrvaneMMSPluginNode* inner) : m_Inner(inner) {}
    // The inner node was initialized at start-up, so there is nothing to repeat here.
    kerr_t initialize() override { return 0; }
    // Everything is passed on unchanged and the answer handed back, so the store behaves as if the
    // inner node were still in place. Zero answers are left out: an empty list means that the node
    // passed over every write it saw.
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& a,
                   MMS::MMS_PLUGIN_STRUCT* call) override {
        const kerr_t r = m_Inner->execute(value, previous, level, a, call);
        if (r != 0) results.push_back(r);
        return r;
    }
    OrvaneMMSPluginNode* m_Inner;
    std::vector<kerr_t> results;
};

// Records "root:path[indices]" of every changed parameter of its root that
// one thread writes.
class Trace : public OrvaneMMSPluginNode {
public:
    Trace(const char* root, std::vector<std::string>* log, std::thread::id writer)
        : m_Root(root), m_Log(log), m_Writer(writer) {}
    kerr_t initialize() override { return 0; }
    // Only watches: it returns 0 in every case. Writes from other threads, a missing wrapper or an
    // address that cannot be turned into a path are skipped. A record looks like
    // "Setup:MuteSafe/InputChannel/On[0,3,0]", with one index for each level of the path.
    kerr_t execute(const KVariant&, const KVariant&, unsigned int, const MMS_FAST_ADDR& a,
                   MMS::MMS_PLUGIN_STRUCT* call) override {
        char path[160] = {0};
        if (std::this_thread::get_id() != m_Writer || getCollectionWrapper() == nullptr ||
            getCollectionWrapper()->cnvFastToStrAddr(path, sizeof path, a.ids, a.levels, call) < 0)
            return 0;
        std::string entry = std::string(m_Root) + ":" + path + "[";
        for (unsigned int l = 0; l < a.levels; ++l) entry += (l ? "," : "") + std::to_string(a.indices[l]);
        m_Log->push_back(entry + "]");
        return 0;
    }
    const char* m_Root;
    std::vector<std::string>* m_Log;
    const std::thread::id m_Writer;
};

class OtherRoots : public CueTest {
protected:
    template <class T>
    T* node(int index) {
        // Takes the first node of the wanted class and gives null when the root has none.
        for (OrvaneMMSPluginNode* n : nodes(index))
            if (T* t = dynamic_cast<T*>(n)) return t;
        return nullptr;
    }
    // Replaces a node of a root by a spy for the body's writes.
    template <class T>
    std::vector<kerr_t> spied(int index, const std::function<void()>& body) {
        // A reference to the live list, since the spy has to take the node's place in it.
        std::vector<OrvaneMMSPluginNode*>& list = nodes(index);
        auto at = std::find(list.begin(), list.end(), node<T>(index));
        EXPECT_NE(at, list.end());
        // EXPECT does not stop the function, so the missing node needs its own way out before the
        // iterator is used.
        if (at == list.end()) return {};
        Spy spy(*at);
        // The list is changed under the store's lock, so no write can walk it halfway through the
        // swap. The body runs outside that lock.
        underStoreLock([&] { *at = &spy; });
        body();
        // The spy is a local object, so the real node has to be back before the function returns.
        // A failed ASSERT in the body leaves only the body, so this line is still reached.
        underStoreLock([&] { *at = spy.m_Inner; });
        return spy.results;
    }
    // A pair made or broken while the Volatile, Setup and SceneInfo roots
    // trace what the GUI thread changes in them.
    kerr_t tracedPair(const char* collection, unsigned int ch, unsigned int relation, std::vector<std::string>* log) {
        const std::thread::id writer = guiThread();
        // All three traces share one log, which is what makes the order between roots visible.
        // Only the GUI thread's writes are kept, so other threads cannot disturb that order.
        Trace vol("Volatile", log, writer), setup("Setup", log, writer), scene("SceneInfo", log, writer);
        const std::pair<int, Trace*> traces[] = {{6, &vol}, {3, &setup}, {12, &scene}};
        underStoreLock([&] {
            // Each trace gets the wrapper of its own root, without which it could not name paths,
            // and goes to the end of the node list.
            for (const auto& t : traces) {
                (void)t.second->setCollectionWrapper(manager().getPlugin(t.first)->getCollWrapper());
                nodes(t.first).push_back(t.second);
            }
        });
        const kerr_t r = pair(collection, ch, relation);
        underStoreLock([&] {
            // Removal relies on the traces still being last; nothing may be added to these lists
            // while the pair is made. The traces are locals and must be gone before the return.
            for (const auto& t : traces) nodes(t.first).pop_back();
        });
        return r;
    }
    unsigned int u(unsigned int index, const std::string& path, std::vector<unsigned int> at) {
        return read(index, path, at).toUInt32();
    }
};

TEST_F(OtherRoots, WritesOfAPairedChannelReachThePartner) {
    // Pairs inputs 4 and 5 for all cases. The stereo inputs and effect returns below are mirrored
    // without having been paired here.
    ASSERT_GE(pair("InputChannel", 4, 128), 0);
    struct Case {
        const char* name;
        unsigned int root;
        const char* path;
        std::vector<unsigned int> written, partner;
        std::vector<kerr_t> answers;  // of the pairing node
        bool mirrored;
    } cases[] = {
        {"mute safe of 5 goes to 4", 3, "MuteSafe/InputChannel/On", {0, 5}, {0, 4}, {2}, true},
        {"unpaired input", 3, "MuteSafe/InputChannel/On", {0, 7}, {0, 6}, {}, false},
        {"recall safe at level 2", 3, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 4}, {0, 0, 5}, {2}, true},
        {"stereo inputs are always paired", 6, "MuteTemporaryOff/StInChannel/On", {0, 1}, {0, 0}, {2}, true},
        {"gain unlink at level 0", 6, "InputChannel/GainUnlink", {4}, {5}, {2}, true},
        {"scene fade of a paired input", 12, "Fading/InputChannel/On", {0, 5}, {0, 4}, {2}, true},
        {"effect returns 2 and 3", 12, "Fading/FxRtnChannel/On", {0, 2}, {0, 3}, {2}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The partner's old value is what the unpaired case has to find again afterwards.
        const unsigned int before = u(c.root, c.path, c.partner);
        // The opposite of the stored value, so each write is a real change whatever the start-up
        // left there.
        const unsigned int value = u(c.root, c.path, c.written) == 0 ? 1 : 0;
        std::vector<kerr_t> answers;
        auto body = [&] { ASSERT_GE(write(c.root, c.path, c.written, KVariant(value)), 0); };
        // The spy has to wrap the pairing node of the root being written: 3, 6 and 12 each have a
        // class of their own.
        if (c.root == 3) answers = spied<OrvaneStLinkSetup>(3, body);
        if (c.root == 6) answers = spied<OrvaneStLinkVolatile>(6, body);
        if (c.root == 12) answers = spied<OrvaneStLinkSceneInfo>(12, body);
        // Exactly one answer for a mirrored write: the write to the partner does not bring a
        // second one, so the mirror does not bounce back.
        EXPECT_EQ(answers, c.answers);
        EXPECT_EQ(u(c.root, c.path, c.written), value);
        EXPECT_EQ(u(c.root, c.path, c.partner), c.mirrored ? value : before);
    }
}

TEST_F(OtherRoots, CueSwitchesAreTheCueStacksNotThePairingNodes) {
    ASSERT_GE(pair("InputChannel", 4, 128), 0);
    // The spy wraps the pairing node while a cue is switched on for a paired input. An empty list
    // shows that the node left the switch alone, so the partner's cue was not its work.
    std::vector<kerr_t> answers = spied<OrvaneStLinkVolatile>(6, [&] { ASSERT_GE(cue("in", 5, 1), 0); });
    EXPECT_TRUE(answers.empty());
    // The cue stack brought the partner all the same.
    EXPECT_EQ(switchesOn(), switches({{"in", 4}, {"in", 5}}));
}

TEST_F(OtherRoots, MakingAnInputPairCopiesRootByRootInOrder) {
    // Channel 2's values differ from channel 3's in every copied slot; the
    // cue switches are stored without running the cue stack.
    const OrvaneCueStackAddressSet* set = cueStack().getAddressSet();
    // Channel 2 is the source of the copy, because pairing copies from the lower channel to the
    // upper one.
    ASSERT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), set->getAddr(CUESTACK_ADDR_INPUT), 2), 0);
    ASSERT_EQ(cueStack().setCueWithoutLinkPlugin(KVariant(1u), set->getAddr(CUESTACK_ADDR_INPUT_KEYIN), 2), 0);
    ASSERT_GE(write(6, "MuteTemporaryOff/InputChannel/On", {0, 2}, KVariant(1u)), 0);
    ASSERT_GE(write(6, "TemporaryRecallSafe/InputChannel/On", {0, 2}, KVariant(1u)), 0);
    ASSERT_GE(write(6, "InputChannel/GainUnlink", {2}, KVariant(1u)), 0);  // mirrored, never copied
    ASSERT_GE(write(3, "MuteSafe/InputChannel/On", {0, 2}, KVariant(1u)), 0);
    ASSERT_GE(write(3, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 2}, KVariant(1u)), 0);
    // An offset from channel 3's own value guarantees a difference, so the copy has something to
    // change.
    const unsigned int target = u(3, "RecallSafe/KR/InputChannel/Target", {0, 0, 3}) + 7;
    ASSERT_GE(write(3, "RecallSafe/KR/InputChannel/Target", {0, 0, 2}, KVariant(target)), 0);
    const unsigned int fading = u(12, "Fading/InputChannel/On", {0, 3}) == 0 ? 1 : 0;
    ASSERT_GE(write(12, "Fading/InputChannel/On", {0, 2}, KVariant(fading)), 0);

    std::vector<std::string> log;
    ASSERT_GE(tracedPair("InputChannel", 2, 128, &log), 0);

    // Every entry names channel 3, the partner. Its place depends on the path: second index for
    // the mute safes, third below RecallSafe/KR. The gain unlink is missing although channel 2 has
    // it set.
    const std::vector<std::string> expected = {
        "Volatile:Cue/InputChannel/On[0,3,0]",
        "Volatile:Cue/InputChannel/Gate/KeyIn/On[0,3,0,0,0]",
        "Volatile:MuteTemporaryOff/InputChannel/On[0,3,0]",
        "Volatile:TemporaryRecallSafe/InputChannel/On[0,3,0]",
        "Setup:MuteSafe/InputChannel/On[0,3,0]",
        "Setup:RecallSafe/KR/InputChannel/SafeOn[0,0,3,0]",
        "Setup:RecallSafe/KR/InputChannel/Target[0,0,3,0]",
        "SceneInfo:Fading/InputChannel/On[0,3,0]",
    };
    EXPECT_EQ(log, expected);
    EXPECT_EQ(u(6, "MuteTemporaryOff/InputChannel/On", {0, 3}), 1u);
    EXPECT_EQ(u(6, "TemporaryRecallSafe/InputChannel/On", {0, 3}), 1u);
    // It was written before the pair existed, so it was not mirrored either.
    EXPECT_EQ(u(6, "InputChannel/GainUnlink", {3}), 0u);
    EXPECT_EQ(u(3, "MuteSafe/InputChannel/On", {0, 3}), 1u);
    EXPECT_EQ(u(3, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 3}), 1u);
    EXPECT_EQ(u(3, "RecallSafe/KR/InputChannel/Target", {0, 0, 3}), target);
    EXPECT_EQ(u(12, "Fading/InputChannel/On", {0, 3}), (unsigned int)fading);
    // The copied key-in cue interrupted the copied input cue: both
    // channels' key-ins are the cue now.
    EXPECT_EQ(switchesOn(), switches({{"key", 2}, {"key", 3}}));
}

TEST_F(OtherRoots, AMatrixPairCopiesItsSafesMonitorSourceAndFade) {
    const struct {
        unsigned int root;
        const char* path;
        std::vector<unsigned int> at0, at1;
    } slots[] = {
        {12, "Fading/Matrix/On", {0, 0}, {0, 1}},
        {3, "RecallSafe/KR/Matrix/SafeOn", {0, 0, 0}, {0, 0, 1}},
        {3, "RecallSafe/KR/Matrix/Target", {0, 0, 0}, {0, 0, 1}},
        {3, "RecallSafe/KR/Matrix/WithSend", {0, 0, 0}, {0, 0, 1}},
        {3, "Monitor/Source/Matrix/On", {0, 0, 0}, {0, 0, 1}},
        {6, "TemporaryRecallSafe/Matrix/On", {0, 0}, {0, 1}},
    };
    std::vector<unsigned int> wanted;
    for (const auto& s : slots) {
        // The opposite of what channel 1 holds, so channel 1 can only match after a real copy.
        wanted.push_back(u(s.root, s.path, s.at1) == 0 ? 1 : 0);
        ASSERT_GE(write(s.root, s.path, s.at0, KVariant(wanted.back())), 0) << s.path;
    }
    // Mute safes of inputs are not the matrix pair's.
    const unsigned int inputSafe = u(3, "MuteSafe/InputChannel/On", {0, 1});
    // Makes inputs 0 and 1 differ, so a copy that ignored the category would be noticed.
    ASSERT_GE(write(3, "MuteSafe/InputChannel/On", {0, 0}, KVariant(inputSafe == 0 ? 1u : 0u)), 0);
    ASSERT_GE(pair("Matrix", 0, 128), 0);
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_EQ(u(slots[i].root, slots[i].path, slots[i].at1), wanted[i]) << slots[i].path;
    EXPECT_EQ(u(3, "MuteSafe/InputChannel/On", {0, 1}), inputSafe);

    // Breaking the pair changes nothing in these roots.
    std::vector<std::string> log;
    // Relation 0 breaks the pair. The empty log shows that no value is put back, and channel 1
    // keeps what it was given.
    ASSERT_GE(tracedPair("Matrix", 0, 0, &log), 0);
    EXPECT_TRUE(log.empty());
    for (size_t i = 0; i < wanted.size(); ++i) EXPECT_EQ(u(slots[i].root, slots[i].path, slots[i].at1), wanted[i]);
}

TEST_F(OtherRoots, NodeQueriesAndRefusals) {
    OrvaneStLinkSetup* setupNode = node<OrvaneStLinkSetup>(3);
    ASSERT_NE(setupNode, nullptr);
    // Index 24 belongs to the matrix channels and 26 is already past them, so the upper end is
    // pinned from both sides.
    EXPECT_EQ(setupNode->getChannelCategory(24), STLINK_CH_MATRIX);
    EXPECT_EQ(setupNode->getChannelCategory(26), STLINK_CH_NONE);
    EXPECT_EQ(setupNode->getAddrType(3), STLINK_OTHER_RECALLSAFE);
    // The depth index counts from 0, so 2 is the third index, where the monitor source path
    // carries its channel. Fading is not a type this node knows and gives -1.
    EXPECT_EQ(OrvaneStLinkSetup::getDepthIndex(STLINK_OTHER_MONITOR), 2);
    EXPECT_EQ(OrvaneStLinkSetup::getDepthIndex(STLINK_OTHER_FADING), -1);
    ASSERT_NE(setupNode->getAddressList(MMS_CATEGORY_MATRIX), nullptr);
    // Four addresses, as many as the Setup slots that the matrix pair test above checks.
    EXPECT_EQ(*setupNode->getAddressList(MMS_CATEGORY_MATRIX), (std::vector<int>{18, 19, 20, 24}));
    EXPECT_EQ(setupNode->getAddressList(MMS_CATEGORY_MONO), nullptr);
    unsigned int changes = 0;
    // Setup fails for a category without an address list, while Volatile below accepts the same
    // category and does nothing.
    EXPECT_EQ(setupNode->onMakePair(MMS_CATEGORY_MONO, 0, 1, &changes), (kerr_t)0x80000000);
    EXPECT_EQ(setupNode->onBreakPair(MMS_CATEGORY_INPUT, 0, &changes), 0);
    OrvaneStLinkVolatile* vol = node<OrvaneStLinkVolatile>(6);
    ASSERT_NE(vol, nullptr);
    EXPECT_EQ(vol->onMakePair(MMS_CATEGORY_MONO, 0, 1, &changes), 0);
    // One counter runs through all the calls, so 0 here also shows that the refused pair and the
    // broken pair added nothing.
    EXPECT_EQ(changes, 0u);
    // The copy counts one per value written: 0 -> 1 of the stereo inputs'
    // four slots.
    EXPECT_EQ(vol->onMakePair(MMS_CATEGORY_STIN, 0, 1, &changes), 0);
    // The counter was still 0 before this call, so the 4 belongs to the stereo inputs alone.
    EXPECT_EQ(changes, 4u);
    OrvaneStLinkSceneInfo* scene = node<OrvaneStLinkSceneInfo>(12);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(*scene->getAddressList(MMS_CATEGORY_STEREO), std::vector<int>{7});
    // Without a field nothing is built; the wrapper form of the sets is refused.
    OrvaneStLinkSetup orphan(nullptr, manager().getStLinkInfo());
    EXPECT_EQ(orphan.initialize(), (kerr_t)0x80000000);
    OrvaneStLinkAddressSetSetup set;
    EXPECT_EQ(set.initialize(static_cast<MMS::CollectionWrapper*>(nullptr)), (kerr_t)0x80000000);
}

}  // namespace
