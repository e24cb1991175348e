#include "comctrl/Core/FileTransferer.h"

#include <iterator>
#include <new>
#include <stdio.h>
#include <string.h>

#include "comctrl/Core/ComControlShared_p.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"

namespace ComControl {

namespace {

typedef FileTransfererProtocol FileProto;
typedef FileTransferer T;
constexpr kerr_t kNoChunk = (kerr_t)0x80000002;
constexpr kerr_t kDetached = (kerr_t)0x80000005;
// Answers put on the wire as they stand.
constexpr kerr_t kWireMalformed = (kerr_t)0x80000001;
constexpr kerr_t kWireBusy = (kerr_t)0x80000002;
constexpr kerr_t kWireName = (kerr_t)0x80000003;
constexpr kerr_t kWireCollision = (kerr_t)0x80000005;
constexpr kerr_t kFileNameTooLong = (kerr_t)0x80002004;
constexpr kerr_t kFileTooLarge = (kerr_t)0x80002008;
constexpr kerr_t kFileStorageFull = (kerr_t)0x80002009;
constexpr uint32_t kHandle = 0;
constexpr uint32_t kReadMode = 0x211;
constexpr uint32_t kWriteMode = 0x62;

bool isFileCode(kerr_t r) { return r < 0 && ((uint32_t)r & 0xFFFFF000u) == 0x80002000u; }

}  // namespace

// ------------------------------------------------------------ parked files

kerr_t T::IncompleteFiles::push_back(const char* name) {
    if (name == nullptr) return kArg;
    if (contains(name)) return 0;
    try {
        m_Names.emplace_back(name);
    } catch (...) {
        return kNoChunk;
    }
    return 0;
}

bool T::IncompleteFiles::contains(const char* name) const {
    for (const std::string& n : m_Names)
        if (n == name) return true;
    return false;
}

void T::IncompleteFiles::resolve() {
    if (m_Accessor == nullptr) return;
    for (auto it = m_Names.begin(); it != m_Names.end();) {
        bool drop = true;
        uint32_t isDirectory = 1;
        if (it->size() > kTmpSize && m_Accessor->exists(kHandle, it->c_str(), &isDirectory) >= 0 &&
            isDirectory == 0) {
            const char* target = it->c_str() + kTmpSize;
            const kerr_t r = m_Accessor->rename(kHandle, it->c_str(), target);
            if (r >= 0) {
                if (m_Monitor != nullptr) (void)m_Monitor->update(target, FILE_TRANS_RECEIVING, 0, true);
            } else if (r == FA_E_BUSY) {
                drop = false;
            } else {
                K_LOG("[E] FileTransferer - parked file %s cannot take its name (0x%08x); kept\n", KLIB::LogText(it->c_str()).c_str(),
                      (unsigned)r);
            }
        }
        it = drop ? m_Names.erase(it) : std::next(it);
    }
}

void T::IncompleteFiles::clear() {
    for (const std::string& n : m_Names)
        if (m_Monitor != nullptr) (void)m_Monitor->cancel(n.c_str(), FILE_TRANS_RECEIVING, 0);
    m_Names.clear();
}

void T::IncompleteFiles::remove() {
    if (m_Accessor == nullptr) return;
    for (const std::string& n : m_Names) (void)m_Accessor->remove(kHandle, n.c_str());
}

// ------------------------------------------------------------------ set-up

FileTransferer::FileTransferer()
    : m_Name(), m_Tag(0), m_Accessor(nullptr), m_UnitId(-1), m_OwnedByClientUnit(false), m_Monitor(nullptr),
      m_Gate(nullptr), m_Feeder(nullptr), m_Feeding(false), m_ReceptionOpen(true), m_Observer(nullptr), m_State(ST_IDLE), m_Path(), m_Tmp(), m_OpenName(nullptr), m_Total(0), m_Done(0),
      m_Elapsed(0), m_LastSent(false), m_LastLength(0), m_OwnRemoval(false), m_Action(ACT_NONE), m_Values(),
      m_ActionPath(), m_Parked() {}

// A unit may go with a file under way (the editor makes a new one when its
// interface changes): its owner keeps the accessor for the next unit, so the
// transferer leaves no file open there and no part of a receive behind.
FileTransferer::~FileTransferer() {
    if (m_Accessor == nullptr || m_State == ST_IDLE) return;
    if (m_Accessor->isOpen(kHandle) == 1) (void)m_Accessor->close(kHandle);
    discardReceived();
}

kerr_t FileTransferer::initialize(bool ownedByClientUnit, IUnitComponentObserver& observer, int unitId) {
    m_OwnedByClientUnit = ownedByClientUnit;
    m_Observer = &observer;
    m_UnitId = unitId;
    return 0;
}

kerr_t FileTransferer::setAccessor(const char* name, IFileAccessor* accessor, uint32_t tag) {
    if (name == nullptr || strnlen(name, 25) >= 25) return kArg;
    kerr_t r = extendReceiveBufferSize(FileProto::getMaxBufferSize());
    if (r < 0) return r;
    memset(m_Name, 0, sizeof m_Name);
    strncpy(m_Name, name, sizeof m_Name - 1);
    m_Accessor = accessor;
    m_Parked.setAccessor(accessor);
    m_Tag = tag;
    m_Values.tag = tag;
    return 0;
}

void FileTransferer::setProgressMonitor(IProgressMonitor* monitor) {
    m_Monitor = monitor;
    m_Parked.setProgressMonitor(monitor);
}

kerr_t FileTransferer::getProgress(bool* receiving, uint32_t* total, uint32_t* done) const {
    const bool active = m_State >= ST_START_SEND && m_State <= ST_RECEIVING;
    if (receiving != nullptr) *receiving = active && (m_State == ST_REQ_SEND || m_State == ST_RECEIVING);
    if (total != nullptr) *total = active ? m_Total : 0;
    if (done != nullptr) *done = active ? m_Done : 0;
    return 0;
}

bool FileTransferer::isTmpFile(const char* name) {
    if (name == nullptr || strncmp(name, "TMP", 3) != 0) return false;
    for (int i = 3; i < 6; ++i)
        if (name[i] < '0' || name[i] > '9') return false;
    for (int i = 6; i <= 10; ++i) {
        const char c = name[i];
        if (c == 0 || c == '_') return true;
        if (c == '.' || i == 10) return false;
    }
    return false;
}

kerr_t FileTransferer::setTmpFileName(char* buffer, uint32_t size) const {
    if (buffer == nullptr || size < 4) return kArg;
    // Beyond three digits the name would not leave the target at its place.
    if (m_UnitId < 0 || m_UnitId > 999) return kDetached;
    char name[kTmpSize + 1];
    (void)snprintf(name, sizeof name, "TMP%03d%.4s", m_UnitId, portname());
    (void)snprintf(buffer, size, "%s", name);
    return 0;
}

FileTransStatus FileTransferer::getMonitorAction(uint32_t state) {
    switch (state) {
    case ST_IDLE: return FILE_TRANS_NONE;
    case ST_START_SEND: case ST_SENDING: return FILE_TRANS_SENDING;
    case ST_REQ_SEND: case ST_RECEIVING: return FILE_TRANS_RECEIVING;
    case ST_REMOVING: return FILE_TRANS_REMOVING;
    default: return FILE_TRANS_INVALID;
    }
}

kerr_t FileTransferer::cnvAccessorErr(kerr_t code) {
    if (code >= 0) return 0;
    const uint32_t k = ((uint32_t)code - 4) & 0xFFFF;
    return k < 10 ? (kerr_t)(0x80002001u + k) : (kerr_t)0x80002000;
}

kerr_t FileTransferer::cnvOwnErr2CnpAnswer(kerr_t code, bool asAnswer) {
    if (code >= 0) return 0;
    if (isFileCode(code)) return cnpGetAnswer(code);
    if (asAnswer) {
        switch ((uint32_t)code) {
        case 0x80000002u: return (kerr_t)0x8000200A;
        case 0x80000003u: return (kerr_t)0x80002006;
        case 0x80000005u: return (kerr_t)0x80002006;
        default: return (kerr_t)0x80002000;
        }
    }
    switch ((uint32_t)code) {
    case 0x80000002u: case 0x80000003u: return (kerr_t)0x80000004;
    case 0x80000005u: return (kerr_t)0x80000002;
    default: return kFail;
    }
}

kerr_t FileTransferer::changeStatus(uint32_t state) {
    if (state > ST_REMOVING) return kArg;
    m_State = state;
    m_Elapsed = 0;
    return 0;
}

kerr_t FileTransferer::changeAction(Action action, const SendValues* values) {
    if (m_Action != ACT_NONE && action != ACT_NONE) return kPending;
    m_Action = action;
    if (values != nullptr) {
        m_Values = *values;
    } else {
        m_Values = SendValues();
        m_Values.tag = m_Tag;
    }
    return 0;
}

bool FileTransferer::sameName(const char* name) const {
    return name != nullptr && strncmp(name, m_Name, FileProto::kMaxName) == 0;
}

bool FileTransferer::samePath(const char* path, uint32_t n) const {
    return path != nullptr && m_Path[0] != 0 && strncmp(path, m_Path, n) == 0;
}

void FileTransferer::setPath(const char* path) {
    memset(m_Path, 0, sizeof m_Path);
    if (path != nullptr) strncpy(m_Path, path, sizeof m_Path - 1);
}

// ------------------------------------------------------------- preparation

kerr_t FileTransferer::prepare(bool receive, bool open, bool takePath, const char* path) {
    if (path == nullptr || path[0] == 0) return kArg;
    if (takePath) {
        if (strnlen(path, kPathSize) >= kPathSize) {
            m_Path[0] = 0;
            return kArg;
        }
        setPath(path);
    }
    kerr_t r = 0;
    if (receive) {
        if (takePath) {
            r = setTmpFileName(m_Tmp, sizeof m_Tmp);
            if (r >= 0) {
                // The target is checked now, through the accessor's name
                // guard, so that a name that may not be written is refused
                // before any data arrives.
                uint32_t isDirectory = 0;
                const kerr_t e = m_Accessor->exists(kHandle, m_Path, &isDirectory);
                if (e >= 0 && isDirectory != 0) r = cnvAccessorErr(FA_E_KIND);
                else if (e < 0 && e != FA_E_NOTFOUND) r = cnvAccessorErr(e);
            }
            if (r >= 0) m_OpenName = m_Tmp;
        }
    } else if (takePath) {
        m_OpenName = m_Path;
    }
    if (r >= 0 && open) {
        if (m_OpenName == nullptr) {
            r = kArg;
        } else {
            r = cnvAccessorErr(m_Accessor->open(kHandle, m_OpenName, receive ? kWriteMode : kReadMode));
            if (r >= 0 && !receive) {
                uint32_t size = 0;
                r = cnvAccessorErr(m_Accessor->size(kHandle, m_Path, &size));
                if (r >= 0) {
                    m_Total = size;
                    if (m_Monitor != nullptr) (void)m_Monitor->start(m_Path, FILE_TRANS_SENDING, size);
                } else {
                    (void)m_Accessor->close(kHandle);
                }
            }
        }
    }
    if (r < 0 && takePath) {
        m_OpenName = nullptr;
        m_Path[0] = 0;
    }
    return r;
}

kerr_t FileTransferer::commit(bool* parked) {
    *parked = false;
    if (m_OpenName == nullptr || m_OpenName == m_Path) return 0;
    const kerr_t r = m_Accessor->rename(kHandle, m_OpenName, m_Path);
    if (r >= 0) return 0;
    // The temporary file is the only copy of what arrived: it is never
    // deleted here. It moves aside under its parked name, which the next
    // receive does not overwrite; a busy target is tried again each period.
    char parkedName[kTmpSize + 1 + kPathSize];
    (void)snprintf(parkedName, sizeof parkedName, "%s_%s", m_Tmp, m_Path);
    const kerr_t moved = m_Accessor->rename(kHandle, m_OpenName, parkedName);
    if (moved >= 0 && r == FA_E_BUSY && m_Parked.push_back(parkedName) >= 0) {
        *parked = true;
        return 0;
    }
    K_LOG("[E] FileTransferer - received %s cannot take its name (0x%08x); data kept as %s\n", KLIB::LogText(m_Path).c_str(),
          (unsigned)r, KLIB::LogText(moved >= 0 ? parkedName : m_OpenName).c_str());
    return cnvAccessorErr(r);
}

// A receive's temporary file that stays would sit in the folder unnoticed
// (lists and synchronisers skip such names): a removal that fails is said.
void FileTransferer::discardReceived() {
    if (m_OpenName != m_Tmp || (m_State != ST_RECEIVING && m_State != ST_REQ_SEND)) return;
    const kerr_t r = m_Accessor->remove(kHandle, m_Tmp);
    // A requested file whose first chunk has not come has no file yet.
    if (r < 0 && r != FA_E_NOTFOUND)
        K_LOG("[E] FileTransferer - %s: the temporary file %s of %s cannot be removed (0x%08x)\n", m_Name, m_Tmp,
              KLIB::LogText(m_Path).c_str(), (unsigned)r);
}

kerr_t FileTransferer::finish(E_TMPFILE_OPERATION tmpOp, E_NOTIFY_OPERATION notifyOp, kerr_t code,
                              uint32_t length, bool last) {
    kerr_t closed = 0;
    if (m_Accessor != nullptr && m_Accessor->isOpen(kHandle) == 1) closed = m_Accessor->close(kHandle);
    kerr_t result = 0;
    if (tmpOp == TMP_COMMIT && closed < 0 && m_OpenName == m_Tmp) {
        // The last buffered bytes did not reach the disk (a full volume):
        // the temporary file is incomplete and must not replace the target.
        K_LOG_PEER("[E] FileTransferer - received %s could not be written out (0x%08x); the old file stays\n",
                   KLIB::LogText(m_Path).c_str(), (unsigned)closed);
        tmpOp = TMP_DISCARD;
        notifyOp = NOTIFY_CANCEL;
        code = result = kFileStorageFull;
    }
    if (tmpOp == TMP_DISCARD || tmpOp == TMP_DISCARD_ALL) {
        discardReceived();
        if (tmpOp == TMP_DISCARD_ALL) m_Parked.remove();
    } else if (tmpOp == TMP_COMMIT && m_Accessor != nullptr) {
        bool parked = false;
        result = commit(&parked);
        if (result < 0 || parked) notifyOp = result < 0 ? NOTIFY_CANCEL : NOTIFY_NONE;
        if (result < 0) code = result;
    }
    // A removal this end asked for is this end's change going out: it
    // reports as a sending, so that its owner retries it as it retries a
    // push; a removal made at the peer's request reports as removing.
    const FileTransStatus status = m_OwnRemoval ? FILE_TRANS_SENDING : getMonitorAction(m_State);
    m_OwnRemoval = false;
    m_State = ST_IDLE;
    m_Action = ACT_NONE;
    m_Values = SendValues();
    m_Values.tag = m_Tag;
    m_Elapsed = 0;
    m_Total = 0;
    m_Done = 0;
    m_LastSent = false;
    m_LastLength = 0;
    if (m_Monitor != nullptr && status >= FILE_TRANS_SENDING && status <= FILE_TRANS_REMOVING && m_Path[0] != 0) {
        if (notifyOp == NOTIFY_CANCEL || notifyOp == NOTIFY_CANCEL_AND_CLEAR) {
            (void)m_Monitor->cancel(m_Path, status, code);
            if (notifyOp == NOTIFY_CANCEL_AND_CLEAR) m_Parked.clear();
        } else if (notifyOp == NOTIFY_UPDATE) {
            (void)m_Monitor->update(m_Path, status, length, last);
        }
    }
    m_OpenName = nullptr;
    m_Path[0] = 0;
    m_Tmp[0] = 0;
    return result;
}

// ------------------------------------------------------------ owner calls

kerr_t FileTransferer::transfer(bool receive, const char* path) {
    if (!isSendable() || m_Accessor == nullptr) return kDetached;
    if (m_State != ST_IDLE || m_Action != ACT_NONE) return kPending;
    if (path == nullptr || path[0] == 0 || strnlen(path, kPathSize) >= kPathSize) return kArg;
    kerr_t r = prepare(receive, !receive, true, path);
    if (r < 0) return r;
    m_Done = 0;
    (void)changeStatus(receive ? ST_REQ_SEND : ST_START_SEND);
    SendValues v;
    v.tag = m_Tag;
    v.length = m_Total;
    (void)changeAction(receive ? ACT_REQ_SEND : ACT_START_SEND, &v);
    if (!m_Feeding) (void)writeRequest();
    return 0;
}

kerr_t FileTransferer::cancel() {
    if (!isSendable()) return kDetached;
    if (m_State == ST_IDLE) return 0;
    // A removal already sent is let go; its answer finds this end idle.
    if (m_State == ST_REMOVING && m_OwnRemoval && m_Action == ACT_NONE) {
        (void)finish(TMP_DISCARD, NOTIFY_NONE, 0);
        return 0;
    }
    if (m_State == ST_REMOVING) return kPending;
    // What was partly received goes now: nothing will complete it.
    if (m_Accessor != nullptr) {
        if (m_Accessor->isOpen(kHandle) == 1) (void)m_Accessor->close(kHandle);
        discardReceived();
    }
    m_OpenName = nullptr;
    m_State = ST_IDLE;
    m_Action = ACT_NONE;
    (void)changeAction(ACT_CANCEL);
    (void)writeRequest();
    return 0;
}

kerr_t FileTransferer::remove(const char* path) {
    if (!isSendable()) return kDetached;
    if (m_State != ST_IDLE || m_Action != ACT_NONE) return kPending;
    if (path == nullptr || path[0] == 0 || strnlen(path, kPathSize) >= kPathSize) return kArg;
    setPath(path);
    (void)changeStatus(ST_REMOVING);
    m_OwnRemoval = true;
    (void)changeAction(ACT_REMOVE);
    if (!m_Feeding) (void)writeRequest();
    return 0;
}

kerr_t FileTransferer::periodicHandle(uint32_t ms) {
    m_Parked.resolve();
    if (m_State != ST_IDLE) {
        m_Elapsed += ms;
        if (m_Elapsed > ms + kTimeoutMs) {
            K_LOG_PEER("[W] FileTransferer - %s: no answer for %u ms, given up\n", KLIB::LogText(m_Path).c_str(),
                       (unsigned)m_Elapsed);
            (void)finish(TMP_DISCARD, NOTIFY_CANCEL, 0);
            m_Elapsed = 0;
        }
    }
    return 0;
}

kerr_t FileTransferer::eventReset() { return finish(TMP_DISCARD_ALL, NOTIFY_CANCEL_AND_CLEAR, 0); }

// --------------------------------------------------------------- producing

kerr_t FileTransferer::produceSend(uint32_t offset, const Out& out) {
    uint32_t position = 0;
    if (m_Accessor->tell(kHandle, &position) < 0 || position != offset) {
        kerr_t r = m_Accessor->seek(kHandle, (int32_t)offset, FILESEEK_SET);
        if (r < 0) return cnvAccessorErr(r);
    }
    uint8_t* chunk = new (std::nothrow) uint8_t[FileProto::kChunk];
    if (chunk == nullptr) return kNoChunk;
    uint32_t got = 0;
    kerr_t r = m_Accessor->read(kHandle, chunk, &got, FileProto::kChunk);
    if (r < 0) {
        delete[] chunk;
        return cnvAccessorErr(r);
    }
    const bool last = r == 1;
    if (got > FileProto::kChunk) got = FileProto::kChunk;
    r = FileProto::Encode_Send(out.buffer, out.capacity, out.length, m_Name, m_Path, offset, got != 0 ? chunk : nullptr,
                       got, last, m_Tag);
    delete[] chunk;
    if (r < 0) return r;
    m_Done += got;
    m_Elapsed = 0;
    if (last) {
        // Complete only once the peer has answered this chunk too.
        m_LastSent = true;
        m_LastLength = got;
    } else if (m_Monitor != nullptr) {
        (void)m_Monitor->update(m_Path, FILE_TRANS_SENDING, got, false);
    }
    return 0;
}

kerr_t FileTransferer::produce(Action action, const SendValues& v, const char* path, const Out& out) {
    switch (action) {
    case ACT_START_SEND: return FileProto::Encode_StartSend(out.buffer, out.capacity, out.length, m_Name, path, v.length, v.tag);
    case ACT_REQ_SEND: return FileProto::Encode_ReqSend(out.buffer, out.capacity, out.length, m_Name, path, v.tag);
    case ACT_SEND: return produceSend(v.offset, out);
    case ACT_CANCEL: return FileProto::Encode_Cancel(out.buffer, out.capacity, out.length, m_Name, path, v.tag);
    case ACT_REMOVE: return FileProto::Encode_Remove(out.buffer, out.capacity, out.length, m_Name, path, v.tag);
    case ACT_START_SEND_ANSWER:
        return FileProto::Encode_StartSendAnswer(out.buffer, out.capacity, out.length, m_Name, path, v.tag, v.answer);
    case ACT_REQ_SEND_ANSWER:
        return FileProto::Encode_ReqSendAnswer(out.buffer, out.capacity, out.length, m_Name, path, v.tag, v.answer);
    case ACT_SEND_ANSWER:
        return FileProto::Encode_SendAnswer(out.buffer, out.capacity, out.length, m_Name, path, v.offset, v.length, v.tag,
                                    v.answer);
    case ACT_CANCEL_ANSWER:
        return FileProto::Encode_CancelAnswer(out.buffer, out.capacity, out.length, m_Name, path, v.tag, v.answer);
    case ACT_REMOVE_ANSWER:
        return FileProto::Encode_RemoveAnswer(out.buffer, out.capacity, out.length, m_Name, path, v.tag, v.answer);
    default: return kArg;
    }
}

kerr_t FileTransferer::reply(Action action, const SendValues& values, const char* path, const Out& out) {
    kerr_t r = out.buffer != nullptr ? produce(action, values, path, out) : kRoom;
    if (r >= 0) {
        if (values.answer == 0) m_Elapsed = 0;
        return 0;
    }
    if (!isRoom(r)) {
        if (action == ACT_SEND) (void)finish(TMP_DISCARD, NOTIFY_CANCEL, r);
        return r;
    }
    *out.length = 0;
    // The answer waits with its own path for the next send slot; with
    // another action already waiting the transfer cannot go on.
    if (m_Action != ACT_NONE) {
        (void)finish(TMP_DISCARD, NOTIFY_CANCEL, 0);
        return kFail;
    }
    m_Action = action;
    m_Values = values;
    strncpy(m_ActionPath, path, sizeof m_ActionPath - 1);
    m_ActionPath[sizeof m_ActionPath - 1] = 0;
    return 0;
}

kerr_t FileTransferer::answer(Action action, uint32_t tag, kerr_t code, const char* path, const Out& out) {
    SendValues v;
    v.tag = tag;
    v.answer = (uint32_t)code;
    // A path that cannot travel is answered without one.
    if (path == nullptr || strnlen(path, kPathSize) >= kPathSize) path = "";
    return reply(action, v, path, out);
}

kerr_t FileTransferer::eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) {
    if (more != nullptr) *more = false;
    if (m_Action == ACT_NONE && m_State == ST_IDLE && m_Feeder != nullptr && !m_Feeding) {
        m_Feeding = true;
        m_Feeder->transfererFree(*this);
        m_Feeding = false;
    }
    if (m_Action == ACT_NONE) return 0;
    const Out o{out, outCapacity, outLength};
    const Action action = m_Action;
    const char* path = action >= ACT_START_SEND_ANSWER ? m_ActionPath : m_Path;
    const kerr_t r = produce(action, m_Values, path, o);
    if (isRoom(r)) {
        *outLength = 0;
        return kRoom;
    }
    if (r < 0) {
        *outLength = 0;
        // A chunk that cannot be read will not become readable by waiting.
        if (action == ACT_SEND) (void)finish(TMP_DISCARD, NOTIFY_CANCEL, r);
        return 0;
    }
    // A refusal sent is no progress of the file under way: a peer that
    // keeps asking must not hold off its time-out.
    if (m_Values.answer == 0) m_Elapsed = 0;
    m_Action = ACT_NONE;
    m_ActionPath[0] = 0;
    m_Values = SendValues();
    m_Values.tag = m_Tag;
    // A removal is done once the peer has answered it (it may be busy and
    // keep the file); a cancel needs no answer.
    if (action == ACT_CANCEL) (void)finish(TMP_DISCARD, NOTIFY_NONE, 0);
    return r;
}

