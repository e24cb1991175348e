// The link's registration and synchronisation events, as a peer may send
// them in any order and with any field text, through the console's record of
// its clients, which decides what reaches device control: a "PrepareToSync"
// (the console's banks set aside and cleared) for each registration it lets
// through, a "Synchronized" (the copy kept aside dropped) for each end. Device
// control is modelled by what it would keep aside and drop; a completion that
// no synchronisation proved, a second preparation of one registration, two
// editors or two senders at once, or a write let through that no
// synchronisation may make, aborts.
//
// One event a line: "R slot fields" (SetClientType), "A slot" (the console
// answered it), "S slot fields" (NotifySyncStatus), "D slot flags received"
// (the unit's folders: per folder '0' idle, '1' started, '2' pushed by the
// peer), "N slot named present" (the scenes the list names, and there),
// "E slot" (onSynchronized), "L slot" (the peer left), "P slot value" (what
// its synchronisation has brought, as one value), "T ms" (time goes).
#include <stdint.h>
#include <stdlib.h>

#include <sstream>
#include <string>

#include "OrvaneCore/OrvaneEventExecutor.h"
#include "OrvaneCore/OrvaneLinkClients.h"

namespace {

using ORVANE::OrvaneLinkClients;

struct DeviceControlModel {
    // Per slot: its memories were set aside for it (PrepareToSync in the
    // direction that clears), and its synchronisation dropped them.
    bool prepared[OrvaneLinkClients::kSlots] = {};
    bool completed[OrvaneLinkClients::kSlots] = {};
    bool pushedAll[OrvaneLinkClients::kSlots] = {};
};

void check(bool ok) {
    if (!ok) abort();
}

void checkInvariants(const OrvaneLinkClients& clients, const DeviceControlModel& dc) {
    unsigned int editors = 0, senders = 0, editor = 0, sender = 0;
    for (unsigned int s = 0; s < OrvaneLinkClients::kSlots; ++s) {
        if (!clients.isRegistered(s)) {
            check(!clients.mayWrite(s));
            continue;
        }
        if (clients.type(s) == "Editor") {
            ++editors;
            editor = s;
        }
        if (clients.direction(s) == 1 && !clients.isCompleted(s)) {
            ++senders;
            sender = s;
        }
        if (clients.mayWrite(s)) check(clients.isCompleted(s) || (clients.direction(s) == 1 && dc.prepared[s]));
    }
    check(editors <= 1);
    check(senders <= 1);
    // The banks cleared for a sender are no editor's.
    check(editors == 0 || senders == 0 || editor == sender);
}

void end(OrvaneLinkClients& clients, DeviceControlModel& dc, unsigned int slot) {
    // Device control drops the copy kept aside: only for a sender whose
    // every folder the peer pushed, and only once.
    check(clients.direction(slot) == 1 && dc.prepared[slot] && dc.pushedAll[slot] && !dc.completed[slot]);
    dc.completed[slot] = true;
    clients.completed(slot);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 8192) return 0;
    OrvaneLinkClients clients;
    DeviceControlModel dc;
    uint32_t now = 0;
    std::istringstream lines(std::string((const char*)data, size));
    for (std::string line; std::getline(lines, line);) {
        if (line.size() < 2) continue;
        std::istringstream in(line.substr(1));
        unsigned int slot = 0;
        in >> slot;
        std::string rest;
        std::getline(in, rest);
        if (!rest.empty() && rest[0] == ' ') rest.erase(0, 1);
        switch (line[0]) {
        case 'R': {
            std::string type;
            unsigned int direction = 0;
            ORVANE::OrvaneEventExecutor::clientTypeOf(rest.c_str(), type, direction);
            const bool again = clients.isRegistered(slot);
            if (clients.registrationRefusal(slot, type, direction) != nullptr || type.empty() || direction == 0) {
                // Refused: nothing registered anew, nothing prepared again.
                if (again) check(clients.isRegistered(slot));
                break;
            }
            check(!again);
            clients.registered(slot, type, direction);
            if (slot < OrvaneLinkClients::kSlots) dc.prepared[slot] = direction == 1;
            break;
        }
        case 'A': clients.answered(slot, now); break;
        case 'S': {
            ORVANE::SyncStatusInfo status;
            ORVANE::OrvaneEventExecutor::syncStatusOf(rest.c_str(), status);
            clients.reported(slot, status);
            if (slot < OrvaneLinkClients::kSlots && clients.isEndDue(slot)) end(clients, dc, slot);
            break;
        }
        case 'D': {
            std::istringstream f(rest);
            std::string flags;
            uint32_t received = 0;
            f >> flags >> received;
            OrvaneLinkClients::DirView dirs[OrvaneLinkClients::kDirs];
            bool all = true;
            for (unsigned int d = 0; d < OrvaneLinkClients::kDirs; ++d) {
                const char c = d < flags.size() ? flags[d] : '0';
                dirs[d].started = c == '1' || c == '2';
                dirs[d].peerPushing = c == '2';
                dirs[d].received = d == 0 ? received : 0;
                all = all && dirs[d].peerPushing;
            }
            clients.observe(slot, dirs);
            if (slot < OrvaneLinkClients::kSlots) {
                dc.pushedAll[slot] = all;
                if (clients.isEndDue(slot)) end(clients, dc, slot);
            }
            break;
        }
        case 'N': {
            unsigned int named = 0, present = 0;
            std::istringstream f(rest);
            f >> named >> present;
            clients.observeScenes(slot, named, present);
            break;
        }
        case 'E':
            if (clients.claimEnd(slot) == OrvaneLinkClients::END_NOW) end(clients, dc, slot);
            break;
        case 'L':
            clients.left(slot);
            if (slot < OrvaneLinkClients::kSlots) dc.prepared[slot] = dc.completed[slot] = dc.pushedAll[slot] = false;
            break;
        case 'P': {
            uint64_t value = 0;
            std::istringstream(rest) >> value;
            clients.observeProgress(slot, value, now);
            break;
        }
        case 'T': {
            now += slot;
            for (unsigned int s = 0; s < OrvaneLinkClients::kSlots; ++s)
                if (clients.isStartOverdue(s, now) || clients.isStalled(s, now)) {
                    check(clients.isRegistered(s) && !clients.isCompleted(s));
                    clients.left(s);
                    dc.prepared[s] = dc.completed[s] = dc.pushedAll[s] = false;
                }
            break;
        }
        default: break;
        }
        checkInvariants(clients, dc);
    }
    return 0;
}
