// The RECALL SAFE page: what a scene recall leaves untouched. Five tabs list
// channels (input channels, stereo input, effect returns, effect buses,
// outputs), one row per channel with its safe-on and group buttons, under a
// header row whose buttons stand for a column across every row of the tab;
// the OTHER tab holds the console-wide safes (patching, channel link, bus
// setup). Every button is bound to the recall-safe parameters of the store;
// the page keeps no copy. The shown tab lives in the store too, and the page
// follows the console's channel selection to that channel's tab and row.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGRECALLSAFE_H
#define ORVANEGUI_SETTING_VIEW_SETTINGRECALLSAFE_H

#include <stdint.h>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "OrvaneGUI/Setting/Widget_RecallSafeCell.h"
#include "UI/GUIWidget/gui_PATable.h"

class QPaintEvent;

namespace UIWidgets {
class PABase;
}

namespace ORVANE {

class OrvaneChInfo;
class Widget_ScrollBar;

enum RecallSafeTabPageType : uint32_t {
    RecallSafeTabCH = 0,
    RecallSafeTabSTIN = 1,
    RecallSafeTabFXRTN = 2,
    RecallSafeTabFxBUS = 3,
    RecallSafeTabOutput = 4,
    RecallSafeTabOther = 5,
};

class View_SettingRecallSafe : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    class RecallSafeTable : public UIWidgets::PATable {
    public:
        RecallSafeTable(QWidget* parent, unsigned int rowCount, UIWidgets::PATable::ICallBack& callback)
            : PATable(parent, Qt::Vertical, rowCount, callback) {}
    };

    enum Slot : unsigned int { SLOT_SELECTED_CH = 0, SLOT_TAB = 1 };
    static const char kTabAddress[];
    // The current tab before the first content.
    static constexpr uint32_t kNoTab = 6;

    View_SettingRecallSafe(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingRecallSafe() override;

    // A number below 6 stands for itself, anything else for tab 0.
    RecallSafeTabPageType decodeCategoryEnum(int value) const;
    int encodeCategoryEnum(RecallSafeTabPageType tab) const;
    // The stored tab, decoded; 0 without a model.
    RecallSafeTabPageType getCurrentCategory() const;
    // The tab that shows a channel; rowOffset gets its row's pixel offset,
    // -1 for a channel no tab lists.
    RecallSafeTabPageType convertChInfoToTabCategory(const OrvaneChInfo& channel, int& rowOffset) const;
    // Stores and shows the tab, then brings the row to the top when it is
    // out of sight; RES_NONE, or ERR_CORRUPTED_DATA when the content failed.
    kerr_t updateTableContents(RecallSafeTabPageType tab, int rowOffset);
    // Rebuilds the content for another tab (nothing for the shown one); 0,
    // or a value with the top bit set.
    kerr_t reConstructContent(RecallSafeTabPageType tab);
    kerr_t constructContentOnOff(UIWidgets::PAWidget* contentsBase);
    kerr_t constructContentOther(UIWidgets::PAWidget* contentsBase);

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PAWidget* parent) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int index,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int index, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int index) const override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    // 0 when the page has the focus and its list took it; 0x80000000 otherwise.
    kerr_t setDefaultFocus() override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    uint32_t currentTab() const { return m_CurrentTab; }
    RecallSafeTable* table() const { return m_Table; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    UIWidgets::PAWidget* contentsBase() const { return m_ContentsBase; }
    UIWidgets::PABase* topShade() const { return m_TopShade; }
    unsigned int channelCount() const { return m_ChannelCount; }
    // The rows of a tab and their number (tab 0 as the product limits it).
    static const Widget_RecallSafeCell::CategoryChInfo* channelList(uint32_t tab, unsigned int& count);

public slots:
    void paintContentsArea(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseContents(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    UIWidgets::PAWidget* m_ContentsBase = nullptr;
    UIWidgets::PAWidget* m_OnOffContentsBase = nullptr;
    UIWidgets::PABase* m_TopShade = nullptr;
    uint32_t m_CurrentTab = kNoTab;
    RecallSafeTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    const Widget_RecallSafeCell::CategoryChInfo* m_ChannelList = nullptr;
    unsigned int m_ChannelCount = 0;
};

}  // namespace ORVANE

#endif
