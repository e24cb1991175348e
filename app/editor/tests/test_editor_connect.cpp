// Going online from the editor surface: the connect panel, the connect popup
// with its console list, and the disconnect popup, over the GUI root with a
// recording "Sync", discovery records handed in through the library seam and
// the installed "StaticSetup" and "ConsoleStatus" fields.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>

#include <memory>
#include <set>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneClientWindow.h"
#include "OrvaneCore/tests/fake_ksdp_hosts.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneTestControlLink.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "EditorRefusedChanges.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "View_EditorConnect.h"
#include "View_EditorPopupConnect.h"
#include "View_EditorPopupDisconnect.h"
#include "Widget_EditorPopupConnectCell.h"
#include "Widget_EditorProgressIndicator.h"
#include "editor_gui_fixture.h"

namespace {

using ORVANE::View_EditorConnect;
using ORVANE::View_EditorPopupConnect;
using ORVANE::View_EditorPopupDisconnect;
using ORVANE::Widget_EditorPopupConnectCell;

// One console as the tests describe it; announcement() turns it into a discovery record. The
// tables fill it by position, so the order of the fields matters.
struct Console {
    const char* unit;
    const char* address;
    uint8_t macLast;
    const char* model;
    // 0 for a console that still accepts a connection, 1 for one whose connections are used up. A
    // console with 1 stays selectable in the list; the refusal comes when Connect is pressed.
    uint8_t status;
};

// Builds the record through the discovery test helper. A record that cannot be built is reported
// as a failure here, but the function still returns, so the test goes on with what is in h.
_KSDP_HOST_INFO announcement(const Console& c) {
    _KSDP_HOST_INFO h;
    const uint8_t mac[6] = {0x02, 0, 0, 0, 0, c.macLast};
    EXPECT_TRUE(orvanetest::consoleAnnouncement(c.address, mac, c.status, {"Velmor", c.model, "host", c.unit}, h));
    return h;
}

// Replaces the whole set of fake hosts, so announce({}) means that no console answers. A popup
// that is already open shows the change when it next reads the list; the tests call
// updateMixerList() to have that at once.
void announce(const std::vector<Console>& consoles) {
    orvanetest::fakeKsdpHosts().clear();
    for (const Console& c : consoles) orvanetest::fakeKsdpHosts().push_back(announcement(c));
}

// The message boxes open now, the top one last.
QStringList openBoxTexts() {
    QStringList texts;
    // Finds boxes by type among the top-level widgets, so a test need not know which view opened
    // them. Hidden ones are skipped, because a box that was already answered can still exist as a
    // widget.
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QMessageBox* box = qobject_cast<QMessageBox*>(w))
            if (box->isVisible()) texts << box->text();
    return texts;
}

// Answers the open box (OK); false when none is open.
bool answerBox() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (QMessageBox* box = qobject_cast<QMessageBox*>(w))
            if (box->isVisible()) {
                // Clicks as the user would, then runs the posted events, so a box waiting behind
                // this one can open before the return. Callers therefore loop on answerBox() until
                // it is false. The return must follow at once: the click may have deleted widgets
                // that the list being walked still points to.
                box->button(QMessageBox::Ok)->click();
                rig::pumpPosted();
                return true;
            }
    return false;
}

// Delivers a press and a release straight to the widget at its centre, without the window system.
// Both are handled before the return, but what the handlers post is not, so callers pump
// afterwards where they need it. A null widget fails the check and leaves this helper, not the
// calling test.
void tapWidget(QWidget* w) {
    ASSERT_NE(w, nullptr);
    for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const QPointF at(w->width() / 2, w->height() / 2);
        QMouseEvent e(type, at, w->mapToGlobal(at.toPoint()), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        (void)QCoreApplication::sendEvent(w, &e);
    }
}

// Where the "StaticSetup" field keeps the MAC of the console connected last. setLastDevice()
// writes it to steer the preselection, and lastDevice() reads back what a Connect stored.
const char kLastDevice[] = "Editor/Synchronize/LastDeviceMAC";

