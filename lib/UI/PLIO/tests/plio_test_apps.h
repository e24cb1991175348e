// Applications and stand-ins for the frame-layer and application tests: an
// application that records what its hooks see and answers from a script,
// an updater that counts requests, and a wrapper side that counts a
// sub-port's requests.
#ifndef UI_PLIO_TESTS_PLIO_TEST_APPS_H
#define UI_PLIO_TESTS_PLIO_TEST_APPS_H

#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/AppControl.h"

namespace pliotest {

typedef std::vector<unsigned char> AppBytes;

class RecordingApp : public PLIO::AbstractApp {
public:
    explicit RecordingApp(unsigned char id) : AbstractApp(id) {}

    // Each call's input (empty when none) and whether it had an output area.
    struct Call {
        AppBytes input;
        bool hadInput;
        bool hadOutput;
    };

    // What the next turns write; and whether to stay queued after each.
    void queueOutput(const AppBytes& bytes, bool more = false) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Outputs.push_back({bytes, more});
    }
    // Every input is written back as the output of the same turn.
    void setEcho(bool on) { m_Echo = on; }

    std::vector<Call> calls() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Calls;
    }
    std::vector<AppBytes> inputs() const {
        std::vector<AppBytes> out;
        for (const Call& c : calls())
            if (c.hadInput) out.push_back(c.input);
        return out;
    }
    std::vector<std::string> hooks() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Hooks;
    }
    int countHook(const std::string& name) const {
        int n = 0;
        for (const std::string& h : hooks()) n += h == name ? 1 : 0;
        return n;
    }

    bool eventReset(bool initial) override {
        note(initial ? "reset(true)" : "reset(false)");
        return true;
    }
    bool eventUpdateElement() override {
        note("element");
        return true;
    }
    bool eventUpdateElementForSupervisor() override {
        note("element-supervisor");
        return true;
    }
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char& status) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Calls.push_back({in ? AppBytes(in, in + inLength) : AppBytes(), in != nullptr, out != nullptr});
        m_Hooks.push_back("communication");
        if (out && m_Echo && in && inLength <= capacity) {
            std::copy(in, in + inLength, out);
            outLength = inLength;
        } else if (out && !m_Outputs.empty() && m_Outputs.front().first.size() <= capacity) {
            const auto next = m_Outputs.front();
            m_Outputs.pop_front();
            std::copy(next.first.begin(), next.first.end(), out);
            outLength = next.first.size();
            if (next.second) status |= 0x01;
        }
        return true;
    }

private:
    void note(const char* hook) {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Hooks.push_back(hook);
    }

    mutable std::mutex m_Lock;
    std::vector<Call> m_Calls;
    std::vector<std::string> m_Hooks;
    std::deque<std::pair<AppBytes, bool>> m_Outputs;
    bool m_Echo = false;
};

class CountingUpdater : public PLIO::IAbstractAppUpdater {
public:
    bool requestUpdatePanel(const PLIO::AbstractApp&) override {
        ++panel;
        return true;
    }
    bool requestUpdateElement(const PLIO::AbstractApp&) override {
        ++element;
        return true;
    }
    int panel = 0;
    int element = 0;
};

class UpdateResults : public PLIO::IUpdateObserver {
public:
    bool eventUpdate(PLIO::AppControl&, unsigned int result) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Results.push_back(result);
        return true;
    }
    std::vector<unsigned int> results() const {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Results;
    }

private:
    mutable std::mutex m_Lock;
    std::vector<unsigned int> m_Results;
};

}  // namespace pliotest

#endif
