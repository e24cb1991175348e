/*
 * Serves SCP clients over a socket: onReceived reads bytes, execute feeds them to the session's
 * decoder, run turns each finished message into a command, and sendAnswer sends the reply. When a
 * reply does not fit, or its result is still to come, PendingInfo holds the session back until
 * retryToSend resumes it. Changes, snapshots, status and meters go out as notifications, which are
 * not queued. The receive buffer and m_output are shared by the sessions, so an encoded message
 * must be sent or copied before the next is made; no lock guards them. Socket ids count from 1,
 * session indexes from 0.
 */
#include "SCP/ScpServer.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "SCP/ScpHeap.h"
#include "SCP/ScpServerCommandTable.h"
#include "SCP/ScpServerCommands.h"
#include "SCP/ScpUtil.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "oswrap/oswrap.h"
#include "vsock/PeerShare.h"
#include "vsock/VComAbstractSocket.h"
#include "vsock/VComSocketAddress.h"

namespace SCP {

namespace {

// The token at pos in lower case (in JSON without its quotes), into a buffer
// long enough for the longest word; false when it cannot be a word.
bool serverCommandWord(const ScpDataTable& table, uint32_t pos, bool quoted, char* word, uint32_t size) {
    const uint32_t* offsets = table.offsetTable();
    if (offsets == nullptr || pos >= table.count()) return false;
    uint32_t begin = offsets[pos];
    uint32_t end = begin;
    while (end < table.size() && !table[end].isNull()) ++end;
    if (quoted) {
        // A JSON word needs both its quotes; the length test comes first, so that a lone quote is
        // not taken as the opening and the closing one at once.
        if (end - begin < 2 || table[begin].get() != '"' || table[end - 1].get() != '"') return false;
        ++begin;
        --end;
    }
    // Leaves room for the terminator: the 16-byte buffer in run takes words of up to 15
    // characters, and a longer one is refused, not cut, so it cannot match a shorter command by
    // its beginning.
    if (end - begin >= size) return false;
    uint32_t n = 0;
    for (uint32_t i = begin; i < end; ++i) {
        const unsigned int c = table[i].get();
        if (c == 0 || c > 127) return false;
        word[n++] = (char)(c >= 'A' && c <= 'Z' ? c + 32 : c);
    }
    word[n] = 0;
    return true;
}

// Times taken from this are compared as unsigned differences, now - then, which stay right when
// the 32-bit count wraps: 5 - 0xFFFFFFFB is 10.
uint32_t scpServerNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

std::string scpPeerText(uint32_t address) {
    // Four numbers of up to three digits, three dots and the terminator fill exactly 16 bytes. The
    // top byte of the address is printed first.
    char text[16];
    (void)snprintf(text, sizeof text, "%u.%u.%u.%u", (unsigned)(address >> 24), (unsigned)(address >> 16 & 255),
                   (unsigned)(address >> 8 & 255), (unsigned)(address & 255));
    return text;
}

}  // namespace

// Compares exactly, so the word must already be in lower case; run passes the name held by the
// command's factory, not the client's spelling. A null word counts as no maintenance command.
bool isScpMaintenanceCommand(const char* word) {
    static const char* const kMaintenance[] = {"applyupdate", "initialize", "reboot", "timesync", "fopenw"};
    if (word == nullptr) return false;
    for (const char* w : kMaintenance)
        if (strcmp(w, word) == 0) return true;
    return false;
}

IScpServer* createScpServer(KLIB::HeapId heapId) {
    // Recorded before anything is allocated, because scpNew and the constructor's own buffers both
    // take the recorded heap. It stays recorded even when the heap has no manager and null is
    // returned.
    setScpHeapId(heapId);
    if (KLIB::GetHeapManager(heapId) == nullptr) return nullptr;
    return scpNew<ScpServer>("ScpServer");
}

int32_t destroyScpServer(IScpServer* server) {
    if (server == nullptr) return SCP_E_INTERNAL;
    // The cast finds the start of the complete object, which need not be where its IScpServer part
    // lies; scpFreeBlock looks for the header just before that start. It has to be done while the
    // object is still alive, ahead of the destructor call.
    void* block = dynamic_cast<void*>(server);
    // Checked before the destructor runs, so that a server whose block could not be given back is
    // left whole.
    if (KLIB::GetHeapManager(scpBlockHeapId(block)) == nullptr) return SCP_E_INTERNAL;
    server->~IScpServer();
    return scpFreeBlock(block) < 0 ? SCP_E_INTERNAL : 0;
}

ScpServer::ScpServer() {
    // A constructor cannot report a failed allocation; commonInitialize tests both buffers and
    // refuses to start without them.
    m_pReceiveBuff = scpNewArray<uint8_t>(SCP_MAX_READ_BYTES, "ScpServer::m_pReceiveBuff");
    (void)m_output.initialize(getScpHeapId(), SCP_MAX_OUTPUT_BYTES);
    (void)ScpGetTaskId(&m_taskId);
}

// Frees what the server made itself. The socket, device, parameter and meter objects were only
// lent to it and stay with their owner.
ScpServer::~ScpServer() {
    (void)scpDeleteObject(m_pFileController);
    (void)scpDelete(m_pReceiveBuff);
    (void)scpDelete(m_pSessions);
    (void)scpDelete(m_pPendingInfo);
}

int32_t ScpServer::initialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                              ScpParameter* parameter, ScpMeter* meter) {
    (void)scpDeleteObject(m_pFileController);
    // Without a file factory the server still gets a controller, one that answers file commands as
    // unsupported, so the code after this needs no separate case for it.
    m_pFileController = ScpFileControllerFactoryNULL::create(nullptr);
    if (m_pFileController == nullptr) return SCP_E_UNSUPPORTED_COMMAND;
    return commonInitialize(callback, socket, device, parameter, meter);
}

