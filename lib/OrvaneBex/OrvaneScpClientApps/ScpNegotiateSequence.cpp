#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"

namespace ORVANE {

namespace {

// The keep-alive period asked of the device, in milliseconds.
const NegotiateRow kNegotiateRows[ScpNegotiateSequence::COMMAND_NUM] = {
    {SCP::SCP_SEQ_DEVSTATUS, "runmode", nullptr},     {SCP::SCP_SEQ_DEVSTATUS, "error", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "protocolver", nullptr},   {SCP::SCP_SEQ_DEVINFO, "paramsetver", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "version", nullptr},       {SCP::SCP_SEQ_DEVINFO, "productname", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "manufacturer", nullptr},  {SCP::SCP_SEQ_DEVINFO, "serialno", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "category", nullptr},      {SCP::SCP_SEQ_DEVINFO, "deviceid", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "devicename", nullptr},    {SCP::SCP_SEQ_DEVINFO, "inputport", nullptr},
    {SCP::SCP_SEQ_DEVINFO, "outputport", nullptr},    {SCP::SCP_SEQ_SCPMODE, "keepalive", "10000"},
};

}  // namespace

int32_t fillNegotiateItem(SCP::ScpSequenceItem& item, const NegotiateRow* rows, uint32_t count, uint32_t index) {
    if (!rows || index >= count) return (int32_t)0x80000000;
    item = SCP::ScpSequenceItem();
    item.command = rows[index].command;
    item.firstText = rows[index].key;
    item.secondText = rows[index].value;
    return 0;
}

int32_t ScpNegotiateSequence::getCommand(SCP::ScpSequenceItem& item, uint32_t index) const {
    return fillNegotiateItem(item, kNegotiateRows, COMMAND_NUM, index);
}

}  // namespace ORVANE
