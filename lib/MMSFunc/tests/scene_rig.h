// The scene fields built from the installed descriptors and bound to the
// family's field collection, without the test framework: for the fuzz
// target and the benchmark of the scene banks.
#ifndef MMSFUNC_TESTS_SCENE_RIG_H
#define MMSFUNC_TESTS_SCENE_RIG_H

#include <stdlib.h>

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

namespace scenerig {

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

class Identity : public MMSFUNC::IConsoleIdentity {
public:
    unsigned int getProductType() override { return 0; }
    unsigned int getChNum(ChCount, bool) override { return 0; }
    unsigned int getPortNum(PortCount) override { return 0; }
    uint32_t packChInfo(int, int) override { return 0; }
    bool unpackChInfo(uint32_t, int&, int&) override { return false; }
    bool decodePatchSource(uint32_t, unsigned int&, unsigned int&) override { return false; }
    const char* getDescriptorDir() override { return RV8_DESCRIPTOR_DIR; }
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t, uint32_t&) override { return false; }
    const char* getProductSeriesName() override { return "RV8"; }
    const char* getProductName() override { return "RV8"; }
    unsigned int getProductVersion() override { return 0x52020000; }
    bool needConvert(unsigned int) override { return false; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
};

// One per program: the family collection's table is process-wide.
class Rig {
public:
    Rig() {
        for (const char* name : {"Mixing", "Processing", "FX", "SceneList", "SceneStatus"}) add(name);
        (void)MMSFUNC::setFieldBroker(&m_Broker);
        (void)MMSFUNC::setConsoleIdentity(&m_Identity);
        if (MMSFUNC::FieldCollectionForKR::initialize() != 0) abort();
    }
    ~Rig() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setConsoleIdentity(nullptr);
        (void)MMSFUNC::setFieldBroker(nullptr);
    }
private:
    // The OS wrapper runs before the mutex makes its semaphore.
    struct OsWrapper {
        OsWrapper() {
            if (oswrap_init() != 0) abort();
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
    Identity m_Identity;
    std::vector<std::unique_ptr<MMS::Field>> m_Fields;
};

}  // namespace scenerig

#endif
