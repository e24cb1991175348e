// The library question: the requests it refuses to ask, the full-library
// notice, and what store, recall and delete hand the library list and raise.
#include "OrvaneGUI/Confirm/View_ConfirmLibrary.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "confirm_fixture.h"

using confirmtest::ConfirmTest;
using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::View_ConfirmLibrary;

namespace {

// Pairs a list index with a file name. The result of set is dropped, so a refused pair would show
// up only later, as a refused open or as a recorded call that does not match.
MMSFUNC::ListItemHandle libraryHandle(unsigned int index, const char* file) {
    MMSFUNC::ListItemHandle h;
    (void)h.set(index, file);
    return h;
}

// Each test changes a copy of one complete request and then reads two recorders: library.calls for
// what reached the item list, and warnings for what was raised afterwards.
class ConfirmLibraryTest : public ConfirmTest {
protected:
    View_ConfirmLibrary* openLibrary(const UIWidgets::ViewOptions& options) {
        return open<View_ConfirmLibrary>("View_ConfirmLibrary", options);
    }
    // A store request that is accepted as it stands, so a test that removes or replaces one entry
    // knows which one caused the refusal. Its values reappear in the recorded call "store 1
    // B004.rv8p 1 3 Kick|dry|Drums 2": bank B as 1, the stereo input type as 1, channel 3,
    // category 2 as the text Drums, rating 2. The handle's index 4 is not part of that record.
    UIWidgets::ViewOptions storeOptions() const {
        return {{"_Mode", QStringLiteral("store")},
                {"_Bank", QVariant::fromValue(LibraryItemCacheList::BANK_B)},
                {"_ChType", QVariant::fromValue(LibraryItemCache::CHTYPE_STIN)},
                {"_Channel", 3u},
                {"_Category", QVariant::fromValue(LibraryItemCache::CategoryEnum(2))},
                {"_Rating", 2},
                {"_Handle", QVariant::fromValue(libraryHandle(4, "B004.rv8p"))},
                {"_Title", QStringLiteral("Kick")},
                {"_Comment", QStringLiteral("dry")}};
    }
};

}  // namespace

TEST_F(ConfirmLibraryTest, RequestsWithoutAnItemOrATitleAreNotAsked) {
    // The first four variants differ from the accepted request in one option each: the handle
    // missing, the handle present but never set, an empty title, and the mode written with a
    // capital.
    UIWidgets::ViewOptions noHandle = storeOptions();
    noHandle.remove("_Handle");
    UIWidgets::ViewOptions unsetHandle = storeOptions();
    unsetHandle["_Handle"] = QVariant::fromValue(MMSFUNC::ListItemHandle());
    UIWidgets::ViewOptions noTitle = storeOptions();
    noTitle["_Title"] = QString();
    // Modes are compared with their letter case, so "Store" is not the mode "store".
    UIWidgets::ViewOptions capital = storeOptions();
    capital["_Mode"] = QStringLiteral("Store");
    // A delete is held to the same rule: its title is there, but without a handle it has no item
    // to remove.
    const UIWidgets::ViewOptions unsetDelete{{"_Mode", QStringLiteral("delete")}, {"_Title", QStringLiteral("Kick")}};
    for (const UIWidgets::ViewOptions& o : {noHandle, unsetHandle, noTitle, capital, unsetDelete}) {
        // The refusal has to come from openView itself. The two checks after it make sure that the
        // failed open left neither a dialog nor an occupied confirmation layer behind.
        EXPECT_EQ(root->openView(QStringLiteral("View_ConfirmLibrary"), o), UIWidgets::ERR)
            << o.value("_Mode").toString().toStdString();
        EXPECT_EQ(dialog("View_ConfirmLibrary"), nullptr);
        EXPECT_EQ(root->viewOnLayer("LayerConfirmation"), nullptr);
    }
    // One check after the loop is enough, because nothing clears the record between the rounds.
    EXPECT_TRUE(library.calls.empty());
}

