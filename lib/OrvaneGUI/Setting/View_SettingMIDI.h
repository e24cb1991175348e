// The "MIDI SETUP" page: the MIDI port and channel for sending and
// receiving, which changes go out and come in, the program-change receive
// mode, and the two assignment lists (which scene a program change recalls,
// what a control change moves) on three tabs. The two list tabs share one
// panel and one list model, each remembering its selected row and scroll
// offset; releasing a row opens its editor. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGMIDI_H
#define ORVANEGUI_SETTING_VIEW_SETTINGMIDI_H

#include <stdint.h>

#include <QStringList>
#include <QVector>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Setting/ChangeEventItemCacheList.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

class QPaintEvent;

namespace UIWidgets {
class PAButton;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_PopupMenu;
class Widget_ScrollBar;

class View_SettingMIDI : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum TagEnum : unsigned int {
        TAG_TAB_SETUP = 1,
        TAG_TAB_PROGRAM = 2,
        TAG_TAB_CONTROL = 3,
        TAG_SETUP_PANEL = 4,
        TAG_PORT_TX = 5,
        TAG_PORT_RX = 6,
        TAG_CH_TX = 7,
        TAG_CH_RX = 8,
        TAG_EVENT_PANEL = 13,
        TAG_HEADER_CH = 14,
        TAG_HEADER_NO = 15,
        TAG_HEADER_EVENT = 16,
        TAG_LIST = 17,
        TAG_TABLE = 18,
        TAG_SCROLL_BAR = 19,
        TAG_UP = 20,
        TAG_DOWN = 21,
        TAG_BOTTOM_SHADE = 22,
        TAG_EVENT_TX = 23,
        TAG_EVENT_RX = 24,
        TAG_MODE_BOX = 25,
    };
    enum SlotEnum : unsigned int {
        SLOT_PORT_TX = 0,
        SLOT_PORT_RX = 1,
        SLOT_CH_TX = 2,
        SLOT_CH_RX = 3,
        SLOT_MODE_TYPE = 4,
        SLOT_MODE_BANK = 5,
    };
    static constexpr int kCellPitch = 46;
    static constexpr int kPopupWidth = 160;
    static const OrvaneContextMenuItemData menuTable[];

    View_SettingMIDI(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingMIDI() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    bool hasContextMenu() const override { return true; }

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    // Tab by its button's tag (1 to 3; any other shows the setup panel).
    // 0x80000000 without the three tabs and panels.
    kerr_t setVisibleTab(unsigned int tab);
    // 0 program change, 1 control change; 0x80000000 for another mode.
    kerr_t setVisibleEventChange(uint32_t mode);
    kerr_t updateChangeEventTable(uint32_t mode);
    // The buttons from the parameters; 0x80000000 for a slot past 5, an
    // index past the buttons or an invalid port value.
    kerr_t updatePort(unsigned int index);
    kerr_t updateCh(unsigned int index);

    uint32_t selectedTab() const { return m_SelectedTab; }
    const ChangeEventItemCacheList& itemList() const { return m_List; }
    OrvaneTable* table() const { return m_Table; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    // 0 send port, 1 receive port, 2 send channel, 3 receive channel.
    Widget_PopupMenu* popupMenu(unsigned int i) const { return i < 4 ? m_Popups[i] : nullptr; }
    UIWidgets::PAButton* popupButton(unsigned int i) const { return i < 4 ? m_PopupButtons[i] : nullptr; }
    // The header texts as painted; empty where nothing is drawn.
    QString headerChText() const;
    QString headerEventText() const;
    uint32_t rememberedRow(uint32_t mode) const { return mode < 2 ? m_RememberedRow[mode] : 0u; }
    int32_t rememberedOffset(uint32_t mode) const { return mode < 2 ? m_RememberedOffset[mode] : 0; }

public slots:
    void pressTab(UIWidgets::PAButton* button);
    void releasedButtonPopup(UIWidgets::PAButton* button);
    void releasedButtonMoveCh(UIWidgets::PAButton* button);
    void selectPopupMenuPortTx(int32_t select);
    void selectPopupMenuPortRx(int32_t select);
    void selectPopupMenuChTx(int32_t select);
    void selectPopupMenuChRx(int32_t select);
    void selectedCell(UIWidgets::PAWidget* widget, ksize32_t index);
    void releasedSelectCell(UIWidgets::PAWidget* widget, ksize32_t index);
    void paintHeaderCh(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintHeaderChangeEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void clearAll();
    void defaultAll();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Widget_PopupMenu* makeSourcePouupMenu(UIWidgets::PAButton* button, const QStringList& items, bool sendSide);
    void selectPopup(unsigned int slot, int32_t select);
    kerr_t openConfirm(int32_t clearType);
    void selectRow(uint32_t row);

    ChangeEventItemCacheList m_List;
    uint32_t m_SelectedTab = 0;
    QVector<UIWidgets::PAButton*> m_TabButtons;
    QVector<UIWidgets::PAWidget*> m_TabPanels;
    UIWidgets::PAButton* m_PopupButtons[4] = {nullptr, nullptr, nullptr, nullptr};
    Widget_PopupMenu* m_Popups[4] = {nullptr, nullptr, nullptr, nullptr};
    QStringList m_PortList;
    QStringList m_ChList;
    UIWidgets::PAButton* m_HeaderCh = nullptr;
    UIWidgets::PAButton* m_HeaderEvent = nullptr;
    UIWidgets::PAButton* m_MoveButtons[2] = {nullptr, nullptr};
    UIWidgets::PAWidget* m_ModeBox = nullptr;
    UIWidgets::PAButton* m_EventToggles[2] = {nullptr, nullptr};
    OrvaneTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    uint32_t m_RememberedRow[2] = {0, 0};
    int32_t m_RememberedOffset[2] = {0, 0};
};

}  // namespace ORVANE

#endif
