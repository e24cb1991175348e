// Fixtures for the mini-LCD object model: a held millisecond clock, a
// callback that keeps every composite it hears of, the loopback transport
// that hands each packet to the receivers of the sub-CPUs, wire bitmaps and
// a count of heap allocations.
#ifndef MINILCD_TESTS_MINILCD_TEST_MODEL_H
#define MINILCD_TESTS_MINILCD_TEST_MODEL_H

#include <stdint.h>
#include <string.h>

#include <atomic>
#include <functional>
#include <string>
#include <vector>

#include "MiniLcd/BitmapRegion.h"
#include "MiniLcd/FrameBuff.h"
#include "MiniLcd/MiniLcdApi.h"
#include "MiniLcd/MiniLcdReceiver.h"
#include "MiniLcd/MiniLcdRemoteApi.h"
#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_image.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/held_clock.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MINILCD_TEST_MALLOC_HOOKS 1
#include <sanitizer/allocator_interface.h>
#endif
#endif

namespace minilcdtest {

// Held at 1000000 unless the case says where.
class HeldClock : public oswraptest::HeldClock {
public:
    explicit HeldClock(uint32_t at = 1000000) : oswraptest::HeldClock(at) {}
};

inline std::string rectText(const MINILCD::FrameRect& r) {
    return "(" + std::to_string(r.left) + ", " + std::to_string(r.top) + ", " + std::to_string(r.right) + ", " +
           std::to_string(r.bottom) + ")";
}

// The bytes of an image area's pixels.
inline std::vector<uint8_t> pixelBytes(const T_IMAGEAREA& a) {
    const size_t n = (size_t)lcd_GetRowBytes(a.ubFormat, a.usWidth) * a.usHeight;
    return std::vector<uint8_t>(a.pBuffer, a.pBuffer + n);
}

inline T_COLOR color(uint8_t r, uint8_t g, uint8_t b) {
    T_COLOR c;
    lcd_MakeColor(&c, r, g, b);
    return c;
}

// One pixel of a 1-, 8- or 16-bit image area.
inline uint32_t pixelAt(const T_IMAGEAREA& a, int x, int y) {
    switch (a.ubFormat) {
        case LCD_FORMAT_1BPP:
            return a.pBuffer[y * ((a.usWidth + 7) / 8) + x / 8] >> (7 - x % 8) & 1;
        case LCD_FORMAT_8BPP:
            return a.pBuffer[y * a.usWidth + x];
        default: {
            uint16_t v;
            memcpy(&v, a.pBuffer + 2 * (y * a.usWidth + x), 2);
            return v;
        }
    }
}

// Counts the heap allocations between start and stop (AddressSanitizer
// builds only: the sanitizer's allocator reports each one).
class AllocationCounter {
public:
    static bool available() {
#ifdef MINILCD_TEST_MALLOC_HOOKS
        return true;
#else
        return false;
#endif
    }
    static void start() {
        install();
        count() = 0;
        counting() = true;
    }
    static long stop() {
        counting() = false;
        return count();
    }
    // What the test's own fixtures take while counting is not counted.
    class Paused {
    public:
        Paused() : was_(counting().exchange(false)) {}
        ~Paused() { counting() = was_; }

    private:
        bool was_;
    };

private:
    static std::atomic<bool>& counting() {
        static std::atomic<bool> on{false};
        return on;
    }
    static std::atomic<long>& count() {
        static std::atomic<long> n{0};
        return n;
    }
#ifdef MINILCD_TEST_MALLOC_HOOKS
    static void onMalloc(const volatile void*, size_t) {
        if (counting()) ++count();
    }
    static void onFree(const volatile void*) {}
#endif
    static void install() {
#ifdef MINILCD_TEST_MALLOC_HOOKS
        static const bool installed = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
        (void)installed;
#endif
    }
};

// Every report a frame buffer makes to it, with the composed pixels copied
// at that moment.
class FrameRecorder : public MINILCD::IFrameBuffCallback {
public:
    struct Frame {
        int frameId;
        MINILCD::FrameRect rect;
        std::vector<uint8_t> pixels;
    };

