// The EQ page's controls: its layout and what each channel category shows,
// the one-knob modes and their pull-down, the band types and value keys,
// the ON keys' focus, SHIFT and the touch-and-turn knob, the remembered
// band, the menu commands and the analyser's source.
#include <string.h>


#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "selch_eq_fixture.h"

namespace {

using namespace selcheqtest;
using ORVANE::Widget_PopupMenu;

// Opens the page once as an input and keeps using that same object while the selection moves
// through the categories. The fixed numbers tie together: x 104 plus width 696 ends at 800, and
// the graph's top 62 plus height 368 ends at 430, inside the page's 434.
TEST_F(EqPage, LayoutAndWhatEachCategoryShows) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->x(), 104);
    EXPECT_EQ(p->size(), QSize(696, 434));
    EXPECT_EQ(key("EQOn")->pos(), QPoint(5, 9));
    EXPECT_EQ(key("HPFOn")->pos(), QPoint(111, 9));
    EXPECT_EQ(key("OneKnobOn")->pos(), QPoint(237, 13));
    EXPECT_EQ(p->graph()->geometry(), QRect(0, 62, 640, 368));
    QString title;
    EXPECT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("EQ"));
    (void)rig::grabWidget(*p, rig::outputDir() + "/selch_eq", "input");

    // One row per category. shownNames must list the names in the order of names[] below, because
    // the visible ones are joined with spaces and compared as a single string. For a sub that
    // gives "LPFOn LP L H"; for a DCA nothing is visible and the empty list joins to an empty
    // string.
    const struct {
        int category;
        const char* shownNames;  // of HPFOn LPFOn OneKnobOn HP LP L LM HM H
        bool modePullDown;
    } kCases[] = {
        {C::CH_CAT_INPUT, "HPFOn OneKnobOn HP L LM HM H", true},
        {C::CH_CAT_INPUT_EXT, "HPFOn OneKnobOn HP L H", false},
        {C::CH_CAT_STIN, "OneKnobOn L LM HM H", false},
        {C::CH_CAT_FX_RTN, "OneKnobOn L LM HM H", false},
        {C::CH_CAT_AUX, "OneKnobOn L LM HM H", true},
        {C::CH_CAT_SUB, "LPFOn LP L H", false},
        {C::CH_CAT_DCA, "", false},
    };
    const char* const names[] = {"HPFOn", "LPFOn", "OneKnobOn", "HP", "LP", "L", "LM", "HM", "H"};
    for (const auto& c : kCases) {
        // Opened again: a channel without an EQ hands the layer to the placeholder page.
        select(ch(c.category, 0));
        ASSERT_GE(root->openView(QStringLiteral("View_SelChEQ"), UIWidgets::ViewOptions()), 0);
        settle();
        // Proves that the page already reads the new channel before its controls are looked at;
        // otherwise a row could pass or fail on the previous category's layout.
        ASSERT_EQ(p->chInfo().getCategory(), c.category);
        QStringList seen;
        for (const char* n : names)
            if (shown(n)) seen << QString::fromLatin1(n);
        EXPECT_EQ(seen.join(' '), QString::fromLatin1(c.shownNames)) << "category " << c.category;
        // The mode key stays visible in rows where it cannot be used, so its enabled state is
        // checked apart from the visible names. The table expects it to work for an input and an
        // AUX.
        EXPECT_EQ(key("PopupOneKnob")->isEnabled(), c.modePullDown) << "category " << c.category;
    }
}

// Whether a warning with this id was raised since the last take.
bool raised(guitest::WarningRecorder& w, const char* id) {
    // Entries begin with the warning's id, followed by "|" and the text, so a prefix comparison is
    // enough and the wording does not matter. The take empties the recorder: a second call sees
    // only what was raised in between, and one call cannot be used to look for two ids.
    for (const std::string& e : w.take())
        if (e.compare(0, strlen(id), id) == 0) return true;
    return false;
}

