// The program in its console role: chosen at start by the test hook
// RV8_CONSOLE_ROOT=<folder>, whose "Resources" (settings with
// "ApplicationType" "FIRMWARE", descriptors, factory presets, fonts) the
// program uses in place of its own; the console model comes from
// "RV8.model" in the current directory. No console-type dialog and no editor
// window: the console's own screen in one window over the thread tree with
// the console's "Sync", the service threads its switches start over the
// stand-ins for its hardware, and the test hook RV8_TEST_CONTROL when set.
#ifndef APP_CONSOLE_ORVANECONSOLEMAIN_H
#define APP_CONSOLE_ORVANECONSOLEMAIN_H

namespace ORVANE {

// The folder of RV8_CONSOLE_ROOT, or null when the console role is not chosen.
const char* consoleRoleRoot();
// Runs the console until the hook's "quit", its window's close request,
// SIGTERM or SIGINT; 0, or 1 when the settings do not make a console of a
// known model.
int runConsole(int argc, char** argv, const char* root);

}  // namespace ORVANE

#endif
