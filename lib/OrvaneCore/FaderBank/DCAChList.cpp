/*
 * Works out which channels are assigned to each DCA and passes changes on to registered callbacks.
 * A store notification only sets m_UpdateRequested; the next update() on any thread rebuilds the
 * lists, runs the data callbacks and marks the bank callbacks as pending. Bank callbacks are kept
 * by the task that registered them and run only when that task calls update(), so a thread that
 * wants them has to keep calling it. setModelDataCollection() starts the observation and
 * finalize() ends it, after which another store can be bound.
 */
#include "OrvaneCore/FaderBank/DCAChList.h"

#include <string.h>

#include <algorithm>
#include <new>
#include <string>

#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "oswrap/oswrap.h"

namespace FaderBank {

namespace {

const kerr_t kFail = (kerr_t)0x80000000;
enum : unsigned int { kMixing = 0 };
using ORVANE::kConsoleSetup;
const unsigned long kAddressWords = 16;

using ORVANE::OrvaneChInfo;

// Moves the address to one channel and DCA before reading, so two threads must not use the same
// address at once; updateDCAStripChList() holds the lock around it. A failed lookup or read counts
// as not assigned.
bool assigned(MMSFUNC::MMSAddress& address, unsigned int channel, unsigned int dca) {
    if (address.setChVector(channel, dca, 0, 0, 0) != 0) return false;
    KVariant value;
    return address.getValue(value) == 0 && value.toUInt32() != 0;
}

// The nodes whose changes recompute the lists.
std::vector<std::string> observedNodes() {
    // Worked out anew at each call. The product must be the same when finalize() unregisters as
    // when setModelDataCollection() registered, or the custom bank's node would differ.
    const int type = ORVANE::OrvaneProductInfo::getInstance()->productType();
    const bool platform = type == ORVANE::PRODUCT_NONE || type == ORVANE::PRODUCT_RV8S || type == ORVANE::PRODUCT_RV8;
    const std::string custom = std::string("/ConsoleSetup/FaderBank/CustomBank") +
                               (platform ? "" : ORVANE::OrvaneProductInfo::getInstance()->productName()) +
                               "/ChStrip/Source";
    return {custom, "/ConsoleSetup/FaderBank/MasterStrip/Source", "/Mixing/InputChannel/DCAGroup/Assign",
            "/Mixing/FxRtnChannel/DCAGroup/Assign", "/Mixing/StInChannel/DCAGroup/Assign"};
}

}  // namespace

// Holds the mutex for a scope when there is one.
class DCAChList::Locker {
public:
    // The pointer is fetched once and kept, so end() reaches the very mutex that begin() locked,
    // even if currentMutex() would by then return another.
    explicit Locker(const DCAChList& list) : m_Mutex(list.currentMutex()), m_Locked(false) {
        if (m_Mutex != nullptr) m_Locked = m_Mutex->begin() == 0;
    }
    ~Locker() {
        // Called only after a begin() that returned 0, which keeps the recursive count balanced.
        if (m_Locked) (void)m_Mutex->end();
    }
    Locker(const Locker&) = delete;
    Locker& operator=(const Locker&) = delete;

private:
    MMSFUNC::RecursiveMutex* m_Mutex;
    bool m_Locked;
};

DCAChList* DCAChList::getInstance() {
    // Built on first use; C++ lets only one thread construct it when several arrive together.
    static DCAChList instance;
    return &instance;
}

// A negative DCA count is raised to 0 before the cast, since -1 as a size_t would ask for an
// enormous vector. The mutex is allocated without throwing and may be null, which the users of
// currentMutex() check.
DCAChList::DCAChList()
    : m_UpdateRequested(false),
      m_Collection(nullptr),
      m_Mutex(new (std::nothrow) MMSFUNC::RecursiveMutex("DCAChList")),
      m_InputAssign(&m_Fields, kMixing, "Mixing", "InputChannel/DCAGroup/Assign"),
      m_StInAssign(&m_Fields, kMixing, "Mixing", "StInChannel/DCAGroup/Assign"),
      m_FxRtnAssign(&m_Fields, kMixing, "Mixing", "FxRtnChannel/DCAGroup/Assign"),
      m_SelectedBank(&m_Fields, kConsoleSetup, "ConsoleSetup", "FaderBank/SelectedBank"),
      m_Members((size_t)std::max(0, OrvaneChInfo::getDCAChNum(false))) {}

DCAChList::~DCAChList() { delete m_Mutex.exchange(nullptr); }

MMSFUNC::RecursiveMutex* DCAChList::currentMutex() const {
    MMSFUNC::RecursiveMutex* mutex = m_Mutex.load(std::memory_order_acquire);
    // An invalid mutex is also returned as it stands while oswrap_GetLife() is 0; the replacement
    // is made only once that is nonzero.
    if (mutex == nullptr || mutex->isValid() || oswrap_GetLife() == 0) return mutex;
    // Made before the OS wrapper ran, or in an earlier life of it (the list
    // outlives a thread system): its semaphore's id is another object's now.
    MMSFUNC::RecursiveMutex* made = new (std::nothrow) MMSFUNC::RecursiveMutex("DCAChList");
    if (made == nullptr) return nullptr;
    // Of several threads arriving here, one installs its mutex. For the others the failed exchange
    // loads the winner's pointer into mutex, which is what they return after deleting their own.
    if (m_Mutex.compare_exchange_strong(mutex, made, std::memory_order_acq_rel)) {
        delete mutex;
        return made;
    }
    delete made;  // another thread made it first
    return mutex;
}

kerr_t DCAChList::initialize() {
    // Null here follows a finalize() or a failed allocation. The call to currentMutex() then
    // replaces a mutex that is not valid in the present life of the OS wrapper.
    if (m_Mutex.load() == nullptr) m_Mutex.store(new (std::nothrow) MMSFUNC::RecursiveMutex("DCAChList"));
    (void)currentMutex();
    return 0;
}

void DCAChList::test_SizeForProduct() {
    Locker lock(*this);
    // The constructor sizes the lists once, for the product of that moment. This sizes them again
    // and leaves each empty until updateDCAStripChList() fills it.
    m_Members.assign((size_t)std::max(0, OrvaneChInfo::getDCAChNum(false)), std::vector<OrvaneChInfo>());
}

kerr_t DCAChList::finalize() {
    ModelFramework::IModelDataCollection* collection = nullptr;
    {
        // The collection is detached under the lock, but the observers are removed after it is
        // released, so the store is not called with this mutex held.
        Locker lock(*this);
        collection = m_Collection;
        m_Collection = nullptr;
        m_UpdateRequested = false;
    }
    // The collection outlives this call (its owner finalizes the list first);
    // a store built later binds afresh.
    if (collection != nullptr) {
        for (const std::string& node : observedNodes()) {
            // Built from the same text in the same zeroed buffer as at registration, so that both
            // calls name the same node.
            unsigned int address[kAddressWords] = {0};
            (void)collection->stringToNumber(address, kAddressWords, node.c_str(), (unsigned long)node.size() + 1);
            (void)collection->unregisterNodeObserver(*this, address, kAddressWords);
        }
    }
    // Stays outside the scope above, because that Locker still has to call end() on this mutex.
    // Afterwards beginMutex() returns kFail until initialize() makes a new one.
    delete m_Mutex.exchange(nullptr);
    return 0;
}

// Each call that returns 0 needs a matching endMutex() from the same thread.
kerr_t DCAChList::beginMutex() const {
    MMSFUNC::RecursiveMutex* mutex = currentMutex();
    return mutex != nullptr ? mutex->begin() : kFail;
}

kerr_t DCAChList::endMutex() const {
    MMSFUNC::RecursiveMutex* mutex = currentMutex();
    return mutex != nullptr ? mutex->end() : kFail;
}

// The callers hold the lock while this walks the vector.
bool DCAChList::isRegistered(IDataChangeCallback* callback) const {
    return std::find(m_DataCallbacks.begin(), m_DataCallbacks.end(), callback) != m_DataCallbacks.end();
}

bool DCAChList::isRegistered(IFaderBankChangedCallback* callback) const {
    for (const auto& entry : m_BankCallbacks)
        if (entry.second.callback == callback) return true;
    return false;
}

kerr_t DCAChList::registerDataChangeCallBack(IDataChangeCallback* callback) {
    Locker lock(*this);
    // Refusing a duplicate means that one unregister call removes a callback completely.
    if (callback == nullptr || isRegistered(callback)) return kFail;
    m_DataCallbacks.push_back(callback);
    return 0;
}

kerr_t DCAChList::unregisterDataChangeCallBack(IDataChangeCallback* callback) {
    Locker lock(*this);
    auto it = std::find(m_DataCallbacks.begin(), m_DataCallbacks.end(), callback);
    if (callback == nullptr || it == m_DataCallbacks.end()) return kFail;
    m_DataCallbacks.erase(it);
    return 0;
}

// The calling thread's id becomes the key, so a callback has to be registered on the thread that
// is to receive it. It can be registered once only, whichever the task.
kerr_t DCAChList::registerFaderBankChangedCallBack(IFaderBankChangedCallback* callback) {
    uint16_t task = 0;
    if (callback == nullptr || oswrap_GetTskId(&task) != 0) return kFail;
    Locker lock(*this);
    if (isRegistered(callback)) return kFail;
    // A multimap keeps equal keys in the order of insertion.
    m_BankCallbacks.insert(EntryMap::value_type(task, Entry{false, callback}));
    return 0;
}

// Searches the entries of all tasks, so the caller need not be the thread that registered.
kerr_t DCAChList::unregisterFaderBankChangedCallBack(IFaderBankChangedCallback* callback) {
    Locker lock(*this);
    for (auto it = m_BankCallbacks.begin(); it != m_BankCallbacks.end(); ++it) {
        if (callback != nullptr && it->second.callback == callback) {
            // Erasing invalidates the iterator, so the loop is left at once; there is no second
            // entry, as registration refuses duplicates.
            m_BankCallbacks.erase(it);
            return 0;
        }
    }
    return kFail;
}

kerr_t DCAChList::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    {
        Locker lock(*this);
        // A second store is refused until finalize() has let go of the first.
        if (collection == nullptr || m_Collection != nullptr) return kFail;
        m_Collection = collection;
        // The fields of this store, not those of one bound before it: one
        // this store lacks is left unbound (its field may be gone with the
        // store before).
        for (MMSFUNC::MMSAddress* a : {&m_InputAssign, &m_StInAssign, &m_FxRtnAssign, &m_SelectedBank}) a->clear();
        (void)m_InputAssign.setAddress(&m_Fields, kMixing, "Mixing", "InputChannel/DCAGroup/Assign");
        (void)m_StInAssign.setAddress(&m_Fields, kMixing, "Mixing", "StInChannel/DCAGroup/Assign");
        (void)m_FxRtnAssign.setAddress(&m_Fields, kMixing, "Mixing", "FxRtnChannel/DCAGroup/Assign");
        (void)m_SelectedBank.setAddress(&m_Fields, kConsoleSetup, "ConsoleSetup", "FaderBank/SelectedBank");
    }
    // Registered after the lock is released, so the store is not called with this mutex held.
    for (const std::string& node : observedNodes()) {
        unsigned int address[kAddressWords] = {0};
        (void)collection->stringToNumber(address, kAddressWords, node.c_str(), (unsigned long)node.size() + 1);
        (void)collection->registerNodeObserver(*this, address, kAddressWords);
    }
    // Observers report later changes only, so the first build is requested by hand.
    m_UpdateRequested = true;
    (void)update();
    return 0;
}

