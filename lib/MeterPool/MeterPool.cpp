/*
 * Converts levels to one-byte meter codes, keeps them in slots with falling levels and optional
 * held peaks, and averages analyser frames. makePool has to set up a slot before data can go in; a
 * pool setter then finds the slot, converts by its type and passes the bytes on with a time.
 * writeBytes updates 16 points at a time and raises the slot and pool serials once if a byte
 * changed. The arrays are relaxed atomics and updates are separate loads and stores, so two
 * writers on one slot can lose each other's changes. RTAMeter is independent: a ring of frames
 * with a running sum per band.
 */
#include "MeterPool/MeterPool.h"

#include <string.h>

#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "MeterPool/mtrp_aprx.h"
#include "dbgc/dbgc_output.h"
#include "oswrap/oswrap.h"
#include "oswrap/oswrap_coarse.h"

// Eight points share a word and two words make a chunk, so the word must be exactly 8 bytes, and
// lock-free to keep each access cheap.
static_assert(sizeof(std::atomic<uint64_t>) == 8 && std::atomic<uint64_t>::is_always_lock_free,
              "meter words are plain words");

namespace METERPOOL {

// ---- conversions ------------------------------------------------------------------

uint8_t linearToMeterData(float level, float offsetDb) {
    // The exact ends and the values outside the range are settled first, so the logarithm sees
    // just levels between the threshold and 1.
    if (level == 0.0f) return 0;  // also -0.0
    if (level > 1.0f) return METER_DATA_OVER;
    if (level == 1.0f) return METER_DATA_0DB;
    // Written as a negated comparison because NaN fails every comparison and would slip through
    // "level < limit".
    if (!(level >= 5.0118e-7f)) return 0;  // about -126 dB, negative levels and NaN
    // The small subtraction keeps whole decibels whole: for 0.1 a logarithm giving -19.99999 would
    // otherwise truncate to -19 instead of -20.
    const float d = mtrp_aprx_log10(level) * 20.0f + offsetDb - 0.0001f;
    // The cast truncates toward zero: 0.5 is about -6.02 dB, becomes -6 and gives code 120.
    const int n = (int)d;
    // -125 gives code 1, the lowest above silence; anything below it becomes 0.
    if (n < -125) return 0;
    return (uint8_t)(n + 126);
}

int8_t meterDataToDB(uint8_t data) {
    // Codes with the top bit set are reported as +1 dB. The others are shifted by 126: code 120 is
    // -6 and code 0 is -126.
    if (data & 0x80u) return 1;
    return (int8_t)((int)data - 126);
}

uint8_t dspToMeterData(int8_t r) {
    // This scale puts 0 dB at a reading of -18, which gives 126. The lowest reading, -128, means
    // silence, and -127 gives 17, so codes 1 to 16 do not occur.
    if (r > -18) return METER_DATA_OVER;
    if (r == -128) return 0;
    return (uint8_t)(r + 144);
}

uint8_t dspToM18MeterData(int8_t r) {
    // Here 0 dB is a reading of 0, giving 126, so -18 gives 108 where the function above gives
    // 126.
    if (r > 0) return METER_DATA_OVER;
    if (r < -126) return 0;
    return (uint8_t)(r + 126);
}

uint8_t dspToGRMeterData(int8_t r) {
    // Readings of 0 and above all give the 0 dB code; this scale has no over.
    if (r >= 0) return METER_DATA_0DB;
    if (r < -126) return 0;
    return (uint8_t)(r + 126);
}

namespace {

// 0.12589253 is -18 dB as a factor, so a full-scale level of 1.0 lands near code 108 on this type.
float scaleOf(MeterType type) { return type == METER_TYPE_LEVEL_M18 ? 0.12589253f : 1.0f; }
// Shifts the rounding a little: -5.95 dB becomes -6.03 and truncates to -6 instead of -5. Levels
// of exactly 0 or 1 return before the offset is used.
float offsetOf(MeterType type) { return type == METER_TYPE_GR ? -0.08f : 0.0f; }

// The raw byte is read as signed: 0xEE is -18 and gives 126, 108 or 108 for the three converted
// types. Other types keep the byte as it is.
uint8_t dspConvert(MeterType type, uint8_t raw) {
    const int8_t r = (int8_t)raw;
    switch (type) {
    case METER_TYPE_LEVEL: return dspToMeterData(r);
    case METER_TYPE_LEVEL_M18: return dspToM18MeterData(r);
    case METER_TYPE_GR: return dspToGRMeterData(r);
    default: return raw;
    }
}

// Hold stamps only: the coarse counter costs a few nanoseconds a packet block.
uint32_t now1ms() { return oswrap_Get1msCountCoarse(); }

template <typename T>
std::atomic<T>* makeArray(uint32_t count, T value) {
    // Returns null when memory is short, which callers must check. The elements are stored one by
    // one because a new atomic array need not start with a defined value.
    auto* a = new (std::nothrow) std::atomic<T>[count];
    if (a != nullptr)
        for (uint32_t i = 0; i < count; ++i) a[i].store(value, std::memory_order_relaxed);
    return a;
}

template <typename T>
void copyArray(std::atomic<T>* to, const std::atomic<T>* from, uint32_t count) {
    // Atomics cannot be copied as a block. A copy made while another thread writes may mix old and
    // new elements.
    for (uint32_t i = 0; i < count; ++i) to[i].store(from[i].load(std::memory_order_relaxed), std::memory_order_relaxed);
}

// Each byte of the factor is 1, so no carry arises: 0x7E becomes 0x7E in all eight bytes.
uint64_t repeated(uint8_t byte) { return 0x0101010101010101ull * byte; }

// Sixteen points as two words and as bytes in memory order.
struct Lanes {
    // w[0] holds points 0 to 7 and w[1] points 8 to 15. Bytes are reached through memcpy, so the
    // order in memory counts, not the machine's byte order.
    uint64_t w[2];
    uint8_t byte(uint32_t i) const {
        uint8_t b[16];
        memcpy(b, w, sizeof b);
        return b[i];
    }
};

Lanes load(const std::atomic<uint64_t>* words, uint32_t chunk) {
    // Two separate loads: each word is whole, but the pair may come from different moments if
    // another thread is writing.
    return Lanes{{words[2 * chunk].load(std::memory_order_relaxed), words[2 * chunk + 1].load(std::memory_order_relaxed)}};
}

// Stores the words that differ; whether any did.
bool store(std::atomic<uint64_t>* words, uint32_t chunk, const Lanes& before, const Lanes& after) {
    bool changed = false;
    for (int k = 0; k < 2; ++k) {
        // A word that did not change is not written. The result lets the caller leave the serials
        // alone when nothing moved.
        if (after.w[k] == before.w[k]) continue;
        words[2 * chunk + k].store(after.w[k], std::memory_order_relaxed);
        changed = true;
    }
    return changed;
}

// The lane operations, 16 bytes at a time where SSE2 is at hand. `mask` is
// the lanes [lo, hi) of the chunk: lanes outside it keep what they hold.
#if defined(__SSE2__)
__m128i vec(const Lanes& l) { return _mm_set_epi64x((long long)l.w[1], (long long)l.w[0]); }
Lanes lanes(__m128i v) {
    Lanes l;
    _mm_storeu_si128(reinterpret_cast<__m128i*>(l.w), v);
    return l;
}
// A lane is set when its index is not below lo and is below hi: 3 and 5 select lanes 3 and 4. The
// compares are signed, which is fine for values up to 16.
__m128i laneMask(uint32_t lo, uint32_t hi) {
    const __m128i index = _mm_setr_epi8(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15);
    return _mm_andnot_si128(_mm_cmplt_epi8(index, _mm_set1_epi8((char)lo)), _mm_cmplt_epi8(index, _mm_set1_epi8((char)hi)));
}
// Takes `in` where the mask is set and `out` elsewhere.
__m128i blend(__m128i mask, __m128i in, __m128i out) {
    return _mm_or_si128(_mm_and_si128(mask, in), _mm_andnot_si128(mask, out));
}
// `in` holds lane lo's byte first.
__m128i loadInput(const uint8_t* in, uint32_t lo, uint32_t hi) {
    // Just a full chunk may be read directly; for a partial one a 16-byte load could run past the
    // end of the caller's data.
    if (lo == 0 && hi == 16) return _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    uint8_t b[16] = {};
    memcpy(b + lo, in, hi - lo);
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
}
// A lane bit for each lane of mask in which a is above b.
uint32_t above(__m128i a, __m128i b, uint32_t lo, uint32_t hi) {
    // SSE2 has no unsigned "greater than" for bytes. max(a, b) equals b exactly where a is not
    // above b, so the cleared bits are the lanes wanted.
    const uint32_t same = (uint32_t)_mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(a, b), b));
    // Lanes 3 and 4 give 0x1F & ~0x07 = 0x18. This also clears the upper 16 bits that ~same sets.
    const uint32_t inside = ((1u << hi) - 1u) & ~((1u << lo) - 1u);
    return ~same & inside;
}
// max(v, c - rate), c - rate stopping at 0, in the lanes of mask.
Lanes fallen(const Lanes& current, const uint8_t* in, uint32_t lo, uint32_t hi, uint8_t rate) {
    const __m128i c = vec(current);
    // With a rate of 6, a current 100 and an input of 90 give 94, while an input of 97 gives 97.
    // The saturating subtraction takes 4 to 0 instead of wrapping to 254.
    const __m128i d = _mm_max_epu8(loadInput(in, lo, hi), _mm_subs_epu8(c, _mm_set1_epi8((char)rate)));
    // Lanes outside the range had 0 as input and would have fallen too; the blend gives them back
    // their old bytes.
    return lanes(blend(laneMask(lo, hi), d, c));
}
Lanes raised(const Lanes& held, const Lanes& to, uint32_t lo, uint32_t hi) {
    const __m128i h = vec(held);
    return lanes(blend(laneMask(lo, hi), _mm_max_epu8(h, vec(to)), h));
}
uint32_t above(const Lanes& a, const Lanes& b, uint32_t lo, uint32_t hi) { return above(vec(a), vec(b), lo, hi); }
Lanes input(const uint8_t* in, uint32_t lo, uint32_t hi) { return lanes(loadInput(in, lo, hi)); }
#else
Lanes fromBytes(const uint8_t* b) {
    Lanes l;
    memcpy(l.w, b, 16);
    return l;
}
Lanes fallen(const Lanes& current, const uint8_t* in, uint32_t lo, uint32_t hi, uint8_t rate) {
    uint8_t b[16];
    memcpy(b, current.w, sizeof b);
    for (uint32_t i = lo; i < hi; ++i) {
        // An int may go below zero here, and the input, at least 0, then wins, so the result stops
        // at 0 as in the vector form.
        const int c = b[i] - rate;
        b[i] = in[i - lo] > c ? in[i - lo] : (uint8_t)c;
    }
    return fromBytes(b);
}
Lanes raised(const Lanes& held, const Lanes& to, uint32_t lo, uint32_t hi) {
    uint8_t b[16];
    memcpy(b, held.w, sizeof b);
    for (uint32_t i = lo; i < hi; ++i)
        if (to.byte(i) > b[i]) b[i] = to.byte(i);
    return fromBytes(b);
}
uint32_t above(const Lanes& a, const Lanes& b, uint32_t lo, uint32_t hi) {
    uint32_t bits = 0;
    for (uint32_t i = lo; i < hi; ++i)
        if (a.byte(i) > b.byte(i)) bits |= 1u << i;
    return bits;
}
Lanes input(const uint8_t* in, uint32_t lo, uint32_t hi) {
    uint8_t b[16] = {};
    memcpy(b + lo, in, hi - lo);
    return fromBytes(b);
}
#endif

