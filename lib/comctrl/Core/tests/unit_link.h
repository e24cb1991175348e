// The two ends of a console link made of units, for the tests and the
// benchmark. Both ends hold the 18 synchronised fields built from the
// installed descriptors, each registered with a broker of its own and reached
// through "Sync" facades, and five data folders.
// - VirtualConsole: a server service with two client units and a test event
//   executor, as a console built from this code keeps them.
// - EditorSync: the editor's "Sync" thread: one server unit (unit id 0,
//   buffer 0x100000), runCallback after each wake-up, then the next
//   synchronisation step; tick() is its 50 ms period (the millisecond counter
//   moved by the test hook unless told not to), with the keep-alive: "KeepAlive" after 1000 ms
//   without sending, disconnect after 10000 ms without receiving.
#ifndef COMCTRL_CORE_TESTS_UNIT_LINK_H
#define COMCTRL_CORE_TESTS_UNIT_LINK_H

#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneCore/SyncStatusInfo.h"
#include "comctrl/Core/ClientUnit.h"
#include "comctrl/Core/ServerService.h"
#include "comctrl/Core/ServerUnit.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_loglimit.h"
#include "link_end.h"

namespace unitlink {

using comctrltest::kLoopback;

struct FieldInfo {
    const char* name;
    const char* shortName;
};
const FieldInfo kFields[18] = {
    {"Mixing", "MIX"},      {"Processing", "PRC"},  {"FX", "FX"},           {"Setup", "SUP"},
    {"StaticSetup", "STA"}, {"Security", "SEC"},    {"Volatile", "VOL"},    {"Status", "STS"},
    {"Calibration", "CAL"}, {"Property", "PRO"},    {"SceneList", "SCL"},   {"SceneStatus", "SCS"},
    {"SceneInfo", "SCN"},   {"PresetInfo", "PST"},  {"ProjectInfo", "PRJ"}, {"ConsoleSetup", "CST"},
    {"Diagnostics", "DIG"}, {"ConsoleStatus", "CSS"},
};
constexpr uint32_t kFieldCount = 18;

struct DirInfo {
    const char* name;
    const char* port;
    const char* folder;
    const char* extension;
    uint32_t limit;
};
const DirInfo kDirs[5] = {
    {"SceneA", "S_A", "SceneList/BankA", "rv8s", 101},     {"SceneB", "S_B", "SceneList/BankB", "rv8s", 101},
    {"LibraryA", "L_A", "Library/BankA", "rv8p", 1000},    {"LibraryB", "L_B", "Library/BankB", "rv8p", 1000},
    {"LibraryDante", "L_D", "Library/Dante", "rv8p", 20},
};
constexpr uint32_t kDirCount = 5;
constexpr uint32_t kTag = 240;

// Both ends name the same ports for the same components.
inline kerr_t nameEditorPorts(ComControl::AbstractUnit& unit) {
    kerr_t r = unit.setEventPortName(0, "EVT");
    for (uint32_t i = 0; i < kFieldCount && r >= 0; ++i) r = unit.setMmsPortName(i, kFields[i].shortName);
    for (uint32_t j = 0; j < kDirCount && r >= 0; ++j) r = unit.setDirectoryPortName(j, kDirs[j].port);
    return r;
}

// Keeps every text of the debug output.
class RecordingLowIO : public DBGC::IDebugConsoleLowIO {
public:
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback&) override { return 0; }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return -1; }
    kerr_t receive(unsigned char*, unsigned int, unsigned int* received) override {
        if (received != nullptr) *received = 0;
        return 0;
    }
    kerr_t send(const unsigned char* data, unsigned int length, unsigned int* taken) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Text.append((const char*)data, length);
        if (taken != nullptr) *taken = length;
        return 0;
    }
    kerr_t flush() override { return 0; }
    kerr_t runCallback() override { return 0; }
    std::string text() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Text;
    }
    bool contains(const std::string& s) { return text().find(s) != std::string::npos; }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Text.clear();
    }

