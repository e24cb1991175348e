// The negotiate sequence every device session runs right after its TCP
// connection is up: the device's status and information, then the keep-alive
// period asked of the device.
#ifndef ORVANEBEX_SCPNEGOTIATESEQUENCE_H
#define ORVANEBEX_SCPNEGOTIATESEQUENCE_H

#include "SCP/ScpClient.h"

namespace ORVANE {

// One row of a constant negotiate table: the command kind, its key and value.
struct NegotiateRow {
    SCP::ScpSequenceCommand command;
    const char* key;
    const char* value;
};

// Fills item from row index of the table: 0; 0x80000000 past its end (item
// left alone).
int32_t fillNegotiateItem(SCP::ScpSequenceItem& item, const NegotiateRow* rows, uint32_t count, uint32_t index);

class ScpNegotiateSequence : public SCP::IScpConnectSequence {
public:
    enum : uint32_t { COMMAND_NUM = 14 };
    uint32_t getCommandNum() const override { return COMMAND_NUM; }
    int32_t getCommand(SCP::ScpSequenceItem& item, uint32_t index) const override;
    ~ScpNegotiateSequence() override = default;
};

}  // namespace ORVANE

#endif
