#include "OrvaneGUI/Setting/SettingViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Setting/View_SettingAbout.h"
#include "OrvaneGUI/Setting/View_SettingBus.h"
#include "OrvaneGUI/Setting/View_SettingMenu.h"
#include "OrvaneGUI/Setting/View_SettingRecallSafe.h"
#include "OrvaneGUI/Setting/View_SettingUserDefined.h"
#include "OrvaneGUI/Setting/View_SettingUserDefinedControls.h"

namespace ORVANE {

namespace {

template <class V>
UIWidgets::ViewHolder* makeSettingHolder(QObject* parent, const char* layer, const char* view, bool keep) {
    return new (std::nothrow) UIWidgets::DefaultViewHolder<V>(parent, layer, view, keep);
}

struct SettingHolderRow {
    const char* name;
    UIWidgets::ViewHolder* (*create)(QObject*, const char*, const char*, bool);
};

const SettingHolderRow kSettingRows[] = {
    {"View_SettingAbout", &makeSettingHolder<View_SettingAbout>},
    {"View_SettingBus", &makeSettingHolder<View_SettingBus>},
    {"View_SettingMenu", &makeSettingHolder<View_SettingMenu>},
    {"View_SettingRecallSafe", &makeSettingHolder<View_SettingRecallSafe>},
    {"View_SettingUserDefined", &makeSettingHolder<View_SettingUserDefined>},
    {"View_SettingUserDefinedKey", &makeSettingHolder<View_SettingUserDefinedKey>},
    {"View_SettingUserDefinedKnob", &makeSettingHolder<View_SettingUserDefinedKnob>},
    {"View_SettingUserDefinedFootSwitch", &makeSettingHolder<View_SettingUserDefinedFootSwitch>},
};

}  // namespace

UIWidgets::ViewHolder* createSettingHolder(QObject* parent, const char* layerName, const char* viewName, bool keep) {
    if (viewName == nullptr) return nullptr;
    for (const SettingHolderRow& r : kSettingRows)
        if (strcmp(r.name, viewName) == 0) return r.create(parent, layerName, viewName, keep);
    return nullptr;
}

}  // namespace ORVANE
