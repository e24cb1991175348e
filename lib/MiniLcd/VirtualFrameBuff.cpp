/*
 * Lets a frame buffer layer glide by recomputing its position from a time line each time run is
 * called. animate records the end points and starts the time line, run applies the value for the
 * present moment, and a direct move cancels the glide.
 */
#include "MiniLcd/VirtualFrameBuff.h"

#include "MiniLcd/minilcd_types.h"

namespace MINILCD {

int32_t VirtualFrameBuff::initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                                     IFrameBuffCallback* callback) {
    return FrameBuff::initialize(frameId, width, height, bpp, callback);
}

int32_t VirtualFrameBuff::initialize(FrameBuff& parent, int frameId, uint16_t width, uint16_t height) {
    return initialize(frameId, width, height, parent.getBpp(), &parent);
}

int32_t VirtualFrameBuff::move(int x, int y) {
    // Without the stop, the next run would put the layer back on its animated path.
    if (timeLine_.isRunning()) timeLine_.stop();
    return FrameBuff::move(x, y);
}

int32_t VirtualFrameBuff::update(const FrameRect& rect) {
    const int32_t status = FrameBuff::update(rect);
    return status == MINILCD_OK ? flush() : status;
}

int32_t VirtualFrameBuff::update() {
    const int32_t status = FrameBuff::update();
    return status == MINILCD_OK ? flush() : status;
}

int32_t VirtualFrameBuff::animate(short x, short y, TimeLine::TIMELINE_TYPE curve, uint16_t durationMs,
                                  uint8_t loops, bool reverse) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // Started before the end points are stored, so a refusal leaves those of a running glide
    // intact.
    const int32_t status = timeLine_.start(curve, durationMs, loops, reverse);
    if (status != MINILCD_OK) return status;
    startX_ = x_;
    startY_ = y_;
    targetX_ = x;
    targetY_ = y;
    return MINILCD_OK;
}

int32_t VirtualFrameBuff::run(uint32_t) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // Calls the base's move, since this class's own would stop the time line after one step.
    if (timeLine_.isRunning())
        FrameBuff::move(timeLine_.getCurrentValue(startX_, targetX_), timeLine_.getCurrentValue(startY_, targetY_));
    return MINILCD_OK;
}

}  // namespace MINILCD
