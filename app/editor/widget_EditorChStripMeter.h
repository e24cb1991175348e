// The thin meter inside an editor strip's fader: one pool slot drawn as a
// pre-rendered colour bar (green, yellow, red from the bottom) clipped to the
// level's 49 segments, with an over lamp above it. It never paints itself:
// the fader keeps it hidden, paints its background and level into its own
// painter and repaints only the meters whose level changed. Levels are the
// pool's bytes: 126 full scale, 127 (or more) an over.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORCHSTRIPMETER_H
#define APP_EDITOR_WIDGET_EDITORCHSTRIPMETER_H

#include <stdint.h>

#include <QSize>

#include "OrvaneGUI/Common/Widget_Meter.h"

class QPixmap;

namespace ORVANE {

class Widget_EditorChStripMeter : public Widget_Meter {
    Q_OBJECT
public:
    static constexpr unsigned int kSegments = 49;
    static constexpr unsigned int kLevels = 128;
    static constexpr int kOverLampHeight = 6;

    Widget_EditorChStripMeter(QWidget* parent, OrvaneMeterPool::METER_KIND kind,
                              OrvaneMeterPool::METERING_POINT point, unsigned int index);
    ~Widget_EditorChStripMeter() override;

    // Lit segments of a level byte (above 127 counts as 127, which lights none).
    static unsigned int segmentsOf(unsigned int level);
    // The offset from the top of a bar of the height for the mark of a level
    // the given number of decibels below full scale.
    static int convertMeterToPos(int height, unsigned int decibels);

    // Resizes the meter and renders its colour bar for that size. 0.
    kerr_t resizeMeterCache(QSize size);
    bool isValueChanged() const;
    // The lamp's place and the bar background into rect. 0.
    kerr_t paintBackground(QPainter& painter, const QRect& rect);
    // The level into rect, remembered as the last one drawn. 0.
    kerr_t paintContents(QPainter& painter, const QRect& rect) override;

    void setShown(bool shown) { m_Shown = shown; }
    bool shown() const { return m_Shown; }
    uint8_t lastLevel() const { return m_LastLevel; }
    const QPixmap* valueCache() const { return m_ValueCache; }
    // The rows of each zone of the colour bar for the current size.
    struct Zones {
        int red, yellow, green;
    };
    Zones zones() const;
    // The level now: the pool's byte, 127 at most.
    uint8_t currentLevel() const;

private:
    bool m_Shown = false;
    uint8_t m_LastLevel = 0;
    QPixmap* m_ValueCache = nullptr;
};

}  // namespace ORVANE

#endif
