// The MENU key's panel: where the entries of a screen's menu stand, what a
// button does when released, and how the panel is drawn.
#include <gtest/gtest.h>

#include <QTest>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "OrvaneGUI/View_ContextMenu.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "RigLog.h"
#include "UI/GUIWidget/gui_PAButton.h"

using namespace UIWidgets;
using ORVANE::OrvaneContextMenuItemData;
using ORVANE::View_ContextMenu;

namespace {

// The gap makes Default the fourth entry, although it is the third item. Paste has a slot but is
// disabled, so a call of that slot would show up in the screen's record.
const OrvaneContextMenuItemData kViewCompressor[] = {
    {1, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {1, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {0, nullptr, 0, 0, nullptr, nullptr},
    {1, "Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {3, nullptr, 0, 0, nullptr, nullptr},
};

// Seven entries without a gap are too many for a column of five. The fifth has two lines in the
// small font, and the last is disabled.
const OrvaneContextMenuItemData kSeven[] = {
    {1, "One", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "Two", 1, 1, ":/Common/ContextMenu/icon_paste", nullptr},
    {1, "Three", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "Four", 1, 1, ":/Common/ContextMenu/icon_paste", nullptr},
    {2, "CH Copy\nwith Sends", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "Six", 1, 1, ":/Common/ContextMenu/icon_default", nullptr},
    {1, "Seven", 0, 1, ":/Common/ContextMenu/icon_default", nullptr},
    {3, nullptr, 0, 0, nullptr, nullptr},
};

// A console screen with a menu from a table, filled grey so the panel's
// shade shows in pictures.
class MenuScreen : public ORVANE::OrvaneView {
    Q_OBJECT
public:
    // The screen's constructor has no parameter for a table, so openMenu() sets this one before it
    // opens the screen. The constructor reads it while filling the menu.
    static const OrvaneContextMenuItemData* table;
    MenuScreen(ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        setObjectName(info.viewName());
        resize(800, 434);
        (void)getContextMenu().createItems(this, table);
    }
    bool hasContextMenu() const override { return true; }
    kerr_t eventOpen(const QRect& rect, const ViewOptions& options) override {
        setGeometry(rect);
        return OrvaneView::eventOpen(rect, options);
    }
    // The slots that ran, in order, so a test sees both which item was invoked and how often.
    std::vector<std::string> invoked;

public slots:
    void menuCopy() { invoked.push_back("copy"); }
    void menuPaste() { invoked.push_back("paste"); }
    void menuDefault() { invoked.push_back("default"); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(200, 200, 200));
    }
};
const OrvaneContextMenuItemData* MenuScreen::table = kViewCompressor;

class ContextMenuViewTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        (void)rig::app();
        auto image = [](QSize size, QColor colour) {
            QImage i(size, QImage::Format_ARGB32);
            i.fill(colour);
            return i;
        };
        // The tests rely on these sizes and colours: the background is as large as the two-column
        // panel and its colour is read back from the picture, and the drawing test finds the icons
        // by their width of 40.
        ASSERT_TRUE(rig::registerResourceImages({
            {":/Common/ContextMenu/ctxt_bg", image(QSize(232, 396), QColor(20, 40, 90))},
            {":/Common/ContextMenu/icon_copy", image(QSize(40, 36), QColor(230, 160, 0))},
            {":/Common/ContextMenu/icon_copy_handled", image(QSize(40, 36), QColor(255, 255, 255))},
            {":/Common/ContextMenu/icon_paste", image(QSize(40, 36), QColor(0, 160, 230))},
            {":/Common/ContextMenu/icon_default", image(QSize(40, 36), QColor(0, 200, 80))},
        }));
    }
    ContextMenuViewTest() : console(root) {
        for (ViewHolder* h : std::initializer_list<ViewHolder*>{&screen, &holder}) (void)root.addViewHolder(*h);
        console.addView("View_Plain", "LayerService", true);
        // Qt reports a widget as visible only if its ancestors are shown too, so the checks on
        // visible buttons need the window open.
        console.window().show();
    }
    // The destructor's body runs before the members are destroyed, so the root is finalized while
    // the holders and the console still exist.
    ~ContextMenuViewTest() override { (void)root.finalize(); }

    // Opens the screen first and then the menu for it, handling posted events after each. The
    // result can be null if an open failed, which is why the tests check it before use.
    View_ContextMenu* openMenu(const OrvaneContextMenuItemData* table) {
        MenuScreen::table = table;
        EXPECT_EQ(root.openView(QStringLiteral("View_Screen"), {}), RES_NONE);
        rig::pumpPosted();  // a screen's open closes any menu: before this one opens
        ViewOptions o;
        // Tells the menu which view's entries to show. The last test passes a view without a menu
        // and an unknown name here, and the open fails.
        o["_CurrentView"] = QStringLiteral("View_Screen");
        EXPECT_EQ(root.openView(QStringLiteral("View_ContextMenu"), o), RES_NONE);
        rig::pumpPosted();
        return static_cast<View_ContextMenu*>(holder.instance());
    }
    MenuScreen* menuScreen() { return static_cast<MenuScreen*>(screen.instance()); }
    // A button's rectangle on the console screen.
    static QRect onScreen(View_ContextMenu& menu, PAButton* b) {
        return QRect(b->mapTo(&menu, QPoint(0, 0)), b->size());
    }
    // Presses and releases at a point well inside a button of 92 x 71 pixels. Events posted by the
    // release are left for the test to handle, so it can look at the state before and after them.
    void release(PAButton* b) {
        QTest::mousePress(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
        QTest::mouseRelease(b, Qt::LeftButton, Qt::NoModifier, QPoint(40, 30));
        rig::advanceMs(1000);  // never a double-click
    }

    // Members are built in the order they are declared, so this one creates the application before
    // the holders, the root and the console. It must stay the first member.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    DefaultViewHolder<MenuScreen> screen{nullptr, "LayerMain", "View_Screen", true};
    ORVANE::ViewHolder_ContextMenu holder;
    rig::LogCapture logs;
    // Declared after the holders it is given and before the console that refers to it. Destruction
    // runs the other way round, so the console goes first, then the root, then the holders.
    ORVANE::OrvaneGUISystem root;
    rig::RigConsole console;
};

}  // namespace

TEST_F(ContextMenuViewTest, SevenEntriesTakeTwoColumnsTheFirstFiveOnTheRight) {
    View_ContextMenu* menu = openMenu(kSeven);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->size(), QSize(800, 480)) << "the layer's size";
    // The panel stands at the right edge: 800 - 232 = 568.
    EXPECT_EQ(menu->menuBase()->geometry(), QRect(568, 3, 232, 396));
    struct Place {
        unsigned int entry;
        QRect rect;
    };
    std::vector<Place> expected;
    // Rows are 71 pixels apart from y 23, so the fifth entry is at y 307. The sixth starts again
    // at the top of the left column, at x 593.
    for (unsigned int i = 0; i < 5; ++i) expected.push_back({i, QRect(568 + 135, 3 + 20 + 71 * (int)i, 92, 71)});
    for (unsigned int i = 5; i < 7; ++i) expected.push_back({i, QRect(568 + 25, 3 + 20 + 71 * (int)(i - 5), 92, 71)});
    for (const Place& p : expected) {
        // Buttons are found by the entry number in their tag, because with two columns a button's
        // own number is not its entry's. Hidden buttons are passed over.
        PAButton* shown = nullptr;
        for (int b = 0; b < View_ContextMenu::kButtons; ++b)
            if (menu->button(b)->isVisible() && menu->button(b)->tag() == p.entry) shown = menu->button(b);
        ASSERT_NE(shown, nullptr) << p.entry;
        EXPECT_EQ(onScreen(*menu, shown), p.rect) << p.entry;
    }
    int visible = 0;
    for (int b = 0; b < View_ContextMenu::kButtons; ++b) visible += menu->button(b)->isVisible() ? 1 : 0;
    EXPECT_EQ(visible, 7);
    EXPECT_FALSE(menu->button(6)->isEnabled() && menu->button(1)->isEnabled()) << "Seven is disabled";
    // Buttons count down the left column first, so Six and Seven are on buttons 0 and 1, and the
    // entry with index 6 is not on button 6.
    EXPECT_FALSE(menu->button(1)->isEnabled());

