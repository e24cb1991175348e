// The SETUP menu inside the console GUI root: its two layouts, the painted
// icon buttons, the pages it opens with the way back, the editor's disabled
// buttons, the "Time" right, the two switches and the console lock.
#include <string.h>

#include <functional>
#include <set>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingMenu.h"
#include "RigDraw.h"
#include "program_face.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingMenu;
using UIWidgets::PAButton;

// The terminating zero is part of the stored value, so an empty password is one byte long.
KVariant menuTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

const char kMenuTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kMenuTestPhantom[] = "/Setup/PhantomMaster:0/On:0";
const char kMenuTestInsert[] = "/Setup/InsertActive:0/On:0";
const char kMenuTestPassword0[] = "/Security/UserAccount:0/RV8:0/Account:0/Password:0";

// Refuses the listed general rights, and "Time" (17) to the guest account.
struct MenuTestRights : ORVANE::IGeneralRights {
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        // The guest rule comes before the list: with guestTimeRefused set, user 1 is refused
        // function 17 even when the list is empty, while user 0 goes on to the list below. Calling
        // an empty std::function throws, so currentUser is tested first.
        if ((unsigned int)function == 17 && guestTimeRefused && currentUser && currentUser() == 1) return false;
        return refused.count((unsigned int)function) == 0;
    }
    // Function numbers that are refused to every user. It starts empty, so everything is granted
    // until a test fills it.
    std::set<unsigned int> refused;
    bool guestTimeRefused = false;
    // SetUp makes this read the user index from the store at each question, so a test changes the
    // user by writing the parameter and not by setting a field here.
    std::function<unsigned int()> currentUser;
};

class SettingMenuTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        // The application type and the rights object outlive a single test, so both old values are
        // kept here and put back in TearDown.
        previousApplication = ORVANE::OrvaneProductInfo::getInstance()->applicationType();
        previousRights = ORVANE::setGeneralRights(&rights);
        // The console's menu unless a case asks for the editor's.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        rights.currentUser = [this] { return read(kMenuTestUser).toUInt32(); };
        // The menu is the real page. The views added below are hooks for the places it leads to;
        // they record the options that came with the opening.
        menuHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingMenu", true));
        ASSERT_NE(menuHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*menuHolder), 0);
        chLink = &console->addView("View_SettingChLink", "LayerService", true);
        phantom = &console->addView("View_ConfirmPhantomMaster", "LayerConfirmation", false);
        insert = &console->addView("View_ConfirmInsertActive", "LayerConfirmation", false);
        authorization = &console->addView("View_KeyboardAuthorization", "LayerIncoming", false);
        lock = &console->addView("View_Lock", "LayerLogin", false);
        // A known start for each test: account 0 is logged in without a password, and both
        // switches are off.
        write(kMenuTestUser, KVariant(0u));
        write(kMenuTestPhantom, KVariant(0u));
        write(kMenuTestInsert, KVariant(0u));
        write(kMenuTestPassword0, menuTestText(""));
        settle();
    }
    void TearDown() override {
        // The order matters: the views on the other layers close first, then the base class cleans
        // up, and the holders go after that because the root had references to them. The rights
        // are put back near the end, since a page that is still alive may ask them, and the object
        // they point to dies with the fixture.
        for (const char* layer : {"LayerLogin", "LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        menuHolder.reset();
        typeHolders.clear();
        (void)ORVANE::setGeneralRights(previousRights);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(previousApplication);
    }
    // Opens the menu and drops the requests and warnings this caused, so that the checks which
    // follow see just the effects of the test's own presses.
    View_SettingMenu* openMenu() {
        View_SettingMenu* m = open<View_SettingMenu>("View_SettingMenu");
        (void)takeRequests();
        (void)warnings.take();
        return m;
    }
    // Gives null for a null page as well as for a name that is not there, so a caller can test for
    // a missing button and for a failed opening in the same way.
    static PAButton* named(const QWidget* page, const char* name) {
        return page != nullptr ? page->findChild<PAButton*>(QLatin1String(name)) : nullptr;
    }
    // The open requests since the last call.
    QStringList takeOpens() {
        // The queue is emptied as a whole and requests other than opens are dropped, so closes do
        // not show up in this test's lists.
        QStringList opens;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("open:"))) opens << r;
        return opens;
    }
    // Counts a button when it is a direct child of the page with a tag from 1 to 23. isVisibleTo
    // asks whether the button would show if the page did, so the count does not depend on the page
    // being on the screen.
    static QList<PAButton*> shownButtons(const QWidget* page) {
        QList<PAButton*> out;
        for (PAButton* b : page->findChildren<PAButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (b->tag() >= 1 && b->tag() <= 23 && b->isVisibleTo(page)) out << b;
        return out;
    }
    // A release at the button's middle after a press and a drag across it.
    void pressDragRelease(QWidget* w, bool release = true) {
        // A fatal failure in a helper returns from the helper alone; the test that called it goes
        // on to its next line.
        ASSERT_NE(w, nullptr);
        rig::advanceMs(1000);
        // The press starts at one corner and the drag ends near the opposite one, both inside the
        // button, so the gesture never leaves it.
        QTest::mousePress(w, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
        QTest::mouseMove(w, QPoint(w->width() - 5, w->height() - 5));
        rig::pumpPosted();
        // Neither the press nor the drag may open a page; that has to wait for the release. This
        // check also empties the request queue, so what a caller takes afterwards comes from the
        // release.
        EXPECT_EQ(takeOpens(), QStringList());
        if (release) QTest::mouseRelease(w, Qt::LeftButton, Qt::NoModifier, QPoint(w->width() / 2, w->height() / 2));
        rig::pumpPosted();
    }

    std::unique_ptr<UIWidgets::ViewHolder> menuHolder;
    // Holders of the extra menu pages, one for each product type tried. They are kept to the end
    // of the test because the root refers to them.
    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> typeHolders;
    rig::HookHolder* chLink = nullptr;
    rig::HookHolder* phantom = nullptr;
    rig::HookHolder* insert = nullptr;
    rig::HookHolder* authorization = nullptr;
    rig::HookHolder* lock = nullptr;
    MenuTestRights rights;
    ORVANE::IGeneralRights* previousRights = nullptr;
    ORVANE::ApplicationType previousApplication = ORVANE::APPLICATION_NONE;
};

struct MenuTestPlace {
    const char* name;
    QRect at;
};

TEST_F(SettingMenuTest, TheRv8LayoutBuildsTwentyButtonsWhereTheTableSays) {
    View_SettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->objectName(), QStringLiteral("View_SettingMenu"));
    EXPECT_EQ(page->size(), QSize(800, 434));
    // The rectangles are relative to the page. In the upper rows the buttons are 106 wide and
    // start 107 apart, as in 317, 424, 531 and 638, which leaves one pixel between neighbours.
    const MenuTestPlace places[] = {
        {"SaveLoad", {56, 93, 106, 88}},      {"Preference", {163, 93, 106, 88}}, {"UserDefined", {56, 183, 106, 98}},
        {"CustomFaderBank", {163, 183, 106, 98}}, {"Wordclock", {317, 93, 106, 88}}, {"Bus", {424, 93, 106, 88}},
        {"Patch", {531, 93, 106, 88}},        {"ChLink", {638, 93, 106, 88}},     {"MIDI", {317, 183, 106, 88}},
        {"Recall Safe", {424, 183, 106, 88}}, {"Mute Group", {531, 183, 106, 88}}, {"Dante", {638, 183, 106, 88}},
        {"+48VMaster", {230, 291, 150, 42}},  {"InsertActive", {420, 291, 150, 42}}, {"Brightness", {130, 355, 80, 70}},
        {"Network", {218, 355, 80, 70}},      {"Time", {306, 355, 80, 70}},       {"Log", {415, 355, 80, 70}},
        {"About", {503, 355, 80, 70}},        {"ConsoleLock", {591, 355, 100, 70}}};
    // The table has twenty rows as well. Since each of them is found and visible below, this count
    // rules out any further menu button.
    EXPECT_EQ(shownButtons(page).size(), 20);
    for (const MenuTestPlace& p : places) {
        SCOPED_TRACE(p.name);
        PAButton* b = named(page, p.name);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->geometry(), p.at);
        EXPECT_TRUE(b->isVisibleTo(page));
        EXPECT_EQ(b->focusPolicy(), Qt::NoFocus);
    }
    EXPECT_EQ(named(page, "UserDefined")->title(), QStringLiteral("User Defined\nKeys"));
    // These two names, the first with its odd spelling, belong to the older layout, so finding
    // neither shows that the layouts were not mixed.
    EXPECT_EQ(named(page, "InsertAcitve"), nullptr);
    EXPECT_EQ(named(page, "OMNI OUT"), nullptr);
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_menu");
}

