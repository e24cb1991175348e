/*
 * Runs the knob tips for Q, frequency, gain or one-knob depth, and band choice of the selected
 * channel's EQ on a shared base. The base names four addresses, reads band, band type and one-knob
 * state from their slots, and fills the #CATEGORY and #BAND macros. Changes arrive in
 * modelValueChanged, base class first, and the virtual availability tests then decide what is
 * shown and enabled. Ticks either reach the plain knob item or raise a warning. The constructors
 * do not read the present state into the display; initialize does that.
 */
#include "OrvaneGUI/Common/Widget_KnobTipItemEQ.h"

#include "Expression/EQBandExpression.h"

#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

constexpr unsigned int kKteEQBit = 0x8;
constexpr unsigned int kKteDefaultBand = 2;
// Both arrays are indexed by band number, 0 and 1 being the pass filters and 2 to 5 the bands from
// low to high. Their order must match each other and the band numbers in the category tables
// below.
const char* const kKteBandTexts[Widget_KnobTipItemEQ::kBandNum] = {"HPF", "LPF", "L", "LM", "HM", "H"};
const char* const kKteBandNodes[Widget_KnobTipItemEQ::kBandNum] = {"HPF:0", "LPF:0", "BandL:0",
                                                                  "Band:0", "Band:1", "BandH:0"};

bool kteInputs(int category) {
    return category == OrvaneChInfo::CH_CAT_INPUT || category == OrvaneChInfo::CH_CAT_INPUT_EXT;
}

// Categories whose bands the knob may select with the one-knob EQ off.
constexpr unsigned int kKteBandCategories = 0x7678;

// A view of one of the static arrays below; it owns nothing.
struct KteBandTable {
    const short* bands;
    uint32_t count;
};
// Replaces the category's own table while the one-knob EQ is in its intensity mode on an input.
const short kKteHPFOnly[] = {0};
const short kKteInputBands[] = {0, 2, 3, 4, 5};
const short kKteInputExtBands[] = {0, 2, 5};
const short kKteStereoInBands[] = {2, 5};
const short kKteMixBands[] = {2, 3, 4, 5};
const short kKteSubBands[] = {1, 2, 5};

KteBandTable kteBandsOf(int category) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT: return {kKteInputBands, 5};
    case OrvaneChInfo::CH_CAT_INPUT_EXT: return {kKteInputExtBands, 3};
    case OrvaneChInfo::CH_CAT_STIN:
    case OrvaneChInfo::CH_CAT_FX_RTN: return {kKteStereoInBands, 2};
    case OrvaneChInfo::CH_CAT_AUX:
    case OrvaneChInfo::CH_CAT_AUX_EXT:
    case OrvaneChInfo::CH_CAT_STEREO:
    case OrvaneChInfo::CH_CAT_MATRIX: return {kKteMixBands, 4};
    case OrvaneChInfo::CH_CAT_SUB: return {kKteSubBands, 3};
    // A category without selectable bands gives a count of 0, which updateSelChInfo takes as a
    // reason to leave the slider's expression as it is.
    default: return {nullptr, 0};
    }
}

}  // namespace

// ---- the EQ base -----------------------------------------------------------------------

Widget_KnobTipItemEQ::Widget_KnobTipItemEQ(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemEQ"));
    // #CATEGORY keeps a separate band choice for each channel category, so selecting a channel of
    // another category can change the band too.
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
    // Without a model the one-knob EQ counts as off, which leaves the ordinary band controls in
    // charge.
    return modelData(SLOT_ONE_KNOB_ON) != nullptr && modelValueUInt(SLOT_ONE_KNOB_ON) != 0;
}

unsigned int Widget_KnobTipItemEQ::getBandSelect() const {
    if (modelData(SLOT_BAND_SELECT) == nullptr) return kKteDefaultBand;
    const unsigned int band = modelValueUInt(SLOT_BAND_SELECT);
    // Keeps the result below kBandNum, so callers can compare it with band numbers without a range
    // check of their own.
    return band < kBandNum ? band : kKteDefaultBand;
}

unsigned int Widget_KnobTipItemEQ::getBandType() const {
    return modelData(SLOT_BAND_TYPE) != nullptr ? modelValueUInt(SLOT_BAND_TYPE) : 0u;
}

