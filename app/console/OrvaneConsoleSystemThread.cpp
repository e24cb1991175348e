#include "OrvaneConsoleSystemThread.h"

#include "OrvaneCore/OrvaneAppThread.h"

namespace ORVANE {

namespace {
const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }
constexpr kerr_t kFail = static_cast<kerr_t>(0x80000000);
}  // namespace

OrvaneConsoleSystemThread::OrvaneConsoleSystemThread() : SystemThread(32) {}

OrvaneConsoleSystemThread::~OrvaneConsoleSystemThread() { (void)release(); }

kerr_t OrvaneConsoleSystemThread::onInitialize(const TMS::MessageDataMap& arguments) {
    if (registSystemInfo(*this) < 0) return kFail;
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

kerr_t OrvaneConsoleSystemThread::onChangeSystemInfo() {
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

// Apart from the GUI root's headers, which cannot meet the device control's.
TMS::SystemThread* createConsoleSystemThread() { return new OrvaneConsoleSystemThread(); }

}  // namespace ORVANE
