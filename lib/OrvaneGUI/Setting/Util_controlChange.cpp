/*
 * Turns the four control-change choices into three levels of titles and stored values, and maps
 * stored values back to indices. Function and side are constant tables, while the third level
 * holds channel names that initialize() writes into ccParam2Channels for the current product. The
 * lookups at the end of the code hand ccTables to the shared ChangeEventTables helpers, so range
 * checks and searches run on the same rows the titles come from. Until initialize() has run, and
 * again after deleteItemInfo(), the channel lists have a count of zero. Title functions return
 * references to three file-wide lists, which the next call of the same kind overwrites.
 */
#include "OrvaneGUI/Setting/Util_controlChange.h"

#include <new>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

using namespace ChangeEventTables;

KVariant ccText(const char* text) { return KVariant(text, 17); }

QStringList ccFuncTitles, ccParam1Titles, ccParam2Titles;

const ItemInfo ccFuncs[Util_controlChange::kFuncCount] = {
    {ccText(""), QStringLiteral("No Assign")},
    {ccText("Fader H"), QStringLiteral("Fader H")},
    {ccText("Fader L"), QStringLiteral("Fader L")},
    {ccText("CH ON"), QStringLiteral("CH ON")},
};
const ItemInfo ccParam1Empty[1] = {{ccText(""), QString()}};
const ItemInfo ccParam1Sides[2] = {{ccText("Input"), QStringLiteral("Input")},
                                   {ccText("Output"), QStringLiteral("Output")}};
// Row order must follow ccFuncs, because the function index subscripts both tables and ccParam2 as
// well.
const Param1Info ccParam1[Util_controlChange::kFuncCount] = {
    {&Util_controlChange::getTitleParam1Text, 1, ccParam1Empty},
    {&Util_controlChange::getTitleParam1Text, 2, ccParam1Sides},
    {&Util_controlChange::getTitleParam1Text, 2, ccParam1Sides},
    {&Util_controlChange::getTitleParam1Text, 2, ccParam1Sides},
};
ItemInfo ccParam2EmptyItem[1] = {{ccText(""), QString()}};
// Points at a static array, so this record must not be given to ccRelease(), which calls delete[]
// on the items.
Param2Info ccParam2None[1] = {{&Util_controlChange::getTitleParam2Empty, 1, ccParam2EmptyItem, false}};
// Indexed by parameter 1 in the order of ccParam1Sides: 0 is the input side, 1 the output side.
Param2Info ccParam2Channels[2] = {{&Util_controlChange::getTitleParam2Input, 0, nullptr, false},
                                  {&Util_controlChange::getTitleParam2Output, 0, nullptr, false}};
// The three assignable functions share one pair of channel records, so a single build or release
// serves them all.
Param2Info* const ccParam2[Util_controlChange::kFuncCount] = {ccParam2None, ccParam2Channels, ccParam2Channels,
                                                             ccParam2Channels};
const Tables ccTables = {ccFuncs, Util_controlChange::kFuncCount, ccParam1, ccParam2};

const int ccInputCategories[4] = {OrvaneChInfo::CH_CAT_INPUT, OrvaneChInfo::CH_CAT_INPUT_EXT,
                                  OrvaneChInfo::CH_CAT_STIN, OrvaneChInfo::CH_CAT_FX_RTN};
const int ccOutputCategories[4] = {OrvaneChInfo::CH_CAT_FX_BUS, OrvaneChInfo::CH_CAT_AUX,
                                   OrvaneChInfo::CH_CAT_STEREO, OrvaneChInfo::CH_CAT_MATRIX};

// One item per stereo pair: the module mask's pair bit.
bool ccIsPair(const OrvaneChInfo& channel) {
    if (!channel.isValid()) return false;
    const int mask = channel.getModuleParam();
    // The -1 test has to come first in effect: -1 has every bit set and would otherwise pass as a
    // pair.
    return mask != -1 && (mask & 0x80000) != 0;
}

// Leaves the record empty rather than dangling, so releasing twice, or before the first build,
// does no harm.
void ccRelease(Param2Info& record) {
    delete[] record.items;
    record.items = nullptr;
    record.count = 0;
}

