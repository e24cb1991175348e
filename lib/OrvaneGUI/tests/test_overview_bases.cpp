// The main-view, navigation and selected-channel page bases inside the GUI
// root: the channel taken at open, the bookmark's tidying, pull-downs hidden
// on a channel change, the navigation strip's open or notification, the
// current module on touch and the page that stands in for a missing module.
#include <QRegularExpression>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "overview_fixture.h"

namespace overviewtest {

// The fixture is used as it is; the class only gives these tests a suite name of their own.
class MainBases : public OverviewTest {};

TEST_F(MainBases, OpeningTakesAValidChannelWithItsFactorAndIgnoresAnInvalidOne) {
    // A starting channel that none of the cases expects, so the first one cannot pass by doing
    // nothing.
    select(ch(C::CH_CAT_INPUT, 5));
    // The cases share one state: the second expects what the first left behind, and the third
    // shows that an opening without _Factor writes 0 instead of keeping the 3.
    struct Case {
        unsigned int packed;
        bool withFactor;
        OrvaneChInfo expected;
        unsigned char factor;
    } cases[] = {
        {ch(C::CH_CAT_INPUT, 1).toData(), true, ch(C::CH_CAT_INPUT, 1), 3},
        {C::INVALID_DATA, true, ch(C::CH_CAT_INPUT, 1), 3},  // neither changes
        {ch(C::CH_CAT_AUX, 2).toData(), false, ch(C::CH_CAT_AUX, 2), 0},
    };
    for (const Case& c : cases) {
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_SelectedChannel")] = c.packed;
        // 0x103 is 259, and its low 8 bits are the 3 that the cases expect.
        if (c.withFactor) options[QStringLiteral("_Factor")] = 0x103u;  // cut to 8 bits
        ASSERT_GE(root->openView(QStringLiteral("View_TestMain"), options), 0);
        auto* view = dynamic_cast<TestMainView*>(mainView->instance());
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->channelAtRefresh, c.expected) << std::hex << c.packed;
        // No case expects 0xFF, so a read that leaves the factor unfilled is noticed.
        unsigned char factor = 0xFF;
        EXPECT_EQ(read(kSelected, &factor).toUInt32(), c.expected.toData()) << std::hex << c.packed;
        EXPECT_EQ(factor, c.factor) << std::hex << c.packed;
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        // Lets the closing finish before the next case opens the same view again.
        rig::pumpPosted();
    }
}

TEST_F(MainBases, ABookmarkClearsTheServiceTabAndClosesTheNeighbouringLayers) {
    // The main view also closes LayerChView, the channel view does not. The reason is compared
    // with case respected, so "bookmark" closes nothing and keeps the tab.
    struct Case {
        const char* view;
        const char* reason;
        QStringList closes;
    } cases[] = {
        {"View_TestMain", "Bookmark",
         {"close:LayerLibrary/", "close:LayerIncoming/", "close:LayerHelp/",
          "close:LayerChView/"}},
        {"View_TestChView", "Bookmark",
         {"close:LayerLibrary/", "close:LayerIncoming/", "close:LayerHelp/"}},
        {"View_TestMain", "bookmark", {}},
    };
    for (const Case& c : cases) {
        // With the tab at 2 and the recorded requests emptied, a 0 and the close requests read
        // later can only come from the opening below.
        write(kServicesTab, KVariant(2u));
        (void)takeRequests();
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Reason")] = QString::fromLatin1(c.reason);
        ASSERT_GE(root->openView(QString::fromLatin1(c.view), options), 0);
        // The order counts as well, since the lists are compared entry by entry. Requests for
        // LayerContextMenu are left out of the comparison.
        QStringList closes;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("close:")) && !r.startsWith(QLatin1String("close:LayerContextMenu")))
                closes << r;
        EXPECT_EQ(closes, c.closes) << c.view << " " << c.reason;
        EXPECT_EQ(read(kServicesTab).toUInt32(), c.closes.isEmpty() ? 2u : 0u) << c.view << " " << c.reason;
        // Both layers are closed because the cases do not all open the same view.
        for (const char* layer : {"LayerService", "LayerChView"}) (void)root->closeView(layer, QString());
        rig::pumpPosted();
    }
}

