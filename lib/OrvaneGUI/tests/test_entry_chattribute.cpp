// The channel attribute page: its layout, the name written at every
// keystroke, the colour keys, the icon grid with its categories and sample
// names, the rights every write needs, and when the page follows or closes.
#include <QMouseEvent>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Keyboard/View_KeyboardChAttribute.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "entry_values_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::View_KeyboardChAttribute;
using View = ORVANE::View_KeyboardChAttribute;

namespace {

// Selects a channel in the store, opens the page, works its keys and reads back the channel's
// label values; other tests write the store and wait for the page to follow. Nothing waits for an
// OK: a key or a letter writes at once if the channel rights allow it. The rights object is a
// global setting that one test swaps and puts back. Touches are followed by a run of the posted
// events, and pumpUntil is used where the page may follow later.
const char kDenied[] = "WMID_PERMISSION_DENIED|Permission Denied!";
const char kFaderBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
// Past the icon keys' press wait.
constexpr int kWaitPast = View::kIconPressWaitMs + 50;

// Builds the address of one label value, so "Name" becomes the channel's address followed by
// "/Label:0/Name:0".
QString labelOf(int category, int id, const char* item) {
    return entryvalues::channelAddress(category, id) + "/Label:0/" + item + ":0";
}

class ChAttributeTest : public entryvalues::EntryValuesTest {
protected:
    // No options are passed: the page takes its channel from the selected channel in the store, so
    // select() has to come first.
    View_KeyboardChAttribute* openPage() { return open<View_KeyboardChAttribute>("View_KeyboardChAttribute", {}); }
    std::vector<std::string> rowTexts(const ORVANE::Widget_PopupMenu& menu) {
        std::vector<std::string> out;
        for (const QString& t : menu.titles()) out.push_back(t.toStdString());
        return out;
    }
    // The sample-name keys shown, in order.
    std::vector<std::string> sampleNames(View& v) {
        // Goes by visibility because unused keys still exist and hold a title. Counting them would
        // add names the user cannot see.
        std::vector<std::string> out;
        for (unsigned int tag = View::TAG_SAMPLE_NAME_1; tag <= View::TAG_SAMPLE_NAME_5; ++tag)
            if (UIWidgets::PAButton* b = v.buttonByTag(tag))
                if (b->isVisible()) out.push_back(b->title().toStdString());
        return out;
    }
    // Looks a key up by its object name, which is the icon's stored name and can differ from the
    // title: "TomTom" is shown as "Tom". The result is null if there is no such icon.
    UIWidgets::PAButton* icon(View& v, const char* name) {
        return v.iconContent()->findChild<UIWidgets::PAButton*>(QLatin1String(name));
    }
};

TEST_F(ChAttributeTest, TheTopAreaAndTheSubViews) {
    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(title(*v).toStdString(), ":/ChView/Attribute/stt_ttl_chname_title");
    const struct {
        unsigned int tag;
        QPoint at;
    } places[] = {{View::TAG_NAME_PLATE, {355, 57}}, {View::TAG_CH_DEC, {318, 105}}, {View::TAG_CH_INC, {408, 105}},
                  {View::TAG_ICON_TAB, {562, 50}},   {View::TAG_COLOR_TAB, {640, 96}}};
    for (const auto& p : places) {
        UIWidgets::PAWidget* w = v->widgetByTag(p.tag);
        ASSERT_NE(w, nullptr) << p.tag;
        // Mapped to the page, so the expected points hold whatever container a widget sits in.
        EXPECT_EQ(w->mapTo(v, QPoint(0, 0)), p.at) << p.tag;
    }
    ASSERT_NE(v->nameEdit(), nullptr);
    EXPECT_EQ(v->nameEdit()->geometry(), QRect(30, 85, 200, 48));
    // Only the close key is shown, since every change is written as it is made and there is
    // nothing to confirm or take back.
    EXPECT_TRUE(v->closeButton()->isVisible());
    EXPECT_FALSE(v->okButton()->isVisible());
    EXPECT_FALSE(v->cancelButton()->isVisible());
    EXPECT_EQ(v->mode(), View::MODE_ICON);
    EXPECT_TRUE(v->widgetByTag(View::TAG_BASE_ICON)->isVisible());
    EXPECT_FALSE(v->keyboard()->isVisible());
    (void)grab(*v, "chattribute_icons.png");

    keyboardtest::touch(v->buttonByTag(View::TAG_COLOR_TAB));
    rig::pumpPosted();
    EXPECT_EQ(v->mode(), View::MODE_COLOR);
    EXPECT_TRUE(v->widgetByTag(View::TAG_BASE_COLOR)->isVisible());
    EXPECT_FALSE(v->widgetByTag(View::TAG_BASE_ICON)->isVisible());
    (void)grab(*v, "chattribute_colours.png");

    // There is no tab for the keyboard; giving the name field the focus is what switches to it.
    focusField(v->nameEdit());
    EXPECT_EQ(v->mode(), View::MODE_KEYBOARD);
    EXPECT_TRUE(v->keyboard()->isVisible());
    EXPECT_EQ(v->keyboard()->geometry(), QRect(0, 178, 800, 256));
    (void)grab(*v, "chattribute_keyboard.png");

    // Closed while in keyboard mode, so the check after reopening shows that the last mode is not
    // carried over.
    closeAll();
    v = openPage();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->mode(), View::MODE_ICON) << "every opening starts on the icons";
    EXPECT_FALSE(v->keyboard()->isVisible());
}

