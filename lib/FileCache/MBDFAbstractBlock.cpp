#include "FileCache/MBDFAbstractBlock.h"

#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <new>

#include "FileCache/BinaryAccessor.h"
#include "FileCache/fcache_status.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

namespace {

// Payload buffers carry a use count in front, so that a shallow copy of a
// block can share them and the last holder frees them.
struct BufferHead {
    std::atomic<unsigned> uses;
    unsigned size;    // padded payload size
};
const size_t kHeadSize = (sizeof(BufferHead) + 15) & ~(size_t)15;

BufferHead* headOf(unsigned char* buffer) {
    return reinterpret_cast<BufferHead*>(buffer - kHeadSize);
}

unsigned char* retain(unsigned char* buffer) {
    if (buffer) headOf(buffer)->uses.fetch_add(1, std::memory_order_relaxed);
    return buffer;
}

}  // namespace

void MBDFAbstractBlock::FixedHeader::clear() { memset(bytes, 0, sizeof bytes); }

unsigned char* MBDFAbstractBlock::makeAlignedBuffer(unsigned n) {
    const unsigned long long padded = BinaryAccessor::getAlignedSize64(n);
    void* raw = nullptr;
    if (padded <= 0xFFFFFFFFull - kHeadSize) raw = calloc(1, kHeadSize + (size_t)padded);
    if (raw == nullptr) {
        K_LOG("[E] MBDFAbstractBlock::makeAlignedBuffer - out of memory (%u bytes)\n", n);
        K_DBGBRK();
        return nullptr;
    }
    BufferHead* head = new (raw) BufferHead;
    head->uses.store(1, std::memory_order_relaxed);
    head->size = (unsigned)padded;
    return static_cast<unsigned char*>(raw) + kHeadSize;
}

unsigned char* MBDFAbstractBlock::makeAlignedBufferAndDeepCopy(const void* bytes, unsigned n) {
    unsigned char* buffer = makeAlignedBuffer(n);
    if (buffer && bytes && n) memcpy(buffer, bytes, n);
    return buffer;
}

void MBDFAbstractBlock::releaseAlignedBuffer(unsigned char* buffer) {
    if (buffer == nullptr) return;
    BufferHead* head = headOf(buffer);
    if (head->uses.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        head->~BufferHead();
        free(head);
    }
}

kerr_t fcache_skipForward(const FileAccessor& accessor, unsigned long long n) {
    if (n == 0) return FCACHE_OK;
    if (n > 0x7FFFFFFFull) return FCACHE_E_DATA;
    return KLIB_FAILED(accessor.seek(FileAccessor::ORIGIN_CURRENT, (int)n)) ? FCACHE_E_ACCESS
                                                                            : FCACHE_OK;
}

kerr_t MBDFAbstractBlock::readFileToAlignedBuffer(const FileAccessor& accessor, void* buffer,
                                                  unsigned n) {
    if (buffer == nullptr) return FCACHE_E_DATA;
    unsigned got = 0;
    const kerr_t rc = accessor.read(buffer, n, &got);
    if (KLIB_FAILED(rc)) return FCACHE_E_ACCESS;
    if (got < n) return FCACHE_E_DATA;
    const unsigned pad = BinaryAccessor::getPaddingSize(n);
    memset(static_cast<unsigned char*>(buffer) + n, 0, pad);
    return fcache_skipForward(accessor, pad);
}

MBDFAbstractBlock::MBDFAbstractBlock() = default;

MBDFAbstractBlock::MBDFAbstractBlock(const MBDFAbstractBlock& other) { (void)copyFrom(other); }

MBDFAbstractBlock& MBDFAbstractBlock::operator=(const MBDFAbstractBlock& other) {
    if (this != &other) {
        (void)clear();
        (void)copyFrom(other);
    }
    return *this;
}

MBDFAbstractBlock::~MBDFAbstractBlock() {
    m_header.clear();
    releaseBuffers();
}

void MBDFAbstractBlock::releaseBuffers() {
    releaseAlignedBuffer(m_option);
    releaseAlignedBuffer(m_data);
    m_option = nullptr;
    m_data = nullptr;
}

bool MBDFAbstractBlock::copyFrom(const MBDFAbstractBlock& other) {
    releaseBuffers();
    m_header = other.m_header;
    bool ok = true;
    if (other.m_option) {
        m_option = makeAlignedBufferAndDeepCopy(other.m_option, other.optionSize(false));
        ok = m_option != nullptr;
    }
    if (ok && other.m_data) {
        m_data = makeAlignedBufferAndDeepCopy(other.m_data, other.dataSize(false));
        ok = m_data != nullptr;
    }
    if (!ok) {    // the allocator has raised the debug break
        m_header.clear();
        releaseBuffers();
    }
    return ok;
}

