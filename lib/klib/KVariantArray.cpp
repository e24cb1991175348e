/*
 * Keeps a row of equally sized slots of one kind in a single block and moves values between them
 * and KVariant. The block is either allocated here and owned, or a caller's buffer that is only
 * borrowed and must outlive the array. Constructors start invalid and call assign only once their
 * checks pass; after a failure setValue and getValue answer KVAR_E_ARG. A copy owns its block even
 * when the source borrows, so it must meet the limits for owned blocks. Slots are raw bytes
 * without tag or length; the array's kind and size decide how they are read.
 */
#include "klib/KVariantArray.h"

#include <string.h>

#include "klib/klib_cfg.h"
#include "klib/klib_heap.h"

namespace {

const int kKindInvalid = 5;
const unsigned int kMaxOwnedLength = 1024;
const unsigned int kMaxTextSlot = 1024;
const unsigned int kMaxBinarySlot = 0xFFFFFFFBu;
const char kLabel[] = "KVariantArray::m_pMemory";

bool fitsOwned(unsigned int size, unsigned int length) {
    // The product is taken in 64 bits, because 4194304 * 1024 would be 0 in 32 bits and pass.
    // allocateOwned multiplies in 32 bits and relies on this check.
    return KVariantArray::chkVariantLength(length) == KVAR_OK &&
           (uint64_t)size * length <= KLIB::STORAGE_MAX_PAYLOAD;
}

unsigned char* allocateOwned(unsigned int size, unsigned int length) {
    void* p = KLIB::AllocateStorage(0, size * length, kLabel);
    if (!p) K_LOG("[E] KVariantArray::KVariantArray - no memory for %u elements of %u bytes\n", length, size);
    return static_cast<unsigned char*>(p);
}

}  // namespace

kerr_t KVariantArray::chkVariantType(int kind, unsigned int size) {
    switch (kind) {
        case 0:
        case 1: return (size == 1 || size == 2 || size == 4) ? KVAR_OK : KVAR_E_ARG;
        case 2: return (size >= 1 && size <= kMaxTextSlot) ? KVAR_OK : KVAR_E_ARG;
        case 3: return size == 4 ? KVAR_OK : KVAR_E_ARG;
        case 4: return (size >= 1 && size <= kMaxBinarySlot) ? KVAR_OK : KVAR_E_ARG;
        default: return KVAR_E_ARG;
    }
}

kerr_t KVariantArray::chkVariantLength(unsigned int length) {
    return (length >= 1 && length <= kMaxOwnedLength) ? KVAR_OK : KVAR_E_ARG;
}

void KVariantArray::assign(unsigned char* memory, int kind, unsigned int size, unsigned int length, bool owner) {
    m_pMemory = memory;
    m_Type = kind;
    m_Size = size;
    m_Length = length;
    m_IsOwner = owner;
}

void KVariantArray::makeInvalid() { assign(nullptr, kKindInvalid, 0, 0, false); }

KVariantArray::KVariantArray(int kind, unsigned int size, unsigned int length) {
    makeInvalid();
    if (chkVariantType(kind, size) != KVAR_OK || !fitsOwned(size, length)) return;
    if (unsigned char* p = allocateOwned(size, length)) assign(p, kind, size, length, true);
}

KVariantArray::KVariantArray(void* buffer, int kind, unsigned int size, unsigned int length) {
    makeInvalid();
    if (!buffer || chkVariantType(kind, size) != KVAR_OK || length == 0) return;
    assign(static_cast<unsigned char*>(buffer), kind, size, length, false);
}

KVariantArray::KVariantArray(const KVariantArray& other) {
    makeInvalid();
    copyFrom(other);
}

KVariantArray& KVariantArray::operator=(const KVariantArray& other) {
    // The copy is made before the old block goes, so assigning an array to
    // itself leaves an owning copy of its own elements.
    copyFrom(other);
    return *this;
}

KVariantArray::~KVariantArray() { release(); }

void KVariantArray::release() {
    // A borrowed buffer is left alone. makeInvalid clears the owner flag, so a second call frees
    // nothing.
    if (m_IsOwner) (void)KLIB::ReleaseStorage(m_pMemory);
    makeInvalid();
}

void KVariantArray::copyFrom(const KVariantArray& other) {
    unsigned char* p = nullptr;
    // A borrowed array of more than 1024 elements fails fitsOwned, and the target then ends up
    // invalid.
    const bool copyable = other.m_pMemory && other.m_Type != kKindInvalid && fitsOwned(other.m_Size, other.m_Length);
    if (copyable) {
        p = allocateOwned(other.m_Size, other.m_Length);
        if (p) memcpy(p, other.m_pMemory, (size_t)other.m_Size * other.m_Length);
    }
    // Read before release, because other may be this very array, whose fields release clears.
    const int kind = other.m_Type;
    const unsigned int size = other.m_Size;
    const unsigned int length = other.m_Length;
    release();
    if (p) assign(p, kind, size, length, true);
}

