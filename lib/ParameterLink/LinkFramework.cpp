/*
 * Creates the links, hangs them in the search trees of their trigger fields and runs them when
 * such a parameter is accessed. Fields are given through setup first, because prepareLink skips
 * triggers whose field is not listed. An access then goes through trigger, which finds the list of
 * links at the parameter's node and executes one command on each. The trees hold the list entries,
 * m_Links holds the links, and terminate takes both down.
 */
#include "ParameterLink/LinkFramework.h"

#include <string.h>

#include <new>

#include "MMS/SearchTree.h"
#include "klib/klib_string.h"

namespace ParameterProc {

namespace {

// Deepest address handled: trigger answers NOT_LINKED beyond it, and terminate sizes its path
// buffers by it.
constexpr unsigned int kMaxLevels = 5;
// The status by which a tree search reports that no further node follows; terminate takes it as
// the normal end of its loop.
constexpr kerr_t kEndOfWalk = (kerr_t)0x80000007;

// The list of links hung at one parameter node, in registration order.
struct LinkEntry {
    // Not owned by the entry. A link with several triggers has one entry for each, while m_Links
    // holds it once.
    LinkBase* link;
    LinkEntry* next;
};

// Deletes the entries but not the links they point to.
void freeList(LinkEntry* entry) {
    while (entry != nullptr) {
        LinkEntry* next = entry->next;
        delete entry;
        entry = next;
    }
}

}  // namespace

LinkFramework::LinkFramework() : m_Unit{}, m_Links(nullptr), m_LinkCount(0) {}

// A concrete framework's destructor has run by now, so getLinkNum is not
// asked here: the table's own size says how many links to destroy.
LinkFramework::~LinkFramework() {
    (void)terminate();
    // Comes after terminate, which finds the trees through this list. For the same reason the
    // trees must outlive the framework.
    m_Fields.clear();
}

unsigned int LinkFramework::getLinkNum() const { return 1; }

// Together with the default getLinkNum of 1 this makes prepareLink fail with KERR_MALFORMED, so a
// concrete framework has to override factory unless its link count is 0.
LinkBase* LinkFramework::factory(unsigned int) const { return nullptr; }

kerr_t LinkFramework::setup(const char* unit, const char* field, MMS::IField* store, MMS::SearchTree* tree) {
    return m_Fields.setup(unit, field, store, tree);
}

MMS::IField* LinkFramework::getField(const char* unit, const char* field) const {
    return m_Fields.field(unit, field);
}

// Maps the framework's own unit to null, the form under which fields and records without a unit
// are found. Other names come back unchanged.
const char* LinkFramework::actualUnitName(const char* unit) const {
    if (unit != nullptr && klib_strncmp(unit, m_Unit, kUnitSize - 1) == 0) return nullptr;
    return unit;
}

// Stores the unit name, then creates and registers links 0 to n - 1. While a link table exists a
// further call answers 0x80000003; terminate has to remove the table first.
kerr_t LinkFramework::prepareLink(const char* unit) {
    const unsigned int n = getLinkNum();
    memset(m_Unit, 0, sizeof m_Unit);
    if (unit != nullptr && klib_strncpy(m_Unit, unit, kUnitSize - 1) < 0) m_Unit[0] = '\0';
    if (n == 0) return 0;
    if (m_Links != nullptr) return (kerr_t)0x80000003;
    // The trailing parentheses null all slots, so terminate can delete the whole table even if
    // creation stops halfway.
    m_Links = new (std::nothrow) LinkBase*[n]();
    if (m_Links == nullptr) return KERR_MALFORMED;
    m_LinkCount = n;
    for (unsigned int i = 0; i < n; ++i) {
        LinkBase* link = factory(i);
        if (link == nullptr) return KERR_MALFORMED;
        if (regist(link) < 0) {
            delete link;
            continue;
        }
        m_Links[i] = link;
    }
    return 0;
}

// Initializes the link, since its trigger addresses come from the stores filled there, then adds
// one entry per trigger to the tree of its field. Triggers with no listed field are skipped. A
// link without triggers is accepted, and otherwise the result reflects the last trigger that set a
// status.
kerr_t LinkFramework::regist(LinkBase* link) {
    if (link == nullptr) return KERR_INVALID_ARG;
    (void)link->initialize(this);
    unsigned int count = 0;
    const kerr_t counted = link->getTriggerPrmNum(&count);
    if (counted < 0) return 0;
    if (count == 0) return counted;
    kerr_t answer = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const char *unit = nullptr, *field = nullptr, *root = nullptr;
        const unsigned int* address = nullptr;
        unsigned int levels = 0;
        (void)link->getTriggerUnitName(&unit, i);
        (void)link->getTriggerFieldName(&field, i);
        (void)link->getTriggerRootId(&root, i);
        answer = link->getTriggerAddrVector(&address, &levels, i);
        if (answer < 0) {
            address = nullptr;
            levels = 0;
        }
        if (field == nullptr) continue;
        const FieldList::Entry* entry = m_Fields.search(unit, field);
        if (entry == nullptr || entry->tree == nullptr) continue;
        LinkEntry* item = new (std::nothrow) LinkEntry{link, nullptr};
        if (item == nullptr) return KERR_MALFORMED;
        void* previous = nullptr;
        unsigned char kind = 0;
        const kerr_t rc = entry->tree->assign(&previous, &kind, item, root, address, levels);
        answer = rc;
        if (rc < 0) {
            delete item;
            continue;
        }
        // A non-null previous is the list already at this node. Joining its tail keeps
        // registration order, which is the order trigger runs the links in.
        if (previous != nullptr) {
            LinkEntry* tail = static_cast<LinkEntry*>(previous);
            while (tail->next != nullptr) tail = tail->next;
            tail->next = item;
        }
    }
    return answer;
}