private:
    std::mutex m_Mutex;
    std::string m_Text;
};

// One per process, registered on first use.
inline RecordingLowIO& debugOutput() {
    static RecordingLowIO io;
    static const bool added = dbgAddLowIO(io) >= 0;
    (void)added;
    return io;
}

// The debug output as a case in a process of its own meets it: nothing
// recorded, and no line held back by a period that a case before began
// (the lines a peer can cause are limited per peer, and every link here is
// loopback).
inline RecordingLowIO& freshDebugOutput() {
    RecordingLowIO& io = debugOutput();
    io.clear();
    KLIB::LogLimiter::test_Forget();
    return io;
}

// Records what a unit tells its owner, as "connected 0;" and so on.
class ConnectLog : public ComControl::IUnitConnectObserver {
public:
    void connected(int id) override { add("connected", id); }
    void connectFailed(int id) override { add("connectFailed", id); }
    void disconnected(int id) override { add("disconnected", id); }
    void unitStateChanged(int id) override {
        ++stateChanges;
        if (onStateChanged) onStateChanged(id);
    }
    std::string text() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Text;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Text.clear();
    }
    bool contains(const std::string& s) { return text().find(s) != std::string::npos; }
    std::function<void(int)> onConnected, onDisconnected, onStateChanged;
    std::atomic<int> stateChanges{0};

private:
    void add(const char* what, int id) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Text += std::string(what) + " " + std::to_string(id) + ";";
        }
        if (strcmp(what, "connected") == 0 && onConnected) onConnected(id);
        if (strcmp(what, "disconnected") == 0 && onDisconnected) onDisconnected(id);
    }
    std::mutex m_Mutex;
    std::string m_Text;
};

