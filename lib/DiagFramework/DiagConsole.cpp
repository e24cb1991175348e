/*
 * Drives one diagnostic command at a time through its stages and reports the verdict. Bytes from
 * the channel are gathered into a line, and a complete line becomes a switch, a verdict or a
 * request; requests and replies of other threads enter through the same two handlers as typed
 * ones. A request sends stage 0 to the command's thread, a passing reply asks for the next stage,
 * and a failure or the last stage ends the command and tells the threads involved. Initialization
 * has to come first, since requests and replies are refused while there is no owner.
 */
#include "DiagFramework/DiagConsole.h"

#include <stdarg.h>
#include <stdio.h>
#include <string.h>

#include "klib/klib_cfg.h"

namespace DiagFramework {

namespace {

// Only the sign bit is set, so the value is negative. Results can therefore be collected with OR
// and tested once with < 0: a single failure keeps the sum negative.
const kerr_t E_FAIL = (kerr_t)0x80000000;

// These names go to every client thread instead of being looked up in the command table, and
// replies that carry them are ignored.
bool isSpecial(const char* name) {
    return strcmp(name, "DIAG_INIT") == 0 || strcmp(name, "DIAG_START") == 0 || strcmp(name, "ABORT") == 0 ||
           strcmp(name, "DIAG_END") == 0;
}

}  // namespace

kerr_t DiagConsole::initialize(IDiagConsoleCallback& owner, DBGC::IDebugConsoleLowIO& channel) {
    const DIAG_COMMAND_INFO* table = getDiagCommandInfoTable();
    if (!table) return E_FAIL;
    unsigned int count = 0;
    // The table ends at the first negative id, and each id before it must equal its index: entry 3
    // has id 3.
    for (; table[count].id >= 0; ++count) {
        if (table[count].id != (int32_t)count) K_DBGBRK();
    }
    m_Owner = &owner;
    m_Channel = &channel;
    m_Table = table;
    m_Count = count;
    // Cleared before the commands are, because it points into that vector. The vector is filled
    // only here, so the pointer stays good while commands run.
    m_Current = nullptr;
    m_Commands.clear();
    m_Commands.reserve(count);
    for (unsigned int i = 0; i < count; ++i) {
        m_Commands.emplace_back(&table[i]);
        for (const char* dest : table[i].dest) {
            // A null entry ends the list of destinations; later slots are not looked at.
            if (!dest) break;
            (void)addClientThreadName(dest);
        }
    }
    // Comes last so that a callback from the channel already finds the owner, the channel and the
    // commands in place.
    if (channel.initialize(*this) < 0) {
        K_LOG("[E] DebugConsole::initialize - Cannot initialize 'Low-level I/O'!\n");
        return E_FAIL;
    }
    return 0;
}

kerr_t DiagConsole::addClientThreadName(const char* name) {
    if (!name) return E_FAIL;
    // A name is stored once, so a broadcast reaches a thread once even when many commands use it.
    for (const std::string& n : m_Clients)
        if (n == name) return 0;
    m_Clients.push_back(name);
    return 0;
}

kerr_t DiagConsole::run() {
    if (!m_Channel) return E_FAIL;
    return m_Channel->runCallback() < 0 ? E_FAIL : 0;
}

// The text is cut to 511 characters, and it reaches the logger even when there is no channel to
// print on.
kerr_t DiagConsole::output(const char* format, ...) {
    if (!format) return E_FAIL;
    va_list args;
    va_start(args, format);
    (void)vsnprintf(m_Output, sizeof m_Output, format, args);
    va_end(args);
    m_Output[sizeof m_Output - 1] = '\0';
    (void)DiagLogger::getInstance().add(m_Output);
    if (!m_Channel) return E_FAIL;
    const unsigned int total = (unsigned int)strlen(m_Output);
    unsigned int done = 0;
    kerr_t r = 0;
    // A channel may take only part of the text: if it takes 300 of 500 bytes, the next round sends
    // 200 from offset 300.
    while (done < total) {
        unsigned int sent = 0;
        const kerr_t s = m_Channel->send(reinterpret_cast<const unsigned char*>(m_Output) + done, total - done, &sent);
        r |= s | m_Channel->flush();
        // Without the test for zero bytes sent, a channel that takes nothing would keep this loop
        // running forever.
        if (s < 0 || sent == 0) break;
        done += sent;
    }
    return r;
}

// Drops the half-typed line and any command in progress, but leaves diagnosis mode, echo and the
// list of client threads as they are.
kerr_t DiagConsole::restart() {
    m_LineLength = 0;
    memset(m_Line, 0, sizeof m_Line);
    memset(m_Output, 0, sizeof m_Output);
    for (DiagCommand& c : m_Commands) c.reset();
    m_Current = nullptr;
    return 0;
}

DiagCommand* DiagConsole::findDiagCommand(const DBGC::StringElement& name) {
    if (!name.c_str()) return nullptr;
    for (DiagCommand& c : m_Commands)
        if (c.commandName() && strcmp(c.commandName(), name.c_str()) == 0) return &c;
    return nullptr;
}

// Who opened a service: the thread that asked, else the TCP console's peer.
void DiagConsole::logSource(const char* name, const char* requester) {
    char peer[64] = {};
    if (requester != nullptr && requester[0] != '\0') {
        K_LOG("[i] DiagConsole - \"%s\" from the thread %s\n", name, KLIB::LogText(requester).c_str());
        return;
    }
    if (m_Channel == nullptr || m_Channel->describePeer(peer, sizeof peer) < 0) (void)snprintf(peer, sizeof peer, "?");
    K_LOG("[i] DiagConsole - \"%s\" from %s\n", name, KLIB::LogText(peer).c_str());
}

kerr_t DiagConsole::sendToClients(const char* name) {
    kerr_t r = 0;
    // A failed send does not stop the round; the remaining threads still get the message.
    for (const std::string& t : m_Clients) r |= sendDiagSeqRequestMessage(t.c_str(), name, 0);
    return r < 0 ? E_FAIL : 0;
}

kerr_t DiagConsole::onReceiveRequest(const char* name, unsigned int seq, const char* requester) {
    if (!m_Owner || !name) return E_FAIL;
    (void)DiagLogger::getInstance().add(name);
    (void)DiagLogger::getInstance().add("\n");
    // A request always starts a command from its beginning, so only sequence 0 is accepted.
    if (seq != 0) {
        (void)output("DIAG SEQ ERROR! %s [received seq = %d]\n", name, (int)seq);
        return E_FAIL;
    }
    if (strcmp(name, "DIAG_START") == 0 || strcmp(name, "DEBUG_START") == 0) logSource(name, requester);
    // DIAG_START and DIAG_END change the mode and then go on to the broadcast below, while the two
    // DEBUG names are finished here. In diagnosis mode the DEBUG names get no special treatment
    // and are looked up like a command.
    if (!m_DiagMode) {
        if (strcmp(name, "DIAG_START") == 0) {
            m_DiagMode = true;
            (void)onDiagStarted();
        } else if (strcmp(name, "DEBUG_START") == 0) {
            (void)onDebugStarted(true);
            (void)output("DEBUG STARTED! %s\n", name);
            return 0;
        } else if (strcmp(name, "DEBUG_END") == 0) {
            (void)onDebugStarted(false);
            (void)output("DEBUG STOPPED! %s\n", name);
            return 0;
        }
    } else if (strcmp(name, "DIAG_END") == 0) {
        m_DiagMode = false;
        (void)onDiagFinished();
    }
    if (strcmp(name, "DIAG_INIT") == 0) {
        (void)restart();
        (void)sendToClients("DIAG_INIT");
        return 0;
    }
    if (isSpecial(name)) {
        (void)sendToClients(name);
        return 0;
    }
    DiagCommand* command = findDiagCommand(name);
    if (!command) {
        (void)output("DIAG COMMAND ERROR! %s\n", name);
        return E_FAIL;
    }
    // Only one command runs at a time. Asking for the running command again does not abort it with
    // a message but starts its sequence over.
    if (m_Current && m_Current != command) {
        m_Current->stopSequence();
        m_Current = nullptr;
        (void)output("The previous running command was aborted.\n");
    }
    // Copied because the result is sent in a later call, from finishCommand. It is empty for a
    // typed command.
    m_Requester = requester ? requester : "";
    m_Current = command;
    (void)onCurrentDiagCommandChanged(*command);
    command->startSequence();
    return sendDiagSeqRequestMessage(command->destThreadId(), command->commandName(), 0);
}

kerr_t DiagConsole::onReceiveReply(const char* name, unsigned int seq, DiagResult result, const char* text) {
    if (!m_Owner) return E_FAIL;
    // Replies count only in diagnosis mode, and answers to broadcast names need no handling.
    if (!m_DiagMode || (name && isSpecial(name))) return 0;
    DiagCommand* command = name ? findDiagCommand(name) : nullptr;
    if (!command) {
        (void)output("DIAG COMMAND ERROR! %s\n", name ? name : "");
        return E_FAIL;
    }
    // A late reply to a command that has already been stopped is dropped silently.
    if (!command->isExecuting()) return 0;
    // This value means "whichever stage is running", so it passes the comparison that follows.
    if (seq == 0xFFFFFFFFu) seq = (unsigned int)command->sequenceNo();
    // A reply for another stage is reported but does not end the command, which goes on waiting
    // for the right one.
    if ((int32_t)seq != command->sequenceNo()) {
        (void)output("DIAG SEQ ERROR! %s [received seq = %d]\n", name, (int)seq);
        return 0;
    }
    (void)command->setSequenceResult(result, text);
    // The result is recorded before this test because finishCommand reads the verdict and message
    // back from the command.
    if (result != DIAG_RESULT_PASS || command->isLastSequence()) return finishCommand(*command);
    (void)command->proceedSequence();
    return sendDiagSeqRequestMessage(command->destThreadId(), command->commandName(),
                                     (unsigned int)command->sequenceNo());
}

kerr_t DiagConsole::finishCommand(DiagCommand& command) {
    const bool pass = command.diagResult() == DIAG_RESULT_PASS;
    (void)output(pass ? "PASS: %s" : "FAIL: %s", command.commandName());
    (void)output(" %s", command.messageStr().c_str());
    (void)output("\n\n");
    // Taken before the sequence is stopped, as the messages below must name the stage the command
    // ended on. The result and message are still read after the stop, so stopSequence has to leave
    // them intact.
    const int32_t lastStage = command.sequenceNo();
    command.stopSequence();
    m_Current = nullptr;
    (void)onDiagCommandFinished(command);
    kerr_t r = 0;
    std::vector<std::string> sent;
    // Each thread is told once: destinations A, B, A give two messages. A null destination ends
    // the list.
    for (int stage = 0; stage < 4; ++stage) {
        const char* dest = command.destThreadId(stage);
        if (!dest) break;
        bool seen = false;
        for (const std::string& s : sent) seen = seen || s == dest;
        if (seen) continue;
        sent.push_back(dest);
        r |= sendDiagResultMessage(dest, command.commandName(), (unsigned int)lastStage, command.diagResult(),
                                   command.messageStr().c_str());
    }
    // The requester gets its own message only if it was not among the destinations. An empty name
    // counts as seen, since a typed command has no thread to tell.
    bool requesterSeen = m_Requester.empty();
    for (const std::string& s : sent) requesterSeen = requesterSeen || s == m_Requester;
    if (!requesterSeen) {
        r |= sendDiagResultMessage(m_Requester.c_str(), command.commandName(), (unsigned int)lastStage,
                                   command.diagResult(), command.messageStr().c_str());
    }
    return r < 0 ? E_FAIL : 0;
}

// The text is passed as an argument, not as the format, so percent signs in it print as they are.
kerr_t DiagConsole::onReceiveOutputMessage(const char* text) { return output("%s\n", text ? text : ""); }

void DiagConsole::onLowIOWakeup(DBGC::IDebugConsoleLowIO&) {
    if (m_Owner) (void)m_Owner->onDiagConsoleWakeup(*this);
}

void DiagConsole::onLowIOPrepared(DBGC::IDebugConsoleLowIO&) { (void)output("####--- RV8/8S Diagnostics ---###\n"); }

void DiagConsole::onLowIOReceived(DBGC::IDebugConsoleLowIO&) { parse(); }

void DiagConsole::echo(const unsigned char* bytes, unsigned int size) {
    if (!m_Echo || !m_Channel) return;
    unsigned int sent = 0;
    (void)m_Channel->send(bytes, size, &sent);
    (void)m_Channel->flush();
}

// Reads byte by byte until the channel has no more. A partial line stays in m_Line for the next
// call.
void DiagConsole::parse() {
    if (!m_Channel) return;
    for (;;) {
        unsigned char c = 0;
        unsigned int got = 0;
        if (m_Channel->receive(&c, 1, &got) < 0 || got == 0) return;
        if (c == 0x08 || c == 0x7F) {
            // Step back, overwrite with a space, step back again: this wipes the character on the
            // terminal.
            static const unsigned char rubout[3] = {0x08, ' ', 0x08};
            if (m_LineLength > 0) {
                echo(rubout, sizeof rubout);
                m_Line[--m_LineLength] = '\0';
            }
            continue;
        }
        // Return is handled as a line feed. For a CR LF pair, the CR runs the line and the LF then
        // finds it empty and runs nothing.
        if (c == 0x0D) {
            static const unsigned char crlf[2] = {0x0D, 0x0A};
            echo(crlf, sizeof crlf);
            c = 0x0A;
        } else {
            echo(&c, 1);
        }
        if (c >= 0x20 && c <= 0x7E) {
            // The buffer has one byte more than LINE_CAPACITY, so the terminator still fits after
            // character 80. Further characters are dropped, though echoed.
            if (m_LineLength < LINE_CAPACITY) {
                m_Line[m_LineLength++] = (char)c;
                m_Line[m_LineLength] = '\0';
            }
            continue;
        }
        if (c != 0x0A) continue;
        // At most 79 characters are passed on; a line of 80 loses its last one.
        if (m_LineLength > LINE_CAPACITY - 1) m_LineLength = LINE_CAPACITY - 1;
        m_Line[m_LineLength] = '\0';
        if (m_LineLength == 0) return;
        // The line is copied and the buffer cleared before it is run, because a typed DIAG_INIT
        // leads to restart, which wipes m_Line.
        char line[LINE_CAPACITY + 1];
        memcpy(line, m_Line, sizeof line);
        m_LineLength = 0;
        memset(m_Line, 0, sizeof m_Line);
        analyze(line);
    }
}

void DiagConsole::analyze(const char* text) {
    while (*text == ' ' || *text == '\t') ++text;
    std::string line(text);
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
    if (line.empty()) return;
    if (line == "ECHO ON") {
        m_Echo = true;
        return;
    }
    if (line == "ECHO OFF") {
        m_Echo = false;
        return;
    }
    // A typed verdict stands in for the thread's reply. It carries the running command's own name
    // and stage, so it passes the sequence check; with no command running it does nothing.
    if (line == "PASS" || line == "FAIL") {
        if (m_Current) {
            (void)onReceiveReply(m_Current->commandName(), (unsigned int)m_Current->sequenceNo(),
                                 line == "PASS" ? DIAG_RESULT_PASS : DIAG_RESULT_FAIL, nullptr);
        }
        return;
    }
    (void)onReceiveRequest(line.c_str(), 0, nullptr);
}

}  // namespace DiagFramework
