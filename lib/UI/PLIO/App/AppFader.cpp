/*
 * Keeps target, parameters and reported position of each fader and exchanges them with the panel.
 * The setters only store values and raise dirty bits or send flags; onSyncTimer() asks for a panel
 * turn while a send flag is up, and eventCommunication() then sends one kind of command per turn:
 * common parameters, then individual ones, then moves. Reports go through eventRecv(), which
 * stores them and asks for an element update, and that update passes them to the elements or, in
 * supervisor mode, to the observer. With calibration points set, transform() maps between
 * positions and sampled values.
 */
#include "UI/PLIO/App/AppFader.h"

#include <algorithm>
#include <new>
#include <string.h>

#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/PLIOPacket.h"

namespace PLIO {

namespace {

const kerr_t kFaderRefused = KERR_FAIL;

const unsigned short kExtendedCommon[AppFader::COMMON_COUNT] = {7,  20, 4,  60,  150,  5, 10, 12, 20, 30,
                                                                50, 12, 500, 2000, 1, 5,  2,  242, 7};
const unsigned char kExtendedIndividual[AppFader::INDIV_COUNT] = {153, 45, 38, 122, 38, 61, 89, 22, 12, 93, 0, 153,
                                                                  45,  38, 122, 38, 61, 89, 22, 12, 160, 0, 5};
// Version 1 sets only the leading parameters; the rest keep their values.
const unsigned short kVersion1Common[10] = {0, 3, 12, 14, 20, 2000, 600, 200, 50, 500};
const unsigned char kVersion1Individual[18] = {0, 2, 5, 7, 89, 24, 89, 9, 31, 90, 127, 89, 24, 89, 9, 31, 90, 127};

// Turns a reported state into its bit in Fader::events, where several states can gather before one
// delivery. States without a bit of their own share 0x100.
unsigned short eventBit(unsigned char state) {
    switch (state) {
    case 0: return 0x01;
    case 1: return 0x02;
    case 2: return 0x04;
    case 3: return 0x08;
    case 4: return 0x10;
    case 5: return 0x20;
    case 7: return 0x40;
    case 17: return 0x80;
    default: return 0x100;
    }
}

// The filter mask's bits and the states they name.
const struct {
    unsigned short bit;
    unsigned char state;
} kFilterStates[] = {{0x04, 2}, {0x08, 3}, {0x80, 17}};

// Larger values are held at 65535; a plain cast would turn 65536 into 0 and send the fader to the
// other end.
unsigned short limit16(unsigned int v) { return v > 0xFFFF ? 0xFFFF : (unsigned short)v; }

// Adding 0.5 before the cast rounds to the nearest number for fractions of 0 and above: 0.5 at
// scale 999 gives 500, at scale 1023 it gives 512.
unsigned short roundedFraction(float f, float scale) { return (unsigned short)(f * scale + 0.5f); }

}  // namespace

AppFader::AppFader(unsigned char count) : AbstractApp(APP_FADER), m_Faders(count) {}

AppFader::~AppFader() {
    for (Fader& f : m_Faders) delete f.element;
}

AppFader::Fader* AppFader::findFader(std::vector<Fader>& faders, unsigned char id) {
    // Free slots carry NoAssign, so it must not be found as if it were a fader. The search relies
    // on the order that getElement() keeps.
    if (id == NoAssign) return nullptr;
    Fader key;
    key.id = id;
    auto it = std::lower_bound(faders.begin(), faders.end(), key, compare);
    return it != faders.end() && it->id == id ? &*it : nullptr;
}

const AppFader::Fader* AppFader::findConst(unsigned char id) const {
    return findFader(const_cast<std::vector<Fader>&>(m_Faders), id);
}

HUISYSTEM::AppFaderElement* AppFader::getElement(unsigned long id) {
    if (id > 254) return nullptr;
    // An id already registered gets its existing element back; a new one takes a free slot, and
    // null means that no slot or no memory was left.
    if (Fader* f = findFader(m_Faders, (unsigned char)id)) return f->element;
    auto freeSlot = std::find_if(m_Faders.begin(), m_Faders.end(), [](const Fader& f) { return f.id == NoAssign; });
    if (freeSlot == m_Faders.end()) return nullptr;
    HUISYSTEM::AppFaderElement* element =
        new (std::nothrow) HUISYSTEM::AppFaderElement(id, static_cast<AppFader_PrivateInterface*>(this));
    if (!element) return nullptr;
    freeSlot->element = element;
    freeSlot->id = (unsigned char)id;
    // The sort keeps the binary search valid. It moves slots, so a Fader pointer from before does
    // not outlast it; the elements themselves stay where they are.
    std::sort(m_Faders.begin(), m_Faders.end(), compare);
    return element;
}

bool AppFader::setObserver(IAppFaderDiagnosticsObserver* observer, unsigned long long value) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Observer = observer;
    m_ObserverValue = value;
    // Events gathered before the observer came are dropped, so it sees only what happens from now
    // on.
    if (observer)
        for (Fader& f : m_Faders) f.events = 0;
    return true;
}

