// Plug-in names come from projects, libraries and peers. Any bytes, read as
// UTF-8 and as Latin-1, name a type 0 to 17 or none (19), and a type found
// gives back a plug-in name equal to the input ignoring case.
#include <stdint.h>
#include <stdlib.h>

#include <QString>

#include "OrvaneGUI/Common/EffectType.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

void checkName(const QString& name) {
    using ORVANE::EffectType;
    const EffectType::TypeEnum type = EffectType::getEffectType(name);
    check((type >= 0 && type < EffectType::TYPE_NUM) || type == EffectType::TYPE_NONE);
    if (type != EffectType::TYPE_NONE)
        check(EffectType::getInternalEffectName(type).compare(name, Qt::CaseInsensitive) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 4096) return 0;
    checkName(QString::fromUtf8(reinterpret_cast<const char*>(data), (int)size));
    checkName(QString::fromLatin1(reinterpret_cast<const char*>(data), (int)size));
    return 0;
}
