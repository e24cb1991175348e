/*
 * Flattens the parameter tables of all effect types into one list of names and defaults, and finds
 * a record by effect type name and parameter number. The list is built once and never changed, so
 * the pointers handed out stay valid until the program ends. Switching the table on registers the
 * single instance with the parameter functions, which then look records up through it.
 */
#include "FxAPI/fxapi_FxAddressTable.h"

#include <vector>

#include "FxAPI/fxapi_FxParamInfo.h"
#include "MMSFunc/MMSFunction.h"

namespace FXAPI {

namespace {

// One record per parameter of every type, in type order, built once.
struct Records {
    std::vector<MMSFUNC::FxAddressInfo> all;
    // Start of each type's run in all. The extra last entry holds the total, so first[t + 1] -
    // first[t] is the parameter count for the last type too: counts of 3 and 5 give 0, 3, 8.
    uint32_t first[kFxTypeCount + 1] = {};

    Records() {
        for (uint32_t t = 0; t < kFxTypeCount; ++t) {
            first[t] = (uint32_t)all.size();
            const FxTypeInfo* type = getFxTypeInfo(t);
            for (uint32_t p = 0; p < type->parameterCount; ++p)
                all.push_back({type->parameters[p].name, KVariant((int)type->parameters[p].defaultValue)});
        }
        first[kFxTypeCount] = (uint32_t)all.size();
    }
};

const Records& records() {
    static const Records r;
    return r;
}

}  // namespace

// Building the records here also means they are complete before the table is, so at exit they are
// destroyed after it.
FxAddressTable::FxAddressTable() { (void)records(); }

FxAddressTable& FxAddressTable::getInstance() {
    static FxAddressTable table;
    return table;
}

void FxAddressTable::install(bool on) { (void)MMSFUNC::setFxAddressTable(on ? &getInstance() : nullptr); }

const MMSFUNC::FxAddressInfo* FxAddressTable::getFxAddressInfo(const char* effectType, unsigned int param) {
    const uint32_t t = getFxTypeIndex(effectType);
    if (t == kFxNone) return nullptr;
    const Records& r = records();
    // Without this check a number past the type's run would return a record of the next type.
    if (param >= r.first[t + 1] - r.first[t]) return nullptr;
    return &r.all[r.first[t] + param];
}

}  // namespace FXAPI
