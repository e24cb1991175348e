/*
 * Turns one patch value into the look of a plate: texts, colours, bar image, port mark and meter
 * source. m_Patch is the state they share; setPatchInfo replaces it and then calls sourceChanged,
 * while attachModel builds the label's parameter names from it. The getters store nothing and work
 * out their answer on each call. paintContents asks them in a fixed order, which decides what
 * covers what.
 */
#include "OrvaneGUI/Common/Widget_PatchPlate.h"

#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

using UIWidgets::DrawHelper;

namespace {

bool onRV8() { return OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8; }

// Small plates of these sources carry no colour bar.
bool barlessOnSmall(unsigned category) {
    switch (category) {
    case PATCH_CAT_NONE:
    case PATCH_CAT_INPUT:
    case PATCH_CAT_USB:
    case PATCH_CAT_DANTE:
    case PATCH_CAT_CUE:
    case PATCH_CAT_MONITOR:
    case PATCH_CAT_OSC:
    case PATCH_CAT_EFFECT:
    case PATCH_CAT_PLAYBACK: return true;
    default: return false;
    }
}

bool isChannelSource(unsigned category) {
    // Both range tests rely on the order of the PATCH_CAT values: a category added between the
    // ends of a range counts as a channel source and gets a category text.
    return (category >= PATCH_CAT_CH && category <= PATCH_CAT_STEREO) || category == PATCH_CAT_INS_CH ||
           (category >= PATCH_CAT_INS_MIX && category <= PATCH_CAT_INS_STEREO);
}

}  // namespace

Widget_PatchPlate::Widget_PatchPlate(QWidget* parent, const PatchInfo& patch, Type type, unsigned roundedCorner,
                                     BackgroundType background, bool jumpMark, const char* imagePath, int fontId)
    : Widget_AbstractPlate(parent, type, roundedCorner, background, jumpMark, imagePath, fontId) {
    (void)setPatchInfo(patch);
    addPlateStates();
    (void)registerSignalIndicatorImage();
}

kerr_t Widget_PatchPlate::setPatchInfo(const PatchInfo& patch) {
    m_Patch = patch;
    sourceChanged();
    return 0;
}

kerr_t Widget_PatchPlate::setPatchData(unsigned int packed) { return setPatchInfo(PatchInfo(packed)); }

kerr_t Widget_PatchPlate::attachModel() {
    // No address (no assignment) leaves the slots on names that resolve to nothing.
    const QString a = QString::fromStdString(m_Patch.toString(0));
    setParameterName(a + QLatin1String("/Label:0/Category:0"), SLOT_CATEGORY, false);
    setParameterName(a + QLatin1String("/Label:0/Name:0"), SLOT_NAME, false);
    setParameterName(a + QLatin1String("/Label:0/Color:0"), SLOT_COLOR, false);
    setParameterName(a + QLatin1String("/Label:0/Icon:0"), SLOT_ICON, true);
    return 0;
}

KVariant Widget_PatchPlate::getName() const {
    // A label left empty (the ports' labels start so) names the point by its
    // own name ("IN 1"), as the patch question does; a blank plate names nothing.
    QByteArray bytes = modelData(SLOT_NAME) != nullptr ? modelValueText(SLOT_NAME).toUtf8() : QByteArray();
    if (bytes.isEmpty()) bytes = QByteArray::fromStdString(m_Patch.toString(4));
    // The extra byte is the terminating zero that QByteArray keeps behind its data: "IN 1" goes
    // out as 5 bytes.
    return KVariant(bytes.constData(), (unsigned)bytes.size() + 1);
}

QColor Widget_PatchPlate::getTextColor() const {
    static const QColor kLight("#dfdfdf"), kDark("#1c1c1c"), kGrey("Gray");
    if (isExpansion()) {
        // The same category and product test strikes the text out in getStrikeOut; keep the two in
        // step. It comes before the handled test, so grey wins over light.
        if (m_Patch.getPatchValue().getCategory() == PATCH_CAT_DANTE && !onRV8()) return kGrey;
        return isHandled() ? kLight : kDark;
    }
    // A type-0 plate turns to dark text only in a state above 0 and while it isn't handled.
    if (plateType() == TYPE_0) return (isHandled() || currentState() <= 0) ? kLight : kDark;
    return kDark;
}

