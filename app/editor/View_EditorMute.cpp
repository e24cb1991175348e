/*
 * Builds a panel of six mute-group buttons at fixed places over a background image and keeps
 * pointers to them for callers of keys().
 */
#include "View_EditorMute.h"

#include <new>

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "Widget_EditorMuteButton.h"

namespace ORVANE {

namespace {
const char kMuteBackground[] = ":/Editor/Mute/mute_bg";
// Two rows of three; neighbours overlap by 2 pixels.
const QRect kMuteKeyRects[View_EditorMute::kGroups] = {QRect(4, 41, 62, 36),  QRect(64, 41, 62, 36),
                                                   QRect(124, 41, 62, 36), QRect(4, 75, 62, 36),
                                                   QRect(64, 75, 62, 36),  QRect(124, 75, 62, 36)};
}  // namespace

View_EditorMute::View_EditorMute(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_EditorSurfacePanel(info, parent, "View_EditorMute", QPoint(926, 4)) {
    // The index is both the group number given to the button and its entry in the rectangle table,
    // so index 3 starts the second row at (4, 75).
    for (unsigned int i = 0; i < kGroups; ++i) {
        Widget_EditorMuteButton* key = new (std::nothrow) Widget_EditorMuteButton(this, i);
        // A button that cannot be allocated is left out, and later ones then move up in m_Keys.
        if (key == nullptr) continue;
        key->setGeometry(kMuteKeyRects[i]);
        m_Keys.push_back(key);
    }
}

View_EditorMute::~View_EditorMute() = default;

void View_EditorMute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, p.viewport(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kMuteBackground);
}

}  // namespace ORVANE
