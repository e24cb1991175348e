// The emulated recorder board, spoken to in frames through a port 5: what it
// refuses, the requests the host has no class for (play-list files), song
// information, recordings, and the confinement of every name to the storage
// folder.
#include <gtest/gtest.h>

#include "emulation_fixture.h"

using namespace emulationtest;

namespace {

// Status byte at the head of a refused reply. The cases below compare against a payload of just
// this byte, so a refusal that carried anything behind it would fail them too.
const uint8_t kBoardFailed = ORVANE::OrvaneGUIRecPlayComPort::REPLY_FAILED;

// Adds nothing to the fixture, but gives the cases below their own suite name. The link helpers
// and the folders they use come from emulation_fixture.h.
class EmulationBoard : public BoardLinkTest {};

TEST_F(EmulationBoard, RefusesWhatItDoesNotServe) {
    // The whole exchange is compared, not just its last packet, so an acknowledgement sent ahead
    // of the refusal would show up as an extra element. A well-formed request gets its own id back
    // in the refusal.
    EXPECT_EQ(exchange(request(0x01, Bytes(11, 'n'))), (std::vector<Packet>{{RPP_KIND_NAK, 0x01, {}}}))
        << "no acknowledgement before the refusal";
    // Without a readable header there is no id to echo, so the refusal carries id 0, here and for
    // the short frame below.
    EXPECT_EQ(exchange(Bytes{0x01, 0x02, 0x03}), (std::vector<Packet>{{RPP_KIND_NAK, 0x00, {}}})) << "no frame";
    EXPECT_EQ(exchange(Bytes{RPP_START, 'R', 'P', RPP_END}), (std::vector<Packet>{{RPP_KIND_NAK, 0x00, {}}}))
        << "shorter than a header";
    for (uint8_t id : {0x00, 0x03, 0x14, 0x17, 0x41, 0x60, 0x7F, 0xEE})
        EXPECT_EQ(exchange(request(id)), (std::vector<Packet>{{RPP_KIND_NAK, id, {}}})) << (int)id;
}

TEST_F(EmulationBoard, AnswersTheDeviceRequests) {
    // The parentheses around the inner Bytes are needed: the preprocessor does not treat braces as
    // grouping, so the commas in 0, 2, 0 would otherwise split the macro's arguments.
    EXPECT_EQ(replies(request(0x05), 0x05), std::vector<Bytes>{(Bytes{0, 2, 0})});
    EXPECT_EQ(replies(request(0x06), 0x06), std::vector<Bytes>{(Bytes{0, 0, 0})});
    // The last four bytes, read most significant first, give 0x56010600. The recorder test expects
    // the same number from the host as its second version value, so the two must change together.
    EXPECT_EQ(replies(request(0x40), 0x40), std::vector<Bytes>{(Bytes{0, 0, 0, 0, 0, 0x56, 0x01, 0x06, 0x00})});
    EXPECT_EQ(replies(request(0x21, shortText("x")), 0x21), std::vector<Bytes>{(Bytes{0})});
    const std::vector<Bytes> info = replies(request(0x04), 0x04);
    // Both sizes are asserted before use, because info[0] and back() are undefined on an empty
    // vector. The sum comes to 30 bytes, the leading status included.
    ASSERT_EQ(info.size(), 1u);
    ASSERT_EQ(info[0].size(), 1u + 8 + 8 + 8 + 4 + 1) << "the host reads an 8-byte format name";
    // Just bit 0 is compared, which leaves the other bits of the last byte open.
    EXPECT_EQ(info[0].back() & 0x01, 0x01) << "ready";
}

TEST_F(EmulationBoard, SongInformationIsMadeUpFromTheName) {
    writeText(root + "/a.wav", "");
    writeText(root + "/b.mp3", "");
    // The files are empty, so nothing here can be read from their contents. Behind the status come
    // the length 5 and the name, then 2, the rate 0x0000BB80 = 48000, 24, the play time 0x0014 =
    // 20, and two texts with their lengths. The last text is the name without its extension.
    const Bytes wav = {0, 5, 'a', '.', 'w', 'a', 'v', 2, 0, 0, 0xBB, 0x80, 24, 0, 20, 6, 'V', 'E', 'L', 'M', 'O', 'R',
                       1, 'a'};
    EXPECT_EQ(replies(request(0x20, shortText("a.wav")), 0x20), std::vector<Bytes>{wav});
    // Differs from the wav answer in having no byte before the rate, and 14 where that has 24. The
    // recorder test sees a bit rate of 320000 for such a file.
    const Bytes mp3 = {0, 5, 'b', '.', 'm', 'p', '3', 0, 0, 0xBB, 0x80, 14, 0, 20, 6, 'V', 'E', 'L', 'M', 'O', 'R',
                       1, 'b'};
    EXPECT_EQ(replies(request(0x22, shortText("b.mp3")), 0x22), std::vector<Bytes>{mp3});
    // The full exchange shows that a missing file is still acknowledged twice, and that the
    // failure comes in the reply as 0x82, not as a refusal of the request.
    const std::vector<Packet> missing = exchange(request(0x20, shortText("none.wav")));
    EXPECT_EQ(missing, (std::vector<Packet>{{RPP_KIND_ACK, 0x20, {}}, {RPP_KIND_ACK, 0x20, {}},
                                            {RPP_KIND_REPLY, 0x20, {0x82}}}));
    // While the transport runs the board is busy.
    EXPECT_EQ(replies(request(0x30, shortText("a.wav") + Bytes{1}), 0x30), std::vector<Bytes>{(Bytes{0})});
    // The file exists and was described a moment ago, so this 0x82 comes from the running
    // transport. A missing file gives the same code, and a client cannot tell the two apart by it.
    EXPECT_EQ(replies(request(0x20, shortText("a.wav")), 0x20), std::vector<Bytes>{(Bytes{0x82})});
    // The raw exchange is kept because the notification follows the reply under an id of its own,
    // 0xB0 instead of 0x32.
    const std::vector<Packet> stopped = exchange(request(0x32, {0}));
    EXPECT_EQ(stopped.back(), (Packet{RPP_KIND_NOTIFY, 0xB0, {}})) << "the stop notification behind the reply";
    // The same answer as before the playback shows that the stop really ended the busy state.
    EXPECT_EQ(replies(request(0x20, shortText("a.wav")), 0x20), std::vector<Bytes>{wav});
}

TEST_F(EmulationBoard, ARecordingWritesItsParametersAndTexts) {
    // In the host's layout: each text not empty carries an encoding byte.
    const Bytes rec = shortText("rec.wav") + Bytes{2} + u32(48000) + Bytes{24} + u16(7) + Bytes{2, 0, 'a', 'b'} +
                      Bytes{2, 0, 'c', 'd'} + someTime();
    // A successful start returns the name behind the status, so the client learns which file is
    // being recorded.
    EXPECT_EQ(replies(request(0x34, rec), 0x34), std::vector<Bytes>{(Bytes{0} + shortText("rec.wav"))});
    // One line for each parameter in request order. A text's length counts its letters and not the
    // encoding byte: 2, 0, 'a', 'b' is stored as "ab". The time at the end of the request is not
    // written.
    EXPECT_EQ(readText(root + "/rec.wav"), "2\n48000\n24\n7\nab\ncd\n");
    EXPECT_EQ(ORVANE::OrvaneGUIRecPlayComPort::getInstance()->transportState(), 1);
    (void)exchange(request(0x32, {0}));
    // A payload below 2 bytes starts under the last name and writes nothing.
    const QStringList before = entries(root);
    // The one-byte payload names no file, yet the reply gives rec.wav, so the board remembers the
    // name across the stop.
    EXPECT_EQ(replies(request(0x34, {0}), 0x34), std::vector<Bytes>{(Bytes{0} + shortText("rec.wav"))});
    EXPECT_EQ(entries(root), before);
    (void)exchange(request(0x32, {0}));
    // An existing name is refused and kept as it was.
    const Bytes mp3 = shortText("rec.wav") + u32(48000) + Bytes{9} + u16(0) + Bytes{0} + Bytes{0} + someTime();
    // This layout has no byte before the rate, and its two empty texts are a lone 0 each, without
    // an encoding byte. The stop just before rules out a running recording as the reason for the
    // refusal.
    EXPECT_EQ(replies(request(0x35, mp3), 0x35), std::vector<Bytes>{(Bytes{kBoardFailed})});
    EXPECT_EQ(readText(root + "/rec.wav"), "2\n48000\n24\n7\nab\ncd\n");
    // A refused recording must not leave the transport running either.
    EXPECT_EQ(ORVANE::OrvaneGUIRecPlayComPort::getInstance()->transportState(), 0);
}

TEST_F(EmulationBoard, PlayListsLoadInChunksAndSaveOnTheLastOne) {
    writeText(root + "/list.txt", std::string(300, 'p'));
    // 300 bytes are split into 128 + 128 + 44. Each reply starts with 7 bytes: the status, then
    // the chunk count, the index from 0 and the chunk's length, 2 bytes each.
    const std::vector<Bytes> chunks = replies(request(0x19, shortText("list.txt")), 0x19);
    ASSERT_EQ(chunks.size(), 3u);
    const unsigned lengths[] = {128, 128, 44};
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_EQ(Bytes(chunks[i].begin(), chunks[i].begin() + 7), Bytes{0} + u16(3) + u16(i) + u16(lengths[i])) << i;
        EXPECT_EQ(chunks[i].size(), 7u + lengths[i]) << i;
    }
    // A missing list is not a failure here: the answer is a full head with status 0 and no chunks.
    // A name outside the folder gets the one-byte failure instead, as a later case shows.
    EXPECT_EQ(replies(request(0x19, shortText("none.txt")), 0x19), std::vector<Bytes>{(Bytes{0, 0, 0, 0, 0, 0, 0})});

