#include "OrvaneGUI/Keyboard/View_KeyboardDelayTime.h"

#include <QKeyEvent>

#include "Expression/DelayTimeExpressions.h"
#include "FxAPI/fxapi_FxExpression.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/View_KeyboardNumeric.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace keyboarddelay_p {

using Factory = OrvaneWidgetFactory;
constexpr kerr_t kDelayRefusedText = (kerr_t)0x80000003;
const char kDelaySelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";

const Expression::DelayTimeSampleExpression kDelaySamples;
const Expression::DelayTimeFrameExpression kDelayFrames;
const Expression::DelayTimeFeetExpression kDelayFeet;
const Expression::DelayTimeMeterExpression kDelayMeters;
const Expression::DelayTimeExpression kDelayMilliseconds;

const UIWidgets::PALabelData kDelayUnitLabel = {
    false, 13, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "",
    {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const Factory::WidgetData kDelayRows[] = {
    {Factory::WT_LABEL, "LabelUnit", 0, 550, 80, 60, 50, nullptr, nullptr, nullptr, true, false, false, nullptr,
     nullptr, &kDelayUnitLabel, nullptr},
    {},
};

EffectType::KindEnum readKind(const QVariant& v) {
    if (v.userType() == qMetaTypeId<EffectType::KindEnum>()) return v.value<EffectType::KindEnum>();
    bool ok = false;
    const unsigned int n = v.toUInt(&ok);
    return ok ? static_cast<EffectType::KindEnum>(n) : static_cast<EffectType::KindEnum>(0);
}

}  // namespace keyboarddelay_p

using namespace keyboarddelay_p;

View_KeyboardDelayTime::View_KeyboardDelayTime(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    static const int registered = qRegisterMetaType<EffectType::KindEnum>("ORVANE::EffectType::KindEnum");
    (void)registered;
    setObjectName(QStringLiteral("View_KeyboardDelayTime"));
    Factory factory;
    (void)factory.create(this, kDelayRows);
    m_pSoftKeyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Numeric);
    if (m_pSoftKeyboard != nullptr)
        connect(m_pSoftKeyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardDelayTime::softKeyEnter);
    m_pLineEdit =
        new (std::nothrow) Widget_LineEdit(this, View_KeyboardNumeric::kEditRect, View_KeyboardNumeric::kEditFont, true);
    if (m_pLineEdit != nullptr) {
        m_pLineEdit->setObjectName(QStringLiteral("DelayValue"));
        connect(m_pLineEdit, &Widget_LineEdit::keyPress, this, &View_KeyboardDelayTime::keyPressLineEdit);
    }
    (void)m_fxModelAccess.initialize(modelDataCollection());
    (void)m_fxModelCore.initialize(m_fxModelAccess);
    (void)setLocalCollections(&m_fxModelCore, &FXAPI::getFxExpressionCollection());
    setParameterName(QLatin1String(kDelaySelectedCh), SLOT_SELECTED_CH, true);
    (void)setTitle(QStringLiteral(":/Service/Monitor/mon_key_ttl_delay"));
}

View_KeyboardDelayTime::~View_KeyboardDelayTime() {
    // The slots hold the local model's data: they go before the core.
    for (unsigned int slot : {SLOT_DELAY, SLOT_PLUGIN_NAME}) setParameterName(QString(QLatin1String("")), slot, false);
    (void)setLocalCollections(nullptr, nullptr);
    (void)m_fxModelCore.finalize();
    (void)m_fxModelAccess.release();
}

UIWidgets::PALabel* View_KeyboardDelayTime::unitLabel() const {
    return findChild<UIWidgets::PALabel*>(QStringLiteral("LabelUnit"), Qt::FindDirectChildrenOnly);
}

const Expression::IExpression& View_KeyboardDelayTime::unitExpression(const QString& unit) {
    if (unit == QLatin1String("sample")) return kDelaySamples;
    if (unit == QLatin1String("frame")) return kDelayFrames;
    if (unit == QLatin1String("meter")) return kDelayMeters;
    if (unit == QLatin1String("feet")) return kDelayFeet;
    return kDelayMilliseconds;
}

