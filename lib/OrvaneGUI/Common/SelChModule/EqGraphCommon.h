// What the parametric-EQ panel and the EQ page share about their response
// graph: the addresses of their slots 1 to 29, the calculator input from
// those slots, the column of a filter's maximum frequency on the band scale,
// the curve pens, the hit test of the band handles and the analyser bar
// heights. GUI thread only.
#ifndef ORVANEGUI_COMMON_SELCHMODULE_EQGRAPHCOMMON_H
#define ORVANEGUI_COMMON_SELCHMODULE_EQGRAPHCOMMON_H

#include <stdint.h>

#include <QList>
#include <QPen>
#include <QPoint>
#include <QTimer>

#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

// Slots 1 to 29 of both: the EQ parameters of the selected channel, then
// the knob assignment.
#define EQ_DEPTH_ADDRESS "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Depth:0"
#define EQ_KNOB_ASSIGN_ADDRESS "/ConsoleStatus/GUI:0/View_SelChEQ:0/KnobAssign:0"
#define EQ_PARAMETER_ADDRESSES \
    "#SEL_CH/PEQ:0/On:0", \
    "#SEL_CH/PEQ:0/Bank:0/HPF:0/On:0", \
    "#SEL_CH/PEQ:0/Bank:0/HPF:0/Frequency:0", \
    "#SEL_CH/PEQ:0/Bank:0/HPF:0/Slope:0", \
    "#SEL_CH/PEQ:0/Bank:0/LPF:0/On:0", \
    "#SEL_CH/PEQ:0/Bank:0/LPF:0/Frequency:0", \
    "#SEL_CH/PEQ:0/Bank:0/LPF:0/Slope:0", \
    "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/On:0", \
    "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Mode:0", \
    EQ_DEPTH_ADDRESS, \
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Type:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Frequency:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Gain:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Q:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/HPFOn:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Type:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Frequency:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Gain:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Q:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Type:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Frequency:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Gain:0", \
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Q:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Type:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Frequency:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Gain:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Q:0", \
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/LPFOn:0", \
    EQ_KNOB_ASSIGN_ADDRESS,

class QPainter;
class QPolygonF;
class QWidget;

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

namespace EqGraphCommon {

// Indexed by tag: 0 to 2 the ON keys "HPFOn", "LPFOn", "OneKnobOn", 3 to 8
// the handles "HP" to "H".
extern const char* const kHandleNames[9];
// Which of those are shown, per channel category.
extern const uint8_t kHandleVisibility[16][9];
// The manual group's labels and pass-filter switches, in the order of the
// rows that say which of them a band type shows.
extern const char* const kQFGNames[5];

// The touch-and-turn knob's push switch and the SHIFT key over the selected
// band handle. Pushed and let go without a turn, the knob toggles F and G;
// SHIFT let go within the hold time toggles them too, held it resets the
// gain of the handle it was pressed on. The owner connects holdTimer's
// timeout (500 ms, single shot) to its own hold slot.
class BandKeys {
public:
    BandKeys() {
        holdTimer.setSingleShot(true);
        holdTimer.setInterval(500);
    }
    void knobPressed() { m_Knob = 1; }
    // Whether this release toggles F and G (pushed without a turn).
    bool knobReleased() {
        const bool toggle = m_Knob == 1;
        m_Knob = 0;
        return toggle;
    }
    // A turn of the knob; false when the switch state takes no turns.
    bool knobTurned() {
        if (m_Knob == 1) m_Knob = 2;
        return m_Knob <= 2;
    }
    bool pushedAndTurned() const { return m_Knob == 2; }
    // handle: the selected handle when its gain can be reset, else null.
    void shiftPressed(UIWidgets::PAWidget* handle) {
        m_Shift = 1;
        if (handle == nullptr) return;
        m_ShiftHandle = handle;
        holdTimer.start();
    }
    // The hold time ran out: the handle whose gain to reset, or null.
    UIWidgets::PAWidget* shiftHeld() {
        m_Shift = 2;
        UIWidgets::PAWidget* h = m_ShiftHandle;
        if (h != nullptr) holdTimer.stop();
        m_ShiftHandle = nullptr;
        return h;
    }
    // Whether this release toggles F and G (let go before the hold time).
    bool shiftReleased() {
        const bool toggle = m_Shift != 2;
        m_Shift = 0;
        m_ShiftHandle = nullptr;
        holdTimer.stop();
        return toggle;
    }
    // 0 idle, 1 pushed, 2 pushed and turned.
    unsigned knobState() const { return m_Knob; }
    // 0 idle, 1 pressed, 2 held.
    unsigned shiftState() const { return m_Shift; }
    void resetKnob() { m_Knob = 0; }

    QTimer holdTimer;

private:
    unsigned m_Knob = 0;
    unsigned m_Shift = 0;
    UIWidgets::PAWidget* m_ShiftHandle = nullptr;
};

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
