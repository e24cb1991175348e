// What the scene page starts on its selected scene and when its keys and
// menu items are enabled, under the user's rights; then the scene question
// the page and the title keyboard open: store, recall and delete, the view it
// closes after and the relation change that takes a store question away.
#include "OrvaneGUI/Keyboard/View_KeyboardScene.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "scene_page_fixture.h"

using namespace scenepage;

namespace {

class SceneOperationsTest : public ScenePageTest {
protected:
    // Selects the row through the parameter, as any writer does.
    void select(View_ServiceScene& p, const char* number) {
        writeNumber(kSelectedScene, number);
        ASSERT_STREQ(p.selectedRow().number.toString(), number);
    }
    bool menuEnabled(View_ServiceScene& p, unsigned int item) {
        const ORVANE::OrvaneContextMenuItem* i = p.getContextMenu().getItem(item);
        return i != nullptr && i->enabled;
    }
    ORVANE::View_KeyboardScene* keyboard() const {
        return qobject_cast<ORVANE::View_KeyboardScene*>(holders[2]->instance());
    }
    static void touch(UIWidgets::PAButton* b) {
        ASSERT_NE(b, nullptr);
        ASSERT_TRUE(b->isEnabled());
        const QPoint centre(b->width() / 2, b->height() / 2);
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, centre);
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, centre);
        rig::pumpPosted();
    }
    static bool has(const std::vector<std::string>& raised, const char* id) {
        return std::find(raised.begin(), raised.end(), id) != raised.end();
    }
};

}  // namespace

TEST_F(SceneOperationsTest, KeysAndMenuFollowTheSelectedRowAndTheRights) {
    store("A02", "Two");
    store("A03", "Three");
    writeNumber(kSelectedScene, "A05");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    // An empty slot: only Store.
    EXPECT_TRUE(p->storeButton()->isEnabled());
    EXPECT_FALSE(p->recallButton()->isEnabled());
    EXPECT_FALSE(p->editButton()->isEnabled());
    for (unsigned int item : {View_ServiceScene::MENU_COPY, View_ServiceScene::MENU_CUT, View_ServiceScene::MENU_PASTE,
                              View_ServiceScene::MENU_DELETE})
        EXPECT_FALSE(menuEnabled(*p, item)) << item;
    // A stored scene: everything but Paste, until something is copied.
    select(*p, "A02");
    EXPECT_TRUE(p->recallButton()->isEnabled());
    EXPECT_TRUE(p->editButton()->isEnabled());
    EXPECT_TRUE(menuEnabled(*p, View_ServiceScene::MENU_COPY));
    EXPECT_TRUE(menuEnabled(*p, View_ServiceScene::MENU_CUT));
    EXPECT_TRUE(menuEnabled(*p, View_ServiceScene::MENU_DELETE));
    EXPECT_FALSE(menuEnabled(*p, View_ServiceScene::MENU_PASTE));
    warnings.take();
    p->menuCopy();
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_MENU_GENERIC_COPY"}));
    EXPECT_FALSE(menuEnabled(*p, View_ServiceScene::MENU_PASTE)) << "not onto itself";
    select(*p, "A05");
    EXPECT_TRUE(menuEnabled(*p, View_ServiceScene::MENU_PASTE));
    // A protected scene: Recall and Copy only.
    select(*p, "A03");
    p->toggledLock(*p->storeButton(), 3);
    ASSERT_EQ(p->list()[3].state, SceneItemCache::SCENE_PROTECTED);
    EXPECT_FALSE(p->storeButton()->isEnabled());
    EXPECT_TRUE(p->recallButton()->isEnabled());
    EXPECT_FALSE(p->editButton()->isEnabled());
    EXPECT_TRUE(menuEnabled(*p, View_ServiceScene::MENU_COPY));
    EXPECT_FALSE(menuEnabled(*p, View_ServiceScene::MENU_CUT));
    EXPECT_FALSE(menuEnabled(*p, View_ServiceScene::MENU_DELETE));
    // A tapped row: the keys follow it at once, not once its parameter has
    // come back (a Recall tapped meanwhile met the key of the row before).
    const long before = paramChanges();
    p->selectedCell(nullptr, 5);
    EXPECT_FALSE(p->recallButton()->isEnabled());
    EXPECT_TRUE(p->storeButton()->isEnabled());
    ASSERT_TRUE(rig::pumpUntil([&] { return paramChanges() > before; }, 5000));
    rig::pumpPosted();
    p->selectedCell(nullptr, 2);
    EXPECT_TRUE(p->recallButton()->isEnabled());
    EXPECT_TRUE(menuEnabled(*p, View_ServiceScene::MENU_DELETE));

    // Without the recall right of bank A: refused with a word.
    select(*p, "A02");
    rights.refused.insert({1u, 0u});
    warnings.take();
    EXPECT_LT(p->exeRecall(), 0);
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_PERMISSION_DENIED"}));
    // Without the edit right: Copy still, Cut, Paste, Store and Edit not.
    rights.refused.insert({0u, 0u});
    p->menuCopy();
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_MENU_GENERIC_COPY"}));
    p->menuCut();
    p->menuPaste();
    EXPECT_LT(p->callStoreView(), 0);
    EXPECT_LT(p->callEditView(), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>(4, "WMID_PERMISSION_DENIED"));
    EXPECT_EQ(bank(SceneItemCacheList::BANK_A).find("A02"), p->list()[2].handle) << "nothing was cut";
    EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerIncoming")), nullptr);
}

