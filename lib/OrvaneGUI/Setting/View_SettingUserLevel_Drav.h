// This platform's access permission page for one user account: the fader
// banks the user may call up, and whether the user-defined keys and the
// channel [ON] keys work. The user account page opens it for the account
// selected there. The three permissions are parameters of "Security"; the
// page binds them and keeps no copy. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGUSERLEVEL_DRAV_H
#define ORVANEGUI_SETTING_VIEW_SETTINGUSERLEVEL_DRAV_H

#include <stdint.h>

#include <QString>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_PopupMenu;

class View_SettingUserLevel_Drav : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_FADER_BANK = 0 };
    static const char kFaderBankAddress[];
    static const char kUserDefinedKeysAddress[];
    static const char kONKeysAddress[];

    View_SettingUserLevel_Drav(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingUserLevel_Drav() override;

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;

    // The fader bank list right of the button; null without view or button.
    Widget_PopupMenu* createFaderBankPopupMenu(UIWidgets::View* view, UIWidgets::PAButton* button);
    // Shows the stored fader bank permission (0 for a value outside 0..3)
    // on the button and in the list; the list's selected row.
    int setFaderBankMenu();
    // Binds the page and the two toggles to the user's permissions; 0.
    kerr_t setupModel(unsigned int user);

    unsigned int userIndex() const { return m_UserIndex; }
    QString userName() const { return m_UserName; }
    UIWidgets::PAButton* faderBankButton() const { return m_FaderBankButton; }
    Widget_PopupMenu* faderBankPopup() const { return m_Popup; }

public slots:
    void paintUserIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintUserName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void onFaderBankButtonReleased(UIWidgets::PAButton* button);
    void onSelectPopupMenu(int32_t row);

private:
    unsigned int m_UserIndex = 0;
    QString m_UserName;
    UIWidgets::PAButton* m_FaderBankButton = nullptr;
    Widget_PopupMenu* m_Popup = nullptr;
};

}  // namespace ORVANE

#endif
