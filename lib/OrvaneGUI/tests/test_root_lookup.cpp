// The console GUI root's view lookup over its layer lists, closing by name,
// the home view hiding under upper views, and the page-change notices.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Keyboard/Widget_PopupEditMenu.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigLog.h"

using namespace UIWidgets;
using ORVANE::OrvaneView;

namespace {

// Carries one popup of each kind, both built on the view itself, so the popup test has two
// different widgets to show on the home view and find hidden again.
class PopupMenusView : public OrvaneView {
public:
    PopupMenusView(ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        setObjectName(info.viewName());
        menu = new ORVANE::Widget_PopupMenu(*this);
        edit = new ORVANE::Widget_PopupEditMenu(*this, QPoint(400, 200), nullptr, ORVANE::Widget_PopupEditMenu::Selection, ORVANE::Widget_PopupEditMenu::NozzleBottom);
    }
    ORVANE::Widget_PopupMenu* menu;
    ORVANE::Widget_PopupEditMenu* edit;
};

// GoogleTest builds a new fixture for each test, so the root starts with no view open. LayerMain
// and LayerService are given two views each, which lets a test swap the main page or name a view
// that its layer is not showing.
class RootLookupTest : public ::testing::Test {
protected:
    RootLookupTest() : console(root) {
        // The holders are members declared before the root, so they are destroyed after it and
        // outlive their registration here.
        for (auto* h : {&overview, &selIn, &serviceFx, &serviceEq, &chView, &incoming, &confirm})
            (void)root.addViewHolder(*h);
        console.window().show();
    }
    ~RootLookupTest() override {
        // The product type sits in a singleton that outlives the fixture. Without the reset, the
        // last product of the lookup table would carry over into the next test.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
    }
    // An ASSERT inside a helper returns from the helper alone. A failed open is reported with the
    // view's name, but the calling test goes on.
    void open(const char* view) {
        ASSERT_EQ(root.openView(QLatin1String(view), {}), RES_NONE) << view;
    }
    // Requests are posted, so they are pumped before counting. The recorder is not cleared here,
    // which makes the result a running total since the last clear. An entry "notify:/" has an
    // empty layer and an empty view name.
    int pageChanges() {
        rig::pumpPosted();
        int n = 0;
        for (const QString& r : console.recorder().requests) n += r == QLatin1String("notify:/") ? 1 : 0;
        return n;
    }
    // The cast is unchecked and callers dereference the result at once, so the view must have been
    // opened first.
    PopupMenusView* view(DefaultViewHolder<PopupMenusView>& h) { return static_cast<PopupMenusView*>(h.instance()); }

    // Members are built in declaration order. This one comes first so that rig::app() has run
    // before the holders, the root and the console exist, as Qt needs its application object
    // before any widget.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    DefaultViewHolder<PopupMenusView> overview{nullptr, "LayerMain", "View_Overview", true};
    DefaultViewHolder<PopupMenusView> selIn{nullptr, "LayerMain", "View_SelChInput", true};
    DefaultViewHolder<PopupMenusView> serviceFx{nullptr, "LayerService", "View_ServiceFx", true};
    DefaultViewHolder<PopupMenusView> serviceEq{nullptr, "LayerService", "View_ServiceEQ", true};
    DefaultViewHolder<PopupMenusView> chView{nullptr, "LayerChView", "View_ChView", true};
    DefaultViewHolder<PopupMenusView> incoming{nullptr, "LayerIncoming", "View_Incoming", true};
    DefaultViewHolder<PopupMenusView> confirm{nullptr, "LayerConfirmation", "View_Confirm", true};
    rig::LogCapture logs;
    ORVANE::OrvaneGUISystem root;
    rig::RigConsole console;
};

}  // namespace

