#include "UI/PLIO/CoreStack.h"

#include <new>

namespace PLIO {

namespace {
const kerr_t kCoreStackFail = (kerr_t)0x80000000;
}

CoreStack::CoreStack(unsigned long slots, IUnderPort* port, unsigned int* result) {
    if (result) *result = 0;
    if (slots > 0) {
        m_Slots = new (std::nothrow) Slot[slots];
        if (!m_Slots) {
            if (result) *result = 0x80000003;
            return;
        }
        m_SlotCount = slots;
        for (unsigned long i = 0; i < slots; ++i) m_Slots[i] = {nullptr, nullptr, 0};
        m_Port = port;
        if (m_Port) (void)m_Port->setObserver(this);
    }
    resetAll();
}

CoreStack::~CoreStack() {
    if (m_Port) (void)m_Port->setObserver(nullptr);
    m_Port = nullptr;
    for (unsigned long i = 0; i < m_SlotCount; ++i) {
        IAppStack* app = m_Slots[i].app;
        m_Slots[i].app = nullptr;
        if (app) (void)app->setCoreStack(nullptr);
    }
    delete[] m_Slots;
}

kerr_t CoreStack::setPort(IUnderPort* port) {
    if (m_Port) (void)m_Port->setObserver(nullptr);
    m_Port = port;
    if (m_Port) (void)m_Port->setObserver(this);
    resetAll();
    return 0;
}

CoreStack::Slot* CoreStack::findSlot(const IAppStack& app) const {
    for (unsigned long i = 0; i < m_SlotCount; ++i)
        if (m_Slots[i].app == &app) return &m_Slots[i];
    return nullptr;
}

CoreStack::Slot* CoreStack::findSlot(unsigned char id) const {
    for (unsigned long i = 0; i < m_SlotCount; ++i)
        if (m_Slots[i].app && m_Slots[i].app->application() == id) return &m_Slots[i];
    return nullptr;
}

bool CoreStack::isQueued(const Slot* slot) const {
    for (const Slot* s = m_Head; s; s = s->next)
        if (s == slot) return true;
    return false;
}

void CoreStack::unlink(Slot* slot) {
    for (Slot** link = &m_Head; *link; link = &(*link)->next) {
        if (*link != slot) continue;
        *link = slot->next;
        break;
    }
    slot->next = nullptr;
}

kerr_t CoreStack::registerApplication(IAppStack& app) {
    const unsigned char id = app.application();
    if (id == 0 || findSlot(id) || findSlot(app)) return kCoreStackFail;
    for (unsigned long i = 0; i < m_SlotCount; ++i) {
        if (m_Slots[i].app) continue;
        m_Slots[i] = {&app, nullptr, 0};
        (void)app.setCoreStack(this);
        (void)app.reset();
        return 0;
    }
    return kCoreStackFail;
}

kerr_t CoreStack::unregisterApplication(IAppStack& app) {
    Slot* slot = findSlot(app);
    if (!slot) return 0;
    unlink(slot);
    slot->app = nullptr;
    slot->version = 0;
    if (m_Exclusive == &app) m_Exclusive = nullptr;
    if (m_RxApp >= 0 && m_RxApp == app.application()) {
        m_RxApp = -1;
        m_RxCount = 0;
    }
    return 0;
}

kerr_t CoreStack::sendTrigger(const IAppStack& app) {
    if (!m_Port || m_SlotCount == 0 || (m_Exclusive && m_Exclusive != &app)) return kCoreStackFail;
    Slot* slot = findSlot(app);
    if (!slot) return kCoreStackFail;
    if (m_Head) {
        if (!isQueued(slot)) {
            Slot* tail = m_Head;
            while (tail->next) tail = tail->next;
            tail->next = slot;
            slot->next = nullptr;
        }
        return 0;
    }
    m_Head = slot;
    slot->next = nullptr;
    return m_InScheduler ? 0 : doAppEvent();
}

kerr_t CoreStack::setApplicationPending(IAppStack& app, bool on) {
    if (!findSlot(app)) return kCoreStackFail;
    if (on) {
        if (m_Exclusive == &app) return 0;
        if (m_Exclusive) return kCoreStackFail;
        for (unsigned long i = 0; i < m_SlotCount; ++i) m_Slots[i].next = nullptr;
        m_Head = findSlot(app);
        m_Exclusive = &app;
        return 0;
    }
    if (!m_Exclusive) return 0;
    if (m_Exclusive != &app) return kCoreStackFail;
    m_Exclusive = nullptr;
    for (unsigned long i = 0; i < m_SlotCount; ++i)
        if (m_Slots[i].app && m_Slots[i].app != &app) (void)m_Slots[i].app->reset();
    return 0;
}

bool CoreStack::setApplicationVersion(unsigned char id, unsigned char version, const IAppStack& caller) {
    if (!findSlot(caller) || caller.application() != APP_CONTROL) return false;
    Slot* slot = findSlot(id);
    if (!slot) return false;
    if (slot->version != version) {
        slot->version = version;
        (void)slot->app->reset();
    }
    return true;
}

unsigned char CoreStack::applicationVersion(unsigned char id) const {
    const Slot* slot = findSlot(id);
    return slot ? slot->version : 0;
}

bool CoreStack::isAvailableApplication(unsigned char id) const { return findSlot(id) != nullptr; }

void CoreStack::resetAll() {
    for (unsigned long i = 0; i < m_SlotCount; ++i) {
        m_Slots[i].next = nullptr;
        if (m_Slots[i].app) (void)m_Slots[i].app->reset();
    }
    m_RxCount = 0;
    m_Exclusive = nullptr;
    m_Head = nullptr;
    m_RxApp = -1;
    m_TxBusy = false;
}

kerr_t CoreStack::event(unsigned int code) {
    switch (code) {
    case EVENT_INPUT: return receivePath();
    case EVENT_SENT:
        m_TxBusy = false;
        return doAppEvent();
    case EVENT_RESET: resetAll(); return 0;
    default: return kCoreStackFail;
    }
}

kerr_t CoreStack::receivePath() {
    if (!m_Port) return kCoreStackFail;
    for (;;) {
        // A frame still waits for its application: the sub-port keeps the
        // next one until it has been delivered.
        if (m_RxApp >= 0) return 0;
        if (m_RxCount < 2) {
            const kerr_t r = m_Port->readBuf(m_RxBuffer, 2);
            if (r == 1) return 0;
            if (KLIB_FAILED(r)) return r;
            m_RxCount = 2;
        }
        const unsigned long n = m_RxBuffer[0];
        if (n > 0 && m_RxCount < n + 2) {
            const kerr_t r = m_Port->readBuf(m_RxBuffer + 2, n);
            if (r == 1) return 0;
            if (KLIB_FAILED(r)) return r;
        }
        m_RxCount = n + 2;
        const unsigned char id = m_RxBuffer[1];
        // Without a payload a frame says nothing to any application.
        if (n == 0) {
            m_RxCount = 0;
            continue;
        }
        if (id == APP_VERSION) {
            m_ProtocolVersion = m_RxBuffer[2];
            m_RxCount = 0;
            continue;
        }
        m_RxApp = id;
        if (m_Exclusive && m_Exclusive->application() != id) m_RxApp = -1;
        Slot* slot = m_RxApp >= 0 ? findSlot(id) : nullptr;
        if (!slot) {
            m_RxApp = -1;
            m_RxCount = 0;
            continue;
        }
        unlink(slot);
        slot->next = m_Head;
        m_Head = slot;
        if (!m_InScheduler) {
            const kerr_t r = doAppEvent();
            if (KLIB_FAILED(r)) return r;
        }
        if (m_RxCount != 0) return 0;
    }
}

kerr_t CoreStack::doAppEvent() {
    if (!m_Port) return kCoreStackFail;
    m_InScheduler = true;
    kerr_t result = 0;
    while (m_Head) {
        Slot* slot = m_Head;
        IAppStack* app = slot->app;
        const unsigned char id = app->application();
        const bool forApp = m_RxApp >= 0 && m_RxApp == id;
        const unsigned char* in = forApp ? m_RxBuffer + 2 : nullptr;
        const unsigned long inLength = forApp ? m_RxBuffer[0] : 0;
        if (!forApp && m_TxBusy) break;
        unsigned char* out = m_TxBusy ? nullptr : m_TxBuffer + PLIO_HEADER_SIZE;
        const unsigned long capacity = m_TxBusy ? 0ul : (unsigned long)PLIO_MAX_PAYLOAD;
        unsigned char status = 0;
        unsigned long outLength = 0;
        const unsigned char* unsent = nullptr;
        unsigned long unsentLength = 0;
        if (m_Port->getSendBuffer(&unsent, &unsentLength) && unsentLength > 0) {
            status |= 0x02;
        } else {
            (void)app->event(out, capacity, outLength, in, inLength, status);
        }
        if (outLength > PLIO_MAX_PAYLOAD) {
            result = kCoreStackFail;
            break;
        }
        if (outLength > 0 && !m_TxBusy) {
            m_TxBuffer[0] = m_SubCpuAddress;
            m_TxBuffer[1] = (unsigned char)outLength;
            m_TxBuffer[2] = id;
            if (m_Port->writeBuf(m_TxBuffer, outLength + PLIO_HEADER_SIZE) == 1) m_TxBusy = true;
        }
        // The application may have left the frame layer inside its turn.
        if (m_Head != slot || slot->app != app) {
            if (forApp) {
                m_RxApp = -1;
                m_RxCount = 0;
            }
            continue;
        }
        if ((status & 0x03) == 0) {
            m_Head = slot->next;
            slot->next = nullptr;
        }
        if ((status & 0x02) != 0) break;
        if (forApp) {
            m_RxApp = -1;
            m_RxCount = 0;
        }
    }
    m_InScheduler = false;
    return result;
}

}  // namespace PLIO
