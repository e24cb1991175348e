/*
 * Works only when a status change or a message calls its hooks, and keeps no state of its own. A
 * start and a transfer request both end in reportReady(), which sets the parameter and then
 * flushes it. Diagnosis requests get their reply through DiagAccessor, and message ids not handled
 * here go on to the base class.
 */
#include "OrvaneConsoleDspThread.h"

#include <string.h>

#include "DiagFramework/DiagFramework.h"
#include "klib/KVariant.h"

namespace ORVANE {

namespace {
constexpr unsigned int kQueueDepth = 8;
}  // namespace

OrvaneConsoleDspThread::OrvaneConsoleDspThread() : TMS::AbstractThread(kQueueDepth) {}

OrvaneConsoleDspThread::~OrvaneConsoleDspThread() {
    // The task may still run the hooks until it is gone.
    if (getName() != nullptr) (void)release();
}

kerr_t OrvaneConsoleDspThread::reportReady() {
    (void)setSysParam("DSPState", 0, KVariant(static_cast<uint32_t>(DSP_READY)));
    return flushSysParam();
}

kerr_t OrvaneConsoleDspThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    // Read before the base class handles the change, so the old status is still known; only a step
    // from STOP to RUN reports, not one from PAUSE.
    const TMS::ThreadStatus previous = getStatus();
    const kerr_t result = TMS::AbstractThread::onChangeStatus(status, arguments);
    if (status == TMS::RUN && previous == TMS::STOP) (void)reportReady();
    return result;
}

kerr_t OrvaneConsoleDspThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    switch (message.messageId()) {
    case MSG_TRANSFER_REQUEST:
        // Taken at once.
        return reportReady();
    case MSG_SOURCE_REQUEST:
        return 0;
    case DiagFramework::DIAG_MSG_REQUEST: {
        const char* name = message.data("CommandName").toString();
        // A null name is looked up as an empty string.
        const int32_t id = DiagFramework::DiagAccessor::getCommandId(name != nullptr ? name : "");
        // The control commands want no answer.
        if (id < 0 || id >= DiagFramework::DIAG_COMMAND_NUM) return 0;
        return DiagFramework::DiagAccessor::replyDiagResult(id, message.data("SequenceNo").toUInt32(),
                                                            DiagFramework::DIAG_RESULT_NOT_PROCESSED,
                                                            "no DSP on this platform");
    }
    default:
        return TMS::AbstractThread::onReceiveMessage(message);
    }
}

}  // namespace ORVANE
