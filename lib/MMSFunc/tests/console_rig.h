// This platform's console (product 6) with every family field built from the
// installed descriptors behind a field broker, without the test framework:
// for the fuzz targets and benchmarks that run over the whole console.
#ifndef MMSFUNC_TESTS_CONSOLE_RIG_H
#define MMSFUNC_TESTS_CONSOLE_RIG_H

#include <stdint.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <string>
#include <utility>

#include "FileCache/FileAccessor.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace consolerig {

class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        auto it = fields.find(name != nullptr ? name : "");
        field = it != fields.end() ? it->second.get() : nullptr;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
};

// Product 6 without channels. The data folders lie below dataRoot (none
// when it is empty); with convertOlder data below R2.00 takes the
// conversion path.
class Identity : public MMSFUNC::IConsoleIdentity {
public:
    explicit Identity(const std::string& dataRoot = std::string(), bool convertOlder = true)
        : m_Root(dataRoot), m_ConvertOlder(convertOlder) {}
    unsigned int getProductType() override { return 6; }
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
    bool needConvert(unsigned int stored) override { return m_ConvertOlder && stored < 0x52020000; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
    std::string getDataPath(unsigned int id) override {
        static const char* const below[] = {"",          "/Current", "/CurrentList", "/CurrentUnloadable",
                                            "/SceneList", "/Library", "/UserAccount", "/System"};
        return !m_Root.empty() && id < 8 ? m_Root + below[id] : std::string();
    }

private:
    std::string m_Root;
    bool m_ConvertOlder;
};

// Product 6 with a mixer's channels and Dante inputs, no data folders.
class MixerIdentity : public Identity {
public:
    unsigned int getChNum(ChCount kind, bool) override {
        switch (kind) {
            case COUNT_INPUT:
            case COUNT_INPUT_ALL: return 16;
            case COUNT_STIN: return 2;
            case COUNT_FXRTN: return 4;
            case COUNT_AUX: return 6;
            case COUNT_STEREO:
            case COUNT_MATRIX:
            case COUNT_FXBUS: return 2;
            default: return 0;
        }
    }
    unsigned int getPortNum(PortCount kind) override { return kind == PORT_DANTE_IN ? 16 : 0; }
    uint32_t packChInfo(int category, int id) override { return ((uint32_t)category << 24) | (uint32_t)(id + 1); }
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override {
        category = (value >> 21) & 0xFF;
        channel = value & 0xFFF;
        return true;
    }
};

// A collection without fields, for what reads and writes only files.
class NoFields : public MMSFUNC::FieldCollection {
public:
    MMS::IField* field(unsigned int) override { return nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 0; }
    kerr_t releaseAll() override { return 0; }
};

// One at a time: the family collection's table is process-wide. It holds the
// OS wrapper for its life, or joins the owner that started it (a thread
// system, a test's fixture). The arguments go to the identity.
template <class IdentityT = Identity>
struct Console {
    template <class... Args>
    explicit Console(Args&&... args) : identity(std::forward<Args>(args)...) {
        (void)KLIB::SetLogBackend(&quiet);
        if (!oswraptest::CaseOsLayer::running()) abort();
        (void)MMSFUNC::setConsoleIdentity(&identity);
        MMSFUNC::FieldCollectionForKR family;
        const std::string dir = RV8_DESCRIPTOR_DIR;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const char* name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + name + ".xml";
            if (field->startBuild() < 0 ||
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, dir.c_str(), (unsigned int)dir.size() + 1,
                                      file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0 ||
                field->linkBuild(1) < 0 || field->finishBuild(1) < 0)
                abort();
            broker.fields[name] = std::move(field);
        }
        (void)MMSFUNC::setFieldBroker(&broker);
        if (MMSFUNC::FieldCollectionForKR::initialize() < 0) abort();
    }
    // The fields go after the collection forgot them.
    ~Console() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
        (void)MMSFUNC::setConsoleIdentity(nullptr);
        (void)KLIB::SetLogBackend(nullptr);
    }

    // First: the mutex makes its semaphores in this OS wrapper.
    oswraptest::CaseOsLayer osWrapper;
    klibtest::QuietLog quiet;
    IdentityT identity;
    DeviceControl::MMSMutex mutex;
    Broker broker;
    MMSFUNC::FieldCollectionForKR collection;
};

// Every path below folder (folders end in "/"), with the file sizes.
inline void listTree(const std::string& folder, const std::string& rel, std::map<std::string, long long>& out) {
    fsw_DirHandle dir = nullptr;
    if (fsw_openDir(&dir, folder.c_str()) != 0) return;
    char name[1024];
    while (fsw_readDir(dir, name, sizeof name) == 0) {
        const std::string n = name;
        if (n == "." || n == "..") continue;
        const std::string path = folder + "/" + n;
        if (FILECACHE::FileAccessor::isDir(path.c_str())) {
            out[rel + n + "/"] = -1;
            listTree(path, rel + n + "/", out);
        } else {
            out[rel + n] = (long long)FILECACHE::FileAccessor::size(path.c_str());
        }
    }
    (void)fsw_closeDir(dir);
}

}  // namespace consolerig

#endif
