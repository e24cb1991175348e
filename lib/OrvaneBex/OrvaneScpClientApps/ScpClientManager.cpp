/*
 * Keeps one session per port and moves data between the mixing console's patch and the devices
 * behind those ports. Patch values give a port its identity; the model table turns this into a
 * group, and the group decides which observer, reporters and parameter object are built for the
 * session, together with a protocol client. Socket events are passed to that client, console
 * changes go into the parameter cache, and the check methods send what is marked there and move
 * the session state on. A family has to be deleted before a new one is built over it, after the
 * socket is disconnected and the client stopped. Rereading a device goes through the associate
 * table, one command per pass, kept going by an event to the running thread.
 */
#include "OrvaneBex/OrvaneScpClientApps/ScpClientManager.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpDeviceReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpMeterReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpAmpFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpClientMeterList.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpProcessorFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpWirelessFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpWymWysFamily.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

// The product number is a column of its own and not the row index: "Bex4840-C3" is in row 9 but
// has product 31. Rows can therefore be moved without changing what the lookups return.
const ScpProductInfo scp_product_info[SCP_PRODUCT_INFO_NUM] = {
    {0, 0, "Velmor", "Bex4840-C2"}, {0, 1, "Velmor", "Bex2412-C2"}, {0, 2, "Velmor", "Bex4840-C"},
    {0, 3, "Velmor", "Bex2412-C"},  {0, 4, "Velmor", "Bx8-C"},      {0, 8, "Velmor", "Kem2412-C"},
    {0, 9, "Velmor", "Kem2412-C2"}, {0, 10, "Velmor", "RV8S"},      {0, 11, "Velmor", "RV8"},
    {0, 31, "Velmor", "Bex4840-C3"}, {0, 32, "Velmor", "Bex2412-C3"},
};

namespace {

SCP::IScpClient* defaultCreateClient() { return SCP::createScpClient(0); }

// The text comes with a length and need not end in a zero byte. Comparing lengths first keeps
// memcmp inside both texts and stops prefix matches: "Bex4840-C" (9) does not match "Bex4840-C2"
// (10).
bool sameText(const char* text, uint8_t length, const char* name) {
    const size_t n = strlen(name);
    return n == length && memcmp(text, name, n) == 0;
}

// The row of the model table matching maker and model (the last one), or -1.
int findProduct(const ScpExtraInfo* info) {
    // A null identity counts as an unknown model, so both lookups below turn it into their NONE
    // value.
    if (!info) return -1;
    int found = -1;
    for (uint32_t i = 0; i < SCP_PRODUCT_INFO_NUM; ++i)
        if (sameText(info->maker, info->makerLength, scp_product_info[i].maker) &&
            sameText(info->model, info->modelLength, scp_product_info[i].model))
            found = (int)i;
    return found;
}

// The pointer is tested as well as the type because users of this check pass the text straight to
// strlen.
bool isTextVariant(const KVariant& v) { return v.getType() == 2 && v.toString() != nullptr; }

// The text of a model-name or label value: its bytes and length.
void patchText(const KVariant& v, const char*& text, uint32_t& length) {
    // A value that is not text counts as empty text of length 0, so callers can compare lengths
    // and bytes without testing for null.
    text = isTextVariant(v) ? v.toString() : "";
    length = (uint32_t)strlen(text);
}

uint32_t nowMs() {
    // Preset because the result of the call is ignored; the function then returns a defined number
    // in any case.
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}

// The event goes to whichever thread runs the caller, so a check that re-arms itself this way must
// run on the thread that handles the event. Without a current thread nothing is sent.
void sendToCurrentThread(unsigned int event) {
    TMS::AbstractThread* thread = TMS::getCurrentThread();
    if (thread) (void)thread->sendEvent(event);
}

}  // namespace

ScpClientManager::ScpClientManager() : m_create(defaultCreateClient), m_destroy(SCP::destroyScpClient) {}

// Frees the family objects and clients. The sockets are neither disconnected nor deleted here, as
// setSocket merely stores their pointers.
ScpClientManager::~ScpClientManager() {
    for (ScpSessionInfo& s : m_sessions) deleteFamily(s);
}

// Null puts the default back for that half of the pair. Existing clients are later handed to the
// destroy function set here, even if another create function made them, so the pair should be set
// before any session is built.
void ScpClientManager::setClientFactory(CreateClientFn create, DestroyClientFn destroy) {
    m_create = create ? create : defaultCreateClient;
    m_destroy = destroy ? destroy : SCP::destroyScpClient;
}

// Passing null detaches the socket. An index out of range is ignored without a report.
void ScpClientManager::setSocket(uint32_t session, VCOM::IVCom* socket) {
    if (session < SESSION_NUM) m_sessions[session].socket = socket;
}

// ---- socket events -------------------------------------------------------------

int32_t ScpClientManager::connected(uint32_t userId, int8_t sub) {
    // The user id of a socket event is the session index, so it is checked before it is used on
    // the array.
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    if (m_sessions[userId].client) m_sessions[userId].client->onConnected(userId, sub);
    return 0;
}

int32_t ScpClientManager::accepted(uint32_t userId, int8_t sub, int8_t child) {
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    if (m_sessions[userId].client) m_sessions[userId].client->onAccepted(userId, sub, child);
    return 0;
}

int32_t ScpClientManager::received(uint32_t userId, int8_t sub) {
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    ScpSessionInfo& s = m_sessions[userId];
    // A build that ends incomplete can leave a client in a session whose registered flag is not 1.
    // Data events are held back from such a client, while connection events still reach it.
    if (s.client && s.registered == 1) s.client->onReceived(userId, sub);
    return 0;
}

int32_t ScpClientManager::sent(uint32_t userId, int8_t sub) {
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    ScpSessionInfo& s = m_sessions[userId];
    if (s.client && s.registered == 1) s.client->onSent(userId, sub);
    return 0;
}

