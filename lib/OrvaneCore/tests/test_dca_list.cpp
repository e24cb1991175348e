// The DCA member lists over a fixture "Mixing" field of the older family's
// DCA assignments (this platform's descriptors have no DCAs), and the
// delivery of data and fader-bank changes, each in its registering thread.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/worker_thread.h"
#include "core_fields.h"
#include "oswrap/tests/os_layer.h"

using FaderBank::DCAChList;
using ORVANE::OrvaneChInfo;

namespace {

using namespace coretest;

// Records the node addresses asked for and the observers registered; every
// other model operation answers as a collection without models.
class RecordingModel : public ModelFramework::IModelDataCollection {
public:
    // Hands out serial numbers in the order addresses are asked for: the first text becomes 1, the
    // second 2, and so on. Number n in the registered and unregistered lists therefore stands for
    // texts[n - 1].
    kerr_t stringToNumber(unsigned int* out, unsigned long outSize, const char* text, unsigned long length) override {
        // The caller has to offer the size that numberAddressSize() answers, 16. Just the first
        // element is written here, so the rest of the caller's array keeps what it held.
        EXPECT_EQ(outSize, 16u);
        // The length counts the terminating null, so "/a" would have to come with 3.
        EXPECT_EQ(length, strlen(text) + 1);
        texts.push_back(text);
        out[0] = (unsigned int)texts.size();
        return 0;
    }
    // Keeps the observer so that a test can play the model and call dataChanged() itself. One
    // pointer is enough while a single list registers, since a later registration replaces the
    // earlier one.
    kerr_t registerNodeObserver(ModelFramework::IModelNodeObserver& o, const unsigned int* address,
                                unsigned long size) override {
        EXPECT_EQ(size, 16u);
        observer = &o;
        registered.push_back(address[0]);
        return 0;
    }
    std::vector<std::string> texts;
    std::vector<unsigned int> registered;
    ModelFramework::IModelNodeObserver* observer = nullptr;

