/*
 * Runs a window with two tabs, where each command goes to the page whose tab is shown. Actions and
 * the delete keys end in getCurPagePtr, which maps the tab index to a page, and then in the page's
 * slot of the same purpose. List changes come in through onLibraryListChanged and
 * onSceneListChanged, which reload the shown table or, with the left button held, set a pending
 * flag that a timer checks later. The constructor must build the form before the pages, since both
 * pages are given it.
 */
#include "FileManager/OrvaneEditorLibrarySceneManagerWnd.h"

#include <new>

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLayout>
#include <QShowEvent>
#include <QTabWidget>

#include "FileManager/OrvaneEditorFileManagerLibraryPage.h"
#include "FileManager/OrvaneEditorFileManagerScenePage.h"

namespace ORVANE {

// If a page can't be made, the constructor returns early: the window exists, but neither the tab
// signal nor the actions are connected.
OrvaneEditorLibrarySceneManagerWnd::OrvaneEditorLibrarySceneManagerWnd(QWidget* parent) : QMainWindow(parent) {
    setWindowModality(Qt::ApplicationModal);
    ui.setupUi(this);
    // While a change is pending, the mouse button is checked every 50 ms, so a held-back reload
    // follows the release almost at once.
    m_PendingTimer.setInterval(50);
    connect(&m_PendingTimer, &QTimer::timeout, this, &OrvaneEditorLibrarySceneManagerWnd::onPendingListChanges);
    // Qt honours the removal of single title bar buttons when CustomizeWindowHint is set, so the
    // hint is added along with the cleared flags.
    setWindowFlags((windowFlags() & ~(Qt::WindowMinimizeButtonHint | Qt::WindowContextHelpButtonHint |
                                      Qt::WindowFullscreenButtonHint)) |
                   Qt::CustomizeWindowHint);
    ui.tabLibraryScene->setStyleSheet(
        QStringLiteral("QTabBar::tab:selected {background-color:#439BDE;}QTabBar::tab {background-color:#D0D0D0;}"));
    if (initLibraryPage() != 0) return;
    if (initScenePage() != 0) return;
    // The tab is set before currentChanged is connected, so this call can't run onPageChanged.
    ui.tabLibraryScene->setCurrentIndex(0);
    connect(ui.tabLibraryScene, &QTabWidget::currentChanged, this, &OrvaneEditorLibrarySceneManagerWnd::onPageChanged);
    // The table pairs an action with a member function of the window, so a new action needs one
    // more row here and a slot with no arguments.
    const struct {
        QAction* action;
        void (OrvaneEditorLibrarySceneManagerWnd::*slot)();
    } routes[] = {{ui.actionCopy, &OrvaneEditorLibrarySceneManagerWnd::onMenuCopy},
                  {ui.actionCut, &OrvaneEditorLibrarySceneManagerWnd::onMenuCut},
                  {ui.actionPaste, &OrvaneEditorLibrarySceneManagerWnd::onMenuPaste},
                  {ui.actionSelect_All, &OrvaneEditorLibrarySceneManagerWnd::onMenuSelectAll},
                  {ui.actionNewFolder, &OrvaneEditorLibrarySceneManagerWnd::onMenuNewFolder},
                  {ui.actionDelete, &OrvaneEditorLibrarySceneManagerWnd::onMenuDelete},
                  {ui.actionFind, &OrvaneEditorLibrarySceneManagerWnd::onMenuFind},
                  {ui.actionDirUp, &OrvaneEditorLibrarySceneManagerWnd::onMenuDirup},
                  {ui.actionExtract_ProjectFile, &OrvaneEditorLibrarySceneManagerWnd::onMenuExtractProjectFile},
                  {ui.actionDirDown, &OrvaneEditorLibrarySceneManagerWnd::onMenuDirDown}};
    for (const auto& route : routes) connect(route.action, &QAction::triggered, this, route.slot);
}

// The pages go first, while the form's widgets still exist; those are freed later by the QWidget
// base. Deleting a QObject by hand also takes it off its parent's child list, so it isn't freed
// twice.
OrvaneEditorLibrarySceneManagerWnd::~OrvaneEditorLibrarySceneManagerWnd() {
    delete m_LibraryPage;
    m_LibraryPage = nullptr;
    delete m_ScenePage;
    m_ScenePage = nullptr;
}

// The nothrow form turns a failed allocation into null, which is reported as a status that the
// constructor tests.
kerr_t OrvaneEditorLibrarySceneManagerWnd::initLibraryPage() {
    m_LibraryPage = new (std::nothrow) OrvaneEditorFileManagerLibraryPage(this, ui);
    if (m_LibraryPage == nullptr) return (kerr_t)0x80000000u;
    connect(m_LibraryPage, &OrvaneEditorFileManagerAbstractPage::updateTableViewItem, this,
            &OrvaneEditorLibrarySceneManagerWnd::onUpdateMenus);
    return 0;
}

kerr_t OrvaneEditorLibrarySceneManagerWnd::initScenePage() {
    m_ScenePage = new (std::nothrow) OrvaneEditorFileManagerScenePage(this, ui);
    if (m_ScenePage == nullptr) return (kerr_t)0x80000000u;
    connect(m_ScenePage, &OrvaneEditorFileManagerAbstractPage::updateTableViewItem, this,
            &OrvaneEditorLibrarySceneManagerWnd::onUpdateMenus);
    return 0;
}

// Returns null for any other index, such as the -1 of a tab widget with no current tab, so callers
// test the result.
OrvaneEditorFileManagerAbstractPage* OrvaneEditorLibrarySceneManagerWnd::getCurPagePtr() const {
    switch (ui.tabLibraryScene->currentIndex()) {
    case 0: return m_LibraryPage;
    case 1: return m_ScenePage;
    default: return nullptr;
    }
}

// A change that arrives while the left button is held (a drag in progress)
// is applied once the button is up: reloading under a drag would pull the
// rows away from it, and dropping the change would leave the table stale.
bool OrvaneEditorLibrarySceneManagerWnd::deferWhileDragging(bool& pending) {
    // The test is for the left button alone. With no button down it returns false and the caller
    // goes on to reload.
    if (QApplication::mouseButtons() != Qt::LeftButton) return false;
    pending = true;
    // Calling start on a running QTimer begins its interval again, so a stream of changes less
    // than 50 ms apart would keep putting the check off.
    if (!m_PendingTimer.isActive()) m_PendingTimer.start();
    return true;
}

void OrvaneEditorLibrarySceneManagerWnd::onPendingListChanges() {
    // The timer repeats, so returning here just waits for the next tick.
    if (QApplication::mouseButtons() == Qt::LeftButton) return;
    // Stopped before the handlers run, because they may defer again and start it anew.
    m_PendingTimer.stop();
    if (m_LibraryPending) onLibraryListChanged();
    if (m_ScenePending) onSceneListChanged();
}

// Several changes during one drag set the same flag and so end in a single reload. The flag is
// cleared first, and the table is reloaded if its tab is shown.
void OrvaneEditorLibrarySceneManagerWnd::onLibraryListChanged() {
    if (deferWhileDragging(m_LibraryPending)) return;
    m_LibraryPending = false;
    if (ui.tabLibraryScene->currentIndex() == 0 && m_LibraryPage) (void)m_LibraryPage->updateMixerList();
}

void OrvaneEditorLibrarySceneManagerWnd::onSceneListChanged() {
    if (deferWhileDragging(m_ScenePending)) return;
    m_ScenePending = false;
    if (ui.tabLibraryScene->currentIndex() == 1 && m_ScenePage) (void)m_ScenePage->updateMixerList();
}

// Both pages are told, so the one left behind learns that it is no longer current: index 1 gives
// the library page false and the scene page true.
void OrvaneEditorLibrarySceneManagerWnd::onPageChanged(int index) {
    if (m_LibraryPage == nullptr || m_ScenePage == nullptr) return;
    (void)m_LibraryPage->setCurrentPage(index == 0);
    (void)m_ScenePage->setCurrentPage(index == 1);
    // The menus are set last, from the page that has just become current.
    if (OrvaneEditorFileManagerAbstractPage* page = getCurPagePtr()) (void)page->updateMenus();
}

// Either page's updateTableViewItem signal leads here, yet the menu state is taken from the shown
// page.
void OrvaneEditorLibrarySceneManagerWnd::onUpdateMenus() {
    if (OrvaneEditorFileManagerAbstractPage* page = getCurPagePtr()) (void)page->updateMenus();
}

// Makes a window slot that calls the page's slot of the same name and does nothing when no page is
// current. onMenuDirup is written out below because it also looks at the focus.
#define ORVANE_ROUTE_TO_PAGE(slot)                                                     \
    void OrvaneEditorLibrarySceneManagerWnd::slot() {                                  \
        if (OrvaneEditorFileManagerAbstractPage* page = getCurPagePtr()) page->slot(); \
    }
ORVANE_ROUTE_TO_PAGE(onMenuNewFolder)
ORVANE_ROUTE_TO_PAGE(onMenuExtractProjectFile)
ORVANE_ROUTE_TO_PAGE(onMenuDelete)
ORVANE_ROUTE_TO_PAGE(onMenuCut)
ORVANE_ROUTE_TO_PAGE(onMenuCopy)
ORVANE_ROUTE_TO_PAGE(onMenuPaste)
ORVANE_ROUTE_TO_PAGE(onMenuSelectAll)
ORVANE_ROUTE_TO_PAGE(onMenuFind)
ORVANE_ROUTE_TO_PAGE(onMenuDirDown)
#undef ORVANE_ROUTE_TO_PAGE

void OrvaneEditorLibrarySceneManagerWnd::onMenuDirup() {
    OrvaneEditorFileManagerAbstractPage* page = getCurPagePtr();
    if (page == nullptr) return;
    QWidget* focus = focusWidget();
    if (focus == nullptr) return;
    // Only the computer table goes a folder up.
    if (focus->objectName() == QLatin1String("FileTableView")) page->onButtonDirUpPressed();
}

void OrvaneEditorLibrarySceneManagerWnd::keyPressEvent(QKeyEvent* event) {
    // Backspace counts as delete with Control held, which Qt maps to the Command key on macOS.
    // Backspace alone doesn't.
    const bool deleteKey = event->key() == Qt::Key_Delete ||
                           (event->key() == Qt::Key_Backspace && (event->modifiers() & Qt::ControlModifier));
    // A disabled action doesn't stop key events from coming here, so its state is checked by hand.
    if (deleteKey && ui.actionDelete->isEnabled())
        if (OrvaneEditorFileManagerAbstractPage* page = getCurPagePtr()) page->onMenuDelete();
    QMainWindow::keyPressEvent(event);
}

void OrvaneEditorLibrarySceneManagerWnd::closeEvent(QCloseEvent* event) {
    if (m_LibraryPage) (void)m_LibraryPage->close();
    if (m_ScenePage) (void)m_ScenePage->close();
    QMainWindow::closeEvent(event);
    // Sent after both pages have been closed and the base class has handled the event.
    emit windowClosed();
}

void OrvaneEditorLibrarySceneManagerWnd::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_Shown) {
        // The panes are halved once the splitters have their real widths.
        m_Shown = true;
        // Forces the pending layout now, so that splitCenter works with final sizes.
        if (centralWidget() && centralWidget()->layout()) centralWidget()->layout()->activate();
        if (m_LibraryPage) (void)m_LibraryPage->splitCenter();
        if (m_ScenePage) (void)m_ScenePage->splitCenter();
    }
    // This part runs at every show, not just the first, and refreshes both tables, including the
    // one on the hidden tab.
    const int index = ui.tabLibraryScene->currentIndex();
    if (m_LibraryPage) {
        (void)m_LibraryPage->setCurrentPage(index == 0);
        (void)m_LibraryPage->updateMixerList();
    }
    if (m_ScenePage) {
        (void)m_ScenePage->setCurrentPage(index != 0);
        (void)m_ScenePage->updateMixerList();
    }
}

}  // namespace ORVANE
