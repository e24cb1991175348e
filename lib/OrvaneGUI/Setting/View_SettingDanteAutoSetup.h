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

#include "OrvaneGUI/Setting/View_SettingAbstractDanteCandidate.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_SettingDanteAutoSetup : public View_SettingAbstractDanteCandidate {
    Q_OBJECT
public:
    // The candidate pages' slots, then the word clock's source.
    enum Slot : unsigned int {
        SLOT_CLOCK_SOURCE = CANDIDATE_SLOT_COUNT,
        SLOT_COUNT = CANDIDATE_SLOT_COUNT + 1,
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

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    bool checkDanteDevice();
    bool isFinishedSearchDevice() const;
    bool didFindKem() const;
    void opneFsChangeConfirmation();

    UIWidgets::PALabel* label(unsigned int tag) const;
    UIWidgets::PAButton* applyButton() const { return m_Apply; }
    bool isApplyAllowed() const { return m_ApplyAllowed; }
    bool isTimerActive() const { return m_Timer.isActive(); }

public slots:
    void releasedRecallButton(UIWidgets::PAButton* pButton);
    void releasedCloseButton(UIWidgets::PAButton* pButton);
    void onTimeout();

private:
    void setMessage(const char* text, unsigned int alignment);
    void finishApply();
    // The search and apply states judged from the candidate lists.
    void evaluateCandidates() override;

    bool m_ApplyAllowed = false;
    UIWidgets::PALabel* m_Labels[4] = {};
    UIWidgets::PAButton* m_Apply = nullptr;
    QTimer m_Timer;
    // The frequency question is asked once per opening.
    bool m_FsAsked = false;
};

}  // namespace ORVANE

#endif
