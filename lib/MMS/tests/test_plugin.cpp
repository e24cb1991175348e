// Link plug-ins on the plug-in base: attachment, address tables, partner
// writes through the collection wrapper and the wrapper's reads.
#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/BasedPlugin.h"
#include "MMS/Collection.h"
#include "MMS/CollectionWrapper.h"
#include "MMS/Field.h"
#include "access_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

// A plug-in as the application writes them: only execute and the table.
class HookPlugin : public BasedPlugin {
public:
    using Body = std::function<kerr_t(HookPlugin&, const KVariant&, unsigned int, const unsigned int*,
                                      const unsigned int*, unsigned int, MMS_PLUGIN_STRUCT*)>;
    // The default table holds one empty address, which stands for the collection the plug-in is
    // attached to. The 99 and 9 are values that attachment does not give, so a test can see that
    // valid and levels were really filled in.
    explicit HookPlugin(std::vector<const char*> addresses = {""}) {
        for (const char* a : addresses) table.push_back(PLUGIN_ADDR_INFO{a, {}, 99, 9});
    }
    kerr_t execute(const KVariant& value, const KVariant* previous, unsigned int element, const unsigned int* nodes,
                   const unsigned int* indices, unsigned int levels, ILinkReason&,
                   MMS_PLUGIN_STRUCT* context) override {
        ++runs;
        // A direct write brings the previous value along; a partner write arrives without one, and
        // the bodies below use that to tell the two apart.
        hadPrevious = previous != nullptr;
        lastElement = element;
        // Without a body the plug-in answers 0, which lets the write go on as if it were not
        // there.
        if (!body) return 0;
        return body(*this, value, element, nodes, indices, levels, context);
    }
    CollectionWrapper* wrapper() { return getCollWrapper(); }

    // Attachment converts the addresses in place, through the pointer getAddrTable gives out. The
    // tests read the results here afterwards, so the vector must not grow once that pointer is
    // handed over.
    std::vector<PLUGIN_ADDR_INFO> table;
    Body body;
    int runs = 0;
    bool hadPrevious = false;
    unsigned int lastElement = 99;

protected:
    kerr_t getAddrTable(PLUGIN_ADDR_INFO** out, unsigned int* count) override {
        // An emptied table falls back to the answer of the base class, with which attachment is
        // refused.
        if (table.empty()) return BasedPlugin::getAddrTable(out, count);
        *out = table.data();
        *count = (unsigned int)table.size();
        return 0;
    }
};

// Stereo pairs of channels: a changed Gain goes to the other channel of the pair.
class MirrorPlugin : public HookPlugin {
public:
    // The body below finds the Gain entry by its position 1 in this list, so the order matters.
    MirrorPlugin() : HookPlugin({"", "Gain"}) {
        body = [](HookPlugin& self, const KVariant& value, unsigned int element, const unsigned int* nodes,
                  const unsigned int* indices, unsigned int levels, MMS_PLUGIN_STRUCT* context) -> kerr_t {
            const PLUGIN_ADDR_INFO& gain = self.table[1];
            // Without a previous value, as in a partner write, there is nothing to mirror. The
            // null checks have to come before nodes[0] is read below.
            if (!self.hadPrevious || !nodes || !indices) return 0;
            // The depth is compared first: gain.levels is 1 once attached, so a write at the
            // collection itself (0 levels) never gets to nodes[0].
            if (levels != gain.levels || nodes[0] != gain.nodeIndices[0]) return 0;
            // Flipping the lowest bit gives the other channel of the pair: 0 and 1 swap, as do 2
            // and 3. The context is passed on, and the partner element ends up with the mark of
            // the write that started it.
            kerr_t rc = self.wrapper()->setPrm(value, element ^ 1u, nodes, indices, levels, context);
            if (rc < 0) return rc;
            // Unlike the 0 above, this tells the store that the plug-in dealt with the write. The
            // status collected in the context is included, so the caller of the first write learns
            // that a partner changed too.
            return (kerr_t)(context->status | 1u);
        };
    }
};

