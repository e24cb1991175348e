// Memory, text and digest functions of the parameter store.
//
// Every block of the store comes either from a memory provider that several
// parties may map (ISharedMemory) or, without one, from the base library's
// global heap (heap id 0) under the label "MMS Wrap".
#ifndef MMS_MMSSYSTEM_H
#define MMS_MMSSYSTEM_H

#include <stddef.h>

#include <new>

#include "klib/klib_status.h"

namespace MMS {

// Defines the eight allocation operators of a class over mmsMalloc/mmsFree.
#define MMS_DECLARE_ALLOCATORS()                                              \
    static void* operator new(size_t size);                                   \
    static void* operator new[](size_t size);                                 \
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;   \
    static void* operator new[](size_t size, const std::nothrow_t&) noexcept; \
    static void operator delete(void* p) noexcept;                            \
    static void operator delete[](void* p) noexcept;                          \
    static void operator delete(void* p, const std::nothrow_t&) noexcept;     \
    static void operator delete[](void* p, const std::nothrow_t&) noexcept;   \
    static void* operator new(size_t, void* place) noexcept { return place; } \
    static void operator delete(void*, void*) noexcept {}

#define MMS_DEFINE_ALLOCATORS(Class)                                                                \
    void* Class::operator new(size_t size) {                                                        \
        void* p = ::MMS::mmsMalloc((unsigned int)size);                                             \
        if (!p) throw std::bad_alloc();                                                             \
        return p;                                                                                   \
    }                                                                                               \
    void* Class::operator new[](size_t size) {                                                      \
        void* p = ::MMS::mmsMalloc((unsigned int)size);                                             \
        if (!p) throw std::bad_alloc();                                                             \
        return p;                                                                                   \
    }                                                                                               \
    void* Class::operator new(size_t size, const std::nothrow_t&) noexcept {                        \
        return ::MMS::mmsMalloc((unsigned int)size);                                                \
    }                                                                                               \
    void* Class::operator new[](size_t size, const std::nothrow_t&) noexcept {                      \
        return ::MMS::mmsMalloc((unsigned int)size);                                                \
    }                                                                                               \
    void Class::operator delete(void* p) noexcept { ::MMS::mmsFree(p); }                            \
    void Class::operator delete[](void* p) noexcept { ::MMS::mmsFree(p); }                          \
    void Class::operator delete(void* p, const std::nothrow_t&) noexcept { ::MMS::mmsFree(p); }     \
    void Class::operator delete[](void* p, const std::nothrow_t&) noexcept { ::MMS::mmsFree(p); }

// Allocation interface of memory that several parties may map.
class ISharedMemory {
public:
    // A block of size bytes, null on failure.
    virtual void* malloc(unsigned int size) = 0;
    virtual void free(void* block) = 0;
    virtual ~ISharedMemory() {}
};

// Wraps an optional provider; without one the global heap serves.
class SharedMemWrapper {
public:
    explicit SharedMemWrapper(ISharedMemory* memory = nullptr) : m_Memory(memory) {}
    virtual ~SharedMemWrapper() {}

    // Size 0 gives null.
    void* malloc(unsigned int size);
    // A new zeroed block of newSize bytes with the first oldSize bytes of the
    // old block copied; the old block is freed. Null on failure (the old block
    // stays); a newSize of 0 frees the old block and gives null.
    void* realloc(void* oldBlock, unsigned int oldSize, unsigned int newSize);
    void free(void* block);

    ISharedMemory* getSharedMemory() const { return m_Memory; }

    MMS_DECLARE_ALLOCATORS()

private:
    ISharedMemory* m_Memory;
};

// The store's allocator over heap id 0 (label "MMS Wrap"). Size 0 or a missing
// heap manager gives null; freeing null does nothing.
void* mmsMalloc(unsigned int size);
void mmsFree(void* block);

// The base library's bounded memory and text functions under the store's names.
kerr_t mmsMemset(void* buffer, int byte, unsigned int n);
kerr_t mmsMemcpy(void* destination, const void* source, unsigned int n);
// 0 when equal.
int mmsMemcmp(const void* first, const void* second, unsigned int n);
// Length up to the first NUL, at most max; 0 for a null text.
unsigned int mmsStrnlen(const char* text, unsigned int max);
// 0 when equal.
int mmsStrncmp(const char* first, const char* second, unsigned int n);
kerr_t mmsStrncpy(char* destination, const char* source, unsigned int n);
// Position (from the start of text) of the first character in [start, end);
// 0x80000003 when start is not below end, 0x80000004 when not found.
int mmsStrchr(const char* text, char character, unsigned int start, unsigned int end);

// a - t * b with t = a / b cut to a 32-bit integer (not the C library's fmod).
float mmsFmod(float a, float b);

// MD5 of the bytes as 32 lower-case hexadecimal digits, no terminator.
kerr_t mmsCalcMD5(char* out, const unsigned char* data, unsigned int bytes);

// Bytes that hold that many flag bits (bits / 8 rounded up).
unsigned int mmsLinkDirtyMemorySize(unsigned int bits);

}  // namespace MMS

#endif
