#include "Expression/NumericTableExpressionT.h"

#include "Expression/ExpressionHelpers_p.h"
#include "ParameterProc/Utilities.h"

namespace Expression {

using namespace detail;
namespace U = ParameterProc::Utilities;

namespace {

template <typename T>
struct Traits;

template <>
struct Traits<short> {
    static constexpr int64_t low = INT16_MIN, high = INT16_MAX;
    static int64_t readWide(const KVariant& v) { return readS32(v); }
    static size_t indexOf(const short* t, uint32_t n, short v) { return U::indexOfSInt16(t, n, v); }
    static double indexOfDP(const short* t, uint32_t n, short v) { return U::indexOfSInt16DP(t, n, v); }
    static short roundTable(const short* t, uint32_t n, short v) { return U::roundSInt16(t, n, v); }
    static uint32_t text(char* b, uint32_t s, short v, uint32_t d) { return U::sint16ToText(b, s, v, d); }
    static KVariant store(short v) { return KVariant(v); }
};

template <>
struct Traits<unsigned short> {
    static constexpr int64_t low = 0, high = UINT16_MAX;
    static int64_t readWide(const KVariant& v) { return readU32(v); }
    static size_t indexOf(const unsigned short* t, uint32_t n, unsigned short v) { return U::indexOfUInt16(t, n, v); }
    static double indexOfDP(const unsigned short* t, uint32_t n, unsigned short v) {
        return U::indexOfUInt16DP(t, n, v);
    }
    static unsigned short roundTable(const unsigned short* t, uint32_t n, unsigned short v) {
        return U::roundUInt16(t, n, v);
    }
    static uint32_t text(char* b, uint32_t s, unsigned short v, uint32_t d) { return U::uint16ToText(b, s, v, d); }
    static KVariant store(unsigned short v) { return KVariant(v); }
};

template <>
struct Traits<int> {
    static constexpr int64_t low = INT32_MIN, high = INT32_MAX;
    static int64_t readWide(const KVariant& v) { return readS32(v); }
    static size_t indexOf(const int* t, uint32_t n, int v) { return U::indexOfSInt(t, n, v); }
    static double indexOfDP(const int* t, uint32_t n, int v) { return U::indexOfSIntDP(t, n, v); }
    static int roundTable(const int* t, uint32_t n, int v) { return U::roundSInt(t, n, v); }
    static uint32_t text(char* b, uint32_t s, int v, uint32_t d) { return U::sintToText(b, s, v, d); }
    static KVariant store(int v) { return KVariant(v); }
};

template <>
struct Traits<unsigned int> {
    static constexpr int64_t low = 0, high = UINT32_MAX;
    static int64_t readWide(const KVariant& v) { return readU32(v); }
    static size_t indexOf(const unsigned int* t, uint32_t n, unsigned int v) { return U::indexOfUInt(t, n, v); }
    static double indexOfDP(const unsigned int* t, uint32_t n, unsigned int v) { return U::indexOfUIntDP(t, n, v); }
    static unsigned int roundTable(const unsigned int* t, uint32_t n, unsigned int v) { return U::roundUInt(t, n, v); }
    static uint32_t text(char* b, uint32_t s, unsigned int v, uint32_t d) { return U::uintToText(b, s, v, d); }
    static KVariant store(unsigned int v) { return KVariant(v); }
};

template <typename T>
T limited(int64_t v) {
    return (T)(v < Traits<T>::low ? Traits<T>::low : (v > Traits<T>::high ? Traits<T>::high : v));
}

}  // namespace

template <typename T>
NumericTableExpressionT<T>::NumericTableExpressionT(const T* normalTable, uint32_t normalCount, const T* fineTable,
                                                    uint32_t fineCount, uint32_t lo, uint32_t hi)
    : DefaultExpression(lo, hi),
      m_NormalTable(normalCount != 0 ? normalTable : nullptr),
      m_NormalCount(normalTable != nullptr ? normalCount : 0),
      m_FineTable(fineCount != 0 ? fineTable : nullptr),
      m_FineCount(fineTable != nullptr ? fineCount : 0) {}

template <typename T>
T NumericTableExpressionT<T>::read(const KVariant& value) {
    return limited<T>(Traits<T>::readWide(value));
}

template <typename T>
KVariant NumericTableExpressionT<T>::store(T value) {
    return Traits<T>::store(value);
}

template <typename T>
typename NumericTableExpressionT<T>::Table NumericTableExpressionT<T>::byFineness(uint32_t fineness) const {
    const Table fine{m_FineTable, m_FineCount};
    const Table normal{m_NormalTable, m_NormalCount};
    if (fineness == FINENESS_FINE) return fine.present() ? fine : normal;
    return normal.present() ? normal : fine;
}

template <typename T>
typename NumericTableExpressionT<T>::Table NumericTableExpressionT<T>::fineFirst() const {
    const Table fine{m_FineTable, m_FineCount};
    return fine.present() ? fine : Table{m_NormalTable, m_NormalCount};
}

template <typename T>
bool NumericTableExpressionT<T>::parseScaled(const char* text, uint32_t size, const PrmAttribute& attribute,
                                             double factor, T& value) {
    if (text == nullptr) return false;
    uint32_t status = 0;
    const double x = U::textToDouble(text, size, &status) * (double)attribute.scale * factor + 0.5;
    if (status == U::kTextFailure) return false;
    value = limited<T>(satS64(x));
    return true;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                            uint32_t fineness) const {
    const Table t = byFineness(fineness);
    if (!t.present()) return DefaultExpression::rounding(out, in, attribute, fineness);
    out = store(Traits<T>::roundTable(t.entries, t.count, read(in)));
    return EXPR_OK;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                          int32_t steps, uint32_t speed, uint32_t fineness) const {
    const Table t = byFineness(fineness);
    if (!t.present()) return DefaultExpression::incDec(out, in, attribute, steps, speed, fineness);
    const int64_t i = (int64_t)Traits<T>::indexOf(t.entries, t.count, read(in));
    const int64_t k = speedToDelta(attribute, speed == 0 ? 1 : speed, fineness);
    int64_t j = i + (int64_t)steps * k;
    if (j < 0) j = 0;
    if (j > (int64_t)t.count - 1) j = (int64_t)t.count - 1;
    T val = t.entries[j];
    // The 16-bit instances compare with the limits cut to their own width.
    const T min = (T)Traits<T>::readWide(attribute.minimum);
    const T max = (T)Traits<T>::readWide(attribute.maximum);
    if (val < min) val = min;
    if (val > max) val = max;
    out = store(val);
    return EXPR_OK;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                          const PrmAttribute& attribute, uint16_t textForm) const {
    if (!fineFirst().present()) return DefaultExpression::toText(buffer, length, size, value, attribute, textForm);
    length = 0;
    if (buffer == nullptr || size == 0) return EXPR_E_BUFFER;
    length = Traits<T>::text(buffer, size, read(value), decimalsOf(attribute.scale));
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::fromText(KVariant& out, const char* text, uint32_t size,
                                            const PrmAttribute& attribute) const {
    if (!byFineness(FINENESS_FINE).present()) return DefaultExpression::fromText(out, text, size, attribute);
    T x;
    if (!parseScaled(text, size, attribute, 1.0, x)) return EXPR_E_ARGUMENT;
    return rounding(out, store(x), attribute, FINENESS_FINE);
}

template <typename T>
kerr_t NumericTableExpressionT<T>::toDegree(uint32_t& angle, const KVariant& value,
                                            const PrmAttribute& attribute) const {
    const Table t = fineFirst();
    if (!t.present()) return DefaultExpression::toDegree(angle, value, attribute);
    const int64_t v = Traits<T>::readWide(value);
    if (v < Traits<T>::readWide(attribute.minimum)) {
        angle = m_Lo;
        return EXPR_OK;
    }
    if (v > Traits<T>::readWide(attribute.maximum)) {
        angle = m_Hi;
        return EXPR_OK;
    }
    if (t.count == 1) {
        angle = m_Lo;
        return EXPR_OK;
    }
    const double p = Traits<T>::indexOfDP(t.entries, t.count, limited<T>(v));
    angle = truncAngle((double)m_Lo + (double)(m_Hi - m_Lo) * p / (double)(t.count - 1) + 0.5);
    return EXPR_OK;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    const Table t = fineFirst();
    if (!t.present()) return DefaultExpression::fromDegree(out, angle, attribute);
    const uint32_t a = angle < m_Lo ? m_Lo : (angle > m_Hi ? m_Hi : angle);
    uint32_t i = 0;
    if (m_Hi != m_Lo) {
        const float f = (float)(a - m_Lo) / (float)(m_Hi - m_Lo) * (float)(t.count - 1);
        i = (uint32_t)((double)f + 0.5);
    }
    if (i > t.count - 1) i = t.count - 1;
    out = store(t.entries[i]);
    return EXPR_OK;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                                           const PrmAttribute& attribute) const {
    const Table t = fineFirst();
    if (!t.present()) return DefaultExpression::toRatio(ratio, resolution, value, attribute);
    if (resolution == 0) {
        ratio = 0;
        return EXPR_E_ARGUMENT;
    }
    const double pMin = Traits<T>::indexOfDP(t.entries, t.count, read(attribute.minimum));
    const double pMax = Traits<T>::indexOfDP(t.entries, t.count, read(attribute.maximum));
    const double i = (double)Traits<T>::indexOf(t.entries, t.count, read(value));
    const double above = i - pMin > 0 ? i - pMin : 0.0;
    // A range inside one table step still spans the whole travel; only an
    // empty or inverted one is taken as one step.
    const double width = pMax - pMin > 0 ? pMax - pMin : 1.0;
    uint32_t r = truncU32((double)(resolution - 1) * above / width + 0.5);
    // Positions run from 0 to resolution - 1.
    if (r > resolution - 1) r = resolution - 1;
    ratio = r;
    return EXPR_OK;
}

template <typename T>
kerr_t NumericTableExpressionT<T>::fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                                             const PrmAttribute& attribute) const {
    if (resolution < 2) return EXPR_E_ARGUMENT;
    const Table t = fineFirst();
    if (!t.present()) return DefaultExpression::fromRatio(out, ratio, resolution, attribute);
    const double pMin = Traits<T>::indexOfDP(t.entries, t.count, read(attribute.minimum));
    const double pMax = Traits<T>::indexOfDP(t.entries, t.count, read(attribute.maximum));
    int64_t i = satS64((pMax - pMin) * (double)ratio / (double)(resolution - 1) + pMin + 0.5);
    if (i < 0) i = 0;
    if (i > (int64_t)t.count - 1) i = (int64_t)t.count - 1;
    out = store(t.entries[i]);
    return EXPR_OK;
}

template <typename T>
uint32_t NumericTableExpressionT<T>::getResolution(const PrmAttribute& attribute, uint32_t fineness) const {
    const Table t = byFineness(fineness);
    return t.present() ? t.count : DefaultExpression::getResolution(attribute, fineness);
}

template class NumericTableExpressionT<short>;
template class NumericTableExpressionT<unsigned short>;
template class NumericTableExpressionT<int>;
template class NumericTableExpressionT<unsigned int>;

}  // namespace Expression
