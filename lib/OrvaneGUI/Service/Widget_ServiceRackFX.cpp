/*
 * Shows one effect unit's screen beside two meters and a cue key, and swaps the screen when the
 * unit's type changes. The constructor points the widget's own model core at the unit, creates the
 * bases, builds the screen inside BaseFX and then binds slot 0 to the unit's name address. A
 * change on slot 0 goes through modelValueChanged and changeEffectType, and reaches
 * reConstructWidget only if the type read differs from m_fxType.
 */
#include "OrvaneGUI/Service/Widget_ServiceRackFX.h"

#include <new>

#include "FxAPI/fxapi_FxExpression.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

using RFX = OrvaneWidgetFactory;

const UIWidgets::PABaseData kRackFxGround = {{KVariant(0), 1, "#353535"}};
const UIWidgets::PABaseData kRackFxMeterGround = {{KVariant(0), 1, "#484848"}};
const UIWidgets::PAButtonData kRackFxCue = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "ON",
    kCentred,
    2,
    {{KVariant(0), 0, "#ffffff", nullptr, nullptr, 3, ":/Common/button/btA_off", ":/Common/button/btA_off_handled"},
     {KVariant(1), 0, "#3d3d3d", nullptr, nullptr, 3, ":/Common/button/btA_on", ":/Common/button/btA_on_handled"}},
    0};
const RFX::MeterData kRackFxMeter = {2, false, 30, 0, 2, 4, 0, 1, "#B5E61D", 1, "#003030", 0};

const RFX::WidgetData kRackFxRows[] = {
    {RFX::WT_BASE, "BaseFX", 0, 82, 25, 500, 380, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kRackFxGround, nullptr},
    {RFX::WT_BASE, "BaseMeter", 0, 594, 90, 49, 262, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kRackFxMeterGround, nullptr},
    {RFX::WT_BUTTON, nullptr, 0, 589, 364, 58, 36, "/Volatile/Cue:0/#SEL_FX/On:0", nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kRackFxCue, nullptr},
    {}};
// Positions count from the corner of BaseMeter, which the constructor passes as parent: the two
// 7-wide meters span 14 to 21 and 24 to 31 of its 49 pixels.
const RFX::WidgetData kRackFxMeterRows[] = {
    {RFX::WT_METER, nullptr, 0, 14, 46, 7, 204, "", nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kRackFxMeter, nullptr},
    {RFX::WT_METER, nullptr, 0, 24, 46, 7, 204, "", nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kRackFxMeter, nullptr},
    {}};

}  // namespace

// m_fxType starts at TYPE_NUM, so that the first type read below counts as a change and gets its
// screen, TYPE_NONE included.
Widget_ServiceRackFX::Widget_ServiceRackFX(QWidget* parent, ModuleType type, unsigned index)
    : PAWidget(parent), m_fxKind(fxKindFromModuleType(type)), m_fxId(index), m_fxType(EffectType::TYPE_NUM) {
    (void)m_fxModelAccess.initialize(modelDataCollection());
    (void)m_fxModelCore.initialize(m_fxModelAccess);
    (void)setLocalCollections(&m_fxModelCore, &FXAPI::getFxExpressionCollection());
    // The flag is true for insert effects and false for effects; with kNoKind no unit is selected.
    // The screen is built only after this.
    if (m_fxKind == EffectType::KIND_INS_FX)
        (void)m_fxModelAccess.changeFxId(true, m_fxId, false);
    else if (m_fxKind == EffectType::KIND_FX)
        (void)m_fxModelAccess.changeFxId(false, m_fxId, false);
    setObjectName(QStringLiteral("Widget_ServiceRackFX"));
    // The overview gives no geometry: the widget fills the side it shows on.
    if (parent != nullptr) setGeometry(0, 0, parent->width(), parent->height());
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kRackFxRows);
    const EffectType::TypeEnum current = currentFxType(m_fxKind);
    if (current != m_fxType) {
        m_fxType = current;
        (void)reConstructWidget(true);
    }
    if (auto* meters = findChild<PAWidget*>(QStringLiteral("BaseMeter"))) (void)factory.create(meters, kRackFxMeterRows);
    QString address;
    if (EffectType::generateEffectNameAddress(m_fxKind, m_fxId, address) == 0) setParameterName(address, 0, true);
}

Widget_ServiceRackFX::~Widget_ServiceRackFX() {
    // The screen is deleted by hand while the model core and access still exist: left to the base
    // class destructor, it would go after those members. Detaching the collections, finalizing the
    // core and releasing the access then reverse the constructor's order.
    delete m_widgetFx;
    m_widgetFx = nullptr;
    (void)setLocalCollections(nullptr, nullptr);
    (void)m_fxModelCore.finalize();
    (void)m_fxModelAccess.release();
}

EffectType::KindEnum Widget_ServiceRackFX::fxKindFromModuleType(ModuleType type) {
    if (type == MODULE_FX) return EffectType::KIND_FX;
    if (type == MODULE_INS_FX) return EffectType::KIND_INS_FX;
    return kNoKind;
}

// Reads the model at each call and caches nothing. A missing address, an invalid value and a value
// without text end as TYPE_NONE, so callers get no separate error.
EffectType::TypeEnum Widget_ServiceRackFX::currentFxType(EffectType::KindEnum kind) const {
    QString address;
    if (EffectType::generateEffectNameAddress(kind, m_fxId, address) < 0) return EffectType::TYPE_NONE;
    ModelFramework::TempModelData data;
    if (modelData(data, address) < 0 || !data.isValid()) return EffectType::TYPE_NONE;
    const KVariant value = data.value(false, nullptr);
    const char* text = value.toString();
    return text != nullptr ? EffectType::getEffectType(QString::fromUtf8(text)) : EffectType::TYPE_NONE;
}

kerr_t Widget_ServiceRackFX::changeEffectType(bool show) {
    const EffectType::TypeEnum type = currentFxType(m_fxKind);
    if (type == m_fxType) return 0;
    m_fxType = type;
    return reConstructWidget(show);
}

kerr_t Widget_ServiceRackFX::reConstructWidget(bool show) {
    // The old screen goes at once, so a pointer taken earlier from widgetFx() is dead after this
    // call. The member is cleared because the early returns below leave without a new screen.
    delete m_widgetFx;
    m_widgetFx = nullptr;
    PAWidget* base = findChild<PAWidget*>(QStringLiteral("BaseFX"));
    if (base == nullptr) return 0;
    m_widgetFx = new (std::nothrow) Widget_Fx(base, m_fxType, 0, 0, (unsigned)base->width(), (unsigned)base->height(),
                                              m_fxKind, m_fxId, OrvaneChInfo(OrvaneChInfo::INVALID_DATA));
    if (m_widgetFx == nullptr) return 0;
    // The key belongs to the new screen, so each rebuild has to connect it again; Qt drops the old
    // connection with the deleted button.
    if (auto* key = m_widgetFx->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonEffectType")))
        connect(key, &UIWidgets::PAButton::released, this, &Widget_ServiceRackFX::selectedEffectType);
    if (show) {
        m_widgetFx->setEnabled(true);
        m_widgetFx->show();
    }
    return 0;
}

kerr_t Widget_ServiceRackFX::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = PAWidget::modelValueChanged(slot, data);
    // The type is not taken from data: changeEffectType reads it again from the unit's name
    // address.
    if (slot == 0) (void)changeEffectType(true);
    return r;
}

}  // namespace ORVANE
