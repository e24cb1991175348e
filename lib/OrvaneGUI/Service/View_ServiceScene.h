// The console's scene list page: the 100 slots of bank A or B as a table of
// 46-pixel rows, sorted from the column headers, with store, edit and
// recall keys, a context menu (copy, cut, paste, delete) and a lock column
// per row. The page keeps no selection of its own: a tap writes the
// console's selected-scene parameter and every change of that parameter,
// from whatever writer, selects the row and scrolls it into view. Each bank
// remembers its selected number and where that row stood on screen. The
// page changes no scene itself: the title keyboard stores and edits, the
// scene question recalls and deletes (or the list model recalls at once),
// the copy buffer copies. GUI thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICESCENE_H
#define ORVANEGUI_SERVICE_VIEW_SERVICESCENE_H

#include <QMap>
#include <QVector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Common/SceneItemCacheList.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/View_AbstractService.h"
#include "klib/klib_types.h"

namespace UIWidgets {
class HUIButtonEvent;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_SceneListCell;
class Widget_ScrollBar;

class View_ServiceScene : public View_AbstractService, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum ParamIndexEnum : unsigned int {
        PARAM_SELECTED_SCENE = 0,
        PARAM_LAST_SCENE = 1,
        PARAM_DATE_FORMAT = 2,
        PARAM_TIME_FORMAT = 3,
        PARAM_CURRENT_USER = 4,
    };
    enum MenuIndexEnum : unsigned int { MENU_COPY = 0, MENU_CUT = 1, MENU_PASTE = 2, MENU_DELETE = 4 };
    enum TagEnum : unsigned int {
        TAG_LIST = 1,
        TAG_STORE = 3,
        TAG_RECALL = 4,
        TAG_EDIT = 5,
        TAG_BANK_A = 6,
        TAG_BANK_B = 7,
        TAG_INFORMATION = 8,
        TAG_HEADER_NO = 9,
        TAG_HEADER_TITLE = 10,
        TAG_HEADER_FADE_TIME = 11,
        TAG_HEADER_LOCK = 12,
        TAG_HEADER_TIMESTAMP = 13,
    };
    static constexpr int ROW_HEIGHT = 46;
    static constexpr int SELECTED_ROW_DISTANCE = 92;
    // The function of the panel element that recalls the selected scene: the
    // touch-and-turn push (element id 0x20080000, number 0).
    static constexpr unsigned int kRecallKey = 8;
    static const OrvaneContextMenuItemData menuTable[];

    // Where a scene number stands in the list.
    struct CellInfoForm {
        int y = 0;
        int index = 0;
        KVariant comment;
        double timeLineValue = 0.0;
    };
    // What a bank keeps while the other one is shown.
    struct BankViewState {
        KVariant number{"", 1};
        int32_t offset = 0;
    };

    View_ServiceScene(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceScene() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool hasContextMenu() const override { return true; }
    bool isBookmarkable() const override { return true; }
    kerr_t getBookmarkTitle(QString& out) const override;
    kerr_t getBookmarkOptions(QMap<QString, QVariant>& out) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    // The list table's call-back.
    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    // ---- selection, banks and scrolling ----
    // "A\d{2}" or "B\d{2}" anywhere in the text; bank A with false for neither.
    static bool getBankFromNumber(const QString& number, SceneItemCacheList::Bank& bank);
    static bool isNumberOfBank(SceneItemCacheList::Bank bank, const QString& number);
    Widget_SceneListCell* getCellByNumber(const QString& number) const;
    bool getCellInfoByNumber(const QString& number, CellInfoForm& form) const;
    int getSelectedRelativeOffset() const;
    kerr_t adjustViewArea(int relativeOffset, const QString& number, double timeLineValue);
    QString getValidSelectedSceneNumberOfBank(SceneItemCacheList::Bank bank) const;
    kerr_t reload();
    // The table keeps the cells of the lines that stay in view; after the
    // list model reloaded or sorted they show their lines' rows again.
    void rebindCells();
    kerr_t initParams();
    kerr_t toggleBank(SceneItemCacheList::Bank bank);
    kerr_t updateParams();
    kerr_t updateLastSceneCell();
    kerr_t updateBankButtons();

    // ---- operations ----
    kerr_t callStoreView();
    kerr_t callEditView();
    kerr_t exeRecall();
    kerr_t _exeRecall(SceneItemCacheList::Bank bank, const SceneItemCache& row);
    kerr_t setConditionButtons();
    kerr_t setConditionMenu();
    kerr_t setMenuItemEnable(unsigned int index, bool enable);
    bool enableCopy() const;
    bool enablePaste() const;
    bool enableClear() const;
    bool enableCut() const;
    bool isEnableClipboard() const;
    bool isPermitted(unsigned int function) const;

    // ---- layout and header ----

    SceneItemCacheList& list() { return m_List; }
    const SceneItemCacheList& list() const { return m_List; }
    SceneItemCacheList::Bank bank() const { return m_Bank; }
    OrvaneTable* table() const { return m_Table; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    UIWidgets::PAButton* storeButton() const { return m_StoreButton; }
    UIWidgets::PAButton* recallButton() const { return m_RecallButton; }
    UIWidgets::PAButton* editButton() const { return m_EditButton; }
    UIWidgets::PAButton* bankAButton() const { return m_BankAButton; }
    UIWidgets::PAButton* bankBButton() const { return m_BankBButton; }
    UIWidgets::PALabel* informationLabel() const { return m_InfoLabel; }
    const QVector<UIWidgets::PAButton*>& headerButtons() const { return m_HeaderButtons; }
    // The bank's entry, made on first look-up.
    BankViewState& bankViewState(SceneItemCacheList::Bank bank) { return m_BankViewStates[(int)bank]; }
    const SceneItemCache& selectedRow() const;

public slots:
    void changeSeleted();
    void paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void releaseListHeaderButton(UIWidgets::PAButton* button);
    void releaseButton(UIWidgets::PAButton* button);
    void selectedCell(UIWidgets::PAWidget* cell, ksize32_t index);
    void toggledLock(UIWidgets::PAButton& button, ksize32_t index);
    void releaseButtonBankA(UIWidgets::PAButton* button);
    void releaseButtonBankB(UIWidgets::PAButton* button);
    void menuCopy();
    void menuPaste();
    void menuClear();
    void menuCut();
    void delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool& consumed);

private:
    QString selectedNumberParam() const;
    kerr_t writeSelectedScene(const QString& number);
    kerr_t readLastScene();
    void showInformation(const KVariant& comment);
    void refreshKeyboardViews();
    void refreshPage();

    MMSFUNC::FieldCollectionForKR m_Fields;
    SceneItemCacheList m_List;
    SceneItemCacheList::Bank m_Bank = SceneItemCacheList::BANK_A;
    QMap<int, BankViewState> m_BankViewStates;
    KVariant m_LastSceneNumber{"", 1};
    KVariant m_LastSceneTitle{"", 1};
    KVariant m_LastSceneComment{"", 1};
    OrvaneTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PAButton* m_StoreButton = nullptr;
    UIWidgets::PAButton* m_RecallButton = nullptr;
    UIWidgets::PAButton* m_EditButton = nullptr;
    UIWidgets::PAButton* m_BankAButton = nullptr;
    UIWidgets::PAButton* m_BankBButton = nullptr;
    UIWidgets::PALabel* m_InfoLabel = nullptr;
    QVector<UIWidgets::PAButton*> m_HeaderButtons;
    MMSFUNC::MMSAddress m_RecallConfirmAddress;
};

}  // namespace ORVANE

#endif
