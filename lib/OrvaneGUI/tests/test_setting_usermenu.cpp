// The user setup menu inside the console GUI root: its nine painted icon
// buttons where the table puts them, the pages they open with the way back,
// the lock without a password step, the switch to the login page and the
// editor's disabled buttons.
#include <algorithm>

#include <QFontMetrics>

#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_UserSettingMenu.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_UserSettingMenu;
using UIWidgets::PAButton;

// The press test writes 6 here before each click, so a reset to 0 can be told from a value that
// was left alone.
const char kUserMenuTestTab[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";

// One expected button. Its opens field serves twice: SetUp registers a target view under that
// name, and the press test expects exactly that name in the open request.
struct UserMenuTestRow {
    const char* name;
    unsigned int tag;
    QRect at;
    const char* opens;
};
// The row order carries meaning, not the tag order: UserAccount has tag 4 but is the eighth row.
// The first test compares row i with the i-th button found on the page, and targets[i] belongs to
// row i, so moving a row breaks the layout check.
const UserMenuTestRow kUserMenuTestRows[] = {
    {"Preference", 1, {230, 192, 140, 90}, "View_SettingPreference"},
    {"UserDefined", 2, {60, 98, 140, 90}, "View_SettingUserDefined"},
    {"SaveLoad", 3, {600, 144, 140, 90}, "View_SettingSaveLoad"},
    {"Brightness", 5, {60, 192, 140, 90}, "View_SettingBrightness"},
    {"CustomFaderBank", 6, {230, 98, 140, 90}, "View_SettingFaderBank"},
    {"Lock", 7, {297, 352, 90, 75}, "View_Lock"},
    {"Help", 8, {412, 352, 90, 75}, "View_HelpTutorial"},
    {"UserAccount", 4, {430, 144, 140, 90}, "View_SettingUserAccount"},
    {"SwitchUser", 9, {658, 352, 100, 75}, "View_SettingLogin"},
};

// Each test opens the menu in the root set up here, clicks or renders its buttons, then inspects
// the collected requests or the recorded draw calls. The target views stand in for the real pages,
// so a click can be followed up to the options the opened view received.
class UserSettingMenuTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp leaves only that function, so it has to be checked
        // before its objects are used here.
        if (HasFatalFailure()) return;
        // The product info is one shared instance that outlives the test, so its type is kept here
        // and put back in TearDown; otherwise the editor test would change what later tests see.
        previousApplication = ORVANE::OrvaneProductInfo::getInstance()->applicationType();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        menuHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_UserSettingMenu", true));
        ASSERT_NE(menuHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*menuHolder), 0);
        for (const UserMenuTestRow& r : kUserMenuTestRows) {
            // This is true for the lock's row alone. The login page that SwitchUser opens goes
            // into LayerIncoming with the others, despite the variable's name.
            const bool login = r.tag == View_UserSettingMenu::TAG_LOCK;
            targets.push_back(&console->addView(r.opens, login ? "LayerLogin" : "LayerIncoming", false));
        }
        settle();
    }
    // The target views are closed and posted events handled while the root is still up. The root
    // was given a reference to the menu's holder, so the holder is freed after the base TearDown.
    void TearDown() override {
        for (const char* layer : {"LayerLogin", "LayerIncoming"}) (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        menuHolder.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(previousApplication);
    }
    // Opening the menu raises requests of its own; they are dropped here so that a following
    // takeOpens sees just what a press caused. The result can be null, and the callers assert on
    // it.
    View_UserSettingMenu* openMenu() {
        View_UserSettingMenu* m = open<View_UserSettingMenu>("View_UserSettingMenu");
        (void)takeRequests();
        return m;
    }
    static PAButton* named(const QWidget* page, const char* name) {
        return page != nullptr ? page->findChild<PAButton*>(QLatin1String(name)) : nullptr;
    }
    // This empties the whole request queue, so requests of other kinds are lost and a second call
    // without a new press returns an empty list.
    QStringList takeOpens() {
        QStringList opens;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("open:"))) opens << r;
        return opens;
    }

    std::unique_ptr<UIWidgets::ViewHolder> menuHolder;
    // Filled in the order of kUserMenuTestRows, one entry per row. These are plain pointers to
    // what the console's addView returned, and the fixture does not delete them.
    std::vector<rig::HookHolder*> targets;
    ORVANE::ApplicationType previousApplication = ORVANE::APPLICATION_NONE;
};

