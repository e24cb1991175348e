/*
 * Turns the stored texts of a knob assignment (function, parameter 1, parameter 2) into row
 * indexes and display titles, and back again. Function and parameter-1 rows come from constant
 * tables, with the row position serving as the index throughout. Parameter-2 lists are reached
 * through param2Info(), which picks the keys' channel list, the send list built at run time, or a
 * single blank row. initialize() has to run before the send targets can be looked up, and again
 * when the product changes, because it sets the BRIGHTNESS count and rebuilds the send list. These
 * tables and lists are shared static state without locking.
 */
#include "OrvaneGUI/Setting/Util_userDefinedKnob.h"

#include <new>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/UserDefinedTables_p.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"

namespace ORVANE {

namespace {

// A row's position is its function index. g_udKnobRows follows the same order, and initialize()
// and param2Info() use the literals 1, 2 and 5 for BRIGHTNESS, CH LEVEL and SELECTED CH, so
// reordering rows here means changing those too.
const TitleItem kUdKnobFunctions[Util_userDefinedKnob::FUNCTION_COUNT] = {
    {"", "No Assign"},           {"BRIGHTNESS", "Brightness"},   {"CH LEVEL", "CH Level"},
    {"CH SELECT", "CH Select"},  {"MONITOR LEVEL", "Monitor Level"}, {"SELECTED CH", "Selected CH"},
    {"RTA OFFSET", "RTA Offset"},
};

// One blank row rather than none, so a function without choices still accepts index 0 and the
// stored text "" as its parameter.
const TitleItem kUdKnobEmpty[1] = {{"", ""}};
const TitleItem kUdKnobBrightness[] = {
    {"SCREEN", "Screen"}, {"PANEL", "Panel"}, {"CH NAME", "CH Name"}, {"CH COLOR", "CH Color"}};
const TitleItem kUdKnobChLevel[] = {{"SPECIFIC CH", "Specific CH"}};
const TitleItem kUdKnobChSelect[] = {{"INC/DEC", "Inc/Dec"}};
const TitleItem kUdKnobSelectedCh[] = {{"CH LEVEL", "CH Level"},
                                       {"COMP 1-KNOB/THR", "Comp 1-knob/Thr"},
                                       {"DIGITAL GAIN", "Digital Gain"},
                                       {"EQ 1-KNOB/GAIN", "EQ 1-knob/Gain"},
                                       {"EQ BAND SELECT", "EQ Band Select"},
                                       {"EQ FREQUENCY", "EQ Frequency"},
                                       {"EQ Q", "EQ Q"},
                                       {"GATE THRESHOLD", "Gate Threshold"},
                                       {"HPF", "HPF"},
                                       {"INPUT GAIN", "Input Gain"},
                                       {"SEND LEVEL", "Send Level"},
                                       {"PAN", "Pan/BAL"},
                                       {"AUTOMIXER WEIGHT", "Automixer Weight"}};

// Zero-based position of SEND LEVEL in kUdKnobSelectedCh; inserting or removing a row above it
// must change this number, or param2Info() gives the send targets to the wrong parameter.
const int kUdKnobSendLevel = 10;

// A view of a constant table. The count may be smaller than the table, which hides its last rows
// from the range checks and title lists.
struct UdKnobRow {
    const TitleItem* items;
    int32_t count;
};
// BRIGHTNESS's count is the product's, set by initialize().
UdKnobRow g_udKnobRows[Util_userDefinedKnob::FUNCTION_COUNT] = {
    {kUdKnobEmpty, 1},     {kUdKnobBrightness, 4}, {kUdKnobChLevel, 1},     {kUdKnobChSelect, 1},
    {kUdKnobEmpty, 1},     {kUdKnobSelectedCh, 13}, {kUdKnobEmpty, 1},
};

const QStringList& udKnobSendTitles(int) { return ud::channelListTitles(ud::LIST_KNOB_SEND); }

bool udKnobInRange(int f) { return f >= 0 && f < Util_userDefinedKnob::FUNCTION_COUNT; }

}  // namespace

// A single shared object: initialize() fills it in place and param2Info() hands out its address.
// Until then its count is 0, so checkSelectedParam2Value() rejects every index for SEND LEVEL.
ParamFuncInfo& ud::knobSendLevelInfo() {
    static ParamFuncInfo info{&udKnobSendTitles, 0, nullptr, true};
    return info;
}

// Returns 0 even when there are no channels or the allocation fails; the send list is then simply
// left empty.
kerr_t Util_userDefinedKnob::initialize() {
    // With a count of 2, just SCREEN and PANEL remain, and indexes 2 and 3 (CH NAME, CH COLOR) are
    // refused.
    g_udKnobRows[1].count = OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE ? 2 : 4;
    ud::ChannelList& list = ud::channelList(ud::LIST_KNOB_SEND);
    ParamFuncInfo& info = ud::knobSendLevelInfo();
    // The old list is released and the info cleared before the early returns below, so that a
    // repeated call which stops there leaves no pointer to the old array.
    ud::releaseChannelList(list);
    info.items = nullptr;
    info.count = 0;
    const int total = OrvaneChInfo::getFXRtnChNum(true) + OrvaneChInfo::getAUXChNum(false) +
                      OrvaneChInfo::getAUXExtChNum(true) + OrvaneChInfo::getSUBChNum(false);
    if (total <= 0) return 0;
    list.items = new (std::nothrow) TitleItem[size_t(total)];
    if (list.items == nullptr) return 0;
    static const int kCategories[] = {OrvaneChInfo::CH_CAT_FX_RTN, OrvaneChInfo::CH_CAT_AUX,
                                      OrvaneChInfo::CH_CAT_AUX_EXT, OrvaneChInfo::CH_CAT_SUB};
    // The order of the categories is the order of the rows, and so decides the parameter-2 index
    // of each send target.
    int32_t written = 0;
    for (const int category : kCategories) {
        OrvaneChInfo ch(category, 0, true);
        if (!ch.isValid()) continue;
        const int n = ch.getIdNum();
        // Paired categories advance two ids at a time and give one row per pair. Of the four
        // listed above, FX_RTN and AUX_EXT are paired; AUX and SUB give a row per id.
        const bool paired = category == OrvaneChInfo::CH_CAT_STIN || category == OrvaneChInfo::CH_CAT_FX_RTN ||
                            category == OrvaneChInfo::CH_CAT_DAW || category == OrvaneChInfo::CH_CAT_AUX_EXT ||
                            category == OrvaneChInfo::CH_CAT_STEREO;
        for (int u = 0; u < n && written < total; u += paired ? 2 : 1) {
            (void)ch.setId(u);
            // FX returns are numbered by pair: id 0 gives "FX 1", id 2 gives "FX 2".
            const QString title = category == OrvaneChInfo::CH_CAT_FX_RTN
                                      ? QStringLiteral("FX ") + QString::number(u / 2 + 1)
                                      : ud::getChannelPairTitle(ch);
            ud::fillTitleItem(list.items[written++], QString::number(ch.toData()), title);
        }
    }
    // The number of rows written, not the array size: a category that is not valid is skipped, and
    // the unfilled entries at the end must not be offered.
    list.count = written;
    info.items = list.items;
    info.count = list.count;
    return 0;
}

// Null means the pair is out of range. Since the parameter-1 limit is the current count, hidden
// BRIGHTNESS rows get null as well.
const ParamFuncInfo* Util_userDefinedKnob::param2Info(int function, int param1) {
    if (!udKnobInRange(function) || param1 < 0 || param1 >= g_udKnobRows[function].count) return nullptr;
    // The same list object as the keys' CH ON / SPECIFIC CH.
    if (function == 2) return Util_userDefinedKey::param2Info(3, 0);
    if (function == 5 && param1 == kUdKnobSendLevel) return &ud::knobSendLevelInfo();
    // Its count of 1 matches the one blank title, so parameter-2 index 0 is valid for choices
    // without a list.
    static const ParamFuncInfo empty{&Util_userDefinedKnob::getTitleParam2Empty, 1, kUdKnobEmpty, false};
    return &empty;
}

// The returned reference is to one static list that is rebuilt on every call; copy it if it must
// outlive the next call. The other title getters below work the same way.
const QStringList& Util_userDefinedKnob::getTitleFunc() {
    static QStringList list;
    list.clear();
    for (const TitleItem& row : kUdKnobFunctions) list.append(ud::itemTitle(row));
    return list;
}

// The same getter serves all functions, so the caller must pass it the function index again.
TitleListFunc Util_userDefinedKnob::getFuncGetTitleParam1(int function) {
    return udKnobInRange(function) ? &Util_userDefinedKnob::getTitleParam1Text : nullptr;
}

TitleListFunc Util_userDefinedKnob::getFuncGetTitleParam2(int function, int param1) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? info->titles : nullptr;
}

