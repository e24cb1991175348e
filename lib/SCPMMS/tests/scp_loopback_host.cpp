// The console's SCP host on the loopback interface, for the end-to-end test:
// an SCP server over a TCP server socket of 10 connections, the parameter
// model over the store "Test" ("TEST:Level", x the index), one meter address
// and files confined to a temporary folder holding "a.bin" (01 02 03). One
// thread serves the socket, the 30 ms timer and the dirty check.
//
// Prints "port <n>" once it listens. Standard input, a line each:
//   set <x> <value>   the console writes TEST:Level x; answers "written"
//   quit              ends the program (as does the end of input)
// Options: --refuse <address>   connections from that peer are refused.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "SCP/ScpServer.h"
#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"
#include "fsw/fsw.h"
#include "scpmms_fixture.h"
#include "vsock/IVCom.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/vsock.h"
#include "vsock/tests/test_ports.h"

namespace {

using Clock = std::chrono::steady_clock;

// A flag and not a count: several changes before the next check are served by one pass. It is
// atomic because main's thread sets it while the host thread takes it.
std::atomic<bool> g_dirtyDue{false};

uint32_t hostChanged(uint16_t, uint8_t, uint32_t, uint32_t, uint32_t);

// Serves one meter address with three fixed levels. The count in getMeters, the num in getAttrib
// and the size of levels must stay equal.
class HostMeters : public SCP::ScpMeter {
public:
    uint32_t getAddressNum() override { return 1; }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        index = 0;
        return address.compare(0, "MTR:Host", 1) ? 0 : SCP::SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t) override { return address.assignLatin1("MTR:Host"); }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t) override {
        // Hands out a pointer to the member array without copying, so this object must outlive the
        // server's use of it.
        data = levels;
        count = 3;
        return 0;
    }
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t) override {
        attrib.address = L"MTR:Host";
        attrib.num = 3;
        attrib.type = SCP::ScpMeterAttrib::TYPE_LEVEL;
        return 0;
    }
    uint8_t levels[3] = {10, 44, 255};
};

