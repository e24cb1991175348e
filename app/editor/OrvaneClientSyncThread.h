// The thread "Sync" that links the editor with a console. Until the console
// link is built it only logs the commands it is sent and answers none.
#ifndef APP_EDITOR_ORVANECLIENTSYNCTHREAD_H
#define APP_EDITOR_ORVANECLIENTSYNCTHREAD_H

#include <mutex>
#include <string>
#include <vector>

#include "TMS/AbstractThread.h"

namespace ORVANE {

class OrvaneClientSyncThread : public TMS::AbstractThread {
public:
    OrvaneClientSyncThread();
    ~OrvaneClientSyncThread() override;

    // The command names received so far, oldest first (any thread).
    std::vector<std::string> receivedCommands() const;

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Commands;
};

}  // namespace ORVANE

#endif
