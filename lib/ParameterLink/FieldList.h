// The fields whose parameters can trigger links: one entry per (unit,
// descriptor name), appended in order. The field name text is the caller's
// and must outlive the list; fields and name indexes are not owned.
#ifndef PARAMETERLINK_FIELDLIST_H
#define PARAMETERLINK_FIELDLIST_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
class SearchTree;
}  // namespace MMS

namespace ParameterProc {

class FieldList {
public:
    static constexpr unsigned int kNameSize = 24;

    struct Entry {
        char unit[kNameSize];  // empty: no unit
        const char* fieldName;
        MMS::IField* field;
        MMS::SearchTree* tree;
        Entry* next;
    };

    FieldList() : m_First(nullptr) {}
    ~FieldList() { clear(); }
    FieldList(const FieldList&) = delete;
    FieldList& operator=(const FieldList&) = delete;

    // 0, 5 when the unit name was cut to 23 characters; 0x80000001 for a
    // missing name, field or tree, 0x80000006 for a pair present already.
    kerr_t setup(const char* unit, const char* fieldName, MMS::IField* field, MMS::SearchTree* tree);
    void clear();

    // A unit name matches entries of that unit, no unit (null or empty)
    // entries without one.
    const Entry* search(const char* unit, const char* fieldName) const;
    MMS::IField* field(const char* unit, const char* fieldName) const;
    MMS::SearchTree* searcher(const char* unit, const char* fieldName) const;
    unsigned int itemNum() const;
    const Entry* search(unsigned int n) const;
    MMS::IField* field(unsigned int n) const;
    MMS::SearchTree* searcher(unsigned int n) const;

private:
    Entry* m_First;
};

}  // namespace ParameterProc

#endif
