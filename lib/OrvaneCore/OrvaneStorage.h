// Storage media: the record of one medium, the process-wide list of known
// media (also the file-system wrapper's hook object), the operator that runs
// the storage scripts as child processes and reads their results, and the
// block-device statistics that tell whether a medium is busy.
#ifndef ORVANECORE_ORVANESTORAGE_H
#define ORVANECORE_ORVANESTORAGE_H

#include <stdint.h>

#include <QtCore/QByteArray>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QProcess>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <string>
#include <vector>

#include "fsw/fsw.h"
#include "klib/klib_status.h"

// The hooks pass this type by pointer, so a declaration is enough here.
struct T_FSW_FINDENTRY;

namespace ORVANE {

// One medium as shown to callers and handed to the scripts. Its two paths serve different scripts:
// size and label work on mountPath, format and eject on mediaPath.
struct StorageInfo {
    // The key by which addMountableItem and addFormatableItem find a medium.
    std::string device;
    std::string extraText;
    std::string mountPath;
    // Filled by addFormatableItem with the device path; empty until then.
    std::string mediaPath;
    std::string fileSystem;
    // True from the start, so this flag alone does not show that addFormatableItem was called; a
    // filled mediaPath does.
    bool formatable = true;
    // Set by addMountableItem; the computer's own entry keeps false.
    bool mounted = false;
};

// The file-system wrapper's hooks in slot order. A "Pre" hook that sets its
// request word asks for the "Post" hook; a negative "Pre" result ends the
// operation with it.
class IFswCallback {
public:
    virtual ~IFswCallback() = default;
    // A hook gets either the path or the wrapper's handle of an open file, depending on the
    // operation. The pointers are const, so a hook may look at the object but not change it
    // through them.
    virtual int32_t hookPreOpen(int* request, const char* path) = 0;
    virtual int32_t hookPostOpen(const fsw_FileHandle* file) = 0;
    virtual int32_t hookPreClose(int* request, const fsw_FileHandle* file) = 0;
    virtual int32_t hookPostClose(const fsw_FileHandle* file) = 0;
    virtual int32_t hookPreRead(int* request, const fsw_FileHandle* file) = 0;
    virtual int32_t hookPostRead(const fsw_FileHandle* file) = 0;
    virtual int32_t hookPreWrite(int* request, const fsw_FileHandle* file) = 0;
    virtual int32_t hookPostWrite(const fsw_FileHandle* file) = 0;
    virtual int32_t hookPreSeek(int* request, const fsw_FileHandle* file) = 0;
    virtual int32_t hookPostSeek(const fsw_FileHandle* file) = 0;
    virtual int32_t hookPreTell(int* request, const fsw_FileHandle* file) = 0;
    virtual int32_t hookPostTell(const fsw_FileHandle* file) = 0;
    virtual int32_t hookPreGetSize(int* request, const char* path) = 0;
    virtual int32_t hookPostGetSize(const char* path) = 0;
    virtual int32_t hookPreGetTimeStamp(int* request, const char* path) = 0;
    virtual int32_t hookPostGetTimeStamp(const char* path) = 0;
    virtual int32_t hookPreSetTimeStamp(int* request, const char* path) = 0;
    virtual int32_t hookPostSetTimeStamp(const char* path) = 0;
    virtual int32_t hookPreGetDateTime(int* request, const char* path) = 0;
    virtual int32_t hookPostGetDateTime(const char* path) = 0;
    virtual int32_t hookPreSetDateTime(int* request, const char* path) = 0;
    virtual int32_t hookPostSetDateTime(const char* path) = 0;
    virtual int32_t hookPreGetAttribute(int* request, const char* path) = 0;
    virtual int32_t hookPostGetAttribute(const char* path) = 0;
    virtual int32_t hookPreSetAttribute(int* request, const char* path) = 0;
    virtual int32_t hookPostSetAttribute(const char* path) = 0;
    virtual int32_t hookPreMakeFile(int* request, const char* path) = 0;
    virtual int32_t hookPostMakeFile(const char* path) = 0;
    virtual int32_t hookPreRemoveFile(int* request, const char* path) = 0;
    virtual int32_t hookPostRemoveFile(const char* path) = 0;
    virtual int32_t hookPreRename(int* request, const char* source, const char* destination) = 0;
    virtual int32_t hookPostRename(const char* source, const char* destination) = 0;
    virtual int32_t hookPreCopy(int* request, const char* source, const char* destination) = 0;
    virtual int32_t hookPostCopy(const char* source, const char* destination) = 0;
    virtual int32_t hookPreMakeDir(int* request, const char* path) = 0;
    virtual int32_t hookPostMakeDir(const char* path) = 0;
    virtual int32_t hookPreCopyDir(int* request, const char* source, const char* destination) = 0;
    virtual int32_t hookPostCopyDir(const char* source, const char* destination) = 0;
    virtual int32_t hookPreRemoveDir(int* request, const char* path) = 0;
    virtual int32_t hookPostRemoveDir(const char* path) = 0;
    virtual int32_t hookPreFindFirst(int* request, const char* path, const T_FSW_FINDENTRY* entry) = 0;
    virtual int32_t hookPostFindFirst(const char* path, const T_FSW_FINDENTRY* entry) = 0;
    virtual int32_t hookPreFindNext(int* request, const T_FSW_FINDENTRY* entry) = 0;
    virtual int32_t hookPostFindNext(const T_FSW_FINDENTRY* entry) = 0;
    virtual int32_t hookPreCloseFindEntry(int* request, const T_FSW_FINDENTRY* entry) = 0;
    virtual int32_t hookPostCloseFindEntry(const T_FSW_FINDENTRY* entry) = 0;
    virtual int32_t hookPreOpenDir(int* request, const char* path, const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPostOpenDir(const char* path, const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPreReadDirSize(int* request, const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPostReadDirSize(const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPreReadDir(int* request, const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPostReadDir(const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPreCloseDir(int* request, const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPostCloseDir(const fsw_DirHandle* dir) = 0;
    virtual int32_t hookPreFormat(int* request, const char* path) = 0;
    virtual int32_t hookPostFormat(const char* path) = 0;
    // The notifications have no request word and no Pre and Post pair: one call each, with the
    // path concerned.
    virtual int32_t hookNotifyCreate(const char* path) = 0;
    virtual int32_t hookNotifyMovedTo(const char* path) = 0;
    virtual int32_t hookNotifyAccess(const char* path) = 0;
    virtual int32_t hookNotifyModify(const char* path) = 0;
    virtual int32_t hookNotifyAttrib(const char* path) = 0;
    virtual int32_t hookNotifyMovedFrom(const char* path) = 0;
    virtual int32_t hookNotifyDelete(const char* path) = 0;
};

// No enumerators are given, but the fixed int base lets the type carry any int value.
enum MountCheckerEvent : int {};

class IOrvaneStorageMountCallback {
public:
    virtual ~IOrvaneStorageMountCallback() = default;
    virtual void onStorageStatusChanged(MountCheckerEvent event) = 0;
};

// The known storage media: only the computer's storage folder here.
class OrvaneStorageMountChecker : public IFswCallback {
public:
    // The reference stays valid until static destruction at exit, so callers may keep it.
    static OrvaneStorageMountChecker& getInstance();

    kerr_t initialize(IOrvaneStorageMountCallback* callback);
    kerr_t finalize();
    kerr_t dump() const;
    // Fails with an empty device or mount path. A second call with the same device replaces the
    // record, so the list holds one entry for each added device.
    kerr_t addMountableItem(const std::string& device, const std::string& mountPath, const std::string& fileSystem);
    // Needs an earlier addMountableItem for the same device, otherwise the result is KERR_FAIL.
    kerr_t addFormatableItem(const std::string& device);
    kerr_t ejectMedia(std::string& result, const std::string& device);
    kerr_t getStorageList(std::vector<StorageInfo>& out) const;

    int32_t hookPreOpen(int* request, const char* path) override;
    int32_t hookPostOpen(const fsw_FileHandle* file) override;
    int32_t hookPreClose(int* request, const fsw_FileHandle* file) override;
    int32_t hookPostClose(const fsw_FileHandle* file) override;
    int32_t hookPreRead(int* request, const fsw_FileHandle* file) override;
    int32_t hookPostRead(const fsw_FileHandle* file) override;
    int32_t hookPreWrite(int* request, const fsw_FileHandle* file) override;
    int32_t hookPostWrite(const fsw_FileHandle* file) override;
    int32_t hookPreSeek(int* request, const fsw_FileHandle* file) override;
    int32_t hookPostSeek(const fsw_FileHandle* file) override;
    int32_t hookPreTell(int* request, const fsw_FileHandle* file) override;
    int32_t hookPostTell(const fsw_FileHandle* file) override;
    int32_t hookPreGetSize(int* request, const char* path) override;
    int32_t hookPostGetSize(const char* path) override;
    int32_t hookPreGetTimeStamp(int* request, const char* path) override;
    int32_t hookPostGetTimeStamp(const char* path) override;
    int32_t hookPreSetTimeStamp(int* request, const char* path) override;
    int32_t hookPostSetTimeStamp(const char* path) override;
    int32_t hookPreGetDateTime(int* request, const char* path) override;
    int32_t hookPostGetDateTime(const char* path) override;
    int32_t hookPreSetDateTime(int* request, const char* path) override;
    int32_t hookPostSetDateTime(const char* path) override;
    int32_t hookPreGetAttribute(int* request, const char* path) override;
    int32_t hookPostGetAttribute(const char* path) override;
    int32_t hookPreSetAttribute(int* request, const char* path) override;
    int32_t hookPostSetAttribute(const char* path) override;
    int32_t hookPreMakeFile(int* request, const char* path) override;
    int32_t hookPostMakeFile(const char* path) override;
    int32_t hookPreRemoveFile(int* request, const char* path) override;
    int32_t hookPostRemoveFile(const char* path) override;
    int32_t hookPreRename(int* request, const char* source, const char* destination) override;
    int32_t hookPostRename(const char* source, const char* destination) override;
    int32_t hookPreCopy(int* request, const char* source, const char* destination) override;
    int32_t hookPostCopy(const char* source, const char* destination) override;
    int32_t hookPreMakeDir(int* request, const char* path) override;
    int32_t hookPostMakeDir(const char* path) override;
    int32_t hookPreCopyDir(int* request, const char* source, const char* destination) override;
    int32_t hookPostCopyDir(const char* source, const char* destination) override;
    int32_t hookPreRemoveDir(int* request, const char* path) override;
    int32_t hookPostRemoveDir(const char* path) override;
    int32_t hookPreFindFirst(int* request, const char* path, const T_FSW_FINDENTRY* entry) override;
    int32_t hookPostFindFirst(const char* path, const T_FSW_FINDENTRY* entry) override;
    int32_t hookPreFindNext(int* request, const T_FSW_FINDENTRY* entry) override;
    int32_t hookPostFindNext(const T_FSW_FINDENTRY* entry) override;
    int32_t hookPreCloseFindEntry(int* request, const T_FSW_FINDENTRY* entry) override;
    int32_t hookPostCloseFindEntry(const T_FSW_FINDENTRY* entry) override;
    int32_t hookPreOpenDir(int* request, const char* path, const fsw_DirHandle* dir) override;
    int32_t hookPostOpenDir(const char* path, const fsw_DirHandle* dir) override;
    int32_t hookPreReadDirSize(int* request, const fsw_DirHandle* dir) override;
    int32_t hookPostReadDirSize(const fsw_DirHandle* dir) override;
    int32_t hookPreReadDir(int* request, const fsw_DirHandle* dir) override;
    int32_t hookPostReadDir(const fsw_DirHandle* dir) override;
    int32_t hookPreCloseDir(int* request, const fsw_DirHandle* dir) override;
    int32_t hookPostCloseDir(const fsw_DirHandle* dir) override;
    int32_t hookPreFormat(int* request, const char* path) override;
    int32_t hookPostFormat(const char* path) override;
    int32_t hookNotifyCreate(const char* path) override;
    int32_t hookNotifyMovedTo(const char* path) override;
    int32_t hookNotifyAccess(const char* path) override;
    int32_t hookNotifyModify(const char* path) override;
    int32_t hookNotifyAttrib(const char* path) override;
    int32_t hookNotifyMovedFrom(const char* path) override;
    int32_t hookNotifyDelete(const char* path) override;

private:
    OrvaneStorageMountChecker();
    // Entry 0 is the computer's storage folder from construction on, and added media follow from
    // index 1. Code that inserts or removes entries has to keep entry 0 in place, because finalize
    // and the search loops count on it.
    std::vector<StorageInfo> m_List;
};

// The size script's output: total and free size in KiB, separated by a
// comma. False (both 0) without two parts.
bool parseStorageSizeOutput(const QByteArray& output, uint64_t& totalBytes, uint64_t& freeBytes);

// Runs one script at a time and keeps the latest results. The order is a request, then onFinished
// with the script's id, then the getters; a request that returned KERR_FAIL is followed by no
// signal. The object's thread normally needs a running event loop, since Qt reports the end of the
// process through it.
class OrvaneStorageOperator : public QObject {
    Q_OBJECT
public:
    // Tells the receivers of onFinished which script ended. The number travels as a plain int, so
    // changing one affects each receiver that compares it.
    enum ScriptId : int { SCRIPT_SIZE = 1, SCRIPT_FORMAT = 2, SCRIPT_LABEL = 3, SCRIPT_EJECT = 4, SCRIPT_RESTART = 5 };

    explicit OrvaneStorageOperator(QObject* parent = nullptr);
    ~OrvaneStorageOperator() override;

    kerr_t storageList(std::vector<StorageInfo>& out) const;
    // The answer comes with SCRIPT_SIZE. The folder is held open meanwhile, which can keep the
    // medium from being unmounted.
    kerr_t requestSize(const StorageInfo& info);
    kerr_t requestLabel(const StorageInfo& info);
    // Works on info.mediaPath and info.fileSystem, so both have to be filled beforehand.
    kerr_t requestFormat(const StorageInfo& info, const QString& label);
    // Sends SCRIPT_EJECT first; the restart script then follows by itself and sends
    // SCRIPT_RESTART.
    kerr_t requestEject(const StorageInfo& info);
    kerr_t requestRestartRecPlay();
    // Runs "./" + name in the working directory "."; never looked up on PATH.
    kerr_t runScript(const QString& name, const QStringList& arguments);

    // Keeps the previous answer until the next label script has ended, so during a run true may
    // refer to another medium.
    bool labelValid() const { return m_LabelValid; }
    const QString& label() const { return m_Label; }
    // True when the last size script succeeded and printed at least two parts. A part that was no
    // number shows as size 0, so look at the sizes as well.
    bool sizeValid() const { return m_SizeValid; }
    // A script was started and its end not yet handled.
    bool isRunning() const { return m_Running; }
    uint64_t totalSize() const { return m_TotalSize; }
    uint64_t freeSize() const { return m_FreeSize; }

signals:
    // exitCode is 0 on success and -100 when the script could not start. Other failures carry the
    // exit code as it is, except that format and restart negate a positive one after a normal end.
    void onFinished(int id, int exitCode, QProcess::ExitStatus exitStatus);
    void doWork(QString exeFileName, QStringList arguments);

public slots:
    void resultReady(int rtnCode, QString result, bool isCrash);
    void errorOccurred(QProcess::ProcessError err);
    void finished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void endScript(int exitCode, QProcess::ExitStatus exitStatus);

    // Reused for one script after another, so its state and output belong to the latest start.
    QProcess m_Process;
    QString m_ScriptName;
    bool m_LabelValid = false;
    QString m_Label;
    bool m_SizeValid = false;
    uint64_t m_TotalSize = 0;
    uint64_t m_FreeSize = 0;
    // Owned here: opened by requestSize, closed when the script ends or is refused, at the latest
    // by the destructor. Null means that no folder is held.
    fsw_DirHandle m_DirHandle = nullptr;
    bool m_Running = false;  // a script was started and its end not yet handled
};

class OrvaneStorageWorker : public QObject {
    Q_OBJECT
public slots:
    void doWork(QString exeFileName, QStringList arguments);
signals:
    void resultReady(int retVal, QString result, bool isCrash);
};

// One reading of a block device's counters. Apart from inFlight, the number of requests at that
// moment, they are running totals, so activity shows as a difference between two readings.
struct StorageStatsInfo {
    // These three, together with inFlight, decide the comparison and StorageStats::update.
    uint64_t readSectors = 0, writeSectors = 0, discardSectors = 0;
    uint64_t readIos = 0, readMerges = 0, writeIos = 0, writeMerges = 0, discardIos = 0, discardMerges = 0,
             flushIos = 0;
    // Narrower than the counters above: a larger number in the text loses its high bits.
    uint32_t readTicks = 0, writeTicks = 0, discardTicks = 0, flushTicks = 0, inFlight = 0, ioTicks = 0,
             timeInQueue = 0;

    int read(const std::string& path);
    // The statistics text itself (what read takes from the file).
    void parse(const char* text, size_t size);
    bool operator==(const StorageStatsInfo& other) const;
    bool operator!=(const StorageStatsInfo& other) const { return !(*this == other); }
};

// Watches one device by polling: the constructor takes the first reading, and update compares a
// new one with the one before. Nothing is measured between calls, so the caller's interval sets
// how fine the answer is.
class StorageStats {
public:
    explicit StorageStats(const std::string& devicePath);
    // Gives the current counters without moving the baseline, so a call between two updates does
    // not hide a change.
    int read(StorageStatsInfo& out) const;
    // Returns -1 with changed false when no reading was possible, so check the result before
    // taking the device for idle.
    int update(bool& changed);
    const std::string& statPath() const { return m_StatPath; }
    // Still all 0 if no reading has succeeded since construction.
    const StorageStatsInfo& last() const { return m_Last; }

private:
    StorageStatsInfo m_Last;
    std::string m_Device;
    std::string m_StatPath;
};

}  // namespace ORVANE

// Has to stand at global scope, outside namespace ORVANE, and lets QVariant hold the type. Queued
// signals also rely on the registration by name in OrvaneStorage.cpp.
Q_DECLARE_METATYPE(ORVANE::StorageInfo)

#endif
