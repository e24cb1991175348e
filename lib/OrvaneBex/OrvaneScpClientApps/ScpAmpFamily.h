// The amplifier and loudspeaker family: the session classes through which
// the console talks to powered loudspeakers (HVL, HVM) and power amplifiers
// (PWRK). Both series answer from process-wide static table sets chosen by
// the model value; nothing of the device is kept.
#ifndef ORVANEBEX_SCPAMPFAMILY_H
#define ORVANEBEX_SCPAMPFAMILY_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpTableFamily.h"
#include "SCP/ScpClient.h"

namespace ORVANE {

// AMP_MODEL_NONE is a real value that may be passed on: the list getters answer it with null.
enum ScpAmpModelsDef : uint32_t { AMP_MODEL_HVL = 0, AMP_MODEL_PWRK = 1, AMP_MODEL_NONE = 2 };

// The model value of a product name (the whole name, exactly).
ScpAmpModelsDef getAmpModel(const char* productName);

// What the amplifier classes ask of a parameter list. The pointers handed out refer to
// function-local statics, so holders do not own them.
class IScpParamInterface_Amp {
public:
    virtual ~IScpParamInterface_Amp() = default;
    virtual uint32_t getAssociateParamCount() = 0;
    // Counts table rows, not steps: 14 for PWRK, where getAssociateCommandTotalCount gives 34.
    virtual uint32_t getAssociateCommandCount() = 0;
    virtual const T_ASSOCIATE_PARAMS* getAssociateParamTable() = 0;
    virtual const T_ASSOCIATE_ITEMS* getAssociateCommandTable() = 0;
    virtual uint32_t getAssociateCommandTotalCount() = 0;
    // Turns a GET row of the command table into an index for getParameterItem.
    virtual uint32_t getAddressIndexByCommandNo(uint8_t row) = 0;
    virtual uint32_t getAddressNum() = 0;
    // Takes a position in the item table, whereas getAddressIndex takes an id; for HVL, index 3 is
    // the row with id 15.
    virtual const ParamItem* getParameterItem(uint32_t index) = 0;
    virtual uint32_t getAddressIndex(uint32_t id) = 0;
    virtual int32_t initializeInternalData() = 0;
    virtual int32_t convertParameterValue(uint32_t index, KVariant& value) = 0;
    // The amplifier lists ignore x, y and value, and build the text from the item row alone.
    virtual int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                                 const KVariant& value) = 0;
    virtual const SnapshotItem* getSnapshotItem(const SCP::ScpString& category) = 0;
};

// What the meter classes ask of a meter list; as with the parameter lists, the objects behind it
// are shared statics.
class IScpMeterInterface_Amp {
public:
    virtual ~IScpMeterInterface_Amp() = default;
    virtual uint32_t getMeterNum() = 0;
    virtual const MeterItem* getMeterItem(uint32_t index) = 0;
    virtual int32_t initializeMeterData() = 0;
    virtual int32_t convertMeterValue(uint32_t index, uint8_t& value) = 0;
    // Sets interval from the meter's own base interval and the number of sessions; on refusal
    // interval keeps its old value.
    virtual int32_t convertMeterUpdateValue(uint32_t& interval, uint32_t index, uint8_t sessions) = 0;
};

