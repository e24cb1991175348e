/*
 * Drives a picture slide show from one clock, the current time of m_timeLine: the slide number,
 * the fade, the cache window and the painting are worked out from it. The constructor loads the
 * first pictures and connects the time line; eventOpen starts it together with a cache timer whose
 * ticks load ahead and free behind. When the time line finishes, a second timer repeats the report
 * to the "GUIBridge" thread until it succeeds. With m_contents empty there is no show, and
 * eventOpen goes straight to that second timer.
 */
#include "OrvaneGUI/Main/View_OpeningSplash.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QPainter>
#include <QTimerEvent>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 480;
constexpr int kBandRows = 3;


}  // namespace

View_OpeningSplash::View_OpeningSplash(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    const QRect r = getGUISystem().viewLayer(info.layerName()).rect();
    if (r.isValid() && !r.isEmpty()) setFixedSize(r.size());
    setObjectName(QStringLiteral("View_OpeningSplash"));
    // Leaving here keeps m_contents empty, which is what eventOpen and paintEvent test to choose
    // the black screen.
    if (OrvaneProductInfo::getInstance()->applicationType() != APPLICATION_FIRMWARE) return;
    (void)OrvaneGUIHelper::getOpeningSplashContents(m_contents);
    if (m_contents.isEmpty()) return;
    m_pixmaps.resize((size_t)m_contents.size());
    // The time line is a member, so it is destroyed before the QObject base deletes its children
    // and takes itself off that list; the parent link causes no second delete.
    m_timeLine.setParent(this);
    m_timeLine.setDuration(m_contents.size() * kSlideMs);
    m_timeLine.setUpdateInterval(kTimeLineStepMs);
    m_timeLine.setLoopCount(1);
    m_timeLine.setEasingCurve(QEasingCurve::Linear);
    m_timeLine.setCurrentTime(0);
    connect(&m_timeLine, &QTimeLine::valueChanged, this, &View_OpeningSplash::updateSlideShow);
    connect(&m_timeLine, &QTimeLine::finished, this, &View_OpeningSplash::finishedSlideShow);
    for (int i = 0; i < 4; ++i) (void)cacheForward();
    m_blankPixmap = QPixmap(kScreenWidth, kScreenHeight);
    m_blankPixmap.fill(Qt::black);
}

View_OpeningSplash::~View_OpeningSplash() {
    (void)deleteTimer(m_cacheTimerId);
    (void)deleteTimer(m_finishTimerId);
}

kerr_t View_OpeningSplash::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (!m_contents.isEmpty()) {
        m_timeLine.start();
        if (m_cacheTimerId == 0) m_cacheTimerId = startTimer(kCacheTimerMs, Qt::CoarseTimer);
    } else {
        (void)deleteTimer(m_cacheTimerId);
        if (m_finishTimerId == 0) m_finishTimerId = startTimer(kFinishTimerMs, Qt::CoarseTimer);
    }
    return View::eventOpen(rect, options);
}

kerr_t View_OpeningSplash::eventClose() {
    m_timeLine.stop();
    (void)deleteTimer(m_cacheTimerId);
    (void)deleteTimer(m_finishTimerId);
    return View::eventClose();
}

kerr_t View_OpeningSplash::deleteTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
    return 0;
}

kerr_t View_OpeningSplash::cacheForward() {
    const int count = (int)m_pixmaps.size();
    if (m_cachedCount >= count || m_cachedCount >= m_contents.size()) return (kerr_t)0x80000000;
    // With slide 0 showing and 11 pictures counted, 11 - 0 > 10 holds the next load back. The 0
    // returned here means "not yet", unlike the error code above.
    if (m_cachedCount - slideIndex() > kCacheAhead) return 0;
    QPixmap& slot = m_pixmaps[(size_t)m_cachedCount];
    // A picture that does not load leaves its slot empty: black is drawn.
    if (!slot.load(m_contents[m_cachedCount]))
        K_LOG("[W] View_OpeningSplash - cannot load \"%s\"\n", m_contents[m_cachedCount].toUtf8().constData());
    // A failed load counts too, so the same picture is not tried again and the later ones still
    // get their turn.
    ++m_cachedCount;
    return 0;
}

kerr_t View_OpeningSplash::freeOldestCache() {
    // The slide before the current one must stay, as paintEvent draws it beneath the fade. On
    // slide 5 this is 4, so slots 0 to 3 are emptied; on slides 0 and 1 the loop does not run.
    const int oldest = slideIndex() - 1;
    for (int i = 0; i < oldest && i < (int)m_pixmaps.size(); ++i)
        if (!m_pixmaps[(size_t)i].isNull()) m_pixmaps[(size_t)i] = QPixmap();
    return 0;
}

