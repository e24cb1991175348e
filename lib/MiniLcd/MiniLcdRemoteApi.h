// The front end that sends every call as a command packet to the sub-CPU
// that draws:
//   0  N, the bytes after the next one (1..253)   1  application id 0x10
//   2  command id                                 3  the arguments
// multi-byte numbers big-endian, at most 255 bytes. The destination CPU is
// an argument of the send hook, 255 for every sub-CPU. Long texts and
// bitmaps go out as several packets.
#ifndef MINILCD_MINILCDREMOTEAPI_H
#define MINILCD_MINILCDREMOTEAPI_H

#include "MiniLcd/IMiniLcdApi.h"

namespace MINILCD {

// Command ids of the packets.
enum : uint8_t {
    MINILCD_CMD_INIT_CPU = 0,
    MINILCD_CMD_MAKE_LCD = 1,
    MINILCD_CMD_STARTSTOP_LCD = 2,
    MINILCD_CMD_DELETE_OBJECTS = 16,
    MINILCD_CMD_MAKE_POPUP = 17,
    MINILCD_CMD_MOVE_POPUP = 18,
    MINILCD_CMD_SHOW_POPUP = 19,
    MINILCD_CMD_ANIMATE_POPUP = 20,
    MINILCD_CMD_MAKE_REGION = 32,
    MINILCD_CMD_RESIZE_REGION = 33,
    MINILCD_CMD_SET_REGION_COLOR = 48,
    MINILCD_CMD_SET_REGION_FONT = 49,
    MINILCD_CMD_SET_REGION_BAR_TYPE = 50,
    MINILCD_CMD_DRAW_REGION_TEXT = 64,
    MINILCD_CMD_DRAW_REGION_BITMAP = 65,
    MINILCD_CMD_DRAW_REGION_BAR = 66,
    MINILCD_CMD_CLEAR_REGION = 79,
    MINILCD_CMD_SET_CONTRAST = 224,
    MINILCD_CMD_SET_BASIC_BRIGHTNESS = 225,
    MINILCD_CMD_SET_LED = 226,
    MINILCD_CMD_BLINK_LED = 227,
    MINILCD_CMD_SYNC_TRIGGER = 252,
    MINILCD_CMD_CHANGE_MODE = 254,
};

enum : uint8_t {
    MINILCD_APPLICATION_ID = 0x10,
    MINILCD_PACKET_HEADER = 2,  // N and the application id
    MINILCD_STOP = 1,           // stop/start modes
    MINILCD_START = 0,
    MINILCD_START_FORCED = 255,
};

enum : uint32_t { MINILCD_PACKET_MAX = 255 };

// The CPU modes as they travel: "Norm", "Diag", "FWup", four bytes without a terminator.
extern const char gMiniLcdModeWords[3][4];

class MiniLcdRemoteApi : public IMiniLcdApi {
public:
    MiniLcdRemoteApi() = default;
    ~MiniLcdRemoteApi() override;
    MiniLcdRemoteApi(const MiniLcdRemoteApi&) = delete;
    MiniLcdRemoteApi& operator=(const MiniLcdRemoteApi&) = delete;

