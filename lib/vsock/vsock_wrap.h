// The thin wrap over the BSD socket calls: 32 descriptor slots, the poll
// records of the socket task and its wake-up channel.
//
// Every OS socket is IPv4 and non-blocking. There is no SO_NOSIGPIPE on this
// platform: every send passes MSG_NOSIGNAL, so a peer that has gone yields an
// error instead of a signal.
#ifndef VSOCK_VSOCK_WRAP_H
#define VSOCK_VSOCK_WRAP_H

#include <stdint.h>

#include "vsock/vsock.h"

struct ifaddrs;

#ifdef __cplusplus
extern "C" {
#endif

#define VSOCK_SLOT_COUNT 32

struct vsock_sock_manage;

typedef struct vsock_wrap_entry {
    int32_t inUse;
    int fd;  // -1 when none
    struct vsock_sock_manage* ownerTable;
    int32_t ownerIndex;  // -1 when unset
    netc_addr local;
    // Counts the sockets the slot has held, so that readiness seen for one
    // socket is never applied to the next one in the same slot.
    uint32_t generation;
} vsock_wrap_entry;

kerr_t vsock_wrap_startup(void);
kerr_t vsock_wrap_cleanup(void);

kerr_t vsock_wrapCreateSock(int32_t* slot, const netc_sock_param* param, const netc_sock_option* option);
kerr_t vsock_wrapDeleteSock(int32_t slot);
kerr_t vsock_wrapAccept(int32_t slot, netc_endpoint* peer, int32_t* newSlot);
kerr_t vsock_wrapConnect(int32_t slot, const netc_endpoint* remote);
kerr_t vsock_wrapSendTcp(int32_t slot, const void* data, uint32_t length, int32_t* sent);
// The number of bytes sent, or an error.
kerr_t vsock_wrapSendUdp(int32_t slot, const void* data, uint32_t length, const netc_endpoint* destination);
kerr_t vsock_wrapRecvTcp(int32_t slot, void* buffer, uint32_t size, int32_t* received);
// received: the datagram's whole length, above size when it was cut.
kerr_t vsock_wrapRecvUdp(int32_t slot, void* buffer, uint32_t size, netc_endpoint* sender, int32_t* received);
kerr_t vsock_wrapGetConnectResult(int32_t slot);
kerr_t vsock_wrapGetLocalEndpoint(int32_t slot, netc_endpoint* local);
kerr_t vsock_wrap_shutdown(int32_t slot, int32_t how);

kerr_t vsock_wrapSetOwnerSocketInfo(int32_t slot, struct vsock_sock_manage* table, int32_t index);
kerr_t vsock_wrapGetOwnerSocketInfo(int32_t slot, struct vsock_sock_manage** table, int32_t* index);
// The slot's record, or null outside 0..31 (callers hold the table lock).
const vsock_wrap_entry* vsock_wrapGetEntry(int32_t slot);

// Poll records of the socket task (only the task calls these four).
kerr_t vsock_socketApiWrapperResetWaitEvent(int32_t* flag);
kerr_t vsock_socketApiWrapperAddWaitEvent(int32_t slot, uint8_t readable, uint8_t writable,
                                          uint8_t exceptional);
kerr_t vsock_socketApiWrapperWaitEvent(int32_t timeoutMs);
kerr_t vsock_socketApiWrapperGetEvent(int32_t slot, uint8_t* readable, uint8_t* writable,
                                      uint8_t* exceptional);
// Wakes the socket task; safe from any thread.
kerr_t vsock_socketApiWrapperSetEvent(void* argument);

kerr_t vsock_wrapAddMulticast(int32_t slot, const netc_addr* local, const netc_addr* group);
kerr_t vsock_wrapDelMulticast(int32_t slot, const netc_addr* local, const netc_addr* group);
kerr_t vsock_wrapGetLocalAddr(int32_t interfaceNumber, int32_t family, netc_if_addr* out, uint32_t count);
kerr_t vsock_wrapCanSendMulticast(void);
kerr_t vsock_wrapSendGARP(void);

// The interface list behind the local-address query: getifaddrs and
// freeifaddrs unless a test installs its own pair (null restores them).
typedef int (*vsock_getifaddrs_fn)(struct ifaddrs** list);
typedef void (*vsock_freeifaddrs_fn)(struct ifaddrs* list);
void vsock_wrapSetIfAddrsQuery(vsock_getifaddrs_fn get, vsock_freeifaddrs_fn release);

#ifdef __cplusplus
}
#endif

#endif
