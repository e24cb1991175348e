#include "View_EditorMute.h"

#include <new>

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "Widget_EditorMuteButton.h"

namespace ORVANE {

namespace {
const char kBackground[] = ":/Editor/Mute/mute_bg";
// Two rows of three; neighbours overlap by 2 pixels.
const QRect kKeyRects[View_EditorMute::kGroups] = {QRect(4, 41, 62, 36),  QRect(64, 41, 62, 36),
                                                   QRect(124, 41, 62, 36), QRect(4, 75, 62, 36),
                                                   QRect(64, 75, 62, 36),  QRect(124, 75, 62, 36)};
}  // namespace

View_EditorMute::View_EditorMute(UIWidgets::ViewInfo& info, QWidget* parent) : UIWidgets::View(info, parent) {
    setObjectName(QStringLiteral("View_EditorMute"));
    const QRect layer = getGUISystem().viewLayer(info.layerName()).rect();
    setFixedSize(layer.width(), layer.height());
    for (unsigned int i = 0; i < kGroups; ++i) {
        Widget_EditorMuteButton* key = new (std::nothrow) Widget_EditorMuteButton(this, i);
        if (key == nullptr) continue;
        key->setGeometry(kKeyRects[i]);
        m_Keys.push_back(key);
    }
}

View_EditorMute::~View_EditorMute() = default;

kerr_t View_EditorMute::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = UIWidgets::View::eventOpen(rect, options);
    if (KLIB_FAILED(r)) return r;
    move(926, 4);
    return 0;
}

kerr_t View_EditorMute::eventClose() {
    const kerr_t r = UIWidgets::View::eventClose();
    return KLIB_FAILED(r) ? r : 0;
}

kerr_t View_EditorMute::eventRefresh() {
    const kerr_t r = UIWidgets::View::eventRefresh();
    return KLIB_FAILED(r) ? r : 0;
}

void View_EditorMute::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(p, p.viewport(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kBackground);
}

}  // namespace ORVANE
