#include "OrvaneGUI/Common/Widget_KnobTipItemEQ.h"

#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

constexpr unsigned int kKteEQBit = 0x8;
constexpr unsigned int kKteDefaultBand = 2;
const char* const kKteBandTexts[Widget_KnobTipItemEQ::kBandNum] = {"HPF", "LPF", "L", "LM", "HM", "H"};
const char* const kKteBandNodes[Widget_KnobTipItemEQ::kBandNum] = {"HPF:0", "LPF:0", "BandL:0",
                                                                  "Band:0", "Band:1", "BandH:0"};

bool kteInputs(int category) {
    return category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT;
}

}  // namespace

// ---- the EQ base -----------------------------------------------------------------------

Widget_KnobTipItemEQ::Widget_KnobTipItemEQ(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemEQ"));
    setParameterName(QStringLiteral("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:#CATEGORY"), SLOT_BAND_SELECT, true);
    setParameterName(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/OneKnob:0/On:0"), SLOT_ONE_KNOB_ON, true);
    setParameterName(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/#BAND/Type:0"), SLOT_BAND_TYPE, true);
    setParameterName(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Mode:0"), SLOT_ONE_KNOB_MODE, true);
    if (subParameter() != nullptr) {
        (void)subParameter()->changeState(subParameter()->stateCount() > 1 ? 1 : 0, false);
        subParameter()->show();
    }
}

QString Widget_KnobTipItemEQ::bandText(unsigned int band) {
    return QString::fromLatin1(kKteBandTexts[band < kBandNum ? band : kKteDefaultBand]);
}

QString Widget_KnobTipItemEQ::bandAddress(unsigned int band) {
    return QString::fromLatin1(kKteBandNodes[band < kBandNum ? band : kKteDefaultBand]);
}

bool Widget_KnobTipItemEQ::isOneKnobOn() const {
    return modelData(SLOT_ONE_KNOB_ON) != nullptr && modelValueUInt(SLOT_ONE_KNOB_ON) != 0;
}

unsigned int Widget_KnobTipItemEQ::getBandSelect() const {
    if (modelData(SLOT_BAND_SELECT) == nullptr) return kKteDefaultBand;
    const unsigned int band = modelValueUInt(SLOT_BAND_SELECT);
    return band < kBandNum ? band : kKteDefaultBand;
}

unsigned int Widget_KnobTipItemEQ::getBandType() const {
    return modelData(SLOT_BAND_TYPE) != nullptr ? modelValueUInt(SLOT_BAND_TYPE) : 0u;
}

bool Widget_KnobTipItemEQ::isOneKnobIntensity() const {
    if (modelData(SLOT_ONE_KNOB_MODE) == nullptr) return false;
    const KVariant value = modelValue(SLOT_ONE_KNOB_MODE);  // owns the text
    const char* mode = value.toString();
    return mode != nullptr && QLatin1String(mode) == QLatin1String("Intensity");
}

bool Widget_KnobTipItemEQ::hasEQ() const {
    const int mask = chInfo().getModuleParam();
    return chInfo().isValid() && mask != -1 && (((unsigned int)mask) & kKteEQBit) != 0;
}

bool Widget_KnobTipItemEQ::isAvailable() const { return true; }

bool Widget_KnobTipItemEQ::isAvailableSelectedBand() const { return isAvailable(); }

kerr_t Widget_KnobTipItemEQ::initialize() {
    (void)updateSubParameter();
    (void)updateEnabled();
    return 0;
}

kerr_t Widget_KnobTipItemEQ::updateSubParameter() {
    UIWidgets::PAButton* key = subParameter();
    if (key == nullptr) return (kerr_t)0x80000000;
    key->setTitle(bandText(getBandSelect()));
    key->setVisible(isAvailableSelectedBand());
    return 0;
}

kerr_t Widget_KnobTipItemEQ::updateEnabled() {
    const bool available = isAvailable();
    if (parameterLabel() != nullptr) parameterLabel()->setVisible(available);
    if (slider() != nullptr) {
        slider()->setEnabled(available);
        slider()->setKnobEnable(available);
    }
    return 0;
}

bool Widget_KnobTipItemEQ::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#CATEGORY")))
        address.replace(QStringLiteral("#CATEGORY"), QString::number(chInfo().getCategory()));
    if (address.contains(QLatin1String("#BAND"))) address.replace(QStringLiteral("#BAND"), bandAddress(getBandSelect()));
    return false;
}

bool Widget_KnobTipItemEQ::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (isOneKnobOn())
        (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
    else if (isAvailable())
        (void)Widget_KnobTipItem::panelEncoderTick(e);
    else
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
    return true;
}

kerr_t Widget_KnobTipItemEQ::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    switch (slot) {
    case SLOT_BAND_SELECT: (void)refreshAll();
    // fall through
    case SLOT_SELECTED_CH:
    case SLOT_ONE_KNOB_ON:
    case SLOT_BAND_TYPE:
    case SLOT_ONE_KNOB_MODE:
        (void)updateSubParameter();
        (void)updateEnabled();
        break;
    default: break;
    }
    return rc;
}

// ---- Q ----------------------------------------------------------------------------------

Widget_KnobTipItemEQQ::Widget_KnobTipItemEQQ(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItemEQ(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemEQQ"));
}

bool Widget_KnobTipItemEQQ::isAvailable() const {
    return hasEQ() && getBandSelect() >= 2 && !isOneKnobOn() && getBandType() == 0;
}

// ---- frequency -----------------------------------------------------------------------------

Widget_KnobTipItemEQFrequency::Widget_KnobTipItemEQFrequency(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItemEQ(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemEQFrequency"));
}

bool Widget_KnobTipItemEQFrequency::isAvailable() const {
    if (!hasEQ()) return false;
    if (!isOneKnobOn()) return true;
    return isOneKnobIntensity() && getBandSelect() == 0;
}

bool Widget_KnobTipItemEQFrequency::isAvailableSelectedBand() const {
    if (!isAvailable()) return false;
    if (!kteInputs(chInfo().getCategory())) return true;
    return !(isOneKnobOn() && isOneKnobIntensity() && getBandSelect() != 0);
}

bool Widget_KnobTipItemEQFrequency::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (!hasEQ())
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
    else if (isAvailable())
        (void)Widget_KnobTipItem::panelEncoderTick(e);
    else
        (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
    return true;
}

}  // namespace ORVANE
