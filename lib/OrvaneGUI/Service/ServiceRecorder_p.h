// The recorder page's widget tables, shared by its sources.
#ifndef ORVANEGUI_SERVICE_SERVICERECORDER_P_H
#define ORVANEGUI_SERVICE_SERVICERECORDER_P_H

#include "OrvaneGUI/OrvaneWidgetFactory.h"

namespace ORVANE {
namespace servicerecorder_p {

// The page's top table (with the title-list, input/output and transport
// tables inside) and the six transport keys, built in the transport base.
extern const OrvaneWidgetFactory::WidgetData kRecorderLayout[];
extern const OrvaneWidgetFactory::WidgetData kRecorderTransportKeys[];
// The twelve parameter slots in slot order.
extern const char* const kRecorderParams[12];
extern const char kRecorderWordClock[];

}  // namespace servicerecorder_p
}  // namespace ORVANE

#endif
