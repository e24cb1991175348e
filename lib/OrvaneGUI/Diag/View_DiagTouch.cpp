/*
 * Collects touch and mouse points as coloured dots on an off-screen pixmap and shows that pixmap
 * under a grid, with buttons or a knob to end the test. Input handlers feed drawPoint, which
 * blends a cached dot image into the pixmap and requests a repaint of the small area it changed;
 * paintBase later composes what is seen. One painter stays open on the pixmap between dots, so
 * code that reads, fills or deletes the pixmap has to end that painter first. Pass and fail, from
 * button or knob, meet in closeAndAnswer.
 */
#include "OrvaneGUI/Diag/View_DiagTouch.h"

#include <QMouseEvent>
#include <QPainter>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "OrvaneGUI/OrvaneTouchPoints_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory TouchPageFactory;
// Compared with the requested id when the page opens and sent back with the result, so both sides
// must use the same value.
const int kTouchCommandId = 34;

#define TOUCH_ROW(type, name, tag, x, y, w, h)                                                                   \
    {                                                                                                            \
        TouchPageFactory::type, name, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, true, nullptr,    \
            nullptr, nullptr, nullptr                                                                            \
    }
// The tags tie the rows to the code: the constructor, pressButton, paintButton and paintBase all
// select by 0 to 3, so a renumbered row needs changes there too. The buttons keep 5 pixels from
// the edges of a 1024 x 600 page: PASS ends at 959 + 60 = 1019, CLEAR at 547 + 48 = 595.
const TouchPageFactory::WidgetData kTouchPageWidgets[] = {
    TOUCH_ROW(WT_BASE, "BASE", 0, 0, 0, 1024, 600),  TOUCH_ROW(WT_BUTTON, "FAIL", 1, 5, 5, 60, 48),
    TOUCH_ROW(WT_BUTTON, "CLEAR", 2, 5, 547, 60, 48), TOUCH_ROW(WT_BUTTON, "PASS", 3, 959, 5, 60, 48),
    {}};
#undef TOUCH_ROW

// A dot as drawn on the canvas, once per colour: a circle of radius 5
// around the centre of a 12 x 12 image (the centre pixel's corner at 6, 6),
// antialiased, in the colour's solid brush and 1-pixel pen. Blending it is
// drawing it, at a fraction of the cost.
const QImage& touchDotSprite(unsigned int id) {
    static QImage sprites[8];
    // Ids outside 1 to 6 share slot 0, which keeps the index inside the array: id 3 uses slot 3,
    // id 9 uses slot 0.
    const unsigned int slot = id >= 1 && id <= 6 ? id : 0;
    QImage& sprite = sprites[slot];
    if (sprite.isNull()) {
        const QColor c = touchPointColour(slot);
        sprite = QImage(12, 12, QImage::Format_ARGB32_Premultiplied);
        // A new QImage has undefined pixels; without this fill the corners around the circle would
        // blend garbage into the canvas.
        sprite.fill(Qt::transparent);
        QPainter painter(&sprite);
        painter.setBrush(QBrush(c, Qt::SolidPattern));
        painter.setPen(QPen(c, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter.setRenderHint(QPainter::Antialiasing, true);
        // Radius 5 plus half the 1-pixel pen reaches 5.5 from the centre, so the circle spans 0.5
        // to 11.5 and is not clipped by the 12 x 12 image.
        painter.drawEllipse(QPointF(6, 6), 5, 5);
    }
    return sprite;
}

}  // namespace

UIWidgets::View* View_DiagTouch::ViewHolder_DiagTouch::createInstance(QWidget* parent) {
    return new View_DiagTouch(viewInfo(), parent);
}

View_DiagTouch::View_DiagTouch(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    setObjectName(QStringLiteral("View_DiagTouch"));
    // Used when there is no GUI root or the layer is null; otherwise the layer's own size wins.
    QSize size(1024, 600);
    if (OrvaneGUISystem* root = diagGUIRoot()) {
        UIWidgets::ViewLayer& layer = root->viewLayer(info.layerName());
        if (!layer.isNull()) size = layer.rect().size();
    }
    setFixedSize(size);
    // The widgets must exist before the loop below, which finds them among this view's children
    // and connects them by tag.
    TouchPageFactory factory;
    (void)factory.create(this, kTouchPageWidgets);
    for (QObject* child : children()) {
        UIWidgets::PAWidget* w = qobject_cast<UIWidgets::PAWidget*>(child);
        if (w == nullptr) continue;
        UIWidgets::PAButton* b = qobject_cast<UIWidgets::PAButton*>(w);
        if (b != nullptr && w->tag() >= 1 && w->tag() <= 3) {
            connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_DiagTouch::paintButton);
            connect(b, &UIWidgets::PAButton::pressed, this, &View_DiagTouch::pressButton);
        } else if (w->tag() == 0 && qobject_cast<UIWidgets::PABase*>(w) != nullptr) {
            m_Base = static_cast<UIWidgets::PABase*>(w);
            connect(m_Base, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_DiagTouch::paintBase);
            connect(m_Base, &UIWidgets::PAWidget::delegateTouchEvent, this, &View_DiagTouch::touchEvent);
        }
    }
    // Created after setFixedSize, so width() and height() are final. A new pixmap's content is
    // undefined until clearPixmap fills it.
    m_Canvas = new QPixmap(width(), height());
    (void)clearPixmap();
}

