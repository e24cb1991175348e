// The console view base and the sliding entry-screen base inside the rig's
// console course.
#include <gtest/gtest.h>

#include <memory>

#include <QElapsedTimer>
#include <QTest>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneView.h"
#include "OrvaneGUI/View_AbstractIncoming.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "RigLog.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

using namespace UIWidgets;
using ORVANE::OrvaneView;
using ORVANE::View_AbstractIncoming;

namespace {

// A console screen with two pull-down menus, one nested in a panel.
class NestedMenusView : public OrvaneView {
public:
    // The object name is taken from the view's name, and getBookmarkTitle() is later expected to
    // return it.
    NestedMenusView(ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        setObjectName(info.viewName());
        top = new ORVANE::Widget_PopupMenu(*this);
        PAWidget* panel = new PAWidget(this);
        nested = new ORVANE::Widget_PopupMenu(*this);
        // Moved below the panel after construction, the menu is no longer a direct child of the
        // view. Code that hid direct children alone would miss it.
        nested->setParent(panel);
    }
    ORVANE::Widget_PopupMenu* top;
    ORVANE::Widget_PopupMenu* nested;
};

// Records what the base class answers to each event and where the view stands at that moment, so
// that a test can read the course of a slide afterwards. The four event methods call the base and
// pass its answer on, so the console sees the same answers as without the recording.
class Entry : public View_AbstractIncoming {
public:
    Entry(ViewInfo& info, QWidget* parent) : View_AbstractIncoming(info, parent) {}
    kerr_t eventOpen(const QRect& rect, const ViewOptions& options) override {
        openAnswers.push_back(View_AbstractIncoming::eventOpen(rect, options));
        return openAnswers.back();
    }
    kerr_t eventClose() override {
        closeAnswers.push_back(View_AbstractIncoming::eventClose());
        return closeAnswers.back();
    }
    // The position is noted before the base hook runs, so it is the one at which the slide ended.
    kerr_t eventOpened() override {
        openedAt.push_back(pos());
        return View_AbstractIncoming::eventOpened();
    }
    kerr_t eventClosed() override {
        closedAt.push_back(pos());
        return View_AbstractIncoming::eventClosed();
    }
    // The base is not called here. The test needs the number of calls and nothing else.
    kerr_t onDone() override {
        ++dones;
        return RES_NONE;
    }
    kerr_t onCancel() override {
        ++cancels;
        return RES_NONE;
    }
    // One element is added for each call, so the sizes also tell how often an event came.
    std::vector<kerr_t> openAnswers, closeAnswers;
    std::vector<QPoint> openedAt, closedAt;
    int dones = 0, cancels = 0;
};

// Gives each test its own console and view holders, with helpers that open a view, count the
// requests to close the context menu and click a widget.
class ViewsTest : public ::testing::Test {
protected:
    void SetUp() override { (void)rig::app(); }

    template <class V>
    V* open(DefaultViewHolder<V>& holder) {
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a function that returns a
        // value. A failed open therefore still returns, and the callers check the pointer for
        // nullptr.
        EXPECT_EQ(console.system().openView(holder.viewInfo().viewName(), {}), RES_NONE);
        return static_cast<V*>(holder.instance());
    }
    // Counts all such requests since the console was made. The record is not emptied between
    // steps, so a test has to expect running totals.
    int contextMenuCloses() {
        return console.recorder().requests.filter("close:LayerContextMenu/").size();
    }
    static void click(QWidget& w) {
        QTest::mouseClick(&w, Qt::LeftButton, Qt::NoModifier, QPoint(w.width() / 2, w.height() / 2));
    }

    // Holders outlive the console that uses them.
    DefaultViewHolder<NestedMenusView> menuHolder{nullptr, "LayerMain", "View_SelChComp", true};
    DefaultViewHolder<Entry> entryHolder{nullptr, "LayerIncoming", "View_TestEntry", true};
    // Declared before the console, so it is constructed first and destroyed last of the two.
    rig::LogCapture logs;
    rig::RigConsole console;
};

}  // namespace

