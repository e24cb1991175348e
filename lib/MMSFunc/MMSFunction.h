// The parameter-function services that every address read and write goes
// through: value access (the default-data service answers defaults), the
// user-level permission and its warning, and the subscriber id of the
// calling task.
//
// The services above this module plug in through the small interfaces below:
// the default-data service registers its default source, the user-level
// facade the current user's filter and its warning. Without them an address
// reads the field's own default, every write is permitted, and a refused
// write raises "WMID_PERMISSION_DENIED" through the warning manager.
#ifndef MMSFUNC_MMSFUNCTION_H
#define MMSFUNC_MMSFUNCTION_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace MMSFUNC {

class MMSAddress;
class IConsoleIdentity;
class IFxAddressTable;

// Answers the default of one parameter element: a registered special default
// for the address, else the field's own default.
class IDefaultValueSource {
public:
    virtual ~IDefaultValueSource() {}
    virtual kerr_t getDefaultValue(KVariant& value, const MMSAddress& address) = 0;
};

class FieldCollection;

// The current user's parameter filter (UserLevelFilter.h holds the family's).
class IUserLevelFilter {
public:
    virtual ~IUserLevelFilter() {}
    // 0, or 0x80000000 (the base: a filter that needs no set-up refuses one).
    virtual kerr_t initialize(FieldCollection& fields) {
        (void)fields;
        return (kerr_t)0x80000000;
    }
    // Rebuilds the restrictions for the current user; 0 (the base has none).
    virtual kerr_t refresh() { return 0; }
    // Whether the current user may write the parameter with that operation
    // (the write's set type).
    virtual bool isPermitted(const MMSAddress& address, unsigned char operation) = 0;
    // The same by root name, fast address, indices and level count (the
    // parameter model's form); the base permits everything.
    virtual bool isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices,
                             unsigned int levels, unsigned char operation) {
        (void)root, (void)fast, (void)indices, (void)levels, (void)operation;
        return true;
    }
};

// Raises the permission warning of the current user level.
class IUserLevelWarning {
public:
    virtual ~IUserLevelWarning() {}
    virtual kerr_t sendUserLevelWarning() = 0;
};

// Each setter returns the previous object. The objects are not owned; they
// stay alive while registered.
IDefaultValueSource* setDefaultValueSource(IDefaultValueSource* source);
IUserLevelFilter* setUserLevelFilter(IUserLevelFilter* filter);
IUserLevelWarning* setUserLevelWarning(IUserLevelWarning* warning);
// The console identity (IConsoleIdentity.h) and the effect parameter table
// (IFxAddressTable.h), registered the same way; the getters answer null
// while none is registered.
IConsoleIdentity* setConsoleIdentity(IConsoleIdentity* identity);
IConsoleIdentity* getConsoleIdentity();
IFxAddressTable* setFxAddressTable(IFxAddressTable* table);
IFxAddressTable* getFxAddressTable();

// ope 0 (value): the field's getPrmFast with the address's root, fast address,
// indices and level count and the three read arguments; 1 (default): the
// default source, else the field's default of the element; 2 and 3: the
// field's minimum and maximum. Any other ope, or an address without field or
// levels, fails with 0x80000000; otherwise the callee's status.
kerr_t getMMSValueDeligate(unsigned int ope, KVariant& value, const MMSAddress& address, unsigned char* setType,
                           unsigned char clear, unsigned int subscriber);

// True without a registered filter, otherwise the filter's answer.
bool isUserLevelPermittedCore(const MMSAddress& address, unsigned char operation);

// The registered warning's status, or that of raising "WMID_PERMISSION_DENIED".
kerr_t sendUserLevelWarning();

// The calling task's OS-wrapper task id (a thread that is no task has its
// own pseudo id); 0 when it cannot be had.
unsigned short getLocalSubscribeId();

}  // namespace MMSFUNC

#endif
