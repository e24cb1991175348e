// The console's panel system: the root of the top panel's logic, owned by
// the panel thread "HUI". It opens the serial panel port, brings up the
// sub-CPU "PNFD" (detection, start of its applications, firmware update),
// builds the model cores the panel views bind to, opens the view
// "baseLayer", follows the console's run modes, dispatches diagnostic and
// debug messages, switches its own operation modes and keeps LED brightness
// and power saving.
//
// Threads: the panel thread, except the three calls of the PLIO layer
// (requestUpdatePanel, requestUpdateElement, onUpdatePanelRequested), which
// only forward.
#ifndef ORVANEHUI_ORVANEHUISYSTEM_H
#define ORVANEHUI_ORVANEHUISYSTEM_H

#include <list>

#include "Expression/ExpressionCollection.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "OrvaneHUI/OrvaneHUIPLIOPacketMaker.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/HUISystem/System/HUISystem.h"
#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/PLIOChecker.h"
#include "UI/PLIO/PLIOInterfaces.h"

namespace COMM {
class ICommPort;
}
namespace ModelFramework {
class ModelCore;
}
namespace TMS {
class AbstractMessage;
class ThreadLogger;
}  // namespace TMS

namespace ORVANE {

class OrvaneHUICalibration;
class OrvaneHUIDebug;
class OrvaneHUIDiagnostics;
class OrvaneHUIFaderIQC;
class OrvaneHUIPanelEventForGUI;

class OrvaneHUISystem : public HUISYSTEM::HUISystem,
                        public PLIO::IAbstractAppUpdater,
                        public PLIO::ICommPortWrapperObserver {
public:
    enum OperationMode : unsigned int {
        OPERATION_NORMAL = 1,
        OPERATION_DIAGNOSTICS = 2,
        OPERATION_CALIBRATION = 3,
        OPERATION_SUBCPU_UPDATE = 4,
        OPERATION_FADER_TEST = 5,
    };
    enum StartupState : unsigned int {
        STARTUP_NONE = 0,
        STARTUP_DETECT = 1,
        STARTUP_WAIT_DETECTION = 2,
        STARTUP_CONFIGURE = 3,
        STARTUP_WAIT_APPLICATIONS = 4,
        STARTUP_RUNNING = 5,
        STARTUP_UPDATING = 6,
        STARTUP_RETURNED_TO_NORMAL = 7,
        STARTUP_DONE = 8,
    };
    enum UpdateState : unsigned int {
        UPDATE_NOT_CHECKED = 0,
        UPDATE_PENDING = 1,
        UPDATE_FINISHED = 2,
        UPDATE_NOT_NEEDED = 3,
    };
    enum : unsigned int {
        TIMER_STARTUP = 0,
        TIMER_SYNC = 1,
        // The start-up sequence steps every STARTUP_PERIOD_MS; its timer
        // looks every STARTUP_POLL_MS whether the answer awaited has come,
        // and then steps at once.
        STARTUP_PERIOD_MS = 2000,
        STARTUP_POLL_MS = 50,
        SYNC_PERIOD_MS = 10,
        DETECTION_ATTEMPTS = 5,
        DETECTION_WAIT_TICKS = 2,
        APPLICATION_WAIT_TICKS = 5,
        CONNECTION_PNFD = 0x80,
        FIELD_COUNT = 18,
    };
    // Slots of the panel system's own parameters.
    enum : unsigned int {
        PARAM_PROGRESS = 0,
        PARAM_BRIGHTNESS_BANK0 = 1,
        PARAM_BRIGHTNESS_BANK1 = 2,
        PARAM_BRIGHTNESS_SELECT = 5,
        PARAM_POWER_SAVE_SECONDS = 7,
        PARAM_POWER_SAVE_STATUS = 8,
        PARAM_PANEL_ASSISTANCE = 9,
    };
    enum : unsigned short { POWER_SAVE_NEVER = 0xFFFF };
    enum : unsigned int { MSG_USER_COMMAND = 0, MSG_DIAG_REQUEST = 0x10000000, MSG_DIAG_RESULT = 0x10000002,
                          MSG_DEBUG_COMMAND = 0x20000000 };

    OrvaneHUISystem();
    ~OrvaneHUISystem() override;

    kerr_t initialize(HUISYSTEM::IHUIEventObserver& observer, TMS::ThreadLogger* logger,
                      HUISYSTEM::PanelTimerController* controller);
    kerr_t finalize();

    // HUISystem
    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    kerr_t run() override { return 0; }
    // The panel thread's 10 ms run.
    kerr_t run(unsigned int now);

    // PLIO
    bool requestUpdatePanel(const PLIO::AbstractApp& app) override;
    bool requestUpdateElement(const PLIO::AbstractApp& app) override;
    kerr_t onUpdatePanelRequested() override;

    // From the panel thread.
    kerr_t onChangeRunMode(RUNMODE mode);
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message);
    kerr_t onChangeMMSStatus(MMSSTAT state);
    kerr_t onChangeMMSParam();
    kerr_t executeMMSParam();
    kerr_t onRecalled();
    kerr_t onProjectChanged();
    kerr_t onSceneListChanged() { return 0; }
    kerr_t onLibraryListChanged() { return 0; }
    kerr_t onFileListChanged() { return 0; }
    kerr_t startHUI() { return 0; }
    kerr_t onReceiveSubCPUEvent();
    kerr_t onReceiveDevInitEvent();
    kerr_t onUserOperationDetected(unsigned int now);

    kerr_t buildHUIContents();
    kerr_t checkShortCutOnBootTime();
    unsigned int getConnectionPattern() const;
    bool isConnectionProper() const;
    void setProductType(bool force);
    void setVersion();
    void displaySubCPUVersion();
    kerr_t buildModelCore();
    kerr_t releaseModelCore();

