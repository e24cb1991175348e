// The preference page inside the console GUI root: its six groups, the menu
// cell's touches, the content made anew for another group and the numeric
// keyboard a value asks for; each group's items over descriptors whose home
// key mode and delay scale can hold values outside the widget's tables.
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingPreference.h"
#include "OrvaneGUI/Setting/Widget_SettingPreference.h"
#include "list_cell_gesture.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingPreference;
using ORVANE::Widget_PreferenceMenuCell;
using ORVANE::Widget_SettingPreference;

// Registers the real preference page and a hook for the numeric keyboard. The item tests further
// down build on this fixture, so its SetUp and TearDown run inside theirs.
class SettingPreferenceTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        pageHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingPreference", true));
        ASSERT_NE(pageHolder, nullptr);
        // Registration reports success as 0. A failure ends the SetUp before the keyboard hook is
        // added.
        ASSERT_EQ(root->addViewHolder(*pageHolder), 0);
        numeric = &console->addView("View_KeyboardRTAOffset", "LayerIncoming", false);
    }
    // The keyboard layer is closed and posted events are run while root still exists. The page's
    // holder is released after the base TearDown because root was given a reference to it.
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        pageHolder.reset();
    }
    std::unique_ptr<UIWidgets::ViewHolder> pageHolder;
    rig::HookHolder* numeric = nullptr;
};

TEST_F(SettingPreferenceTest, SixGroupsAndAnotherGroupReplacesTheContent) {
    View_SettingPreference* p = open<View_SettingPreference>("View_SettingPreference");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tabIndex(), 6);
    ASSERT_NE(p->list(), nullptr);
    // The order matters: the row number is also the cell's tag and the numeric value of the
    // PreferenceType.
    const char* const titles[] = {"Auto CH Select", "Confirmation", "Language", "Key Function", "USB", "Others"};
    for (unsigned int i = 0; i < 6; ++i) {
        Widget_PreferenceMenuCell* cell = qobject_cast<Widget_PreferenceMenuCell*>(p->list()->tableCell(i));
        ASSERT_NE(cell, nullptr) << i;
        EXPECT_EQ(cell->tag(), i);
        EXPECT_EQ(cell->title(), QLatin1String(titles[i]));
        EXPECT_EQ(Widget_SettingPreference::getPreferenceTitle((Widget_SettingPreference::PreferenceType)i),
                  QLatin1String(titles[i]));
    }
    // 6 is one past the last group. The title look-up answers with an empty string, and createCell
    // below with null, instead of reading past their tables.
    EXPECT_EQ(Widget_SettingPreference::getPreferenceTitle((Widget_SettingPreference::PreferenceType)6), QString());
    EXPECT_EQ(p->createCell(p->list(), 6, &p->list()->contentBase()), nullptr) << "no seventh cell";
    EXPECT_EQ(p->list()->selected(), 0u);
    // QPointer becomes null when its widget is destroyed. It can therefore show the replacement
    // below, where a plain pointer would be left dangling.
    QPointer<Widget_SettingPreference> first = p->content();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->geometry(), QRect(380, 74, 396, 322));
    // Selecting the group already shown must not rebuild it, or edits in progress in its items
    // would be lost. showGroup below has to work round this rule.
    p->selectedCell(0);
    EXPECT_EQ(p->content(), first.data()) << "the selected group keeps its content";
    p->selectedCell(4);
    // Checked with no settle in between: the old content is gone by the time selectedCell returns,
    // so pointers into it must not be used after a change of group.
    EXPECT_TRUE(first.isNull());
    ASSERT_NE(p->content(), nullptr);
    EXPECT_EQ(p->content()->group(), Widget_SettingPreference::PREFERENCE_USB);
    EXPECT_EQ(p->content()->geometry(), QRect(380, 74, 396, 322));
    EXPECT_EQ(p->list()->selected(), 4u);
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_preference");

    // A value's keyboard edits the value's parameter.
    ORVANE::Widget_FocusableLabel* value = new ORVANE::Widget_FocusableLabel(p->content());
    value->setParameterName(QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"), 0, true);
    settle();
    (void)takeRequests();
    // Emitting the content's signal takes the route from a value to the page, which opens the
    // keyboard and passes on the label's parameter address.
    emit p->content()->requestWeightKeyboard(value);
    settle();
    // Comparing the whole filtered list also shows that nothing else was opened.
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList{QStringLiteral("open:View_KeyboardRTAOffset")});
    ASSERT_NE(numeric->view(), nullptr);
    EXPECT_EQ(numeric->view()->lastOptions.value(QStringLiteral("_MMSAddress")).toString(),
              QStringLiteral("/ConsoleSetup/Common:0/SelectedCH:0"));
}