TEST_F(MainBases, AChannelChangeHidesAShownPullDown) {
    ASSERT_GE(root->openView(QStringLiteral("View_TestMain"), UIWidgets::ViewOptions()), 0);
    auto* view = dynamic_cast<TestMainView*>(mainView->instance());
    ASSERT_NE(view, nullptr);
    auto* menu = new ORVANE::Widget_PopupMenu(*view);
    menu->show();
    // Without this the last check would also pass for a menu that had never been shown.
    ASSERT_TRUE(menu->isVisible());
    select(ch(C::CH_CAT_INPUT, 7));
    // The test pumps no events in between, so view and menu must have followed by the time select
    // returns.
    EXPECT_EQ(view->chInfo(), ch(C::CH_CAT_INPUT, 7));
    EXPECT_FALSE(menu->isVisible());
}

TEST_F(MainBases, ANavigationViewExpandsSelChAloneAndLeavesTheContextMenuOpenWhenClosing) {
    select(ch(C::CH_CAT_INPUT, 2));
    ASSERT_GE(root->openView(QStringLiteral("View_TestNavigation"), UIWidgets::ViewOptions()), 0);
    auto* view = dynamic_cast<TestNavigation*>(navigation->instance());
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), QSize(104, 434));
    // Two addresses joined by |, to show that #SEL_CH is replaced in each and not just in the
    // first.
    QString twice = QStringLiteral("#SEL_CH/A:0|#SEL_CH/B:0"), plain = QStringLiteral("/Mixing/Other:0");
    // The string is rewritten in place. An address without #SEL_CH also answers true and comes
    // back unchanged.
    EXPECT_TRUE(view->evaluateParameterAddress(*view, twice));
    const QString address = QString::fromStdString(ch(C::CH_CAT_INPUT, 2).toString(0));
    EXPECT_EQ(twice, address + "/A:0|" + address + "/B:0");
    EXPECT_TRUE(view->evaluateParameterAddress(*view, plain));
    EXPECT_EQ(plain, QStringLiteral("/Mixing/Other:0"));
    (void)takeRequests();
    (void)root->closeView(QStringLiteral("LayerNavigation"), QString());
    // The record was emptied just before, so these requests stem from closing the strip.
    for (const QString& r : takeRequests()) EXPECT_FALSE(r.startsWith(QLatin1String("close:LayerContextMenu"))) << r.toStdString();
}

class SelChBase : public OverviewTest {};

TEST_F(SelChBase, TheEqPageOfAChannelWithoutEqGivesWayToTheEmptyPage) {
    UIWidgets::ViewOptions options;
    // The page asked for has no EQ to show on a monitor channel, so openView still succeeds but
    // LayerMain ends up with View_SelChEmpty.
    options[QStringLiteral("_SelectedChannel")] = ch(C::CH_CAT_MONITOR, 0).toData();
    ASSERT_GE(root->openView(QStringLiteral("View_SelChEQ"), options), 0);
    const QStringList requests = takeRequests();
    ASSERT_NE(emptyPage(), nullptr);
    // 3 is the module number of the EQ page, the same one that a press on it writes in
    // APressMakesThePageCurrentAndRefreshesItOnce.
    EXPECT_EQ(emptyPage()->placeholderModuleType(), 3u);
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerMain")).viewName(), QStringLiteral("View_SelChEmpty"));
    EXPECT_TRUE(requests.contains(QStringLiteral("open:View_SelChEmpty"))) << requests.join(' ').toStdString();
}

TEST_F(SelChBase, TheNavigationStripOpensFirstAndIsNotifiedAfterwards) {
    select(ch(C::CH_CAT_INPUT, 0));
    UIWidgets::ViewOptions options;
    // The test passes only _TabPage; the ViewType checked below is added on the way to the strip.
    options[QStringLiteral("_TabPage")] = 2;
    ASSERT_GE(root->openView(QStringLiteral("View_SelChEQ"), options), 0);
    rig::pumpPosted();
    RecordingNavigation* nav = strip();
    ASSERT_NE(nav, nullptr);
    ASSERT_EQ(nav->opens.size(), 1);
    EXPECT_EQ(nav->opens[0].value(QStringLiteral("_TabPage")).toInt(), 2);
    EXPECT_TRUE(nav->opens[0].contains(QStringLiteral("ViewType")));
    EXPECT_EQ(nav->viewType(), ORVANE::View_SelChNavigation::MODULE_PAGE);
    auto* page = dynamic_cast<TestSelChPage*>(eqPage->instance());
    ASSERT_NE(page, nullptr);
    // The page fills what the strip of 104 by 434 leaves: 104 + 696 = 800 across and 46 + 434 =
    // 480 down.
    EXPECT_EQ(page->geometry(), QRect(104, 46, 696, 434));
    options[QStringLiteral("_TabPage")] = 5;
    // Opening the page that is already open sends the strip a notification with the new tab, not a
    // second opening.
    ASSERT_GE(root->openView(QStringLiteral("View_SelChEQ"), options), 0);
    rig::pumpPosted();
    // Other notifications may have arrived too, so only those carrying both tab 5 and ViewType
    // count.
    int tellings = 0;
    for (const UIWidgets::ViewOptions& n : nav->notifications)
        if (n.value(QStringLiteral("_TabPage")).toInt() == 5 && n.contains(QStringLiteral("ViewType"))) ++tellings;
    EXPECT_EQ(tellings, 1);
    EXPECT_EQ(nav->opens.size(), 1);
    // The same object as before, so the strip was kept and not made anew.
    EXPECT_EQ(strip(), nav);
}