int32_t ScpServer::initialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                              ScpParameter* parameter, ScpMeter* meter, IScpFileFactory* fileFactory) {
    (void)scpDeleteObject(m_pFileController);
    m_pFileController = ScpFileControllerFactoryDefault::create(fileFactory);
    if (m_pFileController == nullptr) return SCP_E_UNSUPPORTED_COMMAND;
    return commonInitialize(callback, socket, device, parameter, meter);
}

// Shared by both initialize overloads once the file controller exists. The callbacks and borrowed
// pointers are set first, then the limits are checked, and the session tables are built last; a
// failure anywhere gives SCP_E_UNSUPPORTED_COMMAND.
int32_t ScpServer::commonInitialize(ScpChangeCallback callback, VCOM::IVCom* socket, ScpDeviceController* device,
                                    ScpParameter* parameter, ScpMeter* meter) {
    m_callback = callback;
    m_pSocket = socket;
    m_pDevice = device;
    m_pParameter = parameter;
    m_pMeter = meter;
    if (m_pDevice) (void)m_pDevice->initialize(this);
    if (m_pParameter) (void)m_pParameter->initialize(this);
    const int32_t capacity = socket ? socket->capacityOfConnection() : 0;
    // Ids are int8_t and start at 1, so 127 is the highest one that can be expressed;
    // sessionToFree sizes its table by the same limit.
    if (capacity <= 0 || capacity > 127 || m_pReceiveBuff == nullptr || !m_output.hasStorage())
        return SCP_E_UNSUPPORTED_COMMAND;
    (void)m_pFileController->initialize(this, (uint8_t)capacity);
    if (m_pMeter) (void)m_pMeter->initialize();
    (void)scpDelete(m_pSessions);
    (void)scpDelete(m_pPendingInfo);
    // Cleared before the new tables are requested, so that a failure further down leaves no
    // pointer to the freed sessions and no capacity to index them with.
    m_pSessions = nullptr;
    m_capacity = 0;
    ScpSessionData* sessions = scpNewArray<ScpSessionData>((uint32_t)capacity, "ScpServer::m_pChildSessionData");
    m_pPendingInfo = scpNewArray<PendingInfo>((uint32_t)capacity, "ScpServer::m_pPendingInfo");
    if (sessions == nullptr || m_pPendingInfo == nullptr) {
        (void)scpDelete(sessions);
        return SCP_E_UNSUPPORTED_COMMAND;
    }
    // A session needs at least one meter record.
    const uint32_t meters = m_pMeter && m_pMeter->getAddressNum() > 0 ? m_pMeter->getAddressNum() : 1;
    for (int32_t i = 0; i < capacity; ++i) {
        // One session that cannot get its meter records undoes the whole table; scpDelete runs the
        // destructors of those already prepared too.
        if (sessions[i].initialize(meters) < 0) {
            (void)scpDelete(sessions);
            return SCP_E_UNSUPPORTED_COMMAND;
        }
        m_pPendingInfo[i].length = 0;
        m_pPendingInfo[i].pending = 0;
        m_pPendingInfo[i].answerLength = 0;
        m_pPendingInfo[i].heardAt = 0;
        m_pPendingInfo[i].peerKnown = false;
        m_pPendingInfo[i].peer = 0;
        m_pPendingInfo[i].awaiting = 0;
        m_pPendingInfo[i].awaitingReplyLength = 0;
    }
    // Published only after the last session is ready. Many methods take a null m_pSessions as the
    // sign that the server is not initialized.
    m_pSessions = sessions;
    m_capacity = (uint32_t)capacity;
    return 0;
}

// Id 3 is slot 2 of the table. The pointer is good until the next initialize, which frees the
// table.
ScpSessionData* ScpServer::getChildSessionData(int8_t id) { return validId(id) ? &m_pSessions[id - 1] : nullptr; }

const ScpServer::PendingInfo* ScpServer::getPendingInfo(int8_t id) const {
    return validId(id) ? &m_pPendingInfo[id - 1] : nullptr;
}

// The mode is stored in the session and read again for each command in run and for each parameter
// notification, so a change takes effect from the next message on.
int32_t ScpServer::setZeroOriginMode(int8_t id) {
    if (!validId(id)) return SCP_E_INTERNAL;
    return m_pSessions[id - 1].setOriginMode(SCP_ORIGIN_ZERO);
}

int32_t ScpServer::setOneOriginMode(int8_t id) {
    if (!validId(id)) return SCP_E_INTERNAL;
    return m_pSessions[id - 1].setOriginMode(SCP_ORIGIN_ONE);
}

// Decides which of the two prepared messages onSnapshotChanged sends to this session, the one with
// the snapshot's number or the one with its title.
int32_t ScpServer::setSsNotifyType_Index(int8_t id) {
    if (!validId(id)) return SCP_E_INTERNAL;
    return m_pSessions[id - 1].setSsNotifyType(SCP_SSNOTIFY_INDEX);
}

int32_t ScpServer::setSsNotifyType_Text(int8_t id) {
    if (!validId(id)) return SCP_E_INTERNAL;
    return m_pSessions[id - 1].setSsNotifyType(SCP_SSNOTIFY_TEXT);
}

// ---- socket events -----------------------------------------------------------