// Runs from the parameter to the page first, by writing On and Mode and reading the controls, then
// from the page back to the parameter through the pull-down. The channel stays an input until the
// last step, which needs a category with a single mode.
TEST_F(EqPage, OneKnobModesEnableTheHandlesAndChooseThroughTheConfirmation) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    set("/PEQ:0/Bank:0/OneKnob:0/On:0", KVariant(1u));
    // The two bases take turns: switching one-knob on shows its own controls and hides the manual
    // ones.
    EXPECT_TRUE(shown("OneKnobBase"));
    EXPECT_FALSE(shown("ManualBase"));
    EXPECT_EQ(p->selectedHandle(), nullptr) << "one-knob mode clears the selection";
    // Handle and key are separate answers: "Intensity" keeps the HP handle and the HPF key,
    // "Loudness" keeps the key but no handle, and "Vocal" keeps neither. The handle names must
    // stand in the order of p->handles().
    const struct {
        const char* mode;
        const char* enabledHandles;
        bool hpfKey;
    } kModes[] = {{"Intensity", "HP", true}, {"Vocal", "", false}, {"Loudness", "", true}};
    // The mode is a string parameter whose length counts the terminating null: "Intensity" has 9
    // characters and is written with 10, "Vocal" has 5 and is written with 6.
    for (const auto& m : kModes) {
        set("/PEQ:0/Bank:0/OneKnob:0/Mode:0", KVariant(m.mode, (unsigned)strlen(m.mode) + 1));
        QStringList enabled;
        for (UIWidgets::PAButton* b : p->handles())
            if (b->isEnabled()) enabled << b->objectName();
        EXPECT_EQ(enabled.join(' '), QString::fromLatin1(m.enabledHandles)) << m.mode;
        EXPECT_EQ(key("HPFOn")->isEnabled(), m.hpfKey) << m.mode;
        // The title follows whatever mode is stored, including "Loudness", which the input's own
        // menu below does not offer.
        EXPECT_EQ(key("PopupOneKnob")->title(), QString::fromLatin1(m.mode));
    }

    // "Vocal" asks first and writes nothing itself; "Intensity" is written at once.
    set("/PEQ:0/Bank:0/OneKnob:0/Mode:0", KVariant("Intensity", 10));
    // The release alone opens the menu. The rows' order gives the index that
    // selectedOneKnobPopup() takes: 0 for "Intensity" and 1 for "Vocal".
    key("PopupOneKnob")->release();
    ASSERT_NE(p->popupMenu(), nullptr);
    EXPECT_EQ(p->popupMenu()->titles(), QStringList({"Intensity", "Vocal"}));
    p->selectedOneKnobPopup(1);
    // The confirmation comes up through the event loop, so the test polls for at most 3000 ms. Its
    // view may still be null at the first poll, hence the null test ahead of isVisible().
    ASSERT_TRUE(rig::pumpUntil([&] { return confirmOneKnob->view() != nullptr && confirmOneKnob->view()->isVisible(); }, 3000));
    // The choice travels in the view's options: the full address, which is the channel's base plus
    // the parameter path, and the mode's text. Both have to be right, since the parameter itself
    // still holds the old mode at this point.
    const UIWidgets::ViewOptions& o = confirmOneKnob->view()->lastOptions;
    EXPECT_EQ(o.value("_MmsAddress").toString(), base + "/PEQ:0/Bank:0/OneKnob:0/Mode:0");
    EXPECT_EQ(o.value("_Value").toString(), QStringLiteral("Vocal"));
    EXPECT_STREQ(get("/PEQ:0/Bank:0/OneKnob:0/Mode:0").toString(), "Intensity");
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    set("/PEQ:0/Bank:0/OneKnob:0/Mode:0", KVariant("Vocal", 6));
    // The mode was put to "Vocal" beforehand, so that "Intensity" afterwards can only come from
    // this row being written and not from the value left by the steps above.
    p->selectedOneKnobPopup(0);
    settle();
    EXPECT_STREQ(get("/PEQ:0/Bank:0/OneKnob:0/Mode:0").toString(), "Intensity");
    // Valid rows are 0 and 1, so 2 and -1 lie just outside either end. Both must be ignored, and
    // the mode read after settling is still the one written by row 0.
    p->selectedOneKnobPopup(2);  // past the category's two names
    p->selectedOneKnobPopup(-1);
    settle();
    EXPECT_STREQ(get("/PEQ:0/Bank:0/OneKnob:0/Mode:0").toString(), "Intensity");

    // One name only: the pull-down does not open.
    openEQ(ch(C::CH_CAT_STIN, 0));
    // A menu was already opened earlier in this test, so the pointer is compared with its earlier
    // value instead of with null. The method is called directly because the mode key is disabled
    // for a stereo input.
    const Widget_PopupMenu* before = p->popupMenu();
    p->showOneKnobPopup(key("PopupOneKnob"));
    EXPECT_EQ(p->popupMenu(), before);
}