// The 18 fields from the installed descriptors, one root each named after
// its field, registered with a broker of their own.
class Store {
public:
    bool build() {
        (void)oswrap_init();
        if (broker.initialize(mutex, nullptr) < 0) return false;
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        for (const FieldInfo& f : kFields) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + f.name + ".xml";
            if (field->startBuild() < 0 ||
                MMS::XmlParser::Parse(field.get(), f.name, 24, f.name, 24, kDir, sizeof kDir, file.c_str(),
                                      (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0 ||
                field->linkBuild(1) < 0 || field->finishBuild(1) < 0 ||
                broker.registerMmsInstance(field.get(), f.name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL,
                                           0) < 0)
                return false;
            fields.push_back(std::move(field));
        }
        return true;
    }
    // In the owner thread: the writer facades (another user of each field).
    bool openWriters(unsigned int id) {
        for (const FieldInfo& f : kFields) {
            DeviceControl::IFacade* w = nullptr;
            if (broker.getFacade(&w, f.name, true, 0, 1, id) < 0) return false;
            writers.push_back(w);
        }
        return true;
    }
    // In the owner thread: one "Sync" facade per field.
    bool openSync(std::vector<DeviceControl::IFacade*>& out, unsigned int id) {
        for (const FieldInfo& f : kFields) {
            DeviceControl::IFacade* s = nullptr;
            if (broker.getFacade(&s, f.name, true, 1, 1, id) < 0) return false;
            out.push_back(s);
            m_Opened.push_back({s, f.name});
        }
        return true;
    }
    void closeAll() {
        for (size_t i = 0; i < writers.size(); ++i) (void)broker.releaseFacade(&writers[i], kFields[i].name);
        writers.clear();
        for (auto& o : m_Opened) (void)broker.releaseFacade(&o.first, o.second);
        m_Opened.clear();
    }
    void unregister() {
        for (const FieldInfo& f : kFields) {
            MMS::IField* field = nullptr;
            (void)broker.unregisterMmsInstance(&field, f.name);
        }
    }
    // Every root's export image digest, field by field.
    std::string digests() {
        std::string s;
        for (size_t i = 0; i < writers.size(); ++i) s += comctrltest::imageDigest(writers[i], kFields[i].name) + " ";
        return s;
    }
    // Changes one parameter of field i's root to another value in range;
    // the first parameter that takes an integer write. 0 on success.
    kerr_t change(uint32_t i, int salt) {
        DeviceControl::IFacade* w = writers[i];
        const char* root = kFields[i].name;
        unsigned int count = 0;
        if (w->getPrmNum(&count, root) < 0) return -1;
        for (unsigned int p = 0; p < count; ++p) {
            unsigned int fast[5] = {}, channel[5] = {}, levels = 0;
            if (w->cnvPrmIndexToFastAddr(fast, channel, &levels, 5, root, p) < 0) continue;
            KVariant cur, lo, hi;
            if (w->getPrmFast(&cur, nullptr, root, fast, channel, levels, 0) < 0) continue;
            if (cur.getType() == 2) {
                const std::string text = "t" + std::to_string(salt) + "-" + std::to_string(p);
                KVariant value;
                if (value.setString(text.c_str(), (unsigned)text.size()) >= 0 &&
                    w->setPrmFast(value, root, fast, channel, levels, 1, 1, 0, 0, nullptr) >= 0)
                    return 0;
                continue;
            }
            if (w->getPrmMinFast(&lo, root, fast, levels) < 0 || w->getPrmMaxFast(&hi, root, fast, levels) < 0)
                continue;
            bool ok1 = false, ok2 = false, ok3 = false;
            const long long c = cur.getType() == 1 ? (long long)cur.toUInt32(&ok1) : cur.toInt32(&ok1);
            const long long a = lo.getType() == 1 ? (long long)lo.toUInt32(&ok2) : lo.toInt32(&ok2);
            const long long b = hi.getType() == 1 ? (long long)hi.toUInt32(&ok3) : hi.toInt32(&ok3);
            if (!ok1 || !ok2 || !ok3 || a >= b) continue;
            long long v = a + (c - a + 1 + (salt % (b - a))) % (b - a + 1);
            if (v == c) v = c == b ? a : c + 1;
            const KVariant value = cur.getType() == 1 ? KVariant((unsigned int)v) : KVariant((int)v);
            if (w->setPrmFast(value, root, fast, channel, levels, 1, 1, 0, 0, nullptr) >= 0) return 0;
        }
        return -1;
    }

    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;
    std::vector<std::unique_ptr<MMS::Field>> fields;
    std::vector<DeviceControl::IFacade*> writers;

private:
    std::vector<std::pair<DeviceControl::IFacade*, const char*>> m_Opened;
};

// The five data folders of one end, under a temporary folder of its own.
class DataFolders {
public:
    bool make() {
        root = klibtest::makeScratchFolder("rv8-units");
        if (root.empty()) return false;
        (void)mkdir((root + "/SceneList").c_str(), 0700);
        (void)mkdir((root + "/Library").c_str(), 0700);
        for (const DirInfo& d : kDirs)
            if (mkdir((root + "/" + d.folder).c_str(), 0700) != 0) return false;
        return true;
    }
    void remove() {
        if (!root.empty()) (void)!system(("rm -rf '" + root + "'").c_str());
        root.clear();
    }
    std::string folder(uint32_t j) const { return root + "/" + kDirs[j].folder; }
    std::string file(uint32_t j, const std::string& name) const { return folder(j) + "/" + name; }
    std::string root;
};

// What one unit registers: executor, 18 facades, 5 directories with their
// accessors and the program's send filters (one extension per folder), time
// stamps.
struct UnitSetup {
    comctrltest::CountingExecutor executor;
    std::vector<DeviceControl::IFacade*> facades;
    ComControl::FileAccessor accessors[kDirCount];
    ORVANE::OrvaneDirSyncStrategy strategies[kDirCount];
    comctrltest::RecordingMonitor monitors[kDirCount];