void ScpServer::onAccepted(uint32_t, int8_t, int8_t id) {
    if (m_pSocket == nullptr || m_pParameter == nullptr || !validId(id)) return;
    ScpSessionData& s = m_pSessions[id - 1];
    // A second report for a running session is ignored, so that its state and peer record are not
    // reset under it.
    if (s.isEnabled()) return;
    VCOM::IVCom* child = m_pSocket->getSession(id);
    // The filter decides before start(), so a refused peer never gets an enabled session and its
    // bytes are not executed.
    if (m_pPeerFilter != nullptr && !m_pPeerFilter->acceptSession(*m_pSocket, id)) {
        if (child) (void)child->disconnect();
        return;
    }
    PendingInfo& p = m_pPendingInfo[id - 1];
    p.peerKnown = sessionPeer(id, p.peer);
    // Counts as heard from at once; the time left by the slot's previous peer would make the
    // newcomer look silent and first in line to be freed.
    p.heardAt = scpServerNow();
    p.awaiting = 0;
    (void)s.start();
}

// Sets address to 0 and returns false when the socket is of another kind or cannot name its peer.
// onAccepted stores that result as peerKnown, so the 0 is not mistaken for a real peer.
bool ScpServer::sessionPeer(int8_t id, uint32_t& address) {
    address = 0;
    auto* child = dynamic_cast<VCOM::VComAbstractSocket*>(m_pSocket->getSession(id));
    VCOM::VComSocketAddress peer;
    uint16_t port = 0;
    return child != nullptr && child->getDestination(peer, port) >= 0 && VCOM::peerAddressOf(peer, address);
}

// Picks a session to give up for a new client when the socket is full. Returns its id, or 0 when
// nobody has to make way and the client is refused.
int8_t ScpServer::sessionToFree(uint32_t, const VCOM::VComSocketAddress& peer) {
    uint32_t address = 0;
    if (m_pSessions == nullptr || !VCOM::peerAddressOf(peer, address)) return 0;
    // A peer the filter would turn away anyway must not cost a connected client its session.
    if (m_pPeerFilter != nullptr && !m_pPeerFilter->acceptPeer(peer)) return 0;
    const uint32_t now = scpServerNow();
    VCOM::PeerSlot table[127];
    // Copies the sessions into plain slots, so that the choice itself rests on held, known,
    // address and the time last heard.
    for (uint32_t i = 0; i < m_capacity; ++i) {
        const PendingInfo& p = m_pPendingInfo[i];
        table[i].held = m_pSessions[i].isEnabled();
        table[i].known = p.peerKnown;
        table[i].address = p.peer;
        // A peer waiting for a later answer is not silent.
        table[i].heardAt = p.awaiting ? now : p.heardAt;
    }
    const int32_t i = VCOM::peerSlotToFree(table, m_capacity, address, now);
    if (i < 0) {
        // Being static, the limiter is shared across calls and holds back repeats of the line, so
        // clients that keep knocking do not flood the log; more tells how many were left out.
        static KLIB::LogLimiter refusedLog(10000);
        uint32_t more = 0;
        if (refusedLog.allow(more))
            K_LOG("[W] ScpServer - every session is taken and no address holds more than %u: a client from %s is "
                  "refused (%u more since)\n",
                  (unsigned)VCOM::peerShare(m_capacity), scpPeerText(address).c_str(), (unsigned)more);
        return 0;
    }
    static KLIB::LogLimiter freedLog(10000);
    uint32_t more = 0;
    if (freedLog.allow(more))
        K_LOG("[i] ScpServer - every session is taken: session %u of %s, silent for %u ms, gives way to a client "
              "from %s (%u more since)\n",
              (unsigned)(i + 1), scpPeerText(table[i].address).c_str(), (unsigned)(now - table[i].heardAt),
              scpPeerText(address).c_str(), (unsigned)more);
    return (int8_t)(i + 1);
}

// Common end of a session for both socket events. It may run for a session that was never started,
// which is why stop() depends on isEnabled().
void ScpServer::disconnectSession(int8_t id, bool clearPending) {
    if (!validId(id)) return;
    // A later answer has nobody to go to any more.
    m_pPendingInfo[id - 1].awaiting = 0;
    m_pPendingInfo[id - 1].peerKnown = false;
    // Otherwise the next client in this slot would have the old one's held commands run, or
    // receive its owed answer.
    if (clearPending) {
        m_pPendingInfo[id - 1].pending = 0;
        m_pPendingInfo[id - 1].length = 0;
        m_pPendingInfo[id - 1].answerLength = 0;
    }
    ScpSessionData& s = m_pSessions[id - 1];
    if (s.isEnabled()) (void)s.stop();
    // Gives up the file the slot may still have open; the controller keeps files by 0-based
    // session, and the next client uses the same slot.
    if (m_pFileController) (void)m_pFileController->abortSession((uint8_t)(id - 1));
}

void ScpServer::onDisconnected(uint32_t, int8_t id) { disconnectSession(id, true); }

void ScpServer::onConnectionFailed(uint32_t, int8_t id, VCOM::ConnectionError) { disconnectSession(id, false); }

void ScpServer::onReceived(uint32_t, int8_t id) {
    // Held input is older than what waits in the socket, so retryToSend runs first. The loop then
    // reads until the socket has no more, or until a command holds the session back and the rest
    // stays in the socket.
    if (m_pSocket == nullptr || m_pParameter == nullptr || !validId(id)) return;
    if (retryToSend(id) == E_HELD_BACK) return;  // the bytes wait in the socket
    VCOM::IVCom* child = m_pSocket->getSession(id);
    if (child == nullptr) return;
    for (;;) {
        uint32_t n = 0;
        const kerr_t r = child->receive(m_pReceiveBuff, SCP_MAX_READ_BYTES, n);
        if (r < 0) return;
        // Stamped for any successful read, before the bytes are executed. execute stamps again
        // after each command, so a long command does not count as silence.
        m_pPendingInfo[id - 1].heardAt = scpServerNow();
        (void)m_pSessions[id - 1].setKeepAliveTimerReset();
        if (n > 0 && execute(m_pReceiveBuff, n, id) == E_HELD_BACK) return;
        if (r != VCOM::VCOM_MORE) return;
    }
}

