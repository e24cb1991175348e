/*
 * Turns the options of one opening into a mode, a list of addresses, a value and a channel, and
 * carries that mode out when OK is pressed. eventOpen() finds the mode by its name's position in
 * g_EditModes, so initEditModeList() has to run before the first opening. onDone() dispatches on
 * the stored mode: the change and clear modes write through setModelValue(), the default modes
 * through static functions that bind an MMSAddress and write to it directly. onDone() drops the
 * results of these writes; the list and default modes raise warning messages instead.
 */
#include "OrvaneGUI/Confirm/View_ConfirmChangePatchSelect.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/PatchValue.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Marks a channel category without an output patch. It cannot collide with a real result: the
// highest one the two conversions below return is 35 + 128 = 163.
constexpr unsigned int kNoPatchCategory = 255;
// Bit 20 of getModuleParam(); defaultInsInPatch() refuses a channel without it.
constexpr int kInsertModuleBit = 0x100000;
enum : unsigned int { FIELD_MIXING = 0, FIELD_PROCESSING = 1, FIELD_SETUP = 3 };

// A name's position in this list is its EditMode number.
QStringList g_EditModes;

// One kind of output port: the field and path that bind its address, and the address level whose
// index runs over the ports. Level 1 exists only in an address of at least two levels, which the
// loops check with levelNum() before they use it.
struct PortRow {
    unsigned int field;
    const char* path;
    unsigned int portLevel;
};
// The output ports a channel can be patched to; the recorder's record
// outputs (last) are reset only for one channel.
const PortRow kPortRows[4] = {
    {FIELD_PROCESSING, "Omni/OutputPort/Patch/Source", 1},
    {FIELD_PROCESSING, "USBToHost/OutputPort/Patch/Source", 1},
    {FIELD_PROCESSING, "Dante/OutputPort/Patch/Source", 1},
    {FIELD_SETUP, "Recorder/Record/OutputPort/Patch/Source", 2},
};
// How many rows, from the front, a reset of all channels covers. The recorder row must therefore
// stay last in kPortRows; a new row that belongs to that reset goes before it and raises this
// count.
const unsigned int kAllPortRows = 3;

// Null for a category without an input source; defaultInputPatch(channel) turns that into its
// failure message.
const char* inputSourcePath(int category) {
    switch (category) {
        case OrvaneChInfo::CH_CAT_INPUT: return "InputChannel/Patch/Source";
        case OrvaneChInfo::CH_CAT_STIN: return "StInChannel/Patch/Source";
        case OrvaneChInfo::CH_CAT_FX_RTN: return "FxRtnChannel/Patch/Source";
        default: return nullptr;
    }
}

// Both bounds are inclusive, hence the + 1: a level running from 0 to 31 has 32 indexes.
unsigned int indexCount(const MMSFUNC::MMSAddress& a, unsigned int level) {
    return a.getChMax(level) - a.getChMin(level) + 1;
}

// The address must already be set to the wanted index. Without a default to read, kFail comes back
// before setValue() is reached and the stored value stays.
kerr_t writeDefault(MMSFUNC::MMSAddress& a) {
    KVariant value;
    if (a.getDefault(value) < 0) return kFail;
    return a.setValue(value, 0, 1, 0, 0, 0);
}

void warn(const char* id) { (void)WMSG::requestWarningMessage(id); }

}  // namespace

// The order must follow EditMode exactly, since eventOpen() uses the index as the mode:
// "ChangeAddrList" stands fourth and so gives 3, CHANGE_ADDR_LIST. A new mode needs its name at
// the matching position.
void initEditModeList() {
    // Without this check a second call would append the ten names again.
    if (!g_EditModes.isEmpty()) return;
    g_EditModes << QStringLiteral("ChangeOutputPatch") << QStringLiteral("ChangeInputSelect")
                << QStringLiteral("ChangeAddr") << QStringLiteral("ChangeAddrList")
                << QStringLiteral("ChangeInsOutPatch") << QStringLiteral("DefaultInputPatch")
                << QStringLiteral("DefaultOutputPatch") << QStringLiteral("DefaultInsInPatch")
                << QStringLiteral("DefaultInsOutPatch") << QStringLiteral("ClearOmniOutSetting");
}

const QStringList& editModeList() { return g_EditModes; }

