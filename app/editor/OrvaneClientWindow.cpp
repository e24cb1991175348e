/*
 * Drives the editor's main window: a frameless frame with menus around a graphics view that shows
 * the editor surface. The constructor builds surface and menus; setModelDataCollection() later
 * binds the parameters, and until then reads give an empty string and writes fail. Menu entries
 * write through setMMSValue() and take their marks from getMMSValue() again when a menu opens, so
 * a preference changed elsewhere still shows correctly. A changed adapter preference comes back
 * through dataChanged(), which asks the GUI root to switch. The connection flag set by
 * connectStatusChanged() locks the memory operations, and closing ends with a "Disconnect" to the
 * thread "Sync".
 */
#include "OrvaneClientWindow.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QScreen>
#include <QDragEnterEvent>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QSignalBlocker>
#include <QUrl>

#include <new>
#include <string>

#include "OrvaneClientGUI.h"
#include "OrvaneEditorDialogs.h"
#include "OrvaneEditorDragDrop.h"
#include "OrvaneEditorScreens.h"
#include "OrvaneEditorSetting.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerWnd.h"
#include "OrvaneEditorWindow.h"
#include "OrvaneGraphicsView.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"

#ifndef RV8_SUPPORT_URL
// Used only when the build does not define an address of its own.
#define RV8_SUPPORT_URL "https://www.velmor.example/support/rv8-editor/"
#endif

