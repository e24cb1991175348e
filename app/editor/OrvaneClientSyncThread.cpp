/*
 * Runs the editor's end of the link to one console: discovery, connection, handshake,
 * synchronisation of memories and files, meters and the orderly end. Commands come in as user
 * messages, while socket, meter and unit callbacks just set event bits, so the work is done on
 * this thread. "SetInterface" makes the unit that "Connect" needs. The link then goes from
 * CONNECTING through TEMPORARY_SYNC, PREPARING and SYNCHRONIZING to SYNCHRONIZED, pausing for
 * answers from the console or from device control. publish() copies the state for other threads,
 * and disconnected() clears it for the next link.
 */
#include "OrvaneClientSyncThread.h"

#include <arpa/inet.h>
#include <string.h>

#include <chrono>
#include <condition_variable>
#include <memory>
#include <new>

#include "EditorShared_p.h"
#include "OrvaneEditorSetting.h"
#include "comctrl/Core/MmsSynchronizer.h"
#include "KMDP/MeterPacketHeader.h"
#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneCore/OrvaneEventMaker.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSyncRefusal.h"
#include "MMS/IField.h"
#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneUnitIdentity.h"
#include "TMS/ThreadRepository.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "klib/klib_stoppoint.h"
#include "vsock/IPv4Address.h"
#include "vsock/VComSocketAddress.h"

namespace ORVANE {

// serviceTick drops a quiet console by the setting's value, so a default that drifted from this
// limit would change the moment of the drop unnoticed. The build stops instead.
static_assert(OrvaneEditorSetting::kDefaultLinkSilenceLimitMs == OrvaneClientSyncThread::SILENCE_LIMIT_MS,
              "the settings' default is the link's own limit");

namespace {

// Message id of a test body (commands are id 0).
const unsigned int kTestRunId = 0x7E570001u;

// Shared by the waiting caller and the link's thread. The mutex guards done; body needs no lock
// because it is set before the message is sent.
struct TestRun {
    std::function<void()> body;
    std::mutex mutex;
    std::condition_variable cond;
    bool done = false;
};

// Field numbers for the address calls below. Each is passed along with the field's name as text,
// so a number must be changed together with the name beside it.
enum : unsigned int { kStaticSetup = 4, kProperty = 9, kSetup = 3 };

const char kMakerName[] = "Velmor";
const char kService[] = "_kpax-rv";
const char kListenerRole[] = "LISTENER";
// Handed to the meter client for unicast as well as multicast; between the two only the local
// address and the port differ.
const char kMeterGroup[] = "239.192.0.164";
const char kMeterProduct[] = "RV8";

// One synchronised folder. The row index is the directory number used with the unit, and the order
// matters: "LibSync" switches the rows from 2 on, so the scene banks have to stay at 0 and 1.
struct DirectoryInfo {
    const char* port;
    const char* name;
    const char* path;
    const char* extension;
    uint32_t limit;
    uint32_t maxFileSize;
};
// The scene banks hold 101 files: one more than the list shows.
const DirectoryInfo kDirectories[OrvaneClientSyncThread::DIRECTORY_NUM] = {
    {"S_A", "SceneA", "SceneList/BankA", "rv8s", 101, kSceneFileMaxSize},
    {"S_B", "SceneB", "SceneList/BankB", "rv8s", 101, kSceneFileMaxSize},
    {"L_A", "LibraryA", "Library/BankA", "rv8p", 1000, kLibraryFileMaxSize},
    {"L_B", "LibraryB", "Library/BankB", "rv8p", 1000, kLibraryFileMaxSize},
    {"L_D", "LibraryDante", "Library/Dante", "rv8p", 20, kLibraryFileMaxSize},
};

// A field without a configuration row counts as MMS_SYNC_NONE, so the loops over FIELD_NUM pass
// over it without a check of their own.
unsigned int syncKind(unsigned int field) {
    const MMSConfig* row = getMMSConfig(field);
    return row != nullptr ? row->syncKind : MMS_SYNC_NONE;
}

// Turns a value of another type, or a text that is null, into an empty string, so that callers can
// compare message items without looking at their type first.
std::string textOf(const KVariant& value) {
    const char* text = value.getType() == 2 ? value.toString() : nullptr;
    return text != nullptr ? text : "";
}

// A record as the refusal carries it: its change bits, then the scenes,
// names and levels changed, then the scenes' numbers.
std::string recordText(const SyncRecordView& record) {
    // Change bits 5, counts 2, 0 and 1 and the scene numbers "12 14" give "5 2 0 1 12 14". Without
    // scene numbers the text ends after the last count.
    std::string text = std::to_string(record.changes);
    for (unsigned int count : record.counts) text += " " + std::to_string(count);
    if (!record.sceneNumbers.empty()) text += " " + record.sceneNumbers;
    return text;
}

// The constructor and registDirectories both build their paths on this root, so the accessors and
// the unit look at the same folders.
std::string dataFolder() {
    return OrvaneProductInfo::getInstance()->dataPath(DATA_DIR_ROOT, false);
}

}  // namespace

// Prepares what outlives a single link: folder accessors, published values, discovery listener and
// address watcher. No unit is made here; that is left to startClient, so "Connect" is refused
// until an interface has been set.
OrvaneClientSyncThread::OrvaneClientSyncThread()
    : AbstractThread(5),
      m_ProductState(0),
      m_RunMode(0),
      m_MMSState(0),
      m_pUnit(nullptr),
      m_pDirSyncObjects(nullptr),
      m_SyncDirection(0),
      m_LinkState(EDITORSTAT_NONE),
      m_OverwriteConfirmed(false),
      m_PrepareRequested(false),
      m_DisconnectWanted(false),
      m_DisconnectWantedSince(0),
      m_Undelivered(false),
      m_InitialAnnounced(false),
      m_SyncCompleted(false),
      m_pIPAddressWatcher(nullptr),
      m_MeterClientOn(false),
      m_UnicastMeter(false),
      m_ListenerStarted(false),
      m_PublishedState(0),
      m_PublishedDirection(0),
      m_PublishedUnit(false),
      m_PublishedComplete(false),
      m_ConsolePort(CONSOLE_PORT) {
    // A failed allocation is tolerated: registDirectories then registers nothing and reports
    // success, so startClient can still bring up a unit.
    m_pDirSyncObjects = new (std::nothrow) DirSyncObject[DIRECTORY_NUM];
    if (m_pDirSyncObjects == nullptr) {
        K_LOG("[E] OrvaneClientSyncThread::OrvaneClientSyncThread() - cannot create m_pDirSyncObjects!\n");
    } else {
        const std::string data = dataFolder();
        bool failed = false;
        // Directory 0 gets the data folder followed by "/SceneList/BankA", directory 1 the one
        // ending in "/SceneList/BankB", and so on. One failure does not keep the others from being
        // set up.
        for (unsigned int d = 0; d < DIRECTORY_NUM; ++d) {
            const std::string path = data + "/" + kDirectories[d].path;
            if (KLIB_FAILED(m_pDirSyncObjects[d].accessor.initialize(1, path.c_str(), 256, '/'))) failed = true;
        }
        if (failed) K_LOG("[E] OrvaneClientSyncThread::OrvaneClientSyncThread() - cannot initialize m_pDirSyncObjects!\n");
    }
    m_InterfaceName = OrvaneProductInfo::getInstance()->etherPort(ETHER_PORT_CONSOLE);
    // Lets interfaceName() answer with the configured port before the thread has handled its first
    // message.
    publish();
    const std::string product = OrvaneProductInfo::getInstance()->productName();
    (void)OrvaneKSDPListener::getInstance().initialize(kMakerName, product.c_str(), this);
    // One watcher for the process, made at the first construction. Its running time follows the
    // thread: onInitialize starts it and onFinalize stops it.
    static OSSUPPORT::IPAddressWatcher watcher;
    m_pIPAddressWatcher = &watcher;
    (void)m_pIPAddressWatcher->setObserver(this);
}

OrvaneClientSyncThread::~OrvaneClientSyncThread() {
    (void)release();
    // A thread that never ran its finalisation still holds its unit.
    if (m_pUnit != nullptr) (void)stopClient(false);
    // Needed besides stopClient, which returns at once without a unit and reaches the meter client
    // only by way of disconnected().
    stopMeterClient();
    (void)OrvaneKSDPListener::getInstance().finalize();
    // Last, because the unit was given pointers to the accessors and strategies in this array and
    // must be gone before them.
    delete[] m_pDirSyncObjects;
}

// ------------------------------------------------------------ other threads

kerr_t OrvaneClientSyncThread::requestConnect(const char* targetIp, const char* direction, const char* password) {
    // Only builds the message; the link itself is made on the link's thread by connect(), so the
    // result here says nothing about whether the console was reached.
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "Connect");
    // A null argument leaves its item out. Without a target connect() refuses, and a direction
    // other than "ClientToServer" is taken as console to editor.
    if (targetIp != nullptr) (void)m.addData("TargetIP", targetIp);
    if (direction != nullptr) (void)m.addData("Direction", direction);
    if (password != nullptr) (void)m.addData("Password", password);
    return sendMessageWithWaiting(m);
}

// The link may outlast this call: once synchronised it stays until the last edits are confirmed
// and marked, or until DELIVERY_WAIT_MS is over.
kerr_t OrvaneClientSyncThread::requestDisconnect() {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "Disconnect");
    return sendMessageWithWaiting(m);
}

// Null is sent as an empty name. That still works on a machine with a single interface, because
// startClient takes that one whatever name was asked for.
kerr_t OrvaneClientSyncThread::requestSetInterface(const char* interfaceName) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "SetInterface");
    (void)m.addData("Interface", interfaceName != nullptr ? interfaceName : "");
    return sendMessageWithWaiting(m);
}

