// The full-screen start-up view in "LayerLogin": on the console firmware a
// slide show of the opening pictures (each 1500 ms, the first 300 ms a fade
// in 3-row bands), elsewhere a black screen. When the show ends (or 200 ms
// after a black screen opened) it reports the GUI up: "GUIState" 1 through
// the "GUIBridge" thread, retried every 200 ms until the bridge takes it.
// Pictures are loaded at most 10 slides ahead, never during a fade, and
// freed once two slides old. GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_OPENINGSPLASH_H
#define ORVANEGUI_MAIN_VIEW_OPENINGSPLASH_H

#include <vector>

#include <QPixmap>
#include <QStringList>
#include <QTimeLine>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class View_OpeningSplash : public UIWidgets::View {
    Q_OBJECT
public:
    static constexpr int kSlideMs = 1500;
    static constexpr int kFadeMs = 300;
    static constexpr int kTimeLineStepMs = 66;
    static constexpr int kCacheAhead = 10;
    static constexpr int kCacheTimerMs = 100;
    static constexpr int kFinishTimerMs = 200;

    struct CurrentPositionInfo {
        int elapsed;
        int index;
        int timeInSlide;
        int fadeLength;
    };

    View_OpeningSplash(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_OpeningSplash() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;

    // Loads the next picture; 0, 0x80000000 when all are loaded.
    kerr_t cacheForward();
    kerr_t freeOldestCache();
    // 0, or 0x80000000 without a "GUIBridge" thread (or when it refused).
    kerr_t notifyOpeningFinished();
    kerr_t deleteTimer(int& id);
    // Null past the slots; the black picture for a slot not loaded.
    const QPixmap* getPixmap(int index) const;
    bool isFading() const;
    void currentPosition(CurrentPositionInfo& info) const;

    // For the tests.
    const QStringList& contents() const { return m_contents; }
    QTimeLine& timeLine() { return m_timeLine; }
    int cachedCount() const { return m_cachedCount; }
    int drawnIndex() const { return m_drawnIndex; }
    int cacheTimerId() const { return m_cacheTimerId; }
    int finishTimerId() const { return m_finishTimerId; }
    bool isLoaded(int index) const;

public slots:
    void updateSlideShow();
    void finishedSlideShow();

protected:
    void timerEvent(QTimerEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int slideIndex() const { return m_timeLine.currentTime() / kSlideMs; }

    int m_drawnIndex = -1;
    int m_cacheTimerId = 0;
    int m_cachedCount = 0;
    QTimeLine m_timeLine;
    int m_finishTimerId = 0;
    QStringList m_contents;
    std::vector<QPixmap> m_pixmaps;
    QPixmap m_blankPixmap;
};

}  // namespace ORVANE

#endif
