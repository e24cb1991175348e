// User levels over the installed "Security" and "StaticSetup" fields: the
// access filter of this platform, the write check with one restricted
// element, the byte blocks and copies, and the "UserAccount" file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/UserLevel.h"
#include "MMSFunc/UserLevelFilter.h"
#include "MMSFunc/config/UserLevelFilterImplForKR.h"
#include "MMSFunc/config/UserLevelImplForKR.h"
#include "console_fixture.h"
#include "console_identity_double.h"
#include "list_test_support.h"

using MMSFUNC::MMSAddress;
using mmsfunctest::Console;
using mmsfunctest::Descriptors;

namespace {

// Answers only path id 6, with the scratch folder, and gives an empty path for the others. Bare
// names such as "acc.rv8u" thus end up in the scratch folder.
class AccountIdentity : public mmsfunctest::IdentityDouble {
public:
    std::string getDataPath(unsigned int id) override { return id == 6 ? folder : std::string(); }
    std::string folder;
};

class UserLevelTest : public ::testing::Test {
protected:
    UserLevelTest() {
        // Assigned in the body because scratch is declared after identity and does not exist yet
        // when identity is built.
        identity.folder = scratch.path();
        identity.productType = 6;
    }
    // Level 2 of the address picks the account and level 3 is held at 0; account("UserName", 4) is
    // the name of account 4.
    MMSAddress account(const char* part, unsigned int index) {
        const std::string path = std::string("UserAccount/RV8/Account/") + part;
        MMSAddress a(console.field("Security"), nullptr, path.c_str());
        EXPECT_EQ(a.setCh(3, 0), 0);
        EXPECT_EQ(a.setCh(2, index), 0);
        return a;
    }
    // Here level 2 picks the user level, so faderBank(1) and faderBank(4) are the same right of
    // two different levels.
    MMSAddress faderBank(unsigned int level) {
        MMSAddress a(console.field("Security"), nullptr, "UserAccount/RV8/UserLevel/PanelAccess/FaderBank");
        EXPECT_EQ(a.setCh(2, level), 0);
        return a;
    }
    // The address is taken by value so that the temporaries from account() and faderBank() can be
    // passed directly. A failed ASSERT ends only this helper, not the test.
    void set(MMSAddress a, const KVariant& v) { ASSERT_EQ(a.setValue(v, 0, 1, 0, 0, 0), 0); }

    AccountIdentity identity;
    mmsfunctest::ScratchFolder scratch;
    Console console{Descriptors::Installed, {"Security", "StaticSetup", "Mixing"}};
};

TEST_F(UserLevelTest, ThisPlatformPermitsEveryWrite) {
    for (unsigned int type : {0u, 5u, 6u}) {
        identity.productType = type;
        // Mutex and filter are new in each pass, because a filter accepts initialize() only once
        // and the calls before it are part of the check.
        MMSFUNC::RecursiveMutex mutex("UserLevelFilter");
        MMSFUNC::ExclusiveUserLevelFilter filter;
        EXPECT_TRUE(filter.isPermitted(faderBank(0), 0));  // no mutex yet
        EXPECT_EQ(filter.refresh(), (kerr_t)0x80000002);
        ASSERT_EQ(filter.initialize(console.collection, mutex), 0);
        // A second initialize() gives the same code as a refresh() before the first one.
        EXPECT_EQ(filter.initialize(console.collection, mutex), (kerr_t)0x80000002);
        EXPECT_EQ(filter.refresh(), 0);
        // The filter is a local of this pass, so the previous one must be registered again before
        // the pass ends. Only EXPECT is used in between, so a failed check cannot skip that.
        MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&filter);
        MMSAddress gain(console.field("Mixing"), nullptr, "InputChannel/Fader/Level");
        EXPECT_EQ(gain.setValue(KVariant(-100), 0, 1, 0, 0, 0), 0) << type;
        EXPECT_EQ(faderBank(1).setValue(KVariant(2u), 0, 1, 0, 0, 0), 0) << type;
        (void)MMSFUNC::setUserLevelFilter(previous);
    }
    // A current user index of 2 or more is refused and changes nothing.
    MMSAddress user(console.field("StaticSetup"), nullptr, "UserAccount/CurrentUserIndex");
    set(user, KVariant(2u));
    // Initialising succeeds even with index 2 in the field; the index is refused only when
    // refresh() reads it.
    MMSFUNC::UserLevelFilter filter;
    EXPECT_EQ(filter.initialize(console.collection), 0);
    EXPECT_EQ(filter.refresh(), (kerr_t)0x80000000);
}

