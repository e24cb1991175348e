// The about page: its layout, the two tabs and their bookmarks, the versions
// per debug mode, the fan block, the hidden gestures that switch the debug
// mode, and the licence texts' drawing.
#include <algorithm>

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Setting/SettingAboutLicense_p.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "oswrap/tests/held_clock.h"
#include "setting_fixture.h"

namespace {

using namespace settingtest;
using ORVANE::OrvaneProductInfo;

// The status is dropped, so a failed lookup shows up only through the text. Comparing two failed
// lookups would then pass unnoticed, which is why the layout test also asserts that the main
// version is not empty.
std::string versionOf(ORVANE::VersionKind kind) {
    std::string text;
    (void)OrvaneProductInfo::getInstance()->versionString(kind, text);
    return text;
}

QString aboutLabelText(const UIWidgets::PAWidget* base, unsigned int tag) {
    PALabel* l = SettingTest::labelOf(base, tag);
    return l != nullptr ? l->title() : QStringLiteral("<none>");
}

// Matches the start of the raised text, as the id may be followed by more. A text shorter than the
// id simply does not match.
bool anyWarning(const std::vector<std::string>& raised, const char* id) {
    return std::any_of(raised.begin(), raised.end(),
                       [&](const std::string& r) { return r.compare(0, strlen(id), id) == 0; });
}

class AboutTest : public SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A failed ASSERT in the base class returns from the base SetUp alone. Without this check
        // the code would go on with a fixture that is only half built.
        if (HasFatalFailure()) return;
        OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
        // Distinct texts, so that a row showing the wrong kind of version cannot pass by chance.
        // VERSION_RECPLAY is not set here.
        const struct {
            ORVANE::VersionKind kind;
            const char* text;
        } versions[] = {{ORVANE::VERSION_MAIN, "V2.10"},  {ORVANE::VERSION_BOOT, "V1.01"}, {ORVANE::VERSION_KERNEL, "V1.02"},
                        {ORVANE::VERSION_PNFD, "V1.05"}, {ORVANE::VERSION_FAB, "V1.06"},  {ORVANE::VERSION_DSP1, "V1.04"}};
        for (const auto& v : versions) ASSERT_EQ(info->setVersion(v.kind, v.text), 0) << v.text;
        // The Dante versions are set as four numbers, not as text. The tests therefore ask
        // versionDante for the finished text and do not rebuild it.
        ASSERT_EQ(info->setVersionDante(ORVANE::VERSION_DANTE1, 4, 1, 2, 3), 0);
        ASSERT_EQ(info->setVersionDante(ORVANE::VERSION_DANTE2, 1, 2, 3, 4), 0);
        ASSERT_EQ(info->setVersionDante(ORVANE::VERSION_DANTE3, 3, 0, 9, 0), 0);
    }
};

