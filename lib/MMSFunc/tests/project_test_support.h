// Shared pieces of the project tests: a console identity whose data folders
// lie below one scratch user data path per test program, data folders filled by
// the container writer, snapshots of the folders, a field collection the
// project only carries, and an observer that records progress and errors.
#ifndef MMSFUNC_TESTS_PROJECT_TEST_SUPPORT_H
#define MMSFUNC_TESTS_PROJECT_TEST_SUPPORT_H

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/FieldCollection.h"
#include "console_identity_double.h"
#include "mmsfunc_test_util.h"

namespace mmsfunctest {

namespace pfs = std::filesystem;

// One folder for the test program, removed when the program ends (each test
// runs in a program of its own, and a run of all of them made thousands).
inline const std::string& userDataRoot() {
    struct Root {
        std::string path;
        ~Root() {
            std::error_code ignored;
            if (!path.empty()) pfs::remove_all(path, ignored);
        }
    };
    static Root root;
    if (root.path.empty()) {
        std::string pattern = ::testing::TempDir() + "rv8-project-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        if (mkdtemp(buffer.data()) == nullptr) abort();
        root.path = buffer.data();
    }
    return root.path;
}

// The seven data directories, in the order of their sub-tags.
inline std::vector<std::string> dataDirs() {
    const std::string r = userDataRoot();
    return {r + "/Current",        r + "/Library/BankA",   r + "/Library/BankB", r + "/Library/Dante",
            r + "/SceneList/BankA", r + "/SceneList/BankB", r + "/CurrentList"};
}

class ProjectIdentity : public IdentityDouble {
public:
    ProjectIdentity() { descriptorDir = RV8_DESCRIPTOR_DIR; }
    std::string getDataPath(unsigned int id) override {
        static const char* const below[] = {"",          "/Current", "/CurrentList", "/CurrentUnloadable",
                                            "/SceneList", "/Library", "/UserAccount", "/System"};
        return id < 8 ? userDataRoot() + below[id] : std::string();
    }
};

class NoFields : public MMSFUNC::FieldCollection {
public:
    MMS::IField* field(unsigned int) override { return nullptr; }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 0; }
    kerr_t releaseAll() override { return 0; }
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// A small container file of a kind the console keeps in its data folders.
inline void writeContainer(const std::string& path, const char* type, const std::string& payload) {
    FILECACHE::MBDF file;
    const unsigned char uuid[16] = {7};
    ASSERT_EQ(file.initialize(type, "RV8", 0x52020000, uuid, 16), 0);
    FILECACHE::MBDFAbstractBlock block;
    block.setBlockTag("#TEST");
    block.setData(payload.data(), (unsigned int)payload.size());
    ASSERT_EQ(file.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block), 0);
    ASSERT_EQ(file.writeAll(path.c_str(), nullptr, nullptr), 0);
}

// Empties the user data path and fills each data folder with a few files.
inline void fillDataDirs() {
    std::error_code ec;
    pfs::remove_all(userDataRoot(), ec);
    int n = 0;
    for (const std::string& dir : dataDirs()) {
        pfs::create_directories(dir);
        writeContainer(dir + "/CurrentBackupFile" + std::to_string(n) + ".bup", "Backup", std::string(300 + n, 'b'));
        std::string noise;
        for (int i = 0; i < 5000; ++i) noise.push_back((char)((i * 131 + n) & 0xFF));
        writeBytes(dir + "/0123456789ABCDEF0123456789ABCD" + std::to_string(10 + n) + ".rv8s", noise);
        ++n;
    }
    writeBytes(dataDirs()[3] + "/empty.rv8p", "");
}

inline void emptyDataDirs() {
    for (const std::string& dir : dataDirs()) {
        std::error_code ec;
        pfs::remove_all(dir, ec);
        pfs::create_directories(dir);
    }
}

// Every file below the user data path by relative path, with its bytes
// ("<dir>" for a folder).
inline std::map<std::string, std::string> snapshot(const std::string& root = userDataRoot()) {
    std::map<std::string, std::string> files;
    std::error_code ec;
    for (const auto& e : pfs::recursive_directory_iterator(root, ec)) {
        const std::string rel = pfs::relative(e.path(), root).string();
        files[rel] = e.is_directory() ? "<dir>" : readBytes(e.path().string());
    }
    return files;
}

class ProgressRecorder : public FILECACHE::IMBDFObserver {
public:
    struct Step {
        unsigned int position, total;
        std::string name, text;
        bool finished;
    };
    void onMBDFProgressChanged(ProgressType, unsigned position, unsigned total, const char* name, const char* text,
                               bool finished) override {
        steps.push_back({position, total, name ? name : "", text ? text : "", finished});
    }
    void onMBDFErrorOccurred(ProgressType, const char* path, unsigned code) override {
        errors.emplace_back(path ? path : "", code);
    }
    int count(const std::string& text) const {
        int n = 0;
        for (const Step& s : steps) n += s.text == text ? 1 : 0;
        return n;
    }
    std::vector<Step> steps;
    std::vector<std::pair<std::string, unsigned int>> errors;
};

}  // namespace mmsfunctest

#endif