View_DiagTouch::~View_DiagTouch() {
    // A painter must not outlive the pixmap it draws on, so it goes first.
    endCanvasPainter();
    delete m_Canvas;
}

kerr_t View_DiagTouch::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // A request for another command id is declined before focus or the base class is touched.
    if (options.value(QStringLiteral("_Diag_CommandId")) != QVariant(kTouchCommandId)) return UIWidgets::RES_IGNORED;
    // One step: the reply always carries sequence number 0.
    (void)options.value(QStringLiteral("_Diag_SequenceNo")).toUInt();
    setFocus(Qt::OtherFocusReason);
    return View::eventOpen(rect, options);
}

kerr_t View_DiagTouch::eventClose() {
    (void)View::eventClose();
    clearFocus();
    return UIWidgets::RES_NONE;
}

kerr_t View_DiagTouch::clearPixmap() {
    // Drops a coordinate box still waiting to be drawn, so that the next paint does not put an old
    // position on the wiped canvas.
    m_BoxPending = false;
    // Filling a pixmap while a painter is active on it is undefined in Qt.
    endCanvasPainter();
    m_Canvas->fill(Qt::white);
    if (m_Base) m_Base->update();
    return 0;
}

QPainter* View_DiagTouch::canvasPainter() const {
    if (m_CanvasPainter == nullptr) m_CanvasPainter = new QPainter(m_Canvas);
    return m_CanvasPainter;
}

// May be called with no painter open, since deleting a null pointer does nothing.
void View_DiagTouch::endCanvasPainter() const {
    delete m_CanvasPainter;
    m_CanvasPainter = nullptr;
}

kerr_t View_DiagTouch::drawPoint(const QPoint& p, unsigned int id) {
    // Offsets by 6 to put the sprite's centre on the point: for (100, 50) it covers x 94 to 105
    // and y 44 to 55, the same pixels as the rectangle below.
    canvasPainter()->drawImage(p.x() - 6, p.y() - 6, touchDotSprite(id));
    // Only the dot's 12 x 12 and the box are repainted, never the screen.
    const QRect dot(QPoint(p.x() - 6, p.y() - 6), QPoint(p.x() + 5, p.y() + 5));
    if (m_Base != nullptr) {
        // The first 32 dots after a paint each request their own area. From the 33rd on they are
        // merged into one growing rectangle, and a dot that already lies inside it needs no new
        // request.
        if (++m_DotsSincePaint <= 32) {
            m_Base->update(dot);
        } else {
            const QRect grown = m_BurstArea | dot;
            if (grown != m_BurstArea) m_Base->update(grown);
            m_BurstArea = grown;
        }
    }
    m_BoxPoint = p;
    // One request per pending box is enough, because the text is taken from m_BoxPoint only when
    // the canvas is shown.
    if (!m_BoxPending && m_Base) m_Base->update(QRect((width() - 100) / 2, 5, 100, 50));
    m_BoxPending = true;
    return 0;
}

void View_DiagTouch::drawPendingBox() const {
    if (!m_BoxPending) {
        endCanvasPainter();
        return;
    }
    m_BoxPending = false;
    QPainter& painter = *canvasPainter();
    const QRect box((width() - 100) / 2, 5, 100, 50);
    // The previous coordinates are part of the canvas pixels, so they must be erased or the texts
    // would pile up.
    painter.fillRect(box, Qt::white);
    static const QFont font = [] {
        QFont f;
        f.setPixelSize(20);
        return f;
    }();
    painter.setFont(font);
    painter.setPen(Qt::gray);
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("(%1,%2)").arg(m_BoxPoint.x()).arg(m_BoxPoint.y()));
    endCanvasPainter();
}

// Writes any pending box and ends the painter before handing out the pixmap; read the canvas
// through here rather than through m_Canvas.
const QPixmap& View_DiagTouch::canvas() const {
    drawPendingBox();
    return *m_Canvas;
}

