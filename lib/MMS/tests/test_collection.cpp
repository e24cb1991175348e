// The collection node: placement, addresses, value walks and change tracking.
#include <gtest/gtest.h>

#include "MMS/CollectionWrapper.h"
#include "MMS/SetOrderNotifyWrapper.h"
#include "tree_fixture.h"

using namespace MMS;
using MMS::test::PrmSpec;
using MMS::test::Tree;
using MMS::test::prm;

namespace {

// Mixing: Version, InputChannel[4] {Gain, On, Delay {Time, LRLink}}, Bus[2] {Level[3]}
void buildMixing(Tree& t) {
    // Parameters sit before collections among a node's children, so each level gets its parameters
    // first: adding one later would shift the indices kept in ch, delay and bus. The tree ends up
    // with Version 0, InputChannel 1 and Bus 2, and inside InputChannel with Gain 0, On 1 and
    // Delay 2.
    t.addPrm({}, prm("Version", MMS_TYPE_UINT32));
    unsigned int ch = t.addCollection({}, "InputChannel", 4);
    t.addPrm({ch}, prm("Gain", MMS_TYPE_INT16));
    t.addPrm({ch}, prm("On", MMS_TYPE_BIT));
    unsigned int delay = t.addCollection({ch}, "Delay", 1);
    t.addPrm({ch, delay}, prm("Time", MMS_TYPE_UINT32));
    t.addPrm({ch, delay}, prm("LRLink", MMS_TYPE_BIT));
    unsigned int bus = t.addCollection({}, "Bus", 2);
    t.addPrm({bus}, prm("Level", MMS_TYPE_UINT16, 3));
    t.build();
}

// Every parameter node of the tree (node indices only).
void collectParameters(const Collection* c, std::vector<unsigned int>& path,
                       std::vector<std::vector<unsigned int>>& out) {
    // path is shared scratch space: each push is undone before the next sibling, while out gets
    // copies. The paths are relative to c as long as the caller hands path in empty.
    for (unsigned int i = 0; i < c->parameterCount(); ++i) {
        path.push_back(i);
        out.push_back(path);
        path.pop_back();
    }
    for (unsigned int i = 0; i < c->collectionCount(); ++i) {
        // Collections are numbered behind the parameters of the same node. Delay is collection 0
        // of InputChannel, but its node index is 2 + 0 = 2 because Gain and On come first.
        path.push_back(c->parameterCount() + i);
        collectParameters(c->collectionAt(i), path, out);
        path.pop_back();
    }
}

// Keeps the arguments of the latest execute call and replies with a fixed answer, so that a test
// can see what reached the plug-in and choose what follows: 1 takes the write over, 0 lets it go
// on.
class CountingPlugin : public ILinkPlugin {
public:
    explicit CountingPlugin(kerr_t answer) : m_Answer(answer) {}
    kerr_t execute(const KVariant& value, const KVariant* previous, unsigned int element, const unsigned int*,
                   const unsigned int*, unsigned int levels, ILinkReason&, MMS_PLUGIN_STRUCT*) override {
        ++runs;
        lastValue = value;
        // previous may be null. An empty KVariant then replaces whatever an earlier run left here.
        lastPrevious = previous ? *previous : KVariant();
        lastElement = element;
        lastLevels = levels;
        return m_Answer;
    }
    kerr_t getDefault(KVariant*, unsigned int, const unsigned int*, const unsigned int*, unsigned int,
                      MMS_PLUGIN_STRUCT*) const override {
        return MMS_E_INTERNAL;
    }
    kerr_t attached(CollectionWrapper* wrapper) override {
        // The wrapper is borrowed between attached and detached and is not released here, so a
        // non-null getCollWrapper tells a test that the plug-in is attached.
        m_Wrapper = wrapper;
        return 0;
    }
    kerr_t detached() override {
        m_Wrapper = nullptr;
        return 0;
    }
    CollectionWrapper* getCollWrapper() override { return m_Wrapper; }

