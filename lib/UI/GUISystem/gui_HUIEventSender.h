// Turns panel changes into posted Qt events for the GUI system. Encoder,
// potentiometer and touch-sense events are throttled per element: the first
// of each kind goes out at once, later ones within the interval are held and
// flushed by checkPendingEvent (the panel thread's timer). The interval is
// counted on the OS layer's millisecond counter, as the touch points' times
// are. Panel thread only.
#ifndef UI_GUISYSTEM_GUI_HUIEVENTSENDER_H
#define UI_GUISYSTEM_GUI_HUIEVENTSENDER_H

#include <map>

#include <QObject>
#include <QPointer>
#include <QRect>

#include "UI/GUISystem/gui_Events.h"

namespace UIWidgets {

class AbstractPendingEventInfo {
public:
    AbstractPendingEventInfo() : postedAt(HUITouchPoint::currentTime()) {}
    virtual ~AbstractPendingEventInfo() {}
    virtual void reset() {}
    virtual void markPending() { pending = true; }

    bool first = true;
    bool pending = false;
    // The counter when the last event of the kind went out (or the record
    // was made).
    uint32_t postedAt;
};

namespace HUIPendingEventInfo {

class EncoderInfo : public AbstractPendingEventInfo {
public:
    void reset() override { ticks = 0; }
    int ticks = 0;
    unsigned speed = 0;
    bool pressed = false;
};

class PotentiometerInfo : public AbstractPendingEventInfo {
public:
    void reset() override {
        value = 0;
        range = 1;
    }
    unsigned value = 0;
    unsigned range = 1;
};

class TouchSenseInfo : public AbstractPendingEventInfo {
public:
    void reset() override { touched = false; }
    bool touched = false;
};

}  // namespace HUIPendingEventInfo

class HUIEventSenderCore {
public:
    enum ButtonEventType { Press = 0, Hold = 1, Repeat = 2, Release = 3 };

    static HUIEventSenderCore& getInstance();

    kerr_t initialize(QObject* receiver, unsigned intervalMs);
    kerr_t initialize(unsigned intervalMs);

    kerr_t sendButtonEvent(const PanelId& id, unsigned type, bool unused = false);
    kerr_t sendEncoderEvent(const PanelId& id, int ticks, unsigned speed, bool pressed, bool force = false);
    kerr_t sendPotentiometerEvent(const PanelId& id, unsigned value, unsigned range, bool force = false);
    kerr_t sendTouchSenseEvent(const PanelId& id, bool touched, bool force = false);
    kerr_t sendOpenViewEventRequest(const QString& viewName, const ViewOptions& options);
    kerr_t checkPendingEvent();

    // Forgets the receiver and every pending record (tests restart the core).
    void test_reset();

private:
    HUIEventSenderCore() = default;

    struct PendingRecord {
        PanelId id;
        HUIPendingEventInfo::EncoderInfo encoder;
        HUIPendingEventInfo::PotentiometerInfo potentiometer;
        HUIPendingEventInfo::TouchSenseInfo touchSense;
    };
    // Whether this call goes out now; clears the first flag.
    bool passes(AbstractPendingEventInfo& info, bool force) const;
    static void posted(AbstractPendingEventInfo& info);

    QPointer<QObject> m_Receiver;
    std::map<uint32_t, PendingRecord> m_Pending;
    unsigned m_Interval = 0;
};

class HUIEventSender {
public:
    virtual ~HUIEventSender() {}
    kerr_t sendButtonEvent(const PanelId& id, unsigned type, bool b = false) {
        return HUIEventSenderCore::getInstance().sendButtonEvent(id, type, b);
    }
    kerr_t sendEncoderEvent(const PanelId& id, int ticks, unsigned speed, bool pressed, bool force = false) {
        return HUIEventSenderCore::getInstance().sendEncoderEvent(id, ticks, speed, pressed, force);
    }
    kerr_t sendPotentiometerEvent(const PanelId& id, unsigned value, unsigned range, bool force = false) {
        return HUIEventSenderCore::getInstance().sendPotentiometerEvent(id, value, range, force);
    }
    kerr_t sendTouchSenseEvent(const PanelId& id, bool touched, bool force = false) {
        return HUIEventSenderCore::getInstance().sendTouchSenseEvent(id, touched, force);
    }
    kerr_t sendOpenViewEventRequest(const QString& viewName, const ViewOptions& options) {
        return HUIEventSenderCore::getInstance().sendOpenViewEventRequest(viewName, options);
    }
};

class HUITouchPanelEventSender {
public:
    // Binds at once with panel 0, touch ids 0 to 3 and the 4096 x 4096 x 256
    // raw range, when a "GUISystem" object exists.
    HUITouchPanelEventSender();
    // Left unbound, for a holder that binds it with its own values: a bound
    // sender refuses a second initialize.
    struct Unbound {};
    explicit HUITouchPanelEventSender(Unbound) {}

    kerr_t initialize(uint8_t panelNumber, uint8_t highestPointId, unsigned width, unsigned height, unsigned levels);
    kerr_t setRawRange(unsigned xMin, unsigned yMin, unsigned xMax, unsigned yMax, unsigned zMin, unsigned zMax);
    kerr_t setTouchPoint(uint8_t pointId, HUITouchPoint::TouchStatus status, unsigned x, unsigned y, unsigned z,
                         uint32_t value);
    kerr_t send();

    const HUITouchPointMap& touchPoints() const { return m_Points; }

private:
    QPointer<QObject> m_Receiver;
    uint8_t m_Panel = 0;
    uint8_t m_HighestId = 3;
    HUITouchPointMap m_Points;
    QRect m_Screen;
    unsigned m_Levels = 0;
    unsigned m_RawXMin = 0, m_RawYMin = 0, m_RawXMax = 0, m_RawYMax = 0;
    unsigned m_RawZMin = 0, m_RawZMax = 0;
};

// The object named "GUISystem" below the application object, or null.
QObject* findGUISystemObject();

}  // namespace UIWidgets

#endif
