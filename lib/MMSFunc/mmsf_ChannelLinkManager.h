// The engine of channel linking. It owns the console family's static link
// configuration, creates and attaches the channel linkers, and keeps the
// caches that linkers and link plug-ins read on every linked write: the group
// id of every input-side channel, the member list of every link group, the
// temporary-off state of every group and a copy of all link flags.
//
// The caches follow the parameter store: the device-control thread calls
// notify after every batch of changes, after recalls, synchronisations and
// project loads, and notify reads what changed for subscriber A, updates the
// caches and aligns the linked channels.
//
// Threads: initialize, notify, reinitialize and finalize run on the
// device-control thread only. The queries (getGroupId, isTemporaryOff,
// getChannels, getParameterFlag, searchFlagAddr) run inside parameter writes
// of any thread and never wait: notify works on private copies and publishes
// group ids, temporary-off switches and flags as atomic words, and each
// member list whole into the half of its double buffer that no reader was
// handed since the list last changed.
#ifndef MMSFUNC_MMSF_CHANNELLINKMANAGER_H
#define MMSFUNC_MMSF_CHANNELLINKMANAGER_H

#include <stdint.h>

#include <atomic>
#include <map>
#include <string>

#include "MMSFunc/mmsf_ChannelLinkTypes.h"
#include "MMSFunc/mmsf_ChannelLinkerInterfaces.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class FieldCollection;

class ChannelLinkManager {
public:
    enum E_NOTIFY_MODE : unsigned int {
        NOTIFY_CHANGED = 0,
        NOTIFY_INITIALIZED = 1,
        NOTIFY_SYNCHRONIZED = 2,
        NOTIFY_RECALLED = 3,
    };

    static constexpr unsigned int GROUP_TYPE_NUM = 1;
    static constexpr unsigned int GROUP_NUM = 10;  // slot 0 is "no group"
    static constexpr unsigned int CHANNEL_NUM = 22;
    static constexpr unsigned int CATEGORY_NUM = 5;
    static constexpr unsigned int LINK_ROW_NUM = 25;
    static constexpr unsigned int TRIGGER_ROW_NUM = 9;

    // One published channel-list entry; reads as an unsigned 32-bit entry.
    typedef std::atomic<uint32_t> ChannelEntry;

    // ------------------------------------------------------ key collections
    class ICacheKeyCollection {
    public:
        static const unsigned int sZeroVector[CHLINK_LEVELS];
        virtual ~ICacheKeyCollection() {}
        virtual unsigned int count() const = 0;
        virtual const char* rootName(unsigned int i) const = 0;
        virtual const char* path(unsigned int i) const = 0;
        virtual unsigned int depth(unsigned int i) const = 0;
        virtual const unsigned int* zeroVector(unsigned int i) const = 0;
        virtual const unsigned int* highestVector(unsigned int i) const = 0;
        virtual const unsigned int* fastAddress(unsigned int i) const = 0;
        virtual unsigned int elementCount(unsigned int i) const = 0;
    };

    class UpdaterCollection : public ICacheKeyCollection {
    public:
        UpdaterCollection(const T_UPDATE_INFO* rows, const T_UPDATE_DETAILS* details, unsigned int count)
            : m_Rows(rows), m_Details(details), m_Count(count) {}
        unsigned int count() const override { return m_Count; }
        const char* rootName(unsigned int i) const override { return i < m_Count ? m_Rows[i].root : nullptr; }
        const char* path(unsigned int i) const override { return i < m_Count ? m_Rows[i].path : nullptr; }
        unsigned int depth(unsigned int i) const override { return detail(i) ? detail(i)->depth : 0; }
        const unsigned int* zeroVector(unsigned int i) const override { return detail(i) ? sZeroVector : nullptr; }
        const unsigned int* highestVector(unsigned int i) const override {
            return detail(i) ? detail(i)->highest : nullptr;
        }
        const unsigned int* fastAddress(unsigned int i) const override { return detail(i) ? detail(i)->fast : nullptr; }
        unsigned int elementCount(unsigned int i) const override { return detail(i) ? detail(i)->elementCount : 0; }

    private:
        const T_UPDATE_DETAILS* detail(unsigned int i) const {
            return (m_Details && i < m_Count) ? &m_Details[i] : nullptr;
        }
        const T_UPDATE_INFO* m_Rows;
        const T_UPDATE_DETAILS* m_Details;
        unsigned int m_Count;
    };

