// The main window's geometry: zoom, the limits that follow the zoom and the
// screen, maximising, the surface's re-layout on resize and the size and
// position kept between runs. The screens come through IEditorScreens.
#include <QAction>
#include <QGraphicsScene>
#include <QMenu>
#include <QMoveEvent>
#include <QResizeEvent>
#include <QTimer>

#include <cmath>

#include "OrvaneClientWindow.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneEditorSetting.h"
#include "OrvaneEditorWindow.h"
#include "OrvaneGraphicsView.h"

namespace ORVANE {

namespace {
// Turns zoom choices, screen changes and stored settings into a view transform, window limits and
// a surface layout. A zoom first updates `m_ZoomFactor`, which the limit calculation reads; that
// calculation records the current sizes and screen, sets the limits and queues a resize. The timer
// step then sizes the window from the records, and may queue a second step that maximizes it.
// `resizeEvent` divides the resulting window size by the zoom to lay out the surface.
constexpr int kDelayMs = 10;
}

float OrvaneClientWindow::scaleFactor(unsigned int mode) {
    switch (mode) {
    case WINDOW_SCALE_150:
        return 1.5f;
    case WINDOW_SCALE_200:
        return 2.0f;
    default:
        return 1.0f;
    }
}

// The reset comes first because `scale` multiplies the existing transform: 150 % followed by 200 %
// would otherwise give 3.0. `m_LastZoomFactor` keeps its old value so that `resizeWindowDelay` can
// work out the ratio. Callers check `m_View`.
void OrvaneClientWindow::applyScale(float factor) {
    m_View->resetTransform();
    m_View->centerOn(0, 0);
    m_View->scale(factor, factor);
    m_ZoomFactor = factor;
}

void OrvaneClientWindow::onMenuWindowSize(QAction* action) {
    if (action == nullptr || m_View == nullptr) return;
    const unsigned int mode = action->data().toUInt();
    if (mode > WINDOW_SCALE_200) return;
    const float factor = scaleFactor(mode);
    // Exact comparison works here because 1.0, 1.5 and 2.0 are exact floats and the zoom takes no
    // other values.
    if (factor == m_ZoomFactor) return;
    applyScale(factor);
    (void)setClientWindowLimitSize(true);
    OrvaneEditorSetting::getInstance()->m_Scale = mode;
}

// Changes only the transform and the factor; limits, window size and the stored scale stay as they
// were. Choosing the zoom already in effect also returns `KERR_FAIL`.
kerr_t OrvaneClientWindow::changeWindowScale(WINDOW_SCALE_MODE mode) {
    if (m_View == nullptr || mode > WINDOW_SCALE_200) return KERR_FAIL;
    const float factor = scaleFactor(mode);
    if (factor == m_ZoomFactor) return KERR_FAIL;
    applyScale(factor);
    return 0;
}

// The menu bar is not zoomed, so its height is added after scaling: 150 % gives 1920 by the bar
// plus 1173.
QSize OrvaneClientWindow::minimumForZoom() const {
    return QSize(static_cast<int>(kDesignWidth * m_ZoomFactor),
                 menuBarHeight() + static_cast<int>(kDesignHeight * m_ZoomFactor));
}

kerr_t OrvaneClientWindow::setClientWindowLimitSize(bool fix) {
    if (m_EditorWindow == nullptr) return KERR_FAIL;
    // Recorded before the window leaves the maximized state or gets new limits, since either can
    // resize the surface through `resizeEvent`.
    m_RecordedSurfaceSize = m_EditorWindow->size();
    m_RecordedNormalGeometry = normalGeometry().isValid() ? normalGeometry() : geometry();
    if (isMaximized()) setWindowState(windowState() & ~Qt::WindowMaximized);
    IEditorScreens& screens = editorScreens();
    m_RecordedScreen = screens.screenNumber(this);
    m_RecordedAvailable = screens.availableGeometry(m_RecordedScreen);
    const QSize minimum = minimumForZoom();
    const int available = m_RecordedAvailable.width();
    // At 150 % a 2560-wide screen allows 2560 by the bar plus 1275. Below 1920 the maximum
    // collapses to the minimum.
    const QSize maximum = available >= minimum.width()
                              ? QSize(available, menuBarHeight() + static_cast<int>(kMaxSurfaceHeight * m_ZoomFactor))
                              : minimum;
    const bool fits =
        m_RecordedAvailable.width() >= minimum.width() && m_RecordedAvailable.height() >= minimum.height();
    if (fits) {
        setMinimumSize(minimum);
        setMaximumSize(maximum);
    } else {
        // A zoom larger than the screen keeps the window on it, as window
        // systems that hold windows to their screen do: the window, frame
        // included, takes at most the available area and shows part of the
        // zoomed surface.
        const QSize onScreen = (m_RecordedAvailable.size() - (frameGeometry().size() - geometry().size()))
                                   .expandedTo(QSize(1, 1));
        setMinimumSize(minimum.boundedTo(onScreen));
        setMaximumSize(minimumSize());
    }
    // These limits are in unzoomed pixels, hence the comparison with `kDesignWidth` rather than
    // the zoomed minimum.
    const QSize surfaceMax = available >= kDesignWidth ? QSize(available, kMaxSurfaceHeight)
                                                       : QSize(kDesignWidth, kDesignHeight);
    m_EditorWindow->setMaximumSize(surfaceMax);
    if (m_EditorHost != nullptr) m_EditorHost->setMaximumSize(surfaceMax);
    // A count rather than a flag, because several calls can queue steps before the first one runs.
    ++m_DelayedSteps;
    QTimer::singleShot(kDelayMs, this, &OrvaneClientWindow::resizeWindowDelay);
    if (fix && !fits) (void)setWindowMaximizeButton(false);
    return 0;
}

bool OrvaneClientWindow::isEnableShowMaximumSize() const {
    const IEditorScreens& screens = editorScreens();
    const QRect available = screens.availableGeometry(screens.screenNumber(this));
    // The zoom's own minimum: a window held to a smaller screen does not fit.
    const QSize minimum = minimumForZoom();
    return available.width() >= minimum.width() && available.height() >= minimum.height();
}

// Disabling pins both limits to the current size. Enabling does not undo that; the next
// `setClientWindowLimitSize` call replaces the limits.
kerr_t OrvaneClientWindow::setWindowMaximizeButton(bool enable) {
    if (!enable) setFixedSize(size());
    return 0;
}

void OrvaneClientWindow::resizeWindowDelay() {
    --m_DelayedSteps;
    const bool fits = isEnableShowMaximumSize();
    if (m_MaximizeAction != nullptr) m_MaximizeAction->setEnabled(fits);
    const int bar = menuBarHeight();
    if (OrvaneEditorSetting::getInstance()->m_Maximized) {
        // Scales the recorded normal geometry from the previous zoom to the new one: going from
        // 200 % to 150 % gives 0.75, so a width of 2560 becomes 1920. This is set before
        // maximizing so that the window has a matching size to return to.
        const float ratio = m_ZoomFactor / m_LastZoomFactor;
        setGeometry(QRect(m_RecordedNormalGeometry.topLeft(),
                          QSize(static_cast<int>(m_RecordedNormalGeometry.width() * ratio),
                                static_cast<int>(m_RecordedNormalGeometry.height() * ratio))));
        if (!fits) move(m_RecordedAvailable.topLeft());
        m_LastZoomFactor = m_ZoomFactor;
        if (fits) {
            ++m_DelayedSteps;
            QTimer::singleShot(kDelayMs, this, &OrvaneClientWindow::showWindowMaximizedDelay);
        }
        return;
    }
    // Rebuilds the window size from the unzoomed surface, so repeated zooms do not compound.
    // `setGeometry` still keeps the result within the limits set earlier.
    const QRect wanted(geometry().topLeft(),
                       QSize(static_cast<int>(m_RecordedSurfaceSize.width() * m_ZoomFactor),
                             bar + static_cast<int>(m_RecordedSurfaceSize.height() * m_ZoomFactor)));
    setGeometry(wanted);
    // One held to its screen is placed wholly on it.
    if (!wanted.intersects(m_RecordedAvailable) || !fits) move(m_RecordedAvailable.topLeft());
    m_LastZoomFactor = m_ZoomFactor;
}

void OrvaneClientWindow::showWindowMaximizedDelay() {
    --m_DelayedSteps;
    showMaximized();
}

void OrvaneClientWindow::resizeEvent(QResizeEvent* e) {
    const int bar = menuBarHeight();
    const QSize min = minimumForZoom();
    // Below the design size at this zoom the surface keeps its last layout, and neither the base
    // handler nor `resized` runs. This is how a window held to a small screen shows only part of
    // the surface.
    if (e->size().width() < min.width() || e->size().height() < min.height() - bar) return;
    QMainWindow::resizeEvent(e);
    // At 150 % with a 27-pixel bar, a 1920 x 1200 window gives a 1280 x 782 surface.
    const QSize surface(static_cast<int>(e->size().width() / m_ZoomFactor),
                        static_cast<int>((e->size().height() - bar) / m_ZoomFactor));
    if (m_Scene != nullptr) m_Scene->setSceneRect(0, 0, surface.width(), surface.height());
    if (m_EditorWindow != nullptr) m_EditorWindow->resize(surface);
    if (m_EditorHost != nullptr) m_EditorHost->resize(surface);
    if (m_ConsoleHost != nullptr) m_ConsoleHost->move(OrvaneEditorWindow::consoleX(surface.width()), 0);
    emit resized(QSize(e->oldSize().width(), e->oldSize().height() - bar), surface);
}

void OrvaneClientWindow::moveEvent(QMoveEvent* e) {
    QMainWindow::moveEvent(e);
    // Negative until the limits have been calculated once; moves before then have nothing to
    // compare with.
    if (m_RecordedScreen < 0) return;
    IEditorScreens& screens = editorScreens();
    const int screen = screens.screenNumber(this);
    if (screen != m_RecordedScreen || screens.availableGeometry(screen) != m_RecordedAvailable)
        (void)setClientWindowLimitSize(false);
}

void OrvaneClientWindow::onScreenChanged(int screen) {
    if (screen == editorScreens().screenNumber(this)) (void)setClientWindowLimitSize(true);
}

void OrvaneClientWindow::changeEvent(QEvent* e) {
    // Follows every window state change, including those made by code, and `resizeWindowDelay`
    // chooses its branch by it.
    if (e->type() == QEvent::WindowStateChange) OrvaneEditorSetting::getInstance()->m_Maximized = isMaximized();
    QMainWindow::changeEvent(e);
}

void OrvaneClientWindow::onMenuWindowShow() {
    if (m_MaximizeAction == nullptr) return;
    if (m_ZoomMenu != nullptr) m_ZoomMenu->setEnabled(!isFullScreen());
    // `setChecked` would emit `toggled`; blocking it keeps a refresh of the check mark from
    // passing for a user's choice.
    const QSignalBlocker quiet(m_MaximizeAction);
    m_MaximizeAction->setChecked(isMaximized());
    m_MaximizeAction->setEnabled(!isFullScreen() && isEnableShowMaximumSize());
}

void OrvaneClientWindow::onMenuWindowSizeMax(bool on) {
    if (on) {
        if (!isMaximized()) setWindowState(windowState() | Qt::WindowMaximized);
    } else if (isEnableShowMaximumSize()) {
        setWindowState(windowState() & ~Qt::WindowMaximized);
    }
    activateWindow();
}

kerr_t OrvaneClientWindow::restorePreGeometory() {
    OrvaneEditorSetting* setting = OrvaneEditorSetting::getInstance();
    const QSize stored = setting->m_Size;
    // The stored size is unzoomed and is applied before the stored scale. The window keeps its
    // current corner, and an empty size is skipped.
    if (stored.width() > 0 && stored.height() > 0) setGeometry(QRect(geometry().topLeft(), stored));
    if (m_View != nullptr && setting->m_Scale <= WINDOW_SCALE_200 && scaleFactor(setting->m_Scale) != m_ZoomFactor)
        applyScale(scaleFactor(setting->m_Scale));
    (void)setClientWindowLimitSize(true);
    return 0;
}

kerr_t OrvaneClientWindow::storeGeometory(OrvaneEditorSetting& setting) {
    // Unzoomed, halves away from zero.
    const auto unzoom = [this](int v) { return static_cast<int>(std::lround(v / m_ZoomFactor)); };
    if (isMaximized()) {
        const QRect normal = normalGeometry();
        const QRect frame = frameGeometry();
        // Takes the side borders as equal and the bottom one as the same width; the rest of the
        // frame height is the title bar. With a frame adding 16 x 39, a normal corner at (100,
        // 100) is stored as (92, 69), a frame corner like the one `pos()` gives below.
        const int border = (frame.width() - width()) / 2;
        setting.m_Size = QSize(unzoom(normal.width()), unzoom(normal.height()));
        setting.m_Pos = QPoint(normal.x() - border, normal.y() + border - (frame.height() - height()));
    } else {
        setting.m_Pos = pos();
        setting.m_Size = QSize(unzoom(width()), unzoom(height()));
    }
    return 0;
}

}  // namespace ORVANE
