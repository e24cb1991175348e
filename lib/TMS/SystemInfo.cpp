#include "TMS/SystemInfo.h"

#include <new>
#include <tuple>

#include "TMS/AbstractThread.h"
#include "TMS/TMSName.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_heap.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "TMS/TMSShared_p.h"

namespace TMS {

namespace {

constexpr kerr_t kInvalidSource = (kerr_t)0x80000003;
constexpr kerr_t kUnknown = (kerr_t)0x80000009;
constexpr unsigned int kMaxArray = 0xFFFFFF;

int32_t readSigned(const char* text) {
    int32_t v = 0;
    if (text == nullptr || KLIB_FAILED(klib_strntol(&v, text, nullptr, 0, 0xFFFFFFFFu))) return 0;
    return v;
}

uint32_t readUnsigned(const char* text) {
    uint32_t v = 0;
    if (text == nullptr || KLIB_FAILED(klib_strntoul(&v, text, nullptr, 0, 0xFFFFFFFFu))) return 0;
    return v;
}

bool sameName(const char* a, const char* b) {
    return klib_strncmp(a != nullptr ? a : "", b != nullptr ? b : "", 0xFFFFFFFFu) == KLIB_CMP_EQUAL;
}

}  // namespace

// ---- attributes -------------------------------------------------------------------

kerr_t SystemInfoParamAttr::set(const SystemInfoNodeStruct& record) {
    if (record.type == 0) return kBadArg;
    switch (record.type) {
        case SYSINFO_TYPE_INT32:
            minimum = KVariant((int)readSigned(record.minimum));
            maximum = KVariant((int)readSigned(record.maximum));
            defaultValue = KVariant((int)readSigned(record.defaultValue));
            break;
        case SYSINFO_TYPE_UINT32:
            minimum = KVariant((unsigned int)readUnsigned(record.minimum));
            maximum = KVariant((unsigned int)readUnsigned(record.maximum));
            defaultValue = KVariant((unsigned int)readUnsigned(record.defaultValue));
            break;
        case SYSINFO_TYPE_STRING: {
            const uint32_t most = readUnsigned(record.maximum);
            minimum = KVariant((int)0);
            maximum = KVariant((unsigned int)most);
            defaultValue = KVariant(record.defaultValue, most);
            break;
        }
        default:
            (void)clear();
            return kBadArg;
    }
    name = internName(record.name);
    arraySize = record.arraySize;
    attribute = record.attribute;
    type = record.type;
    return 0;
}

kerr_t SystemInfoParamAttr::clear() {
    name = nullptr;
    arraySize = 0;
    attribute = 0;
    type = 0;
    (void)minimum.invalid();
    (void)maximum.invalid();
    (void)defaultValue.invalid();
    return 0;
}

bool operator==(const SystemInfoParamAttr& first, const SystemInfoParamAttr& second) {
    return sameName(first.name, second.name) && first.arraySize == second.arraySize &&
           first.attribute == second.attribute && first.type == second.type && first.minimum == second.minimum &&
           first.maximum == second.maximum && first.defaultValue == second.defaultValue;
}

// ---- one item ---------------------------------------------------------------------

SystemInfo::SystemInfoNode::~SystemInfoNode() {
    if (values != nullptr) {
        for (unsigned int i = 0; i < attr.arraySize; ++i) values[i].~KVariant();
        (void)KLIB::ReleaseStorage(values);
    }
    if (dirty != nullptr) (void)KLIB::ReleaseStorage(dirty);
}

bool SystemInfo::SystemInfoNode::allocate(const KVariant* from, uint8_t dirtyValue) {
    const unsigned int n = attr.arraySize;
    if (n == 0 || n > kMaxArray || (uint64_t)n * sizeof(KVariant) > KLIB::STORAGE_MAX_PAYLOAD) return false;
    void* v = KLIB::AllocateStorage(0, (unsigned int)(n * sizeof(KVariant)), "SystemInfoItem");
    if (v == nullptr) return false;
    void* d = KLIB::AllocateStorage(0, n, "SystemInfoDirty");
    if (d == nullptr) {
        (void)KLIB::ReleaseStorage(v);
        return false;
    }
    values = static_cast<KVariant*>(v);
    for (unsigned int i = 0; i < n; ++i) new (&values[i]) KVariant(from != nullptr ? from[i] : attr.defaultValue);
    dirty = static_cast<uint8_t*>(d);
    for (unsigned int i = 0; i < n; ++i) dirty[i] = dirtyValue;
    return true;
}

// ---- the store --------------------------------------------------------------------

SystemInfo::SystemInfo() : m_Valid(false), m_Mutex(nullptr) {}

SystemInfo::~SystemInfo() = default;

void SystemInfo::releaseItems() {
    m_Valid = false;
    m_Items.clear();
}

kerr_t SystemInfo::initialize(const TMSMutex& mutex) {
    m_Mutex = &mutex;
    (void)release();
    return 0;
}

kerr_t SystemInfo::release() {
    if (!mutexOk()) {
        // Nobody else can reach a store without a lock.
        releaseItems();
        return kMutex;
    }
    TMSMutexLocker lock(*m_Mutex);
    releaseItems();
    return 0;
}

kerr_t SystemInfo::addParams(const SystemInfoNodeStruct* table, unsigned int count) {
    if (table == nullptr || count == 0) return kBadArg;
    if (!mutexOk()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    kerr_t result = 0;
    for (unsigned int i = 0; i < count; ++i) {
        SystemInfoParamAttr attr;
        if (KLIB_FAILED(attr.set(table[i]))) {
            result = kBadArg;
            break;
        }
        if (find(attr.name) != nullptr) continue;
        if (attr.name == nullptr && table[i].name != nullptr) {
            releaseItems();
            return kMutex;
        }
        auto placed = m_Items.emplace(std::piecewise_construct, std::forward_as_tuple(attr.name),
                                      std::forward_as_tuple());
        SystemInfoNode& node = placed.first->second;
        node.attr = attr;
        if (!node.allocate(nullptr, 0)) {
            releaseItems();
            return kMutex;
        }
    }
    if (KLIB_SUCCEEDED(result)) m_Valid = true;
    return result;
}

SystemInfo::SystemInfoNode* SystemInfo::find(const char* name) {
    return const_cast<SystemInfoNode*>(static_cast<const SystemInfo*>(this)->find(name));
}

const SystemInfo::SystemInfoNode* SystemInfo::find(const char* name) const {
    auto it = m_Items.find(name != nullptr ? name : "");
    return it != m_Items.end() ? &it->second : nullptr;
}

// The quick checks before the lock. Whether the store is valid is asked
// again under the lock: an overwrite in progress marks it
// invalid while it copies, and a reader that looked without the lock would
// fail then instead of waiting for the new values.
kerr_t SystemInfo::checkValueOp(const char* name) const {
    if (!mutexOk()) return m_Valid ? kMutex : kFail;
    if (name == nullptr) return m_Valid ? kBadArg : kFail;
    return 0;
}

kerr_t SystemInfo::getParam(KVariant& value, const char* name, unsigned int index) const {
    (void)value.invalid();
    const kerr_t check = checkValueOp(name);
    if (KLIB_FAILED(check)) return check;
    TMSMutexLocker lock(*m_Mutex);
    if (!m_Valid) return kFail;
    const SystemInfoNode* node = find(name);
    if (node == nullptr || index >= node->attr.arraySize) return kUnknown;
    value = node->values[index];
    return 0;
}

kerr_t SystemInfo::getParamAttr(SystemInfoParamAttr& attr, const char* name) const {
    (void)attr.clear();
    const kerr_t check = checkValueOp(name);
    if (KLIB_FAILED(check)) return check;
    TMSMutexLocker lock(*m_Mutex);
    if (!m_Valid) return kFail;
    const SystemInfoNode* node = find(name);
    if (node == nullptr) return kUnknown;
    attr = node->attr;
    return 0;
}

kerr_t SystemInfo::set(SystemInfoNode& node, unsigned int index, const KVariant& value) {
    if (index >= node.attr.arraySize) return kBadArg;
    const int kind = value.getType();
    switch (node.attr.type) {
        case SYSINFO_TYPE_STRING:
            if (kind != 2) return kBadArg;
            node.values[index] = KVariant(value.toString(), node.attr.maximum.toUInt32());
            break;
        case SYSINFO_TYPE_UINT32: {
            if (kind != 0 && kind != 1) return kBadArg;
            uint32_t v = kind == 0 ? (uint32_t)value.toInt32() : value.toUInt32();
            const uint32_t lo = node.attr.minimum.toUInt32();
            const uint32_t hi = node.attr.maximum.toUInt32();
            if (v < lo) v = lo;
            if (v > hi) v = hi;
            node.values[index] = KVariant((unsigned int)v);
            break;
        }
        case SYSINFO_TYPE_INT32: {
            if (kind != 0 && kind != 1) return kBadArg;
            int32_t v = kind == 1 ? (int32_t)value.toUInt32() : value.toInt32();
            const int32_t lo = node.attr.minimum.toInt32();
            const int32_t hi = node.attr.maximum.toInt32();
            if (v < lo) v = lo;
            if (v > hi) v = hi;
            node.values[index] = KVariant((int)v);
            break;
        }
        default:
            return kBadArg;
    }
    node.dirty[index] = 1;
    return 0;
}

kerr_t SystemInfo::setParam(const char* name, unsigned int index, const KVariant& value) {
    const kerr_t check = checkValueOp(name);
    if (KLIB_FAILED(check)) return check;
    TMSMutexLocker lock(*m_Mutex);
    if (!m_Valid) return kFail;
    SystemInfoNode* node = find(name);
    if (node == nullptr || index >= node->attr.arraySize) return kUnknown;
    return set(*node, index, value);
}

kerr_t SystemInfo::setParam(const char* name, unsigned int index, const char* text) {
    return setParam(name, index, KVariant(text, kTextLimit));
}

kerr_t SystemInfo::setParamArray(const char* name, unsigned int first, const KVariant* values, unsigned int count) {
    const kerr_t check = checkValueOp(name);
    if (KLIB_FAILED(check)) return check;
    if (values == nullptr) return kBadArg;
    TMSMutexLocker lock(*m_Mutex);
    if (!m_Valid) return kFail;
    SystemInfoNode* node = find(name);
    if (node == nullptr) return kUnknown;
    kerr_t result = kUnknown;
    for (unsigned int i = 0; i < count; ++i) {
        const uint64_t index = (uint64_t)first + i;
        if (index >= node->attr.arraySize) break;
        result = set(*node, (unsigned int)index, values[i]);
    }
    return result;
}

kerr_t SystemInfo::setParamArray(const char* name, unsigned int first, const KVariantArray& values) {
    const kerr_t check = checkValueOp(name);
    if (KLIB_FAILED(check)) return check;
    TMSMutexLocker lock(*m_Mutex);
    if (!m_Valid) return kFail;
    SystemInfoNode* node = find(name);
    if (node == nullptr) return kUnknown;
    const unsigned int length = values.getLength();
    if (length == 0 || (uint64_t)first + length > 0xFFFFFFFFull) return kUnknown;
    kerr_t result = kUnknown;
    for (unsigned int i = 0; i < length; ++i) {
        const uint64_t index = (uint64_t)first + i;
        if (index >= node->attr.arraySize) break;
        KVariant v;
        (void)values.getValue(&v, i);
        result = set(*node, (unsigned int)index, v);
    }
    return result;
}

bool SystemInfo::isChanged(const char* name, unsigned int index, bool clear) {
    KVariant ignored;
    return isChanged(ignored, name, index, clear);
}

bool SystemInfo::isChanged(KVariant& value, const char* name, unsigned int index, bool clear) {
    if (name == nullptr || !mutexOk()) return false;
    TMSMutexLocker lock(*m_Mutex);
    // Checked under the lock: an overwrite in progress leaves the flags for
    // the change event that follows it.
    if (!m_Valid) return false;
    SystemInfoNode* node = find(name);
    // Asking for something that does not exist counts as changed, so a reader
    // that relies on it goes and looks.
    if (node == nullptr || index >= node->attr.arraySize) return true;
    value = node->values[index];
    const bool changed = node->dirty[index] != 0;
    if (clear) node->dirty[index] = 0;
    return changed;
}

kerr_t SystemInfo::clearDirty() {
    if (!mutexOk()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    for (auto& item : m_Items)
        for (unsigned int i = 0; i < item.second.attr.arraySize; ++i) item.second.dirty[i] = 0;
    return 0;
}

kerr_t SystemInfo::clearDirty(const char* name) {
    if (!mutexOk()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    SystemInfoNode* node = find(name);
    if (node != nullptr)
        for (unsigned int i = 0; i < node->attr.arraySize; ++i) node->dirty[i] = 0;
    return 0;
}

kerr_t SystemInfo::overwrite(const SystemInfo& source) {
    if (&source == this) return kBadArg;
    if (!mutexOk() || !source.mutexOk()) return kMutex;
    // This store's lock first, then the source's: a child overwrites itself
    // from its parent, never the reverse.
    TMSMutexLocker lock(*m_Mutex);
    TMSMutexLocker sourceLock(*source.m_Mutex);
    if (!source.m_Valid) return kInvalidSource;
    m_Valid = false;
    kerr_t result = 0;
    for (const auto& item : source.m_Items) {
        const SystemInfoNode& from = item.second;
        SystemInfoNode* node = find(item.first);
        if (node == nullptr) {
            auto placed = m_Items.emplace(std::piecewise_construct, std::forward_as_tuple(item.first),
                                          std::forward_as_tuple());
            SystemInfoNode& added = placed.first->second;
            added.attr = from.attr;
            if (!added.allocate(from.values, 1)) {
                releaseItems();
                return kMutex;
            }
            continue;
        }
        if (!(node->attr == from.attr)) {
            result = kBadArg;
            continue;
        }
        for (unsigned int i = 0; i < node->attr.arraySize; ++i) {
            if (node->values[i] != from.values[i]) {
                node->values[i] = from.values[i];
                node->dirty[i] = 1;
            }
        }
    }
    if (KLIB_SUCCEEDED(result)) m_Valid = true;
    return result;
}

kerr_t SystemInfo::overwrite(const SystemInfoLocalData& source) {
    if (!mutexOk()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    kerr_t result = 0;
    for (unsigned int p = 0; p < source.getParamNum(); ++p) {
        const SystemInfoLocalData::Entry* entry = source.getParam(p);
        SystemInfoNode* node = find(entry->name);
        if (node == nullptr || entry->index >= node->attr.arraySize) {
            result = kBadArg;
            continue;
        }
        if (node->values[entry->index] != entry->value) {
            node->values[entry->index] = entry->value;
            node->dirty[entry->index] = 1;
        }
    }
    return result;
}

namespace {

// One line of output, closed with "\n" however long its values are.
struct OutputLine {
    static constexpr uint32_t kSize = 128;
    char text[kSize];
    uint32_t length = 0;

    void append(const char* piece) {
        // One place stays free for the closing newline.
        while (*piece != '\0' && length < kSize - 2) text[length++] = *piece++;
        text[length] = '\0';
    }
    void indent(uint32_t spaces) {
        length = 0;
        while (length < spaces && length < kSize - 2) text[length++] = ' ';
        text[length] = '\0';
    }
    uint32_t room() const { return kSize - 1 - length; }
    void write() {
        text[length++] = '\n';
        text[length] = '\0';
        (void)getCurrentThread()->outputLog("%s", text);
    }
};

}  // namespace

kerr_t SystemInfo::output(bool onlyChanged) {
    if (!m_Valid) return kFail;
    if (!mutexOk()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    for (const auto& item : m_Items) {
        const SystemInfoNode& node = item.second;
        if (onlyChanged) {
            bool any = false;
            for (unsigned int i = 0; i < node.attr.arraySize && !any; ++i) any = node.dirty[i] != 0;
            if (!any) continue;
        }
        OutputLine line;
        char piece[OutputLine::kSize];
        (void)klib_snprintf(piece, sizeof piece, nullptr, "    [%s] =", node.attr.name);
        line.append(piece);
        const uint32_t headLength = line.length;
        bool open = true;
        for (unsigned int i = 0; i < node.attr.arraySize; ++i) {
            if (!open) {
                line.indent(headLength);
                open = true;
            }
            const KVariant& v = node.values[i];
            if (node.attr.type == SYSINFO_TYPE_STRING) {
                line.append(" \"");
                line.append(v.toString() != nullptr ? v.toString() : "");
                line.append("\"");
            } else if (node.attr.type == SYSINFO_TYPE_UINT32) {
                (void)klib_snprintf(piece, sizeof piece, nullptr, " %u", v.toUInt32());
                line.append(piece);
            } else {
                (void)klib_snprintf(piece, sizeof piece, nullptr, " %d", v.toInt32());
                line.append(piece);
            }
            if (node.dirty[i] != 0) line.append("*");
            if (line.room() <= 39) {
                line.write();
                open = false;
            }
        }
        if (open) line.write();
    }
    return 0;
}

// ---- staged writes ----------------------------------------------------------------

SystemInfoLocalData::SystemInfoLocalData() = default;

SystemInfoLocalData::~SystemInfoLocalData() = default;

kerr_t SystemInfoLocalData::setParam(const char* name, unsigned int index, const KVariant& value) {
    if (name == nullptr) return kBadArg;
    Entry* entry = find(name, index);
    if (entry != nullptr) {
        entry->value = value;
        return 0;
    }
    const char* kept = internName(name);
    if (kept == nullptr) return kFail;
    m_Entries.push_back(Entry{kept, index, value});
    return 0;
}

kerr_t SystemInfoLocalData::setParam(const char* name, unsigned int index, const char* text) {
    return setParam(name, index, KVariant(text, kTextLimit));
}

kerr_t SystemInfoLocalData::setParamArray(const char* name, unsigned int first, const KVariant* values,
                                          unsigned int count) {
    if (values == nullptr) return kBadArg;
    kerr_t result = 0;
    for (unsigned int i = 0; i < count; ++i) result |= setParam(name, first + i, values[i]);
    return result;
}

kerr_t SystemInfoLocalData::setParamArray(const char* name, unsigned int first, const KVariantArray& values) {
    kerr_t result = 0;
    for (unsigned int i = 0; i < values.getLength(); ++i) {
        KVariant v;
        (void)values.getValue(&v, i);
        result |= setParam(name, first + i, v);
    }
    return result;
}

kerr_t SystemInfoLocalData::getParam(KVariant& value, const char* name, unsigned int index) const {
    (void)value.invalid();
    const Entry* entry = find(name, index);
    if (entry == nullptr) return kUnknown;
    value = entry->value;
    return 0;
}

SystemInfoLocalData::Entry* SystemInfoLocalData::find(const char* name, unsigned int index) {
    return const_cast<Entry*>(static_cast<const SystemInfoLocalData*>(this)->find(name, index));
}

const SystemInfoLocalData::Entry* SystemInfoLocalData::find(const char* name, unsigned int index) const {
    if (name == nullptr) return nullptr;
    for (const Entry& e : m_Entries)
        if (e.index == index && sameName(e.name, name)) return &e;
    return nullptr;
}

const SystemInfoLocalData::Entry* SystemInfoLocalData::getParam(unsigned int position) const {
    return position < m_Entries.size() ? &m_Entries[position] : nullptr;
}

kerr_t SystemInfoLocalData::clear() {
    m_Entries.clear();
    return 0;
}

}  // namespace TMS
