// The emulated board: reply mechanism, dispatch, storage and file commands.
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort.h"

#include <limits.h>
#include <stdio.h>
#include <string.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QRegExp>
#include <QStorageInfo>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Emulation/ComPort/OrvaneGUIRecPlayComPort_p.h"
#include "dbgc/dbgc_output.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace recplayemu;

namespace {

const uint32_t kBoardOk = 0;
// This value goes only to the calling code, and dispatch ignores what the handlers return. The
// host learns of a failed request from the result byte or the NAK it is sent.
const uint32_t kBoardFail = 0x80000000u;
const char kBoardVersionText[] = "V1.06a";
const unsigned char kBoardModeUsbStorage = 1;
const unsigned kBoardAllocationUnit = 4096;

// Listing record kinds.
const unsigned char kListKindOther = 0;
const unsigned char kListKindDir = 2;
const unsigned char kListKindWav = 4;
const unsigned char kListKindMp3 = 7;
const unsigned char kListCharCodeUtf8 = 3;
const unsigned char kListMp3RateCode = 14;  // 320 kbit/s
const char kListArtist[] = "velmor";

// Ids of the packets the board sends unasked, through notify and not through reply.
enum : unsigned char {
    BOARD_NOTIFY_BOOT = 0x80,
    BOARD_NOTIFY_STORAGE = 0x81,
};

}  // namespace

// The function-local static is built once even if several threads make the first call together.
// The thread that builds it becomes the home of the object and its timer, which is why
// makeCommPort compares the current thread with board->thread().
OrvaneGUIRecPlayComPort* OrvaneGUIRecPlayComPort::getInstance() {
    static OrvaneGUIRecPlayComPort board;
    return &board;
}

// The timer is connected but not started here; play and recording start it. m_CurrentDir begins
// empty, so started() stays false until onSetObserver finds a storage folder.
OrvaneGUIRecPlayComPort::OrvaneGUIRecPlayComPort() {
    memset(m_HeaderArea, 0, sizeof m_HeaderArea);
    memset(m_OutputArea, 0, sizeof m_OutputArea);
    memset(m_InputArea, 0, sizeof m_InputArea);
    connect(&m_TransportTimer, &QTimer::timeout, this, &OrvaneGUIRecPlayComPort::onTimeOut);
}

OrvaneGUIRecPlayComPort::~OrvaneGUIRecPlayComPort() = default;

// ---- sending

uint32_t OrvaneGUIRecPlayComPort::onSendData(unsigned char kind, unsigned char id, const unsigned char* payload,
                                             unsigned short length) {
    {
        // The lock covers both shared work areas and the push, so two packets cannot mix their
        // bytes. The inner block ends before sendComPort, which is thus called without this hold
        // on the mutex.
        QMutexLocker lock(&ringMutex());
        memset(m_HeaderArea, 0, sizeof m_HeaderArea);
        memset(m_OutputArea, 0, sizeof m_OutputArea);
        // PAYLOAD_MAX is the work area less the header, so a payload of that length just fills
        // m_HeaderArea. A null payload is accepted only with length 0, as sendAck and sendNak pass
        // it.
        if (length > PAYLOAD_MAX || (length > 0 && !payload)) return kBoardFail;
        if (length > 0) memcpy(m_HeaderArea + RPP_HEADER_SIZE, payload, length);
        T_RPP_HEADER header;
        uint32_t framed = 0;
        // The payload already lies behind the space kept for the header, so header and payload are
        // framed as one run. SLIP escaping can lengthen that run, which is why the room in
        // m_OutputArea is passed along and framed, not the input length, goes to the ring.
        if (rpp_MakeHeader(&header, kind, id, length) != RPP_OK ||
            rpp_EncodeHeader(m_HeaderArea, RPP_HEADER_SIZE, &header) != RPP_OK ||
            rpp_EncodeSlip(m_OutputArea, sizeof m_OutputArea, &framed, m_HeaderArea, RPP_HEADER_SIZE + length) !=
                RPP_OK)
            return kBoardFail;
        // A packet that finds the ring full is logged and given up: nothing here waits or tries
        // again.
        if (!pushOutgoing(m_OutputArea, framed)) {
            K_LOG("[W] OrvaneGUIRecPlayComPort::onSendData - packet 0x%02x dropped: outgoing ring full\n", id);
            return kBoardFail;
        }
    }
    (void)sendComPort();
    // Success means the packet was built and put in the ring. What sendComPort returns is not
    // passed on.
    return kBoardOk;
}