TEST_F(SettingPreferenceTest, ACellSelectsOnAQuickTapOrAHoldButNotOnADrag) {
    // The parent is declared first so that the cell is destroyed before it. In the opposite order
    // the parent would try to delete an object on the stack.
    QWidget parent;
    celltest::GestureCell<Widget_PreferenceMenuCell> cell(&parent, QSize(306, 46));
    // The tag is what both signals carry, hence the 3 in the expected strings.
    cell.setTag(3);
    QStringList got;
    QObject::connect(&cell, &Widget_PreferenceMenuCell::pressed, [&](uint32_t i) { got << QStringLiteral("pressed:%1").arg(i); });
    QObject::connect(&cell, &Widget_PreferenceMenuCell::released,
                     [&](uint32_t i) { got << QStringLiteral("released:%1").arg(i); });
    const QPoint at(100, 20);
    // Expected signals before and after the release. A quick tap reports both at the release, a
    // hold reports pressed while still down, and a drag reports neither.
    const struct {
        const char* what;
        int moveBy;
        bool hold;
        QStringList beforeRelease, afterRelease;
    } cases[] = {{"quick tap", 0, false, {}, {"pressed:3", "released:3"}},
                 {"hold", 0, true, {"pressed:3"}, {"pressed:3", "released:3"}},
                 {"drag of 31 pixels", 31, false, {}, {}},
                 {"move of 30 pixels", 30, false, {}, {"pressed:3", "released:3"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        got.clear();
        cell.press(at);
        // The distance is split over both axes: 31 becomes (28, 3) and 30 becomes (27, 3). The
        // limit thus applies to the sum of the two, with 30 still a tap and 31 a drag.
        if (c.moveBy != 0) cell.move(at + QPoint(c.moveBy - 3, 3));
        // Waits for the cell's own hold timing, up to 3000 ms, and goes on as soon as a signal
        // arrives.
        if (c.hold) EXPECT_TRUE(rig::pumpUntil([&] { return !got.isEmpty(); }, 3000));
        EXPECT_EQ(got, c.beforeRelease);
        // Releases where the move ended, so the release adds no distance of its own.
        cell.release(at + QPoint(c.moveBy != 0 ? c.moveBy - 3 : 0, c.moveBy != 0 ? 3 : 0));
        EXPECT_EQ(got, c.afterRelease);
    }
}

// This address lies under StaticSetup and the scale under ConsoleSetup, which is why two
// descriptor files are widened below.
const char kPrefTestHomeKey[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";
const char kPrefTestScale[] = "/ConsoleSetup/Preference:0/Delay:0/Scale:0";
const char kPrefTestFrame[] = "/ConsoleSetup/Preference:0/Delay:0/Frame:0";
const char kPrefTestDAW[] = "/ConsoleSetup/DAWRemote:0/DAWMode:0";
const char kPrefTestUsb[] = "/ConsoleSetup/Preference:0/USB:0/DriverMode:0";

// Runs the page over copies of two descriptors with larger maxima, so that values outside the
// widget's tables can be stored.
class PreferenceItemsTest : public SettingPreferenceTest {
protected:
    // Sends the two widened fields to the temporary directory and leaves other fields to the base.
    // Before the directory exists, or if it could not be made, the base answers for these two as
    // well.
    std::string descriptorDir(const std::string& field) const override {
        if ((field == "StaticSetup" || field == "ConsoleSetup") && wide && wide->isValid())
            return wide->path().toStdString();
        return SettingPreferenceTest::descriptorDir(field);
    }
    void SetUp() override {
        // The directory and both files have to be ready before the base SetUp, since descriptorDir
        // points the console at them.
        wide.reset(new QTemporaryDir);
        // The home key mode goes from a maximum of 6 to 15, which lets a test store 9. If the
        // descriptor's text no longer matches, the assertion stops here and the test does not run
        // with the narrow range.
        ASSERT_TRUE(widen("mms_StaticSetup.xml",
                          "<collection name=\"HomeKey\">\n        <parameter name=\"Mode\" type=\"uint8_t\"><minimum>0"
                          "</minimum><maximum>6</maximum>",
                          "<collection name=\"HomeKey\">\n        <parameter name=\"Mode\" type=\"uint8_t\"><minimum>0"
                          "</minimum><maximum>15</maximum>"));
        // The scale goes from 4 to 9, so that 7 can be stored although no row of the list stands
        // for it.
        ASSERT_TRUE(widen("mms_ConsoleSetup.xml",
                          "<parameter name=\"Scale\" type=\"uint8_t\"><minimum>0</minimum><maximum>4</maximum>",
                          "<parameter name=\"Scale\" type=\"uint8_t\"><minimum>0</minimum><maximum>9</maximum>"));
        SettingPreferenceTest::SetUp();
        if (HasFatalFailure()) return;
        // Hooks the dialog that the USB group's apply button opens.
        confirmUsb = &console->addView("View_ConfirmUSBDriverMode", "LayerConfirmation", false);
        page = open<View_SettingPreference>("View_SettingPreference");
        ASSERT_NE(page, nullptr);
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        SettingPreferenceTest::TearDown();
    }
    // Copies a descriptor into the temporary directory with one piece of text replaced. The search
    // text must match the file exactly, including its line break and indentation.
    bool widen(const char* file, const char* from, const char* to) {
        QFile in(QStringLiteral(RV8_DESCRIPTOR_DIR "/") + QLatin1String(file));
        if (!wide->isValid() || !in.open(QIODevice::ReadOnly)) return false;
        QByteArray xml = in.readAll();
        // Without this check a changed descriptor would be copied unaltered and the later writes
        // would meet the old limit.
        if (!xml.contains(from)) return false;
        xml.replace(from, to);
        QFile out(wide->filePath(QLatin1String(file)));
        // Comparing the byte count also catches a partial write.
        return out.open(QIODevice::WriteOnly) && out.write(xml) == xml.size();
    }
    // Passes through another group first, because selecting the current one keeps its content.
    // Group 0 goes by way of 1 and the others by way of 0, so the content returned is newly built
    // from the stored values.
    Widget_SettingPreference* showGroup(unsigned int group) {
        page->selectedCell(group == 0 ? 1 : 0);
        page->selectedCell(group);
        settle();
        return page->content();
    }
    // Looks in the content shown at that moment. A pointer obtained before a change of group must
    // be fetched again.
    PAButton* button(const char* name) const {
        return page->content() != nullptr ? page->content()->findChild<PAButton*>(QLatin1String(name)) : nullptr;
    }
    // An absent button reads as off, so tests that expect a button to be off look it up elsewhere
    // or check it lit as well.
    bool on(const char* name) const { return button(name) != nullptr && button(name)->isOnState(); }

    // QTemporaryDir deletes its files when destroyed. As a member it lasts until after TearDown,
    // when the console has no more use for them.
    std::unique_ptr<QTemporaryDir> wide;
    rig::HookHolder* confirmUsb = nullptr;
    View_SettingPreference* page = nullptr;
};

TEST_F(PreferenceItemsTest, EachGroupLaysOutItsTable) {
    // A sample of items from each group. An empty parameter means that the button is bound to none
    // and the widget handles it in code.
    const struct {
        unsigned int group;
        const char* name;
        QRect geometry;
        const char* parameter;
    } rows[] = {
        {0, "BtnAutoChSelectInput", QRect(305, 10, 60, 42), "/ConsoleSetup/Preference:0/AutoSelect:0/Input:0"},
        {0, "BtnAutoChSelectCueSelLink", QRect(305, 116, 60, 42), "/ConsoleSetup/Preference:0/AutoSelect:0/Cue:0"},
        {0, "BtnAutoChSelectMemSelPosForFaderbank", QRect(305, 222, 60, 42),
         "/ConsoleSetup/Preference:0/FaderBank:0/MemorizeSel:0"},
        {0, "BtnAutoChSelectSelCueLink", QRect(305, 169, 60, 42), "/ConsoleSetup/Preference:0/AutoSelect:0/SelCueLink:0"},
        {1, "BtnInputSelectOutputPatch", QRect(305, 116, 60, 42), "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0"},
        {2, "PopupmenuLanguage", QRect(167, 10, 218, 42), ""},
        {3, "BtnHomeKeyFader", QRect(180, 169, 185, 42), ""},
        {3, "BtnTapBlink", QRect(305, 10, 60, 42), "/ConsoleSetup/Preference:0/TapBlink:0/On:0"},
        {4, "btnDriverMode2", QRect(250, 10, 115, 42), ""},
        {4, "btnApply", QRect(250, 280, 115, 42), ""},
        {5, "PanelAssistance", QRect(250, 116, 115, 42), "/ConsoleSetup/Preference:0/PanelAssistance:0/On:0"},
        {5, "DAW Remote Mode", QRect(170, 169, 195, 42), ""},
    };
    for (unsigned int group = 0; group < 6; ++group) {
        SCOPED_TRACE(group);
        Widget_SettingPreference* w = showGroup(group);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->group(), group);
        for (const auto& r : rows) {
            // The whole table is walked for each group, since buttons of other groups do not exist
            // in the content being shown.
            if (r.group != group) continue;
            PAButton* b = button(r.name);
            ASSERT_NE(b, nullptr) << r.name;
            EXPECT_EQ(b->geometry(), r.geometry) << r.name;
            // value(0) gives an empty string for an empty list, so unbound buttons are compared
            // without an index error.
            EXPECT_EQ(b->parameterList().value(0), QLatin1String(r.parameter)) << r.name;
        }
        (void)rig::grabWidget(*page, rig::outputDir(), QStringLiteral("preference_group%1").arg(group));
    }
    // A look-up by name finds the [CUE] > [SEL] button, and the memorize button by its own.
    showGroup(0);
    EXPECT_EQ(page->content()->findChildren<PAButton*>(QStringLiteral("BtnAutoChSelectCueSelLink")).size(), 1);
}

TEST_F(PreferenceItemsTest, PullDownListsWriteTheirTablesStoredValues) {
    // Stored before the group is shown, so the first titles come from building the content and not
    // from a later change.
    write(kPrefTestScale, KVariant(3u));
    write(kPrefTestFrame, KVariant(0u));
    write(kPrefTestDAW, KVariant(1u));
    Widget_SettingPreference* w = showGroup(5);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(button("PopupmenuDelayScale")->title(), QStringLiteral("frame"));
    EXPECT_EQ(button("PopupmenuDelayFrame")->title(), QStringLiteral("30"));
    EXPECT_EQ(button("DAW Remote Mode")->title(), QStringLiteral("Brontal"));
    click(button("PopupmenuDelayScale"));
    settle();
    ASSERT_NE(w->popup(), nullptr);
    EXPECT_EQ(w->popup()->titles(), (QStringList{"sample", "frame", "meter", "feet", "ms"}));
    // The row and the stored value differ: the rows for sample and frame store 4 and 3. Stored 3
    // therefore has to be looked up to find row 1.
    EXPECT_EQ(w->popup()->table()->selected(), 1u) << "a stored 3 selects frame";
    // Emits the menu's signal as a chosen row would. Row 0 writes 4, and the button's title
    // follows the stored value.
    emit w->popup()->selected(0);
    settle();
    EXPECT_EQ(read(kPrefTestScale).toUInt32(), 4u);
    EXPECT_EQ(button("PopupmenuDelayScale")->title(), QStringLiteral("sample"));
    emit w->popup()->selected(1);
    settle();
    EXPECT_EQ(read(kPrefTestScale).toUInt32(), 3u);
    // More rows whose number is not their value: frame row 0 stores 6 and row 1 stores 0, while
    // row 1 of the DAW list stores 0.
    const struct {
        const char* button;
        int row;
        const char* address;
        unsigned int value;
        const char* text;
    } choices[] = {{"PopupmenuDelayFrame", 0, kPrefTestFrame, 6, "60"},
                   {"PopupmenuDelayFrame", 1, kPrefTestFrame, 0, "30"},
                   {"DAW Remote Mode", 1, kPrefTestDAW, 0, "Others"}};
    for (const auto& c : choices) {
        SCOPED_TRACE(c.text);
        click(button(c.button));
        settle();
        ASSERT_NE(w->popup(), nullptr);
        // Counts menus under the content as well as under the page, so one left over from the
        // previous list would raise the sum above 1.
        EXPECT_EQ(w->findChildren<ORVANE::Widget_PopupMenu*>().size() + page->findChildren<ORVANE::Widget_PopupMenu*>().size(), 1)
            << "one menu at a time";
        emit w->popup()->selected(c.row);
        settle();
        EXPECT_EQ(read(c.address).toUInt32(), c.value);
        EXPECT_EQ(button(c.button)->title(), QLatin1String(c.text));
    }
    // A row outside the list writes nothing; a value outside the table shows no text and no row.
    emit w->popup()->selected(5);
    settle();
    // Still the 0 stored by the last choice in the table above.
    EXPECT_EQ(read(kPrefTestDAW).toUInt32(), 0u);
    // Possible through the widened descriptor. The look-up finds no row and gives -1, and the
    // title becomes empty and does not keep the former text.
    write(kPrefTestScale, KVariant(7u));
    EXPECT_EQ(button("PopupmenuDelayScale")->title(), QString());
    EXPECT_EQ(w->findDelayScaleTableIndex(7), -1);
    // The opposite direction: row 9 does not exist and yields 0.
    EXPECT_EQ(w->getDelayScaleMMSValue(9), 0u);
    // The argument is a stored value, not a row: 5 is shown as 24.
    EXPECT_EQ(w->getDelayFrameDisplayName(5), QStringLiteral("24"));
}

TEST_F(PreferenceItemsTest, TheLanguageListOpensLeftOfItsButton) {
    Widget_SettingPreference* w = showGroup(2);
    ASSERT_NE(w, nullptr);
    QStringList twelve;
    for (int i = 0; i < 12; ++i) twelve << QStringLiteral("Language%1").arg(i);
    // Twelve names are more than the menu shows at once, and with several to choose from the
    // button is enabled.
    ASSERT_EQ(w->setLanguages(twelve), 0);
    PAButton* b = button("PopupmenuLanguage");
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->isEnabled());
    EXPECT_TRUE(b->title().startsWith(QStringLiteral("    ")));
    click(b);
    settle();
    ORVANE::Widget_PopupMenu* menu = w->popup();
    ASSERT_NE(menu, nullptr);
    // The button's rectangle in page coordinates, so that it can be compared with the menu's
    // frame.
    const QRect at(b->mapTo(page, QPoint(0, 0)), b->size());
    // The height stops at nine rows, so the remaining three have to be reached by scrolling.
    EXPECT_EQ(menu->frameRect().height(), ORVANE::Widget_PopupMenu::getHeight(9)) << "9 rows of 12";
    // QRect::right() is the last column inside the rectangle. A button starting at x = 500 needs a
    // frame ending at 499, which touches it without a gap or an overlap.
    EXPECT_EQ(menu->frameRect().right(), at.left() - 1);
    // The button is 218 wide, so the menu is 238.
    EXPECT_EQ(menu->frameRect().width(), at.width() + 20);
    EXPECT_EQ(menu->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_RIGHT);
    (void)rig::grabWidget(*page, rig::outputDir(), "preference_language_menu");
    emit menu->selected(3);
    settle();
    // The chosen language is stored by its name and not by its row, so the setting does not depend
    // on the order of the list.
    EXPECT_EQ(read("/StaticSetup/Preference:0/Help:0/Language:0").toString(), std::string("Language3"));
    EXPECT_EQ(b->title(), QStringLiteral("    Language3"));
    // A single entry leaves nothing to choose, so the button is switched off.
    ASSERT_EQ(w->setLanguages(QStringList{QStringLiteral("English")}), 0);
    EXPECT_FALSE(b->isEnabled()) << "one language";
}

TEST_F(PreferenceItemsTest, TheHomeKeyButtonsFormOneSetting) {
    // Which of the three buttons are lit for a stored mode. 9 lies outside the widget's table and
    // must still give a definite picture: fader and selected channel.
    const struct {
        unsigned int mode;
        bool chStrip, fader, selected;
    } shown[] = {{0, true, false, false}, {3, false, false, true}, {6, true, true, true}, {9, false, true, true}};
    Widget_SettingPreference* w = showGroup(3);
    ASSERT_NE(w, nullptr);
    for (const auto& s : shown) {
        SCOPED_TRACE(s.mode);
        write(kPrefTestHomeKey, KVariant(s.mode));
        EXPECT_EQ(on("BtnHomeKeyCHStrip"), s.chStrip);
        EXPECT_EQ(on("BtnHomeKeyFader"), s.fader);
        EXPECT_EQ(on("BtnHomeKeySelectedCh"), s.selected);
    }
    // Worked out from the lit buttons and not read back: 9 is stored, but fader and selected
    // channel together make 5.
    EXPECT_EQ(w->getCurrentHomeKeyMMSValue(), 5);
    write(kPrefTestHomeKey, KVariant(6u));
    click(button("BtnHomeKeyFader"));
    settle();
    // From 6, with the three lit, releasing the fader leaves the channel strip and the selected
    // channel, which is mode 4.
    EXPECT_EQ(read(kPrefTestHomeKey).toUInt32(), 4u);
    EXPECT_FALSE(on("BtnHomeKeyFader"));
    // The only lit button released stays lit.
    write(kPrefTestHomeKey, KVariant(0u));
    click(button("BtnHomeKeyCHStrip"));
    settle();
    // Releasing the last lit button would leave a combination without a mode, so it is lit again
    // and the stored 0 stays.
    EXPECT_TRUE(on("BtnHomeKeyCHStrip"));
    EXPECT_EQ(read(kPrefTestHomeKey).toUInt32(), 0u);
}

TEST_F(PreferenceItemsTest, TheUsbDriverModeWaitsForApplyAndItsConfirmation) {
    write(kPrefTestUsb, KVariant(0u));
    Widget_SettingPreference* w = showGroup(4);
    ASSERT_NE(w, nullptr);
    PAButton* apply = button("btnApply");
    UIWidgets::PABase* picture = w->findChild<UIWidgets::PABase*>(QStringLiteral("baseImage"));
    ASSERT_NE(apply, nullptr);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(on("btnDriverMode1"));
    // Apply is enabled just while the chosen mode differs from the stored one. Here both are mode
    // 1, stored as 0.
    EXPECT_FALSE(apply->isEnabled());
    click(button("btnDriverMode1"));
    settle();
    EXPECT_TRUE(on("btnDriverMode1")) << "the chosen mode stays on";
    EXPECT_FALSE(apply->isEnabled());
    click(button("btnDriverMode2"));
    settle();
    EXPECT_TRUE(on("btnDriverMode2"));
    // The two mode buttons exclude each other, so choosing the second puts out the first.
    EXPECT_FALSE(on("btnDriverMode1"));
    EXPECT_EQ(QString::fromLatin1(picture->stateInfo().background), QStringLiteral(":/Setting/Preference/USBDriverMode_Mode2"));
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(read(kPrefTestUsb).toUInt32(), 0u) << "the widget never writes the mode";
    (void)rig::grabWidget(*page, rig::outputDir(), "preference_usb_mode2");
    (void)takeRequests();
    // Apply writes nothing either: it opens the confirmation and passes on the mode.
    click(apply);
    settle();
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList{QStringLiteral("open:View_ConfirmUSBDriverMode")});
    ASSERT_NE(confirmUsb->view(), nullptr);
    EXPECT_EQ(confirmUsb->view()->lastOptions.value(QStringLiteral("_Message")).toString(),
              QStringLiteral("Changing the USB Driver Mode requires\nthe console to be restarted"));
    // The mode is passed zero-based, so the second button gives 1.
    EXPECT_EQ(confirmUsb->view()->lastOptions.value(QStringLiteral("_DriverMode")).toUInt(), 1u);
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();
    // The dialog was closed without being confirmed and the stored mode is still 0. Choosing mode
    // 1 again thus removes the difference.
    click(button("btnDriverMode1"));
    settle();
    EXPECT_FALSE(apply->isEnabled());
    // The modes are 0 and 1. A 2 is refused with an error code.
    EXPECT_EQ(w->setUSBDriverMode(2), (kerr_t)0x80000000);
}

