// Discovery of units on the local network by service type (KSDP).
//
// A listener announces itself to the subnet's directed broadcast (or a group)
// at once and then at every interval; a responder answers every listener
// packet of its service type by unicast. Each side keeps a table of the hosts
// it heard, with a 7000 ms expiry, and tells its subscribers when a host
// appears, changes or goes.
//
// The manager runs in its own task "KSDPSVC". Every function here except
// ksdp_startup, ksdp_cleanup and ksdp_debugPrintStatus runs under the main
// lock "KSDPMAIN", which the task's steps take too. Subscriber callbacks run
// with that lock held: they must only hand the event on (the lock is not
// recursive, so calling back into this API would deadlock).
#ifndef KSDP_KSDP_H
#define KSDP_KSDP_H

#include <stdint.h>

#include "klib/klib_status.h"
#include "vsock/vsock.h"

#ifdef __cplusplus
extern "C" {
#endif

enum : kerr_t {
    KSDP_E_FAIL = (kerr_t)0x80000001,      // task not created / caller's task id unavailable
    KSDP_E_PARAM = (kerr_t)0x80000002,     // bad argument, unknown id or index
    KSDP_E_STATE = (kerr_t)0x80000003,     // wrong state or mode, task not ready
    KSDP_E_NOTREADY = (kerr_t)0x80000004,  // uninitialised / not running
    KSDP_E_EXIST = (kerr_t)0x80000005,     // already started, subscribed or configured
    KSDP_E_FULL = (kerr_t)0x80000007,      // no free network, channel, service or subscriber
    KSDP_E_SOCKET = (kerr_t)0x80000008,    // the channel's socket went bad
    KSDP_R_USERS_LEFT = 9,                 // cleanup: other users remain
};

enum : uint8_t {
    KSDP_ROLE_RESPONDER = 1,
    KSDP_ROLE_LISTENER = 2,
    KSDP_ROLE_BOTH = 3,
};

enum : uint32_t {
    KSDP_MAX_NAME = 255,
    KSDP_MAX_DATA = 1024,
    KSDP_MAX_SERVICES = 6,
    KSDP_MAX_HOSTS = 32,
    KSDP_MAX_SUBSCRIBERS = 5,
    KSDP_RX_BUFFER = 1480,
    KSDP_HOST_EXPIRY_MS = 7000,
    // Sources ksdp_keepHost remembers (the oldest goes first).
    KSDP_KEPT_HOSTS = 4,
};

// The decoded form of an accepted packet.
typedef struct _KSDP_HOST_INFO {
    uint8_t role;      // 1 when the sender is a responder, else 2
    uint8_t reserved;  // flags bits 6..4
    uint8_t status;    // flags bits 3..0
    netc_addr addr;    // the announced address
    uint8_t mac[6];
    uint8_t nameLength;
    uint8_t name[KSDP_MAX_NAME];
    uint16_t dataLength;
    uint8_t data[KSDP_MAX_DATA];
    netc_addr localAddr;   // the receiving network's address
    netc_addr sourceAddr;  // the datagram's source
    uint8_t magic[4];
    uint8_t flags;
    uint8_t family;
    // Datagrams heard from the host since it took its place in the table,
    // counted up to 2 (a host heard again keeps it for three periods); set
    // by ksdp_getHostInfo only.
    uint8_t heard;
} _KSDP_HOST_INFO;

// enabled: 1 new or changed, 0 gone. The result is ignored.
typedef uint32_t (*ksdp_subscriber_fn)(_KSDP_HOST_INFO* host, uint8_t enabled);
typedef int (*ksdp_print_fn)(const char* format, ...);

typedef struct _T_KSDP_NETWORK_SETUP_PROPERTY {
    uint8_t role;  // others than 2 and 3 count as 1
    uint8_t mac[6];
    netc_addr localAddr;  // the interface address the socket binds to
    netc_addr netmask;    // for the directed broadcast
    uint16_t port;        // bound and destination port
    netc_addr multicastAddr;  // all zero: the subnet's directed broadcast
    uint8_t nameLength;
    const uint8_t* name;  // the service type, not terminated
    uint32_t interval;    // ms; required for roles 2 and 3
    uint16_t dataLength;  // 0 to 1024
    const uint8_t* data;
} _T_KSDP_NETWORK_SETUP_PROPERTY;

// Handed over by the discovery task when it starts.
typedef struct _T_KSDP_LOCAL_SETUP {
    void (*setEvent)(uint32_t code);  // 0 notify, 1 setup, 2 socket event
    kerr_t (*lock)(uint16_t semaphore);
    kerr_t (*unlock)(uint16_t semaphore);
    uint16_t mainSemaphore;    // used only while the manager is not initialised
    uint16_t socketSemaphore;
} _T_KSDP_LOCAL_SETUP;

// ---- API ------------------------------------------------------------------------------

kerr_t ksdp_startup(void);
kerr_t ksdp_cleanup(void);

kerr_t ksdp2_setup(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY* setup);
kerr_t ksdp2_clear(int32_t id);
kerr_t ksdp2_changeStatus(int32_t id, uint8_t status);
kerr_t ksdp2_getStatus(int32_t id);
kerr_t ksdp2_changeTime(int32_t id, uint32_t intervalMs, uint32_t limitSeconds);

kerr_t ksdp_setup(const _T_KSDP_NETWORK_SETUP_PROPERTY* setups, uint32_t count);
kerr_t ksdp_clear(void);
kerr_t ksdp_changeStatus(uint32_t index, uint8_t status);
kerr_t ksdp_getStatus(uint32_t index);
kerr_t ksdp_changeTime(uint32_t index, uint32_t intervalMs, uint32_t limitSeconds);

kerr_t ksdp_subscribe(ksdp_subscriber_fn callback);
// A full host table keeps the hosts it heard within their announcement
// period (the service's interval and a fifth, at least a second more) and
// the hosts of the sources
// named here (the consoles this unit linked to); a new host takes the place
// of the one heard longest ago among the others, and is dropped when there
// is none. 0; 0x80000002 for a null source; 0x80000004 when not initialised.
kerr_t ksdp_keepHost(const netc_addr* source);
kerr_t ksdp_getNumOfHost(uint32_t* count);
kerr_t ksdp_getHostInfo(uint32_t index, _KSDP_HOST_INFO* host);
kerr_t ksdp_debugPrintHostList(ksdp_print_fn print);
kerr_t ksdp_debugPrintStatus(ksdp_print_fn print);

// ---- task side (called only by the discovery task) ------------------------------------

// Step results.
enum : uint32_t {
    KSDP_EV_SOCKET_CREATED = 0x01,
    KSDP_EV_PACKET_QUEUED = 0x02,
    KSDP_EV_HOST_EXPIRED = 0x04,
    KSDP_EV_RX_ARRIVED = 0x08,
    KSDP_EV_TX_DONE = 0x10,
    KSDP_EV_REPLY_QUEUED = 0x20,
    KSDP_EV_HOSTS_CHANGED = 0x40,
    KSDP_EV_MORE = 0x80,
};

kerr_t ksdp_initialize(kerr_t (*lock)(uint16_t), kerr_t (*unlock)(uint16_t), uint16_t mainSemaphore,
                       uint16_t socketSemaphore);
kerr_t ksdp_initializeForController(const _T_KSDP_LOCAL_SETUP* setup);
// *wantInterval: 1 unless the step completed a clear.
kerr_t ksdp_manageProcessSetup(uint32_t* wantInterval);
kerr_t ksdp_manageProcessInterval(uint32_t* events);
kerr_t ksdp_processSocketCallbackForController(uint32_t* events);
kerr_t ksdp_manageProcessRx(uint32_t* events);
kerr_t ksdp_manageProcessTx(uint32_t* events);
kerr_t ksdp_notifyUpdateHostInfoForController(void);
kerr_t ksdp_finalize(void);

#ifdef __cplusplus
}
#endif

#endif