// ---------------------------------------------------------------- receiving

kerr_t FileTransferer::eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                                     uint32_t inLength, uint8_t* flags) {
    if (flags != nullptr) *flags = 0;
    uint32_t ignored = 0;
    if (outLength == nullptr) outLength = &ignored;
    *outLength = 0;
    uint32_t command = 0;
    if (cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr) < 0) return 0;
    if (m_Accessor == nullptr) return 0;
    const Out o{out, outCapacity, outLength};
    const bool busy = m_State != ST_IDLE;
    kerr_t r = 0;
    switch (command) {
    case FileProto::CMD_START_SEND: r = onStartSend(in, inLength, o); break;
    case FileProto::CMD_START_SEND_ANSWER: r = onStartSendAnswer(in, inLength, o); break;
    case FileProto::CMD_REQ_SEND: r = onReqSend(in, inLength, o); break;
    case FileProto::CMD_REQ_SEND_ANSWER: r = onReqSendAnswer(in, inLength); break;
    case FileProto::CMD_SEND: r = onSend(in, inLength, o); break;
    case FileProto::CMD_SEND_ANSWER: r = onSendAnswer(in, inLength, o); break;
    case FileProto::CMD_CANCEL: r = onCancel(in, inLength, o); break;
    case FileProto::CMD_REMOVE: r = onRemove(in, inLength, o); break;
    case FileProto::CMD_CANCEL_ANSWER:
        (void)FileProto::Decode_CancelAnswer(in, inLength, nullptr, nullptr, nullptr, nullptr);
        return 0;
    case FileProto::CMD_REMOVE_ANSWER: r = onRemoveAnswer(in, inLength); break;
    default: return 0;
    }
    // Free again: a send slot right after this one lets the feeder start the
    // next file now instead of at the owner's next period.
    if (busy && m_State == ST_IDLE && m_Action == ACT_NONE && m_Feeder != nullptr && flags != nullptr)
        *flags |= PORT_FLAG_MORE;
    return isRoom(r) ? kRoom : 0;
}