// Works in two passes: the first counts the items so the array can be allocated once, the second
// names them. With a category of 4 ids that are paired, the first pass adds 4 / 2 = 2 and the
// second visits ids 0 and 2.
kerr_t makeChannelItemInfo(Param2Info& record, const int (&categories)[4]) {
    ccRelease(record);
    int count = 0;
    std::vector<OrvaneChInfo> channels;
    for (int category : categories) {
        channels.emplace_back(category, 0, false);
        const int n = channels.back().getIdNum();
        // The channel with id 0 decides here for its whole category, whereas the second pass tests
        // each id it visits.
        count += ccIsPair(channels.back()) ? n / 2 : n;
    }
    // A product without channels in these categories is not an error; the record just stays empty.
    if (count <= 0) return 0;
    ItemInfo* items = new (std::nothrow) ItemInfo[count];
    // The record was emptied above and is filled only after this test, so a failed allocation
    // leaves count 0 with a null pointer.
    if (items == nullptr) return (kerr_t)0x80000000;
    record.items = items;
    record.count = count;
    int written = 0;
    for (OrvaneChInfo& channel : channels) {
        const int n = channel.getIdNum();
        // The bound on written keeps the loop inside the array even if pairs turn up differently
        // than they were counted.
        for (int j = 0; j < n && written < count; ++j) {
            (void)channel.setId(j);
            const QString name = Util_controlChange::channelName(channel.getCategory(), j);
            const QByteArray utf8 = name.toUtf8();
            // The extra byte takes in the terminating zero that QByteArray keeps behind its data.
            // Value and title carry the same name, so a change in channelName() also changes what
            // is stored.
            items[written].value = KVariant(utf8.constData(), (unsigned)utf8.size() + 1);
            items[written].title = name;
            ++written;
            if (ccIsPair(channel)) ++j;  // the partner has no item of its own
        }
    }
    // Fewer names than counted is reported as a failure, although the record keeps the array.
    return written == count ? 0 : (kerr_t)0x80000000;
}

}  // namespace

// Builds the category text plus a suffix that depends on category, id, pairing and, for
// CH_CAT_STIN, product type. Even ids are the left side and odd ids the right, and two
// neighbouring ids share the number id / 2 + 1. An unpaired CH_CAT_FX_RTN with id 3 therefore ends
// in " 2R", and a paired one with id 2 in " 2". Categories not listed get no suffix.
QString Util_controlChange::channelName(int category, int id) {
    const OrvaneChInfo channel(category, id, false);
    const bool pair = ccIsPair(channel);
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    const bool console = type == 0 || type == 5 || type == 6;
    const QString lr = (id % 2) == 0 ? QStringLiteral("L") : QStringLiteral("R");
    QString suffix;
    switch (category) {
    // Numbering carries on after the normal inputs: if getInputChNum(false) gives 32, id 0 becomes
    // " 33".
    case OrvaneChInfo::CH_CAT_INPUT_EXT: suffix = QStringLiteral(" %1").arg(id + 1 + OrvaneChInfo::getInputChNum(false)); break;
    case OrvaneChInfo::CH_CAT_STIN:
        // These product types show only the side and no number.
        if (console)
            suffix = pair ? QString() : QStringLiteral(" ") + lr;
        else
            suffix = QStringLiteral(" %1").arg(id / 2 + 1) + (pair ? QString() : lr);
        break;
    case OrvaneChInfo::CH_CAT_FX_RTN: suffix = QStringLiteral(" %1").arg(id / 2 + 1) + (pair ? QString() : lr); break;
    case OrvaneChInfo::CH_CAT_AUX_EXT: {
        const int aux = OrvaneChInfo::getAUXChNum(false);
        suffix = QStringLiteral(" %1").arg(id + 1 + aux);
        // A pair names both members: with 6 from getAUXChNum(false), id 0 gives " 7/8".
        if (pair) suffix += QStringLiteral("/%1").arg(id + 2 + aux);
        break;
    }
    case OrvaneChInfo::CH_CAT_STEREO: suffix = pair ? QString() : QStringLiteral(" ") + lr; break;
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_DCA:
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_MATRIX:
    case OrvaneChInfo::CH_CAT_FX_BUS: suffix = QStringLiteral(" %1").arg(id + 1); break;
    default: break;
    }
    return QString::fromStdString(OrvaneChInfo::getCategoryString(category, false)) + suffix;
}

