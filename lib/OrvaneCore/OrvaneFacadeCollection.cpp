/*
 * Obtains, holds and gives back the parameter-store facades of a thread, together with the filters
 * saying which parameters are exchanged. Two process-wide pointers tie it together: the factory
 * that createFacadeCollection() asks for a collection, and the broker from which a collection gets
 * its facades. A collection needs initialize() before buildFacade(), which first releases what is
 * held and then walks the field table, whose row number is also the index of the facade and filter
 * arrays. The change queries work on the held facades and, when asked to clear, consume the change
 * marks they report.
 */
#include "OrvaneCore/OrvaneFacadeCollection.h"

#include <stdarg.h>
#include <string.h>

#include <atomic>
#include <new>

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "TMS/ThreadLogger.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// getRootIdentifier() is given the buffer but no size, so a root name must fit in here together
// with its terminating NUL.
const unsigned int kRootName = 64;

// Holds no facades: there is no registry to obtain them from.
class EmptyFacadeCollection : public IOrvaneFacadeCollection {
public:
    kerr_t initialize(const char*, TMS::ThreadLogger*) override { return 0; }
    // Building is the step that fails, so that a thread without a factory learns here that it has
    // no facades. The other two calls succeed because there is nothing to keep or release.
    kerr_t buildFacade(bool, unsigned int, unsigned int, bool) override { return kFail; }
    kerr_t releaseFacade() override { return 0; }
};

// Both pointers are exchanged and loaded with release and acquire order, so a thread that sees a
// new pointer also sees what was written to the object before it was set. Neither object is owned
// or deleted here.
std::atomic<IOrvaneFacadeCollectionFactory*> g_FacadeFactory{nullptr};
std::atomic<DeviceControl::MMSInstanceBroker*> g_Broker{nullptr};

}  // namespace

IOrvaneFacadeCollectionFactory* setFacadeCollectionFactory(IOrvaneFacadeCollectionFactory* factory) {
    return g_FacadeFactory.exchange(factory, std::memory_order_acq_rel);
}

IOrvaneFacadeCollection* createFacadeCollection() {
    IOrvaneFacadeCollection* collection = nullptr;
    if (IOrvaneFacadeCollectionFactory* factory = g_FacadeFactory.load(std::memory_order_acquire))
        collection = factory->createFacadeCollection();
    // Covers both a missing factory and one that returned null. Plain new throws when memory runs
    // out, so the result cannot be null.
    if (collection == nullptr) collection = new EmptyFacadeCollection();
    return collection;
}

DeviceControl::MMSInstanceBroker* getMMSInstanceBroker() { return g_Broker.load(std::memory_order_acquire); }

DeviceControl::MMSInstanceBroker* setMMSInstanceBroker(DeviceControl::MMSInstanceBroker* broker) {
    return g_Broker.exchange(broker, std::memory_order_acq_rel);
}

OrvaneFacadeCollection::OrvaneFacadeCollection() : m_Name(nullptr), m_Logger(nullptr) {
    for (unsigned int i = 0; i < FACADE_NUM; ++i) {
        m_Facades[i] = nullptr;
        m_Filters[i] = nullptr;
    }
}

OrvaneFacadeCollection::~OrvaneFacadeCollection() {
    // A null name means initialize() was not called, in which case releaseFacade() would refuse.
    // The release still logs, so the name and the logger must outlive the collection.
    if (m_Name != nullptr) (void)releaseFacade();
    // Catches filters that the release did not reach; those it deleted are null by now, and
    // deleting null does nothing.
    for (unsigned int i = 0; i < FACADE_NUM; ++i) delete m_Filters[i];
}

kerr_t OrvaneFacadeCollection::log(const char* format, ...) {
    if (m_Logger == nullptr) return kFail;
    va_list args;
    va_start(args, format);
    const kerr_t r = m_Logger->add(format, args);
    va_end(args);
    return r;
}

kerr_t OrvaneFacadeCollection::initialize(const char* name, TMS::ThreadLogger* logger) {
    m_Name = name;
    m_Logger = logger;
    return 0;
}

