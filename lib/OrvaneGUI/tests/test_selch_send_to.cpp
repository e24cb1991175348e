// The sends-to page: the buses each sender shows and where their strips
// stand, the addresses they bind, fixed and stereo-linked buses, the L and R
// keys of a stereo pair and the scroll that follows a send changed
// elsewhere; the placement of the send strips on strip pages.
#include "OrvaneGUI/Main/sendStripLayout.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "selch_sends_fixture.h"

namespace {

using namespace selchsendstest;
namespace Layout = ORVANE::SendStripLayout;

UIWidgets::PAWidget* toStrip(View_SelChToAUX* p, int category, int id) { return p->strip(ch(category, id)); }

// Names the shown controls of a strip in a fixed order, so that one string comparison covers both
// missing and extra controls. It reads the present state, which lets a test call it again after
// pair() or busType() without reopening the page.
QString look(View_SelChToAUX* p, UIWidgets::PAWidget* strip) {
    QStringList shown;
    for (const char* n : {"ChOn", "ChPan", "ChLevel", "ChSlider", "ChPrePos", "ChName"})
        if (shownInPage(stripControl(strip, n), p)) shown << QString::fromLatin1(n);
    return shown.join(' ');
}

// The AUX strips start at 30 and the matrix strips on a page of their own. AUX 5 stands at 30 + 5
// * 80 = 430, the matrices at 680 and 760, and the width of 1350 is two pages of 650 plus 50.
TEST_F(SelChPages, SendToPlacesAuxThenMatrixStrips) {
    {
        // Before any placement: the groups padded to a strip page each.
        UIWidgets::DefaultViewHolder<View_SelChToAUX> fresh(nullptr, "LayerMain", "View_SelChToAUX", true);
        // This page is built without the GUI root and destroyed at the end of the block, before
        // the page under test is opened.
        std::unique_ptr<UIWidgets::View> page(fresh.createInstance(nullptr));
        auto* t = qobject_cast<View_SelChToAUX*>(page.get());
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->baseContent()->width(), 1330);
        EXPECT_EQ(t->strip(ch(C::CH_CAT_MATRIX, 0))->x(), 680);
    }
    View_SelChToAUX* p = openTo(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    QString title;
    EXPECT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("SEND TO"));
    EXPECT_EQ(shownIds(p, C::CH_CAT_AUX), QStringLiteral("0 1 2 3 4 5"));
    EXPECT_EQ(shownIds(p, C::CH_CAT_MATRIX), QStringLiteral("0 1"));
    EXPECT_EQ(toStrip(p, C::CH_CAT_AUX, 0)->x(), 30);
    EXPECT_EQ(toStrip(p, C::CH_CAT_AUX, 5)->x(), 430);
    EXPECT_EQ(toStrip(p, C::CH_CAT_MATRIX, 0)->x(), 680);
    EXPECT_EQ(toStrip(p, C::CH_CAT_MATRIX, 1)->x(), 760);
    EXPECT_EQ(p->baseContent()->width(), 1350);
    // isHidden() tells whether a widget itself was hidden, whatever the state of its parents, so
    // this holds even while the page is not on screen.
    for (UIWidgets::PABase* b : toStrip(p, C::CH_CAT_AUX, 0)->findChildren<UIWidgets::PABase*>())
        EXPECT_TRUE(b->isHidden()) << "the strip's own background is painted by its container";
    auto* plate = qobject_cast<ORVANE::Widget_ChNamePlate*>(control(toStrip(p, C::CH_CAT_AUX, 0), "ChName"));
    EXPECT_EQ(plate->roundedCorner(), 4u);
    plate = qobject_cast<ORVANE::Widget_ChNamePlate*>(control(toStrip(p, C::CH_CAT_AUX, 5), "ChName"));
    EXPECT_EQ(plate->roundedCorner(), 8u) << "the last of its group";
    (void)rig::grabWidget(*p, rig::outputDir() + "/selch_sends", "to_input");

