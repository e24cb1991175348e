/*
 * Runs the root of the GUI: it builds model cores over the parameter fields, watches a few
 * parameters, and brings events, warnings and save/load progress to the views. Threads set an
 * event flag or post a status, and a timer or a hand-over runs the handler in the GUI thread. The
 * calls go in the order constructor, initialize, buildModelCore, watchParameters, as the developer
 * windows must exist to receive the cores and the watches belong to the cores. Closing the last
 * window takes this apart, and the destructor handles what is still left.
 */
#include "OrvaneGUI/OrvaneGUISystem.h"

#include <string.h>

#include <new>
#include <string>

#include <QApplication>
#include <QTimerEvent>

#include "Expression/DelayTimeExpressions.h"
#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/ModelCore.h"
#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/GUIHandOver.h"
#include "OrvaneGUI/OrvaneDebugConsoleWindow.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIServices.h"
#include "OrvaneGUI/OrvaneSceneFacade.h"
#include "OrvaneGUI/OrvaneWarningTable.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const char kSource[] = "lib/OrvaneGUI/OrvaneGUISystem";

// There is no 8, so a flag's id is not always its index: id 9 sits at index 8. Use findEventFlag
// to get from one to the other.
const unsigned int kEventFlagIds[9] = {0, 1, 2, 3, 4, 5, 6, 7, 9};

// The value expressions of the UI, registered under their kinds 0 to 45.
// Constructed before main: the objects are shared by every root.
const Expression::ExpressionKindTable g_UIExpressions;

// Threads told of a snapshot recall by the event player, in this order.
const char* const kRecallTargets[] = {"DeviceControl", "DSP",       "FPGA",      "HUI", "GUIBridge", "Sync",
                                      "SCPServer",     "OSCServer", "Bex",       "MIDI", "Dante",    "V2IServer"};

// The root whose copy buffer it is.
OrvaneGUISystem* g_CopyBufferRoot = nullptr;

// A paste, compare or reset to defaults imports the channel as a recall
// does, which tells no widget: every view reads what it shows again, as
// after a recall, once the operation's own handler is done.
void channelWritten(const OrvaneChInfo&) {
    // The pointer is null when no root owns the copy buffer.
    if (g_CopyBufferRoot != nullptr) (void)g_CopyBufferRoot->sendRefreshViewEvent(QString(), true);
}

}  // namespace

// The save/load progress of device control, carried to the GUI thread.
struct SaveLoadStatus {
    unsigned int type;
    unsigned int current;
    unsigned int max;
    std::string fileName;
    std::string message;
    bool stopped;
    unsigned int result;
};

// Indexed by the WATCH_ constants, so the order here must be theirs: selected channel, frame rate,
// word clock, power saving.
const char* const OrvaneGUISystem::kWatchAddress[WATCH_COUNT] = {
    "/ConsoleSetup/Common:0/SelectedCH:0",
    "/ConsoleSetup/Preference:0/Delay:0/Frame:0",
    "/Setup/WordClock:0/Source:0",
    "/ConsoleStatus/Brightness:0/PowerSaving:0",
};

