/*
 * Shows a ducker as two meters, a threshold text and a marker line across the meter scale. Binding
 * comes first: setChInfo points the meters and the on slot at the channel, then refreshConditions
 * applies the on state and binds the threshold to both the label and the thumbnail. The repaint it
 * asks for ends in paintBody, which paints nothing but moves the marker to the bound threshold.
 * The meters are painted separately by paintMeter, from rectangles set up in the constructor.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbDucker.h"

#include <QPainter>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

using DF = OrvaneWidgetFactory;

const char kDuckIcon[] = ":/ModuleThumb/icon_1knob_on";
// Equals the width of the two meters in the widget table, so one step of the marker is one pixel
// on their scale.
const int kDuckMarkerSteps = 69;

// Rows as the compressor's: key-in on, off, background, GR bar, background,
// off; columns: the thumbnail and the channel view.
const char* const kDuckImages[6][2] = {
    {":/ModuleThumb/Comp/Comp_1_In_fg", ":/ChView/Comp/COMP_in_fg"},
    {":/ModuleThumb/Comp/Comp_1_In_off", ":/ChView/Comp/COMP_in_off"},
    {":/ModuleThumb/Comp/Comp_1_In_bg", ":/ChView/Comp/COMP_in_bg"},
    {":/ModuleThumb/Comp/Comp_1_GR_fg", ":/ChView/Comp/COMP_gr_fg"},
    {":/ModuleThumb/Comp/Comp_1_GR_bg", ":/ChView/Comp/COMP_gr_bg"},
    {":/ModuleThumb/Comp/Comp_1_GR_off", ":/ChView/Comp/COMP_gr_off"},
};
// Row numbers of kDuckImages; reordering one without the other would swap the artwork.
enum { DUCK_IN_FG = 0, DUCK_IN_OFF = 1, DUCK_IN_BG = 2, DUCK_GR_FG = 3, DUCK_GR_BG = 4, DUCK_GR_OFF = 5 };

const UIWidgets::PALabelData kDuckThreshold = {true, 10, "white", 0x22, nullptr, {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDuckTitle = {false, 2, "#bebebe", 0x81, "Duck", {KVariant(0), 0, nullptr}};
const DF::MeterData kDuckKeyIn = {Qt::Horizontal, false, 60, 0, 0, 11, 0, 2, nullptr, 2, nullptr, 4};
const DF::MeterData kDuckGR = {Qt::Horizontal, true, 60, 0, 0, 12, 0, 2, nullptr, 2, nullptr, 5};
const UIWidgets::PABaseData kDuckMarker = {{KVariant(0), 1, "white"}};
// Both meters start at x 14 and are 69 wide, and drawThreshold relies on both numbers. The
// threshold's selected-channel address is just the starting one: refreshConditions rebinds the
// label to the thumbnail's own channel.
const DF::WidgetData kDuckThumbWidgets[] = {
    {DF::WT_LABEL, "TextThreshold", 0, 36, 3, 50, 24, "#SEL_CH/Gate:0/Bank:0/Ducking:0/Threshold:0", nullptr, nullptr,
     false, false, false, nullptr, nullptr, &kDuckThreshold, nullptr},
    {DF::WT_LABEL, "TextDUCK", 0, 10, 4, 34, 17, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kDuckTitle, nullptr},
    {DF::WT_METER, "MeterKeyIn", 0, 14, 33, 69, 8, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kDuckKeyIn, nullptr},
    {DF::WT_METER, "MeterGR", 0, 14, 43, 69, 8, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kDuckGR, nullptr},
    {DF::WT_BASE, "BaseThreshold", 0, 14, 32, 1, 22, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kDuckMarker, nullptr},
    {},
};

}  // namespace

Widget_ModuleThumbDucker::Widget_ModuleThumbDucker(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_ModuleThumbDynamics(parent, 6) {
    setObjectName(QStringLiteral("Ducker"));
    (void)setThumbnailType(type);
    resize(kWidth, 62);
    m_ViewName = QStringLiteral("View_SelChGate");
    UIWidgets::StyleCollection& styles = UIWidgets::StyleCollection::getInstance();
    // Adds both columns, whatever type this thumbnail has.
    for (const auto& row : kDuckImages)
        for (const char* path : row) (void)styles.addImage(QString::fromLatin1(path), true);
    (void)styles.addImage(QString::fromLatin1(kDuckIcon), true);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDuckThumbWidgets);
    m_Label = findChild<UIWidgets::PALabel*>(QStringLiteral("TextThreshold"));
    m_KeyIn = findChild<Widget_Meter*>(QStringLiteral("MeterKeyIn"));
    m_GR = findChild<Widget_Meter*>(QStringLiteral("MeterGR"));
    m_Marker = findChild<UIWidgets::PABase*>(QStringLiteral("BaseThreshold"));
    // Needs the meters found above, and the thumbnail type set earlier, because the image getters
    // choose their column by it. The rectangles passed here are the ones paintMeter uses later.
    dynthumb::setUpMeters(m_KeyIn, m_GR, getImgMeterInFg(), getImgMeterInBg(), getImgMeterGRFg(), getImgMeterGRBg(),
                          m_MeterRects, m_MeterRegion);
}

QString Widget_ModuleThumbDucker::image(int row) const {
    // The row is not checked, so callers have to pass one of the DUCK_ constants, as the getters
    // below do.
    return QString::fromLatin1(kDuckImages[row][isChViewMode() ? 1 : 0]);
}

QString Widget_ModuleThumbDucker::getImgMeterGRFg() const { return image(DUCK_GR_FG); }
QString Widget_ModuleThumbDucker::getImgMeterGRBg() const { return image(DUCK_GR_BG); }
QString Widget_ModuleThumbDucker::getImgMeterGROff() const { return image(DUCK_GR_OFF); }
QString Widget_ModuleThumbDucker::getImgMeterInFg() const { return image(DUCK_IN_FG); }
QString Widget_ModuleThumbDucker::getImgMeterInBg() const { return image(DUCK_IN_BG); }
QString Widget_ModuleThumbDucker::getImgMeterInOff() const { return image(DUCK_IN_OFF); }

kerr_t Widget_ModuleThumbDucker::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_ModuleThumbDynamics::setChInfo(channel);
    // Comes after the base call, because refreshConditions reads m_Channel, which is not set here.
    // The on slot has to be bound before that refresh too, or the block state would be taken from
    // the earlier binding.
    dynthumb::bindMeters(*this, channel);
    dynthumb::bindSlot(*this, SLOT_ON, QString::fromStdString(channel.toString(0)) + "/Gate:0/On:0");
    (void)refreshConditions();
    return 0;
}

kerr_t Widget_ModuleThumbDucker::refreshConditions() {
    dynthumb::applyBlockState(modelValueBool(SLOT_ON), m_KeyIn, m_GR, m_Label, m_Marker, getImgMeterInFg(),
                              getImgMeterInOff());
    const QString threshold = QString::fromStdString(m_Channel.toString(0)) + "/Gate:0/Bank:0/Ducking:0/Threshold:0";
    // One address is bound twice: the label's slot 0 gives the text, and the thumbnail's own slot
    // gives drawThreshold its value.
    if (m_Label != nullptr) dynthumb::bindSlot(*m_Label, 0, threshold);
    dynthumb::bindSlot(*this, SLOT_THRESHOLD, threshold);
    // The marker moves during the repaint, so a newly bound threshold needs this request to show
    // on the scale.
    update();
    return 0;
}

kerr_t Widget_ModuleThumbDucker::paintMeter(QPainter& painter) {
    dynthumb::paintMeters(painter, m_KeyIn, m_GR, m_MeterRects);
    return 0;
}

kerr_t Widget_ModuleThumbDucker::drawThreshold() {
    ModelFramework::IModelData* threshold = modelData(SLOT_THRESHOLD);
    // Without a marker, label or bound threshold the marker stays where it was and the call
    // reports failure, which paintBody ignores.
    if (m_Marker == nullptr || m_Label == nullptr || threshold == nullptr) return (kerr_t)0x80000000;
    const unsigned p = m_Accessor.position(threshold, expression(SLOT_THRESHOLD), kDuckMarkerSteps);
    // 14 is the left edge of the meters: position 0 puts the marker on that edge and position 30
    // puts it at x 44. At y 31, one above its table position, its height of 22 spans both meters,
    // which lie between y 33 and 50.
    m_Marker->move(14 + (int)p, 31);
    return 0;
}

kerr_t Widget_ModuleThumbDucker::paintBody(QPainter&) {
    (void)drawThreshold();
    return 0;
}

}  // namespace ORVANE