void ScpServer::onSent(uint32_t userId, int8_t id) {
    if (!validId(id)) return;
    // Read ahead of the retry, which clears the flag. Without it, each finished send would start a
    // read even when nothing had been held back.
    const bool wasHeld = m_pPendingInfo[id - 1].pending != 0;
    // Input that waited in the socket while the session was held back.
    if (retryToSend(id) == 0 && wasHeld) onReceived(userId, id);
}

// ---- dispatch ----------------------------------------------------------------

int32_t ScpServer::execute(const uint8_t* bytes, uint32_t length, int8_t id) {
    // Runs the messages in the bytes one after another and returns 0 when they are used up, or
    // E_HELD_BACK once the session must wait. In that case the unread rest has already been saved
    // in PendingInfo.
    if (bytes == nullptr || !validId(id)) return SCP_E_INTERNAL;
    const uint32_t index = (uint32_t)(id - 1);
    ScpSessionData& s = m_pSessions[index];
    while (length > 0) {
        // Fetched anew for each message, since the previous command may have replaced the decoder
        // or ended the session.
        ScpAbstractDecoder* decoder = s.decoderPtr();
        if (decoder == nullptr || !s.isEnabled()) return 0;
        // A new message begins: a decoder replaced by the last one can go.
        s.releaseRetiredDecoder();
        uint32_t consumed = 0;
        const int32_t r = decoder->decode(bytes, length, consumed);
        // Keeps the subtraction below from wrapping to a huge length.
        if (consumed > length) consumed = length;
        if (r == ScpAbstractDecoder::DECODE_COMPLETE || r < 0) {
            // A file answer made during the run may be owed as well.
            const int32_t ran = run(index, r);
            // The peer's silence starts once its command has been answered: a
            // recall that ran past its keep-alive must not close its session.
            m_pPendingInfo[index].heardAt = scpServerNow();
            (void)s.setKeepAliveTimerReset();
            if (ran == E_HELD_BACK || m_pPendingInfo[index].answerLength > 0) {
                PendingInfo& p = m_pPendingInfo[index];
                // Only the bytes after the finished message are kept. With three commands of 10
                // bytes in one read and the first held back, rest is 20 and those two run later.
                const uint32_t rest = length - consumed;
                const uint32_t keep = rest < SCP_MAX_READ_BYTES ? rest : SCP_MAX_READ_BYTES;
                memmove(p.buffer, bytes + consumed, keep);
                p.length = keep;
                // Set even when no bytes are left, because retryToSend does nothing for a session
                // that is not marked pending.
                p.pending = 1;
                return E_HELD_BACK;
            }
            bytes += consumed;
            length -= consumed;
            continue;
        }
        // Used up, or a character cut at the end kept for the next read.
        return 0;
    }
    return 0;
}

// Handles one finished message, good or bad: checks it, finds and runs its command, and sends the
// reply or the error. Returns E_HELD_BACK when nothing more may run for this session yet.
int32_t ScpServer::run(uint32_t index, int32_t decodeResult) {
    ScpSessionData& s = m_pSessions[index];
    ScpAbstractDecoder* decoder = s.decoderPtr();
    if (decoder == nullptr) return 2;
    ScpDataTable& data = decoder->getDataTable();
    ScpUnicodeStringTable& keys = decoder->getKeyTable();
    int32_t result = 0;
    const char* word = nullptr;
    bool answerLater = false;
    bool awaited = false;
    // Asked before the format, so that an overlong message is reported as such even if its
    // decoding also failed.
    if (decoder->isTooLong()) {
        result = SCP_E_TOO_LONG_COMMAND;
    } else if (decodeResult < 0 || decoder->isMalformed()) {
        // A bad byte or a closing bracket without its opening one.
        result = SCP_E_WRONG_FORMAT;
    } else if (data.count() == 0 && keys.size() == 0) {
        // An empty message runs no command and is answered with a single line feed.
        decoder->clearAll();
        VCOM::IVCom* child = m_pSocket->getSession((int8_t)(index + 1));
        if (child == nullptr) return E_SEND;
        m_output.clear();
        (void)scpPutByte(m_output, '\n');
        return sendAnswer(index);
    } else {
        // The key table is filled for JSON only. There the command is looked up by its key, while
        // in plain text it is the first token; a missing key gives a negative position and ends as
        // an unknown command.
        const bool json = keys.size() > 0;
        int32_t pos = json ? keys.findPos("command") : 0;
        const IScpServerCommandFactory* factory = nullptr;
        char token[16];
        if (pos >= 0 && serverCommandWord(data, (uint32_t)pos, json, token, sizeof token)) {
            // The table ends with a null entry. Comparing the first character spares most of the
            // full comparisons.
            for (const IScpServerCommandFactory* const* f = getScpServerCommandTable(); *f != nullptr; ++f) {
                const char* candidate = (*f)->getCommandName();
                if (candidate[0] == token[0] && strcmp(candidate, token) == 0) {
                    factory = *f;
                    break;
                }
            }
        }
        // Taken from the factory and not from token, because awaitAnswer keeps the pointer after
        // this call has returned.
        if (factory != nullptr) word = factory->getCommandName();
        if (factory == nullptr) {
            result = SCP_E_UNKNOWN_COMMAND;
        } else if (m_pPeerFilter != nullptr && isScpMaintenanceCommand(word) &&
                   !m_pPeerFilter->acceptMaintenance(*m_pSocket, (int8_t)(index + 1), word)) {
            // Decided before the command object is made, so a refused command has no effect. With
            // no peer filter set, this test is skipped.
            result = SCP_E_ACCESS_DENIED;
        } else {
            ScpServerCommand* command = factory->create();
            if (command == nullptr) {
                result = SCP_E_INTERNAL;
            } else {
                (void)command->setOriginMode(s.getOriginMode());
                // Two kinds of delay meet here. A command with this flag is answered by a file
                // completion such as onReadCompleted; one that returns SCP_R_ANSWER_LATER is
                // answered through onAnswerLaterCompleted.
                answerLater = command->isAnswerLater();
                ScpInfoAccessor accessor;
                accessor.device = m_pDevice;
                accessor.parameter = m_pParameter;
                accessor.meter = m_pMeter;
                accessor.file = m_pFileController;
                accessor.session = &s;
                result = command->receive((uint8_t)index, keys, data, accessor);
                if (result == SCP_R_ANSWER_LATER && !answerLater) {
                    // Has to come before destroy, since the reply is built from the command's own
                    // values.
                    awaitAnswer(index, *command, word);
                    awaited = true;
                } else if (!answerLater && result >= 0) {
                    // Results 1 and 2 are passed on to the reply; other successful results count
                    // as 0.
                    const uint32_t info = result == 1 ? 1 : result == 2 ? 2 : 0;
                    const int32_t e = command->makeReply(s.getScpFormat(), s.getEncoding(), m_output, info);
                    if (e < 0) result = e;
                }
                (void)factory->destroy(command);
            }
        }
    }
    // Waits until here because data and keys are references into the decoder, and the command
    // reads its arguments from them.
    decoder->clearAll();
    // The session's next lines wait for the answer (see onAnswerLaterCompleted).
    if (awaited) return E_HELD_BACK;
    // A file command that was accepted sends nothing now. One that failed at once falls through
    // and gets its error, since no completion is then awaited.
    if (result >= 0 && answerLater) return 0;
    if (result < 0) (void)ScpServerError::makeError(s.getScpFormat(), s.getEncoding(), m_output, result, word);
    return sendAnswer(index);
}

