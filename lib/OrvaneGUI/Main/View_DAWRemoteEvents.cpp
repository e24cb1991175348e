// The DAW-remote screen's messages: each key touch and encoder turn as a
// "DAW_EVENT" for the thread "MIDI". Sends never wait on the GUI thread: a
// full queue drops a jog tick (the next turn carries on) and holds a key
// event for a bounded retry, so a press is never followed by a lost release.
#include "OrvaneGUI/Main/View_DAWRemote.h"

#include <stdlib.h>

#include <QDebug>
#include <QMouseEvent>

#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadMessageStream.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Source name and line number handed to the debug break in sendThread when the MIDI thread has not
// finished opening.
const char kDawSource[] = "lib/OrvaneGUI/Main/view_DAWRemote";
const int kDawNotRunningLine = 908;
const char kDawThread[] = "MIDI";
const char kDawCommand[] = "DAW_EVENT";
const char kDawJog[] = "JOG_DIAL";
// The one send result that is worth another try; other negative results are logged and the event
// is dropped.
const kerr_t kDawQueueFull = TMS::ThreadMessageStream::E_FULL;

// Indexed by a key's tag less the first tag of its group: tag 22 less TAG_TRANSPORT (19) is 3,
// "STOP". The order must follow the tags and, as the status slots use the same index, the Slot
// enum too.
const char* const kDawTransportOps[View_DAWRemote::kTransportNum] = {"RTZ",  "REW",  "FF",  "STOP",
                                                                     "PLAY", "LOOP", "REC", "REC_RDY_ALL"};
const char* const kDawSwitchOps[View_DAWRemote::kSwitchNum] = {"BANK_LEFT", "BANK_RIGHT", "CH_LEFT", "CH_RIGHT"};
const char* const kDawEncoderOps[View_DAWRemote::kEncoderNum] = {"SCRUB", "SHUTTLE"};

// Index: the encoder speed 1 to 10.
const double kDawSpeedCurve[11] = {0.0,         0.0,         0.516251755, 0.635580464, 0.717790849, 0.782491337,
                                   0.836666812, 0.883704193, 0.925530964, 0.963359838, 0.998008623};
// The largest amount that fits below the direction bit 0x40; a bigger one would spill into it.
const unsigned kDawJogMax = 63;
const unsigned kDawClockwise = 0x40;

// Builds the part that key events and jog ticks share. The caller adds "State" before sending.
TMS::AbstractMessage dawMessage(const char* operation) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", kDawCommand);
    (void)m.addData("Operation", operation);
    return m;
}

// Tells jog ticks from key events by the operation text, since sendThread treats the two
// differently when the queue is full.
bool dawIsJog(const TMS::AbstractMessage& m) {
    const char* op = m.data("Operation").toString();
    return op != nullptr && strcmp(op, kDawJog) == 0;
}

void dawLogFail(const TMS::AbstractMessage& m) {
    const char* command = m.data("CommandName").toString();
    const char* op = m.data("Operation").toString();
    qDebug() << "sendMessage Fail" << (command != nullptr ? command : "") << (op != nullptr ? op : "");
}

}  // namespace

// Turns the speed into a divisor d between m and 63, then splits 63 by it. Normal speed 1 has
// curve value 0, so d = 63 and the answer is (1, 0). Speed 5 gives 63 - 57 * 0.7825 = 18.4, so d =
// 18 and (3, 9). Speed 10 gives d = 6 and (10, 3), or in fine mode d = 12 and (5, 3).
std::pair<unsigned, unsigned> View_DAWRemote::speedToDelta(unsigned speed, Expression::FinenessOption fineness) {
    // Speed 0 counts as 1 and anything over 10 as 10, which keeps the index inside the curve.
    const unsigned s = speed == 0 ? 1 : (speed > 10 ? 10 : speed);
    const unsigned resolution = getResolution(fineness);
    const unsigned m = fineness == Expression::FINENESS_FINE ? 12 : 6;
    int d = (int)((double)resolution - (double)(resolution - m) * kDawSpeedCurve[s] + 0.5);
    // The limits hold d at 6 or 12 at the least, so the divisions below can never meet a zero.
    if (d < (int)m) d = (int)m;
    if (d > (int)resolution) d = (int)resolution;
    return {resolution / (unsigned)d, resolution % (unsigned)d};
}

// Uses only the whole part of the step. At normal speed 10 the step is 10: 3 ticks give 30 + 64 =
// 94, -3 ticks give 30, and 10 ticks are cut from 100 to 63 and give 127. Zero ticks count as
// clockwise and give 64.
int32_t View_DAWRemote::jogState(int ticks, unsigned speed, bool fine) {
    const unsigned step =
        speedToDelta(speed, fine ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL).first;
    // The product is taken in long long so that a large tick count cannot overflow before it is
    // limited.
    long long magnitude = llabs((long long)ticks * (long long)step);
    if (magnitude > (long long)kDawJogMax) magnitude = kDawJogMax;
    return ticks >= 0 ? (int32_t)(magnitude + kDawClockwise) : (int32_t)magnitude;
}

