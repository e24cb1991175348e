/*
 * Joins two sources into one numbered parameter list: live slot data from the collection, and
 * names, ranges and defaults from the converter's table. After initialize, changeFxId fetches the
 * handles, brings the table in line with the plug-in name, writes defaults if asked and only then
 * starts observing. From then on changes arrive in dataChanged, which either switches the table or
 * passes the parameter number to the callback. The handles are held until release, the next
 * changeFxId or destruction.
 */
#include "FxAPI/fxapi_FxModelAccess.h"

#include <stdio.h>
#include <string.h>

#include "klib/klib_cfg.h"
#include "FxAPI/fxapi_Shared_p.h"

namespace FXAPI {

namespace {

constexpr unsigned int kLibraryNameChars = 24;

// In each of these pairs, entry 0 addresses a rack slot and entry 1 an insert slot.
const char* const kPluginName[2] = {"/FX/FX:%d/Param:0/PluginName:0", "/FX/InsFX:%d/Param:0/PluginName:0"};
const char* const kBankValue[2] = {"/FX/FX:%d/Param:0/Bank:0/Value:%d", "/FX/InsFX:%d/Param:0/Bank:0/Value:%d"};
const char* const kLibraryName[2] = {"/FX/FX:%d/Param:0/LibraryName:0", "/FX/InsFX:%d/Param:0/LibraryName:0"};

kerr_t put(KVariant& out, int32_t value) {
    out = KVariant((int)value);
    return 0;
}

}  // namespace

FxModelAccess::FxModelAccess() : m_Collection(nullptr), m_Callback(nullptr), m_PluginName(nullptr), m_Values{} {}

// Unregisters from all held data, which would otherwise still refer to a destroyed observer.
FxModelAccess::~FxModelAccess() { (void)release(); }

// Since the callback is cleared here, setCallback has to come afterwards. Handles from an earlier
// changeFxId are not given up by this call.
kerr_t FxModelAccess::initialize(ModelFramework::IModelDataCollection* collection) {
    m_Collection = collection;
    m_Callback = nullptr;
    return 0;
}

// A negative index means the format has only the slot number to fill in. The caller owns the
// returned handle and must release it. m_Collection is used unchecked, as changeFxId has already
// tested it.
ModelFramework::IModelData* FxModelAccess::fetch(const char* format, unsigned int slot, int index) {
    char address[kAddressSize];
    // The formats are the constant ones above.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    const int n = index < 0 ? snprintf(address, sizeof address, format, (int)slot)
                            : snprintf(address, sizeof address, format, (int)slot, index);
#pragma GCC diagnostic pop
    // snprintf returns the length the full address needs, so a value of 64 or more means it was
    // cut and could name other data. "/FX/InsFX:3/Param:0/Bank:0/Value:63" needs 35.
    if (n <= 0 || (size_t)n >= sizeof address) return nullptr;
    ModelFramework::IModelData* data = nullptr;
    if (m_Collection->getModelData(data, address, (unsigned long)n) < 0) return nullptr;
    return data;
}

// Unregistering comes first, because the handle must not be used after release. The reference lets
// the member itself become null, so dropping it a second time does nothing.
void FxModelAccess::drop(ModelFramework::IModelData*& data) {
    if (data == nullptr) return;
    (void)data->unregisterObserver(*this);
    (void)data->release();
    data = nullptr;
}

kerr_t FxModelAccess::release() {
    drop(m_PluginName);
    for (ModelFramework::IModelData*& data : m_Values) drop(data);
    return 0;
}

kerr_t FxModelAccess::followPluginName() {
    // The local variable keeps the name's text alive while the converter reads it.
    const KVariant name = m_PluginName->value();
    return m_Converter.changeFxType(name.toString());
}

kerr_t FxModelAccess::changeFxId(bool insert, unsigned int slot, bool initialise) {
    if (m_Collection == nullptr) return kFail;
    (void)release();
    const int form = insert ? 1 : 0;
    m_PluginName = fetch(kPluginName[form], slot);
    // A bank value that cannot be fetched stays null and only that number fails later; the plug-in
    // name is the one handle the slot cannot do without.
    for (unsigned int i = 0; i < kValueCount; ++i) m_Values[i] = fetch(kBankValue[form], slot, (int)i);
    if (m_PluginName == nullptr) {
        (void)klib_cfg_dbgbrk("lib/FxAPI/fxapi_FxModelAccess", __LINE__);
        // Values fetched before the failure was noticed are given back, so a failed change leaves
        // nothing held.
        for (ModelFramework::IModelData*& data : m_Values) drop(data);
        return kFail;
    }
    (void)followPluginName();
    if (initialise) {
        for (unsigned int i = 0; i < kValueCount; ++i) {
            if (m_Values[i] == nullptr) continue;
            // This relies on the table already following the new name. For a type with 10
            // parameters, values 0 to 9 get their defaults and 10 to 63 get 0.
            const FxAddressInfo* info = m_Converter.addressInfo(i);
            (void)m_Values[i]->setValue(KVariant((int)(info != nullptr ? info->defaultValue : 0)), 0);
        }
        // Needed for this one write only and never observed, so it is released directly and not
        // through drop.
        ModelFramework::IModelData* library = fetch(kLibraryName[form], slot);
        if (library != nullptr) {
            const KVariant name = m_PluginName->value();
            const char* text = name.toString();
            (void)library->setValue(KVariant(text != nullptr ? text : "", kLibraryNameChars), 0);
            (void)library->release();
        }
    }
    // Registered after the writes above, so this access is not yet an observer while it stores the
    // defaults itself.
    for (ModelFramework::IModelData* data : m_Values)
        if (data != nullptr) (void)data->registerObserver(*this);
    (void)m_PluginName->registerObserver(*this);
    return 0;
}

kerr_t FxModelAccess::refreshFxType() {
    if (m_PluginName == nullptr) return kFail;
    return followPluginName();
}

// The converter's kFxNone does not reach the caller: index becomes 0 and only the return value
// tells of the failure.
kerr_t FxModelAccess::convertMeterAddress(unsigned int& index, const char* text) const {
    index = m_Converter.meterId(text);
    if (index != kFxNone) return 0;
    index = 0;
    return kFail;
}

// ------------------------------------------------------------ the simple model

const FxAddressInfo* FxModelAccess::record(unsigned int number) const { return m_Converter.addressInfo(number); }

kerr_t FxModelAccess::setCallback(ModelFramework::ISimpleModelAccessCallback* callback) {
    m_Callback = callback;
    return 0;
}

// 0 is also the number of the first parameter, so the return value must be checked before number
// is used.
kerr_t FxModelAccess::convertAddress(unsigned int& number, const char* text) const {
    number = m_Converter.paramId(text);
    if (number != kFxNone) return 0;
    number = 0;
    return kFail;
}

const char* FxModelAccess::address(unsigned int number) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? info->name : nullptr;
}

