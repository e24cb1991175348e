/*
 * Builds the strip pages of the editor's fader banks from fixed layout rows, one row per product,
 * and gathers the banks into one collection. The input, output, group and remote pages come from
 * their rows through AbstractFaderBank; custom keeps the row's master section but reads its other
 * strips from console parameters. A rebuild in input, output, custom or group ends by applying the
 * current sends-on-fader target to the new strips. Custom and group also keep a DCA index, taken
 * from the bank's selection when a rebuild starts, and DCAChList calls them back when its data
 * changes.
 */
#include "OrvaneEditorFaderBank.h"
#include "EditorShared_p.h"

#include <new>
#include <string>
#include <utility>
#include <vector>

#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/FaderBank/FaderBankTable.h"
#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {

using FaderBank::AbstractChStripCollection;
using FaderBank::AbstractFaderBank;
using FaderBank::DCAChList;
typedef OrvaneChInfo C;

// Must match the number of rows in every table below, as the banks pass it along with the bare row
// pointer.
enum : unsigned int { kBankRows = 6 };

typedef FaderBank::StripRun Run;

// A step above 1 skips ids: first 0, count 6, step 2 stands for 0, 2, 4, 6, 8, 10.
Run run(int category, int first, int count, int step = 1) { return {category, first, count, step}; }
Run blanks(int n) { return {C::CH_CAT_NONE, -1, n, 0}; }

// The layout rows of one bank, by product index: 0 "DA-VAVE", 1 "ZO5",
// 2 "RO3", 3 "ZA1", 4 "RV8S", 5 "RV8".
typedef FaderBank::StripTable Table;

// The master sections, always the last eight strips.
#define MASTER run(C::CH_CAT_STIN, 0, 1), run(C::CH_CAT_FX_RTN, 0, 2, 2), blanks(4), run(C::CH_CAT_STEREO, 0, 1)
// Adds up to eight strips (2 + 2 + 3 + 1), as MASTER does (1 + 2 + 4 + 1). Keep both sums when
// changing a run: the code below finds the section by counting kMasterSectionStrips back from the
// end.
#define MASTER_KR \
    run(C::CH_CAT_STIN, 0, 2, 2), run(C::CH_CAT_FX_RTN, 0, 2, 2), blanks(3), run(C::CH_CAT_STEREO, 0, 1)
// 24 strips (8 + 6 + 1 + 1 + 4 + 4) and the master section, 32 in all.
#define OUTPUT_KR                                                                                          \
    run(C::CH_CAT_AUX, 0, 8), run(C::CH_CAT_AUX_EXT, 0, 6, 2), run(C::CH_CAT_MONITOR, 0, 1),              \
        run(C::CH_CAT_SUB, 0, 1), run(C::CH_CAT_MATRIX, 0, 4), blanks(4), MASTER_KR
// 16 strips (6 + 2 + 2 + 1 + 1 + 4) and the master section, 24 in all.
#define OUTPUT                                                                                            \
    run(C::CH_CAT_AUX, 0, 6), run(C::CH_CAT_MATRIX, 0, 2), run(C::CH_CAT_FX_BUS, 0, 2),                   \
        run(C::CH_CAT_MONITOR, 0, 1), run(C::CH_CAT_STEREO, 0, 1), blanks(4), MASTER

const AbstractFaderBank::FaderBankChStripInfo* inputTable() {
    // Static, so the rows stay valid for the banks that are given the pointer. Lengths with the
    // master section are 40, 48, 48, 40, 24 and 24.
    static const Table t{{run(C::CH_CAT_INPUT, 0, 32), MASTER_KR},
                         {run(C::CH_CAT_INPUT, 0, 32), run(C::CH_CAT_INPUT_EXT, 0, 8), MASTER_KR},
                         {run(C::CH_CAT_INPUT, 0, 32), run(C::CH_CAT_INPUT_EXT, 0, 8), MASTER_KR},
                         {run(C::CH_CAT_INPUT, 0, 32), MASTER_KR},
                         {run(C::CH_CAT_INPUT, 0, 16), MASTER},
                         {run(C::CH_CAT_INPUT, 0, 16), MASTER}};
    return t.rows();
}

