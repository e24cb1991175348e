/*
 * Offers program-change assignments as function, bank and scene, and converts between list indices
 * and stored values. The function and bank tables are constant; the scene rows are copied out of a
 * temporary SceneItemCacheList for each bank when initialize() runs. Later queries read those
 * copies through pcTables, so scene titles changed afterwards show up only after another
 * initialize(). deleteItemInfo() frees the copies and leaves both banks with no rows. The title
 * lists are shared by all callers and refilled on each call.
 */
#include "OrvaneGUI/Setting/Util_programChange.h"

#include <new>

#include "MMSFunc/mmsf_ListItemHandle.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

using namespace ChangeEventTables;

QStringList pcFuncTitles, pcParam1Titles, pcParam2Titles;

// Functions are stored as integers equal to their row index, unlike the scenes, whose stored
// values are text.
const ItemInfo pcFuncs[Util_programChange::kFuncCount] = {
    {KVariant((int32_t)0), QStringLiteral("No Assign")},
    {KVariant((int32_t)1), QStringLiteral("Scene")},
};
const ItemInfo pcParam1Empty[1] = {{KVariant(), QString()}};
// Both banks hold a default KVariant, so getMMSValueParam1() gives the same empty result for
// either bank as it does for an index out of range.
const ItemInfo pcParam1Banks[2] = {{KVariant(), QStringLiteral("Bank A")}, {KVariant(), QStringLiteral("Bank B")}};
const Param1Info pcParam1[Util_programChange::kFuncCount] = {
    {&Util_programChange::getTitleParam1Text, 1, pcParam1Empty},
    {&Util_programChange::getTitleParam1Text, 2, pcParam1Banks},
};
// "No Assign" leaves the stored scene as it was.
ItemInfo pcParam2EmptyItem[1] = {{KVariant(), QString()}};
Param2Info pcParam2None[1] = {{&Util_programChange::getTitleParam2Empty, 1, pcParam2EmptyItem, false}};
// The position is the bank number used by makeSceneItemInfo(): 0 for A, 1 for B. pcParam1Banks
// must keep the same order.
Param2Info pcParam2Banks[2] = {{&Util_programChange::getTitleParam2BankA, 0, nullptr, false},
                               {&Util_programChange::getTitleParam2BankB, 0, nullptr, false}};
Param2Info* const pcParam2[Util_programChange::kFuncCount] = {pcParam2None, pcParam2Banks};
const Tables pcTables = {pcFuncs, Util_programChange::kFuncCount, pcParam1, pcParam2};

// Only for records whose items came from new[]; pcParam2None points at a static array and must
// stay out.
void pcRelease(Param2Info& record) {
    delete[] record.items;
    record.items = nullptr;
    record.count = 0;
}

// Drops the bank's old rows, loads the scene list into a local model and copies each row. The new
// array is attached to the record only once it is filled, so a failure leaves an empty bank and
// not a half-written one.
kerr_t makeSceneItemInfo(int bank) {
    Param2Info& record = pcParam2Banks[bank];
    pcRelease(record);
    // The model keeps its 100 empty rows when the bank has no list.
    SceneItemCacheList model(SceneItemCacheList::SceneMaxCount, SceneItemCacheList::DATE_MMDDYYYY,
                             SceneItemCacheList::TIME_24HOUR);
    model.setBank(bank == 1 ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A);
    MMSFUNC::ListItemHandle added;
    (void)model.reload(added, nullptr);
    const int count = (int)model.size();
    ItemInfo* items = new (std::nothrow) ItemInfo[count];
    if (items == nullptr) return (kerr_t)0x80000000;
    const QString letter = bank == 1 ? QStringLiteral("B") : QStringLiteral("A");
    for (int j = 0; j < count; ++j) {
        // The number is padded to two digits: bank 1 with j = 7 gives "B07". The letter is what
        // tells the banks apart in a stored value.
        const QString value = QStringLiteral("%1%2").arg(letter).arg(j, 2, 10, QLatin1Char('0'));
        const QByteArray utf8 = value.toUtf8();
        // The size counts the terminating zero behind the UTF-8 bytes.
        items[j].value = KVariant(utf8.constData(), (unsigned)utf8.size() + 1);
        // An invalid or null title is replaced by an empty text, so the row still shows its scene
        // number.
        const char* title = model[(size_t)j].title.isValid() ? model[(size_t)j].title.toString() : nullptr;
        // The two-argument arg() fills both places in one pass, so a scene title that itself
        // contains "%1" is left as it is. Only the shown title is fitted to the width; the stored
        // value was set before and is not shortened.
        items[j].title = UIWidgets::DrawHelper::elidedText(
            QStringLiteral("%1 %2").arg(value, QString::fromUtf8(title != nullptr ? title : "")),
            Util_programChange::kTitleFont, Util_programChange::kTitleWidth, QStringLiteral("..."));
    }
    record.items = items;
    record.count = count;
    return 0;
}

}  // namespace

