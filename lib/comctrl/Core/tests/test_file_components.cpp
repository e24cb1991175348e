// The file transferer and the directory synchroniser driven message by
// message on a port of their own: completion only after the last chunk's
// answer, received data kept when it cannot take its name, no temporary
// file left after a cancel or by a transferer that goes mid-file, answers
// that wait in order, a file that cannot start waiting behind the others,
// and a folder cleared before a synchronisation never sent as removals.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "comctrl/Core/DirectorySynchronizer.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/FileTransfererProtocol.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "comctrl_test_util.h"
#include "oswrap/oswrap.h"

using namespace ComControl;
typedef FileTransfererProtocol FT;
typedef DirectorySynchronizeProtocol D;
using comctrltest::Bytes;

namespace {

struct NullPort : IPort {
    kerr_t expandBufferSize(uint32_t) override { return 0; }
    kerr_t writeRequest(const char*) override {
        ++requests;
        return 0;
    }
    int requests = 0;
};

struct NullObserver : IUnitComponentObserver {
    void notify(const UnitComponent&) override {}
};

struct Monitor : IProgressMonitor {
    kerr_t start(const char*, FileTransStatus, uint32_t) override { return 0; }
    kerr_t update(const char* name, FileTransStatus s, uint32_t, bool last) override {
        if (last) log += "update " + std::string(name) + " " + std::to_string(s) + ";";
        return 0;
    }
    kerr_t cancel(const char* name, FileTransStatus s, kerr_t code) override {
        char c[12];
        snprintf(c, sizeof c, "%08x", (unsigned)code);
        log += "cancel " + std::string(name) + " " + std::to_string(s) + " " + c + ";";
        return 0;
    }
    std::string log;
};

// An accessor whose rename to one target fails with a chosen code, and
// whose open of one name fails.
class FaultyAccessor : public FileAccessor {
public:
    kerr_t rename(uint32_t h, const char* from, const char* to) override {
        if (to != nullptr && renameTarget == to) return renameError;
        return FileAccessor::rename(h, from, to);
    }
    kerr_t open(uint32_t h, const char* name, uint32_t mode) override {
        if (name != nullptr && unopenable == name) return FA_E_BUSY;
        return FileAccessor::open(h, name, mode);
    }
    std::string renameTarget, unopenable;
    kerr_t renameError = 0;
};

class ScratchFolder {
public:
    ScratchFolder() {
        char t[] = "/tmp/comctrl-components-XXXXXX";
        path = mkdtemp(t);
    }
    ~ScratchFolder() { (void)!system(("rm -rf '" + path + "'").c_str()); }
    std::string file(const std::string& name) const { return path + "/" + name; }
    void write(const std::string& name, const std::string& content) const {
        FILE* f = fopen(file(name).c_str(), "wb");
        fwrite(content.data(), 1, content.size(), f);
        fclose(f);
    }
    std::string read(const std::string& name) const { return readAt(file(name)); }
    static std::string readAt(const std::string& path) {
        FILE* f = fopen(path.c_str(), "rb");
        if (f == nullptr) return "<missing>";
        std::string s;
        char b[512];
        size_t n;
        while ((n = fread(b, 1, sizeof b, f)) > 0) s.append(b, n);
        fclose(f);
        return s;
    }
    std::string path;
};

class TransfererTest : public ::testing::Test {
protected:
    void SetUp() override { setUpIn(folder.path); }
    void setUpIn(const std::string& base) {
        (void)oswrap_init();
        ASSERT_EQ(accessor.initialize(1, base.c_str(), 256), 0);
        ASSERT_EQ(t.initialize(false, observer, 0), 0);
        ASSERT_EQ(t.setPortName("d000"), 0);
        ASSERT_EQ(t.setAccessor("SceneA", &accessor, 240), 0);
        t.setProgressMonitor(&monitor);
        ASSERT_EQ(t.setPort(&port), 0);
    }
    // Delivers a message; the reply, if any.
    Bytes deliver(const uint8_t* m, uint32_t n) {
        uint8_t reply[2400];
        uint32_t length = 0;
        uint8_t flags = 0;
        EXPECT_EQ(t.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0);
        return Bytes(reply, reply + length);
    }
    Bytes produce() {
        uint8_t out[2400];
        uint32_t length = 0;
        bool more = false;
        EXPECT_GE(t.eventSend(out, sizeof out, &length, &more), 0);
        return Bytes(out, out + length);
    }
    uint32_t answerOf(const Bytes& m) {
        uint32_t answer = 0xFFFFFFFF, command = 0;
        if (cnpGetCommand(m.data(), (uint32_t)m.size(), 0x11, &command, nullptr) < 0) return answer;
        cnpGetHndl c;
        (void)cnpGetResetData(m.data(), &c);
        (void)cnpGetDataValue(m.data(), &c, CNP_TYPE_U32, &answer, 1);
        return answer;
    }
    // The peer pushes a file of `content` to this end, in one chunk.
    Bytes receive(const char* path, const std::string& content, bool last = true) {
        uint8_t m[2400];
        uint32_t n = 0;
        EXPECT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneA", path, (uint32_t)content.size(), 240), 0);
        EXPECT_EQ(answerOf(deliver(m, n)), 0u);
        EXPECT_EQ(FT::Encode_Send(m, sizeof m, &n, "SceneA", path, 0, (const uint8_t*)content.data(),
                                 (uint32_t)content.size(), last, 240),
                  0);
        return deliver(m, n);
    }
    uint32_t startSend(const char* path, uint32_t size) {
        uint8_t m[512];
        uint32_t n = 0;
        EXPECT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneA", path, size, 240), 0);
        return answerOf(deliver(m, n));
    }
    // A Send of any size: the encoder keeps to the sender's chunk, so a
    // larger one is the largest with its data item grown.
    uint32_t send(const char* path, uint32_t offset, const std::string& data, bool last) {
        const uint32_t encoded = (uint32_t)std::min<size_t>(data.size(), FT::kChunk);
        std::vector<uint8_t> m(data.size() + 512);
        uint32_t n = 0;
        EXPECT_EQ(FT::Encode_Send(m.data(), (uint32_t)m.size(), &n, "SceneA", path, offset,
                                 data.empty() ? nullptr : (const uint8_t*)data.data(), encoded, last, 240),
                  0);
        m.resize(n);
        if (data.size() > encoded) {
            const uint8_t head[] = {0x11, (uint8_t)(encoded >> 24), (uint8_t)(encoded >> 16), (uint8_t)(encoded >> 8),
                                    (uint8_t)encoded};
            auto at = std::search(m.begin(), m.end(), head, head + sizeof head);
            EXPECT_NE(at, m.end());
            const size_t item = (size_t)(at - m.begin());
            const uint32_t count = (uint32_t)data.size();
            for (int i = 0; i < 4; ++i) m[item + 1 + i] = (uint8_t)(count >> (24 - 8 * i));
            m.insert(m.begin() + (long)(item + 5 + encoded), data.begin() + encoded, data.end());
            const uint32_t body = (uint32_t)m.size() - 5;
            for (int i = 0; i < 4; ++i) m[1 + i] = (uint8_t)(body >> (24 - 8 * i));
        }
        return answerOf(deliver(m.data(), (uint32_t)m.size()));
    }
    // A whole push in chunks of the sender's size; the answer to the last.
    uint32_t push(const char* path, const std::string& content) {
        uint32_t code = startSend(path, (uint32_t)content.size());
        for (size_t at = 0; code == 0;) {
            const size_t n = std::min<size_t>(FT::kChunk, content.size() - at);
            code = send(path, (uint32_t)at, content.substr(at, n), at + n == content.size());
            at += n;
            if (at == content.size()) break;
        }
        return code;
    }

