// What the Dante patch, automatic setup, library and recall pages share:
// the check that the Dante network may be changed now, raising the warning
// of the first reason it may not, and what the two pages over the patch
// grid's candidates (automatic setup, library recall) do alike.
#ifndef ORVANEGUI_SETTING_SETTINGDANTE_P_H
#define ORVANEGUI_SETTING_SETTINGDANTE_P_H

#include <stdint.h>

#include <QString>

class QTimer;
class QWidget;

namespace ModelFramework {
class IModelData;
}
namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

struct DanteChangeState {
    uint32_t error = 0;          // "/Status/Dante:0/Error:0": 1 an address error
    uint32_t deviceLock = 0;     // 1 the devices are locked
    uint32_t sync = 0;           // 7 or 11 on the secondary port
    // The patch page asks for the domain login, the others for the policies.
    bool checkDomain = false;
    uint32_t domainKind = 0;     // 1 enrolled in a domain
    uint32_t loginState = 0;     // 2 logged in
    uint32_t controlLocal = 0;   // 2 local access read-only
    uint32_t controlRemote = 0;  // 1 or 2 remote access read-only
};

// True when nothing refuses; otherwise the first refusal's warning is raised.
bool checkDanteChange(const DanteChangeState& state);

// "%1ms" with the latency in 10-microsecond units: two decimals unless a
// multiple of 10 (133 gives 1.33ms, 100 gives 1.0ms).
QString danteLatencyText(uint32_t latency);

// Writes 0 into the candidate state of all 32 ports, straight into the
// field "Status"; 0 or the store's failure.
int32_t resetDanteCandidateStates();

// The last candidate state seen per port: [0] the inputs, [1] the outputs.
struct DanteCandidateLists {
    uint32_t states[2][16] = {};
    void clear();
    bool any(uint32_t state) const;
    bool all(uint32_t state) const;
};

// A port's candidate state from its change ([0] the inputs when input);
// false when the change names no port of the 16.
bool takeDanteCandidate(DanteCandidateLists& lists, bool input, const ModelFramework::IModelData& data);

// The text and alignment of a candidate page's message line (none: nothing).
void showDanteMessage(UIWidgets::PALabel* message, const char* text, unsigned int alignment);

// An apply that has run out of time: the close key shown, "Done" in the
// message line, the time-out warning raised and the timer stopped.
void endTimedOutDanteApply(UIWidgets::PAButton* close, UIWidgets::PALabel* message, QTimer& timer);

// The page's way back: the toolbar's right key of the page, released.
void releaseDantePageBack(QWidget& page);

}  // namespace ORVANE

#endif
