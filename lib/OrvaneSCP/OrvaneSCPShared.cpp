/*
 * Moves values between SCP requests and the store and reduces the outcome to SCP result codes. A
 * value may first go through an expression, then through storeWrite, which folds the facade's
 * status into a failure, 1 or 0; reads come back as a KVariant that textOfValue can turn into SCP
 * text. The functions keep no state, and the channel counts are asked of OrvaneChInfo on each
 * call.
 */
#include "OrvaneSCP/OrvaneSCPShared_p.h"

#include <string.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "devctrl/IFacade.h"

namespace ORVANE {
namespace scpshared {

// The facade and the address are used unchecked, so the caller makes sure of both first.
kerr_t storeWriteRaw(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& a, uint8_t factor,
                     const KVariant& value) {
    return facade->setPrmFast(value, nullptr, a.fastAddress, a.indexVector, a.levels, factor, 1, 0, 0, nullptr);
}

int32_t storeWrite(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& a, uint8_t factor,
                   const KVariant& value) {
    const kerr_t r = storeWriteRaw(facade, a, factor, value);
    if (r < 0) return kScpInternal;
    // A successful status can carry flags: 0x200 gives 1, a plain 0 gives 0.
    return (r & kScpStoreAdjusted) ? 1 : 0;
}

int32_t storeRead(KVariant& value, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& a) {
    // A null facade or incomplete address ends here, before either is used.
    if (facade == nullptr || !addressComplete(a)) return kScpInternal;
    unsigned char mark = 0;
    if (facade->getPrmFast(&value, &mark, nullptr, a.fastAddress, a.indexVector, a.levels, 0) < 0)
        return kScpInternal;
    return 0;
}

int32_t textOfValue(SCP::ScpString& text, const KVariant& value) {
    text.clear();
    if (!isStringValue(value)) return kScpInternal;
    const char* s = value.toString(nullptr);
    if (s != nullptr) (void)SCP::scpTextFromUtf8(text, s, 1024);
    return 0;
}

bool asciiOfText(char* out, uint32_t capacity, uint32_t maxChars, const SCP::ScpString& text) {
    // The buffer needs one byte more than maxChars for the terminating zero: 31 characters need a
    // capacity of 32.
    if (text.size() > maxChars || maxChars + 1 > capacity) return false;
    (void)SCPMMS::scpmms_toAscii(out, capacity, text);
    return true;
}

int32_t convertThroughExpression(KVariant& out, const KVariant& value, const Expression::IExpression* expression,
                                 const Expression::PrmAttribute& attribute, uint16_t textOption, uint32_t maxChars) {
    if (expression == nullptr) {
        out = value;
        return 0;
    }
    if (isStringValue(value)) {
        char text[256] = {};
        // The size counts the terminating zero and is held to the local buffer: maxChars 32 gives
        // 33, and 300 gives 256.
        const uint32_t size = maxChars + 1 < sizeof text ? maxChars + 1 : (uint32_t)sizeof text;
        uint32_t length = 0;
        if (expression->toText(text, length, size, value, attribute, textOption) < 0) return kScpInvalid;
        (void)out.setString(text, (unsigned)strnlen(text, size - 1));
        return 0;
    }
    const kerr_t r = expression->rounding(out, value, attribute, Expression::FINENESS_FINE);
    // A failure whose low 16 bits are 5 does not refuse the value: it goes on unrounded.
    if (r < 0 && (r & 0xFFFF) != 5) return kScpInvalid;
    if (r < 0) out = value;
    return 0;
}

void setFixedAttrib(SCP::ScpAddressAttrib& attrib, int32_t xnum, int32_t ynum, int32_t min, int32_t max,
                    const KVariant& defaultValue, SCP::ScpAddressAttrib::Type type,
                    SCP::ScpAddressAttrib::Access access) {
    attrib.xnum = xnum;
    attrib.ynum = ynum;
    attrib.min = min;
    attrib.max = max;
    attrib.defaultValue = defaultValue;
    attrib.unit = "";
    attrib.type = type;
    attrib.uiType = SCP::ScpAddressAttrib::UI_ANY;
    attrib.access = access;
    attrib.scaling = 1;
}

// A negative count becomes 0, as a plain cast would make it huge: -1 and 8 add up to 8 in
// mixBusNum.
static uint32_t scpChCountOf(int n) { return n > 0 ? (uint32_t)n : 0u; }

uint32_t mixBusNum() { return scpChCountOf(OrvaneChInfo::getAUXChNum(false)) + scpChCountOf(OrvaneChInfo::getAUXExtChNum(false)); }
uint32_t auxNum() { return scpChCountOf(OrvaneChInfo::getAUXChNum(false)); }
uint32_t matrixNum() { return scpChCountOf(OrvaneChInfo::getMatrixChNum(false)); }
uint32_t inputAllNum() { return scpChCountOf(OrvaneChInfo::getInputAllChNum(false)); }
uint32_t fxBusNum() { return scpChCountOf(OrvaneChInfo::getFXBusChNum(false)); }
uint32_t fxRtnNum() { return scpChCountOf(OrvaneChInfo::getFXRtnChNum(false)); }

}  // namespace scpshared
}  // namespace ORVANE