    // Firmware update of the sub-CPU.
    kerr_t createUpdateTargetList(std::list<OrvaneHUISubCPU*>& targets);
    OrvaneHUISubCPU* nextUpdateTarget(std::list<OrvaneHUISubCPU*>& targets);
    kerr_t notifySubCPUUpdateInfo();
    kerr_t subCPUUpdateOnTimer();
    kerr_t notifySubCPUUpdateProgress();
    kerr_t notifyStartUpdateSubCPU();
    kerr_t notifyFinishUpdateSubCPU();

    // Brightness and power saving.
    kerr_t onPowerSaveModeSettingChanged(const ModelFramework::IModelData* data);
    kerr_t powerSaveTransition(unsigned int now);
    kerr_t onChangePowerSaveMode(bool on);

    unsigned int operationMode() const { return m_OperationMode; }
    unsigned int savedMode() const { return m_SavedMode; }
    unsigned int startupState() const { return m_StartupState; }
    unsigned int updateState() const { return m_UpdateState; }
    unsigned int activityFlags() const { return m_Activity; }
    unsigned int powerSaveKind() const { return m_PowerSaveKind; }
    unsigned short powerSaveSeconds() const { return m_PowerSaveSeconds; }
    bool isPowerSave() const { return m_InPowerSave; }
    bool isContentsBuilt() const { return m_ContentsBuilt; }
    bool isStarted() const { return m_Started; }
    const unsigned char* updateImage() const { return m_UpdateImage; }
    unsigned int updateLength() const { return m_UpdateLength; }
    OrvaneHUISubCPU& subCpu() { return m_SubCPU; }
    OrvaneHUIDiagnostics* diagnostics() const { return m_Diagnostics; }
    OrvaneHUIDebug* debug() const { return m_Debug; }
    OrvaneHUICalibration* calibration() const { return m_Calibration; }
    OrvaneHUIFaderIQC* faderIQC() const { return m_FaderIQC; }
    OrvaneHUIPanelEventForGUI* panelEventForGUI() const { return m_PanelEvent; }
    PLIO::CommPortWrapperForUnderPort* wrapper() const { return m_Wrapper; }

private:
    void startupStep();
    void waitForApplications();
    // The state waits for something that is there now (the board's answer,
    // its applications, the return to normal operation).
    bool startupAnswerArrived();
    void loadUpdateImage();
    void startSubCPUUpdate();
    void onProgressChanged(const ModelFramework::IModelData& data);
    void bindParameters();
    void bindPowerSaveSeconds(bool update);
    void refreshAllViews();
    void allLEDOff();
    kerr_t failInitialize();

    HUISYSTEM::PNLMutex m_Mutex;
    HUISYSTEM::IHUIEventObserver* m_Observer = nullptr;
    bool m_Started = false;
    OrvaneHUISubCPU m_SubCPU;
    COMM::ICommPort* m_Port = nullptr;
    PLIO::CommPortWrapperForUnderPort* m_Wrapper = nullptr;
    // The port's frame display and the wrapper's dummy key frames.
    PLIO::PLIOChecker m_PacketChecker;
    OrvaneHUIPLIOPacketMaker m_PacketMaker;
    unsigned int m_ConnectionPattern = 0;

    unsigned int m_UpdateState = UPDATE_NOT_CHECKED;
    unsigned int m_NumOfUpdateCPUs = 0;
    std::list<OrvaneHUISubCPU*> m_UpdateTargets;
    OrvaneHUISubCPU* m_CurrentTarget = nullptr;
    unsigned char* m_UpdateImage = nullptr;
    unsigned int m_UpdateLength = 0;
    unsigned int m_LastNumerator = 0;
    unsigned int m_LastDenominator = 0;
    OrvaneFirmwareHolder m_Firmware;

    OrvaneFacadeCollection m_Facades;
    ModelFramework::ModelCoreCollection m_ModelCores;
    Expression::ExpressionCollection m_Expressions;
    ModelFramework::ModelCore* m_Cores[FIELD_COUNT] = {};

    unsigned int m_OperationMode = OPERATION_NORMAL;
    unsigned int m_SavedMode = OPERATION_NORMAL;
    unsigned int m_Activity = 0;
    HUISYSTEM::ISwitchElement* m_BootKeys[3] = {nullptr, nullptr, nullptr};
    OrvaneHUIDiagnostics* m_Diagnostics = nullptr;
    OrvaneHUIDebug* m_Debug = nullptr;
    OrvaneHUICalibration* m_Calibration = nullptr;
    OrvaneHUIFaderIQC* m_FaderIQC = nullptr;
    HUISYSTEM::PanelTimerController* m_Timers = nullptr;
    unsigned char m_SyncPhase = 0;
    bool m_ContentsBuilt = false;
    RUNMODE m_RunMode = 0;
    OrvaneHUIPanelEventForGUI* m_PanelEvent = nullptr;
    unsigned int m_StartupState = STARTUP_NONE;
    bool m_ReturnedToNormal = false;
    bool m_ViewsMayRefresh = false;
    // Start-up counters, set at initialize (one panel system per process).
    unsigned int m_DetectAttempts = 0;
    uint32_t m_LastStartupStep = 0;  // millisecond count of the last step
    unsigned int m_DetectWait = DETECTION_WAIT_TICKS;
    unsigned int m_ApplicationWait = APPLICATION_WAIT_TICKS;

    unsigned char m_SelectedBank = 0;
    unsigned short m_PowerSaveSeconds = POWER_SAVE_NEVER;
    unsigned int m_PowerSaveKind = 0;
    bool m_InPowerSave = false;
    unsigned int m_LastOperation = 0;
    bool m_TimeValid = false;
};

}  // namespace ORVANE

#endif