TEST_F(SettingMenuTest, OtherProductTypesHideDanteOrUseTheOlderLayout) {
    const struct {
        ORVANE::ProductType type;
        // The newer layout loses just Dante, so 20 becomes 19. The older one has 17 buttons.
        int shown;
        bool older;
    } cases[] = {{ORVANE::PRODUCT_NONE, 19, false}, {ORVANE::PRODUCT_RV8S, 19, false}, {ORVANE::PRODUCT_ZO5, 17, true},
                 {ORVANE::PRODUCT_RO3, 17, true},   {ORVANE::PRODUCT_ZA1, 17, true},    {ORVANE::PRODUCT_DA_VAVE, 17, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE((int)c.type);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.type);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        // Each type gets a holder under its own name, the usual one with the type's number added,
        // so that a page laid out for one product is not found again when the next is opened.
        const std::string name = "View_SettingMenu" + std::to_string((int)c.type);
        typeHolders.emplace_back(new settingtest::SettingHolder<View_SettingMenu>(nullptr, "LayerService", name.c_str(), true));
        ASSERT_EQ(root->addViewHolder(*typeHolders.back()), 0);
        View_SettingMenu* page = open<View_SettingMenu>(name.c_str());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(shownButtons(page).size(), c.shown);
        // Dante may be absent or merely hidden; either counts as not shown.
        EXPECT_FALSE(named(page, "Dante") != nullptr && named(page, "Dante")->isVisibleTo(page));
        // Both checks work in two directions: the older layout must have its own insert button and
        // no Wordclock, and the newer one must have the reverse.
        EXPECT_EQ(named(page, "InsertAcitve") != nullptr, c.older);
        EXPECT_EQ(named(page, "Wordclock") == nullptr, c.older);
        if (c.older) {
            EXPECT_EQ(named(page, "OMNI OUT")->geometry(), QRect(584, 93, 170, 88));
            EXPECT_EQ(named(page, "Help")->geometry(), QRect(503, 355, 80, 70));
            EXPECT_EQ(named(page, "UserDefined")->title(), QStringLiteral("User Defined Controls"));
            EXPECT_EQ(named(page, "ConsoleLock"), nullptr);
        }
        closePage();
    }
}