namespace ORVANE {

namespace {
const char kClientWindowSource[] = "app/editor/OrvaneClientWindow";
// The value of EDITORSTAT_SYNCHRONIZED, compared with the "EditorState" that the thread "Sync"
// publishes.
constexpr unsigned int kOnline = 6;

// A system value of a thread; 0 when the thread or the value is missing.
unsigned int threadSysValue(const char* thread, const char* name) {
    TMS::AbstractThread* t = TMS::getThreadByName(thread);
    const char* found = t != nullptr ? t->getName() : nullptr;
    // A thread that carries another name than the one asked for counts as missing. Callers cannot
    // tell the resulting 0 from a real value of 0.
    if (found == nullptr || strcmp(found, thread) != 0) return 0;
    KVariant v;
    if (t->getSysParam(v, name, 0) != 0) return 0;
    return v.toUInt32();
}
}  // namespace

// The position here is the index that getMMSValue() and setMMSValue() take, since m_Params is
// filled in this order. The three Confirmation entries must stay adjacent in the order Store,
// Recall, Patch, because the menu reaches them as PRM_CONFIRM_STORE plus 0 to 2.
const char* const OrvaneClientWindow::kBoundAddresses[PRM_COUNT] = {
    "/StaticSetup/Editor:0/Synchronize:0/SyncSelectedCH:0/ConsoleToEditor:0",
    "/StaticSetup/Editor:0/Synchronize:0/SyncSelectedCH:0/EditorToConsole:0",
    "/ConsoleSetup/Preference:0/Confirmation:0/Store:0",
    "/ConsoleSetup/Preference:0/Confirmation:0/Recall:0",
    "/ConsoleSetup/Preference:0/Confirmation:0/Patch:0",
    "/StaticSetup/Editor:0/Synchronize:0/EthernetAdapter:0",
    "/ConsoleSetup/Preference:0/Delay:0/Scale:0",
    "/ConsoleSetup/Preference:0/Delay:0/Frame:0",
    "/StaticSetup/Preference:0/HomeKey:0/Mode:0",
};

// Binds no parameters: the menus made here only hold indices and look the values up when used, so
// they may exist before setModelDataCollection() runs.
OrvaneClientWindow::OrvaneClientWindow(UIWidgets::IGUISystem& guiSystem, QWidget* parent)
    : QMainWindow(parent), m_GUISystem(guiSystem) {
    setAcceptDrops(true);
    resize(kDesignWidth, kDesignHeight);
    (void)setEditorWindow(guiSystem);
    Qt::WindowFlags flags = windowFlags();
    flags &= ~Qt::WindowFullscreenButtonHint;
    flags |= Qt::CustomizeWindowHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
             Qt::WindowMaximizeButtonHint | Qt::FramelessWindowHint;
    // Qt hides a widget whose window flags change, so this belongs before the window is first
    // shown.
    setWindowFlags(flags);
    (void)createFileMenu();
    (void)createSetupMenu();
    (void)createWindowMenu();
    (void)createHelpMenu();
    // Gives the bar its size now that it holds its menus; menuBarHeight() reports that height.
    menuBar()->adjustSize();
    // What the desktop's resized(int) reported: a screen of that number
    // changed its size.
    const QList<QScreen*> screens = QGuiApplication::screens();
    // The number is captured by value, so each screen reports its own position in the list.
    for (int i = 0; i < screens.size(); ++i)
        connect(screens[i], &QScreen::availableGeometryChanged, this, [this, i] { onScreenChanged(i); });
    connect(this, &OrvaneClientWindow::eventData, this, &OrvaneClientWindow::onFileOpenEvent);
}

// Every observer registration must end before the window does, or a later parameter change would
// call into a destroyed object. Null entries stand for addresses that were not found.
OrvaneClientWindow::~OrvaneClientWindow() {
    for (ModelFramework::IModelData* d : m_Params) {
        if (d == nullptr) continue;
        (void)d->unregisterObserver(*this);
        (void)d->release();
    }
    m_Params.clear();
    // After a normal close both side windows are already gone and these pointers are null, which
    // delete accepts. The channel names window has no parent, so nothing but this class deletes
    // it.
    delete m_LibSceneManager.data();
    if (!m_ChNames.isNull()) m_ChNames->removeEventFilter(this);
    delete m_ChNames.data();
    // The proxy owns the surface; the scene goes with the window.
    if (m_View != nullptr) m_View->setProxyItem(nullptr);
}

// Stacks the layers from the inside out: editor widget, proxy, scene, view, central widget. A
// failed allocation stops the stacking there and returns KERR_FAIL, which the constructor does not
// act on; the destructor therefore tests m_View.
kerr_t OrvaneClientWindow::setEditorWindow(UIWidgets::IGUISystem& guiSystem) {
    m_EditorWindow = new (std::nothrow) OrvaneEditorWindow(kDesignWidth, kDesignHeight, guiSystem);
    if (m_EditorWindow == nullptr) {
        (void)klib_cfg_dbgbrk(kClientWindowSource, __LINE__);
        return KERR_FAIL;
    }
    m_EditorWindow->setMinimumSize(kDesignWidth, kDesignHeight);
    m_ConsoleHost = m_EditorWindow->consoleHost();
    m_EditorHost = m_EditorWindow->editorHost();
    m_Scene = new (std::nothrow) QGraphicsScene(this);
    if (m_Scene == nullptr) {
        (void)klib_cfg_dbgbrk(kClientWindowSource, __LINE__);
        return KERR_FAIL;
    }
    m_Scene->setBackgroundBrush(Qt::black);
    // The scene wraps the widget in a proxy and owns it from here on. Qt embeds only top-level
    // widgets, which is why the editor window is made without a parent.
    m_Proxy = m_Scene->addWidget(m_EditorWindow);
    m_View = new (std::nothrow) OrvaneGraphicsView(this);
    if (m_View == nullptr) {
        (void)klib_cfg_dbgbrk(kClientWindowSource, __LINE__);
        return KERR_FAIL;
    }
    m_View->setBackgroundBrush(Qt::black);
    m_View->setScene(m_Scene);
    m_View->setFrameShape(QFrame::NoFrame);
    m_View->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_View->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The view takes no drops itself; the window's own drag and drop handlers deal with them.
    m_View->setAcceptDrops(false);
    m_View->setAttribute(Qt::WA_AcceptTouchEvents, true);
    // In a scroll area the touch events arrive at the viewport, so the attribute on the view alone
    // would not be enough.
    m_View->viewport()->setAttribute(Qt::WA_AcceptTouchEvents, true);
    m_View->setProxyItem(m_Proxy);
    // Qt 5.15 folds its high-quality antialiasing into the plain hint.
    m_View->setRenderHint(QPainter::Antialiasing, true);
    // Keeps the scene in the top left corner; Qt's default would centre it whenever the view is
    // larger.
    m_View->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCentralWidget(m_View);
    return 0;
}

// Null when the GUI system is of another class, so callers test the result before using it.
OrvaneClientGUI* OrvaneClientWindow::guiRoot() const { return dynamic_cast<OrvaneClientGUI*>(&m_GUISystem); }

// Asks menuWidget() rather than menuBar(), because menuBar() would create an empty bar if there
// were none.
int OrvaneClientWindow::menuBarHeight() const { return menuWidget() != nullptr ? menuWidget()->height() : 0; }

QString OrvaneClientWindow::supportAddress() { return QStringLiteral(RV8_SUPPORT_URL); }

// ------------------------------------------------------------------ menus

kerr_t OrvaneClientWindow::createFileMenu() {
    m_FileMenu = menuBar()->addMenu(tr("&File"));
    if (m_FileMenu == nullptr) return KERR_FAIL;
    QAction* load = m_FileMenu->addAction(tr("&Load"), this, &OrvaneClientWindow::onMenuFileLoad);
    load->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_O));
    QAction* save = m_FileMenu->addAction(tr("&Save"), this, &OrvaneClientWindow::onMenuFileSave);
    save->setShortcut(QKeySequence(Qt::CTRL + Qt::Key_S));
    (void)m_FileMenu->addAction(tr("&Save As"), this, &OrvaneClientWindow::onMenuFileSaveAs);
    (void)m_FileMenu->addSeparator();
    // Kept as a member because onFileMenuShow() sets its state each time the menu opens.
    m_ManagerAction =
        m_FileMenu->addAction(tr("&Manage Library/Scene"), this, &OrvaneClientWindow::onMenuSceneLibManager);
    m_ChNamesAction = m_FileMenu->addAction(tr("&Ch Names"), this, &OrvaneClientWindow::onMenuChNames);
    (void)m_FileMenu->addSeparator();
    m_InitMemoryMenu = m_FileMenu->addMenu(tr("&Initialize Memory"));
    // These two are switched by connectStatusChanged(): they can be used only while there is no
    // connection.
    m_InitCurrentAction =
        m_InitMemoryMenu->addAction(tr("&Current Memory"), this, &OrvaneClientWindow::onMenuInitCurrentMemory);
    m_InitAllAction = m_InitMemoryMenu->addAction(tr("&All Memory"), this, &OrvaneClientWindow::onMenuInitAllMemory);
    (void)m_FileMenu->addSeparator();
    QAction* exit = m_FileMenu->addAction(tr("&Exit"), this, &OrvaneClientWindow::onMenuExit);
    exit->setShortcut(QKeySequence(Qt::ALT + Qt::Key_F4));
    connect(m_FileMenu, &QMenu::aboutToShow, this, &OrvaneClientWindow::onFileMenuShow);
    return 0;
}

