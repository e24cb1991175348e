/*
 * Compares the version the FPGA reports with that of the image file, and either announces a
 * difference or runs the update sequence. checkUpdate() only registers the result with the update
 * accessor. execUpdate() repeats both reads itself, so it does not depend on an earlier check,
 * then steps through the statuses, drives the start line low and high again and polls the done
 * line. Both share m_Version and m_Image, and the image is cleared on every path once it has been
 * loaded.
 */
#include "DravFPGA/fabUpdate.h"

#include <string.h>

#include <map>
#include <new>
#include <string>

#include "DravFPGA/fab_Wait.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUpdateAccessor.h"
#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "klib/klib_cfg.h"
#include "klib/klib_version.h"

namespace ORVANE {

namespace {

const kerr_t kUpdateFail = (kerr_t)0x80000000;
// Counts the first, immediate read too, so the polling loop waits at most nine times.
const int kUpdateDoneReads = 10;

void updateStatus(UpdateStatus status) { (void)OrvaneUpdateAccessor::get(UPDATE_FPGA)->setStatus(status); }
void updateProgress(unsigned int done) { (void)OrvaneUpdateAccessor::get(UPDATE_FPGA)->setProgress(done, 100); }

bool updateDoneLine() {
    bool level = false;
    // A missing port reads as low.
    if (OrvaneGPIOCollection::getInstance()->getValue(fabUpdate::kConfigDonePort, level) != 0) return false;
    return level;
}

}  // namespace

fabUpdate::fabUpdate() : m_Ctrl(new (std::nothrow) fabCtrl()), m_Version() {}

fabUpdate::fabUpdate(fabCtrl* ctrl) : m_Ctrl(ctrl), m_Version() {}

fabUpdate::~fabUpdate() { delete m_Ctrl; }

// Needs a control, which both callers check first. At most 7 of the 8 bytes are filled, so the
// cleared last byte keeps the text terminated.
void fabUpdate::readVersion() {
    memset(m_Version, 0, sizeof m_Version);
    (void)m_Ctrl->getConfigVersion(m_Version, 7);
}

// The buffer is cleared first, so a failed load leaves an empty text for the comparison that
// follows.
void fabUpdate::loadImage(char* text) {
    memset(text, 0, 8);
    const std::string folder = OrvaneProductInfo::getInstance()->firmwarePath() + "/FPGA";
    if (m_Image.load(folder.c_str(), "fab_", "bin") == 0) (void)klib_makeVersionString(text, 8, m_Image.version());
}

kerr_t fabUpdate::checkUpdate() {
    if (m_Ctrl == nullptr) return kUpdateFail;
    readVersion();
    (void)OrvaneProductInfo::getInstance()->setVersion(VERSION_FAB, m_Version);
    char fileVersion[8];
    loadImage(fileVersion);
    OrvaneUpdateAccessor* accessor = OrvaneUpdateAccessor::get(UPDATE_FPGA);
    // The shipped image format has no checksum: the base check (an image is
    // loaded and not empty) is the whole test.
    const bool usable = m_Image.FILECACHE::FirmwareHolder::isValid(nullptr);
    // This tests for a difference, not for a newer version: an older file is offered as an update
    // as well. Without a loaded image there is nothing to offer.
    if (strncmp(fileVersion, m_Version, 7) == 0 || m_Image.size() == 0) {
        (void)accessor->registerUpdateInfo(false, std::map<std::string, KVariant>());
    } else if (usable) {
        // The accessor receives the image size in bytes under this key.
        std::map<std::string, KVariant> info;
        info["Denominator"] = KVariant((unsigned int)m_Image.size());
        (void)accessor->registerUpdateInfo(true, info);
    }
    (void)m_Image.clear(false);
    return 0;
}

kerr_t fabUpdate::execUpdate() {
    if (m_Ctrl == nullptr) return kUpdateFail;
    readVersion();
    char fileVersion[8];
    loadImage(fileVersion);
    if (strncmp(fileVersion, m_Version, 7) == 0 || m_Image.size() == 0) {
        updateStatus(UPDATE_STATUS_NONE);
        (void)m_Image.clear(false);
        return 0;
    }
    if (!m_Image.FILECACHE::FirmwareHolder::isValid(nullptr)) {
        (void)m_Image.clear(false);
        return 0;
    }
    unsigned char* copy = new (std::nothrow) unsigned char[m_Image.size() + 1];
    if (copy == nullptr) {
        updateStatus(UPDATE_STATUS_NONE);
        (void)m_Image.clear(false);
        return 0;
    }
    memcpy(copy, m_Image.pointer(), m_Image.size());
    updateStatus(UPDATE_STATUS_WAIT_READY);
    updateStatus(UPDATE_STATUS_READY);
    updateStatus(UPDATE_STATUS_UPDATING);
    updateProgress(1);
    K_LOG("[i] FAB Update Start(%s -> %s)\n", m_Version, fileVersion);

    // The order matters to the hardware sequence: updateStart() comes before the start line falls,
    // and updateFinish() only after the polling of the done line has ended.
    OrvaneGPIOCollection* gpio = OrvaneGPIOCollection::getInstance();
    (void)m_Ctrl->updateStart();
    (void)gpio->setValue(kConfigStartPort, false);
    updateProgress(10);
    // This platform has no configuration port to send the copy to.
    updateProgress(100);
    delete[] copy;
    (void)gpio->setValue(kConfigStartPort, true);

    bool done = updateDoneLine();
    K_LOG("[i] FAB Update FPGA wait config(%d)\n", done ? 1 : 0);
    // Stops at the first high level. A line that is high at once costs no wait.
    for (int reads = 1; !done && reads < kUpdateDoneReads; ++reads) {
        FAB_WAIT::waitMs(1000);
        done = updateDoneLine();
        K_LOG("[i] FAB Update FPGA wait config(%d)\n", done ? 1 : 0);
    }
    if (!done) FAB_WAIT::waitMs(1000);
    // Success only once the FPGA said it took its configuration.
    const kerr_t error = done ? 0 : kUpdateFail;
    updateStatus(done ? UPDATE_STATUS_END_SUCCESS : UPDATE_STATUS_END_FAIL);

    (void)m_Ctrl->updateFinish();
    // Read again so that currentVersion() and the log line below show what the FPGA reports after
    // the sequence.
    readVersion();
    (void)OrvaneProductInfo::getInstance()->setVersion(VERSION_FAB, fileVersion);
    K_LOG("[i] FAB Update Finish(err=%08x) NewVer=%s\n", (unsigned)error, m_Version);
    (void)m_Image.clear(false);
    // Zero after a failed configuration too; the outcome is carried by the status set above.
    return 0;
}

}  // namespace ORVANE
