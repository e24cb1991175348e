// The channel-names table: its own selection machine (every click, key and
// title-label press becomes one CellAction), copy, paste and default on the
// clipboard, the context menu with the stereo-link entries and the link
// icons between paired rows. Qt's own selection and key handling are off.
//
// Abstract: the input and output views give the model-specific answers.
// GUI thread only.
#ifndef APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESTABLEVIEW_H
#define APP_EDITOR_CHNAMES_ORVANEEDITORCHNAMESTABLEVIEW_H

#include <QList>
#include <QMenu>
#include <QModelIndex>
#include <QPersistentModelIndex>
#include <QScrollBar>
#include <QTableView>

#include "ChNames/OrvaneEditorChNamesRules.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "klib/klib_status.h"

// A forward declaration is enough wherever this header only names a type through a pointer or a
// list of pointers, which keeps its headers out of every includer. OrvaneMMSLinkControl and
// FieldCollectionForKR are held by value and so need their full headers.
class QMimeData;

namespace ORVANE {

class OrvaneEditorChNamesModel;
class OrvaneEditorChNamesTableHeader;
class OrvaneEditorChNamesTableLabel;
class OrvaneEditorChNamesStLinkIcon;
class OrvaneEditorChNamesChIdIndicator;
class OrvaneEditorChNamesIconMenuDelegate;
class OrvaneEditorChNamesNameEditorDelegate;

// Concrete tables must answer the seven pure virtual members: five const queries about shape and
// column types, and the slots onCustomMenuRequested and updateParams. setStLinkActState has an
// implementation here, so overriding it is optional.
class OrvaneEditorChNamesTableView : public QTableView {
    Q_OBJECT
public:
    enum SelectType : int { SELECT_NONE = 0, SELECT_CLEAR = 1, SELECT_NEW = 2, SELECT_SINGLE = 3, SELECT_ADD = 4,
                            SELECT_RANGE = 5 };
    enum EditType : int { EDIT_NONE = 0, EDIT_OPEN = 1 };
    enum CheckType : int { CHECK_NONE = 0, CHECK_TOGGLE = 1 };
    enum FontType : int { FONT_TITLE = 0, FONT_CONTENTS1 = 1, FONT_CONTENTS2 = 2, FONT_CHECK = 3 };
    // Members start at 0, which is SELECT_NONE, EDIT_NONE and CHECK_NONE, so a caller sets just
    // the parts it wants and the rest ask for nothing. They are plain ints, so the enumerators
    // above convert into them without a cast.
    struct CellAction {
        int select = 0;
        int target = 0;
        int edit = 0;
        int check = 0;
    };
    using SelectionInformation = ChNames::SelectionInformation;

    OrvaneEditorChNamesTableView(QAbstractItemModel* model, QWidget* parent);
    ~OrvaneEditorChNamesTableView() override;

    // ------------------------------------------------- derived answers
    virtual int columnCount() const = 0;
    virtual int rowCount() const = 0;
    virtual QString chIdType() const = 0;
    // The answer comes back through the list and the return value is a status, with 0 for success,
    // as in the other kerr_t methods.
    virtual kerr_t getParamColumns(QList<int>& columns, int type) const = 0;
    virtual int columnType(int column) const = 0;
    virtual kerr_t setStLinkActState(const QModelIndex& index, bool on);

    // ------------------------------------------------------- set-up
    // Hands over the window's six actions and builds the context menu.
    kerr_t setActions(const ChNames::Actions& actions);
    // Refers to the table's own copy of the struct, while the QAction pointers inside are the very
    // ones shared with the window's tool bar.
    const ChNames::Actions& actions() const { return m_Actions; }
    QMenu* contextMenu() const { return m_ContextMenu; }

    // ------------------------------------------------------ actions
    kerr_t actCell(const QModelIndex& index, const CellAction& action);
    const CellAction& lastCellAction() const { return m_LastCellAction; }
    // Answers through the caller's action and is const, so the table's own members stay as they
    // are. Carrying the action out is left to actCell, which is not const.
    kerr_t setSelectAction(CellAction& action, const QModelIndex& index, Qt::KeyboardModifiers modifiers) const;
    kerr_t selectCellsAssignedTableLabel(OrvaneEditorChNamesTableLabel* label);
    OrvaneEditorChNamesTableLabel* titleLabel(int columnType) const;

    // ------------------------------------------- copy, paste, default
    kerr_t getSelectionInformation(SelectionInformation& info) const;
    kerr_t getSelectedParams(QList<int>& params) const;
    kerr_t cellCopy();
    kerr_t colCopy(const QList<int>& params);
    kerr_t chCopy();
    kerr_t cellPaste();
    kerr_t colPaste(const QList<int>& params);
    kerr_t chPaste();
    kerr_t cellDefault();
    kerr_t colDefault(const QList<int>& params);
    kerr_t chDefault();
    kerr_t allDefault();
    bool checkCopyPasteEnable(const QModelIndexList& indexes) const;
    QByteArray chData(int row) const;
    kerr_t setDataFromExternalApp(const QModelIndexList& indexes, const QString& text);
    kerr_t setDataFromChNames(const QModelIndexList& indexes, const QString& text);
    kerr_t getToolBarActionState(ChNames::ToolBarActionState& state) const;
    kerr_t emitToolBarIconStateChanged();

