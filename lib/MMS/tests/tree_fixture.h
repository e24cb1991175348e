// A root's areas assembled by hand around a tree of heap nodes, so that the
// collection and parameter walks can be tested below the root.
#ifndef MMS_TESTS_TREE_FIXTURE_H
#define MMS_TESTS_TREE_FIXTURE_H

#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Collection.h"
#include "MMS/CollectionTagInfo.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/TaskItemList.h"

namespace MMS {
namespace test {

// One parameter described as data. A KVariant left in its default state stands for a value the
// parameter does not have, and addPrm passes it on as a null pointer.
struct PrmSpec {
    const char* name;
    unsigned int type;
    unsigned int arraySize;
    KVariant min, max, def, step, nominal;
};

// An unset value, for the limits a parameter does not have.
inline const KVariant none{};

// Shortcut for the common case: minimum, step and nominal stay unset, and so do maximum and
// default unless given.
inline PrmSpec prm(const char* name, unsigned int type, unsigned int arraySize = 1, KVariant max = KVariant(),
                   KVariant def = KVariant()) {
    return PrmSpec{name, type, arraySize, KVariant(), max, def, KVariant(), KVariant()};
}

// Stands in for a root. Add all collections and parameters first, then call build once, and only
// then write, read, export or import, because build sizes the buffers from the finished tree.
class Tree {
public:
    explicit Tree(const char* topName = "Top") {
        kerr_t status = 1;
        // Status starts at 1 so that a constructor that never sets it fails the check below.
        top = new Collection(&status, topName, 1);
        EXPECT_EQ(status, 0);
    }
    ~Tree() {
        // The list and the tag info give back their areas through the same memory object that
        // build passed to them. It is a member, so it still exists while this body runs.
        list.clear(&memory);
        tagInfo.destroy(&memory);
        top->release(&memory);
    }

    // Adds a collection below the collection at the address; returns its child number.
    unsigned int addCollection(std::vector<unsigned int> parent, const char* name, unsigned int arraySize) {
        kerr_t status = 1;
        Collection* c = new Collection(&status, name, arraySize);
        EXPECT_EQ(status, 0);
        unsigned int index = 0;
        EXPECT_EQ(top->addCollection(&index, &memory, c, parent.data(), (unsigned int)parent.size()), 0);
        return index;
    }
    unsigned int addPrm(std::vector<unsigned int> parent, const PrmSpec& s) {
        kerr_t status = 1;
        // Turns an unset value into a null pointer. The pointers lead into s, which outlives the
        // constructor call they are used in.
        auto ptr = [](const KVariant& v) { return v.isValid() ? &v : nullptr; };
        Parameter* p = new Parameter(&status, s.name, s.arraySize, s.type, ptr(s.min), ptr(s.max), ptr(s.def),
                                     ptr(s.step), ptr(s.nominal), 0, 0, 1, 0);
        EXPECT_EQ(status, 0);
        unsigned int index = 0;
        kerr_t rc = top->addPrm(&index, &memory, p, parent.data(), (unsigned int)parent.size());
        EXPECT_EQ(rc, 0) << s.name;
        // The tree takes over the parameter only on success; after a refusal it still belongs to
        // this method and has to be released here.
        if (rc < 0) p->release();
        return index;
    }

    // Places the tree and allocates the areas with one subscriber per id.
    void build(std::vector<unsigned int> subscribers = {1}) {
        // Fills in the sizes that the allocations below depend on, with all starting offsets at 0.
        // The ASSERT macros return from the method on failure, which is why build returns void.
        ASSERT_EQ(top->setMemAddrInfo(&dataSize, &dirtyBits, &importBits, &prmIndices, &tagSize, &definitions, 0, 0, 0,
                                      0, 0, 0),
                  0);
        unsigned int collections = 0;
        top->getCollNodeNum(&collections, nullptr, 0, true);
        data.assign(dataSize, 0);
        // One byte per dirty bit, unlike the subscribers' flags, whose size mmsLinkDirtyMemorySize
        // works out from the bit count.
        marks.assign(dirtyBits, 0);
        tags.assign(tagSize, 0);
        slots.assign(collections, ProcessOption{nullptr});
        // The tag buffer goes through setImportTags before restore is given it, so keep this
        // order.
        ASSERT_EQ(top->setImportTags(tags.data(), 0), 0);
        ASSERT_EQ(tagInfo.restore(&memory, tags.data(), tagSize), 0);
        ASSERT_EQ(list.createMemoryArea(&memory), 0);
        // Both flag sizes are set before the first subscriber is appended.
        ASSERT_EQ(list.setDirtySize(mmsLinkDirtyMemorySize(dirtyBits)), 0);
        ASSERT_EQ(list.setImportFlagSize(mmsLinkDirtyMemorySize(importBits)), 0);
        // The default subscriber 1 matches the default id in read, dirty, isDirty and
        // dirtyBitsSet. A test that uses other ids has to list them in build.
        for (unsigned int id : subscribers) ASSERT_EQ(list.append(&memory, 0, id, 1), 0);
    }
    // A copy would release the same top collection a second time.
    Tree(const Tree&) = delete;
    Tree& operator=(const Tree&) = delete;

