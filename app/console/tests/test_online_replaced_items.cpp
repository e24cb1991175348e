// The editor against the program in its console role: a scene stored over
// an existing number, or a library item replaced, the moment the link shows
// its synchronisation complete (or once both sides have saved), on the side
// that sent it or on the side that received it, is taken at once and
// reaches the other side as the new file and the old one's removal; that
// side then lists the item once, with the new file. On the receiving side
// the watch of the folder may not have looked since the old file came: a
// hold keeps it from looking until the item is replaced. Each case runs in
// network namespaces of its own.
#include <gtest/gtest.h>

#include <string.h>
#include <unistd.h>

#include "online_rig.h"

using namespace onlinetest;

namespace {

struct ReplaceCase {
    const char* name;
    const char* direction;    // the synchronisation's
    bool afterSaving;         // the replacement once both sides have saved
    bool byReceiver;          // made on the side that received the synchronisation
    bool lookHeld;            // the receiver's watch of the folder held from its first look until then
};

const ReplaceCase kReplaceCases[] = {
    {"ConsoleToEditorAtOnce", "ServerToClient", false, false, false},
    {"EditorToConsoleAtOnce", "ClientToServer", false, false, false},
    {"ConsoleToEditorOnceSaved", "ServerToClient", true, false, false},
    {"EditorToConsoleOnceSaved", "ClientToServer", true, false, false},
    {"ConsoleToEditorAtOnceOnTheEditor", "ServerToClient", false, true, false},
    {"EditorToConsoleAtOnceOnTheConsole", "ClientToServer", false, true, false},
    {"ConsoleToEditorOnceSavedOnTheEditor", "ServerToClient", true, true, false},
    {"EditorToConsoleOnceSavedOnTheConsole", "ClientToServer", true, true, false},
    {"ConsoleToEditorOnTheEditorBeforeItsWatchLooked", "ServerToClient", false, true, true},
    {"EditorToConsoleOnTheConsoleBeforeItsWatchLooked", "ClientToServer", false, true, true},
};

// The side that sends the synchronisation and the side that takes it, and
// which of them replaces the item.
struct Sides {
    ProgramProcess* sender;
    ProgramProcess* receiver;
    ProgramProcess* storer;
    ProgramProcess* other;
    std::string storerFolder, otherFolder;    // the case's folder on each
    std::string receiverHold;                 // the file a held look makes
};

Sides sidesOf(OnlineRig& rig, const ReplaceCase& c, const char* folder) {
    const bool toConsole = strcmp(c.direction, "ClientToServer") == 0;
    Sides s;
    s.sender = toConsole ? (ProgramProcess*)&rig.editor : (ProgramProcess*)&rig.console;
    s.receiver = toConsole ? (ProgramProcess*)&rig.console : (ProgramProcess*)&rig.editor;
    s.storer = c.byReceiver ? s.receiver : s.sender;
    s.other = c.byReceiver ? s.sender : s.receiver;
    const bool storerIsConsole = s.storer == (ProgramProcess*)&rig.console;
    s.storerFolder = storerIsConsole ? rig.console.dataFolder(folder) : rig.editor.dataFolder(folder);
    s.otherFolder = storerIsConsole ? rig.editor.dataFolder(folder) : rig.console.dataFolder(folder);
    s.receiverHold = toConsole ? rig.console.dataFolder("look-held") : rig.editor.dataFolder("look-held");
    return s;
}

// The receiver's file that its watch's held look made; empty without a hold.
std::string holdLooks(const ReplaceCase& c, const Sides& s, const char* directory) {
    if (!c.lookHeld) return std::string();
    s.receiver->holdAt(std::string("look:") + directory, s.receiverHold);
    return s.receiverHold;
}

// Linked in the case's direction until the editor shows the synchronisation
// complete: from then on a store is the user's to make.
void linkAndComplete(OnlineRig& rig, const ReplaceCase& c) {
    ASSERT_TRUE(rig.connect(c.direction));
    ASSERT_TRUE(waitUntil([&] { return rig.editor.ask("link").find(" complete=1") != std::string::npos; }, 30000))
        << rig.editor.log() << rig.console.log();
    if (c.afterSaving) ASSERT_TRUE(rig.bothSaved());
}

void storeAtOnce(ProgramProcess& side, const std::string& command) {
    ASSERT_EQ(side.ask(command), "OK") << tail(side.log(), 6000);
}

// The hold ends once the item is replaced: the watch then looks at what
// came and went meanwhile. Its first look, however late it comes, is held
// (and makes the file): none can have come before.
void letLooksGo(const std::string& hold) {
    if (hold.empty()) return;
    ASSERT_TRUE(waitUntil([&] { return access(hold.c_str(), F_OK) == 0; }, 20000)) << "the watch never looked";
    ASSERT_EQ(unlink(hold.c_str()), 0);
}

std::string failureReport(const Sides& s) {
    return "\n---- the side that replaced it:\n" + tail(s.storer->log(), 8000) + "\n---- the other side:\n" +
           tail(s.other->log(), 8000);
}

// A01 and A02 on the sender, synchronised; A01 stored again on the side
// the case names.
void sceneStoredOver(const ReplaceCase& c) {
    OnlineRig rig;
    const Sides s = sidesOf(rig, c, kFolders[0]);
    const std::string hold = holdLooks(c, s, "SceneA");
    ASSERT_TRUE(rig.up());
    for (const char* number : {"A01", "A02"})
        ASSERT_EQ(s.sender->ask(std::string("store-scene ") + number + " First"), "OK");
    linkAndComplete(rig, c);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return hashedFiles(s.otherFolder) == hashedFiles(s.storerFolder); }, 20000));
    const std::string before = sortedItems(s.storer->ask("scenes A"));
    ASSERT_EQ(scenesIn(before), 2u) << before;
    storeAtOnce(*s.storer, "store-scene A01 Again");
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    letLooksGo(hold);
    const std::string stored = sortedItems(s.storer->ask("scenes A"));
    ASSERT_EQ(scenesIn(stored), 2u) << stored;
    ASSERT_NE(stored, before);
    // Both sides list A01 once, with the new file, and hold just the files
    // their lists name.
    std::string storerList, otherList;
    EXPECT_TRUE(waitUntil([&] {
        storerList = sortedItems(s.storer->ask("scenes A"));
        otherList = sortedItems(s.other->ask("scenes A"));
        return otherList == stored && storerList == stored &&
               hashedFiles(s.otherFolder) == hashedFiles(s.storerFolder) && hashedFiles(s.otherFolder).size() == 2;
    }, 20000)) << "stored " << stored << "\nthere " << storerList << "\non the other side " << otherList
               << "\nthe other side's files " << hashedFiles(s.otherFolder).size() << failureReport(s);
}

