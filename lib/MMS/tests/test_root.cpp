// The parameter root: building, addresses, writes with plug-ins and channel
// links, export, import and sharing, and the root lists.
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Collection.h"
#include "MMS/CollectionWrapper.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"

using namespace MMS;

namespace {

// These values are the child indices that the add calls in buildMixing hand out, so they must
// follow the order of those calls. Parameters and collections share one numbering: Version is 0,
// InputChannel 1 and Bus 2. Only kInput and kDelay are checked against the returned index.
const unsigned int kVersion = 0, kInput = 1, kBus = 2;  // children of Mixing
const unsigned int kGain = 0, kOn = 1, kName = 2, kDelay = 3;  // children of InputChannel
const unsigned int kTime = 0, kLRLink = 1;  // children of Delay

// Mixing: Version, InputChannel[8] {Gain, On, Name, Delay {Time, LRLink}}, Bus[2] {Level[3]}
Root* buildMixing(RootList& list, const char* name = "Mixing", unsigned char finish = 1) {
    // The counts match what is added below: four collections (the top, InputChannel, Delay, Bus)
    // and seven parameters (Version, Gain, On, Name, Time, LRLink, Level). Adding a node here
    // means raising them, since a full root answers MMS_E_NOMEM.
    EXPECT_EQ(list.append(name, "Mixing", 4, 7, 64), 0);
    Root* r = list.get(name);
    // EXPECT_EQ does not leave the function, so a failed append reaches this line. The ASSERT
    // macros are no option here because they need a function returning void.
    if (!r) return nullptr;
    unsigned int index = 0;
    KVariant minGain(-100), maxGain(100), zero(0), zeroU(0u), maxTime(1000u), len8(8u), ch("ch", 10), unitDb(0u);
    // A level count of 0 addresses the top collection, so the contents of this array do not
    // matter. It only supplies a pointer that is not null.
    unsigned int none[1] = {0};
    EXPECT_EQ(r->addPrmFast(&index, none, 0, "Version", 1, MMS_TYPE_UINT32, nullptr, nullptr, &zeroU, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    EXPECT_EQ(r->addCollectionFast(&index, none, 0, "InputChannel", 8), 0);
    EXPECT_EQ(index, kInput);
    unsigned int input[1] = {kInput};
    // Gain is the one signed parameter and the one with both limits, -100 to 100, which the
    // clamping tests rely on. The unit length 3 counts the terminator of "dB", and the 10 comes
    // back later as the scaling attribute.
    EXPECT_EQ(r->addPrmFast(&index, input, 1, "Gain", 1, MMS_TYPE_INT16, &minGain, &maxGain, &zero, nullptr, nullptr,
                            "dB", 3, 10, 2),
              0);
    EXPECT_EQ(r->addPrmFast(&index, input, 1, "On", 1, MMS_TYPE_BIT, nullptr, nullptr, &zeroU, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    // For a string the maximum is a length, here 8 characters, and not a value. The default "ch"
    // fits, and because it is not empty it gives Name non-zero bytes in a fresh root.
    EXPECT_EQ(r->addPrmFast(&index, input, 1, "Name", 1, MMS_TYPE_STRING, nullptr, &len8, &ch, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    EXPECT_EQ(r->addCollectionFast(&index, input, 1, "Delay", 1), 0);
    EXPECT_EQ(index, kDelay);
    // Each further level of a path is the index returned for the parent, so Delay is reached as
    // {1, 3}.
    unsigned int delay[2] = {kInput, kDelay};
    EXPECT_EQ(r->addPrmFast(&index, delay, 2, "Time", 1, MMS_TYPE_UINT32, nullptr, &maxTime, &zeroU, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    EXPECT_EQ(r->addPrmFast(&index, delay, 2, "LRLink", 1, MMS_TYPE_BIT, nullptr, nullptr, &zeroU, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    EXPECT_EQ(r->addCollectionFast(&index, none, 0, "Bus", 2), 0);
    unsigned int bus[1] = {kBus};
    EXPECT_EQ(r->addPrmFast(&index, bus, 1, "Level", 3, MMS_TYPE_UINT16, nullptr, nullptr, &zeroU, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    // The description has to be set before linkBuild, after which setDescName answers MMS_E_STATE.
    r->setDescName("mms_Mixing");
    r->setDescVersion("01.00.00");
    // With finish 0 the root stays open, so that a test can link it, attach a plug-in and only
    // then finish it. After finishBuild appendPluginFast is refused.
    if (finish) {
        EXPECT_EQ(r->linkBuild(1), 0);
        EXPECT_EQ(r->finishBuild(1), 0);
    }
    return r;
}

// The two vectors run in parallel with one entry for each level: nodes holds the child index,
// channels the element chosen at that level. Version has a channel entry as well, which is 0.
struct Address {
    std::vector<unsigned int> nodes, channels;
};

// Every node of a tree, with every element combination of the collections above it.
void collectNodes(const Collection* c, Address at, std::vector<Address>& out) {
    // Parameters and collections share one index range, so the bound is the sum of both counts.
    // For a given index one of the two lookups yields the node and the other null, which decides
    // the element count and whether to descend.
    for (unsigned int child = 0; child < c->parameterCount() + c->collectionCount(); ++child) {
        const Parameter* p = c->childParameter(child);
        const Collection* sub = c->childCollection(child);
        unsigned int elements = p ? p->arraySize() : sub->arraySize();
        for (unsigned int e = 0; e < elements; ++e) {
            // The copy keeps the prefix in at untouched, so that the next element starts from the
            // parent's address and not from its sibling's.
            Address next = at;
            next.nodes.push_back(child);
            next.channels.push_back(e);
            // The address is stored before descending, so collection elements are in the list too
            // and a parent comes ahead of its children.
            out.push_back(next);
            if (sub) collectNodes(sub, next, out);
        }
    }
}

// A plug-in that records what the root hands it and answers with a fixed code. With partnerWrite
// set it also writes the neighbouring element from inside execute, which lets a test tell the
// plug-in's own answer from the effect of its extra write.
class TestPlugin : public ILinkPlugin {
public:
    explicit TestPlugin(kerr_t answer) : answer(answer) {}
    kerr_t execute(const KVariant& value, const KVariant* previous, unsigned int element, const unsigned int*,
                   const unsigned int*, unsigned int, ILinkReason&, MMS_PLUGIN_STRUCT* context) override {
        ++runs;
        lastValue = value;
        hadPrevious = previous != nullptr;
        // previous may be null, so it is copied only when present; otherwise an empty KVariant
        // replaces what an earlier run left.
        lastPrevious = previous ? *previous : KVariant();
        lastElement = element;
        if (partnerWrite && context) {
            // Mirror the value to the next element's Gain, as a stereo partner.
            unsigned char* data = nullptr;
            unsigned char* marks = nullptr;
            unsigned int dirty = 0, prmIndex = 0;
            const Collection* c = m_Wrapper->getCollection();
            // The data pointer, the marks and the running indices are asked for element + 1, so
            // the partner has to exist. A test that turns partnerWrite on must not write the last
            // of the eight channels; the one below writes channel 2 and so reaches channel 3.
            c->getOffsetPlugin(&data, &marks, &dirty, &prmIndex, element + 1, context);
            // The address is relative to the collection the plug-in is attached to, so Gain is one
            // level deep here, while from the root it is two.
            unsigned int node[1] = {kGain}, channel[1] = {0};
            T_FAST_ADDRESS a = {node, channel, 1};
            // The write goes straight to the parameter and not through Root::setPrmFast. It
            // therefore does not start another plug-in pass: runs stays at 1 in the partner case.
            kerr_t r = c->childParameter(kGain)->setPrm(nullptr, value, a, 1, context->writerMark, 0, nullptr, data,
                                                        context->dirtyHolder, dirty, marks, nullptr, prmIndex);
            // Errors are negative, and a negative number can have the MMS_CHANGED bit set too, so
            // the sign is tested before the bit. The direct write does not mark the subscribers,
            // so that is done here, and only for a real change.
            if (r >= 0 && (r & MMS_CHANGED)) context->dirtyHolder->set(dirty);
            // The change bits of the partner write are merged into the answer, which is how the
            // root learns that the plug-in changed something else. A failed partner write replaces
            // the answer altogether.
            return r >= 0 ? (answer | r) : r;
        }
        return answer;
    }
    kerr_t getDefault(KVariant*, unsigned int, const unsigned int*, const unsigned int*, unsigned int,
                      MMS_PLUGIN_STRUCT*) const override {
        return MMS_E_INTERNAL;
    }
    // One plug-in serves one collection at a time. A second attach is refused until detached() has
    // cleared the wrapper, because execute reaches its collection through this pointer.
    kerr_t attached(CollectionWrapper* wrapper) override {
        if (m_Wrapper) return MMS_E_STATE;
        m_Wrapper = wrapper;
        return 0;
    }
    kerr_t detached() override {
        m_Wrapper = nullptr;
        return 0;
    }
    CollectionWrapper* getCollWrapper() override { return m_Wrapper; }

    kerr_t answer;
    bool partnerWrite = false;
    int runs = 0;
    KVariant lastValue, lastPrevious;
    bool hadPrevious = false;
    // 99 lies outside the eight channels, so a plug-in that has not run cannot be mistaken for one
    // that ran for element 0.
    unsigned int lastElement = 99;

private:
    CollectionWrapper* m_Wrapper = nullptr;
};

// Shorthand for a single write. The level count is taken from nodes, so channels needs at least as
// many entries. The fixed 7 is the set type, which a test later reads back with getPrmFast.
kerr_t write(Root* r, std::vector<unsigned int> nodes, std::vector<unsigned int> channels, const KVariant& v,
             unsigned int writer = 0, unsigned char markOwn = 0, unsigned int writeMode = 0) {
    return r->setPrmFast(v, nodes.data(), channels.data(), (unsigned int)nodes.size(), 7, markOwn, 0, 0, writer,
                         nullptr, writeMode);
}

KVariant read(Root* r, std::vector<unsigned int> nodes, std::vector<unsigned int> channels) {
    KVariant v;
    // The return code is dropped, so a failing read shows up as whatever v then holds, normally an
    // empty variant. Tests that care about the code call getPrmFast themselves.
    r->getPrmFast(&v, nullptr, nodes.data(), channels.data(), (unsigned int)nodes.size(), 0, 0);
    return v;
}

bool changedFor(Root* r, unsigned int id, std::vector<unsigned int> nodes, std::vector<unsigned int> channels) {
    unsigned int changed = 0;
    // changed starts at 0, so a call that fails without touching it counts as not changed.
    r->isChangedFast(&changed, nodes.data(), channels.data(), (unsigned int)nodes.size(), 0, id);
    return changed != 0;
}

}  // namespace

TEST(RootBuild, StatesAndBuildErrors) {
    // Starting from 1 proves that the constructor really writes the status.
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    ASSERT_EQ(status, 0);
    // Three collection places: the top and two more.
    ASSERT_EQ(list.append("Mixing", "Mixing", 3, 2, 0), 0);
    Root* r = list.get("Mixing");
    unsigned int index = 0, none[1] = {0};
    EXPECT_EQ(r->addCollectionFast(&index, none, 0, "A", 1), 0);
    EXPECT_EQ(r->addCollectionFast(&index, none, 0, "B", 1), 0);
    EXPECT_EQ(r->addCollectionFast(&index, none, 0, "C", 1), MMS_E_NOMEM);
    // The argument is judged before the space: all three places are taken by now, yet the null
    // path gives MMS_E_ARG and not MMS_E_NOMEM.
    EXPECT_EQ(r->addCollectionFast(&index, nullptr, 1, "C", 1), MMS_E_ARG);
    EXPECT_EQ(r->delPrmFast(none, 0), MMS_E_UNSUPPORTED);
    // A root without parameters cannot build its memory.
    EXPECT_EQ(r->linkBuild(1), MMS_E_INTERNAL);
    EXPECT_EQ(r->finishBuild(1), MMS_E_INTERNAL);
    unsigned char state = 0;
    r->getStatus(&state);
    // The failed linkBuild and finishBuild leave the root in the building state, which is why a
    // parameter can still be added below and the build repeated.
    EXPECT_EQ(state, Root::STATUS_BUILDING);
    KVariant def(3u);
    EXPECT_EQ(r->addPrmFast(&index, none, 0, "P", 1, MMS_TYPE_UINT8, nullptr, nullptr, &def, nullptr, nullptr, nullptr,
                            0, 1, 0),
              0);
    EXPECT_EQ(r->linkBuild(1), 0);
    EXPECT_EQ(r->linkBuild(1), 0);  // linked already
    // There is still room for Q, because two parameter places were asked for and P took one. The
    // refusal comes from the state alone: linking freezes the structure.
    EXPECT_EQ(r->addPrmFast(&index, none, 0, "Q", 1, MMS_TYPE_UINT8, nullptr, nullptr, nullptr, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              MMS_E_STATE);
    EXPECT_EQ(r->setDescName("late"), MMS_E_STATE);
    EXPECT_EQ(r->finishBuild(1), 0);
    // Repeating a finished build is reported as MMS_FOUND and not as an error, whereas linkBuild,
    // harmless when repeated before, is now a state error.
    EXPECT_EQ(r->finishBuild(1), MMS_FOUND);
    EXPECT_EQ(r->linkBuild(1), MMS_E_STATE);
    // The same call gave MMS_E_UNSUPPORTED while building, so the state is examined first. The
    // null plug-in on the next line is likewise answered with MMS_E_STATE.
    EXPECT_EQ(r->delPrmFast(none, 0), MMS_E_STATE);
    EXPECT_EQ(r->appendPluginFast(nullptr, none, 0), MMS_E_STATE);
    EXPECT_EQ(read(r, {0}, {0}).toUInt32(), 3u);  // defaults written

    // No collection place for the top collection.
    EXPECT_EQ(list.append("NoTop", "NoTop", 0, 3, 0), MMS_E_NOMEM);
    EXPECT_EQ(list.get("NoTop"), nullptr);
    // Heap nodes.
    ASSERT_EQ(list.append("Heap", "Heap", 0, 0, 0), 0);
    Root* heap = list.get("Heap");
    EXPECT_EQ(heap->addPrmFast(&index, none, 0, "P", 1, MMS_TYPE_UINT8, nullptr, nullptr, &def, nullptr, nullptr,
                               nullptr, 0, 1, 0),
              0);
    // linkBuild was not called for this root; finishBuild does the linking itself when it is still
    // outstanding.
    EXPECT_EQ(heap->finishBuild(1), 0);
    EXPECT_EQ(read(heap, {0}, {0}).toUInt32(), 3u);
    sharedRootInfo info;
    EXPECT_EQ(heap->shareRootFast(&info, none, none, 0), MMS_E_ARG);  // heap nodes are not shared
    // Not yet built: every value and address operation is refused.
    ASSERT_EQ(list.append("Later", "Later", 1, 1, 0), 0);
    Root* later = list.get("Later");
    unsigned int levels = 0;
    EXPECT_EQ(later->cnvStrToFastAddr(none, &levels, 5, "P", 1), MMS_E_STATE);
    EXPECT_EQ(write(later, {0}, {0}, KVariant(1u)), MMS_E_STATE);
    // These two calls do not depend on the built memory and answer 0 before the build.
    EXPECT_EQ(later->convertAddress(none, &levels, "", 0), 0);
    T_TASK_LIST tasks;
    EXPECT_EQ(later->getTaskList(&tasks), 0);
}

TEST(RootBuild, StringDefaultsLiveInTheStringPool) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    ASSERT_EQ(list.append("S", "S", 1, 3, 16), 0);
    Root* r = list.get("S");
    unsigned int index = 0, none[1] = {0};
    // The maximum of a string limits its characters without the terminator. With a maximum of 4,
    // "abcde" (5) is refused and "abcd" (4) is just accepted.
    KVariant abc("abc", 10), abcde("abcde", 10), max16(16u), max4(4u);
    EXPECT_EQ(r->addPrmFast(&index, none, 0, "A", 1, MMS_TYPE_STRING, nullptr, &max16, &abc, nullptr, nullptr, nullptr,
                            0, 1, 0),
              0);
    EXPECT_EQ(r->addPrmFast(&index, none, 0, "B", 1, MMS_TYPE_STRING, nullptr, &max4, &abcde, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              MMS_E_ARG);
    KVariant abcd("abcd", 10);
    EXPECT_EQ(r->addPrmFast(&index, none, 0, "C", 1, MMS_TYPE_STRING, nullptr, &max4, &abcd, nullptr, nullptr,
                            nullptr, 0, 1, 0),
              0);
    ASSERT_EQ(r->finishBuild(1), 0);
    KVariant v = read(r, {0}, {0});
    EXPECT_STREQ(v.toString(), "abc");
    KVariant d;
    unsigned int a[1] = {0};
    // The default is fetched separately from the value, with a success code that is not 0, so
    // callers have to test for a negative result and not for zero.
    EXPECT_EQ(r->getPrmDefFast(&d, a, a, 1), 0x10000);
    EXPECT_STREQ(d.toString(), "abc");
    // C sits at index 1: the refused B used up no index.
    EXPECT_STREQ(read(r, {1}, {0}).toString(), "abcd");
}

TEST(RootAddress, EveryNodeRoundTripsThroughAllForms) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* r = buildMixing(list);
    std::vector<Address> nodes;
    collectNodes(r->getTopCollection(), Address{}, nodes);
    // The terms are Version, the InputChannel elements, their four children each, the two children
    // of each Delay, the Bus elements and their Level elements: 1 + 8 + 32 + 16 + 2 + 6 = 65.
    ASSERT_EQ(nodes.size(), 1u + 8u + 8u * 4u + 8u * 2u + 2u + 2u * 3u);
    for (const Address& a : nodes) {
        // The text and scalar forms carry only the nodes and no channels, so elements of the same
        // node give the same text. That is why the comparisons below use a.nodes alone.
        unsigned int levels = (unsigned int)a.nodes.size();
        for (bool withTop : {false, true}) {
            unsigned int size = 0;
            // The size includes the terminator. For Delay without the root name it is 18
            // characters plus 1, and with "/Mixing/" in front 26 plus 1.
            ASSERT_EQ(r->getStrAddrSize(&size, a.nodes.data(), levels, withTop), 0);
            // The filler makes sure that the terminator found below was written by the conversion
            // and was not there from a zeroed buffer.
            std::vector<char> text(size, 'x');
            ASSERT_EQ(r->cnvFastToStrAddr(text.data(), size, a.nodes.data(), levels, withTop), 0);
            EXPECT_EQ(strlen(text.data()) + 1, size);
            unsigned int fast[5] = {}, back = 0;
            ASSERT_EQ(r->cnvStrToFastAddr(fast, &back, 5, text.data(), size), 0) << text.data();
            ASSERT_EQ(std::vector<unsigned int>(fast, fast + back), a.nodes) << text.data();
            // A scalar address packs the whole path into one unsigned int. Its layout is not
            // tested, only that it leads back to the same path and level count.
            unsigned int scalar = 0, again[5] = {}, againLevels = 0;
            ASSERT_EQ(r->cnvFastToScalarAddr(&scalar, fast, back), 0);
            ASSERT_EQ(r->cnvScalarToFastAddr(again, &againLevels, 5, scalar), 0);
            ASSERT_EQ(std::vector<unsigned int>(again, again + againLevels), a.nodes);
            // Another filler than before, so that equal texts can only come from the second
            // conversion.
            std::vector<char> text2(size, 'y');
            ASSERT_EQ(r->cnvFastToStrAddr(text2.data(), size, again, againLevels, withTop), 0);
            EXPECT_STREQ(text2.data(), text.data());
        }
    }
    // Parameter indices: each converts to the fast address and channels of an
    // element whose write the ordered notifier reports under the same index.
    struct Recorder : OrderedNotify::ISetOrderedNotify {
        std::vector<unsigned int> seen;
        int released = 0;
        kerr_t release() override {
            ++released;
            return 0;
        }
        kerr_t notify(unsigned int n) override {
            seen.push_back(n);
            return 0;
        }
    };
    // The recorder is still attached when list is destroyed at the end of the test. As a plain
    // local declared after list it would be destroyed first, and the root would be left with a
    // dangling pointer; static storage outlives both.
    static Recorder recorder;
    ASSERT_EQ(r->attachOrderedNotify(&recorder), 0);
    // Attaching again is allowed and answers 2. The loop below looks only at the last number seen,
    // so it does not depend on how often one write is reported.
    EXPECT_EQ(r->attachOrderedNotify(&recorder), 2);
    unsigned int count = 0;
    ASSERT_EQ(r->getPrmNum(&count), 0);
    // Indices count parameter elements and leave out collections: Version, five parameters in each
    // of eight channels, and three levels in each of two buses, 1 + 40 + 6 = 47.
    EXPECT_EQ(count, 1u + 8u * 5u + 2u * 3u);
    for (unsigned int n = 0; n < count; ++n) {
        unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
        ASSERT_EQ(r->cnvPrmIndexToFastAddr(fast, channel, &levels, 5, n), 0) << n;
        unsigned char category = 9;
        ASSERT_EQ(r->getNodeCategoryFast(&category, fast, levels), 0);
        EXPECT_EQ(category, 1);
        // Name is the only string and needs a text. The level count is part of the test because
        // index 2 alone does not identify it. The written values differ from the defaults 0 and
        // "ch", so each write is a change and gets reported.
        KVariant v = (fast[levels - 1] == kName && levels == 2) ? KVariant("x", 5) : KVariant(1u);
        ASSERT_EQ(r->setPrmFast(v, fast, channel, levels, 0, 0, 0, 0, 0, nullptr, 0) & MMS_CHANGED, MMS_CHANGED) << n;
        ASSERT_FALSE(recorder.seen.empty());
        EXPECT_EQ(recorder.seen.back(), n);
    }
    unsigned int fast[5], channel[5], levels;
    // Indices run from 0 to count - 1, so count is the first one without an element.
    EXPECT_EQ(r->cnvPrmIndexToFastAddr(fast, channel, &levels, 5, count), MMS_E_NO_ITEM);
}

TEST(RootAddress, TextsWithAndWithoutTheRootName) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* r = buildMixing(list);
    // A leading slash means that the text begins with the root's name, which must match:
    // "/Processing" is not found in a root called Mixing. Without the slash the text starts at the
    // children of the top. A doubled slash in front counts as one, and the root name alone gives a
    // path of no levels.
    struct Row {
        const char* text;
        kerr_t rc;
        std::vector<unsigned int> nodes;
    } rows[] = {
        {"InputChannel/Delay", 0, {kInput, kDelay}},
        {"/Mixing/InputChannel/Delay", 0, {kInput, kDelay}},
        {"//Mixing/InputChannel/Delay", 0, {kInput, kDelay}},
        {"/Processing/InputChannel/Delay", MMS_E_NOT_FOUND, {}},
        {"/Mixing", 0, {}},
        {"", 0, {}},
        {"InputChannel/Delay/LRLink", 0, {kInput, kDelay, kLRLink}},
    };
    for (const Row& row : rows) {
        // levels starts at 99 so that the rows with an empty path show that 0 was really stored.
        unsigned int fast[5] = {}, levels = 99;
        EXPECT_EQ(r->cnvStrToFastAddr(fast, &levels, 5, row.text, (unsigned int)strlen(row.text) + 1), row.rc)
            << row.text;
        if (row.rc >= 0) {
            EXPECT_EQ(std::vector<unsigned int>(fast, fast + levels), row.nodes) << row.text;
        }
    }
    unsigned int fast[5], levels;
    // The refusal comes from the limit of one level for a two-level path. The length 18 leaves out
    // the terminator, which is accepted elsewhere, as in getPrmUnit below with 17.
    EXPECT_EQ(r->cnvStrToFastAddr(fast, &levels, 1, "InputChannel/Delay", 18), MMS_E_ARG);
    char text[64] = {};
    unsigned int delay[2] = {kInput, kDelay};
    ASSERT_EQ(r->cnvFastToStrAddr(text, sizeof text, delay, 2, true), 0);
    EXPECT_STREQ(text, "/Mixing/InputChannel/Delay");
    ASSERT_EQ(r->cnvFastToStrAddr(text, sizeof text, delay, 2, false), 0);
    EXPECT_STREQ(text, "InputChannel/Delay");
    unsigned int size = 0;
    ASSERT_EQ(r->getStrAddrMaxSize(&size, false), 0);
    // The maximum is reckoned from the depth and not from the actual names: 24 bytes for each of
    // the three levels down to Time, 72 in all. The root name with its leading slash adds 25,
    // which gives 97.
    EXPECT_EQ(size, 3u * 24u);
    ASSERT_EQ(r->getStrAddrMaxSize(&size, true), 0);
    EXPECT_EQ(size, 3u * 24u + 25u);
    unsigned int collections = 0, parameters = 0;
    ASSERT_EQ(r->getNodeAddrNum(&collections, &parameters), 0);
    // Nodes are counted here and not elements, so InputChannel is one collection although it has
    // eight elements.
    EXPECT_EQ(collections, 4u);
    EXPECT_EQ(parameters, 7u);
    unsigned int gain[2] = {kInput, kGain};
    T_PRM_ATTRIB attributes;
    ASSERT_EQ(r->getPrmAttribFast(&attributes, gain, 2), 0);
    EXPECT_EQ(attributes.type, MMS_TYPE_INT16);
    EXPECT_EQ(attributes.minimum.toInt32(), -100);
    // No step was passed to addPrmFast, and a missing attribute comes back as an invalid variant
    // and not as 0.
    EXPECT_FALSE(attributes.step.isValid());
    EXPECT_STREQ(attributes.unit, "dB");
    EXPECT_EQ(attributes.scaling, 10u);
    char unit[8] = {};
    EXPECT_EQ(r->getPrmUnit(unit, "InputChannel/Gain", 17), 0);
    EXPECT_STREQ(unit, "dB");

    // Six levels are refused while converting.
    kerr_t s2 = 1;
    RootList deep(&s2, nullptr, nullptr, nullptr);
    // Six places are the top and A to E.
    ASSERT_EQ(deep.append("Deep", "Deep", 6, 1, 0), 0);
    Root* d = deep.get("Deep");
    std::vector<unsigned int> path;
    unsigned int index = 0;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        ASSERT_EQ(d->addCollectionFast(&index, path.data(), (unsigned int)path.size(), name, 1), 0);
        // Each new collection becomes the parent of the next one, so the path grows by a level on
        // each pass.
        path.push_back(index);
    }
    // Under A/B/C/D/E the parameter would be on the sixth level, one more than a fast address may
    // have. One level up, next to E, it is on the fifth and is accepted.
    EXPECT_EQ(d->addPrmFast(&index, path.data(), 5, "P", 1, MMS_TYPE_UINT8, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, 0, 1, 0),
              MMS_E_REFUSED);
    ASSERT_EQ(d->addPrmFast(&index, path.data(), 4, "P", 1, MMS_TYPE_UINT8, nullptr, nullptr, nullptr, nullptr,
                            nullptr, nullptr, 0, 1, 0),
              0);
    ASSERT_EQ(d->finishBuild(0), 0);
    // Six names do not fit the five entries of fast, so the text is refused for its depth; F does
    // not exist in this tree either.
    EXPECT_EQ(d->cnvStrToFastAddr(fast, &levels, 5, "A/B/C/D/E/F", 11), MMS_E_ARG);

    // Depth 5: four nested collections and a parameter.
    ASSERT_EQ(deep.append("Five", "Five", 5, 1, 0), 0);
    Root* five = deep.get("Five");
    path.clear();
    for (const char* name : {"A", "B", "C", "D"}) {
        ASSERT_EQ(five->addCollectionFast(&index, path.data(), (unsigned int)path.size(), name, 1), 0);
        path.push_back(index);
    }
    ASSERT_EQ(five->addPrmFast(&index, path.data(), 4, "P", 1, MMS_TYPE_UINT8, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr, 0, 1, 0),
              0);
    ASSERT_EQ(five->finishBuild(0), 0);
    ASSERT_EQ(five->getStrAddrMaxSize(&size, false), 0);
    // Five levels of 24 bytes give 120, and the root name again adds 25.
    EXPECT_EQ(size, 120u);
    ASSERT_EQ(five->getStrAddrMaxSize(&size, true), 0);
    EXPECT_EQ(size, 145u);
}

TEST(RootWrite, ChangesMarkEverySubscriberButTheWriter) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* r = buildMixing(list);
    // The first argument is a mask of write modes this subscriber does not want to see, so 0 lets
    // all of them through. The last is the number of dirty areas.
    for (unsigned int id : {4u, 5u, 6u}) ASSERT_EQ(r->subscribe(0, id, 1), 0);
    ASSERT_EQ(r->subscribe(0x01, 7, 1), 0);  // masks out writes of mode 1
    std::vector<unsigned int> gain = {kInput, kGain}, ch3 = {3, 0};
    // Subscriber 5 is the writer and is not marked for its own change, as long as markOwn is 0.
    // The result 0x100 says that the stored value changed.
    EXPECT_EQ(write(r, gain, ch3, KVariant(20), 5), 0x100);
    EXPECT_TRUE(changedFor(r, 4, gain, ch3));
    EXPECT_FALSE(changedFor(r, 5, gain, ch3));
    EXPECT_TRUE(changedFor(r, 6, gain, ch3));
    EXPECT_TRUE(changedFor(r, 7, gain, ch3));
    unsigned char setType = 0;
    KVariant v;
    ASSERT_GE(r->getPrmFast(&v, &setType, gain.data(), ch3.data(), 2, 0, 0), 0);
    EXPECT_EQ(setType, 7);
    // The marks stay until they are cleared, so without this the checks below would see those of
    // the first write. Subscriber 5 has none to clear.
    for (unsigned int id : {4u, 6u, 7u}) r->clearDirtyFlag(id);
    // Rewriting the stored value changes nothing.
    EXPECT_EQ(write(r, gain, ch3, KVariant(20), 5), 0);
    EXPECT_FALSE(changedFor(r, 4, gain, ch3));
    EXPECT_EQ(write(r, gain, ch3, KVariant(21), 5, 1, 1), 0x100);  // mark-own, mode 1
    EXPECT_TRUE(changedFor(r, 5, gain, ch3));
    EXPECT_FALSE(changedFor(r, 7, gain, ch3));
    // Channels run from 0 to 7, so 8 is the first one out of range.
    EXPECT_EQ(write(r, gain, {8, 0}, KVariant(1), 5), MMS_E_ARG);
    // 500 is cut to the maximum 100, which differs from the stored 21. The result joins 0x100 for
    // the change and 0x200 for the clamping. With MMS_OPT_REFUSE_ABOVE_MAX the same value is
    // turned down instead.
    EXPECT_EQ(write(r, gain, ch3, KVariant(500), 5), 0x300);  // clamped
    EXPECT_EQ(r->setPrmFast(KVariant(500), gain.data(), ch3.data(), 2, 0, 0, MMS_OPT_REFUSE_ABOVE_MAX, 0, 5, nullptr,
                            0),
              MMS_E_REFUSED);
    EXPECT_EQ(r->setPrmFast(KVariant(1), gain.data(), nullptr, 2, 0, 0, 0, 0, 5, nullptr, 0), MMS_E_NOT_FOUND);

    // The change walk of a subscriber without marks finds nothing.
    unsigned int fast[5], channel[5], levels;
    // Earlier writes by subscriber 5 marked subscriber 4, so its marks have to go before the walk
    // can come up empty.
    r->clearDirtyFlag(4);
    EXPECT_EQ(r->getChangedPrmAddrFast(fast, channel, &levels, 5, nullptr, nullptr, 0, 1, 4), MMS_E_NO_ITEM);
    EXPECT_EQ(write(r, {kBus, 0}, {1, 2}, KVariant(9u)), 0x100);
    // A walk starts with null vectors and level 0. The write to Level element 2 of Bus 1 is then
    // found as channels {1, 2}.
    EXPECT_EQ(r->getChangedPrmAddrFast(fast, channel, &levels, 5, nullptr, nullptr, 0, 1, 4), MMS_FOUND | 0x100);
    EXPECT_EQ(std::vector<unsigned int>(channel, channel + levels), (std::vector<unsigned int>{1, 2}));
    // The address just found is passed in as the place to continue from, and the same arrays take
    // the next result. Nothing follows, so the walk ends with MMS_E_NO_ITEM.
    EXPECT_EQ(r->getChangedPrmAddrFast(fast, channel, &levels, 5, fast, channel, levels, 1, 4), MMS_E_NO_ITEM);
}

TEST(RootWrite, SubscriberAreasExchangeInARing) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* r = buildMixing(list);
    // Three dirty areas with two separate positions, one for marking and one for reading, both
    // starting at area 0. Each exchange moves its own position by one and goes from area 2 back to
    // 0.
    ASSERT_EQ(r->subscribe(0, 4, 3), 0);
    std::vector<unsigned int> gain = {kInput, kGain}, ch0 = {0, 0};
    ASSERT_EQ(r->exchangeSettingDirtyArea(4), 0);  // writes go to area 1
    EXPECT_EQ(write(r, gain, ch0, KVariant(1)), 0x100);
    EXPECT_FALSE(changedFor(r, 4, gain, ch0));  // reading still sees area 0
    ASSERT_EQ(r->exchangeGettingDirtyArea(4), 0);
    EXPECT_TRUE(changedFor(r, 4, gain, ch0));
    ASSERT_EQ(r->exchangeSettingDirtyArea(4), 0);
    ASSERT_EQ(r->exchangeSettingDirtyArea(4), 0);  // three exchanges: back on area 0
    // The value has to differ from the 1 written before, or no mark would be set. This mark lands
    // in area 0, while that of the first write is in area 1.
    EXPECT_EQ(write(r, gain, ch0, KVariant(2)), 0x100);
    ASSERT_EQ(r->exchangeGettingDirtyArea(4), 0);
    ASSERT_EQ(r->exchangeGettingDirtyArea(4), 0);  // reading back on area 0
    EXPECT_TRUE(changedFor(r, 4, gain, ch0));
    // Both calls name a subscriber that does not exist, yet the codes differ: the exchange reports
    // a missing item, raiseDirtyFlag a bad argument.
    EXPECT_EQ(r->exchangeSettingDirtyArea(99), MMS_E_NO_ITEM);
    EXPECT_EQ(r->raiseDirtyFlag(99), MMS_E_ARG);
}

TEST(RootWrite, PluginPassSeesThePreviousValueAndMapsItsResult) {
    // The expected codes are sums of bits: 0x100 for the changed value, 0x800 when the plug-in
    // answers 1, and 0x400 when its answer carries a change of its own. The partner row therefore
    // gives 0x100 + 0x400 + 0x800 = 0xD00.
    struct Row {
        kerr_t answer;
        bool partner;
        kerr_t expected;
        int stored;
    } rows[] = {
        {0, false, 0x100, 30},                 // the plug-in let the write go on
        {1, false, 0x900, 30},                 // it handled the write
        {1, true, 0xD00, 30},                  // and its partner write changed something
        {MMS_E_STATE, false, 0x100, 30},       // a failing pass keeps the write's result
    };
    for (const Row& row : rows) {
        TestPlugin plugin(row.answer);  // outlives the root it is attached to
        plugin.partnerWrite = row.partner;
        kerr_t status = 1;
        RootList list(&status, nullptr, nullptr, nullptr);
        Root* r = buildMixing(list, "Mixing", 0);
        // A plug-in goes in between linkBuild and finishBuild. The root is built anew for each
        // row, so each starts from default values and from a fresh plug-in.
        ASSERT_EQ(r->linkBuild(1), 0);
        unsigned int input[1] = {kInput};
        ASSERT_EQ(r->appendPluginFast(&plugin, input, 1), 0);
        EXPECT_EQ(r->getPluginCount(), 1);
        ASSERT_EQ(r->finishBuild(1), 0);
        EXPECT_EQ(r->appendPluginFast(&plugin, input, 1), MMS_E_STATE);
        ASSERT_EQ(r->subscribe(0, 4, 1), 0);
        ASSERT_EQ(r->subscribe(1, 8, 1), 0);
        std::vector<unsigned int> gain = {kInput, kGain}, ch2 = {2, 0};
        EXPECT_EQ(write(r, gain, ch2, KVariant(30)), row.expected) << row.answer;
        EXPECT_EQ(read(r, gain, ch2).toInt32(), row.stored);
        // A single run also shows that writing the defaults in finishBuild did not call the
        // plug-in.
        EXPECT_EQ(plugin.runs, 1);
        EXPECT_TRUE(plugin.hadPrevious);
        // The plug-in is given the value from before the write, here the default 0, although the
        // new one is already decided.
        EXPECT_EQ(plugin.lastPrevious.toInt32(), 0);
        EXPECT_EQ(plugin.lastValue.toInt32(), 30);
        // The element is that of the collection the plug-in is attached to, so it is the channel
        // number 2.
        EXPECT_EQ(plugin.lastElement, 2u);
        if (row.partner) {
            EXPECT_EQ(read(r, gain, {3, 0}).toInt32(), 30);
            EXPECT_TRUE(changedFor(r, 4, gain, {3, 0}));
            EXPECT_FALSE(changedFor(r, 8, gain, {3, 0}));  // plug-in writes are mode 1
        }
        // The stored value again: no change, no plug-in.
        EXPECT_EQ(write(r, gain, ch2, KVariant(30)), 0);
        EXPECT_EQ(plugin.runs, 1);
    }
}

TEST(RootWrite, ChannelLinkerCarriesTheWriteToLinkedChannels) {
    // Channel 0's Gain is linked to channel 4 (absolute) and channel 6 (relative +10).
    class Linker : public IChannelLinker {
    public:
        struct Channel : ILinkedChannel {
            unsigned int nodes[2] = {kInput, kGain};
            unsigned int channels[2];
            bool relative;
            Channel(unsigned int ch, bool rel) : channels{ch, 0}, relative(rel) {}
            const unsigned int* chVector() const override { return channels; }
            // Start and end are the same vector, so a linked channel describes a box of one
            // element.
            const unsigned int* endChVector() const override { return channels; }
            bool isRelativeLink() const override { return relative; }
            KVariant relativeValue(const KVariant& v) const override { return KVariant(v.toInt32() + 10); }
            const unsigned int* addrVector() const override { return nodes; }
            // Only the upper side is limited, to 50. That is tighter than Gain's own maximum of
            // 100, so a test can see which of the two limits was applied.
            KVariant clippedValue(const KVariant& v) const override {
                int x = v.toInt32();
                return KVariant(x > 50 ? 50 : x);
            }
        } four{4, false}, six{6, true};
        std::vector<unsigned int> order;
        // Answering false makes the root split a box write into single writes, each of which then
        // goes through findFirstChannel.
        bool isSetPrmArrayPossible(const T_FAST_ADDRESS&, const unsigned int*) override { return false; }
        const ILinkedChannel* findFirstChannel(const T_FAST_ADDRESS& a, const unsigned int*, bool*) override {
            // Only Gain of channel 0 has links. For other addresses null means that the write goes
            // on as if there were no linker.
            if (a.level != 2 || a.addrVector[1] != kGain || a.chVector[0] != 0) return nullptr;
            // 100 stands for the first lookup and cannot be confused with the channel numbers 0 to
            // 7 recorded by findNextChannel.
            order.push_back(100);
            return &four;
        }
        const ILinkedChannel* findNextChannel(const T_FAST_ADDRESS& a, const ILinkedChannel& previous) override {
            order.push_back(a.chVector[0]);
            // The chain is followed by comparing addresses, so the root has to hand back the very
            // object it received and not a copy.
            return &previous == &four ? &six : nullptr;
        }
        void correctImportResult(const T_FAST_ADDRESS&) override {}
    } linker;
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* r = buildMixing(list);
    ASSERT_EQ(r->setChannelLinker(&linker), 0);
    std::vector<unsigned int> gain = {kInput, kGain};
    EXPECT_EQ(write(r, gain, {0, 0}, KVariant(70)), 0x100);
    EXPECT_EQ(read(r, gain, {0, 0}).toInt32(), 50);  // clipped for every channel
    EXPECT_EQ(read(r, gain, {4, 0}).toInt32(), 50);
    // 70 is clipped to 50 first and the offset is added afterwards, giving 60. That is above the
    // linker's limit, so clippedValue is not applied again to a relative result.
    EXPECT_EQ(read(r, gain, {6, 0}).toInt32(), 60);  // relative to the clipped value
    // findNextChannel is asked with the address of the linked channel just handled, 4 and then 6,
    // and not with that of the original write.
    EXPECT_EQ(linker.order, (std::vector<unsigned int>{100, 4, 6}));
    EXPECT_EQ(write(r, gain, {1, 0}, KVariant(170)), 0x300);  // not linked: clamped by the parameter
    EXPECT_EQ(read(r, gain, {4, 0}).toInt32(), 50);

    // A box that the linker cannot take as a whole is written element by element.
    KVariantArray values(0, 2, 2);
    values.setValue(0, KVariant(-7));
    values.setValue(1, KVariant(-8));
    // Both corners belong to the box, so channels 0 and 1 take the two values. Channel 0 also
    // carries its -7 to channel 4.
    unsigned int start[2] = {0, 0}, end[2] = {1, 0};
    EXPECT_EQ(r->setPrmArrayFast(values, gain.data(), start, end, 2, 0, 0, 0, 0, 0, 0, nullptr, 0, 0), 0x100);
    EXPECT_EQ(read(r, gain, {4, 0}).toInt32(), -7);
    EXPECT_EQ(read(r, gain, {1, 0}).toInt32(), -8);
}

TEST(RootWrite, BoxesOfElements) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* r = buildMixing(list);
    unsigned int on[2] = {kInput, kOn}, start[2] = {0, 0}, end[2] = {7, 0};
    // Seven values do not fill a box of eight elements, and the write is refused.
    KVariantArray seven(1, 1, 7);
    EXPECT_EQ(r->setPrmArrayFast(seven, on, start, end, 2, 0, 0, 0, 0, 0, 0, nullptr, 0, 0), MMS_E_ARG);
    KVariantArray one(1, 1, 1);
    one.setValue(0, KVariant(1u));
    // The 1 after the levels and the 0 lets a single value fill the whole box. Without it the
    // number of values has to match the number of elements.
    EXPECT_EQ(r->setPrmArrayFast(one, on, start, end, 2, 0, 1, 0, 0, 0, 0, nullptr, 0, 0), 0x100);
    KVariantArray back(1, 1, 8);
    EXPECT_GE(r->getPrmArrayFast(&back, nullptr, 8, on, start, end, 2, 0, 0), 0);
    for (unsigned int i = 0; i < 8; ++i) {
        KVariant v;
        back.getValue(&v, i);
        EXPECT_EQ(v.toUInt32(), 1u) << i;
    }
    KVariantArray wrongKind(0, 1, 8);
    EXPECT_EQ(r->getPrmArrayFast(&wrongKind, nullptr, 0, on, start, end, 2, 0, 0), MMS_E_ARG);
    unsigned int backwards[2] = {3, 0}, before[2] = {2, 0};
    // A box whose start lies behind its end contains no element and is answered with
    // MMS_E_NOT_FOUND.
    EXPECT_EQ(r->setPrmArrayFast(one, on, backwards, before, 2, 0, 1, 0, 0, 0, 0, nullptr, 0, 0), MMS_E_NOT_FOUND);
}

TEST(RootExport, SizesByteOrdersAndBufferLimits) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* source = buildMixing(list, "Source");
    Root* target = buildMixing(list, "Target");
    // All four bytes differ, so a missing or wrong byte swap changes the number. 0xBEEF does the
    // same for the 16-bit Level.
    write(source, {kVersion}, {0}, KVariant(0x01020304u));
    for (unsigned int ch = 0; ch < 8; ++ch) {
        // The gains run from -20 for channel 0 to 29 for channel 7, inside the limits and with
        // both signs. Channel 3 gets 1, the value looked for further down.
        write(source, {kInput, kGain}, {ch, 0}, KVariant(int(ch) * 7 - 20));
        write(source, {kInput, kName}, {ch, 0}, KVariant(("n" + std::to_string(ch)).c_str(), 10));
        write(source, {kInput, kDelay, kTime}, {ch, 0, 0}, KVariant(ch * 100u));
        write(source, {kInput, kDelay, kLRLink}, {ch, 0, 0}, KVariant(ch & 1u));
    }
    write(source, {kBus, 0}, {1, 2}, KVariant(0xBEEFu));
    unsigned int none[1] = {0}, size = 0;
    ASSERT_EQ(source->getExportDataSizeFast(&size, none, 0, 0), 0);
    for (unsigned char order : {MMS_BYTE_ORDER_NATIVE, MMS_BYTE_ORDER_BIG, MMS_BYTE_ORDER_LITTLE}) {
        // The extra 16 bytes are a guard: the byte right behind the export must still be 0xEE, so
        // the announced size is both sufficient and not exceeded.
        std::vector<unsigned char> buffer(size + 16, 0xEE);
        unsigned int written = 0;
        ASSERT_GE(source->exportDataFast(buffer.data(), &written, nullptr, (unsigned int)buffer.size(), none, none, 0,
                                         0, 0, 0, order, 0),
                  0);
        EXPECT_EQ(written, size);
        EXPECT_EQ(buffer[size], 0xEE);
        // Each order into a root of its own, so that every value has to arrive.
        Root* fresh = buildMixing(list, ("Fresh" + std::to_string(order)).c_str());
        ASSERT_EQ(fresh->importDataFast(buffer.data(), written, nullptr, 0, none, none, 0, 1, 0, 0, 0, nullptr, 0),
                  0x100);
        // The importer turns each byte order back into the native one, so the value areas must
        // agree byte for byte, whichever order was exported.
        EXPECT_EQ(memcmp(source->getValueArea(), fresh->getValueArea(), source->getValueSize()), 0) << int(order);
    }
    std::vector<unsigned char> small(87, 0xEE);
    unsigned int written = 0;
    EXPECT_EQ(source->exportDataFast(small.data(), &written, nullptr, 87, none, none, 0, 0, 0, 0, 0, 0), MMS_E_ARG);
    // A buffer that is too small is refused before the first byte is written. The second case, one
    // byte short, shows that the limit is exact and that no partial export is left behind.
    EXPECT_EQ(small, std::vector<unsigned char>(87, 0xEE));
    std::vector<unsigned char> almost(size - 1, 0xEE);
    EXPECT_EQ(source->exportDataFast(almost.data(), &written, nullptr, size - 1, none, none, 0, 0, 0, 0, 0, 0),
              MMS_E_ARG);
    EXPECT_EQ(almost, std::vector<unsigned char>(size - 1, 0xEE));

    // One channel, imported at another channel.
    unsigned int input[1] = {kInput}, ch3[1] = {3}, ch5[1] = {5};
    // With one level the export covers a single InputChannel element and what lies below it, and
    // not the whole root.
    ASSERT_EQ(source->getExportDataSizeFast(&size, input, 1, 0), 0);
    std::vector<unsigned char> channel(size);
    ASSERT_GE(source->exportDataFast(channel.data(), &written, nullptr, size, input, ch3, 1, 0, 0, 0, 0, 0), 0);
    EXPECT_EQ(written, size);
    ASSERT_EQ(target->subscribe(0, 4, 1), 0);
    // The data does not tie itself to channel 3; the address given at import decides where it
    // lands. Gain 3 * 7 - 20 = 1 and Time 3 * 100 = 300 therefore turn up at channel 5.
    EXPECT_EQ(target->importDataFast(channel.data(), written, nullptr, 0, input, ch5, 1, 1, 0, 0, 0, nullptr, 0),
              0x100);
    EXPECT_EQ(read(target, {kInput, kGain}, {5, 0}).toInt32(), 1);
    EXPECT_EQ(read(target, {kInput, kDelay, kTime}, {5, 0, 0}).toUInt32(), 300u);
    unsigned int imported = 0;
    EXPECT_EQ(target->isImportedFast(&imported, input, ch5, 1, 1, 4), 0x100);
    EXPECT_EQ(imported, 1u);

    // A filter must describe exactly this root's value area.
    std::vector<unsigned char> filter(channel.begin(), channel.end());
    EXPECT_EQ(target->importDataFast(channel.data(), written, filter.data(), (unsigned int)filter.size(), input, ch5, 1,
                                     1, 0, 0, 0, nullptr, 0),
              MMS_E_ARG);
}

TEST(RootExport, FiltersProtectAndPluginsFollowImports) {
    // It is declared before list and so destroyed after it, which keeps the plug-in alive while
    // the target root is taken down.
    TestPlugin plugin(1);
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* source = buildMixing(list, "Source");
    Root* target = buildMixing(list, "Target", 0);
    ASSERT_EQ(target->linkBuild(1), 0);
    unsigned int input[1] = {kInput}, none[1] = {0};
    ASSERT_EQ(target->appendPluginFast(&plugin, input, 1), 0);
    ASSERT_EQ(target->finishBuild(1), 0);
    write(source, {kInput, kGain}, {1, 0}, KVariant(11));
    write(source, {kInput, kGain}, {2, 0}, KVariant(12));
    for (unsigned int ch : {4u, 5u}) write(source, {kInput, kGain}, {ch, 0}, KVariant(7));
    unsigned int size = 0, written = 0;
    source->getExportDataSizeFast(&size, none, 0, 0);
    std::vector<unsigned char> data(size), filter(size);
    ASSERT_GE(source->exportDataFast(data.data(), &written, nullptr, size, none, none, 0, 0, 0, 0, 0, 0), 0);
    // The filter is an export of the same structure whose value bytes are the mask.
    Root* mask = buildMixing(list, "Mask");
    // -1 sets all bits of the 16-bit Gain, so the whole value of channel 2 is masked. The Name
    // fields of the mask are not zero either, as their default is "ch", but source and target hold
    // the same names and nothing shows.
    write(mask, {kInput, kGain}, {2, 0}, KVariant(-1));
    ASSERT_GE(mask->exportDataFast(filter.data(), &written, nullptr, size, none, none, 0, 0, 0, 0, 0, 0), 0);
    // A box write just before, of what the import brings for those elements,
    // leaves nothing behind for the import's plug-in pass.
    unsigned int gain[2] = {kInput, kGain}, from[2] = {4, 0}, to[2] = {5, 0};
    KVariantArray boxed(0, 2, 1);
    boxed.setValue(0, KVariant(7));
    ASSERT_GE(target->setPrmArrayFast(boxed, gain, from, to, 2, 0, 1, 0, 0, 0, 0, nullptr, 0, 0), 0);
    // The box covers channels 4 and 5, and the plug-in runs once for each. The counter is reset so
    // that only the runs of the import remain.
    EXPECT_EQ(plugin.runs, 2);
    plugin.runs = 0;
    kerr_t rc = target->importDataFast(data.data(), size, filter.data(), size, none, none, 0, 1, 0,
                                       Root::IMPORT_RUN_PLUGINS, 0, nullptr, 0);
    // 0x100 for changed values and 0x800 because the plug-in answered 1.
    EXPECT_EQ(rc, 0x900);
    EXPECT_EQ(read(target, {kInput, kGain}, {1, 0}).toInt32(), 11);
    EXPECT_EQ(read(target, {kInput, kGain}, {2, 0}).toInt32(), 0);  // protected
    EXPECT_EQ(plugin.runs, 1);                                      // for the one changed element
    // The pass runs after the import has stored its data, so the previous value is already the new
    // one: 11 on both sides. A plain write would have shown the old 0.
    EXPECT_EQ(plugin.lastPrevious.toInt32(), 11);
    EXPECT_EQ(plugin.lastValue.toInt32(), 11);
}

TEST(RootShare, JoinModesAndCopies) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    Root* owner = buildMixing(list, "Owner");
    sharedRootInfo info;
    unsigned int none[1] = {0};
    // Level 0 shares the whole tree, and info then also describes the value area that JOIN_FULL
    // needs.
    ASSERT_EQ(owner->shareRootFast(&info, none, none, 0), 0);
    ASSERT_EQ(list.append("Full", info, Root::JOIN_FULL, false), 0);
    ASSERT_EQ(list.append("Own", info, Root::JOIN_OWN_VALUES, false), 0);
    ASSERT_EQ(list.append("Restored", info), 0);
    Root* full = list.get("Full");
    Root* own = list.get("Own");
    Root* restored = list.get("Restored");
    // A joined root has its structure already but still has to be finished before it can be read
    // or written.
    for (Root* r : {full, own, restored}) ASSERT_EQ(r->finishBuild(0), 0);
    std::vector<unsigned int> time = {kInput, kDelay, kTime}, ch = {4, 0, 0};
    EXPECT_EQ(write(owner, time, ch, KVariant(123u)), 0x100);
    EXPECT_EQ(read(full, time, ch).toUInt32(), 123u);
    // JOIN_OWN_VALUES takes over the structure only, so the owner's 123 does not appear here. With
    // JOIN_FULL writes are seen in both directions, as the next lines show.
    EXPECT_EQ(read(own, time, ch).toUInt32(), 0u);
    EXPECT_EQ(write(full, time, ch, KVariant(124u)), 0x100);
    EXPECT_EQ(read(owner, time, ch).toUInt32(), 124u);
    // A restored root has the names, types and limits, and its own zero values.
    EXPECT_EQ(read(restored, {kInput, kGain}, {0, 0}).toInt32(), 0);
    char name[24] = {};
    unsigned int fast[3] = {kInput, kDelay, kLRLink};
    ASSERT_EQ(restored->getNodeNameFast(name, fast, 3), 0);
    EXPECT_STREQ(name, "LRLink");
    KVariant max;
    ASSERT_EQ(restored->getPrmMaxFast(&max, time.data(), 3), 0);
    EXPECT_EQ(max.toUInt32(), 1000u);
    // The text has 36 characters and no room for a terminator, so it is compared with memcmp and
    // must not be treated as a C string.
    char uuidOwner[36], uuidOwn[36];
    owner->getUuid(uuidOwner);
    own->getUuid(uuidOwn);
    EXPECT_EQ(memcmp(uuidOwner, uuidOwn, 36), 0);
    EXPECT_EQ(own->shareRootFast(&info, none, none, 0), MMS_E_ARG);  // a joined root is not shared

    // Copies between roots of the same structure.
    sharedRootInfo source;
    ASSERT_EQ(owner->copySrcPrm(&source), 0);
    ASSERT_EQ(own->subscribe(0, 4, 1), 0);
    // With flag 0x01 the copy reports its change and marks the subscribers. With 0x02 it answers 0
    // below although the value does change from 0 to 124.
    EXPECT_EQ(own->copyDstPrm(source, 0x01), 0x100);
    EXPECT_EQ(read(own, time, ch).toUInt32(), 124u);
    EXPECT_TRUE(changedFor(own, 4, time, ch));
    EXPECT_EQ(restored->copyDstPrm(source, 0x02), 0);
    EXPECT_EQ(read(restored, time, ch).toUInt32(), 124u);
    kerr_t s2 = 1;
    RootList other(&s2, nullptr, nullptr, nullptr);
    ASSERT_EQ(other.append("X", "X", 1, 1, 0), 0);
    Root* x = other.get("X");
    unsigned int index = 0;
    x->addPrmFast(&index, none, 0, "P", 1, MMS_TYPE_UINT8, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 1,
                  0);
    ASSERT_EQ(x->finishBuild(0), 0);
    // The source describes the Mixing structure, and a root with a single UINT8 parameter does not
    // match it.
    EXPECT_EQ(x->copyDstPrm(source, 0), MMS_E_ARG);

    // A root that shares one channel element gets memory of that shape.
    unsigned int input[1] = {kInput}, ch2[1] = {2};
    ASSERT_EQ(owner->shareRootFast(&info, input, ch2, 1), 0);
    EXPECT_EQ(info.topNode, owner->getTopCollection()->childCollection(kInput));
    // A single channel is shared as structure only. That leaves nothing for JOIN_FULL to attach
    // to, which is why the last append of this test is refused.
    EXPECT_EQ(info.valueArea, nullptr);
    ASSERT_EQ(list.append("Channel", info, Root::JOIN_OWN_VALUES, false), 0);
    Root* channel = list.get("Channel");
    ASSERT_EQ(channel->finishBuild(0), 0);
    // The shared collection is the top of the new root, so Gain is now one level deep and has lost
    // its channel number.
    std::vector<unsigned int> gain = {kGain}, zero = {0};
    EXPECT_EQ(write(channel, gain, zero, KVariant(42)), 0x100);
    EXPECT_EQ(read(channel, gain, zero).toInt32(), 42);
    EXPECT_EQ(read(owner, {kInput, kGain}, {2, 0}).toInt32(), 0);
    EXPECT_EQ(list.append("Bad", info, Root::JOIN_FULL, false), MMS_E_ARG);  // no values described to share
}

TEST(RootList, NamesAndEntries) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    ASSERT_EQ(list.append("Mixing", "Mixing", 1, 1, 0), 0);
    Root* first = list.get("Mixing");
    // Only the first name identifies an entry, so a different second name does not help. The
    // existing root stays as it was.
    EXPECT_EQ(list.append("Mixing", "Other", 1, 1, 0), MMS_E_EXISTS);
    EXPECT_EQ(list.get("Mixing"), first);
    EXPECT_EQ(list.getNum(), 1u);
    // 24 characters are one too many: together with the terminator a name has to fit into 24
    // bytes, as in the buffer below.
    EXPECT_EQ(list.append("abcdefghijklmnopqrstuvwx", "T", 1, 1, 0), MMS_E_ARG);
    EXPECT_EQ(list.append(nullptr, "T", 1, 1, 0), MMS_E_ARG);
    ASSERT_EQ(list.append("B", "B", 1, 1, 0), 0);
    ASSERT_EQ(list.append("C", "C", 1, 1, 0), 0);
    // The unsigned literals choose the lookup by position. Positions start at 0, so with three
    // entries 3 is the first one outside.
    EXPECT_EQ(list.get(3u), nullptr);
    EXPECT_EQ(list.get(2u), list.get("C"));
    char name[24];
    EXPECT_EQ(list.getIdentifier(name, 3), MMS_E_NOT_FOUND);
    EXPECT_EQ(list.getIdentifier(name, 1), 0);
    EXPECT_STREQ(name, "B");
    // Destroying an unknown name is no error and removes nothing, while a null name is a bad
    // argument.
    EXPECT_EQ(list.destroy("Nothing"), 0);
    EXPECT_EQ(list.getNum(), 3u);
    EXPECT_EQ(list.destroy(nullptr), MMS_E_ARG);
    EXPECT_EQ(list.destroy("B"), 0);
    EXPECT_EQ(list.getNum(), 2u);
    EXPECT_EQ(list.front(), first);

    // The list of links follows the same rules for names as RootList: duplicates and names of 24
    // characters are refused, and lookups that miss give null.
    RootLinkList links(&status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(links.append("Mixing"), 0);
    EXPECT_EQ(links.append("Mixing"), MMS_E_EXISTS);
    EXPECT_EQ(links.append("abcdefghijklmnopqrstuvwx"), MMS_E_ARG);
    EXPECT_NE(links.getLinkList("Mixing"), nullptr);
    EXPECT_EQ(links.getLinkList(nullptr), nullptr);
    EXPECT_EQ(links.getLinkIndex(1), nullptr);
    EXPECT_EQ(links.getLinkNum(), 1u);
    EXPECT_EQ(links.destroy("Mixing"), 0);
    EXPECT_EQ(links.getLinkNum(), 0u);
}
