/*
 * Builds the strips of one bank from the product's table row, then patches them: the last strip
 * takes the sends-on-fader bus and stereo strips take the half that is selected. Patches are made
 * on a copy from strips() and written back by publishEdits(), so the model is read without the
 * strip lock. dataChanged() acts only once setModelDataCollection() has bound all three observed
 * values and only while this bank is selected. It then picks the rebuild or patch that fits the
 * changed value and marks the calling thread's callbacks in DCAChList.
 */
#include "OrvaneCore/FaderBank/AbstractFaderBank.h"

#include <string.h>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneMMSFactor.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace FaderBank {

namespace {

using ORVANE::kConsoleSetup;

// An array rather than a pointer, so that sizeof gives the length with the terminator, the same
// count bind() gets from strlen plus one.
const char kSelectedBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kTargetBus[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";

using ORVANE::OrvaneChInfo;

OrvaneChInfo none() { return AbstractChStripCollection::noneChInfo(); }

// PRODUCT_NONE counts as well, so it takes the same branches as RV8 and RV8S in
// setStereoChForOverView().
bool isThisPlatform(int type) {
    return type == ORVANE::PRODUCT_NONE || type == ORVANE::PRODUCT_RV8S || type == ORVANE::PRODUCT_RV8;
}

int currentProductType() { return ORVANE::OrvaneProductInfo::getInstance()->productType(ORVANE::PRODUCT_TYPE_CURRENT); }

// Unregisters before giving up the reference, since the object may not outlive release(). The
// pointer is nulled through the reference, which makes a second call do nothing and lets the null
// checks elsewhere see the value as unbound.
void release(ModelFramework::IModelData*& data, ModelFramework::IModelDataObserver& observer) {
    if (data == nullptr) return;
    (void)data->unregisterObserver(observer);
    (void)data->release();
    data = nullptr;
}

}  // namespace

// m_Fields is declared ahead of the addresses in the class, so it is constructed before they take
// its pointer. Keep that order.
AbstractFaderBank::AbstractFaderBank(KindOfFaderBank kind, const FaderBankChStripInfo* table, unsigned int rows,
                                     bool deferBuild)
    : m_Kind(kind),
      m_LinkControl(nullptr),
      m_Collection(nullptr),
      m_SelectedBank(nullptr),
      m_SelectedCh(nullptr),
      m_TargetBus(nullptr),
      m_BankSelCh(&m_Fields, kConsoleSetup, "ConsoleSetup", "FaderBank/Bank/SelectedCH"),
      m_Memorize(&m_Fields, kConsoleSetup, "ConsoleSetup", "Preference/FaderBank/MemorizeSel"),
      m_Table(table),
      m_Rows(rows) {
    // Owned by the bank and deleted in the destructor. It has to exist before the first build,
    // because exchangeLRChannel() looks up stereo pairs through it.
    m_LinkControl = createStereoLinkControl(m_Fields);
    // Virtual calls made here stop at this class, so a derived bank with its own list has to defer
    // the build. m_SelectedCh is still null, so a selected half can only come from the bank's
    // memorised channel.
    if (!deferBuild) {
        (void)AbstractFaderBank::constractStripChList();
        (void)AbstractFaderBank::exchangeLRChannel(getCurrentSelectedChOnFaderBank());
    }
}

// The observers are withdrawn before the link control goes, because a dataChanged() arriving in
// between would still use it.
AbstractFaderBank::~AbstractFaderBank() {
    release(m_SelectedBank, *this);
    release(m_SelectedCh, *this);
    release(m_TargetBus, *this);
    delete m_LinkControl;
}

// ---- strips -------------------------------------------------------------------

unsigned int AbstractFaderBank::getProductTypeIndex() const {
    // These numbers are the row order that a table given to the constructor must follow. Products
    // without a case of their own share row 4 with RV8S.
    switch (currentProductType()) {
        case ORVANE::PRODUCT_ZO5:
            return 1;
        case ORVANE::PRODUCT_RO3:
            return 2;
        case ORVANE::PRODUCT_ZA1:
            return 3;
        case ORVANE::PRODUCT_DA_VAVE:
            return 0;
        case ORVANE::PRODUCT_RV8:
            return 5;
        case ORVANE::PRODUCT_RV8S:
        default:
            return 4;
    }
}

const AbstractFaderBank::FaderBankChStripInfo* AbstractFaderBank::getFaderBankChStripInfo() const {
    const unsigned int row = getProductTypeIndex();
    // A table may be shorter than the highest index: with 4 rows, index 4 gives null instead of a
    // read past the end.
    return m_Table != nullptr && row < m_Rows ? &m_Table[row] : nullptr;
}

unsigned int AbstractFaderBank::getChStripNum() const {
    const FaderBankChStripInfo* row = AbstractFaderBank::getFaderBankChStripInfo();
    return row != nullptr ? row->count : 0;
}

OrvaneChInfo AbstractFaderBank::getChStripInfo(unsigned int strip) const {
    const FaderBankChStripInfo* row = AbstractFaderBank::getFaderBankChStripInfo();
    // getChStripNum() is virtual and may differ from the row's length, so the row's own count is
    // checked too before it is indexed.
    if (row == nullptr || strip >= getChStripNum() || strip >= row->count) return none();
    return row->strips[strip];
}

OrvaneChInfo AbstractFaderBank::getChInfo(unsigned int strip) {
    std::lock_guard<std::mutex> hold(m_StripsLock);
    return strip < m_Strips.size() ? m_Strips[strip] : none();
}

// Goes through the virtual getChStripNum() and getChStripInfo(), so a derived bank can alter the
// strips without replacing this loop. If the count says 9 and the row holds 8, the ninth entry is
// none().
std::vector<OrvaneChInfo> AbstractFaderBank::tableStrips() const {
    const unsigned int n = getChStripNum();
    std::vector<OrvaneChInfo> list;
    list.reserve(n);
    for (unsigned int i = 0; i < n; ++i) list.push_back(getChStripInfo(i));
    return list;
}

std::vector<OrvaneChInfo> AbstractFaderBank::strips() const {
    std::lock_guard<std::mutex> hold(m_StripsLock);
    return m_Strips;
}

// The old strips leave in the parameter, which is destroyed after the lock_guard, so their memory
// is freed outside the lock.
void AbstractFaderBank::replaceStrips(std::vector<OrvaneChInfo> list) {
    std::lock_guard<std::mutex> hold(m_StripsLock);
    m_Strips.swap(list);
}

bool AbstractFaderBank::publishEdits(const std::vector<OrvaneChInfo>& before, const std::vector<OrvaneChInfo>& edited) {
    std::lock_guard<std::mutex> hold(m_StripsLock);
    bool written = false;
    // With before {A, B} and edited {A, C}, strip 1 becomes C if it still holds B; if another
    // thread has made it D, D stays. Stopping at the shortest list keeps the write in range when a
    // rebuild has changed the strip count meanwhile.
    for (size_t i = 0; i < edited.size() && i < before.size() && i < m_Strips.size(); ++i) {
        if (edited[i] == before[i] || m_Strips[i] != before[i]) continue;
        m_Strips[i] = edited[i];
        written = true;
    }
    return written;
}

bool AbstractFaderBank::isRollOut(unsigned int) { return false; }

// A rebuild drops the stereo halves patched in earlier, which is why the bank change and
// notifyDataChange() follow it with exchangeLRChannel().
kerr_t AbstractFaderBank::constractStripChList() {
    replaceStrips(tableStrips());
    return 0;
}

// ---- selection ------------------------------------------------------------------

unsigned int AbstractFaderBank::bankIndex(KindOfFaderBank kind) {
    return kind >= FADERBANK_INPUT2 && kind <= FADERBANK_REMOTE ? (unsigned int)kind : 0;
}

// With memorising on, the bank's own slot decides which stereo half the strips show; otherwise the
// console-wide selection does.
OrvaneChInfo AbstractFaderBank::getCurrentSelectedChOnFaderBank() {
    return getMemorizeFaderSel() ? getBankSelCh(m_Kind) : getCurrentSelectedCh();
}

OrvaneChInfo AbstractFaderBank::getCurrentSelectedCh() {
    if (m_SelectedCh == nullptr) return none();
    // The model holds a channel as one packed number, the form that toData() gives back when a
    // channel is written.
    return OrvaneChInfo(m_SelectedCh->value().toUInt32());
}

OrvaneChInfo AbstractFaderBank::getBankSelCh(KindOfFaderBank kind) {
    KVariant value;
    // One address object serves every bank, so it is pointed at the bank's slot before each read.
    if (m_BankSelCh.setChVector(0, bankIndex(kind), 0, 0, 0) != 0 || m_BankSelCh.getValue(value) != 0) return none();
    return OrvaneChInfo(value.toUInt32());
}

// Returns 0 even when the slot cannot be addressed or written.
kerr_t AbstractFaderBank::setBankSelCh(KVariant value, KindOfFaderBank kind) {
    const OrvaneChInfo channel(value.toUInt32());
    if (m_BankSelCh.setChVector(0, bankIndex(kind), 0, 0, 0) == 0)
        (void)m_BankSelCh.setValue(KVariant(channel.toData()), 0, 1, 0, 0, 0);
    return 0;
}

bool AbstractFaderBank::getMemorizeFaderSel() {
    KVariant value;
    // A failed read counts as memorising off.
    return m_Memorize.getValue(value) == 0 && value.toUInt32() != 0;
}

bool AbstractFaderBank::exchangeLRChannel(OrvaneChInfo channel) {
    // The pairs are looked up in the model, so on a copy outside the lock.
    const std::vector<OrvaneChInfo> before = strips();
    std::vector<OrvaneChInfo> edited = before;
    // Without a changed strip the lock is not taken again. The result is also false when other
    // threads have replaced every edited strip meanwhile, and dataChanged() then announces
    // nothing.
    return exchangeLRChLibrary(channel, edited) && publishEdits(before, edited);
}

bool AbstractFaderBank::exchangeLRChLibrary(OrvaneChInfo channel, std::vector<OrvaneChInfo>& list) {
    const int mask = channel.getModuleParam();
    // A mask of -1 has every bit set and would pass the LR_BUNDLE_BIT test, so it is ruled out
    // first.
    if (!channel.isValid() || mask == -1 || (mask & OrvaneChInfo::LR_BUNDLE_BIT) == 0 ||
        channel.getCategory() == OrvaneChInfo::CH_CAT_NONE)
        return false;
    if (m_LinkControl == nullptr) return false;
    bool changed = false;
    // Runs to the end rather than stopping at a match, since the same pair may stand on more than
    // one strip.
    for (OrvaneChInfo& strip : list) {
        const int m = strip.getModuleParam();
        if (!strip.isValid() || m == -1 || (m & OrvaneChInfo::LR_BUNDLE_BIT) == 0) continue;
        OrvaneChInfo partner = none();
        // If a strip shows the left half and the right half is selected, the strip's partner
        // equals the channel and the strip takes it. A strip already showing the channel has the
        // other half as partner and stays as it is.
        if (m_LinkControl->getStereoLinkPair(strip, partner) == 0 && partner == channel) {
            strip = channel;
            changed = true;
        }
    }
    return changed;
}

// ---- sends on fader ---------------------------------------------------------------

unsigned int AbstractFaderBank::getSendsOnFaderTargetBus() {
    // 0 while unbound, the code that setStereoChForOverView() maps to the stereo channel.
    return m_TargetBus != nullptr ? m_TargetBus->value().toUInt32() : 0;
}

kerr_t AbstractFaderBank::setSendsOnFaderTargetBus(int code) {
    const std::vector<OrvaneChInfo> before = strips();
    std::vector<OrvaneChInfo> edited = before;
    const kerr_t result = setStereoChForOverView(code, edited);
    (void)publishEdits(before, edited);
    return result;
}

kerr_t AbstractFaderBank::setStereoChForOverView(int code, std::vector<OrvaneChInfo>& list) {
    const int type = currentProductType();
    // The panel's master strip follows the target bus only in the editor.
    if (isThisPlatform(type) &&
        ORVANE::OrvaneProductInfo::getInstance()->applicationType() != ORVANE::APPLICATION_EDITOR)
        return 0;
    // Each run of codes starts its category at 0: code 3 gives AUX 2 and code 18 gives MATRIX 1.
    // AUX_EXT advances by pairs, so code 11 gives 2 * (11 - 9) = 4. A code that matches no branch,
    // such as 21, or 15 on other products, leaves none() for the last strip.
    OrvaneChInfo channel = none();
    if (code == 0)
        channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_STEREO, 0, false);
    else if (code >= 1 && code <= 8)
        channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, code - 1, false);
    else if (code >= 9 && code <= 14)
        channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX_EXT, 2 * (code - 9), false);
    else if ((code == 15 || code == 16) && isThisPlatform(type))
        channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_FX_BUS, code - 15, false);
    else if (code >= 17 && code <= 20)
        channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, code - 17, false);
    // The master strip is the last one. An empty list, as from a product without a table row, has
    // nothing to replace.
    if (!list.empty()) list.back() = channel;
    return 0;
}

