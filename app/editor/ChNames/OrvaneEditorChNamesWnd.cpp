/*
 * Builds the tool bar and the two pages around one set of six QActions and routes between them.
 * The actions are made with the tool bar and must exist before the pages, which receive copies of
 * the pointers. A triggered action goes to the page of the current tab; in return, a page's state
 * signal, or a change of tab, decides which buttons are enabled. A page about to change data emits
 * a flag by reference, and a modal question answers it before the page goes on. Closing stores
 * geometry and screen, and restoreWindowSetting applies them again.
 */
#include "ChNames/OrvaneEditorChNamesWnd.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QResizeEvent>

#include <new>

#include "ChNames/OrvaneEditorChNamesPage.h"
#include "EditorShared_p.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneEditorSetting.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {

// Registers separate pictures for the normal and the disabled mode, so Qt does not have to grey
// one out itself. On and Off share the same picture. For "copy" the paths end in btn_copy_enable
// and btn_copy_disable.
QIcon buttonIcon(const char* name) {
    QIcon icon;
    const QString base = QStringLiteral(":/Editor/ChNames/btn_") + QLatin1String(name);
    const UIWidgets::StyleCollection& images = UIWidgets::StyleCollection::getInstance();
    for (QIcon::State s : {QIcon::On, QIcon::Off}) {
        icon.addPixmap(images.pixmap(base + QStringLiteral("_enable")), QIcon::Normal, s);
        icon.addPixmap(images.pixmap(base + QStringLiteral("_disable")), QIcon::Disabled, s);
    }
    return icon;
}
}  // namespace

OrvaneEditorChNamesDialog::OrvaneEditorChNamesDialog(const QString& text, QWidget* parent) : QMessageBox(parent) {
    setWindowTitle(QString());
    setText(text);
    setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    setDefaultButton(QMessageBox::Ok);
    // Escape and closing the box both count as Cancel, while Enter presses OK through the default
    // button.
    setEscapeButton(QMessageBox::Cancel);
    setSizeGripEnabled(false);
}

void OrvaneEditorChNamesDialog::showEvent(QShowEvent* e) {
    QMessageBox::showEvent(e);
    // The message box sizes itself when shown; pin it afterwards.
    setFixedSize(350, 300);
}

OrvaneEditorChNamesWnd::OrvaneEditorChNamesWnd(QWidget* parent) : QMainWindow(parent) {
    // Needed so that the state struct can travel through a queued signal; Qt must know the type to
    // copy it into the event.
    qRegisterMetaType<ChNames::ToolBarActionState>();
    setObjectName(QStringLiteral("OrvaneEditorChNamesWnd"));
    const QRect desktop = editorScreens().desktopGeometry();
    // The window may not grow beyond the desktop; 810 x 768 stands in when no valid desktop
    // geometry is reported.
    setMaximumSize(desktop.isValid() ? desktop.size() : QSize(810, 768));
    setMinimumSize(512, 400);
    setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    setWindowTitle(QStringLiteral("Ch Names"));
    setWindowFlags((windowFlags() | Qt::CustomizeWindowHint) & ~Qt::MacWindowToolBarButtonHint &
                   ~Qt::WindowContextHelpButtonHint);
    (void)initToolBar();
    (void)initTabPage();
    // Nothing copied before the window opened is pasted into it.
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->clear(QClipboard::Clipboard);
}

OrvaneEditorChNamesWnd::~OrvaneEditorChNamesWnd() {
    // Pages before the actions their tables hold; the tab widget owns them
    // once they are added.
    if (m_TabWidget != nullptr) {
        delete m_TabWidget;
    } else {
        // The pages were created without a parent, so nothing else would delete them if the tab
        // widget was never made. Either pointer may be null here, which delete accepts.
        delete m_InputPage;
        delete m_OutputPage;
    }
    m_TabWidget = nullptr;
    m_InputPage = nullptr;
    m_OutputPage = nullptr;
}

kerr_t OrvaneEditorChNamesWnd::initToolBar() {
    m_ToolBar = new (std::nothrow) QToolBar(this);
    if (m_ToolBar == nullptr) return kFail;
    m_ToolBar->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_ToolBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_ToolBar->setMovable(false);
    m_ToolBar->setFloatable(false);
    // The actions must be complete before the bar takes its three, and before initTabPage hands
    // them to the pages.
    if (initActions() != 0) return kFail;
    m_ToolBar->addAction(m_Actions.copy);
    m_ToolBar->addAction(m_Actions.paste);
    m_ToolBar->addAction(m_Actions.dataDefault);
    m_ToolBar->show();
    return 0;
}

