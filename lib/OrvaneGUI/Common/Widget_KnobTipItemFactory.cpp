/*
 * Builds the knob tip for a function and its parameters from one static table. create looks up the
 * row, lets construct pick the class by the row's type number, and then copies title, address,
 * view and icon from the row into the item. An item that reports itself invalid is replaced by the
 * unassigned one of row 0. Type numbers tie the table to the switch in construct, so a new kind of
 * tip needs an entry in both.
 */
#include "OrvaneGUI/Common/Widget_KnobTipItemFactory.h"

#include <new>

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemCompOneKnobThresh.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemConsole.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemEQ.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemInput.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemMix.h"

namespace ORVANE {

namespace {

typedef Widget_KnobTipItemFactory::KnobItem KtfRow;

// The bare icon of a row without one of its own.
const char kKtfIcon[] = ":/UDKnobTip/icon";

// Rows 5 and 8 choose their title, icon and parameter themselves.
const KtfRow kKtfTable[Widget_KnobTipItemFactory::kRowNum] = {
    {"", "", 0, "No Assign", nullptr, false, nullptr, nullptr},
    {"SELECTED CH", "INPUT GAIN", 2, "Input Gain", ":/UDKnobTip/icon_inputgain", true,
     "View_SelChInput", "#INPUT_GAIN"},
    {"SELECTED CH", "HPF", 3, "HPF", ":/UDKnobTip/icon_HPF", true,
     "View_SelChEQ", "#SEL_CH/PEQ:0/Bank:0/HPF:0/Frequency:0"},
    {"SELECTED CH", "EQ Q", 4, "EQ Q", ":/UDKnobTip/icon_EQ_q", true, "View_SelChEQ", "#SEL_CH/PEQ:0/Bank:0/#BAND/Q:0"},
    {"SELECTED CH", "EQ FREQUENCY", 5, "EQ Freq", ":/UDKnobTip/icon_EQ_f", true, "View_SelChEQ",
     "#SEL_CH/PEQ:0/Bank:0/#BAND/Frequency:0"},
    {"SELECTED CH", "EQ 1-KNOB/GAIN", 6, "EQ", nullptr, true, "View_SelChEQ", nullptr},
    {"SELECTED CH", "EQ BAND SELECT", 7, "EQ Band", ":/UDKnobTip/icon_SelectEqBand", true, "View_SelChEQ",
     "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:#CATEGORY"},
    {"SELECTED CH", "GATE THRESHOLD", 8, "Gate Thr", ":/UDKnobTip/icon_threshold", true, "View_SelChGate",
     "#SEL_CH/Gate:0/Bank:0/Gate:0/Threshold:0"},
    {"SELECTED CH", "COMP 1-KNOB/THR", 9, "Comp", nullptr, true, "View_SelChComp", nullptr},
    {"SELECTED CH", "PAN", 10, "Pan/BAL", ":/UDKnobTip/icon_pan", true, "View_ChView", "#INPUT_PAN"},
    {"SELECTED CH", "DIGITAL GAIN", 11, "D.Gain", ":/UDKnobTip/icon_inputgain", true,
     "View_SelChInput", "#DIGITAL_GAIN"},
    {"SELECTED CH", "CH LEVEL", 12, "CH Level", ":/UDKnobTip/icon_ChFaderLevel", true, "View_ChView", "#CH_LEVEL"},
    {"SELECTED CH", "SEND LEVEL", 15, "Send Level", ":/UDKnobTip/icon_SendLevel", true,
     "View_ChView", "#SEL_CH/#TO_CH/Level:0"},
    {"SELECTED CH", "AUTOMIXER WEIGHT", 17, "Weight", ":/UDKnobTip/icon_vornelogo", true, "View_ServiceAutoMixerDrav",
     "#SEL_CH/AutoMixer:0/Weight:0"},
    {"MONITOR LEVEL", "", 1, "Monitor", ":/UDKnobTip/icon_monitorlevel", false, "View_ServiceMonitor",
     "/Setup/Monitor:0/Level:0/Level:0"},
    {"BRIGHTNESS", "SCREEN", 13, "Screen", ":/UDKnobTip/icon_screen", false, "View_SettingBrightness",
     "/StaticSetup/Brightness:0/#BANK/ScreenBrightness:0"},
    {"BRIGHTNESS", "PANEL", 13, "Panel", ":/UDKnobTip/icon_screen", false, "View_SettingBrightness",
     "/StaticSetup/Brightness:0/#BANK/PanelBrightness:0"},
    {"BRIGHTNESS", "CH NAME", 13, "CH Name", ":/UDKnobTip/icon_screen", false, "View_SettingBrightness",
     "/StaticSetup/Brightness:0/#BANK/NameBrightness:0"},
    {"BRIGHTNESS", "CH COLOR", 13, "CH Color", ":/UDKnobTip/icon_screen", false, "View_SettingBrightness",
     "/StaticSetup/Brightness:0/#BANK/ChColorBrightness:0"},
    {"CH LEVEL", "SPECIFIC CH", 14, "CH Level", ":/UDKnobTip/icon_ChFaderLevel", false, nullptr, "#CH_LEVEL"},
    {"CH SELECT", "INC/DEC", 16, "CH Select", ":/UDKnobTip/icon_IncDec", true, nullptr, nullptr},
    {"RTA OFFSET", "", 1, "RTA Offset", ":/UDKnobTip/icon_rta_offset", false,
     nullptr, "/ConsoleSetup/Preference:0/RTA:0/Offset:0"},
    // The end of the table.
    {nullptr, nullptr, 0, nullptr, nullptr, false, nullptr, nullptr},
};

// A null text gives an empty string, so rows without a title or parameter need no special case in
// the callers.
QString ktfText(const char* text) { return text != nullptr ? QString::fromLatin1(text) : QString(); }

}  // namespace

const Widget_KnobTipItemFactory::KnobItem* Widget_KnobTipItemFactory::table() { return kKtfTable; }

const Widget_KnobTipItemFactory::KnobItem* Widget_KnobTipItemFactory::getItemFactory(const QString& function,
                                                                                     const QString& parameter1,
                                                                                     const QString&) const {
    // The walk stops at the null function of the last row, which therefore has to stay last. Both
    // texts must match exactly, and the third argument plays no part. An empty function with an
    // empty parameter finds row 0, so an unassigned knob still gets a row.
    for (const KtfRow* row = kKtfTable; row->function != nullptr; ++row)
        if (function == QLatin1String(row->function) && parameter1 == QLatin1String(row->parameter1)) return row;
    return nullptr;
}

unsigned int Widget_KnobTipItemFactory::getItemType(const QString& function, const QString& parameter1,
                                                    const QString& parameter2) const {
    const KtfRow* row = getItemFactory(function, parameter1, parameter2);
    // 0 stands for an unknown function as well as for the unassigned row; a caller that must tell
    // them apart has to use getItemFactory.
    return row != nullptr && row->type < kTypeNum ? row->type : 0u;
}

unsigned int Widget_KnobTipItemFactory::analizeItemType(const QString& title) const {
    // Titles are not unique and the first row wins: "CH Level" gives type 12, although the row of
    // type 14 has the same title. This loop also visits the end row, whose empty title gives 0,
    // the same as no match.
    for (const KtfRow& row : kKtfTable)
        if (title == ktfText(row.title)) return row.type;
    return 0;
}

Widget_KnobTipItem* Widget_KnobTipItemFactory::construct(UIWidgets::PAWidget* parent, unsigned int knobIndex,
                                                         unsigned int type, const QString& parameter1,
                                                         const QString& parameter2) {
    switch (type) {
    // The plain item has no logic of its own for these rows; the address from the table is all
    // that sets the monitor level apart from the RTA offset.
    case 1: return new (std::nothrow) Widget_KnobTipItem(parent, knobIndex);
    case 2: return new (std::nothrow) Widget_KnobTipItemInputGain(parent, knobIndex);
    case 3: return new (std::nothrow) Widget_KnobTipItemHPF(parent, knobIndex);
    case 4: return new (std::nothrow) Widget_KnobTipItemEQQ(parent, knobIndex);
    case 5: return new (std::nothrow) Widget_KnobTipItemEQFrequency(parent, knobIndex);
    case 6: return new (std::nothrow) Widget_KnobTipItemEQOneKnobGain(parent, knobIndex);
    case 7: return new (std::nothrow) Widget_KnobTipItemEQSelectBand(parent, knobIndex);
    case 8: return new (std::nothrow) Widget_KnobTipItemGate(parent, knobIndex);
    case 9: return new (std::nothrow) Widget_KnobTipItemCompOneKnobThresh(parent, knobIndex);
    case 10: return new (std::nothrow) Widget_KnobTipItemPan(parent, knobIndex);
    case 11: return new (std::nothrow) Widget_KnobTipItemDigitalGain(parent, knobIndex);
    // Types 12 and 14 share a class. Type 12 passes an empty string and its row uses the selected
    // channel; type 14 hands on the caller's parameter2 and its row does not.
    case 12: return new (std::nothrow) Widget_KnobTipItemCHLevel(parent, knobIndex, QString());
    case 13: return new (std::nothrow) Widget_KnobTipItemBrightness(parent, knobIndex, parameter1);
    case 14: return new (std::nothrow) Widget_KnobTipItemCHLevel(parent, knobIndex, parameter2);
    case 15: return new (std::nothrow) Widget_KnobTipItemSendLevel(parent, knobIndex, parameter2);
    case 16: return new (std::nothrow) Widget_KnobTipItemSelChIncDec(parent, knobIndex);
    case 17: return new (std::nothrow) Widget_KnobTipItemAutoMixerWeight(parent, knobIndex);
    // Type 0 and numbers without a case end here, as a plain item that is disabled. A null result
    // thus means that memory ran out, not that the type was unknown.
    default: {
        Widget_KnobTipItem* item = new (std::nothrow) Widget_KnobTipItem(parent, knobIndex);
        if (item != nullptr) (void)item->setEnable(false);
        return item;
    }
    }
}

Widget_KnobTipItem* Widget_KnobTipItemFactory::create(UIWidgets::PAWidget* parent, unsigned int knobIndex,
                                                      const QString& function, const QString& parameter1,
                                                      const QString& parameter2) const {
    const KtfRow* row = getItemFactory(function, parameter1, parameter2);
    // Null is returned both for an unknown function and for failed memory, so the caller has to
    // check for it.
    if (row == nullptr) return nullptr;
    Widget_KnobTipItem* item = construct(parent, knobIndex, row->type, parameter1, parameter2);
    if (item == nullptr) return nullptr;
    (void)item->setUseSelCh(row->useSelCh);
    // The item itself judges whether it exists on this product. The "CH NAME" brightness on
    // PRODUCT_DA_VAVE, for one, is refused and gives way to an unassigned knob.
    if (!item->isValid()) {
        delete item;
        // The row is switched along with the item, because the title, address, view and icon set
        // below are read from it; the disabled item would otherwise carry the refused function's
        // texts.
        row = &kKtfTable[0];
        item = construct(parent, knobIndex, row->type, parameter1, parameter2);
        if (item == nullptr) return nullptr;
    }
    (void)item->setTitle(ktfText(row->title));
    (void)item->setMainParameter(ktfText(row->mainParameter));
    (void)item->setUseSelCh(row->useSelCh);
    // Unlike the title and the address, which are set to empty for a null text, a missing view
    // name leaves the item's own value untouched.
    if (row->viewName != nullptr) (void)item->setViewName(QString::fromLatin1(row->viewName));
    (void)item->setIcon(QLatin1String(row->icon != nullptr ? row->icon : kKtfIcon));
    // initialize is not called here and belongs after this point. The EQ gain and compressor items
    // choose their title, icon and address in it, and the row's plain values set above would
    // overwrite that choice if it ran earlier.
    return item;
}

}  // namespace ORVANE