// Common end of the three failure events. It indexes the sessions without a check, so callers must
// have tested userId. The message is logged only when socket or client is missing and nothing can
// be closed.
int32_t ScpClientManager::closeForFailure(uint32_t userId, const char* message) {
    ScpSessionInfo& s = m_sessions[userId];
    if (!s.socket || !s.client) {
        K_LOG("%s", message);
        return MGR_E_INCOMPLETE;
    }
    // A failure event closes as a reconnect does.
    return execDisconnectSequence(&s, DISCONNECT_RECONNECT);
}

int32_t ScpClientManager::connectionFailed(uint32_t userId, int8_t sub, VCOM::ConnectionError error) {
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    // The client hears of the failure first, because closeForFailure then stops it.
    if (m_sessions[userId].client) m_sessions[userId].client->onConnectionFailed(userId, sub, error);
    return closeForFailure(userId, "SCP Client Error - onConnectionFailed\n");
}

int32_t ScpClientManager::disconnected(uint32_t userId, int8_t sub) {
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    if (m_sessions[userId].client) m_sessions[userId].client->onDisconnected(userId, sub);
    return closeForFailure(userId, "SCP Client Error - onDisconnected\n");
}

int32_t ScpClientManager::communicationFailed(uint32_t userId, int8_t sub, VCOM::CommError error) {
    if (userId >= SESSION_NUM) return MGR_E_FAILED;
    if (m_sessions[userId].client) m_sessions[userId].client->onCommunicationFailed(userId, sub, error);
    return closeForFailure(userId, "SCP Client Error - onCommunicationFailed\n");
}

// ---- models and family objects ---------------------------------------------------

uint32_t ScpClientManager::getScpClientModelGroup(const ScpExtraInfo* info) {
    const int row = findProduct(info);
    // An unknown model gives SCP_GROUP_NONE, which createModelReporterInstance refuses as
    // unsupported.
    return row < 0 ? (uint32_t)SCP_GROUP_NONE : scp_product_info[row].group;
}

uint32_t ScpClientManager::getScpClientModelProduct(const ScpExtraInfo* info) {
    const int row = findProduct(info);
    return row < 0 ? (uint32_t)SCP_PRODUCT_NONE : scp_product_info[row].product;
}

// Fills the session with new objects without freeing what it held, so the old family must be
// deleted first. An unsupported group leaves the session untouched. A failed allocation gives
// MGR_E_INCOMPLETE with the objects that did succeed still in the session, where deleteFamily
// finds them.
int32_t ScpClientManager::createModelReporterInstance(uint32_t group, ScpSessionInfo* session,
                                                      const ScpExtraInfo* info) {
    if (!session || group >= SCP_GROUP_NONE) return MGR_E_UNSUPPORTED;
    ScpSessionInfo& s = *session;
    // One byte longer than the longest text and filled with zeros, so it is an empty string when
    // no info is given.
    char model[ScpExtraInfo::TEXT_BYTES + 1] = {};
    if (info) info->modelText(model);
    switch (group) {
    case SCP_GROUP_BEX:
    case SCP_GROUP_BEX64: {
        const uint32_t mode = group == SCP_GROUP_BEX ? ScpParameterList_Bex::MODE_32 : ScpParameterList_Bex::MODE_64;
        ScpParameterList_Bex* list = new (std::nothrow) ScpParameterList_Bex(mode);
        auto* observer = new (std::nothrow) ScpSynchronizeObserver_Bex(group == SCP_GROUP_BEX ? 32 : 64);
        // The reporter is built on the observer, and below the parameter object on its list, so a
        // failed allocation also leaves out the object that depends on it.
        ScpDeviceReporter_Bex* device = observer ? new (std::nothrow) ScpDeviceReporter_Bex(observer) : nullptr;
        ScpParameter_Bex* parameter = list ? new (std::nothrow) ScpParameter_Bex(list) : nullptr;
        // Once built, the parameter object owns the list. If it could not be built, nobody would
        // free the list, so that is done here.
        if (!parameter) delete list;
        auto* meter = new (std::nothrow) ScpMeterReporter_Bex();
        if (observer) {
            observer->SetParameterBex(parameter);
            // Both sequence pointers point at data reached through the observer, so they must not
            // be used after it is deleted; deleteFamily clears them with it.
            s.negotiateSequence = &observer->negotiateSequence();
            s.associateSequence = &observer->associateSequence();
        }
        s.observer = observer;
        s.deviceReporter = device;
        // Here the device reporter is also the device cache accessor. The other families do not
        // set this pointer, so it stays null for them after a deleteFamily.
        s.deviceCacheAccessor = device;
        s.parameter = parameter;
        s.paramCacheAccessor = parameter;
        s.meterReporter = meter;
        break;
    }
    case SCP_GROUP_PROCESSOR: {
        // The kind is worked out once from the model text and given to all objects of the family,
        // so that they agree on the variant.
        const uint32_t kind = getProcessorModel(model);
        auto* observer = new (std::nothrow) ScpSynchronizeObserver_Processor(kind);
        if (observer) {
            s.negotiateSequence = &observer->negotiateSequence();
            s.associateSequence = &observer->associateSequence();
        }
        auto* parameter = new (std::nothrow) ScpParameter_Processor(kind);
        s.observer = observer;
        s.deviceReporter = new (std::nothrow) ScpDeviceReporter_Processor(kind);
        s.parameter = parameter;
        s.paramCacheAccessor = parameter;
        s.meterReporter = new (std::nothrow) ScpMeterReporter_Processor(kind);
        break;
    }
    case SCP_GROUP_WYM:
    case SCP_GROUP_WYS: {
        // Base class pointers let the code after the branch store and wire the objects of both
        // groups in the same way.
        ScpSynchronizeObserver_Rack* observer = nullptr;
        ScpParameter_Rack* parameter = nullptr;
        if (group == SCP_GROUP_WYM) {
            observer = new (std::nothrow) ScpSynchronizeObserver_Wym();
            s.deviceReporter = new (std::nothrow) ScpDeviceReporter_Wym();
            parameter = new (std::nothrow) ScpParameter_Wym();
            s.meterReporter = new (std::nothrow) ScpMeterReporter_Wym();
        } else {
            observer = new (std::nothrow) ScpSynchronizeObserver_Wys();
            s.deviceReporter = new (std::nothrow) ScpDeviceReporter_Wys();
            parameter = new (std::nothrow) ScpParameter_Wys();
            s.meterReporter = new (std::nothrow) ScpMeterReporter_Wys();
        }
        if (observer) {
            s.negotiateSequence = &observer->negotiateSequence();
            s.associateSequence = &observer->associateSequence();
        }
        s.observer = observer;
        s.parameter = parameter;
        s.paramCacheAccessor = parameter;
        break;
    }
    case SCP_GROUP_WIRELESS: {
        const uint32_t kind = getWirelessModel(model);
        auto* observer = new (std::nothrow) ScpSynchronizeObserver_Wireless(kind);
        if (observer) {
            s.negotiateSequence = &observer->negotiateSequence();
            s.associateSequence = &observer->associateSequence();
        }
        auto* parameter = new (std::nothrow) ScpParameter_Wireless(kind);
        auto* list = new (std::nothrow) ScpClientMeterList_Wireless(kind);
        s.observer = observer;
        s.deviceReporter = new (std::nothrow) ScpDeviceReporter_Wireless(kind);
        s.parameter = parameter;
        s.paramCacheAccessor = parameter;
        s.meterList = list;
        // The reporter works on the list but the session holds both. Without a list there is no
        // reporter, and the check at the end then reports the family as incomplete.
        s.meterReporter = list ? new (std::nothrow) ScpMeterReporter_Wireless(kind, list) : nullptr;
        break;
    }
    case SCP_GROUP_AMP: {
        const uint32_t kind = getAmpModel(model);
        auto* observer = new (std::nothrow) ScpSynchronizeObserver_Amp(kind);
        if (observer) {
            s.negotiateSequence = &observer->negotiateSequence();
            s.associateSequence = &observer->associateSequence();
        }
        auto* parameter = new (std::nothrow) ScpParameter_Amp(kind);
        auto* list = new (std::nothrow) ScpClientMeterList_Amp(kind);
        s.observer = observer;
        s.deviceReporter = new (std::nothrow) ScpDeviceReporter_Amp(kind);
        s.parameter = parameter;
        s.paramCacheAccessor = parameter;
        s.meterList = list;
        s.meterReporter = list ? new (std::nothrow) ScpMeterReporter_Amp(kind, list) : nullptr;
        break;
    }
    default: return MGR_E_UNSUPPORTED;
    }
    // Set before the completeness check on purpose: destroyModelReporterInstance refuses
    // SCP_GROUP_NONE, so a half-built family could not be deleted later if its group were not
    // recorded.
    s.modelGroup = group;
    s.client = m_create();
    // The client is not part of this test. A session can count as complete without one, which is
    // why the methods using it test for null.
    if (!s.observer || !s.deviceReporter || !s.parameter || !s.meterReporter) return MGR_E_INCOMPLETE;
    return 0;
}

