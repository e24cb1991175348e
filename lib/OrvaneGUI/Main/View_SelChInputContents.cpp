// The older family's input page by patch source: which gain each side edits
// (the head amp of an analogue source, else the channel's digital gain),
// +48V, phase, the meters, the slot-port status the choice rests on and the
// gain finder. A linked pair is judged as one.
#include <QPainter>

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

// %1 takes the channel id plus the port offset that linkState reports; setLinkChInfo fills it in.
const char kSioHeadAmpEnable[] = "/Status/Slot:0/InputPort:%1/HeadAmp:0/Enable:0";
const char kSioVirtualPort[] = "/Status/Slot:0/InputPort:%1/Virtual:0";
constexpr unsigned int kSioPointAnalogue = 1;
// Lies below the lowest entry of tunerLevelTable, so bandOf turns it into -1 and only the
// background is drawn.
constexpr int kSioNoLevel = -126;

// For stereo input ids 0 and 1 select value 2 is the recorder playback, not a slot, so the
// slot-port status slots say nothing about them.
bool sioStereoPlayback(const OrvaneChInfo& ch) {
    return ch.getCategory() == OrvaneChInfo::CH_CAT_STIN && ch.getId() >= 0 && ch.getId() <= 1;
}

bool sioMeterCategory(int category) {
    return category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT ||
           category == OrvaneChInfo::CH_CAT_STIN;
}

}  // namespace

// Folds every value other than 1 (USB) and 2 (slot) to 0, the local input, so a model value of 3
// reads as 0 and callers need only three cases.
unsigned int View_SelChInput::getPatchSelect() const {
    const unsigned int select = modelValueUInt(SLOT_PATCH_SELECT);
    return select == 1 || select == 2 ? select : 0;
}

// USB is never analogue, and a local input is so only for a category that can be stereo linked.
// For a slot the head amp status decides: one enabled port of a linked pair makes both sides
// analogue, so the two sides never edit different kinds of gain.
bool View_SelChInput::isAnalogSrc() const {
    switch (getPatchSelect()) {
    case 1: return false;
    case 0: return hasStereoLinkCategory();
    default:
        if (sioStereoPlayback(m_chInfo)) return true;
        // The partner's slot rests on a dummy address while the channel is unlinked, hence the
        // linkState test before it is read.
        return modelValueBool(SLOT_HA_ENABLE) || (linkState() != 0 && modelValueBool(SLOT_HA_ENABLE_PARTNER));
    }
}

// Control of the head amp is asked for only when the source is a slot port; every other source
// leaves +48V and the analogue gain enabled.
bool View_SelChInput::isEnabled48V_AGain() const {
    if (getPatchSelect() == 2 && !sioStereoPlayback(m_chInfo)) return modelValueBool(SLOT_HA_CONTROL);
    return true;
}

bool View_SelChInput::isVirtual(bool right) const {
    if (getPatchSelect() != 2 || sioStereoPlayback(m_chInfo)) return false;
    return modelValueBool(right ? SLOT_VIRTUAL_RIGHT : SLOT_VIRTUAL_LEFT);
}

// Binds the status slots that isAnalogSrc and isVirtual read, so it must run before
// setCotentsBySource after a change of channel or link.
kerr_t View_SelChInput::setLinkChInfo() {
    // Parks slots 5 to 8 on dummy addresses first. Those not bound again below, such as the
    // partner's on an unlinked channel, would otherwise keep reporting the previous channel's
    // ports.
    for (unsigned int i = 0; i < 4; ++i) setParameterName(QStringLiteral("/dummy/%1").arg(i), SLOT_HA_ENABLE + i, true);
    OrvaneChInfo mine = invalidChInfo(), partner = invalidChInfo();
    unsigned int offset = 0;
    const unsigned int state = linkState(&mine, &partner, &offset);
    m_PageCh = mine;
    // The lower id is the left side whichever channel the page shows: 4 and 5 give left 4 from
    // either page. Equal ids leave both members as they were.
    if (mine.getId() < partner.getId()) {
        m_LeftCh = mine;
        m_RightCh = partner;
    } else if (mine.getId() > partner.getId()) {
        m_LeftCh = partner;
        m_RightCh = mine;
    }
    // Without a channel the slots stay on their dummies, and this counts as success. It also keeps
    // a negative id out of the unsigned sum in port.
    if (mine.getId() < 0) return 0;
    auto port = [offset](const OrvaneChInfo& ch) { return (unsigned int)ch.getId() + offset; };
    const QString enable = QString::fromLatin1(kSioHeadAmpEnable);
    const QString virtualPort = QString::fromLatin1(kSioVirtualPort);
    setParameterName(enable.arg(port(mine)), SLOT_HA_ENABLE, true);
    if (state != 0) {
        setParameterName(enable.arg(port(partner)), SLOT_HA_ENABLE_PARTNER, true);
        setParameterName(virtualPort.arg(port(m_LeftCh)), SLOT_VIRTUAL_LEFT, true);
        setParameterName(virtualPort.arg(port(m_RightCh)), SLOT_VIRTUAL_RIGHT, true);
    } else {
        // An unlinked channel uses the left slot, because isVirtual(false) answers for the mono
        // side as well.
        setParameterName(virtualPort.arg(port(mine)), SLOT_VIRTUAL_LEFT, true);
    }
    return 0;
}

