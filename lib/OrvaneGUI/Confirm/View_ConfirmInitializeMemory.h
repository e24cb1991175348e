// The maintenance of the console's memories and storage:
// - View_ConfirmInitializeMemory ("LayerDiagUpper") asks before all
//   memories, the current memories or the Dante module ("_InitMemoryType"
//   "AllMemory", "CurrentMemory", "Dante") are set back to the factory
//   presets, hands the request on, shows a waiting text and then the end of
//   the work, its failure, or a time-out after 240 ticks of 500 ms;
// - View_ConfirmFormatComplete tells that a USB storage device was
//   formatted.
// GUI thread only.
#ifndef ORVANEGUI_CONFIRM_VIEW_CONFIRMINITIALIZEMEMORY_H
#define ORVANEGUI_CONFIRM_VIEW_CONFIRMINITIALIZEMEMORY_H

#include <stdint.h>

#include <QTimer>

#include "OrvaneGUI/Confirm/View_AbstractConfirmation.h"

namespace ORVANE {

class View_ConfirmInitializeMemory : public View_AbstractConfirmation {
    Q_OBJECT
public:
    enum InitMemoryType : int32_t { INIT_NONE = 0, INIT_ALL = 1, INIT_CURRENT = 2, INIT_DANTE = 3 };
    static constexpr int kWaitTickMs = 500;
    static constexpr uint32_t kMaxWaitTicks = 240;

    View_ConfirmInitializeMemory(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    // The end of the work: {"_View_Event": <the mode's event>}, with the
    // worker's status as "_Result" when it sent one.
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    kerr_t onCancel() override;
    kerr_t onDone() override;
    // Disabled buttons stay so until this dialog enables them.
    kerr_t setEnabledButtons(bool enabled) override;

    int32_t initMemoryType() const { return m_InitMemoryType; }
    bool isFinished() const { return m_Finished; }
    const QTimer& waitTimer() const { return m_WaitTimer; }

public slots:
    kerr_t waitingInitialize();

private:
    // Close only, enabled, with the failure text.
    void showFailure();

    int32_t m_InitMemoryType = INIT_NONE;
    bool m_Finished = false;
    uint32_t m_WaitCount = 0;
    QTimer m_WaitTimer;
};

class View_ConfirmFormatComplete : public View_AbstractConfirmation {
    Q_OBJECT
public:
    View_ConfirmFormatComplete(UIWidgets::ViewInfo& info, QWidget* parent);

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
};

}  // namespace ORVANE

#endif
