// The editor's GUI root over the real thread tree and parameter store, as
// the program runs it: the working screens once the splash and the store
// are done, the editor's own facades and what they hand on, the fader-bank
// keys and the network-interface watch.
#include <gtest/gtest.h>

#include <string.h>

#include <QKeyEvent>
#include <QTest>

#include <memory>
#include <string>
#include <vector>

#include "OrvaneClientGUI.h"
#include "OrvaneClientSyncThread.h"
#include "OrvaneClientWindow.h"
#include "OrvaneEditorMain.h"
#include "OrvaneTestControl.h"
#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "OrvaneUDKey/OrvaneUDKeyScene.h"
#include "MMSFunc/mmsf_SceneList.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "OrvaneCore/OrvaneSecrets.h"
#include "OrvaneGUI/Keyboard/View_KeyboardAuthorization.h"
#include "OrvaneGUI/Keyboard/View_KeyboardScene.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/Setting/View_SettingFaderBank.h"
#include "OrvaneGUI/Setting/View_SettingMuteGroupAssign.h"
#include "OrvaneGUI/Setting/View_SettingRecallSafe.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Setting/Util_userDefinedKey.h"
#include "OrvaneGUI/Setting/View_SettingUserDefined.h"
#include "OrvaneGUI/Setting/View_SettingUserDefinedControls.h"
#include "OrvaneGUI/Common/Widget_Picker.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "OrvaneCore/OrvaneTimeZone.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "TMS/ThreadRepository.h"
#include "editor_gui_fixture.h"
#include "installed_resources_fixture.h"
#include "fsw/fsw.h"

namespace ORVANE {
// Declared by hand, so the namespace, the name and the empty argument list must stay those of the
// definition or the test will not link. The caller owns the result: start() puts it straight into
// a unique_ptr.
TMS::SystemThread* createClientSystemThread();
}

namespace {

// The model path where the chosen network interface is kept as text, such as "en1". Tests write it
// to play an earlier choice and read it back through saved().
const char kSaved[] = "/StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0";
const char kHomeKey[] = "/StaticSetup/Preference:0/HomeKey:0/Mode:0";

// Stands in for the program's parameter facade and only counts and records. The GUI root gets a
// plain pointer to it, so the fixture keeps it alive longer than the root.
class RecordingFacade : public ORVANE::IEditorParameterFacade {
public:
    // The comma operator bumps the counter and then yields 0, the success code. start() polls this
    // counter to learn that the store is ready.
    kerr_t initialize() override { return ++initialized, 0; }
    kerr_t finalize() override { return ++finalized, 0; }
    void onChangeMMSParam(unsigned int field, const char* root, const unsigned int*, const unsigned int*,
                          unsigned int levels) override {
        // Each change becomes "field:root:levels", for example "5:StaticSetup:3" for field 5 with
        // three levels. A null root is written as an empty text, since a std::string must not be
        // built from a null pointer.
        changes.push_back(std::to_string(field) + ":" + (root ? root : "") + ":" + std::to_string(levels));
    }
    int initialized = 0, finalized = 0;
    std::vector<std::string> changes;
};

// Members are destroyed in reverse order, so system and gui go first and the facade, the interface
// list and the scratch folder they use go last. Keep that order when adding members.
class EditorRunningTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        (void)rig::app();
        QCoreApplication::setApplicationName("RV8 Editor");
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
        editortest::prepareInstalledResources(m_Dir, ORVANE::PRODUCT_RV8S);
        // A fatal assertion inside the helper only leaves the helper, so its failure has to be
        // asked for here. The test body is then skipped, but TearDown still runs, with gui and
        // system both empty.
        if (HasFatalFailure()) return;
        // Installed before any GUI root exists, so the network watch sees this test's list from
        // its first look. Later calls to interfaces.set() change what a running watch finds.
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
    }

    void TearDown() override {
        // The tree and the GUI root are stopped before the base class clears up the thread
        // environment they run in.
        editortest::stopEditorTree(gui, system);
        tmstest::TmsTest::TearDown();
    }

    // As the program starts: the GUI root, then the thread tree it starts;
    // waits for the working screens.
    void start() {
        // The facade is attached before initialize(), because the store's ready calls it and the
        // wait below depends on that call. The root is built before the thread tree but
        // initialized after it, since it takes the running system thread and its logger.
        gui.reset(new ORVANE::OrvaneClientGUI());
        gui->setParameterFacade(&facade);
        system.reset(ORVANE::createClientSystemThread());
        ASSERT_EQ(system->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()),
                  0);
        ASSERT_EQ(gui->initialize(*system, &system->getLogger()), 0);
        // The product state and the store's ready reach the root on their
        // own: the store's models, the strips and the network watch come
        // with the ready, which hands the facade its initialize last.
        ASSERT_TRUE(rig::pumpUntil([this] { return gui->productState() == 1 && facade.initialized > 0; }, 60000))
            << "GUI root: product " << gui->productState() << " store " << gui->mmsState() << "; root: product "
            << sysParam(*system, "ProductState") << " store " << sysParam(*system, "MMSState") << "; bridge: store "
            << sysParam(*TMS::getThreadByName("GUIBridge"), "MMSState");
        rig::pumpPosted();
    }

    // Gives 0xFFFFFFFF when the parameter cannot be read, so a failure message can tell an
    // unreadable state from a real 0. gtest evaluates the streamed message only when the assertion
    // fails, so these lookups cost nothing in a good run.
    static unsigned int sysParam(TMS::AbstractThread& t, const char* name) {
        KVariant v;
        return t.getSysParam(v, name, 0) == 0 ? v.toUInt32() : 0xFFFFFFFFu;
    }

    // Looks the thread up on each call, so it can be polled while the thread is working. A missing
    // "Sync" thread, or one of another type, gives an empty list, the same as a thread that has
    // received nothing.
    std::vector<std::string> syncCommands() const {
        ORVANE::OrvaneClientSyncThread* sync = dynamic_cast<ORVANE::OrvaneClientSyncThread*>(TMS::getThreadByName("Sync"));
        return sync != nullptr ? sync->receivedCommands() : std::vector<std::string>();
    }

    // A value without text gives an empty string instead of a null pointer. The text may belong to
    // the temporary KVariant, which lives until the return expression ends; by then it has been
    // copied into the std::string.
    std::string saved() { return gui->getModelValue(kSaved).toString() ? gui->getModelValue(kSaved).toString() : ""; }

    coretest::ScratchDir m_Dir;
    editortest::TestInterfaces interfaces;
    RecordingFacade facade;
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    std::unique_ptr<TMS::SystemThread> system;
};