TEST_F(RootLookupTest, TheFirstOccupiedLayerOfEachListDecides) {
    console.addView("View_Splash", "LayerLogin", true);
    const QString none = QStringLiteral("<none>");
    struct Case {
        std::vector<const char*> open;
        ORVANE::ProductType product;
        kerr_t top;
        // Expected result of each search. An empty name also means that the search must return
        // false, so found and not found need no column of their own.
        QString topName, active, bookmark, library;
    } cases[] = {
        // A console view only in the main layer: no top view, but active.
        {{"View_Overview"}, ORVANE::PRODUCT_RV8, ERR, "", "View_Overview", "View_Overview", "View_Overview"},
        {{"View_Overview", "View_ChView"}, ORVANE::PRODUCT_RV8, RES_NONE, "View_ChView", "View_ChView", "View_ChView",
         "View_ChView"},
        // The FX service page is the library view on the console products only.
        {{"View_Overview", "View_ServiceFx"}, ORVANE::PRODUCT_RV8, RES_NONE, "View_ServiceFx", "View_ServiceFx",
         "View_ServiceFx", "View_ServiceFx"},
        {{"View_Overview", "View_ServiceFx"}, ORVANE::PRODUCT_NONE, RES_NONE, "View_ServiceFx", "View_ServiceFx",
         "View_ServiceFx", "View_ServiceFx"},
        {{"View_Overview", "View_ServiceFx"}, ORVANE::PRODUCT_RV8S, RES_NONE, "View_ServiceFx", "View_ServiceFx",
         "View_ServiceFx", "View_ServiceFx"},
        {{"View_Overview", "View_ServiceFx"}, ORVANE::PRODUCT_ZO5, RES_NONE, "View_ServiceFx", "View_ServiceFx",
         "View_ServiceFx", "View_Overview"},
        {{"View_Overview", "View_ServiceEQ"}, ORVANE::PRODUCT_RV8, RES_NONE, "View_ServiceEQ", "View_ServiceEQ",
         "View_ServiceEQ", "View_Overview"},
        // A confirmation: no library view at all.
        {{"View_Overview", "View_Confirm"}, ORVANE::PRODUCT_RV8, RES_NONE, "View_Confirm", "View_Confirm",
         "View_Confirm", ""},
        // The plain splash covers every walk that lists its layer; the library
        // search passes over it (its first walk finds no console view).
        {{"View_Overview", "View_ChView", "View_Splash"}, ORVANE::PRODUCT_RV8, ERR, "", "", "", "View_ChView"},
    };
    for (const Case& c : cases) {
        // Each case starts from empty layers. An empty view name closes whatever the layer shows,
        // and the result is dropped because many of these layers have nothing open.
        for (const char* layer : {"LayerLogin", "LayerConfirmation", "LayerService", "LayerChView", "LayerMain"})
            (void)root.closeView(QLatin1String(layer), QString());
        for (const char* v : c.open) open(v);
        // Set after the views are open, so the product counts at the time of the lookup. In the
        // PRODUCT_ZO5 row the pages open while PRODUCT_RV8S is still set, yet the library view is
        // already View_Overview.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        const std::string label = std::string(c.open.back()) + " product " + std::to_string((int)c.product);
        // Starts non-empty so that the ERR rows also prove that the name is cleared.
        QString top = QStringLiteral("x");
        EXPECT_EQ(root.currentTopViewName(top), c.top) << label;
        EXPECT_EQ(top, c.topName) << label;
        QString active = none, bookmark = none, library = none;
        EXPECT_EQ(root.findActiveView(active), !c.active.isEmpty()) << label;
        EXPECT_EQ(active, c.active) << label;
        EXPECT_EQ(root.findCurrentBookmarkView(bookmark), !c.bookmark.isEmpty()) << label;
        EXPECT_EQ(bookmark, c.bookmark) << label;
        EXPECT_EQ(root.findCurrentLibraryView(library), !c.library.isEmpty()) << label;
        EXPECT_EQ(library, c.library) << label;
    }
}

TEST_F(RootLookupTest, TopViewListAppendsAndSkipsTheMainLayer) {
    open("View_Overview");
    QStringList names{"before"};
    // With only the main layer occupied the list call still answers RES_NONE and leaves the
    // caller's entry alone, whereas currentTopViewName answers ERR in the same state.
    EXPECT_EQ(root.currentTopViewNameList(names), RES_NONE);
    EXPECT_EQ(names, QStringList{"before"});
    open("View_ServiceEQ");
    open("View_ChView");
    EXPECT_EQ(root.currentTopViewNameList(names), RES_NONE);
    EXPECT_EQ(names, (QStringList{"before", "View_ServiceEQ", "View_ChView"}));
}

TEST_F(RootLookupTest, PopupsHideFromTheOpenedLayerDownward) {
    open("View_Overview");
    view(overview)->menu->show();
    view(overview)->edit->show();
    // LayerChView is known but shows nothing, and LayerNoSuch does not exist. Both are answered
    // with ERR, and the popup menu on the main layer stays up.
    EXPECT_EQ(root.hidePopupMenuOnLowerLayers(QStringLiteral("LayerChView")), ERR);
    EXPECT_EQ(root.hidePopupMenuOnLowerLayers(QStringLiteral("LayerNoSuch")), ERR);
    EXPECT_TRUE(view(overview)->menu->isVisible());
    open("View_ServiceEQ");  // the open hides what lies below
    EXPECT_FALSE(view(overview)->menu->isVisible());
    EXPECT_FALSE(view(overview)->edit->isVisible());
}

