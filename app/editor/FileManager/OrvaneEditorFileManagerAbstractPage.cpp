/*
 * Drives one page with a folder table on the computer side and a bank table on the mixer side.
 * Widgets come first, through buildPageWidgets, then the models and their connect calls, then
 * openPage. Each change of folder goes through fileModel and then updateCurrentPath, which keeps
 * history, path field and buttons in step. Selection and check marks follow each other through
 * signals. The table with the focus decides what an action works on and, in updateMenus, which
 * actions are enabled; bulk work holds that back with isMenuUpdateEnabled.
 */
#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"

#include <stdint.h>

#include <algorithm>

#include <filesystem>
#include <system_error>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCursor>
#include <QDir>
#include <QDirIterator>
#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegExp>
#include <QSplitter>
#include <QWidget>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorExtractProjectFileDlg.h"
#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorFileManagerPageHelpers_p.h"
#include "FileManager/OrvaneEditorItemFileModel.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerDesign.h"
#include "FileManager/OrvaneEditorSearchLineEdit.h"
#include "FileManager/OrvaneEditorSortFilterModel.h"
#include "FileManager/OrvaneEditorSortFilterModelPCFile.h"
#include "FileManager/OrvaneEditorSplitter.h"
#include "FileManager/OrvaneEditorTableView.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneEditorSetting.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Returned when a needed widget or model is missing and when the user declines a deletion.
// pasteFiles stops at any value other than 0 and then keeps the clipboard.
constexpr kerr_t kPageFailure = (kerr_t)0x80000000u;

bool isKnownKind(const QFileInfo& info) {
    // Only the part behind the last dot counts, in any case: "Show.RV8F" is known, "Show.rv8f.bak"
    // is not.
    const QString kind = info.suffix().toLower();
    return kind == QLatin1String("rv8f") || kind == QLatin1String("rv8p") || kind == QLatin1String("rv8s");
}

// A folder holding, below it, a shown file of a kind the tables never list.
bool holdsOtherKinds(const QString& folder) {
    // The iterator stays on one level; going down is left to the recursion, so that hidden folders
    // and links can be passed over.
    QDirIterator it(folder, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo info = it.fileInfo();
        if (info.isHidden()) continue;
        // A link to a folder is not entered, since it could lead back to a folder above. It is
        // judged by its own suffix, as a file is.
        if (info.isDir() && !info.isSymLink()) {
            if (holdsOtherKinds(info.filePath())) return true;
        } else if (!isKnownKind(info)) {
            return true;
        }
    }
    return false;
}

bool isRootEntry(const QString& path) {
    const QFileInfo info(path);
    // A link is judged by where it points, so a link to a drive's root counts like the root
    // itself. An unresolved link with no target does not count.
    const QString target = info.isSymLink() ? info.symLinkTarget() : info.absoluteFilePath();
    return !target.isEmpty() && QDir(target).isRoot();
}

// Runs a Yes/No question titled with the application's name; true for Yes.
bool askYes(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), text,
                    QMessageBox::Yes | QMessageBox::No, parent);
    // Return alone must not confirm, as the questions asked through here precede deletions.
    box.setDefaultButton(QMessageBox::No);
    QAbstractButton* pressed = editorPrompts().ask(box);
    // A box closed without a button counts as No.
    return pressed != nullptr && box.standardButton(pressed) == QMessageBox::Yes;
}

}  // namespace

OrvaneEditorFileManagerAbstractPage::OrvaneEditorFileManagerAbstractPage(QObject* parent) : QObject(parent) {
    // Installed on the application, not on single widgets: which actions apply depends on the
    // focus, and that can move to or from any widget.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(this);
}

OrvaneEditorFileManagerAbstractPage::~OrvaneEditorFileManagerAbstractPage() {
    // The instance is null when the application object has gone before the page.
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeEventFilter(this);
}

bool OrvaneEditorFileManagerAbstractPage::eventFilter(QObject* watched, QEvent* event) {
    // Every event of the application passes here, so all but the two focus types are let through
    // at once. None is swallowed.
    const QEvent::Type type = event->type();
    if (type == QEvent::FocusIn || type == QEvent::FocusOut) {
        // An open context menu keeps the state it was opened with.
        const bool menuOpen = contextMenu != nullptr && (contextMenu->isVisible() || watched == contextMenu);
        // Only the page in front may do this: both tabs are given the same action objects of the
        // form, and a page in the background would overwrite their state.
        if (!menuOpen && isCurrentPage) (void)updateMenus();
    }
    return QObject::eventFilter(watched, event);
}

