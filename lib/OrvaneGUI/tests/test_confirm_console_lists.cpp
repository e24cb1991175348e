// The MIDI table, network DHCP, port-trim reset and recorder questions
// inside the console GUI root: each opened as its page opens it and
// confirmed, against what it writes, sends, raises, opens and refreshes.
// The port-trim question sits in "LayerDiagUpper" as the editor registers
// it; the three console-only ones in "LayerConfirmation".
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Confirm/View_ConfirmMIDI.h"
#include "OrvaneGUI/Confirm/View_ConfirmNetwork.h"
#include "OrvaneGUI/Confirm/View_ConfirmRecorder.h"
#include "OrvaneGUI/Confirm/View_ConfirmResetAllPortTrim.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/Core/RecPlayData.h"
#include "confirm_family_fixture.h"

using ORVANE::View_AbstractConfirmation;

namespace {

const char kProgramType[] = "/Setup/MIDI:0/ProgramChange:0/Bank:%1/ProgramNumber:%2/AssignedType:0";
const char kProgramNumber[] = "/Setup/MIDI:0/ProgramChange:0/Bank:%1/ProgramNumber:%2/AssignedNumber:0";
const char kEventParam[] = "/Setup/MIDI:0/ControlChange:0/Event:%1/Param:%2";

// Fills %1 with a and %2 with b: address(kProgramNumber, 3, 4) gives
// "/Setup/MIDI:0/ProgramChange:0/Bank:3/ProgramNumber:4/AssignedNumber:0". The string is returned
// by value, so a c_str() taken from it is good only until the end of the calling statement.
std::string address(const char* pattern, unsigned int a, unsigned int b = 0) {
    return QString::fromLatin1(pattern).arg(a).arg(b).toStdString();
}

// A recorder host whose data the test sets: state, mode and transport.
struct RecorderWithData : familytest::ScriptedVBusHost {
    // Hands out the address of the member below, so a change a test makes to data is seen at the
    // next look without setting the host again.
    RecPlay::IRecPlayData* getData() override { return &data; }
    RecPlay::RecPlayData data{nullptr, RecPlay::RecPlayData::NO_SONG_LIMIT};
};

class ConsoleListsConfirmTest : public familytest::FamilyTest {
protected:
    // The DHCP test looks up "Bex" among the probes with at(), which throws for a name that is not
    // there.
    std::vector<const char*> probeNames() const override { return {"Dante", "Bex"}; }

    // The inherited SetUp provides the root and console used here, so a fatal failure in it has to
    // end this one too.
    void SetUp() override {
        FamilyTest::SetUp();
        if (HasFatalFailure()) return;
        const struct {
            const char* name;
            const char* layer;
            bool keep;
        } registrations[] = {
            {"View_ConfirmMIDI", "LayerConfirmation", false},
            {"View_ConfirmNetwork", "LayerConfirmation", false},
            // Kept, so that one instance serves both of its modes.
            {"View_ConfirmRecorder", "LayerConfirmation", true},
            {"View_ConfirmResetAllPortTrim", "LayerDiagUpper", false},
        };
        for (const auto& r : registrations) {
            // The holder goes into the list first and is then checked for null, before it is
            // dereferenced for the registration.
            holders.emplace_back(ORVANE::createConfirmationHolder(nullptr, r.layer, r.name, r.keep));
            ASSERT_NE(holders.back(), nullptr) << r.name;
            ASSERT_EQ(root->addViewHolder(*holders.back()), 0) << r.name;
        }
        // Pages the dialogs refresh or open. The tests read the console's log and the views' last
        // options to see what reached them.
        midiPage = &console->addView("View_SettingMIDI", "LayerService", true);
        networkPage = &console->addView("View_SettingNetwork", "LayerService", true);
        keyboard = &console->addView("View_KeyboardRecorder", "LayerIncoming", false);
        (void)ORVANE::RecorderItemCacheList::getInstance();
    }
    void TearDown() override {
        (void)ORVANE::OrvaneNetworkSettings::getInstance(ORVANE::OrvaneNetworkSettings::NETWORK_CONSOLE)
            .completedSettings();
        (void)ORVANE::OrvaneNetworkSettings::getInstance(ORVANE::OrvaneNetworkSettings::NETWORK_DANTE)
            .completedSettings();
        // Comes last: both network settings are reached through getInstance and outlast the
        // fixture, so they are told that they are completed while the rest is still standing.
        FamilyTest::TearDown();
    }

