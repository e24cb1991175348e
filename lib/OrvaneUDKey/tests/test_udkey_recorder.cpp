// The recorder key where the recorder host has no data (the editor): it
// finds its function, sends no command and stays dark. Then over the
// console's recorder file list on a scripted board, USB storage attached and
// ready: winding while held, the LEDs by transport and the failures.
#include <QElapsedTimer>

#include <algorithm>
#include <memory>

#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RigApp.h"
#include "OrvaneGUI/tests/recorder_list_fixture.h"
#include "OrvaneGUI/tests/warning_recorder.h"
#include "OrvaneUDKey/OrvaneUDKeyRecorder.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "udkey_fixture.h"

namespace {

using ORVANE::RecorderItemCacheList;
using recplaytest::Bytes;
using udkeytest::OrvaneUDKey;
using udkeytest::OrvaneUDKeyFactory;
using udkeytest::udKeyId;
using udkeytest::udKeyLed;
using udkeytest::udKeyNode;
typedef udkeytest::UdKeyTest UdRecorderTest;

TEST_F(UdRecorderTest, WithoutRecorderDataTheKeyDoesNothingAndStaysDark) {
    guitest::WarningRecorder warnings;
    ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
    // The command is found by an exact match: "FF" gives 2 but "ff" gives -1, and "Pause" alone is
    // not a function although "Play/Pause" is. An unknown text still builds an executor, with -1
    // as its command.
    const struct Case {
        const char* parameter2;
        int command;
    } cases[] = {{"Play/Pause", 0}, {"Stop", 1}, {"FF", 2},        {"Next", 3},        {"Rew", 4},
                 {"Previous", 5},   {"Rec", 6},  {"Auto Rec", 7},  {"Rec & Start", 8}, {"Pause", -1},
                 {"ff", -1},        {"", -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.parameter2);
        writeText(udKeyNode(3) + "/Parameter2:0", c.parameter2);
        std::unique_ptr<OrvaneUDKey> key(OrvaneUDKeyFactory::create(root->modelDataCollection(), udKeyId(11, 3),
                                                                    KVariant("RECORDER", 32), KVariant("TRANSPORT", 32)));
        auto* recorder = dynamic_cast<ORVANE::OrvaneUDKeyRecorder*>(key.get());
        ASSERT_NE(recorder, nullptr);
        EXPECT_EQ(recorder->command(), c.command);
        EXPECT_EQ(number(udKeyLed(3)), 0u);
        // The press reports success even though it sends nothing. It does not mark the key as held
        // either, so the release has nothing to undo.
        EXPECT_EQ(key->press(), 0);
        EXPECT_FALSE(recorder->held()) << "no device connected";
        EXPECT_FALSE(recorder->isRepeating());
        EXPECT_EQ(number(udKeyLed(3)), 0u);
        EXPECT_EQ(key->release(), 0);
        EXPECT_EQ(number(udKeyLed(3)), 0u);
        // Only the direct LED update reports the missing data. Press and release above return 0 in
        // the same state.
        EXPECT_EQ(key->updateLED(), udkeytest::kUdKeyTestFail) << "no recorder data";
    }
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
    (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
}

// The process-wide recorder list built as the firmware builds it, over the
// recorder host on a scripted board; the test plays the board. The list's
// queued transport commands are noted as they are queued.
class UdRecorderReadyTest : public udkeytest::UdKeyTest {
protected:
    typedef RecorderItemCacheList RecList;
    void SetUp() override {
        UdKeyTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        writeFromDeviceControl("Status", "USBStorage/ConnectStatus", KVariant(1u));
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->unregistCallback(RecList::getInstance());
        // The current list was taken off the host just above, before the host starts on the
        // scripted port. TearDown() registers the list instance again after the host is finalized.
        ASSERT_EQ(ORVANE::initializeRecPlay(port, 150), RecPlay::RECPLAY_OK);
        (void)ORVANE::onDspStateChangeRecPlay(2);
        (void)ORVANE::onLockFsChangeRecPlay(48000);
        // The test clock is moved just past 2 s before the timer handler runs, so no real time is
        // spent waiting.
        oswrap_test_Advance1ms(2001);
        (void)ORVANE::onTimerRecPlay();
        ORVANE::OrvaneProductInfo* product = ORVANE::OrvaneProductInfo::getInstance();
        const ORVANE::ApplicationType before = product->applicationType();
        // The firmware type is set only while the list is initialized, then the former type is
        // restored, so the keys run under the usual one.
        product->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        ASSERT_EQ(RecList::initialize(), 0);
        product->test_SetApplicationType(before);
        list = RecList::getInstancePtr();
        // Connected without a context object, the lambda runs directly when the signal is emitted.
        // That is why queued can be checked right after press(), before any event is pumped.
        QObject::connect(list, &RecList::reqTransportCommand, [this](int command, QString, int) {
            queued.push_back(command);
        });
    }
    void TearDown() override {
        // The key goes first, while the list, the host and the store it works with still exist.
        // Posted events are then delivered before the list is finalized.
        key.reset();
        rig::pumpPosted();
        (void)RecList::finalize();
        (void)ORVANE::finalizeRecPlay();
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->registCallback(RecList::getInstance());
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        UdKeyTest::TearDown();
    }

    RecPlay::RecPlayData& data() { return *ORVANE::OrvaneRecPlayFacade().getHost()->getRecPlayData(); }
    // Queues one frame and lets the host receive it at once, so its effect is in place when the
    // call returns.
    void board(const Bytes& frame) {
        port.queue(frame);
        (void)ORVANE::onReceiveRecPlay();
    }
    // Acknowledges and answers every request sent since the last look; their
    // ids in order.
    std::vector<int> answerAll() {
        std::vector<int> ids;
        // Works on the requests waiting now. Those the host sends because of these answers are
        // left for the next call, so attach() calls it in a loop.
        for (const Bytes& f : port.take()) {
            // Byte 5 of a frame carries the request id, and the acknowledgement and the reply
            // repeat it.
            ids.push_back(f[5]);
            board(recplaytest::ackFrame(f[5]));
            // The listing request gets one reply for each file in listed, all of them before the
            // reply that ends it.
            if (f[5] == 0x10) {
                for (const recorderlist::Entry& e : listed) board(recorderlist::listingReply(e));
            }
            board(recplaytest::replyFrame(f[5], {0}));
        }
        return ids;
    }
    void attach(const std::vector<recorderlist::Entry>& entries) {
        // Set before the notifications, because the host's listing request is answered from this
        // member.
        listed = entries;
        board(recplaytest::notifyFrame(0xD1, {0x01}));
        board(recplaytest::notifyFrame(0x81, {0x01}));
        // Each round runs the timer and answers what the host asks, until a round brings no
        // request. The limit of 32 keeps a host that never stops asking from hanging the test.
        for (int i = 0; i < 32; ++i) {
            (void)ORVANE::onTimerRecPlay();
            if (answerAll().empty()) break;
        }
        ASSERT_EQ(list->getConnectDeviceKind(), RecList::CONNECT_DEVICE_USB_STORAGE);
    }
    ORVANE::OrvaneUDKeyRecorder* makeKey(const char* parameter2) {
        writeText(udKeyNode(2) + "/Parameter2:0", parameter2);
        // The old key has to be gone before the new one is built. With a single reset(), the new
        // key would light its LED first and the old one would then darken it.
        key.reset();  // its LED goes dark as it goes
        key.reset(OrvaneUDKeyFactory::create(root->modelDataCollection(), udKeyId(11, 2), KVariant("RECORDER", 32),
                                             KVariant("TRANSPORT", 32)));
        // The pointer belongs to the member key and is valid only until the next makeKey(). It is
        // null when the factory built nothing or another type.
        return dynamic_cast<ORVANE::OrvaneUDKeyRecorder*>(key.get());
    }
    uint32_t led() { return number(udKeyLed(2)); }

    recplaytest::ScriptedPort port;
    std::vector<recorderlist::Entry> listed;
    RecList* list = nullptr;
    std::unique_ptr<OrvaneUDKey> key;
    std::vector<int> queued;
    guitest::WarningRecorder warnings;
};

TEST_F(UdRecorderReadyTest, FFHeldPausesPlaybackWindsEveryQuarterSecondAndResumes) {
    attach({recorderlist::wav("song.wav", 100)});
    (void)data().setMaxSongPosition(100);
    (void)data().setSongPosition(10);
    // While playing, the press queues a pause and the release queues the command that resumes.
    // While recording, neither queues anything, though the key still repeats and lights its LED.
    const struct Case {
        RecPlay::TRANSPORT atPress;
        std::vector<int> queuedAtPress, queuedAtRelease;
    } cases[] = {{RecPlay::TRANSPORT_PLAY, {RecList::TC_PAUSE}, {RecList::TC_PLAY_OR_PAUSE}},
                 {RecPlay::TRANSPORT_REC, {}, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.atPress);
        (void)data().setTransport(c.atPress, false);
        ORVANE::OrvaneUDKeyRecorder* ff = makeKey("FF");
        ASSERT_NE(ff, nullptr);
        queued.clear();
        QElapsedTimer clock;
        // Started before the press, so the times measured are never shorter than the time since
        // the press.
        clock.start();
        EXPECT_EQ(key->press(), 0);
        EXPECT_EQ(queued, c.queuedAtPress) << "at once";
        EXPECT_TRUE(ff->isRepeating());
        EXPECT_EQ(led(), 1u);
        // The recording case ends here, after checking that the release stops the repeating. The
        // winding below is checked for playback only.
        if (c.atPress != RecPlay::TRANSPORT_PLAY) {
            EXPECT_EQ(key->release(), 0);
            rig::pumpPosted();
            EXPECT_EQ(queued, c.queuedAtRelease);
            EXPECT_FALSE(ff->isRepeating());
            continue;
        }
        // The pause is sent and reported; the winding runs while paused.
        rig::pumpPosted();
        EXPECT_EQ(answerAll().size(), 1u) << "the pause";
        (void)data().setTransport(RecPlay::TRANSPORT_PAUSE, false);
        std::vector<qint64> winds;
        EXPECT_TRUE(rig::pumpUntil(
            [&] {
                // Each look answers every waiting request, but only those with id 0x33 are counted
                // as winding steps.
                for (int id : answerAll())
                    if (id == 0x33) winds.push_back(clock.elapsed());
                return winds.size() >= 4;
            },
            5000));
        ASSERT_EQ(winds.size(), 4u);
        // 250, 500, 750 and 1000 ms from the press.
        for (size_t i = 0; i < winds.size(); ++i) EXPECT_GE(winds[i], (qint64)(250 * (i + 1)) - 5) << i;
        queued.clear();
        EXPECT_EQ(key->release(), 0);
        EXPECT_EQ(queued, c.queuedAtRelease) << "the transport reads paused";
        EXPECT_FALSE(ff->isRepeating());
        EXPECT_EQ(led(), 0u);
        // Delivers and answers what the release queued, so the next case does not find old
        // requests in the port.
        rig::pumpPosted();
        (void)answerAll();
    }
    EXPECT_EQ(warnings.take(), std::vector<std::string>{});
}

TEST_F(UdRecorderReadyTest, LedsByTransportAndKeysThatFailOrDoNothing) {
    // Play/Pause shows the transport, 1 for play and record, 2 for pause and 0 for stop, and
    // pressing it does not change that. Stop is dark until it is held. "Pause" is no known
    // function and stays dark even while playing.
    const struct Case {
        const char* parameter2;
        // The number of files on the storage. 150 is also the number given to initializeRecPlay()
        // in SetUp(), and with that many both recording keys fail.
        unsigned songs;
        RecPlay::TRANSPORT transport;
        uint32_t ledIdle, ledHeld;  // before the press, while held
        std::vector<std::string> warnings;
    } cases[] = {
        {"Play/Pause", 1, RecPlay::TRANSPORT_PLAY, 1, 1, {}},
        {"Play/Pause", 1, RecPlay::TRANSPORT_REC, 1, 1, {}},
        {"Play/Pause", 1, RecPlay::TRANSPORT_PAUSE, 2, 2, {}},
        {"Play/Pause", 1, RecPlay::TRANSPORT_STOP, 0, 0, {}},
        {"Stop", 1, RecPlay::TRANSPORT_STOP, 0, 9, {}},
        {"Pause", 1, RecPlay::TRANSPORT_PLAY, 0, 0, {}},
        {"Auto Rec", 150, RecPlay::TRANSPORT_STOP, 0, 0, {"WMID_RECORDER_AUTOREC_FAILED"}},
        {"Rec", 150, RecPlay::TRANSPORT_STOP, 0, 0, {"WMID_OPERATION_FAILED"}},
    };
    unsigned attached = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.parameter2) + " " + std::to_string(c.transport));
        // The storage is attached again only when the number of files changes. With the rows
        // grouped by that number it happens twice, for 1 and for 150 files.
        if (attached != c.songs) {
            std::vector<recorderlist::Entry> songs;
            for (unsigned i = 0; i < c.songs; ++i) songs.push_back(recorderlist::wav("s" + std::to_string(i) + ".wav"));
            attach(songs);
            attached = c.songs;
        }
        // Each case needs an idle recorder, so a recording started by an earlier row would stop
        // the test here.
        ASSERT_EQ(list->getRecState(), RecList::REC_STATE_IDLE);
        (void)data().setTransport(c.transport, false);
        // Built after the transport is set, because the LED is read right after the build and must
        // already show that transport.
        ORVANE::OrvaneUDKeyRecorder* k = makeKey(c.parameter2);
        ASSERT_NE(k, nullptr);
        EXPECT_EQ(led(), c.ledIdle);
        (void)port.take();
        // The port and the list of queued commands are emptied just before the press, so the
        // checks below see only what this stroke caused.
        queued.clear();
        // The press returns 0 for the failing recording keys too. Their failure shows only as a
        // warning.
        EXPECT_EQ(key->press(), 0);
        EXPECT_EQ(led(), c.ledHeld);
        EXPECT_EQ(key->release(), 0);
        rig::pumpPosted();
        EXPECT_EQ(warnings.take(), c.warnings);
        // None of these rows goes through the list's queued transport command. What a working key
        // sends is found in the port instead.
        EXPECT_TRUE(queued.empty());
        // An unknown function and a failed recording must leave the board without any request. The
        // other rows may send some, which are answered so that none stays open for the next case.
        if (std::string(c.parameter2) == "Pause" || !c.warnings.empty()) {
            EXPECT_TRUE(port.take().empty()) << "nothing sent";
        } else {
            (void)answerAll();
        }
    }
}

}  // namespace