void OrvaneClientWindow::onFileMenuShow() {
    // Worked out on every opening, because setMenuEnabled(true) switches on all direct entries of
    // this menu without looking at the connection.
    if (m_ManagerAction != nullptr) m_ManagerAction->setEnabled(!m_Connected);
}

// Builds a submenu of exclusive choices for one parameter. texts and values are paired by
// position, and surplus entries of the longer list are dropped. A chosen value above limit is not
// written; 0xFFFFFFFF therefore means no limit.
QActionGroup* OrvaneClientWindow::addChoiceMenu(QMenu* parent, const QString& title,
                                                const std::vector<const char*>& texts,
                                                const std::vector<unsigned int>& values, unsigned int parameter,
                                                unsigned int limit) {
    QMenu* menu = parent->addMenu(title);
    QActionGroup* group = new QActionGroup(menu);
    group->setExclusive(true);
    for (size_t i = 0; i < texts.size() && i < values.size(); ++i) {
        QAction* a = menu->addAction(QString::fromUtf8(texts[i]));
        a->setCheckable(true);
        // The stored value travels with the action, so the order of the entries is free to differ
        // from the order of the values.
        a->setData(values[i]);
        group->addAction(a);
    }
    // triggered comes from the user's choice and not from setChecked(), which lets the refresh
    // below set marks without writing.
    connect(group, &QActionGroup::triggered, this, [this, parameter, limit](QAction* a) {
        if (a == nullptr || !a->isChecked()) return;
        const unsigned int value = a->data().toUInt();
        if (value > limit) return;
        (void)setMMSValue(parameter, KVariant(value));
    });
    connect(menu, &QMenu::aboutToShow, this, [this, group, parameter] {
        // Reads the parameter at each opening. A value that matches no entry leaves the marks as
        // they were.
        const unsigned int current = getMMSValue(parameter).toUInt32();
        for (QAction* a : group->actions())
            if (a->data().toUInt() == current) {
                // The group writes only on a trigger: the mark alone writes
                // nothing, and the group must see it to clear the others.
                a->setChecked(true);
                break;
            }
    });
    return group;
}