kerr_t FileTransferer::onStartSend(const uint8_t* in, uint32_t n, const Out& out) {
    const char *name = nullptr, *path = nullptr;
    uint32_t size = 0, tag = 0;
    kerr_t r = FileProto::Decode_StartSend(in, n, &name, &path, &size, &tag);
    if (r < 0) return answer(ACT_START_SEND_ANSWER, tag, cnpGetAnswer(r), path, out);
    if (!sameName(name)) return answer(ACT_START_SEND_ANSWER, tag, kWireName, path, out);
    if (!m_ReceptionOpen) return refuseClosed(ACT_START_SEND_ANSWER, tag, path, out);
    // The file being received, announced again: its sender gave that try up
    // (its time-out) and sends nothing more of it, so it starts afresh here
    // instead of waiting for a time-out of its own.
    if (m_State == ST_RECEIVING && samePath(path, kPathSize)) (void)finish(TMP_DISCARD, NOTIFY_NONE, 0);
    if (m_State == ST_IDLE || (m_State == ST_REQ_SEND && samePath(path, kPathSize))) {
        const bool fresh = m_State == ST_IDLE;
        const kerr_t refused = admit(path, size);
        if (refused != 0) {
            char requested[kPathSize] = {};
            strncpy(requested, path, sizeof requested - 1);
            if (!fresh) (void)finish(TMP_DISCARD, NOTIFY_CANCEL, refused);
            return answer(ACT_START_SEND_ANSWER, tag, refused, requested, out);
        }
        r = prepare(true, true, fresh, path);
        if (r < 0) {
            const kerr_t code = cnvOwnErr2CnpAnswer(r, true);
            char requested[kPathSize] = {};
            strncpy(requested, path, sizeof requested - 1);
            (void)finish(TMP_DISCARD, NOTIFY_NONE, 0);
            return answer(ACT_START_SEND_ANSWER, tag, code, requested, out);
        }
        m_Total = size;
        m_Done = 0;
        m_Elapsed = 0;
        (void)changeStatus(ST_RECEIVING);
        if (m_Monitor != nullptr) (void)m_Monitor->start(m_Path, FILE_TRANS_RECEIVING, size);
        return answer(ACT_START_SEND_ANSWER, tag, 0, m_Path, out);
    }
    if ((m_State == ST_START_SEND || m_State == ST_SENDING) && samePath(path, kPathSize))
        return answer(ACT_START_SEND_ANSWER, tag, kWireCollision, path, out);
    return answer(ACT_START_SEND_ANSWER, tag, kWireBusy, path, out);
}

