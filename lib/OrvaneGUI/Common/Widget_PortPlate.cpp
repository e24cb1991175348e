/*
 * Supplies what Widget_AbstractPlate needs to show a single port: its name, text colour,
 * strike-out and meter source. The port decides the fallback name and the special cases, while the
 * bound slots give the label and the patched source. Changing the port goes through setPortInfo,
 * which stores it before calling sourceChanged, so that anything run from there sees the new port.
 */
#include "OrvaneGUI/Common/Widget_PortPlate.h"

#include <QDebug>

#include "OrvaneCore/OrvaneProductInfo.h"

namespace ORVANE {

namespace {
// The pool's "no meter" kind and its point: silence, but an indicator all the same.
const unsigned kPortSilentKind = 26;
const unsigned kPortSilentPoint = 23;
}  // namespace

Widget_PortPlate::Widget_PortPlate(QWidget* parent, const OrvanePortInfo& port, Type type, unsigned roundedCorner,
                                   BackgroundType background, bool jumpMark, const char* imagePath, int fontId)
    : Widget_AbstractPlate(parent, type, roundedCorner, background, jumpMark, imagePath, fontId), m_Port(port) {
    (void)setPortInfo(port);
    addPlateStates();
    (void)registerSignalIndicatorImage();
}

kerr_t Widget_PortPlate::setPortInfo(const OrvanePortInfo& port) {
    m_Port = port;
    sourceChanged();
    return 0;
}

KVariant Widget_PortPlate::getName() const {
    QByteArray bytes;
    if (modelData(SLOT_NAME) != nullptr) {
        qDebug() << "getNameAddr:" << parameterName(SLOT_NAME);
        bytes = modelValueText(SLOT_NAME).toUtf8();
    }
    // An empty label names the port by its own name, as the patch plate does.
    if (bytes.isEmpty()) bytes = QByteArray::fromStdString(m_Port.toString(4));
    // The size includes the terminating null: "Vox 1" is passed as 6 bytes. It counts UTF-8 bytes,
    // not characters.
    return KVariant(bytes.constData(), (unsigned)bytes.size() + 1);
}

QColor Widget_PortPlate::getTextColor() const {
    static const QColor kLight("#dfdfdf"), kDark("#1c1c1c"), kGrey("Gray");
    if (isExpansion()) {
        if (m_Port.getCategory() == OrvanePortInfo::PORT_DANTE_IN &&
            OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8S)
            return kGrey;
        return isHandled() ? kLight : kDark;
    }
    if (plateType() == TYPE_0) return (isHandled() || currentState() <= 0) ? kLight : kDark;
    return kDark;
}

// On large plates of TYPE_1 and on expansion plates the product decides: Dante ports are struck
// out on every product but PRODUCT_RV8. Other plates use the base's own flag.
bool Widget_PortPlate::getStrikeOut() const {
    if (plateType() == TYPE_1 || isExpansion()) {
        if (OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8) return false;
        const int c = m_Port.getCategory();
        return c == OrvanePortInfo::PORT_DANTE_IN || c == OrvanePortInfo::PORT_DANTE_OUT;
    }
    return strikeOut();
}

kerr_t Widget_PortPlate::updateMeterAccessor() {
    if (plateType() != TYPE_0 || m_Port.getCategory() == OrvanePortInfo::PORT_NONE)
        return replaceAccessor(false, 0, 0, 0);
    // Unbound, slot 0 reads 0: no assignment.
    const PatchValue source(modelData(0) != nullptr ? modelValueUInt(0) : 0u);
    unsigned kind = 0, point = 0, index = 0;
    // A source without a meter still gets an accessor, so the indicator stays in place and shows
    // silence.
    if (!meterSourceOf(source, kind, point, index)) {
        kind = kPortSilentKind;
        point = kPortSilentPoint;
        index = source.getChannelNo();
    }
    return replaceAccessor(true, kind, point, index);
}

QString Widget_PortPlate::nameText() const {
    if (m_Port.getCategory() == OrvanePortInfo::PORT_NONE)
        return plateType() == TYPE_0 ? QStringLiteral("None") : QString();
    return variantText(getName());
}

// The order matters: the veil of a handled plate lies under the name, which stays clear, while
// that of a disabled plate covers name and jump mark. The frame comes last and is never dimmed.
void Widget_PortPlate::paintContents(QPainter& painter) {
    countContentPaint();
    drawBackground(painter);
    if (isHandled()) drawVeil(painter);
    drawName(painter);
    drawJumpMark(painter);
    if (!isEnabled()) drawVeil(painter);
    drawFrame(painter);
}

}  // namespace ORVANE
