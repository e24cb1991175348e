// The process-wide registry through which parameter fields (and command
// repositories) are shared between threads. The thread that builds a field
// registers it under a name ("Mixing", or "Engine00/Mixing" inside a virtual
// unit); other threads take the field, or a facade onto it, and give it back.
// The broker counts the holds of every entry, refuses to drop one that is
// still held (it is marked deleting and the owner is told when the last
// hold goes) and serves the address layer as its MMSFUNC::IFieldBroker.
//
// Every public operation answers 0x80000009 before initialize and otherwise
// runs under the control lock of the mutex given to initialize (the store's
// own, which its holder may take again). The underscore forms do the same
// work without check and lock.
#ifndef DEVCTRL_MMSINSTANCEBROKER_H
#define DEVCTRL_MMSINSTANCEBROKER_H

#include <atomic>

#include "MMSFunc/FieldBroker.h"
#include "devctrl/IBrokerNotifier.h"
#include "devctrl/MmsItem.h"
#include "klib/klib_status.h"

namespace MMS {
class IField;
class IMutex;
}  // namespace MMS
namespace TCM {
class CommandRepository;
class ICommunicator;
class IRepository;
}  // namespace TCM

namespace DeviceControl {

class IFacade;

class MMSInstanceBroker : public MMSFUNC::IFieldBroker {
public:
    enum CATEGORY_ITEM_TYPE : unsigned int { ITEM_FIELD = 0, ITEM_REPOSITORY = 1, ITEM_UNIT = 2, ITEM_NONE = 3 };
    enum CATEGORY_MMS_PERMISSION : int { PERMISSION_ALL = 0, PERMISSION_SETTER = 1 };
    enum CATEGORY_ITEM_STATE : int { STATE_CREATED = 0, STATE_ACTIVE = 1, STATE_DELETING = 2 };
    enum CATEGORY_OBJECT_TYPE : unsigned int { OBJECT_FACADE = 0, OBJECT_COMMUNICATOR = 1, OBJECT_REPOSITORY = 2 };

    // The broker of the process, made on first use.
    static MMSInstanceBroker& getInstance();

    // Processes use getInstance; tests may make their own.
    MMSInstanceBroker();
    ~MMSInstanceBroker() override;
    MMSInstanceBroker(const MMSInstanceBroker&) = delete;
    MMSInstanceBroker& operator=(const MMSInstanceBroker&) = delete;

    // Once; 0x80000004 afterwards (the first mutex and notifier stay).
    kerr_t initialize(MMS::IMutex& mutex, IBrokerNotifier* notifier);

    // A setter of 0 is the calling task.
    kerr_t registerMmsInstance(MMS::IField* field, const char* name, CATEGORY_MMS_PERMISSION permission,
                               unsigned short setter);
    kerr_t unregisterMmsInstance(MMS::IField** field, const char* name);
    kerr_t registerCommandRepository(TCM::CommandRepository* repository, const char* name);
    kerr_t unregisterCommandRepository(TCM::CommandRepository** repository, const char* name);
    kerr_t createVirtualUnit(const char* name);
    kerr_t deleteVirtualUnit(const char* name);

    kerr_t getField(MMS::IField** field, const char* name);
    // The caller's pointer becomes null when the last hold is given back.
    kerr_t releaseField(MMS::IField** field, const char* name);
    // id 0 is the calling task's id.
    kerr_t getFacade(IFacade** facade, const char* name, bool subscribe, unsigned int mask, unsigned int areas,
                     unsigned int id);
    // The facade must have come from this entry (else 0x80000002).
    kerr_t releaseFacade(IFacade** facade, const char* name);
    kerr_t getCommunicator(TCM::ICommunicator** communicator, const char* name);
    kerr_t releaseCommunicator(TCM::ICommunicator** communicator, const char* name);
    kerr_t getRepository(TCM::IRepository** repository, const char* name);
    kerr_t releaseRepository(TCM::IRepository** repository, const char* name);

    // unit null or empty: the root. Facades made afterwards carry it.
    kerr_t assignLinkFramework(ParameterProc::ILinkFramework* framework, const char* unit);
    kerr_t removeLinkFramework(ParameterProc::ILinkFramework** framework, const char* unit);

    // 6 (not an error) when nothing has that name.
    kerr_t checkItem(CATEGORY_ITEM_TYPE* type, const char* name);
    kerr_t getState(CATEGORY_ITEM_STATE* state, const char* name);

    // MMSFUNC::IFieldBroker
    kerr_t getField(MMS::IField*& field, const char* name) override;
    kerr_t releaseField(MMS::IField*& field, const char* name) override;

    // 0 read-write, 1 read-only, 0x80000002 for no item or an unknown permission.
    kerr_t _getFacadeType(unsigned short task, const BaseMmsItem* item) const;
    kerr_t _getField(MMS::IField** field, const char* name);
    kerr_t _releaseField(MMS::IField** field, const char* name);
    kerr_t _createItem(void* object, CATEGORY_ITEM_TYPE type, const char* name, int permission, unsigned short setter);
    kerr_t _deleteItem(void** object, CATEGORY_ITEM_TYPE type, const char* name);
    kerr_t _getObject(void** object, CATEGORY_OBJECT_TYPE kind, const char* name, bool subscribe, unsigned int mask,
                      unsigned int areas, unsigned int id);
    kerr_t _releaseObject(void** object, CATEGORY_OBJECT_TYPE kind, const char* name);
    kerr_t _checkItem(CATEGORY_ITEM_TYPE* type, const char* name);
    kerr_t _getState(CATEGORY_ITEM_STATE* state, const char* name);
    kerr_t _assignLinkFramework(ParameterProc::ILinkFramework* framework, const char* unit);
    kerr_t _removeLinkFramework(ParameterProc::ILinkFramework** framework, const char* unit);

private:
    class Locked;
    BaseMmsItem* entry(const char* name);
    BaseMmsItem* unitOf(const char* unit);
    void notify(unsigned short owner, IBrokerNotifier::CATEGORY_WAKEUP_EVENT event);

    CompositeMmsItem* m_Root;
    MMS::IMutex* m_Mutex;
    IBrokerNotifier* m_Notifier;
    std::atomic<bool> m_Initialized;
};

}  // namespace DeviceControl

#endif
