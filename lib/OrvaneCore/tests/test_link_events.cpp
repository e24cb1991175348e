// The console link's text events over fields built from the installed
// descriptors: the synchronisation status in "ConsoleStatus" and the file
// filter, the events the maker builds (and that they parse back), and the
// executor's operations with the messages and warnings they hand on.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneCore/OrvaneEventMaker.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/SyncStatusInfo.h"
#include "OrvaneCore/tests/fake_scene_list.h"
#include "TMS/tests/tms_test_util.h"
#include "WMSG/WarningManager.h"
#include "comctrl/Core/EventMessengerProtocol.h"
#include "core_fields.h"

using namespace ORVANE;
using MMSFUNC::MMSAddress;

namespace {

// Tests compare failures with this exact code, so a function that starts failing with another code
// breaks them. The recorder test is the exception: there kFail in a row only means that
// KLIB_FAILED must hold.
const kerr_t kFail = (kerr_t)0x80000000;
using namespace coretest;

// A console whose field collection holds the five fields the tests name, with helpers that go
// straight to its addresses. Calls such as setToMMS() and executeEditorEvent() are given no store
// and find the console by themselves, so a Store must be alive before they run. Reading back
// through this class checks what they wrote independently of the code under test.
class Store {
public:
    // The product type lives outside the Store, in OrvaneProductInfo's instance, so it is set
    // again for every Store. OrvaneChInfo is reset after it and not before, so that nothing it
    // kept from an earlier product outlasts the change.
    Store()
        : console(mmsfunctest::Descriptors::Installed,
                  {"ConsoleStatus", "ConsoleSetup", "StaticSetup", "Setup", "Property"}) {
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
    }
    // The address points into this Store's collection and must not outlive it. The field's name is
    // looked up by its index, so the index has to be one of the fields the console was built with.
    MMSAddress at(unsigned int field, const char* path) {
        return MMSAddress(&console.collection, field, console.collection.fieldInfo(field)->name, path);
    }
    // Indices are given only for the levels that have channels. For
    // "CommSession/DirSyncTo/SceneList/InitSyncNum" with {slot, bank}, the first such level takes
    // the slot and the next one the bank. If factor is passed, it receives the factor stored with
    // the value, which tells who wrote it.
    unsigned int read(unsigned int field, const char* path, std::vector<unsigned int> indices = {},
                      unsigned char* factor = nullptr) {
        MMSAddress a = at(field, path);
        // The index advances only when a level has channels, so plain nodes on the path use none
        // up. Counting levels and indices together would put the bank on the wrong node.
        for (unsigned int level = 0, i = 0; level < a.levelNum() && i < indices.size(); ++level)
            if (a.getChMax(level) > 0) (void)a.setCh(level, indices[i++]);
        KVariant v;
        // A failed read is recorded, but the helper still returns a value: a fatal ASSERT needs a
        // function that returns void. The path in the message tells which read it was.
        EXPECT_EQ(a.getValue(v, factor), 0) << path;
        return v.toUInt32();
    }
    std::string text(unsigned int field, const char* path) {
        KVariant v;
        EXPECT_EQ(at(field, path).getValue(v), 0) << path;
        // A value that holds no string reads as "", since building a std::string from a null
        // pointer is undefined.
        return v.toString() != nullptr ? v.toString() : "";
    }
    void write(unsigned int field, const char* path, const KVariant& value, std::vector<unsigned int> indices = {}) {
        MMSAddress a = at(field, path);
        for (unsigned int level = 0, i = 0; level < a.levelNum() && i < indices.size(); ++level)
            if (a.getChMax(level) > 0) (void)a.setCh(level, indices[i++]);
        // The ASSERT leaves only this helper, not the test that called it, so the test runs on
        // with the old value. What is written here reads back with factor 0, which lets the
        // channel test tell its own preset from a write by the executor.
        ASSERT_EQ(a.setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    // The ten counts of a slot and direction, in the record's order.
    std::vector<unsigned int> counts(unsigned int slot, bool from) {
        // "From" holds what the peer reported about itself, as NotifySyncStatus stores it; "To" is
        // the other direction. Both have the same lists below them, so only this node differs.
        const std::string node = std::string("CommSession/") + (from ? "DirSyncFrom" : "DirSyncTo");
        std::vector<unsigned int> out;
        // Directories 0 and 1 are the scene banks 0 and 1, and 2 to 4 are the library banks 0 to
        // 2. Directory 4, for example, is library bank 2, and its two counts land at positions 8
        // and 9 of the result.
        for (unsigned int d = 0; d < 5; ++d) {
            const bool scene = d < 2;
            const unsigned int bank = scene ? d : d - 2;
            const std::string list = node + (scene ? "/SceneList/" : "/LibraryList/");
            out.push_back(read(kConsoleStatus, (list + "InitSyncNum").c_str(), {slot, bank}));
            out.push_back(read(kConsoleStatus, (list + "RequestedNum").c_str(), {slot, bank}));
        }
        return out;
    }

    mmsfunctest::Console console;
};

// Builds a record from its leading counts: record({1, 2, 3}) leaves the other seven at their
// default of 0, and values past the tenth are ignored. Even positions are initial sync counts, odd
// ones requested counts.
SyncStatusInfo record(std::vector<unsigned int> values) {
    SyncStatusInfo info;
    for (unsigned int i = 0; i < values.size() && i < 10; ++i) info.count[i] = values[i];
    return info;
}

// ---------------------------------------------------------- status, filter

TEST(SyncStatus, TheTenCountsLandUnderTheirSlotAndDirection) {
    Store store;
    // Ten different values, so that two counts stored in each other's place would show. With equal
    // values a swap of INI and REQ or of two banks would pass.
    const SyncStatusInfo info = record({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    ASSERT_EQ(info.setToMMS(0, false), 0);
    EXPECT_EQ(store.counts(0, false), (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(store.counts(0, true), std::vector<unsigned int>(10, 0));
    EXPECT_EQ(store.counts(1, false), std::vector<unsigned int>(10, 0));

    // Slot 14 is the last one. Together with slot 0 above it covers both ends of the range, and
    // this time the other direction.
    ASSERT_EQ(info.setToMMS(14, true), 0);
    EXPECT_EQ(store.counts(14, true), (std::vector<unsigned int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
}

TEST(SyncStatus, ASlotPastTheStoreIsRefusedAndWritesNothing) {
    Store store;
    // The slots run from 0 to 14, so 15 is the first one refused. The record is filled with ones
    // because a stray write of zeros could not be told from the untouched store checked below.
    EXPECT_EQ(record({1, 1, 1, 1, 1, 1, 1, 1, 1, 1}).setToMMS(15, false), kFail);
    for (unsigned int slot = 0; slot < 15; ++slot) EXPECT_EQ(store.counts(slot, false), std::vector<unsigned int>(10, 0));
}

TEST(SyncStatus, OnlyInitialSyncCountsHoldScenesAndLibrariesBack) {
    const struct {
        unsigned int slot;
        bool from;
        // Positions 0 and 2 are the initial counts of the scenes, 4, 6 and 8 those of the
        // libraries. One of them above 0 holds its own kind back and leaves the other kind
        // finished. The odd positions may be anything.
        std::vector<unsigned int> counts;
        bool sceneFinished, libraryFinished;
    } cases[] = {
        {0, false, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, true, true},
        {0, false, {0, 5, 0, 5, 0, 5, 0, 5, 0, 5}, true, true},  // requested counts alone
        {3, false, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {14, true, {0, 0, 2, 0, 0, 0, 0, 0, 0, 0}, false, true},
        {7, true, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}, true, false},  // the Dante library
        {1, false, {0, 0, 0, 0, 0, 0, 4, 0, 0, 0}, true, false},
    };
    for (const auto& c : cases) {
        // A fresh store for each row, because the queries take a direction but no slot and look
        // over the slots together. The 1 left in slot 14 by the fourth row's kind of case would
        // otherwise keep the scenes unfinished in later rows that use another slot.
        Store store;
        ASSERT_EQ(record(c.counts).setToMMS(c.slot, c.from), 0);
        EXPECT_EQ(isSceneInitSyncFinished(c.from), c.sceneFinished) << c.slot;
        EXPECT_EQ(isLibraryInitSyncFinished(c.from), c.libraryFinished) << c.slot;
        // The other direction is untouched.
        EXPECT_TRUE(isSceneInitSyncFinished(!c.from));
        EXPECT_TRUE(isLibraryInitSyncFinished(!c.from));
    }
}

TEST(SyncStatus, AStoreWithoutTheNodeNeverBlocks) {
    // Without "ConsoleStatus" there are no counts to read. The two queries then answer "finished",
    // so code waiting for them goes on, while storing a record still reports its failure.
    mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"Setup"});
    EXPECT_TRUE(isSceneInitSyncFinished(true));
    EXPECT_TRUE(isLibraryInitSyncFinished(false));
    EXPECT_EQ(record({}).setToMMS(0, false), kFail);
}

TEST(SyncStatus, RecordsCompareOverAllTenCounts) {
    EXPECT_EQ(record({1, 2, 3}), record({1, 2, 3}));
    EXPECT_NE(record({1, 2, 3}), record({1, 2, 3, 0, 0, 0, 0, 0, 0, 1}));
    // The sum takes the requested counts of the three library banks, positions 5, 7 and 9: 6 + 8 +
    // 10 = 24. The scenes' requested counts, 2 and 4, are not in it.
    EXPECT_EQ(record({1, 2, 3, 4, 5, 6, 7, 8, 9, 10}).libraryRequestedNum(), 6u + 8u + 10u);
    DirSyncStatusInfo a{1, 2}, b{1, 3};
    EXPECT_NE(a, b);
    // directory(d) takes the pair at positions 2d and 2d + 1, so directory 4 gives counts 8 and 9,
    // here 1 and 2.
    EXPECT_EQ(record({0, 0, 0, 0, 0, 0, 0, 0, 1, 2}).directory(4), (DirSyncStatusInfo{1, 2}));
}

TEST(DirSyncStrategy, OnlyTheLastExtensionDecidesIgnoringCase) {
    // With an extension set, a name passes only if the text after its last dot equals it whole:
    // "a.b.rv8s" passes, while "a.rv8s.txt" ends in txt and "x.rv8" is merely a beginning. A
    // missing name is filtered as well. A null or empty extension switches the filter off, so even
    // a name without a dot passes.
    const struct {
        const char* extension;
        const char* name;
        bool filtered;
    } cases[] = {
        {"rv8s", "X.RV8S", false}, {"rv8s", "a.b.rv8s", false}, {"rv8s", "x.rv8p", true},
        {"rv8s", "noext", true},   {"rv8s", "a.rv8s.txt", true}, {"rv8s", "notes.txt", true},
        {"rv8s", "x.rv8", true},   {"rv8s", nullptr, true},      {nullptr, "noext", false},
        {nullptr, "x.rv8p", false}, {"", "any", false},
    };
    for (const auto& c : cases) {
        OrvaneDirSyncStrategy filter;
        ASSERT_EQ(filter.set(nullptr, c.extension), 0);
        EXPECT_EQ(filter.isSendFiltered(c.name), c.filtered)
            << (c.extension ? c.extension : "null") << " " << (c.name ? c.name : "null");
    }
}

// ------------------------------------------------------------------- maker

// The fields of an event text, in order, values unescaped.
std::vector<std::pair<std::string, std::string>> parse(const std::string& text) {
    // Collects fields until the text ends or cannot be parsed further. A text broken in the middle
    // gives a shorter list and no error of its own, so callers compare with the complete expected
    // list.
    std::vector<std::pair<std::string, std::string>> out;
    size_t offset = 0;
    while (offset < text.size()) {
        const char *key = nullptr, *value = nullptr;
        uint32_t kl = 0, vl = 0, next = 0;
        // The key and value pointers point into the text and are not terminated there, so their
        // lengths must be used. next is the distance to the following field. A step of 0 ends the
        // loop, which would otherwise read the same place forever.
        if (ComControl::evtpParseCommand(&key, &kl, &value, &vl, text.c_str() + offset,
                                         (uint32_t)(text.size() - offset), &next) != 0 || next == 0)
            break;
        char buffer[256];
        uint32_t n = 0;
        // Unescaping comes after the split: an escaped blank or colon must still be told from a
        // separator while the fields are being found. The string is then built from the returned
        // length n.
        EXPECT_EQ(ComControl::evtpRemoveEscapeSequence(buffer, sizeof buffer, value, vl, &n), 0);
        out.emplace_back(std::string(key, kl), std::string(buffer, n));
        offset += next;
    }
    return out;
}

TEST(EventMaker, TheEventsCarryTheirFieldsInOrder) {
    // The fields start with old text to show that the maker replaces what the caller's string held
    // and does not append to it.
    std::string name, fields = "old text";
    ASSERT_EQ(OrvaneEventMaker::notifySyncStatus(name, fields, SyncStatusInfo()), 0);
    EXPECT_EQ(name, "NotifySyncStatus");
    EXPECT_EQ(fields,
              "SCN0INI:0 SCN0REQ:0 SCN1INI:0 SCN1REQ:0 LIB0INI:0 LIB0REQ:0 LIB1INI:0 LIB1REQ:0 LIB2INI:0 LIB2REQ:0");

    ASSERT_EQ(OrvaneEventMaker::setClientTypeEvent(name, fields, OrvaneEventMaker::CLIENT_MIRELO, 2), 0);
    EXPECT_EQ(name + " " + fields, "SetClientType TYPE:Mirelo SYNCDIR:2");
    // The cast gives a client type the maker has no name for. It refuses the event, yet name still
    // reads "SetClientType" afterwards, so a caller has to go by the result and not by a filled
    // name.
    EXPECT_EQ(OrvaneEventMaker::setClientTypeEvent(name, fields, (OrvaneEventMaker::ClientType)2, 2), kFail);
    EXPECT_EQ(name, "SetClientType");

    ASSERT_EQ(OrvaneEventMaker::keepAliveEvent(name, fields), 0);
    EXPECT_EQ(name, "KeepAlive");
    // The string still held the previous event's text. An event without fields has to empty it, or
    // the old fields would go out under the new name.
    EXPECT_EQ(fields, "");

    // An empty argument drops its field together with the key, so "Stop" sends neither FILENAME
    // nor NUMBER.
    ASSERT_EQ(OrvaneEventMaker::transportEvent(name, fields, "Stop", "", ""), 0);
    EXPECT_EQ(fields, "OPERATE:Stop");
    // Blanks separate the fields, so the one inside the file name is sent with a backslash before
    // it. Unescaped, "song.wav" would be taken for the start of another field.
    ASSERT_EQ(OrvaneEventMaker::transportEvent(name, fields, "Play", "my song.wav", "3"), 0);
    EXPECT_EQ(fields, "OPERATE:Play FILENAME:my\\ song.wav NUMBER:3");

    ASSERT_EQ(OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "start", "all", "30", "10000"), 0);
    EXPECT_EQ(fields, "metertype:unicast operation:start target:all interval:30 duration:10000");
    ASSERT_EQ(OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "stop", "", "", ""), 0);
    EXPECT_EQ(fields, "metertype:unicast operation:stop");

    // Bit 31 prints as a negative number.
    ASSERT_EQ(OrvaneEventMaker::notifySyncStatus(name, fields, record({0x80000000u})), 0);
    // Twenty characters are exactly the first field: 8 for "SCN0INI:", 11 for "-2147483648" and 1
    // for the blank behind it.
    EXPECT_EQ(fields.substr(0, 20), "SCN0INI:-2147483648 ");
}

TEST(EventMaker, FieldsThatCannotBeEncodedFailTheEvent) {
    std::string name, fields;
    EXPECT_EQ(OrvaneEventMaker::onSetWarningMessage(name, fields, nullptr, "x"), kFail);
    EXPECT_EQ(name, "");
    // 250 blanks escape to 500 characters: more than a field may hold.
    EXPECT_EQ(OrvaneEventMaker::recallSceneEvent(name, fields, std::string(250, ' ')), kFail);
    // A plain letter needs no escape, so here the length alone decides: 240 characters still fit
    // and 250 do not. The limit is pinned only to somewhere between the two.
    EXPECT_EQ(OrvaneEventMaker::recallSceneEvent(name, fields, std::string(240, 'a')), 0);
    EXPECT_EQ(OrvaneEventMaker::recallSceneEvent(name, fields, std::string(250, 'a')), kFail);
    // A key with a blank in it would split into two fields when parsed, so it is refused and not
    // escaped as a value would be.
    EXPECT_EQ(OrvaneEventMaker::appendNumber(fields, "BAD KEY", 1), kFail);
}

TEST(EventMaker, TheSelectedChannelIsSentOnlyWhenItCanBeRead) {
    std::string name, fields;
    {
        // This console has no "ConsoleSetup", so the selected channel cannot be read. The block
        // closes it before the Store below builds its own.
        mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"Setup"});
        // Channel 0 is a real channel: an unreadable selection sends nothing.
        EXPECT_EQ(OrvaneEventMaker::changeSelectedChEvent(name, fields), kFail);
        EXPECT_EQ(fields, "");
    }
    Store store;
    const unsigned int channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 5, true).toData();
    store.write(kConsoleSetup, "Common/SelectedCH", KVariant(channel));
    ASSERT_EQ(OrvaneEventMaker::changeSelectedChEvent(name, fields), 0);
    // The channel word is printed as a signed number, as the counts are, so the expected text is
    // made with the same cast.
    EXPECT_EQ(fields, "CHINFO:" + std::to_string((int)channel));
}

TEST(EventMaker, EveryEventParsesBackToItsFields) {
    typedef std::vector<std::pair<std::string, std::string>> F;
    std::string name, fields;
    const SyncStatusInfo info = record({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    const struct {
        // Each builder writes into the one name and fields pair above and runs only in the loop
        // below. The rows therefore follow each other in the same strings, and text left by one
        // event would show up in the next one's fields.
        std::function<kerr_t()> build;
        F expected;
    } cases[] = {
        {[&] { return OrvaneEventMaker::setClientTypeEvent(name, fields, OrvaneEventMaker::CLIENT_EDITOR, 1); },
         {{"TYPE", "Editor"}, {"SYNCDIR", "1"}}},
        {[&] { return OrvaneEventMaker::recallSceneEvent(name, fields, "A 12"); }, {{"NUMBER", "A 12"}}},
        {[&] { return OrvaneEventMaker::transportEvent(name, fields, "Play", "a:b\\c\td", "7"); },
         {{"OPERATE", "Play"}, {"FILENAME", "a:b\\c\td"}, {"NUMBER", "7"}}},
        {[&] { return OrvaneEventMaker::playListSortEvent(name, fields, "Title", "1"); },
         {{"OPERATE", "Sort"}, {"MODE", "Title"}, {"DIR", "1"}}},
        {[&] { return OrvaneEventMaker::playListChangeDirectoryEvent(name, fields, "My Dir", "2"); },
         {{"OPERATE", "ChangeDirectory"}, {"DIRNAME", "My Dir"}, {"NUMBER", "2"}}},
        {[&] { return OrvaneEventMaker::playListMarkEvent(name, fields, "1", "x\ny", ""); },
         {{"OPERATE", "Mark"}, {"KIND", "1"}, {"FILENAME", "x\ny"}}},
        {[&] { return OrvaneEventMaker::notifySyncStatus(name, fields, info); },
         {{"SCN0INI", "1"}, {"SCN0REQ", "2"}, {"SCN1INI", "3"}, {"SCN1REQ", "4"}, {"LIB0INI", "5"},
          {"LIB0REQ", "6"}, {"LIB1INI", "7"}, {"LIB1REQ", "8"}, {"LIB2INI", "9"}, {"LIB2REQ", "10"}}},
        {[&] { return OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "start", "all", "30", "10000"); },
         {{"metertype", "unicast"}, {"operation", "start"}, {"target", "all"}, {"interval", "30"},
          {"duration", "10000"}}},
        {[&] { return OrvaneEventMaker::onRecalledScene(name, fields, "Done", "B3"); },
         {{"STATUS", "Done"}, {"NUMBER", "B3"}}},
        {[&] { return OrvaneEventMaker::onStoredScene(name, fields, "Done", "A1"); },
         {{"STATUS", "Done"}, {"NUMBER", "A1"}}},
        {[&] { return OrvaneEventMaker::onSetWarningMessage(name, fields, "WMID_SYNC_ERROR", "Sync: failed\r"); },
         {{"ID", "WMID_SYNC_ERROR"}, {"MESSAGE", "Sync: failed\r"}}},
        {[&] { return OrvaneEventMaker::keepAliveEvent(name, fields); }, {}},
        {[&] { return OrvaneEventMaker::updateSelectedScene(name, fields); }, {}},
        {[&] { return OrvaneEventMaker::requestSelectedChEvent(name, fields); }, {}},
        {[&] { return OrvaneEventMaker::onSetClientType(name, fields); }, {}},
        {[&] { return OrvaneEventMaker::onSynchronized(name, fields); }, {}},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(c.build(), 0) << name;
        // Building and parsing back must cancel out. The file name "a:b\c" with a tab and "d"
        // behind it checks this for the colon, the backslash and the tab, the warning's text for a
        // carriage return.
        EXPECT_EQ(parse(fields), c.expected) << name << ": " << fields;
        // A dropped field must take its separator with it: neither two blanks in a row nor one at
        // the end may remain, as would happen if a blank were written before knowing whether a
        // field follows.
        EXPECT_EQ(fields.find("  "), std::string::npos);
        if (!fields.empty()) EXPECT_NE(fields.back(), ' ');
    }
}

// ---------------------------------------------------------------- executor

class SceneLists : public IOrvaneSceneListSource {
public:
    // The lists stay owned by this object, so it has to outlive its time as the scene list source.
    // A bank past 1 has no list and answers null.
    MMSFUNC::ISceneList* sceneList(unsigned int bank) override { return bank < 2 ? &banks[bank] : nullptr; }
    orvanetest::FakeSceneList banks[2];
};

class RecordingWarnings : public WMSG::IWarningMessageCallback {
public:
    // The message is kept as "id=text", so one comparison covers both. The lock, shared with
    // get(), lets the callback come from another thread than the one reading, and get() hands out
    // a copy for the same reason.
    void onSetMessage(const char* id, unsigned int, unsigned int, const char* text) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        shown.push_back(std::string(id) + "=" + text);
    }
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
    std::vector<std::string> get() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return shown;
    }
    std::vector<std::string> shown;

private:
    std::mutex m_Mutex;
};

// Writes down each call as one line of text and reports success. There is no lock here: the tests
// read calls right after the executor returns, on the same thread. The brackets around the file
// name make an empty name visible.
class RecordingRecorder : public IRecorderItemCacheList {
public:
    kerr_t postTransportCommand(unsigned int command, const char* file, unsigned int number) override {
        calls.push_back("transport " + std::to_string(command) + " [" + file + "] " + std::to_string(number));
        return 0;
    }
    kerr_t postSetPlayListMark(bool mark, const char* file, unsigned int number) override {
        calls.push_back("mark " + std::to_string(mark) + " [" + file + "] " + std::to_string(number));
        return 0;
    }
    kerr_t postSort(unsigned int key, bool direction) override {
        calls.push_back("sort " + std::to_string(key) + " " + std::to_string(direction));
        return 0;
    }
    kerr_t postChangeDirectory(const char* directory, unsigned int number) override {
        calls.push_back("cd [" + std::string(directory) + "] " + std::to_string(number));
        return 0;
    }
    std::vector<std::string> calls;
};

// WMID_CANNOT_RECALL is a known row on purpose: when the warning test finds it not shown, the
// executor has held it back, and not the table for want of an entry. The number of rows is passed
// by hand in SetUp().
const WMSG::WarningMessage kRows[] = {
    {"WMID_SYNC_ERROR", 0, 0, 5, 0, 0, nullptr, "sync"},
    {"WMID_CANNOT_RECALL", 0, 0, 5, 0, 0, nullptr, "cannot"},
    {"WMID_RECALLED_SCENE", 0, 0, 5, 0, 0, nullptr, "recalled"},
};

// The store's fixture keeps the OS wrapper for the whole program, so the
// thread repository is made and destroyed here rather than by a thread system.
class ExecutorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The store comes first, since it brings the OS wrapper the thread repository and the
        // threads rely on. TearDown() goes the opposite way and gives it up last.
        m_Store.reset(new Store());
        ASSERT_EQ(TMS::createThreadRepository(), 0);
        // Made once the thread system runs, gone before it stops.
        m_Sync.reset(new tmstest::RecordingThread());
        m_DeviceControl.reset(new tmstest::RecordingThread());
        // The executor is handed no thread by the tests. Its messages arrive at the threads
        // initialised under these two names, so a changed name here would leave the tests waiting.
        ASSERT_EQ(m_Sync->initializeAs("Sync"), 0);
        ASSERT_EQ(m_DeviceControl->initializeAs("DeviceControl"), 0);
        // A thread takes messages once its task has brought it to STOP. The
        // status hook runs before the status is stored: wait for the status.
        for (tmstest::RecordingThread* t : {m_Sync.get(), m_DeviceControl.get()})
            ASSERT_TRUE(tmstest::waitFor([t] { return t->getStatus() >= TMS::STOP; }));
        ASSERT_EQ(m_Table.initialize("en", kRows, 3), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(m_Warnings), 0);
        // Source and recorder are global pointers to members of this fixture. The previous ones
        // are kept so that TearDown() can put them back before the members go, leaving no pointer
        // to a destroyed object.
        m_PreviousLists = setSceneListSource(&m_Lists);
        m_PreviousRecorder = setRecorderItemCacheList(&m_Recorder);
        // An entry holds the list index, the file name and the read-only flag. A2 is the read-only
        // scene that storing, editing and removing must refuse; A1 and B7 may be changed.
        m_Lists.banks[0].scenes["A1"] = {1, "A001.rv8s", false};
        m_Lists.banks[0].scenes["A2"] = {2, "A002.rv8s", true};
        m_Lists.banks[1].scenes["B7"] = {7, "B007.rv8s", false};
    }
    void TearDown() override {
        setSceneListSource(m_PreviousLists);
        setRecorderItemCacheList(m_PreviousRecorder);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(m_Warnings);
        (void)WMSG::WarningManager::getInstance()->finalize();
        // The threads go before the repository they were made in is destroyed, the reverse of
        // SetUp().
        m_Sync.reset();
        m_DeviceControl.reset();
        (void)TMS::destroyThreadRepository();
        m_Store.reset();
    }
    // "CommandName" and the other items of each message, as text.
    static std::vector<std::map<std::string, std::string>> items(const tmstest::RecordingThread& thread) {
        std::vector<std::map<std::string, std::string>> out;
        for (const TMS::AbstractMessage& m : thread.messages()) {
            std::map<std::string, std::string> one;
            // Items holding text are taken as they are, others as unsigned decimal numbers. A
            // factor of 242 thus becomes "242", and a whole message can be compared as one map of
            // strings.
            for (const auto& item : m.arguments()) {
                const char* text = item.second.toString();
                one[item.first] = text != nullptr ? text : std::to_string(item.second.toUInt32());
            }
            out.push_back(one);
        }
        return out;
    }
    unsigned int selected(unsigned char* factor = nullptr) {
        return m_Store->read(kConsoleSetup, "Common/SelectedCH", {}, factor);
    }

    // Declared first, so it is constructed before the threads exist and destroyed after the other
    // members.
    tmstest::LogCapture m_Log;  // the threads' status lines
    std::unique_ptr<Store> m_Store;
    std::unique_ptr<tmstest::RecordingThread> m_Sync, m_DeviceControl;
    WMSG::WarningMessageTableStatic m_Table;
    RecordingWarnings m_Warnings;
    SceneLists m_Lists;
    RecordingRecorder m_Recorder;
    IOrvaneSceneListSource* m_PreviousLists = nullptr;
    IRecorderItemCacheList* m_PreviousRecorder = nullptr;
};

