// The program's own images (drawn by the build from resources/Image/images.txt)
// as Qt resources under ":/". Only programs that call this carry them, and
// they have them from their start on (Qt's resource initialiser runs with
// the other static objects), so a GUI test that draws the table's
// placeholders must not link it.
#ifndef UI_GUISYSTEM_GUI_EMBEDDEDIMAGES_H
#define UI_GUISYSTEM_GUI_EMBEDDEDIMAGES_H

namespace UIWidgets {

// Registers the embedded images; calling it again does nothing more.
void registerEmbeddedImages();

}  // namespace UIWidgets

#endif