// Jog ticks and key events part ways here: a tick is tried once, even while keys are waiting, and
// a key event is sent, queued or logged as failed.
kerr_t View_DAWRemote::sendThread(TMS::AbstractMessage& message) {
    TMS::AbstractThread* thread = TMS::getThreadByName(kDawThread);
    if (thread == nullptr) return kFail;
    const TMS::ThreadStatus status = thread->getStatus();
    // A thread that is still starting only triggers the debug break; the message is handled as
    // usual afterwards.
    if (status == TMS::UNINITIALIZED || status == TMS::OPENING) (void)klib_cfg_dbgbrk(kDawSource, kDawNotRunningLine);
    const bool jog = dawIsJog(message);
    // Key events keep their order behind one already waiting.
    if (!jog && !m_pending.isEmpty()) {
        // The retry count is left as it is: this event shares the tries already running for the
        // one at the front.
        m_pending.append(message);
        return 0;
    }
    const kerr_t r = thread->sendMessage(message);
    if (jog) {
        // One line for a run of dropped ticks, not one per tick.
        if (r == kDawQueueFull && !m_droppingJog) K_LOG("DAW jog ticks dropped: the MIDI queue is full");
        // Any tick that does not meet a full queue clears the flag, so the next run of dropped
        // ticks is logged again.
        m_droppingJog = r == kDawQueueFull;
        if (r == kDawQueueFull) return r;
    }
    if (r == kDawQueueFull) {
        m_pending.append(message);
        // The list was empty until now, so a new round of tries begins from zero.
        m_retries = 0;
        m_retryTimer.start();
        return 0;
    }
    if (r < 0) dawLogFail(message);
    return r;
}

// Sends the waiting key events from the front until the list is empty or the queue is full again.
// If the thread cannot be found, nothing is sent and the pass still counts as a try.
void View_DAWRemote::retryPending() {
    TMS::AbstractThread* thread = TMS::getThreadByName(kDawThread);
    while (!m_pending.isEmpty() && thread != nullptr) {
        const kerr_t r = thread->sendMessage(m_pending.first());
        if (r == kDawQueueFull) break;
        if (r < 0) dawLogFail(m_pending.first());
        // The event leaves the list after a failure other than a full queue as well; otherwise it
        // would hold up all those behind it.
        m_pending.removeFirst();
    }
    if (m_pending.isEmpty()) return;
    // Every pass that leaves events waiting counts, even if it sent some. With the limit at 25,
    // the first 24 such passes start the timer again and the 25th gives up.
    if (++m_retries < kRetryLimit) {
        m_retryTimer.start();
        return;
    }
    K_LOG("DAW key events given up: the MIDI queue stayed full (%d)", m_pending.size());
    for (const TMS::AbstractMessage& m : m_pending) dawLogFail(m);
    // With the list empty again, the next key event goes straight to the thread.
    m_pending.clear();
}

// Shared by the three key groups, which differ only in first tag, operation table and count. A
// press sends "State" 1 and a release 0; moves and other mouse events send nothing.
void View_DAWRemote::keyTouch(UIWidgets::PAWidget* widget, QMouseEvent& event, unsigned firstTag,
                              const char* const* operations, unsigned count) {
    // The key shows only what its status says: its own touch handling never runs.
    const QEvent::Type type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease) return;
    auto* key = qobject_cast<UIWidgets::PAButton*>(widget);
    // The tag is compared with firstTag before the subtraction, as an unsigned difference would
    // wrap. In the switch group, tag 30 less 29 gives index 1, "BANK_RIGHT".
    if (key == nullptr || key->tag() < firstTag || key->tag() - firstTag >= count) return;
    TMS::AbstractMessage m = dawMessage(operations[key->tag() - firstTag]);
    (void)m.addData("State", type == QEvent::MouseButtonPress ? 1u : 0u);
    (void)sendThread(m);
}

void View_DAWRemote::mouseEventTransport(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    keyTouch(widget, event, TAG_TRANSPORT, kDawTransportOps, kTransportNum);
}

void View_DAWRemote::mouseEventSwitch(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    keyTouch(widget, event, TAG_SWITCH, kDawSwitchOps, kSwitchNum);
}

void View_DAWRemote::mouseEventEncoder(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    keyTouch(widget, event, TAG_ENCODER, kDawEncoderOps, kEncoderNum);
}

// A pressed encoder turns in fine steps. The tick is reported as handled whatever becomes of the
// send, and a null event is too.
bool View_DAWRemote::panelEncoderTick(UIWidgets::HUIEncoderEvent* event) {
    if (event == nullptr) return true;
    TMS::AbstractMessage m = dawMessage(kDawJog);
    (void)m.addData("State", (int)jogState(event->ticks(), event->speed(), event->pressed()));
    (void)sendThread(m);
    return true;
}

}  // namespace ORVANE
