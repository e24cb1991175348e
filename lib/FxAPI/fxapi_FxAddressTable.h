// The effect parameter tables as the default-data service reads them: the
// name and default of parameter p of an effect type, registered with the
// parameter functions (MMSFUNC::setFxAddressTable).
#ifndef FXAPI_FXADDRESSTABLE_H
#define FXAPI_FXADDRESSTABLE_H

#include "MMSFunc/IFxAddressTable.h"

namespace FXAPI {

class FxAddressTable : public MMSFUNC::IFxAddressTable {
public:
    static FxAddressTable& getInstance();
    // Registers the table (or, with false, removes whatever is registered).
    static void install(bool on = true);

    const MMSFUNC::FxAddressInfo* getFxAddressInfo(const char* effectType, unsigned int param) override;

private:
    FxAddressTable();
};

}  // namespace FXAPI

#endif