// The type key and the value keys both depend on two things, the selected band and that band's
// stored type. Each part below therefore sets the type, selects the band and confirms the
// selection before it reads a key.
TEST_F(EqPage, BandTypesTitlesPullDownAndValueKeys) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    set("/PEQ:0/Bank:0/BandL:0/Type:0", KVariant(1u));
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    // The title is an icon's resource path, not text. The key uses the "_selected" variant, while
    // the same shelf appears in the menu's rows without that suffix.
    EXPECT_EQ(key("PopupManual")->title(), QStringLiteral(":/EQ/EQ_icon_shelf_L_selected"));
    EXPECT_TRUE(key("PopupManual")->isEnabled());

    // LM has one type: no pull-down; a type past the names leaves no title.
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_LM));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_LM)));
    EXPECT_FALSE(key("PopupManual")->isEnabled());
    set("/PEQ:0/Bank:0/Band:0/Type:0", KVariant(2u));
    // LM is addressed as Band:0, unlike L, which has its own BandL node. The write reaches the key
    // while LM is selected, so the title is cleared at once without choosing the band again.
    EXPECT_EQ(key("PopupManual")->title(), QString()) << "LM has no type 2";

    // An AUX's L: three rows from (550, 50) to (689, 221); row 2 writes 2.
    openEQ(ch(C::CH_CAT_AUX, 0));
    set("/PEQ:0/Bank:0/BandL:0/Type:0", KVariant(0u));
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    // The type was set to 0 before the menu is opened, so the 2 read back further down comes from
    // the chosen row.
    key("PopupManual")->release();
    ASSERT_NE(p->popupMenu(), nullptr);
    EXPECT_EQ(p->popupMenu()->titles(),
              QStringList({":/EQ/EQ_icon_bell", ":/EQ/EQ_icon_shelf_L", ":/EQ/EQ_icon_HPF"}));
    // A QRect built from two points includes both corners, so this frame is 689 - 550 + 1 = 140
    // wide and 221 - 50 + 1 = 172 high.
    EXPECT_EQ(p->popupMenu()->frameRect(), QRect(QPoint(550, 50), QPoint(689, 221)));
    // The row index is also the type's number here: 0 bell, 1 shelf, 2 high-pass.
    p->selectedManualPopup(2);
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Type:0").toUInt32(), 2u);

    // Which value keys each type shows.
    const struct {
        // The order of the rows matters for what follows the loop: it ends with type 0, which
        // shows all three value keys, so Q can still be assigned to the knob before the type
        // changes to a shelf.
        unsigned type;
        const char* keys;  // of LabelQ LabelF LabelG BandL_HPFOn BandH_LPFOn
    } kTypes[] = {{2, "LabelF BandL_HPFOn"}, {1, "LabelF LabelG"}, {0, "LabelQ LabelF LabelG"}};
    for (const auto& t : kTypes) {
        set("/PEQ:0/Bank:0/BandL:0/Type:0", KVariant(t.type));
        QStringList seen;
        // As with the layout, the names are tested in a fixed order that the strings in kTypes
        // must follow. BandH_LPFOn belongs to none of the rows and must stay hidden for L.
        for (const char* n : {"LabelQ", "LabelF", "LabelG", "BandL_HPFOn", "BandH_LPFOn"})
            if (shown(n)) seen << QString::fromLatin1(n);
        EXPECT_EQ(seen.join(' '), QString::fromLatin1(t.keys)) << "type " << t.type;
        if (t.type == 2) EXPECT_EQ(key("LabelF")->currentState(), 1) << "F alone is lit";
    }
    EXPECT_TRUE(key("LabelF")->title().startsWith(QStringLiteral("F\n")));
    // "F\n" alone is two characters, so a longer title proves that something stands on the second
    // line without fixing how the frequency is written.
    EXPECT_GT(key("LabelF")->title().size(), 2) << "with the frequency text";
    // The assignment counts F as 1, G as 2 and Q as 3. Q is chosen while the bell still offers it;
    // the change to type 1 then takes that key away under the knob.
    setAssign(3);
    set("/PEQ:0/Bank:0/BandL:0/Type:0", KVariant(1u));
    EXPECT_EQ(assign(), 2u) << "a shelf has no Q: the knob falls back to G";
}

