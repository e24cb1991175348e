// The panel line's frame display: any frame of 0 to 300 bytes, with or
// without the bridge header in front (first input byte odd), as the port
// hands it over. The line names at most an application and a command, dumps
// every byte of the frame in order inside one pair of brackets, holds no
// line feed of its own, and nothing past the frame's length is read (the
// frame lives in a buffer of exactly its size).
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

#include <string>
#include <vector>

#include "UI/PLIO/PLIOChecker.h"
#include "dbgc/dbgc_output.h"
#include "fuzz_byte_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static PLIO::PLIOChecker* checker = [] {
        // The display goes to the debug console; here only its text counts.
        (void)dbgSetDbgMode(0);
        return new PLIO::PLIOChecker();
    }();
    if (size == 0) return 0;
    const bool shifted = (data[0] & 1) != 0;
    const size_t length = size - 1 > 300 ? 300 : size - 1;
    std::vector<uint8_t> frame(data + 1, data + 1 + length);
    const uint8_t* bytes = frame.empty() ? nullptr : frame.data();

    const std::string line = checker->formatPacket(bytes, (unsigned int)length, shifted, "[RX] ");
    fuzzinput::check(line.compare(0, 5, "[RX] ") == 0);
    fuzzinput::check(line.find('\n') == std::string::npos);
    std::string dump = "[";
    char hex[8];
    for (size_t i = 0; i < length; ++i) {
        snprintf(hex, sizeof hex, "0x%02x ", frame[i]);
        dump += hex;
    }
    dump += "]";
    fuzzinput::check(line.size() >= dump.size() && line.compare(line.size() - dump.size(), dump.size(), dump) == 0);
    // Prefix, at most two name fields, the dump.
    size_t fields = 0;
    for (size_t at = 5; at < line.size() - dump.size(); ++at) fields += line[at] == '[' ? 1 : 0;
    fuzzinput::check(fields <= 2);

    char prefix[] = "[TX] ";
    (void)checker->displayPacket(bytes, (unsigned int)length, true, shifted, prefix);
    (void)checker->displayPacket(bytes, (unsigned int)length, false, shifted, prefix);
    return 0;
}
