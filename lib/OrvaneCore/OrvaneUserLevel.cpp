/*
 * Starts and ends the process-wide user-level module and answers permission questions.
 * initializeUserLevel() builds the field collection, the mutex, the rights object and the filter,
 * locks the console if the current user has a password, registers the filter and the warning with
 * the address layer, and sets the initialized flag last. The facade hands out the module's objects
 * only while that flag is true. finalizeUserLevel() clears the flag and unregisters before it
 * deletes the objects. Channel and general rights are separate atomic pointers that work whether
 * or not the module is started.
 */
#include "OrvaneCore/OrvaneUserLevel.h"

#include <atomic>
#include <new>
#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/UserLevel.h"
#include "MMSFunc/UserLevelFilter.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCoreShared_p.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// These numbers go to setAddress() beside the matching name, 5 with "Security" and 6 with
// "Volatile"; keep each pair together.
enum : unsigned int { kSecurity = 5, kVolatile = 6 };
const unsigned int kAccountLevel = 2;  // the account index is that of "Account" / "UserLevel"

// The common write options of the address layer.
kerr_t writeCommon(MMSFUNC::MMSAddress& address, const KVariant& value) {
    return address.setValue(value, 0, 1, 0, 0, 0);
}

// The family's guarded user-level objects behind the module's interfaces;
// both share the module's "UserLevelFilter" mutex.
class FamilyUserLevel : public IExclusiveUserLevel {
public:
    kerr_t initialize(MMSFUNC::FieldCollection& fields, MMSFUNC::RecursiveMutex& mutex) override {
        return m_Level.initialize(fields, mutex);
    }
    kerr_t getExportDataSize(unsigned int& size) override { return m_Level.getExportDataSize(&size); }
    kerr_t exportData(void* block, unsigned int size, unsigned int level) override {
        return m_Level.exportData(static_cast<unsigned char*>(block), size, level);
    }
    kerr_t importData(const void* block, unsigned int size, unsigned int level) override {
        // The import converts its data in place; the caller's block stays as it is.
        if (block == nullptr || size == 0) return kFail;
        const unsigned char* bytes = static_cast<const unsigned char*>(block);
        // The vector releases the copy on every return path, and the caller may pass read-only
        // memory.
        std::vector<unsigned char> copy(bytes, bytes + size);
        return m_Level.importData(copy.data(), size, level);
    }
    kerr_t importFromFile(const char* fileName, unsigned int kind, unsigned int entry, unsigned int level) override {
        return m_Level.importFromFile(fileName, kind, entry, level);
    }
    kerr_t exportToFile(const char* fileName, unsigned int kind, unsigned int index) override {
        return m_Level.exportToFile(fileName, kind, index);
    }
    kerr_t copy(unsigned int source, unsigned int target) override { return m_Level.copy(source, target); }

private:
    MMSFUNC::ExclusiveUserLevel m_Level;
};

// Forwards to the family's filter. The using declaration keeps the inherited initialize overloads
// visible, which the two-argument override would otherwise hide.
class FamilyFilter : public IExclusiveUserLevelFilter {
public:
    using IExclusiveUserLevelFilter::initialize;
    kerr_t initialize(MMSFUNC::FieldCollection& fields, MMSFUNC::RecursiveMutex& mutex) override {
        return m_Filter.initialize(fields, mutex);
    }
    kerr_t refresh() override { return m_Filter.refresh(); }
    bool isPermitted(const MMSFUNC::MMSAddress& address, unsigned char operation) override {
        return m_Filter.isPermitted(address, operation);
    }
    bool isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices, unsigned int levels,
                     unsigned char operation) override {
        return m_Filter.isPermitted(root, fast, indices, levels, operation);
    }

private:
    MMSFUNC::ExclusiveUserLevelFilter m_Filter;
};

// The warning the address layer raises for a refused write.
class FacadeWarning : public MMSFUNC::IUserLevelWarning {
public:
    // Needs no started module: the facade is a temporary without data, and sendWarningMessage()
    // does not look at the initialized flag.
    kerr_t sendUserLevelWarning() override { return OrvaneUserLevelFacade().sendWarningMessage(); }
};

struct Module {
    // Read by the facades of every thread; the rest is written only by the
    // device-control thread at start and end, while this is false.
    std::atomic<bool> initialized{false};
    MMSFUNC::FieldCollectionForKR* fields = nullptr;
    MMSFUNC::RecursiveMutex* mutex = nullptr;
    // This object and the filter are owned here even when a factory made them. destroyObjects()
    // releases them with delete, so a factory must create them with new.
    IExclusiveUserLevel* userLevel = nullptr;
    IExclusiveUserLevelFilter* filter = nullptr;
    MMSFUNC::MMSAddress currentUser;
    MMSFUNC::MMSAddress consoleLock;
    // True from a start that locked the console until executeStartupLogin() or finalizeUserLevel()
    // clears it.
    bool startupLogin = false;
    // What the address layer had registered before the start; finalizeUserLevel() puts both back.
    MMSFUNC::IUserLevelFilter* previousFilter = nullptr;
    MMSFUNC::IUserLevelWarning* previousWarning = nullptr;
    // A member of the static module, so the pointer registered with the address layer stays valid
    // for as long as it is registered.
    FacadeWarning warning;
};

