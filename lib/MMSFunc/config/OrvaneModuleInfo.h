// A module of the mixer, as channel libraries, recall-safe and user-level
// filters and the copy buffer name it: a module type (0 to 22, each with its
// tag) and an index. Type 0 with index 0 is the empty module. Converts to and
// from a channel identity, taken as its packed word.
#ifndef MMSFUNC_CONFIG_ORVANEMODULEINFO_H
#define MMSFUNC_CONFIG_ORVANEMODULEINFO_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace MMSFUNC {

class OrvaneModuleInfo {
public:
    static constexpr unsigned int TYPE_NUM = 23;

    struct TypeTag {
        unsigned int type;
        const char* tag;
    };
    static const TypeTag m_TypeTag[TYPE_NUM];

    OrvaneModuleInfo() : m_Type(0), m_Id(0) {}
    // An invalid pair gives the empty module.
    OrvaneModuleInfo(unsigned int type, unsigned int index);
    explicit OrvaneModuleInfo(uint32_t chInfo) : m_Type(0), m_Id(0) { (void)setChInfo(chInfo); }
    OrvaneModuleInfo& operator=(uint32_t chInfo) {
        (void)setChInfo(chInfo);
        return *this;
    }

    kerr_t clear();
    // Type 0 stores the empty module; an invalid pair fails with 0x80000000
    // and changes nothing.
    kerr_t set(unsigned int type, unsigned int index);

    // Index limits from the channel and port counts of the current product;
    // type 0 and types from 23 up are never valid.
    static bool isValid(unsigned int type, unsigned int index);
    bool isValid() const { return isValid(m_Type, m_Id); }

    unsigned int getType() const { return m_Type; }
    unsigned int getId() const { return m_Id; }

    // Null (and a debug break) for a type from 23 up or a table row out of
    // place.
    static const char* getTypeTag(unsigned int type);
    const char* getTypeTag() const { return getTypeTag(m_Type); }

    bool operator==(const OrvaneModuleInfo& other) const { return m_Type == other.m_Type && m_Id == other.m_Id; }
    bool operator!=(const OrvaneModuleInfo& other) const { return !(*this == other); }

    // From a channel identity word: the module is emptied first; an invalid
    // identity or a negative id leaves it empty (0); a category without a
    // module type gives 0x80000000.
    kerr_t setChInfo(uint32_t chInfo);
    // The identity word of the module (category 0 for types without one).
    uint32_t getChInfo() const;

private:
    unsigned int m_Type;
    unsigned int m_Id;
};

}  // namespace MMSFUNC

#endif
