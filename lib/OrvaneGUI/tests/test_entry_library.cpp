// The library title page: what each mode starts with and writes through the
// library list, the category pull-down of each channel kind, the refusals,
// and when the page closes.
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Keyboard/View_KeyboardLibrary.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "entry_values_fixture.h"
#include "fake_library_list.h"

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::View_KeyboardLibrary;

namespace {

// The warning recorder hands back each message as one string, its identifier and its text joined
// by a bar, so a change to either half fails these tests.
const char kStored[] = "WMID_STORED_LIBRARY|LIBRARY Stored";
const char kCannotStore[] = "WMID_CANNOT_STORE|Cannot Store!";
const char kReadOnly[] = "WMID_READONLY_LIBRARY|LIBRARY is Read Only!";
const char kInvalidName[] = "WMID_INVALID_NAME|Invalid Name!";

// Every test starts from a bank A holding exactly two items, lib0 at index 0 and lib1 at index 1.
// The tests count on that: an item stored as new lands at index 2, and a size of 2 means that
// nothing was added.
class LibraryTitlePageTest : public entryvalues::EntryValuesTest {
protected:
    void SetUp() override {
        EntryValuesTest::SetUp();
        banks.a.items.push_back(libfake::item("lib0", "CH", 2, "Old"));
        banks.a.items.push_back(libfake::item("lib1", "CH", 3, "Locked", "Vocal", 0, 1));
    }
    static MMSFUNC::ListItemHandle handle(unsigned int index, const char* file) {
        MMSFUNC::ListItemHandle h;
        (void)h.set(index, file);
        return h;
    }
    // Holds what every mode needs and no item, which suits "storeAs". The bank is always BANK_A,
    // so results are read from banks.a, and channel 2 is the "CH 2" of the expected store calls.
    UIWidgets::ViewOptions options(const char* mode, LibraryItemCache::ChTypeEnum type,
                                   LibraryItemCache::CategoryEnum category) {
        return {{QStringLiteral("_Mode"), QLatin1String(mode)},
                {QStringLiteral("_ChType"), QVariant::fromValue(type)},
                {QStringLiteral("_Bank"), QVariant::fromValue(LibraryItemCacheList::BANK_A)},
                {QStringLiteral("_Channel"), 2u},
                {QStringLiteral("_Category"), QVariant::fromValue(category)},
                {QStringLiteral("_Rating"), QVariant::fromValue(LibraryItemCache::RATING_MID)}};
    }
    // Takes the options by value, so the caller's set stays without an item. The comment "kept" is
    // not part of what SetUp puts into lib0, so finding it in the item later shows that it
    // travelled through the page.
    UIWidgets::ViewOptions withItem(UIWidgets::ViewOptions o, unsigned int index, const char* file) {
        o.insert(QStringLiteral("_Handle"), QVariant::fromValue(handle(index, file)));
        o.insert(QStringLiteral("_Title"), QStringLiteral("Old"));
        o.insert(QStringLiteral("_Comment"), QStringLiteral("kept"));
        return o;
    }
    View_KeyboardLibrary* openLibrary(const UIWidgets::ViewOptions& o) {
        return open<View_KeyboardLibrary>("View_KeyboardLibrary", o);
    }
    // The index is not checked, so assert the number of items first when a store is expected to
    // have added one.
    std::string info(unsigned int index, const char* key) {
        const KVariant& v = banks.a.items[index].info[key];
        // A value without text reads as "", because building a std::string from a null pointer is
        // undefined.
        return v.toString() != nullptr ? v.toString() : "";
    }

