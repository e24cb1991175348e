// A fixed number of elements of one KVariant kind and size, packed in host
// byte order, either in a zero-filled storage block of its own (heap 0) or in
// a caller's buffer it only views. Parameter arrays travel in it.
//
// Element sizes: kinds 0 and 1 take 1, 2 or 4 bytes, kind 3 takes 4, kind 2 a
// slot of 1 to 1024 bytes (NUL-padded; a full slot has no terminator), kind 4
// a slot of 1 to 0xFFFFFFFB bytes (zero-padded, no length word). An owning
// array holds 1 to 1024 elements and at most 0xFFFFFF bytes.
//
// A failed construction leaves an invalid array (kind 5), on which every
// setValue and getValue gives 0x80010001.
#ifndef KLIB_KVARIANTARRAY_H
#define KLIB_KVARIANTARRAY_H

#include <stddef.h>
#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

class KVariantArray {
public:
    // Owning array of zero-filled elements.
    KVariantArray(int kind, unsigned int size, unsigned int length);
    // View over the caller's buffer, which must outlive it; never copied or freed.
    KVariantArray(void* buffer, int kind, unsigned int size, unsigned int length);
    // Both copy forms make an owning copy of the elements.
    KVariantArray(const KVariantArray& other);
    KVariantArray& operator=(const KVariantArray& other);
    virtual ~KVariantArray();

    int getType() const { return m_Type; }
    unsigned int getSize() const { return m_Size; }
    unsigned int getLength() const { return m_Length; }

    // 0x10000 when the size is allowed for the kind, else 0x80010001.
    static kerr_t chkVariantType(int kind, unsigned int size);
    // 0x10000 for 1 to 1024 elements, else 0x80010001.
    static kerr_t chkVariantLength(unsigned int length);

    // Values of an unfitting numeric kind (and negative values for an unsigned
    // array) are ignored with 0x10000; texts and blocks must match the kind.
    kerr_t setValue(unsigned int pos, const KVariant& value);
    kerr_t getValue(KVariant* out, unsigned int pos) const;

private:
    void assign(unsigned char* memory, int kind, unsigned int size, unsigned int length, bool owner);
    void makeInvalid();
    void release();
    void copyFrom(const KVariantArray& other);
    unsigned char* slot(unsigned int pos) const { return m_pMemory + (size_t)pos * m_Size; }

    unsigned char* m_pMemory;
    int32_t m_Type;
    uint32_t m_Size;
    uint32_t m_Length;
    bool m_IsOwner;
};

#endif
