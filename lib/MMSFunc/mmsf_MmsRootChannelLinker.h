// The channel linker of one root of one parameter field: for a written
// address it tells the store whether the write is linked, which channels of
// the link group receive it, at which addresses and with which value
// (absolute parameters the same value, relative ones keeping each channel's
// offset from its reference value). The store performs every write.
//
// The write path runs in the writing thread inside the store's write, under
// the field's write lock, which the store holds across a whole walk; the
// linker keeps one cursor. Registration and the reference-value operations
// run on the thread that owns the manager.
#ifndef MMSFUNC_MMSF_MMSROOTCHANNELLINKER_H
#define MMSFUNC_MMSF_MMSROOTCHANNELLINKER_H

#include <atomic>
#include <string>
#include <vector>

#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "MMSFunc/mmsf_ChannelLinkerInterfaces.h"
#include "klib/KVariant.h"

namespace MMSFUNC {

class MmsRootChannelLinker : public IRootChannelLinker {
public:
    static constexpr unsigned int MEMBER_NUM = 3;

    struct T_MEMBER_INFO {
        unsigned int fast[CHLINK_LEVELS];
        unsigned int levels;        // 0: the category has no such node
        int relIndex;               // relative attribute, -1 none
        unsigned int nodeCategory;  // 0 collection, 1 parameter, 2 not resolved
        unsigned int arraySize;     // of the node's last level
        unsigned int dataSize;
        int kind;                            // KVariant kind, 5 invalid
        std::vector<unsigned int> excluded;  // informations a copy of this collection leaves alone
    };

    struct T_ADDR_INFO {
        T_MEMBER_INFO member[MEMBER_NUM];
        int derivedFrom;
        const T_CHANNEL_LINK_PRM_ITEM* item;
        std::vector<const T_CHANNEL_LINK_FLAG_ITEM*> flags;
    };

    struct T_RELATIVE_PRM_ATTRIB {
        unsigned int groupType;
        unsigned int member;
        unsigned int info;
        unsigned int upper[CHLINK_LEVELS];
        unsigned int elements;
        unsigned int dataSize;
        int kind;
        std::vector<unsigned char> buffer;  // one reference value per element
        KVariant minimum;
        KVariant maximum;
    };

    struct T_ADDR_SEARCH_KEY {
        unsigned int groupType;
        unsigned int member;
        unsigned int fast[CHLINK_LEVELS];
        unsigned int levels;
        unsigned int channelLevel;
    };

    // The cursor of one link walk.
    class LinkedChannel : public ILinkedChannel {
    public:
        const unsigned int* chVector() const override { return m_Vector; }
        const unsigned int* endChVector() const override { return m_EndGiven ? m_EndVector : m_Vector; }
        bool isRelativeLink() const override;
        KVariant relativeValue(const KVariant& value) const override;
        const unsigned int* addrVector() const override { return m_Address; }
        KVariant clippedValue(const KVariant& value) const override;

    private:
        friend class MmsRootChannelLinker;
        void reset();

        unsigned int m_Vector[CHLINK_LEVELS] = {};
        unsigned int m_EndVector[CHLINK_LEVELS] = {};
        bool m_EndGiven = false;
        unsigned int m_LinkType = LINK_EXCLUDE;
        int m_Kind = 5;
        unsigned int m_DataSize = 0;
        const unsigned char* m_SourceRef = nullptr;
        const unsigned char* m_PartnerRef = nullptr;
        const unsigned char* m_MinRef = nullptr;
        const unsigned char* m_MaxRef = nullptr;
        KVariant m_Minimum;
        KVariant m_Maximum;
        unsigned int m_GroupType = 1;
        unsigned int m_Info = 0;
        unsigned int m_Position = 0;
        unsigned int m_SourceChannel = 0;
        const ChannelLinkManager::ChannelEntry* m_List = nullptr;
        unsigned int m_Category = CHANNEL_CATEGORY_NONE;
        unsigned int m_Address[CHLINK_LEVELS] = {};
        unsigned int m_Member = ADDR_FAMILY_NONE;
        unsigned int m_ChannelLevel = 0;
        const T_RELATIVE_PRM_ATTRIB* m_Attribute = nullptr;
        bool m_Follow = false;
        int m_Family = -1;  // family entry of the written address
        unsigned int m_WrittenMember = ADDR_FAMILY_NONE;
        unsigned int m_Levels = 0;
    };

    MmsRootChannelLinker();
    ~MmsRootChannelLinker() override;

    // ------------------------------------------------------- the store's side
    bool isSetPrmArrayPossible(const MMS::T_FAST_ADDRESS& address, const unsigned int* endChannels) override;
    const ILinkedChannel* findFirstChannel(const MMS::T_FAST_ADDRESS& address, const unsigned int* endChannels,
                                           bool* correctionNeeded) override;
    const ILinkedChannel* findNextChannel(const MMS::T_FAST_ADDRESS& address, const ILinkedChannel& previous) override;
    void correctImportResult(const MMS::T_FAST_ADDRESS& address) override;