// What succeeds here is remembered in m_WarningsBound and m_OwnsCopyBuffer, so the later teardown
// unregisters the callback and finalizes the copy buffer only if this root had set them up.
OrvaneGUISystem::OrvaneGUISystem()
    : UIWidgets::GUISystem(m_ModelCoreCollection, m_ExpressionCollection),
      m_FacadeCollection(createFacadeCollection()) {
    // Qt can carry a type through a queued connection only once it is registered.
    qRegisterMetaType<TMS::AbstractMessage>("TMS::AbstractMessage");
    // Type and result are unsigned in the struct, which selects the overload that builds the
    // notification. With signed values the posting overload would be called and the status would
    // be posted again without end.
    m_SaveLoadStatus = new GUIHandOver<SaveLoadStatus>(*this, [this](SaveLoadStatus& s) {
        (void)notifySaveLoadStatus(s.type, s.current, s.max, s.fileName.c_str(), s.message.c_str(), s.stopped,
                                   s.result);
    });
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // A plain QCoreApplication has no windows; it gets the event filter but no close signal.
        if (QApplication* gui = qobject_cast<QApplication*>(app))
            connect(gui, &QGuiApplication::lastWindowClosed, this, &OrvaneGUISystem::onCloseLastWindow);
        app->installEventFilter(this);
    }
    for (ModelFramework::ModelCore*& core : m_ModelCores) core = nullptr;
    (void)OrvaneGUIHelper::installFontStyles();
    if (OrvaneProductInfo::getInstance()->useDebugConsole()) createDebugConsoleWindow();

    m_WarningTable.reset(new (std::nothrow) WMSG::WarningMessageTableStatic);
    if (m_WarningTable) {
        unsigned int count = 0;
        const WMSG::WarningMessage* rows = getWarningMessageTable(count);
        WMSG::WarningManager* manager = WMSG::WarningManager::getInstance();
        // The order counts: the table is filled before the manager uses it, and the callback comes
        // last. If one step fails, m_WarningsBound is not set and startWarningTimer does nothing.
        if (m_WarningTable->initialize("JPN", rows, count) == 0 && manager->initialize(m_WarningTable.get()) == 0 &&
            manager->registCallback(*this) == 0) {
            m_WarningsBound = true;
        } else {
            K_LOG("[E] OrvaneGUISystem::OrvaneGUISystem - cannot bind the warning table\n");
        }
    }
    m_OwnsCopyBuffer = OrvaneCopyBuffer::initialize() == 0;
    if (m_OwnsCopyBuffer) {
        g_CopyBufferRoot = this;
        (void)OrvaneCopyBuffer::setChannelWritten(&channelWritten);
    }
    setLastModuleDefaults();
    // Relaxed stores are enough, because the root is published only after this loop.
    for (unsigned int i = 0; i < 9; ++i) {
        m_EventFlags[i].id = kEventFlagIds[i];
        m_EventFlags[i].pending.store(false, std::memory_order_relaxed);
    }
    setOrvaneGUIRoot(this);
}

// Also runs after onCloseLastWindow. That function sets the pointers it frees to null and clears
// m_WarningsBound, so the steps already done are passed over here.
OrvaneGUISystem::~OrvaneGUISystem() {
    // Another root may have been published since; it must stay.
    if (orvaneGUIRoot() == this) setOrvaneGUIRoot(nullptr);
    if (m_WarningsBound) (void)WMSG::WarningManager::getInstance()->unregistCallback(*this);
    (void)WMSG::WarningManager::getInstance()->finalize();
    m_WarningsBound = false;
    (void)FaderBank::DCAChList::getInstance()->finalize();
    if (m_OwnsCopyBuffer) {
        (void)OrvaneCopyBuffer::setChannelWritten(nullptr);
        g_CopyBufferRoot = nullptr;
        (void)OrvaneCopyBuffer::finalize();
    }
    releaseWatches();
    // The developer windows let go of the cores before these are deleted; the windows themselves
    // are deleted after the loop.
    releaseDeveloperModels();
    for (unsigned int i = 0; i < kFieldCount; ++i) {
        if (!m_ModelCores[i]) continue;
        (void)m_ModelCoreCollection.uninstallModel(*m_ModelCores[i]);
        delete m_ModelCores[i];
        m_ModelCores[i] = nullptr;
    }
    deleteDeveloperWindows();
    delete m_ChStripCollection;
    if (m_DebugConsoleWindow) delete m_DebugConsoleWindow.data();
}

// The index is the channel category. Product types 0, 5 and 6 are the consoles: category 6 starts
// at module 0 on them and at 8 elsewhere, and category 15 starts at 8 on them and without a module
// elsewhere.
void OrvaneGUISystem::setLastModuleDefaults() {
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    const bool console = type == 0 || type == 5 || type == 6;
    const int table[kChannelCategories] = {
        (int)kNoModule, (int)kNoModule, (int)kNoModule, 0, 0, 0, console ? 0 : 8, 1,
        (int)kNoModule, 2, 2, (int)kNoModule, 2, 3, 2, console ? 8 : (int)kNoModule};
    for (unsigned int i = 0; i < kChannelCategories; ++i) m_LastModule[i] = table[i];
}

// Only a bad category fails. A module that is neither 0 to 22 nor kNoModule is ignored with status
// 0: setting 23 keeps the module stored before.
kerr_t OrvaneGUISystem::setLastModule(unsigned int category, unsigned int module) {
    if (category >= kChannelCategories) return KERR_FAIL;
    if (module < 23 || module == kNoModule) m_LastModule[category] = (int)module;
    return 0;
}

