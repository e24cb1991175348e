// The scene page in the console GUI root: its selection follows the
// console's selected-scene parameter, each bank keeps its place, recalls and
// list changes reach it, and its screen stands as laid out.
#include <string.h>

#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUISystem/gui_Events.h"
#include "scene_page_fixture.h"

using namespace scenepage;

namespace {

class ScenePageViewTest : public ScenePageTest {};

// Counts the writes of a parameter the page makes, through the model.
struct WriteCounter : ModelFramework::IModelDataObserver {
    void dataChanged(const ModelFramework::IModelData&, unsigned int reason) override {
        if (reason == ModelFramework::REASON_CHANGED) ++writes;
    }
    int writes = 0;
};

}  // namespace

TEST_F(ScenePageViewTest, FollowsTheSelectedSceneParameterFromConstructionOn) {
    writeNumber(kSelectedScene, "B07");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->table(), nullptr);
    EXPECT_EQ(p->bank(), SceneItemCacheList::BANK_B);
    EXPECT_EQ(selectedIndex(*p), 7u);
    EXPECT_EQ(p->table()->offsetValue(), 230);
    EXPECT_EQ(p->bankViewState(SceneItemCacheList::BANK_B).offset, 92);
    EXPECT_EQ(p->table()->height(), 230);
    // Any writer moves the page: the row stays where it is when it can.
    writeNumber(kSelectedScene, "B10");
    EXPECT_EQ(selectedIndex(*p), 10u);
    EXPECT_EQ(p->table()->offsetValue(), 368);
    EXPECT_EQ(shownAt(*p, 10), 92);
    writeNumber(kSelectedScene, "B09");
    EXPECT_EQ(p->table()->offsetValue(), 368) << "a visible row does not scroll";
    // Bookmarks name the bank.
    QString title;
    QMap<QString, QVariant> options;
    (void)p->getBookmarkTitle(title);
    (void)p->getBookmarkOptions(options);
    EXPECT_EQ(title, QStringLiteral("SCENE BANK B"));
    EXPECT_EQ(options.value(QStringLiteral("_Bank")).toInt(), 1);
}

TEST_F(ScenePageViewTest, ATapWritesTheRowOnceAndTheBanksKeepTheirPlaces) {
    writeNumber(kSelectedScene, "A03");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(selectedIndex(*p), 3u);
    p->table()->setOffsetValue(92);
    ASSERT_EQ(shownAt(*p, 3), 46);
    ModelFramework::TempModelData selected;
    ASSERT_GE(p->modelData(selected, QString::fromLatin1(kSelectedScene)), 0);
    WriteCounter counter;
    ASSERT_GE(selected.registerObserver(counter), 0);
    // A tap on the selected row writes nothing; on another row once.
    p->selectedCell(nullptr, 3);
    EXPECT_EQ(counter.writes, 0);
    p->selectedCell(nullptr, 4);
    EXPECT_TRUE(rig::pumpUntil([&] { return counter.writes > 0; }, 5000));
    rig::pumpPosted();
    EXPECT_EQ(counter.writes, 1);
    EXPECT_EQ(modelText(kSelectedScene), QStringLiteral("A04"));
    const long before = paramChanges();
    p->selectedCell(nullptr, 3);
    ASSERT_TRUE(rig::pumpUntil([&] { return paramChanges() > before; }, 5000));
    (void)selected.unregisterObserver(counter);
    ASSERT_EQ(shownAt(*p, 3), 46);

    // A, B, A: row 3 again 46 pixels below the top.
    click(p->bankBButton());
    ASSERT_TRUE(rig::pumpUntil([&] { return p->bank() == SceneItemCacheList::BANK_B; }, 3000));
    EXPECT_EQ(modelText(kSelectedScene), QStringLiteral("B00"));
    EXPECT_TRUE(p->bankBButton()->isOnState());
    EXPECT_FALSE(p->bankAButton()->isOnState());
    click(p->bankAButton());
    ASSERT_TRUE(rig::pumpUntil([&] { return p->bank() == SceneItemCacheList::BANK_A; }, 3000));
    EXPECT_EQ(selectedIndex(*p), 3u);
    EXPECT_EQ(shownAt(*p, 3), 46);
    // A place that no longer fits the list comes back two rows down.
    p->bankViewState(SceneItemCacheList::BANK_B).offset = 200;
    p->bankViewState(SceneItemCacheList::BANK_B).number = KVariant("B30", 8);
    ASSERT_EQ(p->toggleBank(SceneItemCacheList::BANK_B), 0);
    EXPECT_EQ(selectedIndex(*p), 30u);
    EXPECT_EQ(shownAt(*p, 30), 92);
    // A bank the page already shows changes nothing on opening.
    const int offset = p->table()->offsetValue();
    EXPECT_GE(p->eventOpen(p->geometry(), {{"_Bank", 1}}), 0);
    EXPECT_EQ(p->table()->offsetValue(), offset);
    EXPECT_EQ(p->eventOpen(p->geometry(), {{"_Bank", 0}}) & 0x80000000u, 0u);
    EXPECT_EQ(p->bank(), SceneItemCacheList::BANK_A);
}