// Puts the editor GUI in normal mode with fake discovery and installed fields in place of the real
// ones. Tests open a popup with openConnect(), feed it link events with notify() and read what
// went out with onlyMessage(). "Sync" does not run unless a test calls startSync() itself.
class ConnectTest : public editortest::EditorGUITest {
protected:
    void SetUp() override {
        editortest::EditorGUITest::SetUp();
        fields.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed, {"StaticSetup", "ConsoleStatus"}));
        // The library seam is global, so the API that was set before is kept here and put back in
        // TearDown().
        m_PreviousApi = ORVANE::setKSDPApi(&orvanetest::fakeKsdpHostsApi());
        orvanetest::fakeKsdpHosts().clear();
        // The settings are a single shared object. Without this reset, the address kept by a
        // direct-IP test would still be there for the next one.
        ORVANE::OrvaneEditorSetting::getInstance()->m_LastDirectIPAddress = QStringLiteral("0.0.0.0");
        ASSERT_EQ(gui->transitionViews(ORVANE::OrvaneGUISystem::GUI_MODE_NORMAL), 0);
        rig::pumpPosted();
    }
    void TearDown() override {
        // Boxes go first, then the popup, and the discovery API is swapped back after that, so an
        // open popup does not read its console list through a changed API.
        while (answerBox()) {
        }
        // The GUI can be missing when the base SetUp() failed, and TearDown() runs even then.
        if (gui) (void)gui->closeView("LayerEditorPopup", QString());
        rig::pumpPosted();
        (void)ORVANE::setKSDPApi(m_PreviousApi);
        orvanetest::fakeKsdpHosts().clear();
        editortest::EditorGUITest::TearDown();
        // Released after the base has torn down, so the fields are still installed while that
        // runs.
        fields.reset();
    }

    View_EditorConnect* panel() const { return shown<View_EditorConnect>("LayerEditorConnect"); }
    // Opens the popup without options and runs the posted events before looking it up. The result
    // can be null, so callers assert it before use.
    View_EditorPopupConnect* openConnect() {
        EXPECT_EQ(gui->openView("View_EditorPopupConnect", UIWidgets::ViewOptions()), 0);
        rig::pumpPosted();
        return shown<View_EditorPopupConnect>("LayerEditorPopup");
    }
    Widget_EditorPopupConnectCell* row(View_EditorPopupConnect* p, unsigned int i) const {
        // Null when the cell is of another class, so a test can check the row type and its
        // presence in one step.
        return qobject_cast<Widget_EditorPopupConnectCell*>(p->consoleTable()->tableCell(i));
    }
    // Gives "name@address" in the popup's own order, so one comparison checks both which consoles
    // are listed and how they are sorted.
    std::vector<std::string> units(View_EditorPopupConnect* p) const {
        std::vector<std::string> out;
        for (const ORVANE::HOST_INFO& h : p->consoles()) out.push_back(h.unitName + "@" + h.ipAddress);
        return out;
    }
    void setLastDevice(uint8_t last) {
        MMSFUNC::FieldCollectionForKR collection;
        MMSFUNC::MMSAddress mac(&collection, mmsfunctest::kStaticSetup, "StaticSetup", kLastDevice);
        // Selects all channels of the address, so the six MAC bytes, one per channel, are written
        // in one call.
        mac.setAnyChAll();
        const uint8_t bytes[6] = {0x02, 0, 0, 0, 0, last};
        std::vector<KVariant> values;
        for (uint8_t b : bytes) values.push_back(KVariant((unsigned int)b));
        ASSERT_EQ(mac.setValues(values, 0, 1, 0, 0, 0), 0);
    }
    uint8_t lastDevice() const {
        MMSFUNC::FieldCollectionForKR collection;
        MMSFUNC::MMSAddress mac(&collection, mmsfunctest::kStaticSetup, "StaticSetup", kLastDevice);
        mac.setAnyChAll();
        std::vector<KVariant> values;
        EXPECT_EQ(mac.getValues(MMSFUNC::MMSAddress::OPE_VALUE, values), 0);
        // 0xFF stands for a stored value that is not six bytes long. The tests use small last
        // bytes, so it cannot be mistaken for one of theirs.
        return values.size() == 6 ? (uint8_t)values[5].toUInt32() : 0xFF;
    }
    // The one message "Sync" got: its items; empty when not exactly one.
    std::map<std::string, std::string> onlyMessage() {
        std::map<std::string, std::string> items;
        // The message reaches "Sync" asynchronously, so this waits up to five seconds for the
        // first one. Without a running "Sync" it gives up at once.
        if (!sync || !tmstest::waitFor([this] { return sync->messageCount() >= 1; }, 5000)) return items;
        const std::vector<TMS::AbstractMessage> got = sync->messages();
        if (got.size() != 1) return items;
        // An item without text is entered as "?", which keeps it apart from an item whose text is
        // empty.
        for (const auto& item : got.front().arguments())
            items[item.first] = item.second.toString() != nullptr ? item.second.toString() : "?";
        return items;
    }
    // Hands link news to the connect popup by its layer and view name and runs the posted events,
    // so the popup's reaction can be checked right after the call.
    void notify(const UIWidgets::ViewOptions& options) {
        (void)gui->sendNotificationEvent(options, QStringLiteral("LayerEditorPopup"),
                                         QStringLiteral("View_EditorPopupConnect"), false);
        rig::pumpPosted();
    }

    std::unique_ptr<mmsfunctest::Console> fields;

private:
    // Returned by setKSDPApi() in SetUp() and handed back to it in TearDown().
    const ORVANE::OrvaneKSDPApi* m_PreviousApi = nullptr;
};