View_ConfirmChangePatchSelect::View_ConfirmChangePatchSelect(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {}

// Runs the base opening first and stops if that fails, which leaves m_Mode at MODE_NONE. The
// address lists are appended to and not cleared here, which relies on a new dialog being built for
// every opening.
kerr_t View_ConfirmChangePatchSelect::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    if (!options.contains(QStringLiteral("_ConfirmMode")) || !options.contains(QStringLiteral("_MMSAddress"))) {
        K_LOG("[W] View_ConfirmChangePatchSelect::eventOpen - no mode or address\n");
        // The OR keeps the bits of the base's result and makes it negative, so callers testing for
        // < 0 see a failure.
        return r | kFail;
    }
    const QString name = options.value(QStringLiteral("_ConfirmMode")).toString();
    m_Mode = editModeList().indexOf(name);
    // An unknown name, or a list not yet built, gives -1. The opening still returns the base's
    // result, and OK then writes nothing and only closes the dialog.
    if (m_Mode < 0) {
        K_LOG("[W] View_ConfirmChangePatchSelect::eventOpen - unknown mode %s\n", qUtf8Printable(name));
        return r;
    }
    const QVariant address = options.value(QStringLiteral("_MMSAddress"));
    const QString message = options.value(QStringLiteral("_Message")).toString();
    const QString title = options.value(QStringLiteral("_Title")).toString();
    // Without "_SetValue" the value is 0, so the change modes then write 0 to their addresses.
    m_SetValue = options.value(QStringLiteral("_SetValue"), 0u);
    switch (m_Mode) {
        case CHANGE_OUTPUT_PATCH:
            m_Addresses.append(address.toString());
            (void)setTitle(QStringLiteral("Change Output Patch"));
            (void)setMessage(QStringLiteral("Change Output Patch?\n%0").arg(message));
            break;
        case CHANGE_INPUT_SELECT:
            m_Addresses.append(address.toString());
            (void)setTitle(QStringLiteral("Change Input Source"));
            (void)setMessage(QStringLiteral("Change Input Source?\n%0").arg(message));
            break;
        case CHANGE_ADDR_LIST:
        case CLEAR_OMNI_OUT_SETTING:
            // In these two modes "_MMSAddress" itself holds a list; the other modes wrap a single
            // path into a list of one.
            m_Addresses = address.toList();
            (void)setTitle(title);
            (void)setMessage(message);
            break;
        case CHANGE_INS_OUT_PATCH:
            m_Addresses.append(address.toString());
            // Appending a list adds its elements one by one, so m_ClearAddresses stays a flat list
            // of paths. A missing option adds none.
            m_ClearAddresses.append(options.value(QStringLiteral("_ClearMMSAddress")).toList());
            (void)setTitle(title);
            (void)setMessage(message);
            break;
        case DEFAULT_INPUT_PATCH:
        case DEFAULT_OUTPUT_PATCH:
        case DEFAULT_INS_IN_PATCH:
        case DEFAULT_INS_OUT_PATCH:
            m_Addresses.append(address.toString());
            (void)m_Channel.clear();
            // Without "_ChInfo" the channel stays cleared. For the input and output modes onDone()
            // takes an identity of 0 as a reset of all channels; the two insert modes have no such
            // form and pass on the channel they have.
            if (options.contains(QStringLiteral("_ChInfo")))
                (void)m_Channel.fromData(options.value(QStringLiteral("_ChInfo")).toUInt());
            (void)setTitle(title);
            (void)setMessage(message);
            break;
        default:  // CHANGE_ADDR
            m_Addresses.append(address.toString());
            (void)setTitle(title);
            (void)setMessage(message);
            break;
    }
    return r;
}

// Writes the value to the first address only and fails on an empty list. Text that is not a number
// converts to 0.
kerr_t View_ConfirmChangePatchSelect::writeFirst() {
    if (m_Addresses.isEmpty()) return kFail;
    return setModelValue(m_Addresses.first().toString(), KVariant(m_SetValue.toUInt()));
}

// The three single-address modes write alike; what sets them apart is the title and message chosen
// in eventOpen().
kerr_t View_ConfirmChangePatchSelect::changeOutputPatch() { return writeFirst(); }
kerr_t View_ConfirmChangePatchSelect::changeInputSelect() { return writeFirst(); }
kerr_t View_ConfirmChangePatchSelect::changeAddr() { return writeFirst(); }