    ScratchFolder folder;
    FaultyAccessor accessor;
    NullObserver observer;
    NullPort port;
    Monitor monitor;
    FileTransferer t;
};

TEST_F(TransfererTest, PushCompletesOnlyWithTheLastChunksAnswer) {
    folder.write("x.rv8s", "small file");
    ASSERT_EQ(t.transfer(false, "x.rv8s"), 0);
    EXPECT_EQ(t.transfer(false, "x.rv8s"), (kerr_t)0x80000006);
    const Bytes start = produce();
    ASSERT_FALSE(start.empty());
    uint8_t m[512];
    uint32_t n = 0;
    ASSERT_EQ(FT::Encode_StartSendAnswer(m, sizeof m, &n, "SceneA", "x.rv8s", 240, 0), 0);
    const Bytes send = deliver(m, n);
    bool last = false;
    uint32_t length = 0;
    const uint8_t* data = nullptr;
    const char *name = nullptr, *path = nullptr;
    uint32_t offset = 0, tag = 0;
    ASSERT_EQ(FT::Decode_Send(send.data(), (uint32_t)send.size(), &name, &path, &offset, &data, &length, &last, &tag), 0);
    EXPECT_TRUE(last);
    EXPECT_EQ(length, 10u);
    EXPECT_EQ(t.getStatus(), FILE_TRANS_SENDING) << "waits for the answer to the last chunk";
    EXPECT_EQ(monitor.log, "");

    // The receiver could not keep it: the push fails.
    ASSERT_EQ(FT::Encode_SendAnswer(m, sizeof m, &n, "SceneA", "x.rv8s", 0, 10, 240, 0x80002009), 0);
    EXPECT_TRUE(deliver(m, n).empty());
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
    EXPECT_EQ(monitor.log, "cancel x.rv8s 1 80002009;");

    monitor.log.clear();
    ASSERT_EQ(t.transfer(false, "x.rv8s"), 0);
    (void)produce();
    ASSERT_EQ(FT::Encode_StartSendAnswer(m, sizeof m, &n, "SceneA", "x.rv8s", 240, 0), 0);
    (void)deliver(m, n);
    ASSERT_EQ(FT::Encode_SendAnswer(m, sizeof m, &n, "SceneA", "x.rv8s", 0, 10, 240, 0), 0);
    (void)deliver(m, n);
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
    EXPECT_EQ(monitor.log, "update x.rv8s 1;");
}

TEST_F(TransfererTest, DataThatCannotTakeItsNameIsKept) {
    accessor.renameTarget = "x.rv8s";
    accessor.renameError = FA_E_KIND;
    const Bytes answer = receive("x.rv8s", "arrived");
    EXPECT_EQ(answerOf(answer), 0x80002005u) << "the sender learns that the file did not arrive";
    EXPECT_EQ(folder.read("x.rv8s"), "<missing>");
    EXPECT_EQ(folder.read("TMP000d000_x.rv8s"), "arrived") << "moved aside, not deleted";
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
    EXPECT_EQ(t.parkedFiles().size(), 0u) << "only a busy target is tried again";

    // A busy target: parked, answered as done, moved once free.
    accessor.renameError = FA_E_BUSY;
    accessor.renameTarget = "y.rv8s";
    EXPECT_EQ(answerOf(receive("y.rv8s", "later")), 0u);
    EXPECT_EQ(folder.read("TMP000d000_y.rv8s"), "later");
    EXPECT_EQ(monitor.log.find("update y.rv8s"), std::string::npos);
    ASSERT_EQ(t.periodicHandle(50), 0);
    EXPECT_EQ(folder.read("y.rv8s"), "<missing>");
    accessor.renameTarget.clear();
    ASSERT_EQ(t.periodicHandle(50), 0);
    EXPECT_EQ(folder.read("y.rv8s"), "later");
    EXPECT_NE(monitor.log.find("update y.rv8s 2;"), std::string::npos);
}

TEST_F(TransfererTest, CancelLeavesNoTemporaryFile) {
    (void)receive("x.rv8s", "first half", false);
    EXPECT_NE(folder.read("TMP000d000"), "<missing>");
    uint8_t m[512];
    uint32_t n = 0;
    ASSERT_EQ(FT::Encode_Cancel(m, sizeof m, &n, "SceneA", "x.rv8s", 240), 0);
    EXPECT_EQ(answerOf(deliver(m, n)), 0u);
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);