    // The test framework builds a new fixture for each test, so a failing write or an absent bank
    // set up in one test does not reach the next.
    libfake::FakeBanks banks;
};

// The three parts run on the same bank and build on each other. The call list is cleared after the
// first two, so calls[0] belongs to the part being checked.
TEST_F(LibraryTitlePageTest, EachModeStartsWithItsTextsAndWritesItsWay) {
    View_KeyboardLibrary* v = openLibrary(options("storeAs", LibraryItemCache::CHTYPE_CH,
                                                  LibraryItemCache::CATEGORY_CH_GUITARS));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(title(*v).toStdString(), ":/Service/Library/lib_ttl_keyboard");
    EXPECT_TRUE(v->titleEdit()->text().isEmpty());
    EXPECT_TRUE(v->commentEdit()->text().isEmpty());
    EXPECT_EQ(v->titleEdit()->geometry(), QRect(124, 72, 350, 50));
    EXPECT_EQ(v->commentEdit()->geometry(), QRect(124, 120, 350, 50));
    // QRect::bottom() is y + height - 1, so a keyboard that touches the lower edge of the page
    // ends at height() - 1 and not at height().
    EXPECT_EQ(v->keyboard()->geometry().bottom(), v->height() - 1);
    ASSERT_NE(v->categoryButton(), nullptr);
    EXPECT_EQ(v->categoryButton()->geometry(), QRect(569, 76, 200, 42));
    EXPECT_EQ(v->categoryButton()->title().toStdString(), "Guitars");
    EXPECT_TRUE(v->categoryButton()->isEnabled());
    (void)grab(*v, "library_title_page.png");

    // The first OK comes before anything is typed. The same open page must then accept a second
    // OK, so a refusal may not leave it unusable.
    ok(*v);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kInvalidName});
    EXPECT_TRUE(isOpen("View_KeyboardLibrary")) << "an empty title is refused";
    retype(v->titleEdit(), "Lead Vox");
    retype(v->commentEdit(), "warm");
    ok(*v);
    EXPECT_TRUE(closed("LayerLibrarySub"));
    // A successful store is also reported through the warnings. Exactly one entry is expected
    // here, which works because the take() above removed the refusal.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kStored});
    // One call for two presses of OK: the refused one never reached the bank.
    ASSERT_EQ(banks.a.calls.size(), 1u);
    // The dash stands where the "store" mode below has "lib0": "storeAs" passes no existing item,
    // so the list adds one.
    EXPECT_EQ(banks.a.calls[0], "store - CH 2 Lead Vox");
    ASSERT_EQ(banks.a.items.size(), 3u);
    EXPECT_EQ(info(2, "Info/Category"), "Guitars");
    banks.a.calls.clear();

    v = openLibrary(withItem(options("store", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_VOCAL), 0,
                             "lib0"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->titleEdit()->text().toStdString(), "Old");
    EXPECT_EQ(v->commentEdit()->text().toStdString(), "kept");
    ok(*v);
    EXPECT_TRUE(closed("LayerLibrarySub"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kStored});
    // Only the first call is compared in this mode, so further calls after the store are allowed.
    // The check for an empty list has to come first, or calls[0] would read past the end.
    ASSERT_FALSE(banks.a.calls.empty());
    EXPECT_EQ(banks.a.calls[0], "store lib0 CH 2 Old");
    banks.a.calls.clear();

    v = openLibrary(withItem(options("edit", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_DRUMS), 0,
                             "lib0"));
    ASSERT_NE(v, nullptr);
    // Only the title is retyped. The comment and the category come from the options, so the checks
    // below show that OK writes all three values and not just the edited one.
    retype(v->titleEdit(), "Renamed");
    ok(*v);
    EXPECT_TRUE(closed("LayerLibrarySub"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kStored});
    EXPECT_EQ(info(0, "Info/Title"), "Renamed");
    EXPECT_EQ(info(0, "Info/Comment"), "kept");
    EXPECT_EQ(info(0, "Info/Category"), "Drums");
}

TEST_F(LibraryTitlePageTest, FailedWritesStayOpenWithTheirWarnings) {
    // The failure is tied to one key, the title, and is set before the page opens. The page has to
    // turn the code returned by that write into the read-only warning.
    banks.a.failingWrite = "Info/Title";
    banks.a.writeFailure = (kerr_t)0x80000007;  // the list's "protected"
    View_KeyboardLibrary* v =
        openLibrary(withItem(options("edit", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_VOCAL), 1,
                             "lib1"));
    ASSERT_NE(v, nullptr);
    retype(v->titleEdit(), "Mine");
    ok(*v);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kReadOnly});
    EXPECT_TRUE(staysOpen("View_KeyboardLibrary"));
    // The typed title must survive the refusal, so that the user can correct it or cancel without
    // losing the entry.
    EXPECT_EQ(v->titleEdit()->text().toStdString(), "Mine");
    closeAll();

    // Now there is no bank at all. The title failure set above is still in force, so "Cannot
    // Store!" instead of the read-only text tells a missing bank from a refused write.
    banks.present = false;
    v = openLibrary(options("storeAs", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_VOCAL));
    ASSERT_NE(v, nullptr);
    retype(v->titleEdit(), "New");
    ok(*v);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kCannotStore});
    EXPECT_TRUE(staysOpen("View_KeyboardLibrary"));
}