kerr_t AppFader::setPosition(unsigned long id, unsigned int position, bool modeBit) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (isSupervisorModeHeld() || id >= 256) return kFaderRefused;
    Fader* f = findFader(m_Faders, (unsigned char)id);
    if (!f) return kFaderRefused;
    // Only bit 0x10 of the move mode follows the argument; the others keep what an earlier move
    // set. The position is taken as it is, without calibration.
    if (modeBit)
        f->moveMode |= 0x10;
    else
        f->moveMode &= (unsigned char)~0x10;
    f->target = limit16(position);
    // Replaces the whole state: a pending notification and a wait for an earlier arrival end with
    // the new move.
    f->state = MOVE_TO_SEND;
    m_SendFlags |= SEND_POSITION;
    return KERR_OK;
}

kerr_t AppFader::setPosition(unsigned long id, unsigned int position, unsigned char mode, bool awaitArrival) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (isSupervisorModeHeld() || id >= 256) return kFaderRefused;
    Fader* f = findFader(m_Faders, (unsigned char)id);
    if (!f) return kFaderRefused;
    unsigned short target = limit16(position);
    // Maps the position from the points to this fader's sampled values. The margin applies on the
    // sampled side only; position() makes the same mapping backwards.
    if (!f->sampling.empty() && !m_Points.empty())
        target = transform(target, m_Points.data(), f->sampling.data(), m_Points.size(), 0, CALIBRATION_MARGIN);
    f->target = target;
    f->moveMode = mode;
    // AWAIT_ARRIVAL outlives the sending of the move and makes the state 4 report notify the
    // element; without it the arrival is stored but not announced.
    f->state = awaitArrival ? (MOVE_TO_SEND | AWAIT_ARRIVAL) : MOVE_TO_SEND;
    m_SendFlags |= SEND_POSITION;
    return KERR_OK;
}

bool AppFader::setPositionForSupervisor(unsigned long id, unsigned int position) {
    // The counterpart of setPosition(), which refuses in supervisor mode. The target is stored
    // uncalibrated and the move mode stays as it was.
    if (!isSupervisorMode()) return false;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (id >= 256) return false;
    Fader* f = findFader(m_Faders, (unsigned char)id);
    if (!f) return false;
    f->target = limit16(position);
    f->state = MOVE_TO_SEND;
    m_SendFlags |= SEND_POSITION;
    return true;
}

unsigned int AppFader::position(unsigned long id) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (id >= 256) return 0;
    const Fader* f = findConst((unsigned char)id);
    if (!f) return 0;
    // The answer comes from the last target set, not from the reported value. Without calibration
    // the target is already the position.
    if (f->sampling.empty() || m_Points.empty()) return f->target;
    return transform(f->target, f->sampling.data(), m_Points.data(), m_Points.size(), CALIBRATION_MARGIN, 0);
}

kerr_t AppFader::setIndivParam(unsigned long id, unsigned char* params, unsigned char count) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (isSupervisorModeHeld() || id >= 256 || count > INDIV_COUNT || (count && !params)) return kFaderRefused;
    Fader* f = findFader(m_Faders, (unsigned char)id);
    if (!f) return kFaderRefused;
    if (count) memcpy(f->params, params, count);
    // All parameters are marked, also when fewer were passed: the others go out again with their
    // stored values, and a count of 0 simply sends the whole set again.
    f->paramDirty = 0xFFFFFFFFu;
    m_SendFlags |= SEND_INDIVIDUAL;
    return KERR_OK;
}

