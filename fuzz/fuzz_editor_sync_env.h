// What the "Sync" fuzz targets share: the 18 fields of the installed
// descriptors as the process's store, discovery without sockets, an editor
// of type RV8S, and one "Sync" thread object that is never started (its
// operations run in the fuzzer's thread).
#ifndef FUZZ_EDITOR_SYNC_ENV_H
#define FUZZ_EDITOR_SYNC_ENV_H

#include <stdlib.h>

#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneClientSyncThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "devctrl/MMSInstanceBroker.h"
#include "oswrap/oswrap.h"

namespace fuzzsync {

inline kerr_t ok() { return 0; }
// Hands out the fixed id 1, which the calls taking an id accept like any other number.
inline kerr_t setup(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY*) {
    *id = 1;
    return 0;
}
inline kerr_t byId(int32_t) { return 0; }
inline kerr_t status(int32_t, uint8_t) { return 0; }
inline kerr_t subscribe(ksdp_subscriber_fn) { return 0; }
// Reports zero hosts, so there is no valid index to ask host() for; host() answers failure for
// whatever index it gets.
inline kerr_t hosts(uint32_t* n) {
    *n = 0;
    return 0;
}
inline kerr_t host(uint32_t, _KSDP_HOST_INFO*) { return (kerr_t)0x80000000; }

// Member order matters: the fields are given the mutex's address, and the broker is initialized
// with the mutex. Members are destroyed in reverse, so both outlive the fields and the thread
// object.
struct Env {
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;
    std::vector<std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<ORVANE::OrvaneClientSyncThread> sync;

    Env() {
        if (oswrap_init() != 0 || broker.initialize(mutex, nullptr) < 0) abort();
        // Static because the address is handed to setKSDPApi and must stay valid after the
        // constructor returns. The entries are matched by position, with ok filling the first two
        // slots.
        static const ORVANE::OrvaneKSDPApi api = {ok, ok, setup, byId, status, subscribe, hosts, host};
        (void)ORVANE::setKSDPApi(&api);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
        static const char kDir[] = RV8_DESCRIPTOR_DIR;
        MMSFUNC::FieldCollectionForKR family;
        // The index i is both the family's number and the position in fields. The destructor
        // relies on this to find each name again, and targets pick fields by it.
        for (unsigned int i = 0; i < 18; ++i) {
            const char* name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + name + ".xml";
            // The chain stops at the first failing step, so a field is registered only once it is
            // built and linked. The sizes passed for the folder and the file name count the
            // terminating NUL.
            if (field->startBuild() < 0 ||
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, kDir, sizeof kDir, file.c_str(),
                                      (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0 ||
                field->linkBuild(1) < 0 || field->finishBuild(1) < 0 ||
                broker.registerMmsInstance(field.get(), name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) < 0)
                abort();
            // Only the ownership moves here; the address registered with the broker stays the
            // same.
            fields.push_back(std::move(field));
        }
        (void)ORVANE::setMMSInstanceBroker(&broker);
        (void)MMSFUNC::setFieldBroker(&broker);
        if (MMSFUNC::FieldCollectionForKR::initialize() < 0) abort();
        sync.reset(new ORVANE::OrvaneClientSyncThread());
    }
    // The store's nodes are not seen by the leak check while they live.
    ~Env() {
        // The thread object goes first, while the broker and the fields it may use are still in
        // place.
        sync.reset();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
        (void)ORVANE::setMMSInstanceBroker(nullptr);
        MMSFUNC::FieldCollectionForKR family;
        // Every field is unregistered before fields.clear() deletes it, so the broker is not left
        // holding pointers to deleted fields.
        for (unsigned int i = 0; i < fields.size(); ++i) {
            MMS::IField* field = nullptr;
            (void)broker.unregisterMmsInstance(&field, family.fieldInfo(i)->name);
        }
        fields.clear();
    }
};

inline Env*& envPointer() {
    static Env* e = nullptr;
    return e;
}
inline void dropEnv() {
    delete envPointer();
    envPointer() = nullptr;
}
// Made on first use, taken down at exit.
inline Env& env() {
    if (envPointer() == nullptr) {
        envPointer() = new Env();
        // Registered after the constructor has finished, so at exit dropEnv runs before the
        // destructors of statics that were completed during it.
        atexit(dropEnv);
    }
    return *envPointer();
}

}  // namespace fuzzsync

#endif