// The list of one series: answers from its static tables.
class ScpParameterList_AmpBase : public ScpTableParamList<IScpParamInterface_Amp> {
public:
    explicit ScpParameterList_AmpBase(const FamilyTables& tables) : ScpTableParamList(tables) {}
    uint32_t getAssociateParamCount() override { return m_t.paramCount; }
    uint32_t getAssociateCommandCount() override { return m_t.commandCount; }
    const T_ASSOCIATE_PARAMS* getAssociateParamTable() override { return m_t.params; }
    const T_ASSOCIATE_ITEMS* getAssociateCommandTable() override { return m_t.commands; }
    uint32_t getAssociateCommandTotalCount() override { return totalSteps(m_t.commands, m_t.commandCount); }
    // GET row r fetches parameter row r.
    uint32_t getAddressIndexByCommandNo(uint8_t row) override {
        // Rows past the parameter table are capped at its count: for HVL, rows 0 to 11 map to
        // themselves and higher ones give 12.
        return row < m_t.paramCount ? row : m_t.paramCount;
    }
    // Counts the identify row as well, so it is one more than getAssociateParamCount in both
    // series.
    uint32_t getAddressNum() override { return m_t.itemCount; }
    const ParamItem* getParameterItem(uint32_t index) override {
        // The base name must be spelled out; an unqualified call would find this override again
        // and recurse without end.
        return ScpTableParamList::getParameterItem(index);
    }
    uint32_t getAddressIndex(uint32_t id) override { return ScpTableParamList::getAddressIndex(id); }
    // Nothing to reset, because the answers come from constant tables.
    int32_t initializeInternalData() override { return 0; }
    int32_t convertParameterValue(uint32_t index, KVariant& value) override {
        return ScpTableParamList::convertParameterValue(index, value);
    }
    // "duration=%d" with the identify row's default.
    int32_t getEventData(char* buffer, uint32_t length, uint32_t index, uint32_t x, uint32_t y,
                         const KVariant& value) override;
    // The "scene" category, ignoring case.
    const SnapshotItem* getSnapshotItem(const SCP::ScpString& category) override;

    // One category for both series, hence kept in the common base.
    static const SnapshotItem m_oSnapshotItem;
};

// The HVL and HVM list; the private constructor makes getInstance the one way to reach it.
class ScpParameterList_HVL : public ScpParameterList_AmpBase {
public:
    static ScpParameterList_HVL& getInstance();
    // The length is repeated as a literal in hvlTables, so the two must change together.
    static const ParamItem m_oParamItem[13];

private:
    ScpParameterList_HVL();
};

class ScpParameterList_PWRK : public ScpParameterList_AmpBase {
public:
    static ScpParameterList_PWRK& getInstance();
    // The length is repeated as a literal in pwrkTables.
    static const ParamItem m_oParamItem[14];

private:
    ScpParameterList_PWRK();
};

// The meter rules common to both series. They differ in their tables and in the highest id that
// still counts as a level.
class ScpMeterList_AmpBase : public ScpTableMeterList<IScpMeterInterface_Amp> {
public:
    ScpMeterList_AmpBase(const FamilyTables& tables, uint32_t lastLevelId)
        : ScpTableMeterList(tables), m_lastLevelId(lastLevelId) {}
    uint32_t getMeterNum() override { return m_t.meterCount; }
    const MeterItem* getMeterItem(uint32_t index) override { return ScpTableMeterList::getMeterItem(index); }
    int32_t initializeMeterData() override { return 0; }
    int32_t convertMeterValue(uint32_t index, uint8_t& value) override;
    // Level meters count double above eight sessions.
    int32_t convertMeterUpdateValue(uint32_t& interval, uint32_t index, uint8_t sessions) override;

private:
    // Ids up to and including this one follow the level rule; above it convertMeterUpdateValue
    // accepts ids 27 and 28 alone.
    uint32_t m_lastLevelId;
};

class ScpMeterList_HVL : public ScpMeterList_AmpBase {
public:
    static ScpMeterList_HVL& getInstance();
    static const MeterItem m_oMeterItem[4];

private:
    ScpMeterList_HVL();
};

class ScpMeterList_PWRK : public ScpMeterList_AmpBase {
public:
    static ScpMeterList_PWRK& getInstance();
    static const MeterItem m_oMeterItem[6];

private:
    ScpMeterList_PWRK();
};

IScpParamInterface_Amp* getParamInterface_HVL();
IScpParamInterface_Amp* getParamInterface_PWRK();
IScpMeterInterface_Amp* getMeterInterface_HVL();
IScpMeterInterface_Amp* getMeterInterface_PWRK();
// The model's lists; null for AMP_MODEL_NONE.
IScpParamInterface_Amp* getParamInterface_Amp(uint32_t model);
IScpMeterInterface_Amp* getMeterInterface_Amp(uint32_t model);

