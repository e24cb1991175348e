// Bases of the client side of SCP: the command base every client command
// class derives from (its request line, the decoding of an incoming line,
// the classification of the answer word), the notification base with its
// family of request-shaped change lines, and the two receivers through which
// incoming lines reach the owner's device and meter models.
#ifndef SCP_SCPCLIENTCOMMAND_H
#define SCP_SCPCLIENTCOMMAND_H

#include <stdint.h>
#include <wchar.h>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpElement.h"
#include "SCP/ScpInterfaces.h"
#include "SCP/ScpTypes.h"

namespace SCP {

class ScpSessionData;

// Receives what a client learns of a device. Every operation of the base
// accepts the report and changes nothing.
class ScpDeviceReporter {
public:
    virtual ~ScpDeviceReporter() = default;
    virtual int32_t initialize() { return 0; }
    // The data comes before the tag, which the client passes in lower case.
    virtual int32_t reportDeviceInfo(uint8_t /*origin*/, const ScpString& /*data*/, const ScpString& /*tag*/) const {
        return 0;
    }
    virtual int32_t reportDeviceStatus(uint8_t /*origin*/, const ScpString& /*data*/,
                                       const ScpString& /*tag*/) const {
        return 0;
    }
    virtual int32_t changeDeviceMode(uint8_t /*origin*/, const ScpString& /*mode*/) const { return 0; }
    virtual int32_t runEvent(uint8_t /*origin*/, const ScpString& /*eventId*/, const ScpString& /*data*/) const {
        return 0;
    }
    virtual int32_t onHeartbeat(uint8_t /*origin*/) const { return 0; }
    virtual int32_t setListItemNum(const ScpString& /*category*/, uint32_t /*number*/, uint32_t /*head*/,
                                   uint32_t /*tail*/) const {
        return 0;
    }
    virtual int32_t setListItem(const ScpString& /*category*/, uint32_t /*index*/, const KVariant& /*value*/) const {
        return 0;
    }
};

// Receives a device's meters; the meter number comes last.
class ScpMeterReporter : public ScpMeter {
public:
    ~ScpMeterReporter() override = default;
    int32_t initialize() override { return 0; }
    virtual int32_t reportMeterStart(uint8_t /*origin*/, uint32_t /*meter*/) const { return 0; }
    virtual int32_t reportMeterStop(uint8_t /*origin*/, uint32_t /*meter*/) const { return 0; }
    virtual int32_t reportMeters(uint8_t /*origin*/, const uint8_t* /*values*/, uint32_t /*count*/,
                                 uint32_t /*meter*/) const {
        return 0;
    }
    virtual int32_t reportAttrib(uint8_t /*origin*/, const ScpMeterAttrib& /*attrib*/, uint32_t /*meter*/) const {
        return 0;
    }
    virtual int32_t reportAddressNum(uint8_t /*origin*/, int32_t /*count*/) const { return 0; }
};

// What a command may reach while it applies one incoming line; borrowed for
// the call, any pointer may be null.
struct ScpInfoReporter {
    ScpDeviceReporter* device = nullptr;
    ScpParameter* parameter = nullptr;
    ScpMeterReporter* meter = nullptr;
    ScpSessionData* session = nullptr;
};

// Type-byte bits of the client's elements.
enum : uint8_t {
    SCP_CLIENT_REQUEST = 8,    // written into a request line
    SCP_CLIENT_INCOMING = 16,  // read from incoming lines, set afterwards
    SCP_CLIENT_JSON = 32,      // named in the JSON form
    SCP_CLIENT_NOTIFY = 64,    // written into a notification line
};

class ScpClientCommand {
public:
    enum ScpResultId : uint32_t { RESULT_NONE = 0, RESULT_OK = 1, RESULT_OKM = 2, RESULT_ERROR = 3, RESULT_NOTIFY = 4 };

    ScpClientCommand();
    virtual ~ScpClientCommand() = default;
    ScpClientCommand(const ScpClientCommand&) = delete;
    ScpClientCommand& operator=(const ScpClientCommand&) = delete;

    virtual int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                            ScpInfoReporter& reporter);
    // Every element read from incoming lines, raw by position, JSON by tag:
    // 0 or 0x80000003 (each element is attempted).
    virtual int32_t decode(ScpUnicodeStringTable& keys, ScpDataTable& tokens);
    virtual int32_t run(uint8_t origin, ScpInfoReporter& reporter);
    virtual int32_t notify(uint8_t origin, ScpInfoReporter& reporter);
    // Every element whose type byte has one of the mask's bits is set.
    virtual bool isOK(uint8_t mask) const;

    // The request line: 0; 0x80000003 (nothing written) when a request
    // element is unset; 0x8000000D when it did not fit.
    int32_t makeCommand(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream);

