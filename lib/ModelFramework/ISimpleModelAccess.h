// A fixed, numbered list of parameters served to a SimpleModelCore (the
// effect model access is the one in use). Statuses are 0 or negative.
#ifndef MODELFRAMEWORK_ISIMPLEMODELACCESS_H
#define MODELFRAMEWORK_ISIMPLEMODELACCESS_H

#include "klib/KVariant.h"
#include "klib/klib_status.h"

namespace ModelFramework {

class ISimpleModelAccessCallback {
public:
    // Parameter number changed; called in the GUI thread.
    virtual kerr_t onSimpleModelDataChanged(unsigned int number) = 0;

protected:
    ~ISimpleModelAccessCallback() {}
};

class ISimpleModelAccess {
public:
    virtual kerr_t setCallback(ISimpleModelAccessCallback* callback) = 0;
    virtual const char* modelName() const = 0;
    // Negative when the text names no parameter.
    virtual kerr_t convertAddress(unsigned int& number, const char* text) const = 0;
    virtual unsigned int addressNum() const = 0;
    virtual const char* address(unsigned int number) const = 0;
    virtual unsigned int type(unsigned int number) const = 0;
    virtual kerr_t minimumValue(unsigned int number, KVariant& value) const = 0;
    virtual kerr_t maximumValue(unsigned int number, KVariant& value) const = 0;
    virtual kerr_t defaultValue(unsigned int number, KVariant& value) const = 0;
    virtual kerr_t nominalValue(unsigned int number, KVariant& value) const = 0;
    virtual kerr_t scaleValue(unsigned int number, unsigned int& scaling) const = 0;
    virtual kerr_t stepValue(unsigned int number, KVariant& value) const = 0;
    virtual const char* unitString(unsigned int number) const = 0;
    virtual kerr_t kind(unsigned int number, unsigned int& kind) const = 0;
    // fromModel: true when the model core writes.
    virtual kerr_t setValue(unsigned int number, const KVariant& value, unsigned char tag, bool fromModel) = 0;
    virtual kerr_t value(unsigned int number, KVariant& value, unsigned char* tag) const = 0;
    virtual ~ISimpleModelAccess() {}
};

}  // namespace ModelFramework

#endif
