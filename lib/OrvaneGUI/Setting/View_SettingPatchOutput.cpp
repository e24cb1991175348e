/*
 * Supplies the output patch side of View_SettingAbstractPatchOutput for channels that pass
 * hasOutputPatch(). The page keeps m_Channel and the value it sends to ports, m_PatchValue, as a
 * pair: code here that changes the first reads the second again before publishing the channel in
 * SLOT_SELECTED_CH. checkSelectCh() passes channels with an input patch to the input page, which
 * in turn sends output channels here. The step buttons change only the parameter.
 */
#include "OrvaneGUI/Setting/View_SettingPatchOutput.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

// The same numbers as on the insert-out page, but one lower than on the input pages.
const unsigned int kPatchOutputDecTag = 2;
const unsigned int kPatchOutputIncTag = 3;

// The counts close on multiples of 8: 8 omni, 16 USB, then 2 USB + 4 empty + 2 recorder entries,
// then 16 Dante, 48 in all. The last flag of the Dante row is false in this table.
const _PlateGroupInfo kPatchOutputPortsRV8S[] = {
    {0, OrvanePortInfo::PORT_OMNI_OUT, 0, 0, 0, 8, true},      {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 0, 16, true},
    {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 16, 2, true}, {0, OrvanePortInfo::PORT_NONE, 0, 0, 0, 4, true},
    {0, OrvanePortInfo::PORT_REC_IN, 0, 0, 0, 2, true},        {0, OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 16, false},
};
// The same 48 entries with Dante moved up behind the omni outputs and its flag true. The group of
// 2 + 4 + 2 now comes last.
const _PlateGroupInfo kPatchOutputPortsRV8[] = {
    {0, OrvanePortInfo::PORT_OMNI_OUT, 0, 0, 0, 8, true},      {0, OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 16, true},
    {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 0, 16, true}, {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 16, 2, true},
    {0, OrvanePortInfo::PORT_NONE, 0, 0, 0, 4, true},          {0, OrvanePortInfo::PORT_REC_IN, 0, 0, 0, 2, true},
};

}  // namespace

View_SettingPatchOutput::View_SettingPatchOutput(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractPatchOutput(info, parent) {
    setObjectName(QStringLiteral("View_SettingPatchOutput"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_outputchpatch"));
    // Set ahead of constructView(), which runs here and not in the base constructor so that
    // virtual calls find this class's port table and texts.
    m_tabIndex = kPatchServiceTab;
    (void)constructView();
}

View_SettingPatchOutput::~View_SettingPatchOutput() = default;

kerr_t View_SettingPatchOutput::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("OUTPUT CH PATCH");
    return 0;
}

kerr_t View_SettingPatchOutput::InitScrollAreaWidgetInfo(_PlateWidgetInfo& info) {
    const bool rv8 = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
    // The count of 6 holds for both tables; a row added to just one of them would need a count
    // chosen by product.
    info = {0, nullptr, 176, 100, OrvanePortInfo::PORT_NONE, rv8 ? kPatchOutputPortsRV8 : kPatchOutputPortsRV8S, 6u, {}};
    return 0;
}

kerr_t View_SettingPatchOutput::updateCurrentPatchValue() {
    // Cleared before the lookup, so a channel for which nothing is written does not inherit the
    // previous channel's value.
    m_PatchValue = PatchValue();
    return OrvaneGUIHelper::getOutputPatchValue(m_Channel, 0, m_PatchValue);
}

kerr_t View_SettingPatchOutput::checkSelectCh() {
    // Without a valid channel the page starts at the first aux, number 0. The patch value is read
    // before the parameter is written, so code reacting to the write finds both members in step.
    if (!m_Channel.isValid()) {
        m_Channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false);
        (void)updateCurrentPatchValue();
        return setModelValue(KVariant(m_Channel.toData()), SLOT_SELECTED_CH);
    }
    // The input page sends a channel back here when IsOutputChannel() holds, so the two tests must
    // stay exclusive: a channel passing both could bounce between the pages.
    if (hasInputPatch(m_Channel)) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_SelectedChannel"), m_Channel.toData());
        options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SelChInput"));
        return getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchInput"), options, true);
    }
    if (hasOutputPatch(m_Channel)) return 0;
    // An effect bus has no direct output: back to where the page came from.
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_FX_BUS) close(rightButton());
    // Looks forward for a channel with an output patch. The second test catches a search that
    // found none, and then m_Channel and m_PatchValue keep their old contents.
    const OrvaneChInfo next = stepToAccepted(m_Channel, true, false, &hasOutputPatch);
    if (!hasOutputPatch(next)) return kFail;
    m_Channel = next;
    (void)updateCurrentPatchValue();
    return setModelValue(KVariant(next.toData()), SLOT_SELECTED_CH);
}