TEST_F(ConfirmLibraryTest, AFullLibraryIsANoticeWithOneOK) {
    // Here the mode alone chooses the text: the requests carry no title, handle or bank, and still
    // open.
    const struct {
        const char* mode;
        const char* message;
    } notices[] = {{"dontStoreAs", "Store Failed.\nOvered Maximum Size 1000."},
                   {"dontPaste", "Paste Failed.\nOvered Maximum Size 1000."}};
    for (const auto& n : notices) {
        const char* mode = n.mode;
        View_ConfirmLibrary* d = openLibrary({{"_Mode", QLatin1String(mode)}});
        ASSERT_NE(d, nullptr) << mode;
        // The notice has nothing to decide, so the close button is shown with the title OK in a
        // place of its own, while the real OK button stays hidden.
        EXPECT_TRUE(d->closeButton()->isVisible());
        EXPECT_EQ(d->closeButton()->title(), QStringLiteral("OK"));
        EXPECT_EQ(d->closeButton()->geometry(), QRect(156, 137, 120, 50));
        EXPECT_FALSE(d->okButton()->isVisible());
        // The icon is read as the title of TitleLabel, which holds the image's resource path
        // instead of words.
        EXPECT_EQ(d->base()->findChild<UIWidgets::PALabel*>(QStringLiteral("TitleLabel"))->title(),
                  QStringLiteral(":/Common/Confirmation/cfm_icon_error"));
        EXPECT_EQ(message(*d), QString::fromLatin1(n.message));
        // This compares pointers, not characters. It holds in the first round only, since n refers
        // to the array's own element, and so a single picture is taken.
        if (n.mode == notices[0].mode) (void)rig::grabWidget(*d, rig::outputDir(), "confirm_library_full");
        click(d->closeButton());
        // The next round opens the same view name, so the old dialog has to be gone first; ASSERT
        // stops the test if it is not.
        ASSERT_TRUE(gone("View_ConfirmLibrary"));
    }
    EXPECT_TRUE(library.calls.empty());
    // The notice is the whole report: closing it neither calls the list nor raises a further
    // message.
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(ConfirmLibraryTest, StoreAndDeleteHandTheItemToTheListAndSayHowItWent) {
    // The answer is what the list is told to return, call is the one line it should record, and
    // warning is the message expected for that answer. An answer of 0 is success, and the two
    // codes with the top bit set are failures. A failed store and a failed delete raise different
    // messages.
    struct Case {
        bool store;
        kerr_t answer;
        std::string call;
        const char* warning;
    } cases[] = {
        {true, 0, "store 1 B004.rv8p 1 3 Kick|dry|Drums 2", "WMID_STORED_LIBRARY"},
        {true, (kerr_t)0x80000003, "store 1 B004.rv8p 1 3 Kick|dry|Drums 2", "WMID_CANNOT_STORE"},
        {false, 0, "remove 0 A007.rv8p", "WMID_MENU_GENERIC_DELETE"},
        {false, (kerr_t)0x80000000, "remove 0 A007.rv8p", "WMID_OPERATION_FAILED"},
    };
    for (const Case& c : cases) {
        // Both recorders are emptied in each round, so the comparisons below prove exactly one
        // call and one message for this case, with nothing left over from the round before.
        library.calls.clear();
        library.answer = c.answer;
        (void)warnings.take();
        // The delete gives its bank as a plain 0 where the store wraps the enum value; the
        // recorded calls show that both forms arrive as a number.
        const UIWidgets::ViewOptions o =
            c.store ? storeOptions()
                    : UIWidgets::ViewOptions{{"_Mode", QStringLiteral("delete")},
                                             {"_Bank", 0},
                                             {"_Title", QStringLiteral("Snare")},
                                             {"_Handle", QVariant::fromValue(libraryHandle(7, "A007.rv8p"))}};
        View_ConfirmLibrary* d = openLibrary(o);
        ASSERT_NE(d, nullptr) << c.call;
        // The store question does not name the item, while the delete question puts the title on
        // its second line.
        EXPECT_EQ(message(*d), c.store ? QStringLiteral("Item Already Exists. Replace it?") : QStringLiteral("Delete?\nSnare"));
        EXPECT_TRUE(d->okButton()->isVisible());
        click(d->okButton());
        EXPECT_EQ(library.calls, std::vector<std::string>{c.call});
        EXPECT_EQ(warnings.take(), std::vector<std::string>{c.warning});
        // The dialog closes after a failed answer too; only the message tells the user about the
        // failure.
        ASSERT_TRUE(gone("View_ConfirmLibrary"));
    }
    // Cancel touches nothing.
    library.calls.clear();
    View_ConfirmLibrary* d = openLibrary(storeOptions());
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    ASSERT_TRUE(gone("View_ConfirmLibrary"));
    EXPECT_TRUE(library.calls.empty());
}

TEST_F(ConfirmLibraryTest, ARecallNamesTheGroupTheShortenedTitleAndTheChannel) {
    // The title has to be long enough to be shortened, or the check of the elided text further
    // down would prove nothing.
    const QString title = QStringLiteral("A very long library title that does not fit the recalled message at all");
    View_ConfirmLibrary* d = openLibrary({{"_Mode", QStringLiteral("recall")},
                                          {"_Bank", QVariant::fromValue(LibraryItemCacheList::BANK_A)},
                                          {"_Handle", QVariant::fromValue(libraryHandle(2, "A002.rv8p"))},
                                          {"_Title", title},
                                          {"_ChType", QVariant::fromValue(LibraryItemCache::CHTYPE_CH)},
                                          {"_Channel", 5u},
                                          {"_LibType", QVariant::fromValue(LibraryItemCache::LIBTYPE_EQ)},
                                          {"_ChFilter", 9u},
                                          {"_Destination", QStringLiteral("CH")},
                                          {"_TargetSelCh", QStringLiteral("ch 6")}});
    ASSERT_NE(d, nullptr);
    // The question uses the destination only. The title and the target channel appear later, in
    // the message after OK.
    EXPECT_EQ(message(*d), QStringLiteral("Recall CH Parameters from the Library?"));
    (void)rig::grabWidget(*d, rig::outputDir(), "confirm_library_recall");
    click(d->okButton());
    // Read in order: bank A as 0, the file, channel type 0, channel 5, library type EQ as 1,
    // channel filter 9. Channel and filter differ from the other numbers, so a mix-up of those two
    // would be noticed.
    EXPECT_EQ(library.calls, std::vector<std::string>{"recall 0 A002.rv8p 0 5 1 9"});
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_RECALLED_LIBRARY"});
    // The expected text is built with the same helper. The two checks below prove that the title
    // was really cut, so an uncut title in the message cannot pass.
    const QString elided = UIWidgets::DrawHelper::elidedText(title, 12, 410, QStringLiteral(".."));
    EXPECT_TRUE(elided.endsWith(QStringLiteral(".."))) << elided.toStdString();
    EXPECT_LT(elided.size(), title.size());
    unsigned int level = 0, shown = 0;
    char text[256];
    // The buffer starts out uninitialised, so it may be compared only after the lookup has
    // succeeded.
    ASSERT_GE(WMSG::WarningManager::getInstance()->getMessage(level, shown, text, sizeof text, "WMID_RECALLED_LIBRARY"), 0);
    EXPECT_EQ(QString::fromUtf8(text), "CH Parameters are Recalled from " + elided + " to ch 6");
    ASSERT_TRUE(gone("View_ConfirmLibrary"));

    // A failed recall.
    library.answer = (kerr_t)0x80000003;
    // A recall opens with just a mode and a destination; the missing handle and title, which a
    // store is refused for, do not stop it.
    d = openLibrary({{"_Mode", QStringLiteral("recall")}, {"_Destination", QStringLiteral("EQ")}});
    ASSERT_NE(d, nullptr);
    click(d->okButton());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_CANNOT_RECALL"});
    ASSERT_TRUE(gone("View_ConfirmLibrary"));
}

TEST_F(ConfirmLibraryTest, ADantePatchRecallOpensItsPageInsteadOfAMessage) {
    console->recorder().requests.clear();
    // No channel type, channel or filter is given, and the recorded call below shows 0 for each of
    // them.
    View_ConfirmLibrary* d = openLibrary({{"_Mode", QStringLiteral("recall")},
                                          {"_Bank", QVariant::fromValue(LibraryItemCacheList::BANK_DANTE)},
                                          {"_Handle", QVariant::fromValue(libraryHandle(0, "D000.rv8p"))},
                                          {"_Title", QStringLiteral("Stage box")},
                                          {"_LibType", 9},
                                          {"_RightButton", QStringList{QStringLiteral("View_SettingMenu")}}});
    ASSERT_NE(d, nullptr);
    // Listens to the events sent to the root and keeps the options of one view's open request. It
    // returns false, so the request still goes on to the root as usual.
    struct OpenSpy : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == UIWidgets::GUIOpenViewEvent::EventTypeOpenView) {
                auto* o = static_cast<UIWidgets::GUIOpenViewEvent*>(e);
                if (o->viewName() == QLatin1String("View_SettingDantePatchLibraryRecall")) options = o->options();
            }
            return false;
        }
        UIWidgets::ViewOptions options;
    } spy;
    // Installed after the dialog is open, so only requests caused by OK are seen. The posted
    // events are pumped while the filter is still in place, because the page may be requested
    // through the queue.
    root->installEventFilter(&spy);
    click(d->okButton());
    rig::pumpPosted();
    root->removeEventFilter(&spy);
    EXPECT_EQ(library.calls, std::vector<std::string>{"recall 2 D000.rv8p 0 0 9 0"});
    // The page receives the item's title as the patch to select, and the _RightButton list
    // unchanged.
    EXPECT_EQ(spy.options.value("_SelectPatch").toString(), QStringLiteral("Stage box"));
    EXPECT_EQ(spy.options.value("_RightButton").toStringList(), QStringList{QStringLiteral("View_SettingMenu")});
    EXPECT_TRUE(warnings.take().empty()) << "no recalled message";
}