kerr_t MBDFAbstractBlock::initialize(const MBDFAbstractBlock& other, bool deep) {
    if (this == &other) return FCACHE_OK;
    (void)clear();
    if (deep) {
        (void)copyFrom(other);
    } else {
        m_header = other.m_header;
        m_option = retain(other.m_option);
        m_data = retain(other.m_data);
    }
    return FCACHE_OK;
}

kerr_t MBDFAbstractBlock::initialize(const void* bytes, unsigned length, unsigned& consumed) {
    (void)clear();
    consumed = 0;
    if (bytes == nullptr || length == 0) return FCACHE_E_ARGUMENT;
    if (length < FIXED_HEADER_SIZE) return FCACHE_E_DATA;
    const unsigned char* p = static_cast<const unsigned char*>(bytes);
    memcpy(m_header.bytes, p, FIXED_HEADER_SIZE);
    consumed = FIXED_HEADER_SIZE;

    unsigned long long at = FIXED_HEADER_SIZE;
    unsigned char** slots[2] = {&m_option, &m_data};
    const unsigned sizes[2] = {optionSize(false), dataSize(false)};
    for (int i = 0; i < 2; ++i) {
        if (sizes[i] == 0) continue;
        const unsigned long long padded = BinaryAccessor::getAlignedSize64(sizes[i]);
        if (length - at < padded) {
            (void)clear();
            return FCACHE_E_DATA;
        }
        *slots[i] = makeAlignedBufferAndDeepCopy(p + at, sizes[i]);
        if (*slots[i] == nullptr) {
            (void)clear();
            return FCACHE_E_MEMORY;
        }
        at += padded;
        consumed = (unsigned)at;
    }
    return FCACHE_OK;
}

kerr_t MBDFAbstractBlock::setPayload(unsigned char*& slot, unsigned sizeOffset, const void* bytes,
                                     unsigned n) {
    if (m_header.bytes[0] == 0) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    releaseAlignedBuffer(slot);
    slot = nullptr;
    BinaryAccessor::setUInt(m_header.bytes + sizeOffset, 4, 0, true);
    if (bytes == nullptr || n == 0) return FCACHE_OK;
    slot = makeAlignedBufferAndDeepCopy(bytes, n);
    if (slot == nullptr) return FCACHE_E_MEMORY;
    BinaryAccessor::setUInt(m_header.bytes + sizeOffset, 4, n, true);
    return FCACHE_OK;
}

kerr_t MBDFAbstractBlock::setOption(const void* bytes, unsigned n) {
    return setPayload(m_option, OPTION_SIZE_OFFSET, bytes, n);
}

kerr_t MBDFAbstractBlock::setData(const void* bytes, unsigned n) {
    return setPayload(m_data, DATA_SIZE_OFFSET, bytes, n);
}

void MBDFAbstractBlock::adoptData(unsigned char* buffer, unsigned n) {
    releaseAlignedBuffer(m_data);
    m_data = buffer;
    setDataSizeField(n);
}

void MBDFAbstractBlock::setDataSizeField(unsigned n) {
    BinaryAccessor::setUInt(m_header.bytes + DATA_SIZE_OFFSET, 4, n, true);
}

unsigned MBDFAbstractBlock::headerWord(unsigned offset) const {
    return BinaryAccessor::getUInt(m_header.bytes + offset, 4, true);
}

kerr_t MBDFAbstractBlock::clear() {
    m_header.clear();
    releaseBuffers();
    return FCACHE_OK;
}

bool MBDFAbstractBlock::isValid() const { return m_header.bytes[0] != 0; }

kerr_t MBDFAbstractBlock::uncache() {
    releaseAlignedBuffer(m_data);
    m_data = nullptr;
    return FCACHE_OK;
}

