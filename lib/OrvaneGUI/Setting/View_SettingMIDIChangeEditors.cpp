/*
 * Fits the shared three-picker editor to the two kinds of MIDI assignment by giving each a
 * vocabulary, parameter addresses and an information text. The assignment slots are registered
 * with a #SEL_ placeholder, because the entry to edit is known only at opening. eventOpen
 * therefore takes the numbers from the options, refreshes the addresses, fills the information
 * label and then hands over to the core. The core's refresh calls the getters to turn stored
 * values into picker rows, and its Done handling writes the chosen rows back through the same
 * slots.
 */
#include "OrvaneGUI/Setting/View_SettingMIDIChangeEditors.h"

#include "OrvaneGUI/Setting/Util_controlChange.h"
#include "OrvaneGUI/Setting/Util_programChange.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

// The vocabularies are process-wide: the editors only read them.
Util_programChange& midiProgramChangeTable() {
    // Built on first use and kept until the program ends, so the reference the core holds in
    // m_Table stays valid however often an editor is opened and closed.
    static Util_programChange table;
    return table;
}

Util_controlChange& midiControlChangeTable() {
    static Util_controlChange table;
    return table;
}

// The option's unsigned value; fallback when absent or not a number.
uint32_t midiEditorOption(const UIWidgets::ViewOptions& options, const char* key, uint32_t fallback) {
    const QVariant v = options.value(QLatin1String(key));
    if (!v.isValid()) return fallback;
    bool ok = false;
    const uint32_t value = v.toUInt(&ok);
    return ok ? value : fallback;
}

}  // namespace

View_SettingMIDIProgramChange::View_SettingMIDIProgramChange(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingMIDIEventChangeCore(info, parent, midiProgramChangeTable(), kLayoutTable,
                                      Util_programChange::kFuncCount,
                                      ":/Setting/Background/stt_ttl_midi_program_change") {
    setObjectName(QStringLiteral("View_SettingMIDIProgramChange"));
    // Slot 1 gets no address: the stored scene number carries the bank letter as well, so
    // getParam1 and getParam2 both read slot 2.
    setParameterName(QStringLiteral("#SEL_PROGRAMCHANGE/AssignedType:0"), SLOT_FUNCTION, false);
    setParameterName(QStringLiteral("#SEL_PROGRAMCHANGE/AssignedNumber:0"), SLOT_PARAM2, false);
    setParameterName(QStringLiteral("/Setup/MIDI:0/ProgramChange:0/Mode:0/Type:0"), SLOT_MODE_TYPE, false);
    setParameterName(QStringLiteral("/Setup/MIDI:0/ProgramChange:0/Mode:0/Bank:0"), SLOT_MODE_BANK, true);
}

View_SettingMIDIProgramChange::~View_SettingMIDIProgramChange() { (void)Util_programChange::deleteItemInfo(); }

kerr_t View_SettingMIDIProgramChange::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // Both numbers must be in place before refreshAddress, since evaluateParameterAddress writes
    // them into the slot addresses. An option left out keeps the member's present value.
    m_Bank = midiEditorOption(options, "_Bank", m_Bank);
    m_Program = midiEditorOption(options, "_ProgramNumber", m_Program);
    (void)refreshAddress(true);
    (void)Util_programChange::initialize();
    // An unbound mode slot must not pass for a stored value, so both slots need model data before
    // the bank wording is chosen.
    const bool bankMode = modelValueUInt(SLOT_MODE_TYPE) == 0 && modelValueUInt(SLOT_MODE_BANK) == 1 &&
                          modelData(SLOT_MODE_TYPE) != nullptr && modelData(SLOT_MODE_BANK) != nullptr;
    // The numbers count from 0 but are shown from 1: m_Bank 0 with m_Program 4 reads "Ch 1 No. 5",
    // or "Bank 1 No. 5" in bank mode.
    if (UIWidgets::PALabel* info = infoLabel())
        (void)info->setTitle(QString::fromLatin1(bankMode ? "Bank %1 No. %2" : "Ch %1 No. %2")
                                 .arg(m_Bank + 1u)
                                 .arg(m_Program + 1u));
    return View_SettingMIDIEventChangeCore::eventOpen(rect, options);
}

bool View_SettingMIDIProgramChange::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                             QString& address) const {
    const bool base = View_SettingMIDIEventChangeCore::evaluateParameterAddress(widget, address);
    // The two mode slots have complete addresses without the placeholder, so they keep the core's
    // answer.
    if (!address.contains(QLatin1String("#SEL_PROGRAMCHANGE"))) return base;
    // With m_Bank 2 and m_Program 9, "#SEL_PROGRAMCHANGE/AssignedType:0" becomes
    // "/Setup/MIDI:0/ProgramChange:0/Bank:2/ProgramNumber:9/AssignedType:0".
    address.replace(QLatin1String("#SEL_PROGRAMCHANGE"),
                    QStringLiteral("/Setup/MIDI:0/ProgramChange:0/Bank:%1/ProgramNumber:%2").arg(m_Bank).arg(m_Program));
    return true;
}

int View_SettingMIDIProgramChange::getFunction() const {
    const KVariant v = slotValue(SLOT_FUNCTION);
    return v.isValid() ? table().getFuncIndex(v) : 0;
}

int View_SettingMIDIProgramChange::getParam1() const {
    const KVariant v = slotValue(SLOT_PARAM2);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && text[0] == 'B' ? 1 : 0;
}

// Depends on m_FunctionIndex and m_Param1Index, which eventRefresh stores before it calls this.
int View_SettingMIDIProgramChange::getParam2() const {
    const KVariant v = slotValue(SLOT_PARAM2);
    return v.isValid() ? table().getParam2Index(m_FunctionIndex, m_Param1Index, v) : 0;
}

View_SettingMIDIControlChange::View_SettingMIDIControlChange(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingMIDIEventChangeCore(info, parent, midiControlChangeTable(), kLayoutTable,
                                      Util_controlChange::kFuncCount,
                                      ":/Setting/Background/stt_ttl_midi_control_change") {
    setObjectName(QStringLiteral("View_SettingMIDIControlChange"));
    // Each of the three values has its own address here, so the core's getters serve unchanged.
    setParameterName(QStringLiteral("#SEL_CONTROLCHANGE/Param:0"), SLOT_FUNCTION, false);
    setParameterName(QStringLiteral("#SEL_CONTROLCHANGE/Param:1"), SLOT_PARAM1, false);
    setParameterName(QStringLiteral("#SEL_CONTROLCHANGE/Param:2"), SLOT_PARAM2, true);
}

View_SettingMIDIControlChange::~View_SettingMIDIControlChange() { (void)Util_controlChange::deleteItemInfo(); }

kerr_t View_SettingMIDIControlChange::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    m_Controller = midiEditorOption(options, "_Event", m_Controller);
    (void)refreshAddress(true);
    // Shown without the added 1 of the program change text: controller 7 reads "No. 7".
    if (UIWidgets::PALabel* info = infoLabel()) (void)info->setTitle(QStringLiteral("No. %1").arg(m_Controller));
    return View_SettingMIDIEventChangeCore::eventOpen(rect, options);
}

bool View_SettingMIDIControlChange::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                             QString& address) const {
    const bool base = View_SettingMIDIEventChangeCore::evaluateParameterAddress(widget, address);
    if (!address.contains(QLatin1String("#SEL_CONTROLCHANGE"))) return base;
    address.replace(QLatin1String("#SEL_CONTROLCHANGE"),
                    QStringLiteral("/Setup/MIDI:0/ControlChange:0/Event:%1").arg(m_Controller));
    return true;
}

}  // namespace ORVANE
