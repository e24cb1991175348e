// Export data imported into a fixed collection tree: the header, byte-order
// conversion and tag matching must never read or write outside the sizes
// given, and never hang, whatever the data says.
#include <stdint.h>
#include <string.h>

#include <vector>

#include "MMS/Collection.h"
#include "MMS/CollectionTagInfo.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/TaskItemList.h"

using namespace MMS;

namespace {

// The constructor depends on its order: nodes first, then the sizes, then the buffers and the task
// list made from those sizes. memory is declared first, so it outlives the other members.
struct FixedTree {
    SharedMemWrapper memory;
    Collection* top = nullptr;
    TaskItemList list;
    CollectionTagInfo tagInfo;
    std::vector<unsigned char> data, marks, tags;
    unsigned int dataSize = 0, dirtyBits = 0, importBits = 0, prmIndices = 0, tagSize = 0, definitions = 0;
    unsigned int channel = 0;

    // parent is the path of collection indices below top; an empty one adds to top itself. p is
    // released here when its construction or the adding fails.
    void addPrm(std::vector<unsigned int> parent, const char* name, unsigned int type, unsigned int arraySize,
                const KVariant* max = nullptr, const KVariant* def = nullptr) {
        kerr_t status = 0;
        Parameter* p = new Parameter(&status, name, arraySize, type, nullptr, max, def, nullptr, nullptr, 0, 0, 1, 0);
        unsigned int index = 0;
        if (status < 0 || top->addPrm(&index, &memory, p, parent.data(), (unsigned int)parent.size()) < 0) p->release();
    }
    unsigned int addCollection(std::vector<unsigned int> parent, const char* name, unsigned int arraySize) {
        kerr_t status = 0;
        Collection* c = new Collection(&status, name, arraySize);
        unsigned int index = 0;
        if (status < 0 || top->addCollection(&index, &memory, c, parent.data(), (unsigned int)parent.size()) < 0) {
            c->release();
            return 0;
        }
        return index;
    }

    FixedTree() {
        kerr_t status = 0;
        top = new Collection(&status, "Fuzz", 1);
        KVariant max200(200u), max1000(1000u), len8(8u), def3(3);
        addPrm({}, "Keep", MMS_TYPE_UINT8, 1, &max200);
        addPrm({}, "Flags", MMS_TYPE_BIT, 5);
        addPrm({}, "Gain", MMS_TYPE_INT16, 2);
        addPrm({}, "Widen", MMS_TYPE_UINT16, 6, &max1000);
        addPrm({}, "Ratio", MMS_TYPE_FLOAT, 1);
        addPrm({}, "Name", MMS_TYPE_STRING, 2, &len8);
        channel = addCollection({}, "Ch", 4);
        addPrm({channel}, "On", MMS_TYPE_BIT, 3);
        addPrm({channel}, "Level", MMS_TYPE_INT32, 1, nullptr, &def3);
        unsigned int sub = addCollection({channel}, "Sub", 2);
        addPrm({channel, sub}, "Time", MMS_TYPE_UINT32, 2);
        // Runs after the last node is added, because the sizes it fills in must cover the whole
        // tree; the buffers below are allocated from them.
        top->setMemAddrInfo(&dataSize, &dirtyBits, &importBits, &prmIndices, &tagSize, &definitions, 0, 0, 0, 0, 0, 0);
        top->getCollNodeNum(nullptr, nullptr, 0, true);
        data.assign(dataSize, 0);
        marks.assign(dirtyBits, 0);
        tags.assign(tagSize, 0);
        // tags must have its size before setImportTags gets it, and tagInfo is restored from the
        // same buffer afterwards.
        top->setImportTags(tags.data(), 0);
        tagInfo.restore(&memory, tags.data(), tagSize);
        list.createMemoryArea(&memory);
        // Both sizes are set before the task is appended, converted from flag counts by
        // mmsLinkDirtyMemorySize.
        list.setDirtySize(mmsLinkDirtyMemorySize(dirtyBits));
        list.setImportFlagSize(mmsLinkDirtyMemorySize(importBits));
        list.append(&memory, 0, 1, 1);
    }
    ~FixedTree() {
        // The list and tagInfo are cleared ahead of the tree. memory is a member and still exists
        // while this body runs.
        list.clear(&memory);
        tagInfo.destroy(&memory);
        top->release(&memory);
    }
};

// The tree is built at the first call and shared by later ones, so values and marks left by one
// input are the starting state of the next. What an input does can therefore depend on those run
// before it.
FixedTree& tree() {
    static FixedTree t;
    return t;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size) {
    if (size < 1 || size > (1u << 20)) return 0;
    FixedTree& t = tree();
    // Byte 0 picks the target: the top, or an element of Ch (with a filter when odd).
    unsigned char select = bytes[0];
    std::vector<unsigned char> exported(bytes + 1, bytes + size);  // imports convert in place
    unsigned char same = 0, conversion = 0;
    unsigned char* inTags = nullptr;
    unsigned char* inValues = nullptr;
    unsigned int tagBytes = 0, valueBytes = 0;
    // Refused data ends the run, since the steps below need the tag and value ranges that this
    // call fills in.
    if (t.tagInfo.readImportData(&same, &inTags, &tagBytes, &inValues, &valueBytes, &conversion, exported.data(),
                                 (unsigned int)exported.size()) < 0)
        return 0;
    // Has to come before importData, which is handed the same ranges after their conversion.
    if (t.tagInfo.endianCnvOfImportData(inTags, tagBytes, inValues, valueBytes, conversion) < 0) return 0;
    std::vector<unsigned char> filter(t.dataSize, 0);
    // One filter byte is set and the others stay 0; the remainder keeps its position inside the
    // data area.
    if (select & 1) filter[select % t.dataSize] = 0xFF;
    // A select of 0x80 gives 64 % 5 = 4, one past the last element of Ch, while 0x89 gives 68 % 5
    // = 3 with the filter on. Without bit 7 the address has depth 0 and means the top.
    unsigned int nodes[1] = {t.channel}, channels[1] = {(select >> 1) % 5u};  // 4 is outside the array
    T_FAST_ADDRESS address = {nodes, channels, (select & 0x80) ? 1u : 0u};
    DirtyFlagHolder holder(&t.list, 0, 0);
    t.top->importData(same != 0, address, 0, select, inTags, tagBytes, inValues, valueBytes, nullptr, t.data.data(),
                      (select & 1) ? filter.data() : nullptr, &holder, 0, 0, t.marks.data(), t.tags.data());
    // What was imported exports again within its sizes.
    std::vector<unsigned char> out(t.tagSize + t.dataSize);
    unsigned int outTags = 0, outData = 0;
    // Depth 0 exports from the top, also when the import went to one element of Ch.
    T_FAST_ADDRESS whole = {nodes, channels, 0};
    // Bit 1 of select chooses the byte order and is also part of the channel index above. The
    // result is not examined; the call matters for the reads and writes it makes.
    t.top->exportData(out.data(), &outTags, &outData, nullptr, (unsigned int)out.size(), whole, 0, false, true, true,
                      (select & 2) ? MMS_BYTE_ORDER_BIG : MMS_BYTE_ORDER_NATIVE, t.data.data(),
                      t.list.getTaskDirtyMem(1), 0, t.list.getTaskImportSearcherMem(1),
                      t.list.getTaskImportFlagMem(1), 0, t.marks.data(), t.tags.data());
    return 0;
}
