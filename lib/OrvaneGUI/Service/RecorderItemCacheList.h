// The recorder's file list: the current directory of the storage on the
// recorder board as ordered rows, with the transport control that turns the
// recorder keys into host requests one at a time, and (in the console
// firmware) a publisher that mirrors the list into Status parameters.
//
// It lives on the thread that builds it (the GUI thread). Host notifications
// arrive on the recorder thread and are handed over through a queued signal;
// other threads use only the four post operations, which are queued too.
// Without recorder data (the editor) it stays empty and every operation
// answers its neutral value.
#ifndef ORVANEGUI_SERVICE_RECORDERITEMCACHELIST_H
#define ORVANEGUI_SERVICE_RECORDERITEMCACHELIST_H

#include <stdint.h>

#include <string>

#include <QObject>
#include <QString>
#include <QStringList>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneGUI/Service/RecorderItemCache.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/IRecPlayHost.h"
#include "klib/klib_status.h"

namespace ORVANE {

class RecorderStatusManager;

class RecorderItemCacheList : public QObject,
                              public RecorderItemCacheListCore,
                              public RecPlay::IRecPlayCallback,
                              public IRecorderItemCacheList {
    Q_OBJECT

public:
    enum CONNECT_DEVICE : uint32_t {
        CONNECT_DEVICE_NONE = 0,
        CONNECT_DEVICE_USB_STORAGE = 1,
        CONNECT_DEVICE_IOS = 2,
    };
    enum WAITING_REPLY : uint32_t {
        WAIT_REPLY_NONE = 0,
        WAIT_REPLY_PLAY = 1,
        WAIT_REPLY_PAUSE = 2,
        WAIT_REPLY_STOP = 3,
        WAIT_REPLY_POSITION = 4,
        WAIT_REPLY_REC_PCM = 5,
        WAIT_REPLY_REC_MP3 = 6,
        WAIT_REPLY_CHANGE_DIR = 7,
        WAIT_REPLY_MAKE_DIR = 8,
        WAIT_REPLY_DELETE = 9,
        WAIT_REPLY_RENAME = 10,
    };
    enum TRANSPORT_COMMAND : uint32_t {
        TC_PLAY_OR_PAUSE = 1,
        TC_STOP = 2,
        TC_PREV = 3,
        TC_REWIND = 4,
        TC_NEXT = 5,
        TC_FF = 6,
        TC_REC = 7,
        TC_PLAY_STOPPED = 8,
        TC_PLAY = 9,
        TC_PAUSE = 10,
        TC_PLAY_SELECTED = 11,
        TC_AUTO_REC = 12,
        TC_REC_AND_START = 13,
        TC_SMART_PLAY = 14,
        TC_SET_POSITION = 15,
    };
    enum RECPLAY_COMMAND : uint32_t {
        RC_NONE = 0,
        RC_STOP = 1,
        RC_PLAY = 2,
        RC_PLAY_FILE = 3,
        RC_CUE = 4,
        RC_PAUSE = 5,
        RC_RESUME = 6,
        RC_REC_PAUSE = 7,
        RC_REC_RESUME = 8,
        RC_REC_STANDBY = 9,
        RC_REC_START = 10,
        RC_REC_RESTART = 11,
        RC_STOP_AND_PLAY_SELECTED = 12,
        RC_NEXT = 13,
        RC_NEXT_CUE = 14,
        RC_PREV = 15,
        RC_PREV_CUE = 16,
        RC_RESTART = 17,
        RC_RESTART_CUE = 18,
        RC_REWIND = 19,
        RC_FF = 20,
    };
    enum REC_STATE : uint32_t {
        REC_STATE_IDLE = 0,
        REC_STATE_STANDBY = 1,  // armed: the record key blinks
        REC_STATE_STARTING = 2,
        REC_STATE_RECORDING = 3,
        REC_STATE_PAUSE = 4,
    };
    enum PLAY_MODE : uint32_t {
        PLAY_MODE_SINGLE = 0,
        PLAY_MODE_REPEAT_SINGLE = 1,
        PLAY_MODE_ALL = 2,
        PLAY_MODE_REPEAT_ALL = 3,
    };
    // The transport as the list reads it when there is no recorder data.
    static constexpr uint32_t kNoTransport = 4;

    RecorderItemCacheList(bool useStatusManager, uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType);
    ~RecorderItemCacheList() override;

    // Console firmware only: builds and registers the process-wide list with
    // its publisher; in any other application 0 and nothing is built.
    static kerr_t initialize();
    static kerr_t finalize();
    // The registered list, else one built on first use without publisher.
    static RecorderItemCacheList& getInstance();
    static RecorderItemCacheList* getInstancePtr();

    // ---- content and lookup
    kerr_t reload(const QString& dirPath);
    const RecorderItemCache& getItemCache(uint32_t index) const;
    int getFileIndex(const QString& name) const;
    const RecorderItemCache& getPlayFileItemCache(uint32_t& index) const;
    // Exact name first, else the row at index when its name begins with name;
    // null when neither.
    const char* searchFileName(const QString& name, uint32_t index, bool allowParent) const;
    int searchFileIndex(const QString& name, uint32_t index) const;
    uint32_t getSongFileNum() const;
    int getFileAcquisitionStatus() const;
    bool isDirEntrySearchEnd() const;
    QString getVolumeName() const;
    unsigned long long getStorageSize(unsigned long long& first) const;

    // ---- selection (the first row carrying USER_FLAG_SELECTED)
    kerr_t setSelected(uint32_t index);
    kerr_t setUniSelected(uint32_t index, bool select);
    kerr_t select(uint32_t index) override { return setSelected(index); }
    const RecorderItemCache& getSelected(uint32_t& index) const override;
    const RecorderItemCache& getSelectedFile() const;

    // ---- sorting
    kerr_t execSort();
    kerr_t togglePlayListMark(uint32_t index);
    kerr_t setPlayListMark(uint32_t index, bool mark);

    // ---- directories and entries
    QString getCurrentDirPath() const;
    bool canChangeDirectory() const;
    kerr_t changeDirectory(const char* name);
    kerr_t changeFileName(const char* from, const char* to);
    kerr_t deleteFile(const char* name);
    kerr_t makeDir(const char* name);

    // ---- requests from other threads: queued to the list's thread, 0
    kerr_t postTransportCommand(TRANSPORT_COMMAND command, const std::string& fileName, uint32_t index);
    kerr_t postSetPlayListMark(bool mark, const std::string& fileName, uint32_t index);
    kerr_t postSort(unsigned int sortMode, bool reverse) override;
    kerr_t postChangeDirectory(const std::string& dirName, uint32_t index);
    // The console link's view of the same.
    kerr_t postTransportCommand(unsigned int command, const char* fileName, unsigned int number) override;
    kerr_t postSetPlayListMark(bool mark, const char* fileName, unsigned int number) override;
    kerr_t postChangeDirectory(const char* directory, unsigned int number) override;

    // Called on the recorder thread: hands the news to the list's thread.
    kerr_t notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) override;

