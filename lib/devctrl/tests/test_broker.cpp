// The field broker: registration names and units, holds and the deferred
// removal with its events, facades by permission, link frameworks, item
// queries, and the checks of what is given back.
#include <gtest/gtest.h>

#include <thread>

#include "MMS/IField.h"
#include "ParameterProc/ILinkFramework.h"
#include "devctrl/ReadonlyFacade.h"
#include "devctrl_fixture.h"

using namespace DeviceControl;
using namespace devctrltest;

namespace {

// Statuses with the top bit set are negative as kerr_t, which is why other checks can test for
// success with >= 0.
constexpr kerr_t kState = (kerr_t)0x80000004;
constexpr kerr_t kNotFound = (kerr_t)0x80000006;
typedef MMSInstanceBroker B;

// The broker tests compare only the address of a framework and do not send accesses through it, so
// each method can give the same NOT_LINKED answer.
struct NoLink : ParameterProc::ILinkFramework {
    kerr_t setPrmFast(const KVariant&, const char*, const char*, const char*, const unsigned int*, const unsigned int*,
                      unsigned int, unsigned char, unsigned char, unsigned short, unsigned char, unsigned int,
                      const MMS::ISetChecker*) override {
        return NOT_LINKED;
    }
    kerr_t getPrmFast(KVariant*, unsigned char*, const char*, const char*, const char*, const unsigned int*,
                      const unsigned int*, unsigned int, unsigned char, unsigned int) override {
        return NOT_LINKED;
    }
    kerr_t getPrmMinFast(KVariant*, const char*, const char*, const char*, const unsigned int*, unsigned int) override {
        return NOT_LINKED;
    }
    kerr_t getPrmMaxFast(KVariant*, const char*, const char*, const char*, const unsigned int*, unsigned int) override {
        return NOT_LINKED;
    }
};

class BrokerTest : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    mmsfunctest::OsWrapper m_OsWrapper;
    // Both fields are built on the mutex that the broker is then given, so broker and fields lock
    // the same object. The ASSERT stops a case early, because the broker refuses calls until it is
    // initialized.
    void SetUp() override {
        field = buildField({"Mixing"}, &mutex);
        other = buildField({"Setup"}, &mutex);
        ASSERT_EQ(broker.initialize(mutex, &log), 0);
    }
    // Members are destroyed in reverse order: the broker goes first, then the log it notifies and
    // the fields it refers to, and the mutex after all of them. Keep this order when adding
    // members.
    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field, other;
    EventLog log;
    MMSInstanceBroker broker;
};

}  // namespace

// This case makes its own broker instead of using the fixture, whose SetUp would already have
// initialized it.
TEST(Broker, EverythingWaitsForInitialize) {
    MMSInstanceBroker broker;
    IFacade* facade = nullptr;
    MMS::IField* field = nullptr;
    EXPECT_EQ(broker.getFacade(&facade, "Mixing", false, 0, 1, 0), (kerr_t)0x80000009);
    EXPECT_EQ(broker.getField(&field, "Mixing"), (kerr_t)0x80000009);
    DeviceControl::MMSMutex first, second;
    // A null notifier is accepted. The second call fails although it brings a different mutex, so
    // a broker stays with the one it got first.
    EXPECT_EQ(broker.initialize(first, nullptr), 0);
    EXPECT_EQ(broker.initialize(second, nullptr), kState);
    EXPECT_EQ(&MMSInstanceBroker::getInstance(), &MMSInstanceBroker::getInstance());
}

