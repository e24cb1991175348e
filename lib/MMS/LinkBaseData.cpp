// Link data behind whole-root exports: size, export, and the merge of an
// import's link records into the root's links.
#include <string.h>

#include <vector>

#include "MMS/CollectionTagInfo.h"
#include "MMS/LinkBase.h"
#include "MMS/MMSStatus.h"
#include "MMS/RootList.h"
#include "MMS/LinkList_p.h"

namespace MMS {

// Where the records of one merge are and how to read them.
struct LinkBase::ImportContext {
    // The importing root, not the exporting one; links and parameters are looked up under it.
    const char* root;
    // Points just behind the link header inside the export bytes, so a context must not outlive
    // that buffer. The merge's offsets count from here.
    const unsigned char* records;
    unsigned int length;
    unsigned int levels;  // level capacity of the member records
    // Set when the export needs byte-order conversion; numbers in the records are then swapped as
    // they are read.
    bool swap;
    // True when the export's uuid equals this root's. Member addresses are then used as stored;
    // otherwise rebuildNewAddress translates them by name.
    bool sameStructure;
    const unsigned char* tags;  // export header and tags in their original order, for rebuilding
    // Runs up to the start of the link data, so it also spans the values that follow the tags.
    unsigned int tagsLength;
    unsigned char includeSelf;
    unsigned int writerId;
};

// Adds one fixed-size record per link and one per member, plus a single header. Two links with
// three members and one member give one header, two collection records and four item records.
// exportLinkData relies on this result for its capacity check and for the length in the header, so
// both walks must visit the same list.
kerr_t LinkBase::getLinkDataSize(unsigned int* size, T_LINK_LIST* head) const {
    unsigned long long total = 0;
    unsigned int links = 0;
    for (T_LINK_LIST* node = nextNode(head); node; node = nextNode(node)) {
        T_LINK_COLLECTION* link = linkOf(node);
        // A node without a link fails here, before exportLinkData writes anything, which is why
        // that method uses linkOf without a check.
        if (!link) return MMS_E_ARG;
        ++links;
        total += MMS_LINK_COLL_SIZE;
        for (T_LINK_ITEM* m = link->members; m; m = m->next)
            total += MMS_LINK_ITEM_SIZE;
    }
    // A root without links yields size 0, not a bare header. On import, the absent data is read as
    // "no links" and clears the root's links.
    if (links) total += MMS_LINK_HEADER_SIZE;
    // The sum is kept in 64 bits so that this test can see a total that no longer fits the 32-bit
    // result.
    if (total > 0xFFFFFFFFull) return MMS_E_ARG;
    *size = (unsigned int)total;
    return 0;
}

// Lays out each link as a collection record followed directly by its item records, and fills in
// the header at the front last. Capacity is checked once against the full size, so the list must
// not change between the size walk and the write walk.
kerr_t LinkBase::exportLinkData(unsigned char* buffer, unsigned int* written, unsigned int capacity, T_LINK_LIST* head,
                                unsigned char byteOrder) const {
    unsigned int size = 0;
    kerr_t rc = getLinkDataSize(&size, head);
    if (rc < 0) return rc;
    *written = 0;
    // Comes before the buffer check, so a null buffer is accepted when there is nothing to write.
    if (size == 0) return 0;
    if (!buffer || capacity < size) return MMS_E_ARG;
    unsigned int at = MMS_LINK_HEADER_SIZE;
    for (T_LINK_LIST* node = nextNode(head); node; node = nextNode(node)) {
        T_LINK_COLLECTION* link = linkOf(node);
        // The collection record stands before its members but carries their total length, so they
        // are counted first. The reader uses that length to find the next collection record.
        unsigned int members = 0;
        for (T_LINK_ITEM* m = link->members; m; m = m->next)
            ++members;
        LinkHeaderInfo::writeLinkCollectionData(buffer + at, link, members * MMS_LINK_ITEM_SIZE, byteOrder);
        at += MMS_LINK_COLL_SIZE;
        for (T_LINK_ITEM* m = link->members; m; m = m->next) {
            LinkHeaderInfo::writeLinkItemData(buffer + at, m, link->valueType, byteOrder);
            at += MMS_LINK_ITEM_SIZE;
        }
    }
    // The stored length leaves out the header itself: it covers exactly the bytes that
    // linkHeaderCheck expects behind it.
    LinkHeaderInfo::writeLinkHeaderData(buffer, size - MMS_LINK_HEADER_SIZE, byteOrder);
    *written = size;
    return 0;
}

// Link data belongs to whole-root exports only, which is levels 0. For a deeper address the base's
// size is returned unchanged, matching what exportDataFast writes.
kerr_t LinkBase::getExportDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast,
                                       unsigned int levels, unsigned char wholeArray) {
    if (!size) return MMS_E_ARG;
    kerr_t rc = Base::getExportDataSizeFast(size, root, fast, levels, wholeArray);
    if (rc < 0 || levels != 0) return rc;
    T_LINK_LIST* head = rootHead(root);
    if (!head) return MMS_E_INTERNAL;
    unsigned int links = 0;
    kerr_t lrc = getLinkDataSize(&links, head);
    if (lrc < 0) return lrc;
    *size += links;
    return rc;
}

