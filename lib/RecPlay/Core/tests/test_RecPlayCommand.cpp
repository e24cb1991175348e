/*
 * Checks the recorder command classes one by one, with no link between them and a board. Request
 * elements go through encode into a payload, reply bytes go through decode into a RecPlayData
 * model, and the tests then read the model back. Several replies carry only a result, so decode
 * relies on what the same command object kept from its last encode; a test therefore encodes
 * before it decodes and must use one object for both. The byte builders at the top spell out the
 * wire layouts, and the last test runs a table of command ids against one shared model, where the
 * order of the rows matters.
 */
#include <gtest/gtest.h>

#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/tests/recplay_commands.h"
#include "RecPlay/Core/tests/recplay_test_support.h"

using namespace RecPlay;
using recplaytest::Bytes;
using recplaytest::elem;
using recplaytest::textElem;

namespace {

// What encode returned, with the payload cut to the length the command reported.
struct Encoded {
    uint32_t result;
    Bytes payload;
};

// The area is filled with 0xEE so that a byte the command counts but does not write shows up in a
// comparison. The length starts at 77, so a failing command that leaves it alone yields 77 bytes
// and the checks for an empty payload catch it. A smaller room only changes the limit passed in;
// it must not exceed 2040, the real size of the area.
Encoded encode(IRecPlayCommand& c, const std::vector<DataElem>& elements, unsigned room = 2040) {
    Bytes area(2040, 0xEE);
    unsigned written = 77;
    const uint32_t r = c.encode(area.data(), room, written, elements);
    area.resize(written);
    return {r, area};
}

struct Decoded {
    uint32_t result;
    RECPLAY_CALLBACK_TYPE type;
};

// The type starts as 99 instead of RECPLAY_CALLBACK_NONE, so a command that forgets to set it is
// not mistaken for one that reports no change. An empty vector may hand out a null data pointer,
// so an empty payload is passed as the address of a static byte with size 0.
Decoded decode(IRecPlayCommand& c, RecPlayData& d, unsigned char result, const Bytes& payload) {
    RECPLAY_CALLBACK_TYPE type = (RECPLAY_CALLBACK_TYPE)99;
    static const unsigned char none = 0;
    const uint32_t r = c.decode(type, d, result, payload.empty() ? &none : payload.data(), (unsigned)payload.size());
    return {r, type};
}

// Joins the parts in order, which lets a test write a payload field by field.
Bytes cat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
    return out;
}

// One length byte, then the characters without a terminator: "art" becomes 3, 'a', 'r', 't'. The
// length is cut to a byte, so use it for texts of at most 255 bytes.
Bytes text8(const std::string& s) {
    Bytes b = {(unsigned char)s.size()};
    b.insert(b.end(), s.begin(), s.end());
    return b;
}

// A listing entry: kind code, name, encoding, the 12-byte short name and a date.
Bytes entryHead(uint8_t kindCode, const Bytes& name, uint8_t encoding) {
    // The length counts bytes, not characters: the two-letter name 00 41 00 42 is announced as 4.
    Bytes b = {kindCode, (unsigned char)name.size(), encoding};
    b.insert(b.end(), name.begin(), name.end());
    // The short name is filled with visible letters on purpose: FileListEntries expects the
    // decoded shortName to be empty, which zeros here could not prove.
    b.insert(b.end(), 12, 'S');
    // The year goes high byte first: 0x07 * 256 + 0xE9 = 2025, the value FileListEntries looks
    // for.
    const Bytes date = {0x07, 0xE9, 12, 24, 8, 15, 0};
    b.insert(b.end(), date.begin(), date.end());
    return b;
}

// The part that follows the head in MP3 and WAV entries. Title and artist each have a length byte
// and a zero byte before the text, with the title first. The eleven bytes after them are fixed, so
// the tests can expect the same numbers for each audio entry.
Bytes audioTail(const Bytes& title, const Bytes& artist) {
    Bytes b = {(unsigned char)title.size(), 0};
    b.insert(b.end(), title.begin(), title.end());
    b.push_back((unsigned char)artist.size());
    b.push_back(0);
    b.insert(b.end(), artist.begin(), artist.end());
    // 0, 0, 0, 120 is the play time of 120; 0, 0, 0xBB, 0x80 is 48000, the sampling frequency; the
    // closing 9 is the bit rate index that decodes to 128000.
    const Bytes rest = {0, 0, 0, 120, 2, 0, 0, 0xBB, 0x80, 24, 9};
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

Bytes bytesOf(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Gives each test a new model and cleared stop flags. Members are destroyed in reverse order, so
// the OS wrapper also outlives the model that uses it.
class RecPlayCommandTest : public ::testing::Test {
protected:
    // First: the members make their semaphores in the case's own OS wrapper.
    recplaytest::OsWrapper m_OsWrapper;
    // The two flags are static, shared by all RecPlayCommandStop objects, and outlive a test. A
    // stop request left pending by one case would otherwise change how the next one treats a stop
    // notification.
    void SetUp() override {
        RecPlayCommandStop::m_IsStopRequest = false;
        RecPlayCommandStop::m_IsForced = false;
    }
    // The second argument is the limit of the listing. 150 is far above what these tests add; the
    // limit itself is tested with a separate model.
    RecPlayData data{nullptr, 150};
};

}  // namespace

// The name is padded with zeros to 11 bytes, and a 12-character name is refused rather than cut.
TEST_F(RecPlayCommandTest, VolumeNameIsAFixedElevenByteField) {
    RecPlayCommandSetVolumeName c;
    const std::string name = "ABCDEF", tooLong = "ABCDEFGHIJKL";
    const Encoded e = encode(c, {textElem(name)});
    EXPECT_EQ(e.result, 0u);
    EXPECT_EQ(e.payload, (Bytes{0x41, 0x42, 0x43, 0x44, 0x45, 0x46, 0, 0, 0, 0, 0}));
    // A refusal must also set the written length to 0, or the payload would not be empty.
    const Encoded bad = encode(c, {textElem(tooLong)});
    EXPECT_EQ(bad.result, 0x80000000u);
    EXPECT_TRUE(bad.payload.empty());
    // The name has 6 characters, but the room must hold the whole 11-byte field, so 10 is one too
    // few.
    EXPECT_EQ(encode(c, {textElem(name)}, 10).result, 0x80000000u);
    EXPECT_EQ(encode(c, {}).result, 0x80000000u);

    // The reply carries no name; decode stores the one kept from the request. A good request
    // therefore goes first again, after the refused ones.
    ASSERT_EQ(encode(c, {textElem(name)}).result, 0u);
    const Decoded d = decode(c, data, 0, {});
    EXPECT_EQ(d.result, 0u);
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_DEVICE_INFO);
    EXPECT_EQ(data.getVolumeName(), "ABCDEF");

    RecPlayCommandGetVolumeName get;
    // For this query the result 0x81 passes without a report, while 0x01 is reported as a failed
    // command.
    EXPECT_EQ(decode(get, data, 0x81, {}).type, RECPLAY_CALLBACK_NONE);
    EXPECT_EQ(decode(get, data, 0x01, {}).type, RECPLAY_CALLBACK_COMMAND_FAILED);
    // Here the name comes from the reply itself, and the zero padding must not end up in the
    // stored text.
    const Decoded g = decode(get, data, 0, {'U', 'S', 'B', 0, 0, 0, 0, 0, 0, 0, 0});
    EXPECT_EQ(g.result, 0u);
    EXPECT_EQ(data.getVolumeName(), "USB");
}

