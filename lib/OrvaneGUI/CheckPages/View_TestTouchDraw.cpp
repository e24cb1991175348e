/*
 * Keeps all that is drawn in one pixmap: mouse and touch input both end in drawPoint(), which
 * paints into m_Drawing and asks for a repaint of the changed areas, and paintEvent() copies the
 * pixmap out with the grid on top. The grid never enters the pixmap, so clearing leaves it
 * standing. The constructor builds the two keys from a table and wires them by tag.
 */
#include "OrvaneGUI/CheckPages/View_TestTouchDraw.h"

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/CheckPages/CheckPagesShared_p.h"
#include "OrvaneGUI/OrvaneTouchPoints_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory TouchDrawFactory;

// An empty entry closes the table; a new key goes before it and needs its tag in isTouchDrawKey(),
// or the constructor leaves it unconnected.
const TouchDrawFactory::WidgetData kTouchDrawKeys[] = {
    {TouchDrawFactory::WT_BUTTON, "Clear", View_TestTouchDraw::TAG_CLEAR, 5, 5, 50, 40, nullptr, nullptr, nullptr,
     true, false, true, nullptr, nullptr, nullptr, nullptr},
    {TouchDrawFactory::WT_BUTTON, "Back", View_TestTouchDraw::TAG_BACK, 745, 5, 50, 40, nullptr, nullptr, nullptr,
     true, false, true, nullptr, nullptr, nullptr, nullptr},
    {}};

// The last point's coordinates, painted into the drawing itself.
const QRect kTouchDrawBox(QPoint(360, 5), QPoint(439, 34));

bool isTouchDrawKey(const UIWidgets::PAWidget& w) {
    return w.tag() == View_TestTouchDraw::TAG_CLEAR || w.tag() == View_TestTouchDraw::TAG_BACK;
}

}  // namespace

View_TestTouchDraw::View_TestTouchDraw(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_TestTouchDraw"));
    setFixedSize(checkPageSize(*this));
    connect(this, &UIWidgets::PAWidget::delegateTouchEvent, this, &View_TestTouchDraw::touchEvent);
    TouchDrawFactory factory;
    (void)factory.create(this, kTouchDrawKeys);
    for (QObject* child : children()) {
        UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(child);
        if (key == nullptr || !isTouchDrawKey(*key)) continue;
        connect(key, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_TestTouchDraw::paintButton);
        connect(key, &UIWidgets::PAButton::pressed, this, &View_TestTouchDraw::pressButton);
    }
    // Made only after setFixedSize(), since it takes its size from the page; a new pixmap holds
    // undefined pixels until the fill that follows.
    m_Drawing = QPixmap(width(), height());
    (void)clearPixmap();
}

kerr_t View_TestTouchDraw::clearPixmap() {
    m_Drawing.fill(Qt::white);
    update();
    return 0;
}

kerr_t View_TestTouchDraw::drawPoint(const QPoint& point, unsigned int id) {
    const int x = point.x(), y = point.y();
    const QColor colour = touchPointColour(id);
    QPainter p(&m_Drawing);
    p.setBrush(QBrush(colour, Qt::SolidPattern));
    p.setPen(QPen(QBrush(colour), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    p.drawEllipse(QRect(QPoint(x - 5, y - 5), QPoint(x + 4, y + 4)));
    // One pixel wider on each side than the dot's rectangle, so that the outline is repainted too:
    // at x = 100 the dot's rectangle spans 95 to 104, the update 94 to 105.
    update(QRect(QPoint(x - 6, y - 6), QPoint(x + 5, y + 5)));
    p.setPen(QColor(Qt::gray));
    // Wiping the box first removes the previous coordinates; painted after the dot, it also covers
    // a dot that falls inside it.
    p.fillRect(kTouchDrawBox, Qt::white);
    p.drawText(kTouchDrawBox, Qt::AlignHCenter | Qt::AlignVCenter, QStringLiteral("(%1,%2)").arg(x).arg(y));
    update(kTouchDrawBox);
    return 0;
}

void View_TestTouchDraw::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.drawPixmap(0, 0, m_Drawing);
    p.setPen(QPen(QColor(Qt::gray), 1));
    // Starting at 40 centres the columns: 40 pixels remain at both edges of the 800-pixel width.
    for (int x = 40; x <= 760; x += 60) p.drawLine(x, 0, x, 480);
    for (int y = 0; y <= 420; y += 60) p.drawLine(0, y, 800, y);
}

void View_TestTouchDraw::mousePressEvent(QMouseEvent* e) {
    if (e != nullptr) (void)drawPoint(e->localPos().toPoint(), 0);
}

void View_TestTouchDraw::mouseMoveEvent(QMouseEvent* e) {
    if (e != nullptr) (void)drawPoint(e->localPos().toPoint(), 0);
}

void View_TestTouchDraw::mouseReleaseEvent(QMouseEvent*) {}

void View_TestTouchDraw::touchEvent(UIWidgets::PAWidget*, QTouchEvent& event, bool&) {
    forEachDrawnTouchPoint(event, [this](const QPoint& p, unsigned int id) { (void)drawPoint(p, id); });
}

void View_TestTouchDraw::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (isTouchDrawKey(*widget)) {
        paintCheckPageKey(*widget);
        return;
    }
    // Any other key paints itself over the grey.
    QPainter p(widget);
    p.fillRect(widget->rect(), QColor(QStringLiteral("darkGray")));
    returnConsumed = false;
}

void View_TestTouchDraw::pressButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton->tag() == TAG_CLEAR)
        (void)clearPixmap();
    else if (pButton->tag() == TAG_BACK)
        closeCheckPage(*this);
}

}  // namespace ORVANE
