// Link subscribers: slots, marking and the change queries.
#include <string.h>

#include <gtest/gtest.h>

#include "field_fixture.h"
#include "link_fixture.h"

namespace MMS {
namespace test {
namespace {

// The ids have to be non-zero, because linkSubscribe refuses 0.
constexpr unsigned int kT = 0x10, kU = 0x20, kV = 0x30;

// Folds status and answer into one number: a negative status if the query fails, otherwise the
// flag, 0 or 1. The preset 0xEE would come through as 238 if the call succeeded without writing
// its result. link and member are positions counted from 0, not link ids.
kerr_t query(LinkField& f, const char* text, unsigned int levels, unsigned int subscriber, unsigned char clear = 0,
             unsigned int link = 0, unsigned int member = 0, unsigned char* changed = nullptr) {
    unsigned char c = 0xEE;
    const unsigned int idx[3] = {link, member, 0};
    kerr_t rc = f.isLinkChanged(&c, "Lk", text, (unsigned int)strlen(text), idx, levels, clear, subscriber);
    if (changed) *changed = c;
    return rc < 0 ? rc : c;
}

// The trigger is declared before the field that is given its address, so it is built first and
// destroyed last. Opening the handle is a separate step, which lets a test subscribe before or
// after it.
struct Fixture {
    RecordingTrigger trigger;
    std::unique_ptr<LinkField> f = makeLinkField(&trigger);
    unsigned int h = 0, id = 0;
    void open() { ASSERT_EQ(f->linkHndlOpen(&h), 0); }
};

TEST(LinkSubscribers, SlotsAndReferenceCounts) {
    Fixture x;
    EXPECT_EQ(x.f->linkSubscribe(0, 0, false), MMS_E_ARG);
    ASSERT_EQ(x.f->linkSubscribe(kT, 0, false), 0);
    ASSERT_EQ(x.f->linkSubscribe(kT, 0, false), 0);
    // Two subscriptions less one leave a count of one, so T keeps its slot until the second
    // unsubscribe.
    ASSERT_EQ(x.f->linkUnsubscribe(kT), 0);
    x.open();
    ASSERT_EQ(x.f->createLink(&x.id, "Lk", x.h, 1, 0), 0);
    // The query does not clear, so T's flag is still set when T leaves. U would read 1 at the end
    // if the slot were handed over with its old flags.
    EXPECT_EQ(query(*x.f, "Link", 1, kT), 1);  // still subscribed
    EXPECT_EQ(query(*x.f, "Link", 1, kU), MMS_E_ARG);
    // T leaves; U takes its slot and reads nothing of T's time.
    ASSERT_EQ(x.f->linkUnsubscribe(kT), 0);
    EXPECT_EQ(query(*x.f, "Link", 1, kT), MMS_E_ARG);
    ASSERT_EQ(x.f->linkSubscribe(kU, 0, false), 0);
    EXPECT_EQ(query(*x.f, "Link", 1, kU), 0);
}

// The link and its member exist before anyone subscribes. T joins without raising and has nothing
// to read, while U joins with raising and finds both marked as if they had just been made.
TEST(LinkSubscribers, RaiseAllMarksEverythingAndWakesOnlyTheNewcomer) {
    Fixture x;
    x.open();
    ASSERT_EQ(x.f->createLink(&x.id, "Lk", x.h, 1, 0), 0);
    ASSERT_EQ(add(*x.f, x.id, top(kA), x.h), 0);
    ASSERT_EQ(x.f->linkSubscribe(kT, 0, false), 0);  // grows the flag memories
    x.trigger.calls.clear();
    ASSERT_EQ(x.f->linkSubscribe(kU, 0, true), 0);
    ASSERT_EQ(x.trigger.calls.size(), 1u);
    EXPECT_EQ(x.trigger.calls[0].ids, (std::vector<unsigned int>{kU}));
    EXPECT_EQ(query(*x.f, "Link", 1, kU), 1);
    EXPECT_EQ(query(*x.f, "Link/Prm", 2, kU), 1);
    // T still reads 0, so the marking reached U's flags alone.
    EXPECT_EQ(query(*x.f, "Link", 1, kT), 0);
}

TEST(LinkSubscribers, TheWriterIsLeftOutUnlessIncluded) {
    Fixture x;
    ASSERT_EQ(x.f->linkSubscribe(kT, 0, false), 0);
    ASSERT_EQ(x.f->linkSubscribe(kU, 0, false), 0);
    x.open();
    x.trigger.calls.clear();
    // The last two arguments leave the writer out and name T as that writer.
    ASSERT_EQ(x.f->createLink(&x.id, "Lk", x.h, 0, kT), 0);
    ASSERT_EQ(x.trigger.calls.size(), 1u);
    EXPECT_EQ(x.trigger.calls[0].writerId, kT);
    // T is still in the list passed to the trigger, next to its writerId, although its flag stays
    // 0. A receiver that wants to skip the writer has to compare the two.
    EXPECT_EQ(x.trigger.calls[0].ids, (std::vector<unsigned int>{kT, kU}));
    EXPECT_EQ(query(*x.f, "Link", 1, kT), 0);
    for (const char* part : {"Link/Create", "Link/Mode", "Link/Type"}) EXPECT_EQ(query(*x.f, part, 2, kU), 1) << part;
}

TEST(LinkFlags, PartsAndSummaries) {
    Fixture x;
    ASSERT_EQ(x.f->linkSubscribe(kV, 0, false), 0);
    x.open();
    ASSERT_EQ(x.f->createLink(&x.id, "Lk", x.h, 1, 0), 0);
    ASSERT_EQ(add(*x.f, x.id, top(kA), x.h), 0);
    ASSERT_EQ(query(*x.f, "Link", 1, kV, 1), 1);  // clears the link and its members
    EXPECT_EQ(query(*x.f, "Link/Prm", 2, kV), 0);
    ASSERT_EQ(x.f->setLinkOnOff("Lk", x.id, 0, x.h, 1, 0), 0);
    EXPECT_EQ(query(*x.f, "Link/Mode", 2, kV), 1);
    EXPECT_EQ(query(*x.f, "Link/Type", 2, kV), 0);
    // Mode was the one part set, so clearing it also takes the link's summary down to 0 in the
    // next query.
    EXPECT_EQ(query(*x.f, "Link/Mode", 2, kV, 1), 1);
    EXPECT_EQ(query(*x.f, "Link", 1, kV), 0);  // nothing else was set
    // A new member: its creation flag answers once, its summary goes with it.
    ASSERT_EQ(add(*x.f, x.id, top(kB), x.h), 0);
    // Member position 1 is B. The first query reads and clears the flag, so the same query
    // repeated answers 0.
    EXPECT_EQ(query(*x.f, "Link/Prm/Create", 3, kV, 1, 0, 1), 1);
    EXPECT_EQ(query(*x.f, "Link/Prm/Create", 3, kV, 1, 0, 1), 0);
    EXPECT_EQ(query(*x.f, "Link/Prm", 2, kV, 0, 0, 1), 0);
    EXPECT_EQ(query(*x.f, "Link", 1, kV), 0);
}

TEST(LinkFlags, QueryTextsAndCodesAreChecked) {
    Fixture x;
    ASSERT_EQ(x.f->linkSubscribe(kV, 0, false), 0);
    x.open();
    ASSERT_EQ(x.f->createLink(&x.id, "Lk", x.h, 1, 0), 0);
    ASSERT_EQ(add(*x.f, x.id, top(kA), x.h), 0);
    // The text is case-sensitive, its number of names has to agree with levels, and Create, Mode
    // and Type have nothing below them. A doubled slash is tolerated: Link//Create counts as two
    // names.
    const struct {
        const char* text;
        unsigned int levels;
        kerr_t rc;
    } rows[] = {
        {"link", 1, MMS_E_ARG},
        {"Link/Prm/Mode", 3, MMS_E_ARG},
        {"Link/Mode", 3, MMS_E_ARG},
        {"Link/Create/Create", 3, MMS_E_ARG},
        {"Link/Prm/Create/Create", 4, MMS_E_ARG},
        {"Link//Create", 2, 1},
        {"Link/Prm/Create", 3, 1},
    };
    for (const auto& r : rows) EXPECT_EQ(query(*x.f, r.text, r.levels, kV), r.rc) << r.text;
    EXPECT_EQ(query(*x.f, "Link", 1, kV, 0, 1), MMS_E_ARG);           // no link at position 1
    EXPECT_EQ(query(*x.f, "Link/Prm", 2, kV, 0, 0, 1), MMS_E_ARG);    // no member at position 1
    // The fast form takes a numeric code for each level instead of names. It checks them as well,
    // and refuses code 4 on the second level.
    const unsigned int codes[2] = {0, 4}, idx[2] = {0, 0};
    unsigned char c = 0;
    EXPECT_EQ(x.f->isLinkChangedFast(&c, "Lk", codes, idx, 2, 0, kV), MMS_E_ARG);
}

}  // namespace
}  // namespace test
}  // namespace MMS