TEST_F(AboutTest, TheVersionPageShowsEveryRowAtItsPlace) {
    // Mode 2 shows the fan block as well as the debug versions. With a lower mode the visibility
    // checks below would fail for some of the rows.
    ASSERT_EQ(setBridgeDebugState(2), 0);
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    // The mode reaches the page with a delay, so the rows may be read only after this wait.
    ASSERT_TRUE(waitForDebugState(2));
    UIWidgets::PAWidget* base = versionBase(page);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(page->currentView(), base);
    EXPECT_EQ(base->geometry(), QRect(0, 0, 800, 430));
    // The expected line joins the three Dante versions in the order 1, 2, 3 with three blanks
    // between them.
    const QString dante = QString::fromStdString(OrvaneProductInfo::getInstance()->versionDante(ORVANE::VERSION_DANTE1)) +
                          "   " +
                          QString::fromStdString(OrvaneProductInfo::getInstance()->versionDante(ORVANE::VERSION_DANTE2)) +
                          "   " +
                          QString::fromStdString(OrvaneProductInfo::getInstance()->versionDante(ORVANE::VERSION_DANTE3));
    // An empty text means that the title is not compared. That is the case for 133 and 135, whose
    // values come from parameters and are checked by drawing them in the fan test.
    const struct {
        unsigned int tag;
        QRect at;
        QString text;
        unsigned int font;
        const char* colour;
        unsigned int align;
    } rows[] = {
        {107, {280, 150, 80, 30}, "Main", 13, "#bebebe", 0x81},
        {109, {370, 150, 350, 30}, QString::fromStdString(versionOf(ORVANE::VERSION_MAIN)), 13, "#dfdfdf", 0x81},
        {108, {280, 200, 80, 30}, "Dante", 13, "#bebebe", 0x81},
        {110, {370, 200, 350, 30}, dante, 13, "#dfdfdf", 0x81},
        {111, {300, 265, 140, 30}, "Boot", 7, "#bebebe", 0x81},
        {117, {370, 265, 70, 30}, QString::fromStdString(versionOf(ORVANE::VERSION_BOOT)), 7, "#dfdfdf", 0x81},
        {112, {300, 285, 140, 30}, "System", 7, "#bebebe", 0x81},
        {118, {370, 285, 70, 30}, QString::fromStdString(versionOf(ORVANE::VERSION_KERNEL)), 7, "#dfdfdf", 0x81},
        {113, {300, 305, 110, 30}, "Sub", 7, "#bebebe", 0x81},
        {119, {370, 305, 70, 30}, QString::fromStdString(versionOf(ORVANE::VERSION_PNFD)), 7, "#dfdfdf", 0x81},
        {114, {300, 325, 110, 30}, "FPGA", 7, "#bebebe", 0x81},
        {120, {370, 325, 70, 30}, QString::fromStdString(versionOf(ORVANE::VERSION_FAB)), 7, "#dfdfdf", 0x81},
        {115, {300, 345, 110, 30}, "DSP", 7, "#bebebe", 0x81},
        {121, {370, 345, 70, 30}, QString::fromStdString(versionOf(ORVANE::VERSION_DSP1)), 7, "#dfdfdf", 0x81},
        {116, {300, 365, 110, 30}, "RecPlay", 7, "#bebebe", 0x81},
        {131, {500, 245, 150, 30}, "FAN", 13, "#bebebe", 0x84},
        {132, {500, 265, 70, 30}, "Temp", 7, "#bebebe", 0x81},
        {133, {580, 265, 70, 30}, "", 18, "#dfdfdf", 0x84},
        {134, {500, 285, 70, 30}, "Selection", 7, "#bebebe", 0x81},
        {135, {580, 285, 70, 30}, "", 18, "#dfdfdf", 0x84},
        {136, {500, 305, 70, 30}, "On Temp", 7, "#bebebe", 0x81},
        {138, {500, 325, 70, 30}, "Off Temp", 7, "#bebebe", 0x81},
    };
    for (const auto& r : rows) {
        // Adds the row's tag to the failure messages, since the checks below do not name it
        // themselves.
        SCOPED_TRACE(r.tag);
        PALabel* l = labelOf(base, r.tag);
        ASSERT_NE(l, nullptr);
        EXPECT_EQ(l->geometry(), r.at);
        if (!r.text.isEmpty()) EXPECT_EQ(l->title(), r.text);
        EXPECT_EQ(l->titleFontId(), r.font);
        EXPECT_EQ(l->titleColor(), QColor(r.colour));
        EXPECT_EQ(l->alignment(), r.align);
        EXPECT_TRUE(l->isVisible());
    }
    EXPECT_FALSE(versionOf(ORVANE::VERSION_MAIN).empty());
    // The two temperature fields are focusable labels and so are looked up apart from the plain
    // rows. They stand at the heights of their captions, 305 for tag 136 and 325 for tag 138.
    for (unsigned int tag : {137u, 139u}) {
        auto* field = qobject_cast<ORVANE::Widget_FocusableLabel*>(base->findChildByTag(tag, 0xFFFFFFFF));
        ASSERT_NE(field, nullptr) << tag;
        EXPECT_EQ(field->geometry(), QRect(580, tag == 137 ? 305 : 325, 70, 30));
        EXPECT_EQ(field->titleFontId(), 7u);
        EXPECT_TRUE(field->isVisible());
    }
    EXPECT_EQ(qobject_cast<ORVANE::Widget_FocusableLabel*>(base->findChildByTag(137, 0xFFFFFFFF))->parameterName(0),
              QStringLiteral("/StaticSetup/Fan:0/Temperature:0/On:0"));
    // The mode buttons fill the lower corners of the 800 by 430 page: 360 + 70 = 430 and 735 + 65
    // = 800. The two-second hold test presses these.
    const struct {
        const char* name;
        unsigned int tag;
        QRect at;
    } buttons[] = {{"modeButtonL", 128, {0, 360, 65, 70}},
                   {"modeButtonR", 129, {735, 360, 65, 70}},
                   {"CaptureButton", 130, {542, 350, 142, 42}}};
    for (const auto& b : buttons) {
        PAButton* button = buttonOf(base, b.tag);
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->objectName(), QLatin1String(b.name));
        EXPECT_EQ(button->geometry(), b.at) << b.name;
        EXPECT_TRUE(button->isVisible()) << b.name;
    }
    EXPECT_EQ(buttonOf(base, 130)->title(), QStringLiteral("Capture Test"));
    // The tabs touch each other, as 258 + 142 = 400. The image name tells which is chosen, "on"
    // for Version here and "off" for License.
    const struct {
        const char* name;
        QRect at;
        const char* text;
        const char* image;
    } tabs[] = {{"VersionButton", {258, 67, 142, 42}, "Version", ":/Common/Button/bt_tab_l_on"},
                {"LicenseButton", {400, 67, 142, 42}, "License", ":/Common/Button/bt_tab_r_off"}};
    for (const auto& t : tabs) {
        PAButton* tab = page->findChild<PAButton*>(QLatin1String(t.name));
        ASSERT_NE(tab, nullptr) << t.name;
        EXPECT_EQ(tab->geometry(), t.at) << t.name;
        EXPECT_EQ(tab->title(), QLatin1String(t.text));
        // Compares the characters. The two pointers may differ although the paths are equal.
        EXPECT_STREQ(tab->paintState(tab->currentState())->background, t.image) << t.name;
    }
    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "about_version_fan");
    // These points lie a few pixels inside the buttons' edges, away from the captions, so they
    // show the button image and not the text.
    EXPECT_EQ(shot.pixel(260, 88), rig::placeholderColour(":/Common/Button/bt_tab_l_on").rgba());
    EXPECT_EQ(shot.pixel(538, 88), rig::placeholderColour(":/Common/Button/bt_tab_r_off").rgba());
    EXPECT_EQ(shot.pixel(545, 352), rig::placeholderColour(":/Common/Button/bt_off").rgba());
}

