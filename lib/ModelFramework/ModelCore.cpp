/*
 * Serves one tree of an MMS field as shared model data objects and as reads and writes by number
 * address. A text address is split into a path and its array indices; the path is looked up in
 * m_Paths or resolved by the field, and the resulting words are the key under which m_Cache shares
 * one object per address. Values are not kept here: reads and writes go straight to the field.
 * Changes come back through notify(), which polls the field and calls first the cached object and
 * then the node observers. A core whose field gave no usable depth has m_Field null and answers
 * with errors or neutral values.
 */
#include "ModelFramework/ModelCore.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <string>

#include "FileCache/ReplacingFileWriter.h"
#include "MMS/IField.h"
#include "ModelFramework/ModelShared_p.h"
#include "ModelFramework/Private_ModelData.h"

namespace ModelFramework {

namespace {

// Kept unsigned because put() hands them to unsigned result pointers; cast to kerr_t, the top bit
// makes them negative, which the rc < 0 tests rely on.
constexpr unsigned int kNoField = 0x8000000c;
constexpr unsigned int kInvalid = 0x8000000d;
constexpr unsigned int kFile = 0x800000ff;

// Translates the store's type code into the one-bit type code that users of the model see. An
// unknown code gives 0, the same value valueType() answers on failure, so only the status tells
// the two apart.
unsigned int valueTypeOf(unsigned int storeType) {
    switch (storeType) {
        case 0x001:
            return 0x01;
        case 0x002:
            return 0x02;
        case 0x004:
            return 0x04;
        case 0x101:
            return 0x08;
        case 0x102:
            return 0x10;
        case 0x104:
            return 0x20;
        case 0x201:
            return 0x40;
        case 0x304:
            return 0x80;
        case 0:
            return 0x100;
        default:
            return 0;
    }
}

// The index after a ":", as atoi reads it (sign, digits), saturated to
// 0xFFFFFFFF so that no text can wrap it into a valid index.
unsigned int readIndex(const char* p, const char* end) {
    // Reading stops at end and not at a terminator. No digits give 0, "-0" gives 0, and "-3" gives
    // 0xFFFFFFFF, which the array size check in convert() then refuses.
    bool negative = false;
    if (p < end && (*p == '-' || *p == '+')) negative = *p++ == '-';
    unsigned long long number = 0;
    for (; p < end && *p >= '0' && *p <= '9'; ++p) {
        number = number * 10 + (unsigned long long)(*p - '0');
        // Clamping after each digit also keeps the 64-bit sum from overflowing: the largest step
        // is 0xFFFFFFFF * 10 + 9. The text 4294967296 therefore ends as 0xFFFFFFFF and not as
        // index 0.
        if (number > 0xFFFFFFFFull) number = 0xFFFFFFFFull;
    }
    if (negative && number != 0) return 0xFFFFFFFFu;
    return (unsigned int)number;
}

// Digits come out lowest first and are appended backwards: 120 is stored as 0, 2, 1. Ten places
// hold the largest 32-bit number, 4294967295, and the do loop makes 0 yield one digit.
void appendDecimal(std::string& text, unsigned int number) {
    char digits[10];
    int n = 0;
    do {
        digits[n++] = (char)('0' + number % 10);
        number /= 10;
    } while (number != 0);
    while (n > 0) text += digits[--n];
}

}  // namespace

const KVariant ModelCore::NullValue;

// Without a name the core takes the identifier of the field's first root. The name is cut to
// kNameSize - 1 characters, and the buffers are cleared first so that it stays terminated.
ModelCore::ModelCore(MMS::IField& field, bool clearOnRead, const char* name, unsigned int subscriberId)
    : m_Field(&field), m_ClearOnRead(clearOnRead), m_SubscriberId(subscriberId), m_Depth(0) {
    memset(m_Name, 0, sizeof m_Name);
    memset(m_ChildName, 0, sizeof m_ChildName);
    if (name != nullptr) {
        strncpy(m_Name, name, kNameSize - 1);
    } else {
        unsigned int roots = 0;
        if (field.getRootNum(&roots) >= 0 && roots > 0) {
            char root[MMS::MMS_NAME_SIZE] = {};
            if (field.getRootIdentifier(root, 0) >= 0) memcpy(m_Name, root, kNameSize - 1);
        }
    }
    // A depth of 0 or above MMS_MAX_LEVELS disables the core by dropping the field. The upper
    // limit matters to getModelData(), whose stack buffer is sized for MMS_MAX_LEVELS.
    unsigned int depth = 0;
    if (field.getDepth(&depth, m_Name[0] != '\0' ? m_Name : nullptr) < 0 || depth == 0 || depth > MMS::MMS_MAX_LEVELS)
        m_Field = nullptr;
    else
        m_Depth = depth;
}

ModelCore::~ModelCore() {
    // Detaching an object can change m_Cache through release(), so the loop starts again at
    // begin() in each round instead of advancing an iterator.
    while (!m_Cache.empty()) {
        auto it = m_Cache.begin();
        Private_ModelData* data = it->second;
        // The key is copied because the entry may be gone after clearInterface(). The second
        // lookup then compares only the pointer and does not touch the object, which may have been
        // deleted.
        const Address key = it->first;
        // Detaching has the entry forgotten and may delete the object.
        if (data == nullptr || data->clearInterface() < 0) {
            m_Cache.erase(it);
            continue;
        }
        it = m_Cache.find(key);
        if (it != m_Cache.end() && it->second == data) m_Cache.erase(it);
    }
    m_NodeObservers.clear();
}

// Checks only the shape of an address: with a depth of 3 it needs at least 7 words and a level
// count of 0 to 3. Node numbers and indices are left for the field to judge.
bool ModelCore::usable(const unsigned int* address, unsigned long length) const {
    return m_Field != nullptr && address != nullptr && length >= 2 * m_Depth + 1 && address[0] <= m_Depth;
}

// Takes the level count and node numbers but no array indices, so one key covers every element of
// an array: with depth 3, {2, 5, 1, 0, 3, 0, 0} gives {2, 5, 1}. The caller must have checked that
// the address holds that many words.
ModelCore::Address ModelCore::nodeKey(const unsigned int* address) const {
    return Address(address, address + address[0] + 1);
}

// ------------------------------------------------------------ text addresses

bool ModelCore::isNodeAddress(const char* text, unsigned long) const {
    return text != nullptr && strchr(text, ':') == nullptr;
}

kerr_t ModelCore::stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                                 unsigned long length) {
    return convert(address, capacity, text, length, nullptr);
}

