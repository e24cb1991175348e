// Root: export, import, sharing and copying between roots.
#include <string.h>

#include "MMS/Collection.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/Root.h"

namespace MMS {

// --------------------------------------------------------------------- export

kerr_t Root::getExportDataSizeFast(unsigned int* size, const unsigned int* fast, unsigned int levels,
                                   unsigned char whole) const {
    // On every failing path size is left unwritten, so a caller must look at the status before
    // using it.
    if (!size) return MMS_E_ARG;
    kerr_t rc = readyFast(fast, levels);
    if (rc < 0) return rc;
    // The channel vector is null: the size is asked for by node indices alone, and the text form
    // below accordingly takes no channels.
    T_FAST_ADDRESS address = {fast, nullptr, levels};
    unsigned int tree = 0;
    rc = m_Top->getExportDataSize(&tree, address, 0, whole != 0);
    if (rc < 0) return rc;
    // The test subtracts instead of adding, because the sum itself could wrap. Were tree bytes
    // close to 4 GiB added to the header size in 32 bits, the caller would get a tiny size and
    // allocate a buffer far too small.
    if (tree > 0xFFFFFFFFu - MMS_EXPORT_HEADER_SIZE) return MMS_E_ARG;
    *size = tree + MMS_EXPORT_HEADER_SIZE;
    return 0;
}

// Text form of the call above: readyPath turns the path into node indices in a stack array of
// MMS_MAX_LEVELS entries, and the Fast method does the rest. The other path methods of Root here
// are built the same way.
kerr_t Root::getExportDataSize(unsigned int* size, const char* path, unsigned int pathSize,
                               unsigned char whole) const {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize);
    if (rc < 0) return rc;
    return getExportDataSizeFast(size, fast, levels, whole);
}

// Writes the tree's tags and data behind a gap of MMS_EXPORT_HEADER_SIZE bytes and fills that gap
// last, since the header records byte counts known only after the walk. When a step fails, the
// buffer may hold part of an export, and size is not set.
kerr_t Root::exportDataFast(unsigned char* buffer, unsigned int* size, unsigned char* extra, unsigned int bufferSize,
                            const unsigned int* fast, const unsigned int* channel, unsigned int levels,
                            unsigned char option1, unsigned char option2, unsigned char option3,
                            unsigned char byteOrder, unsigned int subscriberId) {
    // With levels 0 the address is the root itself, so both vectors may be null; from one level on
    // both are needed.
    if (!buffer || !size || (levels && (!fast || !channel))) return MMS_E_ARG;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    // A buffer shorter than the header is refused here, which keeps the subtraction of the header
    // size in the exportData call from wrapping to a huge capacity.
    if (levels > MMS_MAX_LEVELS || bufferSize < MMS_EXPORT_HEADER_SIZE) return MMS_E_ARG;
    if (!m_TagInfo.getTagInfoPointer()) return MMS_E_INTERNAL;
    // The dirty flags, import flags and searcher belong to the one subscriber named by the caller,
    // so the tree works with that subscriber's marks and not with those of other readers.
    unsigned char* dirty = m_Subscribers.getTaskDirtyMem(subscriberId);
    unsigned char* flags = m_Subscribers.getTaskImportFlagMem(subscriberId);
    unsigned char* searcher = m_Subscribers.getTaskImportSearcherMem(subscriberId);
    T_FAST_ADDRESS address = {fast, channel, levels};
    unsigned int tagBytes = 0, dataBytes = 0;
    kerr_t rc = m_Top->exportData(buffer + MMS_EXPORT_HEADER_SIZE, &tagBytes, &dataBytes, extra,
                                  bufferSize - MMS_EXPORT_HEADER_SIZE, address, 0, option1 != 0, option2 != 0,
                                  option3 != 0, byteOrder, m_Value, dirty, 0, searcher, flags, 0, m_SetType,
                                  m_TagInfo.getTagInfoPointer());
    if (rc < 0) return rc;
    // byteOrder goes to the header as well as to the tree walk above; the two have to agree, or
    // the counts would be read in another order than the data.
    kerr_t header = m_TagInfo.getExportTagInfo(buffer, tagBytes, dataBytes, byteOrder);
    if (header < 0) return header;
    *size = MMS_EXPORT_HEADER_SIZE + tagBytes + dataBytes;
    // The tree's status is returned, not the header's, so flags carried in a non-negative result
    // reach the caller.
    return rc;
}

