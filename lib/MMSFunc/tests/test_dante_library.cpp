// Dante patch libraries and the library banks with the family's own cores.
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/mmsf_DantePatchLibraryItemImpl.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "library_fixture.h"
#include "list_test_support.h"

using namespace MMSFUNC;
using namespace mmsfunctest;

namespace {

// The same path exists under the status and the volatile root, so a test can put a value into one,
// store it, and watch the recall deliver it to the other.
const char kUnit[] = "Dante/InputPort/Patch/UnitID";

class DanteLibraries : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(core.initialize(c.console.collection, c.dir.c_str()), 0); }
    // A copy of a stored file with its "Status" block repeated under another option.
    void withSecondStatus(const std::string& from, const std::string& to, unsigned int ch) {
        FILECACHE::MBDF in;
        ASSERT_EQ(in.readAll(c.path(from).c_str(), true, nullptr, nullptr), 0);
        FILECACHE::MBDF out;
        // The copy takes over the version and UUID of its source, so that the repeated block is
        // the difference under test.
        ASSERT_EQ(out.initialize("PresetDante", "RV8", in.productVersion(), in.uuid(), 16), 0);
        const int tail = (int)FILECACHE::MBDF::BLOCKINDEX_TAIL;
        for (FILECACHE::MBDF::iterator it = in.begin(); it != in.end(); ++it) {
            MBDFMMSFieldBlock* b = findMMSFieldBlock(in, it);
            // Blocks that are not field blocks are left out of the copy.
            if (b == nullptr) continue;
            ASSERT_EQ(insertMMSFieldBlock(out, tail, *b), 0);
            if (b->blockSubTag() != "Status") continue;
            MBDFMMSFieldBlock again;
            ASSERT_EQ(again.initialize(*b, true), 0);
            // The repeated block has the same contents as the first; only its eight option bytes,
            // which carry the content type and the module number, are set anew.
            ASSERT_EQ(again.setOption(optionBytes("DNTP", ch).data(), 8), 0);
            ASSERT_EQ(insertMMSFieldBlock(out, tail, again), 0);
        }
        ASSERT_EQ(out.writeAll(c.path(to).c_str(), nullptr, nullptr), 0);
    }

    LibraryConsole c;
    DantePatchLibraryItemImpl core;
};

TEST_F(DanteLibraries, StoreWritesTheInfoAndTheStatusBlock) {
    ASSERT_EQ(core.store("DNTP", 0, "D.rv8p", "Patch", "", nullptr, "", 0, 0), 0);
    const std::vector<LibraryConsole::Seen> blocks = c.blocksOf("D.rv8p");
    ASSERT_EQ(blocks.size(), 2u);
    EXPECT_EQ(blocks[0].subTag, "Preset");
    EXPECT_EQ(blocks[1].subTag, "Status");
    EXPECT_EQ(blocks[1].option, optionBytes("DNTP", 0));
    FILECACHE::MBDF file;
    ASSERT_EQ(file.readAll(c.path("D.rv8p").c_str(), false, nullptr, nullptr), 0);
    EXPECT_TRUE(file.isSameFileType("PresetDante"));

    // A content type other than "DNTP" is refused before a file appears, so a failed store leaves
    // nothing in the folder.
    EXPECT_EQ(core.store("CH", 0, "E.rv8p", "Patch", "", nullptr, "", 0, 0), (kerr_t)0x80000000);
    EXPECT_FALSE(c.exists("E.rv8p"));
}

TEST_F(DanteLibraries, OnlyTheDantePatchTypeRecallsIntoVolatile) {
    c.set(kStatus, kUnit, {0, 2}, KVariant(7));
    ASSERT_EQ(core.store("DNTP", 0, "D.rv8p", "Patch", "", nullptr, "", 0, 0), 0);
    ASSERT_EQ(core.uncacheCurrentData(), 0);
    EXPECT_EQ(core.recall("DNTP", 0, "ALL", nullptr, 0), (kerr_t)0x80000000);
    // The refused recall must not have written part of the patch; the value 7 so far exists only
    // in the status root and in the stored file.
    EXPECT_NE(c.get(kVolatile, kUnit, {0, 2}), 7);
    EXPECT_EQ(core.recall("DNTP", 0, "DANTEPATCH", nullptr, 0), 0);
    EXPECT_EQ(c.get(kVolatile, kUnit, {0, 2}), 7);
    EXPECT_EQ(core.recall("CH", 0, "DANTEPATCH", nullptr, 0), (kerr_t)0x80000000);
}