// Holds a root that is linked but not finished, because plug-ins can be attached only in that
// phase. A test attaches its plug-ins first, then calls finish, and then writes.
class PluginTest : public ::testing::Test {
protected:
    void SetUp() override {
        kerr_t status = 1;
        list = new RootList(&status, nullptr, nullptr, nullptr);
        ASSERT_EQ(status, 0);
        root = buildConsole(*list, "Console", 0);
        ASSERT_TRUE(root);
        ASSERT_EQ(root->linkBuild(1), 0);
    }
    // A root removes its plug-ins when it goes: they must outlive it.
    void TearDown() override {
        // The list goes first and takes its root along; only then may the plug-ins be freed, since
        // the root still reaches them while it is being destroyed.
        delete list;
        owned.clear();
    }
    template <typename T, typename... Args>
    T& make(Args&&... args) {
        // For plug-ins still attached when the test ends. One on a test's stack dies before
        // TearDown, so it has to be refused or removed before it goes out of scope.
        owned.emplace_back(new T(std::forward<Args>(args)...));
        return static_cast<T&>(*owned.back());
    }
    // Ends the attachment phase and adds two subscribers, 4 and 8, which differ in whether they
    // are told of writes made by a plug-in.
    void finish() {
        ASSERT_EQ(root->finishBuild(1), 0);
        ASSERT_EQ(root->subscribe(0, 4, 1), 0);  // sees plug-in writes
        ASSERT_EQ(root->subscribe(1, 8, 1), 0);  // does not
    }
    bool changedFor(unsigned int id, std::vector<unsigned int> nodes, std::vector<unsigned int> channels) {
        // Indices left out count as 0, so a path can be given with the channel alone.
        channels.resize(nodes.size(), 0);
        unsigned int changed = 0;
        // The status is ignored: an address that fails reads as unchanged, and a check for false
        // alone would not notice a wrong path.
        root->isChangedFast(&changed, nodes.data(), channels.data(), (unsigned int)nodes.size(), 0, id);
        return changed != 0;
    }
    unsigned char markOf(std::vector<unsigned int> nodes, std::vector<unsigned int> channels) {
        channels.resize(nodes.size(), 0);
        KVariant v;
        // Stays 0 if the read fails, so the marks looked for in the tests are non-zero.
        unsigned char mark = 0;
        root->getPrmFast(&v, &mark, nodes.data(), channels.data(), (unsigned int)nodes.size(), 0, 0);
        return mark;
    }

    std::vector<std::unique_ptr<ILinkPlugin>> owned;
    RootList* list = nullptr;
    Root* root = nullptr;
    const unsigned int channel[1] = {kChannel};
    const unsigned int none[1] = {0};
};

}  // namespace