bool AppFader::setCommonParam(unsigned short* params, unsigned char byteCount) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // The size is in bytes, two for each parameter, so the limit is COMMON_COUNT * 2.
    if (isSupervisorModeHeld() || byteCount > COMMON_COUNT * 2 || (byteCount && !params)) return false;
    if (byteCount) memcpy(m_CommonParams, params, byteCount);
    m_CommonDirty = 0xFFFFFFFFu;
    return true;
}

// Loads one of two default sets without marking anything for sending; eventReset() and the
// parameter setters do that.
void AppFader::initParam(bool extendedSet) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (extendedSet) {
        memcpy(m_CommonParams, kExtendedCommon, sizeof kExtendedCommon);
        for (Fader& f : m_Faders) memcpy(f.params, kExtendedIndividual, sizeof kExtendedIndividual);
    } else {
        memcpy(m_CommonParams, kVersion1Common, sizeof kVersion1Common);
        for (Fader& f : m_Faders) memcpy(f.params, kVersion1Individual, sizeof kVersion1Individual);
    }
}

unsigned long AppFader::calibrateSamplingCount() const { return m_Points.size(); }

kerr_t AppFader::setCalibrateSampling(unsigned long id, unsigned short const* values, unsigned long count) {
    if (!values || id >= 256) return kFaderRefused;
    Fader* f = findFader(m_Faders, (unsigned char)id);
    // The sampled values pair up with the calibration points one by one, so setCalibratePoints()
    // must have set the same number before.
    if (!f || count != f->sampling.size()) return kFaderRefused;
    std::copy(values, values + count, f->sampling.begin());
    return KERR_OK;
}

kerr_t AppFader::setCalibratePoints(unsigned long id, float const* fractions, unsigned long count) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (id > 255 || !fractions) return kFaderRefused;
    for (unsigned long i = 0; i < count; ++i) {
        const float f = fractions[i];
        // Written as a negated test so that a NaN, for which each comparison is false, is refused
        // too. The test below asks for strictly rising fractions, the order in which transform()
        // walks through them.
        if (!(f >= 0.0f && f <= 1.0f)) return kFaderRefused;
        if (i > 0 && !(f > fractions[i - 1])) return kFaderRefused;
    }
    std::vector<unsigned short> points(count), sampling(count);
    for (unsigned long i = 0; i < count; ++i) {
        // The same fraction is kept on two scales: 0, 0.5 and 1 give the points 0, 500, 999 and
        // the starting samples 0, 512, 1023.
        points[i] = roundedFraction(fractions[i], 999.0f);
        sampling[i] = roundedFraction(fractions[i], 1023.0f);
    }
    // The same points again keep every fader's measured values.
    if (points == m_Points) return KERR_OK;
    m_Points = points;
    // The points hold for all faders, whatever id was passed, and each fader starts from the
    // computed samples until setCalibrateSampling() replaces them. A count of 0 empties both and
    // so turns the calibration off.
    for (Fader& f : m_Faders) f.sampling = sampling;
    return KERR_OK;
}

// Maps x piecewise linearly from one table to the other. With from {0, 500, 999}, to {0, 512,
// 1023} and no margins, x = 250 lies in the first segment and gives 250 * 512 / 500 = 256.
unsigned short AppFader::transform(unsigned short x, unsigned short const* from, unsigned short const* to,
                                   unsigned long count, unsigned short fromMargin, unsigned short toMargin) {
    if (!from || !to || count == 0) return x;
    if (count == 1) return to[0];
    // i ends as the upper index of the segment. It stops at count - 1, so an x beyond the table
    // uses the last segment, and the limits below bring the result back to the end value.
    unsigned long i = 1;
    while (i < count - 1 && x >= from[i]) ++i;
    int a0 = from[i - 1], a1 = from[i], b0 = to[i - 1], b1 = to[i];
    // The margins pull in the outer ends of the first and last segment. With two entries one
    // segment is both, and both corrections apply.
    if (i == 1) {
        a0 += fromMargin;
        b0 += toMargin;
    }
    if (i == count - 1) {
        a1 -= fromMargin;
        b1 -= toMargin;
    }
    // A segment that the margins shrink to a point maps to its start.
    float y = a1 == a0 ? (float)b0 : (float)b0 + (float)((int)x - a0) * (float)(b1 - b0) / (float)(a1 - a0);
    // A result within the margin of an end becomes exactly that end, so a fader at its stop gives
    // the table's first or last value and not one a margin away from it.
    if (y <= (float)((int)to[0] + toMargin))
        y = to[0];
    else if (y >= (float)((int)to[count - 1] - toMargin))
        y = to[count - 1];
    if (y < 0.0f) return 0;
    if (y >= 65535.0f) return 0xFFFF;
    return (unsigned short)(y + 0.5f);
}

