// The recorder model: its settings file, the observation of every parameter
// instance of the cores handed to it, the lookup of full addresses, the
// transitions that need no run, and letting go of the cores.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "MMSExplorer/ExplorerModelDataCollection.h"
#include "ZiraZuzIzev/ModelAddressWalk.h"
#include "recorder_rig.h"

namespace {

using recordertest::RecorderRig;

// Follows the recorder model from its settings file to the release of the cores. Settings are
// checked by writing the file before a model is built, or by reading it after each setter and
// building a second model from it. Observation is checked from the address walk up to the rows
// that a change adds to the event table. The order matters throughout: cores are handed over
// before recording starts, and the models are released before their cores are destroyed.
class RecorderModelTest : public RecorderRig {
protected:
    // Reads the file anew on each call, so a check sees what the setter just before it has
    // written.
    QString settings() const { return QString::fromStdString(readFile(path("ZiraZuzIzev.ini"))); }
    QString localData() const {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
};

// With no items to read, each setting takes its default, and the output folder is created during
// the build.
TEST_F(RecorderModelTest, AnEmptySettingsFileGivesTheStartingSettings) {
    build(false);
    EXPECT_EQ(initializeResult, 0);
    EXPECT_EQ(recorder->getTimeFormatType(), UI::TIME_FORMAT_DATE_TIME);
    EXPECT_EQ(recorder->getPlayMode(), UI::PLAY_MODE_TIME);
    EXPECT_FALSE(recorder->getIsOnStopAtMark());
    EXPECT_FALSE(recorder->getIsOnRepeat());
    // ".\ZiraZuzIzev": the folder "ZiraZuzIzev" beside the local data.
    const QString folder = localData() + "/ZiraZuzIzev";
    EXPECT_EQ(recorder->getOutputDirectory().path(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_TRUE(logged("[i] Create output directory \"" + folder.toStdString() + "\"\n"));
    EXPECT_TRUE(QFileInfo::exists(path("ZiraZuzIzev.ini")));
}

// Unknown words fall back to the defaults: "Fast" gives time mode, "DateTimes" gives date and
// time, and "yes" does not count as on. The trailing blank in "PreEvent " does no harm.
TEST_F(RecorderModelTest, SettingsAreReadWhateverTheirCase) {
    struct Case {
        const char* text;
        UI::TimeFormat format;
        UI::PlayMode mode;
        bool stop;
    };
    const Case cases[] = {
        {"TimeFormat = preevent\nMode = sequence\nErrorStop = yes\n", UI::TIME_FORMAT_PRE_EVENT,
         UI::PLAY_MODE_SEQUENCE, false},
        {"TimeFormat = Beginning\nMode = Fast\nErrorStop = On\n", UI::TIME_FORMAT_BEGINNING, UI::PLAY_MODE_TIME, true},
        {"TimeFormat = DateTimes\nMode = STEP\nErrorStop = OFF\n", UI::TIME_FORMAT_DATE_TIME, UI::PLAY_MODE_STEP,
         false},
        {"TimeFormat = PreEvent \nMode = Sequence\nErrorStop = on\n", UI::TIME_FORMAT_PRE_EVENT,
         UI::PLAY_MODE_SEQUENCE, true},
    };
    for (const Case& c : cases) {
        // Written before the build, since the model reads its settings while it is being
        // initialized.
        writeFile(path("ZiraZuzIzev.ini"), std::string("[Play]\n") + c.text);
        build(false);
        EXPECT_EQ(recorder->getTimeFormatType(), c.format) << c.text;
        EXPECT_EQ(recorder->getPlayMode(), c.mode) << c.text;
        EXPECT_EQ(recorder->getIsOnStopAtMark(), c.stop) << c.text;
        destroyModels();
    }
}

TEST_F(RecorderModelTest, SettersStoreTheirCodesAndWriteTheFileAtOnce) {
    build(false);
    QSignalSpy ui(recorder, &UI::ZiraZuzIzevModel::updateUI);
    // 5 is no play mode. The setter still succeeds, but stores and writes time mode in its place;
    // the time format does the same with 7.
    EXPECT_EQ(recorder->setPlayMode((UI::PlayMode)5), 0);
    EXPECT_EQ(recorder->getPlayMode(), UI::PLAY_MODE_TIME);
    EXPECT_TRUE(settings().contains("Mode = Time\n"));
    EXPECT_EQ(recorder->setPlayMode(UI::PLAY_MODE_SEQUENCE), 0);
    EXPECT_TRUE(settings().contains("Mode = Sequence\n"));
    EXPECT_EQ(recorder->setTimeFormatType((UI::TimeFormat)7), 0);
    EXPECT_EQ(recorder->getTimeFormatType(), UI::TIME_FORMAT_DATE_TIME);
    EXPECT_TRUE(settings().contains("TimeFormat = DateTime\n"));
    EXPECT_EQ(recorder->setTimeFormatType(UI::TIME_FORMAT_PRE_EVENT), 0);
    EXPECT_EQ(recorder->setIsOnStopAtMark(true), 0);
    EXPECT_TRUE(settings().contains("ErrorStop = on\n"));
    const QString folder = path("out/takes");
    EXPECT_EQ(recorder->setOutputDirectory(QDir(folder)), 0);
    EXPECT_EQ(recorder->getOutputDirectory().path(), folder);
    EXPECT_FALSE(QFileInfo::exists(folder));  // not made here
    EXPECT_TRUE(settings().contains("OutputFolder = " + folder + "\n"));
    // Repeat is kept in memory alone: nothing is written for it, and the model built below starts
    // with it off again.
    EXPECT_EQ(recorder->setIsOnRepeat(true), 0);
    EXPECT_FALSE(settings().contains("Repeat"));
    // None of the setters above announces itself through updateUI, so a caller that changes a
    // setting cannot count on that signal.
    EXPECT_EQ(ui.count(), 0);

    // A model made again reads what the first stored; an absolute folder
    // that is missing is made with its parents.
    destroyModels();
    build(false);
    EXPECT_EQ(recorder->getPlayMode(), UI::PLAY_MODE_SEQUENCE);
    EXPECT_EQ(recorder->getTimeFormatType(), UI::TIME_FORMAT_PRE_EVENT);
    EXPECT_TRUE(recorder->getIsOnStopAtMark());
    EXPECT_FALSE(recorder->getIsOnRepeat());
    EXPECT_EQ(recorder->getOutputDirectory().path(), folder);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

TEST_F(RecorderModelTest, AnUnreadableSettingsFileKeepsTheStartingSettings) {
    writeFile(path("ZiraZuzIzev.ini"), "Mode = Step\n");  // an item before any section
    recorder = new UI::ZiraZuzIzevModel(nullptr);
    // The model is made by hand here so that the spy is connected before initialize() runs and
    // would catch a signal sent from within it.
    QSignalSpy ui(recorder, &UI::ZiraZuzIzevModel::updateUI);
    EXPECT_EQ(recorder->initialize(), KERR_FAIL);
    EXPECT_TRUE(logged("[E] Couldn't load \"ZiraZuzIzev.ini\"\n"));
    EXPECT_EQ(recorder->getPlayMode(), UI::PLAY_MODE_TIME);
    // After the failure the folder is still ".", not the default that an empty file leads to.
    EXPECT_EQ(recorder->getOutputDirectory().path(), QStringLiteral("."));
    EXPECT_EQ(ui.count(), 0);
}

// Notes the element counts a walk asks for.
class ProbingCollection : public UI::ExplorerModelDataCollection {
public:
    using UI::ExplorerModelDataCollection::ExplorerModelDataCollection;
    // Notes the request and passes it on, so the walk works with the real counts while its
    // questions are recorded.
    unsigned int sizeOfAddressNumber(const std::string& address, unsigned int level,
                                     unsigned int* error = nullptr) const override {
        probes.push_back(address + " @" + std::to_string(level));
        return UI::ExplorerModelDataCollection::sizeOfAddressNumber(address, level, error);
    }
    // Mutable because the overridden method is const.
    mutable std::vector<std::string> probes;
};

// Tests the walk in its three stages, then the observers built on it. "Test" is added twice on
// purpose: if the first set of observers stayed, its one change would be recorded twice and the
// table would hold three events instead of two.
TEST_F(RecorderModelTest, EveryParameterInstanceIsObservedOnce) {
    // The walk of "N": one leaf, counts asked along index 0 only.
    ProbingCollection n(fields->core("N"));
    std::vector<std::string> leaves;
    // Leaves come back as paths without element numbers, one for each kind of parameter and not
    // for each instance.
    EXPECT_EQ(UI::getAllNodeAddresses(n, "", leaves), 0);
    EXPECT_EQ(leaves, (std::vector<std::string>{"InputCh/Fader"}));
    std::vector<std::vector<std::string>> lists;
    EXPECT_EQ(UI::makeNumberNodeList(n, leaves[0], lists), 0);
    // One question per level, each asked with the numbers at 0: this assumes that every element of
    // a level has the same number of children.
    EXPECT_EQ(n.probes, (std::vector<std::string>{"InputCh:0 @1", "InputCh:0/Fader:0 @2"}));
    std::vector<std::string> addresses;
    // Takes one entry from each level's list in turn, starting at level 0: two InputCh entries
    // times one Fader make two addresses.
    UI::makeAllNodeNumberAddresses(lists, "/N", 0, addresses);
    EXPECT_EQ(addresses, (std::vector<std::string>{"/N/InputCh:0/Fader:0", "/N/InputCh:1/Fader:0"}));
    // An empty level makes the product 2 x 0, so no address comes out, not even a shortened
    // "/N/A:0".
    std::vector<std::vector<std::string>> empty{{"A:0", "A:1"}, {}};
    addresses.clear();
    UI::makeAllNodeNumberAddresses(empty, "/N", 0, addresses);
    EXPECT_TRUE(addresses.empty());

    build(false);
    EXPECT_EQ(recorder->addMMSModel(fields->core("N")), 0);
    EXPECT_TRUE(logged("[i] Number of MMS model observers N - 2\n"));
    // Nine parameters, eight levels and the collection without children.
    EXPECT_EQ(recorder->addMMSModel(fields->core("Test")), 0);
    EXPECT_TRUE(logged("[i] Number of MMS model observers Test - 18\n"));
    EXPECT_EQ(recorder->addMMSModel(nullptr), KERR_FAIL);

    // The same core again replaces what was made for it: one event a change.
    EXPECT_EQ(recorder->addMMSModel(fields->core("Test")), 0);
    ASSERT_EQ(recorder->setRecording(), 0);
    QSignalSpy inserted(events, &QAbstractItemModel::rowsInserted);
    // One write to each core. Dispatch happens in notifyAll(), so nothing is recorded by the
    // writes themselves.
    ASSERT_GE(fields->write("Test", "DCA:3/Fader:1/Level:0", KVariant(12)), 0);
    ASSERT_GE(fields->write("N", "InputCh:1/Fader:0", KVariant(1000u)), 0);
    fields->notifyAll();
    ASSERT_EQ(events->getNumMMSEvents(), 2);
    // The views hear of a dispatch's rows once it has returned to the event loop.
    EXPECT_EQ(events->rowCount(), 0);
    // Lets the posted update run. Both rows then arrive in a single insertion covering rows 0 to
    // 1.
    rig::pumpPosted();
    EXPECT_EQ(events->rowCount(), 2);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 0);
    EXPECT_EQ(inserted[0][2].toInt(), 1);
    // Rows follow the order of notification and not of the writes: "N" comes first although "Test"
    // was written before it.
    EXPECT_EQ(events->data(events->index(0, 2)).toString(), QStringLiteral("/N/InputCh:1/Fader:0"));
    EXPECT_EQ(events->data(events->index(1, 2)).toString(), QStringLiteral("/Test/DCA:3/Fader:1/Level:0"));
    EXPECT_EQ(events->data(events->index(1, 3)).toInt(), 12);
}

// Addresses fail for different reasons: an unknown core, a missing leading slash, an element
// number beyond the count (DCA:9) and an empty string.
TEST_F(RecorderModelTest, FullAddressesFindTheirModel) {
    build();
    struct Case {
        const char* address;
        bool found;
    };
    for (const Case& c : {Case{"/Test/DCA:1/Fader:0/Level:0", true}, Case{"/N/InputCh:1/Fader:0", true},
                          Case{"/ConsoleSetup/Common:0/SelectedCH:0", true}, Case{"/Nope/X:0", false},
                          Case{"Test", false}, Case{"/Test/DCA:9/Fader:0/Level:0", false}, Case{"", false}}) {
        UI::IExplorerModelData* data = nullptr;
        const kerr_t rc = recorder->getMMSModel(QString::fromLatin1(c.address), data);
        EXPECT_EQ(KLIB_SUCCEEDED(rc), c.found) << c.address;
        if (!c.found) continue;
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(data->address(), c.address);
        // A model that was found is handed out with a reference, which the caller must give back
        // through release().
        EXPECT_EQ(data->release(), 0);
    }
}

// Each of the three calls succeeds with nothing recorded and sends updateUI exactly once, so the
// count goes 1, 2, 3. Stopping also asks for row 0 to be selected.
TEST_F(RecorderModelTest, StopAndPlayWithoutARecording) {
    build();
    QSignalSpy ui(recorder, &UI::ZiraZuzIzevModel::updateUI);
    QSignalSpy row(recorder, &UI::ZiraZuzIzevModel::selectMMSEventListRow);
    EXPECT_EQ(recorder->setStopped(), 0);
    EXPECT_EQ(ui.count(), 1);
    ASSERT_EQ(row.count(), 1);
    EXPECT_EQ(row[0][0].toInt(), 0);
    EXPECT_EQ(recorder->setPlaying(), 0);  // no events: nothing starts
    EXPECT_FALSE(recorder->getIsPlaying());
    EXPECT_EQ(ui.count(), 2);
    EXPECT_EQ(recorder->setPlayStopped(true), 0);
    EXPECT_EQ(ui.count(), 3);
}

TEST_F(RecorderModelTest, ReleasedModelsLetTheirCoresGo) {
    build();
    ASSERT_EQ(recorder->setRecording(), 0);
    ASSERT_GE(fields->write("Test", "U16:0", KVariant(40000u)), 0);
    fields->notifyAll();
    // The path is taken before the release, so that the file can be read whatever the table holds
    // afterwards.
    const QString csv = events->getMMSEventListFileInfo().filePath();
    // The recording is written before the cores go.
    EXPECT_EQ(recorder->releaseModels(), 0);
    EXPECT_FALSE(recorder->getIsRecording());
    // The search starts at the comma after the time, which the test does not know. Kind 1 is the
    // unsigned one, matching 40000u.
    EXPECT_NE(readFile(csv).find(",/Test/U16:0,1,40000\n"), std::string::npos);
    // Allowed only now: the release has ended the recording and dropped the observers on these
    // cores. A lookup afterwards must fail instead of reaching a destroyed core.
    for (const std::string& name : fields->names()) fields->destroyCore(name);
    UI::IExplorerModelData* data = nullptr;
    EXPECT_EQ(recorder->getMMSModel(QStringLiteral("/Test/U16:0"), data), KERR_FAIL);

    // Cores built again are observed afresh.
    for (const std::string& name : fields->names()) {
        // The core must be rebuilt first, because the line below hands the new one to the
        // recorder.
        fields->rebuildCore(name);
        (void)recorder->addMMSModel(fields->core(name));
    }
    ASSERT_EQ(recorder->setRecording(), 0);
    ASSERT_GE(fields->write("Test", "U16:0", KVariant(41000u)), 0);
    fields->notifyAll();
    // The new recording holds its own single event and not the one from before the release.
    EXPECT_EQ(events->getNumMMSEvents(), 1);
    EXPECT_EQ(recorder->setStopped(), 0);
}

}  // namespace
