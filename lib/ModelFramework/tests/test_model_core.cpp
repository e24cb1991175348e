// The model core over one root: text addresses, shared objects, values and
// attributes, observers and their tables, user-level refusals, detaching,
// files.
#include <gtest/gtest.h>
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <thread>

#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelFunctions.h"
#include "ModelFramework/TempModelData.h"
#include "klib/tests/scratch_folder.h"
#include "model_fixture.h"

using namespace ModelFramework;
using namespace modeltest;

namespace {

// Answered both by a core whose root does not exist and by an object whose core is gone.
const unsigned int kNoField = 0x8000000cu;

kerr_t toNumber(ModelCore& core, std::vector<unsigned int>& a, const char* text) {
    // The fill value makes words that the conversion leaves unwritten visible, where zeros would
    // pass for valid indices.
    a.assign(core.numberAddressSize(), 0xAAAAAAAAu);
    return core.stringToNumber(a.data(), a.size(), text, strlen(text));
}

}  // namespace

TEST(ModelCore, TextAddressesToNumberAddresses) {
    ModelConsole console;
    ModelCore& core = console.core("ConsoleSetup");
    ASSERT_EQ(core.numberAddressSize(), 5u);  // depth 2
    std::vector<unsigned int> a, b;
    ASSERT_EQ(toNumber(core, a, "Common:0/SelectedCH:0"), 0);
    // The root's name may be left out; the form with a leading slash has to start with it. Both
    // give the same words.
    ASSERT_EQ(toNumber(core, b, "/ConsoleSetup/Common:0/SelectedCH:0"), 0);
    EXPECT_EQ(a, b);
    // Word 0 holds the number of levels in the text, here Common and SelectedCH.
    EXPECT_EQ(a[0], 2u);

    struct Case {
        const char* text;
        kerr_t status;
    } cases[] = {
        {"/Setup/Common:0/SelectedCH:0", (kerr_t)0x80000002},  // another root's name
        {"Common:1/SelectedCH:0", (kerr_t)0x8000000d},         // index equal to the array size
        {"Common:-1/SelectedCH:0", (kerr_t)0x8000000d},        // no wildcard in text addresses
        {"A:4294967296/B:0", (kerr_t)0x8000000d},              // would wrap to 0 as atoi reads it
        {"A:99999999999999999999999/B", (kerr_t)0x8000000d},
        {"Common:/SelectedCH:", 0},  // no digits: index 0
        {"Nothing:0", (kerr_t)0x8000000d},
        {"A:3/B", 0},
    };
    // Only the status is compared; what a refused text leaves in the array is not checked here.
    for (const Case& c : cases) EXPECT_EQ(toNumber(core, a, c.text), c.status) << c.text;

    // Indices are positional: A/B:3 puts 3 at level A and 0 at B.
    ASSERT_EQ(toNumber(core, a, "A/B:3"), 0);
    ASSERT_EQ(toNumber(core, b, "A:3/B:0"), 0);
    EXPECT_EQ(a, b);
    // With depth 2 the indices follow the level count and two path words, so they are words 3 and
    // 4.
    EXPECT_EQ(a[3], 3u);
    EXPECT_EQ(a[4], 0u);

    // A node address: no ":" and every index 0.
    EXPECT_TRUE(core.isNodeAddress("A/B", 3));
    EXPECT_FALSE(core.isNodeAddress("A:0/B", 5));
    ASSERT_EQ(toNumber(core, a, "A/B"), 0);
    EXPECT_EQ(a[3] + a[4], 0u);

    // Too small an array: refused and left alone.
    std::vector<unsigned int> small(4, 7u);
    // The core needs 5 words and gets 4. The size is checked before anything is written, so the
    // sevens survive.
    EXPECT_EQ(core.stringToNumber(small.data(), small.size(), "A/B:3", 5), (kerr_t)0x80000005);
    EXPECT_EQ(small, std::vector<unsigned int>(4, 7u));
}

