/*
 * Runs the console's side of an SCP connection. ScpBaseClient builds and sends messages and turns
 * received bytes into commands for the device, parameter and meter models. ScpClient wraps it as
 * m_core and adds a state machine that plays two command sequences, negotiation and then
 * association, sending one command and waiting for its answer before the next. Received data goes
 * from the socket through run and the decoder to ScpClient::isFiltered, which drops it or lets it
 * reach a command object. Both initialize and start must come first; connecting may happen before
 * or after start.
 */
#include "SCP/ScpClient.h"

#include <stdio.h>

#include "SCP/ScpClientCommands.h"
#include "SCP/ScpClientDeviceCommands.h"
#include "SCP/ScpClientMeterCommands.h"
#include "SCP/ScpClientSnapshotCommands.h"
#include "SCP/ScpHeap.h"
#include "SCP/ScpUtil.h"

namespace SCP {

namespace {

// An address of 201 characters at up to four bytes each takes 804 bytes, so it fits the 2400-byte
// buffer. Longer texts from callers are cut by clientUtf8Of.
enum : uint32_t { kAddressChars = 201, kTextChars = 33, kUtf8Bytes = 2400 };

// A string as NUL-terminated UTF-8, cut where the buffer ends.
void clientUtf8Of(const ScpString& s, char* out, uint32_t size) {
    // Counts the bytes written so far. The size must be at least 1, because the closing NUL is
    // written even for an empty string.
    uint32_t n = 0;
    for (uint32_t i = 0; i < s.size(); ++i) {
        unsigned char b[4];
        unsigned int used = 0;
        // A character that cannot be converted is left out and the rest of the text goes on.
        if (s[i].toUTF8(b, 4, &used) != 0) continue;
        // The extra 1 keeps room for the NUL, and a character goes in whole or not at all. With
        // size 4 and 2 bytes written, a 2-byte character needs 5, so the text ends at 2 bytes.
        if (n + used + 1 > size) break;
        for (unsigned int k = 0; k < used; ++k) out[n++] = (char)b[k];
    }
    out[n] = 0;
}

// The token at the element's place (raw position, JSON key) equals the text.
bool clientTokenAt(const ScpUnicodeStringTable& keys, ScpDataTable& tokens, const char* name, uint32_t position,
                   const char* text) {
    // A sequence item without a text matches no answer.
    if (text == nullptr) return false;
    // Keys exist only for JSON messages. When there are some and the wanted one is absent, the
    // answer is a mismatch; with no keys the position alone decides.
    if (keys.size() > 0 && keys.findPos(name) < 0) return false;
    if (ScpClientCommand::moveReadSection(keys, name, position, tokens) != 0) return false;
    return scpClientTokenIs(tokens, text);
}

// Compares in UTF-8, the form in which the send methods also put their strings into a command.
bool clientTokenAt(const ScpUnicodeStringTable& keys, ScpDataTable& tokens, const char* name, uint32_t position,
                   const ScpString* text) {
    if (text == nullptr) return false;
    char utf8[kUtf8Bytes];
    clientUtf8Of(*text, utf8, sizeof utf8);
    return clientTokenAt(keys, tokens, name, position, utf8);
}

}  // namespace

// ---- create and destroy -------------------------------------------------------

IScpClient* createScpClient(KLIB::HeapId) {
    // The heap id argument is not used: clients live in the SCP heap, and without that heap there
    // is no client. The result must be given back through destroyScpClient, not deleted.
    if (KLIB::GetHeapManager(getScpHeapId()) == nullptr) return nullptr;
    return scpNew<ScpClient>("ScpClient");
}

int32_t destroyScpClient(IScpClient* client) {
    if (client == nullptr) return SCP_E_INTERNAL;
    // The interface may sit at an offset inside the object, so the cast finds the start of the
    // whole object, which is the block the heap knows. It has to run before the destructor, while
    // the dynamic type still exists.
    void* block = dynamic_cast<void*>(client);
    // Checked ahead of the destructor, so a refused call leaves the client intact.
    if (KLIB::GetHeapManager(scpBlockHeapId(block)) == nullptr) return SCP_E_INTERNAL;
    client->~IScpClient();
    return scpFreeBlock(block) < 0 ? SCP_E_INTERNAL : 0;
}

// ---- core: life cycle -----------------------------------------------------------

ScpBaseClient::ScpBaseClient() {
    (void)m_output.initialize(getScpHeapId(), SCP_MAX_OUTPUT_BYTES);
    (void)ScpGetTaskId(&m_taskId);
}

ScpBaseClient::~ScpBaseClient() = default;

// Works once; a second call is refused and changes nothing. Only addresses are kept, so the socket
// and the three models must outlive this object. A set m_pSocket is what the other methods take as
// "initialized".
int32_t ScpBaseClient::initialize(ScpChangeCallback callback, VCOM::IVCom& socket, IScpSynchronizeObserver*,
                                  ScpDeviceReporter& device, ScpParameter& parameter, ScpMeterReporter& meter) {
    if (m_pSocket != nullptr) return SCP_E_NO_PERMISSION;
    m_callback = callback;
    m_pSocket = &socket;
    m_pDevice = &device;
    m_pParameter = &parameter;
    m_pMeter = &meter;
    (void)m_session.initialize(1, SCP_MAX_CLIENT_TOKENS);
    return 0;
}

int32_t ScpBaseClient::start(const IScpConnectSequence*) {
    if (m_pSocket == nullptr) return SCP_E_NO_PERMISSION;
    m_started = true;
    // On a socket that is already connected no connect event will follow, so the session begins
    // here; otherwise connected begins it.
    if (m_pSocket->isConnected()) (void)m_session.start();
    return 0;
}

// Keeps the socket and the models, so start may be called again without another initialize.
int32_t ScpBaseClient::stop() {
    m_started = false;
    (void)m_session.stop();
    return 0;
}

// Reports a status only and plays no sequence; ScpClient::associate does that.
int32_t ScpBaseClient::associate(bool, const IScpConnectSequence*) {
    if (m_pSocket == nullptr) return SCP_E_NO_PERMISSION;
    return m_started ? 0 : R_NOTHING_TO_DO;
}

bool ScpBaseClient::isNegotiated() { return m_pSocket != nullptr && m_pSocket->isConnected() && m_started; }

uint32_t ScpBaseClient::getVComUserId() { return m_pSocket != nullptr ? m_pSocket->getUserId() : 0; }

int32_t ScpBaseClient::getIndexFromAddress(uint32_t& index, const ScpString& address) {
    if (m_pParameter == nullptr) return SCP_E_UNKNOWN_ADDRESS;
    return m_pParameter->getIndexFromAddress(index, address);
}

int32_t ScpBaseClient::getMeterIndexFromAddress(uint32_t& index, const ScpString& address) {
    if (m_pMeter == nullptr) return SCP_E_UNKNOWN_ADDRESS;
    return m_pMeter->getIndexFromAddress(index, address);
}

int32_t ScpBaseClient::sendToServer(uint8_t, const uint8_t* bytes, uint32_t length) {
    if (m_pSocket == nullptr || bytes == nullptr) return SCP_E_INTERNAL;
    // Room is checked for the whole length first, so a message is not handed over in part. Lack of
    // room has its own code, apart from SCP_E_INTERNAL for a failing send.
    if (m_pSocket->getRemainSendBuff() < length) return SCP_E_UNKNOWN_ADDRESS;
    uint32_t taken = 0;
    return m_pSocket->send(bytes, length, taken) < 0 ? SCP_E_INTERNAL : 0;
}

// ---- core: socket events --------------------------------------------------------

int32_t ScpBaseClient::connected(uint32_t, int8_t) {
    if (m_pSocket == nullptr) return SCP_E_NO_PERMISSION;
    if (m_started) (void)m_session.start();
    return 0;
}

int32_t ScpBaseClient::disconnected(uint32_t, int8_t) {
    if (m_pSocket == nullptr) return SCP_E_NO_PERMISSION;
    // A device that reconnects is spoken to with the defaults again.
    (void)m_session.stop();
    return 0;
}

// Empties the socket: each pass reads up to SCP_MAX_READ_BYTES and gives the bytes to run message
// by message. Two messages in one read are therefore handled by two calls of run, the second
// starting where the first stopped.
int32_t ScpBaseClient::received(uint32_t userId, int8_t session) {
    if (m_pSocket == nullptr || m_pDevice == nullptr || m_pParameter == nullptr || m_pMeter == nullptr)
        return SCP_E_NO_PERMISSION;
    if (!m_started) return R_NOTHING_TO_DO;
    VCOM::IVCom* socket = m_pSocket->getSession(session);
    if (socket == nullptr) return SCP_E_UNSUPPORTED_COMMAND;
    // The low byte of the user id names the sender to the heartbeat, the filter and the command.
    const uint8_t origin = (uint8_t)(userId & 0xFF);
    for (;;) {
        uint32_t length = 0;
        const kerr_t r = socket->receive(m_receiveBuff, SCP_MAX_READ_BYTES, length);
        if (r < 0) return SCP_E_OVERFLOW;
        // Keeps the loop below inside m_receiveBuff even if the socket reports more than was asked
        // for.
        if (length > SCP_MAX_READ_BYTES) length = SCP_MAX_READ_BYTES;
        const bool empty = length == 0;
        const uint8_t* bytes = m_receiveBuff;
        while (length > 0) {
            uint32_t consumed = 0;
            const int32_t handled = run(origin, bytes, length, consumed);
            if (consumed > length) consumed = length;
            // With no complete message the decoder keeps what it has and continues with the next
            // read. The test for 0 consumed bytes prevents an endless loop over input that is not
            // taken.
            if (handled == R_NO_MESSAGE || consumed == 0) break;
            bytes += consumed;
            length -= consumed;
        }
        // A socket that says "more" but hands nothing would spin here.
        if (r == 0 || empty) return 0;
    }
}

// Handles at most one message and reports in consumed how many bytes it used. Apart from an
// incomplete message or a missing decoder the result is 0, even if the message was bad, filtered
// or unknown, so the caller carries on behind it.
int32_t ScpBaseClient::run(uint8_t origin, const uint8_t* bytes, uint32_t length, uint32_t& consumed) {
    consumed = 0;
    ScpAbstractDecoder* decoder = m_session.decoderPtr();
    if (decoder == nullptr) return SCP_E_UNSUPPORTED_COMMAND;
    // A new message begins: a decoder replaced by the last SCPMODE answer can go.
    m_session.releaseRetiredDecoder();
    // Read again after the release, so that the code below works with the session's current
    // decoder.
    decoder = m_session.decoderPtr();
    if (decoder == nullptr) return SCP_E_UNSUPPORTED_COMMAND;
    const int32_t decoded = decoder->decode(bytes, length, consumed);
    // The tables are left alone here because the message is still being collected. Negative
    // results fall through to the error branch below.
    if (decoded != ScpAbstractDecoder::DECODE_COMPLETE && decoded >= 0) return R_NO_MESSAGE;
    // Comes before the checks, so malformed, empty and filtered messages also count as a sign of
    // life.
    if (m_pDevice != nullptr) (void)m_pDevice->onHeartbeat(origin);
    ScpUnicodeStringTable& keys = decoder->getKeyTable();
    ScpDataTable& tokens = decoder->getDataTable();
    if (decoded < 0 || decoder->isMalformed() || decoder->isTooLong()) {
        // Half a message must not reach the models.
        (void)ScpDebugOutput("SCP_ERROR_ID_WRONG_FORMAT:\n");
        decoder->clearAll();
        return 0;
    }
    if (tokens.count() == 0 && keys.size() == 0) {
        decoder->clearAll();
        return 0;
    }
    const IScpClientCommandFactory* factory = nullptr;
    bool positioned = true;
    // A keyed message without "command" has no command word to look for; it goes on with no
    // factory.
    if (keys.size() > 0 && keys.findPos("command") < 0) positioned = false;
    if (positioned && ScpClientCommand::moveReadSection(keys, "command", 1, tokens) == 0)
        factory = findScpClientCommandFactory(tokens);
    // The filter is asked before the missing factory is noticed, so that an answer with an unknown
    // command word can still move a waiting sequence on. It may also send the next command before
    // this message has reached the models.
    if (m_pFilter != nullptr && m_pFilter->isFiltered(origin, keys, tokens)) {
        decoder->clearAll();
        return 0;
    }
    if (factory == nullptr) {
        decoder->clearAll();
        return 0;
    }
    ScpClientCommand* command = factory->create();
    if (command != nullptr && m_pDevice != nullptr && m_pParameter != nullptr && m_pMeter != nullptr) {
        // The reporter hands the command the models and the session for the length of this call.
        // The tables belong to the decoder, so they are cleared only after the command is done
        // with them.
        ScpInfoReporter reporter;
        reporter.device = m_pDevice;
        reporter.parameter = m_pParameter;
        reporter.meter = m_pMeter;
        reporter.session = &m_session;
        if (command->receive(origin, keys, tokens, reporter) == SCP_E_WRONG_FORMAT)
            (void)ScpDebugOutput("SCP_ERROR_ID_WRONG_FORMAT:\n");
    }
    // The factory that made the command also has to take it back.
    if (command != nullptr) (void)factory->destroy(command);
    decoder->clearAll();
    return 0;
}

// ---- core: parameter-model callbacks and keep-alive -----------------------------

int32_t ScpBaseClient::onParameterChanged(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) {
    if (m_pSocket == nullptr) return SCP_E_INVALID_ARGUMENT;
    if (!m_started) return R_NOT_STARTED;
    // The task id was taken in the constructor, so the callback is told of the task that created
    // the client, not the one running now.
    if (m_callback != nullptr) (void)m_callback(m_taskId, origin, address, x, y);
    return 0;
}

// Sends a changed element out. Origin 0 goes as a SET with the current value; other origins become
// a notification whose form follows the session's value type.
int32_t ScpBaseClient::onFoundDirty(uint8_t origin, uint32_t address, uint32_t x, uint32_t y) {
    if (m_pSocket == nullptr) return SCP_E_INVALID_ARGUMENT;
    if (!m_started) return R_NOT_STARTED;
    if (m_pParameter == nullptr) return SCP_E_INTERNAL;
    if (origin == 0) {
        KVariant value;
        // An element whose value cannot be read is passed over without an error.
        if (m_pParameter->getValue(value, 0, address, x, y) != 0) return 0;
        const int32_t r = sendSET(address, x, y, value);
        if (r >= 0) return 0;
        // Overflow is the one send error kept apart. A full socket ends as SCP_E_INTERNAL, since
        // sendCommand already reports it that way.
        return r == SCP_E_OVERFLOW ? SCP_E_UNKNOWN_ADDRESS : SCP_E_INTERNAL;
    }
    int32_t r = 0;
    // In normalized mode the SETN notification is used, otherwise the SET one. Both fill m_output,
    // and nothing is written if either preparation step returns a non-zero code.
    if (m_session.getValueType() == SCP_VALUE_NORMALIZED) {
        r = m_notifySETN.set(origin, *m_pParameter, m_session, address, x, y);
        if (r != 0) return r;
        r = m_notifySETN.makeNotification(m_session.getScpFormat(), m_session.getEncoding(), m_output);
    } else {
        r = m_notifySET.set(origin, *m_pParameter, address, x, y);
        if (r != 0) return r;
        r = m_notifySET.makeNotification(m_session.getScpFormat(), m_session.getEncoding(), m_output);
    }
    if (r != 0) return r;
    return writeOutput(SCP_E_UNKNOWN_ADDRESS);
}

// Sends nothing: a snapshot change only gets a status back.
int32_t ScpBaseClient::onSnapshotChanged(uint8_t, const ScpString&, uint32_t, const ScpString&, SSChangeReason) {
    if (m_pSocket == nullptr) return SCP_E_NO_PERMISSION;
    return m_started ? 0 : R_NOTHING_TO_DO;
}

int32_t ScpBaseClient::onTimer() {
    if (m_pSocket == nullptr) return SCP_E_NO_PERMISSION;
    if (!m_started) return R_NOTHING_TO_DO;
    // When the session's keep-alive time has run out, a single line feed is sent and the timer
    // restarted. The restart does not depend on the outcome of the send, so a failure is not
    // retried until the next timeout.
    if (m_pSocket->isConnected() && m_session.isKeepAliveTimeout()) {
        const uint8_t lf = '\n';
        uint32_t taken = 0;
        (void)m_pSocket->send(&lf, 1, taken);
        (void)m_session.setKeepAliveTimerReset();
    }
    return 0;
}

// ---- core: sending --------------------------------------------------------------

int32_t ScpBaseClient::checkSend() {
    if (m_pSocket == nullptr) return SCP_E_INTERNAL;
    if (!m_started || !m_pSocket->isConnected()) return SCP_E_ACCESS_DENIED;
    return 0;
}

// Sends the message waiting in m_output, whole or not at all. The caller chooses the code for lack
// of room, because notifications and commands report it differently.
int32_t ScpBaseClient::writeOutput(int32_t noSpace) {
    if (m_pSocket == nullptr) return SCP_E_INTERNAL;
    if (m_pSocket->getRemainSendBuff() < m_output.count()) return noSpace;
    uint32_t taken = 0;
    return m_pSocket->send(m_output.storage(), m_output.count(), taken) < 0 ? SCP_E_INTERNAL : 0;
}

template <class C>
int32_t ScpBaseClient::sendCommand(C& command) {
    // Format and encoding are read from the session at each send, so a change of mode applies from
    // the next command on. All messages share m_output, so one must be handed to the socket before
    // another is built.
    const int32_t r = command.makeCommand(m_session.getScpFormat(), m_session.getEncoding(), m_output);
    if (r != 0) return r;
    return writeOutput(SCP_E_INTERNAL);
}

// Translates the model's parameter index into the address text that commands carry. A failed
// lookup returns the model's code and leaves the buffer unwritten.
int32_t ScpBaseClient::parameterAddress(char* text, uint32_t size, uint32_t address) {
    if (m_pParameter == nullptr) return SCP_E_INTERNAL;
    ScpString s(kAddressChars, "UnicodeString", getScpHeapId());
    const int32_t r = m_pParameter->getAddress(s, address);
    if (r != 0) return r;
    clientUtf8Of(s, text, size);
    return 0;
}

// Returns from the method that uses it when sending is not possible. The do-while form lets it
// stand as a single statement.
#define SCP_CLIENT_CHECK_SEND()          \
    do {                                 \
        const int32_t c_ = checkSend();  \
        if (c_ != 0) return c_;          \
    } while (0)

// The send methods share this shape: check, fill a command on the stack, pass it to sendCommand. A
// result of 0 means that the socket took the message, not that the device has answered; answers
// arrive through received.
int32_t ScpBaseClient::sendDEVSTATUS(const char* tag) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandDEVSTATUS command;
    (void)command.set(tag);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendDEVMODE(const char* mode) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandDEVMODE command;
    (void)command.set(mode);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSCPMODE(const char* tag, const char* value) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandSCPMODE command;
    (void)command.set(tag, value);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendDEVINFO(const char* tag) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandDEVINFO command;
    (void)command.set(tag);
    return sendCommand(command);
}