kerr_t OrvaneClientWindow::createSetupMenu() {
    m_SetupMenu = menuBar()->addMenu(tr("&Setup"));
    if (m_SetupMenu == nullptr) return KERR_FAIL;
    m_ChannelSelectLinkAction = m_SetupMenu->addAction(tr("&Channel Select Link"));
    m_ChannelSelectLinkAction->setCheckable(true);
    // One mark governs both directions: switching it on writes 1 to each parameter, switching it
    // off writes 0 to each. toggled also fires when code changes the mark, so a mere refresh has
    // to block signals.
    connect(m_ChannelSelectLinkAction, &QAction::toggled, this, [this](bool on) {
        (void)setMMSValue(PRM_SYNC_CONSOLE_TO_EDITOR, KVariant(on ? 1 : 0));
        (void)setMMSValue(PRM_SYNC_EDITOR_TO_CONSOLE, KVariant(on ? 1 : 0));
    });
    (void)m_SetupMenu->addSeparator();
    m_NetworkMenu = m_SetupMenu->addMenu(tr("&Network Interface"));
    m_NetworkGroup = new QActionGroup(m_NetworkMenu);
    m_NetworkGroup->setExclusive(true);
    // The entries are made on opening, so the submenu starts out empty.
    connect(m_NetworkMenu, &QMenu::aboutToShow, this, &OrvaneClientWindow::onNetworkMenuShow);
    connect(m_NetworkGroup, &QActionGroup::triggered, this, &OrvaneClientWindow::onMenuNetworkIF);
    (void)m_SetupMenu->addSeparator();
    QMenu* confirmation = m_SetupMenu->addMenu(tr("&Confirmation "));
    const char* const confirmTexts[3] = {"&Store", "&Recall", "&Input Patch/Output Patch"};
    for (unsigned int i = 0; i < 3; ++i) {
        QAction* a = confirmation->addAction(tr(confirmTexts[i]));
        a->setCheckable(true);
        // The texts follow the parameter order: the third entry, i = 2, writes PRM_CONFIRM_STORE +
        // 2, the address that ends in Patch:0.
        const unsigned int parameter = PRM_CONFIRM_STORE + i;
        connect(a, &QAction::toggled, this,
                [this, parameter](bool on) { (void)setMMSValue(parameter, KVariant(on ? 1 : 0)); });
        m_ConfirmActions[i] = a;
    }
    connect(confirmation, &QMenu::aboutToShow, this, [this] {
        for (unsigned int i = 0; i < 3; ++i) {
            // Only the mark: showing the menu must not write the preference.
            const QSignalBlocker quiet(m_ConfirmActions[i]);
            m_ConfirmActions[i]->setChecked(getMMSValue(PRM_CONFIRM_STORE + i).toUInt32() != 0);
        }
    });
    // The stored numbers do not follow the display order: choosing "sample" writes 4, and a stored
    // 1 marks "feet".
    m_DelayScaleGroup = addChoiceMenu(m_SetupMenu, tr("&Display Delay Scale"),
                                      {"sample", "frame", "meter", "feet", "ms"}, {4, 3, 0, 1, 2}, PRM_DELAY_SCALE, 4);
    // Here "60" comes first but is stored as 6, while "30" is 0 and "24" is 5.
    m_FrameRateGroup = addChoiceMenu(m_SetupMenu, tr("&Frame Rate"), {"60", "30", "30D", "29.97", "29.97D", "25", "24"},
                                     {6, 0, 1, 2, 3, 4, 5}, PRM_DELAY_FRAME, 6);
    (void)m_SetupMenu->addSeparator();
    // The doubled ampersand shows as a single one, since Qt takes a lone one as the mnemonic mark.
    // The stored values 0, 3 and 4 have gaps, and no limit is applied to them.
    m_HomeKeyGroup = addChoiceMenu(m_SetupMenu, tr("&Home Button Function"),
                                   {"CH Strip", "Selected Channel", "CH Strip && Selected Channel"}, {0, 3, 4},
                                   PRM_HOME_KEY, 0xFFFFFFFFu);
    connect(m_SetupMenu, &QMenu::aboutToShow, this, &OrvaneClientWindow::onSetupMenuShow);
    return 0;
}

void OrvaneClientWindow::onSetupMenuShow() {
    // The mark follows the preference without the toggle writing it back
    // (which would copy parameter 0 over parameter 1).
    const QSignalBlocker quiet(m_ChannelSelectLinkAction);
    // Only the console to editor parameter is shown. Should the two directions differ, the mark
    // says nothing about the other one until the user toggles it and sets both alike.
    m_ChannelSelectLinkAction->setChecked(getMMSValue(PRM_SYNC_CONSOLE_TO_EDITOR).toUInt32() != 0);
}

