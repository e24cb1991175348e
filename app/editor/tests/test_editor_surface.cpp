// The editor surface's strip views and fader-bank keys over the real thread
// tree and parameter store, as the program runs them; pictures of the views
// go to the test's output folder.
#include <gtest/gtest.h>

#include <QMouseEvent>
#include <QPainter>

#include <memory>

#include "OrvaneClientGUI.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "View_EditorChStrip.h"
#include "View_EditorFaderBank.h"
#include "View_EditorMasterStrip.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripMeter.h"
#include "editor_gui_fixture.h"
#include "editor_surface_fixture.h"
#include "installed_resources_fixture.h"

namespace ORVANE {
TMS::SystemThread* createClientSystemThread();
}

namespace {

using ORVANE::OrvaneChInfo;
typedef OrvaneChInfo C;

// The tests drive the views through these store addresses, with write() and read() from the
// fixture, and never set a bank on a view by hand except where they call it directly.
const char kBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kTarget[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kCue[] = "/Volatile/Cue:0/ActiveCategory:0";

OrvaneChInfo ch(int category, int id) { return OrvaneChInfo(category, id, false); }

using editortest::SurfaceTest;


// Bank 0 has 16 strips that fit and bank 6 has 24 that don't, so the two writes cover the unit
// without and with its scroll bar.
TEST_F(SurfaceTest, ChannelStripsFollowTheSelectedBank) {
    ORVANE::View_EditorChStrip* view = strip();
    EXPECT_EQ(view->geometry(), QRect(119, 480, 861, 302));
    write(kBank, 0);
    ORVANE::Widget_EditorChStripUnit& unit = view->mainUnit();
    EXPECT_EQ(channels(unit), run(C::CH_CAT_INPUT, 0, 16));
    EXPECT_EQ(codes(unit), range(97, 16));
    // Eight widths of 50 come to 400, so the expected 434 also pins the 34 pixels of spacing ahead
    // of strip 8.
    EXPECT_EQ(unit.strips()[8]->geometry(), QRect(434, 0, 50, 292));
    // The content is one pixel narrower than the 861-pixel view, which is why no bar is due here.
    EXPECT_EQ(unit.content()->width(), 860);
    EXPECT_FALSE(barShown(unit));
    EXPECT_FALSE(view->groupUnit().isVisibleTo(view));
    rig::grabWidget(*view, rig::outputDir(), "chstrip_input");

    // A bank write reaches the units within one turn of the DCA list.
    write(kBank, 6);
    // Bank 6 fills its strips with the empty channel, yet they still count and take room: 24 of
    // them make the content wider than the unit.
    EXPECT_EQ(channels(unit), std::vector<OrvaneChInfo>(24, FaderBank::AbstractChStripCollection::noneChInfo()));
    EXPECT_TRUE(barShown(unit));
    EXPECT_GT(unit.content()->width(), unit.width());
    rig::grabWidget(*view, rig::outputDir(), "chstrip_remote");

    // A callback of the kind it shows still lays the strips out anew.
    ASSERT_EQ(unit.setChStripInfo({}), 0);
    view->faderBankChanged(FaderBank::FADERBANK_REMOTE);
    EXPECT_EQ(unit.strips().size(), 24);
}

TEST_F(SurfaceTest, TheGroupUnitHoldsTheLastEightBankStrips) {
    // The older family's 40-strip group layout.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_ZO5);
    // A change of family takes two calls, the product first and then the channel type's own reset.
    // The bank is written after both, so its strips are built for the new family.
    OrvaneChInfo::test_ResetProductType();
    write(kBank, 7);
    ORVANE::View_EditorChStrip* view = strip();
    ASSERT_EQ(view->changeFaderBank(FaderBank::FADERBANK_GROUP), 0);
    // The group unit keeps a fixed width of 416 at the right edge and the main unit gets the rest:
    // 861 - 416 = 445, which is both the group's x and the main unit's width.
    EXPECT_EQ(view->groupUnit().geometry(), QRect(861 - 416, 0, 416, 302));
    EXPECT_TRUE(view->groupUnit().isVisibleTo(view));
    EXPECT_EQ(channels(view->groupUnit()), run(C::CH_CAT_DCA, 0, 8));
    // Codes run on from one unit to the next: the main unit's 24 strips have 97 to 120, so the
    // group's eight have 121 to 128.
    EXPECT_EQ(codes(view->groupUnit()), range(97 + 24, 8));
    EXPECT_EQ(view->mainUnit().strips().size(), 24);
    EXPECT_EQ(codes(view->mainUnit()), range(97, 24));
    EXPECT_EQ(view->mainUnit().width(), 861 - 416);
    // Extra width goes to the main unit alone. At 1061 the group unit moves to x 645 and is still
    // 416 wide, while both units take the full height of 420.
    view->resize(1061, 420);
    EXPECT_EQ(view->groupUnit().geometry(), QRect(1061 - 416, 0, 416, 420));
    EXPECT_EQ(view->mainUnit().size(), QSize(1061 - 416, 420));
    // On this platform the group unit takes all eight bank strips.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    OrvaneChInfo::test_ResetProductType();
    // No bank write follows this second switch, so the strip list has to be rebuilt by an explicit
    // call before the view lays out its units again.
    ASSERT_EQ(gui->getChStripCollection()->constractStripChList(), 0);
    ASSERT_EQ(view->changeFaderBank(FaderBank::FADERBANK_GROUP), 0);
    EXPECT_EQ(view->groupUnit().strips().size(), 8);
    EXPECT_TRUE(view->mainUnit().strips().isEmpty());
}

// Overriding product() puts the whole fixture on this family from the start, so its tests need no
// switch of product in their bodies.
class SurfaceTestRV8S : public SurfaceTest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_RV8S; }
};

