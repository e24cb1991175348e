#include "RigLog.h"

#include <stdio.h>

// The formats come from the log statements themselves.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace rig {

namespace {
// The head of the line this thread is logging; its message follows on the
// same thread, whichever capture takes it.
thread_local std::string t_logHead;
}  // namespace

LogCapture::LogCapture() : m_Previous(KLIB::SetLogBackend(this)) {}
// Returns once no thread is inside this capture any more.
LogCapture::~LogCapture() { (void)KLIB::SetLogBackend(m_Previous); }

void LogCapture::deviceLogHead(const char* path, int) { t_logHead = path ? path : ""; }

void LogCapture::deviceLogMsg(const char* format, va_list args) {
    char text[512];
    vsnprintf(text, sizeof text, format, args);
    std::string line = t_logHead + ": " + text;
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Lines.push_back(std::move(line));
}

void LogCapture::hardErrorHead(const char* path, int line) { deviceLogHead(path, line); }
void LogCapture::hardErrorMsg(const char* format, va_list args) { deviceLogMsg(format, args); }

void LogCapture::debugBreak(const char* path, int line) {
    std::string text = std::string(path ? path : "") + ":" + std::to_string(line);
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Breaks.push_back(std::move(text));
}

std::vector<std::string> LogCapture::lines() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Lines;
}

std::vector<std::string> LogCapture::breaks() const {
    std::lock_guard<std::mutex> hold(m_Lock);
    return m_Breaks;
}

size_t LogCapture::breaksFrom(const char* part) const {
    size_t n = 0;
    for (const auto& b : breaks()) n += b.find(part) != std::string::npos;
    return n;
}

void LogCapture::clear() {
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Lines.clear();
    m_Breaks.clear();
}

}  // namespace rig
