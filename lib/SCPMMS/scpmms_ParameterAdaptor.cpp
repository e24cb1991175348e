#include "SCPMMS/scpmms_ParameterAdaptor.h"

#include <string.h>

#include "SCP/ScpText.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"

namespace SCPMMS {

namespace {

constexpr int32_t kAdaptorFail = (int32_t)0x80000000;
constexpr int32_t kAdaptorRefused = (int32_t)0x80000004;
constexpr kerr_t kStoreChanged = 0x200;
constexpr uint32_t kAdaptorMaxLevels = 5;
constexpr uint32_t kAdaptorTextChars = 32;

bool addressComplete(const MMSAddrInfo& a) {
    return a.fastAddress != nullptr && a.indexVector != nullptr && a.levels != 0;
}

bool isTextValue(const KVariant& v) {
    bool ok = false;
    (void)v.toString(&ok);
    return ok;
}

int32_t writeAndReport(DeviceControl::IFacade* facade, const MMSAddrInfo& a, uint8_t factor, const KVariant& v) {
    const kerr_t r = facade->setPrmFast(v, nullptr, a.fastAddress, a.indexVector, a.levels, factor, 1, 0, 0, nullptr);
    if (r < 0) return kAdaptorFail;
    return (r & kStoreChanged) ? 1 : 0;
}

}  // namespace

thread_local FacadeCollection* ParameterAdaptor::s_Collection = nullptr;
const AddressItem ParameterAdaptor::ADDRESS_NULL = {0xFFFFFFFFu, 0, nullptr};

uint32_t scpmms_toAscii(char* out, uint32_t capacity, const SCP::ScpString& text) {
    if (out == nullptr || capacity == 0) return 0;
    uint32_t n = 0;
    for (uint32_t i = 0; i < text.size() && n + 1 < capacity; ++i) {
        const unsigned int c = text[i].get();
        out[n++] = c < 0x80 ? (char)c : ' ';
    }
    out[n] = '\0';
    return n;
}

bool ParameterAdaptor::isValid(const uint32_t* /*fastAddress*/, const uint32_t* indexVector, uint32_t levels) {
    return levels != 0 && indexVector != nullptr;
}

int32_t ParameterAdaptor::getChangedPrmChFast(DeviceControl::IFacade* facade, uint8_t& factor, uint32_t* index,
                                              uint32_t* levels, uint32_t maxLevels, const uint32_t* fastAddress,
                                              const uint32_t* startIndex, uint32_t levelCount, uint8_t flag) {
    if (facade == nullptr || index == nullptr || levels == nullptr || fastAddress == nullptr) return kAdaptorFail;
    const kerr_t r =
        facade->getChangedPrmChFast(index, levels, maxLevels, nullptr, fastAddress, startIndex, levelCount, flag);
    if (r < 0) return r;
    KVariant value;
    unsigned char mark = 0;
    if (facade->getPrmFast(&value, &mark, nullptr, fastAddress, index, *levels, 0) >= 0) factor = mark;
    return r;
}

int32_t ParameterAdaptor::getChangedPrmChFast(DeviceControl::IFacade* facade, uint8_t& factor,
                                              std::vector<MMSChVecInfo>& changedChannels, const uint32_t* fastAddress,
                                              const uint32_t* startIndex, uint32_t levelCount, uint8_t flag) {
    MMSChVecInfo info{};
    const int32_t r = getChangedPrmChFast(facade, factor, info.index, &info.levels, kAdaptorMaxLevels, fastAddress,
                                          startIndex, levelCount, flag);
    if (r < 0) return r;
    if (info.levels == 0 || info.levels > kAdaptorMaxLevels) memset(info.index, 0, sizeof info.index);
    if (changedChannels.capacity() == 0) changedChannels.reserve(1);
    changedChannels.push_back(info);
    return r;
}

bool ParameterAdaptor::isValidNodeArraySize(DeviceControl::IFacade* facade, uint32_t index,
                                            const uint32_t* fastAddress, uint32_t level) {
    if (facade == nullptr || fastAddress == nullptr) return false;
    unsigned int size = 0;
    if (facade->getNodeArraySizeFast(&size, nullptr, fastAddress, level) < 0) return false;
    return index < size;
}

int32_t ParameterAdaptor::setValue(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                                   const Expression::IExpression* expression,
                                   const Expression::PrmAttribute& attribute, const KVariant& value) {
    if (facade == nullptr) return kAdaptorFail;
    if (expression == nullptr) return writeAndReport(facade, address, factor, value);
    if (isTextValue(value)) {
        char text[kAdaptorTextChars + 1] = {};
        uint32_t length = 0;
        if (expression->toText(text, length, sizeof text, value, attribute, Expression::TEXT_SHORT) < 0)
            return kAdaptorRefused;
        return writeAndReport(facade, address, factor, KVariant(text, kAdaptorTextChars));
    }
    KVariant rounded;
    const kerr_t r = expression->rounding(rounded, value, attribute, Expression::FINENESS_FINE);
    if (r < 0 && (r & 0xFFFF) != 5) return kAdaptorRefused;
    const int32_t w = writeAndReport(facade, address, factor, rounded);
    if (w != 0) return w;
    return rounded == value ? 0 : 1;
}

int32_t ParameterAdaptor::setRatio(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                                   const Expression::IExpression* expression,
                                   const Expression::PrmAttribute& attribute, uint32_t ratio, uint32_t resolution) {
    if (facade == nullptr || !addressComplete(address) || expression == nullptr) return kAdaptorFail;
    KVariant value;
    if (expression->fromRatio(value, ratio, resolution, attribute) < 0) return kAdaptorFail;
    return writeAndReport(facade, address, factor, value);
}

int32_t ParameterAdaptor::incDec(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                                 const Expression::IExpression* expression, const Expression::PrmAttribute& attribute,
                                 int32_t steps, uint32_t fineness, uint32_t option) {
    if (facade == nullptr || !addressComplete(address) || expression == nullptr || fineness > 2) return kAdaptorFail;
    KVariant current;
    if (getValue(current, facade, address) < 0) return kAdaptorFail;
    KVariant next;
    if (expression->incDec(next, current, attribute, steps, option, fineness) < 0) return kAdaptorFail;
    return writeAndReport(facade, address, factor, next);
}

int32_t ParameterAdaptor::setText(DeviceControl::IFacade* facade, const MMSAddrInfo& address, uint8_t factor,
                                  const Expression::IExpression* expression,
                                  const Expression::PrmAttribute& attribute, const SCP::ScpString& text) {
    if (facade == nullptr || !addressComplete(address) || expression == nullptr) return kAdaptorFail;
    if (text.empty() || text.size() > kAdaptorTextChars - 1) return kAdaptorFail;
    char ascii[kAdaptorTextChars + 1];
    const uint32_t n = scpmms_toAscii(ascii, sizeof ascii, text);
    KVariant parsed;
    if (expression->fromText(parsed, ascii, n + 1, attribute) < 0) return kAdaptorRefused;
    // A number parsed from the text is stored as the number: the store
    // refuses a text for a numeric parameter.
    return writeAndReport(facade, address, factor, parsed);
}

int32_t ParameterAdaptor::getValue(KVariant& value, DeviceControl::IFacade* facade, const MMSAddrInfo& address) {
    if (facade == nullptr || !addressComplete(address)) return kAdaptorFail;
    unsigned char mark = 0;
    if (facade->getPrmFast(&value, &mark, nullptr, address.fastAddress, address.indexVector, address.levels, 0) < 0)
        return kAdaptorFail;
    return 0;
}

int32_t ParameterAdaptor::getValue(KVariant& value, DeviceControl::IFacade* facade, const MMSAddrInfo& address,
                                   const Expression::IExpression* /*expression*/,
                                   const Expression::PrmAttribute& /*attribute*/) {
    return getValue(value, facade, address);
}

int32_t ParameterAdaptor::getRatio(uint32_t& ratio, uint32_t resolution, DeviceControl::IFacade* facade,
                                   const MMSAddrInfo& address, const Expression::IExpression* expression,
                                   const Expression::PrmAttribute& attribute) {
    if (facade == nullptr || !addressComplete(address) || expression == nullptr) return kAdaptorFail;
    KVariant value;
    if (getValue(value, facade, address) < 0) return kAdaptorFail;
    if (expression->toRatio(ratio, resolution, value, attribute) < 0) return kAdaptorFail;
    return 0;
}

int32_t ParameterAdaptor::getText(SCP::ScpString& text, DeviceControl::IFacade* facade, const MMSAddrInfo& address,
                                  const Expression::IExpression* expression,
                                  const Expression::PrmAttribute& attribute) {
    if (facade == nullptr || !addressComplete(address) || expression == nullptr) return kAdaptorFail;
    KVariant value;
    if (getValue(value, facade, address) < 0) return kAdaptorFail;
    text.clear();
    bool isText = false;
    const char* stored = value.toString(&isText);
    if (isText && (stored == nullptr || stored[0] == '\0')) return 0;
    char shown[kAdaptorTextChars + 1] = {};
    uint32_t length = 0;
    if (expression->toText(shown, length, sizeof shown, value, attribute, Expression::TEXT_LONG) < 0) return 0;
    (void)SCP::scpTextFromUtf8(text, shown, length);
    return 0;
}

const AddressItem& ParameterAdaptor::getAddressItem(uint32_t key, const AddressItem* items, uint32_t count) {
    if (items == nullptr) return ADDRESS_NULL;
    for (uint32_t i = 0; i < count; ++i)
        if (items[i].key == key) return items[i];
    return ADDRESS_NULL;
}

bool ParameterAdaptor::findAddressPair(FacadeCollection* collection, std::pair<uint32_t, T_FAST_ADDR_CACHE>& pair,
                                       const AddressItem* items, uint32_t count, uint32_t key) {
    pair.first = 0xFFFFFFFFu;
    pair.second.levels = 0;
    if (collection == nullptr || items == nullptr) return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (items[i].key != key || items[i].path == nullptr) continue;
        DeviceControl::IFacade* facade = collection->getFacade(items[i].facadeIndex);
        if (facade == nullptr) continue;
        T_FAST_ADDR_CACHE cache{};
        const kerr_t r = facade->cnvStrToFastAddr(cache.fastAddress, &cache.levels, kAdaptorMaxLevels, nullptr,
                                                  items[i].path, (unsigned int)strnlen(items[i].path, 120));
        if (r < 0) {
            K_LOG("[E] findAddressPair: [%08X] [%d] addr : [%s].", (unsigned)r, (int)i, items[i].path);
            continue;
        }
        pair.first = key;
        pair.second = cache;
        return true;
    }
    return false;
}

