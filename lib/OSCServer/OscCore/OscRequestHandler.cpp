/*
 * Takes one request message from its address to its reply. oscHandleRequest parses the address
 * into a command word, finds the command in the registry, runs it and decides whether the client
 * is owed an answer. A command that finishes later leaves a prepared reply, which oscLaterReply
 * releases, withholds or replaces with an error once the status is known. registerAll has to run
 * first, since an empty registry finds no command.
 */
#include "OSCServer/OscCore/OscRequestHandler.h"

#include "OSCServer/OscCore/OscAddress.h"
#include "klib/klib_cfg.h"

namespace KOSC {

void OscCommandRegistry::registerAll() {
    // Clearing first lets this run again without the names being refused as repeats.
    m_commands.clear();
    size_t count = 0;
    OscServerCommand* const* commands = oscServerCommands(count);
    for (size_t i = 0; i < count; ++i) registerCommand(commands[i]);
}

int32_t OscCommandRegistry::registerCommand(OscServerCommand* command) {
    const char* name = command != nullptr ? command->getCommandName() : nullptr;
    if (name == nullptr || name[0] == '\0' || m_commands.count(name) != 0) {
        K_DBGBRK();
        return (int32_t)0x80000000;
    }
    // Only the pointer is stored and the registry never deletes it, so the command has to outlive
    // its use here.
    m_commands[name] = command;
    return 0;
}

OscServerCommand* OscCommandRegistry::getServerCommand(const std::string& word) const {
    std::map<std::string, OscServerCommand*>::const_iterator it = m_commands.find(word);
    return it != m_commands.end() ? it->second : nullptr;
}

bool oscHandleRequest(const OscCommandRegistry& registry, uint8_t userId, const OscMessageData& request,
                      OscInfoAccessor& accessor, NetworkOrigin origin, OscMessageData& reply, int32_t& rc,
                      OscLaterAnswer* later) {
    // Emptied before request is read, so the two must be different objects.
    reply = OscMessageData();
    const bool keepAlive = accessor.session != nullptr && accessor.session->isKeepAliveActive();
    OscCommandData data;
    int32_t error = 0;
    addressPatternToCommand(request.address, data, error, origin);
    if (error == 0 && data.kind != "req") error = OSC_E_UNKNOWN_COMMAND;
    OscServerCommand* command = nullptr;
    if (error == 0) {
        command = registry.getServerCommand(data.command);
        if (command == nullptr) error = OSC_E_UNKNOWN_COMMAND;
    }
    if (error != 0) {
        rc = error;
        // A fault found before the command runs is answered only with keep-alive on; rc reports it
        // either way.
        if (!keepAlive) return false;
        oscErrorReply(error == OSC_E_UNKNOWN_COMMAND ? "unknown" : data.command, error, origin, reply);
        return true;
    }
    OscArgs values;
    rc = command->run(userId, data, request.args, accessor, values);
    // Without a later object this code is handled below like any other result.
    if (rc == OSC_R_ANSWER_LATER && later != nullptr) {
        later->command = data.command;
        later->alwaysAnswers = command->shouldReply();
        // The success reply is built now, while data and values exist; oscLaterReply settles
        // whether it is sent.
        data.kind = "ok";
        commandToMessage(data, later->reply.address, origin);
        later->reply.args.swap(values);
        return false;
    }
    // The session (keep-alive) may have changed with the command itself.
    const bool owed = (accessor.session != nullptr && accessor.session->isKeepAliveActive()) ||
                      (rc >= 0 && command->shouldReply());
    if (!owed) return false;
    if (rc < 0) {
        oscErrorReply(data.command, rc, origin, reply);
        return true;
    }
    // Results 1 and 2 answer "okm"; 0, 3 and above answer "ok".
    data.kind = rc == 1 || rc == 2 ? "okm" : "ok";
    commandToMessage(data, reply.address, origin);
    reply.args.swap(values);
    return true;
}

bool oscIsRunnableRequest(const OscCommandRegistry& registry, const OscMessageData& message, NetworkOrigin origin,
                          std::string* command) {
    OscCommandData data;
    int32_t error = 0;
    addressPatternToCommand(message.address, data, error, origin);
    if (error != 0 || data.kind != "req" || registry.getServerCommand(data.command) == nullptr) return false;
    if (command != nullptr) *command = data.command;
    return true;
}

void oscErrorReply(const std::string& command, int32_t error, NetworkOrigin origin, OscMessageData& reply) {
    reply = OscMessageData();
    OscCommandData failed;
    failed.kind = "error";
    failed.command = command;
    commandToMessage(failed, reply.address, origin);
    reply.args.push_back(oscText(oscErrorName(error)));
}

bool oscLaterReply(const OscLaterAnswer& later, int32_t status, const OscSessionData& session,
                   NetworkOrigin origin, OscMessageData& reply) {
    reply = OscMessageData();
    // Without keep-alive, status 0 is answered if alwaysAnswers is set, and status -1 is not
    // answered at all.
    if (!session.isKeepAliveActive() && (status < 0 || !later.alwaysAnswers)) return false;
    if (status >= 0) {
        reply = later.reply;
        return true;
    }
    oscErrorReply(later.command, status, origin, reply);
    return true;
}

}  // namespace KOSC
