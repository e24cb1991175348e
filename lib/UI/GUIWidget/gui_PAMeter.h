// The level meter of the console screens. Its ticks (30 ms by default, one
// timer shared by all the meters of an interval) repaint it when its reading
// changed; each repaint reads the current and peak-hold levels from a level
// source and draws a background picture, the part of a bar picture that
// matches the level, a peak-hold mark and an overflow frame. Levels run 0 to
// 127: 126 is full scale, 127 overflow.
#ifndef UI_GUIWIDGET_GUI_PAMETER_H
#define UI_GUIWIDGET_GUI_PAMETER_H

#include <stdint.h>

#include <QPixmap>

#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUISystem/gui_PaintStateCopy.h"

namespace UIWidgets {

class PAMeter : public PAWidget {
    Q_OBJECT
public:
    static constexpr int MeterMaxValue = 126;
    static constexpr int MeterOverFlow = 127;
    static const char DefaultBarColor[];

    // The level source; not owned by the meter.
    class IPAMeterAccessor {
    public:
        // The level in decibels (not drawn by the base meter).
        virtual float levelDb() const = 0;
        virtual uint8_t level() const = 0;
        virtual uint8_t peakLevel() const = 0;
        virtual ~IPAMeterAccessor() {}
    };

    explicit PAMeter(QWidget* parent = nullptr);
    ~PAMeter() override;

    kerr_t setMeterAccessor(IPAMeterAccessor* source);
    // The paths are copied.
    kerr_t setStateBar(PaintStateInfo::ImageType imageType, const char* path);
    kerr_t setBackground(PaintStateInfo::ImageType imageType, const char* path);
    // Bar lengths in pixels by level; not owned, count entries.
    kerr_t setLevelTable(const uint16_t* table, unsigned count);
    void setOrientation(Qt::Orientation orientation);
    Qt::Orientation orientation() const { return m_Orientation; }
    kerr_t setReverse(bool reverse);
    bool reverse() const { return m_Reverse; }
    // 0, or 0x80000000 when the meter is stopped, the interval is 0 or the
    // timer cannot start (the timer stays stopped).
    // An interval that keeps the meter's own timer off.
    static constexpr unsigned IntervalDisable = 0;
    kerr_t setInterval(unsigned ms);
    unsigned interval() const { return m_Interval; }
    // 1 to 126 quantises the level; 0 or above 126 does not.
    kerr_t setResolution(unsigned resolution);
    unsigned resolution() const { return m_Resolution; }
    const PaintStateInfo& stateBar() const { return m_Bar.info(); }
    const uint16_t* levelTable() const { return m_LevelTable; }
    unsigned levelTableCount() const { return m_LevelTableCount; }
    void setShowPeak(bool on) {
        m_ShowPeak = on;
        lookChanged();
    }
    bool showPeak() const { return m_ShowPeak; }
    void setShowOverflow(bool on) {
        m_ShowOverflow = on;
        lookChanged();
    }
    bool showOverflow() const { return m_ShowOverflow; }
    kerr_t startMeter();
    kerr_t stopMeter();
    bool isRunning() const { return m_Running; }
    bool isTimerActive() const { return m_Ticking; }
    // The ticks the meters' shared timers have given so far (each tick of an
    // interval counts once, whatever the number of meters on it).
    static unsigned clockTicks() { return s_ClockTicks; }

    // The bar length in pixels of a level on a bar of length pixels, before
    // any reversal: from the table when given (an entry longer than the bar
    // logs and is cut), else in proportion, quantised by a resolution of 1
    // to 126.
    static int levelLength(int length, int level, unsigned resolution, const uint16_t* table, unsigned count);
    // The bar's rectangle for a level inside area, along the orientation.
    QRect levelRect(const QRect& area, int level) const;

    using QWidget::contentsRect;
    // Draws the meter into rect of any painter; 0, or an error of a subclass
    // that draws in a look of its own.
    virtual kerr_t paintContents(QPainter& p, const QRect& rect);
    // The meter's part of rect; the base meter takes all of it.
    virtual QRect contentsRect(const QRect& rect) const { return rect; }
    // Whether the reading changed since the last call (the first call
    // answers true): a meter tick repaints only then. Tracked per tick, not
    // per paint, so a paint clipped to part of the meter cannot hide a change.
    // Whoever drives the meter's ticks (its own timer while it is shown, or
    // the widget that paints it while it is hidden) is its only caller. A change of
    // look (pictures, table, orientation) counts as a change too; a new source
    // only when it reads otherwise.
    bool takeReadingChange();
    // Raised with every change of look of any meter, and by noteLookChange
    // for a source that reads elsewhere now: a walk over meters that skips
    // while their levels stand still walks again after it. GUI thread only.
    static uint32_t lookChanges() { return s_LookChanges; }
    static void noteLookChange() { ++s_LookChanges; }

protected:
    // What a drawing depends on beyond the look, packed: the base meter's
    // level, peak, whether it runs and is enabled. A subclass that draws
    // from other readings gives its own.
    virtual uint32_t readingKey() const;
    virtual void drawPeak(QPainter& p, const PaintStateInfo& bar, int peak);
    virtual void drawOverflow(QPainter& p, const QRect& rect, bool overflow);
    // Whether the meter is painting itself opaquely (its own paint event),
    // so that it must paint every pixel of its rectangle.
    bool paintsOwnPixels() const { return m_OwnOpaquePaint; }
    // A picture laid on the meters' ground over a size, kept until the
    // picture or the size changes: where a meter paints opaquely, one opaque
    // copy per paint in place of a blend that would leave the picture's
    // see-through pixels unpainted.
    class GroundedPicture {
    public:
        const QPixmap& of(const QPixmap& picture, const QSize& size);

    private:
        QPixmap m_Copy;
        qint64 m_From = 0;  // the picture's cache key
    };

    void paintEvent(QPaintEvent* e) override;
    void timerEvent(QTimerEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    class Clock;
    // A tick of the shared clock: a repaint when the reading changed.
    void tick();
    void lookChanged() {
        ++m_LookSerial;
        ++s_LookChanges;
    }
    kerr_t restartTimer();
    void stopTimer();
    // level -1 draws the whole picture.
    void drawState(QPainter& p, const PaintStateInfo& state, const QRect& rect, int level);
    // The background picture over area; laid on the meters' ground when the
    // meter paints itself opaquely and the picture does not cover area.
    void drawBackground(QPainter& p, const QRect& area);

    ParameterAccessor m_Accessor;
    PaintStateCopy m_Bar;
    PaintStateCopy m_BackgroundState;
    IPAMeterAccessor* m_Source = nullptr;
    const uint16_t* m_LevelTable = nullptr;
    unsigned m_LevelTableCount = 0;
    bool m_Running = true;
    Qt::Orientation m_Orientation = Qt::Vertical;
    bool m_Reverse = false;
    unsigned m_Interval = 30;
    unsigned m_Resolution = 0;
    bool m_Ticking = false;  // on the shared clock
    bool m_ShowPeak = true;
    bool m_ShowOverflow = false;
    bool m_Ticked = false;
    uint32_t m_TickedKey = 0;
    uint32_t m_LookSerial = 0;  // raised by every setter of the look
    uint32_t m_TickedLook = 0;
    bool m_OwnOpaquePaint = false;  // inside its own paint event, opaque
    GroundedPicture m_GroundedBackground;
    static uint32_t s_LookChanges;
    static unsigned s_ClockTicks;
};

}  // namespace UIWidgets

#endif
