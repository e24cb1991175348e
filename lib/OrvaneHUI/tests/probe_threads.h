// The neighbours of the panel's diagnostics and debug commands as threads:
// "Diag", where the diagnostic results arrive, and "DebugConsole", the only
// sender the panel takes debug commands from. Both record what they get.
#ifndef ORVANEHUI_TESTS_PROBE_THREADS_H
#define ORVANEHUI_TESTS_PROBE_THREADS_H

#include <memory>
#include <string>
#include <vector>

#include "TMS/AbstractMessage.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"

namespace huitest {

struct DiagResult {
    std::string command;
    unsigned int sequence;
    unsigned int result;
    std::string text;
};

inline std::ostream& operator<<(std::ostream& out, const DiagResult& r) {
    return out << "{" << r.command << " #" << r.sequence << " result " << r.result << " \"" << r.text << "\"}";
}

class ProbeThreads {
public:
    // The OS wrapper must run already (the console rig or the panel rig
    // starts it); the threads' repository is made here.
    ProbeThreads() {
        ok = TMS::createThreadRepository() == 0;
        diag.reset(new tmstest::RecordingThread(16));
        console.reset(new tmstest::RecordingThread(16));
        ok = ok && diag->initializeAs("Diag") == 0 && diag->start(TMS::AbstractMessage::getNullDataMap()) == 0;
        ok = ok && console->initializeAs("DebugConsole") == 0 &&
             console->start(TMS::AbstractMessage::getNullDataMap()) == 0;
    }
    ~ProbeThreads() {
        releaseThreads();
        (void)TMS::destroyThreadRepository();
    }
    // The threads go before what they served does.
    void releaseThreads() {
        if (diag) (void)diag->release();
        if (console) (void)console->release();
        diag.reset();
        console.reset();
    }

    // A panel debug command as the debug console's module sends it: made
    // on the thread "DebugConsole".
    TMS::AbstractMessage debugCommand(const char* command, const char* p1 = "", const char* p2 = "",
                                      const char* p3 = "") {
        TMS::AbstractMessage m;
        console->runInThread([&] {
            (void)m.initialize(TMS::MSG_TYPE_USER, 0x20000000);
            (void)m.addData("CommandName", command);
            (void)m.addData("Parameter1", p1);
            (void)m.addData("Parameter2", p2);
            (void)m.addData("Parameter3", p3);
        });
        return m;
    }

    // The results "Diag" has got, once there are at least count of them
    // (or after 5 s); without a count, every result sent from this thread
    // so far (a message behind them has been taken).
    std::vector<DiagResult> results(size_t count = 0) const {
        if (count == 0)
            diag->runInThread([] {});
        else
            (void)tmstest::waitFor([&] { return diag->messageCount() >= count; }, 5000);
        std::vector<DiagResult> out;
        for (const TMS::AbstractMessage& m : diag->messages()) {
            const char* name = m.data("CommandName").toString();
            const char* text = m.data("Message").toString();
            out.push_back({name ? name : "", m.data("SequenceNo").toUInt32(), m.data("Result").toUInt32(),
                           text ? text : ""});
        }
        return out;
    }

    bool ok = false;
    std::unique_ptr<tmstest::RecordingThread> diag;
    std::unique_ptr<tmstest::RecordingThread> console;
};

}  // namespace huitest

#endif