    // Saving takes two kinds of request: 0x18 sets the file name, which the board keeps, and each
    // 0x1A then brings a chunk without naming the file.
    EXPECT_EQ(replies(request(0x18, shortText("saved.txt") + someTime()), 0x18), std::vector<Bytes>{(Bytes{0})});
    const std::string first = "one,", second = "two";
    EXPECT_EQ(replies(request(0x1A, u16(2) + u16(0) + u16((unsigned)first.size()) + Bytes(first.begin(), first.end())), 0x1A),
              std::vector<Bytes>{(Bytes{0})});
    EXPECT_FALSE(QFile::exists(root + "/saved.txt")) << "written on the last chunk";
    EXPECT_EQ(replies(request(0x1A, u16(2) + u16(1) + u16((unsigned)second.size()) + Bytes(second.begin(), second.end())), 0x1A),
              std::vector<Bytes>{(Bytes{0})});
    // Chunks are joined as they are; the comma comes from the first one.
    EXPECT_EQ(readText(root + "/saved.txt"), "one,two");
}

TEST_F(EmulationBoard, NamesNeverLeaveTheStorageFolder) {
    writeText(root + "/a.wav", "keep");
    writeText(outer.path() + "/f", "outside");
    writeText(outer.path() + "/p.txt", "outside list");
    // Taken before any request, to reveal entries added or removed outside. It holds names alone,
    // so the contents of f and p.txt are compared separately.
    const QStringList outside = entries(outer.path());
    struct Case {
        const char* what;
        Bytes frame;
        uint8_t id;
    };
    // Order matters for the chunk case: it expects that no list is open, so it also shows that the
    // refused save before it left none behind. A successful save placed ahead of it would change
    // its result.
    const Case cases[] = {
        {"rename out", request(0x11, shortText("a.wav") + shortText("../x.wav")), 0x11},
        {"rename from outside", request(0x11, shortText("../f") + shortText("g")), 0x11},
        {"rename onto an entry", request(0x15, shortText("a.wav") + shortText("a.wav")), 0x15},
        {"delete outside", request(0x12, shortText("../f")), 0x12},
        {"delete missing", request(0x12, shortText("gone.wav")), 0x12},
        {"directory below a missing one", request(0x13, shortText("a/b") + someTime()), 0x13},
        {"directory outside", request(0x13, shortText("../d") + someTime()), 0x13},
        {"current directory above the root", request(0x16, u16(5) + Bytes{'/', '.', '.', '/', '.'} + Bytes{}), 0x16},
        {"current directory /../..", request(0x16, u16(6) + Bytes{'/', '.', '.', '/', '.', '.'}), 0x16},
        {"current directory .. at the root", request(0x16, u16(2) + Bytes{'.', '.'}), 0x16},
        {"current directory missing", request(0x16, u16(4) + Bytes{'n', 'o', 'n', 'e'}), 0x16},
        {"play list load outside", request(0x19, shortText("../../p.txt")), 0x19},
        {"play list save outside", request(0x18, shortText("../../p.txt") + someTime()), 0x18},
        {"play list chunk without a file", request(0x1A, u16(1) + u16(0) + u16(1) + Bytes{'x'}), 0x1A},
        {"recording outside", request(0x34, shortText("../r.wav") + Bytes{2} + u32(48000) + Bytes{24} + u16(0) +
                                                Bytes{0, 0} + someTime()),
         0x34},
    };
    // The stop after each case keeps a recording started by mistake from influencing the next one.
    for (const Case& c : cases) {
        EXPECT_EQ(replies(c.frame, c.id), std::vector<Bytes>{(Bytes{kBoardFailed})}) << c.what;
        (void)exchange(request(0x32, {0}));
    }
    EXPECT_EQ(entries(outer.path()), outside);
    EXPECT_EQ(readText(outer.path() + "/f"), "outside");
    EXPECT_EQ(readText(outer.path() + "/p.txt"), "outside list");
    // Just a.wav may remain: no copy under a new name, no created directory and no recording.
    EXPECT_EQ(entries(root), QStringList{"a.wav"});
    EXPECT_EQ(readText(root + "/a.wav"), "keep");

    // A play-list name is a name below the root, not a suffix of its path.
    EXPECT_EQ(replies(request(0x18, shortText("x") + someTime()), 0x18), std::vector<Bytes>{(Bytes{0})});
    // Chunk 0 of 1 is also the last, so the file is written at once.
    EXPECT_EQ(replies(request(0x1A, u16(1) + u16(0) + u16(2) + Bytes{'o', 'k'}), 0x1A), std::vector<Bytes>{(Bytes{0})});
    EXPECT_EQ(readText(root + "/x"), "ok");
    EXPECT_EQ(entries(outer.path()), outside);
}