const AbstractFaderBank::FaderBankChStripInfo* outputTable() {
    static const Table t{{OUTPUT_KR}, {OUTPUT_KR}, {OUTPUT_KR}, {OUTPUT_KR}, {OUTPUT}, {OUTPUT}};
    return t.rows();
}

const AbstractFaderBank::FaderBankChStripInfo* customTable() {
    // The blanks only set the page length; constractStripChList fills those places from the
    // console's parameters. Its strips per custom bank follow from this length, so a changed count
    // shifts which parameter a strip reads.
    static const Table t{{blanks(32), MASTER_KR}, {blanks(32), MASTER_KR}, {blanks(24), MASTER_KR},
                         {blanks(16), MASTER_KR}, {blanks(16), MASTER},    {blanks(16), MASTER}};
    return t.rows();
}

const AbstractFaderBank::FaderBankChStripInfo* groupTable() {
    // The blanks are the roll-out area, whose strips getChStripInfo answers itself. It derives the
    // size of that area from the row length, so blanks and DCA run must agree with getDCAChNum: in
    // the second row, 40 - 8 - 8 leaves the 24 blanks.
    static const Table t{{blanks(8), run(C::CH_CAT_DCA, 0, 8), MASTER_KR},
                         {blanks(24), run(C::CH_CAT_DCA, 0, 8), MASTER_KR},
                         {blanks(16), run(C::CH_CAT_DCA, 0, 8), MASTER_KR},
                         {blanks(8), run(C::CH_CAT_DCA, 0, 8), MASTER_KR},
                         {blanks(8), MASTER},
                         {blanks(8), MASTER}};
    return t.rows();
}

const AbstractFaderBank::FaderBankChStripInfo* remoteTable() {
    static const Table t{{blanks(32)}, {blanks(32)}, {blanks(32)}, {blanks(32)}, {blanks(32)}, {blanks(32)}};
    return t.rows();
}

#undef MASTER
#undef MASTER_KR
#undef OUTPUT_KR
#undef OUTPUT

int productType() { return OrvaneProductInfo::getInstance()->productType(); }

// Relies on the product constants keeping the older family in one unbroken range; a constant
// placed between these two would count as older as well.
bool isOlderFamily(int type) { return type >= PRODUCT_ZO5 && type <= PRODUCT_DA_VAVE; }

// The older family names its custom banks after the product.
std::string customSourcePath() {
    const int type = productType();
    // With the product name "ZO5" the path is "FaderBank/CustomBankZO5/ChStrip/Source"; outside
    // the older family it is "FaderBank/CustomBank/ChStrip/Source".
    return std::string("FaderBank/CustomBank") + (isOlderFamily(type) ? OrvaneProductInfo::getInstance()->productName() : "") +
           "/ChStrip/Source";
}

// The DCA selected on the bank, else the one kept.
int selectedDCA(AbstractFaderBank& bank, int kept) {
    const OrvaneChInfo selected = bank.getCurrentSelectedChOnFaderBank();
    return selected.getCategory() == C::CH_CAT_DCA ? selected.getId() : kept;
}

// The index is -1 until a DCA has been selected. It is tested before the cast, which would turn -1
// into a huge unsigned index, and gives an empty list.
std::vector<OrvaneChInfo> members(int dca) {
    return dca >= 0 ? DCAChList::getInstance()->getDCAStripChList((unsigned int)dca) : std::vector<OrvaneChInfo>();
}

}  // namespace

// ---- input and output --------------------------------------------------------------------

OrvaneEditorFaderBankInput::OrvaneEditorFaderBankInput(FaderBank::KindOfFaderBank kind)
    : AbstractFaderBank(kind, inputTable(), kBankRows, false) {}

kerr_t OrvaneEditorFaderBankInput::constractStripChList() {
    (void)AbstractFaderBank::constractStripChList();
    // The target can take the last strip of the page, so it is applied again once the strips are
    // rebuilt. The caller gets the result of this step, not that of the base rebuild.
    return setSendsOnFaderTargetBus((int)getSendsOnFaderTargetBus());
}

