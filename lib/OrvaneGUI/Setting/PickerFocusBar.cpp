/*
 * Frames the picker that has the focus with a pulsing border, using one bar widget that is moved
 * from picker to picker. The caller makes the bar with create, ties its time line to it with
 * setUpPulse and moves it with focus; paint then takes the opacity from the line. The caller also
 * holds the current picker, which focus writes and paint reads, so that pointer must be null or
 * point to a living picker.
 */
#include "OrvaneGUI/Setting/PickerFocusBar.h"

#include <new>

#include <QEasingCurve>
#include <QPainter>
#include <QRegion>
#include <QTimeLine>

#include "OrvaneGUI/Common/Widget_Picker.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace ORVANE {

namespace PickerFocusBar {

UIWidgets::PAWidget* create(UIWidgets::PAWidget* owner) {
    UIWidgets::PAWidget* bar = new (std::nothrow) UIWidgets::PAWidget(owner);
    if (bar == nullptr) return nullptr;
    bar->setObjectName(QStringLiteral("FocusBar"));
    bar->hide();
    bar->setClickable(false);
    (void)bar->setOpaquePaint(false);
    bar->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    return bar;
}

void setUpPulse(QTimeLine& line, UIWidgets::PAWidget* bar) {
    line.setDuration(2000);
    line.setUpdateInterval(100);
    line.setLoopCount(0);
    // The sine curve runs 0, 1, 0 in each loop, so paint's opacity goes 1.0, 0.3, 1.0 and the
    // endless loop joins without a jump.
    line.setEasingCurve(QEasingCurve(QEasingCurve::SineCurve));
    // The bar is a child of the line's owner, so it outlives the line.
    // A step repaints the frame's ring, not the picker inside it.
    (void)QObject::connect(&line, &QTimeLine::valueChanged, &line, [bar](qreal) {
        if (bar == nullptr) return;
        const QRect r = bar->rect();
        bar->update(QRegion(r) - QRegion(r.adjusted(kBorder, kBorder, -kBorder, -kBorder)));
    });
}

kerr_t focus(UIWidgets::PAWidget* bar, Widget_Picker*& current, Widget_Picker* picker, kerr_t failure) {
    if (bar == nullptr) return failure;
    if (picker == nullptr) {
        // The bar stays where it is, but paint draws nothing without a current picker.
        current = nullptr;
        return 0;
    }
    if (picker->hasFocus() && picker == current) return 0;
    QWidget* owner = bar->parentWidget();
    // The bar's geometry counts from its parent, while the picker may lie deeper; mapTo needs
    // owner to be an ancestor of the picker.
    const QPoint at = owner != nullptr ? picker->mapTo(owner, QPoint(0, 0)) : picker->pos();
    // A 100x50 picker gets a 106x56 bar, whose 3-pixel ring lies wholly outside the picker.
    bar->setGeometry(QRect(at, picker->size()).adjusted(-kOut, -kOut, kOut, kOut));
    bar->raise();
    bar->show();
    picker->setFocus(Qt::OtherFocusReason);
    current = picker;
    bar->update();
    return 0;
}

void paint(UIWidgets::PAWidget* bar, const Widget_Picker* current, const QTimeLine& line) {
    if (bar == nullptr || current == nullptr || !current->hasFocus()) return;
    QPainter painter(bar);
    painter.setOpacity((1.0 - line.currentValue()) * 0.7 + 0.3);
    (void)UIWidgets::DrawHelper::drawImage9Parts(painter, bar->rect(), QLatin1String(":/ChView/ChView_focus_pink"),
                                                 kBorder, kBorder, kBorder, kBorder);
}

}  // namespace PickerFocusBar

}  // namespace ORVANE
