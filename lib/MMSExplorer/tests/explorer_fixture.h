// Parameter fields for the developer tools' tests, each with a model core as
// the console GUI root builds it (first root, clear-on-read, the GUI's
// subscriber id): fixture fields from fixtures/ ("Test" and "N" unless told
// otherwise), fields from the installed descriptors ("ConsoleSetup" unless
// told otherwise), and on request "Empty", a model without nodes: the store
// builds no root without parameters, so it is a core over a root name its
// field does not hold, which has no child nodes. The fields
// are registered with a test broker, so the family's field collection (the
// backup files' source) sees the installed ones. A test's notify() of a core
// stands for the GUI root's dispatch of the store's changes.
#ifndef MMSEXPLORER_TESTS_EXPLORER_FIXTURE_H
#define MMSEXPLORER_TESTS_EXPLORER_FIXTURE_H

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/Parameter.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/tests/console_fixture.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "ModelFramework/ModelCore.h"

namespace explorertest {

constexpr unsigned int kGui = 0x80000000u;

// The fields of backup mode 1, which a recording's snapshot holds.
inline std::vector<std::string> snapshotFields() {
    return {"Mixing", "Processing", "FX", "Setup", "Security", "SceneInfo", "PresetInfo", "ConsoleSetup"};
}

class ModelFields {
public:
    explicit ModelFields(const std::vector<std::string>& installed = {"ConsoleSetup"},
                         const std::vector<std::string>& fixtures = {"Test", "N"}) {
        for (const std::string& name : fixtures)
            if (name != "Empty") add(name, RV8_EXPLORER_FIXTURES);
        for (const std::string& name : installed) add(name, RV8_DESCRIPTOR_DIR);
        if (std::find(fixtures.begin(), fixtures.end(), "Empty") != fixtures.end())
            m_Cores["Empty"].reset(new ModelFramework::ModelCore(*m_Fields.begin()->second, true, "Empty", kGui));
        m_PreviousBroker = MMSFUNC::setFieldBroker(&m_Broker);
        EXPECT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
    }
    ~ModelFields() {
        m_Cores.clear();
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(m_PreviousBroker);
    }

    MMS::Field& field(const std::string& name) { return *m_Fields.at(name); }
    // Null once destroyed.
    ModelFramework::ModelCore* core(const std::string& name) {
        auto it = m_Cores.find(name);
        return it == m_Cores.end() ? nullptr : it->second.get();
    }
    void destroyCore(const std::string& name) { m_Cores.erase(name); }
    void rebuildCore(const std::string& name) {
        m_Cores[name].reset(new ModelFramework::ModelCore(field(name), true, nullptr, kGui));
    }
    // Every model in name order, "Empty" included when made.
    std::vector<std::string> names() const {
        std::vector<std::string> out;
        for (const auto& f : m_Fields) out.push_back(f.first);
        if (m_Cores.count("Empty")) out.push_back("Empty");
        std::sort(out.begin(), out.end());
        return out;
    }
    void notifyAll() {
        for (auto& c : m_Cores) (void)c.second->notify();
    }

    // A value through the field, as another thread of the console writes it.
    kerr_t write(const std::string& root, const std::string& address, const KVariant& value) {
        ModelFramework::ModelCore* c = core(root);
        if (c == nullptr) return KERR_FAIL;
        std::vector<unsigned int> number(c->numberAddressSize(), 0u);
        kerr_t rc = c->stringToNumber(number.data(), number.size(), address.c_str(), address.size() + 1);
        if (KLIB_FAILED(rc)) return rc;
        return c->setValue(number.data(), number.size(), value, 0);
    }
    KVariant read(const std::string& root, const std::string& address) {
        ModelFramework::ModelCore* c = core(root);
        if (c == nullptr) return KVariant();
        std::vector<unsigned int> number(c->numberAddressSize(), 0u);
        if (KLIB_FAILED(c->stringToNumber(number.data(), number.size(), address.c_str(), address.size() + 1)))
            return KVariant();
        return c->value(number.data(), number.size(), false, nullptr, nullptr);
    }

private:
    void add(const std::string& name, const std::string& folder) {
        std::unique_ptr<MMS::Field> f(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr));
        const std::string file = "mms_" + name + ".xml";
        EXPECT_EQ(f->startBuild(), 0);
        EXPECT_EQ(MMS::XmlParser::Parse(f.get(), name.c_str(), 24, name.c_str(), 24, folder.c_str(),
                                        (unsigned int)folder.size() + 1, file.c_str(), (unsigned int)file.size() + 1,
                                        MMS::BUILD_OPTION_NONE),
                  0)
            << name;
        if (name == "Test") {
            // Descriptors give floats no limits: the float parameter comes through the build call.
            const KVariant minimum(-1e7f), maximum(1e7f), def(0.5f);
            unsigned int index = 0;
            EXPECT_GE(f->addPrmFast(&index, "Test", nullptr, 0, "Real", 1, MMS::MMS_TYPE_FLOAT, &minimum, &maximum,
                                    &def, nullptr, nullptr, nullptr, 0, 0, 0),
                      0);
        }
        EXPECT_EQ(f->linkBuild(1), 0) << name;
        EXPECT_EQ(f->finishBuild(1), 0) << name;
        EXPECT_EQ(f->subscribe(6, kGui, 1, false), 0) << name;
        m_Broker.add(name.c_str(), f.get());
        m_Cores[name].reset(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
        m_Fields[name] = std::move(f);
    }

    mmsfunctest::OsWrapper m_OsWrapper;
    DeviceControl::MMSMutex m_Mutex;
    mmsfunctest::TestBroker m_Broker;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    std::map<std::string, std::unique_ptr<ModelFramework::ModelCore>> m_Cores;
    MMSFUNC::IFieldBroker* m_PreviousBroker = nullptr;
};

}  // namespace explorertest

#endif
