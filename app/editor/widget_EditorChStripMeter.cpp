/*
 * Turns a level byte from the meter pool into a bar of up to 49 lit segments, drawn into a painter
 * the caller supplies. resizeMeterCache renders the whole coloured bar into a pixmap, and
 * paintContents only clips that pixmap to the lit rows, so a new level needs no new rendering.
 * currentLevel supplies the byte, segmentsOf the lit count and zones the split into colours.
 * m_LastLevel ties painting to polling: paintContents stores it and isValueChanged compares
 * against it. While there is no pixmap, only the over lamp can light.
 */
#include "widget_EditorChStripMeter.h"

#include <QPainter>
#include <QPixmap>

#include <new>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {

// Levels 66 to 126; below them nothing is lit, and an over draws as 126.
const unsigned char kSegmentTable[] = {1,  2,  2,  2,  3,  3,  4,  4,  4,  4,  5,  6,  6,  7,  7,  8,
                                       8,  9,  9,  9,  10, 11, 11, 11, 12, 12, 13, 13, 13, 13, 14, 15,
                                       16, 17, 18, 19, 20, 21, 21, 22, 23, 24, 25, 26, 27, 28, 29, 31,
                                       32, 34, 35, 37, 38, 40, 41, 43, 44, 46, 47, 48, 49};
constexpr unsigned int kFirstLit = 66;
// Entries are single bytes, so sizeof counts them: 126 - 66 + 1 = 61.
static_assert(sizeof kSegmentTable == 126 - kFirstLit + 1, "one entry per level 66 to 126");

const char kStripMeterBg[] = ":/Editor/ChStrip/Meter/chstrip_meter_bg";
const char kStripMeterRed[] = ":/Editor/ChStrip/Meter/chstrip_meter_value_red";
const char kStripMeterYellow[] = ":/Editor/ChStrip/Meter/chstrip_meter_value_yellow";
const char kStripMeterGreen[] = ":/Editor/ChStrip/Meter/chstrip_meter_value_green";
const char kStripMeterOverLit[] = ":/Editor/ChStrip/Meter/chstrip_meter_over_fg";
const char kStripMeterOverUnlit[] = ":/Editor/ChStrip/Meter/chstrip_meter_over_bg";

void drawStripMeterImage(QPainter& p, const QPoint& at, const char* path) {
    UIWidgets::DrawHelper::drawImage(p, at, QString::fromLatin1(path));
}

}  // namespace

Widget_EditorChStripMeter::Widget_EditorChStripMeter(QWidget* parent, OrvaneMeterPool::METER_KIND kind,
                                                     OrvaneMeterPool::METERING_POINT point, unsigned int index)
    : Widget_Meter(parent, kind, point, index) {
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    for (const char* path : {kStripMeterBg, kStripMeterRed, kStripMeterYellow, kStripMeterGreen, kStripMeterOverLit,
                             kStripMeterOverUnlit})
        (void)styles.addImage(QString::fromLatin1(path), true);
}

// The header only forward declares QPixmap, so the delete has to stand here, where the type is
// complete.
Widget_EditorChStripMeter::~Widget_EditorChStripMeter() { delete m_ValueCache; }

unsigned int Widget_EditorChStripMeter::segmentsOf(unsigned int level) {
    if (level > kLevels - 1) level = kLevels - 1;
    // The table ends at 126, so 127 must be caught before the lookup. Level 66 reads entry 0 and
    // lights 1, 107 reads entry 41 and lights 24, 126 reads entry 60 and lights 49.
    if (level < kFirstLit || level == kLevels - 1) return 0;
    return kSegmentTable[level - kFirstLit];
}

int Widget_EditorChStripMeter::convertMeterToPos(int height, unsigned int decibels) {
    // With height 98 and 20 decibels the index is 107, which lights 24 segments: 98 - 98 * 24 / 49
    // = 50. Above 127 decibels the index is 0, nothing is lit and the result is the full height.
    const unsigned int index = decibels <= kLevels - 1 ? kLevels - 1 - decibels : 0;
    const unsigned int h = (unsigned int)height;
    return (int)(h - h * segmentsOf(index) / kSegments);
}