// Opening and closing a view each ask for the context menu layer to be closed, and do so through a
// posted event. The count therefore changes once posted events have been run, not when the call
// returns.
TEST_F(ViewsTest, OpeningAndClosingACloseTheContextMenu) {
    ASSERT_EQ(console.system().addViewHolder(menuHolder), RES_NONE);
    NestedMenusView* view = open(menuHolder);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(console.layer("LayerMain").viewName(), "View_SelChComp") << "opens without a menu layer";
    EXPECT_EQ(contextMenuCloses(), 0) << "posted, not sent";
    rig::pumpPosted();
    EXPECT_EQ(contextMenuCloses(), 1);
    // The view pointer is still used after this, so closing must leave the holder's instance
    // alive.
    ASSERT_EQ(console.system().closeView("LayerMain", "View_SelChComp"), RES_NONE);
    rig::pumpPosted();
    // Two in total: one from the opening and one from the closing.
    EXPECT_EQ(contextMenuCloses(), 2);

    // Its other answers without a console GUI root.
    EXPECT_EQ(view->getModuleType(), 7u);
    QString title;
    EXPECT_EQ(view->getBookmarkTitle(title), RES_NONE);
    EXPECT_EQ(title, "View_SelChComp");
    // The title follows the current object name and is not a copy from when the view was made.
    view->setObjectName("Renamed Screen");
    EXPECT_EQ(view->getBookmarkTitle(title), RES_NONE);
    EXPECT_EQ(title, "Renamed Screen");
    QMap<QString, QVariant> options;
    EXPECT_EQ(view->getBookmarkOptions(options), RES_NONE);
    EXPECT_TRUE(options.isEmpty());
    EXPECT_TRUE(view->isBookmarkable());
    EXPECT_TRUE(view->isClosable());
    EXPECT_FALSE(view->hasContextMenu());
    EXPECT_EQ(view->getContextMenu().count(), 0u);
    EXPECT_EQ(view->refreshContextMenu(), ERR);
    EXPECT_FALSE(view->isCurrentFocusedView());
    EXPECT_EQ(view->getApplicationFocusWidget(), nullptr);
}

// Two notification types hide the view's pull-down menus, however deep they are nested. Other
// types, and a notification without one, leave them shown.
TEST_F(ViewsTest, RecallAndProjectChangeHidePullDownMenus) {
    ASSERT_EQ(console.system().addViewHolder(menuHolder), RES_NONE);
    NestedMenusView* view = open(menuHolder);
    ASSERT_NE(view, nullptr);
    // An invalid QVariant means that the option is left out altogether. "_recalled" checks that
    // the match is case-sensitive.
    struct Case {
        QVariant type;
        bool hidden;
    } cases[] = {{QVariant("_PageChanged"), false}, {QVariant(), false}, {QVariant("_recalled"), false},
                 {QVariant("_Recalled"), true},     {QVariant("_ProjectChanged"), true}};
    for (const Case& c : cases) {
        // The round before may have hidden the menus, so both are shown again. Otherwise a case
        // that expects them shown would fail for the wrong reason.
        view->top->show();
        view->nested->show();
        ViewOptions options;
        if (c.type.isValid()) options["_NotificationType"] = c.type;
        EXPECT_EQ(view->notification(options), RES_NONE);
        // isHidden() reports the widget's own hidden flag. isVisible() would also depend on
        // whether the parents are on screen.
        EXPECT_EQ(view->top->isHidden(), c.hidden) << c.type.toString().toStdString();
        EXPECT_EQ(view->nested->isHidden(), c.hidden) << c.type.toString().toStdString();
    }
}

