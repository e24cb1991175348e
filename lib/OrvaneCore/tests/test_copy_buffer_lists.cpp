// The copy buffer's list operations: scenes between the two guarded scene
// banks in a scratch folder, presets through a recording library list,
// files on disk, and user levels through a recording user-level object.
#include <set>

#include "MMSFunc/tests/scene_bank_fixture.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "copy_buffer_fixture.h"

using namespace coretest;
using ORVANE::OrvaneCopyBuffer;
using MMSFUNC::ListItemHandle;

namespace {

// The reason given by the canPaste calls when the buffer does not fit the request: nothing or
// another kind buffered, an item that has vanished, a missing list, a level out of range. The
// other reasons checked here are 0 for allowed, 4 for copied scenes put onto one of themselves and
// 5 for cut items put back into their own bank.
const unsigned int kNotSuitable = 0x80000002;

// Hands out the lists by category, with nullptr beyond the last. The copy buffer keeps the address
// of this object and asks it anew, so a test can take a list away by clearing a pointer after
// setLists.
class Lists : public ORVANE::ICopyBufferLists {
public:
    MMSFUNC::ISceneList* sceneList(unsigned int category) override { return category < 2 ? scenes[category] : nullptr; }
    MMSFUNC::ILibraryList* libraryList(unsigned int category) override {
        return category < 3 ? libraries[category] : nullptr;
    }
    // Leaves pasteFile without a list to work through; FilesArePastableWhileTheyExist relies on
    // this.
    MMSFUNC::IFileList* fileList() override { return nullptr; }
    MMSFUNC::ISceneList* scenes[2] = {nullptr, nullptr};
    MMSFUNC::ILibraryList* libraries[3] = {nullptr, nullptr, nullptr};
};

class CopyBufferScenes : public mmsfunctest::SceneBanks {
protected:
    using Buffer = OrvaneCopyBuffer;
    // The banks a and b come from the base class, so its SetUp has to run before their pointers
    // are taken.
    void SetUp() override {
        SceneBanks::SetUp();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ASSERT_EQ(Buffer::initialize(), 0);
        lists.scenes[0] = a.get();
        lists.scenes[1] = b.get();
        previous = Buffer::setLists(&lists);
    }
    // The lists object dies with the fixture, so the buffer is given its former lists back before
    // that.
    void TearDown() override {
        (void)Buffer::setLists(previous);
        EXPECT_EQ(Buffer::finalize(), 0);
    }
    // Looks the number up and lets the bank judge the handle, so a scene that is not there gives
    // false.
    bool has(mmsfunctest::TestBank& bank, const char* number) { return bank.isValid(bank.find(number)); }

    Lists lists;
    ORVANE::ICopyBufferLists* previous = nullptr;
};

// The last argument of copyScene appends to the buffer. The scenes are pasted in the order they
// were copied, onto consecutive numbers from the given one: with B10, "five" lands on B10 and
// "seven" on B11, whatever gap lay between A05 and A07.
TEST_F(CopyBufferScenes, CopiedScenesPasteFromTheGivenNumberOn) {
    store(*a, "A05", "five");
    store(*a, "A07", "seven");
    ASSERT_EQ(Buffer::copyScene(0, "A05", false), 0);
    ASSERT_EQ(Buffer::copyScene(0, "A07", true), 0);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_SCENE);
    // Starts at 99, which none of the checks expects, so a call that left it unwritten would be
    // noticed.
    unsigned int reason = 99;
    EXPECT_TRUE(Buffer::canPasteScene(1, "B10", &reason));
    EXPECT_EQ(reason, 0u);
    EXPECT_EQ(Buffer::pasteScene(1, "B10"), 0);
    EXPECT_EQ(titleOf(*b, "B10"), "five");
    EXPECT_EQ(titleOf(*b, "B11"), "seven");
    EXPECT_FALSE(has(*b, "B12"));
    // Copied scenes stay buffered and in their place.
    EXPECT_TRUE(has(*a, "A05"));
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_SCENE);

    // Into their own bank: not onto one of themselves.
    EXPECT_FALSE(Buffer::canPasteScene(0, "A07", &reason));
    // A07 is in the buffer itself, hence reason 4. Its neighbour A06 is not, and is accepted as a
    // start.
    EXPECT_EQ(reason, 4u);
    EXPECT_TRUE(Buffer::canPasteScene(0, "A06", &reason));
    EXPECT_EQ(reason, 0u);
    // A lone bank letter numbers from 00; an empty number pastes nothing.
    EXPECT_EQ(Buffer::pasteScene(1, ""), (kerr_t)0x80000000);
    EXPECT_FALSE(has(*b, "B00"));
    EXPECT_EQ(Buffer::pasteScene(1, "B"), 0);
    EXPECT_EQ(titleOf(*b, "B00"), "five");
    EXPECT_EQ(titleOf(*b, "B01"), "seven");
}