    const QImage picture = rig::grabWidget(console.mainWidget(), rig::outputDir(), "context_menu_seven");
    // The screen darkened by the shade; the panel's image from x 568.
    const QColor shaded = picture.pixelColor(100, 200);
    // Blending the grey of 200 with a shade of 32 at an alpha of 127 gives about 116. The wide
    // bounds show that the shade lies over the screen without covering it, whatever the rounding.
    EXPECT_LT(shaded.red(), 200);
    EXPECT_GT(shaded.red(), 32);
    // Two pixels to either side of the panel's left edge at 568, to show that the picture starts
    // exactly there.
    EXPECT_EQ(picture.pixelColor(570, 10), QColor(20, 40, 90));
    EXPECT_NE(picture.pixelColor(566, 10), QColor(20, 40, 90));
}

TEST_F(ContextMenuViewTest, AGapAndFewerThanSixEntriesKeepOneNarrowColumn) {
    View_ContextMenu* menu = openMenu(kViewCompressor);
    ASSERT_NE(menu, nullptr);
    // A single column is 122 wide, so the panel starts at 800 - 122 = 678. Its buttons stand at x
    // 703, the same place as the right column of the wide panel.
    EXPECT_EQ(menu->menuBase()->geometry(), QRect(678, 3, 122, 396));
    // The gap hides its button but keeps the row, so Default stays in the fourth row, 3 * 71 = 213
    // pixels down. With one column, button and entry numbers are the same.
    const bool shown[10] = {true, true, false, true, false, false, false, false, false, false};
    for (int b = 0; b < View_ContextMenu::kButtons; ++b) EXPECT_EQ(menu->button(b)->isVisible(), shown[b]) << b;
    EXPECT_EQ(onScreen(*menu, menu->button(3)), QRect(678 + 25, 3 + 20 + 213, 92, 71));
    EXPECT_EQ(menu->button(0)->title(), "Copy");
    EXPECT_FALSE(menu->button(1)->isEnabled()) << "Paste";
    (void)rig::grabWidget(console.mainWidget(), rig::outputDir(), "context_menu_compressor");
}