    // Goes by the layer and not by the instance, so it also serves the recorder dialog, which is
    // kept after closing. Gives false if the layer is still occupied after five seconds.
    bool closed(const char* layer) {
        return rig::pumpUntil([&] { return root->viewOnLayer(QLatin1String(layer)) == nullptr; }, 5000);
    }
    // The layer's dialog once settled, or null.
    template <class V>
    V* openIn(const char* name, const UIWidgets::ViewOptions& options) {
        // A refused opening gives null at once, without waiting for a slide that will not come.
        if (root->openView(QString::fromLatin1(name), options) != 0) return nullptr;
        // Gives null as well when the holder has no instance or one of another class. A dialog
        // that does not settle fails the test but is still returned.
        V* v = qobject_cast<V*>(holderOf(name)->instance());
        if (v != nullptr) EXPECT_TRUE(settled(*v)) << name;
        return v;
    }
    // Presses OK where it is shown and Close otherwise, so it also works for a dialog that has no
    // question to ask. The button is picked once and pressed twice on purpose: the second press
    // must do nothing, which lets the callers expect exactly one message or one warning. The
    // button is still there for it, as the dialog is not deleted before it has slid out.
    static void confirm(View_AbstractConfirmation& d) {
        UIWidgets::PAButton* b = d.okButton()->isVisible() ? d.okButton() : d.closeButton();
        click(b);
        click(b);
    }
    // Whether the log holds a refresh of the view since the last take.
    bool refreshed(const char* view) {
        // Looking also empties the whole log, so a second call answers false until a new refresh
        // comes in, and other entries are lost with it.
        const bool found = console->log.contains(QStringLiteral("eventRefresh:%1").arg(QLatin1String(view)));
        console->log.clear();
        return found;
    }