// Turns "/ConsoleSetup/Common:0/SelectedCH:0" into the path "/ConsoleSetup/Common/SelectedCH" and
// the indices 0, 0. The path yields the level count and node numbers, from m_Paths when known and
// otherwise from the field; the indices are checked against the array sizes on each call. After an
// error the words may be partly filled, so callers must go by the status. The PathInfo handed out
// lives in m_Paths and must be used before the next conversion, which may empty that map.
kerr_t ModelCore::convert(unsigned int* address, unsigned long capacity, const char* text, unsigned long length,
                          PathInfo** info) {
    if (info != nullptr) *info = nullptr;
    if (m_Field == nullptr) return (kerr_t)kNoField;
    if (address == nullptr || text == nullptr) return (kerr_t)kNull;
    if (length == 0) return (kerr_t)kInvalid;
    const unsigned long size = 2 * m_Depth + 1;
    if (capacity < size) return (kerr_t)kCapacity;
    memset(address, 0, capacity * sizeof *address);

    // The length may count the terminator, as addressSize() does; strnlen makes both ways of
    // counting give the same path and so the same cache key.
    const size_t n = strnlen(text, length);
    std::string path;
    path.reserve(n);
    unsigned int nextIndex = 0;
    const char* end = text + n;
    for (const char* p = text; p < end;) {
        if (*p != ':') {
            path.push_back(*p++);
            continue;
        }
        const unsigned int index = readIndex(p + 1, end);
        // Indices are stored in order of appearance, the first at word depth + 1. Those beyond the
        // depth are read but dropped, and ones the text leaves out stay 0 from the memset above.
        if (nextIndex < m_Depth) address[m_Depth + 1 + nextIndex++] = index;
        while (p < end && *p != '/') ++p;
    }

    auto known = m_Paths.find(path);
    if (known != m_Paths.end()) {
        const PathInfo& kept = known->second;
        // Failed paths are remembered too, so asking repeatedly for a missing parameter does not
        // reach the field again.
        if (kept.status < 0) {
            memset(address, 0, size * sizeof *address);
            return kept.status;
        }
        address[0] = kept.levels;
        std::copy(kept.nodes.begin(), kept.nodes.end(), address + 1);
        // Words beyond the path's levels must be zero, because the whole address is the key of
        // m_Cache: a leftover index would give the same parameter a second object.
        for (unsigned int k = kept.levels + 1; k <= m_Depth; ++k) address[m_Depth + k] = 0;
        for (unsigned int k = 1; k <= kept.levels; ++k)
            if (address[m_Depth + k] >= kept.arraySizes[k - 1]) return (kerr_t)kInvalid;
        if (info != nullptr) *info = &known->second;
        return 0;
    }

    // A leading "/" must name this root: the store reports another name as
    // not found, but it is a text of another model, not a missing node.
    if (!path.empty() && path[0] == '/') {
        char top[MMS::MMS_NAME_SIZE + 1] = {};
        (void)m_Field->getNodeNameFast(top, m_Name, nullptr, 0);
        const size_t length = strlen(top);
        // The character after the root name must end the path or be "/". With the root
        // "ConsoleSetup" (12 characters), "/ConsoleSetupX" matches the first 12 but has "X" at
        // position 13 and is refused.
        if (path.compare(1, length, top) != 0 || (path.size() > length + 1 && path[length + 1] != '/')) {
            memset(address, 0, size * sizeof *address);
            return keepFailure(std::move(path), (kerr_t)kArg);
        }
    }
    // The field writes the level count and the node numbers; the index words already filled from
    // the text are left alone.
    const kerr_t rc =
        m_Field->cnvStrToFastAddr(address + 1, &address[0], m_Depth, m_Name, path.c_str(), (unsigned int)path.size());
    if (rc < 0) {
        // Only the low byte of the store's status decides which of the two errors is reported and
        // remembered for this path.
        const unsigned int low = (unsigned int)rc & 0xFF;
        memset(address, 0, size * sizeof *address);
        return keepFailure(std::move(path), (kerr_t)(low == 0x06 || low == 0x07 ? kInvalid : kArg));
    }
    const unsigned int levels = address[0];
    // Indices beyond the levels the path has are not part of the address.
    for (unsigned int k = levels + 1; k <= m_Depth; ++k) address[m_Depth + k] = 0;
    PathInfo found;
    found.levels = levels;
    found.nodes.assign(address + 1, address + 1 + m_Depth);
    // An index out of range returns before the path is stored, and without keepFailure(): the
    // error belongs to this text's index, and the same path with a smaller index may be valid.
    for (unsigned int k = 1; k <= levels; ++k) {
        unsigned int arraySize = 0;
        if (m_Field->getNodeArraySizeFast(&arraySize, m_Name, address + 1, k) < 0 || address[m_Depth + k] >= arraySize)
            return (kerr_t)kInvalid;
        found.arraySizes.push_back(arraySize);
    }
    // The map is emptied before the insertion, never after it, since kept and the pointer given to
    // the caller refer to the new element.
    if (m_Paths.size() >= kPathLimit) m_Paths.clear();
    PathInfo& kept = m_Paths.emplace(std::move(path), std::move(found)).first->second;
    if (info != nullptr) *info = &kept;
    return 0;
}