kerr_t FileTransferer::refuseClosed(Action action, uint32_t tag, const char* path, const Out& out) {
    K_LOG_PEER("[W] FileTransferer - %s: the peer's request is refused before the link is accepted\n",
               KLIB::LogText(path).c_str());
    return answer(action, tag, kWireBusy, path, out);
}

kerr_t FileTransferer::admit(const char* path, uint32_t size) {
    kerr_t code = 0;
    if (m_Gate != nullptr) code = m_Gate->admit(path, size);
    else if (size > kMaxFileSize) code = kFileTooLarge;
    if (code != 0)
        K_LOG_PEER_KIND((uint32_t)code, "[W] FileTransferer - %s of %u bytes refused (0x%08x)\n",
                        KLIB::LogText(path).c_str(), (unsigned)size, (unsigned)code);
    return code;
}

// Chunks follow each other without gap or overlap, so that what is
// committed is exactly the announced file.
kerr_t FileTransferer::checkChunk(uint32_t offset, uint32_t length, bool last) const {
    if (length > kMaxChunk || length > m_Total - m_Done) return kFileTooLarge;
    if (offset != m_Done) return kWireMalformed;
    if (last && m_Done + length != m_Total) return kWireMalformed;
    return 0;
}

kerr_t FileTransferer::onStartSendAnswer(const uint8_t* in, uint32_t n, const Out& out) {
    if (m_State != ST_START_SEND) return 0;
    const char* path = nullptr;
    uint32_t code = 0;
    kerr_t r = FileProto::Decode_StartSendAnswer(in, n, nullptr, &path, nullptr, &code);
    m_Elapsed = 0;
    if (r < 0 || code != 0 || !samePath(path, kPathSize)) {
        (void)finish(TMP_DISCARD, NOTIFY_CANCEL, r < 0 ? r : (kerr_t)code);
        return 0;
    }
    (void)changeStatus(ST_SENDING);
    SendValues v;
    v.tag = m_Tag;
    v.offset = 0;
    return reply(ACT_SEND, v, m_Path, out);
}

