// The navigation strip beside the selected-channel screens: its slide, the
// bar it builds for each screen and channel, its scroll rules and the
// overview's memory.
#include "selch_fixture.h"

#include <QImage>
#include <QPointer>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"

namespace selchtest {
namespace {

class SelChNavigationStrip : public SelChTest {
protected:
    // Runs the event loop until the slide stops. The limit of 3000 ms is far above the 400 ms the
    // slide lasts, so a slow machine does not fail here.
    void waitSlide(RecordingNavigation& nav) {
        EXPECT_TRUE(rig::pumpUntil([&] { return nav.slideAnimation().state() == QAbstractAnimation::Stopped; }, 3000));
    }
    // The EQ page beside the strip, with options.
    RecordingNavigation* openPage(const OrvaneChInfo& channel, const UIWidgets::ViewOptions& options) {
        // The channel and the module are set before the page opens, so the strip builds its bar
        // for both at once. The slide is waited out, so callers find the strip at rest.
        select(channel);
        write(kModule, KVariant(3u));
        if (root->openView(QStringLiteral("View_SelChEQ"), options) < 0) return nullptr;
        rig::pumpPosted();
        RecordingNavigation* nav = strip();
        if (nav != nullptr) waitSlide(*nav);
        return nav;
    }
};

TEST_F(SelChNavigationStrip, SlidesInOnceAndAClosingDuringTheSlideReversesIt) {
    ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 0)), nullptr);
    RecordingNavigation* nav = strip();
    ASSERT_NE(nav, nullptr);
    // The start lies one strip width, 104 pixels, left of the screen edge, at the height where the
    // strip comes to rest.
    EXPECT_EQ(nav->slideStartPoint(), QPoint(-104, 46));
    EXPECT_EQ(nav->slideAnimation().endValue().toPoint(), QPoint(0, 46));
    EXPECT_EQ(nav->slideAnimation().duration(), 400);
    EXPECT_EQ(nav->pos(), QPoint(0, 46));
    EXPECT_EQ(nav->size(), QSize(104, 434));
    EXPECT_EQ(nav->openedCount, 1);
    // Open again while it stands open: nothing moves.
    EXPECT_EQ(nav->eventOpen(QRect(0, 46, 104, 434), UIWidgets::ViewOptions()), UIWidgets::RES_NONE);
    EXPECT_EQ(nav->slideAnimation().state(), QAbstractAnimation::Stopped);

    (void)root->closeView(QStringLiteral("LayerNavigation"), QString());
    // The close only starts the slide out, so the position is checked after it has finished.
    waitSlide(*nav);
    EXPECT_EQ(nav->pos(), QPoint(-104, 46));
    UIWidgets::ViewOptions type;
    // Opened by itself, without a page beside it, the strip is told through this option which form
    // to take. The enum travels in the variant as its own type.
    type[QStringLiteral("ViewType")] = QVariant::fromValue(View_SelChNavigation::SELCH_VIEW);
    ASSERT_GE(root->openView(QStringLiteral("View_SelChNavigation"), type), 0);
    // No events run between the open and this check, so the slide cannot have ended yet.
    ASSERT_EQ(nav->slideAnimation().state(), QAbstractAnimation::Running);
    // Part way, put there: a wait for real time to bring it there could
    // find it at its end on a slow machine. Nothing runs before the close.
    nav->slideAnimation().setCurrentTime(120);
    const int x = nav->pos().x();
    EXPECT_GT(x, -104);
    EXPECT_LT(x, 0);
    (void)root->closeView(QStringLiteral("LayerNavigation"), QString());
    // The running animation is turned round, not replaced by a new one, so the strip goes back
    // from where it stands without a jump.
    EXPECT_EQ(nav->slideAnimation().direction(), QAbstractAnimation::Backward);
    EXPECT_EQ(nav->slideAnimation().state(), QAbstractAnimation::Running);
    waitSlide(*nav);
    EXPECT_EQ(nav->pos(), QPoint(-104, 46));
    EXPECT_EQ(nav->openedCount, 1);  // the interrupted slide never finished opening
}