    const char* name() const override { return "/"; }
    bool isNodeAddress(const char*, unsigned long) const override { return true; }
    kerr_t getModelData(ModelFramework::IModelData*& out, const char*, unsigned long) override { return none(out); }
    kerr_t getModelData(ModelFramework::IModelData*& out, const unsigned int*, unsigned long) override {
        return none(out);
    }
    kerr_t setValue(const unsigned int*, unsigned long, const KVariant&, unsigned char) override { return kNoModel; }
    KVariant value(const unsigned int*, unsigned long, bool, unsigned char*, unsigned int* result) const override {
        if (result != nullptr) *result = kNoModel;
        return KVariant();
    }
    unsigned int depthOfNumberAddress(const unsigned int*, unsigned long) const override { return 0; }
    unsigned int sizeOfAddressNumber(const unsigned int*, unsigned long, unsigned int, unsigned int*) const override {
        return 0;
    }
    kerr_t setAddressNumber(unsigned int*, unsigned long, unsigned int, unsigned int) const override {
        return kNoModel;
    }
    unsigned int addressNumber(const unsigned int*, unsigned long, unsigned int, unsigned int*) const override {
        return 0;
    }
    unsigned int numberAddressSize(unsigned int*) const override { return 16; }
    unsigned int sizeOfChildNodes(const char*, unsigned long, unsigned int*) override { return 0; }
    const char* childNodeName(const char*, unsigned long, unsigned int, unsigned long*, unsigned int*) override {
        return "";
    }
    unsigned int childNodeNumberSize(const char*, unsigned long, unsigned int, unsigned int*) override { return 0; }
    bool isEqualNode(const unsigned int*, const unsigned int*) const override { return false; }
    // Records the number alone and leaves the observer pointer set, so after this call a test must
    // not take a non-null observer for a registered one.
    kerr_t unregisterNodeObserver(ModelFramework::IModelNodeObserver&, const unsigned int* address,
                                  unsigned long) override {
        unregistered.push_back(address[0]);
        return 0;
    }
    std::vector<unsigned int> unregistered;

private:
    // Differs from 0x80000000, the code the tests expect when the list itself refuses a call, so a
    // failure coming from this model could be told apart from a refusal.
    static constexpr kerr_t kNoModel = (kerr_t)0x8000000c;
    // Clears the out pointer as well as failing, so a caller that overlooks the code finds null
    // and not an old pointer.
    static kerr_t none(ModelFramework::IModelData*& out) {
        out = nullptr;
        return kNoModel;
    }
};

// Counts the calls and nothing more: the callback carries no hint of which DCA changed, so tests
// look at the lists afterwards.
class CountingData : public DCAChList::IDataChangeCallback {
public:
    kerr_t notifyDataChange() override {
        ++calls;
        return 0;
    }
    int calls = 0;
};

// Keeps the banks in call order and with repeats, so a delivery made twice shows as a second
// element. They are held as int to compare with plain number lists.
class RecordingBank : public DCAChList::IFaderBankChangedCallback {
public:
    void faderBankChanged(FaderBank::KindOfFaderBank bank) override { banks.push_back(bank); }
    std::vector<int> banks;
};

using orvanetest::Worker;

class DCAListTest : public ::testing::Test {
protected:
    DCAListTest() : m_Console(RV8_TEST_DATA_DIR "/fixtures", {"Mixing", "ConsoleSetup"}) {}
    // The product type is global and would leak into the next test. This runs after the test body,
    // so the list local to that body is already gone, while the console still exists.
    void TearDown() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        OrvaneChInfo::test_ResetProductType();
    }
    // The two calls belong together: each change of the product type here is followed by a reset
    // of what OrvaneChInfo holds of it. Tests call this before they construct their list.
    void useProduct(ORVANE::ProductType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        OrvaneChInfo::test_ResetProductType();
    }
    // Turns on one assignment straight in the field, without telling any observer. Both indices
    // count from zero: assign("InputChannel", 3, 2) sets the element {3, 2}, the fourth input on
    // the third DCA. A failed ASSERT leaves this helper but not the test that called it.
    void assign(const char* node, unsigned int channel, unsigned int dca) {
        MMSFUNC::MMSAddress a(&m_Console.collection, kMixing, "Mixing", (std::string(node) + "/DCAGroup/Assign").c_str());
        a.ignoreUserLevelRestriction();
        ASSERT_EQ(a.setChVector(channel, dca, 0, 0, 0), 0);
        // Any non-negative answer counts as success here, while setChVector() has to answer
        // exactly 0.
        ASSERT_GE(a.setValue(KVariant(1u), 0, 1, 0, 0, 0), 0);
    }
    // Changes just the stored bank. A list that is already bound reports it after a request and an
    // update(), not through this write.
    void selectBank(unsigned int bank) {
        MMSFUNC::MMSAddress a(&m_Console.collection, kConsoleSetup, "ConsoleSetup", "FaderBank/SelectedBank");
        a.ignoreUserLevelRestriction();
        ASSERT_GE(a.setValue(KVariant(bank), 0, 1, 0, 0, 0), 0);
    }

    // Declared before the console, so it is built first and destroyed last and covers the
    // console's whole life.
    mmsfunctest::LogCapture m_Log;
    mmsfunctest::Console m_Console;
};

