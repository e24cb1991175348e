/*
 * Draws one channel's level, held peak, clip lamp and fader mark with a painter supplied by the
 * caller. The setters store settings, and each draw call reads the meter pool or the fader model
 * afresh, so no level is cached here. Levels become lengths in barLength and rectangles in
 * calcBarRect, which the bar, its image cut-out and the hold line share. Set the meter rectangle
 * before drawing, as it starts out empty.
 */
#include "OrvaneGUI/Service/MeterElement.h"

#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAMeter.h"

namespace ORVANE {

using UIWidgets::DrawHelper;
using UIWidgets::PaintStateInfo;

const char MeterElement::DefaultColor[] = "#B5E61D";

namespace {

// A pixmap type with a null image is the unset state: drawImageRect then fills with DefaultColor,
// and drawSigmaMeter skips its image.
void initMeterElementState(PaintStateInfo& s) {
    s.fontId = 0;
    s.textColor = QColor();
    s.imageType = PaintStateInfo::IMAGE_TYPE_PIXMAP;
    s.background = nullptr;
}

}  // namespace

MeterElement::MeterElement(IFaderAccessor* accessor, OrvaneMeterPool::METER_KIND kind,
                           OrvaneMeterPool::METERING_POINT point, unsigned int channel, int faderIndex)
    : m_faderAccessor(accessor),
      m_faderIndex(faderIndex),
      m_kind(kind),
      m_point(point),
      m_category(OrvaneMeterPool::getCategory(kind, point)),
      m_channel(channel) {
    initMeterElementState(m_barState);
    initMeterElementState(m_backgroundState);
    initMeterElementState(m_sigmaState);
}

MeterElement::~MeterElement() {}

kerr_t MeterElement::setStateBar(PaintStateInfo::ImageType type, const char* image) {
    m_barState.imageType = type;
    m_barState.background = image;
    return 0;
}

kerr_t MeterElement::setBackground(PaintStateInfo::ImageType type, const char* image) {
    m_backgroundState.imageType = type;
    m_backgroundState.background = image;
    return 0;
}

// The rectangle also places the lamp's ellipse, so it is needed even without an image.
kerr_t MeterElement::setSigmaMeterImage(const QRect& rect, PaintStateInfo::ImageType type, const char* image) {
    m_sigmaRect = rect;
    m_sigmaState.imageType = type;
    m_sigmaState.background = image;
    return 0;
}

kerr_t MeterElement::setReverse(bool reverse) {
    m_reverse = reverse;
    return 0;
}

kerr_t MeterElement::setResolution(unsigned int resolution) {
    m_resolution = resolution;
    return 0;
}

kerr_t MeterElement::setMeterRect(const QRect& rect) {
    m_meterRect = rect;
    return 0;
}

// A null table forces size 0 and size 0 forces a null table, so barLength never passes on half a
// pair.
kerr_t MeterElement::setPixelTable(const uint16_t* table, unsigned int size) {
    m_pixelTable = size != 0 ? table : nullptr;
    m_pixelTableSize = table != nullptr ? size : 0;
    return 0;
}

kerr_t MeterElement::setShowHold(bool show) {
    m_showHold = show;
    return 0;
}

unsigned int MeterElement::getMeterValue() const {
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    // The category is checked before the lookup and the channel before the read; a failed check
    // gives 0, the same as a level of 0.
    if (m_category >= pool.slotCount()) return 0;
    const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(m_category);
    if (info == nullptr || m_channel >= info->count()) return 0;
    const unsigned int v = info->getData(m_channel);
    return v >= 128 ? MeterOverFlow : v;
}

// Unlike the live level, a hold stops at 126, so the overflow value 127 never reaches the hold
// line. An entry that keeps no holds gives 0.
unsigned int MeterElement::getHoldMeterValue() const {
    const OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    if (m_category >= pool.slotCount()) return 0;
    const METERPOOL::MeterPool::MeterInfo* info = pool.getMeterInfo(m_category);
    if (info == nullptr || !info->keepsHolds() || m_channel >= info->count()) return 0;
    const unsigned int v = info->getHoldData(m_channel);
    return v > MeterMaxValue ? MeterMaxValue : v;
}

int MeterElement::barLength(int length, unsigned int value) const {
    // Clamping while the value is still unsigned keeps a huge one from turning negative in the
    // cast.
    return UIWidgets::PAMeter::levelLength(length, value > MeterOverFlow ? (int)MeterOverFlow : (int)value,
                                           m_resolution, m_pixelTable, m_pixelTableSize);
}

int MeterElement::convertMeterToPixel(int length, unsigned int value) const {
    const int p = barLength(length, value);
    if (!m_reverse) return p;
    // With a length of 100, a bar of 30 gives 70 when reversed; a bar longer than the length gives
    // 0, not a negative number.
    return p >= length ? 0 : length - p;
}

// The normal bar starts at the bottom or the left. The reversed one is the rest of the rectangle,
// anchored at the opposite end, so it shrinks as barLength rises. For rows 10 to 109 and a
// barLength of 30, the normal bar is rows 80 to 109 and the reversed one rows 10 to 79.
QRect MeterElement::calcBarRect(const QRect& rect, unsigned int value) const {
    if (m_orientation == Qt::Vertical) {
        // QRect's bottom and right are inclusive, hence the +1 here and the -1 below. A d of 0
        // puts the end before the start, which callers detect with isEmpty.
        const int L = rect.bottom() - rect.top() + 1;
        int d = barLength(L, value);
        if (m_reverse) {
            d = d >= L ? 0 : L - d;
            return QRect(QPoint(rect.left(), rect.top()), QPoint(rect.right(), rect.top() + d - 1));
        }
        return QRect(QPoint(rect.left(), rect.bottom() - d + 1), QPoint(rect.right(), rect.bottom()));
    }
    const int L = rect.right() - rect.left() + 1;
    int d = barLength(L, value);
    if (m_reverse) {
        d = d >= L ? 0 : L - d;
        return QRect(QPoint(rect.right() - d + 1, rect.top()), QPoint(rect.right(), rect.bottom()));
    }
    return QRect(QPoint(rect.left(), rect.top()), QPoint(rect.left() + d - 1, rect.bottom()));
}

kerr_t MeterElement::holdIndicate(QPainter& p, unsigned int value) const {
    QRect h = calcBarRect(m_meterRect, value);
    // An empty bar has no moving end to mark: the two pixels would lie
    // outside the meter.
    if (h.isEmpty()) return 0;
    // Just the moving end is kept: bar rows 80 to 109 leave rows 80 and 81, and reversed rows 10
    // to 79 leave 78 and 79.
    if (m_orientation == Qt::Vertical) {
        if (m_reverse)
            h.setTop(h.bottom() - 1);
        else
            h.setBottom(h.top() + 1);
    } else {
        if (m_reverse)
            h.setRight(h.left() + 1);
        else
            h.setLeft(h.right() - 1);
    }
    DrawHelper::fillRect(p, h, QColor(0, 255, 255, 255));
    return 0;
}

kerr_t MeterElement::drawImageRect(QPainter& p, const QRectF& target, const PaintStateInfo& state, float value) const {
    if (state.imageType != PaintStateInfo::IMAGE_TYPE_PIXMAP) {
        DrawHelper::fillRect(p, target, QColor(QString::fromUtf8(state.background != nullptr ? state.background : "")));
        return 0;
    }
    QPixmap scratch;
    const QPixmap* pm = state.background != nullptr ? UIWidgets::StyleCollection::getInstance().getImage(
                                                          scratch, QString::fromUtf8(state.background))
                                                    : nullptr;
    if (pm == nullptr || pm->isNull()) {
        DrawHelper::fillRect(p, target, QColor(QString::fromLatin1(DefaultColor)));
        return 0;
    }
    // A negative value asks for the whole image. Otherwise the source is cut by the same rule as
    // the bar, so the bar shows part of the picture instead of all of it squeezed in.
    const QRect source = value < 0 ? pm->rect() : calcBarRect(pm->rect(), (unsigned int)value);
    if (!source.isEmpty()) DrawHelper::drawPixmap(p, target, *pm, QRectF(source));
    return 0;
}

kerr_t MeterElement::drawMeter(QPainter& p) {
    // The background goes down first and the hold line last, since each paints over what is there.
    const unsigned int v = getMeterValue();
    const unsigned int h = getHoldMeterValue();
    (void)drawImageRect(p, QRectF(m_meterRect), m_backgroundState, -1.0f);
    const QRect bar = calcBarRect(m_meterRect, v);
    if (!bar.isEmpty()) (void)drawImageRect(p, QRectF(bar), m_barState, (float)v);
    if (m_showHold) (void)holdIndicate(p, h);
    return 0;
}

kerr_t MeterElement::drawSigmaMeter(QPainter& p) {
    const bool clipped = OrvaneMeterPool::getInstance().isSigmaClipped(m_kind, m_channel);
    if (m_sigmaState.imageType == PaintStateInfo::IMAGE_TYPE_PIXMAP && m_sigmaState.background != nullptr) {
        QPixmap scratch;
        const QPixmap* pm =
            UIWidgets::StyleCollection::getInstance().getImage(scratch, QString::fromUtf8(m_sigmaState.background));
        if (pm != nullptr && !pm->isNull()) DrawHelper::drawPixmap(p, m_sigmaRect, *pm);
    }
    const QColor colour =
        clipped
            ? QColor(Qt::red)
            : QColor(QString::fromUtf8(m_backgroundState.background != nullptr ? m_backgroundState.background : ""));
    // The pen, brush and antialiasing would otherwise carry over to the caller's next drawing.
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setBrush(QBrush(colour, Qt::SolidPattern));
    p.setPen(QPen(colour, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    DrawHelper::drawEllipse(p, m_sigmaRect);
    p.restore();
    return 0;
}

kerr_t MeterElement::drawFader(QPainter& p) {
    ModelFramework::IModelData* data = m_faderAccessor != nullptr ? m_faderAccessor->faderModel(m_faderIndex) : nullptr;
    if (data == nullptr) return kFail;
    const float nominal = data->nominalValue().toFloat();
    const float minimum = data->minimumValue().toFloat();
    const float maximum = data->maximumValue().toFloat();
    const float value = data->value().toFloat();
    // No travel to scale over: no mark (and no division by zero).
    if (maximum == minimum) return 0;
    // The mark moves along the height whatever the orientation, and reverse has no effect on it.
    const int y1 = m_meterRect.top(), y2 = m_meterRect.bottom();
    const int hm = y2 - y1 + 1;
    const float travel = (value - minimum) * (float)hm / (maximum - minimum);
    // Travel counts up from just below the rectangle, and the 0.5 rounds it to the nearest pixel.
    // For rows 10 to 109 and a range of 0 to 10, a value of 5 travels 50 and gives y 60; a value
    // of 10 gives the top row, 10.
    const int y = y2 + 1 - (int)((double)travel + 0.5);
    p.save();
    p.setPen(QPen(QBrush(Qt::magenta, Qt::SolidPattern), value == nominal ? 2.0 : 1.0, Qt::SolidLine, Qt::SquareCap,
                  Qt::BevelJoin));
    DrawHelper::drawLine(p, QPoint(m_meterRect.left(), y), QPoint(m_meterRect.right() + 1, y));
    p.restore();
    return 0;
}

}  // namespace ORVANE