// The strip is marked opaque, so the container's repaints leave the
// background under it out: its own paint must then cover every pixel of its
// rectangle, beside either kind of channel and part way through its slide.
// Painted over two grounds, an uncovered pixel shows either ground.
TEST_F(SelChNavigationStrip, ItsPaintCoversItsWholeRectangle) {
    // Draws the widget over magenta and over green and counts the pixels that differ. Leaving
    // DrawWindowBackground out of the flags matters: with it, render would fill the ground itself
    // and hide a gap. A pixel painted with a half transparent colour differs as well and is
    // counted.
    const auto uncovered = [](QWidget& w) {
        QImage a(w.size(), QImage::Format_RGB32), b(w.size(), QImage::Format_RGB32);
        a.fill(QColor(255, 0, 255));
        b.fill(QColor(0, 255, 0));
        w.render(&a, QPoint(), QRegion(), QWidget::DrawChildren);
        w.render(&b, QPoint(), QRegion(), QWidget::DrawChildren);
        int count = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) count += a.pixel(x, y) != b.pixel(x, y) ? 1 : 0;
        return count;
    };
    ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 0)), nullptr);
    RecordingNavigation* nav = strip();
    ASSERT_NE(nav, nullptr);
    EXPECT_TRUE(nav->testAttribute(Qt::WA_OpaquePaintEvent));
    EXPECT_EQ(uncovered(*nav), 0) << "beside input 1";
    // A channel of another kind brings a bar with other contents, so the cover has to hold for it
    // too.
    select(ch(C::CH_CAT_AUX, 0));
    settle();
    EXPECT_EQ(uncovered(*nav), 0) << "beside AUX 1";
    (void)root->closeView(QStringLiteral("LayerNavigation"), QString());
    waitSlide(*nav);
    UIWidgets::ViewOptions type;
    type[QStringLiteral("ViewType")] = QVariant::fromValue(View_SelChNavigation::SELCH_VIEW);
    ASSERT_GE(root->openView(QStringLiteral("View_SelChNavigation"), type), 0);
    // The condition stays true once the slide has passed 120 ms, so a slow machine that skips over
    // that moment still goes on.
    ASSERT_TRUE(rig::pumpUntil([&] { return nav->slideAnimation().currentTime() >= 120; }, 3000));
    EXPECT_EQ(uncovered(*nav), 0) << "sliding in";
    waitSlide(*nav);
}

TEST_F(SelChNavigationStrip, BesideTheContainerTheBarIsTheSelectedChannelFormAndLeavesNoScroll) {
    ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 3)), nullptr);
    RecordingNavigation* nav = strip();
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->chBar(), nullptr);
    EXPECT_EQ(nav->viewType(), View_SelChNavigation::SELCH_VIEW);
    EXPECT_EQ(nav->chBar()->barType(), ORVANE::Widget_ChBar::BAR_SELCH);
    EXPECT_EQ(nav->chBar()->pos(), QPoint(7, 0));
    EXPECT_TRUE(nav->chBar()->isSelected());
    EXPECT_NE(nav->meterTimerId(), 0);
    // The strip leaves the channel in the overview's view memory. Beside the container it must not
    // leave a scroll offset, since one stored here would be mistaken for a position in a page's
    // bar.
    const QMap<QString, QVariant>& memory = overviewHolder->viewInfo().viewMemory();
    EXPECT_EQ(memory.value(QStringLiteral("_ChInfo")).toUInt(), ch(C::CH_CAT_INPUT, 3).toData());
    EXPECT_FALSE(memory.contains(QStringLiteral("_ChBarScroll")));
}

TEST_F(SelChNavigationStrip, BesideAPageItTakesTheWishedOffsetAndKeepsItForChannelsOfOneKind) {
    UIWidgets::ViewOptions options;
    // The wished offset arrives with the page's options and is applied once the bar exists.
    options[QStringLiteral("_ScrollVertical")] = 120;
    RecordingNavigation* nav = openPage(ch(C::CH_CAT_INPUT, 0), options);
    ASSERT_NE(nav, nullptr);
    ASSERT_NE(nav->chBar(), nullptr);
    EXPECT_EQ(nav->viewType(), View_SelChNavigation::MODULE_PAGE);
    EXPECT_EQ(nav->chBar()->barType(), ORVANE::Widget_ChBar::BAR_NAVIGATION);
    // This is a precondition: if the selected thumbnail were out of view at 120, the strip would
    // have a reason to scroll elsewhere and the checks below would prove nothing.
    ASSERT_EQ(nav->chBar()->calcSelctedModuleOffsetValue(), View_SelChNavigation::kNoOffset)
        << "the EQ thumbnail is in view at 120";
    EXPECT_EQ(nav->chBar()->offsetValue(), 120);
    // Once applied, the wish is used up, so it cannot be applied again to a later bar.
    EXPECT_EQ(nav->pendingOffset(), View_SelChNavigation::kNoOffset);
    EXPECT_EQ(overviewHolder->viewInfo().viewMemory().value(QStringLiteral("_ChBarScroll")).toInt(), 120);

    // Another input keeps the position; a frozen remote bank keeps the bar.
    select(ch(C::CH_CAT_INPUT, 1));
    ASSERT_NE(nav->chBar(), nullptr);
    EXPECT_EQ(nav->chBar()->channel(), ch(C::CH_CAT_INPUT, 1));
    EXPECT_EQ(nav->chBar()->offsetValue(), 120);
    write("/ConsoleSetup/FaderBank:0/SelectedBank:0", KVariant(6u));
    ORVANE::Widget_ChBar* bar = nav->chBar();
    select(ch(C::CH_CAT_INPUT, 2));
    // The pointer alone would not prove the freeze, because a bar is also kept when it moves to
    // another channel of its kind. The channel, still input id 1 after id 2 was selected, does.
    EXPECT_EQ(nav->chBar(), bar);
    EXPECT_EQ(nav->chBar()->channel(), ch(C::CH_CAT_INPUT, 1));
}

