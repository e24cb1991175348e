/*
 * Reads a widget's bound EQ parameters into calculator input, places a filter's maximum on the
 * band scale, and paints and hit-tests the response graph. The functions keep no state between
 * calls: values come from the widget's slots, and results go into the caller's record, pens or
 * painter. The slot numbers tie this code to the owners' address list, so both must change
 * together. The pens are built for fixed axis ends, so a graph whose left or right edge moves
 * needs new ones before it is drawn.
 */
#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"

#include <stdlib.h>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include "Expression/PrmAttribute.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_PAWidget.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace EqGraphCommon {

// Indexed by tag: 0 to 2 the ON keys, 3 to 8 the handles.
const char* const kHandleNames[9] = {"HPFOn", "LPFOn", "OneKnobOn", "HP", "LP", "L", "LM", "HM", "H"};

// Shown per category, in the order of the names above.
const uint8_t kHandleVisibility[16][9] = {
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {1, 0, 1, 1, 0, 1, 1, 1, 1},  // input
    {1, 0, 1, 1, 0, 1, 0, 0, 1},  // input extension
    {0, 0, 1, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 1, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 1, 0, 0, 1, 1, 0, 0, 1},  // SUB
    {0, 0, 1, 0, 0, 1, 1, 1, 1}, {0, 0, 1, 0, 0, 1, 1, 1, 1},
    {0, 0, 0, 0, 0, 0, 0, 0, 0},
};

const char* const kQFGNames[5] = {"LabelQ", "LabelF", "LabelG", "BandL_HPFOn", "BandH_LPFOn"};

// Levels 0 to 65 have height 0 and the rise starts at 66; level 88 gives 81, about half a bar, and
// 125 and 126 both give the full 160. The index must not exceed 126.
const uint8_t kRTALevels[127] = {
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,   0,
    1,   2,   3,   5,   6,   8,   10,  12,  15,  17,  20,  23,  26,  30,  34,  39,  44,  49,  55,  61,  68,  74,
    81,  87,  93,  99,  104, 109, 114, 118, 122, 125, 128, 131, 134, 136, 138, 140, 142, 143, 145, 146, 147, 149,
    150, 151, 152, 152, 153, 154, 155, 155, 156, 157, 157, 158, 158, 159, 159, 160, 160};

namespace {

// The parameter slots both owners bind.
enum EqCommonSlot : unsigned {
    // Each value is the place of its address in EQ_PARAMETER_ADDRESSES, counted from 1. Inserting
    // an address there shifts every later slot.
    kEqCommonOn = 1,
    kEqCommonHPFOn = 2, kEqCommonHPFFreq = 3, kEqCommonHPFSlope = 4,
    kEqCommonLPFOn = 5, kEqCommonLPFFreq = 6, kEqCommonLPFSlope = 7,
    // A band's value is its type slot; frequency, gain and Q follow at +1, +2 and +3. The extra
    // switch of band L at 15 is why the next band starts at 16.
    kEqCommonBandL = 11, kEqCommonBandLHPFOn = 15, kEqCommonBandLM = 16, kEqCommonBandHM = 20, kEqCommonBandH = 24,
    kEqCommonBandHLPFOn = 28,
};

const char* const kEqCommonPenColours[4] = {"#cbe4c5", "#efdde8", "#33c600", "#ff0098"};

}  // namespace

kerr_t getEqMemoryData(const UIWidgets::PAWidget& w, calc_EQ::EqMemoryData& out) {
    if (w.modelData(kEqCommonOn) != nullptr) out.on = w.modelValueUInt(kEqCommonOn);
    const unsigned bands[4] = {kEqCommonBandL, kEqCommonBandLM, kEqCommonBandHM, kEqCommonBandH};
    for (unsigned b = 0; b < 4; ++b) {
        const unsigned s = bands[b];
        // Adding b to SLOT_BAND_L needs the four band records to lie in a row, in the order L, LM,
        // HM, H.
        calc_EQ::readBand(out.filter[calc_EQ::SLOT_BAND_L + b], w.modelData(s), w.modelData(s + 1),
                          w.modelData(s + 2), w.modelData(s + 3), true);
    }
    calc_EQ::FilterRecord& low = out.filter[calc_EQ::SLOT_BAND_L];
    calc_EQ::FilterRecord& high = out.filter[calc_EQ::SLOT_BAND_H];
    // The outer bands have their own switch slot, which counts only while the type is 2. This has
    // to follow the loop above, so that the switch has the last word on the record's on field.
    if (low.type == 2 && w.modelData(kEqCommonBandLHPFOn)) low.on = w.modelValueUInt(kEqCommonBandLHPFOn);
    if (high.type == 2 && w.modelData(kEqCommonBandHLPFOn)) high.on = w.modelValueUInt(kEqCommonBandHLPFOn);
    const unsigned filters[2][3] = {{kEqCommonHPFFreq, kEqCommonHPFOn, kEqCommonHPFSlope},
                                    {kEqCommonLPFFreq, kEqCommonLPFOn, kEqCommonLPFSlope}};
    // p is also the record index, so the HPF row must stay first and the LPF row second. The
    // columns run frequency, on, slope, which is not the slot order.
    for (unsigned p = 0; p < 2; ++p) {
        calc_EQ::FilterRecord& r = out.filter[p];
        if (const ModelFramework::IModelData* d = w.modelData(filters[p][0])) {
            // Value and scale are taken from the same parameter together, so a new frequency never
            // stands beside an old scale.
            r.frequency = d->value().toUInt32();
            r.frequencyScale = d->scalingValue();
        }
        if (w.modelData(filters[p][1])) r.on = w.modelValueUInt(filters[p][1]);
        if (w.modelData(filters[p][2])) r.slope = w.modelValueUInt(filters[p][2]);
    }
    return 0;
}