// Each bank is built on its own, and a bank that cannot be allocated ends up with count 0 while
// the result stays 0.
kerr_t Util_programChange::initialize() {
    (void)makeSceneItemInfo(0);
    (void)makeSceneItemInfo(1);
    return 0;
}

// Resets pointer and count together, so the title functions and checks that run afterwards see
// empty banks.
kerr_t Util_programChange::deleteItemInfo() {
    for (Param2Info& r : pcParam2Banks) pcRelease(r);
    return 0;
}

// The list is cleared before the check, which makes the result empty for an index out of range.
const QStringList& Util_programChange::getTitleParam1Text(int f) {
    pcParam1Titles.clear();
    if (checkFunc(pcTables, f)) fillTitles(pcParam1Titles, pcParam1[f].items, pcParam1[f].count);
    return pcParam1Titles;
}

const QStringList& Util_programChange::getTitleParam1Empty(int) {
    pcParam1Titles = QStringList{QString()};
    return pcParam1Titles;
}

const QStringList& Util_programChange::getTitleParam2Empty(int) {
    pcParam2Titles = QStringList{QString()};
    return pcParam2Titles;
}

// The bank is fixed by the function itself and the argument is unused; param2Title() picks between
// this one and the one for bank B by way of pcParam2Banks.
const QStringList& Util_programChange::getTitleParam2BankA(int) {
    fillTitles(pcParam2Titles, pcParam2Banks[0].items, pcParam2Banks[0].count);
    return pcParam2Titles;
}

const QStringList& Util_programChange::getTitleParam2BankB(int) {
    fillTitles(pcParam2Titles, pcParam2Banks[1].items, pcParam2Banks[1].count);
    return pcParam2Titles;
}

const QStringList& Util_programChange::getTitleFunc() const {
    fillTitles(pcFuncTitles, pcFuncs, kFuncCount);
    return pcFuncTitles;
}

// Null for an index out of range, so the result has to be tested before it is called.
TitleListFunc Util_programChange::getFuncGetTitleParam1(int f) const {
    return checkFunc(pcTables, f) ? pcParam1[f].titleFunc : nullptr;
}
TitleListFunc Util_programChange::getFuncGetTitleParam2(int f, int p1) const { return param2Title(pcTables, f, p1); }
bool Util_programChange::checkSelectedFuncValue(int f) const { return checkFunc(pcTables, f); }
bool Util_programChange::checkSelectedParam1Value(int f, int p1) const { return checkParam1(pcTables, f, p1); }
bool Util_programChange::checkSelectedParam2Value(int f, int p1, int p2) const {
    return checkParam2(pcTables, f, p1, p2);
}
KVariant Util_programChange::getMMSValueFunc(int f) const {
    return checkFunc(pcTables, f) ? pcFuncs[f].value : KVariant();
}
KVariant Util_programChange::getMMSValueParam1(int f, int p1) const {
    // Both indices are checked before either one is used as a subscript.
    return checkParam1(pcTables, f, p1) ? pcParam1[f].items[p1].value : KVariant();
}
KVariant Util_programChange::getMMSValueParam2(int f, int p1, int p2) const {
    return valueParam2(pcTables, f, p1, p2);
}
int Util_programChange::getFuncIndex(const KVariant& value) const { return funcIndex(pcTables, value); }
int Util_programChange::getParam1Index(int f, const KVariant& value) const {
    return param1Index(pcTables, f, value);
}
// The bank index is needed too, because each bank's rows sit in a record of their own.
int Util_programChange::getParam2Index(int f, int p1, const KVariant& value) const {
    return param2Index(pcTables, f, p1, value);
}

}  // namespace ORVANE
