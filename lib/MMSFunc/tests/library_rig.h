// The fields a channel or Dante patch library touches, built from the
// installed descriptors and bound to the family's field collection, with an
// identity of this platform's channel counts and two input pairs (0/1 and
// 2/3); without the test framework, for the fuzz target and the benchmark.
#ifndef MMSFUNC_TESTS_LIBRARY_RIG_H
#define MMSFUNC_TESTS_LIBRARY_RIG_H

#include <stdint.h>

#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/tests/field_rig.h"

namespace libraryrig {

// Channel words: category in bits 24..29, id + 1 below; patch words:
// category in bits 21..28, channel below.
class Identity : public MMSFUNC::IConsoleIdentity {
public:
    static uint32_t word(int category, int id) { return ((uint32_t)category << 24) | (uint32_t)(id + 1); }
    unsigned int getProductType() override { return 6; }
    unsigned int getChNum(ChCount kind, bool flag) override {
        if (flag) return 0;
        switch (kind) {
            case COUNT_INPUT:
            case COUNT_INPUT_ALL: return 16;
            case COUNT_STIN: return 2;
            case COUNT_FXRTN: return 4;
            case COUNT_AUX: return 6;
            case COUNT_STEREO: return 2;
            case COUNT_MATRIX: return 2;
            case COUNT_FXBUS: return 2;
            default: return 0;
        }
    }
    unsigned int getPortNum(PortCount kind) override { return kind == PORT_DANTE_IN ? 16 : 0; }
    uint32_t packChInfo(int category, int id) override { return word(category, id); }
    bool unpackChInfo(uint32_t packed, int& category, int& id) override {
        if ((packed & 0xFFFF) == 0 || (packed & 0xC0000000u) != 0) return false;
        category = (int)(packed >> 24);
        id = (int)(packed & 0xFFFF) - 1;
        return true;
    }
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override {
        category = (value >> 21) & 0xFF;
        channel = value & 0xFFF;
        return true;
    }
    const char* getDescriptorDir() override { return RV8_DESCRIPTOR_DIR; }
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t channel, uint32_t& pair) override {
        int category = 0, id = 0;
        if (!unpackChInfo(channel, category, id) || category != 3 || id > 3) return false;
        pair = word(3, id ^ 1);
        return true;
    }
    const char* getProductSeriesName() override { return "RV8"; }
    const char* getProductName() override { return "RV8"; }
    unsigned int getProductVersion() override { return 0x52020000; }
    bool needConvert(unsigned int) override { return false; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
};

// One per program: the family collection's table is process-wide.
class Rig : public fieldrig::Rig<Identity> {
public:
    Rig() : fieldrig::Rig<Identity>({"Mixing", "Processing", "FX", "Setup", "Volatile", "Status"}) {}
};

}  // namespace libraryrig

#endif
