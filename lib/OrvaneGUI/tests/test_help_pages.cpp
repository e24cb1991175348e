// The tutorial and the help language page: the pages found for the stored
// language, the dots and the page they follow, the close button and where
// it leads, and the language choice that opens the tutorial.
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "help_image_fixture.h"

using helptest::HelpImageTest;
using ORVANE::View_HelpLanguage;
using ORVANE::View_HelpTutorial;

namespace {

const char kTutorial[] = "View_HelpTutorial";
const char kLanguagePage[] = "View_HelpLanguage";

// The helpers open the tutorial through the root and reduce it to values a test can compare: file
// names, dot positions and dot states.
class HelpPagesTest : public HelpImageTest {
protected:
    // Returns null when the root refuses the view, so each caller asserts the pointer before using
    // it. Posted events run before the lookup, so the page is seen after the queued work of
    // opening it.
    View_HelpTutorial* openTutorial(const UIWidgets::ViewOptions& options = {}) {
        if (root->openView(QLatin1String(kTutorial), options) != 0) return nullptr;
        rig::pumpPosted();
        return page<View_HelpTutorial>(kTutorial);
    }
    // Strips the folders, since the directory of the help pictures depends on where the fixture
    // puts them.
    static QStringList names(const QStringList& paths) {
        QStringList out;
        for (const QString& p : paths) out << QFileInfo(p).fileName();
        return out;
    }
    // Checks the common row and size of the dots on the way, so even a caller that wants only the
    // count gets these checks.
    static std::vector<int> dotXs(const View_HelpTutorial& t) {
        std::vector<int> out;
        for (UIWidgets::PAButton* d : t.dots()) {
            EXPECT_EQ(d->y(), 430);
            EXPECT_EQ(d->size(), QSize(13, 15));
            out.push_back(d->x());
        }
        return out;
    }
    static std::vector<int> dotStates(const View_HelpTutorial& t) {
        std::vector<int> out;
        for (UIWidgets::PAButton* d : t.dots()) out.push_back(d->currentState());
        return out;
    }
};

}  // namespace

// Of the five files two count as pages: "003.txt" has the wrong type, "readme.png" has no number
// and "002_KRRack.png" has a longer ending than the accepted "_KR".
TEST_F(HelpPagesTest, TutorialShowsTheLanguagesNumberedPictures) {
    // The third character picks the colour: "001.png" has a 1 there and becomes blue, the others
    // become brown. The pixel checks below tell the first page from the second by this.
    for (const char* name : {"001.png", "002_KR.png", "003.txt", "readme.png", "002_KRRack.png"})
        addHelpPage("German", name, QColor(name[2] == '1' ? "#3060a0" : "#a06030"));
    setLanguage("German");
    View_HelpTutorial* t = openTutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(names(t->contents()), (QStringList{"001.png", "002_KR.png"}));
    EXPECT_EQ(t->pages().size(), 2u);
    EXPECT_EQ(t->pages()[0].size(), QSize(750, 448));
    EXPECT_EQ(t->scrollArea()->geometry(), QRect(25, 12, 750, 448));
    // The panel holds the pages side by side, so two pages of 750 make it 1500 wide while the
    // scroll area shows one at a time.
    EXPECT_EQ(t->contentPanel()->geometry(), QRect(0, 0, 1500, 448));
    EXPECT_EQ(t->closeButton()->geometry(), QRect(739, 0, 61, 63));
    EXPECT_EQ(dotXs(*t).size(), 2u);
    // The page covers the screen, so its dots and its keys lie on it.
    EXPECT_EQ(t->geometry(), QRect(0, 0, 800, 480));
    // Positions are mapped to the console window, because a dot's own coordinates are relative to
    // its parent and would not show that it lies off the screen.
    for (UIWidgets::PAButton* d : t->dots())
        EXPECT_TRUE(QRect(0, 0, 800, 480).contains(QRect(d->mapTo(&console->window(), QPoint(0, 0)), d->size())))
            << d->x() << "," << d->y();
    EXPECT_EQ(dotStates(*t), (std::vector<int>{1, 0}));
    EXPECT_EQ(t->currentDot(), 0);
    QString title;
    EXPECT_EQ(t->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("HELP"));
    const QImage shot = grabScreen("help_tutorial");
    ASSERT_EQ(shot.size(), QSize(800, 480));
    // The first page in its window.
    const QPoint topLeft = t->mapTo(&console->window(), QPoint(0, 0));
    // The point (400, 212) is the middle of the page window, which starts at (25, 12) and is 750
    // wide, so it has to show the first picture.
    EXPECT_EQ(shot.pixelColor(topLeft + QPoint(25 + 375, 12 + 200)), QColor("#3060a0"));
    // The window ends at x = 775, so x = 780 lies just right of it and has to look like x = 5 in
    // the left margin. An unclipped second page would show its brown here.
    EXPECT_EQ(shot.pixelColor(topLeft + QPoint(25 + 750 + 5, 12 + 200)), shot.pixelColor(topLeft + QPoint(5, 200)))
        << "the second page is out of the window";
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(HelpPagesTest, DotsAreCentredAndFollowTheOffset) {
    for (const char* name : {"001.png", "002.png", "003.png"}) addHelpPage("French", name);
    setLanguage("French");
    View_HelpTutorial* t = openTutorial();
    ASSERT_NE(t, nullptr);
    // Dots are 13 wide and 25 apart, so three take 2 * 25 + 13 = 63 pixels, and (800 - 63) / 2
    // gives 368 as the first x.
    EXPECT_EQ(dotXs(*t), (std::vector<int>{368, 393, 418}));
    // The sign of the offset does not matter and a page takes over at half its width. With pages
    // of 750, 374 still belongs to page 0 and 375 to page 1, while 1124 is page 1 and 1125 = 750 +
    // 375 is page 2.
    struct Row {
        int offset, page;
    } rows[] = {{0, 0}, {374, 0}, {375, 1}, {-375, 1}, {-374, 0}, {1124, 1}, {1125, 2}};
    for (const Row& r : rows) EXPECT_EQ(View_HelpTutorial::pageAtOffset(r.offset), r.page) << r.offset;
    // Moving the scroll area alone has to move the lit dot; the test does not tell the page about
    // the new offset.
    t->scrollArea()->setOffsetValue(375);
    EXPECT_EQ(t->currentDot(), 1);
    EXPECT_EQ(dotStates(*t), (std::vector<int>{0, 1, 0}));
    t->scrollArea()->setOffsetValue(374);
    EXPECT_EQ(dotStates(*t), (std::vector<int>{1, 0, 0}));
    // Two full page widths, the offset at which the last page fills the window.
    t->scrollArea()->setOffsetValue(1500);
    EXPECT_EQ(dotStates(*t), (std::vector<int>{0, 0, 1}));

    // Reopened, it starts on the first page with a new row of dots.
    (void)root->closeView("LayerHelp", QString());
    // Runs what the closing has posted before the view is opened again, so that the second opening
    // does not meet the remains of the first.
    rig::pumpPosted();
    t = openTutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->scrollArea()->offsetValue(), 0);
    EXPECT_EQ(t->currentDot(), 0);
    EXPECT_EQ(dotStates(*t), (std::vector<int>{1, 0, 0}));
    // The first row went at closing.
    EXPECT_EQ(t->findChildren<UIWidgets::PAButton*>().size(), 4);
}