// Collects the widgets of one tab from the form and adds the two search fields and two tables made
// here. The navigation buttons, path field and bank buttons exist once per tab, the actions once
// for both.
kerr_t OrvaneEditorFileManagerAbstractPage::buildPageWidgets(const Ui::OrvaneEditorLibrarySceneManagerDesign& form,
                                                             PageTab tab) {
    pageTab = tab;
    const bool scene = tab == TAB_SCENE;
    QWidget* const page = scene ? form.tabScene : form.tabLibrary;
    QGridLayout* const computerGrid = scene ? form.gridLayoutScenePC : form.gridLayoutLibraryPC;
    QGridLayout* const mixerGrid = scene ? form.gridLayoutSceneMixer : form.gridLayoutLibraryMixer;
    FileManagerWidgets w;
    w.buttonDirUp = scene ? form.buttonDirUpScene : form.buttonDirUpLibrary;
    w.buttonDirBack = scene ? form.buttonDirBackScene : form.buttonDirBackLibrary;
    w.buttonDirForward = scene ? form.buttonDirForwardScene : form.buttonDirForwardLibrary;
    w.lineEditPath = scene ? form.lineEditPathScene : form.lineEditPathLibrary;
    w.buttonBankA = scene ? form.buttonSceneA : form.buttonLibraryA;
    w.buttonBankB = scene ? form.buttonSceneB : form.buttonLibraryB;
    w.actionNewFolder = form.actionNewFolder;
    w.actionCopy = form.actionCopy;
    w.actionCut = form.actionCut;
    w.actionPaste = form.actionPaste;
    w.actionSelect_All = form.actionSelect_All;
    w.actionExtract_ProjectFile = form.actionExtract_ProjectFile;
    w.actionDelete = form.actionDelete;
    // The page widget is the parent of all four, so those already created are still owned if a
    // later allocation fails and this returns early.
    w.lineEditFindFile = new (std::nothrow) OrvaneEditorSearchLineEdit(page);
    w.tableViewFile = new (std::nothrow) OrvaneEditorTableView(page);
    w.lineEditFindFileMixer = new (std::nothrow) OrvaneEditorSearchLineEdit(page);
    w.tableViewMixer = new (std::nothrow) OrvaneEditorTableViewMixer(page);
    if (!w.lineEditFindFile || !w.tableViewFile || !w.lineEditFindFileMixer || !w.tableViewMixer) return kPageFailure;
    w.lineEditFindFile->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    computerGrid->addWidget(w.lineEditFindFile, 0, 5, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    w.tableViewFile->highlightDrops = true;
    w.tableViewFile->setObjectName(QStringLiteral("FileTableView"));
    computerGrid->addWidget(w.tableViewFile, 2, 0, 1, 6);
    w.lineEditFindFileMixer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    mixerGrid->addWidget(w.lineEditFindFileMixer, 0, 3, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    // The table of files highlights drops on either tab, the mixer table only on the scene tab.
    w.tableViewMixer->highlightDrops = scene;
    mixerGrid->addWidget(w.tableViewMixer, 1, 0, 1, 4);
    return setPageWidgets(w);
}

void OrvaneEditorFileManagerAbstractPage::connectFileModel(OrvaneEditorAbstractFileModel* files) {
    connect(files, &OrvaneEditorAbstractFileModel::tableDataChanged, this,
            &OrvaneEditorFileManagerAbstractPage::onDataChangedFileModel);
    connect(files, &OrvaneEditorAbstractFileModel::changeMarking, this, &OrvaneEditorFileManagerAbstractPage::onCheckEvent);
    connect(files, &OrvaneEditorAbstractFileModel::droppedFile, this, &OrvaneEditorFileManagerAbstractPage::onDropPCFile);
    // A view gets a new selection model whenever it is given a model, so this has to be called
    // after the model was set; an earlier connection would hang on the old object.
    connect(tableViewFile->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OrvaneEditorFileManagerAbstractPage::onSelectionChanged);
}

void OrvaneEditorFileManagerAbstractPage::connectMixerModel(OrvaneEditorSortFilterModel* mixer) {
    connect(mixer, &OrvaneEditorSortFilterModel::changeMarking, this,
            &OrvaneEditorFileManagerAbstractPage::onCheckEventMixer);
    connect(mixer, &OrvaneEditorSortFilterModel::tableDataChanged, this,
            &OrvaneEditorFileManagerAbstractPage::onDataChangedMixerModel);
    // As with the file table, the model must already be in the view when this connects.
    connect(tableViewMixer->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &OrvaneEditorFileManagerAbstractPage::onSelectionChangedMixer);
}

void OrvaneEditorFileManagerAbstractPage::openPage(const Ui::OrvaneEditorLibrarySceneManagerDesign& form) {
    // Needs pageTab from buildPageWidgets, and fileModel and both tables must be in place.
    const bool scene = pageTab == TAB_SCENE;
    // Set before splitCenter, which fails without a splitter.
    splitter = scene ? form.splitterScene : form.splitterLibrary;
    (void)splitCenter();
    // The stored folder is the one saveCurrentDir kept for this tab. The path is then read back
    // from the model, so history and path field show the folder really in use, not the stored
    // text.
    const OrvaneEditorSetting* setting = OrvaneEditorSetting::getInstance();
    (void)fileModel->setCurrentPath(scene ? setting->m_ManagerScenePathName : setting->m_ManagerLibraryPathName, false);
    (void)updateCurrentPath(fileModel->currentPath());
    tableViewFile->sortByColumn(1, Qt::AscendingOrder);
    tableViewMixer->sortByColumn(1, Qt::AscendingOrder);
}

// Makes the marked and selected rows exactly those for which wanted answers true; it is asked once
// for every row, in row order. The first of them becomes current and is scrolled into view.
kerr_t OrvaneEditorFileManagerAbstractPage::markMixerRows(QAbstractItemModel* model,
                                                          const std::function<bool(int, const QModelIndex&)>& wanted) {
    if (tableViewMixer == nullptr || model == nullptr || tableViewMixer->selectionModel() == nullptr)
        return kPageFailure;
    QItemSelectionModel* selection = tableViewMixer->selectionModel();
    // Each mark changes the selection: the actions are worked out once, at the end.
    const bool menus = isMenuUpdateEnabled;
    isMenuUpdateEnabled = false;
    selection->clearSelection();
    // Repainting is held until all rows are done; otherwise the table could redraw for every mark.
    tableViewMixer->setUpdatesEnabled(false);
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex at = model->index(row, 0);
        const bool mark = wanted(row, at);
        // Mark and selection are both compared, since clearSelection above may have left them
        // apart. A row where both are already right is not written, which saves its signals.
        if (at.data(Qt::CheckStateRole).toBool() != mark || selection->isRowSelected(row, QModelIndex()) != mark)
            (void)model->setData(at, mark, Qt::CheckStateRole);
    }
    // Relies on the marks written above having reached the selection. selectedRows promises no
    // order, hence the sort before the first row is taken.
    QModelIndexList rows = selection->selectedRows(0);
    if (rows.isEmpty()) {
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::Clear);
    } else {
        std::sort(rows.begin(), rows.end());
        selection->setCurrentIndex(rows.first(), QItemSelectionModel::Current);
        tableViewMixer->scrollTo(rows.first(), QAbstractItemView::EnsureVisible);
    }
    tableViewMixer->setUpdatesEnabled(true);
    // The former value comes back, not simply true: a caller that holds the menus back itself
    // keeps them held and refreshes them later.
    isMenuUpdateEnabled = menus;
    if (menus) (void)updateMenus();
    return 0;
}

