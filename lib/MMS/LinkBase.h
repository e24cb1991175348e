// A field base with link groups: inside one root, parameter elements joined
// into numbered links move together on every write, in the writing thread.
// Relative links keep their members' distances, toggle links (0..1 integers)
// invert the others. Links travel behind whole-root exports and are merged
// on whole-root imports. Link subscribers get change flags of the links
// themselves. No lock here: MMS::LinkField puts the field's lock around it.
//
// The link task (subscriber id 0xFFFFFFFF) is a silent subscriber of the
// field's own change flags; every read and write the link layer makes on
// members uses it, so that a propagation never takes up its own writes.
#ifndef MMS_LINKBASE_H
#define MMS_LINKBASE_H

#include "MMS/Base.h"
#include "MMS/LinkHeaderInfo.h"
#include "MMS/MMSSystem.h"
#include "MMS/TaskItemList.h"

namespace MMS {

// Pointers to these types are all this header needs, so they stay incomplete here; code that
// follows such a pointer needs the full definition first.
class RootLinkList;
class SearchTree;
struct T_LINK_LIST;

// Link entry of one parameter element, listed under the parameter in the search tree.
struct T_LINK_TREE_LIST {
    // Linked both ways, so an entry can be taken out from its own pointers, without walking the
    // list from its head.
    T_LINK_TREE_LIST* previous;
    T_LINK_TREE_LIST* next;
    // One array index per address level, at most five. The number of levels in use is not stored
    // here, so findEntry has to be given it, and a count above five would run past the array.
    unsigned int indexes[5];
    // Leads from a written element straight to its link without a search by id. It is a raw
    // pointer, so the entry must leave the tree before the collection is freed.
    T_LINK_COLLECTION* link;
};

// Overrides the write, import, export and root calls of Base so that links follow them. The same
// membership is held twice, as items in the root's link list and as entries in the search tree,
// and both must change together: writes find links through the tree, while export and the link
// queries go through the list.
class LinkBase : public Base {
public:
    // Reserved value: a subscriber using the same id would share its change flags with the
    // propagation, and clearing them would hide writes from the links.
    static constexpr unsigned int kLinkTaskId = 0xFFFFFFFFu;
    // The literal is 2147483659, above the largest 32-bit signed int, so it is unsigned and needs
    // the explicit cast.
    static constexpr kerr_t kNoHandle = (kerr_t)0x8000000B;

    // Takes two triggers, so that subscribers of links can be woken separately from subscribers of
    // parameter values.
    LinkBase(IEventFlagTrigger* trigger, IEventFlagTrigger* linkTrigger, ISharedMemory* structureMemory,
             ISharedMemory* valueMemory, ISharedMemory* subscriberMemory, SearchTree* tree);
    ~LinkBase() override;

    using Base::copyPrm;
    using Base::getPrmDef;
    using Base::getPrmDefFast;