    // The returned address points into the members addr and ch, so it holds only until the next
    // call of at. Missing channels become 0: nodes {1, 0} with channels {2} give channels {2, 0}.
    T_FAST_ADDRESS at(const std::vector<unsigned int>& nodes, const std::vector<unsigned int>& channels) {
        addr = nodes;
        ch = channels;
        ch.resize(nodes.size(), 0);
        return T_FAST_ADDRESS{addr.data(), ch.data(), (unsigned int)addr.size()};
    }

    // The old value and the plugin output are dropped; a test sees the effect through the result,
    // read and the dirty flags.
    kerr_t write(const std::vector<unsigned int>& nodes, const std::vector<unsigned int>& channels,
                 const KVariant& value, unsigned int writer = 0, unsigned short options = 0) {
        DirtyFlagHolder holder(&list, 0, writer);
        int plugin = 0;
        KVariant old;
        return top->setPrm(&plugin, &old, value, at(nodes, channels), 0, (unsigned char)writer, options, nullptr,
                           data.data(), &holder, 0, marks.data(), nullptr, slots.data(), 0);
    }
    // The reader's id selects whose dirty memory is passed along, so each subscriber can be
    // checked separately.
    kerr_t read(const std::vector<unsigned int>& nodes, const std::vector<unsigned int>& channels, KVariant* out,
                bool clear = false, unsigned int reader = 1) {
        return top->getPrm(out, nullptr, at(nodes, channels), 0, clear, data.data(), list.getTaskDirtyMem(reader), 0,
                           marks.data());
    }
    unsigned char* dirty(unsigned int id = 1) { return list.getTaskDirtyMem(id); }
    bool isDirty(unsigned int bit, unsigned int id = 1) { return CommonFunction::isDirty(dirty(id), bit) != 0; }
    // Returns the set bits in ascending order, so a test can compare them with a plain list.
    std::vector<unsigned int> dirtyBitsSet(unsigned int id = 1) {
        std::vector<unsigned int> bits;
        for (unsigned int b = 0; b < dirtyBits; ++b)
            if (isDirty(b, id)) bits.push_back(b);
        return bits;
    }

    // An export of the collection element at the address in the byte order.
    std::vector<unsigned char> exportAt(const std::vector<unsigned int>& nodes,
                                        const std::vector<unsigned int>& channels, unsigned char byteOrder,
                                        bool whole = false) {
        T_FAST_ADDRESS a = at(nodes, channels);
        unsigned int size = 0;
        EXPECT_EQ(top->getExportDataSize(&size, a, 0, whole), 0);
        // The filler 0xEE makes bytes that the export did not write stand out, where zeros could
        // pass for real values.
        std::vector<unsigned char> out(MMS_EXPORT_HEADER_SIZE + size, 0xEE);
        unsigned int tagBytes = 0, dataBytes = 0;
        // The payload is written behind the space for the header. The header comes last, in
        // getExportTagInfo, because it needs the tag and data byte counts found here.
        kerr_t rc = top->exportData(out.data() + MMS_EXPORT_HEADER_SIZE, &tagBytes, &dataBytes, nullptr, size, a, 0,
                                    whole, false, false, byteOrder, data.data(), nullptr, 0, nullptr, nullptr, 0,
                                    marks.data(), tags.data());
        // Only a negative status is a failure; a positive one is accepted.
        EXPECT_GE(rc, 0);
        EXPECT_EQ(tagBytes + dataBytes, size);
        EXPECT_GE(tagInfo.getExportTagInfo(out.data(), tagBytes, dataBytes, byteOrder), 0);
        return out;
    }

    // Imports an export (converted in place) at the address, as a root does.
    kerr_t importAt(std::vector<unsigned char> exported, const std::vector<unsigned int>& nodes,
                    const std::vector<unsigned int>& channels, const unsigned char* filter = nullptr,
                    unsigned char writer = 0x33) {
        // The export arrives by value, so the conversion in place changes this copy and the caller
        // can import the same bytes again.
        unsigned char same = 0, conversion = 0;
        unsigned char* inTags = nullptr;
        unsigned char* inValues = nullptr;
        unsigned int tagBytes = 0, valueBytes = 0;
        kerr_t rc = tagInfo.readImportData(&same, &inTags, &tagBytes, &inValues, &valueBytes, &conversion,
                                           exported.data(), (unsigned int)exported.size());
        // A refused header is handed back as a plain result, without a failed check, so that tests
        // can expect it.
        if (rc < 0) return rc;
        // Has to run before importData, which receives the tags and values as this step leaves
        // them.
        rc = tagInfo.endianCnvOfImportData(inTags, tagBytes, inValues, valueBytes, conversion);
        if (rc < 0) return rc;
        DirtyFlagHolder holder(&list, 0, 0);
        return top->importData(same != 0, at(nodes, channels), 0, writer, inTags, tagBytes, inValues, valueBytes,
                               nullptr, data.data(), filter, &holder, 0, 0, marks.data(), tags.data());
    }

    // Used for every allocation and release the tree makes, including those of the list and the
    // tag info.
    SharedMemWrapper memory;
    Collection* top = nullptr;
    TaskItemList list;
    CollectionTagInfo tagInfo;
    std::vector<unsigned char> data, marks, tags;
    std::vector<ProcessOption> slots;
    unsigned int dataSize = 0, dirtyBits = 0, importBits = 0, prmIndices = 0, tagSize = 0, definitions = 0;
    // Storage behind the address that at returns.
    std::vector<unsigned int> addr, ch;
};

}  // namespace test
}  // namespace MMS

#endif
