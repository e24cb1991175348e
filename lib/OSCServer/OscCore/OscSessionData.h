// The state the OSC server keeps per client slot: keep-alive, reply port,
// value and snapshot forms, ratio resolution and the meter subscriptions.
#ifndef OSCCORE_OSCSESSIONDATA_H
#define OSCCORE_OSCSESSIONDATA_H

#include <stdint.h>

#include "OSCServer/OscCore/OscTimer.h"
#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

struct OscMeterSetting {
    int32_t meterIndex = -1;  // -1: free
    uint32_t interval = 0;
    OscTimer intervalTimer;
    OscTimer lifeTimer;
};

// A singly linked list on a pool allocated once: node i always serves
// element i, a node with a null object is free.
template <class T>
class OscList {
public:
    struct Node {
        T* object;
        Node* next;
    };
    enum : uint32_t { MAX_CAPACITY = 0xFFFFFF };

    OscList() = default;
    virtual ~OscList();
    OscList(const OscList&) = delete;
    OscList& operator=(const OscList&) = delete;

    // 0x80000000 for a capacity of 0 or above MAX_CAPACITY, when already
    // allocated, or when an allocation fails.
    int32_t allocate(uint32_t capacity);
    uint32_t capacity() const { return m_capacity; }
    T* objects() const { return m_pObjects; }
    Node* nodes() const { return m_pListInfo; }

private:
    T* m_pObjects = nullptr;
    Node* m_pListInfo = nullptr;
    uint32_t m_objectCount = 0;  // settings constructed, freed with them
    uint32_t m_capacity = 0;     // 0 until both arrays exist
};

class OscSessionData {
public:
    enum : uint32_t {
        METER_LIFETIME_MS = 10000,
        SESSION_TIMEOUT_MS = 10000,
        // A keep-alive period is stored cut into these ("okm" when cut).
        KEEPALIVE_MIN_MS = 2000,
        KEEPALIVE_MAX_MS = 100000,
        // The shortest meter period, as for the console's other meters.
        METER_INTERVAL_MIN_MS = 30,
        RESOLUTION_MIN = 100,
        RESOLUTION_DEFAULT = 1000,
    };

    OscSessionData();
    virtual ~OscSessionData() = default;
    OscSessionData(const OscSessionData&) = delete;
    OscSessionData& operator=(const OscSessionData&) = delete;

    int32_t initialize(unsigned int meterCount);
    // The reset of a released slot; txPort, format and subscriptions stay.
    int32_t stop();
    int32_t start();
    bool isEnabled() const { return m_enabled; }

    int32_t changeOscFormat(OscFormat format);
    OscFormat getOscFormat() const { return m_oscFormat; }
    int32_t setEncoding(OscEncoding e);
    OscEncoding getEncoding() const { return m_encoding; }
    int32_t setValueType(OscValueType t);
    OscValueType getValueType() const { return m_valueType; }
    int32_t setSnapshotType(OscSnapshotType t);
    OscSnapshotType getSnapshotType() const { return m_snapshotType; }
    int32_t setResolution(unsigned int r);
    unsigned int getResolution() const { return m_resolution; }

    int32_t setKeepAliveInterval(unsigned int ms);
    unsigned int getKeepAliveInterval() const { return m_keepAliveInterval; }
    int32_t setTxPort(unsigned short port);
    unsigned short getTxPort() const { return m_txPort; }
    int32_t startKeepAlive();
    int32_t stopKeepAlive();
    bool isKeepAliveActive() const { return m_keepAliveActive; }
    bool isKeepAliveTimeout() const;
    int32_t setKeepAliveTimerReset();
    int32_t setSessionTimerReset();
    bool isSessionTimeout() const;

    int32_t setMeterStart(unsigned int meterIndex, unsigned int intervalMs);
    int32_t setMeterStop(unsigned int meterIndex);
    // Ends every subscription.
    void stopMeters();
    int32_t resetMeterStatusIterator();
    // 0x80000000 (outputs cleared) at the end of the list; drops an expired
    // subscription on the way.
    int32_t popMeterStatus(unsigned int& meterIndex, unsigned int& intervalMs, bool& due);
    bool isMeterEnable() const { return m_meterHead.next != &m_meterEnd; }
    // Subscriptions in list order (for the tests and the tick).
    uint32_t meterCount() const;

private:
    typedef OscList<OscMeterSetting>::Node Node;
    void unlink(Node* previous, Node* node);

    bool m_enabled = false;
    OscList<OscMeterSetting> m_meterList;
    Node m_meterHead;
    Node m_meterEnd;
    Node* m_meterIterator;
    OscFormat m_oscFormat = OSC_FORMAT_DEFAULT;
    OscEncoding m_encoding = OSC_ENCODING_0;
    OscValueType m_valueType = OSC_VALUE_RAW;
    OscSnapshotType m_snapshotType = OSC_SNAPSHOT_NUMBER;
    uint32_t m_resolution = 0;
    uint32_t m_keepAliveInterval = 0;
    uint16_t m_txPort = 0;
    OscTimer m_keepAliveTimer;
    bool m_keepAliveActive = false;
    OscTimer m_sessionTimer;
};

}  // namespace KOSC

#endif
