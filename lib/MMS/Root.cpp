// Root: construction, building the memory, adding nodes and destruction.
#include "MMS/Root.h"

#include <string.h>

#include <atomic>

#include "MMS/Collection.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/StringConverter.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(Root)

void Root::reshape(unsigned int depth) {
    // One count for every root of the process, so that no shape comes back.
    static std::atomic<uint64_t> shapes(0);
    m_Depth = depth;
    m_Shape = shapes.fetch_add(1, std::memory_order_relaxed) + 1;
}

bool Root::initMembers(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
                       SharedMemWrapper* subscriberMemory) {
    m_Ownership = 0;
    m_Status = STATUS_BUILDING;
    m_StructureMemory = structureMemory;
    m_ValueMemory = valueMemory;
    m_SubscriberMemory = subscriberMemory;
    m_Top = nullptr;
    reshape(0);
    m_Value = nullptr;
    m_ValueSize = 0;
    m_SetType = nullptr;
    m_SetTypeSize = 0;
    m_Plugins = nullptr;
    m_PluginCount = 0;
    m_Linker = nullptr;
    m_TreeOwned = true;
    m_PluginSlots = 0;
    if (!status) return false;
    *status = MMS_E_INTERNAL;
    return structureMemory && valueMemory && subscriberMemory;
}

Root::Root(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
           SharedMemWrapper* subscriberMemory, const char* topName, unsigned int collections, unsigned int parameters,
           unsigned int stringSize) {
    if (!initMembers(status, structureMemory, valueMemory, subscriberMemory)) return;
    kerr_t rc = m_Subscribers.createMemoryArea(subscriberMemory);
    bool pooled = false;
    if (rc >= 0) rc = m_Collector.createMemoryArea(&pooled, structureMemory, collections, parameters);
    if (rc >= 0 && pooled) m_Ownership |= OWN_NODE_POOL;
    if (rc >= 0) rc = m_StringPool.createMemoryArea(structureMemory, stringSize);
    if (rc >= 0) rc = createTopCollection(topName);
    *status = rc < 0 ? rc : 0;
}

Root::Root(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
           SharedMemWrapper* subscriberMemory, const sharedRootInfo& info) {
    if (!initMembers(status, structureMemory, valueMemory, subscriberMemory)) return;
    kerr_t rc = m_Subscribers.createMemoryArea(subscriberMemory);
    if (rc >= 0) rc = restoreRoot(info);
    *status = rc < 0 ? rc : 0;
}

Root::Root(kerr_t* status, SharedMemWrapper* structureMemory, SharedMemWrapper* valueMemory,
           SharedMemWrapper* subscriberMemory, const sharedRootInfo& info, unsigned char mode, bool takeOver) {
    if (!initMembers(status, structureMemory, valueMemory, subscriberMemory)) return;
    kerr_t rc = jointRoot(info, mode);
    if (rc < 0) {
        *status = rc;
        return;
    }
    if (takeOver) {
        // The structure is this root's from now on.
        m_Ownership = (unsigned char)((m_Ownership & ~OWN_STRUCTURE_BORROWED) | OWN_NODE_POOL);
        m_Collector.adopt();
        m_TagInfo.adopt();
        m_StringPool.adopt();
    }
    *status = 0;
}

Root::~Root() {
    // 1. Plug-in slots.
    if (m_Plugins && !(m_Ownership & OWN_PLUGINS_BORROWED)) {
        if (m_Top) {
            for (unsigned int i = 0; i < m_PluginSlots; ++i) {
                if (m_Plugins[i].plugin) m_Top->removePlugin(&m_Plugins[i]);
            }
        }
        mmsFree(m_Plugins);
    }
    m_Plugins = nullptr;
    // 2. The structure, unless borrowed.
    if (!(m_Ownership & OWN_STRUCTURE_BORROWED)) {
        if (m_Top && m_TreeOwned) {
            if (m_Collector.hasPool()) m_Top->releaseItems(m_StructureMemory);
            else m_Top->release(m_StructureMemory);
        }
        m_Collector.destroy(m_StructureMemory);
        m_TagInfo.destroy(m_StructureMemory);
        m_StringPool.destroy(m_StructureMemory);
    }
    m_Top = nullptr;
    reshape(0);
    // 3. and 4. Values, writer marks and subscribers.
    releaseMemory();
    if (!(m_Ownership & OWN_SUBSCRIBERS_BORROWED)) m_Subscribers.clear(m_SubscriberMemory);
    else m_Subscribers.forgetJoint();
    // 5. The ordered-notify wrapper releases its target in its own destructor.
}

