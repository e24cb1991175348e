// The wireless receiver family: the session classes through which the
// console talks to the DWR-R03D and EM6000 receivers: their microphone
// channels' gain, names, battery, frequency, filter and mute, their meters,
// battery and quality levels and the identify events. Nothing is kept.
#ifndef ORVANEBEX_SCPWIRELESSFAMILY_H
#define ORVANEBEX_SCPWIRELESSFAMILY_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpTableFamily.h"
#include "SCP/ScpClient.h"

namespace ORVANE {

// 0 is a real model, the EM6000, so a zeroed model number does not mean "none"; use
// WIRELESS_MODEL_NONE for that.
enum ScpWirelessModelsDef : uint32_t { WIRELESS_MODEL_EM6000 = 0, WIRELESS_MODEL_DWRR03D = 1, WIRELESS_MODEL_NONE = 2 };

ScpWirelessModelsDef getWirelessModel(const char* productName);

// What sessions see of a receiver's parameter list. ScpTableParamList derives from it and supplies
// the table answers. Its getAssociateCommandTotalCount is not declared here, which is why the
// associate sequence adds up the steps itself from the table and row count.
class IScpParamInterface_Wireless {
public:
    virtual ~IScpParamInterface_Wireless() = default;
    virtual uint32_t getAssociateParamCount() = 0;
    virtual uint32_t getAssociateCommandCount() = 0;
    virtual const T_ASSOCIATE_PARAMS* getAssociateParamTable() = 0;
    virtual const T_ASSOCIATE_ITEMS* getAssociateCommandTable() = 0;
    virtual uint32_t getAddressNum() = 0;
    virtual const ParamItem* getParameterItem(uint32_t index) = 0;
    virtual uint32_t getAddressIndex(uint32_t id) = 0;
    virtual int32_t initializeInternalData() = 0;
    virtual int32_t convertParameterValue(uint32_t index, KVariant& value) = 0;
    virtual int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                                 const KVariant& value) = 0;
};

class IScpMeterInterface_Wireless {
public:
    virtual ~IScpMeterInterface_Wireless() = default;
    virtual uint32_t getMeterNum() = 0;
    virtual const MeterItem* getMeterItem(uint32_t index) = 0;
    virtual int32_t initializeMeterData() = 0;
    // Changes the value in place; the index is a table row, not a meter id.
    virtual int32_t convertMeterValue(uint32_t index, uint8_t& value) = 0;
    virtual int32_t convertMeterUpdateValue(uint32_t& interval, uint32_t index, uint8_t sessions) = 0;
};

class ScpParameterList_WirelessBase : public ScpTableParamList<IScpParamInterface_Wireless> {
public:
    // Values of the id column, the same in both receivers' item tables. The rows differ: the
    // battery is row 3 on the DWR-R03D and row 2 on the EM6000.
    enum : uint32_t { BATTERY_ID = 2, CHANNEL_IDENTIFY_ID = 7, DEVICE_IDENTIFY_ID = 6 };

    // Only a reference is kept, so the tables must outlive the list.
    explicit ScpParameterList_WirelessBase(const FamilyTables& tables) : ScpTableParamList(tables) {}
    uint32_t getAssociateParamCount() override { return m_t.paramCount; }
    uint32_t getAssociateCommandCount() override { return m_t.commandCount; }
    const T_ASSOCIATE_PARAMS* getAssociateParamTable() override { return m_t.params; }
    const T_ASSOCIATE_ITEMS* getAssociateCommandTable() override { return m_t.commands; }
    uint32_t getAddressNum() override { return m_t.itemCount; }
    // The call names the base class because a plain getParameterItem would call this function
    // again without end. An index past the table gives null.
    const ParamItem* getParameterItem(uint32_t index) override {
        return ScpTableParamList::getParameterItem(index);
    }
    // Gives the first row when an id occurs twice: 24 finds row 5 on the DWR-R03D and row 3 on the
    // EM6000. An unknown id gives the row count, which is not a valid index.
    uint32_t getAddressIndex(uint32_t id) override { return ScpTableParamList::getAddressIndex(id); }
    int32_t initializeInternalData() override { return 0; }
    // A battery percentage becomes a level of 0 to 5 (255 for none).
    int32_t convertParameterValue(uint32_t index, KVariant& value) override;
    // An identify event's data is the channel.
    int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                         const KVariant& value) override;
};

class ScpParameterList_DWRR03D : public ScpParameterList_WirelessBase {
public:
    static ScpParameterList_DWRR03D& getInstance();
    // Public because dwrTables, a free function, takes its address. The size is repeated there as
    // the item count, so change both together.
    static const ParamItem m_oParamItem[13];

private:
    // Private, so getInstance is the only way to get a list.
    ScpParameterList_DWRR03D();
};

class ScpParameterList_EM6000 : public ScpParameterList_WirelessBase {
public:
    static ScpParameterList_EM6000& getInstance();
    static const ParamItem m_oParamItem[11];

private:
    ScpParameterList_EM6000();
};

class ScpMeterList_WirelessBase : public ScpTableMeterList<IScpMeterInterface_Wireless> {
public:
    // An id, not a row number; convertMeterValue compares it with the id of the row it was asked
    // for.
    enum : uint32_t { QUALITY_ID = 5 };
    // The quality reading as a level; the meter ids the receiver has.
    typedef uint8_t (*QualityLevel)(uint8_t value);
    // quality is called without a null test, so a subclass has to pass a real function.
    ScpMeterList_WirelessBase(const FamilyTables& tables, QualityLevel quality)
        : ScpTableMeterList(tables), m_quality(quality) {}
    uint32_t getMeterNum() override { return m_t.meterCount; }
    const MeterItem* getMeterItem(uint32_t index) override { return ScpTableMeterList::getMeterItem(index); }
    int32_t initializeMeterData() override { return 0; }
    int32_t convertMeterValue(uint32_t index, uint8_t& value) override;
    int32_t convertMeterUpdateValue(uint32_t& interval, uint32_t index, uint8_t sessions) override;

private:
    QualityLevel m_quality;
};