// Rebuilds the list at every opening, so that it shows the adapters present at that moment, with
// the one in use marked.
void OrvaneClientWindow::onNetworkMenuShow() {
    OrvaneClientGUI* gui = guiRoot();
    if (m_NetworkMenu == nullptr || m_NetworkGroup == nullptr || gui == nullptr) return;
    const unsigned int state = threadSysValue("Sync", "EditorState");
    const bool directIP = OrvaneEditorSetting::getInstance()->m_DirectIPMode;
    const QString inUse = gui->currentNetworkInterface();
    for (QAction* a : m_NetworkGroup->actions()) m_NetworkGroup->removeAction(a);
    // actions() returns a copy of the list, so entries can be removed while looping. deleteLater()
    // puts off the destruction until control is back in the event loop.
    for (QAction* a : m_NetworkMenu->actions()) {
        m_NetworkMenu->removeAction(a);
        a->deleteLater();
    }
    std::vector<OSSUPPORT::NetworkInterface> list;
    // On failure the menu stays empty, because the old entries are already gone.
    if (KLIB_FAILED(OSSUPPORT::GetNetworkInterfaces(list))) return;
    for (size_t i = 0; i < list.size(); ++i) {
        const QString name = QString::fromStdString(list[i].name);
        const QString display = gui->toHumanReadableInterfaceName(name);
        // An adapter without a readable name is left out, but it still uses up its position.
        if (display.isEmpty()) continue;
        QAction* a = m_NetworkMenu->addAction(QStringLiteral("&%1").arg(display));
        // Holds the position in the full adapter list, not in the menu: if the second of three
        // adapters is left out, the entries carry 0 and 2. onMenuNetworkIF() relies on this.
        a->setData(static_cast<unsigned int>(i));
        a->setCheckable(true);
        a->setChecked(name == inUse);
        // The adapter can be changed only while the link is not online and the direct IP mode is
        // off.
        a->setEnabled(state != kOnline && !directIP);
        m_NetworkGroup->addAction(a);
    }
}

void OrvaneClientWindow::onMenuNetworkIF(QAction* action) {
    if (action == nullptr) return;
    const unsigned int position = action->data().toUInt();
    // The list is read afresh and the position looked up in it, so a position that has dropped off
    // the end since the menu opened is ignored.
    std::vector<OSSUPPORT::NetworkInterface> list;
    if (KLIB_FAILED(OSSUPPORT::GetNetworkInterfaces(list)) || position >= list.size()) return;
    OrvaneClientGUI* gui = guiRoot();
    if (gui == nullptr) return;
    const std::string& name = list[position].name;
    // Choosing the adapter already in use must not disturb the link.
    if (QString::fromStdString(name) == gui->currentNetworkInterface()) return;
    // The switch comes first and the preference is stored only if it succeeded, so a failed
    // attempt leaves the old name in place. The length passed on counts the terminating zero.
    if (gui->connectNetworkIF(name.c_str()) != 0) return;
    (void)setMMSValue(PRM_ETHERNET_ADAPTER, KVariant(name.c_str(), static_cast<unsigned int>(name.size() + 1)));
}

kerr_t OrvaneClientWindow::createWindowMenu() {
    m_WindowMenu = menuBar()->addMenu(tr("&Window"));
    if (m_WindowMenu == nullptr) return KERR_FAIL;
    OrvaneEditorSetting* setting = OrvaneEditorSetting::getInstance();
    m_ZoomMenu = m_WindowMenu->addMenu(tr("&Zoom"));
    m_ZoomGroup = new QActionGroup(m_ZoomMenu);
    m_ZoomGroup->setExclusive(true);
    const char* const texts[3] = {"&100%", "&150%", "&200%"};
    const int keys[3] = {Qt::Key_1, Qt::Key_2, Qt::Key_3};
    for (unsigned int i = 0; i < 3; ++i) {
        QAction* a = m_ZoomMenu->addAction(QString::fromLatin1(texts[i]));
        a->setShortcut(QKeySequence(Qt::CTRL + Qt::ALT + keys[i]));
        a->setCheckable(true);
        // The data is the index that m_Scale uses: 0 for 100%, 1 for 150%, 2 for 200%.
        a->setData(i);
        a->setChecked(setting->m_Scale == i);
        m_ZoomGroup->addAction(a);
    }
    connect(m_ZoomGroup, &QActionGroup::triggered, this, &OrvaneClientWindow::onMenuWindowSize);
    (void)m_WindowMenu->addSeparator();
    m_MaximizeAction = m_WindowMenu->addAction(tr("&Maximize"));
    m_MaximizeAction->setCheckable(true);
    // Set before the signal is connected, so that restoring the saved state does not run
    // onMenuWindowSizeMax().
    m_MaximizeAction->setChecked(setting->m_Maximized);
    connect(m_MaximizeAction, &QAction::toggled, this, &OrvaneClientWindow::onMenuWindowSizeMax);
    connect(m_WindowMenu, &QMenu::aboutToShow, this, &OrvaneClientWindow::onMenuWindowShow);
    return 0;
}

