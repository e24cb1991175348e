/*
 * Keeps the list of recorded events as a table, saves and loads it, and drives its playback.
 * Recording appends events through addMMSEvent, and stopRecording writes them to the list file;
 * loadContentsFile replaces them. For playback, startPlaying sends a range to the worker's player,
 * whose queued signals come back here to fetch events and adaptors, flag errors and move the
 * selection. m_RowsShown is what views are told, and may lag behind m_Events. m_RunsInFlight and
 * m_StaleRuns tell signals of aborted runs from those of current ones.
 */
#include "ZiraZuzIzev/MMSEventTableModel.h"

#include <limits.h>

#include <new>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QSaveFile>
#include <QTextStream>
#include <QThread>
#include <QTimer>

#include "MMSExplorer/IExplorerModelData.h"
#include "ZiraZuzIzev/MMSEventAsyncPlayer.h"
#include "ZiraZuzIzev/ZiraZuzIzevModel.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace UI {

namespace {

constexpr int kRecordingTick = 100;   // ms per step of the recording time
constexpr int kWorkerEndMs = 5000;    // a run ends within ~10 ms of a stop; this is the far bound
constexpr int kContentsReadLimit = 64 * 1024;

// A name from a contents file, inside the contents file's own folder only.
QFileInfo companionFile(const QByteArray& name, const QString& folder) {
    // An empty name or a failed join gives an empty QFileInfo, which is no existing file, so
    // callers treat it as absent.
    if (name.isEmpty()) return QFileInfo();
    char path[4096];
    if (KLIB_FAILED(fsw_joinPath(path, sizeof path, folder.toUtf8().constData(), name.constData()))) return QFileInfo();
    return QFileInfo(QString::fromUtf8(path));
}

// The answer for a row outside the list. The worker blocks until it gets an event, so it must be
// sent something; not being a mark, this one goes through the normal adaptor request.
MMSEvent errorEvent() {
    MMSEvent e;
    e.isExecError = true;
    e.address = QStringLiteral("error");
    e.value = KVariant(0);
    return e;
}

}  // namespace

MMSEventTableModel::MMSEventTableModel(QObject* parent, ZiraZuzIzevModel* recorderModel)
    : QAbstractTableModel(parent),
      m_RecorderModel(recorderModel),
      m_ColumnNames({QString(), QStringLiteral("Time"), QStringLiteral("Address"), QStringLiteral("Value")}),
      m_RecordingTime(0, 0) {}

// The order matters: the run is cancelled first, because the thread can leave its event loop only
// after playAsync has returned, and only a joined thread makes it certain that adaptor and player
// are no longer in use.
MMSEventTableModel::~MMSEventTableModel() {
    bool joined = true;
    if (m_Player != nullptr) {
        m_Player->cancel();
        (void)m_Player->waitIdle(kWorkerEndMs);
    }
    if (m_WorkerThread != nullptr) {
        m_WorkerThread->quit();
        joined = m_WorkerThread->wait(kWorkerEndMs);
        if (joined) {
            delete m_WorkerThread;
        } else {
            // Deleting a running thread aborts the program; a player that may
            // still write stays allocated too.
            K_LOG("[E] MMSEventTableModel::~MMSEventTableModel - the player did not end\n");
            // Without a parent the thread is not deleted along with this object's children.
            m_WorkerThread->setParent(nullptr);
        }
        m_WorkerThread = nullptr;
    }
    if (joined) {
        releaseLentModelData(true);
        delete m_Player;
    }
    m_Player = nullptr;
    if (m_RecordingTimer != nullptr) {
        m_RecordingTimer->stop();
        delete m_RecordingTimer;
        m_RecordingTimer = nullptr;
    }
}

// Counts the announced rows, not m_Events.size(): views must not see rows before beginInsertRows
// has told them.
int MMSEventTableModel::rowCount(const QModelIndex&) const { return m_RowsShown; }

int MMSEventTableModel::columnCount(const QModelIndex&) const { return m_ColumnNames.size(); }

