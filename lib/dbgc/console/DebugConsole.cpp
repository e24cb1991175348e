#include "dbgc/console/DebugConsole.h"

#include <stdarg.h>
#include <string.h>

#include <atomic>

#include "dbgc/DataLogger.h"
#include "dbgc/dbgc_Shared_p.h"
#include "dbgc/dbgc_output.h"
#include <stdio.h>
#include "klib/klib_string.h"

namespace DBGC {

namespace {

class DefaultBannerInfo : public IDebugBannerInfo {
public:
    const char* productName() override { return "RV8"; }
    const char* versionString(unsigned int) override { return ""; }
};

DefaultBannerInfo gDefaultBanner;
std::atomic<IDebugBannerInfo*> gBanner{nullptr};

bool sameName(const char* a, const char* b) { return StringElement(a) == b; }

}  // namespace

IDebugBannerInfo* setDebugBannerInfo(IDebugBannerInfo* info) { return gBanner.exchange(info); }

kerr_t DebugConsole::initialize(IDebugConsoleCallback& owner, IDebugConsoleLowIO& channel, const DBG_MODULE_INFO* table,
                                unsigned int count) {
    if (count == 0 || !table || m_channel) return E_FAIL;
    m_owner = &owner;
    m_channel = &channel;
    m_table = table;
    m_count = count;
    if (channel.initialize(*this) < 0) {
        K_LOG("[E] DebugConsole::initialize - Cannot initialize 'Low-level I/O'!\n");
        return E_FAIL;
    }
    return 0;
}

void DebugConsole::reset() {
    m_current = 0;
    m_lineLength = 0;
    m_historyLength = 0;
    memset(m_line, 0, sizeof m_line);
    memset(m_history, 0, sizeof m_history);
    memset(m_output, 0, sizeof m_output);
}

kerr_t DebugConsole::finalize() {
    if (!m_channel) return E_FAIL;
    (void)m_channel->finalize();
    m_channel = nullptr;
    reset();
    return 0;
}

kerr_t DebugConsole::run() {
    if (!m_channel) return E_FAIL;
    return m_channel->runCallback() < 0 ? E_FAIL : 0;
}

kerr_t DebugConsole::restart() {
    reset();
    return 0;
}

kerr_t DebugConsole::startOutput() { return dbgEnterCriticalSection(); }
kerr_t DebugConsole::endOutput() { return dbgLeaveCriticalSection(); }

kerr_t DebugConsole::output(const char* format, ...) {
    if (!format || !m_channel) return E_FAIL;
    va_list args;
    va_start(args, format);
    (void)vsnprintf(m_output, sizeof m_output, format, args);
    va_end(args);
    m_output[sizeof m_output - 1] = '\0';
    const unsigned int total = (unsigned int)strlen(m_output);
    unsigned int done = 0;
    kerr_t sendResult = 0;
    kerr_t flushResult = 0;
    do {
        unsigned int sent = 0;
        sendResult = m_channel->send(reinterpret_cast<const unsigned char*>(m_output) + done, total - done, &sent);
        flushResult = m_channel->flush();
        if (sendResult < 0 || flushResult < 0 || sent == 0) break;
        done += sent;
    } while (done < total);
    return sendResult | flushResult;
}

kerr_t DebugConsole::echo(const unsigned char* bytes, unsigned int size) {
    unsigned int sent = 0;
    const kerr_t r = m_channel->send(bytes, size, &sent);
    return r | m_channel->flush();
}

kerr_t DebugConsole::printPrompt() {
    const char* name = m_current < m_count ? m_table[m_current].name : "";
    return output("%s>", name);
}

int DebugConsole::findModule(const char* name) const {
    for (unsigned int i = 0; i < m_count; ++i) {
        if (sameName(m_table[i].name, name)) return (int)i;
    }
    return -1;
}

kerr_t DebugConsole::parse() {
    if (!m_channel) return E_FAIL;
    for (;;) {
        unsigned char c = 0;
        unsigned int got = 0;
        if (m_channel->receive(&c, 1, &got) < 0 || got == 0) return 0;
        // Echo first.
        if (c == 0x08 || c == 0x7F) {
            static const unsigned char rubout[3] = {0x08, ' ', 0x08};
            if (m_lineLength > 0) (void)echo(rubout, sizeof rubout);
        } else if (c == 0x0D) {
            static const unsigned char crlf[2] = {0x0D, 0x0A};
            (void)echo(crlf, sizeof crlf);
            c = 0x0A;
        } else {
            (void)echo(&c, 1);
        }
        // Then act on it.
        if (c >= 0x20 && c <= 0x7E) {
            if (m_lineLength < DBGC_LINE_MAX) {
                m_line[m_lineLength++] = (char)c;
                m_line[m_lineLength] = '\0';
            }
            continue;
        }
        if (c == 0x08 || c == 0x7F) {
            if (m_lineLength > 0) m_line[--m_lineLength] = '\0';
            continue;
        }
        if (c != 0x0A) continue;
        if (m_lineLength == 0) {
            (void)printPrompt();
            return 0;
        }
        if (m_lineLength == 2 && m_line[0] == '!' && m_line[1] == '!') {
            memcpy(m_line, m_history, sizeof m_line);
            m_lineLength = m_historyLength;
            (void)printPrompt();
            (void)output("%s", m_line);
            return 0;
        }
        memcpy(m_history, m_line, sizeof m_history);
        m_historyLength = m_lineLength;
        (void)analyze();
        // A handler may have detached the console (restart of the channel).
        if (!m_channel) return 0;
        (void)printPrompt();
        m_lineLength = 0;
        memset(m_line, 0, sizeof m_line);
    }
}

kerr_t DebugConsole::analyze() {
    char copy[DBGC_LINE_MAX + 1];
    memcpy(copy, m_line, sizeof copy);
    copy[m_lineLength < DBGC_LINE_MAX ? m_lineLength : DBGC_LINE_MAX] = '\0';

    // Words are written in place: quotes are dropped by compacting, and a
    // separator outside quotes becomes the terminator of the word before it.
    StringElement words[DBGC_MAX_WORDS + 1];
    unsigned int count = 0;
    bool quoted = false;
    bool inWord = false;
    bool tooMany = false;
    char* out = copy;
    char* wordStart = nullptr;
    for (const char* in = copy;; ++in) {
        const char ch = *in;
        const bool end = ch == '\0';
        if (!end && ch == '"') {
            quoted = !quoted;
            // A quote opens a word only once a character follows in it.
            continue;
        }
        if (end || (!quoted && (ch == ' ' || ch == '\t'))) {
            if (inWord) {
                *out++ = '\0';
                const char first = *wordStart;
                if (first == '#' || first == ':' || first == ';') break;
                if (count >= DBGC_MAX_WORDS - 1) {
                    tooMany = true;
                    break;
                }
                words[count++] = wordStart;
                inWord = false;
            }
            if (end) break;
            continue;
        }
        if (!inWord) {
            inWord = true;
            wordStart = out;
        }
        *out++ = ch;
    }
    if (tooMany) {
        (void)output("Error: too many parameters\n");
        return 0;
    }
    if (count == 0) return 0;
    words[count] = StringElement();

    const StringElement& first = words[0];
    if (first == "..") {
        m_current = 0;
        return 0;
    }
    if (first == "restart") return restart();
    if (first == "log") return cmdLog(count, words);

    if (*first == '/') {
        const char* name = first.c_str() + 1;
        if (*name == '\0') return 0;
        const int row = findModule(name);
        if (row < 0) {
            (void)output("Error: command not found!\n");
            return 0;
        }
        const kerr_t r = m_table[row].handler ? m_table[row].handler(*this, count - 1, words + 1) : 0;
        if (r < 0) (void)output("Error: Module=%s, ResultCode=%d(0x%08X)\n", name, (int)r, (unsigned int)r);
        return 0;
    }
    const int row = findModule(first.c_str());
    if (row >= 0) {
        m_current = (unsigned int)row;
        return 0;
    }
    const DBG_MODULE_INFO& current = m_table[m_current];
    const kerr_t r = current.handler ? current.handler(*this, count, words) : 0;
    if (r < 0) (void)output("Error: Module=%s, ResultCode=%d(0x%08X)\n", current.name, (int)r, (unsigned int)r);
    return 0;
}

kerr_t DebugConsole::runCommand(const StringElement& module, unsigned int argc, const StringElement* argv) {
    const int row = module.c_str() ? findModule(module.c_str()) : -1;
    if (row < 0) {
        (void)output("Error: command not found!\n");
        return 0;
    }
    const kerr_t r = m_table[row].handler ? m_table[row].handler(*this, argc, argv) : 0;
    if (r < 0) (void)output("Error: Module=%s, ResultCode=%d(0x%08X)\n", module.c_str(), (int)r, (unsigned int)r);
    return 0;
}

kerr_t DebugConsole::cmdLog(unsigned int argc, const StringElement*) {
    if (argc != 1) {
        (void)output("Error: argument\n");
        return 0;
    }
    DataLogger* logger = DataLogger::getInstance();
    const uint32_t n = logger->size(LOG_CATEGORY_ALL);
    LogRecord record;
    for (uint32_t i = 0; i < n; ++i) {
        if (logger->at(LOG_CATEGORY_ALL, i, record) < 0) break;
        (void)output("%04d) %s", (int)i, record.message);
    }
    return 0;
}

void DebugConsole::onLowIOWakeup(IDebugConsoleLowIO&) {
    if (m_owner) (void)m_owner->onDebugConsoleWakeup(*this);
}

// A new client starts with an empty line and history: "!!" must not give
// it what the one before typed (a link password among it).
void DebugConsole::onLowIOPrepared(IDebugConsoleLowIO&) {
    m_lineLength = 0;
    m_historyLength = 0;
    memset(m_line, 0, sizeof m_line);
    memset(m_history, 0, sizeof m_history);
    (void)startOutput();
    (void)dbgOpening(*this);
    (void)endOutput();
    (void)printPrompt();
}

void DebugConsole::onLowIOReceived(IDebugConsoleLowIO&) { (void)parse(); }

kerr_t dbgOpening(DebugConsole& console) {
    IDebugBannerInfo* info = gBanner.load();
    if (!info) info = &gDefaultBanner;
    const char* name = info->productName();
    const char* boot = info->versionString(1);
    const char* kernel = info->versionString(2);
    const char* program = info->versionString(0);
    (void)console.output("\n");
    (void)console.output("== VELMOR %s Debug Monitor\n", name ? name : "");
    (void)console.output("==\n");
    (void)console.output("== Boot Loader Version : %s\n", boot ? boot : "");
    (void)console.output("== Kernel Version      : %s\n", kernel ? kernel : "");
    (void)console.output("== Program Version     : %s\n", program ? program : "");
    (void)console.output("==\n");
    (void)console.output("== [?]  Help Display\n");
    (void)console.output("\n");
    return 0;
}

kerr_t dbgTopModule(DebugConsole& console, unsigned int argc, const StringElement* argv) {
    if (argc == 0) return E_FAIL;
    if (argv[0] != "help" && argv[0] != "?") return 0;
    (void)console.startOutput();
    (void)console.output("Top Command help -----------------\n");
    (void)console.output("＜共通コマンドヘルプ＞\n");
    (void)console.output("?                   :ヘルプファイル表示 \n");
    (void)console.output("moduleName          :サブモジュールに移動 \n");
    (void)console.output("/moduleName ...     :コマンドの絶対パス指定 \n");
    (void)console.output("..                  :標準モジュールに戻る \n");
    (void)console.output("log                 :デバッグ出力制御 \n");
    (void)console.output("logm                :デバッグ出力一括制御 \n");
    (void)console.output("; or : or #         :コメント（これより右側は実行しない） \n");
    (void)console.output("\n");
    (void)console.output("＜モジュール一覧＞\n");
    for (unsigned int i = 0; i < console.moduleCount(); ++i) {
        const DBG_MODULE_INFO& row = console.moduleTable()[i];
        (void)console.output("%-12s%s\n", row.name ? row.name : "", row.description ? row.description : "");
    }
    (void)console.output("\n");
    (void)console.endOutput();
    return 0;
}

}  // namespace DBGC