kerr_t Root::exportData(unsigned char* buffer, unsigned int* size, unsigned char* extra, unsigned int bufferSize,
                        const char* path, unsigned int pathSize, const unsigned int* channel,
                        unsigned int channelCount, unsigned char option1, unsigned char option2,
                        unsigned char option3, unsigned char byteOrder, unsigned int subscriberId) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return exportDataFast(buffer, size, extra, bufferSize, fast, channel, levels, option1, option2, option3,
                          byteOrder, subscriberId);
}

// --------------------------------------------------------------------- import

kerr_t Root::importOnce(DirtyFlagHolder& holder, bool matched, const T_FAST_ADDRESS& address, unsigned char setType,
                        const unsigned char* tags, unsigned int tagSize, const unsigned char* values,
                        unsigned int valueSize, const unsigned char* filter, const ISetChecker* checker,
                        unsigned char flags) {
    // May be null. The import itself still runs then, but the plug-in pass is left out, since it
    // finds the changed parameters through these flags.
    unsigned char* scratch = m_Subscribers.getDummyMemory();
    // The scratch area collects exactly what this import changes.
    if (scratch) memset(scratch, 0, m_Subscribers.getDirtyMemSize());
    // The local mode is on around importData alone. It is off again before pluginDriver walks the
    // scratch flags, so the pass works from what the import recorded.
    holder.changeLocalFlagMode(true);
    kerr_t rc = m_Top->importData(matched, address, 0, setType, tags, tagSize, values, valueSize, checker, m_Value,
                                  filter, &holder, 0, 0, m_SetType, m_TagInfo.getTagInfoPointer());
    holder.changeLocalFlagMode(false);
    // The pass needs a successful import that changed something, the caller's IMPORT_RUN_PLUGINS
    // bit and the scratch flags. An import of values equal to the stored ones therefore runs no
    // plug-in.
    if (rc >= 0 && (rc & MMS_CHANGED) && (flags & IMPORT_RUN_PLUGINS) && scratch) {
        unsigned int mode = holder.getSubscribeMode();
        // Bit 1 is added to the caller's mode for the pass and the old mode put back afterwards,
        // because importDataFast uses the same holder again for linked channels. A caller's mode
        // 2, for example, is 3 during the pass and 2 again after it.
        holder.changeSubscribeMode(mode | 1);
        kerr_t r = pluginDriver(&holder, setType, scratch);
        holder.changeSubscribeMode(mode);
        // A failing pass is dropped: the values are already stored, so the import's own result
        // stands.
        if (r >= 0) rc |= r;
    }
    // The scratch area belongs to the subscriber list and outlives this call; setDefaultPrms uses
    // the same one. It is wiped so that none of this import's flags stay behind.
    if (scratch) memset(scratch, 0, m_Subscribers.getDirtyMemSize());
    return rc;
}

