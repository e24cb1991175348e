/*
 * Runs the panel side of the console: opens the panel port, brings up the PNFD sub-CPU, then
 * serves run modes, messages, model values and timers. TIMER_STARTUP steps m_StartupState from
 * detection through configuration and the wait for the applications to running; a change to run
 * mode 0 then builds the views. The PLIO applications ask for turns through requestUpdateElement
 * and requestUpdatePanel, and onReceiveSubCPUEvent and onUpdatePanelRequested grant them.
 * m_OperationMode selects the helper that run drives. A set m_Observer marks the system as
 * initialised, and finalize clears it last.
 */
#include "OrvaneHUI/OrvaneHUISystem.h"

#include <string.h>

#include <new>
#include <string>

#include "DiagFramework/DiagFramework.h"
#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/ModelCore.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDebug.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIDiagnostics.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderIQC.h"
#include "OrvaneHUI/OrvaneHUIFaderPositionLib.h"
#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"
#include "OrvaneHUI/OrvaneHUIViewLayerBase.h"
#include "TMS/AbstractMessage.h"
#include "UI/HUISystem/System/HUIView.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

const kerr_t kHUISystemFail = (kerr_t)0x80000000;

// The panel's expression kinds 0 to 44; kind 17 is the PEQ type here.
const Expression::ExpressionKindTable& panelExpressionKinds() {
    // Built on first use and kept until the program ends, so the reference and the address of
    // peqType handed out in initialize stay valid.
    static const Expression::ExpressionKindTable table;
    return table;
}

// The id of the calling thread, or 0 if it cannot be read. buildModelCore ties facades and cores
// to it, so it has to run on the panel thread.
unsigned int panelTaskId() {
    uint16_t id = 0;
    return oswrap_GetTskId(&id) == 0 ? id : 0;
}

// A missing item gives a null text and matches nothing.
bool messageTextIs(const TMS::AbstractMessage& message, const char* item, const char* text) {
    const char* value = message.data(item).toString();
    return value && strcmp(value, text) == 0;
}

}  // namespace

// The allocation may fail, which is why each later use of m_PanelEvent tests it.
OrvaneHUISystem::OrvaneHUISystem() : m_Mutex("HUISystem") {
    loadUpdateImage();
    m_PanelEvent = new (std::nothrow) OrvaneHUIPanelEventForGUI();
}

OrvaneHUISystem::~OrvaneHUISystem() {
    delete m_PanelEvent;
    m_PanelEvent = nullptr;
    (void)finalize();
    // finalize returns early when the system was never initialised and then leaves the image, so
    // it is freed here as well.
    delete[] m_UpdateImage;
    m_UpdateImage = nullptr;
    (void)releaseModelCore();
}

// Undoes the helper allocations when the port cannot be set up. m_Observer is still null at that
// point, so initialize can be tried again.
kerr_t OrvaneHUISystem::failInitialize() {
    delete m_Diagnostics;
    delete m_Debug;
    delete m_Calibration;
    delete m_FaderIQC;
    m_Diagnostics = nullptr;
    m_Debug = nullptr;
    m_Calibration = nullptr;
    m_FaderIQC = nullptr;
    return kHUISystemFail;
}

