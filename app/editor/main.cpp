// The editor's entry: refuses what is not a project file, lets the user
// choose the console type, runs the thread system under the GUI root and
// takes it all down again in reverse order.
#include "OrvaneApplication.h"
#include "OrvaneEditorMain.h"

int main(int argc, char** argv) { return ORVANE::runEditor(argc, argv); }