TEST_F(PluginTest, ChannelPluginMirrorsAWriteToThePartner) {
    MirrorPlugin& plugin = make<MirrorPlugin>();
    ASSERT_EQ(root->appendPluginFast(&plugin, channel, 1), 0);
    EXPECT_EQ(plugin.table[0].valid, 1);
    EXPECT_EQ(plugin.table[0].levels, 0u);
    EXPECT_EQ(plugin.table[1].valid, 1);
    EXPECT_EQ(plugin.table[1].levels, 1u);
    EXPECT_EQ(plugin.table[1].nodeIndices[0], kGain);
    finish();

    // Channel 2 is written, its partner is 3. The three bits say that the value itself changed,
    // that the plug-in changed something, and that it dealt with the write.
    EXPECT_EQ(put(root, {kChannel, kGain}, {2}, KVariant(30), 0x5C), MMS_CHANGED | MMS_PLUGIN_CHANGED | MMS_PLUGIN_HANDLED);
    EXPECT_EQ(plugin.runs, 1);  // the partner write did not run it again
    EXPECT_TRUE(plugin.hadPrevious);
    EXPECT_EQ(get(root, {kChannel, kGain}, {3}).toInt32(), 30);
    EXPECT_EQ(markOf({kChannel, kGain}, {3}), 0x5C);
    EXPECT_TRUE(changedFor(4, {kChannel, kGain}, {3}));
    EXPECT_TRUE(changedFor(4, {kChannel}, {3}));  // and the element's summary
    // Subscriber 8 is told of channel 2, which was written directly, but not of the partner write
    // to channel 3.
    EXPECT_FALSE(changedFor(8, {kChannel, kGain}, {3}));
    EXPECT_TRUE(changedFor(8, {kChannel, kGain}, {2}));
    // Channel 1 belongs to the other pair and must stay untouched.
    EXPECT_FALSE(changedFor(4, {kChannel, kGain}, {1}));

    // The stored value again: no plug-in run at all.
    EXPECT_EQ(put(root, {kChannel, kGain}, {2}, KVariant(30)), 0);
    EXPECT_EQ(plugin.runs, 1);
    // From the other side of the pair, the partner already holds it.
    EXPECT_EQ(put(root, {kChannel, kGain}, {3}, KVariant(-5)), MMS_CHANGED | MMS_PLUGIN_CHANGED | MMS_PLUGIN_HANDLED);
    EXPECT_EQ(get(root, {kChannel, kGain}, {2}).toInt32(), -5);
    // A parameter the plug-in does not link: it lets the write go on.
    EXPECT_EQ(put(root, {kChannel, kPan}, {0}, KVariant(9)), MMS_CHANGED);
    EXPECT_EQ(get(root, {kChannel, kPan}, {1}).toInt32(), 0);
    // 30, -5 and the Pan write make three. The plug-in runs for a change of any parameter below
    // its collection and has to sort out the ones it links by itself.
    EXPECT_EQ(plugin.runs, 3);
    // Clamped like any write: the partner takes the clamped value.
    EXPECT_GE(put(root, {kChannel, kGain}, {0}, KVariant(500)), 0);
    EXPECT_EQ(get(root, {kChannel, kGain}, {1}).toInt32(), 100);

    EXPECT_EQ(root->removePluginFast(channel, 1), MMS_E_STATE);  // ready roots keep their plug-ins
}

TEST_F(PluginTest, AttachmentRules) {
    // No table: the plug-in refuses (0x80000003), the store reports 0x80000009.
    BasedPlugin bare;
    EXPECT_EQ(root->appendPluginFast(&bare, channel, 1), MMS_E_EXISTS);
    EXPECT_EQ(bare.getCollWrapper(), nullptr);
    // Starts non-null, so that the null below must have been written: the refused plug-in was not
    // left in the slot.
    ILinkPlugin* slot = &bare;
    ASSERT_EQ(root->getPluginFast(&slot, channel, 1), 0);
    EXPECT_EQ(slot, nullptr);
    // Neither a wrapper without a collection nor a null one can be attached, and the plug-in must
    // not keep either of them.
    CollectionWrapper loose(nullptr, nullptr);
    EXPECT_EQ(bare.attached(&loose), MMS_E_NOMEM);
    EXPECT_EQ(bare.attached(nullptr), MMS_E_ARG);
    EXPECT_EQ(bare.getCollWrapper(), nullptr);

    // Tables: entries that fail do not stop the others; none converted refuses.
    struct Row {
        std::vector<const char*> addresses;
        kerr_t expected;
        std::vector<unsigned char> valid;
    } rows[] = {
        {{"Nope", "Gain"}, 0, {0, 1}},
        {{"Delay/Time", "Nope"}, 0, {1, 0}},
        {{"Nope", "Delay/Nope"}, MMS_E_EXISTS, {0, 0}},
        {{nullptr, ""}, 0, {0, 1}},
    };
    for (Row& row : rows) {
        HookPlugin p(row.addresses);
        EXPECT_EQ(root->appendPluginFast(&p, channel, 1), row.expected);
        // Checked for the refused row too: each entry is tried and marked 0 or 1 even when the
        // attachment fails as a whole.
        for (size_t i = 0; i < row.valid.size(); ++i) EXPECT_EQ(p.table[i].valid, row.valid[i]) << i;
        // The plug-in lives on the stack for one round, so it has to leave the slot before the
        // round ends. A refused one was never in it.
        if (row.expected == 0) {
            EXPECT_EQ(root->removePluginFast(channel, 1), 0);
            EXPECT_EQ(p.getCollWrapper(), nullptr);
        }
    }
    HookPlugin& deep = make<HookPlugin>(std::vector<const char*>{"Delay/Time"});
    ASSERT_EQ(root->appendPluginFast(&deep, channel, 1), 0);
    // Each step of the path gives one node index, Delay first and then Time below it.
    EXPECT_EQ(deep.table[0].levels, 2u);
    EXPECT_EQ(deep.table[0].nodeIndices[0], kDelay);
    EXPECT_EQ(deep.table[0].nodeIndices[1], kTime);
    // One slot at a time, one plug-in per slot.
    unsigned int bus[1] = {kBus};
    // The plug-in is still attached to Channel, so a second place is refused, and its wrapper must
    // still name the first one.
    EXPECT_EQ(root->appendPluginFast(&deep, bus, 1), MMS_E_ARG);
    ASSERT_TRUE(deep.wrapper());
    EXPECT_STREQ(deep.wrapper()->getCollection()->name(), "Channel");
    HookPlugin& second = make<HookPlugin>();
    // An occupied slot gives the same code as a table without a usable entry, so the code alone
    // does not tell which it was.
    EXPECT_EQ(root->appendPluginFast(&second, channel, 1), MMS_E_EXISTS);
    EXPECT_EQ(second.getCollWrapper(), nullptr);
    // A parameter is no place for a plug-in.
    unsigned int version[1] = {kVersion};
    EXPECT_EQ(root->appendPluginFast(&second, version, 1), MMS_E_NOT_FOUND);
    // Removal hands the plug-in back; it can then go elsewhere.
    ASSERT_EQ(root->removePluginFast(channel, 1), 0);
    // Removing from a slot that is already empty is no error.
    EXPECT_EQ(root->removePluginFast(channel, 1), 0);
    ASSERT_EQ(root->appendPluginFast(&deep, bus, 1), MMS_E_EXISTS);  // "Delay/Time" is no path below Bus
    // Succeeds although the append before it failed, which shows that the refused plug-in left the
    // slot on Bus free.
    ASSERT_EQ(root->appendPluginFast(&second, bus, 1), 0);
    ASSERT_EQ(root->appendPluginFast(&deep, channel, 1), 0);
    finish();
}

