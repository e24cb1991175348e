// The channel view's own painting and what it paints for its children: the
// main thumbnails' containers and frames, the short meters' bases, the sub
// thumbnails' background, the previous/next keys and the recall-safe keys.
#include "OrvaneGUI/Main/View_ChView.h"

#include <QPainter>
#include <QVector>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

using UIWidgets::DrawHelper;
using UIWidgets::PaintStateInfo;

// Whole image over the painter's viewport.
void chViewBackground(QPainter& painter, const char* path) {
    // The viewport spans the widget the painter was opened on, so callers need not pass a size.
    DrawHelper::drawBackground(painter, painter.viewport(), PaintStateInfo::IMAGE_TYPE_PIXMAP, path);
}

// The Recall Safe key: safe off, safe on, safe on with its target.
const QVector<PaintStateInfo>& chViewRecallSafeLooks() {
    // Built on the first call and shared by later paints, so the strings and colours are not set
    // up again each time a key is drawn.
    static const QVector<PaintStateInfo> looks = [] {
        static const struct {
            const char* colour;
            const char* image;
            const char* pressed;
        } kRows[3] = {{"#a6a6a6", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
                      {"white", ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"},
                      {"white", ":/Common/Button/bt_cyan", ":/Common/Button/bt_cyan"}};
        // The index is the state number worked out in recallSafeButtonPaintEvent, 0 to 2, so the
        // order of the rows above must stay in step with it. The third look uses the same image
        // pressed or not.
        QVector<PaintStateInfo> out(3);
        for (int i = 0; i < 3; ++i) {
            out[i].fontId = 13;
            out[i].textColor = QColor(QString::fromLatin1(kRows[i].colour));
            out[i].icon = ":/Common/Icon/icon_recallsafe";
            out[i].handledIcon = ":/Common/Icon/icon_recallsafe";
            out[i].imageType = PaintStateInfo::IMAGE_TYPE_PIXMAP;
            out[i].background = kRows[i].image;
            out[i].handledBackground = kRows[i].pressed;
        }
        return out;
    }();
    return looks;
}

}  // namespace

void View_ChView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/Service/svc_bg"));
}

// The widget is the container, and the thumbnail inside it decides the background. The event is
// reported as consumed even when there is no thumbnail and nothing gets drawn.
void View_ChView::paintThumbnailMain(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr) return;
    // findChild also searches nested children and gives the first match, so a container should
    // hold a single thumbnail.
    Widget_AbstractModuleThumb* thumb = widget->findChild<Widget_AbstractModuleThumb*>();
    if (thumb == nullptr) return;
    QPainter painter(widget);
    // 1 selects the left-end image, 2 the right-end one and 3 the image for both ends at once;
    // other values get the centre image.
    switch (thumb->roundedCorner()) {
    case 3: chViewBackground(painter, ":/ChView/ChView_thumbnail_lr_bg"); break;
    case 2: chViewBackground(painter, ":/ChView/ChView_thumbnail_r_bg"); break;
    case 1: chViewBackground(painter, ":/ChView/ChView_thumbnail_l_bg"); break;
    default: chViewBackground(painter, ":/ChView/ChView_thumbnail_c_bg"); break;
    }
}

// This and the next two handlers differ only in their image, for a base in the centre, at the left
// and at the right. Each is consumed even for a null widget.
void View_ChView::paintThumbnailMeterBaseEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr) return;
    QPainter painter(widget);
    chViewBackground(painter, ":/ChView/ChView_thumbnail_meter_c_bg");
}

void View_ChView::paintThumbnailMeterBaseLeftEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr) return;
    QPainter painter(widget);
    chViewBackground(painter, ":/ChView/ChView_thumbnail_meter_l_bg");
}

void View_ChView::paintThumbnailMeterBaseRightEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr) return;
    QPainter painter(widget);
    chViewBackground(painter, ":/ChView/ChView_thumbnail_meter_r_bg");
}

// The frames go round the whole thumbnail, on it.
void View_ChView::paintFocusFrame(Widget_AbstractModuleThumb& thumb, QPainter& painter) {
    (void)DrawHelper::drawImage9Parts(painter, thumb.rect(), QStringLiteral(":/ChView/ChView_focus_pink"), kFrameBorder,
                                      kFrameBorder, kFrameBorder, kFrameBorder);
}

// Uses the same rectangle and borders as the focus frame, so both frames lie on the same outline
// and whichever is drawn later covers the other.
void View_ChView::paintSelectFrame(Widget_AbstractModuleThumb& thumb, QPainter& painter) {
    (void)DrawHelper::drawImage9Parts(painter, thumb.rect(), QStringLiteral(":/ChView/ChView_focus_white"),
                                      kFrameBorder, kFrameBorder, kFrameBorder, kFrameBorder);
}

void View_ChView::paintThumbBackgroundSub(Widget_AbstractModuleThumb& thumb, QPainter& painter) {
    // A QRect made from two points includes both corners, hence the - 1: a 100 by 50 thumbnail
    // ends at (99, 49) and is filled exactly.
    DrawHelper::fillRect(painter, QRect(QPoint(0, 0), QPoint(thumb.width() - 1, thumb.height() - 1)),
                         QColor(QStringLiteral("#242424")));
}

// The handled image while the key is idle and the plain one while it is
// pressed: the artwork is drawn that way round.
void View_ChView::paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(widget);
    // The cast gives null for a null widget or one that is not a button, so the tag is read only
    // from a real key. Other buttons are handed back unconsumed.
    if (key == nullptr || (key->tag() != TAG_CH_DEC && key->tag() != TAG_CH_INC)) {
        returnConsumed = false;
        return;
    }
    returnConsumed = true;
    const bool handled = key->isHandled();
    const char* image = key->tag() == TAG_CH_DEC
                            ? (handled ? ":/ChView/ChView_rew_bt_off" : ":/ChView/ChView_rew_bt_off_handled")
                            : (handled ? ":/ChView/ChView_fwd_bt_off" : ":/ChView/ChView_fwd_bt_off_handled");
    QPainter painter(key);
    // The offset is fixed in the key's own coordinates, so resizing the key does not move the
    // image.
    DrawHelper::drawImage(painter, QPoint(15, 21), QString::fromLatin1(image));
}

void View_ChView::recallSafeButtonPaintEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr) {
        returnConsumed = false;
        return;
    }
    int state = 0;
    // Value 1 counts only when value 0 is set: 1 and 1 give state 2, 1 and 0 give state 1, and 0
    // and 1 still give state 0. Each slot is checked for null before it is read, and a missing one
    // counts as zero.
    if (key->modelData(0) != nullptr && key->modelValueUInt(0) != 0)
        state = key->modelData(1) != nullptr && key->modelValueUInt(1) != 0 ? 2 : 1;
    QPainter painter(key);
    (void)DrawHelper::drawButton(painter, painter.viewport(), 0x84, key->title(), chViewRecallSafeLooks()[state],
                                 key->isHandled(), false, -1);
    // Set only once the key is drawn; the early return above reports the opposite.
    returnConsumed = true;
}

// Draws just the jump image, at a fixed offset and with no text or state, so only the pressed flag
// changes its look.
void View_ChView::paintSettingRecallSafeButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr) {
        returnConsumed = false;
        return;
    }
    returnConsumed = true;
    QPainter painter(key);
    DrawHelper::drawImage(painter, QPoint(9, 13),
                          key->isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                           : QStringLiteral(":/Common/Button/bt_jump_off"));
}

}  // namespace ORVANE
