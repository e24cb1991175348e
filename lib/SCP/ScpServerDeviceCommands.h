// Server command words of the device controller: information and status,
// mode, events, item lists, identify, initialize, reboot, apply update and
// clock. Each forwards its arguments to one controller operation.
#ifndef SCP_SCPSERVERDEVICECOMMANDS_H
#define SCP_SCPSERVERDEVICECOMMANDS_H

#include "SCP/ScpServerCommand.h"

namespace SCP {

class ScpServerCommandDEVINFO : public ScpServerCommand {
public:
    ScpServerCommandDEVINFO();
    static const char* getCommandName() { return "devinfo"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& tag, const ScpString& data);

private:
    ScpElementAlNum m_tag{"tag"};
    ScpElementString m_data{"data"};
};

class ScpServerCommandDEVSTATUS : public ScpServerCommand {
public:
    ScpServerCommandDEVSTATUS();
    static const char* getCommandName() { return "devstatus"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& tag, const ScpString& data);

private:
    ScpElementAlNum m_tag{"tag"};
    ScpElementString m_data{"data"};
};

class ScpServerCommandDEVMODE : public ScpServerCommand {
public:
    ScpServerCommandDEVMODE();
    static const char* getCommandName() { return "devmode"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_mode{"mode"};
};

class ScpServerCommandEVENT : public ScpServerCommand {
public:
    ScpServerCommandEVENT();
    static const char* getCommandName() { return "event"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    // The data list may stay empty.
    bool isOK(uint8_t mask) const override;

private:
    ScpElementAlNum m_eventId{"eventid"};
    ScpElementArray<ScpElementString> m_data{"data", 8};
};

class ScpServerCommandLISTITEMNUM : public ScpServerCommand {
public:
    ScpServerCommandLISTITEMNUM();
    static const char* getCommandName() { return "listitemnum"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_number{"number"};
    ScpElementInteger m_head{"head"};
    ScpElementInteger m_tail{"tail"};
};

class ScpServerCommandLISTITEM : public ScpServerCommand {
public:
    ScpServerCommandLISTITEM();
    static const char* getCommandName() { return "listitem"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;

private:
    ScpElementAlNum m_category{"category"};
    ScpElementInteger m_index{"index"};
    ScpElementParameter m_data{"data"};
};

class ScpServerCommandAPPLYUPDATE : public ScpServerCommand {
public:
    ScpServerCommandAPPLYUPDATE();
    static const char* getCommandName() { return "applyupdate"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& mode, int32_t delay);

private:
    ScpElementAlNum m_mode{"mode"};
    ScpElementInteger m_delay{"delay"};
};

class ScpServerCommandINITIALIZE : public ScpServerCommand {
public:
    ScpServerCommandINITIALIZE();
    static const char* getCommandName() { return "initialize"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, const ScpString& mode, int32_t delay);

private:
    ScpElementAlNum m_mode{"mode"};
    ScpElementInteger m_delay{"delay"};
};

class ScpServerCommandIDENTIFY : public ScpServerCommand {
public:
    ScpServerCommandIDENTIFY();
    static const char* getCommandName() { return "identify"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, int32_t duration);

private:
    ScpElementInteger m_duration{"duration"};
};

class ScpServerCommandREBOOT : public ScpServerCommand {
public:
    ScpServerCommandREBOOT();
    static const char* getCommandName() { return "reboot"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, int32_t delay);

private:
    ScpElementInteger m_delay{"delay"};
};

class ScpServerCommandTIMESYNC : public ScpServerCommand {
public:
    ScpServerCommandTIMESYNC();
    static const char* getCommandName() { return "timesync"; }
    int32_t run(uint8_t session, ScpInfoAccessor& accessor) override;
    int32_t run(uint8_t session, ScpInfoAccessor& accessor, int32_t year, int32_t month, int32_t day, int32_t hour,
                int32_t minute, int32_t second);

private:
    ScpElementInteger m_year{"year"};
    ScpElementInteger m_month{"month"};
    ScpElementInteger m_day{"day"};
    ScpElementInteger m_hour{"hour"};
    ScpElementInteger m_minute{"minute"};
    ScpElementInteger m_second{"second"};
};

}  // namespace SCP

#endif