// The reply is 29 bytes: 8 for the file system name, 8 for the used size, 8 for the total, 4 for
// the allocation unit and a last byte that tells whether the sizes are complete.
TEST_F(RecPlayCommandTest, StorageInfo) {
    RecPlayCommandGetStorageInfo c;
    const Bytes fat = {'F', 'A', 'T', '3', '2', 0, 0, 0};
    // Numbers go high byte first. The 1 in the fourth byte of eight stands for 2^32 = 4294967296
    // used, the 2 for twice that in total, and 0x80, 0 in the last four for a unit of 0x8000.
    const Bytes sizes = {0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0x80, 0};
    Decoded d = decode(c, data, 0, cat({fat, sizes, {0x01}}));
    EXPECT_EQ(d.result, 0u);
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_NONE);
    unsigned long long used = 0, total = 0;
    data.getUsbStorageInfo(used, total);
    EXPECT_EQ(used, 4294967296ull);
    EXPECT_EQ(total, 8589934592ull);
    unsigned unit = 0;
    data.getAllocationUnitSize(unit);
    EXPECT_EQ(unit, 0x8000u);
    EXPECT_FALSE(data.isWaitStorageInfo());
    // Not complete yet: sizes 0, still waiting.
    d = decode(c, data, 0, cat({fat, sizes, {0x00}}));
    // The same non-zero sizes were sent again, so reading 0 shows that the flag byte decides and
    // not the numbers.
    data.getUsbStorageInfo(used, total);
    EXPECT_EQ(used, 0ull);
    EXPECT_TRUE(data.isWaitStorageInfo());
    // With the flag byte missing the reply has 28 bytes and is refused. The refusal also ends the
    // waiting left over from the reply before it, which the next check confirms.
    EXPECT_EQ(decode(c, data, 0, cat({fat, sizes})).result, 0x80000000u);
    EXPECT_FALSE(data.isWaitStorageInfo());
    EXPECT_EQ(decode(c, data, 0x81, {}).type, RECPLAY_CALLBACK_NONE);
}

// A connection state is reported only when it differs from the stored one, and losing the storage
// resets what the model knew about it.
TEST_F(RecPlayCommandTest, StorageConnection) {
    RecPlayCommandGetStorageConnect notify;
    Decoded d = decode(notify, data, 0, {0xFF});
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_STORAGE_CONNECT);
    EXPECT_EQ(data.getUsbStorageConnectState(), STORAGE_CONNECT_CODEFF);
    // The same state a second time is accepted but reports no change.
    EXPECT_EQ(decode(notify, data, 0, {0xFF}).type, RECPLAY_CALLBACK_NONE);

    // Connects first, then fills the listing, volume name, transport and current directory, so
    // that the disconnect below has something to clear in each of them.
    decode(notify, data, 0, {0x01});
    FileInfo f;
    f.name = "a.wav";
    f.kind = RECPLAY_FILE_WAV;
    data.addFileInfo(f, nullptr, nullptr);
    data.setVolumeName("USB");
    data.setTransport(TRANSPORT_PLAY, false);
    data.setCurrentDirectory("/deep");
    d = decode(notify, data, 0, {0x00});
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_STORAGE_CONNECT);
    EXPECT_EQ(data.getFileInfoNum("/"), 0u);
    EXPECT_EQ(data.getVolumeName(), "");
    EXPECT_EQ(data.getTransport(), TRANSPORT_STOP);
    // The directory falls back to the root, since "/deep" belonged to the storage that is gone.
    EXPECT_EQ(data.getCurrentDirectory(), "/");
    EXPECT_EQ(decode(notify, data, 0, {}).result, 0x80000000u);

    RecPlayCommandGetiOSConnect ios;
    EXPECT_EQ(decode(ios, data, 0, {0x02}).type, RECPLAY_CALLBACK_IOS_CONNECT);
    EXPECT_EQ(data.getiOsConnect(), IOS_CONNECT_CONNECTED);
    // 0x09 is not a known state and is stored as IOS_CONNECT_NONE. It still counts as a change,
    // because the state before it was connected.
    EXPECT_EQ(decode(ios, data, 0, {0x09}).type, RECPLAY_CALLBACK_IOS_CONNECT);
    EXPECT_EQ(data.getiOsConnect(), IOS_CONNECT_NONE);
}

