// Descriptions of what a device offers over SCP: a parameter address, a meter
// address and a snapshot, with their wire words.
#ifndef SCP_SCPATTRIB_H
#define SCP_SCPATTRIB_H

#include <stdint.h>
#include <wchar.h>

#include "klib/KString.h"
#include "klib/KVariant.h"

namespace SCP {

typedef KLIB::KString<KLIB::KUnicode> ScpString;

// Description of one parameter address. The address text is held in the object's own string, while
// the unit is a bare pointer. The constructor sizes the string and the member initialisers give
// the same state that clear restores.
class ScpAddressAttrib {
public:
    // The values index the word tables in ScpAttrib.cpp, so they must stay gapless and in the same
    // order.
    enum Type : uint32_t { TYPE_INTEGER = 0, TYPE_FREQ = 1, TYPE_BINARY = 2, TYPE_STRING = 3 };
    enum UiType : uint32_t { UI_ANY = 0, UI_FADER = 1, UI_LATCHSW = 2, UI_UNLATCHSW = 3, UI_LIST = 4, UI_KNOB = 5 };
    enum Access : uint32_t { ACCESS_RW = 0, ACCESS_R = 1, ACCESS_W = 2 };

    ScpAddressAttrib();
    int32_t clear();
    const char* typeToString() const;
    const char* uiTypeToString() const;
    const char* accessToString() const;
    // The parsers return 0 on a match. A null or unknown text gives a negative code and sets the
    // output to value 0.
    static int32_t stringToType(Type& type, const char* text);
    static int32_t stringToUiType(UiType& uiType, const char* text);
    static int32_t stringToAccess(Access& access, const char* text);

    ScpString address;
    int32_t xnum = 0;
    int32_t ynum = 0;
    int32_t min = 0;
    int32_t max = 0;
    KVariant defaultValue;
    // Not owned: the text must outlive this object.
    const char* unit = nullptr;
    Type type = TYPE_INTEGER;
    UiType uiType = UI_ANY;
    Access access = ACCESS_RW;
    int32_t scaling = 0;
};

class ScpMeterAttrib {
public:
    enum Type : uint32_t { TYPE_LEVEL = 0, TYPE_HOLD = 1, TYPE_GR = 2, TYPE_VU = 3, TYPE_RAW = 4 };

    ScpMeterAttrib() = default;
    int32_t clear();
    const char* typeToString() const;
    static int32_t stringToType(Type& type, const char* text);

    // Not owned, unlike the address string of ScpAddressAttrib, so the wide text must stay valid
    // while this is used.
    const wchar_t* address = nullptr;
    uint32_t num = 0;
    Type type = TYPE_LEVEL;
};

class ScpSnapshotAttrib {
public:
    enum Attrib : uint32_t { ATTRIB_EMPTY = 0, ATTRIB_USER = 1, ATTRIB_PREINST = 2, ATTRIB_RESERVE = 3 };

    ScpSnapshotAttrib();
    int32_t clear();
    const char* attribToString() const;
    static int32_t stringToAttrib(Attrib& attrib, const char* text);

    ScpString numberText;
    ScpString title;
    ScpString comment;
    Attrib attrib = ATTRIB_EMPTY;
};

}  // namespace SCP

#endif