TEST_F(SettingMenuTest, IconsAreCentredAndLabelsDrawnBelowInTwoLines) {
    // The labels' font styles 8 and 10 in the program's face (15 and 16
    // pixels of M+), whose second line reaches the buttons' bottom.
    facetest::ProgramFace face({{8, 15}, {10, 16}});
    // The line positions checked below depend on this face, so without the font file the test is
    // skipped and not judged with another font.
    if (!face.ok()) GTEST_SKIP() << "no M+ font file " << RV8_TEST_FONT_MEDIUM;
    View_SettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    const struct {
        const char* name;
        QSize icon;
        const char* first;
        const char* second;
    } cases[] = {{"Patch", {60, 52}, "Patch", nullptr},
                 {"UserDefined", {60, 52}, "User Defined", "Keys"},
                 {"CustomFaderBank", {60, 52}, "Custom Fader", "Bank"},
                 {"Log", {40, 34}, "Log", nullptr},
                 {"ConsoleLock", {28, 28}, "Console Lock", nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PAButton* b = named(page, c.name);
        ASSERT_NE(b, nullptr);
        rig::DrawRecorder recorder(b->size());
        // The button paints into a recorder and not onto pixels, so the checks can look at each
        // icon, text and pen as it was passed to the painter.
        b->render(&recorder);
        std::vector<QRectF> icons;
        std::vector<std::pair<QString, QPointF>> texts;
        QFont font;
        for (const rig::DrawCall& call : recorder.calls) {
            if (call.kind == rig::DrawCall::Pixmap || call.kind == rig::DrawCall::Image) icons.push_back(call.rects.at(0));
            if (call.kind == rig::DrawCall::Text) {
                texts.push_back({call.text, call.points.at(0)});
                // The font of the last text drawn is kept, because its descent is needed for the
                // lower edge further down.
                font = call.font;
                EXPECT_EQ(call.pen.color(), QColor("#b4b4b4"));
            }
        }
        // Exactly one icon is expected, and the assertion also keeps icons[0] from reading an
        // empty list.
        ASSERT_EQ(icons.size(), 1u);
        // The left edge is half of what the icon leaves free, with the top at 10. Patch is 106
        // wide with an icon of 60, so it starts at 23; ConsoleLock is 100 wide with an icon of 28,
        // so it starts at 36.
        EXPECT_EQ(icons[0], QRectF((b->width() - c.icon.width()) / 2, 10, c.icon.width(), c.icon.height()));
        ASSERT_EQ(texts.size(), c.second != nullptr ? 2u : 1u);
        EXPECT_EQ(texts[0].first, QLatin1String(c.first));
        // The icon's lower edge is its height plus the 10 above it, so Patch needs its first
        // baseline at 52 + 10 = 62 or below.
        EXPECT_GE(texts[0].second.y(), c.icon.height() + 10);
        // The last line, its descenders too, inside the button.
        EXPECT_LE(texts.back().second.y() + QFontMetrics(font).descent(), b->height());
        if (c.second != nullptr) {
            EXPECT_EQ(texts[1].first, QLatin1String(c.second));
            // The two baselines are 18 apart in both font sizes, since the cases with a second
            // line share this one check.
            EXPECT_DOUBLE_EQ(texts[1].second.y() - texts[0].second.y(), 18.0);
        }
    }
}

TEST_F(SettingMenuTest, IconButtonsOpenTheirPagesWithTheWayBack) {
    View_SettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    // Null marks the tags that lead to no page by name. Tag 24 lies past the last button and must
    // give null as well.
    const struct {
        unsigned int tag;
        const char* view;
    } names[] = {{1, "View_SettingSaveLoad"},   {2, "View_SettingPreference"},     {3, "View_SettingUserDefined"},
                 {4, "View_SettingFaderBank"},  {5, "View_SettingWordClock"},      {6, "View_SettingBus"},
                 {7, "View_SettingOmniOut"},    {8, "View_SettingPatch"},          {9, "View_SettingChLink"},
                 {10, "View_SettingMIDI"},      {11, nullptr},                     {12, "View_SettingRecallSafe"},
                 {13, "View_SettingMuteGroupAssign"}, {14, "View_SettingDanteSetup"}, {15, nullptr},
                 {16, nullptr},                 {17, "View_SettingBrightness"},    {18, "View_SettingNetwork"},
                 {19, "View_SettingDateTime"},  {20, "View_SettingLog"},           {21, nullptr},
                 {22, "View_SettingAbout"},     {23, nullptr},                     {24, nullptr}};
    for (const auto& n : names) {
        SCOPED_TRACE(n.tag);
        const char* view = View_SettingMenu::viewNameOf(n.tag);
        // Null on either side becomes an empty QString, so names are compared by their text and
        // not by pointer, and a missing name matches a missing name.
        EXPECT_EQ(view != nullptr ? QString::fromLatin1(view) : QString(),
                  n.view != nullptr ? QString::fromLatin1(n.view) : QString());
    }
    // The table above covers the names without opening anything; this one real click shows that a
    // name reaches the root as a request.
    click(named(page, "ChLink"), QPoint(50, 40));
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_SettingChLink")});
    ASSERT_NE(chLink->view(), nullptr);
    // The opened page learns from this option where its right button returns to.
    EXPECT_EQ(chLink->view()->lastOptions.value(QStringLiteral("_RightButton")).toString(),
              QStringLiteral("View_SettingMenu"));
    // A null button opens nothing.
    page = openMenu();
    // The click led away from the menu, so the menu is opened anew and the page pointer is taken
    // again before it is used.
    ASSERT_NE(page, nullptr);
    page->pressButton(nullptr);
    EXPECT_EQ(takeOpens(), QStringList());
}

TEST_F(SettingMenuTest, TheEditorDisablesItsMissingPagesAtEveryOpening) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    // The nine names that must be off. Every other button with a menu tag must stay enabled, so
    // the loop below fails on one too many as well as on one too few.
    const char* const off[] = {"Brightness", "Preference", "SaveLoad", "Network", "Time",
                               "About",      "Dante",      "MIDI",     "ConsoleLock"};
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        View_SettingMenu* page = openMenu();
        ASSERT_NE(page, nullptr);
        (void)page->eventRefresh();
        for (PAButton* b : page->findChildren<PAButton*>(QString(), Qt::FindDirectChildrenOnly)) {
            // Children with other tags are not part of the menu and are left out of the
            // comparison.
            if (b->tag() < 1 || b->tag() > 23) continue;
            const bool shouldBeOff = std::find_if(std::begin(off), std::end(off), [&](const char* n) {
                                         return b->objectName() == QLatin1String(n);
                                     }) != std::end(off);
            EXPECT_EQ(b->isEnabled(), !shouldBeOff) << b->objectName().toStdString();
        }
        rig::DrawRecorder recorder(named(page, "Time")->size());
        named(page, "Time")->render(&recorder);
        // The last icon drawn decides the value, so the flag means that a disabled button paints
        // its icon at an opacity of 0.2.
        bool faint = false;
        for (const rig::DrawCall& call : recorder.calls)
            if (call.kind == rig::DrawCall::Pixmap || call.kind == rig::DrawCall::Image) faint = call.opacity == 0.2;
        EXPECT_TRUE(faint);
        if (round == 0) {
            (void)rig::grabWidget(*page, rig::outputDir(), "setting_menu_editor");
            // Enabled again meanwhile: the next opening disables them anew.
            for (const char* n : off) named(page, n)->setEnabled(true);
            closePage();
        }
    }
}