void AppFader::addFilter(unsigned short mask) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Each mask bit is the one that eventBit() gives for the same state. Reports of a filtered
    // state still update the stored value and events; they just cause no notification of their
    // own.
    for (const auto& s : kFilterStates)
        if (mask & s.bit) m_Filter[s.state] = true;
}

void AppFader::clearFilter(unsigned short mask) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (const auto& s : kFilterStates) {
        auto it = m_Filter.find(s.state);
        if ((mask & s.bit) && it != m_Filter.end()) it->second = false;
    }
}

void AppFader::clearAllFilter() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Filter.clear();
}

unsigned short AppFader::getFilter() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    unsigned short mask = 0;
    for (const auto& s : kFilterStates)
        if (m_Filter.count(s.state)) mask |= s.bit;
    return mask;
}

void AppFader::saveFilter() {
    const unsigned short mask = getFilter();
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_SavedFilter = mask;
}

void AppFader::restoreFilter() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Adds the saved states to those set now and clears none. addFilter() takes the mutex again,
    // which works because it is recursive.
    addFilter(m_SavedFilter);
}

bool AppFader::isFilterTarget(unsigned char state) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    auto it = m_Filter.find(state);
    return it != m_Filter.end() && it->second;
}

void AppFader::requestLogging(Fader& f) {
    if (!f.element) return;
    // Distance from state 0 reports is logged when a notification is due, distance from state 4
    // when MOTOR_TRAVEL is set. The callers must therefore call this before they clear these bits.
    if ((f.state & NOTIFY_DUE) && f.travelState0 != 0) {
        (void)f.element->requestLogging(HUISYSTEM::IFaderElement::REASON_TOUCHED, f.travelState0);
        f.travelState0 = 0;
    }
    if ((f.state & MOTOR_TRAVEL) && f.travelState4 != 0) {
        (void)f.element->requestLogging(HUISYSTEM::IFaderElement::REASON_MOTOR, f.travelState4);
        f.travelState4 = 0;
    }
}

kerr_t AppFader::onSyncTimer(unsigned int) {
    // The setters do not ask for a turn themselves; this picks up their flags. Repeated calls are
    // harmless, as updatePanel() passes on one request at a time.
    if (sendFlags() != 0) (void)updatePanel();
    return 0;
}

bool AppFader::eventReset(bool) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Assigned, not added: the position flag is rebuilt below from the faders whose move has not
    // been sent yet.
    m_SendFlags = SEND_INDIVIDUAL;
    m_CommonDirty = 0xFFFFFFFFu;
    for (Fader& f : m_Faders) {
        f.paramDirty = 0xFFFFFFFFu;
        // A move still to be sent goes after the parameters, not never.
        if (f.id != NoAssign && (f.state & MOVE_TO_SEND)) m_SendFlags |= SEND_POSITION;
    }
    return true;
}

bool AppFader::eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                  const unsigned char* in, unsigned long inLength, unsigned char& status) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Input comes first. eventRecv() tells an outdated report by MOVE_TO_SEND, and sending the
    // move below would already have cleared that bit.
    if (in && inLength) (void)eventRecv(in, inLength);
    if (out) {
        // One kind per turn, in this order, so that the parameters reach the panel before any move
        // that depends on them.
        if (m_CommonDirty != 0)
            (void)eventSendParams(out, capacity, outLength);
        else if (m_SendFlags & SEND_INDIVIDUAL)
            (void)eventSendFaderParams(out, capacity, outLength);
        else if (m_SendFlags & SEND_POSITION)
            (void)eventSendFaderPosition(out, capacity, outLength);
    }
    // Tested after the sending, so the bit tells the frame layer whether something is still left
    // and the application has to stay queued.
    if (m_CommonDirty != 0 || (m_SendFlags & (SEND_INDIVIDUAL | SEND_POSITION))) status |= 0x01;
    return true;
}

