// Stand-ins for the FPGA layer's objects that record every call of the
// contract the FPGA thread and the digital-I/O controller use, as
// "name(arguments)" texts in one list in call order. Facades appear by their
// field's root name ("Processing"), a missing one as "null". The control's
// reads are scripted; any call whose text equals `failing` answers
// 0x80000000. Install the factory before the objects are made.
#ifndef DRAVFPGA_TESTS_FAB_CALL_RECORDER_H
#define DRAVFPGA_TESTS_FAB_CALL_RECORDER_H

#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "DravFPGA/fabFactory.h"
#include "devctrl/IFacade.h"

namespace fabtest {

// Collects what the recording objects below report and holds the values their reads answer. The
// mutex guards the list and the failing text, and the scripted reads are atomics, so a test can
// script and inspect while another thread makes the calls.
class FabCalls {
public:
    // -1: the word clock reads back what was set last.
    std::atomic<int> wordClockRead{-1};
    std::atomic<int> sysMuteRead{0};
    std::atomic<int> lq9HardMuteRead{0};

    // One text fails at a time: setting another replaces it, and until then every matching call
    // fails, not just the first.
    void setFailing(const std::string& call) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Failing = call;
    }
    // Records the call; 0x80000000 when it is the failing one.
    int32_t record(const std::string& call) {
        // A failing call is listed too, so a test sees that it was attempted. The cast makes
        // 0x80000000 the most negative 32-bit value.
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(call);
        return call == m_Failing ? (int32_t)0x80000000 : 0;
    }
    // Swapping under the lock empties the list in the same step, so a call recorded meanwhile
    // turns up in the next take instead of being lost.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::string> out;
        out.swap(m_Calls);
        return out;
    }
    // Returns a copy, because the list may grow as soon as the lock is released.
    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }
    // Takes no lock itself: calls() locks, and locking this mutex twice on one thread is not
    // allowed. Calls already removed by take() no longer count.
    int count(const std::string& call) const {
        const std::vector<std::string> all = calls();
        return (int)std::count(all.begin(), all.end(), call);
    }
    // Changed by RecordingCtrl::setWordClock when a set succeeds; read back while wordClockRead is
    // negative.
    std::atomic<int> lastWordClock{0};

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    std::string m_Failing;
};

// The buffer holds a root name of up to 23 characters and its terminator; a negative status from
// the facade gives "?".
inline std::string fabName(DeviceControl::IFacade* facade) {
    if (facade == nullptr) return "null";
    char root[24] = {};
    return facade->getRootIdentifier(root, 0) >= 0 ? root : "?";
}

// An empty second or third argument is dropped along with its comma, so "f" with "1", "" and "2"
// becomes "f(1,2)". Expected texts have no space after a comma.
inline std::string fabCall(const char* name, const std::string& a = "", const std::string& b = "",
                           const std::string& c = "") {
    std::string s = std::string(name) + "(" + a;
    if (!b.empty()) s += "," + b;
    if (!c.empty()) s += "," + c;
    return s + ")";
}

// Keeps a reference to the FabCalls it is given, which must therefore outlive it.
class RecordingCtrl : public fabCtrl {
public:
    explicit RecordingCtrl(FabCalls& calls) : fabCtrl(StandIn{}), m_Calls(calls) {}

    int32_t setSysMute(uint8_t on) override { return m_Calls.record(fabCall("setSysMute", std::to_string(on))); }
    // Not recorded, unlike getWordClock, so a test won't find this read in the list.
    int32_t getSysMute(uint8_t* on) const override {
        *on = (uint8_t)m_Calls.sysMuteRead.load();
        return 0;
    }
    int32_t setAnalogInMute(bool mute) override {
        return m_Calls.record(fabCall("setAnalogInMute", mute ? "1" : "0"));
    }
    // An out-of-range clock is still recorded, but answers 0x80000001 even when its text is the
    // failing one. Neither a rejected nor a failing set changes lastWordClock.
    int32_t setWordClock(FAB_WORD_CLOCK clock) override {
        const int32_t r = m_Calls.record(fabCall("setWordClock", std::to_string(clock)));
        if (clock > FAB_WORD_CLOCK_DANTE) return (int32_t)0x80000001;
        if (r == 0) m_Calls.lastWordClock = (int)clock;
        return r;
    }
    // With wordClockRead at -1 and a last successful set of 2 this reads 2; with wordClockRead at
    // 1 it reads 1 whatever was set. The value is stored even when "getWordClock()" is the failing
    // call.
    int32_t getWordClock(FAB_WORD_CLOCK* clock) const override {
        const int scripted = m_Calls.wordClockRead.load();
        *clock = (FAB_WORD_CLOCK)(scripted >= 0 ? scripted : m_Calls.lastWordClock.load());
        return m_Calls.record("getWordClock()");
    }
    // As with the word clock, the range error takes precedence over a scripted failure.
    int32_t setRecClk(FAB_2TRREC_CLOCK clock) override {
        const int32_t r = m_Calls.record(fabCall("setRecClk", std::to_string(clock)));
        return clock > FAB_2TRREC_CLOCK_1 ? (int32_t)0x80000001 : r;
    }
    int32_t setHardMuteEnable(FAB_HARD_MUTE source, uint8_t on) override {
        return m_Calls.record(fabCall("setHardMuteEnable", std::to_string(source), std::to_string(on)));
    }
    // Only the LQ9 source can be scripted; the others read as inactive. The call is not recorded.
    int32_t getHardMuteStatus(FAB_HARD_MUTE source, uint8_t* active) const override {
        *active = source == FAB_HARD_MUTE_LQ9 ? (uint8_t)m_Calls.lq9HardMuteRead.load() : 0;
        return 0;
    }
    int32_t setADDAPowDown(uint8_t down) override {
        return m_Calls.record(fabCall("setADDAPowDown", std::to_string(down)));
    }
    int32_t setADDAFsMode(FAB_ADDA_FSMODE mode) override {
        const int32_t r = m_Calls.record(fabCall("setADDAFsMode", std::to_string(mode)));
        return mode > FAB_ADDA_FSMODE_DOUBLE ? (int32_t)0x80000001 : r;
    }

private:
    FabCalls& m_Calls;
};

