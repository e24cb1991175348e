// The channel-names classes over a "Mixing" field built from the installed
// descriptor, the facade initialised on it, and the GUI rig's application
// with its placeholder images.
#ifndef APP_EDITOR_CHNAMES_TESTS_CHNAMES_FIXTURE_H
#define APP_EDITOR_CHNAMES_TESTS_CHNAMES_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChNames/ZozoParameterFacade.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RigApp.h"
#include "RigDraw.h"

namespace chnamestest {

// Records what the facade hands it; leaves the facade when it goes.
class RecordingObserver : public ZOZO::IParameterObserver {
public:
    ~RecordingObserver() override { (void)ZOZO::ParameterFacade::getInstance()->removeObserver(this); }
    void onValueChanged(ZOZO::ParameterAccessor accessor) override { calls.push_back(accessor); }
    void onResubscribed() override { ++resubscribed; }
    std::vector<ZOZO::ParameterAccessor> calls;
    int resubscribed = 0;
};

class ChNamesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ASSERT_GT(images, 0);
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        ASSERT_EQ(info->setProductType(ORVANE::PRODUCT_RV8S, false), 0);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    void SetUp() override {
        console.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed, {"Mixing"}));
        ASSERT_EQ(facade()->initialize(), 0);
    }
    void TearDown() override {
        (void)facade()->finalize();
        console.reset();
    }

    static ZOZO::ParameterFacade* facade() { return ZOZO::ParameterFacade::getInstance(); }

    // Writes straight into the store, as the console screens would.
    void store(const char* path, unsigned int index, const KVariant& value) {
        MMSFUNC::MMSAddress a(&console->collection, mmsfunctest::kMixing, nullptr, path);
        ASSERT_EQ(a.setCh(0, index), 0) << path;
        ASSERT_FALSE(KLIB_FAILED(a.setValue(value, 0, 1, 0, 0, 0))) << path;
    }
    std::string stored(const char* path, unsigned int index) {
        MMSFUNC::MMSAddress a(&console->collection, mmsfunctest::kMixing, nullptr, path);
        EXPECT_EQ(a.setCh(0, index), 0) << path;
        const KVariant v = a.getValue();
        return v.toString() != nullptr ? v.toString() : "";
    }
    // The facade told of one change, as the GUI root's dispatch does.
    kerr_t dispatch(const char* path, unsigned int index) {
        MMSFUNC::MMSAddress a(&console->collection, mmsfunctest::kMixing, nullptr, path);
        unsigned int indexes[5] = {index, 0, 0, 0, 0};
        return facade()->onChangeMMSParam(0, "Mixing", a.fastAddress(), indexes, a.levelNum());
    }

    std::unique_ptr<mmsfunctest::Console> console;
};

inline KVariant text(const std::string& s) { return KVariant(s.c_str(), (unsigned int)s.size()); }

}  // namespace chnamestest

#endif