    // The current token as an answer word, any letter case, whole.
    static ScpResultId getResultId(const ScpDataTable& tokens);
    // Makes the answer word current, then classifies it.
    static ScpResultId getResultId(const ScpUnicodeStringTable& keys, ScpDataTable& tokens);
    // 32 an answer, 64 a notification, else 0.
    static uint8_t getElementType(const ScpUnicodeStringTable& keys, ScpDataTable& tokens);
    static uint8_t toElementType(ScpResultId id);
    // Position 0 the answer word, 1 the command word, 2 on the elements.
    static int32_t moveReadSection(const ScpUnicodeStringTable& keys, const char* name, uint32_t position,
                                   ScpDataTable& tokens);
    // Both successes: the larger; one error: the error; two: the lower index.
    int32_t overrideError(int32_t current, int32_t candidate) const;

    const ScpElementList& elements() const { return m_elements; }

protected:
    // decode, the check of the incoming elements, then run for OK, OKm and
    // (when errorRuns) ERROR with the given origins, notify for NOTIFY;
    // another answer word: the decode result.
    int32_t receiveLine(ScpUnicodeStringTable& keys, ScpDataTable& tokens, ScpInfoReporter& reporter,
                        uint8_t okOrigin, uint8_t okmOrigin, uint8_t notifyOrigin, bool errorRuns);
    // decode and isOK with one element (by exact tag) that may be missing.
    int32_t decodeOptional(ScpUnicodeStringTable& keys, ScpDataTable& tokens, const char* optional);
    bool isOKOptional(uint8_t mask, const char* optional) const;

    ScpElementList m_elements;
    ScpElementAlNum m_result;
    ScpElementAlNum m_command;
};

class ScpClientNotification {
public:
    ScpClientNotification();
    virtual ~ScpClientNotification() = default;
    ScpClientNotification(const ScpClientNotification&) = delete;
    ScpClientNotification& operator=(const ScpClientNotification&) = delete;

    virtual bool isOK(uint8_t mask) const;
    // A request line of the word: 0; 0x80000003 (nothing written) when an
    // element is unset; 0x8000000D when it did not fit.
    int32_t makeNotification(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream);

protected:
    ScpElementList m_elements;
    ScpElementAlNum m_command;
};

class ScpClientNotificationDEVSTATUS : public ScpClientNotification {
public:
    ScpClientNotificationDEVSTATUS();
    int32_t set(const wchar_t* tag, const wchar_t* data);
    static const char* getCommandName() { return "devstatus"; }

private:
    ScpElementString m_tag{"tag"};
    ScpElementString m_data{"data"};
};

class ScpClientNotificationMTRSTART : public ScpClientNotification {
public:
    ScpClientNotificationMTRSTART();
    int32_t set(ScpMeter& meter, uint32_t index);
    static const char* getCommandName() { return "mtrstart"; }

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_interval{"interval"};
};

class ScpClientNotificationMTRSTOP : public ScpClientNotification {
public:
    ScpClientNotificationMTRSTOP();
    int32_t set(ScpMeter& meter, uint32_t index);
    static const char* getCommandName() { return "mtrstop"; }

private:
    ScpElementAlNum m_address{"address"};
};

class ScpClientNotificationSET : public ScpClientNotification {
public:
    ScpClientNotificationSET();
    // The first failing read is returned and the elements keep their contents.
    int32_t set(uint8_t origin, ScpParameter& parameter, uint32_t address, uint32_t x, uint32_t y);
    static const char* getCommandName() { return "set"; }

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementParameter m_param{"param"};
};

class ScpClientNotificationSETN : public ScpClientNotification {
public:
    ScpClientNotificationSETN();
    int32_t set(uint8_t origin, ScpParameter& parameter, const ScpSessionData& session, uint32_t address,
                uint32_t x, uint32_t y);
    static const char* getCommandName() { return "setn"; }

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementInteger m_nparam{"nparam"};
};

// Category and snapshot index.
class ScpClientNotificationSnapshot : public ScpClientNotification {
public:
    explicit ScpClientNotificationSnapshot(const char* word);
    int32_t set(const char* category, int32_t index);

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
};

class ScpClientNotificationSSCURRENT : public ScpClientNotificationSnapshot {
public:
    ScpClientNotificationSSCURRENT() : ScpClientNotificationSnapshot(getCommandName()) {}
    static const char* getCommandName() { return "sscurrent"; }
};

class ScpClientNotificationSSCURRENT_EX : public ScpClientNotificationSnapshot {
public:
    ScpClientNotificationSSCURRENT_EX() : ScpClientNotificationSnapshot(getCommandName()) {}
    static const char* getCommandName() { return "sscurrent_ex"; }
};

class ScpClientNotificationSSRECALL_EX : public ScpClientNotificationSnapshot {
public:
    ScpClientNotificationSSRECALL_EX() : ScpClientNotificationSnapshot(getCommandName()) {}
    static const char* getCommandName() { return "ssrecall_ex"; }
};

class ScpClientNotificationSSRECALL : public ScpClientNotification {
public:
    ScpClientNotificationSSRECALL();
    int32_t set(int32_t index);
    static const char* getCommandName() { return "ssrecall"; }

private:
    ScpElementInteger m_index{"index"};
};

}  // namespace SCP

#endif
