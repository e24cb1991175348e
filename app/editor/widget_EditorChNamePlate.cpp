/*
 * Composes a channel's name plate from the values bound to the channel's label and from image
 * resources. The channel is turned into parameter names for three slots; a new value in one of
 * them, a new channel or a key event sets a dirty flag and asks Qt for a repaint. Painting reads
 * the values afresh and derives image paths and shortened texts from them. The strip plate paints
 * into a pixmap that is redrawn only when dirty, the other types straight onto the widget. The
 * type is fixed at construction and picks the row of the layout table, so it is checked before
 * that table is indexed.
 */
#include "widget_EditorChNamePlate.h"

#include <QPainter>
#include <QPixmap>

#include <new>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kChNamePlateSource[] = "app/editor/widget_EditorChNamePlate";
const char kPlateTextColour[] = "#d8d8d8";
const char kLitPlateTextColour[] = "#1c1c1c";
const char kPlateEllipsis[] = "..";

// The icon values of a channel's label and the names of their images.
struct ChIconName {
    // Compared exactly, including case and punctuation.
    const char* value;
    // Appended to the profile's icon path prefix.
    const char* suffix;
};
// The suffix can't be computed from the value: "Perc." gives "perc", "DynamicMic" gives "dynamic"
// and "ArrowLeft" gives "arrowL". Hence a table with both spellings.
const ChIconName kChIconNames[] = {
    {"Kick", "kick"},           {"Snare", "snare"},           {"Hi-Hat", "hihat"},
    {"TomTom", "tomtom"},       {"FloorTom", "floortom"},     {"Cymbal", "cymbal"},
    {"Drumkit", "drumkit"},     {"Perc.", "perc"},            {"Mallets", "mallets"},
    {"A.Bass", "abass"},        {"E.Bass", "ebass"},          {"BassAmp", "bassamp"},
    {"A.Guitar", "aguitar"},    {"E.Guitar", "eguitar"},      {"GuitarAmp", "guitaramp"},
    {"Trumpet", "trumpet"},     {"Trombone", "trombone"},     {"Saxophone", "saxophone"},
    {"Flute", "flute"},         {"Strings", "strings"},       {"Piano", "piano"},
    {"Organ", "organ"},         {"Keyboard", "keyboard"},     {"Male", "male"},
    {"Female", "female"},       {"Choir", "choir"},           {"DynamicMic", "dynamic"},
    {"CondenserMic", "condenser"}, {"InstMic", "inst"},       {"WirelessMic", "wireless"},
    {"Headset", "headset"},     {"SpeechMic", "speech"},      {"DirectBox", "directbox"},
    {"Foh", "foh"},             {"Speaker", "speaker"},       {"SubWoofer", "subwoofer"},
    {"Wedge", "wedge"},         {"In-Ear", "inear"},          {"Monitor", "monitor"},
    {"Effect", "effect"},       {"Processor", "processor"},   {"Media1", "media1"},
    {"Media2", "media2"},       {"Media3", "media3"},         {"Video", "video"},
    {"Mixer", "mixer"},         {"PC", "pc"},                 {"Audience", "audience"},
    {"ArrowLeft", "arrowL"},    {"ArrowRight", "arrowR"},     {"Exclamation", "exclamation"},
    {"Smile", "smile"},         {"Money", "money"},           {"Star1", "star1"},
    {"Star2", "star2"},         {"Blank", "blank"},
};
// Adding or removing a row stops the build until this number is changed too.
static_assert(sizeof kChIconNames / sizeof kChIconNames[0] == 56, "one row per channel icon");

// Returns null for a value not in the table, the empty text of an unbound slot included;
// iconPath() turns that into no icon.
const char* chIconSuffix(const QString& value) {
    for (const ChIconName& row : kChIconNames)
        if (value == QLatin1String(row.value)) return row.suffix;
    return nullptr;
}

// Guards the index into m_profiles, so the upper bound has to match its last row. The empty type
// counts as known.
bool knownPlateType(int type) { return type >= 0 && type <= Widget_EditorChNamePlate::TYPE_EMPTY; }

// A slot without a model yields an empty text, so callers need not tell "unbound" from "empty".
KVariant plateText(const UIWidgets::PAWidget& plate, unsigned int slot) {
    if (plate.modelData(slot) == nullptr) return KVariant("", 0);
    return plate.modelValue(slot);
}

