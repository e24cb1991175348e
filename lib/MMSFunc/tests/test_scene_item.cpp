// Scene items over the console's fields: the scene file a store writes,
// recalls through recall safe and focus, the refusals, the repairs after a
// recall, the time stamp, older-family scenes and the undo files.
#include <gtest/gtest.h>

#include <stdio.h>

#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/DataHash.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/config/SceneItemImplForKR.h"
#include "scene_fixture.h"

using MMSFUNC::SceneItem;
using MMSFUNC::SceneItemImplForKR;
using mmsfunctest::kMixing;
using mmsfunctest::kProcessing;
using mmsfunctest::kSceneInfo;
using mmsfunctest::kSetup;
using mmsfunctest::SceneConsole;

namespace {

// Both names are relative to the console's folder c.dir. They differ, so a test can tell a scene
// kept under its old name from one written under a new one.
const char kName[] = "0123456789ABCDEF0123456789ABCDEF.rv8s";
const char kOther[] = "FEDCBA9876543210FEDCBA9876543210.rv8s";

// Lists the blocks in file order as "tag/sub tag". The checks inside are EXPECTs, so an unreadable
// file fails the test but still returns a list to the caller. Type and product are filled only
// where a pointer is given.
std::vector<std::string> blocksOf(const std::string& path, std::string* type = nullptr,
                                  std::string* product = nullptr) {
    FILECACHE::MBDF container;
    EXPECT_EQ(container.readAll(path.c_str(), true, nullptr, nullptr), 0);
    // The end block is checked on its own because the loop below does not yield it: the lists the
    // tests expect contain no entry for it.
    EXPECT_TRUE(container.endBlock().isValid());
    if (type != nullptr) *type = container.fileType();
    if (product != nullptr) *product = container.productName();
    std::vector<std::string> out;
    for (FILECACHE::MBDF::iterator it = container.begin(); it != container.end(); ++it) {
        // The tag is taken as a fixed 11 bytes and then cut at the first zero byte by c_str().
        // "#MMS FILTER" fills all 11, while "#MMS FIELD" has 10 characters and needs a zero in the
        // eleventh byte to compare equal.
        const std::string whole(reinterpret_cast<const char*>(container.block(it)->fixedHeader().bytes), 11);
        out.push_back(std::string(whole.c_str()) + "/" + container.block(it)->blockSubTag());
    }
    return out;
}

// A file that cannot be opened gives the same empty vector as an empty file, so comparing two
// results means something only when the file is known to exist.
std::vector<unsigned char> bytesOf(const std::string& path) {
    std::vector<unsigned char> bytes;
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return bytes;
    unsigned char buffer[4096];
    size_t n = 0;
    while ((n = fread(buffer, 1, sizeof buffer, f)) > 0) bytes.insert(bytes.end(), buffer, buffer + n);
    fclose(f);
    return bytes;
}

// gtest builds a new fixture object for each test, so fields set or scenes stored in one test body
// do not stay in the members used by the next.
class SceneItemTest : public ::testing::Test {
protected:
    // EXPECT is used because the ASSERT macros return from the function on failure, which a
    // constructor does not allow.
    SceneItemTest() { EXPECT_EQ(item.initialize(c.console.collection, c.dir.c_str()), 0); }

    // The number "A01" and the owner "FOH" are fixed here; tests that check numberString() or
    // Info/OwnerName rely on them.
    kerr_t store(SceneItem& into, const char* name, const char* title = "Verse") {
        return into.store(name, "A01", title, "second verse", "FOH", 0, 0, nullptr, nullptr);
    }
    // With the defaults nothing is held back by recall safe and no hash is compared, so only the
    // scene's own focus can limit what is written.
    kerr_t recall(SceneItem& from, MMSFUNC::RecallSafe* safe = nullptr, const MMSFUNC::DataHash* expected = nullptr) {
        return from.recall(safe, nullptr, expected, 0, nullptr, nullptr);
    }
    // These helpers go to the live console fields and not to the scene item. A test can therefore
    // change the console after a store and see afterwards exactly what a recall wrote.
    void fader(unsigned int ch, int level) { c.set(kMixing, "InputChannel/Fader/Level", {ch}, KVariant(level)); }
    int fader(unsigned int ch) { return c.get(kMixing, "InputChannel/Fader/Level", {ch}); }
    void mixFader(unsigned int mix, int level) { c.set(kMixing, "Mix/Fader/Level", {mix}, KVariant(level)); }
    int mixFader(unsigned int mix) { return c.get(kMixing, "Mix/Fader/Level", {mix}); }
    // A value of type 2 is taken as text and any other as an integer printed in decimal, so a
    // protect flag of 0 compares as "0". A failing read is reported together with its path.
    std::string info(SceneItem& of, const char* path) {
        KVariant value;
        EXPECT_EQ(of.getInfoPrm(path, nullptr, 0, value, 0), 0) << path;
        return value.getType() == 2 ? value.toString() : std::to_string(value.toInt32());
    }