// Creates the helpers, opens the port, starts the sub-CPU and the base system, and then takes the
// first start-up step itself. Detection goes on in the timer, so a return does not mean that the
// panel has answered.
kerr_t OrvaneHUISystem::initialize(HUISYSTEM::IHUIEventObserver& observer, TMS::ThreadLogger* logger,
                                   HUISYSTEM::PanelTimerController* controller) {
    if (m_Observer) return kHUISystemFail;
    m_Timers = controller;
    delete m_Diagnostics;
    delete m_Debug;
    delete m_Calibration;
    delete m_FaderIQC;
    m_Diagnostics = new (std::nothrow) OrvaneHUIDiagnostics();
    m_Debug = new (std::nothrow) OrvaneHUIDebug();
    m_Calibration = new (std::nothrow) OrvaneHUICalibration();
    m_FaderIQC = new (std::nothrow) OrvaneHUIFaderIQC();

    (void)m_Facades.initialize("HUI", logger);
    (void)m_Expressions.clear();
    (void)panelExpressionKinds().registerKinds(m_Expressions, 44, &panelExpressionKinds().peqType);

    if (!m_Port) m_Port = COMM::makeCommPort(0);
    if (!m_Port) {
        K_LOG("[E] OrvaneHUIThread::startCommunication - cannot create CommPort!\n");
        return failInitialize();
    }
    (void)m_Port->setPacketChecker(&m_PacketChecker);
    // The wrapper is built on the port, so on failure and in finalize it is deleted before the
    // port.
    if (!m_Wrapper) m_Wrapper = new (std::nothrow) PLIO::CommPortWrapperForUnderPort(*m_Port, *this);
    if (!m_Wrapper) {
        K_LOG("[E] OrvaneHUIThread::startCommunication - cannot create CommPortWrapperForUnderPort!\n");
        delete m_Port;
        m_Port = nullptr;
        return failInitialize();
    }
    (void)m_Wrapper->setDummyPacketIssuer(&m_PacketMaker);
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    // Without its port the panel cannot answer: the start-up would only
    // wait out its detection attempts before publishing a missing panel.
    if (m_Wrapper->open(info->huiPort(), info->huiBaudRate()) < 0) {
        K_LOG("[E] OrvaneHUIThread::startCommunication - cannot open the panel port %u!\n", info->huiPort());
        delete m_Wrapper;
        m_Wrapper = nullptr;
        delete m_Port;
        m_Port = nullptr;
        return failInitialize();
    }
    // Must be set before the sub-CPU starts: its applications ask for their first turn during
    // initialize, and requestUpdateElement can pass that on only with an observer.
    m_Observer = &observer;

    (void)m_SubCPU.initialize("PNFD", 0, 3, 0x30, gPNFD_Info, gPNFD_Assign, *this, *m_Wrapper, controller);
    if (m_Diagnostics) (void)m_Diagnostics->setSubCPU(&m_SubCPU);
    if (m_Debug) (void)m_Debug->setSubCPU(&m_SubCPU);
    if (m_Calibration) (void)m_Calibration->setSubCPU(&m_SubCPU);
    if (m_FaderIQC) (void)m_FaderIQC->setSubCPU(&m_SubCPU);
    // The look-up needs the elements that the sub-CPU has just registered. A key that is not found
    // stays null and counts as not operated.
    m_BootKeys[0] = OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/Home");
    m_BootKeys[1] = OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/UDefKey1");
    m_BootKeys[2] = OrvaneHUISubCPU::getSwitchElementDirectory("PNFD/UDefKey6");

    const kerr_t result = HUISystem::initialize(m_Mutex, 10, observer, m_ModelCores, m_Expressions);
    if (m_Diagnostics) (void)m_Diagnostics->setCurrentHUIObject(this);
    if (m_Calibration) (void)m_Calibration->setCurrentHUIObject(this);
    if (m_FaderIQC) (void)m_FaderIQC->setCurrentHUIObject(this);

    m_DetectAttempts = 0;
    m_DetectWait = DETECTION_WAIT_TICKS;
    m_ApplicationWait = APPLICATION_WAIT_TICKS;
    const ApplicationType app = info->applicationType();
    const bool panel = app == APPLICATION_FIRMWARE || app == APPLICATION_FADER_IQC;
    // Only the firmware and the fader inspection application look for a panel; the others skip
    // detection and start at configuration.
    m_StartupState = panel ? STARTUP_DETECT : STARTUP_CONFIGURE;
    (void)oswrap_Get1msCount(&m_LastStartupStep);
    // The first step runs at once instead of waiting for the timer.
    startupStep();
    (void)addTimer(TIMER_STARTUP, STARTUP_POLL_MS, false);
    (void)getTimer(TIMER_STARTUP)->start();
    if (panel) {
        (void)addTimer(TIMER_SYNC, SYNC_PERIOD_MS, false);
        (void)getTimer(TIMER_SYNC)->start();
    }
    return result;
}

// Takes everything down in reverse dependence: timers and views, the port, the base system, the
// helpers, the sub-CPU, then wrapper and port objects. A call without a preceding initialize
// releases the model cores and reports failure.
kerr_t OrvaneHUISystem::finalize() {
    if (!m_Observer) {
        // The model cores follow the store also when the panel never
        // started: their facades go back before the store does.
        (void)releaseModelCore();
        return kHUISystemFail;
    }
    (void)getTimer(TIMER_STARTUP)->stop();
    (void)getTimer(TIMER_SYNC)->stop();
    (void)hide();
    // Closed while the sub-CPU still exists, so its applications are deleted only after the port
    // has stopped.
    if (m_Wrapper) (void)m_Wrapper->close();
    (void)HUISystem::finalize();
    delete m_FaderIQC;
    delete m_Calibration;
    delete m_Diagnostics;
    delete m_Debug;
    m_FaderIQC = nullptr;
    m_Calibration = nullptr;
    m_Diagnostics = nullptr;
    m_Debug = nullptr;
    delete[] m_UpdateImage;
    m_UpdateImage = nullptr;
    (void)m_SubCPU.finalize();
    // The sub-CPU's stack uses a sub-port made by the wrapper, so the wrapper has to outlive it.
    delete m_Wrapper;
    m_Wrapper = nullptr;
    delete m_Port;
    m_Port = nullptr;
    (void)releaseModelCore();
    // These pointed at switch elements that went with the sub-CPU.
    m_BootKeys[0] = m_BootKeys[1] = m_BootKeys[2] = nullptr;
    m_Started = false;
    m_Observer = nullptr;
    return 0;
}