// Remembers an error for a path and returns it, so that convert() can end with this call. It keeps
// to the same size limit as successful paths.
kerr_t ModelCore::keepFailure(std::string path, kerr_t status) {
    if (m_Paths.size() >= kPathLimit) m_Paths.clear();
    m_Paths[std::move(path)].status = status;
    return status;
}

kerr_t ModelCore::getModelData(IModelData*& out, const char* text, unsigned long length) {
    if (m_Field == nullptr) return (kerr_t)kNoField;
    if (text == nullptr) return (kerr_t)kNull;
    unsigned int words[2 * MMS::MMS_MAX_LEVELS + 1];
    const unsigned long size = 2 * m_Depth + 1;
    PathInfo* info = nullptr;
    const kerr_t rc = convert(words, size, text, length, &info);
    if (rc < 0) return rc;
    return obtain(out, words, info);
}

// Here the node numbers and indices are not checked against the field; createModelData() does that
// when no object exists yet. A null info makes it fetch the names anew.
kerr_t ModelCore::getModelData(IModelData*& out, const unsigned int* address, unsigned long length) {
    if (m_Field == nullptr) return (kerr_t)kNoField;
    if (address == nullptr) return (kerr_t)kNull;
    const unsigned long size = 2 * m_Depth + 1;
    if (length < size || address[0] > m_Depth) return (kerr_t)kInvalid;
    return obtain(out, address, nullptr);
}

