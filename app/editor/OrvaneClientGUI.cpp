/*
 * Runs the editor's shell around the console GUI: it builds the window and its views and passes
 * store, link and input events between the base root and the editor's own parts. The constructor
 * builds the window and opens the splash; the store's ready status then builds the facades, loads
 * the launch project, starts the network watch and queues the normal screens for building ahead.
 * Parameter changes are drained from the facades into the parameter facade, while link changes and
 * disconnect messages end as options posted to the connect views. Many overrides also call the
 * base, and its place before or after their own work matters.
 */
#include "OrvaneClientGUI.h"

#include <string.h>

#include <QApplication>
#include <QFileDialog>
#include <QTimer>
#include <QKeyEvent>
#include <QWheelEvent>

#include <new>

#include "ChNames/ZozoParameterFacade.h"
#include "OrvaneApplication.h"
#include "OrvaneClientWindow.h"
#include "OrvaneEditorDragDrop.h"
#include "OrvaneEditorViews.h"
#include "OrvaneEditorSetting.h"
#include "View_EditorFxEdit.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/View_Overview.h"
#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kClientGUISource[] = "app/editor/OrvaneClientGUI";
constexpr unsigned int kStatusField = 7;
constexpr int kMaxEvents = 256;
constexpr unsigned int kRootNameSize = 64;
// A facade that never runs dry must not hold the GUI thread.
constexpr unsigned int kMaxChangesPerRoot = 100000;

// Checks the name of the thread that comes back and gives null unless it matches exactly, so a
// lookup that answers with some other thread counts as not found.
TMS::AbstractThread* threadNamed(const char* wanted) {
    TMS::AbstractThread* t = TMS::getThreadByName(wanted);
    const char* name = t != nullptr ? t->getName() : nullptr;
    return name != nullptr && strcmp(name, wanted) == 0 ? t : nullptr;
}

// Gives the options as "key=value" pairs with a blank between them for the event list; a link
// state of 6 reads "_EditorState=6".
QString describe(const UIWidgets::ViewOptions& options) {
    QStringList parts;
    for (auto it = options.constBegin(); it != options.constEnd(); ++it)
        parts << it.key() + QLatin1Char('=') + it.value().toString();
    return parts.join(QLatin1Char(' '));
}

bool isProductFamilyKR(ProductType type) { return type >= 1 && type <= 4; }

}  // namespace

OrvaneClientGUI::OrvaneClientGUI() : m_Facades(createFacadeCollection()), m_ConnectedMixerName(QStringLiteral("---")) {
    // The channel-names window hears of the store's changes through its own
    // facade, fed by this root's dispatch.
    m_ParameterFacade = ZOZO::ParameterFacade::getInstance()->editorFacade();
    // Under any other kind of application object the cast gives null, and file-open requests
    // simply stay unconnected.
    if (OrvaneApplication* app = qobject_cast<OrvaneApplication*>(QCoreApplication::instance()))
        connect(app, &OrvaneApplication::fileOpen, this, &OrvaneClientGUI::onFileOpen);
    connect(this, &OrvaneClientGUI::startLibraryDrag, this, &OrvaneClientGUI::onLibraryDrag);
    // onSetMessage posts through this pointer without a null test, so it has to be set before a
    // warning can arrive, and that includes the building of the window below.
    m_WarningEvents = new GUIHandOver<QString>(*this, [this](QString& line) { recordEvent(line); });
    (void)buildGUIContents();
    (void)transitionViews(static_cast<GUIMode>(0));
}

OrvaneClientGUI::~OrvaneClientGUI() {
    stopNetworkWatch();
    // Views hang in the window's hosts: they go with it, before the holders.
    m_Window.reset();
}

kerr_t OrvaneClientGUI::initialize(TMS::SystemThread& root, TMS::ThreadLogger* logger) {
    const kerr_t r = OrvaneGUISystem::initialize(root, logger);
    // Reached only after the base has come up. The collection's own result is dropped, so a return
    // of 0 speaks for the base alone.
    if (r == 0) (void)m_Facades->initialize("GUIEDITOR", logger);
    return r;
}