TEST_F(ConnectTest, TheListSortsDisablesOtherModelsAndPreselectsTheLastConsole) {
    announce({{"Abc", "192.168.0.9", 1, "RV8S", 0},
              {"Ab", "192.168.0.9", 2, "RV8S", 0},
              {"Ab", "192.168.0.10", 3, "RV8S", 0},
              {"Zed", "192.168.0.20", 4, "RV8", 0},
              {"Bee", "192.168.0.21", 5, "rv8s", 0},
              {"Cat", "192.168.0.22", 6, "RV8S", 1},
              {"Dog", "192.168.0.23", 7, "RV8S", 0},
              {"Eel", "192.168.0.24", 8, "RV8S", 0}});
    // 6 is the last MAC byte of "Cat", which sorts to row 4. Stored before the popup opens,
    // because the preselection is checked right after opening.
    setLastDevice(6);
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(units(p), (std::vector<std::string>{"Ab@192.168.0.10", "Ab@192.168.0.9", "Abc@192.168.0.9",
                                                  "Bee@192.168.0.21", "Cat@192.168.0.22", "Dog@192.168.0.23",
                                                  "Eel@192.168.0.24", "Zed@192.168.0.20"}));
    ASSERT_EQ(p->consoleTable()->cellCount(), 8u);
    // "Bee" and "Zed" are of other models: disabled, and a press selects
    // nothing.
    EXPECT_FALSE(row(p, 3)->isEnabled());
    EXPECT_FALSE(row(p, 7)->isEnabled());
    EXPECT_TRUE(row(p, 4)->isEnabled());
    // The console connected last, scrolled to the top.
    EXPECT_EQ(p->consoleTable()->selected(), 4u);
    // A row is 39 pixels high, so row 4 starts at 4 x 39 = 156. Its top lines up with the top of
    // the table, with the four remaining rows below it.
    EXPECT_EQ(p->consoleTable()->offsetValue(), 4 * 39);
    p->cellPressed(3);
    EXPECT_EQ(p->consoleTable()->selected(), 4u);
    p->cellPressed(1);
    EXPECT_EQ(p->consoleTable()->selected(), 1u);

    // The selection follows its MAC when its row moves.
    announce({{"Aa", "192.168.0.30", 9, "RV8S", 0}, {"Ab", "192.168.0.9", 2, "RV8S", 0}});
    // Called directly, so the test need not wait for the popup's own refresh.
    ASSERT_EQ(p->updateMixerList(), 0);
    // "Aa" in row 0 is of the own model too, so a fall back to the first usable console would give
    // 0 here.
    EXPECT_EQ(p->consoleTable()->selected(), 1u);
    EXPECT_EQ(row(p, 1)->getHostInfo().macAddress[5], 2);
    // A vanished one falls back to the first console of the own model.
    announce({{"Aa", "192.168.0.31", 10, "RV8", 0}, {"Ac", "192.168.0.30", 9, "RV8S", 0}});
    ASSERT_EQ(p->updateMixerList(), 0);
    // "Aa" now announces "RV8" and is disabled, so the fall back passes over row 0 and takes "Ac"
    // in row 1.
    EXPECT_EQ(p->consoleTable()->selected(), 1u);
    // No console: nothing selected, Connect off.
    announce({});
    ASSERT_EQ(p->updateMixerList(), 0);
    // The table's value for no selection; row numbers start at 0, so 0 could not serve.
    EXPECT_EQ(p->consoleTable()->selected(), 0xFFFFFFFFu);
    EXPECT_FALSE(p->findChild<UIWidgets::PAButton*>("Connect")->isEnabled());
}

TEST_F(ConnectTest, ANameLikeAResourcePathShowsAsText) {
    // A name that starts with ":/" is also a valid Qt resource path, so a widget that accepts
    // either a text or an image path could load a picture instead of writing the name.
    announce({{":/Editor/Connect/connect_bt_online", "10.0.0.1", 1, "RV8S", 0}});
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    ASSERT_NE(row(p, 0), nullptr);
    EXPECT_EQ(row(p, 0)->unitNameText(), QString(":/Editor/Connect/connect_bt_online"));
    // unitNameText() alone cannot tell the two apart, as it returns the same string either way.
    // The drawn row can.
    const QImage picture = rig::grabWidget(*row(p, 0), rig::outputDir(), "connect_row_path_name");
    ASSERT_FALSE(picture.isNull());
    // The only row is selected: its name drawn as white text over the row
    // image, not the image the name names.
    EXPECT_TRUE(row(p, 0)->isSelected());
    bool white = false;
    // Searches the part of the row where the name is drawn for a pure white pixel and stops at the
    // first. One is enough, because smoothed glyph edges are blends and their exact shape depends
    // on the font.
    for (int x = 36; x < 250 && !white; ++x)
        for (int y = 0; y < 39 && !white; ++y) white = QColor(picture.pixel(x, y)) == QColor("#FFFFFF");
    EXPECT_TRUE(white);
}

// The test hook's "connect" reaches a console by its address: the panel
// names it by that address once online, as after a direct-IP Connect.
TEST_F(ConnectTest, TheHooksConnectNamesTheConsoleByItsAddress) {
    // "Sync" has to run before the command is given, or there would be nobody to receive the
    // message checked below.
    startSync();
    QByteArray answer;
    // The argument holds the address and the direction, separated by a space. No console is
    // announced here, so there is no unit name to show and the address has to serve.
    ASSERT_TRUE(ORVANE::answerEditorLinkCommand({"connect", "192.168.0.9 ServerToClient"}, answer));
    EXPECT_EQ(answer, QByteArray("OK"));
    EXPECT_EQ(onlyMessage()["TargetIP"], "192.168.0.9");
    EXPECT_EQ(gui->connectedMixerName(), QString("192.168.0.9"));
}