// Returns the object already cached for this exact address or creates one. It takes no hold for
// the caller, and out is left untouched on failure.
kerr_t ModelCore::obtain(IModelData*& out, const unsigned int* address, PathInfo* info) {
    // The lookup inserts a null entry for a new address. If creation fails the entry stays null
    // and the next request tries again, which is why notify() and the destructor test for null.
    Private_ModelData*& entry = m_Cache[Address(address, address + 2 * m_Depth + 1)];
    if (entry != nullptr) {
        out = entry;
        return 0;
    }
    Private_ModelData* created = nullptr;
    const kerr_t rc = createModelData(created, address, info);
    if (rc < 0) return rc;
    // The entry reference is still valid: nothing touched the cache since.
    entry = created;
    out = created;
    return 0;
}

// Gathers the node's category and names, then builds the object with its full text address. The
// description is kept in info when the address came from text, so other indices of the same path
// reuse it.
kerr_t ModelCore::createModelData(Private_ModelData*& out, const unsigned int* address, PathInfo* info) {
    const unsigned int levels = address[0];
    // What depends on the nodes alone is asked of the field once per path.
    if (info == nullptr || !info->described) {
        PathInfo own;
        PathInfo& d = info != nullptr ? *info : own;
        if (m_Field->getNodeCategoryFast(&d.category, m_Name, nodes(address), levels) < 0) return (kerr_t)kInvalid;
        char node[MMS::MMS_NAME_SIZE + 1] = {};
        (void)m_Field->getNodeNameFast(node, m_Name, nullptr, 0);
        d.root = std::string("/") + node;
        d.names.clear();
        for (unsigned int k = 1; k <= levels; ++k) {
            memset(node, 0, sizeof node);
            (void)m_Field->getNodeNameFast(node, m_Name, address + 1, k);
            d.names.emplace_back(node);
        }
        // Set only once the description is complete, so a failed category query is repeated next
        // time. It also ends the recursion below: the second call finds own described and skips
        // this block.
        d.described = true;
        if (info == nullptr) return createModelData(out, address, &own);
    }
    const unsigned char category = info->category;
    // For this category the value is read once as a test, so a parameter that cannot be read at
    // these indices gets no object. The value itself is discarded.
    if (category == 1) {
        KVariant probe;
        if (m_Field->getPrmFast(&probe, nullptr, m_Name, nodes(address), address + m_Depth + 1, levels, 0, 0) < 0)
            return (kerr_t)kInvalid;
    }
    std::string text;
    size_t length = info->root.size();
    // The 12 extra characters per level are "/", ":" and up to ten digits of the index.
    for (unsigned int k = 1; k <= levels; ++k) length += info->names[k - 1].size() + 12;
    text.reserve(length);
    text += info->root;
    // Each level gets its index written out, even where the caller's text had none, so objects
    // report one uniform address such as "/ConsoleSetup/Common:0/SelectedCH:0".
    for (unsigned int k = 1; k <= levels; ++k) {
        text += '/';
        text += info->names[k - 1];
        text += ':';
        appendDecimal(text, address[m_Depth + k]);
    }
    out = new (std::nothrow) Private_ModelData(*this, text.c_str(), Address(address, address + 2 * m_Depth + 1),
                                               category == 0 ? STATE_NODE : STATE_PARAMETER, m_Field);
    return out == nullptr ? (kerr_t)kNoMemory : 0;
}

