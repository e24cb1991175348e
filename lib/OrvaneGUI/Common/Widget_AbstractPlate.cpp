/*
 * Draws a push or toggle button that shows a source's name over a state-dependent background, with
 * a small level indicator on top. Changes of state, look or source go through markAndRepaint,
 * which only marks the cached face stale; paintEvent then redraws the cache and copies it to the
 * screen. The indicator is kept out of the cache and drawn last from the current meter level, so a
 * level change costs one small square. Without a cache the same contents are painted straight onto
 * the widget, and without a meter accessor no indicator is drawn.
 */
#include "OrvaneGUI/Common/Widget_AbstractPlate.h"

#include <string.h>

#include <new>

#include <QPainter>
#include <QPaintEvent>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

// The rows are picked by profile(): the first for types up to TYPE_0, the second for TYPE_1, the
// third for the rest.
const Widget_AbstractPlate::Profile Widget_AbstractPlate::profiles[3] = {
    {78, 53, 7, 42, 7, 4, 14, 4, 2, 19, 18, 7},
    {88, 76, 0, 66, 6, 19, 20, 8, 2, 39, 22, 11},
    {88, 100, 0, 79, 6, 30, 20, 8, 2, 50, 22, 11},
};
// Serves as the place on the plate and as the source part of the cache in paintEvent, so both must
// share the same pixel coordinates.
const QRect Widget_AbstractPlate::kIndicatorRect(68, 3, 8, 8);
const QPoint Widget_AbstractPlate::kJumpMarkPoint(68, 60);

namespace {

// Indexed directly by getSignalIndicatorValue(), so the order must follow the INDICATOR_ values.
const char* const kIndicatorImages[4] = {
    ":/Common/ChNamePlate/meter_indicator_off",
    ":/Common/ChNamePlate/meter_indicator_green",
    ":/Common/ChNamePlate/meter_indicator_yellow",
    ":/Common/ChNamePlate/meter_indicator_red",
};

// Patch category -> meter kind, metering point; the effect rack's kind adds
// the side bit and its index is the rack.
const struct PlateMeterRow {
    unsigned category, kind, point;
} kPlateMeters[] = {
    {PATCH_CAT_INPUT, 20, 23},   {PATCH_CAT_USB, 21, 23},         {PATCH_CAT_DANTE, 22, 23},
    {PATCH_CAT_MIX, 3, 20},      {PATCH_CAT_MATRIX, 4, 20},       {PATCH_CAT_STEREO, 6, 20},
    {PATCH_CAT_CUE, 8, 0},       {PATCH_CAT_MONITOR, 7, 19},      {PATCH_CAT_OSC, 9, 20},
    {PATCH_CAT_EFFECT, 16, 23},  {PATCH_CAT_PLAYBACK, 18, 23},    {PATCH_CAT_INS_CH, 0, 21},
    {PATCH_CAT_INS_MIX, 3, 21},  {PATCH_CAT_INS_MATRIX, 4, 21},   {PATCH_CAT_INS_STEREO, 6, 21},
};

// The black veil at 0.3 leaves 70 percent of the picture beneath it.
const double kVeilOpacity = 0.3;

}  // namespace

// The base class receives its button type before any member here is set, so getButtonType may
// depend on its argument alone.
Widget_AbstractPlate::Widget_AbstractPlate(QWidget* parent, Type type, unsigned roundedCorner,
                                           BackgroundType background, bool jumpMark, const char* imagePath,
                                           int fontId)
    : PAButton(parent, getButtonType(type), QString(), 0),
      m_Type(type),
      m_Background(background),
      m_RoundedCorner(roundedCorner),
      m_JumpMark(jumpMark),
      m_ImagePath(imagePath != nullptr ? QByteArray(imagePath) : QByteArray()),
      m_FontId((unsigned)fontId) {
    // The plate's own state until an owner lets slot 0 choose it.
    (void)setUseModel(false);
    (void)setSize();
    // The size must be set before this, as the pixmap takes it. A failed allocation or a null
    // pixmap leaves m_Cache null, and paintEvent then draws directly.
    m_Cache = new (std::nothrow) QPixmap(size());
    if (m_Cache != nullptr && m_Cache->isNull()) {
        delete m_Cache;
        m_Cache = nullptr;
    }
}

Widget_AbstractPlate::~Widget_AbstractPlate() {
    delete m_Cache;
    delete m_Accessor;
}