TEST_F(ScenePageViewTest, RecallsListChangesUsersAndThePanelKeyReachThePage) {
    store("B04", "Four");
    writeNumber(kSelectedScene, "A01");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    // A recall of a bank-B scene: the page follows it to bank B.
    ASSERT_GE(dctest::at(dctest::kSetup, "Scene/LastScene").setValue(KVariant("B04", 8), 0, 1, 0, 0, 0), 0);
    root->handled.clear();
    ASSERT_EQ(SceneItemCacheList::recall(SceneItemCacheList::BANK_B, bank(SceneItemCacheList::BANK_B).find("B04")), 0);
    (void)root->propagateRecalled();
    ASSERT_TRUE(rig::pumpUntil([&] { return p->bank() == SceneItemCacheList::BANK_B; }, 5000));
    EXPECT_EQ(selectedIndex(*p), 4u);
    EXPECT_EQ(modelText(kSelectedScene), QStringLiteral("B04"));
    EXPECT_TRUE(p->list()[4].lastSceneMark);
    EXPECT_TRUE(p->recallButton()->isEnabled());

    // Another thread's store arrives as GUI event 2 and refreshes the list.
    // The device control tells the list change on its list tick; a tick
    // between the clear above and this store tells B04's store alone, so
    // what is waited for is news after the store and the row itself.
    const size_t from = root->handled.size();
    m_Sync->runInThread([] { ASSERT_EQ(SceneItemCacheList::store(SceneItemCacheList::BANK_B, "B05", "Late", ""), 0); });
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            const SceneItemCache& row = p->list()[5];
            return std::find(root->handled.begin() + (long)from, root->handled.end(), "scenes") != root->handled.end() &&
                   row.state == SceneItemCache::SCENE_STORED && row.title.toString() != nullptr &&
                   strcmp(row.title.toString(), "Late") == 0;
        },
        20000));

    // The panel's recall key, the touch-and-turn push, recalls the selected
    // scene at once.
    warnings.take();
    UIWidgets::HUIButtonEvent key(UIWidgets::PanelId(0x20080000u), UIWidgets::HUIButtonEvent::ButtonPress);
    bool consumed = true;
    p->delegatePanelButtonPress(key, consumed);
    EXPECT_FALSE(consumed);
    // (The device's "recalled" notes of this and the earlier recall may come
    // at any time: only a refusal or a question would be wrong.)
    const std::vector<std::string> raised = warnings.take();
    for (const char* refusal : {"WMID_PERMISSION_DENIED", "WMID_CANNOT_RECALL"})
        EXPECT_EQ(std::find(raised.begin(), raised.end(), refusal), raised.end()) << refusal;
    rig::pumpPosted();
    EXPECT_EQ(question(), nullptr) << "recalled without a question";

    // A change of user re-reads the rights: Cut and Delete follow.
    ASSERT_TRUE(p->getContextMenu().getItem(View_ServiceScene::MENU_DELETE)->enabled);
    rights.refused.insert({0u, 1u});
    writeModel("/StaticSetup/UserAccount/CurrentUserIndex", KVariant(1u));
    EXPECT_FALSE(p->getContextMenu().getItem(View_ServiceScene::MENU_DELETE)->enabled);
    EXPECT_FALSE(p->getContextMenu().getItem(View_ServiceScene::MENU_CUT)->enabled);
    EXPECT_TRUE(p->getContextMenu().getItem(View_ServiceScene::MENU_COPY)->enabled);
}

