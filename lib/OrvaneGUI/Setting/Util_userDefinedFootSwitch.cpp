/*
 * Serves the foot switch's assignment choices, borrowing most of them from the key vocabulary.
 * kUdFootAsKey translates a foot switch function into a key function; udFootRow() and param2Info()
 * use it to reach the keys' tables, and answer from local tables where it holds -1. The checks,
 * titles, stored texts and reverse lookups all go through those two helpers. Channel choices
 * therefore exist only while Util_userDefinedKey::initialize() has filled the key tables, and they
 * vanish with its deleteItemInfo().
 */
#include "OrvaneGUI/Setting/Util_userDefinedFootSwitch.h"

#include "OrvaneGUI/Setting/UserDefinedTables_p.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"

namespace ORVANE {

namespace {

// The position in this table is the function index. kUdFootAsKey and the case numbers in
// udFootRow() count the same rows, so inserting a row means shifting those too.
const TitleItem kUdFootFunctions[Util_userDefinedFootSwitch::FUNCTION_COUNT] = {
    {"", "No Assign"},     {"AUTOMIXER", "Automixer"},
    {"BRIGHTNESS", "Brightness"}, {"CH ON", "CH ON"},
    {"CH SELECT", "CH Select"},   {"CLEAR CUE", "Clear CUE"},
    {"CUE", "CUE"},               {"EFFECT", "Effect"},
    {"EQ", "EQ"},                 {"HELP", "Help"},
    {"METER", "Meter"},           {"MONITOR", "Monitor"},
    {"MUTE MASTER", "Mute Group Control"}, {"OSCILLATOR", "Oscillator"},
    {"PAGE CHANGE", "Page Change"},        {"RECORDER", "Recorder"},
    {"SCENE", "Scene"},                    {"TAP TEMPO", "Tap Tempo"},
};

// The key function whose choices a row shares, or -1 for the foot switch's own.
const int kUdFootAsKey[Util_userDefinedFootSwitch::FUNCTION_COUNT] = {-1, 1,  2, 3,  4,  -1, 5,  6,  7,
                                                                      -1, 9,  10, -1, 12, -1, 14, 15, -1};

const TitleItem kUdFootEmpty[1] = {{"", ""}};
const TitleItem kUdFootClearCue[] = {{"CLEAR CUE", "Clear CUE"}};
// The first two stored texts are "INPUT" and "FX" where the keys store "GROUP 1" and "GROUP 2", so
// this function cannot share the keys' row.
const TitleItem kUdFootMute[] = {{"INPUT", "MUTE 1 (INPUT)"}, {"FX", "MUTE 2 (FX)"},   {"GROUP 3", "MUTE GROUP 3"},
                                 {"GROUP 4", "MUTE GROUP 4"}, {"GROUP 5", "MUTE GROUP 5"}, {"GROUP 6", "MUTE GROUP 6"}};
// The keys' list has a fourth choice, "CLOSE POPUP", that is not offered here.
const TitleItem kUdFootPage[] = {{"BOOKMARK", "Bookmark"}, {"BOOKMARK SEL", "Bookmark \"SEL\""}, {"MENU", "Menu"}};

bool udFootInRange(int f) { return f >= 0 && f < Util_userDefinedFootSwitch::FUNCTION_COUNT; }

// The row's parameter-1 choices; a shared row reads the keys' row as it is now.
ParamFuncInfo udFootRow(int f) {
    // Replaces the title function of a shared row. The keys' own one would take the foot switch
    // index for a key index and list the wrong row.
    const TitleListFunc text = &Util_userDefinedFootSwitch::getTitleParam1Text;
    // For example, function 6 (CUE) maps to key function 5, because CLEAR CUE sits before it only
    // in this table. The caller must have checked the range of f.
    if (kUdFootAsKey[f] >= 0) {
        const ParamFuncInfo& key = ud::keyParam1Table()[size_t(kUdFootAsKey[f])];
        // Copies the count and the pointer but not the items, so the result should not be kept
        // across a rebuild of the key lists.
        return ParamFuncInfo{text, key.count, key.items, false};
    }
    switch (f) {
    case 5: return ParamFuncInfo{text, 1, kUdFootClearCue, false};
    case 9:
    case 17: return ParamFuncInfo{&Util_userDefinedFootSwitch::getTitleParam1Empty, 1, kUdFootEmpty, false};
    case 12: return ParamFuncInfo{text, 6, kUdFootMute, false};
    case 14: return ParamFuncInfo{text, 3, kUdFootPage, false};
    default: return ParamFuncInfo{text, 1, kUdFootEmpty, false};
    }
}

}  // namespace

// Finds the parameter-2 list for a pair of indices, or null when either is out of range. For
// shared functions param1 passes through unchanged, since both vocabularies then use the same
// parameter-1 row.
const ParamFuncInfo* Util_userDefinedFootSwitch::param2Info(int function, int param1) {
    if (!udFootInRange(function) || param1 < 0 || param1 >= udFootRow(function).count) return nullptr;
    if (kUdFootAsKey[function] >= 0) return Util_userDefinedKey::param2Info(kUdFootAsKey[function], param1);
    // One record with a single blank choice serves every function that has no key counterpart, so
    // index 0 is a valid parameter 2 for them.
    static const ParamFuncInfo empty{&Util_userDefinedKey::getTitleParam2Empty, 1, kUdFootEmpty, false};
    return &empty;
}

const QStringList& Util_userDefinedFootSwitch::getTitleFunc() {
    static QStringList list;
    list.clear();
    for (const TitleItem& row : kUdFootFunctions) list.append(ud::itemTitle(row));
    return list;
}

TitleListFunc Util_userDefinedFootSwitch::getFuncGetTitleParam1(int function) {
    return udFootInRange(function) ? udFootRow(function).titles : nullptr;
}

TitleListFunc Util_userDefinedFootSwitch::getFuncGetTitleParam2(int function, int param1) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? info->titles : nullptr;
}

