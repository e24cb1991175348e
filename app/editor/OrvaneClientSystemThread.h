// The editor's root thread "System" (OrvaneRootThread.h) with the editor's
// "Sync".
#ifndef APP_EDITOR_ORVANECLIENTSYSTEMTHREAD_H
#define APP_EDITOR_ORVANECLIENTSYSTEMTHREAD_H

#include "OrvaneClientSyncThread.h"
#include "OrvaneRootThread.h"

namespace ORVANE {

class OrvaneClientSystemThread : public OrvaneRootThread<OrvaneClientSyncThread> {
public:
    kerr_t onChangeMMSStatus() { return 0; }
};

// The root made for the program. A separate entry because the GUI root's
// headers and the device control's cannot meet in one file.
TMS::SystemThread* createClientSystemThread();

}  // namespace ORVANE

#endif
