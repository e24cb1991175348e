// What the amplifier, processor and wireless families share: static table
// sets behind their parameter lists, the walk from an associate step to its
// command row, the range check of device values, address lookups over table
// rows and the parameter and meter objects that answer from a list without
// keeping any device value.
#ifndef ORVANEBEX_SCPTABLEFAMILY_H
#define ORVANEBEX_SCPTABLEFAMILY_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientMeterList.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpParamItem.h"
#include "SCP/ScpCacheAccessor.h"
#include "SCP/ScpClient.h"
#include "SCP/ScpClientCommand.h"
#include "SCP/ScpInterfaces.h"

namespace ORVANE {

enum : int32_t {
    FAMILY_E_FAILED = (int32_t)0x80000000,
    FAMILY_E_UNSUPPORTED = (int32_t)0x80000002,
    FAMILY_E_REFUSED = (int32_t)0x80000004,
    FAMILY_E_UNKNOWN = (int32_t)0x80000005,
};

// One family model's static tables.
struct FamilyTables {
    const ParamItem* items;
    uint32_t itemCount;
    const T_ASSOCIATE_PARAMS* params;
    uint32_t paramCount;
    const T_ASSOCIATE_ITEMS* commands;
    uint32_t commandCount;
    const MeterItem* meters;
    uint32_t meterCount;
};

// The sum of the command rows' counts; 0 without a table.
uint32_t totalSteps(const T_ASSOCIATE_ITEMS* table, uint32_t rows);
// The command row a step falls in and the steps of the rows before it: the
// first row at which the running remainder goes below zero (row 0 if none).
void findStepRow(const T_ASSOCIATE_ITEMS* table, uint32_t rows, uint32_t step, uint32_t& row, uint32_t& before);
// A step of the kinds every table family serves (PRMNUM, PRMINFO, MTRNUM,
// MTRINFO, GET of getIndex(row)); 0, or 0x80000000 for another kind.
template <class GetIndex>
int32_t fillTableStep(SCP::ScpSequenceItem& item, const T_ASSOCIATE_ITEMS* table, uint32_t row, uint32_t before,
                      uint32_t step, uint32_t paramCount, GetIndex getIndex);

// The clamp of a device value into the item's range (see ScpCltUtil::round):
// 1 when clamped, 0 when not; 0x80000000 for a block or an invalid value.
int32_t checkRange(const ParamItem& item, const KVariant& value);
// The first row whose address equals the text ignoring case. index starts
// at 0 and ends at the row count when none does (0x80000005).
int32_t findRowByAddress(uint32_t& index, const SCP::ScpString& address, const ParamItem* items, uint32_t count);
int32_t findMeterByAddress(uint32_t& index, const SCP::ScpString& address, const MeterItem* items, uint32_t count);
// The first row with the id; the row count when none has it.
uint32_t findRowById(const ParamItem* items, uint32_t count, uint32_t id);
// default + sessions x default / 10, never below the default.
uint32_t spreadInterval(uint32_t base, uint8_t sessions);

// The answers every table-family list gives from its tables. Interface is the
// family's pure list interface; functions it does not declare stay plain.
template <class Interface>
class ScpTableParamList : public Interface {
public:
    explicit ScpTableParamList(const FamilyTables& tables) : m_t(tables) {}
    uint32_t getAssociateParamCount() { return m_t.paramCount; }
    uint32_t getAssociateCommandCount() { return m_t.commandCount; }
    const T_ASSOCIATE_PARAMS* getAssociateParamTable() { return m_t.params; }
    const T_ASSOCIATE_ITEMS* getAssociateCommandTable() { return m_t.commands; }
    uint32_t getAssociateCommandTotalCount() { return totalSteps(m_t.commands, m_t.commandCount); }
    uint32_t getAddressNum() { return m_t.itemCount; }
    const ParamItem* getParameterItem(uint32_t index) { return index < m_t.itemCount ? &m_t.items[index] : nullptr; }
    uint32_t getAddressIndex(uint32_t id) { return findRowById(m_t.items, m_t.itemCount, id); }
    int32_t initializeInternalData() { return 0; }
    int32_t initializeDeviceData() { return 0; }
    int32_t convertParameterValue(uint32_t index, KVariant&) {
        return index < m_t.itemCount ? 0 : FAMILY_E_REFUSED;
    }
    const FamilyTables& tables() const { return m_t; }

protected:
    const FamilyTables& m_t;
};

// The answers every table-family meter list gives from its tables.
template <class Interface>
class ScpTableMeterList : public Interface {
public:
    explicit ScpTableMeterList(const FamilyTables& tables) : m_t(tables) {}
    uint32_t getMeterNum() { return m_t.meterCount; }
    const MeterItem* getMeterItem(uint32_t index) { return index < m_t.meterCount ? &m_t.meters[index] : nullptr; }
    int32_t initializeMeterData() { return 0; }

protected:
    const FamilyTables& m_t;
};

// The parameter object of a table family: looks addresses up in the model's
// list and range-checks what the device reports, but keeps no value and has
// no cache. List is the family's list interface.
template <class List>
class ScpTableParameter : public SCP::ScpParameter, public SCP::IScpParamCacheAccessor {
public:
    ScpTableParameter(uint32_t model, List* list) : m_model(model), m_pList(list) {}

