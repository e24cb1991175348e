// Definitions that several sources of the module share: one definition
// here, so that the sources can also be compiled together.
#ifndef ___ORVANEGUISHARED_P_H
#define ___ORVANEGUISHARED_P_H

#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_status.h"

namespace ORVANE {

const kerr_t kFail = (kerr_t)0x80000000;

// Label and button text alignment: centred both ways.
const unsigned int kCentred = 0x84;

// Field numbers of the parameter store.
const unsigned int kStaticSetupField = 4;
const unsigned int kConsoleSetupField = 15;
const unsigned int kConsoleStatusField = 17;

// The console setup's selected channel.
const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

// This program runs for one of the consoles of the family (or none chosen).
inline bool isConsoleProduct() {
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    return type == 0 || type == 5 || type == 6;
}

inline bool isEditor() { return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR; }

}  // namespace ORVANE

#endif