TEST_F(EditorRunningTest, WorkingScreensAndTheFirstInterfaceWhenNoneIsSaved) {
    // Two interfaces exist before the start and no choice is saved, so the watch has to settle on
    // the first, "en1", and save it.
    interfaces.set({{"en1", "Ethernet 1"}, {"en2", "Ethernet 2"}});
    start();
    // The lookup result is used without a null check: a thread that does not exist is reported by
    // isNull() on the returned object.
    EXPECT_TRUE(TMS::getThreadByName("HUI")->isNull()) << "the editor starts no panel thread";
    // One snapshot taken after start(), so every listed view must already be up by then. The loop
    // uses EXPECT so that one run names all the missing views.
    const QStringList shown = gui->shownViewNames();
    for (const char* name : {"View_ToolBar", "View_Overview", "View_EditorConnect", "View_EditorLibraryHome",
                             "View_EditorFaderBank", "View_EditorMute", "View_EditorMenu", "View_EditorSendsOnFader",
                             "View_EditorChStrip", "View_EditorMasterStrip", "View_EditorChNames",
                             "View_EditorFxEdit"})
        EXPECT_TRUE(shown.contains(name)) << name;
    EXPECT_FALSE(shown.contains("View_OpeningSplash"));
    EXPECT_EQ(gui->window()->windowTitle(), QString("Untitled - RV8S - RV8 Editor"));

    // The editor's own facades, and the one that takes their changes.
    ORVANE::OrvaneFacadeCollection* facades = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&gui->editorFacades());
    ASSERT_NE(facades, nullptr);
    EXPECT_NE(facades->getFacade(17), nullptr);
    // start() only waits for more than zero; this makes sure that the ready initialized the facade
    // exactly once.
    EXPECT_EQ(facade.initialized, 1);

    // The commands are received by another thread, so the test waits for two and then compares the
    // whole list. That also fixes their order: the old connection is dropped before the new
    // interface is set.
    ASSERT_TRUE(rig::pumpUntil([this] { return syncCommands().size() >= 2; }, 20000));
    EXPECT_EQ(syncCommands(), (std::vector<std::string>{"Disconnect", "SetInterface"}));
    EXPECT_EQ(gui->currentNetworkInterface(), QString("en1"));
    EXPECT_EQ(saved(), "en1");
    // Once an interface has been taken the watch has done its work and stops itself. The repeated
    // ready below must leave it stopped.
    EXPECT_FALSE(gui->isNetworkWatchRunning());
    // A second ready starts no second watch.
    (void)gui->onChangeMMSStatus(ORVANE::MMSSTAT_READY);
    EXPECT_FALSE(gui->isNetworkWatchRunning());
}

