// The overview's behaviour: module and fader display, the HOME key, the
#include "OrvaneGUI/OrvaneGUIShared_p.h"
// common vertical scrolling of the bars, paging and focus, the meter tick,
// the fade-in and its reactions to the framework's hooks.
#include <QCoreApplication>
#include <QPainter>
#include <QTimerEvent>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/View_Overview.h"

namespace ORVANE {

namespace {

// A non-zero value here means the faders are driving sends; the mode changes and the HOME handlers
// write 0 to end that.
const char kOverviewSendsOnFader[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
// A model event carrying this factor names no strip, so modelValueChanged leaves the focus alone
// for it.
constexpr uint8_t kNoStripFactor = 38;
constexpr int kScrollDuration = 150;


}  // namespace

// ---- modes --------------------------------------------------------------------

int View_Overview::homeKeyMode() const {
    // Slot 2 holds the HOME key setting. Values past 6 fall back to 0, and in the editor 1, 2, 5
    // and 6 do so too, which leaves 0, 3 and 4 there. A stored 5 thus stays 5 outside the editor
    // and becomes 0 inside it, where refreshOverviewMode then holds the module mode instead of the
    // fader mode.
    const unsigned int m = modelValueUInt(2);
    if (m > 6) return 0;
    if (isEditor() && (m == 1 || m == 2 || m == 5 || m == 6)) return 0;
    return (int)m;
}

// Types run from 0 to 22. A larger number in the model comes back as the single marker 0x7FFFFFFF,
// so callers need not deal with stray values.
int View_Overview::currentModuleTypeModule() const {
    const unsigned int v = modelValueUInt(1);
    return v > 22 ? 0x7FFFFFFF : (int)v;
}

// The write carries the factor of the focused strip, because modelValueChanged reads a factor back
// for this slot and focuses the strip it names. With no focused bar, 'a' (97) is sent instead.
kerr_t View_Overview::setCurrentModuleTypeModule(unsigned int type) {
    if (type > 22 || modelData(1) == nullptr) return KERR_FAIL;
    Widget_ChBar* focused = barAt(m_focusedIndex);
    const uint8_t factor = focused != nullptr ? focused->stripFactor : (uint8_t)'a';
    return modelData(1)->setValue(KVariant(type), factor) < 0 ? KERR_FAIL : 0;
}

int View_Overview::currentModuleTypeFader() const {
    const unsigned int v = m_faderModuleAddress.getValue().toUInt32();
    return v > 22 ? 0x7FFFFFFF : (int)v;
}

// Checks the same upper bound as the getter before writing, so no type goes out from here that
// currentModuleTypeFader would report as 0x7FFFFFFF.
kerr_t View_Overview::setCurrentModuleTypeFader(unsigned int type) {
    if (type > 22) return KERR_FAIL;
    return m_faderModuleAddress.setValue(KVariant(type), 0, 1, 0, 0, 0) < 0 ? KERR_FAIL : 0;
}

unsigned int View_Overview::sendOnFader() const {
    return modelValue(QString::fromLatin1(kOverviewSendsOnFader)).toUInt32();
}

// Binds a temporary handle to the address and checks both the call's result and the handle itself
// before writing through it. Passing 0 ends sends on fader.
kerr_t View_Overview::setSendOnFader(unsigned int bus) {
    ModelFramework::TempModelData d;
    if (modelData(d, QString::fromLatin1(kOverviewSendsOnFader)) < 0 || !d.isValid()) return KERR_FAIL;
    return d.setValue(KVariant(bus), 0) < 0 ? KERR_FAIL : 0;
}

// The offset at which the bottom of the bar's content meets the bottom of the visible area. If the
// content were 900 high and kVisibleBarHeight 600, it would be 300. Without a bar the answer is 0.
int View_Overview::faderOffset(const Widget_ChBar* bar) const {
    return bar == nullptr ? 0 : bar->contentHeight() - kVisibleBarHeight;
}

// The lowest scroll position of the module mode, worked out like faderOffset but from the height
// of the module part. The bar must not be null; callers test m_visibleChBar first.
int View_Overview::moduleLimit(const Widget_ChBar* bar) const {
    return bar->getOverviewModuleHeight() - kVisibleBarHeight;
}

kerr_t View_Overview::openSelChView() {
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_SelChView"), UIWidgets::ViewOptions(), true);
}

// Completes a mode change that happens at once, without the sliding animation. Animations have to
// stop first, since setScrollVerticalValue ignores requests while a bar is moving. The caller must
// have set the new overview mode already, because the scroll bounds, the bar flags and the module
// sync read it.
kerr_t View_Overview::afterModeChange(int target) {
    (void)stopAnimationChBars();
    if (sendOnFader() != 0) (void)setSendOnFader(0);
    (void)setScrollVerticalValue(target, false, false, kScrollDuration);
    (void)setChBarsMode();
    (void)syncCurrentModule();
    (void)updateFocusedChBar(m_focusedIndex);
    return 0;
}

// Brings the overview mode in line with the HOME setting: 0 and 4 hold the module mode, 1 and 5
// the fader mode, and 3 opens View_SelChView. Under 2 and 6 the user switches by hand, so they act
// on the first refresh alone. When the mode already fits, the early return keeps the scroll
// position.
kerr_t View_Overview::refreshOverviewMode() {
    const bool fader = overviewMode() == OVERVIEW_MODE_FADER;
    switch (homeKeyMode()) {
    case 0:
    case 4:
        if (!fader) return 0;
        (void)setOverviewMode(OVERVIEW_MODE_MODULE);
        return afterModeChange(0);
    case 1:
    case 5:
        if (fader) return 0;
        if (m_visibleChBar == nullptr) return KERR_FAIL;
        (void)setOverviewMode(OVERVIEW_MODE_FADER);
        return afterModeChange(faderOffset(m_visibleChBar));
    case 2:
    case 6:
        if (!m_firstRefresh || !fader) return 0;
        if (m_visibleChBar == nullptr) return KERR_FAIL;
        (void)setOverviewMode(OVERVIEW_MODE_MODULE);
        // The target is the fader offset although the mode is now module, so outside a running
        // switch setScrollVerticalValue cuts it to moduleLimit if it lies beyond. With an offset
        // of 300 and a limit of 220 the bars stop at 220.
        return afterModeChange(faderOffset(m_visibleChBar));
    case 3: return openSelChView();
    default: return 0;
    }
}

// The two modes keep their module type at separate addresses, and this carries the name plate
// choice across. Going to module mode copies the name plate and leaves other types untouched;
// going to fader mode writes either the name plate or MODULE_FADER.
kerr_t View_Overview::syncCurrentModule() {
    if (overviewMode() == OVERVIEW_MODE_MODULE) {
        if (currentModuleTypeFader() == MODULE_NAME_PLATE) return setCurrentModuleTypeModule(MODULE_NAME_PLATE);
        return 0;
    }
    return setCurrentModuleTypeFader(currentModuleTypeModule() == MODULE_NAME_PLATE ? MODULE_NAME_PLATE : MODULE_FADER);
}

kerr_t View_Overview::setChBarsMode() {
    const int fader = overviewMode() != OVERVIEW_MODE_MODULE ? 1 : 0;
    for (Widget_ChBar* bar : m_chBars)
        if (bar != nullptr) bar->faderMode = fader;
    return 0;
}

kerr_t View_Overview::stopAnimationChBars() {
    for (Widget_ChBar* bar : m_chBars)
        if (bar != nullptr) bar->scrollArea().stopAnimation(false);
    return 0;
}

bool View_Overview::isAnimatingChBars() const {
    for (Widget_ChBar* bar : m_chBars)
        if (bar != nullptr && bar->scrollArea().isAnimating()) return true;
    return false;
}

// ---- scrolling ----------------------------------------------------------------

kerr_t View_Overview::setScrollVerticalValue(int value, bool visiblePageOnly, bool animated, int durationMs) {
    // A request made during an animation is dropped, yet reported as success. Code that must get
    // through calls stopAnimationChBars first.
    if (isAnimatingChBars()) return 0;
    // Outside a mode switch the value is bounded here: the fader mode pins the bars to the fader
    // offset whatever was asked, and the module mode stops at moduleLimit. During a switch the
    // bars travel between those two ranges, so the caller's target is used as it is.
    if (!m_switchingMode) {
        if (overviewMode() == OVERVIEW_MODE_FADER)
            value = faderOffset(m_visibleChBar);
        else if (m_visibleChBar != nullptr && value > moduleLimit(m_visibleChBar))
            value = moduleLimit(m_visibleChBar);
    }
    size_t first = 0, end = m_chBars.size();
    // Bars on other pages keep their old offset in this case, until a later call without the page
    // limit brings them in line.
    if (visiblePageOnly) {
        first = (size_t)(pageOfOffset() * kBarsPerPage);
        end = qMin(first + kBarsPerPage, m_chBars.size());
    }
    for (size_t i = first; i < end; ++i) {
        Widget_ChBar* bar = m_chBars[i];
        if (bar == nullptr) continue;
        if (animated) {
            (void)bar->scrollArea().setAdjustDuration((unsigned int)durationMs);
            // The finish handler hangs on the last bar of the range, so that one signal closes the
            // scroll instead of one per bar. The unique connection keeps a repeated scroll from
            // attaching it twice.
            if (i + 1 == end)
                connect(bar, &Widget_ChBar::animationFinished, this, &View_Overview::chBarAnimationFinished,
                        Qt::UniqueConnection);
        }
        bar->setOffsetValue(value, animated);
    }
    // The fader offset follows from the bar's height, so the module position is the one worth
    // remembering.
    if (overviewMode() == OVERVIEW_MODE_MODULE)
        viewInfo().setViewMemory(QStringLiteral("_ChBarScroll"), scrollVerticalValue());
    return 0;
}

kerr_t View_Overview::resumeVerticalOffset() {
    const int offset = overviewMode() == OVERVIEW_MODE_FADER ? faderOffset(m_visibleChBar) : m_moduleOffset;
    return setScrollVerticalValue(offset, false, false, kScrollDuration);
}

int View_Overview::scrollVerticalValue() const {
    return m_visibleChBar == nullptr ? 0 : m_visibleChBar->scrollArea().offsetValue();
}

// Accepts a scroll offset from the open options if the channel sent with it is the one on the
// first bar showing the current channel. m_moduleOffset is cleared up front, so a failed check
// leaves the position at the top rather than at a stale value.
kerr_t View_Overview::takeNotifiedVerticalOffset(const UIWidgets::ViewOptions& options) {
    m_moduleOffset = 0;
    if (m_table == nullptr || m_chBars.empty()) return KERR_FAIL;
    const int index = firstBarShowing(m_chInfo);
    Widget_ChBar* bar = barAt(index);
    if (bar == nullptr) return KERR_FAIL;
    const QVariant channel = options.value(QStringLiteral("_ChInfo"));
    if (!channel.isValid() || OrvaneChInfo(channel.toUInt()) != bar->channel()) return KERR_FAIL;
    const QVariant offset = options.value(QStringLiteral("_ScrollVertical"));
    if (!offset.isValid()) return KERR_FAIL;
    m_moduleOffset = offset.toInt();
    return 0;
}

// Second half of the switch begun in execPressedHome_WithFader; after an ordinary scroll it merely
// detaches itself. The flag must drop before the scroll call so that the bounds apply again. That
// call covers the bars of all pages, since the animation moved the visible page alone.
void View_Overview::chBarAnimationFinished(Widget_ChBar& chBar) {
    disconnect(&chBar, &Widget_ChBar::animationFinished, this, &View_Overview::chBarAnimationFinished);
    if (!m_switchingMode) return;
    m_switchingMode = false;
    const int offset = overviewMode() == OVERVIEW_MODE_FADER ? scrollVerticalValue() : m_moduleOffset;
    (void)setScrollVerticalValue(offset, false, false, kScrollDuration);
    (void)setChBarsMode();
    (void)syncCurrentModule();
    (void)updateFocusedChBar(m_focusedIndex);
}

// ---- paging and focus ---------------------------------------------------------

kerr_t View_Overview::changeSelCh(int index) {
    if (m_table == nullptr) return KERR_FAIL;
    // A negative index asks for a lookup by the current channel. If that finds nothing the page
    // stays put, and updateFocusedChBar makes its own, wider search.
    if (index < 0) index = firstBarShowing(m_chInfo);
    if (index >= 0) {
        // The integer division picks the page before the width is applied: index kBarsPerPage - 1
        // still gives 0, and index kBarsPerPage gives one kPageWidth.
        m_table->setOffsetValue(index / kBarsPerPage * kPageWidth);
        takeVisibleChBar();
    }
    return updateFocusedChBar(index);
}

kerr_t View_Overview::setPageByIndex(int index, bool animated) {
    if (m_table == nullptr) return KERR_FAIL;
    const int offset = index / kBarsPerPage * kPageWidth;
    if (animated) {
        m_table->setOffsetValueWithAnimated(offset, 300, true);
    } else {
        // After a direct jump the visible bar is taken again at once, because the scroll bounds
        // and the current offset are read from it.
        m_table->setOffsetValue(offset);
        takeVisibleChBar();
    }
    return 0;
}

kerr_t View_Overview::updateFocusedChBar(int index) {
    if (m_table == nullptr || !isCurrentFocusedView()) return KERR_FAIL;
    if (index < 0 || index >= (int)m_chBars.size()) index = -1;
    // Without a usable index the channel is searched with the L/R bundle comparison, so a bar
    // showing the partner of a linked pair can match as well.
    if (index == -1) {
        for (size_t i = 0; i < m_chBars.size(); ++i)
            if (m_chBars[i] != nullptr && compareChInfoWithLRBundle(m_chBars[i]->channel(), m_chInfo)) {
                index = (int)i;
                break;
            }
    }
    Widget_ChBar* focused = barAt(index);
    const OrvaneChInfo target = focused != nullptr ? focused->channel() : m_chInfo;
    // When the target is a monitor strip the bars keep their present selection marks, while the
    // focus below still moves.
    const bool marks = target.getCategory() != OrvaneChInfo::CH_CAT_MONITOR;
    for (size_t i = 0; i < m_chBars.size(); ++i) {
        Widget_ChBar* bar = m_chBars[i];
        if (bar == nullptr) continue;
        if (marks) (void)bar->setSelected(compareChInfoWithLRBundle(bar->channel(), target));
        // The remembered index changes only when a bar really exists at that place. If nothing
        // matched, index is -1: the bars are told so, and the old m_focusedIndex survives.
        if ((int)i == index) m_focusedIndex = index;
        (void)bar->updateFocus(index);
    }
    return 0;
}

// Prefers the bar with the current channel. Unless exactOnly is set, the first bar on a visible
// channel will do, and -1 means that there is none either.
int View_Overview::findSelChIndex(bool exactOnly) const {
    if (m_table == nullptr) return -1;
    const int exact = firstBarShowing(m_chInfo);
    if (exact >= 0 || exactOnly) return exact;
    for (size_t i = 0; i < m_chBars.size(); ++i)
        if (m_chBars[i] != nullptr && isVisibleCh(m_chBars[i]->channel())) return (int)i;
    return -1;
}

kerr_t View_Overview::setDefaultFocus() { return updateFocusedChBar(m_focusedIndex); }
kerr_t View_Overview::updateFocus(QWidget&) { return updateFocusedChBar(m_focusedIndex); }

// ---- HOME ---------------------------------------------------------------------

kerr_t View_Overview::execPressedHome_WithoutFader() {
    if (scrollVerticalValue() != 0) {
        m_moduleOffset = 0;
        (void)setScrollVerticalValue(0, true, true, kScrollDuration);
        return setSendOnFader(0);
    }
    if (sendOnFader() != 0) return setSendOnFader(0);
    if (m_visibleChBar == nullptr) return 0;
    m_moduleOffset = moduleLimit(m_visibleChBar);
    return setScrollVerticalValue(m_moduleOffset, true, true, kScrollDuration);
}

kerr_t View_Overview::execPressedHome_WithFader() {
    (void)stopAnimationChBars();
    if (sendOnFader() != 0) (void)setSendOnFader(0);
    int target = 0;
    if (overviewMode() == OVERVIEW_MODE_FADER) {
        (void)setOverviewMode(OVERVIEW_MODE_MODULE);
        target = m_moduleOffset;
        // Bounded by hand, because setScrollVerticalValue skips its own bounds while
        // m_switchingMode is set. The stored offset can exceed the limit of the bar now visible.
        if (m_visibleChBar != nullptr && target > moduleLimit(m_visibleChBar)) target = moduleLimit(m_visibleChBar);
    } else {
        (void)setOverviewMode(OVERVIEW_MODE_FADER);
        target = faderOffset(m_visibleChBar);
    }
    // Must be set before the scroll starts: it turns off the bounds, pauses the meters and tells
    // chBarAnimationFinished that a mode switch has to be completed.
    m_switchingMode = true;
    return setScrollVerticalValue(target, true, true, 300);
}

// Handles the HOME key according to the setting read by homeKeyMode. The result is false just for
// settings 4 and 5, which hand over to View_SelChView; events that are not for this key return
// true without effect.
bool View_Overview::panelButtonPress(UIWidgets::HUIButtonEvent* event) {
    if (event == nullptr || event->panelId().function() != 4 || m_visibleChBar == nullptr) return true;
    const bool fader = overviewMode() == OVERVIEW_MODE_FADER;
    switch (homeKeyMode()) {
    case 0:
        if (fader)
            (void)refreshOverviewMode();
        else
            (void)execPressedHome_WithoutFader();
        return true;
    case 1:
        if (!fader)
            (void)refreshOverviewMode();
        else if (sendOnFader() != 0)
            (void)setSendOnFader(0);
        return true;
    case 2: (void)execPressedHome_WithFader(); return true;
    case 4:
    case 5: (void)openSelChView(); return false;
    // Setting 6 goes round in a cycle: from modules to faders, then to View_SelChView, with the
    // overview put back to module mode for the next round.
    case 6:
        if (!fader) {
            (void)execPressedHome_WithFader();
        } else {
            if (sendOnFader() != 0) (void)setSendOnFader(0);
            (void)openSelChView();
            (void)setOverviewMode(OVERVIEW_MODE_MODULE);
        }
        return true;
    default: return true;
    }
}

bool View_Overview::panelEncoderTick(UIWidgets::HUIEncoderEvent* event) {
    if (event == nullptr || m_table == nullptr) return true;
    UIWidgets::PAWidget* focus = qobject_cast<UIWidgets::PAWidget*>(getApplicationFocusWidget());
    if (focus == nullptr) return true;
    // Before the turn takes effect, the focused bar's page and selected module are brought into
    // view. This is skipped while the page is still sliding, so quick ticks don't restart the
    // movement.
    if (overviewMode() == OVERVIEW_MODE_MODULE && !m_table->isAnimating()) {
        const int index = m_focusedIndex >= 0 ? m_focusedIndex : firstBarShowing(m_chInfo);
        if (Widget_ChBar* bar = barAt(index)) {
            (void)setPageByIndex(index, true);
            const int offset = bar->calcSelctedModuleOffsetValue();
            // 0x7FFFFFFF means that the bar has no offset to offer, and the scroll position then
            // stays as it is.
            if (offset != 0x7FFFFFFF) {
                m_moduleOffset = offset;
                (void)setScrollVerticalValue(offset, true, true, kScrollDuration);
            }
        }
    }
    // A copy on the stack is enough, since sendEvent delivers synchronously and does not take
    // ownership of the event.
    UIWidgets::HUIEncoderEvent copy(event->panelId(), event->ticks(), event->speed(), event->pressed());
    return QCoreApplication::sendEvent(focus, &copy);
}

// ---- mouse, timer, veil -------------------------------------------------------

void View_Overview::mousePressEvent(QMouseEvent* event) {
    m_pressPos = event->pos();
    m_dragging = false;
    m_firstMove = true;
}

void View_Overview::mouseMoveEvent(QMouseEvent* event) {
    const int dy = event->pos().y() - m_pressPos.y();
    if (!m_firstMove && qAbs(dy) <= 10) return;
    m_firstMove = false;
    (void)setScrollVerticalValue(scrollVerticalValue() - dy, true, false, kScrollDuration);
    // The reference point follows the pointer, so each delta counts from the last applied
    // position. In module mode a drag from y 100 to 130 turns offset 200 into 170, and going on to
    // 145 gives 155; with a fixed point the first 30 would be counted again.
    m_pressPos = event->pos();
    m_dragging = true;
}

void View_Overview::mouseReleaseEvent(QMouseEvent*) {
    m_dragging = false;
    m_firstMove = false;
    if (overviewMode() != OVERVIEW_MODE_MODULE) return;
    // The drag moved the visible page alone. Its final position is stored and given to the bars of
    // the other pages, so paging afterwards shows the same height.
    m_moduleOffset = scrollVerticalValue();
    (void)setScrollVerticalValue(m_moduleOffset, false, false, kScrollDuration);
}

kerr_t View_Overview::startTimer(int& id, int period) {
    // A timer that is still running is ended first; otherwise its id would be overwritten and it
    // could no longer be stopped.
    if (id != TimerIdDisable) killTimer(id);
    id = QObject::startTimer(period, Qt::CoarseTimer);
    return id == TimerIdDisable ? KERR_FAIL : 0;
}

kerr_t View_Overview::stopTimer(int& id) {
    if (id != TimerIdDisable) killTimer(id);
    id = TimerIdDisable;
    return 0;
}

kerr_t View_Overview::tickMeters() {
    // Meters rest while the bars slide between modes. Outside a switch, just the bars of the
    // visible page are refreshed.
    if (m_switchingMode) return 0;
    const size_t first = (size_t)(pageOfOffset() * kBarsPerPage);
    const size_t end = qMin(first + kBarsPerPage, m_chBars.size());
    for (size_t i = first; i < end; ++i)
        if (m_chBars[i] != nullptr) (void)m_chBars[i]->updateMeter();
    return 0;
}

void View_Overview::timerEvent(QTimerEvent* event) {
    if (event->timerId() != m_meterTimerId) return;
    (void)tickMeters();
}

void View_Overview::paintFloated(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    // The veil is the inverse of the time line: at 0 the widget is fully black, at 0.25 the black
    // has opacity 0.75, and at 1 the content is clear.
    painter.setOpacity(1.0 - m_fadeTimeLine.currentValue());
    painter.fillRect(widget->rect(), Qt::black);
    returnConsumed = true;
}

kerr_t View_Overview::clearChBarFrame() {
    if (m_table == nullptr || m_chStripCollection == nullptr) return 0;
    for (Widget_ChBar* bar : m_chBars)
        if (bar != nullptr) (void)bar->clearThumbnailFrame();
    return 0;
}

// ---- hooks --------------------------------------------------------------------

kerr_t View_Overview::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractMain::eventOpen(rect, options);
    m_openedByBookmark = options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark");
    // Kept so that eventRefresh can tell whether the HOME setting changed after the view was
    // opened.
    m_homeKeyMode = homeKeyMode();
    (void)takeNotifiedVerticalOffset(options);
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerNavigation"), QString(), true);
    (void)startTimer(m_meterTimerId, MeterTimerInterval);
    // An ordinary opening fades in and answers RES_PENDING; a bookmark shows the view at once. The
    // time line is stopped first so that reopening during a fade starts from a defined state.
    if (!m_openedByBookmark) {
        m_fadeTimeLine.stop();
        m_floatingWidget->raise();
        m_floatingWidget->show();
        m_fadeTimeLine.start();
        return UIWidgets::RES_PENDING;
    }
    const QVariant mode = options.value(QStringLiteral("_OverviewMode"));
    // The range check comes before the cast, so a bookmark with an unknown number leaves the mode
    // alone.
    if (mode.isValid() && mode.toUInt() < 2) (void)setOverviewMode((OverviewMode)mode.toUInt());
    m_floatingWidget->hide();
    return rc;
}

kerr_t View_Overview::eventOpened() {
    m_floatingWidget->hide();
    return View_AbstractMain::eventOpened();
}

kerr_t View_Overview::eventRefresh() {
    const kerr_t rc = View_AbstractMain::eventRefresh();
    (void)reconstructContent(true);
    // A bookmark's own mode outlives refreshes as long as the HOME setting stays the same. Once
    // that changes, the flag drops and the setting rules from then on.
    if (m_openedByBookmark) {
        if (homeKeyMode() != m_homeKeyMode) {
            m_openedByBookmark = false;
            (void)refreshOverviewMode();
        }
    } else {
        (void)refreshOverviewMode();
    }
    // Cleared after refreshOverviewMode, which reads the flag for settings 2 and 6.
    m_firstRefresh = false;
    (void)constructMenu();
    (void)updateMenu(false);
    return rc;
}

kerr_t View_Overview::eventClose() {
    (void)stopTimer(m_meterTimerId);
    (void)clearChBarFrame();
    return View_AbstractMain::eventClose();
}

kerr_t View_Overview::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractMain::eventNotification(options);
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    if (type == QLatin1String("_MenuCommand")) {
        const QString command = menuCommandOf(options);
        if (command == QLatin1String("_Copy"))
            (void)menuCopy();
        else if (command == QLatin1String("_Paste"))
            (void)menuPaste();
        return rc;
    }
    if (type == QLatin1String("_ChangedFocus")) {
        bool ok = false;
        unsigned int module = options.value(QStringLiteral("_ModuleType")).toUInt(&ok);
        if (!ok) module = 0;
        const QVariant ch = options.value(QStringLiteral("_ChInfo"));
        const OrvaneChInfo channel = ch.isValid() ? OrvaneChInfo(ch.toUInt()) : invalidChInfo();
        const unsigned char factor = (unsigned char)(options.value(QStringLiteral("_Factor")).toUInt() & 0xFF);
        // A missing or invalid channel ends the handling before the focus or a thumbnail is
        // touched.
        if (!channel.isValid()) return KERR_FAIL;
        (void)changeSelCh(OrvaneChStripCollection::getChStripNo(factor));
        for (Widget_ChBar* bar : m_chBars)
            if (bar != nullptr && isVisibleCh(bar->channel()))
                (void)bar->setSelectedThumb((ModuleType)module, factor, bar->channel() == channel);
        return rc;
    }
    if (type == QLatin1String("_ChangedSelectedStrip")) {
        const unsigned char factor = (unsigned char)(options.value(QStringLiteral("_Factor")).toUInt() & 0xFF);
        const int strip = OrvaneChStripCollection::getChStripNo(factor);
        // Records the strip for later focus updates without redrawing; monitor strips are left
        // out, so the last channel strip stays remembered.
        if (strip >= 0 && getChInfoFromChBarByIndex(strip).getCategory() != OrvaneChInfo::CH_CAT_MONITOR)
            m_focusedIndex = strip;
    }
    return rc;
}