bool AppFader::eventSendParams(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    outLength = 0;
    if (capacity < 1) return false;
    out[0] = CMD_COMMON;
    unsigned long used = 1;
    bool ranThrough = true;
    for (unsigned int i = 0; i < COMMON_COUNT; ++i) {
        if (!(m_CommonDirty & (1u << i))) continue;
        plio_len written = 0;
        // A record that cannot be written ends this command. Its bit and the later ones stay set,
        // and the next turn goes on from there.
        if (PLIOFader_SetCommonParameter(out + used, capacity - used, &written, (plio_u8)i, m_CommonParams[i]) != 0) {
            ranThrough = false;
            break;
        }
        used += written;
        m_CommonDirty &= ~(1u << i);
    }
    // The mask was filled with ones, also above COMMON_COUNT. Those bits have no parameter and
    // would otherwise keep the mask from ever reaching 0, and the other commands would never get
    // their turn.
    if (ranThrough) m_CommonDirty = 0;
    outLength = used;
    return true;
}

bool AppFader::eventSendFaderParams(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    outLength = 0;
    if (capacity <= 3) return false;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    out[0] = CMD_INDIVIDUAL;
    // One command serves one fader, whose id stands in the second byte; the next dirty fader
    // follows on the next turn.
    auto it = std::find_if(m_Faders.begin(), m_Faders.end(), [](const Fader& f) { return f.paramDirty != 0; });
    if (it != m_Faders.end()) {
        // eventReset() marks free slots too. Their mark is removed without sending anything, one
        // slot per call, and outLength stays 0.
        if (it->id == NoAssign) {
            it->paramDirty = 0;
        } else {
            out[1] = it->id;
            unsigned long used = 2;
            bool ranThrough = true;
            for (unsigned int i = 0; i < INDIV_COUNT; ++i) {
                if (!(it->paramDirty & (1u << i))) continue;
                plio_len written = 0;
                if (PLIOFader_SetIndividualParameter(out + used, capacity - used, &written, (plio_u8)i,
                                                     it->params[i]) != 0) {
                    ranThrough = false;
                    break;
                }
                used += written;
                it->paramDirty &= ~(1u << i);
            }
            if (ranThrough) it->paramDirty = 0;
            outLength = used;
        }
    }
    // Searching from this fader on is enough, since it was the first dirty one. When none was
    // found the range is empty and the flag is cleared.
    const bool left = std::any_of(it, m_Faders.end(), [](const Fader& f) { return f.paramDirty != 0; });
    if (!left) m_SendFlags &= (unsigned char)~SEND_INDIVIDUAL;
    return true;
}

bool AppFader::eventSendFaderPosition(unsigned char* out, unsigned long capacity, unsigned long& outLength) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    outLength = 0;
    if (capacity < 1) return false;
    out[0] = CMD_MOVE;
    unsigned long used = 1;
    for (Fader& f : m_Faders) {
        // One command carries as many waiting moves as fit. Each fader written loses MOVE_TO_SEND.
        if (f.id == NoAssign || !(f.state & MOVE_TO_SEND)) continue;
        plio_len written = 0;
        if (PLIOFader_Move(out + used, capacity - used, &written, f.id, f.moveMode, f.target) != 0) {
            // The buffer took no more: SEND_POSITION stays set, so the remaining faders follow on
            // the next turn.
            outLength = used;
            return true;
        }
        used += written;
        f.state &= (unsigned char)~MOVE_TO_SEND;
    }
    outLength = used;
    m_SendFlags &= (unsigned char)~SEND_POSITION;
    return true;
}

