#include "comctrl/Core/EventMessenger.h"

#include <new>
#include <string.h>

#include "comctrl/Core/ComControlShared_p.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"

namespace ComControl {

namespace {
typedef EventMessengerProtocol EventProto;
constexpr kerr_t kFatal = (kerr_t)0x80000000;
constexpr kerr_t kCopy = (kerr_t)0x80000002;
constexpr kerr_t kBusy = (kerr_t)0x80000005;

// A copy of at most max characters; null when longer or out of memory.
char* copyText(const char* text, uint32_t max) {
    const size_t n = strnlen(text, (size_t)max + 1);
    if (n > max) return nullptr;
    char* copy = new (std::nothrow) char[n + 1];
    if (copy != nullptr) memcpy(copy, text, n + 1);
    return copy;
}
}  // namespace

EventMessenger::EventMessenger()
    : m_Observer(nullptr), m_Executor(nullptr), m_Name(), m_ExecutorId(0), m_Server(0), m_Action(nullptr),
      m_Record() {}

EventMessenger::~EventMessenger() { clearRecord(); }

kerr_t EventMessenger::initialize(bool server, IUnitComponentObserver* observer) {
    m_Server = server ? 1 : 0;
    m_Observer = observer;
    return 0;
}

kerr_t EventMessenger::setExecutor(const char* name, IEventExecutor* executor, uint32_t id) {
    if (name == nullptr || strnlen(name, sizeof m_Name + 1) > sizeof m_Name) return kArg;
    kerr_t r = extendReceiveBufferSize(EventProto::getMaxBufferSize());
    if (r < 0) return r;
    memset(m_Name, 0, sizeof m_Name);
    strncpy(m_Name, name, sizeof m_Name - 1);
    m_Executor = executor;
    m_ExecutorId = id;
    return 0;
}

void EventMessenger::clearRecord() {
    if (m_Record.owned) {
        delete[] m_Record.name;
        delete[] m_Record.text;
    }
    m_Record = T_SENDOBJ();
}

kerr_t EventMessenger::keepCopies() {
    if (m_Record.owned) return 0;
    // An empty text (a KeepAlive) waits like any other event; an empty name
    // names no event.
    char* name = m_Record.name[0] != 0 ? copyText(m_Record.name, EventProto::kMaxName) : nullptr;
    char* text = copyText(m_Record.text, EventProto::kMaxText);
    if (name == nullptr || text == nullptr) {
        delete[] name;
        delete[] text;
        return kCopy;
    }
    m_Record.name = name;
    m_Record.text = text;
    m_Record.owned = 1;
    return 0;
}

kerr_t EventMessenger::send(uint32_t, const char* name, const char* text) {
    if (name == nullptr || text == nullptr) return kArg;
    if (!isSendable() || m_Action != nullptr) return kBusy;
    clearRecord();
    m_Record.name = name;
    m_Record.text = text;
    m_Action = &EventMessenger::sendEvent;
    const kerr_t r = writeRequest();
    if (m_Action == nullptr) return r;
    const kerr_t c = keepCopies();
    if (c < 0) {
        K_LOG("[E] EventMessenger::send - event \"%s\" dropped: it cannot wait\n", KLIB::LogText(name).c_str());
        m_Action = nullptr;
        clearRecord();
        return c;
    }
    return 0;
}

kerr_t EventMessenger::periodicHandle(uint32_t) {
    if (m_Action != nullptr && isSendable()) (void)writeRequest();
    return 0;
}

kerr_t EventMessenger::changeAction(Action action) {
    if (m_Action != nullptr && action != nullptr) return kPending;
    m_Action = action;
    return 0;
}

kerr_t EventMessenger::sendEvent(uint8_t* buffer, uint32_t capacity, uint32_t* length, const T_SENDOBJ* record) {
    if (record == nullptr) return kArg;
    return EventProto::Encode_Event(buffer, capacity, length, record->name, record->text, record->tag);
}

kerr_t EventMessenger::sendEventAnswer(uint8_t* buffer, uint32_t capacity, uint32_t* length,
                                       const T_SENDOBJ* record) {
    if (record == nullptr) return kArg;
    return EventProto::Encode_EventAnswer(buffer, capacity, length, record->tag, record->name, record->text, record->result);
}

kerr_t EventMessenger::eventReset() {
    m_Action = nullptr;
    clearRecord();
    return 0;
}

kerr_t EventMessenger::eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) {
    if (more != nullptr) *more = false;
    if (m_Action == nullptr || m_Record.name == nullptr) return 0;
    const kerr_t r = m_Action(out, outCapacity, outLength, &m_Record);
    if (isRoom(r)) return kRoom;
    if (r < 0) return 0;
    m_Action = nullptr;
    clearRecord();
    return 0;
}

kerr_t EventMessenger::eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                                     uint32_t inLength, uint8_t* flags) {
    if (flags != nullptr) *flags = 0;
    if (outLength != nullptr) *outLength = 0;
    uint32_t size = 0;
    if (EventProto::GetAnswerSize(&size, CNP_VERSION, in, inLength) < 0) return 0;
    // An answer the stream can never carry would hold the event, and every
    // frame behind it, for ever: the link goes instead.
    const uint32_t largest = largestMessage();
    if (largest != 0 && size > largest) {
        K_LOG_PEER("[W] EventMessenger %s - an event of %u bytes has an answer of %u, above the stream's %u; the link "
                   "is dropped\n", portname(), (unsigned)inLength, (unsigned)size, (unsigned)largest);
        return kFatal;
    }
    // Nothing runs before the answer is sure to fit: the stream holds the
    // event and offers it again.
    if (outCapacity < size) return kRoom;
    uint32_t command = 0;
    (void)cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    if (command == EventProto::CMD_EVENT) {
        uint32_t tag = 0;
        const char *name = nullptr, *text = nullptr;
        if (EventProto::Decode_Event(in, inLength, m_Executor, m_ExecutorId, &tag, &name, &text) < 0) return 0;
        uint32_t length = 0;
        if (EventProto::Encode_EventAnswer(out, outCapacity, &length, tag, name, text, 0) < 0) return 0;
        if (outLength != nullptr) *outLength = length;
        return 0;
    }
    (void)EventProto::Decode_EventAnswer(in, inLength, nullptr, nullptr, nullptr, nullptr);
    return 0;
}

}  // namespace ComControl
