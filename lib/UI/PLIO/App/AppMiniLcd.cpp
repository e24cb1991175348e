/*
 * Keeps a shadow copy of each mini display, its frames and regions, and of the LED sets, and turns
 * changes into command messages. Setters only alter the copy under the mutex and mark what changed
 * at up to three levels: the record, the display's summary and the application-wide pending mask.
 * eventCommunication reads the pending masks, picks the first kind in a fixed order, and a sender
 * finds one marked record, builds its message and clears the marks that no longer apply. A display
 * must be activated before elements or regions can be made on it. eventReset marks the active
 * records again, so that the whole state is sent once more.
 */
#include "UI/PLIO/App/AppMiniLcd.h"

#include <string.h>

#include <new>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppMiniLcdElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

namespace {

// First byte of a message. miniLcdPut writes it in front of the arguments that the matching
// PLIOMiniLCD builder produces.
enum : unsigned char {
    MINILCD_CMD_INIT_CPU = 0x00,
    MINILCD_CMD_MAKE_LCD = 0x01,
    MINILCD_CMD_DRAW_LCD = 0x02,
    MINILCD_CMD_DELETE_OBJECTS = 0x10,
    MINILCD_CMD_MAKE_POPUP = 0x11,
    MINILCD_CMD_MOVE_POPUP = 0x12,
    MINILCD_CMD_POPUP_VISIBLE = 0x13,
    MINILCD_CMD_ANIMATE_POPUP = 0x14,
    MINILCD_CMD_MAKE_REGION = 0x20,
    MINILCD_CMD_RESIZE_REGION = 0x21,
    MINILCD_CMD_REGION_COLOR = 0x30,
    MINILCD_CMD_REGION_FONT = 0x31,
    MINILCD_CMD_REGION_BAR_TYPE = 0x32,
    MINILCD_CMD_REGION_TEXT = 0x40,
    MINILCD_CMD_REGION_BITMAP = 0x41,
    MINILCD_CMD_REGION_BAR = 0x42,
    MINILCD_CMD_CLEAR_REGION = 0x4F,
    MINILCD_CMD_SET_CONTRAST = 0xE0,
    MINILCD_CMD_BASIC_BRIGHTNESS = 0xE1,
    MINILCD_CMD_LED_BRIGHTNESS = 0xE2,
    MINILCD_CMD_LED_BLINK = 0xE3,
    MINILCD_CMD_SET_LED = 0xE4,
    MINILCD_CMD_CHANGE_MODE = 0xFE,
};

// The command byte, then the builder's bytes behind it. The count is read
// here, after the builder (an argument's order of evaluation is open).
bool miniLcdPut(unsigned char command, kerr_t built, const plio_len* written, unsigned char* out,
                unsigned long& outLength) {
    // A failed builder leaves the command byte and outLength alone. The sender then returns before
    // it clears the mark, so the same command is tried again on a later turn.
    if (built != 0) return false;
    out[0] = command;
    // The builder was given out + 1 and capacity - 1, so its count lacks the command byte: 5
    // argument bytes make a message of 6.
    outLength = *written + 1;
    return true;
}

// The one refusal value of the interface calls: a caller cannot tell a bad index from an inactive
// record or a region of the wrong kind.
const kerr_t kMiniLcdRefused = (kerr_t)0x80000000;

// Lowers the search start of every bit in bits to index.
void miniLcdLowerFrom(unsigned char* from, unsigned char bits, unsigned char index) {
    // Only lowers a start, because one that is too high would hide a marked record below it. With
    // 5 stored, index 2 gives 2, while index 7 leaves 5. The array needs eight entries, one per
    // bit.
    for (int b = 0; b < 8; ++b)
        if ((bits & (1u << b)) && from[b] > index) from[b] = index;
}

// Expects a mask with a single bit set: 0x10 gives 4. The loop stops at 7, so the result stays a
// valid index into the eight search starts even for a mask of 0.
int miniLcdBitIndex(unsigned char bit) {
    int b = 0;
    while (b < 7 && !(bit & (1u << b))) ++b;
    return b;
}

}  // namespace

// The position of a display or LED set in these vectors is also the number it carries in messages.
// The first reservedRegions region numbers of each display are kept for the diag_ calls.
AppMiniLcd::AppMiniLcd(unsigned char lcdCount, unsigned char ledSetCount, unsigned char reservedRegions)
    : AbstractApp(APP_MINILCD), m_ReservedRegions(reservedRegions), m_Lcds(lcdCount), m_LedSets(ledSetCount) {}

// The application owns the elements that getLcdElement and getLedElement return, so callers must
// not delete them or use them after this point. Deleting the null element of an unused set does
// nothing.
AppMiniLcd::~AppMiniLcd() {
    for (HUISYSTEM::AppMiniLcdElement* e : m_LcdElements) delete e;
    for (LedSet& s : m_LedSets) delete s.element;
}

// ---------------------------------------------------------------- set-up

bool AppMiniLcd::activateLcd(unsigned char lcd, unsigned char frames, unsigned char regions, unsigned short width,
                             unsigned short height) {
    // An active display cannot be activated again, since new arrays would pull the frames and
    // regions away from elements already made on it.
    if (lcd >= m_Lcds.size() || m_Lcds[lcd].active) return false;
    // Added as unsigned int so that the sum cannot wrap before the check: 250 regions plus 10
    // reserved give 260 and are refused.
    const unsigned int total = (unsigned int)regions + m_ReservedRegions;
    // The region count is 8-bit.
    if (total > 0xFF) return false;
    // Both arrays are allocated before the display is touched, so a failure leaves it as it was. A
    // count of 0 still allocates one entry, which the stored counts keep out of reach.
    std::unique_ptr<Frame[]> f(new (std::nothrow) Frame[frames ? frames : 1]());
    std::unique_ptr<Region[]> r(new (std::nothrow) Region[total ? total : 1]());
    if (!f || !r) return false;
    MiniLcd& d = m_Lcds[lcd];
    d.frames = std::move(f);
    d.regions = std::move(r);
    d.frameCount = frames;
    d.regionCount = (unsigned char)total;
    // Element regions are handed out from behind the reserved ones: with 4 reserved, the first
    // element starts at region 4.
    d.nextRegion = m_ReservedRegions;
    d.contrast = 31;
    d.canvasMode = 1;
    d.displayStatus = 0;
    d.width = width;
    d.height = height;
    d.active = true;
    // The record and the pending mask have to be marked together. eventCommunication looks at the
    // mask alone to decide whether any display has something to send.
    d.dirty = LCD_CANVAS | LCD_STATUS | LCD_CONTRAST;
    m_LcdPending |= LCD_CANVAS | LCD_STATUS | LCD_CONTRAST;
    return true;
}

