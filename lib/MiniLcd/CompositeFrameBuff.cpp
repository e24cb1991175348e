#include "MiniLcd/CompositeFrameBuff.h"

#include <string.h>

#include "MiniLcd/minilcd_heap.h"
#include "MiniLcd/minilcd_types.h"
#include "klib/klib_string.h"

namespace MINILCD {

CompositeFrameBuff::~CompositeFrameBuff() {
    FrameBuff* child = firstChild_;
    firstChild_ = nullptr;
    while (child) {
        FrameBuff* next = child->getNext();
        destroyObject(child);
        child = next;
    }
}

int32_t CompositeFrameBuff::initialize(int frameId, uint16_t width, uint16_t height, uint8_t bpp,
                                       IFrameBuffCallback* callback) {
    return FrameBuff::initialize(frameId, width, height, bpp, callback);
}

int32_t CompositeFrameBuff::initialize(uint16_t width, uint16_t height, uint8_t bpp, IFrameBuffCallback* callback) {
    return initialize(-1, width, height, bpp, callback);
}

int32_t CompositeFrameBuff::addChild(FrameBuff& child) {
    if (!initialized_) return MINILCD_E_NOT_READY;
    // Only an initialised child can be linked, and only one not yet in a list.
    if (child.isNull() || child.getPrev() || child.getNext() || &child == firstChild_) return MINILCD_E_NOT_READY;
    if (!firstChild_) {
        firstChild_ = &child;
        return MINILCD_OK;
    }
    FrameBuff* last = firstChild_;
    while (last->getNext()) last = last->getNext();
    return last->connectToNext(&child);
}

int32_t CompositeFrameBuff::flush() {
    if (!initialized_) return MINILCD_E_NOT_READY;
    const uint8_t bpp = getBpp();
    // Nothing changed, nothing to compose: the callback still hears of every tick.
    const bool compose = !updateRect_.isEmpty();
    for (FrameBuff* child = firstChild_; child; child = child->getNext()) {
        if (!child->isVisible()) continue;
        switch (bpp) {
            case 15:
            case 16:
                if (compose) copyFrameBuffToDIB_16Bpp(child, updateRect_);
                break;
            case 8:
                if (compose) copyFrameBuffToDIB_8Bpp(child, updateRect_);
                break;
            case 1:
                if (compose) copyFrameBuffToDIB_1Bpp(child, updateRect_);
                break;
            default:
                return MINILCD_E_UNSUPPORTED;
        }
    }
    return FrameBuff::flush();
}

bool CompositeFrameBuff::span(const FrameBuff* child, const FrameRect& rect, T_IMAGEAREA& source, FrameRect& dst,
                              int32_t& status) const {
    status = MINILCD_E_NOT_READY;
    if (!child || child->getImageArea(source) != MINILCD_OK) return false;
    status = MINILCD_OK;
    dst = FrameRect::intersect(
        FrameRect::intersect(FrameRect::of(child->getX(), child->getY(), source.usWidth, source.usHeight), rect),
        rectAt(0, 0));
    return !dst.isEmpty();
}

int32_t CompositeFrameBuff::copyRows(const FrameBuff* child, const FrameRect& rect, uint32_t bytesPerPixel) {
    T_IMAGEAREA src;
    FrameRect dst;
    int32_t status;
    if (!span(child, rect, src, dst, status)) return status;
    const int64_t cx = child->getX(), cy = child->getY();
    const size_t srcStride = (size_t)src.usWidth * bytesPerPixel;
    const size_t dstStride = (size_t)area_.usWidth * bytesPerPixel;
    const uint32_t bytes = (uint32_t)(dst.right - dst.left + 1) * bytesPerPixel;
    for (int64_t y = dst.top; y <= dst.bottom; ++y) {
        const uint8_t* from = src.pBuffer + (size_t)(y - cy) * srcStride + (size_t)(dst.left - cx) * bytesPerPixel;
        uint8_t* to = area_.pBuffer + (size_t)y * dstStride + (size_t)dst.left * bytesPerPixel;
        klib_memncpy(to, from, bytes);
    }
    return MINILCD_OK;
}

int32_t CompositeFrameBuff::copyFrameBuffToDIB_8Bpp(const FrameBuff* child, const FrameRect& rect) {
    return copyRows(child, rect, 1);
}

int32_t CompositeFrameBuff::copyFrameBuffToDIB_16Bpp(const FrameBuff* child, const FrameRect& rect) {
    return copyRows(child, rect, 2);
}

// Rows of bits, leftmost pixel in bit 7. Each destination byte gathers the
// eight child pixels that fall into it (two child bytes when the child does
// not start on a byte) and takes only the bits of the span.
int32_t CompositeFrameBuff::copyFrameBuffToDIB_1Bpp(const FrameBuff* child, const FrameRect& rect) {
    T_IMAGEAREA src;
    FrameRect dst;
    int32_t status;
    if (!span(child, rect, src, dst, status)) return status;
    const int64_t cx = child->getX(), cy = child->getY();
    const int64_t srcStride = (src.usWidth + 7) / 8;
    const int64_t dstStride = (area_.usWidth + 7) / 8;
    const int k = (int)(((cx % 8) + 8) % 8);
    // Child byte column of composite byte b: b - shift, or (with k) the pair
    // b - shift - 1 and b - shift.
    const int64_t shift = (cx - k) / 8;
    const int64_t firstByte = dst.left >> 3, lastByte = dst.right >> 3;
    uint8_t firstMask = (uint8_t)(0xFF >> (dst.left & 7));
    const uint8_t lastMask = (uint8_t)(0xFF << (7 - (dst.right & 7)));
    if (firstByte == lastByte) firstMask &= lastMask;
    for (int64_t y = dst.top; y <= dst.bottom; ++y) {
        const uint8_t* row = src.pBuffer + (y - cy) * srcStride;
        uint8_t* out = area_.pBuffer + y * dstStride;
        // A child byte, 0 outside the child's row (only the end bytes reach there).
        auto at = [&](int64_t column) -> uint32_t {
            return (column < 0 || column >= srcStride) ? 0u : row[column];
        };
        auto gather = [&](int64_t b) -> uint8_t {
            const int64_t c = b - shift;
            return k == 0 ? (uint8_t)at(c) : (uint8_t)((at(c - 1) << (8 - k)) | (at(c) >> k));
        };
        auto merge = [&](int64_t b, uint8_t mask) {
            out[b] = (uint8_t)((out[b] & ~mask) | (gather(b) & mask));
        };
        merge(firstByte, firstMask);
        if (lastByte == firstByte) continue;
        // The bytes between lie wholly inside the child: its columns need no checks.
        const int64_t from = firstByte + 1, to = lastByte;  // exclusive
        if (from < to) {
            if (k == 0) {
                memcpy(out + from, row + (from - shift), (size_t)(to - from));
            } else {
                const uint8_t* s = row + (from - shift);
                for (int64_t b = from; b < to; ++b, ++s) out[b] = (uint8_t)(s[-1] << (8 - k) | s[0] >> k);
            }
        }
        merge(lastByte, lastMask);
    }
    return MINILCD_OK;
}

}  // namespace MINILCD