// Appending works within one kind, cut or copied, and one source bank. If either differs, the flag
// is ignored and the new scene starts a buffer of its own.
TEST_F(CopyBufferScenes, CutScenesMoveOnceAndAppendingNeedsTheSameKind) {
    store(*a, "A01", "one");
    store(*a, "A02", "two");
    ASSERT_EQ(Buffer::cutScene(0, "A01", false), 0);
    // A copy appended to a cut starts a new buffer.
    ASSERT_EQ(Buffer::copyScene(0, "A02", true), 0);
    unsigned int reason = 99;
    // Shows that A01 has left the buffer: still there as a cut it would be refused with 5, and as
    // a copy with 4.
    EXPECT_TRUE(Buffer::canPasteScene(0, "A01", &reason));
    // The buffer goes through A01, then the entry of bank 1 alone, then A02 alone, and ends as A02
    // followed by A01. That order decides the paste at B20: "two" goes to B20 and "one" to B21.
    ASSERT_EQ(Buffer::cutScene(0, "A01", false), 0);
    ASSERT_EQ(Buffer::cutScene(1, "A02", true), 0);  // another bank: alone again
    ASSERT_EQ(Buffer::cutScene(0, "A02", false), 0);
    ASSERT_EQ(Buffer::cutScene(0, "A01", true), 0);
    EXPECT_FALSE(Buffer::canPasteScene(0, "A01", &reason));
    EXPECT_EQ(reason, 5u);
    EXPECT_EQ(Buffer::pasteScene(1, "B20"), 0);
    EXPECT_EQ(titleOf(*b, "B20"), "two");
    EXPECT_EQ(titleOf(*b, "B21"), "one");
    // The scenes are gone from their old bank, which sets a cut apart from a copy.
    EXPECT_FALSE(has(*a, "A01"));
    EXPECT_FALSE(has(*a, "A02"));
    // A paste of cut items empties the buffer.
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);
    EXPECT_FALSE(Buffer::canPasteScene(1, "B30", &reason));
    EXPECT_EQ(reason, kNotSuitable);
}

TEST_F(CopyBufferScenes, AVanishedSceneOrAMissingListIsNotPastable) {
    const ListItemHandle three = store(*a, "A03", "three");
    ASSERT_EQ(Buffer::copyScene(0, "A03", false), 0);
    // Removed after the copy was made, so the buffer cannot rely on what it saw then;
    // canPasteScene has to look into the source bank again.
    ASSERT_EQ(a->remove(three), 0);
    unsigned int reason = 99;
    EXPECT_FALSE(Buffer::canPasteScene(1, "B03", &reason));
    EXPECT_EQ(reason, kNotSuitable);
    // The failed scene is reported; the buffer stays.
    EXPECT_EQ(Buffer::pasteScene(1, "B03"), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_SCENE);

    // Now the source list itself is gone. No scene is tried and none fails, so pasteScene answers
    // 0, while canPasteScene still says no. With the list in place, the vanished scene above made
    // the paste fail.
    lists.scenes[0] = nullptr;
    EXPECT_FALSE(Buffer::canPasteScene(1, "B03", &reason));
    EXPECT_EQ(reason, kNotSuitable);
    EXPECT_EQ(Buffer::pasteScene(1, "B03"), 0);  // nothing to paste from
    EXPECT_EQ(Buffer::copyScene(0, nullptr, false), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::pasteScene(1, nullptr), (kerr_t)0x80000000);
    // Scenes are no channel.
    EXPECT_FALSE(Buffer::canPasteCh(ORVANE::OrvaneChInfo(3, 0, 0)));
}

