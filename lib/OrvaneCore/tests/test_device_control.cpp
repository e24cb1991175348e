// The device-control thread in a thread tree like the editor's: start-up
// from the installed descriptors and factory presets, backups across
// restarts, the facade collections, commands and change handling.
#include <gtest/gtest.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "devctrl/MMSInstanceBroker.h"
#include "device_control_fixture.h"
#include "oswrap/oswrap.h"

using namespace dctest;
using MMSFUNC::MMSAddress;

namespace {

// The assertion sits in a void helper, so a refused write fails the case but returns only from
// here; the calling case runs on. A result of zero or above from setValue counts as accepted.
void write(unsigned int field, const char* path, const KVariant& value, std::vector<unsigned int> indices = {}) {
    ASSERT_GE(at(field, path, indices).setValue(value, 0, 1, 0, 0, 0), 0) << path;
}

// Signed parameters pass through here as their 32-bit pattern, and the callers cast back: a fader
// level of -1234 is returned as 4294966062 and becomes -1234 again through (int32_t).
unsigned int number(unsigned int field, const char* path, std::vector<unsigned int> indices = {}) {
    return at(field, path, indices).getValue().toUInt32();
}

// A value without a string gives "", because building a std::string from a null pointer is
// undefined. The variant stays in a local while its characters are copied. A caller can't tell a
// missing string from an empty one.
std::string text(unsigned int field, const char* path) {
    KVariant v = at(field, path).getValue();
    return v.toString() != nullptr ? v.toString() : "";
}

// Kept unsigned so that a status can be compared directly with constants such as 0x80000000u,
// which as a signed number would be negative.
unsigned int result(const TMS::AbstractMessage& m) { return m.data("Result").toUInt32(); }

class DeviceControlStartup : public DeviceControlTest {};

TEST_F(DeviceControlStartup, BuildsTheStoreAndFillsTheDataFoldersOnce) {
    start();
    EXPECT_EQ(m_log.count("Cannot build"), 0);
    EXPECT_EQ(m_log.count("Cannot regist"), 0);
    DeviceControl::MMSInstanceBroker* broker = ORVANE::getMMSInstanceBroker();
    ASSERT_NE(broker, nullptr);
    // Each field must exist and also be known to the broker under its configured name. The null
    // check is an ASSERT and ends the case; a name the broker lacks is only noted, so the loop
    // goes on to report the others.
    for (unsigned int i = 0; i < ORVANE::OrvaneDeviceControlThread::FIELD_NUM; ++i) {
        ASSERT_NE(m_Dc->field(i), nullptr) << i;
        DeviceControl::MMSInstanceBroker::CATEGORY_ITEM_TYPE type;
        EXPECT_EQ(broker->checkItem(&type, ORVANE::getMMSConfig(i)->name), 0) << i;
    }
    for (const char* folder : {"Current", "CurrentList", "CurrentUnloadable", "Library/BankA", "Library/BankB",
                               "Library/Dante"})
        EXPECT_TRUE(coretest::exists(userData() + "/" + folder + "/.keep")) << folder;
    // The scene banks clear files that are no scenes of theirs.
    for (const char* folder : {"SceneList/BankA", "SceneList/BankB"})
        EXPECT_TRUE(coretest::exists(userData() + "/" + folder)) << folder;
    EXPECT_TRUE(coretest::exists(userData() + "/preset_copied"));
    EXPECT_TRUE(coretest::exists(userData() + "/Current/CurrentBackupFile.bup"));
    // An unknown city of the first start becomes the default one.
    EXPECT_EQ(text(kStaticSetup, "DateTime/CityName"), "Tokyo");
    EXPECT_EQ(number(kStaticSetup, "DateTime/SummerTime"), 0u);

    // A second start copies nothing: the user's own file stays.
    coretest::writeFile(userData() + "/CurrentList/mine.txt", "x");
    // The extra file is put in place before the stop, so it lies there during the whole second
    // start. Had that start filled or cleared CurrentList again, the file could be gone by the
    // check below.
    stop();
    start();
    EXPECT_TRUE(coretest::exists(userData() + "/CurrentList/mine.txt"));
}

// "UserDataPath = /" leaves no user data folder: below it the data folders
// would fall on the root and the working directory, whose files the lists'
// clean-up would remove. The store still starts; no folder is touched.
TEST_F(DeviceControlStartup, WithoutAUserDataFolderNoFolderIsPreparedOrCleared) {
    coretest::writeFile(m_Dir / "Resources/SystemSetting.ini",
                        "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = /\n");
    // The ini file just written takes effect only once the settings are read again, so this has to
    // come before start(). The ASSERT after it makes sure the root path really is empty; otherwise
    // the case would pass without testing anything.
    reloadSettings();
    ASSERT_EQ(ORVANE::OrvaneProductInfo::getInstance()->dataPath(ORVANE::DATA_DIR_ROOT, false), "");
    const std::string work = m_Dir / "work";
    coretest::makeDir(work);
    coretest::writeFile(work + "/keep.txt", "mine");
    // The working directory belongs to the whole process, so the old one is kept and put back
    // right after stop(), before the checks that could fail. In between, keep.txt is the bait: a
    // relative folder path that got cleared would take it away.
    char previous[4096] = {};
    ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(chdir(work.c_str()), 0);
    start();
    stop();
    EXPECT_EQ(chdir(previous), 0);
    EXPECT_EQ(coretest::readFile(work + "/keep.txt"), "mine");
    EXPECT_GE(m_log.count("no user data folder"), 1);
    // stat gives 0 for an entry that exists, so a non-zero result means nothing of that name lies
    // at the root. These are the places where an empty data path followed by "/..." would end up.
    struct stat st;
    for (const char* atRoot : {"/preset_copied", "/BankA", "/Current"})
        EXPECT_NE(stat(atRoot, &st), 0) << atRoot;
}

TEST_F(DeviceControlStartup, UnknownCityBecomesTokyoWithoutSummerTime) {
    start();
    // The length counts the terminating zero: "Atlantis" has 8 characters, hence 9. The same holds
    // for "scene007" with 9 and "secret" with 7 in the cases below.
    write(kStaticSetup, "DateTime/CityName", KVariant("Atlantis", 9));
    // Summer time is switched on first so that the 0 read after the restart shows a reset, and not
    // merely a value that was never touched.
    write(kStaticSetup, "DateTime/SummerTime", KVariant(1u));
    m_Gui->sendCommand("Backup", {{"Target", "All"}, {"Reason", "test"}});
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup"));
    stop();
    start();
    EXPECT_EQ(text(kStaticSetup, "DateTime/CityName"), "Tokyo");
    EXPECT_EQ(number(kStaticSetup, "DateTime/SummerTime"), 0u);
}

TEST_F(DeviceControlStartup, AMissingDescriptorLeavesThatFieldEmptyAndTheStoreReady) {
    // The removal is asserted because with the descriptor still in place the start would build all
    // fields and the case would check the wrong situation.
    ASSERT_EQ(remove((m_Dir / "Resources/Descriptor/mms_FX.xml").c_str()), 0);
    start();
    // The full line must appear once, and the bare "Cannot build" below must also appear once.
    // Together the two counts show that FX is the one field that failed and that its loss did not
    // pull others down.
    EXPECT_EQ(m_log.count("[E] OrvaneDeviceControlThread::onInitialize - Cannot build 'MMS Field[FX]:[FX]' by "
                          "[mms_FX.xml] !\n"),
              1);
    EXPECT_EQ(m_log.count("Cannot build"), 1);
    EXPECT_EQ(mmsState(), 1u);
}

class DeviceControlBackup : public DeviceControlTest {
protected:
    // From here on the backups are written only by what the case does: the
    // clock is held and a tick of theirs that fell due before is served.
    void quiet() {
        // The clock is held before the tick is served. The other way round, time could run on
        // after the tick and make another one due, and a backup could then slip in between two
        // checks.
        holdClock();
        ASSERT_TRUE(tick());
    }
};

TEST_F(DeviceControlBackup, EditsSavedByBackupAllSurviveARestart) {
    start();
    write(kMixing, "InputChannel/Fader/Level", KVariant((int32_t)-1234), {3, 0, 0});
    write(kSceneList, "Bank/Info/FileName", KVariant("scene007", 9), {1, 7, 0});
    write(kStaticSetup, "DateTime/TimeFormat", KVariant(1u));
    write(kCalibration, "PortTrim/InputPort/Trim", KVariant((int32_t)12), {0, 5, 0});
    // Waiting for the reply, and for its result 0, makes sure the backup asked for has been
    // carried out before the stop. The four edits lie in four different fields, among them a
    // negative number and a string, so the restart has to bring back more than one kind of value.
    m_Gui->sendCommand("Backup", {{"Target", "All"}, {"Reason", "keep"}});
    TMS::AbstractMessage reply;
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup", &reply));
    EXPECT_EQ(result(reply), 0u);
    stop();
    start();
    EXPECT_EQ((int32_t)number(kMixing, "InputChannel/Fader/Level", {3, 0, 0}), -1234);
    KVariant name = at(kSceneList, "Bank/Info/FileName", {1, 7, 0}).getValue();
    ASSERT_NE(name.toString(), nullptr);
    EXPECT_STREQ(name.toString(), "scene007");
    EXPECT_EQ(number(kStaticSetup, "DateTime/TimeFormat"), 1u);
    EXPECT_EQ((int32_t)number(kCalibration, "PortTrim/InputPort/Trim", {0, 5, 0}), 12);
}

TEST_F(DeviceControlBackup, ATruncatedCurrentFileIsRestoredFromTheOldCopy) {
    start();
    write(kMixing, "InputChannel/Fader/Level", KVariant((int32_t)-500), {2, 0, 0});
    m_Gui->sendCommand("Backup", {{"Target", "All"}, {"Reason", ""}});
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup"));
    stop();  // finalisation writes the current backup again: both hold the edit
    const std::string current = userData() + "/Current/CurrentBackupFile.bup";
    const std::string bytes = coretest::readFile(current);
    // The size check keeps the cut meaningful: more than 64 bytes leaves at least 32 after
    // halving, so the next start meets a damaged file and not an empty one.
    ASSERT_GT(bytes.size(), 64u);
    coretest::writeFile(current, bytes.substr(0, bytes.size() / 2));
    // Emptied between the two runs, so the restore message counted below can only come from the
    // start that found the cut file.
    m_log.clear();
    start();
    EXPECT_EQ(m_log.count("Memories were restored from old backup file."), 1);
    EXPECT_EQ((int32_t)number(kMixing, "InputChannel/Fader/Level", {2, 0, 0}), -500);
    // Both files now hold the restored memories, written by the start
    // itself: the old copy alone brings them back too.
    quiet();
    // quiet() comes first so that neither the count nor the files move while they are compared.
    // The two sizes are then held against that of the whole file from before the cut.
    EXPECT_EQ(m_Dc->backup(ORVANE::BACKUP_MODE_CURRENT).written(), 2u);
    EXPECT_EQ(coretest::readFile(current).size(), bytes.size());
    EXPECT_EQ(coretest::readFile(current + ".old").size(), bytes.size());
    stop();
    // The file is removed after stop(), since finalisation writes the current backup again and
    // would bring it back. What the next start reads must then come from the ".old" copy.
    ASSERT_EQ(remove(current.c_str()), 0);
    start();
    EXPECT_EQ((int32_t)number(kMixing, "InputChannel/Fader/Level", {2, 0, 0}), -500);
}

TEST_F(DeviceControlBackup, PasswordIsWrittenAtOnceAndMixingAtTheNextTimerTick) {
    start();
    ASSERT_TRUE(gotFacades(*m_Gui));
    quiet();
    const ORVANE::OrvaneBackupFunc& backup = m_Dc->backup(ORVANE::BACKUP_MODE_CURRENT);
    const std::string current = userData() + "/Current/CurrentBackupFile.bup";
    // Baselines are taken only after quiet(), so later differences belong to this case. With a
    // count of 5 here, the password must make it 6 and the timer 7.
    const unsigned int written = backup.written();
    const std::string before = coretest::readFile(current);
    ASSERT_FALSE(before.empty());
    write(kSecurity, "UserAccount/RV8/Account/Password", KVariant("secret", 7), {0, 1, 0});
    // Written by the walk of the change, the clock standing still.
    ASSERT_TRUE(waitFor([&] { return backup.written() != written; }, 20000));
    // The wait above ends as soon as the count moves. Letting the walk finish before the exact
    // comparison also catches a second write that would follow the first.
    walked();
    EXPECT_EQ(backup.written(), written + 1);
    const std::string afterPassword = coretest::readFile(current);
    EXPECT_NE(afterPassword, before);

    write(kMixing, "InputChannel/Fader/Level", KVariant((int32_t)-700), {4, 0, 0});
    // The walks of the edit and of the edit flag it raised are over, and the
    // file is still the one of the password.
    ASSERT_TRUE(waitFor([&] { return number(kSetup, "Scene/EditFlag") == 1u; }, 20000));
    walked();
    EXPECT_EQ(backup.written(), written + 1);
    EXPECT_EQ(coretest::readFile(current), afterPassword);
    // The held clock jumps by 10,000 ms, which makes the timer due without real waiting. The fader
    // edit and the edit flag it raised are both pending by then, yet the count may grow by one
    // only: they share a single write.
    oswrap_test_Advance1ms(10000);
    EXPECT_TRUE(waitFor([&] { return backup.written() > written + 1; }, 20000));
    walked();
    EXPECT_EQ(backup.written(), written + 2);
    EXPECT_NE(coretest::readFile(current), afterPassword);
}

TEST_F(DeviceControlBackup, FinalisationWritesTheBackupsOnceTheFacadesAreBack) {
    start();
    ASSERT_TRUE(gotFacades(*m_Gui));
    ASSERT_TRUE(gotFacades(*m_Sync));
    const std::string files[] = {userData() + "/Current/CurrentBackupFile.bup",
                                 userData() + "/CurrentUnloadable/CurrentUnloadableBackupFile.bup",
                                 userData() + "/System/SystemBackupFile.bup"};
    const std::string list = userData() + "/CurrentList/CurrentListBackupFile.bup";
    quiet();
    // The old copies are deleted so that finding them again after stop() proves a write during
    // finalisation. Asserting the removal also shows that they were there before. The list backup
    // gets the same treatment but must stay away, as finalisation does not write it.
    for (const std::string& f : files) ASSERT_EQ(remove((f + ".old").c_str()), 0) << f;
    ASSERT_EQ(remove((list + ".old").c_str()), 0);
    stop();
    for (const std::string& f : files) EXPECT_TRUE(coretest::exists(f + ".old")) << f;
    EXPECT_FALSE(coretest::exists(list + ".old"));
    EXPECT_EQ(m_log.count("Waiting all facade releasing"), 0);
    EXPECT_EQ(m_log.count("facades were not returned"), 0);
}

class DeviceControlFacades : public DeviceControlTest {};

TEST_F(DeviceControlFacades, OnlyConsoleSetupGetsACommunicationFilter) {
    start();
    // The body runs on the other thread, so a failing ASSERT inside leaves the lambda and not the
    // test function. The facades are built and released within this one call, on the same thread.
    m_Sync->runInThread([&] {
        ORVANE::OrvaneFacadeCollection collection;
        ASSERT_EQ(collection.initialize("Probe", nullptr), 0);
        ASSERT_EQ(collection.buildFacade(true, 1, m_Sync->getTaskId() + 0x10000u, true), 0);
        EXPECT_EQ(collection.getFacade(18), nullptr);
        for (unsigned int i = 0; i < ORVANE::OrvaneFacadeCollection::FACADE_NUM; ++i) {
            EXPECT_NE(collection.getFacade(i), nullptr) << i;
            // Comparing two truth values checks both directions at once: the console setup must
            // have a filter, and the other fields must have none. The size in the next line has to
            // agree with that.
            EXPECT_EQ(collection.getCommFilter(i) != nullptr, i == kConsoleSetup) << i;
            EXPECT_EQ(collection.getCommFilterSize(i) != 0, i == kConsoleSetup) << i;
        }
        const unsigned int size = collection.getCommFilterSize(kConsoleSetup);
        const std::string image(static_cast<const char*>(collection.getCommFilter(kConsoleSetup)), size);
        EXPECT_NE(image, std::string(size, '\xFF'));
        // The same image made by hand: all held back but the 12 local paths,
        // each at every index.
        MMSFUNC::FieldCollectionForKR fields;
        const ORVANE::MMSConfig* row = ORVANE::getMMSConfig(kConsoleSetup);
        ASSERT_EQ(row->filterPathNum, 12u);
        // The length is handed over explicitly because the image is binary: a zero byte inside it
        // would otherwise end the string early and hide differences behind it.
        auto bytes = [](const MMSFUNC::AbstractFilter& f) {
            return std::string(static_cast<const char*>(f.filter()), f.filterSize());
        };
        // Uses EXPECT because a lambda returning a value can't contain ASSERT. A path that does
        // not resolve is therefore reported by name, and the address is still returned.
        auto anyIndex = [&](const char* path) {
            MMSAddress address(&fields, kConsoleSetup, nullptr, path);
            EXPECT_TRUE(address.isResolved()) << path;
            address.setAnyChAll();
            return address;
        };
        MMSFUNC::AbstractFilter expected;
        ASSERT_EQ(expected.initialize(&fields, kConsoleSetup, true), 0);
        for (unsigned int p = 0; p < row->filterPathNum; ++p) ASSERT_EQ(expected.clear(anyIndex(row->filterPaths[p])), 0);
        EXPECT_EQ(bytes(expected), image);
        // Each listed path was clear at every index, and another parameter
        // was held back: changing either changes the image.
        for (unsigned int p = 0; p < row->filterPathNum; ++p) {
            MMSFUNC::AbstractFilter changed;
            ASSERT_EQ(changed.initialize(&fields, kConsoleSetup, true), 0);
            // Clears 11 of the 12 paths, leaving out p. For p = 0 the paths 1 to 11 are cleared,
            // and the image must differ from the real one. A path listed twice, or covered by
            // another, would give an equal image and fail here.
            for (unsigned int q = 0; q < row->filterPathNum; ++q)
                if (q != p) ASSERT_EQ(changed.clear(anyIndex(row->filterPaths[q])), 0);
            EXPECT_NE(bytes(changed), image) << row->filterPaths[p];
        }
        MMSFUNC::AbstractFilter selected;
        ASSERT_EQ(selected.copy(expected), 0);
        ASSERT_EQ(selected.clear(anyIndex("Common/SelectedCH")), 0);
        EXPECT_NE(bytes(selected), image);
        EXPECT_EQ(collection.releaseFacade(), 0);
    });
}

}  // namespace

