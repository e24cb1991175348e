// The user-level module over the "StaticSetup", "Security" and "Volatile"
// fields built from the installed descriptors: the start-up lock for a
// current user with a password, the filter and warning it registers with the
// address layer, and the account listing.
#include <gtest/gtest.h>
#include <stdio.h>

#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "WMSG/WarningManager.h"
#include "core_fields.h"

using namespace ORVANE;
using MMSFUNC::MMSAddress;

namespace {

using namespace coretest;

// Keeps the text of each output call as one entry, line end included, so a test can compare a
// whole listing or show that nothing was printed.
class RecordingConsole : public IDebugConsoleOutput {
public:
    void outputV(const char* format, va_list args) override KLIB_PRINTF_LIKE(2, 0) {
        // Longer output is cut to 511 characters plus the terminator.
        char text[512];
        vsnprintf(text, sizeof text, format, args);
        lines.push_back(text);
    }
    std::vector<std::string> lines;
};

// Objects whose filter refuses every write while `refuse` is set.
class TestObjects : public IUserLevelObjectFactory {
public:
    // Holds a reference to its factory rather than copies of the flags, so a test can change the
    // answer after the module has created the filter. The factory must therefore outlive it.
    class Filter : public IExclusiveUserLevelFilter {
    public:
        using IExclusiveUserLevelFilter::initialize;
        using IExclusiveUserLevelFilter::isPermitted;
        explicit Filter(TestObjects& owner) : m_Owner(owner) {}
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override {
            // Read once, when the filter is initialized, so `failFilter` has to be set before the
            // module starts.
            return m_Owner.failFilter ? (kerr_t)0x80000000 : 0;
        }
        bool isPermitted(const MMSAddress&, unsigned char) override { return !m_Owner.refuse; }

    private:
        TestObjects& m_Owner;
    };
    // Does nothing but succeed. Its export size of 4 is the mark by which a test recognises that
    // the facade hands out this object.
    class Level : public IExclusiveUserLevel {
    public:
        kerr_t initialize(MMSFUNC::FieldCollection&, MMSFUNC::RecursiveMutex&) override { return 0; }
        kerr_t getExportDataSize(unsigned int& size) override {
            size = 4;
            return 0;
        }
        kerr_t exportData(void*, unsigned int, unsigned int) override { return 0; }
        kerr_t importData(const void*, unsigned int, unsigned int) override { return 0; }
        kerr_t importFromFile(const char*, unsigned int, unsigned int, unsigned int) override { return 0; }
    };
    IExclusiveUserLevel* createUserLevel() override { return new Level(); }
    IExclusiveUserLevelFilter* createUserLevelFilter() override { return new Filter(*this); }

    bool refuse = false;
    bool failFilter = false;
};

// Each test starts with the module stopped and decides itself when to call initializeUserLevel,
// because the current user and the passwords must be in the fields before the start-up lock is
// judged.
class UserLevelTest : public ::testing::Test {
protected:
    UserLevelTest() : m_Console(RV8_DESCRIPTOR_DIR, {"StaticSetup", "Security", "Volatile"}) {}
    // The factory goes in before any test body runs, so a later initializeUserLevel builds its
    // objects from m_Objects.
    void SetUp() override { m_PreviousFactory = setUserLevelObjectFactory(&m_Objects); }
    void TearDown() override {
        // Stopping comes before the factory is restored and m_Objects is destroyed, since the
        // filter refers to m_Objects. It must also return 0 where a test never started the module
        // or has already stopped it.
        EXPECT_EQ(finalizeUserLevel(), 0);
        setUserLevelObjectFactory(m_PreviousFactory);
    }

    // Address of one account's leaf, the account being chosen by `index` at channel level 2. The
    // restriction is lifted on this address only, so preparing accounts never depends on the
    // filter under test.
    MMSAddress account(const char* path, unsigned int index) {
        MMSAddress a(&m_Console.collection, kSecurity, "Security", path);
        EXPECT_TRUE(a.isResolved()) << path;
        EXPECT_EQ(a.setCh(2, index), 0);
        a.ignoreUserLevelRestriction();
        return a;
    }
    void setText(const char* path, unsigned int index, const char* text) {
        MMSAddress a = account(path, index);
        // Writes report success as zero or more, hence the comparison with GE rather than with 0.
        EXPECT_GE(a.setValueStr(text, 0, 1, 0, 0, 0), 0) << path;
    }
    void setCurrentUser(unsigned int index) {
        MMSAddress a(&m_Console.collection, kStaticSetup, "StaticSetup", "UserAccount/CurrentUserIndex");
        a.ignoreUserLevelRestriction();
        EXPECT_GE(a.setValue(KVariant(index), 0, 1, 0, 0, 0), 0);
    }
    // Lifting the restriction lets tests read and set the lock themselves, whatever the registered
    // filter answers.
    MMSAddress lockAddress() {
        MMSAddress a(&m_Console.collection, kVolatile, "Volatile", "ConsoleLock/Lock");
        a.ignoreUserLevelRestriction();
        return a;
    }
    unsigned int lock() {
        KVariant v;
        EXPECT_EQ(lockAddress().getValue(v), 0);
        return v.toUInt32();
    }
    void setLock(unsigned int value) {
        MMSAddress a = lockAddress();
        EXPECT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0);
    }