TEST_F(SelChNavigationStrip, AnotherChannelOfOneKindKeepsTheBarWidgetsAndShowsItsValues) {
    // Input 1 and input 2 stand apart in what the thumbnails read: the
    // fader's on switch (by the plate's own address) and the EQ's on switch
    // (by the selected channel's placeholder).
    write("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(0u));
    // The two inputs hold opposite values, so a widget still reading the old channel shows 0 where
    // 1 is expected.
    write("/Mixing/InputChannel:1/Fader:0/On:0", KVariant(1u));
    write("/Mixing/InputChannel:0/PEQ:0/On:0", KVariant(0u));
    write("/Mixing/InputChannel:1/PEQ:0/On:0", KVariant(1u));
    // The strip has a different bar beside the container than beside a page, so the same steps run
    // for both. The main layer is closed in between, so the second pass does not start from the
    // container's bar.
    for (const bool besideContainer : {true, false}) {
        SCOPED_TRACE(besideContainer ? "beside the container" : "beside a page");
        RecordingNavigation* nav = nullptr;
        if (besideContainer) {
            ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 0)), nullptr);
            nav = strip();
        } else {
            (void)root->closeView(QStringLiteral("LayerMain"), QString());
            settle();
            nav = openPage(ch(C::CH_CAT_INPUT, 0), UIWidgets::ViewOptions());
        }
        ASSERT_NE(nav, nullptr);
        ORVANE::Widget_ChBar* bar = nav->chBar();
        ASSERT_NE(bar, nullptr);
        ASSERT_NE(bar->namePlate(), nullptr);
        ASSERT_EQ(bar->channel(), ch(C::CH_CAT_INPUT, 0));
        const QList<ORVANE::Widget_AbstractModuleThumb*> thumbs = bar->thumbnails();
        ORVANE::Widget_ChNamePlate* plate = bar->namePlate();
        // Guards, not addresses: a new widget may take a deleted one's address.
        QList<QPointer<QObject>> kept{bar, plate};
        for (ORVANE::Widget_AbstractModuleThumb* t : thumbs) kept << QPointer<QObject>(t);
        // Fixes the starting value, so the 1 read after the change must come from the new channel.
        EXPECT_EQ(plate->modelValue(0u).toUInt32(), 0u);

        select(ch(C::CH_CAT_INPUT, 1));
        settle();
        // The guards are checked before anything uses the plain pointers, which would dangle if
        // the bar had been rebuilt.
        for (const QPointer<QObject>& w : kept) ASSERT_FALSE(w.isNull()) << "a widget of the bar was deleted";
        ASSERT_EQ(nav->chBar(), bar);
        EXPECT_EQ(bar->thumbnails(), thumbs);
        EXPECT_EQ(bar->namePlate(), plate);
        EXPECT_EQ(bar->channel(), ch(C::CH_CAT_INPUT, 1));
        EXPECT_TRUE(bar->isVisible());
        EXPECT_EQ(plate->modelValue(0u).toUInt32(), 1u);
        int eqs = 0;
        for (ORVANE::Widget_AbstractModuleThumb* t : thumbs) {
            // Tags from this one upward are left out of the check, as they are not held to
            // following the channel.
            if (t->tag() < ORVANE::MODULE_SPACER_62)
                EXPECT_EQ(t->chInfo(), ch(C::CH_CAT_INPUT, 1)) << t->objectName().toStdString();
            if (t->tag() != ORVANE::MODULE_EQ) continue;
            ++eqs;
            EXPECT_EQ(t->modelValue(2u).toUInt32(), 1u) << "the EQ thumbnail reads input 2";
        }
        // Proves that the loop really met an EQ thumbnail beside a page. The container's form of
        // the bar has none, so its count must be 0.
        EXPECT_EQ(eqs, besideContainer ? 0 : 1);
    }
}

