// The type information of the built-in effect types as the parameter
// functions' data converters read it, registered with them
// (MMSFUNC::setFxTypeInfoTable).
#ifndef FXAPI_FXTYPEINFOTABLE_H
#define FXAPI_FXTYPEINFOTABLE_H

#include "MMSFunc/IFxTypeInfo.h"

namespace FXAPI {

class FxTypeInfoTable : public MMSFUNC::IFxTypeInfoTable {
public:
    static FxTypeInfoTable& getInstance();
    // Registers the table (or, with false, removes whatever is registered).
    static void install(bool on = true);

    const MMSFUNC::FxTypeInfo* getFxTypeInfo(const char* pluginName) override;

private:
    FxTypeInfoTable();
};

}  // namespace FXAPI

#endif
