// The recorder end to end: the recorder host and the file list over the
// emulated port and board serving a scratch folder. The test's own thread
// stands in for the recorder thread (reads on the port's news and a 30 ms
// tick); the board and the list live on the main thread's event loop.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <thread>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/tests/recplay_test_support.h"
#include "emulation_fixture.h"
#include "oswrap/oswrap.h"

using namespace emulationtest;
using ORVANE::RecorderItemCacheList;

namespace {

// The recorder thread's part: the host's receive step when the port has
// news, its timer every 30 ms.
class RecorderDriver : public COMM::ICommPortObserver {
public:
    // The thread starts running inside this constructor, so everything run() touches has to exist
    // by then; see the order of the members.
    RecorderDriver() : m_Thread([this] { run(); }) {}
    ~RecorderDriver() override {
        {
            // Set under the lock, so that the thread cannot test the flag, miss the change and
            // then sleep through the wake-up.
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Quit = true;
        }
        m_Wake.notify_all();
        m_Thread.join();
    }
    // Called by the port, so it just leaves a note and returns; the host's work is done on the
    // driver's thread. Several calls before that thread wakes merge into one receive step.
    kerr_t onCommPortReceived(unsigned int) override {
        {
            std::lock_guard<std::mutex> lock(m_Lock);
            m_Received = true;
        }
        m_Wake.notify_all();
        return 0;
    }
    kerr_t onCommPortSent(unsigned int) override { return 0; }
    kerr_t onCommPortTriggered(unsigned int, unsigned int) override { return 0; }
    kerr_t onCommPortError(unsigned int, ErrorCode) override { return 0; }

private:
    // Holds the lock while it looks at the flags and waits, and gives it up around the host calls.
    void run() {
        auto next = std::chrono::steady_clock::now() + std::chrono::milliseconds(30);
        std::unique_lock<std::mutex> lock(m_Lock);
        while (!m_Quit) {
            // Ends on news, on quitting or when the tick is due. The predicate also covers a flag
            // set before the wait began and wake-ups without a cause.
            m_Wake.wait_until(lock, next, [this] { return m_Quit || m_Received; });
            if (m_Quit) break;
            const bool received = m_Received;
            // Cleared before the receive step, not after it: bytes reported while the host is
            // reading set the flag again and get a step of their own.
            m_Received = false;
            // Without this the port's callback would block for as long as the host works.
            lock.unlock();
            if (received) (void)ORVANE::onReceiveRecPlay();
            // Checked after a receive step as well, so a steady stream of bytes cannot hold off
            // the timer.
            if (std::chrono::steady_clock::now() >= next) {
                (void)ORVANE::onTimerRecPlay();
                // Counts from the due time, not from now, so late ticks are made up. If the tick
                // due at 30 ms runs at 100, those for 60 and 90 follow in the next passes without
                // waiting, and the one after is due at 120.
                next += std::chrono::milliseconds(30);
            }
            lock.lock();
        }
    }

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Received = false;
    bool m_Quit = false;
    // Must stay the last member: members are initialized in the order of their declaration, and
    // the thread uses all those above as soon as it starts.
    std::thread m_Thread;
};

class EmulationRecorder : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    recplaytest::OsWrapper m_OsWrapper;
    void SetUp() override {
        useQtDispatcher();
        (void)rig::app();
        ASSERT_TRUE(folder.isValid());
        root = folder.path();
        // The set covers a folder, both song types, a file the listing leaves out (notes.txt) and
        // a name with a doubled extension.
        ASSERT_TRUE(QDir().mkdir(root + "/z"));
        for (const char* name : {"a.wav", "b.mp3", "notes.txt", "take.wav.wav"}) writeText(root + "/" + name, "");
        ORVANE::OrvaneProductInfo& product = *ORVANE::OrvaneProductInfo::getInstance();
        // The product information is one object shared with other cases, so its former values are
        // kept for TearDown.
        previousStorage = product.storagePath();
        previousType = product.applicationType();
        product.test_SetStoragePath(root.toStdString());
        product.test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        // The play case waits at most 10 s for a song with 20 positions, so the transport runs at
        // a short period. TearDown sets it back to 0.
        ORVANE::OrvaneGUIRecPlayComPort::test_SetTransportPeriodMs(20);
        console.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed, {"Setup", "Status"}));
        guiRoot.reset(new ORVANE::OrvaneGUISystem);
        MMSFUNC::MMSAddress connect(&console->collection, mmsfunctest::kStatus, nullptr, "USBStorage/ConnectStatus");
        ASSERT_GE(connect.setValue(KVariant(1u), 0, 1, 0, 0, 0), 0);

        port.reset(new COMM::CommPortMacEmu(5));
        // The host comes first, since the list is registered with it and the driver's thread calls
        // into it as soon as it exists.
        ASSERT_EQ(ORVANE::initializeRecPlay(*port, 150), RecPlay::RECPLAY_OK);
        // The editor's lazily built list stands aside for the registered one.
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->unregistCallback(RecorderItemCacheList::getInstance());
        ASSERT_EQ(RecorderItemCacheList::initialize(), 0);
        list = RecorderItemCacheList::getInstancePtr();
        ASSERT_NE(list->statusManager(), nullptr);
        (void)ORVANE::onDspStateChangeRecPlay(2);
        (void)ORVANE::onLockFsChangeRecPlay(48000);
        oswrap_test_Advance1ms(2001);
        driver.reset(new RecorderDriver());
        // The observer is in place before the port opens, so the first news already reaches the
        // driver.
        ASSERT_EQ(port->setObserver(*driver), 0);
        ASSERT_EQ(port->open(5, 115200), 0);
    }
    // Also runs when an ASSERT in SetUp has failed, hence the test for a port that was never made.
    void TearDown() override {
        // The recorder thread ends before the host it drives is released,
        // as in the program.
        if (port) (void)port->close();
        // Goes after the port is closed, because the port holds a reference to it as its observer.
        driver.reset();
        (void)ORVANE::finalizeRecPlay();
        port.reset();
        (void)RecorderItemCacheList::finalize();
        (void)ORVANE::OrvaneRecPlayFacade().getHost()->registCallback(RecorderItemCacheList::getInstance());
        // Released in the reverse order of SetUp, the GUI system before the console.
        guiRoot.reset();
        console.reset();
        ORVANE::OrvaneGUIRecPlayComPort::test_SetTransportPeriodMs(0);
        ORVANE::OrvaneProductInfo& product = *ORVANE::OrvaneProductInfo::getInstance();
        product.test_SetStoragePath(previousStorage);
        product.test_SetApplicationType(previousType);
    }

    RecPlay::IRecPlayData* data() { return ORVANE::OrvaneRecPlayFacade().getData(); }
    // Keeps the list's own order, so a comparison with it checks the sorting too.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& item : *list) out.push_back(item.fileInfo.name);
        return out;
    }
    // Gives null for a name that is not listed. The pointer leads into the list itself, so look
    // the row up again after pumping events: a refresh may have replaced it.
    const ORVANE::RecorderItemCache* row(const std::string& name) const {
        const int i = list->getFileIndex(QString::fromStdString(name));
        return i < 0 ? nullptr : &(*list)[(size_t)i];
    }
    bool idle() const { return list->getWaitingReply() == RecorderItemCacheList::WAIT_REPLY_NONE; }
    // The host takes one request at a time and refreshes the listing behind
    // an edit: a request is retried until the link is free for it.
    static bool accepted(const std::function<kerr_t()>& call) {
        // The call may run many times within the 10 s and must return 0 just when its request was
        // taken, or it would be sent twice.
        return rig::pumpUntil([&] { return call() == 0; }, 10000);
    }
    void waitListed(const std::vector<std::string>& expected) {
        // Both conditions must hold in the same pass: the names alone could match while a reply is
        // still outstanding.
        ASSERT_TRUE(rig::pumpUntil([&] { return idle() && names() == expected; }, 10000))
            << "listed: " << ::testing::PrintToString(names());
    }

    QTemporaryDir folder;
    QString root;
    std::string previousStorage;
    ORVANE::ApplicationType previousType = ORVANE::APPLICATION_NONE;
    std::unique_ptr<mmsfunctest::Console> console;
    std::unique_ptr<ORVANE::OrvaneGUISystem> guiRoot;
    std::unique_ptr<COMM::CommPortMacEmu> port;
    std::unique_ptr<RecorderDriver> driver;
    // Borrowed from the list's own singleton, which TearDown finalizes; not to be deleted here.
    RecorderItemCacheList* list = nullptr;
};

