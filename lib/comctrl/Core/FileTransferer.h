// Moves one file at a time between the two ends of a console link, on one
// virtual port: push (start-send), pull (request-send), cancel and remote
// removal, in acknowledged chunks of at most 2048 bytes. A received file is
// written under a temporary name, chunk after chunk in order, and moved to
// its target only once it has its announced size; anything else removes the
// temporary file and leaves the target as it was. A target that is in use
// gets the data parked beside it and moved later.
// Both ends run the same code. No lock: everything runs in the thread that
// owns the unit.
#ifndef COMCTRL_CORE_FILETRANSFERER_H
#define COMCTRL_CORE_FILETRANSFERER_H

#include <stdint.h>

#include <list>
#include <string>

#include "comctrl/Core/FileAccessor.h"
#include "comctrl/Core/FileTransfererProtocol.h"
#include "comctrl/Core/UnitComponent.h"

namespace ComControl {

enum FileTransStatus : uint32_t {
    FILE_TRANS_NONE = 0,
    FILE_TRANS_SENDING = 1,
    FILE_TRANS_RECEIVING = 2,
    FILE_TRANS_REMOVING = 3,
    FILE_TRANS_INVALID = 4,
};

// What a transferer reports of its files.
class IProgressMonitor {
public:
    // A transfer began; value is the total size (0 for a removal).
    virtual kerr_t start(const char* name, FileTransStatus status, uint32_t value) = 0;
    // A step is done (value: its bytes); last once the file is complete.
    virtual kerr_t update(const char* name, FileTransStatus status, uint32_t value, bool last) = 0;
    // The transfer ended without success; code is the answer code or 0.
    virtual kerr_t cancel(const char* name, FileTransStatus status, kerr_t code) = 0;
    virtual ~IProgressMonitor() = default;
};

// What a receiving end lets into its folder: asked when a push is announced,
// before any of its bytes is taken.
class IReceiveGate {
public:
    // 0 to take the named file of the announced size; else the answer code
    // the peer gets.
    virtual kerr_t admit(const char* path, uint32_t size) = 0;
    virtual ~IReceiveGate() = default;
};

class FileTransferer;

// Gives a transferer its next file the moment it is free, rather than at the
// owner's next period: asked from the transferer's own send slot, where the
// new transfer's first message goes out at once.
class ITransfererFeeder {
public:
    virtual void transfererFree(FileTransferer& transferer) = 0;
    virtual ~ITransfererFeeder() = default;
};

class FileTransferer : public UnitComponent {
public:
    enum E_STATUS : uint32_t {
        ST_IDLE = 0,
        ST_START_SEND = 1,
        ST_REQ_SEND = 2,
        ST_SENDING = 3,
        ST_RECEIVING = 4,
        ST_REMOVING = 5,
    };
    enum E_TMPFILE_OPERATION : uint32_t { TMP_KEEP = 0, TMP_COMMIT = 1, TMP_DISCARD = 2, TMP_DISCARD_ALL = 3 };
    enum E_NOTIFY_OPERATION : uint32_t {
        NOTIFY_NONE = 0,
        NOTIFY_UPDATE = 1,
        NOTIFY_CANCEL = 2,
        NOTIFY_CANCEL_AND_CLEAR = 3,
    };
    enum Action : uint32_t {
        ACT_NONE,
        ACT_START_SEND,
        ACT_REQ_SEND,
        ACT_SEND,
        ACT_CANCEL,
        ACT_REMOVE,
        ACT_START_SEND_ANSWER,
        ACT_REQ_SEND_ANSWER,
        ACT_SEND_ANSWER,
        ACT_CANCEL_ANSWER,
        ACT_REMOVE_ANSWER,
    };
    struct SendValues {
        uint32_t offset = 0;
        uint32_t length = 0;
        uint32_t tag = 0;
        uint32_t answer = 0;
        bool last = false;
    };
    static constexpr uint32_t kTimeoutMs = 5000;
    // The largest chunk taken: what every sender sends.
    static constexpr uint32_t kMaxChunk = FileTransfererProtocol::kChunk;
    // The largest file taken where no gate sets a folder's own limit.
    static constexpr uint32_t kMaxFileSize = 16u << 20;
    static constexpr uint32_t kPathSize = 256;
    static constexpr uint32_t kTmpSize = 11;
    // The answer to a removal (or a transfer) of a file the far end does not
    // hold: as good as removed.
    static constexpr kerr_t kFileNotFound = (kerr_t)0x80002002;

    // Parked received files, each named after its temporary name, "_" and
    // its target; moved to the target once that is free.
    class IncompleteFiles {
    public:
        void setAccessor(IFileAccessor* accessor) { m_Accessor = accessor; }
        void setProgressMonitor(IProgressMonitor* monitor) { m_Monitor = monitor; }
        kerr_t push_back(const char* name);
        void resolve();
        void clear();
        void remove();
        bool contains(const char* name) const;
        size_t size() const { return m_Names.size(); }

    private:
        std::list<std::string> m_Names;
        IFileAccessor* m_Accessor = nullptr;
        IProgressMonitor* m_Monitor = nullptr;
    };

