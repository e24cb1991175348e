/*
 * Overwrites a whole MIDI assignment table in one go, either with cleared values or with the
 * address layer's defaults. Opening settles which table and which kind of overwrite and words the
 * question to match; OK picks the table's routine, which builds a vector of cleared values, swaps
 * in the defaults if presets were asked for, and writes it through a wildcard address. A failed
 * write is logged, and the page is refreshed and the dialog closed all the same.
 */
#include "OrvaneGUI/Confirm/View_ConfirmMIDI.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const unsigned int kMidiTableField = 3;
const unsigned int kAny = MMSFUNC::MMSAddress::CH_ANY;
// Lengths of the cleared vectors: 2048 values for the program table and 360 for the control table.
const unsigned int kProgramSlots = 16 * 128;
const unsigned int kControlSlots = 120 * 3;

// Default values over the address's indices in place of the cleared ones
// when presets are asked for, then the write.
kerr_t writeTable(MMSFUNC::MMSAddress& address, std::vector<KVariant>& values, bool presets) {
    // A failed read of the defaults returns before the write, so the table keeps what it had.
    if (presets) {
        const kerr_t r = address.getValues(MMSFUNC::MMSAddress::OPE_DEFAULT, values);
        if (r < 0) return r;
    }
    const kerr_t r = address.setValues(values, 0, 1, 0, 0, 0);
    // Statuses above zero are folded into 0; failures pass through unchanged.
    return r < 0 ? r : 0;
}

}  // namespace

View_ConfirmMIDI::View_ConfirmMIDI(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmMIDI::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    // Both choices are reset here, so an opening without the options does not inherit those of an
    // earlier one.
    m_ClearType = CLEAR_TABLE;
    m_EventType = 0;
    if (options.contains(QStringLiteral("_clearType"))) m_ClearType = options.value(QStringLiteral("_clearType")).toUInt();
    if (options.contains(QStringLiteral("_eventType"))) m_EventType = options.value(QStringLiteral("_eventType")).toUInt();
    const QString table = m_EventType == 0 ? QStringLiteral("Program") : QStringLiteral("Control");
    if (m_ClearType == CLEAR_TABLE) {
        (void)setMessage(QStringLiteral("Clear %1 Change Assignment Table?").arg(table));
    } else if (m_ClearType == LOAD_PRESETS) {
        (void)setMessage(QStringLiteral("Load Factory Presets\nto %1 Change Assignment Table?").arg(table));
    } else {
        // Nothing asked could be confirmed: a cleared table would not be
        // what the opener meant.
        K_LOG("[W] View_ConfirmMIDI::eventOpen - unknown clear type %u\n", (unsigned int)m_ClearType);
        return r | kFail;
    }
    return r;
}

kerr_t View_ConfirmMIDI::onDone() {
    // Zero means the program table and every other event type the control table, the same split
    // eventOpen uses for the wording.
    const kerr_t r = m_EventType != 0 ? onControlChange() : onProgramChange();
    if (r < 0) K_LOG("[W] View_ConfirmMIDI::onDone - table write stopped (0x%08x)\n", (unsigned int)r);
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_SettingMIDI"), true);
    return View_AbstractConfirmation::onDone();
}

kerr_t View_ConfirmMIDI::onProgramChange() {
    std::vector<KVariant> types(kProgramSlots, KVariant(0));
    std::vector<KVariant> numbers(kProgramSlots, KVariant("", 1));
    // Declared before the two addresses that hold its pointer, so it is destroyed after them.
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress type(&fields, kMidiTableField, "Setup", "MIDI/ProgramChange/Bank/ProgramNumber/AssignedType");
    MMSFUNC::MMSAddress number(&fields, kMidiTableField, "Setup",
                               "MIDI/ProgramChange/Bank/ProgramNumber/AssignedNumber");
    kerr_t r = type.isResolved() ? type.setChVector(kAny, kAny, kAny, kAny, 0) : kFail;
    if (r < 0) return r;
    r = number.isResolved() ? number.setChVector(kAny, kAny, kAny, kAny, 0) : kFail;
    if (r < 0) return r;
    const bool presets = m_ClearType == LOAD_PRESETS;
    // Both sets of defaults are read before either is written: a failed read of the numbers then
    // cannot leave new types beside old numbers. This is why writeTable is called with false
    // below.
    if (presets) {
        r = type.getValues(MMSFUNC::MMSAddress::OPE_DEFAULT, types);
        if (r < 0) return r;
        r = number.getValues(MMSFUNC::MMSAddress::OPE_DEFAULT, numbers);
        if (r < 0) return r;
    }
    r = writeTable(type, types, false);
    if (r < 0) return r;
    return writeTable(number, numbers, false);
}

kerr_t View_ConfirmMIDI::onControlChange() {
    std::vector<KVariant> params(kControlSlots, KVariant("", 1));
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress param(&fields, kMidiTableField, "Setup", "MIDI/ControlChange/Event/Param");
    // Unlike the program table's addresses, which fix the last index to 0, this one leaves all
    // five indices open.
    const kerr_t r = param.isResolved() ? param.setChVector(kAny, kAny, kAny, kAny, kAny) : kFail;
    if (r < 0) return r;
    return writeTable(param, params, m_ClearType == LOAD_PRESETS);
}

}  // namespace ORVANE