TEST_F(AboutTest, DebugModeZeroShowsOnlyTheMainAndDanteVersions) {
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    // The debug mode is not set before opening, so the page is in mode 0 here.
    UIWidgets::PAWidget* base = versionBase(page);
    EXPECT_EQ(aboutLabelText(base, 109), QString::fromStdString(versionOf(ORVANE::VERSION_MAIN)));
    EXPECT_TRUE(aboutLabelText(base, 110).contains(QStringLiteral("   ")));
    for (unsigned int tag = 111; tag <= 122; ++tag) {
        EXPECT_FALSE(labelOf(base, tag)->isVisible()) << tag;
        // Tags from 117 on are the value labels. They must be empty, so the versions are not even
        // loaded into labels that are merely hidden.
        if (tag >= 117) EXPECT_EQ(aboutLabelText(base, tag), QString()) << "not filled while hidden: " << tag;
    }
    EXPECT_FALSE(buttonOf(base, 130)->isVisible());
    for (unsigned int tag = 131; tag <= 139; ++tag) EXPECT_FALSE(base->findChildByTag(tag, 0xFFFFFFFF)->isVisible()) << tag;
    EXPECT_TRUE(buttonOf(base, 128)->isVisible());
    (void)rig::grabWidget(*page, rig::outputDir(), "about_version");

    // Debug mode 1: the hidden versions filled in.
    ASSERT_EQ(setBridgeDebugState(1), 0);
    // Runs on the page that is already open: the switch to mode 1 must both show the labels and
    // fill in the texts left out before. Row 122 is compared with whatever the product info
    // reports for RecPlay.
    const struct {
        unsigned int tag;
        ORVANE::VersionKind kind;
    } debugRows[] = {{117, ORVANE::VERSION_BOOT}, {118, ORVANE::VERSION_KERNEL}, {119, ORVANE::VERSION_PNFD},
                     {120, ORVANE::VERSION_FAB},  {121, ORVANE::VERSION_DSP1}, {122, ORVANE::VERSION_RECPLAY}};
    for (const auto& r : debugRows) {
        EXPECT_TRUE(labelOf(base, r.tag)->isVisible()) << r.tag;
        EXPECT_EQ(aboutLabelText(base, r.tag), QString::fromStdString(versionOf(r.kind))) << r.tag;
    }
    EXPECT_TRUE(buttonOf(base, 130)->isVisible());
    // Mode 1 reveals the versions and the capture button but leaves the fan block hidden.
    EXPECT_FALSE(labelOf(base, 131)->isVisible()) << "the fan block needs mode 2";
}