// A failing row is logged and the walk goes on, so one call reports every field that is missing.
// Facades obtained before or after the failure stay held although kFail is returned. Without a
// broker each facade still to be obtained fails.
kerr_t OrvaneFacadeCollection::buildFacade(bool subscribe, unsigned int mode, unsigned int subscriberId,
                                           bool filters) {
    if (m_Name == nullptr) return kFail;
    (void)releaseFacade();
    DeviceControl::MMSInstanceBroker* broker = getMMSInstanceBroker();
    bool failed = false;
    for (unsigned int i = 0; i < FACADE_NUM; ++i) {
        const MMSConfig* row = getMMSConfig(i);
        // The loop index serves as array index and as the filter's field number, so a table row is
        // used only if it carries that same index.
        if (row == nullptr || row->index != i) {
            log("[E] OrvaneFacadeCollection[%s]::buildFacade - MMS configuration is wrong!.\n", m_Name);
            failed = true;
            continue;
        }
        // Still set when the release above could not give the facade back; it is then kept and not
        // requested a second time.
        if (m_Facades[i] == nullptr) {
            DeviceControl::IFacade* facade = nullptr;
            const kerr_t r = broker != nullptr
                                 ? broker->getFacade(&facade, row->name, subscribe, mode, m_ChangeAreas, subscriberId)
                                 : kFail;
            if (KLIB_FAILED(r) || facade == nullptr) {
                log("[E] OrvaneFacadeCollection[%s]::buildFacade - Cannot get 'MMS Facade[%s]'!\n", m_Name,
                    row->name);
                failed = true;
            } else {
                m_Facades[i] = facade;
            }
        }
        // A field gets a filter only if filters were asked for and its row lists paths.
        // getCommFilter() returns null for the rest.
        if (!filters || m_Filters[i] != nullptr || row->filterPaths == nullptr || row->filterPathNum == 0) continue;
        MMSFUNC::AbstractFilter* filter = new (std::nothrow) MMSFUNC::AbstractFilter();
        MMSFUNC::FieldCollectionForKR fields;
        // A block list starts from a full filter and clears its paths; the other kind starts from
        // an empty one and sets them. Two listed paths thus mean "everything but these two" in the
        // first case and "only these two" in the second.
        const bool allSet = row->filterKind == MMS_FILTER_BLOCK_LISTED;
        if (filter == nullptr || KLIB_FAILED(filter->initialize(&fields, i, allSet))) {
            delete filter;
            log("[E] OrvaneFacadeCollection[%s]::buildFacade - Cannot make 'MMS Comm Filter[%s]'!\n", m_Name,
                row->name);
            failed = true;
            continue;
        }
        for (unsigned int p = 0; p < row->filterPathNum; ++p) {
            MMSFUNC::MMSAddress address(&fields, i, nullptr, row->filterPaths[p]);
            address.setAnyChAll();
            if (allSet)
                (void)filter->clear(address);
            else
                (void)filter->set(address);
        }
        m_Filters[i] = filter;
    }
    if (failed) return kFail;
    log("[i] OrvaneFacadeCollection[%s]::buildFacade - got all MMS Facade [subscribeID = %08X].\n", m_Name,
        subscriberId);
    return 0;
}

// Gives back what it can and returns kFail if at least one facade stayed behind. That facade keeps
// its place in the array, so a later call tries it again.
kerr_t OrvaneFacadeCollection::releaseFacade() {
    if (m_Name == nullptr) return kFail;
    DeviceControl::MMSInstanceBroker* broker = getMMSInstanceBroker();
    kerr_t result = 0;
    for (unsigned int i = 0; i < FACADE_NUM; ++i) {
        const MMSConfig* row = getMMSConfig(i);
        if (row == nullptr || row->index != i) {
            log("[E] OrvaneFacadeCollection[%s]::releaseFacade - MMS configuration is wrong!.\n", m_Name);
            continue;
        }
        if (m_Facades[i] != nullptr) {
            // The broker takes the address of a pointer, so it gets a local copy; the member is
            // reset only once the release has succeeded.
            DeviceControl::IFacade* facade = m_Facades[i];
            const kerr_t r = broker != nullptr ? broker->releaseFacade(&facade, row->name) : kFail;
            if (KLIB_SUCCEEDED(r)) {
                log("[i] OrvaneFacadeCollection[%s]::releaseFacade - 'MMS Facade[%s]' was released.\n", m_Name,
                    row->name);
                m_Facades[i] = nullptr;
            } else {
                log("[E] OrvaneFacadeCollection[%s]::releaseFacade - Cannot release 'MMS Facade[%s]'!\n", m_Name,
                    row->name);
                result = kFail;
            }
        }
        // Filters belong to the collection itself and go regardless of how the facade's release
        // went.
        delete m_Filters[i];
        m_Filters[i] = nullptr;
    }
    return result;
}

DeviceControl::IFacade* OrvaneFacadeCollection::getFacade(unsigned int index) const {
    return index < FACADE_NUM ? m_Facades[index] : nullptr;
}

// The image lies inside the filter object, so the pointer is good only until the next
// buildFacade() or releaseFacade().
const void* OrvaneFacadeCollection::getCommFilter(unsigned int index) const {
    return index < FACADE_NUM && m_Filters[index] != nullptr ? m_Filters[index]->filter() : nullptr;
}