// A failed write does not stop the rest. The results are ORed, so one negative result makes the
// whole negative.
kerr_t View_ConfirmChangePatchSelect::changeAddrList() {
    kerr_t r = 0;
    const KVariant value(m_SetValue.toUInt());
    for (const QVariant& a : m_Addresses) r |= setModelValue(a.toString(), value);
    return r;
}

// Writes 0 whatever "_SetValue" holds, and collects the results as changeAddrList() does.
kerr_t View_ConfirmChangePatchSelect::clearAddrList() {
    kerr_t r = 0;
    for (const QVariant& a : m_Addresses) r |= setModelValue(a.toString(), KVariant(0u));
    return r;
}

kerr_t View_ConfirmChangePatchSelect::changeInsOutPatch() {
    kerr_t r = 0;
    // The clears first: a clear address that is also the target ends set.
    for (const QVariant& a : m_ClearAddresses) r |= setModelValue(a.toString(), KVariant(0));
    return r | writeFirst();
}

// Apart from the two early returns for a category without an output patch, the base's onDone()
// runs last and closes the dialog, even if a write failed.
kerr_t View_ConfirmChangePatchSelect::onDone() {
    switch (m_Mode) {
        case CHANGE_OUTPUT_PATCH: (void)changeOutputPatch(); break;
        case CHANGE_INPUT_SELECT: (void)changeInputSelect(); break;
        case CHANGE_ADDR: (void)changeAddr(); break;
        case CHANGE_ADDR_LIST:
            (void)changeAddrList();
            warn("WMID_MENU_GENERIC_CLEAR");
            break;
        case CLEAR_OMNI_OUT_SETTING:
            (void)clearAddrList();
            warn("WMID_MENU_GENERIC_CLEAR");
            break;
        case CHANGE_INS_OUT_PATCH: (void)changeInsOutPatch(); break;
        case DEFAULT_INPUT_PATCH:
            (void)(m_Channel.toData() == 0 ? defaultInputPatch() : defaultInputPatch(m_Channel));
            break;
        case DEFAULT_OUTPUT_PATCH:
            if (m_Channel.toData() == 0) {
                (void)defaultOutputPatch();
            } else {
                const unsigned int category = cnvOutputPatchCategory(m_Channel);
                // Returning before the base's onDone() keeps the dialog open. The conversion has
                // already raised the failure message, so none is raised here.
                if (category == kNoPatchCategory) return kFail;
                (void)defaultOutputPatch(PatchValue(0, category, 0, 0, (unsigned int)m_Channel.getId()).toData());
            }
            break;
        case DEFAULT_INS_IN_PATCH: (void)defaultInsInPatch(m_Channel); break;
        case DEFAULT_INS_OUT_PATCH: {
            // Insert outs are sources of the same output ports, so the same reset serves them,
            // with a category raised by 128.
            const unsigned int category = cnvInsOutPatchCategory(m_Channel);
            if (category == kNoPatchCategory) return kFail;
            (void)defaultOutputPatch(PatchValue(0, category, 0, 0, (unsigned int)m_Channel.getId()).toData());
            break;
        }
        default: break;
    }
    return View_AbstractConfirmationSelCh::onDone();
}

// Resets the sources of all input, stereo input and effect return channels. A path that does not
// resolve is skipped, and an index that cannot be set ends only its own path, so the others are
// still reset.
kerr_t View_ConfirmChangePatchSelect::defaultInputPatch() {
    MMSFUNC::FieldCollectionForKR fields;
    for (const char* path : {"InputChannel/Patch/Source", "StInChannel/Patch/Source", "FxRtnChannel/Patch/Source"}) {
        MMSFUNC::MMSAddress a(&fields, FIELD_MIXING, nullptr, path);
        if (!a.isResolved()) continue;
        const unsigned int count = indexCount(a, 0);
        for (unsigned int i = 0; i < count; ++i) {
            if (a.setCh(0, i) < 0) break;
            (void)writeDefault(a);
        }
    }
    warn("WMID_MENU_GENERIC_DONE");
    return 0;
}