// ------------------------------------------------------------ values

kerr_t ModelCore::setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                           unsigned char tag) {
    // Writes to the field without calling observers; they learn of the change from a later
    // notify(). Any store error becomes kArg, while a non-negative status is passed on as it is.
    if (!usable(address, length)) return (kerr_t)kNoField;
    const kerr_t rc =
        m_Field->setPrmFast(value, m_Name, address + 1, address + m_Depth + 1, address[0], tag, 1, 0, 0, 0, nullptr);
    return rc < 0 ? (kerr_t)kArg : rc;
}

KVariant ModelCore::value(const unsigned int* address, unsigned long length, bool clearChange, unsigned char* tag,
                          unsigned int* result) const {
    if (!usable(address, length)) {
        put(result, kNoField);
        return NullValue;
    }
    // For the root the level count is 0 and there are no node numbers or indices to pass, so the
    // field gets null pointers instead.
    const bool root = address[0] == 0;
    KVariant v;
    if (m_Field->getPrmFast(&v, tag, m_Name, root ? nullptr : address + 1, root ? nullptr : address + m_Depth + 1,
                            address[0], clearChange ? 1 : 0, 0) < 0) {
        put(result, kArg);
        return NullValue;
    }
    put(result, 0);
    return v;
}

// Common body of the attribute reads. It uses the function's address, length and result by name,
// may return early, and declares out in the function's own scope, so it must stand once, as a full
// statement, before out is used. The call argument names &out itself.
#define ATTRIBUTE_READ(Type, neutral, call) \
    if (!usable(address, length)) {         \
        put(result, kNoField);              \
        return neutral;                     \
    }                                       \
    Type out;                               \
    if (m_Field->call < 0) {                \
        put(result, kArg);                  \
        return neutral;                     \
    }                                       \
    put(result, 0)

unsigned int ModelCore::valueType(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(unsigned int, 0u, getPrmTypeFast(&out, m_Name, address + 1, address[0]));
    // A store type without a translation still reports success here, with the value 0.
    return valueTypeOf(out);
}
KVariant ModelCore::defaultValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(KVariant, NullValue, getPrmDefFast(&out, m_Name, nodes(address), address[0]));
    return out;
}
KVariant ModelCore::nominalValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(KVariant, NullValue, getPrmNominalFast(&out, m_Name, nodes(address), address[0]));
    return out;
}
KVariant ModelCore::minimumValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(KVariant, NullValue, getPrmMinFast(&out, m_Name, nodes(address), address[0]));
    return out;
}
KVariant ModelCore::maximumValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(KVariant, NullValue, getPrmMaxFast(&out, m_Name, nodes(address), address[0]));
    return out;
}
unsigned int ModelCore::scalingValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(unsigned int, 0u, getPrmScalingFast(&out, m_Name, nodes(address), address[0]));
    return out;
}
KVariant ModelCore::stepValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(KVariant, NullValue, getPrmStepFast(&out, m_Name, nodes(address), address[0]));
    return out;
}
unsigned int ModelCore::kind(const unsigned int* address, unsigned long length, unsigned int* result) const {
    ATTRIBUTE_READ(unsigned int, 0u, getPrmKindFast(&out, m_Name, nodes(address), address[0]));
    return out;
}

#undef ATTRIBUTE_READ

// Removes the entry but does not delete the object; that is left to the caller. The length must be
// the full address size, since the words form the lookup key, and the pointer test keeps one
// object from removing another's entry.
kerr_t ModelCore::release(const unsigned int* address, unsigned long length, IModelData* data) {
    if (address == nullptr || data == nullptr) return (kerr_t)kArg;
    auto it = m_Cache.find(Address(address, address + length));
    if (it == m_Cache.end() || it->second != data) return (kerr_t)kArg;
    m_Cache.erase(it);
    return 0;
}