void Root::releaseMemory() {
    if (m_Value && !(m_Ownership & OWN_VALUE_BORROWED) && m_ValueMemory) m_ValueMemory->free(m_Value);
    m_Value = nullptr;
    m_ValueSize = 0;
    if (m_SetType && !(m_Ownership & OWN_SUBSCRIBERS_BORROWED) && m_SubscriberMemory) m_SubscriberMemory->free(m_SetType);
    m_SetType = nullptr;
    m_SetTypeSize = 0;
}

// ---------------------------------------------------------- build and status

kerr_t Root::getStatus(unsigned char* status) const {
    if (!status) return MMS_E_ARG;
    *status = m_Status;
    return 0;
}

kerr_t Root::createMainMemoryPool(unsigned int valueSize, unsigned int dirtySize, unsigned int importSize,
                                  unsigned int elements) {
    if (!m_StructureMemory || !m_ValueMemory || !m_SubscriberMemory) return MMS_E_INTERNAL;
    if (valueSize == 0 || dirtySize == 0 || importSize == 0 || elements == 0) return MMS_E_ARG;
    unsigned char* value = static_cast<unsigned char*>(m_ValueMemory->malloc(valueSize));
    if (!value) return MMS_E_NOMEM;
    memset(value, 0, valueSize);
    unsigned char* setType = static_cast<unsigned char*>(m_SubscriberMemory->malloc(elements));
    if (!setType) {
        m_ValueMemory->free(value);
        return MMS_E_NOMEM;
    }
    memset(setType, 0, elements);
    kerr_t rc = m_Subscribers.setDirtySize(dirtySize);
    if (rc >= 0) rc = m_Subscribers.setImportFlagSize(importSize);
    if (rc < 0) {
        m_ValueMemory->free(value);
        m_SubscriberMemory->free(setType);
        return rc;
    }
    m_Value = value;
    m_ValueSize = valueSize;
    m_SetType = setType;
    m_SetTypeSize = elements;
    return 0;
}

kerr_t Root::createPluginList(unsigned int count) {
    if (count == 0) return 0;
    ProcessOption* slots = static_cast<ProcessOption*>(mmsMalloc(count * (unsigned int)sizeof(ProcessOption)));
    if (!slots) return MMS_E_NOMEM;
    for (unsigned int i = 0; i < count; ++i) slots[i].plugin = nullptr;
    m_Plugins = slots;
    m_PluginSlots = count;
    return 0;
}

unsigned int Root::pluginSlotCount() const {
    unsigned int collections = 0;
    if (m_Top) const_cast<Collection*>(m_Top)->getCollNodeNum(&collections, nullptr, 0, false);
    return collections;
}

kerr_t Root::buildMemory(unsigned char withDefaults) {
    if (!m_Top) return MMS_E_INTERNAL;
    unsigned int dataSize = 0, dirtyBits = 0, importBits = 0, prmIndices = 0, tagSize = 0, definitions = 0;
    if (m_Top->setMemAddrInfo(&dataSize, &dirtyBits, &importBits, &prmIndices, &tagSize, &definitions, 0, 0, 0, 0, 0,
                              0) < 0)
        return MMS_E_INTERNAL;
    reshape(m_Top->getDepth());
    if (createMainMemoryPool(dataSize, mmsLinkDirtyMemorySize(dirtyBits), mmsLinkDirtyMemorySize(importBits),
                             dirtyBits) < 0) {
        m_Subscribers.deleteDummyMemory();
        return MMS_E_INTERNAL;
    }
    kerr_t rc = m_TagInfo.createMemoryArea(m_StructureMemory, tagSize);
    if (rc >= 0 && m_Top->setImportTags(m_TagInfo.getTagInfoPointer(), 0) < 0) rc = MMS_E_INTERNAL;
    if (rc >= 0) rc = m_TagInfo.createMD5();
    if (rc >= 0) {
        unsigned int collections = 0;
        m_Top->getCollNodeNum(&collections, nullptr, 0, true);
        rc = createPluginList(collections);
    }
    if (rc < 0) {
        // A failed build leaves the root building, with nothing allocated.
        m_TagInfo.releaseMemoryPool(m_StructureMemory);
        releaseMemory();
        m_Subscribers.deleteDummyMemory();
        return rc == MMS_E_NOMEM ? rc : MMS_E_INTERNAL;
    }
    if (withDefaults) {
        kerr_t d = m_Top->setDefaultPrms(m_Value, m_StringPool.getPoolPointer(), 0);
        if (d < 0 && (d & 0xFF) == 0x05) return MMS_E_NOT_SET;
    }
    return 0;
}