TEST_F(ScenePageViewTest, LayoutHeaderSortingAndTheScreen) {
    store("A03", "Charlie");
    store("A08", "Alpha");
    store("A20", "Bravo");
    writeNumber(kSelectedScene, "A08");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    const struct {
        const char* name;
        QRect rect;
    } kRows[] = {
        {"BankA", QRect(278, 11, 122, 45)},
        {"BankB", QRect(400, 11, 122, 45)},
        {"ButtonListHeaderNo", QRect(41, 89, 82, 38)},
        {"ButtonListHeaderTitle", QRect(124, 89, 272, 38)},
        {"ButtonListHeaderFadeTime", QRect(397, 89, 59, 38)},
        {"ButtonListHeaderLock", QRect(457, 89, 54, 38)},
        {"ButtonListHeaderTimeStamp", QRect(512, 89, 124, 38)},
        {"ButtonListHeaderInformation", QRect(646, 89, 130, 38)},
        {"BaseSceneList", QRect(41, 128, 576, 230)},
        {"ScrollBarVertical", QRect(620, 128, 23, 230)},
        {"Infomation", QRect(646, 157, 130, 201)},
        {"BaseButtonStore", QRect(31, 371, 142, 42)},
        {"BaseButtonRecall", QRect(329, 371, 142, 42)},
        {"BaseButtonEdit", QRect(659, 371, 120, 42)},
    };
    for (const auto& r : kRows) {
        QWidget* w = p->findChild<QWidget*>(QString::fromLatin1(r.name));
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.rect) << r.name;
    }
    EXPECT_EQ(p->headerButtons().size(), 5);
    EXPECT_EQ(p->scrollBar()->buddy(), p->table());
    int bases = 0;
    for (UIWidgets::PABase* b : p->findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->objectName().isEmpty() && b->testAttribute(Qt::WA_TransparentForMouseEvents)) ++bases;
    EXPECT_EQ(bases, 4);
    EXPECT_EQ(p->informationLabel()->title(), QString());

    UIWidgets::PAButton* title = p->headerButtons()[1];
    UIWidgets::PAButton* number = p->headerButtons()[0];
    const QImage plain = rig::grabWidget(*title, QString(), QString());
    p->table()->setOffsetValue(46 * 6);
    const int shown = shownAt(*p, 8);
    p->releaseListHeaderButton(title);
    EXPECT_EQ(p->list().sortMode(), (uint32_t)SceneItemCacheList::SORT_TITLE);
    EXPECT_FALSE(p->list().isReverse());
    // Empty titles first, then Alpha, Bravo, Charlie; the selection kept its height.
    EXPECT_STREQ(p->list()[97].title.toString(), "Alpha");
    EXPECT_STREQ(p->list()[99].title.toString(), "Charlie");
    EXPECT_STREQ(p->list()[selectedIndex(*p)].number.toString(), "A08");
    EXPECT_EQ(shownAt(*p, selectedIndex(*p)), 92) << "off screen after the sort: two rows down";
    (void)shown;
    const QImage up = rig::grabWidget(*title, QString(), QString());
    EXPECT_NE(up, plain) << "the mark moved to the title";
    p->releaseListHeaderButton(title);
    EXPECT_TRUE(p->list().isReverse());
    EXPECT_STREQ(p->list()[0].title.toString(), "Charlie");
    const QImage down = rig::grabWidget(*title, QString(), QString());
    EXPECT_NE(down, up);
    // The selected row keeps its place on screen when it stays visible.
    const unsigned int at = selectedIndex(*p);
    const int before = shownAt(*p, at);
    p->releaseListHeaderButton(number);
    EXPECT_EQ(p->list().sortMode(), (uint32_t)SceneItemCacheList::SORT_NUMBER);
    EXPECT_FALSE(p->list().isReverse());
    EXPECT_EQ(selectedIndex(*p), 8u);
    if (before >= 0 && before <= 184) EXPECT_EQ(shownAt(*p, 8), before);
    // A disabled header draws its marks faintly over a full ground.
    const QImage enabled = rig::grabWidget(*number, QString(), QString());
    number->setEnabled(false);
    const QImage disabled = rig::grabWidget(*number, QString(), QString());
    number->setEnabled(true);
    EXPECT_EQ(disabled.pixel(2, 2), enabled.pixel(2, 2));
    EXPECT_NE(disabled, enabled);

    (void)rig::grabWidget(console->window(), rig::outputDir(), QStringLiteral("scene_page"));
}

TEST_F(ScenePageViewTest, AStoredScenesTitleShowsInItsRowAtOnce) {
    writeNumber(kSelectedScene, "A01");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    auto cellOf = [&](unsigned int row) -> ORVANE::Widget_SceneListCell* {
        for (ORVANE::Widget_SceneListCell* c : p->table()->findChildren<ORVANE::Widget_SceneListCell*>())
            if (c->index() == row) return c;
        return nullptr;
    };
    // The row is on screen with its cell before the store, as after a tap.
    ASSERT_NE(cellOf(1), nullptr);
    root->handled.clear();
    store("A01", "Opening Act", "house lights");
    ASSERT_TRUE(rig::pumpUntil(
        [&] { return std::find(root->handled.begin(), root->handled.end(), "scenes") != root->handled.end(); }, 20000));
    rig::pumpPosted();
    ORVANE::Widget_SceneListCell* cell = cellOf(1);
    ASSERT_NE(cell, nullptr);
    ASSERT_NE(cell->titleLabel(), nullptr);
    EXPECT_EQ(cell->titleLabel()->title(), QStringLiteral("Opening Act"));
    EXPECT_TRUE(cell->titleLabel()->isVisible());
    // The row as the page draws it.
    const QImage shot = rig::grabWidget(*p, rig::outputDir() + "/scene", "scene_list_stored");
    EXPECT_EQ(shot.size(), QSize(800, 434));
}
