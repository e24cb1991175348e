// Opening, closing, refreshing and notifying views by name in the console's
// courses and layers; the view base's hooks; popup and window.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "RigLog.h"

using namespace UIWidgets;

namespace {

// Opens, closes, refreshes and notifies scripted views through the console's GUI system, then
// reads the results from the layers, the view holders and the console's text log. Each test gets a
// fresh console and log capture, adds its own views by name and layer, and may script a hook's
// answer or a refusal before it acts. The log keeps the order of hooks and layer signals, so many
// checks compare it as a list, often after clearing what the set-up wrote. Posted work and
// deletions take effect only once the posted events are pumped.
class ViewTest : public ::testing::Test {
protected:
    void SetUp() override { (void)rig::app(); }
    // Declared before the console, so it is constructed first and destroyed last, and messages
    // from the console's whole life fall within the capture.
    rig::LogCapture logs;
    rig::RigConsole console;
    // Collects, in order and with repeats, the hooks logged for one view: "eventOpen:A" gives
    // "eventOpen". A layer signal such as "viewOpened:LayerMain/A" ends in "/A", not ":A", and is
    // left out.
    QStringList hooksOf(const QString& view) const {
        QStringList out;
        for (const QString& l : console.log)
            if (l.endsWith(":" + view)) out << l.section(':', 0, 0);
        return out;
    }
};

}  // namespace

// Two views share one layer, A made anew for each opening and B kept. The incoming view learns the
// name of the displaced one through its options, and the created counts show which instances were
// reused.
TEST_F(ViewTest, OpeningOverAShownViewClosesItAndNamesIt) {
    rig::HookHolder& a = console.addView("A", "LayerMain", false);
    rig::HookHolder& b = console.addView("B", "LayerMain", true);
    ASSERT_EQ(console.system().openView("A", {{"_Mode", 1}}), RES_NONE);
    EXPECT_EQ(console.layer("LayerMain").viewName(), "A");
    // The layer was empty, so the option is absent altogether, not present with an empty name.
    EXPECT_FALSE(a.view()->lastOptions.contains("_OldViewName"));
    EXPECT_EQ(a.view()->lastOptions.value("_Mode"), 1);

    ASSERT_EQ(console.system().openView("B", {}), RES_NONE);
    EXPECT_EQ(console.layer("LayerMain").viewName(), "B");
    EXPECT_EQ(b.view()->lastOptions.value("_OldViewName").toString(), "A");
    EXPECT_TRUE(console.log.contains("viewClosed:LayerMain/A"));
    // Both openings have been signalled by now, A's and B's.
    EXPECT_EQ(console.log.filter("viewOpened:").size(), 2);
    rig::pumpPosted();  // the non-keep instance is deleted after its close
    EXPECT_EQ(a.instance(), nullptr);

    // Reopening the shown view closes it and hands it its own name.
    ASSERT_EQ(console.system().openView("B", {}), RES_NONE);
    EXPECT_EQ(b.view()->lastOptions.value("_OldViewName").toString(), "B");
    EXPECT_EQ(b.created, 1) << "kept instance reused";
    // Opening A again displaces B, and needs a second instance because the first was deleted after
    // its close.
    ASSERT_EQ(console.system().openView("A", {}), RES_NONE);
    EXPECT_EQ(a.created, 2) << "a non-keep view is made anew";
    EXPECT_EQ(console.system().viewOnLayer("LayerMain"), &a);
}

