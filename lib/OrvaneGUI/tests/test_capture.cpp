// Screen captures to the storage device: the storage state, the file name
// and its picture, the warnings, the flush that follows; the capture
// sequence's names and its refusal without a focus window.
#include <QDir>
#include <QImage>
#include <QTemporaryDir>

#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"
#include "warning_recorder.h"
#include "panel_keys_fixture.h"

using namespace panelkeys;
using Strings = std::vector<std::string>;

namespace {

const char kConnect[] = "/Status/USBStorage:0/ConnectStatus:0";

class CaptureTest : public PanelKeysTest {
protected:
    // An ASSERT that fails in the base SetUp returns from that function alone, hence the check
    // before going on. The storage path is moved to a temporary folder, and a view of one known
    // colour is opened for the picture test to find.
    void SetUp() override {
        PanelKeysTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_TRUE(storage.isValid());
        previousStorage = ORVANE::OrvaneProductInfo::getInstance()->storagePath();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(storage.path().toStdString());
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(raised), 0);
        console->addView("View_Fill", "LayerMain", true, QSize(), QColor(10, 120, 200));
        open("View_Fill");
    }
    // The recorder is a member of the fixture, so it has to leave the shared warning manager
    // before it is destroyed. The storage path is restored for the tests that follow.
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(raised);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(previousStorage);
        PanelKeysTest::TearDown();
    }
    QStringList files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    // Counts the user messages named FlushStorage among those deviceControl has recorded. The name
    // is tested for null first, because a std::string must not be built from a null pointer.
    int flushes() {
        int n = 0;
        for (const TMS::AbstractMessage& m : deviceControl->messages()) {
            const char* name = m.data("CommandName").toString();
            n += name && std::string(name) == "FlushStorage" && m.messageType() == TMS::MSG_TYPE_USER ? 1 : 0;
        }
        return n;
    }
    // Runs the event loop while waiting, since a delayed flush is retried from this thread.
    bool waitForFlushes(int n) {
        return rig::pumpUntil([&] { return flushes() >= n; }, 10000);
    }

    QTemporaryDir storage;
    std::string previousStorage;
    guitest::WarningRecorder raised;
};

}  // namespace

TEST_F(CaptureTest, OnlyAStorageAboveOneTakesTheScreen) {
    // States 0 and 1 are both refused with the same code and one warning, and no file is written.
    for (unsigned int state : {0u, 1u}) {
        setValue(kConnect, state);
        EXPECT_EQ(root->captureCurrentScreen(), (kerr_t)0x80000000) << state;
        EXPECT_EQ(raised.take(), Strings{"WMID_FILE_NO_STORAGE_ERROR"}) << state;
    }
    EXPECT_TRUE(files(storage.path()).isEmpty());
    // Lets posted events run before counting, so a flush that was merely queued would still be
    // noticed.
    rig::pumpPosted();
    EXPECT_EQ(flushes(), 0);

    setValue(kConnect, 2);
    // Named after the console's clock (the one the date page sets), held
    // where it is set.
    rig::HeldLocalClock held;
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 3, 7, 9, 5, 7), 0);
    ASSERT_EQ(root->captureCurrentScreen(), 0);
    EXPECT_EQ(raised.take(), Strings{"WMID_SCREEN_CAPTURED"});
    const QStringList written = files(storage.path());
    ASSERT_EQ(written.size(), 1);
    // The name is the held time as two digits each for year, month, day, hour, minute and second:
    // 2024-03-07 09:05:07 gives 240307090507.
    EXPECT_EQ(written[0], QStringLiteral("screen_240307090507.png"));

    const QImage picture(storage.filePath(written[0]), "PNG");
    ASSERT_EQ(picture.size(), QSize(800, 480));
    // The colour SetUp gave to View_Fill proves that the shown view was drawn, not an empty
    // surface of the right size.
    EXPECT_EQ(picture.pixelColor(400, 200), QColor(10, 120, 200)) << "the shown view";
    EXPECT_TRUE(waitForFlushes(1));
}

