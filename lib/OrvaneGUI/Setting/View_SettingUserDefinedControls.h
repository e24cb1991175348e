// The three assignment pages: one of the six user-defined keys, one of the
// four user-defined knobs, the foot switch. Each picks its vocabulary, its
// layout, its title images and the node of the edited control in the shown
// bank. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGUSERDEFINEDCONTROLS_H
#define ORVANEGUI_SETTING_VIEW_SETTINGUSERDEFINEDCONTROLS_H

#include "OrvaneGUI/Setting/View_SettingUserDefinedCore.h"

namespace ORVANE {

class View_SettingUserDefinedKey : public View_SettingUserDefinedCore {
    Q_OBJECT
public:
    View_SettingUserDefinedKey(UIWidgets::ViewInfo& info, QWidget* parent);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
};

class View_SettingUserDefinedKnob : public View_SettingUserDefinedCore {
    Q_OBJECT
public:
    View_SettingUserDefinedKnob(UIWidgets::ViewInfo& info, QWidget* parent);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
};

class View_SettingUserDefinedFootSwitch : public View_SettingUserDefinedCore {
    Q_OBJECT
public:
    View_SettingUserDefinedFootSwitch(UIWidgets::ViewInfo& info, QWidget* parent);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;

public slots:
    // As the core's, but the focus moves only onto a picker with rows.
    void pickerPanelButton(UIWidgets::PAWidget* widget, UIWidgets::HUIButtonEvent& event, bool& consumed) override;
};

}  // namespace ORVANE

#endif