kerr_t Root::linkBuild(unsigned char withDefaults) {
    if (m_Status == STATUS_LINKED) return 0;
    if (m_Status != STATUS_BUILDING) return MMS_E_STATE;
    kerr_t rc = buildMemory(withDefaults);
    if (rc >= 0 || rc == MMS_E_NOT_SET) m_Status = STATUS_LINKED;
    return rc;
}

kerr_t Root::finishBuild(unsigned char withDefaults) {
    if (m_Status == STATUS_READY) return MMS_FOUND;
    if (m_Status == STATUS_LINKED) {
        m_Status = STATUS_READY;
        return 0;
    }
    if (m_Status != STATUS_BUILDING) return MMS_E_STATE;
    kerr_t rc = buildMemory(withDefaults);
    if (rc >= 0 || rc == MMS_E_NOT_SET) m_Status = STATUS_READY;
    return rc;
}

kerr_t Root::attachOrderedNotify(void* target) {
    if (!isReady()) return MMS_E_STATE;
    return m_OrderNotify.attach(target) < 0 ? 2 : 0;
}

kerr_t Root::setDescName(const char* name) {
    if (!isExecuting()) return MMS_E_STATE;
    return m_TagInfo.setProjectName(name);
}

kerr_t Root::getDescName(char* buffer) const {
    if (!isReady()) return MMS_E_STATE;
    return m_TagInfo.getProjectName(buffer);
}

kerr_t Root::setDescVersion(const char* version) {
    if (!isExecuting()) return MMS_E_STATE;
    return m_TagInfo.setProjectVersion(version);
}

kerr_t Root::getDescVersion(char* buffer) const {
    if (!isReady()) return MMS_E_STATE;
    return m_TagInfo.getProjectVersion(buffer);
}

kerr_t Root::subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount) {
    return m_Subscribers.append(m_SubscriberMemory, mask, subscriberId, areaCount);
}

kerr_t Root::unsubscribe(unsigned int subscriberId) { return m_Subscribers.erase(m_SubscriberMemory, subscriberId); }

kerr_t Root::setChannelLinker(IChannelLinker* linker) {
    if (!isReady() || !m_Top) return MMS_E_STATE;
    m_Linker = linker;
    return 0;
}

// --------------------------------------------------------------- adding nodes

kerr_t Root::createTopCollection(const char* name) {
    if (m_Top) return MMS_E_EXISTS;
    Collection* top = m_Collector.create(name, 1);
    if (!top) return MMS_E_NOMEM;
    m_Top = top;
    reshape(0);
    return 0;
}

kerr_t Root::createCollection(Collection** out, const char* name, unsigned int arraySize) {
    if (!out) return MMS_E_ARG;
    *out = m_Collector.create(name, arraySize);
    return *out ? 0 : MMS_E_NOMEM;
}

kerr_t Root::createParameter(Parameter** out, const char* name, unsigned int arraySize, unsigned int type,
                             const KVariant* minimum, const KVariant* maximum, const KVariant* def,
                             const KVariant* step, const KVariant* nominal, unsigned int unitOffset,
                             unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    if (!out) return MMS_E_ARG;
    *out = m_Collector.create(name, arraySize, type, minimum, maximum, def, step, nominal, unitOffset, unitSize, scaling,
                              kind);
    return *out ? 0 : MMS_E_NOMEM;
}

kerr_t Root::convertStringOffset(KVariant& out, const char* text, unsigned int maximum) {
    if (!text) return MMS_E_ARG;
    // The text and its NUL when they fit, exactly maximum bytes when it has
    // maximum characters; texts are never cut.
    if (mmsStrnlen(text, maximum + 1) > maximum) return MMS_E_ARG;
    unsigned int offset = 0, length = 0;
    if (maximum == 0) {
        out.setUInt32(0);
        return 0;
    }
    kerr_t rc = m_StringPool.createStringPool(&offset, &length, text, maximum, false);
    if (rc < 0) return MMS_E_ARG;
    out.setUInt32(offset);
    return 0;
}