UIWidgets::PAButton::ButtonType Widget_AbstractPlate::getButtonType(int type) {
    return (type == TYPE_0 || type == TYPE_2 || type == TYPE_3) ? ToggleOnRelease : Push;
}

// Refuses every type: the states added by addPlateStates depend on the one chosen at construction.
kerr_t Widget_AbstractPlate::setButtonType(ButtonType) { return KERR_FAIL; }

const Widget_AbstractPlate::Profile& Widget_AbstractPlate::profile() const {
    return profiles[m_Type <= TYPE_0 ? 0 : (m_Type == TYPE_1 ? 1 : 2)];
}

QRect Widget_AbstractPlate::nameRect() const {
    const Profile& p = profile();
    return QRect(p.nameInset, p.nameTop, p.width - 2 * p.nameInset, p.nameLine + 4);
}

// Image names are path, background suffix and state tail, for example a path P on the main
// background gives P_main_off for state 0 and P_main_on for state 1. A Push plate has state 0
// alone and shows it with the "_on" picture.
void Widget_AbstractPlate::addPlateStates() {
    const QString prefix = QString::fromUtf8(m_ImagePath) + suffix();
    const auto add = [&](int value, const char* tail) {
        (void)addState(KVariant(value), m_FontId, nullptr, nullptr, nullptr,
                       UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, getImageName(prefix + QLatin1String(tail)),
                       nullptr);
    };
    if (buttonType() == Push) {
        add(0, "_on");
    } else {
        add(0, "_off");
        add(1, "_on");
    }
}

QString Widget_AbstractPlate::suffix() const {
    return m_Background == BACKGROUND_POPUP ? QStringLiteral("_popup") : QStringLiteral("_main");
}

// The states take a plain character pointer, so the bytes are held in m_ImageNames and each name
// is stored once. A returned pointer stays good only while its entry is neither changed nor
// removed.
const char* Widget_AbstractPlate::getImageName(const QString& path) {
    const QByteArray bytes = path.toLocal8Bit();
    for (const QByteArray& kept : m_ImageNames)
        if (kept == bytes) return kept.constData();
    m_ImageNames.push_back(bytes);
    return m_ImageNames.back().constData();
}

kerr_t Widget_AbstractPlate::setSize() {
    const Profile& p = profile();
    resize(p.width, p.height);
    return 0;
}

// update() merely schedules a paint, so several changes before the next paint cost one redraw of
// the cache.
void Widget_AbstractPlate::markAndRepaint() {
    m_CacheDirty = true;
    update();
}

void Widget_AbstractPlate::sourceChanged() {
    (void)attachModel();
    (void)updateMeterAccessor();
    // drawBackground never stores a negative state, so -1 stands for nothing drawn yet and keeps
    // modelValueChanged from taking state 0 or above as already shown.
    m_LastState = -1;
    markAndRepaint();
}

kerr_t Widget_AbstractPlate::refreshCache() {
    markAndRepaint();
    return 0;
}

kerr_t Widget_AbstractPlate::setRoundedCorner(unsigned mask) {
    m_RoundedCorner = mask;
    markAndRepaint();
    return 0;
}

kerr_t Widget_AbstractPlate::setJumpMark(bool on) {
    if (on == m_JumpMark) return 0;
    m_JumpMark = on;
    markAndRepaint();
    return 0;
}

QString Widget_AbstractPlate::variantText(const KVariant& value) {
    const char* text = value.toString();
    return QString::fromUtf8(text != nullptr ? text : "");
}

namespace {
KVariant plateText(const QString& text) {
    // The length passed on counts the terminating zero: "Gray" gives 5.
    const QByteArray bytes = text.toUtf8();
    return KVariant(bytes.constData(), (unsigned)bytes.size() + 1);
}
}  // namespace

KVariant Widget_AbstractPlate::getColor() const {
    return plateText(modelData(SLOT_COLOR) != nullptr ? modelValueText(SLOT_COLOR) : QStringLiteral("Gray"));
}

KVariant Widget_AbstractPlate::getIcon() const {
    return plateText(modelData(SLOT_ICON) != nullptr ? modelValueText(SLOT_ICON) : QStringLiteral("Blank"));
}