kerr_t DCAChList::requestUpdate() {
    m_UpdateRequested = true;
    return 0;
}

void DCAChList::dataChanged(const ModelFramework::IModelDataCollection&, const unsigned int*, unsigned long,
                            unsigned int) {
    // Only the flag is set, without the lock, so the thread that changed the store does no
    // rebuilding here. Several changes before the next update() cost one rebuild.
    m_UpdateRequested = true;
}

// Called with the lock held, as it rebinds addresses that other threads also use.
void DCAChList::followFields() {
    struct Row {
        MMSFUNC::MMSAddress* address;
        unsigned int field;
        const char* root;
        const char* path;
    };
    const Row rows[] = {{&m_InputAssign, kMixing, "Mixing", "InputChannel/DCAGroup/Assign"},
                        {&m_StInAssign, kMixing, "Mixing", "StInChannel/DCAGroup/Assign"},
                        {&m_FxRtnAssign, kMixing, "Mixing", "FxRtnChannel/DCAGroup/Assign"},
                        {&m_SelectedBank, kConsoleSetup, "ConsoleSetup", "FaderBank/SelectedBank"}};
    for (const Row& r : rows) {
        MMS::IField* now = m_Fields.field(r.field);
        // The field can be replaced under an address bound earlier, so the pointers are compared
        // and the address is bound again only when they differ. With no field now it stays cleared
        // rather than pointing at the old one.
        if (r.address->field() == now) continue;
        r.address->clear();
        if (now != nullptr) (void)r.address->setAddress(&m_Fields, r.field, r.root, r.path);
    }
}

