// The parameter strips of the effect edit screen: one widget table per
// effect type for the console widget factory. Row 0 is the strip itself
// (a 290-high base whose width is 500 per page), then a title label, a
// value field (a value label, or a note box the edit screen paints) and a
// slider per control, then the end row. Types that share a screen share a
// table. GUI thread.
#ifndef ORVANEGUI_COMMON_EFFECTLAYOUTTABLES_H
#define ORVANEGUI_COMMON_EFFECTLAYOUTTABLES_H

#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"

namespace ORVANE {

// The 18 tables by effect type. The rows' records hold state values, so
// the tables are built on first use and live to the end of the program.
const OrvaneWidgetFactory::WidgetData* const* EffectLayoutTableList();

// The type's table; null above 17.
const OrvaneWidgetFactory::WidgetData* getEffectLayoutTable(EffectType::TypeEnum type);

}  // namespace ORVANE

#endif