TEST_F(ChAttributeTest, EveryKeystrokeIsStoredAndNeedsTheRight) {
    select(OrvaneChInfo::CH_CAT_INPUT, 1);
    // Emptied so that the stored texts below hold only what is typed. The 3 given to labelOf, here
    // and in later tests, is the category number of the selected input channel.
    setText(labelOf(3, 1, "Name"), "");
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    focusField(v->nameEdit());
    // Keys go to the inner QLineEdit, so they pass through its length limit and its signals as
    // real typing does.
    QLineEdit* inner = v->nameEdit()->lineEdit()->lineEdit();
    std::vector<std::string> stored;
    for (char c : std::string("Kick")) {
        QTest::keyClick(inner, c);
        rig::pumpPosted();
        stored.push_back(text(labelOf(3, 1, "Name")));
    }
    // One value per key: had the name been written only at the end, the first three entries would
    // be empty.
    EXPECT_EQ(stored, (std::vector<std::string>{"K", "Ki", "Kic", "Kick"}));
    // Brings the name from four to the full eight characters, so that the "5" is the ninth.
    QTest::keyClicks(inner, QStringLiteral("1234"));
    QTest::keyClick(inner, '5');
    rig::pumpPosted();
    EXPECT_EQ(text(labelOf(3, 1, "Name")), "Kick1234") << "a ninth character is refused";

    entryvalues::NoChannelRights refuse;
    // The rights object is global and "refuse" is a local, so the previous one is kept and put
    // back at the end of the test.
    ORVANE::IChannelRights* previous = ORVANE::setChannelRights(&refuse);
    (void)warnings.take();
    // The field itself accepts the Backspace and would read "Kick123"; the refused write makes the
    // page put the stored name back.
    QTest::keyClick(inner, Qt::Key_Backspace);
    rig::pumpPosted();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{kDenied});
    EXPECT_EQ(v->nameEdit()->text().toStdString(), "Kick1234") << "the stored name is back";
    EXPECT_EQ(text(labelOf(3, 1, "Name")), "Kick1234");

    // The keys and the pull-down ask the same right.
    setText(labelOf(3, 1, "Color"), "Red");
    // These go straight to the store and are not held up by the refusal. Each differs from what
    // the page tries next: Blue against Red, Snare against Kick, and Vocal, which is row 1,
    // against Drums. A write that slipped through would show.
    setText(labelOf(3, 1, "Icon"), "Kick");
    setText(labelOf(3, 1, "Category"), "Drums");
    keyboardtest::touch(v->buttonByTag(View::TAG_COLOR_TAB));
    keyboardtest::touch(v->buttonByTag(301));
    rig::pumpPosted();
    EXPECT_EQ(text(labelOf(3, 1, "Color")), "Red");
    keyboardtest::touch(v->buttonByTag(View::TAG_ICON_TAB));
    rig::pumpPosted();
    UIWidgets::PAButton* sample = v->buttonByTag(View::TAG_SAMPLE_NAME_1 + 1);
    ASSERT_NE(sample, nullptr);
    keyboardtest::touch(sample);
    UIWidgets::PAButton* snare = icon(*v, "Snare");
    // A press and release without the hold also counts as choosing, so this makes one of the four
    // refusals counted below.
    ASSERT_NE(snare, nullptr);
    (void)snare->press();
    (void)snare->release();
    // Calls the handler with the row number directly, without opening the menu first.
    v->selectPopupMenuCategory(1);
    rig::pumpPosted();
    EXPECT_EQ(text(labelOf(3, 1, "Name")), "Kick1234");
    EXPECT_EQ(text(labelOf(3, 1, "Icon")), "Kick");
    EXPECT_EQ(text(labelOf(3, 1, "Category")), "Drums");
    // One refusal each for the colour, the sample name, the icon and the category. Changing tabs
    // writes nothing and so adds none.
    EXPECT_EQ(warnings.take(), std::vector<std::string>(4, kDenied));
    (void)ORVANE::setChannelRights(previous);
}