TEST_F(UserSettingMenuTest, NineButtonsInTableOrderWithIconsAndLabelsPainted) {
    View_UserSettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("View_UserSettingMenu"));
    EXPECT_EQ(page->size(), QSize(800, 434));
    EXPECT_EQ(page->tabIndex(), 6);
    QString title;
    ASSERT_EQ(page->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("USER SETUP"));
    QList<PAButton*> made;
    // Qt lists direct children in the order they were added, which is what lets the index stand
    // for the table row. The tag range keeps other buttons on the page out of the count.
    for (PAButton* b : page->findChildren<PAButton*>(QString(), Qt::FindDirectChildrenOnly))
        if (b->tag() >= 1 && b->tag() <= 9) made << b;
    // Fatal on purpose, because the loop below indexes made up to 8.
    ASSERT_EQ(made.size(), 9);
    for (int i = 0; i < 9; ++i) {
        const UserMenuTestRow& r = kUserMenuTestRows[i];
        SCOPED_TRACE(r.name);
        EXPECT_EQ(made[i]->objectName(), QLatin1String(r.name));
        EXPECT_EQ(made[i]->tag(), r.tag);
        EXPECT_EQ(made[i]->geometry(), r.at);
        EXPECT_TRUE(made[i]->isEnabled());
        EXPECT_EQ(made[i]->focusPolicy(), Qt::NoFocus);
    }
    // Icon centred at the top, the label from 5 pixels above its bottom,
    // a second line 18 pixels lower. Where the baseline falls below that top
    // is the face's ascent (the program's own face or the rig's default,
    // whichever this process has registered): the first line's box starts at
    // the top, lifted at most by the room above the capitals where the lines
    // would end below the button.
    const struct {
        const char* name;
        const char* first;
        const char* second;
    } painted[] = {{"UserDefined", "User Defined", "Controls"}, {"Lock", "Lock", nullptr}};
    for (const auto& c : painted) {
        SCOPED_TRACE(c.name);
        PAButton* b = named(page, c.name);
        ASSERT_NE(b, nullptr);
        // The size comes from the image itself, so the expected positions follow the artwork
        // instead of fixed numbers.
        const QSize icon = UIWidgets::DrawHelper::imageSize(QLatin1String(View_UserSettingMenu::iconOf(b->tag())));
        ASSERT_FALSE(icon.isEmpty());
        rig::DrawRecorder recorder(b->size());
        b->render(&recorder);
        std::vector<QRectF> icons;
        std::vector<std::pair<QString, QPointF>> texts;
        QFont font;
        for (const rig::DrawCall& call : recorder.calls) {
            if (call.kind == rig::DrawCall::Pixmap || call.kind == rig::DrawCall::Image) icons.push_back(call.rects.at(0));
            if (call.kind == rig::DrawCall::Text) {
                texts.push_back({call.text, call.points.at(0)});
                // Keeps the font the button really drew with, since the metrics below must match
                // it whichever face was registered.
                font = call.font;
                EXPECT_EQ(call.pen.color(), QColor("#b4b4b4"));
            }
        }
        ASSERT_EQ(icons.size(), 1u);
        // The halving is done in integers: a 61 pixel icon on a 140 pixel button would be expected
        // at x = 39, not 39.5.
        EXPECT_EQ(icons[0], QRectF((b->width() - icon.width()) / 2, 0, icon.width(), icon.height()));
        ASSERT_EQ(texts.size(), c.second != nullptr ? 2u : 1u);
        EXPECT_EQ(texts[0].first, QLatin1String(c.first));
        const QFontMetrics fm(font);
        // Text is recorded at its baseline, so taking off the ascent gives the top of the line's
        // box.
        const double boxTop = texts[0].second.y() - fm.ascent();
        EXPECT_LE(boxTop, icon.height() - 5);
        // For example, with an icon 60 high, an ascent of 20 and capitals 14 high, the top may lie
        // from 49 to 55.
        EXPECT_GE(boxTop, icon.height() - 5 - std::max(0, fm.ascent() - (int)fm.capHeight()));
        if (c.second != nullptr) {
            EXPECT_EQ(texts[1].first, QLatin1String(c.second));
            EXPECT_DOUBLE_EQ(texts[1].second.y() - texts[0].second.y(), 18.0);
        }
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_user_menu");
}

