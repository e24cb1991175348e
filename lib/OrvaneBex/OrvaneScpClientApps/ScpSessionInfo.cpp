#include "OrvaneBex/OrvaneScpClientApps/ScpSessionInfo.h"

#include <string.h>

namespace ORVANE {

namespace {

uint8_t copyText(char* out, const char* text, uint32_t length) {
    memset(out, 0, ScpExtraInfo::TEXT_BYTES);
    if (!text) return 0;
    const uint32_t n = length < ScpExtraInfo::TEXT_BYTES ? length : ScpExtraInfo::TEXT_BYTES;
    memcpy(out, text, n);
    return (uint8_t)n;
}

}  // namespace

void ScpExtraInfo::clear() {
    makerLength = modelLength = unitLength = 0;
    memset(maker, 0, sizeof maker);
    memset(model, 0, sizeof model);
    memset(unit, 0, sizeof unit);
}

void ScpExtraInfo::set(const char* makerText, uint32_t makerLen, const char* modelText, uint32_t modelLen,
                       const char* unitText, uint32_t unitLen) {
    makerLength = copyText(maker, makerText, makerLen);
    modelLength = copyText(model, modelText, modelLen);
    unitLength = copyText(unit, unitText, unitLen);
}

bool ScpExtraInfo::sameAs(const ScpExtraInfo& other) const {
    return makerLength == other.makerLength && modelLength == other.modelLength &&
           unitLength == other.unitLength && memcmp(maker, other.maker, makerLength) == 0 &&
           memcmp(model, other.model, modelLength) == 0 && memcmp(unit, other.unit, unitLength) == 0;
}

bool ScpExtraInfo::modelIs(const char* name) const {
    if (!name) return false;
    const size_t n = strlen(name);
    return n == modelLength && memcmp(model, name, n) == 0;
}

void ScpExtraInfo::modelText(char (&out)[TEXT_BYTES + 1]) const {
    memcpy(out, model, modelLength);
    out[modelLength] = 0;
}

void ScpSessionInfo::clearNetwork() {
    state = SCP_STATE_NO_ADDRESS;
    addressFamily = 4;
    localAddressV4 = 0;
    memset(localAddressV6, 0, sizeof localAddressV6);
    deviceAddressV4 = 0;
    memset(deviceAddressV6, 0, sizeof deviceAddressV6);
    port = DEFAULT_PORT;
    memset(macAddress, 0, sizeof macAddress);
    memset(serviceType, 0, sizeof serviceType);
    memcpy(serviceType, "_kpa-scp", 8);
    meterCountdown = 0;
}

}  // namespace ORVANE