TEST_F(DCAListTest, MembersFollowTheAssignmentsOnTheOlderFamily) {
    useProduct(ORVANE::PRODUCT_ZO5);
    assign("InputChannel", 3, 2);
    assign("StInChannel", 0, 2);
    assign("StInChannel", 3, 2);   // a right half only: not seen
    assign("FxRtnChannel", 1, 2);  // likewise
    assign("InputChannel", 33, 2);  // extended input 1
    assign("FxRtnChannel", 2, 5);
    DCAChList list;
    ASSERT_EQ(list.getDCANum(), 8u);
    CountingData data;
    ASSERT_EQ(list.registerDataChangeCallBack(&data), 0);
    RecordingModel model;
    ASSERT_EQ(list.setModelDataCollection(&model), 0);
    // The addresses asked for depend on the product: the custom bank's path carries "ZO5". The
    // numbers 1 to 5 below are the positions in this list, so each address asked for is also
    // registered, in the same order.
    EXPECT_EQ(model.texts, (std::vector<std::string>{"/ConsoleSetup/FaderBank/CustomBankZO5/ChStrip/Source",
                                                     "/ConsoleSetup/FaderBank/MasterStrip/Source",
                                                     "/Mixing/InputChannel/DCAGroup/Assign",
                                                     "/Mixing/FxRtnChannel/DCAGroup/Assign",
                                                     "/Mixing/StInChannel/DCAGroup/Assign"}));
    EXPECT_EQ(model.registered, (std::vector<unsigned int>{1, 2, 3, 4, 5}));
    // Binding the model fills the lists and notifies once by itself, without an update().
    EXPECT_EQ(data.calls, 1);
    // The members come in order of category, then channel, and not in the order they were
    // assigned: extended input 1 was assigned last but stands before the stereo input. Input index
    // 33 appears as category 4, channel 1.
    EXPECT_EQ(list.getDCAStripChList(2),
              (std::vector<OrvaneChInfo>{OrvaneChInfo(3, 3, false), OrvaneChInfo(4, 1, false), OrvaneChInfo(5, 0, false)}));
    EXPECT_EQ(list.getDCAStripChList(5), (std::vector<OrvaneChInfo>{OrvaneChInfo(6, 2, false)}));
    EXPECT_TRUE(list.getDCAStripChList(0).empty());
    // Reading a DCA that does not exist gives an empty list, the same as a DCA without members,
    // whereas updating one is refused. Number 8 is the first beyond the eight DCAs.
    EXPECT_TRUE(list.getDCAStripChList(0xFFFFFFFFu).empty());
    EXPECT_EQ(list.updateDCAStripChList(8), (kerr_t)0x80000000);
    // A bound list refuses another binding, even to the same model; finalize() and initialize()
    // have to come between.
    EXPECT_EQ(list.setModelDataCollection(&model), (kerr_t)0x80000000);
    EXPECT_EQ(list.setModelDataCollection(nullptr), (kerr_t)0x80000000);

    // A change seen by the observer is applied at the next update only.
    assign("InputChannel", 0, 2);
    EXPECT_EQ(list.update(), 0);
    EXPECT_EQ(data.calls, 1);
    // Stands in for the model's own notice. The address is null, so the list has to note the
    // change without looking at which node it was.
    model.observer->dataChanged(model, nullptr, 0, 0);
    EXPECT_EQ(list.update(), 0);
    EXPECT_EQ(data.calls, 2);
    // Input 0 was assigned after the others yet comes first, since the list is built again in
    // channel order.
    EXPECT_EQ(list.getDCAStripChList(2).front(), OrvaneChInfo(3, 0, false));
    EXPECT_EQ(list.unregisterDataChangeCallBack(&data), 0);
    EXPECT_EQ(list.unregisterDataChangeCallBack(&data), (kerr_t)0x80000000);
}

// The program's list outlives a GUI root: once finalized it lets go of that
// root's models and fields, and the next store's assignments are the ones read.
TEST_F(DCAListTest, AFinalizedListBindsTheNextStoreAfresh) {
    useProduct(ORVANE::PRODUCT_ZO5);
    DCAChList list;
    {
        // The model lives in this block alone, so finalize() has to unregister from it before the
        // block ends.
        RecordingModel model;
        ASSERT_EQ(list.setModelDataCollection(&model), 0);
        EXPECT_EQ(list.finalize(), 0);
        // Binding used up the numbers 1 to 5. Getting 6 to 10 here shows that finalize() asks for
        // five addresses afresh and unregisters each of them.
        EXPECT_EQ(model.unregistered, (std::vector<unsigned int>{6, 7, 8, 9, 10}));
    }
    EXPECT_EQ(list.initialize(), 0);
    mmsfunctest::Console next(RV8_TEST_DATA_DIR "/fixtures", {"Mixing", "ConsoleSetup"});
    // Written by hand because assign() goes to the fixture's console, which is still alive and has
    // no assignment. A list still bound to that store would come out empty below.
    MMSFUNC::MMSAddress a(&next.collection, kMixing, "Mixing", "InputChannel/DCAGroup/Assign");
    a.ignoreUserLevelRestriction();
    ASSERT_EQ(a.setChVector(4, 1, 0, 0, 0), 0);
    ASSERT_GE(a.setValue(KVariant(1u), 0, 1, 0, 0, 0), 0);
    RecordingModel model;
    ASSERT_EQ(list.setModelDataCollection(&model), 0);
    EXPECT_EQ(list.getDCAStripChList(1), (std::vector<OrvaneChInfo>{OrvaneChInfo(3, 4, false)}));
    EXPECT_EQ(list.beginMutex(), 0);
    EXPECT_EQ(list.endMutex(), 0);
}