// A repeated call keeps the window it finds and returns 0. The editor course is added before the
// main one, which makes it course 0; shownViewNames lists the courses in that order.
kerr_t OrvaneClientGUI::buildGUIContents() {
    if (m_Window) return 0;
    m_Window.reset(new (std::nothrow) OrvaneClientWindow(*this));
    // Both host widgets are needed, because each course is initialised on one of them. A window
    // lacking either is dropped again, so the other methods need to test m_Window for null and
    // nothing more.
    if (!m_Window || m_Window->getEditorWidget() == nullptr || m_Window->getConsoleWidget() == nullptr) {
        m_Window.reset();
        (void)klib_cfg_dbgbrk(kClientGUISource, __LINE__);
        return KERR_FAIL;
    }
    (void)qRegisterMetaType<uint32_t>("uint32_t");
    connect(m_Window.get(), &OrvaneClientWindow::resized, this, &OrvaneClientGUI::resizedEditorWindow);
    connect(this, &OrvaneClientGUI::notifySaveLoadFinished, m_Window.get(), &OrvaneClientWindow::onSaveLoadFinished);
    m_Window->updateWindowTitle();
    (void)m_EditorCourse.initialize(QStringLiteral("EditorCourse"), m_Window->getEditorWidget());
    (void)addCourse(m_EditorCourse);
    (void)m_MainCourse.initialize(QStringLiteral("MainCourse"), m_Window->getConsoleWidget());
    (void)addCourse(m_MainCourse);
    addMainLayers();
    addEditorLayers();
    registerViews();
    // Moved to the stored position before it is shown, so the window does not appear in one place
    // and then jump to another.
    m_Window->move(OrvaneEditorSetting::getInstance()->m_Pos);
    m_Window->show();
    return 0;
}

kerr_t OrvaneClientGUI::transitionViews(GUIMode mode) {
    const UIWidgets::ViewOptions none;
    switch (static_cast<unsigned int>(mode)) {
    case 0:
        (void)sendOpenViewEvent(QStringLiteral("View_OpeningSplash"), none, false);
        break;
    case GUI_MODE_NORMAL: {
        // Ends the building ahead: a buildNextScreenAhead call still waiting on its timer finds
        // the list empty and returns. Views not built by then are built as they open below.
        m_ScreensAhead.clear();
        (void)openRunModeScreens(mode);
        for (const char* view : {"View_EditorConnect", "View_EditorLibraryHome", "View_EditorFaderBank",
                                 "View_EditorMute", "View_EditorMenu", "View_EditorSendsOnFader", "View_EditorChStrip",
                                 "View_EditorMasterStrip", "View_EditorChNames", "View_EditorFxEdit"})
            (void)sendOpenViewEvent(QString::fromLatin1(view), none, false);
        (void)executeStartupLogin();
        if (m_Window) {
            (void)m_Window->setModelDataCollection();
            (void)m_Window->restorePreGeometory();
        }
        break;
    }
    case GUI_MODE_MAINTENANCE:
    // These two modes open the run-mode screens alone, without the editor's surface views, the
    // startup login or the restored window geometry.
    case GUI_MODE_DIAG:
        (void)openRunModeScreens(mode);
        break;
    default:
        break;
    }
    return 0;
}

QWidget* OrvaneClientGUI::getCurrentView(const QString& layerName) const {
    UIWidgets::ViewHolder* holder = viewOnLayer(layerName);
    return holder != nullptr ? static_cast<QWidget*>(holder->instance()) : nullptr;
}

QStringList OrvaneClientGUI::registeredViewNames() const {
    return m_RegisteredNames;
}

QStringList OrvaneClientGUI::shownViewNames() const {
    QStringList names;
    for (unsigned int c = 0; c < courseCount(); ++c)
        for (const UIWidgets::ViewLayer* l : viewCourse(c).layers())
            if (!l->viewName().isEmpty()) names << l->viewName();
    return names;
}

OrvaneChStripCollection* OrvaneClientGUI::createChStripCollection() {
    OrvaneEditorChStripCollectionFactory factory;
    return factory.create();
}

