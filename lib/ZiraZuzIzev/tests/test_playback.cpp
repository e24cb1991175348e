// Playback: the snapshot restored before a run from row 0, the pacing of the
// play modes on the test's clock, error-log marks, refused writes, the end of
// a run and what follows it, and runs ended by a stop, by the user, by the
// release of the models and by the event table's end.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "recorder_rig.h"

namespace {

using recordertest::line;
using recordertest::RecorderRig;
using recordertest::TestClock;

class PlaybackTest : public RecorderRig {
protected:
    int level(int dca) { return fields->read("Test", "DCA:" + std::to_string(dca) + "/Fader:0/Level:0").toInt32(); }
    static std::string levelLine(qint64 time, int dca, int value) {
        return line(time, "/Test/DCA:" + std::to_string(dca) + "/Fader:0/Level:0", 0, std::to_string(value));
    }
    static std::string markLine(qint64 time) { return line(time, "/ZiraZuzIzev/Error:0", 0, "0"); }
    // The test clock's reading whenever a row is selected and when the run
    // ends: the execution time of the row before, and of the last row.
    void noteTimes() {
        QObject::connect(events, &UI::MMSEventTableModel::selectRow, [this](int row) {
            selections.push_back({row, clock.elapsed()});
        });
        QObject::connect(recorder, &UI::ZiraZuzIzevModel::updateUI, [this] {
            if (!recorder->getIsPlaying()) ended.push_back(clock.elapsed());
        });
    }
    struct Selection {
        int row;
        qint64 at;
    };
    std::vector<Selection> selections;
    std::vector<qint64> ended;
};

TEST_F(PlaybackTest, ARunFromTheFirstRowRestoresTheSnapshotFirst) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_SEQUENCE);
    const KVariant start = fields->read("ConsoleSetup", "Common:0/SelectedCH:0");
    ASSERT_EQ(recorder->setRecording(), 0);
    ASSERT_GE(fields->write("Test", "DCA:0/Fader:0/Level:0", KVariant(300)), 0);
    fields->notifyAll();
    ASSERT_EQ(recorder->setStopped(), 0);
    const QString snapshot = events->getSnapshotFileInfo().absoluteFilePath();

    // The store moves on after the recording.
    ASSERT_GE(fields->write("ConsoleSetup", "Common:0/SelectedCH:0", KVariant(77u)), 0);
    ASSERT_GE(fields->write("Test", "DCA:0/Fader:0/Level:0", KVariant(-1)), 0);
    fields->notifyAll();
    QSignalSpy recalled(recorder, qOverload<>(&UI::ZiraZuzIzevModel::loadSnapshot));
    ASSERT_EQ(selectedEventRow(), 0);
    ASSERT_EQ(recorder->setPlaying(), 0);
    EXPECT_TRUE(recorder->getIsPlaying());
    ASSERT_TRUE(waitStopped());
    EXPECT_TRUE(logged("[i] Load Snapshot " + snapshot.toStdString() + "\n"));
    EXPECT_EQ(recalled.count(), 1);
    EXPECT_TRUE(fields->read("ConsoleSetup", "Common:0/SelectedCH:0") == start);
    EXPECT_EQ(level(0), 300);

    // From another row nothing is restored.
    addRecording("two", levelLine(1, 1, 5) + levelLine(2, 1, 6));
    eventView->selectRow(1);
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(recalled.count(), 1);
    EXPECT_EQ(level(1), 6);

    // A snapshot that does not restore plays nothing.
    writeFile(path("broken.rv8s"), "not a container");
    writeFile(path("broken.cnt"), "broken.rv8s\nbroken.csv\n");
    writeFile(path("broken.csv"), levelLine(1, 2, 9));
    ASSERT_EQ(contents->addContents(QFileInfo(path("broken.cnt"))), 0);
    ASSERT_EQ(recorder->setPlaying(), 0);
    EXPECT_FALSE(recorder->getIsPlaying());
    rig::pumpUntil([] { return false; }, 50);
    EXPECT_EQ(level(2), -32768);
}

TEST_F(PlaybackTest, TimeModeKeepsTheRecordedDistances) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_TIME);
    addRecording("paced", levelLine(1000, 0, 1) + levelLine(1500, 1, 2) + levelLine(1500, 2, 3) +
                              levelLine(4000, 3, 4) + levelLine(3000, 0, 5));
    noteTimes();
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    // Executed at 0, 500, 500 and 3000 ms; one recorded earlier than the
    // one before it goes at once.
    ASSERT_EQ(selections.size(), 4u);
    const qint64 at[] = {0, 500, 500, 3000};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(selections[i].row, i + 1);
        EXPECT_EQ(selections[i].at, at[i]) << i;
    }
    ASSERT_FALSE(ended.empty());
    EXPECT_EQ(ended.back(), 3000);
    EXPECT_EQ(level(0), 5);
    EXPECT_EQ(level(3), 4);
}

TEST_F(PlaybackTest, MarksStopARunOnlyWhenAsked) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_SEQUENCE);
    addRecording("marked", levelLine(1, 0, 10) + markLine(2) + levelLine(3, 1, 11));
    // Stop at mark off: passed over.
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(1), 11);

    fields->write("Test", "DCA:1/Fader:0/Level:0", KVariant(0));
    ASSERT_EQ(recorder->setIsOnStopAtMark(true), 0);
    eventView->selectRow(0);
    QSignalSpy focus(events, &UI::MMSEventTableModel::updateMMSEventListView);
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(selectedEventRow(), 1);  // ended on the mark
    EXPECT_EQ(focus.count(), 1);
    EXPECT_EQ(level(1), 0);
    // Play again: starts on the mark, passes over it and goes on.
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(1), 11);
}

