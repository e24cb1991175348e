// Field caches over the console's fields, field factories in both modes and
// the previewable collection.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/FieldFactory.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/PreviewableFieldCollectionDecorator.h"
#include "console_fixture.h"
#include "list_test_support.h"

using MMSFUNC::FieldCache;
using MMSFUNC::FieldFactory;
using MMSFUNC::MMSAddress;
using mmsfunctest::Console;

namespace {

// Stands in for the event flag a field raises on change. It ignores its arguments and reports
// success, so a test sees how many times the field notified, not what it notified about.
class CountingTrigger : public MMS::IEventFlagTrigger {
public:
    kerr_t trigger(unsigned char, unsigned int, MMS::T_TASK_LIST*) override {
        ++calls;
        return 0;
    }
    // Runs on over the life of the fixture, so a test sets it to 0 right before the recall it
    // measures.
    int calls = 0;
};

// Both channel indices are set whatever the depth of the path; a path without channels, such as
// Master/Level, simply gets 0 for both. A path that does not resolve fails the test here with its
// name, but the address is still returned.
MMSAddress at(MMS::IField* field, const char* root, const char* path, unsigned int i0 = 0, unsigned int i1 = 0) {
    MMSAddress address(field, root, path);
    EXPECT_TRUE(address.isResolved()) << path;
    address.setCh(0, i0);
    address.setCh(1, i1);
    return address;
}

// Results of 0 and above count as success. The ASSERT needs a void function and leaves just this
// helper: the calling test is marked failed but runs on.
void write(MMS::IField* field, const char* root, const char* path, unsigned int i0, const KVariant& value) {
    ASSERT_GE(at(field, root, path, i0).setValue(value, 0, 0, 0, 0, 0), 0) << path;
}

// The validity check comes first, so a failed read shows up as "(invalid)" in the comparison. The
// text is copied into a std::string because the variant holding it dies on return.
std::string text(MMS::IField* field, const char* root, const char* path, unsigned int i0) {
    KVariant value = at(field, root, path, i0).getValue();
    return value.isValid() ? value.toString() : "(invalid)";
}

// Has no validity check of its own, so use it with an expected value that a failed read could not
// be mistaken for.
int number(MMS::IField* field, const char* root, const char* path, unsigned int i0) {
    return at(field, root, path, i0).getValue().toInt32();
}

// Holds two fields of the same structure: the console's live one, and a copy the factory makes
// from it. Tests store from the first and recall into the second. The order of the members
// matters: live is fetched from console and factory is built on live, so each must be declared
// after what it needs.
class FieldCacheTest : public ::testing::Test {
protected:
    // The copy exists before a test writes to live, so it still has its starting values when a
    // recall begins. Checks are EXPECT because a constructor cannot use ASSERT, which returns.
    FieldCacheTest() : live(console.field("Mixing")), factory(live) {
        copy = factory.createInstance("Mixing", &trigger, false);
        EXPECT_NE(copy, nullptr);
        EXPECT_EQ(copy->subscribe(0, 5, 1, false), 0);
    }
    // Runs before any member is destroyed, so the factory, the trigger and the live field are all
    // still there when the copy goes.
    ~FieldCacheTest() override { EXPECT_EQ(factory.destroyInstance(copy), 0); }

