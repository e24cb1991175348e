#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpDeviceReporter_Bex.h"

#include <new>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace ORVANE {

const ScpDeviceReporter_Bex::DeviceRow ScpDeviceReporter_Bex::SCP_CLT_DEV_TABLE_BEX[CACHE_NUM] = {
    {L"runmode", ID_RUNMODE},         {L"error", ID_ERROR},           {L"protocolver", ID_PROTOCOLVER},
    {L"paramsetver", ID_PARAMSETVER}, {L"version", ID_VERSION},       {L"productname", ID_PRODUCTNAME},
    {L"devicename", ID_DEVICENAME},   {L"inputport", ID_INPUTPORT}, {L"outputport", ID_OUTPUTPORT},
};

ScpDeviceReporter_Bex::ScpDeviceReporter_Bex(ScpSynchronizeObserver_Bex* observer) : m_pObserver(observer) {
    m_pCache = new (std::nothrow) Entry[CACHE_NUM];
    if (!m_pCache) K_LOG("[E] ScpDeviceReporter_Bex: failed to create cache!\n");
}

ScpDeviceReporter_Bex::~ScpDeviceReporter_Bex() { delete[] m_pCache; }

int32_t ScpDeviceReporter_Bex::report(const SCP::ScpString& tag, const SCP::ScpString& data, bool status) const {
    if (!m_pCache) return (int32_t)0x80000000;
    for (const DeviceRow& row : SCP_CLT_DEV_TABLE_BEX) {
        if (!isSameAddress(tag, row.key)) continue;
        char text[STATUS_CHARS + 1];
        const uint32_t length = narrowAddress(text, (status ? STATUS_CHARS : INFO_CHARS) + 1, data);
        KVariant value;
        const bool statusRow = row.id == ID_RUNMODE || row.id == ID_ERROR;
        if (status) {
            if (statusRow) (void)value.setString(text, length);
        } else {
            switch (row.id) {
            case ID_PARAMSETVER:
                if (m_pObserver) {
                    (void)m_pObserver->StoreScpParameterSetVer(text, length + 1);
                    (void)value.setString(text, length);
                }
                break;
            case ID_PRODUCTNAME:
                if (m_pObserver) {
                    (void)m_pObserver->StoreScpParameterProductName(text, length + 1);
                    (void)value.setString(text, length);
                }
                break;
            case ID_INPUTPORT:
            case ID_OUTPUTPORT: {
                int32_t number = 0;
                char* end = nullptr;
                if (klib_strntol(&number, text, &end, 10, length) != 0 || end == text) number = 0;
                value = (int)number;
                break;
            }
            case ID_PROTOCOLVER:
            case ID_VERSION:
            case ID_DEVICENAME: (void)value.setString(text, length); break;
            default: break;
            }
        }
        if (value.isValid()) {
            m_pCache[row.id].value = value;
            m_pCache[row.id].changed = true;
        }
    }
    return 0;
}

int32_t ScpDeviceReporter_Bex::reportDeviceInfo(uint8_t, const SCP::ScpString& data, const SCP::ScpString& tag) const {
    return report(tag, data, false);
}

int32_t ScpDeviceReporter_Bex::reportDeviceStatus(uint8_t, const SCP::ScpString& data,
                                                  const SCP::ScpString& tag) const {
    return report(tag, data, true);
}

int32_t ScpDeviceReporter_Bex::runEvent(uint8_t, const SCP::ScpString& eventId, const SCP::ScpString& data) const {
    if (!eventId.compare(0, "transport", 0)) return (int32_t)0x80000006;
    if (data.compare(0, "play", 0) || data.compare(0, "stop", 0)) return 0;
    return (int32_t)0x80000004;
}

int32_t ScpDeviceReporter_Bex::getCacheValue(KVariant& value, bool& changed, uint32_t index, bool clear) {
    (void)value.invalid();
    changed = false;
    if (!m_pCache) return (int32_t)0x80000000;
    if (index >= CACHE_NUM) return (int32_t)0x80000005;
    value = m_pCache[index].value;
    changed = m_pCache[index].changed;
    if (clear) m_pCache[index].changed = false;
    return 0;
}

bool ScpDeviceReporter_Bex::isCacheChanged(uint32_t index) {
    return m_pCache && index < CACHE_NUM && m_pCache[index].changed;
}

}  // namespace ORVANE