uint32_t OrvaneGUIRecPlayComPort::reply(unsigned char id, const QByteArray& bytes) {
    // The size has to be checked before it is narrowed to unsigned short: 65537 bytes would
    // otherwise go on as length 1 and pass the check in onSendData.
    if (bytes.size() > (int)PAYLOAD_MAX) return kBoardFail;
    return onSendData(RPP_KIND_REPLY, id, reinterpret_cast<const unsigned char*>(bytes.constData()),
                      (unsigned short)bytes.size());
}

// Sends a single result byte. The return value speaks for the request, not the sending: a nonzero
// result gives kBoardFail even when its packet went out well, and only a zero result hands back
// what reply returned.
uint32_t OrvaneGUIRecPlayComPort::replyResult(unsigned char id, unsigned char result) {
    const uint32_t r = reply(id, QByteArray(1, (char)result));
    return result == 0 ? r : kBoardFail;
}

uint32_t OrvaneGUIRecPlayComPort::notify(unsigned char id, const QByteArray& bytes) {
    return onSendData(RPP_KIND_NOTIFY, id, reinterpret_cast<const unsigned char*>(bytes.constData()),
                      (unsigned short)bytes.size());
}

// ---- start-up and connection

QString OrvaneGUIRecPlayComPort::storageRoot() const {
    const std::string path = OrvaneProductInfo::getInstance()->storagePath();
    if (path.empty()) return QString();
    // The cleaned form lets setCurrentDir tell by a plain string comparison whether it stands at
    // the root.
    return QDir::cleanPath(QString::fromUtf8(path.c_str()));
}

void OrvaneGUIRecPlayComPort::onSetObserver() {
    // Without a storage folder the board serves no files.
    m_CurrentDir = storageRoot();
    (void)notify(BOARD_NOTIFY_BOOT, QByteArray(1, 1));
}

// Only sends the notification, with two zero bytes; m_CurrentDir and the transport stay as they
// are.
uint32_t OrvaneGUIRecPlayComPort::notifyConnectStatusDisConnect() {
    return notify(BOARD_NOTIFY_STORAGE, QByteArray(2, '\0'));
}

// Connecting runs the start-up again, so the current folder goes back to the storage root. The
// result is kBoardOk whether or not the notification could be sent.
uint32_t OrvaneGUIRecPlayComPort::setConnect(bool connected) {
    if (connected) {
        onSetObserver();
    } else {
        (void)notifyConnectStatusDisConnect();
    }
    return kBoardOk;
}

QString OrvaneGUIRecPlayComPort::joinBelow(const QString& base, const QByteArray& name) {
    // Without a base there is nothing to confine the name to, so it is refused before any path is
    // built.
    if (base.isEmpty()) return QString();
    const QByteArray b = base.toUtf8();
    const QByteArray n = textBytes(name);
    char path[PATH_MAX];
    if (fsw_joinPath(path, sizeof path, b.constData(), n.constData()) != FSW_OK) return QString();
    return QString::fromUtf8(path);
}

// ---- receiving