TEST_F(ExecutorTest, NotifySyncStatusStoresThePeersCountsUnderItsSlot) {
    // The sender's factor gives the slot as factor minus 240: 240 is slot 0 and 254 is slot 14.
    // The values just outside, 239 and 255, are refused, and the loop below checks that no slot
    // took the 4.
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(255, "NotifySyncStatus", "SCN0INI:4"), kFail);
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(239, "NotifySyncStatus", "SCN0INI:4"), kFail);
    for (unsigned int slot = 0; slot < 15; ++slot) EXPECT_EQ(m_Store->counts(slot, true), std::vector<unsigned int>(10, 0));

    ASSERT_EQ(OrvaneEventExecutor::executeEditorEvent(
                  240, "NotifySyncStatus", "SCN0INI:4 SCN2INI:9 LIB2REQ:6 SCN1REQ:2 XYZ0INI:1 LIB0XXX:3 SCN0INI:5"),
              0);
    // The repeated key takes its last value; bank 2 of the scenes and unknown keys are skipped.
    EXPECT_EQ(m_Store->counts(0, true), (std::vector<unsigned int>{5, 0, 0, 2, 0, 0, 0, 0, 0, 6}));
    EXPECT_EQ(m_Store->counts(0, false), std::vector<unsigned int>(10, 0));
    EXPECT_FALSE(isSceneInitSyncFinished(true));

    // Missing keys are stored as 0.
    ASSERT_EQ(OrvaneEventExecutor::executeEditorEvent(254, "NotifySyncStatus", "LIB1INI:3"), 0);
    // The record is stored whole, so an event without fields sets slot 0 back to zeros, including
    // the 5 that held the scenes back. Slot 14 keeps the 3 it got from factor 254.
    ASSERT_EQ(OrvaneEventExecutor::executeEditorEvent(240, "NotifySyncStatus", ""), 0);
    EXPECT_EQ(m_Store->counts(0, true), std::vector<unsigned int>(10, 0));
    EXPECT_EQ(m_Store->counts(14, true), (std::vector<unsigned int>{0, 0, 0, 0, 0, 0, 3, 0, 0, 0}));
}

