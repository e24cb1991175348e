/*
 * Records what each link slot has done as flags, counts and times, and derives from them whether a
 * client may register, write or end its synchronisation, and whether it has taken too long. A slot
 * passes through registered(), answered(), the observations and reports, and completed(); left()
 * empties it. Direction 0 marks a free slot, which the observations and reports ignore. There is
 * no lock, so calls must not overlap.
 */
#include "OrvaneCore/OrvaneLinkClients.h"

namespace ORVANE {

namespace {

// type() returns a reference, so a slot out of range needs an empty string that outlives the call.
const std::string kNoType;

bool isEditor(const std::string& type) { return type == "Editor"; }

}  // namespace

const std::string& OrvaneLinkClients::type(unsigned int slot) const {
    return slot < kSlots ? m_Slots[slot].type : kNoType;
}

const char* OrvaneLinkClients::registrationRefusal(unsigned int slot, const std::string& type,
                                                   unsigned int direction) const {
    if (slot >= kSlots) return "no such client";
    if (isRegistered(slot)) return "it has registered already";
    // What registers nothing is refused by the registration itself.
    if (type.empty() || direction == 0) return nullptr;
    const bool sends = direction == 1;
    // With an editor in slot 0, a newcomer of another type is refused if it sends (direction 1)
    // but accepted if it receives. A sender stands in the way only until it has completed, an
    // editor until it has left.
    for (unsigned int other = 0; other < kSlots; ++other) {
        const Slot& o = m_Slots[other];
        if (other == slot || o.direction == 0) continue;
        if (isEditor(type) && isEditor(o.type)) return "another editor holds the console";
        if (sends && o.direction == 1 && !o.completed) return "another client is sending its memories to the console";
        // The banks are cleared for the sending client: an editor would take
        // them for the console's memories.
        if (isEditor(type) && o.direction == 1 && !o.completed) return "a client is sending its memories to the console";
        // Clearing the console's banks would clear the online editor's too.
        if (sends && isEditor(o.type)) return "an editor holds the console";
    }
    return nullptr;
}

void OrvaneLinkClients::registered(unsigned int slot, const std::string& type, unsigned int direction) {
    if (slot >= kSlots || direction == 0 || type.empty()) return;
    Slot& s = m_Slots[slot];
    // Drops all flags, counts and times at once. Nothing is checked against the other slots here,
    // so registrationRefusal() has to be asked first.
    s = Slot();
    s.type = type;
    // Anything but 1 takes the console's memories (the registration
    // prepares it so).
    s.direction = direction == 1 ? 1 : 2;
}

void OrvaneLinkClients::answered(unsigned int slot, uint32_t nowMs) {
    // Only the first answer counts; a repeated one would push the time limits back. progressAt is
    // set too, so that isStalled() has a starting point before any progress is seen.
    if (!isRegistered(slot) || m_Slots[slot].answered) return;
    m_Slots[slot].answered = true;
    m_Slots[slot].answeredAt = nowMs;
    m_Slots[slot].progressAt = nowMs;
}

void OrvaneLinkClients::observeProgress(unsigned int slot, uint64_t progress, uint32_t nowMs) {
    if (!isRegistered(slot)) return;
    Slot& s = m_Slots[slot];
    if (s.progress == progress) return;
    s.progress = progress;
    s.progressAt = nowMs;
}

bool OrvaneLinkClients::isStalled(unsigned int slot, uint32_t nowMs) const {
    if (!isRegistered(slot)) return false;
    const Slot& s = m_Slots[slot];
    if (!s.answered || !s.started || s.completed || !isLimited(s)) return false;
    // The unsigned difference stays right when the millisecond count wraps: from 0xFFFFFFF0 to
    // 0x2700 it gives 0x2710, which is 10000 and reaches the default limit.
    return (uint32_t)(nowMs - s.progressAt) >= m_ProgressLimitMs;
}

void OrvaneLinkClients::reported(unsigned int slot, const SyncStatusInfo& status) {
    if (!isRegistered(slot)) return;
    Slot& s = m_Slots[slot];
    for (unsigned int d = 0; d < kDirs; ++d) {
        const uint32_t firstPass = status.directory(d).initSyncNum;
        s.lastFirstPass[d] = firstPass;
        // Never goes down, while lastFirstPass follows each report: endVerdict() needs both.
        if (firstPass > s.mostFirstPass[d]) s.mostFirstPass[d] = firstPass;
    }
}

void OrvaneLinkClients::observe(unsigned int slot, const DirView (&dirs)[kDirs]) {
    if (!isRegistered(slot)) return;
    Slot& s = m_Slots[slot];
    for (unsigned int d = 0; d < kDirs; ++d) {
        s.dirs[d] = dirs[d];
        // Stays set once any folder has started after the answer, even if a later view shows none
        // started.
        if (dirs[d].started && s.answered) s.started = true;
    }
}

OrvaneLinkClients::EndVerdict OrvaneLinkClients::endVerdict(unsigned int slot, const char** why) const {
    const char* reason = nullptr;
    EndVerdict verdict = END_REFUSED;
    const Slot* s = isRegistered(slot) ? &m_Slots[slot] : nullptr;
    bool overInReport = true;
    if (s != nullptr) {
        // With reports of 10 and then 4 files and 7 received, the folder still waits, as 4 > 0 and
        // 7 < 10. A report of 0, or the 10th file, settles it. One unsettled folder holds up the
        // whole end.
        for (unsigned int d = 0; d < kDirs; ++d) {
            // A last report lost on the way is made good by the files
            // themselves: all it announced have come.
            if (s->lastFirstPass[d] > 0 && s->dirs[d].received < s->mostFirstPass[d]) overInReport = false;
        }
    }
    if (s == nullptr) {
        reason = "it has not registered";
    } else if (s->direction != 1) {
        reason = "it takes the console's memories";
    } else if (s->completed) {
        reason = "its synchronisation has completed already";
    } else if (!s->answered) {
        reason = "its registration was not answered";
    } else {
        for (unsigned int d = 0; d < kDirs && reason == nullptr; ++d)
            if (!s->dirs[d].peerPushing) reason = "it did not send every folder";
        // (A folder's count in the reports takes in names of other kinds,
        // which no folder sends: it announces nothing for sure.)
        if (reason == nullptr && s->namedScenes > 0 && s->presentScenes == 0)
            reason = "none of the scenes its scene list names has come";
        if (reason == nullptr) verdict = overInReport ? END_NOW : END_WAITS;
        if (verdict == END_WAITS) reason = "its report has files of the first pass still to come";
    }
    // Null only for END_NOW; a waiting end has a reason as well.
    if (why != nullptr) *why = reason;
    return verdict;
}

OrvaneLinkClients::EndVerdict OrvaneLinkClients::claimEnd(unsigned int slot, const char** why) {
    const EndVerdict verdict = endVerdict(slot, why);
    // Only a waiting end is remembered, as END_NOW is for the caller to act on at once. The index
    // is valid: an unregistered slot never gets END_WAITS.
    if (verdict == END_WAITS) m_Slots[slot].endClaimed = true;
    return verdict;
}

bool OrvaneLinkClients::isEndDue(unsigned int slot) const {
    // The verdict is worked out afresh each time. After completed() it is END_REFUSED, so an end
    // does not come due twice.
    return isRegistered(slot) && m_Slots[slot].endClaimed && endVerdict(slot) == END_NOW;
}

void OrvaneLinkClients::observeScenes(unsigned int slot, unsigned int named, unsigned int present) {
    if (!isRegistered(slot)) return;
    m_Slots[slot].namedScenes = named;
    m_Slots[slot].presentScenes = present;
}

void OrvaneLinkClients::completed(unsigned int slot) {
    if (isRegistered(slot)) m_Slots[slot].completed = true;
}

void OrvaneLinkClients::left(unsigned int slot) {
    if (slot < kSlots) m_Slots[slot] = Slot();
}

bool OrvaneLinkClients::mayWrite(unsigned int slot) const {
    if (!isRegistered(slot)) return false;
    const Slot& s = m_Slots[slot];
    // A sender may write from the answer on, a receiver only after completing.
    return s.completed || (s.direction == 1 && s.answered);
}

bool OrvaneLinkClients::isStartOverdue(unsigned int slot, uint32_t nowMs) const {
    if (!isRegistered(slot)) return false;
    const Slot& s = m_Slots[slot];
    // Applies only before the start; from then on isStalled() takes over. Answered at 5000 ms, a
    // client is overdue from 15000 ms.
    if (!s.answered || s.started || s.completed || !isLimited(s)) return false;
    return (uint32_t)(nowMs - s.answeredAt) >= kSyncStartLimitMs;
}

}  // namespace ORVANE