// Finds the first row of the patch category; on false the three outputs are left untouched.
bool Widget_AbstractPlate::meterSourceOf(const PatchValue& source, unsigned& kind, unsigned& point,
                                         unsigned& index) {
    const unsigned category = source.getCategory();
    const unsigned channel = source.getChannelNo();
    for (const PlateMeterRow& row : kPlateMeters) {
        if (row.category != category) continue;
        kind = row.kind;
        point = row.point;
        index = channel;
        if (category == PATCH_CAT_EFFECT) {
            // The lowest channel bit picks the side and the bits from the fifth up pick the rack:
            // channel 33 gives kind 16 + 1 = 17 and index 33 >> 4 = 2.
            kind += channel & 1u;
            index = channel >> 4;
        }
        return true;
    }
    return false;
}

// The old accessor is gone before the new one is tried, so a failed allocation leaves none and the
// indicator is simply not drawn. Without wanted the other arguments are ignored.
kerr_t Widget_AbstractPlate::replaceAccessor(bool wanted, unsigned kind, unsigned point, unsigned index) {
    delete m_Accessor;
    m_Accessor = nullptr;
    if (!wanted) return 0;
    m_Accessor = new (std::nothrow) Widget_Meter::OrvaneMeterAccessor(kind, point, index);
    return m_Accessor != nullptr ? 0 : KERR_FAIL;
}

int Widget_AbstractPlate::getSignalIndicatorValue() const {
    if (m_Accessor == nullptr) return INDICATOR_OFF;
    const float db = m_Accessor->levelDb();
    // The limits are exclusive: exactly 0 dB is still yellow, -19 dB is green and -61 dB is off.
    if (db > 0.0f) return INDICATOR_RED;
    if (db > -19.0f) return INDICATOR_YELLOW;
    if (db > -61.0f) return INDICATOR_GREEN;
    return INDICATOR_OFF;
}

kerr_t Widget_AbstractPlate::updateSignalIndicator() {
    // Leaves m_CacheDirty alone, so paintEvent can take its short path.
    if (m_Accessor != nullptr) update(kIndicatorRect);
    return 0;
}

bool Widget_AbstractPlate::isWithinSignalIndicatorArea(const QRegion& region) const {
    // Tests the bounding box, so a repaint merged with one elsewhere on the plate fails here and
    // takes the full path.
    return kIndicatorRect.contains(region.boundingRect());
}

kerr_t Widget_AbstractPlate::registerSignalIndicatorImage() {
    static bool registered = false;
    if (registered) return 0;
    // The flag is shared by all plates and set before loading, so only the first call reports the
    // combined result; later calls return 0.
    registered = true;
    kerr_t result = 0;
    for (const char* image : kIndicatorImages)
        result |= UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(image), true);
    return result;
}

QString Widget_AbstractPlate::drawnName(unsigned* alignment) const {
    const QString text = nameText();
    const QString shown = DrawHelper::elidedText(text, profile().nameFont, nameRect().width(), QStringLiteral(".."));
    // A name that fits is centred; a shortened one starts at the left edge. The caller may pass
    // null when it needs only the text.
    if (alignment != nullptr)
        *alignment = shown == text ? (unsigned)Qt::AlignCenter : (unsigned)(Qt::AlignLeft | Qt::AlignVCenter);
    return shown;
}

// ------------------------------------------------------------ events

kerr_t Widget_AbstractPlate::pressedEvent(unsigned source) {
    markAndRepaint();
    return PAButton::pressedEvent(source);
}

kerr_t Widget_AbstractPlate::releasedEvent(unsigned source) {
    markAndRepaint();
    return PAButton::releasedEvent(source);
}

kerr_t Widget_AbstractPlate::cancelledEvent() {
    markAndRepaint();
    return PAButton::cancelledEvent();
}

kerr_t Widget_AbstractPlate::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    // A slot 0 report that leaves the state last drawn needs no redraw; a report from another slot
    // always marks the cache.
    if (slot == 0 && currentState() == m_LastState) return 0;
    markAndRepaint();
    return 0;
}

void Widget_AbstractPlate::changeEvent(QEvent* e) {
    PAButton::changeEvent(e);
    if (e != nullptr && e->type() == QEvent::EnabledChange) markAndRepaint();
}

