// The compressor page: its layout, what a channel without a compressor
// shows, the key-in source and its pull-down, the knee keys, the meters of
// mono and stereo-linked channels, the threshold mark, the one-knob key with
// its confirmation and refusal, and the menu.
#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "page_paint_check.h"
#include "selch_sends_fixture.h"

namespace {

using namespace selchsendstest;
using ORVANE::Widget_Meter;
using ORVANE::Widget_PopupMenu;

// Returns the first match at any depth, or null. Passing the container instead of the page narrows
// the search to the controls inside it.
UIWidgets::PAWidget* byTag(QWidget* page, unsigned tag) {
    for (UIWidgets::PAWidget* w : page->findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// Tag 0 is not taken as enough to identify the key, so its position is matched too, among the
// page's direct children only. Moving the key away from (6, 8) makes this return null.
UIWidgets::PAButton* compOnKey(View_SelChComp* p) {
    for (UIWidgets::PAButton* b : p->findChildren<UIWidgets::PAButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->tag() == 0 && b->geometry().topLeft() == QPoint(6, 8)) return b;
    return nullptr;
}

// Pins the geometry of the page for input 0, including the relation between the curve and the
// container beside it.
TEST_F(SelChPages, CompLayoutAsDrawn) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x(), 104) << "right of the navigation strip";
    EXPECT_EQ(p->size(), QSize(696, 434));
    ASSERT_NE(compOnKey(p), nullptr);
    EXPECT_EQ(compOnKey(p)->size(), QSize(126, 52));
    EXPECT_EQ(byTag(p, View_SelChComp::TAG_THRESHOLD_SLIDER)->pos(), QPoint(108, 140));
    ASSERT_NE(p->container(), nullptr);
    EXPECT_EQ(p->container()->geometry(), QRect(338, 100, 255, 280));
    ASSERT_NE(p->curve(), nullptr);
    // Given by two corners, both inclusive: 157 to 344 is 188 pixels wide and 157 to 338 is 182
    // high.
    EXPECT_EQ(p->curve()->geometry(), QRect(QPoint(157, 157), QPoint(344, 338)));
    EXPECT_EQ(p->curve()->type(), ORVANE::Widget_CompCurve::type_compressor);
    // The page's own graph (its 180-pixel mesh), wholly left of the Ratio panel.
    EXPECT_EQ(p->curve()->viewType(), ORVANE::Widget_AbstractCurve::VIEWTYPE_PAGE);
    // graphRect is relative to the curve, so the curve's x is added before comparing with the
    // container's left edge at 338.
    EXPECT_LE(p->curve()->x() + (int)p->curve()->graphRect().right(), p->container()->x());
    QString title;
    EXPECT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("DYN 2"));
    const QImage shot = rig::grabWidget(*p, rig::outputDir() + "/selch_comp", "input");
    EXPECT_EQ(shot.size(), QSize(696, 434));
    // Searched from the container, so these controls must live inside it and not merely somewhere
    // on the page.
    for (unsigned tag : {22u, 24u, 26u, 28u})
        EXPECT_NE(byTag(p->container(), tag), nullptr) << "container child " << tag;
}

// Goes from a channel with a compressor to one without, twice, and then checks that the pull-down
// is left out of the hiding.
TEST_F(SelChPages, CompHidesEverythingButThePopupWithoutACompressor) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(shownIn(p->container(), p));
    // Uses isHidden, which Qt reports for the widget's own state and not its parent's. Hiding the
    // container alone would therefore not satisfy this; each control outside the pull-down has to
    // be hidden itself.
    auto anyShown = [&] {
        for (UIWidgets::PAWidget* w : p->findChildren<UIWidgets::PAWidget*>()) {
            if (p->popupMenu() != nullptr && (w == p->popupMenu() || p->popupMenu()->isAncestorOf(w))) continue;
            if (!w->isHidden()) return true;
        }
        return false;
    };
    // An FX bus has no compressor (bit 7 clear); the invalid identity none.
    const struct {
        const char* what;
        unsigned packed;
    } kCases[] = {{"FX bus", ch(C::CH_CAT_FX_BUS, 0).toData()}, {"invalid", 0x44000000u}};
    for (const auto& c : kCases) {
        // Back to a channel that shows the page before each case; otherwise the hiding left by the
        // previous case would let the next one pass.
        select(ch(C::CH_CAT_INPUT, 0));
        (void)root->openView(QStringLiteral("View_SelChComp"), UIWidgets::ViewOptions());
        settle();
        ASSERT_TRUE(rig::pumpUntil([&] { return p->isVisible(); }, 3000));
        // The packed value is written straight to the selection parameter, which lets the invalid
        // identity take the same route as a real channel.
        write(kSelected, KVariant(c.packed));
        EXPECT_FALSE(anyShown()) << c.what;
    }
    // The pull-down keeps its own state.
    (void)p->popupMenu()->show(false);
    ASSERT_FALSE(p->popupMenu()->isHidden());
    EXPECT_EQ(p->showHideAllWidget(false), 0);
    EXPECT_FALSE(p->popupMenu()->isHidden());
    EXPECT_TRUE(p->container()->isHidden());
}