TEST_F(ExecutorTest, ChangeSelectedChannelWritesOnlyANewValidChannel) {
    const unsigned int first = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, true).toData();
    const unsigned int other = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 3, true).toData();
    const unsigned int daw = OrvaneChInfo(OrvaneChInfo::CH_CAT_DAW, 0, true).toData();
    // Makes sure the word really is one of the DAW category. Otherwise the row below could be
    // refused for another reason and prove nothing about the category.
    ASSERT_EQ(OrvaneChInfo(daw).getCategory(), OrvaneChInfo::CH_CAT_DAW);
    m_Store->write(kConsoleSetup, "Common/SelectedCH", KVariant(first));
    m_Store->write(kStaticSetup, "Editor/Synchronize/SyncSelectedCH/ConsoleToEditor", KVariant(1u));
    const struct {
        std::string fields;
        bool written;
    } cases[] = {
        {"CHINFO:12", false},                                   // too short to be a channel word
        {"CHINFO:" + std::to_string(daw), false},               // the DAW category
        {"CHINFO:" + std::to_string(first), false},             // the current channel
        {"CHINFO:0x44000000", false},                           // no channel of this product
        {"CHINFO:abc", false},                                  // not a number
        {"CHINFO:12 CHINFO:" + std::to_string(other), true},     // the first long enough value counts
    };
    for (const auto& c : cases) {
        // Each row starts from the first channel, written with factor 0. That factor is what tells
        // the row with the current channel apart: its value is the same whether or not it was
        // written again, but a write would leave 241.
        m_Store->write(kConsoleSetup, "Common/SelectedCH", KVariant(first));
        // A channel that is ignored is not an error: the event returns 0 in the refused rows too,
        // so only the stored value and its factor tell what happened.
        EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(241, "ChangeSelectedCH", c.fields.c_str()), 0);
        unsigned char factor = 0;
        EXPECT_EQ(selected(&factor), c.written ? other : first) << c.fields;
        EXPECT_EQ(factor, c.written ? 241 : 0) << c.fields;
    }
    // The console-to-editor switch off: nothing changes, still success.
    m_Store->write(kConsoleSetup, "Common/SelectedCH", KVariant(first));
    m_Store->write(kStaticSetup, "Editor/Synchronize/SyncSelectedCH/ConsoleToEditor", KVariant(0u));
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(241, "ChangeSelectedCH",
                                                      ("CHINFO:" + std::to_string(other)).c_str()),
              0);
    EXPECT_EQ(selected(), first);
    // Without the check the switch does not matter.
    EXPECT_EQ(OrvaneEventExecutor::changeSelectedCh(241, ("CHINFO:" + std::to_string(other)).c_str(), false), 0);
    EXPECT_EQ(selected(), other);
}