// Works on its own copy and returns it; the caller's lanes stay as they were.
Lanes withByte(Lanes l, uint32_t i, uint8_t value) {
    uint8_t b[16];
    memcpy(b, l.w, sizeof b);
    b[i] = value;
    memcpy(l.w, b, sizeof b);
    return l;
}

}  // namespace

// ---- slot ---------------------------------------------------------------------------

std::atomic<bool> MeterPool::MeterInfo::m_oPeakHold{false};

MeterPool::MeterInfo::MeterInfo()
    : m_name(""), m_type(0), m_data(nullptr), m_hold(nullptr), m_stamp(nullptr), m_oldest(nullptr), m_count(0),
      m_fall(-6), m_holdTime(1000) {}

MeterPool::MeterInfo::MeterInfo(const MeterInfo& other) : MeterInfo() { copyFrom(other); }

MeterPool::MeterInfo& MeterPool::MeterInfo::operator=(const MeterInfo& other) {
    // copyFrom() frees the target first, so assigning a slot to itself would destroy its data.
    if (this != &other) copyFrom(other);
    return *this;
}

MeterPool::MeterInfo::~MeterInfo() { finalize(); }

// Makes a deep copy. The pool serial pointer is not taken over, so a copy does not report its
// changes to the source's pool.
void MeterPool::MeterInfo::copyFrom(const MeterInfo& other) {
    finalize();
    m_name = other.m_name;
    m_type = other.m_type;
    m_fall = other.m_fall;
    m_holdTime = other.m_holdTime;
    if (other.m_data == nullptr) return;
    const uint32_t n = other.chunks();
    m_data = makeArray<uint64_t>(2 * n, 0);
    if (other.m_hold != nullptr) {
        m_hold = makeArray<uint64_t>(2 * n, 0);
        m_stamp = makeArray<uint32_t>(n * kChunk, 0);
        m_oldest = makeArray<uint32_t>(n, 0);
    }
    // All arrays or none: a partial set is freed and the slot stays empty with a count of 0.
    if (m_data == nullptr ||
        (other.m_hold != nullptr && (m_hold == nullptr || m_stamp == nullptr || m_oldest == nullptr))) {
        finalize();
        return;
    }
    m_count = other.m_count;
    copyArray(m_data, other.m_data, 2 * n);
    if (m_hold != nullptr) {
        copyArray(m_hold, other.m_hold, 2 * n);
        copyArray(m_stamp, other.m_stamp, n * kChunk);
        copyArray(m_oldest, other.m_oldest, n);
    }
    changed();
}

