// The attribute records that travel between the providers and the commands,
// with their word tables.
#ifndef OSCCORE_OSCATTRIB_H
#define OSCCORE_OSCATTRIB_H

#include <stdint.h>

#include <string>

#include "klib/KVariant.h"

namespace KOSC {

struct OscMeterAttrib {
    std::string address;
    uint32_t num = 0;
    uint32_t type = 0;  // 0 "level", 1 "hold", 2 "gr", 3 "vu"

    const char* typeToString() const;
    // Exactly one of the four words (out 0 first), else 0x80000000.
    static int32_t stringToType(uint32_t& out, const std::string& text);
    void clear();
};

struct OscAddressAttrib {
    std::string address;
    uint32_t xnum = 0;
    uint32_t ynum = 0;
    int32_t min = 0;
    int32_t max = 0;
    KVariant defaultValue;
    const char* unit = nullptr;  // owned by the parameter provider
    uint32_t type = 0;     // 0 "integer", 1 "freq", 2 "binary", 3 "string", 4 "any"
    uint32_t uiType = 0;   // 0 "any", 1 "fader", 2 "latchsw", 3 "unlatchsw", 4 "list", 5 "knob"
    uint32_t access = 0;   // 0 "rw", 1 "r", 2 "w"
    int32_t scaling = 0;

    enum : uint32_t { TYPE_BINARY = 2, TYPE_STRING = 3 };

    const char* typeToString() const;
    const char* uiTypeToString() const;
    const char* accessToString() const;
    static int32_t stringToType(uint32_t& out, const std::string& text);
    static int32_t stringToUiType(uint32_t& out, const std::string& text);
    static int32_t stringToAccess(uint32_t& out, const std::string& text);
    void clear();
};

struct OscSnapshotAttrib {
    std::string numberText;
    std::string title;
    std::string comment;
    uint32_t attrib = 0;  // 0 "empty", 1 "user", 2 "preinst", 3 "reserve"

    const char* attribToString() const;
    static int32_t stringToAttrib(uint32_t& out, const std::string& text);
    void clear();
};

}  // namespace KOSC

#endif