// Runs body on the link's thread and waits up to 20 seconds for it. False means that it could not
// be sent or was not finished in time; in the second case it may still run later, so it must not
// refer to locals of the caller that could be gone by then.
bool OrvaneClientSyncThread::test_RunInThread(const std::function<void()>& body) {
    // Shared, so that a body finishing after the caller gave up finds it.
    auto* run = new std::shared_ptr<TestRun>(std::make_shared<TestRun>());
    // The caller's own share of the run. The one on the heap travels as the raw bytes of its
    // address and is deleted by onReceiveMessage once it has been copied there.
    std::shared_ptr<TestRun> state = *run;
    state->body = body;
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, kTestRunId);
    (void)m.addData("Run", (const unsigned char*)&run, sizeof run);
    // Ownership of the heap share passes with a message that was taken. One that was refused
    // reaches nobody, so it is deleted here.
    if (KLIB_FAILED(sendMessageWithWaiting(m))) {
        delete run;
        return false;
    }
    std::unique_lock<std::mutex> lock(state->mutex);
    // Testing done covers a body that finished before the wait began, whose notification nobody
    // heard, as well as spurious wake-ups.
    return state->cond.wait_for(lock, std::chrono::seconds(20), [&] { return state->done; });
}

// Hands out a copy of the published name under its lock. m_InterfaceName itself is changed by the
// link's thread without one and must not be read from outside.
std::string OrvaneClientSyncThread::interfaceName() const {
    std::lock_guard<std::mutex> lock(m_NameMutex);
    return m_PublishedInterface;
}

// Lists the addresses of the consoles heard under kService. Records without an address are left
// out, and a failed query looks the same as no console found.
std::vector<std::string> OrvaneClientSyncThread::discoveredConsoles() {
    std::vector<OrvaneKSDPListener::ServiceRecord> records;
    std::vector<std::string> out;
    if (KLIB_FAILED(OrvaneKSDPListener::getInstance().getServices(records, kService))) return out;
    for (const auto& r : records)
        if (!r.address.empty()) out.push_back(r.address);
    return out;
}

// Copies the link thread's own fields to where other threads may read them. It has to be called
// after a change to the state, direction, unit, interface or completion flags, or readers go on
// seeing the old values. The values are stored one by one, so a reader taking several may catch
// them between two states.
void OrvaneClientSyncThread::publish() {
    m_PublishedState.store(m_LinkState, std::memory_order_release);
    m_PublishedDirection.store(m_SyncDirection, std::memory_order_release);
    m_PublishedUnit.store(m_pUnit != nullptr, std::memory_order_release);
    // Complete once device control has taken the completion in: a store
    // made as the link shows complete is never refused for memories still
    // kept aside, nor made on banks not yet read again.
    const bool complete = m_SyncCompleted && m_CompletionTaken;
    m_PublishedComplete.store(complete, std::memory_order_release);
    // From "Connect" until both sides agree, scenes and libraries wait.
    setLinkSyncPending(m_LinkState != EDITORSTAT_NONE && !complete);
    std::lock_guard<std::mutex> lock(m_NameMutex);
    m_PublishedInterface = m_InterfaceName;
}

// ------------------------------------------------------------ thread hooks

kerr_t OrvaneClientSyncThread::onInitialize(const TMS::MessageDataMap& arguments) {
    (void)m_FacadeCollection.initialize(getName(), &getLogger());
    // From now on a change of address arrives as a "ChangeIPAddress" message.
    if (m_pIPAddressWatcher != nullptr) (void)m_pIPAddressWatcher->start();
    return AbstractThread::onInitialize(arguments);
}

// The watcher is stopped before the unit, so that no further address change is reported while the
// client is taken down. The facades are given back last because the unit holds them until it is
// deleted in stopClient.
kerr_t OrvaneClientSyncThread::onFinalize() {
    const kerr_t r = AbstractThread::onFinalize();
    if (m_pIPAddressWatcher != nullptr) (void)m_pIPAddressWatcher->stop();
    (void)stopClient(false);
    stopMeterClient();
    (void)m_FacadeCollection.releaseFacade();
    return r;
}

kerr_t OrvaneClientSyncThread::onChangeSystemInfo() {
    const kerr_t r = AbstractThread::onChangeSystemInfo();
    KVariant value;
    // The change mark alone is not enough: a state equal to the one already handled is passed
    // over, so the facades are not built or given back twice.
    if (isSysParamChanged("MMSState", 0, true) && getSysParam(value, "MMSState", 0) == 0 &&
        value.toUInt32() != m_MMSState) {
        // Stored before the handler runs, because startClient, called from there when the store
        // goes away, reads m_MMSState to decide whether the new unit gets facades.
        m_MMSState = value.toUInt32();
        (void)onChangeMMSStatus(m_MMSState);
    }
    // Both marks are asked before the test: inside the condition a changed ProductState would
    // leave RunMode unasked.
    const bool product = isSysParamChanged("ProductState", 0, true);
    const bool mode = isSysParamChanged("RunMode", 0, true);
    if (product || mode) {
        KVariant p, m;
        // A parameter that cannot be read counts as 0.
        const unsigned int ps = getSysParam(p, "ProductState", 0) == 0 ? p.toUInt32() : 0;
        const unsigned int rm = getSysParam(m, "RunMode", 0) == 0 ? m.toUInt32() : 0;
        if (ps != m_ProductState || rm != m_RunMode) {
            // Both members are set first, as onChangeRunMode judges by the members and not by its
            // argument.
            m_ProductState = ps;
            m_RunMode = rm;
            (void)onChangeRunMode(rm);
        }
    }
    return r;
}

kerr_t OrvaneClientSyncThread::onChangeRunMode(unsigned int) {
    // Another run mode (diagnosis, update) takes the network from the link.
    if (m_ProductState == 1 && m_RunMode != 0) return stopClient(false);
    // A return to run mode 0 makes no new unit. One comes with the next "SetInterface", or when an
    // address is added to the interface in use.
    return 0;
}

kerr_t OrvaneClientSyncThread::onChangeMMSStatus(unsigned int state) {
    // The store is ready. The facades are built before a unit that already exists registers them:
    // startClient may have run earlier and left them out.
    if (state == 1) {
        const kerr_t r = m_FacadeCollection.buildFacade(true, 1, linkSubscriberId(0, getTaskId()), true);
        if (m_pUnit != nullptr) (void)registMms();
        (void)m_SelectedChAddress.setAddress(&m_FieldCollection, kConsoleSetupField, "ConsoleSetup", "Common/SelectedCH");
        (void)m_SyncSelectedChAddress.setAddress(&m_FieldCollection, kStaticSetup, "StaticSetup",
                                                 "Editor/Synchronize/SyncSelectedCH/EditorToConsole");
        (void)m_UnicastMeterAddress.setAddress(&m_FieldCollection, kStaticSetup, "StaticSetup",
                                               "Editor/LevelMeter/Unicast/On");
        return r;
    }
    if (state == 2) {
        // Once cleared, the addresses read as switches that are off, and onParameterChanged skips
        // the selected channel.
        m_SelectedChAddress.clear();
        m_SyncSelectedChAddress.clear();
        m_UnicastMeterAddress.clear();
        // The unit must not keep facades that are given back. A link that
        // is up holds them in its synchronisers: it ends with a new unit
        // (without facades until the store is ready again).
        if (m_pUnit != nullptr && m_LinkState != EDITORSTAT_NONE) {
            // A copy, because startClient clears m_InterfaceName before it compares names; a
            // pointer into that member would then point at an emptied string.
            const std::string iface = m_InterfaceName;
            (void)stopClient(false);
            (void)startClient(iface.c_str());
        } else if (m_pUnit != nullptr) {
            // Without a link the unit can stay: null facades are registered over the old ones.
            // When the store returns, state 1 registers the new ones.
            for (unsigned int i = 0; i < FIELD_NUM; ++i)
                (void)m_pUnit->registMms(i, m_FacadeCollection.getFacadeName(i), nullptr, nullptr, 0, WRITER_ID);
        }
        // Comes after both branches, when no unit holds these facades any longer.
        return m_FacadeCollection.releaseFacade();
    }
    return 0;
}

kerr_t OrvaneClientSyncThread::onTimer(unsigned int timerId, unsigned int count) {
    if (timerId == TIMER_SERVICE) return serviceTick();
    if (timerId == TIMER_METER) return meterTick();
    return AbstractThread::onTimer(timerId, count);
}

// The base class sees the bit first. Several wake-ups may have led to one event, so each branch
// looks at what there is to do and does not count events.
kerr_t OrvaneClientSyncThread::onReceiveEvent(unsigned int bit) {
    const kerr_t r = AbstractThread::onReceiveEvent(bit);
    switch (bit) {
    case EVENT_MMS_PARAM_CHANGED: onParameterChanged(); break;
    case EVENT_SOCKET:
        // wakeup() only sets this bit; the unit's pending work is done here on the link's thread.
        // An event that arrives after the unit was deleted is dropped.
        if (m_pUnit != nullptr) (void)m_pUnit->runCallback();
        break;
    case EVENT_METER: receiveMeters(); break;
    case EVENT_UNIT_STATE: (void)runSyncOperation(); break;
    default: break;
    }
    return r;
}

// A copy under the lock, since the link's thread may be adding a command at the same moment.
std::vector<std::string> OrvaneClientSyncThread::receivedCommands() const {
    std::lock_guard<std::mutex> lock(m_CommandsMutex);
    return m_Commands;
}

