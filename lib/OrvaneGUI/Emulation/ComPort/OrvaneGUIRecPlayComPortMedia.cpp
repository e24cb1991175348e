// The emulated board: song information, the simulated transport and the
// play-list files. No audio is read or written.
#include <atomic>

#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort_p.h"

namespace ORVANE {

using namespace recplayemu;

namespace {

// Atomic, so that a test may set it from another thread than the board's. It is read only when the
// timer is started, so a running timer keeps its period; 0 stands for TRANSPORT_PERIOD_MS.
std::atomic<int> g_RecPlayEmuPeriodMs{0};

// Sent both while the transport timer runs and for a name that leads to no file. It has the same
// value as REPLY_FAILED, so the host cannot tell the two cases apart.
const unsigned char kSongInfoBusy = 0x82;
const char kSongArtist[] = "VELMOR";
const unsigned char kSongChannels = 2;
const uint32_t kSongFrequency = 48000;
const unsigned char kSongBits = 24;
const unsigned char kSongMp3Code = 14;

enum : unsigned char {
    BOARD_NOTIFY_STOPPED = 0xB0,
    BOARD_NOTIFY_POSITION = 0xB1,
};

}  // namespace

void OrvaneGUIRecPlayComPort::test_SetTransportPeriodMs(int ms) { g_RecPlayEmuPeriodMs.store(ms > 0 ? ms : 0); }

void OrvaneGUIRecPlayComPort::startTransportTimer() {
    const int period = g_RecPlayEmuPeriodMs.load();
    // Starting a running timer restarts it, so the first tick comes a full period after the latest
    // play or record request.
    m_TransportTimer.start(period > 0 ? period : (int)TRANSPORT_PERIOD_MS);
}

// Only resets the state and keeps m_SongName. The host is not told here, so callers send
// notifyPlayStop themselves.
void OrvaneGUIRecPlayComPort::stopTransport() {
    m_TransportState = 0;
    m_RecordingFlag = 0;
    m_Position = 0;
    m_TransportTimer.stop();
}

uint32_t OrvaneGUIRecPlayComPort::notifyPlayStop() { return notify(BOARD_NOTIFY_STOPPED, QByteArray()); }

// The local loop goes on delivering events. Called on the board's thread, it lets requests and
// timer ticks run during the wait, so the transport and the current folder may have changed when
// it returns.
void OrvaneGUIRecPlayComPort::sleepMs(unsigned int ms) {
    QEventLoop loop;
    QTimer::singleShot((int)ms, &loop, &QEventLoop::quit);
    (void)loop.exec();
}

// ---- song information

uint32_t OrvaneGUIRecPlayComPort::songInfo(const Request& r, bool mp3) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    // The test is on the timer and not on m_TransportState: a paused transport has its timer
    // stopped and still gives song information, while a cued one does not.
    if (m_TransportTimer.isActive()) return replyResult(id, kSongInfoBusy);
    Cursor c(r.payload, r.length);
    QByteArray name;
    const QString path = c.shortText(name) && started() ? joinBelow(m_CurrentDir, name) : QString();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        (void)sendAck(id);
        return replyResult(id, kSongInfoBusy);
    }
    // Cuts the four bytes of an ending such as ".wav": "song.wav" gives "song". A name of four
    // bytes or fewer has an empty title.
    const QByteArray title = name.size() > 4 ? name.left(name.size() - 4) : QByteArray();
    QByteArray out(1, '\0');
    putShortText(out, name);
    // Only the PCM reply has a channel byte, so the fields after it lie one byte later than in the
    // MP3 reply.
    if (!mp3) putU8(out, kSongChannels);
    putU32(out, kSongFrequency);
    putU8(out, mp3 ? kSongMp3Code : kSongBits);
    // The play time takes two bytes here, but four in the records of getFileList.
    putU16(out, SONG_PLAY_TIME);
    putShortText(out, QByteArray(kSongArtist));
    putShortText(out, title);
    return reply(id, out);
}

uint32_t OrvaneGUIRecPlayComPort::getPCMInfo(const Request& r) { return songInfo(r, false); }
uint32_t OrvaneGUIRecPlayComPort::getMP3Info(const Request& r) { return songInfo(r, true); }

uint32_t OrvaneGUIRecPlayComPort::setPCMOptInfo(const Request& r) {
    (void)sendAck(r.header.commandId);
    // Nothing is taken from the payload; songInfo goes on reporting its constants.
    return replyResult(r.header.commandId, 0);
}

