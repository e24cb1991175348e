// The fields "Setup", "ConsoleSetup" and "Mixing" built from fixtures/,
// locked by one store mutex and registered with a broker; the GUI's facades
// on them (mask 6, one area, id 0x80000000) and model cores over them
// (clear-on-read, id 0x80000000) installed in a collection in that order.
#ifndef MODELFRAMEWORK_TESTS_MODEL_FIXTURE_H
#define MODELFRAMEWORK_TESTS_MODEL_FIXTURE_H

#include <gtest/gtest.h>
#include <string.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "ModelFramework/IModelData.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "devctrl/IFacade.h"
#include "devctrl/MMSInstanceBroker.h"

namespace modeltest {

// Used for the GUI facades and for the cores over the same fields; the writer thread in the core
// tests takes its facade with id 0 instead.
constexpr unsigned int kGuiId = 0x80000000u;

// Builds one field from its XML file, for example mms_Setup.xml for "Setup". The steps run in the
// order start, parse, link, finish. A failing step is reported but does not stop the function, so
// the caller gets a field even then. The field keeps no ownership of the mutex, which may be null
// for a field used by one thread.
inline std::unique_ptr<MMS::Field> buildField(const char* name, MMS::IMutex* mutex) {
    std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
    const std::string file = std::string("mms_") + name + ".xml";
    // An array, not a pointer, so that sizeof gives the length with the terminator; the file
    // name's length is passed with its terminator too.
    static const char kDir[] = RV8_TEST_DATA_DIR "/fixtures";
    EXPECT_EQ(field->startBuild(), 0);
    EXPECT_EQ(MMS::XmlParser::Parse(field.get(), name, 24, name, 24, kDir, sizeof kDir, file.c_str(),
                                    (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE),
              0)
        << name;
    EXPECT_EQ(field->linkBuild(1), 0) << name;
    EXPECT_EQ(field->finishBuild(1), 0) << name;
    return field;
}

class ModelConsole {
public:
    // First: the members make their semaphores in the case's own OS wrapper.
    mmsfunctest::OsWrapper m_OsWrapper;
    // The order of the names fixes the model indices the tests count on: Setup is 0, ConsoleSetup
    // 1 and Mixing 2.
    ModelConsole() {
        EXPECT_EQ(broker.initialize(mutex, nullptr), 0);
        for (const char* name : {"Setup", "ConsoleSetup", "Mixing"}) {
            // The map owns the field; the broker and the core below get it by pointer or
            // reference, so the entry has to stay until both have let go.
            fields[name] = buildField(name, &mutex);
            EXPECT_EQ(broker.registerMmsInstance(fields[name].get(), name,
                                                 DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0),
                      0);
            DeviceControl::IFacade* facade = nullptr;
            EXPECT_EQ(broker.getFacade(&facade, name, true, 6, 1, kGuiId), 0) << name;
            gui[name] = facade;
            cores[name].reset(new ModelFramework::ModelCore(*fields[name], true, nullptr, kGuiId));
            const std::string model = std::string("/") + name;
            // The name has to be added first, since installModel() refuses an unknown name with
            // 0x80000002.
            EXPECT_EQ(collection.addModelName(model.c_str()), 0);
            EXPECT_EQ(collection.installModel(*cores[name], model.c_str()), 0);
        }
    }
    // Takes things down in the reverse order of use: cores leave the collection while they still
    // exist, then go before the fields they refer to, then the facades are returned and the fields
    // unregistered. A core that a test has already uninstalled answers an error here, which is
    // ignored.
    ~ModelConsole() {
        for (auto& core : cores) (void)collection.uninstallModel(*core.second);
        cores.clear();
        for (auto& facade : gui) EXPECT_EQ(broker.releaseFacade(&facade.second, facade.first.c_str()), 0);
        for (auto& field : fields) {
            // Takes the pointer the broker hands back and is not deleted, because the map's
            // unique_ptr still owns the field.
            MMS::IField* handed = nullptr;
            EXPECT_EQ(broker.unregisterMmsInstance(&handed, field.first.c_str()), 0);
        }
    }

    ModelFramework::ModelCore& core(const char* name) { return *cores[name]; }
    MMS::IField& field(const char* name) { return *fields[name]; }
    unsigned int slot(const char* name) { return collection.indexOfModels((std::string("/") + name).c_str()); }

    // A parameter's number address in its core.
    std::vector<unsigned int> address(const char* model, const char* text) {
        ModelFramework::ModelCore& c = core(model);
        // Word 0 is the number of levels, followed by one block of path words and one of indices,
        // each as long as the core's depth. With depth 2 that makes 1 + 2 + 2 = 5 words.
        std::vector<unsigned int> a(c.numberAddressSize(), 0);
        EXPECT_EQ(c.stringToNumber(a.data(), a.size(), text, strlen(text)), 0) << text;
        return a;
    }

    // Members are destroyed from the last to the first, so the mutex outlives the broker and the
    // fields that were given it.
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::map<std::string, DeviceControl::IFacade*> gui;
    std::map<std::string, std::unique_ptr<ModelFramework::ModelCore>> cores;
    ModelFramework::ModelCoreCollection collection;
};

// Records what it is told, in order, with a name for order checks.
struct Recorder : ModelFramework::IModelDataObserver {
    explicit Recorder(std::vector<std::string>* log = nullptr, const char* name = "") : log(log), name(name) {}
    // onChange runs last, so this observer's entry is in the log before anything the callback sets
    // off. "last" is kept for comparing pointers; the object may be deleted after the call.
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override {
        reasons.push_back(reason);
        last = &data;
        if (log) log->push_back(name);
        if (onChange) onChange();
    }
    std::vector<std::string>* log;
    std::string name;
    std::vector<unsigned int> reasons;
    const ModelFramework::IModelData* last = nullptr;
    std::function<void()> onChange;
};

struct NodeRecorder : ModelFramework::IModelNodeObserver {
    void dataChanged(const ModelFramework::IModelDataCollection& c, const unsigned int* address, unsigned long length,
                     unsigned int reason) override {
        from = &c;
        // The words are copied, so the record does not depend on the caller's array.
        addresses.emplace_back(address, address + length);
        reasons.push_back(reason);
    }
    const ModelFramework::IModelDataCollection* from = nullptr;
    std::vector<std::vector<unsigned int>> addresses;
    std::vector<unsigned int> reasons;
};

}  // namespace modeltest

#endif
