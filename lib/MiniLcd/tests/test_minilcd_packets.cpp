// Command packets: the writer's bytes for every command, its refusals and
// its splitting of long texts and bitmaps; the reader's refusals, its length
// checks (a short packet calls nothing) and its bit fields; texts and
// bitmaps carried through the loopback.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "MiniLcd/MiniLcdReceiver.h"
#include "MiniLcd/MiniLcdRemoteApi.h"
#include "MiniLcd/TextRegion.h"
#include "minilcd_test_model.h"

namespace {

using MINILCD::MiniLcdRemoteApi;
using minilcdtest::LoopbackRemoteApi;

// Gives two upper-case digits per byte with single spaces between them and none at the ends. The
// expected strings in the packet table must have exactly this form.
std::string hex(const std::vector<uint8_t>& bytes) {
    std::ostringstream s;
    for (size_t i = 0; i < bytes.size(); ++i) {
        static const char* d = "0123456789ABCDEF";
        s << (i ? " " : "") << d[bytes[i] >> 4] << d[bytes[i] & 15];
    }
    return s.str();
}

// A writer that keeps every packet and then answers as the base writer does.
class CapturingRemoteApi : public MiniLcdRemoteApi {
public:
    int32_t sendPacket(uint8_t cpu, const uint8_t* data, unsigned long length) override {
        // The packet is stored before any refusal, so a refused packet is counted in sent as well.
        sent.push_back({cpu, std::vector<uint8_t>(data, data + length)});
        if (refuseFrom >= 0 && (int)sent.size() > refuseFrom) return MINILCD::MINILCD_E_SEND;
        return MiniLcdRemoteApi::sendPacket(cpu, data, length);
    }
    std::vector<LoopbackRemoteApi::Packet> sent;
    // Counts the packets let through before refusal begins: 1 passes the first packet and refuses
    // from the second on. A negative value leaves the answer to the base writer.
    int refuseFrom = -1;
};

// The cpu field is the address expected at sendPacket, with 255 for all CPUs. The name is more
// than a label: the short-packet test picks its treatment of texts, bitmaps and initCPU by it, so
// rename with care.
struct PacketCase {
    const char* name;
    std::function<int32_t(MiniLcdRemoteApi&)> call;
    uint8_t cpu;
    const char* bytes;
};

const std::vector<PacketCase>& packetCases() {
    using namespace MINILCD;
    // A packet is a count, the byte 10, the command and its arguments; the count leaves out itself
    // and the 10. Small values share a byte: in animatePopup, A3 is 1 010 0011, for repeat,
    // interval 2 and curve 3. syncTrigger sends overlapping pairs of its five hex digits, so
    // 0x01234 becomes 01 12 23 34, and higher bits are dropped.
    static const std::vector<PacketCase> cases = {
        {"setRegionColor", [](MiniLcdRemoteApi& w) { return w.setRegionColor(0, 1, 2, COLORPAT_BLACK_ON_WHITE, BLINKSPEED_FAST, true, false); },
         0, "04 10 30 01 02 A1"},
        {"animatePopup", [](MiniLcdRemoteApi& w) { return w.animatePopup(0, 0, 5, 10, 20, (TimeLine::TIMELINE_TYPE)3, 2, true); },
         0, "08 10 14 00 05 00 0A 00 14 A3"},
        {"syncTrigger", [](MiniLcdRemoteApi& w) { return w.syncTrigger(0x1234); }, 255, "05 10 FC 01 12 23 34"},
        {"syncTrigger beyond 20 bits", [](MiniLcdRemoteApi& w) { return w.syncTrigger((1u << 20) + 5); }, 255,
         "05 10 FC 00 00 00 05"},
        {"changeMode", [](MiniLcdRemoteApi& w) { return w.changeMode(1, CPUMODE_DIAGNOSIS); }, 1, "05 10 FE 44 69 61 67"},
        {"initCPU", [](MiniLcdRemoteApi& w) { return w.initCPU(1, 3, 4); }, 1, "03 10 00 03 04"},
        {"makeLCD", [](MiniLcdRemoteApi& w) { return w.makeLCD(0, 1, 128, 64, 2, nullptr); }, 0,
         "07 10 01 01 00 80 00 40 02"},
        {"stopLCD", [](MiniLcdRemoteApi& w) { return w.stopLCD(0, 2); }, 0, "03 10 02 02 01"},
        {"startLCD", [](MiniLcdRemoteApi& w) { return w.startLCD(0, 2, false); }, 0, "03 10 02 02 00"},
        {"startLCD forced", [](MiniLcdRemoteApi& w) { return w.startLCD(0, 2, true); }, 0, "03 10 02 02 FF"},
        {"deleteObjects", [](MiniLcdRemoteApi& w) { return w.deleteObjects(255, 255); }, 255, "02 10 10 FF"},
        {"makePopup", [](MiniLcdRemoteApi& w) { return w.makePopup(0, 0, 3, 300, 20); }, 0,
         "07 10 11 00 03 01 2C 00 14"},
        {"movePopup", [](MiniLcdRemoteApi& w) { return w.movePopup(0, 0, 3, -2, 5); }, 0, "07 10 12 00 03 FF FE 00 05"},
        {"showPopup", [](MiniLcdRemoteApi& w) { return w.showPopup(0, 0, 3, false); }, 0, "04 10 13 00 03 00"},
        {"makeRegion", [](MiniLcdRemoteApi& w) { return w.makeRegion(0, 0, 7, 3, REGIONTYPE_BAR, 12, -1, 2, 100, 8); },
         0, "0E 10 20 00 07 03 02 0C FF FF 00 02 00 64 00 08"},
        {"resizeRegion", [](MiniLcdRemoteApi& w) { return w.resizeRegion(0, 0, 7, 1, 2, 3, 4); }, 0,
         "0B 10 21 00 07 00 01 00 02 00 03 00 04"},
        {"setRegionFont", [](MiniLcdRemoteApi& w) {
             // Offsets take sixteen bits, high byte first, negative ones in two's complement: 300
             // becomes 01 2C and -3 becomes FF FD.
             return w.setRegionFont(0, 0, 7, 12, ENCTYPE_UTF16LE, XALIGN_RIGHT, YALIGN_BOTTOM, true, false, true, 300, -3);
         }, 0, "0A 10 31 00 07 0C A4 0A 01 2C FF FD"},
        {"setRegionBarType", [](MiniLcdRemoteApi& w) { return w.setRegionBarType(0, 0, 7, BARTYPE_MARKER, BARDIR_LEFT); },
         0, "04 10 32 00 07 C3"},
        {"drawRegionBar", [](MiniLcdRemoteApi& w) { return w.drawRegionBar(0, 0, 7, 10, 200); }, 0, "05 10 42 00 07 0A C8"},
        {"clearRegion", [](MiniLcdRemoteApi& w) { return w.clearRegion(0, 0, 7); }, 0, "03 10 4F 00 07"},
        {"setContrast", [](MiniLcdRemoteApi& w) { return w.setContrast(0, 1, 99); }, 0, "03 10 E0 01 63"},
        {"setBasicBrightness", [](MiniLcdRemoteApi& w) { return w.setBasicBrightness(255, 7); }, 255, "02 10 E1 07"},
        {"setLED", [](MiniLcdRemoteApi& w) { return w.setLED(0, 5, 1, 2, 0x300, 0xFFFF); }, 0,
         "0A 10 E2 05 00 01 00 02 03 00 FF FF"},
        {"blinkLED", [](MiniLcdRemoteApi& w) { return w.blinkLED(0, 255, LIGHTBLINK_TWO_FLASHES, 1, 2, 3, 4); }, 0,
         "0B 10 E3 FF 06 00 01 00 02 00 03 00 04"},
        {"drawRegionText", [](MiniLcdRemoteApi& w) { return w.drawRegionText(0, 0, 7, "Hi"); }, 0,
         "07 10 40 00 07 01 48 69 00"},
        {"drawRegionText of null", [](MiniLcdRemoteApi& w) { return w.drawRegionText(0, 0, 7, nullptr); }, 0,
         "05 10 40 00 07 01 00"},
        {"drawRegionBitmap", [](MiniLcdRemoteApi& w) {
             static const uint8_t b[3] = {1, 2, 3};
             // The two zero bytes before the data in the expected packet are the offset of this
             // piece within the bitmap.
             return w.drawRegionBitmap(0, 0, 7, b, 3);
         }, 0, "08 10 41 00 07 00 00 01 02 03"},
    };
    return cases;
}

TEST(MiniLcdPackets, EveryCommandByteForByte) {
    for (const PacketCase& c : packetCases()) {
        SCOPED_TRACE(c.name);
        CapturingRemoteApi w;
        ASSERT_EQ(w.initialize(2), 0);
        EXPECT_EQ(c.call(w), 0);
        // This has to stop the test on failure, because the next lines read sent[0].
        ASSERT_EQ(w.sent.size(), 1u);
        EXPECT_EQ(w.sent[0].cpu, c.cpu);
        EXPECT_EQ(hex(w.sent[0].bytes), c.bytes);
    }
}

TEST(MiniLcdPackets, WriterRefusalsSendNothing) {
    using namespace MINILCD;
    struct Refusal {
        const char* name;
        std::function<int32_t(MiniLcdRemoteApi&)> call;
    };
    // Several values are the first that no longer fit their bits in the packet, such as curve 16
    // in four bits, interval 8 in three and direction 4 in two. Packed unchecked, they would spill
    // into neighbouring fields.
    const Refusal refusals[] = {
        {"3 bits per pixel", [](MiniLcdRemoteApi& w) { return w.makeLCD(0, 0, 128, 64, 3, nullptr); }},
        {"no LCDs", [](MiniLcdRemoteApi& w) { return w.initCPU(0, 0, 1); }},
        {"popup 0", [](MiniLcdRemoteApi& w) { return w.makePopup(0, 0, 0, 1, 1); }},
        {"popup 0 moved", [](MiniLcdRemoteApi& w) { return w.movePopup(0, 0, 0, 1, 1); }},
        {"popup 0 shown", [](MiniLcdRemoteApi& w) { return w.showPopup(0, 0, 0, true); }},
        {"curve 16", [](MiniLcdRemoteApi& w) { return w.animatePopup(0, 0, 1, 0, 0, (TimeLine::TIMELINE_TYPE)16, 0, false); }},
        {"interval 8", [](MiniLcdRemoteApi& w) { return w.animatePopup(0, 0, 1, 0, 0, TimeLine::TIMELINE_LINEAR, 8, false); }},
        {"pattern 2", [](MiniLcdRemoteApi& w) { return w.setRegionColor(0, 0, 0, (COLORPAT)2, BLINKSPEED_FAST, false, false); }},
        {"speed 4", [](MiniLcdRemoteApi& w) { return w.setRegionColor(0, 0, 0, COLORPAT_BLACK_ON_WHITE, (BLINKSPEED)4, false, false); }},
        {"encoding 32", [](MiniLcdRemoteApi& w) {
             return w.setRegionFont(0, 0, 0, 0, (ENCTYPE)32, XALIGN_LEFT, YALIGN_TOP, false, false, false, 0, 0);
         }},
        {"X alignment 3", [](MiniLcdRemoteApi& w) {
             return w.setRegionFont(0, 0, 0, 0, ENCTYPE_UTF8, (XALIGNMODE)3, YALIGN_TOP, false, false, false, 0, 0);
         }},
        {"bar type 16", [](MiniLcdRemoteApi& w) { return w.setRegionBarType(0, 0, 0, (BARTYPE)16, BARDIR_UP); }},
        {"direction 4", [](MiniLcdRemoteApi& w) { return w.setRegionBarType(0, 0, 0, BARTYPE_PLAIN, (BARDIR)4); }},
        {"blink type 16", [](MiniLcdRemoteApi& w) { return w.blinkLED(0, 0, (LIGHTBLINK_TYPE)16, 0, 0, 0, 0); }},
        {"mode 3", [](MiniLcdRemoteApi& w) { return w.changeMode(0, (CPUMODE)3); }},
        {"bitmap of 65,537 bytes", [](MiniLcdRemoteApi& w) {
             // One byte more than the largest bitmap the writer takes; the test of long bitmaps
             // sends 65,536 bytes successfully.
             static const std::vector<uint8_t> big(65537, 1);
             return w.drawRegionBitmap(0, 0, 0, big.data(), big.size());
         }},
        {"null bitmap", [](MiniLcdRemoteApi& w) { return w.drawRegionBitmap(0, 0, 0, nullptr, 4); }},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        CapturingRemoteApi w;
        // The writer must be ready here, or NOT_READY would hide the refusal of the argument
        // itself.
        ASSERT_EQ(w.initialize(2), 0);
        EXPECT_EQ(r.call(w), MINILCD_E_RANGE);
        EXPECT_TRUE(w.sent.empty());
    }
    CapturingRemoteApi w;
    EXPECT_EQ(w.initialize(0), MINILCD_E_RANGE);
    // These calls are valid on an initialised writer, so NOT_READY can come only from the missing
    // initialisation, and it must come before a packet is handed to sendPacket.
    for (const PacketCase& c : packetCases()) EXPECT_EQ(c.call(w), MINILCD_E_NOT_READY) << c.name;
    EXPECT_TRUE(w.sent.empty());
    ASSERT_EQ(w.initialize(2), 0);
    EXPECT_EQ(w.initialize(2), MINILCD_E_TWICE);
    // A null pointer is accepted with length 0, though the same pointer with length 4 is refused
    // above.
    EXPECT_EQ(w.drawRegionBitmap(0, 0, 0, nullptr, 0), 0);  // no bytes, no packet
    EXPECT_TRUE(w.sent.empty());
}

TEST(MiniLcdPackets, TheBaseSendHookChecksCpuAndLength) {
    MiniLcdRemoteApi w;
    // Four CPUs have the ids 0 to 3, so 4 is the first one refused, while 255 still addresses them
    // all.
    ASSERT_EQ(w.initialize(4), 0);
    const std::vector<uint8_t> bytes(256, 0);
    EXPECT_EQ(w.sendPacket(7, bytes.data(), 3), MINILCD::MINILCD_E_SEND);
    EXPECT_EQ(w.sendPacket(4, bytes.data(), 3), MINILCD::MINILCD_E_SEND);
    // 255 bytes is the longest packet the hook takes, head included; 256 is refused below.
    EXPECT_EQ(w.sendPacket(3, bytes.data(), 255), 0);
    EXPECT_EQ(w.sendPacket(255, bytes.data(), 3), 0);
    EXPECT_EQ(w.sendPacket(255, bytes.data(), 256), MINILCD::MINILCD_E_SEND);
    // The writer's own checks let CPU 7 pass. The hook refuses it, so the status is SEND and not
    // RANGE.
    EXPECT_EQ(w.clearRegion(7, 0, 0), MINILCD::MINILCD_E_SEND);
    EXPECT_EQ(w.initPacket(9), 0);
    // initPacket has already placed three bytes: the count, the 10 and the command. The 252 added
    // here fill the packet to 255, and one more answers SHORT.
    for (int i = 3; i < 255; ++i) ASSERT_EQ(w.addPacket(1), 0);
    EXPECT_EQ(w.addPacket(1), MINILCD::MINILCD_E_SHORT);
}

TEST(MiniLcdPackets, LongTextsAndBitmapsGoOutInPieces) {
    CapturingRemoteApi w;
    ASSERT_EQ(w.initialize(1), 0);
    // With its closing zero the text needs 301 bytes. The head takes 6 of the 255 bytes in a
    // packet, which leaves 249 for text, so the second piece carries the other 52.
    const std::string text(300, 'x');
    ASSERT_EQ(w.drawRegionText(0, 1, 2, text.c_str()), 0);
    ASSERT_EQ(w.sent.size(), 2u);
    EXPECT_EQ(w.sent[0].bytes.size(), 255u);
    // FD is 253, the packet size less two. The last byte of the head is 1 on the piece that begins
    // a text and 0 on a continuation, as the second packet shows.
    EXPECT_EQ(hex({w.sent[0].bytes.begin(), w.sent[0].bytes.begin() + 6}), "FD 10 40 01 02 01");
    EXPECT_EQ(w.sent[1].bytes.size(), 6u + 52u);
    EXPECT_EQ(hex({w.sent[1].bytes.begin(), w.sent[1].bytes.begin() + 6}), "38 10 40 01 02 00");
    EXPECT_EQ(w.sent[1].bytes.back(), 0);

    w.sent.clear();
    std::vector<uint8_t> bitmap(600);
    // Each byte is the low half of its own index, so the first data byte of a piece shows where it
    // was cut from: the third starts at 496, which gives 240.
    for (size_t i = 0; i < bitmap.size(); ++i) bitmap[i] = (uint8_t)i;
    ASSERT_EQ(w.drawRegionBitmap(0, 1, 2, bitmap.data(), bitmap.size()), 0);
    ASSERT_EQ(w.sent.size(), 3u);
    // A bitmap piece has a head of 7 bytes, one more than a text piece, because of its two-byte
    // offset. That leaves 248 for data, and 600 splits into 248, 248 and 104.
    const size_t sizes[3] = {248, 248, 104}, offsets[3] = {0, 248, 496};
    for (int i = 0; i < 3; ++i) {
        const std::vector<uint8_t>& p = w.sent[i].bytes;
        EXPECT_EQ(p.size(), 7 + sizes[i]);
        EXPECT_EQ(p[5] << 8 | p[6], (int)offsets[i]);
        EXPECT_EQ(p[7], (uint8_t)offsets[i]);
    }
    w.sent.clear();
    const std::vector<uint8_t> largest(65536, 3);
    ASSERT_EQ(w.drawRegionBitmap(0, 1, 2, largest.data(), largest.size()), 0);
    // The last piece starts at 264 * 248 = 65472, which still fits the two-byte offset, and holds
    // the remaining 64 bytes.
    EXPECT_EQ(w.sent.back().bytes[5] << 8 | w.sent.back().bytes[6], 65536 / 248 * 248);

    // A refused later piece: the earlier pieces are out, the call fails.
    CapturingRemoteApi refusing;
    ASSERT_EQ(refusing.initialize(1), 0);
    refusing.refuseFrom = 1;
    EXPECT_EQ(refusing.drawRegionText(0, 1, 2, text.c_str()), MINILCD::MINILCD_E_SEND);
    // Nothing is taken back after a failure. The count of two includes the refused packet, since
    // it is stored before the refusal.
    EXPECT_EQ(refusing.sent.size(), 2u);
}

// ---- the reader ------------------------------------------------------------------------

std::vector<uint8_t> payloadOf(const std::function<int32_t(MiniLcdRemoteApi&)>& call) {
    CapturingRemoteApi w;
    // The fatal ASSERT macros return without a value and so cannot be used in a function that
    // returns a vector; hence EXPECT here and below.
    EXPECT_EQ(w.initialize(2), 0);
    call(w);
    EXPECT_EQ(w.sent.size(), 1u);
    // The count and the 10 are cut off because the reader expects its data to begin with the
    // command byte.
    return std::vector<uint8_t>(w.sent[0].bytes.begin() + 2, w.sent[0].bytes.end());
}

TEST(MiniLcdReceiver, AShortPacketCallsNothing) {
    for (const PacketCase& c : packetCases()) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> payload = payloadOf(c.call);
        const std::string name = c.name;
        // Texts and bitmaps take the rest of the packet: their fixed head and one byte of content.
        if (name.rfind("drawRegionText", 0) == 0) payload.resize(5);
        if (name == "drawRegionBitmap") payload.resize(6);
        // The shortest length the reader accepts. A text needs its 4 head bytes and a bitmap its
        // 5, without content; the other commands, drawRegionBar among them, have a fixed length
        // and need all of it.
        const size_t needs = name.rfind("draw", 0) == 0 && name != "drawRegionBar" ? payload.size() - 1 : payload.size();
        // The model is not initialised: a call made answers 0x80000005, which the reader turns into 0x80000004.
        MINILCD::MiniLcdApi model;
        MINILCD::MiniLcdReceiver r;
        ASSERT_EQ(r.initialize(model), 0);
        // One byte below the minimum. The reader must answer SHORT without touching the model,
        // which for initCPU shows in the model staying uninitialised.
        const std::vector<uint8_t> cut(payload.begin(), payload.begin() + (needs - 1));
        EXPECT_EQ(r.onReceived(cut.data(), cut.size()), MINILCD::MINILCD_E_SHORT);
        EXPECT_FALSE(model.isInitialized());
        // The full payload proves that the length was the sole obstacle: NOT_FOUND means the model
        // was reached and refused. initCPU is the one command that works on an uninitialised
        // model.
        EXPECT_EQ(r.onReceived(payload.data(), payload.size()),
                  name == "initCPU" ? 0 : MINILCD::MINILCD_E_NOT_FOUND);
    }
}

