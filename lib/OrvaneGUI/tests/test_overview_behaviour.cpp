// The overview's behaviour and menu: the fade-in open and the bookmark's
// open, the HOME key by home key mode and display, the vertical drag and its
// remembered offset, paging by focus and selection, the meter timer, and the
// channel copy, paste and default of its context menu.
#include "overview_fixture.h"

namespace overviewtest {

namespace {

// The event is returned by value and every call fills a fresh panel id, so no press shares state
// with an earlier one.
UIWidgets::HUIButtonEvent homePress() {
    UIWidgets::PanelId id;
    (void)id.set(0, 0, 4, 0, 0);
    return UIWidgets::HUIButtonEvent(id, UIWidgets::HUIButtonEvent::ButtonPress);
}

// Only y varies and x stays at 300, which makes each gesture purely vertical. y may lie outside
// the view, as the drag to -600 shows. sendEvent delivers before it returns, so callers can read
// the scroll offsets straight after.
void sendMouse(QWidget& to, QEvent::Type type, int y) {
    rig::advanceMs(100);  // beyond the widgets' move throttle
    QMouseEvent e(type, QPointF(300, y), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    (void)QCoreApplication::sendEvent(&to, &e);
}

}  // namespace

class OverviewBehaviour : public OverviewTest {};

// The first half opens through the root and follows the fade to its end. The second half calls
// eventOpen on the closed view directly, to read its answer for each reason and mode.
TEST_F(OverviewBehaviour, APlainOpenFadesInAndABookmarkOpensAtOnceWithItsMode) {
    ASSERT_GE(root->openView(QStringLiteral("View_Overview"), UIWidgets::ViewOptions()), 0);
    View_Overview* v = overview();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->fadeTimeLine().state(), QTimeLine::Running);
    EXPECT_EQ(v->fadeTimeLine().duration(), 800);
    EXPECT_TRUE(v->floatingWidget()->isVisible());
    // The grab comes before the event loop is pumped, so the fade has made no progress and the
    // veil still covers the pixel completely.
    const QImage start = v->grab().toImage();
    EXPECT_EQ(QColor(start.pixel(400, 200)), QColor(Qt::black));  // the veil at 1 - 0
    // The limit of 5000 ms leaves ample room around the 800 ms fade; the wait ends as soon as the
    // time line stops.
    EXPECT_TRUE(rig::pumpUntil([&] { return v->fadeTimeLine().state() == QTimeLine::NotRunning; }, 5000));
    rig::pumpPosted();
    EXPECT_FALSE(v->floatingWidget()->isVisible());
    // The meter timer has an id while the overview is open and goes back to 0 once it is closed,
    // so a closed overview keeps no timer.
    EXPECT_NE(v->meterTimerId(), 0);
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    rig::pumpPosted();
    EXPECT_EQ(v->meterTimerId(), 0);