// Only the mode "AtStartup" leads to the confirmation view. Another mode, or none, closes the help
// layer. Both layers are closed after each row, so the next row starts from a fresh page.
TEST_F(HelpPagesTest, CloseLeadsByModeAndTakesOnePressInHalfASecond) {
    addHelpPage("English", "001.png");
    setLanguage("English");
    struct Row {
        UIWidgets::ViewOptions options;
        QString request;
    } rows[] = {
        {{{"_Mode", QStringLiteral("AtStartup")}}, QStringLiteral("open:View_ConfrimStartupHelp")},
        {{{"_Mode", QStringLiteral("Anything")}}, QStringLiteral("close:LayerHelp/")},
        {{}, QStringLiteral("close:LayerHelp/")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.request.toStdString());
        View_HelpTutorial* t = openTutorial(r.options);
        ASSERT_NE(t, nullptr);
        // Opening the page leaves requests of its own in the recorder. They are dropped, so the
        // comparison below sees only what the presses cause.
        console->recorder().requests.clear();
        click(t->closeButton());
        // The second press comes right after the first and has to be swallowed, which is why
        // exactly one request is expected.
        click(t->closeButton());
        EXPECT_EQ(takePosted(), QStringList{r.request});
        (void)root->closeView("LayerConfirmation", QString());
        (void)root->closeView("LayerHelp", QString());
        rig::pumpPosted();
    }
    // After the guard time a press counts again.
    View_HelpTutorial* t = openTutorial();
    ASSERT_NE(t, nullptr);
    // Puts the key into its guarded state by hand and calls the end of the guard directly, so the
    // test need not wait half a second.
    t->closeButton()->setClickable(false);
    t->enableCloseButton();
    EXPECT_TRUE(t->closeButton()->clickable());
}

TEST_F(HelpPagesTest, AnUnknownLanguageFallsBackToEnglish) {
    addHelpPage("English", "001.png");
    addHelpPage("English", "002.png");
    setLanguage("Klingon");
    View_HelpTutorial* t = openTutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(names(t->contents()), (QStringList{"001.png", "002.png"}));
    // The file names alone would not tell which language was used, so the folder in the path is
    // checked as well.
    EXPECT_TRUE(t->contents().at(0).contains(QLatin1String("/English/")));
}