    // The order of these two matters: members are destroyed in reverse, so item, which was
    // initialised with the console's collection, goes before the console.
    SceneConsole c;
    SceneItem item;
};

TEST_F(SceneItemTest, StoreWritesTheSceneFileAndRecallRestoresIt) {
    fader(2, -150);
    c.set(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 4}, KVariant(3000));
    // The live title differs from the "Verse" passed to store, so the check of Info/Title below
    // shows that the argument wins over what the live info holds.
    c.setText(kSceneInfo, "Info/Title", {}, "live title");
    ASSERT_EQ(store(item, kName), 0);
    EXPECT_EQ(item.fileName(), kName);
    EXPECT_EQ(item.numberString(), "A01");
    EXPECT_TRUE(item.isValid());
    // A store writes the file itself, so nothing is left for a flush.
    EXPECT_FALSE(item.isDirty(0, false));

    std::string type, product;
    EXPECT_EQ(blocksOf(c.path(kName), &type, &product),
              (std::vector<std::string>{"#MMS FIELD/Scene", "#MMS FIELD/Mixing", "#MMS FIELD/Process", "#MMS FIELD/FX"}));
    EXPECT_EQ(type, "Scene");
    EXPECT_EQ(product, "RV8");
    EXPECT_EQ(info(item, "Info/Title"), "Verse");
    EXPECT_EQ(info(item, "Info/OwnerName"), "FOH");
    EXPECT_EQ(info(item, "Info/ProductName"), "RV8");
    EXPECT_EQ(info(item, "Info/ProductSubName"), "RV8");
    EXPECT_EQ(info(item, "Info/Protect"), "0");
    EXPECT_EQ(info(item, "Focus/DataFormat"), "KR");
    // Fixed numbers can be expected here because the stamp comes from the test clock and not from
    // the system time.
    EXPECT_EQ(info(item, "Info/TimeStamp/Year"), "2026");
    EXPECT_EQ(info(item, "Info/TimeStamp/Minute"), "30");

    // Both live values are moved away from the stored ones first; otherwise a recall that wrote
    // nothing would pass as well.
    fader(2, 0);
    c.set(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 4}, KVariant(0));
    ASSERT_EQ(recall(item), 0);
    EXPECT_EQ(fader(2), -150);
    EXPECT_EQ(c.get(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 4}), 3000);
    // Recall also writes the scene's info into the live info, replacing "live title".
    EXPECT_EQ(c.text(kSceneInfo, "Info/Title"), "Verse");

    // A focus in use travels as filter blocks of the three fields.
    ASSERT_EQ(item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0), 0);
    // Setting info changes only the item in memory. The file is behind until flushToFile, and
    // isDirty tells the two states apart.
    EXPECT_TRUE(item.isDirty(0, false));
    ASSERT_EQ(item.flushToFile(0), 0);
    EXPECT_FALSE(item.isDirty(0, false));
    // The four field blocks keep their order and the filter blocks follow them. The scene info
    // block has no filter of its own.
    EXPECT_EQ(blocksOf(c.path(kName)),
              (std::vector<std::string>{"#MMS FIELD/Scene", "#MMS FIELD/Mixing", "#MMS FIELD/Process",
                                        "#MMS FIELD/FX", "#MMS FILTER/Mixing", "#MMS FILTER/Process",
                                        "#MMS FILTER/FX"}));
}