TEST_F(ConnectTest, ConnectSendsTheFourItemsAndWaits) {
    startSync();
    announce({{"Desk", "192.168.0.3", 3, "RV8S", 0}});
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* connect = p->findChild<UIWidgets::PAButton*>("Connect");
    // Nothing was clicked: the one usable console is selected on opening, and that enables
    // Connect.
    ASSERT_TRUE(connect->isEnabled());
    ASSERT_EQ(p->passwordField()->setText("abc"), 0);
    p->releaseButton(connect);
    const std::map<std::string, std::string> items = onlyMessage();
    // Comparing the whole map also catches an extra or a missing item. The password does not
    // travel as the typed "abc" but in a converted form.
    EXPECT_EQ(items, (std::map<std::string, std::string>{{"CommandName", "Connect"},
                                                         {"TargetIP", "192.168.0.3"},
                                                         {"Direction", "ServerToClient"},
                                                         {"Password", "kAHHuPzBC9QOgt10VAS/im=="}}));
    // The MAC and the name are stored when Connect is pressed, before the link is up: no state has
    // been notified yet at this point.
    EXPECT_EQ(lastDevice(), 3);
    EXPECT_EQ(gui->connectedMixerName(), QString("Desk"));
    // Waiting: the seven controls off; the circle only after a second.
    EXPECT_TRUE(p->isWaiting());
    for (QWidget* w : std::initializer_list<QWidget*>{
             connect, p->findChild<QWidget*>("Button_Console_PC"), p->findChild<QWidget*>("Button_PC_Console"),
             p->passwordField(), p->consoleTable(), p->findChild<QWidget*>("Direct IP"), p->addressField()})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(p->progressIndicator()->isVisible());
    // The circle is started by a timer, so the events have to run for it to appear. Five seconds
    // is the limit of the wait, not the expected delay.
    EXPECT_TRUE(rig::pumpUntil([p] { return p->progressIndicator()->isVisible(); }, 5000));
    // The link comes up: the popup closes.
    notify({{"_EditorState", 6u}});
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString());
    EXPECT_TRUE(openBoxTexts().isEmpty());
}

TEST_F(ConnectTest, AnEmptyPasswordIsSentEmpty) {
    startSync();
    announce({{"Desk", "192.168.0.3", 3, "RV8S", 0}});
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    // The password field is left untouched. An empty one goes out as an empty item and does not
    // pass through the conversion that "abc" went through above.
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Connect"));
    EXPECT_EQ(onlyMessage()["Password"], "");
}

TEST_F(ConnectTest, AConsoleWithoutAFreeConnectionIsRefusedBeforeAnythingIsSent) {
    startSync();
    announce({{"Full", "192.168.0.3", 3, "RV8S", 1}});
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    // The row of a full console is enabled and preselected, so the press gets through and the
    // popup itself has to refuse.
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Connect"));
    ASSERT_TRUE(rig::pumpUntil([] { return !openBoxTexts().isEmpty(); }, 5000));
    EXPECT_EQ(openBoxTexts(), QStringList{"Connection Refused.<br>The selected mixer has already reached the maximum "
                                          "number of connected devices."});
    EXPECT_FALSE(p->isWaiting());
    // A condition that never holds turns this into a fixed wait of 100 ms, so a message sent late
    // would still be counted below.
    rig::pumpUntil([] { return false; }, 100);
    EXPECT_EQ(sync->messageCount(), 0u);
}

TEST_F(ConnectTest, OutcomesShowTheirBoxesOneAtATime) {
    // One notification and what it must lead to: the texts of the boxes that open, and whether the
    // popup is still shown afterwards.
    struct Case {
        const char* name;
        UIWidgets::ViewOptions notification;
        QStringList boxes;
        bool open;
    };
    // State 0 is a failed link, 3 a step on the way and 6 a link that is up. Only 6 closes the
    // popup; a reason without a text of its own, such as "Sunspots", opens no box and leaves the
    // popup open.
    const Case cases[] = {
        {"failed", {{"_EditorState", 0u}}, {"Connection Failed!"}, true},
        {"steps", {{"_EditorState", 3u}}, {}, true},
        {"connected", {{"_EditorState", 6u}}, {}, false},
        {"password", {{"_DisconnectedReason", QString("WrongPassword")}}, {"Wrong Password!"}, true},
        {"other editor",
         {{"_DisconnectedReason", QString("OtherEditorConnected")}},
         {"Connection Refused.<br>The selected mixer has already reached the maximum number of connected devices."},
         true},
        {"console changed",
         {{"_DisconnectedReason", QString("ConsoleChanged")}},
         {"The RV8S's memories changed while the PC was connecting.<br>Nothing was overwritten. Connect again to "
          "see what changed."},
         true},
        {"link end counted late",
         {{"_DisconnectedReason", QString("LinkEndCountedLate")}},
         {"The RV8S counted the end of its last link while the PC was connecting.<br>Nothing was overwritten. "
          "Connect again to see what changed."},
         true},
        {"unknown reason", {{"_DisconnectedReason", QString("Sunspots")}}, {}, true},
    };
    for (const Case& c : cases) {
        // Opened for each case, because "connected" closes the popup while the others leave it
        // open.
        View_EditorPopupConnect* p = openConnect();
        ASSERT_NE(p, nullptr) << c.name;
        notify(c.notification);
        // The boxes the case expects, then a moment for any that should not come.
        (void)rig::pumpUntil([&] { return openBoxTexts() == c.boxes; }, 5000);
        rig::pumpUntil([] { return false; }, 50);
        EXPECT_EQ(openBoxTexts(), c.boxes) << c.name;
        EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName() == "View_EditorPopupConnect", c.open) << c.name;
        // Clears the boxes before the next case, whose comparison would otherwise find them too.
        while (answerBox()) {
        }
    }
    // A refusal and the drop that follows it are one event: one box, and the
    // popup stays for the next try. A drop of its own fails again.
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    // The refused password is gone from its field: the right one goes into
    // an empty field of eight places.
    auto* password = p->findChild<ORVANE::Widget_LineEdit*>(QStringLiteral("Password"));
    ASSERT_NE(password, nullptr);
    ASSERT_EQ(password->setText(QStringLiteral("abcd1234")), 0);
    notify({{"_DisconnectedReason", QString("WrongPassword")}});
    EXPECT_EQ(password->text(), QString());
    // On its own this state opens "Connection Failed!", as in the first case. Right after a reason
    // it must add nothing, or the user would get two boxes for one refusal.
    notify({{"_EditorState", 0u}});
    ASSERT_TRUE(rig::pumpUntil([] { return !openBoxTexts().isEmpty(); }, 5000));
    rig::pumpPosted();
    EXPECT_EQ(openBoxTexts(), QStringList{"Wrong Password!"});
    ASSERT_TRUE(answerBox());
    rig::pumpPosted();
    // A second box would wait in the queue until the first is answered, so the queue is checked
    // after the answer and not before.
    EXPECT_EQ(ORVANE::View_EditorAbstractPopup::pendingBoxes(), 0);
    EXPECT_TRUE(openBoxTexts().isEmpty());
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString("View_EditorPopupConnect"));
    // The reason has silenced one drop and no more: the same state, now without a reason before
    // it, reports a failure again.
    notify({{"_EditorState", 0u}});
    ASSERT_TRUE(rig::pumpUntil([] { return openBoxTexts() == QStringList{"Connection Failed!"}; }, 5000));
    ASSERT_TRUE(answerBox());
}

