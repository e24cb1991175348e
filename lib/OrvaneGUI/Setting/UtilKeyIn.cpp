/*
 * Converts between packed key-in source values, positions in a per-type list of names, and the
 * names themselves. A channel is first reduced to a dynamics type, which selects both the list and
 * the rule that ties source numbers to positions. Names are found by converting the value to a
 * position and then indexing the list. The lists are built once and only read afterwards, and the
 * list order and the index arithmetic must be changed together.
 */
#include "OrvaneGUI/Setting/UtilKeyIn.h"

#include <vector>

namespace ORVANE {

namespace {

const uint32_t kKeyInSelfPreEq = 0x40000u;
const uint32_t kKeyInSelfPostEq = 0x50000u;
const uint32_t kKeyInKindOther = 1u;
const uint32_t kKeyInTapPostEq = 5u;

// For example, 0x01050003 splits into kind 1, tap 5 and number 3.
uint32_t keyInKind(uint32_t v) { return v >> 24; }
uint32_t keyInTap(uint32_t v) { return (v >> 16) & 0xFFu; }
uint32_t keyInNumber(uint32_t v) { return v & 0xFFu; }
uint32_t keyInOther(uint32_t number) { return kKeyInKindOther << 24 | kKeyInTapPostEq << 16 | (number & 0xFFu); }

// The two self entries take positions 0 and 1, which is why the conversions below shift other
// sources by 2.
QStringList keyInSelfAnd(const QStringList& others) {
    return QStringList{QStringLiteral("SELF PRE EQ"), QStringLiteral("SELF POST EQ")} + others;
}

// "<prefix><n> POST EQ" for n from `first` to `last`; padded, single digits
// take the width of two.
QStringList keyInNumbered(const char* prefix, int first, int last, bool padded) {
    QStringList out;
    for (int n = first; n <= last; ++n)
        out << QString::fromLatin1(prefix) + QString::number(n) + (padded && n < 10 ? QStringLiteral(" ") : QString()) +
                   QStringLiteral(" POST EQ");
    return out;
}

// Left and right alternate, so source number 2 is GROUP2L, at position 4 once the self entries are
// in front.
QStringList keyInGroups() {
    QStringList out;
    for (int n = 1; n <= 8; ++n)
        for (const char* side : {"L", "R"}) out << QStringLiteral("GROUP%1%2 POST EQ").arg(n).arg(QLatin1String(side));
    return out;
}

// No self entries here: CH1 to CH40 take positions 0 to 39 and AUX8 takes position 40, each equal
// to its source number.
QStringList keyInStereoInputs() {
    QStringList out;
    for (int n = 1; n <= 40; ++n) out << QStringLiteral("CH%1").arg(n);
    return out << QStringLiteral("AUX8");
}

// By type; types 0 and 8 have none.
const std::vector<QStringList>& keyInLists() {
    // The order must follow E_DYNA_CH_TYPE, because keyInList uses the type as the index. The
    // empty lists hold the places of types 0 and 8.
    static const std::vector<QStringList> lists = {
        QStringList(),
        keyInSelfAnd(keyInNumbered("CH", 1, 16, true)),
        keyInSelfAnd(keyInNumbered("CH", 17, 32, true)),
        keyInStereoInputs(),
        keyInSelfAnd(keyInGroups()),
        keyInSelfAnd(keyInNumbered("AUX", 1, 8, false)),
        keyInSelfAnd(keyInNumbered("AUX", 9, 20, true)),
        keyInSelfAnd(keyInNumbered("AUX", 1, 8, false) +
                     QStringList{QStringLiteral("STEREO L"), QStringLiteral("STEREO R"), QStringLiteral("SUB")}),
        QStringList(),
    };
    return lists;
}

const QStringList* keyInList(E_DYNA_CH_TYPE type) {
    if (type <= DYNA_CH_NONE || type >= DYNA_CH_MONITOR) return nullptr;
    return &keyInLists()[(size_t)type];
}

int keyInSelfIndex(uint32_t value) {
    // Only source number 0 can mean the channel itself. Tap 4 gives position 0 and tap 5 position
    // 1.
    if (keyInNumber(value) != 0) return -1;
    return keyInTap(value) == 4 ? 0 : keyInTap(value) == 5 ? 1 : -1;
}

// Output types, the monitor (8) included: only a channel gives it.
int keyInOutputIndex(E_DYNA_CH_TYPE type, uint32_t value) {
    if (type < DYNA_CH_GROUP || type > DYNA_CH_MONITOR) return -1;
    if (keyInKind(value) == 0) return keyInSelfIndex(value);
    // Numbers up to 15 are accepted whatever the list's length, so the result can lie past its
    // end: for AUX 1-8, number 15 gives 17 in a list of 10.
    if (keyInKind(value) != kKeyInKindOther || keyInTap(value) != kKeyInTapPostEq || keyInNumber(value) > 15) return -1;
    // The monitor has no self entries to skip, so its number is used unshifted.
    return type == DYNA_CH_MONITOR ? (int)keyInNumber(value) : (int)keyInNumber(value) + 2;
}

QString keyInName(E_DYNA_CH_TYPE type, int index) {
    const QStringList* list = keyInList(type);
    // The bounds check turns -1 and positions past the end into an empty name.
    return list != nullptr && index >= 0 && index < list->size() ? list->at(index) : QString();
}

}  // namespace

// No category maps to DYNA_CH_GROUP, so the group list is reached only through the methods that
// take a type.
E_DYNA_CH_TYPE UtilKeyIn::GetDynaChType(const OrvaneChInfo& ch) {
    switch (ch.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT:
            if (ch.getId() >= 0 && ch.getId() <= 15) return DYNA_CH_INPUT_1_16;
            if (ch.getId() >= 16 && ch.getId() <= 31) return DYNA_CH_INPUT_17_32;
            return DYNA_CH_NONE;
        case OrvaneChInfo::CH_CAT_STIN: return DYNA_CH_STIN;
        case OrvaneChInfo::CH_CAT_AUX: return DYNA_CH_AUX_1_8;
        case OrvaneChInfo::CH_CAT_AUX_EXT: return DYNA_CH_AUX_9_20;
        case OrvaneChInfo::CH_CAT_SUB:
        case OrvaneChInfo::CH_CAT_STEREO: return DYNA_CH_STEREO;
        case OrvaneChInfo::CH_CAT_MONITOR: return DYNA_CH_MONITOR;
        default: return DYNA_CH_NONE;
    }
}

const QStringList* UtilKeyIn::GetKeyInSourceStr(const OrvaneChInfo& ch) { return keyInList(GetDynaChType(ch)); }

int UtilKeyIn::GetKeyInSourceNum(const OrvaneChInfo& ch) { return GetKeyInSourceNum(GetDynaChType(ch)); }

int UtilKeyIn::GetKeyInSourceNum(E_DYNA_CH_TYPE type) {
    const QStringList* list = keyInList(type);
    return list != nullptr ? list->size() : 0;
}

int UtilKeyIn::GetKeyInSourceToIndex(const OrvaneChInfo& ch, uint32_t value) {
    const E_DYNA_CH_TYPE type = GetDynaChType(ch);
    if (type >= DYNA_CH_INPUT_1_16 && type <= DYNA_CH_STIN) return InputChKeyInSourceToIndex(type, value);
    // DYNA_CH_NONE also arrives here and is refused with -1, as it lies below the output types.
    return keyInOutputIndex(type, value);
}

int UtilKeyIn::InputChKeyInSourceToIndex(E_DYNA_CH_TYPE type, uint32_t value) {
    if (type < DYNA_CH_INPUT_1_16 || type > DYNA_CH_STIN) return -1;
    // The stereo inputs' list names other channels only: position p is
    // source number p.
    if (type == DYNA_CH_STIN) {
        if (keyInKind(value) != kKeyInKindOther || keyInTap(value) != kKeyInTapPostEq) return -1;
        const int p = (int)keyInNumber(value);
        return p < GetKeyInSourceNum(type) ? p : -1;
    }
    if (keyInKind(value) == 0) return keyInSelfIndex(value);
    if (keyInKind(value) != kKeyInKindOther || keyInTap(value) != kKeyInTapPostEq) return -1;
    const int n = (int)keyInNumber(value);
    // CH17 has source number 16 and sits at position 2, hence n - 14. In the first list number 3
    // gives position 5, "CH4 POST EQ".
    const int p = type == DYNA_CH_INPUT_17_32 ? n - 14 : n + 2;
    // The lower bound matters for the second list: numbers 14 and 15 would otherwise land on the
    // two self entries.
    return p >= 2 && p < GetKeyInSourceNum(type) ? p : -1;
}

int UtilKeyIn::OutputChKeyInSourceToIndex(E_DYNA_CH_TYPE type, uint32_t value) {
    // Unlike GetKeyInSourceToIndex, this refuses the monitor type.
    if (type < DYNA_CH_GROUP || type > DYNA_CH_STEREO) return -1;
    return keyInOutputIndex(type, value);
}

uint32_t UtilKeyIn::GetIndexToKeyInSource(const OrvaneChInfo& ch, int index) {
    const E_DYNA_CH_TYPE type = GetDynaChType(ch);
    if (type >= DYNA_CH_INPUT_1_16 && type <= DYNA_CH_STIN) return InputChIndexToKeyInSource(type, index);
    // Types NONE and MONITOR end up here too and get the self post-EQ value, being outside the
    // range that method accepts.
    return OutputChIndexToKeyInSource(type, index);
}

uint32_t UtilKeyIn::InputChIndexToKeyInSource(E_DYNA_CH_TYPE type, int index) {
    if (type < DYNA_CH_INPUT_1_16 || type > DYNA_CH_STIN || index < 0 || index >= GetKeyInSourceNum(type))
        return kKeyInSelfPostEq;
    if (type == DYNA_CH_STIN) return keyInOther((uint32_t)index);
    if (index == 0) return kKeyInSelfPreEq;
    if (index == 1) return kKeyInSelfPostEq;
    // Undoes the shifts of InputChKeyInSourceToIndex: position 2 gives number 16 in the second
    // list and 0 in the first.
    return keyInOther((uint32_t)(type == DYNA_CH_INPUT_17_32 ? index + 14 : index - 2));
}

uint32_t UtilKeyIn::OutputChIndexToKeyInSource(E_DYNA_CH_TYPE type, int index) {
    if (type < DYNA_CH_GROUP || type > DYNA_CH_STEREO || index < 0 || index >= GetKeyInSourceNum(type))
        return kKeyInSelfPostEq;
    if (index == 0) return kKeyInSelfPreEq;
    if (index == 1) return kKeyInSelfPostEq;
    // Written with the kind the reading accepts.
    return keyInOther((uint32_t)index - 2);
}

QString UtilKeyIn::GetKeyInSourceToStr(const OrvaneChInfo& ch, uint32_t value) {
    const E_DYNA_CH_TYPE type = GetDynaChType(ch);
    // The same type drives both steps, so the position is looked up in the list it was computed
    // for. The monitor has no list, so its name is always empty.
    return keyInName(type, GetKeyInSourceToIndex(ch, value));
}

QString UtilKeyIn::InputChKeyInSourceToStr(E_DYNA_CH_TYPE type, uint32_t value) {
    return keyInName(type, InputChKeyInSourceToIndex(type, value));
}

QString UtilKeyIn::OutputChKeyInSourceToStr(E_DYNA_CH_TYPE type, uint32_t value) {
    return keyInName(type, OutputChKeyInSourceToIndex(type, value));
}

// Only the combinations in the table have an address; a gate, for instance, exists for input
// channels alone.
QString UtilKeyIn::GetKeyInSourceAddress(E_DYNA_TYPE dyna, const OrvaneChInfo& ch) {
    const struct {
        E_DYNA_TYPE dyna;
        int category;
        const char* templ;
        const char* channel;
    } kKeyInAddresses[] = {
        {DYNA_TYPE_GATE, OrvaneChInfo::CH_CAT_INPUT, "#SEL/Gate:0/Bank:0/KeyIn_KR:0/Source:0", "/Mixing/InputChannel:%1"},
        {DYNA_TYPE_COMP, OrvaneChInfo::CH_CAT_INPUT, "#SEL/Comp:0/Bank:0/KeyIn_KR:0/Source:0", "/Mixing/InputChannel:%1"},
        {DYNA_TYPE_COMP, OrvaneChInfo::CH_CAT_AUX, "#SEL/Comp:0/Bank:0/KeyIn_KR:0/Source:0", "/Mixing/Mix:%1"},
        {DYNA_TYPE_COMP, OrvaneChInfo::CH_CAT_AUX_EXT, "#SEL/Comp:0/Bank:0/KeyIn_KR:0/Source:0", "/Mixing/StMix:%1"},
        {DYNA_TYPE_COMP, OrvaneChInfo::CH_CAT_STEREO, "#SEL/Comp:0/Bank:0/KeyIn_KR:0/Source:0", "/Mixing/Stereo:%1"},
        {DYNA_TYPE_DUCKER, OrvaneChInfo::CH_CAT_STIN, "#SEL/Ducker:0/KeyIn_KR:0/Source:0", "/Mixing/StInChannel:%1"},
    };
    for (const auto& a : kKeyInAddresses) {
        if (a.dyna != dyna || a.category != ch.getCategory()) continue;
        // The channel path, filled with the 0-based id, replaces "#SEL": a gate on input id 4
        // gives "/Mixing/InputChannel:4/Gate:0/Bank:0/KeyIn_KR:0/Source:0".
        return QString::fromLatin1(a.templ)
            .replace(QStringLiteral("#SEL"), QString::fromLatin1(a.channel).arg(ch.getId()), Qt::CaseSensitive);
    }
    return QString();
}

}  // namespace ORVANE