    // The same for this end's own cancel.
    (void)receive("z.rv8s", "part", false);
    ASSERT_EQ(t.cancel(), 0);
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
    const Bytes cancel = produce();
    uint32_t command = 0;
    ASSERT_EQ(cnpGetCommand(cancel.data(), (uint32_t)cancel.size(), 0x11, &command, nullptr), 0);
    EXPECT_EQ(command, (uint32_t)FT::CMD_CANCEL);
    EXPECT_STREQ(t.currentPath(), "");
}

// The unit goes while a file is under way (the editor's link thread makes a
// new one when its interface changes): its transferer leaves no temporary
// file, and the accessor, which the next unit's transferer takes over, has
// no file open, so that transferer takes the next push.
TEST_F(TransfererTest, ATransfererThatGoesMidFileLeavesNothingBehind) {
    folder.write("out.rv8s", "to send");
    for (bool receiving : {true, false}) {
        SCOPED_TRACE(receiving ? "receiving" : "sending");
        {
            FileTransferer gone;
            ASSERT_EQ(gone.initialize(false, observer, 0), 0);
            ASSERT_EQ(gone.setPortName("d000"), 0);
            ASSERT_EQ(gone.setAccessor("SceneA", &accessor, 240), 0);
            ASSERT_EQ(gone.setPort(&port), 0);
            if (receiving) {
                uint8_t m[512], reply[512];
                uint32_t n = 0, length = 0;
                uint8_t flags = 0;
                ASSERT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneA", "in.rv8s", 100, 240), 0);
                ASSERT_EQ(gone.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0);
                ASSERT_EQ(FT::Encode_Send(m, sizeof m, &n, "SceneA", "in.rv8s", 0, (const uint8_t*)"part", 4, false, 240),
                          0);
                ASSERT_EQ(gone.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0);
                ASSERT_EQ(gone.getStatus(), FILE_TRANS_RECEIVING);
                ASSERT_NE(folder.read("TMP000d000"), "<missing>");
            } else {
                ASSERT_EQ(gone.transfer(false, "out.rv8s"), 0);
                ASSERT_EQ(gone.getStatus(), FILE_TRANS_SENDING);
            }
        }
        EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
        EXPECT_EQ(accessor.isOpen(0), 0);
        EXPECT_EQ(push("in.rv8s", "whole"), 0u) << "the next transferer on the accessor";
        EXPECT_EQ(folder.read("in.rv8s"), "whole");
        EXPECT_EQ(folder.read("out.rv8s"), "to send");
        ASSERT_EQ(unlink(folder.file("in.rv8s").c_str()), 0);
    }
}

TEST_F(TransfererTest, RefusalsAndTimeOut) {
    uint8_t m[512];
    uint32_t n = 0;
    // Another association name, a chunk while idle, a path of 256.
    ASSERT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneB", "x.rv8s", 1, 240), 0);
    EXPECT_EQ(answerOf(deliver(m, n)), 0x80000003u);
    ASSERT_EQ(FT::Encode_Send(m, sizeof m, &n, "SceneA", "x.rv8s", 0, nullptr, 0, true, 240), 0);
    EXPECT_EQ(answerOf(deliver(m, n)), 0x80000002u);
    EXPECT_EQ(t.transfer(false, std::string(256, 'n').c_str()), (kerr_t)0x80000001);
    (void)receive("a.rv8s", "x", false);
    ASSERT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneA", "b.rv8s", 1, 240), 0);
    EXPECT_EQ(answerOf(deliver(m, n)), 0x80000002u) << "busy with another file";
    for (int i = 0; i < 101; ++i) ASSERT_EQ(t.periodicHandle(50), 0);
    EXPECT_EQ(t.getStatus(), FILE_TRANS_RECEIVING);
    ASSERT_EQ(t.periodicHandle(50), 0);
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
    EXPECT_NE(monitor.log.find("cancel a.rv8s 2 00000000;"), std::string::npos);
}

