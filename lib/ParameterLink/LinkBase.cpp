/*
 * Turns a link's text records into numeric addresses and matches parameter accesses against them.
 * A derived link supplies the tables and address stores; initialize fills the stores through the
 * framework's fields, and search later compares an incoming access with table and store side by
 * side, both indexed by trigger number. The three Fast methods pass the trigger number found to
 * setPrm, getPrm or getMinMax. Because search reads the stores, initialize has to run first.
 */
#include "ParameterLink/LinkBase.h"

#include <string.h>

#include "MMS/IField.h"
#include "ParameterLink/LinkFramework.h"
#include "ParameterLink/ParameterLinkShared_p.h"
#include "klib/klib_string.h"

namespace ParameterProc {

namespace {

constexpr unsigned int kNameSize = 24;

}  // namespace

// The default leaves the access to the field. NOT_HANDLED is not negative, so a caller testing
// only for rc < 0 does not see it as an error.
kerr_t LinkBase::setPrm(const KVariant&, unsigned int, const unsigned int*, unsigned int, unsigned char, unsigned char,
                        unsigned short, unsigned char, unsigned int, const MMS::ISetChecker*) {
    return NOT_HANDLED;
}

kerr_t LinkBase::getPrm(KVariant*, unsigned char*, unsigned int, const unsigned int*, unsigned int, unsigned char,
                        unsigned int) {
    return NOT_HANDLED;
}

kerr_t LinkBase::getMinMax(KVariant*, bool, unsigned int) { return NOT_HANDLED; }

// Fills one address slot and one level count per record. A record without a known field or address
// text is skipped, and its slot and level count keep what they held before. When last is given, it
// ends up with the status of the last record that was converted, so it stays untouched if none
// was.
void LinkBase::convert(const LinkRecord* table, unsigned int records, unsigned int* words, unsigned int count,
                       unsigned int stride, unsigned int* levels, kerr_t* last) const {
    if (table == nullptr || words == nullptr || levels == nullptr) return;
    // Entries beyond the table have no record to convert.
    if (count > records) count = records;
    for (unsigned int i = 0; i < count; ++i) {
        const LinkRecord& r = table[i];
        MMS::IField* store = field(r.unit, r.field);
        if (store == nullptr || r.address == nullptr) continue;
        // Without a bound the size covers the text and its terminating NUL: "a/b" gives 4.
        const unsigned int size = r.option != 0 ? r.option : (unsigned int)strlen(r.address) + 1;
        const kerr_t rc =
            store->cnvStrToFastAddr(words + (size_t)i * stride, &levels[i], stride, r.root, r.address, size);
        if (last != nullptr) *last = rc;
    }
}

// Converts triggers first, then targets. The framework pointer must be set before either, since
// convert looks fields up through it. A trigger store that is unavailable or a trigger that does
// not convert leaves the result unaffected; the return value comes from the targets alone, either
// the error of targetAddressStore or the status of the last target converted, 0 if there was none.
kerr_t LinkBase::initialize(LinkFramework* framework) {
    if (framework == nullptr) return KERR_INVALID_ARG;
    m_Framework = framework;
    unsigned int *words = nullptr, *levels = nullptr, count = 0, stride = 0, records = 0;
    if (triggerAddressStore(&words, &count, &stride, &levels) >= 0 && triggerNum(&records) >= 0)
        convert(triggerTable(), records, words, count, stride, levels, nullptr);
    words = levels = nullptr;
    count = stride = 0;
    const kerr_t rc = targetAddressStore(&words, &count, &stride, &levels);
    if (rc < 0) return rc;
    // With no records convert has nothing to do, so a link that cannot count its targets still
    // initializes with 0.
    if (targetNum(&records) < 0) records = 0;
    kerr_t last = 0;
    convert(targetTable(), records, words, count, stride, levels, &last);
    return last;
}

// Answers null until initialize has set the framework.
MMS::IField* LinkBase::field(const char* unit, const char* fieldName) const {
    return m_Framework != nullptr ? m_Framework->getField(unit, fieldName) : nullptr;
}

const char* LinkBase::actualUnitName(const char* unit) const {
    return m_Framework != nullptr ? m_Framework->actualUnitName(unit) : unit;
}

kerr_t LinkBase::getTriggerPrmNum(unsigned int* count) const {
    if (count == nullptr) return KERR_INVALID_ARG;
    return triggerNum(count);
}

// Shared bounds check of the text getters: i must be below triggerNum. On failure *out is not
// written, and the getters in turn leave the caller's text pointer as it was.
kerr_t LinkBase::record(const LinkRecord** out, unsigned int i) const {
    unsigned int count = 0;
    if (out == nullptr || triggerNum(&count) < 0 || i >= count) return KERR_INVALID_ARG;
    const LinkRecord* table = triggerTable();
    if (table == nullptr) return KERR_NOT_FOUND;
    *out = &table[i];
    return 0;
}

kerr_t LinkBase::getTriggerUnitName(const char** text, unsigned int i) const {
    const LinkRecord* r = nullptr;
    if (text == nullptr) return KERR_INVALID_ARG;
    const kerr_t rc = record(&r, i);
    if (rc < 0) return rc;
    *text = r->unit;
    return 0;
}

kerr_t LinkBase::getTriggerFieldName(const char** text, unsigned int i) const {
    const LinkRecord* r = nullptr;
    if (text == nullptr) return KERR_INVALID_ARG;
    const kerr_t rc = record(&r, i);
    if (rc < 0) return rc;
    *text = r->field;
    return 0;
}

kerr_t LinkBase::getTriggerRootId(const char** text, unsigned int i) const {
    const LinkRecord* r = nullptr;
    if (text == nullptr) return KERR_INVALID_ARG;
    const kerr_t rc = record(&r, i);
    if (rc < 0) return rc;
    *text = r->root;
    return 0;
}

kerr_t LinkBase::getTriggerName(const char** text, unsigned int i, const IStringSelector& selector) const {
    const LinkRecord* r = nullptr;
    if (text == nullptr) return KERR_INVALID_ARG;
    const kerr_t rc = record(&r, i);
    if (rc < 0) return rc;
    *text = selector.select(*r);
    return 0;
}

// Points into the link's own store instead of copying, so the result lives as long as that store.
// With a stride of 5, trigger 2 starts at word 10.
kerr_t LinkBase::getTriggerAddrVector(const unsigned int** address, unsigned int* levels, unsigned int i) const {
    unsigned int triggers = 0;
    if (address == nullptr || levels == nullptr || triggerNum(&triggers) < 0 || i >= triggers) return KERR_INVALID_ARG;
    const unsigned int *words = nullptr, *counts = nullptr;
    unsigned int count = 0, stride = 0;
    const kerr_t rc = triggerAddress(&words, &count, &stride, &counts);
    if (rc < 0) return rc;
    // The store can hold fewer addresses than there are triggers. The status is then not negative
    // though neither output was written, so callers should preset both, as LinkFramework::regist
    // does.
    if (i >= count || words == nullptr || counts == nullptr) return rc;
    *address = words + (size_t)i * stride;
    *levels = counts[i];
    return 0;
}

// Tests the cheap level count first, then unit, field, root and finally the address words. On
// failure *trigger is not written.
kerr_t LinkBase::search(unsigned int* trigger, const char* unit, const char* fieldName, const char* root,
                        const unsigned int* address, unsigned int levels) const {
    // Without levels there is no address word to compare.
    if (trigger == nullptr || (address == nullptr && levels != 0)) return KERR_INVALID_ARG;
    const unsigned int *words = nullptr, *counts = nullptr;
    unsigned int count = 0, stride = 0;
    if (triggerAddress(&words, &count, &stride, &counts) < 0 || count == 0 || words == nullptr || counts == nullptr)
        return KERR_NOT_FOUND;
    unsigned int triggers = 0;
    if (triggerNum(&triggers) < 0) triggers = 0;
    const LinkRecord* table = triggerTable();
    // An address longer than one slot cannot match, and comparing it would read into the slot of
    // the next trigger.
    if (table == nullptr || levels > stride) return KERR_NOT_FOUND;
    for (unsigned int i = 0; i < count && i < triggers; ++i) {
        const LinkRecord& r = table[i];
        if (counts[i] != levels) continue;
        // A record without a unit matches only a null or empty unit; a record with one needs the
        // same name in its first 23 characters.
        if (unit != nullptr) {
            if (empty(r.unit) ? unit[0] != '\0' : klib_strncmp(r.unit, unit, kNameSize - 1) != 0) continue;
        } else if (!empty(r.unit)) {
            continue;
        }
        if (klib_strncmp(r.field, fieldName, kNameSize) != 0) continue;
        // A null root on either side matches any root.
        if (root != nullptr && r.root != nullptr && klib_strncmp(r.root, root, kNameSize) != 0) continue;
        if (levels != 0 && memcmp(words + (size_t)i * stride, address, sizeof(unsigned int) * levels) != 0) continue;
        *trigger = i;
        return 0;
    }
    return KERR_NOT_FOUND;
}

// Finds the trigger for the address and hands the access to the virtual setPrm. A failed search is
// returned as its negative status, unlike NOT_HANDLED, which means the trigger was found but
// declined. Address and index may be null only when levels is 0.
kerr_t LinkBase::setPrmFast(const KVariant& value, const char* unit, const char* fieldName, const char* root,
                            const unsigned int* address, const unsigned int* index, unsigned int levels,
                            unsigned char option1, unsigned char option2, unsigned short option3,
                            unsigned char option4, unsigned int id, const MMS::ISetChecker* checker) {
    if ((address == nullptr || index == nullptr) && levels != 0) return KERR_INVALID_ARG;
    unsigned int trigger = 0;
    const kerr_t rc = search(&trigger, unit, fieldName, root, address, levels);
    if (rc < 0) return rc;
    return setPrm(value, trigger, index, levels, option1, option2, option3, option4, id, checker);
}

kerr_t LinkBase::getPrmFast(KVariant* value, unsigned char* changed, const char* unit, const char* fieldName,
                            const char* root, const unsigned int* address, const unsigned int* index,
                            unsigned int levels, unsigned char option, unsigned int id) {
    if ((address == nullptr || index == nullptr) && levels != 0) return KERR_INVALID_ARG;
    unsigned int trigger = 0;
    const kerr_t rc = search(&trigger, unit, fieldName, root, address, levels);
    if (rc < 0) return rc;
    return getPrm(value, changed, trigger, index, levels, option, id);
}

kerr_t LinkBase::getPrmMinMaxFast(KVariant* value, bool maximum, const char* unit, const char* fieldName,
                                  const char* root, const unsigned int* address, unsigned int levels) {
    if (address == nullptr && levels != 0) return KERR_INVALID_ARG;
    unsigned int trigger = 0;
    const kerr_t rc = search(&trigger, unit, fieldName, root, address, levels);
    if (rc < 0) return rc;
    return getMinMax(value, maximum, trigger);
}

// Takes n as a buffer size including the NUL, so 24 compares up to 23 characters. Null and empty
// names count as equal, and a null a against a non-empty b gives 1.
kerr_t LinkBase::cmpUnitName(const char* a, const char* b, unsigned int n) {
    if (n == 0) return 0;
    if (a == nullptr) return !empty(b) ? 1 : 0;
    if (a[0] == '\0' && b == nullptr) return 0;
    // A single character compares nothing: equal.
    if (n == 1) return 0;
    return klib_strncmp(a, b, n - 1);
}

}  // namespace ParameterProc
