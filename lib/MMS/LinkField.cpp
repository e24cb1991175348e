// LinkField: the locked field over the link base, its search tree and the link interface.
#include "MMS/LinkField.h"

#include "MMS/FieldShared_p.h"
#include "MMS/MMSStatus.h"

namespace MMS {

// Puts the field's lock around the link operations of the base and keeps the search tree in step
// with the roots. Each link call takes the mutex in a scoped lock, forwards its arguments
// unchanged to m_Base and returns that result, so the lock is held until the base has finished.
// Changes use the control-write mode and queries the read mode. The constructor passes the tree's
// address to the base before the tree itself is constructed, and the tree is set up in
// finishBuild, so links need a finished build first.
MMS_DEFINE_ALLOCATORS(LinkField)

LinkField::LinkField(IEventFlagTrigger* trigger, IEventFlagTrigger* linkTrigger, IMutex* mutex,
                     ISharedMemory* structureMemory, ISharedMemory* valueMemory, ISharedMemory* subscriberMemory)
    : LockedField(mutex, trigger, linkTrigger, structureMemory, valueMemory, subscriberMemory, &m_Tree) {}

// Takes no lock, so no other thread may still be using the field.
LinkField::~LinkField() {
    // The links' tree entries are reached through the tree: free them while it stands.
    m_Base.clearAllLink();
    m_Tree.finalize();
}

// The tree is built over the finished structure, under the same lock, so no other caller can see a
// finished field without its tree.
kerr_t LinkField::finishBuild(unsigned char setDefaults) {
    MutexLock lock(m_Mutex, kControlWrite);
    kerr_t rc = m_Base.finishBuild(setDefaults);
    // Finished, or finished without every default: members can be added from now on.
    unsigned int built = 0;
    // Initializes the tree only if it reports no roots or cannot report them, so a repeated call
    // does not build it over existing entries. A build that ends in any other error leaves the
    // tree alone.
    if ((rc >= 0 || rc == MMS_E_NOT_SET) && (m_Tree.getRootNum(&built) < 0 || built == 0)) m_Tree.initialize(&m_Base);
    return rc;
}

// The base goes first because clearing the root's links still needs their tree entries. If it
// fails, the root's tree block stays too.
kerr_t LinkField::destroyRoot(const char* root) {
    MutexLock lock(m_Mutex, kControlWrite);
    kerr_t rc = m_Base.destroyRoot(root);
    // The root's links are gone with it; its tree block would outlive it.
    if (rc >= 0 && root) m_Tree.deleteRoot(root);
    return rc;
}

// Subscriptions change shared state, so they take the write mode like the structural calls.
kerr_t LinkField::linkSubscribe(unsigned int subscriberId, unsigned int unused, bool raiseAll) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkSubscribe(subscriberId, unused, raiseAll);
}

kerr_t LinkField::linkUnsubscribe(unsigned int subscriberId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkUnsubscribe(subscriberId);
}

// The handle obtained here is the one that the link-changing calls below take as an argument.
kerr_t LinkField::linkHndlOpen(unsigned int* handle) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkHndlOpen(handle);
}

kerr_t LinkField::linkHndlClose(unsigned int handle) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.linkHndlClose(handle);
}

// The base picks the id and stores it through linkId, all within one lock.
kerr_t LinkField::createLink(unsigned int* linkId, const char* root, unsigned int handle, unsigned char includeSelf,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.createLink(linkId, root, handle, includeSelf, writerId);
}

kerr_t LinkField::deleteLink(const char* root, unsigned int linkId, unsigned int handle, unsigned char includeSelf,
                             unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.deleteLink(root, linkId, handle, includeSelf, writerId);
}

// Touches both the link's member list and the search tree, which must change together under the
// write mode.
kerr_t LinkField::addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                             const unsigned int* indexes, unsigned int levels, unsigned int handle,
                             unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.addLinkPrm(root, linkId, address, indexes, levels, handle, includeSelf, writerId);
}

kerr_t LinkField::removeLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                                const unsigned int* indexes, unsigned int levels, unsigned int handle,
                                unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.removeLinkPrm(root, linkId, address, indexes, levels, handle, includeSelf, writerId);
}

// Needs the write mode although it changes a single link, so that no reader meets a half-applied
// switch.
kerr_t LinkField::setLinkOnOff(const char* root, unsigned int linkId, unsigned short onOff, unsigned int handle,
                               unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setLinkOnOff(root, linkId, onOff, handle, includeSelf, writerId);
}

// Reads under the shared mode, so the answer describes the moment of the call; a writer may change
// it as soon as the lock is released.
kerr_t LinkField::getLinkOnOff(unsigned short* onOff, const char* root, unsigned int linkId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getLinkOnOff(onOff, root, linkId);
}

kerr_t LinkField::setLinkType(const char* root, unsigned int linkId, unsigned short type, unsigned int handle,
                              unsigned char includeSelf, unsigned int writerId) {
    MutexLock lock(m_Mutex, kControlWrite);
    return m_Base.setLinkType(root, linkId, type, handle, includeSelf, writerId);
}

kerr_t LinkField::getLinkType(unsigned short* type, const char* root, unsigned int linkId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getLinkType(type, root, linkId);
}

kerr_t LinkField::getNumOfLink(unsigned int* count, const char* root) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getNumOfLink(count, root);
}

kerr_t LinkField::getNumOfLinkPrm(unsigned int* count, const char* root, unsigned int linkId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getNumOfLinkPrm(count, root, linkId);
}

// Positions shift when links are created or deleted. A loop from getNumOfLink over the positions
// takes the lock anew at each step, so it has to cope with a position that no longer exists.
kerr_t LinkField::cnvIndexToLinkID(unsigned int* linkId, const char* root, unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.cnvIndexToLinkID(linkId, root, position);
}

// Fills all outputs under one lock, so address, indexes and value belong to the same member.
kerr_t LinkField::getLinkItemInfo(unsigned int* address, unsigned int* indexes, unsigned int* levels, KVariant* value,
                                  unsigned int capacity, const char* root, unsigned int linkId, unsigned int position) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.getLinkItemInfo(address, indexes, levels, value, capacity, root, linkId, position);
}

// Takes the address as text; isLinkChangedFast is the same query for numeric codes.
kerr_t LinkField::isLinkChanged(unsigned char* changed, const char* root, const char* text, unsigned int length,
                                const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isLinkChanged(changed, root, text, length, indexes, levels, clear, subscriberId);
}

kerr_t LinkField::isLinkChangedFast(unsigned char* changed, const char* root, const unsigned int* codes,
                                    const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                    unsigned int subscriberId) {
    MutexLock lock(m_Mutex, MutexLock::MODE_GET);
    return m_Base.isLinkChangedFast(changed, root, codes, indexes, levels, clear, subscriberId);
}

}  // namespace MMS
