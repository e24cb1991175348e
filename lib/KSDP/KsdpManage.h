// The discovery manager's records (one static manager per process).
#ifndef KSDP_KSDPMANAGE_H
#define KSDP_KSDPMANAGE_H

#include "KSDP/KsdpList.h"
#include "KSDP/ksdp.h"
#include "KSDP/ksdp_packet.h"
#include "oswrap/oswrap.h"

namespace KSDP {

enum : uint32_t {
    KSDP_NETWORKS = 2,
    KSDP_CHANNELS = 2,
    KSDP_TX_QUEUE = 38,
    KSDP_TX_STEP_LIMIT = 100,
    // Datagrams a receive step reads per network.
    KSDP_RX_STEP_LIMIT = 32,
};

enum : uint8_t {
    STATE_UNINITIALISED = 0,
    STATE_INITIALISED = 1,
    STATE_SET_UP = 2,
    STATE_CONFIGURING = 3,
    STATE_CLEARED = 4,
    STATE_RUNNING = 5,
};

struct KsdpTxData {
    bool busy;
    netc_endpoint destination;
    const uint8_t* packet;
    uint32_t length;
};

struct KsdpNetwork;

struct KsdpService {
    int32_t id;
    uint8_t role;
    uint8_t reserved;
    uint8_t status;
    uint8_t nameLength;
    uint8_t name[KSDP_MAX_NAME];
    uint16_t dataLength;
    uint8_t data[KSDP_MAX_DATA];
    uint8_t mac[6];
    netc_addr destination;
    bool multicast;  // the destination is the setup's group
    uint16_t port;
    uint32_t interval;
    uint8_t packet[KSDP_PACKET_MAX];
    uint32_t packetLength;
    uint32_t statusPosition;  // 6 once built, 0 before
    KsdpTxData tx;
    bool started;
    T_TIMER_MS timer;
    KsdpNetwork* network;
};

struct T_KSDP_LINE_RX_INFO {
    uint32_t pending;
    uint32_t length;
    uint8_t buffer[KSDP_RX_BUFFER];
};

struct T_KSDP_LINE_TX_INFO {
    uint8_t state;  // 0 idle, 1 request at the head, 2 sending, 3 send completed
    kerr_t result;
    KsdpList<KsdpTxData, KSDP_TX_QUEUE> queue;
    // The request being sent, copied when its send starts: the socket task
    // reads these bytes while its service may change its status or be cleared.
    KsdpTxData sending;
    uint8_t bytes[KSDP_PACKET_MAX];
};

struct KsdpComm {
    int32_t socket;  // -1 none
    uint32_t pair;
    uint8_t socketState;  // 0 none, 1 created, 2 creation failed
    netc_addr local;
    uint16_t port;
    T_KSDP_LINE_RX_INFO rx;
    T_KSDP_LINE_TX_INFO tx;
};

struct KsdpNetwork {
    netc_addr local;
    uint16_t port;
    KsdpList<KsdpService, KSDP_MAX_SERVICES> services;
    KsdpComm* comm;
};

struct KsdpLocalHost {
    _KSDP_HOST_INFO info;
    T_TIMER_MS expiry;
    bool changed;
    bool enabled;
    // The subscribers were told of it and not yet of its end.
    bool announced;
    // When it was last heard, in datagrams: of the hosts a new one may take
    // the place of, the one heard longest ago goes.
    uint32_t heard;
    // Runs for the announcement period (and a fifth) from each packet, three
    // periods for a host heard more than once: a host heard within it keeps
    // its place.
    T_TIMER_MS recent;
    // Datagrams heard from it since it took its place (counted up to 2).
    uint32_t times;
    KsdpTxData reply;
};

struct T_KSDP_VSOCK_CALLBACK_DATA {
    uint32_t flags;  // bit 0 datagram received, bit 1 send completed
    kerr_t sendResult;
    kerr_t receiveError;
    uint32_t receiveCount;
};

struct KsdpCallbackPair {
    int32_t socket;
    T_KSDP_VSOCK_CALLBACK_DATA events;
    T_KSDP_VSOCK_CALLBACK_DATA work;
};

struct KsdpObserver {
    uint16_t task;
    ksdp_subscriber_fn callback;
};

struct T_KSDP_MANAGE {
    uint8_t state;
    uint16_t controllerTask;
    uint8_t indexMode;
    void (*setEvent)(uint32_t code);
    kerr_t (*lock)(uint16_t);
    kerr_t (*unlock)(uint16_t);
    uint16_t mainSemaphore;
    uint16_t socketSemaphore;
    int32_t indexTable[KSDP_MAX_SERVICES];
    KsdpPool<KsdpNetwork, KSDP_NETWORKS> networks;
    KsdpPool<KsdpService, KSDP_MAX_SERVICES> services;
    KsdpPool<KsdpComm, KSDP_CHANNELS> channels;
    KsdpPool<KsdpLocalHost, KSDP_MAX_HOSTS> hosts;
    KsdpPool<KsdpObserver, KSDP_MAX_SUBSCRIBERS> subscribers;
    KsdpCallbackPair pairs[KSDP_CHANNELS];
    _KSDP_HOST_INFO rxHost;
    netc_endpoint rxSource;
    uint8_t rxFlags;
    uint32_t heardCount;
    // Sources of the hosts this unit linked to (ksdp_keepHost), the latest
    // last: they keep their places.
    netc_addr kept[KSDP_KEPT_HOSTS];
    uint32_t keptCount;
};

}  // namespace KSDP

#endif
