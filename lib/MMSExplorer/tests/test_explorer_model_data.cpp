// The adaptor's observer list, its notification kinds, lifetime, value types
// and states, and the collection's walk, counts, lookups and model files.
#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "MMSExplorer/ExplorerModelData.h"
#include "MMSExplorer/ExplorerModelDataCollection.h"
#include "explorer_fixture.h"
#include "klib/tests/scratch_folder.h"

namespace {

using UI::ExplorerModelDataCollection;
using UI::IExplorerModelData;

// One notification as an observer received it. The pointer serves only to tell observers apart and
// is not dereferenced.
struct Told {
    const void* observer;
    unsigned int kind;
};

// Notes every call, in order, in a log shared by several observers.
struct Observer : UI::IExplorerModelDataObserver {
    // Without a shared log the observer still fills its own kinds and last, which is enough where
    // the order between observers does not matter.
    explicit Observer(std::vector<Told>* log = nullptr) : log(log) {}
    kerr_t dataChanged(const IExplorerModelData& data, unsigned int kind) override {
        kinds.push_back(kind);
        last = &data;
        if (log) log->push_back({this, kind});
        // Runs after the call has been noted, so the hook already finds its own notification in
        // kinds. The const_cast is needed because the hook calls unregisterObserver() and
        // release(), while the interface passes const data.
        if (during) during(const_cast<IExplorerModelData&>(data));
        return 0;
    }
    std::vector<Told>* log;
    std::vector<unsigned int> kinds;
    const IExplorerModelData* last = nullptr;
    std::function<void(IExplorerModelData&)> during;
};

// Tests look up adaptors through the collection but change values through fields, as another user
// of the same core would. A change made that way reaches observers only when the core's notify()
// runs.
class ExplorerModelDataTest : public ::testing::Test {
protected:
    ExplorerModelDataTest() : test(fields.core("Test")) {}

    // The caller owns a reference to the adaptor and has to release() it, after unregistering its
    // observers. A failed lookup is reported here and returns null.
    IExplorerModelData* lookup(const std::string& address) {
        IExplorerModelData* data = nullptr;
        EXPECT_EQ(test.getModelData(address, data), 0) << address;
        return data;
    }
    // The adaptor's model-framework face, as the model data calls it.
    static ModelFramework::IModelDataObserver& frameworkFace(IExplorerModelData* data) {
        // The cast relies on the collection making ExplorerModelData objects. It lets a test send
        // any kind straight to the adaptor, even one that no write would cause.
        return *static_cast<UI::ExplorerModelData*>(data);
    }
    // The core's own object of an address (the one an adaptor wraps); no
    // reference is kept.
    ModelFramework::IModelData& modelData(const std::string& address) {
        ModelFramework::IModelData* d = nullptr;
        // The length passed includes the terminating zero.
        EXPECT_EQ(fields.core("Test")->getModelData(d, address.c_str(), address.size() + 1), 0);
        return *d;
    }

