// Keeps one parameter field equal on the two ends of a console link. The
// two synchronisers first associate (every root compared by digest; the side
// that takes over receives each differing root as one export image), then
// each sends its own changes one parameter (or one imported collection) per
// message and applies what it receives. It can also only compare (analyse).
// No lock: everything runs in the thread that owns the unit.
#ifndef COMCTRL_CORE_MMSSYNCHRONIZER_H
#define COMCTRL_CORE_MMSSYNCHRONIZER_H

#include <stdint.h>

#include <string>
#include <unordered_map>

#include "klib/KVariant.h"

#include "comctrl/Core/MmsSynchronizerProtocol.h"
#include "comctrl/Core/UnitComponent.h"

namespace DeviceControl {
class IFacade;
}

namespace ComControl {

enum MMSSyncStatus : uint32_t {
    MMS_SYNC_IDLE = 0,
    MMS_SYNC_BUSY = 1,
    MMS_SYNC_ASSOCIATED = 2,
    MMS_SYNC_ANALYZING = 3,
    MMS_SYNC_ANALYZED = 4,
};

class MmsSynchronizer : public UnitComponent {
public:
    enum : uint8_t { ROOT_LAYOUT_DIFFERS = 0x01, ROOT_IN_STEP = 0x20, ROOT_LOCAL = 0x40 };
    enum : uint32_t { STATE_OWN_COMPLETE_ANSWERED = 0x4000000, STATE_PEER_COMPLETE_ARRIVED = 0x8000000 };
    static constexpr uint32_t kTimeoutMs = 5000;
    // Changes of the client side waiting for the server's echo; beyond this
    // many the record starts afresh (older echoes are then taken as they
    // come, which still ends at the server's last value).
    static constexpr size_t kMaxInFlight = 4096;

    MmsSynchronizer();
    ~MmsSynchronizer() override;
    MmsSynchronizer(const MmsSynchronizer&) = delete;
    MmsSynchronizer& operator=(const MmsSynchronizer&) = delete;

    kerr_t initialize(bool server, IUnitComponentObserver* observer);
    kerr_t setFacade(const char* name, DeviceControl::IFacade* facade, const uint8_t* filter, uint32_t filterSize,
                     uint32_t ownFactor);
    DeviceControl::IFacade* getFacade() const { return m_Facade; }
    const uint8_t* getFilter() const { return m_Filter; }
    uint32_t getFilterSize() const { return m_FilterSize; }
    const char* name() const { return m_Name; }

    kerr_t synchronize(bool fromTarget);
    kerr_t analyze();
    kerr_t synchronizeWithoutDump();
    kerr_t asynchronize();
    kerr_t notify();
    kerr_t transferAllParam();
    MMSSyncStatus syncStatus() const;
    bool isTargetMatched() const;
    // True while a send step waits for room on the port; the unit offers it
    // again when the stream has sent.
    bool isSendPending() const { return m_SendStep != nullptr; }
    // Adds elapsed time to an association or analysis in progress; one that
    // does not finish within kTimeoutMs is given up.
    kerr_t periodicHandle(uint32_t elapsedMs);

    kerr_t eventReset() override;
    kerr_t eventSend(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, bool* more) override;
    kerr_t eventReceived(uint8_t* out, uint32_t outCapacity, uint32_t* outLength, const uint8_t* in,
                         uint32_t inLength, uint8_t* flags) override;

    kerr_t clearRootState();
    kerr_t setRootState(const char* rootName, bool layoutSame);
    uint8_t rootState(const char* rootName) const;
    uint32_t rootStateCount() const { return m_RootStateCount; }
    kerr_t extendRootIdCounts(uint32_t count);
    void setStateFlag(uint32_t value) { m_StateFlag = value; }
    bool isServer() const { return m_Server; }
    void disconnected();
    size_t inFlightCount() const { return m_InFlight.size(); }

private:
    typedef kerr_t (MmsSynchronizer::*ReceiveHandler)(uint8_t* out, uint32_t capacity, uint32_t* length,
                                                      const uint8_t* in, uint32_t inLength, uint8_t* flags);
    typedef kerr_t (MmsSynchronizer::*SendStep)(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more);
    struct RootState {
        uint8_t flags;
        char name[MmsSynchronizerProtocol::kNameSize];
    };

    kerr_t receiveOnNonAssociation(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAssociatingWithTarget(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAssociatingWithSelf(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAssociated(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAnalyzing(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAnalyzed(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnWaitAssociationEnd(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAssociatingWithoutDump(uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);
    kerr_t receiveOnAssociating(bool withSelf, uint8_t*, uint32_t, uint32_t*, const uint8_t*, uint32_t, uint8_t*);

    kerr_t triggerAssociatingSyncWithTarget(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t triggerAssociatingSyncWithSelf(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t triggerAssociating(bool fromTarget, uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t doAssociating(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t triggerAnalysis(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t triggerEstablish(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t associationEndRequest(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t doNotifying(uint8_t*, uint32_t, uint32_t*, bool*);
    kerr_t triggerTransferAllParam(uint8_t*, uint32_t, uint32_t*, bool*);

    kerr_t sendSingle(const char* root, bool textAddress, uint8_t* out, uint32_t capacity, uint32_t* length);
    kerr_t sendBlock(const char* root, bool textAddress, uint8_t* out, uint32_t capacity, uint32_t* length);
    bool isFiltered(const char* root, const uint32_t* fast, const uint32_t* indices, uint32_t levels) const;
    // On the server side an unchanged value is echoed to its sender through out.
    kerr_t applySetParameter(const uint8_t* in, uint32_t inLength, uint8_t* out, uint32_t capacity,
                             uint32_t* length);
    // The client side's part of the echo rule: whether a received single
    // change is to be written here.
    bool takesServerValue(uint32_t factor, const KVariant& value, const char* root, const uint32_t* fast,
                          const uint32_t* indices, uint32_t levels);
    static std::string inFlightKey(const char* root, const uint32_t* fast, const uint32_t* indices, uint32_t levels);
    kerr_t applySetParameterBlock(const uint8_t* in, uint32_t inLength, bool associating);
    kerr_t answerEnd(uint8_t* out, uint32_t capacity, uint32_t* length);
    kerr_t becomeAssociated();
    kerr_t rootName(uint32_t index, char* name) const;
    RootState* findRoot(const char* rootName) const;
    void setState(ReceiveHandler handler);
    // Leaves the current step behind: no flags, nothing pending, then handler.
    void enterFresh(ReceiveHandler handler);

    IUnitComponentObserver* m_Observer;
    DeviceControl::IFacade* m_Facade;
    char m_Name[MmsSynchronizerProtocol::kNameSize];
    const uint8_t* m_Filter;
    uint32_t m_FilterSize;
    uint32_t m_OwnFactor;
    RootState* m_RootStates;
    uint32_t m_RootStateCount;
    uint32_t m_StateFlag;
    ReceiveHandler m_Receive;
    SendStep m_SendStep;
    uint8_t m_Server;
    uint32_t m_AnalysisIndex;
    uint8_t m_TargetMatched;
    uint32_t m_ElapsedMs;
    SendStep m_StepBeforeTransfer;
    uint32_t m_TransferIndex;
    uint8_t m_NoRoom[1];
    // Client side: the last value sent per parameter, until echoed.
    std::unordered_map<std::string, KVariant> m_InFlight;
};

}  // namespace ComControl

#endif
