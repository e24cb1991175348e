/*
 * Paints a mute group key from a cached pixmap. Whatever alters the picture, such as a press, a
 * new group or a changed name, goes through refreshCache, which marks the cache stale and queues a
 * paint. The next paintEvent then renders paintContents into the pixmap and copies it to the
 * screen; later paints only copy. Sizes, text rows and fonts come from one profile row chosen by
 * the key's type. The group id supplies both the category text and the address of the name in slot
 * 1.
 */
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

// One row per type, toggle first and plate second, with the columns in the order of the Profile
// enum. The toggle is 78 by 53 pixels with a margin of 7.
const int Widget_MuteGroupButton::profiles[2][PROFILE_NUM] = {
    {78, 53, 7, 4, 14, 4, 19, 18, 11},
    {88, 76, 6, 19, 20, 8, 39, 22, 13},
};
const char Widget_MuteGroupButton::kNameParameter[] = "/Setup/MuteMaster:#SEL_GRP/Name:0";

Widget_MuteGroupButton::Widget_MuteGroupButton(UIWidgets::PAWidget* parent, unsigned int groupId, Type type,
                                               unsigned int roundedCorner, BackgroundType background,
                                               const char* imagePath, int fontId)
    : PAButton(parent, type == TYPE_PLATE ? Push : ToggleOnRelease, QString(), 0),
      m_GroupId(groupId),
      m_Type(type == TYPE_PLATE ? TYPE_PLATE : TYPE_TOGGLE),
      m_RoundedCorner(roundedCorner),
      m_Background(background),
      m_ImagePath(imagePath != nullptr ? imagePath : "") {
    (void)fontId;  // the states carry their fonts
    setObjectName(QStringLiteral("Widget_MuteGroupButton"));
    (void)setUseModel(false);
    (void)setSize();
    // Made after setSize so that it has the key's final size, which depends only on the type and
    // so does not change later. Its content is undefined until the first paint, which renders it
    // because m_Stale starts out true.
    m_Cache = QPixmap(size());
    const QString base = QString::fromLatin1(m_ImagePath) +
                         (m_Background == BACKGROUND_POPUP ? QStringLiteral("_popup") : QStringLiteral("_main"));
    const auto image = UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP;
    // A plate has a single state, which shows the "_on" image. A toggle has an off and an on
    // state, for the values 0 and 1.
    if (m_Type == TYPE_PLATE) {
        (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, image, getImageName(base + "_on"), nullptr);
    } else {
        (void)addState(KVariant(0), 0, nullptr, nullptr, nullptr, image, getImageName(base + "_off"), nullptr);
        (void)addState(KVariant(1), 0, nullptr, nullptr, nullptr, image, getImageName(base + "_on"), nullptr);
    }
    setParameterName(QLatin1String(kNameParameter), 1, true);
}

Widget_MuteGroupButton::~Widget_MuteGroupButton() = default;

// Returns a pointer into a byte array held in m_ImageNames, and the same pointer again for an
// equal name. The characters lie outside the list's own storage, so appending more names does not
// move them. Entries must not be removed or changed while a paint state uses them.
const char* Widget_MuteGroupButton::getImageName(const QString& name) {
    const QByteArray local = name.toLocal8Bit();
    for (const QByteArray& kept : m_ImageNames)
        if (kept == local) return kept.constData();
    m_ImageNames.append(local);
    return m_ImageNames.last().constData();
}

// The id is set first because resolving the address reads it. The cache is refreshed as well,
// since the category text follows from the id and changes even when both groups have the same
// name.
kerr_t Widget_MuteGroupButton::setGroupID(unsigned int groupId) {
    m_GroupId = groupId;
    (void)refreshAddress(true);
    return refreshCache();
}

kerr_t Widget_MuteGroupButton::setRoundedCorner(unsigned int corners) {
    m_RoundedCorner = corners;
    return refreshCache();
}

// update() only queues a paint, so several changes in a row cost one rendering.
kerr_t Widget_MuteGroupButton::refreshCache() {
    m_Stale = true;
    update();
    return 0;
}