    Console console;
    MMS::IField* live;
    FieldFactory factory;
    CountingTrigger trigger;
    MMS::IField* copy = nullptr;
};

// Three values of different kinds and places (a text on channel 3, a level on channel 7, a master
// level without channel) show that the whole tree travels through the image.
TEST_F(FieldCacheTest, RootStoredAndRecalledIntoASecondField) {
    write(live, "Mixing", "InputChannel/Label/Name", 3, KVariant("Kick", 8));
    write(live, "Mixing", "InputChannel/Fader/Level", 7, KVariant(-120));
    write(live, "Mixing", "Master/Level", 0, KVariant(55));
    FieldCache cache;
    EXPECT_FALSE(cache.isCached());
    ASSERT_EQ(cache.storeFromField(live, "Mixing"), 0);
    ASSERT_TRUE(cache.isCached());
    EXPECT_EQ(cache.baseAddress().levelNum(), 0u);

    // The image reads by absolute address.
    EXPECT_STREQ(cache.getValue(at(live, "Mixing", "InputChannel/Label/Name", 3)).toString(), "Kick");

    // A deep copy survives the original.
    FieldCache kept;
    {
        // The inner scope destroys this copy before kept is used, so a buffer shared between the
        // two would be dangling below.
        FieldCache other(cache);
        kept = other;
    }
    // Equal size with a different address proves that the bytes were duplicated, not pointed to.
    ASSERT_EQ(kept.exportDataSize(), cache.exportDataSize());
    EXPECT_NE(kept.exportData(), cache.exportData());

    trigger.calls = 0;
    // The sixth argument turns notification on. Three values change here, yet the trigger fires
    // once: the recall notifies as a whole, not per value.
    ASSERT_EQ(kept.recallToField(copy, "Mixing", nullptr, 0, false, true, true), 0);
    EXPECT_EQ(text(copy, "Mixing", "InputChannel/Label/Name", 3), "Kick");
    EXPECT_EQ(number(copy, "Mixing", "InputChannel/Fader/Level", 7), -120);
    EXPECT_EQ(number(copy, "Mixing", "Master/Level", 0), 55);
    EXPECT_EQ(trigger.calls, 1);
}

TEST_F(FieldCacheTest, SubtreeStoredBelowAnAddress) {
    write(live, "Mixing", "InputChannel/Fader/Level", 2, KVariant(-300));
    write(live, "Mixing", "InputChannel/Fader/Level", 5, KVariant(-500));
    MMSAddress base = at(live, "Mixing", "InputChannel", 2);
    FieldCache cache;
    // An address that was never resolved is no base. The store is refused and the cache stays
    // empty, unlike the overload without an address, which takes the whole root.
    EXPECT_EQ(cache.storeFromField(live, "Mixing", MMSAddress(), 0), (kerr_t)0x80000000);
    EXPECT_FALSE(cache.isCached());
    ASSERT_EQ(cache.storeFromField(live, "Mixing", base, 0), 0);
    // One level, because InputChannel is the single channel level in the base path; a whole-root
    // image has 0.
    EXPECT_EQ(cache.baseAddress().levelNum(), 1u);

    // Reads relative to the base: the base itself has nothing left to name.
    kerr_t status = 0;
    EXPECT_FALSE(cache.getValue(base, &status).isValid());
    EXPECT_EQ(status, (kerr_t)0x80000000);
    MMSAddress fader = at(live, "Mixing", "InputChannel/Fader/Level", 2);
    // A good read also writes the status, replacing the 0x80000000 left by the refused one.
    EXPECT_EQ(cache.getValue(fader, &status).toInt32(), -300);
    EXPECT_EQ(status, 0);
    // Changes the image from -300 to -250. The recall below must deliver -250, a value never
    // written to the live field, so it can only have come from the image.
    EXPECT_EQ(cache.setValue(fader, KVariant(-250)), 0);

    // Recalled onto channel 6 of the copy; its other channels keep theirs.
    ASSERT_EQ(cache.recallToField(copy, "Mixing", at(copy, "Mixing", "InputChannel", 6), nullptr, 0, false, true,
                                  true),
              0);
    EXPECT_EQ(number(copy, "Mixing", "InputChannel/Fader/Level", 6), -250);
    // Channel 5 was -500 in the live field, but the image holds channel 2 alone. -32768 is the
    // level's default, which the copy has had from the start.
    EXPECT_EQ(number(copy, "Mixing", "InputChannel/Fader/Level", 5), -32768);
    EXPECT_EQ(number(copy, "Mixing", "InputChannel/Fader/Level", 2), -32768);
}

TEST_F(FieldCacheTest, StoringAgainReusesTheBuffer) {
    FieldCache cache;
    ASSERT_EQ(cache.storeFromField(live, "Mixing"), 0);
    // The address is kept to compare with later ones: an equal pointer after the next store shows
    // that no new buffer was put in place.
    const unsigned char* first = cache.exportData();
    const unsigned int size = cache.exportDataSize();
    write(live, "Mixing", "Master/Level", 0, KVariant(12));
    ASSERT_EQ(cache.storeFromField(live, "Mixing"), 0);
    EXPECT_EQ(cache.exportData(), first);
    EXPECT_EQ(cache.exportDataSize(), size);
    EXPECT_EQ(cache.getValue(at(live, "Mixing", "Master/Level")).toInt32(), 12);

    // File data of size 0 keeps the image; real file data replaces it.
    std::vector<unsigned char> file(cache.exportData(), cache.exportData() + size);
    // The call succeeds without doing anything, so the image and its address stay as they were.
    EXPECT_EQ(cache.importData(live, "Mixing", file.data(), 0), 0);
    EXPECT_EQ(cache.exportData(), first);
    EXPECT_EQ(cache.importData(nullptr, "Mixing", file.data(), size), (kerr_t)0x80000000);
    // Moves the image on to 13 while the file bytes still say 12. Without this step the import
    // below would pass even if it did nothing.
    write(live, "Mixing", "Master/Level", 0, KVariant(13));
    ASSERT_EQ(cache.storeFromField(live, "Mixing"), 0);
    ASSERT_EQ(cache.importData(live, "Mixing", file.data(), size), 0);
    EXPECT_EQ(cache.getValue(at(live, "Mixing", "Master/Level")).toInt32(), 12);

    cache.uncache();
    EXPECT_FALSE(cache.isCached());
    // With the image dropped there is nothing to recall, and the call fails instead of writing to
    // the copy.
    EXPECT_EQ(cache.recallToField(copy, "Mixing", nullptr, 0, false, false, true), (kerr_t)0x80000000);
    EXPECT_EQ(cache.storeFromField(nullptr, "Mixing"), (kerr_t)0x80000000);
}

TEST_F(FieldCacheTest, RecallWithoutNotificationRaisesNoChangeEvent) {
    write(live, "Mixing", "Master/Level", 0, KVariant(77));
    FieldCache cache;
    ASSERT_EQ(cache.storeFromField(live, "Mixing"), 0);
    // Cleared after the setup, so the 0 expected at the end speaks for the recall alone. The value
    // 77 must still arrive: leaving out the notification does not leave out the write.
    trigger.calls = 0;
    ASSERT_EQ(cache.recallToField(copy, "Mixing", nullptr, 0, false, false, true), 0);
    EXPECT_EQ(number(copy, "Mixing", "Master/Level", 0), 77);
    EXPECT_EQ(trigger.calls, 0);
}

// Special defaults for the channel names, the field's own for the rest.
class NameDefaults : public MMSFUNC::IDefaultValueSource {
public:
    // Installs itself for the whole process and remembers the source it displaced. Objects of this
    // kind must therefore end in the reverse order of their creation, or a dead one would be put
    // back.
    NameDefaults() { m_Previous = MMSFUNC::setDefaultValueSource(this); }
    ~NameDefaults() override { (void)MMSFUNC::setDefaultValueSource(m_Previous); }
    kerr_t getDefaultValue(KVariant& value, const MMSAddress& address) override {
        // Zeroed first, so the comparison reads a terminated text even if no path is written.
        char path[64] = {};
        (void)address.getAddress(path, sizeof path);
        // The path text carries no channel number, so one comparison covers the name of every
        // channel; the number comes from getCh(0). Channel 4 gives "in4".
        if (std::string(path) == "InputChannel/Label/Name") {
            const std::string name = "in" + std::to_string(address.getCh(0));
            value = KVariant(name.c_str(), 8);
            return 0;
        }
        // Any other parameter gets the default the field itself defines, asked for by the same
        // root, fast address and channels.
        return address.field()->getPrmDefFast(&value, address.root(), address.fastAddress(), address.chVector(),
                                              address.levelNum());
    }

private:
    MMSFUNC::IDefaultValueSource* m_Previous;
};

TEST_F(FieldCacheTest, DefaultImageHoldsTheDefaultOfEveryElement) {
    NameDefaults defaults;
    // Every channel is moved off its defaults first, so a default found in the image cannot have
    // been read from the live values.
    for (unsigned int ch = 0; ch < 8; ++ch) {
        write(live, "Mixing", "InputChannel/Fader/Level", ch, KVariant(-7));
        write(live, "Mixing", "InputChannel/Label/Name", ch, KVariant("x", 8));
    }
    FieldCache cache;
    ASSERT_EQ(cache.makeDefaultField(live, "Mixing", at(live, "Mixing", "InputChannel", 4), 0), 0);
    EXPECT_STREQ(cache.getValue(at(live, "Mixing", "InputChannel/Label/Name", 4)).toString(), "in4");
    // Not a name, so this takes the fallback branch of NameDefaults: the field's own -32768, where
    // the live level is -7.
    EXPECT_EQ(cache.getValue(at(live, "Mixing", "InputChannel/Fader/Level", 4)).toInt32(), -32768);
    EXPECT_EQ(cache.getValue(at(live, "Mixing", "InputChannel/Fader/On", 4)).toInt32(), 1);
    // The live field is untouched.
    EXPECT_EQ(text(live, "Mixing", "InputChannel/Label/Name", 4), "x");

    // Recalled onto another channel, the image carries channel 4's defaults.
    ASSERT_EQ(cache.recallToField(live, "Mixing", at(live, "Mixing", "InputChannel", 6), nullptr, 0, false, false,
                                  true),
              0);
    // "in4" and not "in6": the default was worked out when the image was made, and the recall
    // writes it unchanged.
    EXPECT_EQ(text(live, "Mixing", "InputChannel/Label/Name", 6), "in4");
    EXPECT_EQ(number(live, "Mixing", "InputChannel/Fader/Level", 6), -32768);
    EXPECT_EQ(number(live, "Mixing", "InputChannel/Fader/Level", 5), -7);
}

const char kInfoDescriptor[] = R"(<function name="SceneInfo" collections="2" parameters="2" stringsize="32" version="01.00.00">
  <collections>
    <collection name="Info">
      <parameter name="Title" type="string"><maximum>16</maximum><default>untitled</default></parameter>
      <parameter name="Stamp" type="uint32_t"><minimum>0</minimum><maximum>100000</maximum><default>7</default></parameter>
    </collection>
  </collections>
</function>)";