// Gives the element a run of consecutive region numbers on an active display. Frame 0 stands for
// the display itself, and frames 1 to frameCount are stored at index frame - 1, hence the check
// with > instead of >=.
HUISYSTEM::AppMiniLcdElement* AppMiniLcd::getLcdElement(unsigned char lcd, unsigned char frame,
                                                        unsigned char regionCount, short x, short y,
                                                        unsigned short width, unsigned short height) {
    if (lcd >= m_Lcds.size() || !m_Lcds[lcd].active) return nullptr;
    MiniLcd& d = m_Lcds[lcd];
    if (frame > d.frameCount) return nullptr;
    if ((unsigned int)d.nextRegion + regionCount >= d.regionCount) return nullptr;
    const unsigned char first = d.nextRegion;
    HUISYSTEM::AppMiniLcdElement* element = new (std::nothrow) HUISYSTEM::AppMiniLcdElement(
        lcd, frame, first, (unsigned char)(first + regionCount), static_cast<AppMiniLcd_PrivateInterface*>(this));
    // Checked before the frame and nextRegion change, so a failed allocation uses up no regions
    // and leaves the frame alone.
    if (!element) return nullptr;
    if (frame != 0) {
        Frame& f = d.frames[frame - 1];
        // Starts from a fresh record, so nothing from an earlier use of this frame is left. The
        // frame begins hidden and appears only after frame_SetVisible.
        f = Frame();
        f.x = x;
        f.y = y;
        f.width = width;
        f.height = height;
        f.visible = false;
        f.active = true;
        markFrame(d, f, 0x0F);
    }
    m_LcdElements.push_back(element);
    // The next element continues directly behind this one: first 4 with 3 regions moves the start
    // to 7.
    d.nextRegion = (unsigned char)(first + regionCount);
    return element;
}

// Takes the first free LED set and returns null when all are in use. The index of the set is
// passed to the element, and the same index identifies the set in led_SetBrightness.
HUISYSTEM::AppMiniLcdLedElement* AppMiniLcd::getLedElement(bool grey, unsigned short led0, unsigned short led1,
                                                           unsigned short led2, unsigned short led3) {
    for (unsigned long i = 0; i < m_LedSets.size(); ++i) {
        LedSet& s = m_LedSets[i];
        if (s.active) continue;
        s = LedSet();
        s.ledNumbers[0] = led0;
        s.ledNumbers[1] = led1;
        s.ledNumbers[2] = led2;
        s.ledNumbers[3] = led3;
        s.dirty = LEDSET_ASSIGN | LEDSET_BRIGHTNESS | LEDSET_BLINK;
        m_LedSetPending |= LEDSET_ASSIGN | LEDSET_BRIGHTNESS | LEDSET_BLINK;
        s.element = new (std::nothrow)
            HUISYSTEM::AppMiniLcdLedElement(grey, (unsigned char)i, static_cast<AppMiniLcd_PrivateInterface*>(this));
        // When the allocation fails the set stays inactive. The scans skip inactive sets, so the
        // marks made above send nothing, and the next call can take the same slot.
        if (!s.element) return nullptr;
        s.active = true;
        return s.element;
    }
    return nullptr;
}

// ---------------------------------------------------------------- brightness

bool AppMiniLcd::setOverallBrightness(float level, unsigned char basic) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Not a number counts as dark: the level multiplies every brightness sent.
    if (!(level >= 0.0f)) level = 0.0f;
    if (level > 1.0f) level = 1.0f;
    if (level != m_OverallLevel) {
        for (LedSet& s : m_LedSets)
            if (s.active) s.dirty |= LEDSET_BRIGHTNESS;
        // May set the mask although no set is active. The next search then finds nothing and
        // clears it.
        if (!m_LedSets.empty()) m_LedSetPending |= LEDSET_BRIGHTNESS;
        m_OverallLevel = level;
    }
    if (basic != m_BasicBrightness) {
        m_BasicBrightness = basic;
        m_CpuPending |= CPU_BASIC_BRIGHTNESS;
    }
    (void)updatePanel();
    return true;
}

bool AppMiniLcd::getOverallBrightness(float* level, unsigned char* basic) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (level) *level = m_OverallLevel;
    if (basic) *basic = m_BasicBrightness;
    return true;
}

// ---------------------------------------------------------------- interface

AppMiniLcd::MiniLcd* AppMiniLcd::activeLcd(unsigned char lcd) {
    // The common gate for display access. Frames and regions are allocated only on activation, so
    // an inactive display must not get past this point.
    return lcd < m_Lcds.size() && m_Lcds[lcd].active ? &m_Lcds[lcd] : nullptr;
}

// With active true only a region in use is returned; region_Create passes false because it needs a
// free one. The pointer leads into shared state, so callers hold the mutex while they use it.
AppMiniLcd::Region* AppMiniLcd::regionOf(unsigned char lcd, unsigned char region, bool active) {
    MiniLcd* d = activeLcd(lcd);
    if (!d || region >= d->regionCount) return nullptr;
    Region& r = d->regions[region];
    return !active || r.active ? &r : nullptr;
}

// Sets the bit at all three levels and lowers the search start, and the four must stay in step: a
// record marked without its summary, mask or start can be passed over by the search. The index
// comes from the position of r in the array, so r must belong to d. More than one bit may be
// given.
void AppMiniLcd::markRegion(MiniLcd& d, Region& r, unsigned char bit) {
    r.dirty |= bit;
    d.regionDirty |= bit;
    m_RegionPending |= bit;
    miniLcdLowerFrom(d.regionFrom, bit, (unsigned char)(&r - d.regions.get()));
}

