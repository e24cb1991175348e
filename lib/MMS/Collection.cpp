/*
 * Implements one node of a tree that holds parameters and nested collections. A child number
 * counts the parameters first and then the collections, and an address is a list of such numbers
 * walked down recursively. The tree is built by appending nodes, then placed: setMemAddrInfo and
 * getCollNodeNum give a node offsets relative to its parent, so absolute positions arise by adding
 * them up on the way down. Address conversion, tag writing, node queries and plug-in slots rest on
 * these offsets, so they need placement first. Placement in list order also yields the increasing
 * ranges that the reverse conversions search.
 */
#include "MMS/Collection.h"

#include <string.h>

#include "MMS/CollectionTagInfo.h"
#include "MMS/CollectionWrapper.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/SharedRootInfo.h"
#include "MMS/StringConverter.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(Collection)
MMS_DEFINE_ALLOCATORS(CollectionWrapper)

namespace {
// A node can be added only below a collection at most this many levels deep.
const unsigned int kMaxParentLevels = MMS_MAX_LEVELS - 1;
}  // namespace

// Reports through status, since a constructor has no result: the object exists even when the name
// is refused or arraySize lies outside 1 to 65535, so the caller must check status before using
// it. With a null status neither name nor size is checked and the name stays empty.
Collection::Collection(kerr_t* status, const char* name, unsigned int arraySize)
    : m_ArraySize(arraySize), m_ScalarIndex(0), m_ScalarCount(0) {
    memset(m_Name, 0, sizeof m_Name);
    // Offsets and sizes stay zero until the placement methods fill them in.
    m_DataInfo = m_PrmIndexInfo = m_DirtyInfo = m_ImportFlagInfo = m_TagInfo = m_PluginInfo = T_ADDR_INFO{0, 0};
    if (!status) return;
    *status = MMS_E_INTERNAL;
    if (StringConverter::nodeNameCopy(m_Name, name) < 0) return;
    if (arraySize == 0 || arraySize > 65535) return;
    *status = 0;
}

// Also runs at the end of release(), after releaseChildren has already been through the lists. It
// therefore relies on clear() leaving them empty; otherwise children would be released twice.
Collection::~Collection() { releaseChildren(nullptr); }

// Releases the children first and clears the lists afterwards, because the child pointers are read
// out of those lists. The node memory is handed down so that lists in deeper collections are
// cleared against the same memory.
void Collection::releaseChildren(SharedMemWrapper* nodeMemory) {
    for (unsigned int i = 0; i < m_Parameters.getNum(); ++i) {
        Parameter* p = parameterAt(i);
        if (p) p->release();
    }
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        Collection* c = collectionAt(i);
        if (c) c->release(nodeMemory);
    }
    m_Parameters.clear(nodeMemory);
    m_Collections.clear(nodeMemory);
}

// Frees the subtree and then the object itself, so the pointer is dead on return. The children
// must go while nodeMemory is still at hand, because the destructor can only pass null.
void Collection::release(SharedMemWrapper* nodeMemory) {
    releaseChildren(nodeMemory);
    this->~Collection();
    mmsFree(this);
}

// Unlinks the whole subtree without releasing any node: the lists are emptied, but the parameter
// and collection objects stay alive and must be held elsewhere. The recursion comes before the
// clearing, since afterwards the children could no longer be reached from here.
kerr_t Collection::releaseItems(SharedMemWrapper* nodeMemory) {
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        Collection* c = collectionAt(i);
        if (c) c->releaseItems(nodeMemory);
    }
    m_Parameters.clear(nodeMemory);
    m_Collections.clear(nodeMemory);
    return 0;
}

// ------------------------------------------------------------------ building

kerr_t Collection::duplicateNodeNameCheck(const char* name) const {
    bool isCollection;
    unsigned int index;
    // The search result is turned round: finding the name is the error. An empty name or one
    // without a terminator within MMS_NAME_SIZE bytes is not found by the search and so passes as
    // no duplicate.
    return searchedChildNode(&isCollection, &index, name, mmsStrnlen(name, MMS_NAME_SIZE)) >= 0 ? MMS_E_EXISTS : 0;
}

// Finds a direct child by name, parameters before collections. The name is bounded by length and
// needs no terminator, so a piece of a longer address text can be passed as it is. The index is
// the position within the list concerned, not the child number.
kerr_t Collection::searchedChildNode(bool* isCollection, unsigned int* index, const char* name,
                                     unsigned int length) const {
    if (!isCollection || !index || !name) return MMS_E_ARG;
    if (length == 0 || length >= MMS_NAME_SIZE) return MMS_E_NO_ITEM;
    for (unsigned int i = 0; i < m_Parameters.getNum(); ++i) {
        const char* n = parameterAt(i)->name();
        // The terminator test makes this a whole-name match: searching "Vol" with length 3 agrees
        // with the first bytes of "Volume", but n[3] is 'u', so the child is passed over.
        if (memcmp(n, name, length) == 0 && n[length] == '\0') {
            *isCollection = false;
            *index = i;
            return 0;
        }
    }
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        const char* n = collectionAt(i)->name();
        if (memcmp(n, name, length) == 0 && n[length] == '\0') {
            *isCollection = true;
            *index = i;
            return 0;
        }
    }
    return MMS_E_NO_ITEM;
}

