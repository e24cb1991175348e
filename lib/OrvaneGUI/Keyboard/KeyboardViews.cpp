#include "OrvaneGUI/Keyboard/KeyboardViews.h"

#include <string.h>

#include <new>

#include "OrvaneGUI/Keyboard/View_KeyboardAuthorization.h"
#include "OrvaneGUI/Keyboard/View_KeyboardChAttribute.h"
#include "OrvaneGUI/Keyboard/View_KeyboardDanteDomainManager.h"
#include "OrvaneGUI/Keyboard/View_KeyboardDelayTime.h"
#include "OrvaneGUI/Keyboard/View_KeyboardLibrary.h"
#include "OrvaneGUI/Keyboard/View_KeyboardMuteGroupName.h"
#include "OrvaneGUI/Keyboard/View_KeyboardNetwork.h"
#include "OrvaneGUI/Keyboard/View_KeyboardNumeric.h"
#include "OrvaneGUI/Keyboard/View_KeyboardPIN.h"
#include "OrvaneGUI/Keyboard/View_KeyboardRecorder.h"
#include "OrvaneGUI/Keyboard/View_KeyboardSaveLoad.h"
#include "OrvaneGUI/Keyboard/View_KeyboardScene.h"
#include "OrvaneGUI/Keyboard/View_KeyboardUnitname.h"
#include "OrvaneGUI/Keyboard/View_KeyboardUserNameComment.h"
#include "OrvaneGUI/Keyboard/View_KeyboardUserPassword.h"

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
    {"View_KeyboardAuthorization", &makeKeyboardHolder<View_KeyboardAuthorization>},
    {"View_KeyboardUserPassword", &makeKeyboardHolder<View_KeyboardUserPassword>},
    {"View_KeyboardUserNameComment", &makeKeyboardHolder<View_KeyboardUserNameComment>},
    {"View_KeyboardPIN", &makeKeyboardHolder<View_KeyboardPIN>},
    {"View_KeyboardMuteGroupName", &makeKeyboardHolder<View_KeyboardMuteGroupName>},
    {"View_KeyboardUnitname", &makeKeyboardHolder<View_KeyboardUnitname>},
    {"View_KeyboardInputGain", &makeKeyboardHolder<View_KeyboardInputGain>},
    {"View_KeyboardOutGain", &makeKeyboardHolder<View_KeyboardOutGain>},
    {"View_KeyboardPFLTrim", &makeKeyboardHolder<View_KeyboardPFLTrim>},
    {"View_KeyboardRTAOffset", &makeKeyboardHolder<View_KeyboardRTAOffset>},
    {"View_KeyboardAutoMixerWeight", &makeKeyboardHolder<View_KeyboardAutoMixerWeight>},
    {"View_KeyboardDelayTime", &makeKeyboardHolder<View_KeyboardDelayTime>},
    {"View_KeyboardChAttribute", &makeKeyboardHolder<View_KeyboardChAttribute>},
    {"View_KeyboardLibrary", &makeKeyboardHolder<View_KeyboardLibrary>},
    {"View_KeyboardRecorder", &makeKeyboardHolder<View_KeyboardRecorder>},
    {"View_KeyboardSaveLoad", &makeKeyboardHolder<View_KeyboardSaveLoad>},
    {"View_KeyboardNetwork", &makeKeyboardHolder<View_KeyboardNetwork>},
    {"View_KeyboardDanteDomainManager", &makeKeyboardHolder<View_KeyboardDanteDomainManager>},
};

}  // namespace keyboardviews_p

UIWidgets::ViewHolder* createKeyboardHolder(QObject* parent, const char* layerName, const char* viewName, bool keep) {
    if (viewName == nullptr) return nullptr;
    for (const keyboardviews_p::KeyboardRow& r : keyboardviews_p::kKeyboardRows)
        if (strcmp(r.name, viewName) == 0) return r.create(parent, layerName, viewName, keep);
    return nullptr;
}

}  // namespace ORVANE
