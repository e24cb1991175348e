// The processor family: the session classes through which the console talks
// to matrix processors (QDA, QDB): eight levels and eight switches, the
// address-mode event on a QDA's association and the synchronisation-status
// event. No meters; nothing of the device is kept.
#ifndef ORVANEBEX_SCPPROCESSORFAMILY_H
#define ORVANEBEX_SCPPROCESSORFAMILY_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpTableFamily.h"
#include "SCP/ScpClient.h"

namespace ORVANE {

enum ScpProcessorModelsDef : uint32_t { PROCESSOR_MODEL_QDB = 0, PROCESSOR_MODEL_QDA = 1, PROCESSOR_MODEL_NONE = 2 };

ScpProcessorModelsDef getProcessorModel(const char* productName);

class IScpParamInterface_Processor {
public:
    virtual ~IScpParamInterface_Processor() = default;
    virtual uint32_t getAssociateParamCount() = 0;
    virtual uint32_t getAssociateCommandCount() = 0;
    virtual const T_ASSOCIATE_PARAMS* getAssociateParamTable() = 0;
    virtual const T_ASSOCIATE_ITEMS* getAssociateCommandTable() = 0;
    virtual uint32_t getAssociateCommandTotalCount() = 0;
    virtual uint32_t getAddressIndexByCommandNo(uint8_t row) = 0;
    virtual uint32_t getAddressNum() = 0;
    virtual const ParamItem* getParameterItem(uint32_t index) = 0;
    virtual uint32_t getAddressIndex(uint32_t id) = 0;
    virtual uint32_t getAddressIndex(uint32_t id, uint32_t x, uint32_t y) = 0;
    virtual uint32_t getSubAddressX(uint32_t index) = 0;
    virtual uint32_t getSubAddressY(uint32_t index) = 0;
    virtual int32_t initializeInternalData() = 0;
    virtual int32_t convertParameterValue(uint32_t index, KVariant& value) = 0;
    virtual int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                                 const KVariant& value) = 0;
};

class IScpMeterInterface_Processor {
public:
    virtual ~IScpMeterInterface_Processor() = default;
    virtual uint32_t getMeterNum() = 0;
    virtual const MeterItem* getMeterItem(uint32_t index) = 0;
    virtual int32_t initializeMeterData() = 0;
    virtual int32_t convertMeterValue(uint32_t index, uint8_t& value) = 0;
};

class ScpParameterList_ProcessorBase : public ScpTableParamList<IScpParamInterface_Processor> {
public:
    enum : uint32_t { ROWS = 17, CHANNELS = 8, LEVEL_ID = 3, SWITCH_ID = 0, IDENTIFY_ID = 19 };

    ScpParameterList_ProcessorBase(const FamilyTables& tables, bool addressModeEvent)
        : ScpTableParamList(tables), m_addressModeEvent(addressModeEvent) {}
    uint32_t getAssociateParamCount() override { return m_t.paramCount; }
    uint32_t getAssociateCommandCount() override { return m_t.commandCount; }
    const T_ASSOCIATE_PARAMS* getAssociateParamTable() override { return m_t.params; }
    const T_ASSOCIATE_ITEMS* getAssociateCommandTable() override { return m_t.commands; }
    uint32_t getAssociateCommandTotalCount() override { return totalSteps(m_t.commands, m_t.commandCount); }
    // A QDA's first row is its event: its GET rows are one further on.
    uint32_t getAddressIndexByCommandNo(uint8_t row) override;
    uint32_t getAddressNum() override { return m_t.itemCount; }
    const ParamItem* getParameterItem(uint32_t index) override {
        return ScpTableParamList::getParameterItem(index);
    }
    uint32_t getAddressIndex(uint32_t id) override { return ScpTableParamList::getAddressIndex(id); }
    // The level or switch row of channel x, or the identify row.
    uint32_t getAddressIndex(uint32_t id, uint32_t x, uint32_t y) override;
    uint32_t getSubAddressX(uint32_t index) override { return index < ROWS ? index % CHANNELS : 0; }
    uint32_t getSubAddressY(uint32_t) override { return 0; }
    int32_t initializeInternalData() override { return 0; }
    int32_t convertParameterValue(uint32_t index, KVariant& value) override {
        return ScpTableParamList::convertParameterValue(index, value);
    }
    int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                         const KVariant& value) override;

