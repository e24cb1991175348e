// The SETUP menu: a grid of icon buttons that open the setting pages by
// name with a way back here, the +48V master and insert-active switches
// (changed only through their confirmations) and the console lock. The
// layout follows the product family. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGMENU_H
#define ORVANEGUI_SETTING_VIEW_SETTINGMENU_H

#include <QMouseEvent>
#include <QPaintEvent>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_SettingMenu : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Tag : unsigned int {
        TAG_PHANTOM_MASTER = 15,
        TAG_INSERT_ACTIVE = 16,
        TAG_DANTE = 14,
        TAG_CONSOLE_LOCK = 23,
    };
    // The logged-in account.
    static constexpr unsigned int SLOT_CURRENT_USER = 0;

    View_SettingMenu(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingMenu() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;

    kerr_t updateWidgetsStatus();
    bool currentUserHasPassword() const;

    // The page a tag's button opens; null for none.
    static const char* viewNameOf(unsigned int tag);

public slots:
    void pressButton(UIWidgets::PAButton* pButton);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void mousePhantomMaster(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void mouseInsertActive(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void mouseConsoleLock(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace ORVANE

#endif
