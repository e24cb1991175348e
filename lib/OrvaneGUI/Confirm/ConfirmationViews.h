// The registry's side of the confirmation dialogs: a holder for a dialog of
// this folder by its view name, for the GUI root to register.
#ifndef ORVANEGUI_CONFIRM_CONFIRMATIONVIEWS_H
#define ORVANEGUI_CONFIRM_CONFIRMATIONVIEWS_H

#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

// A new holder of the named dialog in the layer, or null for a name that is
// not one of this folder's (or no memory).
UIWidgets::ViewHolder* createConfirmationHolder(QObject* parent, const char* layerName, const char* viewName,
                                                bool keep);

}  // namespace ORVANE

#endif