// Requests for another file while a part waits are refused, and the
// refusals are no progress: the part's time-out still removes it, and the
// next request is taken.
TEST_F(TransfererTest, RefusedRequestsHoldOffNoTimeOut) {
    (void)receive("x.rv8s", "first part", false);
    ASSERT_NE(folder.read("TMP000d000"), "<missing>");
    int periods = 0;
    for (; periods < 200 && t.getStatus() == FILE_TRANS_RECEIVING; ++periods) {
        EXPECT_EQ(startSend("y.rv8s", 20), 0x80000002u) << "busy with the part, period " << periods;
        ASSERT_EQ(t.periodicHandle(50), 0);
    }
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE) << "never timed out";
    EXPECT_LE(periods, 102);
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
    EXPECT_EQ(push("y.rv8s", "whole file"), 0u);
    EXPECT_EQ(folder.read("y.rv8s"), "whole file");
}

// A sender whose link stalled gives its file up and announces it again: the
// part it sent before is dropped and the file starts afresh at once, so
// what arrives is the new try alone.
TEST_F(TransfererTest, AFileAnnouncedAgainStartsAfresh) {
    folder.write("x.rv8s", "old");
    (void)receive("x.rv8s", "stale first part", false);
    EXPECT_EQ(push("x.rv8s", "new whole"), 0u);
    EXPECT_EQ(folder.read("x.rv8s"), "new whole");
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
}

// A peer that sends what no sender sends: the target keeps its bytes, the
// temporary file goes, and the transferer takes the next file.
TEST_F(TransfererTest, HostileChunksLeaveTheTargetAsItWas) {
    struct Chunk {
        uint32_t offset;
        std::string data;
        bool last;
    };
    struct Case {
        const char* what;
        uint32_t announced;
        std::vector<Chunk> chunks;
        uint32_t answer;  // of the last chunk
    };
    const std::string big(FT::kChunk, 'b');
    const Case cases[] = {
        {"too short for its size", 4000, {{0, "BAD", true}}, 0x80000001u},
        {"far beyond the end", 4000, {{100000, "x", true}}, 0x80000001u},
        {"a gap", 4000, {{0, big, false}, {FT::kChunk + 1, "x", false}}, 0x80000001u},
        {"an overlap", 4000, {{0, big, false}, {10, "x", false}}, 0x80000001u},
        {"past the announced size", 10, {{0, "0123456789+", false}}, 0x80002008u},
        {"a chunk above the sender's size", 4000, {{0, big + "b", false}}, 0x80002008u},
        {"the last flag after the size", 3, {{0, "abc", false}, {3, "d", true}}, 0x80002008u},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        folder.write("x.rv8s", "GOOD");
        ASSERT_EQ(startSend("x.rv8s", c.announced), 0u);
        uint32_t answer = 0;
        for (const Chunk& k : c.chunks) answer = send("x.rv8s", k.offset, k.data, k.last);
        EXPECT_EQ(answer, c.answer);
        EXPECT_EQ(folder.read("x.rv8s"), "GOOD");
        EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
        EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
        EXPECT_NE(monitor.log.find("cancel x.rv8s 2"), std::string::npos);
        monitor.log.clear();
    }
    EXPECT_EQ(startSend("y.rv8s", FileTransferer::kMaxFileSize + 1), 0x80002008u) << "refused before any byte";
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");

    std::string good(4000, 0);
    for (size_t i = 0; i < good.size(); ++i) good[i] = (char)('a' + i % 26);
    EXPECT_EQ(push("x.rv8s", good), 0u);
    EXPECT_EQ(folder.read("x.rv8s"), good);
    EXPECT_EQ(push("e.rv8s", ""), 0u) << "an empty file is one empty last chunk";
    EXPECT_EQ(folder.read("e.rv8s"), "");
}

// Before the end has judged its peer, the peer's pushes, pulls and
// removals are refused and no file is touched; its own transfers go on.
TEST_F(TransfererTest, ClosedReceptionTouchesNoFile) {
    folder.write("x.rv8s", "GOOD");
    t.setReceptionOpen(false);
    uint8_t m[512];
    uint32_t n = 0;
    EXPECT_EQ(startSend("x.rv8s", 3), 0x80000002u);
    ASSERT_EQ(FT::Encode_Remove(m, sizeof m, &n, "SceneA", "x.rv8s", 240), 0);
    EXPECT_EQ(answerOf(deliver(m, n)), 0x80000002u);
    ASSERT_EQ(FT::Encode_ReqSend(m, sizeof m, &n, "SceneA", "x.rv8s", 240), 0);
    EXPECT_EQ(answerOf(deliver(m, n)), 0x80000002u);
    EXPECT_EQ(send("x.rv8s", 0, "BAD", true), 0x80000002u);
    EXPECT_EQ(folder.read("x.rv8s"), "GOOD");
    EXPECT_EQ(folder.read("TMP000d000"), "<missing>");
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
    EXPECT_EQ(t.transfer(false, "x.rv8s"), 0) << "this end still sends";

    (void)t.cancel();
    (void)produce();
    t.setReceptionOpen(true);
    EXPECT_EQ(push("x.rv8s", "NEW"), 0u);
    EXPECT_EQ(folder.read("x.rv8s"), "NEW");
}

// The last bytes of a received file do not fit on the volume: the answer is
// an error, the file it was to replace keeps its bytes, and the transferer
// (whose stream is gone) takes the next file. Runs inside a mount namespace
// of its own on a small tmpfs.
class FullVolumeTest : public TransfererTest {
protected:
    void SetUp() override {
        const char* inside = getenv("RV8_TEST_FULL_VOLUME");
        if (inside != nullptr) setUpIn(inside);
    }
};

