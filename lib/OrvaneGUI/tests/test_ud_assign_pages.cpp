// The key, knob and foot-switch assignment pages over the store: layout,
// presetting from the stored texts, Done and Cancel, bank changes and the
// focus bar.
#include <QCoreApplication>

#include "OrvaneGUI/Setting/Util_userDefinedFootSwitch.h"
#include "OrvaneGUI/Setting/Util_userDefinedKnob.h"
#include "UI/GUISystem/gui_Events.h"
#include "ud_pages_fixture.h"

namespace {

using ORVANE::Util_userDefinedKey;
using ORVANE::View_SettingUserDefinedFootSwitch;
using ORVANE::View_SettingUserDefinedKey;
using ORVANE::View_SettingUserDefinedKnob;
using udpagestest::udKeyNode;
// googletest takes the suite name from the name given to TEST_F, so these aliases keep the tests
// here apart from those of other files that share the same fixtures.
typedef udpagestest::UdPagesTest UdAssignPageTest;
typedef udpagestest::UdControlsPagesTest UdControlsAssignTest;

const char kUdAssignBank[] = "/ConsoleSetup/UserDefinedKeys:0/BankSelect:0";

// Sends the release of the panel button straight to a picker. sendEvent delivers at once and takes
// no ownership, so the event can live on the stack. The fatal check needs a void function and
// leaves this helper only; the calling test goes on.
void udAssignTurnPush(Widget_Picker* p) {
    ASSERT_NE(p, nullptr);
    UIWidgets::HUIButtonEvent e(UIWidgets::PanelId(0x20080000), UIWidgets::HUIButtonEvent::ButtonRelease);
    (void)QCoreApplication::sendEvent(p, &e);
}

// The index counts from 0 and the title picture from 1: index 5 shows ud_keys_title_6, and a page
// opened without an index shows ud_keys_title_1.
TEST_F(UdAssignPageTest, KeyPageLayoutAndTheEditedKey) {
    View_SettingUserDefinedKey* page = openKey(9);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->itemIndex(), 5u) << "limited to the last key";
    EXPECT_EQ(page->size(), QSize(800, 434));
    UIWidgets::PALabel* title = labelOf(page, 1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(363, 17, 64, 48));
    EXPECT_EQ(title->title(), QStringLiteral(":/Setting/UserDefined/ud_keys_title_6"));
    // A picker does not stand exactly under its title: the offsets are 0, 2 and 1 pixels, so each
    // column carries both x values.
    const struct {
        const char* title;
        const char* text;
        int titleX;
        const char* picker;
        int pickerX;
    } columns[] = {{"TitleFunc", "\nFunction", 46, "PickerFunc", 46},
                   {"TitleParam1", "\nParameter 1", 301, "PickerParam1", 303},
                   {"TitleParam2", "\nParameter 2", 559, "PickerParam2", 560}};
    for (const auto& c : columns) {
        SCOPED_TRACE(c.title);
        auto* t = page->findChild<UIWidgets::PALabel*>(QLatin1String(c.title));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->geometry(), QRect(c.titleX, 65, 196, 61));
        EXPECT_EQ(t->title(), QLatin1String(c.text));
        EXPECT_EQ(t->titleColor(), QColor(QStringLiteral("#dadada")));
        auto* p = page->findChild<Widget_Picker*>(QLatin1String(c.picker));
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->geometry(), QRect(c.pickerX, 130, 200, 280));
    }
    EXPECT_EQ(page->functionCount(), (int)Util_userDefinedKey::FUNCTION_COUNT);
    (void)rig::grabWidget(*page, rig::outputDir(), "ud_assign_key_page");

    // Page and layer are both closed before the next opening, so that the page takes its index
    // from the new options, here none, and not from the visit before.
    closePage();
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    page = openUd<View_SettingUserDefinedKey>("View_SettingUserDefinedKey");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->itemIndex(), 0u) << "without _Index";
    EXPECT_EQ(labelOf(page, 1)->title(), QStringLiteral(":/Setting/UserDefined/ud_keys_title_1"));
}