// Decodes one listing entry per reply into the same model and reads each back by its index.
TEST_F(RecPlayCommandTest, FileListEntries) {
    RecPlayCommandGetFileList c;
    // Each row pairs an entry with the fields it must give. Kind codes 7 and 10 are both MP3 but
    // differ in mp3Kind. An empty title is replaced by the file name, whereas a title with a
    // control character or a broken UTF-8 sequence becomes empty. Encoding 2 holds two bytes per
    // character, high byte first, so 00 41 00 42 reads as "AB". Kinds without audio data end after
    // the date.
    struct Case {
        Bytes payload;
        uint8_t kind, mp3Kind;
        std::string name, title, artist;
        uint32_t playTime;
    } cases[] = {
        {cat({entryHead(7, bytesOf("m.mp3"), 0), audioTail(bytesOf("T"), bytesOf("A"))}), RECPLAY_FILE_MP3, 3,
         "m.mp3", "T", "A", 120},
        {cat({entryHead(10, bytesOf("n.mp3"), 0), audioTail({}, {})}), RECPLAY_FILE_MP3, 0, "n.mp3", "n.mp3", "", 120},
        {entryHead(11, bytesOf("o.bin"), 0), RECPLAY_FILE_OTHER, 0, "o.bin", "", "", 0},
        {cat({entryHead(4, {0x00, 0x41, 0x00, 0x42}, 2), audioTail(bytesOf("曲"), bytesOf("歌手"))}), RECPLAY_FILE_WAV,
         0, "AB", "曲", "歌手", 120},
        {cat({entryHead(4, bytesOf("c.wav"), 3), audioTail(bytesOf("bad\x01"), bytesOf("\xC3"))}), RECPLAY_FILE_WAV, 0,
         "c.wav", "", "", 120},
        {entryHead(1, bytesOf("x"), 9), RECPLAY_FILE_KIND1, 0, "", "", "", 0},  // unknown encoding: no name
    };
    // The model started empty and each reply adds one entry, so the row number is also the index
    // of the entry just added.
    unsigned i = 0;
    for (const Case& k : cases) {
        const Decoded d = decode(c, data, 0, k.payload);
        EXPECT_EQ(d.result, 0u) << i;
        EXPECT_EQ(d.type, RECPLAY_CALLBACK_FILE_ADDED) << i;
        FileInfo f;
        ASSERT_EQ(data.getFileInfo(f, i), 0u) << i;
        EXPECT_EQ(f.kind, k.kind) << i;
        EXPECT_EQ(f.mp3Kind, k.mp3Kind) << i;
        EXPECT_EQ(f.name, k.name) << i;
        EXPECT_EQ(f.title, k.title) << i;
        EXPECT_EQ(f.artist, k.artist) << i;
        EXPECT_EQ(f.playTime, k.playTime) << i;
        EXPECT_EQ(f.time.year, 2025) << i;
        EXPECT_TRUE(f.shortName.empty()) << i;
        // Only these kinds carry the audio tail, and its fixed bytes give the same two numbers for
        // each of them.
        if (k.kind == RECPLAY_FILE_MP3 || k.kind == RECPLAY_FILE_WAV) {
            EXPECT_EQ(f.samplingFrequency, 48000u) << i;
            EXPECT_EQ(f.bitRate, 128000u) << i;
        }
        ++i;
    }
    // The storage counts as being accessed while entries keep coming; only the empty reply that
    // ends the listing clears this.
    EXPECT_TRUE(data.isUsbStorageAccess());
    // The end of the listing.
    EXPECT_EQ(decode(c, data, 0, {}).result, 0u);
    EXPECT_FALSE(data.isUsbStorageAccess());
    // A cut entry and a failure result fail.
    EXPECT_EQ(decode(c, data, 0, Bytes(cases[0].payload.begin(), cases[0].payload.end() - 1)).result, 0x80000000u);
    // Unlike the empty reply above, which ends the listing, an empty payload with result 1 is a
    // failed command.
    EXPECT_EQ(decode(c, data, 1, {}).type, RECPLAY_CALLBACK_COMMAND_FAILED);
}

// A directory entry is registered under its full path, made from the current directory and the
// name. setSearchEnd serves as the probe: it returns 0 for a registered path and fails for others.
TEST_F(RecPlayCommandTest, FileListDirectoriesAndLimit) {
    RecPlayCommandGetFileList c;
    ASSERT_EQ(decode(c, data, 0, entryHead(2, bytesOf("sub"), 0)).result, 0u);
    EXPECT_EQ(data.setSearchEnd("/sub"), 0u);  // registered
    data.setCurrentDirectory("/sub");
    // The trailing slash is the point here: joining "/nested/" and "d" must give "/nested/d" and
    // not a doubled slash.
    data.setCurrentDirectory("/nested/");
    ASSERT_EQ(decode(c, data, 0, entryHead(2, bytesOf("d"), 0)).result, 0u);
    EXPECT_EQ(data.setSearchEnd("/nested/d"), 0u);
    EXPECT_EQ(data.setSearchEnd("/nested//d"), 0x80000000u);

    // With a limit of 1 the first entry is added normally and the second reports the limit.
    RecPlayData small(nullptr, 1);
    Decoded d = decode(c, small, 0, entryHead(1, bytesOf("a"), 0));
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_FILE_ADDED);
    d = decode(c, small, 0, entryHead(1, bytesOf("b"), 0));
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_FILE_LIMIT);
    // Over the limit: the rest of the entry is not even read.
    d = decode(c, small, 0, {1});
    EXPECT_EQ(d.result, 0u);
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_NONE);
    // The entry that reported the limit was still stored, and the third was not: a limit of 1
    // leaves 2 entries.
    EXPECT_EQ(small.getFileInfoNum(), 2u);
}

