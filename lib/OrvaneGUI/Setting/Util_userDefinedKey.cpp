/*
 * Defines the choices for user-defined keys and owns the tables that the foot switch also reads.
 * Fixed choices are constant rows, while channel choices are built by initialize() into the ud
 * channel lists and then attached to the two parameter tables. The tables only borrow those
 * arrays, so deleteItemInfo() detaches them before it frees the lists. A lookup goes from function
 * to a row of keyParam1Table(), then with the parameter-1 index to an entry of keyParam2Table(),
 * which supplies the titles and the count. Parameter-2 titles that are plain text all pass through
 * one shared list.
 */
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"

#include <new>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Setting/UserDefinedTables_p.h"

namespace ORVANE {

namespace {

// The row position is the function index used everywhere below: both parameter tables, the UD_F_
// constants and the foot switch's mapping depend on this order. Values have room for 16 characters
// and titles for 20, plus the terminating zero.
const TitleItem kUdKeyFunctions[Util_userDefinedKey::FUNCTION_COUNT] = {
    {"", "No Assign"},
    {"AUTOMIXER", "Automixer"},
    {"BRIGHTNESS", "Brightness"},
    {"CH ON", "CH ON"},
    {"CH SELECT", "CH Select"},
    {"CUE", "CUE"},
    {"EFFECT", "Effect"},
    {"EQ", "EQ"},
    {"INSERT", "Insert"},
    {"METER", "Meter"},
    {"MONITOR", "Monitor"},
    {"MUTE MASTER", "Mute Group Control"},
    {"OSCILLATOR", "Oscillator"},
    {"PAGE CHANGE", "Page Change"},
    {"RECORDER", "Recorder"},
    {"SCENE", "Scene"},
    {"SENDS ON FADER", "Sends On Fader"},
    {"TAP TEMPO", "Tap Tempo"},
    {"DAW REMOTE", "DAW Remote"},
};

const TitleItem kUdEmptyItem[1] = {{"", ""}};
const TitleItem kUdAutomixerP1[] = {{"BYPASS", "Bypass"}, {"SPECIFIC CH", "Specific CH"}};
const TitleItem kUdBrightnessP1[] = {{"BANK CHANGE", "Bank Change"}};
const TitleItem kUdSpecificChP1[] = {{"SPECIFIC CH", "Specific CH"}};
const TitleItem kUdChSelectP1[] = {{"INC", "Inc"}, {"DEC", "Dec"}, {"SPECIFIC CH", "Specific CH"}};
const TitleItem kUdEffectP1[] = {{"BYPASS", "Bypass"}};
const TitleItem kUdEqP1[] = {{"BAND SELECT", "Band Select"}};
const TitleItem kUdInsertP1[] = {{"INSERT ACTIVE", "Insert Active"}};
const TitleItem kUdMeterP1[] = {{"PEAK HOLD ON", "Peak Hold ON"}};
const TitleItem kUdMonitorP1[] = {{"OUTPUT", "Output"}, {"SOURCE SELECT", "Source Select"}};
const TitleItem kUdMuteP1[] = {{"GROUP 1", "MUTE GROUP 1"}, {"GROUP 2", "MUTE GROUP 2"}, {"GROUP 3", "MUTE GROUP 3"},
                               {"GROUP 4", "MUTE GROUP 4"}, {"GROUP 5", "MUTE GROUP 5"}, {"GROUP 6", "MUTE GROUP 6"}};
const TitleItem kUdOscillatorP1[] = {{"OSCILLATOR ON", "Oscillator ON"}, {"SPECIFIC CH", "Specific CH"}};
const TitleItem kUdPageP1[] = {
    {"BOOKMARK", "Bookmark"}, {"BOOKMARK SEL", "Bookmark \"SEL\""}, {"MENU", "Menu"}, {"CLOSE POPUP", "Close Popup"}};
const TitleItem kUdTransportP1[] = {{"TRANSPORT", "Transport"}};
// The position matters as well as the text: "D RECALL STORE" is index 6, the one entry of the
// scene row in keyParam2Table() that lists scenes.
const TitleItem kUdSceneP1[] = {{"INC", "Inc"},
                                {"DEC", "Dec"},
                                {"STORE", "Store"},
                                {"RECALL", "Recall"},
                                {"INC RECALL", "Inc Recall"},
                                {"DEC RECALL", "Dec Recall"},
                                {"D RECALL STORE", "Direct Recall/Store"}};
const TitleItem kUdDawP1[] = {{"TRANSPORT", "Transport"}, {"DAW REMOTE", "DAW Remote"}};

// Copies the texts into the one list that these parameter-2 title functions share. A reference
// returned earlier refers to the same list and shows the new texts after the next call.
const QStringList& udFillShared(const QStringList& texts) {
    QStringList& list = ud::sharedParam2Titles();
    list = texts;
    return list;
}

const QStringList& udTitlesAutomixerGroups(int) {
    return udFillShared({QStringLiteral("Group a"), QStringLiteral("Group b")});
}
const QStringList& udTitlesEffect(int) { return udFillShared({QStringLiteral("FX 1"), QStringLiteral("FX 2")}); }
// The number of texts must equal the count given for this function in keyParam2Table(), here 5,
// because index checks go by that count and not by the list. The same holds for the other fixed
// lists.
const QStringList& udTitlesEqBand(int) {
    return udFillShared({QStringLiteral("HPF"), QStringLiteral("Low"), QStringLiteral("Low-Mid"),
                         QStringLiteral("High-Mid"), QStringLiteral("High")});
}
const QStringList& udTitlesRecorder(int) {
    return udFillShared({QStringLiteral("Play/Pause"), QStringLiteral("Stop"), QStringLiteral("FF"),
                         QStringLiteral("Next"), QStringLiteral("Rew"), QStringLiteral("Previous"),
                         QStringLiteral("Rec"), QStringLiteral("Auto Rec"), QStringLiteral("Rec & Start")});
}
const QStringList& udTitlesDawTransport(int) {
    return udFillShared({QStringLiteral("Play"), QStringLiteral("Stop"), QStringLiteral("Rewind"),
                         QStringLiteral("Fast Forward"), QStringLiteral("Rec"), QStringLiteral("Return to Zero"),
                         QStringLiteral("Loop")});
}
const QStringList& udTitlesSofMode(int) {
    return udFillShared({QStringLiteral("Normal"), QStringLiteral("With Cue")});
}

// Returns 5 sources for PRODUCT_DA_VAVE and 11 otherwise. As the length depends on the product,
// initialize() measures this list and does not rely on a constant.
QStringList udMonitorSources() {
    if (OrvaneProductInfo::getInstance()->productType() == PRODUCT_DA_VAVE)
        return {QStringLiteral("STEREO"), QStringLiteral("SUB"), QStringLiteral("ST IN"), QStringLiteral("USB 33/34"),
                QStringLiteral("Playback")};
    return {QStringLiteral("STEREO"), QStringLiteral("PLAYBACK"), QStringLiteral("USB 17/18"),
            QStringLiteral("MIX 1"),  QStringLiteral("MIX 2"),    QStringLiteral("MIX 3"),
            QStringLiteral("MIX 4"),  QStringLiteral("MIX 5"),    QStringLiteral("MIX 6"),
            QStringLiteral("MATRIX 1"), QStringLiteral("MATRIX 2")};
}
const QStringList& udTitlesMonitorSource(int) { return udFillShared(udMonitorSources()); }

const QStringList& udSceneNumbers() {
    // Built on the first call and kept, so later calls only copy a finished list of 2 x 100 texts.
    static const QStringList texts = [] {
        QStringList t;
        // All of bank A comes before bank B, so the index is bank x 100 + number: "A07" is 7 and
        // "B07" is 107.
        for (const char* bank : {"A", "B"})
            for (int n = 0; n < 100; ++n)
                t.append(QString::fromLatin1(bank) + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')));
        return t;
    }();
    return texts;
}
const QStringList& udTitlesScene(int) { return udFillShared(udSceneNumbers()); }

// The channel title functions differ only in the list they name; a plain function pointer cannot
// carry that choice, so each list needs its own function.
const QStringList& udTitlesAutomixerCh(int) { return ud::channelListTitles(ud::LIST_AUTOMIXER); }
const QStringList& udTitlesChOnCh(int) { return ud::channelListTitles(ud::LIST_CH_ON); }
const QStringList& udTitlesChSelectCh(int) { return ud::channelListTitles(ud::LIST_CH_SELECT); }
const QStringList& udTitlesCueCh(int) { return ud::channelListTitles(ud::LIST_CUE); }
const QStringList& udTitlesOscCh(int) { return ud::channelListTitles(ud::LIST_OSCILLATOR); }

// Wraps a constant array; the count is passed by hand and must not exceed the array, since the
// title and value functions index up to it.
ParamFuncInfo udP1(const TitleItem* items, int count) {
    return ParamFuncInfo{&Util_userDefinedKey::getTitleParam1Text, count, items, false};
}
// One blank choice rather than none, so that index 0 passes checkSelectedParam2Value() for
// functions without a second parameter.
ParamFuncInfo udEmpty() { return ParamFuncInfo{&Util_userDefinedKey::getTitleParam2Empty, 1, kUdEmptyItem, false}; }
// Without items and with fromItems false, the titles themselves are the stored texts.
ParamFuncInfo udFixed(TitleListFunc titles, int count) { return ParamFuncInfo{titles, count, nullptr, false}; }
// A channel list, attached by initialize().
ParamFuncInfo udChannels(TitleListFunc titles) { return ParamFuncInfo{titles, 0, nullptr, true}; }

// Row numbers in kUdKeyFunctions for functions the code below reaches directly; they have to move
// with that table.
enum : int {
    UD_F_AUTOMIXER = 1,
    UD_F_CH_ON = 3,
    UD_F_CH_SELECT = 4,
    UD_F_CUE = 5,
    UD_F_MONITOR = 10,
    UD_F_OSCILLATOR = 12,
    UD_F_PAGE_CHANGE = 13,
    UD_F_SOF = 16,
};

bool udFunctionInRange(int f) { return f >= 0 && f < Util_userDefinedKey::FUNCTION_COUNT; }

}  // namespace

namespace ud {

// A function-local static is constructed on first use, so other source files can call this without
// depending on the order in which globals are set up. It is returned by mutable reference because
// initialize() rewrites the row for SENDS ON FADER, which starts with no items and count 0.
std::vector<ParamFuncInfo>& keyParam1Table() {
    static std::vector<ParamFuncInfo> table = {
        udP1(kUdEmptyItem, 1),     udP1(kUdAutomixerP1, 2), udP1(kUdBrightnessP1, 1), udP1(kUdSpecificChP1, 1),
        udP1(kUdChSelectP1, 3),    udP1(kUdSpecificChP1, 1), udP1(kUdEffectP1, 1),    udP1(kUdEqP1, 1),
        udP1(kUdInsertP1, 1),      udP1(kUdMeterP1, 1),      udP1(kUdMonitorP1, 2),   udP1(kUdMuteP1, 6),
        udP1(kUdOscillatorP1, 2),  udP1(kUdPageP1, 4),       udP1(kUdTransportP1, 1), udP1(kUdSceneP1, 7),
        udP1(nullptr, 0),          udP1(kUdEmptyItem, 1),    udP1(kUdDawP1, 2),
    };
    return table;
}

// The outer index is the function and the inner one is parameter 1, so each inner list needs as
// many entries as the matching keyParam1Table() row has choices: three for CH SELECT, seven for
// SCENE. Entries made by udChannels() have count 0 until a list is attached, as has the monitor
// source entry until its count is set. SENDS ON FADER has no entries until the buses are known.
std::vector<std::vector<ParamFuncInfo>>& keyParam2Table() {
    static std::vector<std::vector<ParamFuncInfo>> table = {
        {udEmpty()},
        {udFixed(&udTitlesAutomixerGroups, 2), udChannels(&udTitlesAutomixerCh)},
        {udEmpty()},
        {udChannels(&udTitlesChOnCh)},
        {udEmpty(), udEmpty(), udChannels(&udTitlesChSelectCh)},
        {udChannels(&udTitlesCueCh)},
        {udFixed(&udTitlesEffect, 2)},
        {udFixed(&udTitlesEqBand, 5)},
        {udEmpty()},
        {udEmpty()},
        {udEmpty(), udFixed(&udTitlesMonitorSource, 0)},
        {udEmpty(), udEmpty(), udEmpty(), udEmpty(), udEmpty(), udEmpty()},
        {udEmpty(), udChannels(&udTitlesOscCh)},
        {udEmpty(), udEmpty(), udEmpty(), udEmpty()},
        {udFixed(&udTitlesRecorder, 9)},
        {udEmpty(), udEmpty(), udEmpty(), udEmpty(), udEmpty(), udEmpty(), udFixed(&udTitlesScene, 200)},
        {},
        {udEmpty()},
        {udFixed(&udTitlesDawTransport, 7), udEmpty()},
    };
    return table;
}

}  // namespace ud

// ---- building and releasing the channel lists ---------------------------------

kerr_t Util_userDefinedKey::initialize() {
    // Failures are collected with OR, so one list that cannot be built does not keep the others
    // from being built and attached.
    kerr_t status = 0;
    using CL = OrvaneChInfo;
    ud::ChannelList& automixer = ud::channelList(ud::LIST_AUTOMIXER);
    // Frees the array of an earlier call, which would be lost when the pointer is overwritten
    // below.
    ud::releaseChannelList(automixer);
    // One automixer block of eight inputs.
    const int automixerCount = 1 * 8;
    automixer.items = new (std::nothrow) TitleItem[automixerCount];
    if (automixer.items == nullptr) {
        status |= (kerr_t)0x80000000;
    } else {
        // Set only after the allocation succeeded, so the count never promises items that do not
        // exist.
        automixer.count = automixerCount;
        for (int id = 0; id < automixerCount; ++id) {
            const OrvaneChInfo ch(CL::CH_CAT_INPUT, id, true);
            // The stored text is the channel's toData() number written in decimal, while the title
            // is the readable name; this is why channel entries have fromItems set to true.
            ud::fillTitleItem(automixer.items[id], QString::number(ch.toData()), ud::getChannelTitle(ch));
        }
    }

    // The order of categories is the order in which they are handed to the list builder; CH
    // SELECT, CH ON and CUE share it.
    static const int kChannels[] = {CL::CH_CAT_INPUT, CL::CH_CAT_INPUT_EXT, CL::CH_CAT_STIN,  CL::CH_CAT_FX_RTN,
                                    CL::CH_CAT_FX_BUS, CL::CH_CAT_DCA,      CL::CH_CAT_AUX,   CL::CH_CAT_STEREO,
                                    CL::CH_CAT_SUB,   CL::CH_CAT_MATRIX};
    // The oscillator has its own order, starting with the output buses, and leaves out
    // CH_CAT_INPUT_EXT and CH_CAT_DCA.
    static const int kOscillator[] = {CL::CH_CAT_AUX,    CL::CH_CAT_STEREO, CL::CH_CAT_SUB,  CL::CH_CAT_MATRIX,
                                      CL::CH_CAT_FX_BUS, CL::CH_CAT_INPUT,  CL::CH_CAT_STIN, CL::CH_CAT_FX_RTN};
    static const int kSofBuses[] = {CL::CH_CAT_FX_BUS, CL::CH_CAT_AUX, CL::CH_CAT_MATRIX};
    const int nCh = int(sizeof kChannels / sizeof kChannels[0]);
    struct Build {
        int list;
        const int* categories;
        int length;
        // Passed on to makeChannelItems(); it is the only difference between the CH SELECT build
        // and those for CH ON and CUE.
        bool pairs;
    };
    const Build builds[] = {
        {ud::LIST_CH_SELECT, kChannels, nCh, false},
        {ud::LIST_CH_ON, kChannels, nCh, true},
        {ud::LIST_CUE, kChannels, nCh, true},
        {ud::LIST_OSCILLATOR, kOscillator, int(sizeof kOscillator / sizeof kOscillator[0]), false},
        {ud::LIST_SOF_BUSES, kSofBuses, int(sizeof kSofBuses / sizeof kSofBuses[0]), false},
    };
    for (const Build& b : builds) {
        ud::ChannelList& l = ud::channelList(b.list);
        status |= ud::makeChannelItems(b.categories, b.length, b.pairs, l.items, l.count);
    }

    std::vector<std::vector<ParamFuncInfo>>& p2 = ud::keyParam2Table();
    std::vector<ParamFuncInfo>& p1 = ud::keyParam1Table();
    const ud::ChannelList& buses = ud::channelList(ud::LIST_SOF_BUSES);
    // The buses are the parameter-1 choices of SENDS ON FADER, and each needs a parameter-2 entry
    // of its own: 8 buses give 8 entries with the same two modes. assign() replaces the entries of
    // an earlier call, so pointers into this row do not survive it.
    p2[UD_F_SOF].assign(size_t(buses.count), udFixed(&udTitlesSofMode, 2));

    // Copies only the pointer and the count, so this has to run after the lists are built and
    // again whenever they are rebuilt.
    auto attach = [](ParamFuncInfo& info, const ud::ChannelList& l) {
        info.items = l.items;
        info.count = l.count;
    };
    attach(p2[UD_F_CH_ON][0], ud::channelList(ud::LIST_CH_ON));
    attach(p2[UD_F_CUE][0], ud::channelList(ud::LIST_CUE));
    attach(p2[UD_F_CH_SELECT][2], ud::channelList(ud::LIST_CH_SELECT));
    attach(p2[UD_F_OSCILLATOR][1], ud::channelList(ud::LIST_OSCILLATOR));
    attach(p2[UD_F_AUTOMIXER][1], automixer);
    // Uses the same list that sized the parameter-2 entries above, which keeps the two counts
    // equal.
    p1[UD_F_SOF].items = buses.items;
    p1[UD_F_SOF].count = buses.count;
    // Must match the list that udTitlesMonitorSource() returns for this product, or valid sources
    // would be refused and missing ones accepted.
    p2[UD_F_MONITOR][1].count = int32_t(udMonitorSources().size());
    return status;
}

// First detaches every table entry that points into a channel list, then frees the lists, so no
// entry is left pointing at released memory. The fixed rows are untouched and stay usable.
kerr_t Util_userDefinedKey::deleteItemInfo() {
    std::vector<std::vector<ParamFuncInfo>>& p2 = ud::keyParam2Table();
    std::vector<ParamFuncInfo>& p1 = ud::keyParam1Table();
    // The knob vocabulary's send level entry is reset here too, because its items do not outlive
    // the lists released below.
    for (ParamFuncInfo* info : {&p2[UD_F_CH_ON][0], &p2[UD_F_CUE][0], &p2[UD_F_CH_SELECT][2],
                                &p2[UD_F_OSCILLATOR][1], &p2[UD_F_AUTOMIXER][1], &p1[UD_F_SOF],
                                &ud::knobSendLevelInfo()}) {
        info->items = nullptr;
        info->count = 0;
    }
    // Parameter 1 of this function now has count 0, and the entries that went with its buses are
    // dropped to match.
    p2[UD_F_SOF].clear();
    for (int id = 0; id < ud::LIST_COUNT; ++id) ud::releaseChannelList(ud::channelList(id));
    return 0;
}

// ---- the interface ---------------------------------------------------------------

const QStringList& Util_userDefinedKey::getTitleFunc() {
    static QStringList list;
    list.clear();
    for (const TitleItem& row : kUdKeyFunctions) list.append(ud::itemTitle(row));
    return list;
}

TitleListFunc Util_userDefinedKey::getFuncGetTitleParam1(int function) {
    return udFunctionInRange(function) ? ud::keyParam1Table()[size_t(function)].titles : nullptr;
}

TitleListFunc Util_userDefinedKey::getFuncGetTitleParam2(int function, int param1) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? info->titles : nullptr;
}

bool Util_userDefinedKey::checkSelectedFuncValue(int function) { return udFunctionInRange(function); }

bool Util_userDefinedKey::checkSelectedParam1Value(int function, int param1) {
    // Uses the table's current count, so every parameter 1 of SENDS ON FADER is refused until
    // initialize() has attached the buses.
    return udFunctionInRange(function) && param1 >= 0 && param1 < ud::keyParam1Table()[size_t(function)].count;
}

bool Util_userDefinedKey::checkSelectedParam2Value(int function, int param1, int param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    // The titles pointer is tested along with the count because the caller goes on to use that
    // function to show the choices.
    return param2 >= 0 && info != nullptr && info->titles != nullptr && param2 < info->count;
}

QString Util_userDefinedKey::getMMSStringFunc(int function) {
    return udFunctionInRange(function) ? ud::itemValue(kUdKeyFunctions[function]) : QString();
}

QString Util_userDefinedKey::getMMSStringParam1(int function, int param1) {
    if (!checkSelectedParam1Value(function, param1)) return QString();
    const ParamFuncInfo& row = ud::keyParam1Table()[size_t(function)];
    // A row can have no items, so the pointer is tested as well as the index.
    return row.items != nullptr ? ud::itemValue(row.items[param1]) : QString();
}

QString Util_userDefinedKey::getMMSStringParam2(int function, int param1, int param2) {
    if (!checkSelectedParam2Value(function, param1, param2)) return QString();
    // Dereferencing is fine because the check above has already found a record for the same two
    // indices.
    return ud::param2Value(*param2Info(function, param1), param2);
}

// ---- static lookups --------------------------------------------------------------

const TitleItem* Util_userDefinedKey::functionRows() { return kUdKeyFunctions; }

// The central lookup for parameter 2, also used by the foot switch with a translated function
// index. The pointer leads into the live table, so its contents change with initialize() and
// deleteItemInfo(); fetch it again instead of storing it.
const ParamFuncInfo* Util_userDefinedKey::param2Info(int function, int param1) {
    if (!udFunctionInRange(function) || param1 < 0 || param1 >= ud::keyParam1Table()[size_t(function)].count)
        return nullptr;
    const std::vector<ParamFuncInfo>& entry = ud::keyParam2Table()[size_t(function)];
    // A second bound, on the entries that really exist, in case the inner list is shorter than the
    // parameter-1 count.
    return size_t(param1) < entry.size() ? &entry[size_t(param1)] : nullptr;
}

// The argument is a key function index. An index out of range or a row without items gives an
// empty list, not the titles left from the last call.
const QStringList& Util_userDefinedKey::getTitleParam1Text(int function) {
    static QStringList list;
    list.clear();
    if (!udFunctionInRange(function)) return list;
    const ParamFuncInfo& row = ud::keyParam1Table()[size_t(function)];
    if (row.items == nullptr) return list;
    for (int i = 0; i < row.count; ++i) list.append(ud::itemTitle(row.items[i]));
    return list;
}

// Overwrites the shared parameter-2 list with a single blank title.
const QStringList& Util_userDefinedKey::getTitleParam2Empty(int) { return udFillShared({QString()}); }

int Util_userDefinedKey::getFuncIndex(const QString& function) {
    return ud::findItemIndex(kUdKeyFunctions, FUNCTION_COUNT, function);
}

// Takes the stored text and returns its position in the function's row, or -1 at once for a bad
// function index.
int Util_userDefinedKey::getParam1Index(int function, const QString& param1) {
    if (!udFunctionInRange(function)) return -1;
    const ParamFuncInfo& row = ud::keyParam1Table()[size_t(function)];
    return ud::findItemIndex(row.items, row.count, param1);
}

int Util_userDefinedKey::getParam2Index(int function, int param1, const QString& param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    // The whole record is passed on, because its fromItems flag decides whether the text is
    // matched against item values or titles.
    return info != nullptr ? ud::findParam2Index(*info, param2) : -1;
}

QString Util_userDefinedKey::getFuncTitle(int function) {
    return udFunctionInRange(function) ? ud::itemTitle(kUdKeyFunctions[function]) : QString();
}

QString Util_userDefinedKey::getParam1Title(int function, int param1) {
    if (!udFunctionInRange(function)) return QString();
    const ParamFuncInfo& row = ud::keyParam1Table()[size_t(function)];
    // Checks the pointer and both ends of the range itself, so it can be called with an index
    // straight from a failed search.
    if (row.items == nullptr || param1 < 0 || param1 >= row.count) return QString();
    return ud::itemTitle(row.items[param1]);
}

QString Util_userDefinedKey::getParam2Title(int function, int param1, const QString& param2) {
    const ParamFuncInfo* info = param2Info(function, param1);
    return info != nullptr ? ud::param2Title(*info, param2) : QString();
}

// Compares the stored texts exactly, including case; a shown title such as "Bookmark" does not
// match.
bool Util_userDefinedKey::isBookmarkParam(const QString& function, const QString& param1) {
    return function == QLatin1String("PAGE CHANGE") && param1 == QLatin1String("BOOKMARK");
}

bool Util_userDefinedKey::isBookmarkWithSelParamForDefineKey(const QString& function, const QString& param1) {
    return function == QLatin1String("PAGE CHANGE") && param1 == QLatin1String("BOOKMARK SEL");
}

// Turns a stored assignment into its shown titles and returns false as soon as one level is
// unknown. With "EQ", "BAND SELECT" and "Low", the function is row 7, parameter 1 is row 0 with
// the title "Band Select", and "Low" is then sought among the five bands. Outputs set before a
// failure keep their new text, so use them only as far as the result allows.
bool Util_userDefinedKey::getDispParameterText(const QString& function, const QString& param1, const QString& param2,
                                               const QString& option, QString& functionTitle, QString& param1Title,
                                               QString& param2Title) {
    const int f = getFuncIndex(function);
    if (f < 0) return false;
    functionTitle = getFuncTitle(f);
    const int p1 = getParam1Index(f, param1);
    if (p1 < 0) return false;
    param1Title = getParam1Title(f, p1);
    const bool withSel = isBookmarkWithSelParamForDefineKey(function, param1);
    // Bookmarks leave here because their parameter 2 is free content and not a listed choice; the
    // lookup below would refuse it. param1Title goes in by reference and may be replaced.
    if (withSel || isBookmarkParam(function, param1)) {
        ud::getBookmarkDispText(withSel, param2, option, param1Title, param2Title);
        return true;
    }
    // Adjusts the stored name to the current product before the search; the unadjusted text might
    // not be in this product's list of sources.
    const QString p2text = replacingParam2ByProduct(function, param1, param2);
    if (getParam2Index(f, p1, p2text) < 0) return false;
    param2Title = getParam2Title(f, p1, p2text);
    return true;
}

}  // namespace ORVANE