TEST_F(SceneItemTest, AStaleHashIsRefusedAndWritesNothing) {
    fader(1, -100);
    ASSERT_EQ(store(item, kName), 0);
    const MMSFUNC::DataHash* hash = nullptr;
    ASSERT_EQ(item.hash(&hash), 0);
    // hash() hands out a pointer, so the value is copied. The copy keeps the hash from before the
    // flush, whatever the item does with the object behind the pointer.
    const MMSFUNC::DataHash taken(*hash);
    ASSERT_EQ(item.flushToFile(0), 0);  // a new UUID
    fader(1, -200);
    // The refusal code 6 is positive, so a caller that tests only for negative results would take
    // the recall as done. The fader still at -200 shows that the comparison comes before any
    // write.
    EXPECT_EQ(recall(item, nullptr, &taken), 6);
    EXPECT_EQ(fader(1), -200);
    // A default-constructed hash counts as no expectation: it is not compared, and the recall goes
    // through although the scene has a UUID.
    const MMSFUNC::DataHash none;
    EXPECT_EQ(recall(item, nullptr, &none), 0);
    EXPECT_EQ(fader(1), -100);
}

TEST_F(SceneItemTest, AProtectedSceneRefusesStoreAndInfoWrites) {
    ASSERT_EQ(store(item, kName), 0);
    // The protect flag itself can be written in either state. It is cleared further down while the
    // scene is protected; without that exception a protected scene could not be released again.
    ASSERT_EQ(item.setInfoPrm("Info/Protect", nullptr, 0, KVariant(1u), 0), 0);
    ASSERT_EQ(item.flushToFile(0), 0);
    EXPECT_TRUE(item.isProtected());
    const std::vector<unsigned char> before = bytesOf(c.path(kName));
    // The live fader changes so that a store slipping through would carry different data as well
    // as a different title.
    fader(0, -300);
    EXPECT_EQ(store(item, kName, "Chorus"), (kerr_t)0x80000007);
    EXPECT_EQ(item.setInfoStringPrm("Info/Title", nullptr, 0, "Chorus", 0), (kerr_t)0x80000007);
    // Comparing whole files also catches a rewrite with unchanged content, because a flush gives
    // the file a new UUID.
    EXPECT_EQ(bytesOf(c.path(kName)), before);
    EXPECT_EQ(info(item, "Info/Title"), "Verse");
    ASSERT_EQ(item.setInfoPrm("Info/Protect", nullptr, 0, KVariant(0u), 0), 0);
    // The live info's protect flag is not taken over by a store.
    c.set(kSceneInfo, "Info/Protect", {}, KVariant(1u));
    // The cleared flag was not flushed, so the file on disk still says protected. The store goes
    // through all the same, which means the refusal is decided by the item's info in memory.
    ASSERT_EQ(store(item, kOther, "Chorus"), 0);
    EXPECT_EQ(info(item, "Info/Protect"), "0");
    // An item owns one file: storing under another name removes the one it had.
    EXPECT_FALSE(c.exists(kName));
}

TEST_F(SceneItemTest, AStoreWhoseWriteFailsLeavesNoNewFile) {
    ASSERT_EQ(store(item, kName, "Verse"), 0);
    // The folder "missing" does not exist, so the file cannot be created. The item must then go
    // back to the name and info of its last good store, and that file must still be there.
    EXPECT_EQ(store(item, "missing/B.rv8s", "Bridge"), (kerr_t)0x80000000);
    EXPECT_FALSE(c.exists("missing/B.rv8s"));
    EXPECT_EQ(item.fileName(), kName);
    EXPECT_EQ(info(item, "Info/Title"), "Verse");
    EXPECT_TRUE(c.exists(kName));

    SceneItem fresh;
    ASSERT_EQ(fresh.initialize(c.console.collection, c.dir.c_str()), 0);
    // An item that was never stored has no earlier state to return to, so its name and title end
    // up empty and not half filled with the failed store's arguments.
    EXPECT_EQ(store(fresh, "missing/C.rv8s"), (kerr_t)0x80000000);
    EXPECT_EQ(fresh.fileName(), "");
    EXPECT_EQ(info(fresh, "Info/Title"), "");
}