// A file of the host's folder, read and written at once.
class HostFile : public SCP::ScpFile {
public:
    explicit HostFile(const std::string& folder) : m_folder(folder) {}
    // Closes a stream left open when the file object is destroyed without a close or an abort.
    ~HostFile() override {
        if (m_fd) fclose(m_fd);
    }
    // The result arrives through the callback before this method returns; the 0 returned says only
    // that the request was taken. Without an open file it answers an error and makes no callback.
    int32_t read(uint32_t offset, uint32_t count) override {
        if (!m_fd) return SCP::SCP_E_WRONG_SEQUENCE;
        // Lives on the stack, so the bytes are valid only while the callback runs.
        uint8_t block[SCP::SCP_FILE_BLOCK_SIZE];
        // Keeps fread inside the block. The callback receives the reduced count along with the
        // bytes actually read: for the three bytes of a.bin, offset 1 and count 2 give 2, and
        // offset 3 gives 0.
        if (count > sizeof block) count = sizeof block;
        size_t n = 0;
        if (fseek(m_fd, (long)offset, SEEK_SET) == 0) n = fread(block, 1, count, m_fd);
        m_pCallback->onReadCompleted(0, m_session, m_path, offset, count, (uint32_t)n, block);
        return 0;
    }
    int32_t write(uint32_t offset, uint32_t count, const uint8_t* data) override {
        if (!m_fd) return SCP::SCP_E_WRONG_SEQUENCE;
        // The seek is tested first, so nothing is written at an old position when it fails. A
        // failed seek or a short write is reported through the callback, while the method itself
        // still returns 0.
        const bool ok = fseek(m_fd, (long)offset, SEEK_SET) == 0 && fwrite(data, 1, count, m_fd) == count;
        m_pCallback->onWriteCompleted(ok ? 0 : SCP::SCP_E_INTERNAL, m_session, m_path, offset, count);
        return 0;
    }
    // A name that leaves the folder is not reported missing: its open
    // answers AccessDenied.
    bool fileExists() override {
        struct stat st;
        // The order matters: stat may use m_full only after join has filled it. A directory inside
        // the folder counts as missing, since only regular files pass.
        return !join() || (stat(m_full, &st) == 0 && S_ISREG(st.st_mode));
    }
    int32_t getFileSize(uint32_t& size) override {
        struct stat st;
        if (!join() || stat(m_full, &st) != 0) return SCP::SCP_E_ACCESS_DENIED;
        size = (uint32_t)st.st_size;
        return 0;
    }

protected:
    // Reads the whole file once to get its size and checksum. That leaves the stream at its end,
    // which does not matter because read seeks before each block.
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override {
        if (!join()) return SCP::SCP_E_ACCESS_DENIED;
        m_fd = fopen(m_full, "rb");
        if (!m_fd) return SCP::SCP_E_ACCESS_DENIED;
        std::string bytes;
        char b[4096];
        size_t n;
        while ((n = fread(b, 1, sizeof b, m_fd)) > 0) bytes.append(b, n);
        // Taken from the bytes read and not from stat, so size and checksum describe the same
        // data.
        size = (uint32_t)bytes.size();
        checksum = SCP::scp_calcChecksum(reinterpret_cast<const uint8_t*>(bytes.data()), size);
        m_pCallback->onOpenRCompleted(0, m_session, m_path, size, checksum);
        return 0;
    }
    int32_t openFileWrite(uint32_t) override {
        if (!join()) return SCP::SCP_E_ACCESS_DENIED;
        // Creates the file or empties an existing one at open, before any block arrives. The
        // announced size is not used.
        m_fd = fopen(m_full, "wb");
        if (!m_fd) return SCP::SCP_E_ACCESS_DENIED;
        m_pCallback->onOpenWCompleted(0, m_session, m_path);
        return 0;
    }
    int32_t closeFile() override {
        if (m_fd) fclose(m_fd);
        // A null stream makes later reads and writes answer a sequence error and keeps the
        // destructor from closing it twice.
        m_fd = nullptr;
        m_pCallback->onCloseCompleted(0, m_session, m_path);
        return 0;
    }
    // Only closes the stream: blocks already written stay in the file. The callback is tested
    // because createTemp passes none.
    int32_t abortFile(bool) override {
        if (m_fd) fclose(m_fd);
        m_fd = nullptr;
        if (m_pCallback) m_pCallback->onAbortCompleted(0, m_session, m_path);
        return 0;
    }

private:
    // The peer's name inside the folder; false for one that leaves it.
    bool join() {
        char name[256];
        uint32_t n = 0;
        for (uint32_t i = 0; i < m_path.size() && n + 1 < sizeof name; ++i) {
            const unsigned int c = m_path[i].get();
            // A zero character would end the C string early, so the path opened would differ from
            // the name asked for. Characters from 0x80 up are refused, which keeps the conversion
            // to char exact.
            if (c == 0 || c >= 0x80) return false;
            name[n++] = (char)c;
        }
        name[n] = '\0';
        // Keeping names inside the folder rests on this call: a negative result means no path may
        // be used.
        return fsw_joinPath(m_full, sizeof m_full, m_folder.c_str(), name) >= 0;
    }
    std::string m_folder;
    // Rebuilt by each join and meaningful only after join has returned true.
    char m_full[512] = {};
    FILE* m_fd = nullptr;
};

class HostFiles : public SCP::IScpFileFactory {
public:
    explicit HostFiles(const std::string& folder) : m_folder(folder) {}
    // The caller owns the returned file and gives it back through destroy.
    SCP::ScpFile* create(uint8_t session, const SCP::ScpString& path, SCP::IScpFileCallback* callback) override {
        HostFile* f = new HostFile(m_folder);
        (void)f->initialize(session, path, SCP::ScpFile::PERMISSION_READ | SCP::ScpFile::PERMISSION_WRITE, callback);
        return f;
    }
    SCP::ScpFile* createTemp(const SCP::ScpString& path) override { return create(0, path, nullptr); }
    // Deleting through the base pointer runs HostFile's destructor, which closes an open stream.
    void destroy(SCP::ScpFile* file) override { delete file; }

private:
    std::string m_folder;
};