IOrvaneUDKeyManager* OrvaneClientGUI::createUDKeyManager(ModelFramework::IModelDataCollection& models) {
    return new (std::nothrow) OrvaneUDKeyManager(models);
}

// The two flags part when enable is false and menus is true: the menus stay usable, while
// eventFilter stops handing mouse, key and wheel events to the base and its shortcuts.
kerr_t OrvaneClientGUI::setOrvaneEnable(bool enable, bool menus) {
    if (m_Window) (void)m_Window->setMenuEnabled(enable || menus);
    m_Enabled = enable;
    return 0;
}

kerr_t OrvaneClientGUI::getEditorSize(QSize& size) const {
    if (!m_Window || m_Window->getEditorWidget() == nullptr) return KERR_FAIL;
    size = m_Window->getEditorWidget()->size();
    return 0;
}

QWidget* OrvaneClientGUI::getFocusedWidget() const {
    // The console screen and the editor surface share one window, shown
    // through the graphics view: its own focus widget is the one that types,
    // whichever host holds it and whether or not the view's window is active.
    QWidget* host = m_EditorCourse.widget();
    return host != nullptr ? host->window()->focusWidget() : nullptr;
}

// The two lists differ in bank 7, which only product types 1 to 4 have. Order matters, since
// setFaderBank steps through it, and neither list may be empty, because callers read front()
// unchecked.
const std::vector<unsigned int>& OrvaneClientGUI::bankCycle() const {
    static const std::vector<unsigned int> kr = {0, 3, 7, 4};
    static const std::vector<unsigned int> console = {0, 3, 4};
    return isProductFamilyKR(OrvaneProductInfo::getInstance()->productType()) ? kr : console;
}

// With the cycle 0, 3, 7, 4 a step from 3 gives 7 and a step from 4 wraps round to 0. A current
// bank outside the cycle matches nothing and leaves the first entry chosen. Asking for 7 by number
// under the cycle 0, 3, 4 also ends at 0.
kerr_t OrvaneClientGUI::setFaderBank(unsigned int mode) {
    OrvaneChStripCollection* strips = getChStripCollection();
    if (strips == nullptr) return KERR_FAIL;
    const std::vector<unsigned int>& cycle = bankCycle();
    unsigned int chosen = cycle.front();
    if (mode == 0xFFFFFFFFu) {
        const unsigned int current = static_cast<unsigned int>(strips->getFaderBankMode());
        for (size_t i = 0; i < cycle.size(); ++i)
            if (cycle[i] == current) chosen = cycle[(i + 1) % cycle.size()];
    } else {
        for (unsigned int bank : cycle)
            if (bank == mode) chosen = mode;
    }
    return strips->setFaderBankMode(static_cast<FaderBank::KindOfFaderBank>(chosen));
}

kerr_t OrvaneClientGUI::storeEditorSetting() {
    OrvaneEditorSetting* setting = OrvaneEditorSetting::getInstance();
    if (m_Window) (void)m_Window->storeGeometory(*setting);
    (void)setting->store();
    return 0;
}

kerr_t OrvaneClientGUI::setAllInputportVirtual() {
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address(&fields, kStatusField, "Status", "Slot/InputPort/Virtual");
    // Level 0 is the slot and level 1 the port, so an address with fewer than two levels has no
    // port range to walk.
    if (!address.isResolved() || address.levelNum() < 2) return KERR_FAIL;
    // Every port of every slot: the ports of the first slot alone would leave
    // the others looking connected after the link is gone.
    kerr_t result = 0;
    for (unsigned int slot = address.getChMin(0); slot <= address.getChMax(0); ++slot) {
        (void)address.setCh(0, slot);
        // The port range is read after the slot has been set, and anew for each slot, so the slots
        // need not have equally many ports.
        for (unsigned int port = address.getChMin(1); port <= address.getChMax(1); ++port) {
            (void)address.setCh(1, port);
            // Results are joined by OR: a port that fails does not stop the rest, and the sum is 0
            // only if every write returned 0. A joined value need not be one single error code.
            result |= address.setValue(KVariant(1), 0, 1, 0, 0, 0);
        }
    }
    return result;
}

