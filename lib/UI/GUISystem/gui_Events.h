// The Qt events of view requests (open, refresh, close, notify) and of the
// console panel (keys, encoders, potentiometers, touch sense, touch panel).
// Their type numbers are registered once, in a fixed order, the first time
// any of them is asked for; they never leave the process.
#ifndef UI_GUISYSTEM_GUI_EVENTS_H
#define UI_GUISYSTEM_GUI_EVENTS_H

#include <stdint.h>

#include <QEvent>
#include <QMap>
#include <QString>
#include <QVariant>

#include "UI/GUISystem/gui_Result.h"

namespace UIWidgets {

typedef QMap<QString, QVariant> ViewOptions;

// Registers the thirteen event types in their fixed order (idempotent).
void registerEventTypes();

class GUIEvent : public QEvent {
public:
    explicit GUIEvent(QEvent::Type type) : QEvent(type) {}
    virtual const char* eventName() const { return "???"; }
};

class GUIOpenViewEvent : public GUIEvent {
public:
    static const QEvent::Type EventTypeOpenView;
    GUIOpenViewEvent(const QString& viewName, const ViewOptions& options)
        : GUIEvent(EventTypeOpenView), m_ViewName(viewName), m_Options(options) {}
    const QString& viewName() const { return m_ViewName; }
    const ViewOptions& options() const { return m_Options; }

private:
    QString m_ViewName;
    ViewOptions m_Options;
};

class GUIRefreshViewEvent : public GUIEvent {
public:
    static const QEvent::Type EventTypeRefreshView;
    explicit GUIRefreshViewEvent(const QString& viewName) : GUIEvent(EventTypeRefreshView), m_ViewName(viewName) {}
    const QString& viewName() const { return m_ViewName; }

private:
    QString m_ViewName;
};

class GUICloseViewEvent : public GUIEvent {
public:
    static const QEvent::Type EventTypeCloseView;
    GUICloseViewEvent(const QString& layerName, const QString& viewName)
        : GUIEvent(EventTypeCloseView), m_LayerName(layerName), m_ViewName(viewName) {}
    const QString& layerName() const { return m_LayerName; }
    const QString& viewName() const { return m_ViewName; }

private:
    QString m_LayerName;
    QString m_ViewName;
};

class GUINotificationEvent : public GUIEvent {
public:
    static const QEvent::Type EventTypeNotification;
    GUINotificationEvent(const ViewOptions& options, const QString& layerName, const QString& viewName)
        : GUIEvent(EventTypeNotification), m_Options(options), m_LayerName(layerName), m_ViewName(viewName) {}
    const ViewOptions& options() const { return m_Options; }
    const QString& layerName() const { return m_LayerName; }
    const QString& viewName() const { return m_ViewName; }

private:
    ViewOptions m_Options;
    QString m_LayerName;
    QString m_ViewName;
};

// One panel element and where its events go: target (31..28), course index
// (27..24), function (23..16), group (15..8), number (7..0).
class PanelId {
public:
    static constexpr uint32_t kNone = 0xFFFFFFFFu;
    PanelId() : m_Value(kNone) {}
    explicit PanelId(uint32_t value) : m_Value(value) {}
    PanelId(const PanelId&) = default;
    PanelId& operator=(const PanelId&) = default;
    virtual ~PanelId() {}

    virtual kerr_t set(unsigned target, unsigned course, unsigned function, unsigned group, unsigned number);
    virtual kerr_t clear();
    virtual unsigned target() const { return m_Value >> 28; }
    virtual unsigned course() const { return (m_Value >> 24) & 0xF; }
    virtual unsigned function() const { return (m_Value >> 16) & 0xFF; }
    virtual unsigned group() const { return (m_Value >> 8) & 0xFF; }
    virtual unsigned number() const { return m_Value & 0xFF; }
    virtual bool isValid() const { return m_Value != kNone; }
    virtual bool isEqual(const PanelId& other) const { return m_Value == other.m_Value; }
    virtual bool isLess(const PanelId& other) const { return m_Value < other.m_Value; }
    virtual bool isGreater(const PanelId& other) const { return m_Value > other.m_Value; }