kerr_t OrvaneClientWindow::createHelpMenu() {
    m_HelpMenu = menuBar()->addMenu(tr("&Help"));
    if (m_HelpMenu == nullptr) return KERR_FAIL;
    (void)m_HelpMenu->addAction(tr("&Help"), this,
                                [] { (void)QDesktopServices::openUrl(QUrl(supportAddress())); });
    (void)m_HelpMenu->addAction(tr("&About"), this, [this] {
        {
            // The inner block destroys the dialog before endModal() hands control back to the main
            // window.
            OrvaneEditorAboutDlg dialog(this);
            (void)editorPrompts().exec(dialog);
        }
        endModal();
    });
    (void)m_HelpMenu->addAction(tr("&Legal"), this, [this] {
        {
            // Same order as for the About dialog: destroyed first, then endModal().
            OrvaneEditorLegalDlg dialog(this);
            (void)editorPrompts().exec(dialog);
        }
        endModal();
    });
    return 0;
}

QElapsedTimer& OrvaneClientWindow::closeClock() {
    // One clock for the whole program, made on first use. It measures nothing until closeEvent()
    // starts it.
    static QElapsedTimer clock;
    return clock;
}

void OrvaneClientWindow::endModal() {
    // Enables the GUI again after a modal dialog, then makes this window the active one.
    if (OrvaneClientGUI* gui = guiRoot()) (void)gui->setOrvaneEnable(true, false);
    activateWindow();
}

// Locks or releases the File, Setup and Help menus; the Window menu is left alone, so zoom stays
// available.
kerr_t OrvaneClientWindow::setMenuEnabled(bool enabled) {
    m_MenuEnabled = enabled;
    for (QMenu* menu : {m_FileMenu, m_SetupMenu, m_HelpMenu}) {
        if (menu == nullptr) continue;
        menu->setEnabled(enabled);
        menu->menuAction()->setEnabled(enabled);
        // A disabled action ignores its shortcut too, so Ctrl+O and Ctrl+S stop working with the
        // menu. Only direct entries are touched: the two memory actions sit in a submenu and keep
        // the state connectStatusChanged() gave them.
        for (QAction* a : menu->actions()) a->setEnabled(enabled);
    }
    // A file open that had to wait is started once the menus are released. It is queued so that it
    // runs from the event loop and not inside the caller of this method.
    if (enabled && !m_PendingFileOpen.isEmpty())
        QMetaObject::invokeMethod(this, [this] { runPendingFileOpen(); }, Qt::QueuedConnection);
    return 0;
}

// ------------------------------------------------------- bound parameters

kerr_t OrvaneClientWindow::setModelDataCollection() {
    // May be called again: the old bindings are let go and all addresses are looked up anew.
    // Without a collection it fails before touching the old ones.
    ModelFramework::IModelDataCollection* models = m_GUISystem.modelDataCollection();
    if (models == nullptr) return KERR_FAIL;
    for (ModelFramework::IModelData* d : m_Params) {
        if (d == nullptr) continue;
        (void)d->unregisterObserver(*this);
        (void)d->release();
    }
    m_Params.clear();
    m_Models = models;
    for (const char* address : kBoundAddresses) {
        ModelFramework::IModelData* d = nullptr;
        // An address that cannot be found is kept as null instead of being skipped, because
        // skipping it would shift the index of every later parameter.
        if (KLIB_FAILED(models->getModelData(d, address, strlen(address)))) d = nullptr;
        if (d != nullptr) (void)d->registerObserver(*this);
        m_Params.push_back(d);
    }
    return 0;
}

