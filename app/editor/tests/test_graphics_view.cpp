// The graphics view's own delivery of touches and mouse input to the widget
// under the point.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QGraphicsProxyWidget>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>
#include <QTouchEvent>

#include <memory>
#include <vector>

#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGraphicsView.h"
#include "RigApp.h"
#include "UI/GUISystem/gui_View.h"

namespace {

// Sends hand-made touch, mouse and context menu events to a graphics view and checks which widget
// of the embedded surface gets them. The fixture lays two touch-recording keys and a
// press-counting page on one surface, wraps it in a scene's proxy item and shows it in a view of
// the same size, so viewport, scene and surface coordinates agree. What reaches a key is stored as
// a Touch record in order of arrival. A touch sequence spans several calls of touch(), and a later
// step relies on the targets chosen when the fingers went down.
struct Touch {
    QEvent::Type type;
    Qt::TouchPointStates states;
    std::vector<QPointF> points;
};

// A console key takes touches.
class TouchTarget : public QWidget {
public:
    // Without this attribute Qt does not hand touch events to the widget.
    explicit TouchTarget(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_AcceptTouchEvents, true); }
    std::vector<Touch> touches;

protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::TouchBegin || e->type() == QEvent::TouchUpdate || e->type() == QEvent::TouchEnd) {
            QTouchEvent* t = static_cast<QTouchEvent*>(e);
            // The event lives just for the delivery, so its type, states and points are copied
            // out.
            Touch got{e->type(), t->touchPointStates(), {}};
            for (const QTouchEvent::TouchPoint& p : t->touchPoints()) got.points.push_back(p.pos());
            touches.push_back(got);
            // Reports the touch as handled, so it is not passed on to the parent.
            return true;
        }
        return QWidget::event(e);
    }
};

class ClickView : public UIWidgets::View {
public:
    ClickView(UIWidgets::ViewInfo& info, QWidget* parent) : UIWidgets::View(info, parent) {}
    int presses = 0;
    QPoint last;

protected:
    // The base class is not called and the event stays accepted, so one delivery counts once and
    // does not climb to the surface.
    void mousePressEvent(QMouseEvent* e) override {
        ++presses;
        last = e->pos();
    }
};

class GraphicsViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        (void)rig::app();
        surface = new QWidget;
        surface->resize(400, 200);
        left = new TouchTarget(surface);
        left->setGeometry(10, 10, 100, 50);
        right = new TouchTarget(surface);
        right->setGeometry(200, 10, 100, 50);
        page = new ClickView(info, surface);
        page->setGeometry(0, 100, 300, 100);
        scene.reset(new QGraphicsScene);
        // The proxy takes ownership of the surface and, through it, of the keys and the page, so
        // the fixture deletes none of them itself.
        proxy = scene->addWidget(surface);
        view.reset(new ORVANE::OrvaneGraphicsView);
        view->setScene(scene.get());
        view->setFrameShape(QFrame::NoFrame);
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // With no frame, no scroll bars and the scene held at the top left, a viewport pixel has
        // the same coordinates in the scene.
        view->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        view->setProxyItem(proxy);
        view->setAttribute(Qt::WA_AcceptTouchEvents, true);
        view->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, true);
        view->resize(400, 200);
        view->show();
        // Qt keeps registered devices to the end: one for the program.
        static QTouchDevice* shared = QTest::createTouchDevice();
        device = shared;
    }

    void touch(QEvent::Type type, const std::vector<std::pair<int, std::pair<Qt::TouchPointState, QPointF>>>& pts) {
        QList<QTouchEvent::TouchPoint> list;
        Qt::TouchPointStates states;
        for (const auto& p : pts) {
            QTouchEvent::TouchPoint tp(p.first);
            tp.setState(p.second.first);
            // The position is in viewport coordinates; the scene and screen positions of the point
            // are left unset.
            tp.setPos(p.second.second);
            list << tp;
            // The event's overall state is the union of its points' states, as Qt builds it.
            states |= p.second.first;
        }
        QTouchEvent e(type, device, Qt::NoModifier, states, list);
        (void)QCoreApplication::sendEvent(view->viewport(), &e);
    }

    void TearDown() override {
        // The view goes before the scene it shows, which it does not own. Deleting the scene then
        // takes the proxy and the widgets along.
        view.reset();
        scene.reset();
    }

    // Handed to the page by reference. As a member it outlives the page, which goes with the scene
    // in TearDown.
    UIWidgets::ViewInfo info{"LayerMain", "View_Page"};
    // Made once the application object exists.
    std::unique_ptr<QGraphicsScene> scene;
    QWidget* surface = nullptr;
    TouchTarget* left = nullptr;
    TouchTarget* right = nullptr;
    ClickView* page = nullptr;
    QGraphicsProxyWidget* proxy = nullptr;
    std::unique_ptr<ORVANE::OrvaneGraphicsView> view;
    QTouchDevice* device = nullptr;
};

