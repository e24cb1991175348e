/*
 * Bounds-checks and searches one vocabulary's nested tables, from function to first to second
 * parameter. Each check runs the one for the level above first, so no table is indexed with an
 * unchecked position. Failed lookups give -1, null or an invalid KVariant.
 */
#include "OrvaneGUI/Setting/Util_changeEventCore.h"

namespace ORVANE {
namespace ChangeEventTables {

bool checkFunc(const Tables& t, int f) { return f >= 0 && f < t.funcCount; }

bool checkParam1(const Tables& t, int f, int p1) {
    return checkFunc(t, f) && p1 >= 0 && p1 < t.param1[f].count;
}

TitleListFunc param2Title(const Tables& t, int f, int p1) {
    return checkParam1(t, f, p1) ? t.param2[f][p1].titleFunc : nullptr;
}

bool checkParam2(const Tables& t, int f, int p1, int p2) {
    // A row without a title function accepts no position, whatever its count.
    return p2 >= 0 && param2Title(t, f, p1) != nullptr && p2 < t.param2[f][p1].count;
}

KVariant valueParam2(const Tables& t, int f, int p1, int p2) {
    if (!checkParam2(t, f, p1, p2) || t.param2[f][p1].items == nullptr) return KVariant();
    return t.param2[f][p1].items[p2].value;
}

int funcIndex(const Tables& t, const KVariant& value) {
    for (int i = 0; i < t.funcCount; ++i)
        if (t.funcs[i].value == value) return i;
    return -1;
}

int param1Index(const Tables& t, int f, const KVariant& value) {
    if (!checkFunc(t, f)) return -1;
    for (int i = 0; i < t.param1[f].count; ++i)
        if (t.param1[f].items[i].value == value) return i;
    return -1;
}

int param2Index(const Tables& t, int f, int p1, const KVariant& value) {
    if (!checkParam1(t, f, p1)) return -1;
    const Param2Info& r = t.param2[f][p1];
    // lookupOff blocks only this way back from value to position; valueParam2 still returns the
    // row's values.
    if (r.lookupOff || r.items == nullptr) return -1;
    for (int i = 0; i < r.count; ++i)
        if (r.items[i].value == value) return i;
    return -1;
}

void fillTitles(QStringList& list, const ItemInfo* items, int count) {
    list.clear();
    if (items == nullptr) return;
    for (int i = 0; i < count; ++i) {
        const QString& title = items[i].title;
        // Titles are cut at the first embedded null character.
        const int nul = title.indexOf(QChar(0));
        list.append(nul < 0 ? title : title.left(nul));
    }
}

}  // namespace ChangeEventTables
}  // namespace ORVANE
