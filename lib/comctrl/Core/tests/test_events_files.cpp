// Event, file and directory messages byte for byte, the event text
// functions, the messenger's hold of an event whose answer does not fit, and
// the file accessor's confinement to its base folder.
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <string>

#include "comctrl/Core/DirectorySynchronizeProtocol.h"
#include "comctrl/Core/EventMessenger.h"
#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/FileTransferer.h"
#include "comctrl/Core/FileTransfererProtocol.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "comctrl_test_util.h"

using namespace ComControl;
using comctrltest::Bytes;

namespace {

// Turns spaced hex into bytes, so that expected frames can be laid out by item. Spaces may stand
// only between pairs: each step takes two characters, and a lone last digit would move p past the
// NUL.
Bytes hexBytes(const char* text) {
    Bytes b;
    for (const char* p = text; *p != 0;) {
        if (*p == ' ') {
            ++p;
            continue;
        }
        b.push_back((uint8_t)strtoul(std::string(p, 2).c_str(), nullptr, 16));
        p += 2;
    }
    return b;
}

TEST(LinkMessages, EventFileAndDirectoryBytes) {
    uint8_t b[2400];
    uint32_t n = 0;
    // The length field counts what follows it: 73 bytes less the first 5 is 68, or 0x44. Those 68
    // are 4 more header bytes, two 9-byte integer items, the name item (5 + 14) and the text item
    // (5 + 22), with each string's NUL counted.
    ASSERT_EQ(EventMessengerProtocol::Encode_Event(b, sizeof b, &n, "SetClientType", "TYPE:Editor SYNCDIR:2", 0), 0);
    EXPECT_EQ(n, 73u);
    EXPECT_EQ(Bytes(b, b + 9), hexBytes("11 00000044 030101 04"));
    EXPECT_EQ(Bytes(b + 9, b + 27), hexBytes("14 00000001 00000000 14 00000001 00000000"));
    EXPECT_EQ(b[27], 0x31);
    // An item's length is four bytes, high byte first, so the low byte of the one starting at 27
    // is at 31. The next item starts at 27 + 19 = 46.
    EXPECT_EQ(b[31], 14) << "name item of 19 bytes";
    EXPECT_EQ(b[46], 0x31);
    EXPECT_EQ(b[50], 22) << "text item of 27 bytes";

    // 9 header bytes, three 9-byte integers and two 12-byte strings make 60, so the length field
    // holds 55, or 0x37. The 3000 comes last as 0x0BB8, and the tag 240 is the second integer,
    // 0xF0.
    ASSERT_EQ(FileTransfererProtocol::Encode_StartSend(b, sizeof b, &n, "SceneA", "x.rv8s", 3000, 240), 0);
    EXPECT_EQ(Bytes(b, b + n), hexBytes("11 00000037 020101 05 14 00000001 00000000 14 00000001 000000F0 "
                                        "31 00000007 5363656E654100 31 00000007 782E72763873 00 "
                                        "14 00000001 00000BB8"));
    ASSERT_EQ(DirectorySynchronizeProtocol::Encode_ReqDirSync(b, sizeof b, &n, "SceneA", 240), 0);
    EXPECT_EQ(Bytes(b, b + n), hexBytes("11 00000022 040201 03 14 00000001 00000000 14 00000001 000000F0 "
                                        "31 00000007 5363656E654100"));

    // The largest file message fits the receive buffer; an empty chunk has
    // no data.
    const std::string name(23, 'n'), path(255, 'p');
    const Bytes data(2048, 0x5A);
    // Adds up as 9 for the header, 18 for two integers, 5 + 24 for the name, 5 + 256 for the path,
    // 9 for the offset, 5 + 2048 for the data and 7 for the flag: 2386.
    ASSERT_EQ(FileTransfererProtocol::Encode_Send(b, sizeof b, &n, name.c_str(), path.c_str(), 0, data.data(), 2048,
                                                  true, 240),
              0);
    EXPECT_EQ(n, 2386u);
    ASSERT_EQ(FileTransfererProtocol::Encode_Send(b, sizeof b, &n, "SceneA", "x", 4096, nullptr, 0, true, 240), 0);
    const char *dn = nullptr, *dp = nullptr;
    // The length starts at 7 and d at a real address, so the checks for 0 and null below pass only
    // if the decoder writes both even for an empty chunk.
    uint32_t offset = 0, length = 7, tag = 0;
    const uint8_t* d = b;
    bool last = false;
    ASSERT_EQ(FileTransfererProtocol::Decode_Send(b, n, &dn, &dp, &offset, &d, &length, &last, &tag), 0);
    EXPECT_EQ(d, nullptr);
    EXPECT_EQ(length, 0u);
    EXPECT_TRUE(last);
    EXPECT_EQ(offset, 4096u);
    EXPECT_STREQ(dp, "x");
    // A well-formed message of another command gets its own code, distinct from the one for a
    // damaged item below.
    EXPECT_EQ(FileTransfererProtocol::Decode_StartSend(b, n, &dn, &dp, &offset, &tag), (kerr_t)0x80000005);
    // The offset item takes 9 bytes, the empty data item 5 and the flag item 7. These 21 bytes end
    // the message, which puts the path's NUL at n - 22. A string item that does not end in NUL
    // must be refused, since callers get a plain C string.
    b[n - 22] = 'y';  // the path's NUL, before the offset, data and flag items
    EXPECT_EQ(FileTransfererProtocol::Decode_Send(b, n, &dn, &dp, &offset, &d, &length, &last, &tag),
              (kerr_t)0x80000004);
}

TEST(EventText, EncodingAndKeys) {
    char b[32];
    uint32_t n = 0;
    // The space and the colon in the value each gain a backslash, giving 14 characters. With the
    // NUL that is 15 bytes, yet a capacity of 15 is refused below and 16 is accepted.
    ASSERT_EQ(evtpEncodeString(b, 16, "NUMBER", "a b:c", &n), 0);
    EXPECT_EQ(std::string(b, n), "NUMBER:a\\ b\\:c");
    EXPECT_EQ(n, 14u);
    EXPECT_EQ(evtpEncodeString(b, 15, "NUMBER", "a b:c", &n), (kerr_t)0x80000003);
    // A hyphen is not allowed in a key, while an empty key is, as the next call shows.
    EXPECT_EQ(evtpEncodeKey(b, sizeof b, "SYNC-DIR", &n), (kerr_t)0x80000004);
    ASSERT_EQ(evtpEncodeString(b, sizeof b, "", "v", &n), 0);
    EXPECT_EQ(std::string(b, n), ":v");
    EXPECT_EQ(evtpEncodeString(b, 4, "KEY", "v", &n), (kerr_t)0x80000001) << "the colon fills the buffer";
    EXPECT_EQ(evtpEncodeString(nullptr, 4, "K", "v", &n), (kerr_t)0x80000001);
    ASSERT_EQ(evtpRemoveEscapeSequence(b, sizeof b, "\\t\\x\\\\", 0, &n), 0);
    EXPECT_EQ(std::string(b, n), "\tx\\");
}

TEST(EventText, ParsingFields) {
    const char text[] = "TYPE:Editor SYNCDIR:2";
    const char *key = nullptr, *value = nullptr;
    uint32_t kl = 0, vl = 0, next = 0;
    // Key and value come back as pointer and length, without a NUL of their own. The field takes
    // 11 characters and next also steps over the space, hence 12.
    ASSERT_EQ(evtpParseCommand(&key, &kl, &value, &vl, text, 0, &next), 0);
    EXPECT_EQ(std::string(key, kl), "TYPE");
    EXPECT_EQ(std::string(value, vl), "Editor");
    EXPECT_EQ(next, 12u);
    const char* rest = text + next;
    ASSERT_EQ(evtpParseCommand(&key, &kl, &value, &vl, rest, 0, &next), 0);
    EXPECT_EQ(std::string(key, kl), "SYNCDIR");
    EXPECT_EQ(std::string(value, vl), "2");
    // next counts from the pointer passed in, not from the start of the whole text, so it is added
    // to rest. Here nothing is left to parse.
    EXPECT_EQ(evtpParseCommand(&key, &kl, &value, &vl, rest + next, 0, &next), (kerr_t)0x80000002);

    ASSERT_EQ(evtpParseCommand(&key, &kl, &value, &vl, "K:a\\ b X:1", 0, &next), 0);
    EXPECT_EQ(std::string(value, vl), "a\\ b") << "an escaped space stays in the value";
    // A backslash at the very end has nothing to escape, which is an error and not part of the
    // value.
    EXPECT_EQ(evtpParseCommand(&key, &kl, &value, &vl, "KEY:abc\\", 0, &next), (kerr_t)0x80000004);
    // Blank text has a code of its own, and next moves past all 4 characters.
    EXPECT_EQ(evtpParseCommand(&key, &kl, &value, &vl, "  \t ", 4, &next), (kerr_t)0x80000003);
    EXPECT_EQ(next, 4u);
    EXPECT_EQ(evtpParseCommand(&key, &kl, &value, &vl, "A B:1", 0, &next), (kerr_t)0x80000002);
    EXPECT_EQ(next, 3u) << "at the colon";
}

// Round trip of a value between two other fields: an unescaped space or colon would end it early
// or shift the parse, and the field Z would then not be found where expected.
TEST(EventText, AnyValueSurvivesEncodingAndParsing) {
    // Every byte but NUL, in several runs, including the six escaped ones.
    std::string value;
    // The second round also puts byte 255 right before byte 1.
    for (int round = 0; round < 2; ++round)
        for (int c = 1; c < 256; ++c) value += (char)c;
    // Escaping at most doubles the value, here 510 bytes to 1020. The 16 more leave room for the
    // key, the colon and the end.
    std::string buffer(value.size() * 2 + 16, 0);
    uint32_t n = 0;
    ASSERT_EQ(evtpEncodeString(&buffer[0], (uint32_t)buffer.size(), "V", value.c_str(), &n), 0);
    const std::string text = "A:1 " + buffer.substr(0, n) + " Z:2";
    const char *key = nullptr, *v = nullptr;
    uint32_t kl = 0, vl = 0, next = 0;
    ASSERT_EQ(evtpParseCommand(&key, &kl, &v, &vl, text.c_str(), 0, &next), 0);
    // Each next is relative to its own call, so at sums them to keep the place in the whole text.
    uint32_t at = next;
    ASSERT_EQ(evtpParseCommand(&key, &kl, &v, &vl, text.c_str() + at, 0, &next), 0);
    EXPECT_EQ(std::string(key, kl), "V");
    std::string out(value.size() + 1, 0);
    // The length vl is needed here because the value is followed by more text, not by a NUL.
    ASSERT_EQ(evtpRemoveEscapeSequence(&out[0], (uint32_t)out.size(), v, vl, &n), 0);
    EXPECT_EQ(out.substr(0, n), value);
    at += next;
    ASSERT_EQ(evtpParseCommand(&key, &kl, &v, &vl, text.c_str() + at, 0, &next), 0);
    EXPECT_EQ(std::string(key, kl), "Z");
}

// Stands in for the real executor and counts its runs, so a test can tell an event that was held
// from one that was carried out. Setting result makes it refuse.
class CountingExecutor : public IEventExecutor {
public:
    kerr_t execute(uint32_t id, const char* name, const char*) override {
        ++runs;
        lastId = id;
        lastName = name;
        return result;
    }
    int runs = 0;
    uint32_t lastId = 0;
    std::string lastName;
    kerr_t result = 0;
};

// The room for the answer must be checked before the executor runs: a held event is offered again,
// so running it first would carry it out twice. The same event is offered three times here and
// runs once.
TEST(EventMessengerTest, EventRunsOnlyOnceTheAnswerFits) {
    EventMessenger m;
    CountingExecutor executor;
    ASSERT_EQ(m.initialize(true, nullptr), 0);
    ASSERT_EQ(m.setExecutor("Event", &executor, 240), 0);
    uint8_t event[128], reply[128];
    uint32_t n = 0, length = 0;
    uint8_t flags = 0;
    ASSERT_EQ(EventMessengerProtocol::Encode_Event(event, sizeof event, &n, "RecallScene", "NUMBER:3", 0), 0);
    // The header (9), two integer items (9 each) and two string heads (5 each) make 37.
    // "RecallScene" takes 12 with its NUL and "NUMBER:3" takes 9, so the answer is 58 bytes.
    const uint32_t answerSize = 37 + 12 + 9;
    EXPECT_EQ(m.eventReceived(reply, answerSize - 1, &length, event, n, &flags), (kerr_t)0x80000003);
    EXPECT_EQ(executor.runs, 0);
    EXPECT_EQ(m.eventReceived(nullptr, 0, &length, event, n, &flags), (kerr_t)0x80000003);
    EXPECT_EQ(executor.runs, 0);
    ASSERT_EQ(m.eventReceived(reply, answerSize, &length, event, n, &flags), 0);
    EXPECT_EQ(executor.runs, 1);
    // The id handed to the executor is the one registered with it in setExecutor.
    EXPECT_EQ(executor.lastId, 240u);
    EXPECT_EQ(length, answerSize);
    uint32_t tag = 1, result = 1;
    const char *name = nullptr, *text = nullptr;
    ASSERT_EQ(EventMessengerProtocol::Decode_EventAnswer(reply, length, &tag, &name, &text, &result), 0);
    EXPECT_STREQ(name, "RecallScene");
    EXPECT_STREQ(text, "NUMBER:3");
    EXPECT_EQ(result, 0u);

    // A refusing executor gets no answer; neither does an answer or another
    // command, and none of them breaks the link.
    executor.result = (kerr_t)0x80000001;
    EXPECT_EQ(m.eventReceived(reply, sizeof reply, &length, event, n, &flags), 0);
    // The length has to be set back to 0 from the earlier 58, as it alone tells the caller that
    // there is nothing to send.
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(m.eventReceived(reply, sizeof reply, &length, reply, answerSize, &flags), 0);
    uint8_t other[9];
    ASSERT_EQ(cnpMakeSimpleCommand(other, sizeof other, &n, 0x020101), 0);
    EXPECT_EQ(m.eventReceived(reply, sizeof reply, &length, other, 9, &flags), 0);
    EXPECT_EQ(length, 0u);
}

// An event whose answer is larger than anything the stream can carry would
// be held, with every frame behind it, for ever: it drops the link instead,
// unexecuted. One that fits once room grows is only held.
TEST(EventMessengerTest, AnswerLargerThanTheStreamDropsTheLink) {
    // A port that does nothing but report a bound the test can change; 0 stands for a bound not
    // known.
    struct SmallPort : IPort {
        kerr_t expandBufferSize(uint32_t) override { return 0; }
        kerr_t writeRequest(const char*) override { return 0; }
        uint32_t largestMessage() const override { return largest; }
        uint32_t largest = 0;
    } port;
    EventMessenger m;
    CountingExecutor executor;
    ASSERT_EQ(m.initialize(true, nullptr), 0);
    ASSERT_EQ(m.setExecutor("Event", &executor, 240), 0);
    ASSERT_EQ(m.setPort(&port), 0);
    uint8_t event[1200], reply[64];
    uint32_t n = 0, length = 0;
    uint8_t flags = 0;
    // The answer needs 37 + 10 + 1001 = 1048 bytes. That is more than the 64 of reply in every
    // call below, so only the port's bound decides between holding (2000) and failing (1000).
    ASSERT_EQ(EventMessengerProtocol::Encode_Event(event, sizeof event, &n, "KeepAlive", std::string(1000, 'k').c_str(),
                                                   0),
              0);
    port.largest = 0;
    EXPECT_EQ(m.eventReceived(reply, sizeof reply, &length, event, n, &flags), (kerr_t)0x80000003) << "no bound known";
    port.largest = 2000;
    EXPECT_EQ(m.eventReceived(reply, sizeof reply, &length, event, n, &flags), (kerr_t)0x80000003) << "fits later";
    port.largest = 1000;
    const kerr_t r = m.eventReceived(reply, sizeof reply, &length, event, n, &flags);
    EXPECT_LT(r, 0);
    EXPECT_NE((uint32_t)r & 0xFFFF, 3u) << "not a wait for room";
    EXPECT_EQ(executor.runs, 0);
    // Through the component's mapping the stream sees a fatal result.
    EXPECT_EQ(m.event(reply, sizeof reply, &length, event, n, &flags), (kerr_t)0x80000003);
}

// Arguments are checked before the port: a null text fails as an argument, while an empty one is
// valid and gets as far as the missing port. A name of 25 characters is too long to register.
TEST(EventMessengerTest, SendChecks) {
    EventMessenger m;
    EXPECT_EQ(m.setExecutor(nullptr, nullptr, 0), (kerr_t)0x80000001);
    EXPECT_EQ(m.setExecutor("1234567890123456789012345", nullptr, 0), (kerr_t)0x80000001);
    EXPECT_EQ(m.send(0, "KeepAlive", nullptr), (kerr_t)0x80000001);
    EXPECT_EQ(m.send(0, "KeepAlive", ""), (kerr_t)0x80000005) << "no port";
}

// ------------------------------------------------------------ file accessor

class Folder {
public:
    Folder() {
        // mkdtemp writes the final name over the X's, so this must be an array and not a pointer
        // to a literal.
        char t[] = "/tmp/comctrl-files-XXXXXX";
        root = mkdtemp(t);
        base = root + "/base";
        mkdir(base.c_str(), 0700);
    }
    ~Folder() { (void)!system(("rm -rf " + root).c_str()); }
    void write(const std::string& path, const std::string& content) {
        FILE* f = fopen(path.c_str(), "wb");
        fwrite(content.data(), 1, content.size(), f);
        fclose(f);
    }
    bool exists(const std::string& path) { return access(path.c_str(), F_OK) == 0; }
    std::string root, base;
};

TEST(FileAccessorTest, BasePathLimitsAndHandles) {
    // 253 characters, a slash, a one-character name and the NUL fill the 256 given to initialize,
    // so one more character in the base is refused.
    std::string base(253, 'b');
    base[0] = '/';
    FileAccessor a, b, c;
    EXPECT_EQ(a.initialize(1, (base + "b").c_str(), 256), (kerr_t)0x80000002);
    EXPECT_EQ(b.initialize(1, base.c_str(), 256), 0);
    EXPECT_EQ(b.initialize(1, base.c_str(), 256), (kerr_t)0x80000003);
    EXPECT_EQ(c.exists(0, "x", nullptr), (kerr_t)0x80000003) << "not initialised";

    Folder f;
    f.write(f.base + "/x", "abc");
    FileAccessor acc;
    ASSERT_EQ(acc.initialize(1, f.base.c_str(), 256), 0);
    // initialize was given 1, so handle 0 is usable and handle 1 is out of range.
    EXPECT_EQ(acc.open(1, "x", 1), (kerr_t)0x80000002);
    EXPECT_EQ(acc.open(0, "x", 0x02), (kerr_t)0x80000002) << "write without create, append or update";
    ASSERT_EQ(acc.open(0, "x", 0x211), 0);
    EXPECT_EQ(acc.open(0, "x", 1), (kerr_t)0x80000004);
    uint8_t buf[8];
    uint32_t count = 0;
    EXPECT_EQ(acc.read(0, buf, &count, sizeof buf), 1);
    EXPECT_EQ(count, 3u);
    // The end of the file is not an error: read still returns 1, and only the count of 0 shows it.
    EXPECT_EQ(acc.read(0, buf, &count, sizeof buf), 1);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(acc.close(0), 0);
    EXPECT_EQ(acc.close(0), (kerr_t)0x80000004);
    uint32_t isDirectory = 7;
    EXPECT_EQ(acc.exists(0, "missing", &isDirectory), (kerr_t)0x80000005);
    // A failed lookup leaves the caller's variable as it was.
    EXPECT_EQ(isDirectory, 7u);
    // Base, slash and this name make exactly 256 characters, which leaves no room for the NUL. One
    // character fewer fits, and the call then gets as far as finding that the file is missing.
    const std::string tooLong(256 - f.base.size() - 1, 'n');
    EXPECT_EQ(acc.exists(0, tooLong.c_str(), nullptr), (kerr_t)0x80000007);
    EXPECT_EQ(acc.exists(0, tooLong.substr(1).c_str(), nullptr), (kerr_t)0x80000005);
    EXPECT_STREQ(acc.basePath(), f.base.c_str());
}

// The files outside the base really exist, so a refusal cannot be mistaken for the code of a
// missing file, 0x80000005.
TEST(FileAccessorTest, NamesStayInsideTheBase) {
    Folder f;
    f.write(f.root + "/x", "secret");
    f.write(f.root + "/victim", "keep");
    // Through this link "up/x" reaches the x in root without any ".." in the name, so checking the
    // text of a name is not enough.
    ASSERT_EQ(symlink("..", (f.base + "/up").c_str()), 0);
    FileAccessor acc;
    ASSERT_EQ(acc.initialize(1, f.base.c_str(), 256), 0);
    for (const char* name : {"../x", "a/../../x", "/etc/passwd", "up/x", "", "a//b"}) {
        EXPECT_EQ(acc.open(0, name, 0x62), (kerr_t)0x80000002) << name;
        EXPECT_EQ(acc.open(0, name, 0x01), (kerr_t)0x80000002) << name;
        EXPECT_EQ(acc.remove(0, name), (kerr_t)0x80000002) << name;
        EXPECT_EQ(acc.rename(0, "y", name), (kerr_t)0x80000002) << name;
    }
    EXPECT_EQ(acc.remove(0, "../victim"), (kerr_t)0x80000002);
    EXPECT_TRUE(f.exists(f.root + "/victim"));
    // A refused open must not leave the handle taken.
    EXPECT_EQ(acc.isOpen(0), 0);
}

// A temporary name needs three digits, a d and three more digits after TMP, and may go on after
// that. Two digits before the d, or no d at all, make it an ordinary file.
TEST(FileTransfererNames, TemporaryNames) {
    EXPECT_TRUE(FileTransferer::isTmpFile("TMP000d000"));
    EXPECT_TRUE(FileTransferer::isTmpFile("TMP000d000_x.rv8s"));
    EXPECT_FALSE(FileTransferer::isTmpFile("TMP000.txt"));
    EXPECT_FALSE(FileTransferer::isTmpFile("TMP123.txt"));
    EXPECT_FALSE(FileTransferer::isTmpFile("TMP00d000"));
    EXPECT_FALSE(FileTransferer::isTmpFile("x.rv8s"));
    // The low part drops by 3 and 0x2000 is added: 4 becomes 0x2001 and 0xD becomes 0x200A. Code
    // 2, which the accessor gives for a refused name, becomes 0x2000.
    EXPECT_EQ(FileTransferer::cnvAccessorErr((kerr_t)0x80000004), (kerr_t)0x80002001);
    EXPECT_EQ(FileTransferer::cnvAccessorErr((kerr_t)0x8000000D), (kerr_t)0x8000200A);
    EXPECT_EQ(FileTransferer::cnvAccessorErr((kerr_t)0x80000002), (kerr_t)0x80002000);
}

}  // namespace