QString OrvaneClientGUI::getOpenLogFilePath(const QString& fileName) const {
    if (!m_Window) return QString();
    const QString start =
        OrvaneEditorSetting::dialogFolder(OrvaneEditorSetting::getInstance()->m_OpenLogPathName) + QLatin1Char('/') +
        fileName;
    // Cancelling the dialog gives an empty string too, so a caller cannot tell it from a missing
    // window and has to treat both as "no file chosen".
    return QFileDialog::getSaveFileName(m_Window.get(), tr("Save Log File"), start,
                                        tr("Log File (*.log);;All Files (*)"));
}

void OrvaneClientGUI::setOpenLogFilePath(const QString& path) {
    (void)OrvaneEditorSetting::getInstance()->setOpenLogPathName(path);
}

kerr_t OrvaneClientGUI::setLibraryLED(bool on) {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_LibraryLED")] = on ? QStringLiteral("_ON") : QStringLiteral("_OFF");
    return sendNotificationEvent(options, QStringLiteral("LayerEditorLibraryHome"),
                                 QStringLiteral("View_EditorLibraryHome"), true);
}

// Calls the view directly, unlike setLibraryLED, which sends a notification. It therefore fails
// when the view has no holder, has not been built yet or is of another class.
kerr_t OrvaneClientGUI::setFxEDITLED(unsigned int status, bool flag) {
    UIWidgets::ViewHolder* holder = viewHolder(QStringLiteral("View_EditorFxEdit"));
    View_EditorFxEdit* view = holder != nullptr ? qobject_cast<View_EditorFxEdit*>(holder->instance()) : nullptr;
    return view != nullptr ? view->setFxEditStatus(status, flag) : KERR_FAIL;
}

kerr_t OrvaneClientGUI::openChNamesWindow() {
    if (!m_Window) return KERR_FAIL;
    m_Window->onMenuChNames();
    return 0;
}

// The base is given the caller's own result, and only the signal carries the changed one. A job
// finished at 3 of 10 with result 0 is emitted as 0x80000000, one finished at 10 of 10 as 0, and a
// failure code passes unchanged. Progress that is not finished emits nothing.
kerr_t OrvaneClientGUI::notifySaveLoadStatus(unsigned int type, unsigned int current, unsigned int max,
                                             const char* fileName, const char* message, bool finished,
                                             unsigned int result) {
    (void)OrvaneGUISystem::notifySaveLoadStatus(type, current, max, fileName, message, finished, result);
    // A job that stopped short (aborted) ends without a result code of its
    // own: it is no success, so nothing waiting for the save runs.
    if (finished && result == 0 && current != max) result = 0x80000000u;
    if (finished) emit notifySaveLoadFinished(type, QString::fromUtf8(fileName ? fileName : ""), result);
    return 0;
}

kerr_t OrvaneClientGUI::refreshContextMenu() {
    return sendRefreshViewEvent(QStringLiteral("View_EditorMenu"), false);
}

// Tells the menu layer which context view is current. When there is none, nothing is sent, and the
// menu is not told that the former one has gone.
kerr_t OrvaneClientGUI::updateContextView() {
    QString name;
    if (findCurrentContextView(name)) {
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_CurrentView")] = name;
        (void)sendNotificationEvent(options, QStringLiteral("LayerEditorMenu"), QString(), true);
    }
    return 0;
}

kerr_t OrvaneClientGUI::viewOpened(const QString& layerName, const QString& viewName) {
    // The base goes first: updateContextView looks up the current context view, and that has to be
    // asked after the change. The same holds in viewClosed.
    const kerr_t r = OrvaneGUISystem::viewOpened(layerName, viewName);
    (void)updateContextView();
    return r;
}

kerr_t OrvaneClientGUI::viewClosed(const QString& layerName, const QString& viewName) {
    const kerr_t r = OrvaneGUISystem::viewClosed(layerName, viewName);
    (void)updateContextView();
    return r;
}