TEST_F(FullVolumeTest, FailedCloseKeepsTheOldFile) {
    const char* inside = getenv("RV8_TEST_FULL_VOLUME");
    if (inside == nullptr) {
        if (system("unshare -rm true >/dev/null 2>&1") != 0)
            GTEST_SKIP() << "no mount namespace can be made here (unshare -rm): the full-volume case is not run";
        char self[4096];
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        ASSERT_GT(n, 0);
        self[n] = 0;
        const std::string command = "unshare -rm sh -c 'mount -t tmpfs -o size=64k tmpfs \"" + folder.path +
                                    "\" && RV8_TEST_FULL_VOLUME=\"" + folder.path + "\" exec \"" + self +
                                    "\" --gtest_filter=FullVolumeTest.FailedCloseKeepsTheOldFile'";
        EXPECT_EQ(system(command.c_str()), 0) << command;
        return;
    }
    const std::string base = inside;
    auto read = [&](const std::string& name) { return ScratchFolder::readAt(base + "/" + name); };
    FILE* good = fopen((base + "/x.rv8s").c_str(), "wb");
    ASSERT_NE(good, nullptr);
    fputs("GOOD", good);
    ASSERT_EQ(fclose(good), 0);
    // Fill the volume to the last block.
    FILE* fill = fopen((base + "/fill").c_str(), "wb");
    ASSERT_NE(fill, nullptr);
    setvbuf(fill, nullptr, _IONBF, 0);
    const std::string block(512, 'f');
    for (int i = 0; i < 1000 && fwrite(block.data(), 1, block.size(), fill) == block.size(); ++i) {
    }
    (void)fclose(fill);

    const std::string content(4000, 'n');
    EXPECT_EQ(push("x.rv8s", content) & 0x80000000u, 0x80000000u);
    EXPECT_EQ(read("x.rv8s"), "GOOD");
    EXPECT_EQ(read("TMP000d000"), "<missing>");
    EXPECT_EQ(t.getStatus(), FILE_TRANS_NONE);
    EXPECT_EQ(accessor.isOpen(0), 0);

    ASSERT_EQ(unlink((base + "/fill").c_str()), 0);
    EXPECT_EQ(push("x.rv8s", content), 0u);
    EXPECT_EQ(read("x.rv8s"), content);
}

// ------------------------------------------------------------- directories

class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)oswrap_init();
        ASSERT_EQ(accessor.initialize(1, folder.path.c_str(), 256), 0);
        ASSERT_EQ(d.initialize(false, observer, 0, 1), 0);
        ASSERT_EQ(d.registDirectory("SceneA", folder.path.c_str(), 101, 240, true, nullptr), 0);
        ASSERT_EQ(d.transferer(0)->setPortName("d000"), 0);
        ASSERT_EQ(d.transferer(0)->setAccessor("SceneA", &accessor, 240), 0);
        ASSERT_EQ(d.setPortName("DS_A"), 0);
        ASSERT_EQ(d.setPort(&port), 0);
        ASSERT_EQ(d.transferer(0)->setPort(&port), 0);
    }
    Bytes deliver(uint32_t command, uint32_t capacity, uint32_t answer = 0) {
        uint8_t m[64], reply[64];
        uint32_t n = 0, length = 0;
        uint8_t flags = 0;
        EXPECT_EQ(D::Encode(m, sizeof m, &n, command, "SceneA", 7, answer), 0);
        EXPECT_EQ(d.eventReceived(capacity ? reply : nullptr, capacity, &length, m, n, &flags), 0);
        return Bytes(reply, reply + length);
    }
    // The next waiting message: command and answer.
    std::pair<uint32_t, uint32_t> produce() {
        uint8_t out[64];
        uint32_t length = 0, command = 0, tag = 0, answer = 0;
        bool more = false;
        EXPECT_EQ(d.eventSend(out, sizeof out, &length, &more), 0);
        if (length == 0) return {0, 0};
        (void)cnpGetCommand(out, length, 0x11, &command, nullptr);
        EXPECT_EQ(D::Decode(out, length, command, nullptr, &tag, &answer), 0);
        return {command, answer};
    }
    ScratchFolder folder;
    FaultyAccessor accessor;
    NullObserver observer;
    NullPort port;
    DirectorySynchronizer d;
};

TEST_F(DirectoryTest, AnswersWithoutRoomWaitInOrder) {
    EXPECT_TRUE(deliver(D::CMD_START_DIR_SYNC, 0).empty());
    EXPECT_EQ(d.getStatus(), DIR_SYNC_SYNCHRONIZED) << "the receiving end runs no first pass";
    EXPECT_TRUE(deliver(D::CMD_START_DIR_SYNC, 64).empty()) << "behind the waiting answer";
    EXPECT_TRUE(deliver(D::CMD_FINISH_DIR_SYNC, 0).empty());
    EXPECT_EQ(d.getStatus(), DIR_SYNC_STOPPING);
    EXPECT_EQ(produce(), std::make_pair((uint32_t)D::CMD_START_DIR_SYNC_ANSWER, 0u));
    EXPECT_EQ(produce(), std::make_pair((uint32_t)D::CMD_START_DIR_SYNC_ANSWER, 0x80000003u));
    EXPECT_EQ(produce(), std::make_pair((uint32_t)D::CMD_FINISH_DIR_SYNC_ANSWER, 0u));
    EXPECT_EQ(produce(), std::make_pair(0u, 0u));
    ASSERT_EQ(d.periodicHandle(50), 0);
    EXPECT_EQ(d.getStatus(), DIR_SYNC_IDLE);

    const Bytes refusal = deliver(D::CMD_REQ_DIR_SYNC, 64);
    ASSERT_FALSE(refusal.empty());
    uint32_t command = 0;
    ASSERT_EQ(cnpGetCommand(refusal.data(), (uint32_t)refusal.size(), 0x11, &command, nullptr), 0);
    EXPECT_EQ(command, (uint32_t)D::CMD_START_DIR_SYNC) << "an accepted request is answered by pushing";
}

