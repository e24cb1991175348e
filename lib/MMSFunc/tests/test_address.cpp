// The parameter address: binding by path and by fast address, the index
// vector, attribute queries, value reads and writes over every index of
// chosen levels, the user-level check before writes, and the locks that make
// an array write one step.
#include <string.h>

#include <atomic>
#include <thread>

#include "MMSFunc/MMSPathCache.h"
#include "console_fixture.h"

using MMSFUNC::MMSAddress;
using mmsfunctest::Console;
using mmsfunctest::ints;
using mmsfunctest::kMixing;
using mmsfunctest::kStatus;
using mmsfunctest::ANY;

namespace {

// Exercises the parameter address on the fields of a test console, from binding a path over
// choosing indices to reading and writing values. Tests usually take an address from port(), which
// starts at index 0 on each level, and move it with setCh() or setAnyCh(). fillVirtual() gives the
// six Virtual elements distinct values and allVirtual() reads them all back, so a test sees both
// what a write changed and what it left alone. The console is new for each test, but the filter,
// warning and default source are process-wide and have to be taken out again.
class AddressTest : public ::testing::Test {
protected:
    // Runs also when an ASSERT has left the test body early. The hooks are locals of that body and
    // gone by now, so a pointer left installed would dangle into the next test.
    ~AddressTest() override {
        (void)MMSFUNC::setUserLevelFilter(nullptr);
        (void)MMSFUNC::setUserLevelWarning(nullptr);
        (void)MMSFUNC::setDefaultValueSource(nullptr);
    }

    // "Slot/InputPort/<name>" in root "Status" of field 7.
    MMSAddress port(const char* name) {
        const std::string path = std::string("Slot/InputPort/") + name;
        MMSAddress address;
        EXPECT_EQ(address.setAddress(&m_Console.collection, kStatus, "Status", path.c_str()), 0);
        return address;
    }
    // Writes 10 * slot + port into every Virtual element.
    void fillVirtual() {
        MMSAddress address = port("Virtual");
        for (unsigned int s = 0; s < 2; ++s) {
            // Slot[2] times InputPort[3] gives six elements. The value names its place: slot 1,
            // port 2 holds 12.
            for (unsigned int p = 0; p < 3; ++p) {
                ASSERT_EQ(address.setChVector(s, p, 0, 0, 0), 0);
                ASSERT_EQ(address.setValue(KVariant((int)(10 * s + p)), 0, 1, 0, 0, 0), 0);
            }
        }
    }
    std::vector<int> allVirtual() {
        // With every index on both levels the last one runs fastest, so the fourth value of the
        // result belongs to slot 1, port 0.
        MMSAddress address = port("Virtual");
        address.setAnyCh(0);
        address.setAnyCh(1);
        std::vector<KVariant> values;
        EXPECT_EQ(address.getValues(MMSAddress::OPE_VALUE, values), 0);
        return ints(values);
    }