// An invalid value or a null text becomes an empty string; the bytes are read as UTF-8.
QString plateTextOf(const KVariant& v) {
    const char* text = v.isValid() ? v.toString() : nullptr;
    return QString::fromUtf8(text != nullptr ? text : "");
}

}  // namespace

// Rows are in the order of Type. The prefixes are completed by a suffix or colour name, so "Kick"
// on a strip plate ends in "chstrip_chicon_kick". The zero row gives the empty type a size of 0 x
// 0.
const Widget_EditorChNamePlate::Profile Widget_EditorChNamePlate::m_profiles[3] = {
    {QSize(50, 45), QPoint(12, 2), QPoint(3, 29), QRect(0, 32, 50, 12), 1, QRect(-1, -1, -1, -1), 0,
     ":/Editor/ChStrip/ChPlate/ChIcons/chstrip_chicon_", ":/Editor/ChStrip/ChPlate/ChColor/chstrip_chcolor_"},
    {QSize(144, 30), QPoint(116, 2), QPoint(7, 7), QRect(14, 7, 80, 14), 3, QRect(68, 7, 78, 14), 7,
     ":/Editor/SendsOnFader/ChIcons/sendsonfader_chicon_", ":/Editor/SendsOnFader/ChColor/sendsonfader_chcolor_"},
    {QSize(0, 0), QPoint(0, 0), QPoint(0, 0), QRect(0, 0, 0, 0), 0, QRect(0, 0, 0, 0), 0, "", ""},
};

// Static because the constructor needs the result for its base class, before this object exists.
UIWidgets::PAButton::ButtonType Widget_EditorChNamePlate::getButtonType(Type type) {
    return type == TYPE_SENDS_ON_FADER ? ToggleOnRelease : Push;
}

QSize Widget_EditorChNamePlate::plateSize(Type type) {
    return knownPlateType(type) ? m_profiles[type].size : QSize(0, 0);
}

// update() only schedules a paint, so several changes in a row cost one redraw. Without a cache
// the flag stays set, since only the cached path of paintEvent() clears it.
void Widget_EditorChNamePlate::markDirty() {
    m_Dirty = true;
    update();
}

kerr_t Widget_EditorChNamePlate::setChInfo(const OrvaneChInfo& channel) {
    // Must come before attachModel(), which builds the parameter names from m_ChInfo.
    m_ChInfo = channel;
    (void)attachModel();
    markDirty();
    return 0;
}

kerr_t Widget_EditorChNamePlate::attachModel() {
    if (!knownPlateType(m_Type)) return 0;
    // The three names share this stem, for example the channel's text followed by
    // "/Label:0/Icon:0".
    const QString label = QString::fromStdString(m_ChInfo.toString(0)) + QStringLiteral("/Label:0");
    setParameterName(label + QStringLiteral("/Color:0"), SLOT_COLOR, false);
    setParameterName(label + QStringLiteral("/Icon:0"), SLOT_ICON, false);
    setParameterName(label + QStringLiteral("/Name:0"), SLOT_NAME, false);
    return 0;
}

kerr_t Widget_EditorChNamePlate::refreshCache() {
    markDirty();
    return 0;
}

kerr_t Widget_EditorChNamePlate::setButtonType(ButtonType) { return (kerr_t)0x80000000; }

KVariant Widget_EditorChNamePlate::getIcon() const { return plateText(*this, SLOT_ICON); }
KVariant Widget_EditorChNamePlate::getColor() const { return plateText(*this, SLOT_COLOR); }
KVariant Widget_EditorChNamePlate::getChName() const { return plateText(*this, SLOT_NAME); }

// Dark text belongs to the wide plate in a state above 0; state 0, a negative state and the other
// types get the light colour.
QColor Widget_EditorChNamePlate::getTextColor() const {
    if (m_Type == TYPE_SENDS_ON_FADER && currentState() > 0) return QColor(QLatin1String(kLitPlateTextColour));
    return QColor(QLatin1String(kPlateTextColour));
}

unsigned int Widget_EditorChNamePlate::getTextAlignment() const {
    return m_Type == TYPE_SENDS_ON_FADER ? (Qt::AlignLeft | Qt::AlignVCenter) : Qt::AlignCenter;
}

