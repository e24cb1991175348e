// The playback worker: lives in the event table's worker thread and runs one
// playback run at a time. For each event it asks the GUI thread for the event
// and for the parameter's adaptor (queued signals, answered through two
// hand-overs), paces it by the play mode and writes the value.
//
// Each shared item has a lock of its own, held only around one read or write
// of it or the wait on it, never two at once. The locks are the standard
// library's, whose ordering the thread checker sees.
#ifndef ZIRAZUZIZEV_MMSEVENTASYNCPLAYER_H
#define ZIRAZUZIZEV_MMSEVENTASYNCPLAYER_H

#include <condition_variable>
#include <mutex>

#include <QObject>
#include <QString>

#include "ZiraZuzIzev/MMSEvent.h"
#include "ZiraZuzIzev/ZiraZuzIzevTypes.h"

namespace UI {

class IExplorerModelData;

// The clock a Time-mode run paces by, and its pause between two looks at it.
class IPlaybackClock {
public:
    virtual ~IPlaybackClock() {}
    virtual qint64 currentMSecsSinceEpoch() = 0;
    virtual void sleep10ms() = 0;
};

// Why a run ended (playAsyncStopped).
enum : int {
    PLAY_STOPPED_AT_MARK = -1,  // an error-log mark with stop at mark on
    PLAY_STOPPED_AT_END = 0,    // the last event was executed
    PLAY_STOPPED_BY_REQUEST = 1,
    PLAY_STOPPED_AFTER_STEP = 2,
};

class MMSEventAsyncPlayer : public QObject {
    Q_OBJECT
public:
    MMSEventAsyncPlayer();
    ~MMSEventAsyncPlayer() override;

    // The clock of every player; null puts the wall clock back. Changed only
    // while no run is under way; answers the previous one (null: the wall
    // clock).
    static IPlaybackClock* setClock(IPlaybackClock* clock);

    // GUI thread: the answers to the two requests; each wakes the worker.
    kerr_t setMMSEvent(const MMSEvent& event);
    kerr_t setExplorerModel(IExplorerModelData* modelData);
    kerr_t stop();
    // Codes above 2 are ignored. Read afresh at every use, so a change
    // during a run takes effect at once.
    kerr_t changePlayMode(PlayMode mode);
    kerr_t changeStopAtMarkSwitch(bool on);

    bool getIsToBeStopped() const;
    PlayMode getPlayMode() const;
    bool getIsOnStopAtMark() const;
    // Worker thread: the handed-over answer, once it is there; false when
    // the hand-overs were cancelled.
    bool getMMSEventAsync(MMSEvent& event);
    bool getExplorerModelDataAsync(IExplorerModelData*& modelData);

    // Worker thread: done with the adaptor last handed over (written through
    // or passed by). GUI thread: whether that has happened, so the adaptor
    // can be given back to its collection; the lock both take orders the
    // worker's last use before the release.
    void handBackExplorerModel();
    bool isExplorerModelHandedBack() const;

    // GUI thread, around runs. prepareRun() before each playAsync is
    // emitted: clears the stop request there rather than when the run
    // begins, so that a stop between the two is not lost, and counts the
    // run until it has ended.
    void prepareRun();
    // Ends every run at once: the stop request, and both hand-overs answer
    // "cancelled" until resume().
    void cancel();
    void resume();
    // Whether every prepared run has ended within the time.
    bool waitIdle(int timeoutMs);

signals:
    void requestMMSEvent(int posPlaying);
    void requestExplorerModel(QString address);
    void setMMSEventError(int posPlaying);
    void selectRow(int rowIndex);
    void playAsyncStopped(int reason);

public slots:
    void playAsync(int posStart, int posEnd);

private:
    struct HandOver {
        mutable std::mutex mutex;
        std::condition_variable condition;
        bool ready = false;
        bool cancelled = false;
    };

    int run(int posStart, int posEnd);
    void clearReady(HandOver& handOver);

    int m_PosPlaying = 0;
    int m_PosEnd = 0;
    qint64 m_LastPlayedWallTime = 0;
    qint64 m_LastPlayedEventTime = 0;

    mutable std::mutex m_StopLock;
    bool m_IsToBeStopped = false;
    mutable std::mutex m_PlayModeLock;
    PlayMode m_PlayMode = PLAY_MODE_TIME;
    mutable std::mutex m_StopAtMarkLock;
    bool m_IsOnStopAtMark = false;
    HandOver m_EventHandOver;
    MMSEvent m_Event;
    HandOver m_ModelHandOver;
    IExplorerModelData* m_ModelData = nullptr;
    bool m_ModelHandedBack = true;

    // Runs prepared and not yet ended.
    std::mutex m_RunLock;
    std::condition_variable m_RunEnded;
    int m_Runs = 0;
};

}  // namespace UI

#endif
