// The warning popup: shows the warning manager's highest-priority pending
// popup, which the GUI root's warning poll opens with "_Message" (the
// warning's text) and "_Level" (its display type: 0 information, 2 error,
// any other value warning; without it the icon stays as it was). Every
// close, by its Close or by a close of its layer, cancels that popup in the
// manager, so the next poll can show the next one. One instance serves
// every popup. GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMWARNING_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMWARNING_H

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmWarning : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmWarning(UIWidgets::ViewInfo& info, QWidget* parent);
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClosed() override;
};

}  // namespace ORVANE

#endif
