// A plug-in name as the store holds it (from projects, libraries and
// peers) read by both of its readers, and the effect parameter and meter
// addresses that come with it. The input's first line is the name; each
// further line an address, "Name" or "PluginName/Name".
// - The screen's reader (case ignored), of the name as UTF-8 and as
//   Latin-1, finds a type 0 to 17 or none (19), and a type found gives back
//   a plug-in name equal to the name ignoring case.
// - The effect engine's reader (exact) takes only a plug-in name it lists;
//   the screen then shows that same effect.
// - An address the engine resolves names a parameter of the current type
//   by exactly its name, and reads the same through the type-wide lookup.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include <QString>

#include "FxAPI/fxapi_FxParamInfo.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"

namespace {

using ORVANE::EffectType;

void check(bool ok) {
    if (!ok) abort();
}

void checkScreenName(const QString& name) {
    const EffectType::TypeEnum type = EffectType::getEffectType(name);
    check((type >= 0 && type < EffectType::TYPE_NUM) || type == EffectType::TYPE_NONE);
    if (type != EffectType::TYPE_NONE)
        check(EffectType::getInternalEffectName(type).compare(name, Qt::CaseInsensitive) == 0);
}

// The engine's reading of a name, held against the screen's.
const FXAPI::FxTypeInfo* checkEngineName(FXAPI::FxAddressConverter& converter, const std::string& name) {
    const uint32_t index = FXAPI::getFxTypeIndex(name.c_str());
    check((converter.changeFxType(name.c_str()) == 0) == (index != FXAPI::kFxNone));
    check(converter.typeIndex() == index);
    const FXAPI::FxTypeInfo* type = FXAPI::getFxTypeInfo(index);
    if (type == nullptr) {
        check(converter.fxType() == nullptr && converter.paramNum() == 0);
        return nullptr;
    }
    check(name == type->name && converter.paramNum() == type->parameterCount);
    const EffectType::TypeEnum shown = EffectType::getEffectType(QString::fromLatin1(name.c_str()));
    check(shown != EffectType::TYPE_NONE && EffectType::getInternalEffectName(shown) == QLatin1String(type->name));
    return type;
}

void checkAddress(const FXAPI::FxAddressConverter& converter, const FXAPI::FxTypeInfo* type,
                  const std::string& address) {
    const uint32_t id = converter.paramId(address.c_str());
    const FXAPI::FxAddressInfo* info = converter.addressInfo(id);
    check((id == FXAPI::kFxNone) == (info == nullptr));
    if (info != nullptr) {
        check(type != nullptr && id < converter.paramNum() && info->id == id);
        const std::string::size_type slash = address.find('/');
        const std::string name = slash == std::string::npos ? address : address.substr(slash + 1);
        check(strncmp(info->name, name.c_str(), FXAPI::kFxNameLength) == 0);
        check(converter.addressInfo(address.c_str()) == info);
        if (slash != std::string::npos) check(FXAPI::getFxAddressInfo(address.c_str()) == id);
        check(FXAPI::getFxAddressInfo(type->name, id) == info);
    }
    // The built-in types have no meters.
    check(converter.meterId(address.c_str()) == FXAPI::kFxNone && converter.meterInfo(address.c_str()) == nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    // An address naming another type is a debug break, logged.
    static klibtest::QuietLog quiet;
    static const bool installed = (KLIB::SetLogBackend(&quiet), true);
    (void)installed;
    const char* text = reinterpret_cast<const char*>(data);
    const size_t firstLine = std::string(text, size).find('\n');
    const size_t nameLength = firstLine == std::string::npos ? size : firstLine;
    checkScreenName(QString::fromUtf8(text, (int)nameLength));
    checkScreenName(QString::fromLatin1(text, (int)nameLength));

    // The store's text ends at its first zero byte.
    const std::string name(text, strnlen(text, nameLength));
    FXAPI::FxAddressConverter converter;
    const FXAPI::FxTypeInfo* type = checkEngineName(converter, name);
    for (size_t at = nameLength + 1; at < size;) {
        size_t end = at;
        while (end < size && data[end] != '\n') ++end;
        checkAddress(converter, type, std::string(text + at, strnlen(text + at, end - at)));
        at = end + 1;
    }
    return 0;
}