TEST_F(GraphicsViewTest, TwoFingersOnTwoButtonsBeginTwoTouches) {
    touch(QEvent::TouchBegin, {{1, {Qt::TouchPointPressed, QPointF(20.4, 20)}},
                               {2, {Qt::TouchPointPressed, QPointF(210, 20.6)}}});
    ASSERT_EQ(left->touches.size(), 1u);
    ASSERT_EQ(right->touches.size(), 1u);
    // Each key gets one begin that carries both fingers, with positions rounded to whole pixels:
    // 20.4 becomes 20 and 20.6 becomes 21.
    for (TouchTarget* t : {left, right}) {
        EXPECT_EQ(t->touches[0].type, QEvent::TouchBegin);
        EXPECT_EQ(t->touches[0].states, Qt::TouchPointStates(Qt::TouchPointPressed));
        // Both points, in scene pixels, in the incoming order.
        EXPECT_EQ(t->touches[0].points, (std::vector<QPointF>{QPointF(20, 20), QPointF(210, 21)}));
    }

    // The first finger slides off its button: its button keeps it.
    touch(QEvent::TouchUpdate, {{1, {Qt::TouchPointMoved, QPointF(350, 150)}},
                                {2, {Qt::TouchPointStationary, QPointF(210, 21)}}});
    ASSERT_EQ(left->touches.size(), 2u);
    EXPECT_EQ(left->touches[1].type, QEvent::TouchUpdate);
    // The second finger is stationary, so its key hears nothing of this update.
    EXPECT_EQ(right->touches.size(), 1u);
    // One finger lifts while the other stays down, so the viewport still gets an update; for the
    // key of the lifted finger it has to become an end.
    touch(QEvent::TouchUpdate, {{1, {Qt::TouchPointReleased, QPointF(350, 150)}},
                                {2, {Qt::TouchPointStationary, QPointF(210, 21)}}});
    ASSERT_EQ(left->touches.size(), 3u);
    EXPECT_EQ(left->touches[2].type, QEvent::TouchEnd);

    // The second button goes while its finger is down: the rest is silent.
    delete right;
    right = nullptr;
    touch(QEvent::TouchEnd, {{2, {Qt::TouchPointReleased, QPointF(210, 21)}}});
    // Still three: the release of the orphaned finger did not go to the other key.
    EXPECT_EQ(left->touches.size(), 3u);
}

// The press at (350, 50) lies right of the second key, which ends at x 299, and above the page,
// which starts at y 100. The target is settled at the press, so moving onto the left key later
// does not give the touch to it.
TEST_F(GraphicsViewTest, ATouchBeganOffTheWidgetsSendsNothing) {
    touch(QEvent::TouchBegin, {{5, {Qt::TouchPointPressed, QPointF(350, 50)}}});
    touch(QEvent::TouchUpdate, {{5, {Qt::TouchPointMoved, QPointF(20, 20)}}});
    touch(QEvent::TouchEnd, {{5, {Qt::TouchPointReleased, QPointF(20, 20)}}});
    EXPECT_TRUE(left->touches.empty());
    EXPECT_TRUE(right->touches.empty());
}

TEST_F(GraphicsViewTest, AClickOnAViewsBackgroundReachesItDirectlyToo) {
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(150, 150));
    // One click counts twice: once through the scene and its proxy, once straight from the view.
    // The page starts at y 100, so (150, 150) arrives as (150, 50).
    EXPECT_EQ(page->presses, 2);
    EXPECT_EQ(page->last, QPoint(150, 50));
    // Over a widget that is not a view: only the scene's road.
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(page->presses, 2);
}

}  // namespace

TEST_F(GraphicsViewTest, ARightClickOnATextFieldRunsItsMenuEscapeLeavesIt) {
    auto* field = new ORVANE::Widget_OrvaneLineEdit(surface);
    field->setGeometry(150, 65, 100, 30);
    field->setText("name");
    // A child added to a parent that is already visible stays hidden until it is shown.
    field->show();
    QSignalSpy focusOut(field, &UIWidgets::PALineEdit::focusOut);
    QStringList seen;
    // The menu runs its own event loop inside contextMenuEventProc, so that call does not return
    // while the menu is open. The timer is queued first and fires within that loop, where it reads
    // the menu and closes it.
    QTimer::singleShot(0, [&] {
        ASSERT_TRUE(rig::pumpUntil([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
                                   3000));
        QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        seen << menu->objectName();
        // Separators are skipped and the shortcut after the tab is cut off, so "&Undo" followed by
        // a tab and its keys is stored as "&Undo".
        for (QAction* a : menu->actions())
            if (!a->isSeparator()) seen << a->text().section('\t', 0, 0);
        QTest::keyClick(menu, Qt::Key_Escape);
    });
    QContextMenuEvent over(QContextMenuEvent::Mouse, QPoint(160, 75), view->viewport()->mapToGlobal(QPoint(160, 75)));
    EXPECT_TRUE(view->contextMenuEventProc(&over));
    EXPECT_EQ(seen, QStringList({"qt_edit_menu", "&Undo", "&Redo", "&Cut", "&Copy", "&Paste", "Delete", "Select All"}));
    EXPECT_EQ(focusOut.count(), 1);
    // The field must not keep a pointer to the menu once it has closed.
    EXPECT_EQ(field->contextMenu(), nullptr);
    // Anywhere else the request takes the normal road.
    QContextMenuEvent elsewhere(QContextMenuEvent::Mouse, QPoint(20, 20), view->viewport()->mapToGlobal(QPoint(20, 20)));
    // False tells the caller that the request was not handled here; (20, 20) lies on the left key.
    EXPECT_FALSE(view->contextMenuEventProc(&elsewhere));
}