kerr_t OrvaneClientGUI::startDragEvent(const QString& filePath, const QString& title) {
    // The constructor ties this signal to onLibraryDrag. With Qt's automatic connection, a call
    // from this object's own thread runs the slot at once, and one from another thread is queued.
    emit startLibraryDrag(filePath, title);
    return 0;
}

void OrvaneClientGUI::onLibraryDrag(QString filePath, QString title) {
    if (m_Window) (void)OrvaneEditorDragDrop::getInstance()->startDragLibrary(m_Window.get(), filePath, title);
}

void OrvaneClientGUI::onFileOpen(QString filePath) {
    // A request that comes before the store is ready is dropped here but not lost:
    // OrvaneApplication has already kept the path, and the first ready status loads it from there.
    if (m_StoreStatus == MMSSTAT_READY && m_Window) m_Window->onFileOpenEvent(filePath);
}

kerr_t OrvaneClientGUI::onChangeMMSStatus(MMSSTAT status) {
    const kerr_t base = OrvaneGUISystem::onChangeMMSStatus(status);
    m_StoreStatus = status;
    // On release the parameter facade is finalised before the facades that feed it go. The ready
    // branch runs the other way round: facades first, then the parameter facade.
    if (status == MMSSTAT_RELEASING) {
        if (m_ParameterFacade != nullptr) (void)m_ParameterFacade->finalize();
        (void)m_Facades->releaseFacade();
        return base;
    }
    if (status != MMSSTAT_READY) return base;
    const kerr_t built = m_Facades->buildFacade(true, 6, kEditorSubscriberId, false);
    if (m_ParameterFacade != nullptr) (void)m_ParameterFacade->initialize();
    // A second ready must neither connect the watch again nor start a second
    // timer.
    if (!m_NetworkWatchStarted) {
        // Set before the project is loaded, so a ready status that arrives during the load passes
        // this block by instead of loading a second time.
        m_NetworkWatchStarted = true;
        // The project named on the command line, once: no save question, and
        // the editor is not connected yet.
        if (OrvaneApplication* app = qobject_cast<OrvaneApplication*>(QCoreApplication::instance()))
            if (m_Window && !app->projectFilePath().isEmpty()) (void)m_Window->loadProjectFile(app->projectFilePath());
        (void)startNetworkInterface();
    }
    buildNormalScreensAhead();
    return built;
}

void OrvaneClientGUI::buildNormalScreensAhead() {
    // A ready status that comes while names are still queued must not refill the list: every view
    // would stand in it twice, and a second chain of timers would run beside the first.
    if (productState() == 1 || runMode() != 0 || !m_ScreensAhead.isEmpty()) return;
    // As the normal mode opens them: the fonts of the language first, the
    // home view the home key names.
    (void)OrvaneGUIHelper::setMultiLanguageFont();
    // Home mode 3 queues View_SelChView, and any other value queues View_Overview.
    const unsigned int home = getModelValue(QStringLiteral("/StaticSetup/Preference:0/HomeKey:0/Mode:0")).toUInt32();
    m_ScreensAhead << QStringLiteral("View_ToolBar")
                   << (home == 3 ? QStringLiteral("View_SelChView") : QStringLiteral("View_Overview"));
    for (const char* view : {"View_EditorChStrip", "View_EditorMasterStrip", "View_EditorFxEdit", "View_EditorMute",
                             "View_EditorSendsOnFader", "View_EditorMenu", "View_EditorFaderBank",
                             "View_EditorLibraryHome", "View_EditorConnect", "View_EditorChNames"})
        m_ScreensAhead << QString::fromLatin1(view);
    QTimer::singleShot(0, this, [this] { buildNextScreenAhead(); });
}