    // Declared before test, because the constructor takes the core from it; in reverse order the
    // collection is then destroyed before the cores.
    explorertest::ModelFields fields;
    ExplorerModelDataCollection test;
};

TEST_F(ExplorerModelDataTest, ObserversAreKeptOnceInRegistrationOrder) {
    IExplorerModelData* data = lookup("DCA:1/Fader:0/Level:0");
    std::vector<Told> log;
    Observer a(&log), b(&log);
    EXPECT_EQ(data->registerObserver(&a), 0);
    EXPECT_EQ(data->registerObserver(&b), 0);
    // Returns 0 like a first registration, so the result does not tell whether an entry was added;
    // the log size of 2 below does.
    EXPECT_EQ(data->registerObserver(&a), 0);  // already there: one entry
    EXPECT_EQ(data->registerObserver(nullptr), KERR_FAIL);
    EXPECT_EQ(data->unregisterObserver(nullptr), KERR_FAIL);

    // A write the GUI root's dispatch finds reaches both once, a first.
    ASSERT_GE(fields.write("Test", "DCA:1/Fader:0/Level:0", KVariant(-100)), 0);
    (void)fields.core("Test")->notify();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].observer, &a);
    EXPECT_EQ(log[1].observer, &b);
    EXPECT_EQ(log[0].kind, 1u);
    EXPECT_EQ(a.last, data);
    // Looked up without the root's name, yet the address comes back in full with "/Test/" in
    // front.
    EXPECT_EQ(data->address(), "/Test/DCA:1/Fader:0/Level:0");

    // One unregistration removes the doubly registered observer.
    EXPECT_EQ(data->unregisterObserver(&a), 0);
    EXPECT_EQ(data->unregisterObserver(&a), 0);  // not there any more: still 0
    // Emptied so that the count below covers the second write alone. With a gone, exactly one
    // entry, from b, is expected.
    log.clear();
    ASSERT_GE(fields.write("Test", "DCA:1/Fader:0/Level:0", KVariant(-99)), 0);
    (void)fields.core("Test")->notify();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].observer, &b);
    EXPECT_EQ(data->unregisterObserver(&b), 0);
    EXPECT_EQ(data->release(), 0);
}

TEST_F(ExplorerModelDataTest, OnlySingleBitKindsReachTheObservers) {
    struct Case {
        unsigned int kind;
        bool passed;
    };
    // 0 has no bit set and 3 is 1 and 2 together, so neither passes. 32 is a single bit but lies
    // above 16, the highest kind that is passed on.
    const Case cases[] = {{0, false}, {1, true},  {2, true},  {3, false},
                          {4, true},  {8, true},  {16, true}, {32, false}};
    IExplorerModelData* data = lookup("U8:0");
    std::vector<Told> log;
    Observer a(&log), b(&log), c(&log);
    // Three observers, so the order is checked for one in the middle as well as for the first and
    // the last.
    for (Observer* o : {&a, &b, &c}) ASSERT_EQ(data->registerObserver(o), 0);
    for (const Case& k : cases) {
        log.clear();
        // Calls the adaptor directly with the core's own object; no value changes, and the kind is
        // the only thing that varies.
        frameworkFace(data).dataChanged(modelData("U8:0"), k.kind);
        if (!k.passed) {
            EXPECT_TRUE(log.empty()) << k.kind;
            continue;
        }
        ASSERT_EQ(log.size(), 3u) << k.kind;
        EXPECT_EQ(log[0].observer, &a);
        EXPECT_EQ(log[1].observer, &b);
        EXPECT_EQ(log[2].observer, &c);
        for (const Told& t : log) EXPECT_EQ(t.kind, k.kind);
    }
    for (Observer* o : {&a, &b, &c}) EXPECT_EQ(data->unregisterObserver(o), 0);
    EXPECT_EQ(data->release(), 0);
}

TEST_F(ExplorerModelDataTest, ANotificationKeepsItsObserversAndItsAdaptor) {
    IExplorerModelData* data = lookup("S16:0");
    Observer a;
    // Both results start at the opposite of what is expected, so the checks also fail if the hook
    // never runs.
    kerr_t unregistered = 0;
    kerr_t released = -1;
    a.during = [&](IExplorerModelData& d) {
        unregistered = d.unregisterObserver(&a);
        released = d.release();
    };
    ASSERT_EQ(data->registerObserver(&a), 0);
    frameworkFace(data).dataChanged(modelData("S16:0"), 1);
    // During a notification an observer cannot take itself off the list: the call is refused and
    // the entry stays. The release() is accepted, but the adaptor lives on because an observer is
    // still registered.
    EXPECT_EQ(unregistered, KERR_FAIL);
    EXPECT_EQ(released, 0);

    // Still registered and alive: the next change is told again.
    a.during = nullptr;
    ASSERT_GE(fields.write("Test", "S16:0", KVariant(1234)), 0);
    (void)fields.core("Test")->notify();
    // The first 1 comes from the direct call above, the second from the write that notify() found.
    EXPECT_EQ(a.kinds, (std::vector<unsigned int>{1, 1}));

    // A release while an observer remains keeps the adaptor (reads work),
    // the release after the last unregistration frees it.
    EXPECT_EQ(data->release(), 0);
    // Reading after the release proves that the registered observer alone keeps the adaptor
    // usable.
    EXPECT_EQ(data->value().toInt32(), 1234);
    EXPECT_EQ(data->unregisterObserver(&a), 0);
    EXPECT_EQ(data->release(), 0);
}