TEST(MiniLcdReceiver, RefusedPackets) {
    MINILCD::MiniLcdApi model;
    ASSERT_EQ(model.initialize(1, 1), 0);
    ASSERT_EQ(model.makeLCD(0, 32, 16, 1, nullptr), 0);
    ASSERT_EQ(model.makePopup(0, 1, 8, 8), 0);
    ASSERT_EQ(model.makeRegion(0, 0, 0, MINILCD::REGIONTYPE_TEXT, 8, 0, 0, 32, 16), 0);
    MINILCD::MiniLcdReceiver r;
    // Command 19 is the 0x13 that the writer sends for showPopup; then come LCD 0, popup 1 and the
    // byte for shown.
    const uint8_t show[] = {19, 0, 1, 1};
    EXPECT_EQ(r.onReceived(show, sizeof show), MINILCD::MINILCD_E_TWICE);  // no model yet
    ASSERT_EQ(r.initialize(model), 0);
    struct Refusal {
        const char* name;
        std::vector<uint8_t> payload;
        int32_t status;
    };
    // Commands are written in decimal here: 49 is 0x31 and 254 is 0xFE. Unknown commands and font
    // 15 answer SHORT, while a bad value or a refusal by the model, such as making popup 0,
    // answers NOT_FOUND. The mode word is compared with regard to case, so a final capital M is
    // refused.
    const Refusal refusals[] = {
        {"command 3", {3, 0, 0}, MINILCD::MINILCD_E_SHORT},
        {"command 255", {255}, MINILCD::MINILCD_E_SHORT},
        {"show byte 2", {19, 0, 1, 2}, MINILCD::MINILCD_E_NOT_FOUND},
        {"stop/start mode 7", {2, 0, 7}, MINILCD::MINILCD_E_NOT_FOUND},
        {"font 15", {49, 0, 0, 15, 0, 0, 0, 0, 0, 0}, MINILCD::MINILCD_E_SHORT},
        {"mode word", {254, 'N', 'o', 'r', 'M'}, MINILCD::MINILCD_E_NOT_FOUND},
        {"a refused model call", {17, 0, 0, 0, 8, 0, 8}, MINILCD::MINILCD_E_NOT_FOUND},
        {"show byte 1", {19, 0, 1, 1}, 0},
        {"font 14, encoding 31 read as 0", {49, 0, 0, 14, 31, 0, 0, 0, 0, 0}, 0},
        {"a text piece without bytes", {64, 0, 0, 1}, 0},
        {"mode Norm", {254, 'N', 'o', 'r', 'm'}, 0},
    };
    // All cases run in order on one reader and one model, so the popup shown by a case in the
    // table is still visible in the check after the loop.
    for (const Refusal& c : refusals) EXPECT_EQ(r.onReceived(c.payload.data(), c.payload.size()), c.status) << c.name;
    EXPECT_TRUE(model.isPopupVisible(0, 1));
    // Null data is a RANGE error even with a length, whereas valid data of length 0 is merely too
    // short.
    EXPECT_EQ(r.onReceived(nullptr, 4), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(r.onReceived(show, 0), MINILCD::MINILCD_E_SHORT);
}

TEST(MiniLcdReceiver, BytesAndBitFields) {
    const uint8_t data[2] = {0xB6, 0x01};  // 1011 0110
    struct FieldCase {
        unsigned long offset;
        // Bits are numbered from 7 at the top to 0, and a field runs downwards from topBit. In
        // 1011 0110, topBit 3 with width 4 reads 0110, which is 6, and topBit 5 with width 2 reads
        // 11, which is 3. From topBit 2, four bits would run past bit 0, so that is a RANGE error.
        int topBit, width;  // -1: the whole byte
        int32_t status;
        uint8_t value;
    };
    const FieldCase cases[] = {
        {0, -1, 0, 0, 0xB6}, {1, -1, 0, 0, 0x01}, {2, -1, 0, MINILCD::MINILCD_E_SHORT, 0},
        {0, 7, 1, 0, 1},     {0, 6, 2, 0, 1},     {0, 3, 4, 0, 6},
        {0, 5, 2, 0, 3},     {0, 7, 8, 0, 0xB6},  {0, 8, 1, MINILCD::MINILCD_E_RANGE, 0},
        {0, 2, 4, MINILCD::MINILCD_E_RANGE, 0},    {2, 7, 1, MINILCD::MINILCD_E_SHORT, 0},
    };
    for (const FieldCase& c : cases) {
        // A start value that no case expects shows that cmd_getData writes its output on failure
        // too, setting it to 0.
        uint8_t out = 0x55;
        // A negative topBit selects the overload for a whole byte. It must not reach the cast,
        // which would turn -1 into 255.
        const int32_t s = c.topBit < 0 ? MINILCD::cmd_getData(out, c.offset, data, 2)
                                       : MINILCD::cmd_getData(out, c.offset, data, 2, (uint8_t)c.topBit, (uint8_t)c.width);
        EXPECT_EQ(s, c.status) << c.offset << " " << c.topBit << " " << c.width;
        EXPECT_EQ(out, c.value) << c.offset << " " << c.topBit << " " << c.width;
    }
    uint8_t out = 9;
    EXPECT_EQ(MINILCD::cmd_getData(out, 0, nullptr, 2), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(out, 0);
}

TEST(MiniLcdReceiver, LongTextsAreReassembledAndDrawnOnce) {
    // Declared before the writer, so the receivers attached to it below are destroyed after it.
    minilcdtest::SubCpus sub(1);
    LoopbackRemoteApi w;
    ASSERT_EQ(w.initialize(1), 0);
    // Attached before the first command, so that initCPU and the calls after it already reach the
    // model on the other side.
    w.attach(sub.receivers());
    ASSERT_EQ(w.initCPU(0, 1, 0), 0);
    ASSERT_EQ(w.makeLCD(0, 0, 128, 32, 1, nullptr), 0);
    ASSERT_EQ(w.makeRegion(0, 0, 1, 0, MINILCD::REGIONTYPE_TEXT, 255, 0, 0, 128, 32), 0);
    ASSERT_EQ(w.setRegionFont(0, 0, 1, 2, MINILCD::ENCTYPE_SINGLE_BYTE, MINILCD::XALIGN_LEFT, MINILCD::YALIGN_TOP,
                              false, false, false, 0, 0),
              0);
    MINILCD::FrameBuff& lcd = sub.model(0).getCompositeFrameBuff(0);
    // Clears the updates left by the setup, so that the first entry in drew depends on the first
    // text packet alone.
    lcd.flush();
    std::vector<bool> drew;
    // Runs after each packet and notes whether it changed the LCD. The flush at the end keeps one
    // packet's update out of the next entry.
    w.afterEach = [&] {
        MINILCD::FrameRect r;
        lcd.getUpdatedRect(r);
        drew.push_back(!r.isEmpty());
        lcd.flush();
    };
    std::string text;
    // The alphabet repeats every 26 letters, and the first piece ends after 249, in the middle of
    // a round. A lost or doubled piece would therefore change the text seen below.
    for (int i = 0; i < 300; ++i) text += (char)('A' + i % 26);
    ASSERT_EQ(w.drawRegionText(0, 0, 1, text.c_str()), 0);
    // The first piece is only stored; the second brings the closing zero, and the text is then
    // drawn once.
    EXPECT_EQ(drew, (std::vector<bool>{false, true}));
    auto& region = static_cast<MINILCD::TextRegion&>(
        static_cast<MINILCD::MiniLcdFrameBuff&>(lcd).getRegion(1));
    // The region was made for 255 characters, so the last 45 of the 300 are cut off.
    EXPECT_EQ(std::string(region.getText()), text.substr(0, 255));

    drew.clear();
    ASSERT_EQ(w.drawRegionText(0, 0, 1, "short"), 0);
    // A text that fits in one packet is drawn at once, and it replaces the long one instead of
    // being added to it.
    EXPECT_EQ(drew, (std::vector<bool>{true}));
    EXPECT_STREQ(region.getText(), "short");
}

}  // namespace