// During a sub-CPU update both timers are ignored; run drives the update instead.
kerr_t OrvaneHUISystem::onTimer(unsigned int id, unsigned int) {
    if (m_OperationMode == OPERATION_SUBCPU_UPDATE) return 0;
    if (id == TIMER_STARTUP) {
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        // The timer polls more often than the steps are due: a step is taken when
        // STARTUP_PERIOD_MS has passed, or earlier when the awaited answer is in. The unsigned
        // difference survives a counter wrap: from 0xFFFFFFFB to 5 is 10.
        if (now - m_LastStartupStep < STARTUP_PERIOD_MS && !startupAnswerArrived()) return 0;
        m_LastStartupStep = now;
        startupStep();
    } else if (id == TIMER_SYNC) {
        // No fader or LED service until waitForApplications has finished.
        if (!m_Started) return 0;
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        (void)m_SubCPU.onSyncTimer(now, m_SyncPhase);
        // Counts 0, 1, 2, 3, 4 and back to 0; the sub-CPU serves its LEDs in phase 0.
        m_SyncPhase = (unsigned char)(m_SyncPhase >= 4 ? 0 : m_SyncPhase + 1);
        (void)m_SubCPU.run();
    } else {
        K_LOG("OrvaneHUISystem::onTimer() - invalid timerID : %d\n", id);
    }
    return 0;
}

// One pass of the start-up state machine. A silent board costs one count of m_DetectWait per step,
// and after DETECTION_ATTEMPTS requests start-up goes on without it.
void OrvaneHUISystem::startupStep() {
    // A step may hand over to the next state at once.
    bool again = true;
    while (again) {
        again = false;
        switch (m_StartupState) {
        case STARTUP_DETECT:
            (void)m_SubCPU.plioStart();
            ++m_DetectAttempts;
            m_DetectWait = DETECTION_WAIT_TICKS;
            m_StartupState = STARTUP_WAIT_DETECTION;
            K_LOG("#################### [HUI] Panel detecting...\n");
            break;
        case STARTUP_WAIT_DETECTION:
            // A board that has answered is taken at once; the wait only
            // bounds a silent one.
            if (m_DetectWait != 0 && !m_SubCPU.isConnected()) {
                // With a wait of 3, three steps count down to 0 and the fourth decides between
                // another attempt and giving up.
                --m_DetectWait;
                break;
            }
            if (m_SubCPU.isConnected()) {
                // Latched here for isConnectionProper, whereas getConnectionPattern asks the
                // sub-CPU anew.
                m_ConnectionPattern = CONNECTION_PNFD;
                m_StartupState = STARTUP_CONFIGURE;
            } else {
                m_StartupState = m_DetectAttempts >= DETECTION_ATTEMPTS ? STARTUP_CONFIGURE : STARTUP_DETECT;
            }
            again = true;
            break;
        // Also reached without a board. startFunction then does nothing, and the next state runs
        // into its time limit.
        case STARTUP_CONFIGURE: {
            const bool answers = m_SubCPU.isConnected();
            if (answers) (void)OrvaneProductInfo::getInstance()->setVersion(VERSION_PNFD, m_SubCPU.version(nullptr));
            if (m_Debug) (void)m_Debug->setFaderControlType(answers);
            (void)m_SubCPU.initFaderParamApp();
            (void)m_SubCPU.startFunction(*this);
            m_StartupState = STARTUP_WAIT_APPLICATIONS;
            m_ApplicationWait = APPLICATION_WAIT_TICKS;
            break;
        }
        case STARTUP_WAIT_APPLICATIONS:
            waitForApplications();
            break;
        // Nothing to do but wait for onChangeRunMode, which leaves this state on run mode 0 or
        // starts the update on mode 3.
        case STARTUP_RUNNING:
            if (m_RunMode != 0 && m_RunMode != 3)
                K_LOG("[E] OrvaneHUISystem::onTimer() - invalid mode(%d)\n", (int)m_RunMode);
            break;
        case STARTUP_UPDATING:
            if (m_RunMode != 3) K_LOG("[E] OrvaneHUISystem::onTimer() - invalid mode(%d)\n", (int)m_RunMode);
            break;
        // Start-up ends here: the timer stops and the state moves on first, so the boot keys are
        // examined once.
        case STARTUP_RETURNED_TO_NORMAL:
            if (!m_ReturnedToNormal) break;
            (void)getTimer(TIMER_STARTUP)->stop();
            m_StartupState = STARTUP_DONE;
            (void)checkShortCutOnBootTime();
            break;
        default:
            break;
        }
    }
}

