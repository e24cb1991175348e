/*
 * Sizes a key panel to its view layer once, at construction, and moves it back to its stored place
 * after a successful base opening. Each handler runs the base first and returns its failure code
 * unchanged, otherwise 0.
 */
#include "View_EditorSurfacePanel.h"

namespace ORVANE {

View_EditorSurfacePanel::View_EditorSurfacePanel(UIWidgets::ViewInfo& info, QWidget* parent, const char* objectName,
                                                 QPoint place)
    : UIWidgets::View(info, parent), m_Place(place) {
    setObjectName(QString::fromLatin1(objectName));
    const QRect layer = getGUISystem().viewLayer(info.layerName()).rect();
    setFixedSize(layer.width(), layer.height());
}

View_EditorSurfacePanel::~View_EditorSurfacePanel() = default;

kerr_t View_EditorSurfacePanel::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = UIWidgets::View::eventOpen(rect, options);
    if (KLIB_FAILED(r)) return r;
    // Done last, so that m_Place wins over any position the base has set.
    move(m_Place);
    return 0;
}

kerr_t View_EditorSurfacePanel::eventClose() {
    const kerr_t r = UIWidgets::View::eventClose();
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorSurfacePanel::eventRefresh() {
    const kerr_t r = UIWidgets::View::eventRefresh();
    return KLIB_FAILED(r) ? r : 0;
}

}  // namespace ORVANE
