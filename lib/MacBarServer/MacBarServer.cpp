#include "MacBarServer/MacBarServer.h"

#include <stdarg.h>
#include <string.h>

#include "MacBarServer/macbar_Store.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "oswrap/oswrap.h"

namespace MACBAR {

namespace {

const kerr_t kServerFail = (kerr_t)0x80000000;
const char kServerNG[] = "NG: END>";
const char kServerOK[] = "OK: END>";

uint32_t serverNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

}  // namespace

MacBarServer::MacBarServer()
    : m_Callback(nullptr),
      m_IO(nullptr),
      m_Output(),
      m_Line(),
      m_LineLength(0),
      m_AfterCR(0),
      m_LastActivity(0),
      m_BytesRead(0) {}

void MacBarServer::restart() {
    m_LineLength = 0;
    m_AfterCR = 0;
    memset(m_Line, 0, sizeof m_Line);
    memset(m_Output, 0, sizeof m_Output);
}

kerr_t MacBarServer::initialize(IMacBarServerCallback& callback, DBGC::IDebugConsoleLowIO& io) {
    m_Callback = &callback;
    m_IO = &io;
    restart();
    if (io.initialize(*this) < 0) {
        K_LOG("[E] MacBarServer::initialize - Cannot initialize 'Low-level I/O'!\n");
        return kServerFail;
    }
    return 0;
}

kerr_t MacBarServer::run() {
    if (m_IO == nullptr) return kServerFail;
    return m_IO->runCallback() < 0 ? kServerFail : 0;
}

void MacBarServer::onLowIOWakeup(DBGC::IDebugConsoleLowIO&) {
    if (m_Callback != nullptr) (void)m_Callback->onMacBarServerWakeup(*this);
}

void MacBarServer::onLowIOPrepared(DBGC::IDebugConsoleLowIO&) {
    // A new station starts with an empty line.
    restart();
    m_LastActivity = serverNow();
    m_BytesRead = 0;
}

void MacBarServer::onLowIOReceived(DBGC::IDebugConsoleLowIO&) { (void)parse(); }

kerr_t MacBarServer::parse() {
    if (m_IO == nullptr) return kServerFail;
    for (;;) {
        unsigned char c = 0;
        unsigned int got = 0;
        if (m_IO->receive(&c, 1, &got) < 0 || got != 1) break;
        ++m_BytesRead;
        const bool afterCR = m_AfterCR != 0;
        m_AfterCR = c == '\r' ? 1 : 0;
        if (c == '\n' && afterCR) continue;  // the LF of a CR LF
        if (c == '\r' || c == '\n') {
            // An empty line gets no answer; the bytes after it are read on.
            if (m_LineLength == 0) continue;
            m_Line[m_LineLength] = '\0';
            (void)analyze();
            m_LineLength = 0;
            m_Line[0] = '\0';
        } else if (c == 0x08 || c == 0x7F) {
            if (m_LineLength > 0) m_Line[--m_LineLength] = '\0';
        } else if (c >= 0x20 && c <= 0x7E && m_LineLength < kLineMax) {
            m_Line[m_LineLength++] = (char)c;
        }
    }
    return 0;
}

kerr_t MacBarServer::analyze() {
    char copy[kLineMax + 1];
    (void)klib_strcpy_s(copy, sizeof copy, m_Line);
    DBGC::StringElement words[kWordMax];
    unsigned int count = 0;
    char* p = copy;
    for (;;) {
        while (*p == ' ' || *p == '\t') ++p;
        if (*p == '\0' || *p == '#' || *p == ':' || *p == ';') break;
        if (count == kWordMax) {
            m_LastActivity = serverNow();
            return output("%s", kServerNG);  // 20 or more words
        }
        words[count++] = p;
        bool quoted = false;
        while (*p != '\0' && (quoted || (*p != ' ' && *p != '\t'))) {
            if (*p == '"') quoted = !quoted;
            ++p;
        }
        if (*p == '\0') break;
        *p++ = '\0';
    }
    if (count == 0) return 0;
    // Only a command keeps the station: bytes that complete none (blank
    // lines, comments, a line that never ends) do not.
    m_LastActivity = serverNow();
    return runCommand(count, words);
}

void MacBarServer::logChange(const char* what, const DBGC::StringElement* words, unsigned int count) {
    char peer[64] = {};
    if (m_IO == nullptr || m_IO->describePeer(peer, sizeof peer) < 0) (void)klib_strcpy_s(peer, sizeof peer, "?");
    K_LOG("[i] MacBarServer: %s %s %s from %s\n", what, count > 2 ? words[2].c_str() : "",
          count > 3 ? words[3].c_str() : "", peer);
}

kerr_t MacBarServer::runCommand(unsigned int count, const DBGC::StringElement* words) {
    if (count == 0 || words == nullptr) return kServerFail;
    char text[32] = {};
    const DBGC::StringElement& command = words[0];
    const DBGC::StringElement none;
    const DBGC::StringElement& verb = count > 1 ? words[1] : none;
    unsigned int number = 0;
    if (count > 2) (void)words[2].toUInt(10, &number);
    kerr_t r = kServerFail;
    bool withText = false;
    if (command == "PRONAME") {
        if (verb == "GET") {
            // At most 10 characters, left-aligned in a field of 10.
            const std::string name = macbar_GetProductName();
            char field[11];
            memset(field, ' ', 10);
            memcpy(field, name.data(), name.size() < 10 ? name.size() : 10);
            field[10] = '\0';
            return output("OK:%s END>", field);
        }
    } else if (command == "MACADR") {
        if (verb == "CLEAR") {
            if (count >= 3 && number != 0) {
                logChange("MACADR CLEAR", words, count);
                r = macbar_ClearMACAddress(number);
            }
        } else if (verb == "WRITE") {
            if (count >= 4 && number != 0) {
                logChange("MACADR WRITE", words, count);
                r = macbar_WriteMACAddress(number, words[3].c_str());
            }
        } else if (verb == "GET") {
            r = macbar_GetMACAddress(text, 13);
            withText = true;
        }
    } else if (command == "ESERI") {
        if (verb == "CLEAR") {
            logChange("ESERI CLEAR", words, count);
            r = macbar_ClearESerial();
        } else if (verb == "WRITE") {
            if (count >= 3) {
                logChange("ESERI WRITE", words, count);
                r = macbar_WriteESerial(words[2].c_str());
            }
        } else if (verb == "GET") {
            r = macbar_GetESerial(text, 17);
            withText = true;
        }
    }
    if (r != 0) return output("%s", kServerNG);
    return withText ? output("OK:%s END>", text) : output("%s", kServerOK);
}

kerr_t MacBarServer::output(const char* format, ...) {
    if (m_IO == nullptr || format == nullptr) return kServerFail;
    va_list args;
    va_start(args, format);
    const kerr_t f = klib_vsnprintf(m_Output, sizeof m_Output, nullptr, format, args);
    va_end(args);
    (void)f;  // a cut text is sent as far as it goes
    const unsigned int length = klib_strlen(m_Output, sizeof m_Output - 1);
    unsigned int sent = 0;
    kerr_t r = 0;
    while (sent < length) {
        unsigned int taken = 0;
        r = m_IO->send(reinterpret_cast<const unsigned char*>(m_Output) + sent, length - sent, &taken);
        if (r < 0) break;
        r = m_IO->flush();
        if (r < 0) break;
        if (taken == 0) {
            r = kServerFail;  // nothing taken: no progress to wait for here
            break;
        }
        sent += taken;
    }
    return r < 0 ? kServerFail : 0;
}

}  // namespace MACBAR