kerr_t OrvaneClientSyncThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    // Tests are told apart by the message id and are handled before the run mode is looked at, so
    // a body runs in other run modes too.
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == kTestRunId) {
        const KVariant& item = message.data("Run");
        std::shared_ptr<TestRun>* run = nullptr;
        const unsigned char* bytes = item.toBinary();
        if (bytes == nullptr) return kFail;
        // The item holds the pointer's bytes, not the object. They are copied out because a byte
        // buffer need not be aligned for a pointer.
        memcpy(&run, bytes, sizeof run);
        std::shared_ptr<TestRun> state = *run;
        // The carrier goes before the body runs; state keeps the run itself alive even if the
        // caller has given up waiting.
        delete run;
        if (state->body) state->body();
        // Locked only after the body has finished. Holding the mutex during the body would keep
        // the caller from leaving its timed wait.
        std::lock_guard<std::mutex> lock(state->mutex);
        state->done = true;
        state->cond.notify_all();
        return 0;
    }
    if (message.messageType() != TMS::MSG_TYPE_USER || message.messageId() != 0)
        return AbstractThread::onReceiveMessage(message);
    // In another run mode a command is dropped and still answered with 0, so the sender does not
    // learn that nothing was done.
    if (m_RunMode != 0) return 0;
    const char* name = message.data("CommandName").toString();
    const std::string command = name != nullptr ? name : "";
    {
        std::lock_guard<std::mutex> lock(m_CommandsMutex);
        // Only the first kMaxRecordedCommands are remembered; later ones are carried out just the
        // same.
        if (m_Commands.size() < kMaxRecordedCommands) m_Commands.push_back(command);
    }
    // Stopping comes first, since startClient makes a new unit without deleting an old one. A
    // running link ends with this, even if the same interface is named again.
    if (command == "SetInterface") {
        const std::string iface = textOf(message.data("Interface"));
        (void)stopClient(false);
        (void)startClient(iface.c_str());
    } else if (command == "Connect") {
        // A new link reads and sends the memories only once those of the
        // last one are back.
        if (MMS::WriteHold::engaged()) {
            outputLog("[i] OrvaneClientSyncThread - \"Connect\" waits for the memories being put back\n");
            if (!MMS::WriteHold::waitReleased(MMS::WriteHold::kMaxWaitMs))
                outputLog("[E] OrvaneClientSyncThread - the memories were not back within %u ms\n",
                          MMS::WriteHold::kMaxWaitMs);
        }
        const KVariant& dir = message.data("Direction");
        // Anything but the exact text "ClientToServer", a missing item included, means that the
        // console's memories overwrite the editor's.
        const ComControl::SyncDirection direction =
            textOf(dir) == "ClientToServer" ? ComControl::SYNC_CLIENT_TO_SERVER : ComControl::SYNC_SERVER_TO_CLIENT;
        const KVariant& ip = message.data("TargetIP");
        const char* target = ip.getType() == 2 ? ip.toString() : nullptr;
        // A "Connect" that starts nothing leaves the password of the link
        // that is already up (or the none of no link) alone.
        if (KLIB_SUCCEEDED(connect(target, direction))) {
            m_LinkPassword = message.data("Password");
            // Spares this link the question about newer edits in handshake(). disconnected() takes
            // the consent back, so the next link is asked again.
            m_OverwriteConfirmed = textOf(message.data("Overwrite")) == "Yes";
        }
    } else if (command == "Disconnect") {
        (void)disconnectWhenDelivered();
    } else if (command == "Re:PrepareToSync") {
        // The number sent with "PrepareToSync" comes back with the answer. A good answer counts
        // only while the connection stands and the state is still TEMPORARY_SYNC, and it moves the
        // link on to PREPARING.
        const unsigned int link = message.data("Link").toUInt32();
        if (link != m_LinkNumber) {
            // A link that ended before device control took up its request:
            // the link up now waits for the answer to its own.
            outputLog("[i] OrvaneClientSyncThread - the answer for link %u, which has ended, is let go\n", link);
        } else if (m_pUnit != nullptr && m_pUnit->isConnected() && m_LinkState == EDITORSTAT_TEMPORARY_SYNC) {
            // Memories that could not be kept aside are not synchronised into.
            if (KLIB_FAILED((kerr_t)message.data("Result").toUInt32())) {
                outputLog("[E] OrvaneClientSyncThread - the memories could not be prepared; the link is dropped\n");
                (void)disconnect();
            } else {
                (void)changeConnectStatus(EDITORSTAT_PREPARING);
            }
        }
    } else if (command == "Re:Synchronize") {
        // Only this link's: an earlier one's completion announces nothing.
        if (message.data("Link").toUInt32() == m_LinkNumber && m_SyncCompleted && !m_CompletionTaken)
            announceCompletion();
    } else if (command == "Re:MarkEdits") {
        const unsigned int ask = message.data("Ask").toUInt32();
        // Takes answers newer than the last one and no newer than what was asked. With 3 answered
        // and 5 asked, 4 and 5 are accepted, while 3 and 6 are ignored.
        if (message.data("Link").toUInt32() == m_LinkNumber && ask > m_MarkAnswered && ask <= m_MarkAsked) {
            m_MarkAnswered = ask;
            m_Mark = message.data("Mark").toUInt32();
            // A handshake held back by editsTakenIn() goes on at once instead of at the next
            // service tick.
            if (m_LinkState == EDITORSTAT_TEMPORARY_SYNC && m_RecordAsk != 0 && ask >= m_RecordAsk) (void)handshake();
        }
    } else if (command == "ChangeIPAddress") {
        const std::string iface = textOf(message.data("Interface"));
        const std::string action = textOf(message.data("Action"));
        // Changes on other interfaces leave the link alone. An added address needs a new unit,
        // since the old one was initialised with the local address of that time. iface is a copy,
        // so it outlives the clearing of m_InterfaceName in startClient.
        if (iface == m_InterfaceName && m_ProductState == 1) {
            if (action == "Delete") {
                (void)stopClient(false);
            } else if (action == "Add") {
                (void)stopClient(false);
                (void)startClient(iface.c_str());
            }
        }
    } else {
        handleLinkCommand(command, message);
    }
    return 0;
}

// "LibSync", "Scene", "Transport" and "PlayList": events to the console.
void OrvaneClientSyncThread::handleLinkCommand(const std::string& command, const TMS::AbstractMessage& message) {
    // Nothing is kept for later: without a unit the command is lost.
    if (m_pUnit == nullptr) return;
    auto item = [&](const char* key) { return textOf(message.data(key)); };
    std::string name, fields;
    // Starts as a failure, so an operation that none of the branches knows sends no event.
    kerr_t r = kFail;
    if (command == "LibSync") {
        const bool on = item("Switch") == "On";
        // From 2 on, so only the three library folders are switched; the scene banks 0 and 1 keep
        // synchronising. Files switched on again go in the direction the link was made with.
        for (unsigned int d = 2; d < DIRECTORY_NUM; ++d) {
            if (on)
                (void)m_pUnit->startVDirSync(d, m_SyncDirection);
            else
                (void)m_pUnit->stopVDirSync(d);
        }
        return;
    }
    if (command == "Scene") {
        // A recall is passed on at its "Start" alone; with another status r stays a failure and
        // nothing is sent.
        const std::string operation = item("Operation");
        if (operation == "Recall" && item("Status") == "Start")
            r = OrvaneEventMaker::recallSceneEvent(name, fields, item("NumberString"));
        else if (operation == "UpdateSelect")
            r = OrvaneEventMaker::updateSelectedScene(name, fields);
    } else if (command == "Transport") {
        r = OrvaneEventMaker::transportEvent(name, fields, item("Operation"), item("FileName"), item("NumberString"));
    } else if (command == "PlayList") {
        const std::string operation = item("Operation");
        if (operation == "Sort")
            r = OrvaneEventMaker::playListSortEvent(name, fields, item("ModeName"), item("Direction"));
        else if (operation == "Mark")
            r = OrvaneEventMaker::playListMarkEvent(name, fields, item("Kind"), item("FileName"),
                                                    item("NumberString"));
        else if (operation == "ChangeDirectory")
            r = OrvaneEventMaker::playListChangeDirectoryEvent(name, fields, item("DirName"), item("NumberString"));
    } else {
        return;  // sent to every thread, or not ours
    }
    if (KLIB_SUCCEEDED(r)) (void)sendLinkEvent(name, fields);
}

// ------------------------------------------------------------ interface

kerr_t OrvaneClientSyncThread::startClient(const char* interfaceName) {
    // The caller must have stopped the old client, because m_pUnit is overwritten below.
    if (interfaceName == nullptr) return kFail;
    std::vector<OSSUPPORT::NetworkInterface> interfaces;
    (void)OSSUPPORT::GetNetworkInterfaces(interfaces);
    // A single interface is taken whatever name was asked for; otherwise the name has to match.
    // With just "eth0" present, a request for "wlan0" gives "eth0"; with "eth0" and "eth1" it
    // leaves the name empty and the start fails.
    m_InterfaceName.clear();
    if (interfaces.size() == 1) m_InterfaceName = interfaces[0].name;
    for (const auto& i : interfaces)
        if (i.name == interfaceName) m_InterfaceName = i.name;
    // Published before the test, so an interface that was not found shows as an empty name instead
    // of the former one.
    publish();
    if (m_InterfaceName.empty()) return kFail;

    uint8_t mac[6] = {};
    (void)OSSUPPORT::GetMacAddress(m_InterfaceName.c_str(), mac, sizeof mac);
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    (void)OSSUPPORT::GetIPSettings(m_InterfaceName.c_str(), dhcp, address, mask, gateway, false);
    const std::string addressText = address.get();
    const std::string maskText = mask.get();

    m_pUnit = new (std::nothrow) ComControl::ServerUnit();
    if (m_pUnit == nullptr) {
        outputLog("[E] OrvaneClientSyncThread::startClient - cannot create ServerUnit!\n");
        (void)stopClient(false);
        return kFail;
    }
    publish();
    const VCOM::VComSocketAddress local(4, addressText.c_str());
    // From here each step runs only if those before it succeeded, and one check below ends the
    // client for the first that failed.
    kerr_t r = m_pUnit->initialize(0, 1, FIELD_NUM, 0, DIRECTORY_NUM, local, *this, *this, 0x100000);
    if (KLIB_SUCCEEDED(r)) r = m_pUnit->setEventPortName(0, "EVT");
    if (KLIB_SUCCEEDED(r)) r = m_pUnit->registEventExecutor(0, "Event", this, WRITER_ID);
    // Every field must have a configuration row, as its short name becomes the port name; a
    // missing row fails the whole start.
    for (unsigned int i = 0; i < FIELD_NUM && KLIB_SUCCEEDED(r); ++i) {
        const MMSConfig* row = getMMSConfig(i);
        r = row != nullptr ? m_pUnit->setMmsPortName(i, row->shortName) : kFail;
    }
    // Before the store is ready there are no facades to give. The unit starts without them, and
    // onChangeMMSStatus registers them later.
    if (KLIB_SUCCEEDED(r) && m_MMSState == 1) r = registMms();
    if (KLIB_SUCCEEDED(r)) r = registDirectories();
    // Nothing of a console reaches the folders before it has been judged.
    m_pUnit->setFileReception(false);
    if (KLIB_FAILED(r)) {
        outputLog("[E] OrvaneClientSyncThread::startClient - cannot initialize ServerUnit!\n");
        (void)stopClient(false);
        return kFail;
    }

    // The timers come after the unit is set up, since serviceTick drives it from the first tick
    // on.
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_SERVICE, SERVICE_PERIOD_MS, false, *this);
    (void)timers.getTimer(TIMER_SERVICE).start();
    (void)timers.addTimer(TIMER_METER, METER_PERIOD_MS, false, *this);
    (void)timers.getTimer(TIMER_METER).start();

    OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
    MMSFUNC::MMSAddress hostName(&m_FieldCollection, kStaticSetup, "StaticSetup", "Network/DeviceName");
    const std::string host = textOf(hostName.getValue());
    // The listener is shared by the process and may still carry the data of an earlier interface,
    // so addresses and host name are set anew before the service is added and the listener
    // started.
    r = listener.setMACAddress(mac, sizeof mac);
    if (KLIB_SUCCEEDED(r)) r = listener.setIPAddress(addressText.c_str(), maskText.c_str());
    if (KLIB_SUCCEEDED(r)) r = listener.setHostName(host.c_str());
    if (KLIB_SUCCEEDED(r)) r = listener.addService(kService, m_InterfaceName.c_str(), kListenerRole);
    if (KLIB_SUCCEEDED(r)) r = listener.start();
    // Without discovery the unit is given up as well, so a successful start means that both are
    // running.
    if (KLIB_FAILED(r)) {
        outputLog("[E] OrvaneClientSyncThread::startClient - cannot start KSDP listener!\n");
        (void)stopClient(false);
        return kFail;
    }
    m_ListenerStarted = true;
    return 0;
}

