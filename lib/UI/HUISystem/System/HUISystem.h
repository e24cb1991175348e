// The root of the panel element model. Every panel object reaches it
// through getHUISystem(); it holds the model and expression collections
// the tree inherits, the timer manager of the object timers, the registry
// of view holders opened and closed by name, and the bounded event queue
// through which other threads post view operations to the panel thread.
// NullHUISystem answers for an object that cannot reach a real root.
//
// Threads: the queue is the only thread-safe part (under the PNLMutex given
// to initialize); everything else runs on the panel thread.
#ifndef UI_HUISYSTEM_SYSTEM_HUISYSTEM_H
#define UI_HUISYSTEM_SYSTEM_HUISYSTEM_H

#include <map>
#include <vector>

#include "Expression/IExpressionCollection.h"
#include "ModelFramework/IModelData.h"
#include "UI/HUISystem/ObjectTimer.h"
#include "UI/HUISystem/System/HUIObject.h"
#include "UI/HUISystem/System/HUIString.h"
#include "klib/KVariant.h"

namespace UIComponents {
class IUIComponent;
}

namespace HUISYSTEM {

class PNLMutex;
class ViewHolder;

// Named values handed to a view operation; HUIView::refreshView, for instance, looks for "_Reason"
// among them.
typedef std::map<HUIString, KVariant> HUIOptions;

// What panel objects may ask of their root, kept apart from HUISystem so that NullHUISystem can
// stand in for it and callers need no null test on the system itself.
class IHUISystem {
public:
    virtual ~IHUISystem() {}
    virtual ModelFramework::IModelDataCollection* modelDataCollection() const = 0;
    virtual Expression::IExpressionCollection* expressionCollection() const = 0;
    virtual TimerManager* timerManager() const = 0;
    // With queued true the call only posts an event and may come from another thread; with false
    // the view operation runs before the call returns, so it must be made on the panel thread.
    virtual kerr_t sendOpenViewEvent(const HUIString& name, const HUIOptions& options, bool queued) = 0;
    virtual kerr_t sendRefreshViewEvent(const HUIString& name, const HUIOptions& options, bool queued) = 0;
    virtual kerr_t sendCloseViewEvent(const HUIString& name, bool queued) = 0;
    virtual kerr_t sendNotificationEvent(const HUIOptions& options, const HUIString& name, bool queued) = 0;
    virtual kerr_t sendDispMessageEvent(unsigned int id, const std::vector<HUIString>& texts) = 0;
    virtual kerr_t getComponent(UIComponents::IUIComponent*& out, const HUIString& name) const = 0;
    virtual KVariant getCondition(const HUIString& name, bool* found) const = 0;
};

// Accepts the sends with RES_NONE and does nothing. Its collections and timer manager are null, so
// code that uses those must still test them.
class NullHUISystem : public IHUISystem {
public:
    static NullHUISystem& getInstance();
    ModelFramework::IModelDataCollection* modelDataCollection() const override { return nullptr; }
    Expression::IExpressionCollection* expressionCollection() const override { return nullptr; }
    TimerManager* timerManager() const override { return nullptr; }
    kerr_t sendOpenViewEvent(const HUIString&, const HUIOptions&, bool) override { return RES_NONE; }
    kerr_t sendRefreshViewEvent(const HUIString&, const HUIOptions&, bool) override { return RES_NONE; }
    kerr_t sendCloseViewEvent(const HUIString&, bool) override { return RES_NONE; }
    kerr_t sendNotificationEvent(const HUIOptions&, const HUIString&, bool) override { return RES_NONE; }
    kerr_t sendDispMessageEvent(unsigned int, const std::vector<HUIString>&) override { return RES_NONE; }
    kerr_t getComponent(UIComponents::IUIComponent*& out, const HUIString&) const override {
        // Success is reported with a null component, so callers must test the pointer and not just
        // the result.
        out = nullptr;
        return RES_NONE;
    }
    // The found flag is not written, so a caller that reads it must set it beforehand.
    KVariant getCondition(const HUIString&, bool*) const override { return KVariant(); }
};

// Carries a type tag that HUISystem::runEvent uses to cast back to the derived class. The
// destructor is virtual because events are deleted through this base.
class HUIEvent {
public:
    // A new kind needs a value here, a class that passes it to the constructor and a case in
    // runEvent; without the case the event is dropped unhandled.
    enum Type : unsigned int { OPEN_VIEW = 0, REFRESH_VIEW = 1, CLOSE_VIEW = 2, NOTIFICATION = 3 };
    explicit HUIEvent(unsigned int type) : m_Type(type) {}
    virtual ~HUIEvent() {}
    unsigned int type() const { return m_Type; }

private:
    unsigned int m_Type;
};

// Holds copies of the name and options, since the sender's own may be gone by the time the panel
// thread runs the event.
class HUIOpenViewEvent : public HUIEvent {
public:
    HUIOpenViewEvent(const HUIString& name, const HUIOptions& options)
        : HUIEvent(OPEN_VIEW), m_Name(name), m_Options(options) {}
    HUIString m_Name;
    HUIOptions m_Options;
};

class HUIRefreshViewEvent : public HUIEvent {
public:
    HUIRefreshViewEvent(const HUIString& name, const HUIOptions& options)
        : HUIEvent(REFRESH_VIEW), m_Name(name), m_Options(options) {}
    HUIString m_Name;
    HUIOptions m_Options;
};

// An empty name closes all views, just as in the direct call.
class HUICloseViewEvent : public HUIEvent {
public:
    explicit HUICloseViewEvent(const HUIString& name) : HUIEvent(CLOSE_VIEW), m_Name(name) {}
    HUIString m_Name;
};

// Takes the options before the name, the reverse of the open and refresh events, in step with
// sendNotificationEvent.
class HUINotificationEvent : public HUIEvent {
public:
    HUINotificationEvent(const HUIOptions& options, const HUIString& name)
        : HUIEvent(NOTIFICATION), m_Options(options), m_Name(name) {}
    HUIOptions m_Options;
    HUIString m_Name;
};

// Lets the queue wake the receiving thread. Only onSentHUIEvent must be implemented; the other
// callbacks default to doing nothing.
class IHUIEventObserver {
public:
    enum SHORTCUT : int { SHORTCUT_NONE = 0 };
    virtual ~IHUIEventObserver() {}
    virtual void onCheckedSubCPUConnections() {}
    virtual void onFoundShortCutKeyOnBootTime(SHORTCUT) {}
    // Called with the queue's lock held, on the posting thread: only wake.
    virtual void onSentHUIEvent() = 0;
    virtual void onReceivedSubCPUEvent() {}
    virtual void onSentDevInitEvent() {}
};

// A ring of event pointers of fixed capacity; the receiver deletes events.
class HUIEventQueue {
public:
    HUIEventQueue() {}
    ~HUIEventQueue();
    HUIEventQueue(const HUIEventQueue&) = delete;
    HUIEventQueue& operator=(const HUIEventQueue&) = delete;