    rig::HookHolder* midiPage = nullptr;
    rig::HookHolder* networkPage = nullptr;
    rig::HookHolder* keyboard = nullptr;
};

// ------------------------------------------------------------------- MIDI

using MidiConfirmTest = ConsoleListsConfirmTest;

TEST_F(MidiConfirmTest, ClearsOrPresetsTheTableItNames) {
    // With no options the dialog clears the program change table, so that is the default for both
    // the clear type and the event type. Event types 1 and 3 both lead to the control change
    // table.
    const struct {
        const char* name;
        UIWidgets::ViewOptions options;
        const char* message;
        bool controlChange;
    } rows[] = {
        {"no options", {}, "Clear Program Change Assignment Table?", false},
        {"control change", {{"_eventType", 1u}}, "Clear Control Change Assignment Table?", true},
        {"program presets", {{"_clearType", 1u}, {"_eventType", 0u}},
         "Load Factory Presets\nto Program Change Assignment Table?", false},
        {"control presets", {{"_clearType", 1u}, {"_eventType", 3u}},
         "Load Factory Presets\nto Control Change Assignment Table?", true},
    };
    // The page has to be open for the refresh after the answer to reach it.
    ASSERT_EQ(root->openView(QStringLiteral("View_SettingMIDI"), {}), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // First and last bank and first and last program: the four corners of the table show that
        // the pass covers its full range without reading each entry.
        for (unsigned int bank : {0u, 15u})
            for (unsigned int program : {0u, 127u}) {
                // Values other than the defaults, written anew for each row, so that a reset can
                // be told from a table nobody touched.
                writeModel(address(kProgramType, bank, program).c_str(), KVariant(1));
                writeModel(address(kProgramNumber, bank, program).c_str(), KVariant("B07", 4));
            }
        // The control change table is filled as well, at its first and last event, because each
        // row must also prove that the table it does not name is left alone.
        for (unsigned int event : {0u, 119u})
            for (unsigned int p : {0u, 2u}) writeModel(address(kEventParam, event, p).c_str(), KVariant("X", 16));
        (void)takePosted();
        // Leaves nothing of the previous round in the log, so the refresh found below belongs to
        // this answer.
        console->log.clear();

        auto* d = openIn<ORVANE::View_ConfirmMIDI>("View_ConfirmMIDI", row.options);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QString::fromUtf8(row.message));
        EXPECT_EQ(icon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_warn"));
        EXPECT_TRUE(d->okButton()->isVisible());
        EXPECT_TRUE(d->cancelButton()->isVisible());
        confirm(*d);
        EXPECT_TRUE(gone("View_ConfirmMIDI"));
        // The refresh may still be queued when the dialog has gone, so posted events are run
        // before the log is read.
        rig::pumpPosted();
        EXPECT_TRUE(refreshed("View_SettingMIDI"));

        // The one table went back to its defaults; the other kept its values.
        for (unsigned int bank : {0u, 15u})
            for (unsigned int program : {0u, 127u}) {
                // In a control change row the program entries must still read 1 and B07; in a
                // program change row they must be back at their defaults.
                EXPECT_EQ(valueText(address(kProgramType, bank, program).c_str()), row.controlChange ? "1" : "0");
                EXPECT_EQ(valueText(address(kProgramNumber, bank, program).c_str()), row.controlChange ? "B07" : "");
            }
        for (unsigned int event : {0u, 119u})
            for (unsigned int p : {0u, 2u})
                EXPECT_EQ(valueText(address(kEventParam, event, p).c_str()), row.controlChange ? "" : "X");
    }
}

TEST_F(MidiConfirmTest, CancelOrAnUnknownClearTypeWritesNothing) {
    ASSERT_EQ(root->openView(QStringLiteral("View_SettingMIDI"), {}), 0);
    // One changed entry is enough of a marker, as a clearing pass would run over it along with the
    // rest of the table.
    writeModel(address(kProgramNumber, 3, 4).c_str(), KVariant("A01", 4));
    console->log.clear();
    auto* d = openIn<ORVANE::View_ConfirmMIDI>("View_ConfirmMIDI", {});
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    EXPECT_TRUE(gone("View_ConfirmMIDI"));
    // Lets a refresh that was merely posted arrive, since its absence is what the next line
    // checks.
    rig::pumpPosted();
    EXPECT_FALSE(refreshed("View_SettingMIDI"));
    EXPECT_EQ(valueText(address(kProgramNumber, 3, 4).c_str()), "A01");

    // A clear type with no question of its own is not asked.
    EXPECT_NE(root->openView(QStringLiteral("View_ConfirmMIDI"), {{"_clearType", 2u}}), 0);
    // A refused opening must not leave a dialog waiting in the queue either, so events are run
    // before the layer is looked at.
    rig::pumpPosted();
    EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
    EXPECT_EQ(valueText(address(kProgramNumber, 3, 4).c_str()), "A01");
}

TEST_F(MidiConfirmTest, ARefusedWriteEndsThePassAndTheDialogClosesAllTheSame) {
    ASSERT_EQ(root->openView(QStringLiteral("View_SettingMIDI"), {}), 0);
    writeModel(address(kProgramType, 0, 0).c_str(), KVariant(1));
    writeModel(address(kProgramNumber, 0, 0).c_str(), KVariant("A01", 4));
    console->log.clear();
    auto* d = openIn<ORVANE::View_ConfirmMIDI>("View_ConfirmMIDI", {});
    ASSERT_NE(d, nullptr);
    // Turned on after the values were written and the dialog opened, so that only the writes of
    // the answer are refused.
    levels.refuse = true;
    confirm(*d);
    EXPECT_TRUE(gone("View_ConfirmMIDI"));
    levels.refuse = false;
    rig::pumpPosted();
    // The page is refreshed after a failed pass just as after a full one.
    EXPECT_TRUE(refreshed("View_SettingMIDI"));
    // Both values of the very first entry are still as written, so the refused write left nothing
    // half done there.
    EXPECT_EQ(valueText(address(kProgramType, 0, 0).c_str()), "1");
    EXPECT_EQ(valueText(address(kProgramNumber, 0, 0).c_str()), "A01");
    // The user level's own warning only; the dialog adds none.
    for (const std::string& id : warnings.take()) EXPECT_NE(id, "WMID_OPERATION_FAILED");
}

// ------------------------------------------------------------------- DHCP

using NetworkConfirmTest = ConsoleListsConfirmTest;

TEST_F(NetworkConfirmTest, SwitchesTheNamedNetworkToDHCPAndRefreshesThePage) {
    // Each row pairs a network number with the thread that has to receive the command and the port
    // whose name it has to carry: 1 goes to "Bex" for Dante, 0 to the sync thread for the console.
    const struct {
        unsigned int network;
        const char* thread;
        ORVANE::EtherPortId port;
    } rows[] = {{1, "Bex", ORVANE::ETHER_PORT_DANTE}, {0, "Sync", ORVANE::ETHER_PORT_CONSOLE}};
    ASSERT_EQ(root->openView(QStringLiteral("View_SettingNetwork"), {}), 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.thread);
        tmstest::RecordingThread& handler = row.network == 1 ? *probes.at("Bex") : *sync;
        // The threads may have received messages before this round, so the test counts from here
        // and not from zero.
        const size_t before = handler.messageCount();
        console->log.clear();
        auto* d = openIn<ORVANE::View_ConfirmNetwork>(
            "View_ConfirmNetwork", {{"_ConfirmMode", QStringLiteral("ChangeDHCP")},
                                    {"_NetwokId", row.network},
                                    {"_ViewName", QStringLiteral("View_SettingNetwork")}});
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QStringLiteral("IP Address is Changed. OK?"));
        EXPECT_TRUE(d->okButton()->isVisible());
        confirm(*d);
        // Refreshed at once, before the dialog closed.
        const int refresh = console->log.indexOf(QStringLiteral("eventRefresh:View_SettingNetwork"));
        // No events are pumped between the answer and this look at the log, so a refresh that was
        // only queued would not be found.
        EXPECT_GE(refresh, 0);
        EXPECT_TRUE(gone("View_ConfirmNetwork"));
        // The message arrives on another thread, hence the wait. The count has to grow by exactly
        // one, although confirm pressed the button twice.
        ASSERT_TRUE(tmstest::waitFor([&] { return handler.messageCount() == before + 1; }));
        const TMS::AbstractMessage sent = handler.messages().back();
        EXPECT_STREQ(sent.data("CommandName").toString(), "ConfigNetwork");
        // The comparison goes through std::string so that the text counts and not the address of
        // the characters.
        EXPECT_EQ(std::string(sent.data("Interface").toString()),
                  ORVANE::OrvaneProductInfo::getInstance()->etherPort(row.port));
        EXPECT_EQ(sent.data("isDHCP").toInt32(), 1);
    }
}