void View_DiagTouch::mousePressEvent(QMouseEvent* e) {
    if (e) (void)drawPoint(QPoint(qRound(e->localPos().x()), qRound(e->localPos().y())), 0);
}

void View_DiagTouch::mouseMoveEvent(QMouseEvent* e) {
    if (e) (void)drawPoint(QPoint(qRound(e->localPos().x()), qRound(e->localPos().y())), 0);
}

void View_DiagTouch::mouseReleaseEvent(QMouseEvent*) {}

void View_DiagTouch::touchEvent(UIWidgets::PAWidget*, QTouchEvent& event, bool&) {
    forEachDrawnTouchPoint(event, [this](const QPoint& p, unsigned int id) { (void)drawPoint(p, id); });
}

void View_DiagTouch::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    // This paint settles the areas requested so far, so the count and the merged rectangle start
    // afresh.
    m_DotsSincePaint = 0;
    m_BurstArea = QRect();
    QPainter p(widget);
    p.setPen(QPen(Qt::gray, 1));
    p.drawPixmap(0, 0, canvas());
    // Starting at -20 puts the visible vertical lines at x = 40, 100, 160 and so on, while the
    // horizontal ones start at y = 0.
    for (int x = -20; x < widget->width(); x += 60) p.drawLine(x, 0, x, widget->height());
    for (int y = 0; y < widget->height(); y += 60) p.drawLine(0, y, widget->width(), y);
    p.setPen(QPen(Qt::magenta, 2, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    p.setBrush(Qt::NoBrush);
    UIWidgets::PAWidget* framed = findChildByTag(m_Selected == SELECT_PASS ? 3 : 1, ~0u);
    if (framed != nullptr) {
        const QRect g = framed->geometry();
        // For FAIL at (5, 5), 60 x 48, this gives (4, 4), 62 x 50: the outline runs one pixel
        // outside the button, which would otherwise cover it.
        p.drawRect(QRect(g.x() - 1, g.y() - 1, g.width() + 2, g.height() + 2));
    }
}

void View_DiagTouch::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget == nullptr) return;
    const unsigned int tag = widget->tag();
    if (tag < 1 || tag > 3) {
        returnConsumed = false;
        return;
    }
    QPainter p(widget);
    UIWidgets::DrawHelper::fillRect(p, widget->rect(), QColor(QStringLiteral("darkGray")));
    p.setPen(Qt::black);
    p.drawText(widget->rect(), Qt::AlignCenter, widget->objectName());
}

void View_DiagTouch::pressButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    switch (pButton->tag()) {
    case 1: (void)closeViewAndSendFail(); break;
    case 2: (void)clearPixmap(); break;
    case 3: (void)closeViewAndSendPass(); break;
    default: break;
    }
}

bool View_DiagTouch::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e != nullptr && e->panelId().function() == kDiagKnobFunction) {
        // A single tick selects: +1 is PASS, -1 is FAIL. Other counts leave the selection as it
        // was.
        if (e->ticks() == 1) m_Selected = SELECT_PASS;
        if (e->ticks() == -1) m_Selected = SELECT_FAIL;
        if (m_Base) m_Base->update();
    }
    return true;
}

bool View_DiagTouch::panelButtonRelease(UIWidgets::HUIButtonEvent* e) {
    // Answers with the current selection, which starts as FAIL, so a release without turning the
    // knob first reports a failure.
    if (e != nullptr && e->panelId().function() == kDiagKnobFunction)
        (void)(m_Selected == SELECT_PASS ? closeViewAndSendPass() : closeViewAndSendFail());
    return true;
}

kerr_t View_DiagTouch::closeViewAndSendPass() { return closeAndAnswer(true); }
kerr_t View_DiagTouch::closeViewAndSendFail() { return closeAndAnswer(false); }

// Requests the close, then replies, then asks View_Diag to take the focus. The results of these
// calls are discarded, so 0 is returned regardless. No data member is used once the close has been
// requested.
kerr_t View_DiagTouch::closeAndAnswer(bool pass) {
    UIWidgets::IGUISystem& gui = getGUISystem();
    (void)gui.sendCloseViewEvent(QStringLiteral("LayerDiagUpper"), QString(), true);
    (void)DiagFramework::DiagAccessor::replyDiagResult(
        kTouchCommandId, 0, pass ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL, nullptr);
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_Diag_Event")] = QStringLiteral("SET_FOCUS_DIAG_VIEW");
    (void)gui.sendNotificationEvent(options, QStringLiteral("LayerDiag"), QStringLiteral("View_Diag"), true);
    return 0;
}

}  // namespace ORVANE