namespace {

class DeviceControlCommands : public DeviceControlTest {};

// The wanted events in that order among what the thread got.
bool inOrder(const std::vector<unsigned int>& events, std::vector<unsigned int> wanted) {
    // Greedy search for a subsequence, so other events may lie between. Events {1, 3, 6} with
    // wanted {1, 6} match 1, skip 3, match 6 and give true; {6, 1} stops after matching 1 and
    // gives false. The bound is tested first because next equals the size once all are found.
    size_t next = 0;
    for (unsigned int e : events)
        if (next < wanted.size() && e == wanted[next]) ++next;
    return next == wanted.size();
}

TEST_F(DeviceControlCommands, InitializeAndBackupReplyWithTheirStatus) {
    start();
    ASSERT_TRUE(gotFacades(*m_Gui));
    m_Gui->clear();
    // Called directly on another thread, not sent as a command, yet the reply is still expected at
    // the GUI thread.
    m_Sync->runInThread([] { EXPECT_EQ(ORVANE::OrvaneFactoryPresetOperator::initializeCurrentMemories(), 0); });
    TMS::AbstractMessage reply;
    ASSERT_TRUE(m_Gui->waitMessage("Re:Initialize", &reply));
    EXPECT_EQ(result(reply), 0u);
    EXPECT_STREQ(reply.data("Target").toString(), "Current");
    // Events are bits of the thread's event flag: those set before one poll
    // come in bit order, so 8 may follow 6 and only 1 is sure to come first.
    ASSERT_TRUE(waitFor([&] { return m_Gui->countEvent(6) > 0 && m_Gui->countEvent(8) > 0; }));
    EXPECT_TRUE(inOrder(m_Gui->events(), {1, 6}));

    const struct {
        const char* command;
        const char* target;
        unsigned int status;
    } cases[] = {
        {"Initialize", "Dante", 0x80000000u},
        {"Backup", "Current", 0x80000000u},
        {"Backup", "System", 0u},
    };
    for (const auto& c : cases) {
        // Two rows wait for the same "Re:Backup". Without emptying the received messages, the last
        // row could be answered by the reply of the row before it.
        m_Gui->clear();
        m_Gui->sendCommand(c.command, {{"Target", c.target}, {"Reason", "why"}});
        const std::string name = std::string("Re:") + c.command;
        ASSERT_TRUE(m_Gui->waitMessage(name, &reply)) << name;
        EXPECT_EQ(result(reply), c.status) << c.command << " " << c.target;
        EXPECT_STREQ(reply.data("Target").toString(), c.target);
        if (strcmp(c.command, "Backup") == 0) EXPECT_STREQ(reply.data("Reason").toString(), "why");
    }
    EXPECT_GT(m_log.count("[E] OrvaneDeviceControlThread::onReceiveMessage - initialize failed!\n"), 0);
    EXPECT_GT(m_log.count("[E] OrvaneDeviceControlThread::onReceiveMessage - backup failed!\n"), 0);
}

TEST_F(DeviceControlCommands, PrepareToSyncClearsOnlyOnTheReceivingSide) {
    start();
    ASSERT_TRUE(gotFacades(*m_Sync));
    // The console receives this direction: the editor replies at once.
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ClientToServer"}}, {{"UnitId", 241}});
    TMS::AbstractMessage reply;
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
    EXPECT_EQ(reply.data("UnitId").toUInt32(), 241u);
    EXPECT_EQ(m_Dc->syncingUnitMask(), 0u);

    // Both directions are answered under the same name, so the first reply has to go before the
    // second is awaited.
    m_Sync->clear();
    // Starts the flag from 0, so that a 1 seen later can only come from a scene edit.
    write(kSetup, "Scene/EditFlag", KVariant(0u));
    m_Sync->sendCommand("PrepareToSync", {{"SyncDirection", "ServerToClient"}}, {{"UnitId", 241}});
    ASSERT_TRUE(m_Sync->waitMessage("Re:PrepareToSync", &reply));
    // The unit id is folded into 32 bits: 241 = 7 * 32 + 17, so bit 17 is set and the mask reads
    // 0x20000. Ids that differ by a multiple of 32 share a bit.
    EXPECT_EQ(m_Dc->syncingUnitMask(), 1u << (241 % 32));
    // While the unit is filled, scene edits leave the edit flag alone ...
    write(kMixing, "InputChannel/Fader/Level", KVariant((int32_t)-300), {1, 0, 0});
    // Device control takes the write's change event before the command sent
    // after it: the walk has run once the backup is answered.
    m_Gui->sendCommand("Backup", {{"Target", "System"}});
    ASSERT_TRUE(m_Gui->waitMessage("Re:Backup"));
    EXPECT_EQ(number(kSetup, "Scene/EditFlag"), 0u);
    // ... until the link reports the editor synchronised.
    publish("EditorState", 6);
    ASSERT_TRUE(waitFor([&] { return m_Dc->syncingUnitMask() == 0u; }));
    // A level other than the -300 written before, so this is a real change. It is written only
    // after the mask has gone back to 0; earlier it would be treated like the edit above and leave
    // the flag at 0.
    write(kMixing, "InputChannel/Fader/Level", KVariant((int32_t)-310), {1, 0, 0});
    EXPECT_TRUE(waitFor([&] { return number(kSetup, "Scene/EditFlag") == 1u; }));
}

}  // namespace

