// The editor's GUI root before the store exists: its courses, layers and
// view registry, the opening and working screens, the surface layout on
// resize, notifications to the connect views, shortcuts, and the choice of
// the network interface.
#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QMessageBox>
#include <QKeyEvent>
#include <QPointer>
#include <QSignalSpy>
#include <QWheelEvent>

#include <map>
#include <set>

#include "OrvaneClientWindow.h"
#include "OrvaneEditorViews.h"
#include "OrvaneEditorWindow.h"
#include "OrvaneGUI/Confirm/View_ConfirmCustomFaderBank.h"
#include "OrvaneGUI/Confirm/View_ConfirmPhantomMaster.h"
#include "OrvaneGUI/Confirm/View_ConfirmReturnDefaultChSetting.h"
#include "OrvaneGUI/Confirm/View_ConfirmStartupHelp.h"
#include "OrvaneGUI/Confirm/View_ConfirmWarning.h"
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneGUI/Setting/View_SettingAbout.h"
#include "OrvaneGUI/Setting/View_SettingBus.h"
#include "OrvaneGUI/Setting/View_SettingOmniOut.h"
#include "OrvaneGUI/Setting/View_SettingPatch.h"
#include "OrvaneGUI/Setting/View_SettingPatchInput.h"
#include "OrvaneGUI/Setting/View_SettingPatchInsertIn.h"
#include "OrvaneGUI/Setting/View_SettingPatchInsertOut.h"
#include "OrvaneGUI/Setting/View_SettingPatchOutput.h"
#include "OrvaneGUI/Setting/View_SettingWordClock.h"
#include "View_EditorConnect.h"
#include "View_EditorPopupConnect.h"
#include "editor_gui_fixture.h"

