/*
 * Runs several one-number pages from one class, with a PageInfo to tell them apart. A page with a
 * channel address watches the selected channel in slot 0 and edits slot 1; a page without one
 * edits slot 0, which eventOpen binds. showValue brings the parameter's text into the field, and
 * setValue takes it back through the same slot's expression. Both Enter paths end in onDone, which
 * writes first and closes after.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardNumeric.h"

#include <QKeyEvent>

#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace keyboardnumeric_p {

const char kNumSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";
// Must differ from kFail, because onDone compares against exactly this value to decide whether the
// page stays open.
constexpr kerr_t kNumRefusedText = (kerr_t)0x80000003;

// The page object copies the struct but not the texts behind its pointers, so these have to
// outlive it, as string literals do. A null third entry makes isChannelBound false and moves
// editedSlot from 1 to 0.
const View_KeyboardNumeric::PageInfo kInputGainPage = {"View_KeyboardInputGain", ":/Input/inp_key_ttl_dgain",
                                                       "#SEL_CH/Input:0/Gain:0"};
const View_KeyboardNumeric::PageInfo kOutGainPage = {"View_KeyboardOutGain", ":/Output/opy_key_ttl_outgain",
                                                     "#SEL_CH/Output:0/Gain:0"};
const View_KeyboardNumeric::PageInfo kPFLTrimPage = {"View_KeyboardPFLTrim", ":/Service/Monitor/mon_key_ttl_pfltrim",
                                                     nullptr};
const View_KeyboardNumeric::PageInfo kRTAOffsetPage = {
    "View_KeyboardRTAOffset", ":/Setting/Preference/preference_ttl_rta_offset_keyboard", nullptr};
const View_KeyboardNumeric::PageInfo kWeightPage = {
    "View_KeyboardAutoMixerWeight", ":/Service/AutoMixer/automixer_ttl_weight_keyboard", nullptr};

}  // namespace keyboardnumeric_p

using namespace keyboardnumeric_p;

const QRect View_KeyboardNumeric::kEditRect(250, 80, 300, 50);

View_KeyboardNumeric::View_KeyboardNumeric(UIWidgets::ViewInfo& info, QWidget* parent, const PageInfo& page)
    : View_AbstractIncoming(info, parent), m_Page(page) {
    setObjectName(QLatin1String(page.viewName));
    m_pSoftKeyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Numeric);
    if (m_pSoftKeyboard != nullptr)
        connect(m_pSoftKeyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardNumeric::softKeyEnter);
    m_pLineEdit = new (std::nothrow) Widget_LineEdit(this, kEditRect, kEditFont, true);
    if (m_pLineEdit != nullptr) {
        m_pLineEdit->setObjectName(QStringLiteral("NumericValue"));
        connect(m_pLineEdit, &Widget_LineEdit::keyPress, this, &View_KeyboardNumeric::keyPressLineEdit);
    }
    (void)setTitle(QLatin1String(page.titleImage));
    // Slot 1 holds an address with the "#SEL_CH" placeholder, which evaluateParameterAddress fills
    // in. The other pages get no address until eventOpen.
    if (isChannelBound()) {
        setParameterName(QLatin1String(kNumSelectedCh), SLOT_SELECTED_CH, true);
        setParameterName(QLatin1String(page.channelAddress), 1, true);
    }
}

View_KeyboardNumeric::~View_KeyboardNumeric() = default;

// Puts the channel's text in place of "#SEL_CH", so "#SEL_CH/Input:0/Gain:0" becomes that text
// followed by "/Input:0/Gain:0". The selected-channel address has no placeholder and passes
// through unchanged. The result depends on m_chInfo at the time of the call.
bool View_KeyboardNumeric::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    if (!isChannelBound()) return View_AbstractIncoming::evaluateParameterAddress(widget, address);
    address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(m_chInfo.toString(0)));
    return true;
}

kerr_t View_KeyboardNumeric::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (isChannelBound() && index == SLOT_SELECTED_CH) {
        const KVariant selected = data.value(false, nullptr, nullptr);
        // The edited channel is no longer the selected one, so the page asks to be closed without
        // a write. The base class does not see this change.
        if (selected.toUInt32() != m_chInfo.toData()) {
            softKeyCancel();
            return 0;
        }
    }
    return View_AbstractIncoming::modelValueChanged(index, data);
}

kerr_t View_KeyboardNumeric::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return result;
    if (isChannelBound()) {
        const auto it = options.constFind(QStringLiteral("_ChInfo"));
        if (it != options.constEnd()) {
            const OrvaneChInfo channel(it.value().toUInt());
            // A missing or invalid channel leaves the one from the last opening in place.
            if (channel.isValid()) m_chInfo = channel;
        }
    } else {
        // A missing key keeps the last parameter, an empty one unbinds it.
        setParameterName(options.value(QStringLiteral("_MMSAddress")).toString(), 0, true);
        showValue();
    }
    return result;
}

// Reloads the field from the model, so a refresh replaces text that was typed but not yet entered.
kerr_t View_KeyboardNumeric::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    if (result < 0) return result;
    showValue();
    return 0;
}

kerr_t View_KeyboardNumeric::eventOpened() {
    const kerr_t result = View_AbstractIncoming::eventOpened();
    (void)setDefaultFocus();
    return result;
}

void View_KeyboardNumeric::showValue() {
    if (m_pLineEdit == nullptr) return;
    const UIWidgets::ParameterAccessor accessor;
    (void)m_pLineEdit->setText(accessor.text(modelData(editedSlot()), expression(editedSlot()), 1));
}

kerr_t View_KeyboardNumeric::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_pLineEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardNumeric::updateFocus(QWidget&) { return setDefaultFocus(); }

kerr_t View_KeyboardNumeric::setValue() {
    if (m_pLineEdit == nullptr) return keyboardpage::kFail;
    ModelFramework::IModelData* data = modelData(editedSlot());
    const Expression::IExpression* e = expression(editedSlot());
    // Nothing bound: nothing to write, and nothing the user could mend.
    if (data == nullptr || e == nullptr) return 0;
    UIWidgets::ParameterAccessor accessor;
    const QString text = m_pLineEdit->text();
    // Checked before the write, so a refused text leaves the parameter as it was and stays in the
    // field to be corrected.
    if (accessor.checkText(data, e, text) < 0) {
        K_LOG("[W] %s - refused value text \"%s\"\n", m_Page.viewName, text.toUtf8().constData());
        (void)WMSG::requestWarningMessage("WMID_INVALID_VALUE");
        return kNumRefusedText;
    }
    // A write the user level refuses raised its own warning.
    (void)accessor.setText(data, e, text);
    return 0;
}

kerr_t View_KeyboardNumeric::onDone() {
    const kerr_t written = setValue();
    // Only a refused text keeps the page open. The other results, kFail for a missing field among
    // them, go on to the base class, since the user could not mend them here.
    if (written == kNumRefusedText) return written;
    return View_AbstractIncoming::onDone();
}

void View_KeyboardNumeric::softKeyCancel() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QLatin1String(m_Page.viewName), true);
}

void View_KeyboardNumeric::softKeyEnter() {
    // When the key reaches the field, keyPressLineEdit calls onDone. Going on here as well would
    // write and close twice.
    if (keyboardpage::enterReachesEdit({m_pLineEdit})) return;
    (void)onDone();
}

void View_KeyboardNumeric::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (pLineEdit != nullptr && keyboardpage::isFinishKey(pKeyEvent)) (void)onDone();
}

// This class and the four below add nothing but their PageInfo; a further page of this kind needs
// a new entry and a constructor like this one.
View_KeyboardInputGain::View_KeyboardInputGain(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_KeyboardNumeric(info, parent, kInputGainPage) {}

View_KeyboardOutGain::View_KeyboardOutGain(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_KeyboardNumeric(info, parent, kOutGainPage) {}

View_KeyboardPFLTrim::View_KeyboardPFLTrim(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_KeyboardNumeric(info, parent, kPFLTrimPage) {}

View_KeyboardRTAOffset::View_KeyboardRTAOffset(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_KeyboardNumeric(info, parent, kRTAOffsetPage) {}

View_KeyboardAutoMixerWeight::View_KeyboardAutoMixerWeight(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_KeyboardNumeric(info, parent, kWeightPage) {}

}  // namespace ORVANE
