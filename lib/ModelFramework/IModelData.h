// The observable parameter model that screens bind to.
//
// A widget asks a model data collection for the IModelData of a text address
// ("/ConsoleSetup/Common:0/SelectedCH:0"), reads value, default, range, step,
// scaling and kind from it, writes through it and observes it. Objects are
// shared and cached per address: users never delete them but call release()
// (TempModelData does it for a scope); a user that keeps one across calls
// registers an observer or takes a hold (lock).
//
// Results are status codes (0 success, top bit set for errors); an operation
// with a trailing result pointer stores its status there when given and
// answers a neutral value on failure (an invalid KVariant, 0, an empty text).
//
// Number addresses: word 0 the level count L, words 1..D the node numbers per
// level, words D+1..2D the array index per level (S = 2D + 1 words).
//
// Everything here runs in the GUI thread and takes no lock; observers run
// only from notify(), never inside a write.
#ifndef MODELFRAMEWORK_IMODELDATA_H
#define MODELFRAMEWORK_IMODELDATA_H

#include <vector>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace ModelFramework {

class IModelData;
class IModelDataCollection;

// Notification reasons.
enum : unsigned int {
    REASON_CHANGED = 1,      // the value, or a parameter of the node, changed
    REASON_DETACHED = 0x10,  // detached, installed or uninstalled: look it up again
};

// State codes of IModelData::state().
enum : unsigned int {
    STATE_PARAMETER = 3,
    STATE_NODE = 0x13,
    STATE_INVALID = 0xFFFFFFFF,
};

class IModelDataObserver {
public:
    virtual void dataChanged(const IModelData& data, unsigned int reason) = 0;
    virtual ~IModelDataObserver() {}
};

class IModelNodeObserver {
public:
    // address: the changed parameter's full number address in the address
    // space of the collection that calls.
    virtual void dataChanged(const IModelDataCollection& collection, const unsigned int* address, unsigned long length,
                             unsigned int reason) = 0;
    virtual ~IModelNodeObserver() {}
};

class IModelData {
public:
    virtual unsigned int state() const = 0;
    virtual bool isUserLevelPermitted(unsigned char tag) const = 0;
    virtual unsigned int valueType(unsigned int* result = nullptr) const = 0;
    virtual const char* address(unsigned int* result = nullptr) const = 0;
    // The length of address() plus one.
    virtual unsigned int addressSize(unsigned int* result = nullptr) const = 0;
    // The index list of the text address.
    virtual kerr_t chVector(std::vector<unsigned int>& indices) const = 0;
    // tag: the caller's write tag, stored with a changed value.
    virtual kerr_t setValue(const KVariant& value, unsigned char tag) = 0;
    virtual KVariant value(bool clearChange = false, unsigned char* tag = nullptr,
                           unsigned int* result = nullptr) const = 0;
    virtual KVariant defaultValue(unsigned int* result = nullptr) const = 0;
    virtual KVariant nominalValue(unsigned int* result = nullptr) const = 0;
    virtual KVariant minimumValue(unsigned int* result = nullptr) const = 0;
    virtual KVariant maximumValue(unsigned int* result = nullptr) const = 0;
    virtual unsigned int scalingValue(unsigned int* result = nullptr) const = 0;
    virtual KVariant stepValue(unsigned int* result = nullptr) const = 0;
    virtual unsigned int kind(unsigned int* result = nullptr) const = 0;
    // 0 when added, 1 when it was registered already (counted once more).
    virtual kerr_t registerObserver(IModelDataObserver& observer) = 0;
    virtual kerr_t unregisterObserver(IModelDataObserver& observer) = 0;
    // Deletes the object when nothing uses it any more.
    virtual kerr_t release() = 0;
    virtual kerr_t lock() = 0;
    virtual kerr_t unlock() = 0;
    virtual ~IModelData() {}
};

// The value, limit and observer overrides of a model data that answers
// them all (state, permission, release and the lock stay with each class).
#define MODELFRAMEWORK_MODEL_DATA_OVERRIDES()                                          \
    unsigned int valueType(unsigned int* result = nullptr) const override;             \
    const char* address(unsigned int* result = nullptr) const override;                \
    unsigned int addressSize(unsigned int* result = nullptr) const override;           \
    kerr_t chVector(std::vector<unsigned int>& indices) const override;                \
    kerr_t setValue(const KVariant& value, unsigned char tag) override;                \
    KVariant value(bool clearChange = false, unsigned char* tag = nullptr,             \
                   unsigned int* result = nullptr) const override;                     \
    KVariant defaultValue(unsigned int* result = nullptr) const override;              \
    KVariant nominalValue(unsigned int* result = nullptr) const override;              \
    KVariant minimumValue(unsigned int* result = nullptr) const override;              \
    KVariant maximumValue(unsigned int* result = nullptr) const override;              \
    unsigned int scalingValue(unsigned int* result = nullptr) const override;          \
    KVariant stepValue(unsigned int* result = nullptr) const override;                 \
    unsigned int kind(unsigned int* result = nullptr) const override;                  \
    kerr_t registerObserver(ModelFramework::IModelDataObserver& observer) override;    \
    kerr_t unregisterObserver(ModelFramework::IModelDataObserver& observer) override;

