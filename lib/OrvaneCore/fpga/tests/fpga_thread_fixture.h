// The thread "FPGA" in a device-control start-up, beside probes "RecPlay",
// "DSP" and "Diag" that keep what it sends them, over recording hardware
// objects, with a health accessor that keeps every write and fault entry.
// The test paces the thread: its timer ticks and the store's change and
// recall events reach it only when the test passes them on.
#ifndef ORVANECORE_FPGA_TESTS_FPGA_THREAD_FIXTURE_H
#define ORVANECORE_FPGA_TESTS_FPGA_THREAD_FIXTURE_H

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "DravFPGA/tests/fab_call_recorder.h"
#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "OrvaneCore/fpga/OrvaneFpgaThread.h"
#include "OrvaneCore/tests/device_control_fixture.h"

namespace fpgatest {

using dctest::waitFor;

// Health rows the controller writes.
enum : unsigned int {
    // These are the index values that SpyV2i files writes and fault entries under.
    kRowMuted = 21, kRowMasterSync = 22, kRowMasterFs = 23, kRowMonDioSync = 47, kRowFaultMaster = 86,
    kRowFaultDio = 87,
};
// Number of the status field, used both for the facade collection and for reading values by path.
const unsigned int kStatus = 7;

// Puts itself in place as the global accessor for its lifetime and restores the one before it, so
// spies must end in the reverse order of their creation. The lock is needed because the thread
// writes while the test reads.
class SpyV2i : public V2I::IV2iDataAccessor {
public:
    SpyV2i() : m_Previous(V2I::setV2iDataAccessor(this)) {}
    ~SpyV2i() override { (void)V2I::setV2iDataAccessor(m_Previous); }

    kerr_t setV2iParameter(unsigned int unit, unsigned int index, unsigned int a, unsigned int b,
                           int32_t value) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        // The controller is expected to write to unit 255 with both sub-indices 0; a write
        // elsewhere fails the test at this point.
        EXPECT_EQ(255u, unit);
        EXPECT_EQ(0u, a + b);
        // Keeps only the newest value for each row, whereas fault entries are all kept in the
        // order they came.
        m_Last[index] = value;
        return 0;
    }
    kerr_t addFaultStatusHistory(unsigned int index, unsigned int, unsigned int, int32_t value,
                                 const unsigned int*) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Faults.push_back({index, value});
        return 0;
    }
    // The last value written, -1 for none.
    int32_t last(unsigned int index) const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        auto it = m_Last.find(index);
        return it == m_Last.end() ? -1 : it->second;
    }
    // Empties the list as it returns it, so each entry is seen once and the next call shows only
    // what was added since.
    std::vector<std::pair<unsigned int, int32_t>> takeFaults() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::pair<unsigned int, int32_t>> out;
        out.swap(m_Faults);
        return out;
    }
    // Afterwards last() gives -1 for every row until it is written again.
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Last.clear();
        m_Faults.clear();
    }

private:
    V2I::IV2iDataAccessor* m_Previous;
    mutable std::mutex m_Mutex;
    std::map<unsigned int, int32_t> m_Last;
    std::vector<std::pair<unsigned int, int32_t>> m_Faults;
};

// Runs the real thread but lets the test decide when time passes. The helpers read the thread's
// state in lambdas on the thread itself, which relies on runInThread returning only after the
// lambda has run, as they capture locals by reference.
class FpgaUnderTest : public tmstest::RunsInThread<ORVANE::OrvaneFpgaThread> {
public:
    // Ends the task while this class is still whole; once this destructor is done, the overrides
    // and paced are gone although the task could still call them.
    ~FpgaUnderTest() override { (void)release(); }

    // Off: the thread's own timer and the store's events reach it as usual.
    std::atomic<bool> paced{true};