    kerr_t changeConnectDeviceEvent();
    kerr_t changeCurDirEvent();
    kerr_t updateDirEntryEvent();
    kerr_t commandFailedEvent(uint32_t waitingReply);
    kerr_t changeTransportEvent();
    kerr_t resetCommonStatusOnCommandFailed();

    // ---- transport
    kerr_t transportProc(RECPLAY_COMMAND command, const char* fileName = nullptr);
    kerr_t selectFile(uint32_t index);
    kerr_t playFile(uint32_t index);
    kerr_t playSelectedFile();
    kerr_t changeSelectFile(const char* name);
    kerr_t startRecording(TRANSPORT_COMMAND command);
    kerr_t confirmStartRecording(TRANSPORT_COMMAND command);
    kerr_t makeUndupicateFileName(const QString& base, const QString& extension, QString& fileName) const;
    const RecorderItemCache* getNextMarkedSong(const QString& current, PLAY_MODE mode, bool forward) const;
    PLAY_MODE getPlayMode() const;
    kerr_t incPlayMode();
    PLAY_MODE nextSearchPlayMode() const;
    kerr_t getPlayPosition(uint32_t& position, uint32_t& length) const;
    kerr_t setPlayPosition(uint32_t position);
    kerr_t updatePlayPosition();
    uint32_t getTransport() const;
    uint32_t getTransportFactor() const;
    bool isRecorderStopping() const;
    kerr_t setRecState(REC_STATE state);
    bool setRecFileStatus();
    kerr_t updateCurrentSongRecordStatusManager();
    bool isEnabledAccess() const;

