// A channel's ON key. Besides switching the channel (or, in sends-on-fader
// mode, its send to the target bus) it shows the two things that silence a
// channel without switching it off: an assigned DCA that is off, or an
// assigned mute group whose master is on. Then the key blinks in the phase
// of one timer that all ON keys share; a press on a muted key exempts the
// channel from its mute groups for the time being (or ends that).
#ifndef ORVANEGUI_COMMON_WIDGET_FADERONBUTTON_H
#define ORVANEGUI_COMMON_WIDGET_FADERONBUTTON_H

#include <stdint.h>

#include <QObject>
#include <QVector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

// The blink of all ON keys: runs while at least one key blinks.
class OrvaneChOnBlinkTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kIntervalMs = 500;
    static OrvaneChOnBlinkTimer* getInstance();

    void registerKey();
    void unregisterKey();
    bool phase() const { return m_Phase; }
    int timerId() const { return m_TimerId; }
    int keyCount() const { return m_Count; }

signals:
    void blink();

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    OrvaneChOnBlinkTimer() = default;
    int m_TimerId = 0;
    int m_Count = 0;
    bool m_Phase = false;
};

class Widget_FaderOnButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    // 0 mute- and DCA-aware, 1 sends-on-fader-aware, 2 plain.
    enum Behavior : int32_t { BEHAVIOR_MUTE_DCA = 0, BEHAVIOR_SENDS_ON_FADER = 1, BEHAVIOR_PLAIN = 2 };
    enum Slot : unsigned {
        SLOT_ON = 0,
        SLOT_MUTE_MASTER = 1,
        SLOT_MUTE_SAFE = 2,
        SLOT_TEMPORARY_ON = 3,
        SLOT_SOF_TARGET = 4,
        SLOT_DCA_ON = 5,
        SLOT_DCA_ASSIGN = 6,
        SLOT_MUTE_ASSIGN = 7,
    };
    enum Flag : uint8_t { FLAG_DCA_OFF = 0x1, FLAG_MUTED = 0x2 };
    static constexpr int kMuteGroups = 6;
    static constexpr unsigned kMaxTarget = 20;

    Widget_FaderOnButton(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel,
                         const QVector<UIWidgets::PaintStateInfo>& states, Behavior behaviour, int scrollWaitTime);
    ~Widget_FaderOnButton() override;

    kerr_t setChInfo(const OrvaneChInfo& channel);
    kerr_t refreshEvent();

    bool isChOn() const;
    bool isMuteSafe() const;
    bool isTemporaryChOn() const;
    unsigned getSendsOnFaderTarget() const;
    static int getMuteGroup(int category);
    bool isDisplayCategory() const;
    bool isBlink() const;
    bool isMuteOn() const;
    bool isDCAChOff() const;

    kerr_t setTemporaryChOn(bool on);
    kerr_t setStateCache(bool set, unsigned char mask);
    kerr_t updateSendsOnFaderMode();
    kerr_t updateBlinkTimer();

    uint8_t flags() const { return m_Flags; }
    bool sendDisabled() const { return m_SendDisabled; }
    bool blinkRegistered() const { return m_BlinkRegistered; }
    Behavior behaviour() const { return m_Behaviour; }
    // The look the key paints now (-1: the background of look 0 only).
    int lookIndex() const;

    kerr_t changeState(int index, bool confirm) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString rootName() const;
    int channelIndex() const;
    bool validTarget(unsigned target) const;

    OrvaneChInfo m_Channel;
    QVector<UIWidgets::PaintStateInfo> m_States;
    Behavior m_Behaviour;
    int m_MuteKind = 2;
    bool m_BlinkRegistered = false;
    uint8_t m_Flags = 0;
    bool m_SendDisabled = false;
    unsigned m_Target = 0;
};

}  // namespace ORVANE

#endif