    // Only the Bookmark rows take over the requested mode and answer RES_NONE. The first row also
    // asks for mode 1, but it answers RES_PENDING and stays at 0. Any non-zero bookmark mode tried
    // here ends as 1: the row with 2 expects 1 too.
    struct Case {
        const char* reason;
        unsigned int mode;
        kerr_t answer;
        int expected;
    } cases[] = {{"", 1, UIWidgets::RES_PENDING, 0},
                 {"Bookmark", 1, UIWidgets::RES_NONE, 1},
                 {"Bookmark", 2, UIWidgets::RES_NONE, 1},
                 {"Bookmark", 0, UIWidgets::RES_NONE, 0}};
    for (const Case& c : cases) {
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Reason")] = QString::fromLatin1(c.reason);
        options[QStringLiteral("_OverviewMode")] = c.mode;
        EXPECT_EQ(v->eventOpen(QRect(0, 46, 800, 434), options), c.answer) << c.reason << c.mode;
        // isHidden looks at the floating widget's own flag. isVisible would also depend on its
        // parents, and the root has closed the view by now.
        EXPECT_EQ(!v->floatingWidget()->isHidden(), c.answer == UIWidgets::RES_PENDING) << c.reason << c.mode;
        EXPECT_EQ((int)v->overviewMode(), c.expected) << c.reason << c.mode;
        (void)v->eventClose();
    }
}

// One HOME press per row, each on a freshly opened overview.
struct HomeCase {
    // Set after the overview is open, just before the home mode under test is written.
    ORVANE::ApplicationType app;
    unsigned int homeMode;
    // The overview mode put in place before the press.
    int display;
    // What sendEvent returns, that is, whether the view reports the press as handled. It is false
    // in the rows where the display stays and View_SelChView is requested.
    bool answer;
    int displayAfter;
    // Whether the press must leave a request to open View_SelChView. It is independent of the
    // answer: on the console, mode 6 at display 1 both handles the press and makes the request.
    bool selChView;
};

class OverviewHome : public OverviewTest {
protected:
    // Brings the overview into the row's state, drains the requests made on the way, presses HOME
    // and compares answer, display and requests. A failed ASSERT leaves this helper at once, so
    // the remaining rows are not run.
    void pressHome(const std::vector<HomeCase>& cases) {
        for (const HomeCase& c : cases) {
            const std::string label = std::to_string(c.app) + " mode " + std::to_string(c.homeMode) + " display " +
                                      std::to_string(c.display);
            // The home mode of the previous row is still stored, so it is put back to 0 before
            // opening. The row's own mode is written only once the overview is up.
            write(kHomeMode, KVariant(0u));
            View_Overview* v = openOverview();
            ASSERT_NE(v, nullptr) << label;
            ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(c.app);
            write(kHomeMode, KVariant(c.homeMode));
            (void)v->stopAnimationChBars();
            (void)v->setOverviewMode((View_Overview::OverviewMode)c.display);
            (void)v->setChBarsMode();
            (void)takeRequests();
            // sendEvent takes a pointer, so the event needs a name and must live through the call.
            UIWidgets::HUIButtonEvent e = homePress();
            EXPECT_EQ(QCoreApplication::sendEvent(v, &e), c.answer) << label;
            EXPECT_EQ((int)v->overviewMode(), c.displayAfter) << label;
            EXPECT_EQ(takeRequests().contains("open:View_SelChView"), c.selChView) << label;
            (void)root->closeView(QStringLiteral("LayerMain"), QString());
            // What the close posted is delivered here, so that it cannot reach into the next row's
            // overview.
            rig::pumpPosted();
        }
    }
};

// The editor knows only 0, 3 and 4: 1, 2, 5 and 6 read as 0.
TEST_F(OverviewHome, InTheEditorByModeAndDisplay) {
    // Mode 4 leaves the display alone, whether 0 or 1, and asks for View_SelChView instead. The
    // other modes end at display 0 without a request.
    pressHome({{ORVANE::APPLICATION_EDITOR, 0, 1, true, 0, false},
               {ORVANE::APPLICATION_EDITOR, 1, 1, true, 0, false},
               {ORVANE::APPLICATION_EDITOR, 2, 1, true, 0, false},
               {ORVANE::APPLICATION_EDITOR, 4, 0, false, 0, true},
               {ORVANE::APPLICATION_EDITOR, 4, 1, false, 1, true},
               {ORVANE::APPLICATION_EDITOR, 5, 1, true, 0, false},
               {ORVANE::APPLICATION_EDITOR, 6, 0, true, 0, false},
               {ORVANE::APPLICATION_EDITOR, 3, 0, true, 0, false}});
}

TEST_F(OverviewHome, OnTheConsoleByModeAndDisplay) {
    // Mode 1 goes to display 1 and stays there, while mode 2 toggles between 0 and 1. Mode 5 keeps
    // the display and requests View_SelChView. Mode 6 takes two presses: from 0 to 1, then from 1
    // back to 0 together with the request.
    pressHome({{ORVANE::APPLICATION_FIRMWARE, 1, 0, true, 1, false},
               {ORVANE::APPLICATION_FIRMWARE, 1, 1, true, 1, false},
               {ORVANE::APPLICATION_FIRMWARE, 2, 0, true, 1, false},
               {ORVANE::APPLICATION_FIRMWARE, 2, 1, true, 0, false},
               {ORVANE::APPLICATION_FIRMWARE, 5, 0, false, 0, true},
               {ORVANE::APPLICATION_FIRMWARE, 6, 1, true, 0, true},
               {ORVANE::APPLICATION_FIRMWARE, 6, 0, true, 1, false}});
}

TEST_F(OverviewBehaviour, ADragScrollsThePageShownAndTheReleaseAlignsAndRemembersIt) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->chBars().size(), 16u);
    Widget_ChBar* shown = v->chBars()[0];
    // With eight bars to a page, bar 8 is the first of the second page, so it tells whether a bar
    // that is not shown moves along.
    Widget_ChBar* other = v->chBars()[8];
    // Module display scrolls down to the bottom of the module area only.
    const int limit = shown->getOverviewModuleHeight() - View_Overview::kVisibleBarHeight;
    // The offset of 1 asked for further down must lie inside the range and differ from the limit
    // remembered by then.
    ASSERT_GE(limit, 3);
    sendMouse(*v, QEvent::MouseButtonPress, 300);
    sendMouse(*v, QEvent::MouseMove, 298);  // the first move always scrolls
    EXPECT_EQ(shown->scrollArea().offsetValue(), 2);
    // 290 is 8 pixels from the last move and 10 from the press, so by either measure it is not
    // beyond 10.
    sendMouse(*v, QEvent::MouseMove, 290);  // later ones only beyond 10 pixels
    EXPECT_EQ(shown->scrollArea().offsetValue(), 2);
    // The offset is the whole way from the press, 300 - 200 = 100, so the skipped move loses
    // nothing.
    sendMouse(*v, QEvent::MouseMove, 200);
    EXPECT_EQ(shown->scrollArea().offsetValue(), 100);
    // The way from the press is 900 pixels here, which is cut to the limit.
    sendMouse(*v, QEvent::MouseMove, -600);
    EXPECT_EQ(shown->scrollArea().offsetValue(), limit);
    EXPECT_EQ(other->scrollArea().offsetValue(), 0);
    // The release does not scroll by its own position: y 200 would mean an offset of 100, yet the
    // limit is kept and handed to the other page's bars.
    sendMouse(*v, QEvent::MouseButtonRelease, 200);
    EXPECT_EQ(other->scrollArea().offsetValue(), limit);
    EXPECT_EQ(v->moduleOffset(), limit);
    EXPECT_EQ(v->viewInfo().viewMemory().value(QStringLiteral("_ChBarScroll")).toInt(), limit);

    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    rig::pumpPosted();
    // The bars still carry the dragged offset. Zeroing them makes sure that what is read after the
    // reopening was set by the opening.
    for (Widget_ChBar* b : v->chBars()) b->setOffsetValue(0, false);
    select(ch(C::CH_CAT_INPUT, 3));
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_ScrollVertical")] = 1;
    // The offset in the options counts because this channel is the selected one.
    options[QStringLiteral("_ChInfo")] = ch(C::CH_CAT_INPUT, 3).toData();
    v = openOverview(options);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->moduleOffset(), 1);
    EXPECT_EQ(v->chBars()[8]->scrollArea().offsetValue(), 1);
    // Another channel's offset is not taken back.
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    options[QStringLiteral("_ChInfo")] = ch(C::CH_CAT_INPUT, 4).toData();
    v = openOverview(options);
    ASSERT_NE(v, nullptr);
    // Input 3 is still selected while the options name input 4, so neither the 1 from the options
    // nor the remembered limit is used.
    EXPECT_EQ(v->moduleOffset(), 0);
}

