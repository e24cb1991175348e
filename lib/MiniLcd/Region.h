// Regions: rectangles of a mini-LCD layer that each show one thing, a text,
// a bar or a bitmap, drawn in black and white. A region draws itself into
// its layer's image area, never outside its rectangle, and reports the
// rectangle to the layer. Its foreground, background or both can blink:
// they swap colours with the phase of a time line, and the region redraws
// when the phase changes. Lookups that find no region answer gNullRegion.
#ifndef MINILCD_REGION_H
#define MINILCD_REGION_H

#include <stdint.h>

#include "MiniLcd/FrameBuff.h"
#include "MiniLcd/TimeLine.h"
#include "MiniLcd/lcd_font.h"
#include "MiniLcd/minilcd_types.h"

namespace MINILCD {

class Region {
public:
    Region();
    virtual ~Region() = default;
    Region(const Region&) = delete;
    Region& operator=(const Region&) = delete;

    virtual bool isNull() const { return false; }
    // Attaches the region to a layer: 0x80000001 for a zero side; a region
    // already attached keeps its layer, id and rectangle and answers 0.
    virtual int32_t initialize(FrameBuff& frame, uint8_t id, short x, short y, uint16_t width, uint16_t height);
    virtual int32_t addNext(Region& next);
    // Blanks the old and the new rectangle and takes the new one; the
    // content is not redrawn.
    virtual int32_t resize(short x, short y, uint16_t width, uint16_t height);
    // Colour pattern and blinking; shows with the next drawing or run.
    virtual int32_t setColor(COLORPAT pattern, bool foregroundBlink, bool backgroundBlink, BLINKSPEED speed);
    // The content slots: 0x80000002 unless the kind of region has them.
    virtual int32_t setFont(const T_FONT_COLLECTION* font, unsigned int encoding, bool flag0, bool flag1, bool flag2);
    virtual int32_t setTextPos(XALIGNMODE xMode, YALIGNMODE yMode, short xOffset, short yOffset);
    virtual int32_t setBarType(BARTYPE type, BARDIR direction);
    virtual int32_t drawText(const char* text, unsigned long length, bool replace);
    virtual int32_t drawBitmap(uint16_t offset, const uint8_t* data, unsigned long length);
    virtual int32_t drawBar(uint8_t from, uint8_t to);
    // Fills the rectangle with the pattern's background.
    virtual int32_t clear();
    // Reports the rectangle to the layer.
    virtual int32_t update();
    // Follows the blink phase; redraws once when it changes.
    virtual int32_t run(uint32_t ms);
    virtual int32_t onColorChanged();

    // The layer's frame id; -100 while not attached.
    int getFrameId() const { return frame_->getFrameId(); }
    // Fills the given rectangle (layer coordinates) with the pattern's
    // background and reports the region's rectangle.
    int32_t clear(short x, short y, uint16_t width, uint16_t height);

    bool isAttached() const { return frame_ != &gNullFrameBuff; }
    uint8_t getId() const { return id_; }
    Region* getNext() const { return next_; }
    FrameRect getRect() const { return FrameRect::of(x_, y_, width_, height_); }

protected:
    enum : uint8_t { kForegroundBlink = 0x01, kBackgroundBlink = 0x02, kPattern = 0x04, kPhase = 0x08 };

    // The colours to draw with now, from the pattern, the blink bits and the phase.
    T_COLOR background() const;
    T_COLOR foreground() const;
    // A copy of the layer's image area clipped to the region; false when the
    // layer has none.
    bool regionArea(T_IMAGEAREA& area) const;

    FrameBuff* frame_;
    Region* next_ = nullptr;
    short x_ = 0;
    short y_ = 0;
    uint16_t width_ = 0;
    uint16_t height_ = 0;
    uint8_t id_ = 0;
    uint8_t colorBits_ = kPattern;
    TimeLine blinkTimeLine_;
};

// Stands for a missing region.
class NullRegion : public Region {
public:
    NullRegion() = default;
    ~NullRegion() override = default;

    bool isNull() const override { return true; }
    int32_t initialize(FrameBuff& frame, uint8_t id, short x, short y, uint16_t width, uint16_t height) override;
    int32_t addNext(Region& next) override;
    int32_t setColor(COLORPAT pattern, bool foregroundBlink, bool backgroundBlink, BLINKSPEED speed) override;
    int32_t update() override;
    int32_t run(uint32_t ms) override;
    int32_t onColorChanged() override;
};

extern NullRegion gNullRegion;

}  // namespace MINILCD

#endif