// A next store without the fader-bank field leaves the bank unbound: the
// list binding it reads nothing of the store before (here still alive, with
// bank 3 selected; gone, it would be read through a dangling field).
TEST_F(DCAListTest, TheNextStoreLeavesUnboundWhatItLacks) {
    useProduct(ORVANE::PRODUCT_RV8);
    selectBank(3);
    DCAChList list;
    RecordingBank bank;
    ASSERT_EQ(list.registerFaderBankChangedCallBack(&bank), 0);
    {
        RecordingModel model;
        ASSERT_EQ(list.setModelDataCollection(&model), 0);
        // Binding reports the selected bank at once, with no request and no update().
        EXPECT_EQ(bank.banks, (std::vector<int>{3}));
        EXPECT_EQ(list.finalize(), 0);
    }
    EXPECT_EQ(list.initialize(), 0);
    mmsfunctest::Console next(RV8_TEST_DATA_DIR "/fixtures", {"Mixing"});
    RecordingModel model;
    ASSERT_EQ(list.setModelDataCollection(&model), 0);
    // The callback was registered once, before finalize(), and is still called after the new
    // binding. It gets bank 0, the answer for an unbound field, and not the 3 still stored in the
    // fixture's console.
    EXPECT_EQ(bank.banks, (std::vector<int>{3, 0}));
    EXPECT_EQ(list.unregisterFaderBankChangedCallBack(&bank), 0);
}

// The program's list outlives a store: once the store is gone (its fields
// handed back), an update before the next store binds the list (a panel view
// layer's refresh, a later test case's) reads nothing of it.
TEST_F(DCAListTest, AnUpdateAfterTheStoreWentReadsNothingOfIt) {
    useProduct(ORVANE::PRODUCT_RV8);
    DCAChList list;
    RecordingBank bank;
    ASSERT_EQ(list.registerFaderBankChangedCallBack(&bank), 0);
    {
        // A console of its own, because the fixture's one would outlive the test. The list is
        // finalized inside the block, before the model and then this console are destroyed.
        mmsfunctest::Console gone(RV8_TEST_DATA_DIR "/fixtures", {"Mixing", "ConsoleSetup"});
        MMSFUNC::MMSAddress a(&gone.collection, kConsoleSetup, "ConsoleSetup", "FaderBank/SelectedBank");
        a.ignoreUserLevelRestriction();
        ASSERT_GE(a.setValue(KVariant(3u), 0, 1, 0, 0, 0), 0);
        RecordingModel model;
        ASSERT_EQ(list.setModelDataCollection(&model), 0);
        EXPECT_EQ(bank.banks, (std::vector<int>{3}));
        EXPECT_EQ(list.finalize(), 0);
    }
    EXPECT_EQ(list.initialize(), 0);
    // No model is bound at this point, so the request is answered from the unbound state: bank 0
    // follows the earlier 3.
    EXPECT_EQ(list.requestFaderBankChanged(), 0);
    EXPECT_EQ(list.update(), 0);
    EXPECT_EQ(bank.banks, (std::vector<int>{3, 0}));
    EXPECT_EQ(list.unregisterFaderBankChangedCallBack(&bank), 0);
}

// The program's list outlives a thread system: in the next life of the OS
// wrapper its mutex is made again, where the old one's id names another
// object's held lock.
TEST_F(DCAListTest, ANewLifeOfTheOSWrapperGivesTheListAMutexOfItsOwn) {
    DCAChList list;
    // Neither starts at 0, so the checks below fail if the function handed over never runs.
    kerr_t begun = -1, ended = -1;
    // The new life is ended with the case, by the fixture.
    EXPECT_TRUE(oswraptest::newLifeOverTheOldLock("DCAChList", [&] {
        begun = list.beginMutex();
        ended = list.endMutex();
    })) << "a lock of the old life was taken";
    EXPECT_EQ(begun, 0);
    EXPECT_EQ(ended, 0);
}