// Can be called again on an emptied session, since deleting null does nothing. The two cache
// accessors are second pointers to the parameter object and the device reporter, so they are
// cleared but not deleted.
void ScpClientManager::deleteFamily(ScpSessionInfo& s) {
    delete s.observer;
    delete s.deviceReporter;
    delete s.parameter;  // the I/O rack parameter deletes its list
    // The reporter goes before the meter list it was built with.
    delete s.meterReporter;
    delete s.meterList;
    s.observer = nullptr;
    s.deviceReporter = nullptr;
    s.parameter = nullptr;
    s.meterReporter = nullptr;
    s.meterList = nullptr;
    s.paramCacheAccessor = nullptr;
    s.deviceCacheAccessor = nullptr;
    s.negotiateSequence = nullptr;
    s.associateSequence = nullptr;
    // The client was made by m_create, so it goes back through m_destroy and not through delete.
    if (s.client) (void)m_destroy(s.client);
    s.client = nullptr;
    s.modelGroup = SCP_GROUP_NONE;
}

int32_t ScpClientManager::destroyModelReporterInstance(uint32_t group, ScpSessionInfo* session,
                                                       const ScpExtraInfo*) {
    // A session without a family has SCP_GROUP_NONE and gets MGR_E_UNSUPPORTED here, although
    // there is nothing to delete. Callers record that as registered 2.
    if (!session || group >= SCP_GROUP_NONE) return MGR_E_UNSUPPORTED;
    deleteFamily(*session);
    return 0;
}

// ---- sessions of the ports ---------------------------------------------------------

void ScpClientManager::portIdentity(uint32_t port, ScpExtraInfo& out) const {
    // Cleared first, so a port whose model is not in the table ends with a cleared identity and
    // not with the caller's old one.
    out.clear();
    const PortPatch& p = m_ports[port];
    const char* model = nullptr;
    uint32_t length = 0;
    patchText(p.modelName, model, length);
    for (uint32_t i = 0; i < SCP_PRODUCT_INFO_NUM; ++i) {
        if (strlen(scp_product_info[i].model) != length || memcmp(scp_product_info[i].model, model, length) != 0)
            continue;
        char unit[16];
        // The unit is "K" and at least three hex digits: 5 gives "K005" and 26 gives "K01A". A
        // full 32-bit value takes nine characters and still fits the buffer.
        // isConfirmMatchingDevice builds the same text, so both formats must change together.
        const int n = snprintf(unit, sizeof unit, "K%03X", p.unitId);
        out.set(scp_product_info[i].maker, (uint32_t)strlen(scp_product_info[i].maker), scp_product_info[i].model,
                length, unit, (uint32_t)n);
        return;
    }
}