TEST_F(OverviewBehaviour, FocusAndSelectionPageToTheirStripUnlessNoStripIsNamed) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->table()->offsetValue(), 0);
    UIWidgets::ViewOptions focus;
    focus[QStringLiteral("_NotificationType")] = QStringLiteral("_ChangedFocus");
    focus[QStringLiteral("_ModuleType")] = 3u;
    focus[QStringLiteral("_ChInfo")] = ch(C::CH_CAT_INPUT, 9).toData();
    // The factor is a letter counted from 'a' by strip: strip 9 gives 'j'.
    focus[QStringLiteral("_Factor")] = (unsigned)('a' + 9);
    ASSERT_GE(root->sendNotificationEvent(focus, QStringLiteral("LayerMain"), QStringLiteral("View_Overview"), false), 0);
    // Strip 9 is on the second page, as 9 / 8 = 1, and a page is 800 pixels wide.
    EXPECT_EQ(v->table()->offsetValue(), 800);
    EXPECT_EQ(v->visibleChBar(), v->chBars()[8]);

    v->table()->setOffsetValue(0);
    // The table was moved by hand, so the visible bar is brought up to date with it before the
    // next selection.
    v->updateVisibleChBar();
    // With '&' as the factor the selection names no strip, so the table stays on the first page
    // although input 12 is on the second.
    select(ch(C::CH_CAT_INPUT, 12), '&');
    EXPECT_EQ(v->table()->offsetValue(), 0);
    select(ch(C::CH_CAT_INPUT, 10), 0);
    EXPECT_EQ(v->table()->offsetValue(), 800);
    EXPECT_TRUE(v->chBars()[10]->isSelected());
    EXPECT_FALSE(v->chBars()[12]->isSelected());
}

