// The server's unsolicited messages, one class per notification word, each
// refilled before every send.
#ifndef SCP_SCPSERVERNOTIFICATIONS_H
#define SCP_SCPSERVERNOTIFICATIONS_H

#include <wchar.h>

#include "SCP/ScpServerCommand.h"

namespace SCP {

class ScpParameter;
class ScpMeter;
class ScpSessionData;

// A parameter's value and text; x and y written in the origin mode given.
class ScpServerNotificationSET : public ScpServerNotification {
public:
    ScpServerNotificationSET();
    // The first failing read is returned and the fields are left as they were.
    int32_t set(uint8_t session, ScpParameter& parameter, uint32_t index, uint32_t x, uint32_t y,
                ScpOriginMode originMode);
    // How x and y are written from now on (one fill serves every session).
    void setOriginMode(ScpOriginMode originMode);

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementParameter m_param{"param"};
    ScpElementString m_text{"text"};
};

// The same with the value as a ratio of the session's resolution.
class ScpServerNotificationSETN : public ScpServerNotification {
public:
    ScpServerNotificationSETN();
    int32_t set(uint8_t session, ScpParameter& parameter, const ScpSessionData& sessionData, uint32_t index,
                uint32_t x, uint32_t y, ScpOriginMode originMode);
    void setOriginMode(ScpOriginMode originMode);

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementInteger m_nparam{"nparam"};
    ScpElementString m_text{"text"};
};

class ScpServerNotificationDEVSTATUS : public ScpServerNotification {
public:
    ScpServerNotificationDEVSTATUS();
    int32_t set(const wchar_t* name, const wchar_t* status);

private:
    ScpElementString m_tag{"tag"};
    ScpElementString m_data{"data"};
};

// A meter's current values, at most 150.
class ScpServerNotificationMTR : public ScpServerNotification {
public:
    ScpServerNotificationMTR();
    int32_t set(ScpMeter& meter, uint32_t meterIndex);

private:
    ScpElementAlNum m_address{"address"};
    ScpElementAlNum m_type{"type"};
    ScpElementArray<ScpElementMeter> m_meter{"meter", 150};
};

// Numbered snapshot notifications: list name and snapshot number.
class ScpServerNotificationSnapshotIndex : public ScpServerNotification {
public:
    ScpServerNotificationSnapshotIndex(const char* word, bool withStatus);
    int32_t set(const ScpString& name, uint32_t number);

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
    ScpElementAlNum m_status{"status"};
    bool m_withStatus;
};

// Titled snapshot notifications: list name and title.
class ScpServerNotificationSnapshotTitle : public ScpServerNotification {
public:
    explicit ScpServerNotificationSnapshotTitle(const char* word);
    int32_t set(const ScpString& name, const ScpString& title);

private:
    ScpElementAlNum m_category{"category"};
    ScpElementString m_number{"number"};
};

struct ScpServerNotificationSSRECALL_EX : ScpServerNotificationSnapshotIndex {
    ScpServerNotificationSSRECALL_EX() : ScpServerNotificationSnapshotIndex("ssrecall_ex", false) {}
};
struct ScpServerNotificationSSCURRENT_EX : ScpServerNotificationSnapshotIndex {
    ScpServerNotificationSSCURRENT_EX() : ScpServerNotificationSnapshotIndex("sscurrent_ex", true) {}
};
struct ScpServerNotificationSSUPDATE_EX : ScpServerNotificationSnapshotIndex {
    ScpServerNotificationSSUPDATE_EX() : ScpServerNotificationSnapshotIndex("ssupdate_ex", false) {}
};
struct ScpServerNotificationSSRECALLT_EX : ScpServerNotificationSnapshotTitle {
    ScpServerNotificationSSRECALLT_EX() : ScpServerNotificationSnapshotTitle("ssrecallt_ex") {}
};
struct ScpServerNotificationSSCURRENTT_EX : ScpServerNotificationSnapshotTitle {
    ScpServerNotificationSSCURRENTT_EX() : ScpServerNotificationSnapshotTitle("sscurrentt_ex") {}
};
struct ScpServerNotificationSSUPDATET_EX : ScpServerNotificationSnapshotTitle {
    ScpServerNotificationSSUPDATET_EX() : ScpServerNotificationSnapshotTitle("ssupdatet_ex") {}
};
// Constructed by the server, never filled.
class ScpServerNotificationSSNUM_EX : public ScpServerNotification {
public:
    ScpServerNotificationSSNUM_EX();

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_num{"num"};
};

}  // namespace SCP

#endif
