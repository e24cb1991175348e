/*
 * Creates one key per effect unit and turns its press and release into panel key events for the
 * GUI root. The unit index is stored as the key's tag, which serves both ways: sendKey adds it to
 * the base key code, and key() finds the widget by it when setFxEditStatus changes its lit state.
 */
#include "View_EditorFxEdit.h"

#include <new>

#include <QCoreApplication>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "Widget_EditorFxButton.h"

namespace ORVANE {

namespace {
const char kFxEditBackground[] = ":/Editor/Fx/fx_bg";
// Indexed by unit. If kUnits grows without a new entry here, the added key gets an empty
// rectangle.
const QRect kFxKeyRects[View_EditorFxEdit::kUnits] = {QRect(9, 29, 96, 36), QRect(9, 69, 96, 36)};
}  // namespace

View_EditorFxEdit::View_EditorFxEdit(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorSurfacePanel(info, parent, "View_EditorFxEdit", QPoint(4, 664)) {
    for (unsigned int i = 0; i < kUnits; ++i) {
        Widget_EditorFxButton* key = new (std::nothrow) Widget_EditorFxButton(this, i);
        // A key that cannot be allocated is skipped and the other one is still made;
        // setFxEditStatus then fails for the missing unit.
        if (key == nullptr) continue;
        key->setTag(i);
        key->setGeometry(kFxKeyRects[i]);
        connect(key, &UIWidgets::PAButton::pressed, this, &View_EditorFxEdit::pressedFxButtonEvent);
        connect(key, &UIWidgets::PAButton::released, this, &View_EditorFxEdit::releasedFxButtonEvent);
    }
}

View_EditorFxEdit::~View_EditorFxEdit() = default;

Widget_EditorFxButton* View_EditorFxEdit::key(unsigned int index) const {
    return qobject_cast<Widget_EditorFxButton*>(findChildByTag(index, 0xFFFFFFFFu));
}

kerr_t View_EditorFxEdit::setFxEditStatus(unsigned int index, bool on) {
    Widget_EditorFxButton* button = key(index);
    if (button == nullptr) return KERR_FAIL;
    const kerr_t r = button->changeState(on ? 1 : 0, true);
    button->update();
    return r;
}

void View_EditorFxEdit::sendKey(UIWidgets::PAButton* button, QEvent::Type type) {
    if (button == nullptr) return;
    QObject* root = UIWidgets::findGUISystemObject();
    if (root == nullptr) return;
    // Tag 1 gives 0x201. The limit of 256 keeps the code within 0x200 to 0x2FF; a larger tag is
    // sent as kNone. The event below can live on the stack because sendEvent returns after
    // delivery and does not take ownership.
    const UIWidgets::PanelId id(button->tag() < 256 ? kFxEditKey + button->tag() : UIWidgets::PanelId::kNone);
    // Sent, not posted: the root handles it before the key's own handling
    // goes on, as for the console's panel key.
    UIWidgets::HUIButtonEvent e(id, type);
    (void)QCoreApplication::sendEvent(root, &e);
}

void View_EditorFxEdit::pressedFxButtonEvent(UIWidgets::PAButton* button) {
    sendKey(button, UIWidgets::HUIButtonEvent::ButtonPress);
}

void View_EditorFxEdit::releasedFxButtonEvent(UIWidgets::PAButton* button) {
    sendKey(button, UIWidgets::HUIButtonEvent::ButtonRelease);
}

void View_EditorFxEdit::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, p.viewport(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kFxEditBackground);
}

}  // namespace ORVANE