// Stores the widgets, wires their signals to the slots and builds the context menu. A widget may
// be null and is then just left unconnected, but the methods that need it later do nothing or
// fail.
kerr_t OrvaneEditorFileManagerAbstractPage::setPageWidgets(const FileManagerWidgets& w) {
    actionNewFolder = w.actionNewFolder;
    actionCopy = w.actionCopy;
    actionCut = w.actionCut;
    actionPaste = w.actionPaste;
    actionSelect_All = w.actionSelect_All;
    actionExtract_ProjectFile = w.actionExtract_ProjectFile;
    actionDelete = w.actionDelete;
    buttonDirUp = w.buttonDirUp;
    buttonDirBack = w.buttonDirBack;
    buttonDirForward = w.buttonDirForward;
    lineEditFindFile = w.lineEditFindFile;
    lineEditPath = w.lineEditPath;
    tableViewFile = w.tableViewFile;
    lineEditFindFileMixer = w.lineEditFindFileMixer;
    buttonBankA = w.buttonBankA;
    buttonBankB = w.buttonBankB;
    tableViewMixer = w.tableViewMixer;

    if (buttonDirUp) connect(buttonDirUp, &QPushButton::pressed, this, &OrvaneEditorFileManagerAbstractPage::onButtonDirUpPressed);
    if (buttonDirBack) {
        connect(buttonDirBack, &QPushButton::pressed, this, &OrvaneEditorFileManagerAbstractPage::onButtonDirBack);
        // Back and Forward start disabled: there is no history until updateCurrentPath has
        // recorded a first folder.
        buttonDirBack->setEnabled(false);
    }
    if (buttonDirForward) {
        connect(buttonDirForward, &QPushButton::pressed, this, &OrvaneEditorFileManagerAbstractPage::onButtonDirForward);
        buttonDirForward->setEnabled(false);
    }
    // The search runs on Return, not while typing; code that changes the field must call
    // onFindFile itself, as clearFindFileText does.
    if (lineEditFindFile)
        connect(lineEditFindFile, &QLineEdit::returnPressed, this, &OrvaneEditorFileManagerAbstractPage::onFindFile);
    if (lineEditFindFileMixer)
        connect(lineEditFindFileMixer, &QLineEdit::returnPressed, this,
                &OrvaneEditorFileManagerAbstractPage::onFindFileMixer);
    if (lineEditPath)
        connect(lineEditPath, &QLineEdit::returnPressed, this,
                &OrvaneEditorFileManagerAbstractPage::onPressReturnLineEditPath);
    if (tableViewFile) {
        connect(tableViewFile, &OrvaneEditorTableView::doubleClickedItem, this,
                &OrvaneEditorFileManagerAbstractPage::onSelectItem);
        connect(tableViewFile, &OrvaneEditorTableView::pressEnter, this,
                &OrvaneEditorFileManagerAbstractPage::onSelectItem);
        tableViewFile->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tableViewFile, &QWidget::customContextMenuRequested, this,
                &OrvaneEditorFileManagerAbstractPage::onCustomMenuRequestedEvent);
        // The press is needed besides the selection because one click in the protection column
        // also switches the lock.
        connect(tableViewFile, &QAbstractItemView::pressed, this,
                &OrvaneEditorFileManagerAbstractPage::onTableViewFilePressed);
    }
    if (tableViewMixer) {
        connect(tableViewMixer, &QAbstractItemView::pressed, this,
                &OrvaneEditorFileManagerAbstractPage::onTableViewMixerPressed);
        tableViewMixer->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(tableViewMixer, &QWidget::customContextMenuRequested, this,
                &OrvaneEditorFileManagerAbstractPage::onCustomMenuRequestedEventMixer);
    }

    // The ids given to the buttons, 0 and 1, are the bank numbers that onButtonBankGroupClicked
    // receives and switchMixerBank is called with.
    bankButtonGroup = new (std::nothrow) QButtonGroup(this);
    if (bankButtonGroup == nullptr) return kPageFailure;
    if (buttonBankA) {
        bankButtonGroup->addButton(buttonBankA, 0);
        buttonBankA->setChecked(true);
    }
    if (buttonBankB) {
        bankButtonGroup->addButton(buttonBankB, 1);
        buttonBankB->setChecked(false);
    }
    connect(bankButtonGroup, &QButtonGroup::idClicked, this, &OrvaneEditorFileManagerAbstractPage::onButtonBankGroupClicked);

    if (lineEditFindFile && lineEditFindFileMixer && lineEditPath && tableViewFile && tableViewMixer) {
        // Each call puts its second widget behind its first, so the chain must be built in this
        // order. The last call leads from the mixer table back to the first search field and
        // closes the ring.
        QWidget::setTabOrder(lineEditFindFile, lineEditFindFileMixer);
        QWidget::setTabOrder(lineEditFindFileMixer, lineEditPath);
        QWidget::setTabOrder(lineEditPath, tableViewFile);
        QWidget::setTabOrder(tableViewFile, tableViewMixer);
        QWidget::setTabOrder(tableViewMixer, lineEditFindFile);
    }

    // One menu serves both tables, although the file table owns it; the actions' state is set by
    // focus, not by the table that opened it.
    if (tableViewFile) contextMenu = new (std::nothrow) QMenu(tableViewFile);
    if (contextMenu) {
        contextMenu->addAction(actionNewFolder);
        contextMenu->addSeparator();
        contextMenu->addAction(actionExtract_ProjectFile);
        contextMenu->addSeparator();
        contextMenu->addAction(actionCopy);
        contextMenu->addAction(actionCut);
        contextMenu->addAction(actionPaste);
        contextMenu->addSeparator();
        contextMenu->addAction(actionDelete);
        contextMenu->addSeparator();
        contextMenu->addAction(actionSelect_All);
    }
    return 0;
}

// The folder goes to the settings, where the next openPage finds it, and leaving the front also
// stops the file watch.
kerr_t OrvaneEditorFileManagerAbstractPage::close() {
    (void)saveCurrentDir();
    (void)setCurrentPage(false);
    if (contextMenu) contextMenu->close();
    return 0;
}

bool OrvaneEditorFileManagerAbstractPage::isWritableDirectory(const QString& path) {
    // An empty path is the top level above all drives, where nothing can be created. New Folder,
    // Cut, Delete and Paste are therefore off there.
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    return info.isDir() && info.isWritable();
}

// The order matters: the search goes first, as its filter would hide files of the new folder. The
// path is then recorded, and only after that are the buttons and menus worked out, since both read
// the history.
kerr_t OrvaneEditorFileManagerAbstractPage::updateCurrentPath(const QString& path) {
    (void)clearFindFileText();
    (void)pathHistory.addPath(path);
    if (buttonDirBack) buttonDirBack->setEnabled(pathHistory.isEnableBack());
    if (buttonDirForward) buttonDirForward->setEnabled(pathHistory.isEnableForward());
    if (buttonDirUp) buttonDirUp->setEnabled(!path.isEmpty());
    // The top level above all drives shows an empty field.
    if (lineEditPath)
        lineEditPath->setText(path.isEmpty() ? QString() : QDir::toNativeSeparators(QDir::cleanPath(QFileInfo(path).absoluteFilePath())));
    (void)updateMenus();
    return 0;
}

kerr_t OrvaneEditorFileManagerAbstractPage::clearFindFileText() {
    if (lineEditFindFile == nullptr || fileModel == nullptr) return kPageFailure;
    lineEditFindFile->clear();
    // Clearing a line edit does not send returnPressed, so the now empty filter has to be applied
    // by hand.
    onFindFile();
    return 0;
}

kerr_t OrvaneEditorFileManagerAbstractPage::splitCenter() {
    if (splitter == nullptr) return kPageFailure;
    // A width of 801 gives 400 for either side; the splitter itself distributes the pixel left
    // over.
    const int half = splitter->width() / 2;
    splitter->setSizes({half, half});
    return 0;
}

kerr_t OrvaneEditorFileManagerAbstractPage::setCurrentPage(bool on) {
    if (fileModel == nullptr) return kPageFailure;
    // Set before anything else, because the focus handling in eventFilter goes by it.
    isCurrentPage = on;
    if (on) {
        // Setting the same path again refreshes the model, which may end up in another folder. In
        // that case, or with an empty history, the old entries are dropped and the history starts
        // at the present folder.
        const QString before = fileModel->currentPath();
        (void)fileModel->setCurrentPath(before, true);
        const QString now = fileModel->currentPath();
        if (now != before || pathHistory.currentIndex < 0) {
            (void)pathHistory.clear();
            (void)updateCurrentPath(now);
        }
    } else {
        (void)fileModel->stopFileSystemWatch();
    }
    return 0;
}

// Nothing to do at this level, yet it is called after drops, cuts and deletions, when the bank may
// have lost files; an override has to read the bank again.
kerr_t OrvaneEditorFileManagerAbstractPage::updateMixerList() { return 0; }

kerr_t OrvaneEditorFileManagerAbstractPage::saveCurrentDir() {
    if (fileModel == nullptr) return kPageFailure;
    // Either tab remembers its own folder, so leaving one does not move the other.
    OrvaneEditorSetting* setting = OrvaneEditorSetting::getInstance();
    (pageTab == TAB_SCENE ? setting->m_ManagerScenePathName : setting->m_ManagerLibraryPathName) = fileModel->currentPath();
    return 0;
}