// Splits a child number into list and position. With 3 parameters, number 2 is parameter 2 and
// number 4 is collection 1.
kerr_t Collection::searchedChildNode(bool* isCollection, unsigned int* index, unsigned int childNumber) const {
    if (!isCollection || !index) return MMS_E_ARG;
    unsigned int p = m_Parameters.getNum();
    if (childNumber < p) {
        *isCollection = false;
        *index = childNumber;
        return 0;
    }
    // childNumber is at least p here, so the subtraction cannot wrap.
    if (childNumber - p < m_Collections.getNum()) {
        *isCollection = true;
        *index = childNumber - p;
        return 0;
    }
    return MMS_E_NOT_FOUND;
}

// Walks down the first levels entries of address to the parent and appends the node there. The
// node is not released here on failure, so it remains the caller's to dispose of.
kerr_t Collection::appendChild(unsigned int* index, SharedMemWrapper* nodeMemory, void* node, bool isCollection,
                               const char* name, const unsigned int* address, unsigned int levels,
                               unsigned int level) {
    if (!index || !node) return MMS_E_ARG;
    // The new node lies one level below its parent, so its own address takes levels + 1 entries,
    // which must still fit into MMS_MAX_LEVELS.
    if (levels > kMaxParentLevels) return MMS_E_REFUSED;
    if (level < levels) {
        if (!address) return MMS_E_ARG;
        const Collection* child = childCollection(address[level]);
        if (!child) return MMS_E_NOT_FOUND;
        Collection* next = const_cast<Collection*>(child);
        return next->appendChild(index, nodeMemory, node, isCollection, name, address, levels, level + 1);
    }
    // Both lists are searched, so a parameter and a collection under the same parent cannot share
    // a name; a string address would otherwise be ambiguous.
    if (duplicateNodeNameCheck(name) < 0) return MMS_E_EXISTS;
    // The index handed back is a child number. A collection's number holds only until another
    // parameter is appended to the same parent: with 2 parameters the first collection is number
    // 2, and after a third parameter it is number 3.
    if (isCollection) {
        kerr_t rc = m_Collections.append(nodeMemory, node);
        if (rc < 0) return rc;
        *index = m_Parameters.getNum() + m_Collections.getNum() - 1;
    } else {
        kerr_t rc = m_Parameters.append(nodeMemory, node);
        if (rc < 0) return rc;
        *index = m_Parameters.getNum() - 1;
    }
    return 0;
}

kerr_t Collection::addPrm(unsigned int* index, SharedMemWrapper* nodeMemory, Parameter* parameter,
                          const unsigned int* address, unsigned int levels, unsigned int level) {
    if (!parameter) return MMS_E_ARG;
    return appendChild(index, nodeMemory, parameter, false, parameter->name(), address, levels, level);
}

kerr_t Collection::addCollection(unsigned int* index, SharedMemWrapper* nodeMemory, Collection* collection,
                                 const unsigned int* address, unsigned int levels, unsigned int level) {
    if (!collection) return MMS_E_ARG;
    return appendChild(index, nodeMemory, collection, true, collection->name(), address, levels, level);
}

// Adds directly below this collection: with zero levels the null address is not read.
kerr_t Collection::addPrm(unsigned int* index, SharedMemWrapper* nodeMemory, Parameter* parameter) {
    return addPrm(index, nodeMemory, parameter, nullptr, 0, 0);
}

kerr_t Collection::addCollection(unsigned int* index, SharedMemWrapper* nodeMemory, Collection* collection) {
    return addCollection(index, nodeMemory, collection, nullptr, 0, 0);
}

// ----------------------------------------------------------------- placement

kerr_t Collection::addChildMem(unsigned int* counter, unsigned long long amount) {
    if (!counter) return MMS_E_ARG;
    // The sum is formed in 64 bits so that passing the 32-bit limit is noticed; the counter then
    // keeps its old value.
    unsigned long long next = *counter + amount;
    if (next > 0xFFFFFFFFull) return MMS_E_ARG;
    *counter = (unsigned int)next;
    return 0;
}

kerr_t Collection::setPrmMemAddrInfo(unsigned int* data, unsigned int* dirty, unsigned int* prmIndex,
                                     unsigned int* tag, unsigned int* definitions) {
    // The bit position runs on from one parameter to the next, so neighbouring parameters can
    // share a byte.
    unsigned int bit = 0;
    for (unsigned int i = 0; i < m_Parameters.getNum(); ++i) {
        kerr_t rc = parameterAt(i)->setMemAddrInfo(data, dirty, prmIndex, tag, definitions, &bit);
        if (rc < 0) return rc;
    }
    // A started byte at the end has to be counted as well: a final bit position of 3 adds one
    // byte, while 0 or 8 adds none. The child collections therefore begin on a fresh byte.
    if (bit % 8) return addChildMem(data, 1);
    return 0;
}

// Places the child collections one behind the other, after the parameters. A child gets the
// current counters as its offsets, and its totals over all its array elements then move the
// counters on. This order gives the increasing ranges that binarySearch needs.
kerr_t Collection::setCollectionMemAddrInfo(unsigned int* data, unsigned int* dirty, unsigned int* import,
                                            unsigned int* prmIndex, unsigned int* tag, unsigned int* definitions) {
    kerr_t rc = 0;
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        unsigned int d = 0, di = 0, im = 0, pi = 0, t = 0, def = 0;
        kerr_t r = collectionAt(i)->setMemAddrInfo(&d, &di, &im, &pi, &t, &def, *data, *dirty, *import, *prmIndex,
                                                   *tag, *definitions);
        // Errors are negative, so or-ing results together keeps the sign bit of a failure, and one
        // test after the six additions is enough.
        rc |= r;
        if (r < 0) break;
        rc |= addChildMem(data, d);
        rc |= addChildMem(dirty, di);
        rc |= addChildMem(import, im);
        rc |= addChildMem(prmIndex, pi);
        rc |= addChildMem(tag, t);
        rc |= addChildMem(definitions, def);
        if (rc < 0) break;
    }
    return rc;
}