// Imports into one address, then repeats the write for the channels linked to it. The buffer is
// not const because its byte order is converted in place; a caller that must keep its bytes uses
// importDataUsingMuchMemoryFast.
kerr_t Root::importDataFast(unsigned char* buffer, unsigned int bufferSize, const unsigned char* filter,
                            unsigned int filterSize, const unsigned int* fast, const unsigned int* channel,
                            unsigned int levels, unsigned char setType, unsigned char markOwn, unsigned char flags,
                            unsigned int writerId, const ISetChecker* checker, unsigned int writeMode) {
    if (!buffer || bufferSize == 0 || (levels && (!fast || !channel))) return MMS_E_ARG;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    if (levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    if (!m_TagInfo.getTagInfoPointer()) return MMS_E_INTERNAL;
    // The filter is checked before the buffer is converted, so a refused
    // import leaves the caller's buffer as it was.
    const unsigned char* filterValues = nullptr;
    unsigned int filterValueSize = 0;
    if (filter) {
        kerr_t rc = m_TagInfo.readImportFilterData(&filterValues, &filterValueSize, const_cast<unsigned char*>(filter),
                                                   filterSize);
        if (rc < 0) return rc;
        // Filter values are laid over the value area, so their size must equal m_ValueSize
        // exactly: with an area of 4096 bytes, 4095 or 4097 are refused. A filter that yields no
        // values passes and acts as none.
        if (filterValues && filterValueSize != m_ValueSize) return MMS_E_ARG;
    }
    unsigned char same = 0, conversion = 0;
    unsigned char* tags = nullptr;
    unsigned char* values = nullptr;
    unsigned int tagSize = 0, valueSize = 0;
    // readImportData splits the buffer into tags and values and says through conversion what the
    // next call has to convert. The order is fixed: endianCnvOfImportData needs these pointers and
    // sizes.
    kerr_t rc = m_TagInfo.readImportData(&same, &tags, &tagSize, &values, &valueSize, &conversion, buffer, bufferSize);
    if (rc < 0) return rc;
    rc = m_TagInfo.endianCnvOfImportData(tags, tagSize, values, valueSize, conversion);
    if (rc < 0) return rc;

    // One holder serves the import and its linked channels, so they share the write mode, the
    // own-mark setting and the writer id.
    DirtyFlagHolder holder(&m_Subscribers, writeMode, markOwn, writerId);
    T_FAST_ADDRESS address = {fast, channel, levels};
    rc = importOnce(holder, same != 0, address, setType, tags, tagSize, values, valueSize, filterValues, checker, flags);
    // After a failed import the linked channels are not touched.
    if (rc < 0 || !m_Linker) return rc;
    bool correction = false;
    const IChannelLinker::ILinkedChannel* linked = m_Linker->findFirstChannel(address, nullptr, &correction);
    if (!linked) {
        // Without a linked channel the linker may still ask, through correction, to adjust what
        // was just imported at this address.
        if (correction) m_Linker->correctImportResult(address);
        return rc;
    }
    // Linked channels get the same tags and values, which are already converted at this point. The
    // conversion must stay outside the lambda, as a second one would swap the bytes back.
    return writeLinked(holder, linked, levels, rc,
                       [&](const IChannelLinker::ILinkedChannel&, const T_FAST_ADDRESS& at) {
                           return importOnce(holder, same != 0, at, setType, tags, tagSize, values, valueSize,
                                             filterValues, checker, flags);
                       });
}

kerr_t Root::importData(unsigned char* buffer, unsigned int bufferSize, const unsigned char* filter,
                        unsigned int filterSize, const char* path, unsigned int pathSize, const unsigned int* channel,
                        unsigned int channelCount, unsigned char setType, unsigned char markOwn, unsigned char flags,
                        unsigned int writerId, const ISetChecker* checker, unsigned int writeMode) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return importDataFast(buffer, bufferSize, filter, filterSize, fast, channel, levels, setType, markOwn, flags,
                          writerId, checker, writeMode);
}

// Imports from a private copy, so the conversion in importDataFast does not reach the caller's
// const buffer. The price is a second block of bufferSize bytes for the length of the call.
kerr_t Root::importDataUsingMuchMemoryFast(const unsigned char* buffer, unsigned int bufferSize,
                                           const unsigned char* filter, unsigned int filterSize,
                                           const unsigned int* fast, const unsigned int* channel,
                                           unsigned int levels, unsigned char setType, unsigned char markOwn,
                                           unsigned char flags, unsigned int writerId, const ISetChecker* checker,
                                           unsigned int writeMode) {
    if (!buffer || bufferSize == 0) return MMS_E_ARG;
    unsigned char* copy = static_cast<unsigned char*>(mmsMalloc(bufferSize));
    if (!copy) return MMS_E_NOMEM;
    memcpy(copy, buffer, bufferSize);
    kerr_t rc = importDataFast(copy, bufferSize, filter, filterSize, fast, channel, levels, setType, markOwn, flags,
                               writerId, checker, writeMode);
    // The copy is freed after success and failure alike, so nothing may keep a pointer into it
    // once importDataFast has returned.
    mmsFree(copy);
    return rc;
}

kerr_t Root::importDataUsingMuchMemory(const unsigned char* buffer, unsigned int bufferSize,
                                       const unsigned char* filter, unsigned int filterSize, const char* path,
                                       unsigned int pathSize, const unsigned int* channel, unsigned int channelCount,
                                       unsigned char setType, unsigned char markOwn, unsigned char flags,
                                       unsigned int writerId, const ISetChecker* checker, unsigned int writeMode) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    // The path is resolved before the copy is made, so a wrong path costs no allocation.
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return importDataUsingMuchMemoryFast(buffer, bufferSize, filter, filterSize, fast, channel, levels, setType,
                                         markOwn, flags, writerId, checker, writeMode);
}

// -------------------------------------------------------------------- sharing