// A core converts each path once and then only puts the indices in: a warm
// core must answer every text as a fresh one does, failures included, and
// its objects must carry their own indices in their text addresses.
TEST(ModelCore, ConvertedPathsAnswerLikeAFreshCore) {
    // The first four texts share one path and differ in their indices, so an index kept from an
    // earlier text would show. Others repeat a path with and without the root's name, or spoil a
    // known one with a wrong root, an unknown or extra level, or a negative index.
    const char* texts[] = {
        "InputChannel:3/DCAGroup:0/Assign:2", "InputChannel:5/DCAGroup:0/Assign:1", "InputChannel:8/DCAGroup:0/Assign:0",
        "InputChannel:2/DCAGroup:0/Assign:4", "/Mixing/InputChannel:7/Level:0",    "InputChannel:7/Level:0",
        "/Mixing/InputChannel:1/Level:0",     "/Other/InputChannel:1/Level:0",     "InputChannel:1/Nothing:0",
        "InputChannel/DCAGroup/Assign",       "InputChannel:6/DCAGroup:0",         "Deep:0/L2:0/L3:0/L4:0/P:0",
        "InputChannel:4/Level:0/Extra:9",     "InputChannel:-1/Level:0",
    };
    ModelConsole warm;
    ModelCore& core = warm.core("Mixing");
    std::vector<unsigned int> seen, fresh;
    // In the second round the core has met every text before, the refused ones included, and must
    // still give the same answers.
    for (int round = 0; round < 2; ++round) {
        for (const char* text : texts) {
            // A new console for each text, so the expected answer cannot come from an earlier
            // conversion.
            ModelConsole once;
            const kerr_t expected = toNumber(once.core("Mixing"), fresh, text);
            EXPECT_EQ(toNumber(core, seen, text), expected) << text << " round " << round;
            // Both arrays start with the same fill, so this also compares the words a failed
            // conversion did or did not write.
            EXPECT_EQ(seen, fresh) << text << " round " << round;

            IModelData* a = nullptr;
            IModelData* b = nullptr;
            const kerr_t made = once.core("Mixing").getModelData(b, text, strlen(text));
            ASSERT_EQ(core.getModelData(a, text, strlen(text)), made) << text;
            // No object was made on either side, so there is nothing to compare or release.
            if (made < 0) continue;
            // Objects made from one shared path must differ in their text: InputChannel:3 may not
            // turn up as InputChannel:5.
            EXPECT_STREQ(a->address(), b->address()) << text;
            EXPECT_EQ(a->state(), b->state()) << text;
            (void)a->release();
            (void)b->release();
        }
    }
}