// Defines an override that records its own name, the facade and the root: doChangedGain with a
// null facade and root "Input" gives "doChangedGain(null,Input)". The root must not be null, since
// it is turned into a std::string.
#define FABTEST_CHANGED(name) \
    kerr_t name(DeviceControl::IFacade* f, const char* root) override { return m_Calls.record(fabCall(#name, fabName(f), root)); }
// The recall form has no root, so its text holds the facade's name alone.
#define FABTEST_RECALLED(name) \
    kerr_t name(DeviceControl::IFacade* f) override { return m_Calls.record(fabCall(#name, fabName(f))); }

class RecordingPatch : public ORVANE::fabPatch {
public:
    explicit RecordingPatch(FabCalls& calls) : fabPatch(nullptr), m_Calls(calls) {}
    kerr_t initialize() override { return m_Calls.record("patch.initialize()"); }
    FABTEST_CHANGED(doChangedPatchInput)
    FABTEST_CHANGED(doChangedPatchStIn)
    FABTEST_CHANGED(doChangedPatchFxRtn)
    FABTEST_CHANGED(doChangedPatchInsInInput)
    FABTEST_CHANGED(doChangedPatchInsInMix)
    FABTEST_CHANGED(doChangedPatchInsInMatrix)
    FABTEST_CHANGED(doChangedPatchInsInStereo)
    FABTEST_CHANGED(doChangedPatchOmniOut)
    FABTEST_CHANGED(doChangedPatchDanteOut)
    FABTEST_CHANGED(doChangedPatchUSBOut)
    FABTEST_CHANGED(doChangedPatchRecOut)
    FABTEST_RECALLED(doRecalledPatchInput)
    FABTEST_RECALLED(doRecalledPatchStIn)
    FABTEST_RECALLED(doRecalledPatchFxRtn)
    FABTEST_RECALLED(doRecalledPatchInsInInput)
    FABTEST_RECALLED(doRecalledPatchInsInMix)
    FABTEST_RECALLED(doRecalledPatchInsInMatrix)
    FABTEST_RECALLED(doRecalledPatchInsInStereo)
    FABTEST_RECALLED(doRecalledPatchOmniOut)
    FABTEST_RECALLED(doRecalledPatchDanteOut)
    FABTEST_RECALLED(doRecalledPatchUSBOut)
    FABTEST_RECALLED(doRecalledPatchRecOut)

private:
    FabCalls& m_Calls;
};

class RecordingHeadAmp : public ORVANE::fabHeadAmp {
public:
    explicit RecordingHeadAmp(FabCalls& calls) : fabHeadAmp(nullptr), m_Calls(calls) {}
    kerr_t initialize() override { return m_Calls.record("headAmp.initialize()"); }
    kerr_t doConnectSetupMMS(DeviceControl::IFacade* setup) override {
        return m_Calls.record(fabCall("doConnectSetupMMS", fabName(setup)));
    }
    kerr_t doConnectMMS(DeviceControl::IFacade* calibration, DeviceControl::IFacade* status) override {
        return m_Calls.record(fabCall("doConnectMMS", fabName(calibration), fabName(status)));
    }
    FABTEST_CHANGED(doChangedPhantom)
    FABTEST_CHANGED(doChangedGain)
    kerr_t doChangedPhantomMaster(DeviceControl::IFacade* setup, const char* root,
                                  DeviceControl::IFacade* processing) override {
        return m_Calls.record(fabCall("doChangedPhantomMaster", fabName(setup), root, fabName(processing)));
    }
    FABTEST_RECALLED(doRecalledPhantom)
    FABTEST_RECALLED(doRecalledGain)
    // Every tick: counted, not listed.
    kerr_t onTimer(unsigned int timerId, unsigned int elapsedMs) override {
        ticks++;
        lastTimer = timerId;
        lastElapsed = elapsedMs;
        return 0;
    }
    // Static, so a test can read them without a pointer to the object the factory handed out. They
    // are not reset for a new object, so compare with a count taken beforehand.
    static std::atomic<int> ticks;
    static std::atomic<unsigned int> lastTimer, lastElapsed;

private:
    FabCalls& m_Calls;
};

// Inline lets several test sources include this header and still share one counter.
inline std::atomic<int> RecordingHeadAmp::ticks{0};
inline std::atomic<unsigned int> RecordingHeadAmp::lastTimer{0};
inline std::atomic<unsigned int> RecordingHeadAmp::lastElapsed{0};

class RecordingDiag : public ORVANE::fabDiag {
public:
    explicit RecordingDiag(FabCalls& calls) : fabDiag(nullptr), m_Calls(calls) {}
    kerr_t initialize() override { return m_Calls.record("diag.initialize()"); }
    kerr_t setFacade(DeviceControl::IFacade* f) override { return m_Calls.record(fabCall("diag.setFacade", fabName(f))); }
    void clearFacade() override { (void)m_Calls.record("diag.clearFacade()"); }
    kerr_t onChangeMMSStatus(ORVANE::MMSSTAT state) override {
        return m_Calls.record(fabCall("diag.onChangeMMSStatus", std::to_string(state)));
    }
    // Counted like the head amplifier's ticks, so cyclic calls don't crowd the list.
    kerr_t onCyclicProcess() override {
        cycles++;
        return 0;
    }
    kerr_t onTimer() override {
        ticks++;
        return 0;
    }
    // Runs no test: command 3 with sequence 7 just records "diagExec(3,7)" and returns the
    // recorder's status.
    kerr_t diagExec(int command, uint32_t sequence) override {
        return m_Calls.record(fabCall("diagExec", std::to_string(command), std::to_string(sequence)));
    }
    kerr_t diagResult(int command) override { return m_Calls.record(fabCall("diagResult", std::to_string(command))); }
    // Shared by all RecordingDiag objects and carried over from one to the next.
    static std::atomic<int> cycles, ticks;

private:
    FabCalls& m_Calls;
};

inline std::atomic<int> RecordingDiag::cycles{0};
inline std::atomic<int> RecordingDiag::ticks{0};

class RecordingUpdate : public ORVANE::fabUpdate {
public:
    explicit RecordingUpdate(FabCalls& calls) : fabUpdate(nullptr), m_Calls(calls) {}
    kerr_t initialize() override { return m_Calls.record("update.initialize()"); }
    kerr_t checkUpdate() override { return m_Calls.record("checkUpdate()"); }
    kerr_t execUpdate() override { return m_Calls.record("execUpdate()"); }

private:
    FabCalls& m_Calls;
};

#undef FABTEST_CHANGED
#undef FABTEST_RECALLED

// Hands out recording objects while it is installed; `without` names the
// objects it leaves out ("diag"), as a failed allocation would.
class RecordingFactory : public ORVANE::fabFactory {
public:
    // The factory installs itself while m_Previous, the last member, is initialised, so calls and
    // without already exist by then. Moving m_Previous above them would break this.
    RecordingFactory() : m_Previous(install(this)) {}
    // Puts back the factory found at construction, so nested factories must be destroyed in
    // reverse order.
    ~RecordingFactory() override { (void)install(m_Previous); }
    // A copy's destructor would also put the previous factory back, while the original was still
    // meant to be installed.
    RecordingFactory(const RecordingFactory&) = delete;
    RecordingFactory& operator=(const RecordingFactory&) = delete;

    // The control can't be left out through `without`; it is made on every call.
    fabCtrl* createCtrl() override { return new RecordingCtrl(calls); }
    ORVANE::fabPatch* createPatch() override { return made("patch") ? new RecordingPatch(calls) : nullptr; }
    ORVANE::fabHeadAmp* createHeadAmp() override { return made("headAmp") ? new RecordingHeadAmp(calls) : nullptr; }
    ORVANE::fabDiag* createDiag() override { return made("diag") ? new RecordingDiag(calls) : nullptr; }
    ORVANE::fabUpdate* createUpdate() override { return made("update") ? new RecordingUpdate(calls) : nullptr; }

    // The objects handed out refer to this member, so the factory must outlive them.
    FabCalls calls;
    // Not guarded by a lock, so fill it before another thread asks for objects.
    std::vector<std::string> without;

private:
    // Names must match exactly "patch", "headAmp", "diag" or "update"; other text has no effect.
    bool made(const char* name) const { return std::find(without.begin(), without.end(), name) == without.end(); }
    ORVANE::fabFactory* m_Previous;
};

}  // namespace fabtest

#endif