    int32_t initialize(SCP::IScpParameterCallback* callback) override {
        (void)SCP::ScpParameter::initialize(callback);
        return 0;
    }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        if (!m_pList) return FAMILY_E_UNKNOWN;
        uint32_t count = m_pList->getAddressNum();
        index = 0;
        for (uint32_t i = 0; i < count; ++i) {
            const ParamItem* item = m_pList->getParameterItem(i);
            if (item && isSameAddress(address, item->address)) {
                index = i;
                return 0;
            }
        }
        index = count;
        return FAMILY_E_UNKNOWN;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        const ParamItem* item = m_pList ? m_pList->getParameterItem(index) : nullptr;
        if (!item) return FAMILY_E_UNKNOWN;
        address.clear();
        return KLIB_FAILED(address.assignWide(item->address)) ? FAMILY_E_FAILED : 0;
    }
    uint32_t getAddressNum() override { return m_pList ? m_pList->getAddressNum() : 0; }
    int32_t setAddressNum(uint32_t) override { return 0; }
    int32_t setValue(uint8_t, uint32_t index, uint32_t, uint32_t, const KVariant& value) override {
        if (!m_pList) return 0;
        const ParamItem* item = m_pList->getParameterItem(index);
        if (!item) return FAMILY_E_UNKNOWN;
        return checkRange(*item, value);
    }
    int32_t setRatio(uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t incDec(uint8_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, uint32_t) override { return 0; }
    int32_t setText(uint8_t, uint32_t, uint32_t, uint32_t, const SCP::ScpString&) override { return 0; }
    int32_t setAttrib(SCP::ScpAddressAttrib&, uint32_t) override { return 0; }
    // The family stores no device value.
    int32_t getValue(KVariant&, uint8_t, uint32_t, uint32_t, uint32_t) override { return FAMILY_E_FAILED; }
    int32_t getRatio(uint32_t&, uint32_t, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getText(SCP::ScpString&, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getAttrib(SCP::ScpAddressAttrib&, uint32_t) override { return 0; }
    int32_t checkDirty(uint32_t&) override { return 0; }
    uint32_t getSnapshotNum(const SCP::ScpString&) override { return 0; }
    int32_t setSnapshotNum(const SCP::ScpString&, uint32_t) override { return 0; }
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t) override {
        return FAMILY_E_REFUSED;
    }
    using SCP::ScpParameter::getSnapshotAttrib;
    int32_t getCurrentSnapshot(uint32_t&, bool&, const SCP::ScpString&) override { return 0; }
    using SCP::ScpParameter::getCurrentSnapshot;
    int32_t recallSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return FAMILY_E_REFUSED; }
    using SCP::ScpParameter::recallSnapshot;

    int32_t setCacheValue(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&, bool) override {
        return FAMILY_E_FAILED;
    }
    int32_t getCacheValue(KVariant&, SCP::Direction&, bool&, uint8_t, uint32_t, uint32_t, uint32_t, bool) override {
        return FAMILY_E_FAILED;
    }
    int32_t getRecvTime(uint32_t&, uint8_t, uint32_t, uint32_t, uint32_t) override { return FAMILY_E_FAILED; }
    int32_t getParameterNum(uint32_t, uint32_t&, uint32_t&) override { return FAMILY_E_FAILED; }
    bool isSupportAction(uint32_t index, uint32_t actions) override {
        if (!m_pList || index >= m_pList->getAddressNum()) return false;
        const ParamItem* item = m_pList->getParameterItem(index);
        return item && (item->actionMask & actions) != 0;
    }
    bool isCacheChanged(uint8_t, uint32_t, uint32_t, uint32_t, SCP::Direction) override { return false; }
    uint32_t getSnapshotCacheNum() override { return 0; }
    int32_t getSnapshotCache(uint32_t&, SCP::SnapshotReason&, const KVariant&) override { return 0; }
    bool isSnapshotChanged(uint32_t&, SCP::SnapshotReason&, KVariant&, bool) override { return false; }

    uint32_t model() const { return m_model; }
    List* list() const { return m_pList; }

protected:
    uint32_t m_model;
    List* m_pList;
};

// The client meter list of a table family, over the model's meter list.
template <class Meters>
class ScpTableClientMeterList : public ScpClientMeterList {
public:
    ScpTableClientMeterList(uint32_t model, Meters* meters) : ScpClientMeterList(true), m_model(model), m_pMeters(meters) {}

    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        if (!m_pMeters) return FAMILY_E_UNKNOWN;
        index = 0;
        const uint32_t count = m_pMeters->getMeterNum();
        for (uint32_t i = 0; i < count; ++i) {
            const MeterItem* m = m_pMeters->getMeterItem(i);
            if (m && isSameAddress(address, m->address)) {
                index = i;
                return 0;
            }
        }
        index = count;
        return FAMILY_E_UNKNOWN;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        const MeterItem* m = m_pMeters ? m_pMeters->getMeterItem(index) : nullptr;
        if (!m) return FAMILY_E_UNKNOWN;
        address.clear();
        (void)address.assignWide(m->address);
        return 0;
    }
    uint32_t getAddressNum() override { return m_pMeters ? m_pMeters->getMeterNum() : 0; }
    int32_t getMeters(const uint8_t*& data, uint32_t& size, uint32_t index) override {
        if (!m_pMeters) return FAMILY_E_UNKNOWN;
        data = nullptr;
        size = 0;
        return m_pMeters->getMeterItem(index) ? 0 : FAMILY_E_UNKNOWN;
    }
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override {
        if (!m_pMeters) return 0;
        const MeterItem* m = m_pMeters->getMeterItem(index);
        if (!m) {
            (void)attrib.clear();
            return FAMILY_E_UNKNOWN;
        }
        attrib.address = m->address;
        attrib.num = m->num;
        attrib.type = (SCP::ScpMeterAttrib::Type)m->type;
        return 0;
    }
    int32_t getDefaultUpdateInterval(uint32_t& interval, uint32_t index) override {
        if (!m_pMeters) return 0;
        const MeterItem* m = m_pMeters->getMeterItem(index);
        if (!m) return FAMILY_E_UNKNOWN;
        interval = m->interval;
        return 0;
    }
    int32_t getAdjustUpdateInterval(uint32_t& interval, uint32_t index, uint8_t sessions) override {
        return m_pMeters ? m_pMeters->convertMeterUpdateValue(interval, index, sessions) : FAMILY_E_FAILED;
    }
    Meters* meterList() const { return m_pMeters; }

protected:
    uint32_t m_model;
    Meters* m_pMeters;
};