kerr_t Widget_MuteGroupButton::refresh() {
    update();
    return 0;
}

kerr_t Widget_MuteGroupButton::setSize() {
    setFixedSize(profile()[PROFILE_WIDTH], profile()[PROFILE_HEIGHT]);
    return 0;
}

// For group 2 the name address becomes "/Setup/MuteMaster:2/Name:0". The base class's result is
// returned unchanged, whether or not a placeholder was replaced.
bool Widget_MuteGroupButton::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = PAButton::evaluateParameterAddress(widget, address);
    address.replace(QLatin1String("#SEL_GRP"), QString::number(m_GroupId));
    return result;
}

kerr_t Widget_MuteGroupButton::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = PAButton::modelValueChanged(index, data);
    // Slot 1 is the name drawn into the picture; changes in slots above 1 leave the cache as it
    // is.
    if (index <= 1) (void)refreshCache();
    return result;
}

// The darkening and the text colour of a pressed key are part of the cached picture, so press,
// release and cancel each make it stale. The rendering is only queued here and reads the pressed
// state when it runs.
kerr_t Widget_MuteGroupButton::pressedEvent(unsigned source) {
    (void)refreshCache();
    return PAButton::pressedEvent(source);
}

kerr_t Widget_MuteGroupButton::releasedEvent(unsigned source) {
    (void)refreshCache();
    return PAButton::releasedEvent(source);
}

kerr_t Widget_MuteGroupButton::cancelledEvent() {
    (void)refreshCache();
    return PAButton::cancelledEvent();
}

// Mute Safe, id 6, and higher ids return before the model is read, so their keys show no name.
QString Widget_MuteGroupButton::getName() const {
    if (m_GroupId >= kMuteSafe) return QString();
    const KVariant name = modelValue(1);
    return name.toString() != nullptr ? QString::fromUtf8(name.toString()) : QString();
}

// Ids count from 0 and the text from 1: id 0 gives "MUTE1", id 5 "MUTE6", id 6 "Mute Safe" and id
// 7 nothing.
QString Widget_MuteGroupButton::categoryText() const {
    if (m_GroupId < kMuteSafe) return QStringLiteral("MUTE%1").arg(m_GroupId + 1);
    return m_GroupId == kMuteSafe ? QStringLiteral("Mute Safe") : QString();
}

// Dark text goes with the "_on" image, which a plate shows all the time. A toggle takes light text
// when it is off or while it is pressed, when the background is darkened.
QColor Widget_MuteGroupButton::getTextColor() const {
    if (m_Type == TYPE_PLATE) return QColor(QStringLiteral("#1c1c1c"));
    return QColor(isPressed() || currentState() == 0 ? QStringLiteral("#dfdfdf") : QStringLiteral("#1c1c1c"));
}

void Widget_MuteGroupButton::drawBackgroud(QPainter& painter) {
    // A negative state is drawn as the first one. A state past the end of the list, or one without
    // an image, gets a dummy rectangle.
    int s = currentState();
    if (s < 0) s = 0;
    if ((size_t)s < states().size() && states()[(size_t)s].info.info().background != nullptr)
        DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromUtf8(states()[(size_t)s].info.info().background));
    else
        DrawHelper::drawDummyRect(painter, rect());
}

void Widget_MuteGroupButton::drawCategory(QPainter& painter) {
    const int* p = profile();
    const QString category = categoryText();
    if (category.isEmpty()) return;
    (void)DrawHelper::drawText(painter,
                               QRect(p[PROFILE_MARGIN], p[PROFILE_CATEGORY_TOP], width(), p[PROFILE_CATEGORY_HEIGHT] + 4),
                               category, (unsigned)p[PROFILE_CATEGORY_FONT], getTextColor(), Qt::AlignLeft);
}

