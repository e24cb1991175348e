// The diagnostics console: runs diagnostic commands stage by stage through
// the threads of the command table, for requests of other threads and for a
// service engineer typing on its TCP channel, and prints each verdict there.
// Everything runs on the owner's thread; only onLowIOWakeup comes from the
// channel's thread and only forwards.
#ifndef DIAGFRAMEWORK_DIAGCONSOLE_H
#define DIAGFRAMEWORK_DIAGCONSOLE_H

#include <string>
#include <vector>

#include "DiagFramework/DiagFramework.h"
#include "dbgc/IDebugConsoleLowIO.h"
#include "dbgc/console/StringElement.h"
#include "klib/klib_cfg.h"

namespace DiagFramework {

class DiagConsole;

class IDiagConsoleCallback {
public:
    virtual ~IDiagConsoleCallback() = default;
    virtual kerr_t onDiagConsoleWakeup(DiagConsole& console) = 0;
};

class DiagConsole : public DBGC::IDebugConsoleLowIOCallback {
public:
    enum : unsigned int { OUTPUT_SIZE = 512, LINE_CAPACITY = 80 };

    DiagConsole() = default;
    DiagConsole(const DiagConsole&) = delete;
    DiagConsole& operator=(const DiagConsole&) = delete;

    kerr_t initialize(IDiagConsoleCallback& owner, DBGC::IDebugConsoleLowIO& channel);
    kerr_t addClientThreadName(const char* name);
    kerr_t run();
    kerr_t output(const char* format, ...) KLIB_PRINTF_LIKE(2, 3);
    kerr_t restart();
    kerr_t onReceiveRequest(const char* name, unsigned int seq, const char* requester);
    kerr_t onReceiveReply(const char* name, unsigned int seq, DiagResult result, const char* text);
    kerr_t onReceiveOutputMessage(const char* text);
    DiagCommand* findDiagCommand(const DBGC::StringElement& name);

    void onLowIOWakeup(DBGC::IDebugConsoleLowIO& io) override;
    void onLowIOPrepared(DBGC::IDebugConsoleLowIO& io) override;
    void onLowIOReceived(DBGC::IDebugConsoleLowIO& io) override;

    bool isDiagnosisMode() const { return m_DiagMode; }
    const DiagCommand* currentCommand() const { return m_Current; }
    const std::vector<std::string>& clientThreads() const { return m_Clients; }

private:
    void parse();
    void analyze(const char* line);
    kerr_t sendToClients(const char* name);
    void logSource(const char* name, const char* requester);
    kerr_t finishCommand(DiagCommand& command);
    void echo(const unsigned char* bytes, unsigned int size);

    IDiagConsoleCallback* m_Owner = nullptr;
    DBGC::IDebugConsoleLowIO* m_Channel = nullptr;
    char m_Output[OUTPUT_SIZE] = {};
    char m_Line[LINE_CAPACITY + 1] = {};
    unsigned int m_LineLength = 0;
    bool m_Echo = false;
    const DIAG_COMMAND_INFO* m_Table = nullptr;
    unsigned int m_Count = 0;
    bool m_DiagMode = false;
    DiagCommand* m_Current = nullptr;
    std::vector<DiagCommand> m_Commands;
    std::vector<std::string> m_Clients;
    std::string m_Requester;
};

}  // namespace DiagFramework

#endif