namespace {

using editortest::EditorGUITest;
using ORVANE::OrvaneStandInView;

// Exercises the editor's GUI root by opening and closing views by name and reading back layers,
// geometry, instances, logged events and sent commands. A name leads to a holder, the holder to a
// layer, and the layer to one of two courses; shown<T>() gives the view a layer shows, or null if
// it has another type. Notifications are posted, so tests pump before they check. The network
// tests set the interface list by hand, call the check themselves and wait for the commands to
// arrive at what startSync() brings up. The closing test builds its own root on a console with a
// "Status" field.
const UIWidgets::ViewOptions kNone;

TEST_F(EditorGUITest, CoursesAndLayersInTheirStackingOrder) {
    ASSERT_EQ(gui->courseCount(), 2u);
    EXPECT_EQ(gui->viewCourse(0u).name(), QString("EditorCourse"));
    EXPECT_EQ(gui->viewCourse(1u).name(), QString("MainCourse"));
    // Each course lives in its own widget of the window, and the rects further down are relative
    // to that widget.
    EXPECT_EQ(gui->viewCourse(0u).widget(), gui->window()->getEditorWidget());
    EXPECT_EQ(gui->viewCourse(1u).widget(), gui->window()->getConsoleWidget());
    QStringList main, editor;
    for (const UIWidgets::ViewLayer* l : gui->mainCourse().layers()) main << l->name();
    for (const UIWidgets::ViewLayer* l : gui->editorCourse().layers()) editor << l->name();
    // The order runs from the bottom up: LayerLogin, which holds the splash, comes last and lies
    // above the other console layers.
    EXPECT_EQ(main, QString("LayerMain LayerNavigation LayerToolBar LayerChView LayerService LayerIncoming "
                            "LayerLibrary LayerLibrarySub LayerSysMessage LayerConfirmation LayerLogin")
                        .split(' '));
    EXPECT_EQ(editor, QString("LayerEditorConnect LayerEditorLibraryHome LayerEditorChNames LayerEditorFaderBank "
                              "LayerEditorFxEdit LayerEditorMenu LayerEditorMute LayerEditorChStrip "
                              "LayerEditorSendsOnFader LayerEditorMasterStrip LayerEditorPopup")
                          .split(' '));
    const std::map<const char*, QRect> rects = {
        {"LayerSysMessage", QRect(0, 427, 800, 53)},      {"LayerToolBar", QRect(0, 0, 800, 46)},
        {"LayerNavigation", QRect(0, 46, 104, 434)},      {"LayerEditorChStrip", QRect(119, 480, 861, 302)},
        {"LayerEditorSendsOnFader", QRect(1120, 4, 154, 474)}, {"LayerEditorPopup", QRect(0, 0, 1280, 782)},
    };
    for (const auto& r : rects) EXPECT_EQ(gui->viewLayer(r.first).rect(), r.second) << r.first;
}

TEST_F(EditorGUITest, RegistryHolds97NamesWithTheirLayersAndKeepFlags) {
    const QStringList names = gui->registeredViewNames();
    EXPECT_EQ(names.size(), 97);
    // A name registered twice would shrink the set below the size of the list.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 97);
    int main = 0, editor = 0, nowhere = 0;
    for (const QString& name : names) {
        UIWidgets::ViewHolder* holder = gui->viewHolder(name);
        ASSERT_NE(holder, nullptr) << name.toStdString();
        const QString course = gui->viewToCourse(name).name();
        if (course == "MainCourse") ++main;
        if (course == "EditorCourse") ++editor;
        // A layer the editor lacks gives a null course, whose name matches neither of the two
        // above, so these views are counted here alone.
        if (gui->viewToCourse(name).isNull()) {
            ++nowhere;
            EXPECT_EQ(holder->viewInfo().layerName(), QString("LayerDiagUpper"));
        }
    }
    // The three diagnosis confirmations belong to the console's screens but
    // have no layer in the editor.
    EXPECT_EQ(main + nowhere, 85);
    // That leaves 85 - 3 = 82 views in MainCourse, and 82 + 3 + 12 makes the 97 names.
    EXPECT_EQ(nowhere, 3);
    EXPECT_EQ(editor, 12);

    struct Row {
        const char* name;
        const char* layer;
        bool keep;
    };
    const Row rows[] = {
        {"View_ToolBar", "LayerToolBar", true},
        {"View_SelChInput", "LayerMain", true},
        {"View_SettingWordClock", "LayerService", true},
        {"View_KeyboardMuteGroupName", "LayerIncoming", true},
        {"View_ServiceAutoMixerDrav", "LayerLibrary", true},
        {"View_SystemMessage", "LayerSysMessage", true},
        {"View_ConfirmWarning", "LayerConfirmation", true},
        {"View_ConfrimStartupHelp", "LayerConfirmation", false},
        {"View_ConfirmProgressBarSaveLoad", "LayerConfirmation", false},
        {"View_OpeningSplash", "LayerLogin", false},
        {"View_ConfirmFaderCalibration", "LayerDiagUpper", false},
        {"View_EditorPopupDisconnect", "LayerEditorPopup", true},
        {"View_EditorSendsOnFader", "LayerEditorSendsOnFader", true},
    };
    for (const Row& r : rows) {
        UIWidgets::ViewHolder* holder = gui->viewHolder(r.name);
        ASSERT_NE(holder, nullptr) << r.name;
        EXPECT_EQ(holder->viewInfo().layerName(), QString(r.layer)) << r.name;
        // A kept instance comes back when its view is opened again; otherwise it is deleted after
        // closing and the next opening builds another.
        EXPECT_EQ(holder->keepInstance(), r.keep) << r.name;
        // As children of the root, the holders are deleted with it.
        EXPECT_EQ(holder->parent(), gui.get()) << r.name;
    }
    // Lookup goes by the exact string, so "View_ConfirmStartupHelp" is not found although
    // "View_ConfrimStartupHelp" is registered.
    for (const char* absent : {"View_Maintenance", "View_Diag", "View_ConfirmStartupHelp", "View_ServiceAutoMixer",
                               "View_UpdateFirmwares", "View_DiagLcd", "View_DiagTouch", "View_ContextMenu"})
        EXPECT_EQ(gui->viewHolder(absent), nullptr) << absent;
}

TEST_F(EditorGUITest, OpensWithTheSplashAndDiagnosisConfirmationsOpenNothing) {
    EXPECT_EQ(gui->shownViewNames(), QStringList{"View_OpeningSplash"});
    EXPECT_TRUE(gui->window()->isVisible());
    // The console's firmware-update screen is no editor screen.
    EXPECT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_UPDATE), 0);
    // The call reports success and still opens nothing, so its return value does not tell whether
    // a screen changed.
    EXPECT_EQ(gui->shownViewNames(), QStringList{"View_OpeningSplash"});
    for (const char* name : {"View_ConfirmInitializeMemory", "View_ConfirmResetAllPortTrim",
                             "View_ConfirmFaderCalibration", "View_Maintenance"}) {
        // The first three names are registered for a layer that no course has, and the last one is
        // not registered. Both cases give a negative code and leave the splash in place.
        EXPECT_LT(gui->openView(name, kNone), 0) << name;
        EXPECT_EQ(gui->shownViewNames(), QStringList{"View_OpeningSplash"}) << name;
    }
}