// Measures one array element and stores offset and element size for each area, while the totals
// reported to the parent cover the whole array. With an element of 10 data bytes, an array size of
// 4 and a data offset of 6, m_DataInfo becomes {6, 10} and dataTotal 40, so element 2 starts at
// 26.
kerr_t Collection::setMemAddrInfo(unsigned int* dataTotal, unsigned int* dirtyTotal, unsigned int* importTotal,
                                  unsigned int* prmIndexTotal, unsigned int* tagBytes, unsigned int* definitions,
                                  unsigned int dataOffset, unsigned int dirtyOffset, unsigned int importOffset,
                                  unsigned int prmIndexOffset, unsigned int tagOffset, unsigned int definitionNumber) {
    if (!dataTotal || !dirtyTotal || !importTotal || !prmIndexTotal || !tagBytes || !definitions) return MMS_E_ARG;
    // Bit 0 of the dirty range is the element's summary bit, flag 0 of the
    // import range its own import flag, tag bytes start behind the "COL" tag.
    unsigned int data = 0, dirty = 1, import = 1, prm = 0, tag = MMS_COLLECTION_TAG_SIZE, def = 1;
    kerr_t rc = setPrmMemAddrInfo(&data, &dirty, &prm, &tag, &def);
    if (rc < 0) return rc;
    // A failure among the children is not returned at once: the areas below are still written and
    // the error comes back at the end, so a negative result means that the stored placement must
    // not be used.
    rc = setCollectionMemAddrInfo(&data, &dirty, &import, &prm, &tag, &def);
    struct Area {
        T_ADDR_INFO* info;
        unsigned int offset;
        unsigned int counter;
        unsigned int* total;
    } areas[] = {
        {&m_DataInfo, dataOffset, data, dataTotal},
        {&m_DirtyInfo, dirtyOffset, dirty, dirtyTotal},
        {&m_ImportFlagInfo, importOffset, import, importTotal},
        {&m_PrmIndexInfo, prmIndexOffset, prm, prmIndexTotal},
    };
    for (Area& a : areas) {
        unsigned long long total = (unsigned long long)a.counter * m_ArraySize;
        // An area too large for 32 bits keeps its previous descriptor and total, and the other
        // areas are still handled.
        if (total > 0xFFFFFFFFull) {
            rc |= MMS_E_ARG;
            continue;
        }
        *a.info = T_ADDR_INFO{a.offset, a.counter};
        *a.total = (unsigned int)total;
    }
    m_TagInfo = T_ADDR_INFO{tagOffset, tag};
    *tagBytes = tag;
    // Tags and definition numbers describe the structure and not the elements, so they are not
    // multiplied by the array size. The count def includes this collection itself, which holds
    // number 0 of its own range.
    m_ScalarIndex = definitionNumber;
    m_ScalarCount = def;
    *definitions = def;
    return rc;
}

kerr_t Collection::getCollNodeNum(unsigned int* collections, unsigned int* parameters, unsigned int slot,
                                  bool assign) {
    // Counts this collection and those below it, and the parameters of them all, without regard to
    // array sizes. With assign set it also deals out plug-in slots in the order of the walk.
    unsigned int c = 1, p = m_Parameters.getNum();
    if (assign) m_PluginInfo = T_ADDR_INFO{slot, 1};
    // Slot 0 of a collection's block is its own, so the first child starts at 1. If that child has
    // one collection below it, it takes 2 slots and the next child gets relative slot 3.
    unsigned int relative = 1;
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        unsigned int cc = 0, cp = 0;
        collectionAt(i)->getCollNodeNum(&cc, &cp, relative, assign);
        c += cc;
        p += cp;
        relative += cc;
    }
    if (collections) *collections = c;
    if (parameters) *parameters = p;
    return 0;
}

// Counts the collection itself, so one without child collections has depth 1.
unsigned int Collection::getDepth() const {
    unsigned int deepest = 0;
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        unsigned int d = collectionAt(i)->getDepth();
        if (d > deepest) deepest = d;
    }
    return 1 + deepest;
}

kerr_t Collection::setCollectionTagInfo(unsigned char* position) const {
    // The tag states the bytes of the parameters' tags and of the nested collections separately.
    // The second figure is what remains of m_TagInfo.size after the own tag and the parameters, so
    // placement must have run; with a size of zero the subtraction would wrap.
    unsigned int prmBytes = MMS_PARAMETER_TAG_SIZE * m_Parameters.getNum();
    return CollectionTagInfo::appendCollectionTag(position, m_Name, prmBytes,
                                                  m_TagInfo.size - prmBytes - MMS_COLLECTION_TAG_SIZE,
                                                  m_DataInfo.offset, m_DataInfo.size, m_ArraySize);
}

// Writes the tags of the whole subtree. The position is the start of the parent's block, to which
// the own offset is relative; at depth 0 it is already this collection's block, so the offset is
// left out.
kerr_t Collection::setImportTags(unsigned char* position, unsigned int depth) const {
    if (!position) return MMS_E_INTERNAL;
    unsigned char* block = depth > 0 ? position + m_TagInfo.offset : position;
    kerr_t rc = setCollectionTagInfo(block);
    if (rc < 0) return rc;
    for (unsigned int i = 0; i < m_Parameters.getNum(); ++i) {
        rc = parameterAt(i)->setImportTags(block);
        if (rc < 0) return rc;
    }
    for (unsigned int i = 0; i < m_Collections.getNum(); ++i) {
        rc = collectionAt(i)->setImportTags(block, depth + 1);
        if (rc < 0) return rc;
    }
    return 0;
}