    // Keeps pointers to the mutex and the observer, so both must outlive the queue's use. Until
    // this is called, send fails and receive returns null.
    kerr_t initialize(PNLMutex& mutex, unsigned int capacity, IHUIEventObserver& observer);
    // ERR_IGNORED when full or null (the event stays the caller's).
    kerr_t send(const HUIEvent* event);
    // Hands the oldest event to the caller, who must delete it; null when there is none.
    const HUIEvent* receive();
    bool isEmpty() const;
    bool isFull() const;
    kerr_t clear();
    // Empties the queue but keeps the ring, which the destructor frees.
    kerr_t release() { return clear(); }

private:
    PNLMutex* m_Mutex = nullptr;
    IHUIEventObserver* m_Observer = nullptr;
    // The array belongs to the queue. After a successful send the queue holds the sole pointer to
    // the event until receive gives it out.
    const HUIEvent** m_Ring = nullptr;
    unsigned int m_Capacity = 0;
    // Needed beside the two indexes, because m_Write equals m_Read both when the ring is empty and
    // when it is full.
    unsigned int m_Count = 0;
    unsigned int m_Write = 0;
    unsigned int m_Read = 0;
};

// Is both the top node of the object tree and the service that tree reaches. initialize comes
// before any send, and finalize, at the latest from the destructor, takes down timers, pending
// events and holders.
class HUISystem : public HUIObject, public IHUISystem {
public:
    HUISystem();
    ~HUISystem() override;

    unsigned int objectKind() const override { return KIND_SYSTEM; }
    IHUISystem* getHUISystem() override { return this; }
    const IHUISystem* getHUISystem() const override { return this; }
    virtual kerr_t run();

    // Both bases declare this name and the HUIObject one is not virtual. The override joins them,
    // and the qualified call keeps it from calling itself.
    ModelFramework::IModelDataCollection* modelDataCollection() const override {
        return HUIObject::modelDataCollection();
    }
    Expression::IExpressionCollection* expressionCollection() const override {
        return HUIObject::expressionCollection();
    }
    TimerManager* timerManager() const override { return m_Timers; }
    kerr_t sendOpenViewEvent(const HUIString& name, const HUIOptions& options, bool queued) override;
    kerr_t sendRefreshViewEvent(const HUIString& name, const HUIOptions& options, bool queued) override;
    kerr_t sendCloseViewEvent(const HUIString& name, bool queued) override;
    kerr_t sendNotificationEvent(const HUIOptions& options, const HUIString& name, bool queued) override;
    kerr_t sendDispMessageEvent(unsigned int id, const std::vector<HUIString>& texts) override;
    kerr_t getComponent(UIComponents::IUIComponent*& out, const HUIString& name) const override;
    KVariant getCondition(const HUIString& name, bool* found) const override;

    kerr_t initialize(PNLMutex& mutex, unsigned int capacity, IHUIEventObserver& observer,
                      ModelFramework::IModelDataCollection& models, Expression::IExpressionCollection& expressions);
    // Returns ERR when there is no timer manager, as on a second call.
    kerr_t finalize();
    // Follows the model collection, which initialize sets and finalize clears.
    bool isInitialized() const { return HUIObject::modelDataCollection() != nullptr; }
    kerr_t onReceiveHUIEvent();
    kerr_t runEvent(const HUIEvent* event);

    kerr_t openView(const HUIString& name, const HUIOptions& options);
    kerr_t refreshView(const HUIString& name, const HUIOptions& options);
    kerr_t closeView(const HUIString& name);
    kerr_t notification(const HUIOptions& options, const HUIString& name);
    ViewHolder* viewHolder(const HUIString& name) const;
    kerr_t registComponent(UIComponents::IUIComponent& component, const HUIString& name);

protected:
    HUIEventQueue& queue() { return m_Queue; }
    // Derived systems register their holders here (the system owns them).
    std::map<HUIString, ViewHolder*>& viewRegistry() { return m_Views; }

private:
    // Owns the event from the call on, whatever the result.
    kerr_t post(HUIEvent* event);

    HUIEventQueue m_Queue;
    std::map<HUIString, ViewHolder*> m_Views;
    // Not owned: finalize leaves these alone, so a component must live as long as it can be looked
    // up.
    std::map<HUIString, UIComponents::IUIComponent*> m_Components;
    // Non-null from a successful initialize to finalize, which uses it to tell whether there is
    // anything to take down.
    TimerManager* m_Timers = nullptr;
};

}  // namespace HUISYSTEM

#endif
