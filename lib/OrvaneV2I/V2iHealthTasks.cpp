/*
 * Fills the health store with the console's own state and runs the SCP server that reports it. The
 * collect task's handlers go through storeSet and storeGet, which reach whichever accessor is
 * current at that moment, so the two tasks share the store without knowing each other. The report
 * task holds the store behind that accessor and registers it in its constructor when none is
 * registered yet. Its cyclic, pending and run handlers answer kTaskFail until
 * onInitializeV2iServer has got the server started. Store changes are checked at once on the first
 * signal and again when a short window has run out, which bundles bursts.
 */
#include "OrvaneV2I/V2iHealthTasks.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <new>
#include <string>

#include "FileCache/FileAccessor.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneV2I/Get1SecCounter.h"
#include "devctrl/IFacade.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"
#include "vsock/IVCom.h"
#include "vsock/OSSupportNetwork.h"

namespace V2I {

namespace {

// The top bit makes this negative as a signed code, which the r >= 0 and r < 0 tests below rely
// on.
constexpr kerr_t kTaskFail = (kerr_t)0x80000000;
constexpr uint8_t kAllFactors = V2iParameterInfo::kFactorAll;

// Store rows the tasks write.
enum : uint32_t {
    kRowManufacturer = 0,
    kRowProductName = 1,
    kRowSerialNo = 2,
    kRowMacAddress = 3,
    kRowIPAddress = 4,
    kRowDeviceID = 6,
    kRowFirmware = 7,
    kRowUniqueID = 8,
    kRowDataVersion = 9,
    kRowDanteModule = 10,
    kRowPower = 18,
    kRowRunMode = 19,
    kRowFault = 20,
    kRowSceneNo = 24,
    kRowOnCount = 121,
    kRowUpTimeTotal = 122,
    kRowUpTimeLatest = 123,
    kRowOdometer = 152,
};

// Device information texts the profile also goes to.
enum : unsigned { kInfoVersion = 3, kInfoProductName = 9, kInfoManufacturer = 10, kInfoSerialNo = 11 };

// The fault rows of the overall status with their shapes.
struct FaultRow {
    // rows and columns bound the first and second coordinates: {91, 9, 1} is read at first 0 to 8
    // with second 0.
    uint32_t index, rows, columns;
};

const char kSetupField[] = "Setup";
const char kStaticSetupField[] = "StaticSetup";
const char kLastScenePath[] = "Scene/LastScene";
// The unit id the Dante module applies (the Setup copy is not authored).
const char kDeviceIdPath[] = "Dante/Config/DeviceID";

// Looked up again for each access, so an accessor installed or withdrawn in between takes effect
// at once; a kept pointer could outlive the task that owns the store.
IR2dParameterAccess* healthStore() { return V2iDataAccessor::current().parameterInfo(); }

// A missing store or a refused write is silently dropped, so callers cannot tell whether the value
// arrived.
void storeSet(uint32_t index, const KVariant& value, uint32_t first = 0, uint32_t second = 0) {
    if (IR2dParameterAccess* store = healthStore()) (void)store->setV2iParameter(kAllFactors, index, first, second, value);
}

// An answer of 0 does not promise a value: the null model also answers 0 and leaves the variant
// invalid, so callers must check the variant as well.
kerr_t storeGet(uint32_t index, KVariant& value, uint32_t first = 0, uint32_t second = 0) {
    IR2dParameterAccess* store = healthStore();
    return store != nullptr ? store->getV2iParameter(kAllFactors, index, first, second, value) : kTaskFail;
}

// A profile text into the store and, wide, into the device information.
void profileText(uint32_t index, const char* text, unsigned info, wchar_t (&wide)[V2iCollectTask::kTextSize]) {
    // The length handed on counts the terminating zero: "Velmor" goes with 7, an empty text with
    // 1.
    const unsigned length = (unsigned)strlen(text);
    storeSet(index, KVariant(text, length + 1));
    wmemset(wide, 0, V2iCollectTask::kTextSize);
    // Converts at most 63 characters, so the last element keeps the zero written above and the
    // text stays terminated.
    const size_t n = mbstowcs(wide, text, V2iCollectTask::kTextSize - 1);
    // mbstowcs answers -1 for a byte sequence invalid in the current locale and may have written
    // part of the text by then; clearing again gives an empty text instead of a fragment.
    if (n == (size_t)-1) wmemset(wide, 0, V2iCollectTask::kTextSize);
    if (V2iDeviceInfo* device = V2iDataAccessor::current().deviceInfo()) (void)device->setV2iDevInfo(info, wide);
}

// Values of other types, such as texts, are kept out of the fault maximum by this test.
bool isInteger(const KVariant& v) {
    return v.getType() == (int)V2iParameterDataBlock::TYPE_INT32 ||
           v.getType() == (int)V2iParameterDataBlock::TYPE_UINT32;
}

// The names are asked of the concrete collection, so another implementation of the interface gives
// null just as a null pointer does. The first facade with a matching name wins, and slots without
// a name are passed over.
DeviceControl::IFacade* fieldFacade(ORVANE::IOrvaneFacadeCollection* facades, const char* field) {
    const ORVANE::OrvaneFacadeCollection* collection = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(facades);
    if (collection == nullptr) return nullptr;
    for (unsigned i = 0; i < ORVANE::OrvaneFacadeCollection::FACADE_NUM; ++i) {
        const char* name = collection->getFacadeName(i);
        if (name != nullptr && strcmp(name, field) == 0) return collection->getFacade(i);
    }
    return nullptr;
}

kerr_t readRecord(ORVANE::IOrvaneFacadeCollection* facades, const char* field,
                  const V2iCollectTask::AddressRecord& record, KVariant& value) {
    DeviceControl::IFacade* facade = fieldFacade(facades, field);
    // A count of 0 marks an address that has not been converted; it is refused before the facade
    // is asked.
    if (facade == nullptr || record.count == 0) return kTaskFail;
    unsigned int indices[5] = {};
    return facade->getPrmFast(&value, nullptr, nullptr, record.levels, indices, record.count, 0);
}

// The SCP server's change callback has no context: the wake-up of the one
// report task (there is one "V2IServer") is kept here.
std::atomic<V2iWakeupFunction> g_v2iWakeup{nullptr};

uint32_t v2iServerChanged(uint16_t taskId, uint8_t session, uint32_t index, uint32_t x, uint32_t y) {
    // Loaded once into a local, so the null test and the call see the same pointer even if the
    // destructor clears the global in between.
    const V2iWakeupFunction wakeup = g_v2iWakeup.load();
    return wakeup != nullptr ? (uint32_t)wakeup(taskId, session, index, x, y) : 0;
}

// The 32-bit millisecond count wraps after about 49.7 days, so use it for differences of two
// readings and not for comparing which is larger.
uint32_t v2iTaskNow() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

}  // namespace

// ------------------------------------------------------------ collect task

V2iCollectTask::V2iCollectTask(ORVANE::IOrvaneFacadeCollection& facades)
    : m_pFacades(&facades), m_addresses(new (std::nothrow) AddressRecord[2]) {
    // The allocation may give null, which the two MMS handlers check for. Zeroed counts make reads
    // fail until the addresses have been converted.
    if (m_addresses != nullptr) memset(m_addresses, 0, 2 * sizeof(AddressRecord));
}

V2iCollectTask::~V2iCollectTask() { delete[] m_addresses; }

// Answers 0 whatever the single writes gave. Without product information the name falls back to a
// fixed one, and the MAC, unique id and Dante rows are left as they are.
kerr_t V2iCollectTask::onChangeStatusV2iCollect() {
    profileText(kRowManufacturer, "Velmor", kInfoManufacturer, m_manufacturer);
    ORVANE::OrvaneProductInfo* product = ORVANE::OrvaneProductInfo::getInstance();
    std::string name = product != nullptr ? product->productName() : std::string();
    // strncmp stops at the terminating zero, so a name of exactly "---" matches while "---A" does
    // not, despite the limit of 8.
    if (name.empty() || strncmp(name.c_str(), "---", 8) == 0) name = "RV8";
    profileText(kRowProductName, name.c_str(), kInfoProductName, m_productName);
    // The serial number row holds text; the console has none to give.
    profileText(kRowSerialNo, "", kInfoSerialNo, m_serialNo);
    if (product != nullptr) {
        uint8_t mac[6] = {};
        const std::string port = product->etherPort(ORVANE::ETHER_PORT_CONSOLE);
        // Without a port name or an address the two rows below are not written, so they keep what
        // they held.
        if (!port.empty() && OSSUPPORT::GetMacAddress(port.c_str(), mac, sizeof mac) == 0) {
            char text[18];
            (void)snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", mac[0], mac[1], mac[2], mac[3], mac[4],
                           mac[5]);
            // Six pairs of digits, five colons and the terminating zero make 18: 00 01 02 0A 0B 0C
            // becomes "00:01:02:0A:0B:0C".
            storeSet(kRowMacAddress, KVariant(text, 18));
            // The unique id is the same text as the MAC address, so the two rows change together.
            storeSet(kRowUniqueID, KVariant(text, 18));
        }
    }
    profileText(kRowFirmware, "V3.00a", kInfoVersion, m_firmwareVersion);
    storeSet(kRowDataVersion, KVariant("", 1));
    const std::string dante = product != nullptr ? product->danteModuleName() : std::string();
    if (!dante.empty()) storeSet(kRowDanteModule, KVariant(dante.substr(0, 32).c_str(), 33));
    storeSet(kRowPower, KVariant(1));
    // Stands until the first setOverAllStatus pass replaces it with the highest fault found.
    storeSet(kRowFault, KVariant(0));
    return 0;
}

