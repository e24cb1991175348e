/*
 * Builds the data of a two-state tab key from a title, its place in the row of tabs and the looks
 * of its off and on states. The place selects the pictures, the two TabKeyState values supply the
 * rest.
 */
#include "OrvaneGUI/Setting/SettingTabKey.h"

#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

// By part: off, off handled, on, on handled.
const char* const kTabImages[3][4] = {
    {":/Common/Button/bt_tab_l_off", ":/Common/Button/bt_tab_l_off_handled", ":/Common/Button/bt_tab_l_on",
     ":/Common/Button/bt_tab_l_on_handled"},
    {":/Common/Button/bt_tab_c_off", ":/Common/Button/bt_tab_c_off_handled", ":/Common/Button/bt_tab_c_on",
     ":/Common/Button/bt_tab_c_on_handled"},
    {":/Common/Button/bt_tab_r_off", ":/Common/Button/bt_tab_r_off_handled", ":/Common/Button/bt_tab_r_on",
     ":/Common/Button/bt_tab_r_on_handled"},
};

}  // namespace

UIWidgets::PAButtonData settingTabKey(const char* title, TabPart part, bool useModel, uint32_t alignment,
                                      const TabKeyState& off, const TabKeyState& on) {
    // part is used as a row index without a range check, so it must be one of the three
    // enumerators; CENTRE gives row 1, the "tab_c" pictures. Entries 0 and 1 of the row serve the
    // off state, 2 and 3 the on state.
    const char* const* images = kTabImages[(unsigned int)part];
    return {UIWidgets::PAButton::Select,
            useModel,
            title,
            alignment,
            2,
            {{off.value, off.font, off.textColor, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, images[0],
              images[1]},
             {on.value, on.font, on.textColor, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_9PARTS, images[2],
              images[3]}},
            0};
}

}  // namespace ORVANE
