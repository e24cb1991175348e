// One end of a console link made of a unit, for the tests and the benchmark:
// a field of fixture roots registered with a broker of its own, a "Sync"
// facade (mask 1, id 0x10000 plus the owner's task id) and a writer facade,
// an owner thread that runs every socket callback, and a unit with one
// parameter synchroniser on the port "MMIX", an event messenger on "EEVT"
// (executor "Event", 240) and the directory "SceneA" on "DS_A" with its
// transferer on "d000", over "SceneList/BankA" of a temporary data folder of
// its own ("rv8s" files, 101 items, tag 240, time stamps). The console end
// listens on loopback with a server service and one client unit; the editor
// end is a server unit and connects. Recording ports stand between the
// stream and three of the synchronisers.
// Periods (50 ms) run only when asked, each moving the millisecond counter
// (unless told not to).
#ifndef COMCTRL_CORE_TESTS_LINK_END_H
#define COMCTRL_CORE_TESTS_LINK_END_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "comctrl/Core/ClientUnit.h"
#include "comctrl/Core/DirectorySynchronizer.h"
#include "comctrl/Core/ESP.h"
#include "comctrl/Core/EventMessenger.h"
#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/MmsSynchronizer.h"
#include "comctrl/Core/ServerService.h"
#include "comctrl/Core/ServerUnit.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"
#include "klib/klib_md5.h"
#include "klib/tests/scratch_folder.h"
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

// The editor's send filter: only names with the extension (any case).
class ExtensionStrategy : public ComControl::IDirSyncStrategy {
public:
    void set(const char* extension) { m_Extension = extension != nullptr ? extension : ""; }
    bool isSendFiltered(const char* name) override {
        if (name == nullptr) return true;
        if (m_Extension.empty()) return false;
        const char* dot = strrchr(name, '.');
        return dot == nullptr || strcasecmp(dot + 1, m_Extension.c_str()) != 0;
    }

private:
    std::string m_Extension;
};

// Counts the events it runs.
class CountingExecutor : public ComControl::IEventExecutor {
public:
    kerr_t execute(uint32_t, const char* name, const char* text) override {
        ++runs;
        last = std::string(name) + " " + text;
        all.push_back(last);
        return 0;
    }
    std::atomic<int> runs{0};
    std::string last;
    // Every event in the order run (on the unit's own thread, as last).
    std::vector<std::string> all;
};

// The transferer's accessor: the real one, except that the target named
// busy is in use (its rename answers busy) while set.
class TestAccessor : public ComControl::FileAccessor {
public:
    kerr_t rename(uint32_t handle, const char* from, const char* to) override {
        if (to != nullptr && !busy.empty() && busy == to) return ComControl::FA_E_BUSY;
        return FileAccessor::rename(handle, from, to);
    }
    std::string busy;
};

// Forwards to the synchroniser's own monitor and keeps every report as
// "start|update|cancel name status value[ last]".
class RecordingMonitor : public ComControl::IProgressMonitor {
public:
    kerr_t start(const char* name, ComControl::FileTransStatus s, uint32_t value) override {
        add("start " + std::string(name) + " " + std::to_string(s) + " " + std::to_string(value));
        return target != nullptr ? target->start(name, s, value) : 0;
    }
    kerr_t update(const char* name, ComControl::FileTransStatus s, uint32_t value, bool last) override {
        if (last) add("update " + std::string(name) + " " + std::to_string(s) + " " + std::to_string(value) + " last");
        return target != nullptr ? target->update(name, s, value, last) : 0;
    }
    kerr_t cancel(const char* name, ComControl::FileTransStatus s, kerr_t code) override {
        char c[16];
        snprintf(c, sizeof c, "%08x", (unsigned)code);
        add("cancel " + std::string(name) + " " + std::to_string(s) + " " + c);
        return target != nullptr ? target->cancel(name, s, code) : 0;
    }
    std::string text() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::string t;
        for (const std::string& l : m_Lines) t += l + ";";
        return t;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.clear();
    }
    ComControl::IProgressMonitor* target = nullptr;

private:
    void add(const std::string& line) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(line);
    }
    std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
};

// The event port: a reply room that can be narrowed, and the answers seen.
class EventPort : public ComControl::IPortObserver {
public:
    explicit EventPort(ComControl::IPortObserver& target) : m_Target(target) {}
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        if (in != nullptr && room != 0 && capacity > room) capacity = room;
        if (in == nullptr && sendRoom != 0 && capacity > sendRoom) capacity = sendRoom;
        kerr_t r = m_Target.event(out, capacity, length, in, inLength, flags);
        uint32_t command = 0;
        if (in != nullptr && ComControl::cnpGetCommand(in, inLength, 0x11, &command, nullptr) >= 0 &&
            command == ComControl::EventMessengerProtocol::CMD_EVENT_ANSWER)
            ++answers;
        return r;
    }
    uint32_t room = 0;      // for answers; 0: the stream's own
    uint32_t sendRoom = 0;  // for events sent
    std::atomic<int> answers{0};

