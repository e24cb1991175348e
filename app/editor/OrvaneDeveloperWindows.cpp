#include "OrvaneDeveloperWindows.h"

#include <new>

#include "MMSExplorer/MMSExplorer.h"
#include "ZiraZuzIzev/ZiraZuzIzev.h"

namespace ORVANE {

OrvaneDeveloperWindowFactory& OrvaneDeveloperWindowFactory::getInstance() {
    static OrvaneDeveloperWindowFactory factory;
    return factory;
}

void OrvaneDeveloperWindowFactory::install(bool on) { (void)setDeveloperWindowFactory(on ? &getInstance() : nullptr); }

OrvaneDeveloperWindow* OrvaneDeveloperWindowFactory::createExplorer() {
    // The window tells an incomplete construction only through its error
    // word: such a window is not handed out.
    unsigned int error = 0x80000000u;
    UI::MMSExplorer* explorer = new (std::nothrow) UI::MMSExplorer(&error);
    if (explorer != nullptr && error != 0) {
        delete explorer;
        explorer = nullptr;
    }
    return explorer;
}

OrvaneDeveloperWindow* OrvaneDeveloperWindowFactory::createRecorder() {
    return new (std::nothrow) UI::ZiraZuzIzev(nullptr);
}

}  // namespace ORVANE
