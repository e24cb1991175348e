// Byte containers of the communication code: a buffer with separate read
// and write positions, a text command line split into arguments, and a
// plain byte block. Each owns its memory; "initialised" means the memory was
// obtained. Status codes as in comcmn_Status.
#ifndef COMCTRL_COMCMN_COMCMN_BUFFER_H
#define COMCTRL_COMCMN_COMCMN_BUFFER_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace Comcmn {

enum Status : kerr_t {
    COMCMN_OK = 0,
    COMCMN_E_ARGUMENT = (kerr_t)0x80000001,
    COMCMN_E_BLOCK_UNINITIALIZED = (kerr_t)0x80000002,  // Command, Stream
    COMCMN_E_UNINITIALIZED = (kerr_t)0x80000003,        // Buffer; a missing pointer in Command, Stream
    COMCMN_E_POINTER = (kerr_t)0x80000004,              // a missing pointer or a bad origin in Buffer
    COMCMN_E_MEMORY = (kerr_t)0x80000005,
    COMCMN_E_POSITION = (kerr_t)0x80000006,
    COMCMN_E_ROOM = (kerr_t)0x80000007,
    COMCMN_E_DATA = (kerr_t)0x80000008,
};

class Initialization {
public:
    virtual ~Initialization() {}
    bool isInitialized() const { return m_Initialized; }

protected:
    bool m_Initialized = false;
};

class Buffer : public Initialization {
public:
    static constexpr uint32_t kCopyMinimum = 1024;

    explicit Buffer(uint32_t capacity);
    // capacity at least sourceLength; without a source the buffer stays uninitialised.
    Buffer(const uint8_t* source, uint32_t sourceLength, uint32_t capacity);
    explicit Buffer(const Buffer* other);
    Buffer(const Buffer& other) : Buffer(&other) {}
    ~Buffer() override;
    Buffer& operator=(const Buffer& other);

    kerr_t _allocMemory(uint32_t capacity);
    kerr_t _freeMemory();

    // Appends what fits below the capacity; 0x80000007 when not all did.
    kerr_t write(const uint8_t* source, uint32_t length, uint32_t* written);
    // Overwrites valid bytes from position on, up to the length.
    kerr_t update(const uint8_t* source, uint32_t sourceOffset, uint32_t count, uint32_t position,
                  uint32_t* written);
    // 0 at the end, 1 when bytes remain, 0x80000008 when fewer than asked were there.
    kerr_t read(uint8_t* destination, uint32_t length, uint32_t* read);
    kerr_t move(uint32_t start, uint32_t count, int32_t shift);
    // origin 0 the start, 1 the read position, 2 the length.
    kerr_t seek(int32_t offset, int32_t origin);
    kerr_t purge();
    kerr_t clear();

    void getPointer(uint32_t* read, uint32_t* write) const;
    // Positions beyond the valid bytes are pulled back to them, so that no
    // later read or write leaves the memory.
    void setPointer(uint32_t read, uint32_t write);
    void setReadPointer(uint32_t read);
    void setWritePointer(uint32_t write);

    Buffer& operator<<(const Buffer& other);
    Buffer operator+(const Buffer& other) const;

    const uint8_t* data() const { return m_Data; }
    uint32_t length() const { return m_Write; }
    uint32_t capacity() const { return m_Capacity; }
    uint32_t readPosition() const { return m_Read; }
    uint32_t attribute() const { return m_Attribute; }

private:
    bool grow(uint32_t capacity);

    uint8_t* m_Data = nullptr;
    uint32_t m_Attribute = 0x7FFF;
    uint32_t m_Capacity = 0;
    uint32_t m_Read = 0;
    uint32_t m_Write = 0;
};

// A plain byte block with its length and capacity.
class Stream : public Initialization {
public:
    static constexpr uint32_t kCopyMinimum = 256;

    explicit Stream(uint32_t capacity);
    Stream(const uint8_t* source, uint32_t sourceLength, uint32_t capacity);
    explicit Stream(const Stream* other);
    Stream(const Stream& other) : Stream(&other) {}
    ~Stream() override;
    Stream& operator=(const Stream& other);

    kerr_t _allocMemory(uint32_t capacity);
    kerr_t _freeMemory();
    kerr_t set(const uint8_t* source, uint32_t length);
    kerr_t get(uint8_t* destination, uint32_t capacity, uint32_t* length) const;
    kerr_t clear();
    Stream& operator<<(const Stream& other);
    Stream operator+(const Stream& other) const;

    const uint8_t* data() const { return m_Data; }
    uint32_t length() const { return m_Length; }
    uint32_t capacity() const { return m_Capacity; }

protected:
    uint8_t* m_Data = nullptr;
    uint32_t m_Length = 0;
    uint32_t m_Capacity = 0;
};

// A command line: arguments separated by spaces, carriage returns and line
// feeds; double quotes (kept in the argument) protect spaces.
class Command : public Stream {
public:
    explicit Command(uint32_t capacity) : Stream(capacity) {}
    Command(const uint8_t* source, uint32_t sourceLength, uint32_t capacity)
        : Stream(source, sourceLength, capacity) {}
    explicit Command(const Command* other) : Stream(other) {}
    Command(const Command& other) : Stream(&other) {}
    Command& operator=(const Command& other) {
        Stream::operator=(other);
        return *this;
    }
    Command operator+(const Command& other) const;

    // The last byte is a line feed.
    bool isTerminate() const;
    kerr_t getArgumentCount(uint32_t* count) const;
    // An index past the last argument gives length 0 and 0.
    kerr_t getArgument(uint32_t index, uint8_t* destination, uint32_t capacity, uint32_t* length) const;
};

}  // namespace Comcmn

#endif
