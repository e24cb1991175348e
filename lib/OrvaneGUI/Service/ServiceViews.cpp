/*
 * Turns a view name into a new view holder through a fixed table of names and creating functions.
 * The holder is made for the given parent, layer and name; the caller gets null if there is none.
 */
#include "OrvaneGUI/Service/ServiceViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Service/View_ServiceAutoMixer.h"
#include "OrvaneGUI/Service/View_ServiceFadeTime.h"
#include "OrvaneGUI/Service/View_ServiceLibrary.h"
#include "OrvaneGUI/Service/View_ServiceMeter.h"
#include "OrvaneGUI/Service/View_ServiceMonitor.h"
#include "OrvaneGUI/Service/View_ServiceRecorder.h"
#include "OrvaneGUI/Service/View_ServiceScene.h"

namespace ORVANE {

namespace {

// Gives each view class a plain function of one signature, so that ServiceRow can point to it.
template <class V>
UIWidgets::ViewHolder* makeServiceHolder(QObject* parent, const char* layer, const char* view, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, view, keep);
}

// The library page opens only for channels that have a library.
UIWidgets::ViewHolder* makeLibraryHolder(QObject* parent, const char* layer, const char* view, bool keep) {
    return new (std::nothrow) View_ServiceLibrary::ViewHolder_ServiceLibrary(parent, layer, view, keep);
}

struct ServiceRow {
    const char* name;
    UIWidgets::ViewHolder* (*create)(QObject*, const char*, const char*, bool);
};

// The name is the key and need not be the class name: the automixer's row matches the object name
// that view gives itself, which is what a return stack stores.
const ServiceRow kServiceRows[] = {
    {"View_ServiceMeter", &makeServiceHolder<View_ServiceMeter>},
    {"View_ServiceScene", &makeServiceHolder<View_ServiceScene>},
    {"View_ServiceFadeTime", &makeServiceHolder<View_ServiceFadeTime>},
    {"View_ServiceLibrary", &makeLibraryHolder},
    {"View_ServiceMonitor", &makeServiceHolder<View_ServiceMonitor>},
    {"View_ServiceAutoMixerDrav", &makeServiceHolder<View_ServiceAutoMixer>},
    {"View_ServiceRecorder", &makeServiceHolder<View_ServiceRecorder>},
};

}  // namespace

// Null stands for a null name, an unknown name or a failed allocation alike.
UIWidgets::ViewHolder* createServiceHolder(QObject* parent, const char* layerName, const char* viewName, bool keep) {
    // strcmp() must not be given a null pointer.
    if (viewName == nullptr) return nullptr;
    for (const ServiceRow& r : kServiceRows)
        if (strcmp(r.name, viewName) == 0) return r.create(parent, layerName, viewName, keep);
    return nullptr;
}

}  // namespace ORVANE