TEST_F(EditorRunningTest, ASavedInterfaceIsTakenOnceItAppears) {
    start();
    // The interface list is still empty here, so the watch has found nothing and is still running
    // when the saved name arrives. The 3 is the length of the text "en2".
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kSaved, KVariant("en2", 3))));
    // Only the wrong interface is there. If the watch fell back to the first one, as it does when
    // nothing is saved, "Disconnect" and "SetInterface" would turn up during the wait. The
    // condition below is never true, so the full 2500 ms pass.
    interfaces.set({{"en1", "Ethernet 1"}});
    // Two ticks at least: the saved one is not there, nothing is sent.
    rig::pumpUntil([] { return false; }, 2500);
    EXPECT_TRUE(syncCommands().empty());
    EXPECT_TRUE(gui->isNetworkWatchRunning());
    interfaces.set({{"en1", "Ethernet 1"}, {"en2", "Ethernet 2"}});
    ASSERT_TRUE(rig::pumpUntil([this] { return syncCommands().size() >= 2; }, 20000));
    EXPECT_EQ(gui->currentNetworkInterface(), QString("en2"));
    EXPECT_EQ(saved(), "en2");
}

TEST_F(EditorRunningTest, AFileOpenReachesTheWindowOnlyOnceTheStoreIsReady) {
    // Names in the test's own folder, of no file: the window tries to load
    // the project it is given.
    const QString early = QString::fromStdString(m_Dir / "early.rv8f");
    const QString late = QString::fromStdString(m_Dir / "late.rv8f");
    gui.reset(new ORVANE::OrvaneClientGUI());
    // This root has been built but not initialized, so there is no ready store and the path must
    // not reach the window.
    gui->onFileOpen(early);
    EXPECT_TRUE(gui->window()->fileOpenPath().isEmpty());
    // The first root has to go before start() makes its own. reset(new ...) builds the new object
    // before it deletes the old one, so without this line two GUI roots would exist at once.
    gui.reset();
    start();
    gui->onFileOpen(late);
    EXPECT_EQ(gui->window()->fileOpenPath(), late);
}

TEST_F(EditorRunningTest, HomeKeyChoosesTheFirstScreen) {
    start();
    // The stored value is read when transitionViews() runs: 3 gives View_SelChView and 4 gives
    // View_Overview. Trying two values shows that the screen follows the setting and is not merely
    // the one left by start().
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kHomeKey, KVariant(3u))));
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    EXPECT_EQ(gui->viewLayer("LayerMain").viewName(), QString("View_SelChView"));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kHomeKey, KVariant(4u))));
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    EXPECT_EQ(gui->viewLayer("LayerMain").viewName(), QString("View_Overview"));
}

TEST_F(EditorRunningTest, ChangedParametersReachTheParameterFacade) {
    start();
    // Forgets what was reported during the start, so that anything found below comes from the one
    // value set next.
    facade.changes.clear();
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(kHomeKey, KVariant(3u))));
    (void)gui->onChangeMMSParam();
    bool seen = false;
    // The colons on both sides make this match the whole root name in the "field:root:levels"
    // text, not a part of a longer name. The order and number of other changes do not matter.
    for (const std::string& c : facade.changes) seen = seen || c.find(":StaticSetup:") != std::string::npos;
    EXPECT_TRUE(seen) << facade.changes.size();
    // Taken once: the next dispatch has nothing new.
    facade.changes.clear();
    (void)gui->onChangeMMSParam();
    EXPECT_TRUE(facade.changes.empty());
    // Closing the last window is what ends the facade's life, and it must do so exactly once.
    gui->onCloseLastWindow();
    EXPECT_EQ(facade.finalized, 1);
}

// On a loaded machine the selected bank once read back as the first bank
// right after the key: the read is given a few chances.
bool bankBecomes(ORVANE::OrvaneChStripCollection& strips, int bank) {
    return rig::pumpUntil([&] { return (int)strips.getFaderBankMode() == bank; }, 5000);
}

TEST_F(EditorRunningTest, CommandWithADigitChoosesAFaderBank) {
    start();
    ORVANE::OrvaneChStripCollection* strips = gui->getChStripCollection();
    ASSERT_NE(strips, nullptr);
    struct Case {
        int key;
        int bank;
    };
    // The digit is not the bank mode: 2 selects mode 3, 3 selects mode 4 and 1 selects mode 0. Key
    // 1 comes last, when mode 4 is active, so reading 0 proves that the key did something.
    for (const Case& c : {Case{Qt::Key_2, 3}, Case{Qt::Key_3, 4}, Case{Qt::Key_1, 0}}) {
        // Qt reports the Command key of macOS as ControlModifier, so this one event covers Command
        // there and Ctrl elsewhere.
        QKeyEvent e(QEvent::KeyPress, c.key, Qt::ControlModifier);
        // Through the application's filter, as a key press reaches it.
        (void)QCoreApplication::sendEvent(gui->window(), &e);
        EXPECT_TRUE(bankBecomes(*strips, c.bank)) << c.key;
    }
    // All ones asks for a step instead of a certain bank: from mode 0, left by the loop, it moves
    // on to 3. The 7 after it is accepted with a return of 0 as well, but ends in mode 0.
    ASSERT_EQ(gui->setFaderBank(0xFFFFFFFFu), 0);
    EXPECT_TRUE(bankBecomes(*strips, 3));
    ASSERT_EQ(gui->setFaderBank(7), 0);  // not in this family's cycle
    EXPECT_TRUE(bankBecomes(*strips, 0));
}

}  // namespace