bool Widget_PatchPlate::getStrikeOut() const {
    // For these plates the patch and the product alone decide; the strikeOut() setting counts only
    // for the others.
    if (plateType() == TYPE_1 || isExpansion())
        return !onRV8() && m_Patch.getPatchValue().getCategory() == PATCH_CAT_DANTE;
    return strikeOut();
}

kerr_t Widget_PatchPlate::updateMeterAccessor() {
    unsigned kind = 0, point = 0, index = 0;
    // The type is tested first, so other plates skip the lookup and pass false with three zeros.
    const bool metered = plateType() == TYPE_0 && meterSourceOf(m_Patch.getPatchValue(), kind, point, index);
    return replaceAccessor(metered, kind, point, index);
}

QString Widget_PatchPlate::colorBarImage() const {
    if (plateType() == TYPE_0 && barlessOnSmall(m_Patch.getPatchValue().getCategory())) return QString();
    QString colour = variantText(getColor());
    if (colour.isEmpty()) colour = QStringLiteral("Gray");
    // The colour goes in as lower case: the fallback "Gray" ends the image name in "_color_gray".
    return QString::fromUtf8(imagePath()) + QLatin1String("_color_") + colour.toLower();
}

QPoint Widget_PatchPlate::colorBarPoint() const {
    const Profile& p = profile();
    return QPoint(p.barX, isExpansion() && currentState() != 0 ? 90 : p.barY);
}

QString Widget_PatchPlate::categoryText() const {
    if (!isChannelSource(m_Patch.getPatchValue().getCategory())) return QString();
    return QString::fromStdString(m_Patch.toString(4));
}

QRect Widget_PatchPlate::categoryRect() const {
    const Profile& p = profile();
    return QRect(p.categoryX, p.categoryY, p.width, p.categoryLine + 4);
}

QString Widget_PatchPlate::nameText() const {
    // Caught before getName, so an unassigned patch reads "None" on a type-0 plate and stays blank
    // on the rest, whatever its label holds.
    if (m_Patch.getPatchValue().getCategory() == PATCH_CAT_NONE)
        return plateType() == TYPE_0 ? QStringLiteral("None") : QString();
    return variantText(getName());
}

QString Widget_PatchPlate::portMarkImage() const {
    if (plateType() != TYPE_3) return QString();
    const char* mark = nullptr;
    switch (portKind) {
    case OrvanePortInfo::PORT_OMNI_OUT: mark = "_omni"; break;
    case OrvanePortInfo::PORT_REC_IN: mark = "_recorder"; break;
    case OrvanePortInfo::PORT_USB_HOST_OUT: mark = "_usb"; break;
    case OrvanePortInfo::PORT_DANTE_OUT: mark = "_dante"; break;
    // Port kinds without a mark, PORT_NONE among them, end here, so a type-3 plate whose owner
    // hasn't set portKind shows none.
    default: return QString();
    }
    return QString::fromUtf8(imagePath()) + QLatin1String(mark);
}

void Widget_PatchPlate::drawBackgroundMark(QPainter& painter) {
    const QString mark = portMarkImage();
    if (!mark.isEmpty()) DrawHelper::drawImage(painter, QPoint(0, 13), mark);
}

void Widget_PatchPlate::paintContents(QPainter& painter) {
    countContentPaint();
    drawBackground(painter);
    // This veil lies under the bar and the texts, which keep their full strength on a handled
    // plate.
    if (isHandled()) drawVeil(painter);
    const QString bar = colorBarImage();
    if (!bar.isEmpty()) DrawHelper::drawImage(painter, colorBarPoint(), bar);
    const QString category = categoryText();
    if (!category.isEmpty())
        (void)DrawHelper::drawText(painter, categoryRect(), category, profile().categoryFont, getTextColor(),
                                   Qt::AlignLeft | Qt::AlignVCenter, -1, nullptr, getStrikeOut());
    drawName(painter);
    drawJumpMark(painter);
    // The disabled veil comes after the contents and so covers them too; only the frame is drawn
    // above it. A plate both handled and disabled gets two veils.
    if (!isEnabled()) drawVeil(painter);
    drawFrame(painter);
}

}  // namespace ORVANE
