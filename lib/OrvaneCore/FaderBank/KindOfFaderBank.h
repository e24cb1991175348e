// The kinds of fader bank; also what "/ConsoleSetup/FaderBank/SelectedBank"
// holds for the active bank.
#ifndef ORVANECORE_FADERBANK_KINDOFFADERBANK_H
#define ORVANECORE_FADERBANK_KINDOFFADERBANK_H

#include <stdint.h>

namespace FaderBank {

enum KindOfFaderBank : int32_t {
    FADERBANK_INPUT1 = 0,
    FADERBANK_INPUT2 = 1,
    FADERBANK_STIN = 2,
    FADERBANK_OUTPUT = 3,
    FADERBANK_CUSTOM = 4,
    FADERBANK_CUSTOM2 = 5,
    FADERBANK_REMOTE = 6,
    FADERBANK_GROUP = 7,
};

}  // namespace FaderBank

#endif