TEST_F(EditorRunningTest, ATitleTypedOnTheScenePageStoresABankAScene) {
    start();
    // With the store confirmation off, the OK button can store at once and no question has to be
    // answered in between.
    ASSERT_GE(gui->setModelValuePrivilege(15, "ConsoleSetup", "Preference/Confirmation/Store", KVariant(0u)), 0);
    ASSERT_GE(gui->openView("View_KeyboardScene", {{"_Mode", true}, {"_Bank", 0}, {"_Number", "A05"}}), 0);
    ORVANE::View_KeyboardScene* page = nullptr;
    // An animation also reads as Stopped before it has begun, so the final position (0, 46) is
    // checked as well. Only both together mean that the page has finished sliding in.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_KeyboardScene");
            page = h != nullptr ? qobject_cast<ORVANE::View_KeyboardScene*>(h->instance()) : nullptr;
            return page != nullptr && page->slideAnimation().state() == QAbstractAnimation::Stopped &&
                   page->pos() == QPoint(0, 46);
        },
        10000));
    QLineEdit* title = page->titleEdit()->lineEdit()->lineEdit();
    title->setFocus(Qt::OtherFocusReason);
    // The soft keys type into the focused widget, so the GUI root must see the title field as
    // focused before the first click.
    ASSERT_TRUE(rig::pumpUntil([&] { return gui->getFocusedWidget() == title; }, 3000));
    // Keys are found by their upper-case codes but type lower-case letters here: V, E, R, S, E
    // gives "verse".
    for (unsigned int key : {'V', 'E', 'R', 'S', 'E'}) {
        UIWidgets::PAButton* b = page->textKeyboard()->key(key);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    }
    EXPECT_EQ(page->titleEdit()->text(), QString("verse"));
    QTest::mouseClick(page->okButton(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The facade is a temporary that is gone after this statement. The list pointer is used long
    // after it, so the list must not belong to the facade object.
    MMSFUNC::ISceneList* bankA = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_NE(bankA, nullptr);
    const MMSFUNC::ListItemHandle stored = bankA->find("A05");
    ASSERT_TRUE(stored.isValid());
    KVariant text;
    ASSERT_GE(bankA->getInfoPrm(stored, "Info/Title", nullptr, 0, text, 0), 0);
    EXPECT_STREQ(text.toString(), "verse");
    EXPECT_TRUE(rig::pumpUntil([&] { return !gui->shownViewNames().contains("View_KeyboardScene"); }, 5000));
}

namespace {

TEST_F(EditorRunningTest, TheConsoleScreenShowsToolBarAndOverviewAndATabOpensItsPage) {
    start();
    QWidget* screen = gui->viewCourse(QStringLiteral("MainCourse")).widget();
    ASSERT_NE(screen, nullptr);
    const QImage image = rig::grabWidget(*screen, rig::outputDir(), "main_course");
    ASSERT_EQ(image.size(), QSize(800, 480));
    // The toolbar's background behind its plain "System" tab; the overview
    // below it draws something that is not the window's own ground.
    EXPECT_EQ(image.pixel(700, 40), rig::placeholderColour(":/ToolBar/toolbar_bg").rgba());
    EXPECT_EQ(image.pixel(400, 2), QColor(Qt::black).rgba()) << "the meter field";
    EXPECT_TRUE(gui->shownViewNames().contains("View_ToolBar"));
    EXPECT_TRUE(gui->shownViewNames().contains("View_Overview"));

    // The tab is chosen through the model alone, without a click: the value 2 under Services must
    // by itself bring up View_ServiceMeter.
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue("/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0", KVariant(2u))));
    ASSERT_TRUE(rig::pumpUntil([this] { return gui->shownViewNames().contains("View_ServiceMeter"); }, 5000));
}

}  // namespace

