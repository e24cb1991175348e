/*
 * Keeps one visible channel bar for the selected channel and decides, on each change of channel or
 * view type, how little of it has to be rebuilt. Opening, refreshing, a "ViewType" notification
 * and a new selected channel all end in reconstruct, which also spends the scroll offset left in
 * m_PendingOffset and saves the result for the overview. Bars taken out of view wait hidden in
 * m_KeptChBars. One animation serves both ways of the slide, so its direction, state and time tell
 * whether an open or close has to be awaited.
 */
#include "OrvaneGUI/Main/view_SelChNavigation.h"

#include <QEasingCurve>
#include <QPainter>
#include <QTimerEvent>

#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"

namespace ORVANE {

const char View_SelChNavigation::kViewTypeKey[] = "ViewType";

namespace {

const char kNavigationModuleAddress[] = "/ConsoleStatus/GUI:0/Module:0";
const char kNavigationBankAddress[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
// The remote fader bank: its channels do not move the strip.
constexpr unsigned int kRemoteFaderBank = 6;
const QPoint kNavigationBarPos(7, 0);

}  // namespace

View_SelChNavigation::View_SelChNavigation(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractNavigation(info, parent), m_Slide(this, "pos") {
    // The local static registers the type name once, however many strips are constructed.
    static const int registered = qRegisterMetaType<VIEWTYPE>("ORVANE::View_SelChNavigation::VIEWTYPE");
    (void)registered;
    setObjectName(QStringLiteral("View_SelChNavigation"));
    // Its paint fills its whole rectangle: the container's background under
    // it is left unpainted on every change of kind.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_Slide.setDuration(kSlideMs);
    // OutBack runs past the end point and settles back; 0.8 keeps that swing smaller than Qt's
    // default of about 1.7.
    QEasingCurve curve(QEasingCurve::OutBack);
    curve.setOvershoot(0.8);
    m_Slide.setEasingCurve(curve);
    // The slot numbers given here, 1 for the module and 2 for the fader bank, are the ones
    // modelValueChanged tests and reads.
    setParameterName(QString::fromLatin1(kNavigationModuleAddress), 1, true);
    setParameterName(QString::fromLatin1(kNavigationBankAddress), 2, true);
}

// A plain number other than 1 falls back to MODULE_PAGE, so an unexpected 7 gives the navigation
// form.
View_SelChNavigation::VIEWTYPE View_SelChNavigation::viewTypeOf(const QVariant& value) {
    if (!value.isValid()) return MODULE_PAGE;
    if (value.userType() == qMetaTypeId<VIEWTYPE>()) return value.value<VIEWTYPE>();
    return value.toInt() == SELCH_VIEW ? SELCH_VIEW : MODULE_PAGE;
}

kerr_t View_SelChNavigation::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractNavigation::eventOpen(rect, options);
    if (rc < 0) return rc;
    // Without the option the offset is 0, not kNoOffset, so a fresh open scrolls to the top unless
    // the current module asks for another place.
    const QVariant wanted = options.value(QStringLiteral("_ScrollVertical"));
    m_PendingOffset = wanted.isValid() ? wanted.toInt() : 0;

    // The slide starts one layer width to the left: a layer 120 wide gives a start x of -120.
    const QRect layer = getGUISystem().viewLayer(viewInfo().layerName()).rect();
    m_SlideStart = QPoint(-layer.width(), layer.top());
    m_Slide.setStartValue(m_SlideStart);
    m_Slide.setEndValue(QPoint(layer.left(), layer.top()));
    m_Slide.setDirection(QAbstractAnimation::Forward);
    // Drops the connection of an earlier open or close; otherwise the end of this slide could also
    // emit closed.
    disconnect(&m_Slide, nullptr, this, nullptr);
    kerr_t result = UIWidgets::RES_NONE;
    const QAbstractAnimation::State state = m_Slide.state();
    // Only a slide at rest short of 400 ms is set going and awaited. A strip that is already fully
    // in stands at 400, so opening it again returns RES_NONE. After a finished slide-out, turning
    // the stopped animation forward has put its time at 0.
    if ((state == QAbstractAnimation::Stopped || state == QAbstractAnimation::Paused) &&
        m_Slide.currentTime() != kSlideMs) {
        if (state == QAbstractAnimation::Stopped)
            m_Slide.start();
        else
            m_Slide.resume();
        connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::opened);
        result = UIWidgets::RES_PENDING;
    }
    (void)reconstruct(viewTypeOf(options.value(QLatin1String(kViewTypeKey))), options);
    return result;
}

Widget_ChBar* View_SelChNavigation::createChBar(const OrvaneChInfo& channel, Widget_ChBar::ChBarType type) {
    return new (std::nothrow) Widget_ChBar(this, channel, type);
}

// Tries the cheapest way first: refresh, re-point, swap in a kept bar, build. The first three need
// an existing bar and an unchanged type; a non-zero result of setChannel means the bar cannot take
// the channel and the next way is tried.
kerr_t View_SelChNavigation::reconstruct(VIEWTYPE type, const UIWidgets::ViewOptions&) {
    Widget_ChBar* kept = nullptr;
    if (m_ChBar != nullptr && m_ChBar->channel() == m_chInfo && type == m_ViewType) {
        (void)m_ChBar->refreshThumbnailCache();
    } else if (m_ChBar != nullptr && type == m_ViewType && m_ChBar->setChannel(m_chInfo) == 0) {
        // A channel with the same thumbnails: the bar is pointed at it, not rebuilt.
        if (type == SELCH_VIEW) m_PendingOffset = 0;
    } else if (m_ChBar != nullptr && type == m_ViewType && (kept = takeKeptChBar()) != nullptr) {
        // A bar of the other kind shown before: swapped in, not built again.
        keepChBar(m_ChBar);
        // The kept bar left the list before the current one was put in, so the two trade places
        // and the list does not grow.
        m_ChBar = kept;
        (void)m_ChBar->refreshChangedThumbnailsBeforeShow();
        if (type == SELCH_VIEW) m_PendingOffset = 0;
    } else {
        const Widget_ChBar::ChBarType barType =
            type == SELCH_VIEW ? Widget_ChBar::BAR_SELCH : Widget_ChBar::BAR_NAVIGATION;
        if (type == SELCH_VIEW) m_PendingOffset = 0;
        if (m_ChBar != nullptr && type == m_ViewType) {
            keepChBar(m_ChBar);
        } else {
            // Kept bars have the form of the old type, and takeKeptChBar does not check the form,
            // so a change of type has to drop them all.
            deleteKeptChBars();
            delete m_ChBar;
        }
        m_ViewType = type;
        m_ChBar = createChBar(m_chInfo, barType);
        // createChBar allocates with nothrow; after a failure m_ChBar stays null, which the other
        // methods test for.
        if (m_ChBar == nullptr) return kFail;
        if (m_ChBar->contentHeight() <= kLockedContentHeight) m_ChBar->scrollArea().offsetLocked = true;
        // Connected once, when the bar is built; a kept bar still has its connection when it comes
        // back.
        connect(m_ChBar, &Widget_ChBar::offsetChanged, this, &View_SelChNavigation::offsetChanged);
    }
    m_ChBar->move(kNavigationBarPos);
    (void)m_ChBar->setSelected(true);
    // An offset the current module needs wins over the pending one; kNoOffset from both leaves the
    // bar where it is.
    const int wanted = m_ChBar->calcSelctedModuleOffsetValue();
    if (wanted != kNoOffset)
        m_ChBar->setOffsetValue(wanted, false);
    else if (m_PendingOffset != kNoOffset)
        m_ChBar->setOffsetValue(m_PendingOffset, false);
    // The pending offset serves one pass only, so a later refresh does not scroll the bar back to
    // it.
    m_PendingOffset = kNoOffset;
    m_ChBar->show();
    writeScrollMemory();
    return orvaneGUISystem() != nullptr ? 0 : kFail;
}

// setChannel is test and action in one: the bar that accepts is already pointed at the channel
// when it is returned. The search starts with the bar kept last, since keepChBar prepends.
Widget_ChBar* View_SelChNavigation::takeKeptChBar() {
    for (int i = 0; i < m_KeptChBars.size(); ++i) {
        Widget_ChBar* bar = m_KeptChBars[i];
        if (bar->setChannel(m_chInfo) != 0) continue;
        m_KeptChBars.removeAt(i);
        return bar;
    }
    return nullptr;
}

// The newest bar goes in front and the oldest is deleted: keeping a fourth bar destroys the one at
// the end of the list.
void View_SelChNavigation::keepChBar(Widget_ChBar* bar) {
    // Input, AUX, and one more kind: enough for the usual back and forth.
    constexpr int kKeptBars = 3;
    bar->hide();
    m_KeptChBars.prepend(bar);
    while (m_KeptChBars.size() > kKeptBars) delete m_KeptChBars.takeLast();
}

void View_SelChNavigation::deleteKeptChBars() {
    qDeleteAll(m_KeptChBars);
    m_KeptChBars.clear();
}

void View_SelChNavigation::writeScrollMemory() {
    if (m_ChBar == nullptr) return;
    OrvaneGUISystem* root = orvaneGUISystem();
    UIWidgets::ViewHolder* overview = root != nullptr ? root->viewHolder(QStringLiteral("View_Overview")) : nullptr;
    if (overview == nullptr) return;
    // Beside the container the bar stands where its module needs it: no
    // offset for the overview to restore.
    if (m_ViewType != SELCH_VIEW)
        overview->viewInfo().setViewMemory(QStringLiteral("_ChBarScroll"), m_ChBar->offsetValue());
    // Packed, as the overview and the channel bars read it.
    overview->viewInfo().setViewMemory(QStringLiteral("_ChInfo"), m_chInfo.toData());
}

void View_SelChNavigation::offsetChanged() { writeScrollMemory(); }

kerr_t View_SelChNavigation::updateChBarFocus() {
    if (m_ViewType != SELCH_VIEW) return 0;
    if (m_ChBar == nullptr) return kFail;
    return m_ChBar->updateFocusForSelChView();
}

// The selected channel is followed before the early returns, so m_chInfo is up to date even when
// the bar is left alone. The bar itself still holds the former channel, which lets slot 0 compare
// the two categories.
kerr_t View_SelChNavigation::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    // The view draws only its black ground; the bar repaints what the new
    // channel or module changes. A repaint of the whole view would draw the
    // bar and every thumbnail again.
    if (slot == 0) followSelectedChannel();
    if (m_ChBar == nullptr) return 0;
    if (getGUISystem().viewLayer(QStringLiteral("LayerChView")).viewName() == QLatin1String("View_ChView")) return 0;
    if (slot == 1) {
        (void)m_ChBar->updateThumbsStatusWithoutFader();
        const int wanted = m_ChBar->calcSelctedModuleOffsetValue();
        if (wanted != kNoOffset) m_ChBar->setOffsetValue(wanted, false);
    } else if (slot == 0) {
        if (modelValueUInt(2) == kRemoteFaderBank) return 0;
        // Channels of one kind keep the scroll position.
        if (m_chInfo.getCategory() == m_ChBar->channel().getCategory()) m_PendingOffset = m_ChBar->offsetValue();
        (void)reconstruct(m_ViewType, UIWidgets::ViewOptions());
    }
    return 0;
}

