// A line-oriented developer console on one low-level channel: it edits one
// input line with echo, splits it into words and hands them to one of the
// command modules of its table. All work runs on the owner's thread; only
// onLowIOWakeup comes from the channel's thread and only forwards.
#ifndef DBGC_CONSOLE_DEBUGCONSOLE_H
#define DBGC_CONSOLE_DEBUGCONSOLE_H

#include <stdint.h>

#include <string>

#include "dbgc/IDebugConsoleLowIO.h"
#include "dbgc/console/StringElement.h"
#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace DBGC {

class DebugConsole;

// The console's owner: asked to call the console's run() later on its thread.
class IDebugConsoleCallback {
public:
    virtual ~IDebugConsoleCallback() = default;
    virtual kerr_t onDebugConsoleWakeup(DebugConsole& console) = 0;
};

// argv holds argc words, the command word first, followed by one absent word.
typedef kerr_t (*DebugModuleHandler)(DebugConsole& console, unsigned int argc, const StringElement* argv);

struct DBG_MODULE_INFO {
    const char* name;
    DebugModuleHandler handler;
    const char* description;  // UTF-8
};

enum : unsigned int {
    DBGC_LINE_MAX = 80,
    DBGC_OUTPUT_SIZE = 256,
    DBGC_MAX_WORDS = 20,  // a line of this many words is refused
};

// What the banner names; the application supplies it (product name of the
// current type, version texts of kinds 1, 2 and 0). Without one the banner
// names "RV8" and empty versions.
class IDebugBannerInfo {
public:
    virtual ~IDebugBannerInfo() = default;
    virtual const char* productName() = 0;
    virtual const char* versionString(unsigned int kind) = 0;
};
// Not owned; null puts the default back. Returns the previous one.
IDebugBannerInfo* setDebugBannerInfo(IDebugBannerInfo* info);

class DebugConsole : public IDebugConsoleLowIOCallback {
public:
    DebugConsole() = default;
    DebugConsole(const DebugConsole&) = delete;
    DebugConsole& operator=(const DebugConsole&) = delete;
    ~DebugConsole() override = default;

    kerr_t initialize(IDebugConsoleCallback& owner, IDebugConsoleLowIO& channel, const DBG_MODULE_INFO* table,
                      unsigned int count);
    kerr_t finalize();
    kerr_t run();
    kerr_t restart();
    kerr_t startOutput();
    kerr_t endOutput();
    kerr_t output(const char* format, ...) KLIB_PRINTF_LIKE(2, 3);
    kerr_t runCommand(const StringElement& module, unsigned int argc, const StringElement* argv);
    kerr_t parse();
    kerr_t analyze();
    kerr_t cmdLog(unsigned int argc, const StringElement* argv);

    void onLowIOWakeup(IDebugConsoleLowIO& io) override;
    void onLowIOPrepared(IDebugConsoleLowIO& io) override;
    void onLowIOReceived(IDebugConsoleLowIO& io) override;

    bool isAttached() const { return m_channel != nullptr; }
    unsigned int currentModule() const { return m_current; }
    const DBG_MODULE_INFO* moduleTable() const { return m_table; }
    unsigned int moduleCount() const { return m_count; }
    std::string line() const { return std::string(m_line, m_lineLength); }

private:
    kerr_t printPrompt();
    kerr_t echo(const unsigned char* bytes, unsigned int size);
    int findModule(const char* name) const;
    void reset();

    IDebugConsoleCallback* m_owner = nullptr;
    IDebugConsoleLowIO* m_channel = nullptr;
    const DBG_MODULE_INFO* m_table = nullptr;
    unsigned int m_count = 0;
    unsigned int m_current = 0;
    char m_output[DBGC_OUTPUT_SIZE] = {};
    char m_line[DBGC_LINE_MAX + 1] = {};
    char m_history[DBGC_LINE_MAX + 1] = {};
    unsigned int m_lineLength = 0;
    unsigned int m_historyLength = 0;
};

// The banner, between startOutput and endOutput.
kerr_t dbgOpening(DebugConsole& console);

// The top module (row 0 of a module table): "help" or "?" lists the table.
kerr_t dbgTopModule(DebugConsole& console, unsigned int argc, const StringElement* argv);

}  // namespace DBGC

#endif
