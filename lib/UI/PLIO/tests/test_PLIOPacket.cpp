/*
 * Checks the functions that write and read PLIO payloads byte by byte. Builders take a buffer, its
 * capacity and a place for the written length; most of them go through one table whose rows all
 * get the same checks. The update block, text and bitmap builders are tested apart because they
 * shorten their data to fit. Readers take a payload with its length and fill outputs. Typical
 * failures are 0x80000001 for too little room or data and 0x80000000 for a missing pointer.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "UI/PLIO/PLIOPacket.h"

namespace {

typedef std::vector<unsigned char> PacketBytes;
// The common shape of a builder call: buffer, capacity, written length. Each row wraps one builder
// in a lambda that supplies the remaining arguments, so a single loop can run builders with
// different signatures.
typedef std::function<kerr_t(plio_u8*, plio_len, plio_len*)> PacketBuilder;

struct BuilderRow {
    const char* name;
    PacketBuilder build;
    PacketBytes expected;
    // The expected result for a null buffer. It is kept per row because three of the LED builders
    // return 0 there, while the other rows expect kNullBuffer.
    kerr_t nullResult;
};

// Also expected for other missing pointers, such as a null output or null source data.
const kerr_t kNullBuffer = (kerr_t)0x80000000;

}  // namespace

TEST(PLIOPacketTest, EveryFixedBuilderWritesItsRecordAndRefusesAShortOrNullBuffer) {
    // ChangeMode gets this by address and its bytes are expected lowest first, 44 33 22 11, while
    // SyncTrigger, given the same number by value, is expected to write 11 22 33 44.
    const uint32_t mode = 0x11223344;
    // The rows cover packing and limits. Led_SetEachBrightness with 0x2A5, 5000 and true gives A5
    // 5F FF: A5 is the low byte of the number, 5000 is limited to 0xFFF, whose top four bits are
    // the F, and the 5 combines the number's upper bits, 2 << 5 = 0x40, with 0x10 for on. With
    // 0x1FF, 0x234 and false the middle byte is 0x20 + 0x02 = 0x22. The touch coordinates 0xABC
    // and 0x123 share three bytes, AB C1 23.
    const std::vector<BuilderRow> rows = {
        {"Encoder_SetMultiplicationMode", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOEncoder_SetMultiplicationMode(b, c, w, 1, 2); }, {1, 2}, kNullBuffer},
        {"Fader_Move", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOFader_Move(b, c, w, 3, 4, 0x0123); }, {3, 4, 0x01, 0x23}, kNullBuffer},
        {"Fader_SetIndividualParameter", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOFader_SetIndividualParameter(b, c, w, 5, 6); }, {5, 6}, kNullBuffer},
        {"Fader_SetCommonParameter", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOFader_SetCommonParameter(b, c, w, 7, 0xBEEF); }, {7, 0xBE, 0xEF}, kNullBuffer},
        {"LcdBackLigth_SetBrightness", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLcdBackLigth_SetBrightness(b, c, w, 0x80); }, {0x80}, kNullBuffer},
        {"Led_SetEachBrightness", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_SetEachBrightness(b, c, w, 0x2A5, 5000, true); }, {0xA5, 0x5F, 0xFF}, kNullBuffer},
        {"Led_SetEachBrightness off", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_SetEachBrightness(b, c, w, 0x1FF, 0x234, false); }, {0xFF, 0x22, 0x34}, kNullBuffer},
        {"Led_SetBrightness", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_SetBrightness(b, c, w, 0xFF); }, {0x3F}, kNullBuffer},
        {"Led_SetGroupBrightness", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_SetGroupBrightness(b, c, w, 2, 9); }, {2, 9}, kNullBuffer},
        {"Led_SetGroupBrightness12bit", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_SetGroupBrightness12bit(b, c, w, 3, 0xFFFF); }, {3, 0x0F, 0xFF}, kNullBuffer},
        {"Led_AssignGroup", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_AssignGroup(b, c, w, 0x0102, 4); }, {1, 2, 4}, 0},
        {"Led_ChangeLed", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_ChangeLed(b, c, w, 8, 9); }, {8, 9}, kNullBuffer},
        {"Led_FadeInOutSlope", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_FadeInOutSlope(b, c, w, 7, 0x0345, 0x66); }, {0x0F, 0x45, 0x66}, 0},
        {"Led_SetLEDFunction", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOLed_SetLEDFunction(b, c, w, 5); }, {5}, 0},
        {"MiniLCD_InitCPU", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_InitCPU(b, c, w, 1, 2); }, {1, 2}, kNullBuffer},
        {"MiniLCD_SetBasicBrightness", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetBasicBrightness(b, c, w, 3); }, {3}, kNullBuffer},
        {"MiniLCD_MakeLCD", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_MakeLCD(b, c, w, 1, 0x0203, 0x0405, 6); }, {1, 2, 3, 4, 5, 6}, kNullBuffer},
        {"MiniLCD_DrawLCD", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_DrawLCD(b, c, w, 1, 2); }, {1, 2}, kNullBuffer},
        {"MiniLCD_SetContrast", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetContrast(b, c, w, 3, 4); }, {3, 4}, kNullBuffer},
        {"MiniLCD_DeleteObjects", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_DeleteObjects(b, c, w, 9); }, {9}, kNullBuffer},
        {"MiniLCD_MakePopup", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_MakePopup(b, c, w, 1, 2, 0x0304, 0x0506); }, {1, 2, 3, 4, 5, 6}, kNullBuffer},
        {"MiniLCD_MovePopup", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_MovePopup(b, c, w, 1, 2, 0x0304, 0x0506); }, {1, 2, 3, 4, 5, 6}, kNullBuffer},
        {"MiniLCD_SetPopupVisible", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetPopupVisible(b, c, w, 1, 2, true); }, {1, 2, 1}, kNullBuffer},
        {"MiniLCD_AnimatePopup", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_AnimatePopup(b, c, w, 1, 2, 0x0304, 0x0506, 7); }, {1, 2, 3, 4, 5, 6, 7}, kNullBuffer},
        {"MiniLCD_MakeRegion", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_MakeRegion(b, c, w, 1, 2, 3, 4, 5, 0x0607, 0x0809, 0x0A0B, 0x0C0D); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, kNullBuffer},
        {"MiniLCD_ResizeRegion", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_ResizeRegion(b, c, w, 1, 2, 0x0304, 0x0506, 0x0708, 0x090A); }, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, kNullBuffer},
        {"MiniLCD_ClearRegion", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_ClearRegion(b, c, w, 1, 2); }, {1, 2}, kNullBuffer},
        {"MiniLCD_SetRegionColor", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetRegionColor(b, c, w, 1, 2, 3); }, {1, 2, 3}, kNullBuffer},
        {"MiniLCD_SetRegionFont", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetRegionFont(b, c, w, 1, 2, 3, 0xA5, 4, 0x0506, 0x0708); }, {1, 2, 3, 0xA2, 4, 5, 6, 7, 8}, kNullBuffer},
        {"MiniLCD_SetRegionBarType", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetRegionBarType(b, c, w, 1, 2, 3); }, {1, 2, 3}, kNullBuffer},
        {"MiniLCD_DrawRegionBar", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_DrawRegionBar(b, c, w, 1, 2, 3, 4); }, {1, 2, 3, 4}, kNullBuffer},
        {"MiniLCD_SetLED", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetLED(b, c, w, 9, 0x0102, 0x0304, 0x0506, 0x0708); }, {9, 1, 2, 3, 4, 5, 6, 7, 8}, kNullBuffer},
        {"MiniLCD_SetLEDBrightness", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SetLEDBrightness(b, c, w, 9, 0x0102, 0x0304, 0x0506, 0x0708); }, {9, 1, 2, 3, 4, 5, 6, 7, 8}, kNullBuffer},
        {"MiniLCD_BlinkLED", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_BlinkLED(b, c, w, 9, 8, 0x0102, 0x0304, 0x0506, 0x0708); }, {9, 8, 1, 2, 3, 4, 5, 6, 7, 8}, kNullBuffer},
        {"MiniLCD_ChangeMode", [&mode](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_ChangeMode(b, c, w, &mode); }, {0x44, 0x33, 0x22, 0x11}, kNullBuffer},
        {"MiniLCD_SyncTrigger", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOMiniLCD_SyncTrigger(b, c, w, 0x11223344); }, {0x11, 0x22, 0x33, 0x44}, kNullBuffer},
        {"OLEDCtrl_SetContrast", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOOLEDCtrl_SetContrast(b, c, w, 1); }, {1}, kNullBuffer},
        {"OLEDCtrl_SetModuleSleep", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOOLEDCtrl_SetModuleSleep(b, c, w, 2); }, {2}, kNullBuffer},
        {"OLEDCtrl_SetControlerMode", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOOLEDCtrl_SetControlerMode(b, c, w, 3, 4); }, {3, 4}, kNullBuffer},
        {"Touch_SetMode", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouch_SetMode(b, c, w, 1); }, {1}, kNullBuffer},
        {"Touch_SetADThreshold", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouch_SetADThreshold(b, c, w, 2); }, {2}, kNullBuffer},
        {"Touch_SetSwOnOffThreshold", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouch_SetSwOnOffThreshold(b, c, w, 3); }, {3}, kNullBuffer},
        {"Touch_SetScanChannelCount", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouch_SetScanChannelCount(b, c, w, 4); }, {4}, kNullBuffer},
        {"Touch_SetSwOffDelayCount", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouch_SetSwOffDelayCount(b, c, w, 5); }, {5}, kNullBuffer},
        {"TouchPanel_SetNumOfDetectTouch", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouchPanel_SetNumOfDetectTouch(b, c, w, 2); }, {2}, kNullBuffer},
        {"TouchPanel_SetCoordinateTouchPanel", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouchPanel_SetCoordinateTouchPanel(b, c, w, 1, 0xABC, 0x123); }, {0x01, 0xAB, 0xC1, 0x23}, kNullBuffer},
        {"TouchPanel_SetTouchSensitivity", [](plio_u8* b, plio_len c, plio_len* w) { return PLIOTouchPanel_SetTouchSensitivity(b, c, w, 7); }, {7}, kNullBuffer},
    };
    for (const BuilderRow& row : rows) {
        const plio_len n = row.expected.size();
        // Four spare bytes of 0xEE lie behind the record. The builder is told of exactly n bytes,
        // so a write just past its capacity changes buf[n].
        PacketBytes buf(n + 4, 0xEE);
        plio_len written = 0;
        ASSERT_EQ(row.build(buf.data(), n, &written), 0) << row.name;
        EXPECT_EQ(written, n) << row.name;
        EXPECT_EQ(PacketBytes(buf.begin(), buf.begin() + (long)n), row.expected) << row.name;
        EXPECT_EQ(buf[n], 0xEE) << row.name;
        PacketBytes untouched(n + 4, 0xEE);
        written = 77;
        // One byte too few must fail before anything is written: the whole buffer is compared, so
        // even a partly written record would show. For one-byte records the capacity is 0 here.
        EXPECT_EQ(row.build(untouched.data(), n - 1, &written), (kerr_t)0x80000001) << row.name;
        EXPECT_EQ(untouched, PacketBytes(n + 4, 0xEE)) << row.name;
        EXPECT_EQ(row.build(nullptr, n, &written), row.nullResult) << row.name;
    }
    unsigned char buf[4];
    EXPECT_EQ(PLIOFader_SetIndividualParameter(buf, 4, nullptr, 1, 2), kNullBuffer) << "written length required";
    EXPECT_EQ(PLIOLed_ChangeLed(buf, 4, nullptr, 1, 2), kNullBuffer);
    EXPECT_EQ(PLIOMiniLCD_ChangeMode(buf, 4, nullptr, nullptr), kNullBuffer);
}

TEST(PLIOPacketTest, UpdateBlocksCarryAtMost246BytesAndTheLastIsNumberedFFFF) {
    std::vector<unsigned char> image(300);
    for (size_t i = 0; i < image.size(); ++i) image[i] = (unsigned char)i;
    // Eight header bytes precede the data, so n is the smaller of size and capacity - 8. With 254
    // and 300 that is 246; data remains and the given number 7 stays. With 254 and 100 everything
    // fits with room to spare, and the number becomes 0xFFFF. With 20 and 12 the data fits
    // exactly, 8 + 12 = 20, and the number stays 7: here a block that fills the room is not marked
    // as last, even though nothing remains.
    struct Case {
        plio_len capacity, size, n;
        unsigned short number;
    } cases[] = {{254, 300, 246, 7}, {254, 100, 100, 0xFFFF}, {20, 5, 5, 0xFFFF}, {20, 12, 12, 7}, {9, 5, 1, 7}};
    for (const Case& c : cases) {
        std::vector<unsigned char> buf(c.capacity + 2, 0xEE);
        plio_len written = 0, taken = 0;
        ASSERT_EQ(PLIOControl_SendUpdateBinary(buf.data(), c.capacity, &written, 7, image.data(), c.size, &taken), 0);
        EXPECT_EQ(taken, c.n) << c.capacity << "/" << c.size;
        EXPECT_EQ(written, c.n + 8);
        EXPECT_EQ(buf[0], 0x02);
        EXPECT_EQ(buf[1] << 8 | buf[2], c.number) << c.capacity << "/" << c.size;
        EXPECT_EQ(buf[3], c.n);
        // The guard is stored high byte first; the casts keep the shift by 24 in unsigned
        // arithmetic.
        EXPECT_EQ((uint32_t)buf[4] << 24 | (uint32_t)buf[5] << 16 | (uint32_t)buf[6] << 8 | buf[7],
                  PLIO_UPDATE_BLOCK_GUARD);
        EXPECT_EQ(memcmp(buf.data() + 8, image.data(), c.n), 0);
        EXPECT_EQ(buf[c.capacity], 0xEE);
    }
    unsigned char small[8];
    // A capacity of 8 holds the header alone; without room for a data byte the call fails instead
    // of building an empty block.
    EXPECT_EQ(PLIOControl_SendUpdateBinary(small, 8, nullptr, 0, image.data(), 5, nullptr), (kerr_t)0x80000001);
    EXPECT_EQ(PLIOControl_SendUpdateBinary(nullptr, 20, nullptr, 0, image.data(), 5, nullptr), kNullBuffer);
    EXPECT_EQ(PLIOControl_SendUpdateBinary(small, 8, nullptr, 0, nullptr, 5, nullptr), kNullBuffer);
}

TEST(PLIOPacketTest, TextAndBitmapAreCutToTheCapacity) {
    unsigned char buf[12];
    memset(buf, 0xEE, sizeof buf);
    plio_len written = 0, copied = 0;
    ASSERT_EQ(PLIOMiniLCD_DrawRegionText(buf, 10, &written, 1, 2, true, "AB", &copied), 0);
    // Three leading bytes plus 'A', 'B' and the terminator make 6; copied includes the terminator,
    // hence 3.
    EXPECT_EQ(written, 6u);
    EXPECT_EQ(copied, 3u);
    EXPECT_EQ(PacketBytes(buf, buf + 6), PacketBytes({1, 2, 1, 'A', 'B', 0}));
    memset(buf, 0xEE, sizeof buf);
    // With room for 5 the terminator is what gets cut and the call still succeeds, so whoever
    // reads such a payload cannot rely on a closing zero. A capacity of 2 does not even hold the
    // three leading bytes and is an error.
    ASSERT_EQ(PLIOMiniLCD_DrawRegionText(buf, 5, &written, 1, 2, false, "AB", &copied), 0);
    EXPECT_EQ(written, 5u);
    EXPECT_EQ(PacketBytes(buf, buf + 6), PacketBytes({1, 2, 0, 'A', 'B', 0xEE}));
    EXPECT_EQ(PLIOMiniLCD_DrawRegionText(buf, 2, &written, 1, 2, false, "AB", &copied), (kerr_t)0x80000001);
    EXPECT_EQ(PLIOMiniLCD_DrawRegionText(buf, 10, &written, 1, 2, false, nullptr, &copied), kNullBuffer);
    const unsigned char bitmap[10] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    memset(buf, 0xEE, sizeof buf);
    // Four leading bytes leave 3 of the 7 for the bitmap, so 3 of its 10 bytes are taken, and
    // copied tells the caller how far it got.
    ASSERT_EQ(PLIOMiniLCD_DrawRegionBitmap(buf, 7, &written, 1, 2, 0x0304, bitmap, 10, &copied), 0);
    EXPECT_EQ(copied, 3u);
    EXPECT_EQ(PacketBytes(buf, buf + 8), PacketBytes({1, 2, 3, 4, 1, 2, 3, 0xEE}));
}

TEST(PLIOPacketTest, ReadersCheckTheirLengthAndTheirRequiredOutputs) {
    const unsigned char fader[4] = {1, 2, 0x03, 0xFF};
    unsigned char a = 0, b = 0, c = 0, n = 0;
    unsigned short value = 0;
    plio_len consumed = 0;
    // The last two bytes form the value, high byte first: 03 FF is 0x03FF. One byte less is
    // refused, and so is a missing output.
    ASSERT_EQ(PLIOFader_StateChanged(fader, 4, &consumed, &a, &b, &value), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_EQ(value, 0x03FF);
    EXPECT_EQ(consumed, 4u);
    EXPECT_EQ(PLIOFader_StateChanged(fader, 3, &consumed, &a, &b, &value), (kerr_t)0x80000001);
    EXPECT_EQ(PLIOFader_StateChanged(fader, 4, &consumed, &a, nullptr, &value), kNullBuffer);

    // These two-byte readers differ in what they demand: the switch and encoder readers refuse the
    // null output tried here, while the touch and volume readers accept one.
    const unsigned char sw[2] = {0x05, 0x01};
    EXPECT_EQ(PLIOSwitch_StateChanged(sw, 2, &consumed, &a, &b), 0);
    EXPECT_EQ(PLIOSwitch_StateChanged(nullptr, 2, &consumed, &a, &b), kNullBuffer);
    EXPECT_EQ(PLIOSwitch_StateChanged(sw, 2, &consumed, &a, nullptr), kNullBuffer);
    EXPECT_EQ(PLIOSwitch_StateChanged(sw, 1, &consumed, &a, &b), (kerr_t)0x80000001);
    EXPECT_EQ(PLIOEncoder_GetClickNum(sw, 2, &consumed, nullptr, &b), kNullBuffer);
    EXPECT_EQ(PLIOTouch_GetSwState(sw, 2, nullptr, nullptr, &b), 0) << "outputs optional";
    EXPECT_EQ(b, 0x01);
    EXPECT_EQ(PLIOVolume_GetValue(sw, 2, nullptr, &a, nullptr), 0);
    EXPECT_EQ(PLIOTouch_GetADValue(sw, 1, nullptr, &a, &b), (kerr_t)0x80000001);

    // The fourth byte announces how many data bytes follow, here 3, so 4 + 3 = 7 bytes are needed.
    // Three bytes, too few to hold that count, give 0x80000002; a count that runs past the end
    // gives 0x80000001. The returned data pointer leads into the input itself, so it is usable
    // only as long as that buffer.
    const unsigned char lcd[7] = {0x00, 0x01, 0x02, 0x03, 0xAA, 0xBB, 0xCC};
    const unsigned char* data = nullptr;
    EXPECT_EQ(PLIOMiniLCD_StateChanged(lcd, 3, &consumed, &a, &b, &c, &n, &data), (kerr_t)0x80000002);
    ASSERT_EQ(PLIOMiniLCD_StateChanged(lcd, 7, &consumed, &a, &b, &c, &n, &data), 0);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(consumed, 7u);
    EXPECT_EQ(data, lcd + 4);
    EXPECT_EQ(*data, 0xAA);
    EXPECT_EQ(PLIOMiniLCD_StateChanged(lcd, 6, &consumed, &a, &b, &c, &n, &data), (kerr_t)0x80000001)
        << "announces more data than it holds";

    // D5 is 1101 0101: kind 3 in the top two bits, id 5 in the low ones and state 1 between them.
    // AB C1 23 unpacks into the 12-bit values 0xABC and 0x123. Then come 0x44 and a four-byte
    // word, high byte first, 1 + 3 + 1 + 4 = 9 bytes in all.
    const unsigned char touch[9] = {0xD5, 0xAB, 0xC1, 0x23, 0x44, 0x01, 0x02, 0x03, 0x04};
    unsigned char kind = 0, id = 0, state = 0, e = 0;
    unsigned short x = 0, y = 0;
    uint32_t word = 0;
    ASSERT_EQ(PLIOTouchPanel_GetTouchEvent(touch, 9, &consumed, &kind, &id, &state, &x, &y, &e, &word), 0);
    EXPECT_EQ(kind, 3);
    EXPECT_EQ(id, 5);
    EXPECT_EQ(state, 1);
    EXPECT_EQ(x, 0xABC);
    EXPECT_EQ(y, 0x123);
    EXPECT_EQ(e, 0x44);
    EXPECT_EQ(word, 0x01020304u);
    EXPECT_EQ(PLIOTouchPanel_GetTouchEvent(touch, 8, &consumed, &kind, &id, &state, &x, &y, &e, &word),
              (kerr_t)0x80000001);

    const unsigned char status[4] = {5, 0, 9, 9};
    EXPECT_EQ(PLIOControl_GetUpdateStatus(status, 4, &consumed, &a, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(a, 5);
}

TEST(PLIOPacketTest, ArrayConversionsAreBigEndianForOneToFourBytes) {
    const unsigned char bytes[4] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(arrayToUint(bytes, 1), 0x12u);
    EXPECT_EQ(arrayToUint(bytes, 3), 0x123456u);
    EXPECT_EQ(arrayToUint(bytes, 4), 0x12345678u);
    // An unsupported length or a null array gives 0, which a caller cannot tell from a stored
    // zero.
    EXPECT_EQ(arrayToUint(bytes, 5), 0u);
    EXPECT_EQ(arrayToUint(nullptr, 2), 0u);
    unsigned char out[4] = {0, 0, 0, 0};
    // Two bytes take the low half of the value, 0x1234; the upper half is dropped and the call
    // still returns 0.
    EXPECT_EQ(arrayFromUint(out, 2, 0xABCD1234), 0);
    EXPECT_EQ(PacketBytes(out, out + 2), PacketBytes({0x12, 0x34}));
    // Negative numbers are written in two's complement, so -2 becomes FF FF FF FE.
    EXPECT_EQ(arrayFromInt(out, 4, -2), 0);
    EXPECT_EQ(PacketBytes(out, out + 4), PacketBytes({0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(arrayFromUint(out, 0, 1), kNullBuffer);
    EXPECT_EQ(arrayFromUint(nullptr, 1, 1), kNullBuffer);
}
