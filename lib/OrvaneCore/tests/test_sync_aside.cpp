// The memories kept aside for a synchronisation, as files: a copy cut short
// is never taken for one, a put-back leaves the banks and backups exactly as
// they were kept, a drop leaves nothing a later start could put back; and
// the judgement of a reconnect from both sides' records.
#include <gtest/gtest.h>
#include <stdio.h>
#include <sys/stat.h>

#include <string>

#include "OrvaneCore/OrvaneSyncAside.h"
#include "OrvaneCore/OrvaneSyncRecord.h"
#include "core_test_util.h"
#include "fsw/fsw.h"

using namespace ORVANE;

namespace {

class SyncAsideTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* d : {"/SceneList", "/SceneList/BankA", "/SceneList/BankB", "/Library", "/Library/BankA",
                              "/Current", "/CurrentList"})
            coretest::makeDir(m_Dir / d);
        places.aside = m_Dir / "SyncAside";
        places.scenes = m_Dir / "SceneList";
        places.libraries = m_Dir / "Library";
        places.currentBackup = m_Dir / "Current/CurrentBackupFile.bup";
        places.currentBackupOld = places.currentBackup + ".old";
        places.listBackup = m_Dir / "CurrentList/CurrentListBackupFile.bup";
        places.listBackupOld = places.listBackup + ".old";
        coretest::writeFile(m_Dir / "SceneList/BankA/a.rv8s", "scene a");
        coretest::writeFile(m_Dir / "SceneList/BankB/b.rv8s", "scene b");
        coretest::writeFile(m_Dir / "Library/BankA/l.rv8p", "library");
        coretest::writeFile(places.currentBackup, "current");
        coretest::writeFile(places.listBackup, "list");
    }
    std::string file(const char* path) { return coretest::readFile(m_Dir / path); }

    coretest::ScratchDir m_Dir;
    OrvaneSyncAside::Places places;
};

TEST_F(SyncAsideTest, WhatWasKeptComesBackWholeAndADropLeavesNothing) {
    OrvaneSyncAside aside(places);
    EXPECT_FALSE(aside.isKept());
    EXPECT_EQ(aside.unit(), OrvaneSyncAside::kNoUnit);
    ASSERT_EQ(aside.keep(3), 0);
    EXPECT_TRUE(aside.isKept());
    EXPECT_EQ(aside.unit(), 3u);
    EXPECT_NE(aside.keep(4), 0) << "an older copy is put back first, never replaced";

    // What a synchronisation does meanwhile: banks emptied and partly
    // filled, backups written with the peer's memories.
    ASSERT_EQ(remove((m_Dir / "SceneList/BankA/a.rv8s").c_str()), 0);
    coretest::writeFile(m_Dir / "SceneList/BankA/peer.rv8s", "peer");
    coretest::writeFile(m_Dir / "SceneList/BankB/b.rv8s", "peer b");
    coretest::writeFile(places.currentBackup, "peer current");
    coretest::writeFile(places.currentBackupOld, "older peer current");

    ASSERT_EQ(aside.putBackFiles(), 0);
    EXPECT_EQ(file("SceneList/BankA/a.rv8s"), "scene a");
    EXPECT_FALSE(coretest::exists(m_Dir / "SceneList/BankA/peer.rv8s"));
    EXPECT_EQ(file("SceneList/BankB/b.rv8s"), "scene b");
    EXPECT_EQ(file("Library/BankA/l.rv8p"), "library");
    EXPECT_EQ(file("Current/CurrentBackupFile.bup"), "current");
    EXPECT_EQ(file("Current/CurrentBackupFile.bup.old"), "current") << "no restore falls back on the peer's";
    EXPECT_EQ(file("CurrentList/CurrentListBackupFile.bup"), "list");
    EXPECT_TRUE(aside.isKept()) << "until dropped";

    ASSERT_EQ(aside.drop(), 0);
    EXPECT_FALSE(aside.isKept());
    for (const char* leftover : {"SyncAside", "SyncAside.done", "SyncAside.part"})
        EXPECT_FALSE(coretest::exists(m_Dir / leftover)) << leftover;
}