// Takes everything down that startClient set up; the argument is not used. kFail just says that
// there was no unit, which the callers before a new start ignore.
kerr_t OrvaneClientSyncThread::stopClient(bool) {
    if (m_pUnit == nullptr) return kFail;
    OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
    (void)listener.stop();
    // Looked up first, because the start may have failed before the service was added.
    if (listener.find(kService, m_InterfaceName.c_str(), kListenerRole) >= 0)
        (void)listener.removeService(kService, m_InterfaceName.c_str(), kListenerRole);
    m_ListenerStarted = false;
    // Stopped while the unit still exists, ahead of the deletion, since both ticks work on it.
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.getTimer(TIMER_METER).stop();
    (void)timers.getTimer(TIMER_SERVICE).stop();
    for (unsigned int d = 0; d < DIRECTORY_NUM; ++d) (void)m_pUnit->stopVDirSync(d);
    (void)m_pUnit->disconnect();
    delete m_pUnit;
    // Cleared before disconnected() may run below. settleDelivery then finds no unit to ask and
    // records the delivery as unknown.
    m_pUnit = nullptr;
    publish();
    // The unit took the link with it: without this the state would stay
    // where it was and every later "Connect" would be refused.
    if (m_LinkState != EDITORSTAT_NONE) disconnected(0);
    return 0;
}

// Gives the unit a facade and its filter for each field that has one. A failure does not stop the
// loop; the last error is returned, so the caller learns of it after the other fields are
// registered.
kerr_t OrvaneClientSyncThread::registMms() {
    if (m_pUnit == nullptr) return kFail;
    kerr_t result = 0;
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        DeviceControl::IFacade* facade = m_FacadeCollection.getFacade(i);
        if (facade == nullptr) continue;
        const kerr_t r = m_pUnit->registMms(i, m_FacadeCollection.getFacadeName(i), facade,
                                            (const uint8_t*)m_FacadeCollection.getCommFilter(i),
                                            m_FacadeCollection.getCommFilterSize(i), WRITER_ID);
        if (KLIB_FAILED(r)) result = r;
    }
    return result;
}

// Ties each folder to a port, a strategy for its file extension and its limits. The port name is
// set first and a failure there skips the registration of that folder only.
kerr_t OrvaneClientSyncThread::registDirectories() {
    if (m_pDirSyncObjects == nullptr) return 0;
    const std::string data = dataFolder();
    kerr_t result = 0;
    for (unsigned int d = 0; d < DIRECTORY_NUM; ++d) {
        const DirectoryInfo& info = kDirectories[d];
        const std::string path = data + "/" + info.path;
        DirSyncObject& object = m_pDirSyncObjects[d];
        (void)object.strategy.set(&object.accessor, info.extension);
        kerr_t r = m_pUnit->setDirectoryPortName(d, info.port);
        // The option is a local, but the strategy it points to lives in m_pDirSyncObjects and
        // outlasts the unit.
        const ComControl::T_DIRECTORY_INITIALIZE_OPTION option{true, &object.strategy, info.maxFileSize};
        if (KLIB_SUCCEEDED(r))
            r = m_pUnit->registDirectory(d, info.name, path.c_str(), info.limit, &object.accessor, WRITER_ID, &option);
        if (KLIB_FAILED(r)) result = r;
    }
    return result;
}

// ------------------------------------------------------------ link

kerr_t OrvaneClientSyncThread::connect(const char* targetIp, ComControl::SyncDirection direction) {
    // One link at a time: an attempt still under way or a link being ended refuses a new one too.
    // Nothing of the running link is changed before this point.
    if (m_pUnit == nullptr || targetIp == nullptr || m_LinkState != EDITORSTAT_NONE) return kFail;
    if (direction != ComControl::SYNC_CLIENT_TO_SERVER && direction != ComControl::SYNC_SERVER_TO_CLIENT) return kFail;
    in_addr raw{};
    // Takes an IPv4 address in dotted form and refuses host names. The parsed bytes are used again
    // below for the meter source.
    if (inet_pton(AF_INET, targetIp, &raw) != 1) {
        outputLog("[E] OrvaneClientSyncThread::connect - cannot connect to %s\n", KLIB::LogText(targetIp).c_str());
        return kFail;
    }
    const VCOM::VComSocketAddress address(4, targetIp);
    if (KLIB_FAILED(m_pUnit->connect(address, m_ConsolePort.load()))) {
        outputLog("[E] OrvaneClientSyncThread::connect - cannot connect to %s\n", KLIB::LogText(targetIp).c_str());
        return kFail;
    }
    // The state of the new link starts here, after the unit has taken the attempt; a refused one
    // leaves the members as they were.
    m_SyncDirection = direction;
    // Sent along with requests to device control and compared with the answers, so that a late
    // answer for an ended link is recognised.
    ++m_LinkNumber;
    m_PrepareRequested = false;
    m_DisconnectWanted = false;
    m_Undelivered = false;
    // Marks asked for the last link are no answer for this one.
    m_MarkAnswered = m_MarkAsked = m_DisconnectAsk = 0;
    // 0 means that this link has not asked yet; editsTakenIn() then sends the first ask.
    m_RecordAsk = 0;
    m_MarkWanted = false;
    // Holds until the link's end is settled, so a link that breaks off early does not pass on the
    // last one's result.
    setLinkDelivery(LINK_DELIVERY_UNKNOWN);
    (void)changeConnectStatus(EDITORSTAT_CONNECTING);
    // The parsed address is in network order, so b[0] is its first part on every machine.
    const uint8_t* b = (const uint8_t*)&raw;
    m_MeterSourceId = KMDP::SendProductId(b[0], b[1], b[2], b[3], 0, 0, 0, 0);
    m_ConsoleAddress = targetIp;
    publish();
    return 0;
}

// Reached by device control's answer, or directly from execute() when device control could not be
// told. m_CompletionTaken has to be set before publish(), which reports the link complete only
// with both flags.
void OrvaneClientSyncThread::announceCompletion() {
    m_CompletionTaken = true;
    publish();
    outputLog("[i] Scenes and Libraries Synchronized\n");
    // Told once the memories are the same on both sides, not while the
    // files travel (the notice would lie over the keys that refuse
    // meanwhile).
    (void)WMSG::requestWarningMessage("WMID_EDITOR_CONNECTED");
}

// Decides between a delayed and an immediate end. When it returns with the link still up,
// serviceTick carries out the wait.
kerr_t OrvaneClientSyncThread::disconnectWhenDelivered() {
    if (m_pUnit == nullptr || m_LinkState == EDITORSTAT_NONE) return 0;
    if (m_LinkState == EDITORSTAT_SYNCHRONIZED && m_SyncCompleted && m_pUnit->isConnected()) {
        // What was edited just before goes out, and the link stays until the
        // console has echoed it and device control has marked it (a while at
        // most): the record then knows that the console holds every edit,
        // however late device control took them in.
        (void)m_pUnit->notifyPrmChanged();
        askEditMark();
        // The ask just sent is the one to wait for: earlier answers may not cover the last edits.
        m_DisconnectAsk = m_MarkAsked;
        // A second "Disconnect" during the wait keeps the first time, so repeating it cannot put
        // off the end.
        if (!m_DisconnectWanted) m_DisconnectWantedSince = get1msCount();
        m_DisconnectWanted = true;
        return 0;
    }
    // Before a completed synchronisation there are no confirmed edits to wait for, so the link
    // ends at once.
    return disconnect();
}

// Asks device control for a mark of the edits it has taken in so far. Asks are numbered from 1 in
// each link, and "Re:MarkEdits" brings the number back, which tells the callers which edits the
// mark covers.
void OrvaneClientSyncThread::askEditMark() {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "MarkEdits");
    (void)m.addData("Link", m_LinkNumber);
    (void)m.addData("Ask", ++m_MarkAsked);
    (void)sendToThread("DeviceControl", m);
    m_MarkWanted = false;
}

// The first call sends the ask and notes its number and time; later calls compare with these. An
// ask without an answer holds the handshake back for DELIVERY_WAIT_MS at most.
bool OrvaneClientSyncThread::editsTakenIn() {
    if (m_RecordAsk == 0) {
        askEditMark();
        m_RecordAsk = m_MarkAsked;
        m_RecordAskedMs = get1msCount();
    }
    return m_MarkAnswered >= m_RecordAsk || TMS::diffTime(get1msCount(), m_RecordAskedMs) >= DELIVERY_WAIT_MS;
}