unsigned int OrvaneGUISystem::getLastModule(unsigned int category) const {
    return category < kChannelCategories ? (unsigned int)m_LastModule[category] : kNoModule;
}

// Works once: a second call finds m_SystemThread set and fails. The thread is not owned here but
// must stay alive, as onCloseLastWindow releases it. Failing to register the expressions is only
// logged.
kerr_t OrvaneGUISystem::initialize(TMS::SystemThread& thread, TMS::ThreadLogger* logger) {
    if (m_SystemThread) return KERR_FAIL;
    (void)m_FacadeCollection->initialize("GUI", logger);
    m_SystemThread = &thread;
    (void)thread.start(TMS::AbstractMessage::getNullDataMap());
    if (g_UIExpressions.registerKinds(m_ExpressionCollection) < 0)
        K_LOG("[E] OrvaneGUISystem::initialize - cannot register the UI expressions\n");
    // No factory means no developer windows, and a window the factory cannot make stays null.
    // Later code tests both pointers before use.
    IOrvaneDeveloperWindowFactory* windows = developerWindowFactory();
    const OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    if (windows && info->useMMSExplorer()) m_Explorer = windows->createExplorer();
    if (windows && info->useZiraZuzIzev()) {
        m_Recorder = windows->createRecorder();
        if (m_Recorder)
            connect(m_Recorder, &OrvaneDeveloperWindow::recallSnapShot, this, &OrvaneGUISystem::onZiraZuzIzevRecall);
    }
    return 0;
}

OrvaneGUISystem::EventFlag* OrvaneGUISystem::findEventFlag(unsigned int id) {
    for (EventFlag& f : m_EventFlags) {
        if (f.id == id) return &f;
    }
    return nullptr;
}

// Can be called from other threads, because it touches only atomics and leaves the timer to the
// GUI thread. Triggers of one id before the next tick merge into one run of its handler. An id
// without a flag, such as 8, fails.
kerr_t OrvaneGUISystem::triggerEventFlag(unsigned int id) {
    EventFlag* flag = findEventFlag(id);
    if (!flag) return KERR_FAIL;
    // Sequentially consistent with the quiet tick's clearing below: either
    // this trigger starts the timer or that tick sees its flag.
    flag->pending.store(true);
    // Called by name, so the queued call is made and freed inside Qt: a
    // functor made here and freed in the GUI thread is ordered only by Qt's
    // own queue lock, which a race detector does not see.
    if (!m_EventFlagArmed.exchange(true)) QMetaObject::invokeMethod(this, "armEventFlagTimer", Qt::QueuedConnection);
    return 0;
}

// A Qt timer has to be started in the thread of its object, which is why triggerEventFlag queues
// this call. The test keeps a second timer from starting if one already runs.
void OrvaneGUISystem::armEventFlagTimer() {
    if (m_EventFlagTimer == 0) m_EventFlagTimer = startTimer(kEventFlagPeriodMs, Qt::CoarseTimer);
}

void OrvaneGUISystem::dispatchEventFlags() {
    // Cleared before the handler runs: a trigger during the handler is seen
    // at the next tick.
    bool any = false;
    // Handlers run in the order of the table, not of the triggers: when ids 1 and 0 are both
    // pending, the parameter change (0) is handled before the recall (1).
    for (EventFlag& f : m_EventFlags) {
        if (!f.pending.exchange(false)) continue;
        any = true;
        (void)onReceiveEvent(f.id);
    }
    // The timer stays on after a tick with work, so a burst of triggers does not stop and start it
    // each time.
    if (any) return;
    // A quiet tick: nothing wakes the GUI thread for flags until the next trigger.
    stopTimer(m_EventFlagTimer);
    m_EventFlagArmed.store(false);
    // Looks once more, because a trigger that came after the first loop but before the store above
    // saw the timer as armed and did not start it. Without this pass its flag would wait for some
    // later trigger.
    for (const EventFlag& f : m_EventFlags) {
        if (!f.pending.load()) continue;
        // If a trigger has armed the flag again in the meantime, its queued call starts the timer
        // and nothing is left to do here.
        if (!m_EventFlagArmed.exchange(true)) armEventFlagTimer();
        break;
    }
}