// Each round opens the menu anew, presses one button, checks the request, the options and the tab,
// and closes what was opened.
TEST_F(UserSettingMenuTest, EachButtonOpensItsPageWithTheWayBack) {
    for (size_t i = 0; i < sizeof kUserMenuTestRows / sizeof kUserMenuTestRows[0]; ++i) {
        const UserMenuTestRow& r = kUserMenuTestRows[i];
        SCOPED_TRACE(r.name);
        View_UserSettingMenu* page = openMenu();
        ASSERT_NE(page, nullptr);
        write(kUserMenuTestTab, KVariant(6));
        settle();
        // The point lies inside even the smallest button, which is 90 by 75.
        click(named(page, r.name), QPoint(40, 40));
        EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:") + QLatin1String(r.opens)});
        ASSERT_NE(targets[i]->view(), nullptr);
        const UIWidgets::ViewOptions& o = targets[i]->view()->lastOptions;
        EXPECT_EQ(o.size(), 1);
        // The login page gets no menu to return to; the rest come back here.
        EXPECT_EQ(o.value(QStringLiteral("_RightButton")).toString(),
                  r.tag == View_UserSettingMenu::TAG_SWITCH_USER ? QString() : QStringLiteral("View_UserSettingMenu"));
        // A missing option would also read as an empty string, so for the login page this is what
        // proves that the option was passed, though empty.
        EXPECT_TRUE(o.value(QStringLiteral("_RightButton")).isValid());
        // Only the lock resets the tool bar's service tab; it asks no password.
        EXPECT_EQ(read(kUserMenuTestTab).toInt32(), r.tag == View_UserSettingMenu::TAG_LOCK ? 0 : 6);
        // The row's target is closed in whichever layer it opened, so the next row starts without
        // it.
        for (const char* layer : {"LayerLogin", "LayerIncoming"}) (void)root->closeView(QLatin1String(layer), QString());
        settle();
    }
    View_UserSettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    // A press without a button must be harmless and open nothing.
    page->pressButton(nullptr);
    EXPECT_EQ(takeOpens(), QStringList());
}

// Two rounds are needed: after the first, every button is enabled by hand and the page closed, so
// the second passes only if opening the menu applies the disabled state again.
TEST_F(UserSettingMenuTest, TheEditorLeavesOnlyUserDefinedAndCustomFaderBankEnabled) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        View_UserSettingMenu* page = openMenu();
        ASSERT_NE(page, nullptr);
        for (const UserMenuTestRow& r : kUserMenuTestRows) {
            const bool on = r.tag == 2 || r.tag == 6;
            EXPECT_EQ(named(page, r.name)->isEnabled(), on) << r.name;
        }
        rig::DrawRecorder recorder(named(page, "Lock")->size());
        named(page, "Lock")->render(&recorder);
        // Starting at false makes a render without any image fail too. If several images are
        // drawn, the last one decides.
        bool faint = false;
        for (const rig::DrawCall& call : recorder.calls)
            if (call.kind == rig::DrawCall::Pixmap || call.kind == rig::DrawCall::Image) faint = call.opacity == 0.2;
        EXPECT_TRUE(faint);
        if (round == 0) {
            (void)rig::grabWidget(*page, rig::outputDir(), "setting_user_menu_editor");
            for (const UserMenuTestRow& r : kUserMenuTestRows) named(page, r.name)->setEnabled(true);
            closePage();
        }
    }
}

}  // namespace
