// The "Sync" thread against a scripted console in the same process: the
// editor's 18 fields from the installed descriptors as the process's store,
// the thread under a root "System" beside probes "DeviceControl" (answers
// "PrepareToSync", "MarkEdits" and "Synchronize") and "GUIBridge", one network interface "test0" on the
// loopback address, discovery through a fake library, and the virtual console
// of the link tests listening on a free port with a script of its own: it
// records the editor's events, answers "SetClientType" and keeps the link
// alive while asked. The millisecond counter is held: the pump moves it.
#ifndef APP_EDITOR_TESTS_SYNC_LINK_FIXTURE_H
#define APP_EDITOR_TESTS_SYNC_LINK_FIXTURE_H

#include <gtest/gtest.h>
#include <stdio.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneClientSyncThread.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "MMS/IField.h"
#include "OrvaneCore/OrvaneUnitIdentity.h"
#include "OrvaneCore/tests/core_test_util.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"
#include "WMSG/WarningManager.h"
#include "comctrl/Core/tests/unit_link.h"
#include "klib/klib_base64.h"
#include "klib/klib_md5.h"
#include "vsock/OSSupportNetwork.h"

namespace synctest {

using tmstest::waitFor;

inline const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

// The stored form of a password: Base64 of its MD5.
inline std::string storedPassword(const std::string& plain) {
    KLIB_MD5_CTX md5;
    uint8_t digest[16];
    klib_MD5Init(&md5);
    klib_MD5Update(&md5, plain.data(), (uint32_t)plain.size());
    klib_MD5Final(digest, &md5);
    char text[32] = {};
    (void)klib_encodeBase64(text, nullptr, sizeof text, digest, sizeof digest);
    return text;
}

class OneInterface : public OSSUPPORT::INetworkInterfaceQuery {
public:
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override {
        OSSUPPORT::NetworkInterfaceInfo i;
        i.name = i.humanReadableName = "test0";
        i.hardwareAddress = "02:00:00:00:00:01";
        i.up = i.running = i.canMulticast = true;
        i.ipv4.push_back({OSSUPPORT::IPv4Address(127, 0, 0, 1), OSSUPPORT::IPv4Address(255, 0, 0, 0)});
        return {i};
    }
};

// Discovery without sockets: every call succeeds, one host is known.
struct FakeKsdp {
    static kerr_t ok() { return 0; }
    static kerr_t setup(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY*) {
        *id = 1;
        return 0;
    }
    static kerr_t id(int32_t) { return 0; }
    static kerr_t status(int32_t, uint8_t) { return 0; }
    static kerr_t subscribe(ksdp_subscriber_fn) { return 0; }
    static kerr_t hosts(uint32_t* n) {
        *n = 0;
        return 0;
    }
    static kerr_t host(uint32_t, _KSDP_HOST_INFO*) { return (kerr_t)0x80000000; }
    static const ORVANE::OrvaneKSDPApi& api() {
        static const ORVANE::OrvaneKSDPApi a = {ok, ok, setup, id, status, subscribe, hosts, host};
        return a;
    }
};

class RecordingWarnings : public WMSG::IWarningMessageCallback {
public:
    void onSetMessage(const char* id, unsigned int, unsigned int, const char*) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Shown.push_back(id);
    }
    void onTimeout(const char*, unsigned int, unsigned int, const char*) override {}
    std::vector<std::string> shown() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Shown;
    }

private:
    std::mutex m_Mutex;
    std::vector<std::string> m_Shown;
};

// What the console's executor was sent, name and body.
class ConsoleScript : public ComControl::IEventExecutor {
public:
    kerr_t execute(uint32_t, const char* name, const char* text) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.push_back({name, text != nullptr ? text : ""});
        return 0;
    }
    std::vector<std::pair<std::string, std::string>> events() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Events;
    }
    int count(const std::string& name) {
        int n = 0;
        for (auto& e : events()) n += e.first == name ? 1 : 0;
        return n;
    }
    std::string last(const std::string& name) {
        std::string body = "<none>";
        for (auto& e : events())
            if (e.first == name) body = e.second;
        return body;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Events.clear();
    }

private:
    std::mutex m_Mutex;
    std::vector<std::pair<std::string, std::string>> m_Events;
};