TEST_F(ExecutorTest, UpdateSelectedSceneCopiesTheLastRecalledScene) {
    // The event itself carries no scene. The executor takes it from "Scene/LastScene" in the setup
    // and copies it to the console's selected scene.
    m_Store->write(kSetup, "Scene/LastScene", KVariant("B7", 2));
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, "UpdateSelectedScene", ""), 0);
    EXPECT_EQ(m_Store->text(kConsoleSetup, "Scene/SelectedScene"), "B7");
}

TEST_F(ExecutorTest, OnlyTheSixWarningsAreShownUnescaped) {
    // A warning that is not passed on still counts as handled and returns 0. A missing ID or
    // MESSAGE, as in the two calls further down, makes the event fail.
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, "onSetWarningMessage", "ID:WMID_CANNOT_RECALL MESSAGE:x"),
              0);
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, "onSetWarningMessage",
                                                      "ID:WMID_SYNC_ERROR MESSAGE:Lost\\ link\\:\\ retry"),
              0);
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, "onSetWarningMessage", "ID:WMID_SYNC_ERROR"), kFail);
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, "onSetWarningMessage", "MESSAGE:x"), kFail);
    EXPECT_EQ(m_Warnings.get(), (std::vector<std::string>{"WMID_SYNC_ERROR=Lost link: retry"}));
}