// Opened while another view holds the focus, the page selects no band: the
// band type key must stand disabled and blank from the first opening, not
// as it was built, and follow the selection from then on.
TEST_F(EqPage, TheBandTypeKeyFollowsTheSelectionFromTheFirstOpening) {
    // The confirmation is opened first so that it owns the focus when the EQ page appears. It is
    // closed further down by the name of its layer, not of its view.
    ASSERT_GE(root->openView(QStringLiteral("View_ConfirmEQOneKnob"), UIWidgets::ViewOptions()), 0);
    settle();
    const OrvaneChInfo input = ch(C::CH_CAT_INPUT, 0);
    // The page is not open yet, so the channel's full address is built by hand. Type 1 has a title
    // for L, which means a blank key can only be due to the missing selection and not to a type
    // without a name.
    write((input.toString(0) + "/PEQ:0/Bank:0/BandL:0/Type:0").c_str(), KVariant(1u));
    View_SelChEQ* p = openEQ(input);
    ASSERT_NE(p, nullptr);
    // The precondition of the whole test: with a band selected at the opening, the checks below
    // would say nothing about the key's first state.
    ASSERT_EQ(p->selectedHandle(), nullptr);
    UIWidgets::PAButton* typeKey = key("PopupManual");
    ASSERT_NE(typeKey, nullptr);
    EXPECT_FALSE(typeKey->isEnabled()) << "no band: no type to choose";
    EXPECT_EQ(typeKey->title(), QString());
    // The release is sent straight to the disabled key. The menu pointer is still null afterwards,
    // so no menu has been created since the page opened.
    typeKey->release();
    EXPECT_EQ(p->popupMenu(), nullptr);

    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    EXPECT_TRUE(typeKey->isEnabled());
    // The type written before the opening now gives the shelf icon, although nothing wrote it
    // again: the selection alone makes the key look it up.
    EXPECT_EQ(typeKey->title(), QStringLiteral(":/EQ/EQ_icon_shelf_L_selected"));

    // An ON key is no band handle, so moving the focus there drops the selection, and the type key
    // has to go back to its disabled, blank state.
    EXPECT_EQ(p->updateFocusTarget(key("EQOn")), 0);
    settle();
    ASSERT_EQ(p->selectedHandle(), nullptr);
    EXPECT_FALSE(typeKey->isEnabled());
    EXPECT_EQ(typeKey->title(), QString());
}

