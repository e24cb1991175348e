// The scene fields built from the installed descriptors and bound to the
// family's field collection, without the test framework: for the fuzz
// target and the benchmark of the scene banks.
#ifndef MMSFUNC_TESTS_SCENE_RIG_H
#define MMSFUNC_TESTS_SCENE_RIG_H

#include <stdint.h>

#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/tests/field_rig.h"

namespace scenerig {

class Identity : public MMSFUNC::IConsoleIdentity {
public:
    unsigned int getProductType() override { return 0; }
    unsigned int getChNum(ChCount, bool) override { return 0; }
    unsigned int getPortNum(PortCount) override { return 0; }
    uint32_t packChInfo(int, int) override { return 0; }
    bool unpackChInfo(uint32_t, int&, int&) override { return false; }
    bool decodePatchSource(uint32_t, unsigned int&, unsigned int&) override { return false; }
    const char* getDescriptorDir() override { return RV8_DESCRIPTOR_DIR; }
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t, uint32_t&) override { return false; }
    const char* getProductSeriesName() override { return "RV8"; }
    const char* getProductName() override { return "RV8"; }
    unsigned int getProductVersion() override { return 0x52020000; }
    bool needConvert(unsigned int) override { return false; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
};

// One per program: the family collection's table is process-wide.
class Rig : public fieldrig::Rig<Identity> {
public:
    Rig() : fieldrig::Rig<Identity>({"Mixing", "Processing", "FX", "SceneList", "SceneStatus"}) {}
};

}  // namespace scenerig

#endif
