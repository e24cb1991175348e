/*
 * Keeps three scene parameters cached and answers questions about single scenes from the scene
 * lists. Each Cache observes one parameter, stores its new value and then calls notify(), which
 * runs through the registered callbacks. Scene queries take another path: the first letter of the
 * scene text picks the bank, currentLists() supplies either the lists that were set or the
 * device's, and readInfo() finds the scene and reads one of its fields. The cached getters give
 * empty text or false until initialize() has run and again after finalize(), while the scene
 * queries do not depend on either call.
 */
#include "OrvaneGUI/OrvaneSceneFacade.h"

#include <algorithm>
#include <atomic>
#include <new>
#include <string.h>

#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {
// Indexed by the CACHE_ enum of the header, so both must keep the same order: edit flag, last
// scene, selected scene.
const char* const kCacheAddress[] = {"/Setup/Scene:0/EditFlag:0", "/Setup/Scene:0/LastScene:0",
                                     "/ConsoleSetup/Scene:0/SelectedScene:0"};
// Null selects the device's lists. The pointer is not owned, so whoever sets it must keep the
// object alive until it is replaced.
std::atomic<OrvaneSceneFacade::ISceneLists*> g_Lists{nullptr};

// Device control's two scene banks, looked up at every read: the banks come
// and go with the store.
class DeviceSceneLists : public OrvaneSceneFacade::ISceneLists {
public:
    MMSFUNC::ListItemHandle find(unsigned int category, const char* number) const override {
        return banks().find(category, number);
    }
    kerr_t getInfoPrm(unsigned int category, const MMSFUNC::ListItemHandle& handle, const char* address,
                      KVariant& value) const override {
        return banks().getInfoPrm(category, handle, address, value);
    }

private:
    // Returned by value and used for one call, so no bank pointer is held between reads. A null
    // bank is passed on and handled by SceneListBanks.
    static OrvaneSceneFacade::SceneListBanks banks() {
        const OrvaneSceneListFacade lists;
        return OrvaneSceneFacade::SceneListBanks(lists.sceneList(0), lists.sceneList(1));
    }
};

// The lists a test set, else the device's.
OrvaneSceneFacade::ISceneLists* currentLists() {
    static DeviceSceneLists device;
    OrvaneSceneFacade::ISceneLists* set = g_Lists.load(std::memory_order_acquire);
    return set != nullptr ? set : &device;
}
}  // namespace

OrvaneSceneFacade::Cache::Cache(OrvaneSceneFacade& facade, ModelFramework::IModelDataCollection& collection,
                                const char* address)
    : m_Facade(facade) {
    ModelFramework::IModelData* data = nullptr;
    if (KLIB_FAILED(collection.getModelData(data, address, strlen(address))) || data == nullptr) return;
    // Observing starts before the first read, so a change between the two steps is not missed.
    if (KLIB_FAILED(data->registerObserver(*this))) {
        (void)data->release();
        return;
    }
    // Set once registration has succeeded, so a non-null m_Data tells the destructor that there is
    // an observer to remove and a reference to release. After a failure the cache stays usable
    // with a default value.
    m_Data = data;
    m_Value = data->value();
}

OrvaneSceneFacade::Cache::~Cache() {
    if (!m_Data) return;
    (void)m_Data->unregisterObserver(*this);
    (void)m_Data->release();
}

void OrvaneSceneFacade::Cache::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    // Stored before notifying, because callbacks may read the new value through the facade's
    // getters.
    m_Value = data.value();
    (void)m_Facade.notify();
}

OrvaneSceneFacade* OrvaneSceneFacade::getInstance() {
    static OrvaneSceneFacade instance;
    return &instance;
}

OrvaneSceneFacade::~OrvaneSceneFacade() { (void)finalize(); }

OrvaneSceneFacade::ISceneLists* OrvaneSceneFacade::setSceneLists(ISceneLists* lists) {
    // Handing back the previous pointer lets a caller put it back afterwards.
    return g_Lists.exchange(lists, std::memory_order_acq_rel);
}

kerr_t OrvaneSceneFacade::initialize(ModelFramework::IModelDataCollection& collection) {
    if (m_Collection) (void)finalize();
    // A failed allocation leaves a null entry, which the getters treat like a missing value, so
    // initialize() still returns 0.
    for (int i = 0; i < CACHE_COUNT; ++i)
        m_Caches[i] = new (std::nothrow) Cache(*this, collection, kCacheAddress[i]);
    m_Collection = &collection;
    return 0;
}

// Deleting a cache also ends its observation. Entries are nulled, so a second call, such as the
// one from the destructor, does nothing. Registered callbacks stay and go on being served after
// another initialize().
kerr_t OrvaneSceneFacade::finalize() {
    for (Cache*& c : m_Caches) {
        delete c;
        c = nullptr;
    }
    return 0;
}

kerr_t OrvaneSceneFacade::notify() {
    // A callback may register or unregister others: the end is read afresh.
    for (size_t i = 0; i < m_Callbacks.size(); ++i) m_Callbacks[i]->notifySceneRefresh();
    return 0;
}

kerr_t OrvaneSceneFacade::onRefresh() { return notify(); }

