// The access permission page of the older family's data model: for one user
// account, tab by tab, the function groups the user may operate on each
// channel and the general functions the user may use. Every button is bound
// to bits of the user's permission parameters ("Security"); a column header
// switches one permission for every row of the tab, the ALL header every
// permission of every row. The context menu copies one user's settings,
// pastes them onto another and applies one of three templates. The page
// keeps no copy of any permission. Nothing in this program opens it; a
// console of the older family opens it by name. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGUSERLEVEL_H
#define ORVANEGUI_SETTING_VIEW_SETTINGUSERLEVEL_H

#include <stdint.h>

#include <QString>

#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "OrvaneGUI/Setting/Widget_UserLevelCell.h"
#include "UI/GUIWidget/gui_PATable.h"

class QPaintEvent;

namespace UIWidgets {
class PABase;
}

namespace ORVANE {

class OrvaneChInfo;
class Widget_ScrollBar;

enum UserLevelTabPageType : uint32_t {
    TabCH = 0,
    TabSTIN = 1,
    TabFXRTN = 2,
    TabDCA = 3,
    TabOutput = 4,
    TabGeneral = 5,
};

class View_SettingUserLevel : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    class UserLevelTable : public UIWidgets::PATable {
    public:
        UserLevelTable(QWidget* parent, unsigned int rowCount, UIWidgets::PATable::ICallBack& callback)
            : PATable(parent, Qt::Vertical, rowCount, callback) {}
    };

    enum MenuIndexEnum : unsigned int {
        MenuCopy = 0,
        MenuPaste = 1,
        MenuTemplate1 = 2,
        MenuTemplate2 = 3,
        MenuTemplate3 = 4,
    };
    enum Slot : unsigned int { SLOT_SELECTED_CH = 0, SLOT_TAB = 1 };
    static const char kTabAddress[];
    static const char tag_pUserLevelCellName[];
    static const OrvaneContextMenuItemData menuTable[];
    static const Widget_UserLevelCell::GeneralInfo kGeneralRows[];
    static constexpr unsigned int kGeneralRowCount = 27;
    // The current tab before the first content.
    static constexpr uint32_t kNoTab = 6;

    View_SettingUserLevel(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingUserLevel() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    // 0 when the page has the focus and its table took it; 0x80000000 otherwise.
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int index) const override;

    // A number below 6 stands for itself, anything else for tab 0.
    UserLevelTabPageType decodeCategoryEnum(int value) const;
    int encodeCategoryEnum(UserLevelTabPageType tab) const;
    // The tab that lists a channel; offset gets its row's pixel offset, -1
    // for a channel no tab lists.
    UserLevelTabPageType convertChInfoToTabCategory(const OrvaneChInfo& channel, int& offset) const;
    UserLevelTabPageType getCurrentCategory() const;
    // The OR of the values other than the two column markers.
    static uint32_t generateBitPatternALL(const uint32_t* values, uint32_t count);
    // A drawn, untouchable decoration; null when it cannot be made.
    UIWidgets::PABase* createPABaseWidget(QWidget* parent, const char* name, const char* image, const QRect& rect,
                                          bool lower);
    kerr_t createTable(unsigned int count, bool withScrollBar);
    kerr_t constructContentGeneral(UIWidgets::PAWidget* contentsBase);
    kerr_t constructContentChannel(UIWidgets::PAWidget* contentsBase);
    kerr_t deleteWidgetByName(const QString& name);
    // Deletes the content and builds the tab's (nothing when onlyIfChanged
    // and the tab is shown); 0, or 0x80000000 when "ContentsBase" is missing.
    kerr_t reConstructContent(UserLevelTabPageType tab, bool onlyIfChanged);

    bool isEnableClipboard() const;
    kerr_t setMenuItemEnable(MenuIndexEnum index, bool enable);
    bool enableCopy() const { return true; }
    bool enablePaste() const { return isEnableClipboard(); }
    bool enableTemp1() const { return true; }
    bool enableTemp2() const { return true; }
    bool enableTemp3() const { return true; }
    kerr_t setConditionMenu();
    kerr_t recallTemplate(unsigned int templateIndex, const char* name);

    unsigned int userIndex() const { return m_UserIndex; }
    QString userName() const { return m_UserName; }
    uint32_t currentTab() const { return m_CurrentTab; }
    unsigned int rowCount() const { return m_RowCount; }
    UserLevelTable* table() const { return m_Table; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    UIWidgets::PAWidget* contentsBase() const { return m_ContentsBase; }
    // The rows of a channel tab and their number (tab 0 as the product
    // limits it); null and 0 for the general tab.
    static const Widget_UserLevelCell::CategoryChInfo* channelRows(uint32_t tab, unsigned int& count);

public slots:
    void paintContentsArea(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintUserIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintUserName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void menuCopy();
    void menuPaste();
    void menuTemp1();
    void menuTemp2();
    void menuTemp3();

private:
    void reportMenuResult(kerr_t result, const char* success);

    unsigned int m_UserIndex = 0;
    QString m_UserName;
    uint32_t m_CurrentTab = kNoTab;
    const Widget_UserLevelCell::CategoryChInfo* m_CategoryRows = nullptr;
    unsigned int m_RowCount = 0;
    UIWidgets::PAWidget* m_ContentsBase = nullptr;
    UserLevelTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
};

}  // namespace ORVANE

#endif