TEST_F(PluginTest, PartnerWritesPassDeeperPlugins) {
    // Channel mirrors Delay/Time; a plug-in on Delay sees the partner write
    // on its way down, without a previous value, and lets it be stored.
    HookPlugin& outer = make<HookPlugin>(std::vector<const char*>{"Delay/Time"});
    HookPlugin& inner = make<HookPlugin>();
    // Mirrors like MirrorPlugin, but for a parameter two levels down. The depth is compared first,
    // so nodes[1] is read only when there is a second node.
    outer.body = [](HookPlugin& self, const KVariant& value, unsigned int element, const unsigned int* nodes,
                    const unsigned int* indices, unsigned int levels, MMS_PLUGIN_STRUCT* context) -> kerr_t {
        if (levels != 2 || nodes[0] != kDelay || nodes[1] != kTime) return 0;
        kerr_t rc = self.wrapper()->setPrm(value, element ^ 1u, nodes, indices, levels, context);
        return rc < 0 ? rc : (kerr_t)(context->status | 1u);
    };
    // The path of a collection inside another; the plug-in there sits below the one on Channel.
    unsigned int delay[2] = {kChannel, kDelay};
    ASSERT_EQ(root->appendPluginFast(&outer, channel, 1), 0);
    ASSERT_EQ(root->appendPluginFast(&inner, delay, 2), 0);
    finish();
    EXPECT_EQ(put(root, {kChannel, kDelay, kTime}, {0, 0, 0}, KVariant(250u)),
              MMS_CHANGED | MMS_PLUGIN_CHANGED | MMS_PLUGIN_HANDLED);
    EXPECT_EQ(outer.runs, 1);
    EXPECT_TRUE(outer.hadPrevious);
    // One run, and without a previous value, so it was the partner write to channel 1. The write
    // to channel 0 did not reach this plug-in, because the outer one had already answered that it
    // dealt with it.
    EXPECT_EQ(inner.runs, 1);
    EXPECT_FALSE(inner.hadPrevious);
    EXPECT_EQ(get(root, {kChannel, kDelay, kTime}, {1, 0, 0}).toUInt32(), 250u);
    EXPECT_TRUE(changedFor(4, {kChannel, kDelay, kTime}, {1, 0, 0}));
    EXPECT_TRUE(changedFor(4, {kChannel, kDelay}, {1, 0}));
}

