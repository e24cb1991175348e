// Shared pieces of the list tests: a scratch folder per test, an observer
// that records what lists report, a library item core that keeps its info
// in memory and its title in a small container file, and a check that a
// list gave its mutex back.
#ifndef MMSFUNC_TESTS_LIST_TEST_SUPPORT_H
#define MMSFUNC_TESTS_LIST_TEST_SUPPORT_H

#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "FileCache/MBDF.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/mmsf_LibraryItemImplForKR.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "mmsfunc_test_util.h"

namespace mmsfunctest {

namespace fs = std::filesystem;

// Waits at most 10 s for another thread to take and give back the mutex.
inline bool otherThreadCanLock(MMSFUNC::RecursiveMutex& mutex) {
    // Shared with the thread by value, because on a timeout this function returns while the
    // detached thread may still be waiting; a flag on the stack would be gone by then. The mutex
    // itself is taken by reference and must outlive such a thread.
    auto done = std::make_shared<std::atomic<bool>>(false);
    // The attempt needs a thread of its own: a recursive mutex lets its holder in again, so trying
    // from the calling thread would prove nothing.
    std::thread([&mutex, done] {
        if (mutex.begin() == 0) {
            (void)mutex.end();
            *done = true;
        }
    }).detach();
    // 1000 rounds of 10 ms make up the limit; the loop ends early once the flag is set, so a free
    // mutex costs about one round.
    for (int i = 0; i < 1000 && !*done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return *done;
}

class ScratchFolder {
public:
    ScratchFolder() {
        // mkdtemp needs the six X at the end and overwrites them in place, hence the writable,
        // terminated copy of the pattern below.
        std::string pattern = ::testing::TempDir() + "rv8-lists-XXXXXX";
        std::vector<char> buffer(pattern.begin(), pattern.end());
        buffer.push_back('\0');
        // If no folder can be made the path stays empty, and that is the only sign of it.
        if (mkdtemp(buffer.data()) != nullptr) m_Path = buffer.data();
    }
    ~ScratchFolder() {
        std::error_code ec;
        // The empty check keeps remove_all away from a folder that was never made, and the error
        // code keeps a failed removal from throwing out of the destructor.
        if (!m_Path.empty()) fs::remove_all(m_Path, ec);
    }
    const std::string& path() const { return m_Path; }
    std::string path(const std::string& name) const { return m_Path + "/" + name; }

private:
    std::string m_Path;
};

inline void writeText(const std::string& path, const std::string& text) {
    // The temporary stream is closed at the end of the statement, so the text is in the file on
    // return. Earlier content is replaced.
    std::ofstream(path, std::ios::binary) << text;
}

// Names of the regular files of a folder, sorted.
inline std::vector<std::string> filesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    // With the error code, a folder that cannot be opened gives an empty list instead of an
    // exception.
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file()) names.push_back(e.path().filename().string());
    // Directory iteration has no fixed order, so tests could not compare the result without this.
    std::sort(names.begin(), names.end());
    return names;
}

struct Reported {
    // Untyped because three kinds of list report here; it serves only to tell which list it was.
    // Compare it with a pointer to the same interface the callback received, as another base of
    // the object may have another address.
    const void* list;
    unsigned int index;
    std::string name;
    MMSFUNC::LIBRARY_ACTION action;
    unsigned int tag;
};

// All three callbacks end in record(), so reports from scene, library and file lists stand in one
// sequence in the order they came.
class ListRecorder : public MMSFUNC::ILibraryListObserver {
public:
    kerr_t onSceneListOperated(MMSFUNC::ISceneList* list, const MMSFUNC::ListItemHandle& h,
                               MMSFUNC::LIBRARY_ACTION action, unsigned int tag) override {
        return record(list, h, action, tag);
    }
    kerr_t onLibraryListOperated(MMSFUNC::ILibraryList* list, const MMSFUNC::ListItemHandle& h,
                                 MMSFUNC::LIBRARY_ACTION action, unsigned int tag) override {
        return record(list, h, action, tag);
    }
    kerr_t onFileListOperated(MMSFUNC::IFileList* list, const MMSFUNC::ListItemHandle& h,
                              MMSFUNC::LIBRARY_ACTION action, unsigned int tag) override {
        return record(list, h, action, tag);
    }
    std::vector<MMSFUNC::LIBRARY_ACTION> actions() const {
        std::vector<MMSFUNC::LIBRARY_ACTION> a;
        for (const Reported& r : seen) a.push_back(r.action);
        return a;
    }
    // Not guarded by a lock, so reports and reads must not overlap on different threads.
    std::vector<Reported> seen;
    // Called with every report, when set.
    std::function<void(const Reported&)> onReport;

private:
    kerr_t record(const void* list, const MMSFUNC::ListItemHandle& h, MMSFUNC::LIBRARY_ACTION action,
                  unsigned int tag) {
        seen.push_back({list, h.index(), h.fileName(), action, tag});
        // Runs after the report is stored, so the callback finds it in seen. The reference points
        // into that vector: if the callback triggers a further report, the vector may move and the
        // reference must not be used afterwards.
        if (onReport) onReport(seen.back());
        return 0;
    }
};