kerr_t V2iCollectTask::onCyclicEventV2iCollect() {
    // Ticks 1 to 100 raise the counter to 100 and tick 101 samples and resets it, as the sampling
    // tick itself does not count.
    if (m_sampleTicks > 99) {
        m_sampleTicks = 0;
        KVariant total;
        const kerr_t read = storeGet(kRowUpTimeTotal, total);
        // The stored total is taken as base just once, because the row is overwritten below with
        // base plus count. With a base of 5000 and counts of 10 and then 20 the row gets 5010 and
        // 5020; reading the base again would give 5030.
        if (m_uptimeReady == 0) {
            m_uptimeReady = 1;
            // A total that cannot be read or holds no value starts the up-time from 0.
            m_uptimeBase = read == 0 && total.isValid() ? total.toUInt32() : 0;
        }
        const uint32_t n = get1SecCount();
        storeSet(kRowUpTimeLatest, KVariant(n));
        storeSet(kRowUpTimeTotal, KVariant(m_uptimeBase + n));
        storeSet(kRowOdometer, KVariant(m_uptimeBase + n));
    } else {
        ++m_sampleTicks;
    }
    // The fault status waits for the first sample. Tick 101 already counts here, so the counter
    // reaches 51 on tick 151 and the first status pass runs on tick 152.
    if (m_uptimeReady != 0) {
        if (m_statusTicks < 51) {
            ++m_statusTicks;
        } else {
            m_statusTicks = 0;
            (void)setOverAllStatus();
        }
    }
    return 0;
}

