// The right-hand side of the effect rack overview for an effect or insert-
// effect unit: the unit's effect screen for its current type, two meters
// and a cue key. It rebuilds the screen when the unit's type changes and
// passes a touch on the screen's type key on as selectedEffectType. Its
// "#SEL_FX" is expanded by the overview, which knows the unit. GUI thread.
#ifndef ORVANEGUI_SERVICE_WIDGET_SERVICERACKFX_H
#define ORVANEGUI_SERVICE_WIDGET_SERVICERACKFX_H

#include "FxAPI/fxapi_FxModelAccess.h"
#include "ModelFramework/SimpleModelCore.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/ModuleType.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_Fx;

class Widget_ServiceRackFX : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    // The kind of a module type that is neither effect nor insert effect.
    static constexpr EffectType::KindEnum kNoKind = (EffectType::KindEnum)5;

    Widget_ServiceRackFX(QWidget* parent, ModuleType type, unsigned index);
    ~Widget_ServiceRackFX() override;

    static EffectType::KindEnum fxKindFromModuleType(ModuleType type);
    // The unit's type read once from its plug-in name; 19 when unreadable.
    EffectType::TypeEnum currentFxType(EffectType::KindEnum kind) const;
    kerr_t changeEffectType(bool show);
    kerr_t reConstructWidget(bool show);
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    EffectType::KindEnum fxKind() const { return m_fxKind; }
    unsigned fxId() const { return m_fxId; }
    EffectType::TypeEnum fxType() const { return m_fxType; }
    Widget_Fx* widgetFx() const { return m_widgetFx; }
    const FXAPI::FxModelAccess& fxModelAccess() const { return m_fxModelAccess; }

signals:
    void selectedEffectType(UIWidgets::PAButton* pButton);

private:
    EffectType::KindEnum m_fxKind;
    unsigned m_fxId;
    EffectType::TypeEnum m_fxType;
    Widget_Fx* m_widgetFx = nullptr;
    FXAPI::FxModelAccess m_fxModelAccess;
    ModelFramework::SimpleModelCore m_fxModelCore;
};

}  // namespace ORVANE

#endif