    int runs = 0;
    KVariant lastValue, lastPrevious;
    // 99 is outside the elements and levels used in these tests, so a plug-in that has not run
    // cannot be mistaken for one called with 0.
    unsigned int lastElement = 99, lastLevels = 99;

private:
    kerr_t m_Answer;
    CollectionWrapper* m_Wrapper = nullptr;
};

}  // namespace

// Values are packed without alignment: w, a 16-bit value, starts at odd byte 3. Dirty bit 0
// belongs to the top node, then each parameter element takes one bit, and each collection element
// takes a summary bit followed by the bits of its content.
TEST(CollectionPlacement, BytesBitsAndDirtyBitsOfTheFixture) {
    Tree t;
    t.addPrm({}, prm("a", MMS_TYPE_UINT8));
    t.addPrm({}, prm("f", MMS_TYPE_BIT, 3));
    t.addPrm({}, prm("g", MMS_TYPE_BIT, 6));
    t.addPrm({}, prm("w", MMS_TYPE_UINT16));
    unsigned int c = t.addCollection({}, "C", 2);
    t.addPrm({c}, prm("x", MMS_TYPE_UINT32));
    t.addPrm({c}, prm("y", MMS_TYPE_UINT8));
    t.build();

    // The bit parameters share bytes. f takes bits 0 to 2 of byte 1, g goes on at bit 3 and spills
    // into byte 2, and w begins at the next whole byte. In dirty bits that is a 1, f 2 to 4, g 5
    // to 10, w 11.
    struct Row {
        unsigned int child, offset, bit, dirty;
    } rows[] = {{0, 0, 0, 1}, {1, 1, 0, 2}, {2, 1, 3, 5}, {3, 3, 0, 11}};
    for (const Row& r : rows) {
        const Parameter* p = t.top->childParameter(r.child);
        EXPECT_EQ(p->dataInfo().offset, r.offset) << p->name();
        EXPECT_EQ(p->bitOffset(), r.bit) << p->name();
        EXPECT_EQ(p->dirtyInfo().offset, r.dirty) << p->name();
    }
    // childCollection takes the node index, here 4 behind a, f, g and w, and not the position
    // among collections.
    const Collection* col = t.top->childCollection(4);
    EXPECT_EQ(col->dataInfo().offset, 5u);
    EXPECT_EQ(col->dataInfo().size, 5u);
    // Two elements of 4 + 1 bytes start at byte 5, which gives 5 + 2 * 5 = 15. The dirty bits
    // likewise give 12 + 2 * 3 = 18.
    EXPECT_EQ(t.dataSize, 15u);
    EXPECT_EQ(col->dirtyInfo().offset, 12u);
    EXPECT_EQ(col->dirtyInfo().size, 3u);  // second element at 15
    EXPECT_EQ(t.dirtyBits, 18u);

    // g's last element is bit 0 of byte 2; C[1].y is byte 14.
    EXPECT_EQ(t.write({2}, {5}, KVariant(1u)), 0x100);
    EXPECT_EQ(t.data[2], 0x01);
    EXPECT_EQ(t.write({2}, {0}, KVariant(1u)), 0x100);
    // g[0] is bit 3 of byte 1, hence 0x08. The whole byte is compared, so a write that touched f
    // in bits 0 to 2 would show.
    EXPECT_EQ(t.data[1], 0x08);
    EXPECT_EQ(t.write({4, 1}, {1, 0}, KVariant(0xABu)), 0x100);
    EXPECT_EQ(t.data[14], 0xAB);
    EXPECT_EQ(t.write({3}, {0}, KVariant(0x1234u)), 0x100);
    // The low byte comes first, so the expected bytes hold for a little-endian host.
    EXPECT_EQ(t.data[3], 0x34);
    EXPECT_EQ(t.data[4], 0x12);
    // Bit 0 is the top node, 5 and 10 are g[0] and g[5], and 11 is w. C[1] has its summary at 12 +
    // 3 = 15, and its y is two bits further at 17.
    EXPECT_EQ(t.dirtyBitsSet(), (std::vector<unsigned int>{0, 5, 10, 11, 15, 17}));
}