TEST_F(ChAttributeTest, ColourKeysWriteTheirValues) {
    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    setText(labelOf(3, 0, "Color"), "Purple");
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    keyboardtest::touch(v->buttonByTag(View::TAG_COLOR_TAB));
    rig::pumpPosted();
    const struct {
        unsigned int tag;
        QPoint at;
        const char* text;
        // Can differ from the title: "Magenta" is stored as "Pink" and "Cyan" as "SkyBlue". The
        // key without a title stores an empty text, which means no colour.
        const char* written;
    } keys[] = {
        {305, {78, 69}, "Purple", "Purple"}, {304, {216, 69}, "Magenta", "Pink"}, {306, {354, 69}, "Red", "Red"},
        {303, {492, 69}, "Orange", "Orange"}, {308, {630, 69}, "Yellow", "Yellow"}, {301, {147, 136}, "Blue", "Blue"},
        {307, {285, 136}, "Cyan", "SkyBlue"}, {302, {423, 136}, "Green", "Green"}, {309, {561, 136}, "", ""},
    };
    for (const auto& k : keys) {
        SCOPED_TRACE(k.text);
        UIWidgets::PAButton* key = v->buttonByTag(k.tag);
        ASSERT_NE(key, nullptr);
        // Keys stand 138 apart, five in the upper row from x 78 and four in the lower from x 147.
        EXPECT_EQ(key->geometry(), QRect(k.at, QSize(100, 42)));
        EXPECT_EQ(key->title().toStdString(), k.text);
        keyboardtest::touch(key);
        rig::pumpPosted();
        EXPECT_EQ(text(labelOf(3, 0, "Color")), k.written);
        EXPECT_TRUE(key->isOnState());
    }
    // The empty colour has an entry of its own with an image, unlike an unknown name such as
    // "Teal" below, which gives null.
    const ORVANE::ChColorImageEntry* none = ORVANE::chColorImage("");
    ASSERT_NE(none, nullptr);
    EXPECT_STREQ(none->image, ":/ChView/Attribute/chcolor_bt_icon_off");

    setText(labelOf(3, 0, "Color"), "Blue");
    EXPECT_TRUE(v->buttonByTag(301)->isOnState()) << "a colour written elsewhere lights its key";
    EXPECT_TRUE(rig::pumpUntil([&] { return v->buttonByTag(301)->isOnState(); }, 2000));
    setText(labelOf(3, 0, "Color"), "Teal");
    // "Teal" belongs to no key, so the Blue key lit just before must go out and no other may take
    // its place.
    for (unsigned int tag = View::TAG_COLOR_FIRST; tag <= View::TAG_COLOR_LAST; ++tag)
        EXPECT_FALSE(v->buttonByTag(tag)->isOnState()) << tag;
    EXPECT_EQ(ORVANE::chColorImage("Teal"), nullptr);
}