class ScpMeterList_DWRR03D : public ScpMeterList_WirelessBase {
public:
    static ScpMeterList_DWRR03D& getInstance();
    static const MeterItem m_oMeterItem[11];

private:
    ScpMeterList_DWRR03D();
};

class ScpMeterList_EM6000 : public ScpMeterList_WirelessBase {
public:
    static ScpMeterList_EM6000& getInstance();
    static const MeterItem m_oMeterItem[6];

private:
    ScpMeterList_EM6000();
};

IScpParamInterface_Wireless* getParamInterface_EM6000();
IScpParamInterface_Wireless* getParamInterface_DWRR03D();
IScpMeterInterface_Wireless* getMeterInterface_EM6000();
IScpMeterInterface_Wireless* getMeterInterface_DWRR03D();
IScpParamInterface_Wireless* getParamInterface_Wireless(uint32_t model);
IScpMeterInterface_Wireless* getMeterInterface_Wireless(uint32_t model);

// The steps a client runs to associate with a receiver. It holds no position: getCommand works
// each step out afresh from its number, so steps can be asked for in any order or repeated.
class ScpAssociateSequence_Wireless : public SCP::IScpConnectSequence {
public:
    // The list is looked up once. For an unknown model it is null, and the sequence then has 0
    // steps and getCommand fails for each one.
    explicit ScpAssociateSequence_Wireless(uint32_t model)
        : m_model(model), m_pList(getParamInterface_Wireless(model)) {}
    uint32_t getCommandNum() const override;
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t step) const override;
    uint32_t model() const { return m_model; }

private:
    uint32_t m_model;
    IScpParamInterface_Wireless* m_pList;
};

// Joins the two connect stages: once negotiation is reported, association starts with the sequence
// of the model given here. Both sequences are members, so the observer must live as long as a
// client uses either of them.
class ScpSynchronizeObserver_Wireless : public SCP::IScpSynchronizeObserver {
public:
    explicit ScpSynchronizeObserver_Wireless(uint32_t model) : m_associate(model) {}
    // Hands over the address of a member, not a copy. The result is dropped, so a failed start is
    // not reported from here.
    void onNegotiated(SCP::IScpClient& client) override { (void)client.associate(true, &m_associate); }
    void onAssociated(SCP::IScpClient& client) override { (void)client.isAssociated(); }
    ScpNegotiateSequence& negotiateSequence() { return m_negotiate; }
    ScpAssociateSequence_Wireless& associateSequence() { return m_associate; }

private:
    ScpNegotiateSequence m_negotiate;
    ScpAssociateSequence_Wireless m_associate;
};

class ScpDeviceReporter_Wireless : public ScpTableDeviceReporter {
public:
    explicit ScpDeviceReporter_Wireless(uint32_t model) : ScpTableDeviceReporter(model) {}
};

// Binds the table parameter object to the receiver's shared list, which it does not own. With an
// unknown model the list is null: address lookups then return FAMILY_E_UNKNOWN and the address
// number is 0. The snapshot functions added here accept the call, change nothing and return 0.
class ScpParameter_Wireless : public ScpTableParameter<IScpParamInterface_Wireless> {
public:
    explicit ScpParameter_Wireless(uint32_t model)
        : ScpTableParameter(model, getParamInterface_Wireless(model)) {}
    int32_t setSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t, uint8_t) override {
        return 0;
    }
    int32_t setCurrentSnapshot(uint32_t&, bool, uint8_t, const SCP::ScpString&) override { return 0; }
    // This override alone would hide the base class's other updateSnapshot overloads; the using
    // line below keeps them callable.
    int32_t updateSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return 0; }
    using ScpTableParameter::updateSnapshot;
};

class ScpClientMeterList_Wireless : public ScpTableClientMeterList<IScpMeterInterface_Wireless> {
public:
    // The meter list also supplies the update intervals, lengthened by the number of sessions.
    // With an unknown model it is null and getAdjustUpdateInterval returns FAMILY_E_FAILED.
    explicit ScpClientMeterList_Wireless(uint32_t model)
        : ScpTableClientMeterList(model, getMeterInterface_Wireless(model)) {}
};

class ScpMeterReporter_Wireless : public ScpTableMeterReporter<IScpMeterInterface_Wireless> {
public:
    // A reporter without lists: it has 0 addresses, lookups return FAMILY_E_UNKNOWN, and
    // reportMeters returns 0 for any data.
    ScpMeterReporter_Wireless() : ScpTableMeterReporter(WIRELESS_MODEL_NONE, nullptr, nullptr) {}
    // clientList is kept as a plain pointer and not deleted here, so it must outlive the reporter.
    // Lookups go through it, while reportMeters checks the index against the model's own table:
    // data for index 6 is unknown on the EM6000, which has rows 0 to 5.
    ScpMeterReporter_Wireless(uint32_t model, ScpClientMeterList* clientList)
        : ScpTableMeterReporter(model, clientList, getMeterInterface_Wireless(model)) {}
};

}  // namespace ORVANE

#endif
