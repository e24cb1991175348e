// The OSC command objects: one stateless object per command word, run by the
// server with the requesting slot's user id (also the change factor), the
// parsed address, the request's arguments and the providers.
#ifndef OSCCORE_OSCSERVERCOMMAND_H
#define OSCCORE_OSCSERVERCOMMAND_H

#include <stddef.h>
#include <stdint.h>

#include "OSCServer/OscCore/OscProviders.h"
#include "OSCServer/OscCore/OscSessionData.h"
#include "OSCServer/OscCore/OscTypes.h"

namespace KOSC {

struct OscInfoAccessor {
    OscDeviceController* deviceController = nullptr;
    OscParameter* parameter = nullptr;
    OscMeter* meter = nullptr;
    OscSessionData* session = nullptr;
    uint8_t flag = 0;
};

class OscServerCommand {
public:
    virtual ~OscServerCommand() = default;
    virtual const char* getCommandName() const { return ""; }
    // True for a command that answers a client without keep-alive too.
    virtual bool shouldReply() const { return false; }
    // 0 or another non-negative result "ok", 1 or 2 "okm", top bit an error.
    virtual int32_t run(uint8_t userId, const OscCommandData& data, const OscArgs& args, OscInfoAccessor& accessor,
                        OscArgs& reply);
};

#define KOSC_DECLARE_COMMAND(Word, word, always)                                                             \
    class OscServerCommand##Word : public OscServerCommand {                                                  \
    public:                                                                                                   \
        const char* getCommandName() const override { return word; }                                          \
        bool shouldReply() const override { return always; }                                                  \
        int32_t run(uint8_t userId, const OscCommandData& data, const OscArgs& args, OscInfoAccessor& accessor, \
                    OscArgs& reply) override;                                                                 \
    };

KOSC_DECLARE_COMMAND(DEVINFO, "devinfo", true)
KOSC_DECLARE_COMMAND(DEVSTATUS, "devstatus", true)
KOSC_DECLARE_COMMAND(DEVMODE, "devmode", false)
KOSC_DECLARE_COMMAND(EVENT, "event", false)
KOSC_DECLARE_COMMAND(IDENTIFY, "identify", false)
KOSC_DECLARE_COMMAND(LISTITEMNUM, "listitemnum", true)
KOSC_DECLARE_COMMAND(LISTITEM, "listitem", true)
KOSC_DECLARE_COMMAND(KEEPALIVE, "keepalive", false)
KOSC_DECLARE_COMMAND(SCPMODE, "scpmode", false)
KOSC_DECLARE_COMMAND(GET, "get", true)
KOSC_DECLARE_COMMAND(GETN, "getn", true)
KOSC_DECLARE_COMMAND(GETT, "gett", true)
KOSC_DECLARE_COMMAND(SET, "set", false)
KOSC_DECLARE_COMMAND(SETN, "setn", false)
KOSC_DECLARE_COMMAND(SETR, "setr", false)
KOSC_DECLARE_COMMAND(SETT, "sett", false)
KOSC_DECLARE_COMMAND(PRMNUM, "prmnum", true)
KOSC_DECLARE_COMMAND(PRMINFO, "prminfo", true)
KOSC_DECLARE_COMMAND(MTRNUM, "mtrnum", true)
KOSC_DECLARE_COMMAND(MTRINFO, "mtrinfo", true)
KOSC_DECLARE_COMMAND(MTRSTART, "mtrstart", false)
KOSC_DECLARE_COMMAND(MTRSTOP, "mtrstop", false)
KOSC_DECLARE_COMMAND(SSNUM_EX, "ssnum_ex", true)
KOSC_DECLARE_COMMAND(SSINFO_EX, "ssinfo_ex", true)
KOSC_DECLARE_COMMAND(SSINFOT_EX, "ssinfot_ex", true)
KOSC_DECLARE_COMMAND(SSCURRENT_EX, "sscurrent_ex", true)
KOSC_DECLARE_COMMAND(SSCURRENTT_EX, "sscurrentt_ex", true)
KOSC_DECLARE_COMMAND(SSRECALL_EX, "ssrecall_ex", false)
KOSC_DECLARE_COMMAND(SSRECALLT_EX, "ssrecallt_ex", false)
KOSC_DECLARE_COMMAND(SSUPDATE_EX, "ssupdate_ex", false)
KOSC_DECLARE_COMMAND(SSUPDATET_EX, "ssupdatet_ex", false)

#undef KOSC_DECLARE_COMMAND

// The one object of each of the 31 commands, made at program start.
OscServerCommand* const* oscServerCommands(size_t& count);

}  // namespace KOSC

#endif