// Chooses the channel on opening: the option, else the selected-channel parameter, then forward to
// one with an output patch. An input channel given here is therefore stepped past, not handed to
// the input page as checkSelectCh() does.
kerr_t View_SettingPatchOutput::setSelectCenterPlate(const UIWidgets::ViewOptions& options) {
    OrvaneChInfo channel;
    const QVariant option = options.value(QStringLiteral("_SelectedChannel"));
    if (option.isValid()) channel = OrvaneChInfo(option.toUInt());
    if (!channel.isValid()) channel = OrvaneChInfo(modelValueUInt(SLOT_SELECTED_CH));
    const OrvaneChInfo accepted = stepToAccepted(channel, true, true, &hasOutputPatch);
    if (!hasOutputPatch(accepted)) return kFail;
    // The selection may have moved while the page was closed.
    m_Channel = accepted;
    (void)updateCurrentPatchValue();
    // An unchanged selection is not written again; the channel and its patch value were refreshed
    // above in either case.
    if (accepted.toData() == modelValueUInt(SLOT_SELECTED_CH)) return 0;
    return setModelValue(KVariant(accepted.toData()), SLOT_SELECTED_CH);
}

// Moves from m_Channel in the direction given by the tag, forward for inc. If the step ends on a
// channel without an output patch the press has no effect.
void View_SettingPatchOutput::releasedIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || (pButton->tag() != kPatchOutputDecTag && pButton->tag() != kPatchOutputIncTag)) return;
    const OrvaneChInfo next = stepToAccepted(m_Channel, pButton->tag() == kPatchOutputIncTag, false, &hasOutputPatch);
    if (hasOutputPatch(next)) (void)setModelValue(KVariant(next.toData()), SLOT_SELECTED_CH);
}

QString View_SettingPatchOutput::getConfirmChangeTitle() const { return QStringLiteral("Change Output Patch"); }
// The markers stay open here, source first and port second, in contrast to the clear and default
// messages, which fill in the channel name.
QString View_SettingPatchOutput::getConfirmChangeMessage() const {
    return QStringLiteral("Change Output Patch?\n[%1] Already Patched to [%2].");
}
QString View_SettingPatchOutput::getConfirmClearTitle() const { return QStringLiteral("Clear Output Patch?"); }
// The name comes from m_Channel, whereas the insert-out page takes it from the patch value, so
// this text does not depend on the patch lookup having succeeded.
QString View_SettingPatchOutput::getConfirmClearMessage() const {
    return fillPatchMessage(QStringLiteral("Clear %1 Output Patch?"), QString::fromStdString(m_Channel.toString(5)));
}
QString View_SettingPatchOutput::getConfirmDefaultMode() const { return QStringLiteral("DefaultOutputPatch"); }
QString View_SettingPatchOutput::getConfirmDefaultTitle() const {
    return QStringLiteral("Reset Output Patch to Default?");
}
QString View_SettingPatchOutput::getConfirmDefaultMessage() const {
    return fillPatchMessage(QStringLiteral("Reset %1 Output Patch to Default?"),
                            QString::fromStdString(m_Channel.toString(5)));
}

}  // namespace ORVANE
