// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef ___ORVANEMMSSHARED_P_H
#define ___ORVANEMMSSHARED_P_H

#include <stdint.h>

namespace ORVANE {

// Nesting levels of a model address.
constexpr unsigned int kMaxLevels = 5;
// A level of minus infinity as the store holds it, and as a level reads it.
constexpr int32_t kMinusInfinity = -32768;
constexpr int32_t kMinusInfinityAsLevel = -14400;

}  // namespace ORVANE

#endif
