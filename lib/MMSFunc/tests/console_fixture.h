// Parameter fields built from the small descriptors in fixtures/ or from the
// installed descriptor files, registered with a test broker under the
// family's field names and bound to the family's field collection; doubles of
// the user-level filter and warning.
#ifndef MMSFUNC_TESTS_CONSOLE_FIXTURE_H
#define MMSFUNC_TESTS_CONSOLE_FIXTURE_H

#include <string.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "mmsfunc_test_util.h"

namespace mmsfunctest {

// Any channel, in an address's index list.
const unsigned int ANY = MMSFUNC::MMSAddress::CH_ANY;

// Field indices of the family collection.
enum : unsigned int { kMixing = 0, kProcessing = 1, kSetup = 3, kStaticSetup = 4, kVolatile = 6, kStatus = 7 };

// Where a console's fields come from.
enum class Descriptors { Fixtures, Installed };

// Holds fields by name with a reference count, as the device-control
// registry does.
class TestBroker : public MMSFUNC::IFieldBroker {
public:
    void add(const char* name, MMS::IField* field) { m_Fields[name] = {field, 0}; }
    int references(const char* name) const {
        auto it = m_Fields.find(name);
        return it == m_Fields.end() ? -1 : it->second.references;
    }
    kerr_t getField(MMS::IField*& field, const char* name) override {
        field = nullptr;
        auto it = m_Fields.find(name != nullptr ? name : "");
        if (it == m_Fields.end()) return (kerr_t)0x80000000;
        ++it->second.references;
        field = it->second.field;
        return 0;
    }
    kerr_t releaseField(MMS::IField*& field, const char* name) override {
        auto it = m_Fields.find(name != nullptr ? name : "");
        if (it == m_Fields.end() || it->second.field != field || it->second.references == 0) return (kerr_t)0x80000000;
        --it->second.references;
        field = nullptr;
        return 0;
    }

private:
    struct Entry {
        MMS::IField* field;
        int references;
    };
    std::map<std::string, Entry> m_Fields;
};

class RefusingFilter : public MMSFUNC::IUserLevelFilter {
public:
    using MMSFUNC::IUserLevelFilter::isPermitted;
    bool isPermitted(const MMSFUNC::MMSAddress&, unsigned char operation) override {
        operations.push_back(operation);
        return permit;
    }
    bool permit = false;
    std::vector<unsigned char> operations;
};

class CountingWarning : public MMSFUNC::IUserLevelWarning {
public:
    kerr_t sendUserLevelWarning() override {
        ++count;
        return 0;
    }
    int count = 0;
};

// One ready field per descriptor, its root named after the field and locked
// by the store's own mutex.
class Console {
public:
    static constexpr unsigned int kSubscriber = 10;  // the observing task
    static constexpr unsigned int kWriter = 20;      // another task that writes

    Console() : Console(RV8_TEST_DATA_DIR "/fixtures", {"Mixing", "Setup", "StaticSetup", "Status"}) {}
    Console(Descriptors source, const std::vector<std::string>& names) : Console(folderOf(source), names) {}
    // The named fields, each from "mms_" + name + ".xml" in the folder.
    Console(const std::string& folder, const std::vector<std::string>& names) : m_Folder(folder) {
        for (const std::string& name : names) add(name);
        m_PreviousBroker = MMSFUNC::setFieldBroker(&broker);
        EXPECT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
    }
    ~Console() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(m_PreviousBroker);
    }

    MMS::IField* field(const char* name) { return m_Fields[name].get(); }

    TestBroker broker;
    MMSFUNC::FieldCollectionForKR collection;

    // Every field of the family collection, by name.
    static std::vector<std::string> familyFieldNames() {
        std::vector<std::string> names;
        MMSFUNC::FieldCollectionForKR family;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) names.push_back(family.fieldInfo(i)->name);
        return names;
    }

private:
    static std::string folderOf(Descriptors source) {
#ifdef RV8_DESCRIPTOR_DIR
        if (source == Descriptors::Installed) return RV8_DESCRIPTOR_DIR;
#endif
        return source == Descriptors::Fixtures ? RV8_TEST_DATA_DIR "/fixtures" : "";
    }

    void add(const std::string& fieldName) {
        const char* name = fieldName.c_str();
        std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr));
        const std::string file = "mms_" + fieldName + ".xml";
        EXPECT_EQ(field->startBuild(), 0);
        EXPECT_EQ(MMS::XmlParser::Parse(field.get(), name, 24, name, 24, m_Folder.c_str(),
                                        (unsigned int)m_Folder.size() + 1, file.c_str(), (unsigned int)file.size() + 1,
                                        MMS::BUILD_OPTION_NONE),
                  0)
            << name;
        EXPECT_EQ(field->linkBuild(1), 0) << name;
        EXPECT_EQ(field->finishBuild(1), 0) << name;
        EXPECT_EQ(field->subscribe(0, kSubscriber, 1, false), 0);
        EXPECT_EQ(field->subscribe(0, kWriter, 1, false), 0);
        broker.add(name, field.get());
        m_Fields[name] = std::move(field);
    }

    // The OS wrapper runs before the mutex makes its named semaphores, and
    // ends after the fields are gone.
    OsWrapper m_OsWrapper;
    std::string m_Folder;
    DeviceControl::MMSMutex m_Mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    MMSFUNC::IFieldBroker* m_PreviousBroker = nullptr;
};

// The values of a read as integers.
inline std::vector<int> ints(const std::vector<KVariant>& values) {
    std::vector<int> out;
    for (const KVariant& v : values) out.push_back(v.toInt32());
    return out;
}

}  // namespace mmsfunctest

#endif
