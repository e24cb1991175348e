#include "MiniLcd/TimeLine.h"

#include "MiniLcd/minilcd_types.h"
#include "oswrap/oswrap.h"

namespace MINILCD {

uint32_t getCurrentMs() {
    uint32_t now = 0;
    oswrap_Get1msCount(&now);
    return now;
}

namespace {

struct Curve {
    const float* points;
    unsigned long count;
};

const float kPingPong[] = {0.0f, 1.0f, 0.0f};
const float kEaseOut[] = {0.0f, 0.5f, 0.8f, 0.9f, 0.98f, 1.0f};
const float kEaseIn[] = {0.0f, 0.02f, 0.1f, 0.2f, 0.5f, 1.0f};
const float kEaseInOut[] = {0.0f, 0.05f, 0.2f, 0.5f, 0.8f, 0.95f, 1.0f};
const float kSine[] = {0.5f, 0.75f, 0.9330127f, 1.0f, 0.9330127f, 0.75f, 0.5f,
                       0.25f, 0.0669873f, 0.0f, 0.0669873f, 0.25f, 0.5f};
const float kCosine[] = {0.0f, 0.0669873f, 0.25f, 0.5f, 0.75f, 0.9330127f, 1.0f,
                         0.9330127f, 0.75f, 0.5f, 0.25f, 0.0669873f, 0.0f};
const float kPingPongEased[] = {0.0f, 0.5f, 0.8f, 0.95f, 1.0f, 0.95f, 0.8f, 0.5f, 0.0f};
const float kBounce[] = {0.0f, 0.6f, 0.8f, 0.92f, 1.0f, 0.92f, 0.8f, 0.92f, 1.0f, 0.92f, 0.8f, 0.6f, 0.0f};

#define MINILCD_CURVE(points) {points, sizeof(points) / sizeof(points[0])}
// By curve; curves 0 and 1 have no table.
const Curve kCurves[TimeLine::TIMELINE_LAST + 1] = {
    {nullptr, 0},
    {nullptr, 0},
    MINILCD_CURVE(kPingPong),
    MINILCD_CURVE(kEaseOut),
    MINILCD_CURVE(kEaseIn),
    MINILCD_CURVE(kEaseInOut),
    MINILCD_CURVE(kSine),
    MINILCD_CURVE(kCosine),
    MINILCD_CURVE(kPingPongEased),
    MINILCD_CURVE(kBounce),
};
#undef MINILCD_CURVE

}  // namespace

int32_t TimeLine::start(TIMELINE_TYPE curve, uint16_t durationMs, uint8_t loops, bool reverse) {
    if (curve == TIMELINE_NONE || curve > TIMELINE_LAST || durationMs == 0) return MINILCD_E_RANGE;
    duration_ = durationMs;
    loops_ = loops;
    state_ = (uint8_t)(curve | kRunning | (reverse ? kReverse : 0));
    startTime_ = getCurrentMs();
    ended_ = kNotEnded;
    return MINILCD_OK;
}

int32_t TimeLine::stop() {
    if (curve() == TIMELINE_NONE) return MINILCD_E_NEVER_STARTED;
    state_ &= (uint8_t)~kRunning;
    return MINILCD_OK;
}

int32_t TimeLine::reverse() {
    if (curve() == TIMELINE_NONE) return MINILCD_E_NEVER_STARTED;
    const uint32_t now = getCurrentMs();
    (void)elapsedAt(now);  // an ended line stays so, mirrored or not
    startTime_ = 2u * now - startTime_ - duration_;
    state_ ^= kReverse;
    return MINILCD_OK;
}

uint32_t TimeLine::elapsedAt(uint32_t now) const {
    const uint32_t elapsed = now - startTime_;
    if (loops_ == 0) return elapsed;
    const uint32_t end = (uint32_t)loops_ * duration_;
    // Ended 2^31 ms ago or more (or the count came round since): as long ago
    // as can be counted, from then on.
    if (ended_ == kEndedLongAgo) return 0xFFFFFFFFu;
    if (elapsed >= end) {
        ended_ = elapsed - end < 0x80000000u ? kEnded : kEndedLongAgo;
    } else if (ended_ == kEnded) {
        ended_ = kEndedLongAgo;
    }
    return ended_ == kEndedLongAgo ? 0xFFFFFFFFu : elapsed;
}

namespace {

// The table weight at phase h, in double precision.
double weightOf(double h, const float* points, unsigned long count) {
    const double s = h * (double)(count - 1);
    const unsigned long i = s <= 0.0 ? 0 : (unsigned long)s;
    if (i >= count - 1) return 1.0;  // only at the end of the last period
    return points[i] + (s - (double)i) * ((double)points[i + 1] - points[i]);
}

}  // namespace

float TimeLine::interporation(float phase, const float* points, unsigned long count) const {
    if (!points || count == 0) return phase;
    return (float)weightOf(phase, points, count);
}

int32_t TimeLine::getCurrentValue(int32_t from, int32_t to) const {
    if (curve() == TIMELINE_NONE) return from;
    const uint32_t elapsed = elapsedAt(getCurrentMs());
    const uint32_t position =
        (loops_ == 0 || elapsed / duration_ < loops_) ? elapsed % duration_ : (uint32_t)duration_;
    // In 64 bits: the span of two far end points does not fit 32.
    const int64_t d = (int64_t)to - from;
    const uint64_t span = (uint64_t)(d < 0 ? -d : d);
    const Curve& c = kCurves[curve() <= TIMELINE_LAST ? curve() : 0];
    int64_t m;
    if (!c.points) {
        // Linear: span x position / duration rounded half away from zero, exactly
        // (single precision would put 29.5 at 29.499998 and round it down).
        m = (int64_t)((2 * span * position + duration_) / (2 * (uint64_t)duration_));
    } else {
        const double w = weightOf((double)position / duration_, c.points, c.count);
        m = (int64_t)((double)span * w + 0.5);
    }
    if (d < 0) m = -m;
    int64_t value = (state_ & kReverse) ? (int64_t)to - m : (int64_t)from + m;
    const int64_t lo = from < to ? from : to;
    const int64_t hi = from < to ? to : from;
    if (value < lo) value = lo;
    if (value > hi) value = hi;
    return (int32_t)value;
}

uint32_t TimeLine::getLoopCount() const {
    if (curve() == TIMELINE_NONE) return 0;
    return elapsedAt(getCurrentMs()) / duration_;
}

int32_t TimeLine::getRemainMs() const {
    if (curve() == TIMELINE_NONE) return 0;
    const uint32_t elapsed = elapsedAt(getCurrentMs());
    if (loops_ == 0) return (int32_t)(duration_ - elapsed % duration_);
    const uint32_t end = (uint32_t)loops_ * duration_;
    if (elapsed < end) return (int32_t)(end - elapsed);
    // Ended: never positive again, however long ago (a signed difference
    // would turn round 2^31 ms after the end).
    const uint32_t past = elapsed - end;
    return past < 0x80000000u ? -(int32_t)past : INT32_MIN;
}

}  // namespace MINILCD