TEST_F(BrokerTest, NamesAndUnits) {
    ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", B::PERMISSION_ALL, 0), 0);
    // A different field under a taken name is refused, and the lookup below shows that the
    // existing entry was not replaced.
    EXPECT_EQ(broker.registerMmsInstance(other.get(), "Mixing", B::PERMISSION_ALL, 0), (kerr_t)0x80000008);
    MMS::IField* held = nullptr;
    ASSERT_EQ(broker.getField(&held, "Mixing"), 0);
    EXPECT_EQ(held, field.get());  // the first stays
    ASSERT_EQ(broker.releaseField(&held, "Mixing"), 0);

    struct Case {
        const char* name;
        kerr_t status;
    } names[] = {
        {"ABCDEFGHIJKLMNOPQRSTUVWX", kNotFound},  // 24 characters
        {"ABCDEFGHIJKLMNOPQRSTUVW", 0},
        {"/Leading", kNotFound},
        {"Engine00/Setup", 0},  // makes the unit on the way
    };
    // One field may be registered under several names, so other serves for every row. The length
    // limit lies between the first two rows: 24 characters are refused and 23 are accepted.
    for (const Case& c : names)
        EXPECT_EQ(broker.registerMmsInstance(other.get(), c.name, B::PERMISSION_ALL, 0), c.status) << c.name;

    B::CATEGORY_ITEM_TYPE type = B::ITEM_NONE;
    EXPECT_EQ(broker.checkItem(&type, "Engine00"), 0);
    EXPECT_EQ(type, B::ITEM_UNIT);
    EXPECT_EQ(broker.checkItem(&type, "Mixing"), 0);
    EXPECT_EQ(type, B::ITEM_FIELD);
    // The previous query left ITEM_FIELD behind. Without this reset the check after the failed
    // query could not tell a stale value from a reported one.
    type = B::ITEM_NONE;
    // An unknown name is the positive value 6 here, not the negative kNotFound that getFacade
    // gives. A caller testing only for negative statuses would miss it.
    EXPECT_EQ(broker.checkItem(&type, "Nothing"), 6);
    EXPECT_EQ(type, B::ITEM_NONE);
    // The implicit unit has no owner: nobody may delete it.
    EXPECT_EQ(broker.deleteVirtualUnit("Engine00"), (kerr_t)0x8000000a);
    // This unit is created explicitly by the current task, so the refusal below is about its
    // contents (kState) and not about ownership (0x8000000a).
    ASSERT_EQ(broker.createVirtualUnit("Engine01"), 0);
    ASSERT_EQ(broker.registerMmsInstance(other.get(), "Engine01/Setup", B::PERMISSION_ALL, 0), 0);
    EXPECT_EQ(broker.deleteVirtualUnit("Engine01"), kState);  // still holds an entry

    // Facade names.
    IFacade* facade = nullptr;
    // A trailing slash, a leading slash and an unknown name all give the same status.
    for (const char* bad : {"Mixing/", "/Mixing", "Nothing"})
        EXPECT_EQ(broker.getFacade(&facade, bad, false, 0, 1, 0), kNotFound) << bad;
    // The name exists but belongs to a unit, which has no facade to hand out, hence kState and not
    // kNotFound.
    EXPECT_EQ(broker.getFacade(&facade, "Engine00", false, 0, 1, 0), kState);
    ASSERT_EQ(broker.getFacade(&facade, "Engine00/Setup", false, 0, 1, 0), 0);
    // The part before the slash becomes the facade's unit name. The cast works for both kinds of
    // facade, as the writable one builds on ReadonlyFacade.
    EXPECT_STREQ(static_cast<ReadonlyFacade*>(facade)->unitName(), "Engine00");
    EXPECT_EQ(broker.releaseFacade(&facade, "Engine00/Setup"), 0);

    // Unregistering belongs to the task that registered.
    kerr_t fromOther = 0;
    // The broker tells tasks apart by the calling thread, so a real second thread is needed. The
    // join comes before fromOther is read, which rules out a race on it.
    std::thread([&] {
        MMS::IField* handed = nullptr;
        fromOther = broker.unregisterMmsInstance(&handed, "Mixing");
    }).join();
    EXPECT_EQ(fromOther, (kerr_t)0x8000000a);
    // Starting from a value other than the expected one proves that getState wrote it.
    // STATE_ACTIVE also shows that the refused call did not begin a removal.
    B::CATEGORY_ITEM_STATE state = B::STATE_CREATED;
    EXPECT_EQ(broker.getState(&state, "Mixing"), 0);
    EXPECT_EQ(state, B::STATE_ACTIVE);
}