// The three texts are matched as a whole. If one of them is unknown, all three pickers fall back
// to row 0, even when the texts before it were found.
TEST_F(UdAssignPageTest, StoredTextsPresetThePickers) {
    const int scene = Util_userDefinedKey::getFuncIndex(QStringLiteral("SCENE"));
    // The lookup takes the text as stored, not the words shown in the picker. The result is
    // checked below, as a negative index means that the text was not found.
    const int direct = Util_userDefinedKey::getParam1Index(scene, QStringLiteral("D RECALL STORE"));
    const int chOn = Util_userDefinedKey::getFuncIndex(QStringLiteral("CH ON"));
    const int daw = Util_userDefinedKey::getFuncIndex(QStringLiteral("DAW REMOTE"));
    ASSERT_GE(scene, 0);
    ASSERT_GE(direct, 0);
    ASSERT_GE(chOn, 0);
    EXPECT_EQ(daw, 18);
    // For this pair, rows 0 to 99 are A00 to A99 and rows 100 to 199 are B00 to B99. So B03 is 100
    // + 3 = 103 and B99 is 199, while C00 has no row and resets everything.
    const struct Case {
        const char* name;
        const char *f, *p1, *p2;
        int function, param1, param2;
    } cases[] = {
        {"unknown function", "FOO", "BAR", "B03", 0, 0, 0},
        {"empty", "", "", "", 0, 0, 0},
        {"scene B03", "SCENE", "D RECALL STORE", "B03", scene, direct, 103},
        {"scene B99", "SCENE", "D RECALL STORE", "B99", scene, direct, 199},
        {"known function, unknown parameter 1", "SCENE", "NOPE", "B03", 0, 0, 0},
        {"known pair, unknown parameter 2", "SCENE", "D RECALL STORE", "C00", 0, 0, 0},
        {"CH ON input 1", "CH ON", "SPECIFIC CH", "201529033", chOn, 0, 0},
        {"texts are case-sensitive", "scene", "D RECALL STORE", "B03", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The texts must be in the store before the page opens, since the pickers are preset from
        // them at that point.
        assign(udKeyNode(0, 2), c.f, c.p1, c.p2);
        View_SettingUserDefinedKey* page = openKey(2);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->functionIndex(), c.function);
        EXPECT_EQ(page->param1Index(), c.param1);
        EXPECT_EQ(page->param2Index(), c.param2);
        // The page keeps its own indices beside those of the pickers. Both are checked, because a
        // picker could show another row than the one Done would write.
        EXPECT_EQ(page->pickerFunc()->getSelected(), c.function);
        EXPECT_EQ(page->pickerParam1()->getSelected(), c.param1);
        EXPECT_EQ(page->pickerParam2()->getSelected(), c.param2);
        // The list of parameter 1 depends on the function, so it has to be refilled for the preset
        // function and not only moved to another row.
        EXPECT_EQ(rows(page->pickerParam1()), Util_userDefinedKey::getTitleParam1Text(c.function));
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        settle();
    }

    // The last function row reopens on itself.
    const int transport = 0;
    // The texts come from the vocabulary itself, so this checks the round trip: the text written
    // for row 1 of parameter 2 must lead back to row 1.
    assign(udKeyNode(0, 3), "DAW REMOTE", Util_userDefinedKey().getMMSStringParam1(daw, transport).toStdString(),
           Util_userDefinedKey().getMMSStringParam2(daw, transport, 1).toStdString());
    View_SettingUserDefinedKey* page = openKey(3);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->pickerFunc()->getSelected(), 18);
    EXPECT_EQ(page->param2Index(), 1);
}

