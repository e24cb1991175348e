// The scene list model over the device control's scene banks: the 100 rows,
// the fade settings carried into a scene, the sort modes and the look-ups
// by number.
#include "scene_page_fixture.h"

using namespace scenepage;

namespace {

class SceneListModelTest : public ScenePageTest {
protected:
    SceneItemCacheList model{0, SceneItemCacheList::DATE_MMDDYYYY, SceneItemCacheList::TIME_24HOUR};
    MMSFUNC::ListItemHandle added;

    void reload(SceneItemCacheList::Bank b = SceneItemCacheList::BANK_A, const char* last = nullptr) {
        model.setBank(b);
        ASSERT_EQ(model.reload(added, last), 0);
        ASSERT_EQ(model.size(), 100u);
    }
    void setWorking(unsigned int fadeMs, bool on) {
        MMSFUNC::MMSAddress time = dctest::at(dctest::kConsoleStatus, "GUI/View_ServiceScene/Fading/FadeTime");
        MMSFUNC::MMSAddress sw = dctest::at(dctest::kConsoleStatus, "GUI/View_ServiceScene/Fading/On");
        ASSERT_GE(time.setValue(KVariant(fadeMs), 0, 1, 0, 0, 0), 0);
        ASSERT_GE(sw.setValue(KVariant((unsigned int)on), 0, 1, 0, 0, 0), 0);
    }
    std::vector<std::string> order() const {
        std::vector<std::string> out;
        for (const SceneItemCache& r : model) out.push_back(r.number.toString());
        return out;
    }
};

}  // namespace

TEST_F(SceneListModelTest, HundredNumberedRowsAndAStoredSceneInItsOwnRow) {
    reload(SceneItemCacheList::BANK_B);
    EXPECT_STREQ(model[0].number.toString(), "B00");
    EXPECT_STREQ(model[99].number.toString(), "B99");
    EXPECT_FALSE(added.isValid());
    // Stored out of order: the row follows the number, not the store.
    setWorking(2500, true);
    store("A40");
    store("A05", "Five", "c5");
    reload();
    EXPECT_STREQ(model[0].number.toString(), "A00");
    const SceneItemCache& five = model[5];
    EXPECT_EQ(five.state, SceneItemCache::SCENE_STORED);
    EXPECT_STREQ(five.title.toString(), "Five");
    EXPECT_STREQ(five.comment.toString(), "c5");
    EXPECT_STREQ(five.fadeTimeText.toString(), "2.5s");
    EXPECT_EQ(five.fadeTime, 2500u);
    EXPECT_TRUE(five.fadeOn);
    EXPECT_TRUE(five.handle.isValid());
    EXPECT_EQ(model[40].state, SceneItemCache::SCENE_STORED);
    EXPECT_EQ(model[6].state, SceneItemCache::SCENE_EMPTY);
    KVariant stored;
    ASSERT_GE(bank(SceneItemCacheList::BANK_A).getInfoPrm(five.handle, "Fading/FadeTime", nullptr, 0, stored, 0), 0);
    EXPECT_EQ(stored.toUInt32(), 25u) << "tenths of a second in the scene";
    // The working values come back from a stored scene in milliseconds.
    setWorking(0, false);
    ASSERT_EQ(SceneItemCacheList::pullFadingParams(bank(SceneItemCacheList::BANK_A), five.handle), 0);
    EXPECT_EQ(dctest::at(dctest::kConsoleStatus, "GUI/View_ServiceScene/Fading/FadeTime").getValue().toUInt32(), 2500u);
    // A new scene is named once, then no more.
    store("A07");
    reload(SceneItemCacheList::BANK_A, "A07");
    EXPECT_EQ(added, bank(SceneItemCacheList::BANK_A).find("A07"));
    EXPECT_TRUE(model[7].lastSceneMark);
    EXPECT_FALSE(model[5].lastSceneMark);
    reload();
    EXPECT_FALSE(added.isValid());
    uint32_t index = 0;
    (void)model.getLastScene(index);
    EXPECT_EQ(index, 0xFFFFFFFFu);
}