// A view type in the options takes precedence; the focus request is looked at only when there is
// none.
kerr_t View_SelChNavigation::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractNavigation::eventNotification(options);
    const QVariant type = options.value(QLatin1String(kViewTypeKey));
    if (type.isValid()) {
        (void)reconstruct(viewTypeOf(type), options);
    } else if (options.value(QStringLiteral("_UpdateFocusFromSelChView")) == QVariant(QStringLiteral("_UpdateFocus")) &&
               m_ViewType == SELCH_VIEW && m_ChBar != nullptr) {
        (void)m_ChBar->updateFocusForSelChView();
    }
    return rc;
}

void View_SelChNavigation::stopMeterTimer() {
    if (m_MeterTimerId != 0) killTimer(m_MeterTimerId);
    m_MeterTimerId = 0;
}

kerr_t View_SelChNavigation::eventRefresh() {
    // Stopping first keeps a repeated refresh from leaving two timers running.
    stopMeterTimer();
    const kerr_t rc = View_AbstractNavigation::eventRefresh();
    (void)reconstruct(m_ViewType, UIWidgets::ViewOptions());
    m_MeterTimerId = QObject::startTimer(kMeterMs, Qt::CoarseTimer);
    return rc;
}

void View_SelChNavigation::timerEvent(QTimerEvent* e) {
    if (e == nullptr || e->timerId() != m_MeterTimerId || m_MeterTimerId == 0 || m_ChBar == nullptr) return;
    (void)m_ChBar->updateMeter();
}