private:
    ComControl::IPortObserver& m_Target;
};

// The file port: records the chunks sent and the answers received, can
// swallow everything received (a peer that stops answering) and can put
// messages of its own on the wire.
class FilePort : public ComControl::IPortObserver {
public:
    explicit FilePort(ComControl::IPortObserver& target) : m_Target(target) {}
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        if (in == nullptr && !inject.empty() && out != nullptr) {
            *flags = 0;
            if (inject.front().size() > capacity) return (kerr_t)0x80000001;
            memcpy(out, inject.front().data(), inject.front().size());
            *length = (uint32_t)inject.front().size();
            inject.pop_front();
            if (!inject.empty()) *flags |= ComControl::PORT_FLAG_MORE;
            return 0;
        }
        if (in != nullptr) {
            record(in, inLength);
            if (mute) {
                *flags = 0;
                *length = 0;
                return 0;
            }
        }
        kerr_t r = m_Target.event(out, capacity, length, in, inLength, flags);
        if (r >= 0 && length != nullptr && *length != 0) sent(out, *length);
        return r;
    }
    std::string sends() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Sends;
    }
    std::string answers() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Answers;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Sends.clear();
        m_Answers.clear();
    }
    bool mute = false;
    std::deque<std::vector<uint8_t>> inject;

private:
    typedef ComControl::FileTransfererProtocol P;
    void record(const uint8_t* m, uint32_t n) {
        uint32_t command = 0;
        if (ComControl::cnpGetCommand(m, n, 0x11, &command, nullptr) < 0) return;
        ComControl::cnpGetHndl c;
        uint32_t code = 0;
        if (ComControl::cnpGetResetData(m, &c) < 0 ||
            ComControl::cnpGetDataValue(m, &c, ComControl::CNP_TYPE_U32, &code, 1) < 0)
            return;
        char t[32];
        snprintf(t, sizeof t, "%06x:%08x;", (unsigned)command, (unsigned)code);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Answers += t;
    }
    void sent(const uint8_t* m, uint32_t n) {
        const char *name = nullptr, *path = nullptr;
        uint32_t offset = 0, length = 0, tag = 0;
        const uint8_t* data = nullptr;
        bool last = false;
        if (P::Decode_Send(m, n, &name, &path, &offset, &data, &length, &last, &tag) < 0) return;
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Sends += std::to_string(length) + (last ? "L" : "") + ",";
    }
    ComControl::IPortObserver& m_Target;
    std::mutex m_Mutex;
    std::string m_Sends, m_Answers;
};

// The file port's observer exists before the transferer does.
struct ForwardingPort : ComControl::IPortObserver {
    kerr_t event(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in, uint32_t inLength,
                 uint8_t* flags) override {
        return target != nullptr ? target->event(out, capacity, length, in, inLength, flags) : 0;
    }
    ComControl::IPortObserver* target = nullptr;
};

class NullComponentObserver : public ComControl::IUnitComponentObserver {
public:
    void notify(const ComControl::UnitComponent&) override { ++notifications; }
    std::atomic<int> notifications{0};
};

inline std::string readFile(const std::string& path) {
    std::string s;
    if (FILE* f = fopen(path.c_str(), "rb")) {
        char b[4096];
        size_t n;
        while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
        fclose(f);
    } else {
        return "<missing>";
    }
    return s;
}

inline bool writeFile(const std::string& path, const std::string& content) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr) return false;
    const bool ok = fwrite(content.data(), 1, content.size(), f) == content.size();
    return fclose(f) == 0 && ok;
}

inline std::string patterned(size_t n, unsigned seed) {
    std::string s(n, 0);
    for (size_t i = 0; i < n; ++i) s[i] = (char)((i * 131 + seed * 7 + (i >> 8)) & 0xFF);
    return s;
}

class LinkEnd {
public:
    // Ports: EEVT, MMIX, DS_A, d000; one synchroniser of each kind suffices.
    explicit LinkEnd(bool server)
        : port(syncTarget), eventPort(eventTarget), filePort(transfererPort), m_Server(server) {}
    ~LinkEnd() { stop(); }