// Refuses connections from one peer address.
class HostPeerFilter : public SCP::IScpPeerFilter {
public:
    explicit HostPeerFilter(const std::string& refused) : m_refused(refused) {}
    // Compares the peer's address as text, so the option must be spelled as the socket formats it,
    // for example 127.0.0.1. A peer whose address cannot be read is refused too.
    bool acceptSession(VCOM::IVCom& socket, int8_t id) override {
        VCOM::VComSocketAddress address;
        uint16_t port = 0;
        // The cast is unchecked and relies on main giving the server a VComTcpServerSocket.
        if (static_cast<VCOM::VComTcpServerSocket&>(socket).getChildDestination(id, address, port) < 0) return false;
        int32_t family = 0;
        char text[64] = {};
        if (address.get(family, text, sizeof text) < 0) return false;
        return m_refused != text;
    }
    bool acceptMaintenance(VCOM::IVCom&, int8_t, const char*) override { return true; }

private:
    std::string m_refused;
};

// Runs the server, the model and the socket in one thread: wakeups and ticks arrive as events for
// onEvent, and set-up and teardown arrive as bodies through call.
class HostThread : public TMS::AbstractThread, public VCOM::IVComWakeupFunction {
public:
    HostThread() : AbstractThread(8) {}
    ~HostThread() override { (void)release(); }

    kerr_t wakeup(uint16_t, VCOM::IVCom&) override { return sendEvent(0); }

    // Assigned and cleared only by bodies run through call, hence in the thread that invokes it.
    std::function<void()> onEvent;

protected:
    kerr_t onReceiveEvent(unsigned int) override {
        if (onEvent) onEvent();
        return 0;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override {
        std::function<void()> body;
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Takes the body out under the lock and runs it after, so the slot is already empty
            // while the body runs.
            body.swap(run);
        }
        if (body) body();
        return 0;
    }

public:
    // Runs body in the thread and waits for it.
    void call(std::function<void()> body) {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(mutex);
            // Uses the caller's body and done by reference; the caller waits for done, which keeps
            // both alive. The slot holds one body, so calls must not overlap.
            run = [&] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, 0x5C0D);
        (void)sendMessageWithWaiting(m);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

private:
    std::mutex mutex;
    std::function<void()> run;
};

HostThread* g_host = nullptr;