// Names the event that each waiting state is waiting for, so that onTimer can step ahead of the
// period. The other states keep to the period.
bool OrvaneHUISystem::startupAnswerArrived() {
    switch (m_StartupState) {
    case STARTUP_WAIT_DETECTION: return m_SubCPU.isConnected();
    case STARTUP_WAIT_APPLICATIONS: return m_SubCPU.isApplicationStarted();
    case STARTUP_RETURNED_TO_NORMAL: return m_ReturnedToNormal;
    default: return false;
    }
}

// Returns until the applications have started or the wait has run out, then settles the product
// type and reports to the observer. It completes in both cases, so a console without a panel also
// gets through start-up.
void OrvaneHUISystem::waitForApplications() {
    if (m_SubCPU.isApplicationStarted()) {
        K_LOG("########### PNFD applications has started\n");
    } else {
        if (m_ApplicationWait > 0) --m_ApplicationWait;
        // A wait of 2 returns once at 1 and goes on at 0.
        if (m_ApplicationWait != 0) return;
        K_LOG("########### application replay timeout has exceeded\n");
    }
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const bool answers = m_SubCPU.isConnected();
    (void)info->setProductTypeSuggestion(answers ? info->productType(PRODUCT_TYPE_DETECTED) : PRODUCT_NONE);
    const ProductType candidate = answers ? PRODUCT_RV8S : PRODUCT_NONE;
    // A product type that is already detected is kept; the candidate only fills the gap.
    if (info->productType(PRODUCT_TYPE_DETECTED) == PRODUCT_NONE) (void)info->setProductType(candidate, false);
    // Set before the observer is called, because onChangeRunMode builds the views or starts an
    // update only in this state.
    m_StartupState = STARTUP_RUNNING;
    if (m_Observer) m_Observer->onCheckedSubCPUConnections();
    // Opens the sync timer's work and the helpers in run, between the two reports to the observer.
    m_Started = true;
    if (m_Observer) m_Observer->onSentDevInitEvent();
    displaySubCPUVersion();
}

// One turn of the panel loop: the base system, then the helper of the current mode, then the
// power-save check. The last also runs before start-up has finished.
kerr_t OrvaneHUISystem::run(unsigned int now) {
    (void)HUISystem::run();
    if (m_Started) {
        switch (m_OperationMode) {
        case OPERATION_DIAGNOSTICS:
            if (m_Diagnostics) (void)m_Diagnostics->onDiagTimer(now);
            if (m_Debug) (void)m_Debug->onTimer(now);
            break;
        case OPERATION_CALIBRATION:
            if (m_Calibration) (void)m_Calibration->onCalibTimer(now);
            if (m_Debug) (void)m_Debug->onTimer(now);
            break;
        case OPERATION_SUBCPU_UPDATE:
            // Both states must agree: the update is stepped only while start-up is in its updating
            // state and the update is pending.
            if (m_StartupState == STARTUP_UPDATING && m_UpdateState == UPDATE_PENDING) (void)subCPUUpdateOnTimer();
            break;
        case OPERATION_FADER_TEST:
            if (m_FaderIQC) (void)m_FaderIQC->onVFaderIQCTimer(now);
            if (m_Debug) (void)m_Debug->onTimer(now);
            break;
        default:
            if (m_Debug) (void)m_Debug->onTimer(now);
            break;
        }
    }
    (void)powerSaveTransition(now);
    return 0;
}

void OrvaneHUISystem::refreshAllViews() { (void)sendRefreshViewEvent(HUISYSTEM::HUIString(""), HUISYSTEM::HUIOptions(), true); }

// The diagnostics object does the work, so without it the LEDs stay as they are.
void OrvaneHUISystem::allLEDOff() {
    if (m_Diagnostics) (void)m_Diagnostics->allLEDOff();
}