TEST_F(AboutTest, TheDanteLineNeedsTheRV8) {
    View_SettingAbout* rv8 = openAbout();
    ASSERT_NE(rv8, nullptr);
    EXPECT_EQ(rv8->getDanteVersion(),
              QString::fromStdString(OrvaneProductInfo::getInstance()->versionDante(ORVANE::VERSION_DANTE1)) + "   " +
                  QString::fromStdString(OrvaneProductInfo::getInstance()->versionDante(ORVANE::VERSION_DANTE2)) +
                  "   " +
                  QString::fromStdString(OrvaneProductInfo::getInstance()->versionDante(ORVANE::VERSION_DANTE3)));
    EXPECT_TRUE(labelOf(versionBase(rv8), 110)->isVisible());
    closePage();
    // The page is built under a name of its own with the other product type, as the Dante line
    // depends on the product.
    View_SettingAbout* rv8s = openAs<View_SettingAbout>("View_SettingAboutRV8S", ORVANE::PRODUCT_RV8S);
    ASSERT_NE(rv8s, nullptr);
    // Mode 1 reveals the most that the version rows offer short of the fan block. The Dante
    // caption and value must stay hidden even so, although the RV8 shows them already in mode 0.
    ASSERT_EQ(setBridgeDebugState(1), 0);
    EXPECT_FALSE(labelOf(versionBase(rv8s), 108)->isVisible());
    EXPECT_FALSE(labelOf(versionBase(rv8s), 110)->isVisible());
}

TEST_F(AboutTest, TheTabsChooseThePageAndEachOpeningStartsOnVersion) {
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    PAButton* licence = page->findChild<PAButton*>(QStringLiteral("LicenseButton"));
    // The click changes the stored page number, and the checks after settle() show that the view
    // has followed it.
    click(licence);
    settle();
    EXPECT_EQ(read(kAboutPage).toInt32(), 1);
    UIWidgets::PAWidget* licenceBase = page->findChildByTag(103, 0xFFFFFFFF);
    EXPECT_EQ(page->currentView(), licenceBase);
    EXPECT_TRUE(licenceBase->isVisible());
    EXPECT_FALSE(versionBase(page)->isVisible());
    QString title;
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("LICENCE"));
    QMap<QString, QVariant> bookmark;
    EXPECT_EQ(page->getBookmarkOptions(bookmark), 0);
    // The bookmark names the licence tab with the same option that opening accepts, as the table
    // of openings below shows.
    EXPECT_EQ(bookmark.value("_TabPage").toInt(), 1);

    closePage();
    EXPECT_FALSE(licenceBase->isVisible());
    // Closing drops the current tab, so no base is left as the current view until the page is
    // opened again.
    EXPECT_EQ(page->currentView(), nullptr);
    // The page object is reused, so the pointers taken before stay valid. The store still held 1
    // from the licence tab, yet an opening without options must go back to 0.
    ASSERT_EQ(openAbout(), page);
    EXPECT_EQ(read(kAboutPage).toInt32(), 0) << "no _TabPage: VERSION";
    EXPECT_EQ(page->currentView(), versionBase(page));
    EXPECT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("VERSION"));

    // The option may arrive as a number or as text: "1" is converted and chooses the licences,
    // while "x" cannot be converted and falls back to page 0.
    const struct {
        QVariant tabPage;
        int page;
    } opens[] = {{QVariant(1u), 1}, {QVariant(QStringLiteral("1")), 1}, {QVariant(QStringLiteral("x")), 0}, {QVariant(0), 0}};
    for (const auto& o : opens) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_TabPage"), o.tabPage);
        ASSERT_EQ(openAbout(options), page);
        EXPECT_EQ(read(kAboutPage).toInt32(), o.page) << o.tabPage.toString().toStdString();
        // Both sides are truth values, so one line covers the two outcomes: the version base is
        // current exactly when page 0 is expected.
        EXPECT_EQ(page->currentView() == versionBase(page), o.page == 0);
    }
    // The version tab takes the page back.
    click(page->findChild<PAButton*>(QStringLiteral("VersionButton")));
    settle();
    EXPECT_EQ(read(kAboutPage).toInt32(), 0);
    EXPECT_EQ(page->currentView(), versionBase(page));
}

