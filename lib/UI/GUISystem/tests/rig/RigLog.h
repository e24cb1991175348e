// Captures the base library's log hooks: device-log lines, hard errors and
// debug breaks (source name and line), installed for the object's lifetime.
// Threads may log while a test reads: each thread's head goes with its own
// message, and the reads are copies.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGLOG_H
#define UI_GUISYSTEM_TESTS_RIG_RIGLOG_H

#include <mutex>
#include <string>
#include <vector>

#include "klib/klib_cfg.h"

namespace rig {

class LogCapture : public KLIB::ILogBackend {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void deviceLogHead(const char* path, int line) override;
    void deviceLogMsg(const char* format, va_list args) override;
    void hardErrorHead(const char* path, int line) override;
    void hardErrorMsg(const char* format, va_list args) override;
    void debugBreak(const char* path, int line) override;

    std::vector<std::string> lines() const;   // "path: message"
    std::vector<std::string> breaks() const;  // "path:line"
    // Debug breaks whose source name contains part.
    size_t breaksFrom(const char* part) const;
    void clear();

private:
    KLIB::ILogBackend* m_Previous;
    mutable std::mutex m_Lock;
    std::vector<std::string> m_Lines;
    std::vector<std::string> m_Breaks;
};

}  // namespace rig

#endif