void OrvaneClientGUI::buildNextScreenAhead() {
    if (m_ScreensAhead.isEmpty() || productState() == 1) return;
    // The name leaves the list before the build is tried, so a view that cannot be built is passed
    // over rather than tried again on every turn.
    const QString name = m_ScreensAhead.takeFirst();
    // instance() is tested before getViewInstance() builds one, so a view that has been opened in
    // the meantime is left as it is. The overview then gets one more step, which builds its shown
    // bank as well.
    UIWidgets::ViewHolder* holder = viewHolder(name);
    // Only a holder that keeps its instance opens the one built here.
    if (holder != nullptr && holder->keepInstance() && holder->instance() == nullptr &&
        holder->getViewInstance() >= 0)
        if (auto* overview = qobject_cast<View_Overview*>(holder->instance())) overview->buildShownBankAhead();
    if (!m_ScreensAhead.isEmpty()) QTimer::singleShot(0, this, [this] { buildNextScreenAhead(); });
}

DeviceControl::IFacade* OrvaneClientGUI::editorFacade(unsigned int field) const {
    // A collection of another class gives null here, and onChangeMMSParam then passes over all its
    // fields.
    OrvaneFacadeCollection* facades = dynamic_cast<OrvaneFacadeCollection*>(m_Facades.get());
    return facades != nullptr ? facades->getFacade(field) : nullptr;
}

// Walks the fields, then the roots of each field, then the changes of each root. A field or root
// that cannot be read is skipped without holding up the others, and the base gets its call at the
// end whatever happened before.
kerr_t OrvaneClientGUI::onChangeMMSParam() {
    if (m_ParameterFacade != nullptr) {
        for (unsigned int field = 0; field < OrvaneFacadeCollection::FACADE_NUM; ++field) {
            DeviceControl::IFacade* facade = editorFacade(field);
            if (facade == nullptr) continue;
            unsigned int roots = 0;
            if (KLIB_FAILED(facade->getRootNum(&roots))) continue;
            for (unsigned int n = 0; n < roots; ++n) {
                char root[kRootNameSize] = {};
                if (KLIB_FAILED(facade->getRootIdentifier(root, n))) continue;
                // The start stays at zero for all calls on a root, so the loop itself does not
                // advance: it relies on the facade to report a different change each time. A
                // failed call or zero levels means that the root is drained.
                const unsigned int start[kAddressLevels] = {}, startIndexes[kAddressLevels] = {};
                for (unsigned int count = 0; count < kMaxChangesPerRoot; ++count) {
                    // Cleared anew on every turn, so an address of few levels carries nothing over
                    // from a longer one before it.
                    unsigned int fast[kAddressLevels] = {}, indexes[kAddressLevels] = {}, levels = 0;
                    if (KLIB_FAILED(facade->getChangedPrmAddrFast(fast, indexes, &levels, kAddressLevels, root, start,
                                                                  startIndexes, 0, 1)) ||
                        levels == 0)
                        break;
                    m_ParameterFacade->onChangeMMSParam(field, root, fast, indexes, levels);
                }
            }
        }
    }
    return OrvaneGUISystem::onChangeMMSParam();
}

kerr_t OrvaneClientGUI::onRecalled() {
    // Sent before the base handles the recall, so directly connected slots run ahead of the base's
    // work. onProjectChanged keeps the same order.
    emit sceneRecalled();
    return OrvaneGUISystem::onRecalled();
}

kerr_t OrvaneClientGUI::onProjectChanged() {
    emit projectChanged();
    return OrvaneGUISystem::onProjectChanged();
}

kerr_t OrvaneClientGUI::onLibraryListChanged() {
    if (m_Window) (void)m_Window->notifyLibraryListChanged();
    return OrvaneGUISystem::onLibraryListChanged();
}

kerr_t OrvaneClientGUI::onSceneListChanged() {
    if (m_Window) (void)m_Window->notifySceneListChanged();
    return OrvaneGUISystem::onSceneListChanged();
}

void OrvaneClientGUI::onChangeSystemInfo() {
    TMS::AbstractThread* bridge = threadNamed("GUIBridge");
    // Without the bridge thread the base is not called either.
    if (bridge == nullptr) return;
    OrvaneGUISystem::onChangeSystemInfo();
    if (!bridge->isSysParamChanged("EditorState", 0, true)) return;
    KVariant state;
    // A failed read leaves the last known link state in place instead of passing for a lost link.
    if (bridge->getSysParam(state, "EditorState", 0) != 0) return;
    applyEditorState(state.toUInt32());
}

