#include "OrvaneGUI/Keyboard/KeyboardViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Keyboard/View_KeyboardScene.h"

namespace ORVANE {

namespace keyboardviews_p {

template <class V>
UIWidgets::ViewHolder* makeKeyboardHolder(QObject* parent, const char* layer, const char* view, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, view, keep);
}

struct KeyboardRow {
    const char* name;
    UIWidgets::ViewHolder* (*create)(QObject*, const char*, const char*, bool);
};

const KeyboardRow kKeyboardRows[] = {
    {"View_KeyboardScene", &makeKeyboardHolder<View_KeyboardScene>},
};

}  // namespace keyboardviews_p

UIWidgets::ViewHolder* createKeyboardHolder(QObject* parent, const char* layerName, const char* viewName, bool keep) {
    if (viewName == nullptr) return nullptr;
    for (const keyboardviews_p::KeyboardRow& r : keyboardviews_p::kKeyboardRows)
        if (strcmp(r.name, viewName) == 0) return r.create(parent, layerName, viewName, keep);
    return nullptr;
}

}  // namespace ORVANE
