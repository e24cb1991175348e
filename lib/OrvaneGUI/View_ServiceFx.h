// The effect-rack page as far as the GUI root needs it: which rack unit it
// shows (effect bus 1 or 2), learnt from "_SelectedChannel" when it opens;
// the LIBRARY and FX EDIT keys read it. The page itself grows on this.
#ifndef ORVANEGUI_VIEW_SERVICEFX_H
#define ORVANEGUI_VIEW_SERVICEFX_H

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

class View_ServiceFx : public OrvaneView {
    Q_OBJECT
public:
    View_ServiceFx(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;

    // The unit shown; invalid until the page was opened with one.
    const OrvaneChInfo& fxChInfo() const { return m_fxChInfo; }

private:
    OrvaneChInfo m_fxChInfo;
};

}  // namespace ORVANE

#endif