// May be called in any state and more than once, since deleting null does nothing. A count of 0
// then makes the position checks refuse every access.
void MeterPool::MeterInfo::finalize() {
    delete[] m_data;
    delete[] m_hold;
    delete[] m_stamp;
    delete[] m_oldest;
    m_data = nullptr;
    m_hold = nullptr;
    m_stamp = nullptr;
    m_oldest = nullptr;
    m_count = 0;
}

kerr_t MeterPool::MeterInfo::initialize(const char* name, MeterType type, uint32_t count, uint32_t fallRate,
                                        uint32_t holdTime) {
    // The arguments are checked before the old arrays are freed, so a refused call leaves the slot
    // as it was. The rate limit of 127 lets its negative fit into an int8_t.
    if (count == 0 || type < METER_TYPE_LEVEL || type > METER_TYPE_RAW || fallRate == 0 || fallRate > 127)
        return METERPOOL_E_FAIL;
    finalize();
    m_type = type;
    // Rounds up to whole chunks: 17 points take 2 chunks, or 4 words. The bytes past the count are
    // padding.
    const uint32_t n = (count + kChunk - 1) / kChunk;
    m_data = makeArray<uint64_t>(2 * n, repeated(clearedByte()));
    // A hold time of 0 means no peak arrays, and the hold functions then read 0 or do nothing.
    if (m_data != nullptr && holdTime != 0) {
        m_hold = makeArray<uint64_t>(2 * n, 0);
        m_stamp = makeArray<uint32_t>(n * kChunk, 0);
        m_oldest = makeArray<uint32_t>(n, 0);
        if (m_hold == nullptr || m_stamp == nullptr || m_oldest == nullptr) {
            finalize();
            return METERPOOL_E_FAIL;
        }
    }
    if (m_data == nullptr) return METERPOOL_E_FAIL;
    m_name = name != nullptr ? name : "";
    m_count = count;
    // Stored negative and negated again by the writers: 6 becomes -6 here and 6 in the
    // subtraction.
    m_fall = (int8_t)-(int)fallRate;
    m_holdTime = holdTime;
    changed();
    return 0;
}