// The interface in use goes down and comes back while the popup is open: its
// name follows within a tick of the console list.
TEST_F(ConnectTest, TheInterfaceNameFollowsTheInterfaceWhileThePopupIsOpen) {
    startSync();
    // The interface has to be in the list before connectNetworkIF() names it by "en1". The label
    // shows the readable name, not that identifier.
    interfaces.set({{"en1", "Ethernet 1"}});
    ASSERT_EQ(gui->connectNetworkIF("en1"), 0);
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    auto* label = p->findChild<UIWidgets::PALabel*>(QStringLiteral("LabelNetworkIFName"));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->title(), QString("Ethernet 1"));
    // An empty list stands for the interface going down. Nothing notifies the popup, so the label
    // is polled until its own refresh has caught up and shows "----".
    interfaces.set({});
    EXPECT_TRUE(rig::pumpUntil([&] { return label->title() == QLatin1String("----"); }, 5000))
        << label->title().toStdString();
    interfaces.set({{"en1", "Ethernet 1"}});
    EXPECT_TRUE(rig::pumpUntil([&] { return label->title() == QLatin1String("Ethernet 1"); }, 5000))
        << label->title().toStdString();
}

TEST_F(ConnectTest, CancelStopsAWaitAndMarksTheDropAsTheUsers) {
    startSync();
    announce({{"Desk", "192.168.0.3", 3, "RV8S", 0}});
    // Not waiting: nothing goes out, nothing is marked.
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Cancel"));
    rig::pumpPosted();
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString());
    EXPECT_FALSE(panel()->userDropMarked());
    // Without a wait there is no link attempt to stop, so Cancel just closes the popup and "Sync"
    // hears nothing.
    EXPECT_EQ(sync->messageCount(), 0u);

    p = openConnect();
    ASSERT_NE(p, nullptr);
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Connect"));
    // Pressed straight after Connect, while the popup is still waiting. This time Cancel has to
    // send a "Disconnect", and it must reach "Sync" after the "Connect".
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Cancel"));
    rig::pumpPosted();
    ASSERT_TRUE(tmstest::waitFor([this] { return syncCommands().size() == 2; }, 5000));
    EXPECT_EQ(syncCommands(), (std::vector<std::string>{"Connect", "Disconnect"}));
    // The mark tells the panel that the coming drop is wanted, so it does not open the connect
    // popup again.
    EXPECT_TRUE(panel()->userDropMarked());
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString());
}

TEST_F(ConnectTest, AConnectThatCannotBeSentEndsTheWait) {
    // No "Sync" runs.
    announce({{"Desk", "192.168.0.3", 3, "RV8S", 0}});
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Connect"));
    // The failure to send is known before releaseButton() returns, so the wait is over at once and
    // the controls do not stay locked for an answer that cannot come.
    EXPECT_FALSE(p->isWaiting());
    ASSERT_TRUE(rig::pumpUntil([] { return !openBoxTexts().isEmpty(); }, 5000));
    EXPECT_EQ(openBoxTexts(), QStringList{"Connection Failed!"});
    // A Cancel that cannot reach "Sync" marks nothing either.
    p->releaseButton(p->findChild<UIWidgets::PAButton*>("Cancel"));
    EXPECT_FALSE(panel()->userDropMarked());
}