// Takes the highest integer found in the fault cells as the overall fault: cells holding 0, 1 and
// 3 give 3.
kerr_t V2iCollectTask::setOverAllStatus() {
    // The result row, kRowFault, is not in this table, so an earlier result cannot hold the
    // maximum up. A new fault row must be added here, with its full shape, to count.
    static const FaultRow kRows[] = {
        {65, 1, 1},  {66, 1, 1},  {67, 1, 1},  {68, 1, 1},  {69, 1, 1},  {70, 1, 1},  {71, 1, 1},  {72, 1, 1},
        {73, 1, 1},  {74, 1, 1},  {75, 1, 1},  {76, 1, 1},  {77, 1, 1},  {78, 1, 1},  {79, 1, 1},  {80, 1, 1},
        {81, 1, 1},  {82, 1, 1},  {83, 1, 1},  {84, 1, 1},  {85, 1, 1},  {86, 1, 1},  {87, 1, 1},  {88, 1, 1},
        {89, 1, 1},  {90, 1, 1},  {91, 9, 1},  {92, 9, 1},  {93, 9, 1},  {94, 1, 1},  {95, 43, 1}, {96, 1, 1},
        {97, 1, 1},  {98, 1, 1},  {99, 1, 2},  {100, 1, 1}, {101, 1, 1}, {102, 1, 1}, {103, 1, 1}, {104, 1, 1},
        {105, 1, 1}, {106, 1, 1}, {107, 1, 1}, {108, 1, 1}, {109, 1, 1}, {110, 1, 1}, {119, 1, 1}, {120, 1, 1},
    };
    uint32_t highest = 0;
    for (const FaultRow& row : kRows)
        for (uint32_t first = 0; first < row.rows; ++first)
            for (uint32_t second = 0; second < row.columns; ++second) {
                KVariant value;
                // A cell that cannot be read or holds no integer is skipped and does not end the
                // pass.
                if (storeGet(row.index, value, first, second) != 0 || !isInteger(value)) continue;
                if (value.toUInt32() > highest) highest = value.toUInt32();
            }
    // Written on each pass, even with nothing found, so the row falls back to 0 once the faults
    // are gone.
    storeSet(kRowFault, KVariant(highest));
    return 0;
}