// Sends m_output whole or not at all: a reply larger than the free send space is stored, never
// split.
int32_t ScpServer::sendAnswer(uint32_t index) {
    VCOM::IVCom* child = m_pSocket ? m_pSocket->getSession((int8_t)(index + 1)) : nullptr;
    if (child == nullptr) return E_SEND;
    const uint32_t n = m_output.count();
    if (child->getRemainSendBuff() < n) {
        // Owed as encoded: a retry sends these bytes instead of running the
        // command again (a relative step or a recall would happen twice).
        PendingInfo& p = m_pPendingInfo[index];
        // Replaces whatever is stored there. So execute stops as soon as an answer is owed, and
        // queueAnswer appends on its own instead of coming here.
        memcpy(p.answer, m_output.storage(), n);
        p.answerLength = n;
        p.pending = 1;
        return E_HELD_BACK;
    }
    uint32_t taken = 0;
    return child->send(m_output.storage(), n, taken) < 0 ? E_SEND : 0;
}

// Works off a held session in the order the peer expects: first the owed answer, then a later
// answer still awaited, then the saved input. Returns 0 once nothing is held, or E_HELD_BACK at
// the first step that cannot finish.
int32_t ScpServer::retryToSend(int8_t id) {
    if (!validId(id) || m_pSocket == nullptr) return SCP_E_INTERNAL;
    PendingInfo& p = m_pPendingInfo[id - 1];
    if (!p.pending) return 0;
    if (p.answerLength > 0) {
        VCOM::IVCom* child = m_pSocket->getSession(id);
        // With the connection gone, the owed answer is dropped, as there is nobody left to take
        // it.
        if (child != nullptr) {
            if (child->getRemainSendBuff() < p.answerLength) return E_HELD_BACK;
            uint32_t taken = 0;
            (void)child->send(p.answer, p.answerLength, taken);
        }
        p.answerLength = 0;
    }
    if (p.awaiting) return E_HELD_BACK;
    if (p.length > 0) {
        // The shared receive buffer is free here: feed from it, so that a new
        // hold-back can refill the pending buffer.
        const uint32_t n = p.length;
        memcpy(m_pReceiveBuff, p.buffer, n);
        // Cleared before execute, not after: a new hold-back fills length and pending again, and
        // clearing them later would lose those commands.
        p.length = 0;
        p.pending = 0;
        if (execute(m_pReceiveBuff, n, id) == E_HELD_BACK) return E_HELD_BACK;
    }
    // Also reached when only an answer was owed and no input had been saved.
    p.pending = 0;
    p.length = 0;
    return 0;
}

// ---- notifications -----------------------------------------------------------

int32_t ScpServer::sendNotification(uint32_t index) {
    // Unlike sendAnswer, this keeps nothing for later: a message that does not fit is reported as
    // R_NO_SPACE, and the caller decides what that means.
    VCOM::IVCom* child = m_pSocket ? m_pSocket->getSession((int8_t)(index + 1)) : nullptr;
    if (child == nullptr) return R_NO_SESSION;
    const uint32_t n = m_output.count();
    if (child->getRemainSendBuff() < n) return R_NO_SPACE;
    uint32_t taken = 0;
    return child->send(m_output.storage(), n, taken) < 0 ? R_SEND_FAILED : 0;
}

