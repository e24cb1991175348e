/*
 * Builds messages, fills them with named values and passes them to threads. A message accepts and
 * shows items only while its type is nonzero, so initialize() has to come before addData(),
 * deleteData() or data(). The addData() overloads check their input, wrap the value in a KVariant
 * and meet in store(), which keys the map by interned names. The send functions pass the message
 * itself to the target thread object, while SystemMessage sets type, id and items directly in its
 * constructor.
 */
#include "TMS/AbstractMessage.h"

#include <utility>

#include "TMS/AbstractThread.h"
#include "TMS/TMSName.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_string.h"
#include "TMS/TMSShared_p.h"

namespace TMS {

namespace {
const char* const kDummy = "Dummy";
}  // namespace

// Map lookups go by text, not address, so a caller's buffer finds an item stored under an interned
// pointer. Equal pointers return false at once, as a strict ordering requires. Null and "" are
// neither smaller than the other, so they count as one key.
bool cmp_str::operator()(const char* first, const char* second) const {
    if (first == second) return false;
    return klib_strncmp(first != nullptr ? first : "", second != nullptr ? second : "", 0xFFFFFFFFu) ==
           KLIB_CMP_SMALLER;
}

AbstractMessage::AbstractMessage() : m_Sender(kDummy), m_Type(MSG_TYPE_NONE), m_Id(0) {}

AbstractMessage::AbstractMessage(const AbstractMessage& other) = default;

AbstractMessage::AbstractMessage(AbstractMessage&& other) noexcept
    : m_Sender(other.m_Sender), m_Type(other.m_Type), m_Id(other.m_Id), m_Data(std::move(other.m_Data)) {
    (void)other.clear();
}

AbstractMessage::~AbstractMessage() = default;

AbstractMessage& AbstractMessage::operator=(const AbstractMessage& other) = default;

AbstractMessage& AbstractMessage::operator=(AbstractMessage&& other) noexcept {
    // Without this check a self-move would end in clear() and lose the message's own items.
    if (this != &other) {
        m_Sender = other.m_Sender;
        m_Type = other.m_Type;
        m_Id = other.m_Id;
        // The old items of this object go to the source and are released by the clear() that
        // follows.
        m_Data.swap(other.m_Data);
        (void)other.clear();
    }
    return *this;
}

kerr_t AbstractMessage::initialize(MessageType type, unsigned int id) {
    // Type 0 passes this check: initialize(MSG_TYPE_NONE, 7) returns 0 and keeps id 7, yet
    // addData() still fails.
    if ((unsigned int)type >= 3) {
        (void)clear();
        return kFail;
    }
    m_Data.clear();
    // Only the pointer is kept, so the name text must outlive this message and its copies.
    m_Sender = getCurrentThread()->getName();
    if (m_Sender == nullptr) m_Sender = kDummy;
    m_Type = type;
    m_Id = id;
    return 0;
}

kerr_t AbstractMessage::clear() {
    m_Sender = kDummy;
    m_Type = MSG_TYPE_NONE;
    m_Id = 0;
    m_Data.clear();
    return 0;
}

kerr_t AbstractMessage::store(const char* name, const KVariant& value) {
    // Searching first means that overwriting an item keeps its existing key and needs no
    // interning.
    auto it = m_Data.find(name);
    if (it != m_Data.end()) {
        it->second = value;
        return 0;
    }
    const char* kept = internName(name);
    if (kept == nullptr) return kFail;
    m_Data.emplace(kept, value);
    return 0;
}

kerr_t AbstractMessage::addData(const char* name, unsigned int value) {
    if (m_Type == MSG_TYPE_NONE) return kFail;
    if (name == nullptr) return kBadArg;
    return store(name, KVariant(value));
}

kerr_t AbstractMessage::addData(const char* name, int value) {
    if (m_Type == MSG_TYPE_NONE) return kFail;
    if (name == nullptr) return kBadArg;
    return store(name, KVariant(value));
}

kerr_t AbstractMessage::addData(const char* name, float value) {
    if (m_Type == MSG_TYPE_NONE) return kFail;
    if (name == nullptr) return kBadArg;
    return store(name, KVariant(value));
}

kerr_t AbstractMessage::addData(const char* name, const char* text) {
    if (m_Type == MSG_TYPE_NONE) return kFail;
    if (name == nullptr) return kBadArg;
    return store(name, KVariant(text, kTextLimit));
}

kerr_t AbstractMessage::addData(const char* name, const unsigned char* bytes, unsigned int size) {
    if (m_Type == MSG_TYPE_NONE) return kFail;
    if (name == nullptr || bytes == nullptr || size == 0) return kBadArg;
    return store(name, KVariant(bytes, size));
}

kerr_t AbstractMessage::deleteData(const char* name) {
    if (m_Type == MSG_TYPE_NONE) return kFail;
    if (name == nullptr) return kBadArg;
    return m_Data.erase(name) != 0 ? 0 : kFail;
}

const KVariant& AbstractMessage::data(const char* name) const {
    // A returned reference to an item points into the map, so it ends when that item is deleted or
    // the message is cleared.
    if (m_Type == MSG_TYPE_NONE || name == nullptr) return getNullVariant();
    const auto it = m_Data.find(name);
    return it != m_Data.end() ? it->second : getNullVariant();
}

const MessageDataMap& AbstractMessage::arguments() const {
    return m_Type == MSG_TYPE_NONE ? getNullDataMap() : m_Data;
}

kerr_t AbstractMessage::send(const char* threadName) const {
    return getThreadByName(threadName)->sendMessage(*this);
}

kerr_t AbstractMessage::send(AbstractThread& thread) const { return thread.sendMessage(*this); }

kerr_t AbstractMessage::sendWithWaiting(const char* threadName) const {
    return getThreadByName(threadName)->sendMessageWithWaiting(*this);
}

kerr_t AbstractMessage::sendWithWaiting(AbstractThread& thread) const {
    return thread.sendMessageWithWaiting(*this);
}

const MessageDataMap& AbstractMessage::getNullDataMap() {
    static const MessageDataMap empty;
    return empty;
}

const KVariant& AbstractMessage::getNullVariant() {
    static const KVariant invalid;
    return invalid;
}

// The two maps must be different objects, since the target is emptied before the source is read.
// Both share one ordering, so each item belongs at the end and the hint fits. An item whose name
// cannot be interned is left out without an error.
void AbstractMessage::copyArguments(MessageDataMap& to, const MessageDataMap& from) {
    to.clear();
    for (const auto& item : from) {
        const char* kept = internName(item.first != nullptr ? item.first : "");
        if (kept != nullptr) to.emplace_hint(to.end(), kept, item.second);
    }
}

SystemMessage::SystemMessage(SysMessageId id, const MessageDataMap& arguments) : AbstractMessage() {
    // Returning here keeps the base constructor's state: id 4 gives type 0, id 0 and no items.
    if ((unsigned int)id > SYSMSG_RELEASE) return;
    m_Type = MSG_TYPE_SYSTEM;
    m_Id = (unsigned int)id;
    if (&arguments != &getNullDataMap()) copyArguments(m_Data, arguments);
}

SystemMessage::~SystemMessage() = default;

}  // namespace TMS