TEST_F(NetworkConfirmTest, AnotherModeIsNotShownAndCancelSendsNothing) {
    // Neither a missing mode nor an unknown one has a question to ask; the opening fails and the
    // layer stays empty.
    for (const UIWidgets::ViewOptions& options :
         {UIWidgets::ViewOptions{}, UIWidgets::ViewOptions{{"_ConfirmMode", QStringLiteral("ChangeStatic")}}}) {
        EXPECT_NE(root->openView(QStringLiteral("View_ConfirmNetwork"), options), 0);
        rig::pumpPosted();
        EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
    }
    tmstest::RecordingThread& bex = *probes.at("Bex");
    // Taken before the dialog opens, so a message sent by the opening itself would be noticed as
    // well as one sent by Cancel.
    const size_t before = bex.messageCount();
    auto* d = openIn<ORVANE::View_ConfirmNetwork>("View_ConfirmNetwork",
                                                  {{"_ConfirmMode", QStringLiteral("ChangeDHCP")}, {"_NetwokId", 1u}});
    ASSERT_NE(d, nullptr);
    // A mode outside the known ones is refused with an error, and the dialog stays open for the
    // Cancel that follows.
    EXPECT_EQ(d->setNetworkMode((ORVANE::View_ConfirmNetwork::NETWORK_MODE)2), (kerr_t)0x80000000);
    click(d->cancelButton());
    EXPECT_TRUE(gone("View_ConfirmNetwork"));
    rig::pumpPosted();
    // Anything the dialog sent is in before a message sent now.
    bex.runInThread([] {});
    EXPECT_EQ(bex.messageCount(), before);
}