uint32_t OrvaneGUIRecPlayComPort::setMP3OptInfo(const Request& r) {
    (void)sendAck(r.header.commandId);
    return replyResult(r.header.commandId, 0);
}

// ---- transport

uint32_t OrvaneGUIRecPlayComPort::play(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray name;
    uint8_t flag = 0;
    if (!c.shortText(name) || !c.u8(flag)) return replyResult(id, REPLY_FAILED);
    // The name is kept as text only. No file is looked up, so play also succeeds for a name that
    // is not in the folder.
    m_SongName = textOf(name);
    // 1 plays, 0 cues: the timer runs either way.
    m_TransportState = flag;
    // m_Position is left alone, so play goes on from a pause or from the place setPlayPosition
    // chose.
    startTransportTimer();
    return replyResult(id, 0);
}

uint32_t OrvaneGUIRecPlayComPort::pause(const Request& r) {
    (void)sendAck(r.header.commandId);
    // State 2 also serves recording, which keeps the position only when it finds this value.
    m_TransportState = 2;
    m_TransportTimer.stop();
    return replyResult(r.header.commandId, 0);
}

uint32_t OrvaneGUIRecPlayComPort::stop(const Request& r) {
    (void)sendAck(r.header.commandId);
    stopTransport();
    // The reply to the request goes out before the stop notification, and its result is kept so
    // that the notification cannot change what is returned.
    const uint32_t result = replyResult(r.header.commandId, 0);
    (void)notifyPlayStop();
    return result;
}

uint32_t OrvaneGUIRecPlayComPort::setPlayPosition(const Request& r) {
    (void)sendAck(r.header.commandId);
    Cursor c(r.payload, r.length);
    uint16_t position = 0;
    if (!c.u16(position)) return replyResult(r.header.commandId, REPLY_FAILED);
    // The next tick counts on from here: after 7 is set, the next position notification carries 8.
    m_Position = position;
    return replyResult(r.header.commandId, 0);
}

uint32_t OrvaneGUIRecPlayComPort::recording(const Request& r, bool mp3) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    // A shorter payload names no file. Such a request creates nothing and records on under the
    // current m_SongName.
    if (r.length >= 2) {
        Cursor c(r.payload, r.length);
        QByteArray name, first, second;
        uint8_t a = 0, cValue = 0;
        uint32_t b = 0;
        uint16_t d = 0;
        // The fields are read in the order they lie in the payload, so the order of this chain
        // matters. The one-byte field after the name is present for PCM only.
        bool ok = c.shortText(name) && (mp3 || c.u8(a)) && c.u32(b) && c.u8(cValue) && c.u16(d) &&
                  c.optionText(first) && c.optionText(second);
        if (!ok || !started()) return replyResult(id, REPLY_FAILED);
        const QString path = joinBelow(m_CurrentDir, name);
        // A recording never writes over a file that is there.
        if (path.isEmpty() || QFileInfo::exists(path)) return replyResult(id, REPLY_FAILED);
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) return replyResult(id, REPLY_FAILED);
        QTextStream out(&file);
        out.setCodec("UTF-8");
        if (!mp3) out << (unsigned)a << "\n";
        // The new file receives the request's settings as text, one value to a line, in place of
        // sound.
        out << b << "\n" << (unsigned)cValue << "\n" << d << "\n" << textOf(first) << "\n" << textOf(second) << "\n";
        // The stream holds text back in its buffer, so it has to be flushed while the file is
        // still open.
        out.flush();
        file.close();
        m_SongName = textOf(name);
    }
    // Recording on from a pause goes on counting.
    if (m_TransportState != 2) m_Position = 0;
    startTransportTimer();
    // Set only after the test for a pause above, which needs the old state.
    m_TransportState = 1;
    m_RecordingFlag = 1;
    QByteArray out(1, '\0');
    putU8(out, (unsigned)m_SongName.size());
    // One byte per character keeps the data in step with the length byte, which counts characters.
    // Character 233 is sent as it is; one of 256 or above becomes 0.
    for (const QChar ch : m_SongName) putU8(out, ch.unicode() < 256 ? ch.unicode() : 0);
    return reply(id, out);
}

uint32_t OrvaneGUIRecPlayComPort::recPCM(const Request& r) { return recording(r, false); }
uint32_t OrvaneGUIRecPlayComPort::recMP3(const Request& r) { return recording(r, true); }