QVariant MMSEventTableModel::timeText(int row) const {
    const TimeFormat format = m_RecorderModel != nullptr ? m_RecorderModel->getTimeFormatType() : TIME_FORMAT_DATE_TIME;
    const qint64 time = m_Events[row].time;
    switch (format) {
        case TIME_FORMAT_DATE_TIME:
            return QDateTime::fromMSecsSinceEpoch(time).toLocalTime().toString(QStringLiteral("yyyy/MM/dd hh:mm:ss.zzz"));
        case TIME_FORMAT_BEGINNING: {
            // A signed 32-bit count of milliseconds on a clock face: it wraps
            // after a day.
            const qint32 since = (qint32)(quint32)(time - m_Events[0].time);
            // An event 3723004 ms after the first shows as 1:02:03.004.
            return QTime(0, 0).addMSecs(since).toString(QStringLiteral("H:mm:ss.zzz"));
        }
        case TIME_FORMAT_PRE_EVENT:
            // The first row has no predecessor and shows 0; the others show the distance in
            // milliseconds, negative if the times run backwards.
            if (row == 0) return QVariant(0);
            return QVariant(time - m_Events[row - 1].time);
        default:
            return QVariant();
    }
}

QVariant MMSEventTableModel::data(const QModelIndex& index, int role) const {
    // Checked against the shown rows, which never exceed the events held, so indexing m_Events
    // below is within range.
    if (!index.isValid() || index.row() < 0 || index.row() >= m_RowsShown || index.column() < 0 ||
        index.column() >= m_ColumnNames.size())
        return QVariant();
    const MMSEvent& event = m_Events[index.row()];
    // Handled before the columns, so the colour covers the whole row; a mark's red wins over the
    // magenta of a failed write.
    if (role == Qt::ForegroundRole) {
        if (event.isErrorLog) return QColor(Qt::red);
        if (event.isExecError) return QColor(Qt::magenta);
        return QVariant();
    }
    switch (index.column()) {
        case 0:
            // Only the row of the current mark carries a picture; its kind follows the event in
            // that row.
            if (role != Qt::DecorationRole || index.row() != m_MarkRow) return QVariant();
            if (event.isErrorLog) return QPixmap(QStringLiteral(":/ZiraZuzIzev/Mark_Error_Log"));
            if (event.isExecError) return QPixmap(QStringLiteral(":/ZiraZuzIzev/Mark_Exec_Error"));
            return QPixmap(QStringLiteral(":/ZiraZuzIzev/Mark"));
        case 1:
            return role == Qt::DisplayRole ? timeText(index.row()) : QVariant();
        case 2:
            return role == Qt::DisplayRole ? QVariant(event.address) : QVariant();
        case 3: {
            if (role != Qt::DisplayRole) return QVariant();
            // Stays invalid when the value cannot be converted, which leaves the cell empty.
            QVariant value;
            (void)KVariantToQVariant(event.value, value);
            return value;
        }
        default:
            return QVariant();
    }
}

QVariant MMSEventTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_ColumnNames.size()) return QVariant();
    if (role == Qt::DisplayRole) return m_ColumnNames[section];
    if (role == Qt::TextAlignmentRole) return QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    return QVariant();
}

