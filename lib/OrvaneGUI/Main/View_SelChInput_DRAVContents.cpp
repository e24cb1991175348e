// The input page's contents by patch source: which gain each side edits
// (the head amp of a local port or of a reachable remote head amp, else the
// channel's digital gain), +48V, phase, the meters, the Dante overlays and
// the gain finder.
#include <new>

#include <QPainter>

#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_InputSource_p.h"
#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

// The Dante status of a source's port, "%1" its port number; in the order
// of the page's status slots (4, 6, 8, 10 for the first source).
const char* const kSciDanteStatus[4] = {
    "/Status/Dante:0/RemoteDevice:%1/HeadAmp:0/Enable:0",
    "/Status/Dante:0/InputPort:%1/Patch:0/Status:0",
    "/Status/Dante:0/RemoteDevice:%1/48VMaster",
    "/Status/Dante:0/RemoteDevice:%1/PortToPort:0/HAAvailability:0",
};

// Meter point the gain finder reads when the source is analogue; getMeterPointGainFinder returns
// it whatever the channel's category is.
constexpr unsigned int kSciPointAnalogue = 1;
// Stands in for the level when a meter has no category. It lies below the table's lowest bound of
// -60, so zoneOf answers -1 and no zone lights up.
constexpr int kSciNoLevel = -126;

// What one side needs to know about its source, gathered once before the widgets are walked. An
// empty address means there is nothing to bind to, and the widget then keeps the binding it has.
struct SciSide {
    QString channel;  // the channel's address
    QString prefix;   // the source port's address
    bool analogue = false;
    bool phantom = false;
    unsigned int status = 0;
};

}  // namespace

unsigned int View_SelChInput_DRAV::sourceCategory(unsigned int side) const {
    return side < BASE_CH_NUM ? inputsrc::patchCategory(*this, sourceSlot(side)) : 0;
}

bool View_SelChInput_DRAV::isAnalogSrc(unsigned int side) const {
    if (side >= BASE_CH_NUM) return false;
    return inputsrc::isDanteAnalog(*this, sourceSlot(side), statusSlot(side, SLOT_HA_ENABLE_1),
                                   statusSlot(side, SLOT_HA_AVAILABLE_1));
}

// Built-in ports can switch phantom power at any time, Dante ports just while the port's 48V
// master status reads true, and other sources not at all. The answer enables the 48V key; whether
// the key is shown depends on isAnalogSrc.
bool View_SelChInput_DRAV::isEnabled48V(unsigned int side) const {
    if (side >= BASE_CH_NUM) return false;
    const unsigned int c = sourceCategory(side);
    if (c == inputsrc::kPatchCatBuiltIn) return true;
    return c == inputsrc::kPatchCatDante && modelValueBool(statusSlot(side, SLOT_48V_MASTER_1));
}

// setCotentsBySource compares the result with 1 for the offline overlay and with 2 for the error
// overlay, so at most one of the two is visible on a side.
unsigned int View_SelChInput_DRAV::getDanteStatus(unsigned int side) const {
    if (side >= BASE_CH_NUM) return 0;
    return inputsrc::danteStatus(sourceCategory(side), modelValueUInt(statusSlot(side, SLOT_PATCH_STATUS_1)),
                                 modelValueUInt(SLOT_SYNC));
}

// For a source that is not analogue the point is one above that of getMeterPointGain for the same
// channel: 5 against 4 for stereo inputs and effect returns, 3 against 2 for the others.
unsigned int View_SelChInput_DRAV::getMeterPointGainFinder(const OrvaneChInfo& channel, bool analogue) {
    if (analogue) return kSciPointAnalogue;
    const int c = channel.getCategory();
    return c == OrvaneChInfo::CH_CAT_STIN || c == OrvaneChInfo::CH_CAT_FX_RTN ? 5 : 3;
}

unsigned int View_SelChInput_DRAV::getMeterPointGain(const OrvaneChInfo& channel) {
    const int c = channel.getCategory();
    return c == OrvaneChInfo::CH_CAT_STIN || c == OrvaneChInfo::CH_CAT_FX_RTN ? 4 : 2;
}

