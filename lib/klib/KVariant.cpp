/*
 * Keeps one value as a kind tag plus either a 32-bit pattern or a heap block, and holds the two in
 * step. Numbers are written through setBits, text and blocks through setString and setBinary; each
 * of these calls release first, so the old block is freed before the new value lands and a failed
 * write leaves the invalid kind. Copies go through copyFrom, which picks one of those writers by
 * the source's kind. Readers test the tag before they touch the union and report a mismatch
 * through ok.
 */
#include "klib/KVariant.h"

#include <string.h>

#include "klib/klib_cfg.h"
#include "klib/klib_float_p.h"
#include "klib/klib_heap.h"

namespace {

const unsigned int kMaxTextChars = 1023;
const unsigned int kMaxBinaryLength = 0xFFFFFFFBu;
const unsigned int kLengthWordSize = 4;
const char kErrorText[] = "ERROR:";

// Characters before the first NUL, at most max; never reads position max, so a
// caller's buffer of exactly max bytes without a terminator is safe.
unsigned int boundedCount(const char* text, unsigned int max) {
    unsigned int n = 0;
    while (n < max && text[n] != '\0') ++n;
    return n;
}

}  // namespace

// The constructors here start from KVariant() because the writers call release, which reads the
// tag and must find the invalid kind there, not garbage.
KVariant::KVariant(long value) : KVariant() { setBits(TYPE_INT32, (uint32_t)value); }
// The sign is extended to 32 bits before the unsigned cast: -2 is held as 0xFFFFFFFE and reads
// back as -2.
KVariant::KVariant(short value) : KVariant() { setBits(TYPE_INT32, (uint32_t)(int32_t)value); }
KVariant::KVariant(signed char value) : KVariant() { setBits(TYPE_INT32, (uint32_t)(int32_t)value); }
KVariant::KVariant(unsigned long value) : KVariant() { setBits(TYPE_UINT32, (uint32_t)value); }
KVariant::KVariant(unsigned short value) : KVariant() { setBits(TYPE_UINT32, value); }
KVariant::KVariant(unsigned char value) : KVariant() { setBits(TYPE_UINT32, value); }
KVariant::KVariant(float value) : KVariant() { setBits(TYPE_FLOAT, klib_floatBits(value)); }
KVariant::KVariant(const char* text, unsigned int maxChars) : KVariant() { (void)setString(text, maxChars); }
KVariant::KVariant(const unsigned char* bytes, unsigned int length) : KVariant() { (void)setBinary(bytes, length); }
KVariant::KVariant(const KVariant& other) : KVariant() { copyFrom(other); }

void KVariant::release() {
    // Text and block pointers share the union, so freeing through m_pString serves both kinds. The
    // reset below makes a second call free nothing.
    if ((m_Type == TYPE_STRING || m_Type == TYPE_BINARY) && m_Value.m_pString) {
        (void)KLIB::ReleaseStorage(m_Value.m_pString);
    }
    m_Type = TYPE_INVALID;
    m_Value.m_Bits = 0;
}

void KVariant::setBits(int32_t type, uint32_t bits) {
    release();
    m_Value.m_Bits = bits;
    m_Type = type;
}

float KVariant::floatValue() const {
    const uint32_t u = bits();
    float f;
    memcpy(&f, &u, sizeof f);
    return f;
}

void KVariant::copyFrom(const KVariant& other) {
    switch (other.m_Type) {
        case TYPE_INT32:
        case TYPE_UINT32:
        case TYPE_FLOAT: setBits(other.m_Type, other.bits()); break;
        // A stored text has at most 1023 characters, so with a limit of 1024 the count ends at its
        // NUL and the copy cannot turn into "ERROR:".
        case TYPE_STRING: (void)setString(other.m_Value.m_pString, kMaxTextChars + 1); break;
        case TYPE_BINARY: {
            // A failed copy leaves the target invalid, which setBinary does.
            const unsigned int n = other.getBinaryLength();
            (void)setBinary(other.toBinary(), n);
            break;
        }
        default: release(); break;
    }
}