TEST_F(ConnectTest, DirectAddressIsSentAndKeptOnSuccess) {
    startSync();
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* direct = p->findChild<UIWidgets::PAButton*>("Direct IP");
    // The button switches between the console list and the address field; a second tap leads back
    // to the list.
    tapWidget(direct);
    ASSERT_TRUE(p->isDirectIPMode());
    EXPECT_TRUE(p->addressField()->isVisible());
    EXPECT_FALSE(p->findChild<QWidget*>("ConsoleListAreaBase")->isVisible());
    // The list is hidden in this mode, so its periodic refresh stops; it starts again on the way
    // back, as the end of the test checks.
    EXPECT_FALSE(p->isRefreshRunning());
    EXPECT_TRUE(ORVANE::OrvaneEditorSetting::getInstance()->m_DirectIPMode);
    ASSERT_EQ(p->addressField()->setText("10.1.2.3"), 0);
    UIWidgets::PAButton* connect = p->findChild<UIWidgets::PAButton*>("Connect");
    EXPECT_TRUE(connect->isEnabled());
    // An empty octet keeps Connect off.
    p->addressField()->octets()[2]->setText(QString());
    EXPECT_FALSE(connect->isEnabled());
    ASSERT_EQ(p->addressField()->setText("10.1.2.3"), 0);
    p->releaseButton(connect);
    EXPECT_EQ(onlyMessage()["TargetIP"], "10.1.2.3");
    EXPECT_EQ(gui->connectedMixerName(), QString("10.1.2.3"));
    notify({{"_EditorState", 6u}});
    EXPECT_EQ(ORVANE::OrvaneEditorSetting::getInstance()->m_LastDirectIPAddress, QString("10.1.2.3"));
    // The mode survives closing.
    p = openConnect();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isDirectIPMode());
    EXPECT_TRUE(direct->isOnState());
    tapWidget(direct);
    EXPECT_FALSE(p->isDirectIPMode());
    EXPECT_TRUE(p->isRefreshRunning());
}

TEST_F(ConnectTest, ThePanelFollowsTheLinkAndOpensTheRightPopup) {
    View_EditorConnect* v = panel();
    ASSERT_NE(v, nullptr);
    UIWidgets::PAButton* button = v->findChild<UIWidgets::PAButton*>("ButtonConnect");
    EXPECT_EQ(v->getConnectMixerName(), QString("----"));
    // The same button opens a different popup depending on the link: Connect while offline,
    // Disconnect from state 3 on, before the link is fully up.
    tapWidget(button);
    rig::pumpPosted();
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString("View_EditorPopupConnect"));
    ASSERT_EQ(gui->closeView("LayerEditorPopup", QString()), 0);

    gui->applyEditorState(3);
    rig::pumpPosted();
    tapWidget(button);
    rig::pumpPosted();
    View_EditorPopupDisconnect* d = shown<View_EditorPopupDisconnect>("LayerEditorPopup");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->messageLabel()->title(), QString("Disconnect ----?"));
    ASSERT_EQ(gui->closeView("LayerEditorPopup", QString()), 0);

    // The name is set before the state, so it is already in place when the panel goes online.
    gui->setConnectedMixerName("Stage Left");
    gui->applyEditorState(6);
    rig::pumpPosted();
    EXPECT_EQ(v->getConnectMixerName(), QString("Stage Left"));
    EXPECT_TRUE(v->isLabelTimerRunning());
    // Outstanding items of the first session only.
    EXPECT_EQ(v->countText(), QString());
    MMS::IField* status = fields->field("ConsoleStatus");
    MMSFUNC::MMSAddress scenes(status, "ConsoleStatus", "CommSession/DirSyncFrom/SceneList/InitSyncNum");
    MMSFUNC::MMSAddress libraries(status, "ConsoleStatus", "CommSession/DirSyncTo/LibraryList/RequestedNum");
    // The first index chooses the session. The 7 written to session 1 must not show, so the count
    // stays empty.
    ASSERT_EQ(scenes.setChVector(1, 0, 1, 0, 0), 0);
    ASSERT_EQ(scenes.setValue(KVariant(7u), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(v->countText(), QString());
    ASSERT_EQ(scenes.setChVector(0, 0, 1, 0, 0), 0);
    ASSERT_EQ(scenes.setValue(KVariant(2u), 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(libraries.setChVector(0, 0, 2, 0, 0), 0);
    ASSERT_EQ(libraries.setValue(KVariant(3u), 0, 1, 0, 0, 0), 0);
    // The two directions are added: 2 scenes from one and 3 libraries to the other give 5. With
    // the 7 of the other session it would be 12.
    EXPECT_EQ(v->countText(), QString("5"));
    std::set<QString> dots;
    // Each round reads the text and then draws the label. Four rounds have to give four different
    // texts; they are collected in a set because the phase at the start is not fixed.
    for (int i = 0; i < 4; ++i) {
        dots.insert(v->statusText());
        (void)rig::grabWidget(*v->findChild<QWidget*>("LabelStatusName"), rig::outputDir(), "connect_sync_dots");
    }
    EXPECT_EQ(dots, (std::set<QString>{"Sync", "Sync.", "Sync..", "Sync..."}));
    // Files the sides hold apart after a failed transfer: said, and counted.
    ORVANE::setLinkFilesApart(7);
    EXPECT_EQ(v->statusText(), QString("Differs"));
    EXPECT_EQ(v->countText(), QString("7"));
    // This number is set through a free function and not through the panel, so it is put back to 0
    // before the test goes on. The dots then return.
    ORVANE::setLinkFilesApart(0);
    EXPECT_NE(v->statusText(), QString("Differs"));
    const QImage online = rig::grabWidget(*v, rig::outputDir(), "connect_panel_online");
    ASSERT_FALSE(online.isNull());
    // The ONLINE text colour somewhere on the key.
    bool green = false;
    for (int x = 9; x < 105 && !green; ++x)
        for (int y = 46; y < 94 && !green; ++y) green = QColor(online.pixel(x, y)) == QColor("#306A0D");
    EXPECT_TRUE(green);
    tapWidget(button);
    rig::pumpPosted();
    d = shown<View_EditorPopupDisconnect>("LayerEditorPopup");
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->messageLabel()->title(), QString("Disconnect Stage Left?"));
}

TEST_F(ConnectTest, OnlyAnUnexpectedDropReopensTheConnectPopup) {
    struct Case {
        const char* name;
        // Sent to the panel ahead of the drop. Its mere presence has to keep the popup shut, since
        // the value sent with it is just "x".
        const char* before;  // notification key before the drop, or null
        bool reopens;
    };
    const Case cases[] = {
        {"network failure", nullptr, true},
        {"user disconnect", "_Disconnect", false},
        {"refusal", "_DisconnectedReason", false},
    };
    for (const Case& c : cases) {
        gui->applyEditorState(6);
        rig::pumpPosted();
        if (c.before != nullptr) {
            UIWidgets::ViewOptions o;
            o[QString::fromLatin1(c.before)] = QStringLiteral("x");
            (void)gui->sendNotificationEvent(o, QStringLiteral("LayerEditorConnect"),
                                             QStringLiteral("View_EditorConnect"), false);
        }
        gui->applyEditorState(0);
        rig::pumpPosted();
        // The second pump runs what the handlers of the first one posted, so a popup that is
        // opened in a follow-up step is seen as well.
        rig::pumpPosted();
        EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName() == "View_EditorPopupConnect", c.reopens) << c.name;
        // The mark does not outlive the drop it was set for; otherwise a later network failure
        // would be taken for the user's own disconnect.
        EXPECT_FALSE(panel()->userDropMarked()) << c.name;
        EXPECT_FALSE(panel()->isLabelTimerRunning());
        while (answerBox()) {
        }
        (void)gui->closeView("LayerEditorPopup", QString());
        rig::pumpPosted();
    }
}

TEST_F(ConnectTest, DisconnectAsksSyncAndMarksTheDrop) {
    startSync();
    gui->applyEditorState(6);
    rig::pumpPosted();
    ASSERT_EQ(gui->openView("View_EditorPopupDisconnect", {{"_MixerName", QString("Desk")}}), 0);
    View_EditorPopupDisconnect* d = shown<View_EditorPopupDisconnect>("LayerEditorPopup");
    ASSERT_NE(d, nullptr);
    d->releaseButton(d->findChild<UIWidgets::PAButton*>("Cancel"));
    rig::pumpPosted();
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString());
    EXPECT_FALSE(panel()->userDropMarked());

    ASSERT_EQ(gui->openView("View_EditorPopupDisconnect", {{"_MixerName", QString("Desk")}}), 0);
    d = shown<View_EditorPopupDisconnect>("LayerEditorPopup");
    ASSERT_NE(d, nullptr);
    // findChild() matches the object name letter by letter and gives null for any other, so this
    // string has to follow the spelling used in the view.
    d->releaseButton(d->findChild<UIWidgets::PAButton*>("DisonnectButton"));
    rig::pumpPosted();
    // Marked as soon as the button is pressed, before state 0 arrives. That order keeps the
    // connect popup closed when the drop comes.
    EXPECT_TRUE(panel()->userDropMarked());
    ASSERT_TRUE(tmstest::waitFor([this] { return syncCommands().size() == 1; }, 5000));
    EXPECT_EQ(syncCommands(), std::vector<std::string>{"Disconnect"});
    gui->applyEditorState(0);
    rig::pumpPosted();
    rig::pumpPosted();
    EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString());
}