    class ParameterFlagCollection : public ICacheKeyCollection {
    public:
        ParameterFlagCollection(const T_CHANNEL_LINK_ITEM* rows, const T_UPDATE_DETAILS* details, unsigned int count)
            : m_Rows(rows), m_Details(details), m_Count(count) {}
        unsigned int count() const override { return m_Count; }
        const char* rootName(unsigned int i) const override { return i < m_Count ? m_Rows[i].flag.root : nullptr; }
        const char* path(unsigned int i) const override { return i < m_Count ? m_Rows[i].flag.path : nullptr; }
        unsigned int depth(unsigned int i) const override { return detail(i) ? detail(i)->depth : 0; }
        const unsigned int* zeroVector(unsigned int i) const override { return detail(i) ? sZeroVector : nullptr; }
        const unsigned int* highestVector(unsigned int i) const override {
            return detail(i) ? detail(i)->highest : nullptr;
        }
        const unsigned int* fastAddress(unsigned int i) const override { return detail(i) ? detail(i)->fast : nullptr; }
        unsigned int elementCount(unsigned int i) const override { return detail(i) ? detail(i)->elementCount : 0; }

    private:
        const T_UPDATE_DETAILS* detail(unsigned int i) const {
            return (m_Details && i < m_Count) ? &m_Details[i] : nullptr;
        }
        const T_CHANNEL_LINK_ITEM* m_Rows;
        const T_UPDATE_DETAILS* m_Details;
        unsigned int m_Count;
    };

    // ------------------------------------------------------ update commands
    class ICacheUpdateCommand {
    public:
        virtual ~ICacheUpdateCommand() {}
        virtual kerr_t update(bool full, unsigned int key, const unsigned int* vector, unsigned int depth,
                              unsigned int value) = 0;
        virtual kerr_t updateAll(bool full, unsigned int key, const unsigned int* first, const unsigned int* highest,
                                 unsigned int depth, const unsigned int* values) = 0;
    };

    // Reports the index at the row's channel level as the channel.
    class CacheUpdateCommand : public ICacheUpdateCommand {
    public:
        CacheUpdateCommand(ChannelLinkManager& manager, const T_UPDATE_INFO* rows, unsigned int count,
                           unsigned char* groupBits)
            : m_Manager(manager), m_Rows(rows), m_Count(count), m_GroupBits(groupBits) {}
        kerr_t update(bool full, unsigned int key, const unsigned int* vector, unsigned int depth,
                      unsigned int value) override;
        kerr_t updateAll(bool full, unsigned int key, const unsigned int* first, const unsigned int* highest,
                         unsigned int depth, const unsigned int* values) override;
        virtual kerr_t updateOne(bool full, unsigned int category, unsigned int channel, unsigned int value) = 0;
        virtual kerr_t updateRange(bool full, unsigned int category, unsigned int first, unsigned int last,
                                   const unsigned int* values) = 0;

    protected:
        ChannelLinkManager& m_Manager;
        const T_UPDATE_INFO* m_Rows;
        unsigned int m_Count;
        unsigned char* m_GroupBits;
    };

    class IsolateUpdateCommand : public CacheUpdateCommand {
    public:
        using CacheUpdateCommand::CacheUpdateCommand;
        kerr_t updateOne(bool full, unsigned int category, unsigned int channel, unsigned int value) override;
        kerr_t updateRange(bool full, unsigned int category, unsigned int first, unsigned int last,
                           const unsigned int* values) override;
    };

    class GroupIdUpdateCommand : public CacheUpdateCommand {
    public:
        using CacheUpdateCommand::CacheUpdateCommand;
        kerr_t updateOne(bool full, unsigned int category, unsigned int channel, unsigned int value) override;
        kerr_t updateRange(bool full, unsigned int category, unsigned int first, unsigned int last,
                           const unsigned int* values) override;
        const unsigned int* copySources() const { return m_CopySources; }

    private:
        void prepare(unsigned int category);
        unsigned int m_CopySources[GROUP_NUM] = {};
        bool m_Prepared = false;
    };

    class TemporaryOffUpdateCommand : public CacheUpdateCommand {
    public:
        using CacheUpdateCommand::CacheUpdateCommand;
        kerr_t updateOne(bool full, unsigned int category, unsigned int channel, unsigned int value) override;
        kerr_t updateRange(bool full, unsigned int category, unsigned int first, unsigned int last,
                           const unsigned int* values) override;
    };

