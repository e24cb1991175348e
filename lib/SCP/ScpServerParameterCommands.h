// Server command words of the parameter model: the three get words (a value,
// a ratio or a text per element, "all" ranging over columns or rows), the four
// set words, and the address list ("prminfo", "prmnum"). Every get and set
// reply names the address as the model spells it.
#ifndef SCP_SCPSERVERPARAMETERCOMMANDS_H
#define SCP_SCPSERVERPARAMETERCOMMANDS_H

#include "SCP/ScpServerCommand.h"

namespace SCP {

// The shape the three get words share; the derived word reads one element.
class ScpServerCommandGetBase : public ScpServerCommand {
public:
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    // Sets the request elements as a decoded line would, then runs.
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x, int32_t y);

protected:
    ScpServerCommandGetBase();
    virtual void clearValues() = 0;
    // Reads one element and appends it (dropped once the list is full).
    virtual int32_t readOne(ScpParameter& parameter, ScpSessionData& data, uint8_t session, uint32_t index,
                            uint32_t x, uint32_t y) = 0;

    ScpElementAlNum m_address{"address"};
    ScpElementSubAddress m_x{"x"};
    ScpElementSubAddress m_y{"y"};
};

class ScpServerCommandGET : public ScpServerCommandGetBase {
public:
    ScpServerCommandGET();
    static const char* getCommandName() { return "get"; }
    using ScpServerCommandGetBase::run;

private:
    void clearValues() override { m_param.clear(); }
    int32_t readOne(ScpParameter&, ScpSessionData&, uint8_t, uint32_t, uint32_t, uint32_t) override;
    ScpElementArray<ScpElementParameter> m_param{"param", 200};
};

class ScpServerCommandGETN : public ScpServerCommandGetBase {
public:
    ScpServerCommandGETN();
    static const char* getCommandName() { return "getn"; }
    using ScpServerCommandGetBase::run;

private:
    void clearValues() override { m_nparam.clear(); }
    int32_t readOne(ScpParameter&, ScpSessionData&, uint8_t, uint32_t, uint32_t, uint32_t) override;
    ScpElementArray<ScpElementInteger> m_nparam{"nparam", 200};
};

class ScpServerCommandGETT : public ScpServerCommandGetBase {
public:
    ScpServerCommandGETT();
    static const char* getCommandName() { return "gett"; }
    using ScpServerCommandGetBase::run;

private:
    void clearValues() override { m_text.clear(); }
    int32_t readOne(ScpParameter&, ScpSessionData&, uint8_t, uint32_t, uint32_t, uint32_t) override;
    ScpElementArray<ScpElementString> m_text{"text", 200};
};

// The shape the four set words share: resolve, write, read back.
class ScpServerCommandSetBase : public ScpServerCommand {
protected:
    ScpServerCommandSetBase();
    // Index of the address and the checked x and y, or the error.
    int32_t resolve(ScpInfoAccessor& accessor, uint32_t& index);
    // The canonical address, the text, and (unless null) the value now held;
    // their statuses are not the command's.
    void readBack(ScpParameter& parameter, uint8_t session, uint32_t index, ScpElementParameter* value);

    ScpElementAlNum m_address{"address"};
    ScpElementInteger m_x{"x"};
    ScpElementInteger m_y{"y"};
    ScpElementString m_text{"text"};
};

class ScpServerCommandSET : public ScpServerCommandSetBase {
public:
    ScpServerCommandSET();
    static const char* getCommandName() { return "set"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x, int32_t y,
                int32_t value);

private:
    ScpElementParameter m_param{"param"};
};

class ScpServerCommandSETN : public ScpServerCommandSetBase {
public:
    ScpServerCommandSETN();
    static const char* getCommandName() { return "setn"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x, int32_t y,
                int32_t ratio);

private:
    ScpElementInteger m_nparam{"nparam"};
};

class ScpServerCommandSETR : public ScpServerCommandSetBase {
public:
    ScpServerCommandSETR();
    static const char* getCommandName() { return "setr"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x, int32_t y,
                int32_t step);

private:
    ScpElementInteger m_relative{"relative"};
    ScpElementParameter m_param{"param"};
};

class ScpServerCommandSETT : public ScpServerCommandSetBase {
public:
    ScpServerCommandSETT();
    static const char* getCommandName() { return "sett"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& address, int32_t x, int32_t y,
                const ScpString& text);

private:
    ScpElementParameter m_param{"param"};
};

class ScpServerCommandPRMINFO : public ScpServerCommand {
public:
    ScpServerCommandPRMINFO();
    static const char* getCommandName() { return "prminfo"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_index{"index"};
    ScpElementString m_addressText{"address"};
    ScpElementInteger m_xnum{"xnum"};
    ScpElementInteger m_ynum{"ynum"};
    ScpElementInteger m_min{"min"};
    ScpElementInteger m_max{"max"};
    ScpElementParameter m_default{"default"};
    ScpElementString m_unit{"unit"};
    ScpElementAlNum m_type{"type"};
    ScpElementAlNum m_ui{"ui"};
    ScpElementAlNum m_attrib{"attrib"};
    ScpElementInteger m_scaling{"scaling"};
};

class ScpServerCommandPRMNUM : public ScpServerCommand {
public:
    ScpServerCommandPRMNUM();
    static const char* getCommandName() { return "prmnum"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementInteger m_number{"number"};
};

}  // namespace SCP

#endif