kerr_t Root::fillDescription(sharedRootInfo* info) const {
    // Describes this root by pointers into its own memory, not by copies. The description is
    // usable only while this root keeps these areas where they are.
    if (!info) return MMS_E_ARG;
    // Fields not filled below read as zero, and restoreRoot and jointRoot take a null pool pointer
    // to mean that there is no such pool to attach.
    memset(info, 0, sizeof *info);
    info->size = sizeof *info;
    info->nodePool = m_Collector.getNodeListPointer();
    info->nodePoolSize = m_Collector.getNodeListSize();
    info->stringPool = m_StringPool.getPoolPointer();
    info->stringPoolSize = m_StringPool.getPoolSize();
    info->tagInfo = m_TagInfo.getTagInfoPointer();
    info->tagInfoSize = m_TagInfo.getTagInfoSize();
    // An empty uuid is passed on as null, so a reader has one form of "no digest" to test for.
    info->tagDigest = m_TagInfo.uuid()[0] != '\0' ? m_TagInfo.uuid() : nullptr;
    info->valueArea = m_Value;
    info->valueAreaSize = m_ValueSize;
    info->subscriberList = m_Subscribers.getListOrigin();
    info->changeFlagSize = m_Subscribers.getDirtyMemSize();
    info->setTypeArea = m_SetType;
    info->setTypeSize = m_SetTypeSize;
    info->pluginSlots = m_Plugins;
    m_TagInfo.getProjectName(info->descName);
    m_TagInfo.getProjectVersion(info->descVersion);
    info->importFlagSize = m_Subscribers.getImportFlagMemSize();
    info->topNode = m_Top;
    return 0;
}

kerr_t Root::shareRootFast(sharedRootInfo* info, const unsigned int* fast, const unsigned int* channel,
                           unsigned int levels) const {
    if (!info) return MMS_E_ARG;
    if (levels && (!fast || !channel)) return MMS_E_ARG;
    if (!isReady() || !m_Top) return MMS_E_STATE;
    // Only a root that holds its own tree may be shared. restoreRoot clears m_TreeOwned and
    // jointRoot sets OWN_STRUCTURE_BORROWED, so a root made from a description cannot be described
    // again through this call.
    if (!(m_Ownership & OWN_NODE_POOL) || (m_Ownership & OWN_STRUCTURE_BORROWED) || !m_TreeOwned) return MMS_E_ARG;
    // The result can be ignored: a null info is the one failure of fillDescription, and it was
    // refused above.
    fillDescription(info);
    T_FAST_ADDRESS address = {fast, channel, levels};
    return m_Top->shareRoot(info, address, 0);
}

kerr_t Root::shareRoot(sharedRootInfo* info, const char* path, unsigned int pathSize, const unsigned int* channel,
                       unsigned int channelCount) const {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = readyPath(fast, &levels, path, pathSize, channelCount);
    if (rc < 0) return rc;
    return shareRootFast(info, fast, channel, levels);
}

// Common last step of restoreRoot and jointRoot. Both call reshape(0) while the tree is being
// attached, and the real depth is given here. STATUS_LINKED is set last, after everything that can
// fail.
kerr_t Root::becomeLinked(const sharedRootInfo& info) {
    reshape(m_Top->getDepth());
    m_TagInfo.setProjectName(info.descName);
    m_TagInfo.setProjectVersion(info.descVersion);
    m_Status = STATUS_LINKED;
    return 0;
}

// Detaches the structure when jointRoot fails. The pools belong to the described root, so destroy
// gets null here and not the structure memory.
void Root::forgetStructure() {
    m_Collector = TreeNodeCollector();
    m_TagInfo.destroy(nullptr);
    m_StringPool.destroy(nullptr);
}

// Builds a root with its own value, flag and set type memory over the described tree. The
// collector, tag info and string pool are restored through the structure memory; the nodes are
// used in place.
kerr_t Root::restoreRoot(const sharedRootInfo& info) {
    if (!info.valueAreaSize || !info.changeFlagSize || !info.importFlagSize || !info.setTypeSize) return MMS_E_ARG;
    if (!info.topNode) return MMS_E_INTERNAL;
    kerr_t rc = 0;
    // The steps run as a chain: each starts only while rc is not negative, so the first error is
    // the one returned. A pool missing from the description is skipped without an error.
    if (info.nodePool && info.nodePoolSize) rc = m_Collector.restore(m_StructureMemory, info.nodePool, info.nodePoolSize);
    if (rc >= 0 && info.tagInfo) rc = m_TagInfo.restore(m_StructureMemory, info.tagInfo, info.tagInfoSize);
    if (rc >= 0 && info.stringPool) rc = m_StringPool.restore(m_StructureMemory, info.stringPool, info.stringPoolSize);
    // The tree's nodes are used where they are; the described root must outlive this one.
    m_Top = info.topNode;
    reshape(0);
    // Marks the nodes as belonging to the described root; shareRootFast refuses this root because
    // of it.
    m_TreeOwned = false;
    m_Ownership |= OWN_NODE_POOL;
    if (rc >= 0) rc = createMainMemoryPool(info.valueAreaSize, info.changeFlagSize, info.importFlagSize,
                                           info.setTypeSize);
    if (rc >= 0) rc = createPluginList(pluginSlotCount());
    if (rc < 0) {
        // With m_Top null again, calls that test it answer MMS_E_STATE and do not enter the
        // foreign tree.
        m_Top = nullptr;
        reshape(0);
        return rc;
    }
    return becomeLinked(info);
}