bool Widget_KnobTipItemEQ::isOneKnobIntensity() const {
    if (modelData(SLOT_ONE_KNOB_MODE) == nullptr) return false;
    const KVariant value = modelValue(SLOT_ONE_KNOB_MODE);  // owns the text
    const char* mode = value.toString();
    // A value that has no text counts as some other mode.
    return mode != nullptr && QLatin1String(mode) == QLatin1String("Intensity");
}

bool Widget_KnobTipItemEQ::hasEQ() const {
    const int mask = chInfo().getModuleParam();
    // -1 is ruled out before the bit test, since all its bits are set and it would otherwise look
    // like a channel with an EQ.
    return chInfo().isValid() && mask != -1 && (((unsigned int)mask) & kKteEQBit) != 0;
}

// The base sets no condition. Derived panels narrow this, and updateEnabled and the tick handling
// pick up their answer through the virtual call.
bool Widget_KnobTipItemEQ::isAvailable() const { return true; }

bool Widget_KnobTipItemEQ::isAvailableSelectedBand() const { return isAvailable(); }

kerr_t Widget_KnobTipItemEQ::initialize() {
    (void)updateSubParameter();
    (void)updateEnabled();
    return 0;
}

kerr_t Widget_KnobTipItemEQ::updateSubParameter() {
    UIWidgets::PAButton* key = subParameter();
    // A panel without the button reports failure; callers in this class ignore it and carry on.
    if (key == nullptr) return (kerr_t)0x80000000;
    key->setTitle(bandText(getBandSelect()));
    key->setVisible(isAvailableSelectedBand());
    return 0;
}

kerr_t Widget_KnobTipItemEQ::updateEnabled() {
    // One answer drives the value label, the slider and its knob, so they cannot disagree. Panels
    // that need them to differ override this method.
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
    // The base has had its turn by now, and these two macros are filled from the current channel
    // and band. With band 3, "#BAND/Gain:0" becomes "Band:0/Gain:0"; with band 5 it becomes
    // "BandH:0/Gain:0".
    if (address.contains(QLatin1String("#CATEGORY")))
        address.replace(QStringLiteral("#CATEGORY"), QString::number(chInfo().getCategory()));
    if (address.contains(QLatin1String("#BAND"))) address.replace(QStringLiteral("#BAND"), bandAddress(getBandSelect()));
    return false;
}

bool Widget_KnobTipItemEQ::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // The one-knob state is tested first because it also makes the Q panel unavailable, and the
    // user would then get the less exact of the two warnings. The tick counts as handled either
    // way.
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
    // A new band changes what #BAND stands for, so addresses such as the band type's are evaluated
    // again before the button and the enabling are updated from them.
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
    // Bands 0 and 1 are the pass filters and have no Q here, and the other bands need type 0. Band
    // 3 of type 0 qualifies; the L band set to type 2, a filter, does not.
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
    // While the one-knob EQ is on, the HPF frequency in intensity mode is all that stays
    // adjustable.
    return isOneKnobIntensity() && getBandSelect() == 0;
}

bool Widget_KnobTipItemEQFrequency::isAvailableSelectedBand() const {
    if (!isAvailable()) return false;
    if (!kteInputs(chInfo().getCategory())) return true;
    return !(isOneKnobOn() && isOneKnobIntensity() && getBandSelect() != 0);
}

bool Widget_KnobTipItemEQFrequency::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // The base's version would refuse every tick while the one-knob EQ is on, yet the HPF
    // frequency may still move then. The missing EQ is tested first, so that a later refusal can
    // only be due to the one-knob EQ.
    if (!hasEQ())
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
    else if (isAvailable())
        (void)Widget_KnobTipItem::panelEncoderTick(e);
    else
        (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
    return true;
}

// ---- one-knob or gain ----------------------------------------------------------------

