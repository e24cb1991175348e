// The base of the file manager's library and scene pages. A page is no
// widget: it wires the widgets of its tab in the window's form, keeps the
// computer pane's folder and history, mirrors check marks into the
// selection, filters both tables, switches banks and enables the window's
// actions for the table that has the keyboard focus. The console side's
// content and rules are the derived pages'. Its class functions give pasted
// and dropped entries free names and copy folder trees; the computer file
// model's drops use them as well.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERABSTRACTPAGE_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERABSTRACTPAGE_H

#include <QItemSelection>
#include <QList>
#include <QModelIndex>
#include <QObject>
#include <QPoint>
#include <QString>
#include <QStringList>

#include <functional>

#include "FileManager/OrvaneEditorPathHistory.h"
#include "klib/klib_status.h"

class QAbstractItemModel;
class QAction;
class QButtonGroup;
class QGridLayout;
class QLineEdit;
class QMenu;
class QPushButton;
class QSortFilterProxyModel;
class QSplitter;
class QWidget;
class OrvaneEditorSearchLineEdit;

namespace Ui {
class OrvaneEditorLibrarySceneManagerDesign;
}

namespace ORVANE {

class OrvaneEditorAbstractFileModel;
class OrvaneEditorSortFilterModel;

class OrvaneEditorSortFilterModelPCFile;
class OrvaneEditorTableView;
class OrvaneEditorTableViewMixer;

// What each page names of its own console bank: the overrides both pages
// declare, once.
#define ORVANE_FILEMANAGER_BANK_PAGE_OVERRIDES                                   \
    kerr_t updateMixerList() override;                                           \
    int mixerLockColumn() const override;                                        \
    void switchMixerBank(int bank) override;                                     \
    kerr_t copySelectedMixerFiles(bool cut) override;                            \
    kerr_t pasteSelectedFilesToMixer() override;                                 \
    bool isEnablePasteToMixer(const QList<QModelIndex>& rows) override;          \
    bool hasEditableMixerItem(const QList<QModelIndex>& rows) override;          \
    bool hasDeleatableMixerItem(const QList<QModelIndex>& rows) override;        \
    bool hasEnablePasteFiles(bool toMixer) override;

class OrvaneEditorFileManagerAbstractPage : public QObject {
    Q_OBJECT
public:
    struct FileManagerWidgets {
        QAction* actionNewFolder = nullptr;
        QAction* actionCopy = nullptr;
        QAction* actionCut = nullptr;
        QAction* actionPaste = nullptr;
        QAction* actionSelect_All = nullptr;
        QAction* actionExtract_ProjectFile = nullptr;
        QAction* actionDelete = nullptr;
        QPushButton* buttonDirUp = nullptr;
        QPushButton* buttonDirBack = nullptr;
        QPushButton* buttonDirForward = nullptr;
        OrvaneEditorSearchLineEdit* lineEditFindFile = nullptr;
        QLineEdit* lineEditPath = nullptr;
        OrvaneEditorTableView* tableViewFile = nullptr;
        OrvaneEditorSearchLineEdit* lineEditFindFileMixer = nullptr;
        QPushButton* buttonBankA = nullptr;
        QPushButton* buttonBankB = nullptr;
        OrvaneEditorTableViewMixer* tableViewMixer = nullptr;
    };

    explicit OrvaneEditorFileManagerAbstractPage(QObject* parent = nullptr);
    ~OrvaneEditorFileManagerAbstractPage() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

    kerr_t setPageWidgets(const FileManagerWidgets& widgets);
    // The window's two tabs.
    enum PageTab { TAB_LIBRARY, TAB_SCENE };
    // Makes the tab's search fields and tables, puts them in the tab's grids
    // and wires them with the window's actions and the tab's buttons (see
    // setPageWidgets); on the scene tab the console table marks the row a
    // drop would land on. 0x80000000 when a widget could not be made.
    kerr_t buildPageWidgets(const Ui::OrvaneEditorLibrarySceneManagerDesign& form, PageTab tab);
    // Stores the folder, unmarks the page and closes the context menu.
    kerr_t close();
    QString CurrentPath() const { return pathHistory.currentItem(); }
    static bool isWritableDirectory(const QString& path);
    kerr_t updateCurrentPath(const QString& path);
    kerr_t clearFindFileText();
    kerr_t splitCenter();

    const OrvaneEditorPathHistory& history() const { return pathHistory; }
    int bank() const { return currentBank; }
    OrvaneEditorTableView* fileTable() const { return tableViewFile; }
    OrvaneEditorTableViewMixer* mixerTable() const { return tableViewMixer; }
    OrvaneEditorSortFilterModelPCFile* fileProxy() const { return fileModel; }
    QMenu* menu() const { return contextMenu; }