TEST_F(HelpPagesTest, NoPagesWarnsAndSaysSo) {
    // Neither this language nor the English fallback has a picture here, so the search ends with
    // nothing.
    setLanguage("Klingon");
    View_HelpTutorial* t = openTutorial();
    ASSERT_NE(t, nullptr);
    EXPECT_TRUE(t->contents().isEmpty());
    EXPECT_TRUE(t->dots().empty());
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_HELP_FILENOTFOUND"});
    // The close key takes a press over all its face, where it overlaps the
    // page window too: without help it is the only way out.
    EXPECT_EQ(t->childAt(745, 30), t->closeButton());
    const QImage shot = grabScreen("help_tutorial_none");
    // The grey text shows in the middle of the page, which covers the
    // screen, and the background reaches its bottom.
    const QPoint topLeft = t->mapTo(&console->window(), QPoint(0, 0));
    // The page window ends at y = 12 + 448 = 460, so y = 470 is below it and has to show the same
    // background as y = 100 inside it.
    EXPECT_EQ(shot.pixelColor(topLeft + QPoint(400, 470)), shot.pixelColor(topLeft + QPoint(400, 100)));
    int grey = 0;
    // Counts grey pixels in a box of 140 by 36 around the screen centre (400, 240). Grey means red
    // above 120 and neighbouring channels less than 25 apart, so smoothed letter edges count too
    // and the text need not match exactly.
    for (int y = 222; y < 258; ++y)
        for (int x = 330; x < 470; ++x) {
            const QColor c = shot.pixelColor(topLeft + QPoint(x, y));
            if (c.red() > 120 && abs(c.red() - c.green()) < 25 && abs(c.green() - c.blue()) < 25) ++grey;
        }
    EXPECT_GT(grey, 30);
}

TEST_F(HelpPagesTest, LanguagePageSelectsTheStoredLanguage) {
    // With nothing stored the page asks for index 8, the same as for "English". A name that is not
    // in the list gives -1 as the request, and the picker then stands on its first entry.
    struct Row {
        const char* stored;
        int requested;
        int selected;
    } rows[] = {{"", 8, 8}, {"Japanese", 15, 15}, {"Klingon", -1, 0}, {"English", 8, 8}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.stored);
        setLanguage(r.stored);
        ASSERT_EQ(root->openView(QLatin1String(kLanguagePage), {}), 0);
        rig::pumpPosted();
        View_HelpLanguage* p = page<View_HelpLanguage>(kLanguagePage);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->languages().size(), 30);
        EXPECT_EQ(p->requestedIndex(), r.requested);
        EXPECT_EQ(p->picker()->getSelected(), r.selected);
        (void)root->closeView("LayerHelp", QString());
        rig::pumpPosted();
    }
}

TEST_F(HelpPagesTest, NextStoresTheChoiceAndOpensTheTutorialAtStartup) {
    addHelpPage("German", "001.png");
    // Nothing is stored, so the language found after the press can only come from the picker.
    setLanguage("");
    ASSERT_EQ(root->openView(QLatin1String(kLanguagePage), {}), 0);
    rig::pumpPosted();
    View_HelpLanguage* p = page<View_HelpLanguage>(kLanguagePage);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->picker()->geometry(), QRect(325, 140, 150, 200));
    auto* next = p->findChild<UIWidgets::PAButton*>(QStringLiteral("ShowHelp"));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->geometry(), QRect(330, 400, 140, 42));
    EXPECT_EQ(next->title(), QStringLiteral("Next"));
    EXPECT_EQ(p->messageLabel()->geometry(), QRect(250, 60, 300, 24));
    EXPECT_EQ(p->messageLabel()->title(), QStringLiteral("Choose Help Language."));
    EXPECT_EQ(grabScreen("help_language").size(), QSize(800, 480));

    // Index 10 of the language list is German, the language whose picture was added above.
    ASSERT_EQ(p->picker()->setSelected(10, false), 0);
    EXPECT_EQ(p->picker()->getSelected(), 10);
    console->recorder().requests.clear();
    // One press has to store the language and open the tutorial. The tutorial finds its pages by
    // the stored language, so the picture list at the end also shows that the choice was stored in
    // time.
    click(next);
    EXPECT_EQ(language(), "German");
    EXPECT_EQ(takePosted(), QStringList{QStringLiteral("open:View_HelpTutorial")}) << "it does not close itself";
    View_HelpTutorial* t = page<View_HelpTutorial>(kTutorial);
    ASSERT_NE(t, nullptr);
    // The page has to know it was opened from here, because closing it at startup leads elsewhere
    // than closing it later.
    EXPECT_TRUE(t->atStartup());
    EXPECT_EQ(names(t->contents()), QStringList{"001.png"});
}
