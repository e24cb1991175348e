// A firmware image file as the updaters load it: the holder reads it from a
// folder and decides whether it is valid; the check must agree with itself
// on the raw bytes and never read outside them.
#include <stdint.h>
#include <stdlib.h>

#include <string>

#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "fuzz_sandbox.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    ORVANE::OrvaneFirmwareHolder direct;
    kerr_t error = 0;
    const bool valid = ORVANE::OrvaneFirmwareHolder::checkImage(data, (uint32_t)size, &error);
    if (valid != (error == 0 && size != 0)) abort();
    if (size != 0 && valid != (direct.isCheckSumOK(data, (uint32_t)size) && direct.isSignatureOK(data, (uint32_t)size)))
        abort();

    const std::string& dir = fuzzsandbox::folder("fuzz-firmware");
    fuzzsandbox::writeInput(dir + "/F_V100a.bin", data, size);
    ORVANE::OrvaneFirmwareHolder holder;
    if (holder.load(dir.c_str(), "F_", "bin") == 0) {
        kerr_t held = 0;
        if (holder.isValid(&held) != (size != 0 && valid)) abort();
    }
    return 0;
}