TEST_F(AboutTest, TheFanValuesReadInDegreesAndModeNames) {
    // The parameter counts tenths of a degree, and one decimal is shown even for whole degrees.
    // The sign must appear once, in front: -12 gives "-1.2".
    const struct {
        int tenths;
        const char* text;
    } temperatures[] = {{385, "38.5"}, {0, "0.0"}, {-12, "-1.2"}, {1250, "125.0"}, {-400, "-40.0"}};
    for (const auto& t : temperatures) EXPECT_EQ(View_SettingAbout::temperatureText(t.tenths), QLatin1String(t.text));
    // Only 0 and 2 have names of their own. The value 1 reads "Default", and so do values out of
    // range such as 7 and -1.
    const struct {
        int mode;
        const char* text;
    } modes[] = {{0, "Low"}, {2, "High"}, {1, "Default"}, {7, "Default"}, {-1, "Default"}};
    for (const auto& m : modes) EXPECT_EQ(View_SettingAbout::fanModeText(m.mode), QLatin1String(m.text));

    // What the two labels draw: the parameter through those texts.
    write("/ConsoleStatus/Fan:0/Temperature:0/Current:0", KVariant(385));
    // The parameters are written before the page opens, so the labels must pick up values that are
    // already there.
    write("/StaticSetup/Fan:0/Mode:0", KVariant(2u));
    ASSERT_EQ(setBridgeDebugState(2), 0);
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(waitForDebugState(2));
    // These labels build their text from the parameter while drawing, so title() would not show
    // it. The label is rendered into a recorder and the drawn text is read back.
    for (unsigned int tag : {133u, 135u}) {
        PALabel* label = labelOf(versionBase(page), tag);
        rig::DrawRecorder recorder(label->size());
        label->render(&recorder);
        QStringList texts;
        for (const rig::DrawCall& c : recorder.calls)
            if (c.kind == rig::DrawCall::Text) texts << c.text;
        // The pieces are joined, because a label may draw its text in more than one call.
        EXPECT_EQ(texts.join(""), tag == 133 ? QStringLiteral("38.5") : QStringLiteral("High")) << tag;
    }
}

TEST_F(AboutTest, TenPressesOnTheMainVersionSwitchTheDebugMode) {
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    PALabel* version = page->findChild<PALabel*>(QStringLiteral("about_version_system"));
    ASSERT_NE(version, nullptr);
    (void)warnings.take();
    // One press short of the ten that are needed, so the mode has to stay 0.
    for (int i = 0; i < 9; ++i) click(version);
    settle();
    EXPECT_EQ(page->getDebugMode(), 0u);
    // Closing and opening again starts the count anew.
    closePage();
    ASSERT_EQ(openAbout(), page);
    // Together with the nine presses before closing this would be the tenth. The mode staying 0
    // shows that the count was reset.
    click(version);
    settle();
    EXPECT_EQ(page->getDebugMode(), 0u);
    // Nine more, which with the single press above make ten since the page was opened.
    for (int i = 0; i < 9; ++i) click(version);
    ASSERT_TRUE(waitForDebugState(1));
    EXPECT_TRUE(anyWarning(warnings.take(), "WMID_CAPTURE_ENABLED")) << "the root raises it";
    // The mode is checked through both accessors, which must agree after the switch.
    EXPECT_EQ(page->debugMode(), 1u);
    EXPECT_TRUE(labelOf(versionBase(page), 117)->isVisible());
    EXPECT_TRUE(buttonOf(versionBase(page), 130)->isVisible());

    // The RecPlay caption: mode 1 to 2, and the fan block appears.
    PALabel* recplay = page->findChild<PALabel*>(QStringLiteral("about_version_label_recplay"));
    ASSERT_NE(recplay, nullptr);
    // The RecPlay caption is hidden in mode 0, so this step needs the mode 1 reached above. The
    // caption keeps its own ten presses and leads on to mode 2.
    for (int i = 0; i < 10; ++i) click(recplay);
    ASSERT_TRUE(waitForDebugState(2));
    EXPECT_TRUE(labelOf(versionBase(page), 131)->isVisible());
    EXPECT_TRUE(versionBase(page)->findChildByTag(137, 0xFFFFFFFF)->isVisible());

    // Ten more on the version: back to 0.
    for (int i = 0; i < 10; ++i) click(version);
    // The version label does not step back by one: from mode 2 it goes straight to 0.
    ASSERT_TRUE(waitForDebugState(0));
    EXPECT_TRUE(anyWarning(warnings.take(), "WMID_CAPTURE_DISABLED"));
    EXPECT_FALSE(labelOf(versionBase(page), 117)->isVisible());
}