void OrvaneGUIRecPlayComPort::onTimeOut() {
    ++m_Position;
    QByteArray position;
    putU16(position, m_Position);
    (void)notify(BOARD_NOTIFY_POSITION, position);
    // Playback from 0 ends at the 20th tick: position 20 is still notified, then the stop. A
    // recording runs on to 65535.
    const uint16_t end = m_RecordingFlag ? 0xFFFF : (uint16_t)SONG_PLAY_TIME;
    if (m_TransportState == 1 && m_Position == end) {
        stopTransport();
        (void)notifyPlayStop();
    }
}

// ---- play-list files

uint32_t OrvaneGUIRecPlayComPort::saveFile(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray name, when;
    uint16_t year = 0;
    // Cleared before the request is checked, so that after a refused one the chunks of sendFile
    // cannot end up in the file named earlier.
    m_PlayListText.clear();
    m_PlayListPath.clear();
    if (!c.shortText(name) || !c.u16(year) || !c.bytes(when, 5) || !started()) return replyResult(id, REPLY_FAILED);
    // Play lists are joined below the storage root, here and in loadFile, whatever the current
    // folder is.
    m_PlayListPath = joinBelow(storageRoot(), name);
    return replyResult(id, m_PlayListPath.isEmpty() ? REPLY_FAILED : 0);
}

uint32_t OrvaneGUIRecPlayComPort::sendFile(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    uint16_t total = 0, index = 0, n = 0;
    QByteArray text;
    if (!c.u16(total) || !c.u16(index) || !c.u16(n) || !c.bytes(text, n)) return replyResult(id, REPLY_FAILED);
    m_PlayListText += textOf(text);
    // Indexes count from 0, so with a total of 3 the chunk with index 2 is the last. Earlier
    // chunks are only gathered, in order of arrival, and the file is written once at the end.
    if ((unsigned)index + 1 != total) return replyResult(id, 0);
    const bool saved = !m_PlayListPath.isEmpty() && savePlaylistFile(m_PlayListPath, m_PlayListText) == 0;
    return replyResult(id, saved ? 0 : REPLY_FAILED);
}

uint32_t OrvaneGUIRecPlayComPort::loadFile(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray name;
    const QString path = c.shortText(name) && started() ? joinBelow(storageRoot(), name) : QString();
    if (path.isEmpty()) return replyResult(id, REPLY_FAILED);
    const QString text = loadPlayListFile(path);
    const unsigned chars = (unsigned)text.size();
    // Rounds up: 300 characters make (300 + 127) / 128 = 3 chunks, 128 make 1 and none make 0.
    const unsigned total = (chars + PLAYLIST_CHUNK_CHARS - 1) / PLAYLIST_CHUNK_CHARS;
    // An empty or unreadable file would send nothing in the loop below, so the host gets one reply
    // with total, index and size all 0.
    if (total == 0) {
        QByteArray out(1, '\0');
        putU16(out, 0);
        putU16(out, 0);
        putU16(out, 0);
        return reply(id, out);
    }
    uint32_t result = 0;
    for (unsigned i = 0; i < total; ++i) {
        // The text is cut by characters and encoded afterwards, so the size sent with a chunk
        // counts UTF-8 bytes and may exceed 128: 128 letters of two bytes each give 256.
        const QByteArray chunk = text.mid((int)(i * PLAYLIST_CHUNK_CHARS), PLAYLIST_CHUNK_CHARS).toUtf8();
        QByteArray out(1, '\0');
        putU16(out, total);
        putU16(out, i);
        putU16(out, (unsigned)chunk.size());
        out.append(chunk);
        result = reply(id, out);
    }
    return result;
}

QString OrvaneGUIRecPlayComPort::loadPlayListFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return QString();
    QTextStream in(&file);
    in.setCodec("UTF-8");
    return in.read(PLAYLIST_MAX_CHARS);
}

uint32_t OrvaneGUIRecPlayComPort::savePlaylistFile(const QString& path, const QString& text) {
    QFile file(path);
    // Unlike a recording, a play list replaces a file of the same name.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) return 0x80000000u;
    QTextStream out(&file);
    out.setCodec("UTF-8");
    out << text;
    // Flushing pushes the text out to the file, so that a failed write shows in the error test
    // that follows.
    out.flush();
    return file.error() == QFileDevice::NoError ? 0 : 0x80000000u;
}

}  // namespace ORVANE