bool AppFader::eventRecv(const unsigned char* in, unsigned long inLength) {
    if (!in || inLength == 0 || in[0] != CMD_STATE_CHANGED) return false;
    HUISYSTEM::PNLMutexLocker lock(mutex());
    bool updateDue = false;
    // Records are 4 bytes after the command byte: 9 bytes hold two, and an incomplete rest is
    // ignored.
    for (unsigned long offset = 1; inLength - offset >= 4; offset += 4) {
        plio_u8 id = 0, st = 0;
        plio_u16 value = 0;
        if (PLIOFader_StateChanged(in + offset, inLength - offset, nullptr, &id, &st, &value) != 0) break;
        Fader* f = findFader(m_Faders, id);
        if (!f) continue;
        bool notify = true;
        switch (st) {
        case 0:
            if (f->state & MOVE_TO_SEND) {
                // The move is still on its way: this report predates it.
                notify = false;
                break;
            }
            f->reported = value;
            // Replaces the other bits as well, so a wait for an arrival ends when a state 0 report
            // comes in.
            f->state = NOTIFY_DUE;
            f->events |= 0x01;
            break;
        case 1:
        case 2:
        case 3:
        case 17:
            f->events |= eventBit(st);
            f->reported = value;
            break;
        case 4: {
            f->events |= 0x10;
            const int distance = (int)f->target - (int)value;
            const int tolerance = m_CommonParams[ARRIVAL_TOLERANCE];
            // Within the tolerance the target itself is reported, so small errors of the mechanics
            // do not show. With target 500 and tolerance 4, a value of 497 becomes 500, while 490
            // stays 490.
            f->reported = (distance > tolerance || -distance > tolerance) ? value : f->target;
            notify = (f->state & AWAIT_ARRIVAL) != 0;
            f->state &= (unsigned char)~AWAIT_ARRIVAL;
            break;
        }
        case 5:
            f->events |= 0x20;
            // For this state the value is a time and not a position, so reported is left alone.
            f->moveTime = value;
            break;
        default:
            f->events |= eventBit(st);
            break;
        }
        // An outdated report must not touch the travel count either, as its value was not stored.
        if (st == 0 && !notify) continue;
        // 0xFFFF means that no position has been recorded yet: the first one only sets the
        // starting point, because there is no distance to count.
        if (f->lastLogged == 0xFFFF) {
            f->lastLogged = f->reported;
            if (st == 4) {
                f->state |= MOTOR_TRAVEL;
                updateDue = true;
            }
        } else {
            // Distance without direction: from 300 to 340 and back to 300 adds 80 in total.
            const unsigned int d =
                (unsigned int)(f->lastLogged > f->reported ? f->lastLogged - f->reported : f->reported - f->lastLogged);
            if (st == 4) {
                f->travelState4 += d;
                f->state |= MOTOR_TRAVEL;
                // The travel has to be logged even when nobody waits for the arrival, so the
                // update is requested before the notify test below.
                updateDue = true;
            } else if (st == 0) {
                f->travelState0 += d;
            }
            f->lastLogged = f->reported;
        }
        if (!notify) continue;
        auto fit = m_Filter.find(st);
        if (fit != m_Filter.end() && fit->second) continue;
        f->state |= NOTIFY_DUE;
        updateDue = true;
    }
    if (updateDue) (void)updateElement();
    return true;
}

bool AppFader::eventUpdateElement() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    for (Fader& f : m_Faders) {
        requestLogging(f);
        f.state &= (unsigned char)~MOTOR_TRAVEL;
        if ((f.state & NOTIFY_DUE) && f.element) {
            // Flags and events are cleared before notify(), so that whatever a call back into this
            // object sets during it is not wiped out afterwards.
            f.state &= (unsigned char)~(NOTIFY_DUE | MOTOR_TRAVEL);
            const unsigned short e = f.events;
            f.events = 0;
            f.element->notify(f.reported, f.moveTime, e);
        }
    }
    return true;
}

bool AppFader::eventUpdateElementForSupervisor() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!m_Observer) return false;
    for (Fader& f : m_Faders) {
        requestLogging(f);
        f.state &= (unsigned char)~MOTOR_TRAVEL;
        // Goes by the events and not by NOTIFY_DUE, so the observer also gets arrivals that nobody
        // waited for and states that are filtered.
        if (f.element && f.events != 0) {
            m_Observer->onFaderEvent(m_ObserverValue, f.id, f.target, f.reported, f.moveTime, f.events);
            f.events = 0;
        }
    }
    return true;
}

unsigned char AppFader::sendFlags() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_SendFlags;
}

unsigned int AppFader::commonDirty() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_CommonDirty;
}

unsigned short AppFader::commonParam(unsigned int index) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // An index outside the table gives 0, which can also be a stored value.
    return index < COMMON_COUNT ? m_CommonParams[index] : 0;
}

// For a look at one slot; null for an unknown id. The lock covers the lookup only, and a later
// getElement() can move another fader into that slot.
const AppFader::Fader* AppFader::fader(unsigned char id) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return findConst(id);
}

}  // namespace PLIO