// A part a cut receive left in a bank is no memory: neither kept nor put
// back, while a parked file (whole data waiting for its name) is both.
TEST_F(SyncAsideTest, AReceivesTemporaryFileIsNeitherKeptNorPutBack) {
    coretest::writeFile(m_Dir / "SceneList/BankA/TMP240d000", "part");
    coretest::writeFile(m_Dir / "SceneList/BankA/TMP241d000_c.rv8s", "parked");
    OrvaneSyncAside aside(places);
    ASSERT_EQ(aside.keep(3), 0);
    ASSERT_EQ(aside.putBackFiles(), 0);
    EXPECT_FALSE(coretest::exists(m_Dir / "SceneList/BankA/TMP240d000"));
    EXPECT_EQ(file("SceneList/BankA/TMP241d000_c.rv8s"), "parked");
    EXPECT_EQ(file("SceneList/BankA/a.rv8s"), "scene a");
}

// The copy holds the backups, and with them the stored forms of the
// passwords and the PIN: owner-only as they are, whatever the umask, and so
// is what it puts back; one kept by an older start is narrowed.
TEST_F(SyncAsideTest, TheCopyOfTheBackupsIsTheOwnersOnly) {
    const mode_t before = umask(022);
    const auto mode = [](const std::string& p) {
        struct stat st;
        return stat(p.c_str(), &st) == 0 ? st.st_mode & 07777 : 0;
    };
    ASSERT_EQ(chmod(places.currentBackup.c_str(), 0600), 0);
    OrvaneSyncAside aside(places);
    ASSERT_EQ(aside.keep(1), 0);
    EXPECT_EQ(mode(places.aside), 0700u);
    EXPECT_EQ(mode(places.aside + "/CurrentBackupFile.bup"), 0600u);
    ASSERT_EQ(remove(places.currentBackup.c_str()), 0);
    ASSERT_EQ(aside.putBackFiles(), 0);
    EXPECT_EQ(mode(places.currentBackup), 0600u);
    EXPECT_EQ(mode(places.currentBackupOld), 0600u);
    ASSERT_EQ(chmod(places.aside.c_str(), 0755), 0);
    ASSERT_EQ(chmod((places.aside + "/CurrentBackupFile.bup").c_str(), 0644), 0);
    OrvaneSyncAside later(places);
    later.removeLeftovers();
    ASSERT_TRUE(later.isKept());
    EXPECT_EQ(mode(places.aside), 0700u);
    EXPECT_EQ(mode(places.aside + "/CurrentBackupFile.bup"), 0600u);
    umask(before);
}

TEST_F(SyncAsideTest, ACopyCutShortIsNeverTakenForOne) {
    // Stopped while copying, or while dropping.
    coretest::makeDir(m_Dir / "SyncAside.part");
    coretest::writeFile(m_Dir / "SyncAside.part/unit", "1\n");
    coretest::makeDir(m_Dir / "SyncAside.done");
    OrvaneSyncAside aside(places);
    EXPECT_FALSE(aside.isKept());
    aside.removeLeftovers();
    EXPECT_FALSE(coretest::exists(m_Dir / "SyncAside.part"));
    EXPECT_FALSE(coretest::exists(m_Dir / "SyncAside.done"));
    // A folder without its unit file never completed either.
    coretest::makeDir(m_Dir / "SyncAside");
    EXPECT_FALSE(aside.isKept());
    aside.removeLeftovers();
    EXPECT_FALSE(coretest::exists(m_Dir / "SyncAside"));
    EXPECT_EQ(aside.keep(0), 0);
    EXPECT_TRUE(aside.isKept());
}

// Another thread writing into a bank while the put-back empties it: the
// transfer of the ended link finishing or discarding its file.
struct RacingWriter {
    static inline std::string s_Bank;     // the folder written into
    static inline bool s_Discard = false; // takes the file first, else adds one
    static inline bool s_Armed = false;   // the bank's listing is being emptied
    static inline bool s_Done = false;

    static int32_t onRemoveFile(int*, const void* path, const void*) {
        const std::string p = static_cast<const char*>(path);
        if (s_Done || p.compare(0, s_Bank.size() + 1, s_Bank + "/") != 0) return 0;
        if (s_Discard) {
            (void)remove(p.c_str());
            s_Done = true;
        } else {
            s_Armed = true;
        }
        return 0;
    }
    // The bank's listing is closed: only its own removal is left.
    static int32_t onCloseDir(int*, const void*, const void*) {
        if (!s_Armed || s_Done) return 0;
        s_Done = true;
        coretest::writeFile(s_Bank + "/late.rv8s", "late");
        return 0;
    }
};

