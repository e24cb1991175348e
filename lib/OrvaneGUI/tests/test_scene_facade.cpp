// The scene facade: cached scene state, callbacks, and scene info read from
// the banks.
#include <gtest/gtest.h>

#include <map>

#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "OrvaneGUI/OrvaneSceneFacade.h"
#include "RigApp.h"
#include "RigModels.h"

using ORVANE::OrvaneSceneFacade;

namespace {

// Two banks of scenes by number; an info address missing from a scene fails
// to read.
class TestBanks : public OrvaneSceneFacade::ISceneLists {
public:
    MMSFUNC::ListItemHandle find(unsigned int category, const char* number) const override {
        MMSFUNC::ListItemHandle h;
        auto it = scenes[category].find(number);
        if (it != scenes[category].end()) (void)h.set(it->second.first, number);
        return h;
    }
    kerr_t getInfoPrm(unsigned int category, const MMSFUNC::ListItemHandle& handle, const char* address,
                      KVariant& value) const override {
        auto it = scenes[category].find(handle.fileName());
        if (it == scenes[category].end()) return KERR_FAIL;
        auto info = it->second.second.find(address);
        if (info == it->second.second.end()) return KERR_FAIL;
        value = info->second;
        return 0;
    }
    std::map<std::string, std::pair<unsigned int, std::map<std::string, KVariant>>> scenes[2];
};

struct Counter : OrvaneSceneFacade::ICallback {
    void notifySceneRefresh() override { ++count; }
    int count = 0;
};

class SceneFacadeTest : public ::testing::Test {
protected:
    void SetUp() override {
        using C = MMSFUNC::LibraryItemImplCommon;
        banks.scenes[0]["A001"] = {0, {{C::ADDR_TITLE, KVariant("Opening", 64)}, {C::ADDR_COMMENT, KVariant("Act 1", 64)},
                                       {C::ADDR_PROTECT, KVariant(1)}}};
        banks.scenes[0]["a002"] = {1, {{C::ADDR_TITLE, KVariant("Lower", 64)}, {C::ADDR_COMMENT, KVariant("", 64)},
                                       {C::ADDR_PROTECT, KVariant(0)}}};
        banks.scenes[1]["B001"] = {0, {{C::ADDR_TITLE, KVariant("Broken", 64)}, {C::ADDR_PROTECT, KVariant(0)}}};
        previous = OrvaneSceneFacade::setSceneLists(&banks);
    }
    void TearDown() override {
        (void)OrvaneSceneFacade::getInstance()->finalize();
        (void)OrvaneSceneFacade::setSceneLists(previous);
    }
    TestBanks banks;
    OrvaneSceneFacade::ISceneLists* previous = nullptr;
};

}  // namespace

TEST_F(SceneFacadeTest, SceneInfoByBankLetter) {
    OrvaneSceneFacade* f = OrvaneSceneFacade::getInstance();
    struct Case {
        const char* scene;
        kerr_t title;
        const char* titleText;
        bool valid, lock;
    } cases[] = {
        {"A001", 0, "Opening", true, true},  {"a002", 0, "Lower", true, false}, {"C001", KERR_FAIL, "", false, false},
        {"A999", KERR_FAIL, "", false, false}, {"", KERR_FAIL, "", false, false}, {"B001", 0, "Broken", true, false},
    };
    for (const Case& c : cases) {
        std::string title = "stale";
        EXPECT_EQ(f->sceneTitle(c.scene, title), c.title) << c.scene;
        EXPECT_EQ(title, c.titleText) << c.scene;
        EXPECT_EQ(f->isValid(c.scene), c.valid) << c.scene;
        EXPECT_EQ(f->isLock(c.scene), c.lock) << c.scene;
    }
    std::string title = "x", comment = "y";
    bool lock = true;
    EXPECT_EQ(f->getSceneParams("A001", title, comment, lock), 0);
    EXPECT_EQ(title, "Opening");
    EXPECT_EQ(comment, "Act 1");
    EXPECT_TRUE(lock);
    // The comment of B001 cannot be read: all three stay cleared.
    title = "x", comment = "y", lock = true;
    EXPECT_EQ(f->getSceneParams("B001", title, comment, lock), KERR_FAIL);
    EXPECT_EQ(title, "");
    EXPECT_EQ(comment, "");
    EXPECT_FALSE(lock);
}

TEST_F(SceneFacadeTest, CachesFollowTheirParametersAndTellTheCallbacks) {
    (void)rig::app();
    OrvaneSceneFacade* f = OrvaneSceneFacade::getInstance();
    EXPECT_FALSE(f->editFlag());
    EXPECT_EQ(f->lastSceneNumber(), "");
    Counter a, b;
    EXPECT_EQ(f->registCallback(a), 0);
    EXPECT_EQ(f->registCallback(a), KERR_FAIL);
    EXPECT_EQ(f->registCallback(b), 0);
    EXPECT_EQ(f->onRefresh(), 0);
    EXPECT_EQ(a.count, 1) << "one entry";
    EXPECT_EQ(b.count, 1);

    rig::ScriptedCollection models("/Setup");
    rig::ScriptedModelData& edit = models.add("/Setup/Scene:0/EditFlag:0", KVariant(0u));
    (void)models.add("/Setup/Scene:0/LastScene:0", KVariant("A001", 64));
    ASSERT_EQ(f->initialize(models), 0);
    EXPECT_EQ(f->lastSceneNumber(), "A001");
    EXPECT_EQ(f->selectedSceneNumber(), "") << "not in this collection";
    EXPECT_FALSE(f->editFlag());
    ASSERT_EQ(edit.setValue(KVariant(1u), 0), 0);
    models.notify();
    EXPECT_TRUE(f->editFlag());
    EXPECT_EQ(a.count, 2);
    EXPECT_EQ(f->unregistCallback(a), 0);
    EXPECT_EQ(f->unregistCallback(b), 0);
    EXPECT_EQ(f->finalize(), 0);
    EXPECT_FALSE(f->editFlag());
}
