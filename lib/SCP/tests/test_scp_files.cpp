/*
 * Sends raw file-transfer lines through a decoder, a command and the real controller to an
 * in-memory file, whose completion callback builds the reply text. The file completes inside the
 * call that started it, so one helper can send a line and return its answer. Contents, permissions
 * and a count of living file objects sit in a shared store, which lets the fixture prove after
 * each of its tests that no file object is left over. A transfer belongs to one session and one
 * path: open comes first, then blocks, then close or abort. A last test covers the controller
 * factories and a controller that does nothing.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "SCP/ScpFile.h"
#include "SCP/ScpServerCommands.h"
#include "SCP/ScpSessionData.h"
#include "SCP/ScpUtil.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;
using scptest::streamText;
using scptest::text;

namespace {

struct FilesStore {
    struct Entry {
        std::vector<uint8_t> bytes;
        // The default allows reading and writing. The tests use 1 for a file that cannot be opened
        // for writing and 0 for one that cannot be opened for reading.
        uint32_t permissions = 3;
    };
    std::map<std::string, Entry> files;
    // Raised by the file's constructor and lowered by its destructor, so a value above zero after
    // cleanup means a file object was not destroyed.
    int live = 0;
};

// A file in memory; operations complete at once through the callback.
class FilesMemoryFile : public ScpFile {
public:
    explicit FilesMemoryFile(FilesStore& store) : m_store(store) { ++m_store.live; }
    ~FilesMemoryFile() override { --m_store.live; }
    int32_t read(uint32_t offset, uint32_t count) override {
        const std::vector<uint8_t>& b = entry().bytes;
        // Testing the offset first keeps the subtraction from wrapping below zero. For three
        // stored bytes, offset 2 and count 5 give one byte; offset 3 gives none and a null data
        // pointer.
        const uint32_t n = offset >= b.size() ? 0 : std::min<uint32_t>(count, (uint32_t)b.size() - offset);
        m_pCallback->onReadCompleted(0, m_session, m_path, offset, count, n, n ? b.data() + offset : nullptr);
        return 0;
    }
    int32_t write(uint32_t offset, uint32_t count, const uint8_t* data) override {
        // The buffer grows but does not shrink, so rewriting an earlier range keeps what lies
        // behind it. The store stays untouched until the file is closed.
        m_pending.resize(std::max<size_t>(m_pending.size(), offset + count));
        std::copy(data, data + count, m_pending.begin() + offset);
        m_pCallback->onWriteCompleted(0, m_session, m_path, offset, count);
        return 0;
    }
    bool fileExists() override { return m_store.files.count(text(m_path)) != 0; }
    int32_t getFileSize(uint32_t& size) override {
        // The existence check has to come before entry(), which would otherwise create the path
        // merely by being asked for its size.
        size = fileExists() ? (uint32_t)entry().bytes.size() : 0;
        return 0;
    }

protected:
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override {
        size = (uint32_t)entry().bytes.size();
        checksum = scp_calcChecksum(entry().bytes.data(), size);
        m_pCallback->onOpenRCompleted(0, m_session, m_path, size, checksum);
        return 0;
    }
    int32_t openFileWrite(uint32_t) override {
        // A new write starts from nothing, not from the contents already in the store.
        m_pending.clear();
        m_pCallback->onOpenWCompleted(0, m_session, m_path);
        return 0;
    }
    int32_t closeFile() override {
        // Written bytes reach the store here, and only when the file was open for writing.
        // Aborting skips this step, so an unfinished transfer leaves the stored file as it was.
        if (m_openState == STATE_WRITE) entry().bytes = m_pending;
        m_pCallback->onCloseCompleted(0, m_session, m_path);
        return 0;
    }
    int32_t abortFile(bool) override {
        m_pCallback->onAbortCompleted(0, m_session, m_path);
        return 0;
    }

private:
    // The map inserts an empty entry for an unknown path. That is how closing a newly written file
    // creates it, and why merely asking about a path must not go through here.
    FilesStore::Entry& entry() { return m_store.files[text(m_path)]; }
    FilesStore& m_store;
    std::vector<uint8_t> m_pending;
};

class FilesFactory : public IScpFileFactory {
public:
    explicit FilesFactory(FilesStore& store) : m_store(store) {}
    ScpFile* create(uint8_t session, const ScpString& path, IScpFileCallback* callback) override {
        FilesMemoryFile* f = new FilesMemoryFile(m_store);
        const std::string name = text(path);
        // Looks the name up with count first so that opening an unknown path does not add it to
        // the store; such a path gets full permissions, which lets new files be written.
        const uint32_t permissions = m_store.files.count(name) ? m_store.files[name].permissions : 3;
        (void)f->initialize(session, path, permissions, callback);
        return f;
    }
    // No callback is passed, while reading, writing, opening, closing and aborting report through
    // one. Use such a file for questions like existence or size.
    ScpFile* createTemp(const ScpString& path) override { return create(0, path, nullptr); }
    void destroy(ScpFile* file) override { delete file; }

private:
    FilesStore& m_store;
};

// Answers each completion the way the server does, into `replies`.
class FilesCallback : public IScpFileCallback {
public:
    // Large enough for a full block: 512 bytes become 684 base64 characters, which leaves room for
    // the words and numbers around them.
    FilesCallback() { (void)out.initialize(0, 1000); }
    // A negative status becomes an ERROR line carrying the given word; otherwise the status
    // selects the kind of OK reply. Text is appended, so the sender clears replies before each
    // line.
    void answer(ScpServerCommand& c, int32_t status, const char* word) {
        if (status < 0) (void)ScpServerError::makeError(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out, status, word);
        else (void)c.makeReply(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, out, (uint32_t)status);
        replies += streamText(out);
    }
    void onOpenRCompleted(int32_t s, uint8_t, const ScpString& p, uint32_t size, uint16_t sum) override {
        ScpServerCommandFOPENR c(p, size, sum, 512);
        answer(c, s, "fopenr");
    }
    void onOpenWCompleted(int32_t s, uint8_t, const ScpString& p) override {
        ScpServerCommandFOPENW c(p, 512);
        answer(c, s, "fopenw");
    }
    void onCloseCompleted(int32_t s, uint8_t, const ScpString& p) override {
        ScpServerCommandFCLOSE c(p);
        answer(c, s, "fclose");
    }
    void onAbortCompleted(int32_t s, uint8_t, const ScpString& p) override {
        ScpServerCommandFABORT c(p);
        answer(c, s, "fabort");
    }
    void onReadCompleted(int32_t s, uint8_t, const ScpString& p, uint32_t offset, uint32_t, uint32_t n,
                         const uint8_t* data) override {
        // Count, encoded length and checksum describe the n bytes actually read, not the number
        // asked for, so a short read near the end of a file yields a consistent reply.
        ScpServerCommandFREAD c(p, offset, n, Base64Encoder::calc_encoded_bytes(n), scp_calcChecksum(data, n), data);
        answer(c, s, "fread");
    }
    void onWriteCompleted(int32_t s, uint8_t, const ScpString& p, uint32_t offset, uint32_t n) override {
        ScpServerCommandFWRITE c(p, offset, n);
        answer(c, s, "fwrite");
    }
    ScpOutputStream out;
    std::string replies;
};

class ScpFiles : public ::testing::Test {
protected:
    void SetUp() override {
        store.files["a.bin"].bytes = {1, 2, 3};
        store.files["secret"].permissions = 0;
        store.files["rom"].permissions = 1;
        ASSERT_EQ(controller.initialize(&callback, 2), 0);
        accessor.file = &controller;
    }
    void TearDown() override {
        // Ending both sessions destroys files a test left open, which has to happen before the
        // count is checked. Ending a session with nothing open also succeeds.
        EXPECT_EQ(controller.abortSession(0), 0);
        EXPECT_EQ(controller.abortSession(1), 0);
        EXPECT_EQ(store.live, 0);
    }
    // A raw file line: the immediate ERROR, or what the completion answered.
    template <class Command>
    std::string send(const std::string& line, uint8_t session = 0) {
        ScpDecoderRAW d;
        // The decoder answers 3 once a whole message has been taken; the key and data tables are
        // used only after that.
        EXPECT_EQ(feed(d, line), 3) << line;
        Command c;
        // These commands do not produce their reply from the return value. Success is answered by
        // the completion during receive, so only a negative result is turned into text here;
        // answering success as well would give two replies.
        EXPECT_TRUE(c.isAnswerLater());
        callback.replies.clear();
        const int32_t r = c.receive(session, d.getKeyTable(), d.getDataTable(), accessor);
        if (r < 0) callback.answer(c, r, Command::getCommandName());
        return callback.replies;
    }
    // The order of these members matters: the factory refers to the store and the controller to
    // the factory. Members are destroyed in reverse, so the controller goes while both still
    // exist.
    FilesStore store;
    FilesFactory factory{store};
    FilesCallback callback;
    ScpFileControllerDefault controller{&factory};
    ScpInfoAccessor accessor;
};

}  // namespace

TEST_F(ScpFiles, ReadTransfer) {
    // The checksum 516 comes from the bytes 1, 2, 3 taken as little-endian words: 0x0201 + 0x0003
    // = 0x0204. A second open in the same session is refused while this one lasts.
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr a.bin\n"), "OK fopenr \"a.bin\" 3 516 512\n");
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr a.bin\n"), "ERROR fopenr AccessDenied\n");
    // Asking for 512 bytes of a three-byte file succeeds with a count of 3 and four base64
    // characters. One byte more than 512, or a negative offset, is an invalid argument.
    EXPECT_EQ(send<ScpServerCommandFREAD>("fread \"a.bin\" 0 512\n"), "OK fread \"a.bin\" 0 3 4 516 AQID\n");
    EXPECT_EQ(send<ScpServerCommandFREAD>("fread a.bin 0 513\n"), "ERROR fread InvalidArgument\n");
    EXPECT_EQ(send<ScpServerCommandFREAD>("fread a.bin -1 5\n"), "ERROR fread InvalidArgument\n");
    EXPECT_EQ(send<ScpServerCommandFREAD>("fread b.bin 0 5\n"), "ERROR fread AccessDenied\n");
    // The path has to match the open one exactly, including case; the failed close leaves the
    // transfer open for the next line.
    EXPECT_EQ(send<ScpServerCommandFCLOSE>("fclose A.BIN\n"), "ERROR fclose AccessDenied\n");
    EXPECT_EQ(send<ScpServerCommandFCLOSE>("fclose a.bin\n"), "OK fclose \"a.bin\"\n");
    EXPECT_EQ(send<ScpServerCommandFCLOSE>("fclose a.bin\n"), "ERROR fclose AccessDenied\n");
}

TEST_F(ScpFiles, OpenRefusals) {
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr missing\n"), "ERROR fopenr UnknownAddress\n");
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr secret\n"), "ERROR fopenr NoPermission\n");
    EXPECT_EQ(send<ScpServerCommandFOPENW>("fopenw rom 3 6\n"), "ERROR fopenw ReadOnly\n");
    // The checksum argument is missing, and that is reported before the read-only permission that
    // stopped the previous line.
    EXPECT_EQ(send<ScpServerCommandFOPENW>("fopenw rom 3\n"), "ERROR fopenw WrongFormat\n");
    // A refused open leaves the session free.
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr a.bin\n"), "OK fopenr \"a.bin\" 3 516 512\n");
    // Sessions are apart.
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr a.bin\n", 1), "OK fopenr \"a.bin\" 3 516 512\n");
    EXPECT_TRUE(controller.fileExists(*[] {
        // Static storage keeps the string alive after the lambda returns its address.
        static ScpString p(8, "test");
        (void)p.assignLatin1("a.bin");
        return &p;
    }()));
}

TEST_F(ScpFiles, WriteTransferChecksBlocks) {
    EXPECT_EQ(send<ScpServerCommandFOPENW>("fopenw new.bin 3 516\n"), "OK fopenw \"new.bin\" 512\n");
    // The data sums to 516, so an announced 517 is refused. The next line has a matching checksum
    // but claims 513 bytes, which is over the block limit.
    EXPECT_EQ(send<ScpServerCommandFWRITE>("fwrite new.bin 0 3 4 517 AQID\n"), "ERROR fwrite ChecksumError\n");
    EXPECT_EQ(send<ScpServerCommandFWRITE>("fwrite new.bin 0 513 4 516 AQID\n"), "ERROR fwrite InvalidArgument\n");
    // Counted over the zeros after the decoded bytes: 1 + 2*256 + 3 + 0.
    EXPECT_EQ(send<ScpServerCommandFWRITE>("fwrite new.bin 0 4 4 516 AQID\n"), "OK fwrite \"new.bin\" 0 4\n");
    EXPECT_EQ(send<ScpServerCommandFWRITE>("fwrite new.bin 0 3 4 516 AQID\n"), "OK fwrite \"new.bin\" 0 3\n");
    EXPECT_EQ(send<ScpServerCommandFCLOSE>("fclose new.bin\n"), "OK fclose \"new.bin\"\n");
    // The last write covered offsets 0 to 2, so the zero put at offset 3 by the four-byte write is
    // still there.
    EXPECT_EQ(store.files["new.bin"].bytes, (std::vector<uint8_t>{1, 2, 3, 0}));
}

TEST_F(ScpFiles, AbortAndSessionEndFreeTheSlot) {
    EXPECT_EQ(send<ScpServerCommandFOPENW>("fopenw x 1 1\n"), "OK fopenw \"x\" 512\n");
    EXPECT_EQ(send<ScpServerCommandFABORT>("fabort y\n"), "ERROR fabort AccessDenied\n");
    EXPECT_EQ(send<ScpServerCommandFABORT>("fabort x\n"), "OK fabort \"x\"\n");
    EXPECT_EQ(send<ScpServerCommandFOPENW>("fopenw x 1 1\n"), "OK fopenw \"x\" 512\n");
    // The aborted file object is already gone; the one counted here belongs to the second open.
    EXPECT_EQ(store.live, 1);
    // The connection ends mid-write.
    callback.replies.clear();
    // Ending a session goes through the same abort path as the command, so the callback receives
    // an fabort answer although no such line was sent. Nothing was closed, and the session can
    // open a file again afterwards.
    EXPECT_EQ(controller.abortSession(0), 0);
    EXPECT_EQ(store.live, 0);
    EXPECT_EQ(callback.replies, "OK fabort \"x\"\n");
    EXPECT_EQ(send<ScpServerCommandFOPENR>("fopenr a.bin\n"), "OK fopenr \"a.bin\" 3 516 512\n");
}

TEST(ScpFileControllers, DoNothingControllerAndFactories) {
    ScpFileController* none = ScpFileControllerFactoryNULL::create(nullptr);
    ASSERT_NE(none, nullptr);
    ScpString path(8, "test");
    (void)path.assignLatin1("a");
    // Transfers are refused, but ending a session still succeeds, so code that closes connections
    // needs no special case for this controller.
    EXPECT_EQ(none->fileopenr(0, path), (int32_t)0x80000002);
    EXPECT_EQ(none->writefile(0, path, 0, 0, 0, nullptr), (int32_t)0x80000002);
    EXPECT_EQ(none->abortSession(0), 0);
    EXPECT_FALSE(none->fileExists(path));
    EXPECT_EQ(scpDeleteObject(none), 0);
    FilesStore store;
    FilesFactory factory(store);
    ScpFileController* real = ScpFileControllerFactoryDefault::create(&factory);
    ASSERT_NE(real, nullptr);
    // A missing callback or a session count of zero is refused. The refusal is not final: the same
    // object accepts valid arguments two calls later.
    EXPECT_EQ(real->initialize(nullptr, 2), (int32_t)0x80000000);
    FilesCallback callback;
    EXPECT_EQ(real->initialize(&callback, 0), (int32_t)0x80000000);
    EXPECT_EQ(real->initialize(&callback, 2), 0);
    EXPECT_EQ(scpDeleteObject(real), 0);
}
