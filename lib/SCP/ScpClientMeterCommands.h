// The client's meter commands: the count and description of a device's meter
// addresses, starting and stopping a meter, and the meter data lines.
#ifndef SCP_SCPCLIENTMETERCOMMANDS_H
#define SCP_SCPCLIENTMETERCOMMANDS_H

#include "SCP/ScpClientCommand.h"

namespace SCP {

// The values of one meter address, sent by the device once it is started.
class ScpClientCommandMTR : public ScpClientCommand {
public:
    ScpClientCommandMTR();
    static const char* getCommandName() { return "mtr"; }
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, const char* head);
    ScpElementAlNum m_address{"address"};
    ScpElementString m_type{"type"};
    ScpElementArray<ScpElementMeter> m_data{"data", 150};
};

class ScpClientCommandMTRINFO : public ScpClientCommand {
public:
    ScpClientCommandMTRINFO();
    static const char* getCommandName() { return "mtrinfo"; }
    int32_t set(int32_t index);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, const char* head);
    ScpElementInteger m_index{"index"};
    ScpElementString m_address{"address"};
    ScpElementInteger m_num{"num"};
    ScpElementAlNum m_type{"type"};
};

class ScpClientCommandMTRNUM : public ScpClientCommand {
public:
    ScpClientCommandMTRNUM();
    static const char* getCommandName() { return "mtrnum"; }
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, const char* head);
    ScpElementInteger m_num{"num"};
};

// mtrstart and mtrstop: an answer records the meter in the connection
// settings; notifications of these words are refused.
class ScpClientCommandMTRSTART : public ScpClientCommand {
public:
    ScpClientCommandMTRSTART();
    static const char* getCommandName() { return "mtrstart"; }
    int32_t set(const char* address, int32_t interval);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_interval{"interval"};
};

class ScpClientCommandMTRSTOP : public ScpClientCommand {
public:
    ScpClientCommandMTRSTOP();
    static const char* getCommandName() { return "mtrstop"; }
    int32_t set(const char* address);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
};

}  // namespace SCP

#endif