QStringList OrvaneEditorFileManagerAbstractPage::selectedPCFilePaths() const {
    QStringList paths;
    if (tableViewFile == nullptr || tableViewFile->selectionModel() == nullptr) return paths;
    // selectedRows returns a row only when all of its columns are selected, and once per row; this
    // is why onCheckEvent selects from the first column to the last.
    for (const QModelIndex& row : tableViewFile->selectionModel()->selectedRows(0))
        paths << row.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString();
    return paths;
}

QList<QModelIndex> OrvaneEditorFileManagerAbstractPage::selectedMixerRows() const {
    if (tableViewMixer == nullptr || tableViewMixer->selectionModel() == nullptr) return {};
    return tableViewMixer->selectionModel()->selectedRows(0);
}

kerr_t OrvaneEditorFileManagerAbstractPage::updateMenus() {
    // Skipping is no error: whoever clears the flag has to call this once more after restoring it.
    if (!isMenuUpdateEnabled) return 0;
    if (!actionNewFolder || !actionCopy || !actionCut || !actionPaste || !actionSelect_All ||
        !actionExtract_ProjectFile || !actionDelete)
        return 0;
    // All start as false, so with the focus in neither table, for example in a search field, every
    // action is disabled.
    bool newFolder = false, extract = false, copy = false, cut = false, paste = false, selectAll = false;
    if (tableViewFile && tableViewFile->hasFocus()) {
        // The folder comes from the history, not from the model, so updateCurrentPath must have
        // recorded it before this runs.
        const bool writable = isWritableDirectory(pathHistory.currentItem());
        const QStringList paths = selectedPCFilePaths();
        newFolder = writable;
        extract = paths.size() == 1 && QFileInfo(paths.first()).suffix().toLower() == QLatin1String("rv8f");
        // A single drive root, or a link to one, among the selected rows bars Copy for all of
        // them, and with it Cut and Delete, which build on it.
        copy = !paths.isEmpty();
        for (const QString& path : paths)
            if (isRootEntry(path)) copy = false;
        cut = copy && writable;
        // Three conditions together: something is on the clipboard, it may go into this folder,
        // and hasEnablePasteFiles agrees.
        paste = !OrvaneEditorFileClipboard::getInstance()->fileList.isEmpty() && isEnablePasteFiles() &&
                hasEnablePasteFiles(false);
        selectAll = fileModel != nullptr && fileModel->rowCount() > 0;
    } else if (tableViewMixer && tableViewMixer->hasFocus()) {
        // The mixer side does not judge its rows here but asks the methods that know what a bank
        // holds.
        const QList<QModelIndex> rows = selectedMixerRows();
        copy = hasEditableMixerItem(rows);
        cut = hasDeleatableMixerItem(rows);
        paste = isEnablePasteToMixer(rows);
        selectAll = tableViewMixer->model() != nullptr && tableViewMixer->model()->rowCount() > 0;
    }
    actionNewFolder->setEnabled(newFolder);
    actionExtract_ProjectFile->setEnabled(extract);
    actionCopy->setEnabled(copy);
    actionCut->setEnabled(cut);
    actionPaste->setEnabled(paste);
    // Delete has the same condition as Cut, since both take the files away from where they are.
    actionDelete->setEnabled(cut);
    actionSelect_All->setEnabled(selectAll);
    return 0;
}

void OrvaneEditorFileManagerAbstractPage::onCustomMenuRequestedEvent(const QPoint& pos) {
    // The position of a scroll area's menu request refers to its viewport, not to the whole widget
    // with its header, so the viewport does the conversion.
    if (contextMenu && tableViewFile) contextMenu->exec(tableViewFile->viewport()->mapToGlobal(pos));
}

void OrvaneEditorFileManagerAbstractPage::onCustomMenuRequestedEventMixer(const QPoint& pos) {
    if (contextMenu && tableViewMixer) contextMenu->exec(tableViewMixer->viewport()->mapToGlobal(pos));
}

// When the model refuses the folder, path field, history and selection stay as they were. On
// success the empty list clears all marks, so nothing from the folder just left remains selected.
void OrvaneEditorFileManagerAbstractPage::enterFolder(const QString& path) {
    if (fileModel && fileModel->setCurrentPath(path, false)) {
        (void)updateCurrentPath(fileModel->currentPath());
        (void)selectPCFileList({});
    }
}

// Double click and Enter arrive here alike: a folder is entered, a project file opens the
// extraction dialog, and anything else is left alone.
void OrvaneEditorFileManagerAbstractPage::onSelectItem(const QModelIndex& index) {
    if (tableViewFile == nullptr || !tableViewFile->hasFocus()) return;
    const QVariant value = index.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH);
    // An index without a path, such as an invalid one, gives an invalid value.
    if (!value.isValid()) return;
    const QFileInfo info(value.toString());
    if (info.exists() && info.isDir()) {
        enterFolder(info.absoluteFilePath());
    } else if (info.suffix().toLower() == QLatin1String("rv8f")) {
        onMenuExtractProjectFile();
    }
}

void OrvaneEditorFileManagerAbstractPage::onMenuDirDown() {
    if (tableViewFile == nullptr || fileModel == nullptr || !tableViewFile->hasFocus()) return;
    // Makes the same choice as onSelectItem, but for the current row, as an action brings no index
    // with it.
    const QVariant value = tableViewFile->currentIndex().data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH);
    if (!value.isValid()) return;
    const QFileInfo info(value.toString());
    if (info.isDir()) enterFolder(info.absoluteFilePath());
    else if (info.suffix().toLower() == QLatin1String("rv8f")) onMenuExtractProjectFile();
}

void OrvaneEditorFileManagerAbstractPage::onFindFile() {
    if (fileModel == nullptr || lineEditFindFile == nullptr) return;
    // FixedString takes the typed text literally: "a.b" does not find "axb". An empty text matches
    // everything and so shows all rows again.
    fileModel->setFilterRegExp(QRegExp(lineEditFindFile->text(), Qt::CaseInsensitive, QRegExp::FixedString));
    fileModel->invalidate();
}

void OrvaneEditorFileManagerAbstractPage::onFindFileMixer() {
    if (tableViewMixer == nullptr || lineEditFindFileMixer == nullptr) return;
    // A mixer table without a filtering model cannot be searched, and the text is then ignored.
    auto* proxy = qobject_cast<QSortFilterProxyModel*>(tableViewMixer->model());
    if (proxy == nullptr) return;
    proxy->setFilterRegExp(QRegExp(lineEditFindFileMixer->text(), Qt::CaseInsensitive, QRegExp::FixedString));
    proxy->invalidate();
}

