// The head-amp gain linker: a head-amp gain belongs to the input port that
// feeds a channel ("BuiltIn/InputPort/HeadAmp/Gain" of "Processing", by slot
// and port), not to the channel. When linked channels have their group's
// "ChannelLink/Input/HeadAmp/Gain" flag on, moving the gain of the port that
// feeds one of them moves the gains of the ports that feed the others, each
// keeping its offset; the two ports of a stereo input or effect return pair
// move together unless the channel's "GainUnlink" is set. The partner ports
// come from the channels' patch sources, cached by the manager's calls.
//
// The write path runs in the writing thread inside the store's write, under
// the field's write lock held across a whole walk; the linker keeps one
// cursor. Everything else runs on the thread that owns the manager.
#ifndef MMSFUNC_MMSF_HACHANNELLINKER_H
#define MMSFUNC_MMSF_HACHANNELLINKER_H

#include <atomic>
#include <vector>

#include "MMSFunc/mmsf_ChannelLinkManager.h"
#include "MMSFunc/mmsf_ChannelLinkerInterfaces.h"
#include "klib/KVariant.h"

namespace MMSFUNC {

// A patch source as patch parameters hold it: format (bits 31..30, 0 for the
// only form with a source), category (28..21), slot (19..15), sub (14..12),
// channel (11..0); 0 is no assignment. Only the packing is needed here.
struct PatchWord {
    static constexpr unsigned int CATEGORY_BUILTIN = 10;
    static constexpr unsigned int CATEGORY_DANTE = 12;
    static unsigned int make(unsigned int category, unsigned int slot, unsigned int channel) {
        return ((category & 0xFF) << 21) | ((slot & 0x1F) << 15) | (channel & 0xFFF);
    }
    static unsigned int category(unsigned int data) { return (data >> 30) != 0 ? 0 : (data >> 21) & 0xFF; }
    static unsigned int slot(unsigned int data) { return (data >> 30) != 0 ? 0 : (data >> 15) & 0x1F; }
    static unsigned int channel(unsigned int data) { return (data >> 30) != 0 ? 0 : data & 0xFFF; }
};

enum E_HA_ADDR_FAMILY_MEMBER : unsigned int {
    HA_FAMILY_BUILTIN = 0,  // "BuiltIn"
    HA_FAMILY_DANTE = 1,    // "Dante"
    HA_FAMILY_NONE = 2,
};

struct T_HA_CHANNEL_LINK_ADDR_ITEM {
    const char* path;
    unsigned int channelLevel;  // the slot
    unsigned int subLevel;      // the port; CHLINK_NO_LEVEL none
};

struct T_HA_CHANNEL_LINK_PRM_ITEM {
    unsigned int linkType;  // E_LINK_TYPE
    unsigned int field;
    const char* root;  // null: the field's first root
    T_HA_CHANNEL_LINK_ADDR_ITEM member[3];
};

class HaChannelLinker : public IHaChannelLinker {
public:
    static constexpr unsigned int MEMBER_NUM = 2;
    static constexpr unsigned int POSITION_NUM = 22;  // 16 inputs, 2 stereo inputs, 4 effect returns

    struct T_MEMBER_INFO {
        unsigned int fast[CHLINK_LEVELS];
        unsigned int levels;  // 0: no such node
        int relIndex;         // relative attribute, -1 none
        unsigned int nodeCategory;
        unsigned int arraySize;
        unsigned int dataSize;
        int kind;
    };

    struct T_ADDR_INFO {
        T_MEMBER_INFO member[MEMBER_NUM];
        const T_HA_CHANNEL_LINK_PRM_ITEM* item;
        std::vector<const T_CHANNEL_LINK_FLAG_ITEM*> flags;
    };

    struct T_RELATIVE_PRM_ATTRIB {
        unsigned int member;
        unsigned int info;
        unsigned int upper[CHLINK_LEVELS];
        unsigned int elements;
        unsigned int dataSize;
        int kind;
        std::vector<unsigned char> buffer;  // the reference gain of every port
        KVariant minimum;
        KVariant maximum;
    };

    struct T_ADDR_SEARCH_KEY {
        unsigned int groupType;
        unsigned int member;
        unsigned int fast[CHLINK_LEVELS];
        unsigned int levels;
        unsigned int channelLevel;
        unsigned int subLevel;
    };

    // The cursor of one walk over the linked ports.
    class LinkedChannel : public ILinkedChannel {
    public:
        const unsigned int* chVector() const override { return m_Vector; }
        const unsigned int* endChVector() const override { return m_EndGiven ? m_EndVector : m_Vector; }
        bool isRelativeLink() const override;
        KVariant relativeValue(const KVariant& value) const override;
        const unsigned int* addrVector() const override { return m_Address; }
        KVariant clippedValue(const KVariant& value) const override;

    private:
        friend class HaChannelLinker;
        void reset();