Module g_Module;
// Kept outside Module because they can be installed before the start, and finalizeUserLevel()
// leaves them installed for the next one.
std::atomic<IUserLevelObjectFactory*> g_UserLevelFactory{nullptr};
std::atomic<IChannelRights*> g_ChannelRights{nullptr};
std::atomic<IGeneralRights*> g_GeneralRights{nullptr};

// The rights object and the filter go first, since both were given references to the mutex and the
// fields. Each pointer is set to null, so a second call does nothing.
void destroyObjects() {
    delete g_Module.userLevel;
    g_Module.userLevel = nullptr;
    delete g_Module.filter;
    g_Module.filter = nullptr;
    delete g_Module.mutex;
    g_Module.mutex = nullptr;
    delete g_Module.fields;
    g_Module.fields = nullptr;
}

// The factory pointer is read once, so a factory swapped in meanwhile cannot supply just one of
// the two objects. Either result may be null; the caller checks both.
void createObjects(IExclusiveUserLevel*& userLevel, IExclusiveUserLevelFilter*& filter) {
    if (IUserLevelObjectFactory* factory = g_UserLevelFactory.load(std::memory_order_acquire)) {
        userLevel = factory->createUserLevel();
        filter = factory->createUserLevelFilter();
    } else {
        userLevel = new (std::nothrow) FamilyUserLevel();
        filter = new (std::nothrow) FamilyFilter();
    }
}

// The text is copied because the pointer comes from the local KVariant, which ends with the call.
// A failed read, a null text and an empty value all give an empty string.
std::string readText(const MMSFUNC::MMSAddress& address) {
    KVariant value;
    if (address.getValue(value) != 0) return std::string();
    const char* text = value.toString();
    return text != nullptr ? text : "";
}

}  // namespace

// Takes effect at the next initializeUserLevel(); objects already made stay in use.
IUserLevelObjectFactory* setUserLevelObjectFactory(IUserLevelObjectFactory* factory) {
    return g_UserLevelFactory.exchange(factory, std::memory_order_acq_rel);
}

kerr_t initializeUserLevel() {
    Module& m = g_Module;
    // A second start would overwrite the owning pointers and lose the running objects.
    if (m.initialized.load(std::memory_order_acquire)) return kFail;

    m.fields = new (std::nothrow) MMSFUNC::FieldCollectionForKR();
    m.mutex = new (std::nothrow) MMSFUNC::RecursiveMutex("UserLevelFilter");
    createObjects(m.userLevel, m.filter);
    // The order matters: evaluation stops at the first failure, so no pointer is dereferenced
    // before its null test, and the filter is initialized only after the rights object succeeded.
    // On failure everything is deleted and nothing has been registered yet.
    if (m.fields == nullptr || m.mutex == nullptr || !m.mutex->isValid() || m.userLevel == nullptr ||
        m.filter == nullptr || KLIB_FAILED(m.userLevel->initialize(*m.fields, *m.mutex)) ||
        KLIB_FAILED(m.filter->initialize(*m.fields, *m.mutex))) {
        destroyObjects();
        return kFail;
    }

    if (m.currentUser.setAddress(m.fields, kStaticSetup, "StaticSetup", "UserAccount/CurrentUserIndex") != 0)
        K_DBGBRK();
    if (m.consoleLock.setAddress(m.fields, kVolatile, "Volatile", "ConsoleLock/Lock") != 0) K_DBGBRK();

    // A current user with a password starts with the console locked.
    KVariant index;
    // An index that cannot be read counts as account 0.
    const unsigned int user = m.currentUser.getValue(index) == 0 ? index.toUInt32() : 0;
    MMSFUNC::MMSAddress password(m.fields, kSecurity, "Security", "UserAccount/RV8/Account/Password");
    (void)password.setCh(kAccountLevel, user);
    const bool locked = !readText(password).empty();
    m.startupLogin = locked;
    // Written before the filter is registered below, so the current user's rights do not decide
    // whether the console can be locked at start.
    if (locked) (void)writeCommon(m.consoleLock, KVariant(1u));

    // From here on every address write asks the current user's filter.
    m.previousFilter = MMSFUNC::setUserLevelFilter(m.filter);
    m.previousWarning = MMSFUNC::setUserLevelWarning(&m.warning);
    // Must stay last. The release store pairs with the acquire loads in the facade: a thread that
    // sees true also sees the finished pointers.
    m.initialized.store(true, std::memory_order_release);
    return 0;
}