TEST_F(ExecutorTest, ARecallReportGoesToDeviceControlAndUnknownNamesAreRefused) {
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(242, "onRecalledScene", "STATUS:Done NUMBER:B7"), 0);
    // B8 has no entry in bank B, and C names no bank. Neither may send a message, so the thread is
    // expected to hold exactly the one for B7.
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(242, "onRecalledScene", "STATUS:Done NUMBER:B8"), kFail);
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(242, "onRecalledScene", "STATUS:Done NUMBER:C1"), kFail);
    ASSERT_TRUE(tmstest::waitFor([&] { return m_DeviceControl->messageCount() == 1; }));
    // Category is the bank (1 for B), and index and file name come from the scene's list entry,
    // since the event brought only "B7". Factor is the sender's, 242.
    const std::map<std::string, std::string> expected = {{"CommandName", "Scene"}, {"Operation", "Recall"},
                                                         {"Status", "Done"},       {"Factor", "242"},
                                                         {"Category", "1"},        {"ListIndex", "7"},
                                                         {"FileName", "B007.rv8s"}};
    EXPECT_EQ(items(*m_DeviceControl), (std::vector<std::map<std::string, std::string>>{expected}));

    // Known to the maker or not, a name this entry point does not handle is refused. "RecallScene"
    // is one of them, although recallScene() exists and is called directly in a later test.
    for (const char* name : {"onStoredScene", "onSetClientType", "RecallScene", "Nonsense", ""})
        EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, name, "STATUS:Done NUMBER:A1"), kFail) << name;
    EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, nullptr, ""), kFail);
    // These two are accepted and need no fields. They are asked for success only.
    for (const char* name : {"KeepAlive", "onSynchronized"})
        EXPECT_EQ(OrvaneEventExecutor::executeEditorEvent(240, name, ""), 0) << name;
}