// Checks the key's title against the parameter text, then the pull-down's placement, and last what
// picking a row writes.
TEST_F(SelChPages, CompKeyInSourceShowsAndWritesItsText) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // The match is exact and case-sensitive. Anything but "SELF POST EQ", lower case or an unknown
    // word included, is shown as the pre-EQ source.
    const struct {
        const char* value;
        const char* shown;
    } kCases[] = {{"SELF POST EQ", "Self Post EQ"}, {"self post eq", "Self Pre EQ"}, {"SELF PRE EQ", "Self Pre EQ"},
                  {"OTHER", "Self Pre EQ"}};
    for (const auto& c : kCases) {
        set("/Comp:0/KeyIn:0/SourceSelect:0", text(c.value));
        EXPECT_EQ(p->keyInButton()->title(), QString::fromLatin1(c.shown)) << c.value;
    }
    Widget_PopupMenu* popup = p->popupMenu();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->titles(), QStringList({"Self Pre EQ", "Self Post EQ"}));
    const QRect key = p->keyInButton()->geometry();
    // right() is the last pixel inside the key, so the 200-pixel frame is centred on the key by
    // starting 100 to the left. It begins on the key's bottom row, as bottom() is inclusive too.
    const int centre = (key.left() + key.right()) / 2;
    EXPECT_EQ(popup->frameRect(), QRect(centre - 100, key.bottom(), 200, 132));
    EXPECT_EQ(popup->nozzleType(), Widget_PopupMenu::NOZZLE_TOP);
    EXPECT_EQ(popup->nozzleOffset(), 91);
    EXPECT_EQ(popup->tag(), (unsigned)View_SelChComp::TAG_POPUP);
    p->keyInButton()->release();
    EXPECT_TRUE(popup->isVisible());
    // Rows count from 0 in the order of the titles, so 1 is the post-EQ row.
    p->selectPopupMenuKeyInSrcSelect(1);
    settle();
    EXPECT_STREQ(get("/Comp:0/KeyIn:0/SourceSelect:0").toString(), "SELF POST EQ");
    EXPECT_EQ(p->keyInButton()->title(), QStringLiteral("Self Post EQ"));
    // With two rows, 2 is the first index past the end and -1 lies before the start; both must
    // leave the text written above.
    p->selectPopupMenuKeyInSrcSelect(2);
    p->selectPopupMenuKeyInSrcSelect(-1);
    settle();
    EXPECT_STREQ(get("/Comp:0/KeyIn:0/SourceSelect:0").toString(), "SELF POST EQ") << "rows past the list";
}

// The three keys act as one choice, with the knee's text as the shared state.
TEST_F(SelChPages, CompKneeKeysWriteAndFollowTheirText) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    const struct {
        unsigned tag;
        const char* knee;
    } kKeys[] = {{View_SelChComp::TAG_KNEE_SOFT, "SOFT-5"},
                 {View_SelChComp::TAG_KNEE_MED, "SOFT-2"},
                 {View_SelChComp::TAG_KNEE_HARD, "HARD"}};
    for (const auto& k : kKeys) {
        auto* key = qobject_cast<UIWidgets::PAButton*>(byTag(p->container(), k.tag));
        ASSERT_NE(key, nullptr);
        key->press();
        key->release();
        settle();
        EXPECT_STREQ(get("/Comp:0/Bank:0/Compressor:0/Knee:0").toString(), k.knee);
        // After each key all three are compared, so that the key chosen before has to go off as
        // the new one comes on.
        for (const auto& other : kKeys)
            EXPECT_EQ(qobject_cast<UIWidgets::PAButton*>(byTag(p->container(), other.tag))->currentState(),
                      other.tag == k.tag ? 1 : 0)
                << k.knee << " on, key " << other.knee;
    }
}