// To be called right after the unit reported no undelivered changes, for the mark is recorded as
// something the console holds.
void OrvaneClientSyncThread::noteDelivered() {
    // The answer came before this take, which sent every edit made before
    // its ask.
    // Asks count from 1: none answered yet leaves the mark as it was.
    if (m_MarkAnswered != 0) setLinkDeliveredMark(m_Mark);
}

// Records how the link ended for the console's copy of the edits: delivered, undelivered or
// unknown. peerGone says that the unit can no longer be asked. It must run while the state is
// still SYNCHRONIZED, or the answer is unknown.
void OrvaneClientSyncThread::settleDelivery(bool peerGone) {
    // The scene files not got across, known before the end is seen.
    setLinkOwedScenes(m_SyncCompleted ? m_pUnit : nullptr);
    // Before a completed synchronisation a dropped link puts a side's
    // memories back, and what either side took may go with them.
    if (m_pUnit == nullptr || m_LinkState != EDITORSTAT_SYNCHRONIZED || !m_SyncCompleted) {
        setLinkDelivery(LINK_DELIVERY_UNKNOWN);
        return;
    }
    // The last finding of serviceTick or onParameterChanged, used as it is when the peer is gone
    // and replaced by a fresh one otherwise.
    bool undelivered = m_Undelivered;
    if (!peerGone && m_pUnit->isConnected()) {
        // Whatever was edited up to now goes out first.
        (void)m_pUnit->notifyPrmChanged();
        undelivered = m_pUnit->hasUndeliveredChanges();
        // Everything edited up to now reached the console.
        if (!undelivered) noteDelivered();
    } else {
        // Gone before it could say: an edit not yet taken up counts as lost
        // (during the end's own report the unit may still look connected,
        // but what it would send now goes nowhere).
        undelivered = undelivered || hasUnsentEdits();
    }
    setLinkDelivery(undelivered ? LINK_UNDELIVERED : LINK_DELIVERED);
}

// Goes through the fields synchronised both ways, root by root, and stops at the first change
// still marked for the link. Fields that go one way only do not count, nor do those whose roots
// cannot be read.
bool OrvaneClientSyncThread::hasUnsentEdits() {
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        DeviceControl::IFacade* facade = m_FacadeCollection.getFacade(i);
        unsigned int roots = 0;
        if (facade == nullptr || syncKind(i) != MMS_SYNC_BOTH || KLIB_FAILED(facade->getRootNum(&roots))) continue;
        for (unsigned int r = 0; r < roots; ++r) {
            char root[32] = {};
            if (KLIB_FAILED(facade->getRootIdentifier(root, r))) continue;
            unsigned int fast[5] = {}, ch[5] = {}, levels = 0;
            const unsigned int start[5] = {}, startCh[5] = {};
            // Looked at, not taken.
            if (KLIB_SUCCEEDED(facade->getChangedPrmAddrFast(fast, ch, &levels, 5, root, start, startCh, 0, 0)) &&
                levels != 0)
                return true;
        }
    }
    return false;
}

// Empty without a unit.
std::string OrvaneClientSyncThread::consoleAddress() const {
    return m_pUnit != nullptr ? m_pUnit->peerAddress().text() : std::string();
}

kerr_t OrvaneClientSyncThread::disconnect() {
    // Cleared first, so that the service tick does not end the same link again.
    m_DisconnectWanted = false;
    if (m_pUnit == nullptr || m_LinkState == EDITORSTAT_NONE) return 0;
    // Before the state changes, since settleDelivery treats anything but SYNCHRONIZED as unknown.
    settleDelivery(false);
    (void)changeConnectStatus(EDITORSTAT_DISCONNECTING);
    if (m_pUnit->isConnected()) {
        (void)m_pUnit->disconnect();
    } else {
        // A connection still under way is given up with the link.
        (void)m_pUnit->disconnect();
        // An attempt that was not connected is cleaned up here directly, without waiting for the
        // unit to report an end.
        disconnected(0);
    }
    return 0;
}

void OrvaneClientSyncThread::connected(int) {
    // An attempt given up by "Disconnect" that connected after all.
    if (m_LinkState != EDITORSTAT_CONNECTING) {
        // Only the connection is dropped. The link's state was already cleared when the attempt
        // was given up.
        if (m_pUnit != nullptr) (void)m_pUnit->disconnect();
        return;
    }
    (void)m_FacadeCollection.clearAllDirty();
    // A flood of made-up announcements cannot push the console out of the
    // list from now on.
    int32_t family = 0;
    char address[64] = {};
    if (m_pUnit != nullptr && m_pUnit->peerAddress().get(family, address, sizeof address) >= 0 && family == 4)
        (void)OrvaneKSDPListener::getInstance().keepHost(address);
    // A direction of 0 means that no link is wanted any more; the first synchronisation starts
    // just with one set.
    if ((m_SyncDirection == 1 || m_SyncDirection == 2) && m_pUnit != nullptr)
        (void)changeConnectStatus(EDITORSTAT_TEMPORARY_SYNC);
}

// A failed attempt has set state, direction and password like a real link, so it goes through the
// same cleanup.
void OrvaneClientSyncThread::connectFailed(int unitId) {
    outputLog("[i] connectFailed - UnitId = %d\n", unitId);
    disconnected(unitId);
}

// The common end of a link, whether asked for, lost or never made. It can be reached twice for one
// link, from the unit's report and from stopClient or disconnect, and the check of state and
// direction lets the second pass by.
void OrvaneClientSyncThread::disconnected(int unitId) {
    outputLog("[i] disconnected - UnitId = %d\n", unitId);
    // The end of a connection whose link was already ended and reported.
    if (m_pUnit != nullptr) m_pUnit->setFileReception(false);
    if (m_LinkState == EDITORSTAT_NONE && m_SyncDirection == 0) return;
    setLinkFilesApart(0);
    stopMeterClient();
    (void)OrvaneMeterPool::getInstance().clearAllData();
    // Set directly: changeConnectStatus needs a unit, and the unit may be
    // on its way out.
    if (m_LinkState == EDITORSTAT_SYNCHRONIZED) settleDelivery(true);
    // A link ended by disconnect() is in DISCONNECTING here and has settled its delivery already;
    // one lost while SYNCHRONIZED was settled just above.
    if (m_LinkState != EDITORSTAT_NONE) {
        // Memories set aside for this link come back now: the user's edits
        // wait for them from the moment the link is seen to be gone.
        // The end is recorded even when nothing is set aside yet, so that
        // device control clears nothing for this link later.
        if (MMS::WriteHold::engage(m_LinkNumber))
            outputLog("[i] OrvaneClientSyncThread - the link ended unfinished; edits wait for the memories\n");
        (void)setSysParam("EditorState", 0, KVariant((unsigned int)EDITORSTAT_NONE));
        (void)flushSysParam();
        m_LinkState = EDITORSTAT_NONE;
    }
    // Kept, since the member is cleared next and the last step still depends on which way the link
    // went.
    const uint32_t direction = m_SyncDirection;
    m_SyncDirection = 0;
    publish();
    // Ids from 0 to 14 have a slot of their own; -1 or 15, for example, falls back to slot 0 so
    // that nothing outside the range is written.
    const unsigned int slot = unitId >= 0 && unitId < 15 ? (unsigned int)unitId : 0;
    const SyncStatusInfo zero;
    (void)zero.setToMMS(slot, false);
    (void)zero.setToMMS(slot, true);
    // The next link compares its first file status with a cleared one and not with the last of
    // this link.
    m_LastSyncStatus = SyncStatusInfo();
    // judgeConsole compares against this entry. Blanked, it does not carry the last console's
    // password over to the next link.
    MMSFUNC::MMSAddress password(&m_FieldCollection, kProperty, "Property", "UserAccount/Unit/Password");
    KVariant empty;
    (void)empty.setString("", 0);
    (void)password.setValue(empty, 0, 1, 0, 0, 0);
    m_LinkPassword = KVariant();
    m_OverwriteConfirmed = false;
    m_PrepareRequested = false;
    m_InitialAnnounced = false;
    m_SyncCompleted = false;
    m_CompletionTaken = false;
    // Published a second time, because the completion flags fell only after the first.
    publish();
    // Sent only when the console's scenes were coming in, the direction in which this side's lists
    // were being written.
    if (direction == ComControl::SYNC_SERVER_TO_CLIENT) (void)sendCommand("DeviceControl", "Scene", "Operation", "ListCompensation");
    (void)WMSG::requestWarningMessage("WMID_EDITOR_DISCONNECTED");
}

// Only sets the event; runSyncOperation looks at the unit later on the link's thread and not from
// inside the callback.
void OrvaneClientSyncThread::unitStateChanged(int) { (void)sendEvent(EVENT_UNIT_STATE); }

kerr_t OrvaneClientSyncThread::changeConnectStatus(EDITORSTAT state) {
    // A link state needs a unit to work on, since enterState uses it without a check. That is why
    // disconnected() sets EDITORSTAT_NONE by itself.
    if (state > EDITORSTAT_SYNCHRONIZED || m_pUnit == nullptr) return kFail;
    // Entering the same state again does nothing, so its work is not started twice.
    if (state == m_LinkState) return 0;
    (void)setSysParam("EditorState", 0, KVariant((unsigned int)state));
    (void)flushSysParam();
    // Set before enterState, which may go on through runSyncOperation and decides there by this
    // member.
    m_LinkState = state;
    publish();
    return enterState(state);
}