// What the test cores do, set by the tests.
struct CoreScript {
    bool failStore = false;
    bool failRecall = false;
    // Compared with the core's current file name. Left empty it fails nothing, as a core without a
    // file name skips the check.
    std::string failRemoveOf;    // the file whose removal fails
    bool failInitialize = false;
    // Only counts up; destroying a core does not lower it.
    int cores = 0;           // cores made
    // Counts every attempt to write, failed ones too: by store(), by flushToFile() and by a
    // conversion.
    int flushes = 0;         // file writes
    int recalls = 0;
    std::vector<std::string> converted;    // names of files converted
};

inline CoreScript& coreScript() {
    // The function is inline, so every source file that includes it shares this one object. What
    // one test sets stays until TestCores resets it.
    static CoreScript script;
    return script;
}

// Files: a container of type "Preset" ("PresetDante" for a Dante patch)
// with one block holding the title. A "krp" file is converted into a new
// file under the new name, which replaces it.
class TestLibraryCore : public MMSFUNC::ILibraryItemImpl {
public:
    explicit TestLibraryCore(bool dante) : m_Dante(dante) { ++coreScript().cores; }

    // Works once per core: with a directory already set it fails. Only the pointer is kept, so the
    // caller's string must outlive the core.
    kerr_t initialize(MMSFUNC::FieldCollection&, const char* directory) override {
        if (coreScript().failInitialize || m_Directory != nullptr) return (kerr_t)0x80000000;
        m_Directory = directory;
        return 0;
    }
    kerr_t store(const char* chType, unsigned int, const char* fileName, const char* title, const char*,
                 const char*, const char*, unsigned int, unsigned int) override {
        // Checked first, so a scripted failure leaves info, file name and folder untouched.
        if (coreScript().failStore) return (kerr_t)0x80000000;
        m_Info["Info/ChType"] = chType;
        m_Info["Info/Title"] = title;
        m_FileName = fileName;
        return write(fileName);
    }
    kerr_t recall(const char*, unsigned int, const char*, const MMSFUNC::RecallSafe*, unsigned int) override {
        // Counted before the result is chosen, so failed recalls are included.
        ++coreScript().recalls;
        return coreScript().failRecall ? (kerr_t)0x80000000 : 0;
    }
    kerr_t importFromFile(const char* fileName, bool keepCache) override {
        FILECACHE::MBDF file;
        if (file.readAll(FILECACHE::MBDF::makeFullPath(m_Directory, fileName).c_str(), true, nullptr, nullptr) != 0)
            return (kerr_t)0x80000000;
        // The channel type comes from the type of the file read, not from the kind this core was
        // made as.
        m_Info["Info/ChType"] = file.isSameFileType("PresetDante") ? "DNTP" : "CH";
        for (auto it = file.begin(); it != file.end(); ++it) {
            const FILECACHE::MBDFAbstractBlock* b = file.block(it);
            // The title is stored without a terminator, so its length has to come from the block.
            // Blocks with other tags are skipped.
            if (b->blockTag() == "#TEST")
                m_Info["Info/Title"] = std::string((const char*)b->data(), b->dataSize(false));
        }
        m_FileName = fileName;
        m_Cached = keepCache;
        return 0;
    }
    kerr_t importFromFileForConvert(const char* fileName, bool& converted, const char* newFileName,
                                    bool keepCache) override {
        // Set before anything can fail, so the caller has a defined value on every return.
        converted = false;
        const std::string name = fileName;
        // Needs at least one character before the ending: "a.krp" is converted, ".krp" alone is
        // not. The case must match.
        if (name.size() > 4 && name.compare(name.size() - 4, 4, ".krp") == 0) {
            // The import fills the title that write() then puts into the new file. The old file is
            // removed only after that write succeeded, so a failure leaves it in place. A
            // converted item ends up uncached whatever keepCache says.
            if (importFromFile(fileName, false) != 0) return (kerr_t)0x80000000;
            if (write(newFileName) != 0) return (kerr_t)0x80000000;
            (void)FILECACHE::FileAccessor::remove(FILECACHE::MBDF::makeFullPath(m_Directory, fileName).c_str(), false);
            // The import set the old name, which no longer has a file behind it.
            m_FileName = newFileName;
            converted = true;
            coreScript().converted.push_back(name);
            return 0;
        }
        return importFromFile(fileName, keepCache);
    }
    std::string fileName() const override { return m_FileName; }
    kerr_t dateTime(FILECACHE::FileAccessor::DateTime& t, bool) const override {
        // Every item has the same time, so tests cannot tell items apart by date.
        t = FILECACHE::FileAccessor::DateTime{2024, 1, 2, 3, 4, 5};
        return 0;
    }
    kerr_t getInfoPrm(const char* address, const unsigned int*, unsigned int, KVariant& value,
                      unsigned int) const override {
        auto it = m_Info.find(address);
        if (it == m_Info.end()) return (kerr_t)0x80000000;
        // The size includes the terminator. An address that was never set or imported fails above
        // instead of giving an empty value.
        value.setString(it->second.c_str(), (unsigned int)it->second.size() + 1);
        return 0;
    }
    kerr_t setInfoPrm(const char* address, const unsigned int*, unsigned int, const KVariant& value,
                      unsigned int) override {
        const char* text = value.toString();
        // Info is kept as text: a value without a string form is stored as its decimal number, so
        // 7 becomes "7". It marks the core dirty and reaches no file until a flush.
        m_Info[address] = text ? text : std::to_string(value.toInt32(nullptr));
        m_Dirty = true;
        return 0;
    }
    kerr_t setInfoStringPrm(const char* address, const unsigned int* i, unsigned int n, const char* text,
                            unsigned int tag) override {
        KVariant v;
        // Null is stored as an empty string, whose length of 1 is just the terminator; "abc" has
        // length 4.
        v.setString(text ? text : "", text ? (unsigned int)strlen(text) + 1 : 1);
        return setInfoPrm(address, i, n, v, tag);
    }
    kerr_t flushToFile(unsigned int) override {
        m_Dirty = false;
        // Only the title gets into the file; other info set on the core lives in memory alone.
        return write(m_FileName.c_str());
    }
    kerr_t flushToFileForConvert(unsigned int) override { return 0; }
    kerr_t removeFile() override {
        if (!m_FileName.empty() && coreScript().failRemoveOf == m_FileName) return (kerr_t)0x80000000;
        const kerr_t rc = FILECACHE::FileAccessor::remove(
            FILECACHE::MBDF::makeFullPath(m_Directory, m_FileName.c_str()).c_str(), false);
        // Clearing the name makes isValid() false. After a failure the name stays, so the item
        // still counts as valid.
        if (rc == 0) m_FileName.clear();
        return rc;
    }
    bool isDirty(unsigned int, bool clear) override {
        const bool d = m_Dirty;
        if (clear) m_Dirty = false;
        return d;
    }
    bool isValid() const override { return !m_FileName.empty(); }
    bool isCurrentDataCached() const override { return m_Cached; }
    kerr_t cacheCurrentData() override {
        m_Cached = true;
        return 0;
    }
    kerr_t uncacheCurrentData() override {
        m_Cached = false;
        return 0;
    }

