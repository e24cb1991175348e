// The tagged value passed through the whole system: parameter values, message
// items, settings and warning arguments.
//
// Kinds (getType()): 0 signed 32-bit, 1 unsigned 32-bit, 2 text of at most 1023
// characters, 3 32-bit float, 4 byte block of 1 to 16,777,211 bytes, 5 invalid.
// Numbers are held inline. A text or block is one private storage block of
// heap 0 (8-byte header, then the payload); every copy is deep.
//
// Readers widen integers to floating point but never read a float as an
// integer and never parse text. Equality is decided by the left operand: a
// float equals an integer of the same value, an integer never equals a float,
// an invalid value equals nothing.
#ifndef KLIB_KVARIANT_H
#define KLIB_KVARIANT_H

#include <stdint.h>

#include "klib/klib_status.h"
#include "klib/klib_string.h"

class KVariant {
public:
    // Inline, with the destructor: every write of a number makes and drops one.
    KVariant() : m_Type(TYPE_INVALID) { m_Value.m_Bits = 0; }
    KVariant(int value) : m_Type(TYPE_INT32) { m_Value.m_Bits = (uint32_t)value; }
    KVariant(long value);  // cut to its low 32 bits
    KVariant(short value);
    KVariant(signed char value);
    KVariant(unsigned int value) : m_Type(TYPE_UINT32) { m_Value.m_Bits = value; }
    KVariant(unsigned long value);  // cut to its low 32 bits
    KVariant(unsigned short value);
    KVariant(unsigned char value);
    KVariant(float value);
    // As setString / setBinary; a constructor reports nothing (see those).
    KVariant(const char* text, unsigned int maxChars);
    KVariant(const unsigned char* bytes, unsigned int length);
    KVariant(const KVariant& other);

    virtual ~KVariant() {
        if (m_Type == TYPE_STRING || m_Type == TYPE_BINARY) release();
    }

    virtual KVariant& operator=(const KVariant& other);
    virtual KVariant& operator=(int value);
    virtual KVariant& operator=(long value);
    virtual KVariant& operator=(short value);
    virtual KVariant& operator=(signed char value);
    virtual KVariant& operator=(unsigned int value);
    virtual KVariant& operator=(unsigned long value);
    virtual KVariant& operator=(unsigned short value);
    virtual KVariant& operator=(unsigned char value);
    virtual KVariant& operator=(float value);
    virtual bool operator==(const KVariant& other) const;
    virtual bool operator!=(const KVariant& other) const;

    // Setters release the current value first. Results: 0x10000 success,
    // 0x80010001 bad argument, 0x80010002 no memory.
    kerr_t setInt32(int value);
    kerr_t setUInt32(unsigned int value);
    kerr_t setFloat(float value);
    // At most maxChars characters up to the first NUL; a null text stores the
    // empty text. 1024 characters or more store "ERROR:" and give 0x80010001.
    kerr_t setString(const char* text, unsigned int maxChars);
    // 1 to 0xFFFFFFFB bytes (null or 0 bytes: 0x80010001, invalid); a block
    // whose storage would pass 0xFFFFFF payload bytes: 0x80010002, invalid.
    kerr_t setBinary(const unsigned char* bytes, unsigned int length);
    // Releases the storage; kind 5. Returns 0.
    kerr_t invalid();

    int getType() const { return m_Type; }
    bool isValid() const { return m_Type != TYPE_INVALID; }

    // Each reader sets *ok (when given) to whether the kind fitted.
    int toInt32(bool* ok = nullptr) const;
    // Inline: the store's write of an integer reads it.
    unsigned int toUInt32(bool* ok = nullptr) const {
        const bool fits = m_Type == TYPE_INT32 || m_Type == TYPE_UINT32;
        if (ok) *ok = fits;
        return fits ? bits() : 0u;
    }
    float toFloat(bool* ok = nullptr) const;
    double toDouble(bool* ok = nullptr) const;
    // Valid until the value changes or dies.
    const char* toString(bool* ok = nullptr) const;
    // Characters + 1 (the terminator included).
    unsigned int getStringLength(bool* ok = nullptr) const;
    const unsigned char* toBinary(bool* ok = nullptr) const;
    unsigned int getBinaryLength(bool* ok = nullptr) const;

    bool equal(const KVariant& other) const;

private:
    enum : int32_t {
        TYPE_INT32 = 0,
        TYPE_UINT32 = 1,
        TYPE_STRING = 2,
        TYPE_FLOAT = 3,
        TYPE_BINARY = 4,
        TYPE_INVALID = 5,
    };

    void release();
    void setBits(int32_t type, uint32_t bits);
    uint32_t bits() const { return (uint32_t)m_Value.m_Bits; }
    float floatValue() const;
    void copyFrom(const KVariant& other);

    // Kinds 0, 1, 3: the 32-bit pattern in the low half of m_Bits; kind 2:
    // m_pString; kind 4: m_pBinary (the length word in front of the bytes).
    union {
        uint64_t m_Bits;
        char* m_pString;
        unsigned char* m_pBinary;
    } m_Value;
    int32_t m_Type;
};

// Reads one numeric literal with klib_str2value and stores it as a float
// (category 2, kind 3), a signed integer (category 1, kind 0) or an unsigned
// integer (category 0, kind 1), writing the category. 0, or 1 when no NUL
// lay within n characters; 0x80000001 for a null variant or category; a
// failure of klib_str2value changes nothing and is passed on.
kerr_t klib_str2KVariant(KVariant* variant, CATEGORY_KLIB_TYPE* category, const char* text, unsigned long n);

#endif