TEST_F(ExplorerModelDataTest, ValueTypesAndReadsOfEveryKindOfNode) {
    struct Case {
        const char* address;
        unsigned int type;
        unsigned int state;
    };
    // Each value type is a bit of its own, except Flag with 0. The three addresses with type 256
    // are nodes without a value, and their state 19 is what selects the branch in the loop below.
    const Case cases[] = {
        {"S8:0", 1, 3},     {"S16:0", 2, 3},   {"S32:0", 4, 3},  {"U8:0", 8, 3},
        {"U16:0", 16, 3},   {"U32:0", 32, 3},  {"Text:0", 64, 3}, {"Real:0", 128, 3},
        {"Flag:0", 0, 3},   {"DCA:2", 256, 19}, {"DCA:2/Fader:1", 256, 19}, {"Void:0", 256, 19},
    };
    for (const Case& c : cases) {
        IExplorerModelData* data = lookup(c.address);
        ASSERT_NE(data, nullptr) << c.address;
        EXPECT_EQ(data->valueType(), c.type) << c.address;
        EXPECT_EQ(data->state(), c.state) << c.address;
        unsigned int error = 0;
        if (c.state == 19) {
            // A node: the framework's empty value with its node error, no write.
            for (const KVariant& v : {data->value(&error), data->minimumValue(&error), data->maximumValue(&error),
                                      data->defaultValue(&error)}) {
                EXPECT_EQ(v.getType(), 5) << c.address;
                EXPECT_EQ(error, 0x80000004u) << c.address;
            }
            // The cast is needed because error codes have the top bit set and are negative as
            // kerr_t, while the literal is unsigned.
            EXPECT_EQ(data->setValue(KVariant(1)), (kerr_t)0x80000004) << c.address;
            (void)data->valueType(&error);
            // valueType() still returns 256 for a node but reports the node error through the
            // pointer as well.
            EXPECT_EQ(error, 0x80000004u) << c.address;
        } else {
            (void)data->value(&error);
            EXPECT_EQ(error, 0u) << c.address;
        }
        EXPECT_EQ(data->release(), 0);
    }
    IExplorerModelData* u32 = lookup("U32:0");
    // The largest value has all 32 bits set and would read as -1 if it passed through a signed
    // type anywhere; writing it and reading it back checks both directions.
    EXPECT_EQ(u32->maximumValue().toUInt32(), 0xFFFFFFFFu);
    EXPECT_GE(u32->setValue(KVariant(0xFFFFFFFFu)), 0);
    EXPECT_EQ(u32->value().toUInt32(), 0xFFFFFFFFu);
    EXPECT_EQ(u32->release(), 0);
}

// The adaptor outlives the core it wraps. It has to notice the destruction, tell its observers and
// answer later calls without touching the core's object.
TEST_F(ExplorerModelDataTest, ADestroyedCoreCutsTheAdaptorOff) {
    IExplorerModelData* data = lookup("DCA:3/Fader:1/Level:0");
    Observer a;
    ASSERT_EQ(data->registerObserver(&a), 0);
    fields.destroyCore("Test");
    // Destruction is told once, as kind 16, without any call of notify().
    EXPECT_EQ(a.kinds, (std::vector<unsigned int>{16}));
    EXPECT_EQ(data->state(), 0xFFFFFFFFu);
    unsigned int error = 0;
    EXPECT_EQ(data->value(&error).getType(), 5);
    // A different code from the 0x80000004 of a node, so a caller can tell a lost core from an
    // address without a value.
    EXPECT_EQ(error, 0x8000000cu);
    EXPECT_EQ(data->valueType(&error), 256u);
    EXPECT_EQ(data->setValue(KVariant(1)), (kerr_t)0x8000000c);
    // Still answered in full although the core is gone, and the observer and the reference must
    // still be given back as usual.
    EXPECT_EQ(data->address(), "/Test/DCA:3/Fader:1/Level:0");
    EXPECT_EQ(data->unregisterObserver(&a), 0);
    EXPECT_EQ(data->release(), 0);
}