// A view that is not the focus view must refuse both focus requests and leave the application's
// focus where it was.
TEST_F(ViewsTest, FocusRequestsOutsideTheFocusViewMoveNothing) {
    ASSERT_EQ(console.system().addViewHolder(menuHolder), RES_NONE);
    NestedMenusView* view = open(menuHolder);
    ASSERT_NE(view, nullptr);
    PASlider2* slider = new PASlider2(view, 0);
    slider->setGeometry(5, 40, 20, 100);
    // The slider can take focus, so the refusal comes from the view and not from the widget.
    slider->setFocusPolicy(Qt::ClickFocus);
    slider->show();
    // This may be nullptr when nothing has the focus. The comparison below holds for that case
    // too.
    QWidget* before = QApplication::focusWidget();
    EXPECT_EQ(view->setDefaultFocus(), ERR);
    EXPECT_EQ(view->updateFocus(*slider), ERR);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_FALSE(slider->hasFocus());
}

// Follows one complete slide up and down. The event answers RES_PENDING while the view is moving,
// and the opened or closed hook runs when it has arrived.
TEST_F(ViewsTest, AnEntryScreenSlidesUpThenRunsItsOpenedHook) {
    ASSERT_EQ(console.system().addViewHolder(entryHolder), RES_NONE);
    QElapsedTimer clock;
    // Started before the open so that the whole slide falls within the measured time.
    clock.start();
    Entry* view = open(entryHolder);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->objectName(), "View_AbstractIncoming");
    EXPECT_EQ(view->size(), QSize(800, 434)) << "the layer's size";
    ASSERT_EQ(view->openAnswers.size(), 1u);
    EXPECT_EQ(view->openAnswers[0], RES_PENDING);
    // The view starts below the screen: its resting place is y = 46, and 46 plus its height of 434
    // is 480.
    EXPECT_EQ(view->pos(), QPoint(0, 480));
    EXPECT_FALSE(view->isHidden());
    EXPECT_TRUE(view->openedAt.empty());
    // Runs events until the hook has been called, with 5000 ms as the limit for a slow machine.
    ASSERT_TRUE(rig::pumpUntil([&] { return !view->openedAt.empty(); }, 5000));
    EXPECT_GE(clock.elapsed(), 190) << "a slide of 200 ms";
    EXPECT_EQ(view->openedAt[0], QPoint(0, 46));
    EXPECT_FALSE(view->isBookmarkable());

    // Up already: the open completes at once.
    EXPECT_EQ(view->eventOpen(QRect(0, 46, 800, 434), {}), RES_NONE);

    // Closing slides it down and then closes it.
    ASSERT_EQ(console.system().closeView("LayerIncoming", "View_TestEntry"), RES_NONE);
    // The console's call returned RES_NONE although the view's own answer is pending, so the
    // return value of closeView() does not mean that the view has gone.
    ASSERT_EQ(view->closeAnswers.size(), 1u);
    EXPECT_EQ(view->closeAnswers[0], RES_PENDING);
    ASSERT_TRUE(rig::pumpUntil([&] { return !view->closedAt.empty(); }, 5000));
    EXPECT_EQ(view->closedAt[0], QPoint(0, 480));
    EXPECT_TRUE(view->isHidden());
    // Still one: neither the direct eventOpen() call, which completed at once, nor the closing ran
    // the opened hook again.
    EXPECT_EQ(view->openedAt.size(), 1u);
}