// The root: system information of the product, the probes and "Sync", and
// every "EditorState" a child flushes, in order.
class Root : public TMS::SystemThread {
public:
    Root(ORVANE::OrvaneClientSyncThread& sync) : SystemThread(8), m_Sync(sync) {}
    ~Root() override { (void)release(); }
    kerr_t setSystemInfoCache(const TMS::SystemInfoLocalData& source) override {
        const TMS::SystemInfoLocalData::Entry* e = source.find("EditorState", 0);
        if (e != nullptr) {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_States.push_back(e->value.toUInt32());
        }
        return SystemThread::setSystemInfoCache(source);
    }
    std::vector<unsigned int> states() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_States;
    }
    void clearStates() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_States.clear();
    }
    tmstest::RecordingThread deviceControl{16}, guiBridge{16};

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(ORVANE::registSystemInfo(*this), 0);
        EXPECT_EQ(deviceControl.initializeAs("DeviceControl", 1), 0);
        EXPECT_EQ(guiBridge.initializeAs("GUIBridge", 1), 0);
        EXPECT_EQ(m_Sync.initialize("Sync", 0, 1, 20000, 20000, 200, 20, none()), 0);
        EXPECT_EQ(addThread(deviceControl), 0);
        EXPECT_EQ(addThread(guiBridge), 0);
        EXPECT_EQ(addThread(m_Sync), 0);
        return r;
    }

private:
    ORVANE::OrvaneClientSyncThread& m_Sync;
    std::mutex m_Mutex;
    std::vector<unsigned int> m_States;
};

const WMSG::WarningMessage kWarningRows[] = {
    {"WMID_EDITOR_CONNECTED", 1, 0, 1, 3000, 0, nullptr, "Connected"},
    {"WMID_EDITOR_DISCONNECTED", 1, 0, 1, 3000, 0, nullptr, "Disconnected"},
    {"WMID_EDITOR_REFUSED", 1, 0, 1, 3000, 0, nullptr, "Connection Refused!"},
};

// The console's Property values the handshake reads.
struct ConsoleIdentity {
    std::string productName = "RV8S";
    std::string protocol = "1.0";
    std::string password;
    std::vector<std::string> clientTypes;
};

