// The USER SETUP menu: nine painted icon buttons that open the user's own
// setting pages by name with a way back here, lock the console (no password
// step) or switch the logged-in user. In the editor only the user-defined
// controls and the custom fader bank stay enabled. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_USERSETTINGMENU_H
#define ORVANEGUI_SETTING_VIEW_USERSETTINGMENU_H

#include <QPaintEvent>

#include "OrvaneGUI/Setting/View_AbstractUserSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_UserSettingMenu : public View_AbstractUserSetting {
    Q_OBJECT
public:
    enum Tag : unsigned int { TAG_LOCK = 7, TAG_SWITCH_USER = 9, TAG_LAST = 9 };

    View_UserSettingMenu(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_UserSettingMenu() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventOpened() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t setDefaultFocus() override;

    // The page a tag's button opens, and its icon; null for none.
    static const char* viewNameOf(unsigned int tag);
    static const char* iconOf(unsigned int tag);

public slots:
    void pressButton(UIWidgets::PAButton* pButton);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ORVANE

#endif