TEST_F(EditorGUITest, TheFaderBankQuestionIsTheDialogItself) {
    ASSERT_EQ(gui->openView("View_ConfirmCustomFaderBank", {{"_ConfirmMode", 0u}}), 0);
    EXPECT_NE(shown<ORVANE::View_ConfirmCustomFaderBank>("LayerConfirmation"), nullptr);
    EXPECT_EQ(shown<OrvaneStandInView>("LayerConfirmation"), nullptr);
    ASSERT_EQ(gui->closeView("LayerConfirmation", QString()), 0);
}

TEST_F(EditorGUITest, TheFamilyQuestionsAndTheWarningPopupAreTheDialogsThemselves) {
    const struct {
        const char* name;
        UIWidgets::ViewOptions options;
        // A lambda without captures converts to a plain function pointer, so each row can carry a
        // cast to its own class.
        bool (*real)(QObject*);
    } dialogs[] = {
        {"View_ConfirmPhantomMaster", {},
         [](QObject* o) { return qobject_cast<ORVANE::View_ConfirmPhantomMaster*>(o) != nullptr; }},
        {"View_ConfrimStartupHelp", {},
         [](QObject* o) { return qobject_cast<ORVANE::View_ConfirmStartupHelp*>(o) != nullptr; }},
        {"View_ConfirmReturnDefaultChSetting",
         {{"_ViewName", QStringLiteral("View_Overview")}, {"_ChInfoData", ORVANE::OrvaneChInfo(3, 0, false).toData()},
          {"_CopyType", 5u}},
         [](QObject* o) { return qobject_cast<ORVANE::View_ConfirmReturnDefaultChSetting*>(o) != nullptr; }},
        {"View_ConfirmWarning", {{"_Message", QStringLiteral("Low Battery!")}, {"_Level", 2}},
         [](QObject* o) { return qobject_cast<ORVANE::View_ConfirmWarning*>(o) != nullptr; }},
    };
    for (const auto& d : dialogs) {
        // The dialogs share LayerConfirmation, so each is closed before the next opens. Their
        // options differ: the warning brings its message and level, the channel question the data
        // of its channel.
        ASSERT_EQ(gui->openView(d.name, d.options), 0) << d.name;
        // QWidget accepts whatever the layer shows; the row's own cast then checks the class.
        EXPECT_TRUE(d.real(shown<QWidget>("LayerConfirmation"))) << d.name;
        ASSERT_EQ(gui->closeView("LayerConfirmation", QString()), 0);
    }
    // The console's own questions are not the editor's.
    for (const char* name : {"View_ConfirmSwitchToGuest", "View_ConfirmUSBDriverMode", "View_ConfirmVBusOnOff",
                             "View_ConfirmQuickConfig"})
        EXPECT_EQ(gui->viewHolder(name), nullptr) << name;
}

TEST_F(EditorGUITest, WorkingScreensReplaceTheSplash) {
    // The list below follows the stacking order, the editor's course first and then the console's.
    // That is why View_Overview, in LayerMain, stands before View_ToolBar and after the editor's
    // views.
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    // Without a store there are no channel strips: the two strip views do
    // not open.
    EXPECT_EQ(gui->shownViewNames(),
              QString("View_EditorConnect View_EditorLibraryHome View_EditorChNames View_EditorFaderBank "
                      "View_EditorFxEdit View_EditorMenu View_EditorMute View_EditorSendsOnFader "
                      "View_Overview View_ToolBar")
                  .split(' '));
    QWidget* connect = shown<ORVANE::View_EditorConnect>("LayerEditorConnect");
    ASSERT_NE(connect, nullptr);
    EXPECT_EQ(connect->geometry(), QRect(4, 238, 114, 232));
    EXPECT_TRUE(connect->isVisible());
    EXPECT_EQ(shown<QWidget>("LayerEditorFaderBank")->geometry(), QRect(4, 480, 114, 170));
    // Maintenance and diagnosis screens are not the editor's: nothing opens.
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_DIAG), 0);
    // Still the ten from before, eight of the editor and two of the console: a mode without
    // screens here does not close the ones that are open.
    EXPECT_EQ(gui->shownViewNames().size(), 10);
}