// The meter reporter of a table family: the client's meter questions go to
// the session's client meter list; meter data are checked, not kept.
template <class Meters>
class ScpTableMeterReporter : public SCP::ScpMeterReporter {
public:
    ScpTableMeterReporter(uint32_t model, ScpClientMeterList* clientList, Meters* meters)
        : m_model(model), m_pClientList(clientList), m_pMeters(meters) {}
    int32_t initialize() override { return 0; }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        return m_pClientList ? m_pClientList->getIndexFromAddress(index, address) : FAMILY_E_UNKNOWN;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        return m_pClientList ? m_pClientList->getAddress(address, index) : FAMILY_E_UNKNOWN;
    }
    uint32_t getAddressNum() override { return m_pClientList ? m_pClientList->getAddressNum() : 0; }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) override {
        return m_pClientList ? m_pClientList->getMeters(data, count, index) : FAMILY_E_UNKNOWN;
    }
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override {
        return m_pClientList ? m_pClientList->getAttrib(attrib, index) : FAMILY_E_UNKNOWN;
    }
    int32_t reportMeters(uint8_t, const uint8_t* data, uint32_t, uint32_t index) const override {
        return data && m_pMeters && !m_pMeters->getMeterItem(index) ? FAMILY_E_UNKNOWN : 0;
    }

