// The start-up and shutdown of the editor, in a function the tests can run.
#ifndef APP_EDITOR_ORVANEEDITORMAIN_H
#define APP_EDITOR_ORVANEEDITORMAIN_H

#include <functional>

namespace ORVANE {

class OrvaneApplication;

// Runs the editor; 0. onCreated (tests) runs right after the application
// object is made, before the start-up check.
int runEditor(int argc, char** argv, const std::function<void(OrvaneApplication&)>& onCreated = nullptr);

}  // namespace ORVANE

#endif
