// The Dante patch library: one list row on its own (tap, scroll, lock and
// drag), then the library page over a running device control whose Dante
// bank holds real "PresetDante" files: store as, store, edit and delete
// with their refusals, the copy buffer, sorting from the headers and the
// recall with its checks.
#include <QApplication>
#include <QSignalSpy>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingDantePatchLibrary.h"
#include "OrvaneGUI/Setting/Widget_DanteLibraryListCell.h"
#include "RigDraw.h"
#include "list_cell_gesture.h"
#include "scene_page_fixture.h"

namespace {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::View_SettingDantePatchLibrary;
using ORVANE::Widget_DanteLibraryListCell;
using DanteGestureCell = celltest::GestureCell<Widget_DanteLibraryListCell>;

// ---- the row ------------------------------------------------------------------

class DanteLibraryCellTest : public ::testing::Test {
protected:
    // Runs once before the first row case. The size type has to be known to Qt's meta-type system,
    // because the row signals carry a row number of that type and the signal spy stores arguments
    // as variants.
    static void SetUpTestSuite() {
        (void)rig::app();
        (void)qRegisterMetaType<ksize32_t>("ksize32_t");
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
    }
    // The row works on the fixture's own item and not on a copy: later cases change item.lock and
    // see it in the row, and selecting the row writes item.selected. The item therefore has to
    // outlive the cell.
    void SetUp() override {
        item.title = KVariant("Stage A", 8);
        item.dateTimeText = KVariant("03/07/2021\n21:05:07", 32);
        cell.reset(new DanteGestureCell(nullptr, 3, &item));
        cell->show();
        // The three signals write into one vector, so a case can compare their order as well as
        // their number. Separate spies would lose the order between "pressed", "lock" and
        // "released".
        QObject::connect(cell.get(), &Widget_DanteLibraryListCell::pressed,
                         [this](UIWidgets::PAWidget*, ksize32_t row) { seen.push_back("pressed " + std::to_string(row)); });
        QObject::connect(cell.get(), &Widget_DanteLibraryListCell::released,
                         [this](UIWidgets::PAWidget*, ksize32_t) { seen.push_back("released"); });
        QObject::connect(cell.get(), &Widget_DanteLibraryListCell::toggledLock,
                         [this](UIWidgets::PAButton&, ksize32_t) { seen.push_back("lock"); });
    }
    void TearDown() override {
        // The cell has to go before the other members. Its handlers write to seen, which is
        // declared after cell and would otherwise be destroyed ahead of it.
        cell.reset();
        // The application type lives in a process-wide singleton, so a type set by the drag case
        // would carry over into the next case without this.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_NONE);
    }
    LibraryItemCache item;
    std::unique_ptr<DanteGestureCell> cell;
    std::vector<std::string> seen;
};

// Each gesture runs on the same cell, so it also shows that nothing is left over from the gesture
// before it. The lock column reports between the press and the release.
TEST_F(DanteLibraryCellTest, ATapPressesAndReleasesAScrollNeitherAndTheLockColumnTogglesFirst) {
    EXPECT_EQ(cell->size(), QSize(770, 46));
    EXPECT_EQ(cell->objectName(), QStringLiteral("Widget_DanteLibraryListCell"));
    EXPECT_EQ(cell->scrollWaitTime(), 300u);
    // The press point is compared with the move point. 15 pixels in both directions is still a
    // tap, while 16 pixels in x makes it a scroll, which sends nothing at all. x = 280 lies in the
    // lock column and x = 307 is already outside it.
    const struct {
        QPoint press, move, release;
        std::vector<std::string> expected;
    } gestures[] = {{{100, 20}, {100, 20}, {100, 20}, {"pressed 3", "released"}},
                    {{100, 20}, {115, 35}, {115, 35}, {"pressed 3", "released"}},
                    {{100, 20}, {116, 35}, {116, 35}, {}},
                    {{280, 20}, {280, 20}, {280, 20}, {"pressed 3", "lock", "released"}},
                    {{307, 20}, {307, 20}, {307, 20}, {"pressed 3", "released"}}};
    for (const auto& g : gestures) {
        seen.clear();
        cell->press(g.press);
        cell->move(g.move);
        cell->release(g.release);
        EXPECT_EQ(seen, g.expected) << g.move.x() << "," << g.move.y();
        // A gesture that did not return to idle would change how the next table entry is read.
        EXPECT_EQ(cell->gestureState(), ORVANE::ListCellGesture::GESTURE_IDLE);
    }
    // Held past the scroll wait: the press comes first, the release later.
    seen.clear();
    // No move or release follows, so the press can be reported by the scroll wait alone, 300 ms by
    // default. The pump runs the event loop for at most 2000 ms until that happens.
    cell->press(QPoint(100, 20));
    ASSERT_TRUE(rig::pumpUntil([&] { return !seen.empty(); }, 2000));
    EXPECT_EQ(seen, std::vector<std::string>{"pressed 3"});
    // The press was already reported while waiting, so the release adds "released" and does not
    // send "pressed 3" a second time.
    cell->release(QPoint(100, 20));
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 3", "released"}));
}

TEST_F(DanteLibraryCellTest, OnlyTheEditorStartsADrag) {
    // This is an application-wide Qt setting in milliseconds. It is set before the first press,
    // and the fixed 200 ms wait below is twice as long.
    QApplication::setStartDragTime(100);
    // Removes the default scroll wait of 300 ms, which would outlast the 200 ms wait below.
    cell->setScrollWaitTime(0);
    QSignalSpy drags(cell.get(), &Widget_DanteLibraryListCell::startDrag);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    cell->press(QPoint(100, 20));
    // Past the drag delay (a timer of the cell's): what is shown is that on
    // the console nothing arms.
    QTest::qWait(200);
    // 40 pixels is well beyond the 15 that still count as a tap, so distance is not what keeps the
    // drag from starting here.
    cell->move(QPoint(140, 20));
    EXPECT_EQ(drags.count(), 0);
    EXPECT_FALSE(cell->dragArmed());
    cell->release(QPoint(140, 20));

    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    cell->press(QPoint(100, 20));
    // The move follows the press at once, so the 100 ms have not run out. Distance without the
    // delay must not start a drag.
    cell->move(QPoint(120, 20));
    EXPECT_EQ(drags.count(), 0) << "before the drag delay";
    ASSERT_TRUE(rig::pumpUntil([&] { return cell->dragArmed(); }, 2000));
    // Once the delay has armed the cell, the next move sends exactly one startDrag. The release
    // then disarms it, so a new press has to wait again.
    cell->move(QPoint(140, 20));
    EXPECT_EQ(drags.count(), 1);
    cell->release(QPoint(140, 20));
    EXPECT_FALSE(cell->dragArmed());
}

TEST_F(DanteLibraryCellTest, ShowsTheLockForBothLockedStatesAndNothingWithoutAnItem) {
    const struct {
        int32_t lock;
        bool shown;
    } locks[] = {{0, false}, {1, true}, {2, true}};
    for (const auto& l : locks) {
        // Written straight into the item, with no call to the cell: showsLock() has to read the
        // item's present state and not one remembered from attaching.
        item.lock = l.lock;
        EXPECT_EQ(cell->showsLock(), l.shown) << l.lock;
    }
    ASSERT_NE(cell->titleLabel(), nullptr);
    EXPECT_EQ(cell->titleLabel()->title(), QStringLiteral("Stage A"));
    EXPECT_EQ(cell->titleLabel()->titleColor().name(), QStringLiteral("#808080"));
    // Selecting goes both ways: the title turns from grey to white, and the flag is stored in the
    // item the row was given.
    EXPECT_EQ(cell->setSelected(true), 0);
    EXPECT_TRUE(item.selected);
    EXPECT_EQ(cell->titleLabel()->titleColor().name(), QStringLiteral("#ffffff"));
    // A null item is a valid argument. The call still returns 0, and title, lock and time stamp
    // must all fall back to empty instead of keeping the last item's values.
    EXPECT_EQ(cell->attachLibraryItemCache(5, nullptr), 0);
    EXPECT_TRUE(cell->titleLabel()->title().isEmpty());
    EXPECT_FALSE(cell->showsLock());
    // EXPECT_STREQ tells a null pointer from an empty string, so this also requires a real, empty
    // text.
    EXPECT_STREQ(cell->itemCacheTimestamp().toString(), "");
}

// ---- the page -----------------------------------------------------------------

// The copy buffer's banks with the Dante bank among them.
struct DanteCopyLists : ORVANE::ICopyBufferLists {
    MMSFUNC::ISceneList* sceneList(unsigned int) override { return nullptr; }
    // Categories 0 to 2 are taken directly as bank numbers, 2 being the Dante bank, and anything
    // higher gets no list. The value is unsigned, so no lower limit has to be checked before the
    // cast.
    MMSFUNC::ILibraryList* libraryList(unsigned int category) override {
        return category <= 2 ? LibraryItemCacheList::libraryList((LibraryItemCacheList::Bank)category) : nullptr;
    }
    MMSFUNC::IFileList* fileList() override { return nullptr; }
};

// Adds the real library page to the running root, puts the copy buffer on the Dante bank and
// records warnings with their texts. The helpers then store files, open or refresh the page and
// collect what it opened or reported.
class DanteLibraryPageTest : public scenepage::ScenePageTest {
protected:
    void SetUp() override {
        scenepage::ScenePageTest::SetUp();
        // A fatal assertion in the base SetUp returns from that function alone. Without this check
        // the code below would go on with a root that may not exist.
        if (HasFatalFailure()) return;
        m_Holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingDantePatchLibrary", true));
        ASSERT_NE(m_Holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*m_Holder), 0);
        // The copy buffer's lists are shared state. The previous pointer is kept so that TearDown
        // can put it back before m_Lists is destroyed with the fixture.
        m_PreviousLists = ORVANE::OrvaneCopyBuffer::setLists(&m_Lists);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(texts), 0);
    }
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(texts);
        (void)ORVANE::OrvaneCopyBuffer::setLists(m_PreviousLists);
        // The holder was handed to the root by reference, so it is released after the base class
        // has torn down and not before.
        scenepage::ScenePageTest::TearDown();
        m_Holder.reset();
    }
    // Stores without going through the page, so an open page shows the new item after its next
    // refresh. A failed assertion here ends the helper but not the calling case. The default
    // comment is the text that the information label shows later.
    static void storeDante(const char* title, const char* comment = "patch") {
        ASSERT_EQ(LibraryItemCacheList::storeAs(LibraryItemCacheList::BANK_DANTE, LibraryItemCache::CHTYPE_DANTEPATCH,
                                                0, title, comment, "----"),
                  0)
            << title;
    }
    // Returns null when the root refuses the page. Otherwise it waits up to five seconds for the
    // page to be visible and delivers posted events, so that callers see the first refresh
    // finished. The option names the page that the way back leads to.
    View_SettingDantePatchLibrary* openDante() {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_RightButton"), QStringList{QStringLiteral("View_SettingDantePatch")});
        if (root->openView(QStringLiteral("View_SettingDantePatchLibrary"), options) < 0) return nullptr;
        View_SettingDantePatchLibrary* p = qobject_cast<View_SettingDantePatchLibrary*>(m_Holder->instance());
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 5000));
        rig::pumpPosted();
        return p;
    }
    void refreshDante() {
        ASSERT_GE(root->sendRefreshViewEvent(QStringLiteral("View_SettingDantePatchLibrary"), false), 0);
        rig::pumpPosted();
    }
    static std::vector<std::string> titlesOf(View_SettingDantePatchLibrary& p) {
        std::vector<std::string> out;
        for (const LibraryItemCache& row : p.list()) out.push_back(row.title.toString());
        return out;
    }
    // Selects the first row whose title matches exactly, by its index in the current sort order.
    // The early return matters, because reaching the end of the loop means that the title was not
    // listed and fails the case.
    static void select(View_SettingDantePatchLibrary& p, const char* title) {
        for (size_t i = 0; i < p.list().size(); ++i)
            if (strcmp(p.list()[i].title.toString(), title) == 0) {
                ASSERT_GE(p.table()->setSelected((unsigned int)i, false), 0);
                rig::pumpPosted();
                return;
            }
        FAIL() << title;
    }
    // Sends the button's signal directly instead of clicking it. Neither the position nor the
    // enabled state plays a part, so a refusal seen after this comes from the page's own checks.
    void release(View_SettingDantePatchLibrary& p, unsigned int tag) {
        UIWidgets::PAButton* b = p.button(tag);
        ASSERT_NE(b, nullptr);
        emit b->released(b);
        rig::pumpPosted();
    }
    // The opens since the last look, by name.
    std::vector<UIWidgets::ViewOptions> opensOf(const char* view) {
        // Collects copies and leaves root->opened as it is. Cases that want to see just the next
        // opens clear that list themselves first.
        std::vector<UIWidgets::ViewOptions> out;
        for (const auto& o : root->opened)
            if (o.first == QLatin1String(view)) out.push_back(o.second);
        return out;
    }
    // Returns the recorded entries in the form "id|text" and empties both recorders. The messages
    // still pending in the manager are then cancelled one by one until it answers with a negative
    // value, so that none of them reaches the next check.
    std::vector<std::string> takeTexts() {
        rig::pumpPosted();
        (void)warnings.take();
        std::vector<std::string> out = texts.take();
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        return out;
    }

    guitest::WarningRecorder texts{true};
    std::unique_ptr<UIWidgets::ViewHolder> m_Holder;
    DanteCopyLists m_Lists;
    ORVANE::ICopyBufferLists* m_PreviousLists = nullptr;
};

