// The channel identity as a Qt meta type, for view options that carry a
// whole channel (such as "_ChInfo"). Apart from OrvaneChInfo.h so that only
// the Qt code that passes channels pays for the Qt header.
#ifndef ORVANECORE_ORVANECHINFOMETATYPE_H
#define ORVANECORE_ORVANECHINFOMETATYPE_H

#include <QMetaType>

#include "OrvaneCore/OrvaneChInfo.h"

Q_DECLARE_METATYPE(ORVANE::OrvaneChInfo)

#endif