// Links inputs 4 and 5 and opens the page on each side of the pair, then checks the gain-reduction
// bar and a channel that has no meters.
TEST_F(SelChPages, CompMetersFollowTheStereoLink) {
    pair(ch(C::CH_CAT_INPUT, 4), true);
    // Input 4 comes second on purpose: the DCA check at the end expects the meter index still to
    // be 4.
    for (int id : {5, 4}) {
        View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, id));
        ASSERT_NE(p, nullptr);
        ASSERT_TRUE(p->stereoLinked()) << id;
        // The left meters watch input 4 and the right ones input 5, whichever of the two is
        // selected. Gain reduction has one meter, which follows the selected channel.
        const struct {
            unsigned meter;
            unsigned point, channel;
        } kPairs[] = {{View_SelChComp::METER_KEYIN_ST_L, 16, 4}, {View_SelChComp::METER_KEYIN_ST_R, 16, 5},
                      {View_SelChComp::METER_IN_ST_L, 14, 4},    {View_SelChComp::METER_IN_ST_R, 14, 5},
                      {View_SelChComp::METER_OUT_ST_L, 18, 4},   {View_SelChComp::METER_OUT_ST_R, 18, 5},
                      {View_SelChComp::METER_GR, 17, (unsigned)id}};
        for (const auto& m : kPairs) {
            Widget_Meter* meter = p->meter(m.meter);
            ASSERT_NE(meter, nullptr);
            EXPECT_TRUE(shownIn(meter, p)) << meter->objectName().toStdString();
            EXPECT_EQ((unsigned)meter->meterAccessor().point(), m.point) << meter->objectName().toStdString();
            EXPECT_EQ(meter->meterAccessor().index(), m.channel) << meter->objectName().toStdString() << " id " << id;
            EXPECT_EQ((int)meter->meterAccessor().kind(), 0);
        }
        for (unsigned mono : {View_SelChComp::METER_KEYIN_MONO, View_SelChComp::METER_IN_MONO,
                              View_SelChComp::METER_OUT_MONO})
            EXPECT_FALSE(shownIn(p->meter(mono), p));
    }
    // The gain-reduction bar dims while the compressor is off.
    View_SelChComp* p = comp();
    set("/Comp:0/On:0", KVariant(0u));
    EXPECT_STREQ(p->meter(View_SelChComp::METER_GR)->stateBar().background, View_SelChComp::kGrOffImage);
    set("/Comp:0/On:0", KVariant(1u));
    EXPECT_STREQ(p->meter(View_SelChComp::METER_GR)->stateBar().background, View_SelChComp::kGrOnImage);

    // A DCA has no compressor meters: they stay on the last channel.
    select(ch(C::CH_CAT_DCA, 0));
    // The selection is now a DCA, yet the accessor keeps input 4, and setMeter reports an error
    // code instead of binding to something else.
    EXPECT_EQ(p->meter(View_SelChComp::METER_GR)->meterAccessor().index(), 4u);
    EXPECT_EQ(p->setMeter(), (kerr_t)0x80000000);
}