TEST_F(DanteLibraryPageTest, ListsTheDanteBankWithItsKeysWhereThePageSaysAndKeepsTheFirstSelection) {
    // Stored in an order that is not sorted, so the list below has to come from the page's
    // ascending sort by title.
    for (const char* t : {"Stage B", "Stage A", "Monitor"}) storeDante(t);
    View_SettingDantePatchLibrary* p = openDante();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(titlesOf(*p), (std::vector<std::string>{"Monitor", "Stage A", "Stage B"}));
    EXPECT_EQ(p->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonHeaderTitle"))->geometry().topLeft(),
              QPoint(132, 89));
    EXPECT_EQ(p->button(View_SettingDantePatchLibrary::TAG_STORE_AS)->geometry(), QRect(17, 156, 110, 42));
    EXPECT_EQ(p->button(View_SettingDantePatchLibrary::TAG_RECALL)->geometry(), QRect(341, 374, 120, 44));
    EXPECT_EQ(p->libraryMode(), QStringLiteral("DantePatch"));
    EXPECT_FALSE(p->list()[0].selected) << "the first refresh does not jump to a new item";
    EXPECT_FALSE(p->button(View_SettingDantePatchLibrary::TAG_RECALL)->isEnabled());
    EXPECT_TRUE(p->button(View_SettingDantePatchLibrary::TAG_STORE_AS)->isEnabled());
    select(*p, "Stage A");
    EXPECT_EQ(p->informationLabel()->title(), QStringLiteral("patch"));
    EXPECT_TRUE(p->button(View_SettingDantePatchLibrary::TAG_RECALL)->isEnabled());
    EXPECT_EQ(rig::grabWidget(*p, rig::outputDir(), "dante_patch_library").size(), QSize(800, 434));
    // A later store is selected by the next refresh.
    storeDante("Arena");
    refreshDante();
    uint32_t row = 0;
    EXPECT_STREQ(p->selectedLibrary(row).title.toString(), "Arena");
}