// Turns the text path into numeric codes and leaves the rest, including the null check on size, to
// the fast variant.
kerr_t LinkBase::getExportDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize,
                                   unsigned char wholeArray) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, root, path, pathSize);
    if (rc < 0) return rc;
    return getExportDataSizeFast(size, root, fast, levels, wholeArray);
}

// The base writes header, tags and values first; the link data is then appended at the offset it
// reports in size. getLinkData finds it again by adding up the three sizes in the export header,
// so nothing may be placed between the two.
kerr_t LinkBase::exportDataFast(void* target, unsigned int* size, unsigned int capacity, const char* root,
                                const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                                unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                                unsigned int subscriberId, unsigned char clearImported,
                                unsigned char* transactionByte) {
    kerr_t rc = Base::exportDataFast(target, size, capacity, root, fast, channel, levels, wholeArray, clearChanged,
                                     byteOrder, subscriberId, clearImported, transactionByte);
    // Without size the end of the base's data is unknown, so nothing can be appended.
    if (rc < 0 || levels != 0 || !size) return rc;
    T_LINK_LIST* head = rootHead(root);
    if (!head) return MMS_E_INTERNAL;
    if (!nextNode(head)) return rc;
    // Keeps the subtraction below from wrapping. With capacity 100 and size 120 the unsigned
    // difference would be a huge number and would pass the capacity check in exportLinkData.
    if (*size > capacity) return MMS_E_ARG;
    unsigned int written = 0;
    kerr_t lrc =
        exportLinkData(static_cast<unsigned char*>(target) + *size, &written, capacity - *size, head, byteOrder);
    if (lrc < 0) return lrc;
    *size += written;
    return lrc;
}

kerr_t LinkBase::exportData(void* target, unsigned int* size, unsigned int capacity, const char* root, const char* path,
                            unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                            unsigned char wholeArray, unsigned char clearChanged, unsigned char byteOrder,
                            unsigned int subscriberId, unsigned char clearImported, unsigned char* transactionByte) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, root, path, pathSize);
    if (rc < 0) return rc;
    // The fast variant takes one level count for both the address and the channel array, so the
    // two counts must agree.
    if (levels != channelCount) return MMS_E_ARG;
    return exportDataFast(target, size, capacity, root, fast, channel, levels, wholeArray, clearChanged, byteOrder,
                          subscriberId, clearImported, transactionByte);
}

// Handles two cases. Data for part of a root goes through the base and then moves along the links
// by execChangedPrmLink. Data for a whole root brings its own links, so the values are taken as
// they are and the root's links are merged with the records in the export. The return code is the
// base's in the whole-root case.
kerr_t LinkBase::importDataFast(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                                const char* root, const unsigned int* fast, const unsigned int* channel,
                                unsigned int levels, unsigned char writerMark, unsigned char includeSelf,
                                unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    if (levels != 0) {
        kerr_t rc = Base::importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark,
                                         includeSelf, notifyOptions, writerId, checker);
        if (rc < 0) return rc;
        return execChangedPrmLink(root, writerMark, includeSelf);
    }
    // The base converts a foreign export's header and tags in place: the merge
    // needs them as they came, to find the link data and rebuild addresses.
    std::vector<unsigned char> original;
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    if (bytes && size >= MMS_EXPORT_HEADER_SIZE) {
        CollectionTagInfo reader;
        T_EXPORT_TAG header;
        unsigned char conversion = 0;
        // Only an export that needs conversion is copied; a native one is still readable after the
        // base import, so the merge can use the caller's buffer directly.
        if (reader.readExportTagHeader(&header, &conversion, bytes, size) >= 0 && conversion)
            original.assign(bytes, bytes + size);
    }
    // Values go in before the links, and a failed import returns before any link is touched.
    kerr_t rc = Base::importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark,
                                     includeSelf, notifyOptions, writerId, checker);
    if (rc < 0) return rc;
    // Imported values are not propagated through the links.
    clearDirtyFlag(root, kLinkTaskId);
    if (data && size) {
        if (!original.empty())
            importLinkData(original.data(), size, root, includeSelf, writerId);
        else
            importLinkData(bytes, size, root, includeSelf, writerId);
    }
    return rc;
}