TEST_F(EmulationRecorder, TheHostStartsListsEditsAndPlaysTheFolder) {
    // Host and list are waited for together, as they get there through separate threads. The data
    // pointer is tested for null on each pass.
    ASSERT_TRUE(rig::pumpUntil(
        [this] {
            RecPlay::IRecPlayData* d = data();
            return d && d->getState() == RecPlay::RECPLAY_HOST_STATE_NORMAL &&
                   d->getMode() == RecPlay::RECPLAY_MODE_USB_STORAGE &&
                   d->getUsbStorageConnectState() == RecPlay::STORAGE_CONNECT_CODE2 &&
                   list->getConnectDeviceKind() == RecorderItemCacheList::CONNECT_DEVICE_USB_STORAGE;
        },
        10000));
    unsigned first = 0, second = 0;
    ASSERT_EQ(data()->getFirmwareVersion(first, second), 0u);
    // The bytes 56 01 06 00 from the board's answer to request 0x40; 0x56 is the letter V in
    // ASCII.
    EXPECT_EQ(second, 0x56010600u);
    EXPECT_EQ(ORVANE::OrvaneProductInfo::getInstance()->version(ORVANE::VERSION_RECPLAY), 0x56010600u)
        << "the board's \"V1.06a\"";

    // The folder comes before the files and notes.txt is missing. A failed ASSERT inside this
    // helper does not end the case, so the row is checked for null before it is used.
    waitListed({"z", "a.wav", "b.mp3", "take.wav.wav"});
    ASSERT_NE(row("b.mp3"), nullptr);
    const RecPlay::FileInfo& mp3 = row("b.mp3")->fileInfo;
    EXPECT_EQ(mp3.kind, RecPlay::RECPLAY_FILE_MP3);
    EXPECT_EQ(mp3.bitRate, 320000u);
    EXPECT_EQ(mp3.artist, "velmor");
    EXPECT_EQ(mp3.playTime, 20u);
    // Both extensions go; cutting just the last one would leave "take.wav".
    EXPECT_EQ(row("take.wav.wav")->fileInfo.title, "take");
    EXPECT_EQ(row("z")->fileInfo.kind, RecPlay::RECPLAY_FILE_DIR);

    // Acceptance means no more than that the request went out. The disk is looked at after the
    // list is idle again and shows the new row; the rename and the deletion below follow the same
    // pattern.
    ASSERT_TRUE(accepted([this] { return list->makeDir("new"); }));
    ASSERT_TRUE(rig::pumpUntil([this] { return idle() && row("new") != nullptr; }, 10000));
    EXPECT_TRUE(QFileInfo(root + "/new").isDir());
    EXPECT_EQ(list->getSelectedFile().fileInfo.name, "new");

    ASSERT_TRUE(accepted([this] { return list->changeFileName("a.wav", "c.wav"); }));
    ASSERT_TRUE(rig::pumpUntil([this] { return idle() && row("c.wav") != nullptr; }, 10000));
    EXPECT_TRUE(QFile::exists(root + "/c.wav"));
    EXPECT_FALSE(QFile::exists(root + "/a.wav"));
    ASSERT_TRUE(accepted([this] { return list->deleteFile("c.wav"); }));
    ASSERT_TRUE(rig::pumpUntil([this] { return idle() && row("c.wav") == nullptr; }, 10000));
    EXPECT_FALSE(QFile::exists(root + "/c.wav"));

    // The board's position notifications, as it sends them.
    std::vector<unsigned> positions;
    bool stopNotified = false;
    // Connected without a receiver object, the lambda runs directly in the emitting thread.
    QMetaObject::Connection spy = QObject::connect(
        ORVANE::OrvaneGUIRecPlayComPort::getInstance(), &ORVANE::OrvaneAbstractGUIComPort::guiSend,
        [&](QVector<uint8_t> frame) {
            unsigned char packet[4096];
            uint32_t n = 0;
            // The length is tested before the kind byte is read, so a short packet is dropped
            // without looking at stale bytes.
            if (rpp_DecodeSlip(packet, sizeof packet, &n, frame.constData(), (uint32_t)frame.size()) != RPP_OK ||
                n < RPP_HEADER_SIZE || packet[3] != RPP_KIND_NOTIFY)
                return;
            // The position is two bytes behind the header, high byte first: 0x00, 0x14 is 20.
            if (packet[4] == 0xB1 && n >= RPP_HEADER_SIZE + 2) positions.push_back(packet[8] << 8 | packet[9]);
            if (packet[4] == 0xB0) stopNotified = true;
        });
    ASSERT_TRUE(accepted([this] {
        const kerr_t r = list->execTransportCommand(RecorderItemCacheList::TC_PLAY, "b.mp3");
        // A return of 0 alone is not taken as a start: unless a reply is awaited or the transport
        // has left the stop state, it is turned into an error so that accepted() tries again.
        return r == 0 && (list->getWaitingReply() != RecorderItemCacheList::WAIT_REPLY_NONE ||
                          data()->getTransport() != RecPlay::TRANSPORT_STOP)
                   ? 0
                   : (kerr_t)0x80000000;
    }));
    // The board's notification can be seen here before the host has worked through it, so the
    // host's own state is waited for as well.
    ASSERT_TRUE(rig::pumpUntil(
        [&] { return stopNotified && data()->getTransport() == RecPlay::TRANSPORT_STOP; }, 10000));
    QObject::disconnect(spy);
    std::vector<unsigned> expected;
    for (unsigned p = 1; p <= 20; ++p) expected.push_back(p);
    // Exact equality means the positions start at 1, reach the song's 20 and come once each, in
    // order.
    EXPECT_EQ(positions, expected);
    unsigned position = 0, maximum = 0;
    ASSERT_EQ(data()->getSongPosition(position, maximum), 0u);
    EXPECT_EQ(position, 20u) << "the host keeps the last position";
}

}  // namespace
