// Screen captures to the storage device: the storage state, the file name
// and its picture, the warnings, the flush that follows; the capture
// sequence's names and its refusal without a focus window.
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "WMSG/WarningManager.h"
#include "warning_recorder.h"
#include "panel_keys_fixture.h"

using namespace panelkeys;
using Strings = std::vector<std::string>;

namespace {

const char kConnect[] = "/Status/USBStorage:0/ConnectStatus:0";

class CaptureTest : public PanelKeysTest {
protected:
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
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(raised);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(previousStorage);
        PanelKeysTest::TearDown();
    }
    QStringList files(const QString& folder) { return QDir(folder).entryList(QDir::Files, QDir::Name); }
    int flushes() {
        int n = 0;
        for (const TMS::AbstractMessage& m : deviceControl->messages()) {
            const char* name = m.data("CommandName").toString();
            n += name && std::string(name) == "FlushStorage" && m.messageType() == TMS::MSG_TYPE_USER ? 1 : 0;
        }
        return n;
    }
    bool waitForFlushes(int n) {
        return rig::pumpUntil([&] { return flushes() >= n; }, 10000);
    }

    QTemporaryDir storage;
    std::string previousStorage;
    guitest::WarningRecorder raised;
};

}  // namespace

TEST_F(CaptureTest, OnlyAStorageAboveOneTakesTheScreen) {
    for (unsigned int state : {0u, 1u}) {
        setValue(kConnect, state);
        EXPECT_EQ(root->captureCurrentScreen(), (kerr_t)0x80000000) << state;
        EXPECT_EQ(raised.take(), Strings{"WMID_FILE_NO_STORAGE_ERROR"}) << state;
    }
    EXPECT_TRUE(files(storage.path()).isEmpty());
    rig::pumpPosted();
    EXPECT_EQ(flushes(), 0);

    setValue(kConnect, 2);
    const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
    ASSERT_EQ(root->captureCurrentScreen(), 0);
    const QDateTime after = QDateTime::currentDateTime().addSecs(1);
    EXPECT_EQ(raised.take(), Strings{"WMID_SCREEN_CAPTURED"});
    const QStringList written = files(storage.path());
    ASSERT_EQ(written.size(), 1);
    const QRegularExpressionMatch name = QRegularExpression("^screen_(\\d{12})\\.png$").match(written[0]);
    ASSERT_TRUE(name.hasMatch()) << written[0].toStdString();
    const QDateTime stamp = QDateTime::fromString("20" + name.captured(1), "yyyyMMddhhmmss");
    EXPECT_TRUE(stamp >= before && stamp <= after) << written[0].toStdString();

    const QImage picture(storage.filePath(written[0]), "PNG");
    ASSERT_EQ(picture.size(), QSize(800, 480));
    EXPECT_EQ(picture.pixelColor(400, 200), QColor(10, 120, 200)) << "the shown view";
    EXPECT_TRUE(waitForFlushes(1));
}

TEST_F(CaptureTest, ACaptureReplacesAFileOfTheSameName) {
    setValue(kConnect, 2);
    // Whatever second the capture lands in, an older file of that name waits.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray junk(20000, 'x');
    for (int s = 0; s < 4; ++s) {
        QFile f(storage.filePath("screen_" + now.addSecs(s).toString("yyMMddhhmmss") + ".png"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        ASSERT_EQ(f.write(junk), junk.size());
    }
    ASSERT_EQ(root->captureCurrentScreen(), 0);
    int pictures = 0;
    for (const QString& f : files(storage.path())) {
        if (QFileInfo(storage.filePath(f)).size() == junk.size()) continue;
        ++pictures;
        EXPECT_EQ(QImage(storage.filePath(f), "PNG").size(), QSize(800, 480)) << f.toStdString();
    }
    EXPECT_EQ(pictures, 1);
}

TEST_F(CaptureTest, NoPictureOrNoFileIsAWriteErrorAndNothingIsLeft) {
    setValue(kConnect, 2);
    // An empty console surface gives no picture.
    console->mainWidget().resize(0, 0);
    EXPECT_EQ(root->captureCurrentScreen(), (kerr_t)0x80000000);
    EXPECT_EQ(raised.take(), Strings{"WMID_FILE_WRITE_ERROR"});
    EXPECT_TRUE(files(storage.path()).isEmpty());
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
    std::atomic<bool> hold{true};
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
    int sent = 0;
    while (deviceControl->sendMessage(filler) == 0 && sent < 100) ++sent;
    ASSERT_LT(sent, 100) << "the queue never filled";

    ASSERT_EQ(root->captureCurrentScreen(), 0) << "at once";
    EXPECT_EQ(raised.take(), Strings{"WMID_SCREEN_CAPTURED"});
    // A few of the root's retries: what is shown is that none blocks this
    // thread and none gets through while the queue is full.
    (void)rig::pumpUntil([] { return false; }, 300);
    EXPECT_EQ(flushes(), 0);
    hold = false;
    EXPECT_TRUE(waitForFlushes(1)) << "retried until the queue took it";
    // The flush is counted before its hook runs: out of the hook first.
    deviceControl->runInThread([] {});
    deviceControl->onMessage = nullptr;
}

TEST_F(CaptureTest, WithCaptureOnTheFirstUserKeyTakesTheScreen) {
    setValue(kConnect, 2);
    EXPECT_TRUE(send(kUserKey | 0));
    EXPECT_TRUE(files(storage.path()).isEmpty()) << "capture off: the key's own function";
    publish({{"DebugState", 1}});
    ASSERT_TRUE(root->isCaptureEnabled());
    (void)raised.take();
    EXPECT_TRUE(send(kUserKey | 0, UIWidgets::HUIButtonEvent::ButtonRelease));
    EXPECT_TRUE(send(kUserKey | 1));
    EXPECT_TRUE(files(storage.path()).isEmpty()) << "a release and key 2 take nothing";
    EXPECT_TRUE(send(kUserKey | 0));
    EXPECT_EQ(files(storage.path()).size(), 1);
    EXPECT_EQ(raised.take(), Strings{"WMID_SCREEN_CAPTURED"});
}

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
    for (QWidget* w : QApplication::topLevelWidgets()) w->hide();
    QApplication::processEvents();
    if (QGuiApplication::focusWindow() != nullptr) GTEST_SKIP() << "a window of an earlier case keeps the focus";
    QTemporaryDir storage;
    const std::string previous = ORVANE::OrvaneProductInfo::getInstance()->storagePath();
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(storage.path().toStdString());
    EXPECT_EQ(ORVANE::captureCurrentScreenToTestFolder(5, "View_SelChEQ", true), (kerr_t)0x80000000);
    EXPECT_TRUE(QFileInfo(storage.filePath("Capture")).isDir());
    EXPECT_TRUE(QDir(storage.filePath("Capture")).entryList(QDir::Files).isEmpty());
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(previous);
}