void MeterPool::MeterInfo::changed() {
    // Called after the relaxed stores. The release makes those bytes visible to a reader that sees
    // the new serial with an acquire load.
    m_serial.fetch_add(1, std::memory_order_release);
    // Null for a slot that belongs to no pool.
    if (m_poolSerial != nullptr) m_poolSerial->fetch_add(1, std::memory_order_release);
}

kerr_t MeterPool::MeterInfo::clearAllData() {
    const uint64_t cleared = repeated(clearedByte());
    const uint32_t n = chunks();
    for (uint32_t i = 0; i < 2 * n; ++i) {
        m_data[i].store(cleared, std::memory_order_relaxed);
        // Held peaks go to 0, not to the cleared byte of the levels.
        if (m_hold != nullptr) m_hold[i].store(0, std::memory_order_relaxed);
    }
    if (m_hold != nullptr) {
        for (uint32_t i = 0; i < n * kChunk; ++i) m_stamp[i].store(0, std::memory_order_relaxed);
        for (uint32_t i = 0; i < n; ++i) m_oldest[i].store(0, std::memory_order_relaxed);
    }
    changed();
    return 0;
}

kerr_t MeterPool::MeterInfo::setData(uint32_t position, uint8_t data, uint32_t now) {
    if (position >= m_count) return METERPOOL_E_FAIL;
    // Goes through the fall rule, so a low value does not take effect at once: 100 followed by 0
    // reads 94 at a rate of 6.
    writeBytes(position, &data, 1, false, now);
    return 0;
}

kerr_t MeterPool::MeterInfo::setHoldData(uint32_t position, uint8_t data, uint32_t now) {
    if (position >= m_count) return METERPOOL_E_FAIL;
    // On a slot without peak arrays this changes nothing and still returns 0.
    writeBytes(position, &data, 1, true, now);
    return 0;
}

