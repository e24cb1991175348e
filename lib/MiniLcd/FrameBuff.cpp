#include "MiniLcd/FrameBuff.h"

#include <string.h>

#include "MiniLcd/lcd_image.h"
#include "MiniLcd/minilcd_types.h"

namespace MINILCD {

namespace {

int32_t clamp32(int64_t v) {
    if (v > INT32_MAX) return INT32_MAX;
    if (v < INT32_MIN) return INT32_MIN;
    return (int32_t)v;
}

bool overlap(const FrameRect& a, const FrameRect& b) {
    return a.left <= b.right && a.right >= b.left && a.top <= b.bottom && a.bottom >= b.top;
}

}  // namespace

FrameRect FrameRect::of(int32_t x, int32_t y, int32_t width, int32_t height) {
    if (width <= 0 || height <= 0) return empty();
    return FrameRect(x, y, clamp32((int64_t)x + width - 1), clamp32((int64_t)y + height - 1));
}

FrameRect FrameRect::unite(const FrameRect& a, const FrameRect& b) {
    if (a.isEmpty()) return b;
    if (b.isEmpty()) return a;
    return FrameRect(a.left < b.left ? a.left : b.left, a.top < b.top ? a.top : b.top,
                     a.right > b.right ? a.right : b.right, a.bottom > b.bottom ? a.bottom : b.bottom);
}

FrameRect FrameRect::intersect(const FrameRect& a, const FrameRect& b) {
    if (a.isEmpty() || b.isEmpty()) return empty();
    FrameRect r(a.left > b.left ? a.left : b.left, a.top > b.top ? a.top : b.top,
                a.right < b.right ? a.right : b.right, a.bottom < b.bottom ? a.bottom : b.bottom);
    return r.isEmpty() ? empty() : r;
}

FrameBuff::FrameBuff() { memset(&area_, 0, sizeof area_); }

FrameBuff::~FrameBuff() {
    if (!initialized_) return;
    FrameBuff::disconnect();
    lcd_DestroyImageArea(&area_);
}

int32_t FrameBuff::onUpdate(int, const FrameBuff&, const FrameRect& rect) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    return update(rect);
}

bool FrameBuff::isNull() const { return !initialized_; }

int32_t FrameBuff::initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                              IFrameBuffCallback* callback) {
    if (initialized_) return MINILCD_E_TWICE;
    frameId_ = frameId;
    callback_ = callback;
    if (lcd_CreateImageArea(&area_, width, height, bpp, 0, 0) != LCD_OK || lcd_ClearImageArea(&area_) != LCD_OK) {
        lcd_DestroyImageArea(&area_);
        return MINILCD_E_NOT_READY;
    }
    // A fresh image has no change to report yet.
    updateRect_ = FrameRect::empty();
    initialized_ = true;
    return MINILCD_OK;
}

int32_t FrameBuff::show() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (visible_) return MINILCD_OK;
    visible_ = true;
    return update();
}

int32_t FrameBuff::hide() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (!visible_) return MINILCD_OK;
    visible_ = false;
    return update();
}

int32_t FrameBuff::move(int x, int y) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (x == x_ && y == y_) return MINILCD_OK;
    const FrameRect before = rectAt(x_, y_);
    const FrameRect after = rectAt(x, y);
    x_ = x;
    y_ = y;
    if (!visible_ || !callback_) return MINILCD_OK;
    if (!before.isEmpty() && !after.isEmpty() && overlap(before, after)) {
        callback_->onUpdate(frameId_, *this, FrameRect::unite(before, after));
    } else {
        callback_->onUpdate(frameId_, *this, before);
        callback_->onUpdate(frameId_, *this, after);
    }
    return MINILCD_OK;
}

int32_t FrameBuff::update(const FrameRect& rect) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (!visible_) return MINILCD_OK;
    const FrameRect clipped = FrameRect::intersect(rect, rectAt(0, 0));
    if (clipped.isEmpty()) return MINILCD_OK;
    updateRect_ = FrameRect::unite(updateRect_, clipped);
    return MINILCD_OK;
}