// Checks the drawing calls instead of pixels: the keys render into recorders, and the calls'
// colours, fonts and lines are compared. With assignment 2, G is the lit key and Q the unlit one,
// so one setup covers both looks.
TEST_F(EqPage, ValueKeysPaintTheirLook) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    band("BandL", 2000, 0);
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    setAssign(2);
    UIWidgets::PAButton* g = key("LabelG");
    UIWidgets::PAButton* q = key("LabelQ");
    ASSERT_EQ(g->currentState(), 1);
    rig::DrawRecorder lit(g->size()), unlit(q->size());
    {
        // The inner scopes end each painter before its recorder is read.
        QPainter painter(&lit);
        g->render(&painter);
    }
    {
        QPainter painter(&unlit);
        q->render(&painter);
    }
    const int w = g->width(), hgt = g->height();
    std::vector<QFont> fonts;
    // Looks at the first call of each kind, so the background must be the first rectangle painted
    // and the title the first text. An ASSERT in here leaves the lambda only, not the test, and
    // then no font is added for that key.
    auto check = [&](const rig::DrawRecorder& d, const char* colour, int pixelSize, bool underline) {
        const auto rects = callsOf(d, rig::DrawCall::Rects);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects[0].brush.color(), QColor("#242424"));
        const auto texts = callsOf(d, rig::DrawCall::Text);
        ASSERT_FALSE(texts.empty());
        EXPECT_EQ(texts[0].pen.color(), QColor(colour));
        fonts.push_back(texts[0].font);
        (void)pixelSize;
        const auto lines = callsOf(d, rig::DrawCall::Lines);
        EXPECT_EQ(!lines.empty(), underline);
        // The end points use G's size, which fits because G is the key expected to have the line.
        // A key 60 wide and 40 high would be underlined from (5, 38) to (54, 38).
        if (!lines.empty())
            EXPECT_EQ(lines[0].lines[0], QLineF(QPointF(5, hgt - 2), QPointF(w - 6, hgt - 2)));
    };
    check(lit, "#FFFFFF", 13, true);
    check(unlit, "#bebebe", 12, false);
    // Stops the test if one of the two checks gave up early, since the lines below index both
    // fonts.
    ASSERT_EQ(fonts.size(), 2u);
    const UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    // The expected fonts come from the style collection by number, so a changed style does not
    // break the test as long as the keys still use fonts 13 and 12.
    EXPECT_EQ(fonts[0].family(), style.getFont(13).family());
    EXPECT_EQ(fonts[0].pointSizeF(), style.getFont(13).pointSizeF()) << "lit: font 13";
    EXPECT_EQ(fonts[1].pointSizeF(), style.getFont(12).pointSizeF()) << "unlit: font 12";
}

// The same parameter goes from 0 to 1 twice, first by a plain write and then by the page's key.
// The value alone cannot tell the two apart, so the page must know that its own key caused the
// change.
TEST_F(EqPage, HPFKeyFocusesHPOnlyWhenPressedHere) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    set("/PEQ:0/Bank:0/HPF:0/On:0", KVariant(0u));
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    set("/PEQ:0/Bank:0/HPF:0/On:0", KVariant(1u));
    EXPECT_EQ(p->selectedHandle(), h(View_SelChEQ::TAG_L)) << "another writer leaves the focus";
    set("/PEQ:0/Bank:0/HPF:0/On:0", KVariant(0u));
    // The parameter was put back to 0, so this tap turns the filter on; from 1 it would have
    // turned it off and shown nothing about the focus.
    key("HPFOn")->press();
    key("HPFOn")->release();
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/HPF:0/On:0").toUInt32(), 1u);
    EXPECT_TRUE(selects(h(View_SelChEQ::TAG_HP))) << "the page's own key focuses HP";
}

TEST_F(EqPage, ShiftTogglesOrResetsTheGainAndLightsItsLed) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // The gain of 600 is away from the default of 0, which lights the LED and gives the hold
    // something to reset.
    band("BandL", 2000, 600);
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(selects(h(View_SelChEQ::TAG_L)));
    setAssign(1);
    EXPECT_EQ(shiftLed(), 1u) << "the gain differs from its default";
    // Short: let go with nothing run between, so that the 500 ms hold timer
    // cannot run out meanwhile however slow the machine.
    (void)console->sendButton(kShift, UIWidgets::HUIButtonEvent::ButtonPress);
    panelKey(kShift, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(assign(), 2u) << "short: F to G";
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 600);
    panelKey(kShift, UIWidgets::HUIButtonEvent::ButtonPress);
    // The state becomes 2 when the hold runs out. The test waits for the state and not for a fixed
    // time, with 3000 ms as the limit, and prints the state, selection and assignment if it never
    // comes.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->shiftState() == 2u; }, 3000))
        << p->shiftState() << " " << (void*)p->selectedHandle() << " " << assign();
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 0) << "held: the default gain";
    // The LED compares the gain with its default: 600 lit it, and the 0 written by the hold puts
    // it out while the key is still down.
    EXPECT_EQ(shiftLed(), 0u);
    panelKey(kShift, UIWidgets::HUIButtonEvent::ButtonRelease);
    // The short press had moved the knob from F to G. A toggle at this release would give 1 again,
    // so 2 shows that the hold has used up the press.
    EXPECT_EQ(assign(), 2u) << "no toggle after a hold";
}

