// The knob tip panel base: its layout and letter, the knob's turn, press and
// release (one step; a page only without a turn), the related page and its
// refusals, the channel label and the selected channel.
#include "Expression/EQBandExpression.h"
#include "Expression/ExpressionKindTable.h"
#include "OrvaneGUI/Common/Widget_KnobTipItem.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemCompOneKnobThresh.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemConsole.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemInput.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemEQ.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemFactory.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemMix.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "selch_fixture.h"

namespace knobtiptest {
namespace {

using namespace selchtest;
using ORVANE::Widget_KnobTipItem;

// The address the tests expect from "#SEL_CH/PEQ:0/Bank:0/BandL:0/Q:0" once #SEL_CH stands for
// input 3. A test that compares against it has to put input 3 behind the panel first, either as
// its fixed channel or as the selected one.
constexpr const char* kBandLQ = "/Mixing/InputChannel:3/PEQ:0/Bank:0/BandL:0/Q:0";

// Base fixture of the knob tip tests below. It keeps the panels and the expression collection they
// are given, and supplies the knob events as turn, press and release. The derived fixtures add
// their own pages or builders and reuse the event helpers unchanged.
class KnobTipItem : public SelChTest {
protected:
    // The parameters' value expressions, as the running root registers them.
    void SetUp() override {
        // The base goes first because make() needs its root. A failed ASSERT inside the base
        // returns from the base's own function only, so without the check below this SetUp would
        // carry on with a half-built fixture.
        SelChTest::SetUp();
        if (HasFatalFailure()) return;
        // One table serves all tests of the process, while the collection it registers into is new
        // for each test. Being static, the table outlives those collections.
        static const Expression::ExpressionKindTable kinds;
        ASSERT_GE(kinds.registerKinds(expressions), 0);
    }
    void TearDown() override {
        // The panels were given the root's model data and this fixture's expressions, so they are
        // destroyed before the base takes down what it set up.
        items.clear();
        SelChTest::TearDown();
    }
    // Builds a shown panel with no channel, parameter or page; the caller adds what its test
    // needs. The knob number goes through unchecked, which lets a test pass one that has no
    // letter. The returned pointer belongs to items and stays good until TearDown: when the vector
    // grows it moves the unique_ptrs, not the panels.
    Widget_KnobTipItem* make(unsigned knob) {
        // A window of its own: panel events reach shown widgets only.
        items.emplace_back(new Widget_KnobTipItem(nullptr, knob));
        Widget_KnobTipItem* item = items.back().get();
        (void)item->setCollections(root->modelDataCollection(), &expressions);
        // Child geometry is relative to the panel, so this offset does not show up in the
        // rectangles LayoutAndLetter compares.
        item->move(31, 19);
        item->show();
        rig::pumpPosted();
        return item;
    }
    // An input-3 panel on its low band's Q with the EQ page as its page.
    Widget_KnobTipItem* eqPanel(unsigned knob) {
        // The channel is fixed with setChInfo and setUseSelCh is not called, so #SEL_CH in the
        // parameter stands for input 3 here whatever the console has selected.
        // SelectedChannelRetargetsOnlyWhenFollowed relies on this for its panel that must not
        // move.
        Widget_KnobTipItem* item = make(knob);
        EXPECT_EQ(item->setChInfo(ch(C::CH_CAT_INPUT, 3)), 0);
        EXPECT_EQ(item->setMainParameter(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/BandL:0/Q:0")), 0);
        EXPECT_EQ(item->setViewName(QStringLiteral("View_SelChEQ")), 0);
        settle();
        return item;
    }
    // The knob number sits in the low bits of the panel id: knob 2 gives 0xC0002. This holds for
    // small numbers that do not reach the bits of 0xC0000.
    static UIWidgets::PanelId knob(unsigned index) { return UIWidgets::PanelId(0xC0000u | index); }
    // Sends one event carrying the whole tick count, negative for a downward turn, and then
    // settles so that the value can be read at once. The expected true means only that the event
    // was taken: it also comes back for another knob's turn, for a disabled panel and for a
    // refused turn. Tests must therefore look at the value or the warnings to learn what the turn
    // did.
    void turn(Widget_KnobTipItem& item, unsigned index, int ticks) {
        UIWidgets::HUIEncoderEvent e(knob(index), ticks, 0, false);
        EXPECT_TRUE(item.panelEncoderTick(&e));
        settle();
    }
    // Does not settle, unlike turn() and release(). A press is expected to have no effect of its
    // own; the page is decided at the release.
    void press(Widget_KnobTipItem& item, unsigned index) {
        UIWidgets::HUIButtonEvent e(knob(index), UIWidgets::HUIButtonEvent::ButtonPress);
        EXPECT_TRUE(item.panelButtonPress(&e));
    }
    // Settles after the event, because a release without a turn before it opens the related page
    // and the tests count the opens straight afterwards.
    void release(Widget_KnobTipItem& item, unsigned index) {
        UIWidgets::HUIButtonEvent e(knob(index), UIWidgets::HUIButtonEvent::ButtonRelease);
        EXPECT_TRUE(item.panelButtonRelease(&e));
        settle();
    }
    // Matches the start of a recorded entry, so text after the id does not matter, but an id that
    // is the beginning of a longer one matches that too. Tests call warnings.take() before the
    // step under test, so that an entry from an earlier step cannot satisfy the check.
    bool warned(const std::string& id) {
        for (const std::string& e : warnings.all())
            if (e.compare(0, id.size(), id) == 0) return true;
        return false;
    }
    // Gives the address slot 0 was evaluated to, or an empty string for a null widget or one
    // without slots. It tells which address was worked out, not whether a parameter exists there;
    // tests of a missing parameter look for a null modelData(0) instead.
    static QString bound(const UIWidgets::PAWidget* w) {
        return w != nullptr && w->slotCount() > 0 ? w->addressCache(0).evaluatedAddress : QString();
    }

    // Declared before items on purpose: members are destroyed in reverse order, so the panels that
    // point to this collection go first even if TearDown did not clear them.
    Expression::ExpressionCollection expressions;
    std::vector<std::unique_ptr<Widget_KnobTipItem>> items;
};

// Checks knob C of an input 3 panel at rest, then a panel with a knob number out of range, and
// last what is left of the first panel when it is disabled.
TEST_F(KnobTipItem, LayoutAndLetter) {
    Widget_KnobTipItem* item = eqPanel(2);
    EXPECT_EQ(item->size(), QSize(180, 85));
    EXPECT_EQ(item->objectName(), QString("Widget_KnobTipItem"));
    // Rectangles are x, y, width and height inside the 180 by 85 panel. The furthest right edge is
    // 136 + 39 = 175 and the lowest one 60 + 22 = 82, so the whole set fits.
    struct Row {
        const char* name;
        QRect rect;
    } rows[] = {{"Icon", {0, 2, 22, 20}},       {"Title", {27, 0, 95, 24}},  {"Parameter", {116, 0, 59, 24}},
                {"CH", {0, 60, 76, 22}},        {"Index", {83, 59, 15, 21}}, {"Slider", {30, 34, 120, 10}},
                {"SubParameter", {136, 58, 39, 22}}};
    // The children are found by object name, so renaming one breaks this loop as well as the other
    // tests that look up "Icon", "CH" or "Index". The ASSERT ends the test before a missing child
    // would be used.
    for (const Row& r : rows) {
        QWidget* w = item->findChild<QWidget*>(QLatin1String(r.name));
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.rect) << r.name;
    }
    // A plain panel does not show this label. The send level and EQ panels tested further down do,
    // for the destination and the band.
    EXPECT_FALSE(item->subParameter()->isVisible());
    // The letter is a picture, set as a resource path in the label's title. Knob numbers count
    // from zero, so knob 2 is the one with c.
    EXPECT_EQ(item->findChild<UIWidgets::PALabel*>(QStringLiteral("Index"))->title(),
              QString(":/UDKnobTip/udkt_title_c"));
    // The slider and the value label are bound separately, hence two checks: both must end up on
    // the same parameter, or the text would not belong to the slider.
    EXPECT_EQ(bound(item->slider()), QString(kBandLQ));
    EXPECT_EQ(bound(item->parameterLabel()), QString(kBandLQ));
    auto* channel = item->findChild<UIWidgets::PALabel*>(QStringLiteral("CH"));
    EXPECT_TRUE(channel->isVisible());
    EXPECT_EQ(channel->title(), QString::fromStdString(ch(C::CH_CAT_INPUT, 3).toString(5)));
    EXPECT_EQ(item->setTitle(QStringLiteral("EQ Q")), 0);
    EXPECT_EQ(item->title(), QString("EQ Q"));
    // Asks only that a picture could be taken; its pixels are not compared with a reference.
    EXPECT_FALSE(rig::grabWidget(*item, rig::outputDir(), QStringLiteral("knobtip_item")).isNull());

    // A letter past D leaves knob A; an invalid channel hides the label.
    Widget_KnobTipItem* other = make(7);
    // Knob 7 is not refused: the panel takes knob 0 instead, and its letter follows the number it
    // took and not the one it was given.
    EXPECT_EQ(other->knobIndex(), 0u);
    EXPECT_EQ(other->findChild<UIWidgets::PALabel*>(QStringLiteral("Index"))->title(),
              QString(":/UDKnobTip/udkt_title_a"));
    EXPECT_FALSE(other->findChild<QWidget*>(QStringLiteral("CH"))->isVisible());

    // Disabled: title, icon and letter only.
    EXPECT_EQ(item->setEnable(false), 0);
    EXPECT_FALSE(item->slider()->isVisible());
    EXPECT_FALSE(item->parameterLabel()->isVisible());
    EXPECT_FALSE(channel->isVisible());
    EXPECT_TRUE(item->titleLabel()->isVisible());
}

// A press and its release open the page only if no turn came in between; a turn steps the value
// and uses up the press. The test runs through a foreign knob, a press with a turn, a plain press
// and a disabled panel, in that order, because later steps compare with values read in earlier
// ones.
TEST_F(KnobTipItem, TurnStepsAndPressReleaseOpensThePage) {
    Widget_KnobTipItem* item = eqPanel(0);
    const KVariant before = read(kBandLQ);
    // Opens are compared with this count and not with zero, so an open that took place before the
    // test's own steps does not matter.
    const int opensBefore = opens->count("View_SelChEQ");

    // Another knob's events, and any while disabled, are not this panel's.
    turn(*item, 1, 1);
    EXPECT_EQ(read(kBandLQ), before);
    press(*item, 1);
    release(*item, 1);
    EXPECT_EQ(opens->count("View_SelChEQ"), opensBefore);

    // Press, turn, release: one step and no page.
    press(*item, 0);
    turn(*item, 0, 1);
    release(*item, 0);
    // The stepped value becomes the new reference. The later checks that nothing moved would mean
    // little if this turn had not changed the value, hence the check that the two differ.
    const KVariant stepped = read(kBandLQ);
    EXPECT_NE(stepped, before);
    EXPECT_EQ(opens->count("View_SelChEQ"), opensBefore);

    // Press, release: the EQ made current, the page opened as a bookmark.
    write(kModule, KVariant(0u));
    press(*item, 0);
    release(*item, 0);
    EXPECT_EQ(read(kBandLQ), stepped);
    EXPECT_EQ(module(), 3u);
    // An ASSERT, since the next line reads the last open of this page and needs one to be there.
    ASSERT_EQ(opens->count("View_SelChEQ"), opensBefore + 1);
    EXPECT_EQ(opens->last("View_SelChEQ").value("_Reason").toString(), QString("Bookmark"));

    // The page steps are over, so the panel can be disabled now. The turn that follows is sent to
    // its own knob, so the unchanged value is due to the disabling and not to a wrong knob number.
    EXPECT_EQ(item->setEnable(false), 0);
    turn(*item, 0, 1);
    EXPECT_EQ(read(kBandLQ), stepped);
}

// There are three ways for a page not to open: a known page that does not suit the channel, a view
// that does not exist, and no view at all. The first two warn with different ids; the third is
// quiet, as a knob without a page is an ordinary setup.
TEST_F(KnobTipItem, RelatedPageRefusals) {
    struct Case {
        const char* view;
        OrvaneChInfo channel;
        const char* parameter;
        const char* warning;  // null: none
    } cases[] = {
        {"View_SelChEQ", ch(C::CH_CAT_MONITOR, 0), "", "WMID_CANNOT_OPEN_PAGE"},
        {"View_NoSuchPage", ch(C::CH_CAT_INPUT, 3), "", "WMID_UNAVAILABLE_KNOB"},
        {"", ch(C::CH_CAT_INPUT, 3), "", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        // A new panel for each case, so that the channel or the view of the case before cannot
        // carry over.
        Widget_KnobTipItem* item = make(1);
        (void)item->setChInfo(c.channel);
        (void)item->setViewName(QString::fromLatin1(c.view));
        (void)warnings.take();
        // Counts opens of all views together, so that a wrong page opened in place of the one
        // asked for would be noticed as well.
        const int before = (int)opens->opens.size();
        // Non-zero is expected in the quiet case too: the caller learns that nothing opened even
        // when the user is not warned.
        EXPECT_NE(item->openRelatedView(), 0);
        rig::pumpPosted();
        EXPECT_EQ((int)opens->opens.size(), before);
        if (c.warning != nullptr)
            EXPECT_TRUE(warned(c.warning));
        else
            EXPECT_TRUE(warnings.all().empty());
    }
    // No parameter behind the slider: the turn is refused with a warning.
    Widget_KnobTipItem* item = make(1);
    (void)warnings.take();
    // The knob number has to match the panel's own knob 1. A turn of another knob would be
    // ignored, and the warning looked for below would not come from it.
    turn(*item, 1, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));
}

// Both panels carry the same #SEL_CH parameter text and differ only in whether they follow the
// selection. When it moves from input 3 to input 5, the follower's address and channel change and
// the fixed panel stays on input 3.
TEST_F(KnobTipItem, SelectedChannelRetargetsOnlyWhenFollowed) {
    select(ch(C::CH_CAT_INPUT, 3));
    Widget_KnobTipItem* follows = make(0);
    (void)follows->setUseSelCh(true);
    (void)follows->setMainParameter(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/BandL:0/Q:0"));
    Widget_KnobTipItem* fixed = eqPanel(1);
    EXPECT_EQ(bound(follows->slider()), QString(kBandLQ));
    select(ch(C::CH_CAT_INPUT, 5));
    EXPECT_EQ(bound(follows->slider()), QString("/Mixing/InputChannel:5/PEQ:0/Bank:0/BandL:0/Q:0"));
    EXPECT_EQ(follows->chInfo(), ch(C::CH_CAT_INPUT, 5));
    EXPECT_EQ(bound(fixed->slider()), QString(kBandLQ));
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemCompOneKnobThresh;

// Adds the compressor page to the base fixture, so that the panel's related view exists and a
// refusal to open it is due to the channel, not to an unknown view.
class KnobTipComp : public KnobTipItem {
protected:
    void SetUp() override {
        KnobTipItem::SetUp();
        if (HasFatalFailure()) return;
        // The root is given the holder by reference while ownership stays here, so the holder has
        // to live for as long as the root may use it.
        compPage.reset(new PageHolder<7, 0x7FFFFFFF>("LayerMain", "View_SelChComp"));
        ASSERT_EQ(root->addViewHolder(*compPage), 0);
    }
    void TearDown() override {
        // The reverse of SetUp: the base drops the panels and takes down its own part first, and
        // only then is the page holder freed.
        KnobTipItem::TearDown();
        compPage.reset();
    }
    // Sets no main parameter, unlike the other builders: this panel picks the threshold or the
    // one-knob depth by itself from the channel's one-knob switch. The channel should be selected
    // before the call, since the panel follows the selection from the start.
    Widget_KnobTipItemCompOneKnobThresh* makeComp() {
        items.emplace_back(new Widget_KnobTipItemCompOneKnobThresh(nullptr, 0));
        auto* item = static_cast<Widget_KnobTipItemCompOneKnobThresh*>(items.back().get());
        (void)item->setCollections(root->modelDataCollection(), &expressions);
        item->show();
        (void)item->setUseSelCh(true);
        (void)item->setViewName(QStringLiteral("View_SelChComp"));
        (void)item->initialize();
        settle();
        return item;
    }
    std::unique_ptr<UIWidgets::ViewHolder> compPage;
};

// Goes through threshold, depth and back, then to a channel with no compressor and back again. No
// call is made on the panel between the writes, so the title and both bindings have to follow the
// parameters by themselves.
TEST_F(KnobTipComp, OneKnobDepthOrThresholdAndNoneWithoutACompressor) {
    select(ch(C::CH_CAT_INPUT, 3));
    // Written before the panel exists, so that the first state checked is a known one and not
    // whatever the model started with.
    write("/Mixing/InputChannel:3/Comp:0/Bank:0/OneKnob:0/On:0", KVariant((uint8_t)0));
    Widget_KnobTipItemCompOneKnobThresh* item = makeComp();
    EXPECT_EQ(item->objectName(), QString("Widget_KnobTipItemCompOneKnobThresh"));
    EXPECT_EQ(item->title(), QString("Comp Thr"));
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:3/Comp:0/Bank:0/Compressor:0/Threshold:0"));
    EXPECT_EQ(item->findChild<UIWidgets::PALabel*>(QStringLiteral("Icon"))->title(),
              QString(":/UDKnobTip/icon_threshold"));

    write("/Mixing/InputChannel:3/Comp:0/Bank:0/OneKnob:0/On:0", KVariant((uint8_t)1));
    EXPECT_EQ(item->title(), QString("Comp"));
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:3/Comp:0/Bank:0/OneKnob:0/Depth:0"));
    EXPECT_EQ(bound(item->parameterLabel()), QString("/Mixing/InputChannel:3/Comp:0/Bank:0/OneKnob:0/Depth:0"));
    write("/Mixing/InputChannel:3/Comp:0/Bank:0/OneKnob:0/On:0", KVariant((uint8_t)0));
    EXPECT_EQ(item->title(), QString("Comp Thr"));

    // An effect bus has no compressor: nothing bound, the knob warns.
    select(ch(C::CH_CAT_FX_BUS, 0));
    // The missing parameter has to be gone from both widgets. A label left on the old channel
    // would go on showing input 3's value.
    EXPECT_EQ(item->slider()->modelData(0), nullptr);
    EXPECT_EQ(item->parameterLabel()->modelData(0), nullptr);
    (void)warnings.take();
    // Turning and pressing are refused for different reasons and warn with different ids: the turn
    // has no parameter to edit, the press asks for a page this channel cannot open.
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));
    press(*item, 0);
    release(*item, 0);
    EXPECT_TRUE(warned("WMID_CANNOT_OPEN_PAGE"));
    // Returning to an input must bind again; having once been without a compressor must not leave
    // the panel stuck.
    select(ch(C::CH_CAT_INPUT, 3));
    EXPECT_NE(item->slider()->modelData(0), nullptr);
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemAutoMixerWeight;
using ORVANE::Widget_KnobTipItemBrightness;
using ORVANE::Widget_KnobTipItemSelChIncDec;

// Fixture for the panels with a class of their own. Its add() builds any of them, and the EQ and
// factory fixtures below inherit it.
class KnobTipConsole : public KnobTipItem {
protected:
    template <class Item, class... Args>
    Item* add(Args... args) {
        // The panel is put on knob 0, so tests turn knob 0 to reach it. Extra arguments go to the
        // constructor after the parent and the knob, such as a brightness item or a packed
        // channel. Neither initialize() nor settle() is called here; the caller sets the parameter
        // first and then does what its panel needs.
        items.emplace_back(new Item(nullptr, 0, args...));
        auto* item = static_cast<Item*>(items.back().get());
        (void)item->setCollections(root->modelDataCollection(), &expressions);
        item->show();
        return item;
    }
};

// Inputs 7 and 8 lie on either side of the limit: input 7 has an automixer weight and input 8 has
// none. The panel must let go of its parameter when the selection crosses over, or a turn would
// still edit input 7.
TEST_F(KnobTipConsole, AutoMixerWeightOnlyWhereThereIsAnAutomixer) {
    select(ch(C::CH_CAT_INPUT, 7));
    auto* item = add<Widget_KnobTipItemAutoMixerWeight>();
    (void)item->setUseSelCh(true);
    (void)item->setMainParameter(QStringLiteral("#SEL_CH/AutoMixer:0/Weight:0"));
    settle();
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:7/AutoMixer:0/Weight:0"));
    select(ch(C::CH_CAT_INPUT, 8));
    EXPECT_EQ(item->slider()->modelData(0), nullptr);
    // The panel has a model slot besides the slider's, and it has to be empty as well.
    EXPECT_EQ(item->modelData(0), nullptr);
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));
}

// #BANK stands for the bank number held in Select: 1 gives Bank:1 and 0 gives Bank:0. The
// selection is changed while the panel is up, so the address must be worked out again and not just
// once at the start.
TEST_F(KnobTipConsole, BrightnessFollowsTheBank) {
    write("/StaticSetup/Brightness:0/Select:0", KVariant((uint8_t)1));
    auto* item = add<Widget_KnobTipItemBrightness>(QStringLiteral("PANEL"));
    (void)item->setMainParameter(QStringLiteral("/StaticSetup/Brightness:0/#BANK/PanelBrightness:0"));
    settle();
    EXPECT_EQ(bound(item->slider()), QString("/StaticSetup/Brightness:0/Bank:1/PanelBrightness:0"));
    write("/StaticSetup/Brightness:0/Select:0", KVariant((uint8_t)0));
    EXPECT_EQ(bound(item->slider()), QString("/StaticSetup/Brightness:0/Bank:0/PanelBrightness:0"));
    EXPECT_TRUE(item->isValid());

    // Whether an item is valid depends on the product: the channel name brightness is refused on
    // one and accepted on the other, while the panel brightness passes even on the first.
    struct Case {
        ORVANE::ProductType product;
        const char* item;
        bool valid;
    } cases[] = {{ORVANE::PRODUCT_DA_VAVE, "CH NAME", false}, {ORVANE::PRODUCT_DA_VAVE, "CH COLOR", false},
                 {ORVANE::PRODUCT_DA_VAVE, "PANEL", true},    {ORVANE::PRODUCT_RV8, "CH NAME", true}};
    for (const Case& c : cases) {
        // The product type lives in a singleton shared by the whole process, so it is set back
        // after the loop. The checks inside are EXPECTs, which let the loop run to its end and
        // reach that line.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        // The temporary panel gets no collections and is not shown: its answer needs only the item
        // name and the current product.
        EXPECT_EQ(Widget_KnobTipItemBrightness(nullptr, 0, QString::fromLatin1(c.item)).isValid(), c.valid) << c.item;
    }
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

// Only the direction of a turn counts, not its size. The selection is read back after each event,
// because every step starts from where the last one ended.
TEST_F(KnobTipConsole, ChannelSelectStepsOneChannelPerTick) {
    select(ch(C::CH_CAT_INPUT, 5));
    auto* item = add<Widget_KnobTipItemSelChIncDec>();
    settle();
    // Choosing a channel has no value of its own to show, so the slider and the value label stay
    // hidden.
    EXPECT_FALSE(item->slider()->isVisible());
    EXPECT_FALSE(item->parameterLabel()->isVisible());
    // Starting from input 5, three ticks down move one channel to 4, then single ticks up give 5
    // and 6.
    struct Step {
        int ticks;
        int id;
    } steps[] = {{-3, 4}, {1, 5}, {1, 6}};
    for (const Step& st : steps) {
        // Any knob's turn: the panel does not check it.
        turn(*item, 3, st.ticks);
        EXPECT_EQ(OrvaneChInfo(read(kSelected).toUInt32()), ch(C::CH_CAT_INPUT, st.id)) << st.ticks;
    }
    // The opening turn moves it once; an opening press does not.
    QMap<QString, QVariant> opened;
    // These are the details of the event that opened the tip. The knob index is 2 although the
    // panel is on knob 0, and the step is still made: from 6 down to 5.
    opened.insert("_EncoderEvtType", QVariant::fromValue((unsigned)UIWidgets::HUIEncoderEvent::EncoderTick));
    opened.insert("_EncoderIndex", QVariant::fromValue(2u));
    opened.insert("_EncoderDelta", QVariant::fromValue(-1));
    EXPECT_EQ(item->specificJobWhenOpen(opened), 0);
    settle();
    EXPECT_EQ(OrvaneChInfo(read(kSelected).toUInt32()), ch(C::CH_CAT_INPUT, 5));
    // Only the event type is changed; the delta of -1 is still in the map. The selection staying
    // at 5 therefore shows that the type decides, not the delta.
    opened["_EncoderEvtType"] = QVariant::fromValue((unsigned)UIWidgets::HUIButtonEvent::ButtonPress);
    EXPECT_EQ(item->specificJobWhenOpen(opened), 0);
    settle();
    EXPECT_EQ(OrvaneChInfo(read(kSelected).toUInt32()), ch(C::CH_CAT_INPUT, 5));
    // An invalid selection starts from the first input.
    write(kSelected, KVariant(0x44000000u));
    // A downward tick from an invalid selection ends on input 0, so it neither wraps round to
    // another channel nor leaves the selection invalid.
    turn(*item, 0, -1);
    EXPECT_EQ(OrvaneChInfo(read(kSelected).toUInt32()), ch(C::CH_CAT_INPUT, 0));
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemGate;
using ORVANE::Widget_KnobTipItemHPF;

// Two switches act on this panel in different ways. The filter's own switch only greys the value,
// and the knob keeps working; the one-knob EQ blocks the knob unless its mode is Intensity.
TEST_F(KnobTipConsole, HPFGreysWhenOffAndYieldsToTheOneKnobEQ) {
    select(ch(C::CH_CAT_INPUT, 3));
    const char* on = "/Mixing/InputChannel:3/PEQ:0/Bank:0/HPF:0/On:0";
    const char* oneKnob = "/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/On:0";
    const char* mode = "/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/Mode:0";
    const char* frequency = "/Mixing/InputChannel:3/PEQ:0/Bank:0/HPF:0/Frequency:0";
    write(on, KVariant((uint8_t)0));
    write(oneKnob, KVariant((uint8_t)0));
    auto* item = add<Widget_KnobTipItemHPF>();
    (void)item->setUseSelCh(true);
    (void)item->setMainParameter(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/HPF:0/Frequency:0"));
    (void)item->initialize();
    settle();
    EXPECT_EQ(bound(item->slider()), QString(frequency));
    // Greyed is not unbound: the slider still has its address here, and the turn below changes the
    // frequency while the filter is off.
    EXPECT_FALSE(item->parameterLabel()->isEnabled());
    const KVariant before = read(frequency);
    turn(*item, 0, 1);
    const KVariant turned = read(frequency);
    EXPECT_NE(turned.toUInt32(), before.toUInt32()) << "off, it still turns";
    write(on, KVariant((uint8_t)1));
    EXPECT_TRUE(item->parameterLabel()->isEnabled());

    write(oneKnob, KVariant((uint8_t)1));
    write(mode, KVariant("Loudness", 16));
    (void)warnings.take();
    // The refused turn must leave the value alone as well as warn, so the frequency is compared
    // with the one reached by the earlier turn.
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_ONEKNOB_ENABLED"));
    EXPECT_EQ(read(frequency).toUInt32(), turned.toUInt32());
    write(mode, KVariant("Intensity", 16));
    turn(*item, 0, 1);
    EXPECT_NE(read(frequency).toUInt32(), turned.toUInt32());
}

// Starts on an AUX, which has no gate, and then moves to an input: a panel that found nothing to
// bind when it was set up must still bind when a suitable channel is selected.
TEST_F(KnobTipConsole, GateOnlyWhereThereIsAGate) {
    select(ch(C::CH_CAT_AUX, 0));
    auto* item = add<Widget_KnobTipItemGate>();
    (void)item->setUseSelCh(true);
    (void)item->setMainParameter(QStringLiteral("#SEL_CH/Gate:0/Bank:0/Gate:0/Threshold:0"));
    settle();
    EXPECT_EQ(item->slider()->modelData(0), nullptr);
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));
    select(ch(C::CH_CAT_INPUT, 2));
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:2/Gate:0/Bank:0/Gate:0/Threshold:0"));
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemCHLevel;
using ORVANE::Widget_KnobTipItemPan;
using ORVANE::Widget_KnobTipItemSendLevel;

// Writes a channel's packed number as decimal text, the form in which a panel or the factory takes
// a fixed channel. Widget_KnobTipItem::packedChannelOf reads it back.
QString packed(const OrvaneChInfo& c) { return QString::number(c.toData()); }

// #CH_LEVEL has two targets: the fade level while the channel is fading, the fader otherwise. A
// turn during the fade writes the fade level and copies it to the fader, so the level does not
// jump when the fade ends and the panel goes back to the fader.
TEST_F(KnobTipConsole, ChannelLevelFollowsTheFade) {
    const char* fading = "/ConsoleStatus/Fading:0/InputChannel:3/On:0";
    const char* fadeLevel = "/ConsoleStatus/Fading:0/InputChannel:3/Level:0";
    const char* fader = "/Mixing/InputChannel:3/Fader:0/Level:0";
    select(ch(C::CH_CAT_INPUT, 3));
    write(fading, KVariant((uint8_t)1));
    // A known start value, so that the check after the turn can tell that the level moved.
    write(fadeLevel, KVariant((int16_t)-2000));
    auto* item = add<Widget_KnobTipItemCHLevel>(QString());
    (void)item->setMainParameter(QStringLiteral("#CH_LEVEL"));
    (void)item->setUseSelCh(true);
    settle();
    EXPECT_TRUE(item->isFading());
    EXPECT_EQ(bound(item->slider()), QString(fadeLevel));
    turn(*item, 0, 1);
    EXPECT_NE(read(fadeLevel).toInt32(), -2000);
    EXPECT_EQ(read(fader).toInt32(), read(fadeLevel).toInt32()) << "copied to the fader";
    // Ending the fade is a parameter write only; the panel has to notice it and move its slider to
    // the fader.
    write(fading, KVariant((uint8_t)0));
    EXPECT_FALSE(item->isFading());
    EXPECT_EQ(bound(item->slider()), QString(fader));

    // The monitor: its own level, never a fade's.
    auto* monitor = add<Widget_KnobTipItemCHLevel>(packed(ch(C::CH_CAT_MONITOR, 0)));
    (void)monitor->setMainParameter(QStringLiteral("#CH_LEVEL"));
    (void)monitor->setUseSelCh(false);
    settle();
    EXPECT_EQ(bound(monitor->slider()), QString("/Setup/Monitor:0/Level:0/Level:0"));
    EXPECT_TRUE(monitor->isValid());
    // A fixed channel this product lacks is no valid assignment.
    EXPECT_FALSE(Widget_KnobTipItemCHLevel(nullptr, 0, packed(ch(C::CH_CAT_INPUT, 16))).isValid());
}

// The same #INPUT_PAN leads to different parameters: the output balance for an AUX with Relation
// 1, nothing for a mono AUX, and the pan to stereo for an input. Changing the relation alone, with
// the channel kept, must already drop the binding.
TEST_F(KnobTipConsole, PanOrBalanceByChannelKind) {
    select(ch(C::CH_CAT_AUX, 2));
    write("/Mixing/Mix:2/Signal:0/Relation:0", KVariant((uint8_t)1));
    auto* item = add<Widget_KnobTipItemPan>();
    (void)item->setUseSelCh(true);
    (void)item->setMainParameter(QStringLiteral("#INPUT_PAN"));
    settle();
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/Mix:2/Output:0/Balance:0"));
    write("/Mixing/Mix:2/Signal:0/Relation:0", KVariant((uint8_t)0));
    EXPECT_EQ(item->slider()->modelData(0), nullptr) << "a mono AUX has no balance";
    select(ch(C::CH_CAT_INPUT, 1));
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:1/ToStereo:0/Pan:0"));
}

// Whether a send exists depends on the product as well as on both channels, so the product is set
// before the panels are built. It is shared by the whole process and is put back to RV8 by the
// last change below.
TEST_F(KnobTipConsole, SendLevelByTheProductsSendMatrix) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    select(ch(C::CH_CAT_STIN, 1));
    auto* item = add<Widget_KnobTipItemSendLevel>(packed(ch(C::CH_CAT_AUX, 0)));
    (void)item->setUseSelCh(true);
    (void)item->setMainParameter(QStringLiteral("#SEL_CH/#TO_CH/Level:0"));
    settle();
    // Two placeholders are filled in: #SEL_CH with the selected stereo input, and #TO_CH with the
    // node of the fixed destination, where AUX 0 becomes ToMix:0.
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/StInChannel:1/ToMix:0/Level:0"));
    EXPECT_TRUE(item->subParameter()->isVisible());
    EXPECT_EQ(item->subParameter()->title(), QString::fromStdString(ch(C::CH_CAT_AUX, 0).toString(6)));
    // The label for the destination grows 19 pixels to the left and keeps its right edge: 117 + 58
    // = 175, the same as 136 + 39 in the plain layout.
    EXPECT_EQ(item->subParameter()->geometry(), QRect(136 - 19, 58, 39 + 19, 22));

    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    // Looks at the two channel categories alone. The panel built next shows the effect of the
    // refusal: no parameter behind its slider.
    EXPECT_FALSE(Widget_KnobTipItemSendLevel::canSend(C::CH_CAT_STIN, C::CH_CAT_SUB));
    auto* sub = add<Widget_KnobTipItemSendLevel>(packed(ch(C::CH_CAT_SUB, 0)));
    (void)sub->setUseSelCh(true);
    (void)sub->setMainParameter(QStringLiteral("#SEL_CH/#TO_CH/Level:0"));
    settle();
    EXPECT_EQ(sub->slider()->modelData(0), nullptr);

    // The older family sends to effect returns by pairs.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZO5);
    EXPECT_TRUE(Widget_KnobTipItemSendLevel::canSend(C::CH_CAT_INPUT, C::CH_CAT_FX_RTN));
    // Two returns share one send node, so return 3 belongs to node 3 / 2 = 1.
    EXPECT_EQ(Widget_KnobTipItemSendLevel::sendNode(ch(C::CH_CAT_FX_RTN, 3)), QString("ToFX:1"));
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    // On the other product the same return has no send node and the name is empty, so the result
    // must be checked before it is put into an address.
    EXPECT_EQ(Widget_KnobTipItemSendLevel::sendNode(ch(C::CH_CAT_FX_RTN, 3)), QString());
}

TEST_F(KnobTipConsole, Parameter2TextOutOfRangeReadsZero) {
    // Reading is lenient, as the text may be anything: a leading space is skipped, digits before
    // other letters count, and text without a number gives 0. 4294967296 is one more than 32 bits
    // can hold and gives 0, while -1 wraps round to the largest value.
    struct Case {
        const char* text;
        unsigned int packed;
    } cases[] = {{"abc", 0},       {"4294967296", 0}, {"99999999999999999999", 0}, {"-99999999999999999999", 0},
                 {" 268435456", 268435456u}, {"12abc", 12}, {"-1", 0xFFFFFFFFu}, {"", 0}};
    for (const Case& c : cases)
        EXPECT_EQ(Widget_KnobTipItem::packedChannelOf(QString::fromLatin1(c.text)), c.packed) << c.text;
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemEQFrequency;
using ORVANE::Widget_KnobTipItemEQQ;

// Fixture for the EQ panels, with the parameters they depend on besides their own: the selected
// band, the one-knob switch and its mode. Tests write these before building a panel, so that it
// starts in a known state.
class KnobTipEQ : public KnobTipConsole {
protected:
    // The 3 is what #CATEGORY turns into for an input, as BandSelectWalksTheCategorysBands checks;
    // it is not the channel number. The values used for inputs are 0 for HPF, 2 for L, 3 for LM, 4
    // for the next band up and 5 for H.
    static constexpr const char* kBand = "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:3";
    // This switch and the mode below belong to input 3 alone, so they affect a panel only while
    // input 3 is its channel.
    static constexpr const char* kOneKnob = "/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/On:0";
    static constexpr const char* kMode = "/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/Mode:0";
    template <class Item>
    Item* eq(const char* main) {
        // Builds on add() and finishes what that leaves open: follow the selection, set the
        // parameter, initialize, settle. The panel follows the selected channel, so the test has
        // to select it beforehand.
        auto* item = add<Item>();
        (void)item->setUseSelCh(true);
        (void)item->setMainParameter(QString::fromLatin1(main));
        (void)item->initialize();
        settle();
        return item;
    }
};

// #BAND stands for the node of the selected band, so writing the band selection moves the slider.
// A turn can be refused for two reasons with different warnings: the band has no Q, or the
// one-knob EQ is on.
TEST_F(KnobTipEQ, QOfTheSelectedBandWhileTheOneKnobEQIsOff) {
    select(ch(C::CH_CAT_INPUT, 3));
    write(kBand, KVariant((uint8_t)2));
    write(kOneKnob, KVariant((uint8_t)0));
    auto* item = eq<Widget_KnobTipItemEQQ>("#SEL_CH/PEQ:0/Bank:0/#BAND/Q:0");
    EXPECT_EQ(bound(item->slider()), QString(kBandLQ));
    EXPECT_EQ(item->subParameter()->title(), QString("L"));
    EXPECT_TRUE(item->subParameter()->isVisible());
    EXPECT_TRUE(item->parameterLabel()->isVisible());

    // The HPF band has no Q.
    write(kBand, KVariant((uint8_t)0));
    // The band's name is still shown when the value is hidden, so the user can see which band
    // leaves the knob without a function.
    EXPECT_EQ(item->subParameter()->title(), QString("HPF"));
    EXPECT_FALSE(item->parameterLabel()->isVisible());
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));

    // One-knob EQ on: it owns the bands.
    write(kBand, KVariant((uint8_t)3));
    // The band number is not the node number: selection 3 is the node Band:0, because the L band
    // has a node of its own.
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:3/PEQ:0/Bank:0/Band:0/Q:0"));
    write(kOneKnob, KVariant((uint8_t)1));
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_ONEKNOB_ENABLED"));
    write(kOneKnob, KVariant((uint8_t)0));
}

// With the one-knob EQ on, the frequency can be edited only if both conditions hold: the mode is
// Intensity and the HPF band is selected. They are brought in one after the other, so that
// Intensity alone, with the L band, is seen to be not enough.
TEST_F(KnobTipEQ, FrequencyWithTheOneKnobEQOnlyInIntensityOnTheHPF) {
    select(ch(C::CH_CAT_INPUT, 3));
    write(kBand, KVariant((uint8_t)2));
    write(kOneKnob, KVariant((uint8_t)1));
    write(kMode, KVariant("Loudness", 16));
    auto* item = eq<Widget_KnobTipItemEQFrequency>("#SEL_CH/PEQ:0/Bank:0/#BAND/Frequency:0");
    EXPECT_FALSE(item->isAvailable());
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_ONEKNOB_ENABLED"));
    write(kMode, KVariant("Intensity", 16));
    EXPECT_FALSE(item->isAvailable()) << "only with the HPF band";
    write(kBand, KVariant((uint8_t)0));
    EXPECT_TRUE(item->isAvailable());
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:3/PEQ:0/Bank:0/HPF:0/Frequency:0"));
    const KVariant before = read("/Mixing/InputChannel:3/PEQ:0/Bank:0/HPF:0/Frequency:0");
    turn(*item, 0, 1);
    EXPECT_NE(read("/Mixing/InputChannel:3/PEQ:0/Bank:0/HPF:0/Frequency:0").toUInt32(), before.toUInt32());
    // The one-knob EQ is switched off first, so that the warning expected next must come from the
    // missing EQ.
    write(kOneKnob, KVariant((uint8_t)0));
    // A channel without an EQ: the knob is refused.
    select(ch(C::CH_CAT_MONITOR, 0));
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemEQOneKnobGain;
using ORVANE::Widget_KnobTipItemEQSelectBand;

// Adds readers for the icon and for the list of bands; the factory fixture below uses them as
// well.
class KnobTipEQPanels : public KnobTipEQ {
protected:
    // The icon is a label whose title is the picture's resource path, so comparing the text is
    // enough to tell which picture was chosen.
    static QString icon(Widget_KnobTipItem* item) {
        return item->findChild<UIWidgets::PALabel*>(QStringLiteral("Icon"))->title();
    }
    // The bands the band selector's expression walks through; empty without one.
    static std::vector<short> bands(Widget_KnobTipItemEQSelectBand* item) {
        return item->bandExpression() != nullptr ? item->bandExpression()->bands() : std::vector<short>();
    }
};

// One panel with three roles: the depth while the one-knob EQ is on, the gain of the selected band
// while it is off, and an on/off switch when that band is a filter. Title, icon, binding and value
// label change together, and the same panel is kept throughout to catch anything left over from
// the role before.
TEST_F(KnobTipEQPanels, OneKnobDepthOrTheSelectedBandsGainOrFilterSwitch) {
    const char* hpfOn = "/Mixing/InputChannel:3/PEQ:0/Bank:0/HPF:0/On:0";
    select(ch(C::CH_CAT_INPUT, 3));
    write(kOneKnob, KVariant((uint8_t)1));
    write(kBand, KVariant((uint8_t)3));
    auto* item = eq<Widget_KnobTipItemEQOneKnobGain>("");
    EXPECT_EQ(item->objectName(), QString("Widget_KnobTipItemEQOneKnobGain"));
    EXPECT_EQ(item->title(), QString("EQ 1-knob"));
    EXPECT_EQ(icon(item), QString(":/UDKnobTip/icon_1knob"));
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/Depth:0"));
    EXPECT_FALSE(item->subParameter()->isVisible()) << "the one-knob EQ owns the bands";
    // The one-knob EQ does not block this knob: it edits the depth.
    const uint32_t depth = read("/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/Depth:0").toUInt32();
    (void)warnings.take();
    turn(*item, 0, 2);
    EXPECT_NE(read("/Mixing/InputChannel:3/PEQ:0/Bank:0/OneKnob:0/Depth:0").toUInt32(), depth);
    EXPECT_FALSE(warned("WMID_ONEKNOB_ENABLED"));

    write(kOneKnob, KVariant((uint8_t)0));
    EXPECT_EQ(item->title(), QString("EQ Gain"));
    EXPECT_EQ(icon(item), QString(":/UDKnobTip/icon_EQ_g"));
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:3/PEQ:0/Bank:0/Band:0/Gain:0"));
    EXPECT_FALSE(item->isOnOffMode());
    // In gain mode the label takes its text from the parameter. In switch mode it does not, and
    // shows a fixed "ON" instead.
    EXPECT_TRUE(item->parameterLabel()->useModel());
    EXPECT_TRUE(item->subParameter()->isVisible());

    // The HPF band: its switch, "ON" greyed while off.
    write(hpfOn, KVariant((uint8_t)0));
    write(kBand, KVariant((uint8_t)0));
    EXPECT_EQ(bound(item->slider()), QString(hpfOn));
    EXPECT_TRUE(item->isOnOffMode());
    EXPECT_FALSE(item->parameterLabel()->useModel());
    EXPECT_EQ(item->parameterLabel()->title(), QString("ON"));
    // The text stays "ON" in both states; whether the filter is on is told by the label being
    // enabled or greyed.
    EXPECT_FALSE(item->parameterLabel()->isEnabled());
    write(hpfOn, KVariant((uint8_t)1));
    EXPECT_TRUE(item->parameterLabel()->isEnabled());
    EXPECT_FALSE(rig::grabWidget(*item, rig::outputDir(), QStringLiteral("knobtip_eq_gain_hpf")).isNull());

    // The L and H bands as filters switch their filter.
    struct Case {
        unsigned band;
        const char* type;
        const char* main;
    } cases[] = {{2, "/Mixing/InputChannel:3/PEQ:0/Bank:0/BandL:0/Type:0", "BandL:0/HPFOn:0"},
                 {5, "/Mixing/InputChannel:3/PEQ:0/Bank:0/BandH:0/Type:0", "BandH:0/LPFOn:0"}};
    for (const Case& c : cases) {
        write(c.type, KVariant((uint8_t)2));
        write(kBand, KVariant((uint8_t)c.band));
        EXPECT_EQ(bound(item->slider()), "/Mixing/InputChannel:3/PEQ:0/Bank:0/" + QString(c.main)) << c.band;
        EXPECT_TRUE(item->isOnOffMode()) << c.band;
        // The band stays selected and only its type changes, so the panel must watch the type too.
        write(c.type, KVariant((uint8_t)0));
        EXPECT_FALSE(item->isOnOffMode()) << c.band;
    }
    // A channel without an EQ: value and slider off.
    select(ch(C::CH_CAT_MONITOR, 0));
    EXPECT_FALSE(item->parameterLabel()->isVisible());
    EXPECT_FALSE(item->slider()->isEnabled());
}

// The band selector edits a GUI parameter whose allowed values depend on the channel. Its
// expression holds the list of bands and the knob moves along that list, which is rebuilt when the
// channel, the one-knob switch or the mode changes.
TEST_F(KnobTipEQPanels, BandSelectWalksTheCategorysBands) {
    write(kOneKnob, KVariant((uint8_t)0));
    select(ch(C::CH_CAT_INPUT, 3));
    auto* item = eq<Widget_KnobTipItemEQSelectBand>("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:#CATEGORY");
    EXPECT_EQ(bound(item->slider()), QString(kBand));
    EXPECT_FALSE(item->parameterLabel()->isVisible()) << "the band button names the band";
    // The lists have gaps, so a band number is not its place in the list: the stereo input has
    // only L and H, and the AUX and matrix lack the HPF that an input has.
    struct Case {
        OrvaneChInfo channel;
        std::vector<short> bands;
        bool available;
    } cases[] = {{ch(C::CH_CAT_INPUT, 3), {0, 2, 3, 4, 5}, true},
                 {ch(C::CH_CAT_STIN, 1), {2, 5}, true},
                 {ch(C::CH_CAT_AUX, 2), {2, 3, 4, 5}, true},
                 {ch(C::CH_CAT_MATRIX, 0), {2, 3, 4, 5}, true},
                 {ch(C::CH_CAT_MONITOR, 0), {}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel.toString(5));
        select(c.channel);
        EXPECT_EQ(item->isAvailable(), c.available);
        EXPECT_EQ(item->slider()->isEnabled(), c.available);
        // The monitor has no EQ and so no band list to compare; for it only the refusal is
        // checked.
        if (c.available) {
            EXPECT_EQ(bands(item), c.bands);
            // The slider must use the very expression that holds the list. With any other, a turn
            // could select a band the channel does not have.
            EXPECT_EQ(item->slider()->expression(0), item->bandExpression());
        }
    }

    // On an input the knob walks HPF, L, LM and stops at the lowest band.
    select(ch(C::CH_CAT_INPUT, 3));
    // From 0 one tick leads to 2, since 1 is not in an input's list; the next leads to 3. Five
    // ticks down from there are more than the two places left, and the walk stops at 0 without
    // wrapping.
    write(kBand, KVariant((uint8_t)0));
    turn(*item, 0, 1);
    EXPECT_EQ(read(kBand).toUInt32(), 2u);
    EXPECT_EQ(item->subParameter()->title(), QString("L"));
    turn(*item, 0, 1);
    EXPECT_EQ(read(kBand).toUInt32(), 3u);
    EXPECT_EQ(item->subParameter()->title(), QString("LM"));
    turn(*item, 0, -5);
    EXPECT_EQ(read(kBand).toUInt32(), 0u);
    uint32_t angle = 0;
    Expression::PrmAttribute attribute;
    attribute.minimum = 0;
    attribute.maximum = 5;
    attribute.scale = 1;
    ASSERT_NE(item->bandExpression(), nullptr);
    EXPECT_EQ(item->bandExpression()->toDegree(angle, KVariant(3), attribute), 0);
    // 180 is three fifths of 300: the angle goes by the band number between minimum and maximum,
    // not by the band's place in the list, where band 3 comes third of five.
    EXPECT_EQ(angle, 180u) << "band 3 of five";
    KVariant parsed(9);
    // The length 4 takes in the three letters and the terminator. Text that names no band is
    // answered with an error code.
    EXPECT_EQ(item->bandExpression()->fromText(parsed, "abc", 4, attribute), (kerr_t)0x80000003);

    // One-knob EQ on: only in its intensity mode, and only the HPF.
    write(kMode, KVariant("Loudness", 16));
    write(kOneKnob, KVariant((uint8_t)1));
    EXPECT_FALSE(item->isAvailable());
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_ONEKNOB_ENABLED"));
    write(kMode, KVariant("Intensity", 16));
    EXPECT_TRUE(item->isAvailable());
    // Intensity mode cuts the list down to the HPF alone, so the two ticks that follow have
    // nowhere to go and the selection stays at 0.
    EXPECT_EQ(bands(item), (std::vector<short>{0}));
    turn(*item, 0, 2);
    EXPECT_EQ(read(kBand).toUInt32(), 0u) << "it stays on the HPF";
    write(kOneKnob, KVariant((uint8_t)0));
    // Switching the one-knob EQ off must bring back the whole list for the input, not just make
    // the knob usable again.
    EXPECT_EQ(bands(item), (std::vector<short>{0, 2, 3, 4, 5}));

    // No EQ: refused as unavailable.
    select(ch(C::CH_CAT_MONITOR, 0));
    (void)warnings.take();
    turn(*item, 0, 1);
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));
}

}  // namespace
}  // namespace knobtiptest

