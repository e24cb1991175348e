// Unsolicited "notify" messages: each object holds the address parts and the
// arguments of one message, which the server turns into an OSC message.
#ifndef OSCCORE_OSCSERVERNOTIFICATION_H
#define OSCCORE_OSCSERVERNOTIFICATION_H

#include <stdint.h>

#include <stddef.h>

#include <deque>

#include "OSCServer/OscCore/OscPacket.h"
#include "OSCServer/OscCore/OscProviders.h"
#include "OSCServer/OscCore/OscSessionData.h"
#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

class OscServerNotification {
public:
    virtual ~OscServerNotification() = default;
    // Copies into each output that is not null; 0.
    int32_t makeNotification(OscCommandData* data, OscArgs* arguments) const;
    int32_t clear();

    OscCommandData data;
    OscArgs args;

protected:
    void setWord(const char* word);
};

class OscServerNotificationSET : public OscServerNotification {
public:
    const char* getCommandName() const { return "set"; }
    // The first failing read's code; the notification may be partly filled.
    int32_t set(uint8_t factor, OscParameter* parameter, uint32_t index, uint32_t x, uint32_t y);
};

class OscServerNotificationSETN : public OscServerNotification {
public:
    const char* getCommandName() const { return "setn"; }
    // The ratio on the recipient session's resolution.
    int32_t set(uint8_t factor, OscParameter* parameter, const OscSessionData& session, uint32_t index, uint32_t x,
                uint32_t y);
};

class OscServerNotificationMTR : public OscServerNotification {
public:
    enum : unsigned { TYPE_TEXT_MAX = 10 };
    const char* getCommandName() const { return "mtr"; }
    int32_t set(OscMeter* meter, uint32_t meterIndex);
};

class OscServerNotificationDEVSTATUS : public OscServerNotification {
public:
    enum : unsigned { TEXT_MAX = 32 };
    const char* getCommandName() const { return "devstatus"; }
    // 0x80000004 with nothing written for a null text.
    int32_t set(const char* tag, const char* value);
};

// The snapshot notifications: `set` replaces the groups held, `add` appends
// one more.
#define KOSC_DECLARE_SNAPSHOT_NOTIFICATION(Word, word, Key)              \
    class OscServerNotification##Word : public OscServerNotification {  \
    public:                                                             \
        const char* getCommandName() const { return word; }             \
        int32_t set(const KVariant& category, Key key);                 \
        int32_t add(const KVariant& category, Key key);                 \
    };

KOSC_DECLARE_SNAPSHOT_NOTIFICATION(SSRECALL_EX, "ssrecall_ex", uint32_t)
KOSC_DECLARE_SNAPSHOT_NOTIFICATION(SSCURRENT_EX, "sscurrent_ex", uint32_t)
KOSC_DECLARE_SNAPSHOT_NOTIFICATION(SSUPDATE_EX, "ssupdate_ex", uint32_t)
KOSC_DECLARE_SNAPSHOT_NOTIFICATION(SSRECALLT_EX, "ssrecallt_ex", const KVariant&)
KOSC_DECLARE_SNAPSHOT_NOTIFICATION(SSCURRENTT_EX, "sscurrentt_ex", const KVariant&)
KOSC_DECLARE_SNAPSHOT_NOTIFICATION(SSUPDATET_EX, "ssupdatet_ex", const KVariant&)

#undef KOSC_DECLARE_SNAPSHOT_NOTIFICATION

// One client a change is for: its session, its queue, and whether it takes
// the raw value.
struct OscChangeTarget {
    const OscSessionData* session;
    std::deque<OscMessageData>* queue;
    bool raw;
};

// Queues one changed parameter on every target: the raw "set" message built
// once and shared by the raw targets, a "setn" built once per resolution
// among the others.
void oscQueueChange(uint8_t factor, OscParameter* parameter, uint32_t index, uint32_t x, uint32_t y,
                    NetworkOrigin origin, const OscChangeTarget* targets, size_t count);

}  // namespace KOSC

#endif
