// The parameter link framework as a field facade sees it: it gets the first
// chance at value reads and writes and at minimum and maximum queries of
// linked parameters.
//
// Each operation answers 4 when no link handled the access, another
// non-negative value when a link handled it, a negative value on error (the
// facade then goes to the field). unit is the facade's unit name, field the
// descriptor name of the accessed root, address one node number per level (at
// most 5), index one array index per level; the options, id and checker are
// the facade's, passed on unchanged.
#ifndef PARAMETERPROC_ILINKFRAMEWORK_H
#define PARAMETERPROC_ILINKFRAMEWORK_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMS {
class ISetChecker;
}

namespace ParameterProc {

class ILinkFramework {
public:
    static constexpr kerr_t NOT_LINKED = 4;

    virtual ~ILinkFramework() {}
    virtual kerr_t setPrmFast(const KVariant& value, const char* unit, const char* field, const char* root,
                              const unsigned int* address, const unsigned int* index, unsigned int levels,
                              unsigned char option1, unsigned char option2, unsigned short option3,
                              unsigned char option4, unsigned int id, const MMS::ISetChecker* checker) = 0;
    virtual kerr_t getPrmFast(KVariant* value, unsigned char* changed, const char* unit, const char* field,
                              const char* root, const unsigned int* address, const unsigned int* index,
                              unsigned int levels, unsigned char option, unsigned int id) = 0;
    virtual kerr_t getPrmMinFast(KVariant* value, const char* unit, const char* field, const char* root,
                                 const unsigned int* address, unsigned int levels) = 0;
    virtual kerr_t getPrmMaxFast(KVariant* value, const char* unit, const char* field, const char* root,
                                 const unsigned int* address, unsigned int levels) = 0;
};

}  // namespace ParameterProc

#endif