bool Util_userDefinedKnob::checkSelectedFuncValue(int function) { return udKnobInRange(function); }

bool Util_userDefinedKnob::checkSelectedParam1Value(int function, int param1) {
    return udKnobInRange(function) && param1 >= 0 && param1 < g_udKnobRows[function].count;
}

bool Util_userDefinedKnob::checkSelectedParam2Value(int function, int param1, int param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return param2 >= 0 && info != nullptr && info->titles != nullptr && param2 < info->count;
}

QString Util_userDefinedKnob::getMMSStringFunc(int function) {
    return udKnobInRange(function) ? ud::itemValue(kUdKnobFunctions[function]) : QString();
}

QString Util_userDefinedKnob::getMMSStringParam1(int function, int param1) {
    if (!checkSelectedParam1Value(function, param1) || g_udKnobRows[function].items == nullptr) return QString();
    return ud::itemValue(g_udKnobRows[function].items[param1]);
}

QString Util_userDefinedKnob::getMMSStringParam2(int function, int param1, int param2) {
    if (!checkSelectedParam2Value(function, param1, param2)) return QString();
    // param2Info() cannot be null here, because the check above has already resolved the same
    // pair.
    return ud::param2Value(*param2Info(function, param1), param2);
}

const QStringList& Util_userDefinedKnob::getTitleParam1Text(int function) {
    static QStringList list;
    list.clear();
    if (!udKnobInRange(function)) return list;
    const UdKnobRow& row = g_udKnobRows[function];
    if (row.items == nullptr) return list;
    for (int i = 0; i < row.count; ++i) list.append(ud::itemTitle(row.items[i]));
    return list;
}

