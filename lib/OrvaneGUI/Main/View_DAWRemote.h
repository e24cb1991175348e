// The DAW-remote screen: transport, automation-mode, bank and channel,
// scrub and shuttle keys, the DAW's time display and an online lamp. The
// keys change no parameter: each touch and each encoder turn becomes a
// "DAW_EVENT" for the thread "MIDI", and the keys show the status the MIDI
// side writes back. The view gives way to the last home view when another
// fader bank, sends on fader or the HOME key takes over, and puts the
// previous fader bank back when it closes. Console build only (the editor
// registers no holder). GUI thread only.
#ifndef ORVANEGUI_MAIN_VIEW_DAWREMOTE_H
#define ORVANEGUI_MAIN_VIEW_DAWREMOTE_H

#include <QList>
#include <QTimer>

#include "Expression/IExpression.h"
#include "OrvaneGUI/Main/View_AbstractMain.h"
#include "TMS/AbstractMessage.h"
#include "UI/GUISystem/gui_ViewCourse.h"

class QMouseEvent;
class QTimeLine;

namespace UIWidgets {
class PABase;
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class View_DAWRemote : public View_AbstractMain {
    Q_OBJECT
public:
    enum Slot : unsigned {
        SLOT_SENDS_ON_FADER = 1,
        SLOT_SELECTED_FUNCTION = 2,
        SLOT_SELECTED_BANK = 3,
        SLOT_TRANSPORT = 4,  // 4 to 11
        SLOT_SWITCH = 12,    // 12 to 15
        SLOT_ENCODER = 16,   // 16, 17
        SLOT_KEY_MODE = 18,
        SLOT_TIME_CODE = 19,
        SLOT_FEET = 20,
        SLOT_BEATS = 21,
        SLOT_HOME_MODE = 22,
        SLOT_DAW_MODE = 23,
        SLOT_COUNT = 24,
    };
    enum Tag : unsigned {
        TAG_AUTO_MODE = 1,
        TAG_AUTO_MODE2 = 8,
        TAG_TIME_CODE_MODE = 13,
        TAG_TIME_CODE = 14,
        TAG_UNDER_LINE = 15,
        TAG_ENCODER = 16,
        TAG_ONLINE = 18,
        TAG_TRANSPORT = 19,
        TAG_REC_RDY = 27,
        TAG_MODE = 28,
        TAG_SWITCH = 29,
    };
    static constexpr unsigned kTransportNum = 8;
    static constexpr unsigned kSwitchNum = 4;
    static constexpr unsigned kEncoderNum = 2;
    // The remote fader bank.
    static constexpr unsigned kRemoteBank = 6;
    // A key event that meets a full queue is tried again this often, this
    // far apart, before it is given up.
    static constexpr int kRetryLimit = 25;
    static constexpr int kRetryIntervalMs = 20;

    View_DAWRemote(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_DAWRemote() override;

    bool eventFilter(QObject* watched, QEvent* event) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t getBookmarkTitle(QString& title) const override;
    kerr_t setDefaultFocus() override;

    kerr_t updateAutoModeButtons();
    // The encoder's step per tick: (63 / d, 63 % d) for the speed's d.
    static std::pair<unsigned, unsigned> speedToDelta(unsigned speed, Expression::FinenessOption fineness);
    static unsigned getResolution(Expression::FinenessOption) { return 63; }
    // The "State" of a turn of ticks at a speed: bit 6 clockwise, the rest
    // the amount (at most 63).
    static int32_t jogState(int ticks, unsigned speed, bool fine);
    // Sends without waiting. A key event that meets a full queue waits for
    // the retry timer (behind any key event already waiting); a jog tick is
    // dropped. The send's answer (0 for a key event left waiting).
    kerr_t sendThread(TMS::AbstractMessage& message);

    UIWidgets::PAButton* transportButton(unsigned i) const { return i < kTransportNum ? m_transportButtons[i] : nullptr; }
    UIWidgets::PAButton* switchButton(unsigned i) const { return i < kSwitchNum ? m_switchButtons[i] : nullptr; }
    UIWidgets::PAButton* encoderButton(unsigned i) const { return i < kEncoderNum ? m_encoderButtons[i] : nullptr; }
    UIWidgets::PABase* autoModeBase() const { return m_autoModeBase; }
    UIWidgets::PABase* autoModeBase2() const { return m_autoModeBase2; }
    UIWidgets::PALabel* timeCodeLabel() const { return m_timeCodeLabel; }
    unsigned preFaderBankNo() const { return m_preFaderBankNo; }
    int pendingKeyEvents() const { return m_pending.size(); }
    // The captions as painted.
    QString modeText() const;
    QString timeCodeModeText() const;

    class ViewHolder_DAWRemote : public UIWidgets::ViewHolder {
    public:
        ViewHolder_DAWRemote(QObject* parent, const char* layerName, const char* viewName, bool keep)
            : UIWidgets::ViewHolder(parent, layerName, viewName, keep) {}
        bool canOpen(const UIWidgets::ViewOptions& options) const override;
        UIWidgets::View* createInstance(QWidget* parent) override;
    };

public slots:
    void paintUnderLine(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintMode(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintTimeCodeMode(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void mouseEventTransport(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& isConsumed);
    void mouseEventSwitch(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& isConsumed);
    void mouseEventEncoder(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& isConsumed);

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* event) override;
    bool panelButtonPress(UIWidgets::HUIButtonEvent* event) override;

private:
    void keyTouch(UIWidgets::PAWidget* widget, QMouseEvent& event, unsigned firstTag, const char* const* operations,
                  unsigned count);
    void retryPending();
    kerr_t openLastHomeView();
    void showStates(unsigned firstSlot, UIWidgets::PAButton* const* keys, unsigned count);
    void paintCaption(UIWidgets::PAWidget* widget, const QString& text);

    UIWidgets::PABase* m_autoModeBase = nullptr;
    UIWidgets::PABase* m_autoModeBase2 = nullptr;
    UIWidgets::PABase* m_underLine = nullptr;
    UIWidgets::PALabel* m_timeCodeLabel = nullptr;
    UIWidgets::PALabel* m_timeCodeModeLabel = nullptr;
    unsigned m_preFaderBankNo = 0;
    UIWidgets::PAButton* m_transportButtons[kTransportNum] = {};
    UIWidgets::PAButton* m_switchButtons[kSwitchNum] = {};
    UIWidgets::PAButton* m_encoderButtons[kEncoderNum] = {};
    UIWidgets::PALabel* m_modeLabel = nullptr;
    QTimeLine* m_timeLine = nullptr;
    QList<TMS::AbstractMessage> m_pending;
    QTimer m_retryTimer;
    int m_retries = 0;
    bool m_droppingJog = false;
};

}  // namespace ORVANE

#endif