// Does the work that belongs to the start of a state. What follows depends on answers, which come
// in through events, messages and execute().
kerr_t OrvaneClientSyncThread::enterState(EDITORSTAT state) {
    switch (state) {
    case EDITORSTAT_TEMPORARY_SYNC:
        outputLog("[i] Synchronizing Temporarily\n");
        for (unsigned int i = 0; i < FIELD_NUM; ++i)
            if (syncKind(i) == MMS_SYNC_FIRST) (void)m_pUnit->synchronizeMms(i, ComControl::SYNC_SERVER_TO_CLIENT);
        // Nothing may be left to wait for (a field already synchronised).
        return runSyncOperation();
    case EDITORSTAT_PREPARING: {
        outputLog("[i] Preparing to Synchronize Memories\n");
        KLIB::stopPoint("handshake");
        KLIB::holdPoint("register");
        // Tells the console who is calling and in which direction. Its "onSetClientType" leads
        // from PREPARING to SYNCHRONIZING in execute().
        std::string name, fields;
        if (KLIB_SUCCEEDED(OrvaneEventMaker::setClientTypeEvent(name, fields, OrvaneEventMaker::CLIENT_EDITOR,
                                                                (int)m_SyncDirection)))
            (void)sendLinkEvent(name, fields);
        KLIB::stopPoint("state:4");
        return 0;
    }
    case EDITORSTAT_SYNCHRONIZING:
        outputLog("[i] Synchronizing Memories\n");
        // Fields of kind BOTH follow the direction the user chose; the other two kinds have a
        // fixed one. With editor to console chosen, a FROM_CONSOLE field is still read from the
        // console.
        for (unsigned int i = 0; i < FIELD_NUM; ++i) {
            const unsigned int kind = syncKind(i);
            if (kind == MMS_SYNC_BOTH)
                (void)m_pUnit->synchronizeMms(i, m_SyncDirection);
            else if (kind == MMS_SYNC_FROM_CONSOLE)
                (void)m_pUnit->synchronizeMms(i, ComControl::SYNC_SERVER_TO_CLIENT);
            else if (kind == MMS_SYNC_TO_CONSOLE)
                (void)m_pUnit->synchronizeMms(i, ComControl::SYNC_CLIENT_TO_SERVER);
        }
        if (m_SyncDirection == ComControl::SYNC_CLIENT_TO_SERVER)
            (void)sendCommand("DeviceControl", "Scene", "Operation", "ClearGarbageFiles");
        // The fields are now under way; finishMMSSync checks them each time the unit reports a new
        // state.
        return 0;
    case EDITORSTAT_SYNCHRONIZED:
        outputLog("[i] Synchronized\n");
        outputLog("[i] Started to Synchronize Scenes and Libraries\n");
        // Files start only now, after the memories are in step, and in the same direction as
        // these.
        for (unsigned int d = 0; d < DIRECTORY_NUM; ++d) (void)m_pUnit->startVDirSync(d, m_SyncDirection);
        // The files to go are counted from now, not from the next tick.
        (void)refreshFileSyncStatus();
        startMeterClient();
        return 0;
    default: return 0;
    }
}

// Looks again at what the present state is waiting for. It may be called at any time: as long as
// the condition is not met, the steps return without changing the state.
kerr_t OrvaneClientSyncThread::runSyncOperation() {
    if (m_pUnit == nullptr) return 0;
    switch (m_LinkState) {
    case EDITORSTAT_SYNCHRONIZED:
        announceInitialPass();
        return refreshFileSyncStatus();
    case EDITORSTAT_SYNCHRONIZING: return finishMMSSync();
    case EDITORSTAT_TEMPORARY_SYNC: return handshake();
    default: return 0;
    }
}

// With first set, the fields needed for the handshake are checked; otherwise the three kinds
// synchronised afterwards, without those first ones. If no field is of the kind asked for, the
// answer is true.
bool OrvaneClientSyncThread::isMMSSynchronized(bool first) {
    if (m_pUnit == nullptr) return false;
    for (unsigned int i = 0; i < FIELD_NUM; ++i) {
        const unsigned int kind = syncKind(i);
        const bool counted = first ? kind == MMS_SYNC_FIRST
                                   : (kind == MMS_SYNC_BOTH || kind == MMS_SYNC_FROM_CONSOLE ||
                                      kind == MMS_SYNC_TO_CONSOLE);
        if (!counted) continue;
        uint32_t status = 0;
        // A status that cannot be read counts as not yet synchronised, so the link waits and does
        // not go on with half a field set.
        if (KLIB_FAILED(m_pUnit->mmsSyncStatus(i, &status)) || status != ComControl::MMS_SYNC_ASSOCIATED)
            return false;
    }
    return true;
}

// Judges the console by what the first pass has brought into the "Property" field, so it is to be
// called only after isMMSSynchronized(true). It changes nothing itself; handshake() acts on the
// verdict.
OrvaneClientSyncThread::HandshakeVerdict OrvaneClientSyncThread::judgeConsole(const KVariant& linkPassword) {
    MMSFUNC::FieldCollectionForKR fields;
    MMS::IField* property = fields.field(kProperty);
    const std::string namePath = property ? unitIdentityPath(*property, "Property", "ProductName") : "";
    const std::string versionPath = property ? unitIdentityPath(*property, "Property", "ProtocolVersion") : "";
    MMSFUNC::MMSAddress productName(&fields, kProperty, "Property", namePath.c_str());
    MMSFUNC::MMSAddress version(&fields, kProperty, "Property", versionPath.c_str());
    MMSFUNC::MMSAddress clientType(&fields, kProperty, "Property", "Status/CommSession/ClientType");
    MMSFUNC::MMSAddress password(&fields, kProperty, "Property", "UserAccount/Unit/Password");
    const std::string name = textOf(productName.getValue());
    const std::string protocol = textOf(version.getValue());
    KVariant consolePassword = password.getValue();
    // A value that is not a text is made an empty one, so that the comparison below is between
    // texts.
    if (consolePassword.getType() != 2) (void)consolePassword.setString("", 0);

    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    // The models must be the same: an RV8 editor turns down an RV8S and the other way round. A
    // protocol other than "1.0" turns down either.
    bool productOk = (type == PRODUCT_RV8S && name == "RV8S") || (type == PRODUCT_RV8 && name == "RV8");
    if (protocol != "1.0") productOk = false;

    bool otherEditor = false;
    // Level 1 is walked below, so the address must have at least two levels. Both ends of the
    // channel range are included, and the search stops at the first "Editor".
    if (clientType.isResolved() && clientType.levelNum() >= 2) {
        const unsigned int last = clientType.getChMax(1);
        for (unsigned int i = clientType.getChMin(1); i <= last && !otherEditor; ++i) {
            MMSFUNC::MMSAddress entry(clientType);
            if (KLIB_FAILED(entry.setCh(1, i))) continue;
            otherEditor = textOf(entry.getValue()) == "Editor";
        }
    }
    // The stored forms are compared; neither is ever written to a log.
    const bool passwordOk = linkPassword.isValid() && linkPassword == consolePassword;
    // The order decides what the user is told. Another editor comes first; a console of the wrong
    // model is named as such only if the password was right, otherwise the wrong password is
    // reported.
    if (otherEditor) return HANDSHAKE_OTHER_EDITOR;
    if (!productOk) return passwordOk ? HANDSHAKE_REFUSED : HANDSHAKE_WRONG_PASSWORD;
    return passwordOk ? HANDSHAKE_ACCEPTED : HANDSHAKE_WRONG_PASSWORD;
}

// Turns the verdict on both records into the reason sent to the GUI; null lets the link go on. If
// the side to be overwritten holds newer edits it is named: "NewerOnConsole" on the way to the
// console, "NewerOnPC" on the way here.
const char* OrvaneClientSyncThread::newerEditsRefusal(const SyncRecordView& pc, const SyncRecordView& console,
                                                     uint32_t direction) {
    const bool toConsole = direction == ComControl::SYNC_CLIENT_TO_SERVER;
    switch (judgeSyncDirection(pc, console, toConsole)) {
    case SYNC_OVERWRITES_NEWER: return toConsole ? "NewerOnConsole" : "NewerOnPC";
    case SYNC_BOTH_NEWER: return "NewerOnBoth";
    case SYNC_HISTORY_UNKNOWN: return "SyncedElsewhere";
    default: return nullptr;
    }
}

kerr_t OrvaneClientSyncThread::handshake() {
    // Every state change of the unit runs this again while the answer is
    // awaited: one request per link, or device control would set the
    // memories aside and clear them a second time under a running link.
    if (m_PrepareRequested || !isMMSSynchronized(true)) return 0;
    // Made afresh on each call, since the handshake may be run several times while it waits for
    // device control.
    const HandshakeVerdict verdict = judgeConsole(m_LinkPassword);
    // Device control takes the user's edits in on its own thread, a moment
    // after they are made: the record is read once it has taken in those
    // made before the link asks, or an edit made just before the connect
    // would count as none of this side's.
    if (verdict == HANDSHAKE_ACCEPTED && !m_OverwriteConfirmed && !editsTakenIn()) return 0;
    // Nothing newer is overwritten unasked: the user hears which side holds
    // it and connects again (in that direction, or confirming).
    const char* newer = verdict == HANDSHAKE_ACCEPTED && !m_OverwriteConfirmed
                            ? newerEditsRefusal(ownSyncRecord(m_FieldCollection),
                                                publishedSyncRecord(m_FieldCollection), m_SyncDirection)
                            : nullptr;
    // Three things must hold to get here: the console was accepted, the user did not confirm an
    // overwrite, and the records speak against this direction.
    if (newer != nullptr) {
        outputLog("[i] OrvaneClientSyncThread - not synchronised unasked: %s\n", newer);
        // What each side holds that the other lacks: the box names what the
        // overwritten one would lose.
        TMS::AbstractMessage m;
        (void)m.initialize(TMS::MSG_TYPE_USER, 0);
        (void)m.addData("CommandName", "Disconnected");
        (void)m.addData("Reason", newer);
        // This side's scene numbers are in its change list beside the memories.
        SyncRecordView pc = ownSyncRecord(m_FieldCollection);
        // Filled in after the verdict: the scene numbers serve the text for the user and were not
        // part of the comparison.
        pc.sceneNumbers = OrvaneSyncRecord::sceneNumbersOf(OrvaneSyncRecord::changeListPath(dataFolder()));
        (void)m.addData("PC", recordText(pc).c_str());
        (void)m.addData("Console", recordText(publishedSyncRecord(m_FieldCollection)).c_str());
        (void)sendToThread("GUIBridge", m);
        (void)waitMs(REFUSAL_WAIT_MS);
        (void)disconnect();
        return 0;
    }
    if (verdict == HANDSHAKE_ACCEPTED) {
        // Set before the request goes out, so that a unit event or a service tick in the meantime
        // does not send a second one.
        m_PrepareRequested = true;
        // The console has been judged, so the block that startClient put on incoming files is
        // lifted; disconnected() sets it again.
        m_pUnit->setFileReception(true);
        TMS::AbstractMessage m;
        (void)m.initialize(TMS::MSG_TYPE_USER, 0);
        (void)m.addData("CommandName", "PrepareToSync");
        (void)m.addData("UnitId", 0u);
        (void)m.addData("Link", m_LinkNumber);
        outputLog("[i] OrvaneClientSyncThread - link %u asks for the memories to be prepared\n", m_LinkNumber);
        (void)m.addData("SyncDirection",
                        m_SyncDirection == ComControl::SYNC_CLIENT_TO_SERVER ? "ClientToServer" : "ServerToClient");
        (void)m.addData("Peer", consoleAddress().c_str());
        // The link stays in TEMPORARY_SYNC until "Re:PrepareToSync" arrives with this link's
        // number.
        const kerr_t sent = sendToThread("DeviceControl", m);
        KLIB::stopPoint("state:3");
        return sent;
    }
    // The reason goes out before the drop: the link state reaches the GUI by
    // another road, and a refusal with a reason must not read as a plain
    // failed connection.
    if (verdict != HANDSHAKE_REFUSED)
        (void)sendCommand("GUIBridge", "Disconnected", "Reason",
                          verdict == HANDSHAKE_OTHER_EDITOR ? "OtherEditorConnected" : "WrongPassword");
    (void)waitMs(REFUSAL_WAIT_MS);
    (void)disconnect();
    // This verdict sent no reason to "GUIBridge" above; the user hears of it through a warning
    // instead.
    if (verdict == HANDSHAKE_REFUSED) (void)WMSG::requestWarningMessage("WMID_EDITOR_REFUSED");
    return 0;
}