// Mode 0 is normal operation, 1 hands the knobs to the GUI, 2 hides the views and darkens the
// LEDs, 3 starts the sub-CPU update. What mode 0 does depends on whether start-up has just reached
// running or the views exist already.
kerr_t OrvaneHUISystem::onChangeRunMode(RUNMODE mode) {
    const RUNMODE previous = m_RunMode;
    // Stored before the switch because buildHUIContents reads it to decide whether to show the
    // views.
    m_RunMode = mode;
    K_LOG("[i] OrvaneHUISystem::onChangeRunMode(%d)\n", (int)mode);
    switch (mode) {
    case 0:
        // First entry into normal operation after start-up: the views are built, and the start-up
        // timer is told through m_ReturnedToNormal that it may finish.
        if (m_StartupState == STARTUP_RUNNING) {
            (void)buildHUIContents();
            refreshAllViews();
            m_ReturnedToNormal = true;
            m_StartupState = STARTUP_RETURNED_TO_NORMAL;
            K_LOG("[i] OrvaneHUISystem::onChangeRunMode() - return RUNMODE_NORMAL\n");
            // A finished update has changed the board's version, so the stored one is read again.
            if (m_UpdateState == UPDATE_FINISHED) {
                displaySubCPUVersion();
                if (m_SubCPU.isConnected())
                    (void)OrvaneProductInfo::getInstance()->setVersion(VERSION_PNFD, m_SubCPU.version(nullptr));
            }
        } else if (previous != 3 && m_ContentsBuilt) {
            // The elements report to the GUI sender while it is active, so it lets go before the
            // views are updated and shown.
            if (m_PanelEvent) (void)m_PanelEvent->endSendEvent();
            (void)update(false, false, 0);
            (void)show();
            refreshAllViews();
        }
        break;
    case 1:
        // Before the views are built there is nothing to hide or hand over.
        if (m_ContentsBuilt) {
            allLEDOff();
            (void)m_SubCPU.setLCDBrightness(255);
            (void)hide();
            if (m_PanelEvent) (void)m_PanelEvent->startSendEvent();
        }
        break;
    case 2:
        if (m_ContentsBuilt) {
            (void)hide();
            allLEDOff();
        }
        break;
    case 3:
        // An update is accepted only from the running state; in another state the request is
        // logged and dropped.
        if (m_StartupState != STARTUP_RUNNING)
            dbgPrintf("[E] OrvaneHUISystem::onChangeRunMode() - not yet valid state(%d)\n", (int)m_StartupState);
        else
            startSubCPUUpdate();
        break;
    default:
        break;
    }
    return 0;
}

// Dispatches by message id; ids without a case are ignored with success. Before initialisation
// each message is refused.
kerr_t OrvaneHUISystem::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (!m_Observer) return kHUISystemFail;
    switch (message.messageId()) {
    case MSG_USER_COMMAND:
        // A timer reset counts as a user operation at the present time.
        if (messageTextIs(message, "CommandName", "PowerSaving") && messageTextIs(message, "Operation", "TimerReset")) {
            uint32_t now = 0;
            (void)oswrap_Get1msCount(&now);
            (void)onUserOperationDetected(now);
        }
        break;
    case MSG_DIAG_REQUEST: {
        const char* name = message.data("CommandName").toString();
        const int32_t id = DiagFramework::DiagAccessor::getCommandId(name ? name : "");
        const unsigned int sequence = message.data("SequenceNo").toUInt32();
        // Answered here with a pass at once, without going to the diagnostics object.
        if (id == 8) {
            (void)DiagFramework::DiagAccessor::replyDiagResult(8, sequence, DiagFramework::DIAG_RESULT_PASS, nullptr);
            break;
        }
        if (m_Diagnostics) (void)m_Diagnostics->diagExec(id, sequence);
        // The diagnostics object sees the command first, then the mode follows: this id returns to
        // normal and redraws the views, the one below enters diagnostics and sets LED groups 1 and
        // 4 to level 20.
        if (id == 0x7FFFFFFB) {
            m_OperationMode = OPERATION_NORMAL;
            dbgPrintf("[i] OrvaneHUISystem::onReceiveMessage() - DIAG_END\n");
            refreshAllViews();
        } else if (id == 0x7FFFFFFE) {
            m_OperationMode = OPERATION_DIAGNOSTICS;
            (void)m_SubCPU.setLEDBrightness(1, 20, false);
            (void)m_SubCPU.setLEDBrightness(4, 20, false);
        }
        break;
    }
    case MSG_DIAG_RESULT: {
        const char* name = message.data("CommandName").toString();
        const int32_t id = DiagFramework::DiagAccessor::getCommandId(name ? name : "");
        if (m_Diagnostics) (void)m_Diagnostics->diagReply(id, message.data("SequenceNo").toUInt32());
        break;
    }
    case MSG_DEBUG_COMMAND: {
        // Debug commands drive LEDs and faders and load sub-CPU firmware:
        // only the debug console's own thread may send them.
        const char* sender = message.fromWhere();
        if (!sender || strcmp(sender, "DebugConsole") != 0) {
            K_LOG("[E] OrvaneHUISystem::onReceiveMessage() - debug command from \"%s\" refused\n",
                  sender ? sender : "");
            break;
        }
        const char* command = message.data("CommandName").toString();
        if (m_Debug)
            (void)m_Debug->debugExec(command, message.data("Parameter1").toString(),
                                     message.data("Parameter2").toString(), message.data("Parameter3").toString());
        // These two words have an effect here in addition to debugExec: END shows the views again,
        // PACKET switches the packet display.
        if (command && strcmp(command, "END") == 0) (void)show();
        if (command && strcmp(command, "PACKET") == 0 && m_Wrapper) (void)m_Wrapper->displayPacketOnOff();
        break;
    }
    default:
        break;
    }
    return 0;
}

