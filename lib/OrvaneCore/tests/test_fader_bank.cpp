// Fader banks on "RV8" over the installed descriptors' "ConsoleSetup" field:
// the bank model's reactions to the selected bank, the selected channel and
// the sends-on-fader bus, and its announcements through the DCA list.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "OrvaneCore/FaderBank/AbstractFaderBank.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"
#include "OrvaneCore/OrvaneMMSFactor.h"
#include "bank_fixture.h"

namespace banktest {

namespace {

::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new Environment(RV8_DESCRIPTOR_DIR, ORVANE::PRODUCT_RV8));

using FaderBank::AbstractFaderBank;
using FaderBank::DCAChList;

// Keeps the announced banks as ints in the order of arrival, so a test can compare which bank was
// named and how often in a single vector comparison.
class RecordingBank : public DCAChList::IFaderBankChangedCallback {
public:
    void faderBankChanged(FaderBank::KindOfFaderBank bank) override { banks.push_back(bank); }
    std::vector<int> banks;
};

// Registered for the calling thread while it lives.
class Registration {
public:
    // The list holds a raw pointer to the member, which is built before this body runs and
    // destroyed after the destructor's. Both ends have to run on the same thread, since
    // registrations belong to the calling one.
    Registration() { EXPECT_EQ(DCAChList::getInstance()->registerFaderBankChangedCallBack(&bank), 0); }
    ~Registration() { EXPECT_EQ(DCAChList::getInstance()->unregisterFaderBankChangedCallBack(&bank), 0); }
    RecordingBank bank;
};

class FaderBankTest : public BankTest {};

TEST_F(FaderBankTest, SelectingTheRightHalfOfAPairAnnouncesOnceInTheSameTask) {
    ORVANE::OrvaneHUIFaderBankStIn bank;
    ASSERT_EQ(bank.setModelDataCollection(models()), 0);
    set("FaderBank/SelectedBank", {0}, FaderBank::FADERBANK_STIN);
    notify();
    // Two callbacks on one thread: a single pending announcement has to reach both of them.
    Registration first, second;
    // The strip starts on the left half. In this bank strip 0 carries the pair STIN 0/1, strip 1
    // FX_RTN 0/1 and strip 2 FX_RTN 2/3.
    ASSERT_EQ(bank.getChInfo(0), ch(C::CH_CAT_STIN, 0));

    select(ch(C::CH_CAT_STIN, 1));
    notify();
    EXPECT_EQ(bank.getChInfo(0), ch(C::CH_CAT_STIN, 1));
    EXPECT_EQ(bank.getChInfo(1), ch(C::CH_CAT_FX_RTN, 0));  // another pair keeps its half
    // The second index picks the memory slot of a bank: 2 is the stereo input bank, 1 the second
    // input bank, 0 the first.
    EXPECT_EQ(get("FaderBank/Bank/SelectedCH", {0, 2}), ch(C::CH_CAT_STIN, 1).toData());
    EXPECT_TRUE(first.bank.banks.empty());  // delivered at the next update only
    {
        // An update on another thread succeeds but must not deliver, or use up, what is pending
        // for this one.
        Worker other;
        other.run([] { EXPECT_EQ(DCAChList::getInstance()->update(), 0); });
    }
    EXPECT_TRUE(first.bank.banks.empty());
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(first.bank.banks, (std::vector<int>{FaderBank::FADERBANK_STIN}));
    EXPECT_EQ(second.bank.banks, (std::vector<int>{FaderBank::FADERBANK_STIN}));

    // The same channel once more changes nothing and announces nothing.
    ModelFramework::IModelData* selected = nullptr;
    // The length passed with the path is sizeof, so it counts the terminating zero.
    static const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    ASSERT_EQ(models()->getModelData(selected, kSelected, sizeof kSelected), 0);
    // Calling the handler directly repeats a change report without any new value, which a second
    // select() might not produce. The size stays at 1 because the strip already shows this half.
    bank.dataChanged(*selected, ModelFramework::REASON_CHANGED);
    (void)selected->release();
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(first.bank.banks.size(), 1u);

    // The left half again: the strip follows.
    select(ch(C::CH_CAT_STIN, 0));
    notify();
    EXPECT_EQ(bank.getChInfo(0), ch(C::CH_CAT_STIN, 0));
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(first.bank.banks.size(), 2u);
}

// Strips belong to the bank and are seen from every thread, while an announcement is queued for
// the thread that dispatched the change. Registering, notifying, updating and unregistering
// therefore all go through the same Worker.
TEST_F(FaderBankTest, AChangeDispatchedInAnotherTaskIsAnnouncedThere) {
    ORVANE::OrvaneHUIFaderBankStIn bank;
    ASSERT_EQ(bank.setModelDataCollection(models()), 0);
    set("FaderBank/SelectedBank", {0}, FaderBank::FADERBANK_STIN);
    notify();
    Registration here;
    Worker other;
    RecordingBank there;
    other.run([&] { EXPECT_EQ(DCAChList::getInstance()->registerFaderBankChangedCallBack(&there), 0); });
    // The selection is written on the test's thread; what decides where the announcement goes is
    // the thread that runs notify() next.
    select(ch(C::CH_CAT_FX_RTN, 3));
    other.run([&] { notify(); });
    EXPECT_EQ(bank.getChInfo(2), ch(C::CH_CAT_FX_RTN, 3));
    // This thread has a callback registered but dispatched nothing, so its update finds nothing to
    // deliver.
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_TRUE(here.bank.banks.empty());
    other.run([&] {
        EXPECT_EQ(DCAChList::getInstance()->update(), 0);
        // The callback is declared after the Worker and so is destroyed before it; it has to be
        // taken off the list explicitly, and on the thread that registered it.
        EXPECT_EQ(DCAChList::getInstance()->unregisterFaderBankChangedCallBack(&there), 0);
    });
    EXPECT_EQ(there.banks, (std::vector<int>{FaderBank::FADERBANK_STIN}));
}

TEST_F(FaderBankTest, OnlyTheActiveBankFollowsTheSelection) {
    ORVANE::OrvaneHUIFaderBankStIn stin;
    ORVANE::OrvaneHUIFaderBankInput1 input;
    ASSERT_EQ(stin.setModelDataCollection(models()), 0);
    ASSERT_EQ(input.setModelDataCollection(models()), 0);
    Registration here;
    select(ch(C::CH_CAT_STIN, 1));  // input 1 is active
    notify();
    EXPECT_EQ(stin.getChInfo(0), ch(C::CH_CAT_STIN, 0));
    // The selection is remembered in the slot of the active bank, here slot 0 for input 1,
    // although that bank has no strip for a stereo input. The stereo input bank's slot 2 does not
    // take it.
    EXPECT_EQ(get("FaderBank/Bank/SelectedCH", {0, 0}), ch(C::CH_CAT_STIN, 1).toData());
    EXPECT_EQ(get("FaderBank/Bank/SelectedCH", {0, 2}), 201529033u);
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_TRUE(here.bank.banks.empty());  // the input strips did not change

    // Becoming active rebuilds with the selected channel and announces at once.
    EXPECT_EQ(stin.setFaderBankMode(FaderBank::FADERBANK_STIN), 0);
    notify();
    EXPECT_EQ(stin.getFaderBankMode(), FaderBank::FADERBANK_STIN);
    // The channel was selected while this bank was inactive, so its strips ignored it then; the
    // rebuild on activation reads the current selection and picks the right half.
    EXPECT_EQ(stin.getChInfo(0), ch(C::CH_CAT_STIN, 1));
    // No update() has run since the switch. A changed selection waits for the update, a changed
    // bank does not.
    EXPECT_EQ(here.bank.banks, (std::vector<int>{FaderBank::FADERBANK_STIN}));
}

// The panel thread rebuilds the strips at the DCA list's update while the
// GUI reads them: every read sees a whole list, one half of the pair or the
// other, never an emptied or half-built one.
TEST_F(FaderBankTest, StripsReadWhileAnotherThreadRebuildsThemAreWhole) {
    ORVANE::OrvaneHUIFaderBankStIn bank;
    ASSERT_EQ(bank.setModelDataCollection(models()), 0);
    set("FaderBank/SelectedBank", {0}, FaderBank::FADERBANK_STIN);
    notify();
    select(ch(C::CH_CAT_STIN, 1));
    notify();
    ASSERT_EQ(bank.getChInfo(0), ch(C::CH_CAT_STIN, 1));

    std::atomic<bool> done(false);
    // The first read is awaited before the rebuilding starts, so that the two threads really
    // overlap. Torn reads are counted here and checked after the join, on the test's own thread.
    std::atomic<unsigned int> reads(0), torn(0);
    std::thread reader([&] {
        while (!done.load()) {
            const ORVANE::OrvaneChInfo strip = bank.getChInfo(0);
            // Both halves are accepted, because a rebuild may pass through the left one before the
            // selection is applied. An emptied list would show up as a strip that is neither.
            if (strip != ch(C::CH_CAT_STIN, 0) && strip != ch(C::CH_CAT_STIN, 1)) ++torn;
            ++reads;
        }
    });
    while (reads.load() == 0) std::this_thread::yield();
    // Each call rebuilds the list directly, without a round through the DCA list; the selection
    // stays on the right half, so that is also the final state.
    for (int i = 0; i < 2000; ++i) (void)bank.notifyDataChange();
    // The reader holds references to the bank and the counters, so it has to be stopped and joined
    // before they leave scope.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0u);
    EXPECT_EQ(bank.getChInfo(0), ch(C::CH_CAT_STIN, 1));
}

TEST_F(FaderBankTest, BankValuesOutsideTheRangeSelectTheFirstInputBank) {
    ORVANE::OrvaneHUIFaderBankInput1 bank;
    EXPECT_EQ(bank.getFaderBankMode(), FaderBank::FADERBANK_INPUT1);  // unbound
    ASSERT_EQ(bank.setModelDataCollection(models()), 0);
    // One value above the range and one below it. Both fall back to the first input bank, also
    // when a valid bank could have been the nearest.
    for (unsigned int stored : {9u, 0u}) {
        set("FaderBank/SelectedBank", {0}, stored);
        notify();
        EXPECT_EQ(bank.getFaderBankMode(), FaderBank::FADERBANK_INPUT1) << stored;
    }
    set("FaderBank/SelectedBank", {0}, 8u);
    // The highest valid value is kept. There is no notify() in between, so the getter does not
    // wait for the change to be dispatched.
    EXPECT_EQ((int)bank.getFaderBankMode(), 8);
    struct Case {
        int value;
        unsigned int expected;
    };
    // Values 1 to 8 pass unchanged and the others give 0. It is no clamp: 9 becomes 0, not 8.
    for (const Case& c : {Case{-1, 0}, Case{0, 0}, Case{1, 1}, Case{7, 7}, Case{8, 8}, Case{9, 0}})
        EXPECT_EQ(AbstractFaderBank::exchangeBankSelect(c.value), c.expected) << c.value;
}

TEST_F(FaderBankTest, MemorisedSelectionIsRecalledWithTheBanksOwnFactor) {
    set("Preference/FaderBank/MemorizeSel", {0, 0}, 1u);
    set("FaderBank/Bank/SelectedCH", {0, 1}, ch(C::CH_CAT_INPUT, 9).toData());
    ORVANE::OrvaneHUIFaderBankInput2 bank;
    ASSERT_EQ(bank.setModelDataCollection(models()), 0);
    // The bank reads its own slot, 1 for the second input bank, even though it is not the active
    // bank yet.
    EXPECT_EQ(bank.getCurrentSelectedChOnFaderBank(), ch(C::CH_CAT_INPUT, 9));
    ASSERT_EQ(bank.setFaderBankMode(FaderBank::FADERBANK_INPUT2), 0);
    notify();
    ModelFramework::IModelData* selected = nullptr;
    static const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
    ASSERT_EQ(models()->getModelData(selected, kSelected, sizeof kSelected), 0);
    unsigned char factor = 0;
    // value() also hands out the factor the value was written with. It marks this write as a
    // recall, which sets it apart from a channel selected by the user.
    EXPECT_EQ(selected->value(false, &factor).toUInt32(), ch(C::CH_CAT_INPUT, 9).toData());
    EXPECT_EQ(factor, ORVANE::MMS_FACTOR_FADERBANK_RECALL);
    (void)selected->release();
    notify();  // the bank's own write comes back and is skipped
    EXPECT_EQ(get("FaderBank/Bank/SelectedCH", {0, 1}), ch(C::CH_CAT_INPUT, 9).toData());

    // The first input bank and the group bank share slot 0.
    EXPECT_EQ(bank.setBankSelCh(KVariant(ch(C::CH_CAT_INPUT, 4).toData()), FaderBank::FADERBANK_GROUP), 0);
    // The slot follows the bank passed in, not the object asked: this is the second input bank's
    // object, writing and reading slot 0.
    EXPECT_EQ(bank.getBankSelCh(FaderBank::FADERBANK_INPUT1), ch(C::CH_CAT_INPUT, 4));
}

TEST_F(FaderBankTest, TargetBusPutsItsChannelOnTheRemoteMasterStrip) {
    ORVANE::OrvaneHUIFaderBankRemote remote;
    ORVANE::OrvaneHUIFaderBankInput1 input;
    ASSERT_EQ(remote.setModelDataCollection(models()), 0);
    ASSERT_EQ(input.setModelDataCollection(models()), 0);
    set("FaderBank/SelectedBank", {0}, FaderBank::FADERBANK_REMOTE);
    notify();
    // Registered after the bank switch was dispatched, so the announcement of that switch is not
    // counted below.
    Registration here;
    struct Case {
        unsigned int code;
        OrvaneChInfo master;
    };
    // One code range covers the buses of several kinds, and the channel index counts from 0 within
    // its kind: 3 is AUX 2, 16 is FX_BUS 1, 20 is MATRIX 3. Code 0 comes last, so the stereo
    // master has to replace another bus.
    const Case cases[] = {{16, ch(C::CH_CAT_FX_BUS, 1)},
                          {3, ch(C::CH_CAT_AUX, 2)},
                          {12, ch(C::CH_CAT_AUX_EXT, 6)},
                          {20, ch(C::CH_CAT_MATRIX, 3)},
                          {0, ch(C::CH_CAT_STEREO, 0)}};
    for (const Case& c : cases) {
        set("Common/SendsOnFader/TargetBus", {0, 0}, c.code);
        notify();
        EXPECT_EQ(remote.getChInfo(8), c.master) << c.code;
        EXPECT_EQ(input.getChInfo(8), none()) << c.code;  // the master-strip source, untouched
    }
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    // Five changes of the master strip without an update in between collapse into one
    // announcement.
    EXPECT_EQ(here.bank.banks.size(), 1u);

    // Codes beyond the table and the older family's missing effect buses.
    std::vector<OrvaneChInfo> list(3, ch(C::CH_CAT_INPUT, 0));
    // Code 20 is the last one with a channel. For 21 the call still succeeds and overwrites the
    // last entry of the list with no channel.
    EXPECT_EQ(remote.setStereoChForOverView(21, list), 0);
    EXPECT_EQ(list.back(), none());
    Environment::useProduct(ORVANE::PRODUCT_ZO5);
    // Refilled, as the entry is already empty from the call before and would hide a call that does
    // nothing.
    list.back() = ch(C::CH_CAT_INPUT, 0);
    EXPECT_EQ(remote.setStereoChForOverView(16, list), 0);
    EXPECT_EQ(list.back(), none());
    std::vector<OrvaneChInfo> empty;
    // With no last entry to overwrite, the list must stay empty rather than grow.
    EXPECT_EQ(remote.setStereoChForOverView(1, empty), 0);
    EXPECT_TRUE(empty.empty());
}

TEST_F(FaderBankTest, OnTheConsoleTheMasterStripIgnoresTheTargetBus) {
    // The application type sits in a shared instance, so it is set before the bank is built and
    // bound.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    set("FaderBank/MasterStrip/Source", {0, 3}, ch(C::CH_CAT_MATRIX, 1).toData());
    ORVANE::OrvaneHUIFaderBankRemote remote;
    ASSERT_EQ(remote.setModelDataCollection(models()), 0);
    set("FaderBank/SelectedBank", {0}, FaderBank::FADERBANK_REMOTE);
    notify();
    set("Common/SendsOnFader/TargetBus", {0, 0}, 16u);
    notify();
    // Code 16 would put FX_BUS 1 here, as in the test above; the firmware keeps the channel stored
    // as the strip's source.
    EXPECT_EQ(remote.getChInfo(8), ch(C::CH_CAT_MATRIX, 1));
}

TEST_F(FaderBankTest, ValuesThatCannotBeBoundAreLoggedAndIgnored) {
    // Declared before the bank, so it outlives the bank that is bound to it.
    ModelFramework::ModelCoreCollection empty;
    ORVANE::OrvaneHUIFaderBankInput1 bank;
    EXPECT_EQ(bank.notifyDataChange(), (kerr_t)0x80000002);
    // Binding reports success even though no value is found. The misses appear in the log, and in
    // the error notifyDataChange keeps returning as if unbound.
    ASSERT_EQ(bank.setModelDataCollection(&empty), 0);
    EXPECT_EQ(bank.notifyDataChange(), (kerr_t)0x80000002);
    const std::vector<std::string> lines = m_Log.lines();
    for (const char* what : {"selected bank", "selected Channel", "SendsOnFader TargetBus"}) {
        // Whole lines are compared, including the level mark, the closing line break and the
        // uneven capitals of the names.
        const std::string line =
            std::string("[E] AbstractFaderBank::setModelDataCollection - Don't get model data of ") + what + ".\n";
        EXPECT_NE(std::find(lines.begin(), lines.end(), line), lines.end()) << what;
    }
    // The request returns 0 but has no value to write to, so the stored bank and the reported mode
    // stay as they were.
    EXPECT_EQ(bank.setFaderBankMode(FaderBank::FADERBANK_OUTPUT), 0);
    EXPECT_EQ(get("FaderBank/SelectedBank", {0}), 0u);
    EXPECT_EQ(bank.getFaderBankMode(), FaderBank::FADERBANK_INPUT1);
    EXPECT_EQ(bank.getChInfo(0), ch(C::CH_CAT_INPUT, 0));  // still answers from its list
    EXPECT_EQ(bank.getChInfo(9), none());
}

TEST_F(FaderBankTest, WithoutALinkControlStripsKeepTheirHalf) {
    // The factory is global. The previous one is kept and put back, because the second half of
    // this test and later tests depend on it.
    const FaderBank::StereoLinkControlFactory previous = FaderBank::setStereoLinkControlFactory(nullptr);
    {
        // Built and destroyed while no factory is set, hence the separate scope.
        ORVANE::OrvaneHUIFaderBankStIn bank;
        EXPECT_FALSE(bank.exchangeLRChannel(ch(C::CH_CAT_STIN, 1)));
        EXPECT_EQ(bank.getChInfo(0), ch(C::CH_CAT_STIN, 0));
    }
    (void)FaderBank::setStereoLinkControlFactory(previous);
    ORVANE::OrvaneHUIFaderBankStIn bank;
    // Channels without the L/R bundle bit or no channel at all swap nothing.
    EXPECT_FALSE(bank.exchangeLRChannel(ch(C::CH_CAT_INPUT, 1)));
    EXPECT_FALSE(bank.exchangeLRChannel(none()));
    // The swap works on the bank's own strip list, so it needs no bound model. True means that a
    // strip changed its half.
    EXPECT_TRUE(bank.exchangeLRChannel(ch(C::CH_CAT_FX_RTN, 1)));
    EXPECT_EQ(strips(bank)[1], ch(C::CH_CAT_FX_RTN, 1));
}

}  // namespace
}  // namespace banktest