// ---- bank switching -----------------------------------------------------------------

unsigned int AbstractFaderBank::exchangeBankSelect(int value) {
    return value >= 1 && value <= 8 ? (unsigned int)value : 0;
}

kerr_t AbstractFaderBank::setFaderBankMode(KindOfFaderBank kind) {
    if (m_Collection == nullptr) return 0;
    // Fetched afresh rather than taken from m_SelectedBank; the reference obtained here is
    // released before returning.
    ModelFramework::IModelData* data = nullptr;
    (void)m_Collection->getModelData(data, kSelectedBank, sizeof kSelectedBank);
    if (data == nullptr) return 0;
    (void)data->setValue(KVariant(exchangeFaderBank(kind)), 0);
    (void)data->release();
    return 0;
}

KindOfFaderBank AbstractFaderBank::getFaderBankMode() {
    if (m_Collection == nullptr) return FADERBANK_INPUT1;
    ModelFramework::IModelData* data = nullptr;
    (void)m_Collection->getModelData(data, kSelectedBank, sizeof kSelectedBank);
    if (data == nullptr) return FADERBANK_INPUT1;
    unsigned int error = 0;
    // Copied out before release(), after which data must not be touched.
    const KVariant value = data->value(false, nullptr, &error);
    const unsigned int bank = error == 0 ? exchangeBankSelect(value.toInt32()) : 0;
    (void)data->release();
    return (KindOfFaderBank)bank;
}