Widget_KnobTipItemEQOneKnobGain::Widget_KnobTipItemEQOneKnobGain(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItemEQ(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemEQOneKnobGain"));
}

kerr_t Widget_KnobTipItemEQOneKnobGain::initialize() {
    (void)Widget_KnobTipItemEQ::initialize();
    // The base only sets up the band button and the enabling; what the knob edits is chosen here.
    return updateMainParameter();
}

kerr_t Widget_KnobTipItemEQOneKnobGain::updateMainParameter() {
    QString title = QStringLiteral("EQ Gain");
    QString icon = QStringLiteral(":/UDKnobTip/icon_EQ_g");
    QString main = QStringLiteral("#SEL_CH/PEQ:0/Bank:0/#BAND/Gain:0");
    bool onOff = false;
    if (isOneKnobOn()) {
        title = QStringLiteral("EQ 1-knob");
        icon = QStringLiteral(":/UDKnobTip/icon_1knob");
        main = QStringLiteral("#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Depth:0");
    } else {
        const unsigned int band = getBandSelect();
        const bool filter = getBandType() == 2;
        // On/off mode is assumed and taken back in the last branch. Bands 0 and 1 are switches
        // whatever their type, while 2 and 5 are so only as filters: band 5 of type 2 edits LPFOn,
        // band 5 of type 0 edits Gain.
        onOff = true;
        if (band == 0 || band == 1)
            main = QStringLiteral("#SEL_CH/PEQ:0/Bank:0/#BAND/On:0");
        else if (band == 2 && filter)
            main = QStringLiteral("#SEL_CH/PEQ:0/Bank:0/#BAND/HPFOn:0");
        else if (band == 5 && filter)
            main = QStringLiteral("#SEL_CH/PEQ:0/Bank:0/#BAND/LPFOn:0");
        else
            onOff = false;
    }
    (void)setTitle(title);
    (void)setIcon(icon);
    (void)setMainParameter(main);
    (void)refreshAll();
    // Must follow setMainParameter and refreshAll, because in on/off mode the label is drawn from
    // the main slot's value.
    return setMainLableMode(onOff);
}

kerr_t Widget_KnobTipItemEQOneKnobGain::setMainLableMode(bool onOff) {
    UIWidgets::PALabel* label = parameterLabel();
    if (label == nullptr) return (kerr_t)0x80000000;
    // Stored before updateMainLable is called, which does nothing while the flag is false.
    m_OnOffMode = onOff;
    if (onOff) {
        (void)label->setUseModel(false);
        return updateMainLable();
    }
    (void)label->setUseModel(true);
    // Undoes the grey of a filter that was off; without this the gain of the next band would stay
    // greyed.
    label->setEnabled(true);
    label->update();
    return 0;
}

kerr_t Widget_KnobTipItemEQOneKnobGain::updateMainLable() {
    UIWidgets::PALabel* label = parameterLabel();
    if (!m_OnOffMode || label == nullptr) return 0;
    (void)label->setTitle(QStringLiteral("ON"));
    // The text stays "ON" and only the enabled state carries the value, so a missing model looks
    // the same as off.
    label->setEnabled(modelData(SLOT_MAIN) != nullptr && modelValueUInt(SLOT_MAIN) != 0);
    label->update();
    return 0;
}

kerr_t Widget_KnobTipItemEQOneKnobGain::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItemEQ::modelValueChanged(slot, data);
    // The slots in this range, up to band type at 4, feed the choice made in updateMainParameter.
    // The one-knob mode, slot 5, is not read there and is left out.
    if (slot >= SLOT_SELECTED_CH && slot <= SLOT_BAND_TYPE)
        (void)updateMainParameter();
    else if (slot == SLOT_MAIN)
        (void)updateMainLable();
    return rc;
}

// The one-knob depth belongs to no band, so the band button is hidden while it is edited.
bool Widget_KnobTipItemEQOneKnobGain::isAvailableSelectedBand() const { return hasEQ() && !isOneKnobOn(); }

kerr_t Widget_KnobTipItemEQOneKnobGain::updateEnabled() {
    const bool eq = hasEQ();
    if (parameterLabel() != nullptr) parameterLabel()->setVisible(eq);
    if (slider() != nullptr) {
        slider()->setEnabled(eq);
        slider()->setKnobEnable(eq);
    }
    return 0;
}

// With the one-knob EQ on, the knob edits its depth.
bool Widget_KnobTipItemEQOneKnobGain::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // Skips the EQ base on purpose of that: its version answers every tick with a warning while
    // the one-knob EQ is on.
    return Widget_KnobTipItem::panelEncoderTick(e);
}

