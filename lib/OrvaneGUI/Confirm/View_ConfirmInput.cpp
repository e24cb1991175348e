/*
 * Asks before input sources or the insert switch change, and writes the parameters only on
 * confirmation. The two block dialogs share one eventOpen, which keeps start, count and source
 * kind and gets the displayed word from the virtual sourceName. Their onDone methods then walk the
 * block channel by channel: one writes the selection number after a permission check, the other a
 * packed source and port value. The insert dialog remembers the switch value at opening, compares
 * it when the model reports a change, and writes the flipped value through the model.
 */
#include "OrvaneGUI/Confirm/View_ConfirmInput.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

constexpr unsigned int kFieldMixing = 0;
// The channel function a source change needs.
constexpr ChannelUserLevel kInputRight = ChannelUserLevel(2);
// Patch categories of the source kinds: INPUT, USB, DANTE.
constexpr uint32_t kFirstSourceCategory = 10;

// The channel at an index of the "InputChannel" array: input channels
// first, then the input extension.
OrvaneChInfo channelAt(uint32_t index) {
    // If there were 64 inputs, index 63 would be the last input and index 66 extension channel 2.
    const uint32_t inputs = (uint32_t)OrvaneChInfo::getInputChNum(false);
    if (index < inputs) return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, (int)index, false);
    return OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT_EXT, (int)(index - inputs), false);
}

}  // namespace

View_ConfirmInput::View_ConfirmInput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {}

// Every number above 1 reads "SLOT"; the number itself is not checked here.
QString View_ConfirmInput::sourceName(uint32_t select) const {
    if (select == 0) return QStringLiteral("INPUT");
    if (select == 1) return QStringLiteral("USB");
    return QStringLiteral("SLOT");
}

kerr_t View_ConfirmInput::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QStringLiteral("Input"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    // A missing or unreadable option becomes 0, so without "_ChNumber" the block is empty and
    // onDone writes nothing. Channels count from 0 inside and from 1 in the text: start 8 with
    // count 8 reads "CH9-16".
    m_StartCh = options.value(QStringLiteral("_StartCh")).toUInt();
    m_ChNumber = options.value(QStringLiteral("_ChNumber")).toUInt();
    m_Select = options.value(QStringLiteral("_Select")).toUInt();
    (void)setMessage(QStringLiteral("Change Input Source?\nCH%0-%1 All %2")
                         .arg(m_StartCh + 1)
                         .arg(m_StartCh + m_ChNumber)
                         .arg(sourceName(m_Select)));
    return r;
}

kerr_t View_ConfirmInput::onDone() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a(&fields, kFieldMixing, nullptr, "InputChannel/Patch/Select");
    OrvaneUserLevelFacade rights;
    // One refused channel is enough to turn the closing message into the permission warning, even
    // though the permitted channels of the block have been written.
    bool refused = false;
    for (uint32_t k = 0; k < m_ChNumber; ++k) {
        const uint32_t index = m_StartCh + k;
        // The right is checked per channel, as a block may mix permitted and refused ones and may
        // run from the inputs into the extension.
        if (!rights.isPermitted(channelAt(index), kInputRight)) {
            refused = true;
            continue;
        }
        // A channel that cannot be addressed is passed over without changing the closing message.
        if (a.setChVector(index, 0, 0, 0, 0) < 0) continue;
        (void)a.setValue(KVariant(m_Select), 0, 1, 0, 0, 0);
    }
    (void)WMSG::requestWarningMessage(refused ? "WMID_PERMISSION_DENIED" : "WMID_GENERIC_DONE");
    return View_AbstractConfirmationSelCh::onDone();
}

View_ConfirmInputDrav::View_ConfirmInputDrav(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_ConfirmInput(info, parent) {}

// Differs from the base only in the last word; eventOpen picks it up through the virtual call.
QString View_ConfirmInputDrav::sourceName(uint32_t select) const {
    if (select == 0) return QStringLiteral("INPUT");
    if (select == 1) return QStringLiteral("USB");
    return QStringLiteral("DANTE");
}

kerr_t View_ConfirmInputDrav::onDone() {
    // Checked before the first write because the kind is added to category 10: kinds 0 to 2 give
    // 10 to 12, and 3 would fall outside the source categories.
    if (m_Select >= kSourceKinds) return kFail;
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress a(&fields, kFieldMixing, nullptr, "InputChannel/Patch/Source");
    // Ports count from 0 wherever the block starts: with start 8, count 2 and kind 1, channel 8
    // gets category 11 port 0 and channel 9 port 1.
    for (uint32_t k = 0; k < m_ChNumber; ++k) {
        // The block's k-th channel takes the kind's k-th port.
        if (a.setCh(0, m_StartCh + k) < 0) continue;
        (void)a.setValue(KVariant(PatchValue(0, kFirstSourceCategory + m_Select, 0, 0, k).toData()), 0, 1, 0, 0, 0);
    }
    (void)WMSG::requestWarningMessage("WMID_GENERIC_DONE");
    return View_AbstractConfirmationSelCh::onDone();
}

View_ConfirmInsertActive::View_ConfirmInsertActive(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {
    // Registers the switch under index 0, the index that the modelValueUInt and setModelValue
    // calls below use.
    setParameterName(QStringLiteral("/Setup/InsertActive:0/On:0"), 0, true);
}

kerr_t View_ConfirmInsertActive::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    (void)View_AbstractConfirmation::modelValueChanged(index, data);
    // Reads the current value by its fixed index instead of using the arguments. If the question
    // opened on 1, a notice that still finds 1 leaves it open and one that finds 0 withdraws it.
    if (modelValueUInt(0) != m_OpenValue) postCloseOwnLayer();
    return UIWidgets::RES_NONE;
}

kerr_t View_ConfirmInsertActive::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    // This reference value must be renewed at each opening, or the first notice would be compared
    // with the state of an earlier question.
    m_OpenValue = modelValueUInt(0);
    (void)showTitle(QStringLiteral("Insert Active"));
    (void)setType(TYPE_OK_CANCEL);
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setMessage(QStringLiteral("Are you sure you want to change Insert Active?"));
    return r;
}

// "pressOK" takes the same path as the button, write and closing included. Other commands do
// nothing, yet the result is RES_NONE for them too.
kerr_t View_ConfirmInsertActive::eventNotification(const UIWidgets::ViewOptions& options) {
    if (options.value(QStringLiteral("Command")).toString() == QLatin1String("pressOK")) (void)onDone();
    return UIWidgets::RES_NONE;
}

// Flips the value read at this moment, not m_OpenValue: 0 becomes 1, and any other value becomes
// 0. The write comes before the base class ends the dialog.
kerr_t View_ConfirmInsertActive::onDone() {
    (void)setModelValue(KVariant(modelValueUInt(0) == 0 ? 1 : 0), 0);
    return View_AbstractConfirmation::onDone();
}

}  // namespace ORVANE
