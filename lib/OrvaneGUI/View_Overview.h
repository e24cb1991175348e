// The overview screen as far as the GUI root needs it: its display mode and
// the channel-bar position it keeps in its view memory (so they outlive the
// instance), which the HOME key reads and hands back when it reopens it. The
// screen itself grows on this.
#ifndef ORVANEGUI_VIEW_OVERVIEW_H
#define ORVANEGUI_VIEW_OVERVIEW_H

#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

class View_Overview : public OrvaneView {
    Q_OBJECT
public:
    // Stored under "_OverviewMode"; registered as the meta type
    // "ORVANE::View_Overview::OverviewMode".
    enum OverviewMode { OVERVIEW_MODE_MODULE = 0, OVERVIEW_MODE_FADER = 1 };
    Q_ENUM(OverviewMode)

    View_Overview(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t setOverviewMode(OverviewMode mode);
    // 0 when nothing is stored or the stored value does not convert.
    OverviewMode overviewMode() const;
    // The mode kept in a view memory, read the same way (HOME reads it
    // without an instance).
    static int overviewModeOf(const UIWidgets::ViewInfo& info);
};

}  // namespace ORVANE

#endif
