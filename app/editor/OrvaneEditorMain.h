// The start-up and shutdown of the editor, in a function the tests can run.
#ifndef APP_EDITOR_ORVANEEDITORMAIN_H
#define APP_EDITOR_ORVANEEDITORMAIN_H

#include <functional>

namespace ORVANE {

class OrvaneApplication;
class OrvaneClientGUI;
class OrvaneTestControl;

// Runs the editor; 0. onCreated (tests) runs right after the application
// object is made, before the start-up check.
int runEditor(int argc, char** argv, const std::function<void(OrvaneApplication&)>& onCreated = nullptr);

// Gives the RV8_TEST_CONTROL hook its reach into the GUI root, as the
// program wires it (the tests drive the hook over their own root).
void attachControl(OrvaneTestControl& control, OrvaneClientGUI& gui);

}  // namespace ORVANE

#endif