TEST_F(ChAttributeTest, ThePageFollowsTheSelectionAndClosesWhereItCannot) {
    // The last channel before the monitors.
    OrvaneChInfo before(OrvaneChInfo::CH_CAT_MONITOR, 0, false);
    while (before.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) (void)before.decId();
    ASSERT_TRUE(before.isValid());
    set(QLatin1String(entryvalues::kSelectedCh), KVariant(before.toData()));
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->shownChannel(), before);
    keyboardtest::touch(v->buttonByTag(View::TAG_CH_INC));
    rig::pumpPosted();
    const OrvaneChInfo after(number(QLatin1String(entryvalues::kSelectedCh)));
    // Compares category numbers, so it relies on them rising in the order the increment key walks.
    EXPECT_GT(after.getCategory(), OrvaneChInfo::CH_CAT_MONITOR) << "the monitors are skipped";
    EXPECT_TRUE(rig::pumpUntil([&] { return v->shownChannel() == after; }, 2000));
    EXPECT_TRUE(isOpen("View_KeyboardChAttribute"));
    keyboardtest::touch(v->buttonByTag(View::TAG_CH_DEC));
    rig::pumpPosted();
    // A single step back returns to the starting channel, so the monitors are skipped in this
    // direction too.
    EXPECT_EQ(OrvaneChInfo(number(QLatin1String(entryvalues::kSelectedCh))), before);

    set(QLatin1String(kFaderBank), KVariant(2u));
    EXPECT_TRUE(staysOpen("View_KeyboardChAttribute")) << "another bank keeps it open";
    set(QLatin1String(kFaderBank), KVariant(6u));
    // The page reacts to the value of the bank, not to the change itself: 2 left it open, 6 closes
    // it.
    EXPECT_TRUE(closed());
    set(QLatin1String(kFaderBank), KVariant(0u));

    // A monitor and the invalid value both close an open page. The unary plus makes a plain number
    // of the constant, since both elements must have one type for the list to be deduced.
    for (unsigned int selected : {entryvalues::packed(OrvaneChInfo::CH_CAT_MONITOR, 0), +OrvaneChInfo::INVALID_DATA}) {
        // Each round has to begin on a channel the page accepts; the round before leaves one
        // selected that closes it.
        select(OrvaneChInfo::CH_CAT_INPUT, 0);
        v = openPage();
        ASSERT_NE(v, nullptr);
        set(QLatin1String(entryvalues::kSelectedCh), KVariant(selected));
        EXPECT_TRUE(closed()) << std::hex << selected;
    }
}

