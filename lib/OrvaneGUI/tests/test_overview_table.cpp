// The overview's row of channel bars: the bars built ahead for exactly the
// product's channels, the page layout, cells moved between table and
// storage on a bank change, stereo halves and a wrong bank kind.
#include <functional>

#include <QScreen>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/BarPicture.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "RigDraw.h"
#include "overview_fixture.h"

namespace overviewtest {

class OverviewTable : public OverviewTest {
protected:
    View_Overview* built() {
        if (overviewHolder->getViewInstance() < 0) return nullptr;
        return overview();
    }
    std::vector<Widget_ChBar*> barsOf(View_Overview& v) const { return v.chBars(); }
    // After the loop settles (or, without ticks, once it is idle: the frame
    // of a switch alone): the bars parked off the page stand quiet (the
    // others hear), and the window shows what a fresh paint draws, every
    // thumbnail read and drawn again.
    void expectAsAFreshPaint(View_Overview& v, const char* step, bool ticks = true) {
        SCOPED_TRACE(step);
        QWidget& window = console->window();
        ASSERT_NE(window.screen(), nullptr);
        const auto grab = [&] {
            return window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        if (ticks)
            settle();
        else
            (void)rig::runToIdle();
        for (QObject* o : v.table()->contentBase().children())
            if (auto* cell = qobject_cast<UIWidgets::PATableCell*>(o))
                EXPECT_EQ(cell->quiet(), v.isParked(cell) && cell->isVisible());
        QCoreApplication::sendPostedEvents();  // what is still to paint
        const QImage shown = grab();
        for (Widget_ChBar* bar : v.chBars())
            if (bar != nullptr) (void)bar->refreshThumbnailCache();
        window.repaint();
        const QImage fresh = grab();
        ASSERT_EQ(shown.size(), fresh.size());
        QRect stale;
        for (int y = 0; y < shown.height(); ++y)
            for (int x = 0; x < shown.width(); ++x)
                if (shown.pixel(x, y) != fresh.pixel(x, y)) stale |= QRect(x, y, 1, 1);
        EXPECT_TRUE(stale.isNull()) << "drawn unlike a fresh paint: " << stale.x() << "," << stale.y() << " "
                                    << stale.width() << "x" << stale.height();
    }
    // How often the overview's bars were drawn from their pictures.
    static unsigned int picturePaints(const View_Overview& v) {
        unsigned int n = 0;
        for (const Widget_ChBar* bar : v.findChildren<Widget_ChBar*>())
            if (bar->picture() != nullptr) n += bar->picture()->picturePaints();
        return n;
    }
};

TEST_F(OverviewTable, EveryChannelOfTheProductIsBuiltAheadOnceAndNothingElse) {
    View_Overview* v = built();
    ASSERT_NE(v, nullptr);
    // Built while the loop idles, once the first screen is up.
    (void)v->reconstructContent(false);
    EXPECT_TRUE(rig::pumpUntil([&] { return v->chBarCacheQueue().empty(); }, 5000));
    // Product 6: 16 inputs, 1 stereo-input pair, 2 effect-return pairs, 6
    // AUX, 2 effect buses, 2 matrices, 1 monitor pair, 1 stereo pair.
    std::vector<OrvaneChInfo> expected = inputs(0, 15);
    for (const OrvaneChInfo& c : {ch(C::CH_CAT_STIN, 0), ch(C::CH_CAT_FX_RTN, 0), ch(C::CH_CAT_FX_RTN, 2),
                                  ch(C::CH_CAT_FX_BUS, 0), ch(C::CH_CAT_FX_BUS, 1), ch(C::CH_CAT_MATRIX, 0),
                                  ch(C::CH_CAT_MATRIX, 1), ch(C::CH_CAT_MONITOR, 0), ch(C::CH_CAT_STEREO, 0)})
        expected.push_back(c);
    for (int i = 0; i < 6; ++i) expected.push_back(ch(C::CH_CAT_AUX, i));
    // The table took its strips' cells out of the storage at the first build.
    size_t inTable = 0;
    for (const OrvaneChInfo& c : expected) {
        bool shown = false;
        for (Widget_ChBar* b : v->chBars()) shown = shown || (b != nullptr && b->channel() == c);
        inTable += shown ? 1 : 0;
        EXPECT_TRUE(shown || v->hasStoredCell(c)) << c.toString(4);
    }
    EXPECT_EQ(v->storedCellCount() + inTable, expected.size());
    EXPECT_FALSE(v->hasStoredCell(ch(C::CH_CAT_MATRIX, 2)));
    for (const OrvaneChInfo& c : expected) EXPECT_TRUE(c.isValid()) << c.toString(4);
}

TEST_F(OverviewTable, APageHoldsEightBarsWithWideEdgesAndTheScrollBarBelow) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->chBars().size(), 16u);
    EXPECT_EQ(v->size(), QSize(800, 434));
    const int expectedX[] = {0, 109, 206, 303, 400, 497, 594, 691};
    for (int i = 0; i < 8; ++i) {
        Widget_ChBar* bar = v->chBars()[(size_t)i];
        ASSERT_NE(bar, nullptr);
        const QWidget* cell = bar->parentWidget();
        EXPECT_EQ(cell->mapTo(v, QPoint(0, 0)).x(), expectedX[i]) << i;
        EXPECT_EQ(cell->width(), i == 0 || i == 7 ? 109 : 97) << i;
        EXPECT_EQ(bar->leftMargin(), i == 0 ? 12u : 0u) << i;
        EXPECT_EQ(bar->rightMargin(), i == 7 ? 12u : 0u) << i;
        EXPECT_EQ(bar->roundedSide(), i == 0 ? 5u : i == 7 ? 10u : 0u) << i;
    }
    ASSERT_NE(v->scrollBar(), nullptr);
    EXPECT_EQ(v->scrollBar()->geometry(), QRect(0, 430, 800, 4));
    EXPECT_EQ(v->scrollBar()->buddy(), v->table());
    const QImage shot = rig::grabWidget(*v, rig::outputDir() + "/overview", "overview_home");
    EXPECT_EQ(shot.size(), QSize(800, 434));
}

