// The automatic Dante patch setup, reached from the DANTE PATCH page: the
// page asks the Dante control to search the network (request word 1) and
// shows the candidate device channel it proposes for each of the 32 ports
// in the patch grid; once the search has ended with a candidate somewhere,
// "Apply" and its confirmation ask for them to be patched (request word 3)
// and the grid follows each port until none is being applied ("Done") or
// 15 s have passed (the time-out warning). A candidate "Kem24-N" while the
// console runs at 96 kHz from Dante leads to the question whether to
// change to 48 kHz, asked once per opening. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTEAUTOSETUP_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTEAUTOSETUP_H

#include <QTimer>

#include "OrvaneGUI/Setting/SettingDante_p.h"
#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_DantePatch;

class View_SettingDanteAutoSetup : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_LOCK_FS = 0,
        SLOT_CLOCK_SOURCE = 1,
        SLOT_RECEIVE_LATENCY = 2,
        SLOT_BIT_DEPTH = 3,
        SLOT_INPUT_CANDIDATES = 4,
        SLOT_OUTPUT_CANDIDATES = 5,
        SLOT_DEVICE_LOCK = 6,
        SLOT_DDM_CONNECTION = 7,
        SLOT_SYNC = 8,
        SLOT_REQUEST = 9,
        SLOT_ERROR = 10,
        SLOT_CONTROL_LOCAL = 11,
        SLOT_CONTROL_REMOTE = 12,
        SLOT_COUNT = 13,
    };
    enum Tag : unsigned int {
        TAG_FS = 1,
        TAG_LATENCY = 2,
        TAG_BIT_DEPTH = 3,
        TAG_MESSAGE = 4,
        TAG_APPLY = 5,
        TAG_CLOSE = 6,
    };
    static constexpr int kApplyTimeoutMs = 15000;

    View_SettingDanteAutoSetup(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    bool checkDanteDevice();
    bool isFinishedSearchDevice() const;
    bool didFindKem() const;
    void opneFsChangeConfirmation();

    Widget_DantePatch* patchGrid() const { return m_Grid; }
    UIWidgets::PALabel* label(unsigned int tag) const;
    UIWidgets::PAButton* applyButton() const { return m_Apply; }
    UIWidgets::PAButton* closeButton() const { return m_Close; }
    bool isApplyAllowed() const { return m_ApplyAllowed; }
    bool isTimerActive() const { return m_Timer.isActive(); }
    const DanteCandidateLists& candidates() const { return m_Candidates; }

public slots:
    void releasedRecallButton(UIWidgets::PAButton* pButton);
    void releasedCloseButton(UIWidgets::PAButton* pButton);
    void onTimeout();

private:
    void setMessage(const char* text, unsigned int alignment);
    void finishApply();
    // The search and apply states judged from the candidate lists.
    void evaluateCandidates();

    Widget_DantePatch* m_Grid = nullptr;
    bool m_ApplyAllowed = false;
    UIWidgets::PALabel* m_Labels[4] = {};
    UIWidgets::PAButton* m_Apply = nullptr;
    UIWidgets::PAButton* m_Close = nullptr;
    DanteCandidateLists m_Candidates;
    QTimer m_Timer;
    // The frequency question is asked once per opening.
    bool m_FsAsked = false;
    bool m_EvaluationPosted = false;
};

}  // namespace ORVANE

#endif
