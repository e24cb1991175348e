#include "TMS/ThreadMessageStream.h"

namespace TMS {

ThreadMessageStream::ThreadMessageStream() : m_Mutex(nullptr) {}

ThreadMessageStream::~ThreadMessageStream() = default;

kerr_t ThreadMessageStream::initialize(const TMSMutex& mutex, KLIB::HeapId heap, unsigned int count) {
    m_Mutex = &mutex;
    if (!mutex.isValid()) return E_MUTEX;
    TMSMutexLocker lock(mutex);
    return m_Stream.initialize(heap, count);
}

kerr_t ThreadMessageStream::push(const AbstractMessage& message, bool* wasEmpty) {
    if (!usable()) return E_MUTEX;
    // The copy (map nodes, texts) is made before the lock, so that senders and
    // the receiving loop hold it only to move a message in or out.
    AbstractMessage copy(message);
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return E_MUTEX;
    if (wasEmpty != nullptr) *wasEmpty = m_Stream.isEmpty();
    return m_Stream.push(std::move(copy)) ? 0 : E_FULL;
}

kerr_t ThreadMessageStream::pop(AbstractMessage& message) {
    if (!usable()) return E_MUTEX;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return E_MUTEX;
    if (!m_Stream.pop(message)) return E_EMPTY;
    return m_Stream.isEmpty() ? 0 : MORE_MESSAGES;
}

bool ThreadMessageStream::isEmpty() const {
    if (!usable()) return true;
    TMSMutexLocker lock(*m_Mutex);
    return m_Stream.isEmpty();
}

bool ThreadMessageStream::isFull() const {
    if (!usable()) return false;
    TMSMutexLocker lock(*m_Mutex);
    return m_Stream.isFull();
}

kerr_t ThreadMessageStream::clear() {
    if (!usable()) return E_MUTEX;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return E_MUTEX;
    m_Stream.clear();
    return 0;
}

kerr_t ThreadMessageStream::release() { return clear(); }

}  // namespace TMS
