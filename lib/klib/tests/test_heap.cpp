#include "klib/klib_heap.h"

#include "fresh_heap.h"

#include <gtest/gtest.h>

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

namespace {

// A heap that records what it was asked and serves from malloc.
class RecordingHeap : public KLIB::IHeapManager {
public:
    const char* getName() const override { return "RecordingHeap"; }
    unsigned int getMaxBlock() const override { return 0xFFFFFFFFu; }
    void* allocateMemory(unsigned int size, bool trace, const char* label) override {
        lastSize = size;
        lastAllocTrace = trace;
        lastLabel = label ? label : "";
        ++allocations;
        return malloc(size);
    }
    kerr_t freeMemory(void* block, bool trace) override {
        // The address is noted before the block goes, and tests only compare it, never read
        // through it.
        lastFreed = block;
        lastFreeTrace = trace;
        ++frees;
        free(block);
        return KERR_OK;
    }
    unsigned int lastSize = 0;
    bool lastAllocTrace = false;
    bool lastFreeTrace = false;
    std::string lastLabel;
    void* lastFreed = nullptr;
    int allocations = 0;
    int frees = 0;
};

RecordingHeap& heapAt(KLIB::HeapId id) { return klibtest::freshHeapAt<RecordingHeap>(id); }

class TracingGlobalHeap : public KLIB::GlobalHeapManagerBase {
public:
    // Turns each trace call into a string in lines, so that a test can compare the exact text. The
    // macro's numbers count the hidden this pointer as argument 1, which makes format 2 and the
    // first variable argument 3.
    int traceOutput(const char* format, ...) override KLIB_PRINTF_LIKE(2, 3) {
        char line[256];
        va_list args;
        va_start(args, format);
        // Text beyond 255 characters would be cut; the lines expected here are far shorter.
        vsnprintf(line, sizeof line, format, args);
        va_end(args);
        lines.push_back(line);
        return 0;
    }
    std::vector<std::string> lines;
};

// Gives the address as the trace prints it: the low 32 bits in eight hex digits. 0x7F0012345678
// becomes 12345678.
std::string hex8(const void* p) {
    char text[16];
    snprintf(text, sizeof text, "%08X", (unsigned int)(uintptr_t)p);
    return text;
}

}  // namespace

TEST(HeapTable, GlobalHeapIsAlwaysIdZero) {
    KLIB::IHeapManager* global = KLIB::GetHeapManager(0);
    ASSERT_NE(global, nullptr);
    EXPECT_EQ(global, KLIB::GetGlobalHeapManager());
    EXPECT_STREQ(global->getName(), "GlobalHeapManager");
    EXPECT_EQ(global->getMaxBlock(), 0xFFFFFFFFu);
    // This holds only while no other test in the process leaves a manager at id 1. Ids 32 and 255
    // lie outside the table.
    EXPECT_EQ(KLIB::GetHeapManager(1), nullptr);
    EXPECT_EQ(KLIB::GetHeapManager(32), nullptr);
    EXPECT_EQ(KLIB::GetHeapManager(255), nullptr);
}

TEST(HeapTable, SubscriptionTakesEachIdOnce) {
    static RecordingHeap a, b;  // the table keeps them
    // The case's own ids, free again whatever ran before it in the process.
    KLIB::test_ForgetHeapId(3);
    KLIB::test_ForgetHeapId(31);
    EXPECT_EQ(KLIB::SubscribeHeapId(3, a), KERR_OK);
    // A taken id keeps its first manager. Id 0 is refused with the same code, since the global
    // heap holds it, while ids above 31 give KERR_FAIL.
    EXPECT_EQ(KLIB::SubscribeHeapId(3, b), KERR_INVALID_ARG);
    EXPECT_EQ(KLIB::GetHeapManager(3), &a);
    EXPECT_EQ(KLIB::SubscribeHeapId(0, b), KERR_INVALID_ARG);
    EXPECT_EQ(KLIB::SubscribeHeapId(40, b), KERR_FAIL);
    EXPECT_EQ(KLIB::SubscribeHeapId(32, b), KERR_FAIL);
    // 31 is the last id of the table.
    EXPECT_EQ(KLIB::SubscribeHeapId(31, b), KERR_OK);
    EXPECT_EQ(KLIB::GetHeapManager(31), &b);
}

TEST(HeapTable, TraceFlagNeedsAManager) {
    KLIB::test_ForgetHeapId(5);
    EXPECT_EQ(KLIB::SetHeapDebugOutput(5, true), KERR_FAIL);
    // The refused call must not leave the flag set for a manager that subscribes later.
    EXPECT_FALSE(KLIB::GetHeapDebugOutputMode(5));
    EXPECT_EQ(KLIB::SetHeapDebugOutput(32, true), KERR_FAIL);
    EXPECT_FALSE(KLIB::GetHeapDebugOutputMode(32));

    EXPECT_FALSE(KLIB::GetHeapDebugOutputMode(0));
    EXPECT_EQ(KLIB::SetHeapDebugOutput(0, true), KERR_OK);
    EXPECT_TRUE(KLIB::GetHeapDebugOutputMode(0));
    // The flag of heap 0 outlives this test, so it is switched off again.
    EXPECT_EQ(KLIB::SetHeapDebugOutput(0, false), KERR_OK);
    EXPECT_FALSE(KLIB::GetHeapDebugOutputMode(0));

    heapAt(6);
    // A newly subscribed heap starts without tracing.
    EXPECT_FALSE(KLIB::GetHeapDebugOutputMode(6));
    EXPECT_EQ(KLIB::SetHeapDebugOutput(6, true), KERR_OK);
    EXPECT_TRUE(KLIB::GetHeapDebugOutputMode(6));
}