// Attaches to the described structure without restoring it. JOIN_VALUES_ONLY borrows the values
// but keeps its own subscribers and set types, JOIN_FULL borrows the three of them, and with
// neither bit the root gets its own. JOIN_VALUES_ONLY is tested first and wins when both bits are
// set.
kerr_t Root::jointRoot(const sharedRootInfo& info, unsigned char mode) {
    // Without a topNode the start of the node pool is taken as the top collection.
    Collection* top = info.topNode ? info.topNode : reinterpret_cast<Collection*>(info.nodePool);
    if (!top) return MMS_E_INTERNAL;
    kerr_t rc = 0;
    if (info.nodePool && info.nodePoolSize) rc = m_Collector.joint(info.nodePool, info.nodePoolSize);
    if (rc >= 0 && info.tagInfo) rc = m_TagInfo.joint(info.tagInfo, info.tagInfoSize, info.tagDigest);
    if (rc >= 0 && info.stringPool) rc = m_StringPool.joint(info.stringPool, info.stringPoolSize);
    // Nothing but the three pools is attached so far, so forgetting them is the whole undo.
    if (rc < 0) {
        forgetStructure();
        return rc;
    }
    m_Top = top;
    reshape(0);
    m_Ownership |= OWN_STRUCTURE_BORROWED;
    // Remembers which undo the subscriber list needs: clear for a list created here, forgetJoint
    // for a joined list or none.
    bool ownList = false;
    if (mode & JOIN_VALUES_ONLY) {
        // Own subscribers and writer marks over the described values.
        if (!info.valueArea || !info.changeFlagSize) rc = MMS_E_ARG;
        if (rc >= 0) rc = m_Subscribers.createMemoryArea(m_SubscriberMemory);
        ownList = rc >= 0;
        // The flag offsets stored in the tree's nodes index this area, so its size has to be the
        // described one.
        if (rc >= 0) rc = m_Subscribers.setDirtySize(info.changeFlagSize);
        if (rc >= 0) rc = m_Subscribers.setImportFlagSize(info.importFlagSize);
        if (rc >= 0) {
            m_SetType = static_cast<unsigned char*>(m_SubscriberMemory->malloc(info.setTypeSize));
            if (!m_SetType) rc = MMS_E_NOMEM;
            else memset(m_SetType, 0, info.setTypeSize);
            m_SetTypeSize = info.setTypeSize;
        }
        if (rc >= 0) {
            // Pointer, size and borrowed bit are set together, after the steps that can fail, so
            // the undo below never meets a borrowed area without its mark.
            m_Value = info.valueArea;
            m_ValueSize = info.valueAreaSize;
            m_Ownership |= OWN_VALUE_BORROWED;
        }
    } else if (mode & JOIN_FULL) {
        if (!info.valueArea || !info.subscriberList || !info.setTypeArea) rc = MMS_E_ARG;
        // The described list itself is joined, so subscribers of both roots stand in the same
        // list.
        if (rc >= 0) rc = m_Subscribers.joint(info.subscriberList);
        if (rc >= 0) rc = m_Subscribers.setDirtySize(info.changeFlagSize);
        if (rc >= 0) rc = m_Subscribers.setImportFlagSize(info.importFlagSize);
        if (rc >= 0) {
            m_Value = info.valueArea;
            m_ValueSize = info.valueAreaSize;
            m_SetType = info.setTypeArea;
            m_SetTypeSize = info.setTypeSize;
            m_Ownership |= OWN_VALUE_BORROWED | OWN_SUBSCRIBERS_BORROWED;
        }
    } else {
        rc = m_Subscribers.createMemoryArea(m_SubscriberMemory);
        ownList = rc >= 0;
        if (rc >= 0) rc = createMainMemoryPool(info.valueAreaSize, info.changeFlagSize, info.importFlagSize,
                                               info.setTypeSize);
    }
    if (rc >= 0) {
        // JOIN_VALUES_ONLY implies own plug-in slots. The described slots are borrowed just when
        // neither bit is set and the description has some.
        if ((mode & (JOIN_OWN_PLUGINS | JOIN_VALUES_ONLY)) || !info.pluginSlots) {
            rc = createPluginList(pluginSlotCount());
        } else {
            m_Plugins = info.pluginSlots;
            m_PluginSlots = pluginSlotCount();
            m_Ownership |= OWN_PLUGINS_BORROWED;
            // This counts the plug-ins present now; the owner of the slots may add more later.
            // That is why writeOnce tests OWN_PLUGINS_BORROWED beside a count of 0.
            for (unsigned int i = 0; i < m_PluginSlots; ++i)
                if (m_Plugins[i].plugin) ++m_PluginCount;
        }
    }
    if (rc < 0) {
        // Undo: what is owned is freed, what is borrowed forgotten.
        if (m_Plugins && !(m_Ownership & OWN_PLUGINS_BORROWED)) mmsFree(m_Plugins);
        m_Plugins = nullptr;
        m_PluginCount = 0;
        releaseMemory();
        if (ownList) m_Subscribers.clear(m_SubscriberMemory);
        else m_Subscribers.forgetJoint();
        m_Subscribers.deleteDummyMemory();
        m_Top = nullptr;
        reshape(0);
        forgetStructure();
        // Drops the value, subscriber and plug-in bits. This has to come after the check of
        // m_Plugins above, which goes by them.
        m_Ownership = OWN_STRUCTURE_BORROWED;
        return rc;
    }
    return becomeLinked(info);
}