kerr_t KVariantArray::setValue(unsigned int pos, const KVariant& value) {
    if (!m_pMemory || m_Type == kKindInvalid || pos >= m_Length) return KVAR_E_ARG;
    unsigned char* dst = slot(pos);
    switch (m_Type) {
        case 0:
        case 1: {
            if (m_Size != 1 && m_Size != 2 && m_Size != 4) return KVAR_E_ARG;
            const int vt = value.getType();
            // A signed slot takes either integer kind, an unsigned one refuses negative values. A
            // refused value leaves the slot as it was and still gives KVAR_OK.
            bool store = m_Type == 0 ? (vt == 0 || vt == 1) : (vt == 1 || (vt == 0 && value.toInt32() >= 0));
            if (!store) return KVAR_OK;
            const uint32_t bits = value.toUInt32();
            if (m_Size == 1) {
                // Only the low byte is kept: 300 (0x12C) is stored as 0x2C, which is 44.
                const uint8_t v = (uint8_t)bits;
                memcpy(dst, &v, 1);
            } else if (m_Size == 2) {
                const uint16_t v = (uint16_t)bits;
                memcpy(dst, &v, 2);
            } else {
                memcpy(dst, &bits, 4);
            }
            return KVAR_OK;
        }
        case 2: {
            bool ok = false;
            const char* text = value.toString(&ok);
            if (!ok) return KVAR_E_ARG;
            const unsigned int t = value.getStringLength();
            // t includes the terminator. "abc" (t = 4) gets 4 zeros behind it in an 8-byte slot,
            // fits a 4-byte slot exactly and loses its NUL in a 3-byte slot.
            if (t < m_Size) {
                memcpy(dst, text, t);
                memset(dst + t, 0, m_Size - t);
            } else {
                memcpy(dst, text, m_Size);
            }
            return KVAR_OK;
        }
        case 3: {
            // Integers are not converted to float; they leave the slot unchanged and still give
            // KVAR_OK.
            if (value.getType() != 3) return KVAR_OK;
            const float f = value.toFloat();
            memcpy(dst, &f, 4);
            return KVAR_OK;
        }
        case 4: {
            bool ok = false;
            const unsigned char* bytes = value.toBinary(&ok);
            if (!ok) return KVAR_E_ARG;
            const unsigned int n = value.getBinaryLength();
            // The slot keeps no length: 3 bytes put into an 8-byte slot come back from getValue as
            // 8, the last 5 of them zero.
            memset(dst, 0, m_Size);
            memcpy(dst, bytes, n < m_Size ? n : m_Size);
            return KVAR_OK;
        }
        default: return KVAR_E_ARG;
    }
}

kerr_t KVariantArray::getValue(KVariant* out, unsigned int pos) const {
    if (!out || !m_pMemory || m_Type == kKindInvalid || pos >= m_Length) return KVAR_E_ARG;
    const unsigned char* src = slot(pos);
    switch (m_Type) {
        case 0:
        case 1: {
            uint32_t bits;
            if (m_Size == 1) {
                int8_t s;
                memcpy(&s, src, 1);
                // The inner cast chooses between sign and zero extension: byte 0xFF becomes -1 in
                // a signed array and 255 in an unsigned one.
                bits = m_Type == 0 ? (uint32_t)(int32_t)s : (uint32_t)(uint8_t)s;
            } else if (m_Size == 2) {
                int16_t s;
                memcpy(&s, src, 2);
                bits = m_Type == 0 ? (uint32_t)(int32_t)s : (uint32_t)(uint16_t)s;
            } else if (m_Size == 4) {
                memcpy(&bits, src, 4);
            } else {
                return KVAR_E_ARG;
            }
            return m_Type == 0 ? out->setInt32((int32_t)bits) : out->setUInt32(bits);
        }
        // A 1024-byte slot without a NUL is over setString's limit of 1023 characters, so out then
        // holds "ERROR:" and the result is KVAR_E_ARG.
        case 2:
            // setString stops at the slot's end, so a slot without NUL is read
            // whole and nothing beyond it is touched.
            return out->setString(reinterpret_cast<const char*>(src), m_Size);
        case 3: {
            float f;
            memcpy(&f, src, 4);
            return out->setFloat(f);
        }
        case 4: return out->setBinary(src, m_Size);
        default: return KVAR_E_ARG;
    }
}