kerr_t View_Overview::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = View_AbstractMain::modelValueChanged(slot, data);
    unsigned char factor = 0;
    (void)data.value(false, &factor);
    const bool noStrip = factor == kNoStripFactor;
    int strip = -1;
    if (!noStrip) {
        // Factors up to 144 and those above are turned into a strip index by different functions.
        // For 38 neither runs, and strip stays -1.
        if (factor <= 144)
            strip = OrvaneChStripCollection::getChStripNo(factor);
        else
            strip = translateFactor2StripIndex(factor);
    }
    switch (slot) {
    case 0:
        // Whether the menu offers sends depends on the channel. When that changes, an open context
        // menu is closed before its items are rebuilt; otherwise updating the existing items is
        // enough.
        if (hasSendFrom(m_chInfo) != m_menuWithSends) {
            (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerContextMenu"), QString(), true);
            (void)constructMenu();
            (void)updateMenu(true);
        } else {
            (void)updateMenu(false);
        }
        if (!noStrip) (void)changeSelCh(strip);
        break;
    case 1:
        if (!noStrip) {
            for (Widget_ChBar* bar : m_chBars)
                if (bar != nullptr && isVisibleCh(bar->channel()) && bar->channel() == m_chInfo)
                    (void)bar->updateThumbsStatusWithoutFader();
            (void)updateFocusedChBar(strip);
        }
        break;
    case 2: (void)refreshOverviewMode(); break;
    case 3: (void)updateMenu(false); break;
    default: break;
    }
    return rc;
}

kerr_t View_Overview::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("OVERVIEW");
    return 0;
}

// Writes the option that eventOpen reads back, as the same unsigned number, when the view is
// opened from a bookmark.
kerr_t View_Overview::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_OverviewMode"), QVariant::fromValue((unsigned int)overviewMode()));
    return 0;
}

}  // namespace ORVANE
