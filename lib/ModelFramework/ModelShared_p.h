// Result codes and helpers that several sources of the module share: one
// definition here, so that the sources can also be compiled together.
#ifndef MODELFRAMEWORK_MODELSHARED_P_H
#define MODELFRAMEWORK_MODELSHARED_P_H

namespace ModelFramework {

constexpr unsigned int kArg = 0x80000002;
constexpr unsigned int kCapacity = 0x80000005;
constexpr unsigned int kNoMemory = 0x8000000a;
constexpr unsigned int kNull = 0x8000000b;
constexpr unsigned int kEmpty = 0x8000000c;

// Writes a result code where the caller asked for one.
inline void put(unsigned int* result, unsigned int code) {
    if (result != nullptr) *result = code;
}

}  // namespace ModelFramework

#endif