unsigned int OrvaneFacadeCollection::getCommFilterSize(unsigned int index) const {
    return index < FACADE_NUM && m_Filters[index] != nullptr ? m_Filters[index]->filterSize() : 0;
}

const char* OrvaneFacadeCollection::getFacadeName(unsigned int index) const {
    const MMSConfig* row = index < FACADE_NUM ? getMMSConfig(index) : nullptr;
    return row != nullptr ? row->name : nullptr;
}

// Asks each root for its first changed parameter. A field that is not held, or whose number of
// roots cannot be read, counts as unchanged.
bool OrvaneFacadeCollection::isFacadeChanged(unsigned int index, bool clear) {
    DeviceControl::IFacade* facade = getFacade(index);
    if (facade == nullptr) return false;
    unsigned int roots = 0;
    if (KLIB_FAILED(facade->getRootNum(&roots))) return false;
    bool changed = false;
    for (unsigned int n = 0; n < roots; ++n) {
        char root[kRootName] = {};
        if (KLIB_FAILED(facade->getRootIdentifier(root, n))) continue;
        const unsigned int start[kLevels] = {}, startCh[kLevels] = {};
        // The search starts from the same zero position each time. With clear the mark just
        // reported is gone, so the next call finds the next one; kDrainMax bounds the passes per
        // root should new changes keep arriving.
        for (unsigned int count = 0; count < kDrainMax; ++count) {
            unsigned int fast[kLevels] = {}, ch[kLevels] = {}, levels = 0;
            const kerr_t r =
                facade->getChangedPrmAddrFast(fast, ch, &levels, kLevels, root, start, startCh, 0, clear ? 1 : 0);
            if (KLIB_FAILED(r) || levels == 0) break;
            changed = true;
            // Without clear the same parameter would be found again, and one is enough for the
            // answer.
            if (!clear) break;
        }
    }
    return changed;
}

kerr_t OrvaneFacadeCollection::clearAllDirty() {
    // Used for its side effect only: fields without a facade just return false, and at most
    // kDrainMax marks per root are taken.
    for (unsigned int i = 0; i < FACADE_NUM; ++i) (void)isFacadeChanged(i, true);
    return 0;
}

// The same walk as isFacadeChanged(), but with text addresses so that the path can be logged. With
// clear it goes on to the next change; without it, it logs the first change of each root and stops
// there.
kerr_t OrvaneFacadeCollection::outputChangedParam(unsigned int index, bool clear) {
    DeviceControl::IFacade* facade = getFacade(index);
    if (m_Name == nullptr || facade == nullptr) return kFail;
    unsigned int roots = 0;
    if (KLIB_FAILED(facade->getRootNum(&roots))) return kFail;
    for (unsigned int n = 0; n < roots; ++n) {
        char root[kRootName] = {};
        if (KLIB_FAILED(facade->getRootIdentifier(root, n))) continue;
        const unsigned int startCh[kLevels] = {};
        for (unsigned int count = 0; count < kDrainMax; ++count) {
            char text[121] = {};
            unsigned int ch[kLevels] = {}, levels = 0;
            const kerr_t r = facade->getChangedPrmAddr(text, sizeof text, ch, &levels, kLevels, root, "", 1, startCh,
                                                       0, clear ? 1 : 0);
            if (KLIB_FAILED(r) || levels == 0) break;
            KVariant value;
            unsigned char factor = 0;
            (void)facade->getPrm(&value, &factor, root, text, (unsigned int)strlen(text) + 1, ch, levels, 0);
            log("[i] Dirty: \"%s\" %d %d %d %d %d = %d [factor=%d]\n", text, (int)ch[0], (int)ch[1], (int)ch[2],
                (int)ch[3], (int)ch[4], (int)value.toUInt32(), (int)factor);
            if (!clear) break;
        }
    }
    return 0;
}

OrvaneFacadeCollectionFactory& OrvaneFacadeCollectionFactory::getInstance() {
    // A function-local static is made on first use and lives until the program ends, so it
    // outlives its registration.
    static OrvaneFacadeCollectionFactory factory;
    return factory;
}

// Passing false removes whichever factory is installed, not just this one.
void OrvaneFacadeCollectionFactory::install(bool on) { (void)setFacadeCollectionFactory(on ? &getInstance() : nullptr); }

IOrvaneFacadeCollection* OrvaneFacadeCollectionFactory::createFacadeCollection() {
    // Returns null when memory runs out; the free createFacadeCollection() then falls back to the
    // empty collection.
    return new (std::nothrow) OrvaneFacadeCollection();
}

}  // namespace ORVANE