private:
    bool m_addressModeEvent;
};

class ScpParameterList_QDA : public ScpParameterList_ProcessorBase {
public:
    static ScpParameterList_QDA& getInstance();
    static const ParamItem m_oParamItem[ROWS];

private:
    ScpParameterList_QDA();
};

class ScpParameterList_QDB : public ScpParameterList_ProcessorBase {
public:
    static ScpParameterList_QDB& getInstance();
    static const ParamItem m_oParamItem[ROWS];

private:
    ScpParameterList_QDB();
};

// Processors offer no meter.
class ScpMeterList_ProcessorBase : public IScpMeterInterface_Processor {
public:
    uint32_t getMeterNum() override { return 0; }
    const MeterItem* getMeterItem(uint32_t) override { return nullptr; }
    int32_t initializeMeterData() override { return 0; }
    int32_t convertMeterValue(uint32_t, uint8_t&) override { return FAMILY_E_REFUSED; }
};

class ScpMeterList_QDA : public ScpMeterList_ProcessorBase {
public:
    static ScpMeterList_QDA& getInstance();
};

class ScpMeterList_QDB : public ScpMeterList_ProcessorBase {
public:
    static ScpMeterList_QDB& getInstance();
};

IScpParamInterface_Processor* getParamInterface_QDA();
IScpParamInterface_Processor* getParamInterface_QDB();
IScpMeterInterface_Processor* getMeterInterface_QDA();
IScpMeterInterface_Processor* getMeterInterface_QDB();
IScpParamInterface_Processor* getParamInterface_Processor(uint32_t model);

class ScpAssociateSequence_Processor : public SCP::IScpConnectSequence {
public:
    explicit ScpAssociateSequence_Processor(uint32_t model);
    uint32_t getCommandNum() const override;
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t step) const override;
    uint32_t model() const { return m_model; }

private:
    uint32_t m_model;
    IScpParamInterface_Processor* m_pList;
    SCP::ScpString m_eventId;
    SCP::ScpString m_eventData;
};

class ScpSynchronizeObserver_Processor : public SCP::IScpSynchronizeObserver {
public:
    explicit ScpSynchronizeObserver_Processor(uint32_t model) : m_associate(model) {}
    void onNegotiated(SCP::IScpClient& client) override { (void)client.associate(true, &m_associate); }
    void onAssociated(SCP::IScpClient& client) override { (void)client.isAssociated(); }
    ScpNegotiateSequence& negotiateSequence() { return m_negotiate; }
    ScpAssociateSequence_Processor& associateSequence() { return m_associate; }

private:
    ScpNegotiateSequence m_negotiate;
    ScpAssociateSequence_Processor m_associate;
};

class ScpDeviceReporter_Processor : public ScpTableDeviceReporter {
public:
    explicit ScpDeviceReporter_Processor(uint32_t model) : ScpTableDeviceReporter(model) {}
    // "QDB:SynchronizationSetStatus" with "active" or "inactive".
    int32_t runEvent(uint8_t session, const SCP::ScpString& eventId, const SCP::ScpString& data) const override;
};

class ScpParameter_Processor : public ScpTableParameter<IScpParamInterface_Processor> {
public:
    explicit ScpParameter_Processor(uint32_t model)
        : ScpTableParameter(model, getParamInterface_Processor(model)) {}
    int32_t setSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t, uint8_t) override {
        return 0;
    }
    int32_t setCurrentSnapshot(uint32_t& index, bool changed, uint8_t session,
                               const SCP::ScpString& category) override;
    int32_t updateSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return 0; }
    using ScpTableParameter::updateSnapshot;
};

class ScpMeterReporter_Processor : public ScpTableMeterReporter<IScpMeterInterface_Processor> {
public:
    explicit ScpMeterReporter_Processor(uint32_t model) : ScpTableMeterReporter(model, nullptr, nullptr) {}
};

}  // namespace ORVANE

#endif
