// The public parameter field with link groups: the link base under the
// field's lock, in the same lock modes as MMS::Field, plus the link
// interface (structural link operations under control + write, link queries
// under read). Writes propagate through the links inside the write lock of
// the writing thread, so readers never see a link half moved. It owns the
// link search tree, built over the field when the build finishes.
#ifndef MMS_LINKFIELD_H
#define MMS_LINKFIELD_H

#include "MMS/ILink.h"
#include "MMS/LinkBase.h"
#include "MMS/LockedField.h"
#include "MMS/IField.h"
#include "MMS/MMSSystem.h"
#include "MMS/SearchTree.h"

namespace MMS {

class LinkField : public LockedField<LinkBase>, public ILink {
public:
    // The triggers and the mutex are not owned; each memory may be null.
    LinkField(IEventFlagTrigger* trigger, IEventFlagTrigger* linkTrigger, IMutex* mutex,
              ISharedMemory* structureMemory, ISharedMemory* valueMemory, ISharedMemory* subscriberMemory);
    ~LinkField() override;
    LinkField(const LinkField&) = delete;
    LinkField& operator=(const LinkField&) = delete;

    MMS_DECLARE_ALLOCATORS()

    // Besides the base's work: the search tree follows the roots.
    kerr_t finishBuild(unsigned char setDefaults) override;
    kerr_t destroyRoot(const char* root) override;

    // ------------------------------------------------ link interface
    kerr_t linkSubscribe(unsigned int subscriberId, unsigned int unused, bool raiseAll) override;
    kerr_t linkUnsubscribe(unsigned int subscriberId) override;
    kerr_t linkHndlOpen(unsigned int* handle) override;
    kerr_t linkHndlClose(unsigned int handle) override;
    kerr_t createLink(unsigned int* linkId, const char* root, unsigned int handle, unsigned char includeSelf,
                              unsigned int writerId) override;
    kerr_t deleteLink(const char* root, unsigned int linkId, unsigned int handle, unsigned char includeSelf,
                              unsigned int writerId) override;
    kerr_t addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                              const unsigned int* indexes, unsigned int levels, unsigned int handle,
                              unsigned char includeSelf, unsigned int writerId) override;
    kerr_t removeLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                                 const unsigned int* indexes, unsigned int levels, unsigned int handle,
                                 unsigned char includeSelf, unsigned int writerId) override;
    kerr_t setLinkOnOff(const char* root, unsigned int linkId, unsigned short onOff, unsigned int handle,
                                unsigned char includeSelf, unsigned int writerId) override;
    kerr_t getLinkOnOff(unsigned short* onOff, const char* root, unsigned int linkId) override;
    kerr_t setLinkType(const char* root, unsigned int linkId, unsigned short type, unsigned int handle,
                               unsigned char includeSelf, unsigned int writerId) override;
    kerr_t getLinkType(unsigned short* type, const char* root, unsigned int linkId) override;
    kerr_t getNumOfLink(unsigned int* count, const char* root) override;
    kerr_t getNumOfLinkPrm(unsigned int* count, const char* root, unsigned int linkId) override;
    kerr_t cnvIndexToLinkID(unsigned int* linkId, const char* root, unsigned int position) override;
    kerr_t getLinkItemInfo(unsigned int* address, unsigned int* indexes, unsigned int* levels,
                                   KVariant* value, unsigned int capacity, const char* root, unsigned int linkId,
                                   unsigned int position) override;
    kerr_t isLinkChanged(unsigned char* changed, const char* root, const char* text, unsigned int length,
                                 const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                 unsigned int subscriberId) override;
    kerr_t isLinkChangedFast(unsigned char* changed, const char* root, const unsigned int* codes,
                                     const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                     unsigned int subscriberId) override;

private:
    SearchTree m_Tree;
};

extern template class LockedField<LinkBase>;

}  // namespace MMS

#endif