// ------------------------------------------------------------- port trims

class PortTrimConfirmTest : public ConsoleListsConfirmTest {
protected:
    // Builds a parameter address for one port: trim("OmniOut", 3, "Phase") gives
    // "/Calibration/PortTrim:0/OmniOut:3/Phase:0". Without the last argument it is the port's
    // trim.
    static std::string trim(const char* side, unsigned int port, const char* what = "Trim") {
        return std::string("/Calibration/PortTrim:0/") + side + ":" + std::to_string(port) + "/" + what + ":0";
    }
    // Every port of both sides away from its default.
    void detune() {
        // Sixteen inputs have a trim to change; the eight outputs have a phase besides, which the
        // reset has to put back too.
        for (unsigned int i = 0; i < 16; ++i) writeModel(trim("InputPort", i).c_str(), KVariant(25));
        for (unsigned int i = 0; i < 8; ++i) {
            writeModel(trim("OmniOut", i).c_str(), KVariant(-30));
            writeModel(trim("OmniOut", i, "Phase").c_str(), KVariant(1u));
        }
    }
    // How many ports of a side read the value.
    unsigned int count(const char* side, unsigned int ports, const char* what, const char* value) {
        unsigned int n = 0;
        // The comparison adds one for each port that matches. After a reset of three outputs,
        // count("OmniOut", 8, "Trim", "0") gives 3, because the other five still read -30.
        for (unsigned int i = 0; i < ports; ++i) n += valueText(trim(side, i, what).c_str()) == value;
        return n;
    }
};