TEST_F(AboutTest, BothCornersHeldTwoSecondsSwitchTheDebugMode) {
    // The hold is measured on the millisecond counter: held, only the case
    // moves it, so a slow run cannot reach the two seconds early.
    oswraptest::HeldClock clock;
    // The clock was held before the page was opened, so the page does not see real time at any
    // point of this test.
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    PAButton* left = page->findChild<PAButton*>(QStringLiteral("modeButtonL"));
    PAButton* right = page->findChild<PAButton*>(QStringLiteral("modeButtonR"));
    ASSERT_NE(left, nullptr);
    ASSERT_NE(right, nullptr);
    // The condition never becomes true, so this runs the event loop for the full time given. It
    // lets the page react to the moved counter without moving that counter itself.
    auto pumpFor = [](int ms) { (void)rig::pumpUntil([] { return false; }, ms); };
    // The case that switches the mode comes last. The earlier ones expect 0, and the mode is not
    // reset between the passes.
    const struct {
        bool both;
        bool earlyRelease;
        unsigned int expected;
    } holds[] = {{false, false, 0}, {true, true, 0}, {true, false, 1}};
    for (const auto& h : holds) {
        SCOPED_TRACE(h.both ? (h.earlyRelease ? "released early" : "both held") : "one corner");
        // Puts a gap between the passes, so that a press is not taken together with the one
        // before.
        rig::advanceMs(1000);
        QTest::mousePress(left, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        if (h.both) QTest::mousePress(right, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // For the early release, both corners are held for 1000 ms before the right one is let go.
        // The left is then held for 2000 ms more, 3000 in total, which must not count because the
        // two were not held together for long enough.
        rig::advanceMs(h.earlyRelease ? 1000 : 0);
        pumpFor(150);
        if (h.earlyRelease) QTest::mouseRelease(right, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        rig::advanceMs(2000);
        pumpFor(150);
        // When a change is expected, the test waits for it. Otherwise settle() gives a wrong
        // change the chance to happen before the mode is read.
        if (h.both && !h.earlyRelease) {
            ASSERT_TRUE(waitForDebugState(h.expected));
        } else {
            settle();
        }
        QTest::mouseRelease(left, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        // In the early case the right button was released above, so it is released here only if it
        // is still down.
        if (h.both && !h.earlyRelease) QTest::mouseRelease(right, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
        settle();
        EXPECT_EQ(page->getDebugMode(), h.expected);
        EXPECT_EQ(left->currentState(), 0) << "the zones keep their own state";
        EXPECT_EQ(right->currentState(), 0);
    }
}

// The licence rows: the marks, the row heights, the rule and the band.
TEST(AboutLicense, RowsSeparatorsAndHeadingsDrawAsTheirMarksSay) {
    (void)rig::app();
    // Two rows carry marks: "##--" draws a rule and "##*" a heading. The last row is "##" alone,
    // too short to be a mark, and must come out as plain text.
    const char text[] = "plain line\n##-- rule\n##* Heading\nab\n##\n";
    rig::DrawRecorder recorder(QSize(710, 400));
    QPainter p(&recorder);
    QRect out;
    EXPECT_EQ(View_SettingAbout::drawLicense(p, 0, 400, text, QPoint(50, 10), 660, out), 0);
    p.end();
    EXPECT_EQ(out.top(), 10);
    // Plain rows are 16 high, the rule and the heading 26. From the origin at 10 they add up to
    // 100, and as bottom() is the last row inside, it is 109.
    EXPECT_EQ(out.bottom(), 10 + 16 + 26 + 26 + 16 + 16 - 1);
    std::vector<std::pair<QString, QPointF>> texts;
    std::vector<QLineF> lines;
    for (const rig::DrawCall& c : recorder.calls) {
        if (c.kind == rig::DrawCall::Text) texts.push_back({c.text, c.points.front()});
        // One draw call may hold several lines, so they are gathered singly and the count below is
        // of lines, not of calls.
        if (c.kind == rig::DrawCall::Lines) lines.insert(lines.end(), c.lines.begin(), c.lines.end());
    }
    ASSERT_EQ(texts.size(), 4u) << "the rule draws no text";
    EXPECT_EQ(texts[0].first, QStringLiteral("plain line"));
    EXPECT_EQ(texts[1].first, QStringLiteral("Heading")) << "without its marker";
    EXPECT_EQ(texts[2].first, QStringLiteral("ab"));
    EXPECT_EQ(texts[3].first, QStringLiteral("##")) << "three characters or fewer are plain";
    for (const auto& t : texts) EXPECT_GE(t.second.x(), 50.0);
    // The heading's row runs from 10 + 16 + 26 = 52 to 77. The bounds 39 and 78 leave room for
    // font differences but keep the text below the rule and above the next row.
    EXPECT_GT(texts[1].second.y(), 26.0 + 13);
    EXPECT_LT(texts[1].second.y(), 26.0 + 26 + 26);
    ASSERT_EQ(lines.size(), 1u);
    // The rule lies in the middle of its 26 rows, at 26 + 13 = 39. It starts at the left margin
    // and stops 100 short of the right one: 50 + 660 - 1 - 100 = 609.
    EXPECT_EQ(lines[0], QLineF(50, 26 + 13, 50 + 660 - 1 - 100, 26 + 13));

    // Scrolled: rows outside the band draw no text, the rule still draws,
    // and the text stops once the next row would fall below the band.
    rig::DrawRecorder scrolled(QSize(710, 400));
    QPainter q(&scrolled);
    // Moved up by 30, the rows begin at -20, -4, 22 and 48. The first is out of sight, the heading
    // fits within the band, and the row "ab" would reach below it. The result 1 tells that drawing
    // stopped before the end of the text; a completed text gave 0 above.
    EXPECT_EQ(View_SettingAbout::drawLicense(q, -30, 40, text, QPoint(50, 10), 660, out), 1);
    q.end();
    QStringList shown;
    int rules = 0;
    for (const rig::DrawCall& c : scrolled.calls) {
        if (c.kind == rig::DrawCall::Text) shown << c.text;
        if (c.kind == rig::DrawCall::Lines) ++rules;
    }
    EXPECT_EQ(shown, QStringList{"Heading"});
    EXPECT_EQ(rules, 1);
    // The rectangle is in content coordinates and is not moved by the scroll: it ends with the
    // heading's row, at 77.
    EXPECT_EQ(out.bottom(), 10 + 16 + 26 + 26 - 1);

    // Null text gives the error status. The painter q has already been ended here, so this case
    // relies on nothing being drawn.
    EXPECT_EQ(View_SettingAbout::drawLicense(q, 0, 400, nullptr, QPoint(50, 10), 660, out), (kerr_t)0x80000000);
    QPainter r(&recorder);
    EXPECT_EQ(View_SettingAbout::drawLicense(r, 0, 400, "no line feed", QPoint(50, 10), 660, out),
              UIWidgets::ERR_NOT_FOUND)
        << "the last search's status, not 1";
}

TEST(AboutLicense, TheTextsFillTheContentToItsLastRow) {
    (void)rig::app();
    for (const char* text : ORVANE::kAboutLicenseTexts) {
        ASSERT_NE(text, nullptr);
        ASSERT_GT(strlen(text), 0u);
        const char* line = text;
        while (*line != '\0') {
            const char* feed = strchr(line, '\n');
            // The last line may lack a line feed, in which case the rest of the text is its
            // length. The loop then stops, as there is no next line to go to.
            const size_t length = feed != nullptr ? (size_t)(feed - line) : strlen(line);
            // The limit of 95 counts characters after decoding, not bytes, so a line with
            // multi-byte UTF-8 characters is not judged too long.
            EXPECT_LE(QString::fromUtf8(line, (int)length).size(), 95) << std::string(line, length);
            if (feed == nullptr) break;
            line = feed + 1;
        }
        // A text must end in a line feed, because drawLicense reports ERR_NOT_FOUND for text that
        // runs out without one.
        EXPECT_EQ(text[strlen(text) - 1], '\n');
    }
    EXPECT_EQ(strncmp(ORVANE::kAboutLicenseTexts[0], "=", 1), 0) << "whole licences head with a rule";
    EXPECT_EQ(strncmp(ORVANE::kAboutLicenseTexts[36], "=", 1), 0);
    QImage image(710, 290, QImage::Format_ARGB32);
    QPainter p(&image);
    // A band of 1 << 20 rows is meant to exceed the whole content, so no text is cut short and the
    // result is the last row drawn. If a licence text gains or loses rows,
    // kAboutLicenseContentHeight has to change with it.
    EXPECT_EQ(View_SettingAbout::drawLicenseTexts(p, 0, 1 << 20, 710), ORVANE::kAboutLicenseContentHeight - 1);
    // From the end: the last text still ends on the last row.
    EXPECT_EQ(View_SettingAbout::drawLicenseTexts(p, -(ORVANE::kAboutLicenseContentHeight - 290), 290, 710),
              ORVANE::kAboutLicenseContentHeight - 1);
}

TEST_F(AboutTest, TheLicencePageScrollsThroughTheWholeContent) {
    UIWidgets::ViewOptions options;
    // Opens straight on the licence tab, since the scroll area belongs to that page.
    options.insert(QStringLiteral("_TabPage"), 1);
    View_SettingAbout* page = openAbout(options);
    ASSERT_NE(page, nullptr);
    auto* area = page->findChild<UIWidgets::PAScrollArea*>(QStringLiteral("about_license_scroll_area"));
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(area->geometry(), QRect(50, 128, 710, 290));
    EXPECT_EQ(area->gridSize(), 50u);
    EXPECT_EQ(area->adjustDuration(), 200u);
    EXPECT_TRUE(area->momentumEnabled);
    ASSERT_NE(area->contentWidget(), nullptr);
    // The content has the full height of the texts, while the area shows 290 rows of it. The
    // offsets below are worked out from that difference.
    EXPECT_EQ(area->contentWidget()->size(), QSize(710, ORVANE::kAboutLicenseContentHeight));
    auto* bar = page->findChild<ORVANE::Widget_ScrollBar*>(QStringLiteral("about_license_scrollbar"));
    ASSERT_NE(bar, nullptr);
    // The bar stands directly to the right of the area, as 50 + 710 = 760, and has the same
    // height. Being its buddy ties it to this area.
    EXPECT_EQ(bar->geometry(), QRect(760, 128, 23, 290));
    EXPECT_EQ(bar->buddy(), area);
    const QRgb ground = rig::placeholderColour(":/Setting/About/about_license_bg").rgba();
    const QImage top = rig::grabWidget(*page, rig::outputDir(), "about_license_top");
    EXPECT_EQ(top.pixel(52, 130), ground);
    // A second point 250 rows further down, still within the 290 of the area, shows that the
    // ground image is repeated and not drawn once at the top.
    EXPECT_EQ(top.pixel(52, 130 + 250), ground) << "tiled down the band";
    // Column 30 is left of the area, which starts at 50, so the page's own background must show
    // there.
    EXPECT_EQ(top.pixel(30, 130), rig::placeholderColour(":/Service/svc_bg").rgba());
    // The furthest offset that still fills the area: the content height less the 290 visible rows.
    // The content widget moves up by the same amount, hence its negative y.
    area->setOffsetValue(ORVANE::kAboutLicenseContentHeight - 290);
    settle();
    EXPECT_EQ(area->contentWidget()->y(), -(ORVANE::kAboutLicenseContentHeight - 290));
    const QImage end = rig::grabWidget(*page, rig::outputDir(), "about_license_end");
    EXPECT_EQ(end.pixel(52, 130), ground);
    // Row 128 + 289 is the last of the area, so the ground must reach the bottom edge even at the
    // end of the texts.
    EXPECT_EQ(end.pixel(52, 128 + 289), ground);
}

}  // namespace
