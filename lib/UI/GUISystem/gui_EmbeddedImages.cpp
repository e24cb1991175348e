#include "UI/GUISystem/gui_EmbeddedImages.h"

#include <QtGlobal>

// Q_INIT_RESOURCE declares the resource's function where it is used, which
// has to be the global namespace.
static void initEmbeddedImages() { Q_INIT_RESOURCE(rv8_images); }

namespace UIWidgets {

void registerEmbeddedImages() {
    static const bool once = (initEmbeddedImages(), true);
    (void)once;
}

}  // namespace UIWidgets
