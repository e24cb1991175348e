// Captures the base library's log hooks: device-log lines, hard errors and
// debug breaks (source name and line), installed for the object's lifetime.
#ifndef UI_GUISYSTEM_TESTS_RIG_RIGLOG_H
#define UI_GUISYSTEM_TESTS_RIG_RIGLOG_H

#include <string>
#include <vector>

#include "klib/klib_cfg.h"

namespace rig {

class LogCapture : public KLIB::ILogBackend {
public:
    LogCapture();
    ~LogCapture() override;

    void deviceLogHead(const char* path, int line) override;
    void deviceLogMsg(const char* format, va_list args) override;
    void hardErrorHead(const char* path, int line) override;
    void hardErrorMsg(const char* format, va_list args) override;
    void debugBreak(const char* path, int line) override;

    // Debug breaks whose source name contains part.
    size_t breaksFrom(const char* part) const;
    void clear();

    std::vector<std::string> lines;   // "path: message"
    std::vector<std::string> breaks;  // "path:line"

private:
    KLIB::ILogBackend* m_Previous;
    std::string m_Head;
};

}  // namespace rig

#endif