// Walks through rename, delete, make directory and change directory. The replies do not repeat
// everything, so each decode works with the names kept from the encode before it.
TEST_F(RecPlayCommandTest, DirectoryAndFileRequests) {
    FileInfo f;
    f.name = "a.wav";
    f.kind = RECPLAY_FILE_WAV;
    data.addFileInfo(f, nullptr, nullptr);
    f.name = "b.wav";
    data.addFileInfo(f, nullptr, nullptr);

    RecPlayCommandRenameFile rename;
    const std::string a = "a.wav", b = "b.wav", c = "c.wav";
    Encoded e = encode(rename, {textElem(a), textElem(c)});
    // The old name goes first, then the new one, each behind its own length byte.
    EXPECT_EQ(e.payload, cat({text8(a), text8(c)}));
    // The reply holds only the new name; which entry to rename comes from the request.
    EXPECT_EQ(decode(rename, data, 0, text8(c)).type, RECPLAY_CALLBACK_DIR_UPDATED);
    EXPECT_EQ(data.getFileInfo(f, "c.wav"), 0u);
    // Onto a name already listed: refused.
    encode(rename, {textElem(b), textElem(c)});
    EXPECT_EQ(decode(rename, data, 0, text8(c)).result, 0x80000000u);
    // The refused rename must leave the old entry as it was.
    EXPECT_EQ(data.getFileInfo(f, "b.wav"), 0u);
    // 256 is the first length that does not fit in the one-byte length field.
    const std::string huge(256, 'x');
    EXPECT_EQ(encode(rename, {textElem(huge), textElem(c)}).result, 0x80000000u);

    RecPlayCommandDeleteFile del;
    encode(del, {textElem(b)});
    EXPECT_EQ(decode(del, data, 0, {}).type, RECPLAY_CALLBACK_DIR_UPDATED);
    // The result byte says success, yet decode fails, because the first delete already took the
    // name out of the listing.
    encode(del, {textElem(b)});
    EXPECT_EQ(decode(del, data, 0, {}).result, 0x80000000u);  // no longer listed

    RecPlayCommandMakeDir mkdir;
    // The struct has eight bytes but seven are sent: the year as two bytes, high byte first
    // (0x07E8 = 2024), then the next five fields. The last field stays behind.
    const TimeInfo t = {2024, 5, 6, 7, 8, 9, 0};
    const std::string dir = "new";
    e = encode(mkdir, {textElem(dir), elem(&t, sizeof t)});
    EXPECT_EQ(e.payload, cat({text8(dir), {0x07, 0xE8, 5, 6, 7, 8, 9}}));
    // A time element one byte shorter than the struct is refused, although only seven bytes would
    // be sent.
    EXPECT_EQ(encode(mkdir, {textElem(dir), elem(&t, 7)}).result, 0x80000000u);
    encode(mkdir, {textElem(dir), elem(&t, sizeof t)});
    EXPECT_EQ(decode(mkdir, data, 0, text8(dir)).type, RECPLAY_CALLBACK_DIR_UPDATED);
    ASSERT_EQ(data.getFileInfo(f, "new"), 0u);
    EXPECT_EQ(f.kind, RECPLAY_FILE_DIR);
    // The reply named the directory but gave no time, so the year comes from the request.
    EXPECT_EQ(f.time.year, 2024);

    RecPlayCommandSetCurrentDir cd;
    e = encode(cd, {textElem(dir)});
    // This request has a two-byte length, high byte first, where the file requests above have one
    // byte.
    EXPECT_EQ(e.payload, cat({{0, 3}, bytesOf(dir)}));
    EXPECT_EQ(decode(cd, data, 0, {}).type, RECPLAY_CALLBACK_CURRENT_DIR);
    // The name "new" was relative, so it is appended to the root the model starts in.
    EXPECT_EQ(data.getCurrentDirectory(), "/new");
    EXPECT_EQ(decode(cd, data, 2, {}).type, RECPLAY_CALLBACK_COMMAND_FAILED);
}

// Fills in audio details for files that are already listed; the request names the file and the
// reply brings its data.
TEST_F(RecPlayCommandTest, MediaInformation) {
    FileInfo f;
    f.name = "a.wav";
    f.kind = RECPLAY_FILE_WAV;
    data.addFileInfo(f, nullptr, nullptr);
    f.name = "b.mp3";
    f.kind = RECPLAY_FILE_MP3;
    data.addFileInfo(f, nullptr, nullptr);

    RecPlayCommandGetPcmInfo pcm;
    const std::string a = "a.wav", b = "b.mp3";
    encode(pcm, {textElem(a)});
    // After the name come 2 channels, the rate 0x0000BB80 = 48000, 24 bits and the play time
    // 0x012C = 300. The artist precedes the title here, the reverse of a listing entry.
    const Bytes pcmReply = cat({text8(a), {2, 0, 0, 0xBB, 0x80, 24, 0x01, 0x2C}, text8("art"), text8("tit")});
    EXPECT_EQ(decode(pcm, data, 0, pcmReply).type, RECPLAY_CALLBACK_DIR_UPDATED);
    data.getFileInfo(f, "a.wav");
    EXPECT_EQ(f.channels, 2);
    EXPECT_EQ(f.playTime, 300u);
    EXPECT_EQ(f.artist, "art");
    EXPECT_EQ(f.title, "tit");
    // One missing byte in the last text is enough to fail the whole reply.
    EXPECT_EQ(decode(pcm, data, 0, Bytes(pcmReply.begin(), pcmReply.end() - 1)).type,
              RECPLAY_CALLBACK_COMMAND_FAILED);

    RecPlayCommandGetMp3Info mp3;
    encode(mp3, {textElem(b)});
    // This reply has no channel byte before the rate: 0xAC44 = 44100 comes directly after the
    // name. The artist is a lone control character and must be stored as empty, while the
    // multi-byte title must survive.
    const Bytes mp3Reply = cat({text8(b), {0, 0, 0xAC, 0x44, 16, 0, 60}, text8("\x07"), text8("タイトル")});
    EXPECT_EQ(decode(mp3, data, 0, mp3Reply).result, 0u);
    data.getFileInfo(f, "b.mp3");
    EXPECT_EQ(f.samplingFrequency, 44100u);
    EXPECT_EQ(f.artist, "");
    EXPECT_EQ(f.title, "タイトル");
    // The board cannot read it: it leaves the listing.
    encode(mp3, {textElem(b)});
    // A failure here is not reported as a failed command; the effect is on the listing, where the
    // file is removed.
    EXPECT_EQ(decode(mp3, data, 1, {}).type, RECPLAY_CALLBACK_NONE);
    EXPECT_EQ(data.getFileInfo(f, "b.mp3"), 0x80000000u);
}

