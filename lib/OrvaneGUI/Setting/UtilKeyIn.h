// The key-in sources of the older family's gate, compressor and ducker: the
// list of sources a channel's dynamics can be keyed from, conversions
// between a stored key-in source value and a position in that list, the
// name of a stored value and the address of a channel's key-in source.
//
// A stored value: bits 31..24 the source kind (0 the channel itself, 1
// another channel), 23..16 the tap (4 before EQ, 5 after), 15..8 unused,
// 7..0 the 0-based source number. Reading and writing follow one rule per
// list, so every written position reads back. Any thread may call it.
#ifndef ORVANEGUI_SETTING_UTILKEYIN_H
#define ORVANEGUI_SETTING_UTILKEYIN_H

#include <QString>
#include <QStringList>

#include "OrvaneCore/OrvaneChInfo.h"

namespace ORVANE {

enum E_DYNA_TYPE : int { DYNA_TYPE_GATE = 0, DYNA_TYPE_COMP = 1, DYNA_TYPE_DUCKER = 2 };

enum E_DYNA_CH_TYPE : int {
    DYNA_CH_NONE = 0,
    DYNA_CH_INPUT_1_16 = 1,
    DYNA_CH_INPUT_17_32 = 2,
    DYNA_CH_STIN = 3,
    DYNA_CH_GROUP = 4,
    DYNA_CH_AUX_1_8 = 5,
    DYNA_CH_AUX_9_20 = 6,
    DYNA_CH_STEREO = 7,
    DYNA_CH_MONITOR = 8,
};

class UtilKeyIn {
public:
    UtilKeyIn() {}
    ~UtilKeyIn() {}

    static E_DYNA_CH_TYPE GetDynaChType(const OrvaneChInfo& ch);
    // The channel's list of names, or null for a channel without one.
    static const QStringList* GetKeyInSourceStr(const OrvaneChInfo& ch);
    static int GetKeyInSourceNum(const OrvaneChInfo& ch);
    static int GetKeyInSourceNum(E_DYNA_CH_TYPE type);

    // List positions, -1 for a value no position stands for. A read may
    // give a position past the list's end (its name is then empty).
    static int GetKeyInSourceToIndex(const OrvaneChInfo& ch, uint32_t value);
    static int InputChKeyInSourceToIndex(E_DYNA_CH_TYPE type, uint32_t value);
    static int OutputChKeyInSourceToIndex(E_DYNA_CH_TYPE type, uint32_t value);

    // The values stored for a position; 0x50000 (the channel itself after
    // its EQ) for a position outside the list or a channel without one.
    static uint32_t GetIndexToKeyInSource(const OrvaneChInfo& ch, int index);
    static uint32_t InputChIndexToKeyInSource(E_DYNA_CH_TYPE type, int index);
    static uint32_t OutputChIndexToKeyInSource(E_DYNA_CH_TYPE type, int index);

    // Display names, empty where the value names no entry.
    static QString GetKeyInSourceToStr(const OrvaneChInfo& ch, uint32_t value);
    static QString InputChKeyInSourceToStr(E_DYNA_CH_TYPE type, uint32_t value);
    static QString OutputChKeyInSourceToStr(E_DYNA_CH_TYPE type, uint32_t value);

    // The key-in source parameter of dynamics kind `dyna` of the channel,
    // empty where that channel has none.
    static QString GetKeyInSourceAddress(E_DYNA_TYPE dyna, const OrvaneChInfo& ch);
};

}  // namespace ORVANE

#endif
