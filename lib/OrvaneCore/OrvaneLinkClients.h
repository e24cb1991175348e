// The console's record of the clients on its link: what each slot registered
// ("SetClientType"), whether its memories were prepared, what its directory
// synchronisation has shown, and the verdicts that follow: may it register,
// may it write into the synchronised folders, may its "onSynchronized" end
// its synchronisation, has it kept the console waiting too long.
//
// A client that sends its memories into the console has the console's banks
// cleared for it, so the console takes its word for nothing: its end of the
// synchronisation counts only once every folder's first pass was announced
// and taken here, and not when its scene list (synchronised before the
// folders) names scenes and none of their files came.
// While its last report still counts files of a first pass (the report that
// says the pass is over may follow the end on the link), the end waits for
// it. Registering again changes nothing (the first registration stands).
//
// No I/O and no clock of its own: the link thread feeds it (times in ms of
// its own count) and acts on the answers.
#ifndef ORVANECORE_ORVANELINKCLIENTS_H
#define ORVANECORE_ORVANELINKCLIENTS_H

#include <stdint.h>

#include <string>

#include "OrvaneCore/SyncStatusInfo.h"

namespace ORVANE {

class OrvaneLinkClients {
public:
    static constexpr unsigned int kSlots = 15;
    static constexpr unsigned int kDirs = 5;
    // A registered editor, or a client sending its memories in, that has
    // not started its directory synchronisation this long after the console
    // answered its registration is dropped: it would hold the editor's place
    // (or the console's banks cleared) without synchronising anything.
    static constexpr uint32_t kSyncStartLimitMs = 10000;
    // Once started, such a synchronisation that brings nothing more (no
    // field, no file or part of one, no end) for this long is dropped as
    // well: a keep-alive is no progress. The console's link silence limit
    // (setProgressLimit), 10 s unless its settings say otherwise.
    static constexpr uint32_t kSyncProgressLimitMs = 10000;

    // What the link unit shows of one folder of a client.
    struct DirView {
        bool started = false;       // the client started the folder's synchronisation
        bool peerPushing = false;   // ... and pushes it, its first pass taken here
        uint32_t received = 0;      // files it sent or removed here since
    };

    // Why the slot may not register so; null when it may. type and
    // direction as "SetClientType" gives them (direction 1: the client
    // sends its memories, 2: it takes the console's).
    const char* registrationRefusal(unsigned int slot, const std::string& type, unsigned int direction) const;
    // The registration took (the executor wrote it).
    void registered(unsigned int slot, const std::string& type, unsigned int direction);
    // The console answered the registration ("onSetClientType") at nowMs;
    // for a client sending its memories, they were set aside and cleared.
    void answered(unsigned int slot, uint32_t nowMs);
    // Its latest "NotifySyncStatus".
    void reported(unsigned int slot, const SyncStatusInfo& status);
    // The link unit's folders of the slot, as they are now.
    void observe(unsigned int slot, const DirView (&dirs)[kDirs]);
    // Of the scenes the console's scene list names now, those whose file is
    // in its bank.
    void observeScenes(unsigned int slot, unsigned int named, unsigned int present);
    // What the client's "onSynchronized" does: ends its synchronisation
    // (a client sending its memories in) now, once its report says the first
    // pass is over, or not at all (why: the reason).
    enum EndVerdict { END_NOW, END_WAITS, END_REFUSED };
    EndVerdict claimEnd(unsigned int slot, const char** why = nullptr);
    // A claimed end that may come now.
    bool isEndDue(unsigned int slot) const;
    // Its synchronisation completed (either direction).
    void completed(unsigned int slot);
    // The slot is free again.
    void left(unsigned int slot);
    // What the link unit shows of the slot's synchronisation as a whole
    // (its fields, folders, files and the bytes of those under way), as one
    // value that changes with any progress; nowMs when it was seen.
    void observeProgress(unsigned int slot, uint64_t progress, uint32_t nowMs);
    void setProgressLimit(uint32_t ms) { m_ProgressLimitMs = ms; }
    uint32_t progressLimit() const { return m_ProgressLimitMs; }

    // The client's pushes and removals in the synchronised folders are
    // taken: it sends its memories and they were prepared for it, or its
    // synchronisation has completed.
    bool mayWrite(unsigned int slot) const;
    // A client that must have started its synchronisation by now and has not.
    bool isStartOverdue(unsigned int slot, uint32_t nowMs) const;
    // A client whose started synchronisation has brought nothing for the
    // progress limit (see kSyncProgressLimitMs).
    bool isStalled(unsigned int slot, uint32_t nowMs) const;
    // The verdict on an end claimed now, without claiming it.
    EndVerdict endVerdict(unsigned int slot, const char** why = nullptr) const;
    bool isRegistered(unsigned int slot) const { return slot < kSlots && m_Slots[slot].direction != 0; }
    bool isCompleted(unsigned int slot) const { return slot < kSlots && m_Slots[slot].completed; }
    unsigned int direction(unsigned int slot) const { return slot < kSlots ? m_Slots[slot].direction : 0; }
    const std::string& type(unsigned int slot) const;

private:
    struct Slot {
        std::string type;
        unsigned int direction = 0;
        bool answered = false;
        uint32_t answeredAt = 0;
        bool started = false;
        bool completed = false;
        bool endClaimed = false;
        unsigned int namedScenes = 0, presentScenes = 0;
        DirView dirs[kDirs];
        // Per folder: the first-pass count of the last report, and the most
        // any report announced.
        uint32_t lastFirstPass[kDirs] = {};
        uint32_t mostFirstPass[kDirs] = {};
        uint64_t progress = 0;
        uint32_t progressAt = 0;
    };

    // Limited like the start: an editor holds the editor's place, a client
    // sending its memories holds the console's banks.
    static bool isLimited(const Slot& s) { return s.type == "Editor" || s.direction == 1; }

    Slot m_Slots[kSlots];
    uint32_t m_ProgressLimitMs = kSyncProgressLimitMs;
};

}  // namespace ORVANE

#endif