// Has to run before playback or the recording clock can work: it makes the worker thread, the
// player and the timer. If one of the first two cannot be made, both are dropped, and later code
// needs to test only m_Player.
kerr_t MMSEventTableModel::initialize() {
    m_WorkerThread = new (std::nothrow) QThread(this);
    m_Player = new (std::nothrow) MMSEventAsyncPlayer();
    if (m_WorkerThread != nullptr && m_Player != nullptr) {
        // Moved before the thread starts. As the player then lives in another thread than this
        // model, the automatic connections below are queued, and each slot runs in its receiver's
        // thread.
        m_Player->moveToThread(m_WorkerThread);
        connect(this, &MMSEventTableModel::playAsync, m_Player, &MMSEventAsyncPlayer::playAsync);
        connect(m_Player, &MMSEventAsyncPlayer::requestMMSEvent, this, &MMSEventTableModel::requestMMSEvent);
        connect(m_Player, &MMSEventAsyncPlayer::requestExplorerModel, this, &MMSEventTableModel::requestExplorerModel);
        connect(m_Player, &MMSEventAsyncPlayer::setMMSEventError, this, &MMSEventTableModel::setMMSEventError);
        connect(m_Player, &MMSEventAsyncPlayer::selectRow, this, &MMSEventTableModel::setSelectRow);
        connect(m_Player, &MMSEventAsyncPlayer::playAsyncStopped, this, &MMSEventTableModel::playAsyncStopped);
        m_WorkerThread->start(QThread::InheritPriority);
    } else {
        // Playback then has no effect.
        delete m_Player;
        m_Player = nullptr;
        delete m_WorkerThread;
        m_WorkerThread = nullptr;
    }
    m_RecordingTimer = new (std::nothrow) QTimer(this);
    if (m_RecordingTimer != nullptr) {
        m_RecordingTimer->setInterval(kRecordingTick);
        connect(m_RecordingTimer, &QTimer::timeout, this, &MMSEventTableModel::timerTimeout);
    }
    emit updateRecordingStatus();
    return 0;
}

bool MMSEventTableModel::getIsRecording() const {
    return m_RecorderModel != nullptr && m_RecorderModel->getIsRecording();
}

bool MMSEventTableModel::getIsPlaying() const { return m_RecorderModel != nullptr && m_RecorderModel->getIsPlaying(); }

// Stores the event at once but announces its row later: the first call queues one
// showRecordedRows, and further events before it runs share that insertion.
kerr_t MMSEventTableModel::addMMSEvent(const MMSEvent& event) {
    m_Events.append(event);
    if (!m_RowsQueued) {
        m_RowsQueued = true;
        QMetaObject::invokeMethod(this, [this] { showRecordedRows(); }, Qt::QueuedConnection);
    }
    kerr_t status = 0;
    const int length = MMSEvent::csvLineLength(event, status);
    if (KLIB_SUCCEEDED(status)) {
        // Events that make no line add nothing. The sum is formed in 64 bits and held at INT_MAX,
        // so a long recording cannot turn the size negative; a line of 14 characters adds 16.
        const qint64 size = (qint64)m_RecordingSize + length + 2;
        m_RecordingSize = size > INT_MAX ? INT_MAX : (int)size;
    }
    return 0;
}

// Can be called at any time: when stopRecording has already shown the rows, the queued call finds
// nothing left to insert.
void MMSEventTableModel::showRecordedRows() {
    m_RowsQueued = false;
    if (m_Events.size() <= m_RowsShown) return;
    // The last index is inclusive: with 3 rows shown and 5 events held, rows 3 to 4 are inserted.
    // The count may change only between the begin and end calls.
    beginInsertRows(QModelIndex(), m_RowsShown, m_Events.size() - 1);
    m_RowsShown = m_Events.size();
    endInsertRows();
}

// Resets the time and the size only; events already in the list stay, and new ones are appended
// after them.
kerr_t MMSEventTableModel::startRecording() {
    m_RecordingTime = QTime(0, 0);
    m_RecordingSize = 0;
    if (m_RecordingTimer != nullptr) m_RecordingTimer->start();
    emit updateRecordingStatus();
    return 0;
}

kerr_t MMSEventTableModel::stopRecording() {
    if (m_RecordingTimer != nullptr) m_RecordingTimer->stop();
    // Run now rather than from the queue, so that the rows exist for views before row 0 is
    // selected below.
    showRecordedRows();
    kerr_t status = KERR_FAIL;
    // With no valid file name or no events nothing is written and the failed status is returned,
    // but fileError is emitted only when a save was tried.
    if (getIsValidMMSEventListFileInfo() && !m_Events.isEmpty()) {
        // The override cursor needs a GUI application; under a plain QCoreApplication it is left
        // out.
        const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        status = saveMMSEventListFile();
        if (cursor) QGuiApplication::restoreOverrideCursor();
        if (KLIB_FAILED(status)) emit fileError(m_MMSEventListFileInfo.filePath());
    }
    m_MarkRow = m_Events.isEmpty() ? -1 : 0;
    emit selectRow(m_MarkRow);
    return status;
}