kerr_t OrvaneEditorChNamesWnd::initActions() {
    // A repeated call returns early, so the triggered signals are not connected twice, which would
    // run each command twice per click.
    if (m_Actions.any()) return 0;
    m_Actions.copy = new (std::nothrow) QAction(this);
    m_Actions.paste = new (std::nothrow) QAction(this);
    m_Actions.dataDefault = new (std::nothrow) QAction(this);
    m_Actions.selectCh = new (std::nothrow) QAction(this);
    m_Actions.linkAbove = new (std::nothrow) QAction(this);
    m_Actions.linkBelow = new (std::nothrow) QAction(this);
    if (!m_Actions.complete()) return kFail;
    struct Button {
        QAction* action;
        const char* text;
        const char* image;
        QKeySequence keys;
    } buttons[3] = {{m_Actions.copy, "Copy", "copy", QKeySequence::Copy},
                    {m_Actions.paste, "Paste", "paste", QKeySequence::Paste},
                    {m_Actions.dataDefault, "Default", "dataDefault", QKeySequence(Qt::CTRL | Qt::Key_0)}};
    for (Button& b : buttons) {
        b.action->setText(QLatin1String(b.text));
        b.action->setToolTip(QLatin1String(b.text));
        b.action->setShortcut(b.keys);
        b.action->setIcon(buttonIcon(b.image));
        // Buttons start disabled and stay so until a page reports its state or the tab changes.
        b.action->setEnabled(false);
    }
    m_Actions.selectCh->setText(QStringLiteral("Select channel"));
    m_Actions.selectCh->setChecked(false);
    // Both link entries are checkable because their tick shows the state of the link. Their text
    // is a placeholder, and unlike the other four actions they get no connection here.
    for (QAction* link : {m_Actions.linkAbove, m_Actions.linkBelow}) {
        link->setText(QStringLiteral("default name"));
        link->setCheckable(true);
        link->setChecked(true);
    }
    connect(m_Actions.copy, &QAction::triggered, this, &OrvaneEditorChNamesWnd::setCopyAction);
    connect(m_Actions.paste, &QAction::triggered, this, &OrvaneEditorChNamesWnd::setPasteAction);
    connect(m_Actions.dataDefault, &QAction::triggered, this, &OrvaneEditorChNamesWnd::setDefaultAction);
    connect(m_Actions.selectCh, &QAction::triggered, this, &OrvaneEditorChNamesWnd::setChSelected);
    addAction(m_Actions.linkAbove);
    addAction(m_Actions.linkBelow);
    addAction(m_Actions.selectCh);
    return 0;
}

kerr_t OrvaneEditorChNamesWnd::initTabPage() {
    // No parent yet: addTab below makes the tab widget the owner, and until then the destructor
    // deletes them itself.
    m_InputPage = new (std::nothrow) OrvaneEditorChNamesInputTablePage(nullptr);
    m_OutputPage = new (std::nothrow) OrvaneEditorChNamesOutputTablePage(nullptr);
    if (m_InputPage == nullptr || m_OutputPage == nullptr) return kFail;
    (void)m_InputPage->updateCellSize();
    (void)m_OutputPage->updateCellSize();
    (void)m_InputPage->setActions(m_Actions);
    (void)m_OutputPage->setActions(m_Actions);
    m_TabWidget = new (std::nothrow) QTabWidget(this);
    if (m_TabWidget == nullptr) return kFail;
    m_TabWidget->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    m_TabWidget->addTab(m_InputPage, QStringLiteral("Input"));
    m_TabWidget->addTab(m_OutputPage, QStringLiteral("Output"));
    m_TabWidget->setStyleSheet(QStringLiteral(
        "QTabBar::tab:selected {background-color:#439BDE;}QTabBar::tab {background-color:#D0D0D0;}"));
    m_TabWidget->show();
    for (OrvaneEditorChNamesPage* page : {static_cast<OrvaneEditorChNamesPage*>(m_InputPage),
                                          static_cast<OrvaneEditorChNamesPage*>(m_OutputPage)}) {
        connect(page, &OrvaneEditorChNamesPage::toolBarActionStateChanged, this,
                &OrvaneEditorChNamesWnd::setToolBarIconState);
        // The slot writes its answer into a bool reference of the emitter, so it has to run inside
        // the emit. A direct connection guarantees that whatever the default would choose.
        connect(page, &OrvaneEditorChNamesPage::dataWillBeChanged, this, &OrvaneEditorChNamesWnd::confirmDataChange,
                Qt::DirectConnection);
    }
    // Connected after both tabs are added, so the currentChanged that Qt emits for the first tab
    // does not reach these slots. On later changes they run in this order.
    connect(m_TabWidget, &QTabWidget::currentChanged, this, &OrvaneEditorChNamesWnd::updateToolBarIconState);
    connect(m_TabWidget, &QTabWidget::currentChanged, this, &OrvaneEditorChNamesWnd::updatePageSize);
    return 0;
}

void OrvaneEditorChNamesWnd::resizeEvent(QResizeEvent* e) {
    if (e == nullptr || m_ToolBar == nullptr || m_TabWidget == nullptr || width() < 0 || height() < 0) return;
    m_ToolBar->setGeometry(0, 0, width(), kToolBarHeight);
    // Leaves 20 pixels at the left, right and bottom, and 20 between the 36 pixel tool bar and the
    // tabs. At 810 x 768 the tabs get 770 x 692, ending at 56 + 692 = 748.
    m_TabWidget->setGeometry(20, 56, width() - 40, height() - 76);
}