TEST_F(OverviewTable, ABankOfTheSameCountMovesCellsAndAnotherCountReloads) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    const std::vector<Widget_ChBar*> before = v->chBars();
    const size_t stored = v->storedCellCount();
    v->faderBankChanged(FaderBank::FADERBANK_INPUT2);
    ASSERT_EQ(v->chBars().size(), 16u);
    std::set<Widget_ChBar*> a(before.begin(), before.end()), b(v->chBars().begin(), v->chBars().end());
    EXPECT_EQ(a, b);  // the channels' bars moved
    // Nothing was built, stored or taken out for a reordering.
    EXPECT_EQ(v->storedCellCount(), stored);
    EXPECT_EQ(v->chBars()[0], before[15]);
    EXPECT_EQ(v->chBars()[0]->channel(), ch(C::CH_CAT_INPUT, 15));
    EXPECT_EQ(v->chBars()[15]->channel(), ch(C::CH_CAT_INPUT, 0));
    EXPECT_EQ(v->faderBank(), FaderBank::FADERBANK_INPUT2);
    // A moved bar takes the edges of its new place on the page.
    EXPECT_EQ(v->chBars()[0]->leftMargin(), 12u);
    EXPECT_EQ(v->chBars()[15]->rightMargin(), 12u);
    EXPECT_EQ(v->chBars()[8]->leftMargin(), 12u);
    EXPECT_EQ(v->chBars()[8]->rightMargin(), 0u);
    EXPECT_EQ(v->chBars()[7]->roundedSide(), 10u);
    for (Widget_ChBar* bar : v->chBars()) EXPECT_TRUE(bar->isVisible());
    // Back again: the same bars in their first places.
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    EXPECT_EQ(v->chBars(), before);
    EXPECT_EQ(v->storedCellCount(), stored);

    v->faderBankChanged(FaderBank::FADERBANK_STIN);
    ASSERT_EQ(v->table()->cellCount(), 8u);
    ASSERT_EQ(v->chBars().size(), 8u);
    EXPECT_EQ(v->chBars()[6]->channel(), ch(C::CH_CAT_MATRIX, 0));
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(v->hasStoredCell(ch(C::CH_CAT_INPUT, i))) << i;
}

