#ifndef ___ORVANE_MODULETYPE_H
#define ___ORVANE_MODULETYPE_H

namespace ORVANE {

// The processing blocks of a channel. A number names one selected-channel
// screen and one slot of a channel bar; where the two lists give one number
// two names (the channel view is the bar's name plate, the first effect slots
// are the bar's effect, effect 1, effect 2 and insert effect), both are kept.
// The bar's own entries from 23 on are layout only (member list, spacers).
enum ModuleType : unsigned int {
    MODULE_INPUT = 0,
    MODULE_MEMBER = 1,
    MODULE_SEND_FROM = 2,
    MODULE_EQ = 3,
    MODULE_GEQ = 4,
    MODULE_GATE = 6,
    MODULE_COMP = 7,
    MODULE_FX_3 = 8,
    MODULE_FX = 8,
    MODULE_FX_0 = 9,
    MODULE_FX1 = 9,
    MODULE_FX_1 = 10,
    MODULE_FX2 = 10,
    MODULE_FX_2 = 11,
    MODULE_INS_FX = 11,
    MODULE_TO_AUX = 12,
    MODULE_AUX = 12,
    MODULE_LEVELER = 13,
    MODULE_DUCKER = 14,
    MODULE_OUTPUT = 15,
    MODULE_ASSIGN = 16,
    MODULE_CH_VIEW = 17,
    MODULE_NAME_PLATE = 17,
    MODULE_DELAY = 18,
    MODULE_AUTOMIXER = 19,
    MODULE_FADER = 20,
    MODULE_LIBRARY = 21,
    MODULE_INSERT = 22,
    MODULE_MEMBER_LIST = 23,
    MODULE_SPACER_62 = 24,
    MODULE_SPACER_140 = 25,
    MODULE_SPACER_78 = 26,
    MODULE_SPACER_248 = 27,
    MODULE_NONE = 0x7FFFFFFF,
};

}  // namespace ORVANE

#endif