    // The packet buffer for cpuCount sub-CPUs. 0x80000006 when initialised;
    // 0x80000001 for 0; 0x80000003 without memory.
    int32_t initialize(uint8_t cpuCount) override;
    int32_t initCPU(uint8_t cpu, uint8_t lcdCount, uint8_t ledCount) override;
    // The callback stays here: the sub-CPU's application sets its own.
    int32_t makeLCD(uint8_t cpu, uint8_t lcd, uint16_t width, uint16_t height, uint8_t bpp,
                    IFrameBuffCallback* callback) override;
    int32_t stopLCD(uint8_t cpu, uint8_t lcd) override;
    int32_t startLCD(uint8_t cpu, uint8_t lcd, bool force) override;
    int32_t deleteObjects(uint8_t cpu, uint8_t lcd) override;
    int32_t makePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, uint16_t width, uint16_t height) override;
    int32_t movePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y) override;
    int32_t showPopup(uint8_t cpu, uint8_t lcd, uint8_t popup, bool show) override;
    int32_t animatePopup(uint8_t cpu, uint8_t lcd, uint8_t popup, short x, short y, TimeLine::TIMELINE_TYPE curve,
                         uint8_t interval, bool repeat) override;
    int32_t makeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t frame, REGIONTYPE type,
                       uint8_t textLength, short x, short y, uint16_t width, uint16_t height) override;
    int32_t resizeRegion(uint8_t cpu, uint8_t lcd, uint8_t region, short x, short y, uint16_t width,
                         uint16_t height) override;
    int32_t setRegionColor(uint8_t cpu, uint8_t lcd, uint8_t region, COLORPAT pattern, BLINKSPEED speed,
                           bool foregroundBlink, bool backgroundBlink) override;
    int32_t setRegionFont(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t fontId, ENCTYPE encoding,
                          XALIGNMODE xMode, YALIGNMODE yMode, bool flag0, bool flag1, bool flag2, short xOffset,
                          short yOffset) override;
    int32_t setRegionBarType(uint8_t cpu, uint8_t lcd, uint8_t region, BARTYPE type, BARDIR direction) override;
    // Pieces of up to 249 bytes, the terminator in the last; the first
    // replaces the region's text, the others append to it.
    int32_t drawRegionText(uint8_t cpu, uint8_t lcd, uint8_t region, const char* text) override;
    // Pieces of up to 248 bytes with their offsets. 0x80000001 for more than
    // 65,536 bytes (offsets have 16 bits) or null data; no bytes send nothing.
    int32_t drawRegionBitmap(uint8_t cpu, uint8_t lcd, uint8_t region, const uint8_t* data,
                             unsigned long length) override;
    int32_t drawRegionBar(uint8_t cpu, uint8_t lcd, uint8_t region, uint8_t from, uint8_t to) override;
    int32_t clearRegion(uint8_t cpu, uint8_t lcd, uint8_t region) override;
    int32_t setContrast(uint8_t cpu, uint8_t lcd, uint8_t contrast) override;
    int32_t setBasicBrightness(uint8_t cpu, uint8_t value) override;
    int32_t setLED(uint8_t cpu, uint8_t led, uint16_t b1, uint16_t b2, uint16_t b3, uint16_t b4) override;
    int32_t blinkLED(uint8_t cpu, uint8_t led, LIGHTBLINK_TYPE type, uint16_t b1, uint16_t b2, uint16_t b3,
                     uint16_t b4) override;
    int32_t changeMode(uint8_t cpu, CPUMODE mode) override;
    // To every sub-CPU; the tick arrives modulo 2^20.
    int32_t syncTrigger(uint32_t tick) override;

    // Where every packet leaves. This one transmits nothing: 0 for CPU 255
    // or one below the count and at most 255 bytes, else 0x80000009. A
    // transport overrides it.
    virtual int32_t sendPacket(uint8_t cpu, const uint8_t* data, unsigned long length);

    // Begins a packet of command: N 1, the application id, the command.
    int32_t initPacket(uint8_t command);
    // 0x80000003 when the packet is full.
    int32_t addPacket(uint8_t byte);
    bool checkRangeOver(int32_t value, int32_t min, int32_t max) const { return value < min || value > max; }

private:
    // Packets built by a sequence of steps, the first failure kept.
    int32_t begin(uint8_t command);
    void add8(uint8_t byte);
    void add16(uint16_t value);
    int32_t send(uint8_t cpu);
    // A piece of a long text or bitmap: its fixed head.
    void beginPiece(uint8_t command, uint8_t lcd, uint8_t region);

    bool initialized_ = false;
    uint8_t* buffer_ = nullptr;
    uint32_t capacity_ = MINILCD_PACKET_MAX;
    uint32_t length_ = 0;
    uint8_t cpuCount_ = 0;
    int32_t status_ = 0;
};

}  // namespace MINILCD

#endif
