/*
 * Collects the clicks of rotary encoders and hands them on, and sends each encoder's
 * multiplication mode. eventRecv() adds up ticks and estimates a speed on the reader thread, then
 * asks for an element update; on the panel thread that update notifies the elements, which can
 * read the values back through lastticks() and lastspeed(), or feeds the observer in supervisor
 * mode. eventReset() marks the modes for sending and eventCommunication() writes them, over
 * several commands if one is too small. The slots are kept sorted by id, which the lookup depends
 * on.
 */
#include "UI/PLIO/App/AppEncoder.h"

#include <algorithm>
#include <math.h>
#include <new>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUISystem/HUIImpulse.h"
#include "UI/HUISystem/HUIResult.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

AppEncoder::AppEncoder(unsigned char count) : AbstractApp(APP_ENCODER), m_Encoders(count) {}

AppEncoder::~AppEncoder() {
    for (Encoder& e : m_Encoders) delete e.element;
    if (m_Timer && timerController()) (void)timerController()->destroy(*m_Timer);
}

AppEncoder::Encoder* AppEncoder::find(unsigned char id) const {
    // Free slots carry NoAssign as their id, so a search for it would return an unused slot.
    if (id == NoAssign) return nullptr;
    Encoder key;
    key.id = id;
    // The binary search needs the order that getElement() restores after each new entry. The
    // vector is mutable, so a const caller such as lastticks() still gets a slot it may change.
    auto it = std::lower_bound(m_Encoders.begin(), m_Encoders.end(), key, compare);
    return it != m_Encoders.end() && it->id == id ? &*it : nullptr;
}

const AppEncoder::Encoder* AppEncoder::encoder(unsigned char id) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return find(id);
}

HUISYSTEM::AppEncoderElement* AppEncoder::getElement(unsigned char id, int round, unsigned char modeChoice) {
    if (id == NoAssign || find(id) || modeChoice < 1 || modeChoice > 3) return nullptr;
    auto freeSlot =
        std::find_if(m_Encoders.begin(), m_Encoders.end(), [](const Encoder& e) { return e.id == NoAssign; });
    if (freeSlot == m_Encoders.end()) return nullptr;
    HUISYSTEM::AppEncoderElement* element =
        new (std::nothrow) HUISYSTEM::AppEncoderElement(id, round, static_cast<AppEncoder_PrivateInterface*>(this));
    if (!element) return nullptr;
    // Choice 1 gives 1, choice 2 gives 2 and choice 3 gives 4. The mode is only stored here;
    // eventReset() marks it for sending.
    freeSlot->mode = (unsigned char)(1u << (modeChoice - 1));
    freeSlot->element = element;
    freeSlot->id = id;
    freeSlot->clickTotal = 0;
    // Moves the new entry to its place and leaves the free slots, with id 0xFF, at the end. Slots
    // change places, so a pointer to an Encoder does not outlast this call, while the element
    // pointers stay good.
    std::sort(m_Encoders.begin(), m_Encoders.end(), compare);
    return element;
}

bool AppEncoder::setObserver(IAppEncoderDiagnosticsObserver* observer, unsigned long long value) {
    m_Observer = observer;
    m_ObserverValue = value;
    return true;
}

int AppEncoder::lastticks(unsigned char id, unsigned int* status) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Set to the error first, so that an unknown id returns with it; the 0 returned then differs
    // from a count of 0, which comes with status 0.
    if (status) *status = (unsigned int)HUISYSTEM::ERR_FATAL;
    Encoder* e = find(id);
    if (!e) return 0;
    const int ticks = e->ticks;
    e->ticks = 0;
    if (status) *status = 0;
    return ticks;
}

unsigned int AppEncoder::lastspeed(unsigned char id, unsigned int* status) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (status) *status = (unsigned int)HUISYSTEM::ERR_FATAL;
    const Encoder* e = find(id);
    if (!e) return 0;
    if (status) *status = 0;
    float x = e->speed;
    // Index of the weight for the gap between the last two click times. With equal times the
    // subtraction wraps to the largest unsigned value, which fails the test below, and the older
    // speed is left out.
    const unsigned int k = e->lastTime - e->previousTime - 1;
    if (k < HUISYSTEM::ImpulseLength) x += e->previousSpeed * HUISYSTEM::Impulse[k];
    x *= 0.5f;
    const unsigned int n = (unsigned int)fabsf(x);
    // The fraction is cut off and the result held to 1 to 10: 0.4 gives 1, 2.5 gives 2 and 37
    // gives 10. The sign is gone by now; the direction is in the ticks.
    return n == 0 ? 1 : n < 10 ? n : 10;
}

void AppEncoder::decay(unsigned int now) {
    // The receive step changes the speeds on the reader thread.
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (Encoder& e : m_Encoders) {
        // Unsigned subtraction gives the right age across a wrap of the tick. Old speeds have to
        // be cleared because after a full round of the counter their age would look small again.
        if (now - e.lastTime >= HUISYSTEM::ImpulseLength) e.speed = 0.0f;
        if (now - e.previousTime >= HUISYSTEM::ImpulseLength) e.previousSpeed = 0.0f;
    }
}

bool AppEncoder::timerEvent(HUISYSTEM::PanelTimerObject&, unsigned int now) {
    decay(now);
    return true;
}