kerr_t LinkBase::importData(void* data, unsigned int size, const void* filter, unsigned int filterSize,
                            const char* root, const char* path, unsigned int pathSize, const unsigned int* channel,
                            unsigned int channelCount, unsigned char writerMark, unsigned char includeSelf,
                            unsigned char notifyOptions, unsigned int writerId, const ISetChecker* checker) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, root, path, pathSize);
    if (rc < 0) return rc;
    if (levels != channelCount) return MMS_E_ARG;
    return importDataFast(data, size, filter, filterSize, root, fast, channel, levels, writerMark, includeSelf,
                          notifyOptions, writerId, checker);
}

// Locates the link data behind the values, checks its header and gathers what the merge needs. The
// uuid comparison in getLinkData decides whether addresses can be taken over or must be rebuilt.
kerr_t LinkBase::importLinkData(const unsigned char* exportData, unsigned int exportLength, const char* root,
                                unsigned char includeSelf, unsigned int writerId) {
    T_LINK_LIST* head = rootHead(root);
    if (!head) return MMS_E_ARG;
    char uuid[MMS_UUID_SIZE] = {};
    if (getUuid(uuid, root) < 0) return MMS_E_INTERNAL;
    const unsigned char* linkData = nullptr;
    unsigned int linkLength = 0;
    bool same = false, swap = false;
    kerr_t rc = LinkHeaderInfo::getLinkData(&linkData, &linkLength, &same, &swap, exportData, exportLength, uuid);
    if (rc < 0) return rc;
    ImportContext context;
    // Zeroing matters for records: it stays null when the export ends with its values, and the
    // test below depends on that.
    memset(&context, 0, sizeof context);
    if (linkData) {
        rc = LinkHeaderInfo::linkHeaderCheck(&context.records, &context.length, &context.levels, linkData, linkLength,
                                             swap);
        if (rc < 0) return rc;
    }
    // Also reached when data follows the values but linkHeaderCheck finds no link header in it.
    if (!context.records) {
        // No link data: the exporting root had no links.
        clearRootLink(root);
        return 0;
    }
    context.root = root;
    context.swap = swap;
    context.sameStructure = same;
    context.tags = exportData;
    context.tagsLength = (unsigned int)(linkData - exportData);
    context.includeSelf = includeSelf;
    context.writerId = writerId;
    return mergeLinkData(context);
}

// Walks the root's links and the records side by side, both in ascending id order. With links 1,
// 3, 5 and records 3, 4: link 1 is removed, 3 is merged, 4 is created and 5 is removed. An
// unreadable record ends the walk with an error, and the changes made up to then stay.
kerr_t LinkBase::mergeLinkData(ImportContext& c) {
    T_LINK_LIST* head = rootHead(c.root);
    T_LINK_LIST* node = nextNode(head);
    unsigned int at = 0;
    bool loaded = false;
    T_LINK_COLLECTION record;
    unsigned int members = 0, membersLength = 0;
    // Every turn consumes a record or moves past a link: the walk ends.
    for (;;) {
        if (!loaded && at < c.length) {
            memset(&record, 0, sizeof record);
            unsigned int recordSize = 0;
            kerr_t rc = LinkHeaderInfo::readLinkCollectionData(&record, &recordSize, &membersLength, c.records + at,
                                                               c.length - at, c.swap);
            if (rc < 0) return rc;
            // members is the offset of this link's first item record; at already points behind its
            // last one, so a failure inside the members cannot disturb the step to the next
            // collection.
            members = at + recordSize;
            at = members + membersLength;
            loaded = true;
        }
        T_LINK_COLLECTION* link = node ? linkOf(node) : nullptr;
        if (node && !link) return MMS_E_INTERNAL;
        if (!link && !loaded) return 0;
        // The record's id is not in the root: either the links have run out or the next one has a
        // higher id. The node stays where it is for the next turn.
        if (loaded && (!link || record.id < link->id)) {
            importCollectionData(c, record, members, membersLength);
            loaded = false;
            continue;
        }
        // The export has no record for this link. The successor is fetched first because the node
        // is gone after the removal.
        if (!loaded || link->id < record.id) {
            T_LINK_LIST* next = nextNode(node);
            removeLinkCollection(c.root, node);
            node = next;
            continue;
        }
        bool same = true;
        kerr_t rc = isSameParamterInfo(c, link, members, membersLength, &same);
        if (rc < 0) return rc;
        // The members are of another kind, so the link is replaced as a whole. The old one has to
        // go first, since the new one is created under the same id.
        if (!same) {
            T_LINK_LIST* next = nextNode(node);
            removeLinkCollection(c.root, node);
            node = next;
            importCollectionData(c, record, members, membersLength);
        } else {
            sameCollectionData(c, link, members, membersLength);
            _setLinkOnOff(c.root, link, record.onOff, c.includeSelf, c.writerId);
            _setLinkType(link, record.type, c.includeSelf, c.writerId);
            node = nextNode(node);
        }
        loaded = false;
    }
}

