// The registry of parameter fields by name, as the address layer sees it.
//
// The device-control side registers its broker here once the fields are
// built; the field collection fetches its fields through it. The broker
// counts references: every field it gives out is handed back with
// releaseField.
#ifndef MMSFUNC_FIELDBROKER_H
#define MMSFUNC_FIELDBROKER_H

#include "klib/klib_status.h"

namespace MMS {
class IField;
}

namespace MMSFUNC {

class IFieldBroker {
public:
    virtual ~IFieldBroker() {}
    // The registered field of that name with one more reference, or null
    // (not registered, not ready); a status.
    virtual kerr_t getField(MMS::IField*& field, const char* name) = 0;
    // Gives one reference back and stores in `field` what the caller may
    // still use: null once the broker holds no further reference to it.
    virtual kerr_t releaseField(MMS::IField*& field, const char* name) = 0;
};

// The registered broker, or null. Registered at start-up before other threads
// ask, and removed (null) only after they are done.
IFieldBroker* getFieldBroker();
// Returns the previous broker.
IFieldBroker* setFieldBroker(IFieldBroker* broker);

}  // namespace MMSFUNC

#endif