// Unlike execDisconnectSequence it does not need both socket and client, and it clears the network
// part whatever the state was. The family objects stay.
void ScpClientManager::tearDown(ScpSessionInfo& s) {
    if (s.socket && s.socket->isConnected()) (void)s.socket->disconnect();
    if (s.client) {
        (void)s.client->stop();
        s.clearNetwork();
    }
}

// Brings a port's session in line with its patch. The family is rebuilt when the identity changed
// or the last build failed; otherwise it is kept and just the running session is restarted.
int32_t ScpClientManager::addControlDeviceList(uint32_t port) {
    if (port >= SESSION_NUM) return MGR_E_UNSUPPORTED;
    ScpSessionInfo& s = m_sessions[port];
    ScpExtraInfo identity;
    portIdentity(port, identity);
    int32_t result = 0;
    if (s.registered != 1 || !s.extraInfo.sameAs(identity)) {
        if (s.socket) tearDown(s);
        const uint32_t oldGroup = s.modelGroup;
        // The old family must go before the build below overwrites its pointers. The flag is 0 or
        // 2 in between and becomes 1 only after a complete build, so a failed build is tried again
        // at the next call.
        s.registered = destroyModelReporterInstance(oldGroup, &s, &s.extraInfo) == 0 ? 0 : 2;
        s.extraInfo = identity;
        const uint32_t group = getScpClientModelGroup(&s.extraInfo);
        result = createModelReporterInstance(group, &s, &s.extraInfo);
        if (result == 0) s.registered = 1;
    }
    // The device's running session starts over so that it is synchronised again.
    ScpSessionInfo* running = getConnectedSessionInfo(port);
    // The running session may belong to another port with the same identity. With none running
    // there is nothing to restart and the result of the build stands.
    if (!running) return result;
    if (!running->socket || !running->client) return MGR_E_INCOMPLETE;
    tearDown(*running);
    return result;
}

// The identity is left in the session, so searches by identity still find this entry after the
// family is gone.
int32_t ScpClientManager::removeControlDeviceList(uint32_t port) {
    if (port >= SESSION_NUM) return MGR_E_UNSUPPORTED;
    ScpSessionInfo& s = m_sessions[port];
    if (s.socket) tearDown(s);
    const int32_t r = destroyModelReporterInstance(s.modelGroup, &s, &s.extraInfo);
    s.registered = r == 0 ? 0 : 2;
    return r;
}

// Closes the connection and decides where the session starts again. With a reconnect pattern, a
// session still being set up falls back to KNOWN: NEGOTIATING becomes KNOWN. One that was already
// RUNNING has its network part cleared, as does any session with the two patterns that do not
// reconnect.
int32_t ScpClientManager::execDisconnectSequence(ScpSessionInfo* session, EDisconnectPattern pattern) {
    if (!session) return MGR_E_UNSUPPORTED;
    ScpSessionInfo& s = *session;
    if (!s.socket || !s.client) return MGR_E_INCOMPLETE;
    if (s.socket->isConnected()) (void)s.socket->disconnect();
    (void)s.client->stop();
    const bool reconnect = pattern != DISCONNECT_NOT_DISCOVERED && pattern != DISCONNECT_IGNORED;
    if (reconnect && (s.state == SCP_STATE_KNOWN || s.state == SCP_STATE_CONNECTING ||
                      s.state == SCP_STATE_NEGOTIATING || s.state == SCP_STATE_ASSOCIATING)) {
        s.state = SCP_STATE_KNOWN;
        return 0;
    }
    s.clearNetwork();
    return 0;
}

// Closes the registered sessions with this identity, since several ports can carry the same one.
// The first failure ends the loop and leaves later sessions as they are; with no match the result
// is MGR_E_FAILED.
int32_t ScpClientManager::checkDisconnectSequence(const ScpExtraInfo* info) {
    if (!info) return MGR_E_FAILED;
    int32_t result = MGR_E_FAILED;
    for (ScpSessionInfo& s : m_sessions) {
        if (s.registered != 1 || !s.extraInfo.sameAs(*info)) continue;
        const int32_t r = execDisconnectSequence(&s, DISCONNECT_RECONNECT);
        if (r < 0) return MGR_E_INCOMPLETE;
        result = 0;
    }
    return result;
}

// The port's own session has precedence; otherwise another running session with the same identity
// stands in. Callers must not assume that the result belongs to the port they asked for.
ScpSessionInfo* ScpClientManager::getConnectedSessionInfo(uint32_t port) {
    if (port >= SESSION_NUM) return nullptr;
    ScpSessionInfo& own = m_sessions[port];
    if (own.state == SCP_STATE_RUNNING) return &own;
    for (uint32_t i = 0; i < SESSION_NUM; ++i)
        if (i != port && m_sessions[i].state == SCP_STATE_RUNNING && m_sessions[i].extraInfo.sameAs(own.extraInfo))
            return &m_sessions[i];
    return nullptr;
}

// Goes by identity alone: the session found need not be registered or connected.
ScpSessionInfo* ScpClientManager::getFirstSessionInfo(const ScpExtraInfo* info) {
    if (!info) return nullptr;
    for (ScpSessionInfo& s : m_sessions)
        if (s.extraInfo.sameAs(*info)) return &s;
    return nullptr;
}

int32_t ScpClientManager::getEntryChannelValue(uint32_t port, uint32_t& x, uint32_t& y) {
    if (port >= SESSION_NUM) return MGR_E_FAILED;
    // Channels count from 1 in the patch and from 0 in the cache, so channel 3 gives x = 2.
    x = m_ports[port].channelId - 1;
    y = 0;
    return 0;
}

// Compares with the patch values and not with the session's stored identity, so it can match
// before a session has been built. The maker is not compared.
bool ScpClientManager::isConfirmMatchingDevice(const ScpExtraInfo* info, uint32_t port) {
    if (!info || port >= SESSION_NUM) return false;
    const char* model = nullptr;
    uint32_t length = 0;
    patchText(m_ports[port].modelName, model, length);
    if (length != info->modelLength || memcmp(model, info->model, length) != 0) return false;
    char unit[16];
    const int n = snprintf(unit, sizeof unit, "K%03X", m_ports[port].unitId);
    return n == info->unitLength && memcmp(unit, info->unit, (size_t)n) == 0;
}

