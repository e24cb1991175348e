/*
 * Turns one knob tip into an editor for either the one-knob depth or the threshold of the selected
 * channel's compressor. The constructor names the one-knob switch for its slot, and
 * updateMainParameter reads that slot to choose title, icon and address together. It runs from
 * initialize and again from modelValueChanged, so the tip follows the console while it is open.
 * evaluateParameterAddress withholds the chosen address where hasCompressor fails.
 */
#include "OrvaneGUI/Common/Widget_KnobTipItemCompOneKnobThresh.h"

namespace ORVANE {

namespace {

constexpr unsigned int kKtcCompressorBit = 0x80;
const char kKtcOneKnobOn[] = "#SEL_CH/Comp:0/Bank:0/OneKnob:0/On:0";
const char kKtcDepth[] = "#SEL_CH/Comp:0/Bank:0/OneKnob:0/Depth:0";
const char kKtcThreshold[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0";

}  // namespace

Widget_KnobTipItemCompOneKnobThresh::Widget_KnobTipItemCompOneKnobThresh(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemCompOneKnobThresh"));
    setParameterName(QString::fromLatin1(kKtcOneKnobOn), SLOT_ONE_KNOB_ON, true);
}

kerr_t Widget_KnobTipItemCompOneKnobThresh::initialize() {
    (void)updateMainParameter();
    return 0;
}

bool Widget_KnobTipItemCompOneKnobThresh::hasCompressor() const {
    const int mask = chInfo().getModuleParam();
    // The -1 needs its own test: as unsigned it has all bits set, so 0xFFFFFFFF & 0x80 would count
    // as a compressor.
    return chInfo().isValid() && mask != -1 && (((unsigned int)mask) & kKtcCompressorBit) != 0;
}

kerr_t Widget_KnobTipItemCompOneKnobThresh::updateMainParameter() {
    const bool oneKnob = modelValueBool(SLOT_ONE_KNOB_ON);
    (void)setTitle(oneKnob ? QStringLiteral("Comp") : QStringLiteral("Comp Thr"));
    (void)setIcon(oneKnob ? QStringLiteral(":/UDKnobTip/icon_1knob") : QStringLiteral(":/UDKnobTip/icon_threshold"));
    (void)setMainParameter(QString::fromLatin1(oneKnob ? kKtcDepth : kKtcThreshold));
    // Comes last, so that the refresh works with the address just chosen.
    return refreshAll();
}

bool Widget_KnobTipItemCompOneKnobThresh::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                                   QString& address) const {
    // Without a compressor the value and slider stay unbound.
    if (!mainParameter().isEmpty() && address == mainParameter() && !hasCompressor()) {
        address.clear();
        return true;
    }
    return Widget_KnobTipItem::evaluateParameterAddress(widget, address);
}

kerr_t Widget_KnobTipItemCompOneKnobThresh::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    // The channel counts as well as the switch, because the switch's address begins with #SEL_CH
    // and another channel may be in the other mode.
    if (slot == SLOT_SELECTED_CH || slot == SLOT_ONE_KNOB_ON) (void)updateMainParameter();
    return rc;
}

}  // namespace ORVANE