TEST_F(DanteLibraryPageTest, AFullBankRefusesStoreAsAndPasteWithItsName) {
    // Gives P00 to P18, padded to two digits so that sorting by text matches the numbers. With 19
    // items stored, one place in the bank of 20 stays free.
    for (int i = 0; i < 19; ++i) storeDante(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')).toUtf8().constData());
    View_SettingDantePatchLibrary* p = openDante();
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(p->list().size(), 19u);
    // With one place left, Store As opens the keyboard. Nothing is stored by that, so the paste
    // below can still take the twentieth place.
    release(*p, View_SettingDantePatchLibrary::TAG_STORE_AS);
    const std::vector<UIWidgets::ViewOptions> keyboards = opensOf("View_KeyboardLibrary");
    ASSERT_EQ(keyboards.size(), 1u);
    const UIWidgets::ViewOptions& o = keyboards[0];
    EXPECT_EQ(o.value("_Mode").toString(), QStringLiteral("storeAs"));
    // Compared as plain numbers, so a renumbered enumerator fails here, which a comparison with
    // the enumerator itself would not show.
    EXPECT_EQ((int)o.value("_Bank").value<LibraryItemCacheList::Bank>(), 2);
    EXPECT_EQ((int)o.value("_ChType").value<LibraryItemCache::ChTypeEnum>(), 13);
    EXPECT_EQ((int)o.value("_Category").value<LibraryItemCache::CategoryEnum>(), 22);
    EXPECT_EQ(o.value("_Channel").toUInt(), 0u);
    // Copy the selected item, paste it as the twentieth.
    select(*p, "P03");
    p->menuCopy();
    EXPECT_EQ(takeTexts(), std::vector<std::string>{"WMID_MENU_GENERIC_COPY|Copied"});
    p->menuPaste();
    EXPECT_EQ(takeTexts(), std::vector<std::string>{"WMID_MENU_GENERIC_PASTE|Pasted"});
    refreshDante();
    ASSERT_EQ(p->list().size(), 20u);
    // Forgets the keyboard opened while a place was free. Otherwise the check that the full bank
    // opens none would find the earlier one.
    root->opened.clear();
    release(*p, View_SettingDantePatchLibrary::TAG_STORE_AS);
    EXPECT_EQ(takeTexts(), std::vector<std::string>{"WMID_OVERED_MAX|Operation Failed. Library Dante Memory Full."});
    p->menuPaste();
    // The two refusals spell the bank differently, "Dante" from Store As and "DANTE" from the
    // paste, so the texts cannot share one expected value.
    EXPECT_EQ(takeTexts(), std::vector<std::string>{"WMID_OVERED_MAX|Operation Failed. Library DANTE Memory Full."});
    EXPECT_TRUE(opensOf("View_KeyboardLibrary").empty());
    refreshDante();
    EXPECT_EQ(p->list().size(), 20u);
}

TEST_F(DanteLibraryPageTest, StoreWritesAtOnceWithoutTheQuestionAndALockedItemOnlyRecalls) {
    storeDante("Stage A", "first");
    storeDante("Stage B");
    View_SettingDantePatchLibrary* p = openDante();
    ASSERT_NE(p, nullptr);
    select(*p, "Stage A");
    (void)takeTexts();
    release(*p, View_SettingDantePatchLibrary::TAG_STORE);
    EXPECT_EQ(takeTexts(), std::vector<std::string>{"WMID_STORED_LIBRARY|LIBRARY Stored"});
    EXPECT_TRUE(opensOf("View_ConfirmLibrary").empty());
    refreshDante();
    ASSERT_EQ(p->list().size(), 2u);
    uint32_t row = 0;
    // The item was stored with "first" and the helper's default is "patch", so the comment shows
    // that Store kept the item's own text.
    EXPECT_STREQ(p->selectedLibrary(row).comment.toString(), "first") << "the item keeps its texts";

    // Locked from its row: Store, Edit and Delete do nothing.
    p->toggledLock(*p->button(View_SettingDantePatchLibrary::TAG_STORE), row);
    refreshDante();
    ASSERT_EQ(p->selectedLibrary(row).lock, 1);
    EXPECT_FALSE(p->button(View_SettingDantePatchLibrary::TAG_STORE)->isEnabled());
    EXPECT_FALSE(p->button(View_SettingDantePatchLibrary::TAG_EDIT)->isEnabled());
    root->opened.clear();
    // Called directly, past the disabled buttons, to show that the methods refuse a locked item by
    // themselves. menuDelete() is judged by its effects: no page opened and no text shown.
    EXPECT_EQ(p->callStoreView(), (kerr_t)0x80000000);
    EXPECT_EQ(p->callEditView(), (kerr_t)0x80000000);
    p->menuDelete();
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty());
    EXPECT_TRUE(takeTexts().empty());
    // The recall goes on.
    EXPECT_GE(p->exeRecall(), 0);
    rig::pumpPosted();
    const std::vector<UIWidgets::ViewOptions> recalls = opensOf("View_SettingDantePatchLibraryRecall");
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].value("_SelectPatch").toString(), QStringLiteral("Stage A"));
    // The recall page receives the way back that this page was opened with, with the library page
    // added at the end.
    EXPECT_EQ(recalls[0].value("_RightButton").toStringList(),
              (QStringList{QStringLiteral("View_SettingDantePatch"), QStringLiteral("View_SettingDantePatchLibrary")}));
    // Unlocked again, the edit opens the keyboard with the item's texts.
    p->toggledLock(*p->button(View_SettingDantePatchLibrary::TAG_STORE), row);
    refreshDante();
    root->opened.clear();
    EXPECT_EQ(p->callEditView(), 0);
    const std::vector<UIWidgets::ViewOptions> edits = opensOf("View_KeyboardLibrary");
    ASSERT_EQ(edits.size(), 1u);
    EXPECT_EQ(edits[0].value("_Mode").toString(), QStringLiteral("edit"));
    EXPECT_EQ(edits[0].value("_Title").toString(), QStringLiteral("Stage A"));
    // A lock that may not change stays as it is.
    ASSERT_TRUE(p->selectedLibrary(row).isValid());
    // Changes the list in memory and not the stored file. The value 2 also counts as locked, but
    // the toggle must leave it alone. The refresh then reads the file again and brings back 0.
    p->list()[row].lock = 2;
    p->toggledLock(*p->button(View_SettingDantePatchLibrary::TAG_STORE), row);
    EXPECT_EQ(p->list()[row].lock, 2);
    refreshDante();
    EXPECT_EQ(p->selectedLibrary(row).lock, 0) << "the file was not locked";
}

