// The recorder key: one transport function of the USB recorder/player per
// key (its Parameter2), fast forward and rewind repeated every 250 ms while
// held; the LED shows the recorder's transport state. Without recorder data
// (the editor) the key does nothing and stays dark. GUI thread only; the
// host's callbacks are handed on to it.
#ifndef ORVANEUDKEY_ORVANEUDKEYRECORDER_H
#define ORVANEUDKEY_ORVANEUDKEYRECORDER_H

#include <QObject>

#include "OrvaneUDKey/OrvaneUDKey.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/IRecPlayData.h"
#include "RecPlay/Core/IRecPlayHost.h"

class QTimer;

namespace ORVANE {

class OrvaneUDKeyRecorder : public QObject, public OrvaneUDKey, public RecPlay::IRecPlayCallback {
    Q_OBJECT
public:
    enum Command : int {
        CMD_NONE = -1,
        CMD_PLAY_PAUSE = 0,
        CMD_STOP = 1,
        CMD_FF = 2,
        CMD_NEXT = 3,
        CMD_REW = 4,
        CMD_PREVIOUS = 5,
        CMD_REC = 6,
        CMD_AUTO_REC = 7,
        CMD_REC_AND_START = 8,
    };
    static constexpr int kRepeatMs = 250;

    OrvaneUDKeyRecorder(const UIWidgets::PanelId& id, unsigned int subId);
    ~OrvaneUDKeyRecorder() override;

    kerr_t initialize() override;
    kerr_t press() override;
    kerr_t release() override;
    kerr_t updateLED() override { return setLEDCondition(); }
    // Any thread (the host's lock is held): handed on to the GUI thread.
    kerr_t notifyRecPlayHost(RecPlay::RECPLAY_CALLBACK_TYPE type) override;

    kerr_t execFfRewindPress();
    kerr_t execFfRewindRelease();

    int command() const { return m_Command; }
    bool held() const { return m_Held; }
    bool isRepeating() const;

public slots:
    void onFfRewindTimerOut();

private:
    Q_INVOKABLE void onHostNews(unsigned int type);
    kerr_t setLEDCondition();
    bool isReady() const;

    OrvaneRecPlayFacade m_Facade;
    RecPlay::IRecPlayData* m_Data = nullptr;
    int m_Command = CMD_NONE;
    bool m_Held = false;
    int m_TransportAtPress = 0;
    QTimer* m_RepeatTimer = nullptr;
    bool m_Registered = false;
};

}  // namespace ORVANE

#endif
