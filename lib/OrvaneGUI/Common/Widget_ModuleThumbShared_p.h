// What the strip thumbnails (sends, routing, fader, delay, effect, DCA)
// share: their channel's address texts, the fader-law position of a summed
// level, and the recall-safe key look of a DCA or bus.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBSHARED_P_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBSHARED_P_H

#include <initializer_list>

#include <QString>

#include "Expression/IExpression.h"
#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "UI/GUIWidget/gui_PAWidgetFactory.h"

class QPainter;
class QRect;

namespace UIWidgets {
class PAWidget;
}

namespace ORVANE {
class Widget_Meter;
namespace stripthumb {

// Text form 0 ("/Mixing/InputChannel:3") and 1 ("InputChannel:3").
QString fullAddress(const OrvaneChInfo& channel);
QString shortAddress(const OrvaneChInfo& channel);
// The position of value on a scale of resolution positions under the
// attributes of fader (its law through its expression), at most
// resolution; 0 without a fader or expression.
int lawPosition(const ModelFramework::IModelData* fader, const Expression::IExpression* expression, int value,
                int resolution);
// The value limited to the fader's minimum and maximum.
int clampToFader(const ModelFramework::IModelData& fader, int value);
// The recall-safe key's factory looks (off, on) of the bus and DCA thumbnails.
extern const UIWidgets::PAButtonData kRecallSafeKeyLooks;
// The three recall-safe key looks: 0 off, 1 on for a target, 2 on for all.
const UIWidgets::PaintStateInfo& recallSafeState(int index);
// The look index of a key whose slot 0 is the safe switch and slot 1 the target.
int recallSafeIndex(const UIWidgets::PAWidget& key);
// Paints a recall-safe key in its look over its whole area; false when the
// widget is no button (it paints itself then).
bool paintRecallSafeKey(UIWidgets::PAWidget* widget);
// A thumbnail's two meters painted into their rectangles on its painter; a
// missing meter is passed over.
void paintMeterPair(QPainter& painter, Widget_Meter* first, const QRect& firstRect, Widget_Meter* second,
                    const QRect& secondRect);

// Whether a meter of the list (nulls skipped) reads other than at the last
// tick: a meter tick repaints a thumbnail's meters only then. Every meter
// of the list takes its reading, changed or not.
bool metersChanged(std::initializer_list<UIWidgets::PAMeter*> meters);

}  // namespace stripthumb
}  // namespace ORVANE

#endif