TEST_F(PreferenceItemsTest, TheRackModelHasNoAutomaticInputOrOutputSelection) {
    // The product is changed before the widget below is constructed. The page's own content was
    // built for the former product, so it is not used for these checks.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_DA_VAVE);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    // With 1 stored, a button still bound to this parameter would light up. Being off therefore
    // shows that the binding is absent.
    write("/ConsoleSetup/Preference:0/AutoSelect:0/Input:0", KVariant(1u));
    // Built directly for its group with the page as parent. It lives on the stack and goes at the
    // end of the test, before the page does.
    Widget_SettingPreference w(page, Widget_SettingPreference::PREFERENCE_AUTO_CH_SELECT);
    settle();
    for (const char* name : {"BtnAutoChSelectInput", "BtnAutoChSelectOutput"}) {
        PAButton* b = w.findChild<PAButton*>(QLatin1String(name));
        ASSERT_NE(b, nullptr);
        EXPECT_FALSE(b->isEnabled()) << name;
        EXPECT_FALSE(b->isOnState()) << name;
        // Disabling alone would leave the button following the stored value, so the parameter has
        // to be removed too.
        EXPECT_EQ(b->parameterList().value(0), QString()) << name;
    }
    EXPECT_FALSE(w.findChild<QWidget*>(QStringLiteral("LabelAutoChSelectInput"))->isEnabled());
    // The restriction covers just the input and output items: the cue link in the same group stays
    // usable.
    EXPECT_TRUE(w.findChild<PAButton*>(QStringLiteral("BtnAutoChSelectCueSelLink"))->isEnabled());
}

}  // namespace