kerr_t DCAChList::update() {
    {
        Locker lock(*this);
        followFields();
        // The flag is cleared before the rebuild, so a change reported during it sets the flag
        // again and is caught by the next update(). Clearing it afterwards would lose that change.
        if (m_UpdateRequested.exchange(false)) {
            for (unsigned int d = 0; d < getDCANum(); ++d) (void)updateDCAStripChList(d);
            // A callback may remove others: each is called only while registered.
            const std::vector<IDataChangeCallback*> callbacks = m_DataCallbacks;
            for (IDataChangeCallback* callback : callbacks)
                if (isRegistered(callback)) (void)callback->notifyDataChange();
            // Covers the entries of every task, because only the first thread to get here finds
            // the flag set; the others learn of the rebuild from pending.
            for (auto& entry : m_BankCallbacks) entry.second.pending = true;
        }
    }
    uint16_t task = 0;
    if (oswrap_GetTskId(&task) != 0) return kFail;
    KVariant selected;
    // A failed read gives bank 0. All callbacks of this pass receive the same number.
    const unsigned int bank = m_SelectedBank.getValue(selected) == 0 ? exchangeBankSelect(selected.toUInt32()) : 0;

    Locker lock(*this);
    // The callbacks are collected first, because one of them may register or unregister and so
    // change the map being walked. Pending is cleared before the call, so a request made inside a
    // callback waits for the next update() instead of being lost.
    std::vector<IFaderBankChangedCallback*> due;
    const auto range = m_BankCallbacks.equal_range(task);
    for (auto it = range.first; it != range.second; ++it) {
        if (!it->second.pending) continue;
        it->second.pending = false;
        due.push_back(it->second.callback);
    }
    // If A and B are due and A unregisters B, this test keeps B from being called.
    for (IFaderBankChangedCallback* callback : due)
        if (isRegistered(callback)) callback->faderBankChanged((KindOfFaderBank)bank);
    return 0;
}