// Checks what remains after each kind of refusal. The shown view is asked first whether it may
// close, and only then is the new one asked whether it may open, so the two refusals leave
// different states.
TEST_F(ViewTest, RefusalsLeaveTheStateAsItWas) {
    rig::HookHolder& a = console.addView("A", "LayerMain", true);
    rig::HookHolder& b = console.addView("B", "LayerMain", true);
    rig::HookHolder& c = console.addView("C", "LayerToolBar", true);
    ASSERT_EQ(console.system().openView("A", {}), RES_NONE);

    a.allowClose = false;
    // A refuses to close, so the request stops before anything has changed: A stays on its layer
    // and B is not even created.
    EXPECT_EQ(console.system().openView("B", {}), ERR);
    EXPECT_EQ(console.layer("LayerMain").viewName(), "A");
    // The window is not shown in this test, so isVisible() would be false in any case. isVisibleTo
    // asks whether the view would appear if the window did.
    EXPECT_TRUE(a.view()->isVisibleTo(&console.window()));
    EXPECT_EQ(b.created, 0);
    a.allowClose = true;

    b.allowOpen = false;
    // A has already agreed and closed when B refuses, so the layer ends up empty; A is not brought
    // back.
    EXPECT_EQ(console.system().openView("B", {}), ERR);
    EXPECT_TRUE(console.layer("LayerMain").viewName().isEmpty()) << "the displaced view stays closed";
    EXPECT_EQ(b.created, 0);

    EXPECT_EQ(console.system().openView("Unknown", {}), ERR);
    // With no name given, closing an empty layer counts as done and is not an error.
    EXPECT_EQ(console.system().closeView("LayerMain", QString()), RES_NONE) << "nothing shown";
    ASSERT_EQ(console.system().openView("C", {}), RES_NONE);
    // When a name is given it has to be the view shown on that layer. A mismatch is refused and C
    // stays open.
    EXPECT_EQ(console.system().closeView("LayerToolBar", "A"), ERR);
    EXPECT_EQ(console.layer("LayerToolBar").viewName(), "C");
    EXPECT_EQ(console.system().closeView("NoSuchLayer", QString()), ERR);
    EXPECT_EQ(console.system().closeView("LayerToolBar", "C"), RES_NONE);
    EXPECT_FALSE(c.view()->isVisibleTo(&console.window())) << "a kept view is only hidden";
}

// Fails the opening at two points, in the open hook and then in the refresh that follows it.
// Either way the layer must not be left naming a view that did not open.
TEST_F(ViewTest, AFailedOpenClearsTheLayerAndDropsTheInstance) {
    rig::HookHolder& a = console.addView("A", "LayerMain", false);
    a.answers.answer["eventOpen"] = ERR;
    EXPECT_EQ(console.system().openView("A", {}), ERR);
    EXPECT_TRUE(console.layer("LayerMain").viewName().isEmpty());
    // No events are pumped before this check, so the failed instance has to be gone as soon as
    // openView returns, unlike one that closes normally.
    EXPECT_EQ(a.instance(), nullptr);
    EXPECT_EQ(logs.breaksFrom("gui_View"), 1u);
    EXPECT_FALSE(console.log.contains("viewOpened:LayerMain/A"));

    // The first scripted answer has to go, or the second attempt would stop in the open hook again
    // and not reach the refresh.
    a.answers.answer.clear();
    a.answers.answer["eventRefresh"] = ERR;
    EXPECT_EQ(console.system().openView("A", {}), ERR);
    // One entry comes from each attempt. The filter matches parts of words, so an "eventOpened"
    // entry would raise the count as well.
    EXPECT_EQ(hooksOf("A").filter("eventOpen").size(), 2) << "the open hook ran before the refresh failed";
    EXPECT_TRUE(console.layer("LayerMain").viewName().isEmpty());
}

// A view with a size of its own is centred on its layer even when it is larger, and one without a
// size takes the layer's rectangle.
TEST_F(ViewTest, ViewGeometryIsCentredOnTheLayer) {
    rig::HookHolder& big = console.addView("Big", "LayerMain", true, QSize(800, 600));
    ASSERT_EQ(console.system().openView("Big", {}), RES_NONE);
    // Both corners are inclusive: rows -37 to 562 are 600 rows and columns 0 to 799 are 800. The
    // view keeps its size and sticks out above the window.
    EXPECT_EQ(big.view()->lastRect, QRect(QPoint(0, -37), QPoint(799, 562)));
    rig::HookHolder& fit = console.addView("Fit", "LayerSysMessage", true);
    ASSERT_EQ(console.system().openView("Fit", {}), RES_NONE);
    EXPECT_EQ(fit.view()->lastRect, QRect(0, 427, 800, 53));
}

