/*
 * Turns a channel's metered level into the picture and position of one lit segment.
 * setGainMeterAccessor picks the metering point for a channel and then resolves the source address
 * again, from which updateDanteStatus derives the address of the Dante status. Changes of the
 * source, status or sync value come back through modelValueChanged to that same method, which
 * keeps its result in m_Status. Painting looks at m_Status first and asks for the level only when
 * it is neither 1 nor 2.
 */
#include "OrvaneGUI/Common/Widget_GainFinder.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <QPainter>
#include <QPixmap>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_InputSource_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {
// A metering point without a pool category: nothing is measured until bound.
const unsigned kFinderIdlePoint = 23;
// Indexed by segment number like the columns of kFinderX, so both must keep the same order.
// Segments 1 and 3 share one picture and differ only in where it is drawn.
const char* const kFinderSegments[5] = {"/Input/ipt_meter_orange_short", "/Input/ipt_meter_orange_long",
                                        "/Input/ipt_meter_green", "/Input/ipt_meter_orange_long",
                                        "/Input/ipt_meter_red_short"};
const int kFinderX[2][5] = {{5, 29, 53, 91, 115}, {5, 12, 20, 32, 40}};
const QSize kFinderSize[2] = {QSize(144, 138), QSize(49, 41)};

// Registers the picture with the style collection and returns its size, or an invalid QSize when
// the collection has no image for the path. The constructor keeps the sizes so that painting can
// centre the pictures without looking them up.
QSize preload(const QString& path) {
    UIWidgets::StyleCollection& style = UIWidgets::StyleCollection::getInstance();
    (void)style.addImage(path, true);
    QPixmap scratch;
    const QPixmap* image = style.getImage(scratch, path);
    return image != nullptr ? image->size() : QSize();
}
}  // namespace

Widget_GainFinder::Widget_GainFinder(QWidget* parent, GAINFINDER_TYPE type)
    : Widget_Meter(parent, 0, kFinderIdlePoint, 0), m_Type(type), m_Channel(-1, -1, false) {
    // Must come before kFinderSize is indexed, since the tables have entries for types 0 and 1
    // only. A larger type leaves the widget without pictures or bound parameters, and segmentX
    // answers 0 for it.
    if (type > GAINFINDER_TYPE_THUMBNAIL) return;
    m_Prefix = type == GAINFINDER_TYPE_PAGE ? QStringLiteral(":") : QStringLiteral(":/SelChView");
    setObjectName(QStringLiteral("Widget_GainFinder"));
    (void)setOpaquePaint(true);
    resize(kFinderSize[type]);
    (void)setInterval(100);
    m_Background = m_Prefix + "/Input/ipt_meter_bg";
    m_Warning = m_Prefix + "/Input/ipt_ind_virtual_b";
    m_Error = m_Prefix + "/Input/ipt_ind_error_b";
    m_BackgroundSize = preload(m_Background);
    for (const char* segment : kFinderSegments) (void)preload(m_Prefix + QLatin1String(segment));
    m_WarningSize = preload(m_Warning);
    m_ErrorSize = preload(m_Error);
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Source:0"), SLOT_SOURCE, true);
    setParameterName(QStringLiteral("/Status/Dante:0/DanteInformation:0/Sync:0"), SLOT_SYNC, true);
}

// Each bound belongs to the lower segment: -31 is still segment 0, -30 starts 1, -21 starts 2, -15
// starts 3 and -9 starts 4.
int Widget_GainFinder::segmentOf(int level) {
    if (level < -60) return -1;
    if (level <= -31) return 0;
    if (level <= -22) return 1;
    if (level <= -16) return 2;
    if (level <= -10) return 3;
    return 4;
}

int Widget_GainFinder::getGainLevelIndex() const {
    if (!isRunning() || meterAccessor().category() == OrvaneMeterPool::CATEGORY_NONE) return -1;
    return segmentOf((int)meterAccessor().levelDb());
}

int Widget_GainFinder::segmentX(int segment) const {
    return segment >= 0 && segment < 5 && m_Type <= GAINFINDER_TYPE_THUMBNAIL ? kFinderX[m_Type][segment] : 0;
}

QString Widget_GainFinder::segmentImage(int segment) const {
    return segment >= 0 && segment < 5 ? m_Prefix + QLatin1String(kFinderSegments[segment]) : QString();
}

unsigned Widget_GainFinder::patchSelect() const { return inputsrc::patchSelect(*this, SLOT_SOURCE); }

kerr_t Widget_GainFinder::setGainMeterAccessor(const OrvaneChInfo& channel, bool analog) {
    m_Channel = channel;
    unsigned kind = 0, index = (unsigned)channel.getId();
    bool known = true;
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: break;
    // Extension inputs are numbered on after the main ones, so id 2 becomes getInputChNum() + 2.
    case OrvaneChInfo::CH_CAT_INPUT_EXT: index += (unsigned)OrvaneChInfo::getInputChNum(); break;
    case OrvaneChInfo::CH_CAT_STIN: kind = 1; break;
    case OrvaneChInfo::CH_CAT_FX_RTN: kind = 2; break;
    default: known = false; break;
    }
    if (known) {
        OrvaneMeterAccessor& a = meterAccessor();
        a.set(kind, analog ? 1 : 3, index);
        (void)setMeterAccessor(&a);
    }
    (void)refreshAddress(true);
    return updateDanteStatus();
}

kerr_t Widget_GainFinder::updateDanteStatus() {
    const PatchInfo patch(modelValueUInt(SLOT_SOURCE));
    // The status address contains the source itself, so the slot is bound anew before its value is
    // read. A repaint follows only when the combined status differs from the stored one.
    inputsrc::bindSlot(*this, SLOT_DANTE_STATUS,
                       QStringLiteral("/Status/") + QString::fromStdString(patch.toString(1)) +
                           QStringLiteral("/Patch:0/Status:0"));
    const uint8_t status = (uint8_t)inputsrc::danteStatus(patch.getPatchValue().getCategory(),
                                                          modelValueUInt(SLOT_DANTE_STATUS), modelValueUInt(SLOT_SYNC));
    if (status != m_Status) {
        m_Status = status;
        update();
    }
    return 0;
}

bool Widget_GainFinder::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    inputsrc::expandInputPort(m_Channel, address);
    if (addressmacro::has(address, QLatin1String("#SEL_CH")))
        addressmacro::replace(address, QLatin1String("#SEL_CH"), QString::fromStdString(m_Channel.toString(0)));
    // True ends the resolution here, so no ancestor can put in another channel.
    return true;
}

kerr_t Widget_GainFinder::modelValueChanged(unsigned int slot, const ModelFramework::IModelData&) {
    if (slot <= SLOT_SYNC) (void)updateDanteStatus();
    return 0;
}

void Widget_GainFinder::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(43, 43, 43));
    auto centred = [&](const QString& path, const QSize& size) {
        UIWidgets::DrawHelper::drawImage(
            painter, QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), path);
    };
    centred(m_Background, m_BackgroundSize);
    // A status of 2 or 1 returns before the level is read, so a picture and a lit segment never
    // appear together.
    if (m_Status == 2) return centred(m_Error, m_ErrorSize);
    if (m_Status == 1) return centred(m_Warning, m_WarningSize);
    const int segment = getGainLevelIndex();
    if (segment >= 0) UIWidgets::DrawHelper::drawImage(painter, QPoint(segmentX(segment), 0), segmentImage(segment));
}

}  // namespace ORVANE