    // Builds the field and starts the owner with its unit; the filter (may
    // be empty) is handed to the synchroniser.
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
            if (m_Server) {
                m_ClientUnit.reset(new ComControl::ClientUnit());
                if (m_ClientUnit->initialize(0, 1, 1, 0, 1, m_UnitObserver, 1024) < 0) return;
            } else {
                m_ServerUnit.reset(new ComControl::ServerUnit());
                if (m_ServerUnit->initialize(0, 1, 1, 0, 1, kLoopback, owner, m_UnitObserver, 1024) < 0) return;
            }
            if (unit().setEventPortName(0, "EVT") < 0 || unit().setMmsPortName(0, "MIX") < 0 ||
                unit().setDirectoryPortName(0, "S_A") < 0)
                return;
            if (unit().registMms(0, "Mixing", facade, m_Filter.empty() ? nullptr : m_Filter.data(),
                                 (uint32_t)m_Filter.size(), 240) < 0)
                return;
            syncTarget.target = &sync();
            eventTarget.target = &events();
            if (!beginFiles()) return;
            if (m_Server) {
                ComControl::ClientUnit* units[1] = {m_ClientUnit.get()};
                m_Service.reset(new ComControl::ServerService());
                if (m_Service->initialize(units, 1, owner) < 0) return;
            }
            owner.dispatch = [this] {
                if (m_Hold) return;
                if (m_Service) (void)m_Service->runCallback();
                if (m_ServerUnit) (void)m_ServerUnit->runCallback();
                pump();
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
            r = vsocktest::onFreePort((long)ComControl::ServerService::SVC_E_FAILED, &p,
                                      [this](uint16_t q) { return m_Service->listen("127.0.0.1", q); });
        });
        return r >= 0 ? p : 0;
    }

    // Editor end: connects and waits (at most 5 s) for the link.
    bool connect(uint16_t p) {
        owner.run([&] { (void)m_ServerUnit->connect(kLoopback, p); });
        return vsocktest::waitFor([this] { return connected.load(); });
    }

    void stop() {
        if (!m_Begun() || m_Stopped) return;
        m_Stopped = true;
        owner.run([this] {
            owner.dispatch = nullptr;
            // The units' sockets go in the thread that made them; the
            // service before its unit, whose connection it owns.
            m_Service.reset();
            m_ClientUnit.reset();
            m_ServerUnit.reset();
            if (facade != nullptr) (void)broker.releaseFacade(&facade, "Mixing");
            if (writer != nullptr) (void)broker.releaseFacade(&writer, "Mixing");
        });
        (void)owner.release();
        MMS::IField* f = nullptr;
        (void)broker.unregisterMmsInstance(&f, "Mixing");
        if (!dataFolder.empty()) (void)!system(("rm -rf '" + dataFolder + "'").c_str());
    }

    ComControl::AbstractUnit& unit() {
        return m_Server ? static_cast<ComControl::AbstractUnit&>(*m_ClientUnit) : *m_ServerUnit;
    }
    ComControl::EventMessenger& events() { return *static_cast<ComControl::EventMessenger*>(unit().component(0)); }
    ComControl::MmsSynchronizer& sync() { return *static_cast<ComControl::MmsSynchronizer*>(unit().component(1)); }
    ComControl::DirectorySynchronizer& dir() {
        return *static_cast<ComControl::DirectorySynchronizer*>(unit().component(2));
    }
    ComControl::FileTransferer& transferer() { return *dir().transferer(0); }
    ComControl::ESP& esp() { return *unit().stream(); }

    // One 50 ms period of the unit, the counter moved first.
    void period(int n = 1) {
        owner.run([&] {
            for (int i = 0; i < n; ++i) {
                if (periodsMoveCounter) oswrap_test_Advance1ms(50);
                (void)unit().periodicHandle(50);
                for (const std::string& name : dir().sendList())
                    if (ComControl::FileTransferer::isTmpFile(name.c_str())) tmpQueued = true;
                pump();
            }
        });
    }
    // While held, the socket's callbacks wait; release runs them.
    void hold(bool on) {
        owner.run([&] {
            m_Hold = on;
            if (!on && owner.dispatch) owner.dispatch();
        });
    }
    // The event port's reply room (0: the stream's); widening it offers a
    // held event again, as the stream does once bytes have left.
    void eventRoom(uint32_t room) {
        owner.run([&] {
            eventPort.room = room;
            if (room == 0) {
                (void)esp().onSent();
                pump();
            }
        });
    }
    void injectFile(const std::vector<uint8_t>& message) {
        owner.run([&] {
            filePort.inject.push_back(message);
            (void)esp().writeRequest("d000");
        });
    }
    std::string file(const std::string& name) const { return folder + "/" + name; }

    // Writes through the writer facade (another user of the field) in the
    // owner thread, then asks the synchroniser to send.
    kerr_t write(const char* root, const char* path, unsigned int index, int value, unsigned int level = 0) {
        kerr_t r = 0;
        owner.run([&] {
            r = writeHere(root, path, index, value, level);
            (void)unit().notifyPrmChanged();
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
    // What settling is read from, in the owner thread: "queued taken
    // pending", the frames this end put on the link and took from it, and 1
    // while a send step of this end waits for room.
    std::string linkCounts() {
        std::string s;
        owner.run([&] {
            const bool pending = sync().isSendPending() || events().isSendPending() || dir().isSendPending() ||
                                 transferer().isSendPending();
            s = std::to_string(esp().framesQueued()) + " " + std::to_string(esp().framesTaken()) +
                (pending ? " 1" : " 0");
        });
        return s;
    }
    unsigned status() {
        unsigned s = 0;
        owner.run([&] { s = sync().syncStatus(); });
        return s;
    }
    bool matched() {
        bool m = false;
        owner.run([&] { m = sync().isTargetMatched(); });
        return m;
    }

    DeviceControl::MMSMutex mutex;
    std::unique_ptr<MMS::Field> field;
    DeviceControl::MMSInstanceBroker broker;
    DeviceControl::IFacade* facade = nullptr;
    DeviceControl::IFacade* writer = nullptr;
    vcomtest::OwnerThread owner;
    // The synchronisers behind the recording ports, once the unit has them.
    ForwardingPort syncTarget, eventTarget;
    CountingPort port;
    CountingExecutor executor;
    EventPort eventPort;
    TestAccessor accessor;
    ExtensionStrategy strategy;
    RecordingMonitor monitor;
    // Counts what the unit reports of its synchronisers' states.
    NullComponentObserver observer;
    ForwardingPort transfererPort;
    FilePort filePort;
    std::string dataFolder, folder;
    std::atomic<bool> connected{false};
    std::atomic<bool> tmpQueued{false};
    // False: periods leave the counter to the wall clock, for periods run
    // back to back while messages cross in real time (the link's silence
    // limit then counts real time as well).
    bool periodsMoveCounter = true;

private:
    bool m_Begun() const { return field != nullptr; }
    // The console end is the client unit.
    bool beginFiles() {
        dataFolder = klibtest::makeScratchFolder("rv8-link");
        if (dataFolder.empty()) return false;
        folder = dataFolder + "/SceneList/BankA";
        (void)mkdir((dataFolder + "/SceneList").c_str(), 0700);
        (void)mkdir(folder.c_str(), 0700);
        strategy.set("rv8s");
        if (unit().registEventExecutor(0, "Event", &executor, 240) < 0) return false;
        const ComControl::T_DIRECTORY_INITIALIZE_OPTION option{true, &strategy};
        if (accessor.initialize(1, folder.c_str(), 256, '/') < 0 ||
            unit().registDirectory(0, "SceneA", folder.c_str(), 101, &accessor, 240, &option) < 0)
            return false;
        transfererPort.target = &transferer();
        monitor.target = transferer().getProgressMonitor();
        transferer().setProgressMonitor(&monitor);
        return true;
    }
    // After each wake-up and period: once associated, what was received may
    // have changed the store, which the "Sync" thread's change wake-up
    // answers with notify; a send step that met a full port goes again.
    void pump() {
        if (!sync().isSendable()) return;
        if (sync().isSendPending()) (void)sync().writeRequest();
        if (!sync().isSendPending() && sync().syncStatus() == ComControl::MMS_SYNC_ASSOCIATED) (void)sync().notify();
        if (dir().isSendPending()) (void)dir().writeRequest();
        if (transferer().isSendPending()) (void)transferer().writeRequest();
    }

    // What the unit tells its owner, in the owner thread. Once the unit has
    // bound its synchronisers, the recording ports take their places.
    struct UnitObserver : ComControl::IUnitConnectObserver {
        explicit UnitObserver(LinkEnd& end) : end(end) {}
        void connected(int) override {
            (void)end.esp().registerVPortObserver(0, "EEVT", &end.eventPort);
            (void)end.esp().registerVPortObserver(1, "MMIX", &end.port);
            (void)end.esp().registerVPortObserver(3, "d000", &end.filePort);
            end.connected = true;
        }
        void connectFailed(int) override {}
        void disconnected(int) override { end.connected = false; }
        void unitStateChanged(int) override { ++end.observer.notifications; }
        LinkEnd& end;
    };

    bool m_Server;
    bool m_Stopped = false;
    bool m_Hold = false;
    UnitObserver m_UnitObserver{*this};
    std::vector<uint8_t> m_Filter;
    std::unique_ptr<ComControl::ServerService> m_Service;
    std::unique_ptr<ComControl::ClientUnit> m_ClientUnit;
    std::unique_ptr<ComControl::ServerUnit> m_ServerUnit;
};

}  // namespace comctrltest

#endif
