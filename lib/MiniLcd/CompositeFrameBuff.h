// A composite frame buffer stands for one physical LCD: it owns a list of
// child frame buffers (its layers) and, when it flushes, copies the changed
// part of every visible child into its own pixels, later children over
// earlier ones, then reports the changed rectangle to its callback.
#ifndef MINILCD_COMPOSITEFRAMEBUFF_H
#define MINILCD_COMPOSITEFRAMEBUFF_H

#include "MiniLcd/FrameBuff.h"

namespace MINILCD {

class CompositeFrameBuff : public FrameBuff {
public:
    CompositeFrameBuff() = default;
    // Destroys and frees every child (children come from makeObject).
    ~CompositeFrameBuff() override;

    int32_t initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                       IFrameBuffCallback* callback) override;
    // Composes every visible child over the update rectangle, then reports
    // it. 0x80000002, nothing reported, for a format other than 1, 8 or 16
    // bits per pixel with a visible child.
    int32_t flush() override;
    // Frame id -1.
    virtual int32_t initialize(uint16_t width, uint16_t height, uint8_t bpp, IFrameBuffCallback* callback);
    // Appends an initialised child; the composite owns it from then on.
    virtual int32_t addChild(FrameBuff& child);

    // Copy the child's pixels inside rect (composite coordinates) into the
    // composite. 0x80000005 for a null or uninitialised child.
    int32_t copyFrameBuffToDIB_1Bpp(const FrameBuff* child, const FrameRect& rect);
    int32_t copyFrameBuffToDIB_8Bpp(const FrameBuff* child, const FrameRect& rect);
    int32_t copyFrameBuffToDIB_16Bpp(const FrameBuff* child, const FrameRect& rect);

    FrameBuff* getFirstChild() const { return firstChild_; }

protected:
    FrameBuff* firstChild_ = nullptr;

private:
    // The pixels to copy: the child's rectangle, rect and the composite's own
    // image in common. False when a child cannot be read or nothing is left.
    bool span(const FrameBuff* child, const FrameRect& rect, T_IMAGEAREA& source, FrameRect& dst,
              int32_t& status) const;
    int32_t copyRows(const FrameBuff* child, const FrameRect& rect, uint32_t bytesPerPixel);
};

}  // namespace MINILCD

#endif