// One knob serves three values, and the assignment says which. The steps build on each other: F at
// first, Q while the knob is pushed and turned, F again after the release, then G after a push
// without a turn.
TEST_F(EqPage, TouchAndTurnKnob) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    band("BandL", 2000, 0);
    set("/PEQ:0/Bank:0/BandL:0/Q:0", KVariant(2000u));
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_L));
    ASSERT_TRUE(focusOn(h(View_SelChEQ::TAG_L)));
    setAssign(1);
    const unsigned f0 = get("/PEQ:0/Bank:0/BandL:0/Frequency:0").toUInt32();
    turn(1);
    EXPECT_GT(get("/PEQ:0/Bank:0/BandL:0/Frequency:0").toUInt32(), f0) << "F: the frequency";
    // Pushed and turned with F: Q, in steps; the release returns to F.
    const unsigned q0 = get("/PEQ:0/Bank:0/BandL:0/Q:0").toUInt32();
    // Read again after the first turn, so that the pushed turn can be shown to leave the frequency
    // alone.
    const unsigned f1 = get("/PEQ:0/Bank:0/BandL:0/Frequency:0").toUInt32();
    panelKey(kKnob, UIWidgets::HUIButtonEvent::ButtonPress);
    turn(1);
    EXPECT_EQ(assign(), 3u);
    // Only a change is asked for, not a direction, unlike the frequency and the gain, which must
    // rise with a positive turn.
    EXPECT_NE(get("/PEQ:0/Bank:0/BandL:0/Q:0").toUInt32(), q0);
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Frequency:0").toUInt32(), f1);
    panelKey(kKnob, UIWidgets::HUIButtonEvent::ButtonRelease);
    // The turn in between makes this release restore F. Without it, as in the next step, the same
    // release toggles from 1 to 2.
    EXPECT_EQ(assign(), 1u);
    // Pushed and let go without a turn: F/G toggle.
    panelKey(kKnob, UIWidgets::HUIButtonEvent::ButtonPress);
    panelKey(kKnob, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(assign(), 2u);
    const int g0 = get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32();
    turn(1);
    EXPECT_GT(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), g0) << "G: the gain";
}

TEST_F(EqPage, TheRememberedBandTakesTheFocus) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    (void)p->updateFocusTarget(h(View_SelChEQ::TAG_HM));
    EXPECT_EQ(p->selectedHandle(), h(View_SelChEQ::TAG_HM));
    // The index in the address belongs to the channel category: 3 for an input and 5 for a stereo
    // input below. The value is the band: 0 for HP, 4 for HM and 5 for H.
    EXPECT_EQ(read("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:3").toUInt32(), 4u);
    // Straight on to a key, before the notice of that choice comes back:
    // the notice does not take the focus back to the handle.
    EXPECT_EQ(p->updateFocusTarget(key("EQOn")), 0);
    settle();
    EXPECT_EQ(p->selectedHandle(), nullptr);
    EXPECT_TRUE(key("EQOn")->hasFocus());
    // Nothing focused: the remembered handle takes the focus.
    (void)p->setDefaultFocus();
    // Moving to the ON key cleared the selection but left the stored 4 in place, which is why HM
    // comes back.
    EXPECT_TRUE(selects(h(View_SelChEQ::TAG_HM)));
    // Written from elsewhere: it moves the focus; hidden (HP on a stereo
    // input): L instead.
    write("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:3", KVariant(5u));
    EXPECT_TRUE(selects(h(View_SelChEQ::TAG_H)));
    openEQ(ch(C::CH_CAT_STIN, 0));
    // Two different fives: the index is the stereo input's slot and the value is H. The handle
    // exists in this category too, so it keeps the focus and its number is stored for the new
    // category.
    EXPECT_EQ(read("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:5").toUInt32(), 5u) << "H, focused still, per category";
    write("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:5", KVariant(0u));
    EXPECT_TRUE(selects(h(View_SelChEQ::TAG_L)));
}