TEST_F(UdAssignPageTest, DoneWritesTheChosenRowsInTheShownBankAndCancelWritesNothing) {
    // Bank 1 is selected first, so the page has to read and write key 4 there. The same key in
    // bank 0 stays empty and serves as the check at the end.
    write(kUdAssignBank, KVariant(1u));
    const std::string node = udKeyNode(1, 4);
    assign(node, "CH ON", "SPECIFIC CH", "201529033", "kept?");
    View_SettingUserDefinedKey* page = openKey(4);
    ASSERT_NE(page, nullptr);
    const int scene = Util_userDefinedKey::getFuncIndex(QStringLiteral("SCENE"));
    const int direct = Util_userDefinedKey::getParam1Index(scene, QStringLiteral("D RECALL STORE"));
    // The slots are called directly, in the order a user would turn the pickers. The order counts:
    // a new function resets parameter 1, and the rows of parameter 2 depend on the pair chosen
    // before.
    page->selectedPickerFunc(scene);
    EXPECT_EQ(page->param1Index(), 0) << "a new function resets parameter 1";
    EXPECT_EQ(page->pickerParam1()->getSelected(), 0);
    page->selectedPickerParam1(direct);
    // Two letters with a hundred numbers each, A00 to B99.
    EXPECT_EQ(rows(page->pickerParam2()).size(), 200);
    page->selectedPickerParam2(103);
    page->selectedPickerParam2(5000);  // not a row: ignored
    EXPECT_EQ(page->param2Index(), 103);
    EXPECT_EQ(texts(node), (std::vector<std::string>{"CH ON", "SPECIFIC CH", "201529033", "kept?"}))
        << "nothing before Done";
    // Cancel must leave all four texts alone, the Option included, although three choices have
    // been made.
    pressCancel(page);
    EXPECT_EQ(texts(node), (std::vector<std::string>{"CH ON", "SPECIFIC CH", "201529033", "kept?"}));

    // The choices are made again from the start, since the cancelled ones are gone with the closed
    // page.
    page = openKey(4);
    ASSERT_NE(page, nullptr);
    page->selectedPickerFunc(scene);
    page->selectedPickerParam1(direct);
    page->selectedPickerParam2(103);
    pressDone(page);
    // The fourth text is the Option. It belonged to the old assignment, so Done clears it along
    // with the change of function.
    EXPECT_EQ(texts(node), (std::vector<std::string>{"SCENE", "D RECALL STORE", "B03", ""}));
    EXPECT_EQ(texts(udKeyNode(0, 4))[0], "") << "the other bank is untouched";
}

// Parameter2 and Option hold the bookmarked page and its options, which no picker row can express.
// Done must therefore write them back untouched as long as function and parameter 1 are the same.
TEST_F(UdAssignPageTest, ABookmarkKeyKeepsItsBookmarkUntilItsFunctionChanges) {
    const std::string node = udKeyNode(0, 1);
    const std::vector<std::string> bookmark = {"PAGE CHANGE", "BOOKMARK SEL", "View_SettingBus", "{\"_Tab\": 2}"};
    assign(node, bookmark[0], bookmark[1], bookmark[2], bookmark[3]);
    View_SettingUserDefinedKey* page = openKey(1);
    ASSERT_NE(page, nullptr);
    const int pageChange = Util_userDefinedKey::getFuncIndex(QStringLiteral("PAGE CHANGE"));
    EXPECT_EQ(page->functionIndex(), pageChange);
    EXPECT_EQ(page->param1Index(), Util_userDefinedKey::getParam1Index(pageChange, QStringLiteral("BOOKMARK SEL")));
    pressDone(page);
    EXPECT_EQ(texts(node), bookmark) << "Done on the same pair keeps Parameter2 and Option";

    page = openKey(1);
    ASSERT_NE(page, nullptr);
    // Only parameter 1 changes here while the function stays PAGE CHANGE. That is enough to drop
    // the bookmark's page and its options.
    page->selectedPickerParam1(Util_userDefinedKey::getParam1Index(pageChange, QStringLiteral("MENU")));
    pressDone(page);
    EXPECT_EQ(texts(node), (std::vector<std::string>{"PAGE CHANGE", "MENU", "", ""}));
}