// ----------------------------------------------------------------- addresses

kerr_t Collection::stringAddressReader(bool* isCollection, unsigned int* index, const char** rest,
                                       unsigned int* restLength, const char* text, unsigned int length) const {
    if (!isCollection || !index || !rest || !restLength) return MMS_E_ARG;
    // Takes the first name off an address text, looks it up among the direct children and returns
    // the text behind it. The consumed count is kept apart from the name's length, because the two
    // can differ by what separates the names.
    unsigned int nameLength = 0, consumed = 0;
    kerr_t rc = StringConverter::getAddressFirstNameSize(&nameLength, &consumed, text, length);
    if (rc < 0) return rc;
    if (searchedChildNode(isCollection, index, text, nameLength) < 0) return MMS_E_NOT_FOUND;
    *rest = text + consumed;
    *restLength = length - consumed;
    return 0;
}

// Appends to the levels already counted in levelCount, so the caller must set it beforehand, to 0
// for a fresh address. After a failure the levels converted up to that point remain counted and
// written.
kerr_t Collection::cnvStrToFastAddr(unsigned int* nodeIndices, unsigned int* levelCount, unsigned int capacity,
                                    const char* text, unsigned int length) const {
    if (!levelCount) return MMS_E_ARG;
    const Collection* at = this;
    for (;;) {
        // Empty text adds nothing and succeeds: it names the collection the conversion has
        // reached, at the start this collection itself.
        if (length == 0) return 0;
        unsigned int n = *levelCount;
        if (capacity < n + 1) return MMS_E_ARG;
        if (!text) return MMS_E_ARG;
        bool isCollection = false;
        unsigned int index = 0;
        const char* rest = nullptr;
        unsigned int restLength = 0;
        kerr_t rc = at->stringAddressReader(&isCollection, &index, &rest, &restLength, text, length);
        if (rc < 0) return MMS_E_NOT_FOUND;
        if (!nodeIndices) return MMS_E_ARG;
        if (!isCollection) {
            nodeIndices[n] = index;
            *levelCount = n + 1;
            return 0;  // text after a parameter's name is ignored
        }
        // Collections are numbered behind the parameters: with 3 parameters, collection 1 is
        // written as child number 4.
        nodeIndices[n] = at->m_Parameters.getNum() + index;
        *levelCount = n + 1;
        at = at->collectionAt(index);
        text = rest;
        length = restLength;
    }
}

// Writes the names along the address, one per level. The starting collection's own name appears
// only when leading is set. If a child number is unknown, the names of the levels above it have
// already been handed to text.
kerr_t Collection::cnvFastToStrAddr(char* text, unsigned int size, const unsigned int* address, unsigned int levels,
                                    unsigned int level, bool leading) const {
    if (!text) return MMS_E_ARG;
    kerr_t rc = 0;
    if (level > 0) rc = StringConverter::appendStringAddress(text, size, m_Name, false);
    else if (leading) rc = StringConverter::appendStringAddress(text, size, m_Name, true);
    if (rc < 0) return rc;
    if (!address || level >= levels) return 0;
    unsigned int child = address[level];
    if (const Parameter* p = childParameter(child)) {
        T_FAST_ADDRESS a = {address, nullptr, levels};
        return p->cnvFastToStrAddr(text, size, a, level + 1);
    }
    const Collection* c = childCollection(child);
    if (!c) return MMS_E_NOT_FOUND;
    return c->cnvFastToStrAddr(text, size, address, levels, level + 1, leading);
}

// Follows the same walk as cnvFastToStrAddr, and the two must stay in step so that the size fits
// the text. The levels all work on the same length variable, so its value at the call matters.
kerr_t Collection::getStrAddrSize(unsigned int* length, const unsigned int* address, unsigned int levels,
                                  unsigned int level, bool leading) const {
    if (!length) return MMS_E_ARG;
    if (level > 0) StringConverter::getAddressSize(length, m_Name, false);
    else if (leading) StringConverter::getAddressSize(length, m_Name, true);
    if (!address || level >= levels) return 0;
    unsigned int child = address[level];
    if (const Parameter* p = childParameter(child)) {
        // A parameter has no children, so levels left over behind it make the address invalid.
        if (level + 1 != levels) return MMS_E_NOT_FOUND;
        return p->getStrAddrSize(length, false);
    }
    const Collection* c = childCollection(child);
    if (!c) return MMS_E_NOT_FOUND;
    return c->getStrAddrSize(length, address, levels, level + 1, leading);
}

// Adds up the relative definition numbers on the way down. The starting collection counts as 0, so
// its own number is skipped: a child with number 4 holding a collection with number 3 gives 7 for
// the latter. Array indices play no part.
kerr_t Collection::cnvFastToScalarAddr(unsigned int* number, unsigned int sum, const unsigned int* address,
                                       unsigned int levels, unsigned int level) const {
    if (!number) return MMS_E_ARG;
    if (level > 0) sum += m_ScalarIndex;
    if (level >= levels) {
        // A collection has a definition number too, so that every node the
        // reverse conversion can name converts back.
        *number = sum;
        return 0;
    }
    if (!address) return MMS_E_NOT_FOUND;
    unsigned int child = address[level];
    if (const Parameter* p = childParameter(child)) {
        T_FAST_ADDRESS a = {address, nullptr, levels};
        return p->cnvFastToScalarAddr(number, sum, a, level + 1);
    }
    const Collection* c = childCollection(child);
    if (!c) return MMS_E_NOT_FOUND;
    return c->cnvFastToScalarAddr(number, sum, address, levels, level + 1);
}