kerr_t MMSEventTableModel::saveMMSEventListFile() const {
    // A complete new file or none: a failed write keeps what was there.
    QSaveFile file(m_MMSEventListFileInfo.filePath());
    if (!file.open(QIODevice::WriteOnly)) {
        K_LOG("[E] MMSEventTableModel::saveMMSEventListFile - cannot open \"%s\"\n",
              KLIB::LogText(file.fileName().toUtf8().constData()).c_str());
        return KERR_FAIL;
    }
    QByteArray text;
    for (const MMSEvent& event : m_Events) {
        kerr_t status = 0;
        const QString line = MMSEvent::toCSVLine(event, status);
        // An event without a line, such as a byte block, is skipped and the rest is still saved.
        if (KLIB_FAILED(status)) continue;
        text += line.toUtf8();
        text += '\n';
    }
    if (file.write(text) != text.size() || !file.commit()) {
        K_LOG("[E] MMSEventTableModel::saveMMSEventListFile - cannot write \"%s\"\n",
              KLIB::LogText(file.fileName().toUtf8().constData()).c_str());
        return KERR_FAIL;
    }
    return 0;
}

// Starts at the mark, or at the first event when the mark is on row 0, absent or outside the list.
// A failure returns before any run is counted, so nothing has to be undone.
kerr_t MMSEventTableModel::startPlaying() {
    if (m_Player == nullptr || m_RecorderModel == nullptr || m_Events.isEmpty()) return KERR_FAIL;
    int start = m_MarkRow;
    // Only a start from the beginning restores the snapshot; from a later row, playback continues
    // on the present values.
    if (m_MarkRow <= 0 || m_MarkRow >= m_Events.size()) {
        start = 0;
        if (m_SnapshotFileInfo.isFile() && m_SnapshotFileInfo.isReadable()) {
            const QString path = m_SnapshotFileInfo.absoluteFilePath();
            K_LOG("[i] Load Snapshot %s\n", KLIB::LogText(path.toUtf8().constData()).c_str());
            // Events played over a store that was not restored would replay
            // against other values.
            if (KLIB_FAILED(m_RecorderModel->loadSnapshot(path))) return KERR_FAIL;
        }
    }
    (void)m_Player->changePlayMode(m_RecorderModel->getPlayMode());
    (void)m_Player->changeStopAtMarkSwitch(m_RecorderModel->getIsOnStopAtMark());
    // Both counts come before the signal. prepareRun after it could clear the stop request too
    // late for a run already begun, and m_RunsInFlight is lowered by the matching
    // playAsyncStopped.
    m_Player->prepareRun();
    ++m_RunsInFlight;
    emit playAsync(start, m_Events.size() - 1);
    return 0;
}

kerr_t MMSEventTableModel::stopPlaying() {
    if (m_Player != nullptr) (void)m_Player->stop();
    return 0;
}

// Blocks the GUI thread until all runs have ended, for at most kWorkerEndMs. On a timeout the
// hand-overs stay cancelled, and the lent adaptor is kept, since the worker might still use it.
kerr_t MMSEventTableModel::abortPlaying() {
    if (m_Player == nullptr) return 0;
    m_Player->cancel();
    if (!m_Player->waitIdle(kWorkerEndMs)) {
        K_LOG("[E] MMSEventTableModel::abortPlaying - the player did not end\n");
        return KERR_FAIL;
    }
    m_Player->resume();
    releaseLentModelData(true);
    // Signals of the ended runs may still be queued here. Until as many stop notices have arrived,
    // the slots ignore them: with one run in flight this is 1, and that run's playAsyncStopped
    // brings it back to 0. A run started meanwhile queues its signals behind them.
    m_StaleRuns = m_RunsInFlight;
    return 0;
}

kerr_t MMSEventTableModel::changePlayMode(PlayMode mode) {
    if (m_Player != nullptr) (void)m_Player->changePlayMode(mode);
    return 0;
}

kerr_t MMSEventTableModel::changeStopAtMarkSwitch(bool on) {
    if (m_Player != nullptr) (void)m_Player->changeStopAtMarkSwitch(on);
    return 0;
}

