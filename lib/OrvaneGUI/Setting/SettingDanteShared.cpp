/*
 * Gives the Dante pages their common steps: deciding whether a change is refused, writing
 * latencies as text, and following the candidate states of the patch ports. The states are zeroed
 * in the store by resetDanteCandidateStates, while takeDanteCandidate copies single changes into
 * the caller's lists, which any and all then search. The two sides are separate: resetting the
 * store does not clear the lists.
 */
#include "OrvaneGUI/Setting/SettingDante_p.h"

#include <vector>

#include <QTimer>


#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "ModelFramework/IModelData.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

bool checkDanteChange(const DanteChangeState& s) {
    const char* refusal = nullptr;
    // The order decides which warning appears when several reasons hold: with error 1 and
    // deviceLock 1 only the status error is raised. The domain values count only with checkDomain,
    // the two control values only without it.
    if (s.error == 1)
        refusal = "WMID_DANTE_STATUS_ERROR";
    else if (s.deviceLock == 1)
        refusal = "WMID_DANTE_DEVICE_LOCKED";
    else if (s.sync == 11 || s.sync == 7)
        refusal = "WMID_DANTE_SYNC_SECONDARY_ERROR";
    else if (s.checkDomain && s.domainKind == 1 && s.loginState != 2)
        refusal = "WMID_DANTE_DDM_DOMAIN_LOGOUT";
    else if (!s.checkDomain && s.controlLocal == 2)
        refusal = "WMID_DANTE_DDM_LOCAL_READONLY";
    else if (!s.checkDomain && (s.controlRemote == 1 || s.controlRemote == 2))
        refusal = "WMID_DANTE_DDM_REMOTE_READONLY";
    if (refusal == nullptr) return true;
    (void)WMSG::requestWarningMessage(refusal);
    return false;
}

QString danteLatencyText(uint32_t latency) {
    // The second decimal appears only when the last digit is not 0: 25 gives 0.25ms, 250 gives
    // 2.5ms.
    return QStringLiteral("%1ms").arg((double)latency / 100.0, 0, 'f', latency % 10 != 0 ? 2 : 1);
}

int32_t resetDanteCandidateStates() {
    MMSFUNC::FieldCollectionForKR fields;
    const std::vector<KVariant> zeros(16, KVariant(0u));
    kerr_t result = 0;
    for (const char* path : {"Dante/InputPort/Patch/CandidateStatus", "Dante/OutputPort/Patch/CandidateStatus"}) {
        MMSFUNC::MMSAddress address;
        const unsigned int any = MMSFUNC::MMSAddress::CH_ANY;
        kerr_t r = address.setAddress(&fields, 7, "Status", path);
        if (r >= 0) r = address.setChVector(any, any, any, any, 0);
        if (r >= 0) r = address.setValues(zeros, 0, 1, 0, 0, 0);
        // A failed path does not end the loop, so the other direction is still tried; if both
        // fail, the second code is returned.
        if (r < 0) {
            K_LOG("[E] resetDanteCandidateStates - %s (0x%08x)\n", path, (unsigned)r);
            result = r;
        }
    }
    return result;
}

void DanteCandidateLists::clear() {
    for (auto& list : states)
        for (uint32_t& s : list) s = 0;
}

bool DanteCandidateLists::any(uint32_t state) const {
    for (const auto& list : states)
        for (uint32_t s : list)
            if (s == state) return true;
    return false;
}

// One differing port is enough for false, across inputs and outputs together. After clear, all(0)
// is true and any(1) is false.
bool DanteCandidateLists::all(uint32_t state) const {
    for (const auto& list : states)
        for (uint32_t s : list)
            if (s != state) return false;
    return true;
}

bool takeDanteCandidate(DanteCandidateLists& lists, bool input, const ModelFramework::IModelData& data) {
    std::vector<unsigned int> indices;
    const KVariant value = data.value(false, nullptr, nullptr);
    // The second index is the port, hence the need for two entries and the limit of 16, the length
    // of each list. A refused change leaves lists as they were.
    if (data.chVector(indices) < 0 || indices.size() < 2 || indices[1] >= 16 || !value.isValid()) return false;
    lists.states[input ? 0 : 1][indices[1]] = value.toUInt32();
    return true;
}

void showDanteMessage(UIWidgets::PALabel* message, const char* text, unsigned int alignment) {
    if (message == nullptr) return;
    (void)message->setTitle(QLatin1String(text));
    (void)message->setAlignment(alignment);
    message->update();
}

void endTimedOutDanteApply(UIWidgets::PAButton* close, UIWidgets::PALabel* message, QTimer& timer) {
    if (close != nullptr) {
        close->show();
        close->update();
    }
    showDanteMessage(message, "Done", 0x84);
    (void)WMSG::requestWarningMessage("WMID_DANTE_PATCH_APPLYING_TIMEOUT");
    // Without this a repeating timer would raise the warning again at its next timeout.
    timer.stop();
}

void releaseDantePageBack(QWidget& page) {
    if (UIWidgets::PAButton* back = page.findChild<UIWidgets::PAButton*>(QStringLiteral("RightButton")))
        (void)back->release();
}

}  // namespace ORVANE
