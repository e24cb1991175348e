// The console's firmware update screen: one row per updatable component
// (Sub, DSP, FPGA, DANTE) with its bar, the animated "Updating" text and the
// outcome, Cancel and Retry for the Dante module with the reason a Dante
// update waits, and the final dialog once every component has ended. The
// rows follow the update accessors; notifications tell the page what
// changed. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_UPDATEFIRMWARES_H
#define ORVANEGUI_SETTING_VIEW_UPDATEFIRMWARES_H

#include <stdint.h>

#include <QPropertyAnimation>
#include <QTimer>

#include "OrvaneGUI/OrvaneView.h"

class QPaintEvent;

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
class PASlider2;
class PAWidget;
}  // namespace UIWidgets

namespace ORVANE {

class OrvaneUpdateAccessor;

class View_UpdateFirmwares : public OrvaneView {
    Q_OBJECT
public:
    enum FirmwareKind : uint32_t { KIND_MAIN = 0, KIND_SUB = 1, KIND_FPGA = 2, KIND_DSP = 3, KIND_DANTE = 4 };
    enum NoticeType : uint32_t { NOTICE_PROGRESS = 0, NOTICE_STATUS = 1, NOTICE_ENABLE = 2, NOTICE_ERROR = 3 };
    static constexpr unsigned int kKindCount = 5;

    struct FirmwareRow {
        UIWidgets::PALabel* title = nullptr;
        UIWidgets::PABase* icon = nullptr;
        UIWidgets::PALabel* status = nullptr;
        UIWidgets::PASlider2* progress = nullptr;
        UIWidgets::PAButton* cancel = nullptr;
        UIWidgets::PAButton* retry = nullptr;
        bool updatable = false;
        int32_t condition = 0;
        uint32_t done = 0;
        uint32_t total = 100;
    };

    View_UpdateFirmwares(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_UpdateFirmwares() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventOpened() override { return 0; }
    kerr_t eventClose() override;
    kerr_t eventClosed() override { return 0; }
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;
    bool isBookmarkable() const override { return false; }
    bool isClosable() const override { return false; }
    kerr_t setDefaultFocus() override;

    kerr_t decideStatusFirmwear(unsigned int kind);
    kerr_t setConditionsFirmwear(unsigned int kind);
    kerr_t setEnabledWidgets(unsigned int kind);
    kerr_t setVisibledWidgets(unsigned int kind);
    kerr_t setEnabledWidget(UIWidgets::PAWidget* widget, bool enabled);
    kerr_t setVisibledWidget(UIWidgets::PAWidget* widget, bool visible);
    kerr_t setTitleLabel(UIWidgets::PALabel* label, const QString& text) const;
    float calcProgress(unsigned int done, unsigned int total) const;
    float calcProgressFirmwear(unsigned int kind) const;
    kerr_t setProgress(UIWidgets::PASlider2* bar, float fraction);
    static OrvaneUpdateAccessor* getUpdateAccessor(unsigned int kind);
    static bool isUpdatable(unsigned int kind);
    bool isPrimaryNotConnected() const;
    bool isNetworkMismatch() const;
    bool isDanteLock() const;
    bool isDDMEnrolled() const;
    kerr_t getUpdateInfomations();
    kerr_t doAlert();
    // repeat: a new error report shows the warning again; a refresh shows it
    // once for each error condition.
    kerr_t doDanteAlert(bool repeat);

    const FirmwareRow& row(unsigned int kind) const { return m_Rows[kind < kKindCount ? kind : 0]; }
    int waitingStep() const { return m_WaitingStep; }
    UIWidgets::PABase* base() const { return m_Base; }
    const QPropertyAnimation& slideAnimation() const { return m_Slide; }
    // The status text a row in condition 3 draws now.
    QString waitingText(unsigned int kind) const;

public slots:
    void onCancel(UIWidgets::PAButton* pButton = nullptr);
    void onRetry(UIWidgets::PAButton* pButton = nullptr);
    void paintWaittingLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void valueChangeTimeLine();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    kerr_t execNoticeProgress(const UIWidgets::ViewOptions& options);
    kerr_t execNoticeStatus(const UIWidgets::ViewOptions& options);
    kerr_t execNoticeEnable(const UIWidgets::ViewOptions& options);
    kerr_t execNoticeError(const UIWidgets::ViewOptions& options);
    void runSlide();
    int kindOfStatusTag(unsigned int tag) const;

    FirmwareRow m_Rows[kKindCount];
    UIWidgets::PABase* m_Base = nullptr;
    bool m_MainUpdate = false;
    bool m_DanteLock = false, m_DDMEnrolled = false, m_PrimaryNotConnected = false, m_NetworkMismatch = false;
    int m_WaitingStep = 0;
    // The final dialog is asked for once per opening.
    bool m_AlertShown = false;
    int32_t m_DanteAlertCondition = -1;  // the condition whose warning is up, -1 none
    QPropertyAnimation m_Slide;
    QTimer m_Timer;
};

}  // namespace ORVANE

Q_DECLARE_METATYPE(ORVANE::View_UpdateFirmwares::FirmwareKind)
Q_DECLARE_METATYPE(ORVANE::View_UpdateFirmwares::NoticeType)

#endif