    // ---- read accessors
    uint32_t getConnectDeviceKind() const { return m_deviceKind; }
    REC_STATE getRecState() const { return m_recState; }
    QString getPlayFileName() const { return m_playFileName; }
    RECPLAY_COMMAND getRecPlayCommand() const { return m_recPlayCommand; }
    bool isPlayContinue() const { return m_isPlayContinue; }
    WAITING_REPLY getWaitingReply() const { return m_waitingReply; }
    const RecorderStatusManager* statusManager() const { return m_pStatusManager; }

signals:
    void changeConnectDevice();
    void changeTransport(uint32_t transport);
    void changeCurDir();
    void updateDirEntry(int32_t selectedIndex, bool canceldAdjustArea);
    void transportProcEnd();
    void blinkRecPrepare(bool isStartblink);
    void recFileGenerated();
    // Synchronous: a receiver that selects the row itself sets isSetSelected.
    void changeSelectedFile(int32_t index, bool& isSetSelected);
    void notifyRecPlay(int type);
    void reqTransportCommand(int command, QString fileName, int index);
    void reqSetPlayListMark(bool bMark, QString fileName, int index);
    void reqSort(int sortMode, bool reverse);
    void reqChangeDirectory(QString dirName, int index);

public slots:
    kerr_t execTransportCommand(int command, QString fileName = QString());
    void notifyRecPlayEvent(int type);
    kerr_t execTransportCommandWithIndex(int command, QString fileName = QString(), int index = 0);
    kerr_t setPlayListMark(bool bMark, QString fileName, int index);
    kerr_t execSort(int sortMode, bool reverse);
    kerr_t execChangeDirectory(QString dirName, int index);

private:
    RecPlay::IRecPlayData* recData() const { return m_facade.getData(); }
    RecPlay::ExclusiveRecPlayHost* host() const { return m_facade.getHost(); }
    // Stores a row's flag in the row and in the recorder data.
    void writeUserFlag(RecorderItemCache& item, uint32_t flag);
    // Setup "Recorder/Playback/Mode" and Status "USBStorage/ConnectStatus".
    MMSFUNC::MMSAddress* bindPlaybackMode(MMSFUNC::MMSAddress& address) const;
    bool isUsbStorageUsable() const;
    // The recording operations RC_REC_START and RC_REC_RESUME.
    kerr_t recordingProc(RECPLAY_COMMAND command);
    kerr_t failRecording();
    // The publisher's current song and transport; the second form then
    // emits transportProcEnd().
    void publishSongAndTransport();
    void publishTransport();
    // The common end of a transport operation.
    kerr_t endTransportProc(RECPLAY_COMMAND command);
    kerr_t playSelectedIfSong();
    // TC_AUTO_REC while recording: stop, then record a new file.
    void stopToRestartRecording();
    // The host for rename, delete and make directory: null while a reply is
    // awaited, without recorder data or while the transport runs.
    RecPlay::ExclusiveRecPlayHost* entryEditHost() const;
    void continuePlayback();

    QString m_dirPath;
    mutable MMSFUNC::FieldCollectionForKR m_Collection;
    OrvaneRecPlayFacade m_facade;
    uint32_t m_deviceKind = CONNECT_DEVICE_NONE;
    REC_STATE m_recState = REC_STATE_IDLE;
    QString m_playFileName;
    QString m_nextPlayFileName;
    bool m_isPlayContinue = false;
    RECPLAY_COMMAND m_recPlayCommand = RC_NONE;
    WAITING_REPLY m_waitingReply = WAIT_REPLY_NONE;
    bool m_isRecFileStatusSet = true;
    QString m_requestDir;
    QStringList m_dirNameList;
    int32_t m_deleteIndex = -1;
    int32_t m_renameIndex = -1;
    QString m_renameNewName;
    bool m_isMakeDir = false;
    QString m_makeDirName;
    bool m_isChangedDir = false;
    QString m_leftDirName;
    bool m_isReselectLeftDir = false;
    bool m_isForceReload = false;
    RecorderStatusManager* m_pStatusManager = nullptr;
};

}  // namespace ORVANE

#endif
