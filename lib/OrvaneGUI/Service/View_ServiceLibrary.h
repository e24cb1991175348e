// The console's channel library page: the items of library bank A or B that
// fit one channel (the selected one, or one handed over when the page
// opens) and one library mode (the whole channel or one module of it,
// chosen by the screen the page was opened from), filtered by a category,
// sorted from the column headers, as a table of 46-pixel rows. It keeps the
// selected item in place across reloads, remembers per bank the item last
// selected and where it stood, toggles an item's lock and rating, marks
// items that cannot be recalled as a whole channel, and binds the recall
// channel filters to the console setup's filter parameters. The category
// chosen per channel kind and (in the editor) the bank live in the view
// memory while the page is closed. It stores the channel into items,
// edits, deletes and recalls them (through the title keyboard and the
// library question, or at once), copies, cuts and pastes them through the
// copy buffer and, in the editor, hands an item's file to a drag. GUI
// thread only.
#ifndef ORVANEGUI_SERVICE_VIEW_SERVICELIBRARY_H
#define ORVANEGUI_SERVICE_VIEW_SERVICELIBRARY_H

#include <QMap>
#include <QString>
#include <QVector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Service/View_AbstractService.h"
#include "UI/GUISystem/gui_ViewCourse.h"
#include "klib/klib_types.h"

namespace ModelFramework {
class IModelData;
}

namespace UIWidgets {
class HUIButtonEvent;
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_ChNamePlate;
class Widget_LibraryListCell;
class Widget_PopupMenu;
class Widget_ScrollBar;

class View_ServiceLibrary : public View_AbstractService, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    // Opens only for channels that have a library.
    class ViewHolder_ServiceLibrary : public UIWidgets::ViewHolder {
    public:
        ViewHolder_ServiceLibrary(QObject* parent, const char* layerName, const char* viewName, bool keepInstance)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keepInstance) {}
        bool canOpen(const UIWidgets::ViewOptions& options) const override;
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

    enum ParamIndexEnum : unsigned int {
        PARAM_SELECTED_CH = 0,
        PARAM_DATE_FORMAT = 1,
        PARAM_TIME_FORMAT = 2,
        PARAM_CURRENT_USER = 3,
    };
    enum TagEnum : unsigned int {
        TAG_RECALL_MODULE = 1,
        TAG_VERTICAL_LINE = 2,
        TAG_RECALL_CH_BASE = 3,
        TAG_RECALL_CH = 4,
        TAG_FILTER_1 = 5,
        TAG_FILTER_LABEL_1 = 9,
        TAG_STORE_AS = 13,
        TAG_STORE = 14,
        TAG_EDIT = 15,
        TAG_BANK_A = 16,
        TAG_BANK_B = 17,
        TAG_CATEGORY = 18,
        TAG_HEADER_TITLE = 19,
        TAG_HEADER_LOCK = 20,
        TAG_HEADER_COMMENT = 21,
        TAG_HEADER_TIMESTAMP = 22,
        TAG_HEADER_RATING = 23,
        TAG_INFORMATION = 31,
        TAG_NUMBER = 32,
        TAG_LIST = 33,
    };
    static constexpr int ROW_HEIGHT = 46;
    static constexpr int SELECTED_ROW_DISTANCE = 92;
    static constexpr unsigned int kFilterCount = 4;
    // The filter row of a channel without recall filters.
    static constexpr uint32_t kNoFilterRow = 8;
    // The function of the panel element that recalls the selected item: the
    // touch-and-turn push (element id 0x20080000, number 0).
    static constexpr unsigned int kRecallKey = 8;
    // Context-menu rows (the gap counts).
    enum MenuIndexEnum : unsigned int { MENU_COPY = 0, MENU_CUT = 1, MENU_PASTE = 2, MENU_DELETE = 4 };
    static const OrvaneContextMenuItemData menuTable[];
    // The recall title's room in the result message, in pixels.
    static constexpr int kRecallTitleWidth = 410;

    // Where an item stands in the list.
    struct CellInfoForm {
        int32_t offset = 0;
        int32_t index = 0;
        KVariant comment;
        double marquee = 0.0;
    };
    // What a bank keeps while the other one is shown.
    struct SelectionMemory {
        KVariant uniqueID{"", 1};
        int32_t distance = 0;
    };
    // One recall filter button: shown, its label and its parameter address.
    struct RecallFilterEntry {
        bool shown;
        const char* label;
        const char* address;
    };
    // The categories a channel kind offers, in menu order.
    struct PopupMenuCategoryInfo {
        const LibraryItemCache::CategoryEnum* categories;
        uint32_t count;
    };

