// The Dante patch library page (RV8 only): the stored Dante patches of
// library bank 2 (at most 20) as a sortable table of 46-pixel rows. It
// stores the current patch as a new item or over the selected one, edits
// an item's title and comment, locks, copies, pastes and deletes items, and
// recalls one, after which the library recall page takes over. It keeps the
// selected item in place across reloads and, in the editor, hands an item's
// file to a drag. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTEPATCHLIBRARY_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTEPATCHLIBRARY_H

#include <QString>
#include <QVector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
// Forward declarations are enough for these types because this header uses them only through
// pointers and references. PATable is different: its nested callback type is a base class below,
// so the table header has to be included.
class HUIButtonEvent;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_DanteLibraryListCell;
class Widget_ScrollBar;

// The page is its own table callback: the table asks it for cells, row heights and selection flags
// by line number. The Qt meta-object compiler needs the QObject base first in the base list, so
// the callback interface has to stay second.
class View_SettingDantePatchLibrary : public View_AbstractSetting, public UIWidgets::PATable::ICallBack {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_DATE_FORMAT = 1,
        SLOT_TIME_FORMAT = 2,
        SLOT_CURRENT_USER = 3,
        SLOT_DEVICE_LOCK = 4,
        SLOT_DDM_CONNECTION = 5,
        SLOT_SYNC = 6,
        SLOT_ERROR = 7,
        SLOT_CONTROL_LOCAL = 8,
        SLOT_CONTROL_REMOTE = 9,
    };
    // Tags 1 to 4 belong to the four action buttons, as many as m_Buttons holds, and 5 to 8 to the
    // column headers. 9 has no name here, so the tags can't be walked as one unbroken range.
    enum Tag : unsigned int {
        TAG_STORE_AS = 1,
        TAG_STORE = 2,
        TAG_EDIT = 3,
        TAG_RECALL = 4,
        TAG_HEADER_TITLE = 5,
        TAG_HEADER_LOCK = 6,
        TAG_HEADER_COMMENT = 7,
        TAG_HEADER_DATE = 8,
        TAG_INFORMATION = 10,
        TAG_LIST = 11,
    };
    // The values step by two and leave 1 and 3 unnamed. They are positions and not a count, so a
    // loop from copy to delete would also meet numbers that stand for no command here.
    enum MenuIndex : unsigned int { MENU_COPY = 0, MENU_PASTE = 2, MENU_DELETE = 4 };
    static const OrvaneContextMenuItemData menuTable[];
    static constexpr int kRowHeight = 46;
    // Two rows' worth, 2 x 46 = 92. It is written as its own number, so it does not follow a
    // change of kRowHeight.
    static constexpr int kSelectedRowDistance = 92;
    // Panel keys of this kind recall (the display encoder's push among them).
    static constexpr unsigned int kRecallKeyKind = 8;
    static constexpr LibraryItemCacheList::Bank kBank = LibraryItemCacheList::BANK_DANTE;
    static constexpr LibraryItemCache::CategoryEnum kCategory = LibraryItemCache::CATEGORY_NONE;

    // Where a list item stands.
    struct CellInfoForm {
        // Zero is also a valid first position, so a form left at its defaults looks like the top
        // of the list. Callers need the result code of getCellInfoByUniqueID, not the form, to
        // know whether the item was found.
        int32_t offset = 0;
        int32_t row = 0;
        KVariant comment;
        double marquee = 0.0;
    };

    View_SettingDantePatchLibrary(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingDantePatchLibrary() override;

    bool eventFilter(QObject* object, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventClosed() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    bool hasContextMenu() const override { return true; }

    UIWidgets::PATableCell* createCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PAWidget* base) override;
    UIWidgets::PATableCell* modifyCell(UIWidgets::PATable* table, unsigned int line,
                                       UIWidgets::PATableCell* cell) override;
    kerr_t disposeCell(UIWidgets::PATable* table, unsigned int line, UIWidgets::PATableCell* cell) override;
    int getCellSize(const UIWidgets::PATable* table, unsigned int line) const override;
    kerr_t setSelected(UIWidgets::PATable* table, unsigned int line, bool selected) override;
    bool getSelected(const UIWidgets::PATable* table, unsigned int line) const override;

    kerr_t updateParams();
    // The item is named by its unique ID and not by its row, because a reload or a sort can move
    // it to another row. sort takes the same arguments, so a place read beforehand can be handed
    // to either.
    kerr_t reload(int32_t offset, bool select, const KVariant& uniqueID, int32_t rowPosition, bool keepRow,
                  double marquee);
    kerr_t sort(int32_t offset, bool select, const KVariant& uniqueID, int32_t rowPosition, bool keepRow,
                double marquee);
    kerr_t setSelectedLibrary(const KVariant& uniqueID, double marquee);
    // Both forms return a reference and so have no null to say that nothing is selected. The
    // second also hands out the row through its argument.
    const LibraryItemCache& selectedLibrary() const;
    const LibraryItemCache& selectedLibrary(uint32_t& row) const;
    Widget_DanteLibraryListCell* getCellByUniqueID(const QString& uniqueID) const;
    kerr_t getCellInfoByUniqueID(const QString& uniqueID, CellInfoForm& form) const;

    kerr_t callStoreAsView();
    kerr_t callStoreView();
    kerr_t callEditView();
    kerr_t exeRecall();
    kerr_t callRecallView();
    bool checkDanteDevice();
    kerr_t setConditionButton();
    kerr_t setConditionMenu();

    LibraryItemCacheList& list() { return m_List; }
    const LibraryItemCacheList& list() const { return m_List; }
    OrvaneTable* table() const { return m_Table; }
    UIWidgets::PAButton* button(unsigned int tag) const;
    UIWidgets::PALabel* informationLabel() const { return m_Information; }
    const QVector<UIWidgets::PAButton*>& headerButtons() const { return m_HeaderButtons; }
    const QString& libraryMode() const { return m_LibraryMode; }

public slots:
    void releaseButton(UIWidgets::PAButton* pButton);
    void releaseListHeaderButton(UIWidgets::PAButton* pButton);
    // returnConsumed is the slot's answer to the emitter, written through a reference. That works
    // only while the slot runs directly inside the signal, since a queued call could not bring the
    // answer back.
    void paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void changeSeleted();
    void selectedCell(UIWidgets::PAWidget* cell, ksize32_t row);
    void toggledLock(UIWidgets::PAButton& button, ksize32_t row);
    void delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool& isConsumed);
    void startDragEvent(UIWidgets::PAWidget* cell, ksize32_t row);
    void menuCopy();
    void menuPaste();
    void menuDelete();

private:
    void setInformation(const QString& text);
    void refreshSubViews();
    bool storeConfirmation() const;

    // Members are destroyed in reverse order, so the field collection outlives the list and the
    // address declared after it. An MMSAddress is set up with a pointer to such a collection, so
    // moving this member below them could leave a pointer to a dead object.
    MMSFUNC::FieldCollectionForKR m_Fields;
    LibraryItemCacheList m_List;
    LibraryItemCache::LibTypeEnum m_LibraryType = LibraryItemCache::LIBTYPE_DANTEPATCH;
    QString m_LibraryMode = QStringLiteral("DantePatch");
    bool m_FirstReload = false;
    OrvaneTable* m_Table = nullptr;
    Widget_ScrollBar* m_ScrollBar = nullptr;
    UIWidgets::PAButton* m_Buttons[4] = {};
    UIWidgets::PALabel* m_Information = nullptr;
    QVector<UIWidgets::PAButton*> m_HeaderButtons;
    MMSFUNC::MMSAddress m_StoreConfirmAddress;
};

}  // namespace ORVANE

#endif