void OrvaneGUIRecPlayComPort::onGuiReceive(QVector<uint8_t> rcvData) {
    const unsigned char* bytes = rcvData.constData();
    const uint32_t count = (uint32_t)rcvData.size();
    // Requests that met in one hand-over are taken one after the other; a
    // run of bytes that is no frame is refused as id 0x00.
    uint32_t taken = 0;
    while (taken < count) {
        uint32_t start = 0, length = 0;
        (void)rpp_GetPacketPos(&start, &length, bytes + taken, count - taken);
        // No frame is left in the rest. Without this exit the loop could go on with taken standing
        // still.
        if (length == 0) break;
        // With 3 stray bytes ahead of a 12-byte frame, start is 3 and length 12: the stray bytes
        // get one refusal, the frame is dispatched, and taken grows by 15.
        if (start > 0) dispatch(nullptr, 0);
        dispatch(bytes + taken + start, length);
        taken += start + length;
    }
    // A tail without a frame, or an empty hand-over, gets one refusal. The tail is not kept for
    // the next call, so a request has to arrive whole in one hand-over.
    if (taken < count || count == 0) dispatch(nullptr, 0);
}

// Unpacks one frame into m_InputArea and picks the handler by command id. The request's payload
// points into that area and is not a copy, so a handler must be done with it before the next
// dispatch overwrites it.
void OrvaneGUIRecPlayComPort::dispatch(const unsigned char* frame, unsigned length) {
    uint32_t unframed = 0;
    Request r;
    memset(&r.header, 0, sizeof r.header);
    r.payload = nullptr;
    r.length = 0;
    // The minimum length also protects the subtraction below: it is unsigned, so fewer bytes than
    // a header would wrap round to a huge payload length.
    if (frame && length && rpp_DecodeSlip(m_InputArea, sizeof m_InputArea, &unframed, frame, length) == RPP_OK &&
        unframed >= RPP_HEADER_SIZE) {
        // The header check is not needed to answer: the id decides.
        (void)rpp_DecodeHeader(&r.header, m_InputArea, RPP_HEADER_SIZE);
        r.payload = m_InputArea + RPP_HEADER_SIZE;
        r.length = unframed - RPP_HEADER_SIZE;
    } else {
        // Id 0x00 has no case below, so a missing or unreadable frame ends in the default branch
        // and is answered with a NAK.
        r.header.commandId = 0x00;
    }
    // Each handler reached from here sends its ACK first and then at least one reply, so the host
    // sees the ACK even for a request that is then refused. A new command needs a case here and
    // should keep that order.
    switch (r.header.commandId) {
        case 0x02: (void)getStorageVolume(r); break;
        case 0x04: (void)getStorageInfo(r); break;
        case 0x05: (void)getStorageConnect(r, RPP_CONNECT_CONNECTED, RPP_CONNECT_NONE); break;
        case 0x06: (void)getIOsConnect(r, RPP_IOS_NONE, RPP_IOS_NONE); break;
        case 0x10: (void)getFileList(r); break;
        case 0x11: (void)renameFile(r); break;
        case 0x12: (void)deleteFile(r); break;
        case 0x13: (void)makeDir(r); break;
        case 0x15: (void)renameDir(r); break;
        case 0x16: (void)setCurrentDir(r); break;
        case 0x18: (void)saveFile(r); break;
        case 0x19: (void)loadFile(r); break;
        case 0x1A: (void)sendFile(r); break;
        case 0x20: (void)getPCMInfo(r); break;
        case 0x21: (void)setPCMOptInfo(r); break;
        case 0x22: (void)getMP3Info(r); break;
        case 0x23: (void)setMP3OptInfo(r); break;
        case 0x30: (void)play(r); break;
        case 0x31: (void)pause(r); break;
        case 0x32: (void)stop(r); break;
        case 0x33: (void)setPlayPosition(r); break;
        case 0x34: (void)recPCM(r); break;
        case 0x35: (void)recMP3(r); break;
        case 0x40: (void)getFirmVersion(r); break;
        case 0x56: (void)getMode(r); break;
        default: (void)sendNak(r.header.commandId); break;
    }
}

// ---- storage