TEST_F(UserLevelTest, AWrongDataFormatLeavesTheFilterUninitialised) {
    set(MMSAddress(console.field("Security"), nullptr, "UserAccount/DataFormat"), KVariant("KR", 4));
    MMSFUNC::UserLevelFilterImplForKR impl;
    EXPECT_EQ(impl.initialize(console.collection), (kerr_t)0x80000000);
    EXPECT_EQ(impl.refresh(), (kerr_t)0x80000000);
    // A filter that failed to initialise still answers true, so writes are not blocked by it.
    EXPECT_TRUE(impl.isPermitted(faderBank(0), 0));
}

// One restricted element, as the older family's rights would give it.
class OneElementFilter : public MMSFUNC::IUserLevelFilter {
public:
    using MMSFUNC::IUserLevelFilter::isPermitted;
    // Turns an address into a filter entry by copying its fast address and index for each level.
    // For Fader/Level on channel 3 the entry first holds index 3 at level 0, which is then widened
    // to all channels.
    explicit OneElementFilter(MMSFUNC::FieldCollection& fields, const MMSAddress& restricted) {
        EXPECT_EQ(impl.initialize(fields), 0);
        // Zeroed first, since the loop fills only as many levels as the address has.
        MMSFUNC::UserLevelFilterImplForKR::FilterData e = {};
        for (unsigned int l = 0; l < restricted.levelNum(); ++l) {
            e.fast[l] = restricted.fastAddress()[l];
            e.indices[l] = restricted.chVector()[l];
        }
        // Must follow the loop, which would otherwise put the address's own channel back here.
        e.indices[0] = 0xFFFFFFFF;  // every channel
        e.levels = restricted.levelNum();
        impl.addFilterData("Mixing", e);
    }
    // Overriding this signature would hide any other isPermitted() of the base, which is why the
    // using declaration above is needed.
    bool isPermitted(const MMSAddress& address, unsigned char flag) override { return impl.isPermitted(address, flag); }
    MMSFUNC::UserLevelFilterImplForKR impl;
};

TEST_F(UserLevelTest, ARestrictedWriteIsRefusedAndWarnsOnlyForAChange) {
    MMSAddress level(console.field("Mixing"), nullptr, "InputChannel/Fader/Level");
    ASSERT_EQ(level.setCh(0, 3), 0);
    OneElementFilter filter(console.collection, level);
    mmsfunctest::CountingWarning warning;
    // Filter and warning are both locals registered for the whole process. From here on the test
    // uses EXPECT only, so it always reaches the two lines that restore the previous ones.
    MMSFUNC::IUserLevelFilter* previousFilter = MMSFUNC::setUserLevelFilter(&filter);
    MMSFUNC::IUserLevelWarning* previousWarning = MMSFUNC::setUserLevelWarning(&warning);
    const KVariant before = level.getValue();
    EXPECT_EQ(level.setValue(before, 0, 1, 0, 0, 0), (kerr_t)0x8000000e);  // unchanged value: silent
    EXPECT_EQ(warning.count, 0);
    // Refused with the same code as before, but the value differs now, so the warning count goes
    // from 0 to 1.
    EXPECT_EQ(level.setValue(KVariant(-500), 0, 1, 0, 0, 0), (kerr_t)0x8000000e);
    EXPECT_EQ(warning.count, 1);
    EXPECT_EQ(level.getValue().toInt32(), before.toInt32());
    // Another parameter of the same channel is free.
    MMSAddress on(console.field("Mixing"), nullptr, "InputChannel/Fader/On");
    EXPECT_EQ(on.setValue(KVariant(0u), 0, 1, 0, 0, 0), 0);
    (void)MMSFUNC::setUserLevelFilter(previousFilter);
    (void)MMSFUNC::setUserLevelWarning(previousWarning);
}

TEST_F(UserLevelTest, LevelsCopiedAndMovedAsBlocks) {
    MMSFUNC::RecursiveMutex mutex("UserLevelFilter");
    MMSFUNC::ExclusiveUserLevel levels;
    unsigned int size = 0;
    EXPECT_EQ(levels.getExportDataSize(&size), (kerr_t)0x80000002);
    ASSERT_EQ(levels.initialize(console.collection, mutex), 0);
    set(faderBank(1), KVariant(3u));
    EXPECT_EQ(levels.copy(1, 4), 0);
    EXPECT_EQ(faderBank(4).getValue().toUInt32(), 3u);
    // Copying a level onto itself is accepted.
    EXPECT_EQ(levels.copy(3, 3), 0);
    ASSERT_EQ(levels.getExportDataSize(&size), 0);
    ASSERT_GT(size, 0u);
    std::vector<unsigned char> block(size);
    // A buffer one byte shorter than the reported size is refused; the exact size is enough.
    EXPECT_EQ(levels.exportData(block.data(), size - 1, 1), (kerr_t)0x80000000);
    ASSERT_EQ(levels.exportData(block.data(), size, 1), 0);
    // The block came from level 1 but carries no fixed target: it is imported into level 2, which
    // then reads 3 as well.
    EXPECT_EQ(levels.importData(block.data(), size, 2), 0);
    EXPECT_EQ(faderBank(2).getValue().toUInt32(), 3u);
}

