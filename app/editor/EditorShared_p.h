// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef APP_EDITOR_EDITORSHARED_P_H
#define APP_EDITOR_EDITORSHARED_P_H

#include "klib/klib_status.h"

namespace ORVANE {

constexpr kerr_t kFail = (kerr_t)0x80000000;

// Label and button text alignment: centred both ways.
constexpr unsigned int kAlignCentre = 132;

const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kTargetBus[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";

}  // namespace ORVANE

#endif