    kerr_t apply(ComControl::AbstractUnit& unit, const DataFolders& folders) {
        kerr_t r = nameEditorPorts(unit);
        if (r < 0) return r;
        if ((r = unit.registEventExecutor(0, "Event", &executor, kTag)) < 0) return r;
        for (uint32_t i = 0; i < kFieldCount; ++i)
            if ((r = unit.registMms(i, kFields[i].name, facades[i], nullptr, 0, kTag)) < 0) return r;
        for (uint32_t j = 0; j < kDirCount; ++j) {
            const std::string path = folders.folder(j);
            if ((r = accessors[j].initialize(1, path.c_str(), 256, '/')) < 0) return r;
            (void)strategies[j].set(&accessors[j], kDirs[j].extension);
            const ComControl::T_DIRECTORY_INITIALIZE_OPTION option{true, &strategies[j]};
            if ((r = unit.registDirectory(j, kDirs[j].name, path.c_str(), kDirs[j].limit, &accessors[j], kTag,
                                          &option)) < 0)
                return r;
            // Reports of the directory's transferer are kept, then handed on.
            auto* t = static_cast<ComControl::FileTransferer*>(unit.component(kFieldCount + 1 + 2 * j + 1));
            monitors[j].target = t->getProgressMonitor();
            t->setProgressMonitor(&monitors[j]);
        }
        return 0;
    }
};

inline uint32_t now1ms() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}

// ------------------------------------------------------------- console end

class VirtualConsole {
public:
    // Free units for an editor's new link while the console still holds its
    // old one.
    static constexpr uint32_t kUnits = 7;

    ~VirtualConsole() { stop(); }

    bool begin() {
        (void)debugOutput();
        if (!store.build() || !folders.make()) return false;
        owner.begin("syncConsole");
        bool ok = false;
        owner.run([&] {
            uint16_t task = 0;
            (void)oswrap_GetTskId(&task);
            if (!store.openWriters(0x20000u + task)) return;
            for (uint32_t k = 0; k < kUnits; ++k) {
                if (!store.openSync(setups[k].facades, 0x10000u + task + 0x1000u * k)) return;
                if (units[k].initialize((int)k, 1, kFieldCount, 0, kDirCount, logs[k], 0x100000) < 0) return;
                if (setups[k].apply(units[k], folders) < 0) return;
            }
            if (service.initialize(units, kUnits, owner) < 0) return;
            owner.dispatch = [this] {
                (void)service.runCallback();
                (void)service.notifyPrmChanged();
            };
            ok = true;
        });
        m_Begun = true;
        return ok;
    }

    uint16_t listen() {
        uint16_t p = 0;
        kerr_t r = 0;
        owner.run([&] {
            r = vsocktest::onFreePort((long)ComControl::ServerService::SVC_E_FAILED, &p,
                                      [this](uint16_t q) { return service.listen("127.0.0.1", q); });
        });
        return r >= 0 ? p : 0;
    }

    void period(int n = 1) {
        owner.run([&] {
            for (int i = 0; i < n; ++i) {
                if (periodsMoveCounter) oswrap_test_Advance1ms(50);
                (void)service.periodicHandle(50);
                (void)service.notifyPrmChanged();
            }
        });
    }

    // Changes one parameter in each of the first n fields (through another
    // facade), then lets the units send.
    kerr_t differ(uint32_t n, int salt) {
        kerr_t worst = 0;
        owner.run([&] {
            for (uint32_t i = 0; i < n && i < kFieldCount; ++i)
                if (store.change(i, salt) < 0) worst = -1;
            (void)service.notifyPrmChanged();
        });
        return worst;
    }