OrvaneEditorFaderBankOutput::OrvaneEditorFaderBankOutput()
    : AbstractFaderBank(FaderBank::FADERBANK_OUTPUT, outputTable(), kBankRows, false) {}

kerr_t OrvaneEditorFaderBankOutput::constractStripChList() {
    (void)AbstractFaderBank::constractStripChList();
    return setSendsOnFaderTargetBus((int)getSendsOnFaderTargetBus());
}

// All rows are the same 32 blanks, so the page does not depend on the product.
OrvaneEditorFaderBankRemote::OrvaneEditorFaderBankRemote()
    : AbstractFaderBank(FaderBank::FADERBANK_REMOTE, remoteTable(), kBankRows, false) {}

// ---- custom ---------------------------------------------------------------------------------

OrvaneEditorFaderBankCustom::OrvaneEditorFaderBankCustom(FaderBank::KindOfFaderBank kind)
    : AbstractFaderBank(kind, customTable(), kBankRows, true),
      m_DCAIndex(-1),
      m_CustomSource(&fieldCollection(), kConsoleSetupField, "ConsoleSetup", customSourcePath().c_str()) {
    (void)DCAChList::getInstance()->registerDataChangeCallBack(this);
    (void)OrvaneEditorFaderBankCustom::constractStripChList();
    (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
}

// Pairs with the registration in the constructor; DCAChList would otherwise keep a pointer to a
// destroyed bank.
OrvaneEditorFaderBankCustom::~OrvaneEditorFaderBankCustom() {
    (void)DCAChList::getInstance()->unregisterDataChangeCallBack(this);
}

unsigned int OrvaneEditorFaderBankCustom::getCustomBankNum() const {
    const int type = productType();
    if (isOlderFamily(type)) return 1;
    return type == PRODUCT_RV8S || type == PRODUCT_RV8 ? 2 : 0;
}

// Makes the page in a local list and swaps it in at the end, because the master strips are copied
// from the list still in place.
kerr_t OrvaneEditorFaderBankCustom::constractStripChList() {
    m_DCAIndex = selectedDCA(*this, m_DCAIndex);
    const std::vector<OrvaneChInfo> rollOut = members(m_DCAIndex);
    size_t next = 0;
    const unsigned int n = getChStripNum();
    const unsigned int banks = getCustomBankNum();
    // For RV8 the row has 24 strips and two banks, so (24 - 8) / 2 = 8 strips per bank. It is 0
    // without custom banks or with a page shorter than the master section, which also keeps the
    // divisions below from dividing by zero.
    const unsigned int perBank = banks != 0 && n >= kMasterSectionStrips ? (n - kMasterSectionStrips) / banks : 0;
    std::vector<OrvaneChInfo> strips;
    strips.reserve(n);
    // Without custom banks the loop starts at the master section, and the page is just those
    // strips.
    for (unsigned int i = perBank != 0 ? 0 : (n >= kMasterSectionStrips ? n - kMasterSectionStrips : 0); i < n; ++i) {
        if (i + kMasterSectionStrips >= n) {
            strips.push_back(getChStripInfo(i));
            continue;
        }
        // Stays in place as an unassigned strip when the address is refused or the parameter
        // cannot be read, so later strips keep their positions.
        OrvaneChInfo channel(-1, -1, false);
        // Bank and strip come from the page position: with 8 per bank, i = 10 addresses bank 1,
        // strip 2.
        if (m_CustomSource.setChVector(0, i / perBank, i % perBank, 0, 0) == 0) {
            KVariant value;
            if (m_CustomSource.getValue(value) == 0) channel = OrvaneChInfo(value.toUInt32());
        }
        // Markers use up the members in page order, and the count runs on from the first bank into
        // the second. With three members, a fourth marker becomes an empty strip.
        if (channel.getCategory() == C::CH_CAT_ROLLOUT)
            channel = next < rollOut.size() ? rollOut[next++] : AbstractChStripCollection::noneChInfo();
        strips.push_back(channel);
    }
    replaceStrips(std::move(strips));
    return setSendsOnFaderTargetBus((int)getSendsOnFaderTargetBus());
}

// ---- group ------------------------------------------------------------------------------------

OrvaneEditorFaderBankGroup::OrvaneEditorFaderBankGroup()
    : AbstractFaderBank(FaderBank::FADERBANK_GROUP, groupTable(), kBankRows, true), m_DCAIndex(-1) {
    (void)DCAChList::getInstance()->registerDataChangeCallBack(this);
    (void)OrvaneEditorFaderBankGroup::constractStripChList();
    (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
}

OrvaneEditorFaderBankGroup::~OrvaneEditorFaderBankGroup() {
    (void)DCAChList::getInstance()->unregisterDataChangeCallBack(this);
}

OrvaneChInfo OrvaneEditorFaderBankGroup::getChStripInfo(unsigned int strip) const {
    // The strips left of the DCA strips and the master section roll out.
    const unsigned int rollOut = getChStripNum() - kMasterSectionStrips - (unsigned int)OrvaneChInfo::getDCAChNum(false);
    // Members are looked up at each call, so this area follows the DCA list without a copy in the
    // bank. The unsigned subtraction above needs a page at least as long as the DCA strips and
    // master section together.
    if (strip < rollOut) {
        const std::vector<OrvaneChInfo> list = members(m_DCAIndex);
        return strip < list.size() ? list[strip] : AbstractChStripCollection::noneChInfo();
    }
    return AbstractFaderBank::getChStripInfo(strip);
}

kerr_t OrvaneEditorFaderBankGroup::constractStripChList() {
    // Updated before the base rebuild, so that getChStripInfo already answers with the members of
    // the newly selected DCA.
    m_DCAIndex = selectedDCA(*this, m_DCAIndex);
    (void)AbstractFaderBank::constractStripChList();
    return setSendsOnFaderTargetBus((int)getSendsOnFaderTargetBus());
}

// ---- the collection ---------------------------------------------------------------------------

OrvaneChStripCollection* OrvaneEditorChStripCollectionFactory::create() {
    OrvaneChStripCollection* collection = new (std::nothrow) OrvaneChStripCollection();
    if (collection == nullptr) return nullptr;
    // Each bank built with the kind it serves: a bank rebuilds only while its
    // own kind is the selected one.
    const std::pair<FaderBank::KindOfFaderBank, FaderBank::IChStripCollection*> banks[] = {
        {FaderBank::FADERBANK_INPUT1, new (std::nothrow) OrvaneEditorFaderBankInput(FaderBank::FADERBANK_INPUT1)},
        {FaderBank::FADERBANK_INPUT2, new (std::nothrow) OrvaneEditorFaderBankInput(FaderBank::FADERBANK_INPUT2)},
        {FaderBank::FADERBANK_STIN, new (std::nothrow) OrvaneEditorFaderBankInput(FaderBank::FADERBANK_STIN)},
        {FaderBank::FADERBANK_OUTPUT, new (std::nothrow) OrvaneEditorFaderBankOutput()},
        {FaderBank::FADERBANK_GROUP, new (std::nothrow) OrvaneEditorFaderBankGroup()},
        {FaderBank::FADERBANK_CUSTOM, new (std::nothrow) OrvaneEditorFaderBankCustom(FaderBank::FADERBANK_CUSTOM)},
        {FaderBank::FADERBANK_CUSTOM2, new (std::nothrow) OrvaneEditorFaderBankCustom(FaderBank::FADERBANK_CUSTOM2)},
        {FaderBank::FADERBANK_REMOTE, new (std::nothrow) OrvaneEditorFaderBankRemote()}};
    // A bank whose allocation gave null is skipped, and the others are still added.
    for (const auto& entry : banks)
        if (entry.second != nullptr) (void)collection->addFaderBank(entry.first, entry.second);
    return collection;
}

}  // namespace ORVANE
