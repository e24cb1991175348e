// The console's record of its link clients: who may register beside whom,
// whose "onSynchronized" ends a synchronisation into the console, who may
// write into its folders, and who has kept it waiting too long.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneLinkClients.h"

using ORVANE::OrvaneLinkClients;
using ORVANE::SyncStatusInfo;

namespace {

struct Client {
    unsigned int slot;
    const char* type;
    unsigned int direction;
    bool completed;
};

struct Asking {
    unsigned int slot;
    const char* type;
    unsigned int direction;
};

OrvaneLinkClients withClients(const std::vector<Client>& clients) {
    OrvaneLinkClients c;
    for (const Client& client : clients) {
        c.registered(client.slot, client.type, client.direction);
        c.answered(client.slot, 0);
        if (client.completed) c.completed(client.slot);
    }
    return c;
}

std::string verdict(const char* refusal) { return refusal != nullptr ? refusal : "accepted"; }

TEST(LinkClients, WhoMayRegisterBesideWhom) {
    const struct {
        const char* name;
        std::vector<Client> present;
        Asking registering;
        const char* expected;
    } cases[] = {
        {"first editor", {}, {0, "Editor", 1}, "accepted"},
        {"second editor", {{1, "Editor", 2, false}}, {0, "Editor", 1}, "another editor holds the console"},
        {"second sender", {{1, "Mirelo", 1, false}}, {0, "Editor", 1}, "another client is sending its memories to "
                                                                        "the console"},
        {"after a completed sender", {{1, "Mirelo", 1, true}}, {0, "Editor", 2}, "accepted"},
        // The banks are cleared for the sender: no editor takes them.
        {"editor beside a sending tablet", {{1, "Tablet", 1, false}}, {0, "Editor", 2},
         "a client is sending its memories to the console"},
        // Clearing the banks would clear the online editor's copy too.
        {"sender beside an editor", {{1, "Editor", 2, true}}, {0, "Tablet", 1}, "an editor holds the console"},
        {"tablet beside an editor", {{1, "Editor", 1, true}}, {0, "Mirelo", 2}, "accepted"},
        {"editor beside tablets", {{1, "Mirelo", 2, false}, {2, "Mirelo", 2, true}}, {0, "Editor", 1}, "accepted"},
        // What registers nothing is refused by the registration itself.
        {"no type", {{1, "Editor", 2, false}}, {0, "", 1}, "accepted"},
        {"no slot", {}, {15, "Editor", 1}, "no such client"},
    };
    for (const auto& c : cases) {
        const OrvaneLinkClients clients = withClients(c.present);
        EXPECT_EQ(verdict(clients.registrationRefusal(c.registering.slot, c.registering.type, c.registering.direction)),
                  c.expected)
            << c.name;
    }
    // A slot registers once, whatever it asks the second time.
    OrvaneLinkClients clients = withClients({{3, "Editor", 1, false}});
    EXPECT_EQ(verdict(clients.registrationRefusal(3, "Mirelo", 2)), "it has registered already");
    clients.left(3);
    EXPECT_EQ(verdict(clients.registrationRefusal(3, "Mirelo", 2)), "accepted");
}

// A client sending its memories in, registered (and perhaps answered), its
// folders, the scenes the console's list names (and how many came) and its
// reports (first-pass counts of folder 0) as given.
struct Sync {
    const char* name;
    bool answered;
    unsigned int pushing;  // folders the client pushes (of five)
    unsigned int named, present;
    std::vector<uint32_t> reported;
    uint32_t received;     // files it sent into folder 0
    OrvaneLinkClients::EndVerdict verdict;
    const char* why;
};

TEST(LinkClients, OnlyAFirstPassReallySentEndsTheSynchronisation) {
    using C = OrvaneLinkClients;
    const Sync cases[] = {
        // "SetClientType" and "onSynchronized", nothing between: the banks
        // were cleared, the list still names the console's scenes.
        {"two events", true, 0, 3, 0, {}, 0, C::END_REFUSED, "it did not send every folder"},
        {"four folders", true, 4, 0, 0, {}, 0, C::END_REFUSED, "it did not send every folder"},
        {"not answered", false, 5, 0, 0, {}, 0, C::END_REFUSED, "its registration was not answered"},
        {"no scene came", true, 5, 3, 0, {}, 0, C::END_REFUSED, "none of the scenes its scene list names has come"},
        {"empty banks", true, 5, 0, 0, {}, 0, C::END_NOW, nullptr},
        {"all sent", true, 5, 3, 3, {3, 2, 0}, 3, C::END_NOW, nullptr},
        // The report that says the pass is over comes behind the end.
        {"report to come", true, 5, 3, 3, {3, 1}, 2, C::END_WAITS, "its report has files of the first pass still to "
                                                                    "come"},
        // A last report lost on the way: the files themselves tell.
        {"last report lost", true, 5, 3, 3, {3, 1}, 3, C::END_NOW, nullptr},
    };
    for (const Sync& c : cases) {
        C clients;
        clients.registered(4, "Editor", 1);
        if (c.answered) clients.answered(4, 100);
        for (uint32_t firstPass : c.reported) {
            SyncStatusInfo status;
            status.count[SyncStatusInfo::SCENE_A_INIT] = firstPass;
            clients.reported(4, status);
        }
        C::DirView dirs[C::kDirs];
        for (unsigned int d = 0; d < c.pushing; ++d) dirs[d].started = dirs[d].peerPushing = true;
        dirs[0].received = c.received;
        clients.observe(4, dirs);
        clients.observeScenes(4, c.named, c.present);
        const char* why = nullptr;
        EXPECT_EQ(clients.claimEnd(4, &why), c.verdict) << c.name;
        EXPECT_EQ(verdict(why), verdict(c.why)) << c.name;
        EXPECT_FALSE(clients.isEndDue(4)) << c.name;
    }
    // A waiting end comes with the report that says the pass is over.
    C clients;
    clients.registered(4, "Editor", 1);
    clients.answered(4, 0);
    SyncStatusInfo status;
    status.count[SyncStatusInfo::LIBRARY_B_INIT] = 2;
    clients.reported(4, status);
    C::DirView dirs[C::kDirs];
    for (C::DirView& d : dirs) d.started = d.peerPushing = true;
    dirs[3].received = 1;
    clients.observe(4, dirs);
    ASSERT_EQ(clients.claimEnd(4), C::END_WAITS);
    EXPECT_FALSE(clients.isEndDue(4));
    clients.reported(4, SyncStatusInfo());
    EXPECT_TRUE(clients.isEndDue(4));
    clients.completed(4);
    EXPECT_FALSE(clients.isEndDue(4));
    EXPECT_EQ(clients.claimEnd(4), C::END_REFUSED) << "once";
    // One that takes the console's memories ends nothing with it.
    C tablet = withClients({{5, "Mirelo", 2, false}});
    const char* why = nullptr;
    EXPECT_EQ(tablet.claimEnd(5, &why), C::END_REFUSED);
    EXPECT_EQ(verdict(why), "it takes the console's memories");
    EXPECT_EQ(C().claimEnd(5, &why), C::END_REFUSED);
    EXPECT_EQ(verdict(why), "it has not registered");
}

TEST(LinkClients, WritesOnlyFromAClientWhoseSynchronisationMayChangeTheConsole) {
    OrvaneLinkClients clients;
    EXPECT_FALSE(clients.mayWrite(0)) << "not registered";
    clients.registered(0, "Editor", 1);
    EXPECT_FALSE(clients.mayWrite(0)) << "its memories not prepared yet";
    clients.answered(0, 0);
    EXPECT_TRUE(clients.mayWrite(0));
    // Taking the console's memories: its own changes once it holds them.
    clients.registered(1, "Mirelo", 2);
    clients.answered(1, 0);
    EXPECT_FALSE(clients.mayWrite(1));
    clients.completed(1);
    EXPECT_TRUE(clients.mayWrite(1));
    clients.left(1);
    EXPECT_FALSE(clients.mayWrite(1));
}

TEST(LinkClients, AClientThatDoesNotStartItsSynchronisationIsOverdue) {
    const uint32_t limit = OrvaneLinkClients::kSyncStartLimitMs;
    const struct {
        const char* type;
        unsigned int direction;
        bool overdue;
    } cases[] = {{"Editor", 2, true}, {"Editor", 1, true}, {"Mirelo", 1, true}, {"Mirelo", 2, false}};
    for (const auto& c : cases) {
        OrvaneLinkClients clients;
        clients.registered(2, c.type, c.direction);
        EXPECT_FALSE(clients.isStartOverdue(2, 100 + 2 * limit)) << c.type << " not answered yet";
        clients.answered(2, 100);
        EXPECT_FALSE(clients.isStartOverdue(2, 100 + limit - 1)) << c.type;
        EXPECT_EQ(clients.isStartOverdue(2, 100 + limit), c.overdue) << c.type << c.direction;
        // The count wraps.
        clients.left(2);
        clients.registered(2, c.type, c.direction);
        clients.answered(2, 0xFFFFFF00u);
        EXPECT_EQ(clients.isStartOverdue(2, limit), c.overdue) << c.type << c.direction;
    }
    OrvaneLinkClients clients;
    clients.registered(2, "Editor", 2);
    clients.answered(2, 0);
    OrvaneLinkClients::DirView dirs[OrvaneLinkClients::kDirs];
    dirs[3].started = true;
    clients.observe(2, dirs);
    EXPECT_FALSE(clients.isStartOverdue(2, 5 * limit)) << "started";
}

// Once started, a synchronisation into the console (whatever the type) or an
// editor's that brings nothing for the limit is stalled, however often the
// client keeps alive; any progress counts the limit again, the completion
// ends it.
TEST(LinkClients, AStartedSynchronisationThatBringsNothingIsStalled) {
    const uint32_t limit = 3000;
    const struct {
        const char* type;
        unsigned int direction;
        bool limited;
    } cases[] = {{"Editor", 1, true}, {"Editor", 2, true}, {"Tablet", 1, true}, {"Mirelo", 2, false}};
    for (const auto& c : cases) {
        OrvaneLinkClients clients;
        clients.setProgressLimit(limit);
        clients.registered(4, c.type, c.direction);
        clients.answered(4, 100);
        OrvaneLinkClients::DirView dirs[OrvaneLinkClients::kDirs];
        dirs[0].started = true;
        clients.observe(4, dirs);
        clients.observeProgress(4, 7, 200);
        EXPECT_FALSE(clients.isStalled(4, 200 + limit - 1)) << c.type << c.direction;
        EXPECT_EQ(clients.isStalled(4, 200 + limit), c.limited) << c.type << c.direction;
        // Something more came: counted from there, the same value changes
        // nothing.
        clients.observeProgress(4, 8, 5000);
        clients.observeProgress(4, 8, 6000);
        EXPECT_FALSE(clients.isStalled(4, 5000 + limit - 1)) << c.type << c.direction;
        EXPECT_EQ(clients.isStalled(4, 5000 + limit), c.limited) << c.type << c.direction;
        clients.completed(4);
        EXPECT_FALSE(clients.isStalled(4, 50000)) << c.type << c.direction << " completed";
    }
    OrvaneLinkClients clients;
    clients.registered(4, "Editor", 1);
    clients.answered(4, 0);
    EXPECT_FALSE(clients.isStalled(4, 100000)) << "not started: the start limit's";
    EXPECT_EQ(clients.progressLimit(), OrvaneLinkClients::kSyncProgressLimitMs);
}

}  // namespace
