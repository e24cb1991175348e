// The hardware side of the "DeviceControl" thread: its answers to the
// diagnostic stages that belong to it, the fan switched from a filtered
// temperature, and the battery report. The thread owns one and feeds it its
// messages, timer ticks and parameter changes; the hardware is reached
// through an interface so that the console's drivers (here: drivers without
// effect) or a test's fake answer.
#ifndef ORVANECORE_ORVANEDEVICEHOUSEKEEPING_H
#define ORVANECORE_ORVANEDEVICEHOUSEKEEPING_H

#include <stdint.h>

#include <string>

#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollection;
}
namespace TMS {
class AbstractMessage;
}

namespace ORVANE {

class IHousekeepingHardware {
public:
    virtual ~IHousekeepingHardware() = default;
    // A system-driver write (0 start of a diagnostic run, 1 its end, 2 USB bus
    // power on, 3 off, 10 fan on, 11 fan off).
    virtual kerr_t write(unsigned int command) = 0;
    virtual bool isLowBattery() = 0;
    // The temperature sensor's raw reading (0 without the hardware).
    virtual uint16_t temperatureRaw() = 0;
    virtual kerr_t macAddress(uint8_t bytes[6]) = 0;
};

// The platform's drivers: SystemDriverAPI, BatteryDriverAPI, no sensor and
// the MAC address of ether port 0.
IHousekeepingHardware& platformHousekeepingHardware();

// What the owning thread does for the housekeeping: its diagnostic timer.
class IHousekeepingHost {
public:
    virtual ~IHousekeepingHost() = default;
    virtual void startDiagTimer() = 0;  // timer 2, 1000 ms
    virtual void stopDiagTimer() = 0;
};

class OrvaneDeviceHousekeeping {
public:
    enum : unsigned int {
        HW_DIAG_START = 0,
        HW_DIAG_END = 1,
        HW_USB_VBUS_ON = 2,
        HW_USB_VBUS_OFF = 3,
        HW_FAN_ON = 10,
        HW_FAN_OFF = 11,
    };

    // A null collection is the process's family collection.
    OrvaneDeviceHousekeeping(IHousekeepingHardware& hardware, IHousekeepingHost& host,
                             MMSFUNC::FieldCollection* collection = nullptr);

    void setSheetVersion(unsigned int version) { m_SheetVersion = version & 0xF; }
    unsigned int sheetVersion() const { return m_SheetVersion; }
    void setTemperatureLog(bool on) { m_TemperatureLog = on; }

    // A diagnostic request (id 0x10000000) and result (id 0x10000002).
    kerr_t onDiagRequest(const TMS::AbstractMessage& message);
    kerr_t onDiagResult(const TMS::AbstractMessage& message);

    kerr_t onChangeAIOSheet();
    void setFanThresholds(unsigned int on, unsigned int off) {
        m_FanOn = (uint16_t)on;
        m_FanOff = (uint16_t)off;
    }
    unsigned int fanOnThreshold() const { return m_FanOn; }
    unsigned int fanOffThreshold() const { return m_FanOff; }
    // The 1000 ms fan timer, with the thread's run mode.
    kerr_t onFanTimer(unsigned int runMode);

    kerr_t onInitializeBattery();
    kerr_t onStartupBattery();

    int32_t pendingCommand() const { return m_PendingCommand; }

    // The accepted MAC prefixes: "MacPrefixes" of "SystemSetting.ini", two
    // "XX:XX:XX" separated by a comma.
    static bool isAcceptedMac(const uint8_t bytes[6]);
    // The clock test of "RTC".
    static bool testClock();

private:
    kerr_t reply(int32_t id, unsigned int seq, bool pass, const char* text);
    kerr_t replyText(int32_t id, unsigned int seq, const std::string& text);
    kerr_t writeParam(unsigned int field, const char* root, const char* path, int ch, unsigned int value);
    bool readParam(unsigned int field, const char* root, const char* path, int ch, unsigned int& value,
                   unsigned int level = 0);

    IHousekeepingHardware& m_Hw;
    IHousekeepingHost& m_Host;
    MMSFUNC::FieldCollection* m_Collection;
    int32_t m_PendingCommand = -1;
    unsigned int m_PendingSeq = 0;
    uint8_t m_LowBattery = 0;
    bool m_TemperatureLog = false;
    unsigned int m_SheetVersion = 0;
    uint16_t m_FanOn = 490;
    uint16_t m_FanOff = 450;
    int16_t m_Samples[10] = {};
    uint16_t m_SampleIndex = 0;
};

}  // namespace ORVANE

#endif
