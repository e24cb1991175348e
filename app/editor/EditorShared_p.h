// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef APP_EDITOR_EDITORSHARED_P_H
#define APP_EDITOR_EDITORSHARED_P_H

#include "klib/klib_status.h"

namespace ORVANE {

constexpr kerr_t kFail = (kerr_t)0x80000000;

}  // namespace ORVANE

#endif