// A close during the opening slide turns the running animation round instead of starting another.
TEST_F(ViewsTest, ACloseMidwayReversesTheSlide) {
    ASSERT_EQ(console.system().addViewHolder(entryHolder), RES_NONE);
    Entry* view = open(entryHolder);
    ASSERT_NE(view, nullptr);
    ASSERT_EQ(view->slideAnimation().state(), QAbstractAnimation::Running);
    // Half way, put there: a wait for real time to bring it there could find
    // it at its end on a slow machine. Nothing runs before the close.
    view->slideAnimation().setCurrentTime(100);
    const int y = view->pos().y();
    // The position is checked to lie strictly between the ends, not at an exact middle, so the
    // test does not depend on the curve of the movement.
    EXPECT_LT(y, 480);
    EXPECT_GT(y, 46);
    ASSERT_EQ(console.system().closeView("LayerIncoming", "View_TestEntry"), RES_NONE);
    EXPECT_EQ(view->closeAnswers.back(), RES_PENDING);
    // The direction shows that the same animation is used, now running back from where it was.
    EXPECT_EQ(view->slideAnimation().direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(view->slideAnimation().state(), QAbstractAnimation::Running);
    ASSERT_TRUE(rig::pumpUntil([&] { return !view->closedAt.empty(); }, 5000));
    EXPECT_EQ(view->closedAt[0], QPoint(0, 480));
    EXPECT_TRUE(view->openedAt.empty()) << "the reversed open never completes";

    // A close of a view that is down closes at once.
    EXPECT_EQ(view->eventClose(), RES_NONE);
}

// After OK has been accepted, the header buttons ignore clicks for a while, so a double click
// cannot finish the entry twice or cancel it after it is done.
TEST_F(ViewsTest, OKBlocksTheHeaderButtonsForASecond) {
    ASSERT_EQ(console.system().addViewHolder(entryHolder), RES_NONE);
    Entry* view = open(entryHolder);
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return !view->openedAt.empty(); }, 5000));
    PAButton* ok = view->okButton();
    PAButton* cancel = view->cancelButton();
    PAButton* close = view->closeButton();
    ASSERT_TRUE(ok && cancel && close);

    // Four clicks with no events pumped in between by the test; the first one alone may count.
    click(*ok);
    click(*ok);
    click(*cancel);
    click(*close);
    EXPECT_EQ(view->dones, 1);
    EXPECT_EQ(view->cancels, 0);
    EXPECT_FALSE(ok->clickable());
    EXPECT_FALSE(close->clickable());
    // Waits for the buttons to come back, with a limit of 5000 ms. The length of the block itself
    // is not checked.
    ASSERT_TRUE(rig::pumpUntil([&] { return ok->clickable(); }, 5000));
    EXPECT_TRUE(cancel->clickable());
    EXPECT_TRUE(close->clickable());
    // Cancel goes first because it does not block the others. With OK first, the click on Cancel
    // would be lost.
    click(*cancel);
    click(*ok);
    EXPECT_EQ(view->cancels, 1);
    EXPECT_EQ(view->dones, 2);
}

// Checks which buttons each header type shows, when the type is applied, and how the title label
// is hidden.
TEST_F(ViewsTest, HeaderButtonsAndTitle) {
    ASSERT_EQ(console.system().addViewHolder(entryHolder), RES_NONE);
    Entry* view = open(entryHolder);
    ASSERT_NE(view, nullptr);
    // The last row uses a number outside the enum, which is expected to look like the type with
    // Cancel alone.
    struct Case {
        int type;
        bool cancel, ok, close;
    } cases[] = {{View_AbstractIncoming::HEADER_BUTTON_CANCEL_OK, true, true, false},
                 {View_AbstractIncoming::HEADER_BUTTON_CLOSE, false, false, true},
                 {View_AbstractIncoming::HEADER_BUTTON_CANCEL, true, false, false},
                 {7, true, false, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(view->setHeaderButtonType((View_AbstractIncoming::HeaderButtonType)c.type), RES_NONE);
        EXPECT_EQ(view->cancelButton()->isHidden(), !c.cancel) << c.type;
        EXPECT_EQ(view->okButton()->isHidden(), !c.ok) << c.type;
        EXPECT_EQ(view->closeButton()->isHidden(), !c.close) << c.type;
    }
    // The type is applied again on every refresh.
    ASSERT_EQ(view->setHeaderButtonType(View_AbstractIncoming::HEADER_BUTTON_CLOSE), RES_NONE);
    // Showing the button by hand puts the header out of step with its type, which makes it visible
    // whether a later call applies the type again.
    view->okButton()->show();
    EXPECT_EQ(view->setHeaderButtonType(View_AbstractIncoming::HEADER_BUTTON_CLOSE), RES_NONE);
    EXPECT_FALSE(view->okButton()->isHidden()) << "the same type again does nothing";
    // A refresh applies the stored type even though it has not changed, and so hides the button
    // again.
    ASSERT_EQ(console.system().refreshView("View_TestEntry"), RES_NONE);
    EXPECT_TRUE(view->okButton()->isHidden());

    PALabel* title = view->findChild<PALabel*>("TitleLabel");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->title(), "Untitled");
    EXPECT_EQ(view->setTitle("Scene Title"), RES_NONE);
    EXPECT_EQ(title->title(), "Scene Title");
    EXPECT_FALSE(title->isHidden());
    // A null title hides the label. Setting a text later changes the text but leaves the label
    // hidden.
    EXPECT_EQ(view->setTitle(QString()), RES_NONE);
    EXPECT_TRUE(title->isHidden());
    EXPECT_EQ(view->setTitle("Again"), RES_NONE);
    EXPECT_EQ(title->title(), "Again");
    EXPECT_TRUE(title->isHidden()) << "a later title does not show it again";
}

