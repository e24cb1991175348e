// The firmware holder (finding, reading and clearing an image) and the
// firmware archive (entries with target and version).
#include <string.h>

#include "FileCache/ArchiveFile.h"
#include "FileCache/FirmwareArchiveFile.h"
#include "FileCache/FirmwareHolder.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"
#include "klib/klib_version.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// Checks how a firmware image is picked from a folder by its file name, and how an archive carries
// a target and a version with each entry. The tests build small files in a temporary folder, load
// them through FirmwareHolder or pack and reload them through FirmwareArchiveFile, then compare
// names, versions and bytes. Expected version numbers come from the library's own encoder through
// code(), so the tests depend on the parts of a version and not on its packed form. A holder keeps
// the name, version and image of its last load until it is cleared, so the order of load and clear
// calls matters.
unsigned code(unsigned kind, unsigned major, unsigned minor, unsigned sub, char letter) {
    unsigned c = 0;
    EXPECT_EQ(klib_encodeVersion(&c, kind, major, minor, sub, letter), 0);
    return c;
}

class Firmware : public TempDir {};

TEST_F(Firmware, HolderPicksTheGreatestNameWithAVersion) {
    fs::create_directories(path("fw"));
    writeFile(path("fw/P_V120.bin"), "old image");
    writeFile(path("fw/P_V130a.bin"), "new image");
    // X sorts after V, so this name would win if names without a version took part in the
    // comparison.
    writeFile(path("fw/P_X999.bin"), "no kind letter");
    writeFile(path("fw/Q_V990.bin"), "other prefix");
    writeFile(path("fw/P_V990.txt"), "other extension");
    FirmwareHolder h;
    ASSERT_EQ(h.load(path("fw").c_str(), "P_", "bin"), 0);
    EXPECT_EQ(h.fileName(), "P_V130a.bin");
    // V gives kind 1, and the digits 130 are split one by one into major 1, minor 3 and sub 0.
    EXPECT_EQ(h.version(), code(1, 1, 3, 0, 'a'));
    char text[16];
    ASSERT_EQ(klib_makeVersionString(text, sizeof text, h.version()), 0);
    EXPECT_STREQ(text, "V1.30");    // the letter a is not shown
    kerr_t err = 0;
    EXPECT_TRUE(h.isValid(&err));
    EXPECT_EQ(err, 0);
    ASSERT_EQ(h.size(), 9u);
    EXPECT_EQ(memcmp(h.pointer(), "new image", 9), 0);

    // clear(false) keeps the file, clear(true) deletes the one held.
    EXPECT_EQ(h.clear(false), 0);
    EXPECT_TRUE(exists(path("fw/P_V130a.bin")));
    EXPECT_EQ(h.clear(true), 0);    // holds nothing any more: nothing goes
    EXPECT_TRUE(exists(path("fw/P_V130a.bin")));
    // The earlier clear made the holder forget the file, so it has to be loaded again before
    // clear(true) has something to delete.
    ASSERT_EQ(h.load(path("fw").c_str(), "P_", "bin"), 0);
    EXPECT_EQ(h.clear(true), 0);
    EXPECT_FALSE(exists(path("fw/P_V130a.bin")));
    EXPECT_EQ(h.fileName(), "");
    EXPECT_EQ(h.version(), 0u);
    EXPECT_EQ(h.size(), 0u);
    EXPECT_EQ(h.pointer(), nullptr);

    // With P_V130a.bin deleted, the same search falls back to the next greatest versioned name.
    ASSERT_EQ(h.load(path("fw").c_str(), "P_", "bin"), 0);
    EXPECT_EQ(h.fileName(), "P_V120.bin");
}

TEST_F(Firmware, VersionsFromNames) {
    struct Case { const char* name; bool found; unsigned code; };
    // After the prefix come a kind letter, three digits and an optional letter. P_r205c.bin gives
    // kind 0, major 2, minor 0, sub 5 and letter c. Without a letter, a is assumed, and an
    // upper-case B counts as b.
    const Case cases[] = {
        {"P_V130a.bin", true, code(1, 1, 3, 0, 'a')},
        {"P_V130.bin", true, code(1, 1, 3, 0, 'a')},
        {"P_V130.tar.bin", true, code(1, 1, 3, 0, 'a')},    // up to the first "."
        {"P_r205c.bin", true, code(0, 2, 0, 5, 'c')},
        {"P_V130B.bin", true, code(1, 1, 3, 0, 'b')},
        {"P_V13.bin", false, 0},       // three characters
        {"P_X999.bin", false, 0},
        {"P_V1a0.bin", false, 0},      // minor out of range
        {"P_V130!.bin", false, 0},     // no letter
        {"P_V130", false, 0},          // no "."
        {"P.V130.bin", false, 0},
    };
    for (const Case& c : cases) {
        unsigned got = 0;
        EXPECT_EQ(FirmwareHolder::versionFromName(c.name, "P_", &got), c.found) << c.name;
        // The code is compared for accepted names alone; what got holds after a refusal is not
        // fixed here.
        if (c.found) {
            EXPECT_EQ(got, c.code) << c.name;
        }
    }
}