bool ParameterAdaptor::findAddressPair(std::pair<uint32_t, T_FAST_ADDR_CACHE>& pair, const AddressItem* items,
                                       uint32_t count, uint32_t key) const {
    if (s_Collection == nullptr) {
        pair.first = 0xFFFFFFFFu;
        pair.second.levels = 0;
        return false;
    }
    return findAddressPair(s_Collection, pair, items, count, key);
}

bool ParameterAdaptor::findAddressPair(std::pair<uint32_t, T_FAST_ADDR_CACHE>& pair, const AddressItem* items,
                                       uint32_t count, const uint32_t* fastAddress, uint32_t levels) const {
    if (s_Collection == nullptr || items == nullptr || count == 0 || fastAddress == nullptr || levels == 0)
        return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (items[i].path == nullptr) continue;
        DeviceControl::IFacade* facade = s_Collection->getFacade(items[i].facadeIndex);
        if (facade == nullptr) continue;
        T_FAST_ADDR_CACHE cache{};
        const kerr_t r = facade->cnvStrToFastAddr(cache.fastAddress, &cache.levels, kAdaptorMaxLevels, nullptr,
                                                  items[i].path, (unsigned int)strnlen(items[i].path, 120));
        if (r < 0) {
            K_LOG("[E] findAddressPair: [%08X] [%d] addr : [%s].", (unsigned)r, (int)i, items[i].path);
            continue;
        }
        const uint32_t n = levels < kAdaptorMaxLevels ? levels : kAdaptorMaxLevels;
        if (memcmp(cache.fastAddress, fastAddress, n * sizeof(uint32_t)) != 0) continue;
        pair.first = items[i].key;
        pair.second = cache;
        return true;
    }
    return false;
}

}  // namespace SCPMMS
