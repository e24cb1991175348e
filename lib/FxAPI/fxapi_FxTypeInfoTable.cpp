/*
 * Converts the parameter tables once into the record layout of the MMSFUNC interface and serves
 * them by plug-in name. Creating the singleton in getInstance triggers the conversion, install
 * registers or removes it, and later lookups only read.
 */
#include "FxAPI/fxapi_FxTypeInfoTable.h"

#include <vector>

#include "FxAPI/fxapi_FxParamInfo.h"

namespace FXAPI {

namespace {

// One converted record set per type, built once and never changed.
struct Types {
    std::vector<MMSFUNC::FxParamTypeInfo> params[kFxTypeCount];
    MMSFUNC::FxTypeInfo types[kFxTypeCount];

    Types() {
        for (uint32_t t = 0; t < kFxTypeCount; ++t) {
            const FxTypeInfo* type = FXAPI::getFxTypeInfo(t);
            for (uint32_t p = 0; p < type->parameterCount; ++p) {
                const FxAddressInfo& a = type->parameters[p];
                params[t].push_back({a.id, a.name, a.minimum, a.maximum, a.defaultValue, a.kind});
            }
            // The pointer is taken after the inner loop has finished, because push_back may move
            // the vector's storage and leave an earlier data() pointer dangling.
            types[t] = {type->name, params[t].data(), (unsigned int)params[t].size()};
        }
    }
};

const Types& types() {
    static const Types t;
    return t;
}

}  // namespace

FxTypeInfoTable::FxTypeInfoTable() { (void)types(); }

FxTypeInfoTable& FxTypeInfoTable::getInstance() {
    static FxTypeInfoTable table;
    return table;
}

void FxTypeInfoTable::install(bool on) { (void)MMSFUNC::setFxTypeInfoTable(on ? &getInstance() : nullptr); }

const MMSFUNC::FxTypeInfo* FxTypeInfoTable::getFxTypeInfo(const char* pluginName) {
    const uint32_t t = getFxTypeIndex(pluginName);
    return t == kFxNone ? nullptr : &types().types[t];
}

}  // namespace FXAPI
