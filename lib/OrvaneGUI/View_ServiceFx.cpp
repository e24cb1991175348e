#include "OrvaneGUI/View_ServiceFx.h"

namespace ORVANE {

View_ServiceFx::View_ServiceFx(UIWidgets::ViewInfo& info, QWidget* parent)
    : OrvaneView(info, parent), m_fxChInfo(OrvaneChInfo::INVALID_DATA) {
    setObjectName(QStringLiteral("View_ServiceFx"));
}

kerr_t View_ServiceFx::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = OrvaneView::eventOpen(rect, options);
    if (r < 0) return r;
    setGeometry(rect);
    // An open without a unit (back from the library) keeps the unit shown.
    const QVariant selected = options.value(QStringLiteral("_SelectedChannel"));
    if (selected.isValid()) {
        const OrvaneChInfo unit(selected.toUInt());
        if (unit.isValid()) m_fxChInfo = unit;
    }
    return r;
}

}  // namespace ORVANE