// ------------------------------------------------------------ address words

unsigned int ModelCore::depthOfNumberAddress(const unsigned int* address, unsigned long length) const {
    // The 0 answered for a bad address is also the depth of the root, and there is no status to
    // tell them apart.
    if (address == nullptr || length < 2 * m_Depth + 1) return 0;
    return address[0];
}

unsigned int ModelCore::sizeOfAddressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                            unsigned int* result) const {
    if (address == nullptr || length < 2 * m_Depth + 1) {
        put(result, kInvalid);
        return 0;
    }
    // Levels count from 1. The test against m_Depth is needed besides the one against address[0],
    // because that word comes from the caller and has not been checked here.
    if (level == 0 || level > address[0] || level > m_Depth) {
        put(result, kArg);
        return 0;
    }
    unsigned int size = 0;
    if (m_Field == nullptr || m_Field->getNodeArraySizeFast(&size, m_Name, address + 1, level) < 0) {
        put(result, kNoField);
        return 0;
    }
    put(result, 0);
    return size;
}

// Changes only the caller's words: with depth 3, level 2 is word 5. The index is not compared with
// the array size, so an excessive one is noticed only when the address is used.
kerr_t ModelCore::setAddressNumber(unsigned int* address, unsigned long length, unsigned int level,
                                   unsigned int index) const {
    if (address == nullptr || length < 2 * m_Depth + 1) return (kerr_t)kInvalid;
    if (level == 0 || level > address[0] || level > m_Depth) return (kerr_t)kArg;
    address[m_Depth + level] = index;
    return 0;
}

unsigned int ModelCore::addressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                      unsigned int* result) const {
    if (address == nullptr || length < 2 * m_Depth + 1) {
        put(result, kInvalid);
        return 0;
    }
    if (level == 0 || level > address[0] || level > m_Depth) {
        put(result, kArg);
        return 0;
    }
    put(result, 0);
    return address[m_Depth + level];
}

unsigned int ModelCore::numberAddressSize(unsigned int* result) const {
    if (m_Field == nullptr) {
        put(result, kNoField);
        return 0;
    }
    put(result, 0);
    return 2 * m_Depth + 1;
}

// Compares the level count and node numbers and ignores the indices, so "Common:0" and "Common:1"
// are equal nodes. Without a length parameter, the caller must ensure that both addresses hold
// address[0] + 1 words.
bool ModelCore::isEqualNode(const unsigned int* a, const unsigned int* b) const {
    if (a == nullptr || b == nullptr || a[0] != b[0] || a[0] > m_Depth) return false;
    return memcmp(a, b, (a[0] + 1) * sizeof *a) == 0;
}

// ------------------------------------------------------------ navigation

unsigned int ModelCore::sizeOfChildNodes(const char* path, unsigned long length, unsigned int* result) {
    if (m_Field == nullptr) {
        put(result, kNoField);
        return 0;
    }
    if (path == nullptr) {
        put(result, kNull);
        return 0;
    }
    unsigned int count = 0;
    if (m_Field->getNumOfChildNodes(&count, m_Name, path, (unsigned int)strnlen(path, length)) < 0) {
        put(result, kArg);
        return 0;
    }
    put(result, 0);
    return count;
}

// The name is returned in the shared member m_ChildName. On an error the text is empty and
// nameSize is 1, since the size includes the terminator.
const char* ModelCore::childNodeName(const char* path, unsigned long length, unsigned int index,
                                     unsigned long* nameSize, unsigned int* result) {
    memset(m_ChildName, 0, sizeof m_ChildName);
    unsigned int rc = 0;
    if (length == 0)
        rc = kCapacity;
    else if (path == nullptr)
        rc = kNull;
    else if (m_Field == nullptr)
        rc = kNoField;
    else if (m_Field->getChildNodeName(m_ChildName, m_Name, path, (unsigned int)strnlen(path, length), index) < 0)
        rc = kArg;
    // Clears what a failed query may have left in the buffer, so that a partial name is not
    // returned.
    if (rc != 0) memset(m_ChildName, 0, sizeof m_ChildName);
    m_ChildName[kNameSize - 1] = '\0';
    if (nameSize != nullptr) *nameSize = strlen(m_ChildName) + 1;
    put(result, rc);
    return m_ChildName;
}