TEST(ModelCore, ObjectsAreSharedPerAddressAndReleased) {
    ModelConsole console;
    ModelCore& core = console.core("ConsoleSetup");
    IModelData* first = nullptr;
    IModelData* second = nullptr;
    ASSERT_EQ(core.getModelData(first, "Common:0/SelectedCH:0", 21), 0);
    ASSERT_EQ(core.getModelData(second, "/ConsoleSetup/Common:0/SelectedCH:0", 35), 0);
    // The cache goes by the number address, so both spellings lead to the same object.
    EXPECT_EQ(first, second);
    EXPECT_STREQ(first->address(), "/ConsoleSetup/Common:0/SelectedCH:0");
    EXPECT_EQ(first->state(), 3u);
    std::vector<unsigned int> indices;
    EXPECT_EQ(first->chVector(indices), 0);
    EXPECT_EQ(indices, (std::vector<unsigned int>{0, 0}));
    // One release ends the object although it was handed out twice, because getModelData() takes
    // no hold for its callers. Both pointers are dead after this line, and the next request has to
    // ask the core again.
    EXPECT_EQ(first->release(), 0);
    ASSERT_EQ(core.getModelData(second, "Common:0/SelectedCH:0", 21), 0);
    EXPECT_STREQ(second->address(), "/ConsoleSetup/Common:0/SelectedCH:0");
    // A hold keeps it through a release; the release after unlock ends it.
    EXPECT_EQ(second->lock(), 0);
    EXPECT_EQ(second->release(), 0);
    ASSERT_EQ(core.getModelData(first, "Common:0/SelectedCH:0", 21), 0);
    // The same pointer shows that the release under the hold neither deleted the object nor
    // dropped it from the core.
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->unlock(), 0);
    EXPECT_EQ(second->release(), 0);

    // A collection: no value.
    IModelData* node = nullptr;
    // An address that stops at a collection still gets an object with a state, but reading and
    // writing its value are refused with 0x80000004.
    ASSERT_EQ(core.getModelData(node, "A:1", 3), 0);
    EXPECT_EQ(node->state(), 0x13u);
    unsigned int rc = 0;
    node->value(false, nullptr, &rc);
    EXPECT_EQ(rc, 0x80000004u);
    EXPECT_EQ(node->setValue(KVariant(1), 0), (kerr_t)0x80000004);
    EXPECT_EQ(node->release(), 0);

    // Number addresses shorter than the core's.
    const unsigned int shortAddress[2] = {1, 0};
    // A number address of 2 words where the core needs 5 names nothing and answers 0x8000000d; a
    // short output array for stringToNumber() answers 0x80000005 instead.
    EXPECT_EQ(core.getModelData(node, shortAddress, 2), (kerr_t)0x8000000d);
}

TEST(ModelCore, ValuesAttributesAndTypes) {
    ModelConsole console;
    ModelCore& core = console.core("ConsoleSetup");
    // Starts empty and takes the object through initialize(), whose hold keeps it alive until the
    // end of the test.
    TempModelData selected;
    IModelData* data = nullptr;
    ASSERT_EQ(core.getModelData(data, "Common:0/SelectedCH:0", 21), 0);
    selected.initialize(data);
    // The tag given with a write is stored beside the value and comes back from value() below.
    EXPECT_GE(selected.setValue(KVariant(12), 34), 0);
    unsigned char tag = 0;
    unsigned int rc = 1;
    EXPECT_EQ(selected.value(false, &tag, &rc).toInt32(), 12);
    EXPECT_EQ(rc, 0u);
    EXPECT_EQ(tag, 34);
    EXPECT_EQ(selected.defaultValue().toInt32(), 0);
    // Nominal 2 and maximum 63 show that the answers come from the object: an empty holder would
    // give invalid values, while its step would be 1 as well.
    EXPECT_EQ(selected.nominalValue().toInt32(), 2);
    EXPECT_EQ(selected.minimumValue().toInt32(), 0);
    EXPECT_EQ(selected.maximumValue().toInt32(), 63);
    EXPECT_EQ(selected.stepValue().toInt32(), 1);
    EXPECT_EQ(selected.kind(), 7u);
    EXPECT_EQ(selected.valueType(), 0x08u);

    struct TypeCase {
        const char* text;
        unsigned int type;
    } types[] = {{"Common:0/Port:0", 0x10u}, {"A:0/B:0", 0x02u}};
    for (const TypeCase& c : types) {
        // Made anew in each turn, so each object is released before the next address is asked for.
        TempModelData held;
        ASSERT_EQ(core.getModelData(data, c.text, strlen(c.text)), 0) << c.text;
        held.initialize(data);
        EXPECT_EQ(held.valueType(), c.type) << c.text;
    }
    EXPECT_EQ(getRootString("/ConsoleSetup/Common:0"), "ConsoleSetup");
    // A single segment is not taken for a root's name; in the line above another segment follows
    // it.
    EXPECT_EQ(getRootString("/Common"), "");
    std::vector<unsigned int> indices;
    getChVector("/A:1/B:22", indices);
    EXPECT_EQ(indices, (std::vector<unsigned int>{1, 22}));
    // Only indices written in the text count: "/A/B" gives an empty list, not two zeros. The list
    // is also replaced, since it still held 1 and 22.
    getChVector("/A/B", indices);
    EXPECT_TRUE(indices.empty());
}