const QStringList& Util_userDefinedKnob::getTitleParam2Empty(int) {
    static QStringList list;
    list = QStringList{QString()};
    return list;
}

int Util_userDefinedKnob::getFuncIndex(const QString& function) {
    return ud::findItemIndex(kUdKnobFunctions, FUNCTION_COUNT, function);
}

int Util_userDefinedKnob::getParam1Index(int function, const QString& param1) {
    if (!udKnobInRange(function)) return -1;
    return ud::findItemIndex(g_udKnobRows[function].items, g_udKnobRows[function].count, param1);
}

int Util_userDefinedKnob::getParam2Index(int function, int param1, const QString& param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? ud::findParam2Index(*info, param2) : -1;
}

QString Util_userDefinedKnob::getFuncTitle(int function) {
    return udKnobInRange(function) ? ud::itemTitle(kUdKnobFunctions[function]) : QString();
}

QString Util_userDefinedKnob::getParam1Title(int function, int param1) {
    if (!udKnobInRange(function) || param1 < 0 || param1 >= g_udKnobRows[function].count ||
        g_udKnobRows[function].items == nullptr)
        return QString();
    return ud::itemTitle(g_udKnobRows[function].items[param1]);
}

QString Util_userDefinedKnob::getParam2Title(int function, int param1, const QString& param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? ud::param2Title(*info, param2) : QString();
}

// Resolves from left to right and stops at the first unknown text, so titles found before that
// point stay written even when it returns false. For example, "SELECTED CH" gives f = 5 and "PAN"
// gives p1 = 11; an unknown parameter 2 then returns false with the first two titles set.
bool Util_userDefinedKnob::getDispParameterText(const QString& function, const QString& param1,
                                                const QString& param2, const QString&, QString& functionTitle,
                                                QString& param1Title, QString& param2Title) {
    const int f = getFuncIndex(function);
    if (f < 0) return false;
    functionTitle = getFuncTitle(f);
    const int p1 = getParam1Index(f, param1);
    if (p1 < 0) return false;
    param1Title = getParam1Title(f, p1);
    // The product replacement comes before the lookup, and both the index check and the title use
    // the replaced text.
    const QString p2text = replacingParam2ByProduct(function, param1, param2);
    if (getParam2Index(f, p1, p2text) < 0) return false;
    param2Title = getParam2Title(f, p1, p2text);
    return true;
}

}  // namespace ORVANE