// Tries an empty rectangle directly on the view and then through the system. The refusal has to
// come before the open hook, so that a view does not start work it cannot show.
TEST_F(ViewTest, ZeroSizedViewFailsWithoutRunningAHook) {
    rig::HookHolder& flat = console.addView("Flat", "LayerMain", true, QSize(0, 100));
    ASSERT_EQ(flat.view(), nullptr);
    // A QRect made from two corners counts both, so its width is 9 - 10 + 1 = 0 while its height
    // is 11.
    const QRect zeroWide(QPoint(10, 10), QPoint(9, 20));
    // The view does not exist until its holder is asked for it, and the direct call below needs
    // it.
    ASSERT_EQ(flat.getViewInstance(), RES_NONE);
    EXPECT_EQ(flat.view()->openView(zeroWide, {}), ERR_FATAL);
    EXPECT_TRUE(hooksOf("Flat").isEmpty());
    EXPECT_EQ(console.system().openView("Flat", {}), ERR);
    // The system asks canOpen before it hands over the rectangle, so that entry appears here
    // although the direct call logged nothing.
    EXPECT_EQ(hooksOf("Flat"), QStringList({"canOpen"}));
}

// The name has three meanings here: null reaches every shown view, an empty but non-null string is
// an unknown name and fails, and a registered view that is not shown succeeds without running its
// hook.
TEST_F(ViewTest, RefreshByNullNameReachesEveryShownView) {
    console.addView("A", "LayerMain", true);
    console.addView("T", "LayerToolBar", true);
    console.addView("Hidden", "LayerService", true);
    ASSERT_EQ(console.system().openView("A", {}), RES_NONE);
    ASSERT_EQ(console.system().openView("T", {}), RES_NONE);
    console.log.clear();
    EXPECT_EQ(console.system().refreshView(QString()), RES_NONE);
    EXPECT_EQ(console.log, QStringList({"eventRefresh:A", "eventRefresh:T"}));
    EXPECT_EQ(console.system().refreshView(QString("")), ERR);
    EXPECT_EQ(console.system().refreshView("Hidden"), RES_NONE);
    // Still the two entries of the first refresh: neither the unknown name nor the hidden view
    // added one.
    EXPECT_EQ(console.log.size(), 2);

    // The send forms: direct runs at once, posted runs from the event loop.
    EXPECT_EQ(console.system().sendRefreshViewEvent("T", false), RES_NONE);
    EXPECT_EQ(console.log.size(), 3);
    // The posted request returns success as soon as it is queued. The log stays at 3 until the
    // events are pumped and then grows by one for each of the two shown views, to 5.
    EXPECT_EQ(console.system().sendRefreshViewEvent(QString(), true), RES_NONE);
    EXPECT_EQ(console.log.size(), 3);
    rig::pumpPosted();
    EXPECT_EQ(console.log.size(), 5);
    // The recorder lists requests, not hooks, so the posted one to all views counts once, written
    // as <null>.
    EXPECT_EQ(console.recorder().requests, QStringList({"refresh:T", "refresh:<null>"}));
}

// Empty strings act as wildcards here, unlike the empty name in a refresh. An empty layer and view
// reach all shown views, and a layer alone reaches the view on it.
TEST_F(ViewTest, NotificationsReachTheNamedOrEveryShownView) {
    console.addView("A", "LayerMain", true);
    console.addView("T", "LayerToolBar", true);
    ASSERT_EQ(console.system().openView("A", {}), RES_NONE);
    ASSERT_EQ(console.system().openView("T", {}), RES_NONE);
    console.log.clear();
    EXPECT_EQ(console.system().notification({{"_NotificationType", "_Recalled"}}, "", ""), RES_NONE);
    EXPECT_EQ(console.log, QStringList({"eventNotification:A", "eventNotification:T"}));
    console.log.clear();
    EXPECT_EQ(console.system().notification({}, "LayerToolBar", ""), RES_NONE);
    EXPECT_EQ(console.log, QStringList({"eventNotification:T"}));
    // A is shown, but on another layer. Both given names have to match, so this is an error.
    EXPECT_EQ(console.system().notification({}, "LayerToolBar", "A"), ERR);
    EXPECT_EQ(console.system().notification({}, "LayerService", ""), ERR) << "shows nothing";
}

