// A device-control start-up (product type 6) over the project's descriptors,
// or over copies edited before the start, with parameter access by path and
// a field collection over the running store.
#ifndef ORVANEMMS_TESTS_BUS_LINKS_FIXTURE_H
#define ORVANEMMS_TESTS_BUS_LINKS_FIXTURE_H

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"

namespace buslinks {

enum FieldId : unsigned int { MIXING = 0, SETUP = 3, VOLATILE = 6 };

inline const char* rootOf(unsigned int field) {
    return field == MIXING ? "Mixing" : field == SETUP ? "Setup" : field == VOLATILE ? "Volatile" : "";
}

class LinkedStore : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        editDescriptors();
        start();
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
        m_Fields.reset(new Fields(*m_Dc));
    }
    void TearDown() override {
        m_Fields.reset();
        dctest::DeviceControlTest::TearDown();
    }
    // Runs before the start: edits of the copied descriptors.
    virtual void editDescriptors() {}
    // Replaces the first occurrence of `from` after `anchor` in a copied
    // descriptor file.
    void editDescriptor(const char* field, const std::string& anchor, const std::string& from, const std::string& to) {
        const std::string file = m_Dir / (std::string("Resources/Descriptor/mms_") + field + ".xml");
        std::string text = coretest::readFile(file);
        const size_t a = text.find(anchor);
        ASSERT_NE(a, std::string::npos) << anchor;
        const size_t at = text.find(from, a);
        ASSERT_NE(at, std::string::npos) << from;
        text.replace(at, from.size(), to);
        coretest::writeFile(file, text);
    }

    ORVANE::OrvaneMMSLinkPluginManager& manager() { return *m_Dc->linkPluginManager(); }
    MMS::IField* field(unsigned int index) { return m_Dc->field(index); }

    kerr_t set(unsigned int f, const std::string& path, std::vector<unsigned int> at, const KVariant& value) {
        at.resize(5, 0);
        return field(f)->setPrm(value, rootOf(f), path.c_str(), (unsigned int)path.size() + 1, at.data(), 5, 0, 1, 0,
                                0, 0, nullptr);
    }
    kerr_t set(const std::string& path, std::vector<unsigned int> at, const KVariant& value) {
        return set(MIXING, path, at, value);
    }
    KVariant get(unsigned int f, const std::string& path, std::vector<unsigned int> at) {
        at.resize(5, 0);
        KVariant v;
        EXPECT_GE(field(f)->getPrm(&v, nullptr, rootOf(f), path.c_str(), (unsigned int)path.size() + 1, at.data(), 5,
                                   0, 0),
                  0)
            << path;
        return v;
    }
    KVariant get(const std::string& path, std::vector<unsigned int> at) { return get(MIXING, path, at); }
    int num(const std::string& path, std::vector<unsigned int> at) { return get(path, at).toInt32(); }

    // The running store's fields as a collection.
    class Fields : public MMSFUNC::FieldCollection {
    public:
        explicit Fields(ORVANE::OrvaneDeviceControlThread& dc) : m_Dc(dc) {}
        MMS::IField* field(unsigned int index) override { return m_Dc.field(index); }
        const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
        unsigned int fieldNum() const override { return 19; }
        kerr_t releaseAll() override { return 0; }

    private:
        ORVANE::OrvaneDeviceControlThread& m_Dc;
    };
    std::unique_ptr<Fields> m_Fields;
};

// Records the Mixing writes of one parameter that reach the plug-in, in
// order, as (channel, value). Registered after the manager's nodes; it
// outlives the manager, which keeps the pointer.
class WriteRecorder : public ORVANE::OrvaneMMSPluginNode {
public:
    explicit WriteRecorder(MMS::IField* mixing, const char* path) {
        m_Levels = 0;
        (void)mixing->cnvStrToFastAddr(m_Ids, &m_Levels, 5, "Mixing", path, (unsigned int)strlen(path) + 1);
    }
    kerr_t initialize() override { return 0; }
    kerr_t execute(const KVariant& value, const KVariant&, unsigned int, const ORVANE::MMS_FAST_ADDR& a,
                   MMS::MMS_PLUGIN_STRUCT*) override {
        if (!active || a.levels != m_Levels) return 0;
        for (unsigned int i = 0; i < m_Levels; ++i)
            if (a.ids[i] != m_Ids[i]) return 0;
        writes.push_back({a.indices[0], value.toUInt32()});
        return 0;
    }
    bool active = true;
    std::vector<std::pair<unsigned int, unsigned int>> writes;

private:
    unsigned int m_Ids[5] = {0, 0, 0, 0, 0};
    unsigned int m_Levels;
};

}  // namespace buslinks

#endif