// With m_ScalarIndex 4 and m_ScalarCount 3, the number 3 answers 1, 6 answers 0 and 7 answers 2.
// Testing for below first keeps the subtraction from wrapping.
int Collection::isScalarRange(unsigned int n) const {
    if (n < m_ScalarIndex) return 1;
    return n - m_ScalarIndex < m_ScalarCount ? 0 : 2;
}

// The range covers all array elements, hence the 64-bit product. A collection without parameter
// indices has a span of 0 and answers 2 even at its own offset, which sends the search on to the
// next child, whose range may begin at that same offset.
int Collection::isPrmIndexRange(unsigned int n) const {
    if (n < m_PrmIndexInfo.offset) return 1;
    unsigned long long span = (unsigned long long)m_ArraySize * m_PrmIndexInfo.size;
    return n - m_PrmIndexInfo.offset < span ? 0 : 2;
}

// Binary search over a child list whose ranges increase; the range test
// answers 1 when n lies below a child, 0 inside it, 2 above it.
template <typename Node, typename Range>
static kerr_t binarySearch(unsigned int* found, unsigned int count, Node node, Range range, unsigned int n) {
    // Must come first, because count - 1 would wrap for an empty list.
    if (count == 0) return MMS_E_NO_ITEM;
    unsigned int low = 0, high = count - 1;
    while (low <= high) {
        unsigned int middle = low + (high - low) / 2;
        int where = range(node(middle), n);
        if (where == 0) {
            *found = middle;
            return 0;
        }
        if (where == 1) {
            // Stops before middle - 1 wraps to the largest unsigned value, which would keep the
            // loop running far outside the list.
            if (middle == 0) break;
            high = middle - 1;
        } else {
            low = middle + 1;
        }
    }
    return MMS_E_NO_ITEM;
}

// The child number of the child collection whose range holds n.
template <typename Range>
static kerr_t findChildCollection(const Collection& parent, unsigned int* childNumber, unsigned int n, Range range) {
    // The search yields a position in the collection list; adding the parameter count turns it
    // into a child number as used in addresses.
    unsigned int i = 0;
    kerr_t rc = binarySearch(
        &i, parent.collectionCount(), [&parent](unsigned int k) { return parent.collectionAt(k); }, range, n);
    if (rc < 0) return rc;
    *childNumber = parent.parameterCount() + i;
    return 0;
}

kerr_t Collection::findScalarAddr(unsigned int* childNumber, unsigned int n) const {
    return findChildCollection(*this, childNumber, n,
                               [](const Collection* c, unsigned int v) { return c->isScalarRange(v); });
}

// The reverse of cnvFastToScalarAddr: it takes the own number off and passes the rest down. With a
// child at 4 and a collection at 3 inside it, number 7 becomes 3 in the child and 0 in the inner
// one, which ends the walk with two levels.
kerr_t Collection::cnvScalarToFastAddr(unsigned int* nodeIndices, unsigned int* levelOut, unsigned int capacity,
                                       unsigned int number, unsigned int level) const {
    if (!levelOut) return MMS_E_ARG;
    // Cannot wrap in the recursion, because findScalarAddr has confirmed that number lies within
    // this collection's range.
    if (level > 0) number -= m_ScalarIndex;
    // Number 0 is the collection itself. This comes before the capacity test, since no further
    // index has to be stored.
    if (number == 0) {
        *levelOut = level;
        return 0;
    }
    if (capacity < level + 1 || !nodeIndices) return MMS_E_ARG;
    // Parameters are numbered before the collections, so the first collection's number divides the
    // two groups and decides which list is searched.
    if (m_Collections.getNum() > 0 && number >= collectionAt(0)->scalarIndex()) {
        unsigned int child = 0;
        kerr_t rc = findScalarAddr(&child, number);
        if (rc < 0) return rc;
        nodeIndices[level] = child;
        return childCollection(child)->cnvScalarToFastAddr(nodeIndices, levelOut, capacity, number, level + 1);
    }
    unsigned int i = 0;
    kerr_t rc = binarySearch(
        &i, m_Parameters.getNum(), [this](unsigned int k) { return parameterAt(k); },
        [](const Parameter* p, unsigned int v) { return p->isScalarRange(v); }, number);
    if (rc < 0) return rc;
    nodeIndices[level] = i;
    return parameterAt(i)->cnvScalarToFastAddr(levelOut, level + 1);
}

kerr_t Collection::findPrmIndex(unsigned int* childNumber, unsigned int n) const {
    return findChildCollection(*this, childNumber, n,
                               [](const Collection* c, unsigned int v) { return c->isPrmIndexRange(v); });
}

