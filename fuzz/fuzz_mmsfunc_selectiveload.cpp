// Project files from outside loaded selectively: the first two bytes choose
// the selectors and the overwrite flag, the rest is the project file. Every
// load must answer a status, and nothing may be written outside the data
// folders and the temporary directory.
#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/config/SelectedItemLoaderForKR.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "MMSFunc/tests/console_rig.h"
#include "fuzz_sandbox.h"

namespace {

const std::string& sandbox() { return fuzzsandbox::folder("mmsfunc_selectiveload"); }

const char* const kDataDirs[] = {"/Current",        "/CurrentList",    "/SceneList/BankA", "/SceneList/BankB",
                                 "/Library/BankA", "/Library/BankB", "/Library/Dante"};

// Lists the sandbox tree and drops the entries a load may change, so two results can be compared
// with a plain map comparison.
std::map<std::string, long long> outside() {
    std::map<std::string, long long> all;
    consolerig::listTree(sandbox(), "", all);
    std::map<std::string, long long> rest;
    for (const auto& entry : all) {
        bool allowed = entry.first == "store/in.rv8f" || entry.first.compare(0, 4, "tmp/") == 0;
        for (const char* dir : kDataDirs) {
            const std::string d = std::string("data") + dir + "/";
            // The closing slash in d keeps "data/CurrentList/x" from matching "data/Current/", and
            // the size test asks for at least one character after it.
            allowed |= entry.first.compare(0, d.size(), d) == 0 && entry.first.size() > d.size();
        }
        if (!allowed) rest.insert(entry);
    }
    return rest;
}

struct Setup {
    Setup() : console(sandbox() + "/data") {
        for (const char* dir : kDataDirs) {
            // The parent is made first: "/SceneList/BankA" needs "/SceneList" before it.
            const std::string path = sandbox() + "/data" + dir;
            (void)FILECACHE::FileAccessor::makeDir(path.substr(0, path.rfind('/')).c_str());
            (void)FILECACHE::FileAccessor::makeDir(path.c_str());
        }
        (void)FILECACHE::FileAccessor::makeDir((sandbox() + "/store").c_str());
        (void)FILECACHE::FileAccessor::makeDir((sandbox() + "/tmp").c_str());
        (void)MMSFUNC::SelectedItemLoaderForKR::setTemporaryDirectoryForTest(sandbox() + "/tmp");
        (void)MMSFUNC::addUnpackPatternsToProjectFile();
    }
    consolerig::Console<> console;
};

// Built on the first call and then kept, so what one load leaves in the data folders is still
// there for the next input.
Setup& setup() {
    static Setup s;
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Must come before the first outside(), or the folders made here would count as changes.
    Setup& s = setup();
    if (size < 2) return 0;
    const std::map<std::string, long long> before = outside();
    MMSFUNC::LoadItemSelectorForKR selector;
    // Low byte first: bytes 0x05 0x80 give 0x8005, which turns on selectors 0 and 2 and the
    // overwrite flag in bit 15.
    const unsigned int bits = (unsigned int)data[0] | ((unsigned int)data[1] << 8);
    for (unsigned int i = 0; i < MMSFUNC::LoadItemSelectorForKR::SELECTOR_COUNT; ++i)
        (void)selector.setSelector(i, (bits >> i) & 1);
    (void)selector.setOverwriteProtectedItems((bits & 0x8000) != 0);
    fuzzsandbox::writeInput(sandbox() + "/store/in.rv8f", data + 2, size - 2);
    {
        // The inner block destroys the project before the tree is listed again, so anything its
        // destructor writes is compared too.
        MMSFUNC::ProjectFile project;
        if (project.initialize(s.console.collection, (sandbox() + "/store").c_str()) != 0) abort();
        (void)project.readProjectFile("in.rv8f", true, nullptr, nullptr, &selector, 0);
    }
    if (outside() != before) abort();
    return 0;
}