// Common to GET, GETN and GETT, which take the same three arguments but are unrelated types here,
// hence the template.
template <class C>
static int32_t scpClientAddressed(C& command, const char* address, uint32_t x, uint32_t y) {
    return command.set(address, (int32_t)x, (int32_t)y);
}

// The address is an index into the parameter model, and an index the model refuses ends the call
// before a command is built.
int32_t ScpBaseClient::sendGET(uint32_t address, uint32_t x, uint32_t y) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandGET command;
    (void)scpClientAddressed(command, text, x, y);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendGETN(uint32_t address, uint32_t x, uint32_t y) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandGETN command;
    (void)scpClientAddressed(command, text, x, y);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendGETT(uint32_t address, uint32_t x, uint32_t y) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandGETT command;
    (void)scpClientAddressed(command, text, x, y);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSET(uint32_t address, uint32_t x, uint32_t y, const KVariant& value) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandSET command;
    (void)command.set(text, (int32_t)x, (int32_t)y, value);
    return sendCommand(command);
}

// The ratio goes out as given, with no range check here; sendCurrentSETN is the variant that asks
// the model for it.
int32_t ScpBaseClient::sendSETN(uint32_t address, uint32_t x, uint32_t y, uint32_t ratio) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandSETN command;
    (void)command.set(text, (int32_t)x, (int32_t)y, (int32_t)ratio);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSETT(uint32_t address, uint32_t x, uint32_t y, const ScpString& value) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandSETT command;
    (void)command.set(text, (int32_t)x, (int32_t)y, value);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSETR(uint32_t address, uint32_t x, uint32_t y, int32_t step) {
    SCP_CLIENT_CHECK_SEND();
    char text[kUtf8Bytes];
    const int32_t r = parameterAddress(text, sizeof text, address);
    if (r != 0) return r;
    ScpClientCommandSETR command;
    (void)command.set(text, (int32_t)x, (int32_t)y, step);
    return sendCommand(command);
}

