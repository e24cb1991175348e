// The process-wide user-level module: started and ended by the device-control
// thread, it owns the current user's access rights and parameter filter
// (the family's guarded objects, MMSFunc/UserLevel.h and UserLevelFilter.h,
// unless a factory is installed),
// registers the filter and the permission warning with the address layer, and
// locks the console at start while the current user has a password.
//
// Accounts are parameters of "Security" ("UserAccount/RV8/Account/..."), the
// current user index lies in "StaticSetup" and the console lock in
// "Volatile". Passwords are never logged or printed.
#ifndef ORVANECORE_ORVANEUSERLEVEL_H
#define ORVANECORE_ORVANEUSERLEVEL_H

#include "MMSFunc/MMSFunction.h"
#include "OrvaneCore/OrvaneDebugConsole.h"
#include "klib/klib_status.h"

namespace MMSFUNC {
class FieldCollection;
class RecursiveMutex;
}  // namespace MMSFUNC

namespace ORVANE {

class OrvaneChInfo;

// The current user's access rights, behind the shared mutex.
class IExclusiveUserLevel {
public:
    virtual ~IExclusiveUserLevel() {}
    // 0 or a negative status.
    virtual kerr_t initialize(MMSFUNC::FieldCollection& fields, MMSFUNC::RecursiveMutex& mutex) = 0;
    // The rights of one user level (0 to 4) as a byte block.
    virtual kerr_t getExportDataSize(unsigned int& size) = 0;
    virtual kerr_t exportData(void* block, unsigned int size, unsigned int level) = 0;
    virtual kerr_t importData(const void* block, unsigned int size, unsigned int level) = 0;
    // Imports an entry of a template file into the level.
    virtual kerr_t importFromFile(const char* fileName, unsigned int kind, unsigned int entry, unsigned int level) = 0;
    // Writes the accounts (kind 3: all of them) to a template file; copies
    // one level's rights onto another. 0x80000000 where not supported.
    virtual kerr_t exportToFile(const char* fileName, unsigned int kind, unsigned int index) {
        (void)fileName, (void)kind, (void)index;
        return (kerr_t)0x80000000;
    }
    virtual kerr_t copy(unsigned int source, unsigned int target) {
        (void)source, (void)target;
        return (kerr_t)0x80000000;
    }
};

// The per-user parameter filter that every address write asks.
class IExclusiveUserLevelFilter : public MMSFUNC::IUserLevelFilter {
public:
    using MMSFUNC::IUserLevelFilter::initialize;
    virtual kerr_t initialize(MMSFUNC::FieldCollection& fields, MMSFUNC::RecursiveMutex& mutex) = 0;
};

class IUserLevelObjectFactory {
public:
    virtual ~IUserLevelObjectFactory() {}
    // New objects, owned by the caller; null when they cannot be made.
    virtual IExclusiveUserLevel* createUserLevel() = 0;
    virtual IExclusiveUserLevelFilter* createUserLevelFilter() = 0;
};

// Returns the previous factory. Without one the module makes the family's
// ExclusiveUserLevel and ExclusiveUserLevelFilter.
IUserLevelObjectFactory* setUserLevelObjectFactory(IUserLevelObjectFactory* factory);

// 0, or 0x80000000 when already started or an object cannot be made.
kerr_t initializeUserLevel();
// Unregisters from the address layer and destroys the objects; 0.
kerr_t finalizeUserLevel();
// 0 while started, 0x80000000 otherwise.
kerr_t cyclicCheckUserLevel();
// The console was locked at start for a login.
bool needStartupLogin();
// Unlocks a console locked at start (once); 0, or 0x80000000 when not started.
kerr_t executeStartupLogin();

enum ChannelUserLevel : unsigned int {};
enum GeneralUserLevel : unsigned int {};

// The channel rights the facade asks when one is installed (tests, and
// products that bind rules); without one every channel function is allowed.
class IChannelRights {
public:
    virtual ~IChannelRights() {}
    virtual bool isPermitted(const OrvaneChInfo& channel, ChannelUserLevel level) const = 0;
};
// Installs rights (null: none); the previous ones. Not owned.
IChannelRights* setChannelRights(IChannelRights* rights);

// The general rights the facade asks when one is installed, as the channel
// rights above.
class IGeneralRights {
public:
    virtual ~IGeneralRights() {}
    virtual bool isPermitted(GeneralUserLevel function, unsigned int index) const = 0;
};
IGeneralRights* setGeneralRights(IGeneralRights* rights);

// A cheap view of the module, made wherever it is needed.
class OrvaneUserLevelFacade {
public:
    OrvaneUserLevelFacade() {}
    virtual ~OrvaneUserLevelFacade() {}

    // Null while the module is not started.
    IExclusiveUserLevel* userLevel() const;
    IExclusiveUserLevelFilter* filter() const;
    // The installed channel rights' answer; true without them (no rule is
    // bound for the products this system runs).
    bool isPermitted(const OrvaneChInfo& channel, ChannelUserLevel level) const;
    // The installed general rights' answer; true without them.
    bool isPermitted(GeneralUserLevel function, unsigned int index) const;
    // Raises "WMID_PERMISSION_DENIED"; 0.
    kerr_t sendWarningMessage() const;
    // The debug-console command "useraccount": one account's name, type,
    // comment and panel-access rights (never its password). 0x80000000 and
    // nothing printed while the module is not started.
    kerr_t debugPrintUserAccountInfo(IDebugConsoleOutput& console, unsigned int account) const;
};

}  // namespace ORVANE

#endif
