// The contract by which the store runs link plug-ins after a changed write.
//
// A plug-in sits in the plug-in slot of a collection definition and runs in
// the writing thread, under the field's write lock, when a write at or below
// that collection changed a stored value, so that it can write partners.
#ifndef MMS_ILINKPLUGIN_H
#define MMS_ILINKPLUGIN_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {

class CollectionWrapper;
class IDirtyFlagHolder;
class ISetChecker;
class SetOrderNotifyWrapper;
class ILinkPlugin;

// The plug-in slot of one collection definition.
struct ProcessOption {
    ILinkPlugin* plugin;
};

// Context of one plug-in run; valid only during that run.
struct MMS_PLUGIN_STRUCT {
    unsigned int status;             // ORed non-negative results of partner writes
    unsigned int level;              // level of the plug-in's collection in the written address
    unsigned char writerMark;
    const ISetChecker* setChecker;
    unsigned char* dataBase;         // from which the collection's elements are counted
    IDirtyFlagHolder* dirtyHolder;
    unsigned int dirtyBase;
    unsigned char* writerMarkBase;
    ProcessOption* pluginSlot;
    SetOrderNotifyWrapper* orderNotifier;  // null in every run the store starts
    unsigned int prmIndexBase;
};

// Carries no information in this system.
class ILinkReason {
public:
    virtual ~ILinkReason() {}
};

class ILinkPlugin {
public:
    // 0: did nothing, the write goes on; positive: handled (the store stops at
    // this collection and reports 0x800); negative: failure.
    virtual kerr_t execute(const KVariant& newValue, const KVariant* previousValue, unsigned int elementIndex,
                           const unsigned int* nodeIndices, const unsigned int* arrayIndices, unsigned int levels,
                           ILinkReason& reason, MMS_PLUGIN_STRUCT* context) = 0;
    virtual kerr_t getDefault(KVariant* out, unsigned int elementIndex, const unsigned int* nodeIndices,
                              const unsigned int* arrayIndices, unsigned int levels,
                              MMS_PLUGIN_STRUCT* context) const = 0;
    // Non-negative accepts the attachment.
    virtual kerr_t attached(CollectionWrapper* wrapper) = 0;
    virtual kerr_t detached() = 0;
    virtual CollectionWrapper* getCollWrapper() = 0;
    virtual ~ILinkPlugin() {}
};

}  // namespace MMS

#endif