// Points a meter at a channel. Extension channels share kind 0 with the inputs and follow them in
// the index: with 40 input channels, extension id 2 becomes index 42. Other categories fail and
// leave the accessor as it was.
kerr_t View_SelChInput_DRAV::setGainMeterAccessor(Widget_Meter& meter, const OrvaneChInfo& channel,
                                                  unsigned int point) {
    unsigned int kind = 0;
    unsigned int index = (unsigned int)channel.getId();
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: break;
    case OrvaneChInfo::CH_CAT_INPUT_EXT: index += (unsigned int)OrvaneChInfo::getInputChNum(); break;
    case OrvaneChInfo::CH_CAT_STIN: kind = 1; break;
    case OrvaneChInfo::CH_CAT_FX_RTN: kind = 2; break;
    default: return kFail;
    }
    // A negative id has already wrapped to a huge unsigned index above, so it must be refused
    // before the index reaches the accessor.
    if (channel.getId() < 0) return kFail;
    Widget_Meter::OrvaneMeterAccessor& a = meter.meterAccessor();
    a.set(kind, point, index);
    return meter.setMeterAccessor(&a);
}

// Rebinds the status slots that isAnalogSrc, isEnabled48V and getDanteStatus read, so it has to
// run after a source changes and before those answers are used. The two sources interleave: status
// i of a source lands in slot 4 + 2 * i + source, for example 9 for the 48V master of the second
// one.
kerr_t View_SelChInput_DRAV::updateHaParamAddress() {
    for (unsigned int source = 0; source < 2; ++source) {
        const unsigned int slot = source == 0 ? SLOT_SOURCE_1 : SLOT_SOURCE_2;
        // A source that is not Dante has no port number to put into these addresses; its slots
        // stay bound as they were.
        if (inputsrc::patchCategory(*this, slot) != inputsrc::kPatchCatDante) continue;
        const unsigned int port = PatchValue(modelValueUInt(slot)).getChannelNo();
        for (unsigned int i = 0; i < 4; ++i)
            inputsrc::bindSlot(*this, SLOT_HA_ENABLE_1 + 2 * i + source,
                               QString::fromLatin1(kSciDanteStatus[i]).arg(port));
    }
    return 0;
}

// Brings the widgets of the visible base in line with both sides' sources: first the facts per
// side, then one pass over the widgets, which are recognised by tag alone. The hidden base is left
// untouched, so a change of link state needs another call.
kerr_t View_SelChInput_DRAV::setCotentsBySource() {
    UIWidgets::PAWidget* base = linkState() != 0 ? m_BaseStereo : m_BaseMono;
    if (base == nullptr) return kFail;
    SciSide sides[BASE_CH_NUM];
    for (unsigned int s = 0; s < BASE_CH_NUM; ++s) {
        const OrvaneChInfo& ch = sideChInfo(s);
        if (ch.isValid()) sides[s].channel = QString::fromStdString(ch.toString(0));
        sides[s].prefix = inputsrc::headAmpSource(*this, sourceSlot(s));
        sides[s].analogue = isAnalogSrc(s);
        sides[s].phantom = isEnabled48V(s);
        sides[s].status = getDanteStatus(s);
    }
    // Binds slot 0 (which resolves it), unless the address is empty or bound
    // already: status changes come often and must not re-resolve every widget.
    auto bind = [](UIWidgets::PAWidget& w, const QString& address) {
        // Slot 0 is compared by its address, which is why slotCount is tested first: a widget
        // without slots has no name to compare.
        if (address.isEmpty() || (w.slotCount() > 0 && w.parameterName(0) == address)) return;
        w.setParameterName(address, 0, true);
    };
    for (UIWidgets::PAWidget* w : base->findChildren<UIWidgets::PAWidget*>()) {
        const unsigned int tag = w->tag();
        unsigned int group = 0;
        for (unsigned int first : {(unsigned int)TAG_HEADAMP_AREA, (unsigned int)TAG_METER,
                                   (unsigned int)TAG_GAIN_CAPTION, (unsigned int)TAG_48V, (unsigned int)TAG_PHASE,
                                   (unsigned int)TAG_SLIDER, (unsigned int)TAG_GAIN_VALUE,
                                   (unsigned int)TAG_DGAIN_CAPTION, (unsigned int)TAG_DGAIN_BOX,
                                   (unsigned int)TAG_OFFLINE, (unsigned int)TAG_ERROR})
            if (tag >= first && tag < first + BASE_CH_NUM) group = first;
        // Tags come in blocks of BASE_CH_NUM, one tag per side, so the block's first tag names the
        // role and the distance from it the side: TAG_SLIDER + 1 is the slider of side 1. Zero
        // means that no block matched, hence no block may start at tag 0.
        if (group == 0) continue;
        const unsigned int s = tag - group;
        const SciSide& side = sides[s];
        const OrvaneChInfo& ch = sideChInfo(s);
        switch (group) {
        // The area widget is just the marker here; the meter that gets the new point is the side's
        // gain finder in m_Tuners.
        case TAG_HEADAMP_AREA:
            if (m_Tuners[s] != nullptr)
                (void)setGainMeterAccessor(*m_Tuners[s], ch, getMeterPointGainFinder(ch, side.analogue));
            break;
        case TAG_METER:
            if (auto* meter = qobject_cast<Widget_Meter*>(w)) (void)setGainMeterAccessor(*meter, ch, getMeterPointGain(ch));
            break;
        case TAG_GAIN_CAPTION:
            if (auto* label = qobject_cast<UIWidgets::PALabel*>(w))
                (void)label->setTitle(side.analogue ? QStringLiteral("A.Gain") : QStringLiteral("D.Gain"));
            w->update();
            break;
        case TAG_48V:
            // The key is shown for an analogue source even when phantom power cannot be switched;
            // it is then visible but disabled.
            w->setVisible(side.analogue);
            if (side.analogue && !side.prefix.isEmpty()) bind(*w, side.prefix + QStringLiteral("/HeadAmp:0/48V:0"));
            w->setEnabled(side.phantom);
            break;
        case TAG_PHASE:
            if (!side.channel.isEmpty()) bind(*w, side.channel + QStringLiteral("/Input:0/Phase:0"));
            break;
        case TAG_SLIDER:
        case TAG_GAIN_VALUE:
            // Slider and value share one target, so they move together: the head amp's gain for an
            // analogue source, else the channel's digital gain. In the analogue case the digital
            // gain remains reachable through the extra box further down.
            if (side.analogue) {
                if (!side.prefix.isEmpty()) bind(*w, side.prefix + QStringLiteral("/HeadAmp:0/Gain:0"));
            } else if (!side.channel.isEmpty()) {
                bind(*w, side.channel + QStringLiteral("/Input:0/Gain:0"));
            }
            w->setEnabled(true);
            if (auto* slider = qobject_cast<UIWidgets::PASlider2*>(w)) slider->setKnobEnable(true);
            break;
        case TAG_DGAIN_CAPTION: w->setVisible(side.analogue); break;
        case TAG_DGAIN_BOX:
            w->setVisible(side.analogue);
            if (side.analogue && !side.channel.isEmpty()) bind(*w, side.channel + QStringLiteral("/Input:0/Gain:0"));
            break;
        case TAG_OFFLINE: w->setVisible(side.status == 1); break;
        case TAG_ERROR: w->setVisible(side.status == 2); break;
        default: break;
        }
    }
    return 0;
}

