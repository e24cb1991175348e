// The registry's side of the help pages: a holder for a page of this
// folder by its view name, for the GUI root to register.
#ifndef ORVANEGUI_HELP_HELPVIEWS_H
#define ORVANEGUI_HELP_HELPVIEWS_H

#include "UI/GUISystem/gui_ViewCourse.h"

namespace ORVANE {

// A new holder of the named page in the layer, or null for a name that is
// not one of this folder's (or no memory).
UIWidgets::ViewHolder* createHelpHolder(QObject* parent, const char* layerName, const char* viewName, bool keep);

}  // namespace ORVANE

#endif