// Asks for the next error-log row through selectRow and leaves m_MarkRow alone; selectionChanged
// sets it. With marks on rows 2 and 4 of five, row 0 leads to 2, and from 2 nothing happens.
kerr_t MMSEventTableModel::moveMarkDown() {
    const int last = m_Events.size() - 1;
    if (m_MarkRow >= last) return 0;
    // The last row itself is never a target.
    for (int row = m_MarkRow <= 0 ? 1 : m_MarkRow + 1; row < last; ++row) {
        if (m_Events[row].isErrorLog) {
            emit selectRow(row);
            break;
        }
    }
    return 0;
}

kerr_t MMSEventTableModel::moveMarkUp() {
    if (m_MarkRow == 0 || m_MarkRow == -1) return 0;
    const int last = m_Events.size() - 1;
    // A mark beyond the end starts the search at the last row itself. Unlike the way down, row 0
    // can be a target.
    for (int row = m_MarkRow > last ? last : m_MarkRow - 1; row >= 0; --row) {
        if (m_Events[row].isErrorLog) {
            emit selectRow(row);
            break;
        }
    }
    return 0;
}

void MMSEventTableModel::resetEvents(QList<MMSEvent> events) {
    beginResetModel();
    m_Events = std::move(events);
    // Shown and held rows agree after a reset, so a showRecordedRows still queued inserts nothing.
    m_RowsShown = m_Events.size();
    endResetModel();
}

kerr_t MMSEventTableModel::loadMMSEventListFile() {
    QFile file(m_MMSEventListFileInfo.filePath());
    QList<MMSEvent> events;
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that cannot be opened empties the table instead of leaving the former list in
        // view.
        resetEvents(events);
        return KERR_FAIL;
    }
    QTextStream in(&file);
    in.setCodec("UTF-8");
    QString line;
    while (in.readLineInto(&line)) {
        kerr_t status = 0;
        MMSEvent event = MMSEvent::fromCSVLine(line, status);
        // Lines that do not parse are dropped one by one without failing the load.
        if (KLIB_SUCCEEDED(status)) events.append(std::move(event));
    }
    resetEvents(std::move(events));
    return 0;
}

void MMSEventTableModel::refreshTimeColumn() {
    // The texts are computed in data(), so a changed format needs only this notice. Without rows
    // there is no valid index to name.
    if (m_RowsShown > 0) emit dataChanged(index(0, 1), index(m_RowsShown - 1, 1), {Qt::DisplayRole});
}

// The first line names the snapshot, the second the event list; further lines are ignored. An
// empty file name clears both. In each case the table is replaced, the mark reset and the views
// notified.
void MMSEventTableModel::loadContentsFile(QFileInfo contentsFileInfo) {
    if (contentsFileInfo.fileName().isEmpty()) {
        m_SnapshotFileInfo = QFileInfo();
        m_MMSEventListFileInfo = QFileInfo();
    } else {
        QList<QByteArray> lines;
        QFile file(contentsFileInfo.filePath());
        // Bounded, so a huge file is not read whole. An unreadable file leaves no lines; the
        // padding below then keeps lines[0] and lines[1] valid as empty names.
        if (file.open(QIODevice::ReadOnly)) lines = file.read(kContentsReadLimit).split('\n');
        while (lines.size() < 2) lines.append(QByteArray());
        for (QByteArray& l : lines)
            if (l.endsWith('\r')) l.chop(1);
        // Both names are relative to the contents file's folder and may not
        // leave it.
        const QString folder = contentsFileInfo.absolutePath();
        m_SnapshotFileInfo = companionFile(lines[0], folder);
        m_MMSEventListFileInfo = companionFile(lines[1], folder);
    }
    if (m_MMSEventListFileInfo.isFile() && m_MMSEventListFileInfo.isReadable())
        (void)loadMMSEventListFile();
    else
        resetEvents(QList<MMSEvent>());
    // Set after the list has been replaced, because it depends on whether there are any events; -1
    // means no mark.
    m_MarkRow = m_Events.isEmpty() ? -1 : 0;
    emit selectRow(m_MarkRow);
    emit updateUI();
    emit updateRecordingStatus();
}