TEST_F(ConnectTest, PopupsCoverTheSurfaceCentredAndDimmed) {
    struct Case {
        const char* view;
        const char* box;
        QRect at;
        QRect wider;  // in a 1480 x 900 area
    };
    // Each box is centred: (1280 - 586) / 2 = 347 and (782 - 550) / 2 = 116. Halves round up: (782
    // - 211) / 2 = 285.5 gives 286. In the wider area the connect box moves to (1480 - 586) / 2 =
    // 447.
    const Case cases[] = {
        {"View_EditorPopupConnect", "PopupBase", QRect(347, 116, 586, 550), QRect(447, 175, 586, 550)},
        {"View_EditorPopupDisconnect", "Base", QRect(424, 286, 432, 211), QRect(524, 345, 432, 211)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(gui->openView(c.view, UIWidgets::ViewOptions()), 0);
        rig::pumpPosted();
        QWidget* view = gui->getCurrentView("LayerEditorPopup");
        ASSERT_NE(view, nullptr);
        EXPECT_EQ(view->geometry(), QRect(0, 0, 1280, 782)) << c.view;
        QWidget* box = view->findChild<QWidget*>(c.box);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->geometry(), c.at) << c.view;
        // Menus and shortcuts off while it is open.
        EXPECT_FALSE(gui->isOrvaneEnabled());
        EXPECT_FALSE(gui->window()->isMenuEnabled());
        const QImage picture = rig::grabWidget(*gui->window()->getEditorWidget(), rig::outputDir(),
                                               QString::fromLatin1(c.view));
        ASSERT_FALSE(picture.isNull());
        // The dark ground: black at alpha 192 over the surface (the console
        // screen included).
        const QColor dim(picture.pixel(300, 20));
        // Even white comes out at 255 - 192 = 63 under this ground, so 70 holds for any surface
        // colour with a little room for rounding. The pixel at (300, 20) lies outside both boxes.
        EXPECT_LE(dim.red(), 70) << c.view;
        // A click on it does nothing.
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), QPointF(20, 20), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        (void)QCoreApplication::sendEvent(view, &press);
        rig::pumpPosted();
        EXPECT_EQ(gui->viewLayer("LayerEditorPopup").viewName(), QString(c.view));
        // Resizes the view itself, so the box has to be centred again within the resize, without a
        // pump.
        view->resize(1480, 900);
        EXPECT_EQ(box->geometry(), c.wider) << c.view;
        ASSERT_EQ(gui->closeView("LayerEditorPopup", QString()), 0);
        rig::pumpPosted();
        EXPECT_TRUE(gui->isOrvaneEnabled());
        EXPECT_TRUE(gui->window()->isMenuEnabled());
    }
}