        unsigned int m_Ports[POSITION_NUM] = {};
        unsigned int m_PortCount = 0;
        unsigned int m_Vector[CHLINK_LEVELS] = {};
        unsigned int m_EndVector[CHLINK_LEVELS] = {};
        bool m_EndGiven = false;
        unsigned int m_Address[CHLINK_LEVELS] = {};
        unsigned int m_Levels = 0;
        unsigned int m_LinkType = LINK_EXCLUDE;
        int m_Kind = 5;
        unsigned int m_DataSize = 0;
        const unsigned char* m_SourceRef = nullptr;
        const unsigned char* m_PartnerRef = nullptr;
        KVariant m_MinMargin;  // room below the lowest reference
        KVariant m_MaxMargin;  // room above the highest reference
        unsigned int m_Info = 0;
        unsigned int m_Position = 0;
        unsigned int m_Member = HA_FAMILY_NONE;
        unsigned int m_ChannelLevel = 0;
        unsigned int m_SubLevel = 0;
        const T_RELATIVE_PRM_ATTRIB* m_Attribute = nullptr;
    };

    HaChannelLinker();
    HaChannelLinker(const HaChannelLinker&) = delete;
    HaChannelLinker& operator=(const HaChannelLinker&) = delete;
    ~HaChannelLinker() override;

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
    kerr_t appendParameter(unsigned int groupType) override;
    kerr_t appendParameter(unsigned int groupType, const T_HA_CHANNEL_LINK_PRM_ITEM* item,
                           const T_CHANNEL_LINK_FLAG_ITEM* row);
    kerr_t prepareCopy(unsigned int groupType) override;
    kerr_t adjustCopySrcChannel(unsigned int* position, unsigned int groupType, const unsigned int* entries,
                                unsigned int count) const override;
    kerr_t copyParameters(unsigned int groupType, unsigned int groupId, unsigned int source, const char* flagPath,
                          bool refresh) override;
    kerr_t correctGroupParameters(unsigned int groupType, unsigned int destinationPort, unsigned int sourcePort,
                                  bool absoluteOnly);
    kerr_t updateRelativeAttributes(unsigned int groupType, unsigned int groupId, unsigned int source,
                                    const char* flagPath, bool refresh) override;
    kerr_t refreshAllRelativeAttributes(unsigned int groupType, const char* flagPath) override;

    // ------------------------------------------------------------- helpers
    static const char* getCollectionName(unsigned int* size, unsigned int member);
    static unsigned int familyMemberToPatchCategory(unsigned int member);
    static unsigned int patchDataToFamilyMember(unsigned int data);
    static unsigned int cnvFamilyMemberToCategory(unsigned int groupType, unsigned int member);
    // Position 0 to 21 of the input side and back; 5 / 0xFFFFFFFF outside.
    static void groupChToCategoryCh(unsigned int* category, unsigned int* channel, unsigned int position);
    static unsigned int categoryChToGroupCh(unsigned int category, unsigned int channel);
    static bool hasHa(unsigned int port) { return PatchWord::category(port) == PatchWord::CATEGORY_BUILTIN; }

    kerr_t getChPatchSrc();
    unsigned int getPatchDataOfChannel(unsigned int entry) const;
    bool isValidHaChannel(unsigned int entry) const;
    // The written port and every built-in port that reaches it through link
    // groups with the parameter's flags on and stereo pairs not unlinked.
    kerr_t getLinkedPatchList(unsigned int port, const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& flags,
                              unsigned int* list, unsigned int* count) const;
    unsigned int makePatchData(unsigned int member, const unsigned int* indices, unsigned int levels) const;

    const std::vector<T_ADDR_INFO>& parameters() const { return m_Parameters; }

private:
    kerr_t getGainUnlink(unsigned char* flags) const;
    void appendLinkedPatchListForChLink(unsigned int position,
                                        const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& flags, unsigned int* list,
                                        unsigned int* count, unsigned int* groupsDone) const;
    void appendLinkedPatchListForStLink(unsigned int position, const unsigned char* unlink, unsigned int* list,
                                        unsigned int* count) const;
    bool anyFlagOn(unsigned int groupId, const std::vector<const T_CHANNEL_LINK_FLAG_ITEM*>& flags) const;
    const ILinkedChannel* updateLinkedChannel();
    void refreshRelativeMargin();
    unsigned char* element(const T_RELATIVE_PRM_ATTRIB& attribute, const unsigned int* vector) const;
    kerr_t readReference(const T_RELATIVE_PRM_ATTRIB& attribute, unsigned int port);
    kerr_t appendRelPrmAttribute(unsigned int info, unsigned int member);
    kerr_t appendAddrSearchKey(unsigned int groupType, unsigned int member, const unsigned int* fast,
                               unsigned int levels, unsigned int channelLevel, unsigned int subLevel);
    const char* rootName() const { return nullptr; }
    MMS::IField* collectionField(unsigned int index) const;

    LinkedChannel* m_Cursor;
    unsigned int m_PatchSources[POSITION_NUM];
    bool m_PatchSourcesRead;
    unsigned int m_UnlinkFast[3][CHLINK_LEVELS];  // "GainUnlink" of the three categories in "Volatile"
    unsigned int m_UnlinkLevels[3];
    std::vector<T_ADDR_INFO> m_Parameters;
    std::vector<T_ADDR_SEARCH_KEY> m_Keys;
    std::vector<T_RELATIVE_PRM_ATTRIB> m_Relatives;
    ChannelLinkManager* m_Manager;
    MMS::IField* m_Field;
    // Raised by a whole import on the importing thread, taken by the
    // device-control thread's notify: read and cleared in one step.
    std::atomic<bool> m_ImportedAll;
    unsigned char* m_Scratch;
    unsigned int m_ScratchSize;
};

}  // namespace MMSFUNC

#endif