TEST_F(PluginTest, WrapperReadsAndItsOwnChecks) {
    HookPlugin& plugin = make<HookPlugin>();
    // The body captures this list by reference and runs what is in it at the time. It is empty
    // during the two writes that prepare the values, and the checks are added just before the last
    // write. They have to run inside a write because the context exists only there.
    std::vector<std::function<void(CollectionWrapper&, unsigned int, MMS_PLUGIN_STRUCT*)>> checks;
    plugin.body = [&](HookPlugin& self, const KVariant&, unsigned int element, const unsigned int*,
                      const unsigned int*, unsigned int, MMS_PLUGIN_STRUCT* context) -> kerr_t {
        for (auto& check : checks) check(*self.wrapper(), element, context);
        return 0;
    };
    ASSERT_EQ(root->appendPluginFast(&plugin, channel, 1), 0);
    finish();
    put(root, {kChannel, kGain}, {1}, KVariant(12));
    put(root, {kChannel, kDelay, kTime}, {3, 0, 0}, KVariant(64u));
    checks.push_back([](CollectionWrapper& w, unsigned int element, MMS_PLUGIN_STRUCT* context) {
        EXPECT_EQ(element, 2u);
        unsigned int gain[1] = {kGain}, time[2] = {kDelay, kTime}, name[1] = {kName}, zero[2] = {0, 0};
        KVariant v;
        // Reads element 1 while the write to element 2 is under way: the wrapper takes the element
        // as an argument and is not bound to the one being written.
        EXPECT_GE(w.getPrm(&v, 1, gain, zero, 1, context), 0);
        EXPECT_EQ(v.toInt32(), 12);
        KVariantArray one(1, 4, 1);
        // First and last index are the same, so the range is one value: the 64 stored on channel
        // 3.
        EXPECT_GE(w.getPrmArray(&one, 3, time, zero, zero, 2, context), 0);
        one.getValue(&v, 0);
        EXPECT_EQ(v.toUInt32(), 64u);
        // Names and paths relative to the collection.
        char text[64] = {};
        EXPECT_EQ(w.cnvFastToStrAddr(text, sizeof text, time, 2, context), 0);
        EXPECT_STREQ(text, "Delay/Time");
        char own[64] = {};
        // With no levels the answer is the name of the collection itself, while longer paths leave
        // that name out.
        EXPECT_EQ(w.cnvFastToStrAddr(own, sizeof own, nullptr, 0, context), 0);
        EXPECT_STREQ(own, "Channel");
        char node[24] = {};
        // Only the first of the two nodes counts because the level count is 1, so the name is that
        // of Delay.
        EXPECT_EQ(w.getNodeName(node, time, 1, context), 0);
        EXPECT_STREQ(node, "Delay");
        EXPECT_EQ(w.getNodeName(node, nullptr, 0, context), 0);
        EXPECT_STREQ(node, "Channel");
        unsigned int n = 0, levels = 0, fast[5] = {};
        // Four elements, so 0 to 3 are valid; the refusals below use 4 as the first one beyond.
        EXPECT_EQ(w.getNodeArraySize(&n, nullptr, 0, context), 0);
        EXPECT_EQ(n, 4u);
        EXPECT_EQ(w.cnvStrToFastAddr(fast, &levels, 5, "Delay/Link", 10), 0);
        EXPECT_EQ(levels, 2u);
        EXPECT_EQ(fast[1], kLink);
        // Attributes; the default of a text comes from the string pool.
        EXPECT_GE(w.getPrmDef(&v, name, nullptr, 1, context), 0);
        EXPECT_STREQ(v.toString(), "ch");
        // The text default needs the context to reach the string pool. The numeric attributes that
        // follow are read without one.
        EXPECT_EQ(w.getPrmDef(&v, name, nullptr, 1, nullptr), MMS_E_STATE);
        EXPECT_EQ(w.getPrmMin(&v, gain, 1, nullptr), 0);
        EXPECT_EQ(v.toInt32(), -100);
        EXPECT_EQ(w.getPrmMax(&v, gain, 1, nullptr), 0);
        EXPECT_EQ(v.toInt32(), 100);
        EXPECT_EQ(w.getPrmScaling(&n, gain, 1, nullptr), 0);
        EXPECT_EQ(n, 1u);
        EXPECT_EQ(w.getPrmKind(&n, gain, 1, nullptr), 0);
        EXPECT_EQ(n, 0u);
        EXPECT_EQ(w.getPrmStep(&v, gain, 1, nullptr), MMS_E_NOT_SET);
        // One level of this path ends at Delay, a collection, which has no nominal value. That
        // differs from the Gain step above, which exists but is not set.
        EXPECT_EQ(w.getPrmNominal(&v, time, 1, nullptr), MMS_E_NOT_FOUND);  // a collection
        // The wrapper's own refusals write nothing.
        unsigned int status = context->status;
        // The first call has no context and the next two name an element past the last; all are
        // refused before anything is written.
        EXPECT_EQ(w.setPrm(KVariant(1), 1, gain, zero, 1, nullptr), MMS_E_ARG);
        EXPECT_EQ(w.setPrm(KVariant(1), 4, gain, zero, 1, context), MMS_E_ARG);
        EXPECT_EQ(w.getPrm(&v, 4, gain, zero, 1, context), MMS_E_ARG);
        EXPECT_EQ(w.cnvFastToStrAddr(text, sizeof text, time, 2, nullptr), MMS_E_ARG);
        EXPECT_EQ(context->status, status);
        // A box of partner writes, the first value repeated.
        int32_t seven = 7;
        KVariantArray values(&seven, 0, 4, 1);
        unsigned int pan[1] = {kPan};
        // Writes the 7 to Pan of element 0. The change is both answered and added to the status in
        // the context. It must not run the plug-in again, as the check on the element at the top
        // would then meet 0 instead of 2.
        EXPECT_EQ(w.setPrmArray(values, 0, pan, zero, zero, 1, 1, context), MMS_CHANGED);
        EXPECT_EQ(context->status & MMS_CHANGED, (unsigned int)MMS_CHANGED);
    });
    // This write starts the checks above. Its mark 0x21 must turn up on Pan of channel 0, which
    // only the plug-in wrote.
    put(root, {kChannel, kGain}, {2}, KVariant(1), 0x21);
    EXPECT_EQ(get(root, {kChannel, kPan}, {0}).toInt32(), 7);
    EXPECT_EQ(markOf({kChannel, kPan}, {0}), 0x21);
    CollectionWrapper detachedWrapper(nullptr, nullptr);
    MMS_PLUGIN_STRUCT context = {};
    unsigned int gain[1] = {kGain}, zero[1] = {0};
    // A context does not help a wrapper that has no collection.
    EXPECT_EQ(detachedWrapper.setPrm(KVariant(1), 0, gain, zero, 1, &context), MMS_E_STATE);
}