// The case numbers are those of kEventFlagIds. Ids from kFirstLocalEvent on go to the local
// handler. The status is 0 even for an unknown id, which is only logged and reported to the debug
// break.
kerr_t OrvaneGUISystem::onReceiveEvent(unsigned int id) {
    switch (id) {
    case 0: (void)onChangeMMSParam(); break;
    case 1: (void)onRecalled(); break;
    case 2: (void)onSceneListChanged(); break;
    case 3: (void)onLibraryListChanged(); break;
    case 4: (void)onFileListChanged(); break;
    case 5: (void)onProjectChanged(); break;
    case 6: (void)onMemoryInitialized(); break;
    case 7: (void)onIPAddressChanged(); break;
    case 9: (void)onDanteLibraryListChanged(); break;
    default:
        if (id >= kFirstLocalEvent) {
            (void)onReceiveLocalEvent(id);
        } else {
            K_LOG("[E] OrvaneGUISystem::onReceiveEvent - unknown event ID = %d\n", (int)id);
            (void)klib_cfg_dbgbrk(kSource, __LINE__);
        }
        break;
    }
    return 0;
}

void OrvaneGUISystem::timerEvent(QTimerEvent* e) {
    const int id = e->timerId();
    // The members hold 0 for a stopped timer, so an id of 0 would match one of those.
    if (id == 0) return;
    if (id == m_EventFlagTimer) {
        dispatchEventFlags();
    } else if (id == m_LEDTimer) {
        // This timer fires once. It is stopped before the update, so that a new start from then on
        // is not lost.
        stopTimer(m_LEDTimer);
        (void)updateLED();
    } else if (id == m_DCAListTimer) {
        (void)FaderBank::DCAChList::getInstance()->update();
    } else if (id == m_WarningTimer) {
        (void)updateWarningMessage();
    } else if (id == m_FlushTimer) {
        (void)sendFlushStorage();
    }
}

void OrvaneGUISystem::createDebugConsoleWindow() {
    OrvaneDebugConsoleWindow* window = new (std::nothrow) OrvaneDebugConsoleWindow(nullptr);
    if (!window) return;
    window->setAttribute(Qt::WA_DeleteOnClose, true);
    window->show();
    m_DebugConsoleWindow = window;
}

// Takes the member by reference and sets it to 0, which the start functions read as "not running".
// Stopping twice does no harm.
void OrvaneGUISystem::stopTimer(int& id) {
    if (id != 0) killTimer(id);
    id = 0;
}

void OrvaneGUISystem::startDCAListTimer() {
    if (m_DCAListTimer == 0) m_DCAListTimer = startTimer(kDCAListPeriodMs, Qt::CoarseTimer);
}

// Without a bound warning table there is nothing to poll, so the timer stays off.
void OrvaneGUISystem::startWarningTimer() {
    if (m_WarningTimer == 0 && m_WarningsBound) m_WarningTimer = startTimer(kWarningPeriodMs, Qt::CoarseTimer);
}

QWidget* OrvaneGUISystem::getFocusedWidget() const { return QApplication::focusWidget(); }

// Builds the facades and then a core for every field that has none yet, so a repeated call only
// fills gaps. A facade that cannot be built ends the call, whereas a core that fails makes the
// result KERR_FAIL and the other fields go on.
kerr_t OrvaneGUISystem::buildModelCore() {
    const kerr_t built = m_FacadeCollection->buildFacade(true, 6, kGUISubscriberId, false);
    if (KLIB_FAILED(built)) return built;
    kerr_t result = 0;
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int i = 0; i < kFieldCount; ++i) {
        MMS::IField* field = fields.field(i);
        if (!field || m_ModelCores[i]) continue;
        ModelFramework::ModelCore* core =
            new (std::nothrow) ModelFramework::ModelCore(*field, true, nullptr, kGUISubscriberId);
        if (!core) {
            result = KERR_FAIL;
            continue;
        }
        m_ModelCores[i] = core;
        // A field named "Setup" becomes "/Setup", the form in which the watch addresses begin.
        const std::string name = std::string("/") + fields.fieldInfo(i)->name;
        // A build after a release finds the name registered already.
        (void)m_ModelCoreCollection.addModelName(name.c_str());
        // A core that cannot be installed stays in m_ModelCores and is deleted with the others.
        if (m_ModelCoreCollection.installModel(*core, name.c_str()) < 0) {
            K_LOG("[E] OrvaneGUISystem::buildModelCore - cannot install %s\n", name.c_str());
            result = KERR_FAIL;
        }
        if (m_Explorer) (void)m_Explorer->addModel(core);
        if (m_Recorder) (void)m_Recorder->addModel(core);
    }
    // A null name refreshes every view; an empty one names no view.
    (void)sendRefreshViewEvent(QString(), true);
    return result;
}

