// What the module's sources share.
#ifndef ORVANEDIO_ORVANEDIOSHARED_P_H
#define ORVANEDIO_ORVANEDIOSHARED_P_H

namespace ORVANE {

// Hands a driver call to the installed test recorder, if any.
void recordDriverCall(const char* operation, unsigned int value);

}  // namespace ORVANE

#endif