// ---- band select ------------------------------------------------------------------------

Widget_KnobTipItemEQSelectBand::Widget_KnobTipItemEQSelectBand(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItemEQ(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemEQSelectBand"));
}

Widget_KnobTipItemEQSelectBand::~Widget_KnobTipItemEQSelectBand() {
    // The slider outlives this body: it must not keep the expression.
    if (slider() != nullptr && slider()->slotCount() > 0 && slider()->expression(0) == m_BandExpression.get())
        (void)slider()->setExpression(nullptr, 0, false);
}

kerr_t Widget_KnobTipItemEQSelectBand::initialize() {
    (void)Widget_KnobTipItemEQ::initialize();
    return updateSelChInfo();
}

bool Widget_KnobTipItemEQSelectBand::isAvailable() const {
    if (!hasEQ()) return false;
    const int category = chInfo().getCategory();
    if (isOneKnobOn()) return kteInputs(category) && isOneKnobIntensity();
    // The range test comes first because shifting a 32-bit value by a negative count or by 32 and
    // more is undefined. Category 5 passes, as 0x7678 >> 5 is 0x3B3 and odd; category 7 gives
    // 0xEC, which is even, and fails.
    return category >= 0 && category < 32 && ((kKteBandCategories >> category) & 1u) != 0;
}

bool Widget_KnobTipItemEQSelectBand::isAvailableSelectedBand() const {
    if (!isAvailable()) return false;
    return !(isOneKnobOn() && kteInputs(chInfo().getCategory()) && isOneKnobIntensity() && getBandSelect() != 0);
}

kerr_t Widget_KnobTipItemEQSelectBand::updateEnabled() {
    if (slider() == nullptr) return (kerr_t)0x80000000;
    slider()->setEnabled(isAvailable());
    // The slider and its knob can differ: with the one-knob EQ in intensity mode on an input and
    // band 3 selected, the slider is enabled but its knob is not.
    slider()->setKnobEnable(isAvailableSelectedBand());
    return 0;
}

kerr_t Widget_KnobTipItemEQSelectBand::updateSelChInfo() {
    // While the panel is unavailable the slider keeps its earlier expression, which this object
    // still owns.
    if (slider() != nullptr && slider()->slotCount() > 0 && isAvailable()) {
        const KteBandTable table = isOneKnobOn() && isOneKnobIntensity() && kteInputs(chInfo().getCategory())
                                       ? KteBandTable{kKteHPFOnly, 1}
                                       : kteBandsOf(chInfo().getCategory());
        if (table.count != 0) {
            // If memory runs out, the old expression stays in use.
            std::unique_ptr<Expression::EQBandExpression> next(new (std::nothrow)
                                                                   Expression::EQBandExpression(table.bands, table.count));
            if (next != nullptr) {
                (void)slider()->setExpression(next.get(), 0, true);
                // The slider already points to the new expression when this assignment destroys
                // the old one. In the opposite order it would hold a dangling pointer in between.
                m_BandExpression = std::move(next);
            }
        }
    }
    // The band is shown on the sub-parameter button, so the value label is not needed.
    if (parameterLabel() != nullptr) parameterLabel()->hide();
    return 0;
}

kerr_t Widget_KnobTipItemEQSelectBand::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItemEQ::modelValueChanged(slot, data);
    switch (slot) {
    case SLOT_SELECTED_CH:
    case SLOT_ONE_KNOB_ON:
    case SLOT_ONE_KNOB_MODE: (void)updateSelChInfo(); break;
    // This knob edits the band selection itself, so a change of the main value is a change of band
    // and the button and enabling must follow it.
    case SLOT_MAIN:
        (void)refreshAll();
        (void)updateSubParameter();
        (void)updateEnabled();
        break;
    default: break;
    }
    return rc;
}

// A channel without an EQ, or one whose category selects no band, refuses the
// knob as unavailable; what else blocks it is the one-knob EQ.
bool Widget_KnobTipItemEQSelectBand::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (!hasEQ() || (!isOneKnobOn() && !isAvailable()))
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
    else if (isAvailable())
        (void)Widget_KnobTipItem::panelEncoderTick(e);
    else
        (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
    return true;
}

}  // namespace ORVANE