// Undoes buildModelCore in reverse, the cores before the facades. The pointers become null, so a
// later build makes new cores, and the views are refreshed at the end because their models are
// gone.
kerr_t OrvaneGUISystem::releaseModelCore() {
    // The watches are objects of the cores: they go first.
    releaseWatches();
    for (unsigned int i = 0; i < kFieldCount; ++i) {
        if (!m_ModelCores[i]) continue;
        (void)m_ModelCoreCollection.uninstallModel(*m_ModelCores[i]);
        delete m_ModelCores[i];
        m_ModelCores[i] = nullptr;
    }
    (void)m_FacadeCollection->releaseFacade();
    (void)sendRefreshViewEvent(QString(), true);
    return 0;
}

kerr_t OrvaneGUISystem::onChangeMMSParam() {
    for (ModelFramework::ModelCore* core : m_ModelCores) {
        if (core) (void)core->notify();
    }
    return 0;
}

// The DCA list is brought up to date before the keys and views are told to refresh.
kerr_t OrvaneGUISystem::refreshViews() {
    K_LOG("*** OrvaneGUISystem::refreshViews\n");
    FaderBank::DCAChList* dca = FaderBank::DCAChList::getInstance();
    (void)dca->requestUpdate();
    (void)dca->update();
    if (m_UDKeyManager) (void)m_UDKeyManager->refreshAllKeys();
    (void)sendRefreshViewEvent(QString(), false);
    (void)updateFocus();
    return 0;
}

// Leaves out null if there is no collection or no data at the address. Otherwise this root is
// registered as observer and the caller holds a reference, which releaseWatches gives back.
void OrvaneGUISystem::observeAddress(const QString& address, ModelFramework::IModelData*& out) {
    out = nullptr;
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    if (!models) return;
    const QByteArray text = address.toLatin1();
    if (models->getModelData(out, text.constData(), (unsigned long)text.size()) < 0 || !out) {
        out = nullptr;
        return;
    }
    (void)out->registerObserver(*this);
}

// Releases the old watches first, so that a repeated call does not observe twice. An address that
// is not found leaves its watch null and makes the result KERR_FAIL, but the others still work.
// The three updates at the end fetch the present values, because dataChanged only follows later
// changes.
kerr_t OrvaneGUISystem::watchParameters() {
    releaseWatches();
    kerr_t result = 0;
    for (unsigned int i = 0; i < WATCH_COUNT; ++i) {
        observeAddress(QString::fromLatin1(kWatchAddress[i]), m_Watches[i]);
        if (!m_Watches[i]) result = KERR_FAIL;
    }
    (void)updateFrameRate();
    (void)updateSample();
    (void)updatePowerSavingMode();
    return result;
}

kerr_t OrvaneGUISystem::updateFrameRate() {
    ModelFramework::IModelData* w = m_Watches[WATCH_FRAME_RATE];
    if (!w) return KERR_FAIL;
    (void)Expression::DelayTimeFrameExpression::setFrameRateType(w->value());
    return 0;
}

kerr_t OrvaneGUISystem::updateSample() {
    ModelFramework::IModelData* w = m_Watches[WATCH_WORD_CLOCK];
    if (!w) return KERR_FAIL;
    (void)Expression::DelayTimeSampleExpression::setSampleType(w->value());
    return 0;
}

kerr_t OrvaneGUISystem::updatePowerSavingMode() {
    ModelFramework::IModelData* w = m_Watches[WATCH_POWER_SAVING];
    if (!w) return KERR_FAIL;
    const unsigned int mode = (unsigned int)w->value().toInt32();
    // The view opens only when the mode changes to 2. Another notice with 2 does nothing, while 2,
    // 0, 2 opens it twice.
    if (mode != m_PowerSavingMode) {
        m_PowerSavingMode = mode;
        if (mode == 2) (void)openPowerSavingView();
    }
    return 0;
}

kerr_t OrvaneGUISystem::openPowerSavingView() {
    return openView(QStringLiteral("View_PowerSaving"), UIWidgets::ViewOptions());
}