TEST_F(SceneOperationsTest, StoreOpensTheTitleKeyboardAndRecallAsksOnlyWhenTold) {
    store("A01", "Last one", "remark");
    store("A02", "Two");
    ASSERT_GE(dctest::at(dctest::kSetup, "Scene/LastScene").setValue(KVariant("A01", 8), 0, 1, 0, 0, 0), 0);
    writeNumber(kSelectedScene, "A04");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    // Store on an empty slot: the keyboard with the last recalled title.
    touch(p->storeButton());
    ASSERT_TRUE(rig::pumpUntil([&] { return keyboard() != nullptr && keyboard()->isVisible(); }, 5000));
    ORVANE::View_KeyboardScene* k = keyboard();
    EXPECT_EQ(k->sceneNumber(), QStringLiteral("A04"));
    EXPECT_TRUE(k->storeMode());
    EXPECT_EQ(k->titleEdit()->text(), QStringLiteral("Last one"));
    EXPECT_EQ(k->commentEdit()->text(), QStringLiteral("remark"));
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    ASSERT_TRUE(layerEmpty("LayerIncoming"));

    // Recall without the confirmation preference: at once, no question.
    select(*p, "A02");
    ASSERT_EQ(p->exeRecall(), 0);
    rig::pumpPosted();
    EXPECT_EQ(question(), nullptr);
    // With it: the question, and its OK recalls and selects.
    setConsole("Preference/Confirmation/Recall", 1u);
    ASSERT_EQ(p->exeRecall(), 0);
    ORVANE::View_ConfirmScene* q = shownQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->mode(), ORVANE::View_ConfirmScene::MODE_RECALL);
    EXPECT_EQ(q->messageLabel()->title(), QStringLiteral("Recall Scene #A02?"));
    select(*p, "A01");
    const long before = paramChanges();
    touch(q->okButton());
    ASSERT_TRUE(layerEmpty("LayerConfirmation"));
    ASSERT_TRUE(rig::pumpUntil([&] { return paramChanges() > before && modelText(kSelectedScene) == "A02"; }, 5000));
    EXPECT_STREQ(p->selectedRow().number.toString(), "A02");
}

