// The console's self-diagnosis and service screen: five screens (start,
// main, category, measurement support, fader calibration) under one title
// bar, a selection cursor for the touch-and-turn knob, and the test-run
// engine that hands the selected commands to the diagnostic framework one
// by one and shows their results. Everything it shares with the framework
// and the hardware threads goes through the parameter store and the
// framework's requests. GUI thread only.
#ifndef ORVANEGUI_DIAG_VIEW_DIAG_H
#define ORVANEGUI_DIAG_VIEW_DIAG_H

#include <stdint.h>

#include <map>
#include <string>

#include <QString>

#include "OrvaneGUI/Diag/DiagData.h"
#include "OrvaneGUI/Diag/Widget_DiagPopup.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUISystem/gui_ViewCourse.h"

class QPlainTextEdit;

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_Diag : public UIWidgets::View {
    Q_OBJECT
public:
    enum ViewMode : int32_t {
        VIEW_MODE_START = 0,
        VIEW_MODE_MAIN = 1,
        VIEW_MODE_SUB = 2,
        VIEW_MODE_MEASURE = 3,
        VIEW_MODE_FADER_CALIB = 4,
        VIEW_MODE_NUM = 5,
    };
    enum State : int32_t {
        STATE_IDLE = 0,
        STATE_END = 1,
        STATE_PAUSE = 2,
        STATE_START_COMMAND = 3,
        STATE_WAIT_AUTOMATIC = 4,
        STATE_COMMAND_END = 5,
        STATE_JUDGMENT = 6,
        STATE_OPERATION = 7,
        STATE_WAIT = 8,
        STATE_REJUDGE = 9,
        STATE_CATEGORY_PAUSE = 10,
        STATE_NUM = 13,
    };
    typedef int32_t StateFaderCalib;  // 0 to 18
    enum : int32_t { FADER_CALIB_STATE_NUM = 19 };
    enum PlayMode : int32_t { PLAY_MODE_ALL = 0, PLAY_MODE_CATEGORY = 1, PLAY_MODE_SPARE = 2 };
    enum TransportRequest : uint32_t { REQUEST_NONE = 0, REQUEST_STOP = 1, REQUEST_PAUSE = 2 };
    enum Transport : uint32_t { TRANSPORT_STOP = 0, TRANSPORT_PLAY = 1, TRANSPORT_PAUSE = 2 };

    View_Diag(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_Diag() override;

    static bool isInvalidViewMode(ViewMode mode) { return (uint32_t)mode > 4; }

    kerr_t setViewMode(ViewMode mode);
    kerr_t setDiagType(DiagData::DiagType type);
    kerr_t setPlayMode(PlayMode mode);
    kerr_t setDiagState(State state);
    State getDiagState() const { return m_State; }
    kerr_t setFaderCalibState(StateFaderCalib state);
    StateFaderCalib getFaderCalibState() const { return m_FaderCalibState; }
    kerr_t setViewModeAndDiagTypeCategory(ViewMode mode, DiagData::DiagType type, DiagData::DiagCategory category);
    kerr_t setInitCurrentCategory(DiagData::DiagCategory category);
    kerr_t setCurrentCategory(DiagData::DiagCategory category);
    kerr_t setCurrentCategoryCommand(DiagData::DiagCategory category, int commandId);
    kerr_t initCountCategoryAndSubCommand();
    static unsigned int getSelButtonNum(ViewMode mode);
    kerr_t setDisableWidgetUnderDiagPlay(bool disable);
    static int getCommandTimeOutValue(DiagData::DiagCategory category, unsigned int row);

    ViewMode viewMode() const { return m_ViewMode; }
    DiagData::DiagType diagType() const { return m_DiagType; }
    PlayMode playMode() const { return m_PlayMode; }
    bool isAutomaticRun() const { return m_AutoRun; }
    uint32_t transportRequest() const { return m_TransportRequest; }
    uint32_t categoryCounter() const { return m_CategoryCounter; }
    uint32_t commandIndex() const { return m_CommandIndex; }
    unsigned int selectionIndex(ViewMode mode) const { return mode < VIEW_MODE_NUM ? m_SelIndex[mode] : 0; }
    // The button the current mode's cursor is on; null when none.
    UIWidgets::PAButton* selectedButton() const;

    UIWidgets::PAWidget* titleBar() const { return m_TitleBar; }
    UIWidgets::PAWidget* panel(ViewMode mode) const { return mode < VIEW_MODE_NUM ? m_Panels[mode] : nullptr; }
    QPlainTextEdit* logBox() const { return m_LogBox; }
    Widget_DiagPopupMessage* operationPopup() const { return m_PopupMessage1; }
    Widget_DiagPopupJudgment* judgmentPopup() const { return m_PopupJudgment; }
    Widget_DiagPopupMessage* measurePopup() const { return m_PopupMessage2; }
    Widget_DiagPopupMessage* noticePopup() const { return m_PopupMessage3; }
    Widget_DiagPopupConfirm* confirmPopup() const { return m_PopupConfirm; }

    // One 300 ms step of the run (the automatic tick while a run is active,
    // else the manual one); the timer calls it in Start, Main and Sub.
    kerr_t runSequenceTick();
    // Tests: the 300 ms timer leaves the run alone (they tick it themselves).
    void test_HoldTicks(bool hold) { m_TicksHeld = hold; }
    // Benchmarks: a run that waits (state 8) and refreshes its log every tick.
    void test_SetWaitingRun() {
        m_AutoRun = true;
        m_State = STATE_WAIT;
    }
    void test_RequestLogRefresh() { m_LogRefresh = true; }
    // The start screen's version, address and product labels.
    kerr_t updateVersionLabel();
    // Texts the run shows and asks.
    QString getPopupJudgmentMessage(DiagData::DiagCategory category, unsigned int row);
    QString getPopupAbortMessage(DiagData::DiagCategory category);
    // 0 no result, 1 pass, 2 fail (also for an invalid category).
    uint32_t getCategoryResult(DiagData::DiagCategory category);
    kerr_t setDiagSeqEnd(PlayMode mode, DiagData::DiagCategory category);
    kerr_t setupFaderCalibWidget(uint32_t progress);
    // The MAC address text of the start screen.
    static QString macAddressText();

    class ViewHolder_Diag : public UIWidgets::ViewHolder {
    public:
        ViewHolder_Diag(QObject* parent, const char* layerName, const char* viewName, bool keep)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keep) {}
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

public slots:
    void paintAllBase(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseMainButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseSubButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseSubItemButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintBaseFaderCalibLabel(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void pressToolBarButton(UIWidgets::PAButton* pButton);
    void pressBaseStartButton(UIWidgets::PAButton* pButton);
    void pressBaseMainButton(UIWidgets::PAButton* pButton);
    void pressBaseSubButton(UIWidgets::PAButton* pButton);
    void pressBaseMeasureButton(UIWidgets::PAButton* pButton);
    void pressBaseFaderCalibButton(UIWidgets::PAButton* pButton);
    void slotPopupMessage(ORVANE::DiagPopupType type, uint32_t commandId);
    void slotPopupJudgmentResult(uint32_t result, uint32_t commandId);
    void slotPopupAbortResult();
    void slotPopupConfirm(uint32_t result, uint32_t confirmType);

protected:
    void timerEvent(QTimerEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* e) override;
    bool panelButtonRelease(UIWidgets::HUIButtonEvent* e) override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t eventNotification(const UIWidgets::ViewOptions& options) override;

private:
    // Product record.
    void refreshProductRecord();
    // Model access (unsigned 32-bit); false when the address names nothing.
    bool readModel(const QString& address, uint32_t& value) const;
    kerr_t writeModel(const QString& address, uint32_t value);
    bool readCurrentCategory(DiagData::DiagCategory& category) const;
    bool readCurrentCommand(uint32_t& command) const;
    kerr_t setModelCurrentCategory(DiagData::DiagCategory category);
    kerr_t setModelCurrentCategory(DiagData::DiagCategory category, int commandId);

    // Screen.
    UIWidgets::PAWidget* widgetOf(ViewMode mode, unsigned int tag) const;
    UIWidgets::PAButton* buttonOf(ViewMode mode, unsigned int tag) const;
    UIWidgets::PALabel* labelOf(ViewMode mode, unsigned int tag) const;
    UIWidgets::PAButton* closeButton() const;
    kerr_t setTitleBar(ViewMode mode, DiagData::DiagType type, DiagData::DiagCategory category);
    kerr_t setVisibleBaseWidget(ViewMode mode, DiagData::DiagType type, DiagData::DiagCategory category);
    kerr_t setBaseMainWidget(DiagData::DiagType type);
    kerr_t setBaseSubWidget(DiagData::DiagCategory category);
    kerr_t setBaseSubItemTitle(DiagData::DiagCategory category);
    kerr_t setClickableStartButtons(bool clickable, UIWidgets::PAButton* except);
    void moveCursor(int direction);
    kerr_t findVisibleButton(ViewMode mode);
    bool isSelectable(ViewMode mode, unsigned int index) const;
    void repaintPanel();
    Widget_DiagPopupBase* visiblePopup() const;
    void showPopup(Widget_DiagPopupBase* popup);

    // Run engine.
    kerr_t initSelection(DiagData::DiagType type);
    kerr_t setTargetsOfType(uint32_t categoryValue, int mode);
    kerr_t tickCommandsOfCategory(DiagData::DiagCategory category);
    kerr_t clearResults(bool allCategories, DiagData::DiagCategory category);
    kerr_t pressPlay(bool mainScreen);
    kerr_t pressStop();
    void onTransportChanged(uint32_t transport);
    void onResultChanged();
    kerr_t automaticTick();
    kerr_t manualTick();
    kerr_t startCommand(DiagData::DiagCategory category);
    kerr_t waitAutomatic(DiagData::DiagCategory category);
    kerr_t afterCommand(DiagData::DiagCategory category);
    kerr_t showJudgment(DiagData::DiagCategory category, unsigned int row, uint32_t commandId);
    void refreshLog();
    kerr_t refreshMainResults();
    kerr_t refreshSubResults(DiagData::DiagCategory category);
    void setTitleResult(uint32_t result);
    kerr_t saveDiagLog();
    void restartClock(uint32_t& clock, bool& running);
    uint32_t elapsed(uint32_t clock, bool running) const;

    // Fader calibration.
    static void initFaderCalibProgress();
    static uint32_t compensationProgressValue(uint32_t progress);
    bool anyFaderSelected() const;
    void onFaderCalibProgress(uint32_t progress);
    void onFaderSelectionChanged();

    State m_State = STATE_IDLE;
    StateFaderCalib m_FaderCalibState = 0;
    bool m_AutoRun = false;
    int m_TickTimer = 0;
    int m_VersionTimer = 0;
    ViewMode m_ViewMode = VIEW_MODE_START;
    DiagData::DiagType m_DiagType = DiagData::DIAG_TYPE_TOTAL;
    PlayMode m_PlayMode = PLAY_MODE_ALL;
    uint32_t m_TransportRequest = REQUEST_NONE;
    uint32_t m_CategoryCounter = 0;
    uint32_t m_CommandIndex = 0;
    uint32_t m_GUICommandId = DiagData::NO_COMMAND;
    UIWidgets::PAWidget* m_TitleBar = nullptr;
    UIWidgets::PAWidget* m_Panels[VIEW_MODE_NUM] = {};
    Widget_DiagPopupMessage* m_PopupMessage1 = nullptr;
    Widget_DiagPopupJudgment* m_PopupJudgment = nullptr;
    Widget_DiagPopupMessage* m_PopupMessage2 = nullptr;
    Widget_DiagPopupMessage* m_PopupMessage3 = nullptr;
    Widget_DiagPopupConfirm* m_PopupConfirm = nullptr;
    QPlainTextEdit* m_LogBox = nullptr;
    struct ProductRecord {
        int32_t productType = 0;
        std::string productName;
        std::string versionPlatform;  // kind 2
        std::string versionMain;      // kind 0
        std::string versionSheet;
        std::string versionPnfd;      // kind 5
        std::string versionDsp;       // kind 4
        std::string versionFpga;      // kind 6
        std::string versionRecorder;  // kind 3
    } m_Product;
    // On the millisecond counter, not the wall clock.
    uint32_t m_CommandClock = 0;
    bool m_CommandClockRunning = false;
    uint32_t m_PauseClock = 0;
    bool m_PauseClockRunning = false;
    bool m_LogRefresh = true;
    bool m_TicksHeld = false;
    // What the log box shows (a copy of the log, not of a parameter), so an
    // unchanged log is not laid out again.
    std::string m_LogShown;
    bool m_LogShownSet = false;
    unsigned int m_SelIndex[VIEW_MODE_NUM] = {};
};

}  // namespace ORVANE

#endif