    kerr_t finishBuild(unsigned char setDefaults) override;
    kerr_t createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                      unsigned int stringBytes) override;
    kerr_t addRoot(const char* root, const sharedRootInfo& info) override;
    kerr_t jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) override;
    kerr_t destroyRoot(const char* root) override;
    kerr_t recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) override;
    // One import can change many elements at once, so links are followed by the link task's change
    // flags for the root rather than by one known address.
    kerr_t importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                          unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                          unsigned int writerId, const ISetChecker* checker) override;
    kerr_t importData(void* data, unsigned int size, const void* filter, unsigned int filterSize, const char* root,
                      const char* path, unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                      unsigned char writerMark, unsigned char includeSelf, unsigned char notifyOptions,
                      unsigned int writerId, const ISetChecker* checker) override;
    kerr_t setPrmFast(const KVariant& value, const char* root, const unsigned int* fast, const unsigned int* channel,
                      unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                      unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                      const ISetChecker* checker) override;
    kerr_t setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                  const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                  unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                  unsigned int writerId, const ISetChecker* checker) override;
    kerr_t setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                           const unsigned int* start, const unsigned int* end, unsigned int levels,
                           unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                           unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                           const ISetChecker* checker, unsigned int linkOptions) override;
    kerr_t setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                       unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                       unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                       const ISetChecker* checker, unsigned int linkOptions) override;
    // For a whole root the size has to cover the link data as well, otherwise a buffer allocated
    // from it would be too small for exportDataFast.
    kerr_t getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                                 unsigned char wholeArray) override;
    kerr_t getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                             unsigned char wholeArray) override;
    kerr_t exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                          const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                          unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                          unsigned int subscriberId, unsigned char clearImported,
                          unsigned char* transactionByte) override;
    kerr_t exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                      unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                      unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                      unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) override;

    // ------------------------------------------------ link operations
    virtual kerr_t linkSubscribe(unsigned int subscriberId, unsigned int unused, bool raiseAll);
    virtual kerr_t linkUnsubscribe(unsigned int subscriberId);
    // There is one handle field for the whole base, so one edit session can be held at a time. The
    // handle returned goes into the editing calls and finally into linkHndlClose.
    virtual kerr_t linkHndlOpen(unsigned int* handle);
    // Tests: the edit handles' generator, shared by every link base of the
    // process, starts again as at the start of the process.
    static void test_ResetHandleGenerator();
    virtual kerr_t linkHndlClose(unsigned int handle);
    // The id is an output, chosen from the root's existing links; _createLinkFixedLinkID is the
    // way in when the id is already given.
    virtual kerr_t createLink(unsigned int* linkId, const char* root, unsigned int handle, unsigned char includeSelf,
                              unsigned int writerId);
    virtual kerr_t deleteLink(const char* root, unsigned int linkId, unsigned int handle, unsigned char includeSelf,
                              unsigned int writerId);
    virtual kerr_t getNumOfLink(unsigned int* count, const char* root);
    // Positions count through the root's current list and shift when a link is deleted, so keep
    // the id, not the position, across edits.
    virtual kerr_t cnvIndexToLinkID(unsigned int* linkId, const char* root, unsigned int position);
    virtual kerr_t setLinkOnOff(const char* root, unsigned int linkId, unsigned short onOff, unsigned int handle,
                                unsigned char includeSelf, unsigned int writerId);
    virtual kerr_t getLinkOnOff(unsigned short* onOff, const char* root, unsigned int linkId);
    virtual kerr_t setLinkType(const char* root, unsigned int linkId, unsigned short type, unsigned int handle,
                               unsigned char includeSelf, unsigned int writerId);
    virtual kerr_t getLinkType(unsigned short* type, const char* root, unsigned int linkId);
    // address and indexes run in parallel with levels entries each: with levels 3, elements 0 to 2
    // of both are used. The indexes pick one element of an array parameter, so two elements of the
    // same array are separate members.
    virtual kerr_t addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                              const unsigned int* indexes, unsigned int levels, unsigned int handle,
                              unsigned char includeSelf, unsigned int writerId);
    virtual kerr_t removeLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                                 const unsigned int* indexes, unsigned int levels, unsigned int handle,
                                 unsigned char includeSelf, unsigned int writerId);
    virtual kerr_t getNumOfLinkPrm(unsigned int* count, const char* root, unsigned int linkId);
    // capacity is the room in the caller's address and indexes arrays, and levels reports how much
    // of them the member uses.
    virtual kerr_t getLinkItemInfo(unsigned int* address, unsigned int* indexes, unsigned int* levels, KVariant* value,
                                   unsigned int capacity, const char* root, unsigned int linkId,
                                   unsigned int position);
    // Flags are kept per subscriber, so clear resets them for subscriberId alone and other
    // subscribers still see the change.
    virtual kerr_t isLinkChanged(unsigned char* changed, const char* root, const char* text, unsigned int length,
                                 const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                 unsigned int subscriberId);
    virtual kerr_t isLinkChangedFast(unsigned char* changed, const char* root, const unsigned int* codes,
                                     const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                     unsigned int subscriberId);

    // Deletes every link of the root (of every root).
    kerr_t clearRootLink(const char* root);
    // Takes no edit handle and no writer id, unlike deleteLink.
    kerr_t clearAllLink();
    // A link created with the given id (also the import's way in).
    kerr_t _createLinkFixedLinkID(const char* root, unsigned int linkId, unsigned char includeSelf,
                                  unsigned int writerId);
    // Merges link data found behind export data into the root's links.
    kerr_t importLinkData(const unsigned char* exportData, unsigned int exportLength, const char* root,
                          unsigned char includeSelf, unsigned int writerId);