TEST_F(EditorRunningTest, TheConsoleLockPageTakesTheAdministratorsPasswordOnItsKeys) {
    start();
    // The account holds a digest text, not the password itself. The digest is made from the
    // lower-case letters with their length, 5, so the keys pressed below must produce exactly
    // those.
    const std::string stored = ORVANE::passwordDigestText("admin", 5);
    ASSERT_GE(gui->setModelValuePrivilege(5, "Security", "UserAccount/RV8/Account/Password",
                                          KVariant(stored.c_str(), (unsigned int)stored.size())),
              0);
    ASSERT_GE(gui->openView("View_KeyboardAuthorization", {{"_UserAccountIndex", 0u}, {"_Mode", 2u}}), 0);
    ORVANE::View_KeyboardAuthorization* page = nullptr;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_KeyboardAuthorization");
            page = h != nullptr ? qobject_cast<ORVANE::View_KeyboardAuthorization*>(h->instance()) : nullptr;
            return page != nullptr && page->slideAnimation().state() == QAbstractAnimation::Stopped &&
                   page->pos() == QPoint(0, 46);
        },
        10000));
    QLineEdit* field = page->passwordEdit()->lineEdit()->lineEdit();
    field->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(rig::pumpUntil([&] { return gui->getFocusedWidget() == field; }, 3000));
    // The codes are the upper-case letters that name the keys; what they type is lower case, which
    // is why it matches the stored digest. Enter is a key of the same keyboard and comes last to
    // submit the entry.
    for (unsigned int key : {0x41u, 0x44u, 0x4Du, 0x49u, 0x4Eu, (unsigned int)Qt::Key_Enter}) {  // A D M I N
        UIWidgets::PAButton* b = page->keyboard()->key(key);
        ASSERT_NE(b, nullptr);
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, QPoint(10, 10));
    }
    // The lock page it asks for has no holder in the editor.
    EXPECT_TRUE(rig::pumpUntil([&] { return !gui->shownViewNames().contains("View_KeyboardAuthorization"); }, 5000));
    EXPECT_FALSE(gui->shownViewNames().contains("View_Lock"));
    // An unknown view name gives a null holder. The polling conditions in these tests check for
    // that before they ask for the instance.
    EXPECT_EQ(gui->viewHolder("View_Lock"), nullptr);
}

namespace {

// The mute group page in place of its stand-in: in group 1 a tap on input
// 1's plate makes it a member.
TEST_F(EditorRunningTest, MuteGroupPagePlateAssignsTheInput) {
    start();
    // Groups count from 0 in the model, so 0 is group 1. The plate assigns to the current group,
    // which makes this a precondition of the test.
    ASSERT_EQ(gui->getModelValue("/ConsoleStatus/GUI:0/View_SettingMuteGroup:0/CurrentGroupID:0").toInt32(), 0);
    ASSERT_GE(gui->openView("View_SettingMuteGroupAssign", UIWidgets::ViewOptions()), 0);
    ORVANE::View_SettingMuteGroupAssign* page = nullptr;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_SettingMuteGroupAssign");
            page = h != nullptr ? qobject_cast<ORVANE::View_SettingMuteGroupAssign*>(h->instance()) : nullptr;
            return page != nullptr && page->isVisible();
        },
        10000));
    ORVANE::Widget_ChNamePlate* input1 = nullptr;
    // Plates carry their channel's encoded data as the tag, so input 1, index 0, is found by value
    // and not by its place on the page.
    for (ORVANE::Widget_ChNamePlate* p : page->plates())
        if (p->tag() == ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, false).toData()) input1 = p;
    ASSERT_NE(input1, nullptr);
    (void)input1->press();
    (void)input1->release();
    EXPECT_TRUE(rig::pumpUntil(
        [&] { return gui->getModelValue("/Mixing/InputChannel:0/MuteGroup:0/Assign:0").toUInt32() == 1u; }, 5000));
}