TEST_F(PlaybackTest, StepModePlaysOneEventPerStart) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_STEP);
    recorder->setIsOnStopAtMark(true);
    addRecording("steps", levelLine(1, 0, 21) + markLine(2) + levelLine(3, 1, 22));
    struct Step {
        int level0, level1, selected;
    };
    const Step steps[] = {{21, -32768, 1}, {21, -32768, 2}, {21, 22, 2}};
    for (const Step& s : steps) {
        ASSERT_EQ(recorder->setPlaying(), 0);
        ASSERT_TRUE(waitStopped());
        EXPECT_EQ(level(0), s.level0);
        EXPECT_EQ(level(1), s.level1);
        EXPECT_EQ(selectedEventRow(), s.selected);
    }
}

TEST_F(PlaybackTest, ARefusedWriteMarksItsRowAndTheRunGoesOn) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_SEQUENCE);
    addRecording("refused", levelLine(1, 0, 31) + line(2, "/Nope/Thing:0", 0, "1") + line(3, "/Test/DCA:1", 0, "1") +
                                levelLine(4, 1, 32));
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(0), 31);
    EXPECT_EQ(level(1), 32);
    for (int row : {1, 2})
        EXPECT_EQ(events->data(events->index(row, 2), Qt::ForegroundRole).value<QColor>(), QColor(Qt::magenta)) << row;
    EXPECT_FALSE(events->data(events->index(3, 2), Qt::ForegroundRole).isValid());
    eventView->selectRow(1);
    EXPECT_EQ(events->data(events->index(1, 0), Qt::DecorationRole).value<QPixmap>().toImage().pixelColor(8, 8),
              recordertest::placeholderAt(":/ZiraZuzIzev/Mark_Exec_Error"));
}

TEST_F(PlaybackTest, TheEndOfARunGoesOnToTheNextContentsAndRepeats) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_SEQUENCE);
    addRecording("first", levelLine(1, 0, 41) + levelLine(2, 1, 42));
    addRecording("second", levelLine(1, 2, 43));
    contentsView->selectRow(0);
    // The model's own moves through the list stop nothing.
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(1), 42);
    EXPECT_EQ(level(2), 43);
    EXPECT_EQ(contents->getSelectedFileInfo().baseName(), QStringLiteral("second"));

    // Repeat: back to the first entry; a stop request ends it.
    fields->write("Test", "DCA:0/Fader:0/Level:0", KVariant(0));
    recorder->setIsOnRepeat(true);
    int runs = 0;
    QObject::connect(events, &UI::MMSEventTableModel::playAsync, [&](int, int) {
        if (++runs == 3) (void)recorder->setPlayStopped(false);
    });
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(runs, 3);
    EXPECT_EQ(level(0), 41);
}

TEST_F(PlaybackTest, AUserSelectionChangeStopsTheRun) {
    build();
    clock.held = true;  // the Time wait never ends by itself
    addRecording("first", levelLine(1000, 0, 51) + levelLine(5000, 1, 52));
    addRecording("second", levelLine(1, 2, 53));
    contentsView->selectRow(0);
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(rig::pumpUntil([this] { return clock.sleeps.load() > 3; }, 10000));
    contentsView->selectRow(1);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(level(0), 51);
    EXPECT_EQ(level(1), -32768);  // not executed
    EXPECT_EQ(events->getNumMMSEvents(), 1);  // the newly selected file is loaded
}

TEST_F(PlaybackTest, ASequenceRunStopsMidWay) {
    build();
    recorder->setPlayMode(UI::PLAY_MODE_SEQUENCE);
    std::string csv;
    for (int i = 0; i < 2000; ++i) csv += levelLine(i, i % 4, i);
    addRecording("long", csv);
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(rig::pumpUntil([this] { return selectedEventRow() >= 20; }, 10000));
    ASSERT_EQ(recorder->setPlayStopped(false), 0);
    EXPECT_TRUE(recorder->getIsPlaying());  // until the run reports its end
    ASSERT_TRUE(waitStopped());
    EXPECT_LT(selectedEventRow(), 1999);
    // A start afterwards goes on from the mark.
    recorder->setPlayMode(UI::PLAY_MODE_STEP);
    const int mark = selectedEventRow();
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(waitStopped());
    EXPECT_EQ(selectedEventRow(), mark + 1);
}

TEST_F(PlaybackTest, ReleasingTheModelsEndsARunBeforeTheCoresGo) {
    build();
    clock.held = true;
    addRecording("held", levelLine(1000, 0, 61) + levelLine(9000, 1, 62));
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(rig::pumpUntil([this] { return clock.sleeps.load() > 3; }, 10000));
    EXPECT_EQ(recorder->releaseModels(), 0);
    EXPECT_FALSE(recorder->getIsPlaying());
    for (const std::string& name : fields->names()) fields->destroyCore(name);
    clock.held = false;
    rig::pumpUntil([] { return false; }, 50);  // the ended run's signals come to nothing
    EXPECT_FALSE(recorder->getIsPlaying());
}

TEST_F(PlaybackTest, TheEventTableEndsItsWorkerInATimeWait) {
    build();
    clock.held = true;
    addRecording("held", levelLine(1000, 0, 71) + levelLine(100000000, 1, 72));
    ASSERT_EQ(recorder->setPlaying(), 0);
    ASSERT_TRUE(rig::pumpUntil([this] { return clock.sleeps.load() > 3; }, 10000));
    (void)recorder->setMMSEventTableModel(nullptr);
    eventView.reset();
    delete events;
    events = nullptr;
    EXPECT_EQ(level(1), -32768);
}

}  // namespace
