// The two reduced rack families: Wym (sample-rate conversion and word clock)
// and Wys (card slots, user patch and routing pattern). Their sessions
// negotiate and associate like an I/O rack's, but values are only
// range-checked; each family shares one current snapshot across its sessions.
#ifndef ORVANEBEX_SCPWYMWYSFAMILY_H
#define ORVANEBEX_SCPWYMWYSFAMILY_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpTableFamily.h"
#include "SCP/ScpClient.h"

namespace ORVANE {

// These counts size the arrays and bound the index tests, and the command tables are two rows
// longer. The fixed uint32_t type keeps comparisons with the uint32_t indices unsigned.
enum : uint32_t { WYM_ITEM_NUM = 24, WYS_ITEM_NUM = 25, WYWS_METER_NUM = 3 };

// The lookups return a pointer into a constant table, which the caller must not free, or null for
// an index at or past the family's count.
const ParamItem* getParameterItem_Wym(uint32_t index);
const MeterItem* getMeterItem_Wym(uint32_t index);
int32_t initializeInternalData_Wym();
const ParamItem* getParameterItem_Wys(uint32_t index);
const MeterItem* getMeterItem_Wys(uint32_t index);
int32_t initializeInternalData_Wys();

// One reduced family's tables and its shared current snapshot.
struct RackFamilyData {
    // Must hold itemCount rows, since the methods index it after testing against that count alone.
    const ParamItem* items;
    uint32_t itemCount;
    // Two leading rows, then one row per item in the order of items, so commandCount is itemCount
    // + 2.
    const T_ASSOCIATE_ITEMS* commands;
    uint32_t commandCount;
    // Carries no count of its own; the users rely on WYWS_METER_NUM rows.
    const MeterItem* meters;
    // Points at state shared by the family's sessions, which is why it is a pointer and not a
    // value in this const struct.
    uint32_t* currentSnapshot;
    bool* currentFlag;
    bool getValueKnowsIndex;  // Wym tells a known index (0x80000000) from an unknown one
};
const RackFamilyData& wymFamily();
const RackFamilyData& wysFamily();

// Supplies the steps that a client runs to associate. It holds no progress of its own: the caller
// passes the step number, so one object can be asked for the same step again.
class ScpAssociateSequence_Rack : public SCP::IScpConnectSequence {
public:
    explicit ScpAssociateSequence_Rack(const RackFamilyData& family) : m_family(family) {}
    uint32_t getCommandNum() const override;
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t step) const override;

private:
    // A reference, so the family data must outlive the object; wymFamily and wysFamily return data
    // that does.
    const RackFamilyData& m_family;
};

// Moves a client from negotiation to association. The caller starts the client with
// negotiateSequence(), and once that is through, onNegotiated hands over the associate sequence
// for the family chosen at construction.
class ScpSynchronizeObserver_Rack : public SCP::IScpSynchronizeObserver {
public:
    explicit ScpSynchronizeObserver_Rack(const RackFamilyData& family) : m_associate(family) {}
    // The client gets a pointer to a member of this observer, not a sequence of its own.
    void onNegotiated(SCP::IScpClient& client) override { (void)client.associate(true, &m_associate); }
    void onAssociated(SCP::IScpClient& client) override { (void)client.isAssociated(); }
    ScpNegotiateSequence& negotiateSequence() { return m_negotiate; }
    ScpAssociateSequence_Rack& associateSequence() { return m_associate; }

private:
    ScpNegotiateSequence m_negotiate;
    ScpAssociateSequence_Rack m_associate;
};

// Needs no family data, as the transport event is handled the same way for both racks.
class ScpDeviceReporter_Rack : public ScpTableDeviceReporter {
public:
    ScpDeviceReporter_Rack() : ScpTableDeviceReporter(0) {}
    // "transport" with "play" or "stop", as an I/O rack.
    int32_t runEvent(uint8_t session, const SCP::ScpString& eventId, const SCP::ScpString& data) const override;
};

// Describes the family's meters by index, name and type but never delivers levels.
class ScpMeterReporter_Rack : public SCP::ScpMeterReporter {
public:
    explicit ScpMeterReporter_Rack(const RackFamilyData& family) : m_family(family) {}
    int32_t initialize() override { return 0; }
    uint32_t getAddressNum() override { return WYWS_METER_NUM; }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getMeters(const uint8_t*& data, uint32_t& size, uint32_t index) override;
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override;

private:
    const RackFamilyData& m_family;
};