// Leaves the change in m_output as this session reads it. The notice remembers the values fetched
// and the last encoding, so that one change sent to many sessions queries the model as little as
// possible.
int32_t ScpServer::encodeParameterNotification(uint32_t index, ParameterNotice& notice) {
    if (m_pParameter == nullptr) return 0;
    ScpSessionData& s = m_pSessions[index];
    bool normalized = s.getValueType() == SCP_VALUE_NORMALIZED;
    // normalizedKnown is 0 until the parameter's type has been asked once, then 1 or -1. Binary
    // and string parameters have no normalized form, so their sessions get the plain message in
    // spite of their setting.
    if (normalized && notice.normalizedKnown == 0) {
        ScpAddressAttrib attrib;
        (void)m_pParameter->getAttrib(attrib, notice.address);
        notice.normalizedKnown =
            attrib.type != ScpAddressAttrib::TYPE_BINARY && attrib.type != ScpAddressAttrib::TYPE_STRING ? 1 : -1;
    }
    normalized = normalized && notice.normalizedKnown > 0;
    // Sessions that read the message alike get the bytes already made.
    if (notice.encoded && notice.encodedNormalized == normalized && notice.encodedFormat == s.getScpFormat() &&
        notice.encodedEncoding == s.getEncoding() && notice.encodedOrigin == s.getOriginMode() &&
        (!normalized || notice.encodedResolution == s.getResolution())) {
        // The bytes are still in m_output from the previous call, so nothing else may write there
        // while a notice is being sent round. A failed encoding is remembered too.
        return notice.encodedResult;
    }
    int32_t r = 0;
    if (normalized) {
        // The normalized value depends on the session's resolution: for sessions at 1000, 1000 and
        // 10 it is fetched twice, not three times.
        if (notice.setnResolution != s.getResolution() || notice.setnResolution == 0) {
            notice.setnResult = m_notifySETN.set((uint8_t)index, *m_pParameter, s, notice.address, notice.x,
                                                 notice.y, s.getOriginMode());
            notice.setnResolution = s.getResolution();
        }
        r = notice.setnResult;
        // Set on each use, since the values may have been fetched for a session with another
        // origin.
        m_notifySETN.setOriginMode(s.getOriginMode());
        if (r >= 0) r = m_notifySETN.makeNotification(s.getScpFormat(), s.getEncoding(), m_output);
    } else {
        if (!notice.setFilled) {
            notice.setResult =
                m_notifySET.set((uint8_t)index, *m_pParameter, notice.address, notice.x, notice.y, s.getOriginMode());
            notice.setFilled = true;
        }
        r = notice.setResult;
        m_notifySET.setOriginMode(s.getOriginMode());
        if (r >= 0) r = m_notifySET.makeNotification(s.getScpFormat(), s.getEncoding(), m_output);
    }
    // Only the last encoding is kept. For sessions in text, JSON and text, the message is encoded
    // three times, though its plain values are fetched once.
    notice.encoded = true;
    notice.encodedNormalized = normalized;
    notice.encodedResolution = s.getResolution();
    notice.encodedFormat = s.getScpFormat();
    notice.encodedEncoding = s.getEncoding();
    notice.encodedOrigin = s.getOriginMode();
    notice.encodedResult = r;
    return r;
}

int32_t ScpServer::sendParameterNotification(uint32_t index, ParameterNotice& notice) {
    // A message that cannot be built is dropped; it would not fit any session.
    if (encodeParameterNotification(index, notice) < 0) return 0;
    return sendNotification(index);
}

int32_t ScpServer::onParameterChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y) {
    // The application's result is ignored, and no session is notified from here.
    if (m_callback) (void)m_callback(m_taskId, session, index, x, y);
    return 0;
}

int32_t ScpServer::onFoundDirty(uint8_t originSession, uint32_t index, uint32_t x, uint32_t y) {
    if (m_pSessions == nullptr) return 0;
    int32_t result = 0;
    bool noSpace = false;
    ParameterNotice notice;
    notice.address = index;
    notice.x = x;
    notice.y = y;
    // A change goes to every session or, while one lacks send space, to none:
    // the model sends a refused change again, and the sessions that took it
    // the first time would see it twice.
    for (uint32_t i = 0; i < m_capacity && !noSpace; ++i) {
        // The first pass only measures. It ends at the first session short of space, before a
        // single byte has been sent.
        if (i == originSession || !m_pSessions[i].isEnabled()) continue;
        if (encodeParameterNotification(i, notice) < 0) continue;
        VCOM::IVCom* child = m_pSocket ? m_pSocket->getSession((int8_t)(i + 1)) : nullptr;
        noSpace = child != nullptr && child->getRemainSendBuff() < m_output.count();
    }
    if (noSpace) return R_NO_SPACE;
    for (uint32_t i = 0; i < m_capacity; ++i) {
        if (i == originSession || !m_pSessions[i].isEnabled()) continue;
        // Encoded again where needed, as m_output holds just the last form from the first pass.
        // The codes are merged by OR, so a nonzero sum says that something failed, not what.
        result |= sendParameterNotification(i, notice);
    }
    return result;
}

int32_t ScpServer::onFoundDirtyWithTarget(uint8_t session, uint32_t index, uint32_t x, uint32_t y) {
    if (m_pSessions == nullptr || session >= m_capacity) return 0;
    ParameterNotice notice;
    notice.address = index;
    notice.x = x;
    notice.y = y;
    return sendParameterNotification(session, notice);
}

