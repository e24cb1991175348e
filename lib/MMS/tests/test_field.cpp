// The parameter field: build states, subscription and wake-ups, value access
// through the facade, imports, copies and the lock modes.
#include <atomic>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Base.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/MMSStatus.h"
#include "field_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

const unsigned int kCh2[2] = {2, 1};  // Ch element 2, Level element 1

TEST(Field, WriteWakesOnceAndFlagsOnlyTheOtherSubscriber) {
    RecordingTrigger trigger;
    auto field = makeMix(&trigger);
    ASSERT_EQ(field->subscribe(0, 10, 1, false), 0);
    ASSERT_EQ(field->subscribe(0, 20, 1, false), 0);
    // Drops the calls recorded during the setup, so the counts below belong to the writes alone.
    trigger.calls.clear();

    kerr_t rc = field->setPrmFast(KVariant(500), "Mix", kLevel, kCh2, 2, 7, 0, 0, 0, 10, nullptr);
    ASSERT_GE(rc, 0);
    EXPECT_TRUE(rc & MMS_CHANGED);
    ASSERT_EQ(trigger.calls.size(), 1u);
    EXPECT_EQ(trigger.calls[0].includeSelf, 0);
    EXPECT_EQ(trigger.calls[0].writerId, 10u);
    // The list names every subscriber, the writer too. It is the writer id together with
    // includeSelf = 0 that tells the trigger whom to leave out.
    EXPECT_EQ(trigger.calls[0].ids, (std::vector<unsigned int>{10, 20}));

    // Starts at neither 0 nor 1, so the check shows that the query filled it in.
    unsigned char changed = 9;
    EXPECT_GE(field->isChangedFast(&changed, "Mix", kLevel, kCh2, 2, 0, 20), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_GE(field->isChangedFast(&changed, "Mix", kLevel, kCh2, 2, 0, 10), 0);
    EXPECT_EQ(changed, 0);

    // The stored value again: nothing changes, nobody is woken.
    EXPECT_EQ(field->setPrmFast(KVariant(500), "Mix", kLevel, kCh2, 2, 7, 0, 0, 0, 10, nullptr), 0);
    EXPECT_EQ(trigger.calls.size(), 1u);
    // With include-self the writer sees its own change; option 0x02 does not keep a write from waking.
    EXPECT_GE(field->setPrmFast(KVariant(-3), "Mix", kLevel, kCh2, 2, 7, 1, 0, 0x02, 10, nullptr), 0);
    EXPECT_EQ(trigger.calls.size(), 2u);
    EXPECT_GE(field->isChangedFast(&changed, "Mix", kLevel, kCh2, 2, 1, 10), 0);
    EXPECT_EQ(changed, 1);
    // The writer mark travels with the change.
    KVariant v;
    unsigned char mark = 0;
    // The 7 was passed with the writes above, and a reader gets it back together with the value.
    EXPECT_GE(field->getPrmFast(&v, &mark, "Mix", kLevel, kCh2, 2, 0, 20), 0);
    EXPECT_EQ(v.toInt32(), -3);
    EXPECT_EQ(mark, 7);
}

TEST(Field, ImportWithOption02FlagsWithoutWaking) {
    RecordingTrigger trigger;
    auto field = makeMix(&trigger);
    auto source = makeMix();
    ASSERT_EQ(field->subscribe(0, 10, 1, false), 0);
    ASSERT_EQ(field->subscribe(0, 20, 1, false), 0);
    ASSERT_GE(source->setPrmFast(KVariant(42), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr), 0);
    unsigned int size = 0;
    // The size is asked for first, so that the buffer can be allocated to fit. The structure does
    // not change, so the same buffer serves the second export below.
    ASSERT_EQ(source->getExportDataSizeFast(&size, "Mix", nullptr, 0, 1), 0);
    std::vector<unsigned char> data(size);
    ASSERT_GE(source->exportDataFast(data.data(), &size, size, "Mix", nullptr, nullptr, 0, 1, 0, 0, 0, 0, nullptr), 0);
    trigger.calls.clear();

    // An import that changes something answers 0, not 0x100.
    EXPECT_EQ(field->importDataUsingMuchMemoryFast(data.data(), size, nullptr, 0, "Mix", nullptr, nullptr, 0, 1, 0,
                                                   0x02, 10, nullptr),
              0);
    EXPECT_TRUE(trigger.calls.empty());
    unsigned char changed = 0;
    EXPECT_GE(field->isChangedFast(&changed, "Mix", kMaster, kMaster, 1, 0, 20), 0);
    EXPECT_EQ(changed, 1);
    EXPECT_EQ(readInt(*field, "Mix", kMaster, kMaster, 1), 42);

    ASSERT_GE(source->setPrmFast(KVariant(43), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr), 0);
    ASSERT_GE(source->exportDataFast(data.data(), &size, size, "Mix", nullptr, nullptr, 0, 1, 0, 0, 0, 0, nullptr), 0);
    // The same kind of import without the option: one wake-up for the whole block, with the
    // importing id as the writer.
    EXPECT_EQ(field->importDataFast(data.data(), size, nullptr, 0, "Mix", nullptr, nullptr, 0, 1, 0, 0, 10, nullptr),
              0);
    ASSERT_EQ(trigger.calls.size(), 1u);
    EXPECT_EQ(trigger.calls[0].writerId, 10u);
}

TEST(Field, StatesAndSubscriptionRules) {
    RecordingTrigger trigger;
    Field field(&trigger, nullptr, nullptr, nullptr, nullptr);
    unsigned char state = 0;
    unsigned int roots = 9;
    EXPECT_EQ(field.getStatus(&state), 0);
    // State 2 is the one outside a build. A new field starts in it, before it has any root.
    EXPECT_EQ(state, 2);
    EXPECT_EQ(field.getRootNum(&roots), 0);
    EXPECT_EQ(roots, 0u);
    // Finishing a build that was not started is accepted, while linking or creating a root outside
    // a build is refused.
    EXPECT_EQ(field.finishBuild(1), 0);
    EXPECT_EQ(field.linkBuild(1), (kerr_t)MMS_E_STATE);
    EXPECT_EQ(field.createRoot("Mix", "Mix", 0, 0, 0), (kerr_t)MMS_E_STATE);

    EXPECT_EQ(field.subscribe(0, 0, 1, false), (kerr_t)MMS_E_ARG);
    EXPECT_EQ(field.subscribe(0, 0xFFFFFFFFu, 1, false), (kerr_t)MMS_E_ARG);  // reserved for the link field
    EXPECT_EQ(field.subscribe(0, 5, 1, false), 0);
    // An id can be subscribed only once, but removing an id that is not there succeeds.
    EXPECT_EQ(field.subscribe(0, 5, 1, false), (kerr_t)MMS_E_EXISTS);
    EXPECT_EQ(field.unsubscribe(77), 0);

    // A subscription made before the build applies to the new roots, and
    // finishing the build wakes the subscriber once per new root.
    ASSERT_EQ(field.startBuild(), 0);
    ASSERT_EQ(addRoot(field, "Mix", mixDescriptor()), 0);
    ASSERT_EQ(addRoot(field, "Fx", fxDescriptor()), 0);
    KVariant v;
    // During a build, reading values and subscribing are both refused with the state error.
    EXPECT_EQ(field.getPrmFast(&v, nullptr, "Mix", kMaster, kMaster, 1, 0, 0), (kerr_t)MMS_E_STATE);
    EXPECT_EQ(field.subscribe(0, 6, 1, false), (kerr_t)MMS_E_STATE);
    unsigned int index = 0;
    // The root is looked up first: a known one gives "unsupported" and an unknown one "not found".
    // After the build, the same call gives the state error instead.
    EXPECT_EQ(field.delPrmFast("Mix", kMaster, 1), (kerr_t)MMS_E_UNSUPPORTED);
    EXPECT_EQ(field.delPrmFast("Nope", kMaster, 1), (kerr_t)MMS_E_NOT_FOUND);
    EXPECT_EQ(field.addCollectionFast(&index, "Nope", nullptr, 0, "X", 1), (kerr_t)MMS_E_NOT_FOUND);
    trigger.calls.clear();
    ASSERT_EQ(field.finishBuild(1), 0);
    ASSERT_EQ(trigger.calls.size(), 2u);
    for (const auto& call : trigger.calls) {
        // There is no writer to leave out here, so the wake-up includes everyone on the list.
        EXPECT_EQ(call.includeSelf, 1);
        EXPECT_EQ(call.ids, (std::vector<unsigned int>{5}));
    }
    EXPECT_EQ(field.delPrmFast("Mix", kMaster, 1), (kerr_t)MMS_E_STATE);
    EXPECT_EQ(field.getRootNum(&roots), 0);
    EXPECT_EQ(roots, 2u);
    char name[24] = {};
    EXPECT_EQ(field.getRootIdentifier(name, 1), 0);
    EXPECT_STREQ(name, "Fx");
    // Root indexes start at 0, so with two roots the index 2 is the first one past the end.
    EXPECT_EQ(field.getRootIdentifier(name, 2), (kerr_t)MMS_E_NOT_FOUND);
    unsigned char present = 0;
    EXPECT_EQ(field.isPluginFast(nullptr, "Mix", kLevel, 1), (kerr_t)MMS_E_ARG);
    EXPECT_GE(field.isPluginFast(&present, "Mix", kLevel, 1), 0);
    EXPECT_EQ(present, 0);

    // A null root name means the first root.
    EXPECT_GE(field.setPrmFast(KVariant(3), nullptr, kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(readInt(field, "Mix", kMaster, kMaster, 1), 3);

    // A new subscriber asking for everything is flagged everywhere and woken once.
    trigger.calls.clear();
    EXPECT_EQ(field.subscribe(0, 6, 1, true), 0);
    // One call covers both roots, unlike the end of the build, which made one call per root. Only
    // the new id is on its list, so subscriber 5 is not disturbed.
    ASSERT_EQ(trigger.calls.size(), 1u);
    EXPECT_EQ(trigger.calls[0].ids, (std::vector<unsigned int>{6}));
    unsigned char changed = 0;
    // A null address of depth 0 asks about the whole root.
    EXPECT_GE(field.isChangedFast(&changed, "Fx", nullptr, nullptr, 0, 0, 6), 0);
    EXPECT_EQ(changed, 1);

    // Destroying an unknown root during a build ends the build.
    ASSERT_EQ(field.startBuild(), 0);
    EXPECT_EQ(field.destroyRoot("Nope"), (kerr_t)MMS_E_NOT_FOUND);
    EXPECT_EQ(field.getStatus(&state), 0);
    EXPECT_EQ(state, 2);
    // A new start is needed because the failed destroy has just ended the previous build.
    ASSERT_EQ(field.startBuild(), 0);
    trigger.calls.clear();
    EXPECT_EQ(field.destroyRoot("Fx"), 0);
    ASSERT_EQ(trigger.calls.size(), 1u);  // its subscribers learn that it goes
    EXPECT_EQ(field.getRootNum(&roots), 0);
    EXPECT_EQ(roots, 1u);

    // The bare base subscribes the reserved id.
    Base base(nullptr, nullptr, nullptr, nullptr);
    // Field refuses this id, but the base class accepts it. The base also has no mutex when none
    // was given, and its copy only reports an internal error.
    EXPECT_EQ(base.subscribe(0, 0xFFFFFFFFu, 1, false), 0);
    EXPECT_EQ(base.getMutex(), nullptr);
    EXPECT_EQ(base.copyPrm("A", "B", 0, 0), (kerr_t)MMS_E_INTERNAL);
}

TEST(Field, JoinedRootIsSubscribedOnce) {
    // The template root described, and a field that joins it while it has a
    // subscriber: one unsubscribe must remove the subscriber from the new root.
    auto templ = makeField(nullptr, nullptr, {{"Template", mixDescriptor()}});
    // Describes the shared root for jointRoot. The template field is declared before the joining
    // one and is therefore destroyed after it.
    sharedRootInfo info;
    ASSERT_EQ(templ->shareRootFast(&info, "Template", nullptr, nullptr, 0), 0);

    RecordingTrigger trigger;
    Field field(&trigger, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(field.subscribe(0, 5, 1, false), 0);
    ASSERT_EQ(field.subscribe(0, 6, 1, false), 0);
    ASSERT_EQ(field.startBuild(), 0);
    // The options are 0 here. The next test passes 0x01 to share the value area and the subscriber
    // list as well.
    ASSERT_EQ(field.jointRoot("Mix", info, 0), 0);
    ASSERT_EQ(field.finishBuild(1), 0);
    ASSERT_EQ(field.unsubscribe(5), 0);
    trigger.calls.clear();
    ASSERT_GE(field.setPrmFast(KVariant(9), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 1, nullptr), 0);
    ASSERT_EQ(trigger.calls.size(), 1u);
    // Were 5 entered twice in the joined root, the single unsubscribe above would have left one
    // entry, and 5 would show up here.
    EXPECT_EQ(trigger.calls[0].ids, (std::vector<unsigned int>{6}));
    // The joined root has the template's structure and limits.
    KVariant max;
    EXPECT_EQ(field.getPrmMaxFast(&max, "Mix", kLevel, 2), 0);
    EXPECT_EQ(max.toInt32(), 1000);
}

TEST(Field, TheTemplatesWritesFlagTheSubscribersOfARootSharingItsList) {
    // A field that joins the template's value area and subscriber list keeps
    // its subscribers in that list: the template's writes flag them, and
    // stop touching them once they leave.
    auto templ = makeField(nullptr, nullptr, {{"Template", mixDescriptor()}});
    ASSERT_EQ(templ->subscribe(0, 5, 1, false), 0);
    sharedRootInfo info;
    ASSERT_EQ(templ->shareRootFast(&info, "Template", nullptr, nullptr, 0), 0);
    Field field(nullptr, nullptr, nullptr, nullptr, nullptr);
    ASSERT_EQ(field.startBuild(), 0);
    ASSERT_EQ(field.jointRoot("Mix", info, 0x01), 0);
    ASSERT_EQ(field.finishBuild(1), 0);
    // Subscribing after the build puts 6 and 7 into the list that already holds the template's own
    // subscriber 5.
    ASSERT_EQ(field.subscribe(0, 6, 1, false), 0);
    ASSERT_EQ(field.subscribe(0, 7, 1, false), 0);
    // The write goes through the template, not through the field whose subscribers are checked
    // next.
    ASSERT_GE(templ->setPrmFast(KVariant(9), "Template", kMaster, kMaster, 1, 0, 0, 0, 0, 5, nullptr), 0);
    for (unsigned int id : {6u, 7u}) {
        unsigned char changed = 0;
        EXPECT_GE(field.isChangedFast(&changed, "Mix", kMaster, kMaster, 1, 1, id), 0);
        EXPECT_EQ(changed, 1) << id;
    }
    ASSERT_EQ(field.unsubscribe(6), 0);
    ASSERT_GE(templ->setPrmFast(KVariant(8), "Template", kMaster, kMaster, 1, 0, 0, 0, 0, 5, nullptr), 0);
    unsigned char changed = 0;
    // Subscriber 6 has left the shared list, and 7 must still be flagged by the second write.
    EXPECT_GE(field.isChangedFast(&changed, "Mix", kMaster, kMaster, 1, 0, 7), 0);
    EXPECT_EQ(changed, 1);
    // The field reads 8 without having written anything itself, because both roots use one value
    // area.
    EXPECT_EQ(readInt(field, "Mix", kMaster, kMaster, 1), 8);
}

TEST(Field, DefaultsChannelQueriesAndTheIndexZeroDefault) {
    RecordingTrigger trigger;
    auto field = makeMix(&trigger);
    ASSERT_EQ(field->subscribe(0, 10, 1, false), 0);
    ASSERT_GE(field->setPrmFast(KVariant(12), "Mix", kLevel, kCh2, 2, 0, 0, 0, 0, 20, nullptr), 0);
    trigger.calls.clear();
    // The reset changes the 12 back to 0, so it reports 0x100 and wakes the subscriber once, like
    // a write.
    EXPECT_EQ(field->setDefaultPrms("Mix", 0, 0, 20), 0x100);
    EXPECT_EQ(trigger.calls.size(), 1u);
    EXPECT_EQ(readInt(*field, "Mix", kLevel, kCh2, 2), 0);

    unsigned int channel[2] = {}, count = 0;
    const unsigned int from[2] = {0, 0};
    // The address has two levels, so room for one number is refused. With room for two, the search
    // from 0, 0 stops at element 2 of Ch and element 1 of Level.
    EXPECT_EQ(field->getChangedPrmChFast(channel, &count, 1, "Mix", kLevel, from, 2, 0, 10), (kerr_t)MMS_E_ARG);
    EXPECT_GE(field->getChangedPrmChFast(channel, &count, 2, "Mix", kLevel, from, 2, 0, 10), 0);
    EXPECT_EQ(channel[0], 2u);
    EXPECT_EQ(channel[1], 1u);
    // By text, from the first channel: no start vector, so no count either.
    count = 0;
    channel[0] = channel[1] = 9;
    // The length 9 counts the closing zero of the eight-character path, as the other text
    // addresses here do. Both outputs were overwritten before the call, so the old results cannot
    // pass the checks.
    EXPECT_GE(field->getChangedPrmCh(channel, &count, 2, "Mix", "Ch/Level", 9, nullptr, 0, 0, 10), 0);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(channel[0], 2u);
    EXPECT_EQ(channel[1], 1u);
    EXPECT_EQ(field->getChangedPrmCh(channel, &count, 2, "Mix", "Ch/Level", 9, kCh2, 1, 0, 10), (kerr_t)MMS_E_NOT_FOUND)
        << "a start vector shorter than the path";

    KVariant def;
    EXPECT_GE(field->getPrmDefFast(&def, "Mix", kName, 2), 0);
    EXPECT_STREQ(def.toString(), "ch");
    EXPECT_GE(field->getPrmDef(&def, "Mix", "Ch/Name", 8), 0);
    EXPECT_STREQ(def.toString(), "ch");

    // Values are read and written by text address as well.
    const unsigned int box[3] = {3, 0, 0};
    // Written by text and read back by number below, with the same element indexes 3, 0, 0, so
    // both kinds of address must reach the same value.
    EXPECT_GE(field->setPrm(KVariant(-7), "Mix", "Ch/Eq/Gain", 11, box, 3, 0, 0, 0, 0, 0, nullptr), 0);
    const unsigned int gain[3] = {3, 0, 0};
    EXPECT_EQ(readInt(*field, "Mix", kGain, gain, 3), -7);
    unsigned int fast[5] = {}, levels = 0;
    // The path may begin with the root's own name. That name adds no level: Ch, Eq and Gain give
    // 1, 2 and 0, and of the five places three are used.
    EXPECT_EQ(field->cnvStrToFastAddr(fast, &levels, 5, "Mix", "/Mix/Ch/Eq/Gain", 16), 0);
    EXPECT_EQ(levels, 3u);
    EXPECT_EQ(std::vector<unsigned int>(fast, fast + 3), (std::vector<unsigned int>{1, 2, 0}));
}

TEST(Field, CopiesBetweenRoots) {
    RecordingTrigger trigger;
    auto source = makeMix();
    auto target = makeField(&trigger, nullptr, {{"Mix", mixDescriptor()}, {"Mix2", mixDescriptor()}});
    ASSERT_EQ(target->subscribe(0, 10, 1, false), 0);
    ASSERT_GE(source->setPrmFast(KVariant(77), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr), 0);

    // A copy needs two different roots: source and target are the same here, so the call is
    // refused.
    EXPECT_EQ(source->copyPrm("Mix", "Mix", 1, 0), (kerr_t)MMS_E_ARG);
    EXPECT_EQ(source->copyPrm(nullptr, nullptr, 1, 0), (kerr_t)MMS_E_ARG);
    EXPECT_EQ(source->copyPrm("Mix", nullptr, "Mix", 1, 0), (kerr_t)MMS_E_ARG);
    EXPECT_EQ(source->copyPrm("Fx", target.get(), "Mix", 1, 0), (kerr_t)MMS_E_ARG);  // other structure

    // Element by element: flags and one wake-up.
    trigger.calls.clear();
    // The 1 selects copying element by element, and the 3 is the writer id that the wake-up
    // reports.
    EXPECT_EQ(source->copyPrm("Mix", target.get(), "Mix", 1, 3), 0);
    EXPECT_EQ(readInt(*target, "Mix", kMaster, kMaster, 1), 77);
    ASSERT_EQ(trigger.calls.size(), 1u);
    EXPECT_EQ(trigger.calls[0].writerId, 3u);
    // As a block: nobody woken; also within one field.
    EXPECT_EQ(target->copyPrm("Mix", "Mix2", 0, 3), 0);
    EXPECT_EQ(readInt(*target, "Mix2", kMaster, kMaster, 1), 77);
    EXPECT_EQ(trigger.calls.size(), 1u);
}

// Records every lock call, to check the mode of each operation.
class RecordingMutex : public IMutex {
public:
    // The letter names the lock (R for reading values, W for writing them, C for control) and the
    // sign the action: + takes it, - releases it and ? tries it. A string such as W+W- thus shows
    // the order and the balance of the calls.
    kerr_t getPrmLock() override { return note("R+"); }
    kerr_t getPrmUnlock() override { return note("R-"); }
    kerr_t getPrmTryLock() override { return note("R?"); }
    kerr_t setPrmLock() override { return note("W+"); }
    kerr_t setPrmUnlock() override { return note("W-"); }
    kerr_t setPrmTryLock() override { return note("W?"); }
    kerr_t ctrlLock() override { return note("C+"); }
    kerr_t ctrlUnlock() override { return note("C-"); }
    kerr_t ctrlTryLock() override { return note("C?"); }
    // Returns the log and empties it, so each case starts from nothing.
    std::string take() {
        std::string s = log;
        log.clear();
        return s;
    }

private:
    // Answers 0 without locking anything, so each request seems granted. The log itself is not
    // protected, which limits this class to tests with one thread.
    kerr_t note(const char* what) {
        log += what;
        return 0;
    }
    std::string log;
};

TEST(Field, EachOperationTakesItsLockMode) {
    RecordingMutex mutex;
    auto field = makeMix(nullptr, &mutex);
    // Throws away the calls made while the field was built.
    mutex.take();
    KVariant v;
    unsigned int n = 0;
    unsigned char flag = 0;
    std::vector<unsigned char> buffer(4096);
    struct Case {
        const char* what;
        std::function<kerr_t()> call;
        // The exact sequence expected. Subscribing gives C+W+W-C-: the control lock is taken first
        // and released last, around the write lock. The reserved id shows the same sequence, so
        // its refusal releases both locks. Reading the state takes none.
        const char* locks;
    } cases[] = {
        {"write", [&] { return field->setPrmFast(KVariant(1), "Mix", kMaster, kMaster, 1, 0, 0, 0, 0, 0, nullptr); },
         "W+W-"},
        {"read", [&] { return field->getPrmFast(&v, nullptr, "Mix", kMaster, kMaster, 1, 0, 0); }, "R+R-"},
        {"query", [&] { return field->getPrmMaxFast(&v, "Mix", kMaster, 1); }, "C+C-"},
        {"change query", [&] { return field->isChangedFast(&flag, "Mix", kMaster, kMaster, 1, 0, 0); }, "R+R-"},
        {"dump size", [&] { return field->getDumpSizeFast(&n); }, "C+C-"},
        {"dump", [&] { return field->getDumpFast(buffer.data(), &n, 4096, 0, 0, 0); }, "R+R-"},
        {"defaults", [&] { return field->setDefaultPrms("Mix", 0, 0, 0); }, "W+W-"},
        {"subscribe", [&] { return field->subscribe(0, 4, 1, false); }, "C+W+W-C-"},
        {"reserved id", [&] { return field->subscribe(0, 0xFFFFFFFFu, 1, false); }, "C+W+W-C-"},
        {"state", [&] { return field->getStatus(&flag); }, ""},
        {"root count", [&] { return field->getRootNum(&n); }, "C+C-"},
    };
    for (auto& c : cases) {
        // The result is ignored on purpose, as only the lock calls are compared. The cases run in
        // order, because the dump reuses the variable that the size query fills.
        c.call();
        EXPECT_EQ(mutex.take(), c.locks) << c.what;
    }
    EXPECT_EQ(field->getMutex(), &mutex);
}

TEST(Field, MMSMutexLocks) {
    DeviceControl::MMSMutex mutex;
    // The write lock is taken again by its owner, who may read under it.
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.setPrmLock(), 0);
    EXPECT_EQ(mutex.getPrmLock(), 0);
    EXPECT_EQ(mutex.getPrmUnlock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), 0);
    EXPECT_EQ(mutex.ctrlLock(), 0);
    EXPECT_EQ(mutex.ctrlLock(), 0);
    EXPECT_EQ(mutex.ctrlUnlock(), 0);
    EXPECT_EQ(mutex.ctrlUnlock(), 0);
    // Releasing what this task does not hold is refused.
    EXPECT_EQ(mutex.getPrmUnlock(), (kerr_t)0x80000000);
    EXPECT_EQ(mutex.setPrmUnlock(), (kerr_t)0x80000000);
    EXPECT_EQ(mutex.ctrlUnlock(), (kerr_t)0x80000000);
    // A read hold of another task is not released by this one.
    std::atomic<int> stage{0};
    std::thread reader([&] {
        mutex.getPrmLock();
        stage = 1;
        while (stage != 2) std::this_thread::yield();
        mutex.getPrmUnlock();
    });
    while (stage != 1) std::this_thread::yield();
    EXPECT_EQ(mutex.getPrmUnlock(), (kerr_t)0x80000000);
    stage = 2;
    reader.join();
    // The try forms take nothing.
    EXPECT_EQ(mutex.setPrmTryLock(), 0);
    EXPECT_EQ(mutex.setPrmUnlock(), (kerr_t)0x80000000);
}

TEST(Field, WritersAndReadersOnManyThreads) {
    // Two writers move the two elements of Level together; readers holding
    // the read lock must never see them apart.
    DeviceControl::MMSMutex mutex;
    auto field = makeMix(nullptr, &mutex);
    std::atomic<bool> stop{false};
    std::atomic<int> torn{0};
    // The writers use 0 to 299 and 400 to 699, below the limit of 1000, so no value is clamped.
    // The ranges do not overlap, so a pair mixed from both writers shows up as unequal.
    auto writer = [&](int base) {
        const unsigned int start[2] = {0, 0}, end[2] = {0, 1};
        for (int i = 0; i < 300; ++i) {
            int16_t pair[2] = {(int16_t)(base + i), (int16_t)(base + i)};
            KVariantArray values(0, 2, 2);
            values.setValue(0, KVariant((int)pair[0]));
            values.setValue(1, KVariant((int)pair[1]));
            // Both elements go in with a single call and so under one hold of the write lock. Two
            // separate writes would let a reader in between them.
            field->setPrmArrayFast(values, "Mix", kLevel, start, end, 2, 0, 0, 0, 0, 0, 1, nullptr, 0);
        }
    };
    auto reader = [&] {
        const unsigned int start[2] = {0, 0}, end[2] = {0, 1};
        while (!stop) {
            KVariantArray values(0, 2, 2);
            // For the same reason both elements are read by one call.
            field->getPrmArrayFast(&values, nullptr, 0, "Mix", kLevel, start, end, 2, 0, 0);
            KVariant a, b;
            values.getValue(&a, 0);
            values.getValue(&b, 1);
            // Counted instead of asserted in the thread; the main thread checks the total after
            // the joins.
            if (a.toInt32() != b.toInt32()) ++torn;
            // Readers leave gaps: the fast lock lets a writer in only when no one reads.
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        }
    };
    std::thread r1(reader), r2(reader), w1(writer, 0), w2(writer, 400);
    // The writers are joined before stop is set, so the readers keep running for as long as
    // anything is written.
    w1.join();
    w2.join();
    stop = true;
    r1.join();
    r2.join();
    EXPECT_EQ(torn, 0);
}

TEST(Field, SubscribersComeAndGoWhileOtherThreadsWrite) {
    // Two threads write Ch 0 to 2 while a third subscribes and unsubscribes
    // and writes Ch 3 itself: each new subscriber sees that thread's next
    // write, and the one that stays throughout sees every element written.
    DeviceControl::MMSMutex mutex;
    auto field = makeMix(nullptr, &mutex);
    ASSERT_EQ(field->subscribe(0, 20, 1, false), 0);
    std::atomic<int> missed{0};
    std::atomic<bool> stop{false};
    auto writer = [&](unsigned int id) {
        // At least six rounds, even if stop comes early, so each of the elements 0 to 2 is reached
        // twice, once with each sign.
        for (int i = 0; i < 6 || !stop; ++i) {
            // The id selects the element of Level: writer 1 uses element 0 and writer 2 element 1,
            // so the two do not overwrite each other.
            const unsigned int channel[2] = {(unsigned int)i % 3, id - 1};
            field->setPrmFast(KVariant(i % 2 ? 5 : -5), "Mix", kLevel, channel, 2, 0, 0, 0, 0, id, nullptr);
        }
    };
    std::thread w1(writer, 1), w2(writer, 2);
    const unsigned int mine[2] = {3, 0};
    for (int i = 0; i < 200; ++i) {
        // Goes through the ids 30 to 33 in turn, which stay clear of the writers 1 to 3 and of the
        // lasting subscriber 20.
        const unsigned int id = 30 + (unsigned int)i % 4;
        ASSERT_EQ(field->subscribe(0, id, 1, false), 0);
        // The sign alternates with each round, so every write differs from the stored value. An
        // equal value would set no flag and be counted as missed.
        ASSERT_GE(field->setPrmFast(KVariant(i % 2 ? 7 : -7), "Mix", kLevel, mine, 2, 0, 0, 0, 0, 3, nullptr), 0);
        unsigned char changed = 0;
        field->isChangedFast(&changed, "Mix", kLevel, mine, 2, 0, id);
        if (!changed) ++missed;
        // Every fourth round removes all four ids, since subscribing one again while it is still
        // there would fail. With 200 rounds the last one leaves only subscriber 20.
        if (i % 4 == 3) {
            for (unsigned int gone = 30; gone < 34; ++gone) ASSERT_EQ(field->unsubscribe(gone), 0);
        }
    }
    stop = true;
    w1.join();
    w2.join();
    EXPECT_EQ(missed, 0);
    for (unsigned int ch = 0; ch < 4; ++ch) {
        for (unsigned int e = 0; e < 2; ++e) {
            const unsigned int channel[2] = {ch, e};
            unsigned char changed = 0;
            EXPECT_GE(field->isChangedFast(&changed, "Mix", kLevel, channel, 2, 0, 20), 0);
            // Element 1 of Ch 3 is written by no thread, so it alone must stay unflagged. This
            // also shows that changes elsewhere do not spill over to it.
            EXPECT_EQ(changed, e == 0 || ch < 3) << ch << " " << e;
        }
    }
}

}  // namespace