void MMSEventTableModel::selectionChanged(QItemSelection selected, QItemSelection) {
    // Kept so that the old row is repainted as well. It may lie outside the table after a reset,
    // which the range check below catches.
    const int previous = m_MarkRow;
    const QModelIndexList indexes = selected.indexes();
    m_MarkRow = indexes.isEmpty() ? -1 : indexes.first().row();
    // The mark's image moves with it.
    for (int row : {previous, m_MarkRow})
        if (row >= 0 && row < m_RowsShown) emit dataChanged(index(row, 0), index(row, 0), {Qt::DecorationRole});
}

// Gives back the one adaptor lent to the worker. workerEnded may be true only after waitIdle or
// the thread's join has succeeded; otherwise an adaptor not yet handed back stays lent, and a
// later call releases it.
void MMSEventTableModel::releaseLentModelData(bool workerEnded) {
    if (m_LentModelData == nullptr) return;
    if (!workerEnded && m_Player != nullptr && !m_Player->isExplorerModelHandedBack()) return;
    (void)m_LentModelData->release();
    m_LentModelData = nullptr;
}

void MMSEventTableModel::requestMMSEvent(int index) {
    // A stale request needs no answer, as the run that sent it has already ended.
    if (m_Player == nullptr || m_StaleRuns > 0) return;
    (void)m_Player->setMMSEvent(index >= 0 && index < m_Events.size() ? m_Events[index] : errorEvent());
    // The player asks for the next event only when done with the last adaptor.
    releaseLentModelData();
}

void MMSEventTableModel::requestExplorerModel(QString address) {
    if (m_Player == nullptr || m_StaleRuns > 0) return;
    releaseLentModelData();
    IExplorerModelData* modelData = nullptr;
    // A failed lookup is passed on as null, because the worker waits for an answer in any case; it
    // then reports the row through setMMSEventError.
    if (m_RecorderModel == nullptr || KLIB_FAILED(m_RecorderModel->getMMSModel(address, modelData))) modelData = nullptr;
    // Remembered before the worker gets it, so the adaptor on loan is known here from the start.
    m_LentModelData = modelData;
    (void)m_Player->setExplorerModel(modelData);
}

void MMSEventTableModel::setMMSEventError(int index) {
    if (m_StaleRuns > 0 || index < 0 || index >= m_Events.size()) return;
    m_Events[index].isExecError = true;
    // The whole row is announced, since the error changes the text colour of each column. A row
    // not yet shown needs no notice; it is inserted with the flag set.
    if (index < m_RowsShown) emit dataChanged(this->index(index, 0), this->index(index, m_ColumnNames.size() - 1));
}

void MMSEventTableModel::setSelectRow(int row) {
    if (m_StaleRuns > 0) return;
    emit selectRow(row);
}

void MMSEventTableModel::playAsyncStopped(int reason) {
    // Lowered for stale runs as well; otherwise the next abort would count a run that has ended
    // and ignore signals of a live one.
    if (m_RunsInFlight > 0) --m_RunsInFlight;
    releaseLentModelData();
    if (m_StaleRuns > 0) {
        --m_StaleRuns;
        return;
    }
    if (m_RecorderModel == nullptr) return;
    switch (reason) {
        // Reaching the end is the only outcome that goes on to the next contents; the others
        // report playback as stopped.
        case PLAY_STOPPED_AT_END:
            (void)m_RecorderModel->continuePlayingNextContents();
            break;
        case PLAY_STOPPED_AT_MARK:
            (void)m_RecorderModel->setPlayStopped(true);
            emit updateMMSEventListView();
            break;
        default:
            (void)m_RecorderModel->setPlayStopped(true);
            break;
    }
}

void MMSEventTableModel::timerTimeout() {
    // Counts timer ticks rather than reading a clock, so late ticks make it lag; QTime starts
    // again at zero after 24 hours.
    m_RecordingTime = m_RecordingTime.addMSecs(kRecordingTick);
    emit updateRecordingStatus();
}

}  // namespace UI