// Tells the watches apart by the address of the data object, not by name. A watch that is null can
// never match.
void OrvaneGUISystem::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (&data == m_Watches[WATCH_SELECTED_CH]) {
        (void)updateLED();
        (void)updateFxEDITLED();
    } else if (&data == m_Watches[WATCH_FRAME_RATE]) {
        (void)Expression::DelayTimeFrameExpression::setFrameRateType(data.value());
    } else if (&data == m_Watches[WATCH_WORD_CLOCK]) {
        (void)Expression::DelayTimeSampleExpression::setSampleType(data.value());
    } else if (&data == m_Watches[WATCH_POWER_SAVING]) {
        (void)updatePowerSavingMode();
    }
}

// Each pointer is cleared after its release, so the calls from releaseModelCore, watchParameters
// and the destructor can follow one another.
void OrvaneGUISystem::releaseWatches() {
    for (ModelFramework::IModelData*& w : m_Watches) {
        if (!w) continue;
        (void)w->unregisterObserver(*this);
        (void)w->release();
        w = nullptr;
    }
}

// Takes ownership: the manager set before is deleted, and null just removes it.
void OrvaneGUISystem::setUDKeyManager(IOrvaneUDKeyManager* manager) { m_UDKeyManager.reset(manager); }

kerr_t OrvaneGUISystem::UDKeyRefreshAllKeys() {
    return m_UDKeyManager ? m_UDKeyManager->refreshAllKeys() : KERR_FAIL;
}

kerr_t OrvaneGUISystem::UDKeyUpdateAllKeys() {
    return m_UDKeyManager ? m_UDKeyManager->updateAllKeys() : KERR_FAIL;
}

void OrvaneGUISystem::releaseDeveloperModels() {
    if (m_Explorer) (void)m_Explorer->releaseModels();
    if (m_Recorder) (void)m_Recorder->releaseModels();
}

void OrvaneGUISystem::deleteDeveloperWindows() {
    delete m_Recorder;
    m_Recorder = nullptr;
    delete m_Explorer;
    m_Explorer = nullptr;
}

void OrvaneGUISystem::test_SetChStripCollection(OrvaneChStripCollection* strips) {
    // Passing the collection already held must not delete it, since it would then be stored as a
    // dangling pointer.
    if (strips == m_ChStripCollection) return;
    delete m_ChStripCollection;
    m_ChStripCollection = strips;
}

// Stops the event, DCA and flush timers before it deletes anything. The developer windows go while
// the cores still exist, and the cores go before the system thread is released.
void OrvaneGUISystem::onCloseLastWindow() {
    (void)finalize();
    stopTimer(m_EventFlagTimer);
    stopTimer(m_DCAListTimer);
    stopTimer(m_FlushTimer);
    deleteDeveloperWindows();
    delete m_ChStripCollection;
    m_ChStripCollection = nullptr;
    (void)releaseModelCore();
    if (m_SystemThread) (void)m_SystemThread->release();
    // The manager must let go of the table before it goes: a warning raised
    // afterwards finds no table and is dropped.
    stopTimer(m_WarningTimer);
    // Clearing the flag keeps the destructor from unregistering a second time and makes
    // onSetMessage return early.
    if (m_WarningsBound) {
        WMSG::WarningManager* manager = WMSG::WarningManager::getInstance();
        (void)manager->unregistCallback(*this);
        (void)manager->finalize();
        m_WarningsBound = false;
    }
    m_WarningTable.reset();
    m_UDKeyManager.reset();
    (void)OrvaneSceneFacade::getInstance()->finalize();
    if (m_DebugConsoleWindow) {
        // With WA_DeleteOnClose, close() only schedules the deletion, so the window is deleted
        // here at once; Qt drops the scheduled one along with the object.
        m_DebugConsoleWindow->close();
        delete m_DebugConsoleWindow.data();
    }
}

// Closes the explorer and the debug console only. The recorder stays until the last window closes
// or the root is destroyed.
void OrvaneGUISystem::onCloseWindow() {
    delete m_Explorer;
    m_Explorer = nullptr;
    if (m_DebugConsoleWindow) {
        m_DebugConsoleWindow->close();
        delete m_DebugConsoleWindow.data();
    }
}

void OrvaneGUISystem::onZiraZuzIzevRecall() {
    // Event 1 is also the number that onReceiveEvent handles as a recall.
    for (const char* name : kRecallTargets) (void)TMS::getThreadByName(name)->sendEvent(1);
}