uint8_t MeterPool::MeterInfo::getData(uint32_t position) const {
    if (position >= m_count) return 0;
    // Just the word holding the point is loaded; position 13 is byte 5 of word 1.
    return Lanes{{m_data[position / 8].load(std::memory_order_relaxed), 0}}.byte(position % 8);
}

uint8_t MeterPool::MeterInfo::getHoldData(uint32_t position) const {
    if (position >= m_count || m_hold == nullptr) return 0;
    return Lanes{{m_hold[position / 8].load(std::memory_order_relaxed), 0}}.byte(position % 8);
}

void MeterPool::MeterInfo::writeBytes(uint32_t first, const uint8_t* bytes, uint32_t n, bool hold, uint32_t now) {
    if (first >= m_count || n == 0) return;
    if (hold && m_hold == nullptr) return;
    // Cuts the list at the slot's end: 20 points, first 18 and n 10 give end 20. Comparing the
    // remaining room avoids an overflow in first + n.
    const uint32_t end = (m_count - first < n) ? m_count : first + n;
    // Read once, so one call handles all its chunks under the same setting.
    const bool peakHold = m_oPeakHold.load(std::memory_order_relaxed);
#if defined(__SSE2__)
    const __m128i rate = _mm_set1_epi8((char)(uint8_t)-m_fall);
#endif
    bool any = false;
    // Each chunk takes the lanes [lo, hi) of its 16 points.
    for (uint32_t c = first / kChunk; c * kChunk < end; ++c) {
        // Points 18 to 39 touch two chunks: chunk 1 has base 16 and lanes 2 to 15, chunk 2 has
        // base 32 and lanes 0 to 7, whose input starts 14 bytes in.
        const uint32_t base = c * kChunk;
        const uint32_t lo = first > base ? first - base : 0;
        const uint32_t hi = end - base < kChunk ? end - base : kChunk;
        const uint8_t* in = bytes + (base + lo - first);
#if defined(__SSE2__)
        // A whole chunk whose held peaks neither rise nor may expire, the
        // common case, in a few vector steps; everything else lane by lane.
        if (!hold && hi - lo == kChunk) {
            const uint64_t c0 = m_data[2 * c].load(std::memory_order_relaxed);
            const uint64_t c1 = m_data[2 * c + 1].load(std::memory_order_relaxed);
            const __m128i d = _mm_max_epu8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(in)),
                                           _mm_subs_epu8(_mm_set_epi64x((long long)c1, (long long)c0), rate));
            if (m_hold != nullptr) {
                const __m128i h = _mm_set_epi64x((long long)m_hold[2 * c + 1].load(std::memory_order_relaxed),
                                                 (long long)m_hold[2 * c].load(std::memory_order_relaxed));
                const bool rising = _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_max_epu8(d, h), h)) != 0xFFFF;
                // m_oldest is no later than the stamps of the chunk's points, so if it is within
                // the hold time no peak can have expired. The unsigned difference stays right when
                // the millisecond counter wraps.
                if (rising || (!peakHold && now - m_oldest[c].load(std::memory_order_relaxed) > m_holdTime)) {
                    // Nothing has been stored for this chunk yet, so the slower path starts from
                    // the same levels and the fall is not applied twice.
                    any |= writeLevelChunk(c, lo, hi, in, peakHold, now);
                    continue;
                }
            }
            const uint64_t d0 = (uint64_t)_mm_cvtsi128_si64(d);
            const uint64_t d1 = (uint64_t)_mm_cvtsi128_si64(_mm_unpackhi_epi64(d, d));
            if (d0 != c0) m_data[2 * c].store(d0, std::memory_order_relaxed);
            if (d1 != c1) m_data[2 * c + 1].store(d1, std::memory_order_relaxed);
            any |= d0 != c0 || d1 != c1;
            continue;
        }
#endif
        any |= hold ? writeHoldChunk(c, lo, hi, in, now) : writeLevelChunk(c, lo, hi, in, peakHold, now);
    }
    // One rise of the serials for a whole call, however many chunks changed.
    if (any) changed();
}