// The custom fader bank page in place of its stand-in: on CUSTOM1 strip 2
// picked, input 2's button becomes that strip's source.
TEST_F(EditorRunningTest, FaderBankPageChannelButtonSetsThePickedStrip) {
    start();
    // Set before the page is opened, so that it comes up on CUSTOM1.
    ASSERT_GE(gui->setModelValue("/ConsoleStatus/GUI:0/View_SettingFaderBank:0/Tab:0/Page:0", KVariant((uint8_t)1)), 0);
    ASSERT_GE(gui->openView("View_SettingFaderBank", UIWidgets::ViewOptions()), 0);
    ORVANE::View_SettingFaderBank* page = nullptr;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_SettingFaderBank");
            page = h != nullptr ? qobject_cast<ORVANE::View_SettingFaderBank*>(h->instance()) : nullptr;
            return page != nullptr && page->isVisible();
        },
        10000));
    ASSERT_EQ(page->currentTab(), 1u);
    ORVANE::Widget_ChNamePlate* strip2 = page->faderButton(2);
    ASSERT_NE(strip2, nullptr);
    (void)strip2->press();
    (void)strip2->release();
    // The pick is kept under Bank:1, the tab's number, while the strip sources lie under
    // CustomBank:0. The same bank is therefore numbered one lower in the store.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            return gui->getModelValue("/ConsoleStatus/GUI:0/View_SettingFaderBank:0/Bank:1/SelectedFader:0")
                       .toUInt32() == 2u;
        },
        5000));
    ORVANE::Widget_ChNamePlate* input2 =
        page->channelButton(ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 1, false));
    ASSERT_NE(input2, nullptr);
    // The channel buttons write to an address that depends on the picked strip and is worked out
    // again after the pick. A press before it names ChStrip:2 would set the source of another
    // strip.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            return input2->addressCache(0).evaluatedAddress ==
                   QLatin1String("/ConsoleSetup/FaderBank:0/CustomBank:0/ChStrip:2/Source:0");
        },
        5000));
    (void)input2->press();
    (void)input2->release();
    EXPECT_TRUE(rig::pumpUntil(
        [&] {
            return gui->getModelValue("/ConsoleSetup/FaderBank:0/CustomBank:0/ChStrip:2/Source:0").toUInt32() ==
                   202577609u;
        },
        5000));
}

// The recall safe page is the editor's own: a safe channel's fader stays
// through a recall while its name, not marked safe, comes back.
TEST_F(EditorRunningTest, RecallSafeFaderKeepsTheLevelThroughARecallAndTheNameComesBack) {
    start();
    ASSERT_GE(gui->openView("View_SettingRecallSafe", {{"_Category", 0}}), 0);
    ORVANE::View_SettingRecallSafe* page = nullptr;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_SettingRecallSafe");
            page = h != nullptr ? qobject_cast<ORVANE::View_SettingRecallSafe*>(h->instance()) : nullptr;
            return page != nullptr && page->isVisible() && page->table() != nullptr;
        },
        10000));
    // Table rows count from 0 like the model, so row 2 belongs to InputChannel:2, the third input,
    // whose addresses are used below.
    ORVANE::Widget_RecallSafeCell* row =
        qobject_cast<ORVANE::Widget_RecallSafeCell*>(page->table()->tableCell(2));
    ASSERT_NE(row, nullptr);
    ORVANE::WidgetButtonForMultiBits *safeOn = nullptr, *fader = nullptr;
    int column = 0;
    // The slot with tag 2 holds the SafeOn button and those with tag 3 hold the target buttons.
    // column++ runs only for tag 3, since && stops before it otherwise, so 5 picks the sixth
    // target. This depends on the order in which findChildren() lists the slots.
    for (UIWidgets::PABase* slot : row->findChildren<UIWidgets::PABase*>()) {
        if (slot->tag() == 2) safeOn = slot->findChild<ORVANE::WidgetButtonForMultiBits*>();
        if (slot->tag() == 3 && column++ == 5) fader = slot->findChild<ORVANE::WidgetButtonForMultiBits*>();
    }
    ASSERT_NE(safeOn, nullptr);
    ASSERT_NE(fader, nullptr);
    for (UIWidgets::PAButton* b : {static_cast<UIWidgets::PAButton*>(safeOn), static_cast<UIWidgets::PAButton*>(fader)}) {
        (void)b->press();
        (void)b->release();
    }
    const char* safeOnAddress = "/Setup/RecallSafe:0/KR:0/InputChannel:2/SafeOn:0";
    const char* targetAddress = "/Setup/RecallSafe:0/KR:0/InputChannel:2/Target:0";
    EXPECT_EQ(gui->getModelValue(safeOnAddress).toUInt32(), 1u);
    // 256 is a single bit, 1 << 8, so the fader is the only target marked and the name stays open
    // to the recall. Both values are read without pumping: the press and release write them
    // directly.
    EXPECT_EQ(gui->getModelValue(targetAddress).toUInt32(), 256u);

    const char* level = "/Mixing/InputChannel:2/Fader:0/Level:0";
    const char* name = "/Mixing/InputChannel:2/Label:0/Name:0";
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(name, KVariant("Vox", 3))));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(level, KVariant(-1000))));
    MMSFUNC::ISceneList* bankA = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_NE(bankA, nullptr);
    ASSERT_GE(bankA->store("A06", "safe", "", "", 0, 0, nullptr, nullptr), 0);
    // The scene has to exist before the values are changed. Otherwise "Gtr" and -3000 could end up
    // in it, and a recall would prove nothing.
    ASSERT_TRUE(rig::pumpUntil([&] { return bankA->find("A06").isValid(); }, 10000));

    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(name, KVariant("Gtr", 3))));
    ASSERT_FALSE(KLIB_FAILED(gui->setModelValue(level, KVariant(-3000))));
    ASSERT_GE(bankA->recall(bankA->find("A06"), 0, nullptr, nullptr), 0);
    // The name is waited for first because its return to "Vox" shows that the recall has been
    // applied. Checking the level earlier would find -3000 simply because nothing had happened
    // yet.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            const KVariant v = gui->getModelValue(name);
            return v.toString() != nullptr && std::string(v.toString()) == "Vox";
        },
        10000))
        << "the name is not safe";
    EXPECT_EQ(gui->getModelValue(level).toInt32(), -3000) << "the fader is";

    // Not safe any more: the next recall brings the level back too.
    (void)safeOn->press();
    (void)safeOn->release();
    // The second press of the same button switches SafeOn back from 1 to 0.
    EXPECT_EQ(gui->getModelValue(safeOnAddress).toUInt32(), 0u);
    // The list refuses a recall while the last one is still being told
    // about; it takes the next once that is done.
    ASSERT_TRUE(rig::pumpUntil([&] { return bankA->recall(bankA->find("A06"), 0, nullptr, nullptr) >= 0; }, 10000));
    EXPECT_TRUE(rig::pumpUntil([&] { return gui->getModelValue(level).toInt32() == -1000; }, 10000));
}