    uint32_t value() const { return m_Value; }
    bool operator==(const PanelId& o) const { return isEqual(o); }
    bool operator!=(const PanelId& o) const { return !isEqual(o); }
    bool operator<(const PanelId& o) const { return isLess(o); }

private:
    uint32_t m_Value;
};

class HUIEvent : public QEvent {
public:
    HUIEvent(const PanelId& id, QEvent::Type type) : QEvent(type), m_Id(id) {}
    const PanelId& panelId() const { return m_Id; }
    virtual const char* eventName() const = 0;

private:
    PanelId m_Id;
};

class HUIButtonEvent : public HUIEvent {
public:
    static const QEvent::Type ButtonPress;
    static const QEvent::Type ButtonRelease;
    static const QEvent::Type ButtonHold;
    static const QEvent::Type ButtonRepeat;
    HUIButtonEvent(const PanelId& id, QEvent::Type type) : HUIEvent(id, type) {}
    const char* eventName() const override { return "HUIButtonEvent"; }
};

class HUIEncoderEvent : public HUIEvent {
public:
    static const QEvent::Type EncoderTick;
    HUIEncoderEvent(const PanelId& id, int ticks, unsigned speed, bool pressed)
        : HUIEvent(id, EncoderTick), m_Ticks(ticks), m_Speed(speed), m_Pressed(pressed) {}
    const char* eventName() const override { return "HUIEncoderEvent"; }
    int ticks() const { return m_Ticks; }
    unsigned speed() const { return m_Speed; }
    bool pressed() const { return m_Pressed; }

private:
    int m_Ticks;
    unsigned m_Speed;
    bool m_Pressed;
};

class HUIPotentiometerEvent : public HUIEvent {
public:
    static const QEvent::Type PotentiometerEvent;
    HUIPotentiometerEvent(const PanelId& id, unsigned value, unsigned range)
        : HUIEvent(id, PotentiometerEvent), m_Value(value), m_Range(range) {}
    const char* eventName() const override { return "HUIPotentiometerEvent"; }
    unsigned value() const { return m_Value; }
    unsigned range() const { return m_Range; }

private:
    unsigned m_Value;
    unsigned m_Range;
};

class HUITouchSenseEvent : public HUIEvent {
public:
    static const QEvent::Type TouchSenseEvent;
    static const QEvent::Type TouchSenseTimeOutEvent;
    HUITouchSenseEvent(const PanelId& id, QEvent::Type type) : HUIEvent(id, type) {}
    const char* eventName() const override { return "HUITouchSenseEvent"; }
};

class HUITouchPoint {
public:
    enum TouchStatus : int32_t { Status1 = 1, Status2 = 2, Released = 4 };
    HUITouchPoint() = default;
    HUITouchPoint(uint8_t id, TouchStatus status, double x, double y, double z, uint32_t value, uint32_t time)
        : m_Id(id), m_Status(status), m_X(x), m_Y(y), m_Z(z), m_Value(value), m_Time(time) {}

    void merge(const HUITouchPoint& other);
    bool canSend() const;
    uint32_t diffTime() const;
    static uint32_t currentTime();

    uint8_t id() const { return m_Id; }
    TouchStatus status() const { return m_Status; }
    double x() const { return m_X; }
    double y() const { return m_Y; }
    double z() const { return m_Z; }
    uint32_t value() const { return m_Value; }
    uint32_t time() const { return m_Time; }
    bool merged() const { return m_Merged; }
    void setTime(uint32_t t) { m_Time = t; }

    static constexpr uint32_t kMergeMs = 45;

private:
    uint8_t m_Id = 0;
    TouchStatus m_Status = Released;
    double m_X = 0, m_Y = 0, m_Z = 0;
    uint32_t m_Value = 0;
    uint32_t m_Time = 0;
    bool m_Merged = false;
};

typedef QMap<uint8_t, HUITouchPoint> HUITouchPointMap;

class HUITouchPanelEvent : public QEvent {
public:
    static const QEvent::Type PATouchPanel;
    HUITouchPanelEvent(uint8_t panel, const HUITouchPointMap& points)
        : QEvent(PATouchPanel), m_Panel(panel), m_Points(points) {}
    uint8_t panelNumber() const { return m_Panel; }
    const HUITouchPointMap& points() const { return m_Points; }

private:
    uint8_t m_Panel;
    HUITouchPointMap m_Points;
};

bool isPanelEventType(QEvent::Type type);

// Posts an event from any thread to the receiver's thread. Qt's event queue
// orders the post before the delivery, but a race detector cannot see that
// inside a Qt built without one: a release here and acceptPostedEvents (an
// acquire) where the events are first read carry the same order in a form it
// sees. Cheap: one atomic operation on each side.
void postEventFromAnyThread(QObject* receiver, QEvent* event);
// First thing of an event handler or filter that reads events posted from
// other threads.
void acceptPostedEvents();

}  // namespace UIWidgets

#endif
