// The SCP address space of the console: the item rows that map SCP addresses
// onto store parameters (with their adaptors, sub-address converters and
// change observers) and the exception rows answered by fixed-value handlers.
// Both parameter servers hand these to ScpParameterForMMS::start.
#ifndef ORVANESCP_ORVANESCPPARAMETERITEMTABLE_H
#define ORVANESCP_ORVANESCPPARAMETERITEMTABLE_H

#include <stdint.h>

#include "SCPMMS/scpmms_ScpParameter.h"

namespace ORVANE {

const SCPMMS::ParameterItem* getOrvaneScpParameterItemTable();
uint32_t getOrvaneScpParameterItemTableSize();
const SCPMMS::ParameterItemException* getOrvaneScpParameterItemExceptionTable();
uint32_t getOrvaneScpParameterItemExceptionTableSize();

}  // namespace ORVANE

#endif