// The counterpart of markRegion for frames, with the same rule that record, summary, mask and
// search start change together. Here f must be an entry of d's own frame array.
void AppMiniLcd::markFrame(MiniLcd& d, Frame& f, unsigned char bit) {
    f.dirty |= bit;
    d.frameDirty |= bit;
    m_FramePending |= bit;
    miniLcdLowerFrom(d.frameFrom, bit, (unsigned char)(&f - d.frames.get()));
}

// Takes the index from 0, whereas getLcdElement and region_Create count frames from 1. The frame
// made as number 1 is therefore index 0 here.
kerr_t AppMiniLcd::frame_SetVisible(unsigned char lcd, unsigned char frameIndex, bool visible) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    MiniLcd* d = activeLcd(lcd);
    if (!d || frameIndex >= d->frameCount) return kMiniLcdRefused;
    Frame& f = d->frames[frameIndex];
    if (f.visible != visible) {
        f.visible = visible;
        markFrame(*d, f, FRAME_VISIBLE);
    }
    return 0;
}

// Claims a free region and fails if it is still in use, so a region must be destroyed before its
// kind can change. Frame 0 puts it directly on the display.
kerr_t AppMiniLcd::region_Create(unsigned char lcd, unsigned char region, unsigned char frame, unsigned char type) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    MiniLcd* d = activeLcd(lcd);
    Region* r = regionOf(lcd, region, false);
    // Only the three kinds and the display's own frames.
    if (!r || r->active || type > REGION_BAR || frame > d->frameCount) return kMiniLcdRefused;
    *r = Region();
    // The record was set back to its defaults just before, which also drops the marks of its
    // earlier use. The summary bits may stay behind without a record; findDirtyItem clears them
    // when it finds none.
    r->active = true;
    r->frame = frame;
    r->type = type;
    // Until region_SetGeometory is called the region fills its parent: one on frame 2 takes the
    // size in frames[1], one on frame 0 that of the display.
    r->width = frame ? d->frames[frame - 1].width : d->width;
    r->height = frame ? d->frames[frame - 1].height : d->height;
    // A bar has its two values from the start. With length 0, sendRegionData would take it as
    // having nothing to draw.
    if (type == REGION_BAR) r->dataLength = 2;
    markRegion(*d, *r, 0x3F);
    (void)updatePanel();
    return 0;
}

// Frees the region at once, although the clear command goes out later. findDirtyItem looks at the
// marks and not at active, which is how it still finds the freed record.
kerr_t AppMiniLcd::region_Destroy(unsigned char lcd, unsigned char region) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r) return kMiniLcdRefused;
    r->active = false;
    // A text or bitmap half sent goes with the region: no offset is left
    // for whatever uses the region next.
    r->dataLength = 0;
    r->sentOffset = 0;
    // What else was pending for the region is dropped with it.
    r->dirty = 0;
    // Has to follow the clearing of dirty above, or the destroy mark itself would be lost.
    markRegion(m_Lcds[lcd], *r, REGION_DESTROY);
    (void)updatePanel();
    return 0;
}

// Marks the region only when a value differs, which matters more here than elsewhere: sending a
// new size also makes sendRegion redraw all lower-numbered regions of the display.
kerr_t AppMiniLcd::region_SetGeometory(unsigned char lcd, unsigned char region, short x, short y,
                                       unsigned short width, unsigned short height) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r) return kMiniLcdRefused;
    if (r->x != x || r->y != y || r->width != width || r->height != height) {
        r->x = x;
        r->y = y;
        r->width = width;
        r->height = height;
        markRegion(m_Lcds[lcd], *r, REGION_SIZE);
        (void)updatePanel();
    }
    return 0;
}

// Reads back the stored geometry, which may not have been sent yet. Null pointers skip the values
// the caller does not want.
kerr_t AppMiniLcd::region_GetGeometory(unsigned char lcd, unsigned char region, short* x, short* y,
                                       unsigned short* width, unsigned short* height) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    const Region* r = regionOf(lcd, region, true);
    if (!r) return kMiniLcdRefused;
    if (x) *x = r->x;
    if (y) *y = r->y;
    if (width) *width = r->width;
    if (height) *height = r->height;
    return 0;
}

// An unchanged profile is accepted but sends nothing, so callers may repeat the call freely.
kerr_t AppMiniLcd::region_SetColorProfile(unsigned char lcd, unsigned char region, unsigned char profile) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r) return kMiniLcdRefused;
    if (r->colorProfile != profile) {
        r->colorProfile = profile;
        markRegion(m_Lcds[lcd], *r, REGION_COLOR);
        (void)updatePanel();
    }
    return 0;
}

kerr_t AppMiniLcd::region_SetBarProfile(unsigned char lcd, unsigned char region, unsigned char profile) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r) return kMiniLcdRefused;
    if (r->barProfile != profile) {
        r->barProfile = profile;
        markRegion(m_Lcds[lcd], *r, REGION_BAR_PROFILE);
        (void)updatePanel();
    }
    return 0;
}

// Font and style share one command with the alignment that region_SetText stores, so a change to
// either sends all of them.
kerr_t AppMiniLcd::region_SetFont(unsigned char lcd, unsigned char region, unsigned char font, unsigned char style) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r) return kMiniLcdRefused;
    if (r->font != font || r->fontStyle != style) {
        r->font = font;
        r->fontStyle = style;
        markRegion(m_Lcds[lcd], *r, REGION_FONT);
        (void)updatePanel();
    }
    return 0;
}

// Copies the text into the region, so the caller's buffer is free again on return. There is no
// comparison with the old text: the same text given twice is sent twice.
kerr_t AppMiniLcd::region_SetText(unsigned char lcd, unsigned char region, const char* text,
                                  const unsigned char* alignment) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r || !text || r->type != REGION_TEXT) return kMiniLcdRefused;
    // strncpy writes no terminator when the text fills the buffer, so the next line sets one. A
    // shorter text is padded with zeros, which wipes the rest of the old one.
    strncpy(reinterpret_cast<char*>(r->data), text, DATA_SIZE);
    r->data[DATA_SIZE - 1] = 0;
    // The stored text counts, not the given one: a longer text is cut to 63.
    r->dataLength = strlen(reinterpret_cast<const char*>(r->data)) + 1;
    // A text that was only partly sent starts again from its first character; otherwise the end of
    // the new text would be joined to the beginning of the old one.
    r->sentOffset = 0;
    markRegion(m_Lcds[lcd], *r, REGION_DATA);
    // Null keeps the present alignment. The alignment travels in the font command, so a change
    // marks REGION_FONT, which goes out before the data.
    if (alignment && *alignment != r->alignment) {
        r->alignment = *alignment;
        markRegion(m_Lcds[lcd], *r, REGION_FONT);
    }
    (void)updatePanel();
    return 0;
}