TEST(ModelCore, ObserverTableOrderAndPasses) {
    ModelConsole console;
    ModelCore& core = console.core("ConsoleSetup");
    std::vector<std::string> log;
    Recorder r1(&log, "1"), r2(&log, "2"), r3(&log, "3"), r4(&log, "4"), r5(&log, "5"), late(&log, "late");
    // Five observers and a late one show the calling order: the first four run from the last
    // registered to the first, later ones follow in the order they came.
    IModelData* data = nullptr;
    ASSERT_EQ(core.getModelData(data, "A:2/B:0", 7), 0);
    for (Recorder* r : {&r1, &r2, &r3, &r4}) EXPECT_EQ(data->registerObserver(*r), 0);
    EXPECT_EQ(data->registerObserver(r5), 0);
    // The status 1 marks a repeated registration. It raises r5's count but does not make it run
    // twice in a pass.
    EXPECT_EQ(data->registerObserver(r5), 1);  // counted twice

    // r4 registers late during the pass (not told in it); r4 also removes r2
    // before its turn.
    r4.onChange = [&] {
        (void)data->registerObserver(late);
        (void)data->unregisterObserver(r2);
    };
    // A write only leaves a change to be found; the observers are called from notify().
    ASSERT_GE(data->setValue(KVariant(9), 0), 0);
    EXPECT_TRUE(log.empty()) << "observers run only from notify()";
    EXPECT_EQ(core.notify(), 0);
    // r4 runs first, adds late and removes r2. Then r3 runs, r2 is passed over, and r1 and r5
    // follow. late has to wait for the next pass.
    EXPECT_EQ(log, (std::vector<std::string>{"4", "3", "1", "5"}));
    // Left in place, the callback would register late again in the next pass and raise its count
    // to two.
    r4.onChange = nullptr;

    log.clear();
    ASSERT_GE(data->setValue(KVariant(8), 0), 0);
    EXPECT_EQ(core.notify(), 0);
    // late was registered while r2 was still there, so it stands behind r5.
    EXPECT_EQ(log, (std::vector<std::string>{"4", "3", "1", "5", "late"}));

    // r5 stays until it has unregistered twice.
    for (Recorder* r : {&r1, &r3, &r4, &late}) data->unregisterObserver(*r);
    data->unregisterObserver(r5);
    log.clear();
    ASSERT_GE(data->setValue(KVariant(7), 0), 0);
    core.notify();
    // One of r5's two registrations is left, which is enough to be told once.
    EXPECT_EQ(log, (std::vector<std::string>{"5"}));
    data->unregisterObserver(r5);
    // Nothing keeps it now: the next notice deletes it (ASan checks).
    ASSERT_GE(data->setValue(KVariant(6), 0), 0);
    core.notify();
    // The count is still that of the previous pass. data may not be used from here on.
    EXPECT_EQ(log.size(), 1u);
}

