// Store utilities, node item lists and change tracking per subscriber.
#include <string.h>
#include <unistd.h>

#include <vector>

#include <gtest/gtest.h>

#include "MMS/CommonFunction.h"
#include "MMS/MMSFile.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "MMS/MutexLock.h"
#include "MMS/NodeItemList.h"
#include "MMS/StringConverter.h"
#include "MMS/StringMemoryFactory.h"
#include "MMS/TaskItemList.h"

using namespace MMS;

namespace {

// Shared memory as one arena: every block is carved out of it, so the whole
// arena can be copied elsewhere as a position-independent image.
class ArenaMemory : public ISharedMemory {
public:
    // The vector gets its full size here and never grows, so block pointers stay valid as long as
    // the arena lives.
    explicit ArenaMemory(size_t size) : m_Bytes(size, 0) {}
    void* malloc(unsigned int size) override {
        // Rounds up to the next multiple of 8: with 13 bytes used the block starts at 16. A block
        // that does not fit returns null and leaves m_Used as it was.
        size_t aligned = (m_Used + 7) & ~size_t(7);
        if (aligned + size > m_Bytes.size()) return nullptr;
        m_Used = aligned + size;
        return m_Bytes.data() + aligned;
    }
    // Blocks are not reused, so each offset from base() stays fixed until the image is copied.
    void free(void*) override {}
    unsigned char* base() { return m_Bytes.data(); }
    // Includes the padding between blocks; copying this many bytes from base() takes in every
    // block.
    size_t used() const { return m_Used; }

private:
    std::vector<unsigned char> m_Bytes;
    // Offset of the first byte not yet handed out.
    size_t m_Used = 0;
};

}  // namespace

TEST(StoreFlags, SingleBitsCountFromTheMostSignificantBit) {
    unsigned char bits[2] = {0, 0};
    // Bit 9 lies in byte 9 / 8 = 1, and 9 % 8 = 1 counts from the top, so the mask is 0x80 >> 1 =
    // 0x40.
    EXPECT_EQ(CommonFunction::dirtyFlagController(bits, 9, 1), 0x100);
    EXPECT_EQ(bits[1], 0x40);
    // Setting reports 0x100 even when the bit is already set. Clearing differs: it reports 0x100
    // only if the bit was set, and 0 the second time.
    EXPECT_EQ(CommonFunction::dirtyFlagController(bits, 9, 1), 0x100);
    EXPECT_EQ(CommonFunction::isDirty(bits, 9), 1);
    EXPECT_EQ(CommonFunction::dirtyFlagController(bits, 9, 0), 0x100);
    EXPECT_EQ(CommonFunction::dirtyFlagController(bits, 9, 0), 0);
    EXPECT_EQ(bits[1], 0x00);
    // A null area is accepted: nothing is written, and every flag in it reads as clear.
    EXPECT_EQ(CommonFunction::dirtyFlagController(nullptr, 1, 1), 0);
    EXPECT_EQ(CommonFunction::isDirty(nullptr, 1), 0);
}

