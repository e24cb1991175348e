/*
 * Keeps the process-wide list of storage media, runs the storage scripts as child processes, and
 * reads block-device counters to see whether a medium is busy. A request method passes a script
 * name and paths to runScript; when Qt reports the end, endScript stores the parsed output and
 * emits onFinished. The media list has no lock, so its callers have to agree on a thread. The
 * statistics part stands apart from both and compares each reading of a stat file with the one
 * before.
 */
#include "OrvaneCore/OrvaneStorage.h"

#include <stdio.h>
#include <string.h>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The constant exists for its initialiser. The text has to be the fully qualified name, because Qt
// looks up the argument types of queued signals by it.
const int kRegistered = qRegisterMetaType<StorageInfo>("ORVANE::StorageInfo");

}  // namespace

// ---- mount checker ------------------------------------------------------------------------

OrvaneStorageMountChecker& OrvaneStorageMountChecker::getInstance() {
    static OrvaneStorageMountChecker checker;
    return checker;
}

OrvaneStorageMountChecker::OrvaneStorageMountChecker() {
    (void)kRegistered;
    // This record becomes entry 0 and stands for the computer itself; the loops below start at
    // index 1 to leave it alone. Its mountPath stays empty when there is no product info.
    StorageInfo pc;
    pc.device = "/dev/pc";
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    if (info != nullptr) pc.mountPath = info->storagePath();
    if (!pc.device.empty()) m_List.push_back(pc);
}

kerr_t OrvaneStorageMountChecker::initialize(IOrvaneStorageMountCallback*) { return 0; }
// The media added since start go; the computer's folder stays.
kerr_t OrvaneStorageMountChecker::finalize() {
    if (m_List.size() > 1) m_List.resize(1);
    return 0;
}
kerr_t OrvaneStorageMountChecker::dump() const { return 0; }
// A medium mounted at mountPath; a device already known is replaced.
kerr_t OrvaneStorageMountChecker::addMountableItem(const std::string& device, const std::string& mountPath,
                                                   const std::string& fileSystem) {
    if (device.empty() || mountPath.empty()) return KERR_FAIL;
    StorageInfo item;
    item.device = device;
    item.mountPath = mountPath;
    item.fileSystem = fileSystem;
    item.mounted = true;
    for (size_t i = 1; i < m_List.size(); ++i) {
        if (m_List[i].device == device) {
            // The whole record is replaced, so a mediaPath set by addFormatableItem is cleared and
            // that call has to be made again.
            m_List[i] = item;
            return 0;
        }
    }
    m_List.push_back(item);
    return 0;
}
// The device may be formatted through its own path.
kerr_t OrvaneStorageMountChecker::addFormatableItem(const std::string& device) {
    for (size_t i = 1; i < m_List.size(); ++i) {
        if (m_List[i].device != device) continue;
        m_List[i].mediaPath = device;
        m_List[i].formatable = true;
        return 0;
    }
    return KERR_FAIL;
}
kerr_t OrvaneStorageMountChecker::ejectMedia(std::string&, const std::string&) { return 0; }

kerr_t OrvaneStorageMountChecker::getStorageList(std::vector<StorageInfo>& out) const {
    if (&out != &m_List) out = m_List;
    return 0;
}

