// The automixer ON key of one channel's strip, and the one timer every such
// key blinks by. A key blinks while its channel's automixer is on and the
// channel's group is bypassed, so the user sees which channels are not
// being automixed; all keys blink in step. The timer runs only while some
// key blinks. GUI thread only.
#ifndef ORVANEGUI_SERVICE_WIDGET_AUTOMIXERONBUTTON_H
#define ORVANEGUI_SERVICE_WIDGET_AUTOMIXERONBUTTON_H

#include <QObject>

#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class OrvaneAutomixerChOnBlinkTimer : public QObject {
    Q_OBJECT
public:
    static constexpr int kBlinkPeriodMs = 500;

    static OrvaneAutomixerChOnBlinkTimer* getInstance();
    ~OrvaneAutomixerChOnBlinkTimer() override;

    // A key that starts blinking: starts the timer for the first one.
    void addUser();
    // A key that stops blinking: stops the timer with the last one.
    void removeUser();
    bool isRunning() const { return m_timerId != 0; }
    int userCount() const { return m_userCount; }
    bool blinkOn() const { return m_blinkOn; }

signals:
    void blink();

protected:
    void timerEvent(QTimerEvent* e) override;

private:
    OrvaneAutomixerChOnBlinkTimer() = default;

    int m_timerId = 0;
    int m_userCount = 0;
    bool m_blinkOn = false;
};

class Widget_AutomixerOnButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_ON = 0, SLOT_GROUP = 1, SLOT_BYPASS_A = 2, SLOT_BYPASS_B = 3 };

    Widget_AutomixerOnButton(UIWidgets::PAWidget* parent, const OrvaneChInfo& channel);
    // A key that still counts as blinking gives its count back, so the
    // shared timer does not run on for a key that is gone.
    ~Widget_AutomixerOnButton() override;

    void setChInfo(const OrvaneChInfo& channel);
    const OrvaneChInfo& chInfo() const { return m_chInfo; }
    kerr_t refresh();
    bool isBlink() const;
    // Group b.
    bool getGroup() const;
    kerr_t updateBlinkTimer();
    bool blinkRegistered() const { return m_blinkRegistered; }

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t changeState(int state, bool notify) override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    OrvaneChInfo m_chInfo;
    bool m_blinkRegistered = false;
};

// Replaces every "#SEL_CH" in address by the channel's address; true.
bool expandOwnChannel(const OrvaneChInfo& channel, QString& address);

}  // namespace ORVANE

#endif