void OrvaneEditorChNamesWnd::setToolBarIconState(ChNames::ToolBarActionState state) {
    // Checked as a whole because the three pointers are used below without their own null tests.
    if (!m_Actions.complete()) return;
    m_Actions.copy->setEnabled(state.copy != 0);
    m_Actions.paste->setEnabled(state.paste != 0);
    m_Actions.dataDefault->setEnabled(state.dataDefault != 0);
}

void OrvaneEditorChNamesWnd::updateToolBarIconState(int index) {
    if (m_TabWidget == nullptr) return;
    // widget() gives null for index -1, which Qt sends when no tab is left, and the cast passes
    // that null on.
    OrvaneEditorChNamesPage* page = qobject_cast<OrvaneEditorChNamesPage*>(m_TabWidget->widget(index));
    if (page == nullptr) return;
    ChNames::ToolBarActionState state;
    (void)page->getToolBarActionState(state);
    setToolBarIconState(state);
}

void OrvaneEditorChNamesWnd::updatePageSize(int index) {
    if (m_TabWidget == nullptr) return;
    OrvaneEditorChNamesPage* page = qobject_cast<OrvaneEditorChNamesPage*>(m_TabWidget->widget(index));
    if (page == nullptr) return;
    const QSize size = page->size();
    // Resizing to the current size would do nothing, so the page is shrunk first to make it lay
    // itself out again. The link icons and title labels are placed last because their positions
    // depend on the restored size.
    page->resize(0, 0);
    page->resize(size);
    page->updateStIconPosition();
    page->updateTitleHeaderPosition();
}

namespace {
// Null when there are no tabs or the current widget is not a page; the four slots below then do
// nothing.
OrvaneEditorChNamesPage* currentPage(QTabWidget* tabs) {
    return tabs != nullptr ? qobject_cast<OrvaneEditorChNamesPage*>(tabs->currentWidget()) : nullptr;
}
}  // namespace

void OrvaneEditorChNamesWnd::setCopyAction() {
    if (OrvaneEditorChNamesPage* page = currentPage(m_TabWidget)) (void)page->copyData();
}
void OrvaneEditorChNamesWnd::setPasteAction() {
    if (OrvaneEditorChNamesPage* page = currentPage(m_TabWidget)) (void)page->pasteData();
}
void OrvaneEditorChNamesWnd::setDefaultAction() {
    if (OrvaneEditorChNamesPage* page = currentPage(m_TabWidget)) (void)page->setDefaultData();
}
void OrvaneEditorChNamesWnd::setChSelected() {
    if (OrvaneEditorChNamesPage* page = currentPage(m_TabWidget)) (void)page->selectCh();
}

void OrvaneEditorChNamesWnd::confirmDataChange(bool& flag, const QString& message) {
    // A flag that is already false means the change has been refused, so no question is shown.
    if (!flag) return;
    OrvaneEditorChNamesDialog dialog(message, this);
    QAbstractButton* pressed = editorPrompts().ask(dialog);
    // Only the OK button itself counts. No button at all, as well as Cancel, clears the flag.
    flag = pressed != nullptr && pressed == dialog.button(QMessageBox::Ok);
}

void OrvaneEditorChNamesWnd::updateView() {
    if (m_InputPage != nullptr) m_InputPage->updateParams();
    update();
}

void OrvaneEditorChNamesWnd::closeEvent(QCloseEvent* e) {
    OrvaneEditorSetting* settings = OrvaneEditorSetting::getInstance();
    settings->m_ChNamesGeometry = saveGeometry();
    IEditorScreens& screens = editorScreens();
    // With no screen reported, the screen number and count stored earlier are kept rather than
    // overwritten.
    if (screens.screenCount() > 0) {
        settings->m_ChNamesScreenNum = screens.screenNumber(this);
        settings->m_ChNamesScreenCount = screens.screenCount();
    }
    QMainWindow::closeEvent(e);
}

kerr_t OrvaneEditorChNamesWnd::restoreWindowSetting() {
    OrvaneEditorSetting* settings = OrvaneEditorSetting::getInstance();
    const QByteArray stored = settings->m_ChNamesGeometry;
    // kFail tells the caller that nothing was restored, either because no geometry is stored or
    // because Qt rejects the bytes.
    if (stored.isEmpty() || !restoreGeometry(stored)) return kFail;
    IEditorScreens& screens = editorScreens();
    // Works on the geometry Qt has just restored, together with the screen count and number saved
    // at closing and those of today, so a changed set of screens can be corrected for. It must
    // therefore follow restoreGeometry.
    const QRect next = ChNames::restoredWindowGeometry(geometry(), settings->m_ChNamesScreenCount,
                                                       settings->m_ChNamesScreenNum, screens.screenCount(),
                                                       screens.screenNumber(this), screens.desktopGeometry());
    // Moves and resizes only on a real difference, which spares needless events.
    if (next.topLeft() != geometry().topLeft()) move(next.topLeft());
    if (next.size() != size()) resize(next.size());
    return 0;
}

}  // namespace ORVANE
