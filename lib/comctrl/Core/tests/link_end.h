// One end of a console link as the units will make it, for the tests and the
// benchmark: a field of fixture roots registered with a broker of its own, a
// "Sync" facade (mask 1, id 0x10000 plus the owner's task id) and a writer
// facade, an owner thread that runs every socket callback, the stream and
// one parameter synchroniser on the port "MMIX". The console end listens on
// loopback, the editor end connects.
#ifndef COMCTRL_CORE_TESTS_LINK_END_H
#define COMCTRL_CORE_TESTS_LINK_END_H

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "comctrl/Core/ESP.h"
#include "comctrl/Core/MmsSynchronizer.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "klib/klib_md5.h"
#include "oswrap/oswrap.h"
#include "vsock/VComTcpClientSocket.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/tests/loopback_sockets.h"
#include "vsock/tests/vcom_test_util.h"

namespace comctrltest {

const VCOM::VComSocketAddress kLoopback(4, "127.0.0.1");

// Roots given as (root name, descriptor file stem).
inline std::unique_ptr<MMS::Field> buildLinkField(const std::vector<std::pair<const char*, const char*>>& roots,
                                                  MMS::IMutex* mutex) {
    std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    static const char kDir[] = RV8_TEST_DATA_DIR "/fixtures";
    if (field->startBuild() < 0) return nullptr;
    for (auto& r : roots) {
        const std::string file = std::string("mms_") + r.second + ".xml";
        if (MMS::XmlParser::Parse(field.get(), "Mixing", 24, r.first, 24, kDir, sizeof kDir, file.c_str(),
                                  (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0)
            return nullptr;
    }
    if (field->linkBuild(1) < 0 || field->finishBuild(1) < 0) return nullptr;
    return field;
}

inline std::string hex(const uint8_t* b, size_t n) {
    static const char d[] = "0123456789abcdef";
    std::string s;
    for (size_t i = 0; i < n; ++i) s += d[b[i] >> 4], s += d[b[i] & 15];
    return s;
}

// MD5 of a root's whole export image.
inline std::string imageDigest(DeviceControl::IFacade* f, const char* root) {
    unsigned int size = 0;
    if (f->getExportDataSize(&size, root, nullptr, 0, 0) < 0) return "none";
    std::vector<uint8_t> image(size);
    unsigned int written = 0;
    if (f->exportData(image.data(), &written, size, root, nullptr, 0, nullptr, 0, 0, 0, 0, 0, nullptr) < 0)
        return "fail";
    KLIB_MD5_CTX md5;
    uint8_t digest[16];
    klib_MD5Init(&md5);
    klib_MD5Update(&md5, image.data(), written);
    klib_MD5Final(digest, &md5);
    return hex(digest, 16);
}

// Counts what the synchroniser receives and sends, and forwards it.
class CountingPort : public ComControl::IPortObserver {
public:
    explicit CountingPort(ComControl::IPortObserver& target) : m_Target(target) {}
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        if (in != nullptr) count(in, inLength, true);
        kerr_t r = m_Target.event(out, capacity, length, in, inLength, flags);
        if (r >= 0 && length != nullptr && *length != 0) count(out, *length, false);
        return r;
    }
    std::atomic<int> receivedSet{0}, receivedEcho{0}, receivedBlock{0}, sentSet{0}, sentBlock{0}, receivedAny{0};

private:
    void count(const uint8_t* m, uint32_t n, bool received) {
        uint32_t command = 0;
        if (ComControl::cnpGetCommand(m, n, 0x11, &command, nullptr) < 0) return;
        typedef ComControl::MmsSynchronizerProtocol P;
        if (received) ++receivedAny;
        if (command == P::CMD_SET_PARAMETER) {
            uint32_t factor = 0, fast[5], idx[5], levels = 0;
            if (P::Decode_SetParameter(m, n, nullptr, &factor, nullptr, nullptr, nullptr, fast, idx, &levels, 5) < 0)
                return;
            if (!received) {
                ++sentSet;
            } else {
                ++receivedSet;
                if (factor == ComControl::ORIGIN_ECHO) ++receivedEcho;
            }
        } else if (command == P::CMD_SET_PARAMETER_BLOCK) {
            ++(received ? receivedBlock : sentBlock);
        }
    }
    ComControl::IPortObserver& m_Target;
};

class LinkEnd : public VCOM::IVComCallback {
public:
    // A unit has 8 + 10 ports; one synchroniser suffices here.
    explicit LinkEnd(bool server) : port(sync), m_Server(server) {}
    ~LinkEnd() override { stop(); }

    // Builds the field and starts the owner; the filter (may be empty) is
    // handed to the synchroniser.
    bool begin(const std::vector<std::pair<const char*, const char*>>& roots, std::vector<uint8_t> filter = {}) {
        (void)oswrap_init();
        field = buildLinkField(roots, &mutex);
        if (!field || broker.initialize(mutex, nullptr) < 0 ||
            broker.registerMmsInstance(field.get(), "Mixing", DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) <
                0)
            return false;
        m_Filter = std::move(filter);
        owner.begin(m_Server ? "syncConsole" : "syncEditor");
        bool ok = false;
        owner.run([&] {
            uint16_t task = 0;
            (void)oswrap_GetTskId(&task);
            if (broker.getFacade(&facade, "Mixing", true, 1, 1, 0x10000u + task) < 0 ||
                broker.getFacade(&writer, "Mixing", true, 0, 1, 0x20000u + task) < 0)
                return;
            sync.initialize(m_Server, nullptr);
            if (sync.setFacade("Mixing", facade, m_Filter.empty() ? nullptr : m_Filter.data(),
                               (uint32_t)m_Filter.size(), 240) < 0)
                return;
            if (m_Server) {
                m_ServerSocket.reset(new VCOM::VComTcpServerSocket(1));
                if (m_ServerSocket->start(1, owner) < 0) return;
            } else {
                m_Client.reset(new VCOM::VComTcpClientSocket());
                if (m_Client->start(2, owner) < 0) return;
            }
            owner.dispatch = [this] {
                if (m_ServerSocket) (void)m_ServerSocket->runCallback(*this);
                if (m_Client) (void)m_Client->runCallback(*this);
            };
            ok = true;
        });
        return ok;
    }

    // Console end: listens on a free loopback port.
    uint16_t listen() {
        uint16_t p = 0;
        kerr_t r = 0;
        owner.run([&] {
            r = vsocktest::onFreePort(SOCK_STREAM, VCOM::VCOM_E_OBJECT, &p,
                                      [this](uint16_t q) { return m_ServerSocket->listen(kLoopback, q); });
        });
        return r >= 0 ? p : 0;
    }

    // Editor end: connects and waits (at most 5 s) for the link.
    bool connect(uint16_t p) {
        owner.run([&] { (void)m_Client->connect(kLoopback, kLoopback, p); });
        return vsocktest::waitFor([this] { return connected.load(); });
    }

    void stop() {
        if (!m_Begun() || m_Stopped) return;
        m_Stopped = true;
        owner.run([this] {
            owner.dispatch = nullptr;
            sync.setPort(nullptr);
            esp.setCorePort(nullptr);
            m_ServerSocket.reset();
            m_Client.reset();
            if (facade != nullptr) (void)broker.releaseFacade(&facade, "Mixing");
            if (writer != nullptr) (void)broker.releaseFacade(&writer, "Mixing");
        });
        (void)owner.release();
        MMS::IField* f = nullptr;
        (void)broker.unregisterMmsInstance(&f, "Mixing");
    }

    // Writes through the writer facade (another user of the field) in the
    // owner thread, then asks the synchroniser to send.
    kerr_t write(const char* root, const char* path, unsigned int index, int value, unsigned int level = 0) {
        kerr_t r = 0;
        owner.run([&] {
            r = writeHere(root, path, index, value, level);
            (void)sync.notify();
        });
        return r;
    }
    // index is the array index at level (the others 0).
    kerr_t writeHere(const char* root, const char* path, unsigned int index, int value, unsigned int level = 0) {
        unsigned int fast[5] = {}, levels = 0;
        kerr_t r = writer->cnvStrToFastAddr(fast, &levels, 5, root, path, (unsigned int)strlen(path));
        if (r < 0) return r;
        unsigned int idx[5] = {};
        idx[level < 5 ? level : 0] = index;
        return writer->setPrmFast(KVariant(value), root, fast, idx, levels, 1, 1, 0, 0, nullptr);
    }
    int read(const char* root, const char* path, unsigned int index) {
        unsigned int fast[5] = {}, levels = 0;
        if (writer->cnvStrToFastAddr(fast, &levels, 5, root, path, (unsigned int)strlen(path)) < 0) return -99999;
        unsigned int idx[5] = {index, 0, 0, 0, 0};
        KVariant v;
        if (writer->getPrmFast(&v, nullptr, root, fast, idx, levels, 0) < 0) return -99999;
        return v.toInt32();
    }

    std::string digests() {
        std::string s;
        unsigned int roots = 0;
        (void)writer->getRootNum(&roots);
        for (unsigned int i = 0; i < roots; ++i) {
            char name[24] = {};
            (void)writer->getRootIdentifier(name, i);
            s += (i ? " " : "") + imageDigest(writer, name);
        }
        return s;
    }

    // Runs in the owner thread.
    template <class F>
    void inOwner(F f) {
        owner.run([&] { f(); });
    }
    unsigned status() {
        unsigned s = 0;
        owner.run([&] { s = sync.syncStatus(); });
        return s;
    }
    bool matched() {
        bool m = false;
        owner.run([&] { m = sync.isTargetMatched(); });
        return m;
    }

    // IVComCallback, in the owner thread.
    void onConnected(uint32_t, int8_t) override { attach(m_Client.get()); }
    void onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError) override {}
    void onDisconnected(uint32_t, int8_t) override {
        sync.setPort(nullptr);
        esp.setCorePort(nullptr);
        connected = false;
    }
    void onAccepted(uint32_t, int8_t, int8_t child) override { attach(m_ServerSocket->getSession(child)); }
    void onReceived(uint32_t, int8_t) override {
        (void)esp.onReceived();
        pump();
    }
    void onSent(uint32_t, int8_t) override {
        (void)esp.onSent();
        pump();
    }
    void onCommunicationFailed(uint32_t, int8_t, VCOM::CommError) override {}

    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    DeviceControl::MMSInstanceBroker broker;
    DeviceControl::IFacade* facade = nullptr;
    DeviceControl::IFacade* writer = nullptr;
    vcomtest::OwnerThread owner;
    ComControl::ESP esp{1, 1024};
    ComControl::MmsSynchronizer sync;
    CountingPort port;
    std::atomic<bool> connected{false};

private:
    bool m_Begun() const { return field != nullptr; }
    void attach(VCOM::IVCom* connection) {
        if (connection == nullptr) return;
        esp.setCorePort(connection);
        (void)esp.registerVPortObserver(0, "MMIX", &port);
        (void)esp.openPort(0);
        (void)sync.setPortName("MMIX");
        (void)sync.setPort(&esp);
        connected = true;
    }
    // A send step that met a full port is offered again once bytes left;
    // once associated, what was received may have changed the store, which
    // the "Sync" thread's change wake-up answers with notify.
    void pump() {
        if (!sync.isSendable()) return;
        if (sync.isSendPending()) (void)sync.writeRequest();
        if (!sync.isSendPending() && sync.syncStatus() == ComControl::MMS_SYNC_ASSOCIATED) (void)sync.notify();
    }

    bool m_Server;
    bool m_Stopped = false;
    std::vector<uint8_t> m_Filter;
    std::unique_ptr<VCOM::VComTcpServerSocket> m_ServerSocket;
    std::unique_ptr<VCOM::VComTcpClientSocket> m_Client;
};

}  // namespace comctrltest

#endif
