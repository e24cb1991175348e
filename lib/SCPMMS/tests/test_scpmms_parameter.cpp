// The SCP parameter model over the store "Test": the address table, writes
// with their change factors, reads through the default adaptor, and the
// dirty check's attribution, relations and output-full resumption.
#include <gtest/gtest.h>

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "SCP/ScpTypes.h"
#include "scpmms_fixture.h"

using SCPMMS::ParameterItem;
using SCPMMS::ScpParameterForMMS;

namespace {

// Bits for the product column of a ParameterItem row. A row belongs to the model when its mask
// holds the bit of the product under test, so kRV8 | kOlder is kept under PRODUCT_RV8 while kOlder
// alone is left out.
constexpr uint32_t kRV8 = 1u << 6;
constexpr uint32_t kOlder = 1u << 1;

// One notification, in the argument order of the callbacks. Equality covers the four fields, so
// comparing vectors of these checks the order of the notifications as well as their content.
struct Dirty {
    uint8_t session;
    uint32_t index, x, y;
    bool operator==(const Dirty& o) const { return session == o.session && index == o.index && x == o.x && y == o.y; }
};

// Lets gtest print a failed comparison readably. The session is cast to int because a uint8_t
// would be streamed as a character, and 239 would not show as a number.
std::ostream& operator<<(std::ostream& os, const Dirty& d) {
    return os << "(" << (int)d.session << "," << d.index << "," << d.x << "," << d.y << ")";
}

// Records what the model reports; the first `fullAfter` notifications are
// accepted, the rest answered "a session lacked space" (5).
struct Recorder : SCP::IScpParameterCallback {
    // The immediate path: called during a write through the model, without waiting for checkDirty.
    // It is kept apart from `dirty` so that a test can tell the two kinds of notification from
    // each other.
    int32_t onParameterChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y) override {
        changed.push_back({session, index, x, y});
        return 0;
    }
    int32_t onFoundDirty(uint8_t s, uint32_t index, uint32_t x, uint32_t y) override {
        // Zero means full. A refused entry goes to `refused` and not to `dirty`, so `dirty` holds
        // just what the host accepted.
        if (fullAfter == 0) {
            refused.push_back({s, index, x, y});
            return 5;
        }
        // A positive count runs down to the refusal; a negative one is left alone and accepts
        // without limit. With fullAfter = 1 the first notification is accepted and leaves 0, and
        // the second is answered 5.
        if (fullAfter > 0) --fullAfter;
        dirty.push_back({s, index, x, y});
        return 0;
    }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
    std::vector<Dirty> changed, dirty, refused;
    int fullAfter = -1;
};

// An SCP text made in place (the string type is not copyable).
struct scp {
    // Deliberately implicit in use: scp("x") is passed straight to a parameter of type const
    // ScpString&. The reference points into this temporary, which lives until the end of the full
    // expression, so do not keep it beyond the call.
    explicit scp(const char* text) { (void)s.assignAscii(text); }
    operator const SCP::ScpString&() const { return s; }
    SCP::ScpString s{256, "test"};
};

