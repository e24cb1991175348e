// What the parametric-EQ panel and the EQ page share about their response
// graph: the calculator input from their parameter slots (both bind the EQ
// parameters to slots 1 to 28 in the same order), the column of a filter's
// maximum frequency on the band scale, the curve pens, the hit test of the
// band handles and the analyser bar heights. GUI thread only.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_EQGRAPHCOMMON_H
#define ORVANEGUI_COMMON_SELCHMODULE_EQGRAPHCOMMON_H

#include <stdint.h>

#include <QList>
#include <QPen>
#include <QPoint>

#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

class QPainter;
class QPolygonF;
class QWidget;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

namespace EqGraphCommon {

// Analyser bar heights in 160ths of the full bar, by meter level 0 to 126.
extern const uint8_t kRTALevels[127];

// The calculator input from slots 1 (EQ on) to 28 of the widget; fields of
// unbound slots keep what the caller put there. 0.
kerr_t getEqMemoryData(const UIWidgets::PAWidget& widget, calc_EQ::EqMemoryData& out);
// The column, over width columns, at which the maximum of the slot's
// parameter lies on the scale of the band-L frequency (slot 12); 0 when
// either parameter or the expression is missing.
unsigned makeResolution(const UIWidgets::PAWidget& widget, const UIWidgets::ParameterAccessor& accessor,
                        unsigned slot, unsigned width);
// Off, off with one-knob, on, on with one-knob: 2 pixels wide, fading out
// towards both ends of the axis from left to right.
void makeCurvePens(QPen (&pens)[4], int left, int right);
// A closed curve: stroked with the pen, antialiased, then the fill image
// drawn at origin through the curve's shape.
void drawFilledCurve(QPainter& painter, const QPolygonF& polygon, const QPen& pen, const QString& fill,
                     const QPoint& origin);
// An open curve in white, antialiased (the painter state is kept).
void drawWhiteCurve(QPainter& painter, const QPolygonF& polygon);
// The visible (and, when asked, enabled) handle whose rectangle holds the
// point and whose centre is nearest; on equal distance the later one.
UIWidgets::PAButton* findNearbyHandle(const QList<UIWidgets::PAButton*>& handles, const QWidget& within,
                                      const QPoint& point, bool enabledOnly);

}  // namespace EqGraphCommon

}  // namespace ORVANE

#endif