    // -------------------------------------------------- stereo links
    kerr_t updateStereoLinkActCheckState(const OrvaneChInfo& ch);
    kerr_t hideStLinkMenu();
    kerr_t hideStIcons(bool hide);
    // A reference to the live list, not a copy, so a caller that keeps it sees later changes. Do
    // not hold iterators into it while the icons may be rebuilt.
    const QList<OrvaneEditorChNamesStLinkIcon*>& stLinkIcons() const { return m_StLinkIcons; }
    OrvaneMMSLinkControl& linkControl() { return m_LinkControl; }

    kerr_t updateTitleHeaderPosition();
    kerr_t hideTitleHeader(int column);
    // Null while no bar has been created. The view owns the bars, so callers must not delete what
    // they get here.
    QScrollBar* verticalBar() { return m_VerticalScrollBar; }
    QScrollBar* horizontalBar() { return m_HorizontalScrollBar; }
    OrvaneEditorChNamesModel* chNamesModel() const;

public slots:
    // Virtual slots: a connection made against this base class still reaches the derived table's
    // override.
    virtual void onCustomMenuRequested(const QPoint& point) = 0;
    virtual void updateParams() = 0;
    void copyData();
    void pasteData();
    void setDefaultData();
    void selectCh();
    void setStLink(bool checked);
    void updateStLinkIcon();
    // The status matters to direct callers only; when a signal triggers the slot, Qt drops the
    // return value.
    kerr_t updateStIconPosition();
    void onClickTitleLabel(bool checked);
    void actCellActionForTab(Qt::Key key, Qt::KeyboardModifiers modifiers);

signals:
    void finishedActionCell();
    void cursorWillMoveToHiddenIndex(const QModelIndex& index);
    // The receiver answers by writing to flag, so it must be connected directly. With a queued
    // connection the emit would return before anyone had answered.
    void dataWillBeChanged(bool& flag, const QString& message);
    // Passed by value, so the receiver gets its own copy. The type is spelled with its full
    // namespace because moc works with type names as text; the receiving slot in the window uses
    // the same spelling.
    void toolBarActionStateChanged(ORVANE::ChNames::ToolBarActionState state);

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Qt passes only the difference from the previous selection; the whole selection has to be
    // asked for separately, as selectedCells does.
    void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

    kerr_t initHeader();
    kerr_t initScrollBar();
    kerr_t initDelegate();
    kerr_t initTitleHeader();
    kerr_t initContextMenu();
    kerr_t updateSelectedPosOnRightClick(QObject* sender, QPoint& point) const;
    kerr_t updateSelectionInfoOnRightClick(QObject* sender, const QPoint& point);
    OrvaneChInfo chInfo(const QModelIndex& index) const;
    // Selected cells in selection order (ranges as made, each row by row).
    QModelIndexList selectedCells() const;

    QList<OrvaneEditorChNamesStLinkIcon*> m_StLinkIcons;
    OrvaneMMSLinkControl m_LinkControl;
    // Each table has its own field collection, apart from the one ParameterFacade creates and
    // deletes, so the two lifetimes do not depend on each other.
    MMSFUNC::FieldCollectionForKR m_Fields;

private:
    kerr_t actSelectAction(const QModelIndex& index, int type, int target);
    kerr_t actCheckAction(const QModelIndex& index, int check);
    kerr_t actTab(Qt::KeyboardModifiers modifiers);
    kerr_t writeLines(const QModelIndexList& cells, const QStringList& lines, bool skipEmptyLast);
    kerr_t putOnClipboard(const QByteArray& bytes, const QString& privateFormat, bool withText);
    bool confirm(const QString& message);
    // The shared anchor is a persistent index: it follows its cell when the model changes and
    // turns invalid when the cell goes. The plain index returned here is not updated that way, so
    // use it at once. As all tables share the anchor, it may belong to another table's model.
    QModelIndex anchor() const;
    OrvaneEditorChNamesTableLabel* createTitleLabel(int begin, int end, const QString& text, int drawHeight);
    kerr_t updateTitleHeaderGeometry(int begin, int end, OrvaneEditorChNamesTableLabel* label);
    void spanOf(int firstSection, int lastSection, int& begin, int& end) const;

    // All zero until the first action, so lastCellAction reads as "nothing done" on a fresh table.
    CellAction m_LastCellAction;
    OrvaneEditorChNamesTableHeader* m_Header = nullptr;
    OrvaneEditorChNamesTableLabel* m_ChLabel = nullptr;
    OrvaneEditorChNamesTableLabel* m_ColorLabel = nullptr;
    OrvaneEditorChNamesTableLabel* m_IconLabel = nullptr;
    OrvaneEditorChNamesTableLabel* m_NameLabel = nullptr;
    // Installed in the view, which owns them from then on.
    QScrollBar* m_VerticalScrollBar = nullptr;
    QScrollBar* m_HorizontalScrollBar = nullptr;
    // Copied pointers; the actions are children of the window, which deletes its pages before
    // them, so they stay valid for the table's life.
    ChNames::Actions m_Actions;
    QMenu* m_ContextMenu = nullptr;
    // Setting a delegate on a Qt view does not hand over ownership, unlike the scroll bars above.
    OrvaneEditorChNamesChIdIndicator* m_ChIdDelegate = nullptr;
    OrvaneEditorChNamesIconMenuDelegate* m_IconDelegate = nullptr;
    OrvaneEditorChNamesNameEditorDelegate* m_NameDelegate = nullptr;

    // Shared by every table: where ranges start.
    static QPersistentModelIndex s_Anchor;
};

}  // namespace ORVANE

#endif