unsigned int View_SelChInput::getMeterPointGainFinder(const OrvaneChInfo& channel, bool analogue) {
    if (analogue) return kSioPointAnalogue;
    return channel.getCategory() == OrvaneChInfo::CH_CAT_STIN ? 5 : 3;
}

kerr_t View_SelChInput::setGainMeterAccessor(Widget_Meter* meter, const OrvaneChInfo& channel, unsigned int point) {
    const int category = channel.getCategory();
    // Tested before the null check, so an unsuitable channel is reported even when there is no
    // meter. A negative id fails too.
    if (!sioMeterCategory(category) || channel.getId() < 0) return kFail;
    if (meter == nullptr) return 0;
    unsigned int index = (unsigned int)channel.getId();
    // Extension channels follow the input channels in the meter numbering: with 40 input channels,
    // extension id 3 becomes index 43.
    if (category == OrvaneChInfo::CH_CAT_INPUT_EXT) index += (unsigned int)OrvaneChInfo::getInputChNum();
    Widget_Meter::OrvaneMeterAccessor& a = meter->meterAccessor();
    a.set(category == OrvaneChInfo::CH_CAT_STIN ? 1 : 0, point, index);
    return meter->setMeterAccessor(&a);
}

// Works out one address per side, then walks the children of the visible base and lets each tag
// pick what the widget shows or edits.
kerr_t View_SelChInput::setCotentsBySource() {
    const bool linked = linkState() != 0;
    UIWidgets::PAWidget* active = linked ? m_BaseStereo : m_BaseMono;
    if (active == nullptr) return kFail;
    const bool analogue = isAnalogSrc();
    const bool enabled = isEnabled48V_AGain();
    const unsigned int select = getPatchSelect();
    const QString caption = analogue ? QStringLiteral("A.Gain") : QStringLiteral("D.Gain");
    QString channelAddress[SIDE_NUM], portAddress[SIDE_NUM];
    for (unsigned int s = 0; s < SIDE_NUM; ++s) {
        const OrvaneChInfo& ch = sideChInfo(s);
        if (ch.isValid() && ch.getId() >= 0) channelAddress[s] = QString::fromStdString(ch.toString(0));
        portAddress[s] = getInputPortMMSAddress(ch, select);
    }
    QList<UIWidgets::PAWidget*> bound;
    // Status changes come often: a binding that stays is not resolved again.
    auto bind = [&bound](UIWidgets::PAWidget& w, const QString& address) {
        // An empty address leaves the widget on its old binding.
        if (address.isEmpty() || (w.slotCount() > 0 && w.parameterName(0) == address)) return;
        w.setParameterName(address, 0, false);
        bound << &w;
    };
    // Each entry is the first of three consecutive tags, one per side in Side order. Tag 44 falls
    // in the TAG_SLIDER group (43), which makes it side 1, the left. New groups must stay at least
    // three apart.
    static const unsigned int kGroups[] = {TAG_FINDER_HOST, TAG_METER,  TAG_GAIN_CAPTION, TAG_48V,
                                           TAG_PHASE,       TAG_SLIDER, TAG_GAIN_VALUE,   TAG_DGAIN_CAPTION,
                                           TAG_DGAIN_BOX,   TAG_VIRTUAL};
    for (UIWidgets::PAWidget* w : active->findChildren<UIWidgets::PAWidget*>()) {
        const unsigned int tag = w->tag();
        unsigned int group = 0;
        for (unsigned int first : kGroups)
            if (tag >= first && tag < first + SIDE_NUM) group = first;
        if (group == 0) continue;
        const unsigned int s = tag - group;
        const OrvaneChInfo& ch = sideChInfo(s);
        switch (group) {
        case TAG_FINDER_HOST:
            if (m_Tuners[s] != nullptr) (void)setGainMeterAccessor(m_Tuners[s], ch, getMeterPointGainFinder(ch, analogue));
            break;
        case TAG_METER:
            (void)setGainMeterAccessor(qobject_cast<Widget_Meter*>(w), ch,
                                       ch.getCategory() == OrvaneChInfo::CH_CAT_STIN ? 4 : 2);
            break;
        case TAG_GAIN_CAPTION:
            if (auto* label = qobject_cast<UIWidgets::PALabel*>(w)) (void)label->setTitle(caption);
            w->update();
            break;
        case TAG_48V:
            w->setVisible(analogue);
            if (analogue && !portAddress[s].isEmpty()) bind(*w, portAddress[s] + QStringLiteral("/HeadAmp:0/48V:0"));
            w->setEnabled(enabled);
            break;
        case TAG_PHASE:
            if (!channelAddress[s].isEmpty()) bind(*w, channelAddress[s] + QStringLiteral("/Input:0/Phase:0"));
            break;
        case TAG_SLIDER:
        case TAG_GAIN_VALUE: {
            // The digital gain can always be edited; only a head amp can be out of this page's
            // control.
            const bool on = analogue ? enabled : true;
            if (analogue) {
                if (!portAddress[s].isEmpty()) bind(*w, portAddress[s] + QStringLiteral("/HeadAmp:0/Gain:0"));
            } else if (!channelAddress[s].isEmpty()) {
                bind(*w, channelAddress[s] + QStringLiteral("/Input:0/Gain:0"));
            }
            w->setEnabled(on);
            if (auto* slider = qobject_cast<UIWidgets::PASlider2*>(w)) slider->setKnobEnable(on);
            break;
        }
        case TAG_DGAIN_CAPTION: w->setVisible(analogue); break;
        // With an analogue source the slider edits the head amp, so the digital gain needs this
        // box. Otherwise the slider edits it already and the box is hidden.
        case TAG_DGAIN_BOX:
            w->setVisible(analogue);
            if (analogue && !channelAddress[s].isEmpty()) bind(*w, channelAddress[s] + QStringLiteral("/Input:0/Gain:0"));
            break;
        case TAG_VIRTUAL: w->setVisible(isVirtual(s == SIDE_RIGHT)); break;
        default: break;
        }
    }
    // Only widgets whose address changed are refreshed, after the whole walk has set them.
    for (UIWidgets::PAWidget* w : bound) (void)w->refreshAddress(true);
    return setContextMenu();
}