// The user-defined keys page and the key assignment page are the editor's
// own: an assignment made through them is stored and shown at once.
TEST_F(EditorRunningTest, AKeyAssignedOnItsPageIsStoredAndShown) {
    start();
    ASSERT_GE(gui->openView("View_SettingUserDefined", {{"_TabPage", 0}}), 0);
    ORVANE::View_SettingUserDefined* keys = nullptr;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_SettingUserDefined");
            keys = h != nullptr ? qobject_cast<ORVANE::View_SettingUserDefined*>(h->instance()) : nullptr;
            return keys != nullptr && keys->isVisible() && keys->keyArea() != nullptr;
        },
        10000));
    // Tag 7 is the setup button of the key with index 1, as the opened page confirms through
    // itemIndex() below.
    auto* setup = qobject_cast<UIWidgets::PAButton*>(keys->keyArea()->findChildByTag(7, 0xFFFFFFFF));
    ASSERT_NE(setup, nullptr);
    (void)setup->press();
    (void)setup->release();
    ORVANE::View_SettingUserDefinedKey* page = nullptr;
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            UIWidgets::ViewHolder* h = gui->viewHolder("View_SettingUserDefinedKey");
            page = h != nullptr ? qobject_cast<ORVANE::View_SettingUserDefinedKey*>(h->instance()) : nullptr;
            return page != nullptr && page->isVisible();
        },
        10000));
    EXPECT_EQ(page->itemIndex(), 1u);
    const int chOn = ORVANE::Util_userDefinedKey::getFuncIndex(QStringLiteral("CH ON"));
    // The choices for the first parameter depend on the function, so its index is looked up under
    // "CH ON".
    const int specific = ORVANE::Util_userDefinedKey::getParam1Index(chOn, QStringLiteral("SPECIFIC CH"));
    ASSERT_GE(specific, 0);
    // The pickers are set from left to right, because the titles of the last one are those for the
    // function and first parameter already chosen. "CH 5" is then at index 4, counted from 0.
    page->selectedPickerFunc(chOn);
    page->selectedPickerParam1(specific);
    const int ch5 = page->pickerParam2()->titles().indexOf(QStringLiteral("CH 5"));
    ASSERT_EQ(ch5, 4);
    page->selectedPickerParam2(ch5);
    rig::advanceMs(1500);
    (void)page->okButton()->press();
    (void)page->okButton()->release();
    const char* parameter2 = "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:1/Parameter2:0";
    const KVariant stored = gui->getModelValue(parameter2);
    // The channel is stored as decimal text. Input 2 was 202577609 on the fader bank page; CH 5,
    // three channels further, is 3 * 1048576 more, which gives 205723337.
    EXPECT_STREQ(stored.toString() != nullptr ? stored.toString() : "", "205723337");
    // Reads a label of the key area by its tag, and gives an empty text when there is none. Tags
    // 25, 31 and 37 are the function and the two parameters of key 1. The label reads "Specific
    // CH" although the choice was looked up as "SPECIFIC CH".
    auto shown = [&](unsigned tag) {
        auto* l = qobject_cast<UIWidgets::PALabel*>(keys->keyArea()->findChildByTag(tag, 0xFFFFFFFF));
        return l != nullptr ? l->title() : QString();
    };
    // The next dispatch repaints the keys.
    EXPECT_TRUE(rig::pumpUntil(
        [&] {
            return shown(25) == QLatin1String("CH ON") && shown(31) == QLatin1String("Specific CH") &&
                   shown(37) == QLatin1String("CH 5");
        },
        5000))
        << shown(25).toStdString() << " / " << shown(31).toStdString() << " / " << shown(37).toStdString();
}