    // Input 4: the fader of MATRIX 2.
    openTo(ch(C::CH_CAT_INPUT, 3));
    // The page was opened for input id 3 just before, so the address has to name that sender
    // together with the bus of the strip: InputChannel:3 and ToMatrix:1.
    UIWidgets::PAWidget* fader = control(toStrip(p, C::CH_CAT_MATRIX, 1), "ChSlider");
    ASSERT_NE(fader->modelData(0), nullptr);
    EXPECT_STREQ(fader->modelData(0)->address(), "/Mixing/InputChannel:3/ToMatrix:1/Level:0");
    EXPECT_EQ(fader->tag(), 0u) << "only the container carries the bus";
    EXPECT_STREQ(control(toStrip(p, C::CH_CAT_AUX, 2), "ChOn")->modelData(0)->address(),
                 "/Mixing/InputChannel:3/ToMix:2/On:0");
}

// An AUX sends to matrices alone, so with no AUX strips shown the first matrix moves up to x = 30.
// The link of the matrix decides whether the pan is shown, the link of the sending AUX whether it
// works as balance. The pan is fetched once and must follow both changes on the open page.
TEST_F(SelChPages, SendToAnAuxShowsTheMatricesWithTheirPans) {
    pair(ch(C::CH_CAT_MATRIX, 0), true);
    pair(ch(C::CH_CAT_AUX, 0), false);
    View_SelChToAUX* p = openTo(ch(C::CH_CAT_AUX, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(shownIds(p, C::CH_CAT_AUX), QString());
    EXPECT_EQ(shownIds(p, C::CH_CAT_MATRIX), QStringLiteral("0 1"));
    EXPECT_EQ(toStrip(p, C::CH_CAT_MATRIX, 0)->x(), 30);
    EXPECT_EQ(look(p, toStrip(p, C::CH_CAT_MATRIX, 0)), QStringLiteral("ChOn ChPan ChLevel ChSlider ChPrePos ChName"));
    auto* pan = qobject_cast<ORVANE::Widget_Slider*>(control(toStrip(p, C::CH_CAT_MATRIX, 0), "ChPan"));
    EXPECT_FALSE(pan->balance);
    pair(ch(C::CH_CAT_AUX, 0), true);
    EXPECT_TRUE(pan->balance) << "a stereo-linked AUX sends with balance";
    pair(ch(C::CH_CAT_MATRIX, 0), false);
    EXPECT_EQ(look(p, toStrip(p, C::CH_CAT_MATRIX, 0)), QStringLiteral("ChOn ChLevel ChSlider ChPrePos ChName"));
}

// The bus type applies to one strip: AUX id 2 loses its level controls while AUX 0 beside it keeps
// them. Going back to VARI restores them, and linking the bus then adds the pan.
TEST_F(SelChPages, SendToFixedAuxStripShowsItsKeyAndPlate) {
    pair(ch(C::CH_CAT_AUX, 2), false);
    busType(2, "FIXED");
    View_SelChToAUX* p = openTo(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(look(p, toStrip(p, C::CH_CAT_AUX, 2)), QStringLiteral("ChOn ChName"));
    EXPECT_EQ(look(p, toStrip(p, C::CH_CAT_AUX, 0)), QStringLiteral("ChOn ChLevel ChSlider ChPrePos ChName"));
    busType(2, "VARI");
    EXPECT_EQ(look(p, toStrip(p, C::CH_CAT_AUX, 2)), QStringLiteral("ChOn ChLevel ChSlider ChPrePos ChName"));
    pair(ch(C::CH_CAT_AUX, 2), true);
    EXPECT_EQ(look(p, toStrip(p, C::CH_CAT_AUX, 2)), QStringLiteral("ChOn ChPan ChLevel ChSlider ChPrePos ChName"));
}

// The keys choose the partner of a stereo pair by changing the selected channel, and the page then
// follows that selection. State 1 marks the side being shown. Pressing the key of that side must
// leave the selection alone; a plain toggle between the partners would fail here.
TEST_F(SelChPages, SendToLeftAndRightKeysOfAStereoPair) {
    View_SelChToAUX* p = openTo(ch(C::CH_CAT_STIN, 0));
    ASSERT_NE(p, nullptr);
    ASSERT_NE(p->buttonL(), nullptr);
    ASSERT_NE(p->buttonR(), nullptr);
    EXPECT_EQ(p->buttonL()->geometry(), QRect(480, 0, 80, 42));
    EXPECT_TRUE(shownIn(p->buttonL(), p));
    EXPECT_EQ(p->buttonL()->currentState(), 1);
    EXPECT_EQ(p->buttonR()->currentState(), 0);
    p->buttonR()->press();
    p->buttonR()->release();
    settle();
    EXPECT_EQ(read(kSelected).toUInt32(), ch(C::CH_CAT_STIN, 1).toData());
    // The selection is already written at this point, but the page may take it over later, so the
    // key states are read after chInfo() has changed.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->chInfo() == ch(C::CH_CAT_STIN, 1); }, 3000));
    EXPECT_EQ(p->buttonL()->currentState(), 0);
    EXPECT_EQ(p->buttonR()->currentState(), 1);
    p->buttonR()->press();
    p->buttonR()->release();
    settle();
    EXPECT_EQ(read(kSelected).toUInt32(), ch(C::CH_CAT_STIN, 1).toData()) << "R on R changes nothing";
    p->buttonL()->press();
    p->buttonL()->release();
    settle();
    EXPECT_EQ(read(kSelected).toUInt32(), ch(C::CH_CAT_STIN, 0).toData());
    p->buttonL()->press();
    p->buttonL()->release();
    settle();
    EXPECT_EQ(read(kSelected).toUInt32(), ch(C::CH_CAT_STIN, 0).toData()) << "L on L changes nothing";

    // These senders have no L and R side to switch between here, so both keys disappear when the
    // same page is opened for them.
    for (const OrvaneChInfo& c : {ch(C::CH_CAT_INPUT, 0), ch(C::CH_CAT_AUX, 0), ch(C::CH_CAT_STEREO, 0)}) {
        openTo(c);
        EXPECT_FALSE(shownIn(p->buttonL(), p)) << c.getCategory();
        EXPECT_FALSE(shownIn(p->buttonR(), p)) << c.getCategory();
    }
    openTo(ch(C::CH_CAT_FX_RTN, 3));
    EXPECT_TRUE(shownIn(p->buttonR(), p));
    // FX return id 3 is the right side of its pair, so R is lit as soon as the page opens.
    EXPECT_EQ(p->buttonR()->currentState(), 1);
}

TEST_F(SelChPages, SendToFollowsAMatrixSendChangedElsewhere) {
    View_SelChToAUX* p = openTo(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // Starting at 0 makes the later 650 a real movement: MATRIX 2 stands at x = 760, on the second
    // strip page.
    p->scrollArea()->setOffsetValue(0);
    UIWidgets::PAWidget* fader = control(toStrip(p, C::CH_CAT_MATRIX, 1), "ChSlider");
    fader->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(rig::pumpUntil([&] { return p->focusWidget() == fader; }, 3000));
    write("/Mixing/InputChannel:0/ToMatrix:0/Level:0", KVariant(-700));
    // The focused fader belongs to matrix id 1, so a write to matrix id 0 must not start a scroll.
    EXPECT_FALSE(p->scrollArea()->isAnimating()) << "another matrix";
    write("/Mixing/InputChannel:0/ToMatrix:1/Level:0", KVariant(-700));
    EXPECT_TRUE(rig::pumpUntil([&] { return p->scrollArea()->offsetValue() == 650; }, 3000));
}

// The placement over bare strips: tag = the packed identity.
class StripPlacement : public ::testing::Test {
protected:
    static void SetUpTestSuite() { (void)rig::app(); }
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        area.reset(new UIWidgets::PAScrollArea(nullptr));
        // The view is 700 wide, so the largest offset is the content width less 700. The offset
        // test below depends on this.
        area->setGeometry(0, 0, 700, 466);
        content = new UIWidgets::PABase(nullptr);
        (void)area->setContentWidget(content);
    }
    void TearDown() override {
        area.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
    }
    // Strips are placed in the order in which they are added. Their width of 78 leaves a gap of 2
    // in the column step of 80.
    UIWidgets::PAWidget* add(int category, int id) {
        auto* s = new UIWidgets::PABase(content);
        s->setTag(ch(category, id).toData());
        s->resize(78, 424);
        return s;
    }
    int place() {
        // The result is the new content width. The page breaks are those of the sends-from page
        // for a matrix bus, passed in as a function, so the placement itself knows nothing of
        // categories.
        return Layout::placeVisibleStrips(
            *content, *area,
            [](int category, int count) {
                return Layout::isJumpPageCategory(category, count, Layout::PAGE_SEND_FROM, ch(C::CH_CAT_MATRIX, 0));
            },
            nullptr);
    }
    std::unique_ptr<UIWidgets::PAScrollArea> area;
    UIWidgets::PABase* content = nullptr;
};

TEST_F(StripPlacement, NineStripsFillAPageAndStartTheNext) {
    std::vector<UIWidgets::PAWidget*> s;
    for (int i = 0; i < 9; ++i) s.push_back(add(C::CH_CAT_INPUT, i));
    EXPECT_EQ(place(), 1350);
    EXPECT_EQ(s[0]->x(), 30);
    EXPECT_EQ(s[6]->x(), 510);
    EXPECT_EQ(s[7]->x(), 590);
    EXPECT_EQ(s[8]->x(), 680);
    EXPECT_EQ(content->width(), 1350);
    s[3]->hide();
    (void)place();
    // With strip 3 hidden, strip 8 moves from the ninth place to the eighth, 30 + 7 * 80 = 590.
    // One page is then enough, and the width falls to 650 + 50 = 700.
    EXPECT_EQ(s[8]->x(), 590) << "hidden strips take no column";
    EXPECT_EQ(content->width(), 700);
}

TEST_F(StripPlacement, JumpCategoriesStartANewPageUnlessAtItsStart) {
    // With 3 inputs the stereo input skips the five free columns and goes to 680. With 8 or 16 the
    // page is just full, so it takes the very next column, at 680 or 1330, without an empty page
    // between. With none it stays at 30, as it already stands at a page start.
    const struct {
        int inputs;
        int stinX;
    } kCases[] = {{8, 680}, {3, 680}, {0, 30}, {16, 1330}};
    for (const auto& c : kCases) {
        for (QObject* o : content->children()) delete o;
        for (int i = 0; i < c.inputs; ++i) add(C::CH_CAT_INPUT, i);
        UIWidgets::PAWidget* stin = add(C::CH_CAT_STIN, 0);
        UIWidgets::PAWidget* fx = add(C::CH_CAT_FX_RTN, 0);
        (void)place();
        EXPECT_EQ(stin->x(), c.stinX) << c.inputs << " inputs";
        EXPECT_EQ(fx->x(), c.stinX + 80) << "effect returns follow without a break";
    }
    // 50 is the part of the width that belongs to no strip page, the same 50 as in 650 + 50 = 700
    // and 2 * 650 + 50 = 1350.
    EXPECT_EQ(Layout::contentWidthFor(30), 50);
}

// 20 strips need three pages, 3 * 650 + 50 = 2000, which allows offsets up to 2000 - 700 = 1300.
// With 11 hidden, the 9 left need two pages, 1350, and the limit drops to 650. Without the
// correction the view would stand beyond the last strip.
TEST_F(StripPlacement, AnOffsetBeyondTheContentIsPulledBack) {
    for (int i = 0; i < 20; ++i) add(C::CH_CAT_INPUT, i);
    EXPECT_EQ(place(), 2000);
    area->setOffsetValue(1300);
    ASSERT_EQ(area->offsetValue(), 1300);
    for (int i = 0; i < 11; ++i) qobject_cast<QWidget*>(content->children()[i])->hide();
    EXPECT_EQ(place(), 1350);
    EXPECT_EQ(area->offsetValue(), 650);
}

}  // namespace