// Walks each root of each listed field's tree, freeing the entry lists and unsetting their nodes,
// and deletes the links only afterwards.
kerr_t LinkFramework::terminate() {
    kerr_t answer = 0;
    for (unsigned int n = 0; n < m_Fields.itemNum(); ++n) {
        MMS::SearchTree* tree = m_Fields.searcher(n);
        if (tree == nullptr) continue;
        unsigned int roots = 0;
        if (tree->getRootNum(&roots) < 0) continue;
        for (unsigned int r = 0; r < roots; ++r) {
            char root[kUnitSize] = {};
            if (tree->getRootId(root, sizeof root, r) < 0) continue;
            // Two buffers, because each search reads the path of the last node while it writes the
            // path of the next. Their roles swap each round: 0, 1, 0 and so on.
            unsigned int paths[2][kMaxLevels] = {};
            unsigned int levels[2] = {0, 0};
            int current = 0;
            void* pointer = nullptr;
            unsigned char kind = 0;
            // A null path with 0 levels starts the walk at the first node of the root.
            kerr_t rc = tree->search(&pointer, &kind, paths[current], &levels[current], kMaxLevels, root, nullptr, 0);
            while (rc >= 0) {
                freeList(static_cast<LinkEntry*>(pointer));
                (void)tree->unset(nullptr, nullptr, root, paths[current], levels[current]);
                const int next = 1 - current;
                rc = tree->search(&pointer, &kind, paths[next], &levels[next], kMaxLevels, root, paths[current],
                                  levels[current]);
                current = next;
            }
            if (rc != kEndOfWalk && answer >= 0) answer = rc;
        }
    }
    // After a failed walk some entries may still be in a tree and point to links, so the links are
    // kept.
    if (answer < 0) return answer;
    if (m_Links != nullptr) {
        for (unsigned int i = 0; i < m_LinkCount; ++i) {
            delete m_Links[i];
            m_Links[i] = nullptr;
        }
        delete[] m_Links;
        m_Links = nullptr;
        m_LinkCount = 0;
    }
    return answer;
}

// Looks up the node and runs the command on its links. Link errors are not passed on: answers of a
// negative status, NOT_LINKED and 0 from three links give 0, and without the last one the result
// is NOT_LINKED.
kerr_t LinkFramework::trigger(IPrmCommand& command, const char* unit, const char* field, const char* root,
                              const unsigned int* address, unsigned int levels) {
    if (field == nullptr) return KERR_INVALID_ARG;
    if (levels != 0 && address == nullptr) return KERR_INVALID_ARG;
    const FieldList::Entry* entry = m_Fields.search(actualUnitName(unit), field);
    if (entry == nullptr || entry->tree == nullptr || levels > kMaxLevels) return NOT_LINKED;
    void* pointer = nullptr;
    unsigned char kind = 0;
    if (entry->tree->get(&pointer, &kind, root, address, levels) < 0 || pointer == nullptr || kind != 1)
        return NOT_LINKED;
    bool handled = false;
    // Every link runs, whatever the others answered.
    for (LinkEntry* e = static_cast<LinkEntry*>(pointer); e != nullptr; e = e->next) {
        if (e->link == nullptr) continue;
        const kerr_t rc = command.execute(e->link, e->link->actualUnitName(unit), field, root, address, levels);
        if (rc >= 0 && rc != NOT_LINKED) handled = true;
    }
    return handled ? 0 : NOT_LINKED;
}

kerr_t LinkFramework::setPrmFast(const KVariant& value, const char* unit, const char* field, const char* root,
                                 const unsigned int* address, const unsigned int* index, unsigned int levels,
                                 unsigned char option1, unsigned char option2, unsigned short option3,
                                 unsigned char option4, unsigned int id, const MMS::ISetChecker* checker) {
    // Bundles the arguments that trigger does not need itself, so that set, get and limit accesses
    // share one lookup and loop.
    SetPrmCommand command(value, index, option1, option2, option3, option4, id, checker);
    return trigger(command, unit, field, root, address, levels);
}

kerr_t LinkFramework::getPrmFast(KVariant* value, unsigned char* changed, const char* unit, const char* field,
                                 const char* root, const unsigned int* address, const unsigned int* index,
                                 unsigned int levels, unsigned char option, unsigned int id) {
    GetPrmCommand command(value, changed, index, option, id);
    return trigger(command, unit, field, root, address, levels);
}

kerr_t LinkFramework::getPrmMinFast(KVariant* value, const char* unit, const char* field, const char* root,
                                    const unsigned int* address, unsigned int levels) {
    // The flag selects the limit: false here for the minimum, true in getPrmMaxFast.
    MinMaxPrmCommand command(value, false);
    return trigger(command, unit, field, root, address, levels);
}

kerr_t LinkFramework::getPrmMaxFast(KVariant* value, const char* unit, const char* field, const char* root,
                                    const unsigned int* address, unsigned int levels) {
    MinMaxPrmCommand command(value, true);
    return trigger(command, unit, field, root, address, levels);
}

}  // namespace ParameterProc
