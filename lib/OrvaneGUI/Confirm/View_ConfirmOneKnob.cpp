/*
 * Three questions about a channel's processing, each holding its target from opening until OK. The
 * two one-knob dialogs keep a parameter address and write one value to it through the model. The
 * link dialog keeps a channel instead: it watches that channel's pairing and link parameters,
 * words the copy direction from the channel's number, and leaves the linking to the link control.
 * In all three OK goes on to the base's onDone even when the write or the link did not succeed.
 */
#include "OrvaneGUI/Confirm/View_ConfirmOneKnob.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

constexpr unsigned int kGEQModule = 4;
// The numbers tie the parameters registered in the link dialog's constructor to the index that
// modelValueChanged receives, so both places must use the same ones.
enum : unsigned int { SLOT_RELATION = 1, SLOT_LR_LINK = 2 };

// Writes through the model, as any GUI write; nothing for an unknown address.
void writeModel(const UIWidgets::PAWidget& w, const QString& address, const KVariant& value) {
    ModelFramework::TempModelData data;
    (void)w.modelData(data, address);
    // The write's status is dropped, so a refused value does not stop the dialogs from closing.
    if (data.isValid()) (void)data.setValue(value, 0);
}

}  // namespace

View_ConfirmCompOneKnob::View_ConfirmCompOneKnob(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {}

kerr_t View_ConfirmCompOneKnob::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QStringLiteral("COMP"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    (void)setMessage(QStringLiteral("Set to 1-knob COMP Mode?"));
    if (options.contains(QStringLiteral("_ModelAdrs")))
        m_ModelAddress = options.value(QStringLiteral("_ModelAdrs")).toString();
    return r;
}

kerr_t View_ConfirmCompOneKnob::onDone() {
    writeModel(*this, m_ModelAddress, KVariant(1));
    return View_AbstractConfirmationSelCh::onDone();
}

View_ConfirmEQOneKnob::View_ConfirmEQOneKnob(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {}

kerr_t View_ConfirmEQOneKnob::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    (void)setTitle(QStringLiteral("EQ OneKnob"));
    (void)setType(TYPE_OK_CANCEL);
    (void)setConfirmationLevel(LEVEL_WARNING);
    m_Address = options.value(QStringLiteral("_MmsAddress")).toString();
    // Serves twice: as part of the question and as the value written on OK. "Vocal" would ask "Set
    // to 1-knob Vocal Mode?" and later be written as five bytes.
    m_Mode = options.value(QStringLiteral("_Value")).toString();
    (void)setMessage(QStringLiteral("Set to 1-knob %1 Mode?").arg(m_Mode));
    return r;
}

kerr_t View_ConfirmEQOneKnob::onDone() {
    // The local array keeps the bytes alive for constData(). The length passed on is in UTF-8
    // bytes, not characters, and leaves out the terminator.
    const QByteArray mode = m_Mode.toUtf8();
    writeModel(*this, m_Address, KVariant(mode.constData(), (unsigned int)mode.size()));
    return View_AbstractConfirmationSelCh::onDone();
}

View_ConfirmGEQLinkOn::View_ConfirmGEQLinkOn(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmationSelCh(info, parent) {
    // Remembers the label's width before eventOpen can widen it for an AUX pair; a STEREO pair
    // gets this width back.
    if (messageLabel()) m_LabelWidth = messageLabel()->width();
    setParameterName(QStringLiteral("#SEL_CH/Signal:0/Relation:0"), SLOT_RELATION, true);
    setParameterName(QStringLiteral("#SEL_CH/GEQ:0/LRLink:0"), SLOT_LR_LINK, true);
}

// The base evaluates the address first; a "#SEL_CH" still in it is then replaced by the text of
// m_Channel as it stands at that moment.
bool View_ConfirmGEQLinkOn::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool r = View_AbstractConfirmationSelCh::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#SEL_CH")))
        address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(m_Channel.toString(0)));
    return r;
}

// Calls PAWidget's handler by name instead of the one of the selected-channel base, so a change of
// selection is not handed to that base here.
kerr_t View_ConfirmGEQLinkOn::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    (void)UIWidgets::PAWidget::modelValueChanged(index, data);
    // Another selected channel leaves the question standing.
    if (index == SLOT_RELATION || index == SLOT_LR_LINK) postCloseOwnLayer();
    return UIWidgets::RES_NONE;
}

kerr_t View_ConfirmGEQLinkOn::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmationSelCh::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setTitle(QStringLiteral("GEQ"));
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    bool ok = false;
    // The flag tells a missing or unreadable option from a real 0, as toUInt returns 0 for both.
    const unsigned int packed = options.value(QStringLiteral("_ChInfoData")).toUInt(&ok);
    if (!ok) {
        K_LOG("[W] View_ConfirmGEQLinkOn::eventOpen - no channel\n");
        return kFail;
    }
    m_Channel = OrvaneChInfo(packed);
    if (!m_Channel.isValid()) {
        K_LOG("[W] View_ConfirmGEQLinkOn::eventOpen - invalid channel 0x%x\n", packed);
        return kFail;
    }
    QString message = QStringLiteral("Link GEQ Parameters?\nParameters are copied ");
    // The parity of the id gives the channel's side of its pair: even is the left or first one,
    // odd the right or second one. The arrow starts at the dialog's own channel in both cases.
    const int id = m_Channel.getId();
    const bool even = id % 2 == 0;
    UIWidgets::PALabel* label = messageLabel();
    if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_STEREO) {
        if (label) label->setFixedWidth(m_LabelWidth);
        message += even ? QStringLiteral("L  ->  R") : QStringLiteral("L  <-  R");
    } else if (m_Channel.getCategory() == OrvaneChInfo::CH_CAT_AUX) {
        // Ids count from 0 and MIX names from 1, and the message names the lower MIX first. Id 4
        // gives first = 5 and "MIX5  ->  MIX6"; id 5 also gives first = 5, but "MIX5  <-  MIX6".
        const int first = even ? id + 1 : id;
        // Wider than the panel, which clips it at its own edge.
        if (label) label->setFixedWidth(width() - label->x());
        message += QStringLiteral("MIX%0").arg(first) + (even ? QStringLiteral("  ->  ") : QStringLiteral("  <-  ")) +
                   QStringLiteral("MIX%0").arg(first + 1);
    } else {
        K_LOG("[W] View_ConfirmGEQLinkOn::eventOpen - no graphic-EQ pair for category %d\n", m_Channel.getCategory());
        return kFail;
    }
    (void)setMessage(message);
    return r;
}

kerr_t View_ConfirmGEQLinkOn::onDone() {
    MMSFUNC::FieldCollectionForKR fields;
    OrvaneMMSLinkControl link;
    // The channel is passed as it was opened, not as the first of its pair, so the link control
    // gets the side that the message named as the source.
    if (link.initialize(fields) >= 0) (void)link.makeLRLink(m_Channel, kGEQModule);
    return View_AbstractConfirmationSelCh::onDone();
}

}  // namespace ORVANE
