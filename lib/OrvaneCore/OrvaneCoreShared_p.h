// Codes, field numbers and helpers that several sources of the module share:
// one definition here, so that the sources can also be compiled together.
#ifndef ORVANECORE_ORVANECORESHARED_P_H
#define ORVANECORE_ORVANECORESHARED_P_H

#include <string>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/AbstractMessage.h"
#include "klib/klib_status.h"

namespace ORVANE {

const kerr_t kFail = (kerr_t)0x80000000;

// The model's fields by number.
constexpr unsigned int kMixing = 0;
constexpr unsigned int kStaticSetup = 4;
constexpr unsigned int kStatus = 7;
constexpr unsigned int kConsoleSetup = 15;
constexpr unsigned int kConsoleStatus = 17;

// Nesting levels of a model address.
const unsigned int kLevels = 5;
// Far above any field's parameter count: a broken change record cannot turn
// the change walk into an endless loop.
const unsigned int kDrainMax = 1u << 22;

// The text of a value this platform does not know.
const std::string kUnknown = "??";

inline unsigned int productType() { return (unsigned int)OrvaneProductInfo::getInstance()->productType(); }
inline bool isThisPlatform(int type) { return type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8; }

// A command message by name, as the device control thread takes it.
inline TMS::AbstractMessage command(const char* name) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", name);
    return m;
}

}  // namespace ORVANE

#endif
