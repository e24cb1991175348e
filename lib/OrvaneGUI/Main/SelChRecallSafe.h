// The recall-safe controls that the assign, output and DCA membership pages
// share: the "Recall Safe" toggle, drawn off, light green (safe on) or cyan
// (safe on with a target), the jump key beside it that opens the recall-safe
// setting page for the page's channel, and on the assign page the "Mute
// Safe" toggle. The pages build the rows from the tables here, connect their
// own slots and call these to draw, jump and expand "#SEL_RECALL_SAFE" and
// "#SEL_MUTE_SAFE". GUI thread only.
#ifndef ORVANEGUI_MAIN_SELCHRECALLSAFE_H
#define ORVANEGUI_MAIN_SELCHRECALLSAFE_H

#include <QString>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace UIWidgets {
class IGUISystem;
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class SelChRecallSafe {
public:
    enum PageKind : unsigned { PAGE_ASSIGN = 0, PAGE_OUTPUT = 1, PAGE_MEMBER = 2 };
    enum Look : unsigned { LOOK_OFF = 0, LOOK_LIGHT_GREEN = 1, LOOK_CYAN = 2 };
    static const char kToggleName[];
    static const char kJumpName[];
    static const char kTargetAddress[];

    // The assign page's rows (frame, base, toggle tag 15, jump tag 16, mute
    // safe tag 17); the output and DCA pages' group row at (455, 21) holding
    // the base, the toggle and the jump. Each ends with an empty row.
    static const OrvaneWidgetFactory::WidgetData* assignRows();
    static const OrvaneWidgetFactory::WidgetData* groupRows();

    // Off without a model in slot 0 or at 0; light green with a safe on and
    // no target model or a target of 0; cyan otherwise.
    static Look lookOf(const UIWidgets::PAButton& toggle);
    static const UIWidgets::PaintStateInfo& look(PageKind page, Look look);
    // False (the widget paints itself) for a widget that is no key.
    static bool paintToggle(PageKind page, UIWidgets::PAWidget* widget);
    static bool paintJump(PageKind page, UIWidgets::PAWidget* widget);
    // Posts the open of "View_SettingRecallSafe" with "_ChInfo".
    static kerr_t openSetting(UIWidgets::IGUISystem& gui, const OrvaneChInfo& channel);
    // "#SEL_RECALL_SAFE" by the channel's recall-safe node; on the DCA page
    // only for a DCA (else it stays and names nothing). True when replaced.
    static bool expandRecallSafe(QString& address, const OrvaneChInfo& channel, PageKind page);
    // "#SEL_MUTE_SAFE" by the channel's node, in an address without
    // "#SEL_RECALL_SAFE".
    static bool expandMuteSafe(QString& address, const OrvaneChInfo& channel);
};

}  // namespace ORVANE

#endif