    std::string digests() {
        std::string s;
        owner.run([&] { s = store.digests(); });
        return s;
    }
    // As the console's "Sync" thread marks a client that has registered:
    // from then on only the silence limit applies to it. The count of the
    // clients marked now.
    int registerClients() {
        int n = 0;
        owner.run([&] {
            for (auto& u : units)
                if (!u.isFree() && !u.isHandshakeDone()) {
                    u.setHandshakeDone();
                    ++n;
                }
        });
        return n;
    }
    // linkCounts() of EditorSync, summed over the units (one holds the link).
    std::string linkCounts() {
        uint32_t queued = 0, taken = 0;
        bool undelivered = false;
        owner.run([&] {
            for (auto& u : units) {
                queued += u.stream()->framesQueued();
                taken += u.stream()->framesTaken();
                undelivered = undelivered || u.hasUndeliveredChanges();
            }
        });
        return std::to_string(queued) + " " + std::to_string(taken) + (undelivered ? " 1" : " 0");
    }

    template <class F>
    void inOwner(F f) {
        owner.run([&] { f(); });
    }

    void stop() {
        if (!m_Begun || m_Stopped) return;
        m_Stopped = true;
        owner.run([this] {
            owner.dispatch = nullptr;
            (void)service.disconnect();
            store.closeAll();
        });
        (void)owner.release();
        store.unregister();
        folders.remove();
    }

    Store store;
    DataFolders folders;
    vcomtest::OwnerThread owner;
    ComControl::ClientUnit units[kUnits];
    ConnectLog logs[kUnits];
    UnitSetup setups[kUnits];
    ComControl::ServerService service;
    // False: periods leave the counter to the wall clock (see EditorSync::tick).
    bool periodsMoveCounter = true;

private:
    bool m_Begun = false;
    bool m_Stopped = false;
};

// -------------------------------------------------------------- editor end

class EditorSync {
public:
    ~EditorSync() { stop(); }

    bool begin() {
        (void)debugOutput();
        if (!store.build() || !folders.make()) return false;
        owner.begin("syncEditor");
        bool ok = false;
        owner.run([&] {
            uint16_t task = 0;
            (void)oswrap_GetTskId(&task);
            if (!store.openWriters(0x20000u + task) || !store.openSync(setup.facades, 0x10000u + task)) return;
            if (unit.initialize(0, 1, kFieldCount, 0, kDirCount, kLoopback, owner, log, 0x100000) < 0) return;
            if (setup.apply(unit, folders) < 0) return;
            log.onConnected = [this](int) {
                m_Step = 0;
                m_Started = 0;
                m_StepDue = true;
                m_Dropped = false;
            };
            log.onStateChanged = [this](int) { m_StepDue = true; };
            owner.dispatch = [this] {
                (void)unit.runCallback();
                nextStep();
            };
            ok = true;
        });
        m_Begun = true;
        return ok;
    }

    // Connects; the outcome arrives as connected or connectFailed.
    kerr_t connect(uint16_t port) {
        kerr_t r = 0;
        owner.run([&] { r = unit.connect(kLoopback, port); });
        return r;
    }

    // The 50 ms period of the "Sync" thread, n times. Without moving the
    // counter for periods run back to back while messages cross in real
    // time: the keep-alive and silence limits then count real time as well.
    void tick(int n = 1, bool moveCounter = true) {
        owner.run([&] {
            for (int i = 0; i < n; ++i) {
                if (moveCounter) oswrap_test_Advance1ms(50);
                (void)unit.periodicHandle(50);
                (void)unit.notifyPrmChanged();
                if (unit.isConnected() && !m_Dropped) {
                    const uint32_t t = now1ms();
                    if (unit.msSinceSent(t) >= 1000 && unit.sendEvent(0, 0, "KeepAlive", "") >= 0)
                        ++keepAlives;
                    if (unit.msSinceReceived(t) >= 10000) {
                        (void)unit.disconnect();
                        m_Dropped = true;
                        ++drops;
                    }
                }
                nextStep();
            }
        });
    }