kerr_t OrvaneClientSyncThread::finishMMSSync() {
    if (!isMMSSynchronized(false)) return 0;
    // The selected channel follows the direction too: towards the console the editor sends its
    // own, if the switch allows, and the other way it asks for the console's.
    if (m_SyncDirection == ComControl::SYNC_CLIENT_TO_SERVER) {
        if (readSwitch(m_SyncSelectedChAddress)) (void)sendSelectedCh();
    } else {
        std::string name, fields;
        if (KLIB_SUCCEEDED(OrvaneEventMaker::requestSelectedChEvent(name, fields))) (void)sendLinkEvent(name, fields);
    }
    return changeConnectStatus(EDITORSTAT_SYNCHRONIZED);
}

// Tells the console once per link that the first pass of files is over. It is needed towards the
// console only; the other way the console sends "onSynchronized" itself.
void OrvaneClientSyncThread::announceInitialPass() {
    if (m_pUnit == nullptr || m_LinkState != EDITORSTAT_SYNCHRONIZED ||
        m_SyncDirection != ComControl::SYNC_CLIENT_TO_SERVER || m_InitialAnnounced)
        return;
    // One folder still in its first pass holds the announcement back. The call is repeated from
    // the service tick and from unit events.
    for (unsigned int d = 0; d < DIRECTORY_NUM; ++d)
        if (!m_pUnit->isVDirSyncInitialDone(d)) return;
    // Behind the last file on the stream: the console reads it after them.
    std::string name, fields;
    if (KLIB_FAILED(OrvaneEventMaker::onSynchronized(name, fields)) || KLIB_FAILED(sendLinkEvent(name, fields)))
        return;
    // Set only after the event was taken, so a failed one is tried again at the next tick.
    m_InitialAnnounced = true;
    outputLog("[i] Scenes and Libraries Sent\n");
}

// The link's regular work: it drives the unit, follows the delivery of edits, ends a link that
// waits for its end, drops a silent console and keeps the connection alive.
kerr_t OrvaneClientSyncThread::serviceTick() {
    // The counts of peer lines held through a period go out even when the
    // peer has stopped.
    KLIB::LogLimiter::reportHeld();
    if (m_pUnit == nullptr) return 0;
    (void)m_pUnit->periodicHandle(SERVICE_PERIOD_MS);
    announceInitialPass();
    // A handshake waiting for device control's answer goes on at the wait's end.
    if (m_LinkState == EDITORSTAT_TEMPORARY_SYNC && m_RecordAsk != 0 && !m_PrepareRequested) (void)handshake();
    if (m_pUnit->isConnected() && m_LinkState == EDITORSTAT_SYNCHRONIZED && m_SyncCompleted) {
        // Every edit up to now, sent: whether the console has echoed them all.
        (void)m_pUnit->notifyPrmChanged();
        const bool delivered = !m_pUnit->hasUndeliveredChanges();
        // Kept for an end that comes without warning, when the unit can no longer be asked.
        m_Undelivered = !delivered;
        if (delivered)
            noteDelivered();
        else
            m_MarkWanted = true;
        // One ask at a time for the edits that went out.
        if (m_MarkWanted && m_MarkAnswered == m_MarkAsked) askEditMark();
        // m_DisconnectAsk is 0 until a "Disconnect" is waiting, so this is true in normal running.
        // If ask 7 was the one sent with it, an answer to 7 or later is needed.
        const bool marked = m_MarkAnswered >= m_DisconnectAsk;
        if (m_DisconnectWanted && ((delivered && marked) ||
                                   TMS::diffTime(get1msCount(), m_DisconnectWantedSince) >= DELIVERY_WAIT_MS)) {
            if (!delivered) {
                std::string fields;
                // Names the memory ports that still have changes on their way. If none has, what
                // is missing must be files, and the log says so.
                for (uint32_t i = 0; i < m_pUnit->portCount(); ++i) {
                    const auto* mms = dynamic_cast<const ComControl::MmsSynchronizer*>(m_pUnit->component(i));
                    if (mms != nullptr && mms->inFlightCount() != 0) fields += std::string(" ") + mms->name();
                }
                outputLog("[W] OrvaneClientSyncThread - the link ends with edits the console has not confirmed:%s\n",
                          fields.empty() ? " files" : fields.c_str());
            } else if (!marked) {
                outputLog("[W] OrvaneClientSyncThread - the link ends before device control marked the last edits: "
                          "they count as edits the console may lack\n");
            }
            (void)disconnect();
            // The checks below are for a link that goes on.
            return 0;
        }
    }
    if (m_pUnit->isConnected()) {
        const unsigned int now = get1msCount();
        // The link's limit, or the shorter one the editor's settings give.
        const unsigned int silenceLimit = OrvaneEditorSetting::linkSilenceLimitMs();
        // Tested ahead of the keep-alive, so that a console already given up is not sent another
        // one.
        if (m_pUnit->msSinceReceived(now) >= silenceLimit) {
            outputLog("[W] OrvaneClientSyncThread - the console sent nothing for %u ms; the link is dropped\n",
                      silenceLimit);
            (void)disconnect();
        } else if (m_pUnit->msSinceSent(now) >= KEEP_ALIVE_MS) {
            // Sent only after KEEP_ALIVE_MS without other traffic going out, so a busy link
            // carries none of these.
            std::string name, fields;
            if (KLIB_SUCCEEDED(OrvaneEventMaker::keepAliveEvent(name, fields))) (void)sendLinkEvent(name, fields);
        }
    }
    if (m_pUnit != nullptr) (void)refreshFileSyncStatus();
    return 0;
}

// Asks for unicast meters again in each meter period as long as the switch is on. With the switch
// off nothing is asked, and a failure is simply followed by the next period's request.
kerr_t OrvaneClientSyncThread::meterTick() {
    if (m_pUnit == nullptr || !m_pUnit->isConnected() || !readSwitch(m_UnicastMeterAddress)) return 0;
    std::string name, fields;
    if (KLIB_FAILED(OrvaneEventMaker::requestMeterEvent(name, fields, "unicast", "start", "all", "30", "10000")))
        return kFail;
    return sendLinkEvent(name, fields);
}

kerr_t OrvaneClientSyncThread::refreshFileSyncStatus() {
    if (m_pUnit == nullptr) return kFail;
    // Files not settled over the five folders together. setLinkFilesApart receives the sum on each
    // call, even if the status below is unchanged and not sent.
    uint32_t apart = 0;
    for (unsigned int d = 0; d < DIRECTORY_NUM; ++d) apart += m_pUnit->getVDirSyncUnsettledFileNum(d);
    setLinkFilesApart(m_LinkState == EDITORSTAT_NONE ? 0 : apart);
    const SyncStatusInfo status = SyncStatusInfo::ofUnit(*m_pUnit);
    // Called at each service tick, so an unchanged status is neither written nor sent again.
    if (status == m_LastSyncStatus) return 0;
    (void)status.setToMMS(0, false);
    std::string name, fields;
    if (KLIB_FAILED(OrvaneEventMaker::notifySyncStatus(name, fields, status))) return 0;
    // A report the link could not take now goes at the next tick: the
    // console waits for the one that says the first pass is over.
    const kerr_t sent = sendLinkEvent(name, fields);
    if (KLIB_SUCCEEDED(sent)) m_LastSyncStatus = status;
    return sent;
}

// The common way out for events to the console. Without a unit it fails and keeps nothing, so a
// caller that cannot do without its event has to repeat it, as refreshFileSyncStatus does.
kerr_t OrvaneClientSyncThread::sendLinkEvent(const std::string& name, const std::string& fields) {
    if (m_pUnit == nullptr) return kFail;
    return m_pUnit->sendEvent(0, 0, name.c_str(), fields.c_str());
}

kerr_t OrvaneClientSyncThread::sendSelectedCh() {
    std::string name, fields;
    if (KLIB_FAILED(OrvaneEventMaker::changeSelectedChEvent(name, fields))) return kFail;
    return sendLinkEvent(name, fields);
}

// An address not resolved, a value that cannot be read and a value of 0 all count as off, so
// callers may ask before the store is ready.
bool OrvaneClientSyncThread::readSwitch(const MMSFUNC::MMSAddress& address) const {
    if (!address.isResolved()) return false;
    KVariant value;
    return address.getValue(value) == 0 && value.toUInt32() != 0;
}