// While the splash waits for the product state, a whole store has the views
// the working screens open built one by one on the idle loop, unshown; the
// working screens then open those same instances.
TEST_F(EditorGUITest, TheWorkingScreensAreBuiltWhileTheSplashWaitsAndOpenedAsBuilt) {
    (void)gui->onChangeMMSStatus(ORVANE::MMSSTAT_READY);
    // A sample of the working screens, two from the console's course and four from the editor's.
    const char* const names[] = {"View_ToolBar", "View_Overview", "View_EditorFxEdit", "View_EditorMenu",
                                 "View_EditorConnect", "View_EditorChNames"};
    auto built = [&] {
        // Polled while the views are being built, so a holder without an instance means "not yet"
        // and not a failure.
        for (const char* name : names)
            if (gui->viewHolder(name) == nullptr || gui->viewHolder(name)->instance() == nullptr) return false;
        return true;
    };
    // pumpUntil runs the event loop between two polls, which gives the idle loop its turns to
    // build the views.
    ASSERT_TRUE(rig::pumpUntil(built, 20000));
    EXPECT_EQ(gui->shownViewNames(), QStringList{"View_OpeningSplash"});
    std::map<std::string, QPointer<QWidget>> ahead;
    for (const char* name : names) {
        // A QPointer turns null when its widget is deleted, so an instance thrown away later shows
        // up as such and is not compared by a stale address.
        ahead[name] = gui->viewHolder(name)->instance();
        EXPECT_FALSE(ahead[name]->isVisible()) << name;
    }
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    for (const char* name : names) {
        // Checked before the comparison below, since a null pointer on both sides would also
        // compare equal.
        ASSERT_FALSE(ahead[name].isNull()) << name;
        EXPECT_EQ(gui->viewHolder(name)->instance(), ahead[name].data()) << name;
        EXPECT_TRUE(ahead[name]->isVisible()) << name;
    }
}

TEST_F(EditorGUITest, ConfirmationsComeFreshAndPagesKeepTheirInstance) {
    ASSERT_EQ(gui->openView("View_ConfirmWordClock", kNone), 0);
    QPointer<ORVANE::View_ConfirmWordClock> first = shown<ORVANE::View_ConfirmWordClock>("LayerConfirmation");
    ASSERT_FALSE(first.isNull());
    ASSERT_EQ(gui->closeView("LayerConfirmation", QString()), 0);
    // Deleted once its panel has slid out.
    EXPECT_TRUE(rig::pumpUntil(
        [&] {
            // Qt holds a deferred delete back until control returns to the event loop level it was
            // posted from. A test that does not run exec() has to send these events itself.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return first.isNull();
        },
        5000));
    ASSERT_EQ(gui->openView("View_ConfirmWordClock", kNone), 0);
    // Whether this is another instance is not read from its address, because memory just freed may
    // be used again.
    EXPECT_NE(shown<ORVANE::View_ConfirmWordClock>("LayerConfirmation"), nullptr);

    ASSERT_EQ(gui->openView("View_SettingWordClock", kNone), 0);
    ORVANE::View_SettingWordClock* page = shown<ORVANE::View_SettingWordClock>("LayerService");
    ASSERT_NE(page, nullptr);
    ASSERT_EQ(gui->closeView("LayerService", QString()), 0);
    ASSERT_EQ(gui->openView("View_SettingWordClock", kNone), 0);
    // The same address is good proof here: the page was not deleted in between, so no other object
    // can have its place.
    EXPECT_EQ(shown<ORVANE::View_SettingWordClock>("LayerService"), page);
}

TEST_F(EditorGUITest, TheAboutAndBusSetupPagesAreTheRealOnes) {
    ASSERT_EQ(gui->openView("View_SettingAbout", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingAbout>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingBus", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingBus>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingPatch", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingPatch>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingPatchInput", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingPatchInput>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingPatchInsertIn", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingPatchInsertIn>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingPatchOutput", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingPatchOutput>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingPatchInsertOut", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingPatchInsertOut>("LayerService"), nullptr);
    ASSERT_EQ(gui->openView("View_SettingOmniOut", kNone), 0);
    EXPECT_NE(shown<ORVANE::View_SettingOmniOut>("LayerService"), nullptr);
}

TEST_F(EditorGUITest, PopupsShareTheirLayer) {
    ASSERT_EQ(gui->openView("View_EditorPopupConnect", kNone), 0);
    ASSERT_EQ(gui->openView("View_EditorPopupDisconnect", kNone), 0);
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString("View_EditorPopupDisconnect"));
    // The layer shows one view at a time, so the second popup replaces the first and does not
    // cover it.
    EXPECT_EQ(gui->shownViewNames().count("View_EditorPopupConnect"), 0);
}