// Counts how often a factory asks where its descriptor lies, which shows how often it loads the
// file.
int g_DirectoryCalls = 0;
// Global because the directory callback is a plain function without context. The pointer it
// returns stays good as long as this string is not changed.
std::string g_InfoDir;

const char* infoDirectory(const char*) {
    ++g_DirectoryCalls;
    return g_InfoDir.c_str();
}

TEST(FieldFactory, DescriptorIsParsedOnceWhileInstancesLive) {
    mmsfunctest::OsWrapper os;
    const mmsfunctest::ScratchFolder folder;  // of its own: copies of the program run at once
    ASSERT_FALSE(folder.path().empty());
    g_InfoDir = folder.path();
    FILE* file = fopen((g_InfoDir + "/mms_SceneInfo.xml").c_str(), "w");
    ASSERT_NE(file, nullptr);
    fputs(kInfoDescriptor, file);
    // Closed before the factory is used, so the buffered text is on disk when the first instance
    // makes it read the file.
    fclose(file);

    mmsfunctest::LogCapture log;
    g_DirectoryCalls = 0;
    FieldFactory factory("SceneInfo", "mms_SceneInfo.xml", infoDirectory);
    // Constructing the factory loads nothing; the first createInstance does.
    EXPECT_FALSE(factory.hasTemplate());
    MMS::IField* a = factory.createInstance("Scene1", nullptr, false);
    MMS::IField* b = factory.createInstance("Scene2", nullptr, true);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(g_DirectoryCalls, 1);
    EXPECT_EQ(factory.instanceCount(), 2u);

    // Each instance holds its own values, starting from the descriptor's.
    EXPECT_EQ(text(a, "Scene1", "Info/Title", 0), "untitled");
    write(a, "Scene1", "Info/Title", 0, KVariant("Verse", 16));
    EXPECT_EQ(text(b, "Scene2", "Info/Title", 0), "untitled");
    // Puts the descriptor's defaults back over the written "Verse", in this one instance.
    EXPECT_EQ(factory.copyDefPrm(a, nullptr, nullptr), 0);
    EXPECT_EQ(text(a, "Scene1", "Info/Title", 0), "untitled");
    EXPECT_EQ(factory.copyDefPrm(nullptr, nullptr, nullptr), (kerr_t)0x80000000);

    EXPECT_EQ(factory.destroyInstance(a), 0);
    EXPECT_EQ(a, nullptr);
    // The template goes with the last instance: two live ones become one here and it stays, then
    // none and it is dropped. The next creation has to load the file again, which takes the
    // directory count from 1 to 2.
    EXPECT_TRUE(factory.hasTemplate());
    EXPECT_EQ(factory.destroyInstance(b), 0);
    EXPECT_FALSE(factory.hasTemplate());

    MMS::IField* c = factory.createInstance("Scene3", nullptr, false);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(g_DirectoryCalls, 2);
    EXPECT_EQ(number(c, "Scene3", "Info/Stamp", 0), 7);
    EXPECT_EQ(factory.destroyInstance(c), 0);
}