TEST_F(OverviewBehaviour, ABarPressSelectsItsChannelAndTheBarShowsSelected) {
    // Another channel is selected first, so that the press has to change both the stored selection
    // and the bars' state.
    select(ch(C::CH_CAT_INPUT, 0));
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    Widget_ChBar* bar = v->chBars()[2];
    ASSERT_FALSE(bar->thumbnails().isEmpty());
    QWidget* thumb = (QWidget*)bar->thumbnails().first();
    QTest::mouseClick(thumb, Qt::LeftButton, Qt::NoModifier, QPoint(thumb->width() / 2, thumb->height() / 2));
    settle();
    EXPECT_EQ(read(kSelected).toUInt32(), ch(C::CH_CAT_INPUT, 2).toData());
    EXPECT_TRUE(bar->isSelected());
    EXPECT_FALSE(v->chBars()[0]->isSelected());
}

TEST_F(OverviewBehaviour, TheMeterTickRunsOnlyOutsideAModeSwitch) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->tickMeters(), 0);
    write(kHomeMode, KVariant(2u));
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    // Home mode 2 on the console toggles the display, here from 0 to 1. The call returns while the
    // switch is still under way, so the new mode is checked only after the wait.
    EXPECT_EQ(v->execPressedHome_WithFader(), 0);
    EXPECT_TRUE(v->switchingMode());
    EXPECT_TRUE(rig::pumpUntil([&] { return !v->switchingMode(); }, 5000));
    EXPECT_EQ((int)v->overviewMode(), 1);
    for (Widget_ChBar* b : v->chBars()) EXPECT_EQ(b->faderMode, 1);
    // Bar 9 is on the page not shown; it must have ended at the same offset as the visible bar 0.
    EXPECT_EQ(v->chBars()[9]->scrollArea().offsetValue(), v->chBars()[0]->scrollArea().offsetValue());
}

class OverviewMenu : public OverviewTest {
protected:
    // Looked up again for each use, because a selection changes the menu: it grows from 5 to 7
    // items on a bus with sends.
    ORVANE::OrvaneContextMenuItem* item(View_Overview& v, unsigned int i) { return v.getContextMenu().getItem(i); }
};