TEST_F(CaptureTest, ACaptureReplacesAFileOfTheSameName) {
    setValue(kConnect, 2);
    // An older, longer file under the name the held clock gives.
    rig::HeldLocalClock held;
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2024, 3, 7, 9, 5, 7), 0);
    // Made longer than the new picture, so that a file written over without being cut to length
    // would keep a tail of x.
    const QByteArray junk(20000, 'x');
    QFile older(storage.filePath(QStringLiteral("screen_240307090507.png")));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly));
    ASSERT_EQ(older.write(junk), junk.size());
    older.close();
    ASSERT_EQ(root->captureCurrentScreen(), 0);
    EXPECT_EQ(files(storage.path()), QStringList{QStringLiteral("screen_240307090507.png")});
    EXPECT_EQ(QImage(older.fileName(), "PNG").size(), QSize(800, 480));
    // Loading the picture is not enough: a PNG reader stops at the end chunk and would accept
    // trailing bytes. The raw content is searched for a run of 64 x instead.
    ASSERT_TRUE(older.open(QIODevice::ReadOnly));
    EXPECT_FALSE(older.readAll().contains(QByteArray(64, 'x'))) << "the picture alone, nothing of the old file";
}

TEST_F(CaptureTest, NoPictureOrNoFileIsAWriteErrorAndNothingIsLeft) {
    setValue(kConnect, 2);
    // An empty console surface gives no picture.
    console->mainWidget().resize(0, 0);
    // Both failures raise the same warning but differ in their code: this one is 0x80000000, the
    // missing folder below gives another negative value.
    EXPECT_EQ(root->captureCurrentScreen(), (kerr_t)0x80000000);
    EXPECT_EQ(raised.take(), Strings{"WMID_FILE_WRITE_ERROR"});
    EXPECT_TRUE(files(storage.path()).isEmpty());
    // The surface gets its size back so that the next capture can fail on the folder alone.
    console->mainWidget().resize(800, 480);

    // A storage folder that is not there: the file layer's code.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(storage.filePath("gone").toStdString());
    const kerr_t r = root->captureCurrentScreen();
    EXPECT_LT(r, 0);
    EXPECT_NE(r, (kerr_t)0x80000000);
    EXPECT_EQ(raised.take(), Strings{"WMID_FILE_WRITE_ERROR"});
    rig::pumpPosted();
    EXPECT_EQ(flushes(), 0);
}

