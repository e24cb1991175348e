// Any text as an OSC address pattern: what parses builds back into an address
// that parses to the same command data (the reply address of a request).
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "OSCServer/OscCore/OscAddress.h"

namespace {
#define check(ok) ((ok) ? (void)0 : (fprintf(stderr, "check failed at line %d\n", __LINE__), abort()))
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string pattern(reinterpret_cast<const char*>(data), size);
    KOSC::OscCommandData parsed;
    int32_t error = 0;
    const int32_t rc = KOSC::addressPatternToCommand(pattern, parsed, error);
    check((rc == 0) == (error == 0));
    if (rc != 0 || parsed.kind == "error") return 0;
    std::string built;
    KOSC::commandToMessage(parsed, built);
    KOSC::OscCommandData again;
    check(KOSC::addressPatternToCommand(built, again, error) == 0);
    check(again.kind == parsed.kind && again.command == parsed.command && again.address == parsed.address &&
          again.x == parsed.x && again.y == parsed.y);
    return 0;
}
