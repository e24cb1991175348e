// The set of parameter-store facades of one application thread, as the
// thread base uses it. The device-control side provides the collection
// (one facade per synchronised field from the field registry) and installs
// its factory before the application threads are made; without one a thread
// gets a collection that holds nothing and cannot build.
#ifndef ORVANECORE_ORVANEFACADECOLLECTION_H
#define ORVANECORE_ORVANEFACADECOLLECTION_H

#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace TMS {
class ThreadLogger;
}
namespace DeviceControl {
class IFacade;
class MMSInstanceBroker;
}  // namespace DeviceControl
namespace MMSFUNC {
class AbstractFilter;
}

namespace ORVANE {

class IOrvaneFacadeCollection {
public:
    virtual ~IOrvaneFacadeCollection() {}
    // Keeps the thread name and logger for its log lines; 0.
    virtual kerr_t initialize(const char* name, TMS::ThreadLogger* logger) = 0;
    // Releases what it holds, then obtains one facade per synchronised field
    // (the first three arguments go to the registry), with the communication
    // filters when asked. 0, or 0x80000000 when a facade cannot be had.
    virtual kerr_t buildFacade(bool flag, unsigned int value, unsigned int subscriberId, bool filters) = 0;
    virtual kerr_t releaseFacade() = 0;
};

class IOrvaneFacadeCollectionFactory {
public:
    virtual ~IOrvaneFacadeCollectionFactory() {}
    // A new collection, owned by the caller; null when it cannot be made.
    virtual IOrvaneFacadeCollection* createFacadeCollection() = 0;
};

// Returns the previous factory; null removes it. The factory must outlive
// its registration.
IOrvaneFacadeCollectionFactory* setFacadeCollectionFactory(IOrvaneFacadeCollectionFactory* factory);
// A collection from the installed factory, else the empty one. Never null.
IOrvaneFacadeCollection* createFacadeCollection();

// The broker that collections take their facades from: the one the
// device-control thread built its fields in (null while there is none).
DeviceControl::MMSInstanceBroker* getMMSInstanceBroker();
// Returns the previous broker.
DeviceControl::MMSInstanceBroker* setMMSInstanceBroker(DeviceControl::MMSInstanceBroker* broker);

// The subscriber id of the facades that a console link's unit of slot
// `slot` takes its changes through: the slot above the owning thread's task
// id, so that each link holds change flags of its own while the store wakes
// that thread (the task of an id's low 16 bits) for every one of them.
inline unsigned int linkSubscriberId(unsigned int slot, uint16_t task) { return ((slot + 1u) << 16) | task; }

// One facade per synchronised field (indexes 0 to 17 of the field table) and,
// on request, the communication filters that tell the console link which
// parameters of a field are exchanged. Belongs to one thread; not locked.
class OrvaneFacadeCollection : public IOrvaneFacadeCollection {
public:
    static constexpr unsigned int FACADE_NUM = 18;

    OrvaneFacadeCollection();
    ~OrvaneFacadeCollection() override;
    OrvaneFacadeCollection(const OrvaneFacadeCollection&) = delete;
    OrvaneFacadeCollection& operator=(const OrvaneFacadeCollection&) = delete;

    // The name is kept by pointer; the logger may be null.
    kerr_t initialize(const char* name, TMS::ThreadLogger* logger) override;
    // A subscriber id of 0 is the calling thread's task id.
    kerr_t buildFacade(bool subscribe, unsigned int mode, unsigned int subscriberId, bool filters) override;
    kerr_t releaseFacade() override;
    // Change areas per facade for the next build (1 unless set; see the
    // store's exchange of writing and reading areas).
    void setChangeAreas(unsigned int areas) { m_ChangeAreas = areas; }

    // Null above 17 or when not held.
    DeviceControl::IFacade* getFacade(unsigned int index) const;
    // The filter's bit image, or null (size 0) when the field has none.
    const void* getCommFilter(unsigned int index) const;
    unsigned int getCommFilterSize(unsigned int index) const;
    // The field's name in the field table, or null above 17.
    const char* getFacadeName(unsigned int index) const;
    // Whether any parameter of the field changed since the last clear.
    bool isFacadeChanged(unsigned int index, bool clear);
    kerr_t clearAllDirty();
    // Logs every changed parameter of the field with its value and factor.
    kerr_t outputChangedParam(unsigned int index, bool clear);

private:
    kerr_t log(const char* format, ...) KLIB_FORMAT(format, 2, 3);

    const char* m_Name;
    TMS::ThreadLogger* m_Logger;
    DeviceControl::IFacade* m_Facades[FACADE_NUM];
    MMSFUNC::AbstractFilter* m_Filters[FACADE_NUM];
    unsigned int m_ChangeAreas = 1;
};

// Makes OrvaneFacadeCollection objects; install() registers it for the
// application threads (false removes it).
class OrvaneFacadeCollectionFactory : public IOrvaneFacadeCollectionFactory {
public:
    static OrvaneFacadeCollectionFactory& getInstance();
    static void install(bool on = true);
    IOrvaneFacadeCollection* createFacadeCollection() override;
};

}  // namespace ORVANE

#endif