// --------------------------------------------------------------------- copies

kerr_t Root::copySrcPrm(sharedRootInfo* info) const {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    return fillDescription(info);
}

// Two roots count as alike when their tag info is the same byte for byte. The sizes are compared
// first, so memcmp does not read past the shorter one.
kerr_t Root::copyInfoCheck(const sharedRootInfo& info, unsigned char flags) const {
    (void)flags;
    if (!info.tagInfo || info.tagInfoSize != m_TagInfo.getTagInfoSize() || !m_TagInfo.getTagInfoPointer() ||
        memcmp(info.tagInfo, m_TagInfo.getTagInfoPointer(), info.tagInfoSize) != 0)
        return MMS_E_ARG;
    return 0;
}

// Bit 0x01 of flags writes the values through the tree with change tracking; without it they are
// copied raw and no change flag is set. Bit 0x02 adds the set types. So 0x03 is a tracked copy
// with set types, and 0 a plain copy of the values.
kerr_t Root::memoryPoolCopy(const sharedRootInfo& info, unsigned char flags) {
    if (!info.valueArea || info.valueAreaSize != m_ValueSize) return MMS_E_ARG;
    kerr_t rc = 0;
    if (flags & 0x01) {
        rc = importCopyPrm(info.valueArea);
    } else if (info.valueArea != m_Value) {
        memcpy(m_Value, info.valueArea, m_ValueSize);
    }
    // Set types that are missing or of another size are passed over without an error, so a good
    // result does not prove that they were copied.
    if (rc >= 0 && (flags & 0x02) && info.setTypeArea && info.setTypeSize == m_SetTypeSize &&
        info.setTypeArea != m_SetType)
        memcpy(m_SetType, info.setTypeArea, m_SetTypeSize);
    return rc;
}

kerr_t Root::copyDstPrm(const sharedRootInfo& info, unsigned char flags) {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    kerr_t rc = copyInfoCheck(info, flags);
    if (rc < 0) return rc;
    return memoryPoolCopy(info, flags);
}

// The source must hold m_ValueSize bytes, which memoryPoolCopy has checked. The write goes
// straight to the tree: no plug-in pass and no linked channels follow it.
kerr_t Root::importCopyPrm(const unsigned char* values) {
    if (!values || !m_Top) return MMS_E_ARG;
    DirtyFlagHolder holder(&m_Subscribers, 0u, 1, 0);
    unsigned int one = 1;
    return m_Top->importCollectionData(0, 0, values, m_ValueSize, m_Value, nullptr, &holder, 0, m_SetType,
                                       m_TagInfo.getTagInfoPointer(), &one);
}

}  // namespace MMS