TEST(GlobalHeap, FreeRefusesNull) {
    EXPECT_EQ(KLIB::GetGlobalHeapManager()->freeMemory(nullptr, false), KERR_FAIL);
    EXPECT_EQ(KLIB::GetGlobalHeapManager()->freeMemory(nullptr, true), KERR_FAIL);
}

TEST(GlobalHeap, TracesOnlyWhenAsked) {
    TracingGlobalHeap heap;
    void* quiet = heap.allocateMemory(16, false, "quiet");
    ASSERT_NE(quiet, nullptr);
    EXPECT_EQ(heap.freeMemory(quiet, false), KERR_OK);
    EXPECT_TRUE(heap.lines.empty());

    void* a = heap.allocateMemory(100, true, "Test::a");
    void* b = heap.allocateMemory(7, true, nullptr);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(heap.freeMemory(a, true), KERR_OK);
    // Freed without trace although allocated with it: the flag counts per call, so four calls
    // leave three lines.
    EXPECT_EQ(heap.freeMemory(b, false), KERR_OK);
    ASSERT_EQ(heap.lines.size(), 3u);
    // The size is right-aligned in 12 places, and a null label appears as four question marks.
    EXPECT_EQ(heap.lines[0], "     GlobalHeapManager::new    > 0x" + hex8(a) + " (         100) = Test::a\n");
    EXPECT_EQ(heap.lines[1], "     GlobalHeapManager::new    > 0x" + hex8(b) + " (           7) = ????\n");
    EXPECT_EQ(heap.lines[2], "     GlobalHeapManager::delete > 0x" + hex8(a) + "\n");
}

TEST(StorageBlock, HeaderNamesHeapAndPayloadSize) {
    RecordingHeap& heap = heapAt(7);
    EXPECT_EQ(KLIB::SetHeapDebugOutput(7, true), KERR_OK);
    unsigned char* payload = static_cast<unsigned char*>(KLIB::AllocateStorage(7, 7, "Test::block"));
    ASSERT_NE(payload, nullptr);
    // 7 payload bytes plus the 8 of the header.
    EXPECT_EQ(heap.lastSize, 15u);
    EXPECT_TRUE(heap.lastAllocTrace);
    EXPECT_EQ(heap.lastLabel, "Test::block");
    // Heap id in the first byte, payload size in the next three, most significant byte first, then
    // four zero bytes. The size leaves out the header.
    const unsigned char header[8] = {7, 0, 0, 7, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(payload - 8, header, 8), 0);
    // malloc promises no content, so the zeros must come from AllocateStorage.
    for (int i = 0; i < 7; ++i) EXPECT_EQ(payload[i], 0) << i;
    EXPECT_EQ(KLIB::GetStorageHeapId(payload), 7);
    EXPECT_EQ(KLIB::GetStoragePayloadSize(payload), 7u);

    // Switching the flag between allocation and release shows that it is looked up anew for each.
    EXPECT_EQ(KLIB::SetHeapDebugOutput(7, false), KERR_OK);
    EXPECT_EQ(KLIB::ReleaseStorage(payload), KERR_OK);
    EXPECT_EQ(heap.lastFreed, payload - 8);
    EXPECT_FALSE(heap.lastFreeTrace);
}

TEST(StorageBlock, RefusesWhatNoHeapCanServe) {
    RecordingHeap& heap = heapAt(8);
    // 0x1000000 needs a fourth size byte and the header has three, so the request fails before the
    // heap is asked. 0xFFFFFF below is the largest that fits.
    EXPECT_EQ(KLIB::AllocateStorage(8, 0x1000000, "too big"), nullptr);
    EXPECT_EQ(heap.allocations, 0);
    EXPECT_EQ(KLIB::AllocateStorage(9, 4, "no manager"), nullptr);
    EXPECT_EQ(KLIB::AllocateStorage(40, 4, "bad id"), nullptr);

    void* big = KLIB::AllocateStorage(8, 0xFFFFFF, "largest");
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(KLIB::GetStoragePayloadSize(big), 0xFFFFFFu);
    EXPECT_EQ(KLIB::ReleaseStorage(big), KERR_OK);

    // A header naming a heap without manager is kept, never freed elsewhere.
    alignas(8) unsigned char fake[16] = {9, 0, 0, 8};
    EXPECT_EQ(KLIB::ReleaseStorage(fake + 8), KERR_FAIL);
    // Null is accepted here, unlike in the global heap's own freeMemory.
    EXPECT_EQ(KLIB::ReleaseStorage(nullptr), KERR_OK);
    // Only the large block came back to heap 8; the two calls above did not reach it.
    EXPECT_EQ(heap.frees, 1);
}