// Updates the levels of the lanes [lo, hi) and then their peaks; returns whether a level or peak
// byte changed.
bool MeterPool::MeterInfo::writeLevelChunk(uint32_t c, uint32_t lo, uint32_t hi, const uint8_t* in, bool peakHold,
                                           uint32_t now) {
    const Lanes current = load(m_data, c);
    const Lanes level = fallen(current, in, lo, hi, (uint8_t)-m_fall);
    bool moved = store(m_data, c, current, level);
    if (m_hold == nullptr) return moved;
    // A new peak, or an old one past its hold time, takes the current byte.
    const Lanes held = load(m_hold, c);
    // The peaks are compared with the level after the fall, not with the raw input.
    const uint32_t rising = above(level, held, lo, hi);
    const bool mayExpire = !peakHold && now - m_oldest[c].load(std::memory_order_relaxed) > m_holdTime;
    if (rising == 0 && !mayExpire) return moved;
    Lanes peak = raised(held, level, lo, hi);
    std::atomic<uint32_t>* const stamp = m_stamp + c * kChunk;
    for (uint32_t i = lo; i < hi; ++i) {
        if ((rising >> i & 1u) != 0) {
            // m_oldest is left alone here. It may then be older than the real stamps, which costs
            // an extra look later but misses no expiry.
            stamp[i].store(now, std::memory_order_relaxed);
        } else if (mayExpire && now - stamp[i].load(std::memory_order_relaxed) > m_holdTime) {
            // With a hold time of 1000 and a stamp of 5000, the peak stays at 6000 and drops to
            // the current level at 6001. Its hold time then starts again.
            peak = withByte(peak, i, level.byte(i));
            stamp[i].store(now, std::memory_order_relaxed);
        }
    }
    if (mayExpire) {
        // Every stamp of the chunk was looked at: the oldest becomes exact.
        const uint32_t real = m_count - c * kChunk < kChunk ? m_count - c * kChunk : kChunk;
        uint32_t age = 0;
        for (uint32_t i = 0; i < real; ++i) {
            // Compares ages, not stamps, because a stamp taken just before the counter wrapped is
            // a larger number though it is older.
            const uint32_t a = now - stamp[i].load(std::memory_order_relaxed);
            if (a > age) age = a;
        }
        m_oldest[c].store(now - age, std::memory_order_relaxed);
    }
    moved |= store(m_hold, c, held, peak);
    return moved;
}

// Writes peaks directly: they can rise but do not fall or expire here. A value equal to the held
// one does not renew its stamp.
bool MeterPool::MeterInfo::writeHoldChunk(uint32_t c, uint32_t lo, uint32_t hi, const uint8_t* in, uint32_t now) {
    const Lanes held = load(m_hold, c);
    const Lanes value = input(in, lo, hi);
    const uint32_t rising = above(value, held, lo, hi);
    if (rising == 0) return false;
    std::atomic<uint32_t>* const stamp = m_stamp + c * kChunk;
    for (uint32_t i = lo; i < hi; ++i)
        if ((rising >> i & 1u) != 0) stamp[i].store(now, std::memory_order_relaxed);
    return store(m_hold, c, held, raised(held, value, lo, hi));
}

// ---- pool -----------------------------------------------------------------------------

MeterPool::MeterPool() = default;

MeterPool::~MeterPool() {
    // The pool owns its slots; entries that were not set up are null, which delete accepts.
    for (MeterInfo* s : m_slots) delete s;
}

MeterPool::MeterInfo* MeterPool::slot(uint32_t index) const {
    // Null both past the end and for an index that was skipped.
    return index < m_slots.size() ? m_slots[index] : nullptr;
}

const MeterPool::MeterInfo* MeterPool::getMeterInfo(uint32_t index) const { return slot(index); }

kerr_t MeterPool::makePool(uint32_t index, const char* name, MeterType type, uint32_t count, uint32_t fallRate,
                           uint32_t holdTime) {
    // Indexes may come in any order: 5 on an empty pool makes six entries, the first five null.
    if (index >= m_slots.size()) m_slots.resize((size_t)index + 1, nullptr);
    // Replaces an existing slot, so pointers from getMeterInfo() for this index become invalid.
    delete m_slots[index];
    m_slots[index] = new MeterInfo();
    // Set before initialize() so that its change is counted by the pool as well. If initialize()
    // fails, the slot stays with a count of 0 and refuses data.
    m_slots[index]->m_poolSerial = &m_serial;
    return m_slots[index]->initialize(name, type, count, fallRate, holdTime);
}

kerr_t MeterPool::clearAllData() {
    for (MeterInfo* s : m_slots)
        if (s != nullptr) (void)s->clearAllData();
    return 0;
}

kerr_t MeterPool::setData(uint32_t index, uint32_t position, uint8_t data, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr) return METERPOOL_E_FAIL;
    const uint32_t now = now1ms();
    return hold ? s->setHoldData(position, data, now) : s->setData(position, data, now);
}

kerr_t MeterPool::setData(uint32_t index, uint32_t position, float level, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr) return METERPOOL_E_FAIL;
    // Scale and offset come from the slot's type, so one level can give different codes in
    // different slots.
    const uint8_t v = linearToMeterData(level * scaleOf(s->type()), offsetOf(s->type()));
    const uint32_t now = now1ms();
    return hold ? s->setHoldData(position, v, now) : s->setData(position, v, now);
}