int32_t FrameBuff::update() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    updateRect_ = rectAt(0, 0);
    return MINILCD_OK;
}

int32_t FrameBuff::flush() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (callback_) {
        FrameRect rect = updateRect_;
        if (!rect.isEmpty()) {
            rect.left = clamp32((int64_t)rect.left + x_);
            rect.right = clamp32((int64_t)rect.right + x_);
            rect.top = clamp32((int64_t)rect.top + y_);
            rect.bottom = clamp32((int64_t)rect.bottom + y_);
        }
        callback_->onUpdate(frameId_, *this, rect);
    }
    updateRect_ = FrameRect::empty();
    return MINILCD_OK;
}

int32_t FrameBuff::connectToPrev(FrameBuff* prev) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (prev == prev_) return MINILCD_OK;
    // A one-sided link would outlive the neighbour that refused it.
    if (prev && prev->isNull()) return MINILCD_E_NOT_READY;
    prev_ = prev;
    return prev ? prev->connectToNext(this) : MINILCD_OK;
}

int32_t FrameBuff::connectToNext(FrameBuff* next) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    if (next == next_) return MINILCD_OK;
    if (next && next->isNull()) return MINILCD_E_NOT_READY;
    next_ = next;
    return next ? next->connectToPrev(this) : MINILCD_OK;
}

int32_t FrameBuff::disconnect() {
    if (prev_) {
        prev_->connectToNext(next_);
    } else if (next_) {
        // The head of a list leaves: its follower must not point back at it.
        next_->connectToPrev(nullptr);
    }
    prev_ = nullptr;
    next_ = nullptr;
    return MINILCD_OK;
}

int32_t FrameBuff::run(uint32_t) { return initialized_ ? MINILCD_OK : MINILCD_E_NOT_READY; }

int32_t FrameBuff::setCallback(IFrameBuffCallback* callback) {
    callback_ = callback;
    return MINILCD_OK;
}

int32_t FrameBuff::getImageArea(T_IMAGEAREA& area) const {
    if (!initialized_) return MINILCD_E_NOT_READY;
    area = area_;
    return MINILCD_OK;
}

uint8_t FrameBuff::getBpp() const { return (uint8_t)lcd_GetRealBppValue(&area_); }

int32_t FrameBuff::getUpdatedRect(FrameRect& rect) const {
    if (!initialized_) return MINILCD_E_NOT_READY;
    rect = updateRect_;
    return MINILCD_OK;
}

// ---- the null frame buffer ------------------------------------------------------

namespace {
uint8_t sNullPixels[8];
}

NullFrameBuff::NullFrameBuff() {
    frameId_ = -100;
    area_.pBuffer = sNullPixels;
    area_.ubFormat = LCD_FORMAT_1BPP;
    area_.sClipLeft = 0;
    area_.sClipTop = 0;
    area_.sClipRight = -1;
    area_.sClipBottom = -1;
}

int32_t NullFrameBuff::onUpdate(int, const FrameBuff&, const FrameRect&) { return MINILCD_OK; }
bool NullFrameBuff::isNull() const { return true; }
int32_t NullFrameBuff::initialize(int, uint16_t, uint16_t, uint8_t, IFrameBuffCallback*) { return MINILCD_OK; }
int32_t NullFrameBuff::show() { return MINILCD_OK; }
int32_t NullFrameBuff::hide() { return MINILCD_OK; }
int32_t NullFrameBuff::move(int, int) { return MINILCD_OK; }
int32_t NullFrameBuff::update(const FrameRect&) { return MINILCD_OK; }
int32_t NullFrameBuff::update() { return MINILCD_OK; }
int32_t NullFrameBuff::flush() { return MINILCD_OK; }
int32_t NullFrameBuff::connectToPrev(FrameBuff*) { return MINILCD_OK; }
int32_t NullFrameBuff::connectToNext(FrameBuff*) { return MINILCD_OK; }
int32_t NullFrameBuff::disconnect() { return MINILCD_OK; }
int32_t NullFrameBuff::run(uint32_t) { return MINILCD_OK; }

NullFrameBuff gNullFrameBuff;

}  // namespace MINILCD