    mmsfunctest::LogCapture m_Log;
    Console m_Console;
};

// ------------------------------------------------------------------ binding

TEST_F(AddressTest, PathBindsLevelsAndArraySizes) {
    MMSAddress address(&m_Console.collection, kStatus, "Status", "Slot/InputPort/Virtual");
    // The constructor returns no result, so the level count shows whether the path was resolved;
    // it would be 0 otherwise.
    ASSERT_EQ(address.levelNum(), 3u);
    for (unsigned int level = 0; level < 3; ++level) EXPECT_EQ(address.getCh(level), 0u);
    EXPECT_EQ(address.getChMax(0), 1u);  // Slot[2]
    EXPECT_EQ(address.getChMax(1), 2u);  // InputPort[3]
    EXPECT_EQ(address.getChMax(2), 0u);  // no array
    EXPECT_EQ(address.getChMax(3), 0u);  // beyond the levels
    EXPECT_EQ(address.getChMin(1), 0u);
    // Error (0), then Slot (1); below it Power (0), InputPort (1); Virtual first there.
    EXPECT_EQ(address.fastAddress()[0], 1u);
    EXPECT_EQ(address.fastAddress()[1], 1u);
    EXPECT_EQ(address.fastAddress()[2], 0u);
    EXPECT_EQ(address.fastAddress()[3], 0u);

    const unsigned int size = address.getAddressBuffSize();
    ASSERT_GT(size, 0u);
    std::vector<char> text(size);
    ASSERT_EQ(address.getAddress(text.data(), size), 0);
    EXPECT_STREQ(text.data(), "Slot/InputPort/Virtual");
    EXPECT_EQ(address.getAddress(nullptr, size), (kerr_t)0x80000000);
    EXPECT_EQ(address.getAddress(text.data(), 0), (kerr_t)0x80000000);

    // A path that cannot be resolved leaves no levels but keeps the field, unlike a null path,
    // which leaves the whole address as it was.
    struct Case {
        const char* path;
        kerr_t result;
        unsigned int levels;
    } cases[] = {
        {"/Status/Slot/InputPort/Gain", 0, 3},  // the top collection may lead
        {"Slot//InputPort", 0, 2},              // separators count as one
        {"Slot", 0, 1},
        {"/Mixing/Slot", (kerr_t)0x80000000, 0},
        {"Slot/Outlet", (kerr_t)0x80000000, 0},
        {"Slot/InputPort/A/B/C/D", (kerr_t)0x80000000, 0},        // six names
        {"Slot/InputPort/Virtual/A/B/C", 0, 3},                   // the store's walk ends at a parameter
    };
    for (const Case& c : cases) {
        // Each case starts from a fresh copy, so the levels lost in a refused case do not carry
        // over into the next.
        MMSAddress other(address);
        EXPECT_EQ(other.setAddress(c.path), c.result) << c.path;
        EXPECT_EQ(other.levelNum(), c.levels) << c.path;
        EXPECT_EQ(other.field(), m_Console.field("Status")) << c.path;  // still bound
    }
}

// Hands out whichever field the test puts in, at every index.
class SwappableFields : public MMSFUNC::FieldCollection {
public:
    // Ignoring the index lets the test exchange the field object while collection, index and names
    // stay the same. Only the object itself can then tell the cache that its entry is stale.
    MMS::IField* field(unsigned int) override { return current; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return nullptr; }
    unsigned int fieldNum() const override { return 1; }
    kerr_t releaseAll() override { return 0; }
    MMS::IField* current = nullptr;
};

// A cached path binds as the path does, and a field that is another object
// (the store restarted) is resolved afresh, never reached through the cache.
TEST_F(AddressTest, PathCacheBindsLikeThePathAndFollowsARebuiltField) {
    MMSFUNC::MMSPathCache cache;
    const MMSAddress direct = port("Virtual");
    SwappableFields fields;
    fields.current = m_Console.field("Status");
    // The first round has to resolve the path and the second can use what was kept; both must give
    // the same address. The result is asserted before match(), because an unresolved address
    // matches everything.
    for (int round = 0; round < 2; ++round) {
        MMSAddress cached;
        ASSERT_EQ(cache.bind(cached, &fields, kStatus, "Status", "Slot/InputPort/Virtual"), 0) << round;
        EXPECT_TRUE(cached.match(direct)) << round;
        EXPECT_EQ(cached.field(), m_Console.field("Status"));
    }
    MMSAddress bad;
    EXPECT_LT(cache.bind(bad, &fields, kStatus, "Status", "Slot/InputPort/Nothing"), 0);
    EXPECT_FALSE(bad.isResolved());
    EXPECT_LT(cache.bind(bad, &fields, kStatus, "Status", "Slot/InputPort/Nothing"), 0) << "not kept";
    // Another field object in its place: the kept indices are not used (this
    // one has no such path), then the first resolves and binds again.
    fields.current = m_Console.field("Setup");
    MMSAddress other;
    EXPECT_LT(cache.bind(other, &fields, kStatus, "Status", "Slot/InputPort/Virtual"), 0);
    EXPECT_FALSE(other.isResolved());
    fields.current = m_Console.field("Status");
    MMSAddress again;
    // The cache has seen another field object in between, and the path has to bind again once the
    // first is back.
    ASSERT_EQ(cache.bind(again, &fields, kStatus, "Status", "Slot/InputPort/Virtual"), 0);
    EXPECT_TRUE(again.match(direct));
    fields.current = nullptr;
    EXPECT_LT(cache.bind(again, &fields, kStatus, "Status", "Slot/InputPort/Virtual"), 0) << "no field";
}

TEST_F(AddressTest, FailedBindingsLeaveTheAddressAsItWas) {
    // Words for Slot/InputPort. The array has five words, so the call below that claims six levels
    // must be refused by its count, before a sixth word is read.
    const unsigned int fast[5] = {1, 1, 0, 0, 0};
    MMSAddress address = port("Gain");
    const MMSAddress before(address);
    // Compares with a copy taken before the first refused call. Word 2 on the last level is Gain,
    // the third child of InputPort, so a binding replaced only in part would show.
    auto unchanged = [&](const char* what) {
        EXPECT_EQ(address.field(), before.field()) << what;
        EXPECT_EQ(address.root(), before.root()) << what;
        EXPECT_EQ(address.levelNum(), 3u) << what;
        EXPECT_EQ(address.fastAddress()[2], 2u) << what;
    };
    EXPECT_EQ(address.setAddress(nullptr, kStatus, "Status", "Slot"), (kerr_t)0x80000000);
    unchanged("null collection");
    EXPECT_EQ(address.setAddress(&m_Console.collection, 1, "Processing", "Slot"), (kerr_t)0x80000000);
    unchanged("field not registered");
    EXPECT_EQ(address.setAddress(&m_Console.collection, kStatus, "Status", nullptr), (kerr_t)0x80000000);
    unchanged("null path");
    // The cast picks the form under test, since a plain nullptr converts to any pointer type.
    EXPECT_EQ(address.setAddress((MMS::IField*)nullptr, "Status", "Slot"), (kerr_t)0x80000000);
    unchanged("null field");
    EXPECT_EQ(address.setAddress((const char*)nullptr), (kerr_t)0x80000000);
    unchanged("null path only");
    EXPECT_EQ(address.setAddress(&m_Console.collection, kStatus, "Status", fast, 6), (kerr_t)0x80000000);
    unchanged("six levels");
    EXPECT_EQ(address.setAddress(&m_Console.collection, kStatus, "Status", (const unsigned int*)nullptr, 1),
              (kerr_t)0x80000000);
    unchanged("null words");
    EXPECT_EQ(address.setAddress(&m_Console.collection, 18, "Status", fast, 2), (kerr_t)0x80000000);
    unchanged("index out of range");

    // A default address has no field, so the short forms, which take a path or words alone, have
    // nothing to resolve them against.
    MMSAddress unbound;
    EXPECT_EQ(unbound.setAddress("Slot"), (kerr_t)0x80000000);
    EXPECT_EQ(unbound.setAddress(fast, 2), (kerr_t)0x80000000);
    EXPECT_EQ(unbound.getAddressBuffSize(), 0u);
    char text[8];
    EXPECT_EQ(unbound.getAddress(text, sizeof text), (kerr_t)0x80000000);

    // The fast forms take the words as they are; words beyond the count are 0.
    ASSERT_EQ(address.setAddress(fast, 2), 0);
    EXPECT_EQ(address.levelNum(), 2u);
    // This word was 2 while the address stood on Gain, so a remainder of the longer binding would
    // be seen here.
    EXPECT_EQ(address.fastAddress()[2], 0u);
    EXPECT_EQ(address.getChMax(1), 2u);
    address.clear();
    EXPECT_EQ(address.field(), nullptr);
    EXPECT_EQ(address.levelNum(), 0u);
}

TEST_F(AddressTest, UnresolvedAddressRefusesEveryQuery) {
    // Six names are too many, which gives the state wanted here: the field is bound but there are
    // no levels. The queries have to look at the levels and not only at the field pointer.
    MMSAddress address(&m_Console.collection, kStatus, "Status", "Slot/InputPort/A/B/C/D");
    ASSERT_EQ(address.field(), m_Console.field("Status"));
    ASSERT_EQ(address.levelNum(), 0u);
    KVariant value;
    // Starts at a value no query gives on failure, so the 0 from getType() and the 1 from
    // getScale() below are known to have been written.
    unsigned int word = 7;
    std::vector<KVariant> values(2);
    EXPECT_EQ(address.getValue(value), (kerr_t)0x80000000);
    EXPECT_EQ(address.getValues(MMSAddress::OPE_VALUE, values), (kerr_t)0x80000000);
    EXPECT_EQ(address.setValue(KVariant(1), 0, 1, 0, 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(address.setValues(values, 0, 1, 0, 0, 0), (kerr_t)0x80000000);
    EXPECT_EQ(address.getType(word), (kerr_t)0x80000000);
    EXPECT_EQ(word, 0u);
    EXPECT_EQ(address.getScale(word), (kerr_t)0x80000000);
    EXPECT_EQ(word, 1u);
    EXPECT_EQ(address.getKind(word), (kerr_t)0x80000000);
    EXPECT_EQ(address.getDefault(value), (kerr_t)0x80000000);
    EXPECT_EQ(address.getMinimum(value), (kerr_t)0x80000000);
    EXPECT_EQ(address.getChildNodeNum(), 0u);
    EXPECT_FALSE(address.isChanged(0, Console::kSubscriber));
    kerr_t status = 0;
    // This form returns the value itself, so failure shows as an invalid variant and the reason
    // arrives through the pointer.
    EXPECT_FALSE(address.getValue(&status).isValid());
    EXPECT_EQ(status, (kerr_t)0x80000000);
}

// ------------------------------------------------------------- index vector

TEST_F(AddressTest, IndexVectorAcceptsOnlyIndicesInRange) {
    MMSAddress address = port("Virtual");
    EXPECT_EQ(address.setCh(1, 2), 0);
    EXPECT_EQ(address.setCh(1, 3), (kerr_t)0x80000000);
    // The refused 3 has left the 2 from before in place.
    EXPECT_EQ(address.getCh(1), 2u);
    EXPECT_EQ(address.setCh(2, 1), (kerr_t)0x80000000);  // no array
    EXPECT_EQ(address.setCh(3, 0), (kerr_t)0x80000000);  // beyond the levels
    EXPECT_EQ(address.setCh(3, ANY), (kerr_t)0x80000000);
    EXPECT_EQ(address.getCh(3), 0u);
    EXPECT_EQ(address.setCh(0, ANY), 0);
    EXPECT_TRUE(address.isAnyCh());
    EXPECT_TRUE(address.isAnyCh(0));
    EXPECT_FALSE(address.isAnyCh(1));
    EXPECT_FALSE(address.isAnyCh(4));

    // A refused index keeps the old one; the others are taken.
    EXPECT_EQ(address.setChVector(1, 5, 0, 9, 9), (kerr_t)0x80000000);
    // The call reports failure although level 0 has moved from every index to 1. A caller that
    // must keep the old indices has to save them first.
    EXPECT_EQ(address.getCh(0), 1u);
    EXPECT_EQ(address.getCh(1), 2u);
    // Fewer indices than levels: the rest become 0.
    const unsigned int one[1] = {ANY};
    // One index is given for three levels: level 0 takes ANY, and the 2 on level 1 is replaced by
    // 0 rather than kept.
    EXPECT_EQ(address.setChVector(one, 1), 0);
    EXPECT_EQ(address.getCh(0), ANY);
    EXPECT_EQ(address.getCh(1), 0u);
    // A null vector succeeds whatever its count and sets the indices to 0, which also removes the
    // ANY set above.
    EXPECT_EQ(address.setChVector(nullptr, 3), 0);
    EXPECT_FALSE(address.isAnyCh());
    address.setAnyChAll();
    // The third level is no array and still holds ANY after setAnyChAll(), so ANY on a level does
    // not prove that there is more than one element.
    for (unsigned int level = 0; level < 3; ++level) EXPECT_EQ(address.getCh(level), ANY);
    // ANY counts as valid even on a level the address does not have, although setCh(3, ANY) was
    // refused above. A true result is therefore no promise that setCh() takes the index.
    EXPECT_TRUE(address.isValidCh(7, ANY));
    EXPECT_FALSE(address.isValidCh(7, 0));
}

TEST_F(AddressTest, MatchComparesPathAndIndicesOnlyOnItsOwnLevels) {
    MMSAddress virtualAt = port("Virtual");
    virtualAt.setChVector(1, 2, 0, 0, 0);
    MMSAddress gain = port("Gain");
    MMSAddress slots(&m_Console.collection, kStatus, "Status", "Slot");
    MMSAddress anySlot(slots);
    anySlot.setAnyCh(0);
    MMSAddress slotOne(slots);
    slotOne.setCh(0, 1);
    MMSAddress otherField(&m_Console.collection, kMixing, "Mixing", "InputChannel");  // fast word 1 as well
    const MMSAddress none;

    // The comparison goes over the levels of self alone. slotOne covers the parameter below it,
    // but the reverse fails because slotOne has fewer levels. A plain address stands on index 0,
    // so slots does not match an element in slot 1 while anySlot does. The field is not compared:
    // slots matches an address in Mixing that has the same first word and index.
    struct Case {
        const MMSAddress* self;
        const MMSAddress* other;
        bool match;
    } cases[] = {
        {&none, &virtualAt, true},      {&none, &none, true},         {&slotOne, &virtualAt, true},
        {&slots, &virtualAt, false},    {&anySlot, &virtualAt, true}, {&anySlot, &gain, true},
        {&virtualAt, &slotOne, false},  {&virtualAt, &gain, false},   {&virtualAt, &virtualAt, true},
        {&slots, &otherField, true},
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].self->match(*cases[i].other), cases[i].match) << i;
}

TEST_F(AddressTest, MatchesFastTakesAChangedAddressInsideItsOwnLevels) {
    const MMSAddress slots(&m_Console.collection, kStatus, "Status", "Slot");
    const MMSAddress virtualAt = port("Virtual");
    const MMSAddress none;
    // Points into virtualAt, which has to stay alive and bound as long as the words are used.
    const unsigned int* at = virtualAt.fastAddress();
    const unsigned int n = virtualAt.levelNum();
    ASSERT_GT(n, slots.levelNum());
    // Only words and a level count are passed, so indices play no part here. An unresolved address
    // matches nothing, the opposite of match(), where it matches everything.
    struct Case {
        const MMSAddress* self;
        unsigned int levels;
        bool match;
    } cases[] = {
        {&slots, n, true},              // a parameter below the watched collection
        {&virtualAt, n, true},          // the watched parameter itself
        {&virtualAt, n - 1, false},     // fewer levels than watched
        {&none, n, false},              // an unresolved address watches nothing
    };
    for (size_t i = 0; i < sizeof cases / sizeof cases[0]; ++i)
        EXPECT_EQ(cases[i].self->matchesFast(at, cases[i].levels), cases[i].match) << i;
    unsigned int other[MMSAddress::MAX_LEVELS] = {};
    for (unsigned int i = 0; i < n; ++i) other[i] = at[i];
    // Turns the last word from 0 into 1, which leads to the next parameter of the same collection.
    other[n - 1] += 1;
    EXPECT_FALSE(virtualAt.matchesFast(other, n)) << "another word on its last level";
    EXPECT_FALSE(virtualAt.matchesFast(nullptr, n));
}

// ------------------------------------------------------------------ queries

TEST_F(AddressTest, AttributesComeFromTheField) {
    MMSAddress gain = port("Gain");
    unsigned int word = 0;
    EXPECT_EQ(gain.getType(word), 0);
    EXPECT_EQ(word, 0x002u);
    EXPECT_EQ(gain.getScale(word), 0);
    EXPECT_EQ(word, 10u);
    // The kind itself is the success.
    EXPECT_EQ(gain.getKind(word), 5);
    EXPECT_EQ(word, 5u);
    KVariant value;
    EXPECT_EQ(gain.getStep(value), 0);
    EXPECT_EQ(value.toInt32(), 10);
    EXPECT_EQ(gain.getNominal(value), 0);
    EXPECT_EQ(value.toInt32(), 0);
    EXPECT_EQ(gain.getMinimum(value), 0);
    EXPECT_EQ(value.toInt32(), -600);
    EXPECT_EQ(gain.getMaximum(value), 0);
    EXPECT_EQ(value.toInt32(), 600);
    EXPECT_EQ(gain.getDefault(value), 0);
    EXPECT_EQ(value.toInt32(), -10);
    EXPECT_STREQ(port("Label").getDefault().toString(), "port");

    // Starts at 1 so that the 0 checked below must have been written by the query.
    kerr_t status = 1;
    EXPECT_EQ(gain.getScale(&status), 10u);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(gain.getMaximum(&status).toInt32(), 600);
    // A collection has no parameter attributes.
    MMSAddress collection(&m_Console.collection, kStatus, "Status", "Slot/InputPort");
    // The forms that return the attribute itself fall back to a neutral value, 0 for the type and
    // 1 for the scale. Only the status tells this apart from a real attribute.
    EXPECT_EQ(collection.getType(&status), 0u);
    EXPECT_EQ(status, (kerr_t)0x80000000);
    EXPECT_EQ(collection.getScale(&status), 1u);
    EXPECT_FALSE(collection.getMinimum(&status).isValid());
    EXPECT_EQ(collection.getKind(word), (kerr_t)0x80000000);
    EXPECT_EQ(collection.getChildNodeNum(), 3u);
}

class SpecialDefault : public MMSFUNC::IDefaultValueSource {
public:
    kerr_t getDefaultValue(KVariant& value, const MMSAddress& address) override {
        // The value depends on the port index, so a test can see which element the source was
        // asked about.
        value = KVariant((int)(100 + address.getCh(1)));
        return 0;
    }
};

TEST_F(AddressTest, DefaultsGoThroughTheDefaultSource) {
    SpecialDefault special;
    // The setter returns the source it replaces; null shows that no earlier test has left one
    // installed.
    ASSERT_EQ(MMSFUNC::setDefaultValueSource(&special), nullptr);
    MMSAddress address = port("Virtual");
    address.setCh(1, 2);
    EXPECT_EQ(address.getDefault().toInt32(), 102);
    // Every index is expanded before the source is asked: it sees ports 0, 1 and 2 in turn and
    // never ANY itself, hence 100, 101 and 102.
    address.setAnyCh(1);
    std::vector<KVariant> values;
    EXPECT_EQ(address.getValues(MMSAddress::OPE_DEFAULT, values), 0);
    EXPECT_EQ(ints(values), (std::vector<int>{100, 101, 102}));
    (void)MMSFUNC::setDefaultValueSource(nullptr);
    EXPECT_EQ(address.getValues(MMSAddress::OPE_DEFAULT, values), 0);
    // With the source gone the field's own default counts again, which is 7 for each port.
    EXPECT_EQ(ints(values), (std::vector<int>{7, 7, 7}));
}

TEST_F(AddressTest, ChildAddressesAndChangeQueries) {
    MMSAddress ports(&m_Console.collection, kStatus, "Status", "Slot/InputPort");
    // A child address takes over these two indices and starts at 0 on its own level.
    ports.setChVector(1, 2, 0, 0, 0);
    ports.ignoreUserLevelRestriction();
    const MMSAddress label = ports.getChildAddress(1);
    ASSERT_EQ(label.levelNum(), 3u);
    EXPECT_EQ(label.getCh(0), 1u);
    EXPECT_EQ(label.getCh(2), 0u);
    EXPECT_EQ(label.getDefault().getType(), 2);  // string
    EXPECT_TRUE(label.isUserLevelPermitted(0));  // the ignore flag travels along
    // InputPort has three children, 0 to 2. An index past them gives an address without a field,
    // and that is how a caller notices the failure.
    EXPECT_EQ(ports.getChildAddress(3).field(), nullptr);
    EXPECT_EQ(label.getChildAddress(0).field(), nullptr);  // a parameter has no children
    const unsigned int deep[5] = {1, 1, 0, 0, 0};
    // An address with five levels has none left for a child.
    EXPECT_EQ(MMSAddress(m_Console.field("Status"), "Status", deep, 5).getChildAddress(0).field(), nullptr);

    // Change marks per subscriber: a write by the writer marks the observer's.
    MMSAddress gain = port("Gain");
    gain.setChVector(1, 1, 0, 0, 0);
    EXPECT_FALSE(gain.isChanged(0, Console::kSubscriber));
    ASSERT_EQ(gain.setValue(KVariant(300), 0, 0, 0, 0, Console::kWriter), 0);
    EXPECT_FALSE(gain.isChanged(0, Console::kWriter));
    EXPECT_TRUE(gain.isChanged(0, Console::kSubscriber));
    // The first argument 1 clears the mark as it is read, so the same query directly after it
    // finds nothing.
    EXPECT_TRUE(gain.isChanged(1, Console::kSubscriber));  // clears
    EXPECT_FALSE(gain.isChanged(0, Console::kSubscriber));
    // Subscriber 0 is the calling task's own id.
    const unsigned short self = MMSFUNC::getLocalSubscribeId();
    // The id must not be 0, because 0 is the value that stands for the calling task.
    ASSERT_NE(self, 0);
    ASSERT_EQ(m_Console.field("Status")->subscribe(0, self, 1, false), 0);
    ASSERT_EQ(gain.setValue(KVariant(310), 0, 0, 0, 0, Console::kWriter), 0);
    EXPECT_TRUE(gain.isChanged(1, 0));
    // Reading with 0 has cleared the mark of self, which shows that both name the same subscriber.
    EXPECT_FALSE(gain.isChanged(0, self));
    // Every index is no element: a programming error, reported and refused.
    gain.setAnyCh(0);
    // Taken just before the query, so that only the report made by this one call is counted.
    const unsigned int breaks = m_Log.breaks();
    EXPECT_FALSE(gain.isChanged(0, Console::kSubscriber));
    EXPECT_EQ(m_Log.breaks(), breaks + 1);
}

// -------------------------------------------------------------------- values

TEST_F(AddressTest, EveryIndexLevelsReadInRowMajorOrder) {
    fillVirtual();
    EXPECT_EQ(allVirtual(), (std::vector<int>{0, 1, 2, 10, 11, 12}));

    MMSAddress address = port("Virtual");
    address.setCh(0, 1);
    address.setAnyCh(1);
    KVariant value;
    EXPECT_EQ(address.getValue(value), (kerr_t)0x80000000);  // never expands
    // Longer than the result on purpose: the read has to replace the vector and not just overwrite
    // its first three elements.
    std::vector<KVariant> values(5);
    ASSERT_EQ(address.getValues(MMSAddress::OPE_VALUE, values), 0);
    EXPECT_EQ(ints(values), (std::vector<int>{10, 11, 12}));
    ASSERT_EQ(address.getValues(MMSAddress::OPE_MAXIMUM, values), 0);
    EXPECT_EQ(ints(values), (std::vector<int>{99, 99, 99}));
    ASSERT_EQ(address.getValues(MMSAddress::OPE_MINIMUM, values), 0);
    EXPECT_EQ(ints(values), (std::vector<int>{0, 0, 0}));
    // The cast makes an operation that getValues() does not know. The vector still holds the three
    // minimums of the read before.
    EXPECT_EQ(address.getValues((MMSAddress::GetOpeType)4, values), (kerr_t)0x80000000);
    EXPECT_EQ(values.size(), 3u);  // a refused read changes nothing

    // A collection has no values: every leaf fails and the result is empty.
    MMSAddress ports(&m_Console.collection, kStatus, "Status", "Slot/InputPort");
    ports.setAnyChAll();
    // Success with an empty vector is possible, so a caller has to look at the size before using
    // the first value.
    EXPECT_EQ(ports.getValues(MMSAddress::OPE_VALUE, values), 0);
    EXPECT_TRUE(values.empty());
}

TEST_F(AddressTest, ArrayWritesConsumeValuesInOrder) {
    fillVirtual();
    MMSAddress address = port("Virtual");
    address.setAnyCh(0);
    address.setAnyCh(1);

    // Four values over six combinations: the first four are written.
    std::vector<KVariant> four = {KVariant(50), KVariant(51), KVariant(52), KVariant(53)};
    EXPECT_EQ(address.setValues(four, 0, 1, 0, 0, 0), 0);
    // The values went to ports 0, 1 and 2 of slot 0 and then to port 0 of slot 1, which is why 53
    // stands fourth. The last two elements keep 11 and 12.
    EXPECT_EQ(allVirtual(), (std::vector<int>{50, 51, 52, 53, 11, 12}));

    // Surplus values are ignored.
    std::vector<KVariant> eight;
    for (int i = 0; i < 8; ++i) eight.push_back(KVariant(60 + i));
    EXPECT_EQ(address.setValues(eight, 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(allVirtual(), (std::vector<int>{60, 61, 62, 63, 64, 65}));

    // One value with every index writes only the first combination.
    EXPECT_EQ(address.setValue(KVariant(9), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(allVirtual(), (std::vector<int>{9, 61, 62, 63, 64, 65}));

    // An empty vector writes nothing and still succeeds.
    EXPECT_EQ(address.setValues({}, 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(allVirtual(), (std::vector<int>{9, 61, 62, 63, 64, 65}));

    // The options reach the field: the set type comes back with the value.
    MMSAddress one = port("Virtual");
    one.setChVector(1, 2, 0, 0, 0);
    EXPECT_EQ(one.setValue(KVariant(42), 0x21, 1, 0, 0, 0), 0);
    unsigned char setType = 0;
    KVariant value;
    // The second argument receives the set type stored with the value, here the 0x21 passed to the
    // write.
    EXPECT_EQ(one.getValue(value, &setType), 0);
    EXPECT_EQ(value.toInt32(), 42);
    EXPECT_EQ(setType, 0x21);
}

TEST_F(AddressTest, TextWrites) {
    MMSAddress label = port("Label");
    label.setChVector(1, 0, 0, 0, 0);
    EXPECT_EQ(label.setValueStr("Vocal", 0, 1, 0, 0, 0), 0);
    EXPECT_STREQ(label.getValue().toString(), "Vocal");
    EXPECT_EQ(label.setValueStr(nullptr, 0, 1, 0, 0, 0), (kerr_t)0x80000000);
    // The refused null has not emptied the label.
    EXPECT_STREQ(label.getValue().toString(), "Vocal");
}

// --------------------------------------------------------------- user level

TEST_F(AddressTest, RefusedWritesWarnOnlyWhenTheyWouldChangeTheValue) {
    fillVirtual();
    // Refuses until permit is set and records each operation it is asked about.
    mmsfunctest::RefusingFilter filter;
    mmsfunctest::CountingWarning warning;
    (void)MMSFUNC::setUserLevelFilter(&filter);
    (void)MMSFUNC::setUserLevelWarning(&warning);

    MMSAddress address = port("Virtual");
    // This element holds 11 from fillVirtual(), so writing 11 is refused without a warning and
    // writing 12 is refused with one.
    address.setChVector(1, 1, 0, 0, 0);
    EXPECT_FALSE(address.isUserLevelPermitted(3));
    EXPECT_EQ(address.setValue(KVariant(11), 3, 1, 0, 0, 0), (kerr_t)0x8000000e);  // the value it has
    EXPECT_EQ(warning.count, 0);
    EXPECT_EQ(address.setValue(KVariant(12), 3, 1, 0, 0, 0), (kerr_t)0x8000000e);
    EXPECT_EQ(warning.count, 1);
    // The text differs from the stored number, so it counts as a change and warns as well.
    EXPECT_EQ(address.setValueStr("x", 3, 1, 0, 0, 0), (kerr_t)0x8000000e);
    EXPECT_EQ(warning.count, 2);
    // The operation asked of the filter is the write's set type.
    EXPECT_EQ(filter.operations.back(), 3);

    // The address now covers slot 1 with all its ports, which hold 10, 11 and 12. The vectors
    // below are compared with those three.
    address.setAnyCh(1);
    EXPECT_EQ(address.setValues({KVariant(10), KVariant(11), KVariant(12)}, 0, 1, 0, 0, 0), (kerr_t)0x8000000e);
    EXPECT_EQ(warning.count, 2);
    // Both values equal what is stored, but two values against three elements already count as a
    // difference.
    EXPECT_EQ(address.setValues({KVariant(10), KVariant(11)}, 0, 1, 0, 0, 0), (kerr_t)0x8000000e);
    EXPECT_EQ(warning.count, 3);  // shorter: it would differ
    EXPECT_EQ(address.setValues({KVariant(10), KVariant(0), KVariant(12)}, 0, 1, 0, 0, 0), (kerr_t)0x8000000e);
    EXPECT_EQ(warning.count, 4);  // once for the whole vector
    EXPECT_EQ(allVirtual(), (std::vector<int>{0, 1, 2, 10, 11, 12}));

    // A permitting filter, and an address that ignores the user level.
    filter.permit = true;
    // The address still has every index on its second level, so the value lands in port 0 of slot
    // 1 only.
    EXPECT_EQ(address.setValue(KVariant(33), 0, 1, 0, 0, 0), 0);
    filter.permit = false;
    MMSAddress privileged = port("Virtual");
    privileged.ignoreUserLevelRestriction();
    // Compared again after the privileged write: the filter is not asked at all, rather than asked
    // and overruled.
    const size_t asked = filter.operations.size();
    EXPECT_TRUE(privileged.isUserLevelPermitted(0));
    EXPECT_EQ(privileged.setValue(KVariant(44), 0, 1, 0, 0, 0), 0);
    EXPECT_EQ(filter.operations.size(), asked);
    // Only the binding is dropped. An address object that is reused for another path therefore
    // goes on ignoring the user level.
    privileged.clear();  // the flag outlives the binding
    EXPECT_TRUE(privileged.isUserLevelPermitted(0));
    // The 44 is the privileged write to slot 0, port 0, and the 33 the permitted one to slot 1,
    // port 0. The refused writes have left no trace.
    EXPECT_EQ(allVirtual(), (std::vector<int>{44, 1, 2, 33, 11, 12}));
    EXPECT_EQ(warning.count, 4);

    // Without a filter every write is permitted.
    (void)MMSFUNC::setUserLevelFilter(nullptr);
    EXPECT_TRUE(port("Virtual").isUserLevelPermitted(0));
}

// ------------------------------------------------------------------- locking

TEST_F(AddressTest, ArrayWriteIsOneStepForArrayReaders) {
    MMSAddress writer = port("Virtual");
    writer.setAnyCh(0);
    writer.setAnyCh(1);
    // Set by the writer after its last round, and the reader goes on until it sees it.
    std::atomic<bool> done{false};
    std::thread other([&] {
        for (int round = 1; round <= 300; ++round) {
            // Six equal values per round make a mixed read easy to see. The remainder keeps them
            // between 0 and 89, inside the maximum of 99.
            std::vector<KVariant> values(6, KVariant(round % 90));
            // Must not leave the loop early: a return from here would skip done = true, and the
            // reader would never stop.
            EXPECT_EQ(writer.setValues(values, 0, 1, 0, 0, Console::kWriter), 0);
        }
        done = true;
    });
    // The reader has an address of its own, so the two threads share the field but no address
    // object.
    MMSAddress reader = port("Virtual");
    reader.setAnyCh(0);
    reader.setAnyCh(1);
    std::vector<KVariant> values;
    unsigned int torn = 0;
    while (!done.load()) {
        ASSERT_EQ(reader.getValues(MMSAddress::OPE_VALUE, values), 0);
        ASSERT_EQ(values.size(), 6u);
        // Every value is compared with the first of the same read. A difference means that the
        // read fell between two element writes of one round.
        for (const KVariant& v : values) torn += v != values[0] ? 1 : 0;
    }
    // The last read comes after the join, so it must show the final round: 300 % 90 is 30 in all
    // six elements.
    other.join();
    EXPECT_EQ(torn, 0u);
    EXPECT_EQ(allVirtual(), (std::vector<int>(6, 300 % 90)));
}

}  // namespace
