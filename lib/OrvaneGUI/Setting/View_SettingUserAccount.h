// The user account page: the accounts in a list on the left (the
// administrator and the guest) and the selected one's user name, password,
// comment and access permission on the right, each with its editor as far
// as the logged-in account may change it; the editing happens in the
// keyboards and the access-level page. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGUSERACCOUNT_H
#define ORVANEGUI_SETTING_VIEW_SETTINGUSERACCOUNT_H

#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "UI/GUIWidget/gui_PATable.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_StaticableLabel;

class View_SettingUserAccount : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum SlotEnum : unsigned int { SLOT_PASSWORD = 0, SLOT_CURRENT_USER = 1 };
    static constexpr int kAccountTab = 7;
    static constexpr unsigned int kCellCount = 7;
    static constexpr int kCellSize = 46;
    static constexpr unsigned int kAccountCount = 2;
    static constexpr unsigned int kNone = 0xFFFFFFFF;

    View_SettingUserAccount(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingUserAccount() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;

    kerr_t updateEditAuthority();
    unsigned int selectedAccount() const { return m_Selected; }
    UIWidgets::PATable* list() const { return m_List; }
    Widget_StaticableLabel* userNameField() const { return m_UserName; }
    Widget_StaticableLabel* commentField() const { return m_Comment; }

public slots:
    void selectedCell(UIWidgets::PAWidget* pWidget, ksize32_t index);
    void changeSelected();
    void releasedUserLevel(UIWidgets::PAButton* pButton);
    void releasedPassword(UIWidgets::PAButton* pButton);
    void releasedUserName(ORVANE::Widget_StaticableLabel* pLabel);
    void releasedComment(ORVANE::Widget_StaticableLabel* pLabel);

private:
    void selectAccount(unsigned int account);
    // Nothing goes out for an account this platform does not have.
    void openForSelected(const char* view, UIWidgets::ViewOptions options);

    unsigned int m_Selected = kNone;
    UIWidgets::PATable* m_List = nullptr;
    Widget_StaticableLabel* m_UserName = nullptr;
    Widget_StaticableLabel* m_Comment = nullptr;
    UIWidgets::PAButton* m_EditPassword = nullptr;
    UIWidgets::PALabel* m_PasswordLabel = nullptr;
    UIWidgets::PAButton* m_EditUserLevel = nullptr;
};

}  // namespace ORVANE

#endif
