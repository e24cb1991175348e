// The health model as the rest of the console reaches it. The console
// services call V2I::getV2iDataAccessor() (OrvaneCore) and see the installed
// accessor through IV2iDataAccessor; the health side reaches the three model
// parts behind it through V2iDataAccessor::current(). Until the report
// server task installs its accessor, and always in the editor, both answer
// with a null model that accepts every call and keeps nothing.
#ifndef ORVANEV2I_V2IDATAACCESSOR_H
#define ORVANEV2I_V2IDATAACCESSOR_H

#include <stdint.h>

#include <atomic>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "V2IServer/module/V2iDeviceInfo.h"
#include "V2IServer/module/V2iMeterInfo.h"
#include "V2IServer/module/V2iParameterInfo.h"

namespace V2I {

class V2iDataAccessor : public IV2iDataAccessor {
public:
    V2iDataAccessor(V2iDeviceInfo* deviceInfo, IR2dParameterAccess* parameterInfo, V2iMeterInfo* meterInfo)
        : m_deviceInfo(deviceInfo), m_parameterInfo(parameterInfo), m_meterInfo(meterInfo) {}
    // Withdraws the registration if it is still this accessor, so that no
    // caller reaches a destroyed model.
    ~V2iDataAccessor() override;
    V2iDataAccessor(const V2iDataAccessor&) = delete;
    V2iDataAccessor& operator=(const V2iDataAccessor&) = delete;

    // Registers this accessor for every thread (the report server task
    // does, once, before its thread runs).
    void install();
    void withdraw();

    // The installed health model, or the null accessor; never null. Inline:
    // the editor's every call takes the null branch.
    static inline V2iDataAccessor& current();

    V2iDeviceInfo* deviceInfo() const { return m_deviceInfo; }
    IR2dParameterAccess* parameterInfo() const { return m_parameterInfo; }
    V2iMeterInfo* meterInfo() const { return m_meterInfo; }

    // IV2iDataAccessor, as the console services call it.
    kerr_t setV2iParameter(unsigned int factor, unsigned int index, unsigned int index1, unsigned int index2,
                           int32_t value) override;
    kerr_t getV2iParameter(unsigned int factor, unsigned int index, unsigned int index1, unsigned int index2,
                           int32_t& value) const override;
    // dateTime: year, month 1 to 12, day, hour, minute, second.
    kerr_t addFaultStatusHistory(unsigned int index, unsigned int index1, unsigned int index2, int32_t value,
                                 const unsigned int dateTime[6]) override;

private:
    // The model behind an installed accessor; the null one for another kind.
    static V2iDataAccessor& installedModel(IV2iDataAccessor* installed);

    V2iDeviceInfo* m_deviceInfo;
    IR2dParameterAccess* m_parameterInfo;
    V2iMeterInfo* m_meterInfo;
};

// Time-stamps a fault event with the power-on count (row 121), the total
// up-time (row 122) and the local date and hands it to the store: 0 or
// 0x80000000.
kerr_t addV2iFaultStatusHistory(ER2dAddressIndex index, unsigned first, unsigned second, const KVariant& value);
// Fills the time stamp of info from rows 121 and 122 and the local clock;
// 0x80000000 when a row or the clock cannot be read.
kerr_t getV2iAdditionalInfo(AdditionalInfo& info);

}  // namespace V2I

class NullV2iDeviceInfo : public V2I::V2iDeviceInfo {
public:
    kerr_t getV2iDevStatus(unsigned, const wchar_t**) const override { return 0; }
    kerr_t setV2iDevStatus(unsigned, const wchar_t*) override { return 0; }
    kerr_t getV2iDevInfo(unsigned, const wchar_t**) const override { return 0; }
    kerr_t setV2iDevInfo(unsigned, const wchar_t*) override { return 0; }
};

class NullV2iParameterInfo : public V2I::V2iParameterInfo {
public:
    kerr_t importStatisticsData(const uint8_t*, uint32_t) override { return 0; }
    kerr_t exportStatisticsData(uint8_t*, uint32_t) override { return 0; }
    kerr_t startStatistics() override { return 0; }
    kerr_t stopStatistics() override { return 0; }
    kerr_t getV2iParameter(uint8_t, uint32_t, uint32_t, uint32_t, KVariant&) const override { return 0; }
    kerr_t setV2iParameter(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&) override { return 0; }
    kerr_t addV2iFaultStatusHistory(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&,
                                    const V2I::AdditionalInfo&) override {
        return 0;
    }
    kerr_t getSensorHistoryInfo(V2I::SensorHistoryHeaderInfo&, uint32_t) const override { return 0; }
};

class NullV2iMeterInfo : public V2I::V2iMeterInfo {
public:
    kerr_t getV2iMeterLevels(unsigned, uint8_t*) override { return 0; }
    kerr_t setV2iMeterLevels(unsigned, const uint8_t*) override { return 0; }
};

class NullV2iDataAccessor : public V2I::V2iDataAccessor {
public:
    // Created on first use, destroyed at process exit.
    static NullV2iDataAccessor& getInstance();
    static bool isCreated() { return m_created.load(std::memory_order_relaxed) != 0; }

private:
    NullV2iDataAccessor() : V2iDataAccessor(&m_nullDeviceInfo, &m_nullParameterInfo, &m_nullMeterInfo) {}

    // Set by every getInstance(), from any thread.
    static std::atomic<int> m_created;
    NullV2iDeviceInfo m_nullDeviceInfo;
    NullV2iParameterInfo m_nullParameterInfo;
    NullV2iMeterInfo m_nullMeterInfo;
};

inline V2I::V2iDataAccessor& V2I::V2iDataAccessor::current() {
    IV2iDataAccessor* installed = detail::v2iInstalledAccessor.load(std::memory_order_acquire);
    return installed != nullptr ? installedModel(installed) : NullV2iDataAccessor::getInstance();
}

#endif