// A hook that answers pending splits the step in two: openView and closeView return success at
// once, and the closing half of the work waits until opened() or closed() is called on the view.
TEST_F(ViewTest, PendingHooksCompleteThroughTheSlots) {
    rig::HookHolder& anim = console.addView("Anim", "LayerMain", true);
    anim.answers.answer["eventOpen"] = RES_PENDING;
    anim.answers.answer["eventClose"] = RES_PENDING;
    // The window has to be shown, because isVisible() is true only when all parents are visible
    // too.
    console.window().show();
    ASSERT_EQ(console.system().openView("Anim", {}), RES_NONE);
    // The refresh does not wait for the pending open, but eventOpened is still missing from the
    // list.
    EXPECT_EQ(hooksOf("Anim"), QStringList({"canOpen", "eventOpen", "eventRefresh"}));
    EXPECT_TRUE(anim.view()->isVisible());
    EXPECT_EQ(anim.view()->opened(), RES_NONE);
    EXPECT_EQ(hooksOf("Anim").last(), "eventOpened");

    // The layer forgets the view at once, while the widget stays on screen until closed() hides it
    // and runs eventClosed.
    ASSERT_EQ(console.system().closeView("LayerMain", ""), RES_NONE);
    EXPECT_TRUE(console.layer("LayerMain").viewName().isEmpty()) << "the layer is free at once";
    EXPECT_TRUE(anim.view()->isVisible()) << "until the animation ends";
    EXPECT_EQ(hooksOf("Anim").last(), "eventClose");
    EXPECT_EQ(anim.view()->closed(), RES_NONE);
    EXPECT_FALSE(anim.view()->isVisible());
    EXPECT_EQ(hooksOf("Anim").last(), "eventClosed");
}

// The top hex digit of the code is the target and the next one the course: 0x1508... would be
// target 1 of course 5. The test goes through the targets for a missing course and then for course
// 1.
TEST_F(ViewTest, PanelEventsRouteByTargetAndCourse) {
    // Course 5 does not exist: the GUI system's own handler still runs for
    // target 0; targets 1 and 2 find no course and go unhandled.
    EXPECT_TRUE(console.sendButton(0x05040000u, HUIButtonEvent::ButtonPress));
    // The code is logged in hex without its leading zero, so 0x05040000 appears as 5040000.
    EXPECT_EQ(console.log.last(), "panelButtonPress:5040000");
    (void)console.sendButton(0x15040000u, HUIButtonEvent::ButtonPress);
    (void)console.sendEncoder(0x25080000u, 1);
    EXPECT_EQ(console.log.size(), 1) << "no handler saw targets 1 and 2";

    // Target 1: the views of the course from the top layer down.
    rig::HookHolder& main = console.addView("M", "LayerMain", true);
    rig::HookHolder& top = console.addView("L", "LayerLogin", true);
    // Focus is set further down, and a widget that is not on screen cannot take it.
    console.window().show();
    ASSERT_EQ(console.system().openView("M", {}), RES_NONE);
    ASSERT_EQ(console.system().openView("L", {}), RES_NONE);
    QStringList offered;
    // The connections are made after the openings because h->view() has no widget to offer before
    // that. Each handler notes its view's name, and only M consumes the event.
    for (rig::HookHolder* h : {&main, &top})
        QObject::connect(h->view(), &PAWidget::delegatePanelEncoderEvent,
                         [&offered, h](PAWidget*, HUIEncoderEvent&, bool& consumed) {
                             offered << h->viewInfo().viewName();
                             consumed = h->viewInfo().viewName() == "M";
                         });
    EXPECT_TRUE(console.sendEncoder(0x11080000u, 1));
    // L lies on the higher layer and is asked first. It leaves the event unconsumed, so the event
    // goes on to M, which ends the search.
    EXPECT_EQ(offered, QStringList({"L", "M"}));
    // Target 2 goes to the course's focus widget.
    main.view()->setFocusPolicy(Qt::StrongFocus);
    main.view()->setFocus();
    offered.clear();
    // L is still on top but is not offered this event, which shows that target 2 goes by focus and
    // not by layer order.
    EXPECT_TRUE(console.sendEncoder(0x21080000u, 1));
    EXPECT_EQ(offered, QStringList({"M"}));
    // Touch-panel events are swallowed.
    HUITouchPanelEvent touch(0, {});
    EXPECT_TRUE(QCoreApplication::sendEvent(&console.system(), &touch));
}

