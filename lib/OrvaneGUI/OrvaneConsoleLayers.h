// The layers of the console screen (the course "MainCourse"), bottom to top,
// with their rectangles: the eleven every program shows the console's pages
// in, and among them the four only the console itself has (help, context
// menu and the two service-screen layers).
//
// The service screens differ in size: the self-diagnosis screen and its LCD
// and touch tests are laid out for 1024 x 600, the maintenance screen, the
// firmware-update dialog and the other confirmations above them for the
// 800 x 480 screen. So the screen and the two service layers are 1024 x 600
// in the self-diagnosis run mode and 800 x 480 in every other.
#ifndef ORVANEGUI_ORVANECONSOLELAYERS_H
#define ORVANEGUI_ORVANECONSOLELAYERS_H

namespace ORVANE {

struct OrvaneLayerRect {
    const char* name;
    int x, y, width, height;
    // One of the eleven the editor's console course holds too.
    bool shared;
};

enum : unsigned int { kSharedConsoleLayerCount = 11, kConsoleLayerCount = 15 };

// kConsoleLayerCount rows, with the rectangles of the normal screen.
const OrvaneLayerRect* consoleLayers();

// The console screen and the service layers' size in a run mode ("RunMode"
// 0 to 3): 1024 x 600 in self-diagnosis (2), else 800 x 480.
struct OrvaneScreenSize {
    int width, height;
};
OrvaneScreenSize consoleScreenSize(unsigned int runMode);
// Whether the layer takes the run mode's screen size ("LayerDiag",
// "LayerDiagUpper").
bool isServiceScreenLayer(const char* name);

}  // namespace ORVANE

#endif
