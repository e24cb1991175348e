// The I/O rack family's parameter object: the cache of one rack's parameter
// values (value, direction, changed flag and receive time per element) and
// its one-entry snapshot cache. Device replies and notifications come in
// through setValue with their origin in the session byte; console writes
// through setCacheValue.
#ifndef ORVANEBEX_BEX_SCPPARAMETER_BEX_H
#define ORVANEBEX_BEX_SCPPARAMETER_BEX_H

#include <stdint.h>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameterList_Bex.h"
#include "SCP/ScpCacheAccessor.h"
#include "SCP/ScpInterfaces.h"

namespace ORVANE {

class ScpParameter_Bex : public SCP::ScpParameter, public SCP::IScpParamCacheAccessor {
public:
    enum : uint32_t { SNAPSHOT_NAME_CHARS = 63, EVENT_SNAPSHOT = 23 };

    // Takes the list (may be null) and sizes every index's cache from it.
    explicit ScpParameter_Bex(ScpParameterList_Bex* list);
    ~ScpParameter_Bex() override;
    ScpParameter_Bex(const ScpParameter_Bex&) = delete;
    ScpParameter_Bex& operator=(const ScpParameter_Bex&) = delete;

    int32_t initialize(SCP::IScpParameterCallback* callback) override;
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override;
    int32_t setAddressNum(uint32_t) override { return 0; }
    int32_t setValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value) override;
    int32_t setRatio(uint8_t, uint32_t, uint32_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t incDec(uint8_t, uint32_t, uint32_t, uint32_t, int32_t, uint32_t, uint32_t) override { return 0; }
    int32_t setText(uint8_t, uint32_t, uint32_t, uint32_t, const SCP::ScpString&) override { return 0; }
    int32_t setAttrib(SCP::ScpAddressAttrib&, uint32_t) override { return 0; }
    int32_t getValue(KVariant&, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getRatio(uint32_t&, uint32_t, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getText(SCP::ScpString&, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) override;
    // The highest index holding a console write still to be sent.
    int32_t checkDirty(uint32_t& index) override;
    uint32_t getSnapshotNum(const SCP::ScpString&) override { return 0; }
    int32_t setSnapshotNum(const SCP::ScpString&, uint32_t) override { return 0; }
    int32_t getSnapshotAttrib(SCP::ScpSnapshotAttrib&, const SCP::ScpString&, uint32_t) override {
        return (int32_t)0x80000004;
    }
    using SCP::ScpParameter::getSnapshotAttrib;
    int32_t getCurrentSnapshot(uint32_t&, bool&, const SCP::ScpString&) override { return 0; }
    using SCP::ScpParameter::getCurrentSnapshot;
    int32_t setCurrentSnapshot(uint32_t& number, bool edited, uint8_t session, const SCP::ScpString& list) override;
    int32_t recallSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return 0; }
    using SCP::ScpParameter::recallSnapshot;
    int32_t updateSnapshot(uint8_t, const SCP::ScpString&, uint32_t) override { return 0; }
    int32_t updateSnapshot(uint8_t, const SCP::ScpString&, const SCP::ScpString&) override { return 0; }

    // SCP::IScpParamCacheAccessor
    int32_t setCacheValue(uint8_t session, uint32_t index, uint32_t x, uint32_t y, const KVariant& value,
                          bool flag) override;
    int32_t getCacheValue(KVariant& value, SCP::Direction& direction, bool& changed, uint8_t session,
                          uint32_t index, uint32_t x, uint32_t y, bool clear) override;
    int32_t getRecvTime(uint32_t& time, uint8_t session, uint32_t index, uint32_t x, uint32_t y) override;
    int32_t getParameterNum(uint32_t index, uint32_t& xnum, uint32_t& ynum) override;
    bool isSupportAction(uint32_t index, uint32_t actions) override;
    bool isCacheChanged(uint8_t session, uint32_t index, uint32_t x, uint32_t y, SCP::Direction direction) override;
    uint32_t getSnapshotCacheNum() override { return 1; }
    int32_t getSnapshotCache(uint32_t& index, SCP::SnapshotReason& reason, const KVariant& name) override;
    bool isSnapshotChanged(uint32_t& index, SCP::SnapshotReason& reason, KVariant& name, bool clear) override;

    // Whether the input channel's head amp may be written (true without the
    // availability cache or beyond it).
    bool isHAAvailable(uint32_t channel);

    ScpParameterList_Bex* list() const { return m_pList; }

private:
    struct ElementCache {
        KVariant* values = nullptr;
        uint32_t* direction = nullptr;
        uint8_t* changed = nullptr;
        uint32_t* recvTime = nullptr;
        uint32_t size = 0;
    };

    // The item and cache of an element, or the error status.
    int32_t locate(uint32_t index, uint32_t x, uint32_t y, const ParamItem*& item, ElementCache*& cache);
    // The millisecond count of a receipt, moved off 0: an element's time 0
    // says it was never received.
    static uint32_t now();

    ScpParameterList_Bex* m_pList;
    ElementCache m_cache[ScpParameterList_Bex::ADDRESS_NUM];
    KVariant m_snapshotName;
    uint32_t m_snapshotIndex = 0;
    SCP::SnapshotReason m_snapshotReason = SCP::SNAPSHOT_REASON_NONE;
    bool m_snapshotChanged = false;
};

}  // namespace ORVANE

#endif