// Play sends a name and a play flag. What the reply does to the transport depends on both the flag
// and the state the model is in.
TEST_F(RecPlayCommandTest, PlayAndPause) {
    RecPlayCommandPlay play;
    const std::string empty, song = "s.wav";
    const unsigned char on = 1, off = 0;
    // An empty name is allowed and goes out as length 0, followed by the flag.
    EXPECT_EQ(encode(play, {textElem(empty), elem(&on, 1)}).payload, (Bytes{0x00, 0x01}));
    // The flag element is present but has size 0, which is refused.
    EXPECT_EQ(encode(play, {textElem(song), elem(&on, 0)}).result, 0x80000000u);

    FileInfo f;
    f.name = song;
    f.kind = RECPLAY_FILE_WAV;
    f.playTime = 100;
    data.addFileInfo(f, nullptr, nullptr);
    // Cue while stopped.
    encode(play, {textElem(song), elem(&off, 1)});
    EXPECT_EQ(decode(play, data, 0, {}).type, RECPLAY_CALLBACK_TRANSPORT);
    EXPECT_EQ(data.getTransport(), TRANSPORT_PAUSE);
    unsigned position = 0, maximum = 0;
    data.getSongPosition(position, maximum);
    // The maximum is the play time of 100 from the listing, which is why the song was added first.
    EXPECT_EQ(maximum, 100u);
    // Resume keeps the position.
    data.setSongPosition(40);
    // The same song with the flag on, while paused at 40, is a resume.
    encode(play, {textElem(song), elem(&on, 1)});
    EXPECT_EQ(decode(play, data, 0, {}).type, RECPLAY_CALLBACK_TRANSPORT);
    data.getSongPosition(position, maximum);
    EXPECT_EQ(position, 40u);
    EXPECT_EQ(data.getTransport(), TRANSPORT_PLAY);
    EXPECT_EQ(decode(play, data, 0, {}).type, RECPLAY_CALLBACK_NONE);  // already playing
    data.getSongPosition(position, maximum);
    EXPECT_EQ(position, 0u);  // not a resume: the song starts again

    RecPlayCommandPause pause;
    EXPECT_EQ(decode(pause, data, 0, {}).type, RECPLAY_CALLBACK_TRANSPORT);
    // Pausing twice changes nothing the second time, so nothing is reported.
    EXPECT_EQ(decode(pause, data, 0, {}).type, RECPLAY_CALLBACK_NONE);
    // Play while recording is paused goes back to recording.
    data.setTransport(TRANSPORT_REC, false);
    data.setTransport(TRANSPORT_PAUSE, false);
    // The last request named a song with the flag on, yet the paused recording takes precedence
    // over it.
    decode(play, data, 0, {});
    EXPECT_EQ(data.getTransport(), TRANSPORT_REC);
}

// The board sends the same notification whether a song ran out or the console stopped it. The
// static request flag tells the two apart, so one object encodes the request and another decodes
// the notification.
TEST_F(RecPlayCommandTest, StopAtTheEndOfASong) {
    RecPlayCommandStop request, notification;
    const unsigned char notForced = 0;
    // Both rows stop at 99 of 100. Without a request the song is taken to have ended and the
    // position moves to 100; with one it stays at 99.
    struct Case {
        bool consoleStop;
        unsigned expected;
    } cases[] = {{false, 100}, {true, 99}};
    for (const Case& c : cases) {
        data.setTransport(TRANSPORT_PLAY, false);
        data.setMaxSongPosition(100);
        data.setSongPosition(99);
        if (c.consoleStop) ASSERT_EQ(encode(request, {elem(&notForced, 1)}).result, 0u);
        const Decoded d = decode(notification, data, 0, {});
        EXPECT_EQ(d.type, RECPLAY_CALLBACK_TRANSPORT);
        unsigned position = 0, maximum = 0;
        data.getSongPosition(position, maximum);
        EXPECT_EQ(position, c.expected);
        EXPECT_EQ(data.getTransport(), TRANSPORT_STOP);
        // The reply to the request ends it.
        EXPECT_EQ(decode(request, data, 0, {}).type, RECPLAY_CALLBACK_NONE);
        // Were the flag still set, the next stop at the end of a song would be mistaken for a
        // requested one.
        EXPECT_FALSE(RecPlayCommandStop::m_IsStopRequest);
    }
    // A refused stop still stops, with its forced flag.
    const unsigned char forced = 1;
    data.setTransport(TRANSPORT_PLAY, false);
    encode(request, {elem(&forced, 1)});
    EXPECT_EQ(decode(request, data, 1, {}).type, RECPLAY_CALLBACK_TRANSPORT);
    EXPECT_EQ(data.getTransport(), TRANSPORT_STOP);
    // The factor is the forced flag of the request, kept until the reply came.
    EXPECT_EQ(data.getTransportFactor(), 1u);
    EXPECT_EQ(encode(request, {}).result, 0x80000000u);
}