    // Swallows the real timer while paced, so that the number of passes is exactly what tick()
    // asked for. With the timer getting through, a test that counts stages would depend on its own
    // speed.
    kerr_t onTimer(unsigned int timerId, unsigned int count) override {
        if (paced && !m_Passing) return 0;
        return OrvaneFpgaThread::onTimer(timerId, count);
    }
    // Timer 0 ticks, on the thread.
    void tick(int n = 1) {
        // All n passes run in one lambda without waiting, so 50 ticks do not cost the five seconds
        // they would take on the 100 ms timer.
        runInThread([&] {
            m_Passing = true;
            for (int i = 0; i < n; ++i) (void)OrvaneFpgaThread::onTimer(0, 0);
            m_Passing = false;
        });
    }
    void paramChanged() {
        // Calls the hook directly, because the event that normally leads to it is dropped in
        // onReceiveEvent while paced.
        runInThread([&] { (void)OrvaneFpgaThread::onChangeMMSParam(); });
    }
    void recalled() {
        runInThread([&] { (void)OrvaneFpgaThread::onRecalled(); });
    }
    // Forgets every change the local facades saw.
    void clearMarks() {
        runInThread([&] {
            for (unsigned int i = 0; i < LOCAL_FACADE_NUM; ++i) {
                DeviceControl::IFacade* f = localFacade(i);
                unsigned int roots = 0;
                if (f == nullptr || f->getRootNum(&roots) < 0) continue;
                for (unsigned int r = 0; r < roots; ++r) {
                    char root[24] = {};
                    unsigned char changed = 0;
                    // The final 1 asks for the marks to be cleared; no handler runs, so the
                    // hardware record stays as it was.
                    if (f->getRootIdentifier(root, r) >= 0) (void)f->isChangedFast(&changed, root, nullptr, nullptr, 0, 1);
                }
            }
        });
    }
    // The tests see 0 after a reset, 1 while a clock change runs and 2 when locked; -1 would mean
    // that the lambda did not run.
    int32_t lockState() {
        int32_t s = -1;
        runInThread([&] { s = dioController().lockState(); });
        return s;
    }
    int32_t stage() {
        int32_t s = -1;
        runInThread([&] { s = dioController().stage(); });
        return s;
    }
    unsigned int dspState() {
        unsigned int s = 0;
        runInThread([&] { s = dioController().dspState(); });
        return s;
    }
    bool holdsFacades() {
        bool held = false;
        runInThread([&] {
            auto* c = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades());
            // Looks at one facade of each kind. ConsoleStatus is the last slot buildLocalFacade
            // fills, so the loop has got through by then.
            held = c != nullptr && c->getFacade(kStatus) != nullptr && localFacade(LOCAL_CONSOLE_STATUS) != nullptr;
        });
        return held;
    }
    // The pointer stays with the thread and may be used only until the facades are next given
    // back.
    DeviceControl::IFacade* local(unsigned int index) {
        DeviceControl::IFacade* f = nullptr;
        runInThread([&] { f = localFacade(index); });
        return f;
    }
    kerr_t buildLocal() {
        kerr_t r = 0;
        runInThread([&] { r = buildLocalFacade(); });
        return r;
    }
    kerr_t releaseLocal() {
        kerr_t r = 0;
        runInThread([&] { r = releaseLocalFacade(); });
        return r;
    }
    // Clears the change marks of the facade collection only.
    void clearCollectionMarks() {
        runInThread([&] {
            auto* c = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades());
            if (c != nullptr) (void)c->clearAllDirty();
        });
    }
    // Plays store state 2 on the thread, which gives back the collection's facades and the local
    // ones.
    void giveBack() {
        runInThread([&] { (void)OrvaneFpgaThread::onChangeMMSStatus(2); });
    }

protected:
    // The store's change and recall events wait for the test.
    kerr_t onReceiveEvent(unsigned int event) override {
        // Other events still pass, so start-up, messages and run-mode changes work as usual while
        // the test paces the rest.
        if (paced && (event == ORVANE::EVENT_MMS_PARAM_CHANGED || event == ORVANE::EVENT_RECALLED)) return 0;
        return OrvaneFpgaThread::onReceiveEvent(event);
    }

private:
    bool m_Passing = false;
};