// Compares the mark's position with the meter's own scale table, for the mono meter and for the
// left one of a linked pair.
TEST_F(SelChPages, CompThresholdMarkStandsAtTheThresholdLevel) {
    const ORVANE::Widget_Meter::TableInfo& scale = Widget_Meter::getTableInfo(Widget_Meter::KIND_SELCH_STANDARD);
    ASSERT_EQ(scale.tableSize, 127u);
    // The threshold is in hundredths and the table has 127 entries, with 0 at the last, 126. So
    // -2000 is entry 126 - 20 = 106, and -2050 also gives 106 because the fraction is dropped
    // toward zero.
    const struct {
        bool stereo;
        int centi;
        unsigned entry;
        const char* reference;
    } kCases[] = {{false, -2000, 106, "MeterKeyInMono"}, {false, 0, 126, "MeterKeyInMono"},
                  {false, -2050, 106, "MeterKeyInMono"}, {true, -2000, 106, "MeterKeyInStL"}};
    for (const auto& c : kCases) {
        // Set before the page is opened, since the link decides which key-in meter the mark stands
        // beside.
        pair(ch(C::CH_CAT_INPUT, 0), c.stereo);
        View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
        ASSERT_NE(p, nullptr);
        set("/Comp:0/Bank:0/Compressor:0/Threshold:0", KVariant(c.centi));
        const QWidget* meter = p->findChild<QWidget*>(QLatin1String(c.reference));
        const QWidget* mark = p->thresholdMark();
        ASSERT_NE(mark, nullptr);
        // Table values count upward from the meter's bottom edge, while y grows downward, hence
        // the subtraction. The mark's middle, not its top, is what must meet the level.
        EXPECT_EQ(mark->y() + mark->height() / 2, meter->y() + meter->height() - (int)scale.table[c.entry])
            << c.centi << (c.stereo ? " stereo" : " mono");
        // Leaves a gap of half the mark's width between the mark and the meter.
        EXPECT_EQ(mark->x(), meter->x() - mark->width() - mark->width() / 2);
        if (!c.stereo) EXPECT_EQ(mark->x(), 10);
    }
}

// Turning one-knob on takes a confirmation, turning it off does not, and a user without the right
// can do neither from the key. The steps run in sequence, each starting from the state set just
// before it.
TEST_F(SelChPages, CompOneKnobAsksBeforeItTurnsOnAndDisablesTheDetail) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* key = p->oneKnobButton();
    ASSERT_NE(key, nullptr);
    set("/Comp:0/Bank:0/OneKnob:0/On:0", KVariant(0u));
    key->press();
    key->release();
    ASSERT_TRUE(rig::pumpUntil(
        [&] { return confirmCompOneKnob->view() != nullptr && confirmCompOneKnob->view()->isVisible(); }, 3000));
    // The confirmation is handed the full parameter address, since it is the one that does the
    // writing.
    EXPECT_EQ(confirmCompOneKnob->view()->lastOptions.value("_ModelAdrs").toString(),
              base + "/Comp:0/Bank:0/OneKnob:0/On:0");
    EXPECT_EQ(get("/Comp:0/Bank:0/OneKnob:0/On:0").toUInt32(), 0u) << "the confirmation writes, not the key";
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    set("/Comp:0/Bank:0/OneKnob:0/On:0", KVariant(1u));
    // Enabling and touch drag are separate settings, and both have to be off for the detail
    // sliders while one-knob is on.
    for (unsigned tag : {5u, 22u, 24u, 26u, 28u}) {
        auto* s = qobject_cast<UIWidgets::PASlider2*>(byTag(p, tag));
        ASSERT_NE(s, nullptr);
        EXPECT_FALSE(s->isEnabled()) << tag;
        EXPECT_FALSE(s->touchDragEnable()) << tag;
    }
    UIWidgets::PAWidget* depth = byTag(p, View_SelChComp::TAG_DEPTH_SLIDER);
    EXPECT_TRUE(shownIn(depth, p));
    EXPECT_TRUE(rig::pumpUntil([&] { return depth->hasFocus(); }, 3000)) << "the depth takes the focus";

    // On: the key turns it off at once.
    const int opened = opens->count(QStringLiteral("View_ConfirmCompOneKnob"));
    key->press();
    key->release();
    settle();
    EXPECT_EQ(get("/Comp:0/Bank:0/OneKnob:0/On:0").toUInt32(), 0u);
    EXPECT_EQ(opens->count(QStringLiteral("View_ConfirmCompOneKnob")), opened);
    EXPECT_FALSE(shownIn(depth, p));
    EXPECT_TRUE(byTag(p, View_SelChComp::TAG_THRESHOLD_SLIDER)->isEnabled());

    // Refused: the warning, and the key keeps its state.
    rights.forbidden.insert(0);
    (void)warnings.take();
    set("/Comp:0/Bank:0/OneKnob:0/On:0", KVariant(1u));
    key->press();
    key->release();
    settle();
    EXPECT_TRUE(raised("WMID_PERMISSION_DENIED"));
    EXPECT_EQ(get("/Comp:0/Bank:0/OneKnob:0/On:0").toUInt32(), 1u);
}

