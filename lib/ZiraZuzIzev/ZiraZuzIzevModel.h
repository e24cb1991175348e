// The centre of the parameter-event recorder: the run state (stopped,
// recording, playing), the play settings kept in "ZiraZuzIzev.ini", one
// observer on every parameter instance of every model core handed to it,
// the snapshot of the parameter store each recording starts from, and what
// follows when a run reaches its end. The event table records and plays, the
// contents list owns the recording files, the window shows the state.
//
// GUI thread only. Before the model cores it was given are destroyed,
// releaseModels() ends a recording or a run and lets go of everything made
// over them.
#ifndef ZIRAZUZIZEV_ZIRAZUZIZEVMODEL_H
#define ZIRAZUZIZEV_ZIRAZUZIZEVMODEL_H

#include <map>
#include <memory>
#include <vector>

#include <QDir>
#include <QFileInfo>
#include <QObject>
#include <QString>

#include "FileCache/IniFile.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ZiraZuzIzev/ZiraZuzIzevTypes.h"
#include "klib/klib_status.h"

namespace ModelFramework {
class ModelCore;
}

namespace UI {

class ContentsTableModel;
class ExplorerModelDataCollection;
class ExplorerModelDataObserver;
class IExplorerModelData;
class MMSEventTableModel;

class ZiraZuzIzevModel : public QObject {
    Q_OBJECT
public:
    enum State : int { STATE_STOPPED = 0, STATE_RECORDING = 1, STATE_PLAYING = 2 };

    explicit ZiraZuzIzevModel(QObject* parent = nullptr);
    ~ZiraZuzIzevModel() override;

    kerr_t setContentsTableModel(ContentsTableModel* contents);
    kerr_t setMMSEventTableModel(MMSEventTableModel* eventTable);
    // Reads the settings file from the current directory and makes the
    // output folder; 0x80000000 when the file cannot be read.
    kerr_t initialize();

    // Observes every parameter instance of the core. A core of a name given
    // before replaces it with all made for it. 0x80000000 for null, or when
    // addresses were skipped (the others stay observed).
    kerr_t addMMSModel(ModelFramework::ModelCore* core);
    // Ends a recording (its events written) or a run, then lets go of every
    // collection and observer: called before the model cores are destroyed.
    kerr_t releaseModels();
    // A new adaptor for a full address ("/Test/DCA:1/Fader:0/Level:0"),
    // which the caller gives back with release().
    kerr_t getMMSModel(const QString& address, IExplorerModelData*& modelData) const;

    bool getIsRecording() const { return m_State == STATE_RECORDING; }
    bool getIsPlaying() const { return m_State == STATE_PLAYING; }
    // A recording in a new contents file of the output folder.
    kerr_t setRecording();
    kerr_t setRecordStopped();
    kerr_t setPlaying();
    // stopped: the run has ended; otherwise asks it to end.
    kerr_t setPlayStopped(bool stopped);
    kerr_t setStopped();

    TimeFormat getTimeFormatType() const { return m_TimeFormat; }
    kerr_t setTimeFormatType(TimeFormat format);
    PlayMode getPlayMode() const { return m_PlayMode; }
    kerr_t setPlayMode(PlayMode mode);
    bool getIsOnStopAtMark() const { return m_IsOnStopAtMark; }
    kerr_t setIsOnStopAtMark(bool on);
    bool getIsOnRepeat() const { return m_IsOnRepeat; }
    kerr_t setIsOnRepeat(bool on);
    QDir getOutputDirectory() const { return QDir(m_OutputFolder); }
    // Not created here.
    kerr_t setOutputDirectory(const QDir& folder);

    // The current data of the backup-mode-1 fields into the file.
    kerr_t saveSnapshot(const QString& path);
    // Restores those fields from the file, then emits loadSnapshot() (a
    // failed restore may have restored some of them).
    kerr_t loadSnapshot(const QString& path);
    // After a run reached its last event: the next contents file, the
    // first again on repeat, or the end of playing.
    kerr_t continuePlayingNextContents();

signals:
    void updateUI();
    void selectMMSEventListRow(int rowIndex);
    void loadSnapshot();

private:
    struct ObservedModel {
        std::unique_ptr<ExplorerModelDataCollection> collection;
        std::vector<std::unique_ptr<ExplorerModelDataObserver>> observers;
        ObservedModel();
        ObservedModel(ObservedModel&&) noexcept;
        ~ObservedModel();
    };

    void storeSetting(const char* section, const char* key, const QByteArray& value);
    QFileInfo newContentsFile() const;

    MMSFUNC::FieldCollectionForKR m_FieldCollection;
    MMSFUNC::BackupFile m_BackupFile;
    std::map<QString, ObservedModel> m_Models;
    ContentsTableModel* m_ContentsModel = nullptr;
    MMSEventTableModel* m_EventTable = nullptr;
    FILECACHE::IniFile m_SettingsFile;
    bool m_SettingsBound = false;
    int m_State = STATE_STOPPED;
    TimeFormat m_TimeFormat = TIME_FORMAT_DATE_TIME;
    PlayMode m_PlayMode = PLAY_MODE_TIME;
    bool m_IsOnStopAtMark = false;
    bool m_IsOnRepeat = false;
    QString m_OutputFolder;
};

}  // namespace UI

#endif
