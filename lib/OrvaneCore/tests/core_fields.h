// The model's fields the tests address, by their index in the field
// collection: one definition for every test source of the module, so that
// they can be compiled together.
#ifndef ORVANECORE_TESTS_CORE_FIELDS_H
#define ORVANECORE_TESTS_CORE_FIELDS_H

namespace coretest {

enum : unsigned int {
    kMixing = 0,
    kProcessing = 1,
    kFX = 2,
    kSetup = 3,
    kStaticSetup = 4,
    kSecurity = 5,
    kVolatile = 6,
    kCalibration = 8,
    kProperty = 9,
    kSceneList = 10,
    kSceneStatus = 11,
    kConsoleSetup = 15,
    kConsoleStatus = 17,
};

}  // namespace coretest

#endif