// A library list that holds handles and records its copies.
class RecordingLibrary : public MMSFUNC::ILibraryList {
public:
    // source is stored as an address so that a test can check which list the item came from.
    struct Copy {
        ILibraryList* source;
        ListItemHandle item;
        bool move;
    };
    // Called on the target list, with the list the item comes from as an argument. The call is
    // recorded before the result is chosen, so a copy that is made to fail is counted as well.
    kerr_t copy(ILibraryList& source, const ListItemHandle& item, ListItemHandle& made, bool move) override {
        copies.push_back({&source, item, move});
        (void)made.set(item.index(), item.fileName());
        return fail ? (kerr_t)0x80000000 : 0;
    }
    // Goes by the file name alone. Clearing items therefore makes the handles given out earlier
    // invalid, which is how a test lets an item vanish.
    bool isValid(const ListItemHandle& h) const override { return items.count(h.fileName()) != 0; }
    ListItemHandle add(unsigned int index, const std::string& name) {
        items.insert(name);
        ListItemHandle h;
        (void)h.set(index, name);
        return h;
    }
    std::set<std::string> items;
    std::vector<Copy> copies;
    bool fail = false;

    // The overrides from here on answer fixed values and record nothing; they are needed because
    // the class could not be instantiated without them.
    kerr_t store(ListItemHandle*, const ListItemHandle*, const char*, unsigned int, const char*, const char*,
                 const char*, const char*, unsigned int, unsigned int) override { return 0; }
    kerr_t recall(const ListItemHandle&, const char*, unsigned int, const char*, unsigned int) override { return 0; }
    kerr_t refreshRecallSafeCache() override { return 0; }
    kerr_t beginEditPrm(const ListItemHandle&) override { return 0; }
    kerr_t endEditPrm(const ListItemHandle&) override { return 0; }
    kerr_t setInfoPrm(const ListItemHandle&, const char*, const unsigned int*, unsigned int, const KVariant&,
                      unsigned int) override { return 0; }
    kerr_t setInfoStringPrm(const ListItemHandle&, const char*, const unsigned int*, unsigned int, const char*,
                            unsigned int) override { return 0; }
    kerr_t remove(const ListItemHandle&) override { return 0; }
    std::string fileName(const ListItemHandle&) const override { return ""; }
    kerr_t dateTime(const ListItemHandle&, FILECACHE::FileAccessor::DateTime&, bool) const override { return 0; }
    kerr_t getInfoPrm(const ListItemHandle&, const char*, const unsigned int*, unsigned int, KVariant&,
                      unsigned int) const override { return 0; }
    bool isDirty(const ListItemHandle&, unsigned int, bool) override { return false; }
    std::string currentDir() const override { return ""; }
    ListItemHandle item(unsigned int) const override { return ListItemHandle(); }
    unsigned int size() const override { return 0; }
    unsigned int itemNum() const override { return 0; }
    ListItemHandle lastLibraryItem() const override { return ListItemHandle(); }
    kerr_t refresh() override { return 0; }
    kerr_t cyclicCheck(unsigned int) override { return 0; }
    kerr_t startCheck() override { return 0; }
    kerr_t stopCheck() override { return 0; }
    kerr_t clearAllItems() override { return 0; }
    bool isOperatable() const override { return true; }
    kerr_t flushForConvert() override { return 0; }
};

class CopyBufferLibraries : public CopyBufferScenes {
protected:
    // The buffer already holds the address of lists from the base SetUp, so filling in the
    // pointers is enough and setLists need not be called again.
    void SetUp() override {
        CopyBufferScenes::SetUp();
        for (unsigned int i = 0; i < 3; ++i) lists.libraries[i] = &library[i];
    }
    RecordingLibrary library[3];
};