TEST_F(DCAListTest, ThisPlatformHasNoDCAsButDeliversBankChanges) {
    useProduct(ORVANE::PRODUCT_RV8);
    DCAChList list;
    EXPECT_EQ(list.getDCANum(), 0u);
    EXPECT_TRUE(list.getDCAStripChList(0).empty());
    EXPECT_EQ(list.updateDCAStripChList(0), (kerr_t)0x80000000);
    RecordingBank bank;
    ASSERT_EQ(list.registerFaderBankChangedCallBack(&bank), 0);
    selectBank(3);
    EXPECT_EQ(list.update(), 0);
    // Writing the bank is not enough: without a request, update() delivers nothing.
    EXPECT_TRUE(bank.banks.empty());
    EXPECT_EQ(list.requestFaderBankChanged(), 0);
    EXPECT_EQ(list.requestFaderBankChanged(), 0);  // two requests, one call
    EXPECT_EQ(list.update(), 0);
    // The first update() used up the request, so this one adds no second 3.
    EXPECT_EQ(list.update(), 0);
    EXPECT_EQ(bank.banks, (std::vector<int>{3}));
    selectBank(7);  // beyond the range rule: the first bank
    // A general update request delivers the bank too, not just requestFaderBankChanged().
    EXPECT_EQ(list.requestUpdate(), 0);
    EXPECT_EQ(list.update(), 0);
    EXPECT_EQ(bank.banks, (std::vector<int>{3, 0}));
    EXPECT_EQ(list.unregisterFaderBankChangedCallBack(&bank), 0);
    EXPECT_EQ(list.unregisterFaderBankChangedCallBack(&bank), (kerr_t)0x80000000);
    // The same rule without a store: 6 passes unchanged and 8 falls back to 0, as the selected 7
    // did above.
    EXPECT_EQ(DCAChList::exchangeBankSelect(6), 6u);
    EXPECT_EQ(DCAChList::exchangeBankSelect(8), 0u);
}

TEST_F(DCAListTest, BankChangesReachOnlyTheRegisteringThread) {
    useProduct(ORVANE::PRODUCT_RV8);
    DCAChList list;
    RecordingBank first, second, here;
    Worker a;
    // Both registrations and the later update() go through the same worker, since the list ties an
    // entry to the thread that registered it. The records are read without a lock, which relies on
    // run() returning after the work is done.
    a.run([&] {
        EXPECT_EQ(list.registerFaderBankChangedCallBack(&first), 0);
        EXPECT_EQ(list.registerFaderBankChangedCallBack(&second), 0);
    });
    ASSERT_EQ(list.registerFaderBankChangedCallBack(&here), 0);
    // A callback can be registered once in the whole list, whichever thread asks. The worker's
    // second attempt and a null pointer are refused with the same code.
    EXPECT_EQ(list.registerFaderBankChangedCallBack(&first), (kerr_t)0x80000000);  // already, by another thread
    a.run([&] { EXPECT_EQ(list.registerFaderBankChangedCallBack(&second), (kerr_t)0x80000000); });
    EXPECT_EQ(list.registerFaderBankChangedCallBack(nullptr), (kerr_t)0x80000000);
    selectBank(2);
    EXPECT_EQ(list.requestFaderBankChanged(), 0);
    EXPECT_EQ(list.update(), 0);  // this thread: only its own entry
    EXPECT_EQ(here.banks, (std::vector<int>{2}));
    EXPECT_TRUE(first.banks.empty());
    EXPECT_TRUE(second.banks.empty());
    // The request stayed pending for the worker's entries although another thread had already
    // updated. This delivery does not repeat the one to the entry of the main thread.
    a.run([&] { EXPECT_EQ(list.update(), 0); });
    EXPECT_EQ(first.banks, (std::vector<int>{2}));
    EXPECT_EQ(second.banks, (std::vector<int>{2}));
    EXPECT_EQ(here.banks, (std::vector<int>{2}));
}

TEST_F(DCAListTest, WithoutItsMutexTheListStillWorks) {
    useProduct(ORVANE::PRODUCT_ZO5);
    assign("InputChannel", 5, 0);
    DCAChList list;
    EXPECT_EQ(list.beginMutex(), 0);
    EXPECT_EQ(list.endMutex(), 0);
    // finalize() takes the mutex away, so both mutex calls fail until initialize() makes it again.
    // Reading the assignments goes on without it, and no model was ever bound in this test.
    EXPECT_EQ(list.finalize(), 0);
    EXPECT_EQ(list.beginMutex(), (kerr_t)0x80000000);
    EXPECT_EQ(list.endMutex(), (kerr_t)0x80000000);
    EXPECT_EQ(list.updateDCAStripChList(0), 0);
    EXPECT_EQ(list.getDCAStripChList(0), (std::vector<OrvaneChInfo>{OrvaneChInfo(3, 5, false)}));
    EXPECT_EQ(list.initialize(), 0);
    EXPECT_EQ(list.beginMutex(), 0);
    EXPECT_EQ(list.endMutex(), 0);
}

}  // namespace