uint8_t Widget_EditorChStripMeter::currentLevel() const {
    if (!isRunning()) return reverse() ? (uint8_t)MeterMaxValue : 0;
    const uint8_t level = meterAccessor().level();
    return level > MeterOverFlow ? (uint8_t)MeterOverFlow : level;
}

Widget_EditorChStripMeter::Zones Widget_EditorChStripMeter::zones() const {
    const int h = height() - (showOverflow() ? kOverLampHeight : 0);
    if (h <= 0) return {0, 0, 0};
    // Both products are truncated and red takes what is left: at h = 55 green is 26, yellow 28 and
    // red 1. The limit on yellow keeps red from going negative.
    const int green = (int)((float)h * (24.0f / 49.0f));
    int yellow = (int)((float)h * (25.0f / 49.0f));
    if (h - green < yellow) yellow = h - green;
    return {h - green - yellow, yellow, green};
}

kerr_t Widget_EditorChStripMeter::resizeMeterCache(QSize size) {
    // zones() reads height(), so the new size must be set first. It also depends on
    // showOverflow(), so a change of that setting needs another call here.
    resize(size);
    const Zones z = zones();
    delete m_ValueCache;
    m_ValueCache = size.isEmpty() ? nullptr : new (std::nothrow) QPixmap(size);
    if (m_ValueCache == nullptr || m_ValueCache->isNull()) {
        delete m_ValueCache;
        m_ValueCache = nullptr;
        return 0;
    }
    m_ValueCache->fill(Qt::transparent);
    QPainter p(m_ValueCache);
    const int w = size.width();
    if (z.red > 0) (void)UIWidgets::DrawHelper::drawImageVertical3Parts(p, QRect(0, 0, w, z.red), kStripMeterRed, 1, 0);
    if (z.yellow > 0)
        (void)UIWidgets::DrawHelper::drawImageVertical3Parts(p, QRect(0, z.red, w, z.yellow), kStripMeterYellow, 0, 0);
    if (z.green > 0)
        (void)UIWidgets::DrawHelper::drawImageVertical3Parts(p, QRect(0, z.red + z.yellow, w, z.green),
                                                             kStripMeterGreen, 0, 1);
    return 0;
}

// Compares levels, not segments: 67 and 68 both light 2, yet a step between them counts as a
// change.
bool Widget_EditorChStripMeter::isValueChanged() const { return m_Shown && currentLevel() != m_LastLevel; }

kerr_t Widget_EditorChStripMeter::paintBackground(QPainter& p, const QRect& rect) {
    if (!m_Shown) return 0;
    QRect r = rect;
    if (showOverflow()) {
        drawStripMeterImage(p, r.topLeft(), kStripMeterOverUnlit);
        r.setTop(r.top() + kOverLampHeight);
    }
    (void)UIWidgets::DrawHelper::drawImageVertical3Parts(p, r, kStripMeterBg, 1, 1);
    return 0;
}

kerr_t Widget_EditorChStripMeter::paintContents(QPainter& p, const QRect& rect) {
    if (!m_Shown) return 0;
    uint8_t level = currentLevel();
    m_LastLevel = level;
    if (level == 0) return 0;
    bool lamp = false;
    // segmentsOf gives 0 for an over, so the level is swapped for MeterMaxValue to get a bar; the
    // lamp is drawn last, after the bar's clip is gone.
    if (level == MeterOverFlow) {
        lamp = showOverflow();
        level = MeterMaxValue;
    }
    const int top = rect.top() + (showOverflow() ? kOverLampHeight : 0);
    if (m_ValueCache != nullptr) {
        // A rect from row 16 to 70 with the lamp has its bar from row 22, 49 rows high. Level 107
        // lights 24 of them, so the clip spans rows 47 to 70.
        const int lit = (rect.bottom() + 1 - top) * (int)segmentsOf(level) / (int)kSegments;
        // This replaces the clip the caller had set, and clipping is off afterwards.
        p.setClipRect(QRect(QPoint(rect.left(), rect.bottom() + 1 - lit), QPoint(rect.right(), rect.bottom())),
                      Qt::ReplaceClip);
        UIWidgets::DrawHelper::drawPixmap(p, QPoint(rect.left(), top), *m_ValueCache);
        p.setClipping(false);
    }
    if (lamp) drawStripMeterImage(p, rect.topLeft(), kStripMeterOverLit);
    return 0;
}

}  // namespace ORVANE