    // ----------------------------------------------------- the manager's side
    kerr_t initialize(ChannelLinkManager* manager, MMS::IField* field, const char* root) override;
    kerr_t finalize() override;
    bool isImportedAll(bool clear) override;
    unsigned int getRelPrmCount() const override { return (unsigned int)m_Relatives.size(); }
    kerr_t appendParameter(unsigned int groupType, const T_CHANNEL_LINK_PRM_ITEM* item,
                           const T_CHANNEL_LINK_FLAG_ITEM* row) override;
    kerr_t appendImportCorrectInfo(const T_CORRECT_INFO& row) override;
    kerr_t copyGroupAbsoluteParameters(unsigned int groupType, unsigned int groupId, unsigned int source,
                                       const IChLinkPrmSelector& selector) override;
    kerr_t updateChannelRelativeAttributes(unsigned int category, unsigned int groupId, unsigned int firstChannel,
                                           unsigned int lastChannel, const IChLinkPrmSelector& selector,
                                           unsigned int subscriber) override;
    kerr_t updateGroupRelativeAttributes(unsigned int groupType, unsigned int groupId,
                                         const IChLinkPrmSelector& selector, unsigned int subscriber) override;
    kerr_t updateRelativeAttributes(unsigned int subscriber, bool consume, unsigned int* scratch,
                                    unsigned int scratchWords) override;
    kerr_t refreshAllRelativeAttributes(bool all, bool absorb, unsigned int subscriber, const unsigned int* gate,
                                        unsigned int gateCount) override;
    kerr_t emitRelativeAttributes(const char* flagPath) override;

    enum E_ARBITRATE_MODE : unsigned int {
        ARBITRATE_CHANGED = 0,
        ARBITRATE_ALL = 1,
        ARBITRATE_EMIT = 2,
        ARBITRATE_ABSORB = 3,
    };
    kerr_t arbitrateRelativeValues(unsigned int mode, const char* flagPath, unsigned int subscriber,
                                   const unsigned int* gate, unsigned int gateCount);
    kerr_t correctGroupParameters(unsigned int groupType, unsigned int groupId, const IChLinkPrmSelector& selector,
                                  unsigned int destinationMember, unsigned int destinationChannel,
                                  unsigned int sourceMember, unsigned int sourceChannel, bool temporaryOff);
    kerr_t copyParameters(const IChLinkPrmSelector& selector, unsigned int groupId, unsigned int destinationMember,
                          unsigned int destinationChannel, unsigned int sourceMember, unsigned int sourceChannel,
                          unsigned int info);

    const std::vector<T_ADDR_INFO>& parameters() const { return m_Parameters; }
    const std::vector<T_ADDR_SEARCH_KEY>& searchKeys() const { return m_Keys; }

private:
    kerr_t getLinkInfo(unsigned int* groupType, unsigned int* member, unsigned int* groupId, bool* temporaryOff,
                       const MMS::T_FAST_ADDRESS& address, const unsigned int* endChannels) const;
    bool isParameterFlagOn(unsigned int groupType, unsigned int member, unsigned int groupId, const T_ADDR_INFO& info,
                           const unsigned int* written, unsigned int levels) const;
    bool isSelected(const IChLinkPrmSelector& selector, const T_ADDR_INFO& info) const;
    bool isTarget(const IChLinkPrmSelector& selector, const T_ADDR_INFO& info, unsigned int groupId,
                  unsigned int sub) const;
    unsigned int targetNum(const T_ADDR_INFO& info, unsigned int member) const;
    const ILinkedChannel* partnerStep();
    const ILinkedChannel* followAddrFamilyMember();
    int findOrCreateFamily();
    void refreshRelativeMinMax();
    kerr_t appendRelPrmAttribute(unsigned int info, unsigned int member, bool withRange);
    kerr_t appendAddrSearchKey(unsigned int groupType, unsigned int member, const unsigned int* fast,
                               unsigned int levels, unsigned int channelLevel);
    kerr_t updateSingleRelativeAttribute(T_RELATIVE_PRM_ATTRIB& attribute, const unsigned int* start,
                                         const unsigned int* end, unsigned int firstLevel, unsigned int subscriber);
    unsigned char* element(const T_RELATIVE_PRM_ATTRIB& attribute, const unsigned int* vector) const;
    kerr_t setFilter(const unsigned int* fast, unsigned int levels);
    const char* rootName() const { return m_HasRoot ? m_Root.c_str() : nullptr; }

    struct T_CORRECT_ENTRY {
        unsigned int groupType;
        unsigned int member;
        unsigned int fast[CHLINK_LEVELS];
        unsigned int levels;
        unsigned int channelLevel;
        std::vector<std::string> flagPaths;
    };

    LinkedChannel* m_Cursor;
    std::vector<T_ADDR_INFO> m_Parameters;
    std::vector<T_ADDR_INFO> m_Families;
    std::vector<T_ADDR_SEARCH_KEY> m_Keys;
    std::vector<T_CORRECT_ENTRY> m_Corrections;
    std::vector<T_RELATIVE_PRM_ATTRIB> m_Relatives;
    const T_CHANNEL_LINK_FLAG_ITEM* m_LastRow;
    std::vector<unsigned int> m_NonCollections;
    ChannelLinkManager* m_Manager;
    MMS::IField* m_Field;
    std::string m_Root;
    bool m_HasRoot;
    // Raised by a whole import on the importing thread, taken by the
    // device-control thread's notify: read and cleared in one step.
    std::atomic<bool> m_ImportedAll;
    std::vector<unsigned char> m_Filter;  // whole-root import filter of the carve-outs
    std::vector<unsigned char> m_Scratch;
};

// The console's own linkers.
class ProductChannelLinkerFactory : public IChannelLinkerFactory {
public:
    IRootChannelLinker* createRootChannelLinker() override;
    IHaChannelLinker* createHaChannelLinker() override;
};

}  // namespace MMSFUNC

#endif