// Prepares the fader data for the product types that have it, then replaces the base layer and
// asks for it to be opened. It also marks the contents as built, which lets later run mode changes
// act on the views.
kerr_t OrvaneHUISystem::buildHUIContents() {
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    if (type == 1 || type == 2 || type == 3 || type == 5 || type == 6) {
        if (m_Calibration) (void)m_Calibration->setupCalibrationData();
        (void)OrvaneHUIFaderPositionLib::getInstance()->initializeLibrary(nullptr, 0);
    }
    std::map<HUISYSTEM::HUIString, HUISYSTEM::ViewHolder*>& views = viewRegistry();
    const HUISYSTEM::HUIString name("baseLayer");
    auto it = views.find(name);
    // The registry holds an owning pointer, so an earlier holder is deleted before its entry goes;
    // a rebuild leaves one base layer.
    if (it != views.end()) {
        delete it->second;
        views.erase(it);
    }
    OrvaneHUIViewLayerHolder* holder = new (std::nothrow) OrvaneHUIViewLayerHolder();
    if (holder) {
        // Entered before the open event is sent, because the event refers to the view by this
        // name.
        views[name] = holder;
        (void)holder->initialize(*this);
        (void)sendOpenViewEvent(name, HUISYSTEM::HUIOptions(), false);
    }
    m_ContentsBuilt = true;
    if (m_RunMode == 0) (void)show();
    return 0;
}

// Runs once at the end of start-up and reports at most one short cut. Home wins over the two user
// keys together, and these win over the start-up diagnostics setting, which gives the same code 2.
// Other product types than 5 and 6 are turned away.
kerr_t OrvaneHUISystem::checkShortCutOnBootTime() {
    if (!m_Observer) return kHUISystemFail;
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    if (type != 5 && type != 6) return kHUISystemFail;
    // A nonzero timestamp means the key has been operated since power-on; it need not be down any
    // more.
    auto operated = [](HUISYSTEM::ISwitchElement* key) { return key && key->timestamp(nullptr) != 0; };
    // Home held at power-on opens maintenance without an account check: the
    // service path of a console at hand.
    if (operated(m_BootKeys[0]))
        m_Observer->onFoundShortCutKeyOnBootTime((HUISYSTEM::IHUIEventObserver::SHORTCUT)1);
    else if (operated(m_BootKeys[1]) && operated(m_BootKeys[2]))
        m_Observer->onFoundShortCutKeyOnBootTime((HUISYSTEM::IHUIEventObserver::SHORTCUT)2);
    else if (OrvaneProductInfo::getInstance()->isStartupDiag())
        m_Observer->onFoundShortCutKeyOnBootTime((HUISYSTEM::IHUIEventObserver::SHORTCUT)2);
    return 0;
}

unsigned int OrvaneHUISystem::getConnectionPattern() const {
    return m_SubCPU.isConnected() ? (unsigned int)CONNECTION_PNFD : 0u;
}

// Compares the pattern latched at detection with the one the product type calls for. Unknown types
// are not proper.
bool OrvaneHUISystem::isConnectionProper() const {
    switch ((int)OrvaneProductInfo::getInstance()->productType()) {
    case 1: return m_ConnectionPattern == 31;
    case 2: return m_ConnectionPattern == 29;
    case 3: return m_ConnectionPattern == 25;
    case 4: return m_ConnectionPattern == 32;
    case 5:
    case 6: return m_ConnectionPattern == CONNECTION_PNFD;
    default: return false;
    }
}