TEST_F(ExecutorTest, SceneNumbersSelectTheirBankByTheFirstLetter) {
    // Three outcomes are possible: a scene is found, the bank exists but has no such scene (empty
    // is true), or there is no bank at all (no list, empty false). The first letter picks the bank
    // in either case, but the lookup minds it: "a1" reaches bank 0 and still finds nothing,
    // although A1 is there.
    const struct {
        const char* number;
        unsigned int bank;
        bool list, valid, empty;
    } cases[] = {
        {"A1", 0, true, true, false}, {"a1", 0, true, false, true}, {"B7", 1, true, true, false},
        {"b9", 1, true, false, true}, {"C1", 0, false, false, false}, {"", 0, false, false, false},
    };
    for (const auto& c : cases) {
        // Bank and empty start with values the last two rows do not expect, so those rows pass
        // only if the outputs are set even when no list is found.
        unsigned int bank = 9;
        MMSFUNC::ListItemHandle handle;
        bool empty = true;
        MMSFUNC::ISceneList* list = OrvaneEventExecutor::parseSceneNumber(c.number, bank, handle, empty);
        EXPECT_EQ(list != nullptr, c.list) << c.number;
        EXPECT_EQ(bank, c.bank) << c.number;
        EXPECT_EQ(handle.isValid(), c.valid) << c.number;
        EXPECT_EQ(empty, c.empty) << c.number;
    }
}