// Meters have their own numbering: the index is looked up in the meter model, so a parameter index
// must not be passed here.
int32_t ScpBaseClient::sendMTRSTART(uint32_t meter, uint32_t interval) {
    SCP_CLIENT_CHECK_SEND();
    if (m_pMeter == nullptr) return SCP_E_INTERNAL;
    ScpString s(kAddressChars, "UnicodeString", getScpHeapId());
    const int32_t r = m_pMeter->getAddress(s, meter);
    if (r != 0) return r;
    char text[kUtf8Bytes];
    clientUtf8Of(s, text, sizeof text);
    ScpClientCommandMTRSTART command;
    (void)command.set(text, (int32_t)interval);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendMTRSTOP(uint32_t meter) {
    SCP_CLIENT_CHECK_SEND();
    if (m_pMeter == nullptr) return SCP_E_INTERNAL;
    ScpString s(kAddressChars, "UnicodeString", getScpHeapId());
    const int32_t r = m_pMeter->getAddress(s, meter);
    if (r != 0) return r;
    char text[kUtf8Bytes];
    clientUtf8Of(s, text, sizeof text);
    ScpClientCommandMTRSTOP command;
    (void)command.set(text);
    return sendCommand(command);
}

// Carries no argument, so there is nothing to set on the command.
int32_t ScpBaseClient::sendPRMNUM() {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandPRMNUM command;
    return sendCommand(command);
}

int32_t ScpBaseClient::sendPRMINFO(uint32_t index) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandPRMINFO command;
    (void)command.set((int32_t)index);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendMTRNUM() {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandMTRNUM command;
    return sendCommand(command);
}

int32_t ScpBaseClient::sendMTRINFO(uint32_t index) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandMTRINFO command;
    (void)command.set((int32_t)index);
    return sendCommand(command);
}

