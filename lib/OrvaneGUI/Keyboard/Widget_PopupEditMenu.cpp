/*
 * Lays a small bar of three keys over a view and turns a touch on one of them into a copy, cut or
 * paste on a line edit. openAbove is the way in: it discards the previous menu, builds a new one
 * at the touch, moves the bar inside the view and shows it. The constructor creates the bar and
 * keys from the static tables and routes their mouse, paint and release events to the slots here.
 * The mouse slot records the touch in the bar's handled flag, and the paint slot reads that flag
 * to choose the images. Key tags link it all: they select the action, the highlight image and the
 * key that carries the nozzle.
 */
#include "OrvaneGUI/Keyboard/Widget_PopupEditMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QClipboard>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALineEdit.h"

namespace ORVANE {

namespace popupeditmenu_p {

using Factory = OrvaneWidgetFactory;

// The keys have a caption but no image of their own, because menuPaintEvent paints the background
// of the whole bar, pressed look included.
#define POPUP_EDIT_KEY(title)                                                                                     \
    {UIWidgets::PAButton::Push,                                                                                   \
     false,                                                                                                       \
     title,                                                                                                       \
     Qt::AlignCenter,                                                                                             \
     1,                                                                                                           \
     {{KVariant(0), 10, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}, \
      {}},                                                                                                        \
     0}
const UIWidgets::PAButtonData kCopy = POPUP_EDIT_KEY("COPY");
const UIWidgets::PAButtonData kCut = POPUP_EDIT_KEY("CUT");
const UIWidgets::PAButtonData kPaste = POPUP_EDIT_KEY("PASTE");
#undef POPUP_EDIT_KEY

const UIWidgets::PABaseData kBar = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

// The keys are 70 wide and touch each other: 10 to 79, 80 to 149 and 150 to 219 on a bar of 228.
// Their tags 1, 2 and 3 must keep this left to right order, since drawNozzle uses them as
// positions. The empty row ends the table, as create gets no length.
const Factory::WidgetData kButtons[] = {
    {Factory::WT_BUTTON, nullptr, 1, 10, 0, 70, 62, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kCopy, nullptr},
    {Factory::WT_BUTTON, nullptr, 2, 80, 0, 70, 62, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kCut, nullptr},
    {Factory::WT_BUTTON, nullptr, 3, 150, 0, 70, 62, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
     &kPaste, nullptr},
    {},
};
// The constructor finds the bar by the name BASE, so the two must change together.
const Factory::WidgetData kMenu[] = {
    {Factory::WT_BASE, "BASE", 0, 0, 0, Widget_PopupEditMenu::kBarWidth, Widget_PopupEditMenu::kBarHeight, nullptr,
     nullptr, nullptr, true, false, false, nullptr, nullptr, &kBar, kButtons},
    {},
};

// Indexed by tag minus one. Each image shows the whole bar with one key lit and is drawn in place
// of the plain one.
const char* const kHighlight[3] = {":/Common/Keyboard/pop_menu_handled_left",
                                   ":/Common/Keyboard/pop_menu_handled_center",
                                   ":/Common/Keyboard/pop_menu_handled_right"};

}  // namespace popupeditmenu_p

using namespace popupeditmenu_p;

// The edit is kept as a bare pointer and not owned, so it must outlive the menu's last key
// release.
Widget_PopupEditMenu::Widget_PopupEditMenu(UIWidgets::View& view, QPoint point, UIWidgets::PALineEdit* edit,
                                           EditMenuType type, NozzleType nozzle)
    : LocalPopup(view, false), m_NozzleType(nozzle), m_Edit(edit) {
    setObjectName(QStringLiteral("Widget_PopupEditMenu"));
    hide();
    Factory factory;
    (void)factory.create(this, kMenu);
    m_Base = findChild<UIWidgets::PAWidget*>(QStringLiteral("BASE"));
    // Without a bar the object stays hidden and unwired, which is why the other methods test
    // m_Base before using it.
    if (m_Base == nullptr) return;
    // Centres the bar on the touch. A touch at x 60 gives 60 - 114 = -54, so the bar starts at 0
    // and the nozzle moves to the left key.
    int x = point.x() - kBarWidth / 2;
    if (x < 0) {
        x = 0;
        m_NozzlePosition = 1;
    } else if (x > view.width() - 1) {
        x = view.width() - 1 - kBarWidth;
        m_NozzlePosition = 3;
    } else {
        m_NozzlePosition = 2;
    }
    // QRect takes both corners as inside the rectangle, hence the minus one. From y - 54 to y + 7
    // is 62 rows, which is kBarHeight, and the last 8 rows lie at or below the anchor.
    m_Base->setGeometry(QRect(QPoint(x, point.y() - 54), QPoint(x + kBarWidth - 1, point.y() + 7)));
    // A touch on the bar, or on a disabled key, must not reach the popup
    // below, which closes on any press outside its children.
    m_Base->setAttribute(Qt::WA_NoMousePropagation, true);
    connect(m_Base, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_PopupEditMenu::menuPaintEvent);
    QClipboard* clipboard = QApplication::clipboard();
    if (clipboard == nullptr) return;
    // Enabling is decided once, here. COPY and CUT need a selection and PASTE needs plain text on
    // the clipboard; a clipboard that changes while the menu is open does not update the keys.
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        if (b->tag() == TAG_COPY || b->tag() == TAG_CUT) b->setEnabled(type == Selection);
        if (b->tag() == TAG_PASTE) b->setEnabled(!clipboard->text(QClipboard::Clipboard).isEmpty());
        b->setAttribute(Qt::WA_NoMousePropagation, true);
        connect(b, &UIWidgets::PAButton::released, this, &Widget_PopupEditMenu::releaseButton);
        connect(b, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_PopupEditMenu::menuMouseEvent);
    }
}

