// The recorder/player window as the console GUI root keeps it: made by the
// editor's developer-window factory when "UseZiraZuzIzev" is set in a
// fixture "SystemSetting.ini", shown when the store is ready, hidden (a
// recording written, a playback ended) before the store releases its cores,
// fed the new cores when the store comes back, and its snapshot recall
// answered by the root's event to the console threads.
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>

#include "MMSExplorer/tests/developer_root_fixture.h"
#include "ZiraZuzIzev/ContentsTableModel.h"
#include "ZiraZuzIzev/MMSEventAsyncPlayer.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"
#include "ZiraZuzIzev/RecorderDialogs.h"
#include "ZiraZuzIzev/ZiraZuzIzev.h"
#include "ZiraZuzIzev/ZiraZuzIzevModel.h"
#include "recorder_rig.h"
#include "window_rig.h"

namespace {

const char kSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

class RecorderRootTest : public explorertest::DeveloperRootTest {
protected:
    virtual bool withRecorder() const { return true; }
    std::string settingLines() const override {
        return std::string("UseZiraZuzIzev = ") + (withRecorder() ? "1" : "0") + "\n";
    }
    void beforeRoot() override {
        ASSERT_EQ(ORVANE::OrvaneProductInfo::getInstance()->useZiraZuzIzev(), withRecorder());
        (void)UI::MMSEventAsyncPlayer::setClock(&clock);
        m_PreviousDialogs = UI::setRecorderDialogs(&dialogs);
    }
    void afterRoot() override {
        (void)UI::setRecorderDialogs(m_PreviousDialogs);
        (void)UI::MMSEventAsyncPlayer::setClock(nullptr);
    }

    // A change made by device control; the root's dispatch takes it to the
    // recorder's observers.
    void selectChannel(unsigned int channel) { writeFromDeviceControl("ConsoleSetup", "Common/SelectedCH", KVariant(channel)); }
    bool waitRows(UI::ZiraZuzIzev& w, int rows) {
        return rig::pumpUntil([&] { return w.eventTable()->rowCount() == rows; }, 10000);
    }
    static void click(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
    }
    static QWidget* control(UI::ZiraZuzIzev& w, const char* name) {
        return w.findChild<QWidget*>(QLatin1String(name));
    }
    int eventsTo(const tmstest::RecordingThread& t) const { return t.countCalls("event:1"); }