uint32_t OrvaneGUIRecPlayComPort::getStorageVolume(const Request& r) {
    (void)sendAck(r.header.commandId);
    // The first byte is the result. Without a ready storage folder it stays the whole reply, still
    // with result 0.
    QByteArray out(1, '\0');
    const QString root = storageRoot();
    // The dot only gives the object some path to look at. The test of root below keeps the volume
    // of the working folder from being reported as the board's storage.
    QStorageInfo storage(root.isEmpty() ? QString(".") : root);
    if (!root.isEmpty() && storage.isValid() && storage.isReady()) {
        const QByteArray name = storage.displayName().toLocal8Bit();
        out.append(name);
        // A short name is filled up with zeros to 11 bytes: a 4-byte name gets 7 of them.
        if (name.size() < 11) out.append(QByteArray(11 - name.size(), '\0'));
    }
    return reply(r.header.commandId, out);
}

uint32_t OrvaneGUIRecPlayComPort::getStorageInfo(const Request& r) {
    (void)sendAck(r.header.commandId);
    QByteArray out(1, '\0');
    const QString root = storageRoot();
    QStorageInfo storage(root.isEmpty() ? QString(".") : root);
    if (!root.isEmpty() && storage.isValid() && storage.isReady()) {
        const uint64_t total = (uint64_t)storage.bytesTotal(), free = (uint64_t)storage.bytesFree();
        // The host reads exactly 8 bytes of format name.
        putFixed(out, storage.fileSystemType(), 8);
        // Used space comes before the total. The subtraction is unsigned, so a free count above
        // the total must give 0 and not wrap; a total of 1000 with 400 free gives 600.
        putU64(out, total > free ? total - free : 0);
        putU64(out, total);
        putU32(out, kBoardAllocationUnit);
        // Bit 0 is set for ready storage and bit 1 is added when it is read-only, so the byte is
        // 0x01 or 0x03.
        putU8(out, 0x01 | (storage.isReadOnly() ? 0x02 : 0));
    } else {
        out.append(QByteArray(16 + 4 + 1, '\0'));
    }
    return reply(r.header.commandId, out);
}

// The states are what dispatch passes in, the first connected and the second none. They do not
// depend on whether a storage folder is set.
uint32_t OrvaneGUIRecPlayComPort::getStorageConnect(const Request& r, RPP_CONNECT_STATE state,
                                                    RPP_CONNECT_STATE second) {
    (void)sendAck(r.header.commandId);
    QByteArray out(1, '\0');
    putU8(out, state);
    putU8(out, second);
    return reply(r.header.commandId, out);
}

uint32_t OrvaneGUIRecPlayComPort::getIOsConnect(const Request& r, RPP_IOS_CONNECT state, RPP_IOS_CONNECT second) {
    (void)sendAck(r.header.commandId);
    QByteArray out(1, '\0');
    putU8(out, state);
    putU8(out, second);
    return reply(r.header.commandId, out);
}

// ---- files