// The library items of a bank as "OK <count> <file>...", by file name.
std::string libraryItems(ProgramProcess& side, const char* bank) {
    return sortedItems(side.ask(std::string("libraries ") + bank));
}
// The count of a "libraries" answer, read as that of a "scenes" one.
unsigned int itemsIn(const std::string& answer) { return scenesIn(answer); }

// One library item on the sender, synchronised; replaced by a new one on the
// side the case names.
void libraryItemReplaced(const ReplaceCase& c) {
    OnlineRig rig;
    const Sides s = sidesOf(rig, c, kFolders[2]);
    const std::string hold = holdLooks(c, s, "LibraryA");
    ASSERT_TRUE(rig.up());
    ASSERT_EQ(s.sender->ask("store-library A First"), "OK");
    linkAndComplete(rig, c);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return hashedFiles(s.otherFolder) == hashedFiles(s.storerFolder); }, 20000));
    const std::string before = libraryItems(*s.storer, "A");
    ASSERT_EQ(itemsIn(before), 1u) << before;
    const std::string old = before.substr(before.rfind(' ') + 1);
    storeAtOnce(*s.storer, "store-library A Again " + old);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    letLooksGo(hold);
    const std::string stored = libraryItems(*s.storer, "A");
    ASSERT_EQ(itemsIn(stored), 1u) << stored;
    ASSERT_NE(stored, before);
    std::string otherList;
    EXPECT_TRUE(waitUntil([&] {
        otherList = libraryItems(*s.other, "A");
        return otherList == stored && hashedFiles(s.otherFolder) == hashedFiles(s.storerFolder) &&
               hashedFiles(s.otherFolder).size() == 1;
    }, 20000)) << "stored " << stored << "\non the other side " << otherList << "\nthe other side's files "
               << hashedFiles(s.otherFolder).size() << failureReport(s);
}

std::string replaceCaseName(const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; }

class StoredOver : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StoredOver, TheOtherSideListsTheSceneOnce) {
    const ReplaceCase c = GetParam();
    inLinkNamespaces([c] { sceneStoredOver(c); });
}

INSTANTIATE_TEST_SUITE_P(Replaced, StoredOver, ::testing::ValuesIn(kReplaceCases), replaceCaseName);

class LibraryReplaced : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(LibraryReplaced, TheOtherSideListsTheItemOnce) {
    const ReplaceCase c = GetParam();
    inLinkNamespaces([c] { libraryItemReplaced(c); });
}

INSTANTIATE_TEST_SUITE_P(Replaced, LibraryReplaced, ::testing::ValuesIn(kReplaceCases), replaceCaseName);

}  // namespace