// The text buffer ends with this function, before the command is sent, so a command type used here
// must keep its own copy in set. The same holds for scpClientCategoryIndex.
template <class C>
static int32_t scpClientCategory(C& command, const ScpString& category) {
    char text[kUtf8Bytes];
    clientUtf8Of(category, text, sizeof text);
    return command.set(text);
}

template <class C>
static int32_t scpClientCategoryIndex(C& command, const ScpString& category, uint32_t index) {
    char text[kUtf8Bytes];
    clientUtf8Of(category, text, sizeof text);
    return command.set(text, (int32_t)index);
}

int32_t ScpBaseClient::sendSSCURRENT_EX(const ScpString& category) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandSSCURRENT_EX command;
    (void)scpClientCategory(command, category);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSSRECALL_EX(const ScpString& category, uint32_t index) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandSSRECALL_EX command;
    (void)scpClientCategoryIndex(command, category, index);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSSNUM_EX(const ScpString& category) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandSSNUM_EX command;
    (void)scpClientCategory(command, category);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSSINFO_EX(const ScpString& category, uint32_t index) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandSSINFO_EX command;
    (void)scpClientCategoryIndex(command, category, index);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendSSUPDATE_EX(const ScpString& category) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandSSUPDATE_EX command;
    (void)scpClientCategory(command, category);
    return sendCommand(command);
}