TEST_F(Firmware, HolderFailures) {
    FirmwareHolder h;
    kerr_t err = 0;
    EXPECT_FALSE(h.isValid(&err));
    EXPECT_EQ(err, (kerr_t)0x80000004);
    EXPECT_FALSE(h.isValid(nullptr));

    fs::create_directories(path("none"));
    writeFile(path("none/P_X999.bin"), "x");
    LogCatcher log;
    EXPECT_EQ(h.load(path("none").c_str(), "P_", "bin"), FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("[i] FirmwareHolder::load - firmware not found in [" + path("none") + "]!"));
    // The failed load left no file held, so even clear(true) succeeds without touching the folder.
    EXPECT_EQ(h.clear(true), 0);
    EXPECT_TRUE(exists(path("none/P_X999.bin")));

    // An empty file: found, named and versioned, but no image.
    fs::create_directories(path("empty"));
    writeFile(path("empty/P_V200.bin"), "");
    // A result of 0 does not promise an image: here the name and version are set while the size is
    // 0, so callers have to ask isValid too.
    EXPECT_EQ(h.load(path("empty").c_str(), "P_", "bin"), 0);
    EXPECT_EQ(h.fileName(), "P_V200.bin");
    EXPECT_EQ(h.version(), code(1, 2, 0, 0, 'a'));
    EXPECT_EQ(h.size(), 0u);
    EXPECT_FALSE(h.isValid(&err));
    EXPECT_EQ(err, (kerr_t)0x80000004);
    EXPECT_TRUE(log.logged("[E] FirmwareHolder::load - cannot open the firmware file [P_V200.bin]!"));

    // A folder with the right name is not an image.
    fs::create_directories(path("dirs/P_V300.bin"));
    EXPECT_EQ(h.load(path("dirs").c_str(), "P_", "bin"), FCACHE_E_GENERAL);
}

TEST_F(Firmware, ArchiveEntriesCarryTargetAndVersion) {
    fs::create_directories(path("src"));
    writeFile(path("src/dsp.bin"), std::string(3000, 'd'));
    writeFile(path("src/panel.bin"), "panel");
    {
        // The inner scope ends the packing object before the file is loaded, so the entries below
        // can come from the disk alone.
        FirmwareArchiveFile a;
        ASSERT_EQ(a.initialize(path("src").c_str()), 0);
        const FirmwareBlockOptions dsp{"DSP", "V1.20"}, panel{"PANEL", "V2.01b"};
        ASSERT_EQ(a.addItem("dsp.bin", &dsp), 0);
        ASSERT_EQ(a.addItem("panel.bin", &panel), 0);
        ASSERT_EQ(a.pack(root_.c_str(), "fw.rv8f", "RV8", 0x56010000, 6, 0x5A, nullptr, nullptr), 0);
    }
    FirmwareArchiveFile b;
    ASSERT_EQ(b.load(root_.c_str(), "fw.rv8f", "RV8", 0), 0);
    // Keyed by name, so the comparison does not depend on the order of entries in the archive.
    std::map<std::string, std::pair<std::string, std::string>> entries;
    for (const auto& e : b) {
        // Checked first because the next lines cast the pointer and read through it.
        ASSERT_NE(e.options, nullptr) << e.name;
        const FirmwareBlockOptions* o = static_cast<const FirmwareBlockOptions*>(e.options);
        entries[e.name] = {o->target, o->version};
    }
    EXPECT_EQ(entries, (std::map<std::string, std::pair<std::string, std::string>>{
                           {"dsp.bin", {"DSP", "V1.20"}}, {"panel.bin", {"PANEL", "V2.01b"}}}));
    fs::create_directories(path("out"));
    ASSERT_EQ(b.extract(path("out").c_str(), "dsp.bin", nullptr), 0);
    EXPECT_EQ(readFile(path("out/dsp.bin")), std::string(3000, 'd'));

    // An archive of file blocks has no firmware entries.
    {
        ArchiveFile plain;
        ASSERT_EQ(plain.initialize(path("src").c_str()), 0);
        ASSERT_EQ(plain.addAllChildren(), 0);
        ASSERT_EQ(plain.pack(root_.c_str(), "plain.rv8a", "RV8", 0x56010000, 6, 0, nullptr, nullptr), 0);
    }
    FirmwareArchiveFile c;
    // Loading a plain archive is no error; that its blocks are of another kind shows in the entry
    // count of 0.
    ASSERT_EQ(c.load(root_.c_str(), "plain.rv8a", nullptr, 0), 0);
    EXPECT_EQ(c.fileNum(), 0u);
}

}  // namespace