TEST_F(EditorGUITest, ResizeMovesTheSurfaceViews) {
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    ASSERT_EQ(gui->openView("View_EditorPopupConnect", kNone), 0);
    // The first resize, from no size, leaves everything.
    gui->resizedEditorWindow(QSize(0, 0), QSize(1480, 900));
    // Had the 200 pixels of extra width been applied here, views further right would have moved
    // before the window really grew.
    EXPECT_EQ(shown<QWidget>("LayerEditorConnect")->geometry(), QRect(4, 238, 114, 232));

    ORVANE::OrvaneClientWindow* window = gui->window();
    // The surface's limits as on a screen this large (the test screen is
    // smaller than the design size).
    window->editorWindow()->centralPAWidget().setMaximumSize(1480, 900);
    // Once the window has settled at its limits, taller than they allow.
    ASSERT_TRUE(rig::pumpUntil([&] { return !window->isResizePending(); }, 10000));
    // Clears what the settling posted, so that the waits below see the effects of the new size
    // alone.
    rig::pumpPosted();
    // resize() is held to the maximum size, so the limits of the window, the inner window and the
    // surface are lifted before it is called.
    window->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    window->editorWindow()->setMaximumSize(1480, 900);
    window->getEditorWidget()->setMaximumSize(1480, 900);
    // The menu bar takes its height from the window, so it is added to leave the surface its full
    // 900.
    window->resize(1480, 900 + window->menuWidget()->height());
    // The layout follows the resize later, through the event loop. The console reaching its new x
    // marks the moment when the views have been placed.
    ASSERT_TRUE(rig::pumpUntil([&] { return window->getConsoleWidget()->x() == 222; }, 10000));
    rig::pumpPosted();
    struct Row {
        const char* layer;
        QRect rect;
    };
    // At a width of 1480 the sends view ends at the right edge, 1326 + 154 = 1480. The menu moves
    // from 926 to 1026, half of the 200 added to the design width of 1280, while the connect view
    // keeps its place at the left.
    const Row rows[] = {
        {"LayerEditorSendsOnFader", QRect(1326, 4, 154, 474)},
        {"LayerEditorMenu", QRect(1026, 126, 190, 344)},        {"LayerEditorMute", QRect(1026, 4, 190, 112)},
        {"LayerEditorPopup", QRect(0, 0, 1480, 900)},
        {"LayerEditorConnect", QRect(4, 238, 114, 232)},
    };
    for (const Row& r : rows) EXPECT_EQ(shown<QWidget>(r.layer)->geometry(), r.rect) << r.layer;
    EXPECT_EQ(window->getEditorWidget()->size(), QSize(1480, 900));
    QSize size;
    ASSERT_EQ(gui->getEditorSize(size), 0);
    EXPECT_EQ(size, QSize(1480, 900));
    // The popup covers the whole surface and would hide it in the picture.
    ASSERT_EQ(gui->closeView("LayerEditorPopup", QString()), 0);
    const QImage picture = rig::grabWidget(*window, rig::outputDir(), "editor_1480x900");
    ASSERT_FALSE(picture.isNull());
    // The window: the menu bar above the surface.
    EXPECT_EQ(picture.size(), QSize(1480, 900 + window->menuWidget()->height()));
}

TEST_F(EditorGUITest, DisconnectReasonsReachBothConnectViews) {
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    ASSERT_EQ(gui->openView("View_EditorPopupConnect", kNone), 0);
    // Built by hand like a message from the link: the command name selects the handling and the
    // reason goes on to the connect views.
    TMS::AbstractMessage m;
    ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, 0), 0);
    ASSERT_EQ(m.addData("CommandName", "Disconnected"), 0);
    ASSERT_EQ(m.addData("Reason", "WrongPassword"), 0);
    // The message enters the root directly, but the views hear of it through posted events, hence
    // the pump.
    gui->onReceiveMessage(m);
    rig::pumpPosted();
    // The panel marks the coming drop as expected; the popup tells the user.
    ORVANE::View_EditorConnect* panel = shown<ORVANE::View_EditorConnect>("LayerEditorConnect");
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->userDropMarked());
    ASSERT_NE(shown<ORVANE::View_EditorPopupConnect>("LayerEditorPopup"), nullptr);
    QMessageBox* told = nullptr;
    ASSERT_TRUE(rig::pumpUntil([&] {
        // The box is a window of its own and no child of the popup, so it is looked for among the
        // top-level widgets. Hidden boxes are passed over.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (QMessageBox* box = qobject_cast<QMessageBox*>(w))
                if (box->isVisible()) told = box;
        return told != nullptr;
    }, 5000));
    EXPECT_EQ(told->text(), QString("Wrong Password!"));
    // Closes the box, so it does not stay open over what follows.
    told->button(QMessageBox::Ok)->click();
    rig::pumpPosted();
    // The log keeps both steps, the message as it came in and the notification made from it.
    EXPECT_TRUE(gui->recentEvents().contains("message Disconnected"));
    EXPECT_TRUE(gui->recentEvents().contains("notification _DisconnectedReason=WrongPassword"));
}