TEST_F(SceneListModelTest, SortsByFadeAndLockAsTheHistorySays) {
    setWorking(3000, false);
    store("A01");
    setWorking(9000, true);
    store("A02");
    setWorking(1000, true);
    store("A03");
    reload();
    ASSERT_EQ(model.changeProtect(1, true), 0);
    EXPECT_EQ(model[1].state, SceneItemCache::SCENE_PROTECTED);
    (void)model.pushSortKey(SceneItemCacheList::SORT_FADE_TIME, false);
    (void)model.sort();
    // Stored first, fading on first, then the shorter time.
    const std::vector<std::string> byFade = order();
    EXPECT_EQ(std::vector<std::string>(byFade.begin(), byFade.begin() + 3),
              (std::vector<std::string>{"A03", "A02", "A01"}));
    (void)model.pushSortKey(SceneItemCacheList::SORT_FADE_TIME, true);
    (void)model.sort();
    EXPECT_EQ(model[99].number.toString(), std::string("A03"));
    EXPECT_EQ(model[0].state, SceneItemCache::SCENE_EMPTY) << "empty slots first descending";
    // Lock as the newest mode: empty, stored, protected.
    (void)model.pushSortKey(SceneItemCacheList::SORT_LOCK, false);
    (void)model.sort();
    EXPECT_EQ(model[99].number.toString(), std::string("A01"));
    EXPECT_EQ(model[98].state, SceneItemCache::SCENE_STORED);
    // Behind another mode it breaks no ties: number decides alone.
    (void)model.pushSortKey(SceneItemCacheList::SORT_NUMBER, false);
    (void)model.sort();
    EXPECT_EQ(order()[1], "A01");
    EXPECT_EQ(model.getSortModeEnum(), SceneItemCacheList::SORT_NUMBER);
    EXPECT_EQ(model.sortCore(SceneItemCacheList::SORT_LOCK, false, model[0], model[1], false), 0);
    EXPECT_LT(model.sortCore(SceneItemCacheList::SORT_LOCK, false, model[1], model[0], true), 0);
}

TEST_F(SceneListModelTest, NumbersBanksAndWhatTheListCannotShow) {
    const struct {
        const char* number;
        MMSFUNC::ISceneList* list;
    } kLists[] = {{"b12", SceneItemCacheList::sceneList(SceneItemCacheList::BANK_B)},
                  {"A03", SceneItemCacheList::sceneList(SceneItemCacheList::BANK_A)},
                  {"C01", nullptr},
                  {"", nullptr}};
    for (const auto& c : kLists) EXPECT_EQ(SceneItemCacheList::getSceneList(KVariant(c.number, 8)), c.list) << c.number;
    EXPECT_EQ(SceneItemCacheList::getSceneList(KVariant(5u)), nullptr);
    EXPECT_STREQ(SceneItemCacheList::makeNumber(SceneItemCacheList::BANK_B, 7).toString(), "B07");
    EXPECT_EQ(SceneItemCacheList::decodeBankEnum(1), SceneItemCacheList::BANK_B);
    EXPECT_EQ(SceneItemCacheList::decodeBankEnum(7), SceneItemCacheList::BANK_A);
    uint32_t v[3] = {9, 9, 9};
    EXPECT_EQ(SceneItemCacheList::setChVector(v, 2, 5, 1), 0);
    EXPECT_EQ(v[0], 0u);
    EXPECT_EQ(v[1], 5u);
    EXPECT_EQ(SceneItemCacheList::setChVector(v, 2, 5, 2), (kerr_t)0x80000000);
    // A number of the other bank is refused, whatever "_Bank" said.
    EXPECT_EQ(SceneItemCacheList::store(SceneItemCacheList::BANK_A, "B05", "T", ""), (kerr_t)0x80000000);
    EXPECT_FALSE(bank(SceneItemCacheList::BANK_B).find("B05").isValid());

    // Numbers the rows do not have, a non-text title and a fade time far
    // beyond its range: still 100 rows, those scenes not shown.
    const auto listChanges = [&] { return std::count(root->handled.begin(), root->handled.end(), "scenes"); };
    const auto before = listChanges();
    store("A10");
    store("A11");
    store("A12");
    // The odd numbers live only in the list: the device control, taking up
    // the stored files after them, would read the scenes again with their
    // numbers back. Its news of the stores comes after it has.
    ASSERT_TRUE(rig::pumpUntil([&] { return listChanges() > before; }, 20000));
    MMSFUNC::ISceneList& a = bank(SceneItemCacheList::BANK_A);
    ASSERT_GE(a.changeNumber(a.find("A10"), "B100"), 0);
    ASSERT_GE(a.changeNumber(a.find("A11"), "B03"), 0);
    EXPECT_TRUE(SceneItemCacheList::isNumberOfBank(SceneItemCacheList::BANK_A, KVariant("B03", 8)));
    EXPECT_FALSE(SceneItemCacheList::isNumberOfBank(SceneItemCacheList::BANK_B, KVariant("B03", 8)));
    const MMSFUNC::ListItemHandle odd = a.find("A12");
    ASSERT_GE(a.beginEditPrm(odd), 0);
    (void)a.setInfoPrm(odd, "Info/Title", nullptr, 0, KVariant(5u), 0);
    (void)a.setInfoPrm(odd, "Fading/FadeTime", nullptr, 0, KVariant(0xFFFFFFFFu), 0);
    (void)a.endEditPrm(odd);
    reload();
    for (const SceneItemCache& r : model) EXPECT_NE(r.handle, a.find("B100")) << r.number.toString();
    EXPECT_EQ(model[3].state, SceneItemCache::SCENE_EMPTY);
    // A failed protect leaves the row's state; one past the rows too.
    EXPECT_EQ(model.changeProtect(100, true), (kerr_t)0x80000000);
    EXPECT_EQ(model.changeProtect(0, true), (kerr_t)0x80000000);
    EXPECT_EQ(model[0].state, SceneItemCache::SCENE_EMPTY);
}