// A peer that never reads and keeps asking: the answers wait up to a small
// bound, and the next one drops the link instead of growing the queue.
TEST_F(DirectoryTest, AnswersBeyondTheQueueDropTheLink) {
    uint8_t m[64], reply[64];
    uint32_t n = 0, length = 0;
    uint8_t flags = 0;
    ASSERT_EQ(D::Encode(m, sizeof m, &n, D::CMD_FINISH_DIR_SYNC, "SceneA", 7, 0), 0);
    for (size_t i = 0; i < DirectorySynchronizer::kMaxPendingActions; ++i)
        ASSERT_EQ(d.eventReceived(nullptr, 0, &length, m, n, &flags), 0) << i;
    EXPECT_LT(d.eventReceived(nullptr, 0, &length, m, n, &flags), 0);
    EXPECT_LT(d.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0) << "behind the full queue";
    EXPECT_EQ(produce(), std::make_pair((uint32_t)D::CMD_FINISH_DIR_SYNC_ANSWER, 0u));
}

TEST_F(DirectoryTest, FileThatCannotStartWaitsBehindTheOthers) {
    folder.write("a.rv8s", "a");
    folder.write("TMP000d000", "partial");
    accessor.unopenable = "a.rv8s";
    ASSERT_EQ(d.start(false), 0);
    EXPECT_EQ(produce().first, (uint32_t)D::CMD_START_DIR_SYNC);
    (void)deliver(D::CMD_START_DIR_SYNC_ANSWER, 64);
    EXPECT_EQ(d.getStatus(), DIR_SYNC_STARTING) << "first pass to go";
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_EQ(d.sendList().size(), 1u);
    EXPECT_EQ(d.sendList().front(), "a.rv8s");
    EXPECT_EQ(d.getStatus(), DIR_SYNC_SYNCHRONIZED) << "the temporary file is not part of the pass";
    EXPECT_STREQ(d.transferer(0)->currentPath(), "");

    // b is reported and queued behind a; a fails again and goes behind b,
    // which starts in the next period.
    folder.write("b.rv8s", "b");
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_EQ(d.sendList().size(), 2u);
    EXPECT_EQ(d.sendList().front(), "b.rv8s");
    ASSERT_EQ(d.periodicHandle(50), 0);
    EXPECT_STREQ(d.transferer(0)->currentPath(), "b.rv8s");
    ASSERT_EQ(d.sendList().size(), 1u);
    EXPECT_EQ(d.sendList().front(), "a.rv8s");

    // A name queued twice stays once; temporary names never enter.
    d.onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_MODIFIED, "a.rv8s");
    EXPECT_EQ(d.lastChangeResult(), (kerr_t)DirectorySynchronizer::KEPT_BACK);
    d.onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_ADDED, "TMP000d000");
    EXPECT_EQ(d.sendList().size(), 1u);
}
TEST_F(DirectoryTest, StopCancelsTheFileInFlightAndEndsWhenIdle) {
    folder.write("a.rv8s", "a");
    ASSERT_EQ(d.start(false), 0);
    EXPECT_EQ(d.start(false), (kerr_t)0x80000006);
    EXPECT_EQ(produce().first, (uint32_t)D::CMD_START_DIR_SYNC);
    (void)deliver(D::CMD_START_DIR_SYNC_ANSWER, 64);
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_STREQ(d.transferer(0)->currentPath(), "a.rv8s");
    ASSERT_EQ(d.stop(), 0);
    EXPECT_EQ(d.getStatus(), DIR_SYNC_STOPPING);
    EXPECT_EQ(produce().first, (uint32_t)D::CMD_FINISH_DIR_SYNC);
    ASSERT_EQ(d.periodicHandle(50), 0);
    EXPECT_EQ(d.getStatus(), DIR_SYNC_STOPPING) << "the Cancel has not left yet";
    uint8_t out[512];
    uint32_t length = 0;
    bool more = false;
    ASSERT_GE(d.transferer(0)->eventSend(out, sizeof out, &length, &more), 0);
    uint32_t command = 0;
    ASSERT_EQ(cnpGetCommand(out, length, 0x11, &command, nullptr), 0);
    EXPECT_EQ(command, (uint32_t)FT::CMD_CANCEL);
    ASSERT_EQ(d.periodicHandle(50), 0);
    EXPECT_EQ(d.getStatus(), DIR_SYNC_IDLE);
}

