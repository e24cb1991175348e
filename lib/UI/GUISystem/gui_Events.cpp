#include "UI/GUISystem/gui_Events.h"

#include <QCoreApplication>

#include <atomic>

#include "oswrap/oswrap.h"

namespace UIWidgets {

namespace {

enum { kEventTypeCount = 13 };

// Registration happens on first use, whatever the order of static
// initialisation, and always in the order of the table below.
const QEvent::Type* eventTypes() {
    static const struct Table {
        QEvent::Type types[kEventTypeCount];
        Table() {
            for (int i = 0; i < kEventTypeCount; ++i) types[i] = (QEvent::Type)QEvent::registerEventType();
        }
    } table;
    return table.types;
}

QEvent::Type eventType(int index) { return eventTypes()[index]; }

}  // namespace

void registerEventTypes() { (void)eventTypes(); }

const QEvent::Type GUIOpenViewEvent::EventTypeOpenView = eventType(0);
const QEvent::Type GUIRefreshViewEvent::EventTypeRefreshView = eventType(1);
const QEvent::Type GUICloseViewEvent::EventTypeCloseView = eventType(2);
const QEvent::Type GUINotificationEvent::EventTypeNotification = eventType(3);
const QEvent::Type HUIButtonEvent::ButtonPress = eventType(4);
const QEvent::Type HUIButtonEvent::ButtonRelease = eventType(5);
const QEvent::Type HUIButtonEvent::ButtonHold = eventType(6);
const QEvent::Type HUIButtonEvent::ButtonRepeat = eventType(7);
const QEvent::Type HUIEncoderEvent::EncoderTick = eventType(8);
const QEvent::Type HUIPotentiometerEvent::PotentiometerEvent = eventType(9);
const QEvent::Type HUITouchPanelEvent::PATouchPanel = eventType(10);
const QEvent::Type HUITouchSenseEvent::TouchSenseEvent = eventType(11);
const QEvent::Type HUITouchSenseEvent::TouchSenseTimeOutEvent = eventType(12);

bool isPanelEventType(QEvent::Type type) {
    const QEvent::Type* t = eventTypes();
    for (int i = 4; i < kEventTypeCount; ++i) {
        if (i != 10 && t[i] == type) return true;
    }
    return false;
}

kerr_t PanelId::set(unsigned target, unsigned course, unsigned function, unsigned group, unsigned number) {
    m_Value = kNone;
    if (target > 2 || course > 15 || function > 255 || group > 255 || number > 255) return ERR;
    m_Value = (target << 28) | (course << 24) | (function << 16) | (group << 8) | number;
    return RES_NONE;
}

kerr_t PanelId::clear() {
    m_Value = kNone;
    return RES_NONE;
}

uint32_t HUITouchPoint::currentTime() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

uint32_t HUITouchPoint::diffTime() const { return currentTime() - m_Time; }

void HUITouchPoint::merge(const HUITouchPoint& other) {
    if (m_Status == other.m_Status) {
        m_Merged = diffTime() < kMergeMs;
    } else {
        m_Status = other.m_Status;
        m_Merged = false;
    }
    m_X = other.m_X;
    m_Y = other.m_Y;
    m_Z = other.m_Z;
    m_Value = other.m_Value;
}

bool HUITouchPoint::canSend() const { return !m_Merged || diffTime() >= kMergeMs; }

namespace {
std::atomic<unsigned int> gPostedEvents{0};
}  // namespace

void postEventFromAnyThread(QObject* receiver, QEvent* event) {
    (void)gPostedEvents.fetch_add(1, std::memory_order_release);
    QCoreApplication::postEvent(receiver, event);
}

void acceptPostedEvents() { (void)gPostedEvents.load(std::memory_order_acquire); }

}  // namespace UIWidgets