    // Declared ahead of the console, so it is constructed first and destroyed last and covers the
    // console's whole life.
    mmsfunctest::LogCapture m_Log;
    mmsfunctest::Console m_Console;
    TestObjects m_Objects;
    IUserLevelObjectFactory* m_PreviousFactory = nullptr;
};

// A stopped module answers with null pointers and 0x80000000 instead of crashing, and a refused
// listing prints no partial output. With no filter registered the address layer permits the write.
TEST_F(UserLevelTest, NothingWorksBeforeTheModuleStarts) {
    OrvaneUserLevelFacade facade;
    EXPECT_EQ(facade.userLevel(), nullptr);
    EXPECT_EQ(facade.filter(), nullptr);
    EXPECT_EQ(executeStartupLogin(), (kerr_t)0x80000000);
    EXPECT_EQ(cyclicCheckUserLevel(), (kerr_t)0x80000000);
    RecordingConsole console;
    EXPECT_EQ(facade.debugPrintUserAccountInfo(console, 3), (kerr_t)0x80000000);
    EXPECT_TRUE(console.lines.empty());
    MMSAddress any = lockAddress();
    EXPECT_TRUE(MMSFUNC::isUserLevelPermittedCore(any, 0));
}

// Only the current user's password counts: account 2 has one, but account 1 is current, so the
// console starts unlocked and no login is due.
TEST_F(UserLevelTest, EmptyPasswordStartsUnlocked) {
    setCurrentUser(1);
    setText("UserAccount/RV8/Account/Password", 2, "other's");  // not the current user's
    ASSERT_EQ(initializeUserLevel(), 0);
    EXPECT_EQ(cyclicCheckUserLevel(), 0);
    EXPECT_FALSE(needStartupLogin());
    EXPECT_EQ(lock(), 0u);
    setLock(1);  // so that a write by the login would show
    // With no login due the call still succeeds, but must leave the lock alone: the 1 set just
    // before would become 0 if it wrote.
    EXPECT_EQ(executeStartupLogin(), 0);
    EXPECT_EQ(lock(), 1u);
    // A second start while the module runs is refused.
    EXPECT_EQ(initializeUserLevel(), (kerr_t)0x80000000);
    EXPECT_EQ(m_Log.breaks(), 0u);
}

// Starting the module sets the lock to 1 because account 2 is current and has a password; the
// start-up login then clears both the lock and the pending state.
TEST_F(UserLevelTest, PasswordLocksTheConsoleUntilTheStartupLogin) {
    setCurrentUser(2);
    setText("UserAccount/RV8/Account/Password", 2, "s3cret-pass");
    ASSERT_EQ(initializeUserLevel(), 0);
    EXPECT_TRUE(needStartupLogin());
    EXPECT_EQ(lock(), 1u);
    EXPECT_EQ(executeStartupLogin(), 0);
    EXPECT_FALSE(needStartupLogin());
    EXPECT_EQ(lock(), 0u);
    // A lock set after the login belongs to somebody else. The second login call returns 0 yet
    // leaves it at 1, so it can't be used to unlock the console again.
    setLock(1);
    EXPECT_EQ(executeStartupLogin(), 0);  // once per start only
    EXPECT_EQ(lock(), 1u);
    // The password must not reach the log at any point of the start or the login.
    for (const std::string& line : m_Log.lines()) EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
}

TEST_F(UserLevelTest, WritesAskTheRegisteredFilterAndRaiseTheWarning) {
    // The warning needs a row with this id, so the table and the manager are set up before the
    // refused write raises it.
    static const WMSG::WarningMessage kRows[] = {
        {"WMID_PERMISSION_DENIED", 0, 0, 1, 0, 0, nullptr, "Permission denied."}};
    WMSG::WarningMessageTableStatic table;
    ASSERT_EQ(table.initialize("en", kRows, 1), 0);
    ASSERT_EQ(WMSG::WarningManager::getInstance()->initialize(&table), 0);

    ASSERT_EQ(initializeUserLevel(), 0);
    OrvaneUserLevelFacade facade;
    ASSERT_NE(facade.filter(), nullptr);
    ASSERT_NE(facade.userLevel(), nullptr);
    unsigned int size = 0;
    EXPECT_EQ(facade.userLevel()->getExportDataSize(size), 0);
    EXPECT_EQ(size, 4u);

    // Unlike the fixture's addresses, this one keeps the user-level restriction, otherwise the
    // filter's refusal would not show in the write.
    MMSAddress name(&m_Console.collection, kSecurity, "Security", "UserAccount/RV8/Account/Comment");
    m_Objects.refuse = true;
    EXPECT_FALSE(MMSFUNC::isUserLevelPermittedCore(name, 0));
    // A refused write has its own code, 0x8000000e, distinct from the general failure 0x80000000.
    EXPECT_EQ(name.setValueStr("changed", 0, 1, 0, 0, 0), (kerr_t)0x8000000e);
    char id[64] = {0};
    EXPECT_EQ(WMSG::WarningManager::getInstance()->getPriorMessageId(id, sizeof id), 0);
    EXPECT_STREQ(id, "WMID_PERMISSION_DENIED");
    m_Objects.refuse = false;
    EXPECT_GE(name.setValueStr("changed", 0, 1, 0, 0, 0), 0);

    // Afterwards the address layer permits every write again.
    EXPECT_EQ(finalizeUserLevel(), 0);
    // Refusing again after the stop proves that the old filter is no longer asked: if it were, the
    // next check would be false.
    m_Objects.refuse = true;
    EXPECT_TRUE(MMSFUNC::isUserLevelPermittedCore(name, 0));
    EXPECT_EQ(facade.filter(), nullptr);
    EXPECT_EQ(WMSG::WarningManager::getInstance()->finalize(), 0);
}