// ---- the gain finder ---------------------------------------------------------------

const int32_t View_SelChInput::InputTuner::tunerLevelTable[5] = {-60, -30, -21, -15, -9};

View_SelChInput::InputTuner::InputTuner(QWidget* parent, unsigned int index) : Widget_Meter(parent, 0, 23, index) {
    setGeometry(0, 0, 134, 138);
    (void)setInterval(100);
}

// Each table entry is the lower bound of its band: -60 gives 0, -20 gives 2 (at least -21, below
// -15), and -9 or more gives 4.
int View_SelChInput::InputTuner::bandOf(int levelDb) {
    if (levelDb < tunerLevelTable[0]) return -1;
    int band = 0;
    while (band < 4 && levelDb >= tunerLevelTable[band + 1]) ++band;
    return band;
}

// Any band outside 0 to 4 yields the background image, which paintEvent requests with -1.
QString View_SelChInput::InputTuner::bandImage(int band) {
    static const char* const kImages[5] = {":/Input/ipt_meter_orange_short", ":/Input/ipt_meter_orange_long",
                                           ":/Input/ipt_meter_green", ":/Input/ipt_meter_orange_long",
                                           ":/Input/ipt_meter_red_short"};
    return band >= 0 && band < 5 ? QString::fromLatin1(kImages[band]) : QStringLiteral(":/Input/ipt_meter_bg");
}

int View_SelChInput::InputTuner::bandX(int band) {
    static const int kXs[5] = {0, 24, 48, 86, 110};
    return band >= 0 && band < 5 ? kXs[band] : 0;
}

// A meter with no category set has no level to read, so it counts as silent.
int View_SelChInput::InputTuner::getTunerValue() const {
    const bool running = meterAccessor().category() != OrvaneMeterPool::CATEGORY_NONE;
    return bandOf(running ? (int)meterAccessor().levelDb() : kSioNoLevel);
}

void View_SelChInput::InputTuner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), bandImage(-1));
    const int band = getTunerValue();
    if (band >= 0) UIWidgets::DrawHelper::drawImage(painter, QPoint(bandX(band), 0), bandImage(band));
}

}  // namespace ORVANE