// Modes 0 and 1 share one text. An unknown mode is refused, and the row keeps its last text.
kerr_t V2iCollectTask::onChangeRunModeV2iCollect(uint32_t mode) {
    const char* text = nullptr;
    switch (mode) {
        case 0:
        case 1: text = "normal"; break;
        case 2: text = "diagnostics"; break;
        case 3: text = "update"; break;
        default: return kTaskFail;
    }
    storeSet(kRowRunMode, KVariant(text, (unsigned)strlen(text) + 1));
    return 0;
}

kerr_t V2iCollectTask::onChangeMMSStatusV2iCollect() {
    if (m_pFacades == nullptr || m_addresses == nullptr) return kTaskFail;
    // Cleared first, so a field that is missing or fails to convert ends with a count of 0 and is
    // refused by readRecord, instead of keeping an old address.
    memset(m_addresses, 0, 2 * sizeof(AddressRecord));
    // The order is fixed: onChangeMMSParamV2iCollect reads entry 0 as the last scene and entry 1
    // as the device id.
    const struct {
        const char* field;
        const char* path;
    } records[2] = {{kSetupField, kLastScenePath}, {kStaticSetupField, kDeviceIdPath}};
    for (unsigned i = 0; i < 2; ++i) {
        DeviceControl::IFacade* facade = fieldFacade(m_pFacades, records[i].field);
        if (facade == nullptr) continue;
        // Kept in a local and copied to the record only on success, so a count from a failed
        // conversion is not used.
        unsigned int count = 0;
        if (facade->cnvStrToFastAddr(m_addresses[i].levels, &count, 5, nullptr, records[i].path,
                                     (unsigned)strlen(records[i].path)) >= 0)
            m_addresses[i].count = count;
    }
    return 0;
}

// Depends on the addresses from onChangeMMSStatusV2iCollect; before that both reads fail and no
// row is written. The answer is that of the device id read.
kerr_t V2iCollectTask::onChangeMMSParamV2iCollect() {
    if (m_pFacades == nullptr || m_addresses == nullptr) return kTaskFail;
    KVariant scene;
    kerr_t r = readRecord(m_pFacades, kSetupField, m_addresses[0], scene);
    if (r >= 0 && scene.isValid()) storeSet(kRowSceneNo, scene);
    KVariant id;
    r = readRecord(m_pFacades, kStaticSetupField, m_addresses[1], id);
    if (r >= 0 && id.isValid()) {
        // Room for K, three hexadecimal digits and the terminating zero: id 26 becomes "K01A".
        char text[5];
        (void)snprintf(text, sizeof text, "K%03X", id.toUInt32());
        storeSet(kRowDeviceID, KVariant(text, (unsigned)strlen(text) + 1));
    }
    return r;
}

// Answers 0 even when no address can be had; the row then keeps its last text.
kerr_t V2iCollectTask::onChangeIPAddressV2iCollect() {
    ORVANE::OrvaneProductInfo* product = ORVANE::OrvaneProductInfo::getInstance();
    if (product == nullptr) return 0;
    const std::string port = product->etherPort(ORVANE::ETHER_PORT_CONSOLE);
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    if (OSSUPPORT::GetIPSettings(port.c_str(), dhcp, address, mask, gateway, false) != 0) return 0;
    char text[16];
    (void)snprintf(text, sizeof text, "%s", address.get().c_str());
    storeSet(kRowIPAddress, KVariant(text, (unsigned)strlen(text) + 1));
    return 0;
}