TEST_F(ExecutorTest, ConsoleSceneOperationsRelayTheirWarningsToSync) {
    // Successful operations send a message too, "SCENE Stored" for example; only the plain recall
    // of A1 sends none and has a null id. A refused operation must leave bank A's calls empty,
    // which shows that the check came before any change. An edit wraps its changes between begin
    // and end.
    const struct {
        std::function<kerr_t()> run;
        kerr_t result;
        const char* id;
        const char* text;
        std::vector<std::string> calls;  // of bank A
    } cases[] = {
        {[] { return OrvaneEventExecutor::storeScene(243, "NUMBER:A2 TITLE:New"); }, kFail, "WMID_READONLY_SCENE",
         "SCENE #A2 is Read Only!", {}},
        {[] { return OrvaneEventExecutor::storeScene(243, "NUMBER:A1 TITLE:"); }, kFail, "WMID_INVALID_NAME",
         "Invalid Name!", {}},
        {[] { return OrvaneEventExecutor::storeScene(243, "NUMBER:C1 TITLE:x"); }, kFail, "WMID_CANNOT_STORE",
         "Cannot Store!", {}},
        {[] { return OrvaneEventExecutor::storeScene(243, "NUMBER:A5 TITLE:My\\ Mix COMMENT:c"); }, 0,
         "WMID_STORED_SCENE", "SCENE Stored", {"store A5 My Mix c 243"}},
        {[] { return OrvaneEventExecutor::recallScene(243, "NUMBER:A1"); }, 0, nullptr, nullptr,
         {"recall A001.rv8s 243"}},
        {[] { return OrvaneEventExecutor::recallScene(243, "NUMBER:A9"); }, kFail, "WMID_EMPTY_SCENE",
         "SCENE #A9 is Empty!", {}},
        {[] { return OrvaneEventExecutor::recallScene(243, ("NUMBER:A" + std::string(100, '9')).c_str()); }, kFail,
         "WMID_EMPTY_SCENE", nullptr, {}},
        {[] { return OrvaneEventExecutor::recallScene(243, "NUMBER:X1"); }, kFail, "WMID_CANNOT_RECALL",
         "Cannot Recall!", {}},
        {[] { return OrvaneEventExecutor::removeScene(243, "NUMBER:A2"); }, kFail, "WMID_READONLY_SCENE",
         "SCENE #A2 is Read Only!", {}},
        {[] { return OrvaneEventExecutor::removeScene(243, "NUMBER:A1"); }, 0, "WMID_MENU_GENERIC_DELETE", "Deleted",
         {"remove A001.rv8s"}},
        {[] { return OrvaneEventExecutor::editScene(243, "NUMBER:A1 TITLE:T COMMENT:C"); }, 0, "WMID_GENERIC_DONE",
         "Done", {"begin A001.rv8s", "set A001.rv8s Info/Title T", "set A001.rv8s Info/Comment C", "end A001.rv8s"}},
        {[] { return OrvaneEventExecutor::editScene(243, "NUMBER:A2 TITLE:T"); }, kFail, "WMID_READONLY_SCENE",
         "SCENE #A2 is Read Only!", {}},
        {[] { return OrvaneEventExecutor::editScene(243, "NUMBER:A9 TITLE:T"); }, kFail, "WMID_OPERATION_FAILED",
         "Operation Failed!", {}},
    };
    size_t expectedMessages = 0;
    for (const auto& c : cases) {
        m_Lists.banks[0].calls.clear();
        EXPECT_EQ(c.run(), c.result) << (c.id ? c.id : "recall");
        EXPECT_EQ(m_Lists.banks[0].calls, c.calls) << (c.id ? c.id : "recall");
        if (c.id == nullptr) continue;
        // Messages pile up in the Sync thread over the rows, so the count to wait for grows with
        // each row that sends one. Only after that wait is the last message this row's own.
        ++expectedMessages;
        ASSERT_TRUE(tmstest::waitFor([&] { return m_Sync->messageCount() == expectedMessages; })) << c.id;
        const auto last = items(*m_Sync).back();
        EXPECT_EQ(last.at("CommandName"), "SendWarningMessage");
        EXPECT_EQ(last.at("Id"), c.id);
        EXPECT_EQ(last.at("Factor"), "243");
        // The row with "A" and a hundred nines has no fixed text: its message is too long for the
        // buffer, so only the length is checked, 63 characters and the terminator.
        if (c.text != nullptr)
            EXPECT_EQ(last.at("Message"), c.text);
        else
            EXPECT_EQ(last.at("Message").size(), 63u);  // cut to the 64-byte buffer
    }
}