uint32_t OrvaneGUIRecPlayComPort::getFileList(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    if (!started()) return replyResult(id, REPLY_FAILED);
    QDir dir(m_CurrentDir);
    // AllDirs exempts folders from the name filters set below. With plain Dirs, a folder would be
    // listed only if its own name ended in .wav or .mp3, and the host could not browse into the
    // others.
    dir.setFilter(QDir::Files | QDir::AllDirs | QDir::NoDotAndDotDot);
    dir.setSorting(QDir::Name | QDir::DirsFirst);
    dir.setNameFilters(QStringList() << "*.wav" << "*.mp3");
    const QFileInfoList entries = dir.entryInfoList();
    for (const QFileInfo& e : entries) {
        const bool isDir = e.isDir();
        const QString suffix = e.suffix().toUpper();
        // The suffix was put in upper case, so "song.Wav" counts as a WAV file too. The folder
        // test comes first because a folder's name may also end in .wav.
        const unsigned char kind = isDir ? kListKindDir
                                   : suffix == "WAV" ? kListKindWav
                                   : suffix == "MP3" ? kListKindMp3
                                                     : kListKindOther;
        const QByteArray name = e.fileName().toUtf8();
        QByteArray out(1, '\0');
        putU8(out, kind);
        putU8(out, (unsigned)name.size());
        putU8(out, kListCharCodeUtf8);
        out.append(name);
        out.append(QByteArray(12, '\0'));
        const QDateTime t = e.lastModified();
        // The time of last change takes seven bytes: two for the year, then one each for month,
        // day, hour, minute and second.
        putU16(out, (unsigned)t.date().year());
        putU8(out, (unsigned)t.date().month());
        putU8(out, (unsigned)t.date().day());
        putU8(out, (unsigned)t.time().hour());
        putU8(out, (unsigned)t.time().minute());
        putU8(out, (unsigned)t.time().second());
        // A folder's record ends with the time. Only files carry the song fields, so the length of
        // a record depends on its kind byte.
        if (!isDir) {
            QString titleText = e.fileName();
            titleText.remove("." + e.suffix());
            const QByteArray title = titleText.toUtf8();
            putU8(out, (unsigned)title.size());
            putU8(out, kListCharCodeUtf8);
            out.append(title);
            // One less than the array size leaves out the terminating zero: "velmor" counts as 6.
            putU8(out, sizeof kListArtist - 1);
            putU8(out, kListCharCodeUtf8);
            out.append(kListArtist);
            // Play time, channels, frequency and bits are constants, the same for each file; none
            // is read from the file itself.
            putU32(out, SONG_PLAY_TIME);
            putU8(out, 1);
            putU32(out, 48000);
            putU8(out, 24);
            putU8(out, kind == kListKindMp3 ? kListMp3RateCode : 0);
            putU8(out, e.isWritable() ? 0 : 1);
        }
        (void)reply(id, out);
    }
    // Each entry went out as a reply of its own under the same id. This bare zero byte follows the
    // last one and closes the list; an empty folder sends nothing else after the ACK.
    return reply(id, QByteArray(1, '\0'));
}

uint32_t OrvaneGUIRecPlayComPort::renameFile(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray from, to;
    // Both names are read before anything on disk is looked at, so a cut-off request changes
    // nothing.
    if (!c.shortText(from) || !c.shortText(to) || !started()) return replyResult(id, REPLY_FAILED);
    const QString oldPath = joinBelow(m_CurrentDir, from), newPath = joinBelow(m_CurrentDir, to);
    // A rename never replaces an entry that is there already.
    if (oldPath.isEmpty() || newPath.isEmpty() || !QFileInfo::exists(oldPath) || QFileInfo::exists(newPath) ||
        !QDir().rename(oldPath, newPath))
        return replyResult(id, REPLY_FAILED);
    QByteArray out(1, '\0');
    putShortText(out, to);
    return reply(id, out);
}

// renameFile asks only whether the entry exists, not what kind it is, so it serves folders as
// well. It answers with the id from the request, here 0x15.
uint32_t OrvaneGUIRecPlayComPort::renameDir(const Request& r) { return renameFile(r); }

uint32_t OrvaneGUIRecPlayComPort::deleteFile(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray name;
    if (!c.shortText(name) || !started()) return replyResult(id, REPLY_FAILED);
    const QString path = joinBelow(m_CurrentDir, name);
    const QFileInfo info(path);
    bool removed = false;
    // rmdir removes only an empty folder, so a folder that still holds entries is kept and the
    // request fails.
    if (!path.isEmpty() && info.exists()) removed = info.isDir() ? QDir().rmdir(path) : QFile::remove(path);
    return replyResult(id, removed ? 0 : REPLY_FAILED);
}

uint32_t OrvaneGUIRecPlayComPort::makeDir(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray name;
    uint16_t year = 0;
    QByteArray when;
    // The year and the five bytes after it must be present for the request to count, but they are
    // not applied to the new folder.
    if (!c.shortText(name) || !c.u16(year) || !c.bytes(when, 5) || !started()) return replyResult(id, REPLY_FAILED);
    const QString path = joinBelow(m_CurrentDir, name);
    // mkdir makes a single level, so a missing parent folder is a failure.
    if (path.isEmpty() || !QDir().mkdir(path)) return replyResult(id, REPLY_FAILED);
    QByteArray out(1, '\0');
    putShortText(out, name);
    return reply(id, out);
}