// Both values go out in a single message, so a change to one sends the pair. A text or bitmap
// region is refused, because its data would be overwritten.
kerr_t AppMiniLcd::region_SetBar(unsigned char lcd, unsigned char region, unsigned char first, unsigned char second) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r || r->type != REGION_BAR) return kMiniLcdRefused;
    if (r->data[0] != first || r->data[1] != second) {
        r->data[0] = first;
        r->data[1] = second;
        r->dataLength = 2;
        r->sentOffset = 0;
        markRegion(m_Lcds[lcd], *r, REGION_DATA);
        (void)updatePanel();
    }
    return 0;
}

// The length must be below DATA_SIZE. A length of 0 is accepted and ends in sendRegionData without
// a message. The bytes are not compared with the old ones, so each call sends the bitmap again
// from its start.
kerr_t AppMiniLcd::region_SetBitmap(unsigned char lcd, unsigned char region, const unsigned char* data,
                                    unsigned long length) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    Region* r = regionOf(lcd, region, true);
    if (!r || !data || length >= DATA_SIZE || r->type != REGION_BITMAP) return kMiniLcdRefused;
    memcpy(r->data, data, length);
    r->dataLength = length;
    r->sentOffset = 0;
    markRegion(m_Lcds[lcd], *r, REGION_DATA);
    (void)updatePanel();
    return 0;
}

kerr_t AppMiniLcd::led_SetBrightness(unsigned char set, unsigned char level0, unsigned char level1,
                                     unsigned char level2, unsigned char level3) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Element levels are refused while supervisor mode is held, so they cannot overwrite what
    // diag_SetBrightness has set.
    if (isSupervisorModeHeld() || set >= m_LedSets.size() || !m_LedSets[set].active) return kMiniLcdRefused;
    LedSet& s = m_LedSets[set];
    // The 8-bit levels are translated through the Gamma table before they are stored.
    // diag_SetBrightness stores its level directly, so the two calls take different units.
    s.brightness[0] = Gamma[level0];
    s.brightness[1] = Gamma[level1];
    s.brightness[2] = Gamma[level2];
    s.brightness[3] = Gamma[level3];
    s.dirty |= LEDSET_BRIGHTNESS;
    m_LedSetPending |= LEDSET_BRIGHTNESS;
    (void)updatePanel();
    return kMiniLcdRefused;
}

// ---------------------------------------------------------------- diagnostics

bool AppMiniLcd::diag_Create(unsigned char lcd, unsigned char region, Type type) {
    if (region >= m_ReservedRegions) return false;
    static const unsigned char kRegionOfType[3] = {REGION_BITMAP, REGION_TEXT, REGION_BAR};
    // The cast turns a negative value into a large one, so this single check covers both ends
    // before the table is read. Type 0 gives a bitmap region, 1 a text and 2 a bar.
    if ((unsigned int)type > TYPE_BAR) return false;
    return region_Create(lcd, region, 0, kRegionOfType[type]) == 0;
}

bool AppMiniLcd::diag_Destroy(unsigned char lcd, unsigned char region) {
    return region < m_ReservedRegions && region_Destroy(lcd, region) == 0;
}

bool AppMiniLcd::diag_SetGeometory(unsigned char lcd, unsigned char region, short x, short y, unsigned short width,
                                   unsigned short height) {
    return region < m_ReservedRegions && region_SetGeometory(lcd, region, x, y, width, height) == 0;
}

bool AppMiniLcd::diag_SetColorProfile(unsigned char lcd, unsigned char region, unsigned char profile) {
    return region < m_ReservedRegions && region_SetColorProfile(lcd, region, profile) == 0;
}

// Packs two 4-bit codes into one byte: the low one into bits 6 and 7, the high one into bits 0 and
// 1. Codes 2, 3 and 4 become 1, 2 and 3, and others become 0. For 0x43, low 3 gives 0x80 and high
// 4 gives 0x03, together 0x83.
bool AppMiniLcd::diag_SetBarProfile(unsigned char lcd, unsigned char region, unsigned char profile) {
    if (region >= m_ReservedRegions) return false;
    const unsigned char low = profile & 0x0F, high = profile >> 4;
    const unsigned char byte = (unsigned char)((low == 2 ? 0x40 : low == 3 ? 0x80 : low == 4 ? 0xC0 : 0) |
                                               (high == 2 ? 0x01 : high == 3 ? 0x02 : high == 4 ? 0x03 : 0));
    return region_SetBarProfile(lcd, region, byte) == 0;
}

bool AppMiniLcd::diag_SetFont(unsigned char lcd, unsigned char region, unsigned char font, unsigned char style) {
    if (region >= m_ReservedRegions) return false;
    // Mirrors the three low style bits to the top of the byte: bit 0 goes to 7, bit 1 to 6 and bit
    // 2 to 5. Style 5 becomes 0x80 | 0x20 = 0xA0; higher bits are dropped.
    const unsigned char byte =
        (unsigned char)((style & 1 ? 0x80 : 0) | (style & 2 ? 0x40 : 0) | (style & 4 ? 0x20 : 0));
    return region_SetFont(lcd, region, font, byte) == 0;
}

bool AppMiniLcd::diag_SetText(unsigned char lcd, unsigned char region, const char* text, const unsigned char* code) {
    if (region >= m_ReservedRegions) return false;
    // Without a code the region keeps the alignment it has.
    if (!code) return region_SetText(lcd, region, text, nullptr) == 0;
    // The high digit sets bits 2 and 3 of the alignment and the low digit bits 0 and 1; digits
    // other than 2 and 3 give 0. Code 0x32 becomes 8 | 1 = 9.
    const unsigned char high = *code & 0xF0, low = *code & 0x0F;
    const unsigned char alignment =
        (unsigned char)((high == 0x30 ? 8 : high == 0x20 ? 4 : 0) | (low == 3 ? 2 : low == 2 ? 1 : 0));
    return region_SetText(lcd, region, text, &alignment) == 0;
}

