/*
 * Holds three knob tips that differ in how they reach their value. The automixer weight clears its
 * address on a channel without an automixer, and the brightness tip fills the #BANK macro from the
 * bank selection it watches. The channel selector shows no value or slider and writes the
 * selected-channel slot itself, both for later ticks and for the turn that opened the tip.
 */
#include "OrvaneGUI/Common/Widget_KnobTipItemConsole.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

const char kKtkBankMacro[] = "#BANK";
const char kKtkBankSelect[] = "/StaticSetup/Brightness:0/Select:0";
constexpr unsigned int kKtkKnobBase = 0xC0000;

}  // namespace

// ---- automixer weight --------------------------------------------------------------

Widget_KnobTipItemAutoMixerWeight::Widget_KnobTipItemAutoMixerWeight(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemAutoMixerWeight"));
    if (titleLabel() != nullptr) (void)titleLabel()->setTitleFontId(10);
}

bool Widget_KnobTipItemAutoMixerWeight::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                                 QString& address) const {
    // The address is compared in its unexpanded form, as it was named for the main slot, so this
    // test has to come before the base gets to work on it.
    if (!parameterName(SLOT_MAIN).isEmpty() && address == parameterName(SLOT_MAIN) && !chInfo().hasAutoMixer()) {
        address.clear();
        return true;
    }
    return Widget_KnobTipItem::evaluateParameterAddress(widget, address);
}

// ---- brightness ----------------------------------------------------------------------

Widget_KnobTipItemBrightness::Widget_KnobTipItemBrightness(QWidget* parent, unsigned int knobIndex,
                                                           const QString& item)
    : Widget_KnobTipItem(parent, knobIndex), m_Item(item) {
    setObjectName(QStringLiteral("Widget_KnobTipItemBrightness"));
    setParameterName(QString::fromLatin1(kKtkBankSelect), SLOT_BANK_SELECT, true);
}

bool Widget_KnobTipItemBrightness::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                            QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kKtkBankMacro))) {
        const KVariant bank = modelValue(QString::fromLatin1(kKtkBankSelect));
        // An unreadable bank counts as bank 0. With bank 1 selected,
        // "/StaticSetup/Brightness:0/#BANK/PanelBrightness:0" becomes
        // "/StaticSetup/Brightness:0/Bank:1/PanelBrightness:0".
        address.replace(QLatin1String(kKtkBankMacro), QStringLiteral("Bank:%1").arg(bank.isValid() ? bank.toUInt32() : 0u));
    }
    return true;
}

kerr_t Widget_KnobTipItemBrightness::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    // The bank number is part of the main address, so a new bank means evaluating the addresses
    // again, not just redrawing a value.
    if (slot == SLOT_BANK_SELECT) (void)refreshAll();
    return rc;
}

bool Widget_KnobTipItemBrightness::isValid() const {
    // Only PRODUCT_DA_VAVE goes on to the name test. A false result makes the factory delete this
    // item and build an unassigned one.
    if (OrvaneProductInfo::getInstance()->productType() != PRODUCT_DA_VAVE) return true;
    return m_Item != QLatin1String("CH NAME") && m_Item != QLatin1String("CH COLOR");
}

// ---- channel select --------------------------------------------------------------------

Widget_KnobTipItemSelChIncDec::Widget_KnobTipItemSelChIncDec(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemSelChIncDec"));
    if (parameterLabel() != nullptr) {
        (void)parameterLabel()->setUseModel(false);
        parameterLabel()->hide();
    }
    if (slider() != nullptr) slider()->hide();
}

bool Widget_KnobTipItemSelChIncDec::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // With no event or no selected-channel model there is nothing to step from; the tick still
    // counts as handled.
    if (e == nullptr || modelData(SLOT_SELECTED_CH) == nullptr) return true;
    OrvaneChInfo channel(modelValueUInt(SLOT_SELECTED_CH));
    // From an invalid selection the tick only lands on input 0, whichever way the knob turned.
    // Otherwise just the sign of the ticks is used: -3 calls decId once, not three times.
    if (!channel.isValid())
        channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
    else if (e->ticks() < 0)
        (void)channel.decId();
    else
        (void)channel.incId();
    (void)setModelValue(KVariant((unsigned int)channel.toData()), SLOT_SELECTED_CH);
    return true;
}

kerr_t Widget_KnobTipItemSelChIncDec::specificJobWhenOpen(const QMap<QString, QVariant>& options) {
    const unsigned int type = options.value(QStringLiteral("_EncoderEvtType")).toUInt();
    const unsigned int index = options.value(QStringLiteral("_EncoderIndex")).toUInt();
    // Options that are missing read as 0. A tip opened by something other than a turn leaves the
    // selection alone.
    if (type != (unsigned int)UIWidgets::HUIEncoderEvent::EncoderTick) return 0;
    const int ticks = options.value(QStringLiteral("_EncoderDelta")).toInt();
    // The index fills the low eight bits below the base, so index 3 gives 0xC0003. One above 255
    // would run into the base's bits and becomes kNone instead.
    const UIWidgets::PanelId id(index <= 255 ? kKtkKnobBase | index : UIWidgets::PanelId::kNone);
    UIWidgets::HUIEncoderEvent e(id, ticks, 1, false);
    // Called while the tip opens, before it is shown: a sent event would not
    // reach a hidden panel.
    (void)panelEncoderTick(&e);
    return 0;
}

}  // namespace ORVANE