    bool dante() const { return m_Dante; }

private:
    // Builds the whole container anew each time, with the title from m_Info as its single block;
    // the file type follows m_Dante.
    kerr_t write(const char* fileName) {
        ++coreScript().flushes;
        FILECACHE::MBDF file;
        const unsigned char uuid[16] = {1};
        if (file.initialize(m_Dante ? "PresetDante" : "Preset", "RV8", 0, uuid, 16) != 0) return (kerr_t)0x80000000;
        FILECACHE::MBDFAbstractBlock block;
        block.setBlockTag("#TEST");
        // A title that was never set is created as an empty string here, and the block is then
        // written without content.
        const std::string title = m_Info["Info/Title"];
        block.setData(title.data(), (unsigned int)title.size());
        (void)file.insertBlock(FILECACHE::MBDF::BLOCKINDEX_TAIL, block);
        return file.writeAll(FILECACHE::MBDF::makeFullPath(m_Directory, fileName).c_str(), nullptr, nullptr);
    }

    bool m_Dante;
    const char* m_Directory = nullptr;
    std::string m_FileName;
    std::map<std::string, std::string> m_Info;
    bool m_Dirty = false;
    bool m_Cached = false;
};

inline MMSFUNC::ILibraryItemImpl* makeTestCore(MMSFUNC::LibraryItemImplForKR::CoreKind kind) {
    // Only CORE_DANTEPATCH gives a Dante core; any other kind gives a preset one. The pointer is
    // handed over to the caller.
    return new TestLibraryCore(kind == MMSFUNC::LibraryItemImplForKR::CORE_DANTEPATCH);
}

// Puts the test cores in for one test and resets their script.
class TestCores {
public:
    TestCores() {
        // Reset before the factory goes in, so the counters start at zero for the first core of
        // the test.
        coreScript() = CoreScript();
        m_Previous = MMSFUNC::LibraryItemImplForKR::setCoreFactory(makeTestCore);
    }
    // Puts back the factory found at construction, so nested instances must end in reverse order.
    ~TestCores() { (void)MMSFUNC::LibraryItemImplForKR::setCoreFactory(m_Previous); }

private:
    MMSFUNC::LibraryItemImplForKR::CoreFactory m_Previous;
};

}  // namespace mmsfunctest

#endif