kerr_t FileTransferer::onReqSend(const uint8_t* in, uint32_t n, const Out& out) {
    const char *name = nullptr, *path = nullptr;
    uint32_t tag = 0;
    kerr_t r = FileProto::Decode_ReqSend(in, n, &name, &path, &tag);
    if (r < 0) return answer(ACT_REQ_SEND_ANSWER, tag, cnpGetAnswer(r), path, out);
    if (!sameName(name)) return answer(ACT_REQ_SEND_ANSWER, tag, kWireName, path, out);
    if (!m_ReceptionOpen) return refuseClosed(ACT_REQ_SEND_ANSWER, tag, path, out);
    const bool again = m_State == ST_START_SEND && samePath(path, kPathSize);
    if (m_State == ST_IDLE) {
        r = prepare(false, true, true, path);
        if (r < 0) return answer(ACT_REQ_SEND_ANSWER, tag, cnvOwnErr2CnpAnswer(r, true), path, out);
    } else if (!again) {
        return answer(ACT_REQ_SEND_ANSWER, tag, kWireBusy, path, out);
    }
    m_Done = 0;
    m_Elapsed = 0;
    (void)changeStatus(ST_START_SEND);
    if (m_Monitor != nullptr && again) (void)m_Monitor->start(m_Path, FILE_TRANS_SENDING, m_Total);
    SendValues v;
    v.tag = m_Tag;
    v.length = m_Total;
    return reply(ACT_START_SEND, v, m_Path, out);
}

