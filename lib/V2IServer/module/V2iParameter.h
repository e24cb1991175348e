// The health service's SCP parameter object: names the supported health
// parameters by address number (the n-th supported row in table order),
// reads them as value, ratio or text and describes them; every health
// parameter is read-only over SCP. It owns the health store and runs the
// report server's three periodic jobs, handing the sensor history, the
// fault status history and the statistics export to the application.
//
// The factor byte of a request is the SCP session number, passed to the
// store so that each connection has its own hold period. Snapshots do not
// exist here: the number forms refuse, the text forms answer empty.
#ifndef V2ISERVER_MODULE_V2IPARAMETER_H
#define V2ISERVER_MODULE_V2IPARAMETER_H

#include "SCP/ScpInterfaces.h"
#include "V2IServer/module/V2iAbstractParameterApp.h"
#include "V2IServer/module/V2iParameterInfo.h"

namespace V2I {

class V2iParameter : public SCP::ScpParameter {
public:
    static constexpr uint32_t kFaultHistoryUuidIndex = 25;
    static constexpr uint32_t kSensorHistoryUuidIndex = 26;

    explicit V2iParameter(V2iAbstractParameterApp& app) : m_app(app) {}
    ~V2iParameter() override;
    V2iParameter(const V2iParameter&) = delete;
    V2iParameter& operator=(const V2iParameter&) = delete;

    int32_t initialize(SCP::IScpParameterCallback* callback) override;
    int32_t getIndexFromAddress(uint32_t& n, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t n) override;
    uint32_t getAddressNum() override { return m_store.getSupportedParameterNum(); }
    using SCP::ScpParameter::setAddressNum;
    int32_t setValue(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, const KVariant& value) override;
    int32_t setRatio(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, uint32_t position,
                     uint32_t resolution) override;
    int32_t incDec(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, int32_t delta, uint32_t fineness,
                   uint32_t speed) override;
    int32_t setText(uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2, const SCP::ScpString& text) override;
    int32_t getValue(KVariant& value, uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2) override;
    int32_t getRatio(uint32_t& position, uint32_t resolution, uint8_t factor, uint32_t n, uint32_t index1,
                     uint32_t index2) override;
    int32_t getText(SCP::ScpString& text, uint8_t factor, uint32_t n, uint32_t index1, uint32_t index2) override;
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t n) override;
    int32_t checkDirty(uint32_t& count) override;

    uint32_t getSnapshotNum(const SCP::ScpString& list) override;
    int32_t setSnapshotNum(const SCP::ScpString& list, uint32_t count) override;
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list, uint32_t number) override;
    using SCP::ScpParameter::getSnapshotAttrib;
    int32_t setSnapshotAttrib(SCP::ScpSnapshotAttrib& attrib, const SCP::ScpString& list, uint32_t number,
                              uint8_t session) override;
    int32_t getCurrentSnapshot(uint32_t& number, bool& edited, const SCP::ScpString& list) override;
    using SCP::ScpParameter::getCurrentSnapshot;
    int32_t setCurrentSnapshot(uint32_t& number, bool edited, uint8_t session, const SCP::ScpString& list) override;
    int32_t recallSnapshot(uint8_t session, const SCP::ScpString& list, uint32_t number) override;
    using SCP::ScpParameter::recallSnapshot;
    int32_t updateSnapshot(uint8_t session, const SCP::ScpString& list, uint32_t number) override;
    using SCP::ScpParameter::updateSnapshot;

    // The report server's jobs (every 5 s, 30 s and 300 s); time is the
    // health tasks' seconds count.
    int32_t runSavingFaultStatusHistoryEvent();
    int32_t runSavingSensorHistoryEvent(unsigned time);
    int32_t runExportStatisticsDataEvent();

    int32_t saveFaultStatusHistory();
    int32_t saveSensorHistory(unsigned time);
    int32_t saveSensorHistoryHeader();
    int32_t exportStatisticsData();

    V2iParameterInfo& store() { return m_store; }
    const V2iParameterInfo& store() const { return m_store; }
    const uint8_t* exportBuffer() const { return m_pExportStatisticsDataBuff; }

private:
    // The row of address number n; null when there is none.
    const ParameterItem* rowOf(uint32_t n, uint32_t& addressIndex) const;
    const V2iParameterInfo::ExpressionCache* expressionOf(uint32_t n, uint32_t& addressIndex) const;

    V2iAbstractParameterApp& m_app;
    V2iParameterInfo m_store;
    uint8_t* m_pExportStatisticsDataBuff = nullptr;
    bool m_headerSent = false;
};

}  // namespace V2I

#endif
