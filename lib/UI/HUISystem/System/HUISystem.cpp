/*
 * Runs views by name and carries view requests from other threads to the panel thread. A queued
 * send builds an event that post puts into the ring; the observer is told, and onReceiveHUIEvent
 * later takes the events out, runs them through runEvent and deletes them. An unqueued send calls
 * the matching operation at once. Both paths end at the ViewHolder registered under the name.
 * initialize must come first, since the sends answer ERR until the model collection is set.
 */
#include "UI/HUISystem/System/HUISystem.h"

#include <new>

#include "UI/HUISystem/PNLMutex.h"
#include "UI/HUISystem/System/HUIView.h"
#include "klib/klib_cfg.h"

namespace HUISYSTEM {

NullHUISystem& NullHUISystem::getInstance() {
    // Created at the first call; the language makes that happen once even if threads race here.
    static NullHUISystem instance;
    return instance;
}

// ---------------------------------------------------------------- queue

HUIEventQueue::~HUIEventQueue() { delete[] m_Ring; }

kerr_t HUIEventQueue::initialize(PNLMutex& mutex, unsigned int capacity, IHUIEventObserver& observer) {
    // Set before the locker that uses it. A non-null mutex is also how the other methods know that
    // initialize was called.
    m_Mutex = &mutex;
    m_Observer = &observer;
    PNLMutexLocker lock(m_Mutex);
    delete[] m_Ring;
    m_Ring = nullptr;
    m_Capacity = m_Count = m_Write = m_Read = 0;
    // Accepts 1 to 16777215 slots. Otherwise the capacity stays 0, and send finds no room.
    if (capacity == 0 || capacity > 0xFFFFFF) return ERR_UNINITIALIZED;
    m_Ring = new (std::nothrow) const HUIEvent*[capacity];
    if (!m_Ring) return ERR_UNINITIALIZED;
    m_Capacity = capacity;
    return RES_NONE;
}

kerr_t HUIEventQueue::send(const HUIEvent* event) {
    if (!m_Mutex) return ERR_UNINITIALIZED;
    if (!event) return ERR_IGNORED;
    PNLMutexLocker lock(m_Mutex);
    bool stored = false;
    if (m_Count < m_Capacity) {
        m_Ring[m_Write] = event;
        ++m_Count;
        // Wraps by comparison: with capacity 4 the index goes 2, 3, 0.
        m_Write = m_Write + 1 == m_Capacity ? 0 : m_Write + 1;
        stored = true;
    }
    // Called whether or not the event was stored, because a full ring also needs its receiver to
    // wake and drain it.
    if (m_Observer) m_Observer->onSentHUIEvent();
    return stored ? RES_NONE : ERR_IGNORED;
}

const HUIEvent* HUIEventQueue::receive() {
    if (!m_Mutex) return nullptr;
    PNLMutexLocker lock(m_Mutex);
    if (m_Count == 0) return nullptr;
    const HUIEvent* event = m_Ring[m_Read];
    --m_Count;
    m_Read = m_Read + 1 == m_Capacity ? 0 : m_Read + 1;
    return event;
}

bool HUIEventQueue::isEmpty() const {
    if (!m_Mutex) return true;
    PNLMutexLocker lock(m_Mutex);
    return m_Count == 0;
}

bool HUIEventQueue::isFull() const {
    if (!m_Mutex) return false;
    PNLMutexLocker lock(m_Mutex);
    return m_Count >= m_Capacity;
}

kerr_t HUIEventQueue::clear() {
    if (!m_Mutex) return ERR_UNINITIALIZED;
    PNLMutexLocker lock(m_Mutex);
    // Forgets the pointers without deleting the events; where they must be freed, drain with
    // receive as HUISystem::finalize does.
    m_Count = m_Write = m_Read = 0;
    return RES_NONE;
}

// ---------------------------------------------------------------- system

HUISystem::HUISystem() : HUIObject(nullptr) { setShownFlag(false); }

// Harmless after an explicit finalize, which leaves m_Timers null and so makes this call return at
// once.
HUISystem::~HUISystem() { (void)finalize(); }

kerr_t HUISystem::initialize(PNLMutex& mutex, unsigned int capacity, IHUIEventObserver& observer,
                             ModelFramework::IModelDataCollection& models,
                             Expression::IExpressionCollection& expressions) {
    // The result is held back to the end: collections and timers are set up even if the ring could
    // not be made, so unqueued calls still work.
    const kerr_t queued = m_Queue.initialize(mutex, capacity, observer);
    setOwnCollections(&models, &expressions);
    delete m_Timers;
    m_Timers = new (std::nothrow) TimerManager;
    if (!m_Timers) return ERR;
    (void)m_Timers->initialize();
    return queued;
}

kerr_t HUISystem::finalize() {
    if (!m_Timers) return ERR;
    (void)m_Timers->release();
    delete m_Timers;
    m_Timers = nullptr;
    while (const HUIEvent* event = m_Queue.receive()) delete event;
    // The registry owns its holders, so they are deleted here and derived systems must not delete
    // them too.
    for (auto& entry : m_Views) delete entry.second;
    m_Views.clear();
    // Cleared after the holders are gone, as their views may be bound to these models. From here
    // isInitialized is false and sends return ERR.
    setOwnCollections(nullptr, nullptr);
    return RES_NONE;
}

kerr_t HUISystem::run() {
    if (m_Timers) (void)m_Timers->run();
    return RES_NONE;
}

// Takes over the event. If the queue refuses it, nobody else holds it, so it is deleted here. A
// failed allocation arrives as null, which send refuses and delete ignores.
kerr_t HUISystem::post(HUIEvent* event) {
    const kerr_t r = m_Queue.send(event);
    if (r < 0) delete event;
    return r;
}

kerr_t HUISystem::sendOpenViewEvent(const HUIString& name, const HUIOptions& options, bool queued) {
    if (!isInitialized()) return ERR;
    // Runs on the calling thread, so this form is for the panel thread only. Its result is that of
    // the open itself, while the queued form tells only whether the event was stored.
    if (!queued) return openView(name, options);
    return post(new (std::nothrow) HUIOpenViewEvent(name, options));
}

kerr_t HUISystem::sendRefreshViewEvent(const HUIString& name, const HUIOptions& options, bool queued) {
    if (!isInitialized()) return ERR;
    if (!queued) return refreshView(name, options);
    return post(new (std::nothrow) HUIRefreshViewEvent(name, options));
}

kerr_t HUISystem::sendCloseViewEvent(const HUIString& name, bool queued) {
    if (!isInitialized()) return ERR;
    if (!queued) return closeView(name);
    return post(new (std::nothrow) HUICloseViewEvent(name));
}

kerr_t HUISystem::sendNotificationEvent(const HUIOptions& options, const HUIString& name, bool queued) {
    if (!isInitialized()) return ERR;
    if (!queued) return notification(options, name);
    return post(new (std::nothrow) HUINotificationEvent(options, name));
}

kerr_t HUISystem::sendDispMessageEvent(unsigned int, const std::vector<HUIString>&) {
    return isInitialized() ? RES_NONE : ERR;
}

kerr_t HUISystem::getComponent(UIComponents::IUIComponent*& out, const HUIString& name) const {
    // Cleared first, so a failed lookup cannot leave an old pointer with the caller.
    out = nullptr;
    auto it = m_Components.find(name);
    if (it == m_Components.end()) return ERR;
    out = it->second;
    return RES_NONE;
}

KVariant HUISystem::getCondition(const HUIString&, bool*) const { return KVariant(); }

kerr_t HUISystem::registComponent(UIComponents::IUIComponent& component, const HUIString& name) {
    // The first registration of a name stays; a duplicate is refused and changes nothing.
    if (m_Components.count(name)) return ERR;
    m_Components[name] = &component;
    return RES_NONE;
}

kerr_t HUISystem::onReceiveHUIEvent() {
    if (!isInitialized()) return ERR;
    // Also handles events posted by the ones being run. The queue's lock is free while an event
    // runs, so view code may post without blocking itself.
    while (!m_Queue.isEmpty()) {
        const HUIEvent* event = m_Queue.receive();
        // isEmpty and receive lock separately, so the queue can have been emptied between the two
        // calls.
        if (!event) break;
        (void)runEvent(event);
        delete event;
    }
    return RES_NONE;
}

kerr_t HUISystem::runEvent(const HUIEvent* event) {
    if (!event) return RES_NONE;
    // The type tag alone picks the cast, so it must match the event's real class. Results are
    // dropped because the sender is no longer waiting.
    switch (event->type()) {
    case HUIEvent::OPEN_VIEW: {
        const HUIOpenViewEvent* e = static_cast<const HUIOpenViewEvent*>(event);
        (void)openView(e->m_Name, e->m_Options);
        break;
    }
    case HUIEvent::REFRESH_VIEW: {
        const HUIRefreshViewEvent* e = static_cast<const HUIRefreshViewEvent*>(event);
        (void)refreshView(e->m_Name, e->m_Options);
        break;
    }
    case HUIEvent::CLOSE_VIEW:
        (void)closeView(static_cast<const HUICloseViewEvent*>(event)->m_Name);
        break;
    case HUIEvent::NOTIFICATION: {
        const HUINotificationEvent* e = static_cast<const HUINotificationEvent*>(event);
        // A notification for an unregistered name is passed over.
        ViewHolder* holder = viewHolder(e->m_Name);
        if (holder) (void)holder->notification(e->m_Options);
        break;
    }
    default:
        break;
    }
    return RES_NONE;
}

namespace {
// Turns any negative code, including one OR-ed together from several, into plain ERR.
kerr_t topBit(kerr_t r) { return r < 0 ? ERR : RES_NONE; }
}  // namespace

kerr_t HUISystem::openView(const HUIString& name, const HUIOptions& options) {
    // A private copy, so the options stay the same even if opening the view changes the caller's
    // map.
    const HUIOptions copy(options);
    ViewHolder* holder = viewHolder(name);
    // canOpen is asked before an instance is made, so a refused open creates no view.
    if (!holder || !holder->canOpen(copy)) return ERR;
    if (holder->getViewInstance() < 0) {
        K_DBGBRK();
        return ERR;
    }
    return topBit(holder->openView(copy));
}

kerr_t HUISystem::refreshView(const HUIString& name, const HUIOptions& options) {
    // An empty name means every registered view.
    if (name.isEmpty()) {
        kerr_t all = RES_NONE;
        // OR keeps the sign bit: one negative result makes the total negative, and the remaining
        // holders are still refreshed.
        for (auto& entry : m_Views)
            if (entry.second) all |= entry.second->refreshView(options);
        return topBit(all);
    }
    ViewHolder* holder = viewHolder(name);
    // An unknown name counts as success here and in closeView, but as ERR in openView and
    // notification.
    return holder ? topBit(holder->refreshView(options)) : RES_NONE;
}

kerr_t HUISystem::closeView(const HUIString& name) {
    if (name.isEmpty()) {
        kerr_t all = RES_NONE;
        for (auto& entry : m_Views) {
            if (!entry.second) continue;
            // A holder that refuses adds ERR to the total while the others are still closed.
            all |= entry.second->canClose() ? entry.second->closeView() : ERR;
        }
        return topBit(all);
    }
    ViewHolder* holder = viewHolder(name);
    if (!holder) return RES_NONE;
    if (!holder->canClose()) return ERR;
    return topBit(holder->closeView());
}

kerr_t HUISystem::notification(const HUIOptions& options, const HUIString& name) {
    ViewHolder* holder = viewHolder(name);
    return holder ? topBit(holder->notification(options)) : ERR;
}

ViewHolder* HUISystem::viewHolder(const HUIString& name) const {
    auto it = m_Views.find(name);
    return it == m_Views.end() ? nullptr : it->second;
}

}  // namespace HUISYSTEM