// Only marks the entries; they run when that task itself calls update(). A task without callbacks
// is no error.
kerr_t DCAChList::requestFaderBankChanged(unsigned short task) {
    Locker lock(*this);
    const auto range = m_BankCallbacks.equal_range(task);
    for (auto it = range.first; it != range.second; ++it) it->second.pending = true;
    return 0;
}

kerr_t DCAChList::requestFaderBankChanged() {
    Locker lock(*this);
    for (auto& entry : m_BankCallbacks) entry.second.pending = true;
    return 0;
}

kerr_t DCAChList::updateDCAStripChList(unsigned int dca) {
    Locker lock(*this);
    if (dca >= getDCANum()) return kFail;
    // Needed here as well as in update(), since this method can be called by itself.
    followFields();
    std::vector<OrvaneChInfo>& members = m_Members[dca];
    members.clear();
    const int inputs = OrvaneChInfo::getInputChNum(false);
    for (int i = 0; i < inputs; ++i)
        if (assigned(m_InputAssign, (unsigned int)i, dca)) members.emplace_back(OrvaneChInfo::CH_CAT_INPUT, i, false);
    // The extended inputs follow the plain ones in the same assignment table. With 32 inputs,
    // extended channel 3 is read at index 35 but listed as INPUT_EXT 3.
    for (int i = 0; i < OrvaneChInfo::getInputExtChNum(false); ++i)
        if (assigned(m_InputAssign, (unsigned int)(inputs + i), dca))
            members.emplace_back(OrvaneChInfo::CH_CAT_INPUT_EXT, i, false);
    // A stereo pair is listed once, by its left half.
    for (int j = 0; j < OrvaneChInfo::getStInChNum(false) / 2; ++j)
        if (assigned(m_StInAssign, (unsigned int)(2 * j), dca))
            members.emplace_back(OrvaneChInfo::CH_CAT_STIN, 2 * j, false);
    // With 4 channels, j runs over 0 and 1, so channels 0 and 2 are read; an assignment set on a
    // right half alone is not seen.
    for (int j = 0; j < OrvaneChInfo::getFXRtnChNum(false) / 2; ++j)
        if (assigned(m_FxRtnAssign, (unsigned int)(2 * j), dca))
            members.emplace_back(OrvaneChInfo::CH_CAT_FX_RTN, 2 * j, false);
    return 0;
}

// Returns a copy made under the lock, so the caller's list is not touched by a later rebuild. A
// DCA number out of range gives an empty list.
std::vector<ORVANE::OrvaneChInfo> DCAChList::getDCAStripChList(unsigned int dca) const {
    Locker lock(*this);
    return dca < getDCANum() ? m_Members[dca] : std::vector<ORVANE::OrvaneChInfo>();
}

// Bounds the number before update() casts it to KindOfFaderBank; 7, for example, becomes 0.
unsigned int DCAChList::exchangeBankSelect(unsigned int value) { return value >= 1 && value <= 6 ? value : 0; }

}  // namespace FaderBank