private:
    // Carries the state of one import through the merge steps. The members arguments of those
    // steps are offsets, which have a meaning only together with this context.
    struct ImportContext;

    T_LINK_LIST* rootHead(const char* root) const;
    T_LINK_COLLECTION* srchLinkCollection(T_LINK_LIST* head, unsigned int linkId) const;
    // Returns the list node rather than the collection, because removeLinkCollection needs the
    // node to take it out of the list.
    T_LINK_LIST* srchLinkNode(T_LINK_LIST* head, unsigned int linkId) const;
    T_LINK_ITEM* srchLinkItem(T_LINK_COLLECTION* link, const unsigned int* address, const unsigned int* indexes,
                              unsigned int levels) const;
    // Has no indexes argument: it yields the list of the whole parameter. If elements 2 and 5 of
    // an array are both linked, their entries are on this one list and findEntry tells them apart.
    kerr_t getSearchTreeList(T_LINK_TREE_LIST** list, const char* root, const unsigned int* address,
                             unsigned int levels) const;
    static T_LINK_TREE_LIST* findEntry(T_LINK_TREE_LIST* list, const unsigned int* indexes, unsigned int levels);
    // The address is needed besides the entry because the list's head is kept under the parameter
    // in the tree and must change when the first entry goes.
    kerr_t unlinkEntry(const char* root, const unsigned int* address, unsigned int levels, T_LINK_TREE_LIST* entry);
    static int addressCompare(const unsigned int* a, const unsigned int* ai, unsigned int al, const unsigned int* b,
                              const unsigned int* bi, unsigned int bl);

    // The three checks are const and get no root or link id, so they judge only the state of the
    // base and the handle; whether the root or link exists has to be tested separately.
    kerr_t readyCheck() const;
    kerr_t buildCheck(unsigned int handle) const;
    kerr_t editCheck(unsigned int handle) const;

    // Ids are unique within one root only, hence the list head here and the root name beside every
    // link id. Nothing is reserved: the id stays free until the link is inserted.
    kerr_t getNewLinkID(unsigned int* linkId, T_LINK_LIST* head) const;
    kerr_t _deleteLink(const char* root, unsigned int linkId);
    // The root name is needed to reach the members' tree entries, which must go before the
    // collection they point to.
    kerr_t removeLinkCollection(const char* root, T_LINK_LIST* node);
    kerr_t readValueDescription(unsigned int* type, KVariant* minimum, KVariant* maximum, KVariant* step,
                                const char* root, const unsigned int* address, unsigned int levels);
    // With compareOnly the link is left as it is and same tells whether the given description
    // matches it. Members exchange differences, so they have to agree in type and limits.
    kerr_t setLinkCptInfo(T_LINK_COLLECTION* link, unsigned int typeCode, const KVariant& minimum,
                          const KVariant& maximum, const KVariant& step, bool compareOnly, bool* same);
    static LinkInfoPrivate toLinkValue(const T_LINK_COLLECTION* link, const KVariant& value);
    kerr_t createLinkItem(T_LINK_ITEM** created, const char* root, T_LINK_COLLECTION* link,
                          const unsigned int* address, const unsigned int* indexes, unsigned int levels,
                          LinkInfoPrivate value, T_LINK_TREE_LIST* list, unsigned char includeSelf,
                          unsigned int writerId);
    kerr_t _addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                       const unsigned int* indexes, unsigned int levels, unsigned char includeSelf,
                       unsigned int writerId);
    // Needs no link id: the element's tree entry already names its link. This relies on an element
    // belonging to at most one link at a time.
    kerr_t _removeLinkPrm(const char* root, const unsigned int* address, const unsigned int* indexes,
                          unsigned int levels, unsigned char includeSelf, unsigned int writerId);
    kerr_t _setLinkOnOff(const char* root, T_LINK_COLLECTION* link, unsigned short onOff, unsigned char includeSelf,
                         unsigned int writerId);
    kerr_t _setLinkType(T_LINK_COLLECTION* link, unsigned short type, unsigned char includeSelf,
                        unsigned int writerId);

    // Follows a write to one known element. It takes no writer id, since the writes to the other
    // members go out under the link task's id.
    kerr_t execParameterLink(const char* root, const unsigned int* fast, const unsigned int* channel,
                             unsigned int levels, unsigned char writerMark, unsigned char includeSelf);
    // Gets only the root, so it finds the moved members by the link task's change flags. Those
    // flags must still be set when it runs.
    kerr_t execChangedPrmLink(const char* root, unsigned char writerMark, unsigned char includeSelf);
    // read is the member's value after the write; its difference from the value stored in the link
    // is what the other members receive. The stored value must then be brought up to date, or the
    // next write would apply the same difference again.
    kerr_t setLinkPrmSub(const char* root, T_LINK_COLLECTION* link, T_LINK_ITEM* member, const KVariant& read,
                         unsigned char writerMark, unsigned char includeSelf);
    // On a relative link, a member going from 10 to 15 gives a difference of 5, so another stored
    // at 20 becomes 25. On a toggle link, a member going to 1 sends a stored 1 to 0. The result is
    // returned for the parameter write and in computed for the link's own record.
    static KVariant getNewValue(const T_LINK_COLLECTION* link, LinkInfoPrivate stored, LinkInfoPrivate difference,
                                LinkInfoPrivate* computed);

    // Change flags of link subscribers.
    void markLink(T_LINK_COLLECTION* link, unsigned int part, bool all, unsigned char includeSelf,
                  unsigned int writerId);
    // includeSelf and writerId together decide whether the writer's own flags are raised too.
    void markItem(T_LINK_ITEM* item, unsigned int part, unsigned char includeSelf, unsigned int writerId);
    // Has to follow the marking: a subscriber woken earlier could look at its flags before they
    // are set.
    kerr_t sendEventTriggerLocal(unsigned char includeSelf, unsigned int writerId);
    // Gives a slot a defined start in the flags of links and items, as a slot used before may
    // still hold its former subscriber's flags.
    kerr_t initSubscribeDirtyMemory(unsigned int slot, int value);
    kerr_t extendDirtyMemory(unsigned int slots);
    // The block may move, so the caller must store the returned pointer in place of old.
    static unsigned char* reallocDirtyMemory(unsigned char* old, unsigned int oldBytes, unsigned int newBytes);
    // Success is returned apart from the slot, because slot 0 is a valid result.
    bool findSlot(unsigned int* slot, unsigned int subscriberId) const;

    // Link data.
    kerr_t getLinkDataSize(unsigned int* size, T_LINK_LIST* head) const;
    kerr_t exportLinkData(unsigned char* buffer, unsigned int* written, unsigned int capacity, T_LINK_LIST* head,
                          unsigned char byteOrder) const;
    kerr_t mergeLinkData(ImportContext& context);
    // at is read and moved on past the record, so repeated calls walk through the members; end is
    // the limit it must not cross.
    kerr_t readMemberRecord(ImportContext& context, T_LINK_ITEM* item, unsigned int* at, unsigned int end);
    // Changes the address inside the item, so it has to run before importLinkItem, which takes the
    // item as const.
    kerr_t rebuildNewAddress(ImportContext& context, T_LINK_ITEM* item);
    // The answer goes to same and the return value is kept for errors, so unreadable data is not
    // mistaken for a different link.
    kerr_t isSameParamterInfo(ImportContext& context, T_LINK_COLLECTION* link, unsigned int members,
                              unsigned int membersLength, bool* same);
    // Brings in a link whose decoded record differs from what the root holds, whereas
    // sameCollectionData works on the existing link and keeps it.
    kerr_t importCollectionData(ImportContext& context, const T_LINK_COLLECTION& record, unsigned int members,
                                unsigned int membersLength);
    kerr_t sameCollectionData(ImportContext& context, T_LINK_COLLECTION* link, unsigned int members,
                              unsigned int membersLength);
    kerr_t importLinkItem(ImportContext& context, T_LINK_COLLECTION* link, const T_LINK_ITEM& item);

    IEventFlagTrigger* m_LinkTrigger;
    // Its entries point into the collections held through m_RootLinks, so neither side can be
    // emptied alone.
    SearchTree* m_Tree;
    RootLinkList* m_RootLinks;
    unsigned int m_Handle;
    SharedMemWrapper* m_SubscriberMemory;
    TaskItemList m_Subscribers;
    // Array of m_SlotCount entries; both must change together with the flag memory of the links
    // and items.
    unsigned int* m_Slots;
    unsigned int m_SlotCount;
    unsigned int m_LinkFlagBytes;
    unsigned int m_ItemFlagBytes;
    // Records whether the silent subscription exists; without it no change flags are kept for the
    // link task and execChangedPrmLink has nothing to find.
    bool m_LinkTaskSubscribed;
};

}  // namespace MMS

#endif
