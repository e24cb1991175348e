/*
 * Supplies the insert-out side of View_SettingAbstractPatchOutput. Here the plates are ports and
 * the value written to them is the channel's own insert send, held in m_PatchValue, so that value
 * has to be refreshed whenever m_Channel is changed. A press runs through
 * confirmStateChangeEvent(), which clears a lit port, or frees the ports the send feeds before
 * another takes it, or opens a confirmation when the pressed port already has a source.
 * hasInsert() decides which channels the page accepts.
 */
#include "OrvaneGUI/Setting/View_SettingPatchInsertOut.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Setting/SettingPatch_p.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

using namespace settingpatch;

namespace {

// One lower than on the input pages, where dec is 3 and inc is 4; the tags cannot be copied
// between the two kinds of page.
const unsigned int kPatchInsOutDecTag = 2;
const unsigned int kPatchInsOutIncTag = 3;
const unsigned int kPatchInsOutOmniPorts = 8;

// The counts close on multiples of 8: 16 USB, then 2 USB with 6 empty entries, then 16 Dante, 40
// in all. Both products have this layout; only the last flag of the Dante row differs.
const _PlateGroupInfo kPatchInsOutPortsRV8S[] = {
    {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 0, 16, true}, {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 16, 2, true},
    {0, OrvanePortInfo::PORT_NONE, 0, 0, 0, 6, true},          {0, OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 16, false},
};
const _PlateGroupInfo kPatchInsOutPortsRV8[] = {
    {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 0, 16, true}, {0, OrvanePortInfo::PORT_USB_HOST_OUT, 0, 0, 16, 2, true},
    {0, OrvanePortInfo::PORT_NONE, 0, 0, 0, 6, true},          {0, OrvanePortInfo::PORT_DANTE_OUT, 0, 0, 0, 16, true},
};

}  // namespace

View_SettingPatchInsertOut::View_SettingPatchInsertOut(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_SettingAbstractPatchOutput(info, parent) {
    setObjectName(QStringLiteral("View_SettingPatchInsertOut"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_insert_out_patch"));
    // Needed before constructView(), which is called from this constructor so that virtual calls
    // land in the overrides below.
    m_tabIndex = kPatchServiceTab;
    (void)constructView();
    // The grid has no omni outputs, but a send patched to one elsewhere
    // shows, is cleared and counts for the one-port rule.
    for (unsigned int n = kPatchInsOutOmniPorts; n-- > 0;)
        m_PortList.prepend(OrvanePortInfo(OrvanePortInfo::PORT_OMNI_OUT, 0, n));
}

View_SettingPatchInsertOut::~View_SettingPatchInsertOut() = default;

kerr_t View_SettingPatchInsertOut::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("INS OUT PATCH");
    return 0;
}

kerr_t View_SettingPatchInsertOut::InitScrollAreaWidgetInfo(_PlateWidgetInfo& info) {
    const bool rv8 = OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8;
    // Both tables have 4 rows, so one count serves either; it must follow if a row is added.
    info = {0, nullptr, 176, 100, OrvanePortInfo::PORT_NONE, rv8 ? kPatchInsOutPortsRV8 : kPatchInsOutPortsRV8S, 4u, {}};
    return 0;
}

kerr_t View_SettingPatchInsertOut::updateCurrentPatchValue() {
    // Reset first, so that a lookup that writes nothing leaves an empty value and not the send of
    // the channel shown before.
    m_PatchValue = PatchValue();
    return OrvaneGUIHelper::getInsOutPatchValue(m_Channel, 0, m_PatchValue);
}

// Closes instead of choosing another channel; stepping on happens only in setSelectCenterPlate()
// and the step buttons.
kerr_t View_SettingPatchInsertOut::checkSelectCh() {
    if (hasInsert(m_Channel)) return 0;
    // A channel without an insert point has no send to patch.
    return onClose();
}

// Starts from the option, or from the selected-channel parameter if that is missing or invalid,
// and moves forward to a channel with an insert. Once m_Channel is set the send value is read
// again, even when the parameter already matches and no write follows.
kerr_t View_SettingPatchInsertOut::setSelectCenterPlate(const UIWidgets::ViewOptions& options) {
    OrvaneChInfo channel;
    const QVariant option = options.value(QStringLiteral("_SelectedChannel"));
    if (option.isValid()) channel = OrvaneChInfo(option.toUInt());
    if (!channel.isValid()) channel = OrvaneChInfo(modelValueUInt(SLOT_SELECTED_CH));
    const OrvaneChInfo accepted = stepToAccepted(channel, true, true, &hasInsert);
    if (!hasInsert(accepted)) return kFail;
    // The selection may have moved while the page was closed.
    m_Channel = accepted;
    (void)updateCurrentPatchValue();
    if (accepted.toData() == modelValueUInt(SLOT_SELECTED_CH)) return 0;
    return setModelValue(KVariant(accepted.toData()), SLOT_SELECTED_CH);
}

// Writes the parameter only: m_Channel and m_PatchValue still describe the old channel when this
// returns.
void View_SettingPatchInsertOut::releasedIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || (pButton->tag() != kPatchInsOutDecTag && pButton->tag() != kPatchInsOutIncTag)) return;
    const OrvaneChInfo next = stepToAccepted(m_Channel, pButton->tag() == kPatchInsOutIncTag, false, &hasInsert);
    if (hasInsert(next)) (void)setModelValue(KVariant(next.toData()), SLOT_SELECTED_CH);
}