    class TriggerUpdateCommand : public CacheUpdateCommand {
    public:
        TriggerUpdateCommand(ChannelLinkManager& manager, const T_UPDATES_INFO& row)
            : CacheUpdateCommand(manager, row.sources, row.sourceCount, nullptr),
              m_Targets(row.targets),
              m_TargetCount(row.targetCount) {}
        kerr_t updateOne(bool full, unsigned int category, unsigned int channel, unsigned int value) override;
        kerr_t updateRange(bool full, unsigned int category, unsigned int first, unsigned int last,
                           const unsigned int* values) override;

    private:
        const T_UPDATE_TARGET* m_Targets;
        unsigned int m_TargetCount;
    };

    class ParameterFlagUpdateCommand : public ICacheUpdateCommand {
    public:
        ParameterFlagUpdateCommand(ChannelLinkManager& manager, unsigned int groupType, unsigned int groupLevel)
            : m_Manager(manager), m_GroupType(groupType), m_GroupLevel(groupLevel) {}
        kerr_t update(bool full, unsigned int key, const unsigned int* vector, unsigned int depth,
                      unsigned int value) override;
        kerr_t updateAll(bool full, unsigned int key, const unsigned int* first, const unsigned int* highest,
                         unsigned int depth, const unsigned int* values) override;

    private:
        ChannelLinkManager& m_Manager;
        unsigned int m_GroupType;
        unsigned int m_GroupLevel;
    };

    // ----------------------------------------------- relative-value commands
    class IRelativeValueCommand {
    public:
        virtual ~IRelativeValueCommand() {}
        virtual kerr_t execute(MMS::IField* field, const char* root, const char* path, unsigned int pathSize,
                               const unsigned int* first, const unsigned int* last, unsigned int levels,
                               unsigned int subscriber) = 0;
    };

    class EmitCommand : public IRelativeValueCommand {
    public:
        EmitCommand(const KVariantArray& values, unsigned char option) : m_Values(values), m_Option(option) {}
        kerr_t execute(MMS::IField* field, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* first, const unsigned int* last, unsigned int levels,
                       unsigned int subscriber) override;

    private:
        const KVariantArray& m_Values;
        unsigned char m_Option;
    };

    class AbsorbCommand : public IRelativeValueCommand {
    public:
        explicit AbsorbCommand(KVariantArray* values) : m_Values(values) {}
        kerr_t execute(MMS::IField* field, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* first, const unsigned int* last, unsigned int levels,
                       unsigned int subscriber) override;

    private:
        KVariantArray* m_Values;
    };

    typedef kerr_t (*UpdateInfoFunction)(unsigned int* fieldIndex, const T_UPDATE_INFO** rows, unsigned int* count);
    typedef kerr_t (ChannelLinkManager::*DetailsFunction)(const T_UPDATE_DETAILS** details, unsigned int* depth,
                                                          unsigned int row) const;
    typedef kerr_t (ChannelLinkManager::*SpecialGroupOperation)(unsigned int groupType, unsigned int groupId,
                                                                unsigned int source, const char* flagPath, bool flag);

    // The factory gives the linkers; null: the product's own linkers.
    explicit ChannelLinkManager(IChannelLinkerFactory* factory = nullptr);
    virtual ~ChannelLinkManager();
    ChannelLinkManager(const ChannelLinkManager&) = delete;
    ChannelLinkManager& operator=(const ChannelLinkManager&) = delete;

    // ------------------------------------------------------------ lifecycle
    kerr_t initialize(FieldCollection* collection, unsigned int subscriberA, unsigned int subscriberB,
                      bool relativeValues, const unsigned int* excluded, unsigned int excludedCount);
    kerr_t reinitialize(const unsigned int* excluded, unsigned int excludedCount);
    kerr_t notify(E_NOTIFY_MODE mode);
    kerr_t finalize();

    // ------------------------------------------------------ category helpers
    static unsigned int category2groupType(unsigned int category) { return category > 2 ? 1 : 0; }
    static unsigned int cnvCategoryToFamilyMember(unsigned int category, unsigned int* groupType);
    static unsigned int cnvFamilyMemberToCategory(unsigned int groupType, unsigned int member);
    static unsigned int getFamilyMemberNum(unsigned int category, unsigned int* groupType);
    static unsigned int getFamilyMemberNum(unsigned int groupType) { return groupType == 0 ? 3 : 0; }
    static const char* getCollectionName(unsigned int* size, unsigned int category);