// ---- console to device -------------------------------------------------------------

int32_t ScpClientManager::onUpdateMmsParameter(uint32_t group, uint32_t index, uint32_t kind, uint32_t port,
                                               const KVariant& value) {
    if (group == GROUP_PORT_PATCH) return onUpdateMmsDeviceParameter(group, index, port, value);
    return onUpdateMmsPortParameter(group, index, kind, port, value);
}

// Stores a patch value and, when it matters for the connection, adds or removes the device.
// MGR_TAKEN means the value was accepted, also when it changed nothing.
int32_t ScpClientManager::onUpdateMmsDeviceParameter(uint32_t group, uint32_t id, uint32_t port,
                                                     const KVariant& value) {
    if (group != GROUP_PORT_PATCH || port >= SESSION_NUM || !value.isValid()) return MGR_E_UNSUPPORTED;
    PortPatch& p = m_ports[port];
    switch (id) {
    // The label is no part of the identity, so storing it does not touch the session.
    case ID_DEVICE_LABEL: p.deviceLabel = value; return MGR_TAKEN;
    case ID_UNIT_ID:
    case ID_CHANNEL_ID:
    case ID_STATUS: {
        uint32_t& field = id == ID_UNIT_ID ? p.unitId : id == ID_CHANNEL_ID ? p.channelId : p.status;
        const uint32_t number = value.toUInt32();
        // An unchanged value stops here. Otherwise a console that repeats its patch would tear
        // down a running session each time.
        if (number == field) return MGR_TAKEN;
        field = number;
        break;
    }
    case ID_MODEL_NAME: {
        const char *a = nullptr, *b = nullptr;
        uint32_t la = 0, lb = 0;
        patchText(p.modelName, a, la);
        patchText(value, b, lb);
        if (la == lb && memcmp(a, b, la) == 0) return MGR_TAKEN;
        p.modelName = value;
        break;
    }
    default: return MGR_TAKEN;
    }
    int32_t r = 0;
    // Status 1 adds the device and any other value removes it. If status becomes 1 while the
    // channel is still NO_CHANNEL, the value is just stored; the later write of the channel comes
    // through here again and then adds the device.
    if (p.status == 1) {
        if (p.channelId == NO_CHANNEL) return MGR_TAKEN;
        r = addControlDeviceList(port);
    } else {
        r = removeControlDeviceList(port);
    }
    return r < 0 ? r : MGR_TAKEN;
}

// Writes the value into one cache: that of the first session with the port's identity and a
// parameter object. Ports patched to the same device therefore share that cache, and the loop
// returns at its first match.
int32_t ScpClientManager::onUpdateMmsPortParameter(uint32_t group, uint32_t index, uint32_t kind, uint32_t port,
                                                   const KVariant& value) {
    if (port >= SESSION_NUM || !value.isValid()) return MGR_E_UNSUPPORTED;
    if (group >= SCP_GROUP_NONE) return 0;
    const ScpExtraInfo& identity = m_sessions[port].extraInfo;
    for (ScpSessionInfo& s : m_sessions) {
        if (!s.extraInfo.sameAs(identity) || !s.parameter || !s.paramCacheAccessor) continue;
        // A nonzero kind addresses the device as a whole at x = 0; kind 0 uses the port's channel,
        // so channel 2 gives x = 1.
        const uint32_t x = kind != 0 ? 0 : m_ports[port].channelId - 1;
        const int32_t r = s.paramCacheAccessor->setCacheValue(0, index, x, 0, value, true);
        if (r >= 0) return MGR_TAKEN;
        if (r == (int32_t)0x80000008) return MGR_E_REFUSED;
        if (r == (int32_t)0x80000005) return MGR_E_RANGE;
        return MGR_E_INCOMPLETE;
    }
    // With no session to take the value the result is 0 and not MGR_TAKEN, so the caller can tell
    // the two apart.
    return 0;
}

// Reads a value last reported by the device, with its change mark and its age in milliseconds. The
// outputs are reset first, so a session without a cache gives an invalid value.
int32_t ScpClientManager::getLocalCacheValue(uint32_t index, uint32_t x, uint32_t y, ScpSessionInfo* session,
                                             KVariant& value, bool& changed, uint32_t& age) {
    (void)value.invalid();
    changed = false;
    age = 0;
    if (!session || !session->parameter || !session->paramCacheAccessor || session->modelGroup >= SCP_GROUP_NONE)
        return MGR_E_FAILED;
    SCP::IScpParamCacheAccessor& cache = *session->paramCacheAccessor;
    // The mark is read first and then passed as the clear flag of getCacheValue, so the read takes
    // the mark away only when there was one and a change is reported once.
    changed = cache.isCacheChanged(0, index, x, y, SCP::DIRECTION_FROM_DEVICE);
    SCP::Direction direction = SCP::DIRECTION_FROM_DEVICE;
    bool wasChanged = false;
    if (cache.getCacheValue(value, direction, wasChanged, 0, index, x, y, changed) < 0) return MGR_E_FAILED;
    // A console value still waiting to go out is not the device's.
    if (direction != SCP::DIRECTION_FROM_DEVICE) {
        (void)value.invalid();
        changed = false;
        return MGR_E_FAILED;
    }
    uint32_t received = 0;
    if (cache.getRecvTime(received, 0, index, x, y) < 0) return MGR_E_FAILED;
    // Time 0: never received (the head-amp availability the cache starts
    // with), so no younger than any value.
    age = received != 0 ? ScpCltUtil::calcElapsedTime(nowMs(), received) : 0xFFFFFFFFu;
    return 0;
}

// ---- device traffic ----------------------------------------------------------------

