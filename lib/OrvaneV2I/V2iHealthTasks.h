// The two health tasks the "V2IServer" thread drives, until the health
// service's own tasks exist: each hook is recorded with its arguments in a
// process-wide log and answers the status scripted for it (0 unless told).
// The report task serves SCP with the base device controller, parameter and
// meter, and files confined to a folder of its own.
#ifndef ORVANEV2I_V2IHEALTHTASKS_H
#define ORVANEV2I_V2IHEALTHTASKS_H

#include <stdint.h>

#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "OrvaneV2I/V2iFolderFiles.h"
#include "SCP/ScpInterfaces.h"
#include "SCP/ScpServer.h"
#include "klib/klib_status.h"

namespace ORVANE {
class IOrvaneFacadeCollection;
}
namespace VCOM {
class IVCom;
}

namespace V2I {

// What the tasks were asked, in order, and what they answer.
class V2iTaskLog {
public:
    static V2iTaskLog& getInstance();
    void record(const std::string& call);
    std::vector<std::string> take();
    std::vector<std::string> calls() const;
    // The status of every later call of the hook (its name without arguments).
    void script(const std::string& hook, kerr_t status);
    kerr_t answer(const std::string& hook) const;
    // Forgets the calls and the scripted answers.
    void reset();

private:
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
    std::map<std::string, kerr_t> m_Answers;
};

class V2iCollectTask {
public:
    explicit V2iCollectTask(ORVANE::IOrvaneFacadeCollection& facades) : m_pFacades(&facades) {}

    kerr_t onInitializeV2iCollect();
    kerr_t onChangeStatusV2iCollect();
    kerr_t onCyclicEventV2iCollect();
    kerr_t onChangeRunModeV2iCollect(uint32_t mode);
    kerr_t onChangeMMSStatusV2iCollect();
    kerr_t onChangeMMSParamV2iCollect();
    kerr_t onChangeIPAddressV2iCollect();

    ORVANE::IOrvaneFacadeCollection* facades() const { return m_pFacades; }

private:
    kerr_t hook(const char* name, const std::string& arguments = std::string());

    ORVANE::IOrvaneFacadeCollection* m_pFacades;
};

// The store-change wake-up the report task is given (V2iServerWakeupFunction).
typedef kerr_t (*V2iWakeupFunction)(unsigned short taskId, unsigned char kind, unsigned int a, unsigned int b,
                                    unsigned int c);

class V2iServerTask {
public:
    // Store changes are checked once this long after the first of them.
    static constexpr uint32_t CHECK_WINDOW_MS = 100;

    V2iServerTask() = default;
    V2iServerTask(const V2iServerTask&) = delete;
    V2iServerTask& operator=(const V2iServerTask&) = delete;

    // 0x80000000 for a null argument or a folder that cannot be made.
    kerr_t onInitializeV2iServer(SCP::IScpServer* server, VCOM::IVCom* socket, V2iWakeupFunction wakeup);
    kerr_t onCyclicEventV2iServer();
    // Checks the changes of a window that has run out; otherwise nothing.
    kerr_t onPendingEventV2iServer();
    // Opens the check window unless one is open.
    kerr_t onMemChangeV2iServer();

    bool isInitialized() const { return m_Initialized; }
    V2iWakeupFunction wakeupFunction() const { return m_Wakeup; }
    // The folder the report clients' files are confined to.
    const std::string& folder() const { return m_Files.folder(); }

private:
    bool m_Initialized = false;
    V2iWakeupFunction m_Wakeup = nullptr;
    bool m_WindowOpen = false;
    uint32_t m_WindowStart = 0;
    SCP::ScpDeviceController m_Device;
    SCP::ScpParameter m_Parameter;
    SCP::ScpMeter m_Meter;
    V2iFolderFiles m_Files;
};

}  // namespace V2I

#endif