TEST_F(OverviewTable, ABankOfAnotherCountKeepsTheBarsOfTheChannelsItShares) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    const std::vector<Widget_ChBar*> before = v->chBars();
    const size_t stored = v->storedCellCount();
    // Inputs 1-8 again, input 6 moved to the front, one strip empty.
    custom->strips[0] = ch(C::CH_CAT_INPUT, 5);
    custom->strips[5] = ch(C::CH_CAT_NONE, -1);
    v->faderBankChanged(FaderBank::FADERBANK_CUSTOM);
    ASSERT_EQ(v->chBars().size(), 8u);
    EXPECT_EQ(v->chBars()[0], before[5]);
    for (int i = 1; i < 8; ++i)
        if (i != 5) EXPECT_EQ(v->chBars()[(size_t)i], before[(size_t)i]) << i;
    EXPECT_EQ(v->chBars()[5]->channel().getCategory(), (int)C::CH_CAT_NONE);
    // The 9 inputs no strip shows now went to the storage; the empty strip
    // needed a bar of its own.
    EXPECT_EQ(v->storedCellCount(), stored + 9);
    EXPECT_TRUE(v->hasStoredCell(ch(C::CH_CAT_INPUT, 0)));
    EXPECT_TRUE(v->hasStoredCell(ch(C::CH_CAT_INPUT, 15)));
    for (Widget_ChBar* b : v->chBars()) {
        EXPECT_EQ(b->parentWidget()->parentWidget(), &v->table()->contentBase());
        EXPECT_TRUE(b->isVisible());
    }
    EXPECT_EQ(v->table()->contentBase().width(), 800);

    // Two empty strips of one bank: each has a bar, both kept for the next.
    custom->strips[6] = ch(C::CH_CAT_NONE, -1);
    v->faderBankChanged(FaderBank::FADERBANK_CUSTOM);
    ASSERT_EQ(v->chBars().size(), 8u);
    EXPECT_NE(v->chBars()[5], v->chBars()[6]);
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    EXPECT_EQ(v->chBars().size(), 16u);
    EXPECT_EQ(v->storedCellCount(), stored + 2);
}

TEST_F(OverviewTable, AChannelMovedToAnEarlierStripLeavesTheLaterOneEmptyFirst) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    v->faderBankChanged(FaderBank::FADERBANK_CUSTOM);
    ASSERT_EQ(v->chBars().size(), 8u);
    Widget_ChBar* input5 = v->chBars()[5];
    custom->strips[2] = ch(C::CH_CAT_INPUT, 5);
    custom->strips[5] = ch(C::CH_CAT_INPUT, 6);
    custom->strips[6] = ch(C::CH_CAT_NONE, -1);
    v->faderBankChanged(FaderBank::FADERBANK_CUSTOM);
    ASSERT_EQ(v->chBars().size(), 8u);
    EXPECT_EQ(v->chBars()[2], input5);  // the same bar, moved
    EXPECT_EQ(v->chBars()[5]->channel(), ch(C::CH_CAT_INPUT, 6));
    EXPECT_EQ(v->chBars()[6]->channel().getCategory(), (int)C::CH_CAT_NONE);
    EXPECT_TRUE(v->hasStoredCell(ch(C::CH_CAT_INPUT, 2)));
    for (Widget_ChBar* b : v->chBars()) EXPECT_EQ(b->parentWidget()->parentWidget(), &v->table()->contentBase());
}