// Reads one item record at the given offset and moves the offset behind it. On failure the offset
// stays, so a caller must stop and not try again.
kerr_t LinkBase::readMemberRecord(ImportContext& c, T_LINK_ITEM* item, unsigned int* at, unsigned int end) {
    memset(item, 0, sizeof *item);
    unsigned int recordSize = 0;
    kerr_t rc = LinkHeaderInfo::readLinkItemData(item, &recordSize, c.records + *at, end - *at, c.levels, c.swap);
    if (rc < 0) return rc;
    *at += recordSize;
    return 0;
}

// Translates an address from the exporting root's numbering to this root's: numbers to names
// through the export's tags, then names to numbers through this root. Array indexes are left as
// they are.
kerr_t LinkBase::rebuildNewAddress(ImportContext& c, T_LINK_ITEM* item) {
    if (c.sameStructure) return 0;
    char path[LinkHeaderInfo::kPathSize + 1];
    bool unnamed = false;
    kerr_t rc = LinkHeaderInfo::cnvLinkPrmAddrRoot(path, &unnamed, item->address, item->levels, c.tags, c.tagsLength);
    if (rc < 0) return rc;
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    rc = cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, c.root, path, (unsigned int)strlen(path));
    if (rc < 0) return rc;
    // An unnamed parameter cannot be found by name, so the path ends at its collection and the
    // last number is taken over from the export.
    if (unnamed && levels < MMS_MAX_LEVELS) fast[levels++] = item->address[item->levels - 1];
    // A different depth means the path led to something else here, and the indexes, one per level,
    // would no longer fit.
    if (levels != item->levels) return MMS_E_NOT_FOUND;
    for (unsigned int i = 0; i < levels; ++i)
        item->address[i] = fast[i];
    return 0;
}

// Compares only the first member record with the link's value description. With no members on
// either side there is nothing to compare, and the link counts as the same.
kerr_t LinkBase::isSameParamterInfo(ImportContext& c, T_LINK_COLLECTION* link, unsigned int members,
                                    unsigned int membersLength, bool* same) {
    *same = true;
    if (!link->members || membersLength == 0) return 0;
    T_LINK_ITEM item;
    unsigned int at = members;
    if (readMemberRecord(c, &item, &at, members + membersLength) < 0) return MMS_E_INTERNAL;
    kerr_t rc = rebuildNewAddress(c, &item);
    if (rc < 0) return rc;
    unsigned int type = 0;
    KVariant minimum, maximum, step;
    rc = readValueDescription(&type, &minimum, &maximum, &step, c.root, item.address, item.levels);
    if (rc < 0) return rc;
    return setLinkCptInfo(link, type, minimum, maximum, step, true, same);
}