bool Util_userDefinedFootSwitch::checkSelectedFuncValue(int function) { return udFootInRange(function); }

// For shared functions the limit is the keys' current count, so the answer can change when those
// tables are rebuilt.
bool Util_userDefinedFootSwitch::checkSelectedParam1Value(int function, int param1) {
    return udFootInRange(function) && param1 >= 0 && param1 < udFootRow(function).count;
}

bool Util_userDefinedFootSwitch::checkSelectedParam2Value(int function, int param1, int param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    // A channel list that has not been built has count 0, so every index into it is refused.
    return param2 >= 0 && info != nullptr && info->titles != nullptr && param2 < info->count;
}

QString Util_userDefinedFootSwitch::getMMSStringFunc(int function) {
    return udFootInRange(function) ? ud::itemValue(kUdFootFunctions[function]) : QString();
}

QString Util_userDefinedFootSwitch::getMMSStringParam1(int function, int param1) {
    if (!checkSelectedParam1Value(function, param1)) return QString();
    const ParamFuncInfo row = udFootRow(function);
    return row.items != nullptr ? ud::itemValue(row.items[param1]) : QString();
}

QString Util_userDefinedFootSwitch::getMMSStringParam2(int function, int param1, int param2) {
    if (!checkSelectedParam2Value(function, param1, param2)) return QString();
    // The pointer needs no test here: the check above succeeds only when param2Info() found a
    // record for the same indices.
    return ud::param2Value(*param2Info(function, param1), param2);
}

// Fills one static list for all functions; a caller that needs the titles of two functions at once
// has to copy the first.
const QStringList& Util_userDefinedFootSwitch::getTitleParam1Text(int function) {
    static QStringList list;
    list.clear();
    if (!udFootInRange(function)) return list;
    const ParamFuncInfo row = udFootRow(function);
    if (row.items == nullptr) return list;
    for (int i = 0; i < row.count; ++i) list.append(ud::itemTitle(row.items[i]));
    return list;
}