// Covers the checks on a recording request, the layouts for MP3 and PCM, and the reply that starts
// the recording.
TEST_F(RecPlayCommandTest, Recording) {
    RecPlayCommandRecMp3 mp3;
    RecPlayCommandRecPCM pcm;
    const std::string name = "rec.mp3";
    Mp3MetaData m = {};
    m.samplingFrequency = 48000;
    // An index of 15 must be refused, and with no bytes written.
    m.bitRateIndex = 15;
    m.playTime = 0;
    PcmOptMetaData texts = {};
    const TimeInfo t = {2025, 1, 2, 3, 4, 5, 0};
    const std::vector<DataElem> elements = {textElem(name), elem(&m, sizeof m), elem(&texts, sizeof texts),
                                            elem(&t, sizeof t)};
    const Encoded bad = encode(mp3, elements);
    EXPECT_EQ(bad.result, 0x80000000u);
    EXPECT_TRUE(bad.payload.empty());
    // The element list refers to m rather than holding a copy, so this change reaches the next
    // encode without building the list again.
    m.bitRateIndex = 9;
    const Encoded e = encode(mp3, elements);
    ASSERT_EQ(e.result, 0u);
    // After the name come the rate 0x0000BB80 = 48000, the index 9, a two-byte play time, one zero
    // byte for each of the two empty texts, and seven bytes of time.
    EXPECT_EQ(e.payload, cat({text8(name), {0, 0, 0xBB, 0x80, 9, 0, 0}, {0}, {0}, {0x07, 0xE9, 1, 2, 3, 4, 5}}));
    // The command keeps the format of the request for later use: index 9 became 128000, and the
    // sample size is 16 although m was never given one.
    EXPECT_EQ(mp3.recording().bitRate, 128000u);
    EXPECT_EQ(mp3.recording().bitsPerSample, 16);
    // Two elements are refused, but a name alone is accepted and sends a single zero byte without
    // the name.
    EXPECT_EQ(encode(mp3, {textElem(name), elem(&m, sizeof m)}).result, 0x80000000u);
    EXPECT_EQ(encode(mp3, {textElem(name)}).payload, (Bytes{0}));

    PcmMetaData p = {};
    p.channels = 2;
    p.samplingFrequency = 96000;
    p.bitsPerSample = 24;
    strcpy(texts.firstText, "first");
    const Encoded pe = encode(pcm, {textElem(name), elem(&p, sizeof p), elem(&texts, sizeof texts), elem(&t, sizeof t)});
    // 96000 is 0x00017700, sent as 0, 1, 0x77, 0. An empty text is one zero byte, while a filled
    // one has its length, a zero byte and the characters; firstText goes out second.
    EXPECT_EQ(pe.payload, cat({text8(name), {2, 0, 1, 0x77, 0, 24, 0, 0}, {0}, {5, 0}, bytesOf("first"),
                               {0x07, 0xE9, 1, 2, 3, 4, 5}}));

    // The board names the file it records into; it joins the listing.
    const Decoded d = decode(mp3, data, 0, text8("REC_0001.mp3"));
    // The listing and the recording name use the board's "REC_0001.mp3", not the "rec.mp3" of the
    // earlier request.
    EXPECT_EQ(d.result, 0u);
    EXPECT_EQ(d.type, RECPLAY_CALLBACK_TRANSPORT);
    EXPECT_TRUE(data.isRec());
    FileInfo f;
    ASSERT_EQ(data.getFileInfo(f, "REC_0001.mp3"), 0u);
    EXPECT_EQ(f.kind, RECPLAY_FILE_MP3);
    std::string recName;
    data.getRecName(recName);
    EXPECT_EQ(recName, "REC_0001.mp3");
    // A reply with an empty name fails, as there is no file to add.
    EXPECT_EQ(decode(mp3, data, 0, text8("")).result, 0x80000000u);
}

// Mode, firmware, failure, iOS data and mute commands share one model; each group reads back only
// the values it has set.
TEST_F(RecPlayCommandTest, DeviceCommands) {
    RecPlayCommandSetMode setMode;
    const unsigned char board0 = RECPLAY_MODE_BOARD0, usb = RECPLAY_MODE_USB_STORAGE;
    // The mode constants are translated to wire codes: BOARD0 goes out as 0 and USB_STORAGE as 1.
    EXPECT_EQ(encode(setMode, {elem(&board0, 1)}).payload, (Bytes{0x00}));
    EXPECT_EQ(decode(setMode, data, 0, {}).type, RECPLAY_CALLBACK_DEVICE_INFO);
    EXPECT_EQ(data.getMode(), RECPLAY_MODE_BOARD0);
    EXPECT_EQ(encode(setMode, {elem(&usb, 1)}).payload, (Bytes{0x01}));

    RecPlayCommandGetMode getMode;
    // On the way in, 0xFF has a mode of its own and a repeated mode is silent, while an unknown
    // code such as 0x07 gives RECPLAY_MODE_NONE.
    EXPECT_EQ(decode(getMode, data, 0, {0xFF}).type, RECPLAY_CALLBACK_MODE);
    EXPECT_EQ(data.getMode(), RECPLAY_MODE_BOARDFF);
    EXPECT_EQ(decode(getMode, data, 0, {0xFF}).type, RECPLAY_CALLBACK_NONE);
    decode(getMode, data, 0, {0x07});
    EXPECT_EQ(data.getMode(), RECPLAY_MODE_NONE);

    RecPlayCommandGetFirmwareVersion version;
    // Eight bytes make two 32-bit numbers, high byte first; the second four give 0x00030004.
    EXPECT_EQ(decode(version, data, 0, {0, 1, 0, 2, 0, 3, 0, 4}).result, 0u);
    unsigned first = 0, second = 0;
    data.getFirmwareVersion(first, second);
    EXPECT_EQ(second, 0x00030004u);

    RecPlayCommandSendFirmBlock block;
    const uint16_t count = 3, number = 1, n = 2;
    const unsigned char bytes[2] = {0xC0, 0xC1};
    // The 16-bit numbers are turned to high byte first, then the block bytes follow unchanged.
    EXPECT_EQ(encode(block, {elem(&count, 2), elem(&number, 2), elem(&n, 2), elem(bytes, 2)}).payload,
              (Bytes{0, 3, 0, 1, 0, 2, 0xC0, 0xC1}));
    // The third number announces 2 bytes but the last element holds only 1, so the request is
    // refused.
    EXPECT_EQ(encode(block, {elem(&count, 2), elem(&number, 2), elem(&n, 2), elem(bytes, 1)}).result, 0x80000000u);

    RecPlayCommandNotifyFailure failure;
    // Code 6 is out of range: decode fails and leaves the failure flag untouched.
    EXPECT_EQ(decode(failure, data, 0, {6}).result, 0x80000000u);
    EXPECT_EQ(data.getFailureFlag(), 0u);
    EXPECT_EQ(decode(failure, data, 0, {0}).type, RECPLAY_CALLBACK_FAILURE);
    EXPECT_EQ(data.getFailureFlag(), 1u);
    // Set to false so that the resume below has to bring it back.
    data.setVBUSState(false);
    RecPlayCommandResumeOverCurrent resume;
    decode(resume, data, 0, {});
    EXPECT_EQ(data.getFailureFlag(), 0u);
    EXPECT_TRUE(data.getVBUSState());

    RecPlayCommandNotifyiOSData ios;
    // The first two bytes announce 10 bytes and only 8 follow, so nothing may be taken.
    EXPECT_EQ(decode(ios, data, 0, {0, 10, 1, 2, 3, 4, 5, 6, 7, 8}).result, 0x80000000u);
    EXPECT_EQ(decode(ios, data, 0, {0, 2, 7, 8}).type, RECPLAY_CALLBACK_IOS_DATA);
    EXPECT_EQ(data.getiOsDataSize(), 2u);

    RecPlayCommandNotifyMute mute;
    EXPECT_EQ(decode(mute, data, 0, {1}).result, 0u);
    EXPECT_TRUE(data.getMuteState());
    EXPECT_EQ(decode(mute, data, 0, {}).result, 0x80000000u);
}