namespace knobtiptest {
namespace {

using ORVANE::Widget_KnobTipItemFactory;

// Fixture for panels made by the factory. They are children of host and belong to it, so they are
// not kept in items, and host has to be there before build() is called.
class KnobTipFactory : public KnobTipEQPanels {
protected:
    void SetUp() override {
        KnobTipEQPanels::SetUp();
        if (HasFatalFailure()) return;
        // The panels take their models from their parent, as in the tip.
        host.reset(new UIWidgets::PAWidget(nullptr));
        (void)host->setCollections(root->modelDataCollection(), &expressions);
        host->resize(800, 104);
        // Qt reports a child as visible only while its parent is shown, so the visibility checks
        // below depend on this.
        host->show();
    }
    void TearDown() override {
        // Deleting host deletes the panels in it, which must happen before the base takes down the
        // models and expressions they use.
        host.reset();
        KnobTipEQPanels::TearDown();
    }
    // Makes a panel on knob 1 from an assignment's texts, then initializes, shows and settles it.
    // An assignment the factory does not know gives null, which is handed on, so callers that
    // expect a panel have to check. No parameter is set here: that is left to the factory.
    Widget_KnobTipItem* build(const char* function, const char* parameter1, const QString& parameter2 = QString()) {
        Widget_KnobTipItem* item = Widget_KnobTipItemFactory().create(
            host.get(), 1, QString::fromLatin1(function), QString::fromLatin1(parameter1), parameter2);
        if (item == nullptr) return nullptr;
        (void)item->initialize();
        item->show();
        settle();
        return item;
    }
    std::unique_ptr<UIWidgets::PAWidget> host;
};

// Follows the assignment texts to a finished panel: class, title, icon, page, and whether it
// follows the selected channel. The matching is exact: "selected ch" in small letters makes no
// panel, nor does a known function with an unknown parameter. An empty assignment does make one,
// the disabled "No Assign".
TEST_F(KnobTipFactory, AssignmentsMakeTheirPanels) {
    select(ch(C::CH_CAT_INPUT, 3));
    write(kBand, KVariant((uint8_t)2));
    write(kOneKnob, KVariant((uint8_t)0));
    struct Case {
        const char* function;
        const char* parameter1;
        const char* object;  // null: no panel
        const char* title;
        const char* icon;
        bool selCh;
        const char* view;
    } cases[] = {
        {"SELECTED CH", "EQ Q", "Widget_KnobTipItemEQQ", "EQ Q", ":/UDKnobTip/icon_EQ_q", true, "View_SelChEQ"},
        {"SELECTED CH", "EQ 1-KNOB/GAIN", "Widget_KnobTipItemEQOneKnobGain", "EQ Gain", ":/UDKnobTip/icon_EQ_g",
         true, "View_SelChEQ"},
        {"SELECTED CH", "COMP 1-KNOB/THR", "Widget_KnobTipItemCompOneKnobThresh", "Comp Thr",
         ":/UDKnobTip/icon_threshold", true, "View_SelChComp"},
        {"MONITOR LEVEL", "", "Widget_KnobTipItem", "Monitor", ":/UDKnobTip/icon_monitorlevel", false,
         "View_ServiceMonitor"},
        {"CH SELECT", "INC/DEC", "Widget_KnobTipItemSelChIncDec", "CH Select", ":/UDKnobTip/icon_IncDec", true, ""},
        {"", "", "Widget_KnobTipItem", "No Assign", ":/UDKnobTip/icon", false, ""},
        {"selected ch", "EQ Q", nullptr, nullptr, nullptr, false, nullptr},
        {"MONITOR LEVEL", "X", nullptr, nullptr, nullptr, false, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + "/" + c.parameter1);
        Widget_KnobTipItem* item = build(c.function, c.parameter1);
        // These cases end here, as there is no panel to look at in the checks below.
        if (c.object == nullptr) {
            EXPECT_EQ(item, nullptr);
            continue;
        }
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QString(c.object));
        EXPECT_EQ(item->title(), QString(c.title));
        EXPECT_EQ(icon(item), QString(c.icon));
        EXPECT_EQ(item->useSelCh(), c.selCh);
        EXPECT_EQ(item->viewName(), QString(c.view));
        EXPECT_EQ(item->knobIndex(), 1u);
        // The empty assignment is the one in the table that gives a disabled panel.
        EXPECT_EQ(item->isEnable(), c.function[0] != 0);
    }
    Widget_KnobTipItem* q = build("SELECTED CH", "EQ Q");
    // The test has set no parameter, so this address shows that the factory did, and that the band
    // and channel were filled in: band 2 on input 3 is the L band.
    EXPECT_EQ(bound(q->slider()), QString(kBandLQ));
    Widget_KnobTipItem* none = build("", "");
    EXPECT_FALSE(none->slider()->isVisible());
    EXPECT_EQ(none->mainParameter(), QString());