// Lookups that fail return a null object or an error, and never end in a missing reference. The
// addresses are compared to make sure that the very course or layer is returned and not a copy.
TEST_F(ViewTest, RegistrationAndLookups) {
    EXPECT_TRUE(console.system().viewCourse(2).isNull());
    EXPECT_EQ(&console.system().viewCourse(1), &console.mainCourse());
    EXPECT_EQ(&console.system().viewCourse("EditorCourse"), &console.editorCourse());
    // The course is already registered, so adding it again is refused.
    EXPECT_EQ(console.system().addCourse(console.mainCourse()), ERR);
    EXPECT_EQ(&console.system().layerToCourse("LayerLogin"), &console.mainCourse());
    EXPECT_TRUE(console.system().viewLayer("LayerNoSuch").isNull());
    rig::HookHolder& first = console.addView("A", "LayerMain", true);
    rig::HookHolder& second = console.addView("A", "LayerToolBar", true);
    // Unlike a course, a view name can be registered twice: the later holder replaces the earlier
    // one, and the name now leads to the later holder's layer.
    EXPECT_EQ(console.system().viewHolder("A"), &second);
    EXPECT_NE(console.system().viewHolder("A"), &first);
    EXPECT_EQ(&console.system().viewToLayer("A"), &console.layer("LayerToolBar"));
    EXPECT_EQ(console.system().addViewHolder(nullptr), ERR);
    // The odd starting value is never dereferenced. It is there to show that a failed call sets
    // the pointer to null and does not leave it as it was.
    UIComponents::IUIComponent* component = reinterpret_cast<UIComponents::IUIComponent*>(1);
    EXPECT_EQ(console.system().getComponent(component, "x"), ERR);
    EXPECT_EQ(component, nullptr);
    EXPECT_FALSE(console.system().getCondition("x", nullptr).isValid());
    EXPECT_EQ(console.system().runProgress(), ERR);
}

// Posting still reports success after finalize, because it only queues the request. The request is
// dropped when it is delivered, so the layer stays empty.
TEST_F(ViewTest, AfterFinalizePostedRequestsDoNothing) {
    console.addView("A", "LayerMain", true);
    ASSERT_EQ(console.system().finalize(), RES_NONE);
    EXPECT_EQ(console.system().sendOpenViewEvent("A", {}, true), RES_NONE);
    rig::pumpPosted();
    EXPECT_TRUE(console.layer("LayerMain").viewName().isEmpty());
}

// Builds a chain in which C names P as its parent and G names C, with a view on each. Closing P
// has to close the whole chain from the deepest layer up.
TEST_F(ViewTest, ChildLayersCloseFirst) {
    ViewLayer parent, child, grandchild;
    ASSERT_EQ(parent.initialize("P", "", 0, 0, 100, 100), RES_NONE);
    ASSERT_EQ(child.initialize("C", "P", 0, 0, 50, 50), RES_NONE);
    ASSERT_EQ(grandchild.initialize("G", "C", 0, 0, 20, 20), RES_NONE);
    // The layers are added with the parent first, so each parent name is already known to the
    // course when its child arrives.
    ASSERT_EQ(console.editorCourse().addLayer(parent), RES_NONE);
    ASSERT_EQ(console.editorCourse().addLayer(child), RES_NONE);
    ASSERT_EQ(console.editorCourse().addLayer(grandchild), RES_NONE);
    console.addView("VP", "P", true);
    console.addView("VC", "C", true);
    console.addView("VG", "G", true);
    for (const char* v : {"VP", "VC", "VG"}) ASSERT_EQ(console.system().openView(v, {}), RES_NONE);
    // Drops the entries of the three openings, so the list below holds nothing but what the one
    // close caused.
    console.log.clear();
    ASSERT_EQ(console.system().closeView("P", ""), RES_NONE);
    EXPECT_EQ(console.log.filter("viewClosed"),
              QStringList({"viewClosed:G/VG", "viewClosed:C/VC", "viewClosed:P/VP"}));
}

TEST_F(ViewTest, ViewsFindTheirGUISystemThroughTheWindow) {
    rig::HookHolder& a = console.addView("A", "LayerMain", true);
    ASSERT_EQ(console.system().openView("A", {}), RES_NONE);
    // The cast matters when a class has several bases: the address of its IGUISystem part may
    // differ from that of the whole object.
    EXPECT_EQ(&a.view()->getGUISystem(), static_cast<IGUISystem*>(&console.system()));
    EXPECT_EQ(a.view()->modelDataCollection(), &console.scripted) << "collections inherited from the window";
    ViewInfo info("L", "Loose");
    // With no parent there is no window to ask, so the view falls back to the shared null system
    // and a caller still gets a usable reference.
    View loose(info, nullptr);
    EXPECT_EQ(&loose.getGUISystem(), static_cast<IGUISystem*>(&NullGUISystem::getInstance()));
    EXPECT_EQ(logs.breaksFrom("gui_View"), 1u);
}