TEST_F(PluginTest, PluginOnTheRootCollection) {
    HookPlugin& plugin = make<HookPlugin>();
    // Starts with a text the plug-in does not give, so that the empty path below proves the body
    // ran.
    std::string path = "x";
    kerr_t refused = 0;
    plugin.body = [&](HookPlugin& self, const KVariant&, unsigned int element, const unsigned int* nodes,
                      const unsigned int* indices, unsigned int levels, MMS_PLUGIN_STRUCT* context) -> kerr_t {
        EXPECT_EQ(element, 0u);
        EXPECT_EQ(context->level, 0u);
        char text[64] = {};
        self.wrapper()->cnvFastToStrAddr(text, sizeof text, nullptr, 0, context);
        path = text;
        // The root collection has the single element 0, so element 1 does not exist. The refusal
        // must not spoil the write that follows in the same run, nor the one that started it.
        refused = self.wrapper()->setPrm(KVariant(5u), 1, nodes, indices, levels, context);
        // Bus[0..1]/Send[1] from the root collection.
        int32_t values[2] = {41, 42};
        KVariantArray two(values, 0, 4, 2);
        // Ranges for each level: Bus from 0 to 1, Send from 1 to 1. That is two elements, which
        // take 41 and 42 in order, and Send 0 of both stays as it was.
        unsigned int send[2] = {kBus, kSend}, first[2] = {0, 1}, last[2] = {1, 1};
        kerr_t rc = self.wrapper()->setPrmArray(two, 0, send, first, last, 2, 0, context);
        return rc < 0 ? rc : (kerr_t)(context->status | 1u);
    };
    // A path of no levels means the root collection itself.
    ASSERT_EQ(root->appendPluginFast(&plugin, none, 0), 0);
    finish();
    EXPECT_EQ(put(root, {kVersion}, {0}, KVariant(3u)), MMS_CHANGED | MMS_PLUGIN_CHANGED | MMS_PLUGIN_HANDLED);
    // For the root collection the path with no levels is empty, where a plug-in on Channel got the
    // name of its collection.
    EXPECT_EQ(path, "");
    EXPECT_EQ(refused, MMS_E_NOT_FOUND);
    EXPECT_EQ(get(root, {kVersion}, {0}).toUInt32(), 3u);
    EXPECT_EQ(get(root, {kBus, kSend}, {0, 1}).toUInt32(), 41u);
    EXPECT_EQ(get(root, {kBus, kSend}, {1, 1}).toUInt32(), 42u);
    EXPECT_EQ(get(root, {kBus, kSend}, {1, 0}).toUInt32(), 0u);
    EXPECT_TRUE(changedFor(4, {kBus, kSend}, {1, 1}));
}

