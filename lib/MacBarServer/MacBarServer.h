// The provisioning protocol of the production line: ASCII lines over one
// byte channel, split into words, answered with one line without a line end
// ("OK:... END>" or "NG: END>"). Commands: PRONAME GET, MACADR WRITE count
// digits / CLEAR count / GET, ESERI WRITE serial / CLEAR / GET.
#ifndef MACBARSERVER_MACBARSERVER_H
#define MACBARSERVER_MACBARSERVER_H

#include <stdint.h>

#include "dbgc/IDebugConsoleLowIO.h"
#include "dbgc/console/StringElement.h"
#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace MACBAR {

class MacBarServer;

class IMacBarServerCallback {
public:
    virtual ~IMacBarServerCallback() = default;
    // The channel has something pending; any thread.
    virtual kerr_t onMacBarServerWakeup(MacBarServer& server) = 0;
};

class MacBarServer : public DBGC::IDebugConsoleLowIOCallback {
public:
    enum : unsigned int { kLineMax = 80, kWordMax = 19, kOutputSize = 256 };

    MacBarServer();
    ~MacBarServer() override = default;
    MacBarServer(const MacBarServer&) = delete;
    MacBarServer& operator=(const MacBarServer&) = delete;

    // Empties the line and the output; keeps the pointers.
    void restart();
    kerr_t initialize(IMacBarServerCallback& callback, DBGC::IDebugConsoleLowIO& io);
    kerr_t run();

    void onLowIOWakeup(DBGC::IDebugConsoleLowIO& io) override;
    void onLowIOPrepared(DBGC::IDebugConsoleLowIO& io) override;
    void onLowIOReceived(DBGC::IDebugConsoleLowIO& io) override;

    // Reads and handles every byte that has arrived. A carriage return, a
    // line feed and the pair CR LF each end one line.
    kerr_t parse();
    kerr_t analyze();
    kerr_t runCommand(unsigned int count, const DBGC::StringElement* words);
    kerr_t output(const char* format, ...) KLIB_FORMAT(format, 2, 3);

    // The millisecond count of the connection or of its last command (a line
    // with words, answered).
    uint32_t lastActivityMs() const { return m_LastActivity; }
    // Tests: the characters of the line being read.
    uint32_t test_LineLength() const { return m_LineLength; }
    // Tests: the bytes read from the station since its connection, so that a
    // test knows the server has seen what it sent before it moves the clock.
    uint32_t test_BytesRead() const { return m_BytesRead; }

private:
    void logChange(const char* what, const DBGC::StringElement* words, unsigned int count);

    IMacBarServerCallback* m_Callback;
    DBGC::IDebugConsoleLowIO* m_IO;
    char m_Output[kOutputSize];
    char m_Line[kLineMax + 1];
    uint32_t m_LineLength;
    uint8_t m_AfterCR;
    uint32_t m_LastActivity;
    uint32_t m_BytesRead;
};

}  // namespace MACBAR

#endif