TEST_F(ExplorerModelDataTest, TheCollectionWalksCountsAndLooksUp) {
    EXPECT_EQ(test.name(), "Test");
    unsigned int error = 1;
    // The empty address means the root. Its 11 children are the names S8, S16, S32, U8, U16, U32,
    // Text, Real, Flag, DCA and Void.
    EXPECT_EQ(test.sizeOfChildNodes("", &error), 11u);
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(test.sizeOfChildNodes("DCA/Fader", &error), 1u);
    EXPECT_EQ(test.sizeOfChildNodes("Void", &error), 0u);
    // "Void" and "Nope" both give 0 children; only the error tells an existing node without
    // children from an unknown one.
    EXPECT_EQ(test.sizeOfChildNodes("Nope", &error), 0u);
    EXPECT_LT((kerr_t)error, 0);

    std::string name = "stale";
    EXPECT_EQ(test.childNodeName("DCA", 0, &name), 0);
    EXPECT_EQ(name, "Fader");
    // DCA has the single child at index 0, so index 1 fails and also clears the name found before.
    EXPECT_LT(test.childNodeName("DCA", 1, &name), 0);  // one child only
    EXPECT_EQ(name, "");
    EXPECT_EQ(test.childNodeName("DCA", 0, nullptr), KERR_FAIL);

    struct Count {
        const char* address;
        unsigned int level;
        unsigned int count;
        bool failed;
    };
    // Levels count from 1 and the root's name is not one of them: in "/Test/DCA:3/Fader:1/Level:0"
    // level 2 is Fader, with 2 indices. The whole address has to exist, so DCA:4 fails with
    // indices 0 to 3, and so does Fader:2 even when level 1 is asked. Level 0 and an address of
    // another root fail too.
    const Count counts[] = {
        {"DCA:0/Fader:0/Level:0", 1, 4, false}, {"DCA:0/Fader:0/Level:0", 2, 2, false},
        {"DCA:0/Fader:0/Level:0", 3, 1, false}, {"/Test/DCA:3/Fader:1/Level:0", 2, 2, false},
        {"DCA:4/Fader:0/Level:0", 1, 0, true},  {"DCA:0/Fader:2/Level:0", 1, 0, true},
        {"DCA:0/Fader:0/Level:0", 0, 0, true},  {"/N/InputCh:0/Fader:0", 1, 0, true},
    };
    for (const Count& c : counts) {
        error = 0;
        EXPECT_EQ(test.sizeOfAddressNumber(c.address, c.level, &error), c.count) << c.address << " " << c.level;
        EXPECT_EQ(KLIB_FAILED(error), c.failed) << c.address << " " << c.level;
    }

    // A failed lookup leaves the caller's pointer as it was.
    IExplorerModelData* untouched = reinterpret_cast<IExplorerModelData*>(0x1);
    EXPECT_LT(test.getModelData("Nope:0", untouched), 0);
    EXPECT_LT(test.getModelData("DCA:9/Fader:0/Level:0", untouched), 0);
    EXPECT_LT(test.getModelData("/N/InputCh:0/Fader:0", untouched), 0);
    EXPECT_EQ(untouched, reinterpret_cast<IExplorerModelData*>(0x1));

    // Two lookups of one address: two adaptors over the core's one object.
    IExplorerModelData* first = lookup("/Test/DCA:0/Fader:1/Level:0");
    IExplorerModelData* second = lookup("DCA:0/Fader:1/Level:0");
    EXPECT_NE(first, second);
    EXPECT_GE(first->setValue(KVariant(7)), 0);
    // The value is seen through the other adaptor without a notify(), since both read the same
    // object. Each adaptor needs its own release().
    EXPECT_EQ(second->value().toInt32(), 7);
    EXPECT_EQ(first->release(), 0);
    EXPECT_EQ(second->release(), 0);
}

