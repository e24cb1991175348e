// Small services of the SCP library: the file-transfer checksum, the Base64
// coder of the binary element, the one-shot millisecond timer and the task id.
#ifndef SCP_SCPUTIL_H
#define SCP_SCPUTIL_H

#include <stdint.h>

#include "oswrap/oswrap.h"

namespace SCP {

// Bytes added as little-endian 16-bit words (an odd last byte alone) into a
// 32-bit sum, folded once, not complemented.
uint16_t scp_calcChecksum(const uint8_t* data, uint32_t length);

// One byte or character at a time.
class Base64DataSource {
public:
    virtual ~Base64DataSource() = default;
    // False at the end.
    virtual bool next(uint8_t& value) = 0;
    virtual uint32_t size() const = 0;
    virtual uint32_t position() const = 0;
};

class Base64DataSink {
public:
    virtual ~Base64DataSink() = default;
    // False when the sink refused the value.
    virtual bool put(uint8_t value) = 0;
    virtual void end() {}
};

// A byte block as a source.
class Base64MemorySource : public Base64DataSource {
public:
    Base64MemorySource(const uint8_t* data, uint32_t length) : m_data(data), m_length(data ? length : 0) {}
    bool next(uint8_t& value) override {
        if (m_pos >= m_length) return false;
        value = m_data[m_pos++];
        return true;
    }
    uint32_t size() const override { return m_length; }
    uint32_t position() const override { return m_pos; }

private:
    const uint8_t* m_data;
    uint32_t m_length;
    uint32_t m_pos = 0;
};

// A bounded byte block as a sink: values beyond its size are refused.
class Base64MemorySink : public Base64DataSink {
public:
    Base64MemorySink(uint8_t* data, uint32_t size) : m_data(data), m_size(data ? size : 0) {}
    bool put(uint8_t value) override {
        if (m_count >= m_size) return false;
        m_data[m_count++] = value;
        return true;
    }
    uint32_t count() const { return m_count; }

private:
    uint8_t* m_data;
    uint32_t m_size;
    uint32_t m_count = 0;
};

class Base64Encoder {
public:
    // Standard alphabet, "=" padding, no line breaks; 0 whatever the sink did.
    static int32_t encode(Base64DataSource& source, Base64DataSink& sink);
    // 4 x ceil(n / 3).
    static uint32_t calc_encoded_bytes(uint32_t n) { return (((8 * n + 4) / 6) + 3) & ~3u; }
    // The alphabet character of a 6-bit value; "=" above 63.
    static char base64_encode_value(uint32_t value);
    // Finishes a group stopped after 1 (step 1) or 2 (step 2) bytes.
    static void encode_end(uint32_t step, uint32_t pending, Base64DataSink& sink);
};

class Base64Decoder {
public:
    // Every character outside the alphabet ("=" included) is skipped; four
    // characters give three bytes, a final two or three give one or two. 0.
    static int32_t decode(Base64DataSource& source, Base64DataSink& sink);
    // The 6-bit value of an alphabet character; -2 for "=", -1 otherwise.
    static int32_t base64_decode_value(uint8_t c);
    // The value of the next alphabet character; -1 at the end.
    static int32_t fetch_onebyte(Base64DataSource& source);
};

// One-shot millisecond timer over the OS wrapper's timer record.
class ScpTimer {
public:
    ScpTimer() { (void)oswrap_svcInitTimerMs(&m_timer); }
    virtual ~ScpTimer() = default;
    // (Re)starts for ms from now; 0 or 0x80000000.
    int32_t start(uint32_t ms);
    int32_t stop();
    // True once a started timer has run out, until it is started or stopped.
    bool isExpired();
    // True from start until stop, expired or not.
    bool isActive();

private:
    T_TIMER_MS m_timer;
};

// The calling task's id; the OS wrapper's status.
int32_t ScpGetTaskId(uint16_t* id);

}  // namespace SCP

#endif
