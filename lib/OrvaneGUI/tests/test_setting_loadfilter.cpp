// The load filter inside the console GUI root over a running device
// control: the choices read at each refresh and written back only by a
// load, the selector a load sends, the "All" and "Custom" views, the guest
// without the user accounts and the disconnect question for a client.
#include <memory>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingLoadFilter.h"
#include "saveload_fixture.h"

namespace {

using namespace saveloadtest;
using ORVANE::View_SettingLoadFilter;
using UIWidgets::PAButton;

// The tests write 0 here for the "All" view and 1 for the "Custom" view, before the page is
// opened, because the page reads its choices at the refresh.
const char kLoadFilterTestMode[] = "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/SelectMode:0";
const char kLoadFilterTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kLoadFilterTestSceneA[] = "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/Scene:0";
// This holds the stored choice for the user accounts row. The guest itself is picked through the
// user index above, with the value 1.
const char kLoadFilterTestGuest[] = "/ConsoleStatus/GUI:0/View_SettingLoadFilter:0/On:0/UserAccount:0";

// Fixture that registers the load filter page with the root and looks up one saved project, "a",
// for it to load. The root is handed the holder by reference, so the holder is released after the
// base class has taken the root down. The application type belongs to a shared instance and is put
// back at the end for whatever test runs next.
class LoadFilterTest : public SaveLoadTest {
protected:
    void SetUp() override {
        SaveLoadTest::SetUp();
        // A fatal assertion in the base set-up returns from that function alone, so without this
        // check the code below would go on with a half-built fixture.
        if (HasFatalFailure()) return;
        product = ORVANE::OrvaneProductInfo::getInstance();
        previousType = product->applicationType();
        product->test_SetApplicationType(ORVANE::APPLICATION_NONE);
        put("a.rv8f");
        rescan();
        filterHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerIncoming", "View_SettingLoadFilter", true));
        ASSERT_NE(filterHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*filterHolder), 0);
        disconnectView = &console->addView("View_ConfirmDisconnectNetwork", "LayerConfirmation", false);
        FileItemCacheList list(nullptr, 0, FileItemCacheList::DATE_MMDDYYYY, FileItemCacheList::TIME_24HOUR);
        ASSERT_EQ(list.setMounted(true), 0);
        MMSFUNC::ListItemHandle first;
        ASSERT_EQ(list.reload(first), 0);
        // The project is found by its name without the extension; the page later shows the same
        // item as "a.rv8f".
        ASSERT_TRUE(list.isExist("a", FileItemCache::type_project, project));
        // Start values for the choices the tests change. The mode is not among them, so each test
        // sets it before opening the page.
        for (const char* a : {kLoadFilterTestSceneA, kLoadFilterTestGuest, kLoadFilterTestUser}) setChoice(a, 0);
    }
    void TearDown() override {
        // The client type goes back to empty while the address still exists; left at "Editor" it
        // would keep a client connected for later tests.
        if (client != nullptr) (void)client->setValueStr("", 0, 1, 0, 0, 0);
        client.reset();
        SaveLoadTest::TearDown();
        filterHolder.reset();
        product->test_SetApplicationType(previousType);
    }
    // Written when it differs: an equal value comes back as no change.
    void setChoice(const char* address, unsigned int value) {
        if (root->getModelValue(QLatin1String(address)).toUInt32() != value) writeModel(address, KVariant(value));
    }
    // Opens the page for the project and waits up to 5,000 ms for it to show. A function with a
    // result cannot use ASSERT, so a failure is recorded and null may come back: callers must
    // check it. The recorded open requests are cleared last, so a test sees those that come after
    // the opening.
    View_SettingLoadFilter* openFilter() {
        ViewOptions o;
        o[QStringLiteral("_ItemCache")] = QVariant::fromValue(project);
        EXPECT_GE(root->openView(QStringLiteral("View_SettingLoadFilter"), o), 0);
        View_SettingLoadFilter* f = qobject_cast<View_SettingLoadFilter*>(filterHolder->instance());
        EXPECT_NE(f, nullptr);
        if (f != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return f->isVisible(); }, 5000));
        rig::pumpPosted();
        root->opened.clear();
        return f;
    }
    // Clicks the box of a row and lets posted work run before the caller looks. The assertion for
    // a missing box leaves this helper but not the test that called it.
    void tick(View_SettingLoadFilter& f, unsigned int row) {
        PAButton* box = f.checkBox(row);
        ASSERT_NE(box, nullptr) << row;
        click(box, QPoint(20, 20));
        rig::pumpPosted();
    }
    // Writes the selector as text, "01" for a selected entry and "00" for another, so that a
    // mismatch shows the whole selection at once. Entries 0 and 2 of three would give "01 00 01".
    static QString selectorBytes(const MMSFUNC::LoadItemSelectorForKR& s) {
        QStringList bytes;
        for (unsigned int i = 0; i < s.selectorCount(); ++i) bytes << (s.isSelected(i) ? "01" : "00");
        return bytes.join(QLatin1Char(' '));
    }
    bool filterClosed() { return layerEmpty("LayerIncoming"); }

    std::unique_ptr<UIWidgets::ViewHolder> filterHolder;
    rig::HookHolder* disconnectView = nullptr;
    FileItemCache project;
    ORVANE::OrvaneProductInfo* product = nullptr;
    ORVANE::ApplicationType previousType = ORVANE::APPLICATION_NONE;
    // The client address is built with a pointer to this, so it is declared before the client and
    // destroyed after it.
    MMSFUNC::FieldCollectionForKR fields;
    std::unique_ptr<MMSFUNC::MMSAddress> client;
};