TEST_F(SurfaceTestRV8S, OutputStripsIgnoreTheTargetBus) {
    for (int target : {0, 3}) {
        // In the second round the bank is already 3, so the target is the one value that differs
        // between the rounds, and the expected list must stay the same.
        write(kTarget, target);
        write(kBank, 3);
        // The list adds up to a full row of 16: six AUX, two matrix, two FX buses, one monitor and
        // one stereo make 12, and four empty strips pad the rest.
        std::vector<OrvaneChInfo> expected = run(C::CH_CAT_AUX, 0, 6);
        for (const auto& part : {run(C::CH_CAT_MATRIX, 0, 2), run(C::CH_CAT_FX_BUS, 0, 2), run(C::CH_CAT_MONITOR, 0, 1),
                                 run(C::CH_CAT_STEREO, 0, 1),
                                 std::vector<OrvaneChInfo>(4, FaderBank::AbstractChStripCollection::noneChInfo())})
            expected.insert(expected.end(), part.begin(), part.end());
        EXPECT_EQ(channels(strip()->mainUnit()), expected) << target;
    }
}

TEST_F(SurfaceTestRV8S, MasterStripShowsTheMasterSection) {
    ORVANE::View_EditorMasterStrip* view = master();
    EXPECT_EQ(view->geometry(), QRect(1013, 480, 260, 302));
    EXPECT_EQ(view->mainUnit().x(), 53);
    write(kBank, 0);
    write(kTarget, 0);
    ORVANE::Widget_EditorChStripUnit& unit = view->mainUnit();
    // With target 0 the last strip is the stereo master. Its code is 120 and doesn't follow on
    // from 115, so the codes can't be worked out from a strip's position.
    EXPECT_EQ(channels(unit), (std::vector<OrvaneChInfo>{ch(C::CH_CAT_STIN, 0), ch(C::CH_CAT_FX_RTN, 0),
                                                         ch(C::CH_CAT_FX_RTN, 2), ch(C::CH_CAT_STEREO, 0)}));
    EXPECT_EQ(codes(unit), (std::vector<int>{113, 114, 115, 120}));
    rig::grabWidget(*view, rig::outputDir(), "master_strip");
    write(kTarget, 2);
    // The last strip now stands for the target bus. AUX ids count from 0 and targets from 1, so
    // target 2 gives AUX id 1 and target 3 below gives id 2.
    EXPECT_EQ(unit.strips()[3]->chInfo(), ch(C::CH_CAT_AUX, 1));
    // The fault once found: the second input kind missed target changes.
    write(kBank, 1);
    write(kTarget, 3);
    EXPECT_EQ(unit.strips()[3]->chInfo(), ch(C::CH_CAT_AUX, 2));
    // On bank 6 the four strips stay in place but go empty, and their codes run downwards, from
    // 128 to 125.
    write(kBank, 6);
    EXPECT_EQ(channels(unit), std::vector<OrvaneChInfo>(4, FaderBank::AbstractChStripCollection::noneChInfo()));
    EXPECT_EQ(codes(unit), (std::vector<int>{128, 127, 126, 125}));
}

