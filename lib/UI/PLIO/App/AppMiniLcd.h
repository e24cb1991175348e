// The mini-LCD application (0x10): a model of the small displays of one
// sub-CPU (canvas, contrast, frames, regions of text, bitmap or bar, on the
// canvas or inside a frame) and of the LED sets beside them (four LEDs of
// 12-bit brightness each). Every change marks its record, its display and
// the application; each exchange with an output area writes exactly one
// command, the first pending one in a fixed order (layout before content,
// display-wide before frames and regions), and keeps the application
// queued while anything is pending. Received payloads are ignored.
//
// Regions 0 .. reservedRegions-1 of every display serve the diagnostics
// (the diag_ operations); in supervisor mode the commands of the other
// regions are consumed unsent (all but their destruction) and element LED
// changes are refused. Leaving supervisor mode rebuilds the displays.
//
// Threads: the exchange runs on the serial reader thread; the interface,
// brightness and diagnostic operations anywhere; all under the shared
// "AppStack" mutex (taken again inside, so it must be recursive). The
// set-up operations (activateLcd, getLcdElement, getLedElement) take none.
#ifndef UI_PLIO_APP_APPMINILCD_H
#define UI_PLIO_APP_APPMINILCD_H

#include <stdint.h>

#include <list>
#include <memory>
#include <vector>

#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppPrivateInterfaces.h"

namespace HUISYSTEM {
class AppMiniLcdElement;
class AppMiniLcdLedElement;
}  // namespace HUISYSTEM

namespace PLIO {

class AppMiniLcd : public AbstractApp, public AppMiniLcd_PrivateInterface {
public:
    // The region kinds of diag_Create.
    enum Type : unsigned char { TYPE_BITMAP = 0, TYPE_TEXT = 1, TYPE_BAR = 2 };
    enum : unsigned char { REGION_TEXT = 0, REGION_BITMAP = 1, REGION_BAR = 2 };
    enum : unsigned long { DATA_SIZE = 64 };
    // cpuPending
    enum : unsigned char { CPU_COUNTS = 0x01, CPU_MODE = 0x02, CPU_BASIC_BRIGHTNESS = 0x04 };
    // lcdPending and a display's dirty
    enum : unsigned char { LCD_CANVAS = 0x01, LCD_STATUS = 0x02, LCD_CONTRAST = 0x04, LCD_CLEAR_ALL = 0x80 };
    // framePending and a frame's dirty
    enum : unsigned char { FRAME_CREATE = 0x01, FRAME_TOPLEFT = 0x02, FRAME_VISIBLE = 0x04, FRAME_ANIMATION = 0x08 };
    // regionPending and a region's dirty
    enum : unsigned char {
        REGION_CREATE = 0x01,
        REGION_SIZE = 0x02,
        REGION_COLOR = 0x04,
        REGION_FONT = 0x08,
        REGION_BAR_PROFILE = 0x10,
        REGION_DATA = 0x20,
        REGION_DESTROY = 0x80,
    };
    // ledSetPending and a set's dirty
    enum : unsigned char { LEDSET_ASSIGN = 0x01, LEDSET_BRIGHTNESS = 0x02, LEDSET_BLINK = 0x04 };

    // 4095 x (i / 255)^2.2 rounded: an 8-bit level as 12-bit brightness.
    static const unsigned short Gamma[256];

