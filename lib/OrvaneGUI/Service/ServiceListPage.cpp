/*
 * Builds a picture widget that lies on a page without taking input, and paints two header marks by
 * choosing a picture from the state flags. No state is kept between calls.
 */
#include "OrvaneGUI/Service/ServiceListPage.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>

#include <QString>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"

namespace ORVANE {

kerr_t addServicePageBase(QWidget& page, const QRect& rect, const char* picture) {
    UIWidgets::PABase* base = new (std::nothrow) UIWidgets::PABase(&page);
    if (base == nullptr) return kFail;
    base->setGeometry(rect);
    (void)base->addState(KVariant(0), UIWidgets::PaintStateInfo::ImageType(2), picture);
    // Mouse events must pass through to what lies around and beneath the picture, so both the
    // widget and Qt are told to ignore them.
    base->setClickable(false);
    base->setDebuggable(false);
    (void)base->setOpaquePaint(false);
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Qt keeps a child hidden if it is made after its parent became visible.
    base->show();
    return 0;
}

void drawServiceListSortMark(QPainter& painter, const QPoint& position, bool reverse, bool pressed) {
    QString picture = QString::fromLatin1(reverse ? ":/Service/Scene/scn_title_sort_down" : ":/Service/Scene/scn_title_sort_up");
    if (pressed) picture += QLatin1String("_handled");
    UIWidgets::DrawHelper::drawImage(painter, position, picture);
}

void drawServiceListLock(QPainter& painter, const QPoint& position, bool pressed) {
    UIWidgets::DrawHelper::drawImage(
        painter, position,
        QString::fromLatin1(pressed ? ":/Service/Scene/scn_title_lock_handled" : ":/Service/Scene/scn_title_lock"));
}

}  // namespace ORVANE