unsigned makeResolution(const UIWidgets::PAWidget& w, const UIWidgets::ParameterAccessor& accessor, unsigned slot,
                        unsigned width) {
    const ModelFramework::IModelData* data = w.modelData(slot);
    const ModelFramework::IModelData* band = w.modelData(kEqCommonBandL + 1);
    const Expression::IExpression* e = w.expression(kEqCommonBandL + 1);
    if (data == nullptr || band == nullptr || e == nullptr) return 0;
    Expression::PrmAttribute attributes;
    attributes.defaultValue = band->defaultValue();
    attributes.minimum = band->minimumValue();
    attributes.maximum = band->maximumValue();
    attributes.nominal = band->nominalValue();
    attributes.scale = band->scalingValue();
    attributes.step = band->stepValue();
    // Range, step and expression come from band L, and only the value to place comes from the
    // slot. That puts different filters' limits on one common axis.
    return accessor.position(e, width, attributes, data->maximumValue());
}

void makeCurvePens(QPen (&pens)[4], int left, int right) {
    for (unsigned i = 0; i < 4; ++i) {
        const QColor colour(QString::fromLatin1(kEqCommonPenColours[i]));
        // The gradient uses the painter's logical coordinates, so left and right must be in those
        // of the curve. With 0 and 300 the colour is full from 30 to 270.
        QLinearGradient fade(left, 0, right, 0);
        fade.setColorAt(0.0, Qt::transparent);
        fade.setColorAt(0.1, colour);
        fade.setColorAt(0.9, colour);
        fade.setColorAt(1.0, Qt::transparent);
        pens[i] = QPen(QBrush(fade), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    }
}

void drawFilledCurve(QPainter& painter, const QPolygonF& polygon, const QPen& pen, const QString& fill,
                     const QPoint& origin) {
    QPainterPath path;
    // addPolygon adds no closing edge, so the last point must equal the first for the outline to
    // be stroked all the way round.
    path.addPolygon(polygon);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    UIWidgets::DrawHelper::drawPath(painter, path);
    // Switched off before the save, so the caller gets the painter back without antialiasing and
    // still with this pen and no brush. Only the clip is undone by the restore.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.save();
    // The fill picture shows inside the closed curve only.
    painter.setClipPath(path, Qt::ReplaceClip);
    UIWidgets::DrawHelper::drawImage(painter, origin, fill);
    painter.restore();
}

void drawWhiteCurve(QPainter& painter, const QPolygonF& polygon) {
    painter.save();
    painter.setPen(QPen(QColor(Qt::white)));
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    UIWidgets::DrawHelper::drawPolyline(painter, polygon);
    painter.restore();
}

UIWidgets::PAButton* findNearbyHandle(const QList<UIWidgets::PAButton*>& handles, const QWidget& within,
                                      const QPoint& point, bool enabledOnly) {
    UIWidgets::PAButton* best = nullptr;
    int bestDistance = 0;
    for (UIWidgets::PAButton* h : handles) {
        // geometry() is relative to the handle's parent, so the point must be in the parent's
        // coordinates too.
        if (!h->isVisibleTo(&within) || (enabledOnly && !h->isEnabled()) || !h->geometry().contains(point)) continue;
        const QPoint c = h->pos() + QPoint(h->width() / 2, h->height() / 2);
        // Distance is the sum of the horizontal and vertical offsets, not the straight line: a
        // centre 6 to the side (6) beats one 3 across and 4 down (7).
        const int d = abs(c.x() - point.x()) + abs(c.y() - point.y());
        if (best == nullptr || d <= bestDistance) {
            best = h;
            bestDistance = d;
        }
    }
    return best;
}

}  // namespace EqGraphCommon

}  // namespace ORVANE