TEST_F(ChAttributeTest, TheIconGrid) {
    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->iconContent(), nullptr);
    // The height is 14 rows of 105, matching the row count checked below.
    EXPECT_EQ(v->iconContent()->size(), QSize(640, 1470));
    EXPECT_EQ(v->iconRecords().size(), 56);
    std::map<int, std::vector<std::string>> rows;
    for (int i = 0; i < v->iconRecords().size(); ++i) {
        // Tags follow the order of the records, so an icon's index can be worked out from its tag
        // and the other way round.
        UIWidgets::PAButton* b = v->buttonByTag(View::TAG_ICON_FIRST + (unsigned int)i);
        ASSERT_NE(b, nullptr) << i;
        EXPECT_EQ(b->objectName().toStdString(), v->iconRecords()[i]->entry.name) << "tag - 1000 is the record";
        const QPoint at = b->parentWidget()->pos();
        // Works the row out from the position and then back again, so a key off the grid fails. A
        // cell at y 330 gives (330 - 15) / 105 = 3, and 105 * 3 + 15 is 330 again.
        const int row = (at.y() - 15) / 105;
        EXPECT_EQ(at.y(), 105 * row + 15);
        const int column = (at.x() - 12) / 108;
        EXPECT_EQ(at.x(), 12 + 108 * column);
        // The keys already collected in the row must equal the column number, so each row fills
        // from the left in record order without gaps.
        EXPECT_EQ((int)rows[row].size(), column) << b->objectName().toStdString();
        rows[row].push_back(b->objectName().toStdString());
    }
    EXPECT_EQ(rows.size(), 14u);
    EXPECT_EQ(rows[0], std::vector<std::string>{"Blank"});
    EXPECT_EQ(rows[3], (std::vector<std::string>{"Cymbal", "Perc.", "CondenserMic"}));
    EXPECT_EQ(rows[13], (std::vector<std::string>{"Smile", "Star1", "Star2"}));

    // The picks have five, no and two sample names, so keys must both disappear and come back
    // between them.
    const struct {
        const char* icon;
        const char* label;
        std::vector<std::string> samples;
    } picks[] = {
        {"Choir", "Choir", {"Choir", "Chorus", "Cho", "Choir L", "Choir R"}},
        {"Blank", "Blank", {}},
        {"TomTom", "Tom", {"Tom-Tom", "Toms"}},
    };
    for (const auto& p : picks) {
        SCOPED_TRACE(p.icon);
        setText(labelOf(3, 0, "Icon"), p.icon);
        EXPECT_EQ(icon(*v, p.icon)->title().toStdString(), p.label);
        EXPECT_TRUE(rig::pumpUntil([&] { return sampleNames(*v) == p.samples; }, 2000));
        EXPECT_EQ(sampleNames(*v), p.samples);
        EXPECT_TRUE(icon(*v, p.icon)->isOnState());
    }
    // The last pick was "TomTom", whose second sample name is "Toms".
    keyboardtest::touch(v->buttonByTag(View::TAG_SAMPLE_NAME_1 + 1));
    rig::pumpPosted();
    EXPECT_EQ(text(labelOf(3, 0, "Name")), "Toms");
    EXPECT_TRUE(rig::pumpUntil([&] { return v->nameEdit()->text() == QLatin1String("Toms"); }, 2000));
    // No icon chosen yet (the store's default): no sample names, and none of
    // the keys shows its placeholder title.
    set(labelOf(3, 0, "Icon"), KVariant("", 1));
    EXPECT_TRUE(rig::pumpUntil([&] { return sampleNames(*v).empty(); }, 2000));
    EXPECT_EQ(sampleNames(*v), std::vector<std::string>{});
}