// Splits a parameter index into array element and remainder, level by level. With offset 6, 4
// indices per element and an array size of 3, number 15 becomes 9, which is element 2 with
// remainder 1; the remainder is then looked up among the children.
kerr_t Collection::cnvPrmIndexToFastAddr(unsigned int* nodeIndices, unsigned int* arrayIndices, unsigned int* levelOut,
                                         unsigned int capacity, unsigned int number, unsigned int level) const {
    if (capacity < level + 1 || !nodeIndices || !arrayIndices || !levelOut) return MMS_E_ARG;
    unsigned int perElement = m_PrmIndexInfo.size;
    // Guards the division below; a collection without parameter indices cannot contain the number.
    if (perElement == 0) return MMS_E_NO_ITEM;
    if (level > 0) {
        if (number < m_PrmIndexInfo.offset) return MMS_E_NO_ITEM;
        number -= m_PrmIndexInfo.offset;
    }
    unsigned int e = number / perElement;
    if (level > 0) {
        if (e >= m_ArraySize) return MMS_E_NO_ITEM;
        // The element belongs to the node that the level above stored in nodeIndices[level - 1],
        // so both arrays describe a node at the same position.
        arrayIndices[level - 1] = e;
    } else if (e != 0) {
        // The starting collection is treated as a single element, so there is no array index to
        // store and a number beyond that element is invalid.
        return MMS_E_NO_ITEM;
    }
    number %= perElement;
    if (m_Collections.getNum() > 0 && number >= collectionAt(0)->prmIndexInfo().offset) {
        unsigned int child = 0;
        kerr_t rc = findPrmIndex(&child, number);
        if (rc < 0) return rc;
        nodeIndices[level] = child;
        return childCollection(child)->cnvPrmIndexToFastAddr(nodeIndices, arrayIndices, levelOut, capacity, number,
                                                             level + 1);
    }
    unsigned int i = 0;
    kerr_t rc = binarySearch(
        &i, m_Parameters.getNum(), [this](unsigned int k) { return parameterAt(k); },
        [](const Parameter* p, unsigned int v) { return p->isPrmIndexRange(v); }, number);
    if (rc < 0) return rc;
    nodeIndices[level] = i;
    // Whatever the parameter reports as an error is returned as MMS_E_NO_ITEM.
    return parameterAt(i)->cnvPrmIndexToFastAddr(arrayIndices, levelOut, capacity, number, level + 1) < 0
               ? MMS_E_NO_ITEM
               : 0;
}

// -------------------------------------------------------------- node answers

kerr_t Collection::findNode(const Collection** collection, const Parameter** parameter, const unsigned int* address,
                            unsigned int levels, unsigned int level) const {
    *collection = nullptr;
    *parameter = nullptr;
    // Resolves an address to one node. On success exactly one of the two results is set, and on
    // failure both are null. When no levels remain the answer is this collection, and the address
    // may then be null.
    const Collection* at = this;
    for (unsigned int k = level; k < levels; ++k) {
        if (!address) return MMS_E_INTERNAL;
        unsigned int child = address[k];
        if (const Parameter* p = at->childParameter(child)) {
            if (k + 1 != levels) return MMS_E_NOT_FOUND;
            *parameter = p;
            return 0;
        }
        at = at->childCollection(child);
        if (!at) return MMS_E_NOT_FOUND;
    }
    *collection = at;
    return 0;
}

// Forms the rest of a query method: it resolves the node and evaluates just the expression for the
// kind found. It relies on the method's parameters being called address, levels and level, and the
// expressions passed in use the c and p it declares. As it returns on each path, nothing may
// follow it.
#define MMS_NODE_QUERY(call_collection, call_parameter)              \
    const Collection* c = nullptr;                                    \
    const Parameter* p = nullptr;                                     \
    kerr_t rc = findNode(&c, &p, address, levels, level);             \
    if (rc < 0) return rc;                                            \
    if (p) return call_parameter;                                     \
    return call_collection;

kerr_t Collection::getNodeNameFast(char* out, const unsigned int* address, unsigned int levels,
                                   unsigned int level) const {
    MMS_NODE_QUERY(c->getNodeName(out), p->getNodeName(out))
}

kerr_t Collection::getNodeName(char* out) const {
    if (!out) return MMS_E_ARG;
    // Copies the whole name array, so out must have room for all of it even when the name is
    // short.
    memcpy(out, m_Name, sizeof m_Name);
    return 0;
}

// Here the address names the parent and childNumber the child below it. A parameter as parent is
// an argument error, since it has no children.
kerr_t Collection::getChildNodeName(char* out, const unsigned int* address, unsigned int levels, unsigned int level,
                                    unsigned int childNumber) const {
    if (!out) return MMS_E_ARG;
    const Collection* c = nullptr;
    const Parameter* p = nullptr;
    kerr_t rc = findNode(&c, &p, address, levels, level);
    if (rc < 0) return rc;
    if (p) return MMS_E_ARG;
    if (const Parameter* cp = c->childParameter(childNumber)) return cp->getNodeName(out);
    const Collection* cc = c->childCollection(childNumber);
    if (!cc) return MMS_E_NOT_FOUND;
    return cc->getNodeName(out);
}

// Counts the direct children of a collection, not the whole subtree.
kerr_t Collection::getNumOfChildNodes(unsigned int* out, const unsigned int* address, unsigned int levels,
                                      unsigned int level) const {
    if (!out) return MMS_E_ARG;
    MMS_NODE_QUERY((*out = c->parameterCount() + c->collectionCount(), (kerr_t)0), p->getNumOfChildNodes(out))
}

kerr_t Collection::getNodeArraySize(unsigned int* out, const unsigned int* address, unsigned int levels,
                                    unsigned int level) const {
    if (!out) return MMS_E_ARG;
    // The starting collection answers 1 whatever its own array size, in line with
    // cnvPrmIndexToFastAddr, which also takes it as a single element.
    MMS_NODE_QUERY((*out = (c == this && level == 0) ? 1 : c->arraySize(), (kerr_t)0), p->getNodeArraySize(out))
}

kerr_t Collection::getNodeCategory(unsigned char* out, const unsigned int* address, unsigned int levels,
                                   unsigned int level) const {
    if (!out) return MMS_E_ARG;
    MMS_NODE_QUERY((*out = 0, (kerr_t)0), p->getNodeCategory(out))
}

