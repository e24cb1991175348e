// The server's command registry and its handling of one request message:
// address parsed, command looked up and run, and the reply (if the client is
// owed one) built. Shared by the server and its tests; no sockets here.
#ifndef OSCCORE_OSCREQUESTHANDLER_H
#define OSCCORE_OSCREQUESTHANDLER_H

#include <stdint.h>

#include <map>
#include <string>

#include "OSCServer/OscCore/OscPacket.h"
#include "OSCServer/OscCore/OscServerCommand.h"

namespace KOSC {

class OscCommandRegistry {
public:
    // Empties the registry and registers the 31 commands; an empty or
    // repeated name calls the debug-break hook and keeps the first.
    void registerAll();
    int32_t registerCommand(OscServerCommand* command);
    OscServerCommand* getServerCommand(const std::string& word) const;
    size_t size() const { return m_commands.size(); }

private:
    std::map<std::string, OscServerCommand*> m_commands;
};

// What a request whose command answers later (OSC_R_ANSWER_LATER) leaves
// for its answer.
struct OscLaterAnswer {
    OscMessageData reply;  // its success reply, made when it ran
    std::string command;   // its word, for an error reply
    bool alwaysAnswers = false;
};

// Runs one request of the slot with `userId` and fills `reply` when the
// client is owed one: every reply with keep-alive on the session, otherwise
// only successful replies of commands that always answer. Returns true when
// `reply` is to be queued; `rc` is the command's (or parser's) result. A
// command that answers later fills `later` instead (when given) and owes
// nothing yet.
bool oscHandleRequest(const OscCommandRegistry& registry, uint8_t userId, const OscMessageData& request,
                      OscInfoAccessor& accessor, NetworkOrigin origin, OscMessageData& reply, int32_t& rc,
                      OscLaterAnswer* later = nullptr);

// Whether the message is a request the registry can run: its address
// parses, its kind is "req" and its command is registered (`command` gets
// the word).
bool oscIsRunnableRequest(const OscCommandRegistry& registry, const OscMessageData& message, NetworkOrigin origin,
                          std::string* command = nullptr);

// The error reply to a request of the command word, naming `error`.
void oscErrorReply(const std::string& command, int32_t error, NetworkOrigin origin, OscMessageData& reply);

// The reply to a request that answered later, once its work has ended with
// status, by the rule above for the session as it is now: true with `reply`
// when the client is owed one.
bool oscLaterReply(const OscLaterAnswer& later, int32_t status, const OscSessionData& session,
                   NetworkOrigin origin, OscMessageData& reply);

}  // namespace KOSC

#endif
