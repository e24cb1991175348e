// The sub-CPU firmware update of the panel system: the image file beside
// the console's firmware, the check after detection, the transfer on run
// mode 3 with its progress, and the restart.
#include <string.h>

#include <new>
#include <string>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneHUI/OrvaneHUISystem.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The result may be null. Every use in this file tests it, so without an accessor the update steps
// still run and simply report nothing.
OrvaneUpdateAccessor* panelUpdateAccessor() { return OrvaneUpdateAccessor::get(UPDATE_PNFDC); }

void setPanelUpdateStatus(UpdateStatus status) {
    if (OrvaneUpdateAccessor* accessor = panelUpdateAccessor()) (void)accessor->setStatus(status);
}

}  // namespace

// Sets m_UpdateImage only after a valid file was loaded and copied. On an invalid file or a failed
// allocation m_UpdateLength already holds the file size, so a reader must test the pointer as well
// as the length, as createUpdateTargetList does.
void OrvaneHUISystem::loadUpdateImage() {
    const std::string folder = OrvaneProductInfo::getInstance()->firmwarePath() + "/Panel";
    (void)m_Firmware.load(folder.c_str(), "RV8PN_", "bin");
    const unsigned int size = m_Firmware.size();
    m_UpdateLength = size;
    if (size == 0) return;
    kerr_t error = 0;
    if (!m_Firmware.isValid(&error)) {
        K_LOG("[i] Invalid Update Data.(0x%8x) \n", (unsigned int)error);
        return;
    }
    // One byte more than the file, for the closing checksum byte.
    m_UpdateImage = new (std::nothrow) unsigned char[size + 1];
    if (!m_UpdateImage) return;
    memcpy(m_UpdateImage, m_Firmware.pointer(), size);
    unsigned char sum = 0;
    // The sum wraps at 8 bits. A sum of 0x34 gives a last byte of 0xCC, as 0x34 + 0xCC = 0x100; a
    // sum of 0 gives 0x100, which the cast cuts to 0.
    for (unsigned int i = 0; i < size; ++i) sum = (unsigned char)(sum + m_UpdateImage[i]);
    // The whole update image adds up to 0 modulo 256.
    m_UpdateImage[size] = (unsigned char)(0x100 - sum);
    m_UpdateLength = size + 1;
}

kerr_t OrvaneHUISystem::onReceiveDevInitEvent() {
    m_CurrentTarget = nullptr;
    (void)createUpdateTargetList(m_UpdateTargets);
    // Counted before nextUpdateTarget takes one off: this total stays fixed as the progress scale,
    // while m_UpdateTargets shrinks to the targets still waiting.
    m_NumOfUpdateCPUs = (unsigned int)m_UpdateTargets.size();
    K_LOG("[i] OrvaneHUISystem::onReceiveDevInitEvent() - m_NumOfUpdateCPUs = %d\n", (int)m_NumOfUpdateCPUs);
    if (m_NumOfUpdateCPUs > 0) {
        m_ConnectionPattern = 0;
        m_UpdateState = UPDATE_PENDING;
        m_CurrentTarget = nextUpdateTarget(m_UpdateTargets);
        if (!m_CurrentTarget) K_LOG("[E] OrvaneHUISystem::onReceiveDevInitEvent() - no update CPU ?\n");
    } else {
        m_UpdateState = UPDATE_NOT_NEEDED;
        // With no update due the views may refresh now; otherwise subCPUUpdateOnTimer sets this
        // after the last target.
        m_ViewsMayRefresh = true;
    }
    return notifySubCPUUpdateInfo();
}

// The list is the result; the return value is 0 on every path. An entry points at the member
// m_SubCPU, so clearing the list frees nothing.
kerr_t OrvaneHUISystem::createUpdateTargetList(std::list<OrvaneHUISubCPU*>& targets) {
    if (!m_UpdateImage || m_UpdateLength == 0) {
        K_LOG("[i] OrvaneHUISystem::createUpdateTargetList() - no new update data\n");
        return 0;
    }
    K_LOG("[i] OrvaneHUISystem::createUpdateTargetList() - m_UpdateBinarySize = 0x%08X\n", m_UpdateLength);
    if (!targets.empty()) {
        K_LOG("[E] OrvaneHUISystem::createUpdateTargetList() - target SubCPU list is not empty !\n");
        targets.clear();
    }
    if (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_DETECTED) == PRODUCT_NONE) return 0;
    if (m_SubCPU.version(nullptr) != 0 && m_SubCPU.firmwareUpdateRequired(m_Firmware.version()))
        targets.push_back(&m_SubCPU);
    return 0;
}

OrvaneHUISubCPU* OrvaneHUISystem::nextUpdateTarget(std::list<OrvaneHUISubCPU*>& targets) {
    if (targets.empty()) return nullptr;
    OrvaneHUISubCPU* first = targets.front();
    targets.pop_front();
    return first;
}