TEST_F(SyncAsideTest, AWriterRacingThePutBackLeavesTheBanksAsTheyWereKept) {
    for (const bool discard : {false, true}) {
        SCOPED_TRACE(discard ? "the writer discards its file first" : "the writer adds a file");
        OrvaneSyncAside aside(places);
        ASSERT_EQ(aside.keep(0), 0);
        coretest::writeFile(m_Dir / "SceneList/BankB/peer.rv8s", "peer");
        RacingWriter::s_Bank = m_Dir / "SceneList/BankB";
        RacingWriter::s_Discard = discard;
        RacingWriter::s_Armed = RacingWriter::s_Done = false;
        fsw_Hook hooks[FSW_HOOK_COUNT] = {};
        hooks[FSW_HOOK_REMOVE_FILE] = RacingWriter::onRemoveFile;
        hooks[FSW_HOOK_CLOSE_DIR] = RacingWriter::onCloseDir;
        ASSERT_EQ(fsw_setCallback(hooks), 0);
        const kerr_t r = aside.putBackFiles();
        fsw_Hook none[FSW_HOOK_COUNT] = {};
        ASSERT_EQ(fsw_setCallback(none), 0);
        EXPECT_TRUE(RacingWriter::s_Done) << "the writer never ran";
        EXPECT_EQ(r, 0);
        EXPECT_EQ(file("SceneList/BankB/b.rv8s"), "scene b");
        EXPECT_EQ(file("SceneList/BankA/a.rv8s"), "scene a");
        EXPECT_FALSE(coretest::exists(m_Dir / "SceneList/BankB/peer.rv8s"));
        EXPECT_FALSE(coretest::exists(m_Dir / "SceneList/BankB/late.rv8s"));
        ASSERT_EQ(aside.drop(), 0);
    }
}

TEST(SyncJudgement, TheSideHoldingNewerEditsIsNotOverwrittenUnasked) {
    const unsigned int apart = SYNC_CHANGED_APART, undelivered = SYNC_CHANGED_UNDELIVERED,
                       unsaved = SYNC_CHANGED_UNSAVED;
    struct Row {
        const char* pcMark;
        unsigned int pc;
        const char* consoleMark;
        unsigned int console;
        SyncJudgement toConsole, toEditor;
        unsigned int keeping;
    } rows[] = {
        // No synchronisation completed from this editor yet (a fresh one, or
        // one whose link dropped before the console's completion reached
        // it): its own memories go freely, the console's edits since a
        // synchronisation of its own are not overwritten unasked.
        {"", apart, "m", apart, SYNC_BOTH_NEWER, SYNC_FREE, 0},
        {"", 0, "m", undelivered, SYNC_OVERWRITES_NEWER, SYNC_FREE, 0},
        {"", unsaved, "m", 0, SYNC_FREE, SYNC_FREE, 0},
        {"", apart, "m", unsaved, SYNC_FREE, SYNC_FREE, 0},
        {"", apart, "", apart, SYNC_FREE, SYNC_FREE, 0},
        // The console was synchronised elsewhere (or reset) since.
        {"m", 0, "n", 0, SYNC_HISTORY_UNKNOWN, SYNC_HISTORY_UNKNOWN, 0},
        {"m", 0, "m", 0, SYNC_FREE, SYNC_FREE, 0},
        // Edits on one side while apart, or just before the link dropped.
        {"m", 0, "m", apart, SYNC_OVERWRITES_NEWER, SYNC_FREE, 2},
        {"m", undelivered, "m", 0, SYNC_FREE, SYNC_OVERWRITES_NEWER, 1},
        {"m", apart, "m", undelivered, SYNC_BOTH_NEWER, SYNC_BOTH_NEWER, 0},
        // A side that stopped with unsaved edits may lack the last ones.
        {"m", 0, "m", unsaved, SYNC_FREE, SYNC_OVERWRITES_NEWER, 1},
        {"m", unsaved, "m", 0, SYNC_OVERWRITES_NEWER, SYNC_FREE, 2},
        {"m", unsaved, "m", unsaved, SYNC_FREE, SYNC_FREE, 0},
        {"m", unsaved | apart, "m", 0, SYNC_BOTH_NEWER, SYNC_BOTH_NEWER, 0},
    };
    for (const Row& r : rows) {
        SyncRecordView pc, console;
        pc.mark = r.pcMark;
        pc.changes = r.pc;
        console.mark = r.consoleMark;
        console.changes = r.console;
        const std::string what = std::string(r.pcMark) + "/" + std::to_string(r.pc) + " " + r.consoleMark + "/" +
                                 std::to_string(r.console);
        EXPECT_EQ(judgeSyncDirection(pc, console, true), r.toConsole) << what;
        EXPECT_EQ(judgeSyncDirection(pc, console, false), r.toEditor) << what;
        EXPECT_EQ(directionKeepingNewer(pc, console), r.keeping) << what;
    }
}

}  // namespace
