// The two health tasks the "V2IServer" thread drives every 100 ms.
//
// The collect task fills the health store from the console's own state:
// the profile once the thread runs, MAC and IP address, run mode, last scene
// and device id, the up-time every 101st tick and the overall fault status
// every 52nd tick after that.
//
// The report task owns the SCP objects of the health service (device
// controller, parameter object with the store, meters, files), registers
// their accessor when none is, hands them to the SCP server, and paces the
// history saves (fault 5 s, sensor 30 s) and the statistics export (300 s).
#ifndef ORVANEV2I_V2IHEALTHTASKS_H
#define ORVANEV2I_V2IHEALTHTASKS_H

#include <stdint.h>
#include <wchar.h>

#include <atomic>

#include "OrvaneV2I/ModelEventHandler.h"
#include "OrvaneV2I/ModelFileController.h"
#include "OrvaneV2I/ModelParameterApp.h"
#include "OrvaneV2I/V2iDataAccessor.h"
#include "SCP/ScpServer.h"
#include "V2IServer/module/V2iDeviceController.h"
#include "V2IServer/module/V2iMeter.h"
#include "V2IServer/module/V2iParameter.h"
#include "klib/klib_status.h"

namespace ORVANE {
class IOrvaneFacadeCollection;
}
namespace VCOM {
class IVCom;
}

namespace V2I {

class V2iCollectTask {
public:
    // One store address: fast-address levels and their count.
    struct AddressRecord {
        uint32_t levels[5];
        uint32_t count;
    };
    static constexpr uint32_t kTextSize = 64;

    explicit V2iCollectTask(ORVANE::IOrvaneFacadeCollection& facades);
    ~V2iCollectTask();
    V2iCollectTask(const V2iCollectTask&) = delete;
    V2iCollectTask& operator=(const V2iCollectTask&) = delete;

    kerr_t onInitializeV2iCollect() { return 0; }
    kerr_t sensorCyclicProcess() { return 0; }
    kerr_t onPendingEventV2iCollect() { return 0; }
    kerr_t onRunEventV2iCollect() { return 0; }
    kerr_t onMemChangeV2iCollect() { return 0; }
    kerr_t onChangeGpioV2iCollect() { return 0; }
    // The profile, when the thread starts running.
    kerr_t onChangeStatusV2iCollect();
    kerr_t onCyclicEventV2iCollect();
    kerr_t setOverAllStatus();
    kerr_t onChangeRunModeV2iCollect(uint32_t mode);
    // Converts the addresses of the last scene (Setup) and the Dante device
    // id (StaticSetup); 0x80000000 without facades or records.
    kerr_t onChangeMMSStatusV2iCollect();
    kerr_t onChangeMMSParamV2iCollect();
    kerr_t onChangeIPAddressV2iCollect();
    kerr_t setV2iFaultStatusHistory(unsigned index, unsigned first, unsigned second, const KVariant& value);

    ORVANE::IOrvaneFacadeCollection* facades() const { return m_pFacades; }

private:
    ORVANE::IOrvaneFacadeCollection* m_pFacades;
    AddressRecord* m_addresses;
    uint32_t m_sampleTicks = 0;
    uint32_t m_statusTicks = 0;
    uint8_t m_uptimeReady = 0;
    uint32_t m_uptimeBase = 0;
    wchar_t m_manufacturer[kTextSize] = {};
    wchar_t m_productName[kTextSize] = {};
    wchar_t m_serialNo[kTextSize] = {};
    wchar_t m_firmwareVersion[kTextSize] = {};
};

// The store-change wake-up the report task is given (V2iServerWakeupFunction).
typedef kerr_t (*V2iWakeupFunction)(unsigned short taskId, unsigned char kind, unsigned int a, unsigned int b,
                                    unsigned int c);

// The application side of the meters; nothing is asked of it yet.
class ModelMeterApp : public V2iAbstractMeterApp {
public:
    ~ModelMeterApp() override {}
};

class V2iServerTask {
public:
    static constexpr const char* kReportDir = "./velmor/v2i";
    // Store changes are checked once this long after the first of them.
    static constexpr uint32_t CHECK_WINDOW_MS = 100;

    V2iServerTask();
    ~V2iServerTask();
    V2iServerTask(const V2iServerTask&) = delete;
    V2iServerTask& operator=(const V2iServerTask&) = delete;

    // 0x80000000 for a null argument, else the server's answer or the
    // statistics start's.
    kerr_t onInitializeV2iServer(SCP::IScpServer* server, VCOM::IVCom* socket, V2iWakeupFunction wakeup);
    kerr_t onCyclicEventV2iServer();
    // Checks the changes of a window that has run out; otherwise nothing.
    kerr_t onPendingEventV2iServer();
    // Checks at once and opens the window, unless one is open.
    kerr_t onMemChangeV2iServer();
    kerr_t onRunEventV2iServer();

    bool isInitialized() const { return m_pServer != nullptr; }
    V2iWakeupFunction wakeupFunction() const { return m_Wakeup; }
    // Tests: what the task holds.
    V2iDataAccessor& accessor() { return m_accessor; }
    V2iParameter& parameterObject() { return m_parameterObject; }
    ModelParameterApp& parameterApp() { return m_parameterApp; }
    uint32_t dirtyChecks() const { return m_dirtyChecks.load(std::memory_order_relaxed); }

private:
    kerr_t runDirtyCheck();

    VCOM::IVCom* m_pSocket = nullptr;
    SCP::IScpServer* m_pServer = nullptr;
    uint32_t m_connectionCount = 0;
    bool m_windowOpen = false;
    uint32_t m_windowStart = 0;
    ModelEventHandler m_eventHandler;
    ModelParameterApp m_parameterApp;
    ModelMeterApp m_meterApp;
    ModelFileController m_fileController;
    V2iDeviceController m_deviceController;
    V2iParameter m_parameterObject;
    V2iMeter m_meter;
    V2iDataAccessor m_accessor;
    uint8_t m_firstCycleDone = 0;
    uint32_t m_faultSaveTicks = 0;
    uint32_t m_sensorSaveTicks = 0;
    uint32_t m_exportTicks = 0;
    V2iWakeupFunction m_Wakeup = nullptr;
    // Read by observers on other threads (tests).
    std::atomic<uint32_t> m_dirtyChecks{0};
};

}  // namespace V2I

#endif
