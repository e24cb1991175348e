// The DAW remote key: the commands it sends to "MIDI", the LEDs that follow
// the DAW's feedback, the DAW bank items and the key that enters and leaves
// the DAW remote screen.
#include <memory>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneGUI/Main/View_DAWRemote.h"
#include "OrvaneUDKey/OrvaneUDKeyDAWRemote.h"
#include "udkey_fixture.h"

namespace {

using ORVANE::OrvaneUDKeyDAWRemote;
using udkeytest::kUdKeyTestFail;
using udkeytest::OrvaneUDKey;
using udkeytest::OrvaneUDKeyFactory;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;

const char kUdDawTestBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
const char kUdDawTestMode[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/KeyMode1_2:0";

// Puts a recording thread in the place of "MIDI", so that what the keys send can be read back as
// text.
class UdDawKeyTest : public udkeytest::UdKeyTest {
protected:
    std::vector<const char*> probeNames() const override { return {"MIDI"}; }
    void SetUp() override {
        UdKeyTest::SetUp();
        // An ASSERT that fails in the base only leaves the base's SetUp, so it is asked for here
        // before the probes are used.
        if (HasFatalFailure()) return;
        midi = probes.at("MIDI").get();
        // Waits up to ten seconds for the recorder to run, so that a test does not send to a
        // thread that is still starting.
        ASSERT_TRUE(tmstest::waitFor([this] { return midi->getStatus() == TMS::RUN; }, 10000));
    }
    // Parameter2 is not an argument of the factory; the executor reads it from the key's settings,
    // so it has to be written before create().
    std::unique_ptr<OrvaneUDKey> normalKey(unsigned key, const char* parameter1, const char* parameter2) {
        writeText(udKeyNode(key) + "/Parameter2:0", parameter2);
        return std::unique_ptr<OrvaneUDKey>(OrvaneUDKeyFactory::create(
            root->modelDataCollection(), udKeyId(11, key), KVariant("DAW REMOTE", 32), KVariant(parameter1, 32)));
    }
    // The number serves twice, as the panel key number and as the item number.
    std::unique_ptr<OrvaneUDKey> item(unsigned j) {
        return std::unique_ptr<OrvaneUDKey>(
            OrvaneUDKeyFactory::createDAWItem(root->modelDataCollection(), udKeyId(11, j), j));
    }
    // The DAW events taken since the last call, as "Operation:State".
    std::vector<std::string> takeEvents() {
        std::vector<std::string> out;
        const std::vector<TMS::AbstractMessage> all = midi->messages();
        for (size_t i = m_Seen; i < all.size(); ++i) {
            const char* command = all[i].data("CommandName").toString();
            const char* operation = all[i].data("Operation").toString();
            if (command == nullptr || std::string(command) != "DAW_EVENT") continue;
            out.push_back(std::string(operation ? operation : "?") + ":" +
                          std::to_string(all[i].data("State").toUInt32()));
        }
        m_Seen = all.size();
        return out;
    }
    // Waits for n new messages of whatever command, five seconds at most. The result of the wait
    // is dropped: after a timeout the comparison in the test fails and shows what did arrive.
    std::vector<std::string> events(size_t n) {
        (void)tmstest::waitFor([&] { return midi->messageCount() >= m_Seen + n; }, 5000);
        return takeEvents();
    }

    // Owned by the probes map of the base; this is only a shortcut to it.
    tmstest::RecordingThread* midi = nullptr;

private:
    size_t m_Seen = 0;
};

TEST_F(UdDawKeyTest, ATransportKeySendsItsCommandAndFollowsTheFeedback) {
    std::unique_ptr<OrvaneUDKey> ff = normalKey(1, "TRANSPORT", "Fast Forward");
    ASSERT_NE(ff, nullptr);
    ASSERT_NE(dynamic_cast<OrvaneUDKeyDAWRemote*>(ff.get()), nullptr);
    EXPECT_EQ(ff->subId(), 0u);
    EXPECT_EQ(ff->press(), 0);
    EXPECT_EQ(ff->release(), 0);
    // The press sends state 1 and the release state 0, under the short name of the command and not
    // the text in Parameter2.
    EXPECT_EQ(events(2), (std::vector<std::string>{"FF:1", "FF:0"}));
    // The LED follows what the DAW reports: it is this write that lights the key, not the press
    // above.
    write("/ConsoleStatus/DAWRemote:0/Transport:0/FF:0", KVariant(1u));
    EXPECT_EQ(number(udKeyLed(1)), 1u);
    write("/ConsoleStatus/DAWRemote:0/Transport:0/FF:0", KVariant(0u));
    EXPECT_EQ(number(udKeyLed(1)), 0u);
    // Not while the DAW remote bank is selected: its LEDs are the items'.
    write(kUdDawTestBank, KVariant(6u));
    write("/ConsoleStatus/DAWRemote:0/Transport:0/FF:0", KVariant(1u));
    EXPECT_EQ(number(udKeyLed(1)), 0u);

    // A command the table does not name sends nothing.
    write(kUdDawTestBank, KVariant(0u));
    // 3 is neither the on nor the off state used here, so any write to the LED by the key would
    // show.
    write(udKeyLed(2).c_str(), KVariant(3u));
    std::unique_ptr<OrvaneUDKey> pause = normalKey(2, "TRANSPORT", "Pause");
    // The factory does not look at Parameter2, so an unknown command still gives an executor; it
    // is press() and release() that fail.
    ASSERT_NE(pause, nullptr);
    EXPECT_EQ(pause->press(), kUdKeyTestFail);
    EXPECT_EQ(pause->release(), kUdKeyTestFail);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{});
    EXPECT_EQ(number(udKeyLed(2)), 3u) << "its LED unchanged";
}

TEST_F(UdDawKeyTest, DawBankItemsSendTheirCommandsAndLightTheirRoutedKeys) {
    write(kUdDawTestBank, KVariant(6u));
    // All eleven items live at once, as the feedback written further down must light only the key
    // its item is routed to.
    std::unique_ptr<OrvaneUDKey> items[11];
    for (unsigned j = 0; j < 11; ++j) {
        items[j] = item(j);
        ASSERT_NE(items[j], nullptr) << j;
    }
    for (unsigned j : {9u, 10u}) {
        EXPECT_EQ(items[j]->press(), 0);
        EXPECT_EQ(items[j]->release(), 0);
    }
    // Item 9 sends LOOP and item 10 REC, each as a press and release pair. Reading them here also
    // empties the list for the check at the end.
    EXPECT_EQ(events(4), (std::vector<std::string>{"LOOP:1", "LOOP:0", "REC:1", "REC:0"}));

    // Item 8 toggles the key mode on release.
    EXPECT_EQ(items[8]->press(), kUdKeyTestFail);
    EXPECT_EQ(number(kUdDawTestMode), 0u);
    // Only the release changes the mode, from 0 to 1; the press before it fails and leaves the 0.
    EXPECT_EQ(items[8]->release(), 0);
    settle();
    EXPECT_EQ(number(kUdDawTestMode), 1u);
    // At mode 1 the channel items light keys A and B, the bank items do not.
    write("/ConsoleStatus/DAWRemote:0/Switch:0/ChannelDown:0", KVariant(1u));
    EXPECT_EQ(number(udKeyLed(0)), 1u);
    // Has to come before ChannelUp, which lights the same key: once key B is on, a wrong reaction
    // to BankUp could no longer be seen.
    write("/ConsoleStatus/DAWRemote:0/Switch:0/BankUp:0", KVariant(1u));
    EXPECT_EQ(number(udKeyLed(1)), 0u);
    write("/ConsoleStatus/DAWRemote:0/Switch:0/ChannelUp:0", KVariant(1u));
    EXPECT_EQ(number(udKeyLed(1)), 1u);
    // A second release turns mode 1 back into 0, so the item toggles and does not just set.
    EXPECT_EQ(items[8]->release(), 0);
    settle();
    EXPECT_EQ(number(kUdDawTestMode), 0u);
    EXPECT_EQ(takeEvents(), std::vector<std::string>{}) << "the key mode sends nothing";
}

TEST_F(UdDawKeyTest, DawItemsBuiltOverAKeysSettingsStayInTheirRole) {
    // Key 0's Parameter2 names a transport command: the item built on number
    // 0 still observes its own feedback, and never lights key A as that
    // command's key.
    writeText(udKeyNode(0) + "/Parameter2:0", "Play");
    // Bank 0 is the condition under which a normal transport key would light, and the Play
    // feedback is already on before the item is built. An item that took Parameter2 for its own
    // would therefore light key A at once.
    write(kUdDawTestBank, KVariant(0u));
    write("/ConsoleStatus/DAWRemote:0/Transport:0/Play:0", KVariant(1u));
    std::unique_ptr<OrvaneUDKey> bankLeft = item(0);
    ASSERT_NE(bankLeft, nullptr);
    EXPECT_EQ(number(udKeyLed(0)), 0u);
    EXPECT_EQ(bankLeft->press(), 0);
    // Item 0 sends its own command, not PLAY; with no release there is only the state 1.
    EXPECT_EQ(events(1), std::vector<std::string>{"BANK_LEFT:1"});
}

class UdDawScreenTest : public UdDawKeyTest {
protected:
    bool withStoreReady() const override { return true; }
};

// The same key has two effects, chosen at the release: with no DAW remote screen shown it enters
// fader bank 6, with the screen shown it closes it.
TEST_F(UdDawScreenTest, TheDawRemoteKeyEntersTheDawBankOrClosesItsScreen) {
    std::unique_ptr<OrvaneUDKey> key = normalKey(3, "DAW REMOTE", "");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->subId(), 1u);
    ORVANE::OrvaneChStripCollection* strips = root->getChStripCollection();
    ASSERT_NE(strips, nullptr);
    // The press returns a failure although it does its work, lighting the LED; the action waits
    // for the release.
    EXPECT_EQ(key->press(), kUdKeyTestFail);
    EXPECT_EQ(number(udKeyLed(3)), 1u) << "lit while down";
    EXPECT_EQ(key->release(), 0);
    settle();
    EXPECT_EQ((unsigned)strips->getFaderBankMode(), 6u);
    EXPECT_EQ(number(udKeyLed(3)), 0u);