TEST_F(BrokerTest, UnregisterWhileFacadesAreHeld) {
    ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", B::PERMISSION_ALL, 0), 0);
    IFacade* first = nullptr;
    IFacade* second = nullptr;
    // The values 6 and 0x80000000 come back in the last check of this case, where the field
    // accepts the same subscription again only because the facade's own one has ended.
    ASSERT_EQ(broker.getFacade(&first, "Mixing", true, 6, 1, 0x80000000u), 0);
    ASSERT_EQ(broker.getFacade(&second, "Mixing", true, 6, 1, 0), 0);
    EXPECT_EQ(static_cast<ReadonlyFacade*>(second)->id(), ownTask());  // id 0: the task's own
    // Anything logged during registration is dropped, so that the comparison below covers only the
    // removal.
    log.events.clear();

    MMS::IField* handed = nullptr;
    // The refusal still has an effect: with two facades held the removal is deferred, and from now
    // on getField is refused too, so the number of holds can only fall.
    EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Mixing"), kState);
    EXPECT_EQ(handed, nullptr);
    MMS::IField* held = nullptr;
    EXPECT_EQ(broker.getField(&held, "Mixing"), kState);
    // A facade pointer is cleared on each release, even though the second facade is still out.
    // Fields behave differently, see HoldsAndWhatIsGivenBack.
    EXPECT_EQ(broker.releaseFacade(&first, "Mixing"), 0);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(broker.releaseFacade(&second, "Mixing"), 0);
    typedef std::pair<unsigned short, unsigned int> E;
    // Each pair is owner and event. After both releases exactly two are logged: event 1 for owner
    // 0, then event 2 for the task that registered the field.
    EXPECT_EQ(log.events, (std::vector<E>{E(0, 1), E(ownTask(), 2)}));
    // The broker does not finish the removal by itself: the owner has to call again once the holds
    // are gone, and only then gets its field back.
    EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Mixing"), 0);
    EXPECT_EQ(handed, field.get());
    EXPECT_EQ(log.events.back(), E(0, 0));
    // The facades ended their subscriptions with them.
    EXPECT_EQ(field->subscribe(6, 0x80000000u, 1, false), 0);
}

TEST_F(BrokerTest, HoldsAndWhatIsGivenBack) {
    ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", B::PERMISSION_ALL, 0), 0);
    ASSERT_EQ(broker.registerMmsInstance(other.get(), "Setup", B::PERMISSION_ALL, 0), 0);
    MMS::IField* a = nullptr;
    MMS::IField* b = nullptr;
    // Holds are counted per call, so the same task getting the same field twice must release it
    // twice.
    ASSERT_EQ(broker.getField(&a, "Mixing"), 0);
    ASSERT_EQ(broker.getField(&b, "Mixing"), 0);
    // A field given back under another name is refused.
    EXPECT_EQ(broker.releaseField(&a, "Setup"), (kerr_t)0x80000002);
    EXPECT_EQ(broker.releaseField(&a, "Mixing"), 0);
    EXPECT_EQ(a, field.get());  // not the last hold
    EXPECT_EQ(broker.releaseField(&b, "Mixing"), 0);
    EXPECT_EQ(b, nullptr);
    MMS::IField* none = field.get();
    // The pointer is the right one, but the count is already zero, so a surplus release is
    // refused.
    EXPECT_EQ(broker.releaseField(&none, "Mixing"), (kerr_t)0x80000007);  // nothing held

    // A facade must go back to the entry that handed it out.
    IFacade* facade = nullptr;
    ASSERT_EQ(broker.getFacade(&facade, "Mixing", false, 0, 1, 0), 0);
    EXPECT_EQ(broker.releaseFacade(&facade, "Setup"), (kerr_t)0x80000002);
    EXPECT_NE(facade, nullptr);
    MMS::IField* handed = nullptr;
    // Setup can go at once, which shows that the misdirected release did not touch its count. The
    // next call shows that the hold on Mixing is still counted.
    EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Setup"), 0);  // Setup was never held
    EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Mixing"), kState);
    EXPECT_EQ(broker.releaseFacade(&facade, "Mixing"), 0);

    // The address layer's view.
    EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Mixing"), 0);
    // The entry was just removed, so the field needs a new registration before it can be looked up
    // through the other interface.
    ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", B::PERMISSION_ALL, 0), 0);
    // Through this base interface the field pointer is passed by reference instead of by address.
    // It works on the same entries, and releasing the only hold clears the pointer.
    MMSFUNC::IFieldBroker& layer = broker;
    MMS::IField* viaLayer = nullptr;
    ASSERT_EQ(layer.getField(viaLayer, "Mixing"), 0);
    EXPECT_EQ(viaLayer, field.get());
    EXPECT_EQ(layer.releaseField(viaLayer, "Mixing"), 0);
    EXPECT_EQ(viaLayer, nullptr);
}

