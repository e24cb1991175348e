#include "OrvaneV2I/ModelEventHandler.h"

#include <string.h>

#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneV2I/V2iDataAccessor.h"
#include "OrvaneV2I/V2iRequestPeer.h"
#include "V2IServer/utility/V2iUtil.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "vsock/OSSupportNetwork.h"

namespace V2I {

namespace {

constexpr kerr_t kHandlerFail = (kerr_t)0x80000000;
constexpr unsigned kListNameLength = 200;
constexpr unsigned kCellTextSize = 128;
const char* const kListNames[2] = {"V2I:/dev/history/sensor", "V2I:/dev/history/fault"};

// Up to `limit` characters as ASCII, stopping at a null character; a blank
// for a character without an ASCII form.
void listNameToAscii(char* out, unsigned limit, const SCP::ScpString& name) {
    unsigned i = 0;
    for (; i < limit && i < name.size() && !name[i].isNull(); ++i) {
        char c = ' ';
        if (KLIB_FAILED(name[i].toAscii(c, ' '))) c = ' ';
        out[i] = c;
    }
    out[i] = 0;
}

bool sameTextIgnoringCase(const SCP::ScpString& text, const char* word) { return text.compare(0, word, 1); }

}  // namespace

int ModelEventHandler::listOf(const SCP::ScpString& name) {
    char ascii[kListNameLength + 1];
    listNameToAscii(ascii, kListNameLength, name);
    // An empty name asks for the sensor list; a name that only starts a list
    // name selects nothing.
    if (ascii[0] == 0) return HISTORY_SENSOR;
    for (int i = 0; i < 2; ++i)
        if (strcmp(ascii, kListNames[i]) == 0) return i;
    return -1;
}

int32_t ModelEventHandler::onDevModeChange(const SCP::ScpString&) {
    K_LOG("[i] ModelEventHandler - %s asks for a device mode: refused\n", getV2iRequestPeer());
    return kHandlerFail;
}
int32_t ModelEventHandler::onIdentifyEvent(unsigned char, unsigned char) { return kHandlerFail; }
int32_t ModelEventHandler::onIdentifyEvent(unsigned) { return kHandlerFail; }

kerr_t ModelEventHandler::getHistoryUUID(unsigned& uuid, EHistoryType type, unsigned row) {
    uuid = 0;
    if (m_list == nullptr) return kHandlerFail;
    HistoryData* buffer = nullptr;
    kerr_t r = kHandlerFail;
    if (type == HISTORY_SENSOR) {
        buffer = &m_sensorBuffer;
        r = m_list->getSensorHistoryData(*buffer, row);
    } else if (type == HISTORY_FAULT) {
        buffer = &m_faultBuffer;
        r = m_list->getFaultHistoryData(*buffer, row);
    }
    if (r != 0 || buffer == nullptr) return kHandlerFail;
    KVariant id;
    if (buffer->getData(id, 0) != 0 || !id.isValid()) return kHandlerFail;
    uuid = id.toUInt32();
    return 0;
}

kerr_t ModelEventHandler::getHistoryUUIDRange(unsigned& first, unsigned& last, EHistoryType type, unsigned rows) {
    if (m_list == nullptr) return kHandlerFail;
    first = 0xFFFFFFFFu;
    last = 0;
    for (unsigned row = 0; row < rows; ++row) {
        unsigned uuid = 0;
        if (getHistoryUUID(uuid, type, row) != 0) continue;
        if (uuid < first) first = uuid;
        if (uuid > last) last = uuid;
    }
    return 0;
}

int32_t ModelEventHandler::onListItemNumEvent(const SCP::ScpString& name, unsigned& count, unsigned& firstUuid,
                                              unsigned& lastUuid) {
    if (m_list == nullptr) return kHandlerFail;
    count = firstUuid = lastUuid = 0;
    const int list = listOf(name);
    if (list < 0) return kHandlerFail;
    const unsigned n = list == HISTORY_SENSOR ? m_list->getSensorHistoryNum() : m_list->getFaultHistoryNum();
    count = n;
    if (n < 2) {
        count = 1;
        return 0;
    }
    (void)getHistoryUUIDRange(firstUuid, lastUuid, (EHistoryType)list, n - 1);
    count = n - 1;
    return 0;
}

kerr_t ModelEventHandler::makeListItemData(const char* prefix, unsigned size, bool append, const char* text) {
    if (prefix == nullptr || text == nullptr) return kHandlerFail;
    if (size > kItemTextSize) size = kItemTextSize;
    char joined[kItemTextSize];
    const kerr_t r = append ? klib_snprintf(joined, size, nullptr, "%s,%s", prefix, text)
                            : klib_snprintf(joined, size, nullptr, "%s", text);
    memcpy(m_itemText, joined, kItemTextSize);
    m_itemText[kItemTextSize - 1] = 0;
    return r;
}

kerr_t ModelEventHandler::makeHeaderItem(int list) {
    const unsigned columns = list == HISTORY_SENSOR ? m_list->sensorColumnNum : m_list->faultColumnNum;
    IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    kerr_t r = 0;
    for (unsigned i = 0; i < columns; ++i) {
        char tag[kCellTextSize] = {};
        kerr_t t;
        if (list == HISTORY_SENSOR)
            t = store != nullptr ? Util::getSensorHistoryTag(tag, sizeof tag, i, *store) : kHandlerFail;
        else
            t = Util::getFaultHistoryTag(tag, sizeof tag, i);
        if (KLIB_FAILED(t)) {
            r |= kHandlerFail;
            continue;
        }
        r |= makeListItemData(m_itemText, kItemTextSize, m_itemText[0] != 0, tag);
    }
    return r;
}

kerr_t ModelEventHandler::makeRowItem(int list) {
    const HistoryData& buffer = list == HISTORY_SENSOR ? m_sensorBuffer : m_faultBuffer;
    const unsigned columns = list == HISTORY_SENSOR ? m_list->sensorColumnNum : m_list->faultColumnNum;
    kerr_t r = 0;
    bool first = true;
    for (unsigned i = 0; i < columns && i < HistoryData::kItemNum; ++i) {
        const KVariant* cell = buffer.item(i);
        if (cell == nullptr || !cell->isValid()) continue;
        char text[kCellTextSize] = {};
        unsigned length = 0;
        const kerr_t f = list == HISTORY_SENSOR ? Util::makeSensorDataStr(text, sizeof text, length, *cell)
                                                : Util::makeFaultDataStr(text, sizeof text, length, i, *cell);
        if (KLIB_FAILED(f)) continue;
        r |= makeListItemData(m_itemText, kItemTextSize, !first, text);
        first = false;
    }
    return r;
}

int32_t ModelEventHandler::onListItemEvent(const SCP::ScpString& name, unsigned uuid, KVariant& item,
                                           bool& changed) {
    if (m_list == nullptr) return kHandlerFail;
    changed = false;
    m_itemText[0] = 0;
    const int list = listOf(name);
    if (list < 0) return kHandlerFail;
    kerr_t r;
    if (uuid == 0) {
        r = makeHeaderItem(list);
    } else {
        // An unknown UUID leaves the item untouched.
        const kerr_t found = list == HISTORY_SENSOR ? m_list->getSensorHistoryDataAtUUID(m_sensorBuffer, uuid)
                                                    : m_list->getFaultHistoryDataAtUUID(m_faultBuffer, uuid);
        if (found != 0) return found;
        r = makeRowItem(list);
    }
    if (KLIB_FAILED(r)) r = kHandlerFail;
    if (item.setString(m_itemText, (unsigned)strlen(m_itemText) + 1) < 0) r |= kHandlerFail;
    if (r == 0) {
        changed = (list == HISTORY_SENSOR ? m_list->clearSensorHistoryDataDirty()
                                          : m_list->clearFaultHistoryDataDirty()) != 0;
    }
    return r;
}

int32_t ModelEventHandler::onTimeSyncEvent(unsigned year, unsigned month, unsigned day, unsigned hour,
                                           unsigned minute, unsigned second) {
    K_LOG("[i] ModelEventHandler - %s sets the clock to %04u-%02u-%02u %02u:%02u:%02u\n", getV2iRequestPeer(), year,
          month, day, hour, minute, second);
    return OSSUPPORT::SetLocalDateTime(year, month, day, hour, minute, second) == 0 ? 0 : kHandlerFail;
}

kerr_t ModelEventHandler::setDelayOperation(unsigned operation, unsigned delay) {
    if (delay > kMaxDelaySeconds) return kHandlerFail;
    m_delayOperation = operation;
    m_delayTicks = delay == 0 ? 1 : delay * 10;
    return 0;
}

int32_t ModelEventHandler::onRebootEvent(unsigned delay) {
    logRequest("a reboot", delay);
    return setDelayOperation(DELAY_REBOOT, delay);
}

void ModelEventHandler::logRequest(const char* what, unsigned delay) {
    if (delay > kMaxDelaySeconds)
        K_LOG("[W] ModelEventHandler - %s asks for %s in %u s: refused, at most %u s\n", getV2iRequestPeer(), what,
              delay, kMaxDelaySeconds);
    else
        K_LOG("[i] ModelEventHandler - %s asks for %s in %u s\n", getV2iRequestPeer(), what, delay);
}

int32_t ModelEventHandler::onInitializeEvent(const SCP::ScpString& target, unsigned delay) {
    logRequest("an initialisation", delay);
    if (delay > kMaxDelaySeconds) return kHandlerFail;
    if (sameTextIgnoringCase(target, "com:all")) return setDelayOperation(DELAY_INITIALIZE_ALL, delay);
    if (sameTextIgnoringCase(target, "com:current")) return setDelayOperation(DELAY_INITIALIZE_CURRENT, delay);
    return kHandlerFail;
}

int32_t ModelEventHandler::onApplyUpdateEvent(const SCP::ScpString&, unsigned delay) {
    logRequest("an update", delay);
    return setDelayOperation(DELAY_APPLY_UPDATE, delay);
}

kerr_t ModelEventHandler::onCyclicEvent() {
    if (m_delayTicks == 0) return kHandlerFail;
    if (--m_delayTicks > 0) return kHandlerFail;
    kerr_t r;
    switch (m_delayOperation) {
        case DELAY_INITIALIZE_ALL: r = ORVANE::OrvaneFactoryPresetOperator::initializeAllMemories(); break;
        case DELAY_INITIALIZE_CURRENT: r = ORVANE::OrvaneFactoryPresetOperator::initializeCurrentMemories(); break;
        case DELAY_REBOOT:
        case DELAY_APPLY_UPDATE: r = OSSUPPORT::Reboot(); break;
        default: r = kHandlerFail; break;
    }
    m_delayOperation = DELAY_NONE;
    return r;
}

}  // namespace V2I
