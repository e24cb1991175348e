// A time line times what moves or blinks on a mini-LCD: it remembers when it
// started, how long a period lasts, how many periods to run and which curve
// to follow, and answers the value between two end points at the moment it is
// asked, from the millisecond clock. It owns no timer. A read changes one thing
// only: a counted time line it finds ended stays ended, since the count read
// again 2^32 ms after the start would run its periods once more.
#ifndef MINILCD_TIMELINE_H
#define MINILCD_TIMELINE_H

#include <stdint.h>

namespace MINILCD {

// The OS wrapper's millisecond counter; it wraps after 2^32 ms.
uint32_t getCurrentMs();

class TimeLine {
public:
    // The curves from the phase h (0..1 of a period) to a weight.
    enum TIMELINE_TYPE : uint8_t {
        TIMELINE_NONE = 0,      // never started
        TIMELINE_LINEAR = 1,    // h
        TIMELINE_PINGPONG = 2,  // 0, 1, 0
        TIMELINE_EASE_OUT = 3,  // fast start, slow end
        TIMELINE_EASE_IN = 4,   // slow start, fast end
        TIMELINE_EASE_IN_OUT = 5,
        TIMELINE_SINE = 6,      // one sine period from the middle
        TIMELINE_COSINE = 7,    // up and back on a raised cosine
        TIMELINE_PINGPONG_EASED = 8,
        TIMELINE_BOUNCE = 9,    // there, a small bounce, and back
        TIMELINE_LAST = 9,
    };

    TimeLine() = default;
    virtual ~TimeLine() = default;

    // 0x80000001, nothing changed, for a curve outside 1..9 or a duration of
    // 0. loops 0 runs endlessly. Restarts a running time line.
    virtual int32_t start(TIMELINE_TYPE curve, uint16_t durationMs, uint8_t loops, bool reverse);
    // Clears running; the timing stays. 0x80000003 when never started.
    virtual int32_t stop();
    // Mirrors the elapsed time of the period and runs back from the value
    // reached. 0x80000003 when never started.
    virtual int32_t reverse();

    bool isRunning() const { return (state_ & kRunning) != 0; }
    // The value between from and to now, rounded half away from zero and
    // never outside the two; from when never started. An ended time line
    // gives the end value (weight 1).
    int32_t getCurrentValue(int32_t from, int32_t to) const;
    // Linear interpolation of count equally spaced points at phase 0..1.
    float interporation(float phase, const float* points, unsigned long count) const;
    // Whole periods elapsed (not limited by the loops); 0 when never started.
    uint32_t getLoopCount() const;
    // Endless: what is left of the current period. Counted: what is left until
    // the last period ends, negative after it (at most -2^31). 0 when never
    // started.
    int32_t getRemainMs() const;

private:
    enum : uint8_t { kCurveMask = 0x3F, kRunning = 0x40, kReverse = 0x80 };

    uint8_t curve() const { return state_ & kCurveMask; }
    // The ms since the start at `now`; for a counted line once seen ended
    // never less than its end.
    uint32_t elapsedAt(uint32_t now) const;
    enum : uint8_t { kNotEnded, kEnded, kEndedLongAgo };

    uint8_t state_ = 0;
    uint8_t loops_ = 0;
    uint16_t duration_ = 0;
    uint32_t startTime_ = 0;
    mutable uint8_t ended_ = kNotEnded;  // what reads found of a counted line's end
};

}  // namespace MINILCD

#endif