TEST_F(ConnectTest, TheMixerIconShowsTheEditorsConsoleType) {
    View_EditorPopupConnect* p = openConnect();
    ASSERT_NE(p, nullptr);
    QWidget* icon = p->findChild<QWidget*>("MixerIcon");
    ASSERT_NE(icon, nullptr);
    const QImage picture = rig::grabWidget(*icon, rig::outputDir(), "connect_mixer_icon");
    ASSERT_FALSE(picture.isNull());
    // Where the console type's image is opaque, the picture shows it.
    const QImage image(QStringLiteral(":/Editor/SelectMixer/icon_RV8"));
    ASSERT_EQ(image.size(), QSize(120, 50));
    int opaque = 0, differ = 0;
    for (int x = 0; x < 120; ++x)
        for (int y = 0; y < 50; ++y) {
            // Translucent pixels are blended with the background and cannot be compared, so they
            // are left out. The mask below drops the alpha byte and compares the colour alone.
            if (qAlpha(image.pixel(x, y)) != 255) continue;
            ++opaque;
            differ += (picture.pixel(x, y) & 0xFFFFFF) != (image.pixel(x, y) & 0xFFFFFF) ? 1 : 0;
        }
    // Without this, an image with no opaque pixel would pass with nothing compared.
    EXPECT_GT(opaque, 0);
    EXPECT_EQ(differ, 0);
    // The product name under it: light text below y 50.
    bool text = false;
    for (int x = 0; x < 120 && !text; ++x)
        for (int y = 52; y < 74 && !text; ++y) text = QColor(picture.pixel(x, y)).lightness() > 120;
    EXPECT_TRUE(text);
    (void)rig::grabWidget(*p, rig::outputDir(), "connect_popup");
}

TEST_F(ConnectTest, TheBusyCircleTurnsOnlyWhileStarted) {
    ORVANE::Widget_EditorProgressIndicator circle(nullptr);
    EXPECT_EQ(circle.size(), QSize(44, 48));
    EXPECT_FALSE(circle.isVisibleTo(nullptr) && circle.isVisible());
    ASSERT_EQ(circle.start(), 0);
    // Starting twice is an error and leaves the circle running, while stopping twice, as at the
    // end, returns 0.
    EXPECT_EQ(circle.start(), (kerr_t)0x80000000);
    EXPECT_TRUE(circle.isRunning());
    // The frames advance by a timer, so they need the event loop; frame 3 shows that it really
    // turns.
    ASSERT_TRUE(rig::pumpUntil([&] { return circle.frame() == 3; }, 5000));
    EXPECT_EQ(circle.stop(), 0);
    EXPECT_FALSE(circle.isRunning());
    EXPECT_FALSE(circle.isVisible());
    EXPECT_EQ(circle.stop(), 0);
}

// What a refused link says each side holds, in the popup's words.
TEST(EditorRefusedChanges, ReadsTheRecordAndNamesWhatWouldBeLost) {
    // A record holds a leading number, then the counts of scenes, channel names and fader levels,
    // then scene names. Counts of zero are left out of the words and 1 takes the singular. At most
    // two names are listed: four scenes with A01 and A02 give "and 2 more". The leading number
    // shows here when the three counts are zero, where 2 and 1 lead to different words.
    const struct {
        const char* record;
        const char* words;
    } cases[] = {
        {"1 2 1 3", "2 scenes, 1 channel name and 3 fader levels"},
        {"2 2 1 0 A05 B12", "2 scenes (A05, B12) and 1 channel name"},
        {"1 4 0 0 A01 A02", "4 scenes (A01, A02 and 2 more)"},
        {"1 1 0 0 A05 ../q", "1 scene (A05)"},
        {"1 1 0 0", "1 scene"},
        {"1 0 2 0", "2 channel names"},
        {"3 0 0 1", "1 fader level"},
        {"2 0 0 0", "edits made just before the link was lost"},
        {"1 0 0 0", "edits"},
        {"", "edits"},
        {"1 2 x 3", "edits"},
        {"1 2 3", "edits"},
    };
    for (const auto& c : cases) {
        const ORVANE::EditorRefusedChanges r = ORVANE::EditorRefusedChanges::parse(QString::fromLatin1(c.record));
        EXPECT_EQ(r.describe(), QString::fromLatin1(c.words)) << c.record;
        // The expected flag is worked out from the record: at least four parts and no 'x'. It is
        // needed besides the words, because "1 0 0 0" is readable yet reads "edits", just like a
        // broken record.
        EXPECT_EQ(r.known, QString::fromLatin1(c.record).split(' ', Qt::SkipEmptyParts).size() >= 4 &&
                               QString::fromLatin1(c.record).indexOf('x') < 0)
            << c.record;
    }
}

}  // namespace