void Widget_AbstractPlate::paintEvent(QPaintEvent* e) {
    if (e == nullptr) return;
    QPainter painter(this);
    // The periodic indicator refresh repaints its square alone, over the
    // plate's face beneath it: the screen keeps nothing of an earlier paint
    // under an opaque widget.
    if (m_Accessor != nullptr && m_Cache != nullptr && !m_CacheDirty && isWithinSignalIndicatorArea(e->region())) {
        DrawHelper::drawPixmap(painter, kIndicatorRect.topLeft(), *m_Cache, kIndicatorRect);
        drawIndicator(painter);
        return;
    }
    if (m_Cache != nullptr) {
        if (m_CacheDirty) {
            // Cleared to transparent first, or the earlier picture would show through wherever the
            // new contents do not cover it.
            m_Cache->fill(QColor(0, 0, 0, 0));
            QPainter cachePainter(m_Cache);
            paintContents(cachePainter);
            m_CacheDirty = false;
        }
        DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_Cache);
    } else {
        paintContents(painter);
    }
    if (m_Accessor != nullptr) drawIndicator(painter);
}

// ------------------------------------------------------------ drawing

void Widget_AbstractPlate::drawBackground(QPainter& painter) {
    int s = currentState();
    // A negative state is drawn as state 0, and m_LastState records this adjusted value. A state
    // beyond the added ones gets the dummy rectangle.
    if (s < 0) s = 0;
    if ((size_t)s < states().size()) {
        const char* image = states()[(size_t)s].info.info().background;
        if (image != nullptr) DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromUtf8(image));
        drawBackgroundMark(painter);
    } else {
        DrawHelper::drawDummyRect(painter, QRect(QPoint(0, 0), size()));
    }
    m_LastState = s;
}

void Widget_AbstractPlate::drawVeil(QPainter& painter) {
    // The saved painter state keeps the reduced opacity from reaching whatever is drawn next.
    painter.save();
    painter.setOpacity(kVeilOpacity);
    DrawHelper::fillRect(painter, painter.viewport(), Qt::black);
    painter.restore();
}

void Widget_AbstractPlate::drawName(QPainter& painter) {
    unsigned alignment = 0;
    const QString shown = drawnName(&alignment);
    if (shown.isEmpty()) return;
    (void)DrawHelper::drawText(painter, nameRect(), shown, profile().nameFont, getTextColor(), alignment, -1, nullptr,
                               getStrikeOut());
}

void Widget_AbstractPlate::drawJumpMark(QPainter& painter) {
    if (!m_JumpMark) return;
    DrawHelper::drawImage(painter, kJumpMarkPoint,
                          isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                      : QStringLiteral(":/Common/Button/bt_jump_off"));
}

// Overlays only the quarters of the frame picture whose corner bits are set. Target and source use
// the same rectangle, so the picture is expected in the plate's own size. A viewport of 88 by 100
// gives quarters of 44 by 50, and both left bits together draw the left half.
void Widget_AbstractPlate::drawFrame(QPainter& painter) {
    if (m_RoundedCorner == 0) return;
    QString name = QString::fromUtf8(m_ImagePath) + suffix();
    if (isExpansion()) name += currentState() == 0 ? QLatin1String("_off") : QLatin1String("_on");
    name += QLatin1String("_frame_round");
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(scratch, name);
    if (image == nullptr || image->isNull()) return;
    const QRect vp = painter.viewport();
    const double w = vp.width() / 2.0, h = vp.height() / 2.0;
    const struct {
        unsigned bit;
        QRectF part;
    } parts[4] = {{CORNER_TOP_LEFT, QRectF(0, 0, w, h)},
                  {CORNER_TOP_RIGHT, QRectF(w, 0, w, h)},
                  {CORNER_BOTTOM_LEFT, QRectF(0, h, w, h)},
                  {CORNER_BOTTOM_RIGHT, QRectF(w, h, w, h)}};
    for (const auto& part : parts)
        if ((m_RoundedCorner & part.bit) != 0) DrawHelper::drawPixmap(painter, part.part, *image, part.part);
}

void Widget_AbstractPlate::drawIndicator(QPainter& painter) {
    QPixmap scratch;
    // The level is read at the time of painting, not when the repaint was asked for.
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(
        scratch, QString::fromLatin1(kIndicatorImages[getSignalIndicatorValue()]));
    if (image == nullptr || image->isNull()) return;
    DrawHelper::drawPixmap(painter, kIndicatorRect, *image);
}

}  // namespace ORVANE
