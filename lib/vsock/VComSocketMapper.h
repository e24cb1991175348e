// The process-wide map from socket-layer ids to VCOM socket objects, through
// which the socket task's completions find their object.
#ifndef VSOCK_VCOMSOCKETMAPPER_H
#define VSOCK_VCOMSOCKETMAPPER_H

#include <stdint.h>

#include "oswrap/oswrap_life.h"
#include "vsock/vsock.h"

namespace VCOM {

class VComAbstractSocket;

class VComSocketMapper {
public:
    static constexpr int32_t kSlots = 64;

    VComSocketMapper();
    ~VComSocketMapper();
    VComSocketMapper(const VComSocketMapper&) = delete;
    VComSocketMapper& operator=(const VComSocketMapper&) = delete;

    // The slot taken (the socket's handle), or 0x80000000 when all are taken
    // or the mapper's lock is missing. The socket's id must be set before.
    int32_t addSocket(VComAbstractSocket* socket);
    // Clears the slot of the socket with that id; 0 or 0x80000000.
    kerr_t deleteSocket(int32_t socketId);
    // The slot of the socket with that id, or -1.
    int32_t SocketIdToHandle(int32_t socketId);
    // Hands a completion to the socket with that id (in the socket task):
    // 0, or 0x80000000 when no socket has the id.
    kerr_t runCallback(int32_t socketId, const netc_sock_cb_prm* completion);

    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();

private:
    int32_t findLocked(int32_t socketId) const;

    VComAbstractSocket* m_Slots[kSlots];
    int32_t m_Highest;
    // "SEM_SMAP", of the present life of the OS wrapper.
    OSWRAP::LifeSemaphore m_Sem;
};

// Built on first use and kept to the end of the process.
VComSocketMapper& getSocketMapper();

}  // namespace VCOM

#endif
