// The service-page base: its return stack behind "RightButton", the layers
// it tidies, the toolbar tab it lights and the nozzle of its background.
#include "toolbar_fixture.h"

namespace {

using namespace toolbartest;

QStringList opensAndCloses(const QStringList& requests) {
    QStringList out;
    for (const QString& r : requests)
        if (r.startsWith(QLatin1String("open:")) || r.startsWith(QLatin1String("close:LayerService"))) out << r;
    return out;
}

TEST_F(ToolBarTest, RightButtonGoesBackThroughTheStack) {
    // A plain string counts as a stack of one. Of the list, the last name is opened and the first
    // is passed on; LayerService is closed before it because the library page stands in another
    // layer. With no stack, or a value that is no list of names such as 42, the button just closes
    // the page.
    const struct {
        QVariant stack;
        QStringList requests;          // after the release
        QStringList passedOn;          // "_RightButton" of the page opened
    } cases[] = {
        {QVariant(QStringLiteral("View_ServiceMeter")), {"open:View_ServiceMeter"}, {}},
        {QVariant(QStringList{"View_ServiceMeter", "View_ServiceLibraryTest"}),
         {"close:LayerService/", "open:View_ServiceLibraryTest"},
         {"View_ServiceMeter"}},
        {QVariant(), {"close:LayerService/"}, {}},
        {QVariant(42), {"close:LayerService/"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.requests.join(' ').toStdString());
        UIWidgets::ViewOptions options;
        // An invalid variant stands for the option being absent, which differs from 42, where the
        // option is there but cannot be used.
        if (c.stack.isValid()) options.insert(QStringLiteral("_RightButton"), c.stack);
        ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), options), 0);
        TestServicePage* page = recorderPage->page();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->size(), QSize(800, 434));
        EXPECT_TRUE(page->rightButton()->isVisible());
        // Lets the page's own opening finish, so that its requests are dropped with the next take
        // and do not count as the click's.
        settle();
        (void)takeRequests();
        click(page->rightButton());
        settle();
        EXPECT_EQ(opensAndCloses(takeRequests()), c.requests);
        ServiceHolder<2>* meter = meterPage.get();
        if (c.requests.contains("open:View_ServiceMeter")) {
            ASSERT_NE(meter->page(), nullptr);
            EXPECT_EQ(meter->page()->lastOptions.value("_RightButton").toStringList(), c.passedOn);
            // An absent option would also read as an empty list, so the check above cannot tell
            // the two apart; this one shows that the option was passed even with nothing left in
            // it.
            EXPECT_TRUE(meter->page()->lastOptions.value("_RightButton").isValid());
        }
        if (c.requests.contains("open:View_ServiceLibraryTest")) {
            ASSERT_NE(libraryPage->page(), nullptr);
            EXPECT_EQ(libraryPage->page()->lastOptions.value("_RightButton").toStringList(), c.passedOn);
        }
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        (void)root->closeView(QStringLiteral("LayerLibrary"), QString());
        // The page opened last may stand in either layer, so both are closed and settled before
        // the next case.
        settle();
    }
}

TEST_F(ToolBarTest, AReopenWithoutACloseStillGoesBackOnce) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), QStringList{"View_ServiceMeter"});
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), options), 0);
    TestServicePage* page = recorderPage->page();
    ASSERT_NE(page, nullptr);
    // As when a page's own open failed after the base's: no close between.
    ASSERT_EQ(page->eventOpen(QRect(0, 46, 800, 434), options), UIWidgets::RES_NONE);
    settle();
    (void)takeRequests();
    click(page->rightButton());
    settle();
    // The list must hold exactly one request: a button connected twice, or a stack filled twice,
    // would show here.
    EXPECT_EQ(opensAndCloses(takeRequests()), QStringList{"open:View_ServiceMeter"});

    // The list handed on carries the page's name; its own stack stays.
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), options), 0);
    EXPECT_EQ(page->getPreviousViewNameList(), (QStringList{"View_ServiceMeter", "View_ServiceRecorderTest"}));
    // The second call returns the same two names. If the page's name were added to the stored
    // stack and not to a copy, it would appear once more with each call.
    EXPECT_EQ(page->getPreviousViewNameList(), (QStringList{"View_ServiceMeter", "View_ServiceRecorderTest"}));
    EXPECT_EQ(page->previousViewNameList(), QStringList{"View_ServiceMeter"});
}