// An unknown type keeps the base's default size, binds nothing and gets no
// cache; the break below names this source and line for the log.
Widget_EditorChNamePlate::Widget_EditorChNamePlate(QWidget* parent, const OrvaneChInfo& channel, Type type,
                                                   int scrollWaitTime)
    : UIWidgets::PAButton(parent, getButtonType(type), QString(), scrollWaitTime), m_ChInfo(channel), m_Type(type) {
    setObjectName(QStringLiteral("Widget_EditorChNamePlate"));
    if (!knownPlateType(type)) {
        (void)klib_cfg_dbgbrk(kChNamePlateSource, __LINE__);
        // m_Cache stays null here, so paintEvent() takes the direct path, where paintContents()
        // returns before it touches the profile table.
        return;
    }
    // Has to precede the cache below, which takes its size from the widget.
    resize(m_profiles[type].size);
    setFocusPolicy(Qt::NoFocus);
    (void)attachModel();
    markDirty();
    // If the allocation fails the pointer is null and the plate simply paints without a cache.
    if (type == TYPE_CH_STRIP) m_Cache = new (std::nothrow) QPixmap(size());
}

Widget_EditorChNamePlate::~Widget_EditorChNamePlate() { delete m_Cache; }

QString Widget_EditorChNamePlate::chIdText() const {
    if (m_ChInfo.getCategory() == OrvaneChInfo::CH_CAT_NONE) return QString();
    QString text = QString::fromStdString(m_ChInfo.toString(6));
    // The wide plates sit in a list of buses: the number says enough. This
    // platform calls its AUX buses "MIX".
    if (m_Type != TYPE_CH_STRIP) {
        // "AUX" goes for every category, the category's own name only for AUX buses. Removing a
        // word leaves its space behind, which is why the trim comes last: "AUX 1" becomes " 1" and
        // then "1".
        text.remove(QStringLiteral("AUX"));
        const int category = m_ChInfo.getCategory();
        if (category == OrvaneChInfo::CH_CAT_AUX || category == OrvaneChInfo::CH_CAT_AUX_EXT)
            text.remove(QString::fromStdString(OrvaneChInfo::getCategoryString(category, true)));
        text = text.trimmed();
    }
    return text;
}

QString Widget_EditorChNamePlate::colorBarPath() const {
    if (!knownPlateType(m_Type) || m_ChInfo.getCategory() == OrvaneChInfo::CH_CAT_NONE) return QString();
    // An empty colour, which an unbound slot also gives, is drawn as gray. The name is lowered for
    // the path, so "Gray" ends in "chcolor_gray".
    QString colour = plateTextOf(getColor());
    if (colour.isEmpty()) colour = QStringLiteral("Gray");
    return QLatin1String(m_profiles[m_Type].colorPathPrefix) + colour.toLower();
}

QString Widget_EditorChNamePlate::iconPath() const {
    if (!knownPlateType(m_Type)) return QString();
    const char* suffix = chIconSuffix(plateTextOf(getIcon()));
    if (suffix == nullptr) return QString();
    QString path = QLatin1String(m_profiles[m_Type].iconPathPrefix) + QLatin1String(suffix);
    // Wide plates have two images per icon. While the key is held the "_off" one is used even if
    // the plate is on; otherwise it follows the state, so "Kick" when on ends in "_kick_on".
    if (m_Type == TYPE_SENDS_ON_FADER)
        path += isHandled() ? QStringLiteral("_off") : (isOnState() ? QStringLiteral("_on") : QStringLiteral("_off"));
    return path;
}

void Widget_EditorChNamePlate::drawBackgroud(QPainter& p) {
    // A negative state is treated as 0. With no paint state for the number, as before any were
    // added, a placeholder rectangle is drawn instead.
    const int s = qMax(0, currentState());
    const UIWidgets::PaintStateInfo* state = (unsigned)s < stateCount() ? paintState(s) : nullptr;
    if (state == nullptr) {
        UIWidgets::DrawHelper::drawDummyRect(p, p.viewport());
        return;
    }
    // A state without an image for the held key keeps its normal background.
    const char* image =
        isHandled() && state->handledBackground != nullptr ? state->handledBackground : state->background;
    if (image != nullptr) UIWidgets::DrawHelper::drawImage(p, p.viewport().topLeft(), QString::fromUtf8(image));
}