    // Makes name free in folder: a taken "Vocal.rv8p" becomes "Vocal (2).rv8p",
    // a taken folder "Backup" becomes "Backup (2)". False (name unchanged)
    // when no number is free.
    static bool correctFileName(const QString& folder, QString& name);
    // Copies a file or a folder tree; existing files inside are replaced.
    // Links are copied as links and never followed. The first failing entry
    // stops the copy; what was copied stays.
    static bool copyRecursively(const QString& source, const QString& destination);

signals:
    void updateTableViewItem();

public slots:
    virtual kerr_t setCurrentPage(bool on);
    virtual kerr_t updateMixerList();
    virtual kerr_t updatePCFileList();
    virtual kerr_t saveCurrentDir();
    virtual kerr_t updateMenus();
    virtual void onCustomMenuRequestedEvent(const QPoint& pos);
    virtual void onCustomMenuRequestedEventMixer(const QPoint& pos);
    virtual void onSelectItem(const QModelIndex& index);
    virtual void onFindFile();
    virtual void onFindFileMixer();
    virtual void onTableViewFilePressed(const QModelIndex& index);
    virtual void onTableViewMixerPressed(const QModelIndex& index);
    virtual void onPressReturnLineEditPath();
    virtual void onSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    virtual void onSelectionChangedMixer(const QItemSelection& selected, const QItemSelection& deselected);
    virtual void onDropPCFile(QStringList files);
    virtual void onCheckEvent(const QModelIndex& index);
    virtual void onCheckEventMixer(const QModelIndex& index);
    virtual void onDataChangedFileModel();
    virtual void onDataChangedMixerModel();
    virtual void onButtonBankGroupClicked(int id);
    virtual void onButtonDirBack();
    virtual void onButtonDirForward();
    virtual void onButtonDirUpPressed();
    virtual void onMenuNewFolder();
    virtual void onMenuExtractProjectFile();
    virtual void onMenuDelete();
    virtual void onMenuCut();
    virtual void onMenuCopy();
    virtual void onMenuPaste();
    virtual void onMenuSelectAll();
    virtual void onMenuDirDown();
    virtual void onMenuFind();

public:
    virtual kerr_t changeBankTableView();
    virtual kerr_t deleteSelectedFiles();
    virtual kerr_t deleteSelectedMixerFiles();
    virtual kerr_t copySelectedFiles(bool cut);
    virtual kerr_t copySelectedMixerFiles(bool cut);
    virtual kerr_t pasteSelectedFiles();
    virtual kerr_t pasteSelectedFilesToMixer();
    virtual bool isEnablePasteToMixer(const QList<QModelIndex>& rows);
    virtual bool hasEditableMixerItem(const QList<QModelIndex>& rows);
    virtual bool hasDeleatableMixerItem(const QList<QModelIndex>& rows);
    virtual bool hasEnablePasteFiles(bool fromMixer);
    virtual kerr_t selectPCFileList(const QStringList& paths);
    virtual kerr_t pasteFiles();

protected:
    // The absolute paths (role 257) of the computer table's selected rows.
    QStringList selectedPCFilePaths() const;
    // The selected rows of column 0 of the console table.
    QList<QModelIndex> selectedMixerRows() const;
    // Whether the clipboard's entries may land in the shown computer folder.
    bool isEnablePasteFiles() const;
    void enterFolder(const QString& path);
    // The computer model's notices and the computer table's selection to the page.
    void connectFileModel(OrvaneEditorAbstractFileModel* files);
    // The console proxy's marks and changes and the console table's
    // selection to the page (its drops are each page's own).
    void connectMixerModel(OrvaneEditorSortFilterModel* mixer);
    // Splits the tab in the middle, shows the tab's last folder and sorts
    // both tables by their second column.
    void openPage(const Ui::OrvaneEditorLibrarySceneManagerDesign& form);
    // Marks and selects the console rows wanted(row, index) accepts and no
    // others, the first of them current and in view, the actions worked out
    // once at the end; 0x80000000 without the table or the model.
    kerr_t markMixerRows(QAbstractItemModel* model, const std::function<bool(int, const QModelIndex&)>& wanted);
    // The console table's lock column; -1 for none.
    virtual int mixerLockColumn() const;
    // Shows the bank (0 A, 1 B) in the console table's model.
    virtual void switchMixerBank(int bank);

    OrvaneEditorSortFilterModelPCFile* fileModel = nullptr;
    int32_t currentBank = 0;
    QPushButton* buttonDirUp = nullptr;
    QPushButton* buttonDirBack = nullptr;
    QPushButton* buttonDirForward = nullptr;
    OrvaneEditorSearchLineEdit* lineEditFindFile = nullptr;
    QLineEdit* lineEditPath = nullptr;
    OrvaneEditorTableView* tableViewFile = nullptr;
    OrvaneEditorSearchLineEdit* lineEditFindFileMixer = nullptr;
    QPushButton* buttonBankA = nullptr;
    QPushButton* buttonBankB = nullptr;
    OrvaneEditorTableViewMixer* tableViewMixer = nullptr;
    QButtonGroup* bankButtonGroup = nullptr;
    QMenu* contextMenu = nullptr;
    OrvaneEditorPathHistory pathHistory;
    QAction* actionNewFolder = nullptr;
    QAction* actionCopy = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionPaste = nullptr;
    QAction* actionSelect_All = nullptr;
    QAction* actionExtract_ProjectFile = nullptr;
    QAction* actionDelete = nullptr;
    bool isCurrentPage = false;
    bool isMenuUpdateEnabled = true;
    QSplitter* splitter = nullptr;
    PageTab pageTab = TAB_LIBRARY;
};

}  // namespace ORVANE

#endif
