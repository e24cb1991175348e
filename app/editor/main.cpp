// The editor's entry: refuses what is not a project file, lets the user
// choose the console type, runs the thread system under the GUI root and
// takes it all down again in reverse order. RV8_CONSOLE_ROOT makes it the
// console instead.
#include <stdio.h>

#include "OrvaneApplication.h"
#include "OrvaneConsoleMain.h"
#include "OrvaneEditorMain.h"
#include "OrvaneGUI/Confirm/View_ConfirmChangePatchSelect.h"
#include "UI/GUISystem/gui_EmbeddedImages.h"

// Qt's offscreen platform keeps its screen objects past the application's
// end; only a sanitizer build reads this.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libqoffscreen.so\n"; }

int main(int argc, char** argv) {
    // The log goes out line by line, also into a file or a pipe: what a
    // reader sees beside the running program, and what a crash leaves.
    (void)setvbuf(stdout, nullptr, _IOLBF, BUFSIZ);
    // Both roles draw the program's own images.
    UIWidgets::registerEmbeddedImages();
    // The patch question's edit modes, once for the process.
    ORVANE::initEditModeList();
    if (const char* root = ORVANE::consoleRoleRoot()) return ORVANE::runConsole(argc, argv, root);
    return ORVANE::runEditor(argc, argv);
}
