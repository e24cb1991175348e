// What the SCP mapping objects share: their result codes, the store write
// and read every adaptor makes, and the channel counts of the running
// product.
#ifndef ORVANESCP_ORVANESCPSHARED_P_H
#define ORVANESCP_ORVANESCPSHARED_P_H

#include <stdint.h>

#include "Expression/IExpression.h"
#include "SCP/ScpAttrib.h"
#include "SCP/ScpText.h"
#include "SCP/ScpTypes.h"
#include "SCPMMS/scpmms_ParameterAdaptor.h"
#include "klib/KVariant.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {
namespace scpshared {

constexpr int32_t kScpInternal = SCP::SCP_E_INTERNAL;
constexpr int32_t kScpUnsupported = SCP::SCP_E_UNSUPPORTED_COMMAND;
constexpr int32_t kScpInvalid = SCP::SCP_E_INVALID_ARGUMENT;
constexpr int32_t kScpAccessDenied = SCP::SCP_E_ACCESS_DENIED;
constexpr int32_t kScpReadOnly = SCP::SCP_E_READ_ONLY;
// The store's flag for a value it adjusted on the way in.
constexpr kerr_t kScpStoreAdjusted = 0x200;
// Texts through an expression and texts taken from a client.
constexpr uint32_t kScpExprTextChars = 32;
constexpr uint32_t kScpAsciiTextChars = 31;

inline bool addressComplete(const SCPMMS::MMSAddrInfo& a) {
    return a.fastAddress != nullptr && a.indexVector != nullptr && a.levels != 0;
}

// Value kinds as KVariant numbers them.
enum ScpValueKind : int { SCP_KIND_INT32 = 0, SCP_KIND_UINT32 = 1, SCP_KIND_STRING = 2 };
inline bool isStringValue(const KVariant& v) { return v.getType() == SCP_KIND_STRING; }
inline bool isIntegerValue(const KVariant& v) {
    return v.getType() == SCP_KIND_INT32 || v.getType() == SCP_KIND_UINT32;
}

// The facade's write with the flags of every SCP write; its own status.
kerr_t storeWriteRaw(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& a, uint8_t factor,
                     const KVariant& value);
// InternalError when refused, else 1 for a value the store adjusted, 0.
int32_t storeWrite(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& a, uint8_t factor,
                   const KVariant& value);
// 0 or InternalError.
int32_t storeRead(KVariant& value, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& a);
// A string value as the text; any other kind InternalError.
int32_t textOfValue(SCP::ScpString& text, const KVariant& value);
// A client's text as ASCII (at most maxChars, else false).
bool asciiOfText(char* out, uint32_t capacity, uint32_t maxChars, const SCP::ScpString& text);
// A value through an expression before it is stored, as the label-name,
// link and mute-group-name writes do: a string through toText (option, at
// most maxChars), any other value rounded finely. InvalidArgument on failure.
int32_t convertThroughExpression(KVariant& out, const KVariant& value, const Expression::IExpression* expression,
                                 const Expression::PrmAttribute& attribute, uint16_t textOption, uint32_t maxChars);
// The fields every fixed attribute sets.
void setFixedAttrib(SCP::ScpAddressAttrib& attrib, int32_t xnum, int32_t ynum, int32_t min, int32_t max,
                    const KVariant& defaultValue, SCP::ScpAddressAttrib::Type type,
                    SCP::ScpAddressAttrib::Access access);

// Channel counts of the running product (never halved).
uint32_t mixBusNum();  // AUX + AUX extension
uint32_t auxNum();
uint32_t matrixNum();
uint32_t inputAllNum();
uint32_t fxBusNum();
uint32_t fxRtnNum();

}  // namespace scpshared
}  // namespace ORVANE

#endif