// Runs in the thread that raises the warning, so it does no display work; updateWarningMessage
// does that from its timer. The editor forwards nothing, and elsewhere only warnings that are in
// the table and marked for forwarding go to the "Sync" thread.
void OrvaneGUISystem::onSetMessage(const char* id, unsigned int, unsigned int, const char* text) {
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) return;
    if (!id || !m_WarningsBound || !m_WarningTable) return;
    const WMSG::WarningMessage* row = m_WarningTable->find(id);
    if (!row || !isForwardedWarning(*row)) return;
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", "SendWarningMessage");
    (void)m.addData("Id", id);
    (void)m.addData("Message", text ? text : "");
    // Never wait in the raising thread: a full queue drops the forward.
    const kerr_t sent = TMS::getThreadByName("Sync")->sendMessage(m);
    if (KLIB_FAILED(sent))
        K_LOG("[E] OrvaneGUISystem::onSetMessage - cannot forward %s (0x%08x)\n", id, (unsigned int)sent);
}

// Called on each tick of the warning timer. Nothing happens unless run() reports something. Then
// an empty list emits emptiedWarningMessage, a list without a popup emits notifyWarningMessage,
// and a popup of at least WARNING_POPUP_LEVEL opens the confirmation view.
kerr_t OrvaneGUISystem::updateWarningMessage() {
    if (!m_WarningsBound) return 0;
    WMSG::WarningManager* manager = WMSG::WarningManager::getInstance();
    if (!manager->run()) return 0;
    if (!manager->hasMessage()) {
        emit emptiedWarningMessage();
        return 0;
    }
    char popup[40];
    if (manager->getPriorPopupId(popup, sizeof popup) < 0) {
        emit notifyWarningMessage();
        return 0;
    }
    unsigned int level = 0;
    unsigned int displayTime = 0;
    char text[128];
    if (manager->getMessage(level, displayTime, text, sizeof text, popup) < 0) return 0;
    if (level >= WMSG::WARNING_POPUP_LEVEL) {
        UIWidgets::ViewOptions options;
        options[QStringLiteral("_Message")] = QString::fromUtf8(text);
        options[QStringLiteral("_Level")] = (int)manager->level2type(level);
        (void)sendOpenViewEvent(QStringLiteral("View_ConfirmWarning"), options, true);
    }
    return 0;
}

// The posting overload, told from the next one by its signed kind and status. The names are copied
// into strings because the caller's buffers need not outlive the call, and null becomes "" because
// a std::string cannot be made from a null pointer.
void OrvaneGUISystem::notifySaveLoadStatus(int kind, unsigned int current, unsigned int total, const char* name1,
                                           const char* name2, bool finished, kerr_t status) {
    m_SaveLoadStatus->post(SaveLoadStatus{(unsigned int)kind, current, total, std::string(name1 ? name1 : ""),
                                          std::string(name2 ? name2 : ""), finished, (unsigned int)status});
}

// Runs from the hand-over made in the constructor and turns one status into options for the views.
kerr_t OrvaneGUISystem::notifySaveLoadStatus(unsigned int type, unsigned int current, unsigned int max,
                                             const char* fileName, const char* message, bool isStopped,
                                             unsigned int result) {
    UIWidgets::ViewOptions options;
    options[QStringLiteral("_NotificationType")] = QStringLiteral("_ProgressSaveLoad");
    options[QStringLiteral("_Type")] = type;
    options[QStringLiteral("_FileName")] = QString::fromUtf8(fileName ? fileName : "");
    options[QStringLiteral("_IsStopped")] = isStopped;
    options[QStringLiteral("_Result")] = result;
    // A failure is sent without progress numbers or message and names no layer or view; other
    // states go to the progress bar view.
    if (KLIB_FAILED((kerr_t)result))
        return sendNotificationEvent(options, QString(), QString(), true);
    options[QStringLiteral("_Current")] = current;
    options[QStringLiteral("_Max")] = max;
    options[QStringLiteral("_Message")] = QString::fromUtf8(message ? message : "");
    return sendNotificationEvent(options, QStringLiteral("LayerConfirmation"),
                                 QStringLiteral("View_ConfirmProgressBarSaveLoad"), true);
}

}  // namespace ORVANE