void Widget_EditorChNamePlate::drawColorBar(QPainter& p) {
    const QString path = colorBarPath();
    // A path that isn't empty implies a known type, so the index is in range.
    if (!path.isEmpty()) UIWidgets::DrawHelper::drawImage(p, m_profiles[m_Type].colorBarPos, path);
}

void Widget_EditorChNamePlate::drawIcon(QPainter& p) {
    const QString path = iconPath();
    if (path.isEmpty()) return;
    // Loaded afresh: the icons are many and each plate shows one.
    QPixmap icon;
    // An image that can't be loaded leaves the icon out; the other layers are still drawn.
    if (!icon.load(path) || icon.isNull()) return;
    UIWidgets::DrawHelper::drawPixmap(p, m_profiles[m_Type].iconPos, icon);
}

// Indexes the profile table without a check of its own and relies on paintContents() having tested
// the type.
void Widget_EditorChNamePlate::drawChId(QPainter& p) {
    const Profile& profile = m_profiles[m_Type];
    const QString text = UIWidgets::DrawHelper::elidedText(chIdText(), profile.idFont, profile.idRect.width(),
                                                           QLatin1String(kPlateEllipsis));
    (void)UIWidgets::DrawHelper::drawText(p, profile.idRect, text, profile.idFont, getTextColor(),
                                          getTextAlignment());
}

void Widget_EditorChNamePlate::drawChName(QPainter& p) {
    const Profile& profile = m_profiles[m_Type];
    const QString text = UIWidgets::DrawHelper::elidedText(plateTextOf(getChName()), profile.nameFont,
                                                           profile.nameRect.width(), QLatin1String(kPlateEllipsis));
    (void)UIWidgets::DrawHelper::drawText(p, profile.nameRect, text, profile.nameFont, getTextColor(),
                                          getTextAlignment());
}

// Draws from back to front, so the order of the calls decides what covers what.
kerr_t Widget_EditorChNamePlate::paintContents(QPainter& p) {
    if (!knownPlateType(m_Type)) return 0;
    drawBackgroud(p);
    drawColorBar(p);
    drawIcon(p);
    drawChId(p);
    // The strip's profile has no usable name rectangle, so the name is limited to the wide plate.
    if (m_Type == TYPE_SENDS_ON_FADER) drawChName(p);
    return 0;
}

void Widget_EditorChNamePlate::paintEvent(QPaintEvent*) {
    if (m_Cache == nullptr) {
        QPainter p(this);
        (void)paintContents(p);
        return;
    }
    if (m_Dirty) {
        // The pixmap keeps its old content, which would show through wherever the new layers are
        // transparent.
        m_Cache->fill(Qt::transparent);
        // This painter must end before the pixmap is drawn below; the block's closing brace sees
        // to that.
        QPainter cache(m_Cache);
        (void)paintContents(cache);
        m_Dirty = false;
    }
    QPainter p(this);
    UIWidgets::DrawHelper::drawPixmap(p, QPoint(0, 0), *m_Cache);
}

kerr_t Widget_EditorChNamePlate::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAButton::modelValueChanged(slot, data);
    // The base has already handled slot 0, but its result is replaced here.
    if (slot == 0) return UIWidgets::RES_NONE;
    // Covers slots 1 to 3; a further slot that affects the drawing would have to widen this range.
    if (slot >= SLOT_COLOR && slot <= SLOT_NAME) markDirty();
    return r;
}

// Marking first is enough: the scheduled paint runs later and sees the state the base handler
// leaves.
kerr_t Widget_EditorChNamePlate::pressedEvent(unsigned source) {
    markDirty();
    return PAButton::pressedEvent(source);
}

// A toggle plate changes its state on release, which alters background, icon and text colour
// together.
kerr_t Widget_EditorChNamePlate::releasedEvent(unsigned source) {
    markDirty();
    return PAButton::releasedEvent(source);
}

// A cancelled press must also be redrawn, or the cached plate would keep its held look.
kerr_t Widget_EditorChNamePlate::cancelledEvent() {
    markDirty();
    return PAButton::cancelledEvent();
}

}  // namespace ORVANE