// Members are destroyed in reverse order, so the model goes first, before the callback, the
// converters and the store whose addresses it was given. Keep `model` last and `store` first when
// adding members.
class ScpMmsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(store.ok);
        // The product type sits in a process-wide singleton and decides which rows the model
        // takes, so it has to be set before a test calls start().
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    }
    // The adaptor table has to be handed over before the callback is attached. A failed ASSERT
    // leaves just this helper and not the calling test, which then runs on with a model that is
    // not ready.
    void start(const ParameterItem* rows, uint32_t count) {
        ASSERT_EQ(model.start(&store.facades, &store.factors, nullptr, &store.expressions, rows, count, nullptr, 0),
                  0);
        ASSERT_EQ(model.initialize(&callback), 0);
    }
    // "Level" under two addresses, then "Coarse" (the model keeps the rows).
    void startLevelTwiceAndCoarse() {
        // The rows live in a member because a local array would be gone when this helper returns.
        // The addresses get the indices 0, 1 and 2 in row order, which the expected lists of the
        // tests below rely on.
        levelTwiceAndCoarse = {
            {"TEST:Level", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
            {"TEST:LevelAgain", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
            {"TEST:Coarse", "Coarse", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
        };
        start(levelTwiceAndCoarse.data(), (uint32_t)levelTwiceAndCoarse.size());
    }
    uint32_t indexOf(const char* address) {
        // Starts at a value that is no index, so a failed lookup cannot pass for address 0.
        uint32_t index = 0xFFFFFFFF;
        EXPECT_EQ(model.getIndexFromAddress(index, scp(address)), 0) << address;
        return index;
    }
    // Runs one dirty check and returns its count. The count follows changed store entries and not
    // notifications: one write to a parameter that has two addresses counts 1 but notifies twice.
    uint32_t pass(int32_t expected = 0) {
        uint32_t count = 0;
        EXPECT_EQ(model.checkDirty(count), expected);
        return count;
    }

    scpmmstest::TestStore store{RV8_TEST_DATA_DIR "/fixtures"};
    scpmmstest::IndexConverter index8;
    // `low` takes x from 0 to 3 and `high` from 4 to 7. Together they cover the range of index8
    // without overlap, so for a given x at most one of the two rows of a split address can answer.
    scpmmstest::IndexConverter low{0, 4};
    scpmmstest::IndexConverter high{4, 8};
    std::vector<ParameterItem> levelTwiceAndCoarse;
    Recorder callback;
    ScpParameterForMMS model;
};

TEST_F(ScpMmsTest, RowsOfOtherProductsDoNotExist) {
    const ParameterItem rows[] = {
        {"TEST:Older", "Level", 0, 5, 0, kOlder, nullptr, &index8, nullptr},
        {"TEST:Level", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
        {"TEST:Missing", "NoSuchParameter", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
        {"TEST:Coarse", "Coarse", 0, 5, 0, kRV8 | kOlder, nullptr, &index8, nullptr},
    };
    // Rows 0 and 2 drop out, one for its product and one because its parameter does not resolve.
    // The indices close up over the gaps: "TEST:Level" is row 1 but index 0, and "TEST:Coarse" is
    // row 3 but index 1.
    start(rows, 4);
    uint32_t index = 0;
    EXPECT_EQ(model.getIndexFromAddress(index, scp("TEST:Older")), SCP::SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(model.getIndexFromAddress(index, scp("TEST:Missing")), SCP::SCP_E_UNKNOWN_ADDRESS);
    // Addresses are compared with case. An empty or overlong text is a different error from an
    // address that is merely unknown.
    EXPECT_EQ(model.getIndexFromAddress(index, scp("test:level")), SCP::SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(model.getIndexFromAddress(index, scp("")), SCP::SCP_E_INTERNAL);
    EXPECT_EQ(model.getIndexFromAddress(index, scp(std::string(201, 'A').c_str())), SCP::SCP_E_INTERNAL);
    EXPECT_EQ(indexOf("TEST:Level"), 0u);
    EXPECT_EQ(indexOf("TEST:Coarse"), 1u);
    EXPECT_EQ(model.getAddressNum(), 2u);
    EXPECT_EQ(model.getItemType(1), 0u);
    // With two addresses, 2 is the first index past the end. getItemType has no error code to give
    // and answers 2, whereas getAttrib fails below.
    EXPECT_EQ(model.getItemType(2), 2u);
    SCP::ScpAddressAttrib attrib;
    ASSERT_EQ(model.getAttrib(attrib, 1), 0);
    // Matches the limit of 8 that index8 answers from getXNum.
    EXPECT_EQ(attrib.xnum, 8);
    EXPECT_EQ(attrib.max, 100);
    EXPECT_EQ(attrib.scaling, 1);
    EXPECT_EQ(model.getAttrib(attrib, 2), SCP::SCP_E_INTERNAL);
}

TEST_F(ScpMmsTest, ContinuationRowServesWhatTheFirstRejects) {
    // A row without an address continues the one above it, so both rows share index 0. A write
    // tries the rows' converters: x = 2 passes `low` and lands in "Level", x = 6 is rejected there
    // and passes `high`, landing in "Coarse".
    const ParameterItem rows[] = {
        {"TEST:Split", "Level", 0, 5, 0, kRV8, nullptr, &low, nullptr},
        {nullptr, "Coarse", 0, 5, 0, kRV8, nullptr, &high, nullptr},
    };
    start(rows, 2);
    EXPECT_EQ(model.setValue(0, 0, 2, 0, KVariant(20)), 0);
    EXPECT_EQ(model.setValue(0, 0, 6, 0, KVariant(60)), 0);
    EXPECT_EQ(store.read("Level", 2), 20);
    EXPECT_EQ(store.read("Coarse", 6), 60);
    EXPECT_EQ(store.read("Level", 6), 0);
    // Drops the notifications of the two good writes, so that what follows shows the refused
    // writes alone.
    callback.changed.clear();
    // 9 lies outside both ranges, so no row takes it.
    EXPECT_EQ(model.setValue(0, 0, 9, 0, KVariant(1)), SCP::SCP_E_INVALID_ARGUMENT);
    // A write refused before the adaptor wakes nobody; one the store
    // refuses still wakes the host.
    EXPECT_TRUE(callback.changed.empty());
    EXPECT_EQ(model.setValue(0, 0, 2, 0, KVariant("abc", 3)), SCP::SCP_E_INTERNAL);
    EXPECT_EQ(callback.changed, (std::vector<Dirty>{{0, 0, 2, 0}}));
    EXPECT_EQ(store.read("Level", 2), 20);
}

TEST_F(ScpMmsTest, ContinuationOfAnAddressLeftOutIsLeftOutToo) {
    // The first address's head does not resolve, the second's is of another
    // product: their further rows must not join the address before them.
    const ParameterItem rows[] = {
        {"TEST:Level", "Level", 0, 5, 0, kRV8, nullptr, &low, nullptr},
        {"TEST:Missing", "NoSuchParameter", 0, 5, 0, kRV8, nullptr, &low, nullptr},
        {nullptr, "Coarse", 0, 5, 0, kRV8, nullptr, &high, nullptr},
        {"TEST:Older", "Level", 0, 5, 0, kOlder, nullptr, &low, nullptr},
        {nullptr, "Coarse", 0, 5, 0, kRV8, nullptr, &high, nullptr},
        {"TEST:Split", "Level", 0, 5, 0, kRV8, nullptr, &low, nullptr},
        {nullptr, "Coarse", 0, 5, 0, kRV8, nullptr, &high, nullptr},
    };
    start(rows, 7);
    EXPECT_EQ(model.getAddressNum(), 2u);
    // Had one of the orphaned rows joined "TEST:Level", its `high` converter would have accepted x
    // = 6 and the 60 would be in "Coarse". The read below checks that nothing was stored either.
    EXPECT_EQ(model.setValue(0, indexOf("TEST:Level"), 6, 0, KVariant(60)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(store.read("Coarse", 6), 0);
    // The same x works here because the head of "TEST:Split" was kept, and its continuation with
    // it.
    EXPECT_EQ(model.setValue(0, indexOf("TEST:Split"), 6, 0, KVariant(60)), 0);
    EXPECT_EQ(store.read("Coarse", 6), 60);
}

TEST_F(ScpMmsTest, WritesAreStoredWithTheSessionsFactorAndNotifiedToTheOthers) {
    const ParameterItem rows[] = {
        {"TEST:Level", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
        {"TEST:Coarse", "Coarse", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
    };
    start(rows, 2);
    uint8_t factor = 0;
    // Between two steps: rounded, stored with 3 - 32 = 227, answered 1.
    EXPECT_EQ(model.setValue(3, 1, 2, 0, KVariant(44)), 1);
    EXPECT_EQ(store.read("Coarse", 2, &factor), 40);
    EXPECT_EQ(factor, 227);
    // 50 is a step itself, so it is stored unchanged and answered 0.
    EXPECT_EQ(model.setValue(3, 1, 3, 0, KVariant(50)), 0);
    ASSERT_EQ(callback.changed.size(), 2u);
    EXPECT_EQ(callback.changed[0], (Dirty{3, 1, 2, 0}));
    // The dirty check finds the same two entries again and names session 3 as their origin, so the
    // host can leave the writer out when it passes them on.
    EXPECT_EQ(pass(), 2u);
    EXPECT_EQ(callback.dirty, (std::vector<Dirty>{{3, 1, 2, 0}, {3, 1, 3, 0}}));
    // The console's write is everyone's; so is one that only carries an SCP
    // session's factor without having gone through the model.
    callback.dirty.clear();
    // Factor 0 gives 0 + 32 = 32, which is not below 15, so it converts to 239, no session. Factor
    // 227 would convert to session 3, yet 239 is expected for it too: the factor alone does not
    // prove that the write came through the model.
    ASSERT_GE(store.write("Level", 5, 70), 0);
    ASSERT_GE(store.write("Level", 6, 80, 227), 0);
    EXPECT_EQ(pass(), 2u);
    EXPECT_EQ(callback.dirty, (std::vector<Dirty>{{239, 0, 5, 0}, {239, 0, 6, 0}}));
    callback.dirty.clear();
    // The pass before has consumed the changes, so an unchanged store reports nothing.
    EXPECT_EQ(pass(), 0u);
    EXPECT_TRUE(callback.dirty.empty());
}

TEST_F(ScpMmsTest, ReadsAndConversionsThroughTheDefaultAdaptor) {
    const ParameterItem rows[] = {{"TEST:Level", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr}};
    start(rows, 1);
    // The cases run in order on one store entry, so a refused write must leave the value of the
    // case before it: 32 characters leave the 7 and fineness 3 leaves the 10. That 10 is 7 plus
    // three steps of 1. Reordering the table changes the expected values.
    struct Case {
        const char* what;
        int32_t result;
        int stored;
        // Held as a function so that the write happens in the loop, just before its check, and not
        // while the table is being built.
        std::function<int32_t()> write;
    } cases[] = {
        {"ratio 500 of 1001", 0, 50, [&] { return model.setRatio(1, 0, 1, 0, 500, 1001); }},
        {"above the range is limited", 1, 100, [&] { return model.setValue(1, 0, 1, 0, KVariant(150)); }},
        {"text", 0, 42, [&] { return model.setText(1, 0, 1, 0, scp("42")); }},
        {"31 characters reach the expression", 0, 7,
         [&] { return model.setText(1, 0, 1, 0, scp(("7" + std::string(30, ' ')).c_str())); }},
        {"32 characters", SCP::SCP_E_INTERNAL, 7,
         [&] { return model.setText(1, 0, 1, 0, scp(std::string(32, '1').c_str())); }},
        {"steps", 0, 10, [&] { return model.incDec(1, 0, 1, 0, 3, 1, 0); }},
        {"fineness 3", SCP::SCP_E_INTERNAL, 10, [&] { return model.incDec(1, 0, 1, 0, 1, 3, 0); }},
    };
    // Starts away from the first expected value, 50, so that the ratio write has to have an
    // effect.
    ASSERT_EQ(model.setValue(1, 0, 1, 0, KVariant(7)), 0);
    for (const Case& c : cases) {
        EXPECT_EQ(c.write(), c.result) << c.what;
        EXPECT_EQ(store.read("Level", 1), c.stored) << c.what;
    }
    ASSERT_EQ(model.setValue(1, 0, 1, 0, KVariant(25)), 0);
    KVariant value;
    ASSERT_EQ(model.getValue(value, 1, 0, 1, 0), 0);
    EXPECT_EQ(value.toInt32(), 25);
    uint32_t ratio = 0;
    // The second number counts positions, including zero: 101 positions run from 0 to 100, so the
    // value 25 of 0 to 100 is position 25. Likewise 500 of 1001 above is the middle of 0 to 1000
    // and stores 50.
    ASSERT_EQ(model.getRatio(ratio, 101, 1, 0, 1, 0), 0);
    EXPECT_EQ(ratio, 25u);
    SCP::ScpString text(33, "test");
    ASSERT_EQ(model.getText(text, 1, 0, 1, 0), 0);
    EXPECT_EQ(text.size(), 2u);
    // 8 is the first x past the limit of index8; a read checks the range just as a write does.
    EXPECT_EQ(model.getValue(value, 1, 0, 8, 0), SCP::SCP_E_INVALID_ARGUMENT);
}

TEST_F(ScpMmsTest, TwoAddressesOnOneParameterNotifyTwiceFromOneRead) {
    const ParameterItem rows[] = {
        {"TEST:Level", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
        {"TEST:LevelAgain", "Level", 0, 5, 0, kRV8, nullptr, &index8, nullptr},
    };
    start(rows, 2);
    ASSERT_GE(store.write("Level", 4, 30), 0);
    EXPECT_EQ(pass(), 1u);
    // One changed entry, announced once for each of the two addresses in index order.
    EXPECT_EQ(callback.dirty, (std::vector<Dirty>{{239, 0, 4, 0}, {239, 1, 4, 0}}));
}

TEST_F(ScpMmsTest, OutputFullStopsThePassAndTheNextSendsTheRest) {
    startLevelTwiceAndCoarse();
    for (uint32_t ch : {1u, 2u, 3u}) ASSERT_GE(store.write("Level", ch, 10 + (int)ch), 0);
    ASSERT_GE(store.write("Coarse", 0, 10), 0);
    // The pass accepts channel 1 and is refused at channel 2, where it has to stop and remember
    // its place.
    callback.fullAfter = 1;
    pass(ScpParameterForMMS::E_OUTPUT_FULL);
    EXPECT_EQ(callback.dirty, (std::vector<Dirty>{{239, 0, 1, 0}}));
    // Still full: nothing more goes, nothing is lost.
    callback.fullAfter = 0;
    pass(ScpParameterForMMS::E_OUTPUT_FULL);
    callback.fullAfter = -1;
    callback.refused.clear();
    pass(0);
    // `dirty` was not cleared, so this is the sum of the three passes. Channel 1 under index 0
    // appears once, which shows that the resumed walk does not repeat what was accepted. The order
    // is by address first and then by channel.
    const std::vector<Dirty> all = {{239, 0, 1, 0}, {239, 0, 2, 0}, {239, 0, 3, 0}, {239, 1, 1, 0},
                                    {239, 1, 2, 0}, {239, 1, 3, 0}, {239, 2, 0, 0}};
    EXPECT_EQ(callback.dirty, all);
    callback.dirty.clear();
    pass(0);
    EXPECT_TRUE(callback.dirty.empty());
}

TEST_F(ScpMmsTest, AResumedPassGoesBackOverTheEntriesItPassed) {
    startLevelTwiceAndCoarse();
    ASSERT_GE(store.write("Level", 1, 11), 0);
    ASSERT_GE(store.write("Level", 2, 12), 0);
    // The walk stops at channel 2 of index 0, with "Level" changes still owed to indices 0 and 1.
    callback.fullAfter = 1;
    pass(ScpParameterForMMS::E_OUTPUT_FULL);
    // Written while the walk waits past them: the host sees this change
    // announced during its repeats and stops repeating at the first pass that
    // is not held back, so that pass must report it.
    ASSERT_GE(store.write("Level", 5, 15), 0);
    // "Coarse" lies ahead of the stopping point, so the walk meets this change in its normal turn,
    // unlike the one to "Level" above.
    ASSERT_GE(store.write("Coarse", 0, 10), 0);
    callback.fullAfter = -1;
    callback.dirty.clear();
    pass(0);
    // First the interrupted walk is finished: channel 2 for index 0, channels 1 and 2 for index 1,
    // then "Coarse". Channel 5 comes last, under both addresses, because it is found on going back
    // over "Level" within the same call.
    const std::vector<Dirty> rest = {{239, 0, 2, 0}, {239, 1, 1, 0}, {239, 1, 2, 0},
                                     {239, 2, 0, 0}, {239, 0, 5, 0}, {239, 1, 5, 0}};
    EXPECT_EQ(callback.dirty, rest);
    callback.dirty.clear();
    pass(0);
    EXPECT_TRUE(callback.dirty.empty());
}

// Tells which facades a read on the calling thread went through.
thread_local SCPMMS::FacadeCollection* t_ReadThrough = nullptr;
// Notes the collection the adaptor sees on the calling thread, then lets the base class do the
// real read, so that the model's result is unaffected by the probe.
struct CollectionProbe : SCPMMS::ParameterAdaptor {
    int32_t getValue(KVariant& value, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address,
                     const Expression::IExpression* expression, const Expression::PrmAttribute& attribute) override {
        t_ReadThrough = collection();
        return ParameterAdaptor::getValue(value, facade, address, expression, attribute);
    }
};

// The SCP and the OSC server threads start models over one item table, so
// the rows' adaptors are shared: each thread's reads use its own facades.
TEST(ScpMmsSharedRows, EachThreadsModelReadsThroughItsOwnFacades) {
    // This test does not use the fixture, so it has to set the product itself before the models
    // start.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    scpmmstest::TestStore first{RV8_TEST_DATA_DIR "/fixtures"}, second{RV8_TEST_DATA_DIR "/fixtures"};
    ASSERT_TRUE(first.ok && second.ok);
    scpmmstest::IndexConverter index8;
    CollectionProbe shared;
    const ParameterItem rows[] = {{"TEST:Level", "Level", 0, 5, 0, kRV8, &shared, &index8, nullptr}};
    // A model on a thread of its own: started after `before`, then `after`
    // is told, then it reads once `readAfter` has come.
    auto serve = [&rows](scpmmstest::TestStore& store, std::shared_future<void> before, std::promise<void>& after,
                         std::shared_future<void> readAfter, SCPMMS::FacadeCollection*& seen) {
        // The model is created, started and read on this one thread, since the collection is
        // looked up by the thread that calls.
        ScpParameterForMMS model;
        before.wait();
        // EXPECT and not ASSERT: leaving the lambda here would skip set_value, and the other
        // thread would wait forever.
        EXPECT_EQ(model.start(&store.facades, &store.factors, nullptr, &store.expressions, rows, 1, nullptr, 0), 0);
        after.set_value();
        readAfter.wait();
        KVariant value;
        EXPECT_EQ(model.getValue(value, 1, 0, 1, 0), 0);
        // The thread_local ends with the thread, so its value is copied out for the main thread to
        // compare after the join.
        seen = t_ReadThrough;
    };
    std::promise<void> go, firstStarted, secondStarted;
    const std::shared_future<void> now = go.get_future().share();
    const std::shared_future<void> afterFirst = firstStarted.get_future().share();
    // Shared because both threads wait for it before they read.
    const std::shared_future<void> afterSecond = secondStarted.get_future().share();
    SCPMMS::FacadeCollection* firstSaw = nullptr;
    SCPMMS::FacadeCollection* secondSaw = nullptr;
    // The order is forced: `go` releases a, a's start releases b, and b's start releases both
    // reads. Both models are therefore started before either reads. If the shared adaptor held a
    // single collection, b's start would have replaced a's, and firstSaw would point to
    // second.facades.
    std::thread a(serve, std::ref(first), now, std::ref(firstStarted), afterSecond, std::ref(firstSaw));
    std::thread b(serve, std::ref(second), afterFirst, std::ref(secondStarted), afterSecond, std::ref(secondSaw));
    go.set_value();
    a.join();
    b.join();
    EXPECT_EQ(firstSaw, &first.facades) << "the thread started first reads through the other's facades";
    EXPECT_EQ(secondSaw, &second.facades);
}

TEST_F(ScpMmsTest, SnapshotNamesAreCheckedBeforeTheAdaptor) {
    // Records what gets through the model's checks. Recall by name stores the name and recall by
    // number stores the factor, so the two lists also show which overload was reached.
    struct Snapshots : SCPMMS::ISnapshotAdaptor {
        int32_t initialize() override { return 0; }
        // More than 255, so the check at the end would notice a count cut down to one byte.
        uint32_t getSnapshotNum(const SCP::ScpString&) override { return 300; }
        int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t) override { return 0; }
        int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib&, uint32_t&, const SCP::ScpString&, const char*) override {
            return 0;
        }
        int32_t getCurrentSnapshot(uint32_t&, bool&, const SCP::ScpString&) override { return 0; }
        int32_t getCurrentSnapshot(std::string& name, bool& edited, const SCP::ScpString&) override {
            name = "ABCDEFGHIJKL";
            edited = true;
            return 0;
        }
        int32_t recallSnapshot(uint8_t factor, const SCP::ScpString&, uint32_t) override {
            factors.push_back(factor);
            return 0;
        }
        int32_t recallSnapshot(uint8_t, const SCP::ScpString&, const char* name) override {
            names.push_back(name);
            return 0;
        }
        int32_t updateSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return 0; }
        int32_t updateSnapshot(uint8_t, const SCP::ScpString&, const char*) override { return 0; }
        std::vector<std::string> names;
        std::vector<uint8_t> factors;
    } snapshots;
    // No rows and no expressions are given: the snapshot calls work without an address table.
    ASSERT_EQ(model.start(&store.facades, &store.factors, &snapshots, nullptr, nullptr, 0, nullptr, 0), 0);
    EXPECT_EQ(model.recallSnapshot(2, scp("scene"), scp("")), SCP::SCP_E_INVALID_ARGUMENT);
    // Eleven characters are one too many; the ten below are the longest name accepted.
    EXPECT_EQ(model.recallSnapshot(2, scp("scene"), scp("ABCDEFGHIJK")), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(model.recallSnapshot(2, scp("scene"), scp("ABCDEFGHIJ")), 0);
    EXPECT_EQ(model.recallSnapshot(2, scp("scene"), 5u), 0);
    // A single entry shows that the empty and the overlong name did not reach the adaptor.
    EXPECT_EQ(snapshots.names, std::vector<std::string>{"ABCDEFGHIJ"});
    // Session 2 is converted before the adaptor sees it: 2 - 32 wraps to 226.
    EXPECT_EQ(snapshots.factors, std::vector<uint8_t>{226});
    // Ten bytes hold nine characters and the terminator, so the adaptor's twelve-character name
    // comes back cut to "ABCDEFGHI".
    char name[10];
    bool edited = false;
    EXPECT_EQ(model.getCurrentSnapshot(name, edited, scp("scene")), 0);
    EXPECT_STREQ(name, "ABCDEFGHI");
    EXPECT_TRUE(edited);
    EXPECT_EQ(model.getSnapshotNum(scp("scene")), 300u);
}

}  // namespace