TEST_F(PortTrimConfirmTest, ResetsTheSideItNamesToTheDefaults) {
    const struct {
        const char* name;
        UIWidgets::ViewOptions options;
        const char* message;
        bool okCancel;
        // How many ports must read their default afterwards. Since detune moves them all away
        // first, any port counted was reset in this round, and the zeros show that the side not
        // named was left alone.
        unsigned int inputsReset, trimsReset, phasesReset;
        // The warnings expected, in order. Asking for 10 outputs resets the 8 that exist and then
        // raises one failure, while asking for no ports at all is not an error.
        std::vector<std::string> raised;
    } rows[] = {
        {"eight outputs", {{"_PortType", QStringLiteral("Output")}, {"_PortNum", 8u}}, "Rest All Output Port Trim?",
         true, 0, 8, 8, {}},
        {"three outputs", {{"_PortType", QStringLiteral("Output")}, {"_PortNum", 3u}}, "Rest All Output Port Trim?",
         true, 0, 3, 3, {}},
        {"inputs", {{"_PortType", QStringLiteral("Input")}, {"_PortNum", 16u}}, "Rest All Input Port Trim?", true, 16,
         0, 0, {}},
        {"no ports", {{"_PortType", QStringLiteral("Input")}, {"_PortNum", 0u}}, "Rest All Input Port Trim?", true, 0,
         0, 0, {}},
        {"more outputs than there are", {{"_PortType", QStringLiteral("Output")}, {"_PortNum", 10u}},
         "Rest All Output Port Trim?", true, 0, 8, 8, {"WMID_OPERATION_FAILED"}},
        {"no port type", {{"_PortNum", 8u}}, "Message.....", false, 0, 0, 0, {}},
        {"another port type", {{"_PortType", QStringLiteral("Omni")}, {"_PortNum", 8u}}, "Message.....", false, 0, 0,
         0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Repeated in each round, because ports reset by the row before would otherwise be counted
        // again.
        detune();
        (void)warnings.take();
        auto* d = openIn<ORVANE::View_ConfirmResetAllPortTrim>("View_ConfirmResetAllPortTrim", row.options);
        ASSERT_NE(d, nullptr);
        // The layer reports the holder, not the dialog, so it is compared with the holder
        // registered under this name.
        EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerDiagUpper")), holderOf("View_ConfirmResetAllPortTrim"));
        EXPECT_EQ(message(*d), QString::fromUtf8(row.message));
        // Without a usable port type there is no question, so the dialog shows its default text
        // with Close alone.
        EXPECT_EQ(d->okButton()->isVisible(), row.okCancel);
        EXPECT_EQ(d->closeButton()->isVisible(), !row.okCancel);
        // In the two rows without OK this presses Close, which must reset nothing.
        confirm(*d);
        EXPECT_TRUE(closed("LayerDiagUpper"));
        EXPECT_EQ(count("InputPort", 16, "Trim", "0"), row.inputsReset);
        EXPECT_EQ(count("OmniOut", 8, "Trim", "0"), row.trimsReset);
        EXPECT_EQ(count("OmniOut", 8, "Phase", "0"), row.phasesReset);
        EXPECT_EQ(warnings.take(), row.raised);
    }
}

TEST_F(PortTrimConfirmTest, CancelResetsNothing) {
    detune();
    auto* d = openIn<ORVANE::View_ConfirmResetAllPortTrim>(
        "View_ConfirmResetAllPortTrim", {{"_PortType", QStringLiteral("Output")}, {"_PortNum", 8u}});
    ASSERT_NE(d, nullptr);
    click(d->cancelButton());
    EXPECT_TRUE(closed("LayerDiagUpper"));
    // All eight outputs still carry the values that detune gave them, in trim and in phase.
    EXPECT_EQ(count("OmniOut", 8, "Trim", "-30"), 8u);
    EXPECT_EQ(count("OmniOut", 8, "Phase", "1"), 8u);
}

// --------------------------------------------------------------- recorder

class RecorderConfirmTest : public ConsoleListsConfirmTest {
protected:
    void SetUp() override {
        ConsoleListsConfirmTest::SetUp();
        if (HasFatalFailure()) return;
        (void)ORVANE::OrvaneRecPlayFacade::setHost(&withData);
    }
    ORVANE::View_ConfirmRecorder* openRecorder(const UIWidgets::ViewOptions& options) {
        return openIn<ORVANE::View_ConfirmRecorder>("View_ConfirmRecorder", options);
    }
    // Looks at the layer as it is now and does not wait. Pump posted events before relying on it,
    // and use closed() where a dialog is expected to slide out.
    bool shown() { return root->viewOnLayer(QStringLiteral("LayerConfirmation")) != nullptr; }
    // SetUp gives the facade the address of this member, so it has to live as long as the facade
    // may ask its host for data.
    RecorderWithData withData;
};

TEST_F(RecorderConfirmTest, AsksBeforeADeleteWithTheNameShortened) {
    // Must stay too wide for the label, or the checks of the shortened name below would have
    // nothing to prove.
    const QString wide = QStringLiteral("A very long recording file name that cannot fit the label.wav");
    auto* d = openRecorder({{"_Mode", QStringLiteral("confirmDeleteFile")}, {"_FileName", wide}});
    ASSERT_NE(d, nullptr);
    const QStringList lines = message(*d).split(QLatin1Char('\n'));
    // Stops the test here if the message is not in two lines, since both are indexed below.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("Delete?"));
    EXPECT_TRUE(lines[1].endsWith(QStringLiteral(".."))) << lines[1].toStdString();
    // Taking off the two dots has to leave the beginning of the real name, so the cut is at its
    // end and not in the middle.
    EXPECT_TRUE(wide.startsWith(lines[1].chopped(2)));
    // Shorter even with the dots counted, so something was really cut off.
    EXPECT_LT(lines[1].size(), wide.size());
    EXPECT_EQ(d->messageLabel()->geometry(), QRect(56, 69, 320, 68));
    const QImage picture = rig::grabWidget(*d, rig::outputDir(), QStringLiteral("confirm_recorder_delete"));
    EXPECT_EQ(picture.size(), QSize(800, 480));
    (void)warnings.take();
    // The recorder has no storage listed: the host refuses the delete.
    confirm(*d);
    EXPECT_TRUE(closed("LayerConfirmation"));
    // Exactly one warning for two presses: the delete was tried once, and its refusal was
    // reported.
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_OPERATION_FAILED"});

    // A short name stands as it is.
    d = openRecorder({{"_Mode", QStringLiteral("confirmDeleteFile")}, {"_FileName", QStringLiteral("a.wav")}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d), QStringLiteral("Delete?\na.wav"));
    click(d->cancelButton());
    EXPECT_TRUE(closed("LayerConfirmation"));
    // Cancel never asks the host to delete, so there is no refusal to report.
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(RecorderConfirmTest, MissingOrUnknownOptionsAreNotShown) {
    // Each row gets a little further through the options before it fails: no mode, an unknown
    // mode, a delete without a file name, a warning without an edit mode, an unknown edit mode, a
    // recording without its command, and a command that is not a number.
    const UIWidgets::ViewOptions rows[] = {
        {},
        {{"_Mode", QStringLiteral("somethingElse")}},
        {{"_Mode", QStringLiteral("confirmDeleteFile")}},
        {{"_Mode", QStringLiteral("warningEditMakingList")}},
        {{"_Mode", QStringLiteral("warningEditMakingList")}, {"_EditMode", QStringLiteral("copy")}},
        {{"_Mode", QStringLiteral("warningEditMakingList")}, {"_EditMode", QStringLiteral("recording")}},
        {{"_Mode", QStringLiteral("warningEditMakingList")},
         {"_EditMode", QStringLiteral("recording")},
         {"_RecCommand", QStringLiteral("seven")}},
    };
    for (const UIWidgets::ViewOptions& options : rows) {
        EXPECT_NE(root->openView(QStringLiteral("View_ConfirmRecorder"), options), 0);
        rig::pumpPosted();
        // Asks the layer and not the holder, because this dialog is registered to be kept and an
        // instance alone does not mean that it is showing.
        EXPECT_FALSE(shown());
    }
}

TEST_F(RecorderConfirmTest, TheNotReadyWarningWidensItsLabelAndCarriesTheEditOn) {
    auto* d = openRecorder({{"_Mode", QStringLiteral("warningEditMakingList")},
                            {"_EditMode", QStringLiteral("rename")},
                            {"_FileName", QStringLiteral("take 3.wav")}});
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(message(*d),
              QStringLiteral("File System is Not Ready. This Operation can Overwrite Existing Files or Directories."));
    // Ten pixels wider on each side than the usual 56 and 320, so the label stays centred: 46 +
    // 340 + 46 = 432, the width of the panel.
    EXPECT_EQ(d->messageLabel()->geometry(), QRect(46, 69, 340, 68));
    EXPECT_EQ(d->messageLabel()->titleFontId(), 10u);
    const QImage picture = rig::grabWidget(*d, rig::outputDir(), QStringLiteral("confirm_recorder_not_ready"));
    EXPECT_EQ(picture.size(), QSize(800, 480));
    confirm(*d);
    EXPECT_TRUE(closed("LayerConfirmation"));
    // The keyboard is looked for only after posted events have run, as its opening may still be
    // queued when the dialog has closed.
    rig::pumpPosted();
    ASSERT_NE(keyboard->view(), nullptr);
    // The edit mode and file name given to the warning must arrive at the keyboard unchanged, as
    // the keyboard has no other source for them here.
    EXPECT_EQ(keyboard->view()->lastOptions.value("_EditMode").toString(), QStringLiteral("rename"));
    EXPECT_EQ(keyboard->view()->lastOptions.value("_FileName").toString(), QStringLiteral("take 3.wav"));
    // Closes the keyboard, so that the one found after the next question was opened by that
    // question.
    ASSERT_EQ(root->closeView(QStringLiteral("LayerIncoming"), QString()), 0);
    rig::pumpPosted();

    // Making a directory needs no file name, unlike a delete, so the question is asked without
    // one.
    d = openRecorder({{"_Mode", QStringLiteral("warningEditMakingList")}, {"_EditMode", QStringLiteral("makeDir")}});
    ASSERT_NE(d, nullptr);
    confirm(*d);
    EXPECT_TRUE(closed("LayerConfirmation"));
    rig::pumpPosted();
    ASSERT_NE(keyboard->view(), nullptr);
    EXPECT_EQ(keyboard->view()->lastOptions.value("_EditMode").toString(), QStringLiteral("makeDir"));

    // The same instance asks a delete with the base label again.
    auto* again = openRecorder({{"_Mode", QStringLiteral("confirmDeleteFile")}, {"_FileName", QStringLiteral("x")}});
    // The dialog is kept between openings, which makes this the same object and lets the next two
    // checks show that nothing of the wide layout stays behind.
    ASSERT_EQ(again, d);
    EXPECT_EQ(d->messageLabel()->geometry(), QRect(56, 69, 320, 68));
    // Position and font both have to be set back when a delete is asked, because the warning
    // changed them on the label that the two modes share.
    EXPECT_EQ(d->messageLabel()->titleFontId(), 8u);
    click(d->cancelButton());
    EXPECT_TRUE(closed("LayerConfirmation"));
}

TEST_F(RecorderConfirmTest, TheRecorderGoingBusyOrAwayCancelsIt) {
    // The dialog follows this shared list, so the test emits the list's signals itself in place of
    // a running recorder.
    ORVANE::RecorderItemCacheList& list = ORVANE::RecorderItemCacheList::getInstance();
    const UIWidgets::ViewOptions del = {{"_Mode", QStringLiteral("confirmDeleteFile")},
                                        {"_FileName", QStringLiteral("keep.wav")}};
    (void)warnings.take();

    auto* d = openRecorder(del);
    ASSERT_NE(d, nullptr);
    // False must leave the question open. Events are pumped before the look, so that a closing
    // merely posted would show.
    emit list.blinkRecPrepare(false);
    rig::pumpPosted();
    EXPECT_TRUE(shown());
    emit list.blinkRecPrepare(true);
    EXPECT_TRUE(closed("LayerConfirmation"));

    // Each part ends with the dialog closed, so the next one opens it again; as the instance is
    // kept, this also shows that it follows the recorder anew after a reopening.
    d = openRecorder(del);
    ASSERT_NE(d, nullptr);
    withData.data.setState((RecPlay::RECPLAY_HOST_STATE)2);
    withData.data.setMode((RecPlay::RECPLAY_MODE)2);
    (void)withData.data.setTransport((RecPlay::TRANSPORT)0, false);
    // Sent with transport 0, this notification leaves the question standing.
    emit list.notifyRecPlay(2);
    rig::pumpPosted();
    EXPECT_TRUE(shown());
    (void)withData.data.setTransport((RecPlay::TRANSPORT)1, false);
    // The transport has changed to 1, but this notification number does not make the dialog look
    // at it, so the question still stands.
    emit list.notifyRecPlay(5);
    rig::pumpPosted();
    EXPECT_TRUE(shown());
    // The data is the same as a moment ago and only the number differs, yet now the dialog closes:
    // it takes both the right notification and a moving transport.
    emit list.notifyRecPlay(3);
    EXPECT_TRUE(closed("LayerConfirmation"));

    d = openRecorder(del);
    ASSERT_NE(d, nullptr);
    // A disconnect at another connector is no concern of the recorder and is ignored, so the
    // dialog is still open for the next notification.
    EXPECT_EQ(d->eventNotification({{"_NotificationType", QStringLiteral("_USBConnectionStatus")},
                                    {"_USBConnectorName", QStringLiteral("_SaveLoad")},
                                    {"_Status", QStringLiteral("_Disconnect")}}),
              UIWidgets::RES_IGNORED);
    // The same notification for the recorder's own connector is taken, and the question is
    // withdrawn.
    EXPECT_EQ(d->eventNotification({{"_NotificationType", QStringLiteral("_USBConnectionStatus")},
                                    {"_USBConnectorName", QStringLiteral("_RecPlay")},
                                    {"_Status", QStringLiteral("_Disconnect")}}),
              UIWidgets::RES_NONE);
    EXPECT_TRUE(closed("LayerConfirmation"));
    // Nothing was deleted (no refusal raised either), and a closed dialog
    // no longer follows the recorder.
    EXPECT_TRUE(warnings.take().empty());
    // The kept instance still exists after closing, so a connection left in place would still
    // deliver this signal to it.
    emit list.blinkRecPrepare(true);
    rig::pumpPosted();
    EXPECT_FALSE(shown());
}

}  // namespace