TEST(CollectionAddress, TextToNodeIndices) {
    Tree t("Mixing");
    buildMixing(t);
    // Empty path parts and a closing slash are skipped, and names are case-sensitive. Text behind
    // a parameter is not resolved: "InputChannel/Gain/whatever" stops at Gain and still succeeds.
    struct Row {
        const char* text;
        kerr_t rc;
        std::vector<unsigned int> nodes;
    } rows[] = {
        {"InputChannel/Delay/LRLink", 0, {1, 2, 1}},
        {"InputChannel//Delay/LRLink/", 0, {1, 2, 1}},
        {"InputChannel/delay/LRLink", MMS_E_NOT_FOUND, {}},
        {"InputChannel/Gain/whatever", 0, {1, 0}},
        {"Bus", 0, {2}},
        {"Nothing", MMS_E_NOT_FOUND, {}},
    };
    for (const Row& r : rows) {
        unsigned int nodes[5] = {}, levels = 0;
        kerr_t rc = t.top->cnvStrToFastAddr(nodes, &levels, 5, r.text, (unsigned int)strlen(r.text));
        EXPECT_EQ(rc, r.rc) << r.text;
        // Failing rows carry no expected nodes, so the output is compared on success alone.
        if (rc >= 0) {
            EXPECT_EQ(std::vector<unsigned int>(nodes, nodes + levels), r.nodes) << r.text;
        }
    }
}

TEST(CollectionAddress, DepthLimitsNamesAndDeletion) {
    Tree t;
    std::vector<unsigned int> path;
    for (const char* name : {"A", "B", "C", "D", "E"}) {
        // Each new index extends path, so the next collection goes inside the one just added.
        // After the loop path leads to E at level 5, the deepest level allowed.
        path.push_back(t.addCollection(path, name, 1));
    }
    kerr_t status = 1;
    Collection* deeper = new Collection(&status, "F", 1);
    unsigned int index = 0;
    // The refused collection stays with the caller, which is why the same object can be added
    // again one level higher on the next call.
    EXPECT_EQ(t.top->addCollection(&index, &t.memory, deeper, path.data(), 5), MMS_E_REFUSED);
    EXPECT_EQ(t.top->addCollection(&index, &t.memory, deeper, path.data(), 4), 0);  // beside "E", at level 5
    unsigned int nodes[5] = {}, levels = 0;
    // The text has six names and the address holds five. The walk stops with an error after
    // filling all five levels.
    EXPECT_EQ(t.top->cnvStrToFastAddr(nodes, &levels, 5, "A/B/C/D/E/X", 11), MMS_E_ARG);
    EXPECT_EQ(levels, 5u);
    // Gain becomes child 0 and pushes A to child 1. The first entry of path is still 0, so path no
    // longer leads to A from here on.
    t.addPrm({}, prm("Gain", MMS_TYPE_INT8));
    Parameter* clash = new Parameter(&status, "A", 1, MMS_TYPE_INT8, nullptr, nullptr, nullptr, nullptr, nullptr, 0,
                                     0, 1, 0);
    // Parameters and collections under one node share a single set of names, so a parameter "A"
    // collides with the collection "A". The tree did not take the object over, so the test
    // releases it.
    EXPECT_EQ(t.top->addPrm(&index, &t.memory, clash), MMS_E_EXISTS);
    clash->release();
    EXPECT_EQ(t.top->delPrm(), (kerr_t)0x8000000A);
    EXPECT_EQ(t.top->delCollection(), (kerr_t)0x8000000A);
    // Parameters come first: the collections moved up by one.
    bool isCollection = false;
    EXPECT_EQ(t.top->searchedChildNode(&isCollection, &index, 1u), 0);
    EXPECT_TRUE(isCollection);
    // index counts within the kind that was found: child 1 is the first collection, therefore 0.
    EXPECT_EQ(index, 0u);
}