// Prepares the numbered and the titled message once, then sends each session the one it asked for.
// No space check is made beforehand, so one session can miss the message while others get it.
int32_t ScpServer::onSnapshotChanged(uint8_t originSession, const ScpString& list, uint32_t number,
                                     const ScpString& title, SSChangeReason reason) {
    if (m_pSessions == nullptr) return 0;
    ScpServerNotificationSnapshotIndex* numbered = nullptr;
    ScpServerNotificationSnapshotTitle* titled = nullptr;
    switch (reason) {
    case SS_RECALL: numbered = &m_notifySSRECALL_EX; titled = &m_notifySSRECALLT_EX; break;
    case SS_CURRENT: numbered = &m_notifySSCURRENT_EX; titled = &m_notifySSCURRENTT_EX; break;
    case SS_UPDATE:
    case SS_UPDATE_EDIT: numbered = &m_notifySSUPDATE_EX; titled = &m_notifySSUPDATET_EX; break;
    // An unknown reason is ignored with success.
    default: return 0;
    }
    (void)numbered->set(list, number);
    (void)titled->set(list, title);
    int32_t result = 0;
    for (uint32_t i = 0; i < m_capacity; ++i) {
        ScpSessionData& s = m_pSessions[i];
        if (i == originSession || !s.isEnabled()) continue;
        ScpServerNotification* n = nullptr;
        if (s.getSsNotifyType() == SCP_SSNOTIFY_INDEX) n = numbered;
        else if (s.getSsNotifyType() == SCP_SSNOTIFY_TEXT) n = titled;
        // A session with neither setting is skipped, but the others are still served.
        if (n == nullptr) {
            result = SCP_E_INTERNAL;
            continue;
        }
        if (n->makeNotification(s.getScpFormat(), s.getEncoding(), m_output) < 0) continue;
        const int32_t r = sendNotification(i);
        // Sets the top bit so that the code reads as negative: 1 becomes 0x80000001. A later
        // failure replaces an earlier one.
        if (r != 0) result = (int32_t)(0x80000000u | (uint32_t)r);
    }
    return result;
}

// Has no origin session to leave out, so the one whose command caused the change is told as well.
int32_t ScpServer::onDeviceStatusChanged(const wchar_t* name, const wchar_t* status) {
    if (m_pSessions == nullptr) return 0;
    (void)m_notifyDEVSTATUS.set(name, status);
    int32_t result = 0;
    for (uint32_t i = 0; i < m_capacity; ++i) {
        ScpSessionData& s = m_pSessions[i];
        if (!s.isEnabled()) continue;
        if (m_notifyDEVSTATUS.makeNotification(s.getScpFormat(), s.getEncoding(), m_output) < 0 ||
            sendNotification(i) != 0)
            result |= E_NOTIFY;
    }
    return result;
}

// Sends the meters that are due for one session. A failure is noted in the result, and the
// remaining records are still visited.
int32_t ScpServer::checkMeter(uint32_t index) {
    if (m_pSessions == nullptr || index >= m_capacity) return E_NOTIFY;
    ScpSessionData& s = m_pSessions[index];
    int32_t result = 0;
    s.resetMeterStatusIterator();
    uint32_t meterIndex = 0, interval = 0;
    bool due = false;
    // The iterator was reset just above and gives 0 as long as it has a record; those not yet due
    // are passed over.
    while (s.popMeterStatus(meterIndex, interval, due) == 0) {
        if (!due || m_pMeter == nullptr) continue;
        if (m_notifyMTR.set(*m_pMeter, meterIndex) < 0 ||
            m_notifyMTR.makeNotification(s.getScpFormat(), s.getEncoding(), m_output) < 0 ||
            sendNotification(index) != 0)
            result |= E_NOTIFY;
    }
    return result;
}

// Asks the socket to disconnect and leaves the session's own state to disconnectSession.
void ScpServer::checkKeepAlive(uint32_t index) {
    ScpSessionData& s = m_pSessions[index];
    // Without a keep-alive of its own a session is never timed out; a peer
    // waiting for a later answer is not silent.
    if (m_pPendingInfo[index].awaiting || !s.isKeepAliveTimeout()) return;
    VCOM::IVCom* child = m_pSocket ? m_pSocket->getSession((int8_t)(index + 1)) : nullptr;
    if (child == nullptr) return;
    static KLIB::LogLimiter keepAliveLog(10000);
    uint32_t held = 0;
    if (keepAliveLog.allow(held))
        K_LOG("[i] ScpServer - session %u sent nothing within its keep-alive of %u ms: closed (%u more since)\n",
              (unsigned)(index + 1), (unsigned)s.getKeepAliveInterval(), (unsigned)held);
    (void)child->disconnect();
}

int32_t ScpServer::onTimer() {
    if (m_pSessions == nullptr) return 0;
    const uint32_t now = scpServerNow();
    for (uint32_t i = 0; i < m_capacity; ++i) {
        ScpSessionData& s = m_pSessions[i];
        if (!s.isEnabled()) continue;
        PendingInfo& p = m_pPendingInfo[i];
        // Caps the stored silence. Otherwise a session quiet for about 49.7 days, the full range
        // of a 32-bit millisecond count, would wrap round and look freshly heard.
        if (now - p.heardAt > SILENCE_KEPT_MS) p.heardAt = now - SILENCE_KEPT_MS;
        if (p.awaiting && now - p.awaitingSince >= ANSWER_LATER_LIMIT_MS) {
            K_LOG("[E] ScpServer - session %u: no end reported for \"%s\" within %u ms: answered Busy\n",
                  (unsigned)(i + 1), p.awaitingWord != nullptr ? p.awaitingWord : "", (unsigned)ANSWER_LATER_LIMIT_MS);
            // Ends the wait with an error, so that the client and its held commands are not stuck
            // for good. If the real end is reported afterwards, it finds no wait and is ignored.
            onAnswerLaterCompleted((uint8_t)i, SCP_E_BUSY);
        }
        checkKeepAlive(i);
        // Asked again because the keep-alive check may just have closed the session.
        if (s.isEnabled()) (void)checkMeter(i);
    }
    return 0;
}

// ---- later answers -----------------------------------------------------------

void ScpServer::awaitAnswer(uint32_t index, ScpServerCommand& command, const char* word) {
    ScpSessionData& s = m_pSessions[index];
    PendingInfo& p = m_pPendingInfo[index];
    // The reply carries the command's values, which are gone by the end.
    const int32_t e = command.makeReply(s.getScpFormat(), s.getEncoding(), m_output, 0);
    if (e < 0) (void)ScpServerError::makeError(s.getScpFormat(), s.getEncoding(), m_output, e, word);
    const uint32_t n = m_output.count() < sizeof p.awaitingReply ? m_output.count() : (uint32_t)sizeof p.awaitingReply;
    memcpy(p.awaitingReply, m_output.storage(), n);
    p.awaitingReplyLength = n;
    p.awaitingWord = word;
    p.awaitingSince = scpServerNow();
    p.awaiting = 1;
}