bool View_OpeningSplash::isLoaded(int index) const {
    return index >= 0 && index < (int)m_pixmaps.size() && !m_pixmaps[(size_t)index].isNull();
}

const QPixmap* View_OpeningSplash::getPixmap(int index) const {
    if (index >= (int)m_pixmaps.size()) return nullptr;
    if (!isLoaded(index)) return &m_blankPixmap;
    return &m_pixmaps[(size_t)index];
}

bool View_OpeningSplash::isFading() const { return m_timeLine.currentTime() % kSlideMs < kFadeMs; }

void View_OpeningSplash::currentPosition(CurrentPositionInfo& info) const {
    const int t = m_timeLine.currentTime();
    info.elapsed = t;
    info.index = t / kSlideMs;
    info.timeInSlide = t % kSlideMs;
    info.fadeLength = kFadeMs;
}

void View_OpeningSplash::updateSlideShow() {
    // m_drawnIndex moves up only once a slide is painted whole, so each step during a fade asks
    // for a repaint. From 1500 ms the index 1 exceeds the drawn 0; after the first paint at 1800
    // ms or later the steps ask for none until 3000 ms.
    if (slideIndex() > m_drawnIndex) update();
}

void View_OpeningSplash::finishedSlideShow() {
    (void)deleteTimer(m_cacheTimerId);
    // A second startTimer would overwrite the id and leave the first timer running with nothing
    // left to kill it.
    if (m_finishTimerId == 0) m_finishTimerId = startTimer(kFinishTimerMs, Qt::CoarseTimer);
}

kerr_t View_OpeningSplash::notifyOpeningFinished() {
    // Before the thread system is up the repository answers its null thread.
    TMS::AbstractThread* bridge = TMS::getThreadByName("GUIBridge");
    const char* name = bridge != nullptr ? bridge->getName() : nullptr;
    if (name == nullptr || qstrcmp(name, "GUIBridge") != 0) return (kerr_t)0x80000000;
    // The flush is tried only when the value was accepted; a failure of either makes the finish
    // timer try both again.
    if (bridge->setSysParam("GUIState", 0, KVariant(1u)) < 0 || bridge->flushSysParam() < 0)
        return (kerr_t)0x80000000;
    return 0;
}

void View_OpeningSplash::timerEvent(QTimerEvent* event) {
    const int id = event->timerId();
    if (id != 0 && id == m_cacheTimerId) {
        if (!isFading()) {
            (void)cacheForward();
            (void)freeOldestCache();
        }
    } else if (id != 0 && id == m_finishTimerId) {
        if (notifyOpeningFinished() >= 0) (void)deleteTimer(m_finishTimerId);
    } else {
        View::timerEvent(event);
    }
}

void View_OpeningSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    if (m_contents.isEmpty()) {
        p.fillRect(rect(), Qt::black);
        if (!isEditor())
            (void)UIWidgets::DrawHelper::drawText(p, rect(), QStringLiteral("KR is Starting Up..."), 12,
                                                  QColor(QStringLiteral("#bebebe")), 0x84);
        return;
    }
    const int t = m_timeLine.currentTime();
    const int i = t / kSlideMs;
    // At the very end the time equals the duration: three pictures give 4500 / 1500 = 3, one past
    // the last slot.
    if (i >= (int)m_pixmaps.size()) return;
    const QPixmap& current = isLoaded(i) ? m_pixmaps[(size_t)i] : m_blankPixmap;
    const int into = t - kSlideMs * i;
    if (into >= kFadeMs) {
        p.drawPixmap(0, 0, current);
        m_drawnIndex = i;
        return;
    }
    // Slide 0 has no predecessor and fades in from black.
    const QPixmap& previous = (t >= kSlideMs && isLoaded(i - 1)) ? m_pixmaps[(size_t)(i - 1)] : m_blankPixmap;
    p.drawPixmap(0, 0, previous);
    // One row of each 3-row band every 100 ms: rows 3k from 100 ms, 3k + 1
    // from 200 ms, whole at 300 ms.
    const int rows = into * kBandRows / kFadeMs;
    if (rows <= 0) return;
    // The 480 rows make 160 bands. At 250 ms into a slide rows is 250 * 3 / 300 = 2, so the upper
    // two rows of each band show the new picture and the third still the previous one.
    for (int k = 0; k < kScreenHeight / kBandRows; ++k)
        p.drawPixmap(0, kBandRows * k, current, 0, kBandRows * k, kScreenWidth, rows);
}

}  // namespace ORVANE