    struct Frame {
        bool active = false;
        unsigned char dirty = 0;
        short y = 0;
        short x = 0;
        unsigned short height = 0;
        unsigned short width = 0;
        bool visible = false;
        unsigned char animationMode = 0;
        short animationX = 0;
        short animationY = 0;
    };
    struct Region {
        bool active = false;
        unsigned char dirty = 0;
        unsigned char frame = 0;  // 0 the canvas, n frame number n
        unsigned char type = 0;
        short y = 0;
        short x = 0;
        unsigned short height = 0;
        unsigned short width = 0;
        unsigned char colorProfile = 0;
        unsigned char fontStyle = 0;
        unsigned char alignment = 0;
        unsigned char font = 0;
        short fontValue1 = 0;
        short fontValue2 = 0;
        unsigned char barProfile = 0;
        unsigned char data[DATA_SIZE] = {};
        unsigned long long dataLength = 0;
        unsigned long long sentOffset = 0;
    };
    struct MiniLcd {
        bool active = false;
        unsigned char dirty = 0;
        unsigned char contrast = 0;
        unsigned short height = 0;
        unsigned short width = 0;
        unsigned char canvasMode = 0;
        unsigned char displayStatus = 0;
        unsigned char frameDirty = 0;
        unsigned char regionDirty = 0;
        std::unique_ptr<Frame[]> frames;
        unsigned char frameCount = 0;
        std::unique_ptr<Region[]> regions;
        unsigned char regionCount = 0;
        unsigned char nextRegion = 0;
        // Per pending bit, the lowest frame and region that may hold it:
        // the searches start there instead of at 0.
        unsigned char frameFrom[8] = {};
        unsigned char regionFrom[8] = {};
    };
    struct LedSet {
        bool active = false;
        unsigned char dirty = 0;
        unsigned short ledNumbers[4] = {};
        unsigned short brightness[4] = {};
        unsigned char blink[4] = {};
        unsigned char blinkMode = 0;
        HUISYSTEM::AppMiniLcdLedElement* element = nullptr;
    };

    AppMiniLcd(unsigned char lcdCount, unsigned char ledSetCount, unsigned char reservedRegions);
    ~AppMiniLcd() override;

    // Set-up.
    bool activateLcd(unsigned char lcd, unsigned char frames, unsigned char regions, unsigned short width,
                     unsigned short height);
    // The next regionCount regions of the display; the last region is never handed out.
    HUISYSTEM::AppMiniLcdElement* getLcdElement(unsigned char lcd, unsigned char frame, unsigned char regionCount,
                                                short x, short y, unsigned short width, unsigned short height);
    HUISYSTEM::AppMiniLcdLedElement* getLedElement(bool grey, unsigned short led0, unsigned short led1,
                                                   unsigned short led2, unsigned short led3);

    // Every LED set's brightness is multiplied by level (0..1) on sending.
    bool setOverallBrightness(float level, unsigned char basic);
    bool getOverallBrightness(float* level, unsigned char* basic);

    // The element interface: 0 done, 0x80000000 refused (no such target).
    kerr_t frame_SetVisible(unsigned char lcd, unsigned char frameIndex, bool visible) override;
    kerr_t region_Create(unsigned char lcd, unsigned char region, unsigned char frame, unsigned char type) override;
    kerr_t region_Destroy(unsigned char lcd, unsigned char region) override;
    kerr_t region_SetGeometory(unsigned char lcd, unsigned char region, short x, short y, unsigned short width,
                               unsigned short height) override;
    kerr_t region_GetGeometory(unsigned char lcd, unsigned char region, short* x, short* y, unsigned short* width,
                               unsigned short* height) override;
    kerr_t region_SetColorProfile(unsigned char lcd, unsigned char region, unsigned char profile) override;
    kerr_t region_SetBarProfile(unsigned char lcd, unsigned char region, unsigned char profile) override;
    kerr_t region_SetFont(unsigned char lcd, unsigned char region, unsigned char font, unsigned char style) override;
    // At most 63 characters are kept.
    kerr_t region_SetText(unsigned char lcd, unsigned char region, const char* text,
                          const unsigned char* alignment) override;
    kerr_t region_SetBar(unsigned char lcd, unsigned char region, unsigned char first, unsigned char second) override;
    // At most 63 bytes.
    kerr_t region_SetBitmap(unsigned char lcd, unsigned char region, const unsigned char* data,
                            unsigned long length) override;
    // Refused in supervisor mode; answers 0x80000000 in every case.
    kerr_t led_SetBrightness(unsigned char set, unsigned char level0, unsigned char level1, unsigned char level2,
                             unsigned char level3) override;