TEST_F(EmulationBoard, DirectoriesChangeBelowTheRootOnly) {
    ASSERT_TRUE(QDir().mkdir(root + "/sub"));
    writeText(root + "/sub/s.wav", "");
    EXPECT_EQ(replies(request(0x16, u16(3) + Bytes{'s', 'u', 'b'}), 0x16), std::vector<Bytes>{(Bytes{0})});
    const std::vector<Bytes> listing = replies(request(0x10), 0x10);
    // One file gives two replies, while the empty listing further down gives a single status byte.
    // The count must hold before listing[0] is read.
    ASSERT_EQ(listing.size(), 2u);
    // Skips the first two bytes and checks the next eight, which end with the name s.wav and a
    // zero.
    EXPECT_EQ(Bytes(listing[0].begin() + 2, listing[0].begin() + 10), (Bytes{5, 3, 's', '.', 'w', 'a', 'v', 0}));
    EXPECT_EQ(replies(request(0x16, u16(2) + Bytes{'.', '.'}), 0x16), std::vector<Bytes>{(Bytes{0})});
    // Going up must give the plain root path; a stored "sub/.." would fail this comparison.
    EXPECT_EQ(ORVANE::OrvaneGUIRecPlayComPort::getInstance()->currentDir(), QDir::cleanPath(root));
    // From the root, whether the folder is there or not.
    EXPECT_EQ(replies(request(0x16, u16(4) + Bytes{'/', 'r', 'e', 'c'}), 0x16), std::vector<Bytes>{(Bytes{0})});
    // This case made no rec folder, and its listing looks like that of an empty one. A missing
    // relative name is refused instead, as the previous case shows.
    EXPECT_EQ(replies(request(0x10), 0x10), std::vector<Bytes>{(Bytes{0})});
    EXPECT_EQ(replies(request(0x16, u16(1) + Bytes{'/'}), 0x16), std::vector<Bytes>{(Bytes{0})});
    EXPECT_EQ(ORVANE::OrvaneGUIRecPlayComPort::getInstance()->currentDir(), QDir::cleanPath(root));
}

