// Test helpers: the OS wrapper of a case, a recorder of debug breaks, and
// byte-vector helpers.
#ifndef RECPLAY_CORE_TESTS_RECPLAY_TEST_SUPPORT_H
#define RECPLAY_CORE_TESTS_RECPLAY_TEST_SUPPORT_H

#include <stdarg.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "RecPlay/Core/RecPlayTypes.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace recplaytest {

typedef std::vector<unsigned char> Bytes;

// The recorder's locks are semaphores of the OS wrapper: a case holds it for
// its life (oswrap/tests/os_layer.h).
using OsWrapper = oswraptest::CaseOsLayer;

// Collects debug breaks while installed.
class BreakRecorder : public KLIB::ILogBackend {
public:
    BreakRecorder() : m_Previous(KLIB::SetLogBackend(this)) {}
    ~BreakRecorder() override { (void)KLIB::SetLogBackend(m_Previous); }
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char* path, int line) override {
        std::lock_guard<std::mutex> lock(m_Lock);
        m_Breaks.emplace_back(path, line);
    }
    std::vector<std::pair<std::string, int>> breaks() {
        std::lock_guard<std::mutex> lock(m_Lock);
        return m_Breaks;
    }

private:
    KLIB::ILogBackend* m_Previous;
    std::mutex m_Lock;
    std::vector<std::pair<std::string, int>> m_Breaks;
};

inline RecPlay::DataElem elem(const void* data, uint32_t length) {
    return RecPlay::DataElem{static_cast<const unsigned char*>(data), length};
}
inline RecPlay::DataElem textElem(const std::string& text) {
    return RecPlay::DataElem{reinterpret_cast<const unsigned char*>(text.c_str()), (uint32_t)text.size()};
}

}  // namespace recplaytest

#endif