TEST_F(ToolBarTest, OpenLightsTheTabAndTidiesTheLayers) {
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), {}), 0);
    unsigned char factor = 0;
    EXPECT_EQ(tab(&factor), 4u);
    // The tab's value is stored together with a factor, and the page has to write its own one.
    EXPECT_EQ(factor, View_AbstractService::kTabFactor);
    QStringList requests = takeRequests();
    EXPECT_TRUE(requests.contains("close:LayerIncoming/"));
    EXPECT_TRUE(requests.contains("close:LayerLibrary/"));
    EXPECT_TRUE(requests.contains("close:LayerContextMenu/"));
    // The help layer stays open on a plain open; it is closed when the page is reached through a
    // bookmark, as the second open shows.
    EXPECT_FALSE(requests.contains("close:LayerHelp/"));
    UIWidgets::ViewOptions bookmark;
    bookmark.insert(QStringLiteral("_Reason"), QStringLiteral("Bookmark"));
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), bookmark), 0);
    EXPECT_TRUE(takeRequests().contains("close:LayerHelp/"));

    // A library page leaves the tab and closes its keyboard layer.
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceLibraryTest"), {}), 0);
    requests = takeRequests();
    // The library page stands in LayerLibrary itself, so closing that layer while opening would
    // close the page.
    EXPECT_FALSE(requests.contains("close:LayerLibrary/"));
    // Sets a tab other than 0 with the service pages' own factor, so a reset on closing the
    // library page would show in the last check.
    write(kServicesTab, KVariant(5u), View_AbstractService::kTabFactor);
    (void)takeRequests();
    ASSERT_EQ(root->closeView(QStringLiteral("LayerLibrary"), QString()), 0);
    requests = takeRequests();
    EXPECT_TRUE(requests.contains("close:LayerLibrarySub/")) << requests.join(' ').toStdString();
    EXPECT_FALSE(requests.contains("close:LayerIncoming/"));
    EXPECT_EQ(tab(), 5u);
}

// The position (-1, -1) means that a tab has no nozzle, as for 0, 3 and 8. Tabs 4 to 7 stand 50
// pixels apart, from 606 to 756.
TEST_F(ToolBarTest, TheNozzleJoinsThePageToItsTab) {
    const struct {
        int tab;
        QPoint at;
    } nozzles[] = {{0, QPoint(-1, -1)}, {1, QPoint(127, 0)}, {2, QPoint(387, 0)}, {3, QPoint(-1, -1)},
                   {4, QPoint(606, 0)}, {5, QPoint(656, 0)}, {6, QPoint(706, 0)}, {7, QPoint(756, 0)},
                   {8, QPoint(-1, -1)}};
    for (const auto& n : nozzles) EXPECT_EQ(View_AbstractService::nozzlePosition(n.tab), n.at) << n.tab;
    // The two images have their own colours, so a single pixel tells which one was painted there.
    const QRgb nozzle = rig::placeholderColour(":/Service/svc_bg_nozzle").rgba();
    const QRgb background = rig::placeholderColour(":/Service/svc_bg").rgba();
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), {}), 0);
    const QImage four = rig::grabWidget(*recorderPage->page(), rig::outputDir(), "service_tab4");
    // The nozzle of tab 4 starts at x 606: 608 is just inside it and 600 just left of it.
    EXPECT_EQ(four.pixel(608, 2), nozzle);
    EXPECT_EQ(four.pixel(600, 2), background);
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceFxTest"), {}), 0);
    const QImage three = rig::grabWidget(*backgroundPage->page(), rig::outputDir(), "service_tab3");
    // The probes lie 8 pixels right of 127, 387 and 606, where tabs 1, 2 and 4 would have their
    // nozzle; tab 3 must show plain background in all three.
    for (int x : {135, 395, 614}) EXPECT_EQ(three.pixel(x, 2), background) << x;
}

TEST_F(ToolBarTest, AHiddenRightButtonStaysHidden) {
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), {}), 0);
    TestServicePage* page = recorderPage->page();
    ASSERT_EQ(root->closeView(QStringLiteral("LayerService"), QString()), 0);
    // The button is switched off while the page is closed, so the setting has to survive the next
    // open, which would otherwise show the button. Switching it on with the page open takes effect
    // at once.
    EXPECT_EQ(page->setEnableRightButton(false), 0);
    ASSERT_EQ(root->openView(QStringLiteral("View_ServiceRecorderTest"), {}), 0);
    EXPECT_FALSE(page->rightButton()->isVisible());
    EXPECT_EQ(page->setEnableRightButton(true), 0);
    EXPECT_TRUE(page->rightButton()->isVisible());
    delete page->rightButton();
    // With its button deleted, the page reports the error code 0x80000000 and does not touch the
    // old object.
    EXPECT_EQ(page->updateRightButton(), (kerr_t)0x80000000);
}

}  // namespace
