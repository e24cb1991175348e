// A jog tick of the DAW-remote view on its way to the thread "MIDI": to a
// thread whose queue is full (it holds its first message), beside the
// baseline of a tick to the same thread while it is idle and takes them as
// they come. A full queue must not make the GUI thread wait.
#include <benchmark/benchmark.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <QCoreApplication>

#include "OrvaneGUI/Main/View_DAWRemote.h"
#include "RigApp.h"
#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadMessageStream.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_Events.h"

namespace {

const TMS::MessageDataMap& dawNone() { return TMS::AbstractMessage::getNullDataMap(); }

// Takes DAW events; while held it waits in the one it took.
class Midi : public TMS::AbstractThread {
public:
    Midi() : AbstractThread(16) {}
    ~Midi() override {
        hold(false);
        (void)release();
    }
    void hold(bool on) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Hold = on;
        }
        m_Cv.notify_all();
    }
    // Whether the thread waits in a message it took while held.
    bool waitsHeld() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Waiting;
    }

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Waiting = m_Hold;
        m_Cv.wait_for(lock, std::chrono::seconds(30), [this] { return !m_Hold; });
        m_Waiting = false;
        return 0;
    }

private:
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    bool m_Hold = false;
    bool m_Waiting = false;
};

struct DawWorld {
    TMS::TMSystem system;
    Midi midi;
    UIWidgets::ViewInfo info{"LayerMain", "View_DAWRemote"};
    std::unique_ptr<ORVANE::View_DAWRemote> view;

    DawWorld() {
        (void)rig::app();
        (void)midi.initialize("MIDI", 0, 0, 20000, 20000, 100, 100, dawNone());
        (void)midi.start(dawNone());
        view.reset(new ORVANE::View_DAWRemote(info, nullptr));
    }
    // Holds the thread in a message, then fills its queue. The thread may
    // still be taking what the last fill left: it is held in whichever
    // message it takes next, the one sent here at the latest.
    void fill() {
        midi.hold(true);
        TMS::AbstractMessage m;
        (void)m.initialize(TMS::MSG_TYPE_USER, 1);
        (void)midi.sendMessage(m);
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!midi.waitsHeld() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        // Any other refusal would fill nothing more: stop there too.
        while (midi.sendMessage(m) >= 0) {
        }
    }
};

DawWorld& dawWorld() {
    static DawWorld w;
    return w;
}

void tick(ORVANE::View_DAWRemote& view) {
    UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0x00010000u), 1, 5, false);
    benchmark::DoNotOptimize(QCoreApplication::sendEvent(&view, &e));
}

void BM_JogTickToIdleThread(benchmark::State& state) {
    DawWorld& w = dawWorld();
    w.midi.hold(false);
    for (auto _ : state) tick(*w.view);
}
BENCHMARK(BM_JogTickToIdleThread);

void BM_JogTickToFullThread(benchmark::State& state) {
    DawWorld& w = dawWorld();
    w.fill();
    for (auto _ : state) tick(*w.view);
    w.midi.hold(false);
}
BENCHMARK(BM_JogTickToFullThread);

}  // namespace

BENCHMARK_MAIN();
