// The developer windows the GUI root makes when their switches are set in
// "SystemSetting.ini": the parameter explorer and the event recorder/player.
#ifndef ORVANEDEVELOPERWINDOWS_H
#define ORVANEDEVELOPERWINDOWS_H

#include "OrvaneGUI/OrvaneGUIServices.h"

namespace ORVANE {

class OrvaneDeveloperWindowFactory : public IOrvaneDeveloperWindowFactory {
public:
    static OrvaneDeveloperWindowFactory& getInstance();
    // Registers the factory with the GUI root (false: removes it); before
    // the root's initialize, which makes the windows.
    static void install(bool on = true);
    OrvaneDeveloperWindow* createExplorer() override;
    OrvaneDeveloperWindow* createRecorder() override;
};

}  // namespace ORVANE

#endif
