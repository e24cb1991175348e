// The server's command words: one factory per word, in one table ended by a
// null entry. Words whose command classes this library does not carry yet are
// answered "UnsupportedCommand".
#ifndef SCP_SCPSERVERCOMMANDTABLE_H
#define SCP_SCPSERVERCOMMANDTABLE_H

#include "SCP/ScpServerCommand.h"

namespace SCP {

class IScpServerCommandFactory {
public:
    virtual ~IScpServerCommandFactory() = default;
    // The lowercase word.
    virtual const char* getCommandName() const = 0;
    // A new command object from the SCP heap, or null.
    virtual ScpServerCommand* create() const = 0;
    // 0; 0x80000000 for null or a heap without manager.
    virtual int32_t destroy(ScpServerCommand* command) const;
};

// A word known to the protocol whose command this server does not offer.
class ScpServerCommandUNSUPPORTED : public ScpServerCommand {
public:
    explicit ScpServerCommandUNSUPPORTED(const char* word) { (void)m_command.set(word); }
    // The arguments are not read: the answer is the same whatever they are.
    int32_t decode(ScpUnicodeStringTable&, ScpDataTable&) override { return 0; }
    int32_t run(uint8_t, ScpInfoAccessor&) override { return SCP_E_UNSUPPORTED_COMMAND; }
};

// The 45 words in table order, then null.
const IScpServerCommandFactory* const* getScpServerCommandTable();

}  // namespace SCP

#endif