TEST(PluginOnAField, AttachedByTheFieldMirrorsItsWrites) {
    // Locals are destroyed in reverse order, so plug-ins declared before the field are still there
    // when it goes and removes them.
    MirrorPlugin mirror;  // outlives the field
    BasedPlugin bare;
    HookPlugin onBus;
    std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(field->startBuild(), 0);
    addConsole(*field, "Console");
    // The same order as with a root of its own: link, attach the plug-ins, then finish.
    ASSERT_EQ(field->linkBuild(1), 0);
    const unsigned int channel[1] = {kChannel};
    ASSERT_EQ(field->appendPluginFast(&mirror, "Console", channel, 1), 0);
    EXPECT_EQ(field->appendPlugin(&bare, "Console", "Bus", 3), MMS_E_EXISTS);
    // A path may start at the root's name or, as in the lookup below, be relative to it. The
    // length is passed along and must match the text: 12 here, 3 for "Bus".
    ASSERT_EQ(field->appendPlugin(&onBus, "Console", "/Console/Bus", 12), 0);
    ILinkPlugin* found = nullptr;
    ASSERT_EQ(field->getPlugin(&found, "Console", "Bus", 3), 0);
    EXPECT_EQ(found, &onBus);
    ASSERT_EQ(field->finishBuild(1), 0);
    ASSERT_EQ(field->subscribe(0, 4, 1, false), 0);

    EXPECT_EQ(put(*field, "Console", {kChannel, kGain}, {0}, KVariant(10), 0x3A),
              MMS_CHANGED | MMS_PLUGIN_CHANGED | MMS_PLUGIN_HANDLED);
    // Channel 0 was written once and the partner write to channel 1 did not come back to the
    // plug-in, so it behaves as it does under a root list.
    EXPECT_EQ(mirror.runs, 1);
    EXPECT_EQ(get(*field, "Console", {kChannel, kGain}, {1}).toInt32(), 10);
    KVariant v;
    unsigned char mark = 0, changed = 0;
    // The address of the partner: Gain of channel 1, which must carry the mark of the write to
    // channel 0 and count as changed for subscriber 4.
    const unsigned int gain[2] = {kChannel, kGain}, ch1[2] = {1, 0};
    ASSERT_GE(field->getPrmFast(&v, &mark, "Console", gain, ch1, 2, 0, 0), 0);
    EXPECT_EQ(mark, 0x3A);
    ASSERT_GE(field->isChangedFast(&changed, "Console", gain, ch1, 2, 0, 4), 0);
    EXPECT_NE(changed, 0);
    // The field refuses too once its build is finished, so the plug-ins stay attached until it is
    // destroyed.
    EXPECT_EQ(field->removePluginFast("Console", channel, 1), MMS_E_STATE);
}
