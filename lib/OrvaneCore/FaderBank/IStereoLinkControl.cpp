/*
 * Keeps the installed factory in one atomic process-wide pointer; creating a control calls
 * whichever factory is installed at that moment, or gives null without one.
 */
#include "OrvaneCore/FaderBank/IStereoLinkControl.h"

#include <atomic>

namespace FaderBank {

namespace {
std::atomic<StereoLinkControlFactory> g_Factory{nullptr};
}

StereoLinkControlFactory setStereoLinkControlFactory(StereoLinkControlFactory factory) {
    return g_Factory.exchange(factory);
}

IStereoLinkControl* createStereoLinkControl(MMSFUNC::FieldCollection& fields) {
    StereoLinkControlFactory factory = g_Factory.load();
    return factory != nullptr ? factory(fields) : nullptr;
}

}  // namespace FaderBank