TEST_F(OverviewMenu, CopyEnablesPasteAndSendsAreOfferedOnBusesWithSendsOnly) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    (void)ORVANE::OrvaneCopyBuffer::clear();
    select(ch(C::CH_CAT_INPUT, 1));
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->getContextMenu().count(), 5u);
    EXPECT_EQ(item(*v, 1)->text, QStringLiteral("CH Copy"));
    EXPECT_FALSE(item(*v, 2)->enabled);
    (void)warnings.take();
    // Emitting the item's signal runs what is connected to it, without showing the menu or
    // clicking in it.
    emit item(*v, 1)->invoke();
    const std::string name = ch(C::CH_CAT_INPUT, 1).toString(5);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_COPY|" + name + " Parameters Copied"});
    EXPECT_TRUE(item(*v, 2)->enabled);

    select(ch(C::CH_CAT_AUX, 0));
    EXPECT_TRUE(v->menuWithSends());
    ASSERT_EQ(v->getContextMenu().count(), 7u);
    EXPECT_EQ(item(*v, 6)->text, QStringLiteral("CH Copy\nwith Sends"));
    emit item(*v, 6)->invoke();
    // The paste item follows the kind of menu, and it is enabled because the buffer now holds a
    // copy with sends.
    EXPECT_EQ(item(*v, 2)->text, QStringLiteral("CH Paste\nwith Sends"));
    EXPECT_TRUE(item(*v, 2)->enabled);
    select(ch(C::CH_CAT_INPUT, 1));
    EXPECT_FALSE(v->menuWithSends());
    EXPECT_EQ(item(*v, 2)->text, QStringLiteral("CH Paste"));
    // The copy with sends is still in the buffer, but an input's menu offers only the plain paste,
    // which cannot take it.
    EXPECT_FALSE(item(*v, 2)->enabled);
}

TEST_F(OverviewMenu, PasteFromTheShortcutReportsItsOutcome) {
    (void)ORVANE::OrvaneCopyBuffer::clear();
    select(ch(C::CH_CAT_INPUT, 1));
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    (void)warnings.take();
    UIWidgets::ViewOptions paste;
    paste[QStringLiteral("_NotificationType")] = QStringLiteral("_MenuCommand");
    paste[QStringLiteral("_CommandType")] = QStringLiteral("_Paste");
    ASSERT_GE(root->sendNotificationEvent(paste, QStringLiteral("LayerMain"), QStringLiteral("View_Overview"), false), 0);
    // The notification itself is accepted although the buffer is empty; the failure shows only in
    // the warning.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED|Operation Failed!"});

    EXPECT_EQ(v->menuCopy(), 0);
    // The target differs from the copied input 1, so the message must name the channel pasted to.
    // The copy's own message is dropped first.
    select(ch(C::CH_CAT_INPUT, 4));
    (void)warnings.take();
    ASSERT_GE(root->sendNotificationEvent(paste, QStringLiteral("LayerMain"), QStringLiteral("View_Overview"), false), 0);
    const std::string name = ch(C::CH_CAT_INPUT, 4).toString(5);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_MENU_PASTE|" + name + " Parameters Pasted"});
}

TEST_F(OverviewMenu, DefaultAsksTheConfirmationAndNeedsEveryChannelRight) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    // Set before the overview opens, so that the menu is built with the restriction in place.
    rights.forbidden = {3};
    select(ch(C::CH_CAT_INPUT, 2));
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(item(*v, 4)->enabled);
    EXPECT_TRUE(rights.asked.count(10));
    select(ch(C::CH_CAT_INPUT, 3));
    EXPECT_FALSE(item(*v, 4)->enabled);
    select(ch(C::CH_CAT_INPUT, 2));
    emit item(*v, 4)->invoke();
    // The confirmation opens through posted events, so its view exists only after they are
    // delivered.
    rig::pumpPosted();
    ASSERT_NE(confirmDefault->view(), nullptr);
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    EXPECT_EQ(o.value(QStringLiteral("_ViewName")).toString(), QStringLiteral("View_Overview"));
    EXPECT_EQ(o.value(QStringLiteral("_ChInfoData")).toUInt(), ch(C::CH_CAT_INPUT, 2).toData());
    EXPECT_EQ(o.value(QStringLiteral("_CopyType")).toUInt(), 1u);
}

TEST_F(OverviewMenu, TheEditorsMenuHearsOfTheOverviewOnlyWhileItIsActive) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    (void)takeRequests();
    EXPECT_EQ(v->updateMenu(false), 0);
    EXPECT_EQ(takeRequests().filter("notify:LayerEditorMenu").size(), 1);
    // Opening another main view makes the overview inactive, but the view object remains and its
    // updateMenu can still be called.
    ASSERT_GE(root->openView(QStringLiteral("View_TestMain"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    (void)takeRequests();
    (void)v->updateMenu(false);
    EXPECT_EQ(takeRequests().filter("notify:LayerEditorMenu").size(), 0);
}

}  // namespace overviewtest