kerr_t OrvaneHUISystem::notifySubCPUUpdateInfo() {
    // Each target counts as the image length plus a quarter, in integer division: 1001 bytes give
    // 1001 + 250 = 1251. notifySubCPUUpdateProgress builds the same denominator, so the two
    // formulas must change together.
    const unsigned int denominator = m_NumOfUpdateCPUs * (m_UpdateLength + m_UpdateLength / 4);
    K_LOG("[i] OrvaneHUISystem::notifySubCPUUpdateInfo() - m_NumOfUpdateCPUs = %d, denominator = %d\n",
          (int)m_NumOfUpdateCPUs, (int)denominator);
    OrvaneUpdateAccessor* accessor = panelUpdateAccessor();
    if (!accessor) return 0;
    if (m_NumOfUpdateCPUs > 0) {
        std::map<std::string, KVariant> info;
        info["Denominator"] = KVariant(denominator);
        (void)accessor->registerUpdateInfo(true, info);
        (void)accessor->setStatus(UPDATE_STATUS_WAIT_READY);
        (void)accessor->setStatus(UPDATE_STATUS_READY);
    } else {
        (void)accessor->registerUpdateInfo(false, std::map<std::string, KVariant>());
        (void)accessor->setStatus(UPDATE_STATUS_NONE);
    }
    return 0;
}

// Needs STARTUP_RUNNING and a target picked by onReceiveDevInitEvent. The updating status goes out
// before the transfer is requested, so that a refusal's failure status is the last one sent. A
// refusal keeps m_CurrentTarget, so a later call can pass the guard again.
void OrvaneHUISystem::startSubCPUUpdate() {
    if (m_StartupState != STARTUP_RUNNING || !m_CurrentTarget) return;
    m_OperationMode = OPERATION_SUBCPU_UPDATE;
    m_UpdateState = UPDATE_PENDING;
    m_StartupState = STARTUP_UPDATING;
    (void)notifyStartUpdateSubCPU();
    if (m_CurrentTarget->firmwareUpdate(m_UpdateImage, m_UpdateLength)) {
        K_LOG("OrvaneHUISystem::onChangeRunMode() - start updating SubCPUs\n");
        return;
    }
    // A refused start would leave the panel waiting for a transfer that
    // never runs: report the failure and go back to normal operation.
    K_LOG("[E] OrvaneHUISystem::onChangeRunMode() - fail to start updating SubCPUs\n");
    setPanelUpdateStatus(UPDATE_STATUS_END_FAIL);
    m_StartupState = STARTUP_RUNNING;
    m_OperationMode = OPERATION_NORMAL;
}

kerr_t OrvaneHUISystem::subCPUUpdateOnTimer() {
    if (m_CurrentTarget && m_CurrentTarget->isReadyForRestart() && m_CurrentTarget->firmwareUpdateRemainSize() == 0) {
        K_LOG("[i] OrvaneHUISystem::subCPUUpdateOnTimer() - finish updating %s\n", m_CurrentTarget->cpuName());
        // Targets take their turn one by one; null means the list is used up and leads into the
        // closing block in this same pass.
        m_CurrentTarget = nextUpdateTarget(m_UpdateTargets);
        if (m_CurrentTarget && m_CurrentTarget->firmwareUpdate(m_UpdateImage, m_UpdateLength))
            K_LOG("OrvaneHUISystem::onChangeRunMode() - start updating SubCPUs\n");
    }
    if (!m_CurrentTarget) {
        K_LOG("[i] OrvaneHUISystem::subCPUUpdateOnTimer() - finish updating all SubCPUs\n");
        (void)m_SubCPU.restartSubCPU();
        m_ViewsMayRefresh = true;
        // Set before the progress call below, which reports the full denominator only in this
        // state.
        m_UpdateState = UPDATE_FINISHED;
        m_StartupState = STARTUP_RUNNING;
        (void)m_Firmware.clear(false);
        // Freed only once no target is left, as each transfer is started from this buffer.
        // m_UpdateLength stays, because the progress call still scales by it. With the pointer
        // null, a later createUpdateTargetList finds no update data.
        delete[] m_UpdateImage;
        m_UpdateImage = nullptr;
        m_OperationMode = OPERATION_NORMAL;
    }
    (void)notifySubCPUUpdateProgress();
    if (!m_CurrentTarget) (void)notifyFinishUpdateSubCPU();
    return 0;
}

kerr_t OrvaneHUISystem::notifySubCPUUpdateProgress() {
    const unsigned int quarter = m_UpdateLength / 4;
    const unsigned int each = m_UpdateLength + quarter;
    const unsigned int denominator = each * m_NumOfUpdateCPUs;
    unsigned int numerator = denominator;
    // Waiting targets are subtracted whole, the current one by its quarter. With one target and
    // 1000 bytes, each is 1250: the value is 1250 - 250 = 1000 while that target is current and
    // 1250 once finished.
    if (m_UpdateState != UPDATE_FINISHED)
        numerator = denominator - (each * (unsigned int)m_UpdateTargets.size() + (m_CurrentTarget ? quarter : 0));
    // An unchanged pair is not sent again, so the timer may call this on every pass.
    if (numerator == m_LastNumerator && denominator == m_LastDenominator) return 0;
    m_LastNumerator = numerator;
    m_LastDenominator = denominator;
    if (OrvaneUpdateAccessor* accessor = panelUpdateAccessor()) (void)accessor->setProgress(numerator, denominator);
    return 0;
}

kerr_t OrvaneHUISystem::notifyStartUpdateSubCPU() {
    setPanelUpdateStatus(UPDATE_STATUS_UPDATING);
    return 0;
}

kerr_t OrvaneHUISystem::notifyFinishUpdateSubCPU() {
    setPanelUpdateStatus(UPDATE_STATUS_END_SUCCESS);
    return 0;
}

}  // namespace ORVANE