TEST_F(SceneItemTest, PairsAreRepairedAfterARecall) {
    // The relation is set to stored, and after is what a store and recall must leave. A 128 stays
    // only with a 1 in the next channel, and a 1 only with a 128 in the one before. So 3 and 4
    // keep 128 and 1, while channel 7 drops to 0 because channel 6 does not lead.
    struct Case {
        const char* base;
        unsigned int ch;
        unsigned int stored;
        unsigned int after;
    };
    const std::vector<Case> cases = {
        {"InputChannel/Signal", 3, 128, 128}, {"InputChannel/Signal", 4, 1, 1},   // a pair
        {"InputChannel/Signal", 7, 1, 0},                                          // no leader
        {"InputChannel/Signal", 15, 128, 0},                                       // last channel
        {"Mix/Signal", 2, 1, 0},           {"Matrix/Signal", 0, 128, 128}, {"Matrix/Signal", 1, 1, 1},
    };
    for (const Case& k : cases) c.set(kMixing, (std::string(k.base) + "/Relation").c_str(), {k.ch}, KVariant(k.stored));
    // The pan link belongs to the pair, so the repair that resets this mix's relation from 1 to 0
    // has to clear it too.
    c.set(kMixing, "Mix/Signal/PanLink", {2}, KVariant(1u));
    ASSERT_EQ(store(item, kName), 0);
    // Nothing is changed between store and recall. The unpaired values are live the whole time, so
    // only the repair can turn them into 0.
    ASSERT_EQ(recall(item), 0);
    for (const Case& k : cases)
        EXPECT_EQ(c.get(kMixing, (std::string(k.base) + "/Relation").c_str(), {k.ch}), (int)k.after)
            << k.base << " " << k.ch;
    EXPECT_EQ(c.get(kMixing, "Mix/Signal/PanLink", {2}), 0);
}

TEST_F(SceneItemTest, AMixLeadersMonitorSourceReachesItsFollower) {
    c.set(kMixing, "Mix/Signal/Relation", {0}, KVariant(128u));
    c.set(kMixing, "Mix/Signal/Relation", {1}, KVariant(1u));
    ASSERT_EQ(store(item, kName), 0);
    // The monitor sources lie in the setup field, which is not among the blocks a scene file
    // holds. They are set after the store, and the recall touches them only through the pair
    // repair.
    c.set(kSetup, "Monitor/Source/Mix/On", {0, 0, 0}, KVariant(1u));
    c.set(kSetup, "Monitor/Source/Mix/On", {0, 0, 1}, KVariant(0u));
    c.set(kSetup, "Monitor/Source/Mix/On", {0, 0, 3}, KVariant(1u));
    ASSERT_EQ(recall(item), 0);
    // Mix 0 leads mix 1, so the follower takes its 1. Mixes 3 and 4 are no pair: mix 3 stays on
    // and mix 4 stays off, which rules out a blind copy to the next mix.
    EXPECT_EQ(c.get(kSetup, "Monitor/Source/Mix/On", {0, 0, 1}), 1);
    EXPECT_EQ(c.get(kSetup, "Monitor/Source/Mix/On", {0, 0, 3}), 1);
    EXPECT_EQ(c.get(kSetup, "Monitor/Source/Mix/On", {0, 0, 4}), 0);
}

// The fixture is not used because it initialises its item in the constructor, and the descriptor
// folder has to be changed before that call.
TEST(SceneItemTimeStamp, OnlyWhatIsOutOfRangeIsRepaired) {
    SceneConsole c;
    // The installed info field keeps a month and a second in range; this
    // one stores what the clock gives.
    c.identity.descriptorDir = RV8_TEST_DATA_DIR "/fixtures/wide-stamp";
    mmsfunctest::Clock::time() = {2027, 13, 5, 23, 59, 61};
    SceneItem item;
    ASSERT_EQ(item.initialize(c.console.collection, c.dir.c_str()), 0);
    ASSERT_EQ(item.store(kName, "A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    KVariant month;
    ASSERT_EQ(item.getInfoPrm("Info/TimeStamp/Month", nullptr, 0, month, 0), 0);
    // The stored month is still 13, so the repair happens when dateTime() reads the stamp and the
    // info itself keeps what the clock gave.
    ASSERT_EQ(month.toInt32(), 13);
    FILECACHE::FileAccessor::DateTime t = {};
    ASSERT_EQ(item.dateTime(t, false), 0);
    EXPECT_EQ(t.year, 2027);
    // An impossible month becomes 1 and is not clamped to 12, and the fields beside it stay as
    // they were. Second 61 is still accepted.
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 5);
    EXPECT_EQ(t.hour, 23);
    EXPECT_EQ(t.minute, 59);
    EXPECT_EQ(t.second, 61);
    // The lower bounds: year 1999 becomes 2000, month 0 and day 0 become 1, and second 62 falls
    // back to 0 while hour 7 is kept.
    mmsfunctest::Clock::time() = {1999, 0, 0, 7, 8, 62};
    ASSERT_EQ(item.store(kName, "A01", "t", "", "", 0, 0, nullptr, nullptr), 0);
    ASSERT_EQ(item.dateTime(t, false), 0);
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 7);
    EXPECT_EQ(t.second, 0);
}

