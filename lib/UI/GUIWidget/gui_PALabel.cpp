/*
 * Paints one line of content over a background: an image, the label's own title or the text of a
 * parameter. The setters only store values and request a repaint; paintEvent then picks the
 * content, with shownText supplying the text. The parameter's text is fetched at each call and not
 * stored, so it is as current as the last paint.
 */
#include "UI/GUIWidget/gui_PALabel.h"

#include <string.h>

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace UIWidgets {

namespace {
// The prefix ":/" marks a path into Qt's resource system.
bool isImagePath(const QString& title) { return title.startsWith(QLatin1String(":/")); }
}  // namespace

PALabel::PALabel(QWidget* parent) : PAWidget(parent) {
    setFocusPolicy(Qt::NoFocus);
    m_Background.setImage(PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr);
}

kerr_t PALabel::setUseModel(bool use) {
    m_UseModel = use;
    update();
    return RES_NONE;
}

kerr_t PALabel::addState(const KVariant& value, PaintStateInfo::ImageType imageType, const char* imagePath) {
    // Owners set their look again from paint code: the same look must not
    // ask for another paint.
    const char* shown = m_Background.info().background;
    // strcmp must not be given a null pointer, so if either path is null the pointers are
    // compared: two nulls match, a null and a path do not.
    const bool samePath = shown == nullptr || imagePath == nullptr ? shown == imagePath : strcmp(shown, imagePath) == 0;
    // Path, image type and value must all match before the call is dropped; a change in any one
    // stores the new state and repaints.
    if (samePath && m_Background.info().imageType == imageType && m_BackgroundValue == value) return RES_NONE;
    m_BackgroundValue = value;
    m_Background.setImage(imageType, imagePath);
    update();
    return RES_NONE;
}

kerr_t PALabel::setTitleFontId(unsigned id) {
    m_TitleFontId = id;
    update();
    return RES_NONE;
}

kerr_t PALabel::setTitleColor(const QColor& colour) {
    m_TitleColor = colour;
    update();
    return RES_NONE;
}

kerr_t PALabel::setAlignment(unsigned flags) {
    m_Alignment = flags;
    update();
    return RES_NONE;
}

kerr_t PALabel::setTitle(const QString& title) {
    // QString treats a null and an empty string as equal, so isNull is compared too and a switch
    // between them is still stored.
    if (title == m_Title && title.isNull() == m_Title.isNull()) return RES_NONE;
    m_Title = title;
    update();
    return RES_NONE;
}

kerr_t PALabel::setTextOption(uint16_t option) {
    m_TextOption = option;
    update();
    return RES_NONE;
}

QString PALabel::shownText() const {
    // With the model in use the title is ignored, even one that names an image, and the text
    // option applies to this text only.
    if (m_UseModel) return m_Accessor.text(modelData(0), expression(0), m_TextOption);
    return isImagePath(m_Title) ? QString() : m_Title;
}

void PALabel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Set before anything is drawn, so it dims background, image and text alike.
    if (!isEnabled()) p.setOpacity(0.3);
    const QRect vp = p.viewport();
    DrawHelper::drawBackground(p, vp, m_Background.info().imageType, m_Background.info().background);
    if (!m_UseModel && isImagePath(m_Title)) {
        const QSize size = DrawHelper::imageSize(m_Title);
        // Centred in the whole viewport, without regard to the margins: a 20 x 20 image in a 100 x
        // 40 label goes to (40, 10). One wider than the label gets a negative offset and overhangs
        // both sides.
        DrawHelper::drawImage(
            p, QPoint(vp.x() + (vp.width() - size.width()) / 2, vp.y() + (vp.height() - size.height()) / 2), m_Title);
        return;
    }
    // The text keeps clear of the label's contents margins (an icon over its start).
    (void)DrawHelper::drawText(p, vp.marginsRemoved(contentsMargins()), shownText(), m_TitleFontId, m_TitleColor,
                               m_Alignment, -1, nullptr, strikeOut());
}

}  // namespace UIWidgets
