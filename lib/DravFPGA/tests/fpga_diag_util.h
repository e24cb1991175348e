// The self-test's and the update's simulated hardware: a register sink that
// answers the Dante loop and the LQ9 line from what was written, a wait hook
// that records the waits instead of sleeping, and a "Diag" probe thread that
// takes the replies.
#ifndef DRAVFPGA_TESTS_FPGA_DIAG_UTIL_H
#define DRAVFPGA_TESTS_FPGA_DIAG_UTIL_H

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DravFPGA/fab_Wait.h"
#include "TMS/SystemThread.h"
#include "TMS/tests/tms_test_util.h"
#include "fpga_test_util.h"

namespace fpgatest {

class WaitRecorder : public FAB_WAIT::IWaitHook {
public:
    WaitRecorder() : m_Previous(FAB_WAIT::setWaitHook(this)) {}
    ~WaitRecorder() override { (void)FAB_WAIT::setWaitHook(m_Previous); }
    WaitRecorder(const WaitRecorder&) = delete;
    WaitRecorder& operator=(const WaitRecorder&) = delete;
    void waited(unsigned int ms) override {
        waits.push_back(ms);
        if (onWait) onWait(ms);
    }
    unsigned int total() const {
        unsigned int sum = 0;
        for (unsigned int w : waits) sum += w;
        return sum;
    }
    std::vector<unsigned int> waits;
    std::function<void(unsigned int)> onWait;

private:
    FAB_WAIT::IWaitHook* m_Previous;
};

// Keeps the writes like RegisterCapture and lets the reads follow them: the
// monitor word of a Dante input answers the loop pattern unless the input
// is in deadDanteInputs; with linkGpio the LQ9 hard-mute line (status bit 2)
// follows GPIO output 0.
class SimulatedFpga : public RegisterCapture {
public:
    void registerWritten(uint16_t address, uint16_t data) override {
        RegisterCapture::registerWritten(address, data);
        FAB_BUS::ReadAnswers& a = FAB_BUS::readAnswers();
        if (address == 0x0700) {
            const unsigned interfaceNo = data >> 11, channel = data & 0x7FFu;
            bool dead = false;
            for (unsigned d : deadDanteInputs) dead = dead || (interfaceNo == 2 && channel == d);
            if (interfaceNo == 2) ++danteReads[channel & 15];
            a.inputMonitor = dead ? 0u : 0x55555555u;
        }
        if (address == 0x0302 && linkGpio)
            a.hardMuteStatus = (uint16_t)((a.hardMuteStatus & ~0x0004) | ((data & 1u) << 2));
    }
    std::vector<unsigned> deadDanteInputs;
    unsigned danteReads[16] = {};
    bool linkGpio = false;
};

// A thread system with a probe "Diag" that records the replies.
class DiagProbe {
public:
    DiagProbe() {
        oswrap_test_Set1msOffset(0);
        TMS::test_SetSendRetryPeriodMs(100);
        m_System.reset(new TMS::TMSystem());
        diag.reset(new tmstest::RecordingThread(32));
        EXPECT_EQ(diag->initializeAs("Diag"), 0);
        EXPECT_EQ(diag->start(TMS::AbstractMessage::getNullDataMap()), 0);
    }
    ~DiagProbe() {
        diag.reset();
        m_System.reset();
    }
    struct Reply {
        std::string name;
        int result;
        std::string text;
    };
    // Waits for n replies in all and returns them.
    std::vector<Reply> replies(size_t n) {
        EXPECT_TRUE(tmstest::waitFor([&] { return diag->messageCount() >= n; }, 5000));
        std::vector<Reply> out;
        for (const TMS::AbstractMessage& m : diag->messages()) {
            const char* name = m.data("CommandName").toString();
            const char* text = m.data("Message").toString();
            out.push_back({name ? name : "", m.data("Result").toInt32(), text ? text : ""});
        }
        return out;
    }

    tmstest::LogCapture log;
    std::unique_ptr<tmstest::RecordingThread> diag;

private:
    std::unique_ptr<TMS::TMSystem> m_System;
};

}  // namespace fpgatest

#endif