TEST_F(SceneItemTest, AnOlderFamilySceneIsWrittenUnderItsNewName) {
    fader(5, -250);
    ASSERT_EQ(store(item, kName), 0);
    // The scene is rewritten as a file of product "KR", so the import below has something to
    // convert; the fader value inside must survive it.
    mmsfunctest::rewriteProduct(c.path(kName), c.path("older.rv8s"), "KR", 0x52010000);
    SceneItem converted;
    ASSERT_EQ(converted.initialize(c.console.collection, c.dir.c_str()), 0);
    bool wasConverted = false;
    // The import takes the number and the new name from its arguments and reports the conversion
    // through wasConverted. The source file is gone afterwards, so this is a move and not a copy.
    ASSERT_EQ(converted.importFromFileForConvert("A02", "older.rv8s", wasConverted, kOther, false), 0);
    EXPECT_TRUE(wasConverted);
    EXPECT_EQ(converted.fileName(), kOther);
    EXPECT_EQ(converted.numberString(), "A02");
    EXPECT_FALSE(c.exists("older.rv8s"));
    std::string product;
    (void)blocksOf(c.path(kOther), nullptr, &product);
    EXPECT_EQ(product, "RV8");
    EXPECT_EQ(info(converted, "Info/ProductName"), "RV8");
    // Zeroing the live fader makes the recall prove that the converted file still carries the
    // mixing data and not only a new header.
    fader(5, 0);
    ASSERT_EQ(recall(converted), 0);
    EXPECT_EQ(fader(5), -250);

    // Another product is refused.
    mmsfunctest::rewriteProduct(c.path(kOther), c.path("alien.rv8s"), "XX", 0);
    // A refused import returns a negative code and must not cost the item the file it already has.
    EXPECT_LT(converted.importFromFileForConvert("A03", "alien.rv8s", wasConverted, nullptr, false), 0);
    EXPECT_TRUE(c.exists(kOther));
}

TEST_F(SceneItemTest, TheFocusOfASceneReadFromItsFileIsApplied) {
    fader(0, -100);
    mixFader(0, -100);
    ASSERT_EQ(store(item, kName), 0);
    ASSERT_EQ(item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0), 0);  // the buses only
    ASSERT_EQ(item.flushToFile(0), 0);
    // A second item knows nothing of the focus set above, so whatever it applies must have come
    // through the filter blocks of the file.
    SceneItem read;
    ASSERT_EQ(read.initialize(c.console.collection, c.dir.c_str()), 0);
    ASSERT_EQ(read.importFromFile("A01", kName, false), 0);
    // Importing reads the scene without caching its field data; the recall below still has to load
    // it, together with the focus.
    EXPECT_FALSE(read.isCurrentDataCached());
    fader(0, -200);
    mixFader(0, -200);
    ASSERT_EQ(recall(read), 0);
    // The focus lets the mix through, from -200 to -100, and holds the input channel at -200.
    EXPECT_EQ(mixFader(0), -100);
    EXPECT_EQ(fader(0), -200);
}

