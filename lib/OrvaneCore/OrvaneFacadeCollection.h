// The set of parameter-store facades of one application thread, as the
// thread base uses it. The device-control side provides the collection
// (one facade per synchronised field from the field registry) and installs
// its factory before the application threads are made; without one a thread
// gets a collection that holds nothing and cannot build.
#ifndef ORVANECORE_ORVANEFACADECOLLECTION_H
#define ORVANECORE_ORVANEFACADECOLLECTION_H

#include "klib/klib_status.h"

namespace TMS {
class ThreadLogger;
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

}  // namespace ORVANE

#endif