TEST_F(CopyBufferLibraries, PresetsPasteThroughTheTargetListAndCutOnesNotIntoTheirOwnBank) {
    const ListItemHandle p1 = library[0].add(1, "p1.rv8p"), p2 = library[0].add(2, "p2.rv8p");
    // A handle that was never set is refused at the copy.
    EXPECT_EQ(Buffer::copyPreset(0, ListItemHandle(), false), (kerr_t)0x80000000);
    ASSERT_EQ(Buffer::copyPreset(0, p1, false), 0);
    ASSERT_EQ(Buffer::copyPreset(0, p2, true), 0);
    unsigned int reason = 99;
    EXPECT_TRUE(Buffer::canPastePreset(0, &reason));  // copied: own bank allowed
    EXPECT_EQ(reason, 0u);
    // Presets and Dante patches are separate kinds: a buffered preset does not fit a Dante patch
    // paste.
    EXPECT_FALSE(Buffer::canPasteDantePatch(0, &reason));
    EXPECT_EQ(reason, kNotSuitable);
    EXPECT_EQ(Buffer::pastePreset(1), 0);
    // The paste calls copy on the target, so the records are found in library[1], in the order of
    // copying and with library[0] as their source.
    ASSERT_EQ(library[1].copies.size(), 2u);
    EXPECT_EQ(library[1].copies[0].source, &library[0]);
    EXPECT_EQ(library[1].copies[0].item, p1);
    EXPECT_EQ(library[1].copies[1].item, p2);
    EXPECT_FALSE(library[1].copies[0].move);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_PRESET);

    // Asks to append, but the buffer holds copies, so p1 is left alone in it. The next paste
    // accordingly adds a single record, from two to three.
    ASSERT_EQ(Buffer::cutPreset(0, p1, true), 0);  // a cut starts anew
    EXPECT_FALSE(Buffer::canPastePreset(0, &reason));
    EXPECT_EQ(reason, 5u);
    EXPECT_TRUE(Buffer::canPastePreset(1, &reason));
    // The list's error is passed on by pastePreset, and the buffer of cut items is emptied all the
    // same.
    library[1].fail = true;
    EXPECT_EQ(Buffer::pastePreset(1), (kerr_t)0x80000000);
    ASSERT_EQ(library[1].copies.size(), 3u);
    EXPECT_TRUE(library[1].copies[2].move);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);

    // A Dante patch whose item vanished.
    const ListItemHandle d = library[2].add(4, "d.rv8p");
    ASSERT_EQ(Buffer::copyDantePatch(2, d, false), 0);
    library[2].items.clear();
    EXPECT_FALSE(Buffer::canPasteDantePatch(2, &reason));
    EXPECT_EQ(reason, kNotSuitable);
}

TEST_F(CopyBufferLibraries, FilesArePastableWhileTheyExist) {
    const std::string dir = folder.path();
    mmsfunctest::writeText(dir + "/song.rv8", "x");
    ASSERT_EQ(Buffer::copyFile(dir.c_str(), "song.rv8", false), 0);
    unsigned int reason = 99;
    EXPECT_TRUE(Buffer::canPasteFile(&reason));
    EXPECT_EQ(reason, 0u);
    // copyFile takes a name that is not on disk. Existence is checked in canPasteFile, where one
    // missing file is enough for a no: song.rv8 is still there.
    ASSERT_EQ(Buffer::copyFile(dir.c_str(), "gone.rv8", true), 0);
    EXPECT_FALSE(Buffer::canPasteFile(&reason));
    EXPECT_EQ(reason, kNotSuitable);
    // Without a file list nothing is pasted; a cut still empties the buffer.
    EXPECT_EQ(Buffer::pasteFile(), 0);
    ASSERT_EQ(Buffer::cutFile(dir.c_str(), "song.rv8", false), 0);
    EXPECT_EQ(Buffer::pasteFile(), 0);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_NONE);
}

// A user-level object whose level blocks are the level number repeated.
class UserLevels : public ORVANE::IUserLevelObjectFactory {
public:
    class Level : public ORVANE::IExclusiveUserLevel {
    public:
        // Results go to the owner, because the tests see the UserLevels object and not the Level
        // that createUserLevel makes. The owner has to outlive its levels.
        explicit Level(UserLevels& owner) : m_Owner(owner) {}
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        kerr_t getExportDataSize(unsigned int& size) override {
            size = 8;
            return 0;
        }
        // Fills the block with 0x10 + level, so level 2 gives eight bytes of 0x12. The block is
        // overwritten even when the export then reports failure, which would spoil a kept copy if
        // the buffer exported straight into it.
        kerr_t exportData(void* block, unsigned int size, unsigned int level) override {
            memset(block, (int)(0x10 + level), size);
            return m_Owner.failExport ? (kerr_t)0x80000000 : 0;
        }
        // Keeps the target level with the bytes received, so a test can tell which level's data
        // arrived where.
        kerr_t importData(const void* block, unsigned int size, unsigned int level) override {
            m_Owner.imports.push_back({level, std::string((const char*)block, size)});
            return 0;
        }
        // Joins the arguments with blanks in their order: "Template.rv8u 1 4 4" is kind 1, entry
        // 4, level 4.
        kerr_t importFromFile(const char* name, unsigned int kind, unsigned int entry, unsigned int level) override {
            m_Owner.templates.push_back(std::string(name) + " " + std::to_string(kind) + " " +
                                        std::to_string(entry) + " " + std::to_string(level));
            return 0;
        }