TEST(CollectionAddress, EveryParameterRoundTripsThroughAllForms) {
    Tree t("Mixing");
    buildMixing(t);
    std::vector<std::vector<unsigned int>> parameters;
    std::vector<unsigned int> path;
    collectParameters(t.top, path, parameters);
    ASSERT_EQ(parameters.size(), 6u);
    for (const auto& nodes : parameters) {
        for (bool leading : {false, true}) {
            unsigned int size = 0;
            ASSERT_EQ(t.top->getStrAddrSize(&size, nodes.data(), (unsigned int)nodes.size(), 0, leading), 0);
            // The reported size leaves out the terminator, so the buffer needs one byte more.
            std::vector<char> text(size + 1, 0);
            ASSERT_EQ(t.top->cnvFastToStrAddr(text.data(), size + 1, nodes.data(), (unsigned int)nodes.size(), 0,
                                              leading),
                      0);
            EXPECT_EQ(strlen(text.data()), size);
            const char* relative = text.data();
            if (leading) {
                // With leading set the text starts with the root's name, "/Mixing/", which is 1 +
                // 6 + 1 = 8 characters. cnvStrToFastAddr is given the part behind it.
                ASSERT_EQ(std::string(text.data(), 8), "/Mixing/");
                relative += 8;
            }
            unsigned int back[5] = {}, levels = 0;
            ASSERT_EQ(t.top->cnvStrToFastAddr(back, &levels, 5, relative, (unsigned int)strlen(relative)), 0);
            EXPECT_EQ(std::vector<unsigned int>(back, back + levels), nodes) << text.data();
        }
        unsigned int scalar = 0, back[5] = {}, levels = 0;
        ASSERT_EQ(t.top->cnvFastToScalarAddr(&scalar, 0, nodes.data(), (unsigned int)nodes.size(), 0), 0);
        ASSERT_EQ(t.top->cnvScalarToFastAddr(back, &levels, 5, scalar, 0), 0);
        EXPECT_EQ(std::vector<unsigned int>(back, back + levels), nodes);
    }
    // Parameter indices: every element of every parameter; a write there tells
    // the ordered notifier the same index.
    struct Recorder : OrderedNotify::ISetOrderedNotify {
        std::vector<unsigned int> seen;
        // The recorder lives on the stack, so release must not delete it.
        kerr_t release() override { return 0; }
        kerr_t notify(unsigned int n) override {
            seen.push_back(n);
            return 0;
        }
    } recorder;
    SetOrderNotifyWrapper notifier;
    ASSERT_EQ(notifier.attach(&recorder), 0);
    // A notifier holds one receiver at a time, and a second attach fails even for the same object.
    EXPECT_EQ(notifier.attach(&recorder), MMS_E_GENERAL);
    DirtyFlagHolder holder(&t.list, 0, 0);
    // The indices run without gaps over 1 + 4 * 4 + 2 * 3 = 23 elements: Version, four values in
    // each InputChannel, three Levels in each Bus.
    for (unsigned int n = 0; n < t.prmIndices; ++n) {
        unsigned int nodes[5] = {}, channels[5] = {}, levels = 0;
        ASSERT_EQ(t.top->cnvPrmIndexToFastAddr(nodes, channels, &levels, 5, n, 0), 0) << n;
        T_FAST_ADDRESS a = {nodes, channels, levels};
        ASSERT_EQ(t.top->setPrm(nullptr, nullptr, KVariant(1u), a, 0, 0, 0, nullptr, t.data.data(), &holder, 0,
                                t.marks.data(), &notifier, nullptr, 0),
                  0x100);
        // Exactly one notification per write is expected; a missing or doubled one breaks the
        // count at the index that caused it.
        ASSERT_EQ(recorder.seen.size(), n + 1);
        EXPECT_EQ(recorder.seen.back(), n);
    }
    unsigned int nodes[5], channels[5], levels;
    // The count itself is the first index without an element. One below it is the last element,
    // Bus[1].Level[2].
    EXPECT_EQ(t.top->cnvPrmIndexToFastAddr(nodes, channels, &levels, 5, t.prmIndices, 0), MMS_E_NO_ITEM);
    ASSERT_EQ(t.top->cnvPrmIndexToFastAddr(nodes, channels, &levels, 5, t.prmIndices - 1, 0), 0);
    EXPECT_EQ(std::vector<unsigned int>(nodes, nodes + levels), (std::vector<unsigned int>{2, 0}));
    EXPECT_EQ(std::vector<unsigned int>(channels, channels + levels), (std::vector<unsigned int>{1, 2}));
}