    View_ServiceLibrary(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_ServiceLibrary() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t setDefaultFocus() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool hasContextMenu() const override { return true; }
    kerr_t initParams() { return 0; }

    // The list table's call-back.
    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    // ---- channel, reload and selection ----
    // The options' "_SelectedChannel" when it lies within the parameter's
    // range, else the parameter's value (without a model: 0 to 0xFFFFFFFF).
    static OrvaneChInfo pickoutChInfo(const ModelFramework::IModelData* model, const UIWidgets::ViewOptions& options);
    OrvaneChInfo pickoutChInfo(const UIWidgets::ViewOptions& options) const;
    // 0x80000000, nothing changed, for a channel without a library.
    kerr_t setChInfo(const OrvaneChInfo& channel);
    kerr_t updateParams();
    kerr_t reload(int32_t offset, bool keep, const KVariant& uniqueID, int32_t distance, bool useDistance,
                  double marquee);
    kerr_t sort(int32_t offset, bool keep, const KVariant& uniqueID, int32_t distance, bool useDistance,
                double marquee);
    kerr_t setSelectedLibrary(const KVariant& uniqueID, double marquee);
    Widget_LibraryListCell* getCellByUniqueID(const QString& uniqueID) const;
    // 0x80000000 when the item is not listed.
    kerr_t getCellInfoByUniqueID(const QString& uniqueID, CellInfoForm& form) const;
    const LibraryItemCache& selectedLibrary() const;
    const LibraryItemCache& selectedLibrary(uint32_t& index) const;
    kerr_t toggleBank(LibraryItemCacheList::Bank bank);
    kerr_t setConditionButton();
    kerr_t setConditionButtonBank(bool repaint);
    kerr_t _setConditionButtonBank(UIWidgets::PAButton* button, int state, bool repaint);
    kerr_t setInformation(const QString& text);
    kerr_t adjustViewArea(int32_t distance, const KVariant& uniqueID);
    // The item's offset, or two rows above it when it lies outside the view.
    static int32_t adjustedOffsetInView(int32_t viewOffset, int32_t visibleHeight, int32_t itemOffset);

    // ---- modes, filters and categories ----
    kerr_t setLibraryMode(const UIWidgets::ViewOptions& options);
    bool isValidChInfo(const OrvaneChInfo& channel) const;
    LibraryItemCache::ChTypeEnum getChTypeFromChInfo(const OrvaneChInfo& channel, unsigned int& number) const;
    const LibraryItemCacheList::ChTypeFilterInfo* getChTypeFilter(bool& extension) const;
    const LibraryItemCacheList::ChTypeFilterInfo* getChTypeFilter_DRAV(bool& extension) const;
    const LibraryItemCacheList::ChTypeFilterInfo* getChTypeFilter_KR(bool& extension) const;
    bool isConflict(const LibraryItemCache& item) const;
    bool isConflict_DRAV(const LibraryItemCache& item) const;
    bool isConflict_KR(const LibraryItemCache& item) const;
    static const char* getChannelKindStr(LibraryItemCacheList::ChannelKindEnum kind);
    LibraryItemCache::CategoryEnum popCategory(LibraryItemCacheList::ChannelKindEnum kind);
    kerr_t pushCategory(LibraryItemCacheList::ChannelKindEnum kind, LibraryItemCache::CategoryEnum category);
    kerr_t getPopupMenuTable(const LibraryItemCache::CategoryEnum*& table, uint32_t& count) const;
    Widget_PopupMenu* makeCategoryPopupMenu(UIWidgets::PAButton* button, LibraryItemCache::CategoryEnum category);
    kerr_t setConditionPopupMenu();
    kerr_t setConditionButtonChFileters();
    uint32_t getRecallChFilter() const;
    uint32_t getRecallChFilter_DRAV() const;
    uint32_t getRecallChFilter_KR() const;
    static uint32_t filterRowOf(int channelCategory);

    // ---- store, store as, edit, delete ----
    kerr_t callStoreAsView();
    kerr_t callStoreView();
    kerr_t callEditView();
    kerr_t exeDelete();
    // The channel's label category text; empty when it cannot be read.
    KVariant getCategoryFromChInfo(const OrvaneChInfo& channel) const;

    // ---- recall ----
    kerr_t exeRecall(bool module);
    QString makeRecallChannelName() const;

    // ---- context menu and clipboard ----
    kerr_t setConditionMenu();
    kerr_t setMenuItemEnable(unsigned int index, bool enable);
    bool enableCopy() const;
    bool enableCut() const;
    bool enableDelete() const;
    bool enablePaste() const;
    bool isEnableClipboard() const;

    // ---- layout and header ----

    LibraryItemCacheList& list() { return m_List; }
    const LibraryItemCacheList& list() const { return m_List; }
    LibraryItemCacheList::Bank bank() const { return m_Bank; }
    LibraryItemCache::CategoryEnum category() const { return m_Category; }
    LibraryItemCache::LibTypeEnum libraryMode() const { return m_LibraryMode; }
    LibraryItemCache::LibTypeEnum recallLibType() const { return m_RecallLibType; }
    const QString& destinationText() const { return m_Destination; }
    LibraryItemCacheList::ChannelKindEnum channelKind() const { return m_ChannelKind; }
    const OrvaneChInfo& channel() const { return m_Channel; }
    uint32_t filterRow() const { return m_FilterRow; }
    OrvaneTable* table() const { return m_Table; }
    Widget_ScrollBar* scrollBar() const { return m_ScrollBar; }
    Widget_PopupMenu* categoryMenu() const { return m_CategoryMenu; }
    UIWidgets::PAButton* categoryButton() const { return m_CategoryButton; }
    UIWidgets::PAButton* filterButton(unsigned int i) const { return i < kFilterCount ? m_FilterButtons[i] : nullptr; }
    UIWidgets::PALabel* filterLabel(unsigned int i) const { return i < kFilterCount ? m_FilterLabels[i] : nullptr; }
    const QVector<UIWidgets::PAButton*>& headerButtons() const { return m_HeaderButtons; }
    SelectionMemory& selectionMemory(LibraryItemCacheList::Bank bank) { return m_SelectionMemory[(int)bank]; }

public slots:
    void changeSeleted();
    void selectedCell(UIWidgets::PAWidget* cell, ksize32_t row);
    void toggledLock(UIWidgets::PAButton& button, ksize32_t row);
    void toggledRating(UIWidgets::PAButton& button, ksize32_t row);
    void releaseButtonBankA(UIWidgets::PAButton* button);
    void releaseButtonBankB(UIWidgets::PAButton* button);
    void releaseListHeaderButton(UIWidgets::PAButton* button);
    void paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& consumed);
    void pressButtonCategory(UIWidgets::PAButton* button);
    void selectedCategory(int32_t row);
    void releaseButton(UIWidgets::PAButton* button);
    void delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool& consumed);
    void menuCopy();
    void menuCut();
    void menuPaste();
    void menuDelete();
    void startDragEvent(UIWidgets::PAWidget* cell, ksize32_t row);