kerr_t MeterPool::setDataList(uint32_t index, uint32_t first, const uint8_t* data, uint32_t count, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr || data == nullptr || count == 0) return METERPOOL_E_FAIL;
    // The time is used just for peaks, so the clock is not read for a slot without them. A start
    // past the slot's end is ignored and still returns 0.
    s->writeBytes(first, data, count, hold, s->keepsHolds() ? now1ms() : 0);
    return 0;
}

kerr_t MeterPool::setDataList(uint32_t index, uint32_t first, const float* levels, uint32_t count, bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr || levels == nullptr || count == 0) return METERPOOL_E_FAIL;
    const float scale = scaleOf(s->type());
    const float offset = offsetOf(s->type());
    // The conversion is passed as a function holding scale and offset by value, looked up once for
    // the whole list.
    s->writeList(first, levels, count, hold, now1ms(),
                 [scale, offset](float level) { return linearToMeterData(level * scale, offset); });
    return 0;
}

kerr_t MeterPool::setRawDataList(uint32_t index, uint32_t first, const uint8_t* readings, uint32_t count,
                                 bool hold) {
    MeterInfo* s = slot(index);
    if (s == nullptr || readings == nullptr || count == 0) return METERPOOL_E_FAIL;
    const MeterType type = s->type();
    // Readings are converted by the slot's type, unlike setDataList with bytes, which takes
    // finished codes.
    s->writeList(first, readings, count, hold, now1ms(), [type](uint8_t r) { return dspConvert(type, r); });
    return 0;
}

kerr_t MeterPool::dump() {
    for (const MeterInfo* s : m_slots) {
        // An empty slot must be skipped because count() - 1 below would wrap.
        if (s == nullptr || s->count() == 0) continue;
        const char* typeName = s->type() == METER_TYPE_LEVEL ? "Level" : s->type() == METER_TYPE_GR ? "GR" : "??";
        dbgPrintf("[%s:%s] = {", s->name(), typeName);
        // Prints all but the last point with a comma; the line after the loop prints the last one
        // and the brace.
        for (uint32_t i = 0; i + 1 < s->count(); ++i) dbgPrintf("%d, ", s->getData(i));
        dbgPrintf("%d }", s->getData(s->count() - 1));
        dbgPrintf("\n");
    }
    return 0;
}

// ---- analyser meter ---------------------------------------------------------------------

RTAMeter::RTAData::RTAData() : m_values(nullptr), m_count(0) {}

// The default constructor runs first, so the reset() inside the assignment finds a null pointer
// and not a random one.
RTAMeter::RTAData::RTAData(const RTAData& other) : RTAData() { *this = other; }

RTAMeter::RTAData& RTAMeter::RTAData::operator=(const RTAData& other) {
    if (this == &other) return *this;
    reset();
    if (other.m_values != nullptr) {
        // If memory is short the copy stays empty with a count of 0.
        m_values = new (std::nothrow) uint32_t[other.m_count];
        if (m_values != nullptr) {
            m_count = other.m_count;
            for (uint32_t i = 0; i < m_count; ++i) m_values[i] = other.m_values[i];
        }
    }
    return *this;
}

RTAMeter::RTAData::~RTAData() { reset(); }

kerr_t RTAMeter::RTAData::initialize(uint32_t count) {
    reset();
    // The parentheses set all values to 0. The count is set after the check, so a failure leaves
    // an empty frame.
    m_values = new (std::nothrow) uint32_t[count]();
    if (m_values == nullptr) return METERPOOL_E_FAIL;
    m_count = count;
    return 0;
}

kerr_t RTAMeter::RTAData::clear() {
    if (m_values == nullptr) return METERPOOL_E_FAIL;
    for (uint32_t i = 0; i < m_count; ++i) m_values[i] = 0;
    return 0;
}

void RTAMeter::RTAData::reset() {
    delete[] m_values;
    m_values = nullptr;
    m_count = 0;
}

kerr_t RTAMeter::RTAData::setData(uint32_t i, float level) {
    if (m_values == nullptr || i >= m_count) return METERPOOL_E_FAIL;
    m_values[i] = linearToMeterData(level, 0.0f);
    return 0;
}

kerr_t RTAMeter::RTAData::setData(const float* levels, uint32_t count) {
    if (m_values == nullptr || levels == nullptr) return METERPOOL_E_FAIL;
    // Extra levels are ignored, and with too few the remaining bands keep their earlier values.
    const uint32_t n = count < m_count ? count : m_count;
    for (uint32_t i = 0; i < n; ++i) m_values[i] = linearToMeterData(levels[i], 0.0f);
    return 0;
}