TEST_F(EmulationBoard, WithoutAStorageFolderNoFileCommandWorks) {
    // A working folder of the case's own, where a name without a storage
    // folder would land: the test programs' shared one changes under others.
    QTemporaryDir work;
    ASSERT_TRUE(work.isValid());
    const QString previousWork = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(work.path()));
    // Restores the working folder on every way out, including a failed ASSERT, which returns
    // early. Being declared after work, it is destroyed first, so the process has left the
    // temporary folder before that is removed.
    struct Back {
        QString to;
        ~Back() { (void)QDir::setCurrent(to); }
    } back{previousWork};
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath("");
    // Makes the board take up the emptied path, as the next check confirms, and start again with a
    // notification.
    ORVANE::OrvaneGUIRecPlayComPort::getInstance()->onSetObserver();
    ASSERT_TRUE(ORVANE::OrvaneGUIRecPlayComPort::getInstance()->currentDir().isEmpty());
    ASSERT_TRUE(rig::pumpUntil([this] { return drain(), !packets.empty(); }, 5000)) << "its start-up notification";
    // The start-up notification must be gone before the next exchange, where it could be taken for
    // part of the answer.
    packets.clear();
    const QStringList here = entries(QDir::currentPath());
    EXPECT_EQ(replies(request(0x10), 0x10), std::vector<Bytes>{(Bytes{kBoardFailed})});
    EXPECT_EQ(replies(request(0x13, shortText("made") + someTime()), 0x13), std::vector<Bytes>{(Bytes{kBoardFailed})});
    EXPECT_EQ(replies(request(0x18, shortText("p") + someTime()), 0x18), std::vector<Bytes>{(Bytes{kBoardFailed})});
    EXPECT_EQ(entries(QDir::currentPath()), here);
}

}  // namespace
