// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef APP_EDITOR_EDITORSHARED_P_H
#define APP_EDITOR_EDITORSHARED_P_H

#include "klib/klib_status.h"

namespace ORVANE {

constexpr kerr_t kFail = (kerr_t)0x80000000;

// The parameter store's console setup field.
constexpr unsigned int kConsoleSetupField = 15;
// The strips at a bank's end that always show the master section.
constexpr unsigned int kMasterSectionStrips = 8;

// Label and button text alignment: centred both ways.
constexpr unsigned int kAlignCentre = 132;

const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kTargetBus[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";

}  // namespace ORVANE

#endif