protected:
    uint32_t m_model;
    ScpClientMeterList* m_pClientList;
    Meters* m_pMeters;
};

// The device reporter of the table families: no device information is
// taken, and the device mode is "normal" or "emergency".
class ScpTableDeviceReporter : public SCP::ScpDeviceReporter {
public:
    explicit ScpTableDeviceReporter(uint32_t model) : m_model(model) {}
    int32_t initialize() override { return 0; }
    int32_t reportDeviceInfo(uint8_t, const SCP::ScpString&, const SCP::ScpString&) const override {
        return FAMILY_E_REFUSED;
    }
    int32_t reportDeviceStatus(uint8_t, const SCP::ScpString&, const SCP::ScpString&) const override { return 0; }
    // Exactly "normal" or "emergency"; letter case counts.
    int32_t changeDeviceMode(uint8_t, const SCP::ScpString& mode) const override;
    int32_t runEvent(uint8_t, const SCP::ScpString&, const SCP::ScpString&) const override { return 0; }

protected:
    uint32_t m_model;
};

template <class GetIndex>
int32_t fillTableStep(SCP::ScpSequenceItem& item, const T_ASSOCIATE_ITEMS* table, uint32_t row, uint32_t before,
                      uint32_t step, uint32_t paramCount, GetIndex getIndex) {
    const uint32_t previous = row > 0 ? table[row - 1].count : 0;
    item = SCP::ScpSequenceItem();
    switch (table[row].kind) {
    case SCP::SCP_SEQ_PARAMETER:
        item.command = SCP::SCP_SEQ_PARAMETER;
        item.firstNumber = getIndex((uint8_t)row);
        item.secondNumber = step - before;
        item.thirdNumber = 0;
        return 0;
    case SCP::SCP_SEQ_PRMNUM:
    case SCP::SCP_SEQ_MTRNUM: item.command = (SCP::ScpSequenceCommand)table[row].kind; return 0;
    case SCP::SCP_SEQ_PRMINFO:
        item.command = SCP::SCP_SEQ_PRMINFO;
        item.firstNumber = step - previous;
        return 0;
    case SCP::SCP_SEQ_MTRINFO:
        item.command = SCP::SCP_SEQ_MTRINFO;
        item.firstNumber = step - paramCount - 1 - previous;
        return 0;
    default: return FAMILY_E_FAILED;
    }
}

}  // namespace ORVANE

#endif