// Both texts are converted into local buffers, which takes 4800 bytes of stack; this matters for a
// task with a small one.
int32_t ScpBaseClient::sendEVENT(const ScpString& eventId, const ScpString& data) {
    SCP_CLIENT_CHECK_SEND();
    char id[kUtf8Bytes];
    char text[kUtf8Bytes];
    clientUtf8Of(eventId, id, sizeof id);
    clientUtf8Of(data, text, sizeof text);
    ScpClientCommandEVENT command;
    (void)command.set(id, text);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendLISTITEMNUM(const ScpString& category) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandLISTITEMNUM command;
    (void)scpClientCategory(command, category);
    return sendCommand(command);
}

int32_t ScpBaseClient::sendLISTITEM(const ScpString& category, uint32_t index) {
    SCP_CLIENT_CHECK_SEND();
    ScpClientCommandLISTITEM command;
    (void)scpClientCategoryIndex(command, category, index);
    return sendCommand(command);
}

// The sendCurrent methods read the model's present state for the given origin and pass it to the
// matching send method. If the model cannot supply it, its code is returned and nothing is sent.
int32_t ScpBaseClient::sendCurrentSET(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) {
    SCP_CLIENT_CHECK_SEND();
    if (m_pParameter == nullptr) return SCP_E_INTERNAL;
    KVariant value;
    const int32_t r = m_pParameter->getValue(value, origin, address, x, y);
    if (r != 0) return r;
    return sendSET(address, x, y, value);
}

int32_t ScpBaseClient::sendCurrentSETN(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) {
    SCP_CLIENT_CHECK_SEND();
    if (m_pParameter == nullptr) return SCP_E_INTERNAL;
    uint32_t ratio = 0;
    // Asks for the ratio with 1000 as the scale; the result is sent unchanged.
    const int32_t r = m_pParameter->getRatio(ratio, 1000, origin, address, x, y);
    if (r != 0) return r;
    return sendSETN(address, x, y, ratio);
}

int32_t ScpBaseClient::sendCurrentSETT(uint32_t address, uint32_t x, uint32_t y, uint8_t origin) {
    SCP_CLIENT_CHECK_SEND();
    if (m_pParameter == nullptr) return SCP_E_INTERNAL;
    ScpString text(kTextChars, "UnicodeString", getScpHeapId());
    const int32_t r = m_pParameter->getText(text, origin, address, x, y);
    if (r != 0) return r;
    return sendSETT(address, x, y, text);
}

int32_t ScpBaseClient::sendCurrentSSRECALL() {
    SCP_CLIENT_CHECK_SEND();
    if (m_pParameter == nullptr) return SCP_E_INTERNAL;
    ScpString category(1, "UnicodeString", getScpHeapId());
    uint32_t index = 0;
    // Needed for the model's call only; the recall carries just category and index.
    bool edited = false;
    const int32_t r = m_pParameter->getCurrentSnapshot(index, edited, category);
    if (r != 0) return r;
    return sendSSRECALL_EX(category, index);
}

#undef SCP_CLIENT_CHECK_SEND

// ---- client: life cycle and socket events ---------------------------------------

int32_t ScpClient::initialize(ScpChangeCallback callback, VCOM::IVCom& socket, IScpSynchronizeObserver* observer,
                              ScpDeviceReporter& device, ScpParameter& parameter, ScpMeterReporter& meter) {
    // The core gets no observer, because this class announces the end of the phases itself. If the
    // core refuses, for instance on a second call, the observer and the filter stay as they were.
    const int32_t r = m_core.initialize(callback, socket, nullptr, device, parameter, meter);
    if (r != 0) return r;
    m_pObserver = observer;
    (void)m_core.setReceiveFilter(this);
    (void)parameter.initialize(this);
    return r;
}

int32_t ScpClient::start(const IScpConnectSequence* sequence) {
    // A second start is ignored, so a running sequence is not replaced; stop has to come first.
    if (m_started) return ScpBaseClient::R_NOTHING_TO_DO;
    const int32_t r = m_core.start(nullptr);
    if (r != 0) return r;
    m_started = true;
    // Only the pointer is kept, so the sequence must live until stop or the next start.
    m_pNegotiate = sequence;
    m_pAssociate = nullptr;
    m_step = 0;
    // Negotiation needs both a start and a connection. Whichever comes last begins it: this line
    // if the connection was there first, the matching line in connected otherwise.
    if (m_connected && m_state == STATE_IDLE) advance(0, true, false);
    return r;
}

// Forgets both sequences and goes idle but keeps m_connected, so a later start on the same
// connection negotiates at once.
int32_t ScpClient::stop() {
    if (!m_started) return ScpBaseClient::R_NOTHING_TO_DO;
    const int32_t r = m_core.stop();
    if (r != 0) return r;
    m_started = false;
    m_step = 0;
    m_pNegotiate = nullptr;
    m_pAssociate = nullptr;
    m_state = STATE_IDLE;
    return r;
}

int32_t ScpClient::associate(bool direction, const IScpConnectSequence* sequence) {
    // Association follows a finished negotiation only; in any other state, including after an
    // earlier association, the call does nothing.
    if (m_state != STATE_NEGOTIATED) return ScpBaseClient::R_NOTHING_TO_DO;
    // Kept because isFiltered needs it when the answers arrive. True reads the state from the
    // device, false sends the console's own.
    m_direction = direction;
    m_pAssociate = sequence;
    m_step = 0;
    advance(0, direction, true);
    return 0;
}

int32_t ScpClient::connected(uint32_t userId, int8_t session) {
    if (m_connected) return ScpBaseClient::R_NOTHING_TO_DO;
    const int32_t r = m_core.connected(userId, session);
    m_connected = true;
    // The other half of the rule in start: a client started before the connection begins to
    // negotiate here.
    if (m_started && m_state == STATE_IDLE) advance(0, true, false);
    return r;
}

int32_t ScpClient::disconnected(uint32_t userId, int8_t session) {
    if (!m_connected) return ScpBaseClient::R_NOTHING_TO_DO;
    const int32_t r = m_core.disconnected(userId, session);
    m_connected = false;
    // m_started and the negotiation sequence survive, so a new connection runs the negotiation
    // again from step 0.
    m_state = STATE_IDLE;
    return r;
}

// ---- client: phases -------------------------------------------------------------