TEST(FieldFactory, UnbalancedDestroyAndBadDescriptorsAreRefused) {
    mmsfunctest::OsWrapper os;
    mmsfunctest::LogCapture log;
    // A typed variable selects the constructor taking a length; a literal 0 could also convert to
    // the callback pointer of the other one.
    const unsigned int ownLength = 0;  // the text's own length
    FieldFactory factory("SceneInfo", kInfoDescriptor, ownLength);
    MMS::IField* none = nullptr;
    EXPECT_EQ(factory.destroyInstance(none), (kerr_t)0x80000000);
    // Lives on the stack and came from no factory, so it must be refused and not deleted. Its
    // pointer is left alone, whereas a successful destroy sets the caller's pointer to null.
    MMS::Field stranger(nullptr, nullptr, nullptr, nullptr, nullptr);
    MMS::IField* pointer = &stranger;
    EXPECT_EQ(factory.destroyInstance(pointer), (kerr_t)0x80000000);
    EXPECT_EQ(pointer, &stranger);
    EXPECT_EQ(log.breaks(), 1u);

    FieldFactory broken("SceneInfo", "<function name=", ownLength);
    EXPECT_EQ(broken.createInstance("X", nullptr, false), nullptr);
    EXPECT_FALSE(broken.hasTemplate());
    FieldFactory missing("SceneInfo", "mms_Nothing.xml", infoDirectory);
    EXPECT_EQ(missing.createInstance("X", nullptr, false), nullptr);
    // The cast selects the constructor that copies an existing field, here with no field to copy.
    FieldFactory empty(static_cast<MMS::IField*>(nullptr));
    EXPECT_EQ(empty.createInstance("X", nullptr, false), nullptr);
    // The three failed creations add three breaks to the one from the refused destroys.
    EXPECT_EQ(log.breaks(), 4u);
}