TEST_F(SelChBase, APressMakesThePageCurrentAndRefreshesItOnce) {
    select(ch(C::CH_CAT_INPUT, 0));
    ASSERT_GE(root->openView(QStringLiteral("View_SelChEQ"), UIWidgets::ViewOptions()), 0);
    auto* page = dynamic_cast<TestSelChPage*>(eqPage->instance());
    ASSERT_NE(page, nullptr);
    // Another module than the page's 3, so the press has something to change.
    write(kModule, KVariant(7u));
    (void)takeRequests();
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(read(kModule).toUInt32(), 3u);
    // takeRequests also empties the record, so the second count starts from nothing. By then the
    // module is already 3, and the press asks for no refresh.
    EXPECT_EQ(takeRequests().filter("refresh:").size(), 1);
    QTest::mousePress(page, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    QTest::mouseRelease(page, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
    EXPECT_EQ(takeRequests().filter("refresh:").size(), 0);
}

TEST_F(SelChBase, AnEffectPageFollowsToTheEffectKindByThePreviousChannelsId) {
    // The kind comes from the channel that was left: going from 0 to 1 gives 0, from 1 to 2 gives
    // 1. The new channel's id would have given 1 and 2.
    struct Case {
        OrvaneChInfo from, to;
        unsigned int fxKind;
    } cases[] = {{ch(C::CH_CAT_INPUT, 0), ch(C::CH_CAT_INPUT, 1), 0}, {ch(C::CH_CAT_INPUT, 1), ch(C::CH_CAT_INPUT, 2), 1}};
    for (const Case& c : cases) {
        select(c.from);
        ASSERT_GE(root->openView(QStringLiteral("View_TestFx"), UIWidgets::ViewOptions()), 0);
        rig::pumpPosted();
        // The view may still hold the options of the previous round, with which the wait below
        // would end at once.
        if (selChFx->view() != nullptr) selChFx->view()->lastOptions.clear();
        select(c.to);
        // The page hears of the change through the root's dispatch, which a
        // loaded machine may run a tick later.
        ASSERT_TRUE(rig::pumpUntil(
            [&] {
                // Looked up anew on every round, because the view may not exist yet.
                return selChFx->view() != nullptr && selChFx->view()->lastOptions.contains(QStringLiteral("_FxKind"));
            },
            3000));
        EXPECT_EQ(selChFx->view()->lastOptions.value(QStringLiteral("_FxKind")).toUInt(), c.fxKind);
        EXPECT_EQ(selChFx->view()->lastOptions.value(QStringLiteral("_preModule")).toUInt(), 8u);
        // The current module is 9 plus the kind, so 9 in the first case and 10 in the second,
        // while _preModule stays 8.
        EXPECT_EQ(read(kModule).toUInt32(), 9u + c.fxKind);
        (void)root->closeView(QStringLiteral("LayerMain"), QString());
        rig::pumpPosted();
    }
}

TEST_F(SelChBase, UnderTheChannelViewAChangeAnswersFailureToAMainPage) {
    select(ch(C::CH_CAT_INPUT, 0));
    ASSERT_GE(root->openView(QStringLiteral("View_SelChEQ"), UIWidgets::ViewOptions()), 0);
    auto* page = dynamic_cast<TestSelChPage*>(eqPage->instance());
    ASSERT_NE(page, nullptr);
    // The calls below dereference modelData(0), so it must not be null.
    ASSERT_NE(page->modelData(0), nullptr);
    // The same call is made twice, and the channel view opened in between is what turns the answer
    // from 0 into a failure.
    EXPECT_EQ(page->modelValueChanged(0, *page->modelData(0)), 0);
    ASSERT_GE(root->openView(QStringLiteral("View_ChView"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    EXPECT_EQ(page->modelValueChanged(0, *page->modelData(0)), (kerr_t)0x80000000);
}

}  // namespace overviewtest
