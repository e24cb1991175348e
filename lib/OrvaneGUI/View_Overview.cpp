#include "OrvaneGUI/View_Overview.h"

namespace ORVANE {

View_Overview::View_Overview(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
    setObjectName(QStringLiteral("View_Overview"));
    if (!info.viewMemory().contains(QStringLiteral("_OverviewMode"))) (void)setOverviewMode(OVERVIEW_MODE_MODULE);
}

kerr_t View_Overview::setOverviewMode(OverviewMode mode) {
    viewInfo().setViewMemory(QStringLiteral("_OverviewMode"), QVariant::fromValue(mode));
    return 0;
}

View_Overview::OverviewMode View_Overview::overviewMode() const {
    return (OverviewMode)overviewModeOf(viewInfo());
}

int View_Overview::overviewModeOf(const UIWidgets::ViewInfo& info) {
    QVariant stored = info.viewMemory().value(QStringLiteral("_OverviewMode"));
    if (!stored.isValid()) return 0;
    const int type = qMetaTypeId<OverviewMode>();
    if (stored.userType() == type) return (int)stored.value<OverviewMode>();
    if (!stored.convert(type)) return 0;
    return (int)stored.value<OverviewMode>();
}

}  // namespace ORVANE
