// The client's parameter commands: one class per word, each sending its
// request and applying the answers and notifications of its word to the
// owner's parameter model, with one report line per applied line.
#ifndef SCP_SCPCLIENTCOMMANDS_H
#define SCP_SCPCLIENTCOMMANDS_H

#include "SCP/ScpClientCommand.h"

namespace SCP {

// get, getn and gett: the request names a parameter, the answer brings its
// value, ratio or text; notifications of these words are refused.
class ScpClientCommandGET : public ScpClientCommand {
public:
    ScpClientCommandGET();
    static const char* getCommandName() { return "get"; }
    int32_t set(const ScpString& address, int32_t x, int32_t y);
    int32_t set(const char* address, int32_t x, int32_t y);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_x{"x"};
    ScpElementInteger m_y{"y"};
    ScpElementParameter m_param{"param"};
};

class ScpClientCommandGETN : public ScpClientCommand {
public:
    ScpClientCommandGETN();
    static const char* getCommandName() { return "getn"; }
    int32_t set(const char* address, int32_t x, int32_t y);
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_x{"x"};
    ScpElementInteger m_y{"y"};
    ScpElementInteger m_nparam{"nparam"};
};

class ScpClientCommandGETT : public ScpClientCommand {
public:
    ScpClientCommandGETT();
    static const char* getCommandName() { return "gett"; }
    int32_t set(const char* address, int32_t x, int32_t y);
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_x{"x"};
    ScpElementInteger m_y{"y"};
    ScpElementString m_text{"text"};
};

// set: the answer's trailing text is optional.
class ScpClientCommandSET : public ScpClientCommand {
public:
    ScpClientCommandSET();
    static const char* getCommandName() { return "set"; }
    int32_t set(const char* address, int32_t x, int32_t y, const KVariant& value);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t decode(ScpUnicodeStringTable& keys, ScpDataTable& tokens) override;
    bool isOK(uint8_t mask) const override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementParameter m_param{"param"};
    ScpElementString m_text{"text"};
};

class ScpClientCommandSETN : public ScpClientCommand {
public:
    ScpClientCommandSETN();
    static const char* getCommandName() { return "setn"; }
    int32_t set(const char* address, int32_t x, int32_t y, int32_t ratio);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementInteger m_param{"param"};
    ScpElementString m_text{"text"};
};

class ScpClientCommandSETR : public ScpClientCommand {
public:
    ScpClientCommandSETR();
    static const char* getCommandName() { return "setr"; }
    int32_t set(const char* address, int32_t x, int32_t y, int32_t step);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_x{"x"};
    ScpElementInteger m_y{"y"};
    ScpElementInteger m_param{"param"};
};

class ScpClientCommandSETT : public ScpClientCommand {
public:
    ScpClientCommandSETT();
    static const char* getCommandName() { return "sett"; }
    int32_t set(const char* address, int32_t x, int32_t y, const ScpString& text);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;
    const ScpElementAlNum& address() const { return m_address; }
    const ScpElementString& text() const { return m_text; }

private:
    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
    ScpElementString m_text{"text"};
};

class ScpClientCommandPRMNUM : public ScpClientCommand {
public:
    ScpClientCommandPRMNUM();
    static const char* getCommandName() { return "prmnum"; }
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, const char* head);
    ScpElementInteger m_number{"number"};
};

// A device's description of one parameter address, handed to the model.
class ScpClientCommandPRMINFO : public ScpClientCommand {
public:
    ScpClientCommandPRMINFO();
    static const char* getCommandName() { return "prminfo"; }
    int32_t set(int32_t index);
    int32_t receive(uint8_t origin, ScpUnicodeStringTable& keys, ScpDataTable& tokens,
                    ScpInfoReporter& reporter) override;
    int32_t run(uint8_t origin, ScpInfoReporter& reporter) override;
    int32_t notify(uint8_t origin, ScpInfoReporter& reporter) override;

private:
    int32_t apply(uint8_t origin, ScpInfoReporter& reporter, bool answer);
    ScpElementInteger m_index{"index"};
    ScpElementString m_address{"address"};
    ScpElementInteger m_xnum{"xnum"};
    ScpElementInteger m_ynum{"ynum"};
    ScpElementInteger m_min{"min"};
    ScpElementInteger m_max{"max"};
    ScpElementInteger m_default{"default"};
    ScpElementString m_unit{"unit"};
    ScpElementAlNum m_type{"type"};
    ScpElementAlNum m_ui{"ui"};
    ScpElementAlNum m_attrib{"attrib"};
    ScpElementInteger m_scaling{"scaling"};
};

}  // namespace SCP

#endif
