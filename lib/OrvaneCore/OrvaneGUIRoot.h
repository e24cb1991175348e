// What device control needs of the console GUI root.
//
// The GUI root (a Qt object named "GUISystem" among the application object's
// children) lives above this library; device control reaches it only through
// this interface, so the core builds and runs without the GUI, and tests put a
// fake in its place.
#ifndef ORVANE_ORVANEGUIROOT_H
#define ORVANE_ORVANEGUIROOT_H

#include "klib/klib_status.h"

class QObject;

namespace ORVANE {

class IOrvaneGUIRoot {
public:
    virtual ~IOrvaneGUIRoot() = default;
    // Progress and result of a project save or load. kind: 0 load, any other
    // value save. Called from device control's thread: the root queues it to
    // its own thread.
    virtual void notifySaveLoadStatus(int kind, unsigned int current, unsigned int total, const char* name1,
                                      const char* name2, bool finished, kerr_t status) = 0;
    // The debug-console window, or null when the product does not show one.
    virtual QObject* getDebugConsoleWindow() = 0;
};

// The GUI root of this process, or null while there is none (the console
// without its GUI, a test). The root registers itself on construction and
// unregisters on destruction.
IOrvaneGUIRoot* orvaneGUIRoot();
void setOrvaneGUIRoot(IOrvaneGUIRoot* root);

}  // namespace ORVANE

#endif
