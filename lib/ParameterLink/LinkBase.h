// One parameter link: the parameters that trigger it (accesses to them are
// handed to it) and the parameters it reads or writes, each given as a text
// address of a field of a unit; the framework converts them into node
// numbers once (initialize) and dispatches accesses to the link's setPrm,
// getPrm and getMinMax, which answer 4 when they leave the access to the
// field.
#ifndef PARAMETERLINK_LINKBASE_H
#define PARAMETERLINK_LINKBASE_H

#include <stdint.h>

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
class ISetChecker;
}  // namespace MMS

namespace ParameterProc {

class LinkFramework;

// One trigger or target parameter.
struct LinkRecord {
    const char* unit;     // null or empty: the framework's own unit
    const char* field;    // descriptor name of the field
    const char* root;     // null: any root
    const char* address;  // "/"-separated store address
    uint32_t option;      // size bound of the address text for its conversion; 0: the whole text
};

class LinkBase {
public:
    static constexpr kerr_t NOT_HANDLED = 4;

    // Picks one text of a trigger record.
    class IStringSelector {
    public:
        virtual const char* select(const LinkRecord& record) const = 0;

    protected:
        ~IStringSelector() {}
    };

    LinkBase() : m_Framework(nullptr) {}
    virtual ~LinkBase() {}
    LinkBase(const LinkBase&) = delete;
    LinkBase& operator=(const LinkBase&) = delete;

    virtual kerr_t triggerNum(unsigned int* count) const = 0;
    virtual kerr_t targetNum(unsigned int* count) const = 0;
    virtual const LinkRecord* triggerTable() const = 0;
    virtual const LinkRecord* targetTable() const = 0;
    // An address store: count addresses of stride words each (address i from
    // word i × stride) and the level count of each.
    virtual kerr_t triggerAddress(const unsigned int** words, unsigned int* count, unsigned int* stride,
                                  const unsigned int** levels) const = 0;
    virtual kerr_t targetAddress(const unsigned int** words, unsigned int* count, unsigned int* stride,
                                 const unsigned int** levels) const = 0;
    virtual kerr_t triggerAddressStore(unsigned int** words, unsigned int* count, unsigned int* stride,
                                       unsigned int** levels) = 0;
    virtual kerr_t targetAddressStore(unsigned int** words, unsigned int* count, unsigned int* stride,
                                      unsigned int** levels) = 0;
    virtual kerr_t setPrm(const KVariant& value, unsigned int trigger, const unsigned int* index, unsigned int levels,
                          unsigned char option1, unsigned char option2, unsigned short option3, unsigned char option4,
                          unsigned int id, const MMS::ISetChecker* checker);
    virtual kerr_t getPrm(KVariant* value, unsigned char* changed, unsigned int trigger, const unsigned int* index,
                          unsigned int levels, unsigned char option, unsigned int id);
    virtual kerr_t getMinMax(KVariant* value, bool maximum, unsigned int trigger);

    // Converts the string addresses into the address stores.
    kerr_t initialize(LinkFramework* framework);
    LinkFramework* framework() const { return m_Framework; }
    MMS::IField* field(const char* unit, const char* field) const;
    const char* actualUnitName(const char* unit) const;

    kerr_t getTriggerPrmNum(unsigned int* count) const;
    kerr_t getTriggerUnitName(const char** text, unsigned int i) const;
    kerr_t getTriggerFieldName(const char** text, unsigned int i) const;
    kerr_t getTriggerRootId(const char** text, unsigned int i) const;
    kerr_t getTriggerName(const char** text, unsigned int i, const IStringSelector& selector) const;
    kerr_t getTriggerAddrVector(const unsigned int** address, unsigned int* levels, unsigned int i) const;
    // The first trigger with that unit, field, root and address.
    kerr_t search(unsigned int* trigger, const char* unit, const char* field, const char* root,
                  const unsigned int* address, unsigned int levels) const;

    kerr_t setPrmFast(const KVariant& value, const char* unit, const char* field, const char* root,
                      const unsigned int* address, const unsigned int* index, unsigned int levels,
                      unsigned char option1, unsigned char option2, unsigned short option3, unsigned char option4,
                      unsigned int id, const MMS::ISetChecker* checker);
    kerr_t getPrmFast(KVariant* value, unsigned char* changed, const char* unit, const char* field, const char* root,
                      const unsigned int* address, const unsigned int* index, unsigned int levels,
                      unsigned char option, unsigned int id);
    kerr_t getPrmMinMaxFast(KVariant* value, bool maximum, const char* unit, const char* field, const char* root,
                            const unsigned int* address, unsigned int levels);

    // 0 equal, 1 a greater, 2 a smaller; n 0 compares nothing (equal).
    static kerr_t cmpUnitName(const char* a, const char* b, unsigned int n);

private:
    kerr_t record(const LinkRecord** out, unsigned int i) const;
    void convert(const LinkRecord* table, unsigned int records, unsigned int* words, unsigned int count,
                 unsigned int stride, unsigned int* levels, kerr_t* last) const;

    LinkFramework* m_Framework;
};

}  // namespace ParameterProc

#endif