// The choice of row 9 is never confirmed, and the bank change discards it: the page takes over the
// texts of bank 1. Done then writes to bank 1, and bank 0 keeps its A07 rather than A09.
TEST_F(UdAssignPageTest, ABankChangeWhileOpenReReadsAndDropsTheChoices) {
    assign(udKeyNode(0, 0), "SCENE", "D RECALL STORE", "A07");
    assign(udKeyNode(1, 0), "CH ON", "SPECIFIC CH", "201529033");
    View_SettingUserDefinedKey* page = openKey(0);
    ASSERT_NE(page, nullptr);
    const int scene = Util_userDefinedKey::getFuncIndex(QStringLiteral("SCENE"));
    EXPECT_EQ(page->functionIndex(), scene);
    EXPECT_EQ(page->param2Index(), 7);
    page->selectedPickerParam2(9);
    // The indices are read right after the write, without waiting, so the page must re-read within
    // the write itself.
    write(kUdAssignBank, KVariant(1u));
    EXPECT_EQ(page->functionIndex(), Util_userDefinedKey::getFuncIndex(QStringLiteral("CH ON")));
    EXPECT_EQ(page->param2Index(), 0);
    pressDone(page);
    EXPECT_EQ(texts(udKeyNode(1, 0)), (std::vector<std::string>{"CH ON", "SPECIFIC CH", "201529033", ""}));
    EXPECT_EQ(texts(udKeyNode(0, 0))[2], "A07");
}

TEST_F(UdAssignPageTest, TouchAndTurnCyclesTheFocusAndATitleTapMovesTheBar) {
    View_SettingUserDefinedKey* page = openKey(0);
    ASSERT_NE(page, nullptr);
    // Opened once the slide is over: the bar on the function picker, pulsing.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            return page->currentPicker() == page->pickerFunc() && page->focusTimeLine().state() == QTimeLine::Running;
        },
        3000));
    // The bar sticks out 3 pixels on each side. Round the function picker at (46, 130), sized 200
    // by 280, it lies at (43, 127) with 206 by 286.
    EXPECT_EQ(page->focusBar()->geometry(), page->currentPicker()->geometry().adjusted(-3, -3, 3, 3));
    // The bar starts on the function picker, so the first push leads to parameter 1. The function
    // comes last, which checks the step from the end back to the start.
    Widget_Picker* const order[] = {page->pickerParam1(), page->pickerParam2(), page->pickerFunc()};
    for (Widget_Picker* next : order) {
        udAssignTurnPush(page->currentPicker());
        EXPECT_EQ(page->currentPicker(), next);
        EXPECT_TRUE(next->hasFocus());
        EXPECT_EQ(page->focusBar()->geometry(), next->geometry().adjusted(-3, -3, 3, 3)) << "a frame round it";
    }
    // A press, or another panel key, moves nothing.
    UIWidgets::HUIButtonEvent press(UIWidgets::PanelId(0x20080000), UIWidgets::HUIButtonEvent::ButtonPress);
    (void)QCoreApplication::sendEvent(page->pickerFunc(), &press);
    // The right kind of event from another panel button. Together with the press above it shows
    // that both the button and the release are needed to move on.
    UIWidgets::HUIButtonEvent other(UIWidgets::PanelId(0x20070000), UIWidgets::HUIButtonEvent::ButtonRelease);
    (void)QCoreApplication::sendEvent(page->pickerFunc(), &other);
    EXPECT_EQ(page->currentPicker(), page->pickerFunc());

    // The point lies well inside the title, which measures 196 by 61. The tap goes from the
    // function straight to parameter 2, without passing parameter 1.
    click(page->findChild<UIWidgets::PALabel*>(QStringLiteral("TitleParam2")), QPoint(50, 30));
    EXPECT_EQ(page->currentPicker(), page->pickerParam2());
    EXPECT_EQ(page->focusBar()->geometry(), page->pickerParam2()->geometry().adjusted(-3, -3, 3, 3));
    (void)rig::grabWidget(*page, rig::outputDir(), "ud_assign_key_focus_param2");
}

