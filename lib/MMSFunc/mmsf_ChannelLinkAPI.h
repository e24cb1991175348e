// The process-wide front through which the rest of the system reads and
// changes channel linking: the link group of each input-side channel, the
// link flags of a group and its temporary-off switch. Reads come from the
// link manager's caches; writes go into the parameter store, which the
// manager follows on its next notify. The front keeps one cached flag set,
// which a group inherits when it receives its first member.
//
// getGroupId and getParameterFlag take no lock: link plug-ins call them
// inside parameter writes of any thread. Everything else runs under the
// front's recursive lock; setChannelLinkGroupId also holds the field's
// control and write locks around its writes.
//
// The lock lives as long as the front, so that finalize can clear the pairs
// under it while other threads still ask; it is a plain recursive mutex, not
// an OS-wrapper semaphore, because the front outlives the OS wrapper's
// objects. finalize also waits for the lock-free queries that still read the
// manager, so that the owner may delete the manager once finalize returns.
#ifndef MMSFUNC_MMSF_CHANNELLINKAPI_H
#define MMSFUNC_MMSF_CHANNELLINKAPI_H

#include <atomic>
#include <mutex>

#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class FieldCollection;

class ChannelLinkAPI {
public:
    enum E_CACHE_CONTROL_ACTION : unsigned int {
        CACHE_RESTORE = 0,  // write the cached flags into a group
        CACHE_REFRESH = 1,  // copy a group's flags into the cache
        CACHE_CREATE = 2,   // size and allocate the cache, then refresh
    };

    // One group's flag element in the store's export format.
    struct T_PARAMETER_FLAG_CACHE {
        T_PARAMETER_FLAG_CACHE() : buffer(nullptr), size(0) {}
        ~T_PARAMETER_FLAG_CACHE() {
            delete[] buffer;
            buffer = nullptr;
            size = 0;
        }
        T_PARAMETER_FLAG_CACHE(const T_PARAMETER_FLAG_CACHE&) = delete;
        T_PARAMETER_FLAG_CACHE& operator=(const T_PARAMETER_FLAG_CACHE&) = delete;
        unsigned char* buffer;
        unsigned int size;
    };

    static ChannelLinkAPI& getInstance();
    virtual ~ChannelLinkAPI();
    ChannelLinkAPI(const ChannelLinkAPI&) = delete;
    ChannelLinkAPI& operator=(const ChannelLinkAPI&) { return *this; }

    // Once per process; the caller keeps collections and managers alive
    // until finalize returns.
    kerr_t initialize(FieldCollection* mainCollection, const ChannelLinkManager* mainManager,
                      FieldCollection* previewCollection, const ChannelLinkManager* previewManager);
    kerr_t finalize();
    kerr_t setPreviewMode(bool preview);
    kerr_t refreshCache();

    kerr_t setChannelLinkGroupId(unsigned int category, unsigned int channel, unsigned int groupId);
    // The name is relative to "ChannelLink/Input/", as "ToMix/On".
    kerr_t setLinkParameterFlag(unsigned int groupType, unsigned int groupId, const char* name, unsigned int sub,
                                bool on);
    kerr_t setLinkOn(unsigned int groupType, unsigned int groupId, bool value);

    unsigned int getGroupId(bool* temporaryOff, unsigned int category, unsigned int channel) const;
    // The path is the row's full one, as "ChannelLink/Input/Delay".
    bool getParameterFlag(unsigned int groupType, unsigned int groupId, const char* path, unsigned int sub) const;
    kerr_t getLinkedChannels(unsigned int* channels, unsigned int* categories, unsigned int* count,
                             unsigned int capacity, unsigned int groupType, unsigned int groupId,
                             bool withIsolated) const;

    kerr_t getGroupIdAddr(unsigned int* fieldIndex, char* path, unsigned int pathSize, unsigned int* indices,
                          unsigned int* depth, unsigned int capacity, unsigned int category,
                          unsigned int channel) const;
    kerr_t getLinkOnAddr(unsigned int* fieldIndex, char* path, unsigned int pathSize, unsigned int* indices,
                         unsigned int* depth, unsigned int capacity, unsigned int groupType,
                         unsigned int groupId) const;
    kerr_t getLinkParameterFlagAddr(unsigned int* fieldIndex, char* path, unsigned int pathSize, unsigned int* indices,
                                    unsigned int* depth, unsigned int capacity, unsigned int groupType,
                                    unsigned int groupId, const char* name, unsigned int sub) const;

protected:
    // Owners other than getInstance are test programs, which need a fresh
    // front per case.
    ChannelLinkAPI();

private:
    kerr_t getAddrCommon(ChannelLinkManager::UpdateInfoFunction info, ChannelLinkManager::DetailsFunction details,
                         unsigned int* fieldIndex, char* path, unsigned int pathSize, unsigned int* indices,
                         unsigned int* depth, unsigned int capacity, unsigned int row, unsigned int value) const;
    kerr_t controlParameterFlagCache(E_CACHE_CONTROL_ACTION action, unsigned int groupType, unsigned int groupId);
    const ChannelLinkManager* activeManager() const { return m_ActiveManager.load(std::memory_order_acquire); }

    mutable std::recursive_mutex m_Lock;
    // Lock-free queries that may still use the manager they read.
    mutable std::atomic<unsigned int> m_Readers;
    FieldCollection* m_ActiveCollection;
    FieldCollection* m_MainCollection;
    FieldCollection* m_PreviewCollection;
    std::atomic<const ChannelLinkManager*> m_ActiveManager;
    const ChannelLinkManager* m_MainManager;
    const ChannelLinkManager* m_PreviewManager;
    T_PARAMETER_FLAG_CACHE m_FlagCache;
};

}  // namespace MMSFUNC

#endif
