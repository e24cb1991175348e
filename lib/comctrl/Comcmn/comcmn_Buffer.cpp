/*
 * Holds bytes in heap blocks that each object owns, with length counters that say how much of the
 * block is valid. Buffer keeps its read position at or below its write position, and that at or
 * below the capacity; writing advances one, reading the other, and purging wins back the consumed
 * front. Stream has just a length, and Command adds argument splitting on top of it through one
 * shared scanner. Assignment and the << operators may replace the block by a larger one, while the
 * bounded calls report a status instead. Pointers from data() therefore do not outlive such a
 * replacement.
 */
#include "comctrl/Comcmn/comcmn_Buffer.h"

#include <string.h>

#include <new>

namespace Comcmn {

namespace {

// A zero capacity and a failed allocation both give nullptr rather than an exception, so callers
// test a single value and stay uninitialised.
uint8_t* allocate(uint32_t capacity) { return capacity != 0 ? new (std::nothrow) uint8_t[capacity] : nullptr; }

uint32_t atLeast(uint32_t a, uint32_t b) { return a > b ? a : b; }

}  // namespace

// ------------------------------------------------------------------ Buffer

Buffer::Buffer(uint32_t capacity) {
    m_Data = allocate(capacity);
    if (m_Data != nullptr) {
        m_Capacity = capacity;
        m_Initialized = true;
    }
}

Buffer::Buffer(const uint8_t* source, uint32_t sourceLength, uint32_t capacity) {
    const uint32_t size = atLeast(capacity, sourceLength);
    m_Data = allocate(size);
    if (m_Data == nullptr) return;
    m_Capacity = size;
    if (source != nullptr) {
        if (sourceLength != 0) memcpy(m_Data, source, sourceLength);
        m_Write = sourceLength;
        m_Initialized = true;
    }
}

// Copies the valid bytes and the attribute, but not the read position: the copy is read from its
// start. Its capacity is at least kCopyMinimum, so a short source still leaves room to append.
Buffer::Buffer(const Buffer* other) {
    if (other == nullptr) return;
    const uint32_t size = atLeast(atLeast(kCopyMinimum, other->m_Capacity), other->m_Write);
    m_Data = allocate(size);
    if (m_Data == nullptr) return;
    m_Capacity = size;
    if (other->m_Write != 0) memcpy(m_Data, other->m_Data, other->m_Write);
    m_Write = other->m_Write;
    m_Attribute = other->m_Attribute;
    m_Initialized = true;
}

Buffer::~Buffer() { delete[] m_Data; }

// Makes room without keeping the contents, which suits assignment because that overwrites them
// anyway. The old block is released only once the new one exists, so a failure leaves it in place.
bool Buffer::grow(uint32_t capacity) {
    if (m_Data != nullptr && m_Capacity >= capacity) return true;
    uint8_t* data = allocate(capacity);
    if (data == nullptr) return false;
    delete[] m_Data;
    m_Data = data;
    m_Capacity = capacity;
    m_Initialized = true;
    return true;
}

Buffer& Buffer::operator=(const Buffer& other) {
    if (this == &other) return *this;
    // At least one byte is requested because allocate(0) returns nullptr, which would make
    // assigning an empty buffer look like a failed allocation.
    if (!grow(atLeast(other.m_Write, 1))) {
        // No room for the copy: the buffer ends up empty rather than half copied.
        m_Read = m_Write = 0;
        return *this;
    }
    if (other.m_Write != 0) memcpy(m_Data, other.m_Data, other.m_Write);
    m_Write = other.m_Write;
    m_Read = 0;
    m_Attribute = other.m_Attribute;
    return *this;
}

kerr_t Buffer::_allocMemory(uint32_t capacity) {
    (void)_freeMemory();
    // The old block is already gone here, so a zero capacity acts as a release that also reports
    // an error.
    if (capacity == 0) return COMCMN_E_POINTER;
    m_Data = allocate(capacity);
    if (m_Data == nullptr) return COMCMN_E_MEMORY;
    m_Capacity = capacity;
    m_Read = 0;
    m_Initialized = true;
    return 0;
}

kerr_t Buffer::_freeMemory() {
    delete[] m_Data;
    m_Data = nullptr;
    m_Capacity = m_Read = m_Write = 0;
    m_Initialized = false;
    return 0;
}

kerr_t Buffer::write(const uint8_t* source, uint32_t length, uint32_t* written) {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    if (source == nullptr || written == nullptr) return COMCMN_E_POINTER;
    // With capacity 10 and write position 7 the room is 3: a request for 5 bytes stores 3, sets
    // written to 3 and returns COMCMN_E_ROOM. The stored part stays in the buffer, so a retry must
    // send just the rest.
    const uint32_t room = m_Write < m_Capacity ? m_Capacity - m_Write : 0;
    const uint32_t n = length < room ? length : room;
    if (n != 0) memcpy(m_Data + m_Write, source, n);
    m_Write += n;
    *written = n;
    return n == length ? 0 : COMCMN_E_ROOM;
}

kerr_t Buffer::update(const uint8_t* source, uint32_t sourceOffset, uint32_t count, uint32_t position,
                      uint32_t* written) {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    if (source == nullptr || written == nullptr) return COMCMN_E_POINTER;
    *written = 0;
    if (count == 0) return 0;
    if (position >= m_Write) return COMCMN_E_POSITION;
    // Room is counted to the valid length, not to the capacity, so an update never extends the
    // buffer. With length 10, position 8 and count 5, two bytes change and the result is still 0;
    // the caller has to compare written with count.
    const uint32_t room = m_Write - position;
    const uint32_t n = count < room ? count : room;
    // The caller must ensure that source reaches sourceOffset + n bytes. memmove allows source to
    // lie inside this same buffer.
    memmove(m_Data + position, source + sourceOffset, n);
    *written = n;
    return 0;
}

kerr_t Buffer::read(uint8_t* destination, uint32_t length, uint32_t* read) {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    if (destination == nullptr || read == nullptr) return COMCMN_E_POINTER;
    const uint32_t left = m_Read < m_Write ? m_Write - m_Read : 0;
    const uint32_t n = length < left ? length : left;
    if (n != 0) memcpy(destination, m_Data + m_Read, n);
    m_Read += n;
    *read = n;
    // A short read still delivers and consumes what was there: with 5 bytes left, asking for 8
    // yields 5 and COMCMN_E_DATA, asking for 5 yields 0, asking for 3 yields 1.
    if (n < length) return COMCMN_E_DATA;
    return m_Read < m_Write ? 1 : 0;
}

kerr_t Buffer::move(uint32_t start, uint32_t count, int32_t shift) {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    if (count == 0 || shift == 0) return 0;
    // 64-bit arithmetic keeps start + count and the shifted end from wrapping. All range checks
    // come before the memmove, so a refused move changes nothing.
    const int64_t end = (int64_t)start + count;
    if (end > (int64_t)m_Write) return COMCMN_E_POSITION;
    if ((int64_t)start + shift < 0) return COMCMN_E_POINTER;
    if (end + shift > (int64_t)m_Capacity) return COMCMN_E_ROOM;
    memmove(m_Data + (int64_t)start + shift, m_Data + start, count);
    if (shift < 0) {
        // The length shrinks only if the moved block was the tail. With length 10, moving 4 bytes
        // from 6 by -2 puts them at 4 to 7 and leaves length 8; moving a middle block keeps the
        // length.
        if (end == (int64_t)m_Write) {
            m_Write = (uint32_t)(end + shift);
            if (m_Read > m_Write) m_Read = m_Write;
        }
    } else if (end + shift > (int64_t)m_Write) {
        // Moving the tail right extends the length: 4 bytes from 6 by 3 turn length 10 into 13.
        // Bytes 6 to 8 keep their old values until the caller overwrites them.
        m_Write = (uint32_t)(end + shift);
    }
    return 0;
}

kerr_t Buffer::seek(int32_t offset, int32_t origin) {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    int64_t base = 0;
    switch (origin) {
    case 0:
        base = 0;
        break;
    case 1:
        base = m_Read;
        break;
    case 2:
        base = m_Write;
        break;
    default:
        return COMCMN_E_POINTER;
    }
    // A target equal to the length is refused unless it is 0. With length 10, origin 2 and offset
    // -1 give position 9, while offset 0 gives COMCMN_E_POSITION.
    const int64_t position = base + offset;
    // The start is always a valid place to rewind to, also in an empty buffer.
    if (position != 0 && (position < 0 || position >= (int64_t)m_Write)) return COMCMN_E_POSITION;
    m_Read = (uint32_t)position;
    return 0;
}

kerr_t Buffer::purge() {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    const uint32_t read = m_Read < m_Write ? m_Read : m_Write;
    // The unread bytes slide to the front, so read 4 and write 10 become 0 and 6, and write()
    // gains 4 bytes of room. The ranges can overlap, hence memmove.
    if (read != 0) memmove(m_Data, m_Data + read, m_Write - read);
    m_Write -= read;
    m_Read = 0;
    return 0;
}

kerr_t Buffer::clear() {
    if (!m_Initialized) return COMCMN_E_UNINITIALIZED;
    m_Read = m_Write = 0;
    // The whole capacity is zeroed, not just the valid part, and the block is kept for reuse.
    memset(m_Data, 0, m_Capacity);
    return 0;
}

void Buffer::getPointer(uint32_t* read, uint32_t* write) const {
    if (read != nullptr) *read = m_Read;
    if (write != nullptr) *write = m_Write;
}

void Buffer::setPointer(uint32_t read, uint32_t write) {
    // The write position goes first because the read position is limited by it. From length 5,
    // setting read 8 and write 10 in the other order would cut read to 5.
    setWritePointer(write);
    setReadPointer(read);
}

void Buffer::setReadPointer(uint32_t read) { m_Read = read < m_Write ? read : m_Write; }

void Buffer::setWritePointer(uint32_t write) {
    // Raising the position declares bytes already in the block as valid without filling them.
    m_Write = write < m_Capacity ? write : m_Capacity;
    if (m_Read > m_Write) m_Read = m_Write;
}

Buffer& Buffer::operator<<(const Buffer& other) {
    const uint32_t add = other.m_Write;
    if (add == 0) return *this;
    // The sum is formed in 64 bits so that it cannot wrap; a total beyond 32 bits leaves this
    // buffer unchanged.
    const uint64_t needed = (uint64_t)m_Write + add;
    if (needed > 0xFFFFFFFFu) return *this;
    if (m_Data == nullptr || needed > m_Capacity) {
        uint8_t* data = allocate((uint32_t)needed);
        // A failed growth also drops the existing contents and leaves the buffer uninitialised, so
        // callers can detect it with isInitialized().
        if (data == nullptr) {
            (void)_freeMemory();
            return *this;
        }
        if (m_Write != 0) memcpy(data, m_Data, m_Write);
        delete[] m_Data;
        m_Data = data;
        // Growth is to the exact size: 6 bytes plus 5 in a capacity of 8 gives 11, so the next
        // append allocates again.
        m_Capacity = (uint32_t)needed;
        m_Initialized = true;
    }
    // other may be this buffer: its bytes are still in place.
    memmove(m_Data + m_Write, other.m_Data, add);
    m_Write = (uint32_t)needed;
    return *this;
}

Buffer Buffer::operator+(const Buffer& other) const {
    const uint64_t needed = (uint64_t)m_Write + other.m_Write;
    // Sizing the result up front spares the two appends a reallocation: 600 and 700 bytes get
    // 1300, 10 and 20 get kCopyMinimum.
    Buffer sum(needed > kCopyMinimum && needed <= 0xFFFFFFFFu ? (uint32_t)needed : kCopyMinimum);
    sum.m_Attribute = m_Attribute;
    sum << *this;
    sum << other;
    return sum;
}

// ------------------------------------------------------------------ Stream

Stream::Stream(uint32_t capacity) {
    m_Data = allocate(capacity);
    if (m_Data != nullptr) {
        m_Capacity = capacity;
        m_Initialized = true;
    }
}

Stream::Stream(const uint8_t* source, uint32_t sourceLength, uint32_t capacity) {
    const uint32_t size = atLeast(capacity, sourceLength);
    m_Data = allocate(size);
    if (m_Data == nullptr) return;
    m_Capacity = size;
    if (source != nullptr) {
        if (sourceLength != 0) memcpy(m_Data, source, sourceLength);
        m_Length = sourceLength;
        m_Initialized = true;
    }
}

Stream::Stream(const Stream* other) {
    if (other == nullptr) return;
    const uint32_t size = atLeast(atLeast(kCopyMinimum, other->m_Capacity), other->m_Length);
    m_Data = allocate(size);
    if (m_Data == nullptr) return;
    m_Capacity = size;
    if (other->m_Length != 0) memcpy(m_Data, other->m_Data, other->m_Length);
    m_Length = other->m_Length;
    m_Initialized = true;
}

Stream::~Stream() { delete[] m_Data; }

Stream& Stream::operator=(const Stream& other) {
    if (this == &other) return *this;
    if (m_Data == nullptr || m_Capacity < other.m_Length) {
        uint8_t* data = allocate(atLeast(other.m_Length, 1));
        // On failure the old block and its capacity stay, and only the length drops to 0.
        if (data == nullptr) {
            m_Length = 0;
            return *this;
        }
        delete[] m_Data;
        m_Data = data;
        m_Capacity = atLeast(other.m_Length, 1);
        m_Initialized = true;
    }
    if (other.m_Length != 0) memcpy(m_Data, other.m_Data, other.m_Length);
    m_Length = other.m_Length;
    return *this;
}

kerr_t Stream::_allocMemory(uint32_t capacity) {
    (void)_freeMemory();
    // These codes differ from Buffer::_allocMemory for the same conditions: COMCMN_E_UNINITIALIZED
    // for a zero capacity, COMCMN_E_POINTER for a failed allocation.
    if (capacity == 0) return COMCMN_E_UNINITIALIZED;
    m_Data = allocate(capacity);
    if (m_Data == nullptr) return COMCMN_E_POINTER;
    m_Capacity = capacity;
    m_Initialized = true;
    return 0;
}

kerr_t Stream::_freeMemory() {
    delete[] m_Data;
    m_Data = nullptr;
    m_Capacity = m_Length = 0;
    m_Initialized = false;
    return 0;
}

kerr_t Stream::set(const uint8_t* source, uint32_t length) {
    if (!m_Initialized) return COMCMN_E_BLOCK_UNINITIALIZED;
    // Replaces the contents entirely or not at all. A null source is refused even for length 0;
    // clear() is the way to empty the block.
    if (length > m_Capacity) return COMCMN_E_ROOM;
    if (source == nullptr) return COMCMN_E_UNINITIALIZED;
    if (length != 0) memmove(m_Data, source, length);
    m_Length = length;
    return 0;
}

kerr_t Stream::get(uint8_t* destination, uint32_t capacity, uint32_t* length) const {
    if (!m_Initialized) return COMCMN_E_BLOCK_UNINITIALIZED;
    if (destination == nullptr || length == nullptr) return COMCMN_E_UNINITIALIZED;
    // Unlike Buffer::read, nothing is delivered in part, and length is left untouched when the
    // destination is too small.
    if (capacity < m_Length) return COMCMN_E_ROOM;
    if (m_Length != 0) memcpy(destination, m_Data, m_Length);
    *length = m_Length;
    return 0;
}

kerr_t Stream::clear() {
    m_Length = 0;
    return 0;
}

Stream& Stream::operator<<(const Stream& other) {
    const uint32_t add = other.m_Length;
    if (add == 0) return *this;
    const uint64_t needed = (uint64_t)m_Length + add;
    if (needed > 0xFFFFFFFFu) return *this;
    // As in Buffer, appending a stream to itself works: after a reallocation other.m_Data already
    // names the new block, which holds the copied bytes.
    if (m_Data == nullptr || needed > m_Capacity) {
        uint8_t* data = allocate((uint32_t)needed);
        if (data == nullptr) {
            (void)_freeMemory();
            return *this;
        }
        if (m_Length != 0) memcpy(data, m_Data, m_Length);
        delete[] m_Data;
        m_Data = data;
        m_Capacity = (uint32_t)needed;
        m_Initialized = true;
    }
    memmove(m_Data + m_Length, other.m_Data, add);
    m_Length = (uint32_t)needed;
    return *this;
}

Stream Stream::operator+(const Stream& other) const {
    const uint64_t needed = (uint64_t)m_Length + other.m_Length;
    Stream sum(needed > kCopyMinimum && needed <= 0xFFFFFFFFu ? (uint32_t)needed : kCopyMinimum);
    sum << *this;
    sum << other;
    return sum;
}

// ------------------------------------------------------------------ Command

namespace {

// A tab is not a separator and stays part of an argument.
bool separator(uint8_t c) { return c == ' ' || c == '\r' || c == '\n'; }
bool lineEnd(uint8_t c) { return c == '\r' || c == '\n'; }

// Calls found(start, length) for each argument in order; stops when it answers false.
template <class Found>
void splitArguments(const uint8_t* data, uint32_t length, Found found) {
    uint32_t i = 0;
    while (i < length) {
        while (i < length && separator(data[i])) ++i;
        if (i >= length) return;
        const uint32_t start = i;
        bool quoted = false;
        while (i < length) {
            const uint8_t c = data[i];
            // A line end closes the argument even inside open quotes, and the quote state starts
            // afresh with the next one. Thus set "a b" c gives three arguments, the second with
            // its quotes.
            if (lineEnd(c) || (c == ' ' && !quoted)) break;
            if (c == '"') quoted = !quoted;
            ++i;
        }
        // The first byte is never a separator, so each argument has at least one byte and the
        // outer loop advances.
        if (!found(start, i - start)) return;
    }
}

}  // namespace

Command Command::operator+(const Command& other) const {
    const uint64_t needed = (uint64_t)m_Length + other.m_Length;
    // The lines are joined without a separator: ab and cd become the single argument abcd.
    Command sum(needed > kCopyMinimum && needed <= 0xFFFFFFFFu ? (uint32_t)needed : kCopyMinimum);
    sum << *this;
    sum << other;
    return sum;
}

bool Command::isTerminate() const { return m_Data != nullptr && m_Length != 0 && m_Data[m_Length - 1] == '\n'; }

kerr_t Command::getArgumentCount(uint32_t* count) const {
    if (!m_Initialized) return COMCMN_E_BLOCK_UNINITIALIZED;
    if (count == nullptr) return COMCMN_E_UNINITIALIZED;
    uint32_t n = 0;
    splitArguments(m_Data, m_Length, [&n](uint32_t, uint32_t) {
        ++n;
        return true;
    });
    *count = n;
    return 0;
}

kerr_t Command::getArgument(uint32_t index, uint8_t* destination, uint32_t capacity, uint32_t* length) const {
    if (!m_Initialized) return COMCMN_E_BLOCK_UNINITIALIZED;
    if (destination == nullptr || length == nullptr) return COMCMN_E_UNINITIALIZED;
    uint32_t n = 0, start = 0, size = 0;
    bool found = false;
    splitArguments(m_Data, m_Length, [&](uint32_t s, uint32_t l) {
        // The counter is compared before it is incremented, so index is zero-based; answering
        // false ends the scan at the match.
        if (n++ != index) return true;
        start = s;
        size = l;
        found = true;
        return false;
    });
    if (!found) {
        *length = 0;
        return 0;
    }
    // A destination that is too small receives nothing and length is not set. No terminating zero
    // is added on success, so the caller must go by length.
    if (capacity < size) return COMCMN_E_ROOM;
    memcpy(destination, m_Data + start, size);
    *length = size;
    return 0;
}

}  // namespace Comcmn