    int32_t onUpdate(int frameId, const MINILCD::FrameBuff& source, const MINILCD::FrameRect& rect) override {
        AllocationCounter::Paused paused;
        Frame f{frameId, rect, {}};
        T_IMAGEAREA a;
        if (source.getImageArea(a) == 0) {
            f.pixels = pixelBytes(a);
            last_ = a;
        }
        frames.push_back(std::move(f));
        return 0;
    }

    std::vector<MINILCD::FrameRect> rects() const {
        std::vector<MINILCD::FrameRect> out;
        for (const Frame& f : frames) out.push_back(f.rect);
        return out;
    }
    // The area of the last report, to read its pixels.
    const T_IMAGEAREA& lastArea() const { return last_; }

    std::vector<Frame> frames;

private:
    T_IMAGEAREA last_{};
};

// A writer whose packets go to the receivers of its sub-CPUs, as the panel
// bus would carry them: N and the application id stripped. Each packet is
// kept as sent.
class LoopbackRemoteApi : public MINILCD::MiniLcdRemoteApi {
public:
    void attach(std::vector<MINILCD::MiniLcdReceiver*> receivers) { receivers_ = std::move(receivers); }

    int32_t sendPacket(uint8_t cpu, const uint8_t* data, unsigned long length) override {
        const int32_t base = MiniLcdRemoteApi::sendPacket(cpu, data, length);
        if (base != 0) return base;
        if (keepPackets) {
            AllocationCounter::Paused paused;
            sent.push_back({cpu, std::vector<uint8_t>(data, data + length)});
        }
        if (length < MINILCD::MINILCD_PACKET_HEADER + 1 || data[0] != length - 2 ||
            data[1] != MINILCD::MINILCD_APPLICATION_ID)
            return MINILCD::MINILCD_E_SEND;
        int32_t result = 0;
        for (size_t i = 0; i < receivers_.size(); ++i) {
            if (cpu != MINILCD::MINILCD_ALL && cpu != i) continue;
            const int32_t r = receivers_[i]->onReceived(data + 2, length - 2);
            if (result == 0) result = r;
        }
        if (afterEach) afterEach();
        return result;
    }

    struct Packet {
        uint8_t cpu;
        std::vector<uint8_t> bytes;
    };
    bool keepPackets = false;
    std::vector<Packet> sent;
    // Called after each packet has been carried out.
    std::function<void()> afterEach;

private:
    std::vector<MINILCD::MiniLcdReceiver*> receivers_;
};

// The sub-CPU side of a loopback: a model and a receiver per CPU.
class SubCpus {
public:
    explicit SubCpus(size_t count) : models_(count), receivers_(count) {
        for (size_t i = 0; i < count; ++i) receivers_[i].initialize(models_[i]);
    }
    std::vector<MINILCD::MiniLcdReceiver*> receivers() {
        std::vector<MINILCD::MiniLcdReceiver*> out;
        for (auto& r : receivers_) out.push_back(&r);
        return out;
    }
    MINILCD::MiniLcdApi& model(size_t cpu) { return models_[cpu]; }
    size_t count() const { return models_.size(); }

private:
    std::vector<MINILCD::MiniLcdApi> models_;
    std::vector<MINILCD::MiniLcdReceiver> receivers_;
};

// A wire bitmap: the 9-byte header, then the pixel bytes.
inline std::vector<uint8_t> wireBitmap(uint16_t width, uint16_t height, uint8_t format,
                                       const std::vector<uint8_t>& pixels, uint8_t keyFlag = 0,
                                       uint8_t keyByte = 0) {
    std::vector<uint8_t> out = {(uint8_t)(width >> 8), (uint8_t)width,  (uint8_t)(height >> 8),
                                (uint8_t)height,       format,          keyFlag,
                                keyByte,               (uint8_t)(pixels.size() >> 8), (uint8_t)pixels.size()};
    out.insert(out.end(), pixels.begin(), pixels.end());
    return out;
}

}  // namespace minilcdtest

#endif