bool AppMiniLcd::diag_SetBar(unsigned char lcd, unsigned char region, unsigned char first, unsigned char second) {
    return region < m_ReservedRegions && region_SetBar(lcd, region, first, second) == 0;
}

// Looks an LED up by its number instead of by set, and changes the first match among the active
// sets. An equal level sends nothing but still returns true; false means that no active set holds
// the LED.
bool AppMiniLcd::diag_SetBrightness(unsigned short led, unsigned short level) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (LedSet& s : m_LedSets) {
        if (!s.active) continue;
        for (int k = 0; k < 4; ++k) {
            if (s.ledNumbers[k] != led) continue;
            if (s.brightness[k] != level) {
                s.brightness[k] = level;
                s.dirty |= LEDSET_BRIGHTNESS;
                m_LedSetPending |= LEDSET_BRIGHTNESS;
                (void)updatePanel();
            }
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------- reset

bool AppMiniLcd::eventReset(bool full) {
    // region_Destroy takes the same mutex again further down, so the mutex must allow its owner to
    // lock it more than once.
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (full) m_CpuPending = CPU_COUNTS | CPU_MODE | CPU_BASIC_BRIGHTNESS;
    if (!m_Lcds.empty()) {
        m_LcdPending = LCD_CANVAS | LCD_STATUS | LCD_CONTRAST;
        m_FramePending = 0x0F;
        m_RegionPending = 0x3F;
    }
    if (!m_LedSets.empty()) m_LedSetPending = LEDSET_ASSIGN | LEDSET_BRIGHTNESS | LEDSET_BLINK;
    for (unsigned long l = 0; l < m_Lcds.size(); ++l) {
        MiniLcd& d = m_Lcds[l];
        if (!d.active) continue;
        d.dirty = LCD_CANVAS | LCD_STATUS | LCD_CONTRAST;
        d.frameDirty = 0x0F;
        d.regionDirty = 0x3F;
        // Records are marked directly here and not through markFrame and markRegion, so the search
        // starts must be set back by hand. An old start would make the search skip the records
        // below it.
        memset(d.frameFrom, 0, sizeof d.frameFrom);
        memset(d.regionFrom, 0, sizeof d.regionFrom);
        for (unsigned int f = 0; f < d.frameCount; ++f)
            if (d.frames[f].active) d.frames[f].dirty |= 0x0F;
        for (unsigned int r = 0; r < d.regionCount; ++r) {
            if (!d.regions[r].active) continue;
            d.regions[r].dirty |= 0x3F;
            // A text or bitmap that was half sent has to begin again, since everything before the
            // reset is being repeated.
            d.regions[r].sentOffset = 0;
        }
        // The diagnostic regions do not survive a reset.
        for (unsigned int r = 0; r < m_ReservedRegions && r < d.regionCount; ++r)
            (void)region_Destroy((unsigned char)l, (unsigned char)r);
    }
    for (LedSet& s : m_LedSets) {
        if (!s.active) continue;
        // The marks are set before the element's own reset runs, so anything the element marks
        // there is added and not overwritten.
        s.dirty = LEDSET_ASSIGN | LEDSET_BRIGHTNESS | LEDSET_BLINK;
        if (s.element) (void)s.element->reset();
    }
    (void)updatePanel();
    return true;
}

// ---------------------------------------------------------------- scans

AppMiniLcd::MiniLcd* AppMiniLcd::findDirtyLcd(unsigned char bit, unsigned char* index) {
    if (m_Lcds.size() <= 0xFF) {
        for (unsigned long i = 0; i < m_Lcds.size(); ++i) {
            if (!m_Lcds[i].active || !(m_Lcds[i].dirty & bit)) continue;
            *index = (unsigned char)i;
            return &m_Lcds[i];
        }
    }
    m_LcdPending &= (unsigned char)~bit;
    return nullptr;
}

// Called after a send to see whether the pending bit is still needed. It may start at the record
// just sent, because the search took the first marked one and none before it qualifies. Without
// this step the status bit would stay raised for a command that no longer exists.
void AppMiniLcd::settleLcds(unsigned char bit, unsigned char from) {
    for (unsigned long i = from; i < m_Lcds.size(); ++i)
        if (m_Lcds[i].active && (m_Lcds[i].dirty & bit)) return;
    m_LcdPending &= (unsigned char)~bit;
}

// Same scheme as findDirtyLcd: the index handed out is the set number used in the message.
AppMiniLcd::LedSet* AppMiniLcd::findDirtyLedset(unsigned char bit, unsigned char* index) {
    if (m_LedSets.size() <= 0xFF) {
        for (unsigned long i = 0; i < m_LedSets.size(); ++i) {
            if (!m_LedSets[i].active || !(m_LedSets[i].dirty & bit)) continue;
            *index = (unsigned char)i;
            return &m_LedSets[i];
        }
    }
    m_LedSetPending &= (unsigned char)~bit;
    return nullptr;
}

// The LED set counterpart of settleLcds; it relies on from being the index that findDirtyLedset
// returned.
void AppMiniLcd::settleLedsets(unsigned char bit, unsigned char from) {
    for (unsigned long i = from; i < m_LedSets.size(); ++i)
        if (m_LedSets[i].active && (m_LedSets[i].dirty & bit)) return;
    m_LedSetPending &= (unsigned char)~bit;
}

// Serves frames and regions alike, and bit must be a single bit. The search start of that bit is
// kept per display, so a long run of sends does not walk over the finished records each time.
bool AppMiniLcd::findDirtyItem(bool frames, unsigned char bit, unsigned char* lcd, unsigned char* index) {
    unsigned char& pending = frames ? m_FramePending : m_RegionPending;
    if (m_Lcds.size() <= 0xFF) {
        for (unsigned long l = 0; l < m_Lcds.size(); ++l) {
            MiniLcd& d = m_Lcds[l];
            unsigned char& summary = frames ? d.frameDirty : d.regionDirty;
            // A set summary bit is only a hint and may have no record behind it, but a clear one
            // is trusted: the display is skipped without a look at its records.
            if (!(summary & bit)) continue;
            const unsigned int count = frames ? d.frameCount : d.regionCount;
            unsigned char& start = (frames ? d.frameFrom : d.regionFrom)[miniLcdBitIndex(bit)];
            for (unsigned int i = start; i < count; ++i) {
                const unsigned char dirty = frames ? d.frames[i].dirty : d.regions[i].dirty;
                if (!(dirty & bit)) continue;
                // Remembers the hit, so the next search for this bit begins here. If the send
                // fails the record is still marked and is found again.
                start = (unsigned char)i;
                *lcd = (unsigned char)l;
                *index = (unsigned char)i;
                return true;
            }
            // Nothing is left on this display, so the start moves to the end. A later mark lowers
            // it again through miniLcdLowerFrom.
            start = (unsigned char)count;
            summary &= (unsigned char)~bit;
        }
    }
    pending &= (unsigned char)~bit;
    return false;
}

// Clears the display's summary bit, and then the pending bit, once no marked record remains.
// Displays before lcd need no look, because findDirtyItem cleared their summary bit on its way.
void AppMiniLcd::settleItems(bool frames, unsigned char bit, unsigned char lcd, unsigned char index) {
    for (unsigned long l = lcd; l < m_Lcds.size(); ++l) {
        MiniLcd& d = m_Lcds[l];
        unsigned char& summary = frames ? d.frameDirty : d.regionDirty;
        if (!(summary & bit)) continue;
        const unsigned int count = frames ? d.frameCount : d.regionCount;
        // Below the record just sent none holds the bit: the search went past them.
        const unsigned int first = l == lcd ? index : 0;
        for (unsigned int i = first; i < count; ++i)
            if ((frames ? d.frames[i].dirty : d.regions[i].dirty) & bit) return;
        summary &= (unsigned char)~bit;
    }
    (frames ? m_FramePending : m_RegionPending) &= (unsigned char)~bit;
}

// Marks the content of regions first up to, but not including, end for another draw. Unused
// regions are marked too; a destroyed one has data length 0, so sendRegionData finishes it without
// a message.
bool AppMiniLcd::refreshRegion(MiniLcd& d, unsigned char first, unsigned char end) {
    if (first >= end) return false;
    for (unsigned int i = first; i < end; ++i) d.regions[i].dirty |= REGION_DATA;
    d.regionDirty |= REGION_DATA;
    m_RegionPending |= REGION_DATA;
    miniLcdLowerFrom(d.regionFrom, REGION_DATA, first);
    return true;
}

// ---------------------------------------------------------------- senders

bool AppMiniLcd::sendCpuMode(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    // Joins the four bytes with the first one lowest: 1, 2, 3, 4 become 0x04030201. The shifts
    // make the result independent of the machine's byte order.
    const uint32_t mode = (uint32_t)m_ModeCode[0] | (uint32_t)m_ModeCode[1] << 8 | (uint32_t)m_ModeCode[2] << 16 |
                          (uint32_t)m_ModeCode[3] << 24;
    plio_len written = 0;
    if (!miniLcdPut(MINILCD_CMD_CHANGE_MODE, PLIOMiniLCD_ChangeMode(out + 1, capacity - 1, &written, &mode), &written,
                    out, outLength))
        return false;
    // Cleared only after the message was built, as in the other senders, so a builder fault leaves
    // the command pending.
    m_CpuPending &= (unsigned char)~CPU_MODE;
    return true;
}

// Tells the sub-CPU how many displays and LED sets follow. Without any display it reports 1
// instead of 0.
bool AppMiniLcd::sendCpuCounts(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    const unsigned char displays = (unsigned char)m_Lcds.size();
    plio_len written = 0;
    if (!miniLcdPut(MINILCD_CMD_INIT_CPU,
                    PLIOMiniLCD_InitCPU(out + 1, capacity - 1, &written, displays ? displays : 1,
                                        (unsigned char)m_LedSets.size()),
                    &written, out, outLength))
        return false;
    m_CpuPending &= (unsigned char)~CPU_COUNTS;
    return true;
}

bool AppMiniLcd::sendCpuBasicBrightness(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    plio_len written = 0;
    if (!miniLcdPut(MINILCD_CMD_BASIC_BRIGHTNESS,
                    PLIOMiniLCD_SetBasicBrightness(out + 1, capacity - 1, &written, m_BasicBrightness), &written, out,
                    outLength))
        return false;
    m_CpuPending &= (unsigned char)~CPU_BASIC_BRIGHTNESS;
    return true;
}

// Sends one display command for the given bit. True with no marked display means that there was
// nothing to do, and the search has already cleared the pending bit.
bool AppMiniLcd::sendLcd(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    unsigned char index = 0;
    MiniLcd* d = findDirtyLcd(bit, &index);
    if (!d) return true;
    plio_len written = 0;
    bool ok = false;
    switch (bit) {
    case LCD_CANVAS:
        ok = miniLcdPut(MINILCD_CMD_MAKE_LCD,
                        PLIOMiniLCD_MakeLCD(out + 1, capacity - 1, &written, index, d->width, d->height, d->canvasMode),
                        &written, out, outLength);
        break;
    case LCD_STATUS:
        ok = miniLcdPut(MINILCD_CMD_DRAW_LCD,
                        PLIOMiniLCD_DrawLCD(out + 1, capacity - 1, &written, index, d->displayStatus), &written, out,
                        outLength);
        break;
    case LCD_CONTRAST:
        ok = miniLcdPut(MINILCD_CMD_SET_CONTRAST,
                        PLIOMiniLCD_SetContrast(out + 1, capacity - 1, &written, index, d->contrast), &written, out,
                        outLength);
        break;
    // Of the bits that eventCommunication passes, this takes LCD_CLEAR_ALL.
    default:
        ok = miniLcdPut(MINILCD_CMD_DELETE_OBJECTS, PLIOMiniLCD_DeleteObjects(out + 1, capacity - 1, &written, index),
                        &written, out, outLength);
        break;
    }
    if (!ok) return false;
    d->dirty &= (unsigned char)~bit;
    settleLcds(bit, index);
    return true;
}

bool AppMiniLcd::sendFrame(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    unsigned char l = 0, i = 0;
    if (!findDirtyItem(true, bit, &l, &i)) return true;
    Frame& f = m_Lcds[l].frames[i];
    // Messages number the frames from 1, as region_Create does, while the array starts at 0: index
    // 0 goes out as number 1.
    const unsigned char number = (unsigned char)(i + 1);
    plio_len written = 0;
    bool ok = false;
    switch (bit) {
    case FRAME_CREATE:
        ok = miniLcdPut(MINILCD_CMD_MAKE_POPUP,
                        PLIOMiniLCD_MakePopup(out + 1, capacity - 1, &written, l, number, f.width, f.height), &written,
                        out, outLength);
        break;
    // The cast keeps the bit pattern of a negative position: x = -1 goes out as 0xFFFF.
    case FRAME_TOPLEFT:
        ok = miniLcdPut(MINILCD_CMD_MOVE_POPUP,
                        PLIOMiniLCD_MovePopup(out + 1, capacity - 1, &written, l, number, (plio_u16)f.x, (plio_u16)f.y),
                        &written, out, outLength);
        break;
    case FRAME_VISIBLE:
        // The sub-CPU shows frame number 1 only.
        ok = miniLcdPut(MINILCD_CMD_POPUP_VISIBLE,
                        PLIOMiniLCD_SetPopupVisible(out + 1, capacity - 1, &written, l, number, number == 1 && f.visible),
                        &written, out, outLength);
        break;
    default:
        ok = miniLcdPut(MINILCD_CMD_ANIMATE_POPUP,
                        PLIOMiniLCD_AnimatePopup(out + 1, capacity - 1, &written, l, number, (plio_u16)f.animationX,
                                                 (plio_u16)f.animationY, f.animationMode),
                        &written, out, outLength);
        break;
    }
    if (!ok) return false;
    f.dirty &= (unsigned char)~bit;
    settleItems(true, bit, l, i);
    return true;
}

// Sends the content of one region, in several messages if the builder cannot take it all. For 50
// stored bytes with 30 copied, sentOffset becomes 30 and DATA_PART keeps the mark; the next turn
// copies 20, reaches 50 and ends with DATA_DONE.
AppMiniLcd::DataSent AppMiniLcd::sendRegionData(unsigned char l, unsigned char i, unsigned char* out,
                                                unsigned long capacity, unsigned long& outLength) {
    Region& r = m_Lcds[l].regions[i];
    // Nothing to draw, as for a destroyed region or an empty bitmap. It counts as done, so the
    // mark is cleared and does not come up again each turn.
    if (r.sentOffset >= r.dataLength) {
        r.sentOffset = 0;
        return DATA_DONE;
    }
    plio_len written = 0, copied = 0;
    // Both bar values fit in one message, so the offset is not used and there is no partial
    // result.
    if (r.type == REGION_BAR) {
        return miniLcdPut(MINILCD_CMD_REGION_BAR,
                          PLIOMiniLCD_DrawRegionBar(out + 1, capacity - 1, &written, l, i, r.data[0], r.data[1]),
                          &written, out, outLength)
                   ? DATA_DONE
                   : DATA_FAILED;
    }
    bool ok = false;
    if (r.type == REGION_BITMAP) {
        ok = miniLcdPut(MINILCD_CMD_REGION_BITMAP,
                        PLIOMiniLCD_DrawRegionBitmap(out + 1, capacity - 1, &written, l, i, (plio_u16)r.sentOffset,
                                                     r.data + r.sentOffset, (plio_len)(r.dataLength - r.sentOffset),
                                                     &copied),
                        &written, out, outLength);
    } else {
        // The stored text always ends within the data: byte 63 is its NUL.
        ok = miniLcdPut(MINILCD_CMD_REGION_TEXT,
                        PLIOMiniLCD_DrawRegionText(out + 1, capacity - 1, &written, l, i, r.sentOffset == 0,
                                                   reinterpret_cast<const char*>(r.data) + r.sentOffset, &copied),
                        &written, out, outLength);
    }
    if (!ok) return DATA_FAILED;
    // Moves on by what the builder took, not by what was offered. A failed build returns before
    // this line, so the same part is offered again.
    r.sentOffset += copied;
    if (r.sentOffset < r.dataLength) return DATA_PART;
    // Back to the start, so that a later redraw through refreshRegion sends the whole content
    // again.
    r.sentOffset = 0;
    return DATA_DONE;
}

bool AppMiniLcd::sendRegion(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    unsigned char l = 0, i = 0;
    if (!findDirtyItem(false, bit, &l, &i)) return true;
    MiniLcd& d = m_Lcds[l];
    Region& r = d.regions[i];
    // In supervisor mode the element regions' commands are consumed unsent.
    const bool consumed = bit != REGION_DESTROY && isSupervisorModeHeld() && i >= m_ReservedRegions;
    plio_len written = 0;
    bool done = true;
    // The mark is cleared below as if the command had been sent, so it does not block the queue
    // while supervisor mode lasts. A half-sent text or bitmap is given up as well and would start
    // from its beginning.
    if (consumed) {
        outLength = 0;
        if (bit == REGION_DATA) r.sentOffset = 0;
    } else {
        switch (bit) {
        case REGION_DESTROY:
            done = miniLcdPut(MINILCD_CMD_CLEAR_REGION, PLIOMiniLCD_ClearRegion(out + 1, capacity - 1, &written, l, i),
                              &written, out, outLength);
            break;
        case REGION_CREATE:
            done = miniLcdPut(MINILCD_CMD_MAKE_REGION,
                              PLIOMiniLCD_MakeRegion(out + 1, capacity - 1, &written, l, i, r.frame, r.type, 64,
                                                     (plio_u16)r.x, (plio_u16)r.y, r.width, r.height),
                              &written, out, outLength);
            break;
        case REGION_SIZE:
            done = miniLcdPut(MINILCD_CMD_RESIZE_REGION,
                              PLIOMiniLCD_ResizeRegion(out + 1, capacity - 1, &written, l, i, (plio_u16)r.x,
                                                       (plio_u16)r.y, r.width, r.height),
                              &written, out, outLength);
            break;
        case REGION_COLOR:
            done = miniLcdPut(MINILCD_CMD_REGION_COLOR,
                              PLIOMiniLCD_SetRegionColor(out + 1, capacity - 1, &written, l, i, r.colorProfile),
                              &written, out, outLength);
            break;
        case REGION_FONT:
            done = miniLcdPut(MINILCD_CMD_REGION_FONT,
                              PLIOMiniLCD_SetRegionFont(out + 1, capacity - 1, &written, l, i, r.font, r.fontStyle,
                                                        r.alignment, (plio_u16)r.fontValue1, (plio_u16)r.fontValue2),
                              &written, out, outLength);
            break;
        case REGION_BAR_PROFILE:
            done = miniLcdPut(MINILCD_CMD_REGION_BAR_TYPE,
                              PLIOMiniLCD_SetRegionBarType(out + 1, capacity - 1, &written, l, i, r.barProfile),
                              &written, out, outLength);
            break;
        default: {
            const DataSent sent = sendRegionData(l, i, out, capacity, outLength);
            // A part went out and more follows: the bit stays.
            if (sent == DATA_PART) return true;
            done = sent == DATA_DONE;
            break;
        }
        }
        if (!done) return false;
    }
    // Reached once the command is complete or was consumed. A partly sent text or bitmap returns
    // earlier, so its mark brings sendRegion back to the same region.
    r.dirty &= (unsigned char)~bit;
    // Must run before the redraw below: refreshRegion adds new data marks, and these must not be
    // mistaken for what is left of the command just sent.
    settleItems(false, bit, l, i);
    // What lies under a removed or moved region is drawn again.
    if (!consumed && (bit == REGION_DESTROY || bit == REGION_SIZE)) (void)refreshRegion(d, 0, i);
    return true;
}

bool AppMiniLcd::sendLedset(unsigned char bit, unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    unsigned char index = 0;
    LedSet* s = findDirtyLedset(bit, &index);
    if (!s) return true;
    plio_len written = 0;
    bool ok = false;
    if (bit == LEDSET_ASSIGN) {
        ok = miniLcdPut(MINILCD_CMD_SET_LED,
                        PLIOMiniLCD_SetLED(out + 1, capacity - 1, &written, index, s->ledNumbers[0], s->ledNumbers[1],
                                           s->ledNumbers[2], s->ledNumbers[3]),
                        &written, out, outLength);
    } else if (bit == LEDSET_BRIGHTNESS) {
        plio_u16 v[4];
        // Applies the overall level at the last moment and cuts off the fraction: 4000 at 0.5
        // gives 2000, and 5 at 0.5 gives 2. The level lies between 0 and 1, so the result cannot
        // exceed the stored value.
        for (int k = 0; k < 4; ++k) v[k] = (plio_u16)(s->brightness[k] * m_OverallLevel);
        ok = miniLcdPut(MINILCD_CMD_LED_BRIGHTNESS,
                        PLIOMiniLCD_SetLEDBrightness(out + 1, capacity - 1, &written, index, v[0], v[1], v[2], v[3]),
                        &written, out, outLength);
    } else {
        ok = miniLcdPut(MINILCD_CMD_LED_BLINK,
                        PLIOMiniLCD_BlinkLED(out + 1, capacity - 1, &written, index, s->blinkMode, s->blink[0],
                                             s->blink[1], s->blink[2], s->blink[3]),
                        &written, out, outLength);
    }
    if (!ok) return false;
    s->dirty &= (unsigned char)~bit;
    settleLedsets(bit, index);
    return true;
}

// Joins the same five masks that eventCommunication tests for its status bit. It locks for itself,
// so the masks are read as one consistent state.
bool AppMiniLcd::anyPending() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return (m_CpuPending | m_LcdPending | m_FramePending | m_RegionPending | m_LedSetPending) != 0;
}

// Builds at most one message per turn. A later group waits until the earlier ones are empty, so
// displays are made before their frames, and frames before the regions placed on them. The
// senders' results are ignored, because a failed command stays marked and is tried again.
bool AppMiniLcd::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                    const unsigned char*, unsigned long, unsigned char& status) {
    // Called by the base under the app-stack mutex.
    if (!out) return true;
    if (capacity == 0) {
        // No room for a command: the builders would fail; everything waits.
    } else if (m_CpuPending & CPU_MODE) {
        (void)sendCpuMode(out, capacity, outLength);
    } else if (m_CpuPending & CPU_COUNTS) {
        (void)sendCpuCounts(out, capacity, outLength);
    } else if (m_CpuPending & CPU_BASIC_BRIGHTNESS) {
        (void)sendCpuBasicBrightness(out, capacity, outLength);
    } else if (m_LcdPending) {
        // Within the displays the canvas comes first, so status and contrast reach a display that
        // has been made.
        static const unsigned char kLcdOrder[] = {LCD_CANVAS, LCD_STATUS, LCD_CONTRAST, LCD_CLEAR_ALL};
        for (unsigned char bit : kLcdOrder)
            if (m_LcdPending & bit) {
                (void)sendLcd(bit, out, capacity, outLength);
                break;
            }
    } else if (m_FramePending) {
        static const unsigned char kFrameOrder[] = {FRAME_CREATE, FRAME_TOPLEFT, FRAME_VISIBLE, FRAME_ANIMATION};
        for (unsigned char bit : kFrameOrder)
            if (m_FramePending & bit) {
                (void)sendFrame(bit, out, capacity, outLength);
                break;
            }
    } else if (m_RegionPending) {
        // Destroy comes before create, so a region number is cleared before it is used again. The
        // data goes last, when size, colours and font are already set.
        static const unsigned char kRegionOrder[] = {REGION_DESTROY, REGION_CREATE,      REGION_SIZE, REGION_COLOR,
                                                     REGION_FONT,    REGION_BAR_PROFILE, REGION_DATA};
        for (unsigned char bit : kRegionOrder)
            if (m_RegionPending & bit) {
                (void)sendRegion(bit, out, capacity, outLength);
                break;
            }
    } else if (m_LedSetPending) {
        static const unsigned char kLedsetOrder[] = {LEDSET_ASSIGN, LEDSET_BRIGHTNESS, LEDSET_BLINK};
        for (unsigned char bit : kLedsetOrder)
            if (m_LedSetPending & bit) {
                (void)sendLedset(bit, out, capacity, outLength);
                break;
            }
    }
    // Checked after the send, so the bit tells whether something is still waiting and not whether
    // something went out. With a capacity of 0 nothing is sent, and the bit still reports the
    // waiting commands.
    if ((m_CpuPending | m_LcdPending | m_FramePending | m_RegionPending | m_LedSetPending) != 0) status |= 0x01;
    return true;
}

}  // namespace PLIO