// For a collection this is the count within one array element, with the nested collections and
// their arrays included.
kerr_t Collection::getNodePrmNum(unsigned int* out, const unsigned int* address, unsigned int levels,
                                 unsigned int level) const {
    if (!out) return MMS_E_ARG;
    MMS_NODE_QUERY((*out = c->prmIndexInfo().size, (kerr_t)0), p->getNodePrmNum(out))
}

// Also per array element. The summary bit is included, so even an empty collection answers 1 after
// placement.
kerr_t Collection::getNodeDirtyBitNum(unsigned int* out, const unsigned int* address, unsigned int levels,
                                      unsigned int level) const {
    if (!out) return MMS_E_ARG;
    MMS_NODE_QUERY((*out = c->dirtyInfo().size, (kerr_t)0), p->getNodeDirtyBitNum(out))
}

// For a collection this is the size of one array element, not of the whole array.
kerr_t Collection::getNodeDataSize(unsigned int* out, const unsigned int* address, unsigned int levels,
                                   unsigned int level) const {
    if (!out) return MMS_E_ARG;
    MMS_NODE_QUERY((*out = c->dataInfo().size, (kerr_t)0), p->getNodeDataSize(out))
}

// This query and the getPrm methods after it have a meaning only for parameters, so an address
// that ends at a collection gives MMS_E_NOT_FOUND. The cast to void just keeps the unused c from
// raising a warning.
kerr_t Collection::getPrmType(unsigned int* out, const unsigned int* address, unsigned int levels,
                              unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmType(out))
}
kerr_t Collection::getPrmMin(KVariant* out, const unsigned int* address, unsigned int levels,
                             unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmMin(out))
}
kerr_t Collection::getPrmMax(KVariant* out, const unsigned int* address, unsigned int levels,
                             unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmMax(out))
}
kerr_t Collection::getPrmStep(KVariant* out, const unsigned int* address, unsigned int levels,
                              unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmStep(out))
}
kerr_t Collection::getPrmScaling(unsigned int* out, const unsigned int* address, unsigned int levels,
                                 unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmScaling(out))
}
kerr_t Collection::getPrmKind(unsigned int* out, const unsigned int* address, unsigned int levels,
                              unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmKind(out))
}
kerr_t Collection::getPrmUnitSize(unsigned int* out, const unsigned int* address, unsigned int levels,
                                  unsigned int level) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmUnitSize(out))
}
// This and the next three queries also hand the string pool to the parameter, as the tree is not
// given a pool of its own.
kerr_t Collection::getPrmDef(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level,
                             const unsigned char* stringPool) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmDef(out, stringPool))
}
kerr_t Collection::getPrmNominal(KVariant* out, const unsigned int* address, unsigned int levels, unsigned int level,
                                 const unsigned char* stringPool) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmNominal(out, stringPool))
}
kerr_t Collection::getPrmUnit(char* out, const unsigned int* address, unsigned int levels, unsigned int level,
                              const unsigned char* stringPool) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmUnit(out, stringPool))
}
kerr_t Collection::getPrmAttrib(T_PRM_ATTRIB* out, const unsigned int* address, unsigned int levels,
                                unsigned int level, const unsigned char* stringPool) const {
    MMS_NODE_QUERY(((void)c, MMS_E_NOT_FOUND), p->getPrmAttrib(out, stringPool))
}

#undef MMS_NODE_QUERY

kerr_t Collection::shareRoot(sharedRootInfo* info) const {
    if (!info) return MMS_E_ARG;
    info->valueArea = nullptr;
    info->setTypeArea = nullptr;
    info->subscriberList = nullptr;
    info->tagInfoSize = m_TagInfo.size;
    info->tagDigest = nullptr;  // a subtree's tags are not the root's
    // The sizes are those of one array element, because a shared root stands for a single element.
    // The two flag sizes below are derived from flag counts by mmsLinkDirtyMemorySize.
    info->valueAreaSize = m_DataInfo.size;
    info->setTypeSize = m_DirtyInfo.size;
    info->changeFlagSize = mmsLinkDirtyMemorySize(m_DirtyInfo.size);
    info->importFlagSize = mmsLinkDirtyMemorySize(m_ImportFlagInfo.size);
    return 0;
}

// Moves info down the address one level at a time, so that the node reached becomes its top node.
// The info changes along the way, and after a failure further down it already points part of the
// way.
kerr_t Collection::shareRoot(sharedRootInfo* info, const T_FAST_ADDRESS& address, unsigned int level) const {
    if (!info) return MMS_E_ARG;
    // An empty address at the start leaves info as it is, since the root is already described by
    // it.
    if (level >= address.level) return level == 0 ? 0 : shareRoot(info);
    if (!address.addrVector || !address.chVector) return MMS_E_INTERNAL;
    const Collection* child = childCollection(address.addrVector[level]);
    if (!child) return MMS_E_NOT_FOUND;
    unsigned int e = address.chVector[level];
    if (e >= child->m_ArraySize) return MMS_E_ARG;
    info->topNode = const_cast<Collection*>(child);
    // Tags and plug-in slots exist once per collection and not per element, so only the offset is
    // added. Being relative to the parent, the offsets add up over the levels; an absent area
    // stays null.
    if (info->tagInfo) info->tagInfo += child->m_TagInfo.offset;
    if (info->pluginSlots) info->pluginSlots += child->m_PluginInfo.offset;
    info->valueArea = advance(info->valueArea, child->m_DataInfo, e);
    info->setTypeArea = advance(info->setTypeArea, child->m_DirtyInfo, e);
    return child->shareRoot(info, address, level + 1);
}

// ------------------------------------------------------------- plug-in slots