kerr_t finalizeUserLevel() {
    Module& m = g_Module;
    // The exchange lets only a call that ends a running module restore the previous filter and
    // warning. After a failed start or on a second call the saved pointers are null, and restoring
    // them would remove what is registered at that time.
    if (m.initialized.exchange(false, std::memory_order_acq_rel)) {
        (void)MMSFUNC::setUserLevelFilter(m.previousFilter);
        (void)MMSFUNC::setUserLevelWarning(m.previousWarning);
        m.previousFilter = nullptr;
        m.previousWarning = nullptr;
    }
    // Only after unregistering, or the address layer would still hold a pointer to a deleted
    // filter.
    destroyObjects();
    m.currentUser.clear();
    m.consoleLock.clear();
    m.startupLogin = false;
    return 0;
}

kerr_t cyclicCheckUserLevel() { return g_Module.initialized.load(std::memory_order_acquire) ? 0 : kFail; }

bool needStartupLogin() { return g_Module.startupLogin; }

kerr_t executeStartupLogin() {
    Module& m = g_Module;
    if (!m.initialized.load(std::memory_order_acquire)) return kFail;
    if (m.startupLogin) {
        (void)writeCommon(m.consoleLock, KVariant(0u));
        // Makes the unlock happen once: a later call still returns 0 but leaves alone a console
        // lock set in the meantime.
        m.startupLogin = false;
    }
    return 0;
}

IExclusiveUserLevel* OrvaneUserLevelFacade::userLevel() const {
    // The pointer is borrowed and ends with finalizeUserLevel(), so ask the facade again instead
    // of keeping it.
    return g_Module.initialized.load(std::memory_order_acquire) ? g_Module.userLevel : nullptr;
}

IExclusiveUserLevelFilter* OrvaneUserLevelFacade::filter() const {
    return g_Module.initialized.load(std::memory_order_acquire) ? g_Module.filter : nullptr;
}

IChannelRights* setChannelRights(IChannelRights* rights) { return g_ChannelRights.exchange(rights); }

bool OrvaneUserLevelFacade::isPermitted(const OrvaneChInfo& channel, ChannelUserLevel level) const {
    // Loaded once, so the null test and the call use the same object even if another thread
    // replaces it. The installer must keep the old object alive until such calls have returned.
    const IChannelRights* rights = g_ChannelRights.load();
    return rights == nullptr || rights->isPermitted(channel, level);
}

IGeneralRights* setGeneralRights(IGeneralRights* rights) { return g_GeneralRights.exchange(rights); }

bool OrvaneUserLevelFacade::isPermitted(GeneralUserLevel function, unsigned int index) const {
    const IGeneralRights* rights = g_GeneralRights.load();
    return rights == nullptr || rights->isPermitted(function, index);
}

kerr_t OrvaneUserLevelFacade::sendWarningMessage() const {
    (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
    return 0;
}

kerr_t OrvaneUserLevelFacade::debugPrintUserAccountInfo(IDebugConsoleOutput& console, unsigned int account) const {
    Module& m = g_Module;
    if (!m.initialized.load(std::memory_order_acquire)) return kFail;
    static const struct {
        const char* label;
        const char* path;
    } kTexts[] = {
        {"UserName", "UserAccount/RV8/Account/UserName"},
        {"UserType", "UserAccount/RV8/Account/UserType"},
        {"Comment", "UserAccount/RV8/Account/Comment"},
    };
    static const struct {
        const char* label;
        const char* path;
    } kRights[] = {
        {"PanelAccess FaderBank", "UserAccount/RV8/UserLevel/PanelAccess/FaderBank"},
        {"PanelAccess UserDefinedKeys", "UserAccount/RV8/UserLevel/PanelAccess/UserDefinedKeys"},
        {"PanelAccess ONKeys", "UserAccount/RV8/UserLevel/PanelAccess/ONKeys"},
    };
    for (const auto& row : kTexts) {
        MMSFUNC::MMSAddress address(m.fields, kSecurity, "Security", row.path);
        (void)address.setCh(kAccountLevel, account);
        // The negative width left-justifies the label as in printf: "Comment" is padded to 10
        // columns.
        console.output("%*s: %s\n", -10, row.label, readText(address).c_str());
    }
    for (const auto& row : kRights) {
        MMSFUNC::MMSAddress address(m.fields, kSecurity, "Security", row.path);
        (void)address.setCh(kAccountLevel, account);
        KVariant value;
        // A right that cannot be read is printed as 0, so the row still appears.
        const unsigned int right = address.getValue(value) == 0 ? value.toUInt32() : 0;
        console.output("%*s: %u\n", -20, row.label, right);
    }
    return 0;
}

}  // namespace ORVANE