    // Diagnostics: the reserved regions only.
    bool diag_Create(unsigned char lcd, unsigned char region, Type type);
    bool diag_Destroy(unsigned char lcd, unsigned char region);
    bool diag_SetGeometory(unsigned char lcd, unsigned char region, short x, short y, unsigned short width,
                           unsigned short height);
    bool diag_SetColorProfile(unsigned char lcd, unsigned char region, unsigned char profile);
    bool diag_SetBarProfile(unsigned char lcd, unsigned char region, unsigned char profile);
    bool diag_SetFont(unsigned char lcd, unsigned char region, unsigned char font, unsigned char style);
    bool diag_SetText(unsigned char lcd, unsigned char region, const char* text, const unsigned char* code);
    bool diag_SetBar(unsigned char lcd, unsigned char region, unsigned char first, unsigned char second);
    // The first active set with that LED number; the level unchanged (no gamma).
    bool diag_SetBrightness(unsigned short led, unsigned short level);

    bool eventReset(bool full) override;
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override;

    // Inspection.
    const MiniLcd* lcd(unsigned char index) const { return index < m_Lcds.size() ? &m_Lcds[index] : nullptr; }
    const LedSet* ledSet(unsigned char index) const { return index < m_LedSets.size() ? &m_LedSets[index] : nullptr; }
    bool anyPending() const;

private:
    MiniLcd* activeLcd(unsigned char lcd);
    // The region when it exists (and is active, when asked).
    Region* regionOf(unsigned char lcd, unsigned char region, bool active);
    void markRegion(MiniLcd& d, Region& r, unsigned char bit);
    void markFrame(MiniLcd& d, Frame& f, unsigned char bit);

    // Displays and LED sets: the first active record holding bit, or null
    // after clearing bit in pending.
    MiniLcd* findDirtyLcd(unsigned char bit, unsigned char* index);
    LedSet* findDirtyLedset(unsigned char bit, unsigned char* index);
    void settleLcds(unsigned char bit, unsigned char from);
    void settleLedsets(unsigned char bit, unsigned char from);
    // Frames and regions, active or not, of the displays whose summary
    // holds bit; a summary none of whose records holds it is cleared.
    bool findDirtyItem(bool frames, unsigned char bit, unsigned char* lcd, unsigned char* index);
    void settleItems(bool frames, unsigned char bit, unsigned char lcd, unsigned char index);
    // The data bit for regions [first, end) of a display.
    bool refreshRegion(MiniLcd& d, unsigned char first, unsigned char end);

    bool sendCpuMode(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool sendCpuCounts(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool sendCpuBasicBrightness(unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool sendLcd(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool sendFrame(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength);
    bool sendRegion(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength);
    enum DataSent { DATA_DONE, DATA_PART, DATA_FAILED };
    DataSent sendRegionData(unsigned char lcd, unsigned char index, unsigned char* out, unsigned long capacity,
                            unsigned long& outLength);
    bool sendLedset(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength);

    unsigned char m_ModeCode[4] = {'N', 'o', 'r', 'm'};
    const unsigned char m_ReservedRegions;
    unsigned char m_BasicBrightness = 255;
    float m_OverallLevel = 1.0f;
    unsigned char m_CpuPending = 0;
    unsigned char m_LcdPending = 0;
    unsigned char m_FramePending = 0;
    unsigned char m_RegionPending = 0;
    unsigned char m_LedSetPending = 0;
    std::vector<MiniLcd> m_Lcds;
    std::list<HUISYSTEM::AppMiniLcdElement*> m_LcdElements;
    std::vector<LedSet> m_LedSets;
};

}  // namespace PLIO

#endif