#include "OrvaneCore/OrvaneGUIRoot.h"
#include "WMSG/WarningManager.h"

namespace {

// Stands in for the GUI and turns each notification into one line of text, so that a case can
// compare kind, counts, name, end mark and status together. A missing first name shows as "-", and
// the status is printed as an unsigned decimal.
class FakeGUIRoot : public ORVANE::IOrvaneGUIRoot {
public:
    void notifySaveLoadStatus(int kind, unsigned int current, unsigned int total, const char* name1, const char*,
                              bool finished, kerr_t status) override {
        calls.push_back(std::to_string(kind) + " " + std::to_string(current) + "/" + std::to_string(total) + " " +
                        (name1 != nullptr ? name1 : "-") + (finished ? " end " : " ") + std::to_string((unsigned)status));
    }
    QObject* getDebugConsoleWindow() override { return nullptr; }
    std::vector<std::string> calls;
};

class DeviceControlContainerFiles : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        // The rows are static and so outlive the table object that is initialised from them. They
        // hold the ids the case below expects.
        static const WMSG::WarningMessage kRows[] = {
            {"WMID_FILE_ACCESS_ERROR", 0, 0, 1, 0, 0, nullptr, "access"},
            {"WMID_FILE_FORMAT_ERROR", 0, 0, 1, 0, 0, nullptr, "format"},
            {"WMID_FILE_OTHER_ERROR", 0, 0, 1, 0, 0, nullptr, "other"},
            {"WMID_FILE_LOAD_FINISH", 0, 0, 1, 0, 0, nullptr, "loaded"},
            {"WMID_FILE_LOAD_ABORT", 0, 0, 1, 0, 0, nullptr, "load aborted"},
            {"WMID_FILE_SAVE_FINISH", 0, 0, 1, 0, 0, nullptr, "saved"},
            {"WMID_FILE_SAVE_ABORT", 0, 0, 1, 0, 0, nullptr, "save aborted"},
        };
        ASSERT_EQ(m_Table.initialize("en", kRows, sizeof kRows / sizeof kRows[0]), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
        ORVANE::setOrvaneGUIRoot(&m_Root);
    }
    void TearDown() override {
        // The global pointer is withdrawn first, as m_Root goes away with the fixture and must not
        // be reachable afterwards.
        ORVANE::setOrvaneGUIRoot(nullptr);
        (void)WMSG::WarningManager::getInstance()->finalize();
        tmstest::TmsTest::TearDown();
    }
    // Reading consumes: the message is cancelled once its id is copied, so a second call does not
    // return it again. With nothing pending the result is "", which the cases use to check that no
    // warning was raised.
    std::string prior() {
        char id[64] = {0};
        if (WMSG::WarningManager::getInstance()->getPriorMessageId(id, sizeof id) != 0) return "";
        (void)WMSG::WarningManager::getInstance()->cancelPriorMessage();
        return id;
    }
    WMSG::WarningMessageTableStatic m_Table;
    FakeGUIRoot m_Root;
};

