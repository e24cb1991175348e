// The scene fields built from the installed descriptors and bound to the
// family's field collection, without the test framework: for the fuzz
// target and the benchmark of the scene banks.
#ifndef MMSFUNC_TESTS_SCENE_RIG_H
#define MMSFUNC_TESTS_SCENE_RIG_H

#include <string>

#include "MMSFunc/tests/console_rig.h"
#include "MMSFunc/tests/field_rig.h"

namespace scenerig {

// Product 0 without channels, data folders or conversions.
class Identity : public consolerig::Identity {
public:
    Identity() : consolerig::Identity(std::string(), false) {}
    unsigned int getProductType() override { return 0; }
};

// One per program: the family collection's table is process-wide.
class Rig : public fieldrig::Rig<Identity> {
public:
    Rig() : fieldrig::Rig<Identity>({"Mixing", "Processing", "FX", "SceneList", "SceneStatus"}) {}
};

}  // namespace scenerig

#endif