TEST_F(BrokerTest, PermissionChoosesTheFacade) {
    // The third row expects a read-only facade for setter 3, so it relies on the test's own task
    // id being something else.
    const unsigned short me = ownTask();
    struct Case {
        B::CATEGORY_MMS_PERMISSION permission;
        unsigned short setter;
        bool writable;
    } cases[] = {{B::PERMISSION_ALL, 3, true}, {B::PERMISSION_SETTER, me, true}, {B::PERMISSION_SETTER, 3, false}};
    for (const Case& c : cases) {
        // Each round registers the same name again, so the unregister at the end of the loop must
        // succeed before the next one can start.
        ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", c.permission, c.setter), 0);
        IFacade* facade = nullptr;
        ASSERT_EQ(broker.getFacade(&facade, "Mixing", false, 0, 1, 0), 0);
        // The cast gives null for a read-only facade. PERMISSION_ALL ignores the setter id, while
        // PERMISSION_SETTER compares it with the calling task.
        EXPECT_EQ(dynamic_cast<ReadwriteFacade*>(facade) != nullptr, c.writable) << c.setter;
        EXPECT_EQ(broker.releaseFacade(&facade, "Mixing"), 0);
        MMS::IField* handed = nullptr;
        ASSERT_EQ(broker.unregisterMmsInstance(&handed, "Mixing"), 0);
    }
}

TEST_F(BrokerTest, RefusedSubscriptionHandsOutNothing) {
    ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", B::PERMISSION_ALL, 0), 0);
    // Id 55 is taken directly on the field, so the facade's subscription under the same id has to
    // fail inside getFacade.
    ASSERT_EQ(field->subscribe(0, 55, 1, false), 0);
    // The pointer starts as a non-null dummy that must not be dereferenced. It lets the test see
    // that a failed getFacade writes null.
    IFacade* facade = reinterpret_cast<IFacade*>(1);
    EXPECT_EQ(broker.getFacade(&facade, "Mixing", true, 0, 1, 55), (kerr_t)0x80000008);
    EXPECT_EQ(facade, nullptr);
    MMS::IField* handed = nullptr;
    EXPECT_EQ(broker.unregisterMmsInstance(&handed, "Mixing"), 0);  // no hold was counted
}

TEST_F(BrokerTest, LinkFrameworks) {
    NoLink one, two;
    ASSERT_EQ(broker.registerMmsInstance(field.get(), "Mixing", B::PERMISSION_ALL, 0), 0);
    // Mixing names a field, and a framework cannot be assigned to one. With a null name it is
    // assigned to the top level, where Mixing is registered.
    EXPECT_EQ(broker.assignLinkFramework(&one, "Mixing"), kState);
    ASSERT_EQ(broker.assignLinkFramework(&one, nullptr), 0);
    EXPECT_EQ(broker.assignLinkFramework(&two, ""), (kerr_t)0x80000001);
    IFacade* facade = nullptr;
    ASSERT_EQ(broker.getFacade(&facade, "Mixing", false, 0, 1, 0), 0);
    EXPECT_EQ(static_cast<ReadonlyFacade*>(facade)->linkFramework(), &one);
    ParameterProc::ILinkFramework* removed = nullptr;
    // Removal hands the pointer back but does not reach into facades already made, so a framework
    // must outlive the last facade that was given it.
    EXPECT_EQ(broker.removeLinkFramework(&removed, nullptr), 0);
    EXPECT_EQ(removed, &one);
    EXPECT_EQ(static_cast<ReadonlyFacade*>(facade)->linkFramework(), &one);  // kept by existing facades
    // The place is free again although a facade still uses the first framework.
    EXPECT_EQ(broker.assignLinkFramework(&two, nullptr), 0);
    EXPECT_EQ(broker.releaseFacade(&facade, "Mixing"), 0);
    EXPECT_EQ(broker.assignLinkFramework(&two, "Nothing"), kNotFound);
}