int32_t ScpClientManager::runDirtyCheck(SCP::ScpParameter& parameter, uint32_t& index) {
    return parameter.checkDirty(index) == 0 ? 0 : MGR_E_FAILED;
}

// Handles one changed address per call, with all its x and y positions, and sets more when another
// call may find further work. Failures set it back to false so that the caller's loop ends.
int32_t ScpClientManager::checkMemoryChange(ScpSessionInfo* session, bool& more) {
    more = false;
    if (!session || !session->parameter) return MGR_E_FAILED;
    ScpSessionInfo& s = *session;
    // Nothing is sent before the session is associated; marks set earlier are left in the cache
    // until then.
    if (s.state != SCP_STATE_ASSOCIATED && s.state != SCP_STATE_RUNNING) return 0;
    uint32_t address = 0;
    if (runDirtyCheck(*s.parameter, address) != 0) return 0;
    more = true;
    if (s.modelGroup >= SCP_GROUP_NONE || !s.paramCacheAccessor) {
        more = false;
        return MGR_E_FAILED;
    }
    SCP::IScpParamCacheAccessor& cache = *s.paramCacheAccessor;
    uint32_t xnum = 0, ynum = 0;
    if (cache.getParameterNum(address, xnum, ynum) < 0) {
        more = false;
        return MGR_E_FAILED;
    }
    // A parameter without a second dimension reports 0, but its values at y = 0 must still be
    // visited once.
    if (ynum == 0) ynum = 1;
    bool stuck = false;
    for (uint32_t x = 0; x < xnum; ++x)
        for (uint32_t y = 0; y < ynum; ++y) {
            if (!cache.isCacheChanged(0, address, x, y, SCP::DIRECTION_TO_DEVICE)) continue;
            KVariant value;
            SCP::Direction direction = SCP::DIRECTION_TO_DEVICE;
            bool changed = false;
            // Read first, clear only once the SET went out: a refused send
            // keeps its mark and goes out on a later pass.
            if (cache.getCacheValue(value, direction, changed, 0, address, x, y, false) < 0) continue;
            if (s.client && s.client->sendSET(address, x, y, value) >= 0) {
                (void)cache.getCacheValue(value, direction, changed, 0, address, x, y, true);
            } else {
                // A missing client counts as a refused send too, so the change keeps its mark.
                stuck = true;
            }
        }
    // Nothing more can go out of this session in this pass when a send was refused.
    if (stuck) more = false;
    return 0;
}

int32_t ScpClientManager::checkMemoryChangeAll() {
    for (ScpSessionInfo& s : m_sessions) {
        if (!s.parameter) continue;
        // Limits the passes to one per address, so a session whose values keep changing cannot
        // hold up the sessions after it.
        const uint32_t limit = s.parameter->getAddressNum();
        for (uint32_t i = 0; i < limit; ++i) {
            bool more = false;
            (void)checkMemoryChange(&s, more);
            if (!more) break;
        }
    }
    return 0;
}

int32_t ScpClientManager::sendCommand_SET(ScpSessionInfo* session, uint32_t index, uint32_t x, uint32_t y,
                                          const KVariant& value) {
    if (!session) return MGR_E_FAILED;
    // Without a client the command is dropped and reported as success; checkMemoryChange, by
    // contrast, calls its client directly because it must know whether the value went out.
    if (!session->client) return 0;
    return session->client->sendSET(index, x, y, value) < 0 ? MGR_E_FAILED : 0;
}

int32_t ScpClientManager::sendCommand_GET(ScpSessionInfo* session, uint32_t index, uint32_t x, uint32_t y) {
    if (!session) return MGR_E_FAILED;
    if (!session->client) return 0;
    return session->client->sendGET(index, x, y) < 0 ? MGR_E_FAILED : 0;
}

int32_t ScpClientManager::sendCommand_EVENT(ScpSessionInfo* session, uint32_t eventNumber, uint32_t a, uint32_t b,
                                            const KVariant& value) {
    if (!session) return MGR_E_FAILED;
    ScpSessionInfo& s = *session;
    const uint32_t g = s.modelGroup;
    // The other groups take no events here, so the call succeeds without sending anything.
    if (g != SCP_GROUP_PROCESSOR && g != SCP_GROUP_WIRELESS && g != SCP_GROUP_AMP) return 0;
    enum : uint32_t { EVENT_TEXT = 33 };
    SCP::ScpString id(EVENT_TEXT + 1, "ScpEventId");
    SCP::ScpString data(EVENT_TEXT + 1, "ScpEventData");
    char buffer[EVENT_TEXT + 1] = {};
    if (s.parameter && s.parameter->getAddress(id, eventNumber) == 0) {
        int32_t r = MGR_E_FAILED;
        if (g == SCP_GROUP_PROCESSOR) {
            // The cast gives null if the parameter object is not of the family the group names;
            // the event then goes out without its data.
            auto* p = dynamic_cast<ScpParameter_Processor*>(s.parameter);
            if (p && p->list()) r = p->list()->getEventData(buffer, EVENT_TEXT, eventNumber, a, b, value);
        } else if (g == SCP_GROUP_WIRELESS) {
            auto* p = dynamic_cast<ScpParameter_Wireless*>(s.parameter);
            if (p && p->list()) r = p->list()->getEventData(buffer, EVENT_TEXT, eventNumber, a, b, value);
        } else {
            auto* p = dynamic_cast<ScpParameter_Amp*>(s.parameter);
            if (p && p->list()) r = p->list()->getEventData(buffer, EVENT_TEXT, eventNumber, a, b, value);
        }
        // Ends the text at the last byte whatever the list wrote, because assignUTF8 gets no
        // length here.
        buffer[EVENT_TEXT] = 0;
        if (r >= 0) (void)data.assignUTF8(buffer);
    } else {
        // An event number without an address is still sent, but with a cleared id.
        id.clear();
    }
    if (s.client) (void)s.client->sendEVENT(id, data);
    return 0;
}

