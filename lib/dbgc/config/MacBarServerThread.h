// The provisioning server thread "MacBarServer" (port 50003). The editor
// carries no provisioning service: the thread only starts and stops.
#ifndef DBGC_CONFIG_MACBARSERVERTHREAD_H
#define DBGC_CONFIG_MACBARSERVERTHREAD_H

#include "TMS/AbstractThread.h"

namespace MACBAR {

class MacBarServerThread : public TMS::AbstractThread {
public:
    explicit MacBarServerThread(unsigned short port = 50003) : TMS::AbstractThread(8), m_Port(port) {}
    ~MacBarServerThread() override {
        if (getName()) (void)release();
    }
    unsigned short port() const { return m_Port; }

private:
    unsigned short m_Port;
};

}  // namespace MACBAR

#endif