private:
    // The distance from the top of the view the item keeps across a reload
    // (two rows for one outside the view); false when it is not listed.
    bool keptDistance(const QString& uniqueID, int32_t& distance, double& marquee, bool clearSelection);
    void refreshSubViews();
    void deleteCategoryMenu();
    bool isPermitted(unsigned int function) const;
    // The current bank as the warnings name it ("A" or "B").
    KVariant bankLetter() const;
    bool confirmationSet(const MMSFUNC::MMSAddress& address) const;

    MMSFUNC::FieldCollectionForKR m_Fields;
    LibraryItemCacheList m_List;
    LibraryItemCacheList::Bank m_Bank = LibraryItemCacheList::BANK_A;
    QMap<int, SelectionMemory> m_SelectionMemory;
    LibraryItemCache::CategoryEnum m_Category = LibraryItemCache::CATEGORY_CH_ALL;
    LibraryItemCache::LibTypeEnum m_LibraryMode = (LibraryItemCache::LibTypeEnum)9;
    LibraryItemCache::LibTypeEnum m_RecallLibType = (LibraryItemCache::LibTypeEnum)9;
    QString m_Destination = QStringLiteral("CH");
    LibraryItemCacheList::ChannelKindEnum m_ChannelKind = LibraryItemCacheList::KIND_INPUT;
    OrvaneChInfo m_Channel;
    uint32_t m_FilterRow = kNoFilterRow;
    bool m_PageReload = false;
    OrvaneTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PAButton* m_RecallModuleButton = nullptr;
    UIWidgets::PAButton* m_RecallChButton = nullptr;
    UIWidgets::PAButton* m_StoreAsButton = nullptr;
    UIWidgets::PAButton* m_StoreButton = nullptr;
    UIWidgets::PAButton* m_EditButton = nullptr;
    UIWidgets::PAButton* m_BankAButton = nullptr;
    UIWidgets::PAButton* m_BankBButton = nullptr;
    UIWidgets::PAButton* m_CategoryButton = nullptr;
    UIWidgets::PABase* m_VerticalLine = nullptr;
    UIWidgets::PABase* m_RecallChBase = nullptr;
    UIWidgets::PAButton* m_FilterButtons[kFilterCount] = {};
    UIWidgets::PALabel* m_FilterLabels[kFilterCount] = {};
    UIWidgets::PALabel* m_InfoLabel = nullptr;
    UIWidgets::PALabel* m_NumberLabel = nullptr;
    Widget_ChNamePlate* m_NamePlate = nullptr;
    QVector<UIWidgets::PAButton*> m_HeaderButtons;
    Widget_PopupMenu* m_CategoryMenu = nullptr;
    MMSFUNC::MMSAddress m_StoreConfirmAddress;
    MMSFUNC::MMSAddress m_RecallConfirmAddress;
    OrvaneMMSLinkControl m_LinkControl;
};

}  // namespace ORVANE

#endif
