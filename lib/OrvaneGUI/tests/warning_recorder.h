// The warnings the warning manager raises, as the GUI tests read them: each
// as its id, or as "id|text" where the test checks the text too.
#ifndef ORVANEGUI_TESTS_WARNING_RECORDER_H
#define ORVANEGUI_TESTS_WARNING_RECORDER_H

#include <mutex>
#include <string>
#include <vector>

#include "WMSG/WarningManager.h"

namespace guitest {

struct WarningRecorder : WMSG::IWarningMessageCallback {
    explicit WarningRecorder(bool withText = false) : m_WithText(withText) {}

    void onSetMessage(const char* id, unsigned int, unsigned int, const char* text) override {
        std::string entry = id != nullptr ? id : "";
        if (m_WithText) entry += std::string("|") + (text != nullptr ? text : "");
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Raised.push_back(entry);
    }
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}

    // Everything raised since the last take.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::string> out;
        out.swap(m_Raised);
        return out;
    }
    // Everything raised since the last take, kept.
    std::vector<std::string> all() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Raised;
    }

private:
    const bool m_WithText;
    std::mutex m_Mutex;
    std::vector<std::string> m_Raised;
};

}  // namespace guitest

#endif