kerr_t Root::addCollectionFast(unsigned int* index, const unsigned int* fast, unsigned int levels, const char* name,
                               unsigned int arraySize) {
    if (!isExecuting()) return MMS_E_STATE;
    if (!fast && levels) return MMS_E_ARG;
    if (!m_Top) return MMS_E_INTERNAL;
    Collection* node = m_Collector.create(name, arraySize);
    if (!node) return MMS_E_NOMEM;
    kerr_t rc = m_Top->addCollection(index, m_StructureMemory, node, fast, levels);
    reshape(0);
    if (rc < 0 && m_Collector.removeLastItem(m_StructureMemory) == MMS_FOUND) node->release(m_StructureMemory);
    return rc;
}

kerr_t Root::addPrmFast(unsigned int* index, const unsigned int* fast, unsigned int levels, const char* name,
                        unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                        const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                        unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    if (!isExecuting()) return MMS_E_STATE;
    if (!fast && levels) return MMS_E_ARG;
    if (!m_Top) return MMS_E_INTERNAL;
    unsigned int unitOffset = 0, unitLength = 0;
    if (unit && unitSize) {
        if (m_StringPool.createStringPool(&unitOffset, &unitLength, unit, unitSize, true) < 0) return MMS_E_NOMEM;
    }
    KVariant poolDefault, poolNominal;
    if (type == MMS_TYPE_STRING) {
        // Texts live in the string pool; the parameter keeps their offsets.
        bool readable = false;
        unsigned int maximumLength = maximum ? maximum->toUInt32(&readable) : 0;
        const KVariant* texts[2] = {def, nominal};
        KVariant* offsets[2] = {&poolDefault, &poolNominal};
        for (int i = 0; i < 2; ++i) {
            if (!texts[i]) continue;
            if (!readable) {
                offsets[i]->setUInt32(0);
                continue;
            }
            const char* text = texts[i]->toString();
            if (!text) return MMS_E_ARG;
            kerr_t rc = convertStringOffset(*offsets[i], text, maximumLength);
            if (rc < 0) return rc;
        }
        def = def ? &poolDefault : nullptr;
        nominal = nominal ? &poolNominal : nullptr;
    }
    Parameter* node = m_Collector.create(name, arraySize, type, minimum, maximum, def, step, nominal, unitOffset,
                                         unitLength, scaling, kind);
    if (!node) return MMS_E_NOMEM;
    kerr_t rc = m_Top->addPrm(index, m_StructureMemory, node, fast, levels);
    if (rc < 0 && m_Collector.removeLastItem(m_StructureMemory) == MMS_FOUND) node->release();
    return rc;
}

kerr_t Root::addCollection(unsigned int* index, const char* path, unsigned int pathSize, const char* name,
                           unsigned int arraySize) {
    unsigned int fast[MMS_MAX_LEVELS], levels = 0;
    kerr_t rc = convertAddress(fast, &levels, path, pathSize);
    if (rc < 0) return rc;
    return addCollectionFast(index, fast, levels, name, arraySize);
}

kerr_t Root::addPrm(unsigned int* index, const char* path, unsigned int pathSize, const char* name,
                    unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                    const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                    unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    unsigned int fast[MMS_MAX_LEVELS], levels = 0;
    kerr_t rc = convertAddress(fast, &levels, path, pathSize);
    if (rc < 0) return rc;
    return addPrmFast(index, fast, levels, name, arraySize, type, minimum, maximum, def, step, nominal, unit, unitSize,
                      scaling, kind);
}

kerr_t Root::delCollectionFast(const unsigned int* fast, unsigned int levels) {
    if (!fast && levels) return MMS_E_ARG;
    return (isExecuting() && m_Top) ? MMS_E_UNSUPPORTED : MMS_E_STATE;
}
kerr_t Root::delCollection(const char* path, unsigned int pathSize) {
    (void)path;
    (void)pathSize;
    return (isExecuting() && m_Top) ? MMS_E_UNSUPPORTED : MMS_E_STATE;
}
kerr_t Root::delPrmFast(const unsigned int* fast, unsigned int levels) { return delCollectionFast(fast, levels); }
kerr_t Root::delPrm(const char* path, unsigned int pathSize) { return delCollection(path, pathSize); }

}  // namespace MMS