class ScpNegotiateSequence_Amp : public SCP::IScpConnectSequence {
public:
    // Also the length of the negotiate row table, which must have as many rows.
    enum : uint32_t { COMMAND_NUM = 14 };
    uint32_t getCommandNum() const override { return COMMAND_NUM; }
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t index) const override;
};

// Lists the steps that read an amplifier's values after negotiation. The model is fixed at
// construction, so another model needs a new sequence.
class ScpAssociateSequence_Amp : public SCP::IScpConnectSequence {
public:
    explicit ScpAssociateSequence_Amp(uint32_t model);
    uint32_t getCommandNum() const override;
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t step) const override;
    uint32_t model() const { return m_model; }

private:
    uint32_t m_model;
    // Not owned; null for AMP_MODEL_NONE, in which case the sequence has no steps.
    IScpParamInterface_Amp* m_pList;
    // Kept as a member because filled scene items hold a pointer to it.
    SCP::ScpString m_scene;
};

// Links the two phases of a session: when negotiation is done, onNegotiated hands the client the
// associate sequence. The client gets a pointer to a member, so the observer must live as long as
// that sequence is in use.
class ScpSynchronizeObserver_Amp : public SCP::IScpSynchronizeObserver {
public:
    explicit ScpSynchronizeObserver_Amp(uint32_t model) : m_associate(model) {}
    void onNegotiated(SCP::IScpClient& client) override { (void)client.associate(true, &m_associate); }
    void onAssociated(SCP::IScpClient& client) override { (void)client.isAssociated(); }
    ScpNegotiateSequence_Amp& negotiateSequence() { return m_negotiate; }
    ScpAssociateSequence_Amp& associateSequence() { return m_associate; }

private:
    ScpNegotiateSequence_Amp m_negotiate;
    ScpAssociateSequence_Amp m_associate;
};

// An event row: the id that is matched, its number, and optional data, which is null for the
// alert.
struct EventItem {
    const wchar_t* eventId;
    uint32_t number;
    const void* data;
};

class ScpDeviceReporter_Amp : public ScpTableDeviceReporter {
public:
    explicit ScpDeviceReporter_Amp(uint32_t model) : ScpTableDeviceReporter(model) {}
    // The alert event when the id is "AMP:Alert" ignoring case, else null.
    const EventItem* getEventItem(const SCP::ScpString& eventId, const KVariant& value) const;
    static const EventItem m_oEventItem;
};

// The amplifier's parameter access. Scene calls are checked against the list's one category; with
// AMP_MODEL_NONE there is no list and they return 0 unchecked.
class ScpParameter_Amp : public ScpTableParameter<IScpParamInterface_Amp> {
public:
    explicit ScpParameter_Amp(uint32_t model) : ScpTableParameter(model, getParamInterface_Amp(model)) {}
    int32_t setSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& category, uint32_t index,
                              uint8_t session) override;
    using ScpTableParameter::setCurrentSnapshot;
    // An override hides base overloads of the same name, so the using-declaration before it is
    // needed to keep those callable.
    int32_t setCurrentSnapshot(uint32_t& index, bool changed, uint8_t session,
                               const SCP::ScpString& category) override;
    int32_t updateSnapshot(uint8_t session, const SCP::ScpString& category, uint32_t index) override;
    using ScpTableParameter::updateSnapshot;
};

class ScpClientMeterList_Amp : public ScpTableClientMeterList<IScpMeterInterface_Amp> {
public:
    explicit ScpClientMeterList_Amp(uint32_t model)
        : ScpTableClientMeterList(model, getMeterInterface_Amp(model)) {}
};

class ScpMeterReporter_Amp : public ScpTableMeterReporter<IScpMeterInterface_Amp> {
public:
    // A reporter without a model, a client list or a meter list.
    ScpMeterReporter_Amp() : ScpTableMeterReporter(AMP_MODEL_NONE, nullptr, nullptr) {}
    ScpMeterReporter_Amp(uint32_t model, ScpClientMeterList* clientList)
        : ScpTableMeterReporter(model, clientList, getMeterInterface_Amp(model)) {}
};

}  // namespace ORVANE

#endif
