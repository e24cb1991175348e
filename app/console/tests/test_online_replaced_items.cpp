// The editor against the program in its console role: a scene stored over
// an existing number, or a library item replaced, on the side that sent the
// synchronisation right after it completed (or once both sides have saved)
// reaches the side that received it as the new file and the old one's
// removal, and that side then lists the item once, with the new file. Each
// case runs in network namespaces of its own.
#include <gtest/gtest.h>

#include <string.h>

#include "online_rig.h"

using namespace onlinetest;

namespace {

struct ReplaceCase {
    const char* name;
    const char* direction;    // the synchronisation's
    bool afterSaving;         // the replacement once both sides have saved
};

const ReplaceCase kReplaceCases[] = {
    {"ConsoleToEditorAtOnce", "ServerToClient", false},
    {"EditorToConsoleAtOnce", "ClientToServer", false},
    {"ConsoleToEditorOnceSaved", "ServerToClient", true},
    {"EditorToConsoleOnceSaved", "ClientToServer", true},
};

// The side that sends the synchronisation and the side that takes it.
struct Sides {
    ProgramProcess* sender;
    ProgramProcess* receiver;
    std::string senderFolder, receiverFolder;    // the case's folder on each
};

Sides sidesOf(OnlineRig& rig, const ReplaceCase& c, const char* folder) {
    const bool toConsole = strcmp(c.direction, "ClientToServer") == 0;
    Sides s;
    s.sender = toConsole ? (ProgramProcess*)&rig.editor : (ProgramProcess*)&rig.console;
    s.receiver = toConsole ? (ProgramProcess*)&rig.console : (ProgramProcess*)&rig.editor;
    s.senderFolder = toConsole ? rig.editor.dataFolder(folder) : rig.console.dataFolder(folder);
    s.receiverFolder = toConsole ? rig.console.dataFolder(folder) : rig.editor.dataFolder(folder);
    return s;
}

void linkAndComplete(OnlineRig& rig, const ReplaceCase& c) {
    ASSERT_TRUE(rig.connect(c.direction));
    ASSERT_TRUE(rig.completed(30000)) << rig.editor.log() << rig.console.log();
    if (c.afterSaving) ASSERT_TRUE(rig.bothSaved());
}

// A store the side refuses while it still takes the link's end in is asked
// again: a refused one changes nothing.
bool storedOnce(ProgramProcess& side, const std::string& command) {
    return waitUntil([&] { return side.ask(command) == "OK"; }, 10000);
}

// A01 and A02 on the sender, synchronised; A01 stored again there.
void sceneStoredOver(const ReplaceCase& c) {
    OnlineRig rig;
    ASSERT_TRUE(rig.up());
    const Sides s = sidesOf(rig, c, kFolders[0]);
    for (const char* number : {"A01", "A02"})
        ASSERT_EQ(s.sender->ask(std::string("store-scene ") + number + " First"), "OK");
    linkAndComplete(rig, c);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return hashedFiles(s.receiverFolder) == hashedFiles(s.senderFolder); }, 20000));
    const std::string before = sortedItems(s.sender->ask("scenes A"));
    ASSERT_EQ(scenesIn(before), 2u) << before;
    ASSERT_TRUE(storedOnce(*s.sender, "store-scene A01 Again"));
    const std::string stored = sortedItems(s.sender->ask("scenes A"));
    ASSERT_EQ(scenesIn(stored), 2u) << stored;
    ASSERT_NE(stored, before);
    // Both sides list A01 once, with the new file, and hold just the files
    // their lists name.
    std::string senderList, receiverList;
    EXPECT_TRUE(waitUntil([&] {
        senderList = sortedItems(s.sender->ask("scenes A"));
        receiverList = sortedItems(s.receiver->ask("scenes A"));
        return receiverList == stored && senderList == stored &&
               hashedFiles(s.receiverFolder) == hashedFiles(s.senderFolder) &&
               hashedFiles(s.receiverFolder).size() == 2;
    }, 20000)) << "stored " << stored << "\nsender " << senderList << "\nreceiver " << receiverList
               << "\nreceiver's files " << hashedFiles(s.receiverFolder).size() << "\n"
               << tail(s.receiver->log(), 12000);
}

// The library items of a bank as "OK <count> <file>...", by file name.
std::string libraryItems(ProgramProcess& side, const char* bank) {
    return sortedItems(side.ask(std::string("libraries ") + bank));
}
// The count of a "libraries" answer, read as that of a "scenes" one.
unsigned int itemsIn(const std::string& answer) { return scenesIn(answer); }

// One library item on the sender, synchronised; replaced there by a new one.
void libraryItemReplaced(const ReplaceCase& c) {
    OnlineRig rig;
    ASSERT_TRUE(rig.up());
    const Sides s = sidesOf(rig, c, kFolders[2]);
    ASSERT_EQ(s.sender->ask("store-library A First"), "OK");
    linkAndComplete(rig, c);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(waitUntil([&] { return hashedFiles(s.receiverFolder) == hashedFiles(s.senderFolder); }, 20000));
    const std::string before = libraryItems(*s.sender, "A");
    ASSERT_EQ(itemsIn(before), 1u) << before;
    const std::string old = before.substr(before.rfind(' ') + 1);
    ASSERT_TRUE(storedOnce(*s.sender, "store-library A Again " + old));
    const std::string stored = libraryItems(*s.sender, "A");
    ASSERT_EQ(itemsIn(stored), 1u) << stored;
    ASSERT_NE(stored, before);
    std::string receiverList;
    EXPECT_TRUE(waitUntil([&] {
        receiverList = libraryItems(*s.receiver, "A");
        return receiverList == stored && hashedFiles(s.receiverFolder) == hashedFiles(s.senderFolder) &&
               hashedFiles(s.receiverFolder).size() == 1;
    }, 20000)) << "stored " << stored << "\nreceiver " << receiverList << "\nreceiver's files "
               << hashedFiles(s.receiverFolder).size() << "\n"
               << tail(s.receiver->log(), 12000);
}

std::string replaceCaseName(const ::testing::TestParamInfo<ReplaceCase>& info) { return info.param.name; }

class StoredOver : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(StoredOver, TheReceiverListsTheSceneOnce) {
    const ReplaceCase c = GetParam();
    inLinkNamespaces([c] { sceneStoredOver(c); });
}

INSTANTIATE_TEST_SUITE_P(Replaced, StoredOver, ::testing::ValuesIn(kReplaceCases), replaceCaseName);

class LibraryReplaced : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(LibraryReplaced, TheReceiverListsTheItemOnce) {
    const ReplaceCase c = GetParam();
    inLinkNamespaces([c] { libraryItemReplaced(c); });
}

INSTANTIATE_TEST_SUITE_P(Replaced, LibraryReplaced, ::testing::ValuesIn(kReplaceCases), replaceCaseName);

}  // namespace
