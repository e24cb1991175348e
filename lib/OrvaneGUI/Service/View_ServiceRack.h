// The effect rack overview: the navigation bar of every rack unit on the
// left and the chosen unit on the right (an effect or insert-effect unit;
// a graphic-EQ unit shows nothing there), whose type can be changed through
// the effect-type selector. It expands "#SEL_FX" for the unit shown. The
// editor does not register it; the console build does. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICERACK_H
#define ORVANEGUI_SERVICE_VIEW_SERVICERACK_H

#include "OrvaneGUI/ModuleType.h"
#include "OrvaneGUI/Service/View_AbstractService.h"

namespace UIWidgets {
class PAButton;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_AbstractModuleThumb;
class Widget_RackNavigationBar;

class View_ServiceRack : public View_AbstractService {
    Q_OBJECT
public:
    // None of the rack's module types.
    static constexpr ModuleType kNoUnit = (ModuleType)23;

    View_ServiceRack(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceRack() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t reConstructWidget(ModuleType type, unsigned index);
    UIWidgets::PAWidget* createFxWidget(UIWidgets::PAWidget* parent, ModuleType type, unsigned index);
    UIWidgets::PAWidget* createGEQWidget(UIWidgets::PAWidget* parent, ModuleType type, unsigned index);

    Widget_RackNavigationBar* navigationBar() const { return m_navigationBar; }
    UIWidgets::PAWidget* rackWidget() const { return m_rackWidget; }
    ModuleType currentModuleType() const { return m_currentModuleType; }
    unsigned currentIndex() const { return m_currentIndex; }

public slots:
    void selectedThumb(Widget_AbstractModuleThumb* pButton);
    void selectedEffectType(UIWidgets::PAButton* pButton);

private:
    Widget_RackNavigationBar* m_navigationBar = nullptr;
    UIWidgets::PAWidget* m_rackWidget = nullptr;
    ModuleType m_currentModuleType = kNoUnit;
    unsigned m_currentIndex = 0;
};

}  // namespace ORVANE

#endif