TEST_F(DanteLibraryPageTest, TheHeadersSortAndTurnTheDirection) {
    // Stored in an order that is neither ascending nor descending, so both directions below have
    // to come from sorting.
    for (const char* t : {"B", "C", "A"}) storeDante(t);
    View_SettingDantePatchLibrary* p = openDante();
    ASSERT_NE(p, nullptr);
    select(*p, "B");
    UIWidgets::PAButton* title = p->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonHeaderTitle"));
    UIWidgets::PAButton* date = p->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonHeaderTimeStamp"));
    ASSERT_NE(title, nullptr);
    ASSERT_NE(date, nullptr);
    // Opened ascending by title, pressing its header turns it round.
    p->releaseListHeaderButton(title);
    EXPECT_EQ(titlesOf(*p), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(p->list().isReverse());
    // From the date, the title sorts ascending first, then descending.
    p->releaseListHeaderButton(date);
    // For the date, the mode and the direction are checked but not the row order, since items
    // stored this close together may share a time stamp.
    EXPECT_EQ(p->list().getSortModeEnum(), LibraryItemCacheList::SORT_TIMESTAMP);
    EXPECT_FALSE(p->list().isReverse());
    p->releaseListHeaderButton(title);
    EXPECT_EQ(titlesOf(*p), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_FALSE(p->list().isReverse());
    p->releaseListHeaderButton(title);
    EXPECT_EQ(titlesOf(*p), (std::vector<std::string>{"C", "B", "A"}));
    EXPECT_TRUE(p->list().isReverse());
    p->releaseListHeaderButton(date);
    EXPECT_EQ(p->list().getSortModeEnum(), LibraryItemCacheList::SORT_TIMESTAMP);
    EXPECT_FALSE(p->list().isReverse()) << "another header sorts ascending";
    uint32_t row = 0;
    EXPECT_STREQ(p->selectedLibrary(row).title.toString(), "B") << "the selection stays";
}

TEST_F(DanteLibraryPageTest, RecallChecksTheNetworkAndTheRightFirstAlsoFromTheEncoder) {
    storeDante("Stage A");
    View_SettingDantePatchLibrary* p = openDante();
    ASSERT_NE(p, nullptr);
    select(*p, "Stage A");
    (void)takeTexts();
    // Two reasons to refuse are set together. The single id expected below shows that the status
    // error is tested first and ends the checks.
    writeModel("/Status/Dante:0/Error:0", KVariant(1u));
    writeModel("/Status/Dante:0/Config:0/DeviceLockStatus:0", KVariant(1u));
    root->opened.clear();
    release(*p, View_SettingDantePatchLibrary::TAG_RECALL);
    std::vector<std::string> ids;
    for (const std::string& t : takeTexts()) ids.push_back(t.substr(0, t.find('|')));
    EXPECT_EQ(ids, std::vector<std::string>{"WMID_DANTE_STATUS_ERROR"});
    // Both states go back to zero, so that the refused right is the one remaining reason for the
    // next attempt to fail.
    writeModel("/Status/Dante:0/Error:0", KVariant(0u));
    writeModel("/Status/Dante:0/Config:0/DeviceLockStatus:0", KVariant(0u));

    rights.refused.insert({3u, 2u});
    release(*p, View_SettingDantePatchLibrary::TAG_RECALL);
    EXPECT_EQ(takeTexts(), std::vector<std::string>{"WMID_PERMISSION_DENIED|Permission Denied!"});
    EXPECT_TRUE(opensOf("View_SettingDantePatchLibraryRecall").empty());
    // The right has to be given back before the encoder push, which goes through the same checks
    // as the button.
    rights.refused.clear();

    UIWidgets::HUIButtonEvent push(UIWidgets::PanelId(0x20080000u), UIWidgets::HUIButtonEvent::ButtonPress);
    bool consumed = false;
    // The push is delivered through the table's own signal. The handler receives consumed by
    // reference and leaves it false, although the recall page opens. Both earlier attempts opened
    // nothing, so exactly one open is expected.
    emit p->table()->delegatePanelButtonPress(push, consumed);
    rig::pumpPosted();
    const std::vector<UIWidgets::ViewOptions> recalls = opensOf("View_SettingDantePatchLibraryRecall");
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].value("_SelectPatch").toString(), QStringLiteral("Stage A"));
    EXPECT_FALSE(consumed);
}

TEST_F(DanteLibraryPageTest, TheSmallerConsoleRefusesThePage) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    EXPECT_LT(root->openView(QStringLiteral("View_SettingDantePatchLibrary"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    View_SettingDantePatchLibrary* p = qobject_cast<View_SettingDantePatchLibrary*>(m_Holder->instance());
    // The refusal may leave the page unbuilt or built but hidden, and both are accepted.
    EXPECT_TRUE(p == nullptr || !p->isVisible());
    // The product type is process-wide. The checks above are EXPECTs, which do not leave the
    // function, so this line is reached even after one of them fails.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

}  // namespace