TEST(ModelCore, AnotherThreadsWriteReachesObserversAtTheNextNotify) {
    ModelConsole console;
    ModelCore& mixing = console.core("Mixing");
    Recorder observer;
    NodeRecorder nodes;
    IModelData* data = nullptr;
    ASSERT_EQ(console.collection.getModelData(data, "/Mixing/InputChannel:5/DCAGroup:0/Assign:2", 42), 0);
    ASSERT_EQ(data->registerObserver(observer), 0);
    std::vector<unsigned int> node(console.collection.numberAddressSize(), 0);
    ASSERT_EQ(console.collection.stringToNumber(node.data(), node.size(), "/Mixing/InputChannel/DCAGroup/Assign", 36),
              0);
    ASSERT_EQ(console.collection.registerNodeObserver(nodes, node.data(), node.size()), 0);

    // Both addresses are converted before the thread starts, so the writer needs the broker, its
    // own facade and plain arrays, but never the model core.
    const std::vector<unsigned int> channel5 = console.address("Mixing", "InputChannel:5/DCAGroup:0/Assign:2");
    const std::vector<unsigned int> channel3 = console.address("Mixing", "InputChannel:3/DCAGroup:0/Assign:1");
    std::thread writer([&] {
        DeviceControl::IFacade* own = nullptr;
        // A failed ASSERT in here leaves the lambda only, not the test.
        ASSERT_EQ(console.broker.getFacade(&own, "Mixing", true, 6, 1, 0), 0);
        // The depth of Mixing: path words start at 1, indices at 1 + 5 = 6, and word 0 is the
        // level count.
        const unsigned int d = 5;
        for (const auto* a : {&channel5, &channel3})
            EXPECT_GE(
                own->setPrmFast(KVariant(1), "Mixing", a->data() + 1, a->data() + d + 1, (*a)[0], 0, 0, 0, 0, nullptr),
                0);
        EXPECT_EQ(console.broker.releaseFacade(&own, "Mixing"), 0);
    });
    writer.join();
    // The join comes first, so both writes are surely done; that still nothing was told shows that
    // the writer's thread calls no observer.
    EXPECT_TRUE(observer.reasons.empty());
    EXPECT_TRUE(nodes.reasons.empty());

    EXPECT_EQ(mixing.notify(), 0);
    // Two elements changed, but the object stands for channel 5 alone and so reports once.
    EXPECT_EQ(observer.reasons, (std::vector<unsigned int>{1}));
    EXPECT_EQ(observer.last, data);
    // The collection puts its model index in front of the core's address before it passes a change
    // on.
    std::vector<unsigned int> expected3(1, console.slot("Mixing")), expected5(1, console.slot("Mixing"));
    expected3.insert(expected3.end(), channel3.begin(), channel3.end());
    expected5.insert(expected5.end(), channel5.begin(), channel5.end());
    // Channel 5 was written first, yet channel 3 is reported first: the notices follow the element
    // order, not the order of the writes.
    EXPECT_EQ(nodes.addresses, (std::vector<std::vector<unsigned int>>{expected3, expected5}));
    EXPECT_EQ(nodes.reasons, (std::vector<unsigned int>{1, 1}));
    // Observers registered at the collection see it as the sender, although the core found the
    // change.
    EXPECT_EQ(nodes.from, &console.collection);

    // Cleared on read: told once.
    EXPECT_EQ(mixing.notify(), 0);
    EXPECT_EQ(observer.reasons.size(), 1u);
    EXPECT_EQ(nodes.reasons.size(), 2u);
    // Both recorders are destroyed before the console, whose cores tell remaining observers when
    // they go. They have to be removed while they still exist.
    data->unregisterObserver(observer);
    console.collection.unregisterNodeObserver(nodes, node.data(), node.size());
}

