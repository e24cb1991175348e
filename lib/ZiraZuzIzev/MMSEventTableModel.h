// The event table: the events of the loaded recording, one row each (mark,
// time, address, value). It collects new events while recording and writes
// them when the recording stops, keeps the mark (the selected row) and drives
// playback through its worker thread.
//
// Events recorded during one dispatch of the store's changes reach the views
// as one insertion of rows, once the dispatch has returned to the event loop
// (a recall changes thousands of parameters at once).
//
// GUI thread only; the player in the worker thread reaches it through queued
// signals and is answered through its hand-overs. The adaptor lent to the
// player for one event is given back here, on this thread, once the player
// has asked for the next one or its run has ended.
#ifndef ZIRAZUZIZEV_MMSEVENTTABLEMODEL_H
#define ZIRAZUZIZEV_MMSEVENTTABLEMODEL_H

#include <QAbstractTableModel>
#include <QFileInfo>
#include <QItemSelection>
#include <QList>
#include <QStringList>
#include <QTime>

#include "ZiraZuzIzev/MMSEvent.h"
#include "ZiraZuzIzev/ZiraZuzIzevTypes.h"

class QThread;
class QTimer;

namespace UI {

class IExplorerModelData;
class MMSEventAsyncPlayer;
class ZiraZuzIzevModel;

class MMSEventTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    MMSEventTableModel(QObject* parent, ZiraZuzIzevModel* recorderModel);
    ~MMSEventTableModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // Creates the worker thread with its player and the recording timer.
    kerr_t initialize();

    int getNumMMSEvents() const { return m_Events.size(); }
    bool getIsRecording() const;
    bool getIsPlaying() const;
    // A recording is loaded.
    bool getIsValidMMSEventListFileInfo() const { return !m_MMSEventListFileInfo.fileName().isEmpty(); }
    QFileInfo getSnapshotFileInfo() const { return m_SnapshotFileInfo; }
    QFileInfo getMMSEventListFileInfo() const { return m_MMSEventListFileInfo; }
    QTime getRecordingTime() const { return m_RecordingTime; }
    int getRecordingSize() const { return m_RecordingSize; }

    kerr_t addMMSEvent(const MMSEvent& event);
    kerr_t startRecording();
    // Writes the events; 0x80000000 (and fileError) when there is no event
    // list file, no event or the file cannot be written.
    kerr_t stopRecording();
    kerr_t saveMMSEventListFile() const;
    // Starts a run at the mark (from row 0 with the snapshot restored first);
    // 0x80000000 when nothing was started.
    kerr_t startPlaying();
    kerr_t stopPlaying();
    // Ends a run at once and waits for the worker (bounded), before the
    // model cores the run writes into go away; 0x80000000 when the worker
    // did not end in time.
    kerr_t abortPlaying();
    kerr_t changePlayMode(PlayMode mode);
    kerr_t changeStopAtMarkSwitch(bool on);
    kerr_t moveMarkDown();
    kerr_t moveMarkUp();
    kerr_t loadMMSEventListFile();
    // The time column shows the recorder model's time format anew.
    void refreshTimeColumn();

signals:
    void selectRow(int rowIndex);
    void playAsync(int posStart, int posEnd);
    void updateUI();
    void updateRecordingStatus();
    void updateMMSEventListView();
    // The event list file could not be written.
    void fileError(QString filePath);

public slots:
    void loadContentsFile(QFileInfo contentsFileInfo);
    void selectionChanged(QItemSelection selected, QItemSelection deselected);
    void requestMMSEvent(int index);
    void requestExplorerModel(QString address);
    void setMMSEventError(int index);
    void setSelectRow(int row);
    void playAsyncStopped(int reason);
    void timerTimeout();

private:
    QVariant timeText(int row) const;
    void resetEvents(QList<MMSEvent> events);
    // Tells the views of the rows recorded since the last time.
    void showRecordedRows();
    // Only an adaptor the player has handed back, unless its worker has ended.
    void releaseLentModelData(bool workerEnded = false);

    ZiraZuzIzevModel* m_RecorderModel;
    QFileInfo m_SnapshotFileInfo;
    QFileInfo m_MMSEventListFileInfo;
    QList<MMSEvent> m_Events;
    // The rows the views know of: all events but those just recorded.
    int m_RowsShown = 0;
    bool m_RowsQueued = false;
    QThread* m_WorkerThread = nullptr;
    MMSEventAsyncPlayer* m_Player = nullptr;
    QStringList m_ColumnNames;
    int m_MarkRow = -1;
    QTime m_RecordingTime;
    int m_RecordingSize = 0;
    QTimer* m_RecordingTimer = nullptr;
    // The adaptor the player was last handed, until it is done with it.
    IExplorerModelData* m_LentModelData = nullptr;
    // Runs emitted whose end has not come back yet, and of those the runs an
    // abort ended: their signals still queued are not answered.
    int m_RunsInFlight = 0;
    int m_StaleRuns = 0;
};

}  // namespace UI

#endif