TEST_F(EditorGUITest, LinkStatesReachTheWindowAndTheConnectViewsOnce) {
    ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
    ORVANE::View_EditorConnect* connect = shown<ORVANE::View_EditorConnect>("LayerEditorConnect");
    ASSERT_NE(connect, nullptr);
    // notifications is a running total. States 2, 5 and 6 bring it to 1, 2 and 3; the repeated 6
    // leaves it at 3, and 0 makes it 4. Of these states 6 alone counts as connected.
    const struct {
        unsigned int state;
        bool connected;
        int notifications;
    } steps[] = {{2, false, 1}, {5, false, 2}, {6, true, 3}, {6, true, 3}, {0, false, 4}};
    for (const auto& s : steps) {
        gui->applyEditorState(s.state);
        rig::pumpPosted();
        EXPECT_EQ(gui->window()->isConnected(), s.connected) << s.state;
        EXPECT_EQ(connect->linkState(), s.state);
        EXPECT_EQ(gui->recentEvents().filter("notification _EditorState=").size(), s.notifications) << s.state;
        // Holds for the repeated state too, because the last logged entry is then still the one
        // for 6.
        EXPECT_TRUE(gui->recentEvents().last().endsWith("=" + QString::number(s.state))) << s.state;
    }
}

TEST_F(EditorGUITest, ShortcutsAreTakenWithoutChannelStrips) {
    struct Case {
        int key;
        Qt::KeyboardModifiers modifiers;
        bool taken;
    };
    // Control has to be the sole modifier: with Shift or Alt added, or with no modifier, the key
    // is left to others. Key 4 is refused even with Control.
    const Case cases[] = {
        {Qt::Key_1, Qt::ControlModifier, true},
        {Qt::Key_3, Qt::ControlModifier, true},
        {Qt::Key_2, Qt::ControlModifier | Qt::ShiftModifier, false},
        // The zoom entries' shortcuts reach the menu.
        {Qt::Key_3, Qt::ControlModifier | Qt::AltModifier, false},
        {Qt::Key_4, Qt::ControlModifier, false},
        {Qt::Key_1, Qt::NoModifier, false},
    };
    for (const Case& c : cases) {
        QKeyEvent e(QEvent::KeyPress, c.key, c.modifiers);
        // "Taken" means that the root claims the key. It does so here although there are no strips
        // for a fader bank to act on, as the failing setFaderBank below shows.
        EXPECT_EQ(gui->invokeShortcutKey(&e), c.taken) << c.key;
    }
    // The literal does not fit a signed 32-bit integer, so it is cast to the type of the return
    // code, where it is negative.
    EXPECT_EQ(gui->setFaderBank(0), (kerr_t)0x80000000);

    // Both deltas are empty, so this wheel event carries no movement.
    QWheelEvent still(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    // Set beforehand, so that finding it cleared afterwards proves the filter did it. The filter
    // stops the event by returning true and still marks it as not accepted.
    still.accept();
    EXPECT_TRUE(gui->eventFilter(gui->window(), &still));
    EXPECT_FALSE(still.isAccepted());
    // An angle delta of 120 is one notch of a common wheel, 15 degrees in Qt's eighths of a
    // degree.
    QWheelEvent turn(QPointF(10, 10), QPointF(10, 10), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                     Qt::NoScrollPhase, false);
    EXPECT_TRUE(gui->invokeShortcutWheel(&turn)) << "any other wheel step turns the console's touch-and-turn knob";
    // While the surface is locked input passes by unhandled.
    ASSERT_EQ(gui->setOrvaneEnable(false, false), 0);
    EXPECT_FALSE(gui->window()->isMenuEnabled());
    QKeyEvent bank(QEvent::KeyPress, Qt::Key_1, Qt::ControlModifier);
    EXPECT_FALSE(gui->eventFilter(gui->window(), &bank));
    // With the first argument still false, true as the second is enough to enable the menu again.
    ASSERT_EQ(gui->setOrvaneEnable(false, true), 0);
    EXPECT_TRUE(gui->window()->isMenuEnabled());
    ASSERT_EQ(gui->setOrvaneEnable(true, false), 0);
    // The very event that was refused while locked is now taken, so the difference lies in the
    // lock and not in the key.
    EXPECT_TRUE(gui->eventFilter(gui->window(), &bank));
}

// The product information knows only the newer family (types 1 to 4 read
// as none), so the input page is always the newer family's.
TEST_F(EditorGUITest, NewerFamilyShowsItsOwnInputPage) {
    ASSERT_EQ(gui->openView("View_SelChInput", kNone), 0);
    auto* page = shown<ORVANE::View_SelChInput_DRAV>("LayerMain");
    ASSERT_NE(page, nullptr);
    // The class is the family's own, while the object carries the common name the view is opened
    // by.
    EXPECT_EQ(page->objectName(), QString("View_SelChInput"));
}

// The interface watch without a store: nothing is saved, so the first
// usable interface is taken.
TEST_F(EditorGUITest, TheFirstUsableInterfaceIsHandedOverOnce) {
    // Started before the watch, because handing over an interface sends commands, and they fail
    // while nobody receives them.
    startSync();
    interfaces.set({{"en1", "Ethernet 1"}, {"en2", "Ethernet 2"}});
    ASSERT_EQ(gui->startNetworkInterface(), 0);
    EXPECT_TRUE(gui->isNetworkWatchRunning());
    // Called directly, so the test does not wait for the watch's own tick.
    ASSERT_EQ(gui->checkNetworkInterfaces(), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return syncCommands().size() == 2; }, 20000));
    // The order matters: the old link is dropped before the new interface is set. "en1" is taken
    // as the first of the list.
    EXPECT_EQ(syncCommands(), (std::vector<std::string>{"Disconnect", "SetInterface:en1"}));
    EXPECT_EQ(gui->currentNetworkInterface(), QString("en1"));
    // A successful hand-over stops the watch.
    EXPECT_FALSE(gui->isNetworkWatchRunning());
    // Another change is no reason to hand over again.
    interfaces.set({{"en2", "Ethernet 2"}});
    ASSERT_EQ(gui->checkNetworkInterfaces(), 0);
    rig::pumpPosted();
    // "en1" has gone from the list and "en2" is usable, yet no third command follows.
    EXPECT_EQ(syncCommands().size(), 2u);
}