TEST_F(UserLevelTest, TheUserAccountFile) {
    MMSFUNC::UserLevel levels;
    ASSERT_EQ(levels.initialize(console.collection), 0);
    set(account("UserName", 1), KVariant("Ann", 16));
    set(faderBank(1), KVariant(2u));
    // Only mode 3 can be exported. The narrower modes 1 and 2 exist for the import alone, and 0 is
    // refused too.
    for (unsigned int mode : {1u, 2u, 0u}) EXPECT_EQ(levels.exportToFile("acc.rv8u", mode, 0), (kerr_t)0x80000000);
    ASSERT_EQ(levels.exportToFile("acc.rv8u", 3, 0), 0);
    // It holds the passwords' stored forms: the owner's only, in a folder
    // of the owner's only.
    struct stat st;
    ASSERT_EQ(stat(scratch.path("acc.rv8u").c_str(), &st), 0);
    // The mask drops the file type bits and keeps the permission and special bits, so 0600 must
    // match exactly.
    EXPECT_EQ(st.st_mode & 07777, 0600u);
    ASSERT_EQ(stat(scratch.path("").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0700u);
    FILECACHE::MBDF written;
    ASSERT_EQ(written.readAll(scratch.path("acc.rv8u").c_str(), true, nullptr, nullptr), 0);
    EXPECT_TRUE(written.isSameFileType("UserAccount"));
    EXPECT_TRUE(written.isSameProductName("RV8"));

    // Mode 3 puts the whole field back as it was written.
    set(account("UserName", 1), KVariant("Bob", 16));
    set(faderBank(1), KVariant(0u));
    // The two 9s play no part in mode 3: account 1 and level 1 come back at their own places.
    ASSERT_EQ(levels.importFromFile("acc.rv8u", 3, 9, 9), 0);
    EXPECT_STREQ(account("UserName", 1).getValue().toString(), "Ann");
    EXPECT_EQ(faderBank(1).getValue().toUInt32(), 2u);
    // Modes 1 and 2 take one level or one account from the file.
    EXPECT_EQ(levels.importFromFile("acc.rv8u", 1, 1, 3), 0);
    // The first index is the place in the file and the second the target: level 1 goes to level 3,
    // which takes over its value 2.
    EXPECT_EQ(faderBank(3).getValue().toUInt32(), 2u);
    EXPECT_EQ(levels.importFromFile("acc.rv8u", 2, 1, 4), 0);
    EXPECT_STREQ(account("UserName", 4).getValue().toString(), "Ann");
    // Account 0 was never named, so it shows that the import of one account did not spill over.
    EXPECT_STREQ(account("UserName", 0).getValue().toString(), "");

    // Names that leave the folder are refused.
    for (const char* name : {"../acc.rv8u", "sub/acc.rv8u", ""})
        EXPECT_EQ(levels.importFromFile(name, 3, 0, 0), (kerr_t)0x80000000) << name;
}

TEST_F(UserLevelTest, FilesOfAnotherKindAreRefused) {
    MMSFUNC::UserLevel levels;
    ASSERT_EQ(levels.initialize(console.collection), 0);
    struct Case {
        const char* type;
        const char* product;
    };
    // Each case has one thing wrong, the product in the first and the type in the second, so both
    // checks are exercised separately.
    const Case cases[] = {{"UserAccount", "KR"}, {"Scene", "RV8"}};
    for (const Case& c : cases) {
        unsigned char uuid[16] = {1};
        FILECACHE::MBDF container;
        // The container gets no blocks, so the refusal has to come from its type and product
        // alone.
        ASSERT_EQ(container.initialize(c.type, c.product, 0, uuid, FILECACHE::MBDF::uuidSize()), 0);
        ASSERT_EQ(container.writeAll(scratch.path("other.rv8u").c_str(), nullptr, nullptr), 0);
        EXPECT_EQ(levels.importFromFile("other.rv8u", 3, 0, 0), (kerr_t)0x80000009) << c.type;
    }
    // A missing file gives the general error, apart from the 0x80000009 for a readable file of the
    // wrong kind.
    EXPECT_EQ(levels.importFromFile("missing.rv8u", 3, 0, 0), (kerr_t)0x80000000);
}

}  // namespace