// Decides what a press on a port plate does. It depends on m_PatchValue being the current
// channel's send, both to tell whether the port already has it and as the value to be patched.
void View_SettingPatchInsertOut::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& isConsumed) {
    Widget_PortPlate* plate = qobject_cast<Widget_PortPlate*>(pButton);
    if (plate == nullptr) return;
    // Un-patching writes no source, not the plate's every-bit-set value.
    if (clearLitPlate(*plate, isConsumed)) return;
    const unsigned int present = plate->modelValueUInt(0);
    const unsigned int send = m_PatchValue.toData();
    // Nothing to do without a send, or when the port already carries it. Past this line the
    // pressed port holds another source or none.
    if (m_PatchValue.isNoAssign() || present == send) return;
    // The send feeds one port: the others it feeds are cleared.
    QList<QVariant> fed;
    (void)getPatchToOutputPort(fed);
    // A free port, or confirmation switched off, needs no question. The old ports are cleared at
    // once and isConsumed stays as the caller passed it, whereas the confirmation path below sets
    // it to false.
    if (PatchValue(present).getCategory() == PATCH_CAT_NONE || patchConfirmation() == 0) {
        for (const QVariant& address : fed) (void)setModelValue(address.toString(), KVariant(0u));
        return;
    }
    const ModelFramework::IModelData* data = plate->modelData(0);
    // In this branch nothing is cleared yet: the confirmation receives the pressed port's address,
    // the ports to clear and the new value together, so that declining need not undo anything.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeInsOutPatch"));
    // A plate without model data or without an address passes an empty string instead of a null
    // pointer.
    options.insert(QStringLiteral("_MMSAddress"),
                   QString::fromLatin1(data != nullptr && data->address() != nullptr ? data->address() : ""));
    options.insert(QStringLiteral("_ClearMMSAddress"), fed);
    options.insert(QStringLiteral("_SetValue"), send);
    options.insert(QStringLiteral("_Title"), getConfirmChangeTitle());
    // The first name is the source now on the port and the second is the port itself, matching the
    // order of the markers in getConfirmChangeMessage().
    options.insert(QStringLiteral("_Message"),
                   fillPatchMessage(getConfirmChangeMessage(), QString::fromStdString(PatchInfo(present).toString(4)),
                                    QString::fromStdString(plate->port().toString(4))));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kPatchConfirmView), options, true);
    isConsumed = false;
}

QString View_SettingPatchInsertOut::getConfirmChangeTitle() const { return QStringLiteral("Change Insert Out Patch"); }
QString View_SettingPatchInsertOut::getConfirmChangeMessage() const {
    return QStringLiteral("Change Insert Out Patch?\n[%1] Already Patched to [%2].");
}
QString View_SettingPatchInsertOut::getConfirmClearTitle() const { return QStringLiteral("Clear Insert Out Patch?"); }
// Names the send from m_PatchValue, not the channel, so a stale value would put the wrong name in
// the question. The default message below works the same way.
QString View_SettingPatchInsertOut::getConfirmClearMessage() const {
    return fillPatchMessage(QStringLiteral("Clear %1 Insert Out Patch?"),
                            QString::fromStdString(PatchInfo(m_PatchValue.toData()).toString(4)));
}
QString View_SettingPatchInsertOut::getConfirmDefaultMode() const { return QStringLiteral("DefaultInsOutPatch"); }
QString View_SettingPatchInsertOut::getConfirmDefaultTitle() const {
    return QStringLiteral("Reset Insert Out Patch to Default?");
}
QString View_SettingPatchInsertOut::getConfirmDefaultMessage() const {
    return fillPatchMessage(QStringLiteral("Reset %1 Out Patch to Default?"),
                            QString::fromStdString(PatchInfo(m_PatchValue.toData()).toString(4)));
}

}  // namespace ORVANE