kerr_t MBDFAbstractBlock::readFromFile(const FileAccessor& accessor, bool cacheData) {
    if (!accessor.isOpened()) return FCACHE_E_ACCESS;
    (void)clear();
    unsigned got = 0;
    kerr_t rc = accessor.read(m_header.bytes, FIXED_HEADER_SIZE, &got);
    if (KLIB_FAILED(rc)) return FCACHE_E_ACCESS;
    if (got < FIXED_HEADER_SIZE) return FCACHE_E_DATA;

    const unsigned optSize = optionSize(false);
    const unsigned datSize = dataSize(false);
    const unsigned long long kept = (unsigned long long)optSize + (cacheData ? datSize : 0u);
    if (optSize > BLOCK_SIZE_LIMIT || kept > BLOCK_SIZE_LIMIT) {
        // Outside data (a file of another kind under a container's name), not
        // a fault of the program: refused, and the caller names the file.
        K_LOG("[E] MBDFAbstractBlock::readFromFile - block too large (option %u, data %u)\n",
              optSize, datSize);
        return FCACHE_E_DATA;
    }
    if (optSize != 0) {
        m_option = makeAlignedBuffer(optSize);
        if (m_option == nullptr) return FCACHE_E_MEMORY;
        rc = readFileToAlignedBuffer(accessor, m_option, optSize);
        if (KLIB_FAILED(rc)) return rc;
    }
    if (datSize != 0) {
        if (cacheData) {
            m_data = makeAlignedBuffer(datSize);
            if (m_data == nullptr) return FCACHE_E_MEMORY;
            rc = readFileToAlignedBuffer(accessor, m_data, datSize);
        } else {
            rc = fcache_skipForward(accessor, BinaryAccessor::getAlignedSize64(datSize));
        }
        if (KLIB_FAILED(rc)) return rc;
    }
    return isValid() ? FCACHE_OK : FCACHE_E_DATA;
}

kerr_t MBDFAbstractBlock::writeToFile(const FileAccessor& accessor) {
    if (!isValid()) {
        K_DBGBRK();
        return FCACHE_E_BLOCK;
    }
    if (!accessor.isOpened()) return FCACHE_E_ACCESS;
    struct Part {
        const void* bytes;
        unsigned long long size;
    };
    const unsigned optSize = optionSize(false), datSize = dataSize(false);
    if ((optSize != 0 && m_option == nullptr) || (datSize != 0 && m_data == nullptr))
        return FCACHE_E_ACCESS;
    const Part parts[3] = {
        {m_header.bytes, FIXED_HEADER_SIZE},
        {m_option, optSize ? BinaryAccessor::getAlignedSize64(optSize) : 0},
        {m_data, datSize ? BinaryAccessor::getAlignedSize64(datSize) : 0},
    };
    for (const Part& part : parts) {
        if (part.size == 0) continue;
        unsigned put = 0;
        if (KLIB_FAILED(accessor.write(part.bytes, (unsigned)part.size, &put)) || put != part.size)
            return FCACHE_E_ACCESS;
    }
    return FCACHE_OK;
}

std::string MBDFAbstractBlock::blockTag() const {
    const unsigned n = blockTagLength();
    const char* p = reinterpret_cast<const char*>(m_header.bytes);
    return std::string(p, strnlen(p, n));
}

std::string MBDFAbstractBlock::blockSubTag() const {
    const unsigned n = blockTagLength();
    if (n >= TAG_FIELD_SIZE) return std::string();
    const char* p = reinterpret_cast<const char*>(m_header.bytes) + n;
    return std::string(p, strnlen(p, TAG_FIELD_SIZE - n));
}

kerr_t MBDFAbstractBlock::setBlockTag(const char* tag) {
    const unsigned n = blockTagLength();
    if (n == 0 || n > TAG_FIELD_SIZE) return FCACHE_E_ARGUMENT;
    return KLIB_FAILED(BinaryAccessor::setString(m_header.bytes, n, tag)) ? FCACHE_E_ARGUMENT
                                                                          : FCACHE_OK;
}

kerr_t MBDFAbstractBlock::setBlockSubTag(const char* subTag) {
    const unsigned n = blockTagLength();
    if (n >= TAG_FIELD_SIZE) return FCACHE_E_ARGUMENT;
    return KLIB_FAILED(BinaryAccessor::setString(m_header.bytes + n, TAG_FIELD_SIZE - n, subTag))
               ? FCACHE_E_ARGUMENT
               : FCACHE_OK;
}

unsigned MBDFAbstractBlock::optionSize(bool padded) const {
    const unsigned n = headerWord(OPTION_SIZE_OFFSET);
    return padded ? BinaryAccessor::getAlignedSize(n) : n;
}

unsigned MBDFAbstractBlock::dataSize(bool padded) const {
    const unsigned n = headerWord(DATA_SIZE_OFFSET);
    return padded ? BinaryAccessor::getAlignedSize(n) : n;
}

unsigned MBDFAbstractBlock::size() const {
    return FIXED_HEADER_SIZE + optionSize(true) + dataSize(true);
}

bool MBDFAbstractBlock::isDataCached() const {
    return isValid() && (dataSize(false) == 0 || m_data != nullptr);
}

}  // namespace FILECACHE
