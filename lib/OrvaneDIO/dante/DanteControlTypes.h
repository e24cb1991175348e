// The vocabulary of the Dante module's control interfaces: heart-beat lines,
// the host-interface (BHIP) state and parameters, diagnosis events. This
// build talks to no Dante module, so the types carry nothing.
#ifndef ORVANEDIO_DANTE_DANTECONTROLTYPES_H
#define ORVANEDIO_DANTE_DANTECONTROLTYPES_H

#include "klib/klib_status.h"

struct DanteHeartBeatLine {};
struct DanteAliveState {};
struct BhipCtrlState {};
struct T_BHIP_HOST_PRM_RX_INFO {};
struct T_BHIP_HOST_PRM_NETWORK_BASIC {};
struct DiagEvent {};

// Told when a heart-beat line of the module changes between alive and dead.
class IDanteHeartBeat {
public:
    virtual kerr_t onActiveStateChanged(DanteHeartBeatLine line, DanteAliveState state) = 0;

protected:
    ~IDanteHeartBeat() {}
};

// Told of the module's diagnosis events.
class IDanteDiagEventHandler {
public:
    virtual kerr_t onDiagEvent(DiagEvent event, int code, unsigned int value) = 0;

protected:
    ~IDanteDiagEventHandler() {}
};

namespace ORVANE {

// Told of the host interface's state and of the parameters it received.
class IBhipControlStateCallback {
public:
    virtual kerr_t onBhipStateChanged(BhipCtrlState state) = 0;
    virtual kerr_t onBhipParamChanged(const T_BHIP_HOST_PRM_RX_INFO& info) = 0;

protected:
    ~IBhipControlStateCallback() {}
};

}  // namespace ORVANE

#endif
