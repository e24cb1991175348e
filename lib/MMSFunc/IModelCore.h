// Observable models over parameter roots: the observer of parameter nodes
// and the interface of model cores and their collections.
#ifndef MMSFUNC_IMODELCORE_H
#define MMSFUNC_IMODELCORE_H

#include "klib/klib_status.h"

namespace MMSFUNC {

class MMSAddress;

class IModelObserver {
public:
    virtual ~IModelObserver() {}
    // The changed parameter's address, carrying the indices of the change,
    // and true.
    virtual void onModelChanged(const MMSAddress& address, bool changed) = 0;
};

class IModelCore {
public:
    virtual const char* name() const = 0;
    // Binds the address to the parameter a model address text names.
    virtual kerr_t getModelAddress(MMSAddress& address, const char* text) = 0;
    virtual kerr_t registerObserver(IModelObserver* observer, const MMSAddress& address) = 0;
    virtual kerr_t unregisterObserver(IModelObserver* observer, const MMSAddress& address) = 0;
    // Calls the observers of every parameter that changed for the subscriber.
    virtual kerr_t notify(unsigned int subscriber) = 0;
    virtual ~IModelCore() {}
};

}  // namespace MMSFUNC

#endif