void ScpClient::advance(uint32_t from, bool direction, bool associatePhase) {
    const IScpConnectSequence* sequence = associatePhase ? m_pAssociate : m_pNegotiate;
    const int32_t busy = associatePhase ? STATE_ASSOCIATING : STATE_NEGOTIATING;
    const int32_t done = associatePhase ? STATE_ASSOCIATED : STATE_NEGOTIATED;
    // m_step is the item whose answer is awaited. Items that cannot be fetched or sent are
    // skipped: if item 1 of three fails to send, item 2 goes out and m_step becomes 2.
    m_step = from;
    if (sequence != nullptr) {
        const uint32_t n = sequence->getCommandNum();
        for (; m_step < n; ++m_step) {
            ScpSequenceItem item;
            if (sequence->getCommand(item, m_step) == 0 && executeSequence(direction, item) == 0) {
                m_state = busy;
                return;
            }
        }
    } else {
        // No sequence counts as a finished one, so the phase completes at once.
        m_step = 0;
    }
    // Set before the observer is told, so that it can call associate from within onNegotiated,
    // which requires the negotiated state.
    m_state = done;
    if (m_pObserver == nullptr) return;
    if (associatePhase)
        m_pObserver->onAssociated(*this);
    else
        m_pObserver->onNegotiated(*this);
}

// Sends one sequence item through the core directly, which bypasses the gate that holds back the
// owner's sends until negotiation is done. The direction matters for parameters and the current
// snapshot only.
int32_t ScpClient::executeSequence(bool direction, const ScpSequenceItem& item) {
    int32_t r = 0;
    switch (item.command) {
    case SCP_SEQ_DEVSTATUS: r = m_core.sendDEVSTATUS(item.firstText); break;
    case SCP_SEQ_DEVMODE: r = m_core.sendDEVMODE(item.secondText); break;
    case SCP_SEQ_SCPMODE: r = m_core.sendSCPMODE(item.firstText, item.secondText); break;
    case SCP_SEQ_PARAMETER:
        // Reading asks the device with GET; writing sends the value the model holds, with the low
        // byte of the connection's user id as origin.
        r = direction ? m_core.sendGET(item.firstNumber, item.secondNumber, item.thirdNumber)
                      : m_core.sendCurrentSET(item.firstNumber, item.secondNumber, item.thirdNumber,
                                              (uint8_t)(m_core.getVComUserId() & 0xFF));
        break;
    case SCP_SEQ_MTRSTART: r = m_core.sendMTRSTART(item.firstNumber, item.secondNumber); break;
    case SCP_SEQ_MTRSTOP: r = m_core.sendMTRSTOP(item.firstNumber); break;
    case SCP_SEQ_CURRENT_SNAPSHOT:
        if (!direction)
            r = m_core.sendCurrentSSRECALL();
        else if (item.firstString == nullptr)
            r = SCP_E_INTERNAL;
        else
            r = m_core.sendSSCURRENT_EX(*item.firstString);
        break;
    case SCP_SEQ_DEVINFO: r = m_core.sendDEVINFO(item.firstText); break;
    case SCP_SEQ_PRMNUM: r = m_core.sendPRMNUM(); break;
    case SCP_SEQ_PRMINFO: r = m_core.sendPRMINFO(item.firstNumber); break;
    case SCP_SEQ_MTRNUM: r = m_core.sendMTRNUM(); break;
    case SCP_SEQ_MTRINFO: r = m_core.sendMTRINFO(item.firstNumber); break;
    case SCP_SEQ_SSNUM_EX:
    case SCP_SEQ_SSINFO_EX:
    case SCP_SEQ_SSUPDATE_EX:
    case SCP_SEQ_LISTITEMNUM:
    case SCP_SEQ_LISTITEM:
        // All five need a category, so the null check is made once before the string is
        // dereferenced.
        if (item.firstString == nullptr) return SCP_E_INTERNAL;
        if (item.command == SCP_SEQ_SSNUM_EX) r = m_core.sendSSNUM_EX(*item.firstString);
        if (item.command == SCP_SEQ_SSINFO_EX) r = m_core.sendSSINFO_EX(*item.firstString, item.thirdNumber);
        if (item.command == SCP_SEQ_SSUPDATE_EX) r = m_core.sendSSUPDATE_EX(*item.firstString);
        if (item.command == SCP_SEQ_LISTITEMNUM) r = m_core.sendLISTITEMNUM(*item.firstString);
        if (item.command == SCP_SEQ_LISTITEM) r = m_core.sendLISTITEM(*item.firstString, item.thirdNumber);
        break;
    case SCP_SEQ_EVENT:
        if (item.firstString == nullptr || item.secondString == nullptr) return SCP_E_INTERNAL;
        r = m_core.sendEVENT(*item.firstString, *item.secondString);
        break;
    default: return 0;
    }
    // Folds the codes into two, because advance only asks whether the item went out: 0 makes it
    // wait, anything else makes it try the next item.
    return r >= 0 ? 0 : SCP_E_INTERNAL;
}

int32_t ScpClient::startCommunication(bool direction, bool associatePhase) {
    if (!associatePhase && m_state != STATE_IDLE) return ScpBaseClient::R_NOTHING_TO_DO;
    // Relies on the association states having higher values than STATE_NEGOTIATED, so their order
    // must be kept. Negotiation may begin from idle only, and it runs in the reading direction.
    if (associatePhase && m_state > STATE_NEGOTIATED) return ScpBaseClient::R_NOTHING_TO_DO;
    if (associatePhase) m_direction = direction;
    advance(0, associatePhase ? direction : true, associatePhase);
    return 0;
}

// Continues from the given step with no check of the state, so the caller must name the phase that
// is really under way.
int32_t ScpClient::processCommunication(uint32_t step, bool direction, bool associatePhase) {
    advance(step, direction, associatePhase);
    return 0;
}

int32_t ScpClient::stopCommunication() {
    if (m_state == STATE_IDLE) return ScpBaseClient::R_NOTHING_TO_DO;
    // Only the phase ends. The session and m_started stay, and isFiltered drops what is received
    // from now on.
    m_state = STATE_IDLE;
    return 0;
}