void OrvaneClientSyncThread::onParameterChanged() {
    if (m_pUnit == nullptr) return;
    const unsigned int subscriber = linkSubscriberId(0, getTaskId());
    // The changed mark belongs to this link's subscriber, so clearing it below does not hide the
    // change from other subscribers.
    if (m_SelectedChAddress.isResolved() && m_SelectedChAddress.isChanged(0, subscriber)) {
        KVariant value;
        unsigned char writer = 0;
        // Read with the mark cleared, so that the next change is seen anew.
        const kerr_t r = m_SelectedChAddress.getValue(value, &writer, 1, subscriber);
        // A selection written under an id from LINK_WRITER_MIN up is not sent on; one that came in
        // over the link would otherwise go straight back to the console.
        if (r == 0 && writer < LINK_WRITER_MIN && readSwitch(m_SyncSelectedChAddress)) (void)sendSelectedCh();
    }
    (void)m_pUnit->notifyPrmChanged();
    // Noted at once and not left to the next service tick, so that a link breaking off in between
    // is still recorded as undelivered.
    if (m_LinkState == EDITORSTAT_SYNCHRONIZED && m_SyncCompleted && m_pUnit->hasUndeliveredChanges())
        m_Undelivered = m_MarkWanted = true;
}

// ------------------------------------------------------------ events in

kerr_t OrvaneClientSyncThread::execute(uint32_t writerId, const char* name, const char* body) {
    // Handles an event from the console by its name. Most go straight to OrvaneEventExecutor; the
    // ones that move the link are checked against its state first, since the peer decides when
    // they arrive.
    if (name == nullptr) return kFail;
    const char* text = body != nullptr ? body : "";
    if (strcmp(name, "KeepAlive") == 0) return OrvaneEventExecutor::keepAlive(writerId, text, false);
    if (strcmp(name, "ChangeSelectedCH") == 0) return OrvaneEventExecutor::changeSelectedCh(writerId, text, true);
    if (strcmp(name, "UpdateSelectedScene") == 0) return OrvaneEventExecutor::updateSelectedScene(writerId, text, false);
    if (strcmp(name, "NotifySyncStatus") == 0) return OrvaneEventExecutor::notifySyncStatus(writerId, text, false);
    if (strcmp(name, "onSetClientType") == 0) {
        // The console's answer to "SetClientType"; at any other time it
        // would skip the handshake or the preparation of the lists.
        if (m_LinkState == EDITORSTAT_PREPARING) (void)changeConnectStatus(EDITORSTAT_SYNCHRONIZING);
        return kFail;
    }
    if (strcmp(name, "onRecalledScene") == 0) return OrvaneEventExecutor::onRecalledScene(writerId, text);
    if (strcmp(name, "onSetWarningMessage") == 0) {
        // The console turns a preparation down with "WMID_SYNC_ERROR" before
        // it drops the link: the connect popup says why in place of a plain
        // failure (the warning itself shows behind it).
        if (m_LinkState == EDITORSTAT_PREPARING && OrvaneEventExecutor::warningIdOf(text) == "WMID_SYNC_ERROR")
            (void)sendCommand("GUIBridge", "Disconnected", "Reason",
                              syncRefusalOfText(OrvaneEventExecutor::warningMessageOf(text).c_str()));
        return OrvaneEventExecutor::onSetWarningMessage(writerId, text);
    }
    if (strcmp(name, "onSynchronized") == 0) {
        // The console holds everything of this link's direction (editor to
        // console), or has sent everything (console to editor): a completed
        // synchronisation with its mark.
        if (m_LinkState == EDITORSTAT_SYNCHRONIZED && !m_SyncCompleted) {
            // Only the first "onSynchronized" of a link in SYNCHRONIZED counts. The flag alone
            // does not make the link complete for other threads: that takes m_CompletionTaken, set
            // in announceCompletion().
            m_SyncCompleted = true;
            const std::string mark = OrvaneEventExecutor::syncMarkOf(text);
            TMS::AbstractMessage m;
            (void)m.initialize(TMS::MSG_TYPE_USER, 0);
            (void)m.addData("CommandName", "Synchronize");
            (void)m.addData("Status", "Synchronized");
            (void)m.addData("UnitId", 0u);
            (void)m.addData("Link", m_LinkNumber);
            (void)m.addData("Mark", mark.c_str());
            (void)m.addData("Peer", consoleAddress().c_str());
            // Announced when device control answers ("Re:Synchronize").
            if (KLIB_FAILED(sendToThread("DeviceControl", m))) {
                outputLog("[E] OrvaneClientSyncThread - device control takes no completion; it is announced as it "
                          "stands\n");
                // No answer can come, so the completion is announced here; otherwise scenes and
                // libraries would wait for the rest of the link.
                announceCompletion();
            }
        }
        return OrvaneEventExecutor::onSynchronized(writerId, text);
    }
    // Names not known here are refused.
    return kFail;
}

// ------------------------------------------------------------ other tasks

kerr_t OrvaneClientSyncThread::wakeup(uint16_t, VCOM::IVCom&) { return sendEvent(EVENT_SOCKET); }

void OrvaneClientSyncThread::onKSDPHostEvent(const _KSDP_HOST_INFO&, uint8_t) { (void)sendEvent(EVENT_DISCOVERY); }

// Called by the watcher and turned into a message, so that the unit is stopped and started by its
// own thread.
void OrvaneClientSyncThread::onChangeIPAddress(const char* interfaceName, uint32_t flags) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "ChangeIPAddress");
    (void)m.addData("Interface", interfaceName != nullptr ? interfaceName : "");
    // Bit 0 stands for an added address and bit 1 for a deleted one. With both set, flags 3, it
    // counts as added; with neither, the message has no action and leaves the client alone.
    if (flags & 1u)
        (void)m.addData("Action", "Add");
    else if (flags & 2u)
        (void)m.addData("Action", "Delete");
    (void)sendMessageWithWaiting(m);
}

// Only sets the event. The packets are fetched in receiveMeters() on the link's thread.
void OrvaneClientSyncThread::onReceivedMeterPacket(KMDP::KMDPClient&) { (void)sendEvent(EVENT_METER); }

// ------------------------------------------------------------ meters

void OrvaneClientSyncThread::startMeterClient() {
    // Makes a second start harmless, as the client is closed before it is set up again.
    stopMeterClient();
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    (void)OSSUPPORT::GetIPSettings(m_InterfaceName.c_str(), dhcp, address, mask, gateway, false);
    // Read once per start: switching between unicast and multicast later does not move the socket
    // until the next start.
    m_UnicastMeter = readSwitch(m_UnicastMeterAddress);
    // Unicast listens on whatever local address the packets come to; multicast is bound to the
    // address of the chosen interface.
    const std::string local = m_UnicastMeter ? std::string("0.0.0.0") : address.get();
    const uint16_t port = m_UnicastMeter ? METER_PORT_UNICAST : METER_PORT_MULTICAST;
    (void)m_MeterClient.setSource(m_ConsoleAddress.c_str());
    if (KLIB_FAILED(
            m_MeterClient.initialize(this, this, local.c_str(), m_MeterSourceId, kMeterProduct, kMeterGroup, port, 0))) {
        // The link goes on without meters. m_MeterClientOn stays false, so receiveMeters() leaves
        // the client alone.
        outputLog("[W] OrvaneClientSyncThread - meters cannot be received on port %u\n", (unsigned)port);
        return;
    }
    m_MeterClientOn = true;
}

// May be called at any time; the flag keeps a client that was not set up from being finalised.
void OrvaneClientSyncThread::stopMeterClient() {
    if (!m_MeterClientOn) return;
    (void)m_MeterClient.finalize();
    m_MeterClientOn = false;
}

void OrvaneClientSyncThread::receiveMeters() {
    MMSFUNC::MMSAddress peakHold(&m_FieldCollection, kSetup, "Setup", "Meter/PeakHold/On");
    // Renewed before receive(), so that the packets taken now meet the present setting.
    METERPOOL::MeterPool::MeterInfo::m_oPeakHold.store(readSwitch(peakHold), std::memory_order_relaxed);
    // A meter event may still be waiting when the client has been stopped; it then fetches
    // nothing.
    if (m_MeterClientOn) (void)m_MeterClient.receive();
}

// Checks a meter block against the pool before storing it, as kind, format and length come from
// the network. A block is refused unless its format suits the type the pool holds for that kind.
kerr_t OrvaneClientSyncThread::decodeMeterPacket(const KMDP::MeterDataBlockHeaderEx& header, const uint8_t* data,
                                                 uint32_t length) {
    const unsigned int kind = header.meterKind();
    // The range is checked before the kind is used to look up an entry. A null pointer is accepted
    // only together with a length of 0.
    if (kind >= OrvaneMeterPool::CATEGORY_NUM || (data == nullptr && length != 0)) return kFail;
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const METERPOOL::MeterPool::MeterInfo* entry = pool.getMeterInfo(kind);
    if (entry == nullptr) return kFail;
    const METERPOOL::MeterType type = entry->type();
    const bool levelType = type == METERPOOL::METER_TYPE_LEVEL || type == METERPOOL::METER_TYPE_LEVEL_M18;
    bool hold = false;
    switch (header.getDataFormat()) {
    case KMDP::METER_FORMAT_LEVEL:
        if (!levelType) return kFail;
        break;
    case KMDP::METER_FORMAT_HOLD:
        // Hold values need a level meter whose entry keeps them; others would have no place for
        // the data.
        if (!levelType || !entry->keepsHolds()) return kFail;
        hold = true;
        break;
    case KMDP::METER_FORMAT_GR:
        if (type != METERPOOL::METER_TYPE_GR) return kFail;
        break;
    default: return kFail;
    }
    // The pool leaves out every position past the end of its entry.
    const uint32_t first = header.start();
    return pool.setDataList(kind, first, data, length, hold);
}

// ------------------------------------------------------------ messages out

kerr_t OrvaneClientSyncThread::sendToThread(const char* thread, const TMS::AbstractMessage& message) {
    // Looked up anew for each message, so no pointer to another thread is kept beyond the call.
    TMS::AbstractThread* target = TMS::getThreadByName(thread);
    if (target == nullptr) return kFail;
    return target->sendMessageWithWaiting(message);
}

kerr_t OrvaneClientSyncThread::sendCommand(const char* thread, const char* command, const char* key,
                                           const char* value) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", command);
    // The extra item is added only if key and value are both given; a null value leaves it out and
    // the command still goes.
    if (key != nullptr && value != nullptr) (void)m.addData(key, value);
    return sendToThread(thread, m);
}

}  // namespace ORVANE
