/*
 * Checks the supporting parts under the message layer: default device objects, the heap header,
 * attribute words, checksum, base64, timer, and error and debug helpers. The tests mostly compare
 * small tables of inputs with exact results, including what a failing call leaves in its output.
 * Heap id, test clock and debug recorder are shared by the whole process, so the tests that change
 * them put them back before they end.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SCP/ScpAttrib.h"
#include "SCP/ScpHeap.h"
#include "SCP/ScpInterfaces.h"
#include "SCP/ScpTypes.h"
#include "SCP/ScpUtil.h"
#include "scp_test_util.h"

using namespace SCP;

TEST(ScpInterfaces, BareDeviceObjectsReportNothing) {
    ScpParameter parameter;
    EXPECT_EQ(parameter.getAddressNum(), 0u);
    // The outputs start with other contents on purpose. The base classes report success and still
    // overwrite them, so a caller gets integer 0, an empty text or default attributes instead of
    // leftovers.
    KVariant value(7);
    EXPECT_EQ(parameter.getValue(value, 0, 0, 0, 0), 0);
    EXPECT_EQ(value.getType(), 0);
    EXPECT_EQ(value.toInt32(), 0);
    ScpString text(33, "test");
    (void)text.assignLatin1("old");
    EXPECT_EQ(parameter.getText(text, 0, 0, 0, 0), 0);
    EXPECT_TRUE(text.empty());
    ScpAddressAttrib attrib;
    attrib.xnum = 4;
    attrib.access = ScpAddressAttrib::ACCESS_W;
    EXPECT_EQ(parameter.getAttrib(attrib, 0), 0);
    EXPECT_EQ(attrib.xnum, 0);
    EXPECT_STREQ(attrib.typeToString(), "integer");
    EXPECT_STREQ(attrib.uiTypeToString(), "any");
    EXPECT_STREQ(attrib.accessToString(), "rw");
    ScpMeter meter;
    EXPECT_EQ(meter.getAddressNum(), 0u);
}

TEST(ScpInterfaces, HeapHeaderCarriesIdAndCount) {
    EXPECT_EQ(getScpHeapId(), 0);
    struct Thing {
        int value = 5;
    };
    Thing* things = scpNewArray<Thing>(3, "test");
    ASSERT_NE(things, nullptr);
    // The header is the eight bytes directly before the first element. With heap id 0, the count
    // of 3 shows in the fourth byte and the other seven are zero. Freeing takes the element
    // pointer, not the header.
    const uint8_t* header = reinterpret_cast<const uint8_t*>(things) - 8;
    EXPECT_EQ(header[0], 0);
    EXPECT_EQ(header[1], 0);
    EXPECT_EQ(header[2], 0);
    EXPECT_EQ(header[3], 3);
    EXPECT_EQ(header[4] | header[5] | header[6] | header[7], 0);
    EXPECT_EQ(things[2].value, 5);
    EXPECT_EQ(scpDelete(things), 0);
    // An id without a manager gives nothing.
    setScpHeapId(30);
    EXPECT_EQ(scpNew<Thing>("test"), nullptr);
    // The id applies to later allocations too; left at 30, they would return null.
    setScpHeapId(0);
}

TEST(ScpAttrib, WordsBothWays) {
    struct Case {
        const char* text;
        int32_t result;
        uint32_t access;
    } cases[] = {{"rw", 0, 0}, {"r", 0, 1}, {"w", 0, 2}, {"RW", (int32_t)0x80000000, 0},
                 {"R", (int32_t)0x80000000, 0}, {"W", (int32_t)0x80000000, 0}, {"rwx", (int32_t)0x80000000, 0}};
    for (const Case& c : cases) {
        // Starts at a value that differs from the failure result, which shows that an unknown word
        // resets the output to 0, the value of "rw". Matching is case-sensitive and covers the
        // whole word.
        ScpAddressAttrib::Access access = ScpAddressAttrib::ACCESS_W;
        EXPECT_EQ(ScpAddressAttrib::stringToAccess(access, c.text), c.result) << c.text;
        EXPECT_EQ((uint32_t)access, c.access) << c.text;
    }
    ScpAddressAttrib attrib;
    // A number outside the named values prints as a question mark instead of being used to look up
    // a word.
    attrib.uiType = (ScpAddressAttrib::UiType)6;
    EXPECT_STREQ(attrib.uiTypeToString(), "?");
    attrib.uiType = ScpAddressAttrib::UI_KNOB;
    EXPECT_STREQ(attrib.uiTypeToString(), "knob");
    ScpAddressAttrib::UiType ui = ScpAddressAttrib::UI_ANY;
    EXPECT_EQ(ScpAddressAttrib::stringToUiType(ui, "Fader"), (int32_t)0x80000000);
    EXPECT_EQ(ScpAddressAttrib::stringToUiType(ui, "fader"), 0);
    EXPECT_EQ(ui, ScpAddressAttrib::UI_FADER);

    ScpMeterAttrib meter;
    meter.type = (ScpMeterAttrib::Type)5;
    EXPECT_STREQ(meter.typeToString(), "?");
    ScpSnapshotAttrib snapshot;
    snapshot.attrib = ScpSnapshotAttrib::ATTRIB_USER;
    (void)snapshot.title.assignLatin1("Intro");
    // Clearing empties the contents but keeps the room reserved for the texts.
    EXPECT_EQ(snapshot.clear(), 0);
    EXPECT_STREQ(snapshot.attribToString(), "empty");
    EXPECT_TRUE(snapshot.title.empty());
    EXPECT_EQ(snapshot.numberText.capacity(), 11u);
    EXPECT_EQ(snapshot.comment.capacity(), 201u);
}

TEST(ScpUtil, ChecksumAddsLittleEndianWordsFoldedOnce) {
    struct Case {
        std::vector<uint8_t> bytes;
        uint16_t sum;
    } cases[] = {{{1, 2, 3}, 0x0204},       {{0xFF, 0xFF, 0xFF, 0xFF}, 0xFFFF},
                 {{0x61, 0x62, 0x63}, 0x62C4}, {{}, 0},
                 {{7}, 7},                   {{0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x00}, 0}};
    for (const Case& c : cases) EXPECT_EQ(scp_calcChecksum(c.bytes.data(), (uint32_t)c.bytes.size()), c.sum);
}

TEST(ScpUtil, Base64StandardAlphabetSkipsForeignCharacters) {
    EXPECT_EQ(Base64Encoder::calc_encoded_bytes(0), 0u);
    EXPECT_EQ(Base64Encoder::calc_encoded_bytes(1), 4u);
    EXPECT_EQ(Base64Encoder::calc_encoded_bytes(3), 4u);
    EXPECT_EQ(Base64Encoder::calc_encoded_bytes(4), 8u);
    // Each started group of three bytes takes four characters: 512 bytes are 171 groups, hence
    // 684.
    EXPECT_EQ(Base64Encoder::calc_encoded_bytes(512), 684u);

    struct Encode {
        std::string bytes;
        std::string text;
    } encodes[] = {{"", ""}, {"A", "QQ=="}, {"AB", "QUI="}, {"ABC", "QUJD"}, {std::string("\xFF\xFE\x00\x01", 4), "//4AAQ=="}};
    for (const Encode& e : encodes) {
        std::string out(16, '\0');
        Base64MemorySource src(reinterpret_cast<const uint8_t*>(e.bytes.data()), (uint32_t)e.bytes.size());
        Base64MemorySink sink(reinterpret_cast<uint8_t*>(&out[0]), (uint32_t)out.size());
        EXPECT_EQ(Base64Encoder::encode(src, sink), 0);
        EXPECT_EQ(out.substr(0, sink.count()), e.text);
    }
    struct Decode {
        std::string text;
        // Characters outside the alphabet, padding included, are skipped wherever they stand.
        // Leftover bits that do not fill a byte are dropped: QQ carries 12 bits and gives one
        // byte, a single Q carries 6 and gives none.
        std::string bytes;
    } decodes[] = {{"QUJD", "ABC"}, {"Q U=J\nD", "ABC"}, {"QQ", "A"}, {"QUI", "AB"}, {"Q", ""}, {"=QQ==", "A"}};
    for (const Decode& d : decodes) {
        uint8_t out[8] = {};
        Base64MemorySource src(reinterpret_cast<const uint8_t*>(d.text.data()), (uint32_t)d.text.size());
        Base64MemorySink sink(out, sizeof out);
        EXPECT_EQ(Base64Decoder::decode(src, sink), 0);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(out), sink.count()), d.bytes) << d.text;
    }
    // A sink refuses what lies beyond its block.
    uint8_t two[2] = {};
    const char* text = "QUJD";
    Base64MemorySource src(reinterpret_cast<const uint8_t*>(text), 4);
    // QUJD decodes to three bytes, but this block holds two, so the count stops there.
    Base64MemorySink sink(two, 2);
    (void)Base64Decoder::decode(src, sink);
    EXPECT_EQ(sink.count(), 2u);
}

TEST(ScpUtil, TimerExpiresOnTheTestClockAndStaysActive) {
    // Freezing the clock makes time move only through the advance calls, so the limit can be
    // tested exactly: 99 ms is too early and 100 ms has expired. The timer stays active after that
    // until it is stopped.
    oswrap_test_Freeze1ms(1);
    ScpTimer timer;
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.isExpired());
    EXPECT_EQ(timer.start(100), 0);
    oswrap_test_Advance1ms(99);
    EXPECT_FALSE(timer.isExpired());
    oswrap_test_Advance1ms(1);
    EXPECT_TRUE(timer.isExpired());
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.stop(), 0);
    EXPECT_FALSE(timer.isActive());
    EXPECT_FALSE(timer.isExpired());
    // Lets the clock run again for the tests that follow.
    oswrap_test_Freeze1ms(0);
    uint16_t id = 0;
    EXPECT_EQ(ScpGetTaskId(&id), 0);
}

namespace {
// The recorder is a plain function pointer and cannot carry an object, so the lines are collected
// in a global that the test clears before use.
std::string g_scpTestDebugLines;
void recordScpDebugLine(const char* line) { g_scpTestDebugLines += line; }
}  // namespace

TEST(ScpUtil, ErrorNamesAndDebugHooks) {
    EXPECT_STREQ(scpErrorName((int32_t)0x80000000), "InternalError");
    EXPECT_STREQ(scpErrorName((int32_t)0x80000011), "WrongSequence");
    // A negative code without a name of its own falls back to InternalError, while a non-negative
    // value has no name and gives null, which callers must expect.
    EXPECT_STREQ(scpErrorName((int32_t)0x80000020), "InternalError");
    EXPECT_EQ(scpErrorName(1), nullptr);
    EXPECT_EQ(ScpDebugOutput("x %d", 1), 0);
    g_scpTestDebugLines.clear();
    setScpDebugRecorder(recordScpDebugLine);
    EXPECT_EQ(ScpDebugOutput("run %s %d", "get", 3), 0);
    // Removes the hook before the text is compared, so output from later tests is not recorded.
    // The recorder received the formatted text with no line end added.
    setScpDebugRecorder(nullptr);
    EXPECT_EQ(g_scpTestDebugLines, "run get 3");
    EXPECT_EQ(ScpWDebugOutput(L"x"), 0);
}
