// Values handed from any thread to the thread of a QObject (the GUI's). Each
// value is copied into the queue before the hop and taken out in the
// receiver's thread under the same lock, so the sender never shares it; and the
// ordering is one a race detector sees, which Qt's own event queue (built
// without one) does not give it.
#ifndef ORVANEGUI_GUIHANDOVER_H
#define ORVANEGUI_GUIHANDOVER_H

#include <QObject>

#include <deque>
#include <functional>
#include <mutex>
#include <utility>

namespace ORVANE {

// The wake-up: a queued signal to itself, a child of the receiver (so it lives
// in the receiver's thread, and a wake-up still queued dies with it).
class GUIHandOverSignal : public QObject {
    Q_OBJECT
public:
    explicit GUIHandOverSignal(QObject& receiver);

signals:
    void pending();

protected:
    virtual void deliver() = 0;
};

template <class T>
class GUIHandOver : public GUIHandOverSignal {
public:
    // `take` runs in the receiver's thread, once per value, in order.
    GUIHandOver(QObject& receiver, std::function<void(T&)> take)
        : GUIHandOverSignal(receiver), m_take(std::move(take)) {}

    // From any thread.
    void post(T value) {
        bool wake;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            wake = m_queue.empty();
            m_queue.push_back(std::move(value));
        }
        // One wake-up for whatever is queued until it is served.
        if (wake) emit pending();
    }

protected:
    void deliver() override {
        std::deque<T> values;
        {
            std::lock_guard<std::mutex> lock(m_lock);
            values.swap(m_queue);
        }
        for (T& v : values) m_take(v);
    }

private:
    std::function<void(T&)> m_take;
    std::mutex m_lock;
    std::deque<T> m_queue;
};

}  // namespace ORVANE

#endif
