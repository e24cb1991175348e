// A layer inside a composite frame buffer: the base layer of an LCD or a
// popup. It has its parent's pixel format, reports every change to its parent
// at once, and can glide from its position to a target along a time line.
#ifndef MINILCD_VIRTUALFRAMEBUFF_H
#define MINILCD_VIRTUALFRAMEBUFF_H

#include "MiniLcd/FrameBuff.h"
#include "MiniLcd/TimeLine.h"

namespace MINILCD {

class VirtualFrameBuff : public FrameBuff {
public:
    VirtualFrameBuff() = default;
    ~VirtualFrameBuff() override = default;

    int32_t initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                       IFrameBuffCallback* callback) override;
    // Ends a running animation, then moves.
    int32_t move(int x, int y) override;
    // The base's update, then a flush to the parent at once.
    int32_t update(const FrameRect& rect) override;
    int32_t update() override;
    // Places the layer where its animation stands now.
    int32_t run(uint32_t ms) override;

    // A layer of parent's size and format, reporting to parent.
    int32_t initialize(FrameBuff& parent, int frameId, uint16_t width, uint16_t height);
    // Glides from the current position to (x, y). The time line's refusal
    // (0x80000001) leaves a running animation as it was.
    int32_t animate(short x, short y, TimeLine::TIMELINE_TYPE curve, uint16_t durationMs, uint8_t loops,
                    bool reverse);

    bool isAnimating() const { return timeLine_.isRunning(); }

private:
    int32_t startX_ = 0;
    int32_t startY_ = 0;
    int32_t targetX_ = 0;
    int32_t targetY_ = 0;
    TimeLine timeLine_;
};

}  // namespace MINILCD

#endif