bool ScpClient::isFiltered(uint8_t, const ScpUnicodeStringTable& keys, ScpDataTable& tokens) {
    // True means the message is dropped. Idle drops everything, and outside the two busy states
    // everything passes; only while a sequence waits is the content examined.
    if (m_state == STATE_IDLE) return true;
    if (m_state != STATE_NEGOTIATING && m_state != STATE_ASSOCIATING) return false;
    const bool associatePhase = m_state == STATE_ASSOCIATING;
    const IScpConnectSequence* sequence = associatePhase ? m_pAssociate : m_pNegotiate;
    if (sequence == nullptr) return false;
    const uint8_t type = ScpClientCommand::getElementType(keys, tokens);
    // Messages of this type pass without touching the sequence, while type 0 is dropped before any
    // comparison.
    if (type == 64) return false;
    if (type == 0) return true;
    ScpSequenceItem item;
    if (sequence->getCommand(item, m_step) != 0) return false;
    const bool direction = associatePhase ? m_direction : true;
    // While waiting, answers to something else are dropped, so the models receive only the awaited
    // answer and the type let through above.
    if (!isWantedCommand(direction, item, keys, tokens)) return true;
    // The step moves on before the current message is delivered: the next command is already sent,
    // or the observer told, when run passes this answer to the models.
    advance(m_step + 1, direction, associatePhase);
    return false;
}

bool ScpClient::isDataMatch(const ScpUnicodeStringTable& keys, ScpDataTable& tokens, uint32_t position,
                            const char* name, uint32_t value) {
    char text[16];
    // Compared as signed decimal text, as the send methods cast their numbers to int32_t too:
    // 0xFFFFFFFF is looked for as "-1". The longest result, "-2147483648", takes 12 bytes with its
    // NUL.
    snprintf(text, sizeof text, "%d", (int)value);
    return clientTokenAt(keys, tokens, name, position, text);
}

bool ScpClient::isAddressMatch(const ScpUnicodeStringTable& keys, ScpDataTable& tokens, uint32_t addressPosition,
                               const char* addressName, uint32_t address, uint32_t xPosition, const char* xName,
                               uint32_t x, uint32_t yPosition, const char* yName, uint32_t y) {
    if (keys.size() > 0 && keys.findPos(addressName) < 0) return false;
    if (ScpClientCommand::moveReadSection(keys, addressName, addressPosition, tokens) != 0) return false;
    ScpElementAlNum text(addressName);
    if (text.decode(tokens) < 0) return false;
    uint32_t index = 0;
    // The address text is turned back into the model's index and the indices are compared, so the
    // item needs no text of its own.
    if (m_core.getIndexFromAddress(index, text.get()) != 0 || index != address) return false;
    return isDataMatch(keys, tokens, xPosition, xName, x) && isDataMatch(keys, tokens, yPosition, yName, y);
}

bool ScpClient::isWantedCommand(bool direction, const ScpSequenceItem& item, const ScpUnicodeStringTable& keys,
                                ScpDataTable& tokens) {
    // An error answer counts as the awaited one whatever its command, so that a command the device
    // refuses does not hold up the sequence.
    if (ScpClientCommand::getResultId(keys, tokens) == ScpClientCommand::RESULT_ERROR) return true;
    if (keys.size() > 0 && keys.findPos("command") < 0) return false;
    if (ScpClientCommand::moveReadSection(keys, "command", 1, tokens) != 0) return false;
    // Tests the token at the current read position. In each case the word must be tested first,
    // because clientTokenAt and the other matchers move that position away from the command.
    const auto is = [&tokens](const char* word) { return scpClientTokenIs(tokens, word); };
    switch (item.command) {
    case SCP_SEQ_DEVSTATUS:
        return is("DEVSTATUS") && clientTokenAt(keys, tokens, "tag", 2, item.firstText);
    case SCP_SEQ_SCPMODE: return is("SCPMODE") && clientTokenAt(keys, tokens, "tag", 2, item.firstText);
    case SCP_SEQ_DEVINFO: return is("DEVINFO") && clientTokenAt(keys, tokens, "tag", 2, item.firstText);
    // For this command and the three below, the word alone identifies the answer.
    case SCP_SEQ_DEVMODE: return is("DEVMODE");
    case SCP_SEQ_PRMNUM: return is("PRMNUM");
    case SCP_SEQ_MTRNUM: return is("MTRNUM");
    case SCP_SEQ_LISTITEMNUM: return is("LISTITEMNUM");
    case SCP_SEQ_PRMINFO: return is("PRMINFO") && isDataMatch(keys, tokens, 2, "index", item.firstNumber);
    case SCP_SEQ_MTRINFO: return is("MTRINFO") && isDataMatch(keys, tokens, 2, "index", item.firstNumber);
    case SCP_SEQ_EVENT: return is("EVENT") && clientTokenAt(keys, tokens, "eventid", 2, item.firstString);
    case SCP_SEQ_MTRSTART:
    case SCP_SEQ_MTRSTOP: {
        // The answer names the meter by its address text.
        if (!is(item.command == SCP_SEQ_MTRSTART ? "MTRSTART" : "MTRSTOP")) return false;
        if (keys.size() > 0 && keys.findPos("address") < 0) return false;
        if (ScpClientCommand::moveReadSection(keys, "address", 2, tokens) != 0) return false;
        ScpElementAlNum text("address");
        // Resolved through the meter model, matching the index space that sendMTRSTART used.
        uint32_t index = 0;
        return text.decode(tokens) >= 0 && m_core.getMeterIndexFromAddress(index, text.get()) == 0 &&
               index == item.firstNumber;
    }
    case SCP_SEQ_PARAMETER: {
        // Accepted without comparing the address, so this message also completes a parameter step.
        if (is("SSINFO_EX")) return true;
        // Any read form is accepted when reading and any set form when writing, though
        // executeSequence itself sends GET or SET.
        const bool word = direction ? (is("GET") || is("GETN") || is("GETT"))
                                    : (is("SET") || is("SETN") || is("SETT") || is("SETR"));
        return word && isAddressMatch(keys, tokens, 2, "address", item.firstNumber, 3, "x", item.secondNumber, 4,
                                      "y", item.thirdNumber);
    }
    // Matches the command that executeSequence sent: a query when reading, a recall when writing.
    case SCP_SEQ_CURRENT_SNAPSHOT: return direction ? is("SSCURRENT_EX") : is("SSRECALL_EX");
    case SCP_SEQ_SSNUM_EX:
        return is("SSNUM_EX") && clientTokenAt(keys, tokens, "category", 2, item.firstString);
    case SCP_SEQ_SSUPDATE_EX:
        return is("SSUPDATE_EX") && clientTokenAt(keys, tokens, "category", 2, item.firstString);
    case SCP_SEQ_SSINFO_EX:
        // Category and index must both agree, so an answer for another entry of the same category
        // does not complete the step.
        return is("SSINFO_EX") && clientTokenAt(keys, tokens, "category", 2, item.firstString) &&
               isDataMatch(keys, tokens, 3, "index", item.thirdNumber);
    case SCP_SEQ_LISTITEM:
        return is("LISTITEM") && clientTokenAt(keys, tokens, "category", 2, item.firstString) &&
               isDataMatch(keys, tokens, 3, "index", item.thirdNumber);
    default: return false;
    }
}