KVariant& KVariant::operator=(const KVariant& other) {
    // Without this test the setters would free the source's block before copying from it.
    if (this != &other) copyFrom(other);
    return *this;
}
KVariant& KVariant::operator=(int value) { setBits(TYPE_INT32, (uint32_t)value); return *this; }
KVariant& KVariant::operator=(long value) { setBits(TYPE_INT32, (uint32_t)value); return *this; }
KVariant& KVariant::operator=(short value) { setBits(TYPE_INT32, (uint32_t)(int32_t)value); return *this; }
KVariant& KVariant::operator=(signed char value) { setBits(TYPE_INT32, (uint32_t)(int32_t)value); return *this; }
KVariant& KVariant::operator=(unsigned int value) { setBits(TYPE_UINT32, value); return *this; }
KVariant& KVariant::operator=(unsigned long value) { setBits(TYPE_UINT32, (uint32_t)value); return *this; }
KVariant& KVariant::operator=(unsigned short value) { setBits(TYPE_UINT32, value); return *this; }
KVariant& KVariant::operator=(unsigned char value) { setBits(TYPE_UINT32, value); return *this; }
KVariant& KVariant::operator=(float value) { setBits(TYPE_FLOAT, klib_floatBits(value)); return *this; }

bool KVariant::operator==(const KVariant& other) const { return equal(other); }
bool KVariant::operator!=(const KVariant& other) const { return !equal(other); }

kerr_t KVariant::setInt32(int value) { setBits(TYPE_INT32, (uint32_t)value); return KVAR_OK; }
kerr_t KVariant::setUInt32(unsigned int value) { setBits(TYPE_UINT32, value); return KVAR_OK; }
kerr_t KVariant::setFloat(float value) { setBits(TYPE_FLOAT, klib_floatBits(value)); return KVAR_OK; }

// The old value is gone before text is read, so text must not point into this object's own
// payload. If memory runs out, the kind stays invalid.
kerr_t KVariant::setString(const char* text, unsigned int maxChars) {
    release();
    kerr_t result = KVAR_OK;
    unsigned int count = 0;
    if (text) {
        // Counting stops at 1024: anything longer is refused the same way.
        count = boundedCount(text, maxChars < kMaxTextChars + 1 ? maxChars : kMaxTextChars + 1);
        // With maxChars at 5000, a text of 1023 characters passes, while one of 1024 is replaced
        // by the 6 characters of "ERROR:", a valid text value although the result is an error.
        // With maxChars at 1023 or less, a longer text is cut there and succeeds.
        if (count > kMaxTextChars) {
            K_LOG("[W] KVariant::setString - text of %u or more characters stored as \"ERROR:\"\n",
                  kMaxTextChars + 1);
            text = kErrorText;
            count = sizeof kErrorText - 1;
            result = KVAR_E_ARG;
        }
    }
    char* payload = static_cast<char*>(KLIB::AllocateStorage(0, count + 1, "KVariant::m_Value.m_pString"));
    if (!payload) {
        K_LOG("[E] KVariant::setString - no memory for %u characters\n", count);
        return KVAR_E_NOMEM;
    }
    if (count) memcpy(payload, text, count);  // the payload is zero-filled: the NUL is there
    m_Value.m_pString = payload;
    m_Type = TYPE_STRING;
    return result;
}

kerr_t KVariant::setBinary(const unsigned char* bytes, unsigned int length) {
    release();
    if (!bytes || length == 0 || length > kMaxBinaryLength) return KVAR_E_ARG;
    // The sum is taken in 64 bits so it cannot wrap. A payload limit of 16,777,215 leaves
    // 16,777,211 bytes for the content.
    if ((uint64_t)length + kLengthWordSize > KLIB::STORAGE_MAX_PAYLOAD) return KVAR_E_NOMEM;
    unsigned char* payload = static_cast<unsigned char*>(
        KLIB::AllocateStorage(0, length + kLengthWordSize, "KVariant::m_Value.m_pBinary"));
    if (!payload) {
        K_LOG("[E] KVariant::setBinary - no memory for %u bytes\n", length);
        return KVAR_E_NOMEM;
    }
    // The length goes in front, high byte first on every machine: 300 (0x12C) becomes 00 00 01 2C.
    // getBinaryLength puts it together in the same order.
    payload[0] = (unsigned char)(length >> 24);
    payload[1] = (unsigned char)(length >> 16);
    payload[2] = (unsigned char)(length >> 8);
    payload[3] = (unsigned char)length;
    memcpy(payload + kLengthWordSize, bytes, length);
    m_Value.m_pBinary = payload;
    m_Type = TYPE_BINARY;
    return KVAR_OK;
}

kerr_t KVariant::invalid() {
    release();
    return KERR_OK;
}