// The thread system and the socket layer are the program's (main sets them up).
class SyncLinkTest : public ::testing::Test {
protected:
    void SetUp() override {
        TMS::test_SetSendRetryPeriodMs(100);
        oswrap_test_Freeze1ms(1);
        coretest::makeDir(m_Dir / "bin");
        coretest::makeDir(m_Dir / "Resources");
        coretest::writeFile(m_Dir / "Resources/SystemSetting.ini",
                            "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " + (m_Dir / "user") +
                                "\nStoragePath = " + (m_Dir / "storage") + "\n");
        for (const char* d : {"user", "user/SceneList", "user/Library", "user/SceneList/BankA", "user/SceneList/BankB",
                              "user/Library/BankA", "user/Library/BankB", "user/Library/Dante"})
            coretest::makeDir(m_Dir / d);
        OSSUPPORT::SetNetworkInterfaceQuery(&m_Interfaces);
        ORVANE::OrvaneProductInfo::test_SetExecutableDir((m_Dir / "bin").c_str());
        reloadSettings();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        m_PreviousKsdp = ORVANE::setKSDPApi(&FakeKsdp::api());
        ASSERT_EQ(m_Table.initialize("en", kWarningRows, 3), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&m_Table), 0);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(m_Warnings), 0);

        ASSERT_TRUE(m_Store.build());
        m_PreviousBroker = ORVANE::setMMSInstanceBroker(&m_Store.broker);
        m_PreviousFieldBroker = MMSFUNC::setFieldBroker(&m_Store.broker);
        ASSERT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);

        ASSERT_TRUE(m_Console.begin());
        m_Port = m_Console.listen();
        ASSERT_NE(m_Port, 0);
        m_Console.inOwner([&] {
            for (auto& u : m_Console.units) (void)u.registEventExecutor(0, "Event", &m_Script, 240);
        });

        m_Sync.reset(new ORVANE::OrvaneClientSyncThread());
        m_Sync->test_SetConsolePort(m_Port);
        m_Root.reset(new Root(*m_Sync));
        m_Root->deviceControl.onMessage = [this](const TMS::AbstractMessage& m) {
            const char* c = m.data("CommandName").toString();
            if (c != nullptr && strcmp(c, "PrepareToSync") == 0 && m_AnswerPrepare) {
                TMS::AbstractMessage answer;
                (void)answer.initialize(TMS::MSG_TYPE_USER, 0);
                (void)answer.addData("CommandName", "Re:PrepareToSync");
                (void)answer.addData("UnitId", 0u);
                (void)answer.addData("Link", m.data("Link").toUInt32());
                (void)answer.sendWithWaiting("Sync");
            }
            if (c != nullptr && strcmp(c, "MarkEdits") == 0 && m_AnswerMarks) answerMark(m, m_EditMark);
            if (c != nullptr && strcmp(c, "Synchronize") == 0) {
                m_SynchronizeLink = m.data("Link").toUInt32();
                if (m_AnswerSynchronize) answerSynchronize(m_SynchronizeLink);
            }
        };
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 20, none()), 0);
        ASSERT_TRUE(waitFor([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }, 60000));
        ASSERT_EQ(m_Root->start(none()), 0);
        // The store is ready, then the interface opens.
        ASSERT_EQ(m_Root->setSysParam("MMSState", 0, KVariant(1u)), 0);
        ASSERT_EQ(m_Root->flushSysParam(), 0);
        ASSERT_EQ(m_Sync->requestSetInterface("test0"), 0);
        ASSERT_TRUE(waitFor([&] { return m_Sync->hasUnit(); }, 20000));
        ASSERT_TRUE(unitHoldsTheStore());
    }

    // Device control's answer to a completion it has taken in.
    static void answerSynchronize(unsigned int link) {
        TMS::AbstractMessage answer;
        (void)answer.initialize(TMS::MSG_TYPE_USER, 0);
        (void)answer.addData("CommandName", "Re:Synchronize");
        (void)answer.addData("Link", link);
        (void)answer.sendWithWaiting("Sync");
    }

    // Device control's answer to a "MarkEdits": the number of the last edit
    // it has taken in.
    static void answerMark(const TMS::AbstractMessage& ask, unsigned int mark) {
        TMS::AbstractMessage answer;
        (void)answer.initialize(TMS::MSG_TYPE_USER, 0);
        (void)answer.addData("CommandName", "Re:MarkEdits");
        (void)answer.addData("Link", ask.data("Link").toUInt32());
        (void)answer.addData("Ask", ask.data("Ask").toUInt32());
        (void)answer.addData("Mark", mark);
        (void)answer.sendWithWaiting("Sync");
    }

    // The unit holds the store's facades once both the unit and the store's
    // "ready" have reached "Sync"; the state reaches it through the root, so
    // a single pass of the thread is not enough to see it.
    bool unitHoldsTheStore() {
        return waitFor(
            [&] {
                bool held = false;
                (void)m_Sync->test_RunInThread(
                    [&] { held = m_Sync->unit() != nullptr && m_Sync->unit()->getMms(9) != nullptr; });
                return held;
            },
            20000);
    }

    void TearDown() override {
        m_KeepAlive = false;
        if (m_Root) (void)m_Root->release();
        m_Root.reset();
        m_Sync.reset();
        m_Console.stop();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(m_PreviousFieldBroker);
        (void)ORVANE::setMMSInstanceBroker(m_PreviousBroker);
        m_Store.closeAll();
        m_Store.unregister();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        (void)WMSG::WarningManager::getInstance()->unregistCallback(m_Warnings);
        (void)WMSG::WarningManager::getInstance()->finalize();
        (void)ORVANE::setKSDPApi(m_PreviousKsdp);
        ORVANE::OrvaneProductInfo::test_SetExecutableDir(nullptr);
        reloadSettings();
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        oswrap_test_Freeze1ms(0);
    }
    static void reloadSettings() {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        ASSERT_EQ(info->initialize(), 0);
    }

    // ---- the console's side
    void setIdentity(const ConsoleIdentity& id) {
        m_Console.inOwner([&] {
            MMS::IField* f = m_Console.store.fields[9].get();
            auto write = [&](const char* path, const std::string& text, int index) {
                MMSFUNC::MMSAddress a(f, "Property", path);
                if (index >= 0) (void)a.setCh(1, (unsigned int)index);
                KVariant v;
                (void)v.setString(text.c_str(), (unsigned int)text.size());
                EXPECT_EQ(a.setValue(v, 0, 1, 0, 0, 0), 0) << path;
            };
            write(ORVANE::unitIdentityPath(*f, "Property", "ProductName").c_str(), id.productName, -1);
            write(ORVANE::unitIdentityPath(*f, "Property", "ProtocolVersion").c_str(), id.protocol, -1);
            write("UserAccount/Unit/Password", id.password, -1);
            MMSFUNC::MMSAddress types(f, "Property", "Status/CommSession/ClientType");
            for (unsigned int i = types.getChMin(1); i <= types.getChMax(1); ++i)
                write("Status/CommSession/ClientType", i < id.clientTypes.size() ? id.clientTypes[i] : "", (int)i);
        });
    }
    // The console's unit that holds the editor's session, or null.
    ComControl::ClientUnit* consoleUnit() {
        for (auto& u : m_Console.units)
            if (!u.isFree()) return &u;
        return nullptr;
    }
    // Every unit that holds a session: a link just ended may still hold one
    // while the next is being made.
    template <class F>
    void eachConsoleUnit(F f) {
        for (auto& u : m_Console.units)
            if (!u.isFree()) f(u);
    }
    // Until the console has taken every frame the editor put on the link
    // (at most 20 s): what the editor sent is in the script then.
    bool consoleTookAll() {
        return synctest::waitFor(
            [&] {
                uint32_t queued = 0, taken = 0;
                bool any = false;
                (void)m_Sync->test_RunInThread([&] {
                    if (m_Sync->unit() != nullptr && m_Sync->unit()->stream() != nullptr)
                        queued = m_Sync->unit()->stream()->framesQueued();
                });
                m_Console.inOwner([&] {
                    eachConsoleUnit([&](ComControl::ClientUnit& u) {
                        if (u.stream() == nullptr) return;
                        any = true;
                        taken += u.stream()->framesTaken();
                    });
                });
                return any && queued == taken;
            },
            20000);
    }
    void consoleSends(const char* name, const char* body) {
        m_Console.inOwner([&] {
            int sent = 0;
            eachConsoleUnit([&](ComControl::ClientUnit& u) { sent += u.sendEvent(0, 0, name, body) >= 0 ? 1 : 0; });
            EXPECT_GE(sent, 1) << name;
        });
    }
    // One step of both sides: the console answers and keeps the link alive
    // as its script says, then the clock moves by ms.
    void step(unsigned int ms = 10) {
        m_Console.inOwner([&] {
            const int asked = m_Script.count("SetClientType");
            const bool answer = m_AnswerClientType && asked > m_Answered;
            if (answer) m_Answered = asked;
            const bool alive = m_KeepAlive && ++m_Steps % 20 == 0;
            eachConsoleUnit([&](ComControl::ClientUnit& u) {
                if (answer) (void)u.sendEvent(0, 0, "onSetClientType", "");
                if (alive) (void)u.sendEvent(0, 0, "KeepAlive", "");
            });
            (void)m_Console.service.periodicHandle(ms);
            (void)m_Console.service.notifyPrmChanged();
        });
        oswrap_test_Advance1ms(ms);
        // "Sync" serves each step before the next: a starved thread would
        // otherwise wake to a held clock far ahead of what it has received
        // and end the link for silence.
        if (m_StepServed) (void)m_Sync->test_RunInThread([] {});
        if (m_StepSleepUs != 0) usleep(m_StepSleepUs);
    }
    // No byte the console sent waits in the kernel (/proc/net/tcp): its
    // sockets on the console's port have nothing unacknowledged to send, and
    // the editor's sockets to that port nothing unread. The other way is not
    // looked at: a console whose dispatch is cut never reads again, so what
    // the editor sends it stays in the console's socket.
    bool consoleOutputTaken() const {
        char port[8];
        snprintf(port, sizeof port, ":%04X", (unsigned)m_Port);
        std::ifstream in("/proc/net/tcp");
        std::string line;
        std::getline(in, line);  // the header
        while (std::getline(in, line)) {
            std::istringstream fields(line);
            std::string slot, local, remote, state, queues;
            fields >> slot >> local >> remote >> state >> queues;
            const size_t colon = queues.find(':');
            if (state != "01" || colon == std::string::npos) continue;  // established only
            const auto onPort = [&](const std::string& address) {
                return address.size() >= 5 && address.compare(address.size() - 5, 5, port) == 0;
            };
            if (onPort(local) && queues.compare(0, colon, "00000000") != 0) return false;
            if (onPort(remote) && queues.compare(colon + 1, std::string::npos, "00000000") != 0) return false;
        }
        return true;
    }
    void clearScript() {
        m_Script.clear();
        m_Answered = 0;
    }
    bool pump(const std::function<bool()>& done, int steps = 6000) {
        for (int i = 0; i < steps; ++i) {
            if (done()) return true;
            step();
        }
        return done();
    }
    bool connectAndWait(const char* direction, const std::string& password, bool withPassword = true) {
        EXPECT_EQ(m_Sync->requestConnect("127.0.0.1", direction, withPassword ? password.c_str() : nullptr), 0);
        return pump([&] { return m_Sync->linkState() == ORVANE::EDITORSTAT_SYNCHRONIZED; });
    }
    // "Disconnected" messages the GUI bridge got, by reason.
    std::vector<std::string> disconnectReasons() {
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : m_Root->guiBridge.messages()) {
            const char* c = m.data("CommandName").toString();
            const char* r = m.data("Reason").toString();
            if (c != nullptr && strcmp(c, "Disconnected") == 0) out.push_back(r != nullptr ? r : "");
        }
        return out;
    }
    std::vector<std::string> commandsTo(tmstest::RecordingThread& t) {
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : t.messages()) {
            const char* c = m.data("CommandName").toString();
            std::string line = c != nullptr ? c : "";
            const char* op = m.data("Operation").toString();
            if (op != nullptr) line += std::string(" ") + op;
            out.push_back(line);
        }
        return out;
    }
    // Thread log lines of "Sync" that start with "[i] ".
    std::vector<std::string> infoLines() {
        std::vector<std::string> out;
        TMS::ThreadLogger& log = m_Sync->getLogger();
        for (int i = 0; i < log.size(); ++i) {
            char line[512] = {};
            if (log.get((unsigned int)i, line, sizeof line) != 0) continue;
            const char* at = strstr(line, "[i] ");
            if (at != nullptr) out.push_back(at);
        }
        return out;
    }
    // The editor's own store, read and written in the test's task.
    MMSFUNC::MMSAddress editorAt(unsigned int field, const char* path) {
        return MMSFUNC::MMSAddress(m_Store.fields[field].get(), unitlink::kFields[field].name, path);
    }
    KVariant editorValue(unsigned int field, const char* path, unsigned char* writer = nullptr) {
        KVariant v;
        (void)editorAt(field, path).getValue(v, writer);
        return v;
    }
    void editorWrite(unsigned int field, const char* path, const KVariant& v, unsigned int writer = 0) {
        ASSERT_EQ(editorAt(field, path).setValue(v, (unsigned char)writer, 1, 0, 0, 0), 0) << path;
    }
    KVariant consoleValue(unsigned int field, const char* path) {
        KVariant v;
        m_Console.inOwner([&] {
            MMSFUNC::MMSAddress a(m_Console.store.fields[field].get(), unitlink::kFields[field].name, path);
            (void)a.getValue(v);
        });
        return v;
    }

    tmstest::LogCapture m_Log;
    coretest::ScratchDir m_Dir;
    OneInterface m_Interfaces;
    const ORVANE::OrvaneKSDPApi* m_PreviousKsdp = nullptr;
    WMSG::WarningMessageTableStatic m_Table;
    RecordingWarnings m_Warnings;
    unitlink::Store m_Store;
    DeviceControl::MMSInstanceBroker* m_PreviousBroker = nullptr;
    MMSFUNC::IFieldBroker* m_PreviousFieldBroker = nullptr;
    unitlink::VirtualConsole m_Console;
    ConsoleScript m_Script;
    uint16_t m_Port = 0;
    std::unique_ptr<ORVANE::OrvaneClientSyncThread> m_Sync;
    std::unique_ptr<Root> m_Root;
    std::atomic<bool> m_AnswerPrepare{true};
    // "DeviceControl" answers a completion ("Synchronize") at once; the link
    // of the last one it got.
    std::atomic<bool> m_AnswerSynchronize{true};
    std::atomic<unsigned int> m_SynchronizeLink{0};
    // "DeviceControl" answers "MarkEdits" with this mark.
    std::atomic<bool> m_AnswerMarks{true};
    std::atomic<unsigned int> m_EditMark{0};
    bool m_AnswerClientType = true;
    std::atomic<bool> m_KeepAlive{true};
    int m_Answered = 0;
    unsigned int m_StepSleepUs = 2000;  // the benchmark runs the pump flat out
    bool m_StepServed = true;
    int m_Steps = 0;
};

}  // namespace synctest

#endif
