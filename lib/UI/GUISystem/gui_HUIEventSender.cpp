#include "UI/GUISystem/gui_HUIEventSender.h"

#include <QCoreApplication>

namespace UIWidgets {

QObject* findGUISystemObject() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app) return nullptr;
    return app->findChild<QObject*>(QStringLiteral("GUISystem"));
}

HUIEventSenderCore& HUIEventSenderCore::getInstance() {
    static HUIEventSenderCore core;
    return core;
}

kerr_t HUIEventSenderCore::initialize(QObject* receiver, unsigned intervalMs) {
    if (!receiver || m_Receiver) return ERR;
    m_Receiver = receiver;
    m_Interval = intervalMs;
    return RES_NONE;
}

kerr_t HUIEventSenderCore::initialize(unsigned intervalMs) {
    m_Interval = intervalMs;
    return RES_NONE;
}

void HUIEventSenderCore::test_reset() {
    m_Receiver = nullptr;
    m_Pending.clear();
    m_Interval = 0;
}

kerr_t HUIEventSenderCore::sendButtonEvent(const PanelId& id, unsigned type, bool) {
    if (!m_Receiver || type > Release) return ERR;
    static const QEvent::Type* const kTypes[] = {&HUIButtonEvent::ButtonPress, &HUIButtonEvent::ButtonHold,
                                                 &HUIButtonEvent::ButtonRepeat, &HUIButtonEvent::ButtonRelease};
    postEventFromAnyThread(m_Receiver, new HUIButtonEvent(id, *kTypes[type]));
    return RES_NONE;
}

bool HUIEventSenderCore::passes(AbstractPendingEventInfo& info, bool force) const {
    if (force) return true;
    if (info.first) {
        info.first = false;
        return true;
    }
    return HUITouchPoint::currentTime() - info.postedAt >= m_Interval;
}

void HUIEventSenderCore::posted(AbstractPendingEventInfo& info) {
    info.pending = false;
    info.postedAt = HUITouchPoint::currentTime();
    info.reset();
}

kerr_t HUIEventSenderCore::sendEncoderEvent(const PanelId& id, int ticks, unsigned speed, bool pressed, bool force) {
    if (!m_Receiver) return ERR;
    PendingRecord& r = m_Pending[id.value()];
    r.id = id;
    HUIPendingEventInfo::EncoderInfo& e = r.encoder;
    if (!passes(e, force)) {
        e.ticks += ticks;
        e.speed = speed;
        e.pressed = pressed;
        e.markPending();
        return RES_NONE;
    }
    // Ticks still held when a later event goes out after the interval are part
    // of the turn: they travel with it instead of being lost.
    if (!force && e.pending) ticks += e.ticks;
    postEventFromAnyThread(m_Receiver, new HUIEncoderEvent(id, ticks, speed, pressed));
    posted(e);
    return RES_NONE;
}

kerr_t HUIEventSenderCore::sendPotentiometerEvent(const PanelId& id, unsigned value, unsigned range, bool force) {
    if (!m_Receiver || value >= range) return ERR;
    PendingRecord& r = m_Pending[id.value()];
    r.id = id;
    HUIPendingEventInfo::PotentiometerInfo& p = r.potentiometer;
    if (!passes(p, force)) {
        p.value = value;
        p.range = range;
        p.markPending();
        return RES_NONE;
    }
    postEventFromAnyThread(m_Receiver, new HUIPotentiometerEvent(id, value, range));
    posted(p);
    return RES_NONE;
}

kerr_t HUIEventSenderCore::sendTouchSenseEvent(const PanelId& id, bool touched, bool force) {
    if (!m_Receiver) return ERR;
    PendingRecord& r = m_Pending[id.value()];
    r.id = id;
    HUIPendingEventInfo::TouchSenseInfo& t = r.touchSense;
    if (!passes(t, force)) {
        t.touched = touched;
        t.markPending();
        return RES_NONE;
    }
    postEventFromAnyThread(
        m_Receiver,
        new HUITouchSenseEvent(id, touched ? HUITouchSenseEvent::TouchSenseEvent : HUITouchSenseEvent::TouchSenseTimeOutEvent));
    posted(t);
    return RES_NONE;
}

