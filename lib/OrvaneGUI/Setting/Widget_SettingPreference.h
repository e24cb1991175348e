// The settings of one preference group on the preference page: for now the
// group's title over the content area; the groups' own settings grow here.
// A numeric value of a group asks for its keyboard through
// requestWeightKeyboard. GUI thread only.
#ifndef ORVANEGUI_SETTING_WIDGET_SETTINGPREFERENCE_H
#define ORVANEGUI_SETTING_WIDGET_SETTINGPREFERENCE_H

#include <QString>

#include "UI/GUISystem/gui_PAWidget.h"

namespace ORVANE {

class Widget_FocusableLabel;

class Widget_SettingPreference : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum PreferenceType : unsigned int {
        PREFERENCE_AUTO_CH_SELECT = 0,
        PREFERENCE_CONFIRMATION = 1,
        PREFERENCE_LANGUAGE = 2,
        PREFERENCE_KEY_FUNCTION = 3,
        PREFERENCE_USB = 4,
        PREFERENCE_OTHERS = 5,
        PREFERENCE_COUNT = 6,
    };

    Widget_SettingPreference(UIWidgets::PAWidget* parent, PreferenceType group);
    ~Widget_SettingPreference() override;

    PreferenceType group() const { return m_Group; }
    // Reads the group's parameters again; 0.
    kerr_t refresh();
    // "Auto CH Select" ... "Others" for 0 to 5, the empty text otherwise.
    static QString getPreferenceTitle(PreferenceType group);

signals:
    void requestWeightKeyboard(ORVANE::Widget_FocusableLabel* pLabel);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    PreferenceType m_Group;
};

}  // namespace ORVANE

#endif
