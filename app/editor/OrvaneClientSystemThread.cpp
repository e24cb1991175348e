#include "OrvaneClientSystemThread.h"

#include "OrvaneCore/OrvaneAppThread.h"

namespace ORVANE {

namespace {
const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }
constexpr kerr_t kFail = static_cast<kerr_t>(0x80000000);
}  // namespace

OrvaneClientSystemThread::OrvaneClientSystemThread() : SystemThread(32) {}

// The children are stopped and released before the members go.
OrvaneClientSystemThread::~OrvaneClientSystemThread() { (void)release(); }

kerr_t OrvaneClientSystemThread::onInitialize(const TMS::MessageDataMap& arguments) {
    if (registSystemInfo(*this) < 0) return kFail;
    // The id is the start stage.
    (void)m_DebugConsole.initialize("DebugConsole", 0, 1, 20000, 20000, 100, 100, none());
    (void)m_DeviceControl.initialize("DeviceControl", 0, 2, 20000, 20000, 100, 100, none());
    (void)m_GUIBridge.initialize("GUIBridge", 0, 3, 20000, 20000, 100, 100, none());
    (void)m_Sync.initialize("Sync", 0, 4, 20000, 20000, 100, 100, none());
    (void)addThread(m_DebugConsole);
    (void)addThread(m_DeviceControl);
    (void)addThread(m_GUIBridge);
    (void)addThread(m_Sync);
    return SystemThread::onInitialize(arguments);
}

kerr_t OrvaneClientSystemThread::onChangeSystemInfo() {
    const kerr_t result = SystemThread::onChangeSystemInfo();
    if (!isSysParamChanged("ProductState", 0, true) && !isSysParamChanged("MMSState", 0, true) &&
        !isSysParamChanged("GUIState", 0, true))
        return result;
    KVariant product, mms, gui;
    if (getSysParam(product, "ProductState", 0) != 0 || getSysParam(mms, "MMSState", 0) != 0 ||
        getSysParam(gui, "GUIState", 0) != 0)
        return result;
    if (product.toUInt32() == 0 && mms.toUInt32() == 1 && gui.toUInt32() == 1) {
        (void)setSysParam("ProductState", 0, KVariant(static_cast<int32_t>(1)));
        (void)flushSysParam();
    }
    return result;
}

TMS::SystemThread* createClientSystemThread() { return new OrvaneClientSystemThread(); }

}  // namespace ORVANE