void OrvaneClientGUI::applyEditorState(unsigned int state) {
    // m_LinkState starts at 0, so a first report of 0 ends here too, and no ports are marked at
    // startup. They are marked when the state falls back to 0 from another value.
    if (state == m_LinkState) return;
    m_LinkState = state;
    // State 5 still tells the window it is offline, and 6 is the first to count as online. The
    // connect views get the plain number, so they can tell the states between apart.
    if (m_Window) (void)m_Window->connectStatusChanged(state > kBusyMax);
    if (state == kLinkNone) (void)setAllInputportVirtual();
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_EditorState")] = state;
    postToConnectViews(options);
}

// Sends the same options to the popup and to the connect view, so neither caller has to know which
// of them is showing, and notes them once in the event list.
void OrvaneClientGUI::postToConnectViews(const UIWidgets::ViewOptions& options) {
    (void)sendNotificationEvent(options, QStringLiteral("LayerEditorPopup"), QStringLiteral("View_EditorPopupConnect"),
                                true);
    (void)sendNotificationEvent(options, QStringLiteral("LayerEditorConnect"), QStringLiteral("View_EditorConnect"),
                                true);
    recordEvent(QStringLiteral("notification ") + describe(options));
}

void OrvaneClientGUI::onReceiveMessage(TMS::AbstractMessage message) {
    OrvaneGUISystem::onReceiveMessage(message);
    // Only messages with id 0 are read as commands. Each of them is recorded, even one without a
    // name, but just "Disconnected" goes on to the views.
    if (message.messageId() != 0) return;
    const char* command = message.data("CommandName").toString();
    recordEvent(QStringLiteral("message ") + QString::fromUtf8(command != nullptr ? command : ""));
    if (command == nullptr || strcmp(command, "Disconnected") != 0) return;
    // The views get "_DisconnectedReason" in any case, empty when the message has none;
    // "_RefusedPC" and "_RefusedConsole" are there only for a side whose record the message
    // carries.
    const char* reason = message.data("Reason").toString();
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_DisconnectedReason")] = QString::fromUtf8(reason != nullptr ? reason : "");
    // A refusal for newer edits says what each side holds.
    for (const char* side : {"PC", "Console"})
        if (const char* record = message.data(side).toString())
            options[QStringLiteral("_Refused") + QLatin1String(side)] = QString::fromUtf8(record);
    postToConnectViews(options);
}

void OrvaneClientGUI::onSetMessage(const char* id, unsigned int level, unsigned int displayTime, const char* text) {
    OrvaneGUISystem::onSetMessage(id, level, displayTime, text);
    // Raised on any thread: recorded on the GUI thread.
    const QString line = QStringLiteral("warning %1 %2").arg(QString::fromUtf8(id ? id : ""),
                                                                QString::fromUtf8(text ? text : ""));
    // What is posted is a QString with its own copy of id and text, because the raw pointers need
    // not outlive this call and the line may be recorded later.
    m_WarningEvents->post(line);
}

// Control characters such as line breaks become blanks, so that an event stays on one line. With
// 256 entries held, the oldest goes before the new one is added, and the list never grows past
// that.
void OrvaneClientGUI::recordEvent(const QString& text) {
    QString line = text;
    for (QChar& c : line)
        if (c.unicode() < 0x20) c = QLatin1Char(' ');
    if (m_Events.size() >= kMaxEvents) m_Events.removeFirst();
    m_Events.append(line);
}

// The settings are stored first, while the window is still there to give its geometry, and the
// parameter facade is finalised before its source is released. A releasing status runs those last
// two steps as well, so both must bear being called twice.
void OrvaneClientGUI::onCloseLastWindow() {
    (void)storeEditorSetting();
    stopNetworkWatch();
    if (m_ParameterFacade != nullptr) (void)m_ParameterFacade->finalize();
    (void)m_Facades->releaseFacade();
    OrvaneGUISystem::onCloseLastWindow();
}