    // -------------------------------------------------------------- queries
    unsigned int getGroupId(bool* temporaryOff, unsigned int category, unsigned int channel) const;
    bool isTemporaryOff(unsigned int groupType, unsigned int groupId) const;
    // The group's 22 entries, ended early by 0xFFFFFFFF; null unless group
    // type 0 and group 1 to 9. A list once handed out is not rewritten
    // before the group's members have changed twice more.
    const ChannelEntry* getChannels(unsigned int groupType, unsigned int groupId) const;

    bool getParameterFlag(unsigned int groupType, unsigned int groupId, unsigned int row, unsigned int sub) const;
    bool getParameterFlag(unsigned int groupType, unsigned int groupId, const char* path, unsigned int sub) const;
    bool getParameterFlag(unsigned int groupType, unsigned int groupId, const T_CHANNEL_LINK_FLAG_ITEM* row,
                          unsigned int sub) const;
    static kerr_t getFlagTopAddr(unsigned int* fieldIndex, const char** root, const char** path, unsigned int* pathSize,
                                 unsigned int* levels, unsigned int* groupLevel, unsigned int groupType);
    kerr_t searchFlagAddr(unsigned int* fieldIndex, const char** root, const char** path, unsigned int* depth,
                          unsigned int* groupLevel, unsigned int* subLevel, unsigned int groupType,
                          const char* name) const;
    kerr_t getPrmFlagAccess(MMS::IField** field, const char** root, const unsigned int** fast,
                            const unsigned int** highest, unsigned int* depth, unsigned int* elementCount,
                            unsigned int groupType, const T_CHANNEL_LINK_FLAG_ITEM* row) const;

    kerr_t getIsolateUpdateDetails(const T_UPDATE_DETAILS** details, unsigned int* depth, unsigned int row) const;
    kerr_t getGroupIdUpdateDetails(const T_UPDATE_DETAILS** details, unsigned int* depth, unsigned int row) const;
    kerr_t getTemporaryOffUpdateDetails(const T_UPDATE_DETAILS** details, unsigned int* depth, unsigned int row) const;
    static kerr_t getDetails(const T_UPDATE_DETAILS* array, UpdateInfoFunction info, const T_UPDATE_DETAILS** details,
                             unsigned int* depth, unsigned int row);
    kerr_t getCopySrcChannel(unsigned int* source, unsigned int groupType, unsigned int entry, const unsigned int* list,
                             unsigned int size) const;
    static bool isContained(unsigned int value, const unsigned int* array, unsigned int count);
    static kerr_t calcPrmArraySize(unsigned int* highest, unsigned int* count, MMS::IField* field, const char* root,
                                   const unsigned int* fast, unsigned int depth);

    // ------------------------------------------------------------ the tables
    static kerr_t getGroupIdUpdateInfo(unsigned int* fieldIndex, const T_UPDATE_INFO** rows, unsigned int* count);
    static kerr_t getTemporaryOffUpdateInfo(unsigned int* fieldIndex, const T_UPDATE_INFO** rows, unsigned int* count);
    static kerr_t getIsolateUpdateInfo(unsigned int* fieldIndex, const T_UPDATE_INFO** rows, unsigned int* count);
    static kerr_t getTriggerUpdatesInfo(const T_UPDATES_INFO** rows, unsigned int* count);
    static kerr_t getImportCorrectInfo(const T_CORRECT_INFO** rows, unsigned int* count);
    static kerr_t getPublicAddrInfo(unsigned int* fieldIndex, const char** path, unsigned int* pathSize,
                                    unsigned int* levels);
    static const T_TABLE_INFO sTableInfo;
    static const T_TABLE_INFO sPrmFlagInfo;
    static const T_TABLE_INFO m_nullTableInfo;

    // ----------------------------------------------------- linker registry
    std::string generateKey(unsigned int fieldIndex, const char* root) const;
    kerr_t analyzeKey(unsigned int* fieldIndex, const char** root, const char* key) const;
    IRootChannelLinker* mmsRootChannelLinker(bool* created, unsigned int fieldIndex, const char* root);
    IRootChannelLinker* mmsRootChannelLinker(unsigned int fieldIndex, const char* root);
    const IRootChannelLinker* mmsRootChannelLinker(unsigned int fieldIndex, const char* root) const;
    kerr_t subscribe(unsigned int fieldIndex);