// Follows a custom load from the ticks to the message that reaches the device control. The Load
// button must stay disabled until a row that selects something is ticked, and the stored choice
// must change with the load.
TEST_F(LoadFilterTest, ACustomChoiceLoadsWithItsSelectorAndIsKeptForTheNextOpening) {
    setChoice(kLoadFilterTestMode, 1);
    View_SettingLoadFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), QStringLiteral("View_SettingLoadFilter"));
    EXPECT_FALSE(f->isBookmarkable());
    EXPECT_EQ(f->headerButtonType(), View_SettingLoadFilter::HEADER_BUTTON_CANCEL);
    EXPECT_EQ(text(f->item().fileName), QStringLiteral("a.rv8f"));
    EXPECT_TRUE(f->isAllOff());
    EXPECT_FALSE(f->loadButton()->isEnabled()) << "nothing chosen";
    tick(*f, View_SettingLoadFilter::kOverrideRow);
    EXPECT_FALSE(f->loadButton()->isEnabled()) << "the override chooses nothing";
    for (unsigned int row : {0u, 3u, 11u}) tick(*f, row);  // Scene A, Library B, Dante Setup
    EXPECT_TRUE(f->loadButton()->isEnabled());
    const MMSFUNC::LoadItemSelectorForKR s = f->generateLoadSelector();
    // Rows and selector entries do not share their numbers: ticking rows 0, 3 and 11 sets entries
    // 0, 3 and 9 of 11. The override row sets no entry and shows in the separate flag checked
    // next.
    EXPECT_EQ(selectorBytes(s), QStringLiteral("01 00 00 01 00 00 00 00 00 01 00"));
    EXPECT_TRUE(s.overwritesProtectedItems());
    (void)rig::grabWidget(*f, rig::outputDir(), "setting_loadfilter_custom");

    // Messages handled before the click are left out of the search below, so an earlier one cannot
    // pass for this load.
    const size_t before = root->handled.size();
    click(f->loadButton(), QPoint(20, 20));
    rig::pumpPosted();
    ASSERT_FALSE(root->opened.empty());
    EXPECT_EQ(root->opened[0].first, QStringLiteral("View_ConfirmProgressBarSaveLoad"));
    EXPECT_EQ(root->opened[0].second.value(QStringLiteral("_Message")).toString(), QStringLiteral("Loading..."));
    EXPECT_TRUE(filterClosed());
    // The device control took the load.
    EXPECT_TRUE(rig::pumpUntil(
        [&] {
            // With position 0, rfind compares the start of the text alone, so this is a test for
            // the prefix.
            return std::find_if(root->handled.begin() + (long)before, root->handled.end(), [](const std::string& h) {
                       return h.rfind("message:LoadProject", 0) == 0;
                   }) != root->handled.end();
        },
        10000));
    // The set-up stored 0 and the test wrote nothing to this address, so the 1 comes from the
    // page.
    EXPECT_EQ(root->getModelValue(QLatin1String(kLoadFilterTestSceneA)).toUInt32(), 1u) << "written back by the load";
}

TEST_F(LoadFilterTest, AllHidesTheGroupsAndSelectsTheWholeProject) {
    setChoice(kLoadFilterTestMode, 0);
    View_SettingLoadFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    for (UIWidgets::PAWidget* w : f->findChildren<UIWidgets::PAWidget*>()) {
        // Visibility is asked relative to the page, so what lies above the page in the window does
        // not matter. Tags 1 to 21 must be hidden in this view and 22 to 25 shown.
        if (w->tag() >= 1 && w->tag() <= 21) EXPECT_FALSE(w->isVisibleTo(f)) << w->tag();
        if (w->tag() >= 22 && w->tag() <= 25) EXPECT_TRUE(w->isVisibleTo(f)) << w->tag();
    }
    // Unlike the custom view, this one needs no tick before it can load.
    EXPECT_TRUE(f->loadButton()->isEnabled());
    const MMSFUNC::LoadItemSelectorForKR s = f->generateLoadSelector();
    EXPECT_TRUE(s.isSelected(MMSFUNC::LoadItemSelectorForKR::WHOLE_PROJECT));
    (void)rig::grabWidget(*f, rig::outputDir(), "setting_loadfilter_all");
}