TEST(ModelCore, KeptHolderOutlivesPollsOtherReleasesAndItsCore) {
    ModelConsole console;
    // A second core over the console's field, so that it can be destroyed early while the field
    // stays alive.
    std::unique_ptr<ModelCore> core(new ModelCore(console.field("ConsoleSetup"), true, nullptr, kGuiId));
    const char text[] = "Common:0/SelectedCH:0";
    IModelData* data = nullptr;
    ASSERT_EQ(core->getModelData(data, text, strlen(text)), 0);
    // The holder's own hold is all that keeps this object, as nothing observes it.
    TempModelData kept(data);

    // Writes and the polls that announce them: the unobserved object stays
    // the one the holder has, and it reads each new value.
    for (int value : {5, 9}) {
        ASSERT_GE(kept.setValue(KVariant(value), 0), 0);
        EXPECT_EQ(core->notify(), 0);
        IModelData* again = nullptr;
        ASSERT_EQ(core->getModelData(again, text, strlen(text)), 0);
        // An equal pointer means the object was kept, not deleted in the poll and made anew.
        // "again" is not released, because asking for it took no hold.
        EXPECT_EQ(again, data);
        unsigned int rc = 1;
        EXPECT_EQ(kept.value(false, nullptr, &rc).toInt32(), value);
        EXPECT_EQ(rc, 0u);
    }

    // A one-off holder of the same address lets go of its own share only.
    {
        IModelData* same = nullptr;
        ASSERT_EQ(core->getModelData(same, text, strlen(text)), 0);
        // Holds are counted: this one makes two. At the end of the block its unlock leaves one, so
        // its release does not delete the object.
        TempModelData once(same);
        EXPECT_EQ(once.value().toInt32(), 9);
    }
    EXPECT_EQ(kept.value().toInt32(), 9);
    // Works because initialize() locks before it releases: the holds go from 1 to 2 and back to 1.
    // The other order would delete the object before it was locked again.
    EXPECT_EQ(kept.initialize(data), 0);  // the object it holds already
    EXPECT_EQ(kept.value().toInt32(), 9);

    // The core goes first: the holder answers as detached, then lets go.
    core.reset();
    unsigned int rc = 0;
    EXPECT_EQ(kept.state(), 0xFFFFFFFFu);
    EXPECT_FALSE(kept.value(false, nullptr, &rc).isValid());
    EXPECT_EQ(rc, kNoField);
    // Leaves the holder empty, so its destructor has nothing more to let go.
    EXPECT_EQ(kept.release(), 0);  // deleted now (ASan checks)
}

TEST(ModelCore, RefusedWriteWarnsOnlyWhenItWouldChangeTheValue) {
    ModelConsole console;
    mmsfunctest::RefusingFilter filter;
    mmsfunctest::CountingWarning warning;
    // The filter and the warning are set for the whole process and point to locals of this test,
    // so the previous ones are put back at the end.
    MMSFUNC::IUserLevelFilter* previousFilter = MMSFUNC::setUserLevelFilter(&filter);
    MMSFUNC::IUserLevelWarning* previousWarning = MMSFUNC::setUserLevelWarning(&warning);
    IModelData* data = nullptr;
    ASSERT_EQ(console.core("ConsoleSetup").getModelData(data, "A:1/B:0", 7), 0);
    TempModelData held(data);

    // The warnings are a running total: the permitted write in the last row adds none, so it stays
    // at 1.
    struct Case {
        int value;
        bool permit;
        kerr_t status;
        int warnings;
        int stored;
    } cases[] = {
        {0, false, (kerr_t)0x8000000b, 0, 0},  // would not change: silent
        {5, false, (kerr_t)0x8000000b, 1, 0},  // would change: warned
        {5, true, 0, 1, 5},
    };
    for (const Case& c : cases) {
        filter.permit = c.permit;
        const kerr_t rc = held.setValue(KVariant(c.value), 38);
        // A permitted write may answer any status from 0 up, which is folded to 0; errors are
        // compared exactly.
        EXPECT_EQ(rc < 0 ? rc : 0, c.status) << c.value;
        EXPECT_EQ(warning.count, c.warnings) << c.value;
        EXPECT_EQ(held.value().toInt32(), c.stored) << c.value;
    }
    // The filter is asked with the tag of the write as its operation, here 38.
    EXPECT_EQ(filter.operations.back(), 38);
    MMSFUNC::setUserLevelFilter(previousFilter);
    MMSFUNC::setUserLevelWarning(previousWarning);
}