TEST_F(EditorGUITest, ClosingTheWindowEndsTheLinkAndActivatingItUnlocksTheSurface) {
    startSync();
    // Sent by hand, the event runs the window's close handling without the hiding that
    // QWidget::close() would add, so the window can still be used below.
    QCloseEvent close;
    (void)QCoreApplication::sendEvent(gui->window(), &close);
    EXPECT_TRUE(close.isAccepted());
    ASSERT_TRUE(tmstest::waitFor([&] { return !syncCommands().empty(); }, 20000));
    EXPECT_EQ(syncCommands(), std::vector<std::string>{"Disconnect"});

    ASSERT_EQ(gui->setOrvaneEnable(false, false), 0);
    // Stands for the user coming back to the window; the handler lifts both locks set just before.
    QEvent activate(QEvent::WindowActivate);
    (void)QCoreApplication::sendEvent(gui->window(), &activate);
    EXPECT_TRUE(gui->isOrvaneEnabled());
    EXPECT_TRUE(gui->window()->isMenuEnabled());
}

TEST_F(EditorGUITest, ANameThatIsNotUsableDropsNoLink) {
    startSync();
    interfaces.set({{"en1", "Ethernet 1"}});
    // An unknown name and a null name fail with the same code. That they sent nothing shows in the
    // final list, which holds just the two commands of the third call.
    EXPECT_EQ(gui->connectNetworkIF("en9"), (kerr_t)0x80000000);
    EXPECT_EQ(gui->connectNetworkIF(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(gui->connectNetworkIF("en1"), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return syncCommands().size() == 2; }, 20000));
    EXPECT_EQ(syncCommands(), (std::vector<std::string>{"Disconnect", "SetInterface:en1"}));
}

TEST_F(EditorGUITest, AFailedHandOverIsTriedAgainAtTheNextTick) {
    // No "Sync" yet: the sends fail.
    interfaces.set({{"en1", "Ethernet 1"}});
    ASSERT_EQ(gui->startNetworkInterface(), 0);
    ASSERT_EQ(gui->checkNetworkInterfaces(), 0);
    // The name is recorded once the commands have gone out, so after a failed hand-over it stays
    // empty and the watch keeps running for another attempt.
    EXPECT_TRUE(gui->currentNetworkInterface().isEmpty());
    EXPECT_TRUE(gui->isNetworkWatchRunning());
    startSync();
    // Does the work of the next tick; nothing but the receiver has changed since the failed call.
    ASSERT_EQ(gui->checkNetworkInterfaces(), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return syncCommands().size() == 2; }, 20000));
    EXPECT_EQ(gui->currentNetworkInterface(), QString("en1"));
    EXPECT_FALSE(gui->isNetworkWatchRunning());
}