kerr_t V2iCollectTask::setV2iFaultStatusHistory(unsigned index, unsigned first, unsigned second,
                                                const KVariant& value) {
    IR2dParameterAccess* store = healthStore();
    if (store == nullptr) return kTaskFail;
    // Zeroed, so if the clock cannot be read the entry is still added, with its time marked not
    // valid.
    AdditionalInfo info{};
    unsigned int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (OSSUPPORT::GetLocalDateTime(&y, &mo, &d, nullptr, &h, &mi, &s) == 0) {
        info.time.valid = 1;
        // Years count from 1900 and months from 0: December 2026 is stored as 126 and 11. A month
        // outside 1 to 12 is stored as 0.
        info.time.year = (uint8_t)(y - 1900);
        info.time.month = mo >= 1 && mo <= 12 ? (uint8_t)(mo - 1) : 0;
        info.time.day = (uint8_t)d;
        info.time.hour = (uint8_t)h;
        info.time.minute = (uint8_t)mi;
        info.time.second = (uint8_t)s;
    }
    return store->addV2iFaultStatusHistory(kAllFactors, index, first, second, value, info);
}

// ------------------------------------------------------------- report task

V2iServerTask::V2iServerTask()
    : m_deviceController(m_eventHandler),
      m_parameterObject(m_parameterApp),
      m_meter(m_meterApp),
      m_accessor(&m_deviceController.deviceInfo(), &m_parameterObject.store(), &m_meter.meterInfo()) {
    // If the directory is missing and cannot be made, the constructor returns before the accessor
    // is registered.
    if (!FILECACHE::FileAccessor::isDir(kReportDir) && FILECACHE::FileAccessor::makeDir(kReportDir) < 0) {
        K_LOG("[E] V2iServerTask::V2iServerTask: failed to make [%s].\n", kReportDir);
        K_DBGBRK();
        return;
    }
    // An accessor that is already registered stays in place, and the collect task's writes then go
    // to that one's store.
    if (getInstalledV2iDataAccessor() == nullptr) m_accessor.install();
}

// The accessor withdraws itself when it is still the registered one.
V2iServerTask::~V2iServerTask() {
    // Clears the global just when it still holds this task's function, so one registered later by
    // another task survives.
    if (g_v2iWakeup.load() == m_Wakeup) g_v2iWakeup.store(nullptr);
}

kerr_t V2iServerTask::onInitializeV2iServer(SCP::IScpServer* server, VCOM::IVCom* socket,
                                            V2iWakeupFunction wakeup) {
    if (server == nullptr || socket == nullptr || wakeup == nullptr) return kTaskFail;
    m_pSocket = socket;
    m_windowOpen = false;
    // Set before the server starts, so a change reported during initialize already finds its
    // wake-up.
    g_v2iWakeup.store(wakeup);
    const int32_t r = server->initialize(v2iServerChanged, socket, &m_deviceController, &m_parameterObject, &m_meter,
                                         &m_fileController);
    if (r < 0) {
        K_LOG("[E] V2iServerTask::onInitializeV2iServer: failed to initialize server.\n");
        return r;
    }
    // Set after success, because a non-null m_pServer is what lets the other handlers work and
    // what isInitialized reports.
    m_pServer = server;
    m_Wakeup = wakeup;
    // The event handler and the parameter app are given the same list, so both work on one
    // history.
    ModelHistoryDataList& list = ModelHistoryDataList::createInstance();
    (void)m_eventHandler.setModelHistoryDataList(&list);
    (void)m_parameterApp.setModelHistoryDataList(&list);
    unsigned next = 0;
    // A failed import is logged and does not stop the start; the file index is passed on just when
    // the import succeeded.
    if (importStatisticsData(&next) < 0)
        K_LOG("[I] V2iServerTask::onInitializeV2iServer: did not import statistics data.\n");
    else
        m_parameterApp.setStatisticsFileIndex(next);
    // This result becomes the method's answer, but the steps below still run and m_pServer stays
    // set even when it is negative.
    const kerr_t started = m_parameterObject.store().startStatistics();
    if (started >= 0) (void)initializeStatisticsData();
    unsigned fault = 1, sensor = 1;
    if (m_parameterApp.getLatestHistoryUUID(fault, sensor) == 0) {
        (void)m_parameterObject.store().setV2iParameter(kAllFactors, V2iParameter::kFaultHistoryUuidIndex, 0, 0,
                                                        KVariant(fault));
        (void)m_parameterObject.store().setV2iParameter(kAllFactors, V2iParameter::kSensorHistoryUuidIndex, 0, 0,
                                                        KVariant(sensor));
    }
    return started;
}

