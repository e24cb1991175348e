#include "OrvaneGUI/Help/HelpViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Help/View_HelpLanguage.h"
#include "OrvaneGUI/Help/View_HelpTutorial.h"

namespace ORVANE {

UIWidgets::ViewHolder* createHelpHolder(QObject* parent, const char* layerName, const char* viewName, bool keep) {
    if (viewName == nullptr) return nullptr;
    if (strcmp(viewName, "View_HelpTutorial") == 0)
        return new (std::nothrow) UIWidgets::DefaultViewHolder<View_HelpTutorial>(parent, layerName, viewName, keep);
    if (strcmp(viewName, "View_HelpLanguage") == 0)
        return new (std::nothrow) UIWidgets::DefaultViewHolder<View_HelpLanguage>(parent, layerName, viewName, keep);
    return nullptr;
}

}  // namespace ORVANE
