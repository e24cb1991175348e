// The "ConsoleSetup" and "Mixing" fields built from the installed
// descriptors and registered as the console's, for the whole test program:
// the process-wide DCA list binds its addresses to them on first use. A
// model core over "ConsoleSetup" (the observing task's subscriber id) in a
// model collection, a stereo link double, and a thread of its own to run
// work in another task.
#ifndef ORVANECORE_TESTS_BANK_FIXTURE_H
#define ORVANECORE_TESTS_BANK_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneCore/FaderBank/IStereoLinkControl.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/worker_thread.h"

namespace ORVANE {
inline void PrintTo(const OrvaneChInfo& c, std::ostream* os) {
    *os << "(" << c.getCategory() << "," << c.getId() << ")";
}
}  // namespace ORVANE

namespace banktest {

using ORVANE::OrvaneChInfo;
typedef OrvaneChInfo C;

inline OrvaneChInfo ch(int category, int id) { return OrvaneChInfo(category, id, false); }

// The channels of a bank's strips, in strip order.
inline std::vector<OrvaneChInfo> strips(FaderBank::IChStripCollection& bank) {
    std::vector<OrvaneChInfo> out;
    for (unsigned int i = 0; i < bank.getChStripNum(); ++i) out.push_back(bank.getChInfo(i));
    return out;
}
inline OrvaneChInfo none() { return ch(C::CH_CAT_NONE, -1); }

// Stereo inputs and effect returns pair even with odd ids, the stereo bus
// has no partner here.
class PairingLinkControl : public FaderBank::IStereoLinkControl {
public:
    kerr_t getStereoLinkPair(const OrvaneChInfo& channel, OrvaneChInfo& partner) const override {
        partner = none();
        const int c = channel.getCategory();
        if (c != C::CH_CAT_STIN && c != C::CH_CAT_FX_RTN) return (kerr_t)0x80000000;
        partner = ch(c, channel.getId() ^ 1);
        return 0;
    }
    static FaderBank::IStereoLinkControl* create(MMSFUNC::FieldCollection&) { return new PairingLinkControl; }
};

class World {
public:
    explicit World(const std::string& folder) : console(folder, {"ConsoleSetup", "Mixing"}) {
        core.reset(new ModelFramework::ModelCore(*console.field("ConsoleSetup"), true, nullptr,
                                                 mmsfunctest::Console::kSubscriber));
        mixing.reset(new ModelFramework::ModelCore(*console.field("Mixing"), true, nullptr,
                                                   mmsfunctest::Console::kSubscriber));
        EXPECT_EQ(models.addModelName("/ConsoleSetup"), 0);
        EXPECT_EQ(models.installModel(*core, "/ConsoleSetup"), 0);
        EXPECT_EQ(models.addModelName("/Mixing"), 0);
        EXPECT_EQ(models.installModel(*mixing, "/Mixing"), 0);
    }
    ~World() {
        (void)models.uninstallModel(*core);
        (void)models.uninstallModel(*mixing);
    }

    mmsfunctest::Console console;
    std::unique_ptr<ModelFramework::ModelCore> core;
    std::unique_ptr<ModelFramework::ModelCore> mixing;
    ModelFramework::ModelCoreCollection models;
};

// The fields of one folder for one product, for the whole program; each test
// program registers one.
class Environment : public ::testing::Environment {
public:
    // bindDCAList: the DCA list observes the model, as in the program.
    Environment(const char* folder, ORVANE::ProductType type, bool bindDCAList = false) : m_Bind(bindDCAList) {
        s_Folder = folder;
        product = type;
    }
    void SetUp() override {
        useProduct(product);
        (void)FaderBank::setStereoLinkControlFactory(&PairingLinkControl::create);
        world = new World(s_Folder);
        (void)FaderBank::DCAChList::getInstance();
        if (m_Bind) EXPECT_EQ(FaderBank::DCAChList::getInstance()->setModelDataCollection(&world->models), 0);
    }
    void TearDown() override {
        delete world;
        world = nullptr;
        (void)FaderBank::setStereoLinkControlFactory(nullptr);
    }
    static void useProduct(ORVANE::ProductType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        OrvaneChInfo::test_ResetProductType();
    }
    // The older family names its custom banks after the product.
    static std::string customSource() {
        return product == ORVANE::PRODUCT_RV8 ? "FaderBank/CustomBank/ChStrip/Source"
                                              : "FaderBank/CustomBankZO5/ChStrip/Source";
    }
    static inline World* world = nullptr;
    static inline ORVANE::ProductType product = ORVANE::PRODUCT_RV8;

private:
    bool m_Bind;
    static inline std::string s_Folder;
};

using orvanetest::Worker;

// Each test starts from the descriptor defaults of the values the banks use.
class BankTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(Environment::world, nullptr);
        Environment::useProduct(Environment::product);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        set("FaderBank/SelectedBank", {0}, 0u);
        set("Common/SelectedCH", {0}, 201529033u);
        set("Common/SendsOnFader/TargetBus", {0, 0}, 0u);
        set("Preference/FaderBank/MemorizeSel", {0, 0}, 0u);
        for (unsigned int b = 0; b < 7; ++b) set("FaderBank/Bank/SelectedCH", {0, b}, 201529033u);
        for (unsigned int m = 0; m < 4; ++m) set("FaderBank/MasterStrip/Source", {0, m}, 0u);
        for (unsigned int b = 0; b < 2; ++b)
            for (unsigned int s = 0; s < 8; ++s) set(Environment::customSource().c_str(), {0, b, s}, 0u);
        notify();
    }
    void TearDown() override {
        Environment::useProduct(Environment::product);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_NONE);
    }

    // A write by another part of the program, through the store.
    void set(const char* path, std::vector<unsigned int> indices, unsigned int value) {
        MMSFUNC::MMSAddress a(&Environment::world->console.collection, 15, "ConsoleSetup", path);
        a.ignoreUserLevelRestriction();
        indices.resize(5, 0);
        ASSERT_EQ(a.setChVector(indices[0], indices[1], indices[2], indices[3], indices[4]), 0) << path;
        ASSERT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << path;
    }
    unsigned int get(const char* path, std::vector<unsigned int> indices) {
        MMSFUNC::MMSAddress a(&Environment::world->console.collection, 15, "ConsoleSetup", path);
        indices.resize(5, 0);
        EXPECT_EQ(a.setChVector(indices[0], indices[1], indices[2], indices[3], indices[4]), 0) << path;
        KVariant value;
        EXPECT_EQ(a.getValue(value), 0) << path;
        return value.toUInt32();
    }
    void select(const OrvaneChInfo& channel) { set("Common/SelectedCH", {0}, channel.toData()); }
    // The model's dispatch: observers hear of the changes here.
    void notify() {
        ASSERT_EQ(Environment::world->core->notify(), 0);
        ASSERT_EQ(Environment::world->mixing->notify(), 0);
    }
    ModelFramework::IModelDataCollection* models() { return &Environment::world->models; }

    mmsfunctest::LogCapture m_Log;
};

}  // namespace banktest

#endif