// The hooks from here to hookPostFormat are neutral. A Pre hook returns 0, which lets the
// operation go on, and clears the request word, so that an old value in the caller's variable does
// not ask for the Post hook. A null request is accepted.
int32_t OrvaneStorageMountChecker::hookPreOpen(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostOpen(const fsw_FileHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreClose(int* request, const fsw_FileHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostClose(const fsw_FileHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreRead(int* request, const fsw_FileHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostRead(const fsw_FileHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreWrite(int* request, const fsw_FileHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostWrite(const fsw_FileHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreSeek(int* request, const fsw_FileHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostSeek(const fsw_FileHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreTell(int* request, const fsw_FileHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostTell(const fsw_FileHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreGetSize(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostGetSize(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreGetTimeStamp(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostGetTimeStamp(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreSetTimeStamp(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostSetTimeStamp(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreGetDateTime(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostGetDateTime(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreSetDateTime(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostSetDateTime(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreGetAttribute(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostGetAttribute(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreSetAttribute(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostSetAttribute(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreMakeFile(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostMakeFile(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreRemoveFile(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostRemoveFile(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreRename(int* request, const char*, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostRename(const char*, const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreCopy(int* request, const char*, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostCopy(const char*, const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreMakeDir(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostMakeDir(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreCopyDir(int* request, const char*, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostCopyDir(const char*, const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreRemoveDir(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostRemoveDir(const char*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreFindFirst(int* request, const char*, const T_FSW_FINDENTRY*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostFindFirst(const char*, const T_FSW_FINDENTRY*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreFindNext(int* request, const T_FSW_FINDENTRY*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostFindNext(const T_FSW_FINDENTRY*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreCloseFindEntry(int* request, const T_FSW_FINDENTRY*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostCloseFindEntry(const T_FSW_FINDENTRY*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreOpenDir(int* request, const char*, const fsw_DirHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostOpenDir(const char*, const fsw_DirHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreReadDirSize(int* request, const fsw_DirHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostReadDirSize(const fsw_DirHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreReadDir(int* request, const fsw_DirHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostReadDir(const fsw_DirHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreCloseDir(int* request, const fsw_DirHandle*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostCloseDir(const fsw_DirHandle*) {
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPreFormat(int* request, const char*) {
    if (request != nullptr) *request = 0;
    return 0;
}
int32_t OrvaneStorageMountChecker::hookPostFormat(const char*) {
    return 0;
}
// A notification is answered with 0 and leaves the media list as it is.
int32_t OrvaneStorageMountChecker::hookNotifyCreate(const char*) { return 0; }
int32_t OrvaneStorageMountChecker::hookNotifyMovedTo(const char*) { return 0; }
int32_t OrvaneStorageMountChecker::hookNotifyAccess(const char*) { return 0; }
int32_t OrvaneStorageMountChecker::hookNotifyModify(const char*) { return 0; }
int32_t OrvaneStorageMountChecker::hookNotifyAttrib(const char*) { return 0; }
int32_t OrvaneStorageMountChecker::hookNotifyMovedFrom(const char*) { return 0; }
int32_t OrvaneStorageMountChecker::hookNotifyDelete(const char*) { return 0; }

// ---- operator -----------------------------------------------------------------------------

bool parseStorageSizeOutput(const QByteArray& output, uint64_t& totalBytes, uint64_t& freeBytes) {
    totalBytes = 0;
    freeBytes = 0;
    const QList<QByteArray> parts = output.split(',');
    // An empty output splits into one empty part and fails here; parts after the second are
    // ignored.
    if (parts.size() < 2) return false;
    bool ok = false;
    const qulonglong total = parts[0].trimmed().toULongLong(&ok);
    // The script counts in KiB: "2048,1024" gives 2097152 and 1048576 bytes. A part that is not a
    // number gives 0 while the function still returns true.
    totalBytes = ok ? (uint64_t)total * 1024u : 0;
    const qulonglong free = parts[1].trimmed().toULongLong(&ok);
    freeBytes = ok ? (uint64_t)free * 1024u : 0;
    return true;
}

OrvaneStorageOperator::OrvaneStorageOperator(QObject* parent) : QObject(parent) {
    // Both signals are needed: a process that cannot start reports errorOccurred without finished,
    // and m_Running would then stay set for good.
    connect(&m_Process, &QProcess::errorOccurred, this, &OrvaneStorageOperator::errorOccurred);
    connect(&m_Process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &OrvaneStorageOperator::finished);
}

OrvaneStorageOperator::~OrvaneStorageOperator() {
    // Disconnected first, otherwise the kill would come back as finished() and endScript would
    // emit signals, or start the restart script, during destruction.
    m_Process.disconnect(this);
    if (m_Process.state() != QProcess::NotRunning) {
        m_Process.kill();
        (void)m_Process.waitForFinished(5000);
    }
    // Still open when a size script was cut off before endScript could close it.
    if (m_DirHandle != nullptr) (void)fsw_closeDir(m_DirHandle);
}

kerr_t OrvaneStorageOperator::storageList(std::vector<StorageInfo>& out) const {
    return OrvaneStorageMountChecker::getInstance().getStorageList(out);
}

kerr_t OrvaneStorageOperator::runScript(const QString& name, const QStringList& arguments) {
    if (name.isEmpty()) return KERR_FAIL;
    // One script at a time and no queue: after KERR_FAIL the caller has to ask again later.
    // m_Running is tested too, because the process can have stopped before its end is handled.
    if (m_Process.state() != QProcess::NotRunning || m_Running) return KERR_FAIL;
    m_ScriptName = name;
    // Set before the start, because a failed start can be reported from inside that call and
    // endScript ignores reports while this is false.
    m_Running = true;
    m_Process.setWorkingDirectory(".");
    // The script beside the program, never one found on PATH.
    m_Process.start("./" + name, arguments, QIODevice::ReadWrite);
    // 0 means that the start was handed to Qt; whether the script really ran is told by
    // onFinished.
    return 0;
}

kerr_t OrvaneStorageOperator::requestSize(const StorageInfo& info) {
    if (m_Process.state() != QProcess::NotRunning || m_Running) return KERR_FAIL;
    bool opened = false;
    // The mount point is held open until the script ends. Opening it also refuses an unreadable
    // path before a process is started.
    if (m_DirHandle == nullptr) {
        if (fsw_openDir(&m_DirHandle, info.mountPath.c_str()) < 0) {
            m_DirHandle = nullptr;
            return KERR_FAIL;
        }
        opened = true;
    }
    const kerr_t status = runScript("diskinfo.bat", QStringList() << QString::fromStdString(info.mountPath));
    // A refused script gets no endScript call, so the handle opened above is closed here. If the
    // start itself failed, runScript returned 0 and endScript sees to the handle, so it is not
    // closed twice.
    if (status < 0 && opened) {
        (void)fsw_closeDir(m_DirHandle);
        m_DirHandle = nullptr;
    }
    return status;
}

kerr_t OrvaneStorageOperator::requestLabel(const StorageInfo& info) {
    return runScript("getLabel.bat", QStringList() << QString::fromStdString(info.mountPath));
}

kerr_t OrvaneStorageOperator::requestFormat(const StorageInfo& info, const QString& label) {
    // The script takes its arguments by position, and an empty label still holds the second place.
    return runScript("format.bat", QStringList() << QString::fromStdString(info.mediaPath) << label
                                                 << QString::fromStdString(info.fileSystem));
}

kerr_t OrvaneStorageOperator::requestEject(const StorageInfo& info) {
    return runScript("eject.bat", QStringList() << QString::fromStdString(info.mediaPath));
}

kerr_t OrvaneStorageOperator::requestRestartRecPlay() { return runScript("restart-recplay.bat", QStringList()); }

void OrvaneStorageOperator::resultReady(int, QString, bool) {}

void OrvaneStorageOperator::errorOccurred(QProcess::ProcessError err) {
    if (err == QProcess::FailedToStart) {
        // -100 is this class's own mark for a failed start; NormalExit keeps endScript from
        // logging it as a crash.
        endScript(-100, QProcess::NormalExit);
        return;
    }
    // A crash is followed by finished(), which reports it; an error of a
    // process that is no longer running ends the script here.
    if (m_Process.state() == QProcess::NotRunning) endScript(-1, QProcess::CrashExit);
}

void OrvaneStorageOperator::finished(int exitCode, QProcess::ExitStatus exitStatus) { endScript(exitCode, exitStatus); }

// Common end of the scripts. The results are stored before onFinished goes out, so a slot can read
// them at once, and the log line is written after the slots have run.
void OrvaneStorageOperator::endScript(int exitCode, QProcess::ExitStatus exitStatus) {
    // Each started script ends once, whichever of Qt's signals tells it.
    if (!m_Running) return;
    // Cleared before the signal, so that a slot may start the next script from onFinished.
    m_Running = false;
    // Read before a slot can run, since a new start discards the old output.
    const QByteArray output = m_Process.readAllStandardOutput();
    const bool ok = exitCode == 0 && exitStatus == QProcess::NormalExit;
    // Exit code 3 of a normal end becomes -3; 0, negative codes and the code of a crash stay as
    // they are.
    const int negated = exitCode > 0 && exitStatus == QProcess::NormalExit ? -exitCode : exitCode;
    int code = exitCode;
    // A copy, because a slot that starts another script changes m_ScriptName.
    const QString name = m_ScriptName;
    bool known = true;
    if (name == "diskinfo.bat") {
        m_SizeValid = false;
        m_TotalSize = 0;
        m_FreeSize = 0;
        if (ok) m_SizeValid = parseStorageSizeOutput(output, m_TotalSize, m_FreeSize);
        // Closed and cleared before the signal, so a requestSize made in a slot opens the folder
        // of its own record.
        if (m_DirHandle != nullptr) (void)fsw_closeDir(m_DirHandle);
        m_DirHandle = nullptr;
        emit onFinished(SCRIPT_SIZE, exitCode, exitStatus);
    } else if (name == "format.bat") {
        code = negated;
        emit onFinished(SCRIPT_FORMAT, code, exitStatus);
    } else if (name == "getLabel.bat") {
        m_LabelValid = false;
        m_Label.clear();
        if (ok) {
            m_LabelValid = true;
            // The label ends at the first NUL, if there is one. Nothing is trimmed, so a line end
            // in the output stays in the label.
            const int nul = output.indexOf('\0');
            m_Label = QString::fromUtf8(nul >= 0 ? output.left(nul) : output);
        }
        emit onFinished(SCRIPT_LABEL, exitCode, exitStatus);
    } else if (name == "eject.bat") {
        emit onFinished(SCRIPT_EJECT, exitCode, exitStatus);
    } else if (name == "restart-recplay.bat") {
        code = negated;
        emit onFinished(SCRIPT_RESTART, code, exitStatus);
    } else {
        // A name without a branch above has no id and sends no signal, so a new script needs a
        // branch here.
        K_DBGBRK();
        known = false;
    }
    const QByteArray n = name.toUtf8();
    if (exitStatus == QProcess::CrashExit)
        K_LOG("[E] StorageInfo::runScript - [%s] crashed!\n", n.constData());
    else if (code == -100)
        K_LOG("[E] StorageInfo::runScript - cannot run [%s]!\n", n.constData());
    else if (code != 0)
        K_LOG("[E] StorageInfo::runScript - [%s] error occurred [code=%d]!\n", n.constData(), code);
    // The restart follows a failed eject as well. It comes after the signal, so runScript refuses
    // it if a slot has already started another script.
    if (known && name == "eject.bat") (void)runScript("restart-recplay.bat", QStringList());
}

void OrvaneStorageWorker::doWork(QString, QStringList) {}

// ---- statistics ---------------------------------------------------------------------------

void StorageStatsInfo::parse(const char* text, size_t size) {
    // Room for the longest form used below: 11 basic counters, 4 for discards and 2 for flushes.
    uint64_t v[17] = {};
    int count = 0;
    size_t i = 0;
    // Collects blank-separated decimal numbers until the text ends or something else turns up. "12
    // 34x 56" gives 12 and 34, because the x stops the scan after its number is stored.
    while (count < 17) {
        while (i < size && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) ++i;
        if (i >= size || text[i] < '0' || text[i] > '9') break;
        uint64_t n = 0;
        while (i < size && text[i] >= '0' && text[i] <= '9') {
            n = n * 10u + (uint64_t)(text[i] - '0');  // wraps on absurd input, never reads past the end
            ++i;
        }
        v[count++] = n;
        if (i < size && !(text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r')) break;
    }
    *this = StorageStatsInfo();
    // The count chooses the layout. 16 values fill the discard group but not the flush group, and
    // a count below 11 other than 4 leaves all fields at 0.
    if (count >= 11) {
        readIos = v[0];
        readMerges = v[1];
        readSectors = v[2];
        readTicks = (uint32_t)v[3];
        writeIos = v[4];
        writeMerges = v[5];
        writeSectors = v[6];
        writeTicks = (uint32_t)v[7];
        inFlight = (uint32_t)v[8];
        ioTicks = (uint32_t)v[9];
        timeInQueue = (uint32_t)v[10];
        if (count >= 15) {
            discardIos = v[11];
            discardMerges = v[12];
            discardSectors = v[13];
            discardTicks = (uint32_t)v[14];
        }
        if (count >= 17) {
            flushIos = v[15];
            flushTicks = (uint32_t)v[16];
        }
    } else if (count == 4) {
        // The short form has no merges, ticks or requests in flight: "8 64 2 16" means 64 sectors
        // read and 16 written.
        readIos = v[0];
        readSectors = v[1];
        writeIos = v[2];
        writeSectors = v[3];
    }
}

// If the file cannot be opened the object keeps its former values; an empty file is a success with
// all counters 0.
int StorageStatsInfo::read(const std::string& path) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) return -1;
    // Seventeen numbers of up to 20 digits with a blank each take 357 bytes, so the longest form
    // fits.
    char text[1024];
    const size_t n = fread(text, 1, sizeof text, f);
    fclose(f);
    parse(text, n);
    return 0;
}

// Equal means that no sector moved and that other has nothing in flight. The order of the operands
// matters: a record with inFlight 2 differs even from itself, so the newer reading belongs on the
// right.
bool StorageStatsInfo::operator==(const StorageStatsInfo& other) const {
    return readSectors == other.readSectors && writeSectors == other.writeSectors &&
           discardSectors == other.discardSectors && other.inFlight == 0;
}

StorageStats::StorageStats(const std::string& devicePath) : m_Device(devicePath) {
    // The last part of the path names the device: "/dev/sdb" gives "/sys/block/sdb/stat". Without
    // a slash the path stays empty and read answers -1.
    const size_t slash = devicePath.rfind('/');
    if (slash != std::string::npos) m_StatPath = "/sys/block" + devicePath.substr(slash) + "/stat";
    (void)m_Last.read(m_StatPath);
}

int StorageStats::read(StorageStatsInfo& out) const {
    if (m_StatPath.empty()) return -1;
    return out.read(m_StatPath);
}

int StorageStats::update(bool& changed) {
    // A failed reading reports no change along with -1 and keeps the old baseline.
    changed = false;
    StorageStatsInfo fresh;
    if (read(fresh) != 0) return -1;
    // The same test as m_Last != fresh. Read sectors going from 800 to 808 set changed; the next
    // call, still at 808 with nothing in flight, gives false.
    changed = fresh.readSectors != m_Last.readSectors || fresh.writeSectors != m_Last.writeSectors ||
              fresh.discardSectors != m_Last.discardSectors || fresh.inFlight != 0;
    // Two users of one object would take changes from each other, as each call moves the baseline.
    m_Last = fresh;
    return 0;
}

}  // namespace ORVANE