    const Widget_KnobTipItemFactory factory;
    // The factory turns an assignment into a type number, where 0 stands for no match. The surplus
    // "7" does not keep the channel select from being recognised.
    EXPECT_EQ(factory.getItemType("CH SELECT", "INC/DEC", "7"), 16u);
    EXPECT_EQ(factory.getItemType("BRIGHTNESS", "PANEL", ""), 13u);
    EXPECT_EQ(factory.getItemType("RTA OFFSET", "X", ""), 0u);
    // Looks up a type by a single name instead of an assignment's three texts, with 0 again for an
    // unknown one.
    EXPECT_EQ(factory.analizeItemType("Weight"), 17u);
    EXPECT_EQ(factory.analizeItemType("No such"), 0u);
}

// Differs from an unknown assignment, which makes no panel at all: here the texts are known but
// the channel or the item does not fit the console, and the user gets the plain disabled "No
// Assign" panel in place of the special one.
TEST_F(KnobTipFactory, AnAssignmentTheConsoleCannotServeShowsNoAssign) {
    // A fixed channel: its fader, not the selected channel, no page.
    select(ch(C::CH_CAT_INPUT, 5));
    // Input 3 is given while input 5 is selected, so the fader address below can only come from
    // the packed channel in the assignment.
    Widget_KnobTipItem* level = build("CH LEVEL", "SPECIFIC CH", packed(ch(C::CH_CAT_INPUT, 3)));
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->objectName(), QString("Widget_KnobTipItemCHLevel"));
    EXPECT_FALSE(level->useSelCh());
    EXPECT_EQ(level->viewName(), QString());
    EXPECT_EQ(bound(level->slider()), QString("/Mixing/InputChannel:3/Fader:0/Level:0"));