TEST_F(SceneItemTest, RecallSafeAndFocusTogetherHoldWhatEitherHolds) {
    mixFader(0, -100);
    mixFader(1, -100);
    fader(0, -100);
    ASSERT_EQ(store(item, kName), 0);
    // The focus is not flushed here: a recall uses the one the item has in memory.
    ASSERT_EQ(item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0), 0);
    c.set(kSetup, "RecallSafe/KR/Mix/SafeOn", {0, 0, 1}, KVariant(1u));
    MMSFUNC::RecallSafe safe;
    ASSERT_EQ(safe.initialize(MMSFUNC::RecallSafe::RECALL_FILTER_SCENE, c.console.collection, nullptr, nullptr), 0);
    mixFader(0, -200);
    mixFader(1, -200);
    fader(0, -200);
    // The two filters are combined so that a value is written only if both let it pass. Mix 0
    // passes both, mix 1 fails the first and input channel 0 fails the second.
    ASSERT_EQ(recall(item, &safe), 0);
    EXPECT_EQ(mixFader(0), -100);  // focus lets it through, not safe
    EXPECT_EQ(mixFader(1), -200);  // safe
    EXPECT_EQ(fader(0), -200);     // outside the focus
}

TEST_F(SceneItemTest, HeadAmpSafeFollowsThePatchTheSceneBrings) {
    c.set(kMixing, "InputChannel/Patch/Source", {3}, KVariant(mmsfunctest::IdentityDouble::patch(10, 7)));
    c.set(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 5}, KVariant(1000));
    c.set(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 7}, KVariant(1000));
    ASSERT_EQ(store(item, kName), 0);
    // The live patch points to port 5 and the stored one to port 7, and both gains differ from the
    // stored 1000. Each port can then show whether it was recalled or held.
    c.set(kMixing, "InputChannel/Patch/Source", {3}, KVariant(mmsfunctest::IdentityDouble::patch(10, 5)));
    c.set(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 5}, KVariant(2000));
    c.set(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 7}, KVariant(2000));
    c.set(kSetup, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 3}, KVariant(1u));
    // This target covers the head amp but not the patch, which is why the patch source itself is
    // still recalled.
    c.set(kSetup, "RecallSafe/KR/InputChannel/Target", {0, 0, 3}, KVariant(0x2u));
    MMSFUNC::RecallSafe safe;
    ASSERT_EQ(safe.initialize(MMSFUNC::RecallSafe::RECALL_FILTER_SCENE, c.console.collection, nullptr, nullptr), 0);
    ASSERT_EQ(recall(item, &safe), 0);
    EXPECT_EQ((unsigned int)c.get(kMixing, "InputChannel/Patch/Source", {3}), mmsfunctest::IdentityDouble::patch(10, 7));
    // Port 7 is where the channel ends up, so its gain is held at 2000, while port 5 is no longer
    // the channel's and takes the stored 1000. Following the live patch instead would give the two
    // results the other way round.
    EXPECT_EQ(c.get(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 7}), 2000);
    EXPECT_EQ(c.get(kProcessing, "BuiltIn/InputPort/HeadAmp/Gain", {0, 5}), 1000);
}

TEST_F(SceneItemTest, ASceneThatCannotBeLoadedWholeWritesNothing) {
    fader(0, -100);
    ASSERT_EQ(store(item, kName), 0);
    // The same scene without its FX block.
    FILECACHE::MBDF full, cut;
    ASSERT_EQ(full.readAll(c.path(kName).c_str(), true, nullptr, nullptr), 0);
    // The copy gets the same type, product and UUID, so the only thing that sets it apart is the
    // block left out below.
    ASSERT_EQ(cut.initialize("Scene", "RV8", 0, full.uuid(), 16), 0);
    for (FILECACHE::MBDF::iterator it = full.begin(); it != full.end(); ++it)
        if (full.block(it)->blockSubTag() != "FX")
            ASSERT_EQ(cut.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, *full.block(it)), 0);
    ASSERT_EQ(cut.writeAll(c.path(kOther).c_str(), nullptr, nullptr), 0);

    SceneItem partial;
    ASSERT_EQ(partial.initialize(c.console.collection, c.dir.c_str()), 0);
    // The import accepts the incomplete file; the lack shows only when the recall loads the
    // fields.
    ASSERT_EQ(partial.importFromFile("A02", kOther, false), 0);
    fader(0, -200);
    EXPECT_EQ(recall(partial), (kerr_t)0x80000000);
    // The mixing block with -100 is present and readable, yet the fader stays at -200. All fields
    // must therefore be loaded before the first one is written.
    EXPECT_EQ(fader(0), -200);
}