// The decorator over the family collection, forwarding its descriptions.
class Previewable : public MMSFUNC::PreviewableFieldCollectionDecorator {
public:
    explicit Previewable(MMSFUNC::FieldCollection* collection)
        : MMSFUNC::PreviewableFieldCollectionDecorator(collection) {}
    // Without a wrapped collection it answers the shared null description, so callers get a valid
    // pointer in either case.
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int index) const override {
        return wrapped() != nullptr ? wrapped()->fieldInfo(index) : &m_NullInfo;
    }
    unsigned int fieldNum() const override { return wrapped() != nullptr ? wrapped()->fieldNum() : 0; }
    // Does not pass the call on: the wrapped collection keeps its fields.
    kerr_t releaseAll() override { return 0; }
};

TEST(PreviewableFieldCollection, PreviewAnswersCopiesOfTheSceneFields) {
    // Registers the family's fields by name, because the preview needs live fields at indexes 0 to
    // 2 to copy.
    Console console{mmsfunctest::Descriptors::Installed, mmsfunctest::Console::familyFieldNames()};
    MMS::IField* mixing = console.field("Mixing");
    write(mixing, "Mixing", "InputChannel/Label/Name", 1, KVariant("Bass", 8));

    Previewable decorator(&console.collection);
    ASSERT_EQ(decorator.wrapped(), &console.collection);
    EXPECT_FALSE(decorator.isPreviewMode());
    // Outside preview mode the decorator hands out the very same pointers as the collection it
    // wraps.
    for (unsigned int i = 0; i < 18; ++i) EXPECT_EQ(decorator.field(i), console.collection.field(i)) << i;

    EXPECT_EQ(decorator.preview(true), 0);
    for (unsigned int i = 0; i < 18; ++i) {
        // Indexes 0 to 2 are the fields scenes carry. The rest answer null in preview mode instead
        // of falling back to the live field, so a preview cannot write to it by accident.
        if (i <= 2) {
            ASSERT_NE(decorator.field(i), nullptr) << i;
            EXPECT_NE(decorator.field(i), console.collection.field(i)) << i;
        } else {
            EXPECT_EQ(decorator.field(i), nullptr) << i;
        }
    }
    EXPECT_EQ(decorator.field(18), nullptr);
    // The copy holds the live values and is written apart from the live field.
    MMS::IField* copy = decorator.field(0);
    // The copies are addressed under the root name "Root", not under the live field's own name.
    EXPECT_EQ(text(copy, "Root", "InputChannel/Label/Name", 1), "Bass");
    write(copy, "Root", "InputChannel/Label/Name", 1, KVariant("Gtr", 8));
    EXPECT_EQ(text(mixing, "Mixing", "InputChannel/Label/Name", 1), "Bass");

    // A copy of the decorator makes fresh copies of the live fields.
    Previewable other(decorator);
    EXPECT_TRUE(other.isPreviewMode());
    EXPECT_NE(other.field(0), copy);
    // "Bass" and not "Gtr": the new copies are taken from the live field, not from the first
    // decorator's edited copy. The preview mode itself is carried over.
    EXPECT_EQ(text(other.field(0), "Root", "InputChannel/Label/Name", 1), "Bass");

    // Reinitialising replaces the copies and leaves preview mode.
    ASSERT_EQ(decorator.initialize(&console.collection), 0);
    EXPECT_FALSE(decorator.isPreviewMode());
    // Preview mode is already off, so the null that follows means the decorator no longer has a
    // collection to ask.
    decorator.clear();
    EXPECT_EQ(decorator.field(0), nullptr);
    EXPECT_EQ(decorator.initialize(nullptr), (kerr_t)0x80000000);
}

}  // namespace