TEST_F(DanteLibraries, StatusBlocksOfTwoModulesRecallNothingTwoOfOneReadAsOne) {
    c.set(kStatus, kUnit, {0, 2}, KVariant(7));
    ASSERT_EQ(core.store("DNTP", 0, "D.rv8p", "Patch", "", nullptr, "", 0, 0), 0);
    // The stored file belongs to module 0. Repeating its block for module 1 makes the recall fail,
    // while repeating it for module 0 still recalls the value 7.
    const struct {
        unsigned int second;
        bool recalls;
    } cases[] = {{1, false}, {0, true}};
    for (const auto& k : cases) {
        // Volatile is set back to 1 in each round, so a refused recall is told apart from one that
        // delivers 7. A new item is used as well, so nothing read in the previous round is carried
        // over.
        c.set(kVolatile, kUnit, {0, 2}, KVariant(1));
        withSecondStatus("D.rv8p", "T.rv8p", k.second);
        DantePatchLibraryItemImpl item;
        ASSERT_EQ(item.initialize(c.console.collection, c.dir.c_str()), 0);
        // The import succeeds in both cases; two different modules are turned down only when the
        // recall runs.
        ASSERT_EQ(item.importFromFile("T.rv8p", false), 0) << k.second;
        EXPECT_EQ(item.recall("DNTP", 0, "DANTEPATCH", nullptr, 0) >= 0, k.recalls) << k.second;
        EXPECT_EQ(c.get(kVolatile, kUnit, {0, 2}), k.recalls ? 7 : 1) << k.second;
    }
}

TEST_F(DanteLibraries, AnOlderFamilyDanteFileIsDeletedOnConversion) {
    // The series name is switched just for the store, so that the file is marked as coming from
    // the other family, and is switched back before the file is read.
    c.identity.seriesName = "KR";
    ASSERT_EQ(core.store("DNTP", 0, "K.rv8p", "Patch", "", nullptr, "", 0, 0), 0);
    c.identity.seriesName = "RV8";
    DantePatchLibraryItemImpl item;
    ASSERT_EQ(item.initialize(c.console.collection, c.dir.c_str()), 0);
    EXPECT_EQ(item.readFile("K.rv8p"), (kerr_t)0x80000009);
    // Starting with true shows that the call itself clears the flag when it fails.
    bool converted = true;
    EXPECT_EQ(item.importFromFileForConvert("K.rv8p", converted, "N.rv8p", false), (kerr_t)0x80000000);
    EXPECT_FALSE(converted);
    // The source file is removed even though the conversion returns an error, so a caller cannot
    // try the same file again.
    EXPECT_FALSE(c.exists("K.rv8p"));
}

// ---- banks ----

TEST(LibraryBanks, ChannelAndDanteBanksOverOneMutexWithTheFamilysCores) {
    LibraryConsole c;
    // One mutex serves both lists. It is declared before them and so destroyed after them, which
    // keeps it valid for as long as they hold a reference.
    RecursiveMutex mutex("LibraryList");
    ExclusiveLibraryList bank, dante;
    const std::string bankDir = c.root + "/Library/BankA", danteDir = c.root + "/Library/Dante";
    ListRecorder seen;
    ASSERT_EQ(bank.initialize("BankA", mutex, c.console.collection, bankDir.c_str(), 1000, &seen), 0);
    ASSERT_EQ(dante.initialize("Dante", mutex, c.console.collection, danteDir.c_str(), 20, &seen), 0);

    c.set(kMixing, "InputChannel/PEQ/Bank/BandL/Gain", {0}, KVariant(400));
    c.set(kStatus, kUnit, {0, 5}, KVariant(3));
    ListItemHandle ch, patch;
    ASSERT_EQ(bank.store(&ch, nullptr, "CH", 0, "Vocal", "", nullptr, "", 0, 1), 0);
    ASSERT_EQ(dante.store(&patch, nullptr, "DNTP", 0, "Stage", "", nullptr, "", 0, 2), 0);

    ASSERT_EQ(bank.refresh(), 0);
    ASSERT_EQ(dante.refresh(), 0);
    ASSERT_EQ(bank.itemNum(), 1u);
    ASSERT_EQ(dante.itemNum(), 1u);
    // The handles are fetched again by position, so the calls below work on the refreshed list
    // rather than on what the stores returned.
    ch = bank.item(0);
    patch = dante.item(0);
    KVariant title;
    // The name refers to the single index level; the index itself is 0.
    const unsigned int one = 0;
    ASSERT_EQ(bank.getInfoPrm(ch, "Info/Title", &one, 1, title, 0), 0);
    EXPECT_STREQ(title.toString(), "Vocal");

    // The item was stored from channel 0 and is recalled into channel 6, so the gain of 400 can
    // arrive there only through the library.
    EXPECT_GE(bank.recall(ch, "CH", 6, "ALL", 0), 0);
    EXPECT_EQ(c.get(kMixing, "InputChannel/PEQ/Bank/BandL/Gain", {6}), 400);
    // The bank's recall safe holds the fader back.
    EXPECT_EQ(dante.recall(patch, "DNTP", 0, "DANTEPATCH", 0), 0);
    EXPECT_EQ(c.get(kVolatile, kUnit, {0, 5}), 3);

    // An edit whose data cannot be loaded is refused and writes nothing.
    const std::string path = bankDir + "/" + ch.fileName();
    // The file is overwritten behind the list's back while the handle still refers to it.
    writeText(path, "not a library");
    EXPECT_EQ(bank.beginEditPrm(ch), (kerr_t)0x80000000);
    // Setting a value still returns 0 although the edit could not begin. The failure comes back
    // from the end of the edit, so a caller has to check that result too.
    EXPECT_EQ(bank.setInfoStringPrm(ch, "Info/Comment", nullptr, 0, "x", 0), 0);
    EXPECT_LT(bank.endEditPrm(ch), 0);
    std::ifstream in(path);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text, "not a library");
}

}  // namespace