// A filter that fails to initialize fails the whole start, and no half-built filter stays visible
// through the facade. The failed attempt doesn't count as a start, so the next one succeeds.
TEST_F(UserLevelTest, FailingObjectsLeaveTheModuleStopped) {
    m_Objects.failFilter = true;
    EXPECT_EQ(initializeUserLevel(), (kerr_t)0x80000000);
    EXPECT_EQ(cyclicCheckUserLevel(), (kerr_t)0x80000000);
    EXPECT_EQ(OrvaneUserLevelFacade().filter(), nullptr);
    m_Objects.failFilter = false;
    EXPECT_EQ(initializeUserLevel(), 0);
}

// A null factory is no error: the module still provides a filter, one that permits, so callers
// needn't test for null after a successful start.
TEST_F(UserLevelTest, WithoutUserLevelFunctionsEveryWriteIsPermitted) {
    setUserLevelObjectFactory(nullptr);
    ASSERT_EQ(initializeUserLevel(), 0);
    OrvaneUserLevelFacade facade;
    ASSERT_NE(facade.filter(), nullptr);
    MMSAddress any = lockAddress();
    EXPECT_TRUE(facade.filter()->isPermitted(any, 0));
    EXPECT_TRUE(facade.isPermitted((GeneralUserLevel)3, 7));

    // Installed general rights answer instead, until they are taken away.
    struct OnlyLevel3 : IGeneralRights {
        // Answers by function alone, ignoring the second argument, so 3 and 7 give opposite
        // results below.
        bool isPermitted(GeneralUserLevel function, unsigned int) const override { return function == 3; }
    } rights;
    // The call returns the rights installed before: null here, and &rights when they are taken
    // away. The removal has to come before `rights` goes out of scope, as the module is handed a
    // pointer to it.
    EXPECT_EQ(setGeneralRights(&rights), nullptr);
    EXPECT_TRUE(facade.isPermitted((GeneralUserLevel)3, 0));
    EXPECT_FALSE(facade.isPermitted((GeneralUserLevel)7, 0));
    EXPECT_EQ(setGeneralRights(nullptr), &rights);
    EXPECT_TRUE(facade.isPermitted((GeneralUserLevel)7, 0));
}

// Account 3 gets a password like its other texts, and the listing must leave it out altogether
// rather than mask it.
TEST_F(UserLevelTest, AccountListingNeverShowsThePassword) {
    setText("UserAccount/RV8/Account/UserName", 3, "Engineer");
    setText("UserAccount/RV8/Account/UserType", 3, "Guest");
    setText("UserAccount/RV8/Account/Comment", 3, "FOH");
    setText("UserAccount/RV8/Account/Password", 3, "hunter2");
    MMSAddress fader = account("UserAccount/RV8/UserLevel/PanelAccess/FaderBank", 3);
    EXPECT_GE(fader.setValue(KVariant(2u), 0, 1, 0, 0, 0), 0);
    MMSAddress keys = account("UserAccount/RV8/UserLevel/PanelAccess/ONKeys", 3);
    EXPECT_GE(keys.setValue(KVariant(0u), 0, 1, 0, 0, 0), 0);
    ASSERT_EQ(initializeUserLevel(), 0);
    RecordingConsole console;
    EXPECT_EQ(OrvaneUserLevelFacade().debugPrintUserAccountInfo(console, 3), 0);
    // The whole listing is compared, so order, padding and line ends count. FaderBank shows the 2
    // and ONKeys the 0 written above; UserDefinedKeys is not written by this test, so its 1 is
    // what the field already held.
    EXPECT_EQ(console.lines, (std::vector<std::string>{"UserName  : Engineer\n", "UserType  : Guest\n",
                                                       "Comment   : FOH\n", "PanelAccess FaderBank: 2\n",
                                                       "PanelAccess UserDefinedKeys: 1\n",
                                                       "PanelAccess ONKeys  : 0\n"}));
    for (const std::string& line : console.lines) EXPECT_EQ(line.find("hunter2"), std::string::npos);
}

}  // namespace