TEST_F(ChAttributeTest, APressHeldChoosesAnIconAndAMoveScrolls) {
    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    setText(labelOf(3, 0, "Icon"), "Blank");
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    UIWidgets::PAButton* male = icon(*v, "Male");
    ASSERT_NE(male, nullptr);
    // Scrolls down by one row of 105 so that the key is in view before the mouse is used on it.
    v->iconScrollArea()->setOffsetValue(105);
    rig::pumpPosted();
    ASSERT_TRUE(male->isVisible());
    const QPoint centre(45, 45);
    QTest::mousePress(male, Qt::LeftButton, Qt::NoModifier, centre);
    // The button is still down here: the choice comes from the wait running out, not from the
    // release.
    EXPECT_TRUE(rig::pumpUntil([&] { return text(labelOf(3, 0, "Icon")) == "Male"; }, 3000))
        << "held for the wait, the press chooses";
    QTest::mouseRelease(male, Qt::LeftButton, Qt::NoModifier, centre);
    rig::pumpPosted();

    UIWidgets::PAButton* female = icon(*v, "Female");
    const int offset = v->iconScrollArea()->offsetValue();
    QTest::mousePress(female, Qt::LeftButton, Qt::NoModifier, centre);
    // Drags upwards in three steps with the button held. The events are built by hand and sent to
    // the key that was pressed, even though the pointer has left it by then, as Qt does while a
    // button is down.
    for (int dy : {31, 60, 90}) {
        const QPoint at(45, 45 - dy);
        QMouseEvent move(QEvent::MouseMove, QPointF(at), QPointF(female->mapTo(female->window(), at)),
                         QPointF(female->mapToGlobal(centre) - QPoint(0, dy)), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        (void)QApplication::sendEvent(female, &move);
    }
    EXPECT_GT(v->iconScrollArea()->offsetValue(), offset) << "the drag scrolls the grid";
    // Past the press wait (a timer of the page's): what is shown is that a
    // press that moved first chooses nothing when it runs out.
    QTest::qWait(kWaitPast);
    // Released where the drag ended: 45 - 90 = -45.
    QTest::mouseRelease(female, Qt::LeftButton, Qt::NoModifier, QPoint(45, -45));
    rig::pumpPosted();
    EXPECT_EQ(text(labelOf(3, 0, "Icon")), "Male") << "a move before the wait does not choose";
}

TEST_F(ChAttributeTest, TheCategoryPullDownByChannelKind) {
    select(OrvaneChInfo::CH_CAT_INPUT, 0);
    setText(labelOf(3, 0, "Category"), "----");
    View_KeyboardChAttribute* v = openPage();
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->categoryButton(), nullptr);
    EXPECT_EQ(v->categoryButton()->title().toStdString(), "----");
    keyboardtest::touch(v->categoryButton());
    rig::pumpPosted();
    ASSERT_NE(v->categoryMenu(), nullptr);
    EXPECT_EQ(v->categoryMenu()->frameRect(), QRect(127, 11, 200, 412));
    EXPECT_EQ(v->categoryMenu()->nozzleType(), ORVANE::Widget_PopupMenu::NOZZLE_LEFT);
    EXPECT_EQ(v->categoryMenu()->nozzleOffset(), 184);
    EXPECT_EQ(rowTexts(*v->categoryMenu()), (std::vector<std::string>{"----", "Vocal", "Drums", "Guitars", "Keys",
                                                                      "Horns", "Strings", "Spoken", "Others"}));
    (void)grab(*v, "chattribute_category.png");
    // The signal carries the row counted from 0, so 3 is "Guitars" behind "----", "Vocal" and
    // "Drums".
    emit v->categoryMenu()->selected(3);
    rig::pumpPosted();
    EXPECT_EQ(text(labelOf(3, 0, "Category")), "Guitars");
    EXPECT_TRUE(rig::pumpUntil([&] { return v->categoryButton()->title() == QLatin1String("Guitars"); }, 2000));
    // Choosing a category also scrolls the icon grid to its icons: 420 is 4 * 105, the top of the
    // fifth row.
    EXPECT_EQ(v->iconScrollArea()->offsetValue(), 420) << "the row of A.Guitar";
    closeAll();

    const struct {
        int category, id;
        std::vector<std::string> rows;
        bool enabled;
    } kinds[] = {
        {OrvaneChInfo::CH_CAT_FX_RTN, 0, {"FX RTN"}, false},
        {OrvaneChInfo::CH_CAT_FX_BUS, 0, {"----", "FX", "Output", "Others"}, true},
        {OrvaneChInfo::CH_CAT_AUX, 0, {"----", "Output", "Others"}, true},
    };
    for (const auto& k : kinds) {
        SCOPED_TRACE(k.category);
        select(k.category, k.id);
        // "Vocal" is in none of the three lists, so each kind has to fall back to its first row.
        setText(labelOf(k.category, k.id, "Category"), "Vocal");
        v = openPage();
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->categoryButton()->title().toStdString(), k.rows[0]) << "an unknown text shows the first";
        EXPECT_EQ(v->categoryButton()->isEnabled(), k.enabled);
        // Calls the handler directly, because the FX RTN key is disabled and a touch would not get
        // through. This way its one-row list can be checked as well.
        v->releaseButtonPopupCategory(v->categoryButton());
        ASSERT_NE(v->categoryMenu(), nullptr);
        EXPECT_EQ(rowTexts(*v->categoryMenu()), k.rows);
        closeAll();
    }
}

}  // namespace
