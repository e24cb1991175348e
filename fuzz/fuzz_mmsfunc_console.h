// The console of the user-account and selective-load fuzz targets: every
// family field from the installed descriptors behind a field broker, product
// 6, and the data folders below a sandbox folder.
#ifndef FUZZ_FUZZ_MMSFUNC_CONSOLE_H
#define FUZZ_FUZZ_MMSFUNC_CONSOLE_H

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>

#include "FileCache/FileAccessor.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "fsw/fsw.h"
#include "fuzz_sandbox.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace fuzzconsole {

// Stands in for a running console so that field code can work without a device. Building a Console
// silences the log, installs the identity, parses one descriptor per family field into the broker
// and initializes the field collection last. What it installs are pointers to its own members, so
// it must outlive their use, and destroying one Console clears them for any other. Apart from
// that, listTree records a folder tree as a map that two snapshots can be compared by.
class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        auto it = fields.find(name != nullptr ? name : "");
        field = it != fields.end() ? it->second.get() : nullptr;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    // Ownership stays with the broker: only the caller's pointer is cleared, and the field lives
    // on for the next getField.
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
};

class Identity : public MMSFUNC::IConsoleIdentity {
public:
    explicit Identity(const std::string& root) : m_Root(root) {}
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
    // Only versions below getProductVersion() convert: 0x5201FFFF does, 0x52020000 does not.
    bool needConvert(unsigned int stored) override { return stored < 0x52020000; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
    std::string getDataPath(unsigned int id) override {
        // The id is the index: 0 gives the root itself, 6 gives root + "/UserAccount", and 8 or
        // more an empty string.
        static const char* const below[] = {"",          "/Current", "/CurrentList", "/CurrentUnloadable",
                                            "/SceneList", "/Library", "/UserAccount", "/System"};
        return id < 8 ? m_Root + below[id] : std::string();
    }

private:
    std::string m_Root;
};

// Hard errors and debug breaks are swallowed too, so reporting one does not itself end the run.
class Quiet : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

struct Console {
    explicit Console(const std::string& dataRoot) : identity(dataRoot) {
        (void)KLIB::SetLogBackend(&quiet);
        if (oswrap_init() < 0) abort();
        (void)MMSFUNC::setConsoleIdentity(&identity);
        // Used here only to enumerate the field names.
        MMSFUNC::FieldCollectionForKR family;
        const std::string dir = RV8_DESCRIPTOR_DIR;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const char* name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + name + ".xml";
            // The build stages depend on this order, and the first negative status aborts. Both
            // path lengths count the terminating null, hence the + 1.
            if (field->startBuild() < 0 ||
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, dir.c_str(), (unsigned int)dir.size() + 1,
                                      file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0 ||
                field->linkBuild(1) < 0 || field->finishBuild(1) < 0)
                abort();
            broker.fields[name] = std::move(field);
        }
        (void)MMSFUNC::setFieldBroker(&broker);
        // Comes after the broker is filled and installed, so that fields can be looked up by name
        // from here on.
        if (MMSFUNC::FieldCollectionForKR::initialize() < 0) abort();
    }
    // Finalizes while broker and identity are still installed, then clears each pointer before the
    // member behind it is destroyed.
    ~Console() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
        (void)MMSFUNC::setConsoleIdentity(nullptr);
        (void)KLIB::SetLogBackend(nullptr);
    }

    Quiet quiet;
    Identity identity;
    // Every field holds a pointer to this mutex; declared before the broker, it is destroyed after
    // the fields.
    DeviceControl::MMSMutex mutex;
    Broker broker;
    MMSFUNC::FieldCollectionForKR collection;
};

// Every path below folder (folders end in "/"), with the file sizes.
inline void listTree(const std::string& folder, const std::string& rel, std::map<std::string, long long>& out) {
    fsw_DirHandle dir = nullptr;
    // A folder that cannot be opened adds nothing, just like an empty one.
    if (fsw_openDir(&dir, folder.c_str()) != 0) return;
    char name[1024];
    while (fsw_readDir(dir, name, sizeof name) == 0) {
        const std::string n = name;
        // Following these two entries would make the recursion run in circles.
        if (n == "." || n == "..") continue;
        const std::string path = folder + "/" + n;
        if (FILECACHE::FileAccessor::isDir(path.c_str())) {
            // -1 tells a folder from an empty file, and even an empty folder is listed. A 4-byte
            // file b in folder a gives "a/" = -1 and "a/b" = 4.
            out[rel + n + "/"] = -1;
            listTree(path, rel + n + "/", out);
        } else {
            out[rel + n] = (long long)FILECACHE::FileAccessor::size(path.c_str());
        }
    }
    (void)fsw_closeDir(dir);
}

}  // namespace fuzzconsole

#endif