    FileTransferer();
    ~FileTransferer() override;
    FileTransferer(const FileTransferer&) = delete;
    FileTransferer& operator=(const FileTransferer&) = delete;

    kerr_t initialize(bool ownedByClientUnit, IUnitComponentObserver& observer, int unitId);
    kerr_t setAccessor(const char* name, IFileAccessor* accessor, uint32_t tag);
    IFileAccessor* getAccessor() const { return m_Accessor; }
    void setProgressMonitor(IProgressMonitor* monitor);
    // Null: any name, up to kMaxFileSize.
    void setReceiveGate(IReceiveGate* gate) { m_Gate = gate; }
    // Null: files start only when the owner calls transfer or remove.
    void setFeeder(ITransfererFeeder* feeder) { m_Feeder = feeder; }
    // Closed, the peer's pushes, pulls and removals are refused as busy and
    // touch no file; this end's own transfers go on. Open by default.
    void setReceptionOpen(bool open) { m_ReceptionOpen = open; }
    bool isReceptionOpen() const { return m_ReceptionOpen; }
    IProgressMonitor* getProgressMonitor() const { return m_Monitor; }

    kerr_t transfer(bool receive, const char* path);
    kerr_t cancel();
    kerr_t remove(const char* path);
    FileTransStatus getStatus() const { return getMonitorAction(m_State); }
    kerr_t getProgress(bool* receiving, uint32_t* total, uint32_t* done) const;
    kerr_t periodicHandle(uint32_t ms);
    // The file in hand, empty when idle.
    const char* currentPath() const { return m_Path; }
    bool isSendPending() const { return m_Action != ACT_NONE; }
    const IncompleteFiles& parkedFiles() const { return m_Parked; }

    static bool isTmpFile(const char* name);
    kerr_t setTmpFileName(char* buffer, uint32_t size) const;

    kerr_t eventReset() override;
    kerr_t eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) override;
    kerr_t eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                         uint32_t inLength, uint8_t* flags) override;

    kerr_t changeStatus(uint32_t state);
    kerr_t changeAction(Action action, const SendValues* values = nullptr);
    static FileTransStatus getMonitorAction(uint32_t state);
    static kerr_t cnvAccessorErr(kerr_t code);
    static kerr_t cnvOwnErr2CnpAnswer(kerr_t code, bool asAnswer);

private:
    struct Out {
        uint8_t* buffer;
        uint32_t capacity;
        uint32_t* length;
    };

    kerr_t prepare(bool receive, bool open, bool takePath, const char* path);
    kerr_t finish(E_TMPFILE_OPERATION tmpOp, E_NOTIFY_OPERATION notifyOp, kerr_t code, uint32_t length = 0,
                  bool last = false);
    // Moves the received file to its target; parks it when that fails.
    kerr_t commit(bool* parked);
    void discardReceived();
    kerr_t produce(Action action, const SendValues& values, const char* path, const Out& out);
    kerr_t produceSend(uint32_t offset, const Out& out);
    // Writes a reply now or leaves it pending for the next send slot.
    kerr_t reply(Action action, const SendValues& values, const char* path, const Out& out);
    kerr_t answer(Action action, uint32_t tag, kerr_t code, const char* path, const Out& out);

    kerr_t refuseClosed(Action action, uint32_t tag, const char* path, const Out& out);
    // 0, or the answer code that refuses the announced file.
    kerr_t admit(const char* path, uint32_t size);
    // 0 when the chunk continues the file within its announced size.
    kerr_t checkChunk(uint32_t offset, uint32_t length, bool last) const;
    kerr_t onStartSend(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onStartSendAnswer(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onReqSend(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onReqSendAnswer(const uint8_t* in, uint32_t n);
    kerr_t onSend(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onSendAnswer(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onCancel(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onRemove(const uint8_t* in, uint32_t n, const Out& out);
    kerr_t onRemoveAnswer(const uint8_t* in, uint32_t n);

    bool sameName(const char* name) const;
    bool samePath(const char* path, uint32_t n) const;
    void setPath(const char* path);

    char m_Name[FileTransfererProtocol::kMaxName + 1];
    uint32_t m_Tag;
    IFileAccessor* m_Accessor;
    int m_UnitId;
    bool m_OwnedByClientUnit;
    IProgressMonitor* m_Monitor;
    IReceiveGate* m_Gate;
    ITransfererFeeder* m_Feeder;
    // Inside the feeder's call: the send slot in hand carries what it starts.
    bool m_Feeding;
    bool m_ReceptionOpen;
    IUnitComponentObserver* m_Observer;
    uint32_t m_State;
    char m_Path[kPathSize];
    char m_Tmp[kTmpSize + 1];
    const char* m_OpenName;  // m_Tmp, m_Path or null
    uint32_t m_Total;
    uint32_t m_Done;
    uint32_t m_Elapsed;
    // The last chunk went out; the transfer completes with its answer.
    bool m_LastSent;
    uint32_t m_LastLength;
    // The removal under way is this end's own (it waits for the answer).
    bool m_OwnRemoval;
    Action m_Action;
    SendValues m_Values;
    char m_ActionPath[kPathSize];
    IncompleteFiles m_Parked;
};

}  // namespace ComControl

#endif
