// Per-connection state of an SCP session, shared by server and client: the
// session's decoder, its "scpmode" settings and its meter subscriptions.
#ifndef SCP_SCPSESSIONDATA_H
#define SCP_SCPSESSIONDATA_H

#include <stdint.h>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpTypes.h"
#include "SCP/ScpUtil.h"

namespace SCP {

class ScpSessionData {
public:
    // How long a subscription lasts after its latest "mtrstart".
    enum : uint32_t { METER_LIFETIME_MS = 10000, NO_METER = 0xFFFFFFFFu };

    ScpSessionData() = default;
    virtual ~ScpSessionData();
    ScpSessionData(const ScpSessionData&) = delete;
    ScpSessionData& operator=(const ScpSessionData&) = delete;

    // 0x80000000 when already initialised, for a count of 0 or above 0xFFFFFF,
    // or a refused pool. Disabled, raw decoder, ASCII, raw values, 1000, no
    // keep-alive.
    // maxTokens: the decoders' limit per message (a client reads meter
    // lines longer than any request).
    int32_t initialize(uint32_t meterCount, uint32_t maxTokens = SCP_MAX_TOKENS);
    // 0x80000000 (unchanged) without a decoder.
    int32_t start();
    // Disabled, an empty raw decoder, defaults restored; the snapshot type,
    // origin mode and subscriptions stay.
    int32_t stop();

    bool isEnabled() const { return m_enabled != 0; }
    ScpFormat getScpFormat() const { return m_format; }
    ScpAbstractDecoder* decoderPtr() const { return m_pDecoder; }
    // A new decoder of the form; the old one stays valid, for the message it
    // is reading, until releaseRetiredDecoder (at the next message) or the
    // next change. 0. When the heap refuses, the pointer is null (no input).
    int32_t changeScpFormat(ScpFormat format);
    void releaseRetiredDecoder();

    ScpEncoding getEncoding() const { return m_encoding; }
    ScpValueType getValueType() const { return m_valueType; }
    uint32_t getResolution() const { return m_resolution; }
    uint32_t getKeepAliveInterval() const { return m_keepAlive; }
    ScpSsNotifyType getSsNotifyType() const { return m_ssNotifyType; }
    ScpOriginMode getOriginMode() const { return m_originMode; }

    // 0x80000004 above 1 (kept).
    int32_t setEncoding(uint32_t e);
    int32_t setValueType(uint32_t v);
    int32_t setSsNotifyType(uint32_t t);
    int32_t setOriginMode(uint32_t m);
    // 0x80000004 below 100.
    int32_t setResolution(uint32_t n);
    // 0x80000004 below 2000; starts the keep-alive timer.
    int32_t setKeepAliveInterval(uint32_t ms);
    // Restarts the timer; 0x80000000 without an interval.
    int32_t setKeepAliveTimerReset();
    bool isKeepAliveTimeout();

    // 0x80000005 for an index not below the meter count.
    int32_t setMeterStart(uint32_t meterIndex, uint32_t interval);
    int32_t setMeterStop(uint32_t meterIndex);
    void resetMeterStatusIterator();
    // The next live subscription, due when its interval ran out (restarted
    // then); 0x80000000 at the end. Expired ones are dropped on the way.
    int32_t popMeterStatus(uint32_t& meterIndex, uint32_t& interval, bool& due);

private:
    struct MeterStatus {
        uint32_t meterIndex = NO_METER;
        uint32_t interval = 0;
        ScpTimer intervalTimer;
        ScpTimer lifetimeTimer;
    };
    void resetDefaults();
    ScpAbstractDecoder* makeDecoder(ScpFormat format);
    void unlink(uint32_t record);

    uint8_t m_enabled = 0;
    MeterStatus* m_pMeters = nullptr;
    uint32_t* m_pLinks = nullptr;  // next record of each, NO_METER at the end
    uint32_t m_meterCount = 0;
    uint32_t m_maxTokens = SCP_MAX_TOKENS;
    uint32_t m_head = NO_METER;
    uint32_t m_tail = NO_METER;
    uint32_t m_iterator = NO_METER;
    ScpFormat m_format = SCP_FORMAT_NONE;
    ScpAbstractDecoder* m_pDecoder = nullptr;
    ScpAbstractDecoder* m_pRetired = nullptr;
    ScpEncoding m_encoding = SCP_ENCODING_ASCII;
    ScpValueType m_valueType = SCP_VALUE_RAW;
    uint32_t m_resolution = 1000;
    uint32_t m_keepAlive = 0;
    ScpSsNotifyType m_ssNotifyType = SCP_SSNOTIFY_INDEX;
    ScpTimer m_keepAliveTimer;
    ScpOriginMode m_originMode = SCP_ORIGIN_ZERO;
};

}  // namespace SCP

#endif
