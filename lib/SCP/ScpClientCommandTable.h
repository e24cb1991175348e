// The client's command words: one factory per word whose incoming lines the
// client applies, in one table of 27 entries searched in order.
#ifndef SCP_SCPCLIENTCOMMANDTABLE_H
#define SCP_SCPCLIENTCOMMANDTABLE_H

#include "SCP/ScpClientCommand.h"

namespace SCP {

class IScpClientCommandFactory {
public:
    virtual ~IScpClientCommandFactory() = default;
    // The word as its class returns it.
    virtual const char* getCommandName() const = 0;
    // A new command object from the SCP heap, or null.
    virtual ScpClientCommand* create() const = 0;
    // 0; 0x80000000 for null or a heap without manager.
    virtual int32_t destroy(ScpClientCommand* command) const;
};

enum : uint32_t { SCP_CLIENT_COMMAND_TABLE_SIZE = 27 };

// The 27 factories in search order (no terminator).
const IScpClientCommandFactory* const* getScpClientCommandTable();

// The current token equals the word, whole and in any letter case (a JSON
// value without its quotes).
bool scpClientTokenIs(const ScpDataTable& tokens, const char* word);

// The factory whose word equals the current token, whole and in any letter
// case (a JSON value without its quotes); null for none.
const IScpClientCommandFactory* findScpClientCommandFactory(const ScpDataTable& tokens);

}  // namespace SCP

#endif