// A parameter model without storage. Addresses, counts and supported actions come from the family
// table, a write is judged but not kept, and reads of values or cache fail. The using declarations
// bring back the base overloads that an override of the same name would otherwise hide.
class ScpParameter_Rack : public SCP::ScpParameter, public SCP::IScpParamCacheAccessor {
public:
    explicit ScpParameter_Rack(const RackFamilyData& family) : m_family(family) {}
    // The callback goes to the base class, whose result is dropped, so the caller sees success in
    // each case.
    int32_t initialize(SCP::IScpParameterCallback* callback) override {
        (void)SCP::ScpParameter::initialize(callback);
        return 0;
    }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        return findRowByAddress(index, address, m_family.items, m_family.itemCount);
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override { return m_family.itemCount; }
    // The count is fixed by the table; a request to change it succeeds without effect.
    int32_t setAddressNum(uint32_t) override { return 0; }
    // Checked against the item's range; nothing is kept and no one is told.
    int32_t setValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) override;
    // This and the next three writers answer 0 without looking at the index or the value, unlike
    // setValue.
    int32_t setRatio(uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t incDec(uint8_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, uint32_t) override { return 0; }
    int32_t setText(uint8_t, uint32_t, uint32_t, uint32_t, const SCP::ScpString&) override { return 0; }
    int32_t setAttrib(SCP::ScpAddressAttrib&, uint32_t) override { return 0; }
    // Never fills the value. For Wym, index 5 gives FAMILY_E_FAILED and index 24 gives
    // FAMILY_E_UNKNOWN; for Wys both give FAMILY_E_FAILED, because getValueKnowsIndex is false
    // there.
    int32_t getValue(KVariant&, uint8_t, uint32_t index, uint32_t, uint32_t) override {
        return m_family.getValueKnowsIndex && index >= m_family.itemCount ? FAMILY_E_UNKNOWN : FAMILY_E_FAILED;
    }
    int32_t getRatio(uint32_t&, uint32_t, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getText(SCP::ScpString&, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getAttrib(SCP::ScpAddressAttrib&, uint32_t) override { return FAMILY_E_UNSUPPORTED; }
    int32_t checkDirty(uint32_t&) override { return 0; }
    // With no snapshots in any list, the attributes below are refused; the current snapshot number
    // is kept all the same.
    uint32_t getSnapshotNum(const SCP::ScpString&) override { return 0; }
    int32_t setSnapshotNum(const SCP::ScpString&, uint32_t) override { return 0; }
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t) override {
        return FAMILY_E_REFUSED;
    }
    using SCP::ScpParameter::getSnapshotAttrib;
    int32_t setSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t, uint8_t) override {
        return 0;
    }
    int32_t getCurrentSnapshot(uint32_t& index, bool& flag, const SCP::ScpString&) override;
    using SCP::ScpParameter::getCurrentSnapshot;
    int32_t setCurrentSnapshot(uint32_t& index, bool flag, uint8_t, const SCP::ScpString&) override;
    // Recalling and updating are unsupported, so setCurrentSnapshot changes a number and a flag
    // but no parameter values.
    int32_t recallSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return FAMILY_E_UNSUPPORTED; }
    using SCP::ScpParameter::recallSnapshot;
    int32_t updateSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return FAMILY_E_UNSUPPORTED; }
    int32_t updateSnapshot(uint8_t, const SCP::ScpString&, const SCP::ScpString&) override {
        return FAMILY_E_UNSUPPORTED;
    }

    // There is no value cache behind this interface, so the accessors fail and leave their output
    // arguments untouched.
    int32_t setCacheValue(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&, bool) override {
        return FAMILY_E_FAILED;
    }
    int32_t getCacheValue(KVariant&, SCP::Direction&, bool&, uint8_t, uint32_t, uint32_t, uint32_t, bool) override {
        return FAMILY_E_FAILED;
    }
    int32_t getRecvTime(uint32_t&, uint8_t, uint32_t, uint32_t, uint32_t) override { return FAMILY_E_FAILED; }
    int32_t getParameterNum(uint32_t, uint32_t&, uint32_t&) override { return FAMILY_E_FAILED; }
    // True when at least one of the asked bits is in the item's mask. Wym item 2 has mask 2, so
    // actions 2 or 3 pass and 1 does not; item 0 has mask 3 and passes for all three. An index
    // past the table gives false, and so does actions 0.
    bool isSupportAction(uint32_t index, uint32_t actions) override {
        return index < m_family.itemCount && (m_family.items[index].actionMask & actions) != 0;
    }
    // Nothing is cached, so nothing can have changed; a caller that polls these gets false or 0
    // each time.
    bool isCacheChanged(uint8_t, uint32_t, uint32_t, uint32_t, SCP::Direction) override { return false; }
    uint32_t getSnapshotCacheNum() override { return 0; }
    int32_t getSnapshotCache(uint32_t&, SCP::SnapshotReason&, const KVariant&) override { return 0; }
    bool isSnapshotChanged(uint32_t&, SCP::SnapshotReason&, KVariant&, bool) override { return false; }

private:
    const RackFamilyData& m_family;
};

// The named classes of the two families.
typedef ScpAssociateSequence_Rack ScpAssociateSequence_Wym;
// Both names are the same type, so they can't be told apart by overloads or type checks; the
// family comes from the constructor argument.
typedef ScpAssociateSequence_Rack ScpAssociateSequence_Wys;
// A real class rather than a typedef, so that it can be built without arguments and still be bound
// to its family.
class ScpSynchronizeObserver_Wym : public ScpSynchronizeObserver_Rack {
public:
    ScpSynchronizeObserver_Wym() : ScpSynchronizeObserver_Rack(wymFamily()) {}
};
// No constructor is needed, as the base takes no family; the class still is a type distinct from
// the Wys one.
class ScpDeviceReporter_Wym : public ScpDeviceReporter_Rack {};
class ScpParameter_Wym : public ScpParameter_Rack {
public:
    ScpParameter_Wym() : ScpParameter_Rack(wymFamily()) {}
};
class ScpMeterReporter_Wym : public ScpMeterReporter_Rack {
public:
    ScpMeterReporter_Wym() : ScpMeterReporter_Rack(wymFamily()) {}
};
class ScpSynchronizeObserver_Wys : public ScpSynchronizeObserver_Rack {
public:
    ScpSynchronizeObserver_Wys() : ScpSynchronizeObserver_Rack(wysFamily()) {}
};
class ScpDeviceReporter_Wys : public ScpDeviceReporter_Rack {};
class ScpParameter_Wys : public ScpParameter_Rack {
public:
    ScpParameter_Wys() : ScpParameter_Rack(wysFamily()) {}
};
class ScpMeterReporter_Wys : public ScpMeterReporter_Rack {
public:
    ScpMeterReporter_Wys() : ScpMeterReporter_Rack(wysFamily()) {}
};

}  // namespace ORVANE

#endif
