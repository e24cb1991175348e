// The handler of the health device controller's requests: counts and rows of
// the sensor and fault history lists for a maintenance client, time sync,
// and reboot, initialise and update requests carried out after a delay of
// at most 60 s, counted down in the server task's 100 ms ticks.
#ifndef ORVANEV2I_MODELEVENTHANDLER_H
#define ORVANEV2I_MODELEVENTHANDLER_H

#include <stdint.h>

#include "OrvaneV2I/ModelHistoryDataList.h"
#include "V2IServer/module/V2iAbstractEventHandler.h"

namespace V2I {

class ModelEventHandler : public V2iAbstractEventHandler {
public:
    enum EHistoryType : uint32_t { HISTORY_SENSOR = 0, HISTORY_FAULT = 1 };
    enum EDelayOperation : uint32_t {
        DELAY_NONE = 0,
        DELAY_REBOOT = 1,
        DELAY_INITIALIZE_ALL = 2,
        DELAY_INITIALIZE_CURRENT = 3,
        DELAY_APPLY_UPDATE = 4,
    };
    static constexpr unsigned kItemTextSize = 1024;
    static constexpr unsigned kMaxDelaySeconds = 60;

    ModelEventHandler() = default;
    ~ModelEventHandler() override {}

    kerr_t setModelHistoryDataList(ModelHistoryDataList* list) {
        m_list = list;
        return 0;
    }

    int32_t onDevModeChange(const SCP::ScpString& mode) override;
    int32_t onIdentifyEvent(unsigned char, unsigned char) override;
    int32_t onListItemNumEvent(const SCP::ScpString& name, unsigned& count, unsigned& firstUuid,
                               unsigned& lastUuid) override;
    int32_t onListItemEvent(const SCP::ScpString& name, unsigned uuid, KVariant& item, bool& changed) override;
    int32_t onTimeSyncEvent(unsigned year, unsigned month, unsigned day, unsigned hour, unsigned minute,
                            unsigned second) override;
    int32_t onRebootEvent(unsigned delay) override;
    int32_t onInitializeEvent(const SCP::ScpString& target, unsigned delay) override;
    int32_t onIdentifyEvent(unsigned) override;
    int32_t onApplyUpdateEvent(const SCP::ScpString& target, unsigned delay) override;

    kerr_t setDelayOperation(unsigned operation, unsigned delay);
    // One 100 ms tick: runs the pending operation when its countdown ends.
    kerr_t onCyclicEvent();

    kerr_t getHistoryUUID(unsigned& uuid, EHistoryType type, unsigned row);
    kerr_t getHistoryUUIDRange(unsigned& first, unsigned& last, EHistoryType type, unsigned rows);
    kerr_t makeListItemData(const char* prefix, unsigned size, bool append, const char* text);

    const char* itemText() const { return m_itemText; }
    uint32_t delayTicks() const { return m_delayTicks; }
    uint32_t delayOperation() const { return m_delayOperation; }

private:
    // The list a name selects: 0 sensor, 1 fault, -1 neither.
    static int listOf(const SCP::ScpString& name);
    // The request with its peer, in the log.
    static void logRequest(const char* what, unsigned delay);
    kerr_t makeHeaderItem(int list);
    kerr_t makeRowItem(int list);

    ModelHistoryDataList* m_list = nullptr;
    HistoryData m_sensorBuffer;
    HistoryData m_faultBuffer;
    char m_itemText[kItemTextSize] = {};
    uint32_t m_delayTicks = 0;
    uint32_t m_delayOperation = DELAY_NONE;
};

}  // namespace V2I

#endif