// Follows one threshold value from a copy on input 0 to a paste on input 1, and checks when Paste
// is offered.
TEST_F(SelChPages, CompMenuCopiesPastesAndResets) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->getContextMenu().getItem(1)->enabled) << "Paste with nothing buffered";
    // Fills the buffer with another kind of data: Paste depends on the type buffered, not just on
    // there being something. The copy bypasses the page, so the menu status is refreshed by hand
    // before it is read.
    ASSERT_GE(ORVANE::OrvaneCopyBuffer::copyCH(ORVANE::OrvaneCopyBuffer::COPYTYPE_EQ, ch(C::CH_CAT_INPUT, 0)), 0);
    (void)p->updateMenuStatus();
    EXPECT_FALSE(p->getContextMenu().getItem(1)->enabled) << "Paste of an EQ";

    set("/Comp:0/Bank:0/Compressor:0/Threshold:0", KVariant(-3000));
    (void)warnings.take();
    EXPECT_GE(p->menuCopy(), 0);
    EXPECT_TRUE(raised("WMID_MENU_COPY|Comp"));
    EXPECT_TRUE(p->getContextMenu().getItem(1)->enabled) << "Paste";
    // The page is reopened on input 1 and p is used again, so the paste goes to the channel now
    // shown.
    openComp(ch(C::CH_CAT_INPUT, 1));
    EXPECT_GE(p->menuPaste(), 0);
    settle();
    EXPECT_EQ(get("/Comp:0/Bank:0/Compressor:0/Threshold:0").toInt32(), -3000);
    EXPECT_TRUE(raised("WMID_MENU_PASTE"));

    // The editor's Cut changes nothing; its Copy copies.
    UIWidgets::ViewOptions cut;
    cut.insert(QStringLiteral("_NotificationType"), QStringLiteral("_MenuCommand"));
    cut.insert(QStringLiteral("_CommandType"), QStringLiteral("_Cut"));
    (void)p->eventNotification(cut);
    // Taking the warnings also empties the list, so the message expected next can come only from
    // the Copy command.
    EXPECT_TRUE(warnings.take().empty());
    // The same options are sent again with just the command type replaced.
    cut.insert(QStringLiteral("_CommandType"), QStringLiteral("_Copy"));
    (void)p->eventNotification(cut);
    EXPECT_TRUE(raised("WMID_MENU_COPY"));

    (void)p->menuDefault();
    ASSERT_TRUE(rig::pumpUntil([&] { return confirmDefault->view() != nullptr && confirmDefault->view()->isVisible(); }, 3000));
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    EXPECT_EQ(o.value("_ViewName").toString(), QStringLiteral("View_SelChComp"));
    EXPECT_EQ(o.value("_CopyType").toInt(), 7);
    // The confirmation names the channel on show, input 1, and not input 0 where the copy was
    // made.
    EXPECT_EQ(o.value("_ChInfoData").toUInt(), ch(C::CH_CAT_INPUT, 1).toData());
}

TEST_F(SelChPages, CompCurvesMarginsShowThePageUnderIt) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->curve(), nullptr);
    // The helper returns a description of what was left unpainted, so an empty string means the
    // whole rectangle is covered.
    EXPECT_EQ(pagepaint::unpainted(*p, p->curve()->geometry()), "");
}

// The meters with an over indicator grow upward past their bars: the rows
// the indicator leaves must be painted too.
TEST_F(SelChPages, CompMetersPaintTheirWholeRectangle) {
    View_SelChComp* p = openComp(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    const auto meters = pagepaint::unpaintedShown<ORVANE::Widget_Meter>(*p);
    // Without a minimum count the loop below would pass on an empty list, having checked no meter
    // at all.
    EXPECT_GE(meters.size(), 3u);
    for (const auto& m : meters) EXPECT_EQ(m.second, "") << m.first;
}

}  // namespace