TEST_F(LoadFilterTest, TheGuestCannotChooseTheAccountsAndCancelWritesNothing) {
    setChoice(kLoadFilterTestMode, 1);
    // The accounts choice is stored as 1 on purpose: for user 1 the box must still come up
    // disabled and off, and the selector must leave the accounts out.
    setChoice(kLoadFilterTestGuest, 1);
    setChoice(kLoadFilterTestSceneA, 1);
    setChoice(kLoadFilterTestUser, 1);
    View_SettingLoadFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    PAButton* accounts = f->checkBox(View_SettingLoadFilter::kUserAccountRow);
    ASSERT_NE(accounts, nullptr);
    EXPECT_FALSE(accounts->isEnabled());
    EXPECT_EQ(accounts->currentState(), 0);
    EXPECT_FALSE(f->generateLoadSelector().isSelected(MMSFUNC::LoadItemSelectorForKR::USER_ACCOUNT));
    // The parameters show at the refresh; a toggle stays on the page.
    EXPECT_EQ(f->checkBox(0)->currentState(), 1);
    tick(*f, 0);
    EXPECT_EQ(f->checkBox(0)->currentState(), 0);
    ASSERT_NE(f->cancelButton(), nullptr);
    click(f->cancelButton(), QPoint(20, 20));
    EXPECT_TRUE(filterClosed());
    // The page showed 0 for this row when it was cancelled, while the stored value is still the 1
    // written before the opening.
    EXPECT_EQ(root->getModelValue(QLatin1String(kLoadFilterTestSceneA)).toUInt32(), 1u);
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty());
}

TEST_F(LoadFilterTest, WithAClientConnectedOnlyAYesLoads) {
    client.reset(new MMSFUNC::MMSAddress(&fields, 9, nullptr, "Status/CommSession/ClientType"));
    ASSERT_TRUE(client->isResolved());
    client->ignoreUserLevelRestriction();
    ASSERT_EQ(client->setCh(1, 2), 0);
    // The client type must be set before Load is pressed, since it turns the press into a question
    // instead of a load.
    ASSERT_EQ(client->setValueStr("Editor", 0, 1, 0, 0, 0), 0);
    setChoice(kLoadFilterTestMode, 0);
    View_SettingLoadFilter* f = openFilter();
    ASSERT_NE(f, nullptr);
    click(f->loadButton(), QPoint(20, 20));
    rig::pumpPosted();
    ASSERT_EQ(root->opened.size(), 1u);
    EXPECT_EQ(root->opened[0].first, QStringLiteral("View_ConfirmDisconnectNetwork"));
    const ViewOptions& o = root->opened[0].second;
    EXPECT_EQ(o.value(QStringLiteral("_ConfirmType")).toString(), QStringLiteral("_Load"));
    // The request names the page's own layer and view as the place to return to.
    EXPECT_EQ(o.value(QStringLiteral("_ReturnLayerName")).toString(), QStringLiteral("LayerIncoming"));
    EXPECT_EQ(o.value(QStringLiteral("_ReturnViewName")).toString(), QStringLiteral("View_SettingLoadFilter"));
    root->opened.clear();
    // The test gives the answer straight to the page, without going through the question's view.
    // Both answers return 0, so the difference has to be read from the recorded open requests.
    ViewOptions no;
    no[QStringLiteral("_NotificationType")] = QStringLiteral("_ConfirmResult");
    no[QStringLiteral("_Result")] = false;
    EXPECT_EQ(f->eventNotification(no), 0);
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty()) << "Cancel loads nothing";
    EXPECT_TRUE(f->isVisible());
    // A copy that differs in the result alone, which shows that the flag decides, and that an
    // earlier "no" does not block a later "yes".
    ViewOptions yes = no;
    yes[QStringLiteral("_Result")] = true;
    EXPECT_EQ(f->eventNotification(yes), 0);
    rig::pumpPosted();
    ASSERT_FALSE(root->opened.empty());
    EXPECT_EQ(root->opened[0].first, QStringLiteral("View_ConfirmProgressBarSaveLoad"));
    EXPECT_TRUE(filterClosed());
}

}  // namespace