TEST_F(SettingMenuTest, TimeFollowsTheLoggedInUsersRight) {
    // Set before the page opens, while account 0 is logged in. The refusal concerns user 1 alone,
    // so the button must start enabled.
    rights.guestTimeRefused = true;
    View_SettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    PAButton* time = named(page, "Time");
    ASSERT_NE(time, nullptr);
    EXPECT_TRUE(time->isEnabled());
    // The page stays open through both changes of user. It has to notice the new index by itself,
    // and settle gives the change time to arrive before the button is looked at.
    write(kMenuTestUser, KVariant(1u));
    settle();
    EXPECT_FALSE(time->isEnabled());
    write(kMenuTestUser, KVariant(0u));
    settle();
    EXPECT_TRUE(time->isEnabled());
}

TEST_F(SettingMenuTest, TheSwitchesShowTheirParametersAndOpenOnlyTheirConfirmations) {
    View_SettingMenu* page = openMenu();
    ASSERT_NE(page, nullptr);
    PAButton* phantomKey = named(page, "+48VMaster");
    PAButton* insertKey = named(page, "InsertActive");
    ASSERT_NE(phantomKey, nullptr);
    ASSERT_NE(insertKey, nullptr);
    // Both parameters were written as 0 in SetUp, so the key starts in state 0.
    EXPECT_EQ(phantomKey->currentState(), 0);
    write(kMenuTestPhantom, KVariant(1u));
    write(kMenuTestInsert, KVariant(1u));
    settle();
    const struct {
        PAButton* key;
        const char* image;
        const char* text;
    } lit[] = {{phantomKey, ":/Common/Button/bt_red", "+48V Active"}, {insertKey, ":/Common/Button/bt_green", "Insert Active"}};
    for (const auto& l : lit) {
        SCOPED_TRACE(l.text);
        EXPECT_EQ(l.key->title(), QLatin1String(l.text));
        // Asserted before the look at the background, because the picture and the state both have
        // to be those of the lit key, and the pointer tested next is read through.
        ASSERT_EQ(l.key->currentState(), 1);
        ASSERT_NE(l.key->paintState(1), nullptr);
        EXPECT_EQ(QString::fromLatin1(l.key->paintState(1)->background), QLatin1String(l.image));
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_menu_switches");

    // Refused +48V: a warning, no dialog, the parameter untouched.
    rights.refused = {10};
    pressDragRelease(phantomKey);
    EXPECT_EQ(takeOpens(), QStringList());
    const std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    // rfind with position 0 can match at the start alone, so this tests for the prefix. The text
    // after the bar is left open.
    EXPECT_EQ(raised[0].rfind("WMID_PERMISSION_DENIED|", 0), 0u) << raised[0];
    EXPECT_EQ(read(kMenuTestPhantom).toUInt32(), 1u);
    // Insert active asks no right.
    pressDragRelease(insertKey);
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_ConfirmInsertActive")});
    ASSERT_NE(insert->view(), nullptr);
    EXPECT_TRUE(insert->view()->lastOptions.isEmpty());
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    // The dialog is closed and the queue emptied, so that the next press is judged by its own
    // requests.
    settle();
    (void)takeRequests();

    rights.refused.clear();
    pressDragRelease(phantomKey);
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_ConfirmPhantomMaster")});
    ASSERT_NE(phantom->view(), nullptr);
    EXPECT_TRUE(phantom->view()->lastOptions.isEmpty());
    EXPECT_TRUE(warnings.take().empty());
    // Events are given time to run before the parameters are read, so a write that came late would
    // still be caught. Both values stay at 1, because opening a confirmation changes nothing.
    settle();
    EXPECT_EQ(read(kMenuTestPhantom).toUInt32(), 1u);
    EXPECT_EQ(read(kMenuTestInsert).toUInt32(), 1u);
}

TEST_F(SettingMenuTest, ConsoleLockAsksThePasswordOnlyWhenTheAccountHasOne) {
    const struct {
        const char* password;
        const char* opens;
        // The options the opened view must have received. With a password these are the account
        // and mode 2; the lock view expects none.
        UIWidgets::ViewOptions options;
    } cases[] = {{"X03MO1qnZdYdgyfeuILPmQ==", "View_KeyboardAuthorization",
                  {{QStringLiteral("_UserAccountIndex"), 0u}, {QStringLiteral("_Mode"), 2}}},
                 {"", "View_Lock", {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.opens);
        // Written before the menu opens, so the page finds the password state of this case from
        // the start.
        write(kMenuTestPassword0, menuTestText(c.password));
        View_SettingMenu* page = openMenu();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->currentUserHasPassword(), c.password[0] != '\0');
        pressDragRelease(named(page, "ConsoleLock"));
        EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:") + QLatin1String(c.opens)});
        // The same condition that chose the expected view also chooses the hook whose options are
        // examined.
        rig::HookHolder* h = c.password[0] != '\0' ? authorization : lock;
        ASSERT_NE(h->view(), nullptr);
        EXPECT_EQ(h->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(),
                  c.options.value(QStringLiteral("_UserAccountIndex")).toUInt());
        // A missing number also reads as 0, so comparing the account index by value could not tell
        // it from account 0. This loop makes sure that the expected keys are really there.
        for (const QString& key : c.options.keys()) EXPECT_TRUE(h->view()->lastOptions.contains(key)) << key.toStdString();
        // Compared as variants and not as numbers, so in the case without a password both sides
        // must be invalid, which means that the lock view was given no mode.
        EXPECT_EQ(h->view()->lastOptions.value(QStringLiteral("_Mode")), c.options.value(QStringLiteral("_Mode")));
        // Each case opens a view on one of these two layers; closing both clears the way for the
        // next round whichever it was.
        for (const char* layer : {"LayerLogin", "LayerIncoming"}) (void)root->closeView(QLatin1String(layer), QString());
        settle();
    }
}

}  // namespace