// Creates the link under the record's id and adds its members one by one. A member that cannot be
// translated or added is left out and the rest still follow, whereas an unreadable record ends the
// member loop because the start of the next one is unknown.
kerr_t LinkBase::importCollectionData(ImportContext& c, const T_LINK_COLLECTION& record, unsigned int members,
                                      unsigned int membersLength) {
    kerr_t rc = _createLinkFixedLinkID(c.root, record.id, c.includeSelf, c.writerId);
    if (rc < 0) return rc;
    T_LINK_COLLECTION* link = srchLinkCollection(rootHead(c.root), record.id);
    if (!link) return MMS_E_INTERNAL;
    const unsigned int end = members + membersLength;
    for (unsigned int at = members; at < end;) {
        T_LINK_ITEM item;
        if (readMemberRecord(c, &item, &at, end) < 0) break;
        if (rebuildNewAddress(c, &item) < 0) continue;
        importLinkItem(c, link, item);
    }
    _setLinkOnOff(c.root, link, record.onOff, c.includeSelf, c.writerId);
    _setLinkType(link, record.type, c.includeSelf, c.writerId);
    return 0;
}

// Second merge of the same kind, now over the members of one link in addressCompare order. Members
// missing from the records are removed, records without a member are added, and those on both
// sides stay untouched.
kerr_t LinkBase::sameCollectionData(ImportContext& c, T_LINK_COLLECTION* link, unsigned int members,
                                    unsigned int membersLength) {
    const unsigned int end = members + membersLength;
    unsigned int at = members;
    T_LINK_ITEM* m = link->members;
    T_LINK_ITEM item;
    bool loaded = false;
    for (;;) {
        if (!loaded && at < end) {
            kerr_t rc = readMemberRecord(c, &item, &at, end);
            if (rc < 0) return rc;
            if (rebuildNewAddress(c, &item) < 0) {
                // Skipped together with the current member, which stays.
                if (m) m = m->next;
                continue;
            }
            loaded = true;
        }
        if (!m && !loaded) return 0;
        // When one side has run out, the order is forced: -1 removes a remaining member, 1 adds a
        // remaining record.
        const int order =
            (m && loaded) ? addressCompare(m->address, m->indexes, m->levels, item.address, item.indexes, item.levels)
                          : (m ? -1 : 1);
        if (order == 0) {
            m = m->next;
            loaded = false;
        } else if (order < 0) {
            // Must be read before the removal, after which m may no longer be used.
            T_LINK_ITEM* next = m->next;
            _removeLinkPrm(c.root, m->address, m->indexes, m->levels, c.includeSelf, c.writerId);
            m = next;
        } else {
            importLinkItem(c, link, item);
            loaded = false;
        }
    }
}

// Adds one element to a link after checking that this root can address it and describe its value.
// The checks come before any change, so a rejected record leaves existing links alone.
kerr_t LinkBase::importLinkItem(ImportContext& c, T_LINK_COLLECTION* link, const T_LINK_ITEM& item) {
    T_LINK_TREE_LIST* list = nullptr;
    kerr_t rc = getSearchTreeList(&list, c.root, item.address, item.levels);
    if (rc < 0) return rc;
    // An element the store cannot address is no member: the record is dropped.
    KVariant value;
    rc = Base::getPrmFast(&value, nullptr, c.root, item.address, item.indexes, item.levels, 0, 0);
    if (rc < 0) return rc;
    // Only linkable parameters join, whatever the record says.
    unsigned int type = 0;
    KVariant minimum, maximum, step;
    rc = readValueDescription(&type, &minimum, &maximum, &step, c.root, item.address, item.levels);
    if (rc < 0) return rc;
    // The element already has a link entry, perhaps in another link. That entry is removed first,
    // and the list is fetched again so that the pointer used below dates from after the removal.
    if (findEntry(list, item.indexes, item.levels)) {
        rc = _removeLinkPrm(c.root, item.address, item.indexes, item.levels, c.includeSelf, c.writerId);
        if (rc < 0) return rc;
        rc = getSearchTreeList(&list, c.root, item.address, item.levels);
        if (rc < 0) return rc;
    }
    // The first member gives the link its type, range and step, against which isSameParamterInfo
    // compares a later import.
    if (!link->members) {
        rc = setLinkCptInfo(link, type, minimum, maximum, step, false, nullptr);
        if (rc < 0) return rc;
    }
    rc = createLinkItem(nullptr, c.root, link, item.address, item.indexes, item.levels, item.value, list, c.includeSelf,
                        c.writerId);
    // If the first member could not be added, the type set above is withdrawn so that the empty
    // link is not bound to it.
    if (rc < 0 && !link->members) link->valueType = 0;
    return rc;
}

}  // namespace MMS
