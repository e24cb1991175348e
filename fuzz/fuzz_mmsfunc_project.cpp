// Project files from outside: the info read of the project list, the check
// of this platform's project files and a full load into the data folders.
// Every call must answer a status without crashing or hanging, and nothing
// may be written outside the seven data folders (their staging folders
// gone again afterwards).
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <string>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "fsw/fsw.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"

namespace {

const std::string& sandbox() { return fuzzsandbox::folder("mmsfunc_project"); }
std::string dataRoot() { return sandbox() + "/data"; }
std::string storage() { return sandbox() + "/store"; }

class Identity : public MMSFUNC::IConsoleIdentity {
public:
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
    bool needConvert(unsigned int) override { return false; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
    std::string getDataPath(unsigned int id) override {
        static const char* const below[] = {"",          "/Current", "/CurrentList", "/CurrentUnloadable",
                                            "/SceneList", "/Library", "/UserAccount", "/System"};
        return id < 8 ? dataRoot() + below[id] : std::string();
    }
};

class NoFields : public MMSFUNC::FieldCollection {
public:
    MMS::IField* field(unsigned int) override { return nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 0; }
    kerr_t releaseAll() override { return 0; }
};

// Every path below folder, folders marked, with the file sizes.
void listTree(const std::string& folder, const std::string& rel, std::map<std::string, long long>& out) {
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

// What lies outside the seven data folders.
std::map<std::string, long long> outside() {
    std::map<std::string, long long> all;
    listTree(sandbox(), "", all);
    std::map<std::string, long long> rest;
    for (const auto& entry : all) {
        bool inData = false;
        for (const char* dir : {"data/Current/", "data/CurrentList/", "data/SceneList/BankA/", "data/SceneList/BankB/",
                                "data/Library/BankA/", "data/Library/BankB/", "data/Library/Dante/"})
            inData |= entry.first.compare(0, strlen(dir), dir) == 0 && entry.first.size() > strlen(dir);
        if (!inData && entry.first != "store/in.rv8f") rest.insert(entry);
    }
    return rest;
}

struct Setup {
    Setup() {
        if (oswrap_init() != 0) abort();
        (void)MMSFUNC::setConsoleIdentity(&identity);
        for (const char* dir : {"/Current", "/CurrentList", "/SceneList/BankA", "/SceneList/BankB", "/Library/BankA",
                                "/Library/BankB", "/Library/Dante"})
            (void)FILECACHE::FileAccessor::makeDir((dataRoot() + dir).c_str());
        (void)FILECACHE::FileAccessor::makeDir(storage().c_str());
        fuzzsandbox::writeInput(dataRoot() + "/Current/CurrentBackupFile.bup", (const uint8_t*)"keep", 4);
    }
    Identity identity;
    NoFields fields;
};

Setup& setup() {
    static Setup s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Setup& s = setup();
    const std::map<std::string, long long> before = outside();
    fuzzsandbox::writeInput(storage() + "/in.rv8f", data, size);
    {
        MMSFUNC::ProjectFile project;
        if (project.initialize(s.fields, storage().c_str()) != 0) abort();
        (void)project.importFromFile("in.rv8f");
        KVariant value;
        (void)project.getInfoPrm(MMSFUNC::ProjectFile::ADDR_COMMENT, nullptr, 0, value, 0);
        FILECACHE::FileAccessor::DateTime stamp;
        (void)project.dateTime(stamp, true);
        FILECACHE::FileAccessor accessor;
        (void)project.validateProjectFile(storage() + "/in.rv8f", &accessor, nullptr);
        (void)project.unpack("in.rv8f", nullptr, nullptr, nullptr, 0);
    }
    if (outside() != before) abort();
    return 0;
}