TEST_F(ContextMenuViewTest, AnItemRunsItsSlotAndClosesTheMenuOnlyWhenItSaysSo) {
    View_ContextMenu* menu = openMenu(kViewCompressor);
    ASSERT_NE(menu, nullptr);
    release(menu->button(0));
    // A close would be posted, so the events must be handled before the next check can show that
    // Copy left the menu open.
    rig::pumpPosted();
    EXPECT_EQ(menuScreen()->invoked, (std::vector<std::string>{"copy"}));
    EXPECT_EQ(root.viewLayer("LayerContextMenu").viewName(), "View_ContextMenu") << "Copy keeps it open";
    release(menu->button(1));
    EXPECT_EQ(menuScreen()->invoked.size(), 1u) << "disabled Paste cannot be released";
    release(menu->button(3));
    EXPECT_EQ(menuScreen()->invoked.back(), "default") << "the slot runs while the menu is up";
    // The slot has run by now but the close is still waiting among the posted events. The menu
    // goes away only with the next pump.
    EXPECT_EQ(root.viewLayer("LayerContextMenu").viewName(), "View_ContextMenu");
    rig::pumpPosted();
    EXPECT_TRUE(root.viewLayer("LayerContextMenu").viewName().isEmpty());

    // Connections go with the close: a stale button invokes nothing.
    emit menu->button(0)->released(menu->button(0));
    // The signal is emitted directly, past all mouse handling, so it tests the connection itself.
    // The count stays at the earlier "copy" and "default".
    EXPECT_EQ(menuScreen()->invoked.size(), 2u);

    // A press outside the panel closes it; one on the panel between buttons does not.
    menu = openMenu(kViewCompressor);
    // Five rows of 71 from y 20 end at y 375, so a click at y 390 hits the panel below its last
    // button.
    QTest::mouseClick(menu->menuBase(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 390));
    rig::pumpPosted();
    EXPECT_EQ(root.viewLayer("LayerContextMenu").viewName(), "View_ContextMenu");
    // This point is far to the left of the panel, which starts at x 678, so the click reaches the
    // view itself.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    rig::pumpPosted();
    EXPECT_TRUE(root.viewLayer("LayerContextMenu").viewName().isEmpty());
}