// Makes the same choice as waitForApplications, but force replaces a type that is already
// detected. Without a board, force therefore sets PRODUCT_NONE.
void OrvaneHUISystem::setProductType(bool force) {
    OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    const bool answers = m_SubCPU.isConnected();
    (void)info->setProductTypeSuggestion(answers ? info->productType(PRODUCT_TYPE_DETECTED) : PRODUCT_NONE);
    const ProductType candidate = answers ? PRODUCT_RV8S : PRODUCT_NONE;
    if (force || info->productType(PRODUCT_TYPE_DETECTED) == PRODUCT_NONE) (void)info->setProductType(candidate, force);
}

// Without a connection the stored version is left alone instead of being overwritten with 0.
void OrvaneHUISystem::setVersion() {
    if (m_SubCPU.isConnected())
        (void)OrvaneProductInfo::getInstance()->setVersion(VERSION_PNFD, m_SubCPU.version(nullptr));
}

void OrvaneHUISystem::displaySubCPUVersion() {
    K_LOG("[i] OrvaneHUISystem::displaySubCPUVersion()\n");
    K_LOG("\tPNFD    : 0x%02X\n", m_SubCPU.version(nullptr));
}

// State 1 builds the model cores and binds the parameters, state 2 releases both, others are
// ignored. Binding needs a complete build, so one failed core leaves all parameters unbound.
kerr_t OrvaneHUISystem::onChangeMMSStatus(MMSSTAT state) {
    if (state == 2) return releaseModelCore();
    if (state != 1) return 0;
    const kerr_t built = buildModelCore();
    if (built >= 0) bindParameters();
    return built;
}

// Makes one core per field and registers it under a path of slash and facade name. A field that
// fails does not stop the others; the failure shows in the result.
kerr_t OrvaneHUISystem::buildModelCore() {
    const unsigned int task = panelTaskId();
    const kerr_t facades = m_Facades.buildFacade(true, 6, task, false);
    if (facades < 0) return facades;
    kerr_t result = 0;
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int i = 0; i < FIELD_COUNT; ++i) {
        MMS::IField* field = fields.field(i);
        // Existing cores are kept, so a repeated build fills only the gaps.
        if (!field || m_Cores[i]) continue;
        ModelFramework::ModelCore* core = new (std::nothrow) ModelFramework::ModelCore(*field, true, nullptr, task);
        if (!core) {
            result = kHUISystemFail;
            continue;
        }
        // Recorded before installation, so releaseModelCore also frees a core whose installation
        // failed.
        m_Cores[i] = core;
        const char* facade = m_Facades.getFacadeName(i);
        // Without a facade name the field's own name is used.
        const std::string name = std::string("/") + (facade ? facade : fields.fieldInfo(i)->name);
        // A build after a release finds the name registered already.
        (void)m_ModelCores.addModelName(name.c_str());
        if (m_ModelCores.installModel(*core, name.c_str()) < 0) result = kHUISystemFail;
    }
    if (m_ViewsMayRefresh) refreshAllViews();
    return result;
}

// Releases in the reverse order of the build: bindings, cores, facades. Empty slots are skipped,
// so it can be called repeatedly, as finalize and the destructor do.
kerr_t OrvaneHUISystem::releaseModelCore() {
    // The system's own bindings go before their cores do.
    (void)unbindParameters();
    for (unsigned int i = 0; i < FIELD_COUNT; ++i) {
        if (!m_Cores[i]) continue;
        (void)m_ModelCores.uninstallModel(*m_Cores[i]);
        delete m_Cores[i];
        m_Cores[i] = nullptr;
    }
    (void)m_Facades.releaseFacade();
    if (isInitialized()) refreshAllViews();
    return 0;
}

kerr_t OrvaneHUISystem::onChangeMMSParam() { return executeMMSParam(); }

// Slots stay null before a build and where a core could not be made, hence the test.
kerr_t OrvaneHUISystem::executeMMSParam() {
    for (ModelFramework::ModelCore* core : m_Cores)
        if (core) (void)core->notify();
    return 0;
}

// The same refresh as for a project change, but with a reason in the options by which the views
// can tell a recall.
kerr_t OrvaneHUISystem::onRecalled() {
    HUISYSTEM::HUIOptions options;
    options[HUISYSTEM::HUIString("_Reason")] = KVariant("Recall", 6);
    return sendRefreshViewEvent(HUISYSTEM::HUIString(""), options, true);
}

kerr_t OrvaneHUISystem::onProjectChanged() {
    return sendRefreshViewEvent(HUISYSTEM::HUIString(""), HUISYSTEM::HUIOptions(), true);
}

kerr_t OrvaneHUISystem::onReceiveSubCPUEvent() { return m_SubCPU.onReceiveSubCPUEvent(); }