TEST_F(RootLookupTest, TheHomeViewHidesUnderAnUpperViewAndComesBackRefreshed) {
    open("View_Overview");
    EXPECT_EQ(root.lastHomeViewName(), "View_Overview");
    ASSERT_TRUE(view(overview)->isVisible());
    open("View_ServiceEQ");
    EXPECT_FALSE(view(overview)->isVisible());
    // Cleared once the upper view is open, so the refresh found below can only come from the
    // close.
    console.recorder().requests.clear();
    ASSERT_EQ(root.closeView(QStringLiteral("LayerService"), QString()), RES_NONE);
    EXPECT_TRUE(view(overview)->isVisible());
    rig::pumpPosted();
    EXPECT_TRUE(console.recorder().requests.contains("refresh:View_Overview"));

    // Another main page keeps the last home view and is not hidden.
    open("View_SelChInput");
    // The two names part here: mainLayerViewName follows the page now shown, while
    // lastHomeViewName still gives View_Overview. With a main page that is not the home view, the
    // temporary hide is refused with ERR.
    EXPECT_EQ(root.lastHomeViewName(), "View_Overview");
    EXPECT_EQ(root.mainLayerViewName(), "View_SelChInput");
    EXPECT_EQ(root.hideMainLayerViewTemporarily(), ERR);
}

TEST_F(RootLookupTest, EachOpenAndCloseTellsEveryViewOnce) {
    console.recorder().requests.clear();
    open("View_Overview");
    // The counts add up: one notice per open or close gives 1, 2 and 3. A second notice from any
    // single step would show as a jump of two.
    EXPECT_EQ(pageChanges(), 1);
    open("View_ChView");
    EXPECT_EQ(pageChanges(), 2);
    ASSERT_EQ(root.closeView(QStringLiteral("LayerChView"), QString()), RES_NONE);
    EXPECT_EQ(pageChanges(), 3);
    EXPECT_TRUE(root.isLEDTimerRunning());
    // An open refreshes the LEDs at once and drops the delayed refresh.
    open("View_ServiceEQ");
    EXPECT_FALSE(root.isLEDTimerRunning());
}

TEST_F(RootLookupTest, ClosingByNameClosesWhatTheLayerShowsWhenTheRequestRuns) {
    // An empty or unregistered name is refused at once, before any request is posted.
    EXPECT_EQ(root.closeViewByName(QString()), ERR);
    EXPECT_EQ(root.closeViewByName(QStringLiteral("View_NoSuch")), ERR);
    EXPECT_EQ(root.closeCurrentTopView(), RES_NONE) << "nothing above the main layer";
    open("View_Overview");
    open("View_ServiceEQ");
    console.recorder().requests.clear();
    // Not the view its layer shows: the layer closes its own view.
    EXPECT_EQ(root.closeViewByName(QStringLiteral("View_ServiceFx")), RES_NONE);
    // RES_NONE only means that the request was accepted. The layer still shows its view until the
    // posted events are pumped.
    EXPECT_EQ(root.viewLayer(QStringLiteral("LayerService")).viewName(), "View_ServiceEQ") << "posted";
    rig::pumpPosted();
    // The recorded request ends in an empty view name, so the layer closes whatever it shows when
    // the request runs. That is why naming View_ServiceFx takes View_ServiceEQ away.
    EXPECT_TRUE(console.recorder().requests.contains("close:LayerService/"));
    EXPECT_TRUE(root.viewLayer(QStringLiteral("LayerService")).viewName().isEmpty());
    EXPECT_EQ(root.closeOrvaneViewByName(QStringLiteral("View_ServiceFx")), ERR) << "no instance yet";

    open("View_ChView");
    // The top view is now View_ChView. Only its layer is emptied, and the home view on the main
    // layer remains.
    EXPECT_EQ(root.closeCurrentTopView(), RES_NONE);
    rig::pumpPosted();
    EXPECT_TRUE(root.viewLayer(QStringLiteral("LayerChView")).viewName().isEmpty());
    EXPECT_EQ(root.viewLayer(QStringLiteral("LayerMain")).viewName(), "View_Overview");
}
