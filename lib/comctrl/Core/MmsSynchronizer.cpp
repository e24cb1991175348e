/*
 * Keeps the parameter field behind a facade in step with the peer's over one link. Two member
 * pointers hold the state: m_Receive is the handler for incoming messages and so the association
 * state, m_SendStep is what the next send slot does, null when there is nothing to send.
 * Operations only set a step and ask for a slot; eventSend runs it, and the peer's messages move
 * m_Receive on. An association tells the peer about each root, lets the source side send the roots
 * whose content differs, and ends when both sides have announced completion and been answered.
 * After that, changes leave one message at a time, driven by the facade's change record, and the
 * root table says which roots may be sent and by which form of address. A reply or step that finds
 * no room must leave the state as it was, because it is run again later.
 */
#include "comctrl/Core/MmsSynchronizer.h"

#include <new>
#include <string.h>

#include "MMS/DataAccessor.h"
#include "MMS/IField.h"
#include "MMS/ISetChecker.h"
#include "comctrl/Core/ComControlShared_p.h"
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "klib/klib_stoppoint.h"

namespace ComControl {

namespace {
// A write that changed the stored value (IField results).
constexpr kerr_t kChanged = 0x100;
// A local short name for the message class used throughout.
typedef MmsSynchronizerProtocol MmsProto;
// Returned for a parameter message that does not decode or that names another synchroniser.
constexpr kerr_t kMalformed = (kerr_t)0x80000004;
constexpr uint32_t kLevels = MmsProto::kMaxLevels;
constexpr uint32_t kTextAddressSize = MmsProto::kMaxLevels * MmsProto::kNameSize;
// The low 24 bits of m_StateFlag count the roots told so far in an association; the STATE_ marks
// share the same word and must lie above them.
constexpr uint32_t kRootIndexMask = 0xFFFFFF;

// Null compares as the empty name, and at most kNameSize characters count, so a name that fills
// its field without a NUL is not read past its end.
bool sameName(const char* a, const char* b) { return strncmp(a != nullptr ? a : "", b != nullptr ? b : "", MmsProto::kNameSize) == 0; }
// An empty root name in a message stands for no root, which the facade calls here take as null.
const char* rootOrNull(const char* root) { return root != nullptr && root[0] != 0 ? root : nullptr; }
// A change sent by text address (the peer's layout differs) becomes a fast
// address of ours; false where it names no parameter of the same depth here.
bool fastFromText(DeviceControl::IFacade& facade, uint32_t* fast, const char* root, const char* text,
                  uint32_t levels) {
    // Without a text the fast address from the message already fits this layout and stays as
    // decoded.
    if (text == nullptr) return true;
    uint32_t converted = 0;
    // The depth must match as well: the indices in the message were made for levels steps, so a
    // text that resolves to 2 levels for a message with 3 is refused.
    return facade.cnvStrToFastAddr(fast, &converted, kLevels, root, text,
                                   (uint32_t)strnlen(text, kTextAddressSize)) >= 0 &&
           converted == levels;
}
// The client's write of a server value keeps an edit of its own made since
// it looked: edits come from other threads too (a store in the editor runs
// in its caller's), so the look for edits still to go out is taken again
// under the write's lock, where none can slip in.
class OwnEditKeeper : public MMS::ISetChecker {
public:
    // Keeps the pointers and not copies, so the address arrays must outlive the object; it is made
    // on the stack just before the write that uses it.
    OwnEditKeeper(DeviceControl::IFacade& facade, const char* root, const uint32_t* fast, const uint32_t* indices,
                  uint32_t levels)
        : m_Facade(facade), m_Root(root), m_Fast(fast), m_Indices(indices), m_Levels(levels) {}
    // Both arguments are ignored: the decision rests on the change record alone. The final 0 looks
    // without taking the change out, and a failed look does not hold the write back.
    bool mustSkip(unsigned char, unsigned char) const override {
        unsigned char waiting = 0;
        return m_Facade.isChangedFast(&waiting, m_Root, m_Fast, m_Indices, m_Levels, 0) >= 0 && waiting != 0;
    }

private:
    // The address of the one parameter being written; root may be null.
    DeviceControl::IFacade& m_Facade;
    const char* m_Root;
    const uint32_t* m_Fast;
    const uint32_t* m_Indices;
    uint32_t m_Levels;
};
}  // namespace

// Starts unassociated with no step pending, which is the only state in which setFacade is
// accepted.
MmsSynchronizer::MmsSynchronizer()
    : m_Observer(nullptr), m_Facade(nullptr), m_Name(), m_Filter(nullptr), m_FilterSize(0), m_OwnFactor(0),
      m_RootStates(nullptr), m_RootStateCount(0), m_StateFlag(0), m_Receive(&MmsSynchronizer::receiveOnNonAssociation),
      m_SendStep(nullptr), m_Server(0), m_AnalysisIndex(0), m_TargetMatched(0), m_ElapsedMs(0),
      m_StepBeforeTransfer(nullptr), m_TransferIndex(0), m_NoRoom() {}

// Only the root table is owned; facade, filter and observer belong to the caller.
MmsSynchronizer::~MmsSynchronizer() { delete[] m_RootStates; }

// The role decides whose value wins: the server's stands, and a client filters what it receives
// through takesServerValue.
kerr_t MmsSynchronizer::initialize(bool server, IUnitComponentObserver* observer) {
    m_Server = server ? 1 : 0;
    m_Observer = observer;
    return 0;
}

// Binds the field and the name that both ends must share. The filter is kept as a pointer, so it
// has to stay valid for as long as it is set; a null facade unbinds the field.
kerr_t MmsSynchronizer::setFacade(const char* name, DeviceControl::IFacade* facade, const uint8_t* filter,
                                  uint32_t filterSize, uint32_t ownFactor) {
    // Refused once an association or analysis is under way or done, since the root table and the
    // handlers rely on the facade they started with.
    if (m_Receive != &MmsSynchronizer::receiveOnNonAssociation) return kFail;
    if (name == nullptr || strnlen(name, MmsProto::kNameSize + 1) > MmsProto::kNameSize) return kFail;
    memset(m_Name, 0, sizeof m_Name);
    // strncpy writes no NUL when the source fills the count; the buffer was cleared and the copy
    // stops one short of kNameSize, so the end stays zero.
    strncpy(m_Name, name, MmsProto::kNameSize - 1);
    // The receive buffer is enlarged before the facade is taken over. If that fails, the previous
    // facade, filter and factor stay in force.
    kerr_t r = extendReceiveBufferSize(facade != nullptr ? MmsProto::getMaxBufferSize(facade) : 0);
    if (r < 0) return r;
    m_Facade = facade;
    m_Filter = filter;
    m_FilterSize = filterSize;
    m_OwnFactor = ownFactor;
    return 0;
}

// The one place that reports state changes: entering or leaving the associated state, and reaching
// the analyzed one. Intermediate states change silently, and setting the same handler again
// reports nothing. The handler is switched before the call, so an observer that asks for
// syncStatus sees the new state.
void MmsSynchronizer::setState(ReceiveHandler handler) {
    const ReceiveHandler old = m_Receive;
    m_Receive = handler;
    if (old == handler || m_Observer == nullptr) return;
    if (old == &MmsSynchronizer::receiveOnAssociated || handler == &MmsSynchronizer::receiveOnAssociated ||
        handler == &MmsSynchronizer::receiveOnAnalyzed)
        m_Observer->notify(*this);
}

// Clears flags and step before setState, because the observer may be called in there and start a
// new operation; clearing afterwards would wipe out the step it had just set.
void MmsSynchronizer::enterFresh(ReceiveHandler handler) {
    m_StateFlag = 0;
    m_SendStep = nullptr;
    setState(handler);
}

// Derives the status from the two pointers, so there is no separate status to keep in line. An
// unassociated end with a step pending is already busy, which makes the time-out cover a start
// that never got its send slot.
MMSSyncStatus MmsSynchronizer::syncStatus() const {
    if (m_Receive == &MmsSynchronizer::receiveOnNonAssociation) return m_SendStep != nullptr ? MMS_SYNC_BUSY : MMS_SYNC_IDLE;
    if (m_Receive == &MmsSynchronizer::receiveOnAssociated) return MMS_SYNC_ASSOCIATED;
    if (m_Receive == &MmsSynchronizer::receiveOnAnalyzing) return MMS_SYNC_ANALYZING;
    if (m_Receive == &MmsSynchronizer::receiveOnAnalyzed) return MMS_SYNC_ANALYZED;
    // What remains are the two associating states, the one without a dump and the wait for the
    // end.
    return MMS_SYNC_BUSY;
}

// The verdict comes from an analysis and is shown only in a settled state. Associating does not
// set it, so after a full synchronisation it still tells what the last analysis found.
bool MmsSynchronizer::isTargetMatched() const {
    return (m_Receive == &MmsSynchronizer::receiveOnAssociated || m_Receive == &MmsSynchronizer::receiveOnAnalyzed) &&
           m_TargetMatched != 0;
}

// ------------------------------------------------------------------ operations

kerr_t MmsSynchronizer::synchronize(bool fromTarget) {
    // The order of the tests matters to callers: kRoom means try again later, kFail means it
    // cannot be started from here, and 0 with a step already pending means that nothing new was
    // started.
    if (!isSendable()) return kRoom;
    if (m_Facade == nullptr) return kFail;
    if (m_SendStep != nullptr) return 0;
    // Allowed from idle and after an analysis, whatever its verdict.
    if (m_Receive != &MmsSynchronizer::receiveOnNonAssociation && m_Receive != &MmsSynchronizer::receiveOnAnalyzed)
        return kFail;
    // From here on the status is busy and periodicHandle counts, so time left over from an earlier
    // operation must not shorten this one.
    m_ElapsedMs = 0;
    m_StateFlag = 0;
    setState(&MmsSynchronizer::receiveOnNonAssociation);
    // With fromTarget this end takes over the peer's content; otherwise its own content goes to
    // the peer. The message itself is built in the send slot.
    m_SendStep = fromTarget ? &MmsSynchronizer::triggerAssociatingSyncWithTarget
                            : &MmsSynchronizer::triggerAssociatingSyncWithSelf;
    (void)writeRequest();
    return 0;
}

// Compares the two fields root by root without changing either. When something else is going on it
// returns 0 and does nothing, so callers have to watch syncStatus rather than the result.
kerr_t MmsSynchronizer::analyze() {
    if (!isSendable()) return kRoom;
    if (m_SendStep == nullptr && m_Receive == &MmsSynchronizer::receiveOnNonAssociation) {
        m_AnalysisIndex = 0;
        m_StateFlag = 0;
        m_SendStep = &MmsSynchronizer::triggerAnalysis;
        (void)writeRequest();
    }
    return 0;
}

// Associates on the strength of a finished analysis, sending no parameter images. The verdict is
// not tested here: the caller decides by isTargetMatched. Roots the analysis did not confirm lack
// ROOT_IN_STEP, and their changes would not be sent by doNotifying.
kerr_t MmsSynchronizer::synchronizeWithoutDump() {
    if (!isSendable()) return kRoom;
    if (m_SendStep != nullptr) return 0;
    if (m_Receive != &MmsSynchronizer::receiveOnAnalyzed) return kFail;
    // Back to the idle handler until triggerEstablish has its message out; with the step set right
    // after, the status reads busy.
    setState(&MmsSynchronizer::receiveOnNonAssociation);
    m_SendStep = &MmsSynchronizer::triggerEstablish;
    (void)writeRequest();
    return 0;
}

// Ends an association. With nothing going on it is a success without a message; otherwise the end
// request replaces whatever step was pending.
kerr_t MmsSynchronizer::asynchronize() {
    if (m_Receive == &MmsSynchronizer::receiveOnNonAssociation && m_SendStep == nullptr) return 0;
    if (!isSendable()) return kRoom;
    m_StateFlag = 0;
    // The state itself changes only when the request has been written, in associationEndRequest.
    m_SendStep = &MmsSynchronizer::associationEndRequest;
    (void)writeRequest();
    return 0;
}

// Called when the field has changed. It records no value: doNotifying finds the changes in the
// facade's own record, so several calls before a slot cost one step.
kerr_t MmsSynchronizer::notify() {
    if (m_Facade == nullptr || m_Receive != &MmsSynchronizer::receiveOnAssociated) return kFail;
    // A full transfer or an end request in hand is not pushed aside.
    if (m_SendStep != nullptr && m_SendStep != &MmsSynchronizer::doNotifying) return 0;
    m_StateFlag = 0;
    m_SendStep = &MmsSynchronizer::doNotifying;
    // Without a usable port the step still stays set, unlike in the other operations, which return
    // kRoom and set nothing.
    if (isSendable()) (void)writeRequest();
    return 0;
}

// Sends the image of every root again while staying associated.
kerr_t MmsSynchronizer::transferAllParam() {
    if (!isSendable()) return kRoom;
    if (m_Facade == nullptr) return kFail;
    if (m_SendStep != nullptr && m_SendStep != &MmsSynchronizer::doNotifying) return 0;
    if (m_Receive != &MmsSynchronizer::receiveOnAssociated) return kFail;
    // Either null or doNotifying; triggerTransferAllParam puts it back after the last root, so a
    // notification that was pending is not lost.
    m_StepBeforeTransfer = m_SendStep;
    m_TransferIndex = 0;
    m_ElapsedMs = 0;
    m_SendStep = &MmsSynchronizer::triggerTransferAllParam;
    (void)writeRequest();
    return 0;
}

// Ends an operation that has been waiting too long. Time counts only while associating, ending or
// analyzing, so an associated or idle link never times out here.
kerr_t MmsSynchronizer::periodicHandle(uint32_t elapsedMs) {
    const MMSSyncStatus status = syncStatus();
    if (status != MMS_SYNC_BUSY && status != MMS_SYNC_ANALYZING) return 0;
    m_ElapsedMs += elapsedMs;
    if (m_ElapsedMs < kTimeoutMs) return 0;
    m_ElapsedMs = 0;
    m_StateFlag = 0;
    m_SendStep = nullptr;
    m_TargetMatched = 0;
    // An association that did not finish leaves the field out of step: it is
    // reported idle, never associated.
    K_LOG_PEER("[W] MmsSynchronizer %s: time-out in status %u\n", m_Name, (unsigned)status);
    // An analysis that runs out is reported as analyzed with m_TargetMatched 0, that is as a
    // mismatch, from which synchronize may still be called.
    setState(status == MMS_SYNC_ANALYZING ? &MmsSynchronizer::receiveOnAnalyzed
                                          : &MmsSynchronizer::receiveOnNonAssociation);
    // setState reports neither the step from associating to idle nor an idle state that stays
    // idle, so the observer is told here; the analyzed case was reported by setState.
    if (status == MMS_SYNC_BUSY && m_Observer != nullptr) m_Observer->notify(*this);
    return 0;
}

// Sets the handler directly instead of through setState, so a reset is not reported to the
// observer. Values in flight are forgotten because their echoes will not arrive on a new stream.
kerr_t MmsSynchronizer::eventReset() {
    m_InFlight.clear();
    m_Receive = &MmsSynchronizer::receiveOnNonAssociation;
    m_SendStep = nullptr;
    m_StateFlag = 0;
    m_TargetMatched = 0;
    m_ElapsedMs = 0;
    return 0;
}

// Goes through setState, so an observer hears of it if the link was associated. Step and flags are
// cleared first for the same reason as in enterFresh.
void MmsSynchronizer::disconnected() {
    m_SendStep = nullptr;
    m_StateFlag = 0;
    m_TargetMatched = 0;
    setState(&MmsSynchronizer::receiveOnNonAssociation);
}

// Runs the pending step for one message. The step itself decides what follows by changing
// m_SendStep; length 0 with result 0 means that it had nothing to write this time.
kerr_t MmsSynchronizer::eventSend(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    if (m_SendStep == nullptr) return kFail;
    // A missing output area is treated as a full port: the step stays pending and is offered
    // again.
    if (out == nullptr) return kRoom;
    if (length == nullptr || more == nullptr) return kArg;
    *length = 0;
    *more = false;
    return (this->*m_SendStep)(out, capacity, length, more);
}

// Hands the message to the handler of the current state, which may write one reply into out. A
// kRoom result makes the stream offer the same message again, so handlers write their reply before
// they change state.
kerr_t MmsSynchronizer::eventReceived(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in,
                                      uint32_t inLength, uint8_t* flags) {
    if (m_Receive == nullptr) return kFail;
    if (length == nullptr || flags == nullptr || in == nullptr) return kArg;
    *length = 0;
    // Without an output area every reply meets "no room" and the message is
    // held until there is one.
    if (out == nullptr) {
        // The replacement gives the encoders a valid pointer, while a capacity of 0 keeps them
        // from writing to it.
        out = m_NoRoom;
        capacity = 0;
    }
    return (this->*m_Receive)(out, capacity, length, in, inLength, flags);
}

// ------------------------------------------------------------------ root table

kerr_t MmsSynchronizer::rootName(uint32_t index, char* name) const {
    // The caller's buffer must hold kNameSize bytes. It is cleared first and closed with a NUL at
    // the end, so it is a valid string even when the facade fails.
    memset(name, 0, MmsProto::kNameSize);
    if (m_Facade == nullptr) return kFail;
    kerr_t r = m_Facade->getRootIdentifier(name, index);
    name[MmsProto::kNameSize - 1] = 0;
    return r;
}

// Only ever grows, keeping the old entries and zeroing the new ones. Pointers from findRoot are
// invalid after it. The entries are moved with memcpy, so RootState must stay a plain data type.
kerr_t MmsSynchronizer::extendRootIdCounts(uint32_t count) {
    if (count <= m_RootStateCount) return 0;
    RootState* table = new (std::nothrow) RootState[count];
    // The old table is still in place and unchanged when the memory is not to be had.
    if (table == nullptr) return (kerr_t)0x80000002;
    memset(table, 0, sizeof(RootState) * count);
    if (m_RootStateCount != 0) memcpy(table, m_RootStates, sizeof(RootState) * m_RootStateCount);
    delete[] m_RootStates;
    m_RootStates = table;
    m_RootStateCount = count;
    return 0;
}

// Starts a fresh association or analysis: local roots get their name and ROOT_LOCAL alone, which
// drops the in-step and layout marks of the previous one. No change of a root is sent until it is
// marked in step again.
kerr_t MmsSynchronizer::clearRootState() {
    if (m_Facade == nullptr) return kFail;
    uint32_t roots = 0;
    if (m_Facade->getRootNum(&roots) < 0) return kFail;
    if (extendRootIdCounts(roots + 2) < 0) return kArg;
    // Runs over the whole table and not just the present roots, since it may be larger from an
    // earlier facade and stale names would still be found.
    for (uint32_t i = 0; i < m_RootStateCount; ++i) {
        if (i < roots) {
            m_RootStates[i].flags = ROOT_LOCAL;
            (void)rootName(i, m_RootStates[i].name);
        } else {
            m_RootStates[i].flags = 0;
            m_RootStates[i].name[0] = 0;
        }
    }
    return 0;
}

// An empty name finds nothing, so the unused entries, whose names are empty, cannot be hit.
MmsSynchronizer::RootState* MmsSynchronizer::findRoot(const char* name) const {
    if (name == nullptr || name[0] == 0) return nullptr;
    for (uint32_t i = 0; i < m_RootStateCount; ++i)
        if (m_RootStates[i].name[0] != 0 && sameName(m_RootStates[i].name, name)) return &m_RootStates[i];
    return nullptr;
}

// An unknown root gives 0 and thus counts as neither local nor in step.
uint8_t MmsSynchronizer::rootState(const char* name) const {
    const RootState* s = findRoot(name);
    return s != nullptr ? s->flags : 0;
}

// Records that the peer knows this root, and whether its layout agrees. Unknown names are accepted
// with 0 and leave the table alone.
kerr_t MmsSynchronizer::setRootState(const char* name, bool layoutSame) {
    if (name == nullptr || m_Facade == nullptr) return kFail;
    for (uint32_t i = 0; i < m_RootStateCount; ++i) {
        RootState& s = m_RootStates[i];
        if ((s.flags & ROOT_LOCAL) && sameName(s.name, name)) {
            // The old layout mark is removed before the new one is set: a root with ROOT_LOCAL and
            // ROOT_LAYOUT_DIFFERS becomes ROOT_LOCAL and ROOT_IN_STEP when layoutSame is true.
            // From then on doNotifying sends its changes, by text address if the layouts differ.
            s.flags = (uint8_t)((s.flags & ~ROOT_LAYOUT_DIFFERS) | ROOT_IN_STEP | (layoutSame ? 0 : ROOT_LAYOUT_DIFFERS));
            return 0;
        }
    }
    // A root only the peer has is never sent and needs no record: keeping
    // one would let a peer grow the table by every name it invents.
    return 0;
}

// -------------------------------------------------------------------- sending

kerr_t MmsSynchronizer::triggerAssociatingSyncWithTarget(uint8_t* o, uint32_t c, uint32_t* l, bool* m) {
    // The step pointers take no extra argument, so each direction has its own small step.
    return triggerAssociating(true, o, c, l, m);
}

kerr_t MmsSynchronizer::triggerAssociatingSyncWithSelf(uint8_t* o, uint32_t c, uint32_t* l, bool* m) {
    return triggerAssociating(false, o, c, l, m);
}

kerr_t MmsSynchronizer::triggerAssociating(bool fromTarget, uint8_t* out, uint32_t capacity, uint32_t* length,
                                           bool* more) {
    *more = true;
    // The request is written before anything is changed: if the port is full, this step stays
    // pending and runs again from the start.
    kerr_t r = MmsProto::Encode_AssociationBeginRequest(out, capacity, m_Name, fromTarget, length);
    if (r < 0) {
        *more = false;
        *length = 0;
        return r;
    }
    if ((r = clearRootState()) < 0) return r;
    m_StateFlag = 0;
    // The peer may answer as soon as the message is out, so the handler for its side of the
    // exchange is set in the same call.
    setState(fromTarget ? &MmsSynchronizer::receiveOnAssociatingWithTarget
                        : &MmsSynchronizer::receiveOnAssociatingWithSelf);
    m_SendStep = &MmsSynchronizer::doAssociating;
    return 0;
}

// Announces one root per call and then the completion. With three roots, calls one to three tell
// roots 0, 1 and 2 while the count goes from 0 to 3, and the fourth call sends the completion.
kerr_t MmsSynchronizer::doAssociating(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    *more = false;
    if (m_Facade == nullptr) return kFail;
    if (m_StateFlag & STATE_OWN_COMPLETE_ANSWERED) {
        m_SendStep = nullptr;
        return 0;
    }
    // The mask is needed because the peer's completion may arrive, and set its mark in the same
    // word, while roots are still being told.
    const uint32_t i = m_StateFlag & kRootIndexMask;
    uint32_t roots = 0;
    if (m_Facade->getRootNum(&roots) < 0) return kFail;
    if (i < roots) {
        char name[MmsProto::kNameSize];
        if (rootName(i, name) < 0) return kFail;
        kerr_t r = MmsProto::Encode_AssociationTellParameter(out, capacity, m_Facade, name, length);
        if (r < 0) return r;
        // Counted only after the message was written, so a full port repeats this root instead of
        // leaving it out.
        m_StateFlag++;
        *more = true;
        return 0;
    }
    kerr_t r = MmsProto::Encode_AssociationTellComplete(out, capacity, length);
    if (r < 0) return r;
    // The announcement is complete; only the peer's answers remain.
    m_SendStep = nullptr;
    return 0;
}

// Asks about the first root only; receiveOnAnalyzing sends the question about the next one as its
// reply to each good answer.
kerr_t MmsSynchronizer::triggerAnalysis(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    *more = false;
    m_AnalysisIndex = 0;
    uint32_t roots = 0;
    if (m_Facade == nullptr || m_Facade->getRootNum(&roots) < 0) {
        m_TargetMatched = 0;
        m_SendStep = nullptr;
        setState(&MmsSynchronizer::receiveOnNonAssociation);
        return 0;
    }
    // A field without roots has nothing to compare and counts as matched at once, with no message
    // sent.
    if (roots == 0) {
        m_TargetMatched = 1;
        m_SendStep = nullptr;
        setState(&MmsSynchronizer::receiveOnAnalyzed);
        return 0;
    }
    char name[MmsProto::kNameSize];
    if (rootName(0, name) < 0) return kFail;
    kerr_t r = MmsProto::Encode_AssociationTellParameter(out, capacity, m_Facade, name, length);
    if (r < 0) return r;
    if ((r = clearRootState()) < 0) return r;
    // Set once for the whole analysis: answers do not restart the time, so all roots together must
    // be done within kTimeoutMs.
    m_ElapsedMs = 0;
    enterFresh(&MmsSynchronizer::receiveOnAnalyzing);
    return 0;
}

// Sends the completion without telling any root first. A peer that is idle takes this as an
// association without a dump and marks all its roots as in step.
kerr_t MmsSynchronizer::triggerEstablish(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    *more = false;
    kerr_t r = MmsProto::Encode_AssociationTellComplete(out, capacity, length);
    if (r < 0) return r;
    enterFresh(&MmsSynchronizer::receiveOnAssociatingWithoutDump);
    return 0;
}

// Leaves the associated state when the request goes out, not when the answer comes, so changes
// that arrive in between are no longer applied.
kerr_t MmsSynchronizer::associationEndRequest(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    *more = false;
    kerr_t r = MmsProto::Encode_AssociationEnd(out, capacity, length);
    if (r < 0) return r;
    enterFresh(&MmsSynchronizer::receiveOnWaitAssociationEnd);
    return 0;
}

// Sends at most one message per call and asks for another slot until no root has anything left.
// Roots are tried in table order, so an earlier root with many changes goes first.
kerr_t MmsSynchronizer::doNotifying(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    *more = false;
    if (m_Facade == nullptr) return kFail;
    uint32_t roots = 0;
    if (m_Facade->getRootNum(&roots) < 0) roots = 0;
    bool roomShort = false;
    for (uint32_t i = 0; i < roots; ++i) {
        char name[MmsProto::kNameSize];
        if (rootName(i, name) < 0 || name[0] == 0) continue;
        const RootState* s = findRoot(name);
        // A root the peer has not confirmed is passed over; its changes stay in the record.
        if (s == nullptr || !(s->flags & ROOT_IN_STEP)) continue;
        const bool text = (s->flags & ROOT_LAYOUT_DIFFERS) != 0;
        unsigned char dirty = 0;
        kerr_t r;
        // A root with a dirty transaction is sent as a block, other changes one by one.
        if (m_Facade->getTransactionDirty(&dirty, name) >= 0 && dirty != 0)
            r = sendBlock(name, text, out, capacity, length);
        else
            r = sendSingle(name, text, out, capacity, length);
        if (r >= 0) {
            *more = true;
            return 0;
        }
        // Lack of room does not end the loop: a smaller change of a later root may still fit.
        // Other negative results, among them that there is no change, just lead on to the next
        // root.
        if (isRoom(r)) roomShort = true;
    }
    // A change that met a full port is still in the change record: the step
    // stays pending and is offered again when the port has room.
    if (roomShort) return kRoom;
    // Nothing left to send; the next notify sets the step again.
    m_SendStep = nullptr;
    return 0;
}

// The filter is itself a parameter image, read at the same address as the change. A value there
// that is not zero or empty keeps the parameter from being sent.
bool MmsSynchronizer::isFiltered(const char* root, const uint32_t* fast, const uint32_t* indices,
                                 uint32_t levels) const {
    if (m_Filter == nullptr || m_FilterSize == 0) return false;
    KVariant v;
    kerr_t r = MMS::DataAccessor::getPrmFast(&v, m_Filter, m_FilterSize, root, fast, indices, levels);
    // An address the filter does not hold is not filtered, so the change goes out.
    if ((r & 0xFFFF) != 0) return false;
    bool ok = false;
    switch (v.getType()) {
    case 0: case 1: return v.toUInt32(&ok) != 0;
    case 3: return v.toFloat(&ok) != 0.0f;
    // A string counts only from a reported length of 2; a length of 1 is treated as empty.
    case 2: return v.getStringLength(&ok) > 1;
    case 4: return v.getBinaryLength(&ok) != 0;
    default: return false;
    }
}

// Sends the first recorded change of a root. The final argument of getPrmFast decides what happens
// to the record: 0 only reads, 1 also takes the change out.
kerr_t MmsSynchronizer::sendSingle(const char* root, bool textAddress, uint8_t* out, uint32_t capacity,
                                   uint32_t* length) {
    uint32_t fast[kLevels] = {}, indices[kLevels] = {}, levels = 0;
    const uint32_t start[kLevels] = {}, startIndices[kLevels] = {};
    // Looked at first and taken out of the change record only once its
    // message is known to fit.
    kerr_t r = m_Facade->getChangedPrmAddrFast(fast, indices, &levels, kLevels, root, start, startIndices, 0, 0);
    if (r < 0) return r;
    KVariant value;
    // Taken out without a message, or it would be found first again each time and hold up the
    // changes behind it. The result 0 with length 0 makes doNotifying go on with the next change.
    if (isFiltered(root, fast, indices, levels)) {
        (void)m_Facade->getPrmFast(&value, nullptr, root, fast, indices, levels, 1);
        return 0;
    }
    char text[kTextAddressSize + 1] = {};
    // A change that cannot be named for the peer is dropped from the record too, for the same
    // reason.
    if (textAddress && m_Facade->cnvFastToStrAddr(text, sizeof text, root, fast, levels) < 0) {
        (void)m_Facade->getPrmFast(&value, nullptr, root, fast, indices, levels, 1);
        K_LOG("[W] MmsSynchronizer %s: no text address for a change of %s\n", m_Name, root);
        return kFail;
    }
    unsigned char tag = 0;
    // The tag read with the value tells where the change came from and goes into the factor that
    // is sent.
    if ((r = m_Facade->getPrmFast(&value, &tag, root, fast, indices, levels, 0)) < 0) {
        (void)m_Facade->getPrmFast(&value, nullptr, root, fast, indices, levels, 1);
        return r;
    }
    FactorConverter::ConvertedInfoOnSend info;
    FactorConverter::mmsFactorToCommFactor(&info, m_Server != 0, m_OwnFactor, tag);
    // Exactly one form of address is given: the text when the layouts differ, the fast address
    // otherwise.
    const char* addressText = textAddress ? text : nullptr;
    const uint32_t* addressFast = textAddress ? nullptr : fast;
    r = MmsProto::Encode_SetParameter(out, capacity, value, info.factor, m_Name, root, addressText, addressFast, indices,
                               levels, length);
    // Returns with the change still recorded, so nothing is lost. Other encoding errors go on and
    // do take it out, since trying again would fail in the same way.
    if (isRoom(r)) {
        *length = 0;
        return r;
    }
    // It fits: now read and take out together, so that a change made since
    // the first look travels too.
    if (m_Facade->getPrmFast(&value, &tag, root, fast, indices, levels, 1) >= 0) {
        FactorConverter::mmsFactorToCommFactor(&info, m_Server != 0, m_OwnFactor, tag);
        r = MmsProto::Encode_SetParameter(out, capacity, value, info.factor, m_Name, root, addressText, addressFast,
                                   indices, levels, length);
    }
    if (r < 0) {
        *length = 0;
    } else if (m_Server == 0) {
        // The record of values in flight is bounded by forgetting all of it at once. That costs
        // only precision: an echo whose entry is gone is handled like any other value of the
        // server.
        if (m_InFlight.size() >= kMaxInFlight) m_InFlight.clear();
        // Only the newest value per parameter is kept, which is what takesServerValue needs to
        // tell an old echo from the latest.
        m_InFlight[inFlightKey(root, fast, indices, levels)] = value;
    }
    return r;
}

// The NUL parts the name from the raw address bytes that follow. A name of 4 characters with 2
// levels gives 4 + 1 + 8 + 8 = 21 bytes. The bytes are in the machine's own order, so the key is
// for use within the process only.
std::string MmsSynchronizer::inFlightKey(const char* root, const uint32_t* fast, const uint32_t* indices,
                                         uint32_t levels) {
    std::string key(root != nullptr ? root : "");
    key.push_back('\0');
    key.append(reinterpret_cast<const char*>(fast), levels * sizeof *fast);
    key.append(reinterpret_cast<const char*>(indices), levels * sizeof *indices);
    return key;
}

// The server (the console) orders every change, its own and its clients':
// what it holds last is what both sides hold once the edits stop. It sends
// its own changes as 0xA1 and returns each change of a client to all,
// that client included, as 0xA0. The client writes the server's word
// unless a change of its own to the same parameter is still to go out (the
// server takes that one later), and drops an echo of an older value of its
// own while a newer one is on the way (its echo follows).
bool MmsSynchronizer::takesServerValue(uint32_t factor, const KVariant& value, const char* root,
                                       const uint32_t* fast, const uint32_t* indices, uint32_t levels) {
    // Example: the client sends 5 and then 7, so 7 is in flight. The echo of 5 differs and is
    // dropped; the echo of 7 matches and removes the entry. If the server's own 9 came in between,
    // it was written, and the echo of 7 then puts 7 back, as on the server.
    if (factor == 0xA0) {
        const auto it = m_InFlight.find(inFlightKey(root, fast, indices, levels));
        if (it != m_InFlight.end()) {
            if (!(it->second == value)) return false;
            m_InFlight.erase(it);
        }
    }
    unsigned char waiting = 0;
    // Looks without taking the change out: the client's newer edit stays recorded and will be
    // sent.
    if (m_Facade->isChangedFast(&waiting, root, fast, indices, levels, 0) >= 0 && waiting != 0) return false;
    KVariant here;
    // A value that is already here needs no write. If the local value cannot be read, the server's
    // is taken.
    return !(m_Facade->getPrmFast(&here, nullptr, root, fast, indices, levels, 0) >= 0 && here == value);
}

// Sends an imported collection as one image. It follows the pattern of sendSingle, with the
// imported mark in place of the change record.
kerr_t MmsSynchronizer::sendBlock(const char* root, bool textAddress, uint8_t* out, uint32_t capacity,
                                  uint32_t* length) {
    uint32_t fast[kLevels] = {}, indices[kLevels] = {}, levels = 0;
    const uint32_t start[kLevels] = {}, startIndices[kLevels] = {};
    kerr_t r =
        m_Facade->getImportedCollectionAddrFast(fast, indices, &levels, kLevels, root, start, startIndices, 0, 0);
    if (r < 0) return r;
    char text[kTextAddressSize + 1] = {};
    unsigned char imported = 0;
    // Without a text address the collection cannot be sent to this peer, and its mark is cleared
    // so that it does not come up again.
    if (textAddress && m_Facade->cnvFastToStrAddr(text, sizeof text, root, fast, levels) < 0) {
        (void)m_Facade->isImportedFast(&imported, root, fast, indices, levels, 1);
        return kFail;
    }
    r = MmsProto::Encode_SetParameterBlock(out, capacity, m_Facade, m_Filter, m_FilterSize,
                                    FactorConverter::commFactorForSetParamBlock(m_Server != 0, m_OwnFactor), m_Name,
                                    root, textAddress ? text : nullptr, textAddress ? nullptr : fast, indices, levels,
                                    length);
    // The mark is still set here, so the whole block is tried again once there is room.
    if (isRoom(r)) {
        *length = 0;
        return r;
    }
    (void)m_Facade->isImportedFast(&imported, root, fast, indices, levels, 1);
    // The mark is gone by now even if encoding failed, and the zero length keeps a half-written
    // message from going out.
    if (r < 0) *length = 0;
    return r;
}

// With three roots, three calls send one image each and the fourth sends nothing and restores the
// step that was pending before the transfer.
kerr_t MmsSynchronizer::triggerTransferAllParam(uint8_t* out, uint32_t capacity, uint32_t* length, bool* more) {
    *more = false;
    uint32_t roots = 0;
    if (m_Facade == nullptr || m_Facade->getRootNum(&roots) < 0) return kFail;
    // One root per call, so that every root's image leaves.
    if (m_TransferIndex < roots) {
        char name[MmsProto::kNameSize];
        if (rootName(m_TransferIndex, name) < 0) return kFail;
        kerr_t r = MmsProto::Encode_AssociationSetParameter(out, capacity, m_Facade, m_Filter, m_FilterSize, ORIGIN_LINK,
                                                     m_Name, name, length);
        // The index has not moved yet, so a full port leads to the same root again.
        if (r < 0) return r;
        ++m_TransferIndex;
        *more = true;
        return 0;
    }
    // May be null, in which case no further slot is asked for.
    m_SendStep = m_StepBeforeTransfer;
    m_StepBeforeTransfer = nullptr;
    *more = m_SendStep != nullptr;
    return 0;
}

// ------------------------------------------------------------------ receiving

kerr_t MmsSynchronizer::answerEnd(uint8_t* out, uint32_t capacity, uint32_t* length) {
    // Answered first: without room the request is held and comes back, and the association lives
    // on until then.
    kerr_t r = MmsProto::Encode_AssociationEndAnswer(out, capacity, length);
    if (r < 0) return r;
    m_TargetMatched = 0;
    m_SendStep = nullptr;
    setState(&MmsSynchronizer::receiveOnNonAssociation);
    return 0;
}

// Reached from several handlers when the last missing part of the handshake arrives. Flags and any
// step left are dropped, and setState reports the new state.
kerr_t MmsSynchronizer::becomeAssociated() {
    enterFresh(&MmsSynchronizer::receiveOnAssociated);
    KLIB::stopPoint("field:", m_Name);
    return 0;
}

// The idle end takes part in what the peer starts: a full association, one without a dump, or an
// analysis, whose questions it answers without changing its own state.
kerr_t MmsSynchronizer::receiveOnNonAssociation(uint8_t* out, uint32_t capacity, uint32_t* length,
                                                const uint8_t* in, uint32_t inLength, uint8_t* flags) {
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    if (r < 0) return r;
    switch (command) {
    case MmsProto::CMD_ASSOCIATION_BEGIN_REQUEST: {
        const char* name = nullptr;
        bool fromTarget = false;
        if ((r = MmsProto::Decode_AssociationBeginRequest(in, inLength, &name, &fromTarget)) < 0) return r;
        // Our own start is on its way: the peer will see it and answer it.
        if (!sameName(name, m_Name) || m_SendStep != nullptr) return 0;
        if ((r = clearRootState()) < 0) return r;
        m_StateFlag = 0;
        m_ElapsedMs = 0;
        // The direction turns round, as fromTarget is said from the peer's view: the peer wants
        // this end's content, so this end becomes the source.
        setState(fromTarget ? &MmsSynchronizer::receiveOnAssociatingWithSelf
                            : &MmsSynchronizer::receiveOnAssociatingWithTarget);
        m_SendStep = &MmsSynchronizer::doAssociating;
        *flags |= PORT_FLAG_MORE;
        return 0;
    }
    // A completion with no request before it comes from a peer that found the fields equal. No
    // roots were told, so all local ones are marked in step here.
    case MmsProto::CMD_ASSOCIATION_TELL_COMPLETE: {
        if ((r = MmsProto::Encode_AssociationTellCompleteAnswer(out, capacity, length)) < 0) return r;
        uint32_t roots = 0;
        if (m_Facade != nullptr && m_Facade->getRootNum(&roots) >= 0 && extendRootIdCounts(roots + 2) >= 0) {
            for (uint32_t i = 0; i < roots; ++i) {
                // A table never filled would leave every root unsent.
                if (m_RootStates[i].name[0] == 0) (void)rootName(i, m_RootStates[i].name);
                m_RootStates[i].flags |= ROOT_IN_STEP | ROOT_LOCAL;
            }
        }
        return becomeAssociated();
    }
    case MmsProto::CMD_ASSOCIATION_TELL_COMPLETE_ANSWER:
        return becomeAssociated();
    case MmsProto::CMD_ASSOCIATION_END:
        return answerEnd(out, capacity, length);
    // One step of the peer's analysis. The decoder compares the root with the local field, and the
    // answer carries both results back.
    case MmsProto::CMD_ASSOCIATION_TELL_PARAMETER: {
        const char* root = nullptr;
        bool layoutSame = false, contentSame = false;
        if ((r = MmsProto::Decode_AssociationTellParameter(in, inLength, m_Facade, &root, &layoutSame, &contentSame)) < 0)
            return r;
        return MmsProto::Encode_AssociationTellParameterAnswer(out, capacity, root, layoutSame, contentSame, length);
    }
    default:
        return 0;
    }
}

// This end is the receiver: it takes blocks and sends no images.
kerr_t MmsSynchronizer::receiveOnAssociatingWithTarget(uint8_t* o, uint32_t c, uint32_t* l, const uint8_t* in,
                                                       uint32_t n, uint8_t* f) {
    return receiveOnAssociating(false, o, c, l, in, n, f);
}

kerr_t MmsSynchronizer::receiveOnAssociatingWithSelf(uint8_t* o, uint32_t c, uint32_t* l, const uint8_t* in,
                                                     uint32_t n, uint8_t* f) {
    // Each message from the peer restarts the time-out, so as the source this end gives up after a
    // silence and not after a total duration.
    m_ElapsedMs = 0;
    return receiveOnAssociating(true, o, c, l, in, n, f);
}

// Both sides announce and both answer, in an order that is not fixed. The two STATE_ marks
// remember which half came first, and whichever comes second completes the association.
kerr_t MmsSynchronizer::receiveOnAssociating(bool withSelf, uint8_t* out, uint32_t capacity, uint32_t* length,
                                             const uint8_t* in, uint32_t inLength, uint8_t*) {
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    // A message that cannot be read is dropped without an error, unlike in the associated state.
    if (r < 0) return 0;
    switch (command) {
    case MmsProto::CMD_ASSOCIATION_TELL_COMPLETE:
        // The answer must be written before the mark is set or the state left: without room the
        // completion is offered again and handled anew.
        if ((r = MmsProto::Encode_AssociationTellCompleteAnswer(out, capacity, length)) < 0) return r;
        if (m_StateFlag & STATE_OWN_COMPLETE_ANSWERED) return becomeAssociated();
        m_StateFlag |= STATE_PEER_COMPLETE_ARRIVED;
        return 0;
    case MmsProto::CMD_ASSOCIATION_TELL_COMPLETE_ANSWER:
        if (m_StateFlag & STATE_PEER_COMPLETE_ARRIVED) return becomeAssociated();
        m_StateFlag |= STATE_OWN_COMPLETE_ANSWERED;
        return 0;
    case MmsProto::CMD_ASSOCIATION_END:
        return answerEnd(out, capacity, length);
    case MmsProto::CMD_ASSOCIATION_TELL_PARAMETER: {
        if (m_Facade == nullptr) return kFail;
        const char* root = nullptr;
        bool layoutSame = false, contentSame = false;
        if ((r = MmsProto::Decode_AssociationTellParameter(in, inLength, m_Facade, &root, &layoutSame, &contentSame)) < 0)
            return r;
        if (root == nullptr || root[0] == 0) return 0;
        // The source sends a root's image only where the peer's content differs, as the reply to
        // the peer's announcement of that root. Roots not held here are skipped.
        if (withSelf && !contentSame && (rootState(root) & ROOT_LOCAL)) {
            r = MmsProto::Encode_AssociationSetParameter(out, capacity, m_Facade, m_Filter, m_FilterSize, ORIGIN_LINK,
                                                  m_Name, root, length);
            // The root is not marked yet, so a held announcement runs through the same lines again
            // when there is room.
            if (r < 0) {
                *length = 0;
                return r;
            }
        }
        return setRootState(root, layoutSame);
    }
    case MmsProto::CMD_SET_PARAMETER_BLOCK:
        // The source ignores blocks, as its own content is the one that stands.
        return withSelf ? 0 : applySetParameterBlock(in, inLength, true);
    default:
        return 0;
    }
}

// Settled state: changes and blocks are applied, an end request is answered, and other readable
// messages are ignored.
kerr_t MmsSynchronizer::receiveOnAssociated(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in,
                                            uint32_t inLength, uint8_t*) {
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    if (r < 0) return r;
    switch (command) {
    case MmsProto::CMD_SET_PARAMETER:
        return applySetParameter(in, inLength, out, capacity, length);
    case MmsProto::CMD_SET_PARAMETER_BLOCK:
        return applySetParameterBlock(in, inLength, false);
    case MmsProto::CMD_ASSOCIATION_END:
        return answerEnd(out, capacity, length);
    default:
        return 0;
    }
}

// Each good answer marks its root and asks for the next. With three roots the answers for 0 and 1
// bring the questions for 1 and 2, and the answer for 2 ends the analysis as matched.
kerr_t MmsSynchronizer::receiveOnAnalyzing(uint8_t* out, uint32_t capacity, uint32_t* length, const uint8_t* in,
                                           uint32_t inLength, uint8_t*) {
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    if (r < 0) return r;
    if (command == MmsProto::CMD_ASSOCIATION_END) return answerEnd(out, capacity, length);
    if (command != MmsProto::CMD_ASSOCIATION_TELL_PARAMETER_ANSWER) return 0;
    if (m_Facade == nullptr) {
        m_TargetMatched = 0;
        setState(&MmsSynchronizer::receiveOnNonAssociation);
        return 0;
    }
    uint32_t result = 0;
    const char* root = nullptr;
    bool layoutSame = false, contentSame = false;
    if (MmsProto::Decode_AssociationTellParameterAnswer(in, inLength, &result, &root, &layoutSame, &contentSame) < 0)
        return 0;
    char local[MmsProto::kNameSize];
    uint32_t roots = 0;
    // The first difference settles it: a negative result, another root than the one asked for, or
    // a differing layout or content ends the analysis as not matched, and later roots are neither
    // asked nor marked.
    if ((result & 0x80000000u) || m_Facade->getRootNum(&roots) < 0 || rootName(m_AnalysisIndex, local) < 0 ||
        !sameName(local, root) || !layoutSame || !contentSame) {
        m_TargetMatched = 0;
        setState(&MmsSynchronizer::receiveOnAnalyzed);
        return 0;
    }
    if (m_AnalysisIndex + 1 >= roots) {
        m_TargetMatched = 1;
        setState(&MmsSynchronizer::receiveOnAnalyzed);
    } else {
        char next[MmsProto::kNameSize];
        if (rootName(m_AnalysisIndex + 1, next) < 0) return kFail;
        // Returns before the index moves, so the same answer can be handled again.
        if ((r = MmsProto::Encode_AssociationTellParameter(out, capacity, m_Facade, next, length)) < 0) {
            *length = 0;
            return r;
        }
    }
    // The mark is what lets doNotifying send changes of this root if synchronizeWithoutDump
    // follows.
    if (m_AnalysisIndex < m_RootStateCount) m_RootStates[m_AnalysisIndex].flags |= ROOT_IN_STEP;
    m_AnalysisIndex++;
    return 0;
}

// Checks only that the message can be read, and replies to nothing: the next move is this end's
// own.
kerr_t MmsSynchronizer::receiveOnAnalyzed(uint8_t*, uint32_t, uint32_t*, const uint8_t* in, uint32_t inLength,
                                          uint8_t*) {
    uint32_t command = 0;
    return cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
}

// Messages other than the answer are dropped, for instance changes the peer sent before it saw the
// request. If the answer stays away, periodicHandle returns to idle.
kerr_t MmsSynchronizer::receiveOnWaitAssociationEnd(uint8_t*, uint32_t, uint32_t*, const uint8_t* in,
                                                    uint32_t inLength, uint8_t*) {
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    if (r < 0) return r;
    // The awaited answer ends the wait.
    if (command == MmsProto::CMD_ASSOCIATION_END_ANSWER) {
        m_TargetMatched = 0;
        setState(&MmsSynchronizer::receiveOnNonAssociation);
    }
    return 0;
}

// Waits for the answer to the completion sent by triggerEstablish; periodicHandle limits the wait.
kerr_t MmsSynchronizer::receiveOnAssociatingWithoutDump(uint8_t*, uint32_t, uint32_t*, const uint8_t* in,
                                                        uint32_t inLength, uint8_t*) {
    uint32_t command = 0;
    kerr_t r = cnpGetCommand(in, inLength, CNP_VERSION, &command, nullptr);
    if (r < 0) return r;
    // The peer's answer completes an association that needed no transfer.
    if (command == MmsProto::CMD_ASSOCIATION_TELL_COMPLETE_ANSWER) return becomeAssociated();
    return 0;
}

// Applies one change from the peer. A client decides through takesServerValue, a server through
// the converted factor, and a server also makes sure that the sender gets an echo.
kerr_t MmsSynchronizer::applySetParameter(const uint8_t* in, uint32_t inLength, uint8_t* out, uint32_t capacity,
                                          uint32_t* length) {
    if (m_Facade == nullptr) return kArg;
    KVariant value;
    uint32_t factor = 0, fast[kLevels] = {}, indices[kLevels] = {}, levels = 0;
    const char *sync = nullptr, *root = nullptr, *text = nullptr;
    if (MmsProto::Decode_SetParameter(in, inLength, &value, &factor, &sync, &root, &text, fast, indices, &levels, kLevels) <
            0 ||
        sync == nullptr || !sameName(sync, m_Name))
        return kMalformed;
    root = rootOrNull(root);
    // An address unknown here is no error: the peer may have parameters this field lacks.
    if (!fastFromText(*m_Facade, fast, root, text, levels)) return 0;
    FactorConverter::ConvertedInfoOnReceive info;
    FactorConverter::commFactorToMmsFactor(&info, m_Server != 0, m_OwnFactor, factor);
    if (m_Server == 0) {
        // A test before the write; the keeper given to setPrmFast repeats the part about own edits
        // while the write is locked.
        if (!takesServerValue(factor, value, root, fast, indices, levels)) return 0;
        // An echo the server's order made final is the server's value.
        info.apply = 1;
        info.factor = 0xF0;
    }
    // Only a server gets here with apply unset, as the client has just set it.
    if (!info.apply) return 0;
    const OwnEditKeeper keeper(*m_Facade, root, fast, indices, levels);
    // The keeper goes along only on a client. The server takes each change it accepts, even over
    // an edit of its own that is still to go out.
    kerr_t r = m_Facade->setPrmFast(value, root, fast, indices, levels, info.factor, info.serverSide, 0, 0,
                                    m_Server == 0 ? &keeper : nullptr);
    // The link stays: one refused value does not make the peers disagree on
    // anything else.
    if (r < 0)
        K_LOG_PEER_KIND((uint32_t)r, "[W] MmsSynchronizer %s: a received change of %s was not written (0x%08x)\n",
                        m_Name, KLIB::LogText(root).c_str(), (unsigned)r);
    // Every change of a client comes back to it. One that changed nothing
    // here (the value was there already) makes no change to return: its
    // echo goes to the sender alone, now, so that it knows the server holds
    // it.
    if (r >= 0 && (r & kChanged) == 0 && m_Server != 0 && out != nullptr && length != nullptr) {
        // The echo carries the value read back from the field and not the one received, in the
        // same form of address the sender used.
        KVariant held;
        FactorConverter::ConvertedInfoOnSend echo;
        FactorConverter::mmsFactorToCommFactor(&echo, true, m_OwnFactor, info.factor);
        if (m_Facade->getPrmFast(&held, nullptr, root, fast, indices, levels, 0) >= 0 &&
            MmsProto::Encode_SetParameter(out, capacity, held, echo.factor, m_Name, root, text,
                                          text != nullptr ? nullptr : fast, indices, levels, length) < 0)
            *length = 0;
    }
    return 0;
}

// Imports a whole image at an address. A failed import is logged and still gives 0, so the link
// stays up.
kerr_t MmsSynchronizer::applySetParameterBlock(const uint8_t* in, uint32_t inLength, bool associating) {
    if (m_Facade == nullptr) return kArg;
    const uint8_t *block = nullptr, *filter = nullptr;
    uint32_t blockSize = 0, filterSize = 0, factor = 0, fast[kLevels] = {}, indices[kLevels] = {}, levels = 0;
    const char *sync = nullptr, *root = nullptr, *text = nullptr;
    if (MmsProto::Decode_SetParameterBlock(in, inLength, &block, &blockSize, &filter, &filterSize, &factor, &sync, &root,
                                    &text, fast, indices, &levels, kLevels) < 0 ||
        sync == nullptr || !sameName(sync, m_Name))
        return kMalformed;
    root = rootOrNull(root);
    if (!fastFromText(*m_Facade, fast, root, text, levels)) return 0;
    FactorConverter::ConvertedInfoOnReceive info;
    FactorConverter::commFactorToMmsFactor(&info, m_Server != 0, m_OwnFactor, factor);
    if (!info.apply || block == nullptr) return 0;
    // While associating, the import is made with 0 here instead of the converted server side mark,
    // since the content comes from the dump and not from a running change.
    const uint8_t ownRecord = associating ? 0 : info.serverSide;
    // The import call takes a pointer to non-const data; the bytes still belong to the received
    // message.
    void* image = const_cast<uint8_t*>(block);
    kerr_t r = m_Facade->importDataFast(image, blockSize, filter, filterSize, root, fast, indices, levels, info.factor,
                                        ownRecord, 0, nullptr);
    if (r < 0 && filter != nullptr && filterSize != 0) {
        // The peer's filter is in its own layout: bring it into ours through
        // a scratch copy of the field and try again.
        MMS::IField* alternate = nullptr;
        if (m_Facade->createAlternateField(&alternate) >= 0 && alternate != nullptr) {
            // The filter is loaded into the scratch field as if it were content, without a filter
            // of its own, so that it can be read back out in this layout.
            void* filterCopy = const_cast<uint8_t*>(filter);
            uint32_t size = 0, written = 0;
            if (alternate->importDataFast(filterCopy, filterSize, nullptr, 0, root, fast, indices, levels, 0, 0, 0, 0,
                                          nullptr) >= 0 &&
                alternate->getExportDataSizeFast(&size, root, fast, levels, 0) >= 0 && size != 0) {
                // If the memory or the export fails, r keeps the error of the first import, and
                // the block is logged as not imported.
                uint8_t* local = new (std::nothrow) uint8_t[size];
                if (local != nullptr &&
                    alternate->exportDataFast(local, &written, size, root, fast, indices, levels, 0, 0, 0, 0, 0,
                                              nullptr) >= 0)
                    r = m_Facade->importDataFast(image, blockSize, local, written, root, fast, indices, levels,
                                                 info.factor, ownRecord, 0, nullptr);
                // Freed after the import that read it; the scratch field is given back on every
                // path once it was made.
                delete[] local;
            }
            (void)m_Facade->destroyAlternateField(alternate);
        }
    }
    if (r < 0)
        K_LOG_PEER_KIND((uint32_t)r, "[W] MmsSynchronizer %s: a received block of %s was not imported (0x%08x)\n",
                        m_Name, KLIB::LogText(root).c_str(), (unsigned)r);
    return 0;
}

}  // namespace ComControl