void OrvaneClientGUI::resizedEditorWindow(QSize oldSize, QSize newSize) {
    // An old size without area means there was no earlier layout to adapt, so the views stay where
    // they are.
    if (oldSize.width() <= 0 || oldSize.height() <= 0) return;
    const int w = newSize.width(), h = newSize.height();
    if (QWidget* v = getCurrentView(QStringLiteral("LayerEditorPopup"))) v->resize(w, h);
    // Keeps the master strip at the right edge: at a width of 1280 it starts at 1013 and ends at
    // 1273, 7 short of the edge. The channel strip takes up the change in width, and both reach
    // down to the bottom from 480.
    if (QWidget* v = getCurrentView(QStringLiteral("LayerEditorMasterStrip"))) {
        v->move(w - 267, 480);
        v->resize(260, h - 480);
    }
    if (QWidget* v = getCurrentView(QStringLiteral("LayerEditorSendsOnFader"))) v->move(w - 154, 4);
    if (QWidget* v = getCurrentView(QStringLiteral("LayerEditorChStrip"))) v->resize(w - 419, h - 480);
    // Keeps menu and mute at a fixed distance from the centre, so they move by half the change in
    // width: x is 926 at 1280 and 1026 at 1480.
    const int x = (w - kEditorWidth) / 2 + 926;
    if (QWidget* v = getCurrentView(QStringLiteral("LayerEditorMenu"))) v->move(x, 126);
    if (QWidget* v = getCurrentView(QStringLiteral("LayerEditorMute"))) v->move(x, 4);
}

bool OrvaneClientGUI::invokeShortcutKey(QKeyEvent* e) {
    // Control+Alt+1 to 3 are the zoom entries of the Window menu.
    if (e->type() == QEvent::KeyPress && (e->modifiers() & Qt::ControlModifier) &&
        !(e->modifiers() & (Qt::ShiftModifier | Qt::AltModifier))) {
        unsigned int wanted = 0xFFFFFFFFu;
        switch (e->key()) {
        case Qt::Key_1: wanted = 0; break;
        case Qt::Key_2: wanted = 3; break;
        case Qt::Key_3: wanted = 4; break;
        default: break;
        }
        if (wanted != 0xFFFFFFFFu) {
            // The wanted banks 0, 3 and 4 stand in both cycles, so the first entry is a mere
            // fallback. Bank 7 has no key here and is reached by stepping with setFaderBank.
            const std::vector<unsigned int>& cycle = bankCycle();
            unsigned int bank = cycle.front();
            for (unsigned int b : cycle)
                if (b == wanted) bank = b;
            if (OrvaneChStripCollection* strips = getChStripCollection())
                (void)strips->setFaderBankMode(static_cast<FaderBank::KindOfFaderBank>(bank));
            // The key counts as used even without a strip collection, so the base does not act on
            // it as well.
            return true;
        }
    }
    return OrvaneGUISystem::invokeShortcutKey(e);
}

bool OrvaneClientGUI::invokeShortcutWheel(QWheelEvent* e) {
    // A wheel event without an angle step gives no direction to act on. It ends here, marked as
    // ignored, and does not reach the base's shortcut.
    if (e->angleDelta().isNull()) {
        e->ignore();
        return true;
    }
    return OrvaneGUISystem::invokeShortcutWheel(e);
}

bool OrvaneClientGUI::eventFilter(QObject* watched, QEvent* e) {
    // Only mouse, key and wheel events depend on the enabled flag; all other types reach the base
    // in either state. Returning false lets the event go on to the watched object.
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
        // A disabled surface lets input reach its widgets without shortcuts.
        if (!m_Enabled) return false;
        break;
    default:
        break;
    }
    // The base's filter runs the shortcuts, this root's overrides first.
    return OrvaneGUISystem::eventFilter(watched, e);
}

void OrvaneClientGUI::timerEvent(QTimerEvent* e) {
    OrvaneGUISystem::timerEvent(e);
    // m_NetworkTimer is 0 while no watch runs, so the test for zero keeps an event from matching a
    // watch that is not there.
    if (e->timerId() != 0 && e->timerId() == m_NetworkTimer) (void)checkNetworkInterfaces();
}

}  // namespace ORVANE
