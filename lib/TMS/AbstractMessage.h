// Messages between the threads of the thread system.
//
// A message is a type, an id, the sending thread's name and a map of named
// KVariant items. It is always handed over by copy: the sender keeps its
// object, the receiving queue and loop hold copies. Item names are copied into
// the process-wide name table (TMSName.h), so a message never refers to the
// caller's text: any buffer may be used for a name.
#ifndef TMS_ABSTRACTMESSAGE_H
#define TMS_ABSTRACTMESSAGE_H

#include <map>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace TMS {

class AbstractThread;

// Orders names by their text; a null name compares as the empty text.
struct cmp_str {
    bool operator()(const char* first, const char* second) const;
};

// The item map of a message, also the argument map of a thread's status changes.
typedef std::map<const char*, KVariant, cmp_str> MessageDataMap;

enum MessageType : unsigned int {
    MSG_TYPE_NONE = 0,
    MSG_TYPE_SYSTEM = 1,
    MSG_TYPE_USER = 2,
};

enum SysMessageId : unsigned int {
    SYSMSG_START = 0,
    SYSMSG_STOP = 1,
    SYSMSG_PAUSE = 2,
    SYSMSG_RELEASE = 3,
};

class AbstractMessage {
public:
    // Sender "Dummy", type 0, id 0, no items.
    AbstractMessage();
    AbstractMessage(const AbstractMessage& other);
    // The source is left cleared (type 0, sender "Dummy").
    AbstractMessage(AbstractMessage&& other) noexcept;
    virtual ~AbstractMessage();

    AbstractMessage& operator=(const AbstractMessage& other);
    AbstractMessage& operator=(AbstractMessage&& other) noexcept;

    // Type below 3: the sender becomes the calling thread's name ("NullThread"
    // for a caller that is no thread of this system), items removed, 0. Type 3
    // or more: cleared, 0x80000000.
    kerr_t initialize(MessageType type, unsigned int id);
    kerr_t clear();

    // 0; 0x80000000 for a message of type 0; 0x80000002 for a null name (and,
    // for the byte block, a null address or a size of 0). An item of the same
    // name text is overwritten.
    kerr_t addData(const char* name, unsigned int value);
    kerr_t addData(const char* name, int value);
    kerr_t addData(const char* name, float value);
    // At most 1024 characters as the KVariant limit; null stores "".
    kerr_t addData(const char* name, const char* text);
    kerr_t addData(const char* name, const unsigned char* bytes, unsigned int size);
    // 0, 0x80000000 when there is no such item (or type 0), 0x80000002 for null.
    kerr_t deleteData(const char* name);

    bool isValid() const { return m_Type != MSG_TYPE_NONE; }
    const char* fromWhere() const { return m_Sender; }
    MessageType messageType() const { return m_Type; }
    unsigned int messageId() const { return m_Id; }

    // The item's value; the shared invalid value for type 0, null or no item.
    const KVariant& data(const char* name) const;
    // The items; the shared empty map for type 0.
    const MessageDataMap& arguments() const;

    kerr_t send(const char* threadName) const;
    kerr_t send(AbstractThread& thread) const;
    kerr_t sendWithWaiting(const char* threadName) const;
    kerr_t sendWithWaiting(AbstractThread& thread) const;

    static const MessageDataMap& getNullDataMap();
    static const KVariant& getNullVariant();

protected:
    kerr_t store(const char* name, const KVariant& value);
    // Copies a map given by a caller, taking its names into the name table.
    static void copyArguments(MessageDataMap& to, const MessageDataMap& from);

    const char* m_Sender;
    MessageType m_Type;
    unsigned int m_Id;
    MessageDataMap m_Data;

    friend class SystemMessage;
    friend class AbstractThread;
};

class SystemMessage : public AbstractMessage {
public:
    // Ids 0 to 3: type 1 with that id and a copy of the arguments; the sender
    // stays "Dummy". Any other id leaves the message empty (type 0).
    SystemMessage(SysMessageId id, const MessageDataMap& arguments);
    ~SystemMessage() override;
};

}  // namespace TMS

#endif
