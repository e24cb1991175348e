#include "RigLog.h"

#include <stdio.h>

// The formats come from the log statements themselves.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace rig {

LogCapture::LogCapture() : m_Previous(KLIB::SetLogBackend(this)) {}
LogCapture::~LogCapture() { (void)KLIB::SetLogBackend(m_Previous); }

void LogCapture::deviceLogHead(const char* path, int) { m_Head = path ? path : ""; }

void LogCapture::deviceLogMsg(const char* format, va_list args) {
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    lines.push_back(m_Head + ": " + text);
}

void LogCapture::hardErrorHead(const char* path, int line) { deviceLogHead(path, line); }
void LogCapture::hardErrorMsg(const char* format, va_list args) { deviceLogMsg(format, args); }

void LogCapture::debugBreak(const char* path, int line) {
    breaks.push_back(std::string(path ? path : "") + ":" + std::to_string(line));
}

size_t LogCapture::breaksFrom(const char* part) const {
    size_t n = 0;
    for (const auto& b : breaks) n += b.find(part) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    lines.clear();
    breaks.clear();
}

}  // namespace rig