// m_Collection must be set, which the caller checks first. The returned reference stays with the
// member until release() gives it up.
ModelFramework::IModelData* AbstractFaderBank::bind(const char* text, const char* message) {
    ModelFramework::IModelData* data = nullptr;
    (void)m_Collection->getModelData(data, text, (unsigned long)strlen(text) + 1);
    if (data == nullptr) {
        K_LOG("[E] AbstractFaderBank::setModelDataCollection - Don't get model data of %s.\n", message);
        return nullptr;
    }
    (void)data->registerObserver(*this);
    return data;
}

kerr_t AbstractFaderBank::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    // A second binding replaces the first rather than leaking its values.
    release(m_SelectedBank, *this);
    release(m_SelectedCh, *this);
    release(m_TargetBus, *this);
    m_Collection = collection;
    // Passing null therefore just unbinds the bank.
    if (collection == nullptr) return 0;
    m_SelectedBank = bind(kSelectedBank, "selected bank");
    m_SelectedCh = bind(kSelectedCh, "selected Channel");
    m_TargetBus = bind(kTargetBus, "SendsOnFader TargetBus");
    // Observers hear of later changes, so the present values are applied here by hand. The target
    // bus goes first, because the channel it puts on the last strip may itself belong to a stereo
    // pair that exchangeLRChannel() then switches.
    if (m_TargetBus != nullptr) {
        (void)setSendsOnFaderTargetBus((int)getSendsOnFaderTargetBus());
        (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
    }
    return 0;
}