// One blank title, so that the page has a single row to show for functions without a parameter.
const QStringList& Util_userDefinedFootSwitch::getTitleParam1Empty(int) {
    static QStringList list;
    list = QStringList{QString()};
    return list;
}

int Util_userDefinedFootSwitch::getFuncIndex(const QString& function) {
    return ud::findItemIndex(kUdFootFunctions, FUNCTION_COUNT, function);
}

// The search is limited to the row of the given function, because texts such as "SPECIFIC CH"
// occur in several rows.
int Util_userDefinedFootSwitch::getParam1Index(int function, const QString& param1) {
    if (!udFootInRange(function)) return -1;
    const ParamFuncInfo row = udFootRow(function);
    return ud::findItemIndex(row.items, row.count, param1);
}

// Gives -1 when the function or parameter 1 does not exist, which getDispParameterText() treats
// like a text that is not in the list.
int Util_userDefinedFootSwitch::getParam2Index(int function, int param1, const QString& param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? ud::findParam2Index(*info, param2) : -1;
}

QString Util_userDefinedFootSwitch::getFuncTitle(int function) {
    return udFootInRange(function) ? ud::itemTitle(kUdFootFunctions[function]) : QString();
}

QString Util_userDefinedFootSwitch::getParam1Title(int function, int param1) {
    if (!udFootInRange(function) || param1 < 0 || param1 >= udFootRow(function).count) return QString();
    const ParamFuncInfo row = udFootRow(function);
    return row.items != nullptr ? ud::itemTitle(row.items[param1]) : QString();
}

QString Util_userDefinedFootSwitch::getParam2Title(int function, int param1, const QString& param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? ud::param2Title(*info, param2) : QString();
}

// Parameter1 is compared with the keys' PAGE CHANGE values.
bool Util_userDefinedFootSwitch::isBookmarkParam(const QString& function, const QString& param1) {
    return Util_userDefinedKey::isBookmarkParam(function, param1);
}

// Works with the keys' test because "PAGE CHANGE" and "BOOKMARK SEL" are spelled the same in both
// vocabularies.
bool Util_userDefinedFootSwitch::isBookmarkWithSelParamForFootSwitch(const QString& function,
                                                                     const QString& param1) {
    return Util_userDefinedKey::isBookmarkWithSelParamForDefineKey(function, param1);
}

// Resolves the stored texts from left to right, as each level needs the index of the one before.
// The titles are written along the way, so after a false result functionTitle and param1Title may
// already be changed.
bool Util_userDefinedFootSwitch::getDispParameterText(const QString& function, const QString& param1,
                                                      const QString& param2, const QString& option,
                                                      QString& functionTitle, QString& param1Title,
                                                      QString& param2Title) {
    const int f = getFuncIndex(function);
    if (f < 0) return false;
    functionTitle = getFuncTitle(f);
    const int p1 = getParam1Index(f, param1);
    if (p1 < 0) return false;
    param1Title = getParam1Title(f, p1);
    const bool withSel = isBookmarkWithSelParamForFootSwitch(function, param1);
    // Has to come before the parameter-2 lookup: a bookmark's param2 is not one of the listed
    // choices, as its list holds only a blank, and the text comes from param2 and option instead.
    if (withSel || isBookmarkParam(function, param1)) {
        ud::getBookmarkDispText(withSel, param2, option, param1Title, param2Title);
        return true;
    }
    // The replaced text is used for both the check and the title, so that the two agree on
    // products that name the input differently.
    const QString p2text = replacingParam2ByProduct(function, param1, param2);
    if (getParam2Index(f, p1, p2text) < 0) return false;
    param2Title = getParam2Title(f, p1, p2text);
    return true;
}

}  // namespace ORVANE
