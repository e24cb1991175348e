// The developer tools' own view of the parameter model: a collection per
// model core that walks its node tree, counts array elements, hands out
// single parameters and stores or loads the core's root as a model file, and
// an observable adaptor per looked-up parameter.
//
// Node paths are node names joined by "/" ("DCA/Fader/Level"); an address
// adds ":" and a decimal index to every node name ("DCA:1/Fader:0/Level:0"),
// and a full address begins with "/" and the core's root name, as address()
// returns it. Texts are byte strings. Statuses: 0 success, 0x80000000 for a
// failure of the adaptor itself, the model framework's codes passed on.
//
// GUI thread only, except setValue(), which the recorder's player also calls
// from its worker while the GUI thread keeps the adaptor alive.
#ifndef MMSEXPLORER_IEXPLORERMODELDATA_H
#define MMSEXPLORER_IEXPLORERMODELDATA_H

#include <string>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace UI {

class IExplorerModelData;

// Change kinds that dataChanged carries.
enum : unsigned int {
    EXPLORER_CHANGED = 1,
    EXPLORER_DETACHED = 16,  // the model core is being destroyed: look the parameter up again
};

// Value-type codes of valueType().
enum : unsigned int {
    EXPLORER_TYPE_UNMAPPED = 0,  // a bit parameter
    EXPLORER_TYPE_S8 = 1,
    EXPLORER_TYPE_S16 = 2,
    EXPLORER_TYPE_S32 = 4,
    EXPLORER_TYPE_U8 = 8,
    EXPLORER_TYPE_U16 = 16,
    EXPLORER_TYPE_U32 = 32,
    EXPLORER_TYPE_STRING = 64,
    EXPLORER_TYPE_FLOAT = 128,
    EXPLORER_TYPE_NONE = 256,  // a node, or a failed read
};

// States of state().
enum : unsigned int {
    EXPLORER_STATE_NONE = 0,  // no model data behind the adaptor
    EXPLORER_STATE_OTHER = 1,
    EXPLORER_STATE_PARAMETER = 3,
    EXPLORER_STATE_NODE = 19,
    EXPLORER_STATE_INVALID = 0xFFFFFFFF,  // cut off from its core, or any other state
};

class IExplorerModelDataObserver {
public:
    // The result is ignored by the caller.
    virtual kerr_t dataChanged(const IExplorerModelData& data, unsigned int kind) = 0;
    virtual ~IExplorerModelDataObserver() {}
};

class IExplorerModelData {
public:
    virtual ~IExplorerModelData() {}
    // Registered once however often; 0x80000000 for null.
    virtual kerr_t registerObserver(IExplorerModelDataObserver* observer) = 0;
    // 0x80000000 for null or while a notification runs; 0 otherwise.
    virtual kerr_t unregisterObserver(IExplorerModelDataObserver* observer) = 0;
    // Destroys the adaptor once no observer is left and no notification runs.
    virtual kerr_t release() = 0;
    virtual unsigned int valueType(unsigned int* error = nullptr) const = 0;
    virtual kerr_t setValue(const KVariant& value) = 0;
    virtual KVariant value(unsigned int* error = nullptr) const = 0;
    virtual KVariant minimumValue(unsigned int* error = nullptr) const = 0;
    virtual KVariant maximumValue(unsigned int* error = nullptr) const = 0;
    virtual KVariant defaultValue(unsigned int* error = nullptr) const = 0;
    virtual std::string address(unsigned int* error = nullptr) const = 0;
    virtual unsigned int state() const = 0;
};

class IExplorerModelDataCollection {
public:
    virtual ~IExplorerModelDataCollection() {}
    virtual kerr_t save(const std::string& path) const = 0;
    virtual kerr_t load(const std::string& path) = 0;
    // A new adaptor per call, which the caller gives back with release().
    virtual kerr_t getModelData(const std::string& address, IExplorerModelData*& data) const = 0;
    virtual std::string name() const = 0;
    virtual unsigned int sizeOfChildNodes(const std::string& path, unsigned int* error = nullptr) const = 0;
    // name receives the child's name, or "" on failure.
    virtual kerr_t childNodeName(const std::string& path, unsigned int index, std::string* name) const = 0;
    // The number of elements at level (1: the first node below the root) of
    // the address.
    virtual unsigned int sizeOfAddressNumber(const std::string& address, unsigned int level,
                                             unsigned int* error = nullptr) const = 0;
};

}  // namespace UI

#endif
