// A small console root of every parameter type, its exports and hand-made
// dumps, for the tests of the data accessor, the filters and the plug-ins.
#ifndef MMS_TESTS_ACCESS_FIXTURE_H
#define MMS_TESTS_ACCESS_FIXTURE_H

#include <string.h>

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Collection.h"
#include "MMS/CollectionTagInfo.h"
#include "MMS/DataAccessor.h"
#include "MMS/IField.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"
#include "klib/KVariant.h"

namespace MMS {
namespace test {

// Children of the top collection.
const unsigned int kVersion = 0, kFlags = 1, kChannel = 2, kBus = 3;
// Children of Channel[4].
const unsigned int kGain = 0, kOn = 1, kMute = 2, kName = 3, kPan = 4, kLevel = 5, kDelay = 6;
// Children of Channel/Delay.
const unsigned int kTime = 0, kLink = 1;
// Children of Bus[2].
const unsigned int kSend = 0, kBusOn = 1, kMode = 2;

// <top> {Version u32, Flags bit[3], Channel[4] {Gain i16, On bit, Mute bit,
// Name string(8), Pan i8, Level float, Delay {Time u32, Link bit}},
// Bus[2] {Send u16[3], On bit, Mode u8}}, added through the two callbacks
// (parent address and levels first, as the roots and fields take them).
template <typename AddPrm, typename AddCollection>
void describeConsole(AddPrm addPrm, AddCollection addCollection) {
    KVariant minGain(-100), maxGain(100), zero(0), zeroU(0u), minPan(-63), maxPan(63), len8(8u), name("ch", 10),
        minLevel(-96.0f), maxLevel(10.0f), zeroF(0.0f), maxTime(1000u);
    // A parent is named by the child indices that lead to it from the top collection, so Delay is
    // {2, 6}. With 0 levels the parent is the top collection itself, and none only supplies an
    // address.
    const unsigned int none[1] = {0}, channel[1] = {kChannel}, delay[2] = {kChannel, kDelay}, bus[1] = {kBus};
    auto prm = [&](const unsigned int* parent, unsigned int levels, const char* n, unsigned int size,
                   unsigned int type, const KVariant* mn, const KVariant* mx, const KVariant* def) {
        // A refused parameter is reported by name, and the description goes on with the next one.
        EXPECT_EQ(addPrm(parent, levels, n, size, type, mn, mx, def), 0) << n;
    };
    prm(none, 0, "Version", 1, MMS_TYPE_UINT32, nullptr, nullptr, &zeroU);
    prm(none, 0, "Flags", 3, MMS_TYPE_BIT, nullptr, nullptr, &zeroU);
    // The order of the additions gives the child indices, and parameters and collections share one
    // numbering: Version 0, Flags 1, Channel 2, Bus 3. Moving a line means changing the constants
    // above. A collection also has to be added before its children, since their path leads through
    // it.
    EXPECT_EQ(addCollection(none, 0, "Channel", 4), 0);
    prm(channel, 1, "Gain", 1, MMS_TYPE_INT16, &minGain, &maxGain, &zero);
    prm(channel, 1, "On", 1, MMS_TYPE_BIT, nullptr, nullptr, &zeroU);
    prm(channel, 1, "Mute", 1, MMS_TYPE_BIT, nullptr, nullptr, &zeroU);
    prm(channel, 1, "Name", 1, MMS_TYPE_STRING, nullptr, &len8, &name);
    prm(channel, 1, "Pan", 1, MMS_TYPE_INT8, &minPan, &maxPan, &zero);
    prm(channel, 1, "Level", 1, MMS_TYPE_FLOAT, &minLevel, &maxLevel, &zeroF);
    // Six parameters come before it in Channel, which makes its index 6, the value of kDelay.
    EXPECT_EQ(addCollection(channel, 1, "Delay", 1), 0);
    prm(delay, 2, "Time", 1, MMS_TYPE_UINT32, nullptr, &maxTime, &zeroU);
    prm(delay, 2, "Link", 1, MMS_TYPE_BIT, nullptr, nullptr, &zeroU);
    EXPECT_EQ(addCollection(none, 0, "Bus", 2), 0);
    prm(bus, 1, "Send", 3, MMS_TYPE_UINT16, nullptr, nullptr, &zeroU);
    prm(bus, 1, "On", 1, MMS_TYPE_BIT, nullptr, nullptr, &zeroU);
    prm(bus, 1, "Mode", 1, MMS_TYPE_UINT8, nullptr, nullptr, &zeroU);
}

// Expects a root that was created with room for the console's nodes, as buildConsole does. With
// finish 0 the root is left unlinked and unfinished, for tests that do those steps themselves.
inline void addConsole(Root* r, unsigned char finish = 1) {
    unsigned int index = 0;
    describeConsole(
        [&](const unsigned int* parent, unsigned int levels, const char* n, unsigned int size, unsigned int type,
            const KVariant* mn, const KVariant* mx, const KVariant* def) {
            return r->addPrmFast(&index, parent, levels, n, size, type, mn, mx, def, nullptr, nullptr, nullptr, 0, 1,
                                 0);
        },
        [&](const unsigned int* parent, unsigned int levels, const char* n, unsigned int size) {
            return r->addCollectionFast(&index, parent, levels, n, size);
        });
    r->setDescName("mms_Console");
    r->setDescVersion("01.00.00");
    if (finish) {
        EXPECT_EQ(r->linkBuild(1), 0);
        EXPECT_EQ(r->finishBuild(1), 0);
    }
}

// The same root in a field that is being built (linkBuild and finishBuild
// are the caller's).
inline void addConsole(IField& field, const char* root) {
    unsigned int index = 0;
    // The 4 collections are the top one, Channel, Delay and Bus, and the 13 parameters are two at
    // the top, six in Channel, two in Delay and three in Bus. Adding a node to describeConsole
    // means raising these counts here and in buildConsole.
    ASSERT_EQ(field.createRoot(root, root, 4, 13, 64), 0);
    describeConsole(
        [&](const unsigned int* parent, unsigned int levels, const char* n, unsigned int size, unsigned int type,
            const KVariant* mn, const KVariant* mx, const KVariant* def) {
            return field.addPrmFast(&index, root, parent, levels, n, size, type, mn, mx, def, nullptr, nullptr,
                                    nullptr, 0, 1, 0);
        },
        [&](const unsigned int* parent, unsigned int levels, const char* n, unsigned int size) {
            return field.addCollectionFast(&index, root, parent, levels, n, size);
        });
    field.setDescName(root, "mms_Console");
    field.setDescVersion(root, "01.00.00");
}

// Returns null when the list has no root of that name after the append. EXPECT is used because
// ASSERT needs a function that returns void.
inline Root* buildConsole(RootList& list, const char* name, unsigned char finish = 1) {
    EXPECT_EQ(list.append(name, name, 4, 13, 64), 0);
    Root* r = list.get(name);
    if (r) addConsole(r, finish);
    return r;
}

inline kerr_t put(Root* r, std::vector<unsigned int> nodes, std::vector<unsigned int> channels, const KVariant& v,
                  unsigned char writerMark = 7) {
    // Missing array indices are filled up with 0, so there is one for each level: nodes {kChannel,
    // kGain} with channels {2} address channel 2, element 0. Surplus indices are cut off. The
    // vectors are passed by value, so the caller's own stay as they were.
    channels.resize(nodes.size(), 0);
    return r->setPrmFast(v, nodes.data(), channels.data(), (unsigned int)nodes.size(), writerMark, 0, 0, 0, 0,
                         nullptr, 0);
}

inline KVariant get(Root* r, std::vector<unsigned int> nodes, std::vector<unsigned int> channels) {
    channels.resize(nodes.size(), 0);
    KVariant v;
    // The status is ignored, so a failed read shows only in the value returned.
    r->getPrmFast(&v, nullptr, nodes.data(), channels.data(), (unsigned int)nodes.size(), 0, 0);
    return v;
}

inline kerr_t put(IField& field, const char* root, std::vector<unsigned int> nodes,
                  std::vector<unsigned int> channels, const KVariant& v, unsigned char writerMark = 7) {
    channels.resize(nodes.size(), 0);
    return field.setPrmFast(v, root, nodes.data(), channels.data(), (unsigned int)nodes.size(), writerMark, 0, 0, 0,
                            0, nullptr);
}

inline KVariant get(IField& field, const char* root, std::vector<unsigned int> nodes,
                    std::vector<unsigned int> channels) {
    channels.resize(nodes.size(), 0);
    KVariant v;
    field.getPrmFast(&v, nullptr, root, nodes.data(), channels.data(), (unsigned int)nodes.size(), 0, 0);
    return v;
}

// Distinct values everywhere, so that a misplaced read shows.
template <typename Put>
void fillConsoleWith(Put put) {
    // Four different bytes, so that a read in the wrong byte order gives 0x04030201 and is
    // noticed.
    put({kVersion}, {0}, KVariant(0x01020304u));
    // Only the middle flag is written; its neighbours keep the default 0, which exposes a bit read
    // one place off.
    put({kFlags}, {1}, KVariant(1u));
    for (unsigned int ch = 0; ch < 4; ++ch) {
        // Gives -20, -9, 2 and 13: both signs occur, and all lie within -100 to 100.
        put({kChannel, kGain}, {ch}, KVariant(int(ch) * 11 - 20));
        put({kChannel, kOn}, {ch}, KVariant(ch & 1u));
        // On runs 0, 1, 0, 1 and Mute 0, 0, 1, 1, so the pair of bits is different in every
        // channel.
        put({kChannel, kMute}, {ch}, KVariant((ch >> 1) & 1u));
        put({kChannel, kName}, {ch}, KVariant(("name" + std::to_string(ch)).c_str(), 10));
        put({kChannel, kPan}, {ch}, KVariant(int(ch) * 10 - 15));
        // Gives -6, -3.5, -1 and 1.5, which a float holds exactly, so tests can compare for
        // equality.
        put({kChannel, kLevel}, {ch}, KVariant(float(ch) * 2.5f - 6.0f));
        // Gives 5, 105, 205 and 305, below the maximum of 1000.
        put({kChannel, kDelay, kTime}, {ch}, KVariant(ch * 100u + 5u));
        put({kChannel, kDelay, kLink}, {ch}, KVariant(ch == 2 ? 1u : 0u));
    }
    for (unsigned int b = 0; b < 2; ++b) {
        // Bus 1, element 2 gets 1 * 1000 + 2 * 10 + 1 = 1021. The six values all differ, and those
        // of bus 1 need both bytes of the uint16.
        for (unsigned int s = 0; s < 3; ++s) put({kBus, kSend}, {b, s}, KVariant(b * 1000u + s * 10u + 1u));
        put({kBus, kBusOn}, {b}, KVariant(b));
        // 200 and 201 are above 127, so reading the byte as signed would give a negative number.
        put({kBus, kMode}, {b}, KVariant(200u + b));
    }
}

// The result of put is dropped by fillConsoleWith, so a refused write raises no failure here and
// shows only when the value is read back.
inline void fillConsole(Root* r) {
    fillConsoleWith([&](std::vector<unsigned int> n, std::vector<unsigned int> c, const KVariant& v) {
        return put(r, n, c, v);
    });
}

inline void fillConsole(IField& field, const char* root) {
    fillConsoleWith([&](std::vector<unsigned int> n, std::vector<unsigned int> c, const KVariant& v) {
        return put(field, root, n, c, v);
    });
}

// The whole root exported in the byte order.
inline std::vector<unsigned char> exportRoot(Root* r, unsigned char byteOrder = MMS_BYTE_ORDER_NATIVE) {
    unsigned int none[1] = {0}, size = 0, written = 0;
    // The size is asked for first and the buffer made to fit; the export must then fill it
    // exactly. Its status may be positive, since only negative values are errors.
    EXPECT_EQ(r->getExportDataSizeFast(&size, none, 0, 0), 0);
    std::vector<unsigned char> out(size);
    EXPECT_GE(r->exportDataFast(out.data(), &written, nullptr, size, none, none, 0, 0, 0, 0, byteOrder, 0), 0);
    EXPECT_EQ(written, size);
    return out;
}

// The data area of the first root of an export or a dump.
inline unsigned char* dataArea(std::vector<unsigned char>& bytes) {
    // The result points into bytes, so the vector must not be resized or destroyed while the
    // pointer is in use.
    unsigned char* area = nullptr;
    T_COLLECTION_TAG tag;
    EXPECT_EQ(DataAccessor::getPrmArea(&area, &tag, bytes.data(), (unsigned int)bytes.size(), nullptr), 0);
    return area;
}

// The export of a root that holds only a uint16 parameter "Level" of the
// given elements: no bit, and a structure unlike the console's.
inline void exportLevelRoot(std::vector<unsigned char>* out, const char* name, unsigned int elements) {
    kerr_t status = 1;
    RootList list(&status, nullptr, nullptr, nullptr);
    // ASSERT leaves the function at once, which needs a void return type; that is why the export
    // comes back through out.
    ASSERT_EQ(list.append(name, name, 1, 1, 0), 0);
    Root* r = list.get(name);
    unsigned int index = 0, none[1] = {0};
    KVariant zero(0u);
    ASSERT_EQ(r->addPrmFast(&index, none, 0, "Level", elements, MMS_TYPE_UINT16, nullptr, nullptr, &zero, nullptr,
                            nullptr, nullptr, 0, 1, 0),
              0);
    ASSERT_EQ(r->finishBuild(1), 0);
    *out = exportRoot(r);
}

inline void storeU32(std::vector<unsigned char>& out, size_t at, uint32_t v, bool big) {
    // Shifts make the result independent of the host's own byte order: 0x01020304 is stored as 01
    // 02 03 04 when big, else as 04 03 02 01. The vector must already reach to at + 4.
    for (int i = 0; i < 4; ++i) out[at + i] = (unsigned char)(big ? v >> (24 - 8 * i) : v >> (8 * i));
}

// A field dump of the named root exports, numbers in the order named.
inline std::vector<unsigned char> makeDump(const std::vector<std::pair<std::string, std::vector<unsigned char>>>& roots,
                                           bool big = false) {
    // The file header takes 48 bytes: a mark, its own length in byte 3, the byte order name from
    // byte 4 and the number of roots at 44. Each root then adds a 32-byte header and its export,
    // so one root of 100 bytes gives 48 + 32 + 100 = 180. The big flag covers only the numbers
    // written here; the exports are copied as they are and should have been made in the same
    // order.
    std::vector<unsigned char> out(48, 0);
    memcpy(out.data(), "MDF", 3);
    out[3] = 48;
    memcpy(out.data() + 4, big ? "BIG" : "LIT", 4);
    storeU32(out, 44, (uint32_t)roots.size(), big);
    for (const auto& root : roots) {
        // Kept as an offset and not as a pointer, because the resize may move the storage.
        const size_t at = out.size();
        out.resize(at + 32 + root.second.size(), 0);
        memcpy(out.data() + at, "MDR", 3);
        out[at + 3] = 32;
        // The name field has 24 bytes, up to the size at 28. A shorter name is followed by zeros
        // from the resize, while one of 24 characters or more fills the field without a NUL.
        memcpy(out.data() + at + 4, root.first.c_str(), root.first.size() < 24 ? root.first.size() : 24);
        storeU32(out, at + 28, (uint32_t)root.second.size(), big);
        if (!root.second.empty()) memcpy(out.data() + at + 32, root.second.data(), root.second.size());
    }
    return out;
}

// The two vectors run in parallel: for each level one child index and one array index.
struct Element {
    std::vector<unsigned int> nodes, channels;
};

// Every parameter element below a collection, each with the array indices
// of every collection on its way.
inline void collectElements(const Collection* c, Element at, std::vector<Element>& out) {
    // Parameters and collections share the child numbering, so each index is looked up as both;
    // when there is no parameter, the child is taken as a collection.
    for (unsigned int child = 0; child < c->parameterCount() + c->collectionCount(); ++child) {
        const Parameter* p = c->childParameter(child);
        const Collection* sub = c->childCollection(child);
        unsigned int elements = p ? p->arraySize() : sub->arraySize();
        for (unsigned int e = 0; e < elements; ++e) {
            // Each element starts from its own copy of the path, so sibling branches do not
            // disturb each other. The Time of channel 2 ends up as nodes {2, 6, 0} with channels
            // {2, 0, 0}. For the whole console this gives 4 elements at the top, 4 * 8 in the
            // channels and 2 * 5 in the buses, 46 in all.
            Element next = at;
            next.nodes.push_back(child);
            next.channels.push_back(e);
            if (p) out.push_back(next);
            else collectElements(sub, next, out);
        }
    }
}

// The same through a field's node queries.
inline void collectElements(IField& field, const char* root, Element at, std::vector<Element>& out) {
    unsigned int children = 0;
    // A failed query ends this branch quietly, so a wrong root name gives an empty list and no
    // test failure. An empty path asks for the children of the top collection.
    if (field.getNumOfChildNodesFast(&children, root, at.nodes.data(), (unsigned int)at.nodes.size()) < 0) return;
    for (unsigned int child = 0; child < children; ++child) {
        Element next = at;
        next.nodes.push_back(child);
        const unsigned int levels = (unsigned int)next.nodes.size();
        unsigned char category = 0;
        // Starting from 0 means that a node whose size query fills in nothing contributes no
        // elements.
        unsigned int elements = 0;
        field.getNodeCategoryFast(&category, root, next.nodes.data(), levels);
        field.getNodeArraySizeFast(&elements, root, next.nodes.data(), levels);
        // Only the last array index changes between the elements of a child, so one slot is added
        // here and overwritten in the loop.
        next.channels.push_back(0);
        for (unsigned int e = 0; e < elements; ++e) {
            next.channels.back() = e;
            if (category == 1) out.push_back(next);
            else collectElements(field, root, next, out);
        }
    }
}

inline std::vector<Element> elementsOf(IField& field, const char* root) {
    std::vector<Element> out;
    collectElements(field, root, Element{}, out);
    return out;
}

inline std::vector<Element> elementsOf(Root* r) {
    std::vector<Element> out;
    // The empty Element stands for the top collection, which has no index of its own in the paths.
    collectElements(r->getTopCollection(), Element{}, out);
    return out;
}

// Numbers of any integer kind compare by value; everything else as KVariant does.
inline bool sameValue(const KVariant& a, const KVariant& b) {
    // Types 0 and 1 are the signed and unsigned integers, so KVariant(5) and KVariant(5u) are the
    // same here. An integer and a real are never the same, even with equal numbers.
    bool ia = a.getType() == 0 || a.getType() == 1, ib = b.getType() == 0 || b.getType() == 1;
    if (ia && ib) return a.toUInt32() == b.toUInt32();
    return a.getType() == b.getType() && a == b;
}

}  // namespace test
}  // namespace MMS

#endif
