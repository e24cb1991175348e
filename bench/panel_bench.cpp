// The panel thread's 10 ms tick over a running panel system: the take-in of
// nine moving faders and a turned knob, the panel timers and the system's
// run, beside the idle tick (no report pending) as the baseline. The board
// is a pty whose far end only drains; its reports are fed to the port
// wrapper as the serial reader would feed them. A fader-bank switch through
// the view layer, up to the master strip following on the layer's tick,
// stands beside the eight bare channel loads of the strips it reloads.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <pty.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionChStrip.h"
#include "OrvaneHUI/OrvaneHUISystem.h"
#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "oswrap/oswrap.h"

namespace {

typedef std::vector<unsigned char> BenchBytes;

class PanelBenchObserver : public HUISYSTEM::IHUIEventObserver {
public:
    void onSentHUIEvent() override { hui = true; }
    void onReceivedSubCPUEvent() override { subCpu = true; }
    void onSentDevInitEvent() override { devInit = true; }
    std::atomic<bool> hui{false};
    std::atomic<bool> subCpu{false};
    std::atomic<bool> devInit{false};
};

// A running panel system on a drained pty.
class PanelBenchRig {
public:
    PanelBenchRig() {
        (void)KLIB::SetLogBackend(&m_Quiet);
        (void)oswrap_init();
        oswrap_test_Freeze1ms(1);
        char name[128] = {0};
        if (openpty(&m_Master, &m_Slave, name, nullptr, nullptr) != 0) return;
        m_Drain = std::thread([this] {
            unsigned char buffer[4096];
            while (!m_Stop) {
                if (read(m_Master, buffer, sizeof buffer) <= 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
        (void)fcntl(m_Master, F_SETFL, O_NONBLOCK);
        (void)COMM::setCommPortDevice(0, name);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        m_System.reset(new ORVANE::OrvaneHUISystem());
        if (m_System->initialize(m_Observer, nullptr, &m_Timers) < 0) return;
        // The board's answers to the start-up.
        feed(0x01, {0x01, 0x00});
        feed(0x01, {0x04, 0x12, 0x00, 0x00});
        feed(0x01, {0x08, 0x00});
        feed(0x01, {0x06, 0x40, 0x01});
        // The start-up's events come from the port's threads: on a loaded
        // machine they may need real time as well as the frozen clock's.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (int i = 0; m_System->startupState() != ORVANE::OrvaneHUISystem::STARTUP_RUNNING &&
                        std::chrono::steady_clock::now() < deadline;
             ++i) {
            tick(i < 12 ? 2000 : 10);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        (void)m_System->onChangeRunMode(0);
        tick(2000);
        while (!m_System->isContentsBuilt() && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            tick(10);
        }
        ok = m_System->isContentsBuilt();
    }
    ~PanelBenchRig() {
        m_System.reset();
        m_Stop = true;
        if (m_Drain.joinable()) m_Drain.join();
        if (m_Master >= 0) close(m_Master);
        if (m_Slave >= 0) close(m_Slave);
        oswrap_test_Freeze1ms(0);
        (void)KLIB::SetLogBackend(nullptr);
    }
    // One PLIO frame of the board, as the serial reader hands it over.
    void feed(unsigned char app, const BenchBytes& payload) {
        BenchBytes frame = {0x30, (unsigned char)payload.size(), app};
        frame.insert(frame.end(), payload.begin(), payload.end());
        PLIO::CommPortWrapperForUnderPort::SetupLock lock(*m_System->wrapper());
        (void)m_System->wrapper()->onRceivePacketManage(frame.data(), (unsigned int)frame.size());
    }
    // What the panel thread's 10 ms timer does.
    void tick(unsigned int ms = 10) {
        oswrap_test_Advance1ms(ms);
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        if (m_Observer.subCpu.exchange(false)) {
            (void)m_System->onUserOperationDetected(now);
            (void)m_System->onReceiveSubCPUEvent();
        }
        (void)m_Timers.trigger();
        (void)m_System->run(now);
        if (m_Observer.hui.exchange(false)) (void)m_System->onReceiveHUIEvent();
        if (m_Observer.devInit.exchange(false)) (void)m_System->onReceiveDevInitEvent();
    }
    ORVANE::OrvaneHUIViewLayerBase* layer() const {
        HUISYSTEM::ViewHolder* holder = m_System->viewHolder(HUISYSTEM::HUIString("baseLayer"));
        return holder ? static_cast<ORVANE::OrvaneHUIViewLayerBase*>(holder->view()) : nullptr;
    }
    bool ok = false;

private:
    klibtest::QuietLog m_Quiet;
    PanelBenchObserver m_Observer;
    HUISYSTEM::PanelTimerController m_Timers;
    std::unique_ptr<ORVANE::OrvaneHUISystem> m_System;
    int m_Master = -1;
    int m_Slave = -1;
    std::atomic<bool> m_Stop{false};
    std::thread m_Drain;
};

PanelBenchRig& panelBenchRig() {
    static PanelBenchRig* rig = new PanelBenchRig();
    return *rig;
}

void BM_PanelTickIdle(benchmark::State& state) {
    PanelBenchRig& rig = panelBenchRig();
    if (!rig.ok) {
        state.SkipWithError("the panel system did not start");
        return;
    }
    for (auto _ : state) rig.tick();
}
BENCHMARK(BM_PanelTickIdle);

void BM_PanelTickNineFadersAndKnob(benchmark::State& state) {
    PanelBenchRig& rig = panelBenchRig();
    if (!rig.ok) {
        state.SkipWithError("the panel system did not start");
        return;
    }
    unsigned int position = 0;
    for (auto _ : state) {
        state.PauseTiming();
        position = (position + 37) % 1024;
        BenchBytes faders = {0x10};
        for (unsigned char f = 0; f < 9; ++f) {
            const unsigned int p = (position + f * 50u) % 1024;
            faders.insert(faders.end(), {f, 0x00, (unsigned char)(p >> 8), (unsigned char)p});
        }
        rig.feed(0xC7, faders);
        rig.feed(0x42, {0x10, 0x00, 0x01});
        state.ResumeTiming();
        rig.tick();
    }
}
BENCHMARK(BM_PanelTickNineFadersAndKnob);

// The baseline of the bank switch: the eight channel loads alone.
void BM_EightBareSetChInfo(benchmark::State& state) {
    PanelBenchRig& rig = panelBenchRig();
    ORVANE::OrvaneHUIViewLayerBase* layer = rig.ok ? rig.layer() : nullptr;
    ORVANE::OrvaneHUIViewSectionChStrip* section = layer ? layer->chStripSection(FaderBank::FADERBANK_INPUT1) : nullptr;
    if (!section) {
        state.SkipWithError("no view layer");
        return;
    }
    int bank = 0;
    for (auto _ : state) {
        bank ^= 1;
        for (unsigned int i = 0; i < 8; ++i)
            (void)section->strip(i).setChInfo(ORVANE::OrvaneChInfo(3, bank * 8 + (int)i, false), false, false);
    }
}
BENCHMARK(BM_EightBareSetChInfo);

void BM_LayerBankSwitchToMasterTick(benchmark::State& state) {
    PanelBenchRig& rig = panelBenchRig();
    ORVANE::OrvaneHUIViewLayerBase* layer = rig.ok ? rig.layer() : nullptr;
    if (!layer) {
        state.SkipWithError("no view layer");
        return;
    }
    int bank = 0;
    for (auto _ : state) {
        bank ^= 1;
        (void)layer->changeFaderBank((FaderBank::KindOfFaderBank)bank);
        (void)layer->onTimer(ORVANE::OrvaneHUIViewLayerBase::LAYER_TIMER_ID, 1);
    }
}
BENCHMARK(BM_LayerBankSwitchToMasterTick);

}  // namespace

BENCHMARK_MAIN();
