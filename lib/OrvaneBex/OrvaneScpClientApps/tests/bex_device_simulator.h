// A scripted external device for the family tests: the SCP server core on a
// loopback address (127.0.0.2 and up) at port 49280, over a table model
// loaded from a family's tables. It answers DEVSTATUS, DEVINFO (scripted
// texts), SCPMODE, PRMNUM, PRMINFO, GET, SET, MTRSTART, SSCURRENT_EX and
// EVENT; the test sets values, sends NOTIFY lines and reads what it
// received. The server runs on a thread of its own; every hook waits for it.
#ifndef ORVANEBEX_TESTS_BEX_DEVICE_SIMULATOR_H
#define ORVANEBEX_TESTS_BEX_DEVICE_SIMULATOR_H

#include <stdint.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "OrvaneBex/OrvaneScpClientApps/ScpParamItem.h"
#include "SCP/ScpServer.h"
#include "TMS/AbstractThread.h"
#include "vsock/IVCom.h"
#include "vsock/VComTcpServerSocket.h"

namespace bexsim {

enum : uint16_t { SCP_PORT = 49280 };

// An SCP thread: runs the socket work on each wake-up and every 10 ms tick,
// and test code through call().
class ServiceThread : public TMS::AbstractThread, public VCOM::IVComWakeupFunction {
public:
    explicit ServiceThread(const char* name);
    ~ServiceThread() override;
    bool begin();
    void end();
    kerr_t wakeup(uint16_t, VCOM::IVCom&) override { return sendEvent(0); }
    // Runs body in the thread; false when it did not finish within 5 s.
    bool call(std::function<void()> body);
    std::function<void()> onEvent;

protected:
    kerr_t onReceiveEvent(unsigned int) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override;

private:
    std::string m_name;
    std::mutex m_mutex;
    std::function<void()> m_run;
    std::atomic<bool> m_ticking{false};
    std::thread m_ticker;
    bool m_started = false;
};

// One parameter of the device's table model.
struct SimParameter {
    std::string address;
    uint32_t xnum;
    uint32_t ynum;
    int32_t min;
    int32_t max;
    int32_t defaultValue;
    bool text;
};

// The family tables as the device's model, each address once.
std::vector<SimParameter> rackParameters();
std::vector<SimParameter> parametersOf(const ORVANE::ParamItem* items, uint32_t count);

class DeviceSimulator {
public:
    DeviceSimulator(const std::string& address, std::vector<SimParameter> parameters);
    ~DeviceSimulator();
    DeviceSimulator(const DeviceSimulator&) = delete;
    DeviceSimulator& operator=(const DeviceSimulator&) = delete;

    // Before start: a DEVINFO or DEVSTATUS text and the meters offered.
    void setInfo(const std::string& tag, const std::string& text);
    void setStatus(const std::string& tag, const std::string& text);
    void addMeter(const std::string& address, uint32_t count);
    // Listens: false when the server or its socket could not start.
    bool start();
    void stop();

    // Sets a value of the model; with notify every session gets a NOTIFY.
    bool setValue(const std::string& address, uint32_t x, uint32_t y, const KVariant& value, bool notify);
    KVariant value(const std::string& address, uint32_t x, uint32_t y);
    void setCurrentScene(uint32_t number);
    // What the device was asked, one line per request, in order.
    std::vector<std::string> received();
    // The keep-alive period the first session asked for (SCPMODE), in ms.
    uint32_t keepAlive();
    const std::string& address() const { return m_address; }

    struct Journal;
    class Model;
    class Controller;
    class Meters;

private:
    std::string m_address;
    std::unique_ptr<Journal> m_journal;
    std::unique_ptr<Model> m_model;
    std::unique_ptr<Controller> m_controller;
    std::unique_ptr<Meters> m_meters;
    ServiceThread m_thread;
    VCOM::VComTcpServerSocket m_socket;
    SCP::IScpServer* m_server = nullptr;
};

}  // namespace bexsim

#endif
