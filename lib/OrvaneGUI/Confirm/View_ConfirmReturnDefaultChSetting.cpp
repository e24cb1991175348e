/*
 * Checks a reset request, words the question and has the copy buffer do the reset. eventOpen looks
 * at the view name, the channel and the copy type in that order and stores what it accepts;
 * kDefaultTargets supplies both the type to reset and the name to show. onDone works from these
 * members alone, then tells the user the outcome and, after a success, refreshes the page.
 */
#include "OrvaneGUI/Confirm/View_ConfirmReturnDefaultChSetting.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// What a copy type resets and the name the user reads for it; a null name
// is the channel's own.
const struct {
    // Compared with the "_CopyType" option.
    unsigned int copyType;
    // Passed to recallCHDefault. It differs from copyType in the ducker row alone.
    unsigned int resetType;
    const char* name;
} kDefaultTargets[] = {
    {OrvaneCopyBuffer::COPYTYPE_CH, OrvaneCopyBuffer::COPYTYPE_CH, nullptr},
    {OrvaneCopyBuffer::COPYTYPE_EQ, OrvaneCopyBuffer::COPYTYPE_EQ, "EQ"},
    {OrvaneCopyBuffer::COPYTYPE_GATE, OrvaneCopyBuffer::COPYTYPE_GATE, "Gate"},
    {OrvaneCopyBuffer::COPYTYPE_COMP, OrvaneCopyBuffer::COPYTYPE_COMP, "Comp"},
    // The ducker is the gate module in its ducking mode.
    {OrvaneCopyBuffer::COPYTYPE_DUCKER, OrvaneCopyBuffer::COPYTYPE_GATE, "Ducking"},
    {OrvaneCopyBuffer::COPYTYPE_FX, OrvaneCopyBuffer::COPYTYPE_FX, "FX"},
    {OrvaneCopyBuffer::COPYTYPE_GEQ, OrvaneCopyBuffer::COPYTYPE_GEQ, "GEQ"},
    {OrvaneCopyBuffer::COPYTYPE_DELAY, OrvaneCopyBuffer::COPYTYPE_DELAY, "DELAY"},
};

}  // namespace

View_ConfirmReturnDefaultChSetting::View_ConfirmReturnDefaultChSetting(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {}

kerr_t View_ConfirmReturnDefaultChSetting::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    // A question that cannot be answered is not shown: its Close would reset
    // what was never chosen.
    m_ViewName = options.value(QStringLiteral("_ViewName")).toString();
    // onDone needs this name to refresh the page after the reset.
    if (m_ViewName.isEmpty()) {
        K_LOG("[W] View_ConfirmReturnDefaultChSetting::eventOpen - no view to refresh\n");
        return r | kFail;
    }
    // The channel arrives packed into one number, which the log prints raw when it is not valid.
    const unsigned int packed = options.value(QStringLiteral("_ChInfoData")).toUInt();
    m_Channel = OrvaneChInfo(packed);
    if (!m_Channel.isValid()) {
        K_LOG("[W] View_ConfirmReturnDefaultChSetting::eventOpen - invalid channel 0x%08x\n", packed);
        return r | kFail;
    }
    const unsigned int asked = options.value(QStringLiteral("_CopyType")).toUInt();
    // Cleared so that an unknown copy type does not keep the name from an earlier opening.
    m_TargetName.clear();
    bool known = false;
    for (const auto& t : kDefaultTargets) {
        if (t.copyType != asked) continue;
        // The type stored is the one to reset, not the one asked for. COPYTYPE_DUCKER is stored as
        // COPYTYPE_GATE, while the user reads "Reset Ducking to Default?".
        m_CopyType = t.resetType;
        m_TargetName = t.name != nullptr ? QLatin1String(t.name) : QString::fromStdString(m_Channel.toString(5));
        known = true;
        break;
    }
    if (!known) {
        K_LOG("[W] View_ConfirmReturnDefaultChSetting::eventOpen - copy type %u has no default\n", asked);
        // The base has already opened successfully here, so kFail is added to turn its result into
        // a failure.
        return r | kFail;
    }
    (void)setType(TYPE_OK_CANCEL);
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setMessage(QStringLiteral("Reset %1 to Default?").arg(m_TargetName));
    return r;
}

kerr_t View_ConfirmReturnDefaultChSetting::onDone() {
    const kerr_t r = OrvaneCopyBuffer::recallCHDefault((OrvaneCopyBuffer::CopyType)m_CopyType, m_Channel);
    if (r < 0) {
        K_LOG("[W] View_ConfirmReturnDefaultChSetting::onDone - reset refused (0x%08x)\n", (unsigned int)r);
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    } else {
        // One more than the size takes in the terminating zero that QByteArray keeps behind its
        // data: "Gate" is 4 bytes long and is passed as 5.
        const QByteArray name = m_TargetName.toUtf8();
        (void)WMSG::requestWarningMessage("WMID_MENU_DEFAULT", KVariant(name.constData(), (unsigned int)name.size() + 1));
        (void)getGUISystem().sendRefreshViewEvent(m_ViewName, true);
    }
    // Runs after a refused reset too; the caller gets the base's result, and the refusal shows in
    // the log and the warning.
    return View_AbstractConfirmationSelCh::onDone();
}

}  // namespace ORVANE