// ---- the gain finder ---------------------------------------------------------------

const int32_t View_SelChInput_DRAV::InputTuner::tunerLevelTable[5] = {-60, -30, -21, -15, -9};

View_SelChInput_DRAV::InputTuner::InputTuner(QWidget* parent, unsigned int index)
    : Widget_Meter(parent, 0, 23, index) {
    setGeometry(0, 0, 134, 138);
    (void)setInterval(100);
}

// The table holds the lower bound of each zone, inclusive. A level of -20 passes -60, -30 and -21
// but not -15, giving zone 2, the green one; -61 gives -1, and anything from -9 upwards stays in
// zone 4.
int View_SelChInput_DRAV::InputTuner::zoneOf(int levelDb) {
    if (levelDb < tunerLevelTable[0]) return -1;
    int zone = 0;
    while (zone < 4 && levelDb >= tunerLevelTable[zone + 1]) ++zone;
    return zone;
}

// An index outside the five zones yields the background image; paintEvent relies on this by asking
// for zone -1.
QString View_SelChInput_DRAV::InputTuner::zoneImage(int zone) {
    static const char* const kImages[5] = {":/Input/ipt_meter_orange_short", ":/Input/ipt_meter_orange_long",
                                           ":/Input/ipt_meter_green", ":/Input/ipt_meter_orange_long",
                                           ":/Input/ipt_meter_red_short"};
    return zone >= 0 && zone < 5 ? QString::fromLatin1(kImages[zone]) : QStringLiteral(":/Input/ipt_meter_bg");
}

int View_SelChInput_DRAV::InputTuner::zoneX(int zone) {
    static const int kXs[5] = {0, 24, 48, 86, 110};
    return zone >= 0 && zone < 5 ? kXs[zone] : 0;
}

int View_SelChInput_DRAV::InputTuner::getTunerValue() const {
    const int level =
        meterAccessor().category() == OrvaneMeterPool::CATEGORY_NONE ? kSciNoLevel : (int)meterAccessor().levelDb();
    return zoneOf(level);
}

// The background goes first because the lit zone is drawn over it. One zone lights at a time, not
// a bar up to the level.
void View_SelChInput_DRAV::InputTuner::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), zoneImage(-1));
    const int zone = getTunerValue();
    if (zone >= 0) UIWidgets::DrawHelper::drawImage(painter, QPoint(zoneX(zone), 0), zoneImage(zone));
}

}  // namespace ORVANE