// Falls back to the unchanged index when there is no parameter object, no list or no translation
// for the group. Only the processor group uses x and y.
uint32_t ScpClientManager::convertToScpAddressIndex(ScpSessionInfo* session, uint32_t index, uint32_t x,
                                                    uint32_t y) {
    if (!session || !session->parameter) return index;
    switch (session->modelGroup) {
    case SCP_GROUP_PROCESSOR: {
        auto* p = dynamic_cast<ScpParameter_Processor*>(session->parameter);
        return p && p->list() ? p->list()->getAddressIndex(index, x, y) : index;
    }
    case SCP_GROUP_WIRELESS: {
        auto* p = dynamic_cast<ScpParameter_Wireless*>(session->parameter);
        return p && p->list() ? p->list()->getAddressIndex(index) : index;
    }
    case SCP_GROUP_AMP: {
        auto* p = dynamic_cast<ScpParameter_Amp*>(session->parameter);
        return p && p->list() ? p->list()->getAddressIndex(index) : index;
    }
    default: return index;
    }
}

int32_t ScpClientManager::checkKeepaliveTimer() {
    int32_t result = 0;
    for (ScpSessionInfo& s : m_sessions)
        if (s.state >= SCP_STATE_ASSOCIATING && s.client) result = s.client->onTimer();
    return result;
}

int32_t ScpClientManager::checkSyncSequenceDone() {
    for (ScpSessionInfo& s : m_sessions) {
        if (!s.socket || !s.client) continue;
        if (s.state == SCP_STATE_NEGOTIATING && s.socket->isConnected() && s.client->isNegotiated())
            s.state = SCP_STATE_ASSOCIATING;
        // Not an else branch: a session that has just moved to ASSOCIATING can become ASSOCIATED
        // in the same pass. The step to RUNNING is not made here.
        if (s.state == SCP_STATE_ASSOCIATING && s.client->isAssociated())
            s.state = SCP_STATE_ASSOCIATED;
    }
    return 0;
}

int32_t ScpClientManager::execSessionRunEvent() {
    for (ScpSessionInfo& s : m_sessions) {
        // The exchange takes all pending wakeups at once, so several of them lead to one callback,
        // and one arriving during the callback is kept for the next pass. The count is taken even
        // when there is no socket.
        if (s.wakeupCount.exchange(0) == 0 || !s.socket) continue;
        if (s.socket->runCallback(*this) < 0) K_LOG("SCP Client Task - Event Error : SCP_FLGPTN_RUN\n");
    }
    return 0;
}

int32_t ScpClientManager::checkMeterRequestStart(uint32_t elapsedMs) {
    uint8_t count = 0;
    for (ScpSessionInfo& s : m_sessions) {
        if (s.state != SCP_STATE_KNOWN && s.state < SCP_STATE_CONNECTING) continue;
        const uint32_t countdown = s.meterCountdown;
        // Counts down without going below zero: 500 left and 200 elapsed gives 300, while 100 left
        // and 200 elapsed gives 0.
        s.meterCountdown = (uint16_t)((countdown > elapsedMs ? countdown : elapsedMs) - elapsedMs);
        if (count < 255) ++count;
        // When the time is up but the meters may not start yet, the countdown stays at 0, so the
        // request is tried again on the next pass.
        if (countdown > elapsedMs || !s.client || !s.meterList || !s.meterList->shouldStartMeter()) continue;
        const uint32_t meters = s.meterList->getAddressNum();
        for (uint32_t a = 0; a < meters; ++a) {
            uint32_t interval = 0;
            // The interval depends on the number of devices. That number is complete only after
            // the loop, so the count from the previous pass is used.
            if (s.meterList->getAdjustUpdateInterval(interval, a, m_lastDeviceCount) == 0)
                (void)s.client->sendMTRSTART(a, interval);
        }
        s.meterCountdown = METER_PERIOD_MS;
    }
    m_lastDeviceCount = count;
    return 0;
}

int32_t ScpClientManager::checkSnapshotChange() {
    for (uint32_t i = 0; i < SESSION_NUM; ++i)
        if (m_sessions[i].state == SCP_STATE_RUNNING) (void)checkSnapshotChanged(i, &m_sessions[i]);
    return 0;
}

int32_t ScpClientManager::checkSnapshotChanged(uint32_t sessionIndex, ScpSessionInfo* session) {
    if (sessionIndex >= SESSION_NUM || !session || !session->paramCacheAccessor) return MGR_E_FAILED;
    SCP::IScpParamCacheAccessor& cache = *session->paramCacheAccessor;
    uint32_t number = 0;
    KVariant name("", 1);
    bool recalled = false;
    uint32_t n = 0;
    SCP::SnapshotReason reason = SCP::SNAPSHOT_REASON_NONE;
    KVariant entryName;
    // Takes all waiting notices. A recall wins over a store and the last recall wins over earlier
    // ones: store 3, recall 5, store 7 ends with number 5.
    while (cache.isSnapshotChanged(n, reason, entryName, true)) {
        if (reason == SCP::SNAPSHOT_REASON_RECALL) {
            recalled = true;
            number = n;
            name = entryName;
        } else if (reason == SCP::SNAPSHOT_REASON_STORE && !recalled) {
            number = n;
            name = entryName;
        }
    }
    (void)requestSnapshotInfo(sessionIndex, number, name);
    // A recall can change values all over the device, so its parameters are read again from the
    // start. The event sets off the first pass of checkAssociateTable.
    if (recalled && session->state == SCP_STATE_RUNNING) {
        (void)entryAssociateTable(sessionIndex, session->modelGroup);
        sendToCurrentThread(EVENT_ASSOCIATE);
    }
    return 0;
}