// These are static functions, so no fixture and no dialog is needed.
TEST(LibraryItemCacheListTest, TheVocabularyAndTheChecksBeforeTheList) {
    using L = LibraryItemCacheList;
    // The gaps between the named categories (9, 13, 21) read as dashes, and so do values outside
    // the range on either side (22 and -1).
    const struct {
        int value;
        const char* text;
    } categories[] = {{0, "All"}, {8, "Others"}, {9, "----"}, {11, "Output"}, {13, "----"},
                      {15, "FX"}, {20, "FXRTN"}, {21, "----"}, {22, "----"}, {-1, "----"}};
    for (const auto& c : categories)
        EXPECT_STREQ(L::categoryToText(LibraryItemCache::CategoryEnum(c.value)), c.text) << c.value;
    EXPECT_STREQ(L::chTypeToText(LibraryItemCache::CHTYPE_FXRTN), "FXRN");
    EXPECT_STREQ(L::chTypeToText(LibraryItemCache::CHTYPE_DANTEPATCH), "DNTP");
    // An unknown channel type gives an empty text, not the dashes of an unknown category.
    EXPECT_STREQ(L::chTypeToText(LibraryItemCache::ChTypeEnum(14)), "");
    EXPECT_STREQ(L::libTypeToText(LibraryItemCache::LIBTYPE_DANTEPATCH), "DANTEPATCH");
    EXPECT_EQ(L::cnvBankToCategory(L::BANK_DANTE), 2u);
    // A bank outside the enum falls back to category 1 and is not reported as an error.
    EXPECT_EQ(L::cnvBankToCategory(L::Bank(7)), 1u);
    // Without the facade's lists every bank has none; null texts come first.
    const MMSFUNC::ListItemHandle item = libraryHandle(1, "A001.rv8p");
    // The title is null and the list is missing as well; the code ending in 1 shows that the text
    // is checked first. The next call has a title and so gets as far as the missing list, which
    // answers with 3.
    EXPECT_EQ(L::store(L::BANK_A, item, LibraryItemCache::CHTYPE_CH, 0, nullptr, "", "All", LibraryItemCache::RATING_NONE),
              (kerr_t)0x80000001);
    EXPECT_EQ(L::store(L::BANK_A, item, LibraryItemCache::CHTYPE_CH, 0, "t", "", "All", LibraryItemCache::RATING_NONE),
              (kerr_t)0x80000003);
    EXPECT_EQ(L::recall(L::BANK_B, item, LibraryItemCache::CHTYPE_CH, 0, LibraryItemCache::LIBTYPE_ALL, 0),
              (kerr_t)0x80000003);
    // With no list for the bank, an unset handle and a set one get the same answer.
    EXPECT_EQ(L::remove(L::BANK_A, MMSFUNC::ListItemHandle()), (kerr_t)0x80000003);
    EXPECT_EQ(L::remove(L::BANK_A, item), (kerr_t)0x80000003);
}