kerr_t View_KeyboardDelayTime::readyFXAccess(EffectType::KindEnum kind, unsigned int id) {
    const unsigned int number = id / 2;
    const char* word = nullptr;
    switch (kind) {
    case EffectType::KIND_FX1:
    case EffectType::KIND_FX2:
    case EffectType::KIND_FX:
        (void)m_fxModelAccess.changeFxId(false, number, false);
        word = "FX";
        break;
    case EffectType::KIND_INS_FX:
        (void)m_fxModelAccess.changeFxId(true, number, false);
        word = "InsFX";
        break;
    default: return keyboardpage::kFail;
    }
    setParameterName(QStringLiteral("/FX/%1:%2/Param:0/PluginName:0").arg(QLatin1String(word)).arg(number),
                     SLOT_PLUGIN_NAME, true);
    return 0;
}

kerr_t View_KeyboardDelayTime::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    if (index == SLOT_SELECTED_CH) {
        if (!m_chInfo.isValid()) return 0;
        if (data.value(false, nullptr, nullptr).toUInt32() != m_chInfo.toData()) {
            softKeyCancel();
            return 0;
        }
    }
    return View_AbstractIncoming::modelValueChanged(index, data);
}

kerr_t View_KeyboardDelayTime::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return keyboardpage::kFail;
    m_unit = options.value(QStringLiteral("_Unit")).toString();
    const auto kind = options.constFind(QStringLiteral("_FX_KIND"));
    if (kind == options.constEnd())
        setParameterName(QString(QLatin1String("")), SLOT_PLUGIN_NAME, true);
    else
        (void)readyFXAccess(readKind(kind.value()), options.value(QStringLiteral("_FX_ID")).toUInt());
    if (UIWidgets::PALabel* label = unitLabel()) (void)label->setTitle(m_unit);
    setParameterName(options.value(QStringLiteral("_MMSAddress")).toString(), SLOT_DELAY, true);
    if (modelData(SLOT_DELAY) != nullptr && m_pLineEdit != nullptr) {
        const UIWidgets::ParameterAccessor accessor;
        (void)m_pLineEdit->setText(accessor.text(modelData(SLOT_DELAY), &unitExpression(m_unit), 1));
    }
    const auto channel = options.constFind(QStringLiteral("_ChInfo"));
    if (channel == options.constEnd()) {
        m_chInfo = OrvaneChInfo(-1, -1, false);
    } else {
        const OrvaneChInfo named(channel.value().toUInt());
        if (named.isValid()) m_chInfo = named;
    }
    return result;
}

kerr_t View_KeyboardDelayTime::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }

kerr_t View_KeyboardDelayTime::eventOpened() {
    const kerr_t result = View_AbstractIncoming::eventOpened();
    (void)setDefaultFocus();
    return result;
}

kerr_t View_KeyboardDelayTime::eventClose() { return View_AbstractIncoming::eventClose(); }

kerr_t View_KeyboardDelayTime::eventClosed() { return View_AbstractIncoming::eventClosed(); }

kerr_t View_KeyboardDelayTime::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_pLineEdit)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardDelayTime::updateFocus(QWidget&) { return setDefaultFocus(); }

kerr_t View_KeyboardDelayTime::setValue() {
    ModelFramework::IModelData* data = modelData(SLOT_DELAY);
    if (m_pLineEdit == nullptr || data == nullptr) return 0;
    const Expression::IExpression& e = unitExpression(m_unit);
    UIWidgets::ParameterAccessor accessor;
    const QString text = m_pLineEdit->text();
    if (accessor.checkText(data, &e, text) < 0) {
        K_LOG("[W] View_KeyboardDelayTime - refused %s text \"%s\"\n",
              m_unit.isEmpty() ? "ms" : m_unit.toUtf8().constData(), text.toUtf8().constData());
        (void)WMSG::requestWarningMessage("WMID_INVALID_VALUE");
        return kDelayRefusedText;
    }
    (void)accessor.setText(data, &e, text);
    return 0;
}

kerr_t View_KeyboardDelayTime::onDone() {
    if (setValue() == kDelayRefusedText) return kDelayRefusedText;
    return View_AbstractIncoming::onDone();
}

void View_KeyboardDelayTime::softKeyCancel() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardDelayTime"),
                                            true);
}

void View_KeyboardDelayTime::softKeyEnter() {
    if (keyboardpage::enterReachesEdit({m_pLineEdit})) return;
    (void)onDone();
}

void View_KeyboardDelayTime::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (pLineEdit != nullptr && keyboardpage::isFinishKey(pKeyEvent)) (void)onDone();
}

}  // namespace ORVANE