uint32_t OrvaneGUIRecPlayComPort::setCurrentDir(const Request& r) {
    const unsigned char id = r.header.commandId;
    (void)sendAck(id);
    Cursor c(r.payload, r.length);
    QByteArray nameBytes;
    if (!c.longText(nameBytes) || !started()) return replyResult(id, REPLY_FAILED);
    const QString root = storageRoot();
    const QString current = QDir::cleanPath(m_CurrentDir);
    const QString name = textOf(nameBytes);
    QString next;
    if (name == "..") {
        // At the root next stays empty and the request fails, so the host cannot climb out of the
        // storage. Elsewhere the last part is cut off: "/usb/a/b" becomes "/usb/a".
        if (current != root) next = QFileInfo(current).path();
    } else if (name.startsWith('/')) {
        // From the root, whether the folder exists or not.
        QByteArray rest = textBytes(nameBytes);
        while (rest.startsWith('/')) rest.remove(0, 1);
        while (rest.endsWith('/')) rest.chop(1);
        // A name made only of slashes leaves nothing over and means the root itself. Otherwise
        // "/songs/" has become "songs" and is joined below the root, not below the current folder.
        next = rest.isEmpty() ? root : joinBelow(root, rest);
    } else {
        next = joinBelow(current, nameBytes);
        // A relative name must lead to an existing folder; clearing next turns anything else into
        // the failure below.
        if (!next.isEmpty() && !QFileInfo(next).isDir()) next.clear();
    }
    // m_CurrentDir may change only after this test. An empty value there would make started()
    // false, and the file commands would be refused until the next start-up notification.
    if (next.isEmpty()) return replyResult(id, REPLY_FAILED);
    m_CurrentDir = next;
    return replyResult(id, 0);
}

// ---- device

uint32_t OrvaneGUIRecPlayComPort::getFirmVersion(const Request& r) {
    (void)sendAck(r.header.commandId);
    uint32_t word = 0;
    QRegExp pattern("(^[RV])(\\d+)\\.(\\d+)(\\w+$)");
    const QString text = QString::fromLatin1(kBoardVersionText);
    // The shortest text the pattern can match has 5 characters, such as "V1.0a". A text that does
    // not match leaves the word at 0, and the reply is still sent.
    if (pattern.indexIn(text) >= 0 && pattern.matchedLength() >= 5) {
        const uint32_t letter = pattern.cap(1).at(0).unicode() & 0xFF;
        const uint32_t major = pattern.cap(2).toUInt() & 0xFF, minor = pattern.cap(3).toUInt() & 0xFF;
        const ushort last = pattern.cap(4).at(0).unicode();
        const uint32_t build = last > 255 ? 0x9F : (uint32_t)(uint8_t)(last - 'a');
        // For "V1.06a" the letter V is 0x56, major is 1, minor is 6 and the final a counts as 0,
        // so the word is 0x56010600.
        word = letter << 24 | major << 16 | minor << 8 | build;
    }
    QByteArray out(1, '\0');
    putU32(out, 0);
    putU32(out, word);
    return reply(r.header.commandId, out);
}

uint32_t OrvaneGUIRecPlayComPort::getMode(const Request& r) {
    (void)sendAck(r.header.commandId);
    QByteArray out(1, '\0');
    putU8(out, kBoardModeUsbStorage);
    return reply(r.header.commandId, out);
}

uint32_t OrvaneGUIRecPlayComPort::setValidStorage(const Request& r) {
    (void)sendAck(r.header.commandId);
    Cursor c(r.payload, r.length);
    uint8_t port = 0;
    (void)c.u8(port);
    (void)dbgPrintf("OrvaneGUIRecPlayComPort: setUSBPort %u\n", (unsigned)port);
    return replyResult(r.header.commandId, 0);
}

}  // namespace ORVANE