KVariant OrvaneClientWindow::getMMSValue(unsigned int index) const {
    // An unknown or unbound index gives an empty string rather than an error; the length 1 is its
    // terminating zero.
    if (index >= m_Params.size() || m_Params[index] == nullptr) return KVariant("", 1);
    return m_Params[index]->value();
}

kerr_t OrvaneClientWindow::setMMSValue(unsigned int index, const KVariant& value) {
    // Unlike reading, writing to an unbound parameter reports a failure.
    if (index >= m_Params.size() || m_Params[index] == nullptr) return KERR_FAIL;
    return m_Params[index]->setValue(value, 0);
}

void OrvaneClientWindow::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    // Every bound parameter reports here, but only the adapter matters; it is recognised by the
    // identity of its object. The size test covers calls made while the list is empty or still
    // being filled.
    if (m_Params.size() <= PRM_ETHERNET_ADAPTER || &data != m_Params[PRM_ETHERNET_ADAPTER]) return;
    OrvaneClientGUI* gui = guiRoot();
    if (gui == nullptr) return;
    const KVariant value = data.value();
    const char* name = value.toString();
    // An empty name means that no adapter is chosen, so there is nothing to switch to.
    if (name == nullptr || name[0] == '\0') return;
    // Written after a switch the root made itself: handing it over again
    // would drop the link that switch just set up.
    if (QString::fromUtf8(name) == gui->currentNetworkInterface()) return;
    (void)gui->connectNetworkIF(name);
}

kerr_t OrvaneClientWindow::connectStatusChanged(bool connected) {
    // onFileMenuShow() and onMenuSceneLibManager() read this flag later, so the manager entry
    // needs no update here.
    m_Connected = connected;
    if (m_InitCurrentAction != nullptr) m_InitCurrentAction->setEnabled(!connected);
    if (m_InitAllAction != nullptr) m_InitAllAction->setEnabled(!connected);
    return 0;
}

kerr_t OrvaneClientWindow::notifyLibraryListChanged() {
    // The manager window listens to this signal once it has been created.
    emit libraryListChanged();
    return 0;
}

kerr_t OrvaneClientWindow::notifySceneListChanged() {
    emit sceneListChanged();
    return 0;
}

// ---------------------------------------------------------- side windows

void OrvaneClientWindow::onMenuSceneLibManager() {
    // Tested here as well as in the menu, since a connection may come up after the entry was
    // enabled.
    if (m_Connected) return;
    // The window is created on first use and its signals are connected just that once; later
    // openings reuse it.
    if (m_LibSceneManager.isNull()) {
        m_LibSceneManager = new (std::nothrow) OrvaneEditorLibrarySceneManagerWnd(this);
        if (m_LibSceneManager.isNull()) return;
        connect(this, &OrvaneClientWindow::libraryListChanged, m_LibSceneManager.data(),
                &OrvaneEditorLibrarySceneManagerWnd::onLibraryListChanged);
        connect(this, &OrvaneClientWindow::sceneListChanged, m_LibSceneManager.data(),
                &OrvaneEditorLibrarySceneManagerWnd::onSceneListChanged);
        connect(m_LibSceneManager.data(), &OrvaneEditorLibrarySceneManagerWnd::windowClosed, this,
                &OrvaneClientWindow::onLibSceneManagerClosed);
    }
    // While the manager is open the main GUI is disabled and the window takes no drops.
    if (OrvaneClientGUI* gui = guiRoot()) (void)gui->setOrvaneEnable(false, false);
    setAcceptDrops(false);
    m_LibSceneManager->show();
}

void OrvaneClientWindow::onLibSceneManagerClosed() {
    setAcceptDrops(true);
    // The activation also enables the GUI again, through the WindowActivate branch of event().
    activateWindow();
}

void OrvaneClientWindow::onMenuChNames() {
    if (m_ChNames.isNull()) {
        // Only the creation depends on this state; a window that already exists is shown
        // regardless.
        if (threadSysValue("GUIBridge", "MMSState") != 1) return;
        m_ChNames = new (std::nothrow) OrvaneEditorChNamesWnd(nullptr);
        if (m_ChNames.isNull()) return;
        // Centred across the main window and placed a tenth of its height down: with a height of
        // 800 it starts 80 below the top and is 700 high.
        m_ChNames->setGeometry(x() + (width() - kChNamesWidth) / 2, y() + height() / 10, kChNamesWidth,
                               height() * 7 / 8);
        (void)m_ChNames->restoreWindowSetting();
        if (OrvaneClientGUI* gui = guiRoot()) {
            connect(gui, &OrvaneClientGUI::sceneRecalled, m_ChNames.data(), &OrvaneEditorChNamesWnd::updateView);
            connect(gui, &OrvaneClientGUI::projectChanged, m_ChNames.data(), &OrvaneEditorChNamesWnd::updateView);
        }
        // Lets eventFilter() notice when this separate window becomes active.
        m_ChNames->installEventFilter(this);
    }
    m_ChNames->show();
    // show() leaves a minimised window minimised, so it has to be restored explicitly.
    if (m_ChNames->isMinimized()) m_ChNames->showNormal();
    m_ChNames->raise();
    m_ChNames->activateWindow();
}