TEST_F(SurfaceTestRV8S, ClearEndsAnyCueAndTallerViewsMoveIt) {
    ORVANE::View_EditorMasterStrip* view = master();
    UIWidgets::PAButton* clear = view->clearButton();
    ASSERT_NE(clear, nullptr);
    // Starting from 0 as well as 2 shows that CLEAR sets the category to 0 and doesn't toggle it:
    // a press with no cue active must leave it at 0.
    for (int before : {2, 0}) {
        write(kCue, before);
        press(clear, QEvent::MouseButtonPress);
        press(clear, QEvent::MouseButtonRelease);
        EXPECT_EQ(read(kCue), 0) << before;
    }
    view->resize(260, 402);
    // The view is 100 pixels taller than its usual 302, and the scale takes them all: 241 is the
    // 141 painted below plus 100.
    EXPECT_EQ(view->meterScale()->height(), 241);
    EXPECT_EQ(clear->geometry(), QRect(2, 320, 50, 27));
    EXPECT_EQ(view->mainUnit().size(), QSize(260, 402));

    // The scale's marks where the strip meters draw those levels.
    rig::DrawRecorder device(QSize(50, 141));
    {
        QPainter painter(&device);
        // The painting is a static function of painter and rectangle, so it can run on a recorder
        // with no widget shown. The inner scope ends the painter before the calls are read.
        ORVANE::View_EditorMasterStrip::paintMeterScale(painter, QRect(0, 0, 50, 141));
    }
    std::vector<QString> texts;
    std::vector<double> lines;
    for (const rig::DrawCall& c : device.calls) {
        if (c.kind == rig::DrawCall::Text) {
            texts.push_back(c.text);
            EXPECT_EQ(c.pen.color(), QColor("#D8D8D8"));
            EXPECT_EQ(c.font.family(), UIWidgets::StyleCollection::getInstance().getFont(0).family());
        }
        // Only the y of each line's start is kept, in drawing order, since the check is about
        // height and not about how long the marks are.
        if (c.kind == rig::DrawCall::Lines)
            for (const QLineF& l : c.lines) lines.push_back(l.y1());
    }
    EXPECT_EQ(texts, (std::vector<QString>{"6", "12", "20", "30", "60"}));
    std::vector<double> expected;
    for (int level : {6, 12, 20, 30, 60}) {
        // The range passed is 131, ten less than the painted height of 141. The y is pushed twice
        // because each level has two lines, which makes ten values for five levels.
        const int y = ORVANE::Widget_EditorChStripMeter::convertMeterToPos(131, (unsigned int)level);
        expected.push_back(y);
        expected.push_back(y);
    }
    EXPECT_EQ(lines, expected);
    // The expected heights above come from this same conversion, so one fixed result, 13 for level
    // 6 over 100, pins the conversion itself.
    EXPECT_EQ(ORVANE::Widget_EditorChStripMeter::convertMeterToPos(100, 6), 13);
}

TEST_F(SurfaceTestRV8S, BankKeysSelectAndLightTheirBanks) {
    ORVANE::View_EditorFaderBank* view = keys();
    EXPECT_EQ(view->geometry(), QRect(4, 480, 114, 170));
    UIWidgets::PAButton* input = view->findChild<UIWidgets::PAButton*>("Button_Input");
    UIWidgets::PAButton* output = view->findChild<UIWidgets::PAButton*>("Button_Output");
    UIWidgets::PAButton* custom = view->findChild<UIWidgets::PAButton*>("Button_Custom");
    // findChild gives null for a name it can't find, so the test has to stop here before the keys
    // are used.
    ASSERT_TRUE(input && output && custom);
    // The keys are 36 high and start 40 apart, at 47, 87 and 127, which leaves 4 pixels between
    // them.
    EXPECT_EQ(input->geometry(), QRect(9, 47, 96, 36));
    EXPECT_EQ(output->geometry(), QRect(9, 87, 96, 36));
    EXPECT_EQ(custom->geometry(), QRect(9, 127, 96, 36));
    struct Lit {
        int bank;
        bool input, output, custom;
    };
    // Banks 0 to 2 light INPUT, 3 lights OUTPUT, 4 and 5 light CUSTOM. Banks 6 and 7 have no key
    // here, so all three must go dark.
    for (const Lit& l : {Lit{0, true, false, false}, Lit{1, true, false, false}, Lit{2, true, false, false},
                         Lit{3, false, true, false}, Lit{4, false, false, true}, Lit{5, false, false, true},
                         Lit{6, false, false, false}, Lit{7, false, false, false}}) {
        write(kBank, l.bank);
        EXPECT_EQ(input->isOnState(), l.input) << l.bank;
        EXPECT_EQ(output->isOnState(), l.output) << l.bank;
        EXPECT_EQ(custom->isOnState(), l.custom) << l.bank;
    }
    // On a lit key the release does the work: from bank 2 it goes back to bank 0.
    write(kBank, 2);
    press(input, QEvent::MouseButtonPress);
    EXPECT_EQ(read(kBank), 2);  // a lit key's press changes nothing
    press(input, QEvent::MouseButtonRelease);
    EXPECT_EQ(read(kBank), 0);

    // INPUT on bank 3: the press selects the input bank, the release keeps it.
    write(kBank, 3);
    press(input, QEvent::MouseButtonPress);
    EXPECT_EQ(read(kBank), 0);
    press(input, QEvent::MouseButtonRelease);
    EXPECT_EQ(read(kBank), 0);
    // OUTPUT has the single bank 3, so a full click on the lit key must end where it began.
    write(kBank, 3);
    press(output, QEvent::MouseButtonPress);
    press(output, QEvent::MouseButtonRelease);
    EXPECT_EQ(read(kBank), 3);

    write(kBank, 5);
    // isOnState() is true for both custom banks, so the state number is checked here: bank 5 shows
    // as state 2. The click then moves from bank 5 to bank 4.
    EXPECT_EQ(custom->currentState(), 2);
    press(custom, QEvent::MouseButtonPress);
    press(custom, QEvent::MouseButtonRelease);
    EXPECT_EQ(read(kBank), 4);
    rig::grabWidget(*view, rig::outputDir(), "fader_bank_custom");
}

}  // namespace