kerr_t OrvaneSceneFacade::registCallback(ICallback& callback) {
    // Duplicates are refused so that one refresh calls each callback once.
    if (std::find(m_Callbacks.begin(), m_Callbacks.end(), &callback) != m_Callbacks.end()) return KERR_FAIL;
    m_Callbacks.push_back(&callback);
    return 0;
}

kerr_t OrvaneSceneFacade::unregistCallback(ICallback& callback) {
    // A callback that was not registered is no error; the others keep their order.
    m_Callbacks.erase(std::remove(m_Callbacks.begin(), m_Callbacks.end(), &callback), m_Callbacks.end());
    return 0;
}

std::string OrvaneSceneFacade::text(const Cache* cache) {
    if (!cache) return std::string();
    const char* s = cache->value().toString();
    return s ? std::string(s) : std::string();
}

std::string OrvaneSceneFacade::lastSceneNumber() const { return text(m_Caches[CACHE_LAST_SCENE]); }
std::string OrvaneSceneFacade::selectedSceneNumber() const { return text(m_Caches[CACHE_SELECTED_SCENE]); }

bool OrvaneSceneFacade::editFlag() const {
    return m_Caches[CACHE_EDIT_FLAG] != nullptr && m_Caches[CACHE_EDIT_FLAG]->value().toUInt32() != 0;
}

MMSFUNC::ListItemHandle OrvaneSceneFacade::SceneListBanks::find(unsigned int category, const char* number) const {
    // The index is checked before the two-element array is touched; a bank that is absent looks
    // the same as a scene that is not there.
    if (category > 1 || m_Banks[category] == nullptr) return MMSFUNC::ListItemHandle();
    return m_Banks[category]->find(number);
}

kerr_t OrvaneSceneFacade::SceneListBanks::getInfoPrm(unsigned int category, const MMSFUNC::ListItemHandle& handle,
                                                     const char* address, KVariant& value) const {
    if (category > 1 || m_Banks[category] == nullptr) return KERR_FAIL;
    return m_Banks[category]->getInfoPrm(handle, address, nullptr, 0, value, 0);
}

// The first character alone decides, in either case: "A12" gives 0, "b3" gives 1, "C1" and empty
// text give -1. The rest of the text is not checked here but left to the list's find().
int OrvaneSceneFacade::categoryOf(const std::string& scene) {
    if (scene.empty()) return -1;
    const char bank = scene[0];
    if (bank == 'A' || bank == 'a') return 0;
    if (bank == 'B' || bank == 'b') return 1;
    return -1;
}

// Wrong bank letter, unknown scene and failed read all come back as KERR_FAIL, so callers cannot
// tell them apart. The whole scene text, letter included, is what gets looked up.
kerr_t OrvaneSceneFacade::readInfo(const std::string& scene, const char* address, KVariant& value) const {
    const int category = categoryOf(scene);
    ISceneLists* lists = currentLists();
    if (category < 0 || lists == nullptr) return KERR_FAIL;
    const MMSFUNC::ListItemHandle handle = lists->find((unsigned int)category, scene.c_str());
    if (!handle.isValid()) return KERR_FAIL;
    return KLIB_FAILED(lists->getInfoPrm((unsigned int)category, handle, address, value)) ? KERR_FAIL : 0;
}

kerr_t OrvaneSceneFacade::sceneTitle(const std::string& scene, std::string& title) const {
    // Cleared before scene is read, so both arguments must not be the same string. On failure the
    // caller is left with empty text.
    title.clear();
    KVariant v;
    if (readInfo(scene, MMSFUNC::LibraryItemImplCommon::ADDR_TITLE, v) != 0) return KERR_FAIL;
    const char* s = v.toString();
    title = s ? s : "";
    return 0;
}

kerr_t OrvaneSceneFacade::sceneComment(const std::string& scene, std::string& comment) const {
    comment.clear();
    KVariant v;
    if (readInfo(scene, MMSFUNC::LibraryItemImplCommon::ADDR_COMMENT, v) != 0) return KERR_FAIL;
    const char* s = v.toString();
    comment = s ? s : "";
    return 0;
}

// False means either unprotected or unreadable; use getSceneParams() where the difference matters.
bool OrvaneSceneFacade::isLock(const std::string& scene) const {
    KVariant v;
    return readInfo(scene, MMSFUNC::LibraryItemImplCommon::ADDR_PROTECT, v) == 0 && v.toInt32() != 0;
}

bool OrvaneSceneFacade::isValid(const std::string& scene) const {
    const int category = categoryOf(scene);
    ISceneLists* lists = currentLists();
    return category >= 0 && lists != nullptr && lists->find((unsigned int)category, scene.c_str()).isValid();
}

kerr_t OrvaneSceneFacade::getSceneParams(const std::string& scene, std::string& title, std::string& comment,
                                         bool& lock) const {
    title.clear();
    comment.clear();
    lock = false;
    // Read into locals first, so a title that was read does not reach the caller when the comment
    // or the protect flag then fails.
    std::string t, c;
    KVariant p;
    // The protect flag is read directly because isLock() would turn a failed read into false.
    if (sceneTitle(scene, t) != 0 || sceneComment(scene, c) != 0 ||
        readInfo(scene, MMSFUNC::LibraryItemImplCommon::ADDR_PROTECT, p) != 0)
        return KERR_FAIL;
    title = t;
    comment = c;
    lock = p.toInt32() != 0;
    return 0;
}

}  // namespace ORVANE