    private:
        UserLevels& m_Owner;
    };
    class Filter : public ORVANE::IExclusiveUserLevelFilter {
    public:
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        bool isPermitted(const MMSFUNC::MMSAddress&, unsigned char) override { return true; }
    };
    ORVANE::IExclusiveUserLevel* createUserLevel() override { return new Level(*this); }
    ORVANE::IExclusiveUserLevelFilter* createUserLevelFilter() override { return new Filter(); }

    std::vector<std::pair<unsigned int, std::string>> imports;
    std::vector<std::string> templates;
    bool failExport = false;
};

class CopyBufferUserLevels : public CopyBufferTest {
protected:
    // The factory is set before initializeUserLevel, so that the module starts with these objects.
    // The destructor goes the other way round and ends the module before giving the former factory
    // back.
    CopyBufferUserLevels() {
        previous = ORVANE::setUserLevelObjectFactory(&objects);
        EXPECT_EQ(ORVANE::initializeUserLevel(), 0);
    }
    ~CopyBufferUserLevels() override {
        EXPECT_EQ(ORVANE::finalizeUserLevel(), 0);
        (void)ORVANE::setUserLevelObjectFactory(previous);
    }
    UserLevels objects;
    ORVANE::IUserLevelObjectFactory* previous = nullptr;
};

TEST_F(CopyBufferUserLevels, ALevelCopiedOncePastesOntoOtherLevels) {
    unsigned int reason = 99;
    EXPECT_FALSE(Buffer::canPasteUserLevel(1, &reason));
    EXPECT_EQ(reason, kNotSuitable);
    EXPECT_EQ(Buffer::pasteUserLevel(1), (kerr_t)0x80000000);
    // Level 5 is one too high: copy, canPasteUserLevel and paste refuse it, while level 4 is
    // accepted below.
    EXPECT_EQ(Buffer::copyUserLevel(5), (kerr_t)0x80000000);

    ASSERT_EQ(Buffer::copyUserLevel(2), 0);
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_USER_LEVEL);
    EXPECT_TRUE(Buffer::canPasteUserLevel(0, &reason));
    EXPECT_EQ(reason, 0u);
    EXPECT_FALSE(Buffer::canPasteUserLevel(5, &reason));
    EXPECT_EQ(reason, kNotSuitable);
    EXPECT_EQ(Buffer::pasteUserLevel(5), (kerr_t)0x80000000);
    // The refused paste must stop before anything is imported.
    EXPECT_TRUE(objects.imports.empty());

    EXPECT_EQ(Buffer::pasteUserLevel(0), 0);
    EXPECT_EQ(Buffer::pasteUserLevel(4), 0);
    ASSERT_EQ(objects.imports.size(), 2u);
    // The first part is the target level, the bytes are those of the source: 0x12 is 0x10 plus the
    // copied level 2.
    EXPECT_EQ(objects.imports[0], std::make_pair(0u, std::string(8, '\x12')));
    EXPECT_EQ(objects.imports[1], std::make_pair(4u, std::string(8, '\x12')));

    // A failed export keeps what was buffered.
    objects.failExport = true;
    // This export writes 0x13 and then fails. The paste that follows must still deliver 0x12, so
    // the earlier block has to survive the attempt.
    EXPECT_EQ(Buffer::copyUserLevel(3), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::pasteUserLevel(1), 0);
    EXPECT_EQ(objects.imports.back(), std::make_pair(1u, std::string(8, '\x12')));
    // A channel copy replaces it.
    ASSERT_EQ(Buffer::copyCH(Buffer::COPYTYPE_EQ, ch(3, 0)), 0);
    EXPECT_FALSE(Buffer::canPasteUserLevel(1, &reason));
    EXPECT_EQ(Buffer::pasteUserLevel(1), (kerr_t)0x80000000);
}