Widget_PopupEditMenu::~Widget_PopupEditMenu() = default;

UIWidgets::PAButton* Widget_PopupEditMenu::button(unsigned int tag) const {
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>())
        if (b->tag() == tag) return b;
    return nullptr;
}

kerr_t Widget_PopupEditMenu::setBaseWidgetGeomtry(const QRect& rect) {
    if (m_Base == nullptr) return kFail;
    m_Base->setGeometry(rect);
    return 0;
}

// The anchor adds the edit's offset to the owner's, so the edit must be a direct child of the
// owner for the sum to be in view coordinates. The touch is clamped to the edit: with the owner at
// 100 and the edit at 10, a drag that ends at -5 anchors at 110.
kerr_t Widget_PopupEditMenu::openAbove(QWidget& owner, UIWidgets::PALineEdit& edit, QPoint point, EditMenuType type,
                                       QPointer<Widget_PopupEditMenu>& shown) {
    if (qobject_cast<UIWidgets::PAWidget*>(owner.parentWidget()) == nullptr) return kFail;
    UIWidgets::View* view = qobject_cast<UIWidgets::View*>(owner.parentWidget());
    if (view == nullptr) return 0;
    const QPoint anchor(owner.x() + edit.x() + qBound(0, point.x(), edit.width()), owner.y());
    // Deleting the old menu also clears the QPointer, and deleting null does nothing, so a first
    // call needs no special case.
    delete shown.data();
    shown = new (std::nothrow) Widget_PopupEditMenu(*view, anchor, &edit, type, NozzleBottom);
    if (shown.isNull()) return 0;
    if (shown->base() != nullptr) {
        QRect r = shown->base()->geometry();
        if (r.right() > view->width()) {
            r.moveRight(view->width() - 1);
            (void)shown->setBaseWidgetGeomtry(r);
        }
        // Tested after the right edge so that the left one wins in a view narrower than the bar.
        // At a width of 200 the right edge moves to 199, which puts the left at -28, and this
        // brings it back to 0.
        if (r.left() < 0) {
            r.moveLeft(0);
            (void)shown->setBaseWidgetGeomtry(r);
        }
    }
    shown->show();
    shown->raise();
    return 0;
}

// A disabled key leaves the menu open. Any other release ends in hide, which keeps the object
// until openAbove replaces it or its owner deletes it.
void Widget_PopupEditMenu::releaseButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || m_Edit == nullptr || !pButton->isEnabled()) return;
    QLineEdit* edit = m_Edit->lineEdit();
    switch (pButton->tag()) {
    case TAG_COPY: edit->copy(); break;
    case TAG_CUT: edit->cut(); break;
    case TAG_PASTE: edit->paste(); break;
    default: break;
    }
    hide();
}

// The keys share one background, so a press on one must repaint the whole bar. A disabled key
// reports the event as consumed.
void Widget_PopupEditMenu::menuMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed) {
    if (m_Base != nullptr) {
        if (event.type() == QEvent::MouseButtonPress) m_Base->setHandled(true);
        if (event.type() == QEvent::MouseButtonRelease) m_Base->setHandled(false);
        m_Base->update();
    }
    returnConsumed = widget != nullptr && !widget->isEnabled();
}

void Widget_PopupEditMenu::menuPaintEvent(UIWidgets::PAWidget*, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (m_Base == nullptr) return;
    QString image = QStringLiteral(":/Common/Keyboard/pop_menu");
    if (m_Base->isHandled()) {
        for (UIWidgets::PAButton* b : m_Base->findChildren<UIWidgets::PAButton*>()) {
            // The tag range keeps the index into kHighlight between 0 and 2. The first handled key
            // wins.
            if (!b->isHandled() || b->tag() < TAG_COPY || b->tag() > TAG_PASTE) continue;
            image = QLatin1String(kHighlight[b->tag() - 1]);
            break;
        }
    }
    QPainter p(m_Base);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
    (void)drawNozzle(p);
}

// Draws in bar coordinates, the same ones the key geometry uses, so the nozzle follows its key
// when openAbove moves the bar.
kerr_t Widget_PopupEditMenu::drawNozzle(QPainter& painter) {
    if (m_Base == nullptr) return kFail;
    UIWidgets::PAButton* carrier = nullptr;
    bool handled = false;
    for (UIWidgets::PAButton* b : m_Base->findChildren<UIWidgets::PAButton*>()) {
        if (b->tag() != (unsigned int)m_NozzlePosition) continue;
        if (carrier == nullptr) carrier = b;
        handled = handled || b->isHandled();
    }
    if (carrier == nullptr) return kFail;
    const QString image = handled ? QStringLiteral(":/Common/Keyboard/pop_menu_nozzle_handled")
                                  : QStringLiteral(":/Common/Keyboard/pop_menu_nozzle");
    const QSize size = UIWidgets::DrawHelper::imageSize(image);
    const QRect g = carrier->geometry();
    // Centres the image on the key and sets it near the bottom edge. For CUT the centre is (80 +
    // 149) / 2 = 114, and an image 10 high starts at 61 - 10 = 51.
    UIWidgets::DrawHelper::drawImage(painter, QPoint((g.left() + g.right()) / 2 - size.width() / 2,
                                                     g.bottom() - size.height()),
                                     image);
    return 0;
}

}  // namespace ORVANE
