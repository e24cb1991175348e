// Completes the recall of a Dante patch library entry (RV8 only): the
// entry was recalled before the page opened; the page asks the Dante
// control to compare it with the network (request word 2), shows the
// candidate device channel of each of the 32 ports in the patch grid and,
// after "Recall" and its confirmation, asks for them to be patched (request
// word 3), following each port until none is being applied (the recalled
// message) or 15 s have passed (the time-out warning). GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTEPATCHLIBRARYRECALL_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTEPATCHLIBRARYRECALL_H

#include <QTimer>

#include "OrvaneGUI/Setting/View_SettingAbstractDanteCandidate.h"

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_SettingDantePatchLibraryRecall : public View_SettingAbstractDanteCandidate {
    Q_OBJECT
public:
    // The candidate pages' slots.
    enum Slot : unsigned int { SLOT_COUNT = CANDIDATE_SLOT_COUNT };
    enum Tag : unsigned int {
        TAG_TITLE = 1,
        TAG_FS = 2,
        TAG_LATENCY = 3,
        TAG_BIT_DEPTH = 4,
        TAG_MESSAGE = 5,
        TAG_RECALL = 6,
        TAG_CLOSE = 7,
    };
    static constexpr int kApplyTimeoutMs = 15000;
    // The title's room in the recalled message, in pixels.
    static constexpr int kRecalledTitleWidth = 410;

    View_SettingDantePatchLibraryRecall(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

    bool checkDanteDevice();

    UIWidgets::PALabel* label(unsigned int tag) const;
    UIWidgets::PAButton* recallButton() const { return m_Recall; }
    const QString& libraryTitle() const { return m_LibraryTitle; }
    bool isTimerActive() const { return m_Timer.isActive(); }

public slots:
    void releasedRecallButton(UIWidgets::PAButton* pButton);
    void releasedCloseButton(UIWidgets::PAButton* pButton);
    void onTimeout();

private:
    void setMessage(const char* text, unsigned int alignment);
    void finishRecall();
    // The compare and apply states judged from the candidate lists.
    void evaluateCandidates() override;

    QString m_LibraryTitle;
    UIWidgets::PALabel* m_Labels[5] = {};
    UIWidgets::PAButton* m_Recall = nullptr;
    QTimer m_Timer;
};

}  // namespace ORVANE

#endif