// A link ends, the folder is cleared for the next synchronisation (its
// memories prepared) and that one begins before this end's thread has had
// a period to look at the folder, as on a loaded machine: the clearing is
// no change of this end's, and no removal of it goes to the peer, however
// the synchronisation begins. What changes once it runs still goes.
TEST_F(DirectoryTest, AFolderClearedBeforeASynchronisationSendsNoRemovals) {
    const struct {
        const char* how;
        bool ask;   // this end starts it: asks for the peer's files, or pushes its own
        bool push;
    } starts[] = {
        {"the peer pushes unasked", false, false},
        {"this end asks the peer to push", true, false},
        {"this end pushes", true, true},
    };
    auto begin = [&](bool ask, bool push) {
        if (ask) {
            ASSERT_EQ(d.start(!push), 0);
            ASSERT_NE(produce().first, 0u);
        }
        (void)deliver(push ? D::CMD_START_DIR_SYNC_ANSWER : D::CMD_START_DIR_SYNC, 64);
        ASSERT_NE(d.getStatus(), DIR_SYNC_IDLE);
    };
    for (const auto& s : starts) {
        SCOPED_TRACE(s.how);
        folder.write("a.rv8s", "a");
        begin(s.ask, s.push);
        ASSERT_EQ(d.eventReset(), 0);
        ASSERT_EQ(unlink(folder.file("a.rv8s").c_str()), 0);
        begin(s.ask, s.push);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(d.periodicHandle(50), 0);
        EXPECT_TRUE(d.sendList().empty());
        EXPECT_STREQ(d.transferer(0)->currentPath(), "") << "a removal of the cleared file went out";

        folder.write("b.rv8s", "b");
        ASSERT_EQ(d.periodicHandle(50), 0);
        EXPECT_STREQ(d.transferer(0)->currentPath(), "b.rv8s") << "a file added while it runs";
        ASSERT_EQ(d.transferer(0)->eventReset(), 0);
        ASSERT_EQ(d.eventReset(), 0);
        ASSERT_EQ(unlink(folder.file("b.rv8s").c_str()), 0);
        ASSERT_EQ(d.periodicHandle(50), 0);
    }
}

// A scene replaced while the link stalls: its new file and its old one's
// removal are queued (the removal reported first). The new file goes
// first, is given up when no answer comes and goes again first; the old one
// goes only once the new one is there, and its removal is done only once
// the peer has answered it (a busy peer has it sent again).
TEST_F(DirectoryTest, AReplacedFileReachesThePeerBeforeTheOldOneGoes) {
    FileTransferer& t = *d.transferer(0);
    auto fromTransferer = [&] {
        uint8_t out[2400];
        uint32_t length = 0, command = 0;
        bool more = false;
        EXPECT_GE(t.eventSend(out, sizeof out, &length, &more), 0);
        if (length == 0 || cnpGetCommand(out, length, 0x11, &command, nullptr) < 0) return 0u;
        return command;
    };
    auto toTransferer = [&](uint8_t* m, uint32_t n) {
        uint8_t reply[2400];
        uint32_t length = 0;
        uint8_t flags = 0;
        EXPECT_EQ(t.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0);
    };
    ASSERT_EQ(d.start(false), 0);
    EXPECT_EQ(produce().first, (uint32_t)D::CMD_START_DIR_SYNC);
    (void)deliver(D::CMD_START_DIR_SYNC_ANSWER, 64);
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_EQ(d.getStatus(), DIR_SYNC_SYNCHRONIZED);

    folder.write("new.rv8s", "new");
    d.onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_REMOVED, "old.rv8s");
    d.onDirStatusChanged(FILECACHE::IVDirTreeCallback::REASON_ADDED, "new.rv8s");
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_STREQ(t.currentPath(), "new.rv8s") << "the new file before the old one's removal";
    EXPECT_EQ(fromTransferer(), (uint32_t)FT::CMD_START_SEND);
    EXPECT_EQ(d.getRequestedFileNum(false), 2u) << "the one on its way counts";
    for (int i = 0; i < 102 && d.unsettledFileCount() == 0; ++i) ASSERT_EQ(d.periodicHandle(50), 0);
    EXPECT_EQ(d.unsettledFileCount(), 1u) << "given up for want of an answer";
    ASSERT_STREQ(t.currentPath(), "new.rv8s") << "and sent again first";

    uint8_t m[512];
    uint32_t n = 0;
    EXPECT_EQ(fromTransferer(), (uint32_t)FT::CMD_START_SEND);
    ASSERT_EQ(FT::Encode_StartSendAnswer(m, sizeof m, &n, "SceneA", "new.rv8s", 240, 0), 0);
    toTransferer(m, n);
    ASSERT_EQ(FT::Encode_SendAnswer(m, sizeof m, &n, "SceneA", "new.rv8s", 0, 3, 240, 0), 0);
    toTransferer(m, n);
    EXPECT_EQ(d.unsettledFileCount(), 0u);
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_STREQ(t.currentPath(), "old.rv8s");
    EXPECT_EQ(fromTransferer(), (uint32_t)FT::CMD_REMOVE);
    EXPECT_STREQ(t.currentPath(), "old.rv8s") << "waits for the answer";
    ASSERT_EQ(FT::Encode_RemoveAnswer(m, sizeof m, &n, "SceneA", "old.rv8s", 240, 0x80000002), 0);
    toTransferer(m, n);
    ASSERT_EQ(d.periodicHandle(50), 0);
    ASSERT_STREQ(t.currentPath(), "old.rv8s") << "a busy peer gets it again";
    EXPECT_EQ(fromTransferer(), (uint32_t)FT::CMD_REMOVE);
    EXPECT_EQ(d.owedFiles().size(), 1u);
    ASSERT_EQ(FT::Encode_RemoveAnswer(m, sizeof m, &n, "SceneA", "old.rv8s", 240, 0), 0);
    toTransferer(m, n);
    EXPECT_STREQ(t.currentPath(), "");
    EXPECT_TRUE(d.owedFiles().empty());
    EXPECT_EQ(d.unsettledFileCount(), 0u);
    EXPECT_EQ(d.getRequestedFileNum(false), 0u);
}