class ChangeTracking : public ::testing::Test {
protected:
    // T, Ch[4] {P[6], Q}
    void SetUp() override {
        t.addPrm({}, prm("T", MMS_TYPE_UINT8));
        ch = t.addCollection({}, "Ch", 4);
        t.addPrm({ch}, prm("P", MMS_TYPE_UINT8, 6));
        t.addPrm({ch}, prm("Q", MMS_TYPE_UINT8));
        // Changes are tracked separately for 1 and 2. Dirty bits: 0 for the top, 1 for T, then
        // eight per Ch element from bit 2 on, namely a summary, six for P and one for Q.
        t.build({1, 2});
    }
    Tree t;
    unsigned int ch = 0;
};

TEST_F(ChangeTracking, AWriteMarksTheElementAndItsAncestors) {
    ASSERT_EQ(t.write({ch, 0}, {2, 3}, KVariant(9u), 2), 0x100);
    // Ch[2] begins at 2 + 2 * 8 = 18, its summary bit, and P[3] follows at 18 + 1 + 3 = 22.
    EXPECT_EQ(t.dirtyBitsSet(1), (std::vector<unsigned int>{0, 18, 22}));
    EXPECT_TRUE(t.dirtyBitsSet(2).empty());  // the writer itself
    EXPECT_EQ(t.marks[22], 2);
    KVariant v;
    // Reading with the last argument true clears the element's bit. No other bit under Ch[2] is
    // set, so the summaries 18 and 0 go as well.
    EXPECT_EQ(t.read({ch, 0}, {2, 3}, &v, true), 0x100);
    EXPECT_TRUE(t.dirtyBitsSet(1).empty());

    ASSERT_EQ(t.write({ch, 0}, {2, 3}, KVariant(10u)), 0x100);
    // Q of the same Ch element is bit 18 + 1 + 6 = 25. It keeps the summaries alive when P[3] is
    // read below.
    ASSERT_EQ(t.write({ch, 1}, {2, 0}, KVariant(1u)), 0x100);
    EXPECT_EQ(t.read({ch, 0}, {2, 3}, &v, true), 0x100);
    EXPECT_EQ(t.dirtyBitsSet(1), (std::vector<unsigned int>{0, 18, 25}));  // the sibling keeps them

    unsigned int changed = 0;
    T_FAST_ADDRESS top = t.at({}, {});
    // The empty address stands for the whole tree, so asking with reset clears all that was still
    // pending.
    EXPECT_EQ(t.top->isChanged(&changed, top, 0, true, t.dirty(1), 0), 0x100);
    EXPECT_EQ(changed, 1u);
    EXPECT_TRUE(t.dirtyBitsSet(1).empty());
    EXPECT_EQ(t.write({ch, 0}, {4, 0}, KVariant(1u)), MMS_E_ARG);  // element = array size
    EXPECT_TRUE(t.dirtyBitsSet(1).empty());
}

