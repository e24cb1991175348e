// The one level of undo of a scene bank: recall from the settings before
// it, store, removal and copy from the undo files, which both banks of one
// folder share.
#include "scene_bank_fixture.h"

using namespace MMSFUNC;
using namespace mmsfunctest;

namespace {

TEST_F(SceneBanks, UndoOfARecall) {
    EXPECT_EQ(a->undoForRecall(true, 0, 0), (kerr_t)0x80000000);
    setDelay(3000);
    const ListItemHandle h = store(*a, "A00", "t");
    EXPECT_EQ(a->undoForRecall(true, 0, 0), (kerr_t)0x80000000);
    setDelay(20);
    ASSERT_EQ(a->recall(h, 0, nullptr, nullptr), 0);
    ASSERT_EQ(delay(), 3000);
    EXPECT_EQ(a->undoForRecall(true, 0, 0), 0);
    recorder.seen.clear();
    ASSERT_EQ(a->undoForRecall(false, 6, 0), 0);
    EXPECT_EQ(delay(), 20);
    EXPECT_EQ(recorder.actions(), (std::vector<LIBRARY_ACTION>{ACTION_RECALL_BEGIN, ACTION_RECALL_END}));
    EXPECT_EQ(recorder.seen[0].tag, 6u);
    ASSERT_EQ(a->undoForRecall(false, 0, 0), 0);
    EXPECT_EQ(delay(), 3000);    // undone twice: the recalled settings again
    a->operatable = false;
    EXPECT_EQ(a->undoForRecall(false, 0, 0), LIST_E_REFUSED);
}

TEST_F(SceneBanks, AFailedRecallCanBeUndoneToo) {
    const ListItemHandle h = store(*a, "A00", "t");
    fields.hidden = 2;    // the recall cannot write "FX"
    EXPECT_LT(a->recall(h, 0, nullptr, nullptr), 0);
    EXPECT_EQ(a->undoForRecall(true, 0, 0), 0);
}

TEST_F(SceneBanks, UndoOfAStore) {
    store(*a, "A01", "new number");
    EXPECT_EQ(a->undoForStore(true, 0), (kerr_t)0x80000000);
    EXPECT_EQ(a->undoForStore(false, 0), (kerr_t)0x80000000);

    const ListItemHandle old = store(*a, "A05", "old");
    const ListItemHandle replacing = store(*a, "A05", "replacing");
    EXPECT_EQ(a->undoForStore(true, 0), 0);
    recorder.seen.clear();
    ASSERT_EQ(a->undoForStore(false, 2), 0);
    EXPECT_EQ(recorder.actions(), std::vector<LIBRARY_ACTION>{ACTION_LIST_CHANGED});
    const ListItemHandle back = a->find("A05");
    EXPECT_EQ(back.index(), replacing.index());
    EXPECT_NE(back.fileName(), old.fileName());
    EXPECT_NE(back.fileName(), replacing.fileName());
    EXPECT_EQ(titleOf(*a, "A05"), "old");
    EXPECT_EQ(entry(0, 5), back.fileName());    // written at once
    EXPECT_FALSE(fs::exists(filePath(*a, replacing.fileName())));
    EXPECT_FALSE(fs::exists(sceneFolder + "/storeUndo"));
    EXPECT_EQ(a->undoForStore(true, 0), (kerr_t)0x80000000);
    // The entry holds across a refresh.
    ASSERT_EQ(a->refresh(), 0);
    EXPECT_EQ(titleOf(*a, "A05"), "old");
}

TEST_F(SceneBanks, UndoOfAStoreOverAProtectedScene) {
    store(*a, "A05", "old");
    const ListItemHandle h = store(*a, "A05", "new");
    ASSERT_EQ(a->setInfoPrm(h, "Info/Protect", nullptr, 0, KVariant(1u), 0), 0);
    EXPECT_EQ(a->undoForStore(true, 0), (kerr_t)0x80000000);
}

TEST_F(SceneBanks, UndoOfARemoval) {
    EXPECT_EQ(a->undoForRemove(true, 0), (kerr_t)0x80000000);
    const ListItemHandle h = store(*a, "A03", "gone");
    recorder.seen.clear();
    ASSERT_EQ(a->remove(h), 0);
    EXPECT_EQ(recorder.actions(), (std::vector<LIBRARY_ACTION>{ACTION_LIST_CHANGED, ACTION_LIST_CHANGED}));
    EXPECT_EQ(entry(0, 3), "");
    EXPECT_EQ(a->undoForRemove(true, 0), 0);
    ASSERT_EQ(a->undoForRemove(false, 0), 0);
    const ListItemHandle back = a->find("A03");
    ASSERT_TRUE(back.isValid());
    EXPECT_NE(back.fileName(), h.fileName());
    EXPECT_EQ(entry(0, 3), back.fileName());
    EXPECT_EQ(titleOf(*a, "A03"), "gone");
    EXPECT_EQ(a->undoForRemove(true, 0), (kerr_t)0x80000000);

    // A store in between ends the undo of a removal.
    ASSERT_EQ(a->remove(back), 0);
    store(*a, "A50", "other");
    EXPECT_EQ(a->undoForRemove(true, 0), (kerr_t)0x80000000);
}

TEST_F(SceneBanks, UndoOfACopy) {
    store(*a, "A00", "source");
    ASSERT_EQ(a->copy(*a, "A00", "A01", false), 0);
    EXPECT_EQ(a->undoForCopy(true, 0), (kerr_t)0x80000000);    // onto a free number
    EXPECT_EQ(a->undoForCopy(false, 0), (kerr_t)0x80000000);

    store(*a, "A02", "replaced");
    ASSERT_EQ(a->copy(*a, "A00", "A02", false), 0);
    EXPECT_EQ(titleOf(*a, "A02"), "source");
    EXPECT_EQ(a->undoForCopy(true, 0), 0);
    ASSERT_EQ(a->undoForCopy(false, 0), 0);
    EXPECT_EQ(titleOf(*a, "A02"), "replaced");
    EXPECT_EQ(entry(0, 2), a->find("A02").fileName());
    EXPECT_EQ(a->undoForCopy(true, 0), (kerr_t)0x80000000);
}

// Both banks put their undo files into one folder: a bank takes back only
// the scene it moved there itself.
TEST_F(SceneBanks, TheSharedUndoFilesAreTakenBackOnlyByTheirOwner) {
    store(*a, "A05", "a old");
    store(*a, "A05", "a new");
    store(*b, "B05", "b old");
    store(*b, "B05", "b new");    // replaces the store undo file
    EXPECT_EQ(a->undoForStore(true, 0), (kerr_t)0x80000000);
    EXPECT_EQ(a->undoForStore(false, 0), (kerr_t)0x80000000);
    EXPECT_EQ(titleOf(*a, "A05"), "a new");
    ASSERT_EQ(b->undoForStore(false, 0), 0);
    EXPECT_EQ(titleOf(*b, "B05"), "b old");

    const ListItemHandle h = store(*a, "A07", "removed in A");
    ASSERT_EQ(a->remove(h), 0);
    EXPECT_EQ(b->undoForRemove(true, 0), (kerr_t)0x80000000);
    EXPECT_EQ(b->undoForRemove(false, 0), (kerr_t)0x80000000);
    EXPECT_FALSE(b->find("B07").isValid());
    ASSERT_EQ(a->undoForRemove(false, 0), 0);
    EXPECT_EQ(titleOf(*a, "A07"), "removed in A");
}

// A swap that fails keeps the undo file, so nothing is lost.
TEST_F(SceneBanks, AFailedSwapKeepsTheUndoFile) {
    store(*a, "A05", "old");
    const ListItemHandle h = store(*a, "A05", "new");
    fs::remove(filePath(*a, h.fileName()));    // gone behind the list's back
    EXPECT_LT(a->undoForStore(false, 0), 0);
    EXPECT_TRUE(fs::exists(sceneFolder + "/storeUndo"));
}

}  // namespace
