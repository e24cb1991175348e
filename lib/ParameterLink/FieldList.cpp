/*
 * Keeps a singly linked list that ties a unit and field name to a field and its search tree.
 * Entries are appended by setup and found by name or by position through the two search overloads,
 * on which the field and searcher getters rest; these answer null when nothing is found. Positions
 * follow the order of setup and hold until clear.
 */
#include "ParameterLink/FieldList.h"

#include <string.h>

#include <new>

#include "ParameterLink/ParameterLinkShared_p.h"
#include "klib/klib_string.h"

namespace ParameterProc {

namespace {

bool matches(const FieldList::Entry& e, const char* unit, const char* fieldName) {
    if (klib_strncmp(e.fieldName, fieldName, FieldList::kNameSize) != 0) return false;
    if (empty(unit)) return e.unit[0] == '\0';
    return klib_strncmp(e.unit, unit, FieldList::kNameSize) == 0;
}

}  // namespace

kerr_t FieldList::setup(const char* unit, const char* fieldName, MMS::IField* field, MMS::SearchTree* tree) {
    if (fieldName == nullptr || field == nullptr || tree == nullptr) return KERR_INVALID_ARG;
    if (search(unit, fieldName) != nullptr) return (kerr_t)0x80000006;
    Entry* entry = new (std::nothrow) Entry;
    if (entry == nullptr) return KERR_MALFORMED;
    memset(entry->unit, 0, sizeof entry->unit);
    kerr_t status = 0;
    if (unit != nullptr) {
        status = klib_strncpy(entry->unit, unit, kNameSize - 1);
        // A failed copy leaves the entry without a unit and still counts as success, while a
        // positive status from a cut name is kept for the return.
        if (status < 0) {
            entry->unit[0] = '\0';
            status = 0;
        }
    }
    entry->fieldName = fieldName;
    entry->field = field;
    entry->tree = tree;
    entry->next = nullptr;
    // Walking the address of each link, not the entry, lets an empty list and a filled one share
    // the same append.
    Entry** tail = &m_First;
    while (*tail != nullptr) tail = &(*tail)->next;
    *tail = entry;
    return status;
}

// Leaves m_First null, so the list can be filled again and a later clear from the destructor finds
// nothing to free.
void FieldList::clear() {
    while (m_First != nullptr) {
        Entry* next = m_First->next;
        delete m_First;
        m_First = next;
    }
}

const FieldList::Entry* FieldList::search(const char* unit, const char* fieldName) const {
    if (fieldName == nullptr) return nullptr;
    for (const Entry* e = m_First; e != nullptr; e = e->next)
        if (matches(*e, unit, fieldName)) return e;
    return nullptr;
}

MMS::IField* FieldList::field(const char* unit, const char* fieldName) const {
    const Entry* e = search(unit, fieldName);
    return e != nullptr ? e->field : nullptr;
}

MMS::SearchTree* FieldList::searcher(const char* unit, const char* fieldName) const {
    const Entry* e = search(unit, fieldName);
    return e != nullptr ? e->tree : nullptr;
}

unsigned int FieldList::itemNum() const {
    unsigned int n = 0;
    for (const Entry* e = m_First; e != nullptr; e = e->next) ++n;
    return n;
}

// Steps n entries on from the head: 0 gives the first one, and n equal to itemNum() or more runs
// off the end and gives null.
const FieldList::Entry* FieldList::search(unsigned int n) const {
    const Entry* e = m_First;
    while (e != nullptr && n-- > 0) e = e->next;
    return e;
}

MMS::IField* FieldList::field(unsigned int n) const {
    const Entry* e = search(n);
    return e != nullptr ? e->field : nullptr;
}

MMS::SearchTree* FieldList::searcher(unsigned int n) const {
    const Entry* e = search(n);
    return e != nullptr ? e->tree : nullptr;
}

}  // namespace ParameterProc