// Must be called after the command's receive has returned, since the wait is recorded only then. A
// negative status sends an error under the command's name, anything else the stored reply.
void ScpServer::onAnswerLaterCompleted(uint8_t session, int32_t status) {
    if (m_pSessions == nullptr || m_pSocket == nullptr || session >= m_capacity) return;
    PendingInfo& p = m_pPendingInfo[session];
    // Covers an end reported twice, after the time limit, or after the client has left.
    if (!p.awaiting) return;
    // Cleared before the retry below, which would otherwise stop at once with the session still
    // held back.
    p.awaiting = 0;
    ScpSessionData& s = m_pSessions[session];
    m_output.clear();
    if (status < 0)
        (void)ScpServerError::makeError(s.getScpFormat(), s.getEncoding(), m_output, status, p.awaitingWord);
    else
        (void)scpPutBytes(m_output, p.awaitingReply, p.awaitingReplyLength);
    p.heardAt = scpServerNow();
    (void)s.setKeepAliveTimerReset();
    queueAnswer(session);
    // The lines that came meanwhile, in order, then what waits in the socket.
    const int8_t id = (int8_t)(session + 1);
    // When the answer did not fit, the saved lines stay where they are and onSent takes them up
    // later.
    if (retryToSend(id) == 0) onReceived(0, id);
}

// ---- file completions --------------------------------------------------------

void ScpServer::answerFile(int32_t status, uint8_t session, ScpServerCommand& command, const char* word) {
    // Common end of the file completions. The original command object is gone by now, so each
    // caller builds a new one from the reported values and this encodes its reply, or an error if
    // the status is negative or the reply cannot be built.
    if (m_pSocket == nullptr || m_pSessions == nullptr || session >= m_capacity) return;
    ScpSessionData& s = m_pSessions[session];
    int32_t result = status;
    if (result >= 0) {
        const int32_t e = command.makeReply(s.getScpFormat(), s.getEncoding(), m_output,
                                            status == 1 ? 1 : status == 2 ? 2 : 0);
        if (e < 0) result = e;
    }
    if (result < 0) (void)ScpServerError::makeError(s.getScpFormat(), s.getEncoding(), m_output, result, word);
    queueAnswer(session);
}

void ScpServer::queueAnswer(uint32_t session) {
    // Held back like a reply when it does not fit: the peer waits for it.
    PendingInfo& p = m_pPendingInfo[session];
    if (p.answerLength == 0) {
        (void)sendAnswer(session);
        return;
    }
    // An answer is owed already: this one leaves after it.
    const uint32_t n = m_output.count();
    // With 300 bytes owed and 200 new ones, the record holds 500, and retryToSend sends them in
    // one piece once there is room for all 500.
    if (p.answerLength + n <= sizeof p.answer) {
        memcpy(p.answer + p.answerLength, m_output.storage(), n);
        p.answerLength += n;
        return;
    }
    // More answers owed than the record holds: rather than leave the peer
    // waiting for one that never comes, the connection ends.
    VCOM::IVCom* child = m_pSocket->getSession((int8_t)(session + 1));
    if (child != nullptr) (void)child->disconnect();
}

void ScpServer::onOpenRCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t size,
                                 uint16_t checksum) {
    // The path, size and checksum come from the completion itself, so the reply needs nothing kept
    // from the time of the request.
    ScpServerCommandFOPENR reply(path, size, checksum, SCP_FILE_BLOCK_SIZE);
    answerFile(status, session, reply, ScpServerCommandFOPENR::getCommandName());
}

void ScpServer::onOpenWCompleted(int32_t status, uint8_t session, const ScpString& path) {
    ScpServerCommandFOPENW reply(path, SCP_FILE_BLOCK_SIZE);
    answerFile(status, session, reply, ScpServerCommandFOPENW::getCommandName());
}

void ScpServer::onCloseCompleted(int32_t status, uint8_t session, const ScpString& path) {
    ScpServerCommandFCLOSE reply(path);
    answerFile(status, session, reply, ScpServerCommandFCLOSE::getCommandName());
}

void ScpServer::onAbortCompleted(int32_t status, uint8_t session, const ScpString& path) {
    ScpServerCommandFABORT reply(path);
    answerFile(status, session, reply, ScpServerCommandFABORT::getCommandName());
}

void ScpServer::onReadCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t offset, uint32_t,
                                uint32_t length, const uint8_t* data) {
    // A read at the end of the file has no block to carry: the reply could
    // not be built, so the client is told its start was wrong.
    if (status >= 0 && (length == 0 || data == nullptr)) status = SCP_E_INVALID_ARGUMENT;
    // Carries the length actually read, not the one requested. The reply is encoded before this
    // returns, so data has to stay valid only for the duration of the call.
    ScpServerCommandFREAD reply(path, offset, length, Base64Encoder::calc_encoded_bytes(length),
                                scp_calcChecksum(data, length), data);
    answerFile(status, session, reply, ScpServerCommandFREAD::getCommandName());
}

void ScpServer::onWriteCompleted(int32_t status, uint8_t session, const ScpString& path, uint32_t offset,
                                 uint32_t length) {
    // Confirms the offset and length as reported by the file, not as the client asked for them.
    ScpServerCommandFWRITE reply(path, offset, length);
    answerFile(status, session, reply, ScpServerCommandFWRITE::getCommandName());
}

}  // namespace SCP