TEST_F(OverviewTable, AStripShowsTheSelectedHalfOfAStereoPairOnly) {
    struct Case {
        OrvaneChInfo a, b;
        bool pair;
    } pairs[] = {
        {ch(C::CH_CAT_STIN, 0), ch(C::CH_CAT_STIN, 1), true},      {ch(C::CH_CAT_FX_RTN, 3), ch(C::CH_CAT_FX_RTN, 2), true},
        {ch(C::CH_CAT_AUX_EXT, 0), ch(C::CH_CAT_AUX_EXT, 1), true}, {ch(C::CH_CAT_STEREO, 0), ch(C::CH_CAT_STEREO, 1), true},
        {ch(C::CH_CAT_MATRIX, 0), ch(C::CH_CAT_MATRIX, 1), false},  {ch(C::CH_CAT_MONITOR, 0), ch(C::CH_CAT_MONITOR, 1), false},
        {ch(C::CH_CAT_STIN, 0), ch(C::CH_CAT_STIN, 0), false},      {ch(C::CH_CAT_FX_RTN, 1), ch(C::CH_CAT_FX_RTN, 2), false},
    };
    for (const Case& c : pairs) EXPECT_EQ(View_Overview::isPairCh(c.a, c.b), c.pair) << c.a.toString(4) << c.b.toString(4);

    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    struct Shown {
        OrvaneChInfo selected, strip, shown;
    } cells[] = {
        {ch(C::CH_CAT_STIN, 1), ch(C::CH_CAT_STIN, 0), ch(C::CH_CAT_STIN, 1)},
        {ch(C::CH_CAT_STEREO, 0), ch(C::CH_CAT_STEREO, 1), ch(C::CH_CAT_STEREO, 0)},
        {ch(C::CH_CAT_MATRIX, 1), ch(C::CH_CAT_MATRIX, 0), ch(C::CH_CAT_MATRIX, 0)},
    };
    for (const Shown& c : cells) {
        select(c.selected);
        ASSERT_EQ(v->chInfo(), c.selected);
        custom->strips[0] = c.strip;
        v->faderBankChanged(FaderBank::FADERBANK_CUSTOM);
        UIWidgets::PATableCell* cell = v->createCell(v->table(), 0, &v->table()->contentBase());
        ASSERT_NE(cell, nullptr);
        ASSERT_NE(View_Overview::chBarFromTableCell(cell), nullptr);
        EXPECT_EQ(View_Overview::chBarFromTableCell(cell)->channel(), c.shown) << c.selected.toString(4);
        EXPECT_EQ(v->storeTableCellToStorage(cell), 0);
    }
}

// A bank switch moves, parks and takes out bars and repaints only what they
// change: the window must then show what a fresh paint draws, thumbnails
// read and drawn again, after switches between banks of the same and of
// other counts, a change heard while a bar was parked and one made while the
// overview was closed.
TEST_F(OverviewTable, EveryBankSwitchLeavesTheWindowAsAFreshPaintDrawsIt) {
    const struct {
        OrvaneChInfo channel;
        const char* name;
        int32_t level;
        unsigned on;
    } channels[] = {{ch(C::CH_CAT_INPUT, 0), "Kick", -500, 1u},      {ch(C::CH_CAT_INPUT, 1), "Snare", 0, 0u},
                    {ch(C::CH_CAT_INPUT, 6), "Tom", -3000, 1u},      {ch(C::CH_CAT_INPUT, 8), "OH L", -1200, 0u},
                    {ch(C::CH_CAT_INPUT, 9), "OH R", -6000, 1u},     {ch(C::CH_CAT_INPUT, 15), "Vox", 600, 0u},
                    {ch(C::CH_CAT_STIN, 0), "Piano", -900, 0u},      {ch(C::CH_CAT_AUX, 1), "Wedge", -2500, 1u},
                    {ch(C::CH_CAT_MATRIX, 0), "Delay", 0, 0u}};
    for (const auto& c : channels) {
        const std::string at = c.channel.toString(0);
        write((at + "/Label:0/Name:0").c_str(), KVariant(c.name, 64));
        write((at + "/Fader:0/Level:0").c_str(), KVariant(c.level));
        write((at + "/Fader:0/On:0").c_str(), KVariant(c.on));
    }
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    const auto check = [&](const char* step) { expectAsAFreshPaint(*v, step); };
    v->faderBankChanged(FaderBank::FADERBANK_INPUT2);
    check("inputs reversed");
    v->faderBankChanged(FaderBank::FADERBANK_STIN);
    check("eight other strips");
    // Heard by input 2's parked bar.
    write((ch(C::CH_CAT_INPUT, 1).toString(0) + "/Label:0/Name:0").c_str(), KVariant("Clap", 64));
    write((ch(C::CH_CAT_INPUT, 1).toString(0) + "/Fader:0/On:0").c_str(), KVariant(1u));
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    check("inputs again");
    custom->strips[0] = ch(C::CH_CAT_INPUT, 9);
    custom->strips[3] = ch(C::CH_CAT_NONE, -1);
    custom->strips[7] = ch(C::CH_CAT_AUX, 1);
    v->faderBankChanged(FaderBank::FADERBANK_CUSTOM);
    check("eight of the inputs, moved");
    v->faderBankChanged(FaderBank::FADERBANK_STIN);
    check("the other strips again");
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    settle();
    write((ch(C::CH_CAT_INPUT, 3).toString(0) + "/Label:0/Name:0").c_str(), KVariant("Ride", 64));
    write((ch(C::CH_CAT_INPUT, 3).toString(0) + "/Fader:0/On:0").c_str(), KVariant(1u));
    ASSERT_EQ(openOverview(), v);
    check("reopened");
    v->faderBankChanged(FaderBank::FADERBANK_INPUT2);
    check("inputs reversed, after a change while closed");
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    check("inputs in order");
    // Two switches between checks: the bars at the ends of the pages go to
    // the other ends and back, taking back the pictures they had there,
    // unless what they show changed in between (input 1's phase and name).
    v->faderBankChanged(FaderBank::FADERBANK_INPUT2);
    settle();
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    check("inputs reversed and back");
    v->faderBankChanged(FaderBank::FADERBANK_INPUT2);
    settle();
    write((ch(C::CH_CAT_INPUT, 0).toString(0) + "/Input:0/Phase:0").c_str(), KVariant(1u));
    write((ch(C::CH_CAT_INPUT, 0).toString(0) + "/Label:0/Name:0").c_str(), KVariant("Bass", 64));
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    check("inputs reversed and back, input 1 changed away");
}