class IModelDataCollection {
public:
    virtual const char* name() const = 0;
    // True when text has no ":".
    virtual bool isNodeAddress(const char* text, unsigned long length) const = 0;
    virtual kerr_t getModelData(IModelData*& out, const char* text, unsigned long length) = 0;
    virtual kerr_t getModelData(IModelData*& out, const unsigned int* address, unsigned long length) = 0;
    virtual kerr_t setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                            unsigned char tag) = 0;
    virtual KVariant value(const unsigned int* address, unsigned long length, bool clearChange, unsigned char* tag,
                           unsigned int* result) const = 0;
    virtual unsigned int depthOfNumberAddress(const unsigned int* address, unsigned long length) const = 0;
    virtual unsigned int sizeOfAddressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                             unsigned int* result) const = 0;
    virtual kerr_t setAddressNumber(unsigned int* address, unsigned long length, unsigned int level,
                                    unsigned int index) const = 0;
    virtual unsigned int addressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                       unsigned int* result) const = 0;
    virtual unsigned int numberAddressSize(unsigned int* result = nullptr) const = 0;
    virtual kerr_t stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                                  unsigned long length) = 0;
    virtual unsigned int sizeOfChildNodes(const char* path, unsigned long length, unsigned int* result) = 0;
    // Valid until the next call.
    virtual const char* childNodeName(const char* path, unsigned long length, unsigned int index,
                                      unsigned long* nameSize, unsigned int* result) = 0;
    virtual unsigned int childNodeNumberSize(const char* path, unsigned long length, unsigned int index,
                                             unsigned int* result) = 0;
    virtual bool isEqualNode(const unsigned int* a, const unsigned int* b) const = 0;
    virtual kerr_t registerNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                        unsigned long length) = 0;
    virtual kerr_t unregisterNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                          unsigned long length) = 0;
    virtual ~IModelDataCollection() {}
};

// What a core offers the model data objects it made.
class IPrivate_ModelDataInterface {
public:
    virtual unsigned int valueType(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    virtual kerr_t setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                            unsigned char tag) = 0;
    virtual KVariant value(const unsigned int* address, unsigned long length, bool clearChange, unsigned char* tag,
                           unsigned int* result) const = 0;
    virtual KVariant defaultValue(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    virtual KVariant nominalValue(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    virtual KVariant minimumValue(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    virtual KVariant maximumValue(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    virtual unsigned int scalingValue(const unsigned int* address, unsigned long length,
                                      unsigned int* result) const = 0;
    virtual KVariant stepValue(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    virtual unsigned int kind(const unsigned int* address, unsigned long length, unsigned int* result) const = 0;
    // Forgets the object of that address: 0, or 0x80000002 when the entry
    // does not hold it.
    virtual kerr_t release(const unsigned int* address, unsigned long length, IModelData* data) = 0;
    virtual ~IPrivate_ModelDataInterface() {}
};

// The overrides a collection declares, one list for the classes that
// implement the two interfaces above (name() aside, which each defines in
// place). The second list is what IPrivate_ModelDataInterface adds to the
// first.
#define MODELFRAMEWORK_COLLECTION_OVERRIDES()                                                                      \
    bool isNodeAddress(const char* text, unsigned long length) const override;                                     \
    kerr_t getModelData(IModelData*& out, const char* text, unsigned long length) override;                        \
    kerr_t getModelData(IModelData*& out, const unsigned int* address, unsigned long length) override;             \
    kerr_t setValue(const unsigned int* address, unsigned long length, const KVariant& value, unsigned char tag)   \
        override;                                                                                                  \
    KVariant value(const unsigned int* address, unsigned long length, bool clearChange, unsigned char* tag,        \
                   unsigned int* result) const override;                                                           \
    unsigned int depthOfNumberAddress(const unsigned int* address, unsigned long length) const override;           \
    unsigned int sizeOfAddressNumber(const unsigned int* address, unsigned long length, unsigned int level,        \
                                     unsigned int* result) const override;                                         \
    kerr_t setAddressNumber(unsigned int* address, unsigned long length, unsigned int level, unsigned int index)   \
        const override;                                                                                            \
    unsigned int addressNumber(const unsigned int* address, unsigned long length, unsigned int level,              \
                               unsigned int* result) const override;                                               \
    unsigned int numberAddressSize(unsigned int* result = nullptr) const override;                                 \
    kerr_t stringToNumber(unsigned int* address, unsigned long capacity, const char* text, unsigned long length)   \
        override;                                                                                                  \
    unsigned int sizeOfChildNodes(const char* path, unsigned long length, unsigned int* result) override;          \
    const char* childNodeName(const char* path, unsigned long length, unsigned int index, unsigned long* nameSize,  \
                              unsigned int* result) override;                                                      \
    unsigned int childNodeNumberSize(const char* path, unsigned long length, unsigned int index,                   \
                                     unsigned int* result) override;                                               \
    bool isEqualNode(const unsigned int* a, const unsigned int* b) const override;                                 \
    kerr_t registerNodeObserver(IModelNodeObserver& observer, const unsigned int* address, unsigned long length)   \
        override;                                                                                                  \
    kerr_t unregisterNodeObserver(IModelNodeObserver& observer, const unsigned int* address, unsigned long length) \
        override;

#define MODELFRAMEWORK_PRIVATE_MODEL_DATA_OVERRIDES()                                                              \
    unsigned int valueType(const unsigned int* address, unsigned long length, unsigned int* result) const override; \
    KVariant defaultValue(const unsigned int* address, unsigned long length, unsigned int* result) const override; \
    KVariant nominalValue(const unsigned int* address, unsigned long length, unsigned int* result) const override; \
    KVariant minimumValue(const unsigned int* address, unsigned long length, unsigned int* result) const override; \
    KVariant maximumValue(const unsigned int* address, unsigned long length, unsigned int* result) const override; \
    unsigned int scalingValue(const unsigned int* address, unsigned long length, unsigned int* result)             \
        const override;                                                                                            \
    KVariant stepValue(const unsigned int* address, unsigned long length, unsigned int* result) const override;    \
    unsigned int kind(const unsigned int* address, unsigned long length, unsigned int* result) const override;     \
    kerr_t release(const unsigned int* address, unsigned long length, IModelData* data) override;

}  // namespace ModelFramework

#endif