// Builds the output list even when the input list failed, so one bad side does not empty the
// other.
kerr_t Util_controlChange::initialize() {
    const kerr_t in = makeChannelItemInfo(ccParam2Channels[0], ccInputCategories);
    const kerr_t out = makeChannelItemInfo(ccParam2Channels[1], ccOutputCategories);
    return in < 0 || out < 0 ? (kerr_t)0x80000000 : 0;
}

kerr_t Util_controlChange::deleteItemInfo() {
    for (Param2Info& r : ccParam2Channels) ccRelease(r);
    return 0;
}

// Clears first, so an index out of range yields an empty list and never the titles of an earlier
// call.
const QStringList& Util_controlChange::getTitleParam1Text(int f) {
    ccParam1Titles.clear();
    if (checkFunc(ccTables, f)) fillTitles(ccParam1Titles, ccParam1[f].items, ccParam1[f].count);
    return ccParam1Titles;
}

const QStringList& Util_controlChange::getTitleParam1Empty(int) {
    ccParam1Titles = QStringList{QString()};
    return ccParam1Titles;
}

const QStringList& Util_controlChange::getTitleParam2Empty(int) {
    ccParam2Titles = QStringList{QString()};
    return ccParam2Titles;
}

// Reads the record at call time, so the titles follow the latest initialize(). The argument is
// ignored and is there only to fit the function pointer type.
const QStringList& Util_controlChange::getTitleParam2Input(int) {
    fillTitles(ccParam2Titles, ccParam2Channels[0].items, ccParam2Channels[0].count);
    return ccParam2Titles;
}

const QStringList& Util_controlChange::getTitleParam2Output(int) {
    fillTitles(ccParam2Titles, ccParam2Channels[1].items, ccParam2Channels[1].count);
    return ccParam2Titles;
}

const QStringList& Util_controlChange::getTitleFunc() const {
    fillTitles(ccFuncTitles, ccFuncs, kFuncCount);
    return ccFuncTitles;
}

// Callers must be ready for a null pointer when the index is out of range.
TitleListFunc Util_controlChange::getFuncGetTitleParam1(int f) const {
    return checkFunc(ccTables, f) ? ccParam1[f].titleFunc : nullptr;
}
TitleListFunc Util_controlChange::getFuncGetTitleParam2(int f, int p1) const { return param2Title(ccTables, f, p1); }
bool Util_controlChange::checkSelectedFuncValue(int f) const { return checkFunc(ccTables, f); }
bool Util_controlChange::checkSelectedParam1Value(int f, int p1) const { return checkParam1(ccTables, f, p1); }
bool Util_controlChange::checkSelectedParam2Value(int f, int p1, int p2) const {
    return checkParam2(ccTables, f, p1, p2);
}
KVariant Util_controlChange::getMMSValueFunc(int f) const {
    return checkFunc(ccTables, f) ? ccFuncs[f].value : KVariant();
}
// The check must precede the subscripts, since both indices come straight from the caller; a
// rejected pair gives a default KVariant.
KVariant Util_controlChange::getMMSValueParam1(int f, int p1) const {
    return checkParam1(ccTables, f, p1) ? ccParam1[f].items[p1].value : KVariant();
}
KVariant Util_controlChange::getMMSValueParam2(int f, int p1, int p2) const {
    return valueParam2(ccTables, f, p1, p2);
}
int Util_controlChange::getFuncIndex(const KVariant& value) const { return funcIndex(ccTables, value); }
int Util_controlChange::getParam1Index(int f, const KVariant& value) const {
    return param1Index(ccTables, f, value);
}
// The same value can exist under either side, so the search needs the function and side indices as
// well as the value.
int Util_controlChange::getParam2Index(int f, int p1, const KVariant& value) const {
    return param2Index(ccTables, f, p1, value);
}

}  // namespace ORVANE