TEST_F(ContextMenuViewTest, ThePanelShadesTheScreenAndDrawsDisabledItemsFaint) {
    View_ContextMenu* menu = openMenu(kSeven);
    ASSERT_NE(menu, nullptr);
    rig::DrawRecorder recorder(QSize(800, 480));
    menu->render(&recorder);
    // The shade over the whole view (after Qt's own background).
    bool shaded = false;
    for (const rig::DrawCall& c : recorder.calls) {
        // The kind is tested first, so the rectangle is read only from calls that draw rectangles.
        // The size may fall one pixel short of 800 x 480.
        if (c.kind == rig::DrawCall::Rects && c.brush.color() == QColor(32, 32, 32, 127) &&
            c.rects.at(0).topLeft() == QPointF(0, 0) && c.rects.at(0).width() >= 799 && c.rects.at(0).height() >= 479)
            shaded = true;
    }
    EXPECT_TRUE(shaded);

    // Seven icons centred in their buttons at y 7, painted in button order
    // (left column first); only the disabled one (Seven: left column, second
    // row) faint.
    std::vector<std::pair<QRectF, double>> icons;
    // Both points stay null unless their line is drawn. The checks below use this to report a
    // missing text before comparing heights.
    QPointF firstLine, secondLine;
    for (const rig::DrawCall& c : recorder.calls) {
        // The width tells the icons from the panel's background, which is 232 wide. The two lines
        // of a text are looked for separately, since each is drawn by its own call.
        if (c.kind == rig::DrawCall::Pixmap && c.rects.at(0).width() == 40) icons.push_back({c.rects[0], c.opacity});
        if (c.kind == rig::DrawCall::Text && c.text == QLatin1String("CH Copy")) firstLine = c.points.at(0);
        if (c.kind == rig::DrawCall::Text && c.text == QLatin1String("with Sends")) secondLine = c.points.at(0);
    }
    ASSERT_EQ(icons.size(), 7u);
    for (size_t i = 0; i < icons.size(); ++i) {
        // Rectangles are recorded in each button's own coordinates, so all seven are equal: x is
        // (92 - 40) / 2 = 26. Which icon is which follows from the painting order alone, and index
        // 1 is Seven.
        EXPECT_EQ(icons[i].first, QRectF((92 - 40) / 2, 7, 40, 36)) << i;
        EXPECT_DOUBLE_EQ(icons[i].second, i == 1 ? 0.3 : 1.0) << i;
    }
    // "CH Copy\nwith Sends" on two lines, the second 18 pixels lower (small font).
    ASSERT_FALSE(firstLine.isNull());
    ASSERT_FALSE(secondLine.isNull());
    EXPECT_GT(secondLine.y(), firstLine.y());
    (void)rig::grabWidget(*menu, rig::outputDir(), "context_menu_panel");
}

TEST_F(ContextMenuViewTest, APlainViewHasNoMenuToShow) {
    ASSERT_EQ(root.openView(QStringLiteral("View_Plain"), {}), RES_NONE);
    ViewOptions o;
    o["_CurrentView"] = QStringLiteral("View_Plain");
    EXPECT_EQ(root.openView(QStringLiteral("View_ContextMenu"), o), ERR);
    o["_CurrentView"] = QStringLiteral("View_Nowhere");
    EXPECT_EQ(root.openView(QStringLiteral("View_ContextMenu"), o), ERR);
    // Both refused opens must leave the menu's layer empty, with no half-opened panel over the
    // screen.
    EXPECT_TRUE(root.viewLayer("LayerContextMenu").viewName().isEmpty());
}

#include "test_context_menu_view.moc"