// Resets the source of one channel, taking the channel's id as the index at level 0.
kerr_t View_ConfirmChangePatchSelect::defaultInputPatch(const OrvaneChInfo& channel) {
    const char* path = inputSourcePath(channel.getCategory());
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a;
    // The order of the tests matters: the path is checked for null before it is bound, and the
    // channel is set only on a resolved address.
    if (path == nullptr || a.setAddress(&fields, FIELD_MIXING, nullptr, path) < 0 || !a.isResolved() ||
        a.setCh(0, (unsigned int)channel.getId()) < 0) {
        warn("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)writeDefault(a);
    warn("WMID_MENU_GENERIC_DONE");
    return 0;
}

// Gives every port of the first kAllPortRows rows its own default, so the recorder's record
// outputs keep their patch.
kerr_t View_ConfirmChangePatchSelect::defaultOutputPatch() {
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int row = 0; row < kAllPortRows; ++row) {
        const PortRow& p = kPortRows[row];
        MMSFUNC::MMSAddress a(&fields, p.field, nullptr, p.path);
        // A row that does not resolve, or whose address lacks the port level, is skipped.
        if (!a.isResolved() || a.levelNum() <= p.portLevel) continue;
        const unsigned int count = indexCount(a, p.portLevel);
        for (unsigned int i = 0; i < count; ++i) {
            if (a.setCh(p.portLevel, i) < 0) break;
            (void)writeDefault(a);
        }
    }
    warn("WMID_MENU_GENERIC_DONE");
    return 0;
}

// Returns one source, given as PatchValue data, to its default ports, the recorder's included. Say
// it is the default of port 4 and was patched by hand to port 9: port 4 gets it back whatever it
// held, port 9 is set to 0, and ports that neither hold it nor default to it are untouched.
kerr_t View_ConfirmChangePatchSelect::defaultOutputPatch(unsigned int value) {
    MMSFUNC::FieldCollectionForKR fields;
    for (const PortRow& p : kPortRows) {
        MMSFUNC::MMSAddress a(&fields, p.field, nullptr, p.path);
        if (!a.isResolved() || a.levelNum() <= p.portLevel) continue;
        const unsigned int count = indexCount(a, p.portLevel);
        for (unsigned int i = 0; i < count; ++i) {
            if (a.setCh(p.portLevel, i) < 0) break;
            // The value stays only on the ports whose default it is.
            if (a.getDefault().toUInt32() == value)
                (void)a.setValue(KVariant(value), 0, 1, 0, 0, 0);
            else if (a.getValue().toUInt32() == value)
                (void)a.setValue(KVariant(0), 0, 1, 0, 0, 0);
        }
    }
    warn("WMID_MENU_GENERIC_DONE");
    return 0;
}

// Resets the insert-in patch of one channel. A channel that is invalid or lacks the insert module
// fails silently; a failure after that also raises a message.
kerr_t View_ConfirmChangePatchSelect::defaultInsInPatch(const OrvaneChInfo& channel) {
    const int modules = channel.getModuleParam();
    // -1 has to be tested by itself: all its bits are set, so it would pass the test for
    // kInsertModuleBit.
    if (!channel.isValid() || modules == -1 || (modules & kInsertModuleBit) == 0) return kFail;
    std::string node;
    unsigned int index = 0;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a;
    // The channel supplies both the node that the path starts with and the index at level 0. Here
    // a failed default write counts as a failure of the operation too.
    if (channel.getStringAddressAndCh(node, index) < 0 ||
        a.setAddress(&fields, FIELD_MIXING, nullptr, (node + "/Insert/Module/Patch/Source").c_str()) < 0 ||
        !a.isResolved() || a.setCh(0, index) < 0 || writeDefault(a) < 0) {
        warn("WMID_OPERATION_FAILED");
        return kFail;
    }
    warn("WMID_MENU_GENERIC_DONE");
    return 0;
}

// Raises the failure message itself for any other category, so callers only have to return.
unsigned int View_ConfirmChangePatchSelect::cnvOutputPatchCategory(const OrvaneChInfo& channel) {
    switch (channel.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT: return 30;
        case OrvaneChInfo::CH_CAT_AUX: return 33;
        case OrvaneChInfo::CH_CAT_STEREO: return 35;
        case OrvaneChInfo::CH_CAT_MATRIX: return 34;
        default:
            warn("WMID_OPERATION_FAILED");
            return kNoPatchCategory;
    }
}

unsigned int View_ConfirmChangePatchSelect::cnvInsOutPatchCategory(const OrvaneChInfo& channel) {
    const unsigned int category = cnvOutputPatchCategory(channel);
    // An input channel gives 30 + 128 = 158. The marker must pass through unchanged: 255 + 128 =
    // 383 would no longer be recognised by onDone().
    return category == kNoPatchCategory ? kNoPatchCategory : category + 128;
}

}  // namespace ORVANE
