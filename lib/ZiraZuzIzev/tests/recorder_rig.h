// The recorder's three models over the fixture fields, wired to two table
// views as the recorder window wires them (selection models to the models,
// the models' selectRow to the views, the contents list's loadContentsFile
// to the event table) and initialised in the window's order, in a scratch
// folder that is both the current directory (the settings file) and HOME
// (QStandardPaths in test mode). The player's clock is the test's: it moves
// only when the player sleeps, by 10 ms a sleep, or not at all when held.
#ifndef ZIRAZUZIZEV_TESTS_RECORDER_RIG_H
#define ZIRAZUZIZEV_TESTS_RECORDER_RIG_H

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTableView>
#include <QTemporaryDir>

#include "MMSExplorer/tests/explorer_fixture.h"
#include "MMSExplorer/tests/scratch_folder.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "ZiraZuzIzev/ContentsTableModel.h"
#include "ZiraZuzIzev/MMSEventAsyncPlayer.h"
#include "ZiraZuzIzev/MMSEventTableModel.h"
#include "ZiraZuzIzev/ZiraZuzIzevModel.h"

namespace recordertest {

class TestClock : public UI::IPlaybackClock {
public:
    static constexpr qint64 kStart = 1700000000000;
    qint64 currentMSecsSinceEpoch() override { return now.load(); }
    void sleep10ms() override {
        ++sleeps;
        if (held.load()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return;
        }
        now += 10;
        std::this_thread::yield();
    }
    qint64 elapsed() const { return now.load() - kStart; }

    std::atomic<qint64> now{kStart};
    std::atomic<bool> held{false};
    std::atomic<int> sleeps{0};
};

// One line of an event list file.
inline std::string line(qint64 time, const std::string& address, int kind, const std::string& value) {
    return std::to_string(time) + "," + address + "," + std::to_string(kind) + "," + value + "\n";
}

// The colour of the program's placeholder for a 16 x 16 image, where the
// tests look at a row's mark.
inline QColor placeholderAt(const char* path) {
    return rig::placeholderImage(QString::fromLatin1(path), QSize(16, 16), false).pixelColor(8, 8);
}

inline void writeFile(const QString& file, const std::string& text) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate)) << file.toStdString();
    ASSERT_EQ(f.write(text.data(), (qint64)text.size()), (qint64)text.size());
}

inline std::string readFile(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return "<missing>";
    return f.readAll().toStdString();
}

// The application, standard paths in test mode, the placeholder images.
inline void setUpSuite() {
    rig::app();
    QStandardPaths::setTestModeEnabled(true);
    ASSERT_GE(rig::registerPlaceholderResources(QStringLiteral(RV8_IMAGE_TABLE)), 0);
}

// The current directory (the recorder's settings file) and HOME (its
// output folder) of a test.
using ScratchFolder = explorertest::ScratchFolder;

class RecorderRig : public ::testing::Test {
protected:
    static void SetUpTestSuite() { setUpSuite(); }

    void SetUp() override {
        ASSERT_TRUE(m_Dir.enter());
        fields.reset(new explorertest::ModelFields(explorertest::snapshotFields()));
        (void)UI::MMSEventAsyncPlayer::setClock(&clock);
    }

    void TearDown() override {
        destroyModels();
        fields.reset();
        (void)UI::MMSEventAsyncPlayer::setClock(nullptr);
        ASSERT_TRUE(m_Dir.leave());
    }

    // The models and views as the window makes them; with cores, every core
    // of the fixture is handed over as the GUI root does.
    void build(bool withCores = true) {
        recorder = new UI::ZiraZuzIzevModel(&m_Owner);
        contentsView.reset(new QTableView);
        eventView.reset(new QTableView);
        contents = new UI::ContentsTableModel(&m_Owner, recorder);
        (void)recorder->setContentsTableModel(contents);
        setUpView(*contentsView, contents);
        QObject::connect(contentsView->selectionModel(), &QItemSelectionModel::selectionChanged, contents,
                         &UI::ContentsTableModel::selectionChanged);
        QObject::connect(contents, &UI::ContentsTableModel::selectRow, contentsView.get(), &QTableView::selectRow);
        events = new UI::MMSEventTableModel(&m_Owner, recorder);
        (void)recorder->setMMSEventTableModel(events);
        setUpView(*eventView, events);
        QObject::connect(eventView->selectionModel(), &QItemSelectionModel::selectionChanged, events,
                         &UI::MMSEventTableModel::selectionChanged);
        QObject::connect(recorder, &UI::ZiraZuzIzevModel::selectMMSEventListRow, eventView.get(),
                         &QTableView::selectRow);
        QObject::connect(events, &UI::MMSEventTableModel::selectRow, eventView.get(), &QTableView::selectRow);
        QObject::connect(contents, &UI::ContentsTableModel::loadContentsFile, events,
                         &UI::MMSEventTableModel::loadContentsFile);
        initializeResult = recorder->initialize();
        EXPECT_EQ(contents->initialize(), 0);
        EXPECT_EQ(events->initialize(), 0);
        if (!withCores) return;
        for (const std::string& name : fields->names()) (void)recorder->addMMSModel(fields->core(name));
    }

    // In the window's order: the contents list, the event table, then the
    // recorder model (which stores its settings).
    void destroyModels() {
        contentsView.reset();
        eventView.reset();
        delete contents;
        contents = nullptr;
        delete events;
        events = nullptr;
        delete recorder;
        recorder = nullptr;
    }

    QString folder() const { return m_Dir.path(); }
    QString path(const QString& name) const { return m_Dir.filePath(name); }
    static void writeFile(const QString& file, const std::string& text) { recordertest::writeFile(file, text); }
    static std::string readFile(const QString& file) { return recordertest::readFile(file); }
    // A recording of the given event lines in the scratch folder, listed
    // and selected; without a snapshot unless one is made first.
    void addRecording(const QString& base, const std::string& csv) {
        writeFile(path(base + ".cnt"), (base + ".rv8s\n" + base + ".csv\n").toStdString());
        writeFile(path(base + ".csv"), csv);
        ASSERT_EQ(contents->addContents(QFileInfo(path(base + ".cnt"))), 0);
    }
    // Waits (bounded) for the recorder to leave the playing state.
    bool waitStopped(int limitMs = 10000) {
        return rig::pumpUntil([this] { return !recorder->getIsPlaying(); }, limitMs);
    }
    int selectedEventRow() const {
        const QModelIndexList rows = eventView->selectionModel()->selectedRows();
        return rows.isEmpty() ? -1 : rows.first().row();
    }
    bool logged(const std::string& text) const {
        for (const std::string& l : log.lines())
            if (l == text) return true;
        return false;
    }

    TestClock clock;
    mmsfunctest::LogCapture log;
    std::unique_ptr<explorertest::ModelFields> fields;
    UI::ZiraZuzIzevModel* recorder = nullptr;
    UI::ContentsTableModel* contents = nullptr;
    UI::MMSEventTableModel* events = nullptr;
    std::unique_ptr<QTableView> contentsView;
    std::unique_ptr<QTableView> eventView;
    kerr_t initializeResult = 0;

private:
    static void setUpView(QTableView& view, QAbstractItemModel* model) {
        view.setModel(model);
        view.setSelectionBehavior(QAbstractItemView::SelectRows);
        view.setSelectionMode(QAbstractItemView::SingleSelection);
    }

    ScratchFolder m_Dir;
    QObject m_Owner;
};

}  // namespace recordertest

#endif
