#include "dbgc/console/LowIOQtGUI.h"

#include <string.h>

namespace DBGC {

LowIOQtGUI::LowIOQtGUI(QObject* parent) : QObject(parent) {}

kerr_t LowIOQtGUI::initialize(IDebugConsoleLowIOCallback& callback) {
    (void)finalize();
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        m_callback = &callback;
    }
    // The window is usable at once: banner and prompt go out now.
    callback.onLowIOPrepared(*this);
    return 0;
}

kerr_t LowIOQtGUI::finalize() {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    m_callback = nullptr;
    m_input.clear();
    return (kerr_t)0x80000000;
}

void LowIOQtGUI::onKeyInput(QByteArray data) {
    IDebugConsoleLowIOCallback* callback;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        if (!m_callback) return;
        // The bytes, never the caller's shared buffer: the console thread
        // reads and frees its own, and Qt's sharing count is not seen by a
        // race detector.
        m_input.append(data.constData(), data.size());
        callback = m_callback;
    }
    callback->onLowIOWakeup(*this);
}

kerr_t LowIOQtGUI::receive(unsigned char* buffer, unsigned int size, unsigned int* received) {
    std::lock_guard<std::recursive_mutex> g(m_lock);
    if (!m_callback || size == 0 || !buffer) return (kerr_t)0x80000000;
    const unsigned int n = (unsigned int)m_input.size() < size ? (unsigned int)m_input.size() : size;
    if (n) memcpy(buffer, m_input.constData(), n);
    m_input.remove(0, (int)n);
    if (received) *received = n;
    return 0;
}

kerr_t LowIOQtGUI::send(const unsigned char* data, unsigned int size, unsigned int* sent) {
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        if (!m_callback) return (kerr_t)0x80000000;
    }
    if (sent) *sent = size;
    emit sendString(QByteArray(reinterpret_cast<const char*>(data), (int)size));
    return 0;
}

kerr_t LowIOQtGUI::runCallback() {
    IDebugConsoleLowIOCallback* callback;
    {
        std::lock_guard<std::recursive_mutex> g(m_lock);
        callback = m_callback;
    }
    if (callback) callback->onLowIOReceived(*this);
    return 0;
}

}  // namespace DBGC