kerr_t FileTransferer::onReqSendAnswer(const uint8_t* in, uint32_t n) {
    if (m_State != ST_REQ_SEND) return 0;
    const char* path = nullptr;
    uint32_t code = 0;
    kerr_t r = FileProto::Decode_ReqSendAnswer(in, n, nullptr, &path, nullptr, &code);
    m_Elapsed = 0;
    if (r >= 0 && code == 0 && samePath(path, kPathSize - 1)) {
        r = prepare(true, true, false, m_Path);
        if (r >= 0) {
            (void)changeStatus(ST_RECEIVING);
            return 0;
        }
    }
    (void)finish(TMP_DISCARD, NOTIFY_CANCEL, r < 0 ? r : (kerr_t)code);
    return 0;
}

kerr_t FileTransferer::onSend(const uint8_t* in, uint32_t n, const Out& out) {
    const char *name = nullptr, *path = nullptr;
    uint32_t offset = 0, length = 0, tag = 0;
    const uint8_t* data = nullptr;
    bool last = false;
    kerr_t r = FileProto::Decode_Send(in, n, &name, &path, &offset, &data, &length, &last, &tag);
    SendValues v;
    v.tag = tag;
    v.offset = offset;
    v.length = length;
    auto refuse = [&](kerr_t code) {
        v.answer = (uint32_t)code;
        if (path == nullptr || strnlen(path, kPathSize) >= kPathSize) path = "";
        return reply(ACT_SEND_ANSWER, v, path, out);
    };
    if (r < 0) return refuse(cnpGetAnswer(r));
    if (!sameName(name)) return refuse(kWireName);
    if (m_State != ST_RECEIVING) return refuse(kWireBusy);
    if (!samePath(path, kPathSize)) return refuse(kWireName);
    m_Elapsed = 0;
    kerr_t code = checkChunk(offset, length, last);
    if (code != 0)
        K_LOG_PEER_KIND((uint32_t)code, "[W] FileTransferer - %s: chunk %u+%u%s of %u/%u refused (0x%08x)\n",
                        KLIB::LogText(m_Path).c_str(), (unsigned)offset, (unsigned)length, last ? " (last)" : "",
                        (unsigned)m_Done, (unsigned)m_Total, (unsigned)code);
    if (code == 0 && length != 0) {
        uint32_t written = 0;
        r = m_Accessor->write(kHandle, data, length, &written);
        if (r < 0) code = cnvAccessorErr(r);
        else if (written < length) code = kFileStorageFull;
        if (code != 0)
            K_LOG("[E] FileTransferer - received %s could not be written at %u of %u bytes (0x%08x); the old file "
                  "stays\n",
                  KLIB::LogText(m_Path).c_str(), (unsigned)m_Done, (unsigned)m_Total, (unsigned)code);
    }
    char target[kPathSize];
    memcpy(target, m_Path, sizeof target);
    if (code != 0) {
        (void)finish(TMP_DISCARD, NOTIFY_CANCEL, code);
    } else if (last) {
        // The move to the target is made before the answer, so that the
        // sender learns whether the file really arrived.
        m_Done += length;
        code = finish(TMP_COMMIT, NOTIFY_UPDATE, 0, length, true);
    } else {
        m_Done += length;
        if (m_Monitor != nullptr) (void)m_Monitor->update(m_Path, FILE_TRANS_RECEIVING, length, false);
    }
    v.answer = (uint32_t)code;
    return reply(ACT_SEND_ANSWER, v, code != 0 || last ? target : m_Path, out);
}