TEST(ModelCore, DestroyedCoreDetachesObservedObjects) {
    ModelConsole console;
    // A core of its own, so that it can go while the field is still there.
    std::unique_ptr<ModelCore> core(new ModelCore(console.field("ConsoleSetup"), true, nullptr, kGuiId));
    Recorder observer;
    IModelData* observed = nullptr;
    IModelData* unobserved = nullptr;
    ASSERT_EQ(core->getModelData(observed, "A:0/B:0", 7), 0);
    // Neither observed nor held, so it may not be touched once the core is gone; only the observed
    // object is looked at below.
    ASSERT_EQ(core->getModelData(unobserved, "A:1/B:0", 7), 0);
    ASSERT_EQ(observed->registerObserver(observer), 0);
    core.reset();
    EXPECT_EQ(observed->state(), 0xFFFFFFFFu);
    // Detaching is announced with reason 0x10, where a changed value gives 1.
    EXPECT_EQ(observer.reasons, (std::vector<unsigned int>{0x10}));
    unsigned int rc = 0;
    EXPECT_FALSE(observed->value(false, nullptr, &rc).isValid());
    EXPECT_EQ(rc, kNoField);
    EXPECT_EQ(observed->setValue(KVariant(1), 0), (kerr_t)kNoField);
    // The text address stays readable after detaching, but its status tells that no field is
    // behind it.
    EXPECT_STREQ(observed->address(&rc), "/ConsoleSetup/A:0/B:0");
    EXPECT_EQ(rc, kNoField);
    // The observer has to go first: while one is registered, release() would not delete the
    // object.
    EXPECT_EQ(observed->unregisterObserver(observer), 0);
    EXPECT_EQ(observed->release(), 0);  // now deleted (ASan checks)
}

TEST(ModelCore, SaveThenLoadIntoAFreshField) {
    ModelConsole console;
    ModelCore& core = console.core("ConsoleSetup");
    for (const char* text : {"A:2/B:0", "Common:0/Port:0"}) {
        TempModelData held;
        IModelData* data = nullptr;
        ASSERT_EQ(core.getModelData(data, text, strlen(text)), 0);
        held.initialize(data);
        ASSERT_GE(held.setValue(KVariant(42), 0), 0);
    }
    // An array, because mkstemp() writes the final name over the X characters.
    char path[] = "/tmp/model-core-XXXXXX";
    const int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the name is needed; save() opens the path itself.
    close(fd);
    EXPECT_EQ(core.save(path), 0);

    // No mutex, as only this thread uses the field.
    std::unique_ptr<MMS::Field> fresh = buildField("ConsoleSetup", nullptr);
    // There is no broker or facade around this field, so it is subscribed by hand, with the mask 6
    // and the id that the core below uses.
    ASSERT_EQ(fresh->subscribe(6, kGuiId, 1, false), 0);
    ModelCore loaded(*fresh, true, nullptr, kGuiId);
    Recorder observer;
    IModelData* data = nullptr;
    ASSERT_EQ(loaded.getModelData(data, "A:2/B:0", 7), 0);
    data->registerObserver(observer);
    EXPECT_EQ(loaded.load(path), 0);
    // The values come from the file: this field has never seen the writes made above.
    EXPECT_EQ(data->value().toInt32(), 42);
    // No notify() is called here; the single notice comes out of load().
    EXPECT_EQ(observer.reasons, (std::vector<unsigned int>{1}));  // load polls
    TempModelData port;
    IModelData* portData = nullptr;
    ASSERT_EQ(loaded.getModelData(portData, "Common:0/Port:0", 15), 0);
    port.initialize(portData);
    EXPECT_EQ(port.value().toInt32(), 42);
    // The observer is destroyed before the loaded core, which would otherwise still tell it on
    // detaching. The object is then neither observed nor held, so data is not used again below.
    data->unregisterObserver(observer);

    // A file the field refuses: an error, and still a poll.
    FILE* junk = fopen(path, "wb");
    ASSERT_NE(junk, nullptr);
    fputs("not an image", junk);
    fclose(junk);
    // A file that opens but holds no image answers 0x80000002, one that cannot be opened
    // 0x800000ff.
    EXPECT_EQ(loaded.load(path), (kerr_t)0x80000002);
    EXPECT_EQ(loaded.load("/nonexistent/dir/file"), (kerr_t)0x800000ff);
    remove(path);
}