bool OrvaneClientWindow::eventFilter(QObject* watched, QEvent* e) {
    // By its class: the filter also sees the events of its destruction.
    if (e->type() == QEvent::WindowActivate && qobject_cast<OrvaneEditorChNamesWnd*>(watched) != nullptr)
        if (OrvaneClientGUI* gui = guiRoot()) (void)gui->setOrvaneEnable(false, true);
    // The filter only watches: the event goes on to its normal handling.
    return QMainWindow::eventFilter(watched, e);
}

// ----------------------------------------------------------------- events

bool OrvaneClientWindow::event(QEvent* e) {
    // The counterpart of eventFilter(): returning to the main window gives the GUI back its
    // enabled state.
    if (e->type() == QEvent::WindowActivate)
        if (OrvaneClientGUI* gui = guiRoot()) (void)gui->setOrvaneEnable(true, false);
    // A size dragged on the frame past what the screen holds is kept.
    if (e->type() == QEvent::NonClientAreaMouseButtonRelease && !isEnableShowMaximumSize())
        (void)setWindowMaximizeButton(false);
    return QMainWindow::event(e);
}

void OrvaneClientWindow::closeEvent(QCloseEvent* e) {
    // With the close already confirmed the question is not asked again. If the user declines,
    // ignoring the event keeps the window open and nothing has been torn down.
    if (!m_CloseConfirmed && !confirmSave(CONFIRM_SAVE_EXIT)) {
        e->ignore();
        return;
    }
    // Started after the question, so the time the user spends answering is not counted.
    closeClock().start();
    delete m_LibSceneManager.data();
    // The filter comes off first, so that the window's destruction sends no events through it.
    if (!m_ChNames.isNull()) m_ChNames->removeEventFilter(this);
    delete m_ChNames.data();
    TMS::AbstractMessage m;
    kerr_t r = m.initialize(TMS::MSG_TYPE_USER, 0);
    r |= m.addData("CommandName", "Disconnect");
    // Errors are gathered with |=, so the send is attempted even if an earlier step failed. A
    // failure is only logged and does not stop the window from closing.
    r |= m.sendWithWaiting("Sync");
    if (KLIB_FAILED(r)) K_LOG("[W] OrvaneClientWindow::closeEvent - \"Disconnect\" not sent (0x%08x)\n", (unsigned)r);
    e->accept();
}

void OrvaneClientWindow::paintEvent(QPaintEvent*) {
    QPainter p(this);
    // Paints black wherever the child widgets leave the frame uncovered.
    p.fillRect(rect(), Qt::black);
}

namespace {
bool fromWindow(const QDropEvent* e, const QWidget* window) {
    // source() is null for a drag that comes from another application, so such a drag never counts
    // as the window's own.
    const QWidget* source = qobject_cast<const QWidget*>(e->source());
    return source != nullptr && source->window() == window;
}
}  // namespace

void OrvaneClientWindow::dragEnterEvent(QDragEnterEvent* e) {
    // A drag that began in this window is not passed to the file drop handling. dragLeaveEvent()
    // cannot make this test, because its event carries no source.
    if (fromWindow(e, this)) return;
    (void)OrvaneEditorDragDrop::getInstance()->dragEnterEvent(e);
}

void OrvaneClientWindow::dragLeaveEvent(QDragLeaveEvent* e) {
    (void)OrvaneEditorDragDrop::getInstance()->dragLeaveEvent(e);
}

void OrvaneClientWindow::dropEvent(QDropEvent* e) {
    if (fromWindow(e, this)) return;
    // After a drop from another program that program is still in front, so this window comes
    // forward before the drop is handled.
    activateWindow();
    raise();
    (void)OrvaneEditorDragDrop::getInstance()->dropEvent(e);
}

}  // namespace ORVANE
