// Scene and backup files from outside: read into a scene item (as this
// platform's scene, and through the conversion path that also takes older
// scenes), recalled into the console's fields, and restored as a backup.
// Every call must answer a status without crashing or hanging; a scene whose
// read fails must leave the item without a file.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "fuzz_sandbox.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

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

// This platform's product 6 with the installed descriptors.
class Identity : public MMSFUNC::IConsoleIdentity {
public:
    unsigned int getProductType() override { return 6; }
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
    bool unpackChInfo(uint32_t, int&, int&) override { return false; }
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override {
        category = (value >> 21) & 0xFF;
        channel = value & 0xFFF;
        return true;
    }
    const char* getDescriptorDir() override { return RV8_DESCRIPTOR_DIR; }
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t, uint32_t&) override { return false; }
    const char* getProductSeriesName() override { return "RV8"; }
    const char* getProductName() override { return "RV8"; }
    unsigned int getProductVersion() override { return 0x52020000; }
    // Data below R2.00 takes the conversion path.
    bool needConvert(unsigned int stored) override { return stored < 0x52020000; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
};

class Quiet : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

struct Console {
    Console() {
        (void)KLIB::SetLogBackend(&quiet);
        if (oswrap_init() < 0) abort();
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
    // The fields go at exit, after the collection forgot them.
    ~Console() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
        (void)MMSFUNC::setConsoleIdentity(nullptr);
        (void)KLIB::SetLogBackend(nullptr);
    }

    Quiet quiet;
    Identity identity;
    DeviceControl::MMSMutex mutex;
    Broker broker;
    MMSFUNC::FieldCollectionForKR collection;
};

Console& console() {
    static Console c;
    return c;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Console& c = console();
    const std::string& dir = fuzzsandbox::folder("mmsfunc-scene");
    fuzzsandbox::writeInput(dir + "/in.rv8s", data, size);

    {
        MMSFUNC::SceneItem item;
        if (item.initialize(c.collection, dir.c_str()) < 0) abort();
        if (item.importFromFile("A01", "in.rv8s", false) < 0) {
            if (!item.fileName().empty()) abort();
        } else {
            (void)item.recall(nullptr, nullptr, nullptr, 0, nullptr, nullptr);
            MMSFUNC::FieldCache info;
            (void)item.exportSceneInfoData(info);
            FILECACHE::FileAccessor::DateTime t;
            (void)item.dateTime(t, false);
        }
    }
    {
        MMSFUNC::SceneItem item;
        if (item.initialize(c.collection, dir.c_str()) < 0) abort();
        bool converted = false;
        fuzzsandbox::writeInput(dir + "/old.rv8s", data, size);
        if (item.importFromFileForConvert("A02", "old.rv8s", converted, "new.rv8s", false) >= 0)
            (void)item.recall(nullptr, nullptr, nullptr, 0, nullptr, nullptr);
        (void)remove((dir + "/old.rv8s").c_str());
        (void)remove((dir + "/new.rv8s").c_str());
    }
    {
        MMSFUNC::BackupFile backup;
        if (backup.initialize(MMSFUNC::BACKUP_MODE_CURRENT, c.collection, dir.c_str()) < 0) abort();
        (void)backup.importFromFile("in.rv8s");
    }
    return 0;
}