QString Widget_MuteGroupButton::shownName(unsigned* alignment) const {
    const int* p = profile();
    const QString name = getName();
    // From the margin to the last pixel before the right margin.
    const int rowWidth = width() - 2 * p[PROFILE_MARGIN];
    // The row is 78 - 2 * 7 = 64 pixels wide on a toggle and 88 - 2 * 6 = 76 on a plate. If the
    // text comes back unchanged, nothing was cut and it can be centred.
    const QString shown = DrawHelper::elidedText(name, (unsigned)p[PROFILE_NAME_FONT], rowWidth, QStringLiteral(".."));
    if (alignment != nullptr) *alignment = shown == name ? (unsigned)Qt::AlignCenter : (unsigned)Qt::AlignLeft;
    return shown;
}

void Widget_MuteGroupButton::drawName(QPainter& painter) {
    const int* p = profile();
    unsigned alignment = 0;
    const QString shown = shownName(&alignment);
    if (shown.isEmpty()) return;
    // The width must stay the same as rowWidth in shownName, or the text is cut for a different
    // row from the one it is drawn in.
    const QRect row(p[PROFILE_MARGIN], p[PROFILE_NAME_TOP], width() - 2 * p[PROFILE_MARGIN], p[PROFILE_NAME_HEIGHT] + 4);
    (void)DrawHelper::drawText(painter, row, shown, (unsigned)p[PROFILE_NAME_FONT], getTextColor(), alignment);
}

// Lays the matching quarters of a rounded frame image over the finished key. Without the image the
// corners stay as the background drew them.
void Widget_MuteGroupButton::drawFrame(QPainter& painter) {
    if (m_RoundedCorner == 0) return;
    const QString base = QString::fromLatin1(m_ImagePath) +
                         (m_Background == BACKGROUND_POPUP ? QStringLiteral("_popup") : QStringLiteral("_main"));
    QPixmap scratch;
    const QPixmap* frame = UIWidgets::StyleCollection::getInstance().getImage(scratch, base + "_frame_round");
    if (frame == nullptr || frame->isNull()) return;
    const int w = width() / 2, h = height() / 2;
    // The order follows the Corner bits: bit 0 is top left, 1 top right, 2 bottom left and 3
    // bottom right. Corners 5, for example, rounds the two on the left. The right and lower
    // quarters take the odd pixel: a height of 53 splits into 26 and 27.
    const QRect quadrants[4] = {QRect(0, 0, w, h), QRect(w, 0, width() - w, h), QRect(0, h, w, height() - h),
                                QRect(w, h, width() - w, height() - h)};
    for (unsigned i = 0; i < 4; ++i)
        if ((m_RoundedCorner & (1u << i)) != 0)
            DrawHelper::drawPixmap(painter, quadrants[i], *frame, quadrants[i]);
}

// The order decides what gets darkened. The pressed shade lies under the texts, so they keep their
// full colour; the disabled shade lies over them and dims the whole key. The frame comes last, so
// neither shade touches the rounded corners.
void Widget_MuteGroupButton::paintContents(QPainter& painter) {
    drawBackgroud(painter);
    if (isPressed()) {
        painter.setOpacity(0.5);
        DrawHelper::fillRect(painter, rect(), Qt::black);
        painter.setOpacity(1.0);
    }
    drawCategory(painter);
    drawName(painter);
    if (!isEnabled()) {
        painter.setOpacity(0.3);
        DrawHelper::fillRect(painter, rect(), Qt::black);
        painter.setOpacity(1.0);
    }
    drawFrame(painter);
}

void Widget_MuteGroupButton::drawPixmap(QPainter& painter) { DrawHelper::drawPixmap(painter, 0, 0, m_Cache); }

void Widget_MuteGroupButton::paintEvent(QPaintEvent*) {
    // A null pixmap cannot be painted on, so the key is then drawn straight to the widget at each
    // paint.
    if (m_Cache.isNull()) {
        QPainter direct(this);
        paintContents(direct);
        return;
    }
    if (m_Stale) {
        // Cleared to transparent first; otherwise the old picture, or undefined pixels the first
        // time, would show through the transparent parts of the images.
        m_Cache.fill(QColor(0, 0, 0, 0));
        // The block ends this painter before the pixmap is copied to the widget below.
        QPainter cache(&m_Cache);
        paintContents(cache);
        m_Stale = false;
    }
    QPainter painter(this);
    drawPixmap(painter);
}

}  // namespace ORVANE
