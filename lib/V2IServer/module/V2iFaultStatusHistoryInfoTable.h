// How each fault row composes its 32-bit fault code and whether its events
// are stateful (appear and clear) or momentary.
#ifndef V2ISERVER_MODULE_V2IFAULTSTATUSHISTORYINFOTABLE_H
#define V2ISERVER_MODULE_V2IFAULTSTATUSHISTORYINFOTABLE_H

#include <stdint.h>

namespace V2I {

struct FaultStatusInfo {
    enum EKind : uint32_t { KIND_MOMENTARY = 0, KIND_STATEFUL = 1 };
    // Which element index gives the code's low byte (plus base, at most limit).
    enum EIndexMode : uint32_t { INDEX_NONE = 0, INDEX_FIRST = 1, INDEX_SECOND = 2 };
    uint32_t addressIndex;
    uint32_t kind;
    uint32_t oneBit;    // code bit 31
    uint32_t sevenBit;  // code bits 24 to 30
    uint32_t group;     // bits 16 to 23
    uint32_t item;      // bits 8 to 15
    uint32_t indexMode;
    uint32_t base;
    uint32_t limit;
};

class V2iFaultStatusHistoryInfoTable {
public:
    static constexpr uint32_t kFirstFaultIndex = 65;
    static constexpr uint32_t kFaultInfoNum = 56;
    static const FaultStatusInfo m_faultStatusInfoTable[kFaultInfoNum];

    virtual ~V2iFaultStatusHistoryInfoTable() {}
    // The record of address index 65 to 120, else null.
    const FaultStatusInfo* getFaultStatusInfo(uint32_t addressIndex) const;
};

}  // namespace V2I

#endif