kerr_t FileTransferer::onSendAnswer(const uint8_t* in, uint32_t n, const Out& out) {
    if (m_State != ST_SENDING) return 0;
    const char* path = nullptr;
    uint32_t offset = 0, length = 0, code = 0;
    kerr_t r = FileProto::Decode_SendAnswer(in, n, nullptr, &path, &offset, &length, nullptr, &code);
    m_Elapsed = 0;
    if (r < 0 || code != 0 || !samePath(path, kPathSize)) {
        (void)finish(TMP_DISCARD, NOTIFY_CANCEL, r < 0 ? r : (kerr_t)code);
        return 0;
    }
    if (m_LastSent) {
        (void)finish(TMP_KEEP, NOTIFY_UPDATE, 0, m_LastLength, true);
        return 0;
    }
    SendValues v;
    v.tag = m_Tag;
    v.offset = offset + length;
    return reply(ACT_SEND, v, m_Path, out);
}

kerr_t FileTransferer::onCancel(const uint8_t* in, uint32_t n, const Out& out) {
    const char *name = nullptr, *path = nullptr;
    uint32_t tag = 0;
    kerr_t r = FileProto::Decode_Cancel(in, n, &name, &path, &tag);
    if (r < 0) return answer(ACT_CANCEL_ANSWER, tag, cnpGetAnswer(r), path, out);
    if (!sameName(name)) return answer(ACT_CANCEL_ANSWER, tag, kWireName, path, out);
    if (m_State == ST_REMOVING) return answer(ACT_CANCEL_ANSWER, tag, kWireBusy, path, out);
    if (!samePath(path, kPathSize)) return answer(ACT_CANCEL_ANSWER, tag, kWireName, path, out);
    char target[kPathSize];
    memcpy(target, m_Path, sizeof target);
    // A cancelled receive leaves no temporary file behind.
    (void)finish(TMP_DISCARD, NOTIFY_NONE, 0);
    return answer(ACT_CANCEL_ANSWER, tag, 0, target, out);
}

