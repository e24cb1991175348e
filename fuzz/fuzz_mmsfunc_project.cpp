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
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "MMSFunc/tests/console_rig.h"
#include "fuzz_sandbox.h"
#include "oswrap/oswrap.h"

namespace {

const std::string& sandbox() { return fuzzsandbox::folder("mmsfunc_project"); }
std::string dataRoot() { return sandbox() + "/data"; }
std::string storage() { return sandbox() + "/store"; }

// What lies outside the seven data folders.
std::map<std::string, long long> outside() {
    std::map<std::string, long long> all;
    consolerig::listTree(sandbox(), "", all);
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
    consolerig::Identity identity{dataRoot(), false};
    consolerig::NoFields fields;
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