    // ------------------------------------------------------- relative values
    kerr_t handleRelativeValues(IRelativeValueCommand& command, const char* root, const char* subPath,
                                const unsigned int* first, const unsigned int* last, unsigned int count) const;
    kerr_t emitRelativeValues(const KVariantArray& values, const char* root, const char* subPath,
                              const unsigned int* first, const unsigned int* last, unsigned int count,
                              unsigned char option) const;
    kerr_t absorbRelativeValues(KVariantArray* values, const char* root, const char* subPath, const unsigned int* first,
                                const unsigned int* last, unsigned int count) const;

    // ------------------------------------------------ cache updates (notify)
    kerr_t updateGroupId(bool full, unsigned int category, unsigned int channel, unsigned int groupId,
                         unsigned char* groupBits, unsigned int* copySources);
    kerr_t updateGroupIds(bool full, unsigned int category, unsigned int first, unsigned int last,
                          const unsigned int* groupIds, unsigned char* groupBits, unsigned int* copySources);
    kerr_t updateIsolate(bool full, unsigned int category, unsigned int channel, unsigned int isolated,
                         unsigned char* groupBits);
    kerr_t updateIsolates(bool full, unsigned int category, unsigned int first, unsigned int last,
                          const unsigned int* values, unsigned char* groupBits);
    kerr_t updateTemporaryOff(bool full, unsigned int category, unsigned int groupId, unsigned int value);
    kerr_t updateTemporaryOffs(bool full, unsigned int category, unsigned int first, unsigned int last,
                               const unsigned int* values);
    static kerr_t addChannel(unsigned int entry, unsigned int* list, unsigned int size);
    static kerr_t deleteChannel(unsigned int entry, unsigned int* list, unsigned int size);
    kerr_t clearCachedChannels(unsigned int groupType);
    kerr_t getUpdateDetails(T_UPDATE_DETAILS** details, unsigned int fieldIndex, const ICacheKeyCollection& keys);
    kerr_t getUpdateDetailsEx(unsigned int** scratch, unsigned int* scratchSize, T_UPDATE_DETAILS** details,
                              unsigned int fieldIndex, const ICacheKeyCollection& keys);
    kerr_t updateCache(bool full, unsigned int fieldIndex, const ICacheKeyCollection& keys,
                       ICacheUpdateCommand& command);

    kerr_t updateParameterFlag(bool full, unsigned int groupType, const unsigned int* vector, unsigned int groupLevel,
                               unsigned int depth, unsigned int row, unsigned int value);
    kerr_t updateParameterFlags(bool full, unsigned int groupType, const unsigned int* first,
                                const unsigned int* highest, unsigned int groupLevel, unsigned int depth,
                                unsigned int row, const unsigned int* values);
    kerr_t updateRelativeTrigger(bool full, unsigned int sourceCategory, unsigned int index, unsigned int value,
                                 unsigned int targetCategory, const char* targetPath);
    kerr_t updateRelativeTriggers(bool full, unsigned int sourceCategory, unsigned int first, unsigned int last,
                                  const unsigned int* values, unsigned int targetCategory, const char* targetPath);
    kerr_t preparePrmFlagExport();
    kerr_t getPrmFlagExport();

    // --------------------------------------------------- linker fan-outs
    kerr_t resolveParameters(const unsigned char* bits, unsigned int size, const unsigned int* sources,
                             unsigned int count, IRootChannelLinker::GroupOperation operation,
                             SpecialGroupOperation managerOperation);
    kerr_t refreshRelativeAttributes(const unsigned char* bits, unsigned int size);
    kerr_t copyAbsoluteParameters(const unsigned char* bits, unsigned int size, const unsigned int* sources,
                                  unsigned int count);
    kerr_t updateRelativeAttributes(bool consume);
    kerr_t emitRelativeAttributes(const char* flagPath);
    kerr_t refreshAllRelativeAttributes(bool all, bool absorb, unsigned int subscriber, const unsigned int* gate,
                                        unsigned int gateCount);
    kerr_t copyGroupAbsoluteParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                       const char* flagPath);
    kerr_t updateChannelRelativeAttributes(unsigned int category, unsigned int groupId, unsigned int first,
                                           unsigned int last, const char* flagPath);

    // ------------------------------------------------ head-amp gain hooks
    kerr_t setupSpecialPrmInfo(unsigned int groupType, const unsigned int* excluded, unsigned int excludedCount);
    kerr_t reSetupSpecialPrmInfo(unsigned int groupType, const unsigned int* excluded, unsigned int excludedCount);
    kerr_t prepareSpecialCopy(unsigned int groupType);
    kerr_t adjustCopySrcChannelForSpecial(unsigned int* position, unsigned int groupType, const unsigned int* list,
                                          unsigned int size) const;
    kerr_t copySpecialParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                 const char* flagPath, bool flag);
    kerr_t updateSpecialRelativeAttributes(unsigned int groupType, unsigned int groupId, unsigned int source,
                                           const char* flagPath, bool flag);
    kerr_t updateSpecialRelativeTrigger(bool full, unsigned int sourceCategory, unsigned int index, unsigned int value,
                                        unsigned int targetCategory, const char* flagPath);
    kerr_t refreshAllSpecialRelativeAttributes(bool all, bool absorb, unsigned int subscriber, const unsigned int* gate,
                                               unsigned int gateCount);

    FieldCollection* fieldCollection() const { return m_Collection; }
    unsigned int subscriberA() const { return m_SubscriberA; }
    unsigned int subscriberB() const { return m_SubscriberB; }

