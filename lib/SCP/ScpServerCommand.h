// Bases of the server's command and notification words and the ERROR builder:
// how a command reads its arguments from a decoded request, and the exact bytes
// of the OK reply, the ERROR message and the NOTIFY message in both forms.
#ifndef SCP_SCPSERVERCOMMAND_H
#define SCP_SCPSERVERCOMMAND_H

#include <stdint.h>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpElement.h"
#include "SCP/ScpTypes.h"

namespace SCP {

class ScpDeviceController;
class ScpParameter;
class ScpMeter;
class ScpFileController;
class ScpSessionData;

// What one command may reach; any pointer may be null.
struct ScpInfoAccessor {
    ScpDeviceController* device = nullptr;
    ScpParameter* parameter = nullptr;
    ScpMeter* meter = nullptr;
    ScpFileController* file = nullptr;
    ScpSessionData* session = nullptr;
};

class ScpServerCommand {
public:
    enum AdditionalInfo : uint32_t { INFO_NONE = 0, INFO_MODIFIED = 1, INFO_MODIFIED2 = 2 };
    static const char* const m_AdditionalInfoTag[3];

    ScpServerCommand();
    virtual ~ScpServerCommand() = default;
    ScpServerCommand(const ScpServerCommand&) = delete;
    ScpServerCommand& operator=(const ScpServerCommand&) = delete;

    // decode, the request check, then run: 0x80000003 (run not called) when
    // either fails, else run's result.
    int32_t receive(uint8_t session, ScpUnicodeStringTable& keyTable, ScpDataTable& dataTable,
                    ScpInfoAccessor& accessor);
    // Reads the request elements: raw by position, JSON by exact key (a
    // missing key leaves its element unset). 0 or 0x80000003.
    virtual int32_t decode(ScpUnicodeStringTable& keyTable, ScpDataTable& dataTable);
    virtual int32_t run(uint8_t session, ScpInfoAccessor& accessor);
    // Every element whose type shares a bit with the mask is set.
    virtual bool isOK(uint8_t mask) const;

    // 0; 0x80000003 (nothing written) when a reply element is unset or info is
    // above 2; 0x8000000D when it did not fit (the stream is emptied).
    int32_t makeReply(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream, uint32_t info);
    // Makes the token of the key (JSON) or the position (raw) current: 0; 1
    // when the JSON key is missing (nothing changed); 0x80000002 when the
    // position is not below 64 or the token count.
    static int32_t moveReadSection(const ScpUnicodeStringTable& keyTable, const char* key, uint32_t position,
                                   ScpDataTable& dataTable);
    // On every element but the command word.
    int32_t setOriginMode(ScpOriginMode mode);
    // An error beats a success; of two errors the lower index; of two
    // successes the larger.
    static int32_t overrideError(int32_t current, int32_t candidate);

    bool isAnswerLater() const { return m_answerLater != 0; }
    const ScpElementList& elements() const { return m_elements; }

protected:
    ScpElementList m_elements;
    ScpElementAlNum m_command;
    uint8_t m_answerLater = 0;
};

class ScpServerNotification {
public:
    ScpServerNotification();
    virtual ~ScpServerNotification() = default;
    ScpServerNotification(const ScpServerNotification&) = delete;
    ScpServerNotification& operator=(const ScpServerNotification&) = delete;

    // 0; 0x80000003 (nothing written) when a notification element is unset;
    // 0x8000000D when it did not fit (the stream is emptied).
    int32_t makeNotification(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream);
    virtual bool isOK(uint8_t mask) const;

protected:
    ScpElementList m_elements;
    ScpElementAlNum m_command;
};

struct ScpServerError {
    // 0; 0x80000000 when the id is no error or a part did not fit (nothing
    // written then). A null command name is "unknown".
    static int32_t makeError(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream, int32_t id,
                             const char* commandName);
};

}  // namespace SCP

#endif