// Compares areas of the drawn screen with flat colours. The rectangles keep clear of the title
// text, whose pixels depend on the font.
TEST_F(ViewsTest, TheEntryScreenLooksAsLaidOut) {
    // The placeholders must be registered before the view is opened, so that its images are found
    // as single colours when it is drawn.
    ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
    ASSERT_EQ(console.system().addViewHolder(entryHolder), RES_NONE);
    Entry* view = open(entryHolder);
    ASSERT_NE(view, nullptr);
    // The picture is taken after the slide has ended, when the view is at rest.
    ASSERT_TRUE(rig::pumpUntil([&] { return !view->openedAt.empty(); }, 5000));
    const QImage image = rig::grabWidget(*view, rig::outputDir(), "incoming_view");
    ASSERT_EQ(image.size(), QSize(800, 434));
    const QColor black(Qt::black);
    // The title bar (0, 12, 800, 38) left and right of the title text and
    // between the buttons.
    EXPECT_TRUE(rig::allPixels(image, QRect(0, 12, 11, 38), black));
    // The bar's pieces meet the buttons: Cancel ends at 11 + 80 = 91, and 460 + 249 = 709 is where
    // OK begins. The gap from 341 to 460 is left out for the title text.
    EXPECT_TRUE(rig::allPixels(image, QRect(91, 12, 250, 38), black));
    EXPECT_TRUE(rig::allPixels(image, QRect(460, 12, 249, 38), black));
    EXPECT_TRUE(rig::allPixels(image, QRect(789, 12, 11, 38), black));
    // Cancel at (11, 11) and OK at (709, 11), 80 x 54 each, over the bar.
    const QColor cancel = rig::placeholderColour(":/Setting/Background/stt_btn_cancel");
    const QColor ok = rig::placeholderColour(":/Setting/Background/stt_btn_ok");
    // The buttons are 54 high and reach from y = 11 to 65, beyond the bar on both sides, so they
    // must be drawn on top of it.
    EXPECT_TRUE(rig::allPixels(image, QRect(11, 11, 80, 54), cancel));
    EXPECT_TRUE(rig::allPixels(image, QRect(709, 11, 80, 54), ok));
    // The service background around them.
    const QColor background = rig::placeholderColour(":/Service/svc_bg");
    EXPECT_TRUE(rig::allPixels(image, QRect(0, 0, 800, 11), background));
    // Reaches the lower edge of the view: 66 + 368 = 434.
    EXPECT_TRUE(rig::allPixels(image, QRect(0, 66, 800, 368), background));
    // The strip between the buttons, from the bar's lower edge at 12 + 38 = 50 down to 66, and
    // from 91 to 91 + 618 = 709.
    EXPECT_TRUE(rig::allPixels(image, QRect(91, 50, 618, 16), background));
}