TEST_F(SelChNavigationStrip, ABarKeptFromAnotherKindComesBackPointedAtTheNewChannel) {
    write("/Mixing/InputChannel:0/Fader:0/On:0", KVariant(0u));
    write("/Mixing/InputChannel:1/Fader:0/On:0", KVariant(1u));
    ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 0)), nullptr);
    RecordingNavigation* nav = strip();
    ASSERT_NE(nav, nullptr);
    // Guarded pointers tell a hidden bar from a deleted one: they become null when the bar is
    // destroyed.
    const QPointer<ORVANE::Widget_ChBar> inputBar(nav->chBar());
    ASSERT_FALSE(inputBar.isNull());
    select(ch(C::CH_CAT_AUX, 0));
    settle();
    const QPointer<ORVANE::Widget_ChBar> auxBar(nav->chBar());
    ASSERT_FALSE(inputBar.isNull()) << "the input bar is kept";
    EXPECT_NE(auxBar.data(), inputBar.data());
    EXPECT_FALSE(inputBar->isVisible());
    // Changing to another kind hides the old bar and puts it among the kept ones.
    EXPECT_TRUE(nav->keptChBars().contains(inputBar.data()));

    // Input id 1 is chosen, not id 0 for which the bar was built, so reusing it without pointing
    // it at the new channel would show the old fader's 0.
    select(ch(C::CH_CAT_INPUT, 1));
    settle();
    ASSERT_EQ(nav->chBar(), inputBar.data());
    EXPECT_TRUE(inputBar->isVisible());
    EXPECT_FALSE(auxBar->isVisible());
    EXPECT_EQ(inputBar->channel(), ch(C::CH_CAT_INPUT, 1));
    ASSERT_NE(inputBar->namePlate(), nullptr);
    EXPECT_EQ(inputBar->namePlate()->modelValue(0u).toUInt32(), 1u) << "the plate reads input 2's fader";
    for (ORVANE::Widget_AbstractModuleThumb* t : inputBar->thumbnails())
        if (t->tag() < ORVANE::MODULE_SPACER_62) EXPECT_EQ(t->chInfo(), ch(C::CH_CAT_INPUT, 1)) << t->objectName().toStdString();
    // A page instead of the container: bars of the other form are not kept.
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    // The page needs the navigation form, so both container bars, the current one and the kept
    // one, must be destroyed and the kept list left empty.
    ASSERT_NE(openPage(ch(C::CH_CAT_INPUT, 0), UIWidgets::ViewOptions()), nullptr);
    EXPECT_TRUE(inputBar.isNull());
    EXPECT_TRUE(auxBar.isNull());
    EXPECT_TRUE(nav->keptChBars().isEmpty());
}

TEST_F(SelChNavigationStrip, UnderTheChannelViewTheBarIgnoresTheChannel) {
    ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, 0)), nullptr);
    ASSERT_NE(strip(), nullptr);
    // The channel view opens in a layer of its own above the container, so the strip and its bar
    // stay alive underneath.
    ASSERT_GE(root->openView(QStringLiteral("View_ChView"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    ORVANE::Widget_ChBar* bar = strip()->chBar();
    select(ch(C::CH_CAT_AUX, 0));
    EXPECT_EQ(strip()->chBar(), bar);
    // The same pointer and the old channel together show that the bar was neither rebuilt nor
    // moved to the AUX.
    EXPECT_EQ(strip()->chBar()->channel(), ch(C::CH_CAT_INPUT, 0));
    (void)root->closeView(QStringLiteral("LayerChView"), QString());
    settle();
    // The next selection after the close reaches the bar again, and since it is an AUX, the bar is
    // one of another kind.
    select(ch(C::CH_CAT_AUX, 1));
    EXPECT_EQ(strip()->chBar()->channel(), ch(C::CH_CAT_AUX, 1));
}

TEST_F(SelChNavigationStrip, ThumbnailsThatFitTheStripLockTheScroll) {
    // The two heights stand on either side of the limit: content 423 pixels high still fits and
    // locks the scroll, one pixel more frees it.
    const struct {
        int height;
        bool locked;
    } cases[] = {{423, true}, {424, false}};
    int id = 0;
    for (const auto& c : cases) {
        // The height is static and is set before the step that builds a bar, as a bar that already
        // exists would keep its old height.
        RecordingNavigation::barHeight = c.height;
        if (strip() == nullptr) {
            ASSERT_NE(openSelCh(ch(C::CH_CAT_INPUT, id)), nullptr);
        } else {
            // Another category builds a new bar.
            select(ch(id % 2 == 0 ? C::CH_CAT_INPUT : C::CH_CAT_AUX, 0));
        }
        // The first pass opens the container with input 0. The second finds the strip in place
        // with id 1, which is odd, and so selects an AUX.
        ++id;
        ASSERT_NE(strip(), nullptr);
        ASSERT_NE(strip()->chBar(), nullptr);
        EXPECT_EQ(strip()->chBar()->contentHeight(), c.height);
        EXPECT_EQ(strip()->chBar()->scrollArea().offsetLocked, c.locked) << c.height;
    }
}

}  // namespace
}  // namespace selchtest
