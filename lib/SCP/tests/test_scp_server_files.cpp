/*
 * Downloads a file in blocks through an ScpServer: command lines go in on a fake connection and
 * the answers are read back from it. The factory gives the server a file whose open reports back
 * at once, while its read merely stores a closure, so the test decides when the data arrives. An
 * exchange therefore returns nothing for a read, and running the closure afterwards yields the
 * answer. The base64 text of the answers is decoded and joined, then compared with the bytes the
 * factory holds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "SCP/ScpUtil.h"
#include "scp_fake_vcom.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

using XferFakeChild = scptest::FakeScpChild;

class XferFakeSocket : public XferFakeChild {
public:
    int32_t capacityOfConnection() override { return 1; }
    IVCom* getSession(int8_t id) override { return id == 1 ? &child : nullptr; }
    XferFakeChild child;
};

// A 1300-byte file whose reads complete when the test says so.
class XferLaterFile : public ScpFile {
public:
    explicit XferLaterFile(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    int32_t read(uint32_t offset, uint32_t count) override {
        // A new read replaces the stored closure. It captures this, so it may run only while the
        // file object exists, which is why XferFiles::destroy clears last.
        later = [this, offset, count] {
            const uint32_t size = (uint32_t)m_bytes.size();
            // The end test comes first because size - offset is unsigned and would wrap past the
            // end. At offset 1024 with count 512 this gives min(512, 276) = 276; at 1300 it gives
            // 0, reported with status 0 and a null pointer.
            const uint32_t n = offset >= size ? 0 : std::min(count, size - offset);
            m_pCallback->onReadCompleted(0, m_session, m_path, offset, count, n,
                                         n ? m_bytes.data() + offset : nullptr);
        };
        return 0;
    }
    int32_t write(uint32_t, uint32_t, const uint8_t*) override { return 0; }
    bool fileExists() override { return true; }
    int32_t getFileSize(uint32_t& size) override {
        size = (uint32_t)m_bytes.size();
        return 0;
    }
    std::function<void()> later;

protected:
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override {
        size = (uint32_t)m_bytes.size();
        checksum = scp_calcChecksum(m_bytes.data(), size);
        // Completing inside the call lets fopenr be answered within the same exchange, unlike
        // fread.
        m_pCallback->onOpenRCompleted(0, m_session, m_path, size, checksum);
        return 0;
    }
    int32_t openFileWrite(uint32_t) override { return 0; }
    int32_t closeFile() override { return 0; }
    int32_t abortFile(bool) override { return 0; }

private:
    // A reference to the factory's bytes, so the factory must outlive the files it creates.
    const std::vector<uint8_t>& m_bytes;
};

class XferFiles : public IScpFileFactory {
public:
    XferFiles() {
        // 7 is odd, so 256 bytes in a row hold each byte value once, which puts the full value
        // range through the base64 coding.
        for (int i = 0; i < 1300; ++i) bytes.push_back((uint8_t)(i * 7 + 3));
    }
    ScpFile* create(uint8_t session, const ScpString& path, IScpFileCallback* callback) override {
        last = new XferLaterFile(bytes);
        (void)last->initialize(session, path, 3, callback);
        return last;
    }
    ScpFile* createTemp(const ScpString& path) override { return create(0, path, nullptr); }
    void destroy(ScpFile* file) override {
        if (file == last) last = nullptr;
        delete file;
    }
    std::vector<uint8_t> bytes;
    XferLaterFile* last = nullptr;
};

// Collects 6 bits per character and emits a byte whenever 8 are held. Padding and quotes are not
// in the alphabet and are skipped; leftover bits below 8 are dropped. "TW" gives 19 * 64 + 22 =
// 1238 with 12 bits, and 1238 >> 4 = 77 is the first byte.
std::vector<uint8_t> xferBase64(const std::string& text) {
    static const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::vector<uint8_t> out;
    uint32_t bits = 0;
    int count = 0;
    for (char c : text) {
        const size_t v = alphabet.find(c);
        if (v == std::string::npos) continue;
        bits = (bits << 6) | (uint32_t)v;
        count += 6;
        if (count >= 8) {
            count -= 8;
            out.push_back((uint8_t)(bits >> count));
        }
    }
    return out;
}

std::vector<std::string> xferTokens(const std::string& line) {
    std::vector<std::string> out;
    size_t start = 0;
    while (start < line.size()) {
        size_t end = line.find_first_of(" \n", start);
        if (end == std::string::npos) end = line.size();
        if (end > start) out.push_back(line.substr(start, end - start));
        start = end + 1;
    }
    return out;
}

class ScpServerFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = createScpServer(0);
        ASSERT_NE(server, nullptr);
        ASSERT_EQ(server->initialize(nullptr, &socket, &device, &parameters, &meters, &files), 0);
        server->onAccepted(0, 0, 1);
    }
    void TearDown() override { EXPECT_EQ(destroyScpServer(server), 0); }
    std::string exchange(const std::string& line) {
        socket.child.sent.clear();
        socket.child.incoming += line + "\n";
        server->onReceived(0, 1);
        return socket.child.sent;
    }
    // The answer the pending read gives once it completes.
    std::string complete() {
        // The closure stays stored after it runs, so a second call without a new fread would
        // report the same read again.
        socket.child.sent.clear();
        if (files.last && files.last->later) files.last->later();
        return socket.child.sent;
    }

    XferFakeSocket socket;
    ScpDeviceController device;
    ScpParameter parameters;
    ScpMeter meters;
    XferFiles files;
    IScpServer* server = nullptr;
};

}  // namespace

TEST_F(ScpServerFileTest, BlocksRebuildTheFile) {
    const uint16_t whole = scp_calcChecksum(files.bytes.data(), 1300);
    EXPECT_EQ(exchange("fopenr big.bin"), "OK fopenr \"big.bin\" 1300 " + std::to_string(whole) + " 512\n");
    std::vector<uint8_t> rebuilt;
    // 512 bytes need 171 groups of four characters, 684 with padding; the last 276 bytes are
    // exactly 92 groups, 368.
    const struct {
        int start;
        int bytes;
        int encoded;
    } blocks[] = {{0, 512, 684}, {512, 512, 684}, {1024, 276, 368}};
    for (const auto& b : blocks) {
        // Nothing is answered before the read completes.
        EXPECT_EQ(exchange("fread big.bin " + std::to_string(b.start) + " 512"), "");
        const std::vector<std::string> t = xferTokens(complete());
        ASSERT_EQ(t.size(), 8u) << b.start;
        EXPECT_EQ(t[0], "OK");
        EXPECT_EQ(t[3], std::to_string(b.start));
        EXPECT_EQ(t[4], std::to_string(b.bytes));
        EXPECT_EQ(t[5], std::to_string(b.encoded));
        EXPECT_EQ(t[7].size(), (size_t)b.encoded);
        const std::vector<uint8_t> block = xferBase64(t[7]);
        EXPECT_EQ(t[6], std::to_string(scp_calcChecksum(block.data(), (uint32_t)block.size())));
        rebuilt.insert(rebuilt.end(), block.begin(), block.end());
    }
    EXPECT_EQ(rebuilt, files.bytes);
    // At the end there is no block left to carry.
    EXPECT_EQ(exchange("fread big.bin 1300 512"), "");
    EXPECT_EQ(complete(), "ERROR fread InvalidArgument\n");
    // big.bin has not been closed by a command here, and a second name is refused for opening as
    // well as for closing.
    EXPECT_EQ(exchange("fopenr other.bin"), "ERROR fopenr AccessDenied\n");
    EXPECT_EQ(exchange("fclose other.bin"), "ERROR fclose AccessDenied\n");
}