// A model file is replaced only by a complete export: one that fails (the
// field being rebuilt) leaves the old file, and no file beside it.
TEST(ModelCore, AFailedSaveLeavesTheFileAsItWas) {
    ModelConsole console;
    ModelCore& core = console.core("ConsoleSetup");
    // A folder of its own, so that the rmdir() at the end can prove it empty.
    char dir[] = "/tmp/model-core-dir-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    const std::string path = std::string(dir) + "/ConsoleSetup - a.kmp";
    FILE* old = fopen(path.c_str(), "wb");
    ASSERT_NE(old, nullptr);
    fputs("the old file", old);
    fclose(old);
    // Puts the field into a rebuild, during which the export fails although the path is writable.
    ASSERT_EQ(console.field("ConsoleSetup").startBuild(), 0);
    EXPECT_EQ(core.save(path.c_str()), (kerr_t)0x80000002);
    // Ends the rebuild, so that the last save below can succeed.
    ASSERT_GE(console.field("ConsoleSetup").finishBuild(0), 0);
    char text[32] = {};
    FILE* kept = fopen(path.c_str(), "rb");
    ASSERT_NE(kept, nullptr);
    // "the old file" has 12 characters. One byte of the zeroed buffer is left out of the read and
    // ends the string.
    EXPECT_EQ(fread(text, 1, sizeof text - 1, kept), 12u);
    fclose(kept);
    EXPECT_STREQ(text, "the old file");
    // Here the field is ready and the folder is missing, which gives a different status than the
    // failed export.
    EXPECT_EQ(core.save((std::string(dir) + "/no/such/folder.kmp").c_str()), (kerr_t)0x800000ff);
    // A complete export does replace the existing file.
    EXPECT_EQ(core.save(path.c_str()), 0);
    remove(path.c_str());
    // rmdir() succeeds only on an empty folder, so any leftover beside the removed file would fail
    // here.
    EXPECT_EQ(rmdir(dir), 0) << "no temporary file left beside it";
}

TEST(ModelCore, CoreWithoutRootAnswersAsWithoutField) {
    ModelConsole console;
    // Construction does not fail for an unknown root; the methods report it when they are called.
    ModelCore core(console.field("ConsoleSetup"), true, "NoSuchRoot", kGuiId);
    unsigned int rc = 0;
    // A width of 0 means no number address can be built, so the status has to be checked before an
    // array is sized by it.
    EXPECT_EQ(core.numberAddressSize(&rc), 0u);
    EXPECT_EQ(rc, kNoField);
    IModelData* data = nullptr;
    EXPECT_EQ(core.getModelData(data, "A:0/B:0", 7), (kerr_t)kNoField);
    // Has the width and level count of a valid ConsoleSetup address, so the refusal is due to the
    // missing root and not to the address.
    const unsigned int a[5] = {2, 0, 0, 0, 0};
    EXPECT_FALSE(core.value(a, 5, false, nullptr, &rc).isValid());
    EXPECT_EQ(rc, kNoField);
    // In a folder of its own: nothing else may have made or make the file.
    const std::string dir = klibtest::makeScratchFolder("model-core");
    ASSERT_FALSE(dir.empty());
    const std::string never = dir + "/never-written";
    EXPECT_EQ(core.save(never.c_str()), (kerr_t)0x80000002);
    EXPECT_EQ(access(never.c_str(), F_OK), -1);
    // The file does not exist either, yet the status is not the 0x800000ff of a file that cannot
    // be opened: the missing root is noticed first.
    EXPECT_EQ(core.load(never.c_str()), (kerr_t)0x80000002);
    EXPECT_EQ(rmdir(dir.c_str()), 0) << "nothing written into it";
    // Polling without a root is no error, so a caller may poll all its cores alike.
    EXPECT_EQ(core.notify(), 0);
}