// The second byte counts the values that follow it, both in requests and in replies.
TEST_F(RecPlayCommandTest, DebugStatistics) {
    RecPlayCommandDebug debug;
    const unsigned char command = 0x21, two = 2, target = 1;
    const uint32_t value = 0x01020304;
    const uint16_t shortValue = 0x0506;
    // Values keep the width of their element: the target takes one byte, the 32-bit value four,
    // high byte first.
    EXPECT_EQ(encode(debug, {elem(&command, 1), elem(&two, 1), elem(&target, 1), elem(&value, 4)}).payload,
              (Bytes{0x21, 2, 1, 1, 2, 3, 4}));
    // A 3-byte element is no valid width for a value and is refused.
    EXPECT_EQ(encode(debug, {elem(&command, 1), elem(&two, 1), elem(&shortValue, 2), elem(&value, 3)}).result,
              0x80000000u);
    // Two values are announced but only one is given.
    EXPECT_EQ(encode(debug, {elem(&command, 1), elem(&two, 1), elem(&target, 1)}).result, 0x80000000u);

    EXPECT_EQ(decode(debug, data, 0, {0x21, 1, 7}).result, 0x80000000u);
    // The count of 3 includes the channel: one byte for channel 7, then two 32-bit values, so the
    // stored count is 2.
    ASSERT_EQ(decode(debug, data, 0, {0x21, 3, 7, 0, 0, 0, 1, 0, 0, 0, 2}).result, 0u);
    unsigned char channel = 0, count = 0;
    unsigned values[4] = {};
    data.getMeasureResult(&channel, &count, values);
    EXPECT_EQ(channel, 7);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(values[1], 2u);
    // Statistics 0x10 has no channel byte, so its 3 values are all 32 bits wide.
    EXPECT_EQ(decode(debug, data, 0, {0x10, 3, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3}).result, 0u);
    unsigned three[3] = {};
    data.getOverrunStats(three);
    EXPECT_EQ(three[2], 3u);
    EXPECT_EQ(decode(debug, data, 0, {0x99, 0}).result, 0x80000000u);
}