void OrvaneEditorFileManagerAbstractPage::onTableViewFilePressed(const QModelIndex& index) {
    // A press in another column only selects. The lock is switched in the model, and the menus
    // follow because a protected file may allow less.
    if (fileModel == nullptr || index.column() != OrvaneEditorItemFileModel::KIND_PROTECT) return;
    (void)fileModel->toggleProtected(index);
    (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onTableViewMixerPressed(const QModelIndex& index) {
    auto* proxy = tableViewMixer != nullptr ? qobject_cast<OrvaneEditorSortFilterModel*>(tableViewMixer->model()) : nullptr;
    // With mixerLockColumn at its default of -1 this returns for every real cell, as their columns
    // start at 0.
    if (proxy == nullptr || index.column() != mixerLockColumn()) return;
    (void)proxy->toggleProtected(index);
    (void)updateMenus();
}

int OrvaneEditorFileManagerAbstractPage::mixerLockColumn() const { return -1; }

void OrvaneEditorFileManagerAbstractPage::onPressReturnLineEditPath() {
    if (fileModel == nullptr || lineEditPath == nullptr) return;
    // Taken before the change, to mark the folder that was left.
    const QString before = fileModel->currentPath();
    const QString typed = lineEditPath->text();
    (void)fileModel->setCurrentPath(typed, false);
    (void)updateCurrentPath(fileModel->currentPath());
    // Going up by typing, say from "/a/b" to "/a", marks the row of "/a/b". If the old folder is
    // not among the new rows, the selection is only cleared. The canonical form resolves links and
    // is empty for a path that does not exist.
    if (before != QDir::toNativeSeparators(QFileInfo(typed).canonicalFilePath())) (void)selectPCFileList({before});
}

void OrvaneEditorFileManagerAbstractPage::onSelectionChanged(const QItemSelection& selected,
                                                             const QItemSelection& deselected) {
    // One half of the pair with onCheckEvent: the selection is carried over to the check marks,
    // and the menus are worked out only when the helper reports true.
    if (pagehelpers::markSelection(fileModel, selected, deselected)) (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onSelectionChangedMixer(const QItemSelection& selected,
                                                                  const QItemSelection& deselected) {
    if (pagehelpers::markSelection(tableViewMixer != nullptr ? tableViewMixer->model() : nullptr, selected, deselected))
        (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onDropPCFile(QStringList files) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The list is read again before the files are selected, because a dropped file has no row
    // until then. The menus wait for the whole sequence.
    isMenuUpdateEnabled = false;
    (void)updatePCFileList();
    (void)selectPCFileList(files);
    // A move out of the bank took its files away.
    (void)updateMixerList();
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    QApplication::restoreOverrideCursor();
}

void OrvaneEditorFileManagerAbstractPage::onCheckEvent(const QModelIndex& index) {
    if (fileModel == nullptr || tableViewFile == nullptr || tableViewFile->selectionModel() == nullptr) return;
    const bool marked = index.data(Qt::CheckStateRole).toBool();
    // The index belongs to the source model and has to be mapped. A row that the search hides maps
    // to an invalid index and cannot be selected.
    const QModelIndex at = fileModel->mapFromSource(index);
    if (!at.isValid()) return;
    QItemSelectionModel* selection = tableViewFile->selectionModel();
    // Ends the circle: the selection sets the mark, the mark reports here, and a row that already
    // agrees is not selected a second time.
    if (selection->isRowSelected(at.row(), QModelIndex()) == marked) return;
    // All columns are selected, as selectedRows ignores a row that is only partly selected.
    const QItemSelection row(fileModel->index(at.row(), 0),
                             fileModel->index(at.row(), fileModel->columnCount() - 1));
    selection->select(row, marked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onCheckEventMixer(const QModelIndex& index) {
    auto* proxy = tableViewMixer != nullptr ? qobject_cast<QSortFilterProxyModel*>(tableViewMixer->model()) : nullptr;
    if (pagehelpers::followMark(tableViewMixer, proxy, index)) (void)updateMenus();
}

// Leaves exactly the rows of the given paths marked and selected; paths without a row are ignored,
// and an empty list clears everything. The rows are not selected directly: the marks are written,
// and onCheckEvent brings the selection along.
kerr_t OrvaneEditorFileManagerAbstractPage::selectPCFileList(const QStringList& paths) {
    if (tableViewFile == nullptr || fileModel == nullptr || tableViewFile->selectionModel() == nullptr)
        return kPageFailure;
    QItemSelectionModel* selection = tableViewFile->selectionModel();
    // Each mark changes the selection: the actions are worked out once, at the end.
    const bool menus = isMenuUpdateEnabled;
    // The former value is restored at the end, so a caller already holding the menus back is not
    // cut short.
    isMenuUpdateEnabled = false;
    tableViewFile->setUpdatesEnabled(false);
    selection->clearSelection();
    for (int row = 0; row < fileModel->rowCount(); ++row) {
        const QModelIndex at = fileModel->index(row, 0);
        // The path must match the model's text exactly; a different spelling of the same file is
        // not found.
        const bool mark = paths.contains(at.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString());
        (void)fileModel->setData(at, mark, Qt::CheckStateRole);
    }
    QModelIndexList rows = selection->selectedRows(0);
    if (rows.isEmpty()) {
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    } else {
        std::sort(rows.begin(), rows.end());
        // NoUpdate moves only the current index. Another flag could replace the selection of
        // several rows by this one.
        selection->setCurrentIndex(rows.first(), QItemSelectionModel::NoUpdate);
        tableViewFile->scrollTo(rows.first());
    }
    tableViewFile->setUpdatesEnabled(true);
    isMenuUpdateEnabled = menus;
    if (menus) (void)updateMenus();
    return 0;
}

// Reads the folder again and keeps the user's place: the same files by path if they still exist,
// otherwise the row that has moved up to where they were, and without a selection just the current
// row.
kerr_t OrvaneEditorFileManagerAbstractPage::updatePCFileList() {
    if (tableViewFile == nullptr || fileModel == nullptr || tableViewFile->selectionModel() == nullptr)
        return kPageFailure;
    QStringList paths;
    // Starts at the row count, above every row, so that the first selected row replaces it.
    int smallest = fileModel->rowCount();
    for (const QModelIndex& row : tableViewFile->selectionModel()->selectedRows(0)) {
        paths << row.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString();
        smallest = std::min(smallest, row.row());
    }
    // Saved before the reload, which can change the rows, and before the reset, which drops the
    // current index.
    const int currentRow = tableViewFile->currentIndex().row();
    (void)fileModel->reload();
    tableViewFile->reset();
    (void)selectPCFileList(paths);
    const int count = fileModel->rowCount();
    // All selected files are gone. With rows 4 and 6 of 10 deleted, 8 remain and row 4 is
    // selected; with rows 8 and 9 deleted, 8 exceeds the last row and row 7 is taken.
    if (!paths.isEmpty() && tableViewFile->selectionModel()->selectedRows(0).isEmpty() && count > 0) {
        const int row = smallest < count ? smallest : count - 1;
        (void)selectPCFileList({fileModel->index(row, 0).data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString()});
    } else if (paths.isEmpty() && currentRow >= 0 && count > 0) {
        // Nothing was selected, so only the cursor returns, at most to the last row, and nothing
        // becomes selected by it.
        const QModelIndex at = fileModel->index(std::min(currentRow, count - 1), 0);
        tableViewFile->selectionModel()->setCurrentIndex(at, QItemSelectionModel::NoUpdate);
        tableViewFile->scrollTo(at);
    }
    (void)updateMenus();
    return 0;
}

void OrvaneEditorFileManagerAbstractPage::onDataChangedFileModel() {
    // The reload drops the selection and marks its rows anew, which would otherwise work out the
    // actions for states that last only a moment.
    isMenuUpdateEnabled = false;
    if (tableViewFile) tableViewFile->setUpdatesEnabled(false);
    (void)updatePCFileList();
    if (tableViewFile) tableViewFile->setUpdatesEnabled(true);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onDataChangedMixerModel() {
    isMenuUpdateEnabled = false;
    if (tableViewMixer) tableViewMixer->setUpdatesEnabled(false);
    (void)updateMixerList();
    if (tableViewMixer) tableViewMixer->setUpdatesEnabled(true);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onButtonBankGroupClicked(int id) {
    // Pressing the button of the bank already shown must not clear its search and selection.
    if (id == currentBank) return;
    // Set first, because changeBankTableView takes the bank from here.
    currentBank = id;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    (void)changeBankTableView();
    QApplication::restoreOverrideCursor();
}

kerr_t OrvaneEditorFileManagerAbstractPage::changeBankTableView() {
    auto* proxy = tableViewMixer != nullptr ? qobject_cast<QSortFilterProxyModel*>(tableViewMixer->model()) : nullptr;
    if (proxy == nullptr) return kPageFailure;
    // The search of the bank shown before is cleared first.
    if (lineEditFindFileMixer != nullptr) {
        // The selected rows belong to the bank being left, so they are dropped while its model is
        // still showing.
        tableViewMixer->clearSelection();
        lineEditFindFileMixer->clear();
        // Only the pattern is replaced here; the invalidate further down filters and sorts once,
        // after the switch, with the new bank in place.
        proxy->setFilterRegExp(QRegExp(QString(), Qt::CaseInsensitive, QRegExp::FixedString));
    }
    switchMixerBank(currentBank);
    proxy->invalidate();
    // The click has put the focus on the bank button, where updateMenus would disable everything;
    // in the table the mixer actions apply.
    tableViewMixer->setFocus(Qt::OtherFocusReason);
    (void)updateMenus();
    return 0;
}

void OrvaneEditorFileManagerAbstractPage::switchMixerBank(int) {}

void OrvaneEditorFileManagerAbstractPage::onButtonDirBack() {
    if (fileModel == nullptr || tableViewFile == nullptr) return;
    (void)pathHistory.goBack();
    const QString item = pathHistory.currentItem();
    // Read before the move, so that the folder just left can be marked in the list that contains
    // it.
    const QString before = fileModel->currentPath();
    // Gives the computer side the focus before updateCurrentPath works out the actions, which are
    // off while a button has it.
    tableViewFile->setFocus();
    if (fileModel->setCurrentPath(item, false)) {
        (void)updateCurrentPath(fileModel->currentPath());
        (void)selectPCFileList({before});
    }
}

void OrvaneEditorFileManagerAbstractPage::onButtonDirForward() {
    if (fileModel == nullptr || tableViewFile == nullptr) return;
    (void)pathHistory.goForward();
    // Mirrors onButtonDirBack: the history moves first, and the model is then sent to the entry
    // that has become current.
    const QString item = pathHistory.currentItem();
    const QString before = fileModel->currentPath();
    tableViewFile->setFocus();
    if (fileModel->setCurrentPath(item, false)) {
        (void)updateCurrentPath(fileModel->currentPath());
        (void)selectPCFileList({before});
    }
}

void OrvaneEditorFileManagerAbstractPage::onButtonDirUpPressed() {
    if (fileModel == nullptr || tableViewFile == nullptr) return;
    const QString before = fileModel->currentPath();
    tableViewFile->setFocus();
    // At the top nothing is left above, and a false answer leaves everything as it is. Otherwise
    // the folder just left is marked in its parent.
    if (fileModel->directoryUp()) {
        (void)updateCurrentPath(fileModel->currentPath());
        (void)selectPCFileList({before});
    }
}

void OrvaneEditorFileManagerAbstractPage::onMenuNewFolder() {
    if (tableViewFile == nullptr) return;
    const QString folder = pathHistory.currentItem();
    const QDir dir(folder);
    const QString base = QStringLiteral("New Folder");
    QString name = base;
    // Numbering starts at 2: with "New Folder" and "New Folder (2)" present, the new one is "New
    // Folder (3)".
    for (uint32_t counter = 2; QFileInfo(dir.absolutePath() + "/" + name).isDir(); ++counter) {
        // Gives up before the counter could wrap to 0 and the loop run without end.
        if (counter == 4294967295u) return;
        name = base + QStringLiteral(" (%1)").arg(counter);
    }
    // The empty path has to be excluded, because a QDir made from it means the working directory,
    // and the folder would be created there.
    if (!folder.isEmpty() && dir.mkdir(name) && fileModel) {
        tableViewFile->clearSelection();
        (void)fileModel->reload();
        // The new row is looked up by its name in column 1, since sorting can have put it
        // anywhere. If the search hides it, there is no hit and nothing is selected.
        const QModelIndexList hits =
            fileModel->match(fileModel->index(0, 1), Qt::DisplayRole, name, 1, Qt::MatchExactly);
        if (!hits.isEmpty()) (void)selectPCFileList({hits.first().data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString()});
    }
    (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onMenuExtractProjectFile() {
    if (tableViewFile == nullptr) return;
    // The selected row, not only the current index: Extract is enabled for
    // exactly one selected project file.
    QModelIndex at = tableViewFile->currentIndex();
    if (tableViewFile->selectionModel()) {
        const QModelIndexList rows = tableViewFile->selectionModel()->selectedRows(0);
        if (rows.size() == 1) at = rows.first();
    }
    const QString path = at.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString();
    if (QFileInfo(path).suffix().toLower() != QLatin1String("rv8f")) return;
    // The parent is this page's parent if that is a widget, otherwise the dialog has none. It is
    // local, so its result is gone when this method returns.
    OrvaneEditorExtractProjectFileDlg dialog(qobject_cast<QWidget*>(parent()), QFileInfo(path).absoluteFilePath());
    (void)editorPrompts().exec(dialog);
    (void)selectPCFileList({path});
    (void)updateMenus();
}

void OrvaneEditorFileManagerAbstractPage::onMenuDelete() {
    if (tableViewFile == nullptr || tableViewMixer == nullptr) return;
    // The watch is paused so that the model does not react to each deleted file;
    // deleteSelectedFiles reads the list again itself. It starts again even when the user
    // declined.
    if (tableViewFile->hasFocus() && fileModel) {
        (void)fileModel->stopFileSystemWatch();
        (void)deleteSelectedFiles();
        (void)fileModel->startFileSystemWatch(false);
    } else if (tableViewMixer->hasFocus()) {
        (void)deleteSelectedMixerFiles();
    }
}

void OrvaneEditorFileManagerAbstractPage::onMenuCut() {
    if (tableViewFile == nullptr || tableViewMixer == nullptr) return;
    if (tableViewFile->hasFocus()) (void)copySelectedFiles(true);
    else if (tableViewMixer->hasFocus()) (void)copySelectedMixerFiles(true);
}

void OrvaneEditorFileManagerAbstractPage::onMenuCopy() {
    if (tableViewFile == nullptr || tableViewMixer == nullptr) return;
    if (tableViewFile->hasFocus()) (void)copySelectedFiles(false);
    else if (tableViewMixer->hasFocus()) (void)copySelectedMixerFiles(false);
}

void OrvaneEditorFileManagerAbstractPage::onMenuPaste() {
    if (fileModel == nullptr) return;
    (void)fileModel->stopFileSystemWatch();
    // From here on the watch is stopped until the paste is over, and the lists are refreshed once
    // by the paste itself instead of after every file.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    isMenuUpdateEnabled = false;
    (void)pasteFiles();
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    QApplication::restoreOverrideCursor();
    (void)fileModel->startFileSystemWatch(false);
}

void OrvaneEditorFileManagerAbstractPage::onMenuSelectAll() {
    if (tableViewFile == nullptr || tableViewMixer == nullptr) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Selecting all sends selection changes, which must not work out the actions before it is
    // complete.
    isMenuUpdateEnabled = false;
    if (tableViewFile->hasFocus()) tableViewFile->selectAll();
    else if (tableViewMixer->hasFocus()) tableViewMixer->selectAll();
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    QApplication::restoreOverrideCursor();
}

void OrvaneEditorFileManagerAbstractPage::onMenuFind() {
    if (!lineEditFindFile || !lineEditFindFileMixer || !lineEditPath || !tableViewFile || !tableViewMixer) return;
    // The path field belongs to the computer side, so Find from there leads to the file search.
    // With the focus elsewhere nothing happens.
    if (tableViewFile->hasFocus() || lineEditPath->hasFocus()) lineEditFindFile->setFocus();
    else if (tableViewMixer->hasFocus()) lineEditFindFileMixer->setFocus();
}

// Only records the files; even a cut leaves them where they are until pasteSelectedFiles has
// copied them.
kerr_t OrvaneEditorFileManagerAbstractPage::copySelectedFiles(bool cut) {
    if (tableViewFile == nullptr || fileModel == nullptr || tableViewFile->selectionModel() == nullptr)
        return kPageFailure;
    QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> entries;
    // Goes through the rows instead of the selection, so the entries keep the order shown and not
    // the order of clicking.
    for (int row = 0; row < fileModel->rowCount(); ++row) {
        const QModelIndex at = fileModel->index(row, 0);
        if (!tableViewFile->selectionModel()->isSelected(at)) continue;
        const QFileInfo info(at.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString());
        // Absolute paths keep the entries valid after the page has moved to another folder.
        entries.append({info.absoluteFilePath(), info.fileName()});
    }
    // With nothing selected the earlier contents of the clipboard stay.
    if (!entries.isEmpty()) {
        (void)OrvaneEditorFileClipboard::getInstance()->addFileList(
            entries, cut ? OrvaneEditorFileClipboard::CLIP_CUT : OrvaneEditorFileClipboard::CLIP_COPY,
            OrvaneEditorFileClipboard::CLIP_SOURCE_PC, 0);
        (void)updateMenus();
    }
    return 0;
}

bool OrvaneEditorFileManagerAbstractPage::isEnablePasteFiles() const {
    const QString current = pathHistory.currentItem();
    if (!isWritableDirectory(current)) return false;
    const OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    const QString currentAbs = QFileInfo(current).absoluteFilePath();
    // Entries with an empty path are empty scene positions and bring no file. A clipboard of
    // nothing else leaves this false, and Paste stays off.
    bool real = false;
    for (const OrvaneEditorFileClipboard::CLIP_FILEINFO& entry : QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>(clip->fileList)) {
        if (entry.filePath.isEmpty()) continue;
        real = true;
        const QFileInfo info(entry.filePath);
        // Climbs from the target towards the root: with "/a/b" on the clipboard and "/a/b/c" as
        // target, the second step meets "/a/b" and the paste is refused. One such entry refuses
        // the whole paste.
        if (info.isDir()) {
            // A folder never goes into itself or below itself.
            for (QDir dir(currentAbs); !dir.isRoot(); ) {
                if (dir.absolutePath() == QFileInfo(entry.filePath).absoluteFilePath()) return false;
                if (!dir.cdUp()) break;
            }
        } else if (clip->mode == OrvaneEditorFileClipboard::CLIP_CUT && info.absolutePath() == currentAbs) {
            // A cut file is already in this folder, so moving it here would change nothing; a copy
            // is allowed and gets a new name.
            return false;
        }
    }
    return real;
}

kerr_t OrvaneEditorFileManagerAbstractPage::pasteFiles() {
    if (tableViewFile == nullptr || tableViewMixer == nullptr) return kPageFailure;
    OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    // Source and mode are noted before the paste runs, so what follows goes by the state it
    // started with, even if the clipboard changes meanwhile.
    const OrvaneEditorFileClipboard::CLIP_SOURCE source = clip->source;
    const OrvaneEditorFileClipboard::CLIP_MODE mode = clip->mode;
    kerr_t result = 0;
    if (tableViewFile->hasFocus()) result = pasteSelectedFiles();
    else if (tableViewMixer->hasFocus()) result = pasteSelectedFilesToMixer();
    else return 0;
    // A failed paste keeps the clipboard, so it can be repeated.
    if (result != 0) return result;
    // Copied files can be pasted again and again; a cut is used up by its first paste.
    if (mode == OrvaneEditorFileClipboard::CLIP_COPY) return 0;
    // The side to refresh is the one the files were taken from, which need not be the one with the
    // focus.
    if (source == OrvaneEditorFileClipboard::CLIP_SOURCE_PC) (void)updatePCFileList();
    else (void)updateMixerList();
    clip->fileList.clear();
    return 0;
}

kerr_t OrvaneEditorFileManagerAbstractPage::pasteSelectedFiles() {
    const OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    // A copy of the list, because the loop runs pending events that might change the clipboard.
    const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> entries = clip->fileList;
    const bool cut = clip->mode == OrvaneEditorFileClipboard::CLIP_CUT;
    const QString target = pathHistory.currentItem();
    const QDir targetDir(target);
    QStringList pasted;
    for (const OrvaneEditorFileClipboard::CLIP_FILEINFO& entry : entries) {
        QString name = entry.fileName;
        const QFileInfo source(entry.filePath);
        bool copied = false;
        if (source.isDir()) {
            // The same climb as in isEnablePasteFiles, repeated because a folder copied into
            // itself would find its own copy and never end.
            for (QDir dir(targetDir.absolutePath()); !dir.isRoot(); ) {
                if (dir.absolutePath() == source.absoluteFilePath()) return kPageFailure;
                if (!dir.cdUp()) break;
            }
            // A folder cut and pasted where it already lies is left alone; otherwise it would be
            // renamed for clashing with itself.
            if (cut && target + "/" + name == entry.filePath) continue;
            (void)correctFileName(target, name);
            // Built after correctFileName, which may have changed the name to a free one.
            const QString destination = targetDir.absoluteFilePath(name);
            copied = copyRecursively(entry.filePath, destination);
            if (copied) pasted << destination;
        } else {
            if (cut && targetDir.absoluteFilePath(name) == entry.filePath) continue;
            (void)correctFileName(target, name);
            const QString destination = targetDir.absoluteFilePath(name);
            // QFile::copy does not overwrite, so it depends on the free name found above. An empty
            // path, an empty scene position, copies nothing.
            copied = !entry.filePath.isEmpty() && QFile::copy(entry.filePath, destination);
            if (copied) pasted << destination;
        }
        // The original goes only after its copy has succeeded; a failed copy of a cut file leaves
        // it in place.
        if (copied && cut) (void)OrvaneEditorAbstractFileModel::deleteFile(entry.filePath, false);
        // Keeps the window painting during a long paste, but shuts out clicks and keys that could
        // start something else in between.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
    // The list must be read before the pasted files can be selected, and they are found by the
    // names they really got.
    isMenuUpdateEnabled = false;
    (void)updatePCFileList();
    (void)selectPCFileList(pasted);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    return 0;
}

kerr_t OrvaneEditorFileManagerAbstractPage::deleteSelectedFiles() {
    if (tableViewFile == nullptr || fileModel == nullptr || tableViewFile->selectionModel() == nullptr)
        return kPageFailure;
    // Collected before anything is asked or deleted, as the rows change with the reload
    // afterwards.
    const QStringList paths = selectedPCFilePaths();
    if (paths.isEmpty()) return kPageFailure;
    if (!askYes(tableViewFile, tr("Delete?"))) return kPageFailure;
    for (const QString& path : paths) {
        const QFileInfo info(path);
        // A real folder is searched in depth; a link or a file is judged by its own suffix.
        const bool other = info.isDir() && !info.isSymLink() ? holdsOtherKinds(path) : !isKnownKind(info);
        if (!other) continue;
        if (!askYes(tableViewFile, tr("Selected folder includes other types of files that aren't shown.\n"
                                      "Are you sure you want to delete it?")))
            return kPageFailure;
        // One warning covers the whole selection, so the first hit ends the search.
        break;
    }
    tableViewFile->setUpdatesEnabled(false);
    // Results are not collected: what could not be deleted simply shows up again when the list is
    // read.
    for (const QString& path : paths) (void)OrvaneEditorAbstractFileModel::deleteFile(path, false);
    (void)updatePCFileList();
    tableViewFile->setUpdatesEnabled(true);
    return 0;
}

kerr_t OrvaneEditorFileManagerAbstractPage::deleteSelectedMixerFiles() {
    auto* proxy = tableViewMixer != nullptr ? qobject_cast<OrvaneEditorSortFilterModel*>(tableViewMixer->model()) : nullptr;
    return pagehelpers::removeSelectedBankRows(tableViewMixer, proxy, tr("Delete?"), [this] { (void)updateMixerList(); });
}
// Neutral answers for a page without bank functions of its own: with this and the next five, the
// mixer side offers nothing but Select All, and hasEnablePasteFiles keeps Paste off on the
// computer side as well.
kerr_t OrvaneEditorFileManagerAbstractPage::copySelectedMixerFiles(bool) { return 0; }
kerr_t OrvaneEditorFileManagerAbstractPage::pasteSelectedFilesToMixer() { return 0; }
bool OrvaneEditorFileManagerAbstractPage::isEnablePasteToMixer(const QList<QModelIndex>&) { return false; }
bool OrvaneEditorFileManagerAbstractPage::hasEditableMixerItem(const QList<QModelIndex>&) { return false; }
bool OrvaneEditorFileManagerAbstractPage::hasDeleatableMixerItem(const QList<QModelIndex>&) { return false; }
bool OrvaneEditorFileManagerAbstractPage::hasEnablePasteFiles(bool) { return false; }


// Changes name to one that is free in the folder and returns true; a name that is free already
// stays the same. If "Show.rv8s" is taken it tries "Show (2).rv8s", then "Show (3).rv8s".
bool OrvaneEditorFileManagerAbstractPage::correctFileName(const QString& folder, QString& name) {
    const QDir dir(folder);
    QFileInfo looked(dir.absoluteFilePath(name));
    const QString base = name.section('.', 0, 0);
    for (uint32_t counter = 2; counter != 4294967295u; ++counter) {
        // A dangling link exists as an entry too.
        if (!looked.exists() && !looked.isSymLink()) {
            name = looked.fileName();
            return true;
        }
        QString candidate;
        // A folder keeps its full name in front of the number, dots included: "Live.old" becomes
        // "Live.old (2)". A file has the number put before its suffix.
        if (looked.isDir()) {
            candidate = QString("%1 (%2)").arg(name).arg(counter);
        } else {
            // A file without a suffix gets no trailing dot.
            const QString suffix = looked.suffix();
            candidate = suffix.isEmpty() ? QString("%1 (%2)").arg(base).arg(counter)
                                         : QString("%1 (%2).%3").arg(base).arg(counter).arg(suffix);
        }
        looked = QFileInfo(dir.absoluteFilePath(candidate));
    }
    // Every number is used up; name is still what the caller passed in.
    return false;
}

// Copies a link, a file or a whole folder to exactly this destination. Files and links replace
// what is there, while a folder is merged into an existing one.
bool OrvaneEditorFileManagerAbstractPage::copyRecursively(const QString& source, const QString& destination) {
    const QFileInfo sourceInfo(source);
    const QFileInfo destinationInfo(destination);
    if (sourceInfo.isSymLink()) {
        // A link stays a link: following it would copy whatever it points at,
        // and a link to an ancestor would recurse without end.
        if ((destinationInfo.exists() || destinationInfo.isSymLink()) &&
            !OrvaneEditorAbstractFileModel::deleteFile(destination, false))
            return false;
        // With an error code the copy reports failure through it instead of throwing.
        std::error_code error;
        std::filesystem::copy_symlink(QFile::encodeName(source).toStdString(),
                                      QFile::encodeName(destination).toStdString(), error);
        if (error) {
            K_LOG("[E] copyRecursively - Cannot copy the link \"%s\": %s\n", qPrintable(source),
                  error.message().c_str());
            return false;
        }
        return true;
    }
    if (!sourceInfo.isDir()) {
        // QFile::copy refuses an existing target, so it is removed first. The link test is needed
        // because exists is false for a link that points nowhere.
        if ((destinationInfo.exists() || destinationInfo.isSymLink()) &&
            !OrvaneEditorAbstractFileModel::deleteFile(destination, false))
            return false;
        return QFile::copy(source, destination);
    }
    // An existing folder is used as it is, but a link to a folder is not followed: mkdir then
    // fails on the taken name, and nothing is written through the link.
    if (!destinationInfo.isDir() || destinationInfo.isSymLink()) {
        if (!QDir(destinationInfo.absolutePath()).mkdir(destinationInfo.fileName())) return false;
    }
    // Hidden and system entries are listed too, since a cut deletes the source afterwards and
    // anything left out here would be lost.
    const QStringList entries =
        QDir(source).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QString& entry : entries) {
        // The first failure ends the copy and leaves what was copied so far; pasteSelectedFiles
        // then does not delete the source.
        if (!copyRecursively(source + "/" + entry, destination + "/" + entry)) return false;
    }
    return true;
}

}  // namespace ORVANE
