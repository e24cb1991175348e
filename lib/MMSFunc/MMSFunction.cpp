#include "MMSFunc/MMSFunction.h"

#include <atomic>

#include "MMS/IField.h"
#include "MMSFunc/IFxTypeInfo.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "WMSG/WarningManager.h"
#include "oswrap/oswrap.h"

namespace MMSFUNC {

namespace {
std::atomic<IDefaultValueSource*> g_DefaultSource{nullptr};
std::atomic<IUserLevelFilter*> g_Filter{nullptr};
std::atomic<IUserLevelWarning*> g_Warning{nullptr};
std::atomic<IConsoleIdentity*> g_Identity{nullptr};
std::atomic<IFxAddressTable*> g_FxTable{nullptr};
std::atomic<IFxTypeInfoTable*> g_FxTypes{nullptr};
}  // namespace

IDefaultValueSource* setDefaultValueSource(IDefaultValueSource* source) {
    return g_DefaultSource.exchange(source, std::memory_order_acq_rel);
}

IUserLevelFilter* setUserLevelFilter(IUserLevelFilter* filter) {
    return g_Filter.exchange(filter, std::memory_order_acq_rel);
}

IUserLevelWarning* setUserLevelWarning(IUserLevelWarning* warning) {
    return g_Warning.exchange(warning, std::memory_order_acq_rel);
}

IConsoleIdentity* setConsoleIdentity(IConsoleIdentity* identity) {
    return g_Identity.exchange(identity, std::memory_order_acq_rel);
}

IConsoleIdentity* getConsoleIdentity() { return g_Identity.load(std::memory_order_acquire); }

IFxAddressTable* setFxAddressTable(IFxAddressTable* table) {
    return g_FxTable.exchange(table, std::memory_order_acq_rel);
}

IFxAddressTable* getFxAddressTable() { return g_FxTable.load(std::memory_order_acquire); }

IFxTypeInfoTable* setFxTypeInfoTable(IFxTypeInfoTable* table) {
    return g_FxTypes.exchange(table, std::memory_order_acq_rel);
}

IFxTypeInfoTable* getFxTypeInfoTable() { return g_FxTypes.load(std::memory_order_acquire); }

const FxTypeInfo* getFxTypeInfo(const char* pluginName) {
    IFxTypeInfoTable* table = g_FxTypes.load(std::memory_order_acquire);
    return table != nullptr && pluginName != nullptr ? table->getFxTypeInfo(pluginName) : nullptr;
}

kerr_t getMMSValueDeligate(unsigned int ope, KVariant& value, const MMSAddress& address, unsigned char* setType,
                           unsigned char clear, unsigned int subscriber) {
    MMS::IField* field = address.field();
    if (field == nullptr || address.levelNum() == 0) return MMSFUNC_E_GENERAL;
    switch (ope) {
        case MMSAddress::OPE_VALUE:
            return field->getPrmFast(&value, setType, address.root(), address.fastAddress(), address.chVector(),
                                     address.levelNum(), clear, subscriber);
        case MMSAddress::OPE_DEFAULT: {
            IDefaultValueSource* source = g_DefaultSource.load(std::memory_order_acquire);
            if (source != nullptr) return source->getDefaultValue(value, address);
            return field->getPrmDefFast(&value, address.root(), address.fastAddress(), address.chVector(),
                                        address.levelNum());
        }
        case MMSAddress::OPE_MINIMUM:
            return field->getPrmMinFast(&value, address.root(), address.fastAddress(), address.levelNum());
        case MMSAddress::OPE_MAXIMUM:
            return field->getPrmMaxFast(&value, address.root(), address.fastAddress(), address.levelNum());
        default:
            return MMSFUNC_E_GENERAL;
    }
}

bool isUserLevelPermittedCore(const MMSAddress& address, unsigned char operation) {
    IUserLevelFilter* filter = g_Filter.load(std::memory_order_acquire);
    return filter == nullptr || filter->isPermitted(address, operation);
}

kerr_t sendUserLevelWarning() {
    IUserLevelWarning* warning = g_Warning.load(std::memory_order_acquire);
    if (warning != nullptr) return warning->sendUserLevelWarning();
    return WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
}

unsigned short getLocalSubscribeId() {
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_GetTskId(&id))) return 0;
    return id;
}

}  // namespace MMSFUNC