kerr_t FileTransferer::onRemove(const uint8_t* in, uint32_t n, const Out& out) {
    const char *name = nullptr, *path = nullptr;
    uint32_t tag = 0;
    kerr_t r = FileProto::Decode_Remove(in, n, &name, &path, &tag);
    if (r < 0) return answer(ACT_REMOVE_ANSWER, tag, cnpGetAnswer(r), path, out);
    if (!sameName(name)) return answer(ACT_REMOVE_ANSWER, tag, kWireName, path, out);
    if (!m_ReceptionOpen) return refuseClosed(ACT_REMOVE_ANSWER, tag, path, out);
    // Both ends removing the same file: it is gone here already.
    if (m_State == ST_REMOVING && m_OwnRemoval && m_Action == ACT_NONE && samePath(path, kPathSize))
        return answer(ACT_REMOVE_ANSWER, tag, 0, path, out);
    if (m_State != ST_IDLE) return answer(ACT_REMOVE_ANSWER, tag, kWireBusy, path, out);
    m_Elapsed = 0;
    (void)changeStatus(ST_REMOVING);
    if (m_Monitor != nullptr) (void)m_Monitor->start(path, FILE_TRANS_REMOVING, 0);
    kerr_t code = 0;
    if (path == nullptr || path[0] == 0 || strnlen(path, kPathSize) >= kPathSize) {
        code = kFileNameTooLong;
    } else {
        setPath(path);
        code = cnvAccessorErr(m_Accessor->remove(kHandle, m_Path));
    }
    if (m_Monitor != nullptr) {
        if (code == 0) (void)m_Monitor->update(path, FILE_TRANS_REMOVING, 0, true);
        else (void)m_Monitor->cancel(path, FILE_TRANS_REMOVING, code);
    }
    char target[kPathSize] = {};
    strncpy(target, path, sizeof target - 1);
    (void)finish(TMP_DISCARD, NOTIFY_NONE, 0);
    return answer(ACT_REMOVE_ANSWER, tag, code, target, out);
}

kerr_t FileTransferer::onRemoveAnswer(const uint8_t* in, uint32_t n) {
    if (m_State != ST_REMOVING || !m_OwnRemoval || m_Action != ACT_NONE) return 0;
    const char* path = nullptr;
    uint32_t code = 0;
    const kerr_t r = FileProto::Decode_RemoveAnswer(in, n, nullptr, &path, nullptr, &code);
    if (r >= 0 && !samePath(path, kPathSize)) return 0;
    // A file the peer does not hold is as removed as one it removed.
    if (r >= 0 && (code == 0 || (kerr_t)code == kFileNotFound)) {
        (void)finish(TMP_DISCARD, NOTIFY_UPDATE, 0, 0, true);
        return 0;
    }
    (void)finish(TMP_DISCARD, NOTIFY_CANCEL, r < 0 ? r : (kerr_t)code);
    return 0;
}

}  // namespace ComControl