// The three tick counters are raised before they are tested, so a limit of 50 means every 50th
// call. On call 3000 all three are due, and the two history saves run before the export.
kerr_t V2iServerTask::onCyclicEventV2iServer() {
    if (m_pServer == nullptr || m_pSocket == nullptr) return kTaskFail;
    ++m_faultSaveTicks;
    ++m_sensorSaveTicks;
    ++m_exportTicks;
    (void)m_pServer->onTimer();
    const int32_t open = m_pSocket->numOfConnection();
    // A negative answer from the socket counts as no connection.
    const uint32_t connections = open > 0 ? (uint32_t)open : 0;
    // The responder is told just when the number changes; the flag passed is true from two
    // connections on.
    if (connections != m_connectionCount) {
        m_connectionCount = connections;
        (void)ORVANE::OrvaneKSDPResponder::getInstance().setSessionEmpty("_kpa-v2i", "", connections >= 2,
                                                                        "RESPONDER");
    }
    // The power-on count is passed on in the first cycle and not tried again, even if the row
    // could not be read then.
    if (m_firstCycleDone == 0) {
        KVariant count;
        if (m_parameterObject.store().getV2iParameter(kAllFactors, kRowOnCount, 0, 0, count) == 0 && count.isValid())
            (void)m_parameterApp.setPowerOnCount((uint16_t)count.toUInt32());
        m_firstCycleDone = 1;
    }
    if (m_faultSaveTicks >= 50) {
        m_faultSaveTicks = 0;
        (void)m_parameterObject.runSavingFaultStatusHistoryEvent();
    }
    if (m_sensorSaveTicks >= 300) {
        m_sensorSaveTicks = 0;
        (void)m_parameterObject.runSavingSensorHistoryEvent(get1SecCount());
    }
    if (m_exportTicks >= 3000) {
        m_exportTicks = 0;
        (void)m_parameterObject.runExportStatisticsDataEvent();
    }
    (void)m_eventHandler.onCyclicEvent();
    return 0;
}

// The check's own result and count are dropped, so callers get 0; dirtyChecks() counts the
// attempts.
kerr_t V2iServerTask::runDirtyCheck() {
    uint32_t count = 0;
    ++m_dirtyChecks;
    (void)m_parameterObject.checkDirty(count);
    return 0;
}

// With signals at 0, 30 and 60 ms the first is checked at once, the others return here, and the
// pending handler's check after 100 ms picks up what they changed.
kerr_t V2iServerTask::onMemChangeV2iServer() {
    if (m_windowOpen) return 0;
    (void)runDirtyCheck();
    m_windowOpen = true;
    m_windowStart = v2iTaskNow();
    return 0;
}

kerr_t V2iServerTask::onPendingEventV2iServer() {
    if (m_pServer == nullptr) return kTaskFail;
    // Unsigned subtraction stays right across the wrap: a start of 0xFFFFFFF0 and a present count
    // of 0x54 give 100.
    if (!m_windowOpen || v2iTaskNow() - m_windowStart < CHECK_WINDOW_MS) return 0;
    // Closed before the check, so the next signal is checked at once and opens a new window.
    m_windowOpen = false;
    return runDirtyCheck();
}

kerr_t V2iServerTask::onRunEventV2iServer() {
    if (m_pServer == nullptr || m_pSocket == nullptr) return kTaskFail;
    return m_pSocket->runCallback(*m_pServer);
}

}  // namespace V2I