TEST_F(CopyBufferUserLevels, TemplatesImportTheirEntryAndRefuseOutOfRangeArguments) {
    ASSERT_EQ(Buffer::copyUserLevel(1), 0);
    // Template 3 and level 5 lie just outside the accepted ranges. Both are turned down before any
    // import, and the buffered level stays.
    EXPECT_EQ(Buffer::recallUserLevelTemplate(3, 0), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::recallUserLevelTemplate(0, 5), (kerr_t)0x80000000);
    EXPECT_TRUE(objects.templates.empty());
    EXPECT_TRUE(objects.imports.empty());
    EXPECT_EQ(Buffer::bufferedType(nullptr), Buffer::COPYTYPE_USER_LEVEL);

    // The arguments run against each other, (0, 4), (1, 3) and (2, 2), covering the three
    // templates; each import must name the level it was asked for.
    for (unsigned int t = 0; t < 3; ++t) EXPECT_EQ(Buffer::recallUserLevelTemplate(t, 4 - t), 0);
    EXPECT_EQ(objects.templates,
              (std::vector<std::string>{"Template.rv8u 1 4 4", "Template.rv8u 1 3 3", "Template.rv8u 1 2 2"}));
    // Without the user-level module there is nothing to import into.
    ASSERT_EQ(ORVANE::finalizeUserLevel(), 0);
    EXPECT_EQ(Buffer::recallUserLevelTemplate(0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::copyUserLevel(0), (kerr_t)0x80000000);
    EXPECT_EQ(Buffer::pasteUserLevel(0), (kerr_t)0x80000000);
    // The fixture's destructor expects finalizeUserLevel to succeed, so the module ended above has
    // to be started again.
    EXPECT_EQ(ORVANE::initializeUserLevel(), 0);
}

}  // namespace

namespace {

// The family's own user-level objects over the "Security" field.
class CopyBufferFamilyUserLevels : public CopyBufferTest {
protected:
    // With nullptr no factory of a test is in force when the module starts; the former one is kept
    // for the destructor.
    CopyBufferFamilyUserLevels() {
        previous = ORVANE::setUserLevelObjectFactory(nullptr);
        EXPECT_EQ(ORVANE::initializeUserLevel(), 0);
    }
    ~CopyBufferFamilyUserLevels() override {
        EXPECT_EQ(ORVANE::finalizeUserLevel(), 0);
        (void)ORVANE::setUserLevelObjectFactory(previous);
    }
    // The level is the third index. The restriction is lifted so that the user level in force does
    // not get in the way of the test's own reads and writes.
    MMSFUNC::MMSAddress faderBank(unsigned int level) {
        MMSFUNC::MMSAddress a = at(5, "UserAccount/RV8/UserLevel/PanelAccess/FaderBank", {0, 0, level, 0, 0});
        a.ignoreUserLevelRestriction();
        return a;
    }
    ORVANE::IUserLevelObjectFactory* previous = nullptr;
};

// Level 2 is copied while it holds 3 and changed to 2 afterwards. Level 0, which held 1, must
// receive 3, and level 1, which was not addressed, must still read 0.
TEST_F(CopyBufferFamilyUserLevels, TheRightsOfOneLevelPasteOntoAnother) {
    ASSERT_GE(faderBank(2).setValue(KVariant(3u), 0, 1, 0, 0, 0), 0);
    ASSERT_GE(faderBank(0).setValue(KVariant(1u), 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(Buffer::copyUserLevel(2), 0);
    ASSERT_GE(faderBank(2).setValue(KVariant(2u), 0, 1, 0, 0, 0), 0);  // the buffer keeps what was copied
    EXPECT_EQ(Buffer::pasteUserLevel(0), 0);
    EXPECT_EQ(faderBank(0).getValue().toUInt32(), 3u);
    EXPECT_EQ(faderBank(1).getValue().toUInt32(), 0u);
    // A template that is not there changes nothing.
    EXPECT_EQ(Buffer::recallUserLevelTemplate(0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(faderBank(0).getValue().toUInt32(), 3u);
}

}  // namespace