TEST_F(SceneItemTest, AFailedFlushKeepsTheInfoChange) {
    ASSERT_EQ(store(item, kName), 0);
    ASSERT_EQ(item.setInfoStringPrm("Info/Comment", nullptr, 0, "changed", 0), 0);
    // The whole folder goes, the scene file with it, so the flush has nowhere to write.
    ASSERT_EQ(FILECACHE::FileAccessor::remove(c.dir.c_str(), true), 0);
    EXPECT_LT(item.flushToFile(0), 0);
    EXPECT_TRUE(item.isDirty(0, false));
    ASSERT_EQ(FILECACHE::FileAccessor::makeDir(c.dir.c_str()), 0);
    // The second flush succeeds although the old file was deleted with the folder, so the item can
    // write the scene from memory. Staying dirty after the failure is what makes this retry
    // possible.
    ASSERT_EQ(item.flushToFile(0), 0);
    EXPECT_FALSE(item.isDirty(0, false));
}

TEST_F(SceneItemTest, UndoFilesLieBesideTheBank) {
    ASSERT_EQ(store(item, kName), 0);
    // This category keeps no undo file and leaves the scene's file in place; only the store
    // category below moves it out of the bank.
    ASSERT_EQ(item.removeAndMakeBackup(MMSFUNC::CATEGORY_OUTSIDE), 0);
    EXPECT_TRUE(c.exists(kName));
    ASSERT_EQ(item.removeAndMakeBackup(MMSFUNC::CATEGORY_STORE), 0);
    EXPECT_FALSE(c.exists(kName));
    EXPECT_TRUE(FILECACHE::FileAccessor::isExist((c.root + "/storeUndo").c_str()));
    // The item still exists but its file went to the undo, so it has nothing to swap. It is
    // refused with a code of its own, and the undo file stays usable for the fresh item below.
    ASSERT_EQ(item.swapWithBackup(kOther, MMSFUNC::CATEGORY_STORE), (kerr_t)0x8000000c);  // its file is gone
    SceneItem other;
    ASSERT_EQ(other.initialize(c.console.collection, c.dir.c_str()), 0);
    // A new item has no file to give in exchange and simply takes over the undo file under the
    // given name.
    ASSERT_EQ(other.swapWithBackup(kOther, MMSFUNC::CATEGORY_STORE), 0);
    EXPECT_TRUE(c.exists(kOther));
    EXPECT_EQ(other.fileName(), kOther);
    EXPECT_EQ(other.clearUndoFile(MMSFUNC::CATEGORY_STORE), 0);
    ASSERT_EQ(other.removeFile(), 0);
    EXPECT_FALSE(c.exists(kOther));
    EXPECT_EQ(other.fileName(), "");
}

TEST_F(SceneItemTest, ASwapWithoutItsUndoFileKeepsTheScene) {
    ASSERT_EQ(store(item, kName), 0);
    ASSERT_FALSE(FILECACHE::FileAccessor::isExist((c.root + "/storeUndo").c_str()));
    // The missing undo file has a different code from the missing scene file in the test above.
    // The scene must keep both its file and its name, so a failed swap loses nothing.
    EXPECT_EQ(item.swapWithBackup(kOther, MMSFUNC::CATEGORY_STORE), (kerr_t)0x8000000b);
    EXPECT_TRUE(c.exists(kName));
    EXPECT_FALSE(c.exists(kOther));
    EXPECT_EQ(item.fileName(), kName);
}

// The item is never initialised. Calls with a result code return a negative one, and the plain
// getters answer false or an empty name, so callers need no check of their own before asking.
TEST(SceneItemFront, WithoutImplementationEverythingFails) {
    SceneItem item;
    const MMSFUNC::DataHash* hash = nullptr;
    EXPECT_LT(item.hash(&hash), 0);
    EXPECT_LT(item.recall(nullptr, nullptr, nullptr, 0, nullptr, nullptr), 0);
    EXPECT_FALSE(item.isValid());
    EXPECT_FALSE(item.isCurrentDataCached());
    EXPECT_EQ(item.fileName(), "");
}

}  // namespace
