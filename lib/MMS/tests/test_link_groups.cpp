// Link groups: the edit handle, link ids, members and how writes move them.
#include <string>

#include <gtest/gtest.h>

#include "field_fixture.h"
#include "link_fixture.h"

namespace MMS {
namespace test {
namespace {

// The status for editing links while no handle is open. A wrong handle during an open edit answers
// MMS_E_ARG instead.
constexpr kerr_t kNoHandle = (kerr_t)0x8000000B;

TEST(LinkHandle, FollowsTheProcessWideGeneratorAndGuardsEditing) {
    auto f = makeLinkField();
    unsigned int h = 0, other = 0, id = 0;
    EXPECT_EQ(f->createLink(&id, "Lk", 0, 1, 0), kNoHandle);
    // The generator is the process's: it starts at 1 again for this case.
    LinkBase::test_ResetHandleGenerator();
    // The exact numbers can be checked because the generator was just reset; tests that ran
    // earlier in the process would otherwise have moved it on.
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    EXPECT_EQ(h, 16838u);
    // A field has one edit handle at a time. The refused call leaves 0 in the output, and the
    // first handle stays valid.
    EXPECT_EQ(f->linkHndlOpen(&other), MMS_E_STATE);
    EXPECT_EQ(other, 0u);
    EXPECT_EQ(f->createLink(&id, "Lk", h + 1, 1, 0), MMS_E_ARG);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(add(*f, id, top(kA), h), 0);
    // While a handle is open, on/off insists on that very handle, unlike after closing.
    EXPECT_EQ(f->setLinkOnOff("Lk", id, 0, h + 1, 1, 0), MMS_E_ARG);
    EXPECT_EQ(f->linkHndlClose(h + 1), MMS_E_ARG);
    ASSERT_EQ(f->linkHndlClose(h), 0);
    // Closed: links cannot change, but on/off takes any handle.
    EXPECT_EQ(f->createLink(&id, "Lk", h, 1, 0), kNoHandle);
    EXPECT_EQ(f->setLinkOnOff("Lk", id, 0, 12345, 1, 0), 0);
    // A second field shares the generator.
    auto g = makeLinkField();
    ASSERT_EQ(g->linkHndlOpen(&other), 0);
    EXPECT_EQ(other, 5758u);
}

TEST(LinkIds, SmallestFreeIdInAscendingOrder) {
    auto f = makeLinkField();
    unsigned int h = 0, id = 0, count = 0;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    for (unsigned int want = 1; want <= 3; ++want) {
        ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
        EXPECT_EQ(id, want);
    }
    ASSERT_EQ(f->deleteLink("Lk", 2, h, 1, 0), 0);
    // Deleting an id that does not exist counts as success, so callers need not check for it
    // first.
    EXPECT_EQ(f->deleteLink("Lk", 9, h, 1, 0), 0);
    // The freed id 2 is used again. An id kept from before a deletion may therefore mean a
    // different link later.
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    EXPECT_EQ(id, 2u);
    ASSERT_EQ(f->getNumOfLink(&count, "Lk"), 0);
    EXPECT_EQ(count, 3u);
    for (unsigned int p = 0; p < 3; ++p) {
        ASSERT_EQ(f->cnvIndexToLinkID(&id, "Lk", p), 0);
        // Link 2 was created last but is found at position 1: positions follow the ids, not the
        // order of creation.
        EXPECT_EQ(id, p + 1);
    }
    EXPECT_EQ(f->cnvIndexToLinkID(&id, "Lk", 3), MMS_E_NO_ITEM);
    EXPECT_EQ(f->createLink(&id, "Nope", h, 1, 0), MMS_E_ARG);
    EXPECT_EQ(f->createLink(nullptr, "Lk", h, 1, 0), MMS_E_ARG);
}

TEST(LinkMembers, RefusesWhatCannotJoin) {
    auto f = makeLinkField();
    unsigned int h = 0, one = 0, two = 0;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&one, "Lk", h, 1, 0), 0);
    ASSERT_EQ(f->createLink(&two, "Lk", h, 1, 0), 0);
    // The link is still empty here, so the refusal comes from the string type itself and not from
    // a mismatch with other members.
    EXPECT_EQ(add(*f, one, top(kText), h), MMS_E_ARG);  // string
    ASSERT_EQ(add(*f, one, top(kA), h), 0);
    // A has joined and fixed the range for the link, so Wide, with different limits, no longer
    // fits.
    EXPECT_EQ(add(*f, one, top(kWide), h), MMS_E_ARG);  // another range
    EXPECT_EQ(add(*f, two, top(kA), h), MMS_E_ARG);     // already a member
    EXPECT_EQ(add(*f, 7, top(kB), h), MMS_E_ARG);       // no such link
    // One level with kCh addresses the collection. A member needs the full path down to a
    // parameter, as channel() supplies it.
    Element notAParameter{{kCh}, {0}, 1};
    EXPECT_EQ(add(*f, two, notAParameter, h), MMS_E_ARG);
    unsigned int count = 0;
    ASSERT_EQ(f->getNumOfLinkPrm(&count, "Lk", one), 0);
    // The refused attempts left nothing behind; A is the one member.
    EXPECT_EQ(count, 1u);
}

TEST(LinkMembers, RemovingTheLastResetsTheLink) {
    auto f = makeLinkField();
    unsigned int h = 0, id = 0;
    unsigned short v = 9;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    // Without members a link has no on/off state to report, so the getter refuses although the
    // link exists.
    EXPECT_EQ(f->getLinkOnOff(&v, "Lk", id), MMS_E_ARG);
    ASSERT_EQ(add(*f, id, top(kOn, 0), h), 0);
    ASSERT_EQ(f->getLinkType(&v, "Lk", id), 0);
    EXPECT_EQ(v, 1);  // 0..1 integers toggle
    EXPECT_EQ(f->setLinkType("Lk", id, 1, h, 1, 0), 0);
    // A link of 0..1 integers accepts type 1 and refuses type 0, the relative type.
    EXPECT_EQ(f->setLinkType("Lk", id, 0, h, 1, 0), MMS_E_ARG);
    ASSERT_EQ(f->removeLinkPrm("Lk", id, top(kOn, 0).fast, top(kOn, 0).index, 1, h, 1, 0), 0);
    EXPECT_EQ(f->getLinkOnOff(&v, "Lk", id), MMS_E_ARG);
    // The link itself is still there, but the parameter is no longer a member, so removing it
    // twice is an error.
    EXPECT_EQ(f->removeLinkPrm("Lk", id, top(kOn, 0).fast, top(kOn, 0).index, 1, h, 1, 0), MMS_E_ARG);
    // The reset link takes a member of another kind.
    EXPECT_EQ(add(*f, id, top(kWide), h), 0);
}

// A starts at 0 and B at 5. Raising A by 10 takes B to 15 in the link's stored value, while the
// parameter stops at its limit of 10. Lowering A by 10 counts from the stored 15 and brings B back
// to 5; counting from the clamped 10 would give 0 and lose the distance.
TEST(LinkWrites, RelativeLinkKeepsDistancesBeyondTheLimits) {
    auto f = makeLinkField();
    unsigned int h = 0, id = 0;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(add(*f, id, top(kA), h), 0);
    ASSERT_EQ(add(*f, id, top(kB), h), 0);
    unsigned short type = 9;
    ASSERT_EQ(f->getLinkType(&type, "Lk", id), 0);
    EXPECT_EQ(type, 0);
    // The propagation's status replaces the write's success flags.
    EXPECT_EQ(write(*f, top(kA), KVariant(10)), 0);
    EXPECT_EQ(readInt(*f, top(kB)), 10);
    EXPECT_EQ(stored(*f, id, 1).toInt32(), 15);
    EXPECT_EQ(write(*f, top(kA), KVariant(0)), 0);
    EXPECT_EQ(readInt(*f, top(kA)), 0);
    EXPECT_EQ(readInt(*f, top(kB)), 5);
    // Writing the other member moves the first.
    EXPECT_EQ(write(*f, top(kB), KVariant(7)), 0);
    // B goes from 5 to 7, so A moves by the same 2 from 0.
    EXPECT_EQ(readInt(*f, top(kA)), 2);
}

TEST(LinkWrites, ToggleLinkInvertsTheOthers) {
    auto f = makeLinkField();
    unsigned int h = 0, id = 0;
    // On[1] is set before the link exists, so this write moves nothing else, and the first
    // inversion shows as a change from 1 to 0.
    ASSERT_GE(write(*f, top(kOn, 1), KVariant(1)), 0);
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(add(*f, id, top(kOn, 0), h), 0);
    ASSERT_EQ(add(*f, id, top(kOn, 1), h), 0);
    EXPECT_EQ(write(*f, top(kOn, 0), KVariant(1)), 0);
    EXPECT_EQ(readInt(*f, top(kOn, 1)), 0);
    // Writing the same 1 again must leave On[1] at 0; a link that flipped the others on each write
    // would return it to 1.
    EXPECT_EQ(write(*f, top(kOn, 0), KVariant(1)), 0);
    EXPECT_EQ(readInt(*f, top(kOn, 1)), 0);
    EXPECT_EQ(write(*f, top(kOn, 0), KVariant(0)), 0);
    EXPECT_EQ(readInt(*f, top(kOn, 1)), 1);
}

TEST(LinkWrites, FloatLinkAndSwitchingOff) {
    auto f = makeLinkField();
    unsigned int h = 0, id = 0;
    ASSERT_GE(write(*f, top(kF, 1), KVariant(2.0f)), 0);
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(add(*f, id, top(kF, 0), h), 0);
    ASSERT_EQ(add(*f, id, top(kF, 1), h), 0);
    EXPECT_EQ(write(*f, top(kF, 0), KVariant(1.5f)), 0);
    // F[0] rises by 1.5 from 0, so F[1] goes from 2 to 3.5.
    EXPECT_FLOAT_EQ(readFloat(*f, top(kF, 1)), 3.5f);
    // Off: members move alone; on again: the present values are the references.
    ASSERT_EQ(f->setLinkOnOff("Lk", id, 0, h, 1, 0), 0);
    EXPECT_EQ(write(*f, top(kF, 0), KVariant(-1.0f)), 0);
    EXPECT_FLOAT_EQ(readFloat(*f, top(kF, 1)), 3.5f);
    // Any non-zero value switches the link on, and the getter reports it as 1.
    ASSERT_EQ(f->setLinkOnOff("Lk", id, 7, h, 1, 0), 0);
    unsigned short on = 0;
    ASSERT_EQ(f->getLinkOnOff(&on, "Lk", id), 0);
    EXPECT_EQ(on, 1);
    EXPECT_EQ(write(*f, top(kF, 0), KVariant(0.0f)), 0);
    // The references were taken anew at -1 and 3.5, so the step of +1 gives 4.5. With F[0]'s old
    // reference of 1.5 the result would have been 2.
    EXPECT_FLOAT_EQ(readFloat(*f, top(kF, 1)), 4.5f);
}

TEST(LinkWrites, ArrayWriteMovesOnlyMembersItDidNotWrite) {
    auto f = makeLinkField();
    unsigned int h = 0, id = 0;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    for (unsigned int ch = 0; ch < 3; ++ch) ASSERT_EQ(add(*f, id, channel(ch), h), 0);
    // Ch[0] and Ch[1] written together: neither overwrites the other; Ch[2] follows.
    KVariantArray values(0, 4, 2);
    values.setValue(0, KVariant(10));
    values.setValue(1, KVariant(10));
    // start and end are both inclusive: 0 to 1 on the first level covers two channels, which
    // matches the two values. The second level stays on parameter 0.
    const unsigned int fast[2] = {kCh, 0}, start[2] = {0, 0}, end[2] = {1, 0};
    EXPECT_EQ(f->setPrmArrayFast(values, "Lk", fast, start, end, 2, 0, 0, 0, 0, 0, 1, nullptr, 0), 0);
    EXPECT_EQ(readInt(*f, channel(0)), 10);
    EXPECT_EQ(readInt(*f, channel(1)), 10);
    // Ch[2] ends at the same 10 as the written channels, not at the sum of both their changes.
    EXPECT_EQ(readInt(*f, channel(2)), 10);
}

TEST(LinkField, CopyWithinTheFieldRefusesEqualNames) {
    auto f = makeLinkField();
    EXPECT_EQ(f->copyPrm("Lk", "Lk", 0, 1), MMS_E_ARG);
    // Two null names count as equal too and are refused in the same way.
    EXPECT_EQ(f->copyPrm(nullptr, nullptr, 0, 1), MMS_E_ARG);
    // The cast selects the overload that copies into another field; a null target is refused with
    // the same status.
    EXPECT_EQ(f->copyPrm("Lk", (IField*)nullptr, "Lk", 0, 1), MMS_E_ARG);
}

TEST(LinkField, CopiesIntoAPlainFieldAndBack) {
    auto f = makeLinkField();
    std::unique_ptr<Field> plain(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(plain->startBuild(), 0);
    // The plain field gets the same root structure, so the copy finds matching parameters on both
    // sides.
    addLinkRoot(*plain);
    ASSERT_EQ(plain->finishBuild(1), 0);
    ASSERT_GE(write(*f, top(kWide), KVariant(42)), 0);
    ASSERT_GE(f->copyPrm("Lk", plain.get(), "Lk", 0, 1), 0);
    EXPECT_EQ(readInt(*plain, top(kWide)), 42);
    ASSERT_GE(write(*plain, top(kWide), KVariant(-3)), 0);
    // The way back goes into a fresh link field, so the -3 read below can only have come from the
    // plain field.
    auto g = makeLinkField();
    EXPECT_GE(plain->copyPrm("Lk", g.get(), "Lk", 0, 1), 0);
    EXPECT_EQ(readInt(*g, top(kWide)), -3);
}

// Records the lock calls in order.
class RecordingMutex : public IMutex {
public:
    // Each call adds a token and a space: r, w and c for the read, write and control locks, with a
    // minus for the release. One string then shows both the order and the nesting.
    kerr_t getPrmLock() override { return note("r"); }
    kerr_t getPrmUnlock() override { return note("-r"); }
    // The try variants answer 0 without leaving a token, so their use would not appear in the
    // expected strings.
    kerr_t getPrmTryLock() override { return 0; }
    kerr_t setPrmLock() override { return note("w"); }
    kerr_t setPrmUnlock() override { return note("-w"); }
    kerr_t setPrmTryLock() override { return 0; }
    kerr_t ctrlLock() override { return note("c"); }
    kerr_t ctrlUnlock() override { return note("-c"); }
    kerr_t ctrlTryLock() override { return 0; }
    std::string calls;

private:
    kerr_t note(const char* s) {
        calls += s;
        calls += ' ';
        return 0;
    }
};

TEST(LinkField, LockModesOfTheLinkOperations) {
    // Declared before the field that holds its address, so it outlives the field.
    RecordingMutex mutex;
    auto f = makeLinkField(nullptr, &mutex);
    unsigned int h = 0, id = 0, count = 0;
    // Building the field may have taken locks of its own; clearing limits the string to the call
    // under test.
    mutex.calls.clear();
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    // The control lock is taken first and released last, with the write lock inside it. Any other
    // path that needs both has to keep this order, or two threads could block each other.
    EXPECT_EQ(mutex.calls, "c w -w -c ");
    mutex.calls.clear();
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(f->getNumOfLink(&count, "Lk"), 0);
    // Creating a link takes both locks, while counting links needs just the read lock.
    EXPECT_EQ(mutex.calls, "c w -w -c r -r ");
    ILink& link = *f;
    mutex.calls.clear();
    ASSERT_EQ(link.addLinkPrm("Lk", id, top(kA).fast, top(kA).index, 1, h, 1, 0), 0);
    ASSERT_EQ(write(*f, top(kA), KVariant(3)), 0);
    // Adding a member locks like the other edits. The value write takes the write lock once and no
    // control lock.
    EXPECT_EQ(mutex.calls, "c w -w -c w -w ");
}

// Even with no link in place, a write through a link field answers 0 instead of success flags. The
// status does not reveal that 500 was cut to the limit of 100, so a caller who needs to know has
// to read the value back.
TEST(LinkField, WithoutMembersWritesAnswerZero) {
    auto f = makeLinkField();
    EXPECT_EQ(write(*f, top(kWide), KVariant(5)), 0);
    EXPECT_EQ(readInt(*f, top(kWide)), 5);
    EXPECT_EQ(write(*f, top(kWide), KVariant(500)), 0);  // clamped, still 0
    EXPECT_EQ(readInt(*f, top(kWide)), 100);
}

}  // namespace
}  // namespace test
}  // namespace MMS