    // Every field associated and every directory synchronised.
    bool ready() {
        bool r = false;
        owner.run([&] {
            r = m_Step == kFieldCount + 1;
            for (uint32_t j = 0; j < kDirCount && r; ++j) {
                uint32_t st = 0;
                r = unit.getVDirSyncStatus(&st, j) == 0 && st == ComControl::DIR_SYNC_SYNCHRONIZED;
            }
        });
        return r;
    }
    std::string mmsStatuses() {
        std::string s;
        owner.run([&] {
            for (uint32_t i = 0; i < kFieldCount; ++i) {
                uint32_t st = 9;
                (void)unit.mmsSyncStatus(i, &st);
                s += std::to_string(st);
            }
        });
        return s;
    }
    std::string digests() {
        std::string s;
        owner.run([&] { s = store.digests(); });
        return s;
    }
    kerr_t change(uint32_t field, int salt) {
        kerr_t r = 0;
        owner.run([&] {
            r = store.change(field, salt);
            (void)unit.notifyPrmChanged();
        });
        return r;
    }
    // What settling is read from, in the owner thread: "queued taken
    // undelivered", the frames this end put on the link and took from it,
    // and 1 while a change of this end has not reached the peer.
    std::string linkCounts() {
        std::string s;
        owner.run([&] {
            s = std::to_string(unit.stream()->framesQueued()) + " " + std::to_string(unit.stream()->framesTaken()) +
                (unit.hasUndeliveredChanges() ? " 1" : " 0");
        });
        return s;
    }
    uint32_t lastReceived() {
        uint32_t t = 0;
        owner.run([&] { t = unit.lastReceivedTime(); });
        return t;
    }
    bool isConnected() {
        bool c = false;
        owner.run([&] { c = unit.isConnected(); });
        return c;
    }
    template <class F>
    void inOwner(F f) {
        owner.run([&] { f(); });
    }

    void stop() {
        if (!m_Begun || m_Stopped) return;
        m_Stopped = true;
        owner.run([this] {
            owner.dispatch = nullptr;
            (void)unit.disconnect();
            (void)unit.runCallback();
            store.closeAll();
        });
        (void)owner.release();
        store.unregister();
        folders.remove();
    }

    Store store;
    DataFolders folders;
    vcomtest::OwnerThread owner;
    ComControl::ServerUnit unit;
    ConnectLog log;
    UnitSetup setup;
    std::atomic<int> keepAlives{0}, drops{0};
    std::atomic<bool> failed{false};

private:
    // The next synchronisation step, outside the unit's callbacks: every
    // field console to editor in order, then the five directories.
    void nextStep() {
        if (!m_StepDue || !unit.isConnected() || m_Dropped) return;
        m_StepDue = false;
        if (m_Step < kFieldCount) {
            uint32_t st = 0;
            (void)unit.mmsSyncStatus(m_Step, &st);
            if (st == ComControl::MMS_SYNC_ASSOCIATED) {
                ++m_Step;
            } else if (st != ComControl::MMS_SYNC_IDLE) {
                return;  // under way
            } else if (m_Started == m_Step + 1) {
                failed = true;  // it went back to idle: given up
                return;
            }
            if (m_Step < kFieldCount) {
                m_Started = m_Step + 1;
                if (unit.synchronizeMms(m_Step, ComControl::SYNC_SERVER_TO_CLIENT) < 0) failed = true;
                return;
            }
        }
        if (m_Step == kFieldCount) {
            for (uint32_t j = 0; j < kDirCount; ++j)
                if (unit.startVDirSync(j, ComControl::SYNC_SERVER_TO_CLIENT) < 0) failed = true;
            m_Step = kFieldCount + 1;
        }
    }

    bool m_Begun = false;
    bool m_Stopped = false;
    bool m_StepDue = false;
    bool m_Dropped = false;  // disconnect asked, its report not yet in
    uint32_t m_Step = 0;
    uint32_t m_Started = 0;
};

}  // namespace unitlink

#endif