TEST_F(SceneOperationsTest, TheStoreQuestionStoresSelectsAndClosesTheKeyboard) {
    setConsole("Preference/Confirmation/Store", 1u);
    writeNumber(kSelectedScene, "A04");
    View_ServiceScene* p = openPage();
    ASSERT_NE(p, nullptr);
    touch(p->storeButton());
    ASSERT_TRUE(rig::pumpUntil([&] { return keyboard() != nullptr && keyboard()->isVisible(); }, 5000));
    keyboard()->titleEdit()->setText(QStringLiteral("Stage"));
    EXPECT_FALSE(keyboard()->terminate()) << "the question decides";
    ORVANE::View_ConfirmScene* q = shownQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->messageLabel()->title(), QStringLiteral("Store to Scene Memory #A04?"));
    EXPECT_EQ(q->requestCloseView(), QStringLiteral("View_KeyboardScene"));
    warnings.take();
    touch(q->okButton());
    ASSERT_TRUE(layerEmpty("LayerConfirmation"));
    ASSERT_TRUE(layerEmpty("LayerIncoming"));
    const MMSFUNC::ListItemHandle stored = bank(SceneItemCacheList::BANK_A).find("A04");
    ASSERT_TRUE(bank(SceneItemCacheList::BANK_A).isValid(stored));
    EXPECT_TRUE(has(warnings.take(), "WMID_STORED_SCENE"));
    EXPECT_EQ(modelText(kSelectedScene), QStringLiteral("A04"));
    // The device control's list tick refreshes the page's row.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->list()[4].state == SceneItemCache::SCENE_STORED; }, 20000));
    EXPECT_STREQ(p->list()[4].title.toString(), "Stage");

    // Delete asks with the title; OK removes the scene.
    p->menuClear();
    q = shownQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->messageLabel()->title(), QStringLiteral("Delete?\nStage"));
    touch(q->okButton());
    ASSERT_TRUE(layerEmpty("LayerConfirmation"));
    EXPECT_FALSE(bank(SceneItemCacheList::BANK_A).isValid(bank(SceneItemCacheList::BANK_A).find("A04")));
    EXPECT_TRUE(has(warnings.take(), "WMID_MENU_GENERIC_DELETE"));
}

TEST_F(SceneOperationsTest, TheQuestionRefusesWhatItCannotDoAndARelationChangeEndsAStore) {
    const auto open = [&](const UIWidgets::ViewOptions& o) {
        return root->openView(QStringLiteral("View_ConfirmScene"), o);
    };
    // A mode in capitals, a store of a bank-B number into bank A, a delete
    // without a scene: none opens.
    EXPECT_LT(open({{"_Mode", "Store"}, {"_Bank", 0}, {"_Number", "A04"}}), 0);
    EXPECT_LT(open({{"_Mode", "store"}, {"_Bank", 0}, {"_Number", "B04"}}), 0);
    EXPECT_LT(open({{"_Mode", "delete"}, {"_Bank", 0}, {"_Title", "T"}}), 0);
    rig::pumpPosted();
    EXPECT_EQ(question(), nullptr);

    // A close request without its layer closes nothing.
    ASSERT_GE(open({{"_Mode", "recall"}, {"_Bank", 0}, {"_Number", "A01"}, {"_RequestCloseView", "View_ServiceScene"}}),
              0);
    ORVANE::View_ConfirmScene* q = shownQuestion();
    ASSERT_NE(q, nullptr);
    EXPECT_TRUE(q->requestCloseView().isEmpty());
    // A relation change leaves a recall question standing.
    writeModel("/Mixing/InputChannel:3/Signal:0/Relation:0", KVariant(1u));
    EXPECT_EQ(question(), q);
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    ASSERT_TRUE(layerEmpty("LayerConfirmation"));

    // A store question and its keyboard go when input 3 changes its relation.
    ASSERT_GE(root->openView(QStringLiteral("View_KeyboardScene"),
                             {{"_Bank", 0}, {"_Number", "A04"}, {"_Title", "T"}, {"_Mode", true}}),
              0);
    ASSERT_TRUE(rig::pumpUntil([&] { return keyboard() != nullptr && keyboard()->isVisible(); }, 5000));
    ASSERT_GE(open({{"_Mode", "store"},
                    {"_Bank", 0},
                    {"_Number", "A04"},
                    {"_Title", "T"},
                    {"_RequestCloseView", "View_KeyboardScene"},
                    {"_RequestCloseLayer", "LayerIncoming"}}),
              0);
    ASSERT_NE(shownQuestion(), nullptr);
    writeModel("/Mixing/InputChannel:3/Signal:0/Relation:0", KVariant(0u));
    EXPECT_NE(question(), nullptr) << "back to none is no change of relation";
    writeModel("/Mixing/InputChannel:3/Signal:0/Relation:0", KVariant(2u));
    EXPECT_TRUE(layerEmpty("LayerConfirmation"));
    EXPECT_TRUE(layerEmpty("LayerIncoming"));
    EXPECT_FALSE(bank(SceneItemCacheList::BANK_A).isValid(bank(SceneItemCacheList::BANK_A).find("A04")))
        << "closing stores nothing";
}