// A "D RECALL STORE" key held and released through the GUI root stores its
// scene to the editor's own bank (nothing in the editor posts key events;
// the test does as the console's panel would).
TEST_F(EditorRunningTest, AHeldSceneKeyStoresItsSceneAndLights) {
    start();
    ORVANE::OrvaneTestControl control([](const QByteArray&, QByteArray&) { return false; });
    ORVANE::attachControl(control, *gui);
    // The function is written last, so both parameters are in place when it names the key's task.
    // The first line turns the store confirmation off, so the held key can store without a
    // question.
    const char* lines[] = {"set /ConsoleSetup/Preference:0/Confirmation:0/Store:0 0",
                           "set /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:0/Parameter2:0 A01",
                           "set /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:0/Parameter1:0 D RECALL STORE",
                           "set /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:0/Function:0 SCENE"};
    for (const char* line : lines) ASSERT_EQ(control.answer(line), QByteArray("OK")) << line;
    MMSFUNC::ISceneList* bankA = ORVANE::OrvaneSceneListFacade().sceneList(0);
    ASSERT_NE(bankA, nullptr);
    // The slot must be empty at first, so that a valid handle later can only come from the key.
    ASSERT_FALSE(bankA->find("A01").isValid());
    // The next dispatch rebuilds the key's executor.
    auto* keys = dynamic_cast<ORVANE::OrvaneUDKeyManager*>(gui->udKeyManager());
    ASSERT_NE(keys, nullptr);
    // Key events go to the executor that is current at that moment, so the events must wait until
    // key 0 has its scene executor.
    ASSERT_TRUE(rig::pumpUntil([&] { return dynamic_cast<ORVANE::OrvaneUDKeyScene*>(keys->key(0)) != nullptr; }, 5000));
    UIWidgets::PanelId keyA;
    (void)keyA.set(0, 0, 11, 0, 0);
    // Press, hold and release are sent in the order a held key gives them. The scene is expected
    // right after the loop without pumping, so storing happens within these calls; the notice and
    // the LED follow later and are waited for.
    for (QEvent::Type type : {UIWidgets::HUIButtonEvent::ButtonPress, UIWidgets::HUIButtonEvent::ButtonHold,
                              UIWidgets::HUIButtonEvent::ButtonRelease}) {
        UIWidgets::HUIButtonEvent e(keyA, type);
        (void)gui->panelButtonEvent(&e);
    }
    EXPECT_TRUE(bankA->find("A01").isValid());
    EXPECT_TRUE(rig::pumpUntil([&] { return control.answer("events").contains("WMID_STORED_SCENE"); }, 5000))
        << control.answer("events").constData();
    EXPECT_TRUE(rig::pumpUntil(
        [&] {
            return control.answer("get /ConsoleStatus/PanelLEDState:0/Bank:0/UserDefinedKey:0") == "OK 1";
        },
        5000));
}

// The editor builds the user-defined key executors too: they keep the key
// LED states current, though no key event ever reaches them here. Key A is
// assigned through the test hook, as a script would.
TEST_F(EditorRunningTest, AnAssignedKeysLedFollowsItsChannel) {
    start();
    ORVANE::OrvaneTestControl control([](const QByteArray&, QByteArray&) { return false; });
    ORVANE::attachControl(control, *gui);
    const char* led = "/ConsoleStatus/PanelLEDState:0/Bank:0/UserDefinedKey:0";
    // The channel is switched on before the key is assigned, so the LED should light as soon as
    // the executor exists. The number is input 1 in the same decimal form, 1048576 below input 2.
    const char* lines[] = {"set /Mixing/InputChannel:0/Fader:0/On:0 1",
                           "set /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:0/Parameter2:0 201529033",
                           "set /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:0/Parameter1:0 SPECIFIC CH",
                           "set /ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:0/Function:0 CH ON"};
    for (const char* line : lines) ASSERT_EQ(control.answer(line), QByteArray("OK")) << line;
    EXPECT_TRUE(rig::pumpUntil([&] { return control.answer(QByteArray("get ") + led) == "OK 1"; }, 10000));
    // Switching the channel off must turn the LED from 1 to 0, which shows that it follows later
    // changes and was not just set once at the assignment.
    ASSERT_EQ(control.answer("set /Mixing/InputChannel:0/Fader:0/On:0 0"), QByteArray("OK"));
    EXPECT_TRUE(rig::pumpUntil([&] { return control.answer(QByteArray("get ") + led) == "OK 0"; }, 10000));
}

}  // namespace