bool AppEncoder::requestLogging(Encoder& e) {
    // Hands over the clicks counted since the last call, both directions added up, and starts
    // again from 0, so that none is logged twice.
    if (e.element && e.clickTotal != 0) {
        (void)e.element->requestLogging(e.clickTotal);
        e.clickTotal = 0;
    }
    return true;
}

bool AppEncoder::eventReset(bool initial) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (Encoder& e : m_Encoders) {
        e.modeDirty = true;
        // Clicks received and not yet delivered were turned: a reset of the
        // stack keeps them for the delivery asked for. The reset that ends
        // supervisor mode drops those counted there with no observer to take
        // them, so that diagnostics do not turn the element afterwards.
        if (!initial) e.ticks = 0;
    }
    m_SendPending = true;
    (void)updatePanel();
    // Created here because the constructor runs before initialize() supplies the controller. Later
    // resets keep the timer; if none could be created, the next reset tries again.
    if (!m_Timer && timerController()) {
        m_Timer = timerController()->create(*this);
        if (m_Timer) (void)timerController()->start(*m_Timer, DECAY_PERIOD_MS, false);
    }
    return true;
}

bool AppEncoder::buildModes(unsigned char* out, unsigned long capacity, unsigned long& outLength, bool& failed) {
    failed = false;
    if (capacity < 1) return false;
    out[0] = CMD_MODE;
    unsigned long used = 1;
    for (Encoder& e : m_Encoders) {
        if (!e.element || !e.modeDirty) continue;
        plio_len written = 0;
        // The record names the encoder by its number on the sub-CPU.
        const kerr_t r = PLIOEncoder_SetMultiplicationMode(out + used, capacity - used, &written, e.id, e.mode);
        // This result means that the buffer is full: the records written so far are sent, and
        // those still marked follow in the next command.
        if (r == (kerr_t)0x80000001) {
            outLength = used;
            return false;
        }
        if (r != 0) {
            failed = true;
            return false;
        }
        used += written;
        // Cleared record by record, so a following call goes on with the first encoder not yet
        // written.
        e.modeDirty = false;
    }
    outLength = used;
    return true;
}

bool AppEncoder::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                    const unsigned char* in, unsigned long inLength, unsigned char& status) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (out && m_SendPending) {
        bool failed = false;
        unsigned long length = 0;
        const bool done = buildModes(out, capacity, length, failed);
        // After a failure outLength is left alone and m_SendPending stays set, so the modes are
        // tried again on a later turn.
        if (!failed) {
            outLength = length;
            if (done)
                m_SendPending = false;
            else
                status |= 0x01;
        }
    }
    if (in) eventRecv(in, inLength);
    return true;
}

void AppEncoder::eventRecv(const unsigned char* in, unsigned long inLength) {
    if (inLength == 0 || in[0] != CMD_CLICKS) return;
    // Each record is 2 bytes after the command byte. offset never passes inLength, so the unsigned
    // difference cannot wrap; a single byte left over is ignored.
    for (unsigned long offset = 1; inLength - offset >= 2; offset += 2) {
        plio_u8 id = 0, raw = 0;
        if (PLIOEncoder_GetClickNum(in + offset, inLength - offset, nullptr, &id, &raw) != 0) break;
        Encoder* e = find(id);
        if (!e) continue;
        // The raw byte is signed: 0xFD is -3, which adds 3 to clickTotal and takes 3 from ticks.
        const int clicks = (signed char)raw;
        e->clickTotal += (unsigned int)(clicks < 0 ? -clicks : clicks);
        e->ticks += clicks;
        const unsigned int t = HUISYSTEM::PanelTimerController::getTimeTick();
        // Records within one tick belong to the same moment, so only a new tick moves the last
        // speed and time into the previous ones.
        if (t != e->lastTime) {
            e->previousTime = e->lastTime;
            e->previousSpeed = e->speed;
        }
        // A negative product means that the direction has turned. Both speeds are dropped,
        // otherwise the old motion would slow down the new one.
        if (e->speed * (float)clicks < 0.0f) e->speed = e->previousSpeed = 0.0f;
        const unsigned int d = t - e->lastTime;
        float speed = (float)clicks / HUISYSTEM::TimeConstant;
        // The earlier speed counts with the weight for its age d and not at all beyond the table.
        // With a weight of 0.5, an earlier speed of 1.5 adds 0.75.
        if (d < HUISYSTEM::ImpulseLength) speed += e->speed * HUISYSTEM::Impulse[d];
        e->speed = speed;
        e->lastTime = t;
    }
    (void)updateElement();
}

bool AppEncoder::eventUpdateElement() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (Encoder& e : m_Encoders) {
        if (!e.element) continue;
        (void)requestLogging(e);
        // The ticks are not cleared here: they stay until lastticks() reads them, so an element
        // that does not read them is notified again at the next update.
        if (e.ticks != 0) e.element->notify();
    }
    return true;
}

bool AppEncoder::eventUpdateElementForSupervisor() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Without an observer the counts stay in the slots.
    if (!m_Observer) return false;
    for (Encoder& e : m_Encoders) {
        if (e.element) (void)requestLogging(e);
        if (e.ticks != 0) {
            m_Observer->onEncoderTicks(m_ObserverValue, e.id, e.ticks);
            e.ticks = 0;
        }
    }
    return true;
}

}  // namespace PLIO