TEST_F(EditorGUITest, OnlyNamesCountAsAChangeOfTheInterfaceList) {
    // Connected before the first check, so its count starts from the root's initial empty list.
    QSignalSpy changes(gui.get(), &ORVANE::OrvaneClientGUI::changedNetworkInterfaces);
    struct Step {
        std::vector<std::pair<std::string, std::string>> list;
        int changes;
    };
    // The total grows when the set of device names differs from the last one seen. The last step
    // swaps "en2" for "en3" and keeps the length at two, so comparing lengths would miss it.
    const Step steps[] = {
        {{}, 0},                                   // two empty lists
        {{{"en1", "A"}}, 1},                       // the first seen
        {{{"en1", "B"}}, 1},                       // a new display name alone
        {{{"en2", "B"}, {"en1", "A"}}, 2},         // one more
        {{{"en1", "A"}, {"en2", "B"}}, 2},         // another order
        {{{"en1", "A"}, {"en3", "B"}}, 3},         // another name
    };
    for (const Step& s : steps) {
        interfaces.set(s.list);
        // Returns 0 whether or not the list changed; the signal is what tells.
        ASSERT_EQ(gui->checkNetworkInterfaces(), 0);
        EXPECT_EQ(changes.count(), s.changes) << s.list.size();
    }
}

TEST_F(EditorGUITest, DisplayNamesOfInterfaces) {
    interfaces.set({{"eth0", "eth0"}, {"wlp2s0", "wlp2s0"}, {"en1", "Thunderbolt Ethernet"}, {"tap3", ""}});
    // A display name that says more than the device name is returned as it is. One that repeats
    // the device name, or is empty, is replaced by a kind with the device name in brackets, as in
    // "Wi-Fi (wlp2s0)"; "Network" serves where the kind is not known. Names are matched by case,
    // so "ETH0" gives the same empty text as an absent interface.
    const std::map<QString, QString> expected = {
        {"eth0", "Ethernet (eth0)"}, {"wlp2s0", "Wi-Fi (wlp2s0)"}, {"en1", "Thunderbolt Ethernet"},
        {"tap3", "Network (tap3)"},  {"en9", ""},                  {"ETH0", ""},
    };
    for (const auto& e : expected)
        EXPECT_EQ(gui->toHumanReadableInterfaceName(e.first), e.second) << e.first.toStdString();
}

}  // namespace

#include "MMSFunc/tests/console_fixture.h"

namespace {

// A "Status" field with two slots of three input ports: a lost link marks
// every port of every slot virtual, and a repeated state writes nothing.
TEST(EditorGUIStatus, ALostLinkMarksEveryInputPortVirtual) {
    // The fields bring the OS wrapper up; no thread system here.
    mmsfunctest::Console console(RV8_MMSFUNC_FIXTURES, {"Status"});
    (void)rig::app();
    (void)ORVANE::OrvaneProductInfo::getInstance()->initialize();
    // Declared after the console, so it is destroyed first, while the fields it writes to still
    // exist.
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui(new ORVANE::OrvaneClientGUI());
    MMS::IField* status = console.field("Status");
    auto ports = [status] {
        // Read slot by slot, two slots of three ports, which makes the six values compared below.
        std::vector<int> out;
        for (unsigned int slot = 0; slot < 2; ++slot)
            for (unsigned int port = 0; port < 3; ++port) {
                // A new address for each port: the first two indexes choose slot and port, the
                // other three stay 0.
                MMSFUNC::MMSAddress a(status, "Status", "Slot/InputPort/Virtual");
                (void)a.setChVector(slot, port, 0, 0, 0);
                out.push_back(a.getValue().toInt32());
            }
        return out;
    };
    // The ports start at 7, a value different from the 1 written on a lost link, so an unwanted
    // write would show.
    ASSERT_EQ(ports(), std::vector<int>(6, 7));
    gui->applyEditorState(6);
    // State 6 means connected and leaves the ports as they were.
    EXPECT_EQ(ports(), std::vector<int>(6, 7));
    gui->applyEditorState(0);
    // Going from 6 to 0 is the loss of the link, and it sets the six ports to 1.
    EXPECT_EQ(ports(), std::vector<int>(6, 1));
    EXPECT_FALSE(gui->window()->isConnected());
    (void)gui->finalize();
    // Delivers what finalize() may have left in the queue while the root still exists.
    rig::pumpPosted();
}

}  // namespace