kerr_t View_SelChNavigation::eventClose() {
    disconnect(&m_Slide, nullptr, this, nullptr);
    bool moving = false;
    const QAbstractAnimation::State state = m_Slide.state();
    if (m_Slide.direction() == QAbstractAnimation::Backward) {
        if (state == QAbstractAnimation::Stopped && m_Slide.currentTime() != 0) {
            m_Slide.start();
            moving = true;
        } else if (state == QAbstractAnimation::Paused && m_Slide.currentTime() != 0) {
            m_Slide.resume();
            moving = true;
        }
    } else {
        // Reverses from where it stands.
        m_Slide.setDirection(QAbstractAnimation::Backward);
        // Qt moves a stopped animation to its end when it is turned backward, so start plays the
        // full 400 ms. A paused or running one keeps its time: a strip caught 150 ms into its
        // slide-in needs 150 ms to leave.
        if (state == QAbstractAnimation::Stopped) {
            m_Slide.start();
        } else if (state == QAbstractAnimation::Paused) {
            m_Slide.resume();
        } else {
            m_Slide.pause();
            m_Slide.resume();
        }
        moving = true;
    }
    if (!moving) return UIWidgets::RES_NONE;
    connect(&m_Slide, &QAbstractAnimation::finished, this, &UIWidgets::View::closed);
    return UIWidgets::RES_PENDING;
}

kerr_t View_SelChNavigation::eventClosed() {
    if (m_ChBar != nullptr) (void)m_ChBar->clearThumbnailFrame();
    return View_AbstractNavigation::eventClosed();
}

void View_SelChNavigation::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

}  // namespace ORVANE