TEST_F(EqPage, GainFlatAndDefault) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // Three gains that differ from 0, one of them negative, so that every 0 read later is the work
    // of the command.
    band("BandL", 2000, 600);
    band("Band:0", 5000, -300);
    band("BandH", 80000, 900);
    set("/PEQ:0/Bank:0/OneKnob:0/Depth:0", KVariant(50u));
    set("/PEQ:0/Bank:0/OneKnob:0/On:0", KVariant(1u));
    // A result of 0 or more means that the command was carried out; the refusal at the end of the
    // test is negative.
    EXPECT_GE(p->menuFlat(), 0);
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/OneKnob:0/Depth:0").toUInt32(), 0u) << "one-knob on: only the depth";
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 600);
    set("/PEQ:0/Bank:0/OneKnob:0/On:0", KVariant(0u));
    // The command takes a different path depending on this state, so one-knob must be off before
    // the gains can be expected to change.
    ASSERT_FALSE(p->isOneKnobOn());
    EXPECT_GE(p->menuFlat(), 0);
    settle();
    for (const char* b : {"/PEQ:0/Bank:0/BandL:0/Gain:0", "/PEQ:0/Bank:0/Band:0/Gain:0", "/PEQ:0/Bank:0/BandH:0/Gain:0"})
        EXPECT_EQ(get(b).toInt32(), 0) << b;

    (void)p->menuDefault();
    // The default command does not reset anything at once but asks through a view that opens via
    // the event loop, hence the polling.
    ASSERT_TRUE(rig::pumpUntil([&] { return confirmDefault->view() != nullptr && confirmDefault->view()->isVisible(); }, 3000));
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    // The request is passed on as the page's name, a copy type and the channel packed into a
    // number. The effect page sends the same three options with its own copy type.
    EXPECT_EQ(o.value("_ViewName").toString(), QStringLiteral("View_SelChEQ"));
    EXPECT_EQ(o.value("_CopyType").toInt(), 5);
    EXPECT_EQ(o.value("_ChInfoData").toUInt(), ch(C::CH_CAT_INPUT, 0).toData());

    // A user without the right to the channel's processing.
    rights.forbidden.insert(0);
    (void)warnings.take();
    // The recorder was emptied just before, so the warning found next can only come from this
    // refused call.
    EXPECT_LT(p->menuFlat(), 0);
    EXPECT_TRUE(raised(warnings, "WMID_PERMISSION_DENIED"));
}

TEST_F(EqPage, CopyAndPasteTheEQ) {
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    band("BandL", 2000, 600);
    (void)warnings.take();
    // Copying takes the whole EQ of the open channel; the gain of 600 serves as the mark by which
    // the copy is recognised on the other input.
    EXPECT_GE(p->menuCopy(), 0);
    EXPECT_TRUE(raised(warnings, "WMID_MENU_COPY"));
    EXPECT_TRUE(p->getContextMenu().getItem(1)->enabled) << "Paste";
    // Opening another channel also moves the base address, so the short paths below now read the
    // second input and not the one copied from.
    openEQ(ch(C::CH_CAT_INPUT, 1));
    EXPECT_GE(p->menuPaste(), 0);
    settle();
    EXPECT_EQ(get("/PEQ:0/Bank:0/BandL:0/Gain:0").toInt32(), 600);
    EXPECT_TRUE(raised(warnings, "WMID_MENU_PASTE"));
}

TEST_F(EqPage, OnTheConsoleTheAnalyserFollowsTheChannel) {
    useFirmware();
    // Starts from 0 so that the target read later must have been written by the page. The firmware
    // mode is switched on before the page opens.
    write("/Volatile/Meter:0/RTA:0/Target:0", KVariant(0u));
    View_SelChEQ* p = openEQ(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    (void)p->eventRefresh();
    settle();
    EXPECT_EQ(read("/Volatile/Meter:0/RTA:0/Target:0").toUInt32(), 0x03C18000u) << "EQ output 0 of input 1";
    ASSERT_NE(p->rtaOffsetLabel(), nullptr);
    // The focus frame's path has no "/" after the colon; Qt finds it all the same.
    EXPECT_FALSE(QPixmap(QStringLiteral(":EQ/EQ_RTA_offset_focus")).isNull());
}

}  // namespace