kerr_t HUIEventSenderCore::sendOpenViewEventRequest(const QString& viewName, const ViewOptions& options) {
    if (!m_Receiver) return ERR;
    postEventFromAnyThread(m_Receiver, new GUIOpenViewEvent(viewName, options));
    return RES_NONE;
}

kerr_t HUIEventSenderCore::checkPendingEvent() {
    for (auto& entry : m_Pending) {
        PendingRecord& r = entry.second;
        if (r.encoder.pending) (void)sendEncoderEvent(r.id, r.encoder.ticks, r.encoder.speed, r.encoder.pressed, true);
        if (r.potentiometer.pending)
            (void)sendPotentiometerEvent(r.id, r.potentiometer.value, r.potentiometer.range, true);
        if (r.touchSense.pending) (void)sendTouchSenseEvent(r.id, r.touchSense.touched, true);
    }
    return RES_NONE;
}

HUITouchPanelEventSender::HUITouchPanelEventSender() { (void)initialize(0, 3, 4096, 4096, 256); }

kerr_t HUITouchPanelEventSender::initialize(uint8_t panelNumber, uint8_t highestPointId, unsigned width,
                                            unsigned height, unsigned levels) {
    if (m_Receiver || width == 0 || height == 0 || levels == 0) return ERR;
    QObject* receiver = findGUISystemObject();
    if (!receiver) return ERR;
    m_Receiver = receiver;
    m_Panel = panelNumber;
    m_HighestId = highestPointId;
    m_Screen = QRect(0, 0, (int)width, (int)height);
    m_Levels = levels;
    if (width != 1 && height != 1 && levels != 1) {
        m_RawXMin = 0;
        m_RawYMin = 0;
        m_RawXMax = width - 1;
        m_RawYMax = height - 1;
        m_RawZMin = 0;
        m_RawZMax = levels - 1;
        m_Points.clear();
    }
    return RES_NONE;
}

kerr_t HUITouchPanelEventSender::setRawRange(unsigned xMin, unsigned yMin, unsigned xMax, unsigned yMax,
                                             unsigned zMin, unsigned zMax) {
    if (!(xMin < xMax && yMin < yMax && zMin < zMax) || !m_Receiver) return ERR;
    m_RawXMin = xMin;
    m_RawYMin = yMin;
    m_RawXMax = xMax;
    m_RawYMax = yMax;
    m_RawZMin = zMin < m_Levels ? zMin : m_Levels - 1;
    m_RawZMax = zMax < m_Levels ? zMax : m_Levels - 1;
    m_Points.clear();
    return RES_NONE;
}

namespace {

double normalise(unsigned v, unsigned lo, unsigned hi) {
    if (v < lo) v = lo;
    if (v > hi) v = hi;
    if (hi <= lo) return 0.0;
    double r = ((double)v - (double)lo) / ((double)hi - (double)lo);
    return r < 0.0 ? 0.0 : (r > 1.0 ? 1.0 : r);
}

}  // namespace

kerr_t HUITouchPanelEventSender::setTouchPoint(uint8_t pointId, HUITouchPoint::TouchStatus status, unsigned x,
                                               unsigned y, unsigned z, uint32_t value) {
    if (!m_Receiver || pointId > m_HighestId) return ERR;
    HUITouchPoint p(pointId, status, normalise(x, m_RawXMin, m_RawXMax), normalise(y, m_RawYMin, m_RawYMax),
                    normalise(z, m_RawZMin, m_RawZMax), value, HUITouchPoint::currentTime());
    auto it = m_Points.find(pointId);
    if (it == m_Points.end())
        m_Points.insert(pointId, p);
    else
        it->merge(p);
    return RES_NONE;
}

kerr_t HUITouchPanelEventSender::send() {
    if (!m_Receiver) return ERR;
    for (auto it = m_Points.begin(); it != m_Points.end(); ++it) {
        if (!it->canSend()) continue;
        const uint32_t now = HUITouchPoint::currentTime();
        for (auto& p : m_Points) p.setTime(now);
        postEventFromAnyThread(m_Receiver, new HUITouchPanelEvent(m_Panel, m_Points));
        QCoreApplication::sendPostedEvents(nullptr, 0);
        for (auto r = m_Points.begin(); r != m_Points.end();) {
            if (r->status() == HUITouchPoint::Released)
                r = m_Points.erase(r);
            else
                ++r;
        }
        break;
    }
    return RES_NONE;
}

}  // namespace UIWidgets
