/*
 * Gives the store its memory, text and digest functions, mostly as thin calls into the base
 * library. Blocks come from the global heap through mmsMalloc or, via SharedMemWrapper, from a
 * provider if one was given; a block must go back the way it came, as neither free checks its
 * origin.
 */
#include "MMS/MMSSystem.h"

#include <string.h>

#include "MMS/MMSStatus.h"
#include "klib/klib_heap.h"
#include "klib/klib_md5.h"
#include "klib/klib_string.h"

namespace MMS {

namespace {
const char* const kWrapLabel = "MMS Wrap";
}

void* mmsMalloc(unsigned int size) {
    if (size == 0) return nullptr;
    KLIB::IHeapManager* heap = KLIB::GetHeapManager(0);
    if (!heap) return nullptr;
    return heap->allocateMemory(size, KLIB::GetHeapDebugOutputMode(0), kWrapLabel);
}

void mmsFree(void* block) {
    if (!block) return;
    KLIB::IHeapManager* heap = KLIB::GetHeapManager(0);
    if (heap) heap->freeMemory(block, KLIB::GetHeapDebugOutputMode(0));
}

void* SharedMemWrapper::malloc(unsigned int size) {
    if (size == 0) return nullptr;
    if (m_Memory) return m_Memory->malloc(size);
    return mmsMalloc(size);
}

void SharedMemWrapper::free(void* block) {
    if (!block) return;
    if (m_Memory) {
        m_Memory->free(block);
        return;
    }
    mmsFree(block);
}

void* SharedMemWrapper::realloc(void* oldBlock, unsigned int oldSize, unsigned int newSize) {
    if (newSize == 0) {
        free(oldBlock);
        return nullptr;
    }
    // A fresh block is taken even when shrinking, and the old one is freed only after the copy.
    // Growing from 8 to 12 bytes copies 8 and leaves 4 zero; shrinking from 12 to 8 copies 8.
    void* block = malloc(newSize);
    if (!block) return nullptr;
    memset(block, 0, newSize);
    if (oldBlock && oldSize) memcpy(block, oldBlock, oldSize < newSize ? oldSize : newSize);
    free(oldBlock);
    return block;
}

MMS_DEFINE_ALLOCATORS(SharedMemWrapper)

kerr_t mmsMemset(void* buffer, int byte, unsigned int n) { return klib_memset(buffer, byte, n); }

kerr_t mmsMemcpy(void* destination, const void* source, unsigned int n) { return klib_memcpy(destination, source, n); }

int mmsMemcmp(const void* first, const void* second, unsigned int n) { return klib_memcmp(first, second, n); }

unsigned int mmsStrnlen(const char* text, unsigned int max) { return klib_strlen(text, max); }

int mmsStrncmp(const char* first, const char* second, unsigned int n) { return klib_strncmp(first, second, n); }

kerr_t mmsStrncpy(char* destination, const char* source, unsigned int n) {
    return klib_strncpy(destination, source, n);
}

int mmsStrchr(const char* text, char character, unsigned int start, unsigned int end) {
    if (start >= end) return KERR_NULL;
    if (!text) return KERR_NOT_FOUND;
    // The search does not stop at a NUL, so end must lie within the text.
    for (unsigned int i = start; i < end; ++i) {
        if (text[i] == character) return (int)i;
    }
    return KERR_NOT_FOUND;
}

float mmsFmod(float a, float b) {
    // 7.5 and 2 give q = 3.75, t = 3 and the result 1.5; with -7.5 the cut is towards zero and the
    // result -1.5.
    float q = a / b;
    // The quotient is cut to a 32-bit integer; out of that range (or NaN) the
    // cut is undefined in C++, so saturate as the hardware conversion would.
    int t;
    if (!(q == q)) t = 0;
    else if (q >= 2147483647.0f) t = 0x7FFFFFFF;
    else if (q <= -2147483648.0f) t = (int)0x80000000;
    else t = (int)q;
    return a - (float)t * b;
}

kerr_t mmsCalcMD5(char* out, const unsigned char* data, unsigned int bytes) {
    if (!out) return MMS_E_ARG;
    KLIB_MD5_CTX context;
    klib_MD5Init(&context);
    // Null or empty data is no error and gives the digest of an empty input.
    if (data && bytes) klib_MD5Update(&context, data, bytes);
    uint8_t digest[16];
    klib_MD5Final(digest, &context);
    static const char kHex[] = "0123456789abcdef";
    for (int i = 0; i < 16; ++i) {
        out[2 * i] = kHex[digest[i] >> 4];
        out[2 * i + 1] = kHex[digest[i] & 0x0F];
    }
    return 0;
}

unsigned int mmsLinkDirtyMemorySize(unsigned int bits) {
    // 9 bits give 1 + 1 = 2 bytes, 8 give 1 and 0 give 0.
    return bits / 8 + ((bits % 8) ? 1 : 0);
}

}  // namespace MMS
