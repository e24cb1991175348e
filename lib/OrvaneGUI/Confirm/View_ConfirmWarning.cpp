/*
 * Sets the icon of a warning popup from its options on opening, and has the warning manager close
 * that popup once the view has closed.
 */
#include "OrvaneGUI/Confirm/View_ConfirmWarning.h"

#include "WMSG/WarningManager.h"

namespace ORVANE {

View_ConfirmWarning::View_ConfirmWarning(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmWarning::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    const QVariant level = options.value(QStringLiteral("_Level"));
    if (level.isValid()) {
        // toUInt gives 0 for a value that cannot be read as a number, so such a level shows as
        // information.
        const unsigned int type = level.toUInt();
        (void)setConfirmationLevel(type == 0 ? LEVEL_INFORMATION : type == 2 ? LEVEL_ERROR : LEVEL_WARNING);
    }
    return r;
}

kerr_t View_ConfirmWarning::eventClosed() {
    (void)WMSG::WarningManager::getInstance()->closePriorPopup();
    return UIWidgets::RES_NONE;
}

}  // namespace ORVANE