kerr_t Collection::appendPlugin(ILinkPlugin* plugin, ProcessOption* slot, const unsigned char* stringPool) {
    if (!slot) return MMS_E_INTERNAL;
    if (!plugin) return MMS_E_ARG;
    // A slot holds one plug-in at a time; the present one must be removed before another can be
    // attached.
    if (slot->plugin) return MMS_E_EXISTS;
    CollectionWrapper* wrapper = new (std::nothrow) CollectionWrapper(this, stringPool);
    if (!wrapper) return MMS_E_NOMEM;
    kerr_t rc = plugin->attached(wrapper);
    // The slot is filled only after the plug-in has accepted. One that refuses must not keep the
    // wrapper, which is deleted here.
    if (rc < 0) {
        delete wrapper;
        // The top bit is masked off and only the rest is compared: 0x80000004 leaves 4 and becomes
        // MMS_E_ARG, while 0x80000001 leaves 1 and becomes MMS_E_EXISTS, as do all other failures.
        return ((uint32_t)rc & 0x7FFFFFFFu) == 4 ? MMS_E_ARG : MMS_E_EXISTS;
    }
    slot->plugin = plugin;
    return rc;
}

kerr_t Collection::pluginSlot(const Collection** node, ProcessOption** slot, const unsigned int* address,
                              unsigned int levels, unsigned int level, ProcessOption* slots) const {
    if (!slots) return MMS_E_INTERNAL;
    // The slots pointer is the parent's block, except at level 0, where it is already this
    // collection's. Passing own down adds up the relative numbers: offset 3 and then offset 1 lead
    // to slot 4 of the starting block.
    ProcessOption* own = level > 0 ? slots + m_PluginInfo.offset : slots;
    if (level >= levels) {
        *node = this;
        *slot = own;
        return 0;
    }
    if (!address) return MMS_E_INTERNAL;
    const Collection* child = childCollection(address[level]);
    if (!child) return MMS_E_NOT_FOUND;
    return child->pluginSlot(node, slot, address, levels, level + 1, own);
}

kerr_t Collection::appendPlugin(ILinkPlugin* plugin, const unsigned int* address, unsigned int levels,
                                unsigned int level, ProcessOption* slots, const unsigned char* stringPool) {
    const Collection* node = nullptr;
    ProcessOption* slot = nullptr;
    kerr_t rc = pluginSlot(&node, &slot, address, levels, level, slots);
    if (rc < 0) return rc;
    return const_cast<Collection*>(node)->appendPlugin(plugin, slot, stringPool);
}

// Detaches the plug-in and empties the slot, even when detached() reports an error. The plug-in
// object itself is not deleted, and an already empty slot counts as success.
kerr_t Collection::removePlugin(ProcessOption* slot) {
    if (!slot) return MMS_E_INTERNAL;
    if (!slot->plugin) return 0;
    ILinkPlugin* plugin = slot->plugin;
    // The wrapper has to be fetched and deleted before detached(), because a plug-in based on
    // BasedPlugin forgets it there and the pointer would be lost. In turn, detached() must not use
    // the wrapper any more.
    delete plugin->getCollWrapper();
    kerr_t rc = plugin->detached();
    slot->plugin = nullptr;
    return rc;
}

kerr_t Collection::removePlugin(const unsigned int* address, unsigned int levels, unsigned int level,
                                ProcessOption* slots) {
    const Collection* node = nullptr;
    ProcessOption* slot = nullptr;
    kerr_t rc = pluginSlot(&node, &slot, address, levels, level, slots);
    if (rc < 0) return rc;
    return const_cast<Collection*>(node)->removePlugin(slot);
}

// An empty slot is no error: the result is 0 and out receives null.
kerr_t Collection::getPlugin(ILinkPlugin** out, const unsigned int* address, unsigned int levels, unsigned int level,
                             ProcessOption* slots) const {
    if (!out) return MMS_E_ARG;
    const Collection* node = nullptr;
    ProcessOption* slot = nullptr;
    kerr_t rc = pluginSlot(&node, &slot, address, levels, level, slots);
    if (rc < 0) return rc;
    *out = slot->plugin;
    return 0;
}

// Works out where the data, writer marks, dirty bits and parameter indices of one element begin,
// starting from the bases in the context. Any output may be null when it is not wanted.
kerr_t Collection::getOffsetPlugin(unsigned char** data, unsigned char** writerMarks, unsigned int* dirtyBase,
                                   unsigned int* prmIndexBase, unsigned int element,
                                   const MMS_PLUGIN_STRUCT* context) const {
    if (!context) return MMS_E_ARG;
    unsigned char* d = context->dataBase;
    unsigned char* m = context->writerMarkBase;
    unsigned int db = context->dirtyBase;
    unsigned int pb = context->prmIndexBase;
    // Below the root the bases belong to the enclosing element, so this collection's offset and
    // element have to be applied. At level 0 they already are its own, and only element 0 exists.
    if (context->level != 0) {
        if (element >= m_ArraySize) return MMS_E_ARG;
        d = advance(d, m_DataInfo, element);
        // The writer marks follow the layout of the dirty range, so the same descriptor moves
        // both.
        m = advance(m, m_DirtyInfo, element);
        db = advance(db, m_DirtyInfo, element);
        pb = advance(pb, m_PrmIndexInfo, element);
    } else if (element != 0) {
        return MMS_E_NOT_FOUND;
    }
    if (data) *data = d;
    if (writerMarks) *writerMarks = m;
    if (dirtyBase) *dirtyBase = db;
    if (prmIndexBase) *prmIndexBase = pb;
    return 0;
}

}  // namespace MMS