// The popup covers its view, darkens what lies beneath and cancels itself on a press. The view is
// white so that the shade can be worked out from the grey it leaves.
TEST_F(ViewTest, LocalPopupShadesAndCancelsOnAPress) {
    rig::HookHolder& a = console.addView("A", "LayerMain", true, QSize(), QColor("#ffffff"));
    console.window().show();
    ASSERT_EQ(console.system().openView("A", {}), RES_NONE);
    LocalPopup popup(*a.view(), true);
    popup.show();
    // The rectangle starts at 0, 0 because it is relative to the view, and it covers the view's
    // full 800 x 434.
    EXPECT_EQ(popup.geometry(), QRect(0, 0, 800, 434));
    EXPECT_FALSE(popup.opaquePaint());
    const QImage image = rig::grabWidget(*a.view(), rig::outputDir(), "local_popup_shade");
    // White under black at 192 / 255: 255 * 63 / 255 = 63.
    const QColor shaded = image.pixelColor(400, 200);
    EXPECT_NEAR(shaded.red(), 63, 1);
    // Equal red and blue mean that the shade is neutral and only darkens.
    EXPECT_EQ(shaded.red(), shaded.blue());

    int canceled = 0;
    QObject::connect(&popup, &LocalPopup::canceled, [&] { ++canceled; });
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // The event is sent straight to the popup and handled before this returns, so the count and
    // the visibility can be checked at once.
    QCoreApplication::sendEvent(&popup, &press);
    EXPECT_EQ(canceled, 1);
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(ViewTest, QuitQuestionAnsweredCancelKeepsTheWindow) {
    console.window().show();
    QString asked;
    // close() blocks while the question is open, so the answer has to be queued beforehand. The
    // timer fires inside the message box's own event loop, finds the visible box and clicks
    // Cancel.
    QTimer::singleShot(0, [&] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(w);
            if (!box || !box->isVisible()) continue;
            asked = box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::Cancel)->click();
        }
    });
    // False means that the close was refused. Had no box appeared, the text below would still be
    // empty and the test would fail there.
    EXPECT_FALSE(console.window().close());
    EXPECT_EQ(asked, "GUISystem|Quit this program?");
    EXPECT_TRUE(console.window().isVisible());
}

// Fills one layer after another with its own colour and takes a picture after each, so a layer is
// checked while it is the topmost one open.
TEST_F(ViewTest, WindowPictureShowsTheElevenLayers) {
    console.window().show();
    QList<QColor> colours;
    // Hues run from 0 to 320 in steps of 32, below the full circle of 360, so no two layers share
    // a colour.
    for (int i = 0; i < 11; ++i) colours << QColor::fromHsv(i * 32, 255, 255);
    int i = 0;
    for (const rig::LayerSpec& s : rig::kConsoleLayers) {
        const QByteArray view = QByteArray("Fill") + s.name;
        console.addView(view.constData(), s.name, true, QSize(), colours[i++]);
    }
    // Bottom to top, so that each layer's picture is the top one where it shows.
    const QImage before = rig::grabWidget(console.mainWidget(), rig::outputDir(), "console_layers_empty");
    i = 0;
    // The order of the list matters: a layer opened after one that lies above it would be partly
    // covered, and the check of its whole rectangle would fail.
    for (const rig::LayerSpec& s : rig::kConsoleLayers) {
        ASSERT_EQ(console.system().openView(QString("Fill") + s.name, {}), RES_NONE);
        const QImage image = rig::grabWidget(console.mainWidget(), rig::outputDir(),
                                             QString("console_layers_%1_%2").arg(i).arg(s.name));
        const QRect r(s.x, s.y, s.width, s.height);
        EXPECT_TRUE(rig::allPixels(image, r, colours[i])) << s.name;
        // The pixel just past the lower edge must have another colour, so the view does not spill
        // over. Layers that end at row 479 or column 799 have no pixel beyond and are skipped.
        if (r.bottom() < 479) EXPECT_NE(image.pixelColor(r.left(), r.bottom() + 1), colours[i]) << s.name;
        if (r.right() < 799) EXPECT_NE(image.pixelColor(r.right() + 1, r.top()), colours[i]) << s.name;
        ++i;
    }
    (void)before;
}