    // The reasons differ from case to case: an input the product does not have, a number too large
    // to read, which becomes 0, and a brightness item the other product lacks.
    struct Case {
        ORVANE::ProductType product;
        const char* function;
        const char* parameter1;
        QString parameter2;
    } cases[] = {{ORVANE::PRODUCT_RV8, "CH LEVEL", "SPECIFIC CH", packed(ch(C::CH_CAT_INPUT, 16))},
                 {ORVANE::PRODUCT_RV8, "CH LEVEL", "SPECIFIC CH", QStringLiteral("99999999999999999999")},
                 {ORVANE::PRODUCT_DA_VAVE, "BRIGHTNESS", "CH NAME", QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + " " + c.parameter2.toStdString());
        // Set before the panel is built, because the factory's choice between the special panel
        // and "No Assign" depends on the product.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        Widget_KnobTipItem* item = build(c.function, c.parameter1, c.parameter2);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->objectName(), QString("Widget_KnobTipItem"));
        EXPECT_EQ(item->title(), QString("No Assign"));
        EXPECT_EQ(icon(item), QString(":/UDKnobTip/icon"));
        EXPECT_FALSE(item->isEnable());
        EXPECT_FALSE(item->slider()->isVisible());
    }
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

}  // namespace
}  // namespace knobtiptest