private:
    kerr_t setupPrmInfo(unsigned int groupType, const T_CHANNEL_LINK_ITEM* rows, unsigned int count,
                        const unsigned int* excluded, unsigned int excludedCount);
    kerr_t reSetupPrmInfo(unsigned int groupType, const T_CHANNEL_LINK_ITEM* rows, unsigned int count,
                          const unsigned int* excluded, unsigned int excludedCount);
    kerr_t setupImportCorrectInfo();
    kerr_t subscribeAll();
    MMS::IField* fieldAt(unsigned int index) const;
    void chooseCopySource(unsigned int* source, const unsigned int* list) const;
    const T_UPDATE_DETAILS* linkRowDetails() const { return m_LinkRowDetails.load(std::memory_order_acquire); }
    kerr_t resolveLinkRowDetails();
    // Offset of a flag element in the published flags; false when the vector
    // lies outside the row.
    static bool flagOffset(unsigned int* offset, const T_UPDATE_DETAILS& details, const unsigned int* vector);
    void publishFlagsFromImage();
    void publishChannels(unsigned int groupType, unsigned int groupId);
    void publishAllChannels();
    void publishGroupIds();
    void clearCaches();

    IChannelLinkerFactory* m_Factory;

    // Private copies, read and written by notify only.
    unsigned int m_TemporaryOffCount;
    bool m_RelativeChangePending;
    bool m_TemporaryOffWork[GROUP_TYPE_NUM][GROUP_NUM];
    unsigned int m_GroupIdWork[CATEGORY_NUM][CHANNEL_NUM];
    unsigned int m_ChannelLists[GROUP_TYPE_NUM][GROUP_NUM][CHANNEL_NUM];
    bool m_LoggedBadGroupId;

    // What the queries read.
    std::atomic<bool> m_TemporaryOff[GROUP_TYPE_NUM][GROUP_NUM];
    std::atomic<uint32_t> m_GroupIds[CATEGORY_NUM][CHANNEL_NUM];
    ChannelEntry m_PublishedLists[GROUP_TYPE_NUM][GROUP_NUM][2][CHANNEL_NUM];
    std::atomic<uint8_t> m_ListHalf[GROUP_TYPE_NUM][GROUP_NUM];

    T_UPDATE_DETAILS* m_IsolateDetails;
    T_UPDATE_DETAILS* m_GroupIdDetails;
    T_UPDATE_DETAILS* m_TemporaryOffDetails;
    T_UPDATE_DETAILS** m_TriggerDetails;
    std::atomic<T_UPDATE_DETAILS*> m_LinkRowDetails;
    // One byte per element of every link row, at m_FlagOffsets[row].
    std::atomic<uint8_t>* m_Flags;
    unsigned int m_FlagOffsets[LINK_ROW_NUM];
    std::atomic<bool> m_HasFlagImage;

    unsigned int m_PrmFlagAddr[CHLINK_LEVELS];
    unsigned int m_PrmFlagDepth;
    unsigned int m_PrmFlagSize;
    unsigned char* m_PrmFlagImage;

    FieldCollection* m_Collection;
    unsigned int m_SubscriberA;
    unsigned int m_SubscriberB;
    bool m_RelativeValues;
    unsigned int m_ScratchSize;
    unsigned int* m_Scratch;
    std::map<std::string, IRootChannelLinker*> m_Linkers;
    IHaChannelLinker* m_SpecialLinker;
};

}  // namespace MMSFUNC

#endif
