// Named fields built from the installed descriptors and bound to the family's
// field collection under a given identity, without the test framework: the
// base of the scene and library rigs.
#ifndef MMSFUNC_TESTS_FIELD_RIG_H
#define MMSFUNC_TESTS_FIELD_RIG_H

#include <stdlib.h>

#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace fieldrig {

class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        auto it = fields.find(name != nullptr ? name : "");
        field = it == fields.end() ? nullptr : it->second;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, MMS::IField*> fields;
};

// One per program: the family collection's table is process-wide.
template <class IdentityT>
class Rig {
public:
    explicit Rig(std::initializer_list<const char*> names) {
        for (const char* name : names) add(name);
        (void)MMSFUNC::setFieldBroker(&m_Broker);
        (void)MMSFUNC::setConsoleIdentity(&m_Identity);
        if (MMSFUNC::FieldCollectionForKR::initialize() != 0) abort();
    }
    ~Rig() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setConsoleIdentity(nullptr);
        (void)MMSFUNC::setFieldBroker(nullptr);
    }
    Rig(const Rig&) = delete;
    Rig& operator=(const Rig&) = delete;

private:
    // The OS wrapper runs before the mutex makes its semaphore: the rig's
    // own, or that of the owner that started it.
    struct OsWrapper : oswraptest::CaseOsLayer {
        OsWrapper() {
            if (!running()) abort();
        }
    } m_Os;

public:
    MMSFUNC::FieldCollectionForKR collection;

private:
    void add(const char* name) {
        std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr));
        const std::string folder = RV8_DESCRIPTOR_DIR;
        const std::string file = std::string("mms_") + name + ".xml";
        if (field->startBuild() != 0 ||
            MMS::XmlParser::Parse(field.get(), name, 24, name, 24, folder.c_str(), (unsigned int)folder.size() + 1,
                                  file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) != 0 ||
            field->linkBuild(1) != 0 || field->finishBuild(1) != 0)
            abort();
        m_Broker.fields[name] = field.get();
        m_Fields.push_back(std::move(field));
    }

    DeviceControl::MMSMutex m_Mutex;
    Broker m_Broker;
    IdentityT m_Identity;
    std::vector<std::unique_ptr<MMS::Field>> m_Fields;
};

}  // namespace fieldrig

#endif