// ---- client: the owner's sends, once negotiated ---------------------------------

#define SCP_CLIENT_FORWARD(call)              \
    do {                                      \
        if (!mayPass()) return 0;             \
        return m_core.call;                   \
    } while (0)

// The owner's sends go through mayPass. When it refuses, the result is still 0 and nothing is sent
// or queued, so 0 does not prove that a message left.
int32_t ScpClient::sendDEVSTATUS(const char* tag) { SCP_CLIENT_FORWARD(sendDEVSTATUS(tag)); }
int32_t ScpClient::sendDEVMODE(const char* mode) { SCP_CLIENT_FORWARD(sendDEVMODE(mode)); }
int32_t ScpClient::sendSCPMODE(const char* tag, const char* value) { SCP_CLIENT_FORWARD(sendSCPMODE(tag, value)); }
int32_t ScpClient::sendGET(uint32_t a, uint32_t x, uint32_t y) { SCP_CLIENT_FORWARD(sendGET(a, x, y)); }
int32_t ScpClient::sendGETN(uint32_t a, uint32_t x, uint32_t y) { SCP_CLIENT_FORWARD(sendGETN(a, x, y)); }
int32_t ScpClient::sendGETT(uint32_t a, uint32_t x, uint32_t y) { SCP_CLIENT_FORWARD(sendGETT(a, x, y)); }
int32_t ScpClient::sendSET(uint32_t a, uint32_t x, uint32_t y, const KVariant& v) {
    SCP_CLIENT_FORWARD(sendSET(a, x, y, v));
}
int32_t ScpClient::sendSETN(uint32_t a, uint32_t x, uint32_t y, uint32_t r) { SCP_CLIENT_FORWARD(sendSETN(a, x, y, r)); }
int32_t ScpClient::sendSETT(uint32_t a, uint32_t x, uint32_t y, const ScpString& t) {
    SCP_CLIENT_FORWARD(sendSETT(a, x, y, t));
}
int32_t ScpClient::sendSETR(uint32_t a, uint32_t x, uint32_t y, int32_t s) { SCP_CLIENT_FORWARD(sendSETR(a, x, y, s)); }
int32_t ScpClient::sendMTRSTART(uint32_t m, uint32_t i) { SCP_CLIENT_FORWARD(sendMTRSTART(m, i)); }
int32_t ScpClient::sendMTRSTOP(uint32_t m) { SCP_CLIENT_FORWARD(sendMTRSTOP(m)); }
int32_t ScpClient::sendSSCURRENT_EX(const ScpString& c) { SCP_CLIENT_FORWARD(sendSSCURRENT_EX(c)); }
int32_t ScpClient::sendSSRECALL_EX(const ScpString& c, uint32_t i) { SCP_CLIENT_FORWARD(sendSSRECALL_EX(c, i)); }
int32_t ScpClient::sendDEVINFO(const char* tag) { SCP_CLIENT_FORWARD(sendDEVINFO(tag)); }
int32_t ScpClient::sendPRMNUM() { SCP_CLIENT_FORWARD(sendPRMNUM()); }
int32_t ScpClient::sendPRMINFO(uint32_t i) { SCP_CLIENT_FORWARD(sendPRMINFO(i)); }
int32_t ScpClient::sendMTRNUM() { SCP_CLIENT_FORWARD(sendMTRNUM()); }
int32_t ScpClient::sendMTRINFO(uint32_t i) { SCP_CLIENT_FORWARD(sendMTRINFO(i)); }
int32_t ScpClient::sendSSNUM_EX(const ScpString& c) { SCP_CLIENT_FORWARD(sendSSNUM_EX(c)); }
int32_t ScpClient::sendSSINFO_EX(const ScpString& c, uint32_t i) { SCP_CLIENT_FORWARD(sendSSINFO_EX(c, i)); }
int32_t ScpClient::sendSSUPDATE_EX(const ScpString& c) { SCP_CLIENT_FORWARD(sendSSUPDATE_EX(c)); }
int32_t ScpClient::sendEVENT(const ScpString& e, const ScpString& d) { SCP_CLIENT_FORWARD(sendEVENT(e, d)); }
int32_t ScpClient::sendLISTITEMNUM(const ScpString& c) { SCP_CLIENT_FORWARD(sendLISTITEMNUM(c)); }
int32_t ScpClient::sendLISTITEM(const ScpString& c, uint32_t i) { SCP_CLIENT_FORWARD(sendLISTITEM(c, i)); }
// The value is read from the model inside the core, after the gate, so a call that is held back
// does not touch the model.
int32_t ScpClient::sendCurrentSET(uint32_t a, uint32_t x, uint32_t y, uint8_t o) {
    SCP_CLIENT_FORWARD(sendCurrentSET(a, x, y, o));
}
int32_t ScpClient::sendCurrentSETN(uint32_t a, uint32_t x, uint32_t y, uint8_t o) {
    SCP_CLIENT_FORWARD(sendCurrentSETN(a, x, y, o));
}
int32_t ScpClient::sendCurrentSETT(uint32_t a, uint32_t x, uint32_t y, uint8_t o) {
    SCP_CLIENT_FORWARD(sendCurrentSETT(a, x, y, o));
}
int32_t ScpClient::sendCurrentSSRECALL() { SCP_CLIENT_FORWARD(sendCurrentSSRECALL()); }

#undef SCP_CLIENT_FORWARD

}  // namespace SCP