// The array size is asked by path, so the child's name is fetched first and joined to the parent:
// "/ConsoleSetup" and "Common" become "/ConsoleSetup/Common". A "/" is added only where the parent
// does not end in one.
unsigned int ModelCore::childNodeNumberSize(const char* path, unsigned long length, unsigned int index,
                                            unsigned int* result) {
    if (path == nullptr || length == 0) {
        put(result, kArg);
        return 0;
    }
    if (m_Field == nullptr) {
        put(result, kNoField);
        return 0;
    }
    std::string child(path, strnlen(path, length));
    char name[MMS::MMS_NAME_SIZE + 1] = {};
    if (m_Field->getChildNodeName(name, m_Name, child.c_str(), (unsigned int)child.size(), index) < 0) {
        put(result, kArg);
        return 0;
    }
    if (!child.empty() && child.back() != '/') child += "/";
    child += name;
    unsigned int size = 0;
    if (m_Field->getNodeArraySize(&size, m_Name, child.c_str(), (unsigned int)child.size()) < 0) {
        put(result, kArg);
        return 0;
    }
    put(result, 0);
    return size;
}

// ------------------------------------------------------------ node observers

kerr_t ModelCore::registerNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                       unsigned long length) {
    // The level count and node numbers are enough; index words may be missing and are ignored. The
    // length is tested for 0 before address[0] is read.
    if (address == nullptr || length == 0 || address[0] > m_Depth || length < address[0] + 1u) return (kerr_t)kArg;
    (void)m_NodeObservers[nodeKey(address)].observers.add(&observer, false);
    return 0;
}

kerr_t ModelCore::unregisterNodeObserver(IModelNodeObserver& observer, const unsigned int* address,
                                         unsigned long length) {
    if (address == nullptr || length == 0 || address[0] > m_Depth || length < address[0] + 1u) return (kerr_t)kArg;
    auto it = m_NodeObservers.find(nodeKey(address));
    // Removing an observer from a node nobody observes counts as success.
    if (it == m_NodeObservers.end()) return 0;
    (void)it->second.observers.remove(&observer, false);
    // During a pass over this list the entry must survive, because notifyNodeObservers() is still
    // using it; that function erases it afterwards if it ended up empty.
    if (!it->second.notifying && it->second.observers.empty()) m_NodeObservers.erase(it);
    return 0;
}

kerr_t ModelCore::notifyNodeObservers(const std::vector<unsigned int>& address, unsigned int reason) {
    if (address.empty() || address[0] > m_Depth || address.size() < address[0] + 1u) return 0;
    if (m_NodeObservers.empty()) return 0;
    // Looks up by a view of the first words, so no key vector is built for each reported change.
    // The level count is part of the key, so observers of a parent node are not found here.
    auto it = m_NodeObservers.find(Words{address.data(), address[0] + 1u});
    if (it == m_NodeObservers.end()) return 0;
    NodeKey& key = it->second;
    // An observer may cause another notification for the same node. Only the outermost call clears
    // the flag and erases an empty entry; an inner one doing so would pull the list from under the
    // outer pass.
    const bool outer = !key.notifying;
    key.notifying = true;
    key.observers.pass(
        [&](IModelNodeObserver& observer) { observer.dataChanged(*this, address.data(), address.size(), reason); });
    if (!outer) return 0;
    key.notifying = false;
    if (key.observers.empty()) m_NodeObservers.erase(it);
    return 0;
}