int32_t ScpClientManager::requestSnapshotInfo(uint32_t sessionIndex, uint32_t number, const KVariant& name) {
    if (sessionIndex >= SESSION_NUM) return MGR_E_FAILED;
    ScpSessionInfo& s = m_sessions[sessionIndex];
    if (!s.client) return 0;
    enum : uint32_t { NAME_CHARS = 32 };
    SCP::ScpString category(NAME_CHARS + 1, "ScpSnapshotName");
    // A name that is not text is left out and the request goes out with the number alone. Longer
    // names are cut to 32 bytes.
    if (isTextVariant(name)) {
        const char* text = name.toString();
        const uint32_t length = (uint32_t)strlen(text);
        (void)category.assignUTF8(text, length < NAME_CHARS ? length : NAME_CHARS);
    }
    return s.client->sendSSINFO_EX(category, number) < 0 ? MGR_E_FAILED : 0;
}

int32_t ScpClientManager::requestSnapshotRecall(SCP::ScpParameter& parameter, uint32_t number) {
    SCP::ScpString list(1, "ScpSnapshotList");
    // Snapshot numbers count from 0, so with 10 snapshots 0 to 9 are accepted.
    if (number >= parameter.getSnapshotNum(list)) return MGR_E_FAILED;
    (void)parameter.recallSnapshot(0, list, number);
    return 0;
}

// ---- associate table ---------------------------------------------------------------

int32_t ScpClientManager::entryAssociateTable(uint32_t sessionIndex, uint32_t group) {
    if (sessionIndex >= SESSION_NUM) return MGR_E_FAILED;
    ScpSessionInfo& s = m_sessions[sessionIndex];
    AssociateEntry& e = m_associate[sessionIndex];
    switch (group) {
    case SCP_GROUP_BEX:
    case SCP_GROUP_BEX64: {
        auto* p = dynamic_cast<ScpParameter_Bex*>(s.parameter);
        if (!p || !p->list()) return 0;
        e.cursor = 0;
        // One class serves both groups, so the group is passed on to get the right command count.
        e.total = p->list()->getAssociateCommandTotalCount(group);
        return 0;
    }
    case SCP_GROUP_PROCESSOR: {
        auto* p = dynamic_cast<ScpParameter_Processor*>(s.parameter);
        if (!p || !p->list()) return 0;
        e.cursor = 0;
        e.total = p->list()->getAssociateCommandTotalCount();
        return 0;
    }
    case SCP_GROUP_AMP: {
        auto* p = dynamic_cast<ScpParameter_Amp*>(s.parameter);
        if (!p || !p->list()) return 0;
        e.cursor = 0;
        e.total = p->list()->getAssociateCommandTotalCount();
        return 0;
    }
    default: return MGR_E_FAILED;
    }
}

int32_t ScpClientManager::removeAssociateTable(uint32_t sessionIndex) {
    if (sessionIndex >= SESSION_NUM) return MGR_E_FAILED;
    m_associate[sessionIndex] = AssociateEntry();
    return 0;
}

// Accepts the same groups as entryAssociateTable. The sequence handed out belongs to the observer,
// so it must not be kept beyond the life of the family.
int32_t ScpClientManager::getAssociateSequence(const SCP::IScpConnectSequence** out, ScpSessionInfo* session) {
    if (!out || !session) return MGR_E_FAILED;
    const uint32_t g = session->modelGroup;
    if (g != SCP_GROUP_BEX && g != SCP_GROUP_BEX64 && g != SCP_GROUP_PROCESSOR && g != SCP_GROUP_AMP)
        return MGR_E_FAILED;
    if (!session->associateSequence) return MGR_E_FAILED;
    *out = session->associateSequence;
    return 0;
}

// Sends at most one command and moves the cursor. The more flag is set to true but never to false
// here, so the caller must preset it. With 3 commands the first two calls set it, and the third
// resets the entry.
int32_t ScpClientManager::requestAssociateParameter(uint32_t sessionIndex, ScpSessionInfo* session, bool& more) {
    if (sessionIndex >= SESSION_NUM || !session) return MGR_E_UNSUPPORTED;
    AssociateEntry& e = m_associate[sessionIndex];
    if (e.cursor >= e.total) return MGR_E_INCOMPLETE;
    if (!session->observer) return MGR_E_INCOMPLETE;
    const SCP::IScpConnectSequence* sequence = nullptr;
    SCP::ScpSequenceItem item;
    if (getAssociateSequence(&sequence, session) != 0 || sequence->getCommand(item, e.cursor) != 0)
        return MGR_E_RANGE;
    int32_t result = 0;
    // Commands of other kinds are stepped over: the cursor moves on but nothing is sent.
    if (item.command == SCP::SCP_SEQ_PARAMETER) {
        const int32_t r = session->client ? session->client->sendGET(item.firstNumber, item.secondNumber,
                                                                     item.thirdNumber)
                                          : MGR_E_FAILED;
        if (r < 0) {
            K_LOG("[W] requestAssociateParameter: [%08X] [%2d] index : [%4d] [%2d][%2d].\n", 0x80000000u,
                  sessionIndex, item.firstNumber, item.secondNumber, item.thirdNumber);
            result = MGR_E_FAILED;
        }
    }
    // The cursor also moves on after a failed GET, so one refused parameter is logged and skipped
    // and cannot block the rest.
    if (e.cursor + 1 < e.total) {
        more = true;
        ++e.cursor;
    } else {
        e = AssociateEntry();
    }
    return result;
}

// Each running session gets one command per pass, so a device with a long list does not hold up
// the others. A single event is enough for the next pass, however many sessions still have work.
int32_t ScpClientManager::checkAssociateTable() {
    bool more = false;
    for (uint32_t i = 0; i < SESSION_NUM; ++i) {
        if (m_sessions[i].state == SCP_STATE_RUNNING) {
            bool m = false;
            (void)requestAssociateParameter(i, &m_sessions[i], m);
            more = more || m;
        } else {
            // A reading broken off by a lost connection is dropped, so the session does not resume
            // in the middle when it runs again.
            m_associate[i] = AssociateEntry();
        }
    }
    if (more) sendToCurrentThread(EVENT_ASSOCIATE);
    return 0;
}

}  // namespace ORVANE