// Only marks the check as due and sends no event, so the check waits for the next event, at the
// latest a tick of main's ticker.
uint32_t hostChanged(uint16_t, uint8_t, uint32_t, uint32_t, uint32_t) {
    g_dirtyDue = true;
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string refused;
    // Stopping one short of the end ensures that argv[i + 1] exists. If the option is repeated,
    // the last one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (strcmp(argv[i], "--refuse") == 0) refused = argv[i + 1];

    // mkdtemp replaces the X characters in place and returns this same buffer, so it must be a
    // writable array and last as long as folder is used.
    char folderTemplate[] = "/tmp/scp_host_XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (!folder) return 1;
    {
        const std::string a = std::string(folder) + "/a.bin";
        FILE* f = fopen(a.c_str(), "wb");
        const unsigned char bytes[] = {1, 2, 3};
        if (!f || fwrite(bytes, 1, 3, f) != 3) return 1;
        fclose(f);
    }

    TMS::TMSystem system;
    if (vsock_wrappedSocketInitModule() != 0) return 1;
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    scpmmstest::TestStore store(RV8_TEST_DATA_DIR "/fixtures");
    if (!store.ok) return 1;
    scpmmstest::IndexConverter converter;
    // x selects index level 0 of the store parameter, and y level 5 means y is not used. The mask
    // 1u << 6 limits the row to product type 6, so it has to agree with the type set above.
    const SCPMMS::ParameterItem rows[] = {{"TEST:Level", "Level", 0, 5, 0, 1u << 6, nullptr, &converter, nullptr}};

    HostMeters meters;
    HostFiles files(folder);
    HostPeerFilter filter(refused);
    SCP::ScpDeviceController device;
    SCPMMS::ScpParameterForMMS model;
    VCOM::VComTcpServerSocket socket(10);
    SCP::IScpServer* server = nullptr;
    uint16_t port = 0;
    bool listening = false;

    HostThread host;
    g_host = &host;
    if (host.initialize("scpHost", 0, 0, 20000, 20000, 50, 100, TMS::AbstractMessage::getNullDataMap()) != 0 ||
        host.start(TMS::AbstractMessage::getNullDataMap()) != 0)
        return 1;

    Clock::time_point nextTimer = Clock::now();
    Clock::time_point nextDirty = Clock::now();
    // True after a pass that stopped on a full server output, so that the rest is tried again
    // without a new change.
    bool owed = false;
    // The model has no lock, so it is started in the thread that later serves it. An early return
    // leaves listening false, and main exits with 1.
    host.call([&] {
        server = SCP::createScpServer(0);
        if (!server) return;
        if (server->initialize(hostChanged, &socket, &device, &model, &meters, &files) != 0) return;
        // Set before the socket listens, so no connection can arrive ahead of the filter.
        if (!refused.empty()) server->setPeerFilter(&filter);
        (void)model.start(&store.facades, &store.factors, nullptr, &store.expressions, rows, 1, nullptr, 0);
        (void)model.initialize(server);
        if (socket.start(1, host) < 0) return;
        const VCOM::VComSocketAddress loopback(4, "127.0.0.1");
        // A port of the tests' range the listen takes: the next one where
        // another program had it.
        port = vsocktest::takeTestPort([&](uint16_t p) {
            const kerr_t r = socket.listen(loopback, p);
            // A pending listen also counts as having taken the port.
            return r >= 0 || r == VCOM::VCOM_PENDING;
        });
        listening = port != 0;
        // Installed last, so events that arrive during set-up find no handler and do nothing.
        host.onEvent = [&] {
            (void)socket.runCallback(*server);
            const Clock::time_point now = Clock::now();
            if (now >= nextTimer) {
                (void)server->onTimer();
                nextTimer = now + std::chrono::milliseconds(30);
            }
            // The exchange comes first, so the flag is cleared on every event and before the pass:
            // a change made during the pass raises it again. A new change is checked at once,
            // while owed output waits for nextDirty.
            if (g_dirtyDue.exchange(false) || (owed && now >= nextDirty)) {
                uint32_t count = 0;
                owed = model.checkDirty(count) == SCPMMS::ScpParameterForMMS::E_OUTPUT_FULL;
                // Spaces the retries: a pass that finds the output full at 0 ms is repeated from
                // 50 ms on, unless a new change brings it forward.
                nextDirty = now + std::chrono::milliseconds(50);
            }
        };
    });
    if (!server || !listening) return 1;
    // The flush matters, since a test must read the port before it can connect.
    std::cout << "port " << port << std::endl;

    std::atomic<bool> running{true};
    // Keeps events coming when the socket is idle, which the timer, the retries and changes marked
    // by hostChanged depend on.
    std::thread ticker([&] {
        while (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            (void)host.sendEvent(1);
        }
    });

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "quit") break;
        if (word == "set") {
            // Starts at 0 like value, so a missing number counts as 0: "set 3" writes 0 to x 3.
            uint32_t x = 0;
            int value = 0;
            in >> x >> value;
            const kerr_t r = store.write("Level", x, value);
            // Raised before the event is sent, so the woken thread finds it. The answer printed
            // below gives the store's result and does not mean that a client has received the
            // value.
            g_dirtyDue = true;
            (void)host.sendEvent(2);
            std::cout << (r >= 0 ? "written" : "refused") << std::endl;
        }
    }

    running = false;
    ticker.join();
    host.call([&] {
        // With the handler gone, no event can use what is taken down next: the socket, then the
        // model, and last the server the model reports to.
        host.onEvent = nullptr;
        (void)socket.stop();
        (void)model.stop();
        (void)SCP::destroyScpServer(server);
    });
    (void)host.release();
    (void)vsock_wrappedSocketEndModule();
    const std::string a = std::string(folder) + "/a.bin";
    // The file goes first because rmdir removes only an empty folder.
    unlink(a.c_str());
    rmdir(folder);
    return 0;
}
