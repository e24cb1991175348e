// Frame buffers: an image area of its own size and pixel format at a position
// inside its parent, shown or hidden, that records which of its pixels changed
// since it last reported (its update rectangle) and reports them, shifted by
// its position, to its callback when it flushes. Lookups that find no frame
// buffer answer gNullFrameBuff, whose operations do nothing.
#ifndef MINILCD_FRAMEBUFF_H
#define MINILCD_FRAMEBUFF_H

#include <stdint.h>

#include "MiniLcd/lcd_types.h"

namespace MINILCD {

// Inclusive pixel rectangle; empty when right < left or bottom < top.
class FrameRect {
public:
    FrameRect() = default;
    FrameRect(int32_t l, int32_t t, int32_t r, int32_t b) : left(l), top(t), right(r), bottom(b) {}
    virtual ~FrameRect() = default;
    FrameRect(const FrameRect&) = default;
    FrameRect& operator=(const FrameRect&) = default;

    bool isEmpty() const { return right < left || bottom < top; }
    bool operator==(const FrameRect& o) const {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }
    bool operator!=(const FrameRect& o) const { return !(*this == o); }

    // (0, 0, -1, -1).
    static FrameRect empty() { return FrameRect(0, 0, -1, -1); }
    // The pixels of width x height at (x, y); the empty rectangle for a zero
    // side. Edges beyond 32 bits are cut to the largest value.
    static FrameRect of(int32_t x, int32_t y, int32_t width, int32_t height);
    // The bounding box of both; either may be empty.
    static FrameRect unite(const FrameRect& a, const FrameRect& b);
    // The common pixels; empty when there are none.
    static FrameRect intersect(const FrameRect& a, const FrameRect& b);

    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

class FrameBuff;

class IFrameBuffCallback {
public:
    virtual ~IFrameBuffCallback() = default;
    // rect: the changed pixels in the receiver's coordinates; may be empty.
    virtual int32_t onUpdate(int frameId, const FrameBuff& source, const FrameRect& rect) = 0;
};

class FrameBuff : public IFrameBuffCallback {
public:
    FrameBuff();
    // Unlinks itself from its neighbours and destroys its image area.
    ~FrameBuff() override;
    FrameBuff(const FrameBuff&) = delete;
    FrameBuff& operator=(const FrameBuff&) = delete;

    // As a parent: takes rect into its own update rectangle.
    int32_t onUpdate(int frameId, const FrameBuff& source, const FrameRect& rect) override;
    // True for the null frame buffer and any frame buffer not initialised.
    virtual bool isNull() const;
    // Creates and clears the image area; hidden at (0, 0) afterwards.
    // 0x80000006 when initialised; 0x80000005 when the area cannot be made.
    virtual int32_t initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                               IFrameBuffCallback* callback);
    // Changing the visibility marks the whole image (update()).
    virtual int32_t show();
    virtual int32_t hide();
    // Reports the area left and the area taken (one rectangle when they
    // overlap) while visible and with a callback.
    virtual int32_t move(int x, int y);
    // Adds rect (own coordinates, clipped to the image) while visible.
    virtual int32_t update(const FrameRect& rect);
    // Marks the whole image, visible or not.
    virtual int32_t update();
    // Reports the update rectangle (empty too) to the callback and empties it.
    virtual int32_t flush();
    virtual int32_t connectToPrev(FrameBuff* prev);
    virtual int32_t connectToNext(FrameBuff* next);
    // Links the neighbours to each other and clears both links.
    virtual int32_t disconnect();
    virtual int32_t run(uint32_t ms);

    int32_t setCallback(IFrameBuffCallback* callback);
    // A copy of the image area record; it shares the pixels.
    int32_t getImageArea(T_IMAGEAREA& area) const;
    uint8_t getBpp() const;
    int32_t getUpdatedRect(FrameRect& rect) const;

    int getFrameId() const { return frameId_; }
    bool isVisible() const { return visible_; }
    int getX() const { return x_; }
    int getY() const { return y_; }
    uint16_t getWidth() const { return area_.usWidth; }
    uint16_t getHeight() const { return area_.usHeight; }
    FrameBuff* getPrev() const { return prev_; }
    FrameBuff* getNext() const { return next_; }

protected:
    // The frame buffer's pixels at position (x, y) in the parent.
    FrameRect rectAt(int x, int y) const { return FrameRect::of(x, y, area_.usWidth, area_.usHeight); }

    T_IMAGEAREA area_;
    int frameId_ = -1;
    bool initialized_ = false;
    bool visible_ = false;
    FrameRect updateRect_;
    int x_ = 0;
    int y_ = 0;
    FrameBuff* prev_ = nullptr;
    FrameBuff* next_ = nullptr;
    IFrameBuffCallback* callback_ = nullptr;
};

// Stands for a missing frame buffer: never initialised, every slot does
// nothing and answers 0.
class NullFrameBuff : public FrameBuff {
public:
    NullFrameBuff();
    ~NullFrameBuff() override = default;

    int32_t onUpdate(int frameId, const FrameBuff& source, const FrameRect& rect) override;
    bool isNull() const override;
    int32_t initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                       IFrameBuffCallback* callback) override;
    int32_t show() override;
    int32_t hide() override;
    int32_t move(int x, int y) override;
    int32_t update(const FrameRect& rect) override;
    int32_t update() override;
    int32_t flush() override;
    int32_t connectToPrev(FrameBuff* prev) override;
    int32_t connectToNext(FrameBuff* next) override;
    int32_t disconnect() override;
    int32_t run(uint32_t ms) override;
};

extern NullFrameBuff gNullFrameBuff;

}  // namespace MINILCD

#endif
