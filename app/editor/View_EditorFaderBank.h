// The fader-bank keys of the editor surface: INPUT, OUTPUT and CUSTOM, each
// bound to the console's selected bank, so a press selects the bank and the
// key of the bank in use lights whatever changed it. INPUT stands for the
// three input kinds and CUSTOM for both custom kinds.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORFADERBANK_H
#define APP_EDITOR_VIEW_EDITORFADERBANK_H

#include "UI/GUISystem/gui_View.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_EditorFaderBank : public UIWidgets::View {
    Q_OBJECT
public:
    View_EditorFaderBank(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorFaderBank() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t eventRefresh() override;

public slots:
    void releasedInputButton(UIWidgets::PAButton* button);
    void releasedCustomButton(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace ORVANE

#endif
