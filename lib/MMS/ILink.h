// The link side of a link field: subscriptions to link change flags, the
// edit handle, links and their members, and the change queries.
#ifndef MMS_ILINK_H
#define MMS_ILINK_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {

// Splits the work on links into editing, observing and reading. An editor takes a handle from
// linkHndlOpen, passes it to the calls that create, delete and fill links, and gives it back with
// linkHndlClose. Editing calls also name the writer, so that the writer's own change flags can be
// left alone when includeSelf is 0. An observer first calls linkSubscribe and then asks
// isLinkChanged or isLinkChangedFast under the same subscriber ID. The counting calls and the
// calls by position let a reader list links and members without knowing any ID beforehand.
class ILink {
public:
    virtual kerr_t linkSubscribe(unsigned int subscriberId, unsigned int unused, bool raiseAll) = 0;
    virtual kerr_t linkUnsubscribe(unsigned int subscriberId) = 0;
    virtual kerr_t linkHndlOpen(unsigned int* handle) = 0;
    virtual kerr_t linkHndlClose(unsigned int handle) = 0;
    virtual kerr_t createLink(unsigned int* linkId, const char* root, unsigned int handle, unsigned char includeSelf,
                              unsigned int writerId) = 0;
    virtual kerr_t deleteLink(const char* root, unsigned int linkId, unsigned int handle, unsigned char includeSelf,
                              unsigned int writerId) = 0;
    virtual kerr_t addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                              const unsigned int* indexes, unsigned int levels, unsigned int handle,
                              unsigned char includeSelf, unsigned int writerId) = 0;
    virtual kerr_t removeLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                                 const unsigned int* indexes, unsigned int levels, unsigned int handle,
                                 unsigned char includeSelf, unsigned int writerId) = 0;
    virtual kerr_t setLinkOnOff(const char* root, unsigned int linkId, unsigned short onOff, unsigned int handle,
                                unsigned char includeSelf, unsigned int writerId) = 0;
    virtual kerr_t getLinkOnOff(unsigned short* onOff, const char* root, unsigned int linkId) = 0;
    virtual kerr_t setLinkType(const char* root, unsigned int linkId, unsigned short type, unsigned int handle,
                               unsigned char includeSelf, unsigned int writerId) = 0;
    virtual kerr_t getLinkType(unsigned short* type, const char* root, unsigned int linkId) = 0;
    virtual kerr_t getNumOfLink(unsigned int* count, const char* root) = 0;
    virtual kerr_t getNumOfLinkPrm(unsigned int* count, const char* root, unsigned int linkId) = 0;
    // Positions count from 0 and shift when links are created or deleted, so a caller should keep
    // the ID and not the position.
    virtual kerr_t cnvIndexToLinkID(unsigned int* linkId, const char* root, unsigned int position) = 0;
    // capacity is the element count of both address and indexes; levels returns how many of them
    // were filled.
    virtual kerr_t getLinkItemInfo(unsigned int* address, unsigned int* indexes, unsigned int* levels,
                                   KVariant* value, unsigned int capacity, const char* root, unsigned int linkId,
                                   unsigned int position) = 0;
    virtual kerr_t isLinkChanged(unsigned char* changed, const char* root, const char* text, unsigned int length,
                                 const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                 unsigned int subscriberId) = 0;
    // codes holds numbers in place of the names in text: {0, 3, 0} stands for Link, Prm, Create.
    // indexes selects links and members by position.
    virtual kerr_t isLinkChangedFast(unsigned char* changed, const char* root, const unsigned int* codes,
                                     const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                     unsigned int subscriberId) = 0;
    virtual ~ILink() {}
};

}  // namespace MMS

#endif