TEST_F(ChangeTracking, WalkReturnsEachChangeOnceInAddressOrder) {
    // The writes are deliberately out of address order, so the expected list proves that the walk
    // sorts by position and not by time.
    const std::vector<std::pair<std::vector<unsigned int>, std::vector<unsigned int>>> writes = {
        {{ch, 1}, {3, 0}}, {{0}, {0}}, {{ch, 0}, {1, 5}}, {{ch, 0}, {1, 0}}, {{ch, 0}, {3, 2}}};
    for (const auto& w : writes) ASSERT_EQ(t.write(w.first, w.second, KVariant(7u)), 0x100);
    std::vector<std::string> found;
    unsigned int nodes[5] = {}, channels[5] = {};
    // after points at nodes and channels, so copying a result into them moves the starting point.
    // Level 0 starts at the beginning of the tree.
    T_FAST_ADDRESS after = {nodes, channels, 0};
    for (;;) {
        unsigned int n[5] = {}, c[5] = {}, l = 0;
        kerr_t rc = t.top->getChangedPrmAddr(n, c, &l, 5, &after, 0, true, t.dirty(1), 0);
        ASSERT_GE(rc, 0);
        if (!(rc & MMS_FOUND)) break;
        std::string s;
        for (unsigned int k = 0; k < l; ++k) s += std::to_string(n[k]) + ":" + std::to_string(c[k]) + " ";
        found.push_back(s);
        memcpy(nodes, n, sizeof n);
        memcpy(channels, c, sizeof c);
        // The level is stored by value in after and has to be carried over on its own; T has one
        // level, the others two.
        after.level = l;
        // Five changes were made. The limit ends the loop if the walk should keep returning the
        // same address.
        ASSERT_LT(found.size(), 10u);
    }
    EXPECT_EQ(found, (std::vector<std::string>{"0:0 ", "1:1 0:0 ", "1:1 0:5 ", "1:3 0:2 ", "1:3 1:0 "}));
    EXPECT_FALSE(t.isDirty(0));
    EXPECT_TRUE(t.dirtyBitsSet(1).empty());
}

TEST_F(ChangeTracking, ElementsWithAClearSummaryBitAreNotVisited) {
    // A parameter bit below a clear summary bit is never looked at: the walk
    // costs what changed, not what the tree holds.
    CommonFunction::dirtyFlagController(t.dirty(1), 2 + 8 * 1 + 1, 1);  // Ch[1].P[0], summary clear
    // This write sets bits 0, 26 and 33. Ch[1] comes earlier and has bit 11 set, but its summary
    // bit 10 is clear, so the walk goes straight to Ch[3].
    ASSERT_EQ(t.write({ch, 1}, {3, 0}, KVariant(1u)), 0x100);
    unsigned int n[5] = {}, c[5] = {}, l = 0;
    T_FAST_ADDRESS start = {n, c, 0};
    kerr_t rc = t.top->getChangedPrmAddr(n, c, &l, 5, &start, 0, false, t.dirty(1), 0);
    ASSERT_TRUE(rc & MMS_FOUND);
    EXPECT_EQ(c[0], 3u);
}

TEST_F(ChangeTracking, BoxWritesPassOverMissingElements) {
    Tree b;
    unsigned int box = b.addCollection({}, "Box", 2);
    b.addPrm({box}, prm("V", MMS_TYPE_UINT8, 2));
    b.build();
    KVariantArray values(1, 1, 8);
    for (unsigned int i = 0; i < 8; ++i) values.setValue(i, KVariant(10u + i));
    // The box covers Box 0 to 3 and V 0 to 1, eight positions, while Box has two elements.
    // Positions 4 to 7 lead nowhere.
    unsigned int start[2] = {0, 0}, end[2] = {3, 1}, nodes[2] = {box, 0};
    T_FAST_ADDRESS a = {nodes, start, 2};
    unsigned int position = 0;
    DirtyFlagHolder holder(&b.list, 0, 0);
    kerr_t rc = b.top->setPrmArray(nullptr, &position, nullptr, values, a, end, 0, 0, 0, 0, nullptr, b.data.data(),
                                   &holder, 0, b.marks.data(), nullptr, nullptr, 0);
    EXPECT_EQ(rc, 0x100);
    // Missing elements use up their value and are counted, so the position reaches 8 though four
    // bytes were stored.
    EXPECT_EQ(position, 8u);
    EXPECT_EQ(std::vector<unsigned char>(b.data.begin(), b.data.end()), (std::vector<unsigned char>{10, 11, 12, 13}));

    KVariantArray back(1, 1, 4);
    unsigned int readEnd[2] = {1, 1}, readPosition = 0;
    rc = b.top->getPrmArray(&readPosition, &back, nullptr, a, readEnd, 0, true, b.data.data(), b.dirty(1), 0,
                            b.marks.data());
    EXPECT_EQ(rc, 0x100);
    EXPECT_EQ(readPosition, 4u);
    KVariant v;
    back.getValue(&v, 3);
    EXPECT_EQ(v.toUInt32(), 13u);
    // The box read was asked to reset, and clearing the elements clears their summaries too.
    EXPECT_TRUE(b.dirtyBitsSet(1).empty());
}

