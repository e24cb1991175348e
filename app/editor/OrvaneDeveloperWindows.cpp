#include "OrvaneDeveloperWindows.h"

#include <new>

#include "ZiraZuzIzev/ZiraZuzIzev.h"

namespace ORVANE {

OrvaneDeveloperWindowFactory& OrvaneDeveloperWindowFactory::getInstance() {
    static OrvaneDeveloperWindowFactory factory;
    return factory;
}

void OrvaneDeveloperWindowFactory::install(bool on) { (void)setDeveloperWindowFactory(on ? &getInstance() : nullptr); }

OrvaneDeveloperWindow* OrvaneDeveloperWindowFactory::createExplorer() { return nullptr; }

OrvaneDeveloperWindow* OrvaneDeveloperWindowFactory::createRecorder() {
    return new (std::nothrow) UI::ZiraZuzIzev(nullptr);
}

}  // namespace ORVANE