int KVariant::toInt32(bool* ok) const {
    const bool fits = m_Type == TYPE_INT32 || m_Type == TYPE_UINT32;
    if (ok) *ok = fits;
    // An unsigned value above 2147483647 still counts as fitting and comes out negative:
    // 4294967295 gives -1.
    return fits ? (int32_t)bits() : 0;
}

float KVariant::toFloat(bool* ok) const {
    if (ok) *ok = true;
    switch (m_Type) {
        case TYPE_INT32: return (float)(int32_t)bits();
        case TYPE_UINT32: return (float)bits();
        case TYPE_FLOAT: return floatValue();
        default: break;
    }
    if (ok) *ok = false;
    return 0.0f;
}

double KVariant::toDouble(bool* ok) const { return (double)toFloat(ok); }

const char* KVariant::toString(bool* ok) const {
    const bool fits = m_Type == TYPE_STRING && m_Value.m_pString;
    if (ok) *ok = fits;
    return fits ? m_Value.m_pString : nullptr;
}

unsigned int KVariant::getStringLength(bool* ok) const {
    const char* text = toString(ok);
    // The terminator is counted, so an empty text gives 1, and 0 is left for a value that is no
    // text.
    return text ? boundedCount(text, kMaxTextChars) + 1 : 0;
}

const unsigned char* KVariant::toBinary(bool* ok) const {
    const bool fits = m_Type == TYPE_BINARY && m_Value.m_pBinary;
    if (ok) *ok = fits;
    // Points past the length word, so this is not the address the heap handed out and must not be
    // released.
    return fits ? m_Value.m_pBinary + kLengthWordSize : nullptr;
}

unsigned int KVariant::getBinaryLength(bool* ok) const {
    const bool fits = m_Type == TYPE_BINARY && m_Value.m_pBinary;
    if (ok) *ok = fits;
    if (!fits) return 0;
    const unsigned char* p = m_Value.m_pBinary;
    // The cast on p[0] matters: a byte of 0x80 or more, promoted to int, would overflow when
    // shifted by 24.
    const uint32_t n = ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
    return n > kMaxBinaryLength ? 0 : n;
}

bool KVariant::equal(const KVariant& other) const {
    switch (m_Type) {
        case TYPE_INT32:
        case TYPE_UINT32:
            // Only the bit patterns are compared, so signed -1 equals unsigned 4294967295.
            return (other.m_Type == TYPE_INT32 || other.m_Type == TYPE_UINT32) && bits() == other.bits();
        case TYPE_FLOAT:
            switch (other.m_Type) {
                case TYPE_FLOAT: return floatValue() == other.floatValue();
                // The integer is rounded to float first, so 16777216.0f equals the integer
                // 16777217.
                case TYPE_INT32: return floatValue() == (float)(int32_t)other.bits();
                case TYPE_UINT32: return floatValue() == (float)other.bits();
                default: return false;
            }
        case TYPE_STRING: {
            const char* a = toString();
            const char* b = other.toString();
            if (!a || !b) return false;
            const unsigned int n = getStringLength();
            return n == other.getStringLength() && memcmp(a, b, n) == 0;
        }
        case TYPE_BINARY: {
            const unsigned char* a = toBinary();
            const unsigned char* b = other.toBinary();
            if (!a || !b) return false;
            const unsigned int n = getBinaryLength();
            return n == other.getBinaryLength() && memcmp(a, b, n) == 0;
        }
        // Two invalid values are unequal, so operator!= is true even for an invalid value compared
        // with itself.
        default: return false;
    }
}

kerr_t klib_str2KVariant(KVariant* variant, CATEGORY_KLIB_TYPE* category, const char* text, unsigned long n) {
    if (!variant || !category) return KERR_INVALID_ARG;
    // The count is 32-bit below; a larger one only means "no limit".
    const uint32_t limit = n > 0xFFFFFFFFul ? 0xFFFFFFFFu : (uint32_t)n;
    uint32_t value = 0;
    CATEGORY_KLIB_TYPE read = CATEGORY_KLIB_UINT;
    // The results land in locals, so a failure leaves both variant and category untouched.
    const kerr_t rc = klib_str2value(&value, &read, text, limit);
    if (KLIB_FAILED(rc)) return rc;
    switch (read) {
        case CATEGORY_KLIB_FLOAT: {
            float f;
            memcpy(&f, &value, sizeof f);
            variant->setFloat(f);
            break;
        }
        case CATEGORY_KLIB_SINT: variant->setInt32((int32_t)value); break;
        default: variant->setUInt32(value); break;
    }
    *category = read;
    return rc;
}