TEST_F(ChangeTracking, PluginsOnThePathRunInTheSecondPass) {
    // One plug-in answers that it handled the write, the other that it did not. Both are aimed at
    // Ch[0] as a node address, and a node takes one plug-in at a time.
    CountingPlugin handles(1), passes(0);
    unsigned int chNode[1] = {ch}, chChannel[1] = {0};
    T_FAST_ADDRESS chAddress = {chNode, chChannel, 1};
    ASSERT_EQ(t.top->appendPlugin(&handles, chAddress.addrVector, 1, 0, t.slots.data(), nullptr), 0);
    EXPECT_EQ(t.top->appendPlugin(&passes, chAddress.addrVector, 1, 0, t.slots.data(), nullptr), MMS_E_EXISTS);
    ASSERT_NE(handles.getCollWrapper(), nullptr);
    EXPECT_EQ(handles.getCollWrapper()->getCollection(), t.top->childCollection(ch));

    // First pass: stores, notes the plug-in, runs nothing.
    DirtyFlagHolder holder(&t.list, 0, 0);
    // Passing &seen makes the call a first pass, which reports through it that a plug-in lies on
    // the path. With null in its place the call is the second pass and runs the plug-in.
    int seen = 0;
    KVariant old;
    unsigned int nodes[2] = {ch, 0}, channels[2] = {2, 1};
    T_FAST_ADDRESS a = {nodes, channels, 2};
    ASSERT_EQ(t.top->setPrm(&seen, &old, KVariant(5u), a, 0, 0, 0, nullptr, t.data.data(), &holder, 0,
                            t.marks.data(), nullptr, t.slots.data(), 0),
              0x100);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(handles.runs, 0);
    // Second pass: the plug-in takes the write over.
    EXPECT_EQ(t.top->setPrm(nullptr, &old, KVariant(6u), a, 0, 0, 0, nullptr, t.data.data(), &holder, 0,
                            t.marks.data(), nullptr, t.slots.data(), 0),
              MMS_PLUGIN_HANDLED);
    EXPECT_EQ(handles.runs, 1);
    EXPECT_EQ(handles.lastElement, 2u);
    // Element and levels describe the node the plug-in sits on, Ch at level 1, and not the
    // two-level address of P that was written.
    EXPECT_EQ(handles.lastLevels, 1u);
    EXPECT_EQ(handles.lastValue.toUInt32(), 6u);
    // The previous value is the one from before both passes, 0, and not the 5 that the first pass
    // stored.
    EXPECT_EQ(handles.lastPrevious.toUInt32(), 0u);
    KVariant v;
    t.read({ch, 0}, {2, 1}, &v);
    EXPECT_EQ(v.toUInt32(), 5u);  // left as the plug-in left it
    ILinkPlugin* got = nullptr;
    EXPECT_EQ(t.top->getPlugin(&got, chAddress.addrVector, 1, 0, t.slots.data()), 0);
    EXPECT_EQ(got, &handles);
    EXPECT_EQ(t.top->removePlugin(chAddress.addrVector, 1, 0, t.slots.data()), 0);
    // Removing calls detached, which clears the wrapper, and frees the place for the other
    // plug-in.
    EXPECT_EQ(handles.getCollWrapper(), nullptr);
    EXPECT_EQ(t.top->appendPlugin(&passes, chAddress.addrVector, 1, 0, t.slots.data(), nullptr), 0);
    EXPECT_EQ(t.top->setPrm(nullptr, &old, KVariant(6u), a, 0, 0, 0, nullptr, t.data.data(), &holder, 0,
                            t.marks.data(), nullptr, t.slots.data(), 0),
              0x100);  // a plug-in answering 0 lets the write go on
    // The plug-ins are locals and end with this function, so the slot must let go of passes before
    // that.
    t.top->removePlugin(chAddress.addrVector, 1, 0, t.slots.data());
}
