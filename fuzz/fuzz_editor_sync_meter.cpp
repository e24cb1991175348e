// Meter blocks from a console into the meter pool: an 8-byte block header
// (with an extension when its bit is set), then the values. Whatever the
// kind, format, first index or length, nothing is written outside the pool.
#include <stdint.h>

#include "KMDP/MeterPacketHeader.h"
#include "fuzz_editor_sync_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < KMDP::KMDP_BLOCK_HEADER_SIZE || size > 4096) return 0;
    fuzzsync::Env& e = fuzzsync::env();
    KMDP::MeterDataBlockHeaderEx header;
    uint32_t used = 0;
    if (header.setBinaryEx(data, (uint32_t)size, &used) != 0 || used > size) return 0;
    (void)e.sync->decodeMeterPacket(header, data + used, (uint32_t)(size - used));
    return 0;
}