TEST_F(ExplorerModelDataTest, AModelFileBringsTheRootBack) {
    const std::string folder = klibtest::makeScratchFolder("explorer");
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/Test - a.kmp";
    ASSERT_GE(fields.write("Test", "DCA:2/Fader:1/Level:0", KVariant(-5)), 0);
    ASSERT_GE(fields.write("Test", "Text:0", KVariant("Vox, Lead", 32)), 0);
    EXPECT_EQ(test.save(file), 0);
    // Overwrites what was saved, -5 with 9 and the text with "x", so that only a working load can
    // bring the old values back.
    ASSERT_GE(fields.write("Test", "DCA:2/Fader:1/Level:0", KVariant(9)), 0);
    ASSERT_GE(fields.write("Test", "Text:0", KVariant("x", 32)), 0);
    (void)fields.core("Test")->notify();

    IExplorerModelData* level = lookup("DCA:2/Fader:1/Level:0");
    Observer a;
    // Registered after the notify() above, so the overwriting itself is not told and any entry in
    // kinds comes from the load.
    ASSERT_EQ(level->registerObserver(&a), 0);
    EXPECT_EQ(test.load(file), 0);  // notifies what changed
    // One entry, because the observer sits on the level only; the text is restored too but belongs
    // to another address.
    EXPECT_EQ(a.kinds, (std::vector<unsigned int>{1}));
    EXPECT_EQ(level->value().toInt32(), -5);
    EXPECT_STREQ(fields.read("Test", "Text:0").toString(), "Vox, Lead");
    EXPECT_LT(test.load(folder + "/missing.kmp"), 0);
    EXPECT_EQ(level->unregisterObserver(&a), 0);
    EXPECT_EQ(level->release(), 0);
    (void)unlink(file.c_str());
    (void)rmdir(folder.c_str());
}

// Needs no fixture, as the collection is given a null core. Each operation has to report failure
// by itself instead of dereferencing it.
TEST(ExplorerModelDataCollection, WithoutACoreEveryOperationFails) {
    ExplorerModelDataCollection none(nullptr);
    unsigned int error = 0;
    // Filled beforehand so that the last check shows childNodeName() clearing it on failure.
    std::string name = "x";
    IExplorerModelData* data = nullptr;
    const std::string folder = klibtest::makeScratchFolder("explorer");
    ASSERT_FALSE(folder.empty());
    const std::string file = folder + "/x.kmp";
    EXPECT_EQ(none.save(file), KERR_FAIL);
    // Checks the disk as well as the return value: access() finds no file, so save() gave up
    // before creating one.
    EXPECT_NE(access(file.c_str(), F_OK), 0) << "a failed save wrote a file";
    EXPECT_EQ(none.load(file), KERR_FAIL);
    (void)unlink(file.c_str());
    (void)rmdir(folder.c_str());
    EXPECT_EQ(none.getModelData("A:0", data), KERR_FAIL);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(none.name(), "");
    EXPECT_EQ(none.sizeOfChildNodes("", &error), 0u);
    EXPECT_EQ(error, 0x80000000u);
    // Reset, because the call before left the same code and the next check would pass on the old
    // value.
    error = 0;
    EXPECT_EQ(none.sizeOfAddressNumber("A:0", 1, &error), 0u);
    EXPECT_EQ(error, 0x80000000u);
    EXPECT_EQ(none.childNodeName("", 0, &name), KERR_FAIL);
    EXPECT_EQ(name, "");
}

}  // namespace