// Files the peer pushed, one of them removed here before the folder's watch
// has looked at it (a scene stored over at once): its removal goes to the
// peer all the same, and the one that stays is not sent back.
TEST_F(DirectoryTest, AReceivedFileRemovedBeforeTheWatchLooksIsRemovedAtThePeer) {
    FileTransferer& t = *d.transferer(0);
    auto toTransferer = [&](uint8_t* m, uint32_t n) {
        uint8_t reply[2400];
        uint32_t length = 0;
        uint8_t flags = 0;
        EXPECT_EQ(t.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0);
    };
    (void)deliver(D::CMD_START_DIR_SYNC, 64);
    ASSERT_EQ(d.getStatus(), DIR_SYNC_SYNCHRONIZED);
    for (const char* name : {"stays.rv8s", "gone.rv8s"}) {
        uint8_t m[512];
        uint32_t n = 0;
        ASSERT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneA", name, 4, 240), 0);
        toTransferer(m, n);
        ASSERT_EQ(FT::Encode_Send(m, sizeof m, &n, "SceneA", name, 0, (const uint8_t*)"data", 4, true, 240), 0);
        toTransferer(m, n);
        ASSERT_EQ(folder.read(name), "data") << name;
    }
    ASSERT_EQ(unlink(folder.file("gone.rv8s").c_str()), 0);
    ASSERT_EQ(d.periodicHandle(50), 0);
    EXPECT_STREQ(t.currentPath(), "gone.rv8s") << "the removal reached no one";
    EXPECT_EQ(t.getStatus(), FILE_TRANS_REMOVING);
    EXPECT_TRUE(d.sendList().empty()) << "the file that stays is no change of this end";
}

// What a folder holds bounds what a peer may push into it: its extension,
// its largest file and its number of files; a file that replaces one takes
// no new room.
TEST(DirectoryGate, PushesTheFolderDoesNotHoldAreRefused) {
    (void)oswrap_init();
    struct Extension : IDirSyncStrategy {
        bool isSendFiltered(const char* name) override {
            const char* dot = strrchr(name, '.');
            return dot == nullptr || strcmp(dot, ".rv8s") != 0;
        }
    } filter;
    ScratchFolder folder;
    FileAccessor accessor;
    NullObserver observer;
    NullPort port;
    DirectorySynchronizer d;
    ASSERT_EQ(accessor.initialize(1, folder.path.c_str(), 256), 0);
    ASSERT_EQ(d.initialize(false, observer, 0, 1), 0);
    ASSERT_EQ(d.registDirectory("SceneA", folder.path.c_str(), 3, 240, true, &filter, 100), 0);
    FileTransferer& t = *d.transferer(0);
    ASSERT_EQ(t.setPortName("d000"), 0);
    ASSERT_EQ(t.setAccessor("SceneA", &accessor, 240), 0);
    ASSERT_EQ(t.setPort(&port), 0);
    folder.write("a.rv8s", "a");
    folder.write("b.rv8s", "b");
    folder.write("TMP000d001", "not counted");
    auto startSend = [&](const char* path, uint32_t size) {
        uint8_t m[512], reply[512];
        uint32_t n = 0, length = 0;
        uint8_t flags = 0;
        EXPECT_EQ(FT::Encode_StartSend(m, sizeof m, &n, "SceneA", path, size, 240), 0);
        EXPECT_EQ(t.eventReceived(reply, sizeof reply, &length, m, n, &flags), 0);
        uint32_t answer = 0xFFFFFFFF;
        cnpGetHndl c;
        (void)cnpGetResetData(reply, &c);
        (void)cnpGetDataValue(reply, &c, CNP_TYPE_U32, &answer, 1);
        if (answer == 0) (void)t.cancel();
        (void)t.eventSend(reply, sizeof reply, &length, nullptr);
        return answer;
    };
    const struct {
        const char* path;
        uint32_t size;
        uint32_t answer;
    } cases[] = {
        {"c.rv8s", 100, 0},                 // the third file, at the size limit
        {"c.rv8s", 101, 0x80002008u},       // above the folder's largest file
        {"c.exe", 1, 0x80002005u},          // an extension the folder does not hold
        {"noextension", 1, 0x80002005u},
        {"a\nb.rv8s", 1, 0x80002005u},      // a name no file of the console has
        {"../c.rv8s", 1, 0x80002005u},
    };
    for (const auto& c : cases) EXPECT_EQ(startSend(c.path, c.size), c.answer) << c.path << " " << c.size;
    EXPECT_EQ(folder.read("c.rv8s"), "<missing>");
    folder.write("c.rv8s", "c");
    EXPECT_EQ(startSend("d.rv8s", 1), 0x80002009u) << "the folder holds its limit of files";
    EXPECT_EQ(startSend("a.rv8s", 1), 0u) << "a replaced file takes no new room";
    EXPECT_EQ(folder.read("d.rv8s"), "<missing>");
    // The folder's bytes are bounded too (a, b and c hold one each).
    d.setMaxFolderBytes(12);
    EXPECT_EQ(startSend("a.rv8s", 11), 0x80002009u) << "the folder would hold 13 bytes";
    EXPECT_EQ(startSend("a.rv8s", 10), 0u) << "a replaced file gives its bytes back";
}

}  // namespace