RTAMeter::RTAData& RTAMeter::RTAData::operator+=(const RTAData& other) {
    if (m_values == nullptr || other.m_values == nullptr) return *this;
    const uint32_t n = m_count < other.m_count ? m_count : other.m_count;
    // Frames of different size are added over their common part.
    for (uint32_t i = 0; i < n; ++i) m_values[i] += other.m_values[i];
    return *this;
}

RTAMeter::RTAData& RTAMeter::RTAData::operator-=(const RTAData& other) {
    if (m_values == nullptr || other.m_values == nullptr) return *this;
    const uint32_t n = m_count < other.m_count ? m_count : other.m_count;
    // The values are unsigned, so subtracting more than was added wraps to a large number.
    for (uint32_t i = 0; i < n; ++i) m_values[i] -= other.m_values[i];
    return *this;
}

RTAMeter::RTAMeter()
    : m_frames(nullptr), m_frameCount(0), m_sum(nullptr), m_bands(0), m_write(0), m_read(0), m_empty(true),
      m_running(false) {}

RTAMeter::~RTAMeter() {
    delete[] m_frames;
    delete[] m_sum;
}

kerr_t RTAMeter::initialize(uint32_t bands, uint32_t frames) {
    // Works once: after a first attempt that got memory, further calls are refused, even if that
    // attempt failed in part.
    if (bands == 0 || frames == 0 || m_frames != nullptr || m_sum != nullptr) return METERPOOL_E_FAIL;
    kerr_t r = 0;
    m_frames = new (std::nothrow) RTAData[frames];
    if (m_frames == nullptr) {
        r = METERPOOL_E_FAIL;
    } else {
        m_frameCount = frames;
        for (uint32_t i = 0; i < frames; ++i)
            if (m_frames[i].initialize(bands) != 0) r = METERPOOL_E_FAIL;
    }
    m_sum = new (std::nothrow) uint32_t[bands]();
    if (m_sum == nullptr) r = METERPOOL_E_FAIL;
    m_bands = bands;
    return r;
}

// Forgets the average but keeps the memory, so the meter can run again. The frames keep old bytes,
// which do no harm: with m_empty set they are overwritten before they are subtracted.
void RTAMeter::stop() {
    if (m_sum != nullptr)
        for (uint32_t i = 0; i < m_bands; ++i) m_sum[i] = 0;
    m_read = 0;
    m_write = 0;
    m_empty = true;
    m_running = false;
}

kerr_t RTAMeter::setLinearData(const float* levels, uint32_t count) {
    if (m_frames == nullptr || m_sum == nullptr) return METERPOOL_E_FAIL;
    // While stopped, data is dropped without an error, before the pointer is looked at.
    if (!m_running) return 0;
    if (levels == nullptr) return METERPOOL_E_FAIL;
    RTAData& frame = m_frames[m_write];
    const uint32_t bands = frame.dataSize() < m_bands ? frame.dataSize() : m_bands;
    // Equal indexes mean either no frame or all frames in use, and m_empty tells which. With 3
    // frames, the fourth call subtracts frame 0, moves the read index to 1 and then refills frame
    // 0.
    if (m_write == m_read && !m_empty) {
        // Every frame is in use: the oldest leaves the average.
        for (uint32_t i = 0; i < bands; ++i) m_sum[i] -= frame.getData(i);
        m_read = (m_read + 1 == m_frameCount) ? 0 : m_read + 1;
    }
    (void)frame.setData(levels, count);
    // Adds what the frame now holds, including bands a short list left unchanged, so the sum
    // matches what will be subtracted later.
    for (uint32_t i = 0; i < bands; ++i) m_sum[i] += frame.getData(i);
    m_write = (m_write + 1 == m_frameCount) ? 0 : m_write + 1;
    m_empty = false;
    return 0;
}

uint8_t RTAMeter::getMeterValue(uint32_t band) const {
    if (m_empty || m_sum == nullptr || band >= m_bands) return 0;
    // Frames in use: write 2 and read 0 give 2; equal indexes give 0, and adding the frame count
    // makes that a full ring.
    uint32_t n = m_write - m_read;
    if (m_write <= m_read) n += m_frameCount;
    if (n == 0) return 0;
    // Averages the codes, not the linear levels, and drops the remainder: 100 and 101 give 201 / 2
    // = 100. Each code fits in a byte, so the average does too.
    return (uint8_t)(m_sum[band] / n);
}

}  // namespace METERPOOL
