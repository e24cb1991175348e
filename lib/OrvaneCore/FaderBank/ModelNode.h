// What the fader-bank model needs of the parameter model: numeric node
// addresses and observers of every change at or below a node. The model
// layer implements the collection; the observer is called in the thread that
// dispatches the model's changes.
#ifndef ORVANECORE_FADERBANK_MODELNODE_H
#define ORVANECORE_FADERBANK_MODELNODE_H

#include "klib/klib_status.h"

namespace FaderBank {

class IModelNodeCollection;

class IModelNodeObserver {
public:
    virtual void dataChanged(const IModelNodeCollection& collection, const unsigned int* address, unsigned long size,
                             unsigned int factor) = 0;
    virtual ~IModelNodeObserver() {}
};

class IModelNodeCollection {
public:
    virtual ~IModelNodeCollection() {}
    // The numeric address of a text address such as
    // "/Mixing/InputChannel/DCAGroup/Assign" (length counts the NUL), at
    // most outSize elements.
    virtual kerr_t stringToNumber(unsigned int* out, unsigned long outSize, const char* text, unsigned long length) = 0;
    virtual kerr_t registerNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                        unsigned long size) = 0;
};

}  // namespace FaderBank

#endif