unsigned int FxModelAccess::type(unsigned int number) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? storeTypeOf(info->valueType) : 0;
}

kerr_t FxModelAccess::minimumValue(unsigned int number, KVariant& value) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? put(value, info->minimum) : kFail;
}

kerr_t FxModelAccess::maximumValue(unsigned int number, KVariant& value) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? put(value, info->maximum) : kFail;
}

kerr_t FxModelAccess::defaultValue(unsigned int number, KVariant& value) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? put(value, info->defaultValue) : kFail;
}

kerr_t FxModelAccess::nominalValue(unsigned int number, KVariant& value) const {
    const FxAddressInfo* info = record(number);
    // A parameter without a nominal value fails in the same way as an unknown number.
    return info != nullptr && info->hasNominal ? put(value, info->nominal) : kFail;
}

kerr_t FxModelAccess::scaleValue(unsigned int number, unsigned int& scaling) const {
    const FxAddressInfo* info = record(number);
    // Even on failure the scale is 1, a neutral factor, and not 0.
    scaling = info != nullptr ? info->scale : 1;
    return info != nullptr ? 0 : kFail;
}

kerr_t FxModelAccess::stepValue(unsigned int number, KVariant& value) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? put(value, info->step) : kFail;
}

const char* FxModelAccess::unitString(unsigned int number) const {
    const FxAddressInfo* info = record(number);
    return info != nullptr ? info->unit : nullptr;
}

kerr_t FxModelAccess::kind(unsigned int number, unsigned int& kind) const {
    const FxAddressInfo* info = record(number);
    kind = info != nullptr ? info->kind : 0;
    return info != nullptr ? 0 : kFail;
}

kerr_t FxModelAccess::setValue(unsigned int number, const KVariant& value, unsigned char level, bool runHandler) {
    if (m_Collection == nullptr || number >= kValueCount) return kFail;
    const FxAddressInfo* info = record(number);
    if (info == nullptr) return kFail;
    int32_t v = value.toInt32(nullptr);
    // A refusing handler did not write what the value depends on; the value
    // itself is then not written either, and the caller learns of it.
    if (runHandler && info->handler != nullptr && !info->handler(this, number, v, level)) return kFail;
    ModelFramework::IModelData* data = m_Values[number];
    if (data == nullptr) return kFail;
    // Limits are applied after the handler, which is called before any clamping. With a range of 0
    // to 127 a request for 300 stores 127 and still reports success.
    if (v < info->minimum) v = info->minimum;
    if (v > info->maximum) v = info->maximum;
    return data->setValue(KVariant((int)v), level) < 0 ? kFail : 0;
}

kerr_t FxModelAccess::value(unsigned int number, KVariant& value, unsigned char* tag) const {
    // The number is tested against kValueCount before it indexes m_Values; having a record in the
    // table is a separate condition.
    if (m_Collection == nullptr || number >= kValueCount || record(number) == nullptr) return kFail;
    const ModelFramework::IModelData* data = m_Values[number];
    if (data == nullptr) return kFail;
    unsigned int result = 0;
    value = data->value(false, tag, &result);
    // The status comes back unsigned; the cast makes codes with the top bit set, such as
    // 0x80000000, count as negative. value has been assigned by then even if the read failed.
    return (kerr_t)result < 0 ? kFail : 0;
}

void FxModelAccess::dataChanged(const ModelFramework::IModelData& data, unsigned int /*reason*/) {
    // Tested before the callback, so the table follows the plug-in name even when nobody listens.
    if (&data == m_PluginName) {
        // The table follows silently; screens that redraw ask refreshFxType.
        (void)followPluginName();
        return;
    }
    if (m_Callback == nullptr) return;
    // Data objects are recognised by address, and the position in m_Values is the parameter number
    // to report. Data that is not held is ignored.
    for (unsigned int i = 0; i < kValueCount; ++i) {
        if (m_Values[i] == &data) {
            (void)m_Callback->onSimpleModelDataChanged(i);
            return;
        }
    }
}

}  // namespace FXAPI