TEST_F(CaptureTest, AFullQueueDelaysTheFlushInsteadOfBlockingOrDroppingIt) {
    setValue(kConnect, 2);
    // Atomic because the hook reads it in deviceControl's thread while this thread clears it.
    std::atomic<bool> hold{true};
    // The hook stalls deviceControl inside the Hold message, so nothing behind it leaves the queue
    // until hold is cleared.
    deviceControl->onMessage = [&](const TMS::AbstractMessage& m) {
        const char* name = m.data("CommandName").toString();
        if (name && std::string(name) == "Hold")
            while (hold.load()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    };
    TMS::AbstractMessage block;
    (void)block.initialize(TMS::MSG_TYPE_USER, 0);
    (void)block.addData("CommandName", "Hold");
    const size_t before = deviceControl->messageCount();
    ASSERT_EQ(deviceControl->sendMessage(block), 0);
    // Held in it before the fillers go: otherwise its taking it later
    // leaves the flush a place in the queue.
    ASSERT_TRUE(tmstest::waitFor([&] { return deviceControl->messageCount() > before; }));
    TMS::AbstractMessage filler;
    (void)filler.initialize(TMS::MSG_TYPE_USER, 0);
    (void)filler.addData("CommandName", "Filler");
    // Sends until the queue refuses one. The limit of 100 ends the loop if it never does, and the
    // ASSERT then reports that.
    int sent = 0;
    while (deviceControl->sendMessage(filler) == 0 && sent < 100) ++sent;
    ASSERT_LT(sent, 100) << "the queue never filled";

    // The capture succeeds although its flush cannot be queued yet: the result covers the picture,
    // not the flush.
    ASSERT_EQ(root->captureCurrentScreen(), 0) << "at once";
    EXPECT_EQ(raised.take(), Strings{"WMID_SCREEN_CAPTURED"});
    // A few of the root's retries: what is shown is that none blocks this
    // thread and none gets through while the queue is full.
    (void)rig::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(flushes(), 0);
    // Frees the thread to work off the queue, which makes room for the next retry.
    hold = false;
    EXPECT_TRUE(waitForFlushes(1)) << "retried until the queue took it";
    // The flush is counted before its hook runs: out of the hook first.
    deviceControl->runInThread([] {});
    // The hook refers to the local variable hold, so it is removed before the test returns.
    deviceControl->onMessage = nullptr;
}

TEST_F(CaptureTest, WithCaptureOnTheFirstUserKeyTakesTheScreen) {
    setValue(kConnect, 2);
    // With capture off the key press is still accepted, but it writes no file.
    EXPECT_TRUE(send(kUserKey | 0));
    EXPECT_TRUE(files(storage.path()).isEmpty()) << "capture off: the key's own function";
    publish({{"DebugState", 1}});
    ASSERT_TRUE(root->isCaptureEnabled());
    (void)raised.take();
    // Capture needs the press of the first user key: neither its release nor a press of the second
    // key may write a file.
    EXPECT_TRUE(send(kUserKey | 0, UIWidgets::HUIButtonEvent::ButtonRelease));
    EXPECT_TRUE(send(kUserKey | 1));
    EXPECT_TRUE(files(storage.path()).isEmpty()) << "a release and key 2 take nothing";
    EXPECT_TRUE(send(kUserKey | 0));
    EXPECT_EQ(files(storage.path()).size(), 1);
    EXPECT_EQ(raised.take(), Strings{"WMID_SCREEN_CAPTURED"});
}

// The first index past the list is 78. From there on the name is an empty string and not null,
// which lets a caller walk the list until an empty name, as the loop below does. Names can repeat:
// 0 and 36 both give View_SettingAbout.
TEST(CaptureSequence, TheListNamesEachStepAndEndsEmpty) {
    struct Case {
        unsigned int index;
        const char* name;
    } cases[] = {{0, "View_SettingAbout"}, {1, "View_Overview"},  {5, "View_SelChEQ"},
                 {36, "View_SettingAbout"}, {54, "View_ConfrimStartupHelp"}, {77, "View_KeyboardAutoMixerWeight"},
                 {78, ""}, {79, ""}, {100000, ""}};
    for (const Case& c : cases) EXPECT_STREQ(ORVANE::getCaptureViewName(c.index), c.name) << c.index;
    unsigned int steps = 0;
    while (*ORVANE::getCaptureViewName(steps)) ++steps;
    EXPECT_EQ(steps, 78u);
}

TEST(CaptureSequence, WithoutAFocusWindowNothingIsWrittenButTheFolderIsMade) {
    (void)rig::app();
    // Windows left by earlier tests could hold the focus. They are hidden and the events run so
    // that the change takes effect; if one still has it, the case is skipped because its condition
    // cannot be met.
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QApplication::processEvents();
    if (QGuiApplication::focusWindow() != nullptr) GTEST_SKIP() << "a window of an earlier case keeps the focus";
    QTemporaryDir storage;
    const std::string previous = ORVANE::OrvaneProductInfo::getInstance()->storagePath();
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(storage.path().toStdString());
    // The call fails for want of a focus window, yet the Capture folder exists afterwards and is
    // empty.
    EXPECT_EQ(ORVANE::captureCurrentScreenToTestFolder(5, "View_SelChEQ", true), (kerr_t)0x80000000);
    EXPECT_TRUE(QFileInfo(storage.filePath("Capture")).isDir());
    EXPECT_TRUE(QDir(storage.filePath("Capture")).entryList(QDir::Files).isEmpty());
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(previous);
}