// The page object outlives its closing and is used again for the next opening. An opening that
// fails must therefore clear the mode and the item left by the one before, or a late completion
// would write to lib0.
TEST_F(LibraryTitlePageTest, AnUnknownModeLeavesNoEarlierItemToWrite) {
    View_KeyboardLibrary* v =
        openLibrary(withItem(options("edit", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_VOCAL), 0,
                             "lib0"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mode(), View_KeyboardLibrary::MODE_EDIT);
    closeAll();
    UIWidgets::ViewOptions o = options("rename", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_VOCAL);
    o.insert(QStringLiteral("_Title"), QStringLiteral("Other"));
    // The holder still has the instance after closeAll(). Calling eventOpen() on it directly gives
    // access to the return value, which is negative for a refused opening.
    v = qobject_cast<View_KeyboardLibrary*>(holder("View_KeyboardLibrary")->instance());
    ASSERT_NE(v, nullptr);
    EXPECT_LT(v->eventOpen(QRect(0, 46, 800, 434), o), 0);
    EXPECT_EQ(v->mode(), View_KeyboardLibrary::MODE_NONE);
    EXPECT_FALSE(v->itemHandle().isValid());
    // The page is not open, so there is no OK button to touch; the handler is called directly and
    // must refuse as well.
    EXPECT_LT(v->onDone(), 0);
    // Posted work has to run before the checks below, since a write still waiting in the queue
    // would go unnoticed.
    rig::pumpPosted();
    EXPECT_TRUE(banks.a.calls.empty()) << "nothing acts on the earlier item";
    EXPECT_EQ(info(0, "Info/Title"), "Old");
}

TEST_F(LibraryTitlePageTest, TheCategoryControlsByChannelType) {
    View_KeyboardLibrary* v =
        openLibrary(options("storeAs", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_GUITARS));
    ASSERT_NE(v, nullptr);
    keyboardtest::touch(v->categoryButton());
    rig::pumpPosted();
    ASSERT_NE(v->categoryMenu(), nullptr);
    // The frame covers x 369 to 568 and so ends right where the button starts, at 569. The nozzle
    // on its right side faces the button.
    EXPECT_EQ(v->categoryMenu()->frameRect(), QRect(369, 20, 200, 412));
    EXPECT_EQ(v->categoryMenu()->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_RIGHT);
    EXPECT_EQ(v->categoryMenu()->nozzleOffset(), 67);
    // The order matters as well as the texts: selected() carries the row number, so 3 is "Guitars"
    // and 1 is "Vocal" below.
    EXPECT_EQ(v->categoryMenu()->titles(),
              (QStringList{"----", "Vocal", "Drums", "Guitars", "Keys", "Horns", "Strings", "Spoken", "Others"}));
    (void)grab(*v, "library_category.png");
    emit v->categoryMenu()->selected(3);
    EXPECT_EQ(v->categoryButton()->title().toStdString(), "Guitars") << "the same row changes nothing";
    emit v->categoryMenu()->selected(1);
    EXPECT_EQ(v->categoryButton()->title().toStdString(), "Vocal");
    // The button's text and the category to be stored are checked separately, since one could
    // change without the other.
    EXPECT_EQ(v->category(), LibraryItemCache::CATEGORY_CH_VOCAL);
    closeAll();

    v = openLibrary(options("storeAs", LibraryItemCache::CHTYPE_FXRTN, LibraryItemCache::CATEGORY_FXRTN_FXRTN));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->categoryButton()->title().toStdString(), "FX RTN");
    // This channel kind has a fixed category, so the button shows it but cannot be used.
    EXPECT_FALSE(v->categoryButton()->isEnabled());
    retype(v->titleEdit(), "Verb");
    ok(*v);
    EXPECT_TRUE(closed("LayerLibrarySub"));
    // The stored word is "FXRTN" without the space that the button shows. Index 2 is right because
    // the opening before was closed without OK and stored nothing.
    EXPECT_EQ(info(2, "Info/Category"), "FXRTN");

    v = openLibrary(options("storeAs", LibraryItemCache::CHTYPE_DANTEPATCH, LibraryItemCache::CATEGORY_CH_VOCAL));
    ASSERT_NE(v, nullptr);
    // A Dante patch has no category to choose, so the button and its label are both hidden. The
    // vocal category in the options does not stop the opening.
    EXPECT_FALSE(v->categoryButton()->isVisible());
    EXPECT_FALSE(v->findChild<QWidget*>(QStringLiteral("LabelCategory"))->isVisible());
    closeAll();

    v = qobject_cast<View_KeyboardLibrary*>(holder("View_KeyboardLibrary")->instance());
    ASSERT_NE(v, nullptr);
    // A DCA has no library of its own here, so the opening is refused. The direct call lets the
    // test compare the exact error code.
    EXPECT_EQ(v->eventOpen(QRect(0, 46, 800, 434),
                           options("storeAs", LibraryItemCache::CHTYPE_DCA, LibraryItemCache::CATEGORY_CH_VOCAL)),
              UIWidgets::ERR_CORRUPTED_DATA);
}

TEST_F(LibraryTitlePageTest, AChangeOfTheSelectedChannelClosesIt) {
    // The selection is set before the page opens, so that the second select() is a real change
    // from channel 0 to channel 1 while the page is showing.
    select(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0);
    View_KeyboardLibrary* v =
        openLibrary(options("storeAs", LibraryItemCache::CHTYPE_CH, LibraryItemCache::CATEGORY_CH_VOCAL));
    ASSERT_NE(v, nullptr);
    retype(v->titleEdit(), "Draft");
    select(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 1);
    EXPECT_TRUE(closed("LayerLibrarySub"));
    EXPECT_EQ(banks.a.items.size(), 2u) << "nothing stored";
}

}  // namespace