kerr_t AbstractFaderBank::modelValueChanged(unsigned int, const ModelFramework::IModelData&) { return 0; }

bool AbstractFaderBank::isActive() {
    // An out-of-range bank number in the model counts as 0, so the bank of kind 0 is the active
    // one then.
    return m_SelectedBank != nullptr && exchangeBankSelect(m_SelectedBank->value().toInt32()) == (unsigned int)m_Kind;
}

// Marks the callbacks registered by the calling thread; they run in its next DCAChList::update().
// Without a task id the request is dropped.
void AbstractFaderBank::requestFaderBankChanged() {
    uint16_t task = 0;
    if (oswrap_GetTskId(&task) == 0) (void)DCAChList::getInstance()->requestFaderBankChanged(task);
}

void AbstractFaderBank::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    // The branches use each other's values, so none runs until all are bound. This also drops a
    // notification that arrives while setModelDataCollection() is still binding.
    if (m_SelectedBank == nullptr || m_SelectedCh == nullptr || m_TargetBus == nullptr) return;
    // On a bank change the model already holds the new number, so the bank being entered continues
    // and the one being left stops here.
    if (!isActive()) return;
    if (&data == m_SelectedBank) {
        // The recall is written with its own factor so that the m_SelectedCh branch recognises it
        // and neither stores nor announces it again.
        if (getMemorizeFaderSel())
            (void)m_SelectedCh->setValue(KVariant(getBankSelCh(m_Kind).toData()), ORVANE::MMS_FACTOR_FADERBANK_RECALL);
        (void)constractStripChList();
        (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
        uint16_t task = 0;
        // Marking comes first because update() runs the callbacks pending for this thread. The
        // other branches only mark and leave delivery to the thread's next update().
        if (oswrap_GetTskId(&task) == 0) {
            (void)DCAChList::getInstance()->requestFaderBankChanged(task);
            (void)DCAChList::getInstance()->update();
        }
        return;
    }
    if (&data == m_SelectedCh) {
        unsigned char factor = 0;
        const KVariant value = m_SelectedCh->value(false, &factor, nullptr);
        if (factor == ORVANE::MMS_FACTOR_FADERBANK_RECALL) return;
        (void)setBankSelCh(value, m_Kind);
        const OrvaneChInfo channel(value.toUInt32());
        // A DCA rebuilds the group and custom banks only. Any other channel matters just when it
        // switches a stereo half; otherwise the strips are unchanged and nobody is told.
        if (channel.getCategory() == OrvaneChInfo::CH_CAT_DCA) {
            if (m_Kind != FADERBANK_GROUP && m_Kind != FADERBANK_CUSTOM) return;
            (void)constractStripChList();
        } else if (!exchangeLRChannel(channel)) {
            return;
        }
        requestFaderBankChanged();
        return;
    }
    if (&data == m_TargetBus) {
        (void)setSendsOnFaderTargetBus(m_TargetBus->value().toInt32());
        (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
        requestFaderBankChanged();
    }
}

// DCAChList::update() calls this with its mutex held, so the strip lock is taken second. Code that
// took the DCA mutex while holding the strip lock would reverse that order and could deadlock.
kerr_t AbstractFaderBank::notifyDataChange() {
    if (m_SelectedBank == nullptr) return (kerr_t)0x80000002;
    if (isActive()) {
        (void)constractStripChList();
        (void)exchangeLRChannel(getCurrentSelectedChOnFaderBank());
    }
    return 0;
}

// Holds the DCA list's mutex, not the strip lock. Each call that returns 0 needs an endMutex()
// from the same thread.
kerr_t AbstractFaderBank::beginMutex() { return DCAChList::getInstance()->beginMutex(); }

kerr_t AbstractFaderBank::endMutex() { return DCAChList::getInstance()->endMutex(); }

}  // namespace FaderBank