// The first row covers bits 3 to 12: the low five bits of byte 0 (0x1F) and the top five of byte 1
// (0xF8). The third covers bits 4 to 27, with two whole bytes between two halves.
TEST(StoreFlags, RangesFillPartialAndWholeBytes) {
    struct Row {
        unsigned int first, count;
        std::vector<unsigned char> expected;
    } rows[] = {
        {3, 10, {0x1F, 0xF8, 0x00, 0x00}},
        {8, 0, {0x00, 0x00, 0x00, 0x00}},
        {4, 24, {0x0F, 0xFF, 0xFF, 0xF0}},
        {0, 32, {0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const Row& r : rows) {
        unsigned char bits[4] = {0, 0, 0, 0};
        // The result is 0x100 for each row, even the one with count 0 that changes no bit, so it
        // does not tell whether anything was touched.
        EXPECT_EQ(CommonFunction::dirtyFlagRengeController(bits, r.first, r.count, 1), 0x100);
        EXPECT_EQ(std::vector<unsigned char>(bits, bits + 4), r.expected) << r.first << "+" << r.count;
        // Clearing the same range must leave all four bytes zero, which shows that both calls
        // cover exactly the same bits.
        EXPECT_EQ(Utility::dirtyFlagRangeController(bits, r.first, r.count, 0), 0x100);
        EXPECT_EQ(std::vector<unsigned char>(bits, bits + 4), std::vector<unsigned char>(4, 0));
    }
}

TEST(StoreFlags, IndexBoxOdometerRunsLastLevelFastest) {
    // Both bounds are inclusive, so this box holds 2 * 3 = 6 positions.
    const unsigned int first[2] = {0, 0}, last[2] = {1, 2};
    unsigned int v[2] = {0, 2};
    // The last level stands at its limit 2, so it returns to 0 and carries into the first: {0, 2}
    // becomes {1, 0}.
    EXPECT_EQ(CommonFunction::incrementVector(v, first, last, 2), 0);
    EXPECT_EQ(v[0], 1u);
    EXPECT_EQ(v[1], 0u);
    v[0] = 1;
    v[1] = 2;
    // From the last position the vector returns to the first and the call gives 8, which is
    // neither 0 nor an error; a loop that runs while the result is 0 ends here.
    EXPECT_EQ(CommonFunction::incrementVector(v, first, last, 2), 8);
    EXPECT_EQ(v[0], 0u);
    EXPECT_EQ(v[1], 0u);
    // Every position once, then the wrap.
    unsigned int steps = 0;
    while (CommonFunction::incrementVector(v, first, last, 2) == 0) ++steps;
    // The vector starts at {0, 0}, so five steps reach the other five positions and the sixth call
    // wraps.
    EXPECT_EQ(steps, 5u);

    unsigned int outside[2] = {0, 3};
    EXPECT_EQ(CommonFunction::incrementVector(outside, first, last, 2), MMS_E_NOT_FOUND);
    // The first level would run from 1 down to 0. The vector {0, 0} is outside that range too, but
    // the reversed bounds decide the error.
    const unsigned int backwards[2] = {1, 0};
    EXPECT_EQ(CommonFunction::incrementVector(v, backwards, first, 2), MMS_E_ARG);
    EXPECT_EQ(CommonFunction::incrementVector(nullptr, first, last, 2), MMS_E_ARG);

    unsigned int d = 3;
    EXPECT_EQ(CommonFunction::incrementDigit(&d, 1, 4), 0);
    EXPECT_EQ(d, 4u);
    // A single digit does not wrap: at its upper bound it is refused, and a caller has to do the
    // carry itself.
    EXPECT_EQ(CommonFunction::incrementDigit(&d, 1, 4), MMS_E_REFUSED);
    EXPECT_EQ(CommonFunction::incrementDigit(&d, 5, 4), MMS_E_ARG);
    // A digit below its lower bound is not found, as with a vector outside its box.
    d = 0;
    EXPECT_EQ(CommonFunction::incrementDigit(&d, 1, 4), MMS_E_NOT_FOUND);
    // Inclusive bounds give (1 - 0 + 1) * (2 - 0 + 1) = 6. A null first vector counts as all
    // zeros, and reversed bounds give 0 instead of a huge unsigned product.
    EXPECT_EQ(Utility::getKVariantArrayLength(first, last, 2), 6u);
    EXPECT_EQ(Utility::getKVariantArrayLength(nullptr, last, 2), 6u);
    EXPECT_EQ(Utility::getKVariantArrayLength(last, first, 2), 0u);
}

// The length argument 16 matters only for 0x201, whose size is the caller's; the other codes have
// a fixed size. The kind is not simply the high byte either, since 0x401 gives 5.
TEST(StoreTypes, KVariantKindAndSizeOfTypeCodes) {
    struct Row {
        unsigned int type;
        int kind;
        unsigned int size;
    } rows[] = {{0x201, 2, 16}, {0x304, 3, 4}, {0x100, 1, 1}, {0x002, 0, 2}, {0x104, 1, 4}, {0x401, 5, 1}};
    for (const Row& r : rows) {
        int kind = -1;
        unsigned int size = 0;
        EXPECT_EQ(Utility::toKVariantTypeInfo(&kind, &size, r.type, 16), 0);
        EXPECT_EQ(kind, r.kind) << std::hex << r.type;
        EXPECT_EQ(size, r.size) << std::hex << r.type;
    }
    // Both outputs are optional.
    EXPECT_EQ(Utility::toKVariantTypeInfo(nullptr, nullptr, 0x001, 0), 0);
}

TEST(StoreTexts, RootNamesAndAddressTexts) {
    const char* root = nullptr;
    const char* rest = nullptr;
    unsigned int rootLength = 0, restLength = 0;
    const char text[] = "/Mixing//InputChannel/Delay";
    ASSERT_EQ(StringConverter::getRootName(&root, &rootLength, &rest, &restLength, text, sizeof text), 0);
    // The root name points into the text and has no terminator of its own, so it is only valid
    // together with its length.
    EXPECT_EQ(std::string(root, rootLength), "Mixing");
    EXPECT_EQ(std::string(rest), "InputChannel/Delay");
    // The rest includes the terminator because the length passed in, sizeof text, did. The root's
    // length does not.
    EXPECT_EQ(restLength, strlen("InputChannel/Delay") + 1);

    const char relative[] = "InputChannel/Delay";
    ASSERT_EQ(StringConverter::getRootName(&root, &rootLength, &rest, &restLength, relative, sizeof relative), 0);
    // Without a leading slash there is no root name, and the rest is the very pointer that was
    // passed in.
    EXPECT_EQ(root, nullptr);
    EXPECT_EQ(rest, relative);
    // Slashes with no name between them are a malformed address, whereas a null text is reported
    // as not found.
    EXPECT_EQ(StringConverter::getRootName(&root, &rootLength, &rest, &restLength, "///", 4), MMS_E_ARG);
    EXPECT_EQ(StringConverter::getRootName(&root, &rootLength, &rest, &restLength, nullptr, 3), MMS_E_NOT_FOUND);

    char buffer[16] = {};
    EXPECT_EQ(StringConverter::appendStringAddress(buffer, sizeof buffer, "Channel", false), 0);
    EXPECT_STREQ(buffer, "Channel");
    char leading[16] = {};
    // The flag asks for a slash before the first name.
    EXPECT_EQ(StringConverter::appendStringAddress(leading, sizeof leading, "Channel", true), 0);
    EXPECT_STREQ(leading, "/Channel");
    // Needs 8 characters already present, a slash, 7 more and the terminator: 17 bytes for a
    // buffer of 16. The refusal must leave the old text whole.
    EXPECT_EQ(StringConverter::appendStringAddress(leading, sizeof leading, "TooLong", false), MMS_E_ARG);
    EXPECT_STREQ(leading, "/Channel");
    unsigned int size = 0;
    // The size adds up over calls and leaves out the terminator: a slash and 7 letters make 8,
    // then a slash and "Gain" make 13.
    StringConverter::getAddressSize(&size, "Channel", true);
    EXPECT_EQ(size, 8u);
    StringConverter::getAddressSize(&size, "Gain", false);
    EXPECT_EQ(size, 13u);

    // A node name has 24 bytes including its terminator: the 23 letters up to w fit, 24 letters do
    // not, and an empty name is refused.
    char name[24];
    EXPECT_EQ(StringConverter::nodeNameCopy(name, "abcdefghijklmnopqrstuvw"), 0);
    EXPECT_EQ(StringConverter::nodeNameCopy(name, "abcdefghijklmnopqrstuvwx"), MMS_E_ARG);
    EXPECT_EQ(StringConverter::nodeNameCopy(name, ""), MMS_E_ARG);

    unsigned int nameLength = 0, consumed = 0;
    // Consumed covers the name and every slash behind it, 1 + 2 = 3, so the caller can go on at
    // "B" directly. At the end of the text it equals the whole length.
    EXPECT_EQ(StringConverter::getAddressFirstNameSize(&nameLength, &consumed, "A//B", 4), 0);
    EXPECT_EQ(nameLength, 1u);
    EXPECT_EQ(consumed, 3u);
    EXPECT_EQ(StringConverter::getAddressFirstNameSize(&nameLength, &consumed, "A//", 3), 0);
    EXPECT_EQ(consumed, 3u);
}

TEST(StoreTexts, StringPoolHandsOutOffsets) {
    SharedMemWrapper heap;
    StringMemoryFactory pool;
    ASSERT_EQ(pool.createMemoryArea(&heap, 8), 0);
    // A pool that already has its area refuses another, even of the same size.
    EXPECT_EQ(pool.createMemoryArea(&heap, 8), MMS_E_ARG);
    unsigned int offset = 99, length = 99;
    // The limit of 10 is only an upper bound; "dB" takes its two letters and a terminator.
    EXPECT_EQ(pool.createStringPool(&offset, &length, "dB", 10, true), 0);
    EXPECT_EQ(offset, 0u);
    EXPECT_EQ(length, 3u);
    EXPECT_EQ(pool.createStringPool(&offset, &length, "abc", 3, true), 0);
    EXPECT_EQ(offset, 3u);
    EXPECT_EQ(length, 3u);  // exactly the length, no terminator
    // An empty text uses no pool bytes, so the used size is still 3 + 3 = 6 afterwards.
    EXPECT_EQ(pool.createStringPool(&offset, &length, "", 5, true), 0);
    EXPECT_EQ(length, 0u);
    // Needs 4 bytes, but only 8 - 6 = 2 are left. The failed call must not change the used size.
    EXPECT_EQ(pool.createStringPool(&offset, &length, "xyz", 4, false), MMS_E_ARG);  // full
    EXPECT_EQ(pool.getUsedSize(), 6u);
    // Compared as bytes because "abc" was stored without a terminator and cannot be read as a C
    // string.
    EXPECT_EQ(memcmp(pool.getPoolPointer(), "dB\0abc", 6), 0);
    EXPECT_EQ(pool.releaseMemoryPool(&heap), 0);
    EXPECT_EQ(pool.getPoolPointer(), nullptr);
}

TEST(StoreLock, ScopedLockTakesAndReleasesInOrder) {
    // Writes one letter per call, lower case for a lock and upper case for its unlock, so the log
    // shows both pairing and order.
    struct Recorder : IMutex {
        std::string log;
        char refused = 0;  // the lock call that fails
        // Logs before deciding, so a refused call still appears in the log. With refused at 0 no
        // letter matches and every call succeeds.
        kerr_t note(char call) {
            log += call;
            return call == refused ? MMS_E_GENERAL : 0;
        }
        kerr_t getPrmLock() override { return note('g'); }
        kerr_t getPrmUnlock() override { return note('G'); }
        kerr_t getPrmTryLock() override { return 0; }
        kerr_t setPrmLock() override { return note('s'); }
        kerr_t setPrmUnlock() override { return note('S'); }
        kerr_t setPrmTryLock() override { return 0; }
        kerr_t ctrlLock() override { return note('c'); }
        kerr_t ctrlUnlock() override { return note('C'); }
        kerr_t ctrlTryLock() override { return 0; }
    } m;
    {
        // The order comes from MutexLock, not from how the flags are written: control, set, get,
        // and the release in reverse.
        MutexLock lock(&m, MutexLock::MODE_CTRL | MutexLock::MODE_GET | MutexLock::MODE_SET);
        EXPECT_EQ(lock.status(), 0);
    }
    EXPECT_EQ(m.log, "csgGSC");
    // A refused lock is reported and not released; the others are.
    m.log.clear();
    m.refused = 's';
    {
        // The refusal of 's' does not stop the get lock from being taken. On leaving, 'S' is
        // missing, since unlocking a lock that is not held would break its pairing.
        MutexLock lock(&m, MutexLock::MODE_CTRL | MutexLock::MODE_GET | MutexLock::MODE_SET);
        EXPECT_EQ(lock.status(), MMS_E_GENERAL);
    }
    EXPECT_EQ(m.log, "csgGC");
    { MutexLock lock(nullptr, 7); }
}

TEST(StoreSystem, FunctionsUnderTheStoreNames) {
    // One bit per flag, rounded up to whole bytes: 8 flags fill one byte and the ninth starts
    // another.
    EXPECT_EQ(mmsLinkDirtyMemorySize(0), 0u);
    EXPECT_EQ(mmsLinkDirtyMemorySize(1), 1u);
    EXPECT_EQ(mmsLinkDirtyMemorySize(8), 1u);
    EXPECT_EQ(mmsLinkDirtyMemorySize(9), 2u);
    char md5[33];
    // Filled so that a write to the 33rd byte would show.
    memset(md5, 'x', sizeof md5);
    EXPECT_EQ(mmsCalcMD5(md5, (const unsigned char*)"abc", 3), 0);
    EXPECT_EQ(std::string(md5, 32), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(md5[32], 'x');  // no terminator
    EXPECT_FLOAT_EQ(mmsFmod(0.75f, 0.5f), 0.25f);
    // The result takes the sign of the dividend, as with the C library's fmod.
    EXPECT_FLOAT_EQ(mmsFmod(-0.75f, 0.5f), -0.25f);
    // The search starts at index 2 but the result counts from the start of the text, so it is 3
    // and the slash at 1 is passed over.
    EXPECT_EQ(mmsStrchr("a/b/c", '/', 2, 5), 3);
    // Both failures are negative as int, so a caller can test for below 0. A start at or past the
    // length has a code of its own, distinct from a character that is not there.
    EXPECT_EQ(mmsStrchr("abc", '/', 0, 3), (int)0x80000004);
    EXPECT_EQ(mmsStrchr("abc", '/', 3, 3), (int)0x80000003);
    EXPECT_EQ(mmsMalloc(0), nullptr);
    mmsFree(nullptr);

    SharedMemWrapper heap;
    unsigned char* block = static_cast<unsigned char*>(heap.malloc(4));
    ASSERT_NE(block, nullptr);
    memcpy(block, "abcd", 4);
    // The old size is passed along with the new one; the first 4 bytes are kept and the added 4
    // are zero.
    unsigned char* grown = static_cast<unsigned char*>(heap.realloc(block, 4, 8));
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(memcmp(grown, "abcd\0\0\0\0", 8), 0);
    EXPECT_EQ(heap.realloc(grown, 8, 0), nullptr);
}

TEST(NodeItemList, ItemsSurviveCopyingTheWholeBlock) {
    ArenaMemory arena(4096);
    SharedMemWrapper memory(&arena);
    // Placed in the arena so that the list's own record is part of the copied image, just like its
    // items.
    NodeItemList* list = new (arena.malloc(sizeof(NodeItemList))) NodeItemList();
    int* items[3];
    for (int i = 0; i < 3; ++i) {
        items[i] = static_cast<int*>(arena.malloc(sizeof(int)));
        *items[i] = 100 + i;
        ASSERT_EQ(list->append(&memory, items[i]), 0);
    }
    EXPECT_EQ(list->append(&memory, nullptr), MMS_E_ARG);
    // Without memory to take its record from, the append fails with an internal error, not the
    // argument error of a null item.
    EXPECT_EQ(list->append(nullptr, items[0]), MMS_E_INTERNAL);
    EXPECT_EQ(list->getNum(), 3u);
    EXPECT_EQ(list->get(3), nullptr);

    std::vector<unsigned char> copy(arena.base(), arena.base() + arena.used());
    // Had the list kept absolute addresses, the walk below would read zeros here instead of 100,
    // 101 and 102.
    memset(arena.base(), 0, arena.used());  // the original is gone
    // The list is found in the copy at the same offset it had in the arena.
    const NodeItemList* moved =
        reinterpret_cast<const NodeItemList*>(copy.data() + (reinterpret_cast<unsigned char*>(list) - arena.base()));
    ASSERT_EQ(moved->getNum(), 3u);
    for (unsigned int i = 0; i < 3; ++i) {
        // The item must lie inside the copy, so its address has to be worked out relative to the
        // list's current place.
        const unsigned char* item = static_cast<const unsigned char*>(moved->get(i));
        ASSERT_GE(item, copy.data());
        ASSERT_LT(item, copy.data() + copy.size());
        EXPECT_EQ(*reinterpret_cast<const int*>(item), 100 + (int)i);
    }

    NodeItemList heapList;
    SharedMemWrapper heap;
    int x = 1;
    ASSERT_EQ(heapList.append(&heap, &x), 0);
    // The list does not remember its memory; the one used for append has to be passed again.
    EXPECT_EQ(heapList.clear(&heap), 0);
    EXPECT_EQ(heapList.getNum(), 0u);
    EXPECT_EQ(heapList.get(0), nullptr);
}

class TaskItemListTest : public ::testing::Test {
protected:
    // The order matters: the area comes first, and the sizes must be set before the first
    // subscriber, whose flag areas depend on them. Two dirty bytes hold flags 0 to 15.
    void SetUp() override {
        ASSERT_EQ(list.createMemoryArea(&memory), 0);
        ASSERT_EQ(list.setDirtySize(2), 0);
        ASSERT_EQ(list.setImportFlagSize(1), 0);
    }
    void TearDown() override { EXPECT_EQ(list.clear(&memory), 0); }
    // Looks at the area the subscriber currently reads, which is not always the one being written.
    bool flagged(unsigned int id, unsigned int bit) {
        return CommonFunction::isDirty(list.getTaskDirtyMem(id), bit) != 0;
    }
    // Declared before the list, so it is destroyed after it.
    SharedMemWrapper memory;
    TaskItemList list;
};

TEST_F(TaskItemListTest, SubscriptionsAreCounted) {
    ASSERT_EQ(list.append(&memory, 0, 7, 1), 0);
    // A second subscription of the same id raises its count instead of adding a record, so it
    // takes two erases to remove it. A further erase of the missing id still returns 0.
    ASSERT_EQ(list.append(&memory, 0, 7, 1), 0);
    EXPECT_EQ(list.getReferenceCount(7), 2u);
    EXPECT_EQ(list.erase(&memory, 7), 0);
    EXPECT_NE(list.find(7), nullptr);
    EXPECT_EQ(list.erase(&memory, 7), 0);
    EXPECT_EQ(list.find(7), nullptr);
    EXPECT_EQ(list.erase(&memory, 7), 0);
    // A subscriber needs at least one flag area.
    EXPECT_EQ(list.appendItem(&memory, 0, 1, 0), MMS_E_ARG);
    // The size is fixed once set, even while the list is empty, and the refused call leaves it at
    // 2.
    EXPECT_EQ(list.setDirtySize(4), MMS_E_ARG);
    EXPECT_EQ(list.getDirtyMemSize(), 2u);
}

TEST_F(TaskItemListTest, WriterAndMaskedSubscribersAreSkipped) {
    for (unsigned int id : {5u, 6u}) ASSERT_EQ(list.append(&memory, 0, id, 1), 0);
    // This subscriber masks out writes that carry bit 0x01.
    ASSERT_EQ(list.append(&memory, 0x01, 9, 1), 0);
    // The last argument is the writer's id. With 0 before it, the writer gets no flag for its own
    // change; with 1, as in self below, it does.
    DirtyFlagHolder holder(&list, 0, 5);
    holder.set(3);
    EXPECT_FALSE(flagged(5, 3));
    EXPECT_TRUE(flagged(6, 3));
    EXPECT_TRUE(flagged(9, 3));
    DirtyFlagHolder self(&list, 1, 5);
    self.set(4);
    EXPECT_TRUE(flagged(5, 4));
    // The longer form adds the source bits of the write, here 1. They meet the mask 0x01 of
    // subscriber 9, which is skipped, while 6 has mask 0 and is told.
    DirtyFlagHolder plugin(&list, 1u, 0, 5);
    plugin.set(10);
    EXPECT_TRUE(flagged(6, 10));
    EXPECT_FALSE(flagged(9, 10));  // masked out of plug-in writes
    EXPECT_EQ(list.exchangeSettingDirtyArea(42), MMS_E_NO_ITEM);

    // The task records follow the subscriber records.
    T_TASK_LIST cursor = {list.getListOrigin(), list.getFrontTaskItem()};
    // The walk gives the ids in the order they subscribed and ends with null.
    std::vector<unsigned int> ids;
    while (T_TASK_ITEM* item = getTaskItem(&cursor)) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<unsigned int>{5, 6, 9}));
    ASSERT_EQ(list.eraseItem(&memory, 6), 0);
    // The first walk used the cursor up, so it is set to the front again; 5 must now lead straight
    // to 9.
    cursor = {list.getListOrigin(), list.getFrontTaskItem()};
    ids.clear();
    while (T_TASK_ITEM* item = getTaskItem(&cursor)) ids.push_back(item->id);
    EXPECT_EQ(ids, (std::vector<unsigned int>{5, 9}));
}

TEST_F(TaskItemListTest, TwoAreasSeparateWritingFromReading) {
    // With two areas, writing and reading can be pointed at different ones. Both start on area0.
    ASSERT_EQ(list.append(&memory, 0, 3, 2), 0);
    DirtyFlagHolder holder(&list, 0, 0);
    unsigned char* area0 = list.getTaskDirtyMem(3);
    // Moves only the writing side, so flag 1 goes to the other area and area0 stays clear for the
    // reader.
    ASSERT_EQ(list.exchangeSettingDirtyArea(3), 0);
    holder.set(1);
    EXPECT_FALSE(CommonFunction::isDirty(area0, 1));
    EXPECT_EQ(list.getTaskDirtyMem(3), area0);
    // The reader follows to the area just written and finds flag 1 there.
    ASSERT_EQ(list.exchangeGettingDirtyArea(3), 0);
    EXPECT_TRUE(CommonFunction::isDirty(list.getTaskDirtyMem(3), 1));
    // Writing returns to area0 while reading stays on the other area, so flag 2 lands in the area
    // the reader has left.
    ASSERT_EQ(list.exchangeSettingDirtyArea(3), 0);
    holder.set(2);
    EXPECT_TRUE(CommonFunction::isDirty(area0, 2));
    // The fill and the reset below must reach area0 although the reader is on the other area.
    EXPECT_EQ(list.setDirtyFlag(3), 0);
    EXPECT_EQ(area0[0], 0xFF);
    EXPECT_EQ(list.resetDirtyFlag(3), 0);
    EXPECT_EQ(area0[1], 0x00);
    EXPECT_EQ(list.resetDirtyFlag(4), MMS_E_ARG);
}

TEST_F(TaskItemListTest, TransactionDirtyReadsTheTopImportFlags) {
    ASSERT_EQ(list.append(&memory, 0, 3, 1), 0);
    // Starts at a value neither check expects, so an output left unwritten would show.
    unsigned int dirty = 9;
    EXPECT_EQ(list.getTransactionDirty(&dirty, 3), 0);
    EXPECT_EQ(dirty, 0u);
    DirtyFlagHolder holder(&list, 0, 0);
    // Import flags are kept apart from the dirty flags; setting flag 0 alone turns the result from
    // 0 to 1.
    holder.setImportFlag(0);
    EXPECT_EQ(list.getTransactionDirty(&dirty, 3), 0);
    EXPECT_EQ(dirty, 1u);
    EXPECT_EQ(list.getTransactionDirty(&dirty, 4), MMS_E_ARG);

    SharedMemWrapper heap;
    // Without an import flag size a subscriber can still be added, but it has no import flags, so
    // asking for them is an argument error.
    TaskItemList bare;
    ASSERT_EQ(bare.createMemoryArea(&heap), 0);
    ASSERT_EQ(bare.setDirtySize(1), 0);
    ASSERT_EQ(bare.append(&heap, 0, 3, 1), 0);
    EXPECT_EQ(bare.getTaskImportFlagMem(3), nullptr);
    EXPECT_EQ(bare.getTransactionDirty(&dirty, 3), MMS_E_ARG);
    EXPECT_EQ(bare.clear(&heap), 0);

    // Without a dirty size no flag area can be made, and the append reports a lack of memory.
    TaskItemList unsized;
    ASSERT_EQ(unsized.createMemoryArea(&heap), 0);
    EXPECT_EQ(unsized.appendItem(&heap, 0, 3, 1), MMS_E_NOMEM);
    EXPECT_EQ(unsized.clear(&heap), 0);
}

TEST(StoreSystem, FilesAreReadThroughTheFileSystemWrapper) {
    // An array, not a pointer to a literal, because mkstemp writes the chosen name over the X's.
    char path[] = "/tmp/mms_file_XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(write(fd, "<function/>", 11), 11);
    close(fd);
    T_MMS_FILE* file = nullptr;
    EXPECT_EQ(mmsFileOpen(&file, path, 2), MMS_E_GENERAL);  // reading is required
    ASSERT_EQ(mmsFileOpen(&file, path, 3), 0);
    // Zeroed so that the 11 bytes read are followed by a terminator; the read adds none that could
    // be relied on.
    char buffer[32] = {};
    unsigned int n = 0;
    // Asking for 32 bytes of an 11-byte file is no error; the count tells how much came.
    EXPECT_EQ(mmsFileRead(buffer, &n, sizeof buffer, file), 0);
    EXPECT_EQ(n, 11u);
    EXPECT_STREQ(buffer, "<function/>");
    EXPECT_EQ(mmsFileClose(file), 0);
    unlink(path);
    // The mode that opened the file before does not create it once it is gone.
    EXPECT_EQ(mmsFileOpen(&file, path, 3), MMS_E_GENERAL);
}