TEST_F(ExecutorTest, TransportAndPlayListReachTheRecorderList) {
    // The recorder gets a number for each operation: Play is 9, Stop 2, SmartPlay 14, SetPosition
    // 15. Stop drops the file and number it was sent. SmartPlay without NUMBER passes 4294967295,
    // the largest 32-bit value, so that a missing number differs from a real 0.
    const struct {
        std::function<kerr_t()> run;
        kerr_t result;
        const char* call;
    } cases[] = {
        {[] { return OrvaneEventExecutor::transport(240, "OPERATE:Play FILENAME:a\\ b.wav NUMBER:4"); }, 0,
         "transport 9 [a b.wav] 4"},
        {[] { return OrvaneEventExecutor::transport(240, "OPERATE:Stop FILENAME:a.wav NUMBER:4"); }, 0,
         "transport 2 [] 0"},
        {[] { return OrvaneEventExecutor::transport(240, "OPERATE:SetPosition NUMBER:1500"); }, 0,
         "transport 15 [] 1500"},
        {[] { return OrvaneEventExecutor::transport(240, "OPERATE:SmartPlay FILENAME:x"); }, 0,
         "transport 14 [x] 4294967295"},
        {[] { return OrvaneEventExecutor::transport(240, "OPERATE:Eject"); }, kFail, nullptr},
        {[] { return OrvaneEventExecutor::playList(240, "OPERATE:Sort MODE:Artist DIR:1"); }, 0, "sort 3 1"},
        {[] { return OrvaneEventExecutor::playList(240, "OPERATE:Sort MODE:Artist"); }, kFail, nullptr},
        {[] { return OrvaneEventExecutor::playList(240, "OPERATE:Sort MODE:Size DIR:0"); }, kFail, nullptr},
        {[] { return OrvaneEventExecutor::playList(240, "OPERATE:Mark KIND:0 FILENAME:f NUMBER:2"); }, 0,
         "mark 0 [f] 2"},
        {[] { return OrvaneEventExecutor::playList(240, "OPERATE:Mark FILENAME:f"); }, kFail, nullptr},
        {[] { return OrvaneEventExecutor::playList(240, "OPERATE:ChangeDirectory DIRNAME:My\\ Dir NUMBER:1"); }, 0,
         "cd [My Dir] 1"},
    };
    for (const auto& c : cases) {
        m_Recorder.calls.clear();
        const kerr_t r = c.run();
        if (c.result == 0)
            EXPECT_EQ(r, 0);
        else
            EXPECT_TRUE(KLIB_FAILED(r));
        // A row without a call expects an empty list: a request that fails must not have reached
        // the recorder at all.
        EXPECT_EQ(m_Recorder.calls, c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
    }
}

TEST_F(ExecutorTest, ClientTypeAndMeterRequestsOfAConsole) {
    // Factor 255 belongs to no slot, and TYPE and SYNCDIR are both needed. None of these three
    // calls may register slot 2, or the valid one that follows would be refused as a second
    // registration.
    EXPECT_EQ(OrvaneEventExecutor::setClientType(255, "TYPE:Editor SYNCDIR:1"), kFail);
    EXPECT_EQ(OrvaneEventExecutor::setClientType(242, "TYPE:Editor"), kFail);
    EXPECT_EQ(OrvaneEventExecutor::setClientType(242, "SYNCDIR:1"), kFail);
    // Factor 242 is slot 2, which the message carries as UnitId "2", and SYNCDIR 1 becomes
    // "ClientToServer".
    ASSERT_EQ(OrvaneEventExecutor::setClientType(242, "TYPE:Editor SYNCDIR:1"), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return m_DeviceControl->messageCount() == 1; }));
    EXPECT_EQ(items(*m_DeviceControl).back(),
              (std::map<std::string, std::string>{
                  {"CommandName", "PrepareToSync"}, {"UnitId", "2"}, {"SyncDirection", "ClientToServer"}}));
    // Registering again neither turns the direction round nor prepares
    // (clears) the memories once more.
    EXPECT_EQ(OrvaneEventExecutor::setClientType(242, "TYPE:Mirelo SYNCDIR:2"), kFail);
    EXPECT_EQ(OrvaneEventExecutor::setClientType(242, "TYPE:Editor SYNCDIR:1"), kFail);
    MMSAddress clientType = m_Store->at(kProperty, "Status/CommSession/ClientType");
    // In "Status/CommSession/ClientType" the slot belongs to level 1, CommSession. read() below
    // finds the same level by itself, so there {2} is enough.
    ASSERT_EQ(clientType.setCh(1, 2), 0);
    // Still the first registration's type and direction: the refused "Mirelo" with direction 2 has
    // changed neither.
    EXPECT_STREQ(clientType.getValue().toString(), "Editor");
    EXPECT_EQ(m_Store->read(kProperty, "Status/CommSession/SyncDirection", {2}), 1u);
    EXPECT_EQ(OrvaneEventExecutor::requestSelectedCh(244, ""), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return m_Sync->messageCount() == 1; }));
    // Still the one message from the first registration, so the two refused ones did not ask for
    // the memories to be prepared again. The request for the selected channel went to Sync
    // instead.
    EXPECT_EQ(m_DeviceControl->messageCount(), 1u);
    EXPECT_EQ(items(*m_Sync).back(),
              (std::map<std::string, std::string>{{"CommandName", "SendSelectedCH"}, {"Factor", "244"}}));

    // The target starts as "x" and both numbers as 0, so the defaults expected for the missing
    // fields, "all" and 10000, must have been written by the call. The interval of 50 comes from
    // the text.
    std::string type, operation, target = "x";
    unsigned int interval = 0, duration = 0;
    ASSERT_EQ(OrvaneEventExecutor::requestMeter(240, "metertype:unicast operation:start interval:50", type, operation,
                                                target, interval, duration),
              0);
    EXPECT_EQ(type + " " + operation + " " + target, "unicast start all");
    EXPECT_EQ(interval, 50u);
    EXPECT_EQ(duration, 10000u);
}

}  // namespace