// Output path: the wrapper takes the request, and the applications hand over their data later in
// onUpdatePanelRequested, not inside this call.
bool OrvaneHUISystem::requestUpdatePanel(const PLIO::AbstractApp&) {
    if (m_Wrapper) (void)m_Wrapper->requestUpdatePanel();
    return true;
}

// Input path: only signals the observer; the applications' turn itself is taken in
// onReceiveSubCPUEvent.
bool OrvaneHUISystem::requestUpdateElement(const PLIO::AbstractApp&) {
    if (m_Observer) m_Observer->onReceivedSubCPUEvent();
    return true;
}

kerr_t OrvaneHUISystem::onUpdatePanelRequested() { return m_SubCPU.notifyUpdatePanel(); }

// Receives the changes of the bound parameters; index is the PARAM value. Brightness and
// assistance changes update the views, the power-save ones restart the idle time.
kerr_t OrvaneHUISystem::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    switch (index) {
    case PARAM_PROGRESS:
        onProgressChanged(data);
        break;
    case PARAM_BRIGHTNESS_BANK0:
    case PARAM_BRIGHTNESS_BANK1:
    case PARAM_PANEL_ASSISTANCE:
        (void)update(true, false, 0);
        break;
    case PARAM_BRIGHTNESS_SELECT:
        (void)update(true, false, 0);
        // Another brightness selection also renews the binding of the power-save time.
        bindPowerSaveSeconds(true);
        break;
    case PARAM_POWER_SAVE_SECONDS: {
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        // The idle time restarts before the new setting is applied, so the new limit counts from
        // now and not from the last operation.
        m_LastOperation = now;
        (void)onPowerSaveModeSettingChanged(&data);
        break;
    }
    case PARAM_POWER_SAVE_STATUS:
        // Status 0 ends power save, but only if a power-save kind is set. The idle time restarts
        // first, or the panel could fall back into power save at once.
        if (m_PowerSaveKind != 0 && data.value(false, nullptr, nullptr).toUInt32() == 0) {
            uint32_t now = 0;
            (void)oswrap_Get1msCount(&now);
            m_LastOperation = now;
            if (m_InPowerSave) (void)onChangePowerSaveMode(false);
        }
        break;
    default:
        break;
    }
    return 0;
}

// Values 1 and 205 begin and end calibration, 211 and 250 the fader test. Each start saves the
// mode for its end to restore and sets a bit in m_Activity.
void OrvaneHUISystem::onProgressChanged(const ModelFramework::IModelData& data) {
    const unsigned int progress = data.value(false, nullptr, nullptr).toUInt32();
    switch (progress) {
    case 1:
        m_SavedMode = m_OperationMode;
        m_OperationMode = OPERATION_CALIBRATION;
        if (m_Calibration) (void)m_Calibration->calibrationExec(71, 0);
        m_Activity |= 0x1;
        return;
    case 205:
        // Equal modes mean that no start came before, so the end is logged and ignored.
        if (m_OperationMode == m_SavedMode) {
            K_LOG("[E] OrvaneHUISystem::modelValueChanged( ) - mismatch operation mode = %d\n", (int)m_OperationMode);
        } else {
            if (m_Calibration) (void)m_Calibration->calibrationExec(72, 0);
            m_OperationMode = m_SavedMode;
            m_Activity &= ~0x1u;
        }
        break;
    case 211:
        // Coming from diagnostics the views are left as they are; otherwise they are hidden here
        // and shown again at 250.
        if (m_OperationMode == OPERATION_DIAGNOSTICS) {
            m_SavedMode = OPERATION_DIAGNOSTICS;
        } else {
            (void)hide();
            m_SavedMode = m_OperationMode;
        }
        m_OperationMode = OPERATION_FADER_TEST;
        if (m_FaderIQC) (void)m_FaderIQC->VFaderIQCExec(158, 0);
        m_Activity |= 0x2;
        return;
    case 250:
        if (m_OperationMode == m_SavedMode) {
            K_LOG("operation mode = %d\n", (int)m_OperationMode);
        } else {
            if (m_FaderIQC) (void)m_FaderIQC->VFaderIQCExec(159, 0);
            m_OperationMode = m_SavedMode;
            m_Activity &= ~0x2u;
            if (m_SavedMode != OPERATION_DIAGNOSTICS) (void)show();
        }
        break;
    default:
        K_LOG("progress = %d\n", (int)progress);
        break;
    }
    // The starts return early, so this runs for the ends and for other values, and darkens the
    // LEDs only when neither calibration nor the fader test is active.
    if (m_Activity == 0) allLEDOff();
}

}  // namespace ORVANE
