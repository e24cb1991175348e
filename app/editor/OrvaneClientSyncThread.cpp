#include "OrvaneClientSyncThread.h"

#include <QtGlobal>

namespace ORVANE {

namespace {
// The log keeps the most recent commands only.
constexpr size_t kMaxCommands = 256;
}  // namespace

OrvaneClientSyncThread::OrvaneClientSyncThread() : AbstractThread(32) {}

OrvaneClientSyncThread::~OrvaneClientSyncThread() { (void)release(); }

std::vector<std::string> OrvaneClientSyncThread::receivedCommands() const {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Commands;
}

kerr_t OrvaneClientSyncThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    const char* name = message.data("CommandName").toString();
    const std::string command = name != nullptr ? name : "";
    qInfo("Sync: command \"%s\" not handled (no console link)", command.c_str());
    std::lock_guard<std::mutex> lock(m_Mutex);
    if (m_Commands.size() >= kMaxCommands) m_Commands.erase(m_Commands.begin());
    m_Commands.push_back(command);
    return 0;
}

}  // namespace ORVANE