// Taken back from the parking unchanged, a bar draws the picture it showed
// instead of painting its parts; one whose parts missed a report, the
// selected channel's (its plate blinks) and every bar once the images are
// registered again paint their parts. A meter level that moved while the
// bar stood parked is drawn as it is now either way.
TEST_F(OverviewTable, BarsTakenBackDrawTheirPicturesUnlessWhatTheyShowChanged) {
    select(ch(C::CH_CAT_INPUT, 0));
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    // The inputs' bars are parked and taken back once: each has its picture.
    v->faderBankChanged(FaderBank::FADERBANK_STIN);
    settle();
    v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
    expectAsAFreshPaint(*v, "first return");
    const struct {
        const char* step;
        std::function<void()> whileParked;
        unsigned int pictures;  // of the seven bars of the page but input 1's
    } cases[] = {
        {"nothing changed", [] {}, 7},
        {"a name heard by a parked bar",
         [&] { write((ch(C::CH_CAT_INPUT, 2).toString(0) + "/Label:0/Name:0").c_str(), KVariant("Clap", 64)); }, 6},
        {"a meter level moved",
         [] {
             ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
             for (unsigned int category = 0; category < ORVANE::OrvaneMeterPool::CATEGORY_NUM; ++category)
                 if (pool.getMeterInfo(category) != nullptr) (void)pool.setData(category, 3, (uint8_t)0x60, false);
         },
         7},
        {"the images registered again",
         [] { UIWidgets::StyleCollection::getInstance().forgetEmbeddedImages(); }, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        v->faderBankChanged(FaderBank::FADERBANK_STIN);
        settle();
        c.whileParked();
        const unsigned int before = picturePaints(*v);
        v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
        // The switch's frame alone, before any meter tick.
        expectAsAFreshPaint(*v, c.step, false);
        EXPECT_EQ(picturePaints(*v) - before, c.pictures);
        // A fresh paint took every picture again.
        v->faderBankChanged(FaderBank::FADERBANK_STIN);
        settle();
        v->faderBankChanged(FaderBank::FADERBANK_INPUT1);
        settle();
    }
}

TEST_F(OverviewTable, AWrongBankKindChangesNothingAndIsLogged) {
    View_Overview* v = openOverview();
    ASSERT_NE(v, nullptr);
    const std::vector<Widget_ChBar*> before = v->chBars();
    EXPECT_EQ(v->changeFaderBank(10), (kerr_t)0x80000000);
    v->faderBankChanged((FaderBank::KindOfFaderBank)12);
    EXPECT_EQ(v->chBars(), before);
    EXPECT_EQ(v->faderBank(), FaderBank::FADERBANK_INPUT1);
    EXPECT_EQ(log.count("*** fader bank changed (wrong value !!): 10"), 1);
    EXPECT_EQ(log.count("*** fader bank changed (wrong value !!): 12"), 1);
}

}  // namespace overviewtest
