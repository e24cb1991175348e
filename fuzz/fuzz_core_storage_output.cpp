// What the storage side reads from outside the program: the size script's
// output (total and free KiB separated by a comma) and a block device's
// statistics file. The first byte chooses which; the parse must end with
// sane values, never read past the input.
#include <stdint.h>
#include <stdlib.h>

#include <QtCore/QByteArray>
#include <string>

#include "OrvaneCore/OrvaneStorage.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0 || size > 4096) return 0;
    const char* text = (const char*)data + 1;
    const size_t length = size - 1;
    if (data[0] & 1) {
        uint64_t total = 1, free = 1;
        const bool ok = ORVANE::parseStorageSizeOutput(QByteArray(text, (int)length), total, free);
        if (!ok && (total != 0 || free != 0)) abort();
    } else {
        ORVANE::StorageStatsInfo direct;
        direct.parse(text, length);
        const std::string path = fuzzsandbox::folder("fuzz-stat") + "/stat";
        fuzzsandbox::writeInput(path, (const uint8_t*)text, length);
        ORVANE::StorageStatsInfo fromFile;
        if (fromFile.read(path) != 0) abort();
        // A file longer than the reader's buffer is read in part only.
        if (length < 1024 && (direct.readSectors != fromFile.readSectors || direct.inFlight != fromFile.inFlight))
            abort();
    }
    return 0;
}