class FpgaThreadTest : public dctest::DeviceControlTest {
protected:
    // The recording factory has to be there before startFpga, since onInitialize asks
    // fabFactory::current() for its objects. The product type is global, so the old one is kept
    // for TearDown.
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        m_PreviousType = info->productType();
        info->test_SetProductType(ORVANE::PRODUCT_RV8S);
        m_Factory.reset(new fabtest::RecordingFactory());
    }
    // The order matters: the facades go back while the thread still runs, then the tree stops,
    // then the thread is deleted, and only then the factory its hardware objects record into.
    void TearDown() override {
        if (m_Fpga && m_Root) m_Fpga->giveBack();
        stop();
        m_Fpga.reset();
        m_Factory.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(m_PreviousType);
        dctest::DeviceControlTest::TearDown();
    }
    // The tree with "FPGA", its facades held; `product` sets "ProductState"
    // 1 (the start-up programming in run mode 0).
    void startFpga(bool product = true) {
        m_Fpga.reset(new FpgaUnderTest());
        // The order of these names is the index order that probe() relies on.
        m_ExtraNames = {"RecPlay", "DSP", "Diag"};
        m_ExtraThreads = {{"FPGA", m_Fpga.get()}};
        start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitFor([&] { return m_Fpga->holdsFacades(); }, 20000));
        if (product) {
            publish("ProductState", 1);
            // This call is the last one of the start-up programming, so once it is recorded the
            // rest is in the record too, and a later take() removes it all.
            ASSERT_TRUE(waitFor([&] { return calls().count("doConnectMMS(Calibration,ConsoleStatus)") == 1; }));
        }
    }
    dctest::Probe& probe(const char* name) {
        // Any name other than the first two gives "Diag".
        const size_t i = name == std::string("RecPlay") ? 0 : name == std::string("DSP") ? 1 : 2;
        return *m_Extra.at(i);
    }
    // The messages a probe got with that id and item, as item values; what
    // was sent before is taken first.
    std::vector<unsigned int> sent(const char* thread, unsigned int id, const char* item) {
        // An empty lambda makes the probe work through its queue up to here, so the list below is
        // complete.
        probe(thread).runInThread([] {});
        std::vector<unsigned int> out;
        for (const dctest::Received& r : probe(thread).received())
            if (r.message.messageId() == id && r.message.data(item).isValid())
                out.push_back(r.message.data(item).toUInt32());
        return out;
    }
    // Sets a run mode and waits until the thread has it.
    void runMode(unsigned int mode) {
        publish("RunMode", mode);
        ASSERT_TRUE(waitFor([&] {
            // Starts at a value that no test asks for, so the wait cannot end before the thread's
            // mode has been read.
            ORVANE::RUNMODE seen = 99;
            m_Fpga->runInThread([&] { seen = m_Fpga->runMode(); });
            return seen == mode;
        }));
    }
    static std::string text(unsigned int field, const char* path) {
        KVariant v = dctest::at(field, path).getValue();
        // A value without text becomes an empty string, because building std::string from null is
        // undefined.
        return v.toString() != nullptr ? v.toString() : "";
    }
    static unsigned int number(unsigned int field, const char* path) {
        return dctest::at(field, path).getValue().toUInt32();
    }
    static void write(unsigned int field, const char* path, const KVariant& value,
                      std::vector<unsigned int> indices = {}) {
        // A failed ASSERT leaves only this helper, not the test that called it, so the path is
        // added to find the place.
        ASSERT_GE(dctest::at(field, path, indices).setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    static KVariant str(const char* s) { return KVariant(s, (unsigned int)strlen(s)); }
    fabtest::FabCalls& calls() { return m_Factory->calls; }

    std::unique_ptr<fabtest::RecordingFactory> m_Factory;
    std::unique_ptr<FpgaUnderTest> m_Fpga;
    // Built with the fixture, before SetUp, so it also sees what the thread writes during
    // start-up.
    SpyV2i m_Spy;
    ORVANE::ProductType m_PreviousType = ORVANE::ProductType();
};

}  // namespace fpgatest

#endif