TEST_F(DeviceControlContainerFiles, ErrorsAndResultsBecomeWarningsAndReachTheGUIRoot) {
    // The thread object is only constructed, never started; its file callbacks are called straight
    // from the test.
    ORVANE::OrvaneDeviceControlThread dc;
    using P = FILECACHE::IMBDFObserver;
    const struct {
        unsigned int status;
        const char* warning;
    } errors[] = {
        {0x80000004u, "WMID_FILE_ACCESS_ERROR"},
        {0x80000003u, "WMID_FILE_FORMAT_ERROR"},
        {0x80000009u, "WMID_FILE_OTHER_ERROR"},
        {0x00000004u, ""},  // not a failure: ignored
    };
    for (const auto& e : errors) {
        m_Root.calls.clear();
        dc.onMBDFErrorOccurred(P::PROGRESS_WRITE, "a.prj", e.status);
        EXPECT_EQ(prior(), e.warning) << std::hex << e.status;
        EXPECT_EQ(m_Root.calls.size(), e.warning[0] != '\0' ? 1u : 0u);
    }
    m_Root.calls.clear();
    dc.onMBDFErrorOccurred(P::PROGRESS_READ, "b.prj", 0x80000004u);
    // Kind 0 is the read, both counts are 0 because an error carries no progress, and the status
    // 0x80000004 appears as 2147483652.
    EXPECT_EQ(m_Root.calls, (std::vector<std::string>{"0 0/0 b.prj end " + std::to_string(0x80000004u)}));
    (void)prior();

    dc.onMBDFProgressChanged(P::PROGRESS_READ, 3, 10, "b.prj", nullptr, false);
    EXPECT_EQ(prior(), "");
    dc.onMBDFProgressChanged(P::PROGRESS_READ, 10, 10, "b.prj", nullptr, true);
    EXPECT_EQ(prior(), "WMID_FILE_LOAD_FINISH");
    // Finished, but with 4 of 10 done: the counts decide between the finish and the abort warning.
    // The call with 3 of 10 above raised none, since it was not marked as finished.
    dc.onMBDFProgressChanged(P::PROGRESS_READ, 4, 10, "b.prj", nullptr, true);
    EXPECT_EQ(prior(), "WMID_FILE_LOAD_ABORT");
    EXPECT_EQ(m_log.count("[E] OrvaneDeviceControlThread::onMBDFProgressChanged - load project file failed!\n"), 1);
    dc.onMBDFProgressChanged(P::PROGRESS_WRITE, 10, 10, "c.prj", nullptr, true);
    EXPECT_EQ(prior(), "WMID_FILE_SAVE_FINISH");
    dc.onMBDFProgressChanged(P::PROGRESS_WRITE, 2, 10, "c.prj", nullptr, true);
    EXPECT_EQ(prior(), "WMID_FILE_SAVE_ABORT");
    // One error and five progress calls since the list was last emptied. The unfinished one counts
    // too: it raises no warning but still reaches the GUI root.
    EXPECT_EQ(m_Root.calls.size(), 6u);
}

}  // namespace