    // With the DAW remote screen shown, the release closes it.
    std::unique_ptr<UIWidgets::ViewHolder> screen(
        new ORVANE::View_DAWRemote::ViewHolder_DAWRemote(nullptr, "LayerMain", "View_DAWRemote", true));
    // Added by reference while the test keeps ownership, so the view has to be closed before the
    // holder goes out of scope.
    ASSERT_EQ(root->addViewHolder(*screen), 0);
    console->window().show();
    ASSERT_GE(root->openView(QStringLiteral("View_DAWRemote"), UIWidgets::ViewOptions()), 0);
    // Opening is partly posted work, so the queue is run before the active view is asked for.
    rig::pumpPosted();
    settle();
    QString active;
    ASSERT_TRUE(root->findActiveView(active));
    ASSERT_EQ(active, QStringLiteral("View_DAWRemote"));
    (void)takeRequests();
    (void)key->press();
    EXPECT_EQ(key->release(), 0);
    // The requests were emptied just before the press, so this one comes from the key and not from
    // opening the screen.
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("close:LayerMain/View_DAWRemote")));
    EXPECT_EQ(takeEvents(), std::vector<std::string>{});
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    // Lets the closing finish while the holder still exists.
    rig::pumpPosted();
}

// Keeps the base's probe names, so unlike in UdDawKeyTest there is no "MIDI" thread to receive the
// command.
class UdDawNoMidiTest : public udkeytest::UdKeyTest {};

TEST_F(UdDawNoMidiTest, WithoutMidiTheSendFailsAndIsLogged) {
    writeText(udKeyNode(1) + "/Parameter2:0", "Play");
    std::unique_ptr<OrvaneUDKey> play(OrvaneUDKeyFactory::create(root->modelDataCollection(), udKeyId(11, 1),
                                                                 KVariant("DAW REMOTE", 32), KVariant("TRANSPORT", 32)));
    ASSERT_NE(play, nullptr);
    write(udKeyLed(1).c_str(), KVariant(2u));
    // Cleared after the key is built, so that only the press can add to the count.
    log.clear();
    EXPECT_LT(play->press(), 0);
    // Exactly one line, naming the command that was lost. The LED keeps the 2 written above, so a
    // failed send does not touch it.
    EXPECT_EQ(log.count("sendMessage Fail DAW_EVENT PLAY"), 1);
    EXPECT_EQ(number(udKeyLed(1)), 2u);
}

}  // namespace
