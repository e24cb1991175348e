#include "OrvaneBex/OrvaneScpClientApps/ScpParamItem.h"

#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"

namespace ORVANE {

uint32_t narrowAddress(char* out, uint32_t size, const SCP::ScpString& text) {
    if (!out || size == 0) return 0;
    uint32_t n = 0;
    for (; n < text.size() && n + 1 < size; ++n) {
        char c = ' ';
        if (text[n].isNull()) break;
        if (KLIB_FAILED(text[n].toAscii(c, ' ')) || c == '\0') c = ' ';
        out[n] = c;
    }
    out[n] = '\0';
    return n;
}

bool isSameAddress(const SCP::ScpString& text, const wchar_t* address) {
    if (!address) return false;
    char have[256], want[256];
    (void)narrowAddress(have, sizeof have, text);
    (void)ScpCltUtil::toNarrow(want, sizeof want, address);
    return ScpCltUtil::equalsIgnoreCase(have, want);
}

int32_t fillAddressAttrib(SCP::ScpAddressAttrib& attrib, const ParamItem& item) {
    attrib.address.clear();
    if (KLIB_FAILED(attrib.address.assignWide(item.address))) return (int32_t)0x80000000;
    attrib.xnum = (int32_t)item.xnum;
    attrib.ynum = (int32_t)item.ynum;
    attrib.min = item.min.getType() == 0 ? item.min.toInt32() : 0;
    attrib.max = item.max.getType() == 0 ? item.max.toInt32() : 0;
    attrib.defaultValue = item.defaultValue;
    attrib.unit = item.unit;
    attrib.type = item.type;
    attrib.uiType = item.uitype;
    attrib.access = item.access;
    attrib.scaling = (int32_t)item.scaling;
    return 0;
}

}  // namespace ORVANE