// One row per command id: the request's elements to its payload, then an
// accepted reply or notification to the kind of change it reports.
TEST_F(RecPlayCommandTest, EveryIdEncodesAndDecodes) {
    const std::string vol = "VOL", a = "a.wav", b = "b.wav", dir = "d", renamed = "e", path = "/p";
    const unsigned char one = 1, zero = 0, ios = RECPLAY_MODE_IOS;
    const uint16_t position = 0x0102, count = 1, number = 0, two = 2;
    const uint32_t size = 0x00010000;
    const TimeInfo t = {2000, 1, 1, 0, 0, 0, 0};
    const unsigned char block[2] = {9, 8};
    // The rows share one model and run from top to bottom, so their order matters. Row 0x11
    // renames a.wav to b.wav, which 0x12 then deletes; 0x13 creates the directory that 0x15
    // renames. Recording starts in row 0x34, so 0x35 finds no change to report. The disconnect in
    // row 0x81 stops the transport again, which is why 0xB0 reports nothing.
    struct Row {
        uint8_t id;
        std::vector<DataElem> elements;
        Bytes payload;
        Bytes reply;
        RECPLAY_CALLBACK_TYPE type;
    } rows[] = {
        {0x01, {textElem(vol)}, cat({bytesOf(vol), Bytes(8, 0)}), {}, RECPLAY_CALLBACK_DEVICE_INFO},
        {0x02, {}, {}, Bytes(11, 'V'), RECPLAY_CALLBACK_DEVICE_INFO},
        {0x03, {textElem(vol)}, cat({bytesOf(vol), Bytes(8, 0)}), {}, RECPLAY_CALLBACK_DEVICE_INFO},
        {0x04, {}, {}, cat({Bytes(8, 'F'), Bytes(20, 0), {1}}), RECPLAY_CALLBACK_NONE},
        {0x05, {}, {}, {0x02}, RECPLAY_CALLBACK_STORAGE_CONNECT},
        {0x06, {}, {}, {0x05}, RECPLAY_CALLBACK_IOS_CONNECT},
        {0x10, {}, {}, entryHead(4, bytesOf(b), 0), RECPLAY_CALLBACK_COMMAND_FAILED},  // cut WAV entry
        {0x11, {textElem(a), textElem(b)}, cat({text8(a), text8(b)}), text8(b), RECPLAY_CALLBACK_DIR_UPDATED},
        {0x12, {textElem(b)}, text8(b), {}, RECPLAY_CALLBACK_DIR_UPDATED},
        {0x13, {textElem(dir), elem(&t, 8)}, cat({text8(dir), {0x07, 0xD0, 1, 1, 0, 0, 0}}), text8(dir),
         RECPLAY_CALLBACK_DIR_UPDATED},
        {0x15, {textElem(dir), textElem(renamed)}, cat({text8(dir), text8(renamed)}), text8(renamed),
         RECPLAY_CALLBACK_DIR_UPDATED},
        {0x14, {textElem(vol)}, text8(vol), {}, RECPLAY_CALLBACK_DIR_UPDATED},
        {0x16, {textElem(path)}, cat({{0, 2}, bytesOf(path)}), {}, RECPLAY_CALLBACK_CURRENT_DIR},
        {0x20, {textElem(a)}, text8(a), {}, RECPLAY_CALLBACK_COMMAND_FAILED},  // empty reply
        {0x22, {textElem(a)}, text8(a), {}, RECPLAY_CALLBACK_COMMAND_FAILED},
        {0x30, {textElem(a), elem(&one, 1)}, cat({text8(a), {1}}), {}, RECPLAY_CALLBACK_TRANSPORT},
        {0x31, {}, {}, {}, RECPLAY_CALLBACK_TRANSPORT},
        {0x32, {elem(&zero, 1)}, {}, {}, RECPLAY_CALLBACK_TRANSPORT},
        {0x33, {elem(&position, 2)}, {0x01, 0x02}, {}, RECPLAY_CALLBACK_POSITION},
        {0x34, {elem(&one, 1)}, {0}, text8("R.WAV"), RECPLAY_CALLBACK_TRANSPORT},
        {0x35, {elem(&one, 1)}, {0}, text8("R.MP3"), RECPLAY_CALLBACK_NONE},
        {0x40, {}, {}, Bytes(8, 1), RECPLAY_CALLBACK_NONE},
        {0x41, {elem(&one, 1), elem(&size, 4)}, {1, 0, 1, 0, 0}, {}, RECPLAY_CALLBACK_NONE},
        {0x42, {elem(&count, 2), elem(&number, 2), elem(&two, 2), elem(block, 2)}, {0, 1, 0, 0, 0, 2, 9, 8}, {},
         RECPLAY_CALLBACK_NONE},
        {0x43, {}, {}, {1, 2, 3, 4}, RECPLAY_CALLBACK_DEVICE_INFO},
        {0x50, {elem(&ios, 1)}, {0x02}, {}, RECPLAY_CALLBACK_DEVICE_INFO},
        {0x51, {}, {}, {0x08, 0x00}, RECPLAY_CALLBACK_NONE},
        {0x52, {textElem(vol)}, cat({{0, 3}, bytesOf(vol)}), {}, RECPLAY_CALLBACK_NONE},
        {0x53, {elem(&one, 1)}, {1}, {}, RECPLAY_CALLBACK_NONE},
        {0x54, {elem(&one, 1)}, {1}, {}, RECPLAY_CALLBACK_NONE},
        {0x55, {elem(&zero, 1)}, {0}, {}, RECPLAY_CALLBACK_NONE},
        {0x56, {}, {}, {0x01}, RECPLAY_CALLBACK_MODE},
        {0x60, {elem(&one, 1)}, {1}, {}, RECPLAY_CALLBACK_NONE},
        {0x70, {}, {}, {}, RECPLAY_CALLBACK_NONE},
        {0x7F, {elem(&one, 1), elem(&zero, 1)}, {1, 0}, {0x20, 1, 3}, RECPLAY_CALLBACK_NONE},
        {0x81, {}, {}, {0x00}, RECPLAY_CALLBACK_STORAGE_CONNECT},
        {0x82, {}, {}, {0x00}, RECPLAY_CALLBACK_IOS_CONNECT},
        {0xB0, {elem(&zero, 1)}, {}, {}, RECPLAY_CALLBACK_NONE},  // already stopped
        {0xB1, {}, {}, {0x00, 0x10}, RECPLAY_CALLBACK_NONE},
        {0xD1, {}, {}, {0x02}, RECPLAY_CALLBACK_MODE},
        {0xD2, {}, {}, {0, 1, 7}, RECPLAY_CALLBACK_IOS_DATA},
        {0xD3, {}, {}, {1}, RECPLAY_CALLBACK_NONE},
        {0xD4, {}, {}, {1}, RECPLAY_CALLBACK_NONE},
        {0xD5, {}, {}, {0}, RECPLAY_CALLBACK_NONE},
        {0xF0, {}, {}, {5}, RECPLAY_CALLBACK_FAILURE},
    };
    auto commands = recplaytest::makeCommands();
    // Two entries must exist beforehand: a.wav for the rename in row 0x11, and VOL for the delete
    // in row 0x14.
    FileInfo f;
    f.name = a;
    f.kind = RECPLAY_FILE_WAV;
    data.addFileInfo(f, nullptr, nullptr);
    f.name = vol;
    f.kind = RECPLAY_FILE_DIR;
    data.addFileInfo(f, nullptr, nullptr);
    for (const Row& r : rows) {
        // at throws for an id that has no command, so a missing class ends the test instead of
        // being skipped.
        IRecPlayCommand& c = *commands.at(r.id);
        const Encoded e = encode(c, r.elements);
        EXPECT_EQ(e.result, 0u) << std::hex << (int)r.id;
        EXPECT_EQ(e.payload, r.payload) << std::hex << (int)r.id;
        const Decoded d = decode(c, data, 0, r.reply);
        EXPECT_EQ(d.type, r.type) << std::hex << (int)r.id;
        // Decode must return an error exactly in the rows that expect a failed command; a result
        // of 0 there, or an error elsewhere, is caught here.
        EXPECT_EQ(d.result == 0, r.type != RECPLAY_CALLBACK_COMMAND_FAILED) << std::hex << (int)r.id;
    }
}