// The three pages share their handling but treat the Option differently: the knob page keeps it
// even when the function changes, while the foot-switch page clears it.
TEST_F(UdControlsAssignTest, KnobDoneLeavesTheOptionAndFootSwitchPagesWork) {
    const std::string knob = "/ConsoleSetup/UserDefinedKnobs:0/Bank:1/Knob:2";
    write("/ConsoleSetup/UserDefinedKnobs:0/BankSelect:0", KVariant(1u));
    // FOO is no knob function, so the page opens on row 0, and choosing row 1 below is a real
    // change.
    assign(knob, "FOO", "", "", "the knob's own");
    View_SettingUserDefinedKnob* page =
        openUd<View_SettingUserDefinedKnob>("View_SettingUserDefinedKnob", {{"_Index", 2}});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(labelOf(page, 1)->geometry(), QRect(364, 12, 72, 67));
    EXPECT_EQ(labelOf(page, 1)->title(), QStringLiteral(":/Setting/UserDefined/ud_picker_title_knob_c"));
    EXPECT_EQ(page->findChild<UIWidgets::PALabel*>(QStringLiteral("TitleFunc"))->titleColor(),
              QColor(QStringLiteral("#dfdfdf")));
    EXPECT_EQ(page->functionIndex(), 0);
    ORVANE::Util_userDefinedKnob knobs;
    // Only the function is chosen; both parameters go to row 0. That is why the expected texts
    // below are those of rows (1, 0) and (1, 0, 0).
    page->selectedPickerFunc(1);
    pressDone(page);
    EXPECT_EQ(texts(knob), (std::vector<std::string>{knobs.getMMSStringFunc(1).toStdString(),
                                                     knobs.getMMSStringParam1(1, 0).toStdString(),
                                                     knobs.getMMSStringParam2(1, 0, 0).toStdString(),
                                                     "the knob's own"}));

    const std::string foot = "/ConsoleSetup/FootSwitch:0/Bank:0/Port:0";
    assign(foot, "", "", "", "old option");
    View_SettingUserDefinedFootSwitch* fs =
        openUd<View_SettingUserDefinedFootSwitch>("View_SettingUserDefinedFootSwitch", {{"_Index", 7}});
    ASSERT_NE(fs, nullptr);
    // The index 7 asked for is out of range and ends at 0, so Done writes to Port:0, the node
    // prepared above.
    EXPECT_EQ(fs->itemIndex(), 0u);
    EXPECT_EQ(labelOf(fs, 1)->geometry(), QRect(364, 17, 72, 67));
    (void)rig::grabWidget(*fs, rig::outputDir(), "ud_assign_footswitch_page");
    // Touch-and-turn never moves onto a picker without rows (every list of
    // the installed vocabulary has one; an emptied picker stands for it).
    ORVANE::Util_userDefinedFootSwitch foots;
    const int chosen = 1;
    fs->selectedPickerFunc(chosen);
    // The picker is emptied after the function has been chosen, because choosing a function
    // refills the parameter lists and would bring the rows back.
    ASSERT_EQ(fs->pickerParam2()->replaceTitles(QStringList(), 0), 0);
    // The bar has to be on the function picker and pulsing before the first push. A push sent
    // during the slide would have no settled starting point.
    ASSERT_TRUE(rig::pumpUntil(
        [&] { return fs->currentPicker() == fs->pickerFunc() && fs->focusTimeLine().state() == QTimeLine::Running; },
        3000));
    udAssignTurnPush(fs->pickerFunc());
    ASSERT_EQ(fs->currentPicker(), fs->pickerParam1());
    udAssignTurnPush(fs->pickerParam1());
    EXPECT_EQ(fs->currentPicker(), fs->pickerParam1()) << "parameter 2 has no rows";
    pressDone(fs);
    EXPECT_EQ(texts(foot)[0], foots.getMMSStringFunc(chosen).toStdString());
    EXPECT_EQ(texts(foot)[3], "") << "the foot switch's Option is cleared";
}

}  // namespace