    recordertest::TestClock clock;
    windowtest::TestDialogs dialogs;

private:
    UI::IRecorderDialogs* m_PreviousDialogs = nullptr;
};

TEST_F(RecorderRootTest, TheRecorderComesAndGoesWithTheStore) {
    UI::ZiraZuzIzev* window = dynamic_cast<UI::ZiraZuzIzev*>(root->recorderWindow());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(root->explorerWindow(), nullptr) << "\"UseMMSExplorer\" is not set";
    EXPECT_EQ(window->parent(), nullptr);
    EXPECT_FALSE(window->isVisible());
    QPointer<UI::ZiraZuzIzev> alive(window);
    UI::ZiraZuzIzevModel* recorder = window->recorderModel();
    UI::MMSEventTableModel* events = window->eventTable();

    storeStatus(1);
    ASSERT_NE(root->modelCore(15), nullptr);
    EXPECT_TRUE(window->isVisible());
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window, 5000));
    rig::grabWidget(*window, rig::outputDir(), QStringLiteral("recorder_in_root"));

    // A recording still running when the store goes is written first.
    click(control(*window, "buttonRecord"));
    ASSERT_TRUE(recorder->getIsRecording());
    const QString first = window->contentsModel()->getSelectedFileInfo().absoluteFilePath();
    selectChannel(0x0C100000u);
    ASSERT_TRUE(waitRows(*window, 1));
    EXPECT_EQ(events->index(0, 2).data().toString(), QLatin1String(kSelectedCh));
    const QString csv = events->getMMSEventListFileInfo().absoluteFilePath();
    EXPECT_EQ(recordertest::readFile(csv), "");
    storeStatus(2);
    EXPECT_EQ(root->modelCore(15), nullptr);
    ASSERT_FALSE(alive.isNull()) << "hidden, not deleted";
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(recorder->getIsRecording());
    const std::string written = recordertest::readFile(csv);
    EXPECT_NE(written.find(std::string(",") + kSelectedCh + ",1,202375168\n"), std::string::npos) << written;

    // Back with new cores: every parameter is observed once.
    storeStatus(1);
    ASSERT_NE(root->modelCore(15), nullptr);
    EXPECT_TRUE(window->isVisible());
    click(control(*window, "buttonRecord"));
    ASSERT_TRUE(recorder->getIsRecording());
    selectChannel(0x0C200000u);
    ASSERT_TRUE(waitRows(*window, 1));
    selectChannel(0x0C300000u);
    ASSERT_TRUE(waitRows(*window, 2));
    (void)rig::pumpUntil([] { return false; }, 150);
    EXPECT_EQ(events->rowCount(), 2) << "one row per change";
    click(control(*window, "buttonStop"));
    EXPECT_FALSE(recorder->getIsRecording());

    // A run from row 0 restores the snapshot; the root tells the threads.
    selectChannel(0x0C400000u);
    window->findChild<QTableView*>(QStringLiteral("ContentsListTableView"))->selectRow(0);
    ASSERT_EQ(window->contentsModel()->getSelectedFileInfo().absoluteFilePath(), first);
    QSignalSpy recalled(window, &ORVANE::OrvaneDeveloperWindow::recallSnapShot);
    const int toDeviceControl = eventsTo(*deviceControl);
    const int toSync = eventsTo(*sync);
    const auto recalls = [this] { return (int)std::count(root->handled.begin(), root->handled.end(), "recalled"); };
    const int rootRecalls = recalls();
    click(control(*window, "radioButtonStep"));
    click(control(*window, "buttonPlay"));
    ASSERT_TRUE(rig::pumpUntil([&] { return !recorder->getIsPlaying(); }, 10000));
    EXPECT_EQ(recalled.count(), 1);
    // "DeviceControl" and "GUIBridge" (which wakes the root's recall
    // handling) hear it; so does the fixture's "Sync"; the other names have
    // no thread here and are skipped.
    EXPECT_TRUE(rig::pumpUntil([&] { return eventsTo(*deviceControl) == toDeviceControl + 1; }, 10000));
    EXPECT_TRUE(rig::pumpUntil([&] { return recalls() == rootRecalls + 1; }, 10000));
    EXPECT_TRUE(rig::pumpUntil([&] { return eventsTo(*sync) == toSync + 1; }, 10000));
    EXPECT_EQ(root->getModelValue(kSelectedCh).toUInt32(), 0x0C100000u) << "the recorded change played back";

    // A playback still running when the store goes ends first.
    window->findChild<QTableView*>(QStringLiteral("ContentsListTableView"))->selectRow(1);
    click(control(*window, "radioButtonTime"));
    clock.held = true;
    click(control(*window, "buttonPlay"));
    ASSERT_TRUE(recorder->getIsPlaying());
    ASSERT_TRUE(rig::pumpUntil([&] { return root->getModelValue(kSelectedCh).toUInt32() == 0x0C200000u; }, 10000));
    storeStatus(2);
    EXPECT_FALSE(recorder->getIsPlaying());
    EXPECT_FALSE(window->isVisible());
    ASSERT_FALSE(alive.isNull());
    clock.held = false;
    (void)rig::pumpUntil([] { return false; }, 100);
    EXPECT_TRUE(dialogs.boxes.empty());
}

class RecorderSwitchedOffTest : public RecorderRootTest {
protected:
    bool withRecorder() const override { return false; }
};

TEST_F(RecorderSwitchedOffTest, WithoutTheSwitchThereIsNoRecorder) {
    EXPECT_EQ(root->recorderWindow(), nullptr);
    storeStatus(1);
    EXPECT_NE(root->modelCore(15), nullptr);
    EXPECT_EQ(root->recorderWindow(), nullptr);
}

}  // namespace
