// Status codes and helpers that several sources of the module share; one
// definition here, so that the sources can be compiled together.
#ifndef TMS_TMSSHARED_P_H
#define TMS_TMSSHARED_P_H

#include <mutex>

#include "klib/klib_status.h"

namespace TMS {

constexpr kerr_t kFail = (kerr_t)0x80000000;
constexpr kerr_t kBadArg = (kerr_t)0x80000002;
constexpr kerr_t kMutex = (kerr_t)0x80000004;  // the module's mutex is invalid or cannot be taken
// A thread did not get to the status in time (left running by a release).
constexpr kerr_t kTimeout = (kerr_t)0x8000000C;
// The KVariant limit of a text item: longer texts are stored as "ERROR:".
constexpr unsigned int kTextLimit = 1024;
// A thread that takes longer than this to answer is reported.
constexpr unsigned int kComplainMs = 2000;

inline const char* orNull(const char* name) { return name != nullptr ? name : "(null)"; }

// Guards every root's children left behind and each such child's link to
// its root, for the whole process (never destroyed): a child may be freed,
// and a root destroyed, on any thread, while the other is being looked at.
// Recursive: a root's walk asks children that may be roots themselves.
std::recursive_mutex& leftBehindLock();

}  // namespace TMS

#endif
