// What the channel link manager needs of the linkers it creates: the root
// channel linker of one field and root, and the head-amp gain linker. The
// manager makes them through a factory, owns them, attaches them to the
// store and drives their group operations from the device-control thread.
#ifndef MMSFUNC_MMSF_CHANNELLINKERINTERFACES_H
#define MMSFUNC_MMSF_CHANNELLINKERINTERFACES_H

#include "MMS/IChannelLinker.h"
#include "MMSFunc/mmsf_ChLinkPrmSelector.h"
#include "MMSFunc/mmsf_ChannelLinkTypes.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class ChannelLinkManager;

class IRootChannelLinker : public MMS::IChannelLinker {
public:
    // A group operation as resolveParameters dispatches it: group type,
    // group id, the group's channel entry (0xFFFFFFFF none).
    typedef kerr_t (IRootChannelLinker::*GroupOperation)(unsigned int groupType, unsigned int groupId,
                                                         unsigned int channel);

    virtual kerr_t initialize(ChannelLinkManager* manager, MMS::IField* field, const char* root) = 0;
    // Detaches the linker from its root.
    virtual kerr_t finalize() = 0;
    virtual bool isImportedAll(bool clear) = 0;
    virtual unsigned int getRelPrmCount() const = 0;
    virtual kerr_t appendParameter(unsigned int groupType, const T_CHANNEL_LINK_PRM_ITEM* item,
                                   const T_CHANNEL_LINK_FLAG_ITEM* row) = 0;
    virtual kerr_t appendImportCorrectInfo(const T_CORRECT_INFO& row) = 0;

    // Group operations answer 1 when they changed something.
    virtual kerr_t copyGroupAbsoluteParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                               const IChLinkPrmSelector& selector) = 0;
    virtual kerr_t updateChannelRelativeAttributes(unsigned int category, unsigned int groupId,
                                                   unsigned int firstChannel, unsigned int lastChannel,
                                                   const IChLinkPrmSelector& selector, unsigned int subscriber) = 0;
    virtual kerr_t updateGroupRelativeAttributes(unsigned int groupType, unsigned int groupId,
                                                 const IChLinkPrmSelector& selector, unsigned int subscriber) = 0;
    virtual kerr_t updateRelativeAttributes(unsigned int subscriber, bool consume, unsigned int* scratch,
                                            unsigned int scratchWords) = 0;
    virtual kerr_t refreshAllRelativeAttributes(bool all, bool absorb, unsigned int subscriber,
                                                const unsigned int* gate, unsigned int gateCount) = 0;
    virtual kerr_t emitRelativeAttributes(const char* flagPath) = 0;

    kerr_t copyGroupAbsoluteParametersAll(unsigned int groupType, unsigned int groupId, unsigned int source) {
        return copyGroupAbsoluteParameters(groupType, groupId, source, AllSelector());
    }
    kerr_t updateGroupRelativeAttributesAll(unsigned int groupType, unsigned int groupId, unsigned int) {
        return updateGroupRelativeAttributes(groupType, groupId, AllSelector(), 0);
    }
    // The operation for every group id 0 to 9 whose bit is set: 1 when any
    // call answered a positive value, else the first error, else 0.
    kerr_t resolveParameters(const unsigned char* bits, unsigned int size, const unsigned int* channels,
                             unsigned int count, GroupOperation operation);
};

// A linker of parameters outside the link table's roots.
class ISpecialChannelLinker : public MMS::IChannelLinker {
public:
    virtual bool isImportedAll(bool clear) = 0;
};

// Links head-amp gains of the ports that feed linked channels.
class IHaChannelLinker : public ISpecialChannelLinker {
public:
    virtual kerr_t initialize(ChannelLinkManager* manager, MMS::IField* field, const char* root) = 0;
    virtual kerr_t finalize() = 0;
    virtual kerr_t appendParameter(unsigned int groupType) = 0;
    virtual kerr_t prepareCopy(unsigned int groupType) = 0;
    virtual kerr_t adjustCopySrcChannel(unsigned int* position, unsigned int groupType, const unsigned int* entries,
                                        unsigned int count) const = 0;
    virtual kerr_t copyParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                  const char* flagPath, bool refresh) = 0;
    virtual kerr_t updateRelativeAttributes(unsigned int groupType, unsigned int groupId, unsigned int source,
                                            const char* flagPath, bool refresh) = 0;
    virtual kerr_t refreshAllRelativeAttributes(unsigned int groupType, const char* flagPath) = 0;
};

// Where the manager gets its linkers; null answers leave the key unlinked.
class IChannelLinkerFactory {
public:
    virtual ~IChannelLinkerFactory() {}
    virtual IRootChannelLinker* createRootChannelLinker() = 0;
    virtual IHaChannelLinker* createHaChannelLinker() = 0;
};

}  // namespace MMSFUNC

#endif