// Asks the field for changed parameters one by one, each search continuing from the address found
// before, until the field reports an error as the end. The zeroed first previous address has level
// count 0 and starts the search. Both buffers are local, so an observer calling notify() again
// does not disturb this loop.
kerr_t ModelCore::notify() {
    if (m_Field == nullptr) return 0;
    const unsigned int size = 2 * m_Depth + 1;
    std::vector<unsigned int> a(size, 0), b(size, 0);
    std::vector<unsigned int>* found = &a;
    std::vector<unsigned int>* previous = &b;
    for (;;) {
        unsigned int* f = found->data();
        const unsigned int* p = previous->data();
        if (m_Field->getChangedPrmAddrFast(f + 1, f + m_Depth + 1, &f[0], m_Depth, m_Name, p + 1, p + m_Depth + 1, p[0],
                                           m_ClearOnRead ? 1 : 0, m_SubscriberId) < 0)
            break;
        if (!m_Cache.empty()) {
            auto it = m_Cache.find(*found);
            // The iterator is not used after this call, as an observer may release objects and so
            // change m_Cache.
            if (it != m_Cache.end() && it->second != nullptr) (void)it->second->notify();
        }
        (void)notifyNodeObservers(*found, REASON_CHANGED);
        // The older address is cleared and becomes the next target, while the one just reported
        // becomes the starting point. Without the clearing, old words beyond a shorter address
        // would remain and the m_Cache lookup would miss.
        std::fill(previous->begin(), previous->end(), 0u);
        std::swap(found, previous);
    }
    return 0;
}

// ------------------------------------------------------------ files

kerr_t ModelCore::save(const char* path) const {
    if (path == nullptr || m_Field == nullptr) return (kerr_t)kArg;
    // A file of that name is replaced only by a complete export: a failed
    // one leaves it (or its absence) as it was.
    FILECACHE::ReplacingFileWriter writer;
    if (KLIB_FAILED(writer.begin(path))) return (kerr_t)kFile;
    unsigned int size = 0;
    // An export size of 0 counts as a failure, so an existing file is not replaced by an empty
    // one.
    if (m_Field->getExportDataSize(&size, m_Name, nullptr, 0, 0) < 0 || size == 0) return (kerr_t)kArg;
    std::vector<unsigned char> image(size, 0);
    unsigned int written = 0;
    // The field may write fewer bytes than it announced, and only those are saved. A count above
    // size is refused, since writing it out would read past the image.
    if (m_Field->exportData(image.data(), &written, size, m_Name, nullptr, 0, nullptr, 0, 0, 0, 0, 0, 1, nullptr) < 0 ||
        written > size)
        return (kerr_t)kArg;
    // This local hides the helper put() for the rest of the function.
    unsigned int put = 0;
    // The order matters: commit() is reached only after the write has succeeded with the full byte
    // count.
    if (KLIB_FAILED(writer.file().write(image.data(), written, &put)) || put != written ||
        KLIB_FAILED(writer.commit()))
        return (kerr_t)kArg;
    return 0;
}

// A file that cannot be opened gives kFile and no notification; later failures give kArg.
kerr_t ModelCore::load(const char* path) {
    if (path == nullptr || m_Field == nullptr) return (kerr_t)kArg;
    FILE* file = fopen(path, "rb");
    if (file == nullptr) return (kerr_t)kFile;
    kerr_t rc = (kerr_t)kArg;
    long length = -1;
    if (fseek(file, 0, SEEK_END) == 0) length = ftell(file);
    // The limit leaves room for the extra byte, so length + 1 still fits a signed 32-bit number. A
    // failed seek or ftell leaves length at -1 and skips the import.
    if (length >= 0 && length < 0x7FFFFFFF && fseek(file, 0, SEEK_SET) == 0) {
        // One zero byte follows the content and is counted in the size given to the import. It
        // also keeps the buffer non-empty for an empty file.
        std::vector<unsigned char> image((size_t)length + 1, 0);
        if (fread(image.data(), 1, (size_t)length, file) == (size_t)length &&
            m_Field->importData(image.data(), (unsigned int)length + 1, nullptr, 0, m_Name, nullptr, 0, nullptr, 0, 0,
                                1, 0, m_SubscriberId, nullptr) >= 0)
            rc = 0;
    }
    // The file is closed before observers run. They are notified even when the import failed, so
    // that parameters it had already changed are still reported.
    fclose(file);
    (void)notify();
    return rc;
}

}  // namespace ModelFramework
